/*
 * Starts the house activities by number and compares what their scripts say with the villager's
 * caption, queue and position. Scripts look up placed objects or reservation entries first;
 * without a free one they leave the villager alone, empty the queue or fall back to a gesture,
 * depending on the activity. Where the effect of a command matters, the test installs the command
 * handlers and runs frames, so that the queue really marks furniture, spawns a copy or removes a
 * villager. Use marks, reservations and the animation pool are shared by all villagers, which is
 * why the tests reset them between cases.
 */
#include <gtest/gtest.h>

#include "activities/CActivityRegistrar.h"
#include "engine/kivClock.h"
#include "tests/activities/ScriptTestSupport.h"
#include "villagers/CCommandInterpreter.h"
#include "villagers/CLifeSimulation.h"
#include "villagers/CVillagerLinks.h"
#include "world/CFloatingAnim.h"
#include "world/theItemIds.h"

namespace kivtest {
namespace {

class HouseItemsTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
        // The queue code knows objects by an int serial and the furniture manager by an unsigned
        // one, so the link converts. Through it a script sees the marks made by other villagers.
        CVillagerLinks::Get().isObjectInUse = [](int serial) {
            return g_furnitureManager.IsInUse(static_cast<uint32_t>(serial));
        };
        g_floatingAnims.Clear();
    }
    void TearDown() override {
        // A machine in use shows its use animation in the shared pool.
        g_floatingAnims.Clear();
        // The base goes last, after the pool has been emptied, in the reverse of the order in
        // SetUp.
        ScriptWorldTest::TearDown();
    }

    // Serials the script asked to use.
    std::vector<int> UsedSerials() const {
        std::vector<int> out;
        for (const CScriptPhrase& p : recorder.Of(ePhrase::UseObject)) out.push_back(p.a);
        return out;
    }
    // Gives the zone of each walk in the order spoken. A walk straight to a point shows up as 0.
    std::vector<int> ZonesWalked() const {
        std::vector<int> out;
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Walk)) out.push_back(p.d);
        return out;
    }
    // Frames of one thirtieth of a second for every villager in use.
    static void RunSeconds(int seconds) {
        // Time passes in two parts: 30 updates for each villager, then one clock second.
        // RunSeconds(6) makes 180 frames and advances the clock after frames 29, 59 and so on, six
        // times.
        for (int frame = 0; frame < seconds * 30; ++frame) {
            for (int slot = 0; slot < CVillagerManager::kHouseholdSlots; ++slot) {
                CVillager& v = *g_VillagerManager.GetVillager(slot);
                // Asked again on each frame, because an update can remove a villager or bring a
                // copy into a slot that was empty.
                if (v.inUse) v.Update();
            }
            if (frame % 30 == 29) kivClock::Advance(1);
        }
    }
};

// ---- Game machines ----------------------------------------------------------------------

TEST_F(HouseItemsTest, AnyMachinePlaysTheSlotMachineUnderThePlainCaption) {
    // With one kind of machine in the house, activity 220 has nothing else to choose, so the
    // serial is known in advance.
    const uint32_t slots = PlaceObject(eSpot::SlotMachine, 1200, 1000);
    CVillager& v = AddVillager(0);
    v.StartActivity(220);
    EXPECT_EQ(recorder.Captions(), std::vector<int>{598});
    EXPECT_STREQ(v.caption, "Playing");
    EXPECT_EQ(UsedSerials(), std::vector<int>{static_cast<int>(slots)});
    EXPECT_TRUE(recorder.Has(ePhrase::ReleaseObject, eCommand::ReleaseObject, static_cast<int>(slots)));
    EXPECT_EQ(recorder.Of(ePhrase::Start).size(), 1u);

    // The slot machine's own activity has its own caption.
    recorder.Clear();
    // Drops what the first start queued, so that the second activity begins with an empty queue.
    v.ClearCommandQueue(false);
    v.StartActivity(222);
    EXPECT_EQ(recorder.Captions(), std::vector<int>{599});
}

