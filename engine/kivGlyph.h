#pragma once

#include <cstdint>

// One glyph of a bitmap font: its character code and its rectangle in the font image,
// in pixels, right and bottom exclusive. A table of them ends with a record whose code is 0.
struct kivGlyphRecord {
    int32_t code, left, top, right, bottom;
};
