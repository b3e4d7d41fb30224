/*
 * Checks the yard butterflies, from their table of border spots to how rain and a disturbance send
 * them off, and then the separate butterflies of the menu. The yard ones take weather and daylight
 * from the wildlife links, which the fixture fills, and move one step with each Update. Both kinds
 * live in instances reached through GetInstance, so a test works on whatever state the instance
 * has unless it resets or overwrites it.
 */
#include "world/theButterflies.h"

#include <gtest/gtest.h>

#include "engine/kivRandom.h"
#include "world/theBirds.h"
#include "world/theMenuButterflies.h"
#include "tests/support/KeptState.h"

namespace {

class Butterflies : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    void SetUp() override {
        kivRandom::SetScript({});
        kivRandom::Seed(9);
        theWildlifeLinks::Get().Clear();
        // Reads the field at each call, so a test changes the weather halfway through just by
        // assigning to it.
        theWildlifeLinks::Get().weatherKind = [this] { return weather; };
        theWildlifeLinks::Get().isDaytime = [] { return true; };
    }
    void TearDown() override { theWildlifeLinks::Get().Clear(); }

    static bool OutsideYard(float x, float y) { return x < 0 || y < 0 || x > 2047 || y > 2047; }

    int weather = 0;
};

}  // namespace

TEST_F(Butterflies, SpotsRunAroundTheYardsBorder) {
    int next = 0;
    for (const theButterflies::Spot& s : theButterflies::kSpots) {
        // Each spot must start where the points of the one before end, so the spots share out the
        // point table without gap or overlap. After a first spot of 4 points, for example, the
        // next must start at 4.
        EXPECT_EQ(s.first, next);
        EXPECT_GE(s.count, 3);
        EXPECT_LE(s.count, 5);
        next += s.count;
    }
    EXPECT_EQ(next, theButterflies::kSpotPointCount);
    EXPECT_EQ(theButterflies::kSpotPointCount, 71);
    for (int i = 0; i < theButterflies::kSpotPointCount; ++i) {
        const theButterflies::SpotPoint& p = theButterflies::kSpotPoints[i];
        EXPECT_TRUE(p.x >= 0 && p.x < 2048 && p.y >= 0 && p.y < 2048) << i;
        // Every point lies near an edge, so leaving always has an edge to cross.
        EXPECT_TRUE(p.x < 100 || p.y < 100 || p.x >= 1901 || p.y >= 1901) << i;
    }
}

TEST_F(Butterflies, TheyStartOutsideTheYardAndLeaveWhenItRains) {
    theButterflies& flies = theButterflies::GetInstance();
    for (int i = 0; i < theButterflies::kCount; ++i) {
        const theButterflies::Butterfly& b = flies.Get(i);
        EXPECT_EQ(b.active, 1);
        EXPECT_GE(b.size, 30);
        EXPECT_LT(b.size, 70);
        EXPECT_GE(b.spot, 0);
        EXPECT_LT(b.spot, theButterflies::kSpotCount);
    }
    // Fine weather brings them in towards their spots.
    for (int n = 0; n < 3000; ++n) flies.Update();
    int inside = 0;
    // The bool adds 0 or 1. One butterfly inside is enough, as the others may still be on their
    // way.
    for (int i = 0; i < theButterflies::kCount; ++i) inside += !OutsideYard(flies.Get(i).x, flies.Get(i).y);
    EXPECT_GT(inside, 0);
    // Rain sends every one of them out over an edge.
    weather = 2;
    for (int n = 0; n < 3000; ++n) flies.Update();
    for (int i = 0; i < theButterflies::kCount; ++i) {
        const theButterflies::Butterfly& b = flies.Get(i);
        // The target is checked and not the position, so a butterfly still flying out passes too.
        EXPECT_TRUE(OutsideYard(b.targetX, b.targetY)) << i;
    }
}

TEST_F(Butterflies, ScatterSendsOnlyTheNearOnesAway) {
    theButterflies& flies = theButterflies::GetInstance();
    for (int i = 0; i < theButterflies::kCount; ++i) {
        theButterflies::Butterfly& b = flies.GetForTest(i);
        b.spot = 4;
        // Target and position agree, so no butterfly has a journey under way. From (650, 1900) the
        // first three are about 90 px away and the others about 261.
        b.x = b.targetX = i < 3 ? 600.0f : 900.0f;
        b.y = b.targetY = 1975.0f;
        b.state = theButterflies::kResting;
    }
    flies.Scatter(650, 1900);
    for (int i = 0; i < theButterflies::kCount; ++i) {
        const theButterflies::Butterfly& b = flies.Get(i);
        // 2188 lies below the yard's last row, 2047, so the near ones leave over the bottom edge
        // while the others keep their target.
        EXPECT_EQ(b.targetY, i < 3 ? 2188.0f : 1975.0f) << i;
        EXPECT_EQ(b.state, i < 3 ? theButterflies::kFlying : theButterflies::kResting) << i;
    }
}

TEST_F(Butterflies, MenuButterfliesLeaveForHomesOffTheScreen) {
    theMenuButterflies& menu = theMenuButterflies::GetInstance();
    menu.Reset();
    for (int i = 0; i < theMenuButterflies::kCount; ++i) {
        const theMenuButterflies::Butterfly& b = menu.Get(i);
        EXPECT_EQ(b.mode, theMenuButterflies::kLeave);
        // Homes lie 40 px beyond an edge of a 1024 x 768 screen: x is -40 or 1064, or y is -40 or
        // 808.
        const bool offScreen = b.homeX == -40 || b.homeY == -40 || b.homeX == 1024 + 40 || b.homeY == 768 + 40;
        EXPECT_TRUE(offScreen) << b.homeX << ", " << b.homeY;
        EXPECT_GE(b.x, 632);
        EXPECT_LT(b.x, 752);
    }
    // Following the pointer keeps them near it.
    menu.SetMode(theMenuButterflies::kFollow);
    for (int n = 0; n < 3000; ++n) menu.Update(300, 300);
    for (int i = 0; i < theMenuButterflies::kCount; ++i) {
        // The tolerance leaves room to flutter, yet a butterfly gone to a home at x 1064 would be
        // 764 px off and fail.
        EXPECT_NEAR(menu.Get(i).x, 300, 500);
        EXPECT_NEAR(menu.Get(i).y, 300, 500);
    }
    // The fixture's TearDown clears only the links, so the menu instance is ended here.
    theMenuButterflies::DestroyInstance();
}
