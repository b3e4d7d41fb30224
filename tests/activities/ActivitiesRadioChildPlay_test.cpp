#include <gtest/gtest.h>

#include <vector>

#include "tests/activities/ScriptTestSupport.h"

namespace kivtest {
namespace {

constexpr int kBoardGame = 263;
constexpr eSpot kShelf = eSpot::ToyBox;
constexpr int kGameProp = 35;

class RadioChildPlayTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
    }
    std::vector<CScriptPhrase> Walks() const { return recorder.Of(ePhrase::Walk); }
    bool HoldsProp(int prop) const { return recorder.Has(ePhrase::Prop, eCommand::HoldProp, prop); }
};

// Three seats (entries 15..17, dining seats 1..3): the name index names the first seat tried,
// then the search wraps; a fourth player gets the caption and nothing else.
TEST_F(RadioChildPlayTest, BoardGameSeatsFollowTheNameAndWrap) {
    PlaceObject(kShelf, 600, 600);
    for (eSpot seat : {eSpot::DiningSeat1, eSpot::DiningSeat2, eSpot::DiningSeat3})
        MarkSpot(seat, 200 + 40 * (Code(seat) - Code(eSpot::DiningSeat1)), 900);
    struct Case {
        int nameIndex;  // (n + 10) mod 3 is the first seat tried
        std::vector<int> held;
        int seat;  // -1: none
    };
    const Case cases[] = {
        {2, {15, 16}, 2},  // k0 = 0 with seats 0 and 1 taken: the last seat
        {2, {}, 0},
        {3, {16}, 2},
        {1, {17}, 0},      // k0 = 2 taken: wraps to the first
        {2, {15, 16, 17}, -1},
    };
    for (const Case& c : cases) {
        recorder.Clear();
        for (int e = 15; e <= 17; ++e) HoldEntry(e, -1);
        for (int e : c.held) HoldEntry(e, 9);
        CVillager& v = AddVillager(3, 200, 0, c.nameIndex, 620, 620);
        v.StartActivity(kBoardGame, CActivityParam{});
        EXPECT_EQ(recorder.Captions(), std::vector<int>{165});
        if (c.seat < 0) {
            EXPECT_TRUE(v.IsQueueEmpty());
            EXPECT_TRUE(recorder.Of(ePhrase::Start).empty());
            continue;
        }
        EXPECT_EQ(recorder.EntriesTaken(), std::vector<int>{15 + c.seat}) << c.nameIndex;
        EXPECT_EQ(Entry(15 + c.seat), v.slotIndex);
        bool walkedToSeat = false;
        for (const CScriptPhrase& w : Walks()) walkedToSeat |= w.d == 100 + c.seat;
        EXPECT_TRUE(walkedToSeat) << "zone " << 100 + c.seat;
        v.ClearCommandQueue(false);
    }
}

TEST_F(RadioChildPlayTest, BoardGameWithoutShelfPushesNothing) {
    CVillager& v = AddVillager(3, 200, 0, 2);
    v.StartActivity(kBoardGame, CActivityParam{});
    EXPECT_EQ(recorder.Captions(), std::vector<int>{165});
    EXPECT_TRUE(v.IsQueueEmpty());
    EXPECT_EQ(Entry(15), -1);
}

