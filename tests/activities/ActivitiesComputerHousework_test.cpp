/*
 * Checks the scripts villagers get for computer use, cleaning, the nature call, tools and
 * celebrating. A test prepares reservations, owned items and map cells, adds a villager, clears
 * the recorder where needed and calls StartActivity. The assertions then read the recorded
 * phrases, the reservation entries and the queue, mostly without running a command; the chat test
 * alone plays its queue to the end. Random choices are fixed through Draws, which is set after the
 * villager is added. Reservations, items and map cells outlive a loop pass, so loops undo what
 * would change the next case.
 */
#include "activities/ActivitiesComputerHousework.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "services/theStringTable.h"
#include "tests/activities/ScriptTestSupport.h"
#include "villagers/CCommandInterpreter.h"

namespace kivtest {
namespace {

class ComputerHouseworkTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
        // -1 marks an entry as free; a claimed entry holds the slot number of the villager that
        // has it.
        for (int32_t& e : state->spotReservations) e = -1;
    }

    // A walk as "z<code>" for a walk to a zone, else "<x>,<y>".
    std::vector<std::string> Walks() const {
        // A zero d means a walk to a point. A phrase with d = 26 becomes "z26", one with d = 0, a
        // = 790 and b = 850 becomes "790,850". The kept flag is not looked at, so a walk that did
        // not reach the queue is listed too.
        std::vector<std::string> out;
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Walk))
            out.push_back((p.d ? std::string("z") : std::to_string(p.a) + ",").append(std::to_string(p.d ? p.d : p.b)));
        return out;
    }
    // Order and repeats are preserved, so an effect switched on twice appears twice.
    std::vector<int> EffectsSwitched(eCommand command) const {
        std::vector<int> out;
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Effect))
            if (p.command == command) out.push_back(p.a);
        return out;
    }
    // Runs the villager's queue to its end, command by command, arriving at every walk's
    // target at once.
    static void RunToEnd(CVillager& v) {
        // The guard ends the loop after as many passes as the queue has slots, so a command that
        // keeps refilling the queue cannot hang the test.
        for (int guard = 0; guard < CVillager::kQueueSlots && !v.queue.IsEmpty(); ++guard) {
            // A walk is popped without being started, which stands for having arrived; other
            // commands get one start and one update before they go.
            if (v.queue.Head().id != eCommand::WalkTo) {
                v.StartCommand();
                v.UpdateCommand();
            }
            v.PopCommand(false);
        }
    }
};

// Entry 29 is the desk with screen effect 36, entry 30 the one with 37. The parity of the name
// index sets the preference: 7 goes for 29, 8 for 30, and a held favourite sends the villager to
// the other. All five ids must share this rule.
TEST_F(ComputerHouseworkTest, DeskChoiceByNameIndexAndWhatIsHeld) {
    struct Case {
        int nameIndex;
        std::vector<int> held;
        int expected;  // entry taken, -1 none
    } cases[] = {
        {7, {}, 29},   {8, {}, 30},   {7, {29}, 30}, {8, {30}, 29},
        {7, {29, 30}, -1}, {8, {29, 30}, -1},
    };
    for (int id : {90, 91, 93, 302, 87})
        for (const Case& c : cases) {
            // The previous pass left its villager's claim in the table, which would make that desk
            // look taken here.
            for (int32_t& e : state->spotReservations) e = -1;
            for (int e : c.held) HoldEntry(e, 9);
            CVillager& v = AddVillager(2, 400, 0, c.nameIndex);
            recorder.Clear();
            ASSERT_TRUE(v.StartActivity(id));
            const std::string what = std::to_string(id) + " name " + std::to_string(c.nameIndex);
            // With both desks held the script must touch nothing: both entries still name slot 9,
            // no screen goes on, and the villager only shakes the head.
            if (c.expected < 0) {
                EXPECT_TRUE(recorder.EntriesTaken().empty()) << what;
                EXPECT_EQ(Entry(29), 9) << what;
                EXPECT_EQ(Entry(30), 9) << what;
                EXPECT_TRUE(EffectsSwitched(eCommand::StartEffect).empty()) << what;
                EXPECT_TRUE(recorder.Has(ePhrase::Pose, eCommand::PoseShakeHead, 0)) << what << ": head shake";
            } else {
                EXPECT_EQ(recorder.EntriesTaken(), std::vector<int>{c.expected}) << what;
                // The villager was added in slot 2, and that number is what a claim writes.
                EXPECT_EQ(Entry(c.expected), 2) << what;
                EXPECT_EQ(EffectsSwitched(eCommand::StartEffect), std::vector<int>{c.expected == 29 ? 36 : 37}) << what;
            }
        }
}

