/*
 * Runs the house's numbered effects, such as running taps, showers and cabinet computers, as rows
 * of constant tables plus a small live record for each id. Starting an effect plays its row's
 * start action, then sets its active flag and an expiry in game time; it ends through an explicit
 * stop, which runs the row's stop action, or through the expiry pass. On a small share of updates
 * the active effects roll for floating animations from a second table. Starting, stopping and
 * respawning ask for the overlay to be rebuilt through an optional link. Grocery values and
 * ambient sounds are kept here too.
 */
#include "world/CEnvironment.h"

#include <algorithm>

#include "core/theGameClock.h"
#include "core/theGameData.h"
#include "core/theGameState.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "services/CDrawList.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "world/CEnvironmentalSound.h"
#include "world/CFloatingAnim.h"
#include "world/CItemCatalog.h"
#include "world/theItemIds.h"
#include "world/SpotCodes.h"

// Built during static initialisation, when other globals may not exist yet. That works because the
// constructor fills only its own arrays; joining the game state and the draw list waits for
// ConnectToGame.
CEnvironment g_Environment;

namespace {

// ---- Effect table ------------------------------------------------------------------

enum StartAction : uint8_t {
    kStartNone,
    kStartSound,         // the row's sound
    kStartRemoveSmoke,   // removes every smoke animation (kind 19)
    kStartCabinet,       // replaces the computer animation of a cabinet (36, 37)
};
enum StopAction : uint8_t {
    kStopNone,
    kStopFridgeClose,    // sound 177 at 0.4
    kStopStoredValue,    // effect 4 gives up its most recent stored value
    kStopShower,         // the shower loop ends
    kStopRemoveSmoke,    // removes kind 19
    kStopTelevision,     // removes the television pictures (kinds 25, 26, 41)
    kStopHiredService,   // a service that was running queues life event 6
};
enum SoundFlags : uint8_t {
    kAlways = 0,
    // Tested against the sound, not the effect, so effects that share a sound also share this
    // check.
    kUnlessPlaying = 1,
    kLoop = 2,
};

// The constant part of an effect. Rows are found by using the id as the index, so a row's place in
// the table matters as much as its id field.
struct EffectRow {
    int32_t id;
    // A zero here becomes a zero expiry in StartEffect, which ExpireEffects skips, so such an
    // effect runs until it is stopped or reset.
    uint32_t duration;  // game seconds; 0 = untimed
    StartAction start;
    int32_t sound;  // -1 none
    float volume;
    uint8_t soundFlags;
    StopAction stop;
};

constexpr int kNoSound = -1;

// id, duration, start action, sound, volume, sound flags, stop action
constexpr EffectRow kEffects[CEnvironment::kEffectCount] = {
    {0, 180, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {1, 20, kStartSound, eSound_Sink, 1.0f, kUnlessPlaying, kStopNone},
    {2, 20, kStartSound, eSound_Sink, 1.0f, kUnlessPlaying, kStopNone},
    {3, 5, kStartSound, eSound_DoorClose, 0.4f, kUnlessPlaying, kStopFridgeClose},
    {4, 300, kStartNone, kNoSound, 0.0f, kAlways, kStopStoredValue},
    {5, 20, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {6, 60, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {7, 30, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {8, 20, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {9, 60, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {10, 30, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {11, 20, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {12, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {13, 20, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {14, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {15, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {16, 15, kStartSound, eSound_Sink, 1.0f, kUnlessPlaying, kStopNone},
    {17, 180, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {18, 50, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {19, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {20, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {21, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {22, 3600, kStartSound, eSound_Laundry, 1.0f, kAlways, kStopNone},
    {23, 300, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {24, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {25, 90, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {26, 300, kStartSound, eSound_Sink, 1.0f, kAlways, kStopNone},
    {27, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {28, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {29, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {30, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {31, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {32, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {33, 300, kStartRemoveSmoke, kNoSound, 0.0f, kAlways, kStopRemoveSmoke},
    {34, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {35, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {36, 0, kStartCabinet, kNoSound, 0.0f, kAlways, kStopNone},
    {37, 0, kStartCabinet, kNoSound, 0.0f, kAlways, kStopNone},
    {38, 0, kStartSound, eSound_Boiling, 1.0f, kUnlessPlaying, kStopNone},
    {39, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {40, 15, kStartSound, eSound_Frying, 1.0f, kUnlessPlaying, kStopNone},
    {41, 180, kStartSound, eSound_Shower, 0.4f, kUnlessPlaying | kLoop, kStopShower},
    {42, 0, kStartSound, eSound_Boiling, 1.0f, kUnlessPlaying, kStopNone},
    {43, 0, kStartSound, eSound_Boiling, 1.0f, kUnlessPlaying, kStopNone},
    {44, 200, kStartSound, eSound_Boiling, 1.0f, kUnlessPlaying, kStopNone},
    {45, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {46, 200, kStartSound, eSound_Frying, 1.0f, kUnlessPlaying, kStopNone},
    {47, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {48, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {49, 28, kStartSound, eSound_DoorClose, 0.5f, kUnlessPlaying, kStopNone},
    {50, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopTelevision},
    {51, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {52, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {53, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {54, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {55, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {56, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {57, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {58, 600, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {59, 50, kStartSound, eSound_DoorClose, 1.0f, kAlways, kStopNone},
    {60, 50, kStartSound, eSound_DoorClose, 1.0f, kAlways, kStopNone},
    {61, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopHiredService},
    {62, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopHiredService},
    {63, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopHiredService},
    {64, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopHiredService},
    {65, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopHiredService},
    {66, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopHiredService},
    {67, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {68, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopHiredService},
    {69, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopHiredService},
    {70, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopHiredService},
    {71, 180, kStartSound, eSound_Shower, 0.4f, kUnlessPlaying | kLoop, kStopShower},
    {72, 300, kStartSound, eSound_Sink, 1.0f, kAlways, kStopNone},
    {73, 0, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {74, 300, kStartSound, eSound_Sink, 1.0f, kAlways, kStopNone},
    {75, 20, kStartSound, eSound_Sink, 1.0f, kUnlessPlaying, kStopNone},
    {76, 20, kStartSound, eSound_Sink, 1.0f, kUnlessPlaying, kStopNone},
    {77, 240, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {78, 240, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {79, 240, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {80, 240, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {81, 240, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {82, 240, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {83, 240, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
    {84, 240, kStartNone, kNoSound, 0.0f, kAlways, kStopNone},
};

// Guards the direct indexing by id. A row out of place would give an effect its neighbour's
// duration and sounds; a missing row would leave a zeroed one at the end, whose id 0 does not
// match its index. Both fail the build.
constexpr bool EffectRowsAreInIdOrder() {
    for (int i = 0; i < CEnvironment::kEffectCount; ++i)
        if (kEffects[i].id != i) return false;
    return true;
}
static_assert(EffectRowsAreInIdOrder());

constexpr int kGroceriesEffect = 4;
// Used by StartTimedEffect for whatever id it gets, in place of the row's own duration.
// ExpireEffects must allow for it as well when it limits an expiry.
constexpr uint32_t kTimedEffectSeconds = 300;
constexpr int kGroceriesTip = eTTipInfo14;
constexpr int kShowerA = 41;
constexpr int kShowerB = 71;
constexpr int kFridgeEffect = 3;
constexpr float kFridgeVolume = 0.4f;
constexpr int kSmokeKind = 19;
constexpr int kTelevisionKinds[] = {25, 26, 41};
constexpr int kServiceLifeEvent = 6;

// ---- Cabinet computers (effects 36 and 37) ------------------------------------------

struct CabinetRow {
    // Must be an effect whose start action is kStartCabinet. RespawnEffectObjects also uses it as
    // an unchecked index into the effect array.
    int32_t effect;
    // The two kinds of a row are alternatives: PlaceCabinetAnimation removes both and adds one.
    int32_t upgradeKind;  // shown when the upgrade is owned
    int32_t upgradeX, upgradeY;
    int32_t plainKind;
    int32_t plainX, plainY;
    int32_t upgradeItem;
    int32_t frameDelay;
};
// effect, upgraded kind at x, y, plain kind at x, y, upgrade item, frame delay
constexpr CabinetRow kCabinets[] = {
    {36, 40, 1423, 970, 27, 1432, 985, 235, 40},
    {37, 39, 1754, 880, 28, 1771, 896, 236, 33},
};
constexpr int kCabinetLayer = 5;

// ---- Random animations around running effects -----------------------------------------

struct SpawnAnim {
    int32_t kind;
    int32_t x, xRandom;  // x + random(xRandom); no draw for 0
    int32_t y, yRandom;
    int32_t frameDelay;
    int32_t motion;
    int32_t layer;
    // Rolled separately for each animation, after the row's own chance has passed. At 100 no
    // random number is drawn.
    int32_t chance;  // percent of this animation within its row; 100 always
};
// kSpawnSmokeUsePoint rows add no animation, so their count is 0 and their list empty;
// SpawnForEffect sends them to SpawnAtSmokeUsePoint instead.
enum SpawnSpecial : uint8_t { kSpawnAnims, kSpawnSmokeUsePoint };
struct SpawnRow {
    int32_t effect;
    // An acting update is one that passed the kSpawnPerMille roll. Effect 1, with 90 here,
    // therefore spawns on about 0.9 * 5% = 4.5% of unpaused updates.
    int32_t chance;  // percent per acting update
    SpawnSpecial special;
    // How many entries of anims are used, at most 3. Entries past the count are zeroed, not
    // marked, so the count must match the list.
    int32_t count;
    SpawnAnim anims[3];
};
// Rows with frame delay 1, motion -1 and layer 7 are the pool's plain AddAt.
// effect, chance, special, count, {kind, x, x random, y, y random, frame delay, motion, layer, chance}
constexpr SpawnRow kSpawns[] = {
    {1, 90, kSpawnAnims, 1, {{32, 784, 2, 1337, 2, 1, -1, 3, 100}}},
    {2, 90, kSpawnAnims, 1, {{32, 784, 2, 1337, 2, 1, -1, 3, 100}}},
    {3, 25, kSpawnAnims, 1, {{37, 1113, 0, 1140, 12, 2, 1, 3, 100}}},
    {16, 90, kSpawnAnims, 1, {{32, 1166, 2, 1111, 2, 1, -1, 3, 100}}},
    {26, 60, kSpawnAnims, 1, {{11, 561, 12, 1411, 12, 1, -1, 8, 100}}},
    {27, 60, kSpawnAnims, 1, {{11, 871, 12, 1500, 12, 1, -1, 8, 100}}},
    {28, 90, kSpawnAnims, 1, {{31, 746, 10, 1300, 10, 1, -1, 7, 100}}},
    {29, 70, kSpawnAnims, 1, {{31, 746, 10, 1300, 10, 1, -1, 7, 100}}},
    {31, 60, kSpawnAnims, 1, {{31, 1135, 5, 1077, 6, 1, -1, 7, 100}}},
    {32, 60, kSpawnAnims, 1, {{19, 1050, 12, 1135, 12, 1, -1, 7, 100}}},
    {33, 60, kSpawnSmokeUsePoint, 0, {}},
    {34, 20, kSpawnAnims, 3,
     {{37, 1202, 14, 1168, 10, 5, 0, 8, 75}, {37, 1232, 14, 1190, 10, 5, 0, 6, 70}, {37, 1282, 14, 1170, 10, 5, 0, 6, 100}}},
    {38, 20, kSpawnAnims, 1, {{37, 1073, 12, 1120, 12, 2, -1, 3, 100}}},
    {40, 20, kSpawnAnims, 1, {{37, 1073, 12, 1120, 12, 2, -1, 3, 100}}},
    {41, 80, kSpawnAnims, 3,
     {{36, 848, 14, 1545, 22, 2, -1, 8, 100}, {36, 848, 14, 1546, 22, 2, -1, 8, 100}, {37, 794, 44, 1498, 42, 5, -1, 8, 30}}},
    {43, 20, kSpawnAnims, 1, {{37, 1073, 12, 1120, 12, 2, -1, 3, 100}}},
    {71, 80, kSpawnAnims, 3,
     {{36, 1116, 14, 219, 22, 2, -1, 8, 100}, {36, 1114, 14, 218, 22, 2, -1, 8, 100}, {37, 1060, 44, 150, 42, 5, -1, 8, 30}}},
    {72, 60, kSpawnAnims, 1, {{11, 1259, 12, 226, 12, 1, -1, 8, 100}}},
    {73, 60, kSpawnAnims, 1, {{11, 1099, 12, 210, 12, 1, -1, 8, 100}}},
    {74, 70, kSpawnAnims, 1, {{31, 936, 10, 260, 10, 1, -1, 7, 100}}},
    {75, 90, kSpawnAnims, 1, {{32, 971, 2, 293, 2, 1, -1, 3, 100}}},
    {76, 90, kSpawnAnims, 1, {{32, 971, 2, 293, 2, 1, -1, 3, 100}}},
    {77, 95, kSpawnAnims, 1, {{59, 1168, 4, 1183, 4, 3, -1, 3, 100}}},
    {78, 80, kSpawnAnims, 1, {{60, 1048, 4, 1227, 4, 3, -1, 3, 100}}},
    {79, 80, kSpawnAnims, 1, {{61, 1191, 4, 1134, 4, 3, -1, 3, 100}}},
    {80, 30, kSpawnAnims, 3,
     {{3, 1472, 10, 1884, 4, 1, 0, 3, 100}, {3, 1472, 8, 1884, 4, 1, 0, 3, 100}, {3, 1472, 6, 1884, 4, 1, 0, 3, 100}}},
    {83, 30, kSpawnAnims, 3,
     {{3, 1123, 10, 1552, 4, 1, 0, 3, 100}, {3, 1123, 8, 1552, 4, 1, 0, 3, 100}, {3, 1123, 6, 1552, 4, 1, 0, 3, 100}}},
};

// The strict comparison also rejects duplicates. FindSpawnRow returns the first match, so a second
// row for the same effect would never be reached.
constexpr bool SpawnRowsAscend() {
    for (size_t i = 1; i < std::size(kSpawns); ++i)
        if (kSpawns[i].effect <= kSpawns[i - 1].effect) return false;
    return true;
}
static_assert(SpawnRowsAscend(), "rows run in ascending effect order, one per effect");

constexpr int kSpawnPerMille = 50;  // random world objects act on 5% of updates
constexpr int kBeeKind = 23;
constexpr int kRoachKind = 44;
// The size of the draw in SpawnRandomProp, where each unit of trash counts twice: 5 units give 10
// chances in 40, and from 20 units on the roll cannot fail.
constexpr int kTrashBeeChanceOf = 40;

// ---- Ambient sounds --------------------------------------------------------------------

struct AmbientRow {
    int32_t sound;
    int32_t x, y;
    // A percentage, not a fraction: 0.8 means 0.8%, roughly one frame in 125.
    float chance;  // percent per frame
};
// sound, x, y, chance per frame (percent)
constexpr AmbientRow kAmbient[] = {
    {eSound_Bird2b, 20, 20, 0.8f},    {eSound_Bird3, 500, 20, 0.8f},    {eSound_Bird5b, 1200, 20, 0.8f},
    {eSound_Bird7, 700, 20, 0.8f},    {eSound_TinyChime, 1600, 1200, 0.1f}, {eSound_Chimes1, 1600, 300, 0.1f},
};

uint32_t GameNow() { return theGameClock::Get().Now(); }

int32_t WithRandom(int32_t base, int32_t spread) { return spread > 0 ? base + RandomInt(spread) : base; }

// Rolls the animation's own chance first, so a skipped one draws no position. The x and y draws
// are separate statements to fix their order, which C++ leaves open between the arguments of one
// call.
void AddSpawnAnim(const SpawnAnim& a) {
    if (a.chance < 100 && RandomInt(100) >= a.chance) return;
    const int32_t x = WithRandom(a.x, a.xRandom);
    const int32_t y = WithRandom(a.y, a.yRandom);
    g_floatingAnims.Add(a.kind, x, y, a.frameDelay, false, a.motion, a.layer, false);
}

// Null is an ordinary answer here: many effects have no row and spawn nothing while active.
const SpawnRow* FindSpawnRow(int effect) {
    for (const SpawnRow& row : kSpawns)
        if (row.effect == effect) return &row;
    return nullptr;
}

const CabinetRow* FindCabinet(int effect) {
    for (const CabinetRow& row : kCabinets)
        if (row.effect == effect) return &row;
    return nullptr;
}

}  // namespace

CEnvironment::CEnvironment() { ResetEffects(); }

// The reset hook names g_Environment rather than this object, so it is the global that gets wired
// whichever instance makes the call.
void CEnvironment::ConnectToGame() {
    theGameState::FamilyPartHooks hooks;
    hooks.reset = [] {
        // Clears the records without running stop actions, so a family reset plays no closing
        // sounds and queues no life events for effects that were active.
        g_Environment.ResetEffects();
        g_Environment.StartAmbientSounds();
    };
    theGameState::SetPartHooks(eFamilyPart_Environment, hooks);
    g_DrawList.SetHandler(kDrawListKind, DrawListItem);
}

// A bank set in m_bank takes precedence over the game's own. The singleton is fetched at each
// call, not kept, so nothing is looked up at construction.
theSoundBank& CEnvironment::Bank() const { return m_bank ? *m_bank : *theSoundBank::GetInstance(); }

CEnvironmentalSound& CEnvironment::Ambient() const {
    return m_ambient ? *m_ambient : *CEnvironmentalSound::GetInstance();
}

void CEnvironment::RebuildOverlay() const {
    if (m_links.rebuildOverlay) m_links.rebuildOverlay();
}

// Gives 0 both for an unknown id and for an untimed effect; callers cannot tell the two apart from
// this value.
uint32_t CEnvironment::GetDuration(int id) { return IsId(id) ? kEffects[id].duration : 0; }

// Does nothing with the item: what the effects show comes from the floating animations and the
// linked overlay.
void CEnvironment::DrawListItem(int) {}

// ---- Starting and stopping -------------------------------------------------------------

void CEnvironment::StartEffect(int id) {
    if (!IsId(id)) return;
    // Runs whether or not the effect is already active, so starting it again repeats the action
    // and renews the expiry.
    RunStartActions(id);
    EnvironmentEffect& e = m_effects[id];
    e.active = 1;
    // Effect 1 lasts 20 seconds: started at 1000, it gets expiry 1020. Effect 12 has duration 0
    // and gets expiry 0, which means no time limit rather than an immediate end.
    e.expiry = kEffects[id].duration ? GameNow() + kEffects[id].duration : 0;
    RebuildOverlay();
}

// Differs from StartEffect in that the row's start action and duration are not used: effect 1
// started this way lasts 300 seconds and plays no sink sound. The value matters only for the
// groceries effect and is ignored for others.
void CEnvironment::StartTimedEffect(int id, int32_t value) {
    if (!IsId(id)) return;
    if (id == kGroceriesEffect) {
        Bank().PlaySound(eSound_GroceriesDown, false, 1.0f);
        if (m_links.requestTip) m_links.requestTip(kGroceriesTip, 0, false);
        // Happens even when the effect is already active, so several deliveries can be held at
        // once under a single flag and a renewed expiry.
        StoreValue(value);
    }
    m_effects[id].active = 1;
    m_effects[id].expiry = GameNow() + kTimedEffectSeconds;
    RebuildOverlay();
}

void CEnvironment::StopEffect(int id) {
    if (!IsId(id)) return;
    // Must come before the flag is cleared: the hired service action reads it to tell whether a
    // service was really running.
    RunStopActions(id);
    m_effects[id].active = 0;
    if (id == kShowerA || id == kShowerB) StopShowerUnlessAnotherRuns(id);
    RebuildOverlay();
}

void CEnvironment::RunStartActions(int id) {
    switch (kEffects[id].start) {
        case kStartSound: PlayEffectSound(id); break;
        case kStartRemoveSmoke: g_floatingAnims.RemoveKind(kSmokeKind); break;
        case kStartCabinet: PlaceCabinetAnimation(id); break;
        default: break;
    }
}

// Apart from the hired service, these actions do not look at the active flag, so stopping an idle
// effect still performs them.
void CEnvironment::RunStopActions(int id) {
    switch (kEffects[id].stop) {
        case kStopFridgeClose: Bank().PlaySound(eSound_FridgeClose, false, kFridgeVolume); break;
        case kStopStoredValue: DropLastStoredValue(); break;
        case kStopRemoveSmoke: g_floatingAnims.RemoveKind(kSmokeKind); break;
        case kStopTelevision:
            for (int kind : kTelevisionKinds) g_floatingAnims.RemoveKind(kind);
            break;
        case kStopHiredService:
            // Stopping a service that is not running queues nothing, and so does stopping one
            // while no game state exists.
            if (m_effects[id].active)
                if (theGameState* state = theGameState::Peek()) state->QueueLifeEvent(kServiceLifeEvent, -1, -1);
            break;
        default: break;  // the shower is handled once its flag is down
    }
}

// Reached only for kStartSound rows, so the row has a real sound. Effects 1, 2, 16, 75 and 76
// share the sink sound; with kUnlessPlaying a second tap does not start it again over the first.
void CEnvironment::PlayEffectSound(int id) {
    const EffectRow& row = kEffects[id];
    if ((row.soundFlags & kUnlessPlaying) && Bank().IsPlaying(row.sound)) return;
    Bank().PlaySound(row.sound, (row.soundFlags & kLoop) != 0, row.volume);
}

// Two showers share one loop: it ends when the last of them does.
void CEnvironment::StopShowerUnlessAnotherRuns(int id) {
    // Expects one of the two shower ids, as any other would be paired with kShowerA. If 41 ends
    // while 71 is active, the loop plays on for 71.
    const int other = id == kShowerA ? kShowerB : kShowerA;
    if (!m_effects[other].active) Bank().Stop(eSound_Shower);
}

void CEnvironment::PlaceCabinetAnimation(int id) {
    const CabinetRow* row = FindCabinet(id);
    if (!row) return;
    // Both kinds go before one is added, so repeated calls never stack pictures, and an upgrade
    // bought since the last call replaces the plain computer.
    g_floatingAnims.RemoveKind(row->upgradeKind);
    g_floatingAnims.RemoveKind(row->plainKind);
    if (g_itemCatalog.IsOwned(row->upgradeItem))
        g_floatingAnims.Add(row->upgradeKind, row->upgradeX, row->upgradeY, row->frameDelay, true, eFloatMotion_None,
                            kCabinetLayer, false);
    else
        g_floatingAnims.Add(row->plainKind, row->plainX, row->plainY, row->frameDelay, true, eFloatMotion_None,
                            kCabinetLayer, false);
}

// Takes the lowest free slot. When every slot is taken the value is dropped and only logged; the
// effect itself still starts.
void CEnvironment::StoreValue(int32_t value) {
    for (int32_t& slot : m_storedValues) {
        if (slot != kEmptyValue) continue;
        slot = value;
        return;
    }
    kivLog::Write("Environment: all %d grocery places are taken", kStoredValues);
}

// Since StoreValue fills the lowest free slot and this clears the highest taken one, taken slots
// stay packed from 0 and the highest is the newest. With 7 and 9 stored in slots 0 and 1, the 9
// goes. With none stored, nothing happens.
void CEnvironment::DropLastStoredValue() {
    for (int i = kStoredValues - 1; i >= 0; --i) {
        if (m_storedValues[i] == kEmptyValue) continue;
        m_storedValues[i] = kEmptyValue;
        return;
    }
}

// ---- Queries ---------------------------------------------------------------------------

bool CEnvironment::IsEffectActive(int id) const { return IsId(id) && m_effects[id].active != 0; }

void CEnvironment::SetEffectPosition(int id, int32_t x, int32_t y) {
    if (!IsId(id)) return;
    m_effects[id].x = x;
    m_effects[id].y = y;
}

// An unknown id gives (-1, -1) rather than an error.
WorldPoint CEnvironment::GetEffectPosition(int id) const {
    return IsId(id) ? WorldPoint{m_effects[id].x, m_effects[id].y} : WorldPoint{-1, -1};
}

const EnvironmentEffect& CEnvironment::GetEffect(int id) const {
    // Static so that the reference returned for an unknown id stays valid after the call.
    static const EnvironmentEffect kNone;
    return IsId(id) ? m_effects[id] : kNone;
}

// A slot out of range reads the same as an empty one, so callers can probe without checking
// bounds.
int32_t CEnvironment::GetStoredValue(int slot) const {
    return slot >= 0 && slot < kStoredValues ? m_storedValues[slot] : kEmptyValue;
}

// ---- Per update ------------------------------------------------------------------------

void CEnvironment::ExpireEffects() {
    const uint32_t now = GameNow();
    for (int id = 0; id < kEffectCount; ++id) {
        EnvironmentEffect& e = m_effects[id];
        if (e.expiry == 0) continue;
        // Another family's clock may lie far behind: no effect outlasts its duration.
        const uint64_t latest = uint64_t{now} + std::max(kEffects[id].duration, kTimedEffectSeconds);
        // At now = 1000 an expiry of 50000 on effect 1 comes down to 1300, since StartTimedEffect
        // may grant 300 seconds to an effect whose row says 20; effect 22 may keep up to 4600. The
        // 64-bit sum cannot wrap, and the cast is exact because the limit is below a 32-bit expiry
        // here.
        if (e.expiry > latest) e.expiry = static_cast<uint32_t>(latest);
        if (e.expiry > now) continue;
        e.expiry = 0;
        e.active = 0;
        // Expiry does not pass through RunStopActions; the fridge sound and the shower loop are
        // handled here by hand. A stop action added to a timed row needs its own case here if it
        // should also run when time is up.
        if (id == kFridgeEffect) {
            Bank().PlaySound(eSound_FridgeClose, false, kFridgeVolume);
            RebuildOverlay();
        }
        // If both showers run out in the same pass, 41 goes first and leaves the loop to 71, still
        // flagged active; 71 then finds 41 down and ends it.
        if (id == kShowerA || id == kShowerB) StopShowerUnlessAnotherRuns(id);
    }
}

void CEnvironment::ResetEffects() {
    for (EnvironmentEffect& e : m_effects) e = EnvironmentEffect{};
    for (int32_t& v : m_storedValues) v = kEmptyValue;
}

// Puts the cabinet pictures back from the active flags alone, without running start actions or
// touching any expiry. Safe to repeat, because each placement first removes the old picture.
void CEnvironment::RespawnEffectObjects() {
    for (const CabinetRow& row : kCabinets)
        if (m_effects[row.effect].active) PlaceCabinetAnimation(row.effect);
    RebuildOverlay();
}

void CEnvironment::SpawnRandomWorldObjects() {
    // The pause test comes first, so a paused game draws no random number here.
    if (!theGameClock::Get().IsPaused() && RandomInt(1000) < kSpawnPerMille) {
        // This bee and the occasional roach depend on no effect; they appear until the west room
        // renovation is owned.
        if (!g_itemCatalog.IsOwned(eItem_WestRoomRenovation)) {
            const int32_t x = 311 + RandomInt(3);
            const int32_t y = 1175 + RandomInt(3);
            g_floatingAnims.Add(kBeeKind, x, y, 1, false, eFloatMotion_None, 6, false);
            if (RandomInt(100) < 25) g_floatingAnims.Add(kRoachKind, 557, 1309, 0, false, eFloatMotion_None, 6, false);
        }
        // The bounds match the first and last effects in kSpawns. A row added for effect 0 or 84
        // would not be visited until this range is widened.
        for (int id = 1; id <= 83; ++id)
            if (m_effects[id].active) SpawnForEffect(id);
    }
    // Outside the condition above, so ambient sounds are updated on each call, even when the game
    // is paused or the roll fails.
    Ambient().Update();
}

void CEnvironment::SpawnForEffect(int id) {
    const SpawnRow* row = FindSpawnRow(id);
    // One roll for the whole row, then one per animation. Effect 34 passes 20% of the time, and
    // its first animation then 75%, so that one appears on about 15% of acting updates.
    if (!row || RandomInt(100) >= row->chance) return;
    if (row->special == kSpawnSmokeUsePoint) {
        SpawnAtSmokeUsePoint();
        return;
    }
    for (int i = 0; i < row->count; ++i) AddSpawnAnim(row->anims[i]);
}

// Works over several visits: one that finds the washer's use point free marks it in use, and a
// later one that finds it in use removes the smoke. Without the lookup link, or if the point found
// has another spot code, nothing happens.
void CEnvironment::SpawnAtSmokeUsePoint() {
    EnvironmentUsePoint point;
    if (!m_links.findUsePoint || !m_links.findUsePoint(Code(eSpot::Washer), &point) ||
        point.spot != Code(eSpot::Washer))
        return;
    if (!point.inUse) {
        if (m_links.setInUse) m_links.setInUse(point.serial, true, 1);
    } else {
        g_floatingAnims.RemoveKind(kSmokeKind);
    }
}

void CEnvironment::SpawnRandomProp() {
    // Comes before the early return, so the overlay is refreshed even when there is no trash to
    // draw a bee.
    RebuildOverlay();
    const theGameState* state = theGameState::Peek();
    const uint32_t trash = state ? state->household[eHousehold_Trash].value : 0;
    // The cast widens trash before doubling, so a huge count cannot wrap, and keeps the comparison
    // signed.
    if (trash == 0 || RandomInt(kTrashBeeChanceOf) >= static_cast<int64_t>(trash) * 2) return;
    const int32_t x = 1042 + RandomInt(10);
    const int32_t y = 1206 + RandomInt(10);
    g_floatingAnims.Add(kBeeKind, x, y, 1, false, eFloatMotion_None, 8, false);
}

// Only registers the sounds with their positions and chances; they are driven by the
// Ambient().Update() call in SpawnRandomWorldObjects.
void CEnvironment::StartAmbientSounds() {
    for (const AmbientRow& row : kAmbient)
        Ambient().Start(row.sound, -1, CEnvironmentalSound::kModeOneShot, row.x, row.y, row.chance, 1.0f);
}
