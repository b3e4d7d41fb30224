/*
 * Checks how villagers react to fires and other household emergencies, through the walks, captions
 * and queue that each reaction leaves. The fixture marks the places the reactions go to, but no
 * washer, so the dryer test can first see its script give up and then place one. One test goes
 * through autonomy, which may swap a chosen activity for the oven-fire reaction; the others start
 * the reaction directly by its id.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/activities/ScriptTestSupport.h"
#include "villagers/CAutonomy.h"

namespace kivtest {
namespace {

class EmergencyScriptsTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
        // The eleven spots stand in a row at y 400, 40 pixels apart from x 200 to 600, so no two
        // share a position.
        int x = 200;
        for (eSpot spot : {eSpot::KitchenSink, eSpot::Oven, eSpot::BathroomSink1, eSpot::ShowerFront,
                           eSpot::BathroomDoor, eSpot::Router, eSpot::ToiletDoor, eSpot::Extinguisher, eSpot::Worktop,
                           eSpot::SnackCorner, eSpot::BathroomSink3}) {
            MarkSpot(spot, x, 400);
            x += 40;
        }
    }
    std::vector<CScriptPhrase> KeptWalks() const {
        std::vector<CScriptPhrase> out;
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Walk))
            if (p.kept) out.push_back(p);
        return out;
    }
};

// The landed substitution hands the oven-fire reaction to a household member in place of
// what it chose, when its draw comes in under 81.
TEST_F(EmergencyScriptsTest, OvenFireReplacesTheChoiceWhenTheDrawIsLow) {
    // The substitution acts only once autonomy is connected and the fire effect is on, so both
    // come before the activity starts.
    CAutonomy::ConnectToGame();
    StartEffect(32);
    // The two draws sit on either side of the limit: 80 turns activity 139 into 305, while 81
    // leaves it alone.
    struct Case {
        int draw;
        int expected;
    } cases[] = {{80, 305}, {81, 139}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        recorder.Clear();
        CVillager& v = AddVillager(0);
        Draws({c.draw, 99});
        v.StartActivity(139);
        Draws({});
        EXPECT_EQ(v.currentActivity, c.expected);
        if (c.expected == 305) {
            EXPECT_EQ(recorder.Captions(), (std::vector<int>{204}));
        }
    }
}

TEST_F(EmergencyScriptsTest, OvenFireEndsWithAWalkAndThenARunToTheStove) {
    AddVillager(0).StartActivity(305);
    const auto walks = KeptWalks();
    // The size is unsigned, so with fewer than two walks size() - 2 would wrap round to a huge
    // index.
    ASSERT_GE(walks.size(), 2u);
    const CScriptPhrase& walk = walks[walks.size() - 2];
    const CScriptPhrase& run = walks.back();
    EXPECT_EQ(walk.d, 27);
    EXPECT_EQ(walk.c, 200);
    EXPECT_EQ(run.d, 27);
    EXPECT_EQ(run.c, 350);
}

TEST_F(EmergencyScriptsTest, DryerFireNeedsADryerAndPacesBelowIt) {
    CVillager& v = AddVillager(0);
    // The pose marks the queue: a count still at 1 and no recorded phrase show that the script
    // gave up before touching anything.
    v.PushPose(3, 5);
    v.StartActivity(312);
    EXPECT_TRUE(recorder.phrases.empty());
    EXPECT_EQ(v.queue.Count(), 1);

    PlaceObject(eSpot::Washer, 600, 700);
    // The expected position comes from the same kind of lookup, so the test does not depend on
    // where the object's use point lies within it.
    const UsePoint dryer = CScript::FindUsePoint(eSpot::Washer, 1000, 1000);
    ASSERT_TRUE(dryer.found);
    v.ClearCommandQueue(false);
    v.StartActivity(312);
    EXPECT_EQ(recorder.Captions(), (std::vector<int>{209}));
    std::vector<int32_t> below;
    for (const CScriptPhrase& w : KeptWalks()) {
        EXPECT_EQ(w.a, dryer.x);
        below.push_back(w.b - dryer.y);
        if (w.b == dryer.y) {
            EXPECT_EQ(w.c, 350);
        }
    }
    // The walks go straight up and down at the dryer's x: at it, 20 pixels below, back, 30 below,
    // back, and 30 below again. Each return to the dryer is made at 350.
    EXPECT_EQ(below, (std::vector<int32_t>{0, 20, 0, 30, 0, 30}));
}

// The second bathroom's reactions go by fixed points at their first and last places.
TEST_F(EmergencyScriptsTest, UpstairsReactionsUseFixedPoints) {
    for (int id : {309, 311}) {
        SCOPED_TRACE(id);
        recorder.Clear();
        AddVillager(0).StartActivity(id);
        const auto walks = KeptWalks();
        ASSERT_GE(walks.size(), 3u);
        // A d of 0 marks a walk to fixed coordinates, where a walk to a marked spot carries that
        // spot's code.
        EXPECT_EQ(walks.front().d, 0);
        EXPECT_EQ(walks.back().d, 0);
        EXPECT_EQ(walks.back().c, 350);
    }
}

}  // namespace
}  // namespace kivtest
