// The house incidents in the generated house: each shows where it happens, next to the
// fixture it is about, and an adult dropped on what it shows starts the repair that ends
// it. A leaking bathroom sink once ran on with its spray and puddle in the hallway and no
// drop near the sink able to fix it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/theGameClock.h"
#include "core/theWalkMapUpgrades.h"
#include "engine/kivRandom.h"
#include "tests/villagers/VillagerTestSupport.h"
#include "villagers/CZoneActionTable.h"
#include "world/CEnvironment.h"
#include "world/CFloatingAnim.h"
#include "world/CWalkMap.h"
#include "world/theHouseOverlay.h"

namespace {

const std::string kMap = std::string(KIV_HOUSE_DATA_DIR) + "/assets/cmap.dat";

constexpr int kPuddles = 491;   // the puddle of a leak or a blocked toilet
constexpr int kRedLight = 225;  // the broken router's light

std::vector<int> g_started;
void RecordStart(CVillager* v, CActivityParam) { g_started.push_back(v->currentActivity); }

struct Incident {
    int effect;
    int repair;      // the activity that ends it, by a drop where it shows; -1: elsewhere
    int picture;     // the overlay picture that shows it, 0 none
    int spray;       // the floating animation kind that shows it, -1 none
    int nearX, nearY;  // the fixture it is about
};

// Columns: effect, repair, overlay picture, animation kind, where the fixture stands
constexpr Incident kIncidents[] = {
    {26, 321, kPuddles, 11, 600, 1480},   // first toilet blocked
    {27, 319, kPuddles, 11, 844, 1588},   // first shower broken
    {28, 317, kPuddles, 31, 790, 1360},   // bathroom sink 1 leaking
    {29, 318, kPuddles, 31, 790, 1360},   // bathroom sink 2 leaking
    {31, 316, kPuddles, 31, 1170, 1130},  // kitchen sink leaking
    {32, -1, 0, 19, 1066, 1176},          // stove on fire: put out from the extinguisher
    {72, 322, kPuddles, 11, 1252, 314},   // second toilet blocked
    {73, 320, kPuddles, 11, 1128, 268},   // second shower broken
    {74, 78, kPuddles, 31, 940, 294},     // bathroom sink 3 leaking
    {23, 324, kRedLight, -1, 1548, 1128}, // router broken
};

class HouseIncidentTest : public kivtest::VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        ASSERT_TRUE(g_WalkMap.LoadMapFromFile(kMap)) << "the house data was not generated";
        // Every room built: the second bathroom's incidents need it.
        for (const theWalkMapUpgrades::Rewrite& r : theWalkMapUpgrades::kRewrites)
            g_WalkMap.ReplaceKind(r.oldKind, r.newKind, r.blocked != 0, r.clearZone != 0, r.zoneFilter, r.spot);
        for (int id = 0; id < CActivityTable::kActivityCount; ++id) g_ActivityTable.SetScriptWithParam(id, RecordStart);
        theHouseOverlayLinks& links = theHouseOverlayLinks::Get();
        links.isEffectActive = [](int e) { return g_Environment.IsEffectActive(e); };
        links.isOwned = [](int) { return true; };
        links.food = [] { return 0; };
        links.garbage = [] { return 0; };
        links.sockCount = [] { return 0; };
        theGameClock::Get().SetSpeed(10);  // the effects' animations appear only while time runs
        g_Environment.ResetEffects();
        g_floatingAnims.Clear();
        adult = g_VillagerManager.GetVillager(0);
        adult->Spawn(1, 0, 400, nullptr, nullptr, 0, 0, 0, 0, 1000, 1000, false);
        adult->needs.hunger = 20;
        adult->career.Clear();
    }

    void TearDown() override {
        g_Environment.ResetEffects();
        g_floatingAnims.Clear();
        theHouseOverlay::Get().Clear();
        theHouseOverlayLinks::Get().Clear();
        for (int r = 0; r < CWalkMap::kSize; ++r)
            for (int c = 0; c < CWalkMap::kSize; ++c) g_WalkMap.SetCode(r, c, 0);
        VillagerTest::TearDown();
    }

    // Where the incident shows: the overlay's pictures of it and the animations the
    // environment spawns for it while it runs (a few hundred updates' worth).
    static std::vector<WorldPoint> Shown(const Incident& incident) {
        std::vector<WorldPoint> at;
        theHouseOverlay& overlay = theHouseOverlay::Get();
        overlay.Rebuild();
        for (int i = 0; i < overlay.GetCount(); ++i) {
            const theHouseOverlay::Sprite& s = overlay.GetSprite(i);
            if (s.used && s.image == incident.picture) at.push_back(WorldPoint{s.x + 12, s.y + 8});
        }
        if (incident.spray < 0) return at;
        kivRandom::Seed(7);
        for (int update = 0; update < 3000; ++update) g_Environment.SpawnRandomWorldObjects();
        for (int i = 0; i < CFloatingAnim::kSlotCount; ++i) {
            const CFloatingAnim::Slot& s = g_floatingAnims.GetSlot(i);
            if (s.kind == incident.spray) at.push_back(WorldPoint{s.x + 8, s.y + 8});
        }
        return at;
    }

    CVillager* adult = nullptr;
};

