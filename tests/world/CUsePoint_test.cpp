/*
 * Looks for places where villagers can use furniture and reserves seats on it. FindUsePoint picks
 * an object and a cell with the wanted spot code and fills a record in world coordinates.
 * ReserveUsePoint goes further and books one of the object's user slots, storing the villager and
 * the activityStarts value of that moment. A booking counts while that villager exists and the
 * value is unchanged, so the tests release seats by editing the villagers map.
 */
#include <gtest/gtest.h>

#include "tests/world/FurnitureTestSupport.h"

using kivtest::FpCell;
using kivtest::MakeFootprint;

namespace {

constexpr int kCouch = 450;  // seats 19 and 20, three cells of spot 30
constexpr int kFar = 498;    // one cell of spot 38, far to the right of the position

class UsePointTest : public kivtest::FurnitureTest {
protected:
    void SetUp() override {
        FurnitureTest::SetUp();
        // The upper row holds seat 19, a cell without a spot and seat 20; the lower row is spot 30
        // throughout. Origin (8, 8) puts the footprint's corner 8 pixels left of and above the
        // object's position.
        const FurnitureFootprint couch = MakeFootprint(8, 8, 3, 2, {FpCell(19), FpCell(), FpCell(20), FpCell(30), FpCell(30), FpCell(30)});
        const FurnitureFootprint far = MakeFootprint(-160, 0, 1, 1, {FpCell(38)});
        WriteFootprints(kCouch, couch, couch);
        WriteFootprints(kFar, far, far);
        // Odd villagers get name index 1 and even ones 0, which decides the slot where their seat
        // search starts. The last value, 10, is activityStarts.
        for (int v = 1; v <= 4; ++v) villagers[v] = {600, 600, v % 2, 10};
    }

    void TearDown() override {
        // Done before the base class tears down, since it still needs the manager.
        manager->LiftAllFootprints();
        FurnitureTest::TearDown();
    }

