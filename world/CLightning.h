#pragma once

#include "services/theSoundBank.h"
#include <cstdint>

class kivScreen;
class theSoundBank;
struct WeatherView;

// Weather kind 3: single flashes now and then, sometimes a quick burst of them. Only a
// storm at full strength flashes, so neither the fade-in nor the fade-out does.
class CLightning {
public:
    static constexpr int kFlashSound = eSound_Lightning;    // eSound_Lightning
    static constexpr int kThunderSound = eSound_Thunder;  // eSound_Thunder

    void Reset(theSoundBank* sound);
    // nowMs: the tick clock in milliseconds.
    void Update(float strength, uint32_t nowMs, theSoundBank& sound);
    void Draw(kivScreen& screen, const WeatherView& view) const;

    bool IsFlashOn() const { return m_flashOn != 0; }
    bool IsBurst() const { return m_burstMode != 0; }
    uint32_t GetNextChange() const { return m_nextChange; }

private:
    void ScheduleAfterFlash(uint32_t nowMs);

    uint8_t m_flashOn = 0;
    uint8_t m_burstMode = 0;
    uint32_t m_nextChange = 0;  // ms
    uint32_t m_burstStart = 0;  // ms of the last burst decision
};
