/*
 * Keeps pending switch-offs in a fixed array where serial 0 marks a free place, with m_pending
 * matching the number of taken entries so that full and empty tables cost no search.
 */
#include "world/CFurnitureSwitchOffTable.h"

void CFurnitureSwitchOffTable::Reset() {
    for (FurnitureSwitchOff& e : m_entries) e = FurnitureSwitchOff{};
    m_pending = 0;
}

bool CFurnitureSwitchOffTable::Schedule(uint32_t serial, uint32_t deadline) {
    if (serial == 0 || m_pending >= kEntries) return false;
    for (FurnitureSwitchOff& e : m_entries) {
        if (e.serial != 0) continue;
        e = {serial, deadline};
        ++m_pending;
        return true;
    }
    return false;
}

void CFurnitureSwitchOffTable::Expire(uint32_t now, const std::function<void(uint32_t serial)>& switchOff) {
    int seen = 0;
    for (int i = 0; i < kEntries && seen < m_pending; ++i) {
        FurnitureSwitchOff& e = m_entries[i];
        if (e.serial == 0) continue;
        if (e.deadline >= now) {
            ++seen;
            continue;
        }
        // The entry is freed before the callback runs, so switchOff sees the table without it;
        // deadline 1300 survives now 1300 and goes at 1301.
        const uint32_t serial = e.serial;
        e = FurnitureSwitchOff{};
        --m_pending;
        if (switchOff) switchOff(serial);
    }
}

const FurnitureSwitchOff& CFurnitureSwitchOffTable::GetEntry(int index) const {
    static const FurnitureSwitchOff kNone;
    return index >= 0 && index < kEntries ? m_entries[index] : kNone;
}
