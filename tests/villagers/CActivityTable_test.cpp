/*
 * Checks the tables that map an activity or pet behaviour id to a script, and the way a villager
 * starts an activity through them. A script is registered for an id, Dispatch calls it, and the
 * result is seen in static members that the scripts write to. Ids outside a table and slots
 * without a script make Dispatch return false.
 */
#include "activities/CActivityTable.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/villagers/VillagerTestSupport.h"
#include "villagers/CPetBehaviorTable.h"

namespace {

class ActivityTableTest : public kivtest::VillagerTest {
protected:
    // The scripts are lambdas without captures, so they can only report back through static
    // members.
    static CActivityParam received;
    static int calls;
};
CActivityParam ActivityTableTest::received;
int ActivityTableTest::calls = 0;

TEST_F(ActivityTableTest, DispatchChecksTheIdAgainstItsTable) {
    calls = 0;
    CActivityTable table;
    table.Clear();
    // 410 is the last valid activity id, so 411 is the first one refused; for pets the pair is 19
    // and 20. The null villager does no harm here because the script ignores it.
    ASSERT_TRUE(table.SetScript(410, [](CVillager*) { ++calls; }));
    EXPECT_FALSE(table.SetScript(411, [](CVillager*) { ++calls; }));
    EXPECT_TRUE(table.Dispatch(nullptr, 410, CActivityParam::None()));
    EXPECT_FALSE(table.Dispatch(nullptr, 409, CActivityParam::None()));  // empty slot
    EXPECT_FALSE(table.Dispatch(nullptr, 411, CActivityParam::None()));
    EXPECT_FALSE(table.Dispatch(nullptr, -1, CActivityParam::None()));
    EXPECT_EQ(calls, 1);
    EXPECT_NE(ReadLog().find("No activity script for id 411"), std::string::npos);

    CPetBehaviorTable pets;
    pets.Clear();
    EXPECT_FALSE(pets.SetScript(20, [](CPet*) { ++calls; }));
    EXPECT_TRUE(pets.SetScript(19, [](CPet*) { ++calls; }));
    EXPECT_FALSE(pets.Dispatch(nullptr, 20, CActivityParam::None()));
    EXPECT_TRUE(pets.Dispatch(nullptr, 19, CActivityParam::None()));
    EXPECT_EQ(calls, 2);
    EXPECT_NE(ReadLog().find("No pet behaviour script for id 20"), std::string::npos);
}

TEST_F(ActivityTableTest, ParameterIsAWholeBlockPassedByValue) {
    CActivityTable table;
    table.Clear();
    table.SetScriptWithParam(361, [](CVillager*, CActivityParam p) { received = p; });
    CActivityParam p = CActivityParam::FromInt(1808);
    table.Dispatch(nullptr, 361, p);
    EXPECT_EQ(received.words[0], 1808);
    // Only the first word carries the integer; the rest must arrive as zero rather than as
    // leftovers.
    for (int i = 1; i < CActivityParam::kWords; ++i) EXPECT_EQ(received.words[i], 0) << i;
    EXPECT_TRUE(table.TakesParameter(361));
    EXPECT_FALSE(table.TakesParameter(100));
}

TEST_F(ActivityTableTest, StartActivityRecordsEvenWithoutAScript) {
    CVillager& v = *g_VillagerManager.GetVillager(0);
    v.Spawn(1, 0, 400, nullptr, nullptr, 0, 0, 0, 0, 0, 0, false);
    // The counter is compared with its value after spawning, so activities begun by Spawn itself
    // do not matter.
    const int32_t started = v.activitiesStarted;
    EXPECT_FALSE(v.StartActivity(123));
    EXPECT_EQ(v.currentActivity, 123);
    EXPECT_EQ(v.activitiesStarted, started + 1);
    EXPECT_FALSE(v.StartActivity(5000));
    // The substitution comes before the activity is recorded, so asking for 98 leaves 310 as the
    // current one.
    CVillagerLinks::Get().substituteActivity = [](CVillager&, int id) { return id == 98 ? 310 : id; };
    v.StartActivity(98);
    EXPECT_EQ(v.currentActivity, 310);
}

}  // namespace
