#pragma once
#include <cstdint>

// Drop zones by name (theZoneList.h). eZone is a type of its own, so that a spot code, a
// ground kind or a bare number cannot be compared with a zone.
enum class eZone : int32_t {
#define KIV_ZONE(zone, name, what) name = zone,
#include "world/theZoneList.h"
#undef KIV_ZONE
};

// The walk map's number for a drop zone.
constexpr int32_t Code(eZone zone) { return static_cast<int32_t>(zone); }

struct ZoneRow {
    eZone zone;
    const char* what;  // the house census's words; "" when no place carries it
};
inline constexpr ZoneRow kZoneRows[] = {
#define KIV_ZONE(zone, name, what) {eZone::name, what},
#include "world/theZoneList.h"
#undef KIV_ZONE
};
