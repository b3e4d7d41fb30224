#include "HouseMap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <set>

#include "engine/kivRecordStream.h"
#include "world/CWalkMap.h"

namespace house {

namespace {

constexpr int kWallHalf = 8;  // walls are 16 pixels thick, centred on the room's edge

struct Cell {
    bool blocked;
    int kind, spot, zone;
};

Cell Decode(uint32_t code) {
    WalkCell c;
    CWalkMap::DecodeCell(code, c);
    return Cell{c.blocked, c.kind, c.spot, c.zone};
}

uint32_t Encode(const Cell& c, int rule = 0) { return CWalkMap::EncodeCell(c.blocked, c.kind, c.spot, c.zone, rule); }

int CentreX(int column) { return column * kCellPx + kCellPx / 2; }
int CentreY(int row) { return row * kCellPx + kCellPx / 2; }

bool Inside(const Rect& r, int x, int y) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; }

bool InShape(const Area& a, int x, int y) {
    if (a.shape == ShapeKind::Box) return Inside(a.r, x, y);
    const float cx = (a.r.x0 + a.r.x1) / 2.0f, cy = (a.r.y0 + a.r.y1) / 2.0f;
    const float rx = (a.r.x1 - a.r.x0) / 2.0f, ry = (a.r.y1 - a.r.y0) / 2.0f;
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

// Wall lines sit on cell borders, so every wall is two cells thick.
int Snap(int v) { return (v + kCellPx / 2) / kCellPx * kCellPx; }
Rect Snapped(const Rect& r) { return Rect{Snap(r.x0), Snap(r.y0), Snap(r.x1), Snap(r.y1)}; }
bool Empty(const Rect& r) { return r.x1 <= r.x0 || r.y1 <= r.y0; }

// Whether a world point lies in the room's floor (its rectangle or a wing), walls not
// counted apart: the outer half of the wall lies outside, the inner half inside.
bool Covers(const Room& room, int x, int y) {
    if (Inside(Snapped(room.r), x, y)) return true;
    for (const Rect& w : room.wings)
        if (!Empty(w) && Inside(Snapped(w), x, y)) return true;
    return false;
}

// A wall runs along the room's outline: the cells either side of it, corners included.
// Where a wing meets the room there is no outline, so no wall.
bool IsWall(const Room& room, int x, int y) {
    const bool in = Covers(room, x, y);
    for (int dy = -kCellPx; dy <= kCellPx; dy += kCellPx)
        for (int dx = -kCellPx; dx <= kCellPx; dx += kCellPx)
            if ((dx || dy) && Covers(room, x + dx, y + dy) != in) return true;
    return false;
}

bool IsInterior(const Room& room, int x, int y) { return Covers(room, x, y) && !IsWall(room, x, y); }

}  // namespace

// A door opens every cell it touches, whichever side of the wall line it was drawn on.
bool InDoor(std::span<const Rect> doors, int x, int y) {
    for (const Rect& d : doors)
        if (Inside(Rect{d.x0 - kCellPx / 2, d.y0 - kCellPx / 2, d.x1 + kCellPx / 2, d.y1 + kCellPx / 2}, x, y)) return true;
    return false;
}

bool IsWallOf(const Room& room, int x, int y) { return IsWall(room, x, y); }
bool IsInteriorOf(const Room& room, int x, int y) { return IsInterior(room, x, y); }
bool CoversPoint(const Room& room, int x, int y) { return Covers(room, x, y); }

const Room* RoomAt(std::span<const Room> rooms, int x, int y) {
    for (const Room& room : rooms)
        if (Covers(room, x, y)) return &room;
    return nullptr;
}

Place PlaceAt(std::span<const Room> rooms, int x, int y) {
    const Room* room = RoomAt(rooms, x, y);
    return room ? room->place : Place::Yard;
}

namespace {

template <class F>
void ForEachCell(F f) {
    for (int row = 0; row < kCells; ++row)
        for (int column = 0; column < kCells; ++column) f(row, column, CentreX(column), CentreY(row));
}

// Doors of a room that a site's ring starts from.
bool DoorTouches(const Rect& d, const Room& room) {
    const Rect& r = room.r;
    const Rect grown{r.x0 - kWallHalf, r.y0 - kWallHalf, r.x1 + kWallHalf, r.y1 + kWallHalf};
    return d.x0 < grown.x1 && d.x1 > grown.x0 && d.y0 < grown.y1 && d.y1 > grown.y0;
}

// A door between two rooms still to be built: the workers come in by another.
bool LeadsToSite(const Plan& plan, const Rect& d, const Room& room) {
    for (const Room& other : plan.rooms)
        if (&other != &room && other.site.item != 0 && other.site.wholeRoom && !other.site.open && DoorTouches(d, other))
            return true;
    return false;
}

void LaySite(const Plan& plan, WalkCodes& map, const Room& room) {
    const Site& s = room.site;
    auto at = [&](int row, int column) -> uint32_t& { return map[static_cast<size_t>(row) * kCells + column]; };
    if (s.open) {
        // A deck to come: the lawn stays walkable, and the workers stand anywhere on it.
        ForEachCell([&](int row, int column, int x, int y) {
            if (!Covers(room, x, y)) return;
            Cell c = Decode(at(row, column));
            if (c.blocked) return;
            c.kind = s.kind;
            c.spot = s.spot;
            c.zone = s.zone;
            at(row, column) = Encode(c);
        });
        return;
    }
    // The site itself: blocked ground of the site kind.
    ForEachCell([&](int row, int column, int x, int y) {
        const bool onSite = s.wholeRoom ? IsInterior(room, x, y) : Inside(s.damage, x, y) && IsInterior(room, x, y);
        if (!onSite) return;
        Cell c = Decode(at(row, column));
        if (c.blocked && !s.wholeRoom) return;
        if (c.blocked) return;  // fixtures keep their own ground and stay blocked once built
        c.blocked = true;
        c.kind = s.kind;
        if (c.zone == 0 || !s.wholeRoom) c.zone = s.zone;
        at(row, column) = Encode(c);
    });
    // The ring the workers stand on: walkable cells of the site kind with the site's spot.
    ForEachCell([&](int row, int column, int x, int y) {
        bool ring = false;
        if (s.wholeRoom) {
            for (const Rect& d : plan.doors) {
                if (!DoorTouches(d, room) || LeadsToSite(plan, d, room)) continue;
                const Rect near{d.x0 - 16, d.y0 - 16, d.x1 + 16, d.y1 + 16};
                if (Inside(d, x, y) || (Inside(near, x, y) && IsInterior(room, x, y))) ring = true;
            }
        } else {
            const Rect& dm = s.damage;
            const Rect near{dm.x0 - 8, dm.y0 - 8, dm.x1 + 8, dm.y1 + 8};
            ring = Inside(near, x, y) && !Inside(dm, x, y) && IsInterior(room, x, y);
        }
        if (!ring) return;
        Cell c = Decode(at(row, column));
        if (c.blocked && !s.wholeRoom) return;
        if (c.spot != 0 && !s.wholeRoom) return;
        c.blocked = false;
        c.kind = s.kind;
        // The doorway itself stays a doorway once the room is built.
        c.spot = InDoor(plan.doors, x, y) ? kBuiltSpot : s.spot;
        c.zone = s.zone;
        at(row, column) = Encode(c);
    });
}

}  // namespace

WalkCodes BuildWalkMap(const Plan& plan) {
    WalkCodes map(static_cast<size_t>(kCells) * kCells, Encode(Cell{false, kGrass, 0, 0}));
    auto at = [&](int row, int column) -> uint32_t& { return map[static_cast<size_t>(row) * kCells + column]; };
    ForEachCell([&](int row, int column, int x, int y) {
        for (const Room& room : plan.rooms)
            if (IsInterior(room, x, y)) at(row, column) = Encode(Cell{false, room.floor == Floor::Deck ? kDeck : kFloor, 0, 0});
    });
    ForEachCell([&](int row, int column, int x, int y) {
        for (const Room& room : plan.rooms)
            if (room.walls && IsWall(room, x, y)) at(row, column) = Encode(Cell{true, kFloor, 0, 0});
        if (InDoor(plan.doors, x, y)) at(row, column) = Encode(Cell{false, kFloor, 0, 0});
    });
    for (const Area& a : plan.areas) {
        ForEachCell([&](int row, int column, int x, int y) {
            if (!InShape(a, x, y)) return;
            Cell c = Decode(at(row, column));
            if (a.blocked >= 0) c.blocked = a.blocked != 0;
            if (a.kind != kKeep) c.kind = a.kind;
            if (a.spot != 0) c.spot = a.spot;
            if (a.zone != 0) c.zone = a.zone;
            at(row, column) = Encode(c);
        });
    }
    // Walls, fixtures and doorways are marked before the sites are laid: a site's ground
    // becomes floor once it is built. A doorway stays open to walk through, but nothing
    // may stand in it and close the way between two rooms.
    ForEachCell([&](int row, int column, int x, int y) {
        uint32_t& code = at(row, column);
        Cell c = Decode(code);
        if (c.spot != 0 || !(c.blocked || InDoor(plan.doors, x, y))) return;
        c.spot = kBuiltSpot;
        code = Encode(c);
    });
    for (const Room& room : plan.rooms)
        if (room.site.item != 0) LaySite(plan, map, room);
    return map;
}

WalkCodes WithAllUpgrades(WalkCodes map, const Plan& plan) {
    auto walkOwner = std::make_unique<CWalkMap>();
    CWalkMap& walk = *walkOwner;
    walk.LoadMapFromMemory(EncodeWalkMap(map).data(), static_cast<size_t>(kCells) * kCells * 4);
    for (const Room& room : plan.rooms) {
        const Site& s = room.site;
        if (s.item == 0) continue;
        walk.ReplaceKind(s.kind, room.floor == Floor::Deck ? kDeck : kFloor, false, true, s.zone, s.spot);
    }
    for (int row = 0; row < kCells; ++row)
        for (int column = 0; column < kCells; ++column) map[static_cast<size_t>(row) * kCells + column] = walk.GetCode(row, column);
    return map;
}

std::vector<uint8_t> Reachable(const WalkCodes& map, int x, int y) {
    std::vector<uint8_t> seen(map.size(), 0);
    auto open = [&](int row, int column) {
        if (row <= 0 || column <= 0 || row >= kCells - 1 || column >= kCells - 1) return false;
        const Cell c = Decode(map[static_cast<size_t>(row) * kCells + column]);
        return !c.blocked && c.kind != kWater;
    };
    const int row0 = y / kCellPx, column0 = x / kCellPx;
    if (!open(row0, column0)) return seen;
    std::deque<int> queue{row0 * kCells + column0};
    seen[static_cast<size_t>(queue.front())] = 1;
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const int row = i / kCells, column = i % kCells;
        const int next[4][2] = {{row, column - 1}, {row, column + 1}, {row - 1, column}, {row + 1, column}};
        for (const auto& n : next) {
            const size_t k = static_cast<size_t>(n[0]) * kCells + n[1];
            if (open(n[0], n[1]) && !seen[k]) {
                seen[k] = 1;
                queue.push_back(static_cast<int>(k));
            }
        }
    }
    return seen;
}

