/*
 * Checks the scripts for working at home, mainly the kitchen (71, 72) and the workshop (75), at
 * two stages. Starting an activity fills the villager's queue at once, so most tests compare the
 * recorded phrases or the last queued commands without playing anything. Where a shift must really
 * be paid or a desk really freed, RunQueue then plays the queue frame by frame. Ownership, spot
 * reservations and the random seed are shared state that carries over between runs, so the loops
 * reset what their rows depend on before calling Run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "activities/ActivityScripts.h"
#include "activities/UpgradePasses.h"
#include "tests/activities/ScriptTestSupport.h"
#include "villagers/CCommandInterpreter.h"

namespace kivtest {
namespace {

// Draws that take the last value of every small draw (R(n) = n - 1 for n up to 12),
// the longest repeats and waits, and a roll that succeeds.
constexpr int kLongestDraw = 27719;

// Kept outside the fixture because the WorkShift handler that raises it is a lambda without
// captures. SetUp zeroes it, and a test that plays several queues has to zero it again before each
// one.
int g_shiftsPaid = 0;

class WorkFromHomeTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
        g_shiftsPaid = 0;
    }

    static void TipShown() {
        CVillagerLinks::Get().isTipShown = [](int) { return true; };
    }
    void OwnAll(int first, int last) {
        for (int item = first; item <= last; ++item) Own(item);
    }
    void MakeEveryAnimKnown() {
        // A negative index means the library lacks the name, so animations already registered
        // aren't added twice.
        for (const char* name : kWorkFromHomeScriptUses.anims)
            if (g_animationLibrary.FindAnimation(name) < 0) AddAnim(name);
    }
    static void MarkSpots(std::initializer_list<eSpot> spots) {
        int x = 400;
        // The step is added before the spot is marked, so the first one lands at x = 440, the next
        // at 480, and no two share a place.
        for (eSpot spot : spots) MarkSpot(spot, x += 40, 1400);
    }

    CVillager& Run(int id, int nameIndex = 1, int gender = 0, std::vector<int> draws = {}) {
        // The villager is always slot 2 at age 400, so a later call works on the same slot. The
        // returned villager holds a queue that hasn't been played, and the given draws stay in
        // force until the caller changes them.
        CVillager& v = AddVillager(2, 400, gender, nameIndex);
        recorder.Clear();
        Draws(draws);  // after the spawn, which draws as well
        v.StartActivity(id);
        return v;
    }

    std::vector<eCommand> Tail(const CVillager& v, int n) const {
        std::vector<eCommand> out;
        // Starts at 0 when fewer than n commands are queued. The shorter result then fails the
        // comparison instead of reading before the front of the queue.
        for (int i = std::max(0, v.queue.Count() - n); i < v.queue.Count(); ++i) out.push_back(v.queue.At(i).id);
        return out;
    }
    size_t CountOf(ePhrase kind, eCommand command, int a) const {
        const auto all = recorder.Of(kind);
        return std::count_if(all.begin(), all.end(),
                             [&](const CScriptPhrase& p) { return p.command == command && p.a == a; });
    }
    // Counts exact matches among the recorded walks, so a point that only one routine uses tells
    // how often that routine was pushed.
    size_t WalksTo(int32_t x, int32_t y) const {
        const auto walks = recorder.Of(ePhrase::Walk);
        return std::count_if(walks.begin(), walks.end(), [&](const CScriptPhrase& p) { return p.a == x && p.b == y; });
    }
    // Runs the queue to its end with the stand-in handlers (walks arrive at once, timed
    // commands run out frame by frame), counting the shifts paid.
    static void RunQueue(CVillager& v) {
        // Finishing in the first update lets the queue move on, so one queued shift raises the
        // counter by exactly one.
        CVillagerCommandHandlers::Get().Update(eCommand::WorkShift) = [](CVillager&, CVillagerCommand& c, uint32_t) {
            ++g_shiftsPaid;
            c.Finish();
        };
        uint32_t now = 1000;
        // The frame limit turns a command that never finishes into a failed expectation below
        // instead of an endless loop. At 100 per frame the limit allows 1,000,000 units of play
        // time.
        for (int frame = 0; frame < 10000 && !v.queue.IsEmpty(); ++frame) {
            SetPlayNow(now += 100);
            v.UpdateQueue();
        }
        EXPECT_TRUE(v.queue.IsEmpty());
    }
};

TEST_F(WorkFromHomeTest, KitchenFailureKeepsTheOpeningsAndOneStirBeforeTheTail) {
    TipShown();
    // 150: every small draw 0 (the stir stirs), every half-chance the upper half, a roll
    // of 150 of 160.
    CVillager& v = Run(72, 12, 1, {150});
    EXPECT_EQ(recorder.Captions(), std::vector<int>{345});
    EXPECT_EQ(CountOf(ePhrase::Other, eCommand::WorkShift, 0), 0u);
    std::vector<int> effectsOn;
    size_t beforeTail = 0;
    // The game flag opens the failure tail, so only effects started before it are collected, in
    // the order they were said.
    for (const auto& said : recorder.phrases) {
        if (said.phrase.kind == ePhrase::Other && said.phrase.command == eCommand::SetGameFlag) break;
        ++beforeTail;
        if (said.phrase.kind == ePhrase::Effect && said.phrase.command == eCommand::StartEffect)
            effectsOn.push_back(said.phrase.a);
    }
    EXPECT_EQ(effectsOn, (std::vector<int>{17, 14, 15}));  // opening A, opening B
    EXPECT_EQ(CountOf(ePhrase::Sound, eCommand::PlaySound, 162), 2u);    // the one stirring step
    EXPECT_TRUE(recorder.Has(ePhrase::Sound, eCommand::PlaySound, 31));  // her "no" (n = 12)
    EXPECT_EQ(Tail(v, 6),
              (std::vector<eCommand>{eCommand::SetGameFlag, eCommand::PlaySound, eCommand::SpawnEffectAtSelf,
                                     eCommand::PoseShakeHead, eCommand::StopSounds, eCommand::ReleaseReservations}));
    // The effects stay on for the household's other scripts to end.
    for (const CScriptPhrase& p : recorder.Of(ePhrase::Effect)) EXPECT_EQ(p.command, eCommand::StartEffect);
    // Equal numbers would mean the loop above ran to the end without meeting the flag, so this
    // proves that a tail exists.
    EXPECT_LT(beforeTail, recorder.phrases.size());
}

TEST_F(WorkFromHomeTest, KitchenSuccessPaysOneShiftAndTheTwoIdsAgree) {
    std::vector<std::vector<int>> runs;
    for (int id : {71, 72}) {
        // Seeded before Run, so the spawn and the script draw the same numbers for both ids and
        // any difference comes from the scripts themselves.
        kivRandom::Seed(77);
        CVillager& v = Run(id);
        std::vector<int> said;
        for (const auto& s : recorder.phrases) {
            // Kind, command, a and b are flattened into one list so two runs can be compared with
            // a single test; the other phrase fields aren't compared.
            said.push_back(static_cast<int>(s.phrase.kind));
            said.push_back(CommandIndex(s.phrase.command));
            said.push_back(s.phrase.a);
            said.push_back(s.phrase.b);
        }
        runs.push_back(said);
        EXPECT_EQ(CountOf(ePhrase::Other, eCommand::WorkShift, 0), 1u) << id;
        EXPECT_EQ(Tail(v, 4), (std::vector<eCommand>{eCommand::ReleaseReservations, eCommand::RaiseDirtiness,
                                                     eCommand::LowerEnergy, eCommand::RaiseHunger}))
            << id;
        v.ClearCommandQueue(false);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(WorkFromHomeTest, UpgradePasses) {
    struct Case {
        const char* what;
        int activity;
        std::vector<int> owned;
        // The point belongs to the first upgrade listed, which walks there once per pass, so the
        // number of visits is the number of passes. A lone upgrade is gone through twice, while a
        // second one brings the count down to one.
        WorldPoint signature;  // where one routine walks once
        size_t visits;
    } cases[] = {
        {"kitchen, one upgrade: two passes", 72, {253}, {1364, 1175}, 2},
        {"kitchen, two upgrades: one pass", 72, {253, 254}, {1364, 1175}, 1},
        {"workshop, one upgrade: two passes", 75, {256}, {1130, 1623}, 2},
        {"workshop, two upgrades: one pass", 75, {256, 263}, {1130, 1623}, 1},
        {"workshop, none", 75, {}, {1130, 1623}, 0},
    };
    for (const Case& c : cases) {
        // Owned items and reservations outlast a run. Without these resets the row with two
        // upgrades would leak into the next, and the row with none would still own something.
        g_itemCatalog.Reset();
        for (int item : c.owned) Own(item);
        for (int32_t& e : state->spotReservations) e = -1;
        kivRandom::Seed(5);
        CVillager& v = Run(c.activity);
        EXPECT_EQ(WalksTo(c.signature.x, c.signature.y), c.visits) << c.what;
        EXPECT_EQ(CountOf(ePhrase::Other, eCommand::WorkShift, 0), 1u) << c.what;
        v.ClearCommandQueue(false);
    }
}

TEST_F(WorkFromHomeTest, EveryUpgradeRoutineStaysWithinItsBound) {
    OwnAll(246, 265);
    MakeEveryAnimKnown();
    MarkSpots({eSpot::RecipeShelf, eSpot::Pantry, eSpot::Fridge, eSpot::KitchenSink, eSpot::Oven, eSpot::Stove,
               eSpot::Worktop, eSpot::WorkshopStool, eSpot::WorkshopSide, eSpot::WorkshopToolSide, eSpot::ToolBox,
               eSpot::ToolWall});
    CVillager& v = AddVillager(2);
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        kivRandom::Seed(seed);
        for (auto routines : {KitchenUpgradeRoutines(), WorkshopUpgradeRoutines()})
            for (const UpgradeRoutine& r : routines) {
                // Emptied before every routine, so the count below is that routine's own length
                // and not a running total. Sixty seeds vary the lengths that depend on draws; the
                // bound may be generous but never too small.
                v.ClearCommandQueue(false);
                CScript s(&v);
                r.push(s, 0);
                EXPECT_LE(v.queue.Count(), r.mostCommands) << r.item;
            }
    }
}

// With every upgrade the body would overflow the queue: the routines that no longer fit
// are left out, and the clean-up, the shift, the release and the need changes stay.
TEST_F(WorkFromHomeTest, EveryUpgradeAndTheLongestDrawsStillEndWithOnePaidShift) {
    OwnAll(246, 265);
    MakeEveryAnimKnown();
    MarkSpots({eSpot::RecipeShelf, eSpot::Pantry, eSpot::Fridge, eSpot::KitchenSink, eSpot::Oven, eSpot::Stove,
               eSpot::Worktop, eSpot::WorkshopStool, eSpot::WorkshopSide, eSpot::WorkshopToolSide, eSpot::ToolBox,
               eSpot::ToolWall});
    struct Case {
        int activity;
        // The order differs between the two: the kitchen releases its reservations once, before
        // the needs, while the workshop releases both right after the shift and as its very last
        // command.
        std::vector<eCommand> tail;
    } cases[] = {
        {72,
         {eCommand::WorkShift, eCommand::PlayAnim, eCommand::ReleaseReservations, eCommand::RaiseDirtiness,
          eCommand::LowerEnergy, eCommand::RaiseHunger}},  // a draw under 50 dances
        {75,
         {eCommand::WorkShift, eCommand::ReleaseReservations, eCommand::PlayAnim, eCommand::RaiseDirtiness,
          eCommand::LowerEnergy, eCommand::RaiseHunger, eCommand::ReleaseReservations}},
    };
    for (const Case& c : cases) {
        for (int32_t& e : state->spotReservations) e = -1;
        g_shiftsPaid = 0;
        // 27719 is one less than 27720, which every number from 1 to 12 divides, so for instance
        // R(5) gives 4 and R(12) gives 11. Together with all the upgrades this makes the body as
        // long as the small draws allow.
        CVillager& v = Run(c.activity, 1, 0, {kLongestDraw});
        EXPECT_EQ(Tail(v, static_cast<int>(c.tail.size())), c.tail) << c.activity;
        // Being said isn't enough when the queue is nearly full; a release that wasn't kept would
        // leave the place reserved.
        for (const CScriptPhrase& p : recorder.Of(ePhrase::ReleaseReservations)) EXPECT_TRUE(p.kept) << c.activity;
        EXPECT_EQ(CountOf(ePhrase::Other, eCommand::WorkShift, 0), 1u) << c.activity;
        Draws({});
        // The count above shows that one shift was said; playing the queue shows that it's also
        // reached and carried out once.
        RunQueue(v);
        EXPECT_EQ(g_shiftsPaid, 1) << c.activity;
    }
    // The kitchen's ten routines cannot all fit.
    Run(72, 1, 0, {kLongestDraw});
    EXPECT_EQ(WalksTo(1329, 1156), 0u);  // the waffle iron, ninth in the pass, was left out
    Draws({});
}

TEST_F(WorkFromHomeTest, AnyDrawsKeepTheClosingWhole) {
    OwnAll(246, 265);
    MakeEveryAnimKnown();
    MarkSpots({eSpot::RecipeShelf, eSpot::Pantry, eSpot::Fridge, eSpot::KitchenSink, eSpot::Oven, eSpot::Stove,
               eSpot::Worktop, eSpot::WorkshopStool, eSpot::WorkshopSide, eSpot::WorkshopToolSide, eSpot::ToolBox,
               eSpot::ToolWall});
    for (int activity : {72, 75})
        for (uint32_t seed = 1; seed <= 25; ++seed) {
            for (int32_t& e : state->spotReservations) e = -1;
            kivRandom::Seed(seed);
            CVillager& v = Run(activity);
            // The workshop needs one command more, because its final release follows the three
            // need changes.
            const std::vector<eCommand> needs = Tail(v, activity == 72 ? 3 : 4);
            EXPECT_EQ(needs, activity == 72
                                 ? (std::vector<eCommand>{eCommand::RaiseDirtiness, eCommand::LowerEnergy,
                                                          eCommand::RaiseHunger})
                                 : (std::vector<eCommand>{eCommand::RaiseDirtiness, eCommand::LowerEnergy,
                                                          eCommand::RaiseHunger, eCommand::ReleaseReservations}))
                << activity << " seed " << seed;
            EXPECT_EQ(CountOf(ePhrase::Other, eCommand::WorkShift, 0), 1u) << activity << " seed " << seed;
            v.ClearCommandQueue(false);
        }
}

TEST_F(WorkFromHomeTest, WorkshopBench) {
    struct Case {
        const char* what;
        int nameIndex;
        // These entries are held by villager 9, never by the worker in slot 2. Name index 1 gives
        // 11, which is odd and leads straight to 42; index 2 gives 12, which is even and tries 41
        // first. Entry 42 is the last resort, so it's used even when held.
        std::vector<int> held;
        int bench;
    } cases[] = {
        {"odd n + 10: the second bench directly", 1, {}, 42},
        {"odd n + 10, second bench held: taken anyway", 1, {42}, 42},
        {"even n + 10: the first bench", 2, {}, 41},
        {"even n + 10, first held: the second", 2, {41}, 42},
        {"even n + 10, both held: the second all the same", 2, {41, 42}, 42},
    };
    for (const Case& c : cases) {
        for (int32_t& e : state->spotReservations) e = -1;
        for (int e : c.held) HoldEntry(e, 9);
        CVillager& v = Run(75, c.nameIndex);
        const auto reserve = recorder.Of(ePhrase::ReserveSpot);
        ASSERT_EQ(reserve.size(), 1u) << c.what;
        EXPECT_EQ(reserve[0].a, c.bench) << c.what;
        // The bench is reserved by a queued command, so starting the script alone must not mark an
        // entry as taken.
        EXPECT_TRUE(recorder.EntriesTaken().empty()) << c.what;
        v.ClearCommandQueue(false);
    }
}

TEST_F(WorkFromHomeTest, WorkshopFailurePaysNoShift) {
    TipShown();
    CVillager& v = Run(75, 3, 0, {150});
    EXPECT_EQ(CountOf(ePhrase::Other, eCommand::WorkShift, 0), 0u);
    EXPECT_TRUE(recorder.Has(ePhrase::Sound, eCommand::PlaySound, 44));  // his "no" (n = 3)
    EXPECT_EQ(Tail(v, 6),
              (std::vector<eCommand>{eCommand::SetGameFlag, eCommand::PlaySound, eCommand::SpawnEffectAtSelf,
                                     eCommand::PoseShakeHead, eCommand::StopSounds, eCommand::ReleaseReservations}));
    // The bench is reserved even in a failed run, which is why the failure tail has to end with a
    // release.
    EXPECT_EQ(recorder.Of(ePhrase::ReserveSpot).size(), 1u);
}

TEST_F(WorkFromHomeTest, MemoirDeskIsFreedByItsOwnRelease) {
    CVillager& writer = Run(76);
    // The desk is claimed while the script is being built, so it already shows slot 2 although
    // nothing has been played.
    EXPECT_EQ(Entry(14), 2);
    EXPECT_EQ(Tail(writer, 1), std::vector<eCommand>{eCommand::ReleaseReservations});

    CVillager& second = AddVillager(3, 400, 0, 4);
    recorder.Clear();
    second.StartActivity(76);
    EXPECT_TRUE(recorder.EntriesTaken().empty());
    EXPECT_EQ(recorder.Of(ePhrase::Walk).front().d, 104);
    EXPECT_EQ(Tail(second, 1), std::vector<eCommand>{eCommand::PoseShakeHead});  // a head shake, nothing to release
    EXPECT_EQ(Entry(14), 2);
    second.ClearCommandQueue(false);

    // The game's release command; the rest run as stand-ins.
    CVillagerCommandHandlers& handlers = CVillagerCommandHandlers::Get();
    CCommandInterpreter::InstallHandlers();
    // Both handlers are copied before the defaults go back in. Copying them afterwards would pick
    // up the defaults, and playing the writer's queue would then not test the real release.
    const auto releaseStart = handlers.Start(eCommand::ReleaseReservations);
    const auto releaseUpdate = handlers.Update(eCommand::ReleaseReservations);
    handlers.InstallDefaults();
    handlers.Start(eCommand::ReleaseReservations) = releaseStart;
    handlers.Update(eCommand::ReleaseReservations) = releaseUpdate;
    RunQueue(writer);
    EXPECT_EQ(Entry(14), -1);
    recorder.Clear();
    // The same start that was refused above now succeeds, and the entry changes from -1 to the
    // second villager's slot, 3.
    second.StartActivity(76);
    EXPECT_EQ(Entry(14), 3);
}

TEST_F(WorkFromHomeTest, ScaleAndTreadmillDoNothingWithoutTheirObject) {
    for (int id : {70, 73}) {
        CVillager& v = AddVillager(2);
        // A caption and a queued pose are put in place first, so a script that cleared the
        // villager before looking for its object would be noticed.
        v.SetCaption("Busy");
        v.PushPose(1, 5);
        recorder.Clear();
        v.StartActivity(id);
        EXPECT_STREQ(v.caption, "Busy") << id;
        EXPECT_EQ(v.queue.Count(), 1) << id;
        EXPECT_TRUE(recorder.phrases.empty()) << id;
    }
    const uint32_t scale = PlaceObject(eSpot::Scale, 1100, 1000);
    ASSERT_NE(scale, 0u);
    Run(70);
    EXPECT_EQ(recorder.Captions(), std::vector<int>{618});
}

}  // namespace
}  // namespace kivtest
