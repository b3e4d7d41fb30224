/*
 * Checks how the game clock turns real seconds into game seconds, through speed changes, a pause,
 * and a save and load. The speed setting works as a divisor with 10 as normal speed, and 999 stops
 * the clock. Each test starts a clock with Reset, moves real time with kivClock::Advance and
 * compares Now with the expected game time.
 */
#include "core/theGameClock.h"

#include <gtest/gtest.h>

#include "tests/core/GameStateFixture.h"

namespace {
using GameClock = kivtest::GameStateTest;
}

TEST_F(GameClock, SpeedSettingScalesGameTime) {
    struct Case {
        int32_t speed;
        uint32_t realSeconds;
        uint32_t gameSeconds;
    };
    // Game seconds are real seconds * 10 / speed, rounded down: 101 seconds at speed 20 give 50.
    // Speed 999 must give exactly 0, not the 1 that the division would leave.
    const Case cases[] = {{5, 100, 200}, {10, 100, 100}, {20, 100, 50}, {20, 101, 50}, {999, 100, 0}};
    for (const Case& c : cases) {
        // The setting must be in place before Reset, since the clock is not given its speed in any
        // other way here.
        state->speedSetting = c.speed;
        theGameClock clock;
        clock.Reset();
        kivClock::Advance(c.realSeconds);
        EXPECT_EQ(clock.Now(), c.gameSeconds) << "speed " << c.speed;
        EXPECT_EQ(clock.IsPaused(), c.speed == 999);
    }
}

TEST_F(GameClock, PauseAndResumeContinueWithoutAJump) {
    theGameClock clock;
    clock.Reset();
    kivClock::Advance(300);
    const uint32_t t = clock.Now();
    ASSERT_EQ(t, 300u);
    clock.SetSpeed(999);
    EXPECT_TRUE(clock.IsPaused());
    EXPECT_FLOAT_EQ(clock.GetSpeedFactor(), 0.0f);
    kivClock::Advance(60);
    EXPECT_EQ(clock.Now(), t);
    clock.SetSpeed(999);  // already paused: rebases again, previous becomes the pause
    EXPECT_EQ(clock.GetPreviousDivisor(), 0u);
    EXPECT_EQ(clock.Now(), t);
    clock.SetSpeed(10);
    EXPECT_EQ(clock.Now(), t);
    kivClock::Advance(30);
    EXPECT_EQ(clock.Now(), t + 30);
    // From 10 to 20: half the rate from now on, no jump.
    clock.SetSpeed(20);
    EXPECT_EQ(clock.Now(), t + 30);
    kivClock::Advance(40);
    EXPECT_EQ(clock.Now(), t + 50);
    EXPECT_EQ(clock.GetPreviousDivisor(), 10u);
    // Ten real seconds at speed 5 count as 20, which takes the clock from t + 50 to t + 70.
    clock.SetSpeed(5);
    kivClock::Advance(10);
    EXPECT_EQ(clock.Now(), t + 70);
}

TEST_F(GameClock, LoadMeasuresTheTimeAwayLessThePausedSpan) {
    struct Case {
        bool pausedWhenSaved;
        uint32_t away;
        uint32_t expectedAway;
    };
    const Case cases[] = {{false, 500, 500}, {true, 500, 0}};
    for (const Case& c : cases) {
        theGameClock clock;
        clock.Reset();
        kivClock::Advance(1000);
        if (c.pausedWhenSaved) clock.SetSpeed(999);
        uint8_t block[theGameClock::kBlockSize];
        clock.Save(block);
        const uint32_t atSave = clock.Now();
        kivClock::Advance(c.away);
        ASSERT_TRUE(theGameClock::Check(block));
        // A second clock object is loaded, so its time has to come from the block and not from the
        // first clock's members.
        theGameClock loaded;
        loaded.Load(block);
        EXPECT_EQ(loaded.GetTimeAway(), c.expectedAway);
        EXPECT_EQ(loaded.Now(), c.pausedWhenSaved ? atSave : atSave + c.away);
    }
}
