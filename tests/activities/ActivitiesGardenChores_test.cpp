/*
 * Checks the scripts for groceries, upgrade parties, watering and bed refusals. Each case adds a
 * fresh villager, clears the recorder, starts the activity by id and compares what was recorded
 * with a table row. Nothing is executed, so a change seen in the villager's needs was made
 * directly by the script, while queued commands show only as phrases. Cases end by clearing the
 * queue so that the next villager in slot 0 starts from nothing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/activities/ScriptTestSupport.h"

namespace kivtest {
namespace {

class GardenChoresTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
    }
    // Keeps repeats, so {3, 3, 3} below means three separate switch-ons of effect 3.
    std::vector<int> EffectsSwitched(eCommand command) const {
        std::vector<int> out;
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Effect))
            if (p.command == command) out.push_back(p.a);
        return out;
    }
};

// Ages 400 and 280 get the adult script, age 100 the child's, which has its own caption and
// switches no effect at all.
TEST_F(GardenChoresTest, GroceriesForAnAdultAndForAChild) {
    struct Case {
        int age;
        int caption;
        std::vector<int> on, off;
    } cases[] = {
        {400, 256, {3, 3, 3}, {4}},
        {280, 256, {3, 3, 3}, {4}},
        {100, 257, {}, {}},
    };
    for (const Case& c : cases) {
        CVillager& v = AddVillager(0, c.age);
        recorder.Clear();
        v.StartActivity(108);
        EXPECT_EQ(recorder.Captions(), std::vector<int>{c.caption}) << c.age;
        EXPECT_EQ(EffectsSwitched(eCommand::StartEffect), c.on) << c.age;
        EXPECT_EQ(EffectsSwitched(eCommand::StopEffect), c.off) << c.age;
        v.ClearCommandQueue(false);
    }
}

// The amount is added while the script is being written and capped at 100: 50 becomes 55, 99 stops
// at 100 and 100 stays. It is read before any queued command could run.
TEST_F(GardenChoresTest, HouseUpgradePartyRaisesHappinessAtOnceWithinItsRange) {
    struct Case {
        int32_t before;
        int32_t after;
    } cases[] = {{50, 55}, {99, 100}, {100, 100}};
    for (const Case& c : cases) {
        CVillager& v = AddVillager(0);
        v.needs.happiness = c.before;
        recorder.Clear();
        Draws({3});  // the last draw is R(4) = 3: happiness + 5
        v.StartActivity(125);
        Draws({});
        EXPECT_EQ(v.needs.happiness, c.after) << c.before;
        for (const auto& need : recorder.Needs()) EXPECT_EQ(need.first, eCommand::RaiseMood) << "only mood is queued";
        v.ClearCommandQueue(false);
    }
}

// x and y are the middle of the area, w and h its full size. The walk there must come before
// everything else in both the record and the queue.
TEST_F(GardenChoresTest, UpgradePartiesInAPartOfTheHouseGatherThereFirst) {
    struct Case {
        int id;
        int32_t x, y, w, h;
    } cases[] = {{126, 1596, 1037, 185, 52}, {127, 1239, 1249, 193, 59}, {128, 1116, 1661, 150, 60}};
    for (const Case& c : cases) {
        CVillager& v = AddVillager(0);
        recorder.Clear();
        v.StartActivity(c.id);
        ASSERT_FALSE(recorder.phrases.empty()) << c.id;
        const CScriptPhrase& first = recorder.phrases.front().phrase;
        ASSERT_EQ(first.kind, ePhrase::Walk) << c.id;
        EXPECT_TRUE(first.kept) << c.id;
        EXPECT_EQ(first.c, 240) << c.id;
        // The extra 8 allows for one map cell. For id 126 the x may lie 185 / 2 + 8 = 100 pixels
        // from 1596, that is from 1496 to 1696.
        EXPECT_LE(std::abs(first.a - c.x), c.w / 2 + 8) << c.id;
        EXPECT_LE(std::abs(first.b - c.y), c.h / 2 + 8) << c.id;
        EXPECT_EQ(v.queue.At(0).id, eCommand::WalkTo) << c.id;
        EXPECT_EQ(recorder.Captions(), std::vector<int>{271}) << c.id;
        v.ClearCommandQueue(false);
    }
}

TEST_F(GardenChoresTest, OnlyTheFlowerBedCountsTheWateringAchievement) {
    for (int id : {117, 118, 119}) {
        CVillager& v = AddVillager(0);
        recorder.Clear();
        v.StartActivity(id);
        // Comparing with id == 119 also proves that ids 117 and 118 do not report the achievement.
        EXPECT_EQ(recorder.Has(ePhrase::Other, eCommand::AchievementProgress, 37), id == 119) << id;
        EXPECT_EQ(recorder.Has(ePhrase::Other, eCommand::MarkFlowersWatered, 0), id == 119) << id;
        EXPECT_EQ(recorder.Captions(), std::vector<int>{266}) << id;
        v.ClearCommandQueue(false);
    }
}

// The four refusals end differently. A taken bed leaves a head shake waiting in the queue, a
// missing children's bed also starts it at once, and a missing bed empties queue and caption
// instead.
TEST_F(GardenChoresTest, BedRefusalsAreLeftToTheQueueToStart) {
    struct Case {
        const char* what;
        int id;
        eSpot placed;  // a bed without a free place
        bool cleared, started;
    } cases[] = {
        {"bed taken", 103, eSpot::Bed, false, false},
        {"children's bed taken", 110, eSpot::ChildrensBed, false, false},
        {"no bed", 103, eSpot::None, true, false},
        {"no children's bed", 110, eSpot::None, false, true},
    };
    for (const Case& c : cases) {
        // The bed of an earlier case would turn "no bed" into "bed taken".
        g_furnitureManager.LiftAllFootprints();
        g_furnitureManager.Reset();
        if (c.placed != eSpot::None) PlaceObject(c.placed, 1200, 1000);
        CVillager& v = AddVillager(0);
        // A caption that is not empty beforehand makes the later check for an empty one
        // meaningful.
        v.SetCaption("Busy");
        recorder.Clear();
        v.StartActivity(c.id);
        EXPECT_EQ(recorder.Of(ePhrase::ClearQueue).size(), c.cleared ? 1u : 0u) << c.what;
        EXPECT_EQ(recorder.Of(ePhrase::Start).size(), c.started ? 1u : 0u) << c.what;
        EXPECT_EQ(v.queue.IsEmpty(), c.cleared) << c.what;
        if (c.cleared) {
            EXPECT_STREQ(v.caption, "") << c.what;
        } else {
            EXPECT_TRUE(recorder.Has(ePhrase::Pose, eCommand::PoseShakeHead, 0)) << c.what << ": head shake";
        }
        v.ClearCommandQueue(false);
    }
}

}  // namespace
}  // namespace kivtest
