#pragma once
#include <cstddef>
#include <cstdint>

// Pixels of a surface, each y << 16 | x, with a byte per pixel of the surface that is not
// 0 for each one of them (member[y * pitch + x]).
struct kivPixelSet {
    const uint32_t* pixels = nullptr;
    size_t count = 0;
    const uint8_t* member = nullptr;
    int pitch = 0;
    bool Has(int x, int y) const { return member[static_cast<size_t>(y) * pitch + x] != 0; }
};
