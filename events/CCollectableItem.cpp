/*
 * Keeps the items lying about in the world: rare collectibles in two special records and household
 * mess in thirty placed ones, all in one state shared by every method. Each Update expires items,
 * releases stale reservations, recounts the mess groups, spawns new items and then judges
 * tidiness, in that order. Villagers reserve an item, pick it up and report it as collected, which
 * feeds the counters, coins and achievements. Saving covers the placed records, counters,
 * rectangles and spawn time, but not the two special records. Drawing goes through the draw list
 * by record index.
 */
#include "events/CCollectableItem.h"

#include <algorithm>

#include "activities/theActivityIds.h"
#include "core/theAchievements.h"
#include "core/theBankAccount.h"
#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "engine/kivRandom.h"
#include "engine/kivRecordStream.h"
#include "engine/kivRectMaths.h"
#include "services/CDrawList.h"
#include "services/theImageTable.h"
#include "villagers/CVillagerManager.h"
#include "world/CFloatingAnim.h"
#include "world/CItemCatalog.h"
#include "world/CWalkMap.h"
#include "world/CWeather.h"
#include "world/theItemIds.h"

namespace {

constexpr int kStripImage = eImage_collectables_small;
constexpr int kFossilMoundImage = eImage_fossil_mound;
// Each set holds twelve consecutive kinds, starting at these bases, so the sets adjoin without
// gaps: 79 to 90, 91 to 102, and 103 to 114.
constexpr int kSets[3] = {79, 91, 103};
constexpr int kFossilSet = 103;
constexpr int kBugSet = 79;
constexpr int kWorld = CWalkMap::kWorldPixels;
constexpr int kMaidActivity = eActivity_SpecialVisitorA;
constexpr int kSparkleKind = 3;
constexpr int kDrawLayer = 4;

// group: first kind, last kind, counted kinds end, cleaning activity, placement zone (0 none)
struct MessGroup {
    // The ranges in the table must not overlap, because GroupOf returns the first match.
    // countedLast may be lower than last; kinds beyond it belong to the group but are neither
    // counted nor restored from a save.
    int first, last, countedLast, activity, zone;
};
constexpr MessGroup kGroups[CCollectableItem::kGroups] = {
    {115, 120, 120, eActivity_PickUpSock, 7},        // A
    {121, 124, 124, eActivity_ThrowAwayWrapper, 7},  // B: trash
    {125, 128, 128, eActivity_PullWeed, 2},          // C: weeds
    {129, 130, 129, eActivity_CleanCobwebs, 0},      // D: only 129 counts
    {131, 133, 133, eActivity_CleanDirtSmudge, 7},   // E
};
// Indexes into kGroups, to be kept in step with its rows. Group D has none, as the group spawns
// below draw from A, B, C and E only.
constexpr int kGroupA = 0, kGroupB = 1, kGroupC = 2, kGroupE = 4;

// tier (1..3): coins for a duplicate, first of its two duplicate achievements
constexpr int kDuplicateCoins[4] = {0, 5, 15, 50};
// Each tier owns a pair of neighbours: 78 and 79, 80 and 81, 82 and 83. Index 0 is a filler so
// that the tier can be used directly.
constexpr int kDuplicateAchievement[4] = {0, 78, 80, 82};
constexpr int kFirstFindAchievement = 74;  // + set
constexpr int kCompleteSetAchievement = 77;

// The base comes last in each row: the first default row spans x 1588 to 1892 and y 180 to 770 for
// set 91.
struct Rect {
    int x1, y1, x2, y2, base;
};
// set base, x1, y1, x2, y2 in the order they are registered for a new family
constexpr Rect kDefaultRects[] = {
    {1588, 180, 1892, 770, 91},  {274, 196, 762, 445, 91},   {152, 376, 413, 623, 91},
    {141, 1384, 311, 1872, 91},  {800, 1800, 1440, 1930, 79}, {1588, 180, 1892, 770, 79},
    {274, 196, 762, 445, 79},    {141, 1384, 311, 1872, 79},  {1588, 180, 1892, 770, 103},
    {152, 376, 413, 623, 103},
};

// Two time bases are mixed here: spawnTime is in game clock time, while the expiry and reserveTime
// of a record are in elapsed seconds. They must not be compared with each other. groupCounts is
// not saved, since each Update rebuilds it.
struct State {
    CollectableRecord records[CCollectableItem::kRecords];  // 0..1 special, 2..31 placed
    int32_t counters[CCollectableItem::kCounters] = {};
    CollectableSpawnRect rects[CCollectableItem::kMaxRects];
    int32_t rectCount = 0;
    uint32_t spawnTime = 0;
    uint8_t lucky = 0;
    int groupCounts[CCollectableItem::kGroups] = {};
};

State g;

// Without a game state this gives 0, and as an unsigned expiry can't be below 0, nothing expires.
uint32_t ElapsedNow() {
    kivGameState* state = kivGameState::GetInstance();
    return state ? state->GetElapsedSeconds() : 0;
}

uint32_t GameNow() { return theGameClock::Get().Now(); }

bool IsCollectible(int kind) {
    return kind >= CCollectableItem::kFirstCollectible && kind <= CCollectableItem::kLastCollectible;
}

bool Owned(int item) { return g_itemCatalog.IsOwned(item); }

// Squared distance in 64 bits: world points far apart must not wrap.
int64_t Distance2(int x1, int y1, int x2, int y2) {
    const int64_t dx = static_cast<int64_t>(x1) - x2;
    const int64_t dy = static_cast<int64_t>(y1) - y2;
    return dx * dx + dy * dy;
}

// The group whose kinds the query kind names (115, 121, 125, 129 or 131 name theirs;
// any kind of a group names it too).
int GroupOf(int kind) {
    for (int i = 0; i < CCollectableItem::kGroups; ++i)
        if (kind >= kGroups[i].first && kind <= kGroups[i].last) return i;
    return -1;
}

// The load and the counts know group D by its first kind alone.
bool InGroupTests(int kind) {
    const int group = GroupOf(kind);
    return group >= 0 && kind <= kGroups[group].countedLast;
}

bool IsPlacedIndex(int i) { return i >= CCollectableItem::kSpecial; }

void Clear(CollectableRecord& r) { r = CollectableRecord{}; }

// Guards every lookup of an owner, so an owner value that names no present villager is not turned
// into a pointer.
bool OwnerPresent(int owner) { return g_VillagerManager.IsVillagerPresent(owner, true); }

bool PlaceAtZone(CollectableRecord& r, int kind, int zone) {
    WorldPoint p;
    g_WalkMap.FindRandomFreePoint(p, zone);
    // The record is wiped before it is filled, so no owner, expiry or reserve time of a former
    // item survives.
    r = CollectableRecord{};
    r.active = 1;
    r.kind = kind;
    r.x = p.x;
    r.y = p.y;
    return true;
}

// Up to n new items of one group in free placed records; each counts in its group.
void SpawnGroup(int group, int n) {
    const MessGroup& mg = kGroups[group];
    const int span = mg.last - mg.first + 1;
    // Ends when n items are placed or the free records run out, so a full world silently takes
    // fewer than asked for.
    for (int i = CCollectableItem::kSpecial; i < CCollectableItem::kRecords && n > 0; ++i) {
        CollectableRecord& r = g.records[i];
        if (r.active) continue;
        const int kind = mg.first + RandomInt(span);
        PlaceAtZone(r, kind, mg.zone);
        ++g.groupCounts[group];
        --n;
    }
}

// Whole number division drops the position within the set: kind 95 gives 16 / 12 = 1, times 12,
// plus 79, which is 91.
int SetBase(int kind) { return kBugSet + (kind - kBugSet) / 12 * 12; }

// The group a new mess item of a timed spawn goes into (-1: nothing this time).
int DrawTimedGroup(bool maid, bool gardener, bool has129) {
    const int r = RandomInt(100);
    // Without a cobweb of kind 129, rolls 0 to 19 bring nothing. With one they fall through to the
    // next line, so the share of weeds rises from 10 to 30 percent.
    if (r < 20 && !has129) return -1;
    // The remaining bands are 25 percent for A, 25 for B and 20 for E. A hired service turns its
    // bands into nothing instead of passing them on to other groups.
    if (r < 30) return gardener ? -1 : kGroupC;
    if (r < 55) return maid ? -1 : kGroupA;
    if (r < 80) return maid ? -1 : kGroupB;
    return maid ? -1 : kGroupE;
}

bool Has129() {
    for (int i = CCollectableItem::kSpecial; i < CCollectableItem::kRecords; ++i)
        if (g.records[i].active && g.records[i].kind == 129) return true;
    return false;
}

// Whole game minutes since the spawn time, divided by the cadence of the household's
// size; a spawn time ahead of now (the clock went back) counts as now.
int TimedSpawnCount(uint32_t now) {
    // This query changes state: it pulls a future spawn time back to now, which keeps the
    // difference below from going negative.
    if (g.spawnTime > now) g.spawnTime = now;
    const int64_t minutes = (static_cast<int64_t>(now) - g.spawnTime) / 60;
    const int members = g_VillagerManager.CountHouseholdWithUnborn();
    // The cadence is 300 minutes for up to three members, 150 for four or five, and 100 from six.
    // With five members, 620 minutes give 620 / 150 = 4 items. The cap is the number of placed
    // records, so a long absence can't ask for more than could fit.
    const int k = members >= 6 ? 3 : members >= 4 ? 2 : 1;
    return static_cast<int>(std::min<int64_t>(minutes / (300 / k), CCollectableItem::kPlaced));
}

void UpdateRecord(int i, uint32_t elapsed, bool paused) {
    CollectableRecord& r = g.records[i];
    CVillager* owner = OwnerPresent(r.owner) ? g_VillagerManager.GetVillager(r.owner) : nullptr;
    // Only kinds below the mess range expire; mess stays until it is removed. The test is strict,
    // so an item is still there in the very second of its expiry.
    if (r.kind < CCollectableItem::kFirstMess && r.expiry < elapsed) {
        Clear(r);
        return;
    }
    if (!IsPlacedIndex(i)) {
        if (!paused && RandomInt(100) < 2) g_floatingAnims.Add(kSparkleKind, r.x - 5, r.y - 10, 1, false, 0, 7, false);
        // A reservation on a special item lapses when its present owner is not holding that kind
        // and the clock has moved past the moment of reserving. That grace keeps a fresh
        // reservation from being dropped in the same second.
        if (owner && owner->heldProp != r.kind && elapsed > r.reserveTime) r.owner = -1;
        return;
    }
    const int group = GroupOf(r.kind);
    if (group < 0) return;
    // Adds to counts that Update has set to zero, so this has to run once per active record and
    // frame. Kind 130 is left out by InGroupTests.
    if (InGroupTests(r.kind)) ++g.groupCounts[group];
    // The owner keeps a mess item only while doing the cleaning activity of its group or the
    // maid's activity; anything else frees it for others.
    if (owner && owner->currentActivity != kGroups[group].activity && owner->currentActivity != kMaidActivity)
        r.owner = -1;
}

void RunTimedSpawns() {
    const uint32_t now = GameNow();
    int n = TimedSpawnCount(now);
    if (n <= 0) return;
    // The spawn time moves on before the services are looked at, so no backlog builds up while
    // both are owned. Minutes beyond the last full cadence are dropped.
    g.spawnTime = now;
    const bool maid = Owned(eItem_OnCallMaidService);
    const bool gardener = Owned(eItem_OnCallGardeningService);
    if (maid && gardener) n = 0;
    for (int i = CCollectableItem::kSpecial; i < CCollectableItem::kRecords && n > 0; ++i) {
        CollectableRecord& r = g.records[i];
        if (r.active) continue;
        // An attempt is used up before the draw, so a draw of nothing also lowers the number of
        // new items and leaves this record free.
        --n;
        const int group = DrawTimedGroup(maid, gardener, Has129());
        if (group < 0) continue;
        const MessGroup& mg = kGroups[group];
        PlaceAtZone(r, mg.first + RandomInt(mg.last - mg.first + 1), mg.zone);
        // Counted at once, so that the tidiness check at the end of the same Update sees the new
        // item.
        ++g.groupCounts[group];
    }
}

void AwardTidyHouse() {
    const int* c = g.groupCounts;
    // Cobwebs, group D, play no part in these awards. If only weeds are left, 71 advances but 72
    // and 73 do not.
    const bool noIndoor = c[kGroupA] == 0 && c[kGroupB] == 0 && c[kGroupE] == 0;
    theAchievements& a = theAchievements::Get();
    if (noIndoor) a.AddProgress(71, 1);
    if (c[kGroupC] == 0) a.AddProgress(72, 1);
    if (noIndoor && c[kGroupC] == 0) a.AddProgress(73, 1);
}

// A special-slot rectangle may be drawn: yard bugs come out only in rain, fossils of a
// forced spawn only with the certificate.
bool RectEligible(const CollectableSpawnRect& rect, bool force) {
    // A forced spawn ignores the weather, and an ordinary one ignores the certificate.
    if (force) return rect.setBase != kFossilSet || Owned(eItem_RockhoundCertificate);
    const int weather = g_Weather.GetKind();
    return rect.setBase != kBugSet || weather == 2 || weather == 3;
}

const CollectableSpawnRect* DrawRect(bool force) {
    int eligible[CCollectableItem::kMaxRects];
    int n = 0;
    // Eligible indexes are gathered first, so each rectangle has the same chance and a set with
    // more rectangles comes up more often. The default table has four for 79, four for 91 and two
    // for 103.
    for (int i = 0; i < g.rectCount; ++i)
        if (RectEligible(g.rects[i], force)) eligible[n++] = i;
    if (n == 0) return nullptr;
    return &g.rects[eligible[RandomInt(n)]];
}

bool FindOpenPoint(const CollectableSpawnRect& rect, int* x, int* y) {
    // Bounded so that a rectangle without open ground can't hang the game. The right and lower
    // edges are excluded, and x and y are left untouched on failure.
    for (int tries = 0; tries < 1000; ++tries) {
        const int px = rect.x1 + RandomInt(rect.x2 - rect.x1);
        const int py = rect.y1 + RandomInt(rect.y2 - rect.y1);
        if (g_WalkMap.IsOpenGround(px, py)) {
            *x = px;
            *y = py;
            return true;
        }
    }
    return false;
}

int DrawTier(int base, bool force) {
    const int t = RandomInt(4);
    const int r = RandomInt(100);
    // Chances for top, middle and common are 4, 13 and 83 percent, or 8, 26 and 66 when lucky,
    // since the middle limit includes the top share.
    const int top = g.lucky ? 8 : 4;
    const int middle = g.lucky ? 34 : 17;
    // Within a set, offsets 0 to 3 are common, 4 to 7 middle and 8 to 11 top; t chooses among the
    // four. Base 91 with t = 2 and r = 10 gives 91 + 2 + 4 = 97 without luck. A forced spawn is
    // always top tier.
    if (force || r < top) return base + t + 8;
    if (r < middle) return base + t + 4;
    return base + t;
}

bool InSpecialSlot(int kind) {
    for (int i = 0; i < CCollectableItem::kSpecial; ++i)
        if (g.records[i].active && g.records[i].kind == kind) return true;
    return false;
}

bool RectFitsWorld(const CollectableSpawnRect& r) {
    const bool base = r.setBase == kSets[0] || r.setBase == kSets[1] || r.setBase == kSets[2];
    // FindOpenPoint passes width and height to the random draw, so both must be above zero. The
    // far edges may equal the world size because they are never drawn themselves.
    return base && r.x1 >= 0 && r.y1 >= 0 && r.x1 < r.x2 && r.y1 < r.y2 && r.x2 <= kWorld && r.y2 <= kWorld;
}

}  // namespace

