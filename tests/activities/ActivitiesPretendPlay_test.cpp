#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/activities/ScriptTestSupport.h"

namespace kivtest {
namespace {

class PretendPlayTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
    }
    CVillager& Child(int nameIndex = 1) { return AddVillager(2, 150, 0, nameIndex); }
    std::vector<int> Effects(eCommand command) const {
        std::vector<int> out;
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Effect))
            if (p.command == command) out.push_back(p.a);
        return out;
    }
    // One draw, then the same value for every later one.
    static std::vector<int> Then(int first, int rest) {
        std::vector<int> draws(400, rest);
        draws[0] = first;
        return draws;
    }
    bool Released() const { return !recorder.Of(ePhrase::ReleaseReservations).empty(); }
};

// The kitchen chooser starts at a random spot and searches on, wrapping: the spot it finds
// names the routine (9 A, 10 B, 11 C, 12 and 13 D, which holds nothing).
TEST_F(PretendPlayTest, KitchenChooserRunsTheRoutineOfTheFreeSpotItFinds) {
    struct Case {
        std::vector<int> held;
        int start;               // the chooser's draw: 9 + start
        std::vector<int> taken;  // entries the routine wrote
        bool ran;
    };
    const Case cases[] = {
        {{}, 0, {9}, true},
        {{}, 1, {10}, true},
        {{10}, 1, {11}, true},
        {{9, 10, 11}, 0, {}, true},   // 12 found: D
        {{9, 10, 11}, 3, {}, true},   // 12 free: D
        {{9, 10, 11}, 4, {}, true},   // 13 free: D
        {{11, 12, 13}, 3, {9}, true}, // wraps from 13 to 9
        {{9, 10, 11, 12, 13}, 2, {}, false},
    };
    for (const Case& c : cases) {
        recorder.Clear();
        for (int e = 9; e <= 13; ++e) HoldEntry(e, -1);
        for (int e : c.held) HoldEntry(e, 7);
        CVillager& v = Child();
        v.SetCaption("before");
        Draws({c.start});
        v.StartActivity(5, CActivityParam{});
        Draws({});
        EXPECT_EQ(recorder.EntriesTaken(), c.taken) << "start " << c.start;
        if (c.ran) {
            EXPECT_EQ(recorder.Captions(), std::vector<int>{177});
            EXPECT_TRUE(Released());
        } else {
            EXPECT_TRUE(recorder.phrases.empty());
            EXPECT_STREQ(v.caption, "before");
            EXPECT_TRUE(v.IsQueueEmpty());
        }
        v.ClearCommandQueue(false);
    }
}

TEST_F(PretendPlayTest, ChosenRoutineHoldsItsSpotUntilReleased) {
    CVillager& v = Child();
    Draws({1});
    v.StartActivity(5, CActivityParam{});
    Draws({});
    EXPECT_EQ(Entry(10), v.slotIndex);
    EXPECT_EQ(v.currentActivity, 5);  // the chooser's id stays the villager's activity
    v.ClearCommandQueue(false);
    EXPECT_EQ(Entry(10), -1);
}

// Id 6 goes straight to the first routine without looking, but still takes its spot.
TEST_F(PretendPlayTest, DirectCookRoutineTakesTheFirstSpotWithoutLooking) {
    HoldEntry(9, 7);
    CVillager& v = Child();
    v.StartActivity(6, CActivityParam{});
    EXPECT_EQ(recorder.EntriesTaken(), std::vector<int>{9});
    EXPECT_EQ(Entry(9), v.slotIndex);
    EXPECT_EQ(recorder.Captions(), std::vector<int>{177});
}

// The workshop chooser starts at the name index's spot. The first routine never holds its
// spot, so with the other three held it is always the one that runs.
TEST_F(PretendPlayTest, WorkshopChooserFallsToTheUnheldFirstRoutine) {
    struct Case {
        int nameIndex;
        std::vector<int> held;
        std::vector<int> taken;
        bool ran;
    };
    const Case cases[] = {
        {1, {}, {44}, true},  // (1 + 10) mod 4 = 3: the last spot, routine D
        {2, {}, {}, true},    // the first spot: routine A, which holds nothing
        {3, {}, {42}, true},
        {4, {}, {43}, true},
        {1, {42, 43, 44}, {}, true},
        {3, {42, 43, 44}, {}, true},
        {4, {42, 43, 44}, {}, true},
        {2, {41, 42, 43, 44}, {}, false},
    };
    for (const Case& c : cases) {
        recorder.Clear();
        for (int e = 41; e <= 44; ++e) HoldEntry(e, -1);
        for (int e : c.held) HoldEntry(e, 7);
        CVillager& v = Child(c.nameIndex);
        v.StartActivity(12, CActivityParam{});
        EXPECT_EQ(recorder.EntriesTaken(), c.taken) << "name index " << c.nameIndex;
        EXPECT_EQ(recorder.Captions(), c.ran ? std::vector<int>{179} : std::vector<int>{}) << c.nameIndex;
        if (c.held.size() == 3) {
            EXPECT_EQ(Entry(41), -1);
        }
        v.ClearCommandQueue(false);
    }
}

