// The generated default house, read back through the game's own loaders: every file the
// game looks for is there in its format, every code the game asks the walk map or the
// house objects for is offered, and the family can walk to everything from the front door.
#include <gtest/gtest.h>

#include <SDL/SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/theWalkMapUpgrades.h"
#include "screens/theMainScene.h"
#include "scripts/datagen/art/ImageOwnership.h"
#include "scripts/datagen/house/HouseCensus.h"
#include "scripts/datagen/house/HouseMap.h"
#include "scripts/datagen/house/HousePlan.h"
#include "services/theImageTable.h"
#include "tests/TestSupport.h"
#include "world/CDayNightLight.h"
#include "world/CFloatingAnim.h"
#include "world/CFurnitureManager.h"
#include "world/CObjectKindTable.h"
#include "world/CPathFinder.h"
#include "world/CWalkMap.h"
#include "world/GroundKinds.h"

namespace {

const std::string kDir = KIV_HOUSE_DATA_DIR;

std::string Asset(const std::string& name) { return kDir + "/assets/" + name; }
std::string Image(const std::string& name) { return kDir + "/images/" + name; }

// Walk targets of the activity scripts, the drop-zone handlers and the visitors: cells
// the walk map itself carries, or that a placed object brings.
constexpr int kWalkSpots[] = {
    2,  3,  4,  5,  9,  11,  15,  17,  18,  21,  22,  23,  24,  25,  26,  27,  31,  32,  33,  34,
    35, 36, 40, 42, 43, 44,  47,  50,  55,  56,  58,  59,  61,  62,  63,  64,  66,  67,  68,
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
        EXPECT_NE(g_WalkMap.GetKindAt(r.x, r.y), Code(eGround::Water)) << "lamp at " << r.x << ", " << r.y;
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

// Every row the house data owns (furniture, upgrades, overlays, doors, the animations of
// objects in use, the fridge, bowls and rubbish) has its file, cut into whole cells.
TEST_F(HouseDataTest, EveryHousePictureRowHasItsFileInWholeCells) {
    int rows = 0;
    for (int i = 0; i < theImageTable::kRowCount; ++i) {
        const theImageTableRow& row = theImageTable::GetRow(i);
        if (!row.file || !artgen::IsHouseRow(row.file)) continue;
        ++rows;
        const auto [w, h] = PngSize(Image(row.file));
        ASSERT_GT(w, 0) << row.file;
        EXPECT_EQ(w % std::max(row.columns, 1), 0) << row.file;
        EXPECT_EQ(h % std::max(row.rows, 1), 0) << row.file;
    }
    EXPECT_GT(rows, 200);
}

// An RGBA picture read back from a PNG or a JPEG.
struct Pixels {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;
    std::vector<uint32_t> rgba;
    bool Load(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return false;
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF);
        SDL_SetAlpha(loaded, 0, 255);
        SDL_BlitSurface(loaded, nullptr, s, nullptr);
        SDL_FreeSurface(loaded);
        w = s->w;
        h = s->h;
        SDL_LockSurface(s);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = static_cast<const uint32_t*>(s->pixels)[static_cast<size_t>(y) * (s->pitch / 4) + x];
                rgba.push_back(p);
                alpha.push_back(static_cast<uint8_t>(p & 0xFF));
            }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        return true;
    }
    uint8_t A(int x, int y) const { return alpha[static_cast<size_t>(y) * w + x]; }
    uint32_t At(int x, int y) const { return rgba[static_cast<size_t>(y) * w + x]; }
};

constexpr int kSeen = 40;  // an alpha from which a pixel shows

// Every object kind's picture, read back, handed to `visit` with its kind and image row;
// how many there were.
template <typename Visit>
int ForEachObjectPicture(Visit visit) {
    int count = 0;
    for (int kind = CObjectKindTable::kFirstKind; kind <= CObjectKindTable::kLastKind; ++kind) {
        if (!IsObjectKind(kind)) continue;
        const theImageTableRow* row = theImageTable::FindRow(CObjectKindTable::Get(kind).image);
        EXPECT_NE(row, nullptr) << kind;
        Pixels p;
        const bool loaded = row && p.Load(Image(row->file));
        EXPECT_TRUE(loaded) << (row ? row->file : "no row") << " of kind " << kind;
        if (!loaded) continue;
        visit(kind, *row, p);
        ++count;
    }
    return count;
}

