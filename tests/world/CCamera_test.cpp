/*
 * Drives one camera through centring, flings, glides and edge scrolling, and checks its origin,
 * velocities and bounds after each step. The fixture lays the view out for a 1024x768 screen
 * before each test, so the expected numbers rest on a 960x730 view whose left edge is at 64.
 * Requests such as Flick, MoveTo and SetScrollVelocity only set up a motion; the origin moves when
 * Update runs. CenterOn moves it at once, which is how tests choose a starting point.
 */
#include "world/CCamera.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/kivRandom.h"
#include "tests/world/WorldTestSupport.h"
#include "tests/support/KeptState.h"

namespace {

class CCameraTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    // The view rectangle is the game's one global: whatever a test lays out goes back
    // to what the tests before it had laid out.
    void SetUp() override {
        saved = g_ViewRect;
        // Must precede ResetForScreen, which widens this same global to right 1024 and bottom 730.
        g_ViewRect = {64, 0, 800, 562};
        camera.ResetForScreen(1024, 768);
    }
    void TearDown() override {
        g_ViewRect = saved;
        // Drops a script a test has set, so its numbers do not feed later draws.
        kivRandom::SetScript({});
    }
    // Inverts the centring sum: half the view is 480 by 365 and its left edge adds 64. The asserts
    // catch a request the bounds would clamp, but a failure leaves only this helper, not the
    // calling test.
    void Origin(int x, int y) {
        camera.CenterOn(x + 64 + 480, y + 365, false);  // an origin inside the bounds
        ASSERT_EQ(camera.GetX(), x);
        ASSERT_EQ(camera.GetY(), y);
    }
    CCamera camera;
    ViewRect saved{};
};

TEST_F(CCameraTest, ResetLaysTheViewOutFromTheScreen) {
    EXPECT_TRUE(camera.IsLaidOut());
    EXPECT_EQ(g_ViewRect.right, 1024);
    EXPECT_EQ(g_ViewRect.bottom, 730);
    EXPECT_EQ(camera.GetViewWidth(), 960);
    EXPECT_EQ(camera.GetViewHeight(), 730);
    const int margins[] = {104, 964, 40, 630};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(camera.GetMargin(i), margins[i]) << i;
    EXPECT_EQ(camera.MinX(), -64);
    // At both maxima the view ends at world 2048: 1024 + 1024 across and 1318 + 730 down.
    EXPECT_EQ(camera.MaxX(), 1024);
    EXPECT_EQ(camera.MinY(), 0);
    EXPECT_EQ(camera.MaxY(), 1318);

    CCamera fresh;  // before any reset: the initial rectangle, not laid out
    // The fixture's own reset has already widened the shared rectangle, so the starting one is put
    // back first.
    g_ViewRect = {64, 0, 800, 562};
    fresh.Reset(false);
    EXPECT_FALSE(fresh.IsLaidOut());
    EXPECT_EQ(fresh.GetViewWidth(), 736);
    EXPECT_EQ(fresh.GetViewHeight(), 562);

    kivtest::WorldTestState state;
    state.width = 1280;
    state.height = 800;
    // Now the size comes from the test state: 1280 - 64 = 1216 wide, and 800 - 38 = 762 high, the
    // same 38 that made 730 out of 768.
    fresh.Reset(true);
    EXPECT_TRUE(fresh.IsLaidOut());
    EXPECT_EQ(fresh.GetViewWidth(), 1216);
    EXPECT_EQ(fresh.GetViewHeight(), 762);
}

TEST_F(CCameraTest, CentringPlacesAndClampsTheOrigin) {
    struct Case {
        int x, y;
        WorldPoint origin;
    };
    // Unclamped, the origin is the point less (544, 365): 600 - 544 = 56 and 400 - 365 = 35. The
    // point (0, 0) would give -544 and -365, held to -64 and 0.
    const Case cases[] = {
        {1024, 1024, {480, 659}},
        {0, 0, {-64, 0}},
        {2047, 2047, {1024, 1318}},
        {600, 400, {56, 35}},
    };
    for (const Case& c : cases) {
        // Gives the camera a speed to lose; without it the zero check below would pass on a camera
        // at rest.
        camera.Flick(50, 50);
        camera.CenterOn(c.x, c.y, false);
        EXPECT_EQ(camera.GetX(), c.origin.x) << c.x;
        EXPECT_EQ(camera.GetY(), c.origin.y) << c.y;
        EXPECT_EQ(camera.GetFlingVelocity(), (WorldPoint{0, 0}));  // centring stops the camera
    }
    WorldPoint centre;
    camera.CenterOn(1024, 1024, false);
    camera.GetCenter(centre);
    EXPECT_EQ(centre, (WorldPoint{1024, 1024}));
}

TEST_F(CCameraTest, FlickClampsAndDropsSmallComponents) {
    struct Case {
        int vx, vy;
        WorldPoint fling;
    };
    // Each axis is treated alone: a magnitude below 3 becomes 0, and one above 120 is cut to 120
    // with its sign kept.
    const Case cases[] = {
        {2, -200, {0, -120}}, {-3, 3, {-3, 3}}, {121, -120, {120, -120}}, {-2, 0, {0, 0}}, {40, -2, {40, 0}},
    };
    for (const Case& c : cases) {
        camera.Flick(c.vx, c.vy);
        EXPECT_EQ(camera.GetFlingVelocity(), c.fling) << c.vx << "," << c.vy;
    }
}