// Name index 7 with nothing held leads to desk 29, so the screen going off at the end is 36. The
// caption is set twice, first the common 1697 and then the one of the activity, which for id 90 is
// 1697 again.
TEST_F(ComputerHouseworkTest, DeskStayLengthAndItsMailOrLetter) {
    MarkSpot(eSpot::ComputerDesk1, 800, 800);
    struct Case {
        int id;
        int caption;
        std::vector<eCommand> stay;  // seat animations, then mail or a letter
    } cases[] = {
        {90, 1697, std::vector<eCommand>(10, eCommand::PlayAnim)},
        {91, 1696, {eCommand::PlayAnim, eCommand::WriteLetterHome}},
        {93, 1695, {eCommand::PlayAnim, eCommand::CheckMail}},
    };
    for (const Case& c : cases) {
        CVillager& v = AddVillager(0, 400, 0, 7);
        recorder.Clear();
        v.StartActivity(c.id);
        EXPECT_EQ(recorder.Captions(), (std::vector<int>{1697, c.caption})) << c.id;
        EXPECT_STREQ(v.caption, theStringTable::GetString(c.caption)) << c.id;
        std::vector<eCommand> stay;
        for (const auto& said : recorder.phrases) {
            // Other commands of the script are skipped, so the list shows the sittings and what
            // ends them in their order. Id 90 gives ten animations, id 93 one animation followed
            // by the mail check.
            const eCommand command = said.phrase.command;
            if (command == eCommand::PlayAnim || command == eCommand::CheckMail || command == eCommand::WriteLetterHome)
                stay.push_back(command);
        }
        EXPECT_EQ(stay, c.stay) << c.id;
        EXPECT_EQ(EffectsSwitched(eCommand::StopEffect), std::vector<int>{36})
            << c.id << ": only its own screen goes off";
        // The claim of slot 0 is still there because the release is only queued as the last
        // command and nothing has run.
        EXPECT_EQ(Entry(29), 0) << c.id;
        EXPECT_EQ(recorder.KeptCommands().back(), eCommand::ReleaseReservations) << c.id;
        v.ClearCommandQueue(false);
    }
}

// Pins the order in which random numbers are consumed. A draw of 5 gives speed 0.015 and a draw of
// 3 gives duration 2 + 3 = 5. Were the two swapped, the same draws would give speed 0.013 and
// duration 7, and both checks would fail.
TEST_F(ComputerHouseworkTest, DeskStayDrawsTheSpeedBeforeTheDuration) {
    MarkSpot(eSpot::ComputerDesk1, 800, 800);
    CVillager& v = AddVillager(0, 400, 0, 7);
    // The zone's one cell, the typing sound, then speed and duration of the first sitting,
    // then the speed of the mail check.
    Draws({0, 1, 5, 3, 7});
    v.StartActivity(93);
    EXPECT_TRUE(recorder.Has(ePhrase::Sound, eCommand::PlaySound, 134));
    const std::vector<CScriptPhrase> anims = recorder.Of(ePhrase::Anim);
    ASSERT_EQ(anims.size(), 1u);
    EXPECT_EQ(anims[0].a, 2 + 3);
    EXPECT_FLOAT_EQ(anims[0].f, 0.015f);
    const std::vector<CScriptPhrase> other = recorder.Of(ePhrase::Other);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].command, eCommand::CheckMail);
    EXPECT_EQ(other[0].a, 4);
    // The fifth draw, 7, arrives here by the same formula: 0.010 + 7 * 0.001.
    EXPECT_FLOAT_EQ(other[0].f, 0.017f);
}