const ShapeSize* FindShapeSize(Shape shape) {
    for (const ShapeSize& s : kShapeSizes)
        if (s.shape == shape) return &s;
    return nullptr;
}

const KindShape* FindKindShape(int kind) {
    for (const KindShape& k : kKindShapes)
        if (k.kind == kind) return &k;
    return nullptr;
}

int PictureWidth(const ShapeSize& s) { return kCellPx * (s.fw + 2 * s.pad); }

Footprint MakeFootprint(const KindShape& k, const ShapeSize& s) {
    int codes = 0;
    while (codes < 4 && k.spots[codes] != 0) ++codes;
    const int spotRows = codes > 0 ? 2 : 0;
    Footprint fp;
    fp.width = s.fw;
    fp.height = s.fh + spotRows;
    // The body's bottom row ends one cell above the picture's bottom; the picture is drawn
    // one cell up and left of the object's position (the game's drawing rule), so these
    // origins put the mask under the picture in both mirror directions.
    const int top = s.h - kCellPx * s.fh - kCellPx;
    fp.originX = -kCellPx * s.pad;
    fp.originY = kCellPx - top;
    // Placement rule 1: walkable cells need walkable floor, wall cells need a wall. Rule 3:
    // a standing body needs ground without a spot, so it stays off walls and fixtures
    // (kBuiltSpot) and off the places where something is used.
    const bool walkable = s.body == Body::Walkable || s.body == Body::Water;
    const int bodyRule = s.body == Body::Blocked ? 3 : 1;
    const Cell body{!walkable, s.body == Body::Water ? kWater : 0, k.bodySpot, k.zone};
    for (int row = 0; row < fp.height; ++row)
        for (int column = 0; column < fp.width; ++column) {
            if (row < s.fh) {
                fp.cells.push_back(Encode(body, bodyRule));
                continue;
            }
            const int code = k.spots[column * codes / fp.width];
            fp.cells.push_back(Encode(Cell{false, 0, code, k.zone}, 1));
        }
    return fp;
}

