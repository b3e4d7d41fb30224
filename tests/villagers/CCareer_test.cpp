/*
 * Checks the career rules against fixed tables and single work shifts. Some tests ask CCareer
 * directly for pay, group and titles. Others give villager 0 a career in a known state, run
 * DoWorkShift and read back level, experience, salary or bank balance. Achievement reports pass
 * through a hook into a static list that the fixture empties before each test. Tests that script
 * the random generator clear the script again before they end.
 */
#include "villagers/CCareer.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/theBankAccount.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivRandom.h"
#include "tests/villagers/VillagerTestSupport.h"

namespace {

class CareerTest : public kivtest::VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        // The list is static so that the hook can reach it without a capture; without this clear,
        // entries of the previous test would remain.
        achievements.clear();
        // The collection-set progress is reported with amount 0 when nothing is owned.
        theSubsystemLinks::Get().addAchievementProgress = [](int id, int amount) {
            if (amount > 0) achievements.push_back(id);
        };
        v = g_VillagerManager.GetVillager(0);
        v->Spawn(5, 0, 500, nullptr, nullptr, 0, 0, 0, 0, 0, 0, false);
    }

    CVillager* v = nullptr;
    static std::vector<int> achievements;
};
std::vector<int> CareerTest::achievements;

// One step outside the table pays 0 instead of failing: jobs -1 and 132, levels -1 and 8.
TEST_F(CareerTest, SalaryTable) {
    struct Case {
        int32_t job, level, salary;
    };
    // profile letters: job 0 A, 1 B, 2 C, 60 K, 90 O, 131 C
    const Case cases[] = {{0, 0, 30},   {0, 7, 100},  {2, 7, 230},  {2, 0, 5},    {1, 3, 38},
                          {50, 1, 20},  {50, 4, 40},  {90, 7, 80},  {131, 6, 150}, {132, 0, 0},
                          {-1, 0, 0},   {5, 8, 0},    {5, -1, 0}};
    for (const Case& c : cases) EXPECT_EQ(GetJobSalary(c.job, c.level), c.salary) << c.job << "/" << c.level;
}

TEST_F(CareerTest, GroupsTitlesAndLevelNames) {
    CCareer c;
    c.Clear();
    EXPECT_EQ(c.GetCareerGroup(), 0);
    EXPECT_STREQ(c.GetJobTitle(), "");
    EXPECT_STREQ(c.GetLevelName(), "");
    // The pairs sit on both sides of each border: 37 is still group 1, 38 starts group 2, 94 ends
    // it and 95 starts group 3.
    const std::pair<int32_t, int> groups[] = {{0, 1}, {37, 1}, {38, 2}, {94, 2}, {95, 3}, {131, 3}};
    for (auto [job, group] : groups) {
        c.job = job;
        EXPECT_EQ(c.GetCareerGroup(), group) << job;
    }
    c.job = 0;
    c.level = 7;
    EXPECT_STREQ(c.GetJobTitle(), "Pastry Designer");
    EXPECT_STREQ(c.GetLevelName(), "Master");
    // Title ids go past the job range: 263 has a title, although job 132 already has no salary.
    EXPECT_STREQ(GetJobTitleById(132 + 131), "Pen Designer");
}

TEST_F(CareerTest, RandomJobStartsAtLevelZero) {
    kivRandom::SetScript({2});
    CCareer c;
    // The draw of 2 picks job 2, whose level 0 salary is 5. Experience starts at 10, not at 0.
    c.RollRandomJob();
    kivRandom::SetScript({});
    EXPECT_EQ(c.job, 2);
    EXPECT_EQ(c.level, 0);
    EXPECT_EQ(c.experience, 10);
    EXPECT_EQ(c.salary, 5);
}

