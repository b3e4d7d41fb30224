/*
 * Divides one needs word of a villager when the potion leaves its slot, once an accessor is wired.
 */
#include "world/CPotion.h"

CPotion g_potion;

namespace {
CPotion::NeedsWordAccess g_needsWordAccess = nullptr;
}  // namespace

void CPotion::SetNeedsWordAccess(NeedsWordAccess access) { g_needsWordAccess = access; }

void CPotion::OnDetach(CVillager* villager, int32_t entrySlot) {
    if (entrySlot != kQuarterSlot || !villager || !g_needsWordAccess) return;
    // Integer division truncates: 7 becomes 1.
    if (int32_t* word = g_needsWordAccess(villager)) *word /= 4;
}

int32_t CPotion::FilterValue(CVillager*, int32_t value, uint32_t) { return value; }
