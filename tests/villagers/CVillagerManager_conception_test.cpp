/*
 * Plays an embrace of a woman and a man on a couch through the installed command handlers. Script
 * 358 records the order in which the two start, him before her. The points kept for the couple are
 * then checked against the couch's row, and the places kept for a death must come through
 * unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/activities/ScriptTestSupport.h"
#include "villagers/CCommandInterpreter.h"

namespace kivtest {
namespace {

std::vector<int> g_started;

class ConceptionPointsTest : public ScriptWorldTest {
protected:
    static CVillager& Partner(int slot, int gender) {
        CVillager& v = AddVillager(slot, 400, gender, slot + 1, 600, 700);
        for (auto& d : v.needs.disease) d = 0;
        v.needs.SetWantsChildren(99);
        return v;
    }
};

TEST_F(ConceptionPointsTest, EmbraceOnACouchKeepsTheWakeSpot) {
    CCommandInterpreter::InstallHandlers();
    g_started.clear();
    g_ActivityTable.SetScript(358, [](CVillager* v) { g_started.push_back(v->slotIndex); });
    PlaceObject({eSpot::Bed, eSpot::Seat19, eSpot::Seat20}, 640, 640);
    // Four distinct values, so a conception point written over the rest or gather point would
    // show.
    g_VillagerManager.SetDeathPlace(WorldPoint{111, 222}, 1, WorldPoint{333, 444});

    CVillager& her = Partner(0, 1);
    CVillager& him = Partner(1, 0);
    him.PushPose(10, 0);
    him.StartCommand();
    Draws({99});  // no refusal by chance
    her.PushEmbrace();
    her.StartCommand();
    Draws({});

    ASSERT_EQ(g_started, (std::vector<int>{1, 0}));
    const WorldPoint a = g_VillagerManager.GetConceptionPointA();
    const WorldPoint b = g_VillagerManager.GetConceptionPointB();
    // Compared by 8-pixel cell: y from 640 to 647 passes.
    EXPECT_EQ(a.y / 8, 640 / 8);
    EXPECT_EQ(b.y / 8, 640 / 8);
    EXPECT_EQ(g_VillagerManager.GetRestPoint(), (WorldPoint{111, 222}));
    EXPECT_EQ(g_VillagerManager.GetGatherPoint(), (WorldPoint{333, 444}));
    EXPECT_EQ(g_VillagerManager.GetDeathFacing(), 1);
}

}  // namespace
}  // namespace kivtest
