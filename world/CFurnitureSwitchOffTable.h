#pragma once
#include <cstdint>
#include <functional>

// One pending timed switch-off: the object's serial (0 = free entry) and the game time in
// seconds after which the object goes off.
struct FurnitureSwitchOff {
    uint32_t serial = 0;
    uint32_t deadline = 0;
};

// The house objects' timed switch-offs (the pet bowls go off by themselves after a while).
// Entries live only in memory.
class CFurnitureSwitchOffTable {
public:
    static constexpr int kEntries = 512;

    // Frees every entry and forgets the pending count with them.
    void Reset();
    // The first free entry takes the serial and its deadline; a full table, or serial 0
    // (which would read as a free entry), is ignored. False when nothing was scheduled.
    bool Schedule(uint32_t serial, uint32_t deadline);
    // Frees every entry whose deadline lies strictly before now and hands its serial to
    // switchOff, in table order.
    void Expire(uint32_t now, const std::function<void(uint32_t serial)>& switchOff);

    int GetPendingCount() const { return m_pending; }
    const FurnitureSwitchOff& GetEntry(int index) const;

private:
    FurnitureSwitchOff m_entries[kEntries];
    int m_pending = 0;
};