// A standing object turned by the decorating buttons must look turned: the image table cuts
// its picture into one cell per direction, and each cell shows it another way round (the
// front from either side, the back from either side). Flat things (rugs, mats, pools,
// pictures on a wall) may repeat themselves. Which shapes stand is the shape table's body.
TEST_F(HouseDataTest, EveryStandingObjectShowsEachOfItsTurns) {
    int checked = 0;
    for (int kind = CObjectKindTable::kFirstKind; kind <= CObjectKindTable::kLastKind; ++kind) {
        if (!IsObjectKind(kind)) continue;
        const house::KindShape* k = house::FindKindShape(kind);
        ASSERT_NE(k, nullptr) << kind;
        const house::ShapeSize* shape = house::FindShapeSize(k->shape);
        ASSERT_NE(shape, nullptr) << kind;
        const theImageTableRow* row = theImageTable::FindRow(CObjectKindTable::Get(kind).image);
        ASSERT_NE(row, nullptr) << kind;
        SCOPED_TRACE(std::string(row->file) + " of kind " + std::to_string(kind));
        Pixels p;
        ASSERT_TRUE(p.Load(Image(row->file)));
        const int columns = std::max(row->columns, 1), rows = std::max(row->rows, 1);
        const int cells = std::min(columns * rows, CObjectKindTable::kDirections);
        const int cw = p.w / columns, ch = p.h / rows;
        for (int a = 0; a < cells; ++a) {
            int shown = 0;
            for (int y = 0; y < ch; ++y)
                for (int x = 0; x < cw; ++x) shown += p.A(a % columns * cw + x, a / columns * ch + y) > 200;
            EXPECT_GT(shown, 20) << "turn " << a << " shows nothing";
            if (shape->body != house::Body::Blocked) continue;
            for (int b = a + 1; b < cells; ++b) {
                int differ = 0;
                for (int y = 0; y < ch; ++y)
                    for (int x = 0; x < cw; ++x) {
                        const uint32_t pa = p.At(a % columns * cw + x, a / columns * ch + y);
                        const uint32_t pb = p.At(b % columns * cw + x, b / columns * ch + y);
                        differ += pa != pb;
                    }
                EXPECT_GE(differ, cw * ch / 20) << "turns " << a << " and " << b << " look alike";
            }
        }
        checked += shape->body == house::Body::Blocked && cells > 1;
    }
    EXPECT_GE(checked, 100);
}

// Every object's picture lies whole inside each of its cells: nothing of it touches the
// cell's top, where the game (the store's tiles, the storage strip, the house) would show
// it cut off flat. (The floor under it, with its shadow, is the cell's foot; an object
// stands against one side of its cell, where its footprint lies.)
TEST_F(HouseDataTest, EveryObjectPictureStaysInsideItsCells) {
    const int checked = ForEachObjectPicture([](int kind, const theImageTableRow& row, const Pixels& p) {
        const int columns = std::max(row.columns, 1), rows = std::max(row.rows, 1);
        const int cw = p.w / columns, ch = p.h / rows;
        for (int cell = 0; cell < columns * rows; ++cell) {
            const int x0 = cell % columns * cw, y0 = cell / columns * ch;
            int top = 0;
            for (int x = 0; x < cw; ++x) top += p.A(x0 + x, y0) >= kSeen;
            EXPECT_EQ(top, 0) << row.file << " of kind " << kind << ", cell " << cell << ": cut at its top";
        }
    });
    EXPECT_GE(checked, 170);
}

