/*
 * Runs the storm's flashes as a small timer: Update at full strength waits, lights the flash, or
 * puts it out and has ScheduleAfterFlash pick the next time, and Draw tints the view while the
 * flash is on.
 */
#include "world/CLightning.h"

#include "engine/kivRandom.h"
#include "engine/kivScreen.h"
#include "services/theSoundBank.h"
#include "world/WeatherView.h"

namespace {

constexpr uint32_t kBurstGap = 50;
constexpr uint32_t kBurstLength = 151;
constexpr uint32_t kDecisionGap = 20000;
constexpr int kBurstChance = 30;
constexpr uint32_t kQuietBase = 15000;
constexpr int kQuietSpread = 25000;

}  // namespace

void CLightning::Reset(theSoundBank* sound) {
    m_flashOn = 0;
    m_burstMode = 0;
    m_nextChange = 0;
    m_burstStart = 0;
    if (sound) sound->PlaySound(kThunderSound, false, 1.0f);
}

void CLightning::Update(float strength, uint32_t nowMs, theSoundBank& sound) {
    if (strength != 1.0f) {
        m_flashOn = 0;
        return;
    }
    if (nowMs <= m_nextChange) return;
    if (!m_flashOn) {
        // m_nextChange stays as it is, so the next full-strength Update ends the flash, provided
        // the clock has not gone back.
        m_flashOn = 1;
        sound.PlaySound(kFlashSound, false, 0.6f);
        return;
    }
    m_flashOn = 0;
    ScheduleAfterFlash(nowMs);
}

void CLightning::ScheduleAfterFlash(uint32_t nowMs) {
    if (m_burstMode) {
        m_nextChange = nowMs + kBurstGap;
        // The short gap is already set, so a flash ending 151 ms or more into the burst is still
        // followed by one last quick flash.
        if (nowMs - m_burstStart >= kBurstLength) m_burstMode = 0;
        return;
    }
    if (nowMs - m_burstStart > kDecisionGap) {
        m_burstStart = nowMs;
        if (RandomInt(100) < kBurstChance) {
            m_burstMode = 1;
            m_nextChange = nowMs + kBurstGap;
            return;
        }
    }
    m_nextChange = nowMs + kQuietBase + RandomInt(kQuietSpread);
}

void CLightning::Draw(kivScreen& screen, const WeatherView& view) const {
    if (m_flashOn) screen.FillRect(view.rect, 224 / 255.0f, 240 / 255.0f, 1.0f, 127 / 255.0f);
}
