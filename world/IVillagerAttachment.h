#pragma once
#include <cstdint>

class CVillager;

// What a villager's attachment entries point at: the effect objects (floating animations,
// smoke, potion, positional sounds). Every operation does nothing unless an effect
// overrides it. The slot order is part of the design: 0 and 1 are never called.
class IVillagerAttachment {
public:
    virtual void Reserved0(int32_t, int32_t, int32_t) {}
    virtual void Reserved1(int32_t) {}
    virtual void OnDetach(CVillager* villager, int32_t entrySlot) { (void)villager, (void)entrySlot; }
    virtual void Release(int32_t poolSlot) { (void)poolSlot; }
    // Called with the game-clock time since the entry started; the result is not used.
    virtual int32_t FilterValue(CVillager* villager, int32_t value, uint32_t elapsed) {
        (void)villager, (void)elapsed;
        return value;
    }
    virtual void SetPosition(int32_t poolSlot, int32_t x, int32_t y) { (void)poolSlot, (void)x, (void)y; }

protected:
    // The effect objects are globals that live for the whole run; nobody deletes them
    // through this interface.
    ~IVillagerAttachment() = default;
};
