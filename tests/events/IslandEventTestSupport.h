#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "core/theAchievements.h"
#include "core/theBankAccount.h"
#include "core/theFoodPantry.h"
#include "core/theGameClock.h"
#include "engine/kivRandom.h"
#include "events/CIslandEvent.h"
#include "events/CIslandEventManager.h"
#include "tests/villagers/VillagerTestSupport.h"
#include "villagers/CFamilyHistory.h"
#include "world/CFurnitureManager.h"
#include "world/CInventoryBar.h"
#include "world/CItemCatalog.h"
#include "world/CEnvironment.h"

namespace kivtest {

// A new family with 1000 coins, no interest due, an empty tool tray but for the
// gloves, no collectables (the links record what the events ask of them) and a fresh
// event manager.
class IslandEventTest : public VillagerTest {
protected:
    struct Spawned {
        int kind, x, y;
        bool force;
    };

    void SetUp() override {
        VillagerTest::SetUp();
        CIslandEventManager::DestroyInstance();
        g_FamilyHistory.Clear();
        g_itemCatalog.Reset();
        g_inventoryBar.Reset();
        g_furnitureManager.Reset();
        theAchievements::Get().Reset();
        theFoodPantry::Get().SetFoodForTest(90);
        theBankAccount::Get().Reset();
        theBankAccount::Get().SetBalance(1000.0f);
        CItemCatalogLinks::Get().antiSpamInstalled = [this] { return antiSpam; };
        CIslandEventLinks& links = CIslandEventLinks::Get();
        links.Clear();
        links.countWeeds = [this] { return weeds; };
        links.countCollectedKinds = [this] { return collectedKinds; };
        links.countCollectedInSet = [this](int set, bool first, bool middle, bool top) {
            const int index = (set - 79) / 12;
            if (index < 0 || index > 2) return 0;
            return (first ? inSet[index][0] : 0) + (middle ? inSet[index][1] : 0) + (top ? inSet[index][2] : 0);
        };
        links.spawnCollectible = [this](int kind, int x, int y, bool force) {
            spawned.push_back({kind, x, y, force});
        };
        links.spawnTrash = [this](int n) { trash += n; };
        links.spawnWeeds = [this](int n) { newWeeds += n; };
        links.spawnDiapers = [this](int n) { diapers += n; };
        links.removeKindGroup = [this](int kind) { removed.push_back(kind); };
        links.clearCollection = [this] { ++collectionCleared; };
    }

    void TearDown() override {
        CIslandEventManager::DestroyInstance();
        CIslandEventLinks::Get().Clear();
        kivRandom::SetScript({});
        g_FamilyHistory.Clear();
        g_itemCatalog.Reset();  // what a test bought (a second bathroom) would furnish later tests' houses
        g_inventoryBar.Reset();
        g_furnitureManager.Reset();
        g_Environment.ResetEffects();  // an event that starts a service leaves it running
        theAchievements::Get().Reset();
        VillagerTest::TearDown();
    }

    // One whole game day since the last interest credit.
    static void DueInterestForOneDay() {
        SetPlayNow(1000 + 40 * theGameClock::kSecondsPerDay);
        const uint32_t now = theGameClock::Get().Now();
        ASSERT_GE(now, theGameClock::kSecondsPerDay);
        theBankAccount::Get().SetLastInterestTimeForTest(now - theGameClock::kSecondsPerDay);
    }

    static CIslandEvent* Event(int id) { return CIslandEventManager::GetInstance()->GetEvent(id); }
    static float Balance() { return theBankAccount::Get().GetBalance(); }
    static void SetBalance(float coins) { theBankAccount::Get().SetBalance(coins); }
    // Every draw of the generator gives this value from now on.
    static void Draws(int value) { kivRandom::SetScript({value}); }

    // A present household member; a worker has job 3 at the level, anyone else none.
    static CVillager& Member(int32_t gender, int32_t age, bool worker, int32_t level = 0) {
        const int slot = g_VillagerManager.SpawnVillager(-1, gender, age);
        EXPECT_GE(slot, 0);
        CVillager& v = *g_VillagerManager.GetVillager(slot);
        v.career.Clear();
        if (worker) {
            v.career.job = 3;
            v.career.level = level;
            v.career.RefreshSalary();
        }
        return v;
    }
    static CVillager& Worker(int32_t gender = 0, int32_t level = 0) { return Member(gender, 500, true, level); }
    static CVillager& Child() { return Member(1, 150, false); }
    static CVillager& Baby() { return Member(0, 40, false); }

    bool antiSpam = false;
    int weeds = 0;
    int collectedKinds = 0;
    int inSet[3][3] = {};  // per set: first, middle, top tier kinds found
    std::vector<Spawned> spawned;
    int trash = 0;
    int newWeeds = 0;
    int diapers = 0;
    std::vector<int> removed;
    int collectionCleared = 0;
};

// An event that can occur whenever the test says so, and counts what is done to it.
class ScriptedEvent : public CIslandEventChoiceAB {
public:
    ScriptedEvent(bool mail, bool choices, CVillager* villager) : m_mail(mail), m_choices(choices), m_who(villager) {}
    bool CanOccur() override {
        ++asked;
        m_villager = m_who;
        return true;
    }
    int GetTitleId() override { return 2134; }
    int GetTextId() override { return textId; }
    int GetChoiceAId() override { return 2174; }
    int GetChoiceBId() override { return 2175; }
    int GetResultId(int choice) override { return choice == 0 ? 2176 : 2177; }
    bool HasChoices() override { return m_choices; }
    bool IsMail() override { return m_mail; }
    void ComputeAward() override { m_award = award; }
    void Apply() override { ++applied; }
    void ApplyChoice(int choice) override { applied += 1 + 10 * choice; }
    int asked = 0;
    int applied = 0;
    int textId = 2135;
    int award = 0;

private:
    bool m_mail, m_choices;
    CVillager* m_who;
};

}  // namespace kivtest