// Name index 8 takes the second desk, hence screen 37. Unlike the desk stays above, no StopEffect
// is written, yet the reservation is still released last.
TEST_F(ComputerHouseworkTest, FurnitureBrowsingLeavesItsScreenOn) {
    CVillager& v = AddVillager(0, 400, 0, 8);
    v.StartActivity(302);
    EXPECT_EQ(EffectsSwitched(eCommand::StartEffect), std::vector<int>{37});
    EXPECT_TRUE(EffectsSwitched(eCommand::StopEffect).empty());
    EXPECT_EQ(recorder.KeptCommands().back(), eCommand::ReleaseReservations);
}

TEST_F(ComputerHouseworkTest, ChattingFreesItsDeskAndLeavesByTheDeskCells) {
    // Needed because this test really executes the queue; the release of the desk has no effect on
    // the table until its command runs.
    CCommandInterpreter::InstallHandlers();
    MarkSpot(eSpot::ComputerDesk1, 800, 800);
    struct Case {
        int nameIndex;
        bool zone75;
        std::string leaving;  // "" no walk out
    } cases[] = {
        {7, true, "790,850"},   // desk 1: (x - 10, y + 50) of zone-61 cells
        {8, true, "1200,750"},  // desk 2: x of the zone-75 cell, y - 50 of the zone-61 one
        {8, false, ""},         // no zone-75 cell: no way out, the desk is freed all the same
    };
    for (const Case& c : cases) {
        // Wipes the zone-75 cell of the previous case. Row 50, column 150 is pixel (1200, 400) at
        // 8 pixels a cell. Without this the last case would still find a way out.
        g_WalkMap.SetCode(50, 150, 0);
        if (c.zone75) MarkSpot(eSpot::OfficeShelf75, 1200, 400);
        MarkSpot(eSpot::ComputerDesk2, 900, 800);
        CVillager& v = AddVillager(0, 400, 0, c.nameIndex);
        recorder.Clear();
        v.StartActivity(87);
        const int entry = c.nameIndex == 7 ? 29 : 30;
        ASSERT_EQ(Entry(entry), 0) << c.nameIndex;
        std::vector<std::string> outs;
        // Only walks to a point that entered the queue count here. A walk whose cell is missing
        // may be recorded without being kept, and the walk to the desk goes by zone code.
        for (const auto& said : recorder.phrases)
            if (said.phrase.kind == ePhrase::Walk && said.phrase.d == 0 && said.phrase.kept)
                outs.push_back(std::to_string(said.phrase.a) + "," + std::to_string(said.phrase.b));
        EXPECT_EQ(outs, c.leaving.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.leaving})
            << c.nameIndex;
        EXPECT_EQ(recorder.KeptCommands().back(), eCommand::ReleaseReservations) << c.nameIndex;
        // Before this call the entry holds slot 0; afterwards it must be -1, also in the case
        // where the walk out was dropped.
        RunToEnd(v);
        EXPECT_EQ(Entry(entry), -1) << c.nameIndex << ": the desk is free after the chat";
    }
}

