#pragma once
#include <cstdint>

#include "world/SpotCodes.h"

// The small records and tables the phrase layer (CScript.h) hands to scripts.

// A looked-up world point. A failed lookup answers found = false (never the corner
// (0, 0) that the walk map uses for "none"), so a script cannot walk there by mistake.
struct ScriptPoint {
    bool found = false;
    int32_t x = 0;
    int32_t y = 0;
};

// A box of world pixels, x..x+w-1 and y..y+h-1.
struct ScriptBox {
    int32_t x, y, w, h;
};

// A use point of a placed house object: walk to (x, y), face direction, pass serial to
// the use and release phrases.
struct UsePoint {
    bool found = false;
    uint32_t serial = 0;
    int32_t direction = -1;  // 0..3
    int32_t x = 0;
    int32_t y = 0;
    eSpot spot = eSpot::None;
    int32_t animHandle = -1;
};

// A block of the game state's spot reservation table: entries first .. first+size-1.
struct SpotBlock {
    int first;
    int size;
};

namespace SpotBlocks {
inline constexpr SpotBlock kStudySpots{1, 3};
inline constexpr SpotBlock kPlayKitchen{9, 5};
inline constexpr SpotBlock kDiningSeats{14, 5};
inline constexpr SpotBlock kComputerDesks{29, 2};
inline constexpr SpotBlock kSinks{35, 4};  // 37 and 38 only with the second bathroom
inline constexpr SpotBlock kPlayWorkshop{41, 4};
inline constexpr int kEntries = 52;    // 0..51
inline constexpr int kReleased = 51;   // release frees 0..50
}  // namespace SpotBlocks

// Where a block search starts.
enum class eEntryStart : uint8_t {
    NameIndex,   // (name index + 10) mod size: the usual preference
    Random,      // R(size), drawn when the search runs
    First,       // fixed order: the block's first entry
    DeskParity,  // p = (name index + 10) mod 2; p = 1 starts at the first entry (29)
};

// What a search does when every probed entry is held.
enum class eWhenAllHeld : uint8_t {
    GiveUp,           // answer -1; the script follows its fallback
    OverwriteRandom,  // take R(size) anyway (young villagers at the sinks)
};

// One block search. size 0 probes the whole block; a smaller size probes only the first
// entries (two sinks without the second bathroom).
struct EntrySearch {
    SpotBlock block;
    eEntryStart start = eEntryStart::NameIndex;
    eWhenAllHeld whenAllHeld = eWhenAllHeld::GiveUp;
    int size = 0;
};

// ---- Shared places of the house ---------------------------------------------------------

// Bathroom sinks: reservation entry, walk-map spot, tap effect. Sinks 3 and 4 exist only
// while item 230 (the second bathroom) is owned.
struct SinkRow {
    int entry;
    eSpot spot;
    int tapEffect;
};
inline constexpr SinkRow kSinkRows[] = {
    {35, eSpot::BathroomSink1, 1},
    {36, eSpot::BathroomSink2, 2},
    {37, eSpot::BathroomSink3, 75},
    {38, eSpot::BathroomSink4, 76},
};

// Computer desks: entry, walk-map spot, screen effect, sitting animation, sitting pose.
struct DeskRow {
    int entry;
    eSpot spot;
    int screenEffect;
    const char* sitAnim;
    int pose;
};
inline constexpr DeskRow kDeskRows[] = {
    {29, eSpot::ComputerDesk1, 36, "Sit In Chair NW", 22},
    {30, eSpot::ComputerDesk2, 37, "Sit In Chair NE", 21},
};

// Showers: entry and running effect; the second is the second bathroom's (item 230).
struct ShowerRow {
    int entry;
    int runningEffect;
};
inline constexpr ShowerRow kShowerRows[] = {
    {34, 41},
    {50, 71},
};

// Toilets: entry, door effect, and the door as a spot or (no spot) a world point.
struct ToiletRow {
    int entry;
    int doorEffect;
    eSpot doorSpot;
    int32_t doorX;
    int32_t doorY;
};
inline constexpr ToiletRow kToiletRows[] = {
    {39, 59, eSpot::ToiletDoor, 0, 0},
    {49, 60, eSpot::None, 1200, 375},
};