std::vector<uint8_t> EncodeFootprintFile(const Footprint& fp, bool twoForms) {
    const size_t cells = fp.cells.size();
    const size_t size = 16 + 16 + 4 * cells + 16;
    std::vector<uint8_t> bytes(size, 0);
    kivRecordStream out = kivRecordStream::Writer(bytes.data(), bytes.size());
    uint32_t magic = twoForms ? CWalkMap::kMagicTwoFootprints : CWalkMap::kMagicOneFootprint;
    uint32_t unused = 0, first = 16;
    // The one-footprint form points its second offset at an empty header of its own, which
    // the reader clears; the two-footprint form lets direction 2 share the first mask.
    uint32_t second = twoForms ? 16 : static_cast<uint32_t>(32 + 4 * cells);
    out.U32(magic);
    out.U32(unused);
    out.U32(first);
    out.U32(second);
    int32_t ox = fp.originX, oy = fp.originY, w = fp.width, h = fp.height;
    out.I32(ox);
    out.I32(oy);
    out.I32(w);
    out.I32(h);
    for (uint32_t c : fp.cells) out.U32(c);
    out.Padding(16);
    return bytes;
}

std::vector<uint8_t> EncodeWalkMap(const WalkCodes& map) {
    std::vector<uint8_t> bytes(map.size() * 4);
    kivRecordStream out = kivRecordStream::Writer(bytes.data(), bytes.size());
    for (uint32_t c : map) out.U32(c);
    return bytes;
}

