#pragma once
// Rectangle and pixel-row helpers the layer cache's two halves share.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/kivEventHandler.h"
#include "engine/kivPixelSet.h"

namespace kivlayer {

inline kivRect Intersect(const kivRect& a, const kivRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

inline bool IsEmpty(const kivRect& r) { return r.right <= r.left || r.bottom <= r.top; }

inline bool Inside(const kivRect& inner, const kivRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

inline bool SameRect(const kivRect& a, const kivRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline kivRect Moved(const kivRect& r, const kivPoint& by) {
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

inline int64_t Area(const kivRect& r) {
    return IsEmpty(r) ? 0 : static_cast<int64_t>(r.right - r.left) * (r.bottom - r.top);
}

// Rows of one surface's rectangle onto the same place of another of the same format.
inline void CopyPixels(SDL_Surface* from, SDL_Surface* to, const kivRect& r) {
    const size_t bytes = static_cast<size_t>(r.right - r.left) * 4;
    for (int row = r.top; row < r.bottom; ++row)
        std::memcpy(static_cast<uint8_t*>(to->pixels) + row * to->pitch + r.left * 4,
                    static_cast<const uint8_t*>(from->pixels) + row * from->pitch + r.left * 4, bytes);
}

// The pixels of a set that lie inside `r`, copied from one surface onto the same place of
// another of the same format.
inline void CopyPixelSet(SDL_Surface* from, SDL_Surface* to, const kivRect& r, const kivPixelSet& set) {
    for (size_t i = 0; i < set.count; ++i) {
        const int x = static_cast<int>(set.pixels[i] & 0xFFFF), y = static_cast<int>(set.pixels[i] >> 16);
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) continue;
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + y * to->pitch)[x] =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) + y * from->pitch)[x];
    }
}

}  // namespace kivlayer
