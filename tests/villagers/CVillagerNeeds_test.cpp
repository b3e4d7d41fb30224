/*
 * Exercises one bare CVillagerNeeds object through its setters, adjusters and periodic updates,
 * then a few villagers taken from g_VillagerManager where household, money or contagion matter.
 * Chance is steered by handing kivRandom::SetScript the draws in the order the code asks for them,
 * and tests end such a stretch with an empty script. The play clock stands at 1000 unless a test
 * moves it, so end times are written relative to that. Most tests are tables of worked cases
 * placed just on either side of a threshold, which makes a shifted border fail by name.
 */
#include "villagers/CVillagerNeeds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/theBankAccount.h"
#include "core/theFoodPantry.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivRandom.h"
#include "tests/villagers/VillagerTestSupport.h"

namespace {

// Googletest builds a new fixture for each test, so n starts fresh each time. It belongs to no
// villager in the manager; tests that need a household use the needs of a spawned villager
// instead.
class VillagerNeedsTest : public kivtest::VillagerTest {
protected:
    CVillagerNeeds n;
};

TEST_F(VillagerNeedsTest, SettersClampToTheirRanges) {
    struct Case {
        // Pointers to members let one loop drive every setter together with the field it writes. A
        // new meter only needs a row here.
        void (CVillagerNeeds::*set)(int32_t);
        int32_t CVillagerNeeds::*field;
        int32_t lo, hi;
        const char* what;
    };
    const Case cases[] = {
        {&CVillagerNeeds::SetEnergy, &CVillagerNeeds::energy, 1, 100, "energy"},
        {&CVillagerNeeds::SetHappiness, &CVillagerNeeds::happiness, 1, 100, "happiness"},
        {&CVillagerNeeds::SetMood, &CVillagerNeeds::mood, -500, 500, "mood"},
        {&CVillagerNeeds::SetHunger, &CVillagerNeeds::hunger, 1, 100, "hunger"},
        {&CVillagerNeeds::SetDirtiness, &CVillagerNeeds::dirtiness, 1, 100, "dirtiness"},
        {&CVillagerNeeds::SetBladder, &CVillagerNeeds::bladder, 1, 100, "bladder"},
        {&CVillagerNeeds::SetFertility, &CVillagerNeeds::fertility, 1, 100, "fertility"},
        {&CVillagerNeeds::SetWantsChildren, &CVillagerNeeds::wantsChildren, 1, 99, "wants children"},
    };
    // The inputs -600 and 600 lie outside even the widest range, mood's -500 to 500, so both
    // limits are hit for each row. The third call, lo + 1, shows that a value inside the range is
    // stored unchanged: -499 for mood, 2 for energy.
    for (const Case& c : cases) {
        (n.*c.set)(-600);
        EXPECT_EQ(n.*c.field, c.lo) << c.what;
        (n.*c.set)(600);
        EXPECT_EQ(n.*c.field, c.hi) << c.what;
        (n.*c.set)(c.lo + 1);
        EXPECT_EQ(n.*c.field, c.lo + 1) << c.what;
    }
}

TEST_F(VillagerNeedsTest, HalvingRulesOfTheAdjusters) {
    // Halving is integer division that drops the fraction, so a change of one point vanishes
    // inside a halving zone. Health 12 with -10 loses 5 and gives 7, 14 with -1 loses nothing, and
    // 14 with -2 loses 1. The zone is chosen by the value before the change: 90 with +1 still
    // reaches 91.
    struct Case {
        const char* what;
        int32_t start, delta, expected;
    };
    // health: a loss below 15 and a gain from 91 count half
    const Case health[] = {{"loss at 12", 12, -10, 7}, {"gain at 95", 95, 10, 100}, {"loss at 15", 15, -1, 14},
                           {"loss at 14", 14, -1, 14}, {"loss of 2 at 14", 14, -2, 13}, {"gain at 90", 90, 1, 91},
                           {"gain of 1 at 91", 91, 1, 91}, {"death", 20, -30, 0}};
    for (const Case& c : health) {
        n.SetHealth(c.start, -1);
        n.AdjustHealth(c.delta, CVillagerNeeds::kCauseStarvation);
        EXPECT_EQ(n.health, c.expected) << c.what;
    }
    // energy and hunger: a loss below 10 and a gain from 81 count half
    const Case meter[] = {{"gain at 85", 85, 5, 87}, {"gain at 80", 80, 5, 85}, {"loss at 9", 9, -4, 7},
                          {"loss at 10", 10, -4, 6},  {"gain at 81", 81, 5, 83}, {"floor", 3, -9, 1}};
    for (const Case& c : meter) {
        n.SetHunger(c.start);
        n.AdjustHunger(c.delta);
        EXPECT_EQ(n.hunger, c.expected) << "hunger " << c.what;
        n.SetEnergy(c.start);
        n.AdjustEnergy(c.delta);
        EXPECT_EQ(n.energy, c.expected) << "energy " << c.what;
    }
}

// Six losses take health from 20 to 14, and the other 44 are each halved to nothing. Repeated
// one-point losses therefore cannot kill; death needs a loss of at least two points at a time.
// Health never reaches 0, so no cause is recorded.
TEST_F(VillagerNeedsTest, SingleLossesStopAt14) {
    n.SetHealth(20, -1);
    for (int i = 0; i < 50; ++i) n.AdjustHealth(-1, CVillagerNeeds::kCauseStarvation);
    EXPECT_EQ(n.health, 14);
    EXPECT_EQ(n.causeOfDeath, -1);
}

TEST_F(VillagerNeedsTest, CauseOfDeathIsKeptOnlyAtZero) {
    n.SetHealth(0, CVillagerNeeds::kCauseOldAge);
    EXPECT_EQ(n.causeOfDeath, CVillagerNeeds::kCauseOldAge);
    // The cause passed along with a health above zero is dropped, and the one stored before is
    // wiped too, so a revived villager does not carry an old cause.
    n.SetHealth(5, CVillagerNeeds::kCauseOldAge);
    EXPECT_EQ(n.causeOfDeath, -1);
}

// Counting also changes state: CountActiveBuffs clears the flag of a buff whose end lies before
// the clock. The comparison is strict, so an end equal to now, as for buff 3, still counts as
// running.
TEST_F(VillagerNeedsTest, LapsedBuffsAreSwitchedOff) {
    n.Reset(300);
    n.buff[1] = 1;
    n.buffEnd[1] = 999;  // before now (1000)
    n.buff[3] = 1;
    n.buffEnd[3] = 1000;
    EXPECT_EQ(n.CountActiveBuffs(), 1);
    EXPECT_EQ(n.buff[1], 0);
    EXPECT_EQ(n.buff[3], 1);
}

TEST_F(VillagerNeedsTest, DiseasesRunForSixToSeventeenHoursAndEarlyCuresCount) {
    // Static storage lets the lambda reach the list without a capture, and keeps the list alive
    // after the test body returns while the link may still be installed. It is cleared because a
    // static keeps its contents between runs.
    static std::vector<int> achievements;
    achievements.clear();
    theSubsystemLinks::Get().addAchievementProgress = [](int id, int) { achievements.push_back(id); };
    n.Reset(300);
    // The draw is added to the shortest course of six hours: 11 gives 17 hours, so the end is 1000
    // + 61200 = 62200. A draw of 0 gives six hours, as the contagion test shows.
    kivRandom::SetScript({11});
    n.StartDisease(3);
    kivRandom::SetScript({});
    EXPECT_TRUE(n.IsIll());
    EXPECT_EQ(n.diseaseEnd[3], 1000u + 17 * 3600);
    n.CureDisease(3);
    // This length is not scripted, but the clock does not move between start and cure, and even
    // the shortest course would still be running. The cure is early whatever was drawn.
    n.StartDisease(0);
    n.CureDisease(0);
    n.disease[5] = 1;  // set without an end time: its course is over, no achievement
    n.CureDisease(5);
    EXPECT_EQ(achievements, (std::vector<int>{32, 35}));
    EXPECT_FALSE(n.IsIll());
}

TEST_F(VillagerNeedsTest, ConceptionRoll) {
    static bool tipShown = false;
    static std::vector<int> requested;
    requested.clear();
    CVillagerLinks::Get().isTipShown = [](int) { return tipShown; };
    CVillagerLinks::Get().requestTip = [](int tip) { requested.push_back(tip); };
    // A conception succeeds when the draw is below p. With both fertilities at 40, each side takes
    // (100 - 40) / 3 = 20 from 105, which leaves 65, so 64 succeeds and 65 fails. Ages count
    // twenty to the year: 600 is 30 years and 700 is 35.
    struct Case {
        int32_t herFertility, herAge, hisAge, hisFertility;
        bool shown;
        int draw;
        bool expected;
        const char* what;
    };
    // p = 105 - (100 - his) / 3 - (100 - hers) / 3, less age penalties
    const Case cases[] = {
        {100, 400, 400, 100, true, 99, true, "p 105 always succeeds"},
        {40, 400, 400, 40, true, 64, true, "p 65: draw 64 succeeds"},
        {40, 400, 400, 40, true, 65, false, "p 65: draw 65 fails"},
        {100, 600, 400, 100, true, 99, true, "30 years: no penalty yet"},
        {100, 700, 400, 100, true, 74, true, "35 years: p 105 - 30 = 75"},
        {100, 700, 400, 100, true, 75, false, "35 years: draw 75 fails"},
        {40, 400, 1000, 40, true, 62, true, "his 50 years: p 63"},
        {40, 400, 1000, 40, true, 63, false, "his 50 years: draw 63 fails"},
        {100, 1020, 400, 100, true, 0, false, "51 years: p 0"},
        {100, 1100, 400, 100, true, 0, false, "55 years fails once the tip was shown"},
        {100, 1100, 400, 100, false, 0, false, "55 years fails even the first time"},
        {100, 1000, 400, 100, false, 99, false, "50 years: p 45, and no first try any more"},
        {1, 400, 400, 1, false, 99, true, "the first try always works"},
    };
    // The tip doubles as the memory of a first try. In the last row p is 105 - 33 - 33 = 39, so a
    // draw of 99 would fail, yet the roll succeeds because the tip has not been shown. The rows
    // for 50 and 55 years show that age overrides this gift.
    for (const Case& c : cases) {
        tipShown = c.shown;
        n.fertility = c.herFertility;
        kivRandom::SetScript({c.draw});
        EXPECT_EQ(n.RollConception(c.herAge, c.hisAge, c.hisFertility), c.expected) << c.what;
    }
    kivRandom::SetScript({});
    // Without this check the loop below would pass on an empty list and prove nothing.
    EXPECT_FALSE(requested.empty());
    for (int tip : requested) EXPECT_EQ(tip, 2020);
}

// The borders at 20 and 80 are tested from both sides, 19 against 20 and 79 against 80. The value
// 45 only samples the middle, so the borders around "Maybe" are not fixed here.
TEST_F(VillagerNeedsTest, WantsChildrenText) {
    const std::pair<int32_t, const char*> cases[] = {{1, "No Way"},   {19, "No Way"}, {20, "Not Really"},
                                                     {45, "Maybe"},   {79, "Would Be Nice"},
                                                     {80, "Definitely"}, {99, "Definitely"}};
    for (auto [wants, text] : cases) {
        n.SetWantsChildren(wants);
        EXPECT_STREQ(n.GetWantsChildrenText(), text) << wants;
    }
}

TEST_F(VillagerNeedsTest, HealthDriftAddsUpItsTerms) {
    n.Reset(300);
    // Happiness 10 costs one point and 11 costs none; hunger 90 costs one. With happiness 10 and
    // hunger 100 the result is 50 - 1 - 2 = 47, so extreme hunger weighs double. Buffs are not
    // linear: none leaves health alone, one costs a point, two cancel out and four gain one.
    struct Case {
        int32_t happiness, hunger;
        int buffs;
        int32_t expected;
    };
    const Case cases[] = {{50, 50, 0, 50}, {10, 50, 0, 49}, {11, 50, 0, 50}, {50, 90, 0, 49}, {10, 100, 0, 47},
                          {50, 50, 1, 49}, {50, 50, 4, 51}, {50, 50, 2, 50}};
    for (const Case& c : cases) {
        // At 50, health is far from the zones where AdjustHealth halves a change, so a drift of a
        // single point stays visible.
        n.SetHealth(50, -1);
        n.happiness = c.happiness;
        n.hunger = c.hunger;
        // The first c.buffs flags are switched on and the rest off, which removes what the
        // previous case left. The end of 5000 is well past the clock, so no buff lapses while it
        // is counted.
        for (int b = 0; b < 4; ++b) {
            n.buff[b] = b < c.buffs;
            n.buffEnd[b] = 5000;
        }
        n.UpdateHealthDrift();
        EXPECT_EQ(n.health, c.expected) << c.happiness << "/" << c.hunger << "/" << c.buffs;
    }
}

TEST_F(VillagerNeedsTest, EnergyByTheHour) {
    // Hours 20, 22 and 3 cost 4 points, 5.1 to 17 give 8, and 5.0 and 19 change nothing. The meter
    // gates both directions: no gain at 71 although 70 still rises to 78, and no loss at 9
    // although 10 still falls to 6.
    struct Case {
        float hour;
        int32_t energy;
        int32_t expected;
    };
    const Case cases[] = {{22.0f, 50, 46}, {3.0f, 50, 46}, {12.0f, 50, 58}, {12.0f, 71, 71},
                          {5.0f, 50, 50},  {17.0f, 70, 78}, {19.0f, 50, 50}, {20.0f, 50, 46},
                          {5.1f, 50, 58},  {22.0f, 10, 6},  {22.0f, 9, 9}};
    for (const Case& c : cases) {
        // Reset comes first because the values after it must survive. Happiness and hunger of 50
        // keep the extra penalties out, so only the hour and the energy decide the result.
        n.Reset(300);
        n.energy = c.energy;
        n.happiness = 50;
        n.hunger = 50;
        n.UpdateEnergyByHour(c.hour);
        EXPECT_EQ(n.energy, c.expected) << c.hour;
    }
    n.Reset(300);
    // Every field here is bad enough to add a penalty. The terms sum to -11, and the limit on one
    // step turns 50 into 44 rather than 39.
    n.energy = 50;
    n.happiness = 5;
    n.health = 5;
    n.hunger = 95;
    n.disease[0] = 1;
    n.UpdateEnergyByHour(22.0f);  // -4 -1 -1 -1 -1 -3 held at -6
    EXPECT_EQ(n.energy, 44);
}

TEST_F(VillagerNeedsTest, MoodAddsUpTheHousehold) {
    CVillager& man = *g_VillagerManager.GetVillager(0);
    man.Spawn(5, 0, 400, nullptr, nullptr, 0, 0, 0, 0, 0, 0, false);
    // Job, likes, food and trash are set by hand after Spawn, so the sums below do not depend on
    // what spawning chose. The career values are job, level, experience and salary in that order.
    man.career = CCareer{10, 0, 0, 30};
    man.likes.Clear();
    CVillagerNeeds& m = man.needs;
    theFoodPantry::Get().SetFoodForTest(300);
    state->household[eHousehold_Trash].value = 0;

    // alone and poor: buffs -20, money below 1000 -30, no trash +50, alone -75; halved
    theBankAccount::Get().SetBalance(500);
    m.SetMood(0);
    m.SetHappiness(50);
    m.UpdateMood(man);
    // The terms add up to -75, and halving drops the fraction towards zero, giving -37. That is
    // too small to move happiness, which stays at 50.
    EXPECT_EQ(m.mood, -37);
    EXPECT_EQ(m.happiness, 50);

    // rich with two children: 400 - 20 + 35 + 25 + 25 (a little trash) + 60, held at 500
    for (int slot : {1, 2}) g_VillagerManager.GetVillager(slot)->Spawn(5, 1, 100, nullptr, nullptr, 0, 0, 0, 0, 0, 0, false);
    theBankAccount::Get().SetBalance(60000);
    state->household[eHousehold_Trash].value = 3;
    // UpdateMood leaves the halved sum behind as the new mood, so the starting value must be set
    // again before each scenario. Here the sum is 525, held at 500, and its half is 250.
    m.SetMood(400);
    m.UpdateMood(man);
    EXPECT_EQ(m.happiness, 55);  // k = 500 / 100, capped at 5
    EXPECT_EQ(m.mood, 250);

    // the same, ill: -150, and a good mood turns into -2 happiness
    m.SetMood(400);
    m.disease[2] = 1;
    m.UpdateMood(man);
    EXPECT_EQ(m.mood, 187);
    EXPECT_EQ(m.happiness, 53);
}

TEST_F(VillagerNeedsTest, ContagiousDiseaseRaisesTheChance) {
    CVillager& healthy = *g_VillagerManager.GetVillager(0);
    healthy.Spawn(5, 0, 400, nullptr, nullptr, 0, 0, 0, 0, 0, 0, false);
    CVillager& sick = *g_VillagerManager.GetVillager(1);
    sick.Spawn(5, 1, 400, nullptr, nullptr, 0, 0, 0, 0, 0, 0, false);
    // RandomInt(1000) = 24, then r = 50 (a disease), then its length
    kivRandom::SetScript({24, 50, 0});
    healthy.needs.UpdateDiseases();
    EXPECT_FALSE(healthy.needs.IsIll());  // 24 is not below 10
    // One ill housemate is enough to lift the limit above 24. The same draws are then scripted
    // again so the second pass starts from the first of them, and the healthy villager catches
    // disease 4, the one the other has.
    sick.needs.disease[4] = 1;
    kivRandom::SetScript({24, 50, 0});
    healthy.needs.UpdateDiseases();
    kivRandom::SetScript({});
    EXPECT_EQ(healthy.needs.disease[4], 1);
    EXPECT_EQ(healthy.needs.diseaseEnd[4], 1000u + 6 * 3600);

    // a running disease is cured once its end has passed
    SetPlayNow(1000 + 6 * 3600 + 1);
    healthy.needs.UpdateDiseases();
    EXPECT_FALSE(healthy.needs.IsIll());
}

// This path skips the length draw that StartDisease makes, so the end stays at the zero left by
// Reset. As the achievement test shows, curing such a disease earns nothing.
TEST_F(VillagerNeedsTest, ProneFlagASetsADiseaseWithoutAnEnd) {
    n.Reset(300);
    n.proneA = 1;
    kivRandom::SetScript({10, 3, 2});  // 10 < 50: disease 3; then 2 < 3 clears the flag
    n.UpdateDiseases();
    kivRandom::SetScript({});
    EXPECT_EQ(n.disease[3], 1);
    EXPECT_EQ(n.diseaseEnd[3], 0u);
    EXPECT_EQ(n.proneA, 0);
}

}  // namespace
