// A household lives on the full repertoire: six villagers in a house that carries every
// spot code and use point the scripts name, every upgrade owned, the game's command
// handlers and autonomy wired, on a fake clock that moves one second per update. Part of
// the time the next activity is drawn evenly among the registered ids, so every script runs.
//
// KIV_SOAK_SEED and KIV_SOAK_DAYS choose a different or longer run (default ten days).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "activities/CActivityRegistrar.h"
#include "core/theGameWiring.h"
#include "tests/activities/ScriptTestSupport.h"
#include "tests/activities/WiredWorldTestSupport.h"
#include "villagers/CLifeSimulation.h"
#include "villagers/CVillagerLinks.h"
#include "world/CItemCatalog.h"

namespace kivtest {
namespace {

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// Every id in the catalogue has its own script, and no stand-in is left.
TEST(ActivityRegistration, EveryCatalogueIdHasItsScript) {
    CActivityTable table;
    CActivityRegistrar r(table);
    RegisterScriptFiles(r);
    EXPECT_EQ(r.MissingIds(), std::vector<int>{});
    int registered = 0, empty = 0, withParam = 0;
    for (int id = 0; id < CActivityTable::kActivityCount; ++id) {
        registered += table.HasScript(id) ? 1 : 0;
        empty += table.HasScript(id) ? 0 : 1;
        withParam += table.TakesParameter(id) ? 1 : 0;
    }
    EXPECT_EQ(r.Rejected(), 0);
    EXPECT_EQ(registered, 388);
    EXPECT_EQ(empty, 23);
    EXPECT_EQ(withParam, 13);
    EXPECT_EQ(r.DistinctScripts(), 387);
    EXPECT_EQ(r.StandInIds(), std::vector<int>{});
}

// Ids the even draw leaves out: the body in repose (held until the life simulation lets it
// go) and the scripts that take a villager out of the house (farewell copy, special visitors).
bool LeftOutOfTheDraw(int id) { return id == 241 || id == 242 || id == 401 || id == 402; }

class HouseholdSoakTest : public ScriptWorldTest {
protected:
    void TearDown() override {
        UndoGameWiring();
        ScriptWorldTest::TearDown();
    }

    static constexpr int kHousehold = 6;
    static constexpr int kSlots = 30;  // household slots, newborns included
    // A villager whose queue and feet stay unchanged this long counts as stuck. No command
    // of the repertoire budgets more than a few minutes (the longest poses and naps are
    // 60 s, a career shift stands in a few minutes), and a walk that cannot get on is given
    // up by the interpreter well within that.
    static constexpr int kStuckSeconds = 10 * 60;

    void BuildHouse() {
        // Every walk-map spot code the scripts name, each on a small patch of open ground
        // spread over the world.
        std::set<int> codes;
        for (const CScriptUses& u : AllScriptUses())
            for (int c : u.spotCodes) codes.insert(c);
        int i = 0;
        for (int code : codes) {
            const int x = 128 + (i % 14) * 128, y = 128 + (i / 14) * 128;
            MarkZone(code, x, y, 16, 16);
            ++i;
        }
        // One piece of furniture carrying every use point the scripts look for, with seats.
        PlaceObject({18, 31, 44, 71, 85, 86, 90, 96, 121, 19, 20, 83, 84}, 1024, 1700);
        for (const CScriptUses& u : AllScriptUses())
            for (int item : u.items)
                if (!g_itemCatalog.IsOwned(item)) g_itemCatalog.OnItemBought(item);
    }

    void ExpectNoReservation(const CVillager& v, int update) {
        for (int e = 0; e < SpotBlocks::kReleased; ++e)
            EXPECT_NE(Entry(e), v.slotIndex) << "entry " << e << " still held by " << v.slotIndex << " after activity "
                                             << v.currentActivity << " at second " << update;
    }