    uint32_t SerialOf(int index) { return manager->Object(index).serial; }
};

// ---- Search ------------------------------------------------------------------------------

TEST_F(UsePointTest, NothingFoundLeavesAnUnfilledRecord) {
    FurnitureUsePoint fresh;
    EXPECT_FALSE(manager->FindUsePoint(30, 0, 0, fresh, true, 0));
    EXPECT_EQ(fresh.spot, 0);
    EXPECT_EQ(fresh.direction, -1);
    EXPECT_EQ(fresh.serial, 0u);
    EXPECT_EQ(fresh.animHandle, -1);

    AddPlaced(kCouch, 100, 100);
    FurnitureUsePoint used;
    ASSERT_TRUE(manager->FindUsePoint(30, 0, 0, used, true, 0));
    // A failed search also empties a record that an earlier search had filled, so stale results
    // cannot be taken for a hit.
    EXPECT_FALSE(manager->FindUsePoint(77, 0, 0, used, true, 0));
    EXPECT_EQ(used.spot, 0);
    // Unplaced objects offer nothing.
    manager->Object(0).flags = 0;
    EXPECT_FALSE(manager->FindUsePoint(30, 0, 0, used, true, 0));
}

TEST_F(UsePointTest, FindsARandomCellWithTheCodeInTheWorld) {
    AddPlaced(kCouch, 100, 200, 0);
    manager->decor.holding = 1;
    kivRandom::SetScript({2});
    FurnitureUsePoint p;
    ASSERT_TRUE(manager->FindUsePoint(30, 0, 0, p, false, 0));
    EXPECT_EQ(p.serial, SerialOf(0));
    EXPECT_EQ(p.direction, 0);
    // The scripted draw 2 picks the cell at column 2: 100 - 8 + 16 + 4 = 112, where the last 4
    // leads to the middle of an 8-pixel cell.
    EXPECT_EQ(p.x, 100 - 8 + 2 * 8 + 4);  // third spot-30 cell of the lower row
    EXPECT_EQ(p.y, 200 - 8 + 8 + 4);
    EXPECT_EQ(p.spot, 30);
    EXPECT_EQ(p.holding, 1);
}

// The first object's spot is exactly at the point asked for, but its position is 164 away; the
// second object's position is only 36 away and wins.
TEST_F(UsePointTest, NearestMeansTheNearestObjectPositionNotTheNearestSpot) {
    AddPlaced(kFar, 100, 100);  // its spot lies at (264, 104)
    AddPlaced(kFar, 300, 100);
    FurnitureUsePoint p;
    ASSERT_TRUE(manager->FindUsePoint(38, 264, 104, p, true, 0));
    EXPECT_EQ(p.serial, SerialOf(1));
    EXPECT_EQ(p.x, 300 + 160 + 4);
}

TEST_F(UsePointTest, RadiusAndRandomChoice) {
    AddPlaced(kCouch, 100, 100);
    AddPlaced(kCouch, 1000, 1000);
    AddPlaced(kCouch, 1010, 1000);
    FurnitureUsePoint p;
    // A radius of 50 around (90, 90) reaches the first couch alone. Radius 0, used further down,
    // sets no limit, so draw 1 picks the second of three.
    ASSERT_TRUE(manager->FindUsePoint(30, 90, 90, p, false, 50));
    EXPECT_EQ(p.serial, SerialOf(0));
    EXPECT_FALSE(manager->FindUsePoint(30, 500, 500, p, false, 50));
    kivRandom::SetScript({1});
    ASSERT_TRUE(manager->FindUsePoint(30, 0, 0, p, false, 0));
    EXPECT_EQ(p.serial, SerialOf(1));
}

TEST_F(UsePointTest, LooksAtTwentyCandidatesAtMost) {
    // Later objects lie further left and so nearer to x 0. Index 24 at x 640 would be the nearest,
    // but the search stops after twenty, which leaves index 19 at x 840.
    for (int i = 0; i < 25; ++i) AddPlaced(kCouch, 1600 - 40 * i, 400);
    FurnitureUsePoint p;
    ASSERT_TRUE(manager->FindUsePoint(30, 0, 400, p, true, 0));
    EXPECT_EQ(p.serial, SerialOf(19));
}

// ---- Reservation -------------------------------------------------------------------------

TEST_F(UsePointTest, TwoSeatsServeTwoVillagersAndTheThirdGetsTheFallback) {
    const int couch = AddPlaced(kCouch, 600, 600);
    FurnitureUsePoint a, b, c;
    ASSERT_TRUE(manager->ReserveUsePoint(30, 1, a, true, 0, false));
    ASSERT_TRUE(manager->ReserveUsePoint(30, 2, b, true, 0, false));
    // Villager 1 (name index 1) starts at slot 1, seat 20; villager 2 at slot 0, seat 19.
    EXPECT_EQ(manager->Object(couch).users[1], 1);
    EXPECT_EQ(manager->Object(couch).tokens[1], 10u);
    // The point is the seat's cell, 592 + 16 + 4 = 612, while spot still reports the code asked
    // for, 30, and not the seat's code 20.
    EXPECT_EQ(a.x, 600 + 12);
    EXPECT_EQ(a.y, 600 - 4);
    EXPECT_EQ(b.x, 600 - 4);
    EXPECT_EQ(a.spot, 30);
    EXPECT_EQ(a.direction, 0);

    // False here does not mean an empty record: the villager is given a plain spot-30 cell to go
    // to, without a seat.
    EXPECT_FALSE(manager->ReserveUsePoint(30, 3, c, true, 0, false));
    EXPECT_EQ(c.serial, SerialOf(couch));
    EXPECT_EQ(c.spot, 30);
    EXPECT_EQ(c.y, 600 + 4);
    EXPECT_EQ(c.direction, -1);  // not written by the fallback

    // The holder asking again keeps its own seat.
    FurnitureUsePoint again;
    EXPECT_TRUE(manager->ReserveUsePoint(30, 1, again, true, 0, false));
    EXPECT_EQ(again.x, a.x);
}

TEST_F(UsePointTest, ReservationsLapseWithANewActivityOrAnAbsentVillager) {
    const int couch = AddPlaced(kCouch, 600, 600);
    FurnitureUsePoint p;
    ASSERT_TRUE(manager->ReserveUsePoint(30, 1, p, true, 0, false));
    ASSERT_TRUE(manager->ReserveUsePoint(30, 2, p, true, 0, false));
    EXPECT_FALSE(manager->ReserveUsePoint(30, 3, p, true, 0, false));

    // Slot 1 still stores 10, which no longer matches 11, so villager 3 may take it over.
    villagers[1].activityStarts = 11;  // villager 1 has started something else
    ASSERT_TRUE(manager->ReserveUsePoint(30, 3, p, true, 0, false));
    EXPECT_EQ(manager->Object(couch).users[1], 3);

    villagers.erase(2);  // villager 2 left the household
    // ClaimUserSlot finds a usable slot and clears its lapsed holder but books nobody, hence
    // users[0] is -1 afterwards.
    EXPECT_EQ(manager->ClaimUserSlot(couch, 4), 0);
    EXPECT_EQ(manager->Object(couch).users[0], -1);
    // Villager 1 starts at slot 1, finds villager 3's valid booking there and moves on to slot 0.
    EXPECT_EQ(manager->ClaimUserSlot(couch, 1), 0);
}

TEST_F(UsePointTest, SideTestOnlyWithARadius) {
    AddPlaced(kCouch, 600, 600, 0);
    villagers[1].feetX = 560;  // left of and above a direction-0 object
    villagers[1].feetY = 560;
    FurnitureUsePoint p;
    // With a radius the villager must stand on the object's usable side; (560, 560) fails for
    // direction 0 and (640, 640) passes. Refusal leaves the record empty, without the fallback
    // point.
    EXPECT_FALSE(manager->ReserveUsePoint(30, 1, p, true, 1000, true));
    EXPECT_EQ(p.spot, 0);
    EXPECT_TRUE(manager->ReserveUsePoint(30, 1, p, true, 0, true));
    villagers[2].feetX = 640;
    villagers[2].feetY = 640;
    EXPECT_TRUE(manager->ReserveUsePoint(30, 2, p, true, 1000, true));
}

TEST_F(UsePointTest, AnAbsentVillagerReservesNothing) {
    AddPlaced(kCouch, 600, 600);
    FurnitureUsePoint p;
    // Villager 9 is not in the map, so the request ends before a slot is booked or a fallback
    // point is written.
    EXPECT_FALSE(manager->ReserveUsePoint(30, 9, p, true, 0, false));
    EXPECT_EQ(p.spot, 0);
    EXPECT_EQ(manager->Object(0).users[0], -1);
    EXPECT_EQ(manager->Object(0).users[1], -1);
}

}  // namespace