// Office: an odd (name index + 10) prefers the first desk, an even one the second; with one
// desk free either takes it; with none the child only jumps and sulks.
TEST_F(PretendPlayTest, OfficeTakesTheDeskItsNamePrefersOrTheFreeOne) {
    struct Case {
        int nameIndex;
        bool held29, held30;
        int taken;  // -1: no desk
    };
    const Case cases[] = {
        {1, false, false, 29}, {2, false, false, 30}, {1, true, false, 30},
        {2, false, true, 29},  {1, true, true, -1},   {2, true, true, -1},
    };
    for (const Case& c : cases) {
        recorder.Clear();
        HoldEntry(29, c.held29 ? 7 : -1);
        HoldEntry(30, c.held30 ? 7 : -1);
        CVillager& v = Child(c.nameIndex);
        v.StartActivity(11, CActivityParam{});
        EXPECT_EQ(recorder.Captions(), std::vector<int>{178});
        EXPECT_TRUE(Released());
        if (c.taken < 0) {
            EXPECT_TRUE(recorder.EntriesTaken().empty());
            EXPECT_TRUE(recorder.Has(ePhrase::Move, eCommand::Jump, -1));  // the jump
            EXPECT_TRUE(Effects(eCommand::StartEffect).empty());
        } else {
            EXPECT_EQ(recorder.EntriesTaken(), std::vector<int>{c.taken}) << c.nameIndex;
            const int screen = c.taken == 29 ? 36 : 37;
            EXPECT_EQ(Effects(eCommand::StartEffect), std::vector<int>{screen});
            EXPECT_EQ(Effects(eCommand::StopEffect), std::vector<int>{screen});
        }
        v.ClearCommandQueue(false);
    }
}

// Effects 40 and 43 may already be showing for another activity: then the routine leaves
// them as they are when it starts, and switches them off at the end all the same.
TEST_F(PretendPlayTest, SharedKitchenEffectsAreSwitchedOnOnlyWhenOff) {
    for (bool alreadyOn : {false, true}) {
        recorder.Clear();
        g_Environment.ResetEffects();
        if (alreadyOn) StartEffect(43);
        HoldEntry(9, 7);
        CVillager& v = Child();
        Draws(Then(1, 70));  // the chooser reaches spot 10: routine B with a = 70, the big pot
        v.StartActivity(5, CActivityParam{});
        Draws({});
        const std::vector<int> on = Effects(eCommand::StartEffect), off = Effects(eCommand::StopEffect);
        EXPECT_EQ(std::count(on.begin(), on.end(), 43), alreadyOn ? 0 : 1);
        EXPECT_EQ(std::count(off.begin(), off.end(), 43), 1);
        v.ClearCommandQueue(false);
        HoldEntry(9, -1);
    }
}

// The third routine sits on the kitchen chair only while that chair's play spot is free.
TEST_F(PretendPlayTest, ThirdKitchenRoutineSitsOnlyWhileTheChairSpotIsFree) {
    AddAnim("Sit In Chair NW");
    for (bool chairHeld : {false, true}) {
        recorder.Clear();
        for (int e = 9; e <= 13; ++e) HoldEntry(e, -1);
        HoldEntry(9, 7);
        HoldEntry(10, 7);
        if (chairHeld) HoldEntry(12, 8);
        CVillager& v = Child();
        Draws(Then(2, 99));  // spot 11, then every choice ">= 50"
        v.StartActivity(5, CActivityParam{});
        Draws({});
        const std::vector<std::string> anims = recorder.AnimNames();
        EXPECT_EQ(std::count(anims.begin(), anims.end(), "Sit In Chair NW"), chairHeld ? 0 : 1);
        EXPECT_EQ(Entry(12), chairHeld ? 8 : -1);  // looked at, never held
        v.ClearCommandQueue(false);
    }
}

}  // namespace
}  // namespace kivtest
