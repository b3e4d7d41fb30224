#pragma once
// Where the family tree shows a person's portrait, from the corner of the person's box: a
// rectangle whose top and bottom edges curve in, each extra pixel row above and below it
// narrower on both sides by its inset (the nearest row first); and where the person's frame
// stands. The frames' pictures leave the portrait exactly this window, their rims starting
// where it ends, so that what the clip cuts off lies under the rim.
namespace treeportrait {

struct Window {
    int frameX, frameY;            // the frame's corner
    int left, top, right, bottom;  // the rectangle
    int anchorX, anchorY;          // where the portrait's neck is
    float scale;
    int above[6];
    int aboveRows;
    int below[6];
    int belowRows;
};

inline constexpr Window kParent{-8, -2, 25, 13, 87, 64, 55, 60, 1.0f, {2, 5, 8, 11, 15, 22}, 6, {2, 5, 8, 11, 15, 22}, 6};
inline constexpr Window kChild{-14, -8, 13, 4, 51, 39, 32, 34, 0.6f, {1, 6, 9, 16}, 4, {3, 6, 11}, 3};

// Row `y` of the window, from the frame's corner: its span [*from, *to), false outside it.
constexpr bool SpanInFrame(const Window& w, int y, int* from, int* to) {
    const int row = y + w.frameY;  // from the box's corner
    int inset = 0;
    if (row < w.top - w.aboveRows || row >= w.bottom + w.belowRows) return false;
    if (row < w.top) inset = w.above[w.top - 1 - row];
    else if (row >= w.bottom) inset = w.below[row - w.bottom];
    *from = w.left + inset - w.frameX;
    *to = w.right - inset - w.frameX;
    return true;
}

}  // namespace treeportrait
