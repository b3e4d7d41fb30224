#include "events/CCollectableItem.h"

#include <cstring>

namespace {
uint8_t g_block[CCollectableItem::kBlockSize] = {};
}

void CCollectableItem::LoadImages() {}

void CCollectableItem::Reset() { std::memset(g_block, 0, sizeof g_block); }

bool CCollectableItem::Save(std::span<uint8_t> block) {
    if (block.size() != kBlockSize) return false;
    std::memcpy(block.data(), g_block, kBlockSize);
    return true;
}

bool CCollectableItem::Load(std::span<const uint8_t> block) {
    if (block.size() != kBlockSize) return false;
    std::memcpy(g_block, block.data(), kBlockSize);
    return true;
}

void CCollectableItem::DrawItem(int) {}

bool CCollectableItem::ReserveNearest(CVillager*, int, int*, int*) { return false; }

void CCollectableItem::RemoveReservedItem(int, int) {}

void CCollectableItem::SpawnMessItems(int) {}