namespace {

bool Fail(std::string& reason, const std::string& text) {
    reason = text;
    return false;
}

std::string Name(const char* what, const Rect& r) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s (%d, %d)-(%d, %d)", what, r.x0, r.y0, r.x1, r.y1);
    return buf;
}

bool Overlap(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

bool Walkable(const WalkCodes& map, int x, int y) {
    if (x < 0 || y < 0 || x >= kCells * kCellPx || y >= kCells * kCellPx) return false;
    const Cell c = Decode(map[static_cast<size_t>(y / kCellPx) * kCells + x / kCellPx]);
    return !c.blocked;
}

bool CheckRects(const Plan& plan, std::string& reason) {
    auto ok = [](const Rect& r) { return r.x0 >= 0 && r.y0 >= 0 && r.x1 <= 2048 && r.y1 <= 2048 && r.x0 < r.x1 && r.y0 < r.y1; };
    for (const Room& room : plan.rooms)
        if (!ok(room.r)) return Fail(reason, Name(room.name, room.r) + " lies outside the world");
    for (const Area& a : plan.areas)
        if (!ok(a.r)) return Fail(reason, Name(a.what, a.r) + " lies outside the world");
    for (size_t i = 0; i < plan.areas.size(); ++i)
        for (size_t j = i + 1; j < plan.areas.size(); ++j) {
            const Area &a = plan.areas[i], &b = plan.areas[j];
            if (a.blocked == 1 && b.blocked == 1 && a.look != Look::None && b.look != Look::None && Overlap(a.r, b.r))
                return Fail(reason, Name(a.what, a.r) + " and " + Name(b.what, b.r) + " are stamped over each other");
        }
    return true;
}

bool CheckDoors(const Plan& plan, const WalkCodes& built, std::string& reason) {
    for (const Rect& d : plan.doors) {
        const bool across = (d.x1 - d.x0) >= (d.y1 - d.y0);  // a door in a horizontal wall
        const int cx = (d.x0 + d.x1) / 2, cy = (d.y0 + d.y1) / 2;
        const bool a = across ? Walkable(built, cx, d.y0 - 8) : Walkable(built, d.x0 - 8, cy);
        const bool b = across ? Walkable(built, cx, d.y1 + 8) : Walkable(built, d.x1 + 8, cy);
        if (!a || !b) return Fail(reason, Name("door", d) + " leads nowhere");
    }
    return true;
}

bool CheckSpotsAndZones(const Plan& plan, const WalkCodes& base, const WalkCodes& built, std::string& reason) {
    const std::vector<uint8_t> baseReach = Reachable(base, plan.frontDoorX, plan.frontDoorY);
    const std::vector<uint8_t> builtReach = Reachable(built, plan.frontDoorX, plan.frontDoorY);
    if (!builtReach[static_cast<size_t>(plan.frontDoorY / kCellPx) * kCells + plan.frontDoorX / kCellPx])
        return Fail(reason, "the front door stands on blocked ground");
    std::set<int> spots, reachedSpots, zones, reachedZones;
    for (int row = 1; row < kCells - 1; ++row)
        for (int column = 1; column < kCells - 1; ++column) {
            const size_t i = static_cast<size_t>(row) * kCells + column;
            const Cell b = Decode(base[i]), u = Decode(built[i]);
            // A walkable spot of the new family's house must be reachable at once (a
            // doorway into a room still to be built is no spot anyone walks to).
            if (b.spot && b.spot != kBuiltSpot && !b.blocked && !baseReach[i]) {
                char buf[120];
                std::snprintf(buf, sizeof buf, "spot %d at (%d, %d) cannot be reached from the front door", b.spot,
                              CentreX(column), CentreY(row));
                return Fail(reason, buf);
            }
            if (u.spot && u.spot != kBuiltSpot) spots.insert(u.spot);
            if (u.spot && builtReach[i]) reachedSpots.insert(u.spot);
            if (b.zone) zones.insert(b.zone);
            if (u.zone) zones.insert(u.zone);
            bool near = false;  // a dropped villager is settled on walkable ground next to the zone
            for (int dr = -2; dr <= 2 && !near; ++dr)
                for (int dc = -2; dc <= 2 && !near; ++dc) {
                    const size_t k = static_cast<size_t>(row + dr) * kCells + column + dc;
                    if (k < builtReach.size() && (builtReach[k] || baseReach[k])) near = true;
                }
            if (near && b.zone) reachedZones.insert(b.zone);
            if (near && u.zone) reachedZones.insert(u.zone);
        }
    for (int s : spots)
        if (!reachedSpots.count(s)) return Fail(reason, "spot " + std::to_string(s) + " has no reachable walkable cell");
    for (int z : zones)
        if (!reachedZones.count(z)) return Fail(reason, "zone " + std::to_string(z) + " has no reachable walkable cell");
    return true;
}

bool CheckKinds(std::string& reason) {
    for (const KindShape& k : kKindShapes) {
        const ShapeSize* s = FindShapeSize(k.shape);
        if (!s) return Fail(reason, "kind " + std::to_string(k.kind) + " has a shape without a size");
        int codes = 0;
        while (codes < 4 && k.spots[codes] != 0) ++codes;
        if (codes > s->fw || s->fw < 1 || s->fh < 1 || s->h % kCellPx != 0 || s->h < kCellPx * (s->fh + 1))
            return Fail(reason, "kind " + std::to_string(k.kind) + " puts a spot outside its footprint");
        if (k.bodySpot != 0 && s->body == Body::Blocked)
            return Fail(reason, "kind " + std::to_string(k.kind) + " marks a spot on cells nobody can stand on");
    }
    return true;
}

bool CheckStartFurniture(const Plan& plan, const WalkCodes& base, std::string& reason) {
    auto walk = std::make_unique<CWalkMap>();
    walk->LoadMapFromMemory(EncodeWalkMap(base).data(), base.size() * 4);
    for (const StartObject& o : plan.start) {
        const KindShape* k = FindKindShape(o.kind);
        const ShapeSize* s = k ? FindShapeSize(k->shape) : nullptr;
        if (!s) return Fail(reason, "starting object " + std::to_string(o.kind) + " has no footprint");
        const Footprint f = MakeFootprint(*k, *s);
        FurnitureFootprint fp{f.originX, f.originY, f.width, f.height, f.cells};
        if (!walk->CanPlaceFootprint(o.x, o.y, fp))
            return Fail(reason, "starting object " + std::to_string(o.kind) + " does not fit where the plan puts it");
        // Blocked body cells must not cover walls or fixtures either.
        for (size_t c = 0; c < fp.cells.size(); ++c) {
            const int x = o.x - fp.originX + static_cast<int>(c % fp.width) * kCellPx;
            const int y = o.y - fp.originY + static_cast<int>(c / fp.width) * kCellPx;
            if (walk->IsBlocked(x, y))
                return Fail(reason, "starting object " + std::to_string(o.kind) + " is stamped over another object");
        }
        walk->StampFootprint(fp, o.x - fp.originX, o.y - fp.originY, false);
    }
    return true;
}

}  // namespace

bool ValidatePlan(std::string& reason, const Plan& plan) {
    if (!CheckRects(plan, reason) || !CheckKinds(reason)) return false;
    const WalkCodes base = BuildWalkMap(plan);
    const WalkCodes built = WithAllUpgrades(base, plan);
    return CheckDoors(plan, built, reason) && CheckSpotsAndZones(plan, base, built, reason) &&
           CheckStartFurniture(plan, base, reason);
}

}  // namespace house
