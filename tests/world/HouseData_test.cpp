// The generated default house, read back through the game's own loaders: every file the
// game looks for is there in its format, every code the game asks the walk map or the
// house objects for is offered, and the family can walk to everything from the front door.
#include <gtest/gtest.h>

#include <SDL/SDL_image.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "core/theWalkMapUpgrades.h"
#include "scripts/datagen/house/HousePlan.h"
#include "services/theImageTable.h"
#include "tests/TestSupport.h"
#include "world/CDayNightLight.h"
#include "world/CFurnitureManager.h"
#include "world/CObjectKindTable.h"
#include "world/CPathFinder.h"
#include "world/CWalkMap.h"

namespace {

const std::string kDir = KIV_HOUSE_DATA_DIR;

std::string Asset(const std::string& name) { return kDir + "/assets/" + name; }
std::string Image(const std::string& name) { return kDir + "/images/" + name; }

// Walk targets of the activity scripts, the drop-zone handlers and the visitors: cells
// the walk map itself carries, or that a placed object brings.
constexpr int kWalkSpots[] = {
    2,  3,  4,  5,  9,  11,  15,  17,  18,  21,  22,  23,  24,  25,  26,  27,  31,  32,  33,  34,
    35, 36, 40, 42, 43, 44,  47,  50,  55,  56,  58,  59,  61,  62,  63,  64,  65,  66,  67,  68,
    69, 71, 72, 73, 74, 75,  76,  77,  80,  81,  82,  85,  89,  90,  91,  96,  98,  99,  100, 101,
    102, 103, 104, 110, 111, 112, 121, 122, 123, 128, 129, 130, 131, 132, 133, 134,
    // the workers' rings of the ten building sites
    48, 49, 51, 52, 53, 105, 106, 107, 108, 109,
};

// Use-point codes asked of the house objects (scripts, seats, pets, environment, events).
constexpr int kObjectSpots[] = {
    4,  7,  10, 11, 12, 13, 15, 18, 19, 20, 30,  31,  38,  39,  43,  44,  45,  47,  54,  55,  58,  71,
    72, 80, 83, 84, 85, 87, 88, 90, 91, 92, 94,  95,  96,  97,  113, 121, 126, 127, 128, 129, 130, 131,
    132, 133, 134, 135,
};

// Drop zones that the zone-action table answers.
constexpr int kZones[] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 22, 23, 24, 26, 27,
    28, 29, 30, 32, 33, 34, 35, 36, 37, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53,
    54, 55, 56, 57, 58, 59, 60, 61, 62, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78,
    79, 80, 83, 84, 85, 86, 87, 88, 89, 90, 91,
};

int ReadU32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int>(static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
                            static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3]);
}

