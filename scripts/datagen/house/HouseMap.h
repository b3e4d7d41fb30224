#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "HousePlan.h"
#include "KindShapes.h"

namespace house {

constexpr int kCells = 256;
constexpr int kCellPx = 8;

// The walk map as 65,536 codes in row order (row = y / 8).
using WalkCodes = std::vector<uint32_t>;

// A plan to build: the default house, or a small one a test makes.
struct Plan {
    std::span<const Room> rooms;
    std::span<const Rect> doors;
    std::span<const Area> areas;
    std::span<const StartObject> start;
    int frontDoorX, frontDoorY;
};
inline constexpr Plan kHousePlan{kRooms, kDoors, kAreas, kStartFurniture, kFrontDoorX, kFrontDoorY};

// The base walk map of a new family: sites still blocked.
WalkCodes BuildWalkMap(const Plan& plan = kHousePlan);
// The same map with every store upgrade of the plan built.
WalkCodes WithAllUpgrades(WalkCodes map, const Plan& plan = kHousePlan);

// Cells reachable on foot (4-connected, no water, border excluded) from a world point.
std::vector<uint8_t> Reachable(const WalkCodes& map, int x, int y);

// A footprint in the file's layout.
struct Footprint {
    int32_t originX = 0, originY = 0, width = 0, height = 0;
    std::vector<uint32_t> cells;
};

const ShapeSize* FindShapeSize(Shape shape);
const KindShape* FindKindShape(int kind);
int PictureWidth(const ShapeSize& s);
Footprint MakeFootprint(const KindShape& k, const ShapeSize& s);
// The bytes of a footprint file; with two forms the same mask serves directions 0 and 2.
std::vector<uint8_t> EncodeFootprintFile(const Footprint& fp, bool twoForms);
std::vector<uint8_t> EncodeWalkMap(const WalkCodes& map);

// Whether a cell centre lies in a door opening, in a room's wall, inside its walls, or
// anywhere on the room (walls halved between it and its neighbours).
bool InDoor(std::span<const Rect> doors, int x, int y);
bool IsWallOf(const Room& room, int x, int y);
bool IsInteriorOf(const Room& room, int x, int y);
bool CoversPoint(const Room& room, int x, int y);

// The room a world point lies in, or null (the yard); and its place.
const Room* RoomAt(std::span<const Room> rooms, int x, int y);
Place PlaceAt(std::span<const Room> rooms, int x, int y);

// Checks the plan against itself; on the first contradiction false with the reason.
bool ValidatePlan(std::string& reason, const Plan& plan = kHousePlan);

}  // namespace house