// The store shows each object's first turn fitted into its picture card, centred and
// scaled as the furniture code scales it: every drawn pixel keeps the census's clear space
// inside the card's rim (a mast or a post against the edge looks cut).
TEST_F(HouseDataTest, EveryObjectPictureKeepsClearOfItsStoreCardsEdges) {
    const house::PictureCard& card = house::kStoreCard;
    const int checked = ForEachObjectPicture([&](int kind, const theImageTableRow& row, const Pixels& p) {
        const int cw = p.w / std::max(row.columns, 1), ch = p.h / std::max(row.rows, 1);
        int x0 = cw, y0 = ch, x1 = 0, y1 = 0;
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x)
                if (p.A(x, y) >= kSeen) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
        ASSERT_LT(x0, x1) << row.file << " shows nothing";
        const float scale = CFurnitureManager::FitScale(std::min(static_cast<float>(card.w) / cw, static_cast<float>(card.h) / ch));
        const float left = card.w / 2.0f + (x0 - cw / 2.0f) * scale, right = card.w - (card.w / 2.0f + (x1 - cw / 2.0f) * scale);
        const float top = card.h / 2.0f + (y0 - ch / 2.0f) * scale, bottom = card.h - (card.h / 2.0f + (y1 - ch / 2.0f) * scale);
        EXPECT_GE(std::min({left, right, top, bottom}), static_cast<float>(card.rim + house::kCardClear))
            << row.file << " of kind " << kind << " in " << card.where << ": clear by " << left << " left, " << right
            << " right, " << top << " top, " << bottom << " bottom";
    });
    EXPECT_GE(checked, 170);
}

// Kinds of one shape sell at very different prices (a used couch and a quality one, a
// standard bed and a gothic one): a dearer kind is never finished worse than a cheaper one
// of its shape, so that it never looks plainer.
TEST_F(HouseDataTest, ADearerKindOfAShapeIsFinishedNoWorseThanACheaperOne) {
    const auto finish = [](int kind) {
        for (const house::KindFinish& f : house::kKindFinishes)
            if (f.kind == kind) return f.finish;
        return house::Finish::Plain;
    };
    int pairs = 0;
    for (const house::KindShape& a : house::kKindShapes)
        for (const house::KindShape& b : house::kKindShapes) {
            if (a.shape != b.shape || CObjectKindTable::Get(a.kind).price <= CObjectKindTable::Get(b.kind).price) continue;
            ++pairs;
            EXPECT_GE(static_cast<int>(finish(a.kind)), static_cast<int>(finish(b.kind)))
                << "kind " << a.kind << " (" << CObjectKindTable::Get(a.kind).price << " coins) is finished worse than kind "
                << b.kind << " (" << CObjectKindTable::Get(b.kind).price << " coins)";
        }
    EXPECT_GT(pairs, 100);
}

// The grills are drawn in shapes of their own: a dearer grill shows more of itself in its
// store card than a cheaper one, in both width and height, as the store fits it.
TEST_F(HouseDataTest, ADearerGrillShowsBiggerInItsStoreCard) {
    const house::PictureCard& card = house::kStoreCard;
    struct Shown {
        int kind, price;
        float w, h;
    };
    std::vector<Shown> grills;
    ForEachObjectPicture([&](int kind, const theImageTableRow& row, const Pixels& p) {
        if (kind < 429 || kind > 432) return;
        const int cw = p.w / std::max(row.columns, 1), ch = p.h / std::max(row.rows, 1);
        int x0 = cw, y0 = ch, x1 = 0, y1 = 0;
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x)
                if (p.A(x, y) >= kSeen) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
        const float scale = CFurnitureManager::FitScale(std::min(static_cast<float>(card.w) / cw, static_cast<float>(card.h) / ch));
        grills.push_back({kind, CObjectKindTable::Get(kind).price, (x1 - x0) * scale, (y1 - y0) * scale});
    });
    ASSERT_EQ(grills.size(), 4u);
    for (const Shown& a : grills)
        for (const Shown& b : grills) {
            if (a.price <= b.price) continue;
            EXPECT_TRUE(a.w >= b.w && a.h >= b.h) << "kind " << a.kind << " (" << a.price << " coins) shows " << a.w << " x "
                                                  << a.h << ", kind " << b.kind << " (" << b.price << " coins) " << b.w << " x "
                                                  << b.h;
        }
}

