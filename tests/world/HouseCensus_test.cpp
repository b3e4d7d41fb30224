// The generated house against the census of the places the game names (HouseCensus.h):
// the walk map the build wrote, read through the game's loader, with and without every
// room built, and the footprints of the object kinds; each row by its rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <memory>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/theWalkMapUpgrades.h"
#include "scripts/datagen/house/HouseCensus.h"
#include "scripts/datagen/house/HouseMap.h"
#include "world/CFurnitureManager.h"
#include "world/CObjectKindTable.h"
#include "world/CWalkMap.h"
#include "world/GroundKinds.h"

namespace {

using namespace house;

const std::string kDir = KIV_HOUSE_DATA_DIR;

constexpr int kCell = CWalkMap::kCellPixels;
constexpr int kSize = CWalkMap::kSize;
constexpr int kWorld = CWalkMap::kWorldPixels;
constexpr int kViewW = 960;  // the camera's view of the house
constexpr int kViewH = 730;
constexpr int kPictureInset = 16;  // every picture the game draws from a corner is larger

// A walk map with what the path finder can reach from outside the front door: a cell is
// open when it is not blocked and not water, the world's border rows and columns never.
struct Ground {
    std::unique_ptr<CWalkMap> map = std::make_unique<CWalkMap>();
    std::vector<uint8_t> reached;

    WalkCell At(int x, int y) const {
        WalkCell c;
        map->GetCellAt(x, y, c);
        return c;
    }
    bool InWorld(int x, int y) const { return x >= 0 && y >= 0 && x < kWorld && y < kWorld; }
    bool Open(int x, int y) const {
        if (!InWorld(x, y)) return false;
        const WalkCell c = At(x, y);
        return !c.blocked && c.kind != Code(eGround::Water);
    }
    bool Reached(int x, int y) const { return InWorld(x, y) && reached[static_cast<size_t>(y / kCell) * kSize + x / kCell] != 0; }

