#pragma once
#include <cstdint>

#include "world/IVillagerAttachment.h"

// The potion effect: detaching it from entry slot 11 quarters the villager's walk speed
// (the needs-block word just before energy).
class CPotion : public IVillagerAttachment {
public:
    static constexpr int32_t kQuarterSlot = 11;

    // How the potion reaches that needs word of a villager; wired by the villager module.
    using NeedsWordAccess = int32_t* (*)(CVillager* villager);
    static void SetNeedsWordAccess(NeedsWordAccess access);

    void OnDetach(CVillager* villager, int32_t entrySlot) override;
    int32_t FilterValue(CVillager* villager, int32_t value, uint32_t elapsed) override;
};

extern CPotion g_potion;
