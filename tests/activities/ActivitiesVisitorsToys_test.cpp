/*
 * Starts the visitor and toy scripts on freshly added villagers and judges them by the phrases the
 * recorder collected; no queue is played out here. The maid and the gardener depend on how much
 * mess lies about, the toys on age, placed objects and random draws. The mess count comes from a
 * shared hook that SetMess overwrites, so the fixture saves it before a test and puts it back
 * afterwards. Rows that count phrases clear the recorder first, or the previous row would be
 * counted again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "activities/ActivitiesVisitorsToys.h"
#include "core/theSubsystemLinks.h"
#include "tests/activities/ScriptTestSupport.h"

namespace kivtest {
namespace {

class VisitorsToysTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        // Saved before a test can replace it, because the hook belongs to a shared object that
        // outlives this fixture.
        m_messBefore = theSubsystemLinks::Get().messCount;
        RegisterAll();
    }
    void TearDown() override {
        theSubsystemLinks::Get().messCount = m_messBefore;
        ScriptWorldTest::TearDown();
    }
    // Placed mess items: the house kinds 115-120, the floor kinds 121-124, the yard 125-128.
    static void SetMess(int house, int floor, int yard) {
        // Answers by the first kind alone and ignores the second argument; a range starting at
        // another kind counts as empty. The counts are captured by value because the hook is
        // called after SetMess has returned.
        theSubsystemLinks::Get().messCount = [=](int first, int) {
            return first == 115 ? house : first == 121 ? floor : first == 125 ? yard : 0;
        };
    }
    // Phrases said between the tidy-up command and the walk out of the grounds.
    int PhrasesBetweenTidyAndExit() const {
        // -1 means no tidy-up yet. The tidy-up sets 0 and later phrases add one until the exit
        // walk returns the count, so tidying and leaving at once gives 0. A missing tidy-up or
        // exit gives -1.
        int n = -1;
        for (const ScriptRecorder::Said& s : recorder.phrases) {
            const CScriptPhrase& p = s.phrase;
            if (p.kind == ePhrase::Other && p.command == eCommand::TidyUp)
                n = 0;
            else if (p.kind == ePhrase::Walk && p.a == 1707 && p.b == 1744) return n;
            else if (n >= 0) ++n;
        }
        return -1;
    }
    int Count(ePhrase kind, eCommand command) const {
        int n = 0;
        for (const CScriptPhrase& p : recorder.Of(kind)) n += p.command == command ? 1 : 0;
        return n;
    }

private:
    std::function<int(int, int)> m_messBefore;
};

TEST_F(VisitorsToysTest, MaidCleansARoundOnlyWhileFewerThanFiveItemsLieAbout) {
    // The two counts are added: 2 + 2 = 4 still gets a round, while 3 + 2 and 0 + 5 both reach
    // five and get none.
    struct Case {
        int house, floor;
        bool round;
    } cases[] = {{0, 0, true}, {2, 2, true}, {3, 2, false}, {0, 5, false}, {4, 0, true}};
    // Something to dust, so every routine the round may draw has steps to show.
    PlaceObject(eSpot::MagazineRack, 1100, 900);
    for (const Case& c : cases) {
        recorder.Clear();
        SetMess(c.house, c.floor, 0);
        CVillager& maid = AddVillager(35);
        ASSERT_TRUE(maid.StartActivity(401));
        const int between = PhrasesBetweenTidyAndExit();
        ASSERT_GE(between, 0) << c.house << "+" << c.floor;
        EXPECT_EQ(between > 0, c.round) << c.house << "+" << c.floor;
        EXPECT_EQ(recorder.Captions().back(), 1225);
        EXPECT_TRUE(recorder.Has(ePhrase::Other, eCommand::Despawn, 0)) << "the maid leaves";
    }
}

TEST_F(VisitorsToysTest, GardenerBendsSevenLessTheYardItems) {
    struct Case {
        // Four items leave 7 - 4 = 3 bends, but five leave none rather than 2, so the rows pin a
        // cut-off as well as the subtraction.
        int yard, bends;
    } cases[] = {{0, 7}, {4, 3}, {5, 0}, {9, 0}};
    for (const Case& c : cases) {
        recorder.Clear();
        SetMess(0, 0, c.yard);
        CVillager& gardener = AddVillager(36);
        ASSERT_TRUE(gardener.StartActivity(402));
        EXPECT_EQ(Count(ePhrase::Move, eCommand::Bend), c.bends) << c.yard;
        EXPECT_TRUE(recorder.Has(ePhrase::Other, eCommand::TidyGarden, 0));
    }
}

TEST_F(VisitorsToysTest, ToyDropStartsTheToyOnlyForYoungVillagers) {
    for (int toy = kFirstToyActivity; toy <= kLastToyActivity; ++toy) {
        CVillager& old = AddVillager(1, kToyAgeLimit);
        // The limit itself is already too old; one below it is accepted. The pose queued here
        // shows that a refusal still empties the queue, while the current activity stays as it
        // was.
        old.PushPose(1, 5);
        old.currentActivity = 0;
        EXPECT_FALSE(StartToyForDroppedVillager(old, toy)) << toy;
        EXPECT_EQ(old.queue.Count(), 0) << toy;
        EXPECT_EQ(old.currentActivity, 0) << toy;

        CVillager& child = AddVillager(2, kToyAgeLimit - 1);
        EXPECT_TRUE(StartToyForDroppedVillager(child, toy)) << toy;
        EXPECT_EQ(child.currentActivity, toy);
        EXPECT_GT(child.queue.Count(), 0) << toy;
    }
}

// Without the toy in the house its facing is unknown: only the steps that need no facing run.
TEST_F(VisitorsToysTest, BearWithoutItsToyRunsNoFacingSteps) {
    struct Case {
        int draw;  // every R(n) gives draw mod n
        bool bear;
        int bends, anims, sounds;
    } cases[] = {
        {0, false, 0, 0, 1},  // case 0: only the sound
        {4, false, 0, 0, 0},  // case 4: nothing
        {0, true, 0, 1, 1},   // facing 0: the sound and the bend animation
        {4, true, 1, 1, 0},
    };
    for (const Case& c : cases) {
        recorder.Clear();
        g_furnitureManager.LiftAllFootprints();
        g_furnitureManager.Reset();
        if (c.bear) PlaceObject(eSpot::PlushBear, 1000, 1000);
        CVillager& v = AddVillager(1, 100);
        // Set after the villager is added, so the scripted draw governs the activity and not the
        // spawn.
        Draws({c.draw});
        ASSERT_TRUE(v.StartActivity(404));
        Draws({});
        EXPECT_EQ(Count(ePhrase::Move, eCommand::Bend), c.bends) << c.draw << c.bear;
        EXPECT_EQ(recorder.Of(ePhrase::Anim).size(), static_cast<size_t>(c.anims)) << c.draw << c.bear;
        EXPECT_EQ(recorder.Of(ePhrase::Sound).size(), static_cast<size_t>(c.sounds)) << c.draw << c.bear;
    }
}

TEST_F(VisitorsToysTest, CarWithoutItsToyOnlyWalksAndChangesNeeds) {
    CVillager& v = AddVillager(1, 100);
    ASSERT_TRUE(v.StartActivity(405));
    EXPECT_TRUE(recorder.Of(ePhrase::Anim).empty());
    EXPECT_TRUE(recorder.Of(ePhrase::Sound).empty());
    EXPECT_EQ(recorder.Needs().size(), 2u);
}

TEST_F(VisitorsToysTest, TrampolineFinalBlockRunsRFourLessOneTimesNeverNegative) {
    // A scripted draw d gives R(4) = d mod 4 everywhere.
    struct Case {
        // Draw 0 would ask for 0 - 1 = -1 leaps and has to give none, like draw 1; draw 3 gives 3
        // - 1 = 2.
        int draw, leaps;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}};
    for (const Case& c : cases) {
        recorder.Clear();
        CVillager& v = AddVillager(1, 100);
        Draws({c.draw});
        ASSERT_TRUE(v.StartActivity(409));
        Draws({});
        EXPECT_EQ(Count(ePhrase::Move, eCommand::Leap), c.leaps) << c.draw;
    }
}

}  // namespace
}  // namespace kivtest