// =====================================================================================
// The saved block

struct CollectableBlock {
    // Only the placed records are stored. Collectibles in the two special records are lost on
    // saving, and Load empties those records.
    CollectableRecord records[CCollectableItem::kPlaced];
    int32_t counters[CCollectableItem::kCounters] = {};
    CollectableSpawnRect rects[CCollectableItem::kMaxRects];
    int32_t rectCount = 0;
    uint32_t spawnTime = 0;
    uint32_t lucky = 0;
};

// One routine both writes and reads, so the two directions can't drift apart. The order and width
// of the fields are the save format; changing either makes older blocks unreadable.
void CCollectableItem::Transfer(kivRecordStream& s, CollectableBlock& b) {
    for (CollectableRecord& r : b.records) {
        s.U8(r.active);
        s.Padding(3);
        s.I32(r.kind);
        s.U32(r.expiry);
        s.I32(r.x);
        s.I32(r.y);
        s.I32(r.owner);
        s.U32(r.reserveTime);
    }
    // Each record takes 28 bytes: one for the flag, three of padding and six values of four.
    // Thirty of them end at 840.
    s.Expect(840, "collectable counters");
    for (int32_t& c : b.counters) s.I32(c);
    s.Expect(1540, "collectable rectangles");
    for (CollectableSpawnRect& r : b.rects) {
        s.I32(r.x1);
        s.I32(r.y1);
        s.I32(r.x2);
        s.I32(r.y2);
        s.I32(r.setBase);
    }
    s.I32(b.rectCount);
    s.U32(b.spawnTime);
    s.U32(b.lucky);
    s.Expect(kBlockSize, "collectable block end");
}

