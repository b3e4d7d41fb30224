#pragma once
// Shared set-up of the sky tests: a time zone chosen by the test, a fake calendar clock
// that also drives the play clock and so the game clock, and a game state whose folders
// are temporary.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/theGameClock.h"
#include "engine/kivClock.h"
#include "engine/kivRandom.h"
#include "engine/kivSaveFile.h"
#include "tests/support/KeptState.h"
#include "tests/world/WorldTestSupport.h"

namespace kivtest {

// Sets TZ for its lifetime and restores the one before.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (old) m_old = old;
        Use(zone);
    }
    ~ScopedZone() {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void Use(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

inline constexpr const char* kPacific = "PST8PDT,M3.2.0,M11.1.0";
inline constexpr const char* kEastern = "EST5EDT,M3.2.0,M11.1.0";
inline constexpr int64_t kMidsummerNoonPacific = 1624302000;  // 2021-06-21 12:00 PDT
inline constexpr int64_t kMidwinterNoonPacific = 1640116800;  // 2021-12-21 12:00 PST
inline constexpr int64_t kMidsummerOnePacific = 1624262400;   // 2021-06-21 01:00 PDT

// Game time starts at 0 on the fake calendar; Advance moves calendar and game time
// together (the speed setting is the real rate).
class GameTimeTest : public ::testing::Test {
protected:
    // Taken before SetUp, put back after TearDown: each test seeds the generator and
    // starts the game clock on a calendar of its own.
    KeptRandom keptRandom;
    KeptClock keptClock;

    void SetUp() override {
        kivClock::SetFake(kMidsummerNoonPacific);
        kivSaveFile::SetStartTime(kMidsummerNoonPacific - 1000);
        theGameClock::Get().Reset();
        kivRandom::SetScript({});
        kivRandom::Seed(4242);
    }
    void TearDown() override {
        kivRandom::SetScript({});
        kivClock::ClearFake();
    }
    static void Advance(int64_t seconds) { kivClock::Advance(seconds); }
    static uint32_t GameNow() { return theGameClock::Get().Now(); }
    // Puts the calendar at a moment; game time starts again at 0.
    static void SetCalendar(int64_t seconds) {
        kivClock::SetFake(seconds);
        kivSaveFile::SetStartTime(seconds - 1000);
        theGameClock::Get().Reset();
    }

    ScopedZone zone{kPacific};
    WorldTestState state;
};

}  // namespace kivtest
