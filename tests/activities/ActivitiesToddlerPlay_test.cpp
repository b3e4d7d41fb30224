#include <gtest/gtest.h>

#include <vector>

#include "tests/activities/ScriptTestSupport.h"

namespace kivtest {
namespace {

class ToddlerPlayTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
    }
    std::vector<CScriptPhrase> Walks() const { return recorder.Of(ePhrase::Walk); }
};

// Video games claim a desk the moment the script runs, so children starting together
// spread over the two desks; a third finds none, shakes its head and still pays the needs.
TEST_F(ToddlerPlayTest, VideoGamesClaimTheirDeskAtOnce) {
    struct Case {
        int slot, nameIndex;
        int desk;  // entry, -1 none
    };
    const Case cases[] = {
        {2, 1, 29},  // (1 + 10) odd: the first desk
        {3, 1, 30},  // same preference, the first is taken
        {4, 2, -1},
    };
    for (const Case& c : cases) {
        recorder.Clear();
        CVillager& v = AddVillager(c.slot, 150, 0, c.nameIndex);
        v.StartActivity(276, CActivityParam{});
        if (c.desk < 0) {
            EXPECT_TRUE(recorder.EntriesTaken().empty());
            EXPECT_TRUE(recorder.Has(ePhrase::Pose, eCommand::PoseShakeHead, 0));  // the head shake
        } else {
            EXPECT_EQ(Entry(c.desk), c.slot);
            EXPECT_EQ(recorder.EntriesTaken(), std::vector<int>{c.desk});
            const auto again = recorder.Of(ePhrase::ReserveSpot);
            ASSERT_EQ(again.size(), 2u);  // claimed again by command, twice
            EXPECT_EQ(again[0].a, c.desk);
        }
        EXPECT_EQ(recorder.Needs(),
                  (std::vector<std::pair<eCommand, int>>{
                      {eCommand::RaiseMood, 5}, {eCommand::LowerEnergy, -5}, {eCommand::LowerHealth, -2}}));
        EXPECT_EQ(recorder.Of(ePhrase::ReleaseReservations).size(), 1u);
    }
}

// The tantrum is thrown where the grown-ups are busy: the kitchen before the computers,
// the computers before the workshop; with nobody busy, at one of its own two places.
TEST_F(ToddlerPlayTest, TantrumGoesWhereSomebodyIsBusy) {
    struct Case {
        int busyWith;  // 0: nobody
        int32_t x, y;  // corner of the box chosen with every draw 0
    };
    const Case cases[] = {
        {72, 1120, 1301}, {17, 1120, 1301}, {93, 1587, 1006}, {44, 1587, 1006},
        {262, 1246, 1663}, {75, 1246, 1663}, {0, 838, 1451},
    };
    for (const Case& c : cases) {
        recorder.Clear();
        CVillager& adult = AddVillager(5, 400);
        adult.currentActivity = c.busyWith;
        CVillager& v = AddVillager(2, 100);
        Draws({0});
        v.StartActivity(277, CActivityParam{});
        Draws({});
        const auto walks = Walks();
        ASSERT_FALSE(walks.empty());
        EXPECT_EQ(walks[0].a, c.x) << c.busyWith;
        EXPECT_EQ(walks[0].b, c.y) << c.busyWith;
        EXPECT_EQ(recorder.Captions(), std::vector<int>{358});
        v.ClearCommandQueue(false);
    }
}

// Story time: the teller's place (spot 96), else a bed (spot 18), else a fixed corner of the
// living room, where a listener lies in pose 18.
TEST_F(ToddlerPlayTest, StoryFallsBackFromThePlaceToTheBedToTheLivingRoom) {
    struct Case {
        eSpot spot;  // object placed, None for none
        bool reachingSW;
        size_t listenerWalks;
        int listenerPose;  // -1: 17 or 18 by a draw
    };
    const Case cases[] = {
        {eSpot::ChildrensBed, true, 2, -1},
        {eSpot::Bed, true, 2, -1},
        {eSpot::None, false, 1, 18},
    };
    for (const Case& c : cases) {
        g_furnitureManager.Reset();
        if (c.spot != eSpot::None) {
            PlaceObject(c.spot, 900, 900);
            MarkSpot(c.spot, 900, 960);
        }
        recorder.Clear();
        CVillager& teller = AddVillager(4, 400);
        teller.StartActivity(270, CActivityParam{});
        const auto anims = recorder.AnimNames();
        EXPECT_EQ(std::count(anims.begin(), anims.end(), "ReachingSW") > 0, c.reachingSW) << Code(c.spot);
        recorder.Clear();
        CVillager& child = AddVillager(2, 100);
        child.StartActivity(271, CActivityParam{});
        EXPECT_EQ(Walks().size(), c.listenerWalks) << Code(c.spot);
        const auto poses = recorder.Of(ePhrase::Pose);
        ASSERT_FALSE(poses.empty());
        if (c.listenerPose < 0)
            EXPECT_TRUE(poses.back().a == 17 || poses.back().a == 18) << poses.back().a;
        else
            EXPECT_EQ(poses.back().a, c.listenerPose);
        EXPECT_EQ(poses.back().b, 30);
        teller.ClearCommandQueue(false);
        child.ClearCommandQueue(false);
    }
}

// Each turn at a light switch disturbs the grown-ups once.
TEST_F(ToddlerPlayTest, LightSwitchDisturbsTheGrownUpsOncePerTurn) {
    for (int extra : {0, 1}) {
        recorder.Clear();
        CVillager& v = AddVillager(2, 100);
        Draws({extra});
        v.StartActivity(268, CActivityParam{});
        Draws({});
        int disruptions = 0;
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Other)) disruptions += p.command == eCommand::DisruptAdults;
        EXPECT_EQ(disruptions, 2 + extra);
        v.ClearCommandQueue(false);
    }
}

}  // namespace
}  // namespace kivtest