// With no extra room owned, the round consists of the one routine picked by the first draw. Each
// of routines 0 to 5 starts at zone 26 and then goes to a zone of its own.
TEST_F(ComputerHouseworkTest, CleaningRoundWithoutRoomsIsOnlyItsRoutine) {
    struct Case {
        int routine;
        std::vector<std::string> walks;
    } cases[] = {
        {0, {"z26", "z104"}}, {1, {"z26", "z23"}}, {2, {"z26", "z21"}},
        {3, {"z26", "z75"}},  {4, {"z26", "z112"}}, {5, {"z26", "z3"}},
    };
    for (const Case& c : cases) {
        CVillager& v = AddVillager(0);
        recorder.Clear();
        // Set after AddVillager, since a spawn draws numbers as well and would use up the routine.
        Draws({c.routine});
        v.StartActivity(94);
        Draws({});
        EXPECT_EQ(recorder.Captions(), std::vector<int>{184}) << c.routine;
        EXPECT_EQ(Walks(), c.walks) << c.routine;
        EXPECT_EQ(recorder.Of(ePhrase::Prop).back().command, eCommand::DropProp)
            << c.routine << ": the duster is put down";
        v.ClearCommandQueue(false);
    }
    // Routine 6 without a spot-44 object appends nothing at all.
    CVillager& v = AddVillager(0);
    recorder.Clear();
    Draws({6});
    v.StartActivity(94);
    // The caption is shown although there is nothing to do, so an empty queue is a valid outcome
    // of this activity.
    EXPECT_TRUE(v.queue.IsEmpty());
    EXPECT_TRUE(recorder.KeptCommands().empty());
    EXPECT_EQ(recorder.Captions(), std::vector<int>{184});
}

// Six rooms give 18 walks, three for each: to the entry point, to a point inside, and back to the
// entry. The way back appears in every room because nothing has been cleaned. Routine 6 adds no
// walk of its own here, so the list holds the rooms alone.
TEST_F(ComputerHouseworkTest, CleaningRoundVisitsEveryOwnedRoomInItsOrder) {
    for (int item : {227, 228, 229, 231, 232, 233}) Own(item);
    CVillager& v = AddVillager(0);
    Draws({6});  // routine 6, and nothing offers a cleaning spot
    v.StartActivity(94);
    const std::vector<std::string> expected = {
        "599,1021",  "398,841",  "599,1021",  "883,779", "829,578",  "883,779",
        "1201,643",  "1346,401", "1201,643",  "1211,939", "1294,731", "1211,939",
        "1023,1121", "981,916",  "1023,1121", "819,1267", "570,1146", "819,1267",
    };
    EXPECT_EQ(Walks(), expected);
}

// Each room normally ends with a walk back to its entry, but the first thing cleaned suppresses
// this for the rest of the round. The shelf at x = 1560 is 560 away: inside the 600 of the first
// room, outside the 500 of the second. Even so the second room does not walk back either.
TEST_F(ComputerHouseworkTest, OnceSomethingIsCleanLaterRoomsDoNotWalkBack) {
    Own(233);
    Own(231);
    // The villager stands at (1000, 1000); the large north room looks for spot 44 within
    // 600, the small central room within 500.
    struct Case {
        const char* what;
        int routine;
        eSpot placed;
        int32_t placeX;
        int walkBacks;
    } cases[] = {
        {"nothing to clean anywhere", 0, eSpot::None, 0, 2},
        {"routine 6 cleaned, far from both rooms' searches", 6, eSpot::MagazineRack, 1900, 0},
        {"the first room's shelf, out of the second room's reach", 0, eSpot::MagazineRack, 1560, 0},
        {"a seat within both rooms' reach", 0, eSpot::ReadingSeat, 1100, 0},
    };
    for (const Case& c : cases) {
        // Removes the object of the previous case, which would otherwise be found and cleaned in
        // this one.
        g_furnitureManager.LiftAllFootprints();
        g_furnitureManager.Reset();
        if (c.placed != eSpot::None) PlaceObject(c.placed, c.placeX, 1000);
        CVillager& v = AddVillager(0);
        recorder.Clear();
        Draws({c.routine});
        v.StartActivity(94);
        Draws({});
        int entryWalks = 0;
        for (const std::string& w : Walks()) entryWalks += (w == "599,1021" || w == "883,779") ? 1 : 0;
        // Both rooms are entered once, which accounts for two of these walks; the remainder are
        // returns.
        EXPECT_EQ(entryWalks - 2, c.walkBacks) << c.what;
        v.ClearCommandQueue(false);
    }
}