bool CCollectableItem::Save(std::span<uint8_t> block) {
    if (block.size() != kBlockSize) return false;
    CollectableBlock b;
    std::copy(g.records + kSpecial, g.records + kRecords, b.records);
    std::copy(g.counters, g.counters + kCounters, b.counters);
    // The count is clamped before it sets the length of the copy below, so a bad value can't run
    // past either array. Unused rectangles are saved with their defaults.
    b.rectCount = std::clamp(g.rectCount, 0, kMaxRects);
    std::copy(g.rects, g.rects + b.rectCount, b.rects);
    b.spawnTime = g.spawnTime;
    b.lucky = g.lucky ? 1 : 0;
    kivRecordStream s = kivRecordStream::Writer(block.data(), block.size());
    Transfer(s, b);
    return s.Ok();
}

bool CCollectableItem::Load(std::span<const uint8_t> block) {
    if (block.size() != kBlockSize) return false;
    CollectableBlock b;
    kivRecordStream s = kivRecordStream::Reader(block.data(), block.size());
    Transfer(s, b);
    // Everything is read into a local block first, so a short or broken one returns here with the
    // live state unchanged.
    if (!s.Ok()) return false;
    const bool maid = Owned(eItem_OnCallMaidService), gardener = Owned(eItem_OnCallGardeningService);
    for (int i = 0; i < kSpecial; ++i) Clear(g.records[i]);
    for (int i = 0; i < kPlaced; ++i) {
        CollectableRecord r = b.records[i];
        const int k = r.kind;
        // Mess that a hired service would deal with is not restored: the maid covers groups A, B,
        // D and E, the gardener covers weeds.
        const bool keptAway = (maid && ((k >= 115 && k <= 124) || (k >= 129 && k <= 133))) ||
                              (gardener && k >= 125 && k <= 128);
        const bool inWorld = kivrect::Holds({0, 0, kWorld, kWorld}, r.x, r.y);
        if (!r.active || keptAway || !InGroupTests(k) || !inWorld) r = CollectableRecord{};
        r.active = r.active ? 1 : 0;
        // Reservations do not outlive a save, so every restored item is free to be taken.
        r.owner = -1;
        g.records[kSpecial + i] = r;
    }
    // A negative counter is read as found once, so the kind stays in the collection.
    for (int i = 0; i < kCounters; ++i) g.counters[i] = b.counters[i] < 0 ? 1 : b.counters[i];
    g.spawnTime = b.spawnTime;
    g.lucky = b.lucky ? 1 : 0;
    // Rectangles are replaced only if at least one stored one is valid; otherwise the current ones
    // remain. Invalid entries are skipped and the rest close up, so rectCount can end up lower
    // than the stored number.
    if (b.rectCount >= 1 && b.rectCount <= kMaxRects - 1) {
        int n = 0;
        CollectableSpawnRect kept[kMaxRects];
        for (int i = 0; i < b.rectCount; ++i)
            if (RectFitsWorld(b.rects[i])) kept[n++] = b.rects[i];
        if (n > 0) {
            std::copy(kept, kept + n, g.rects);
            g.rectCount = n;
        }
    }
    return true;
}