TEST_F(HouseIncidentTest, EveryIncidentShowsAtItsFixtureAndADropWhereItShowsRepairsIt) {
    for (const Incident& incident : kIncidents) {
        SCOPED_TRACE("effect " + std::to_string(incident.effect));
        g_Environment.ResetEffects();
        g_floatingAnims.Clear();
        g_Environment.StartEffect(incident.effect);
        const std::vector<WorldPoint> shown = Shown(incident);
        ASSERT_FALSE(shown.empty()) << "nothing shows the incident";
        for (const WorldPoint& p : shown) {
            EXPECT_LT(std::abs(p.x - incident.nearX) + std::abs(p.y - incident.nearY), 160)
                << "shown at " << p.x << ", " << p.y << ", away from its fixture";
        }
        // The player drops an adult on what the overlay shows (the animations flicker; the
        // puddle, or the light, stays).
        if (incident.repair < 0) continue;
        const WorldPoint drop = shown.front();
        const int zone = g_WalkMap.GetZoneAt(drop.x, drop.y);
        g_started.clear();
        adult->queue.Clear();
        g_ZoneActionTable.Dispatch(*adult, zone);
        ASSERT_FALSE(g_started.empty()) << "a drop at " << drop.x << ", " << drop.y << " (zone " << zone << ") starts nothing";
        EXPECT_EQ(g_started.back(), incident.repair) << "zone " << zone << " at " << drop.x << ", " << drop.y;
    }
}

// A fire shows only in its smoke, which comes and goes: the extinguisher takes the drop.
// The ants are fought with a spray whose spice is fetched from the kitchen's work area and
// which is finished by the trash cans, where the orange peel lies.
TEST_F(HouseIncidentTest, TheFireAndTheAntsAreFoughtWhereTheHouseHasTheirZones) {
    struct Fight {
        std::vector<int> effects;
        int zone;
        int repair;
    };
    const Fight fights[] = {{{32}, 49, 315}, {{33}, 49, 323}, {{77, 81}, 14, 92}, {{78, 80, 83}, 77, 314}};
    for (const Fight& f : fights) {
        g_Environment.ResetEffects();
        for (int e : f.effects) g_Environment.StartEffect(e);
        bool found = false;
        for (int r = 1; r < CWalkMap::kSize && !found; ++r)
            for (int c = 1; c < CWalkMap::kSize && !found; ++c) {
                WalkCell cell;
                g_WalkMap.GetCell(r, c, cell);
                found = cell.zone == f.zone;
            }
        EXPECT_TRUE(found) << "the house has no zone " << f.zone;
        g_started.clear();
        g_ZoneActionTable.Dispatch(*adult, f.zone);
        ASSERT_FALSE(g_started.empty()) << "zone " << f.zone;
        EXPECT_EQ(g_started.back(), f.repair) << "zone " << f.zone;
    }
}

}  // namespace
