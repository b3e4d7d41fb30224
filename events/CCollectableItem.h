#pragma once
#include <cstdint>
#include <span>

#include "events/CCollectableRegistry.h"
#include "world/theItemIds.h"

class CVillager;
class kivImageGrid;
class kivRecordStream;

struct CollectableRecord {
    uint8_t active = 0;
    int32_t kind = 0;
    uint32_t expiry = 0;  // play-clock seconds; collectibles only
    int32_t x = 0, y = 0;
    int32_t owner = -1;         // villager slot, -1 free
    uint32_t reserveTime = 0;   // play-clock seconds
};

struct CollectableSpawnRect {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t setBase = 0;  // 79, 91 or 103
};

// The collectables lying in the house and the yard: two special slots for the
// collectibles that appear in the yard (kinds 79..114, three sets of twelve in three
// tiers), 30 placed records for the household mess (kinds 115..133 in five groups,
// each cleaned by one activity), a counter per collectible kind (the album) and the
// rectangles where collectibles may appear. The one global object lives behind Get;
// the static calls are the ones the rest of the game makes.
//
// Game thread only.
class CCollectableItem : public ICollectable {
public:
    static constexpr uint32_t kBlockSize = 2152;
    static constexpr int kPlaced = 30;
    static constexpr int kSpecial = 2;
    static constexpr int kRecords = kSpecial + kPlaced;  // draw index 0..1 special, 2..31 placed
    static constexpr int kCounters = 175;                // kinds 79..253
    static constexpr int kMaxRects = 30;
    static constexpr int kFirstCollectible = 79;
    static constexpr int kLastCollectible = 114;
    static constexpr int kFirstMess = 115;
    static constexpr int kLastMess = 133;
    static constexpr int kGroups = 5;  // A, B (trash), C (weeds), D, E
    static constexpr uint32_t kLifetimeSeconds = 120;

    static CCollectableItem& Get();

    // ICollectable
    bool PickUp(CVillager* villager, int kind) override;
    void OnCollected(CVillager* villager, int kind) override;
    int ReserveAt(CVillager* villager, int x, int y) override;

    // --- family record -------------------------------------------------------------------
    static void LoadImages();
    static void Reset();
    static bool Save(std::span<uint8_t> block);
    // Any block of the right size loads; what lies outside the rules is dropped.
    static bool Load(std::span<const uint8_t> block);

    // --- per frame and drawing -----------------------------------------------------------
    static void Update();
    static void AddToDrawList();
    static void DrawItem(int index);

    // --- villager commands and events ----------------------------------------------------
    static bool ReserveNearest(CVillager* villager, int kind, int* x, int* y);
    static void RemoveReservedItem(int kind, int villagerSlot);
    static void RemoveKindGroup(int kind);
    static void SpawnMessItems(int n);  // 115..120
    static void SpawnGroupB(int n);     // 121..124
    static void SpawnGroupC(int n);     // 125..128
    static void SpawnGroupE(int n);     // 131..133
    // A collectible in a special slot; kind -1 draws one from the spawn rectangles.
    static void SpawnCollectible(int kind, int x, int y, bool force);

    // --- queries -------------------------------------------------------------------------
    static int GetCollectedCount(int kind);
    static int CountCollectedInSet(int kind, bool first, bool middle, bool last);
    static bool IsSetComplete(int kind);
    static int CountCollectedKinds();
    static void ClearCollection();
    static bool IsFirstTierKind(int kind);
    static bool IsMiddleTierKind(int kind);
    static bool IsTopTierKind(int kind);
    // 1 first, 2 middle, 3 top, 0 not a collectible.
    static int GetTier(int kind);
    // Group 0..4 of a mess kind (D holds 129..130), -1 for any other kind.
    static int GetGroup(int kind);
    // Active placed items of the kinds first..last (inclusive).
    static int CountMessItems(int firstKind, int lastKind);
    // The group counts of the last update (A, B, C, D, E).
    static int GetGroupCount(int group);

    static void SetLucky(bool on);
    static bool IsLucky();
    static const CollectableRecord& GetRecord(int index);  // 0..31 as the draw index
    static CollectableRecord& RecordForTest(int index);
    static int GetRectCount();
    static const CollectableSpawnRect& GetRect(int index);
    static uint32_t GetSpawnTime();
    static void SetSpawnTimeForTest(uint32_t t);

private:
    static void Transfer(kivRecordStream& s, struct CollectableBlock& b);
};
