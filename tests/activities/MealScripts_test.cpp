/*
 * Starts eating, cooking and drinking activities on villagers in a test world and checks what each
 * script records and changes. Most tests add a villager, clear the recorder, call StartActivity
 * and then read back the captions, walks, needs, sounds and effects. The seat tests also read the
 * shared table entries, where five consecutive entries stand for five dining seats. Because
 * entries, food and the item ownership hook outlive a single case, each loop sets the ones it
 * depends on before starting an activity.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/theSubsystemLinks.h"
#include "tests/activities/ScriptTestSupport.h"

namespace kivtest {
namespace {

// Seats 0 to 4 use entries 14 to 18, so seat 2 is entry 16. The same seat number added to 99 gives
// its walk zone, here 101.
constexpr int kFirstSeat = 14;

class MealScriptTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
    }

    // The name index whose preferred dining seat is s.
    static int NameIndexPreferring(int seat) { return 5 + seat; }

    // Looks at every walk recorded since the last clear, so it tells whether the zone was visited
    // at all, not when or how often.
    bool WalkedToZone(int code) const {
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Walk))
            if (p.d == code) return true;
        return false;
    }
    bool HasAnim(const char* name) const {
        const std::vector<std::string> names = recorder.AnimNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    bool HasNeed(eCommand command) const {
        for (const auto& n : recorder.Needs())
            if (n.first == command) return true;
        return false;
    }
};

// The preferred seat, a search that wraps round to the seat just before it, and a full
// table, for both selectors: the meal selector claims the seat, the snack one only sits.
TEST_F(MealScriptTest, SeatSelectionTakesPreferredThenWrapsAndGivesUpWhenAllAreHeld) {
    // The search goes upward from the preferred seat. With preferred 2 and seats 2, 3, 4 and 0
    // held, it passes all four and ends on seat 1; with preferred 4 held, the next seat is 0.
    struct Case {
        const char* what;
        int preferred;             // seat 0..4
        std::vector<int> held;     // seats held by someone else
        int expectedSeat;          // -1: nothing at all
    } cases[] = {
        {"preferred free, lower ones free too", 2, {}, 2},
        {"only the seat before it free", 2, {2, 3, 4, 0}, 1},
        {"wraps from the last seat", 4, {4}, 0},
        {"all five held", 1, {0, 1, 2, 3, 4}, -1},
    };
    for (int selector : {26, 37}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (selector == 26 ? " (meal)" : " (snack)"));
            // An entry of -1 is free. All five are freed first because a meal in an earlier case
            // leaves its seat claimed, which would change the next search.
            for (int e = kFirstSeat; e < kFirstSeat + 5; ++e) HoldEntry(e, -1);
            for (int seat : c.held) HoldEntry(kFirstSeat + seat, 9);
            CVillager& v = AddVillager(0, 400, 0, NameIndexPreferring(c.preferred));
            // The queued work and the caption give the full-table case something to preserve:
            // afterwards the count must still be 1 and the caption still "Busy".
            v.PushWork(5);
            v.SetCaption("Busy");
            recorder.Clear();
            v.StartActivity(selector);
            // Checked before the branch because the activity number changes even when no seat is
            // found and nothing is queued.
            EXPECT_EQ(v.currentActivity, selector);
            if (c.expectedSeat < 0) {
                EXPECT_TRUE(recorder.phrases.empty());
                EXPECT_EQ(v.queue.Count(), 1);
                EXPECT_STREQ(v.caption, "Busy");
                continue;
            }
            EXPECT_EQ(recorder.Captions().front(), selector == 26 ? 223 : 227);
            // The snack of seat 0 is eaten standing, away from the table.
            if (selector == 26 || c.expectedSeat != 0) {
                EXPECT_TRUE(WalkedToZone(99 + c.expectedSeat));
            }
            if (selector == 26)
                EXPECT_EQ(Entry(kFirstSeat + c.expectedSeat), v.slotIndex);
            else
                EXPECT_TRUE(recorder.EntriesTaken().empty());
        }
    }
}

// Activities 27 to 31 are the meals of seats 0 to 4, started directly instead of through selector
// 26. Needs are compared as an ordered list, so hunger must come first, then dirtiness, then
// bladder where it applies.
TEST_F(MealScriptTest, EverySeatMealClosesTheSameWayButSeatTwoLeavesTheBladder) {
    for (int seat = 0; seat < 5; ++seat) {
        SCOPED_TRACE(seat);
        CVillager& v = AddVillager(0, 400, 0, NameIndexPreferring(seat));
        recorder.Clear();
        v.StartActivity(27 + seat);
        EXPECT_EQ(recorder.Captions(), std::vector<int>{223});
        EXPECT_EQ(recorder.EntriesTaken(), std::vector<int>{kFirstSeat + seat});
        EXPECT_TRUE(WalkedToZone(99 + seat));
        std::vector<std::pair<eCommand, int>> needs = {{eCommand::LowerHunger, -40}, {eCommand::RaiseDirtiness, 4}};
        if (seat != 2) needs.push_back({eCommand::RaiseBladder, 6});
        EXPECT_EQ(recorder.Needs(), needs);
        EXPECT_EQ(recorder.Of(ePhrase::ReleaseReservations).size(), 1u);
        // The release runs at the end and frees the seat for the next diner.
        v.ClearCommandQueue(false);
        EXPECT_EQ(Entry(kFirstSeat + seat), -1);
    }
}

// Food of 10 and 11 sit on either side of the limit: 10 must give no change in needs, 11 must give
// at least one.
TEST_F(MealScriptTest, SnacksAndCookingNeedMoreThanTenFood) {
    struct Case {
        int activity;
        int food;
        bool fed;
    } cases[] = {
        {37, 10, false}, {37, 11, true}, {50, 10, false}, {50, 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.activity << " with food " << c.food);
        SetFood(c.food);
        // Preferring seat 1 gives the seated snack, which the Sigh check relies on; the snack of
        // seat 0 is eaten standing.
        CVillager& v = AddVillager(0, 400, 0, NameIndexPreferring(1));
        recorder.Clear();
        v.StartActivity(c.activity);
        EXPECT_EQ(!recorder.Needs().empty(), c.fed);
        if (c.activity == 37) {
            EXPECT_EQ(HasAnim("WaveAtPlayer"), !c.fed);
            EXPECT_EQ(HasAnim("Sigh"), !c.fed);  // a seated snack sighs as well
        } else {
            EXPECT_EQ(HasAnim("Dizzy"), !c.fed);
            // Cooking shows caption 222 whether or not there is enough food, so this check does
            // not depend on c.fed.
            EXPECT_EQ(recorder.Captions(), std::vector<int>{222});
        }
    }
}

TEST_F(MealScriptTest, MixingAndBlendingOnlyOnceTheFoodSetHasTwoItems) {
    theSubsystemLinks& links = theSubsystemLinks::Get();
    // The hook belongs to a shared object, so it is saved here and put back at the end; otherwise
    // later tests would see this test's ownership rule. The replacement copies fullSet because it
    // stays installed after the loop variable is gone.
    const auto ownedBefore = links.isItemOwned;
    CVillager& v = AddVillager(0);
    for (bool fullSet : {false, true}) {
        SCOPED_TRACE(fullSet);
        // Two owned items of the food set (246 and 247) lift its progress to 2.
        links.isItemOwned = [fullSet](int id) { return fullSet && (id == 246 || id == 247); };
        bool mixedOrBlended = false;
        // One run need not play either sound, so the result is gathered over 40. Without the set
        // none of them may play 162 or 193; with it, one run is enough.
        for (int run = 0; run < 40; ++run) {
            recorder.Clear();
            v.ClearCommandQueue(false);
            v.StartActivity(50);
            mixedOrBlended |= recorder.Has(ePhrase::Sound, eCommand::PlaySound, 162) ||
                              recorder.Has(ePhrase::Sound, eCommand::PlaySound, 193);
        }
        // A non-fatal check lets the test go on to restore the hook even when it fails.
        EXPECT_EQ(mixedOrBlended, fullSet);
    }
    links.isItemOwned = ownedBefore;
}

TEST_F(MealScriptTest, BurnerScriptsEachTurnOffTheirOwnBurner) {
    struct Case {
        int activity;
        int effect;
    } cases[] = {{59, 43}, {60, 42}, {61, 38}};
    for (const Case& c : cases) {
        // The third argument selects the voice: 1 here goes with sound 78, checked below.
        CVillager& v = AddVillager(0, 400, 1);
        recorder.Clear();
        v.StartActivity(c.activity);
        const auto effects = recorder.Of(ePhrase::Effect);
        // Exactly one effect command means no other burner is touched, and stopping here on
        // failure protects the effects[0] reads that follow.
        ASSERT_EQ(effects.size(), 1u) << c.activity;
        EXPECT_EQ(effects[0].command, eCommand::StopEffect);
        EXPECT_EQ(effects[0].a, c.effect);
        EXPECT_TRUE(recorder.Has(ePhrase::Sound, eCommand::PlaySound, 78)) << "female voice";
        EXPECT_EQ(recorder.Captions(), std::vector<int>{242});
    }
}

TEST_F(MealScriptTest, DrinkCuresTheFirstDiseaseAtOnce) {
    CVillager& v = AddVillager(0);
    v.needs.StartDisease(0);
    // Confirms the disease really started, since otherwise the cure check would pass without
    // proving anything.
    ASSERT_NE(v.needs.disease[0], 0);
    v.StartActivity(25);
    // No queued command has been carried out yet, so the cure comes from StartActivity itself.
    EXPECT_EQ(v.needs.disease[0], 0);
    v.ClearCommandQueue(false);  // an interrupted walk does not bring it back
    EXPECT_EQ(v.needs.disease[0], 0);
}

}  // namespace
}  // namespace kivtest
