// A household lives on the full repertoire: six villagers in the generated default house
// with every room built, patched with every spot code and use point the scripts name that
// the house itself lacks (furniture brings most of them in play), every upgrade owned, the
// game's command handlers and autonomy wired, on a fake clock that moves one second per
// update. Part of the time the next activity is drawn evenly among the registered ids, so
// every script runs.
//
// KIV_SOAK_SEED and KIV_SOAK_DAYS choose a different or longer run (default ten days).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "activities/CActivityRegistrar.h"
#include "core/theGameWiring.h"
#include "core/theWalkMapUpgrades.h"
#include "activities/SocialScripts.h"
#include "tests/activities/ScriptTestSupport.h"
#include "tests/activities/WiredWorldTestSupport.h"
#include "villagers/CLifeSimulation.h"
#include "villagers/CVillagerCommand.h"
#include "villagers/CVillagerMovement.h"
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

constexpr int kUseObject = 45, kReleaseObject = 46;
constexpr int kWalkCommands[] = {3, 4, 5};  // path, straight and direct walks
bool IsWalk(int command) { return std::find(std::begin(kWalkCommands), std::end(kWalkCommands), command) != std::end(kWalkCommands); }

// Which objects each villager's use commands took and its release commands gave back,
// seen through the command handlers' table; the game's own handlers still do the work.
struct ObjectUseWatch {
    static inline CVillagerCommandHandlers::Handler use = nullptr, release = nullptr;
    static inline std::map<int, std::set<int32_t>> taken;  // slot -> object serials in use

    static void Use(CVillager& v, CVillagerCommand& c, uint32_t now) {
        use(v, c, now);
        taken[v.slotIndex].insert(c.a10);
    }
    static void Release(CVillager& v, CVillagerCommand& c, uint32_t now) {
        release(v, c, now);
        taken[v.slotIndex].erase(c.a10);
    }
    ObjectUseWatch() {
        CVillagerCommandHandlers& h = CVillagerCommandHandlers::Get();
        use = h.start[kUseObject];
        release = h.start[kReleaseObject];
        h.start[kUseObject] = &Use;
        h.start[kReleaseObject] = &Release;
        taken.clear();
    }
    ~ObjectUseWatch() {
        CVillagerCommandHandlers& h = CVillagerCommandHandlers::Get();
        h.start[kUseObject] = use;
        h.start[kReleaseObject] = release;
        taken.clear();
    }
};

class HouseholdSoakTest : public ScriptWorldTest {
protected:
    void TearDown() override {
        StartNewFamily();
        UndoGameWiring();
        // The generated house goes with the soak: open ground, as every script test starts.
        const std::vector<uint8_t> open = CmapImage(kOpenCode);
        EXPECT_TRUE(g_WalkMap.LoadMapFromMemory(open.data(), open.size()));
        ScriptWorldTest::TearDown();
    }

    // The soak runs the whole game on its singletons: with the game's own parts plugged in,
    // every part of the family record starts afresh through the game's reset for a new
    // family, whatever earlier tests of this program left in them, and the soak leaves a
    // new family behind. Then what keeps its state outside the record: the draw that
    // every sitting shares.
    void StartNewFamily() {
        state->ResetForNewGame();
        ResetSitAWhileDuration();
    }

    static constexpr int kHousehold = 6;
    static constexpr int kSlots = 30;  // household slots, newborns included
    // A villager whose queue and feet stay unchanged this long counts as stuck. No command
    // of the repertoire budgets more than a few minutes (the longest poses and naps are
    // 60 s, a career shift stands in a few minutes), and a walk that cannot get on is given
    // up by the interpreter well within that.
    static constexpr int kStuckSeconds = 10 * 60;
    // A walk ends (arrives, or is given up) within the updates that three world widths take
    // at the slowest walking speed: a path through the house's doors to the far end of the
    // yard is about two widths long, and replanning around others adds less than one more.
    // Speeds are hundredths of a pixel per update.
    static constexpr int kWalkUpdates = 3 * CWalkMap::kWorldPixels * 100 / CVillagerMovement::kSlowSpeed;