// Every object of the test house is one kind, so each carries both machines' spots.
TEST_F(HouseItemsTest, AnyMachineChoosesAmongTheKindsPlacedTheNearestOfEach) {
    PlaceObject({eSpot::GameMachine, eSpot::GameMachine39}, 1800, 1800);
    // Only 100 units from the search point at (1000, 1000), while the other object is more than
    // 1100 away. Both carry the same two kinds, so distance alone must decide between the objects.
    const uint32_t near = PlaceObject({eSpot::GameMachine, eSpot::GameMachine39}, 1100, 1000);
    CVillager& v = AddVillager(0);
    const UsePoint pinballA = CScript::FindUsePoint(eSpot::GameMachine, 1000, 1000);
    const UsePoint pinballB = CScript::FindUsePoint(eSpot::GameMachine39, 1000, 1000);
    // The walk's x is the only sign of which kind was chosen. Equal points would let both cases
    // pass whatever the draw did.
    ASSERT_NE(pinballA.x, pinballB.x);
    // The first draw picks among the kinds present, in the order 12, 10, 39.
    const struct {
        int draw;
        int32_t x;
    } cases[] = {{0, pinballA.x}, {1, pinballB.x}};
    for (const auto& c : cases) {
        recorder.Clear();
        v.ClearCommandQueue(false);
        // No slot machine is placed, so two kinds remain: draw 0 takes GameMachine and draw 1
        // takes GameMachine39. The nearer object is used either way.
        Draws({c.draw, 0});
        v.StartActivity(220);
        EXPECT_EQ(UsedSerials(), std::vector<int>{static_cast<int>(near)}) << c.draw;
        // Stops the test before front() is called on an empty list.
        ASSERT_FALSE(recorder.Of(ePhrase::Walk).empty());
        EXPECT_EQ(recorder.Of(ePhrase::Walk).front().a, c.x) << c.draw;
    }
}

TEST_F(HouseItemsTest, NoMachineMeansNoChangeAtAll) {
    PlaceObject(eSpot::FishTank, 1200, 1000);  // only a fish tank
    CVillager& v = AddVillager(0);
    v.SetCaption("Idle");
    // Each of these scripts must find its machine before it says anything; a caption set earlier
    // would already replace "Idle".
    for (int id : {220, 221, 222, 223, 224, 231, 234}) {
        recorder.Clear();
        v.StartActivity(id);
        EXPECT_TRUE(recorder.phrases.empty()) << id;
        EXPECT_STREQ(v.caption, "Idle") << id;
        EXPECT_EQ(v.queue.Count(), 0) << id;
    }
}

TEST_F(HouseItemsTest, AMachineInUseIsNotMarkedAgainAndIsFreedWithItsPlayersQueue) {
    // Needed for the queued use command to act on the furniture manager when frames run. The
    // recorder alone would only show that it was said.
    CCommandInterpreter::InstallHandlers();
    const uint32_t machine = PlaceObject(eSpot::GameMachine, 1200, 1000);
    CVillager& first = AddVillager(0);
    first.StartActivity(221);
    // Standing at the machine: the walk ends and the use command marks it.
    for (int i = 0; i < 40 && !g_furnitureManager.IsInUse(machine); ++i) RunSeconds(1);
    // The loop above also ends after 40 seconds without success, so the mark has to be checked
    // before the second player starts.
    ASSERT_TRUE(g_furnitureManager.IsInUse(machine));

    // Taken as a copy, since the recorder is cleared before the second player's script is
    // recorded.
    const CScriptPhrase firstWalk = recorder.Of(ePhrase::Walk).front();
    CVillager& second = AddVillager(1);
    recorder.Clear();
    second.StartActivity(221);
    ASSERT_EQ(recorder.Of(ePhrase::UseObject).size(), 1u);
    // The script says the use phrase for a busy machine, but the command is not kept in the queue.
    // The second player therefore never sets a mark of their own.
    EXPECT_FALSE(recorder.Of(ePhrase::UseObject).front().kept);
    EXPECT_TRUE(recorder.Has(ePhrase::ReleaseObject, eCommand::ReleaseObject, static_cast<int>(machine)));
    const CScriptPhrase secondWalk = recorder.Of(ePhrase::Walk).front();
    // Sharing means the same standing point; the second player is not sent elsewhere.
    EXPECT_EQ((std::pair{secondWalk.a, secondWalk.b}), (std::pair{firstWalk.a, firstWalk.b}));

    // The mark belongs to the queue that set it. Clearing the first player's queue frees the
    // machine although the second player's queue is still in place.
    first.ClearCommandQueue(false);
    EXPECT_FALSE(g_furnitureManager.IsInUse(machine));
}

// ---- The fish tank and the radio clear the queue without their object --------------------

