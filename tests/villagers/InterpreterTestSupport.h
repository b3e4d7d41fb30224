#pragma once
#include <gtest/gtest.h>

#include "core/theAchievements.h"
#include "engine/kivClock.h"
#include "tests/villagers/VillagerTestSupport.h"
#include "villagers/CCommandInterpreter.h"
#include "world/CFloatingAnim.h"
#include "world/CWalkMap.h"
#include "world/GroundKinds.h"

namespace kivtest {

// A villager world with the real command handlers and per-frame step, on an all-open
// walk map that tests may wall in. Frames advance the fake clock by one second every
// 30 frames.
class InterpreterTest : public VillagerTest {
protected:
    static constexpr int kFps = 30;

    void SetUp() override {
        VillagerTest::SetUp();
        theAchievements::Get().Reset();  // goals counted by earlier tests of this process
        CCommandInterpreterLinks::Get().Clear();
        CCommandInterpreter::Connect();
        FillMap(false, Code(eGround::Grass));
        g_floatingAnims.Clear();
    }

    void TearDown() override {
        g_floatingAnims.Clear();
        for (int row = 0; row < CWalkMap::kSize; ++row)
            for (int column = 0; column < CWalkMap::kSize; ++column) g_WalkMap.SetCode(row, column, 0);
        CCommandInterpreterLinks::Get().Clear();
        theAchievements::Get().Reset();
        VillagerTest::TearDown();
    }

    static void FillMap(bool blocked, int kind) {
        for (int row = 0; row < CWalkMap::kSize; ++row)
            for (int column = 0; column < CWalkMap::kSize; ++column)
                g_WalkMap.SetCell(row, column, blocked, kind, 0, 0, 0);
    }

    // Cells columns c0..c1, rows r0..r1 inclusive.
    static void FillCells(int c0, int r0, int c1, int r1, bool blocked, int kind) {
        for (int row = r0; row <= r1; ++row)
            for (int column = c0; column <= c1; ++column) g_WalkMap.SetCell(row, column, blocked, kind, 0, 0, 0);
    }

    // A plain adult (or child) standing still with its feet on (1000, 1000), an empty
    // queue, no likes or dislikes, no illness and middling needs.
    static CVillager& MakeVillager(int gender = 1, int32_t age = 400) {
        const int slot = g_VillagerManager.SpawnVillager(10, gender, age);
        EXPECT_GE(slot, 0);
        CVillager& v = *g_VillagerManager.GetVillager(slot);
        v.ClearCommandQueue(true);
        v.likes.Clear();
        v.dislikes.Clear();
        for (auto& d : v.needs.disease) d = 0;
        v.needs.SetEnergy(50);
        v.needs.SetHunger(50);
        v.SetFeetPos(1000, 1000);
        v.StopMoving();
        v.nextDecisionTime = 0;
        return v;
    }

    int frame = 0;
    void RunFrames(CVillager& v, int n) {
        for (int i = 0; i < n; ++i) {
            v.Update();
            if (++frame % kFps == 0) kivClock::Advance(1);
        }
    }
    // Frames until the head command is no longer `id` (at most `limit`); -1 on time-out.
    int RunWhileHead(CVillager& v, eCommand id, int limit) {
        for (int i = 1; i <= limit; ++i) {
            RunFrames(v, 1);
            if (v.queue.Head().id != id) return i;
        }
        return -1;
    }
};

}  // namespace kivtest
