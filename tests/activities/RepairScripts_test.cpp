/*
 * Checks the household repair scripts at two stages: what StartActivity records, and what the
 * world looks like once the queued commands have been carried out. The recorder shows the planned
 * walks, effects and flags, while RunQueue executes them so that effects and game flags really
 * change. Item ownership, household flags and active effects are shared state, so loops reset what
 * an earlier case could have left behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/activities/ScriptTestSupport.h"
#include "tests/activities/QueueRunner.h"

namespace kivtest {
namespace {

class RepairScriptsTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
        // Every zone a fix walks to exists somewhere in the house.
        int x = 200;
        // Each spot gets one cell, 40 pixels right of the one before. The order matters:
        // ComputerDesk2 is at index 11, so it lies at 200 + 11 * 40 = 640, and the last test works
        // out that position itself. Add new spots at the end.
        for (eSpot spot : {eSpot::AntSprayBench, eSpot::KitchenCupboard2, eSpot::KitchenSink,   eSpot::BathroomSink1,
                           eSpot::BathroomSink2, eSpot::ShowerFront,      eSpot::Shower,        eSpot::Toilet,
                           eSpot::Router,        eSpot::ToiletDoor,       eSpot::ComputerDesk1, eSpot::ComputerDesk2,
                           eSpot::WorkshopSide,  eSpot::WorkshopToolSide, eSpot::ToolBox,       eSpot::ToolWall,
                           eSpot::Washer,        eSpot::Extinguisher,     eSpot::Stove,         eSpot::OfficeCabinet,
                           eSpot::BathroomSink3}) {
            MarkSpot(spot, x, 400);
            x += 40;
        }
    }
    static void RunQueue(CVillager& v) { RunQueueToTheEnd(v); }
    // {spot code, speed} of the walks to zones, in order.
    std::vector<std::pair<int, int>> ZoneWalks() const {
        std::vector<std::pair<int, int>> out;
        // A zone code of 0 marks a walk that has no zone as its target, so it is left out.
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Walk))
            if (p.d != 0) out.push_back({p.d, p.c});
        return out;
    }
};

TEST_F(RepairScriptsTest, ToolFetchTakesTheBestWorkshopUpgradeOwned) {
    using Walks = std::vector<std::pair<int, int>>;
    // With neither item the villager goes straight to zone 64. Item 262 or 264 changes this to
    // zone 63 followed by 67 or 68, and when both are owned 264 wins.
    struct Case {
        std::vector<int> owned;
        Walks fetch;
    } cases[] = {
        {{}, {{64, 350}}},
        {{262}, {{63, 350}, {67, 350}}},
        {{264}, {{63, 350}, {68, 350}}},
        {{262, 264}, {{63, 350}, {68, 350}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned.size());
        // Without the reset, items from earlier cases would still be owned and could change the
        // route.
        g_itemCatalog.Reset();
        for (int item : c.owned) Own(item);
        recorder.Clear();
        AddVillager(0).StartActivity(317);
        const Walks walks = ZoneWalks();
        // There must be at least one walk beyond the fetch, because the sink check reads the
        // element right after it.
        ASSERT_GT(walks.size(), c.fetch.size());
        EXPECT_EQ(Walks(walks.begin(), walks.begin() + static_cast<long>(c.fetch.size())), c.fetch);
        EXPECT_EQ(walks[c.fetch.size()], (std::pair<int, int>{32, 350}));  // then to the sink
    }
}

// The fix ends the leak when its command runs; only the starter tool box keeps it away.
TEST_F(RepairScriptsTest, FixSetsTheFlagOnlyWithTheStarterToolBox) {
    // For example, activity 317 stops effect 28 and sets flag 8, but the flag only when item 265
    // is owned.
    struct Case {
        int id, effect, flag;
    } fixes[] = {{317, 28, 8}, {321, 26, 13}, {323, 33, 12}, {315, 32, 11}};
    for (bool owned : {false, true}) {
        for (const Case& c : fixes) {
            SCOPED_TRACE(testing::Message() << c.id << (owned ? " with" : " without"));
            g_itemCatalog.Reset();
            // Clears the range holding all four flags, so a flag found set afterwards comes from
            // this fix.
            for (int flag = 8; flag <= 19; ++flag) state->household[flag].flag = 0;
            if (owned) Own(265);
            StartEffect(c.effect);
            CVillager& v = AddVillager(0);
            v.StartActivity(c.id);
            // Starting the activity only queues the repair; the effect must stay active until the
            // queue runs.
            EXPECT_TRUE(g_Environment.IsEffectActive(c.effect));
            RunQueue(v);
            EXPECT_FALSE(g_Environment.IsEffectActive(c.effect));
            EXPECT_EQ(state->IsGameFlagSet(c.flag), owned);
        }
    }
}

TEST_F(RepairScriptsTest, InterruptedFixLeavesTheMalfunctionForTheNextDrop) {
    StartEffect(28);
    CVillager& v = AddVillager(0);
    v.StartActivity(317);
    // Drops the first command and then the rest without running StopEffect, as when the villager
    // is called away midway.
    v.PopCommand(false);
    v.ClearCommandQueue(false);
    EXPECT_TRUE(g_Environment.IsEffectActive(28));
    // Makes sure the StopEffect found below was queued by the second start, not the first.
    recorder.Clear();
    v.StartActivity(317);
    EXPECT_TRUE(recorder.Has(ePhrase::Effect, eCommand::StopEffect, 28));
    RunQueue(v);
    EXPECT_FALSE(g_Environment.IsEffectActive(28));
}

TEST_F(RepairScriptsTest, AntSprayFinishSetsFlag19OnceWithoutAnyItem) {
    for (int effect : {77, 80, 83}) StartEffect(effect);
    CVillager& v = AddVillager(0);
    v.StartActivity(314);
    EXPECT_TRUE(recorder.Has(ePhrase::Other, eCommand::SetGameFlag, 19));
    RunQueue(v);
    EXPECT_TRUE(state->IsGameFlagSet(19));
    // Effect 84 was not started above, yet it too must be off when the script has finished.
    for (int effect : {77, 80, 83, 84}) EXPECT_FALSE(g_Environment.IsEffectActive(effect)) << effect;

    // Flag 19 is now set, and the script checks it while queueing, so a second start must not
    // queue the flag command again.
    recorder.Clear();
    v.StartActivity(314);
    EXPECT_FALSE(recorder.Has(ePhrase::Other, eCommand::SetGameFlag, 19));
}

TEST_F(RepairScriptsTest, ComputersWithoutACellAreNotWalkedTo) {
    int row, column;
    CWalkMap::PixelToCell(200 + 11 * 40, 400, row, column);  // the one cell of code 62
    g_WalkMap.SetCode(row, column, 0);
    // Also guards the position worked out above: if the list in SetUp changed order, another spot
    // would be erased and the test would stop here.
    ASSERT_FALSE(CScript::RandomCellOf(eSpot::ComputerDesk2).found);
    // ComputerDesk1 has a single cell, so this random pick always matches the one the script
    // makes.
    const ScriptPoint a = CScript::RandomCellOf(eSpot::ComputerDesk1);
    ASSERT_TRUE(a.found);
    AddVillager(0).StartActivity(325);
    for (const CScriptPhrase& w : recorder.Of(ePhrase::Walk)) {
        if (!w.kept) continue;
        // Kept walks must end at the fixed offset from the first desk, so a walk aimed at the
        // missing desk would fail here.
        EXPECT_EQ(w.a, a.x - 35);
        EXPECT_EQ(w.b, a.y + 30);
    }
    // Both screens are switched back on at the end.
    EXPECT_TRUE(recorder.Has(ePhrase::Effect, eCommand::StartEffect, 36));
    EXPECT_TRUE(recorder.Has(ePhrase::Effect, eCommand::StartEffect, 37));
}

}  // namespace
}  // namespace kivtest