TEST_F(HouseItemsTest, FishTankAndRadioScriptsEmptyTheQueueWithoutTheirObject) {
    CVillager& v = AddVillager(0);
    for (int id : {225, 226, 227, 228, 237}) {
        v.SetCaption("Busy");
        // Gives the script something to throw away. Unlike the game machines, these activities
        // empty the queue and blank the caption when their object is absent.
        v.PushWork(5);
        recorder.Clear();
        v.StartActivity(id);
        EXPECT_EQ(v.queue.Count(), 0) << id;
        EXPECT_STREQ(v.caption, "") << id;
        EXPECT_TRUE(recorder.Of(ePhrase::Start).empty()) << id;
    }
}

// ---- Paintings and low moods -----------------------------------------------------------

TEST_F(HouseItemsTest, SecondLookAtThePaintingLeavesTheStartToTheQueue) {
    // The limit lies between 49 and 50. A draw of 49 adds the second look, giving four walks and
    // no start phrase; a draw of 50 gives two walks and one start.
    const struct {
        int draw;
        size_t walks, starts;
    } cases[] = {{49, 4, 0}, {50, 2, 1}};
    CVillager& v = AddVillager(0);
    for (const auto& c : cases) {
        recorder.Clear();
        v.ClearCommandQueue(false);
        Draws({c.draw});
        v.StartActivity(229);
        EXPECT_EQ(recorder.Of(ePhrase::Walk).size(), c.walks) << c.draw;
        EXPECT_EQ(recorder.Of(ePhrase::Start).size(), c.starts) << c.draw;
    }
}

TEST_F(HouseItemsTest, FeelingDownStrollsToEveryPlaceButOne) {
    CVillager& v = AddVillager(0);
    // Tries each of the seven draws. Place 5 alone changes the walk's third argument, from 140 to
    // 200, and place 6 alone switches on effect 3.
    for (int place = 0; place < 7; ++place) {
        recorder.Clear();
        v.ClearCommandQueue(false);
        Draws({place});
        v.StartActivity(236);
        ASSERT_EQ(recorder.Of(ePhrase::Walk).size(), 1u) << place;
        EXPECT_EQ(recorder.Of(ePhrase::Walk).front().c, place == 5 ? 200 : 140) << place;
        EXPECT_EQ(recorder.Has(ePhrase::Effect, eCommand::StartEffect, 3), place == 6) << place;  // the fridge opened
    }
}

// ---- The mirror ------------------------------------------------------------------------

TEST_F(HouseItemsTest, CheckingTheOutfitTakesAMirrorOrShakesTheHead) {
    for (eSpot spot : {eSpot::BathroomSink1, eSpot::BathroomDoor, eSpot::BathroomSink4})
        MarkSpot(spot, 300 + Code(spot) * 4, 600);
    const struct {
        const char* what;
        std::vector<int> held;
        bool upgraded;
        int zone;        // zone walked to, 0 for the fixed point
        int reserved;    // entry queued, -1 none (head shake)
    } cases[] = {
        {"first sink held, second free", {35}, false, 32, 35},
        {"both sinks held, no upgrade", {35, 36}, false, 40, -1},
        {"all four held", {35, 36, 37, 38}, true, 0, -1},
        {"sink 4 held, sink 3 free", {35, 36, 38}, true, 111, 38},
    };
    CVillager& v = AddVillager(2);
    for (const auto& c : cases) {
        // Frees all four mirror entries before the case's holders are set, so nothing carries over
        // from the case before.
        for (int e = 35; e <= 38; ++e) HoldEntry(e, -1);
        for (int e : c.held) HoldEntry(e, 9);
        // Ownership is never taken back in this loop, so the cases without the upgrade have to
        // come first in the table. The second upgraded case skips the call because the item is
        // already owned.
        if (c.upgraded && !CScript::Owns(eItem_SecondBathroom)) Own(eItem_SecondBathroom);
        recorder.Clear();
        v.ClearCommandQueue(false);
        v.StartActivity(238);
        EXPECT_EQ(recorder.Captions(), std::vector<int>{614}) << c.what;
        ASSERT_EQ(recorder.Of(ePhrase::Walk).size(), 1u) << c.what;
        const CScriptPhrase walk = recorder.Of(ePhrase::Walk).front();
        EXPECT_EQ(walk.d, c.zone) << c.what;
        // Zone 0 marks the walk that goes to a fixed point, so here the coordinates are checked as
        // well.
        if (c.zone == 0) {
            EXPECT_EQ((std::pair{walk.a, walk.b}), (std::pair{991, 528})) << c.what;
        }
        const auto reserved = recorder.Of(ePhrase::ReserveSpot);
        // Without a mirror the script still walks once and then shakes the head, but must not
        // queue a reservation. With 35 and 36 held and no upgrade, that walk goes to zone 40.
        if (c.reserved < 0) {
            EXPECT_TRUE(reserved.empty()) << c.what;
            EXPECT_TRUE(recorder.Has(ePhrase::Pose, eCommand::PoseShakeHead, 0)) << c.what;
        } else {
            ASSERT_EQ(reserved.size(), 1u) << c.what;
            EXPECT_EQ(reserved.front().a, c.reserved) << c.what;
            EXPECT_EQ(recorder.Of(ePhrase::ReleaseReservations).size(), 1u) << c.what;
        }
    }
}