// An object in use shows its animation at its offset from the object's picture: each cell
// must show something, lie over the object (not beside it in the empty margin) and the
// cells must not all be alike, or the object would look switched off or misplaced.
TEST_F(HouseDataTest, UseAnimationsMoveAndLieOverTheirObject) {
    int checked = 0;
    for (int kind = CObjectKindTable::kFirstKind; kind <= CObjectKindTable::kLastKind; ++kind) {
        if (!IsObjectKind(kind)) continue;
        const FurnitureKindRecord& record = CObjectKindTable::Get(kind);
        for (int d = 0; d < 2; ++d) {
            const int anim = record.useAnim[d];
            if (anim <= 0 || anim >= CFloatingAnim::kKindCount) continue;
            const theImageTableRow* row = theImageTable::FindRow(CFloatingAnim::kKinds[anim].imageId);
            ASSERT_NE(row, nullptr);
            if (!row->file || !artgen::IsHouseRow(row->file)) continue;
            SCOPED_TRACE(std::string(row->file) + " of kind " + std::to_string(kind));
            const theImageTableRow* objectRow = theImageTable::FindRow(record.image);
            ASSERT_NE(objectRow, nullptr);
            Pixels a, o;
            ASSERT_TRUE(a.Load(Image(row->file)));
            ASSERT_TRUE(o.Load(Image(objectRow->file)));
            const int columns = std::max(row->columns, 1), cells = columns * std::max(row->rows, 1);
            const int cw = a.w / columns, ch = a.h / std::max(row->rows, 1);
            const int oc = std::max(objectRow->columns, 1), ow = o.w / oc, oh = o.h / std::max(objectRow->rows, 1);
            const int ox0 = d % oc * ow, oy0 = d / oc * oh;  // the object's cell of this direction
            bool differ = cells == 1;
            for (int cell = 0; cell < cells; ++cell) {
                const int ax0 = cell % columns * cw, ay0 = cell / columns * ch;
                int shown = 0, over = 0;
                for (int y = 0; y < ch; ++y)
                    for (int x = 0; x < cw; ++x) {
                        if (a.A(ax0 + x, ay0 + y) == 0) continue;
                        ++shown;
                        const int px = x + record.useAnimX[d], py = y + record.useAnimY[d];
                        if (px >= 0 && py >= 0 && px < ow && py < oh && o.A(ox0 + px, oy0 + py) > 0) ++over;
                        if (cell > 0 && a.At(ax0 + x, ay0 + y) != a.At(x, y)) differ = true;
                    }
                EXPECT_GT(shown, 10) << "cell " << cell;
                EXPECT_GE(over * 10, shown * 9) << "cell " << cell << ": " << shown - over << " of " << shown << " pixels off the object";
            }
            EXPECT_TRUE(differ);
            ++checked;
        }
    }
    EXPECT_GE(checked, 18);  // nine animated objects, two directions each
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

// Wherever the placement rule lets a standing object stand, none of the cells it blocks
// lies on a wall: around the kitchen, which has walls on every side and a wing, every
// object's mask is tried at every cell. (A wall is blocked floor, so a blocked cell of
// the mask cannot ask the map anything that tells the two apart.)
TEST_F(HouseDataTest, NoStandingObjectStandsAcrossAWall) {
    std::vector<uint8_t> wall(static_cast<size_t>(CWalkMap::kSize) * CWalkMap::kSize, 0);
    for (int r = 0; r < CWalkMap::kSize; ++r)
        for (int c = 0; c < CWalkMap::kSize; ++c) {
            const int x = c * 8 + 4, y = r * 8 + 4;
            if (house::InDoor(house::kDoors, x, y)) continue;
            for (const house::Room& room : house::kRooms)
                if (room.walls && house::IsWallOf(room, x, y)) wall[static_cast<size_t>(r) * CWalkMap::kSize + c] = 1;
        }
    const int firstRow = 860 / 8, lastRow = 1540 / 8, firstColumn = 880 / 8, lastColumn = 1680 / 8;
    std::set<std::vector<uint32_t>> tried;
    int standing = 0;
    for (int kind = CObjectKindTable::kFirstKind; kind <= CObjectKindTable::kLastKind; ++kind) {
        if (!IsObjectKind(kind)) continue;
        auto block = Footprint(kind);
        ASSERT_NE(block, nullptr) << kind;
        const FurnitureFootprint& fp = block->first;
        std::vector<size_t> blocked;  // cells the object blocks that ask nothing of the map
        for (size_t k = 0; k < fp.cells.size(); ++k) {
            WalkCell c;
            CWalkMap::DecodeCell(fp.cells[k], c);
            if (c.blocked && c.trigger != 1) blocked.push_back(k);
        }
        if (blocked.empty() || !tried.insert(fp.cells).second) continue;
        ++standing;
        int across = 0;
        for (int r = firstRow; r <= lastRow; ++r)
            for (int c = firstColumn; c <= lastColumn; ++c) {
                if (!g_WalkMap.CanPlaceFootprint(c * 8 + fp.originX, r * 8 + fp.originY, fp)) continue;
                for (size_t k : blocked) {
                    const int row = r + static_cast<int>(k) / fp.width, column = c + static_cast<int>(k) % fp.width;
                    if (!wall[static_cast<size_t>(row) * CWalkMap::kSize + column]) continue;
                    if (across++ == 0)
                        ADD_FAILURE() << "kind " << kind << " stands across the wall at (" << column * 8 << ", "
                                      << row * 8 << ") when placed at (" << c * 8 + fp.originX << ", "
                                      << r * 8 + fp.originY << ")";
                    break;
                }
            }
        EXPECT_EQ(across, 0) << "kind " << kind << ": places across a wall";
    }
    EXPECT_GT(standing, 40);
}

// A door is a way between two rooms: a couch whose seat would stand in any cell of a
// doorway is refused there, with the rooms to be built still sites and once they are
// built; a couch put down beside a door with room round it, up against its opening, is
// taken.
TEST_F(HouseDataTest, ACouchIsRefusedInEveryDoorwayAndTakenBesideIt) {
    constexpr int kCouch = 450;
    auto block = Footprint(kCouch);
    ASSERT_NE(block, nullptr);
    const FurnitureFootprint& fp = block->first;
    std::vector<int> seat;  // the footprint's cells the couch stands on
    for (size_t k = 0; k < fp.cells.size(); ++k) {
        WalkCell c;
        CWalkMap::DecodeCell(fp.cells[k], c);
        if (c.blocked) seat.push_back(static_cast<int>(k));
    }
    ASSERT_FALSE(seat.empty());
    // The couch's position that puts its footprint's first cell at (row, column).
    const auto place = [&](int row, int column) { return std::pair{column * 8 + fp.originX, row * 8 + fp.originY}; };
    // Doors with room for a couch up against them: the front door, hallway - kitchen, living
    // room - dining room, the garage door.
    const std::set<std::pair<int, int>> roomy = {{1448, 1522}, {1024, 1318}, {612, 996}, {1040, 1784}};
    for (const char* when : {"before building", "with every room built"}) {
        if (std::string(when) != "before building") BuildAllRooms();
        for (const house::Rect& d : house::kDoors) {
            const std::string door = "door (" + std::to_string(d.x0) + ", " + std::to_string(d.y0) + ") " + when;
            std::set<std::pair<int, int>> opening;  // the cells the door opens
            for (int r = d.y0 / 8 - 1; r <= d.y1 / 8 + 1; ++r)
                for (int c = d.x0 / 8 - 1; c <= d.x1 / 8 + 1; ++c)
                    if (house::InDoor(house::kDoors, c * 8 + 4, r * 8 + 4)) opening.insert({r, c});
            ASSERT_FALSE(opening.empty()) << door;
            int across = 0, beside = 0;
            for (int r = d.y0 / 8 - 2 * fp.height; r <= d.y1 / 8 + fp.height; ++r)
                for (int c = d.x0 / 8 - 2 * fp.width; c <= d.x1 / 8 + fp.width; ++c) {
                    bool inDoor = false, against = false, touches = false;
                    for (size_t k = 0; k < fp.cells.size(); ++k) {
                        const int row = r + static_cast<int>(k) / fp.width, column = c + static_cast<int>(k) % fp.width;
                        const bool isSeat = std::find(seat.begin(), seat.end(), static_cast<int>(k)) != seat.end();
                        touches = touches || opening.count({row, column});
                        inDoor = inDoor || (isSeat && opening.count({row, column}));
                        for (const auto& [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}})
                            against = against || (isSeat && opening.count({row + dr, column + dc}));
                    }
                    const auto [x, y] = place(r, c);
                    const bool taken = g_WalkMap.CanPlaceFootprint(x, y, fp);
                    if (inDoor && taken && across++ == 0)
                        ADD_FAILURE() << door << ": a couch at (" << x << ", " << y << ") stands in the doorway";
                    if (against && !touches && taken) ++beside;
                }
            EXPECT_EQ(across, 0) << door << ": places in the doorway taken";
            if (roomy.count({d.x0, d.y0})) {
                EXPECT_GT(beside, 0) << door << ": no couch is taken beside it";
            }
        }
    }
}

