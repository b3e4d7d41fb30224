#include "engine/kivRectMaths.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

::testing::AssertionResult SameRect(const kivRect& got, const kivRect& want) {
    if (kivrect::Same(got, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "{" << got.left << ", " << got.top << ", " << got.right << ", "
                                         << got.bottom << "} where {" << want.left << ", " << want.top << ", "
                                         << want.right << ", " << want.bottom << "} was due";
}

// A rectangle holds its left and top edges, not its right and bottom ones.
TEST(kivRectMathsTest, HoldsItsLeftAndTopEdgesOnly) {
    const kivRect r{10, 20, 30, 40};
    const struct {
        int64_t x, y;
        bool held;
    } cases[] = {
        {10, 20, true},   {29, 39, true},   {9, 20, false},  {10, 19, false}, {30, 20, false},
        {10, 40, false},  {29, 40, false},  {30, 39, false}, {20, 30, true},
        {int64_t{INT_MAX} + 10, 25, false},  // a far corner past the int range does not wrap in
        {int64_t{INT_MIN} - 1, 25, false},
    };
    for (const auto& c : cases) EXPECT_EQ(kivrect::Holds(r, c.x, c.y), c.held) << c.x << "," << c.y;
    EXPECT_FALSE(kivrect::Holds({5, 5, 5, 9}, 5, 6)) << "an empty rectangle holds nothing";
    EXPECT_FALSE(kivrect::Holds({9, 9, 5, 5}, 7, 7)) << "nor does one turned inside out";
}

// Meet, Overlap and MeetOrTouch on the same pairs: sharing a pixel, sharing only an edge or
// a corner, lying apart, and empty or inside-out rectangles.
TEST(kivRectMathsTest, MeetOverlapAndTouchAgreeOnEdges) {
    const struct {
        kivRect a, b;
        bool overlap, touch;
        kivRect meet;
    } cases[] = {
        {{0, 0, 100, 100}, {50, 60, 150, 160}, true, true, {50, 60, 100, 100}},
        {{50, 60, 150, 160}, {0, 0, 100, 100}, true, true, {50, 60, 100, 100}},
        {{0, 0, 100, 100}, {10, 10, 20, 20}, true, true, {10, 10, 20, 20}},          // inside
        {{0, 0, 100, 100}, {99, 99, 120, 120}, true, true, {99, 99, 100, 100}},      // one pixel
        {{0, 0, 100, 100}, {100, 0, 200, 100}, false, true, {100, 0, 100, 100}},     // shared edge
        {{0, 0, 100, 100}, {0, 100, 100, 200}, false, true, {0, 100, 100, 100}},     // shared edge below
        {{0, 0, 100, 100}, {100, 100, 120, 120}, false, true, {100, 100, 100, 100}}, // shared corner
        {{0, 0, 100, 100}, {101, 0, 200, 100}, false, false, {101, 0, 100, 100}},
        {{0, 0, 100, 100}, {0, 101, 100, 200}, false, false, {0, 101, 100, 100}},
        {{0, 0, 100, 100}, {-50, -50, -1, -1}, false, false, {0, 0, -1, -1}},
        {{0, 0, 100, 100}, {40, 40, 40, 60}, false, true, {40, 40, 40, 60}},  // empty, inside
        {{0, 0, 100, 100}, {60, 60, 40, 40}, false, false, {60, 60, 40, 40}},  // inside out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "a " << c.a.left << "," << c.a.top << " b " << c.b.left << "," << c.b.top
                                          << "," << c.b.right << "," << c.b.bottom);
        EXPECT_TRUE(SameRect(kivrect::Meet(c.a, c.b), c.meet));
        EXPECT_EQ(kivrect::Overlap(c.a, c.b), c.overlap);
        EXPECT_EQ(kivrect::Overlap(c.b, c.a), c.overlap);
        kivRect out{-7, -7, -7, -7};
        EXPECT_EQ(kivrect::MeetOrTouch(c.a, c.b, &out), c.touch);
        EXPECT_TRUE(SameRect(out, c.touch ? c.meet : kivRect{-7, -7, -7, -7})) << "no touch leaves out alone";
        EXPECT_EQ(kivrect::Empty(c.meet), !c.overlap);
    }
}

TEST(kivRectMathsTest, AroundHoldsBothPixelsWhicheverComesFirst) {
    const struct {
        int x0, y0, x1, y1;
        kivRect around;
    } cases[] = {
        {3, 4, 3, 4, {3, 4, 4, 5}},     // one pixel
        {3, 4, 10, 4, {3, 4, 11, 5}},   // a row
        {10, 9, 3, 4, {3, 4, 11, 10}},  // ends given backwards
        {-5, 7, 2, -1, {-5, -1, 3, 8}},
    };
    for (const auto& c : cases) {
        const kivRect r = kivrect::Around(c.x0, c.y0, c.x1, c.y1);
        EXPECT_TRUE(SameRect(r, c.around));
        EXPECT_TRUE(kivrect::Holds(r, c.x0, c.y0));
        EXPECT_TRUE(kivrect::Holds(r, c.x1, c.y1));
    }
}

TEST(kivRectMathsTest, WithFarEdgesTakesInTheRightAndBottomEdges) {
    const kivRect r = kivrect::WithFarEdges({10, 20, 30, 40});
    const struct {
        int x, y;
        bool held;
    } cases[] = {{10, 20, true}, {30, 40, true}, {30, 20, true}, {31, 40, false}, {30, 41, false}, {9, 20, false}};
    for (const auto& c : cases) EXPECT_EQ(kivrect::Holds(r, c.x, c.y), c.held) << c.x << "," << c.y;
    EXPECT_TRUE(kivrect::Holds(kivrect::WithFarEdges({5, 5, 5, 5}), 5, 5)) << "a point box holds its point";
    EXPECT_TRUE(kivrect::Empty(kivrect::WithFarEdges({5, 5, 4, 9}))) << "one inside out by more than a pixel stays empty";
}

// Clamped is Meet where they share pixels, and otherwise an empty rectangle on the clip's
// border, never inside out, so a loop over its rows and columns runs no step.
TEST(kivRectMathsTest, ClampedStaysInsideTheClipEvenWhenEmpty) {
    const kivRect to{0, 0, 640, 480};
    const struct {
        kivRect r, clamped;
    } cases[] = {
        {{10, 20, 30, 40}, {10, 20, 30, 40}},          // inside
        {{-10, -20, 700, 500}, {0, 0, 640, 480}},      // over all of it
        {{600, 400, 700, 500}, {600, 400, 640, 480}},  // over the far corner
        {{700, 10, 800, 20}, {640, 10, 640, 20}},      // to the right: empty on the right edge
        {{-90, 500, -10, 600}, {0, 480, 0, 480}},      // beyond the left and bottom
        {{30, 40, 10, 20}, {30, 40, 30, 40}},          // inside out: empty at its corner
        {{640, 480, 640, 480}, {640, 480, 640, 480}},
    };
    for (const auto& c : cases) {
        const kivRect got = kivrect::Clamped(c.r, to);
        EXPECT_TRUE(SameRect(got, c.clamped)) << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
        EXPECT_TRUE(got.left <= got.right && got.top <= got.bottom);
        EXPECT_TRUE(got.left >= to.left && got.right <= to.right && got.top >= to.top && got.bottom <= to.bottom);
        if (kivrect::Overlap(c.r, to)) {
            EXPECT_TRUE(SameRect(got, kivrect::Meet(c.r, to)));
        }
    }
    EXPECT_TRUE(SameRect(kivrect::Clamped({-5, -5, 5, 5}, {0, 0, 0, 0}), {0, 0, 0, 0})) << "an empty clip";
}

TEST(kivRectMathsTest, InsideJoinAndAreaAtTheEdges) {
    const kivRect outer{0, 0, 100, 50};
    EXPECT_TRUE(kivrect::Inside(outer, outer));
    EXPECT_TRUE(kivrect::Inside({0, 0, 100, 1}, outer));
    EXPECT_FALSE(kivrect::Inside({0, 0, 101, 50}, outer));
    EXPECT_FALSE(kivrect::Inside({-1, 0, 100, 50}, outer));
    EXPECT_TRUE(kivrect::Inside({500, 500, 500, 600}, outer)) << "an empty rectangle lies inside anything";
    EXPECT_TRUE(SameRect(kivrect::Join({0, 0, 10, 10}, {20, 5, 30, 40}), {0, 0, 30, 40}));
    EXPECT_TRUE(SameRect(kivrect::Join({0, 0, 0, 10}, {20, 5, 30, 40}), {20, 5, 30, 40})) << "empty adds nothing";
    EXPECT_EQ(kivrect::Area(outer), 5000);
    EXPECT_EQ(kivrect::Area({10, 10, 5, 20}), 0);
    EXPECT_EQ(kivrect::Area({0, 0, 70000, 70000}), int64_t{70000} * 70000) << "no int overflow";
}

}  // namespace
