#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "core/theAchievements.h"
#include "core/theBankAccount.h"
#include "core/theTipManager.h"
#include "services/theStatusLine.h"
#include "tests/TestSupport.h"
#include "tests/villagers/VillagerTestSupport.h"
#include "villagers/CFamilyHistory.h"

namespace kivtest {

// A household on a fake clock for the full-screen pages: the villager world, the family
// history, money, goals and tips all start empty, and a tip never opens a window.
class PageTest : public VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        ResetPageWorld();
        theTipManagerLinks::Get().showDialog = [](const TipDialogRequest&, kivScene*) { return 0; };
    }
    void TearDown() override {
        ResetPageWorld();
        VillagerTest::TearDown();
    }
    static void ResetPageWorld() {
        g_FamilyHistory.Clear();
        theAchievements::Get().Reset();
        theBankAccount::Get().Reset();
        theBankAccount::Get().SetLastInterestTimeForTest(UINT32_MAX);
        theTipManager::Get().Reset();
        theTipManagerLinks::Get().Clear();
        theStatusLine::Clear();
    }

    // A household member; job -1 leaves it without work.
    static CVillager& Member(int32_t gender, int32_t years, int32_t job, const char* name) {
        const int slot = g_VillagerManager.SpawnVillager(1, gender, years * 20);
        EXPECT_GE(slot, 0);
        CVillager& v = *g_VillagerManager.GetVillager(slot);
        CopyName(v, name);
        v.career.job = job;
        v.career.level = job < 0 ? -1 : 0;
        v.career.experience = 0;
        v.career.RefreshSalary();
        return v;
    }
    static void CopyName(CVillager& v, const char* name) {
        std::memset(v.identity.firstName, 0, sizeof v.identity.firstName);
        std::strncpy(v.identity.firstName, name, sizeof v.identity.firstName - 1);
    }
};

}  // namespace kivtest