// Groceries go down only on the kitchen rug. The rug the house draws is exactly the area
// the game and the census take them in, and where the table and its chairs leave it free,
// at its four corners, it stands out from the kitchen floor around it.
TEST_F(HouseDataTest, TheGroceriesRugIsWhereTheGameTakesThemAndStandsOut) {
    const kivRect& area = theMainScene::kGroceriesArea;
    const house::Area* rug = nullptr;
    for (const house::Area& a : house::kAreas)
        if (a.look == house::Look::Rug) rug = &a;
    ASSERT_NE(rug, nullptr);
    EXPECT_EQ(rug->r.x0, area.left);
    EXPECT_EQ(rug->r.y0, area.top);
    EXPECT_EQ(rug->r.x1, area.right);
    EXPECT_EQ(rug->r.y1, area.bottom);
    const house::WorldPlace* census = nullptr;
    for (const house::WorldPlace& p : house::kWorldPlaces)
        if (p.need == house::Need::Groceries) census = &p;
    ASSERT_NE(census, nullptr);
    EXPECT_EQ(census->x, area.left);
    EXPECT_EQ(census->y, area.top);
    EXPECT_EQ(census->x + census->w, area.right);
    EXPECT_EQ(census->y + census->h, area.bottom);

    // The tile that holds the kitchen: world 1024..1535 both ways.
    constexpr int kTile = 512, kTileX = 1024, kTileY = 1024;
    ASSERT_TRUE(area.left - 16 >= kTileX && area.right + 16 < kTileX + kTile && area.top - 16 >= kTileY &&
                area.bottom + 16 < kTileY + kTile);
    Pixels tile;
    ASSERT_TRUE(tile.Load(Image("MapX2Y2.jpg")));
    // The mean colour of the 6 x 6 square whose corner nearest the rug's corner lies
    // `in` pixels inside it (outside for a negative `in`).
    const auto mean = [&](int cornerX, int cornerY, int dx, int dy, int in) {
        std::array<int, 3> sum{};
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const int wx = cornerX + dx * (in + x), wy = cornerY + dy * (in + y);
                const uint32_t p = tile.At(wx - kTileX, wy - kTileY);
                for (int k = 0; k < 3; ++k) sum[k] += static_cast<int>(p >> (24 - 8 * k) & 0xFF);
            }
        for (int& c : sum) c /= 36;
        return sum;
    };
    for (const auto& [x, y, dx, dy] : {std::array<int, 4>{area.left, area.top, 1, 1}, {area.right, area.top, -1, 1},
                                       {area.left, area.bottom, 1, -1}, {area.right, area.bottom, -1, -1}}) {
        const std::array<int, 3> rugColour = mean(x, y, dx, dy, 2), floor = mean(x, y, dx, dy, -14);
        int distance = 0;
        for (int k = 0; k < 3; ++k) distance += std::abs(rugColour[k] - floor[k]);
        EXPECT_GE(distance, 150) << "the rug's corner at (" << x << ", " << y << ") hardly differs from the floor";
    }
}