// =====================================================================================
// Life cycle

CCollectableItem& CCollectableItem::Get() {
    static CCollectableItem item;
    return item;
}

void CCollectableItem::LoadImages() {
    // Drawn by id, so no picture is held across a reload of the image table.
    theImageTable* table = theImageTable::GetInstance();
    if (!table) return;
    // Pictures already loaded are left alone, so repeated calls do no extra work.
    if (!table->IsLoaded(kStripImage)) table->GetImageGrid(kStripImage);
    if (!table->IsLoaded(kFossilMoundImage)) table->GetImage(kFossilMoundImage);
}

void CCollectableItem::Reset() {
    for (CollectableRecord& r : g.records) Clear(r);
    std::fill(std::begin(g.counters), std::end(g.counters), 0);
    std::fill(std::begin(g.groupCounts), std::end(g.groupCounts), 0);
    g.spawnTime = GameNow();
    g.rectCount = 0;
    for (const Rect& r : kDefaultRects) g.rects[g.rectCount++] = {r.x1, r.y1, r.x2, r.y2, r.base};
    g.lucky = 0;
    // A new family starts with seven weeds and seven pieces of trash. The records must be cleared
    // before this, as SpawnGroup uses free ones only.
    SpawnGroup(kGroupC, 7);
    SpawnGroup(kGroupB, 7);
    // SpawnGroup has counted these items already; the counts go back to zero and the first Update
    // takes them from the records.
    std::fill(std::begin(g.groupCounts), std::end(g.groupCounts), 0);
}

