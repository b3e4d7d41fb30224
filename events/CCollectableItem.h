#pragma once
#include <cstdint>
#include <span>

class CVillager;

// The collectables lying in the house (30 placed items, 175 counters). Until the
// collectables are built, their saved block is kept exactly as it was loaded, so a
// family keeps its collectables through any number of saves.
//
// Game thread only.
class CCollectableItem {
public:
    static constexpr uint32_t kBlockSize = 2152;

    static void LoadImages();
    static void Reset();
    static bool Save(std::span<uint8_t> block);
    static bool Load(std::span<const uint8_t> block);
    static void DrawItem(int index);
    static bool ReserveNearest(CVillager* villager, int kind, int* x, int* y);
    static void RemoveReservedItem(int kind, int villagerSlot);
    static void SpawnMessItems(int n);
};
