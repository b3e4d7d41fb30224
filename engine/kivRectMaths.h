#pragma once
// Rectangle maths, written once: a rectangle holds the pixels from its left/top up to,
// not including, its right/bottom.
#include <algorithm>
#include <cstdint>

#include "engine/kivEventHandler.h"

namespace kivrect {

inline bool Empty(const kivRect& r) { return r.right <= r.left || r.bottom <= r.top; }

// What two rectangles share (empty when they share no pixel).
inline kivRect Meet(const kivRect& a, const kivRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The least rectangle holding both; an empty one adds nothing.
inline kivRect Join(const kivRect& a, const kivRect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// An empty inner lies inside anything.
inline bool Inside(const kivRect& inner, const kivRect& outer) {
    return Empty(inner) || (inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
                            inner.bottom <= outer.bottom);
}

// Whether a and b share pixels or only touch along an edge or at a corner; out (when given)
// receives Meet(a, b), empty when they only touch.
inline bool MeetOrTouch(const kivRect& a, const kivRect& b, kivRect* out) {
    const kivRect meet = Meet(a, b);
    if (meet.right < meet.left || meet.bottom < meet.top) return false;
    if (out) *out = meet;
    return true;
}

// Wide coordinates, so that a far corner such as x + width - 1 can be asked about unwrapped.
inline bool Holds(const kivRect& r, int64_t x, int64_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Whether a and b share a pixel; touching along an edge is not enough.
inline bool Overlap(const kivRect& a, const kivRect& b) { return !Empty(Meet(a, b)); }

// The least rectangle holding the pixels (x0, y0) and (x1, y1), such as a line's ends.
inline kivRect Around(int x0, int y0, int x1, int y1) {
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
}

// r with its right and bottom edges taken in, for boxes whose far edges are pixels of theirs.
inline kivRect WithFarEdges(const kivRect& r) { return {r.left, r.top, r.right + 1, r.bottom + 1}; }

// The part of r inside `to`, pressed into `to` even when empty, never turned inside out: a
// clip that a loop or a buffer can use as it is. `to` must not be inside out itself.
inline kivRect Clamped(const kivRect& r, const kivRect& to) {
    kivRect c{std::clamp(r.left, to.left, to.right), std::clamp(r.top, to.top, to.bottom), 0, 0};
    c.right = std::clamp(r.right, c.left, to.right);
    c.bottom = std::clamp(r.bottom, c.top, to.bottom);
    return c;
}

inline bool Same(const kivRect& a, const kivRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline kivRect Moved(const kivRect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
inline kivRect Moved(const kivRect& r, const kivPoint& by) { return Moved(r, by.x, by.y); }

inline int64_t Area(const kivRect& r) {
    return Empty(r) ? 0 : static_cast<int64_t>(r.right - r.left) * (r.bottom - r.top);
}

}  // namespace kivrect