TEST_F(CCameraTest, FlingDecaysAndStops) {
    Origin(0, 0);
    camera.Flick(120, 0);
    const int steps[] = {114, 108, 102};
    int x = 0, v = 120;
    for (int expected : steps) {
        camera.Update();
        // The origin moves by the speed held before the decay, so the first update adds 120, not
        // 114.
        x += v;
        v = expected;
        EXPECT_EQ(camera.GetFlingVelocity().x, expected);
        EXPECT_EQ(camera.GetX(), x);
    }
    int updates = 0;
    // The cap of 200 keeps a fling that never stops from hanging the test.
    while (camera.GetFlingVelocity().x != 0 && updates < 200) {
        camera.Update();
        ++updates;
        ASSERT_LE(camera.GetX(), camera.MaxX());
    }
    EXPECT_EQ(camera.GetFlingVelocity().x, 0);
    EXPECT_LT(updates, 200);
    EXPECT_EQ(camera.GetX(), camera.MaxX());  // a long fling ends against the world edge
}

TEST_F(CCameraTest, GlidesAndStopsNearItsTarget) {
    Origin(100, 100);
    camera.MoveTo(105, 100);  // 5 / 10 = 0: never moves
    EXPECT_TRUE(camera.IsGliding());
    camera.Update();
    EXPECT_EQ(camera.GetX(), 100);
    EXPECT_FALSE(camera.IsGliding());

    camera.MoveTo(300, 200);
    // Each update covers a tenth of what is left, in whole pixels: 200 / 10 = 20 and 100 / 10 =
    // 10.
    camera.Update();
    EXPECT_EQ(camera.GetX(), 120);
    EXPECT_EQ(camera.GetY(), 110);
    for (int i = 0; i < 100 && camera.IsGliding(); ++i) camera.Update();
    EXPECT_FALSE(camera.IsGliding());
    // Steps round to 0 once fewer than 10 pixels remain, so a glide stops short of its target, at
    // 291 or later here.
    EXPECT_GT(camera.GetX(), 290);
    EXPECT_GT(camera.GetY(), 190);
}

// A glide toward an origin past the world edge ends at the edge; its target is never
// replaced by 0 on the clamped axis.
TEST_F(CCameraTest, AGlideKeepsItsTargetAtTheWorldEdge) {
    Origin(900, 1200);
    camera.MoveTo(5000, 1500);
    EXPECT_EQ(camera.GetTarget(), (WorldPoint{1024, 1318}));
    std::vector<int> xs;
    for (int i = 0; i < 100 && camera.IsGliding(); ++i) {
        camera.Update();
        xs.push_back(camera.GetX());
        ASSERT_EQ(camera.GetTarget(), (WorldPoint{1024, 1318}));
    }
    EXPECT_FALSE(camera.IsGliding());
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1]);  // never turns back toward 0
    EXPECT_GT(camera.GetX(), 1010);
    EXPECT_GT(camera.GetY(), 1300);

    camera.MoveTo(-500, -500);
    for (int i = 0; i < 100 && camera.IsGliding(); ++i) camera.Update();
    EXPECT_LT(camera.GetX(), -50);
    EXPECT_LT(camera.GetY(), 10);
}

TEST_F(CCameraTest, EdgeScrollAcceleratesBeyondTheMarginsOnly) {
    Origin(500, 500);
    // Positions are in world coordinates; less the origin of 500, this is 970 across the screen.
    // Each call beyond a margin adds one to the speed, hence 3 after three calls and -1 after the
    // single one above the top.
    camera.EdgeScroll(500 + 970, 500 + 300);  // beyond the right margin (964)
    camera.EdgeScroll(500 + 970, 500 + 300);
    camera.EdgeScroll(500 + 970, 500 + 30);   // and now above the top margin (40)
    EXPECT_EQ(camera.GetScrollVelocity(), (WorldPoint{3, -1}));
    camera.Update();
    EXPECT_EQ(camera.GetX(), 503);
    EXPECT_EQ(camera.GetY(), 499);
    camera.EdgeScroll(500 + 500, 500 + 300);  // inside: stops
    EXPECT_EQ(camera.GetScrollVelocity(), (WorldPoint{0, 0}));

    camera.MoveTo(0, 0);
    // With the origin at (503, 499) this lies at (-3, 1) on screen, beyond the left and top
    // margins, so only the glide keeps it from scrolling.
    camera.EdgeScroll(500, 500);  // gliding: no effect
    EXPECT_EQ(camera.GetScrollVelocity(), (WorldPoint{0, 0}));
    camera.SetScrollVelocity(-7, 0);
    EXPECT_FALSE(camera.IsGliding());
}

TEST_F(CCameraTest, ClampingStopsScrollingOnThatAxis) {
    Origin(-60, 300);
    camera.SetScrollVelocity(-10, 4);
    // -60 - 10 = -70 passes the bound of -64, so x is held there and loses its speed, while y goes
    // on at 4.
    camera.Update();
    EXPECT_EQ(camera.GetX(), -64);
    EXPECT_EQ(camera.GetY(), 304);
    EXPECT_EQ(camera.GetScrollVelocity(), (WorldPoint{0, 4}));
}

TEST_F(CCameraTest, RandomViewPointDrawsYFirst) {
    // The first scripted number must land in y and the second, with 64 added, in x; swapping the
    // draws would change both.
    kivRandom::SetScript({700, 5});
    WorldPoint p;
    camera.RandomViewPoint(p);
    EXPECT_EQ(p, (WorldPoint{64 + 5, 700}));
}

}  // namespace