    static void ExpectNeedsInRange(const CVillager& v) {
        const CVillagerNeeds& n = v.needs;
        EXPECT_TRUE(n.health >= 0 && n.health <= 100) << n.health;
        EXPECT_TRUE(n.energy >= 0 && n.energy <= 100) << n.energy;
        EXPECT_TRUE(n.happiness >= 0 && n.happiness <= 100) << n.happiness;
        EXPECT_TRUE(n.mood >= -500 && n.mood <= 500) << n.mood;
        EXPECT_TRUE(n.hunger >= 0 && n.hunger <= 100) << n.hunger;
        EXPECT_TRUE(n.dirtiness >= 0 && n.dirtiness <= 100) << n.dirtiness;
        EXPECT_TRUE(n.bladder >= 0 && n.bladder <= 100) << n.bladder;
    }
};

TEST_F(HouseholdSoakTest, SixVillagersLiveOnTheWholeRepertoire) {
    const int seed = EnvInt("KIV_SOAK_SEED", 2026);
    const int days = EnvInt("KIV_SOAK_DAYS", 10);
    kivRandom::Seed(static_cast<uint32_t>(seed));
    CScriptRecorder::Install(nullptr);  // the game never records
    const size_t logBefore = ReadLog().size();  // earlier suites may have logged a full queue
    ConnectSubsystems();
    RegisterAll();
    BuildHouse();
    std::vector<int> ids;
    for (int id = 0; id < CActivityTable::kActivityCount; ++id)
        if (g_ActivityTable.HasScript(id) && !LeftOutOfTheDraw(id)) ids.push_back(id);
    ASSERT_FALSE(ids.empty());

    // Two grown-ups, two elders, two children.
    const int ages[kHousehold] = {290, 300, 560, 580, 30, 60};
    for (int slot = 0; slot < kHousehold; ++slot)
        AddVillager(slot, ages[slot], slot % 2, 1 + slot * 7, 900 + slot * 40, 1200);

    std::set<int> ran;
    int stillFor[kSlots] = {};
    int idleSince[kSlots], chosenAt[kSlots];
    std::fill(std::begin(idleSince), std::end(idleSince), -1);
    std::fill(std::begin(chosenAt), std::end(chosenAt), -1);
    int second = 0;
    int lastLived = 0;
    // Watch the game's chooser without changing what it does.
    const auto chooser = CVillagerLinks::Get().chooseAutonomousActivity;
    ASSERT_TRUE(chooser);
    CVillagerLinks::Get().chooseAutonomousActivity = [&](CVillager& v) {
        if (v.slotIndex >= 0 && v.slotIndex < kSlots) chosenAt[v.slotIndex] = second;
        chooser(v);
    };
    int lastCount[kSlots] = {};
    WorldPoint lastFeet[kSlots] = {};
    const auto begin = std::chrono::steady_clock::now();
    const int seconds = days * 24 * 3600;
    uint32_t now = PlayNow();
    for (second = 0; second < seconds && !HasFailure(); ++second) {
        SetPlayNow(++now);
        // The player keeps the pantry stocked; the life simulation does the rest: ageing,
        // upkeep, births and deaths.
        if (second % 3600 == 0) SetFood(1000);
        CLifeSimulation::AdvanceAges(false);
        CLifeSimulation::UpkeepHousehold();
        int anyone = 0;
        for (int slot = 0; slot < kSlots; ++slot) anyone += g_VillagerManager.GetVillager(slot)->IsPresent() ? 1 : 0;
        if (anyone > 0) lastLived = second;
        for (int slot = 0; slot < kSlots; ++slot) {
            CVillager& v = *g_VillagerManager.GetVillager(slot);
            if (!v.IsPresent()) continue;
            if (v.IsQueueEmpty() && RandomInt(2) == 0) {
                // Half the time an idle villager takes an even draw over every id; else
                // the game's own chooser picks, as it does in play.
                const int id = ids[RandomInt(static_cast<int>(ids.size()))];
                v.StartActivity(id, CActivityParam{});
                ran.insert(id);
            }
            const bool busy = !v.IsQueueEmpty();
            const int before = v.currentActivity;
            v.Update();
            if (busy && v.IsQueueEmpty()) ExpectNoReservation(v, second);
            if (v.currentActivity != before && !v.IsQueueEmpty()) ran.insert(v.currentActivity);
            // An idle villager's chooser runs again within two game seconds (whether or
            // not it finds anything to do).
            if (!v.IsQueueEmpty())
                idleSince[slot] = -1;
            else if (idleSince[slot] < 0 || chosenAt[slot] >= idleSince[slot])
                idleSince[slot] = std::max(second, chosenAt[slot]);
            if (idleSince[slot] >= 0) {
                EXPECT_LE(second - idleSince[slot], 2) << "villager " << slot << " waits for its chooser";
            }
            ExpectNeedsInRange(v);
            const WorldPoint feet = v.GetFeetPos();
            EXPECT_TRUE(feet.x >= 0 && feet.x < CWalkMap::kWorldPixels && feet.y >= 0 &&
                        feet.y < CWalkMap::kWorldPixels)
                << "villager " << slot << " at (" << feet.x << ", " << feet.y << ") during " << v.currentActivity;
            const int count = v.queue.Count();
            const bool still = count > 0 && count == lastCount[slot] && feet.x == lastFeet[slot].x &&
                               feet.y == lastFeet[slot].y;
            // A body in repose lies until the life simulation lets it go.
            const bool lying = v.currentActivity == CLifeSimulation::kReposeActivity || v.needs.health <= 0;
            stillFor[slot] = still && !lying ? stillFor[slot] + 1 : 0;
            EXPECT_LE(stillFor[slot], kStuckSeconds) << "villager " << slot << " stuck in " << v.currentActivity;
            lastCount[slot] = count;
            lastFeet[slot] = feet;
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_EQ(ReadLog().find("Command queue of villager", logBefore), std::string::npos) << "a push was lost to a full queue";

    int present = 0, living = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        const CVillager& v = *g_VillagerManager.GetVillager(slot);
        present += v.IsPresent() ? 1 : 0;
        living += v.IsPresent() && v.needs.health > 0 ? 1 : 0;
    }
    std::string never;
    for (int id : ids)
        if (!ran.count(id)) never += " " + std::to_string(id);
    std::printf("soak: seed %d, %d game days, %zu of %zu ids ran, %.1f s wall, %d present (%d living) at the end, the house empty from second %d\n  never ran:%s\n",
                seed, days, ran.size(), ids.size(), wall, present, living, lastLived + 1, never.empty() ? " none" : never.c_str());
}

}  // namespace
}  // namespace kivtest