// ---- The newspaper -------------------------------------------------------------------------

TEST_F(HouseItemsTest, NewspaperWithoutAReadingSeatDropsEverything) {
    // No seat is placed in this test, so the script ends with an empty queue, a blank caption and
    // no start.
    CVillager& v = AddVillager(0);
    v.StartActivity(239);
    EXPECT_EQ(v.queue.Count(), 0);
    EXPECT_STREQ(v.caption, "");
    EXPECT_TRUE(recorder.Of(ePhrase::Start).empty());
}

TEST_F(HouseItemsTest, NewspaperWithEverySeatHeldIsReadByTheSeats) {
    MarkSpot(eSpot::ReadingSeat, 700, 700);
    MarkSpot(eSpot::MagazineRack, 900, 700);
    PlaceObject({eSpot::ReadingSeat, eSpot::Seat19}, 1200, 1000);  // one reading seat
    CVillager& reader = AddVillager(0);
    reader.StartActivity(239);
    ASSERT_EQ(recorder.Of(ePhrase::Walk).size(), 3u);
    // The second walk has no zone because it leads to the exact seat that was reserved.
    EXPECT_EQ(recorder.Of(ePhrase::Walk)[1].d, 0);  // straight to the reserved seat
    EXPECT_FALSE(recorder.Has(ePhrase::Pose, eCommand::PoseShakeHead, 16));

    // No frames run between the two starts. The seat must therefore count as held as soon as the
    // first reader's script has been said.
    CVillager& late = AddVillager(1, 400, 1, 2, 1010, 1000);
    recorder.Clear();
    late.StartActivity(239);
    EXPECT_EQ(ZonesWalked(), (std::vector<int>{0, 90, 44}));
    EXPECT_TRUE(recorder.Has(ePhrase::Pose, eCommand::PoseShakeHead, 16));  // the grumble
    EXPECT_EQ(recorder.Of(ePhrase::Sound).front().a, 228);
    EXPECT_EQ(recorder.Of(ePhrase::Start).size(), 1u);
    // The grumble does not end the activity: more than ten commands remain, so the late reader
    // goes on after it.
    EXPECT_GT(late.queue.Count(), 10);
}

// ---- Mourning, repose and farewell -----------------------------------------------------

TEST_F(HouseItemsTest, MournerLosesHappinessFirstAndStepsUpToTheLeft) {
    // The position matters to the bounds below: both walks must end within 50 units to the left of
    // and above (1200, 1100).
    CVillager& v = AddVillager(0, 400, 0, 1, 1200, 1100);
    v.StartActivity(240);
    ASSERT_FALSE(recorder.Needs().empty());
    EXPECT_EQ(recorder.Needs().front(), (std::pair<eCommand, int>{eCommand::LowerHappiness, -80}));
    // The loss of happiness must also be the first command kept in the queue, not merely the first
    // need recorded.
    EXPECT_EQ(recorder.KeptCommands().front(), eCommand::LowerHappiness);
    const auto walks = recorder.Of(ePhrase::Walk);
    ASSERT_EQ(walks.size(), 2u);
    for (const CScriptPhrase& w : walks) {
        EXPECT_GE(w.a, 1150);
        EXPECT_LE(w.a, 1200);
        EXPECT_GE(w.b, 1050);
        EXPECT_LE(w.b, 1100);
        EXPECT_EQ(w.c, 140);
    }
}