// The game on the table (effect 25): the first player fetches it from the shelf; one who
// finds it already out carries it back afterwards.
TEST_F(RadioChildPlayTest, BoardGameIsFetchedByTheFirstAndPutAwayByALaterPlayer) {
    PlaceObject(kShelf, 600, 600);
    MarkSpot(kShelf, 560, 640);
    struct Case {
        bool gameOut;
        int othersPlaying;  // besides the starter
        bool fetches, bringsBack;
    };
    const Case cases[] = {
        {false, 0, true, false},   // the starter counts itself: one player
        {false, 1, false, false},  // two players: the game is being fetched already
        {true, 0, false, true},
    };
    for (const Case& c : cases) {
        recorder.Clear();
        g_Environment.ResetEffects();
        if (c.gameOut) StartEffect(25);
        for (int e = 15; e <= 17; ++e) HoldEntry(e, -1);
        for (int i = 0; i < c.othersPlaying; ++i) AddVillager(5 + i, 300).currentActivity = kBoardGame;
        CVillager& v = AddVillager(3, 200, 0, 2, 620, 620);
        v.StartActivity(kBoardGame, CActivityParam{});
        const auto props = recorder.Of(ePhrase::Prop);
        ASSERT_FALSE(props.empty());
        EXPECT_EQ(props.front().command == eCommand::HoldProp && props.front().a == kGameProp, c.fetches)
            << c.othersPlaying;
        bool backToShelf = false;
        for (const CScriptPhrase& w : Walks()) backToShelf |= w.d == Code(kShelf);
        EXPECT_EQ(backToShelf, c.bringsBack);
        EXPECT_EQ(recorder.Of(ePhrase::ReleaseReservations).size(), 1u);
        v.ClearCommandQueue(false);
        for (int i = 0; i < c.othersPlaying; ++i) g_VillagerManager.GetVillager(5 + i)->currentActivity = 0;
    }
}

// Looking for attention asks for a spot within 500 and a free seat within 400; without them
// only the tiredness is left.
TEST_F(RadioChildPlayTest, AttentionWithoutASeatOnlyTires) {
    CVillager& v = AddVillager(3, 150);
    v.StartActivity(255, CActivityParam{});
    EXPECT_TRUE(Walks().empty());
    EXPECT_EQ(recorder.Needs(), (std::vector<std::pair<eCommand, int>>{{eCommand::LowerEnergy, -2}}));
    recorder.Clear();
    v.ClearCommandQueue(false);
    PlaceObject({eSpot::ReadingSeat, eSpot::Seat19}, 1100, 1000);
    v.StartActivity(255, CActivityParam{});
    ASSERT_EQ(Walks().size(), 1u);
    EXPECT_EQ(recorder.Needs().back(), (std::pair<eCommand, int>{eCommand::LowerEnergy, -2}));
}

// The two walking pastimes follow one of four routes: each route has its own number of
// stops, starting inside its own box.
TEST_F(RadioChildPlayTest, ExploringAndNatureWalksFollowTheirRouteTables) {
    struct Case {
        int id, route;
        size_t walks;
        int32_t firstX, firstY;  // corner of the first box
    };
    const Case cases[] = {
        {256, 0, 5, 142, 390}, {256, 1, 5, 1532, 96}, {256, 2, 4, 113, 1835}, {256, 3, 3, 1842, 151},
        {260, 0, 3, 204, 656}, {260, 1, 3, 1369, 1855}, {260, 2, 3, 415, 1504}, {260, 3, 3, 957, 179},
    };
    for (const Case& c : cases) {
        recorder.Clear();
        CVillager& v = AddVillager(3, 150);
        Draws({c.route});  // the route, and every offset inside a box
        v.StartActivity(c.id, CActivityParam{});
        Draws({});
        const auto walks = Walks();
        ASSERT_EQ(walks.size(), c.walks) << c.id << " route " << c.route;
        EXPECT_EQ(walks[0].a, c.firstX + c.route) << c.id;
        EXPECT_EQ(walks[0].b, c.firstY + c.route) << c.id;
        v.ClearCommandQueue(false);
    }
}

TEST_F(RadioChildPlayTest, RadioWithoutARadioClearsTheQueueAndStartsNothing) {
    CVillager& v = AddVillager(3);
    v.PushWork(5);
    v.StartActivity(245, CActivityParam{});
    EXPECT_TRUE(v.IsQueueEmpty());
    EXPECT_TRUE(recorder.Of(ePhrase::Start).empty());
}

}  // namespace
}  // namespace kivtest
