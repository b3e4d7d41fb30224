#pragma once
#include <cstdint>
#include <memory>

#include "engine/kivEventHandler.h"
#include "engine/kivImage.h"

// One lamp of the night: a free-standing lamp of the house, or one that a villager
// carries. At night it cuts its mask's shape out of the dark veil by showing the picture
// that lay under it before the veil was drawn.
struct CLightSource {
    static constexpr int32_t kFree = 0;
    static constexpr int32_t kFirstType = 1;
    static constexpr int32_t kLastType = 11;
    static constexpr int32_t kCarriedOnly = 1;   // type 1 shines only while carried
    static constexpr int32_t kFreeStanding = -1;  // attachment of a lamp nobody carries

    int32_t type = kFree;
    int32_t x = 0;  // world pixels of the centre
    int32_t y = 0;
    int32_t attachment = kFreeStanding;  // else the household slot of the carrier
    uint8_t directional = 0;
    int32_t width = 0;  // of one mask cell
    int32_t height = 0;
    kivImageGrid* mask = nullptr;  // not owned
    int32_t cellCount = 0;
    int32_t cell = 0;
    // The shape of the current mask cell, in its alpha. Owned here, so a removed or
    // re-initialised lamp gives its surface back at once.
    std::unique_ptr<kivImage> lightSurface;
    uint8_t lit = 0;
    kivRect clip = {0, 0, 0, 0};    // screen
    kivRect source = {0, 0, 0, 0};  // inside the light surface
    // The mask cell whose shape the light surface's alpha holds (-1: none), so a frame
    // only recomposes the shape when the cell changes.
    int32_t shapedCell = -1;

    bool IsUsed() const { return type != kFree; }
    static bool IsValidType(int32_t t) { return t >= kFirstType && t <= kLastType; }
};
