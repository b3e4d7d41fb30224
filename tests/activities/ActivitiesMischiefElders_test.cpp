#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/theGameWiring.h"
#include "tests/activities/ScriptTestSupport.h"
#include "tests/activities/WiredWorldTestSupport.h"

namespace kivtest {
namespace {

constexpr int kBook = 49;

class MischiefEldersTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
    }
    void TearDown() override {
        UndoGameWiring();
        ScriptWorldTest::TearDown();
    }
    // Runs the villager's queue on the play clock until it runs dry (or a bound is hit).
    void RunQueue(CVillager& v, int maxFrames = 30 * 600) {
        uint32_t now = PlayNow();
        for (int frame = 0; frame < maxFrames && !v.IsQueueEmpty(); ++frame) {
            if (frame % 30 == 0) SetPlayNow(++now);
            v.UpdateQueue();
        }
    }
    size_t IndexOf(ePhrase kind, eCommand command = eCommand::Empty, int a = INT32_MIN) const {
        for (size_t i = 0; i < recorder.phrases.size(); ++i) {
            const CScriptPhrase& p = recorder.phrases[i].phrase;
            if (p.kind == kind && (command == eCommand::Empty || p.command == command) && (a == INT32_MIN || p.a == a))
                return i;
        }
        return recorder.phrases.size();
    }
};

// The diaper order takes a desk by command and, run to its end, lets it go again; the
// screen it switched on stays on as after the other quick desk visits.
TEST_F(MischiefEldersTest, DiaperOrderLeavesItsDeskFreeAfterwards) {
    ConnectSubsystems();
    MarkSpot(eSpot::ComputerDesk1, 640, 640);
    MarkSpot(eSpot::ComputerDesk2, 720, 640);
    struct Case {
        int nameIndex;
        bool held29;
        int desk, screen;
    };
    const Case cases[] = {
        {1, false, 29, 36},
        {1, true, 30, 37},  // prefers the first desk, which is taken
        {2, false, 30, 37},
    };
    for (const Case& c : cases) {
        recorder.Clear();
        g_Environment.ResetEffects();
        HoldEntry(29, c.held29 ? 9 : -1);
        HoldEntry(30, -1);
        CVillager& v = AddVillager(1, 400, 1, c.nameIndex, 680, 700);
        v.StartActivity(283, CActivityParam{});
        const auto reserved = recorder.Of(ePhrase::ReserveSpot);
        ASSERT_EQ(reserved.size(), 1u);
        EXPECT_EQ(reserved[0].a, c.desk);
        EXPECT_LT(IndexOf(ePhrase::ReserveSpot), IndexOf(ePhrase::ReleaseReservations));
        bool heldOnTheWay = false;
        uint32_t now = PlayNow();
        for (int frame = 0; frame < 30 * 600 && !v.IsQueueEmpty(); ++frame) {
            if (frame % 30 == 0) SetPlayNow(++now);
            v.UpdateQueue();
            heldOnTheWay |= Entry(c.desk) == v.slotIndex;
        }
        ASSERT_TRUE(v.IsQueueEmpty());
        EXPECT_TRUE(heldOnTheWay);
        EXPECT_EQ(Entry(c.desk), -1);
        EXPECT_EQ(Entry(29), c.held29 ? 9 : -1);  // someone else's desk is left alone
        EXPECT_TRUE(g_Environment.IsEffectActive(c.screen));
    }
}

TEST_F(MischiefEldersTest, DiaperOrderWithoutADeskShakesItsHead) {
    HoldEntry(29, 8);
    HoldEntry(30, 9);
    MarkSpot(eSpot::OfficeShelf75, 500, 500);
    MarkSpot(eSpot::ComputerDesk1, 640, 640);
    CVillager& v = AddVillager(1, 400);
    v.StartActivity(283, CActivityParam{});
    EXPECT_TRUE(recorder.Of(ePhrase::ReserveSpot).empty());
    EXPECT_TRUE(recorder.Has(ePhrase::Pose, eCommand::PoseShakeHead, 0));
    const auto walks = recorder.Of(ePhrase::Walk);
    EXPECT_EQ(walks.size(), 1u);  // off to the side of the desks
}