// Width and height from a PNG header; (0, 0) when the file is no PNG.
std::pair<int, int> PngSize(const std::string& path) {
    const std::vector<uint8_t> b = kivtest::ReadFile(path);
    if (b.size() < 24 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return {0, 0};
    return {ReadU32(b, 16), ReadU32(b, 20)};
}

bool IsObjectKind(int kind) { return !CObjectKindTable::IsPetKind(kind); }

class HouseDataTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(g_WalkMap.LoadMapFromFile(Asset("cmap.dat"))) << "the house data was not generated"; }
    void TearDown() override {
        for (int r = 0; r < CWalkMap::kSize; ++r)
            for (int c = 0; c < CWalkMap::kSize; ++c) g_WalkMap.SetCode(r, c, 0);
    }

    static void BuildAllRooms() {
        for (const theWalkMapUpgrades::Rewrite& r : theWalkMapUpgrades::kRewrites)
            g_WalkMap.ReplaceKind(r.oldKind, r.newKind, r.blocked != 0, r.clearZone != 0, r.zoneFilter, r.spot);
    }

    static std::unique_ptr<FootprintBlock> Footprint(int kind) {
        return CWalkMap::LoadFootprintFile(Asset(CFurnitureManager::FootprintFileName(kind)));
    }

    // Spot codes and zones that the walk map carries on some unblocked cell (spots) or any
    // cell (zones).
    static void Collect(std::set<int>& spots, std::set<int>& zones) {
        WalkCell c;
        for (int r = 1; r < CWalkMap::kSize; ++r)
            for (int col = 1; col < CWalkMap::kSize; ++col) {
                g_WalkMap.GetCell(r, col, c);
                if (c.spot && !c.blocked) spots.insert(c.spot);
                if (c.zone) zones.insert(c.zone);
            }
    }

    static void CollectFootprints(std::set<int>& spots, std::set<int>& zones) {
        for (int kind = CObjectKindTable::kFirstKind; kind <= CObjectKindTable::kLastKind; ++kind) {
            if (!IsObjectKind(kind)) continue;
            auto block = Footprint(kind);
            if (!block) continue;
            for (uint32_t code : block->first.cells) {
                WalkCell c;
                CWalkMap::DecodeCell(code, c);
                if (c.spot) spots.insert(c.spot);
                if (c.zone) zones.insert(c.zone);
            }
        }
    }

    // Every spot code on a walkable cell can be walked to from outside the front door.
    static void ExpectSpotsReachable(const char* when) {
        std::set<int> tried;
        WalkCell c;
        for (int r = 1; r < CWalkMap::kSize; ++r)
            for (int col = 1; col < CWalkMap::kSize; ++col) {
                g_WalkMap.GetCell(r, col, c);
                if (!c.spot || c.blocked || !tried.insert(c.spot).second) continue;
                CPathFinder path;
                EXPECT_TRUE(path.PlanPath(house::kFrontDoorX, house::kFrontDoorY, col * 8 + 4, r * 8 + 4, false))
                    << when << ": spot " << c.spot << " at cell (" << r << ", " << col << ")";
            }
        EXPECT_GT(tried.size(), 20u) << when;
    }
};

TEST_F(HouseDataTest, TheWorldFilesHaveTheirFormats) {
    EXPECT_EQ(kivtest::FileSize(Asset("cmap.dat")), static_cast<long>(CWalkMap::kMapBytes));
    EXPECT_EQ(kivtest::FileSize(Asset("wpts.dat")), 40);
    const std::vector<uint8_t> lights = kivtest::ReadFile(Asset("lsmap.dat"));
    std::array<LightMapRecord, CDayNightLight::kSourceCount> records{};
    ASSERT_TRUE(CDayNightLight::DecodeLightMap(lights.data(), lights.size(), records));
    int lamps = 0;
    for (const LightMapRecord& r : records) {
        if (r.type == 0) continue;
        ++lamps;
        EXPECT_TRUE(r.type >= 3 && r.type <= 11) << r.type;  // free-standing masks
        EXPECT_EQ(r.attachment, -1);
        // Lamps hang in the world's rooms and porches, never over the water.
        EXPECT_TRUE(r.x >= 0 && r.x < CWalkMap::kWorldPixels && r.y >= 0 && r.y < CWalkMap::kWorldPixels);
        EXPECT_NE(g_WalkMap.GetKindAt(r.x, r.y), CWalkMap::kWater) << "lamp at " << r.x << ", " << r.y;
    }
    EXPECT_GE(lamps, 10);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            char name[32];
            std::snprintf(name, sizeof name, "MapX%dY%d.jpg", i, j);
            SDL_Surface* tile = IMG_Load(Image(name).c_str());
            ASSERT_NE(tile, nullptr) << name;
            EXPECT_EQ(tile->w, 512);
            EXPECT_EQ(tile->h, 512);
            SDL_FreeSurface(tile);
        }
}

