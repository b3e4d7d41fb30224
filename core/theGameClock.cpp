/*
 * Derives game time from the engine's play clock instead of ticking: Now is m_gameBase plus the
 * play seconds since m_playBase, scaled by the divisor. Changing the speed moves both bases to the
 * present, so past time keeps the rate it was lived at. Load restores the bases and works out the
 * time away, while a rejected block leaves the clock as it was.
 */
#include "core/theGameClock.h"

#include "core/theGameState.h"
#include "engine/kivLog.h"
#include "engine/kivRecordStream.h"

namespace {

// Largest divisor a saved clock may hold (see the family record's speed setting).
constexpr uint32_t kMaxDivisor = 2000;

struct SavedClock {
    uint32_t divisor = 10;
    uint32_t previous = 10;
    uint32_t playBase = 0;
    uint32_t gameBase = 0;
    uint32_t savedAt = 0;  // play-clock seconds at the moment of saving
};

void Transfer(kivRecordStream& s, SavedClock& c) {
    s.U32(c.divisor);
    s.Check(c.divisor <= kMaxDivisor, "clock divisor out of range");
    s.U32(c.previous);
    s.Check(c.previous <= kMaxDivisor, "previous clock divisor out of range");
    s.U32(c.playBase);
    s.U32(c.gameBase);
    s.U32(c.savedAt);
    s.Expect(theGameClock::kBlockSize, "clock block size");
}

bool Decode(std::span<const uint8_t> block, SavedClock& out) {
    kivRecordStream s = kivRecordStream::Reader(block.data(), block.size());
    Transfer(s, out);
    if (!s.Ok()) kivLog::Write("Game clock block rejected: %s", s.Error());
    return s.Ok();
}

}  // namespace

theGameClock& theGameClock::Get() {
    static theGameClock clock;
    return clock;
}

uint32_t theGameClock::PlayClockNow() {
    kivGameState* state = kivGameState::GetInstance();
    return state ? state->GetElapsedSeconds() : 0;
}

void theGameClock::Reset() {
    theGameState* state = theGameState::Peek();
    int32_t speed = state ? state->speedSetting : 10;
    // The stop value pauses, exactly as when it is chosen while playing.
    m_divisor = speed == kPauseValue ? 0 : static_cast<uint32_t>(speed);
    m_previous = 10;
    m_playBase = PlayClockNow();
    m_gameBase = 0;
    m_timeAway = 0;
}

uint32_t theGameClock::Now() {
    if (m_divisor == 0) return m_gameBase;
    uint32_t e = PlayClockNow();
    uint32_t d = 0;
    if (e > m_playBase)
        d = e - m_playBase;
    else if (e < m_playBase)
        m_playBase = e;  // the play clock was restarted
    double factor = m_divisor / 10.0;
    // With divisor 5 the factor is 0.5, so 60 play seconds after a base of 1000 give 1000 + 120 =
    // 1120.
    return m_gameBase + static_cast<uint32_t>(d / factor);
}

void theGameClock::SetSpeed(int32_t value) {
    if (static_cast<uint32_t>(value) == m_divisor) return;
    uint32_t divisor = value == kPauseValue ? 0 : static_cast<uint32_t>(value);
    // Now must run while the old divisor and play base are in place. Set later, the seconds
    // already played would be counted at the new speed and game time would jump.
    m_gameBase = Now();
    m_playBase = PlayClockNow();
    m_previous = m_divisor;
    m_divisor = divisor;
}

bool theGameClock::Check(std::span<const uint8_t> block) {
    SavedClock c;
    return Decode(block, c);
}

void theGameClock::Load(std::span<const uint8_t> block) {
    SavedClock c;
    if (!Decode(block, c)) return;
    m_divisor = c.divisor;
    m_previous = c.previous;
    m_playBase = c.playBase;
    m_gameBase = c.gameBase;
    int64_t now = PlayClockNow();
    // Signed 64-bit, because the play clock can be lower than at the save; the result is then
    // negative and ends as 0.
    int64_t away = now - c.savedAt;
    if (m_divisor == 0) {
        // While paused, m_playBase is the moment the pause began. Paused at 100, saved at 150 and
        // loaded at 400, the family was away 250 seconds but paused for 300, so the time away is
        // 0.
        int64_t paused = now - c.playBase;
        away = away > paused ? away - paused : 0;
    }
    m_timeAway = away > 0 ? static_cast<uint32_t>(away) : 0;
}

void theGameClock::Save(std::span<uint8_t> block) {
    SavedClock c{m_divisor, m_previous, m_playBase, m_gameBase, PlayClockNow()};
    kivRecordStream s = kivRecordStream::Writer(block.data(), block.size());
    Transfer(s, c);
}