// The base gain is an integer division, and low levels multiply it: level 0 gives 20 x 7 = 140,
// level 1 gives 10 x 3 = 30, level 2 gives 6 x 2 = 12, and level 6 just 20 / 7 = 2.
TEST_F(CareerTest, ShiftGainsExperienceByLevelAndSkill) {
    struct Case {
        int32_t level;
        int32_t expectedGain;
    };
    // No collectible of the career's set is owned, so the skill is 0: gain = 20 / (level + 1)
    const Case cases[] = {{0, 140}, {1, 30}, {2, 12}, {3, 5}, {6, 2}};
    for (const Case& c : cases) {
        v->career = CCareer{10, c.level, 100, GetJobSalary(10, c.level)};
        v->career.DoWorkShift(*v, false, false);
        EXPECT_EQ(v->career.experience, 100 + c.expectedGain) << c.level;
    }
}

TEST_F(CareerTest, TopLevelShiftOnlyPays) {
    theBankAccount::Get().SetBalance(0);
    v->career = CCareer{2, 7, 3000, 230};
    v->career.DoWorkShift(*v, true, false);
    EXPECT_EQ(v->career.level, 7);
    EXPECT_EQ(v->career.experience, 3000);
    // The shift pays six hundredths of the salary: 230 x 6 x 0.01 = 13.80, on a balance set to 0
    // first.
    EXPECT_FLOAT_EQ(theBankAccount::Get().GetBalance(), 230 * 6 * 0.01f);
    for (int id : achievements) EXPECT_TRUE(id < 49 || id > 52) << id;  // earnings only, no promotion
}

TEST_F(CareerTest, PromotionRaisesLevelAndCelebrates) {
    static int celebrations = 0;
    celebrations = 0;
    g_ActivityTable.SetScript(100, [](CVillager*) { ++celebrations; });
    // A second villager is present because one promotion must start activity 100 for both of them.
    CVillager* other = g_VillagerManager.GetVillager(1);
    other->Spawn(5, 1, 500, nullptr, nullptr, 0, 0, 0, 0, 0, 0, false);
    v->career = CCareer{40, 2, 2990, GetJobSalary(40, 2)};
    v->career.DoWorkShift(*v, false, false);  // +20 / 3 x 2 = 12
    EXPECT_EQ(v->career.level, 3);
    // 2990 + 12 = 3002 completes the level. Experience restarts at 0, so the 2 points over are
    // dropped.
    EXPECT_EQ(v->career.experience, 0);
    EXPECT_EQ(v->career.salary, GetJobSalary(40, 3));
    EXPECT_EQ(achievements, std::vector<int>{49});
    EXPECT_EQ(celebrations, 2);
    EXPECT_EQ(state->GetLifeEvent(0).kind, 3);

    // Starting from experience 0 shows that a forced promotion needs none. Reaching level 7
    // reports 49 again and then 50.
    v->career = CCareer{40, 6, 0, GetJobSalary(40, 6)};
    v->career.DoWorkShift(*v, false, true);  // a forced promotion to the top
    EXPECT_EQ(v->career.level, 7);
    EXPECT_EQ(achievements, (std::vector<int>{49, 49, 50}));
}

// Without a job, neither high experience nor the forced flag may move the level away from -1.
TEST_F(CareerTest, JoblessShiftsNeverPromote) {
    v->career.Clear();
    v->career.experience = 2990;
    v->career.DoWorkShift(*v, true, true);
    EXPECT_EQ(v->career.job, -1);
    EXPECT_EQ(v->career.level, -1);
    EXPECT_EQ(v->career.salary, 0);
    EXPECT_TRUE(achievements.empty());
}

TEST_F(CareerTest, WorkSucceedsAlwaysUntilTheWorkTipWasShown) {
    static bool shown = false;
    CVillagerLinks::Get().isTipShown = [](int tip) { return tip == 2004 && shown; };
    CCareer c{0, 0, 0, 30};
    kivRandom::SetScript({90});  // RandomInt(160) = 90, not below 90
    shown = false;
    // A draw of 90 would fail, yet the work succeeds as long as tip 2004 is unshown. Once it is
    // shown, 90 fails and 89 succeeds.
    EXPECT_TRUE(c.RollWorkSuccess());
    shown = true;
    EXPECT_FALSE(c.RollWorkSuccess());
    kivRandom::SetScript({89});
    EXPECT_TRUE(c.RollWorkSuccess());
    kivRandom::SetScript({});
}

}  // namespace