// Every light of the night lies on a lamp the house draws, in the rooms the family has from
// the start, so that a player can follow the family after dark: every source but the one
// kept free for the light-source editor is used, none over a building site (its foundation would show lit and empty) or a
// damaged floor, each room with walls that is there from the start has one, and the world
// shows a lamp's glowing bulb or lantern glass at every source's centre, casting a round pool.
TEST_F(HouseDataTest, EveryNightLightStandsOnADrawnLampInTheFamilysRooms) {
    const std::vector<uint8_t> file = kivtest::ReadFile(Asset("lsmap.dat"));
    std::array<LightMapRecord, CDayNightLight::kSourceCount> lights{};
    ASSERT_TRUE(CDayNightLight::DecodeLightMap(file.data(), file.size(), lights));
    const auto inside = [](const house::Rect& r, int x, int y) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; };
    const auto inRoom = [&](const house::Room& room, int x, int y) {
        return inside(room.r, x, y) || inside(room.wings[0], x, y) || inside(room.wings[1], x, y);
    };
    constexpr int kTile = 512;
    std::map<std::pair<int, int>, Pixels> tiles;
    std::set<const house::Room*> lit;
    // All but the last source, which the light-source editor's new lamp takes.
    EXPECT_EQ(lights.back().type, 0);
    for (size_t i = 0; i + 1 < lights.size(); ++i) {
        const LightMapRecord& l = lights[i];
        ASSERT_GE(l.type, 1) << "light source " << i << " is left unused";
        ASSERT_EQ(l.attachment, -1);
        SCOPED_TRACE("the light at (" + std::to_string(l.x) + ", " + std::to_string(l.y) + ")");
        // A lamp casts a round pool: types 1, 2 and 7 take a beam's cells.
        EXPECT_TRUE(l.type >= 3 && l.type != 7) << "type " << l.type;
        for (const house::Room& room : house::kRooms) {
            const bool site = room.site.item != 0 && room.site.wholeRoom;
            EXPECT_FALSE(site && inside(room.r, l.x, l.y)) << "over the building site of the " << room.name;
            EXPECT_FALSE(room.site.item != 0 && !room.site.wholeRoom && inside(room.site.damage, l.x, l.y))
                << "over the damaged floor of the " << room.name;
            if (!site && room.walls && inRoom(room, l.x, l.y)) lit.insert(&room);
        }
        const std::pair<int, int> tile{l.x / kTile, l.y / kTile};
        if (!tiles.count(tile)) {
            char name[32];
            std::snprintf(name, sizeof name, "MapX%dY%d.jpg", tile.first, tile.second);
            ASSERT_TRUE(tiles[tile].Load(Image(name))) << name;
        }
        const uint32_t p = tiles[tile].At(l.x % kTile, l.y % kTile);
        const int r = static_cast<int>(p >> 24), g = static_cast<int>(p >> 16 & 0xFF), b = static_cast<int>(p >> 8 & 0xFF);
        EXPECT_TRUE(r >= 235 && g >= 215 && r - b >= 15) << "no lamp drawn at the light's centre: rgb " << r << ", " << g << ", " << b;
    }
    for (const house::Room& room : house::kRooms) {
        if (room.walls && !(room.site.item != 0 && room.site.wholeRoom)) {
            EXPECT_TRUE(lit.count(&room)) << "the " << room.name << " stays dark at night";
        }
    }
}

}  // namespace