    void Flood(int x, int y) {
        reached.assign(static_cast<size_t>(kSize) * kSize, 0);
        auto open = [&](int row, int column) {
            return row > 0 && column > 0 && row < kSize - 1 && column < kSize - 1 && Open(column * kCell, row * kCell);
        };
        std::deque<int> queue;
        if (open(y / kCell, x / kCell)) queue.push_back(y / kCell * kSize + x / kCell);
        if (!queue.empty()) reached[static_cast<size_t>(queue.front())] = 1;
        while (!queue.empty()) {
            const int i = queue.front();
            queue.pop_front();
            const int row = i / kSize, column = i % kSize;
            const int next[4][2] = {{row, column - 1}, {row, column + 1}, {row - 1, column}, {row + 1, column}};
            for (const auto& n : next)
                if (open(n[0], n[1]) && !reached[static_cast<size_t>(n[0]) * kSize + n[1]]) {
                    reached[static_cast<size_t>(n[0]) * kSize + n[1]] = 1;
                    queue.push_back(n[0] * kSize + n[1]);
                }
        }
    }
};

// The rule of one row, against a walk map and the rooms it was drawn with; an empty
// answer when the row holds, else what is wrong.
std::string Check(const WorldPlace& p, const Ground& g, std::span<const Room> rooms) {
    std::ostringstream why;
    const bool box = p.w > 0 || p.h > 0;
    // The point the row is about: a jitter box's middle, the point a box is centred on, or
    // for a picture drawn from its corner, a point well inside it.
    int cx = p.need == Need::WalkNear ? p.x : p.x + p.w / 2, cy = p.need == Need::WalkNear ? p.y : p.y + p.h / 2;
    if (p.need == Need::Shown) {
        cx = p.x + kPictureInset;
        cy = p.y + kPictureInset;
    }
    switch (p.need) {
    case Need::Walk: {
        if (!g.Open(cx, cy) || !g.Reached(cx, cy)) why << "cannot be walked to";
        if (box) {
            int cells = 0, open = 0;
            for (int y = p.y; y <= p.y + p.h; y += kCell)
                for (int x = p.x; x <= p.x + p.w; x += kCell) {
                    ++cells;
                    open += g.Open(x, y) && g.Reached(x, y);
                }
            if (open * 2 < cells) why << "half its box cannot be walked to";
        }
        break;
    }
    case Need::WalkNear: {
        bool any = false;
        for (int y = p.y - p.h / 2; y <= p.y + p.h / 2 && !any; y += kCell / 2)
            for (int x = p.x - p.w / 2; x <= p.x + p.w / 2 && !any; x += kCell / 2) any = g.Open(x, y) && g.Reached(x, y);
        if (!any) why << "its box holds no cell to walk to";
        break;
    }
    case Need::OpenGround: {
        int cells = 0, open = 0;
        for (int y = p.y; y < p.y + p.h; y += kCell)
            for (int x = p.x; x < p.x + p.w; x += kCell) {
                const WalkCell c = g.At(x, y);
                ++cells;
                open += !c.blocked && c.kind == Code(eGround::Grass) && c.spot == 0;
            }
        if (open * 4 < cells) why << "only " << open << " of " << cells << " cells are open lawn";
        break;
    }
    case Need::Lawn: {
        const WalkCell c = g.At(p.x, p.y);
        if (c.blocked || c.zone != 0) why << "is blocked or carries zone " << c.zone;
        break;
    }
    case Need::View: {
        const int ox = std::clamp(p.x, 0, kWorld - kViewW), oy = std::clamp(p.y, 0, kWorld - kViewH);
        bool house = false;
        for (int y = oy; y < oy + kViewH && !house; y += 32)
            for (int x = ox; x < ox + kViewW && !house; x += 32) house = RoomAt(rooms, x, y) != nullptr;
        if (!house) why << "shows no room of the house";
        break;
    }
    case Need::Groceries: {
        // Every cell of the area inside the kitchen's walls, and kitchen floor to walk on
        // all round it, so the area reads as a place on the kitchen floor.
        const Room* kitchen = RoomAt(rooms, cx, cy);
        if (!kitchen || kitchen->place != Place::Kitchen) {
            why << "does not lie in the kitchen";
            break;
        }
        for (int y = p.y; y < p.y + p.h; y += kCell / 2)
            for (int x = p.x; x < p.x + p.w; x += kCell / 2)
                if (!IsInteriorOf(*kitchen, x, y)) {
                    if (why.str().empty()) why << "(" << x << ", " << y << ") is not kitchen floor";
                }
        for (int x = p.x - kCell; x <= p.x + p.w + kCell; x += kCell)
            for (int y : {p.y - kCell, p.y + p.h + kCell})
                if (!IsInteriorOf(*kitchen, x, y) || !g.Open(x, y))
                    if (why.str().empty()) why << "no kitchen floor to walk on at (" << x << ", " << y << ")";
        for (int y = p.y; y <= p.y + p.h; y += kCell)
            for (int x : {p.x - kCell, p.x + p.w + kCell})
                if (!IsInteriorOf(*kitchen, x, y) || !g.Open(x, y))
                    if (why.str().empty()) why << "no kitchen floor to walk on at (" << x << ", " << y << ")";
        break;
    }
    case Need::Shown:
    case Need::Anywhere: break;
    }
    if (p.place != Place::Any && p.need != Need::OpenGround && PlaceAt(rooms, cx, cy) != p.place) {
        const Room* at = RoomAt(rooms, cx, cy);
        why << (why.str().empty() ? "" : "; ") << "lies in " << (at ? at->name : "the yard");
    }
    return why.str();
}

class HouseCensusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        base = new Ground;
        built = new Ground;
        ASSERT_TRUE(base->map->LoadMapFromFile(kDir + "/assets/cmap.dat")) << "the house data was not generated";
        ASSERT_TRUE(built->map->LoadMapFromFile(kDir + "/assets/cmap.dat"));
        for (const theWalkMapUpgrades::Rewrite& r : theWalkMapUpgrades::kRewrites)
            built->map->ReplaceKind(r.oldKind, r.newKind, r.blocked != 0, r.clearZone != 0, r.zoneFilter, r.spot);
        base->Flood(kFrontDoorX, kFrontDoorY);
        built->Flood(kFrontDoorX, kFrontDoorY);
    }
    static void TearDownTestSuite() {
        delete base;
        delete built;
        base = built = nullptr;
    }

    // Spot codes and zones that any object kind's footprint brings.
    static void FootprintCodes(std::set<int>& spots, std::set<int>& zones) {
        for (int kind = CObjectKindTable::kFirstKind; kind <= CObjectKindTable::kLastKind; ++kind) {
            if (CObjectKindTable::IsPetKind(kind)) continue;
            auto block = CWalkMap::LoadFootprintFile(kDir + "/assets/" + CFurnitureManager::FootprintFileName(kind));
            if (!block) continue;
            for (uint32_t code : block->first.cells) {
                WalkCell c;
                CWalkMap::DecodeCell(code, c);
                if (c.spot) spots.insert(c.spot);
                if (c.zone) zones.insert(c.zone);
            }
        }
    }

    static Ground* base;
    static Ground* built;
};

Ground* HouseCensusTest::base = nullptr;
Ground* HouseCensusTest::built = nullptr;

TEST_F(HouseCensusTest, EveryPlaceTheGameNamesHoldsItsRule) {
    for (const WorldPlace& p : kWorldPlaces) {
        const std::string why = Check(p, p.built ? *built : *base, kRooms);
        // A row another row was chosen over says so; the note holds only while it does not.
        if (p.choice) {
            EXPECT_FALSE(why.empty()) << p.what << " at (" << p.x << ", " << p.y << ") is honoured after all";
            continue;
        }
        EXPECT_TRUE(why.empty()) << p.what << " at (" << p.x << ", " << p.y << ") " << p.w << "x" << p.h << ": " << why;
    }
}