    // The default house the build generates, every room built, when it is there; open
    // ground otherwise. Every walk-map spot code the scripts name and the house lacks gets
    // a small patch of its own on the lawn south of the house, a good way in from the
    // world's bottom edge: the trampoline's leaps land up to two body heights lower.
    void BuildHouse() {
        usesGeneratedHouse = g_WalkMap.LoadMapFromFile(std::string(KIV_HOUSE_DATA_DIR) + "/assets/cmap.dat");
        if (usesGeneratedHouse)
            for (const theWalkMapUpgrades::Rewrite& r : theWalkMapUpgrades::kRewrites)
                g_WalkMap.ReplaceKind(r.oldKind, r.newKind, r.blocked != 0, r.clearZone != 0, r.zoneFilter, r.spot);
        std::set<int> carried;
        WalkCell cell;
        for (int row = 1; row < CWalkMap::kSize; ++row)
            for (int column = 1; column < CWalkMap::kSize; ++column) {
                g_WalkMap.GetCell(row, column, cell);
                if (cell.spot && !cell.blocked) carried.insert(cell.spot);
            }
        std::set<int> codes;
        for (const CScriptUses& u : AllScriptUses())
            for (int c : u.spotCodes)
                if (!carried.count(c)) codes.insert(c);
        int i = 0;
        for (int code : codes) {
            const int x = usesGeneratedHouse ? 160 + (i % 40) * 40 : 128 + (i % 14) * 128;
            const int y = usesGeneratedHouse ? 1840 + (i / 40) * 24 : 128 + (i / 14) * 128;
            MarkZone(code, x, y, 16, 16);
            ++i;
        }
        patchedCodes = static_cast<int>(codes.size());
        // One piece of furniture carrying every use point the scripts look for, with seats,
        // on the workshop floor (open ground when there is no house).
        PlaceObject({18, 31, 44, 71, 85, 86, 90, 96, 121, 19, 20, 83, 84}, 1024, 1700);
        for (const CScriptUses& u : AllScriptUses())
            for (int item : u.items)
                if (!g_itemCatalog.IsOwned(item)) g_itemCatalog.OnItemBought(item);
    }

