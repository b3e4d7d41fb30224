#pragma once
#include <cstdint>

// Spot codes by name (theSpotList.h). eSpot is a type of its own, so that a zone, a ground
// kind or a bare number cannot be passed where a spot code is asked for.
enum class eSpot : int32_t {
#define KIV_SPOT(code, name, what) name = code,
#include "world/theSpotList.h"
#undef KIV_SPOT
};

// The walk map's number for a spot code.
constexpr int32_t Code(eSpot spot) { return static_cast<int32_t>(spot); }

struct SpotRow {
    eSpot spot;
    const char* what;  // the house census's words; "" when no place carries it
};
inline constexpr SpotRow kSpotRows[] = {
#define KIV_SPOT(code, name, what) {eSpot::name, what},
#include "world/theSpotList.h"
#undef KIV_SPOT
};