// Entries 39 and 49 are the first and second toilet. With one bathroom the entry is only tested,
// with two the one chosen is written. Parity of the name index picks the favourite, a busy
// favourite yields to the other, and when neither is free the villager waits at a door.
TEST_F(ComputerHouseworkTest, NatureCallPicksAToiletOrADoorToWaitAt) {
    enum eWhere { First, Second, WaitFirst, WaitSecond };
    struct Case {
        const char* what;
        bool secondBathroom;
        int nameIndex;
        std::vector<int> held;
        bool firstDoorCell;
        eWhere where;
        int written;  // entry holding the villager afterwards, -1 none
    } cases[] = {
        {"one bathroom, free: tested, not written", false, 7, {}, true, First, -1},
        {"one bathroom, the other parity", false, 8, {}, true, First, -1},
        {"one bathroom, busy", false, 7, {39}, true, WaitFirst, -1},
        {"two, odd prefers the first", true, 7, {}, true, First, 39},
        {"two, even prefers the second", true, 8, {}, true, Second, 49},
        {"two, odd, first busy", true, 7, {39}, true, Second, 49},
        {"two, even, second busy", true, 8, {49}, true, First, 39},
        {"two, both busy, first door nearer", true, 7, {39, 49}, true, WaitFirst, -1},
        {"two, both busy, no first door cell", true, 8, {39, 49}, false, WaitSecond, -1},
    };
    for (const Case& c : cases) {
        g_itemCatalog.Reset();
        if (c.secondBathroom) Own(230);
        for (int32_t& e : state->spotReservations) e = -1;
        for (int e : c.held) HoldEntry(e, 9);
        // The villager stands at (1600, 1650), 50 pixels below this cell and far from the second
        // door at (1200, 375), so the first door wins whenever its cell exists.
        if (c.firstDoorCell) MarkSpot(eSpot::ToiletDoor, 1600, 1600);
        CVillager& v = AddVillager(0, 400, 0, c.nameIndex, 1600, 1650);
        recorder.Clear();
        v.StartActivity(98);
        EXPECT_EQ(recorder.Captions(), std::vector<int>{339}) << c.what;
        const std::vector<int> on = EffectsSwitched(eCommand::StartEffect);
        const std::vector<std::string> walks = Walks();
        eWhere where = WaitFirst;
        // A toilet in use is recognised by its effect, 59 being the first one. Without an effect
        // the villager is waiting, and the first walk tells at which door; anything but the second
        // door's point must be zone 40.
        if (!on.empty())
            where = on.front() == 59 ? First : Second;
        else if (!walks.empty() && walks.front() == "1200,375")
            where = WaitSecond;
        else
            EXPECT_EQ(walks.front(), "z40") << c.what;
        EXPECT_EQ(where, c.where) << c.what;
        const bool toilet = c.where == First || c.where == Second;
        // Waiting at a door must not relieve the need.
        EXPECT_EQ(recorder.Has(ePhrase::Need, eCommand::LowerBladder, -40), toilet) << c.what;
        for (int e : {39, 49}) {
            const bool mine = e == c.written;
            const bool heldByOther = std::find(c.held.begin(), c.held.end(), e) != c.held.end();
            EXPECT_EQ(Entry(e), mine ? 0 : heldByOther ? 9 : -1) << c.what << " entry " << e;
        }
        v.ClearCommandQueue(false);
        // Clears the door cell at pixel (1600, 1600), since the last case depends on there being
        // none.
        g_WalkMap.SetCode(200, 200, 0);
    }
    // Equal distances cannot arise from whole pixels and cell corners; the rule takes the
    // second door on a tie.
    EXPECT_TRUE(WaitsAtSecondBathroomDoor(true, 5000, 5000));
    // The first door is kept only while its distance is strictly smaller. With false as the first
    // argument it is kept even at 9000 against 5000.
    EXPECT_FALSE(WaitsAtSecondBathroomDoor(true, 4999, 5000));
    EXPECT_FALSE(WaitsAtSecondBathroomDoor(false, 9000, 5000));
}

