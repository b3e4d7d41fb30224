/*
 * Checks how the game state queues life events and notifications, collects trash, follows the
 * daily streak, arms the random event timer and is stamped by a life simulation tick. The tests
 * share the `state` object of the base fixture and move time with kivClock::Advance. Calls into
 * other subsystems go through theSubsystemLinks, where lambdas answer for them or record that they
 * were made.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/theLifeSimulation.h"
#include "core/theStatistics.h"
#include "events/CLifeEventLog.h"
#include "tests/core/GameStateFixture.h"

namespace {

class GameStateQueues : public kivtest::GameStateTest {
protected:
    void SetUp() override {
        // The base set-up runs first, and the two links are then laid over whatever it leaves.
        GameStateTest::SetUp();
        // The name carries the index, so "V7" in an entry proves which villager was looked up.
        theSubsystemLinks::Get().villagerFirstName = [](int v) { return std::string("V").append(std::to_string(v)); };
        theSubsystemLinks::Get().playSound = [this](int id) { sounds.push_back(id); };
    }
    std::vector<int> Kinds() {
        std::vector<int> kinds;
        // Reads without popping. Kind 0 marks a free entry and ends the walk, so an entry behind a
        // gap would not be seen.
        for (int i = 0; i < theGameState::kLifeEventEntries && state->GetLifeEvent(i).kind; ++i)
            kinds.push_back(state->GetLifeEvent(i).kind);
        return kinds;
    }
    std::vector<int> sounds;
};

}  // namespace

TEST_F(GameStateQueues, ADeathLeavesOnlyTheDeathsQueued) {
    state->QueueLifeEvent(4, 3, -1);
    state->QueueLifeEvent(2, 1, 2);
    state->QueueLifeEvent(3, 5, -1);
    state->QueueLifeEvent(2, 6, -1);
    state->QueueLifeEvent(4, 7, -1);
    // Kinds 2 and 3 queued between the two deaths are gone, while the first death survives the
    // second.
    EXPECT_EQ(Kinds(), (std::vector<int>{4, 4}));
    EXPECT_STREQ(state->GetLifeEvent(0).name, "V3");
    // The index is dropped but the text "V3" is kept, so the name has to be taken before the index
    // is lost.
    EXPECT_EQ(state->GetLifeEvent(0).villager, -1);
    EXPECT_STREQ(state->GetLifeEvent(1).name, "V7");
}

TEST_F(GameStateQueues, OneQueuedPromotionPerVillager) {
    state->QueueLifeEvent(3, 5, -1);
    state->QueueLifeEvent(3, 5, -1);
    state->QueueLifeEvent(3, 6, -1);
    // Villager 5 already has a promotion queued, yet this event is accepted: the check for repeats
    // looks at the kind as well as the villager.
    state->QueueLifeEvent(1, 5, 6);
    EXPECT_EQ(Kinds(), (std::vector<int>{3, 3, 1}));
    EXPECT_STREQ(state->GetLifeEvent(2).secondName, "V6");
    // With true as second argument the pop only peeks: it returns the kind of the first entry and
    // leaves all three in place.
    EXPECT_EQ(state->PopLifeEvent(nullptr, true), 3);
    EXPECT_EQ(Kinds(), (std::vector<int>{3, 3, 1}));
}

TEST_F(GameStateQueues, TwentyEventsPopInArrivalOrderAndTheTwentyFirstIsDropped) {
    // Even villagers get kind 6 and odd ones kind 2, so the twenty accepted events hold ten of
    // each. Villager 20 finds the queue full.
    for (int i = 0; i < 21; ++i) state->QueueLifeEvent(i % 2 ? 2 : 6, i, -1);
    ASSERT_EQ(Kinds().size(), 20u);
    for (int i = 0; i < 20; ++i) {
        // Entry 0 is read before each pop, so it must always be the oldest event still waiting.
        ASSERT_EQ(state->GetLifeEvent(0).villager, i);
        EXPECT_EQ(state->PopLifeEvent(nullptr, false), i % 2 ? 2 : 6);
    }
    EXPECT_EQ(state->PopLifeEvent(nullptr, false), 0);
    // Silent events play no sting; all of them went into the life-event memory.
    EXPECT_EQ(sounds, std::vector<int>(10, 191));
    // Record 0 need not be the oldest event: after twenty it holds villager 19, the last one that
    // fitted.
    EXPECT_EQ(CLifeEventLog::Get().GetRecord(0).villager, 19);
}

TEST_F(GameStateQueues, NotificationsAreUniqueAndBounded) {
    state->PushNotification(7);
    state->PushNotification(7);
    // The second 7 of this loop is a repeat too, so the queue becomes 7, 1 to 6, 8, 9, 10. That is
    // ten entries, and 11 and 12 are dropped.
    for (uint32_t id = 1; id <= 12; ++id) state->PushNotification(id);
    EXPECT_TRUE(state->HasNotification(10));
    EXPECT_FALSE(state->HasNotification(11));
    EXPECT_EQ(state->PopNotification(), 7u);
    EXPECT_EQ(state->PopNotification(), 1u);
    // Eight are left after 7 and 1: 2 to 6, then 8, 9 and 10. A further pop gives 0, the sign for
    // empty.
    for (int i = 0; i < 8; ++i) state->PopNotification();
    EXPECT_FALSE(state->HasNotifications());
    EXPECT_EQ(state->PopNotification(), 0u);
    state->PushNotification(4);
    state->QueueLifeEvent(2, 1, -1);
    state->ClearPendingMessages();
    EXPECT_FALSE(state->HasNotifications());
    EXPECT_EQ(state->PopLifeEvent(nullptr, true), 0);
}

TEST_F(GameStateQueues, TrashFillsUpAndIsEmptied) {
    state->AddTrash(18);
    state->AddTrash(5);
    EXPECT_EQ(state->household[eHousehold_Trash].value, 23u);
    EXPECT_EQ(state->household[eHousehold_Trash].flag, 1);
    // With the flag up, more trash is not counted: the value stays at 23 instead of rising to 27.
    state->AddTrash(4);
    EXPECT_EQ(state->household[eHousehold_Trash].value, 23u);
    state->EmptyTrash();
    // Emptying must clear both value and flag, or this single piece would not give 1 with the flag
    // down.
    state->AddTrash(1);
    EXPECT_EQ(state->household[eHousehold_Trash].value, 1u);
    EXPECT_EQ(state->household[eHousehold_Trash].flag, 0);
}

TEST_F(GameStateQueues, DailyStreakNeedsFiveDaysOfBothFlags) {
    constexpr int64_t kHour = 3600;
    auto runHours = [this](int hours) {
        for (int h = 0; h < hours; ++h) {
            // The update runs after every single hour, so a flag that runs out is noticed within
            // the hour.
            kivClock::Advance(kHour);
            state->UpdateDailyStreak();
        }
    };
    runHours(100);
    state->SetStreakFlagA();
    runHours(10);
    state->SetStreakFlagB();
    const uint32_t start = state->streakStart;
    // The streak counts from hour 110, when the second flag joined the first, not from hour 100.
    EXPECT_EQ(start, 110u * kHour);
    // Both flags renewed daily: A at hours 124, 148, ..., B at 134, 158, ...
    for (int day = 0; day < 5; ++day) {
        // 14 + 9 + 1 hours make a day, so each flag is renewed when it is exactly 24 hours old.
        // The last check for 0 falls on hour 229, one hour short of the five days from 110 to 230.
        runHours(14);
        state->SetStreakFlagA();
        runHours(9);
        EXPECT_EQ(state->streakAchieved, 0) << "day " << day;
        runHours(1);
        state->SetStreakFlagB();
    }
    EXPECT_EQ(state->GetElapsedSeconds(), 230u * kHour);
    EXPECT_EQ(state->streakAchieved, 1);
    EXPECT_EQ(state->streakStart, start);

    // A flag not renewed for 25 hours drops and the streak starts again.
    state->streakAchieved = 0;
    state->SetStreakFlagA();
    runHours(25);
    EXPECT_EQ(state->household[eHousehold_StreakA].flag, 0);
    EXPECT_EQ(state->streakStart, state->GetElapsedSeconds());
}

TEST_F(GameStateQueues, RandomEventTimerNeedsSomeoneAwayFromHome) {
    bool someone = true;
    // Captured by reference, so changing the local later changes the link's answer.
    theSubsystemLinks::Get().pickVillagerAwayFromHome = [&someone] { return someone; };
    kivClock::Advance(10);
    state->RearmRandomEventTimer();
    uint32_t now = state->GetElapsedSeconds();
    EXPECT_GE(state->randomEventTime, now + 20 * 3600);
    EXPECT_LE(state->randomEventTime, now + 35 * 3600);
    // 36 hours exceed the longest wait of 35, so the timer is due whatever delay was drawn.
    kivClock::Advance(36 * 3600);
    state->CheckRandomEventTimer();
    EXPECT_TRUE(state->HasNotification(3));
    EXPECT_GT(state->randomEventTime, state->GetElapsedSeconds());
    someone = false;
    kivClock::Advance(36 * 3600);
    state->CheckRandomEventTimer();
    // When the timer is due and nobody is away, it goes to 0 and is not armed again.
    EXPECT_EQ(state->randomEventTime, 0u);
}

TEST_F(GameStateQueues, LifeSimulationTickRecordsHouseholdSizeAndTime) {
    int ticks = 0;
    int size = 4;
    theSubsystemLinks::Get().advanceAges = [&ticks] { ++ticks; };
    theSubsystemLinks::Get().countHouseholdWithUnborn = [&size] { return size; };
    kivClock::Advance(77);
    theLifeSimulation::GetInstance()->Tick();
    // The smaller second household must not lower the recorded maximum of 4. The clock stands
    // still between the ticks, so both happen at 77.
    size = 2;
    theLifeSimulation::GetInstance()->Tick();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(theStatistics::Get().GetWord(theStatistics::eStat_HighestHousehold), 4u);
    EXPECT_EQ(state->lastLifeTickTime, 77u);
    theLifeSimulation::DestroyInstance();
}