// =====================================================================================
// Per frame

void CCollectableItem::Update() {
    const uint32_t elapsed = ElapsedNow();
    const theGameState* state = theGameState::Peek();
    // A missing game state counts as running. This speed setting stops all spawning, while the
    // clock's own pause state only holds back the sparkles.
    const bool stopped = state && state->speedSetting >= theGameClock::kPauseValue;
    const bool paused = theGameClock::Get().IsPaused();
    // UpdateRecord and the spawns only ever add, so the counts must start from zero in each frame.
    std::fill(std::begin(g.groupCounts), std::end(g.groupCounts), 0);
    for (int i = 0; i < kRecords; ++i)
        if (g.records[i].active) UpdateRecord(i, elapsed, paused);
    if (!stopped) {
        // Three chances in 6600 for each update, about 1 in 2200, and twice that when lucky.
        if (RandomInt(g.lucky ? 3300 : 6600) < 3) SpawnCollectible(-1, 0, 0, false);
        RunTimedSpawns();
    }
    // Comes last because it needs complete counts, including items spawned in this frame. It also
    // runs while the game is stopped.
    AwardTidyHouse();
}

void CCollectableItem::SpawnCollectible(int kind, int x, int y, bool force) {
    // A forced spawn takes record 0 and overwrites whatever lies there; others need a free special
    // record and give up without one.
    int slot = force ? 0 : (!g.records[0].active ? 0 : !g.records[1].active ? 1 : -1);
    if (slot < 0) return;
    // Kind -1 asks for a random set, place and tier, and the x and y passed in are ignored. With
    // any other kind the caller's point is used as it is.
    if (kind == -1) {
        const CollectableSpawnRect* rect = DrawRect(force);
        if (!rect || !FindOpenPoint(*rect, &x, &y)) return;
        kind = DrawTier(rect->setBase, force);
    }
    // The same kind must not exist twice, lying in a special record or in somebody's hand. A drawn
    // duplicate is not drawn again; the spawn is simply skipped.
    if (!force && (InSpecialSlot(kind) || g_VillagerManager.IsPropHeld(kind))) return;
    CollectableRecord& r = g.records[slot];
    r = CollectableRecord{};
    r.active = 1;
    r.kind = kind;
    r.x = x;
    r.y = y;
    r.expiry = ElapsedNow() + kLifetimeSeconds;
}

