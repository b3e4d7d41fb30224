/*
 * Checks a table of rectangle pairs against the overlap result and the rectangle written out, with
 * edges counted as part of a rectangle.
 */
#include "screens/IntersectRectangles.h"

#include <gtest/gtest.h>

namespace {

TEST(IntersectRectanglesTest, OverlapIsTheInnerRectangleAndTouchingEdgesCount) {
    // The first pair gives left 50 and top 60, the larger starts, with right and bottom 100, the
    // smaller ends. A shared edge gives zero width, while 100 against 101 is no overlap.
    const struct {
        kivRect a;
        kivRect b;
        bool overlap;
        kivRect out;
    } cases[] = {
        {{0, 0, 100, 100}, {50, 60, 150, 160}, true, {50, 60, 100, 100}},
        {{50, 60, 150, 160}, {0, 0, 100, 100}, true, {50, 60, 100, 100}},
        {{0, 0, 100, 100}, {10, 10, 20, 20}, true, {10, 10, 20, 20}},      // inside
        {{0, 0, 100, 100}, {100, 0, 200, 100}, true, {100, 0, 100, 100}},  // shared edge
        {{0, 0, 100, 100}, {100, 100, 120, 120}, true, {100, 100, 100, 100}},  // shared corner
        {{0, 0, 100, 100}, {101, 0, 200, 100}, false, {}},
        {{0, 0, 100, 100}, {0, 101, 100, 200}, false, {}},
        {{0, 0, 100, 100}, {-50, -50, -1, -1}, false, {}},
    };
    for (const auto& c : cases) {
        // No expected result uses -7, so a write to the left edge shows.
        kivRect out = {-7, -7, -7, -7};
        EXPECT_EQ(IntersectRectangles(c.a, c.b.left, c.b.top, c.b.right, c.b.bottom, &out), c.overlap);
        if (c.overlap) {
            EXPECT_EQ(out.left, c.out.left);
            EXPECT_EQ(out.top, c.out.top);
            EXPECT_EQ(out.right, c.out.right);
            EXPECT_EQ(out.bottom, c.out.bottom);
        } else {
            EXPECT_EQ(out.left, -7) << "no overlap leaves the out rectangle alone";
        }
    }
}

}  // namespace
