/*
 * Starts activity 44 for a villager in slot 2 and judges it by two traces: the phrases the script
 * says to the recorder, and the commands left in the villager's queue. Desk choice goes through
 * the shared reservation entries 29 and 30, and the equipment walks depend on which catalogue
 * items are owned. Both outlive a single run, so the looping tests put them back before each case.
 * Draws are fixed where one outcome is wanted, and seeds are swept where a property must hold for
 * many outcomes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "activities/ActivityScripts.h"
#include "activities/UpgradePasses.h"
#include "tests/activities/ScriptTestSupport.h"

namespace kivtest {
namespace {

// The full set, numbered with a gap at 239. Owning all of it gives the bound and full-queue tests
// every routine at once.
constexpr int kOfficeItems[] = {237, 238, 240, 241, 242, 243, 244, 245};

class HomeOfficeTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
    }

    // A failed roll needs the work tip to have been shown, and a draw past the level's chance.
    static void TipShown() {
        CVillagerLinks::Get().isTipShown = [](int) { return true; };
    }

    // Clears the recorder after the spawn, so the counts in a test hold only what activity 44
    // said. The name index decides the preferred desk and the gender is passed on to the spawn.
    CVillager& Run(int nameIndex, int gender = 0, std::vector<int> draws = {}) {
        CVillager& v = AddVillager(2, 400, gender, nameIndex);
        recorder.Clear();
        Draws(draws);  // after the spawn, which draws as well
        v.StartActivity(44);
        return v;
    }

    // Compares exact coordinates, so a walk to a zone or to a point one unit off is not counted.
    size_t WalksTo(int32_t x, int32_t y) const {
        const auto walks = recorder.Of(ePhrase::Walk);
        return std::count_if(walks.begin(), walks.end(), [&](const CScriptPhrase& p) { return p.a == x && p.b == y; });
    }
    size_t Count(ePhrase kind, eCommand command) const {
        const auto all = recorder.Of(kind);
        return std::count_if(all.begin(), all.end(), [&](const CScriptPhrase& p) { return p.command == command; });
    }
    // Keeps the order in which the effects were stopped and keeps repeats, so comparing the whole
    // list also catches an extra screen going off.
    std::vector<int> EffectsOff() const {
        std::vector<int> out;
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Effect))
            if (p.command == eCommand::StopEffect) out.push_back(p.a);
        return out;
    }
};

TEST_F(HomeOfficeTest, FailedAttemptTakesNoDeskAndPaysNoShift) {
    TipShown();
    MarkSpot(eSpot::OfficeCabinet, 1500, 900);
    // 150: the errand's walk draw and a roll of 150 of 160, past the 80 of a villager without a job.
    CVillager& v = Run(12, 1, {150});
    // Both desk entries must still be free, and the recorder must show none taken; a desk taken
    // and given back would pass the first check but not the second.
    EXPECT_EQ(Entry(29), -1);
    EXPECT_EQ(Entry(30), -1);
    EXPECT_TRUE(recorder.EntriesTaken().empty());
    EXPECT_EQ(Count(ePhrase::Other, eCommand::WorkShift), 0u);
    EXPECT_TRUE(recorder.Has(ePhrase::Other, eCommand::SetGameFlag, 7));
    EXPECT_TRUE(recorder.Has(ePhrase::Sound, eCommand::PlaySound, 31));  // a female with n = 12
    EXPECT_TRUE(recorder.Has(ePhrase::FloatingEffect, eCommand::SpawnEffectAtSelf, 19));
    // The errand of the start comes first, the release last.
    EXPECT_EQ(recorder.Of(ePhrase::Walk).front().d, 77);
    // Checks the order in the queue itself, since the recorder groups phrases by kind: walk and
    // work at the head, release at the tail.
    EXPECT_EQ(v.queue.At(0).id, eCommand::WalkTo);
    EXPECT_EQ(v.queue.At(1).id, eCommand::Work);
    EXPECT_EQ(v.queue.At(v.queue.Count() - 1).id, eCommand::ReleaseReservations);
    EXPECT_EQ(recorder.Captions(), std::vector<int>{228});
}

TEST_F(HomeOfficeTest, DeskChoiceAndOnlyItsOwnScreenGoesOff) {
    struct Case {
        const char* what;
        int nameIndex;
        std::vector<int> held;
        int entry;  // -1: no desk
    } cases[] = {
        {"odd n prefers desk 1", 1, {}, 29},
        {"even n prefers desk 2", 2, {}, 30},
        {"odd n, desk 1 held: desk 2", 1, {29}, 30},
        {"even n, desk 2 held: desk 1", 2, {30}, 29},
        {"both held", 1, {29, 30}, -1},
    };
    for (const Case& c : cases) {
        // Frees every entry first. The desk taken in the previous case would otherwise still count
        // as held and push the next villager to the other one.
        for (int32_t& e : state->spotReservations) e = -1;
        // Holder 9 differs from the tested villager's slot 2, so the entry's value tells who has
        // the desk.
        for (int e : c.held) HoldEntry(e, 9);
        CVillager& v = Run(c.nameIndex);
        if (c.entry < 0) {
            EXPECT_TRUE(recorder.EntriesTaken().empty()) << c.what;
            EXPECT_EQ(Count(ePhrase::Other, eCommand::WorkShift), 0u) << c.what;
            EXPECT_EQ(v.queue.At(v.queue.Count() - 1).id, eCommand::Pose) << c.what;  // a jump and a pose only
        } else {
            EXPECT_EQ(recorder.EntriesTaken(), std::vector<int>{c.entry}) << c.what;
            EXPECT_EQ(Entry(c.entry), 2) << c.what;
            EXPECT_EQ(Count(ePhrase::Other, eCommand::WorkShift), 1u) << c.what;
            // Each desk has its own screen effect: entry 29 goes with 36, entry 30 with 37. With n
            // = 1 and 29 held, the villager gets 30 and only 37 may be stopped.
            const int screen = c.entry == 29 ? 36 : 37;
            EXPECT_EQ(EffectsOff(), std::vector<int>{screen}) << c.what;
        }
        // A desk held by somebody else must keep its holder, whether or not this villager found
        // another.
        for (int e : c.held) EXPECT_EQ(Entry(e), 9) << c.what;
        v.ClearCommandQueue(false);
    }
}

TEST_F(HomeOfficeTest, EquipmentPasses) {
    struct Case {
        const char* what;
        std::vector<int> owned;
        size_t coolerVisits;    // walks to (1835, 1050)
        size_t copierVisits;    // walks to (1518, 1017)
        bool shredderOnePass;   // all of 240's trips in one pass
    } cases[] = {
        {"one item: two passes", {237}, 2, 0, false},
        {"two items: one pass", {237, 238}, 1, 1, false},
        {"the shredder alone: its trips count, one pass", {240}, 0, 0, true},
        {"every item: one pass", {237, 238, 240, 241, 242, 243, 244, 245}, 1, 1, true},
    };
    for (const Case& c : cases) {
        // Ownership would add up from case to case without this reset, and the one-item case
        // depends on exactly one item being owned.
        g_itemCatalog.Reset();
        for (int item : c.owned) Own(item);
        for (int32_t& e : state->spotReservations) e = -1;
        CVillager& v = Run(1);
        // Shows the number of passes. With only 237 owned the cooler is visited twice; with 237
        // and 238 each machine is visited once, because the routines share a single pass.
        EXPECT_EQ(WalksTo(1835, 1050), c.coolerVisits) << c.what;
        EXPECT_EQ(WalksTo(1518, 1017), c.copierVisits) << c.what;
        if (c.shredderOnePass) {
            // The shredder makes several trips within one pass, so the count is a range. Two
            // passes of four trips would already give 8, outside the 4 or 5 accepted here.
            const size_t trips = WalksTo(1405, 1082);
            EXPECT_TRUE(trips == 4 || trips == 5) << c.what << ": " << trips;
        }
        EXPECT_EQ(v.queue.At(v.queue.Count() - 1).id, eCommand::RaiseHunger) << c.what;  // hunger +1 closes it
        EXPECT_EQ(Count(ePhrase::Other, eCommand::WorkShift), 1u) << c.what;
        v.ClearCommandQueue(false);
    }
}

TEST_F(HomeOfficeTest, WithoutEquipmentTheBookshelfErrandRunsHalfTheTime) {
    int withErrand = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // A new seed for each run varies the draws, yet the same 40 runs come back every time.
        kivRandom::Seed(seed);
        for (int32_t& e : state->spotReservations) e = -1;
        CVillager& v = Run(1);
        EXPECT_EQ(WalksTo(1835, 1050) + WalksTo(1405, 1082), 0u);
        const auto anims = recorder.AnimNames();
        // The errand is recognised by this animation; the comparison adds 1 for a run that has it
        // and 0 otherwise.
        withErrand += std::find(anims.begin(), anims.end(), "StandNEHeadMove") != anims.end();
        v.ClearCommandQueue(false);
    }
    // Together the two bounds require both outcomes to occur: 1 to 39 runs with the errand pass, 0
    // or 40 do not.
    EXPECT_GT(withErrand, 0);
    EXPECT_LT(withErrand, 40);
}

TEST_F(HomeOfficeTest, EveryRoutineStaysWithinItsBound) {
    for (int item : kOfficeItems) Own(item);
    for (const char* name : kHomeOfficeScriptUses.anims)
        if (g_animationLibrary.FindAnimation(name) < 0) AddAnim(name);
    // The x position depends on the spot's code, 8 units for each step, so the spots do not share
    // one point.
    for (eSpot spot :
         {eSpot::ComputerDesk1, eSpot::ComputerDesk2, eSpot::OfficeShelf75, eSpot::OfficeShelf76, eSpot::OfficeCabinet})
        MarkSpot(spot, 600 + Code(spot) * 8, 900);
    CVillager& v = AddVillager(2);
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        kivRandom::Seed(seed);
        for (const UpgradeRoutine& r : OfficeEquipmentRoutines()) {
            // Emptied before each routine, so that the count below belongs to that routine alone.
            v.ClearCommandQueue(false);
            CScript s(&v);
            // The second argument alternates with the seed, 1 for odd and 0 for even, so each
            // routine is tried 30 times with either value.
            r.push(s, static_cast<int>(seed % 2));
            EXPECT_LE(v.queue.Count(), r.mostCommands) << r.item;
        }
    }
}

TEST_F(HomeOfficeTest, AFullQueueStillEndsWithTheShift) {
    for (int item : kOfficeItems) Own(item);
    for (const char* name : kHomeOfficeScriptUses.anims)
        if (g_animationLibrary.FindAnimation(name) < 0) AddAnim(name);
    for (eSpot spot :
         {eSpot::ComputerDesk1, eSpot::ComputerDesk2, eSpot::OfficeShelf75, eSpot::OfficeShelf76, eSpot::OfficeCabinet})
        MarkSpot(spot, 600 + Code(spot) * 8, 900);
    // Levels of filling before the start, from an empty queue to one with 214 poses in it. The
    // closing commands must be present at each level.
    for (int used : {0, 120, 200, 214}) {
        for (int32_t& e : state->spotReservations) e = -1;
        CVillager& v = AddVillager(2, 400, 0, 1);
        while (v.queue.Count() < used) v.PushPose(1, 0);
        recorder.Clear();
        v.StartActivity(44);
        const int n = v.queue.Count();
        // Makes the reads from n - 5 valid and requires at least one command ahead of the five
        // closing ones.
        ASSERT_GE(n, 6) << used;
        const eCommand tail[] = {v.queue.At(n - 5).id, v.queue.At(n - 4).id, v.queue.At(n - 3).id, v.queue.At(n - 2).id,
                                 v.queue.At(n - 1).id};
        EXPECT_EQ(std::vector<eCommand>(tail, tail + 5),
                  (std::vector<eCommand>{eCommand::WorkShift, eCommand::ReleaseReservations, eCommand::RaiseDirtiness,
                                         eCommand::LowerEnergy, eCommand::RaiseHunger}))
            << used;
        v.ClearCommandQueue(false);
    }
}

}  // namespace
}  // namespace kivtest
