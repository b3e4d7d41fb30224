/*
 * Checks how activity ids are tied to script functions and what reaches a script when it is
 * dispatched. Three of the tests fill a local table through a registrar with small counting
 * functions, then compare what was accepted, refused and called. Those functions ignore their
 * villager, which is why the dispatches can pass nullptr. The remaining tests run over the game's
 * real scripts, in a local table, through the test world or in the global table.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "activities/ActivityCatalogue.h"
#include "activities/CActivityRegistrar.h"
#include "tests/activities/ScriptTestSupport.h"

namespace kivtest {
namespace {

using ActivityCatalogue::eForm;
using ActivityCatalogue::FormOf;

// Scripts are registered as plain functions without state of their own, so they report through
// these globals. SetUp puts them back to zero, otherwise counts would carry over between tests.
int g_plainCalls = 0;
int g_paramCalls = 0;
CActivityParam g_received;
// The bodies are alike on purpose: the registrar tells scripts apart by function, not by what they
// do, so three names give three different scripts.
void PlainA(CVillager*) { ++g_plainCalls; }
void PlainB(CVillager*) { ++g_plainCalls; }
void PlainC(CVillager*) { ++g_plainCalls; }
void WithParamA(CVillager*, CActivityParam p) {
    ++g_paramCalls;
    g_received = p;
}

class ActivityDispatchTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        g_plainCalls = g_paramCalls = 0;
        g_received = CActivityParam{};
    }
};

TEST_F(ActivityDispatchTest, EmptyIdsReportNothingRanAndTouchNothing) {
    RegisterAll();
    CVillager& v = AddVillager(0);
    v.PushWork(3);
    v.SetCaption("Busy");
    for (int id : {7, 371}) {
        EXPECT_FALSE(v.StartActivity(id)) << id;
        // The single command is the PushWork from above; a start that fails must leave the running
        // work and the caption alone.
        EXPECT_EQ(v.queue.Count(), 1) << id;
        EXPECT_STREQ(v.caption, "Busy") << id;
    }
}

TEST_F(ActivityDispatchTest, RegistrarHoldsEveryScriptToItsCatalogueForm) {
    CActivityTable table;
    CActivityRegistrar r(table);
    struct Case {
        const char* what;
        bool plain;  // else with a parameter
        int id;
        bool accepted;
    } cases[] = {
        {"plain on a plain id", true, 5, true},
        {"parameter script on a parameter id", false, 45, true},
        {"plain script would lose its parameter", true, 372, false},
        {"parameter script on a plain id", false, 6, false},
        {"an id that stays empty", true, 7, false},
        {"outside the table", true, 411, false},
        {"below the table", false, -1, false},
    };
    // One registrar serves all seven cases, so its count of refusals adds up over the loop.
    // HasScript is also asked about 411 and -1 and must answer false for ids outside the table.
    for (const Case& c : cases) {
        const bool ok = c.plain ? r.Plain(c.id, PlainA) : r.WithParam(c.id, WithParamA);
        EXPECT_EQ(ok, c.accepted) << c.what;
        EXPECT_EQ(table.HasScript(c.id), c.accepted) << c.what;
    }
    EXPECT_EQ(r.Rejected(), 5);
}

TEST_F(ActivityDispatchTest, OnlyTheSharedPairMayShareAScript) {
    CActivityTable table;
    CActivityRegistrar r(table);
    EXPECT_TRUE(r.Plain(162, PlainA));
    EXPECT_TRUE(r.Plain(163, PlainA));
    EXPECT_TRUE(r.Plain(21, PlainB));
    EXPECT_TRUE(r.Plain(21, PlainB));    // the same script twice is harmless
    EXPECT_FALSE(r.Plain(21, PlainA));   // a second, different script is not
    EXPECT_FALSE(r.Plain(5, PlainB));    // nor one script under two ids
    table.Dispatch(nullptr, 162, CActivityParam::None());
    table.Dispatch(nullptr, 163, CActivityParam::None());
    table.Dispatch(nullptr, 21, CActivityParam::None());
    // Ids 162 and 163 both run PlainA and 21 runs PlainB, so three dispatches give three calls;
    // the refused registrations add none.
    EXPECT_EQ(g_plainCalls, 3);
    // Without this mark PlainC would be refused on 21, just as PlainA was above.
    r.MarkReplaceable(21);
    EXPECT_TRUE(r.Plain(21, PlainC));  // a stand-in gives way to its own file's script
}

TEST_F(ActivityDispatchTest, ParameterReachesOnlyParameterScripts) {
    CActivityTable table;
    CActivityRegistrar r(table);
    ASSERT_TRUE(r.WithParam(361, WithParamA));
    ASSERT_TRUE(r.Plain(25, PlainA));
    CActivityParam p = CActivityParam::FromPoint(1808, 77);
    // A value in a later word makes the byte comparison cover the whole parameter, not just the
    // point at its start.
    p.words[7] = -5;
    EXPECT_TRUE(table.Dispatch(nullptr, 361, p));
    EXPECT_EQ(std::memcmp(&g_received, &p, sizeof p), 0);
    EXPECT_TRUE(table.Dispatch(nullptr, 25, p));  // called with the villager alone
    EXPECT_EQ(g_paramCalls, 1);
    EXPECT_EQ(g_plainCalls, 1);
}

TEST_F(ActivityDispatchTest, RegisteredScriptsMatchTheCatalogue) {
    CActivityTable table;
    CActivityRegistrar r(table);
    RegisterScriptFiles(r);
    EXPECT_EQ(r.Rejected(), 0);
    for (int id = 0; id < ActivityCatalogue::kIdCount; ++id) {
        if (!table.HasScript(id)) continue;
        EXPECT_NE(FormOf(id), eForm::Empty) << id;
        EXPECT_EQ(table.TakesParameter(id), FormOf(id) == eForm::WithParam) << id;
    }
    // What is not registered yet is exactly what the registrar reports missing.
    for (int id : r.MissingIds()) EXPECT_FALSE(table.HasScript(id)) << id;
    // Scripted ids and missing ids must together make up the catalogue's total, so a script can
    // neither vanish nor be counted on both sides.
    int scripted = 0;
    for (int id = 0; id < ActivityCatalogue::kIdCount; ++id) scripted += table.HasScript(id) ? 1 : 0;
    EXPECT_EQ(scripted + static_cast<int>(r.MissingIds().size()), ActivityCatalogue::kScriptedIdCount);
}

TEST_F(ActivityDispatchTest, StartUpRegistersTheSameSetAgainAndAgain) {
    // Both calls work on the one global table, so the second must cope with whatever the first
    // left there and still return 0.
    EXPECT_EQ(RegisterActivityScripts(g_ActivityTable), 0);
    EXPECT_EQ(RegisterActivityScripts(g_ActivityTable), 0);  // start-up may run twice
    for (int id : {100, 240, 241, 242, 361, 401, 402}) EXPECT_TRUE(g_ActivityTable.HasScript(id)) << id;
    EXPECT_TRUE(g_ActivityTable.TakesParameter(361));
}

}  // namespace
}  // namespace kivtest
