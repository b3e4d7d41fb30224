/*
 * Checks the food stock and its subscription deliveries, the four meal flags, the collection set
 * counts and the statistics reset. The fixture replaces three subsystem hooks with lambdas that
 * record into a progress map and a buff list, so a test can compare what the objects reported as
 * well as what they hold. Time moves through kivClock::Advance, which lets a test span days
 * without waiting.
 */
#include "core/theFoodPantry.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "core/theCollectionSets.h"
#include "core/theStatistics.h"
#include "tests/core/GameStateFixture.h"

using kivtest::PutU32;

namespace {

class HouseholdRecords : public kivtest::GameStateTest {
protected:
    void SetUp() override {
        // The base set-up runs first, then its hooks are replaced. The lambdas capture this
        // fixture, so they record into the members of the running test.
        GameStateTest::SetUp();
        theSubsystemLinks::Get().addAchievementProgress = [this](int id, int n) { progress[id] += n; };
        theSubsystemLinks::Get().resetAchievementProgress = [this](int id) { progress[id] = 0; };
        theSubsystemLinks::Get().giveBuffToAll = [this](int buff, bool cheer) {
            buffs.push_back(buff);
            EXPECT_FALSE(cheer);
        };
    }
    std::map<int, int> progress;
    std::vector<int> buffs;
};

}  // namespace

TEST_F(HouseholdRecords, FoodStockStaysBetweenZeroAndTheLargestInt) {
    struct Case {
        int32_t food, delta, expected;
    };
    // A negative stock counts as zero before the delta is added, so -5 + 10 gives 10 and not 5.
    // Sums below zero stop at 0, and sums above the range stop at INT_MAX instead of wrapping.
    const Case cases[] = {
        {50, 25, 75}, {-5, 10, 10}, {100, -150, 0}, {INT_MAX - 10, 100, INT_MAX}, {-5, -1, 0},
    };
    theFoodPantry pantry;
    for (const Case& c : cases) {
        pantry.SetFoodForTest(c.food);
        pantry.AddFood(c.delta);
        EXPECT_EQ(pantry.GetFood(), c.expected) << c.food << " + " << c.delta;
    }
    for (int i = 0; i < 20; ++i) {
        pantry.Reset(false);
        EXPECT_GE(pantry.GetFood(), 50);
        EXPECT_LE(pantry.GetFood(), 99);
    }
}

TEST_F(HouseholdRecords, SubscribedFoodArrivesForEveryWholeDayAway) {
    theFoodPantry pantry;
    pantry.SetFoodForTest(100);
    pantry.CatchUpDeliveries();
    EXPECT_EQ(pantry.GetFood(), 100);  // not subscribed

    pantry.StartSubscription();
    EXPECT_EQ(pantry.GetFood(), 600);
    EXPECT_EQ(buffs, (std::vector<int>{0, 2, 1, 3}));
    const uint32_t start = pantry.GetLastDeliveryTime();
    // Three whole days at 500 a day bring 1500. The odd 7000 seconds stay owed, because the
    // delivery time moves on by exactly 3 * 86400, so the second catch-up finds less than a day
    // and adds nothing.
    kivClock::Advance(3 * 86400 + 7000);
    buffs.clear();
    pantry.CatchUpDeliveries();
    EXPECT_EQ(pantry.GetFood(), 600 + 1500);
    EXPECT_EQ(pantry.GetLastDeliveryTime(), start + 3 * 86400);
    EXPECT_EQ(buffs, (std::vector<int>{0, 2, 1, 3}));  // one delivery of three days
    EXPECT_EQ(progress[29], 2);
    pantry.CatchUpDeliveries();
    EXPECT_EQ(pantry.GetFood(), 2100);
}

TEST_F(HouseholdRecords, PantryBlockLoadsNegativeFoodAsZero) {
    std::vector<uint8_t> block(16);
    // As a signed word this is -256.
    PutU32(block, 0, 0xFFFFFF00);
    PutU32(block, 4, 7);
    PutU32(block, 8, 4321);
    block[12] = 1;
    block[15] = 1;
    ASSERT_TRUE(theFoodPantry::Check(block));
    theFoodPantry pantry;
    pantry.Load(block);
    EXPECT_EQ(pantry.GetFood(), 0);
    EXPECT_TRUE(pantry.IsSubscribed());
    EXPECT_EQ(pantry.GetLastDeliveryTime(), 4321u);
    EXPECT_TRUE(pantry.IsMealServed(0));
    EXPECT_FALSE(pantry.IsMealServed(1));
    EXPECT_TRUE(pantry.IsMealServed(3));
}

TEST_F(HouseholdRecords, AllFourMealsCountTowardsTheirGoal) {
    theFoodPantry pantry;
    for (int meal : {0, 1, 2}) pantry.SetMealServed(meal);
    EXPECT_EQ(progress[30], 0);
    pantry.SetMealServed(3);
    pantry.SetMealServed(3);
    pantry.SetMealServed(7);  // no such meal
    EXPECT_EQ(progress[30], 2);
}

TEST_F(HouseholdRecords, CollectionSetProgressCountsOwnedItems) {
    theSubsystemLinks::Get().isItemOwned = [](int id) { return id == 246 || id == 250 || id == 240; };
    // A stale count shows that the update replaces the set's progress: adding the two owned items
    // to 7 would give 9.
    progress[54] = 7;
    EXPECT_EQ(theCollectionSets::Get().UpdateSetProgress(0), 2);
    EXPECT_EQ(progress[54], 2);
    EXPECT_EQ(progress[53], 1);
    EXPECT_EQ(theCollectionSets::Get().UpdateSetProgress(1), 1);
    EXPECT_EQ(theCollectionSets::Get().UpdateSetProgress(3), 0);
    EXPECT_EQ(progress[53], 2);
}

TEST_F(HouseholdRecords, StatisticsResetKeepsTheMarker) {
    theStatistics stats;
    stats.SetWord(20, 5);
    stats.Reset();
    EXPECT_EQ(stats.GetWord(theStatistics::eStat_ResetMarker), 99u);
    EXPECT_EQ(stats.GetWord(20), 0u);
    EXPECT_EQ(stats.GetWord(26), 0u);
}