TEST_F(HouseDataTest, EveryObjectKindHasAFootprintAndAPictureOfItsRow) {
    for (int kind = CObjectKindTable::kFirstKind; kind <= CObjectKindTable::kLastKind; ++kind) {
        if (!IsObjectKind(kind)) continue;
        auto block = Footprint(kind);
        ASSERT_NE(block, nullptr) << kind;
        EXPECT_GT(block->first.width, 0) << kind;
        const theImageTableRow* row = theImageTable::FindRow(CObjectKindTable::Get(kind).image);
        ASSERT_NE(row, nullptr) << kind;
        const auto [w, h] = PngSize(Image(row->file));
        ASSERT_GT(w, 0) << row->file;
        const int columns = std::max(row->columns, 1), rows = std::max(row->rows, 1);
        EXPECT_EQ(w % columns, 0) << row->file;
        EXPECT_EQ(h % rows, 0) << row->file;
        // The mask lies under the picture, at the same place in the mirrored direction.
        EXPECT_GE(w / columns, block->first.width * 8) << row->file;
        kivRect cell{0, 0, w / columns, h / rows};
        auto mirror = CFurnitureManager::MirrorFootprint(cell, block->first);
        ASSERT_NE(mirror, nullptr) << row->file;
        EXPECT_EQ(mirror->originX, block->first.originX) << row->file;
    }
}

TEST_F(HouseDataTest, EveryHousePictureRowHasItsFile) {
    const std::string prefixes[] = {"Furniture/", "Upgrades/", "damage_", "foundation_", "bathroom2Foundation",
                                    "closed_door", "closes_door", "curtain_", "Old_computer"};
    int rows = 0;
    for (int i = 0; i < theImageTable::kRowCount; ++i) {
        const theImageTableRow& row = theImageTable::GetRow(i);
        if (!row.file) continue;
        const std::string file = row.file;
        for (const std::string& p : prefixes)
            if (file.rfind(p, 0) == 0) {
                ++rows;
                EXPECT_GT(PngSize(Image(file)).first, 0) << file;
            }
    }
    EXPECT_GT(rows, 200);
}

TEST_F(HouseDataTest, EveryCodeTheGameAsksForIsInTheHouse) {
    std::set<int> mapSpots, mapZones, objectSpots, objectZones;
    Collect(mapSpots, mapZones);
    BuildAllRooms();
    Collect(mapSpots, mapZones);
    CollectFootprints(objectSpots, objectZones);
    for (int spot : kWalkSpots) EXPECT_TRUE(mapSpots.count(spot) || objectSpots.count(spot)) << "walk spot " << spot;
    for (int spot : kObjectSpots) EXPECT_TRUE(objectSpots.count(spot)) << "object spot " << spot;
    for (int zone : kZones) EXPECT_TRUE(mapZones.count(zone) || objectZones.count(zone)) << "zone " << zone;
}

TEST_F(HouseDataTest, EverySpotCanBeReachedFromTheFrontDoorBeforeAndAfterBuilding) {
    ExpectSpotsReachable("new house");
    BuildAllRooms();
    ExpectSpotsReachable("every room built");
}

TEST_F(HouseDataTest, TheNewFamilysFurnitureFitsWhereThePlanPutsIt) {
    for (const house::StartObject& o : house::kStartFurniture) {
        auto block = Footprint(o.kind);
        ASSERT_NE(block, nullptr) << o.kind;
        const FurnitureFootprint& fp = block->first;
        ASSERT_TRUE(g_WalkMap.CanPlaceFootprint(o.x, o.y, fp)) << o.kind;
        for (size_t k = 0; k < fp.cells.size(); ++k) {
            const int x = o.x - fp.originX + static_cast<int>(k % fp.width) * 8;
            const int y = o.y - fp.originY + static_cast<int>(k / fp.width) * 8;
            EXPECT_FALSE(g_WalkMap.IsBlocked(x, y)) << "kind " << o.kind << " covers a wall or fixture at " << x << ", " << y;
        }
        g_WalkMap.StampFootprint(fp, o.x - fp.originX, o.y - fp.originY, false);
        for (size_t k = 0; k < fp.cells.size(); ++k) {
            WalkCell c;
            CWalkMap::DecodeCell(fp.cells[k], c);
            if (!c.spot) continue;
            const int x = o.x - fp.originX + static_cast<int>(k % fp.width) * 8 + 4;
            const int y = o.y - fp.originY + static_cast<int>(k / fp.width) * 8 + 4;
            CPathFinder path;
            EXPECT_TRUE(path.PlanPath(house::kFrontDoorX, house::kFrontDoorY, x, y, false)) << "spot " << c.spot;
        }
    }
}

}  // namespace
