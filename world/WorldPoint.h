#pragma once
#include <cstdint>

// A point of the house world (or of the screen, where a caller says so), in pixels.
struct WorldPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const WorldPoint&, const WorldPoint&) = default;
};