TEST_F(HouseItemsTest, TheDeadLieInReposeWhileTheCopyWavesThenBothAreGone) {
    CCommandInterpreter::InstallHandlers();
    // The recorder reports animations by name, so the three names used by the two scripts are
    // added where the library lacks them.
    for (const char* name : {"SleepNW", "SleepNE", "WaveAtPlayer"})
        if (g_animationLibrary.FindAnimation(name) < 0) AddAnim(name);
    const struct {
        int32_t facing;
        const char* sleep;
    } cases[] = {{1, "SleepNW"}, {0, "SleepNE"}};
    for (const auto& c : cases) {
        CVillager& dead = AddVillager(4, 1500, 1, 3, 900, 900);
        // Lets the villager in slot 4 hold an entry before dying. The check at the end of the loop
        // then proves that removal gives it back.
        HoldEntry(35, 4);
        g_VillagerManager.SetDeathPlace(WorldPoint{1590, 1028}, c.facing, WorldPoint{1690, 1078});
        recorder.Clear();
        // As the death code does it: clear, start, then start the head itself.
        dead.ClearCommandQueue(false);
        dead.StartActivity(241);
        // The caller starts the head of the queue itself, so the script must not do it as well.
        EXPECT_TRUE(recorder.Of(ePhrase::Start).empty());
        EXPECT_EQ(dead.GetFeetPos(), (WorldPoint{1590, 1028}));
        EXPECT_STREQ(dead.caption, "Lying in repose");
        EXPECT_EQ(recorder.AnimNames(), (std::vector<std::string>{c.sleep, c.sleep}));
        EXPECT_EQ(recorder.KeptCommands(),
                  (std::vector<eCommand>{eCommand::PlayAnim, eCommand::SpawnCopyWithAnim, eCommand::RemoveVillager}));
        // Leaves the recorder empty for what is said while the queue runs, which includes the
        // copy's own script.
        recorder.Clear();
        dead.StartCommand();

        RunSeconds(6);  // the copy appears with the spawn command, after 4 s of rest
        // The slot stays at -1 until the spawn command has run, and must not be used as an index
        // before that.
        ASSERT_NE(dead.copySlot, -1);
        CVillager& copy = *g_VillagerManager.GetVillager(dead.copySlot);
        EXPECT_TRUE(copy.inUse);
        EXPECT_EQ(copy.currentActivity, 242);
        EXPECT_STREQ(copy.caption, "Waving goodbye");
        // Phrases of several villagers share one recorder, so the copy's animations are picked out
        // by its slot.
        std::vector<std::pair<std::string, int>> copyAnims;
        for (const ScriptRecorder::Said& said : recorder.phrases)
            if (said.villager == copy.slotIndex && said.phrase.kind == ePhrase::Anim)
                copyAnims.push_back({said.name, said.phrase.a});
        EXPECT_EQ(copyAnims, (std::vector<std::pair<std::string, int>>{{"WaveAtPlayer", 10}}));
        EXPECT_EQ(copy.queue.Head().id, eCommand::PlayAnim);

        // Sixteen seconds in all: long enough for the copy to finish its wave and for both
        // villagers to be gone.
        RunSeconds(10);
        EXPECT_FALSE(dead.inUse);
        EXPECT_FALSE(copy.inUse);
        // Goes through all entries, not just 35, so no reservation may be left in the name of slot
        // 4.
        for (int e = 0; e < SpotBlocks::kEntries; ++e) EXPECT_NE(Entry(e), 4) << e;
        // Empties the household so that the other facing can begin again in slot 4.
        g_VillagerManager.Init();
    }
}

TEST_F(HouseItemsTest, DeathCodeStillStartsTheReposeScript) {
    CVillager& mourner = AddVillager(0, 400, 0, 5, 1500, 1000);
    CVillager& dead = AddVillager(1, 1500, 1, 6, 900, 900);
    // Hooks the life simulation up to the game, so that one call to StartDeath reaches the
    // activities: 241 for the dead villager and 240 for the one left behind.
    CLifeSimulation::ConnectToGame();
    CLifeSimulation::StartDeath(dead.slotIndex, 0);
    EXPECT_EQ(dead.currentActivity, 241);
    EXPECT_STREQ(dead.caption, "Lying in repose");
    EXPECT_EQ(mourner.currentActivity, 240);
    EXPECT_STREQ(mourner.caption, "Mourning the dead");
}

}  // namespace
}  // namespace kivtest