// =====================================================================================
// Villagers

int CCollectableItem::ReserveAt(CVillager* villager, int x, int y) {
    if (!villager) return -1;
    for (CollectableRecord& r : g.records) {
        // The limit of 900 is 30 squared, so the item must be closer than 30 units. The first free
        // record in order wins, not the nearest, which favours the special records.
        if (!r.active || r.owner != -1 || Distance2(r.x, r.y, x, y) >= 900) continue;
        r.owner = villager->slotIndex;
        r.reserveTime = ElapsedNow();
        return r.kind;
    }
    return -1;
}

bool CCollectableItem::PickUp(CVillager* villager, int kind) {
    if (!villager) return true;
    const WorldPoint feet = villager->GetFeetPos();
    int best = -1;
    // The search reaches just under 1000 units, the root of this limit.
    int64_t bestDistance = 1'000'000;
    for (int i = 0; i < kRecords; ++i) {
        const CollectableRecord& r = g.records[i];
        if (!r.active || r.kind != kind) continue;
        const int64_t d = Distance2(r.x, r.y, feet.x, feet.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    // Only a special item vanishes from its record on pickup. A placed one stays, so that it can
    // be hidden while carried and then be put down or removed later.
    if (best >= 0 && !IsPlacedIndex(best)) Clear(g.records[best]);
    return true;
}

void CCollectableItem::OnCollected(CVillager* villager, int kind) {
    if (!villager) return;
    if (!IsCollectible(kind)) {
        const WorldPoint feet = villager->GetFeetPos();
        for (int i = kSpecial; i < kRecords; ++i) {
            CollectableRecord& r = g.records[i];
            if (!r.active || r.kind != kind || r.owner != villager->slotIndex) continue;
            // Mess that is reported here is put down at the villager's feet and released, so it
            // can be reserved again from its new place.
            r.x = feet.x;
            r.y = feet.y;
            r.owner = -1;
            return;
        }
        return;
    }
    int32_t& counter = g.counters[kind - kFirstCollectible];
    theAchievements& a = theAchievements::Get();
    if (counter < 1) {
        counter = 1;
        // Twelve kinds share one achievement: an offset of 24 gives 24 / 12 = 2 and so achievement
        // 76.
        a.AddProgress(kFirstFindAchievement + (kind - kFirstCollectible) / 12, 1);
        // Has to follow the counter assignment above, because IsSetComplete reads the counters and
        // this kind may be the last one missing.
        if (IsSetComplete(kind)) a.AddProgress(kCompleteSetAchievement, 1);
        return;
    }
    // From the second find on, the item is sold: 5, 15 or 50 coins by tier. A top tier duplicate
    // pays 50 and advances achievements 82 and 83.
    const int tier = GetTier(kind);
    theBankAccount::Get().AddMoney(static_cast<float>(kDuplicateCoins[tier]), true);
    a.AddProgress(kDuplicateAchievement[tier], 1);
    a.AddProgress(kDuplicateAchievement[tier] + 1, 1);
    ++counter;
}

bool CCollectableItem::ReserveNearest(CVillager* villager, int kind, int* x, int* y) {
    if (!villager) return false;
    const int group = GroupOf(kind);
    const WorldPoint feet = villager->GetFeetPos();
    CollectableRecord* best = nullptr;
    int64_t bestDistance = 10'000'000;
    for (CollectableRecord& r : g.records) {
        // The test for group >= 0 matters: collectibles have group -1, so without it a query for
        // one of them would match all the others.
        const bool fits = r.kind == kind || (group >= 0 && GroupOf(r.kind) == group);
        if (!r.active || !fits) continue;
        const int64_t d = Distance2(r.x, r.y, feet.x, feet.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = &r;
        }
    }
    if (!best) return false;
    best->owner = villager->slotIndex;
    // Either output may be null if the caller needs only the reservation.
    if (x) *x = best->x;
    if (y) *y = best->y;
    return true;
}

void CCollectableItem::RemoveReservedItem(int kind, int villagerSlot) {
    const int group = GroupOf(kind);
    for (int i = kSpecial; i < kRecords; ++i) {
        CollectableRecord& r = g.records[i];
        if (!r.active || r.owner != villagerSlot) continue;
        if (group >= 0 && GroupOf(r.kind) == group) Clear(r);
        // Only the first placed record owned by the villager is looked at. If it belongs to
        // another group, nothing is removed.
        return;
    }
}

void CCollectableItem::RemoveKindGroup(int kind) {
    const int group = GroupOf(kind);
    if (group < 0) return;
    // Reserved items go too. groupCounts keeps its old figures until the next Update.
    for (int i = kSpecial; i < kRecords; ++i)
        if (g.records[i].active && GroupOf(g.records[i].kind) == group) Clear(g.records[i]);
}

void CCollectableItem::SpawnMessItems(int n) { SpawnGroup(kGroupA, n); }
void CCollectableItem::SpawnGroupB(int n) { SpawnGroup(kGroupB, n); }
void CCollectableItem::SpawnGroupC(int n) { SpawnGroup(kGroupC, n); }
void CCollectableItem::SpawnGroupE(int n) { SpawnGroup(kGroupE, n); }

// =====================================================================================
// Drawing

void CCollectableItem::AddToDrawList() {
    for (int i = 0; i < kRecords; ++i) {
        const CollectableRecord& r = g.records[i];
        if (!r.active) continue;
        // Kinds 129 and 131 to 133 are cleaned on the spot, so they stay visible even while their
        // owner holds that kind. Other mess is hidden then, to avoid showing it both on the ground
        // and in the hand.
        if (IsPlacedIndex(i) && r.owner >= 0 && r.owner < CVillagerManager::kHouseholdSlots && r.kind != 129 &&
            !(r.kind >= 131 && r.kind <= 133)) {
            const CVillager* owner = g_VillagerManager.GetHouseholdMember(r.owner);
            if (owner && owner->IsPresent() && owner->heldProp == r.kind) continue;  // carried
        }
        g_DrawList.Add(CDrawList::kKindCollectable, i, kDrawLayer, 0);
    }
}

void CCollectableItem::DrawItem(int index) {
    if (index < 0 || index >= kRecords) return;
    const CollectableRecord& r = g.records[index];
    // The draw list holds only an index, so the record is checked again in case it was emptied
    // after being queued.
    if (!r.active) return;
    theImageTable* table = theImageTable::GetInstance();
    if (!table) return;
    const int x = g_DrawList.ToScreenX(r.x - 20);
    // A fossil lying in a special record shows the same mound for all twelve kinds, so the player
    // can't tell which one it is.
    if (!IsPlacedIndex(index) && r.kind >= kFossilSet && r.kind <= kLastCollectible) {
        table->DrawImage(kFossilMoundImage, x, g_DrawList.ToScreenY(r.y - 20), 1.0f, 100);
        return;
    }
    // Kind 129 is drawn 80 units above its stored point, while reserving and distances still use
    // the point itself.
    const int lift = IsPlacedIndex(index) && r.kind == 129 ? 80 : 0;
    table->DrawImageFrame(kStripImage, r.kind - kFirstCollectible, x, g_DrawList.ToScreenY(r.y - 20 - lift), 1.0f, 100);
}

// =====================================================================================
// Queries

int CCollectableItem::GetTier(int kind) { return IsCollectible(kind) ? (kind - kFirstCollectible) % 12 / 4 + 1 : 0; }
// Tiers are runs of four kinds within each twelve: an offset of 17 leaves 5, and 5 / 4 + 1 is tier
// 2. Kinds outside the collectibles have tier 0, so all three tests are false for them.
bool CCollectableItem::IsFirstTierKind(int kind) { return GetTier(kind) == 1; }
bool CCollectableItem::IsMiddleTierKind(int kind) { return GetTier(kind) == 2; }
bool CCollectableItem::IsTopTierKind(int kind) { return GetTier(kind) == 3; }
int CCollectableItem::GetGroup(int kind) { return GroupOf(kind); }

int CCollectableItem::GetCollectedCount(int kind) {
    if (kind < kFirstCollectible || kind >= kFirstCollectible + kCounters) return 0;
    return g.counters[kind - kFirstCollectible];
}

// Any kind of a set names the whole set. Different kinds found are counted, not copies, so five
// finds of one kind add 1.
int CCollectableItem::CountCollectedInSet(int kind, bool first, bool middle, bool last) {
    if (!IsCollectible(kind)) return 0;
    const int base = SetBase(kind);
    // Indexed by tier; entry 0 is a filler, as tiers start at 1.
    const bool tiers[4] = {false, first, middle, last};
    int n = 0;
    for (int k = base; k < base + 12; ++k)
        if (tiers[GetTier(k)] && g.counters[k - kFirstCollectible] > 0) ++n;
    return n;
}

// Twelve is the full set, four kinds in each of three tiers.
bool CCollectableItem::IsSetComplete(int kind) { return CountCollectedInSet(kind, true, true, true) == 12; }

int CCollectableItem::CountCollectedKinds() {
    int n = 0;
    for (int k = kFirstCollectible; k <= kLastCollectible; ++k)
        if (g.counters[k - kFirstCollectible] != 0) ++n;
    return n;
}

void CCollectableItem::ClearCollection() { std::fill(std::begin(g.counters), std::end(g.counters), 0); }

// Counts the records directly with both limits included, so the result is current at any time and
// includes kind 130, unlike GetGroupCount.
int CCollectableItem::CountMessItems(int firstKind, int lastKind) {
    int n = 0;
    for (int i = kSpecial; i < kRecords; ++i)
        if (g.records[i].active && g.records[i].kind >= firstKind && g.records[i].kind <= lastKind) ++n;
    return n;
}

int CCollectableItem::GetGroupCount(int group) { return group >= 0 && group < kGroups ? g.groupCounts[group] : 0; }

// Luck doubles both the spawn chance and the odds of the better tiers, and it is kept in the save.
void CCollectableItem::SetLucky(bool on) { g.lucky = on ? 1 : 0; }
bool CCollectableItem::IsLucky() { return g.lucky != 0; }
// An index out of range yields the first or last record instead of failing.
const CollectableRecord& CCollectableItem::GetRecord(int index) { return g.records[std::clamp(index, 0, kRecords - 1)]; }
CollectableRecord& CCollectableItem::RecordForTest(int index) { return g.records[std::clamp(index, 0, kRecords - 1)]; }
int CCollectableItem::GetRectCount() { return g.rectCount; }
// Clamped to the capacity, not to rectCount, so callers should stay below GetRectCount to get a
// rectangle in use.
const CollectableSpawnRect& CCollectableItem::GetRect(int index) { return g.rects[std::clamp(index, 0, kMaxRects - 1)]; }
uint32_t CCollectableItem::GetSpawnTime() { return g.spawnTime; }
void CCollectableItem::SetSpawnTimeForTest(uint32_t t) { g.spawnTime = t; }