// Blocks come in the script's own order, whatever order the items were acquired in. Without a tool
// there is a single walk to (1149, 1736). For id 300 each block repeats by rounds: two walks a
// round at the wall, three at the box, and three between them when both are owned.
TEST_F(ComputerHouseworkTest, ToolScriptsAppendABlockPerOwnedTool) {
    struct Case {
        int id;
        std::vector<int> items;
        std::vector<std::string> walks;
    } cases[] = {
        {95, {}, {"1149,1736"}},
        {95, {261}, {"z67"}},
        {95, {256}, {"z2"}},
        {95, {264, 262, 265, 259}, {"z68", "z67", "1060,1781", "z2"}},
        {300, {}, {"1149,1736"}},
        {300, {265}, {"1060,1781"}},
        {300, {264}, {"z68", "z68", "z68", "z68", "z68", "z68"}},
        {300,
         {262, 264},
         {"z68", "z68", "z68", "z68", "z68", "z68",                                     // the tool wall
          "z67", "z67", "z67", "z67", "z67", "z67", "z67", "z67", "z67",                // the tool box
          "z68", "z67", "z68", "z68", "z67", "z68", "z68", "z67", "z68"}},             // between the two
    };
    for (const Case& c : cases) {
        g_itemCatalog.Reset();
        for (int item : c.items) Own(item);
        CVillager& v = AddVillager(0);
        recorder.Clear();
        // The number of rounds is 3 plus this draw, so item 264 alone gives 3 * 2 = 6 walks to
        // zone 68.
        Draws({0});  // 3 rounds of organizing; tools taken are prop 47
        v.StartActivity(c.id);
        Draws({});
        const std::string what = std::to_string(c.id) + " with " + std::to_string(c.items.size()) + " items";
        EXPECT_EQ(Walks(), c.walks) << what;
        EXPECT_EQ(recorder.Of(ePhrase::Need).back().command, eCommand::RaiseMood) << what << ": ends in a mood change";
        v.ClearCommandQueue(false);
    }
}

// A full queue drops what is appended to it. If that happened between taking a tool and putting it
// down, the tool would stay in the hand, so rounds have to be left out whole and the closing mood
// change must still fit.
TEST_F(ComputerHouseworkTest, OrganizingEveryToolNeverOverfillsTheQueueHalfWayThroughARound) {
    for (int item : {261, 262, 264, 265}) Own(item);
    CVillager& v = AddVillager(0);
    for (int i = 0; i < 100; ++i) v.PushWork(1);  // something queued before
    Draws({1});  // four rounds of each kind: more than the queue has room for
    v.StartActivity(300);
    EXPECT_LE(v.queue.Count(), CVillager::kQueueSlots);
    const std::vector<CScriptPhrase> props = recorder.Of(ePhrase::Prop);
    ASSERT_FALSE(props.empty());
    // A single prop command that was recorded but not kept would mean a round was cut in two.
    for (const CScriptPhrase& p : props) EXPECT_TRUE(p.kept);
    EXPECT_EQ(props.back().command, eCommand::DropProp) << "no tool stays in the hand";
    EXPECT_EQ(recorder.KeptCommands().back(), eCommand::RaiseMood) << "the mood change still comes";
}

TEST_F(ComputerHouseworkTest, HandVacuumOnlyCaptionsAndCelebrationIsTheScriptedOne) {
    CVillager& v = AddVillager(0);
    v.PushWork(3);
    v.StartActivity(96);
    EXPECT_STREQ(v.caption, "Using the hand vacuum");
    // The one command is the work pushed above: activity 96 neither appends to the queue nor
    // clears it.
    EXPECT_EQ(v.queue.Count(), 1);
    recorder.Clear();
    v.StartActivity(100);
    EXPECT_EQ(recorder.Captions(), std::vector<int>{338});
    EXPECT_EQ(recorder.Of(ePhrase::Walk).front().c, 240);
    EXPECT_TRUE(recorder.Has(ePhrase::Need, eCommand::RaiseMood, 50));
}

}  // namespace
}  // namespace kivtest
