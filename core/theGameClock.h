#pragma once
#include <cstdint>
#include <span>

// Game time: the play clock (kivGameState::GetElapsedSeconds) scaled by
// 10 / divisor, continuous across speed changes and standing still while paused.
// The divisor is the family's speed setting: 10 real rate, 5 twice as fast, 20 half
// as fast, 0 paused (set through the value 999).
//
// Game thread only.
class theGameClock {
public:
    static constexpr uint32_t kBlockSize = 20;
    static constexpr int32_t kPauseValue = 999;
    static constexpr uint32_t kSecondsPerDay = 86400;

    static theGameClock& Get();
    // Whole seconds of the engine's play clock (0 before the game state exists).
    static uint32_t PlayClockNow();

    // Divisor = the family's speed setting, previous 10, bases at play-clock now and 0.
    void Reset();
    uint32_t Now();
    void SetSpeed(int32_t value);
    float GetSpeedFactor() const { return static_cast<float>(m_divisor / 10.0); }
    bool IsPaused() const { return m_divisor == 0; }
    uint32_t GetDivisor() const { return m_divisor; }
    uint32_t GetPreviousDivisor() const { return m_previous; }
    // Real seconds between the family's last save and its load, less paused time.
    uint32_t GetTimeAway() const { return m_timeAway; }

    static bool Check(std::span<const uint8_t> block);
    void Load(std::span<const uint8_t> block);
    void Save(std::span<uint8_t> block);

private:
    uint32_t m_divisor = 10;
    uint32_t m_previous = 10;
    uint32_t m_playBase = 0;
    uint32_t m_gameBase = 0;
    uint32_t m_timeAway = 0;
};
