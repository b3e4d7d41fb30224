/*
 * Checks the event log by itself: which record a new event takes, which event is picked for a
 * letter and what loading repairs. Time comes from the test clock, which stands still unless a
 * test advances it, so events added in a row are equally old.
 */
#include "events/CLifeEventLog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/core/GameStateFixture.h"

using kivtest::PutU32;

namespace {
using LifeEventLog = kivtest::GameStateTest;
}

// All five records are full and equally old, so the tie goes to record 0.
TEST_F(LifeEventLog, ASixthEventReplacesTheFirstOfTheOldest) {
    CLifeEventLog log;
    for (int i = 0; i < 5; ++i) log.Add(2, i, "Kid");
    log.Add(6, 9, "Room");
    EXPECT_EQ(log.GetRecord(0).type, 6u);
    EXPECT_EQ(log.GetRecord(0).villager, 9);
    EXPECT_EQ(log.GetRecord(1).type, 2u);
}

TEST_F(LifeEventLog, APromotionReplacesThatVillagersEarlierOne) {
    CLifeEventLog log;
    log.Add(2, 1, "Baby");
    log.Add(3, 4, "Worker");
    // Record 0 is now free, yet the repeated promotion must still go to record 1 and renew its
    // time.
    log.EmptyRecord(0);
    kivClock::Advance(50);
    log.Add(3, 4, "Worker");
    EXPECT_EQ(log.GetRecord(0).type, 0u);
    EXPECT_EQ(log.GetRecord(1).time, 50u);
}

TEST_F(LifeEventLog, ADeathClearsEverythingElse) {
    CLifeEventLog log;
    log.Add(1, 1, nullptr);
    log.Add(2, 2, "B");
    log.Add(4, 3, "An extraordinarily long name here");
    EXPECT_EQ(log.GetRecord(0).type, 4u);
    EXPECT_EQ(std::strlen(log.GetRecord(0).name), 21u);
    EXPECT_EQ(log.GetRecord(1).type, 0u);
    EXPECT_EQ(log.GetRecord(2).type, 0u);
    EXPECT_EQ(log.PickForLetter(), 0);
}

TEST_F(LifeEventLog, ABirthWinsTheLetterAndTheWeddingIsGone) {
    CLifeEventLog log;
    log.Add(1, 1, nullptr);
    log.Add(3, 2, "P");
    log.Add(2, 3, "B");
    // Picking changes the log: choosing the birth also empties the wedding's record.
    EXPECT_EQ(log.PickForLetter(), 2);
    EXPECT_EQ(log.GetRecord(0).type, 0u);
    log.EmptyRecord(2);
    EXPECT_EQ(log.PickForLetter(), 1);
    kivClock::Advance(36000);
    EXPECT_EQ(log.PickForLetter(), -1);  // forgotten once 36,000 game seconds old
}

TEST_F(LifeEventLog, LoadDropsUnknownTypesAndVillagers) {
    CLifeEventLog log;
    log.Add(2, 5, "Kid");
    log.Add(3, 6, "Boss");
    std::vector<uint8_t> block(CLifeEventLog::kBlockSize);
    log.Save(block);
    PutU32(block, 0, 7);        // record 0 type 7
    // Records are 36 bytes, with the name at offset 4 and the villager at 28, so this writes at
    // 64. Slot 99 is beyond the 38 and loads as -1.
    PutU32(block, 36 + 28, 99);  // record 1 villager 99
    // Fills all 22 name bytes, leaving no terminator; loading must cut the name to 21.
    std::memset(&block[36 + 4], 'N', 22);
    ASSERT_TRUE(CLifeEventLog::Check(block));
    CLifeEventLog loaded;
    loaded.Load(block);
    EXPECT_TRUE(loaded.IsLoaded());
    EXPECT_EQ(loaded.GetRecord(0).type, 0u);
    EXPECT_EQ(loaded.GetRecord(1).type, 3u);
    EXPECT_EQ(loaded.GetRecord(1).villager, -1);
    EXPECT_EQ(std::strlen(loaded.GetRecord(1).name), 21u);
    loaded.Clear();
    EXPECT_FALSE(loaded.IsLoaded());
    EXPECT_EQ(loaded.GetRecord(1).villager, -1);
}