// The reading pastime takes a book first; the seat search then decides: sit and read, shake
// the head at the seats with the book still in hand, or (no seats at all) clear the queue
// and put the book back.
TEST_F(MischiefEldersTest, ElderPastimeFollowsTheSeats) {
    MarkSpot(eSpot::OfficeShelf75, 500, 500);
    MarkSpot(eSpot::ReadingSeat, 800, 500);
    enum eSeats { kNone, kAllTaken, kFree };
    for (eSeats seats : {kNone, kAllTaken, kFree}) {
        g_furnitureManager.Reset();
        if (seats == kAllTaken) PlaceObject(eSpot::ReadingSeat, 900, 900);  // a reading seat object with no seat
        if (seats == kFree) PlaceObject({eSpot::ReadingSeat, eSpot::Seat19}, 900, 900);
        recorder.Clear();
        CVillager& v = AddVillager(2, 600);
        v.StartActivity(297, CActivityParam{});
        const size_t book = IndexOf(ePhrase::Prop, eCommand::HoldProp, kBook);
        const size_t cleared = IndexOf(ePhrase::ClearQueue);
        const size_t drop = IndexOf(ePhrase::Prop, eCommand::DropProp);
        ASSERT_LT(book, recorder.phrases.size());
        switch (seats) {
        case kNone:
            EXPECT_LT(book, cleared);
            EXPECT_LT(cleared, drop);
            ASSERT_LT(drop, recorder.phrases.size());
            // After the clear: the walk to the shelf, the work, the book down, the needs.
            EXPECT_EQ(v.queue.Count(), 5);
            EXPECT_EQ(recorder.Needs(), (std::vector<std::pair<eCommand, int>>{{eCommand::RaiseHappiness, 2},
                                                                               {eCommand::LowerEnergy, -3}}));
            break;
        case kAllTaken:
            EXPECT_EQ(cleared, recorder.phrases.size());
            EXPECT_EQ(drop, recorder.phrases.size());  // keeps the book
            EXPECT_TRUE(recorder.Has(ePhrase::Pose, eCommand::PoseShakeHead, 0));
            break;
        case kFree:
            EXPECT_EQ(cleared, recorder.phrases.size());
            EXPECT_TRUE(recorder.Has(ePhrase::Sound, eCommand::PlaySound, 228));
            EXPECT_LT(drop, recorder.phrases.size());
            break;
        }
        v.ClearCommandQueue(false);
    }
}

// The toilet: the first child claims it at once; a second one plays beside it and its own
// release frees nothing of the first child's.
TEST_F(MischiefEldersTest, SecondChildOnlyPlaysBesideTheToilet) {
    ConnectSubsystems();
    CVillager& first = AddVillager(2, 100);
    first.StartActivity(265, CActivityParam{});
    EXPECT_EQ(Entry(39), first.slotIndex);
    EXPECT_EQ(recorder.EntriesTaken(), std::vector<int>{39});
    recorder.Clear();
    CVillager& second = AddVillager(3, 100);
    second.StartActivity(265, CActivityParam{});
    EXPECT_TRUE(recorder.EntriesTaken().empty());
    EXPECT_TRUE(recorder.Of(ePhrase::Effect).empty());
    EXPECT_EQ(recorder.Of(ePhrase::ReleaseReservations).size(), 1u);
    RunQueue(second);
    EXPECT_TRUE(second.IsQueueEmpty());
    EXPECT_EQ(Entry(39), first.slotIndex);
}

// Staircases: which leaps each one takes (leap A is animation 12, leap D animation 8).
TEST_F(MischiefEldersTest, StairsAreLeaptAsEachStaircaseAllows) {
    struct Case {
        int draw;  // every draw: the staircase and its choice
        bool ownsNorthRoom;
        std::vector<int> leaps;
    };
    const Case cases[] = {
        {0, false, {12, 12}},  // the long stairs, choice 0
        {1, false, {8, 8}},    // the long stairs, choice 1
        {2, false, {12, 12}},  // the short stairs, choice 0
        {3, false, {12, 12, 12, 12}},
        {5, true, {12, 12, 12, 12}},
        {5, false, {}},        // the north staircase needs its room
    };
    for (const Case& c : cases) {
        recorder.Clear();
        g_itemCatalog.Reset();
        if (c.ownsNorthRoom) Own(233);
        CVillager& v = AddVillager(2, 100);
        Draws({c.draw});
        v.StartActivity(290, CActivityParam{});
        Draws({});
        std::vector<int> leaps;
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Move))
            if (p.command == eCommand::Leap) leaps.push_back(p.a);
        EXPECT_EQ(leaps, c.leaps) << "draw " << c.draw;
        EXPECT_EQ(recorder.Of(ePhrase::Walk).size(), c.leaps.empty() ? 0u : 1u);
        v.ClearCommandQueue(false);
    }
}

}  // namespace
}  // namespace kivtest