    bool usesGeneratedHouse = false;
    int patchedCodes = 0;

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

// The HUD shows a villager's caption as what it is doing. While work in hand goes on, its
// caption stays; whatever starts an activity, the caption that stands once that work is
// done is the new activity's own, or none: never the caption of what the villager was
// doing before. Only a start that changes nothing at all (a script that gives up before
// its first step) leaves the villager, and its caption, as they were.
TEST_F(HouseholdSoakTest, EveryActivityGoesOnUnderItsOwnCaptionOrNone) {
    ConnectSubsystems();
    StartNewFamily();
    RegisterAll();
    BuildHouse();
    CScriptRecorder::Install(nullptr);
    static constexpr char kBefore[] = "what it was doing before";
    struct Who {
        int32_t age, gender;
    };
    constexpr Who kWho[] = {{420, 0}, {430, 1}, {120, 1}, {40, 0}};  // grown-ups, a child, a toddler
    const auto sameQueue = [](const CVillagerCommandQueue& a, const CVillagerCommandQueue& b) {
        for (int i = 0; i < CVillagerCommandQueue::kSlots; ++i)
            if (std::memcmp(&a.At(i), &b.At(i), sizeof(CVillagerCommand)) != 0) return false;
        return true;
    };
    const uint32_t start = PlayNow();
    std::string stale, early;
    for (int id = 0; id < CActivityTable::kActivityCount; ++id) {
        if (!g_ActivityTable.HasScript(id)) continue;
        for (const Who& who : kWho) {
            // The one whose activity starts, and the partner a social script looks for:
            // both are a minute into work of their own, under its caption.
            SetPlayNow(start);
            CVillager* pair[2] = {&AddVillager(1, 440, 1 - who.gender, 9, 1100, 1340),
                                  &AddVillager(0, who.age, who.gender, 3, 1000, 1340)};
            CVillagerCommandQueue before[2];
            for (int k = 0; k < 2; ++k) {
                pair[k]->PushPose(60, 0);
                pair[k]->StartCommand();
                pair[k]->SetCaption(kBefore);
                before[k] = pair[k]->queue;
            }
            pair[1]->StartActivity(id, CActivityParam{});
            SetPlayNow(start + 61);  // the work in hand is over
            for (int k = 0; k < 2; ++k) {
                CVillager& v = *pair[k];
                const std::string what =
                    " " + std::to_string(id) + (k == 0 ? " (the partner)" : "") + " at age " + std::to_string(who.age);
                const bool inHand = std::memcmp(&v.queue.Head(), &before[k].Head(), sizeof(CVillagerCommand)) == 0;
                if (inHand && std::strcmp(v.caption, kBefore) != 0) early += what;
                const bool changed = !sameQueue(before[k], v.queue);
                v.UpdateQueue();
                if (changed && std::strcmp(v.caption, kBefore) == 0) stale += what;
            }
            // The next start meets the house as it was: no effect on, no spot held.
            g_Environment.ResetEffects();
            std::fill(std::begin(state->spotReservations), std::end(state->spotReservations), -1);
            for (int slot = 0; slot < kSlots; ++slot) g_VillagerManager.GetVillager(slot)->ClearCommandQueue(true);
        }
    }
    EXPECT_EQ(stale, "") << "activities that went on under the previous caption";
    EXPECT_EQ(early, "") << "activities whose caption stood over the work before them";
}

TEST_F(HouseholdSoakTest, SixVillagersLiveOnTheWholeRepertoire) {
    const int seed = EnvInt("KIV_SOAK_SEED", 2026);
    const int days = EnvInt("KIV_SOAK_DAYS", 10);
    ConnectSubsystems();
    StartNewFamily();
    kivRandom::Seed(static_cast<uint32_t>(seed));
    CScriptRecorder::Install(nullptr);  // the game never records
    const size_t logBefore = ReadLog().size();  // earlier suites may have logged a full queue
    RegisterAll();
    BuildHouse();
    std::vector<int> ids;
    for (int id = 0; id < CActivityTable::kActivityCount; ++id)
        if (g_ActivityTable.HasScript(id) && !LeftOutOfTheDraw(id)) ids.push_back(id);
    ASSERT_FALSE(ids.empty());

    // Ten days at the slowest ageing (one age unit every twenty minutes, 3.6 years a day):
    // two grown-ups with careers who stay and may have children, two elders who reach old
    // age within the ten days, two children who grow up and, without a job, leave home.
    // Age units are twentieths of a year.
    state->speedSetting = 20;
    const int ages[kHousehold] = {420, 460, 1060, 1090, 40, 120};
    for (int slot = 0; slot < kHousehold; ++slot)
        AddVillager(slot, ages[slot], slot % 2, 1 + slot * 7, 700 + slot * 60, 1340);  // along the hallway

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
    ObjectUseWatch objects;
    std::set<int32_t> releasesQueued[kSlots];  // objects a queued release command names
    bool wasBusy[kSlots] = {};
    int walkFor[kSlots] = {}, walkCommand[kSlots] = {}, walkQueue[kSlots] = {};
    int longestWalk = 0;
    const auto noteReleases = [&](const CVillager& v) {
        for (int i = 0; i < CVillagerCommandQueue::kSlots && v.queue.At(i).id != 0; ++i)
            if (v.queue.At(i).id == kReleaseObject) releasesQueued[v.slotIndex].insert(v.queue.At(i).a10);
    };
    int lastCount[kSlots] = {};
    WorldPoint lastFeet[kSlots] = {};
    const auto begin = std::chrono::steady_clock::now();
    const int seconds = days * 24 * 3600;
    uint32_t now = PlayNow();
    const uint32_t kFirstNow = now;  // deadlines lie after it; limits not yet started are small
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
            // Busy now, or since this villager's last update (another one may have cleared it).
            const bool busy = wasBusy[slot] || !v.IsQueueEmpty();
            const int before = v.currentActivity;
            noteReleases(v);
            v.Update();
            noteReleases(v);
            wasBusy[slot] = !v.IsQueueEmpty();
            if (busy && v.IsQueueEmpty()) {
                ExpectNoReservation(v, second);
                // Every queued release of an object this villager took has run (a release
                // whose use never ran is left alone by design).
                for (int32_t serial : releasesQueued[slot])
                    EXPECT_EQ(ObjectUseWatch::taken[slot].count(serial), 0u)
                        << "villager " << slot << " still holds object " << serial << " after activity " << before
                        << " at second " << second;
                releasesQueued[slot].clear();
            }
            // A timed head ends within one update of its limit.
            const CVillagerCommand& head = v.queue.Head();
            if (head.id != 0 && head.a14 != CVillagerCommand::kFinished && head.a14 >= kFirstNow) {
                EXPECT_LE(now, head.a14 + 1) << "villager " << slot << " command " << head.id << " outlived its limit in "
                                             << v.currentActivity;
            }
            // A walk arrives, or is given up, within its bound.
            const bool sameWalk = IsWalk(head.id) && head.id == walkCommand[slot] && v.queue.Count() == walkQueue[slot];
            walkFor[slot] = sameWalk ? walkFor[slot] + 1 : IsWalk(head.id) ? 1 : 0;
            walkCommand[slot] = head.id;
            walkQueue[slot] = v.queue.Count();
            longestWalk = std::max(longestWalk, walkFor[slot]);
            EXPECT_LE(walkFor[slot], kWalkUpdates) << "villager " << slot << " walks on in " << v.currentActivity;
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
    // Over the ten days of the default run the household carries on through its births;
    // longer runs may see it die out under the ageing rules.
    if (days <= 10) {
        EXPECT_EQ(lastLived + 1, seconds) << "the house was empty from second " << lastLived + 1;
    }
    std::printf("soak: %s house (%d spot codes added), seed %d, %d game days, %zu of %zu ids ran, %.1f s wall, %d present (%d living) at the end, the house empty from second %d, the longest walk %d updates (bound %d)\n  never ran:%s\n",
                usesGeneratedHouse ? "the generated" : "an open-ground", patchedCodes, seed, days, ran.size(), ids.size(), wall, present, living, lastLived + 1, longestWalk, kWalkUpdates,
                never.empty() ? " none" : never.c_str());
}

}  // namespace
}  // namespace kivtest

