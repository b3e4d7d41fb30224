/*
 * Holds the pixel geometry the layout rules measure with and the lookup of the plate under a text.
 * A Mask keeps one byte per pixel, row by row over its bounds, in screen coordinates, so two masks
 * of different bounds can be compared point by point. At answers for any point of the screen,
 * which lets Shared and ClearSpace probe freely, while Bit is for writers that already stay inside
 * the bounds.
 */
#include "tests/screens/LayoutDrawing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kivtest {

int MiddleX2(const kivRect& r) { return r.left + r.right; }
int MiddleY2(const kivRect& r) { return r.top + r.bottom; }

std::string Rect(const kivRect& r) {
    char s[64];
    std::snprintf(s, sizeof s, "(%d, %d)-(%d, %d)", r.left, r.top, r.right, r.bottom);
    return s;
}

std::string Quoted(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    // The result keeps to 50 bytes inside the quotes: a text of 51 becomes its first 47 and three
    // dots.
    if (text.size() > 50) text = text.substr(0, 47) + "...";
    return "\"" + text + "\"";
}

Mask Mask::Solid(const kivRect& r) {
    Mask m;
    m.bounds = r;
    m.bits.assign(static_cast<size_t>(Area(r)), 1);
    return m;
}

bool Mask::At(int x, int y) const {
    if (x < bounds.left || x >= bounds.right || y < bounds.top || y >= bounds.bottom) return false;
    return bits[static_cast<size_t>(y - bounds.top) * (bounds.right - bounds.left) + (x - bounds.left)] != 0;
}

uint8_t& Mask::Bit(int x, int y) {
    // No range check here: x and y must lie inside bounds, or the index falls on another row or
    // outside bits.
    return bits[static_cast<size_t>(y - bounds.top) * (bounds.right - bounds.left) + (x - bounds.left)];
}

int Mask::Shared(const Mask& other, const kivRect& area) const {
    const kivRect meet = Meet(Meet(bounds, other.bounds), area);
    int both = 0;
    for (int y = meet.top; y < meet.bottom; ++y)
        for (int x = meet.left; x < meet.right; ++x) both += At(x, y) && other.At(x, y);
    return both;
}

int Mask::ClearSpace(const Mask& other, int most, kivPoint* where) const {
    // A pixel farther out than `most` cannot lower the result, so only this grown box is walked.
    const kivRect near = Meet(bounds, kivRect{other.bounds.left - most, other.bounds.top - most,
                                               other.bounds.right + most, other.bounds.bottom + most});
    int least = most;
    for (int y = near.top; y < near.bottom; ++y)
        for (int x = near.left; x < near.right; ++x) {
            if (!At(x, y)) continue;
            // The nearest pixel of `other` within reach: clear space is the distance less one.
            for (int d = 0; d < least + 1; ++d) {
                // Rings of growing d are searched, so the first hit is the nearest. Touching
                // pixels hit at d = 1 and give 0, and a shared pixel hits at d = 0 and gives -1,
                // after which no ring is left to try for the other pixels.
                bool hit = false;
                for (int oy = y - d; oy <= y + d && !hit; ++oy)
                    for (int ox = x - d; ox <= x + d; ++ox)
                        if ((std::abs(ox - x) == d || std::abs(oy - y) == d) && other.At(ox, oy)) {
                            hit = true;
                            break;
                        }
                if (!hit) continue;
                if (d - 1 < least) {
                    least = d - 1;
                    if (where) *where = kivPoint{x, y};
                }
                break;
            }
        }
    return least;
}

int Mask::Count() const { return static_cast<int>(std::count(bits.begin(), bits.end(), uint8_t{1})); }

const Plate* LayoutDrawing::PlateUnder(const kivRect& r) const {
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // Plates are kept in drawing order, so walking backwards meets the topmost first.
    for (auto p = plates.rbegin(); p != plates.rend(); ++p)
        if (!p->tile && cx >= p->bounds.left && cx < p->bounds.right && cy >= p->bounds.top && cy < p->bounds.bottom)
            return &*p;
    return nullptr;
}

}  // namespace kivtest
