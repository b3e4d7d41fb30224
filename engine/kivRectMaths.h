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

inline bool Holds(const kivRect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

inline bool Same(const kivRect& a, const kivRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline kivRect Moved(const kivRect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
inline kivRect Moved(const kivRect& r, const kivPoint& by) { return Moved(r, by.x, by.y); }

inline int64_t Area(const kivRect& r) {
    return Empty(r) ? 0 : static_cast<int64_t>(r.right - r.left) * (r.bottom - r.top);
}

}  // namespace kivrect