// Whether a cell lies in one of the places, or in a door opening of one: the workers'
// rings of the rooms to be built reach into their doors.
bool InPlaces(int x, int y, std::initializer_list<Place> places) {
    auto in = [&](int px, int py) {
        const Place at = PlaceAt(kRooms, px, py);
        for (Place p : places)
            if (p == at) return true;
        return false;
    };
    if (in(x, y)) return true;
    if (!InDoor(kDoors, x, y)) return false;
    return in(x - 12, y) || in(x + 12, y) || in(x, y - 12) || in(x, y + 12);
}

// Where a spot code's cells lie: every walkable cell that carries it in the room the
// census gives, with or without the rooms built, and at least one of them; a code only
// objects bring, in a footprint.
TEST_F(HouseCensusTest, EverySpotCodeLiesInItsRoom) {
    std::set<int> objectSpots, objectZones, censused;
    FootprintCodes(objectSpots, objectZones);
    for (const SpotPlace& s : kSpotPlaces) {
        censused.insert(s.code);
        if (s.place == Place::Object) {
            EXPECT_TRUE(objectSpots.count(s.code)) << "no object brings spot " << s.code << " (" << s.what << ")";
            continue;
        }
        int cells = 0;
        for (const Ground* g : {base, built})
            for (int row = 1; row < kSize; ++row)
                for (int column = 1; column < kSize; ++column) {
                    const int x = column * kCell + kCell / 2, y = row * kCell + kCell / 2;
                    const WalkCell c = g->At(x, y);
                    if (c.spot != s.code || c.blocked) continue;
                    ++cells;
                    EXPECT_TRUE(InPlaces(x, y, {s.place})) << "spot " << s.code << " (" << s.what << ") at " << x << ", " << y;
                }
        EXPECT_GT(cells, 0) << "no walkable cell carries spot " << s.code << " (" << s.what << ")";
    }
    for (int row = 1; row < kSize; ++row)
        for (int column = 1; column < kSize; ++column) {
            const WalkCell c = base->At(column * kCell, row * kCell);
            // Walls and fixtures carry a code of their own, which no place of the game names.
            const bool named = c.spot == 0 || c.spot == house::kBuiltSpot || censused.count(c.spot);
            EXPECT_TRUE(named) << "spot " << c.spot << " is not in the census";
        }
}

TEST_F(HouseCensusTest, EveryZoneLiesInItsRooms) {
    std::set<int> objectSpots, objectZones, censused;
    FootprintCodes(objectSpots, objectZones);
    for (const ZonePlace& z : kZonePlaces) {
        censused.insert(z.zone);
        if (z.places[0] == Place::Object) {
            EXPECT_TRUE(objectZones.count(z.zone)) << "no object brings zone " << z.zone << " (" << z.what << ")";
            continue;
        }
        int cells = 0;
        for (const Ground* g : {base, built})
            for (int row = 1; row < kSize; ++row)
                for (int column = 1; column < kSize; ++column) {
                    const int x = column * kCell + kCell / 2, y = row * kCell + kCell / 2;
                    if (g->At(x, y).zone != z.zone) continue;
                    ++cells;
                    EXPECT_TRUE(InPlaces(x, y, {z.places[0], z.places[1], z.places[2]}))
                        << "zone " << z.zone << " (" << z.what << ") at " << x << ", " << y;
                }
        EXPECT_GT(cells, 0) << "no cell carries zone " << z.zone << " (" << z.what << ")";
    }
    for (int row = 1; row < kSize; ++row)
        for (int column = 1; column < kSize; ++column) {
            const int zone = base->At(column * kCell, row * kCell).zone;
            EXPECT_TRUE(zone == 0 || censused.count(zone)) << "zone " << zone << " is not in the census";
        }
}

// The groceries area's rule tells a kitchen that holds it from the kitchen as it was once
// drawn, 1060..1520 x 1040..1250, which took groceries only along its bottom wall.
TEST_F(HouseCensusTest, TheGroceriesAreaMustLieOnTheKitchenFloor) {
    const WorldPlace* groceries = nullptr;
    for (const WorldPlace& p : kWorldPlaces)
        if (p.need == Need::Groceries) groceries = &p;
    ASSERT_NE(groceries, nullptr);
    EXPECT_EQ(Check(*groceries, *base, kRooms), "");

    const Room before[] = {{Place::Kitchen, "Kitchen", {1060, 1040, 1520, 1250}, {}, Floor::KitchenTile, 0xE6E0D0, true, {}},
                           {Place::Hallway, "Hallway", {620, 1250, 1520, 1440}, {}, Floor::Wood, 0xC8A070, true, {}}};
    const Room* rooms = before;
    EXPECT_NE(Check(*groceries, *base, std::span<const Room>(rooms, 2)), "");
}

}  // namespace
