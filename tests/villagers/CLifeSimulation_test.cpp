/*
 * Checks how CLifeSimulation turns elapsed play time into age, and age into upkeep, births and
 * deaths. AdvanceAges adds the seconds since a villager's last tick to an accumulator, caps it,
 * and converts whole units into age; UpkeepHousehold then runs one upkeep step for each unit until
 * the step counter has caught up with the age. The tests set the clock, the speed, the counters
 * and the random draws by hand, so that one call does a known amount of work. The villagers,
 * family history, walk map, pantry and bank are global, so tests set up the parts they depend on.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/theBankAccount.h"
#include "core/theFoodPantry.h"
#include "core/theGameClock.h"
#include "engine/kivRandom.h"
#include "tests/villagers/VillagerTestSupport.h"
#include "villagers/CAutonomy.h"
#include "villagers/CFamilyHistory.h"
#include "villagers/CLifeSimulation.h"
#include "world/CFurnitureManager.h"
#include "world/CWalkMap.h"

namespace {

using kivtest::VillagerTest;

class LifeSimulationTest : public VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        // Tests move lastTick back by as much as 200000 seconds, which would wrap below zero in
        // unsigned time if the clock started near 0.
        SetPlayNow(1'000'000);  // room for ticks far in the past
        g_FamilyHistory.Clear();
        state->speedSetting = 10;
    }
    // The history is global and deaths or births in one test could otherwise be seen by the next.
    void TearDown() override {
        g_FamilyHistory.Clear();
        VillagerTest::TearDown();
    }
    CVillager& Spawn(int32_t gender, int32_t age) {
        const int slot = g_VillagerManager.SpawnVillager(1, gender, age);
        EXPECT_GE(slot, 0);
        return *g_VillagerManager.GetVillager(slot);
    }
};

// Only 5, 10 and 20 are running speeds. Values from 999 up mean paused, while 998 is just another
// unknown setting and falls back to 10.
TEST(LifeSimulationRules, SpeedSettingsOutsideTheChoicesRunAtTen) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {{5, 5},   {10, 10},   {20, 20}, {7, 10},
                                                            {0, 10},  {-3, 10},   {998, 10}, {999, 999},
                                                            {2000, 999}};
    for (auto [setting, speed] : cases) EXPECT_EQ(CLifeSimulation::EffectiveSpeed(setting), speed) << setting;
}

// Two limits are at work. Anything above a day is cut to 86400, even at speed 10 without catch-up,
// where 90000 does not fall to 31000. Below a day, a running game is cut to 38200, 31000 or 23800
// seconds at speed 5, 10 or 20, while a catch-up keeps its 50000. The last case exceeds 32 bits,
// so the cap has to come before narrowing.
TEST(LifeSimulationRules, AccumulatorCapsOnlyEverLower) {
    struct Case {
        uint64_t seconds;
        int32_t speed;
        bool catchUp;
        uint32_t expected;
    };
    const std::vector<Case> cases = {
        {40000, 10, false, 31000}, {35000, 5, false, 35000}, {40000, 5, false, 38200}, {30000, 20, false, 23800},
        {20000, 20, false, 20000}, {25000, 20, false, 23800}, {90000, 10, true, 86400}, {90000, 10, false, 86400},
        {50000, 5, true, 50000},   {5'000'000'000ull, 5, true, 86400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLifeSimulation::ClampAccumulator(c.seconds, c.speed, c.catchUp), c.expected)
            << c.seconds << " at " << c.speed;
}

// A unit lasts speed x 60 seconds. At speed 10 the 40000 seconds are first capped to 31000, which
// gives 51 units of 600 and leaves 400. At speed 5, 35000 gives 116 units of 300 with 200 left,
// and at speed 20, 20000 gives 16 units of 1200 with 800 left.
TEST_F(LifeSimulationTest, AgeingTurnsSecondsIntoUnitsAndKeepsTheRest) {
    struct Case {
        int32_t speed;
        uint32_t accumulated;
        int32_t units;
        uint32_t left;
    };
    // Each starts 0 seconds after its last tick with the accumulator preloaded.
    for (const Case& c : std::vector<Case>{{10, 40000, 51, 400}, {5, 35000, 116, 200}, {20, 20000, 16, 800}}) {
        state->speedSetting = c.speed;
        CVillager& v = Spawn(0, 300);
        v.career.job = 5;  // nobody leaves home here
        v.needs.ageSeconds = c.accumulated;
        v.needs.lastTick = PlayNow();
        CLifeSimulation::AdvanceAges(false);
        EXPECT_EQ(v.identity.age, 300 + c.units) << c.speed;
        EXPECT_EQ(v.needs.ageSeconds, c.left) << c.speed;
        // Frees the villager so that the next case does not age it again.
        v.inUse = 0;
    }
}

TEST_F(LifeSimulationTest, ACatchUpAccountsAtMostOneDay) {
    state->speedSetting = 5;
    CVillager& v = Spawn(0, 300);
    // The job matters here: 288 units carry the villager past 380, the age at which a jobless one
    // leaves home.
    v.career.job = 5;
    v.needs.lastTick = PlayNow() - 200000;
    CLifeSimulation::AdvanceAges(true);
    // The 200000 seconds are cut to 86400, and 86400 / 300 is exactly 288 units with no remainder.
    EXPECT_EQ(v.identity.age, 300 + 288);
    EXPECT_EQ(v.needs.ageSeconds, 0u);
}

TEST_F(LifeSimulationTest, AClockThatWentBackCostsNoAgeAndKeepsTheBody) {
    CVillager& alive = Spawn(0, 300);
    alive.needs.lastTick = PlayNow() + 50000;
    CVillager& dead = Spawn(1, 300);
    dead.needs.health = 0;
    // A last tick in the future must count as no elapsed time. Plain unsigned subtraction would
    // give a huge number and clear the body away at once.
    dead.needs.lastTick = PlayNow() + 500000;
    CLifeSimulation::AdvanceAges(false);
    EXPECT_EQ(alive.identity.age, 300);
    // The tick is pulled back to the present, so ageing resumes from now instead of waiting for
    // the clock to catch up.
    EXPECT_EQ(alive.needs.lastTick, PlayNow());
    EXPECT_TRUE(dead.inUse);
    // At speed 10 this is 240 units of 600 seconds, long enough for the body to be removed.
    dead.needs.lastTick = PlayNow() - 240 * 600;
    CLifeSimulation::AdvanceAges(false);
    EXPECT_FALSE(dead.inUse);
}

TEST_F(LifeSimulationTest, PausedSpeedStopsAgeingAndUpkeep) {
    state->speedSetting = 999;
    CVillager& v = Spawn(0, 300);
    v.needs.lastTick = PlayNow() - 80000;
    CLifeSimulation::AdvanceAges(false);
    CLifeSimulation::UpkeepHousehold();
    EXPECT_EQ(v.identity.age, 300);
    EXPECT_EQ(v.needs.upkeepStep, 300);
    // Time spent paused is dropped, not stored: a remainder here would turn into a jump in age
    // once the speed is set back.
    EXPECT_EQ(v.needs.ageSeconds, 0u);
}

TEST_F(LifeSimulationTest, AJoblessVillagerTurning380LeavesHomeOnce) {
    CVillager& v = Spawn(0, 379);
    v.career.Clear();
    v.needs.lastTick = PlayNow() - 600;
    CLifeSimulation::AdvanceAges(false);
    EXPECT_EQ(v.identity.age, 380);
    EXPECT_TRUE(v.leftHome);
    // Leaving home keeps the slot in use, so inUse alone does not tell whether a villager is in
    // the household; IsPresent does.
    EXPECT_TRUE(v.inUse);
    EXPECT_FALSE(v.IsPresent());
    EXPECT_EQ(state->GetLifeEvent(0).kind, CLifeSimulation::kLeftHomeLifeEvent);
    v.needs.lastTick = PlayNow() - 600;
    CLifeSimulation::AdvanceAges(false);
    EXPECT_EQ(v.identity.age, 380);  // gone: no longer aged here
}

TEST_F(LifeSimulationTest, StarvingVillagersLoseHealthUntilFourteen) {
    // Adding the negative of the current stock empties the pantry whatever it started with.
    theFoodPantry::Get().AddFood(-theFoodPantry::Get().GetFood());
    ASSERT_LE(theFoodPantry::Get().GetFood(), 0);
    CVillager& six = Spawn(0, 400);
    six.identity.nameIndex = 6;
    six.career.Clear();
    six.needs.health = 20;
    six.needs.upkeepStep = 401;  // steps that are not multiples of 3 or 4: no drift
    six.identity.age = 402;
    CLifeSimulation::UpkeepStep(six);
    EXPECT_LE(six.needs.health, 19);
    for (int k = 0; k < 40; ++k) {
        // A step moves the counter on, so it is set back to 401 to repeat the same drift-free
        // step. Forty repeats are far more than the few points down to 14 need, which shows that
        // the loss stops there.
        six.needs.upkeepStep = 401;
        CLifeSimulation::UpkeepStep(six);
    }
    EXPECT_EQ(six.needs.health, 14);
}

TEST_F(LifeSimulationTest, OldAgeDeathChanceGrowsEveryTwentySteps) {
    CVillager& v = Spawn(0, 1121);
    v.career.Clear();
    v.needs.upkeepStep = 1120;
    // Food is stocked so that hunger plays no part in the health checked below.
    theFoodPantry::Get().AddFood(500);
    // Step 1120: chance (56 - 55) x 10 = 10 percent; a draw of 9 kills, 10 spares.
    for (auto [draw, dies] : std::vector<std::pair<int, bool>>{{10, false}, {9, true}}) {
        // Both values are restored for each draw, because the step changes them and the chance
        // depends on the step number: 1120 / 20 = 56.
        v.needs.health = 80;
        v.needs.upkeepStep = 1120;
        kivRandom::SetScript({draw});
        CLifeSimulation::UpkeepStep(v);
        EXPECT_EQ(v.needs.health <= 0, dies) << draw;
    }
    // The script is global, so it is emptied to keep later tests from drawing these numbers.
    kivRandom::SetScript({});
}

TEST_F(LifeSimulationTest, TwinsAreBornIntoBothReservedSlots) {
    CVillager& mother = Spawn(1, 400);
    CVillager& a = Spawn(0, 0);
    CVillager& b = Spawn(1, 0);
    CVillager& c = Spawn(0, 0);
    // The three are spawned only to obtain real slots and then released, as a reserved slot has to
    // be free for a birth to fill it.
    for (CVillager* baby : {&a, &b, &c}) baby->inUse = 0;
    state->reservedVillagerSlots[0] = a.slotIndex;
    state->reservedVillagerSlots[1] = b.slotIndex;
    state->reservedVillagerSlots[2] = c.slotIndex;
    mother.needs.pregnancyStart = 370;
    mother.needs.babyCount = 2;
    // Exactly one step, 399, is due before the counter reaches the age of 400, and it brings the
    // pregnancy begun at 370 to its end. With a baby count of 2 the first two reservations are
    // used up and the third stays.
    mother.needs.upkeepStep = 399;
    mother.identity.age = 400;
    CLifeSimulation::UpkeepHousehold();
    EXPECT_TRUE(a.inUse);
    EXPECT_TRUE(b.inUse);
    EXPECT_FALSE(c.inUse);
    EXPECT_EQ(state->reservedVillagerSlots[0], -1);
    EXPECT_EQ(state->reservedVillagerSlots[1], -1);
    EXPECT_EQ(state->reservedVillagerSlots[2], c.slotIndex);
    EXPECT_FALSE(mother.IsPregnant());
    EXPECT_EQ(mother.needs.babyCount, 0);
}

TEST_F(LifeSimulationTest, OnlyTheFirstDeathOfACallGathersTheHousehold) {
    std::vector<int> started;
    g_ActivityTable.SetScript(240, [](CVillager* v) { v->currentActivity = 240; });
    g_ActivityTable.SetScript(241, [](CVillager*) {});
    CVillager& mourner = Spawn(0, 400);
    CVillager& first = Spawn(0, 1500);
    CVillager& second = Spawn(1, 1500);
    CLifeSimulation::ConnectToGame();
    for (CVillager* v : {&first, &second}) v->needs.health = 0;
    // The second argument is the position of this death within the call. Position 0 sends the
    // others to activity 240; a later one starts only the dead villager's own 241, so mourners are
    // not restarted.
    CLifeSimulation::StartDeath(first.slotIndex, 0);
    EXPECT_EQ(mourner.currentActivity, 240);
    EXPECT_EQ(first.currentActivity, 241);
    // Cleared so that a second gathering would show up as 240 again.
    mourner.currentActivity = 0;
    CLifeSimulation::StartDeath(second.slotIndex, 1);
    EXPECT_EQ(mourner.currentActivity, 0);
    EXPECT_EQ(second.currentActivity, 241);
}

// The ground about the gathering place is closed and there is no bed or seat: the
// household gathers where the villager fell, and the mourners find the place written.
TEST_F(LifeSimulationTest, BlockedDeathPlaceGathersTheHouseholdAtTheBody) {
    g_furnitureManager.Reset();  // no bed, no seat
    // Closing every cell leaves no open spot near the usual place, which forces the fallback to
    // the body's position.
    for (int row = 0; row < CWalkMap::kSize; ++row)
        for (int column = 0; column < CWalkMap::kSize; ++column) g_WalkMap.SetCell(row, column, true, 0, 0, 0, 0);
    // The script lambdas capture nothing, so they hand their results out through statics. Those
    // outlive the test and are therefore set to a value no real place has.
    static WorldPoint seenGather, seenRest;
    seenGather = seenRest = WorldPoint{-1, -1};
    g_ActivityTable.SetScript(240, [](CVillager* v) {
        v->currentActivity = 240;
        // Read while the mourner's activity starts: the points have to be stored before the
        // activity begins, or the script would see old ones.
        seenGather = g_VillagerManager.GetGatherPoint();
        seenRest = g_VillagerManager.GetRestPoint();
    });
    g_ActivityTable.SetScript(241, [](CVillager*) {});
    CVillager& mourner = Spawn(1, 400);
    mourner.SetFeetPos(700, 800);
    CVillager& dead = Spawn(0, 1500);
    dead.SetFeetPos(1210, 940);
    dead.needs.health = 0;
    CLifeSimulation::ConnectToGame();
    CLifeSimulation::StartDeath(dead.slotIndex, 0);

    const WorldPoint body{1210, 940};
    EXPECT_EQ(g_VillagerManager.GetGatherPoint(), body);
    EXPECT_EQ(seenGather, body);
    EXPECT_EQ(seenRest, g_VillagerManager.GetRestPoint());
    EXPECT_EQ(mourner.GetFeetPos(), body);
    EXPECT_EQ(mourner.currentActivity, 240);
    // The walk map is global too, so the closed cells are overwritten before another test uses it.
    for (int row = 0; row < CWalkMap::kSize; ++row)
        for (int column = 0; column < CWalkMap::kSize; ++column) g_WalkMap.SetCode(row, column, 0);
}

// A household of four lives one game year (20 age units) at speed 5, one minute a tick.
TEST_F(LifeSimulationTest, AHouseholdOfFourKeepsItsInvariantsForAYear) {
    state->speedSetting = 5;
    // A fixed seed makes the year's random draws the same on each run.
    kivRandom::Seed(2024);
    theFoodPantry::Get().AddFood(400);
    CVillager* family[4] = {&Spawn(0, 400), &Spawn(1, 400), &Spawn(0, 120), &Spawn(1, 60)};
    family[0]->career.job = 40;
    family[0]->career.level = 1;
    // The salary is worked out from job and level, so it is refreshed after both are set; the
    // expected balance reads it directly.
    family[0]->career.RefreshSalary();
    family[1]->career.job = 100;
    family[1]->career.level = 0;
    family[1]->career.RefreshSalary();
    for (CVillager* v : {family[2], family[3]}) v->career.Clear();
    int32_t ages[4];
    for (int i = 0; i < 4; ++i) ages[i] = family[i]->identity.age;
    theBankAccount::Get().SetBalance(100.0f);
    theBankAccount::Get().SetLastInterestTimeForTest(theGameClock::Get().Now());  // no interest within the year
    double expectedBalance = 100.0;
    uint32_t now = PlayNow();
    // At speed 5 a unit is 300 seconds, so 100 ticks of 60 seconds make 6000 seconds, or 20 units.
    for (int tick = 0; tick < 100; ++tick) {
        // Pay due this tick, counted from the steps the household is about to take.
        now += 60;
        SetPlayNow(now);
        CLifeSimulation::AdvanceAges(false);
        // This has to sit between ageing and upkeep, while the step counter still lags behind the
        // age. Steps divisible by 3 pay a quarter of the salary: from 400 to 419 those are 402,
        // 405, 408, 411, 414 and 417, six payments. The cast repeats the rounding of a float
        // payment.
        for (CVillager* v : family)
            for (int32_t s = v->needs.upkeepStep; v->IsAlive() && s < v->identity.age; ++s)
                if (s % 3 == 0) expectedBalance += static_cast<float>(v->career.salary * 6 / 24.0);
        CLifeSimulation::UpkeepHousehold();
        std::set<int> slots;
        for (int i = 0; i < 4; ++i) {
            const CVillager& v = *family[i];
            ASSERT_TRUE(slots.insert(v.slotIndex).second);
            ASSERT_EQ(g_VillagerManager.GetVillager(v.slotIndex), &v);
            EXPECT_GE(v.identity.age, ages[i]);
            ages[i] = v.identity.age;
            // Upkeep must leave no step pending, or the next tick's forecast would count it twice.
            EXPECT_EQ(v.needs.upkeepStep, v.identity.age);
            for (int32_t need : {v.needs.energy, v.needs.happiness, v.needs.hunger, v.needs.dirtiness, v.needs.bladder}) {
                EXPECT_GE(need, 1);
                EXPECT_LE(need, 100);
            }
            // Health may reach 0, which means death, whereas the other needs stop at 1.
            EXPECT_GE(v.needs.health, 0);
            EXPECT_LE(v.needs.health, 100);
        }
        EXPECT_NEAR(theBankAccount::Get().GetBalance(), expectedBalance, 0.05);
    }
    EXPECT_EQ(family[0]->identity.age, 420);
    EXPECT_EQ(family[3]->identity.age, 80);
    EXPECT_GT(theBankAccount::Get().GetBalance(), 100.0f);
}

}  // namespace
