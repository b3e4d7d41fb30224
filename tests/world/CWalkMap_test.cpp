/*
 * Exercises the 256 x 256 grid of packed cell codes that tells where villagers can walk, with 8
 * world pixels to a cell. The tests cover packing and unpacking a code, loading the map and
 * furniture footprints from files, stamping footprints into the grid and lifting them again, and
 * the searches for spots and free points. Many tests compare a full snapshot of the grid before
 * and after a call, so a stray write anywhere shows up. Searches draw from kivRandom, which is
 * scripted where the exact result matters and seeded elsewhere.
 */
#include "world/CWalkMap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <memory>
#include <vector>

#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "tests/world/RoomsFixture.h"
#include "tests/world/WorldTestSupport.h"
#include "tests/support/KeptState.h"

namespace {

using kivtest::FootprintFile;

constexpr uint32_t kOpen = 4;  // not blocked, open ground (kind 2)

// SetInstantRunQuery takes a plain function pointer, which cannot carry state, so the answer is
// kept here for the tests to change.
bool g_instantRun = false;
bool InstantRun() { return g_instantRun; }

class CWalkMapTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    // The query and the random state are shared by all maps, so each test starts with a known
    // seed, no script and instant run off; TearDown removes the query again.
    void SetUp() override {
        kivRandom::SetScript({});
        kivRandom::Seed(12345);
        g_instantRun = false;
        CWalkMap::SetInstantRunQuery(&InstantRun);
        map = std::make_unique<CWalkMap>();
    }
    void TearDown() override {
        CWalkMap::SetInstantRunQuery(nullptr);
        kivRandom::SetScript({});
    }
    void Fill(uint32_t code) {
        for (int r = 0; r < CWalkMap::kSize; ++r)
            for (int c = 0; c < CWalkMap::kSize; ++c) map->SetCode(r, c, code);
    }
    // Row by row, 65,536 codes in all. Codes are compared whole, so a change in a single field of
    // one cell is enough to fail.
    std::vector<uint32_t> Snapshot() const {
        std::vector<uint32_t> cells;
        for (int r = 0; r < CWalkMap::kSize; ++r)
            for (int c = 0; c < CWalkMap::kSize; ++c) cells.push_back(map->GetCode(r, c));
        return cells;
    }
    // Does not check that cells holds width x height codes; the stamping test relies on this to
    // build a malformed footprint.
    static FurnitureFootprint Footprint(int originX, int originY, int width, int height,
                                        std::vector<uint32_t> cells) {
        FurnitureFootprint fp;
        fp.originX = originX;
        fp.originY = originY;
        fp.width = width;
        fp.height = height;
        fp.cells = std::move(cells);
        return fp;
    }
    std::unique_ptr<CWalkMap> map;
};

// ---- Cell encoding -------------------------------------------------------------------

TEST_F(CWalkMapTest, EncodesAndDecodesEveryField) {
    struct Case {
        bool blocked;
        int kind, spot, zone, trigger;
        uint32_t code;
    };
    // The first code adds up from its fields: blocked is bit 0; kind 29 is binary 11101, whose low
    // 101 gives 0xA and high 11 gives 0xC0000000; spot 200 gives 0x24000 plus bit 29; zone 5
    // shifted by 18 is 0x140000; trigger 3 shifted by 25 is 0x6000000. Together that is
    // 0xE616400B.
    const Case cases[] = {
        {true, 29, 200, 5, 3, 0xE616400Bu},  // kind split over bits 1-3 and 30-31, spot over 11-17 and 29
        {false, 2, 0, 0, 0, 0x00000004u},
        {false, 5, 0, 0, 0, 0x0000000Au},
        {false, 8, 0, 0, 0, 0x40000000u},
        {false, 0, 128, 0, 0, 0x20000000u},
        {false, 0, 127, 0, 0, 0x0003F800u},
        {false, 0, 0, 127, 0, 0x01FC0000u},
        {false, 0, 0, 0, 15, 0x1E000000u},
        {false, 31, 255, 127, 15, 0xFFFFF80Eu},  // every field full; bits 0 and 4-10 clear
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CWalkMap::EncodeCell(c.blocked, c.kind, c.spot, c.zone, c.trigger), c.code);
        WalkCell d;
        CWalkMap::DecodeCell(c.code, d);
        EXPECT_EQ(d.blocked, c.blocked);
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.spot, c.spot);
        EXPECT_EQ(d.zone, c.zone);
        EXPECT_EQ(d.trigger, c.trigger);
    }
    // A code with bits set in 4-10 therefore does not survive decoding and encoding unchanged.
    WalkCell d;
    CWalkMap::DecodeCell(0x000007F0u, d);  // unused bits decode to nothing
    EXPECT_EQ(CWalkMap::EncodeCell(d), 0u);
}

TEST_F(CWalkMapTest, PixelLookupsClampButCellAccessOutsideTheMapIsRefused) {
    map->SetCell(255, 0, false, 7, 0, 0, 0);
    EXPECT_EQ(map->GetKindAt(-5, 3000), 7);  // row 255, column 0

    // This cell is the trap for missing column checks: (0, 256) counted through a row-by-row grid
    // is the same place as (1, 0), so an unchecked read would return its code and not 0.
    map->SetCell(1, 0, true, 3, 9, 4, 2);
    const std::vector<uint32_t> before = Snapshot();
    const int outside[][2] = {{-1, 0}, {0, -1}, {256, 0}, {0, 256}, {-1, 256}, {1000000, 3}};
    for (const auto& rc : outside) {
        EXPECT_FALSE(map->SetCell(rc[0], rc[1], true, 5, 1, 1, 1));
        EXPECT_EQ(map->GetCode(rc[0], rc[1]), 0u);
    }
    EXPECT_EQ(Snapshot(), before);  // no write landed in a neighbouring row

    int row, column;
    // Pixel arguments come as x, y but cells as row, column. Here y 2048 would be row 256 and is
    // held to 255.
    CWalkMap::PixelToCell(2047, 2048, row, column);
    EXPECT_EQ(row, 255);
    EXPECT_EQ(column, 255);
    WorldPoint p;
    // The result is the cell's upper left corner, not its middle: column 5 gives x 40 and row 3
    // gives y 24.
    CWalkMap::CellToPixel(3, 5, p);
    EXPECT_EQ(p, (WorldPoint{40, 24}));
}

TEST_F(CWalkMapTest, OpenGroundNeedsKindTwoNoBlockNoSpot) {
    // One good cell and three that each miss a single condition: a spot, a block, another kind.
    // Pixel x 8, 16, 24 and 32 on row 1 reach columns 1 to 4.
    map->SetCell(1, 1, false, 2, 0, 0, 0);
    map->SetCell(1, 2, false, 2, 7, 0, 0);
    map->SetCell(1, 3, true, 2, 0, 0, 0);
    map->SetCell(1, 4, false, 3, 0, 0, 0);
    EXPECT_TRUE(map->IsOpenGround(8, 8));
    EXPECT_FALSE(map->IsOpenGround(16, 8));
    EXPECT_FALSE(map->IsOpenGround(24, 8));
    EXPECT_FALSE(map->IsOpenGround(32, 8));
}

TEST_F(CWalkMapTest, ReplaceKindRewritesOnlyThatKind) {
    map->SetCell(10, 10, true, 9, 30, 6, 4);
    map->SetCell(10, 11, false, 9, 31, 7, 5);
    map->SetCell(10, 12, false, 3, 30, 6, 0);
    // Turns kind 9 into 2 and lifts the block. Zone 6 and spot 30 are dropped only where a cell of
    // kind 9 has exactly those values, which is why the second cell carries 7 and 31.
    map->ReplaceKind(9, 2, false, true, 6, 30);
    WalkCell a, b, c;
    map->GetCell(10, 10, a);
    map->GetCell(10, 11, b);
    map->GetCell(10, 12, c);
    EXPECT_FALSE(a.blocked);
    EXPECT_EQ(a.kind, 2);
    EXPECT_EQ(a.zone, 0);      // matched the zone filter
    EXPECT_EQ(a.spot, 0);      // the spot to clear
    EXPECT_EQ(a.trigger, 4);   // triggers stay
    EXPECT_EQ(b.kind, 2);
    EXPECT_EQ(b.zone, 7);      // other zone kept
    EXPECT_EQ(b.spot, 31);
    EXPECT_EQ(c.kind, 3);      // another kind untouched
    EXPECT_EQ(c.spot, 30);
}

// ---- Loading -------------------------------------------------------------------------

TEST_F(CWalkMapTest, LoadsCmapFromTheAssetFolderAndRefusesShortFiles) {
    kivtest::WorldTestState state;
    // A marked cell tells the old map from a loaded one: it must outlast each refused load and be
    // overwritten by the good one at the end.
    map->SetCell(4, 4, true, 1, 0, 0, 0);
    const std::vector<uint32_t> before = Snapshot();
    EXPECT_FALSE(map->LoadMap());  // missing file: the cells stay
    EXPECT_EQ(Snapshot(), before);

    std::vector<uint8_t> image = kivtest::CmapImage(kOpen);
    kivtest::PutU32At(image, 4 * (256 * 2 + 3), CWalkMap::EncodeCell(false, 5, 200, 9, 1));  // row 2, column 3
    // Four bytes fewer is one cell too few; a partial map must not be taken over.
    std::vector<uint8_t> cut(image.begin(), image.end() - 4);
    ASSERT_TRUE(kivtest::WriteFile(state.AssetFile("cmap.dat"), cut));
    EXPECT_FALSE(map->LoadMap());
    EXPECT_EQ(Snapshot(), before);

    // A file longer than a map is no map: one byte more, or a sparse 2 GB file whose
    // first bytes would read as an empty map.
    std::vector<uint8_t> longer = image;
    longer.push_back(0xFF);
    ASSERT_TRUE(kivtest::WriteFile(state.AssetFile("cmap.dat"), longer));
    EXPECT_FALSE(map->LoadMap());
    EXPECT_EQ(Snapshot(), before);
    ASSERT_TRUE(kivtest::WriteFile(state.AssetFile("cmap.dat"), std::vector<uint8_t>{}));
    std::filesystem::resize_file(state.AssetFile("cmap.dat"), uintmax_t{2} << 30);
    EXPECT_FALSE(map->LoadMap());
    EXPECT_EQ(Snapshot(), before);
    // The limit named in the log is 256 x 256 cells of 4 bytes, 262,144 in all.
    const std::vector<uint8_t> log = kivtest::ReadFile(GetUserFilePath("kivLog.txt", false));
    EXPECT_NE(std::string(log.begin(), log.end()).find("it is longer than 262144 bytes"), std::string::npos);

    ASSERT_TRUE(kivtest::WriteFile(state.AssetFile("CMAP.DAT"), image));
    std::remove(state.AssetFile("cmap.dat").c_str());
    ASSERT_TRUE(map->LoadMap());  // the name is matched without regard to case
    WalkCell c;
    map->GetCell(2, 3, c);
    EXPECT_EQ(c.kind, 5);
    EXPECT_EQ(c.spot, 200);
    EXPECT_EQ(c.zone, 9);
    EXPECT_EQ(map->GetCode(4, 4), kOpen);
    EXPECT_TRUE(map->HasSpot(200));  // the spot index follows a load
}

TEST_F(CWalkMapTest, ReadsBothFootprintFileForms) {
    // Distinct cell values and different sizes make a swap of the two footprints, or of width and
    // height, visible.
    const FurnitureFootprint first = Footprint(12, -8, 2, 3, {1, 2, 3, 4, 5, 6});
    const FurnitureFootprint second = Footprint(4, 4, 1, 2, {7, 8});

    std::vector<uint8_t> two = FootprintFile(CWalkMap::kMagicTwoFootprints, first, second);
    auto block = CWalkMap::LoadFootprintFromMemory(two.data(), two.size());
    ASSERT_TRUE(block);
    EXPECT_TRUE(block->twoFootprints);
    EXPECT_EQ(block->first.originX, 12);
    EXPECT_EQ(block->first.originY, -8);
    EXPECT_EQ(block->first.cells, first.cells);
    EXPECT_EQ(block->second.cells, second.cells);

    std::vector<uint8_t> one = FootprintFile(CWalkMap::kMagicOneFootprint, first, second);
    block = CWalkMap::LoadFootprintFromMemory(one.data(), one.size());
    ASSERT_TRUE(block);
    EXPECT_FALSE(block->twoFootprints);
    EXPECT_EQ(block->first.cells, first.cells);
    EXPECT_EQ(block->second.width, 0);  // the direction-2 mask is emptied
    EXPECT_EQ(block->second.height, 0);
    EXPECT_TRUE(block->second.cells.empty());
    // Emptying touches only the size and the cells; the origin stays as the file gave it.
    EXPECT_EQ(block->second.originX, 4);

    kivtest::PutU32At(one, 12, 16);  // both offsets name the same footprint: it is emptied
    block = CWalkMap::LoadFootprintFromMemory(one.data(), one.size());
    ASSERT_TRUE(block);
    EXPECT_EQ(block->first.width, 0);
    EXPECT_TRUE(block->first.cells.empty());

    const std::string folder = kivtest::MakeTempFolder("kivtest-fmap");
    ASSERT_TRUE(kivtest::WriteFile(folder + "/Couch.fmap", two));
    EXPECT_TRUE(CWalkMap::LoadFootprintFile(folder + "/Couch.fmap"));
    EXPECT_FALSE(CWalkMap::LoadFootprintFile(folder + "/Missing.fmap"));
    // Longer than any footprint file can be: refused, whatever its first bytes hold.
    std::filesystem::resize_file(folder + "/Couch.fmap", (uintmax_t{16} << 20) + 1);
    EXPECT_FALSE(CWalkMap::LoadFootprintFile(folder + "/Couch.fmap"));
    std::filesystem::remove_all(folder);
}

TEST_F(CWalkMapTest, RefusesFootprintFilesThatDoNotFitTheirLength) {
    const FurnitureFootprint fp = Footprint(0, 0, 2, 2, {1, 1, 1, 1});
    const std::vector<uint8_t> good = FootprintFile(CWalkMap::kMagicTwoFootprints, fp, fp);
    // The second footprint begins after the 16-byte file header and the first footprint, whose own
    // 16 bytes of origin and size are followed by four cells of 4 bytes.
    const size_t second = 16 + 32;
    struct Case {
        const char* what;
        size_t offset;  // where a word goes; 0 with cutTo set: cut the file instead
        uint32_t value;
        size_t offset2;  // a second word, 0 for none
        uint32_t value2;
        size_t cutTo;
    };
    // The huge values are chosen to wrap in 32 bits: 0xFFFFFFF0 + 16 is 0, 0x10000 x 0x10000 is 0,
    // and 2 x 0x40000000 cells of 4 bytes is 0 too. A check done in 32-bit arithmetic would let
    // them through. The plain misfits are small: width 3 needs six cells where four are left, and
    // an offset of 72 in an 80-byte file leaves no room for a 16-byte footprint header.
    const Case cases[] = {
        {"other magic", 0, 0x464D4152u, 0, 0, 0},
        {"first offset past the end", 8, 1000, 0, 0, 0},
        {"first offset overflowing", 8, 0xFFFFFFF0u, 0, 0, 0},
        {"second offset past the end", 12, static_cast<uint32_t>(good.size() - 8), 0, 0, 0},
        {"width too large", second + 8, 3, 0, 0, 0},
        {"height too large", second + 12, 0x40000000u, 0, 0, 0},
        {"negative width", 16 + 8, 0xFFFFFFFFu, 0, 0, 0},
        {"width x height overflowing", 16 + 8, 0x10000u, 16 + 12, 0x10000u, 0},
        {"cut inside the last cells", 0, 0, 0, 0, good.size() - 1},
        {"header only", 0, 0, 0, 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = good;
        if (c.cutTo) bad.resize(c.cutTo);
        else kivtest::PutU32At(bad, c.offset, c.value);
        if (c.offset2) kivtest::PutU32At(bad, c.offset2, c.value2);
        EXPECT_FALSE(CWalkMap::LoadFootprintFromMemory(bad.data(), bad.size()));
    }
    std::vector<uint8_t> oneBad = FootprintFile(CWalkMap::kMagicOneFootprint, fp, fp);
    // The 80-byte file gets the offset 65, one byte too late for the 16-byte footprint header. The
    // second footprint must fit even in the form that does not use it.
    kivtest::PutU32At(oneBad, 12, static_cast<uint32_t>(oneBad.size() - 15));  // no room to empty it
    EXPECT_FALSE(CWalkMap::LoadFootprintFromMemory(oneBad.data(), oneBad.size()));
}

// ---- Stamping ------------------------------------------------------------------------

TEST_F(CWalkMapTest, StampMergesAndRestoreGivesTheMapBack) {
    Fill(kOpen);
    map->SetCell(11, 21, false, 2, 0, 6, 9);  // a cell with a zone and a trigger under the stamp
    const std::vector<uint32_t> before = Snapshot();
    // Each cell tests one merge rule. An all-zero cell is a hole that leaves the map alone,
    // whereas the last cell, code 1, is part of the footprint and only blocks.
    const FurnitureFootprint fp = Footprint(0, 0, 3, 2, {
        CWalkMap::EncodeCell(true, 0, 0, 3, 2), 0, CWalkMap::EncodeCell(false, 7, 40, 0, 0),
        CWalkMap::EncodeCell(false, 0, 0, 0, 0), CWalkMap::EncodeCell(false, 0, 41, 8, 0), 1,
    });
    auto copy = map->StampFootprint(fp, 160, 80, true);  // corner cell (10, 20)
    ASSERT_TRUE(copy);
    WalkCell c;
    map->GetCell(10, 20, c);
    EXPECT_TRUE(c.blocked);
    EXPECT_EQ(c.kind, 2);     // footprint kind 0 keeps the map's
    EXPECT_EQ(c.zone, 3);     // the map had no zone
    EXPECT_EQ(c.trigger, 0);  // the footprint's trigger is its placement rule, never stamped
    EXPECT_EQ(map->GetCode(10, 21), kOpen);  // code 0 is not part of the footprint
    map->GetCell(10, 22, c);
    EXPECT_EQ(c.kind, 7);
    EXPECT_EQ(c.spot, 40);
    map->GetCell(11, 21, c);
    EXPECT_EQ(c.spot, 41);
    EXPECT_EQ(c.zone, 6);     // the map's zone wins
    EXPECT_EQ(c.trigger, 9);
    map->GetCell(11, 22, c);
    EXPECT_TRUE(c.blocked);

    // Lifting needs the same footprint and position as the stamp, together with the copy that the
    // stamp returned of what lay beneath.
    map->RestoreFootprint(fp, 160, 80, copy.get());
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CWalkMapTest, StacksOfStampsLiftInReverseOrderAndEdgesAreSkipped) {
    Fill(kOpen);
    const std::vector<uint32_t> before = Snapshot();
    const uint32_t wall = CWalkMap::EncodeCell(true, 3, 12, 0, 0);
    const FurnitureFootprint fp = Footprint(0, 0, 4, 4, std::vector<uint32_t>(16, wall));
    // The first two stamps overlap, the third has a single cell inside the map, and the last two
    // begin left of and above it.
    const int places[][2] = {{100, 100}, {116, 108}, {2040, 2040}, {-16, 500}, {500, -9}};
    std::vector<std::unique_ptr<FurnitureFootprint>> copies;
    for (const auto& p : places) copies.push_back(map->StampFootprint(fp, p[0], p[1], true));
    EXPECT_TRUE(map->IsBlocked(2047, 2047));
    EXPECT_TRUE(map->IsBlocked(0, 500));  // columns -2 and -1 were skipped, 0 and 1 stamped
    // The second copy contains the first stamp's walls where they overlap. Lifted in forward
    // order, that copy would put those walls back after the first stamp was already gone.
    for (int i = 4; i >= 0; --i) map->RestoreFootprint(fp, places[i][0], places[i][1], copies[i].get());
    EXPECT_EQ(Snapshot(), before);

    // With no usable cells the stamp returns null and leaves the map untouched, so there is
    // nothing to lift later.
    EXPECT_FALSE(map->StampFootprint(Footprint(0, 0, 0, 0, {}), 8, 8, true));
    FurnitureFootprint malformed = Footprint(0, 0, 3, 3, {wall});  // cells do not match the size
    EXPECT_FALSE(map->StampFootprint(malformed, 8, 8, true));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CWalkMapTest, PlacementRulesOfFootprintCells) {
    Fill(kOpen);
    // Row 20 offers one cell per situation: column 20 is blocked, 21 water, 22 has spot 33, 23 is
    // kind 6, and 24 stays open ground.
    map->SetCell(20, 20, true, 2, 0, 0, 0);
    map->SetCell(20, 21, false, 5, 0, 0, 0);
    map->SetCell(20, 22, false, 2, 33, 0, 0);
    map->SetCell(20, 23, false, 6, 0, 0, 0);
    auto one = [&](uint32_t code, int column) {
        // originX 4 so the object position lies 4 pixels right of the footprint corner
        return map->CanPlaceFootprint(column * 8 + 4, 160, Footprint(4, 0, 1, 1, {code}));
    };
    struct Case {
        const char* what;
        uint32_t code;
        int column;
        bool ok;
    };
    // The footprint cell's trigger chooses the rule. With 0 the cell may go on open or blocked
    // ground but not on water or a different spot; 1 compares the blocked bits, 2 the kinds, 3 the
    // spots, and 4 both block and kind.
    const Case cases[] = {
        {"plain cell on open ground", CWalkMap::EncodeCell(true, 0, 0, 0, 0), 24, true},
        {"plain cell on a blocked cell", CWalkMap::EncodeCell(true, 0, 0, 0, 0), 20, true},
        {"rule 1: blocked bits equal", CWalkMap::EncodeCell(true, 0, 0, 0, 1), 20, true},
        {"rule 1: blocked bits differ", CWalkMap::EncodeCell(true, 0, 0, 0, 1), 24, false},
        {"rule 2: kinds equal", CWalkMap::EncodeCell(false, 6, 0, 0, 2), 23, true},
        {"rule 2: kinds differ", CWalkMap::EncodeCell(false, 6, 0, 0, 2), 24, false},
        {"rule 3: spots equal", CWalkMap::EncodeCell(false, 0, 33, 0, 3), 22, true},
        {"rule 3: spots differ", CWalkMap::EncodeCell(false, 0, 0, 0, 3), 22, false},
        {"rule 4: both equal", CWalkMap::EncodeCell(true, 2, 0, 0, 4), 20, true},
        {"rule 4: kind differs", CWalkMap::EncodeCell(true, 3, 0, 0, 4), 20, false},
        {"water never", CWalkMap::EncodeCell(true, 0, 0, 0, 0), 21, false},
        {"two different spots", CWalkMap::EncodeCell(false, 0, 34, 0, 0), 22, false},
        {"the same spot", CWalkMap::EncodeCell(false, 0, 33, 0, 0), 22, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(one(c.code, c.column), c.ok);
    }
    const FurnitureFootprint wide = Footprint(0, 0, 2, 1, {1, 0});
    EXPECT_TRUE(map->CanPlaceFootprint(2040, 100, wide));  // a code-0 cell off the map is no part
    // The same place is refused once the cell hanging over the edge has a code other than 0.
    EXPECT_FALSE(map->CanPlaceFootprint(2040, 100, Footprint(0, 0, 2, 1, {0, 1})));
    EXPECT_FALSE(map->CanPlaceFootprint(2048, 100, wide));
    EXPECT_FALSE(map->CanPlaceFootprint(0, 100, Footprint(8, 0, 1, 1, {1})));  // corner at x -8
    // A footprint without cells has nothing that could be refused, so it can be placed.
    EXPECT_TRUE(map->CanPlaceFootprint(100, 100, Footprint(0, 0, 0, 0, {})));
}

TEST_F(CWalkMapTest, SpotsInsideAFootprint) {
    const FurnitureFootprint fp = Footprint(0, 0, 3, 2, {
        CWalkMap::EncodeCell(false, 0, 9, 0, 0), 1, CWalkMap::EncodeCell(false, 0, 200, 0, 0),
        1, CWalkMap::EncodeCell(false, 0, 9, 0, 0), 1,
    });
    EXPECT_TRUE(CWalkMap::FootprintHasSpot(fp, 9));
    EXPECT_TRUE(CWalkMap::FootprintHasSpot(fp, 200));
    EXPECT_FALSE(CWalkMap::FootprintHasSpot(fp, 10));
    // Spot 0 means no spot, but a footprint of width 0 must answer false even for that, as it has
    // no cells to look at.
    EXPECT_FALSE(CWalkMap::FootprintHasSpot(Footprint(0, 0, 0, 1, {}), 0));

    kivRandom::SetScript({0, 1});  // the first of the two cells, then the second
    WorldPoint p;
    CWalkMap::FindSpotInFootprint(p, fp, 9);
    // Points are cell middles measured from the footprint's corner: column 0 gives 4 and column 1
    // gives 12. A missing spot gives (-1, -1), unlike the map's own search, which gives (0, 0).
    EXPECT_EQ(p, (WorldPoint{4, 4}));
    CWalkMap::FindSpotInFootprint(p, fp, 9);
    EXPECT_EQ(p, (WorldPoint{12, 12}));
    CWalkMap::FindSpotInFootprint(p, fp, 10);
    EXPECT_EQ(p, (WorldPoint{-1, -1}));
}

// ---- Spot searches -------------------------------------------------------------------

TEST_F(CWalkMapTest, SpotSearchesNeverLookAtRowZeroOrColumnZeroOrBlockedCells) {
    map->SetCell(0, 50, false, 2, 77, 0, 0);
    map->SetCell(50, 0, false, 2, 77, 0, 0);
    map->SetCell(60, 60, true, 2, 77, 0, 0);
    EXPECT_FALSE(map->HasSpot(77));
    // Starts at (9, 9) so that the (0, 0) below must have been written by the search. It is an
    // unambiguous "none", since row 0 and column 0 are left out and a hit is at least 8 both ways.
    WorldPoint p{9, 9};
    map->FindRandomSpotCell(p, 77);
    EXPECT_EQ(p, (WorldPoint{0, 0}));
    map->SetCell(60, 60, false, 2, 77, 0, 0);
    EXPECT_TRUE(map->HasSpot(77));
    map->FindRandomSpotCell(p, 77);
    EXPECT_EQ(p, (WorldPoint{480, 480}));
    // Codes outside 0 to 255 cannot be stored in a cell, so these are answered with false.
    EXPECT_FALSE(map->HasSpot(300));
    EXPECT_FALSE(map->HasSpot(-1));
}

TEST_F(CWalkMapTest, InstantRunLooksOnlyAtEveryOtherColumn) {
    map->SetCell(40, 254, false, 2, 12, 0, 0);
    EXPECT_TRUE(map->HasSpot(12));
    g_instantRun = true;
    EXPECT_FALSE(map->HasSpot(12));
    // The halved scan starts at column 1 and so sees odd columns only: 253 is found, 254 is passed
    // over.
    map->SetCell(40, 253, false, 2, 12, 0, 0);
    EXPECT_TRUE(map->HasSpot(12));
    WorldPoint p;
    // Spot 12 now lies in both columns, yet with instant run on the draw can give only column 253.
    map->FindRandomSpotCell(p, 12);
    EXPECT_EQ(p, (WorldPoint{253 * 8, 40 * 8}));
}

// The indexed search must give the very cell of the scan for the same draws.
TEST_F(CWalkMapTest, IndexedSpotSearchMatchesTheScan) {
    kivtest::BuildRoomsMap(*map);
    kivRandom::Seed(99);
    const int spots[] = {0, 1, 2, 3, 250};
    for (int i = 0; i < 3000; ++i) {  // spot 0 stays on far more than 1,024 cells
        // RandomInt(4) picks among the first four spots, so 250 is set by hand below, in the even
        // column 200 that the instant run skips. Spot 251 is never set here and covers the empty
        // answer.
        const int r = RandomInt(256), c = RandomInt(256), s = spots[RandomInt(4)];
        map->SetCell(r, c, RandomInt(4) == 0, 2, s, 0, 0);
    }
    map->SetCell(200, 200, false, 2, 250, 0, 0);
    for (bool instant : {false, true}) {
        g_instantRun = instant;
        for (int spot : {0, 1, 2, 3, 250, 251}) {
            EXPECT_EQ(map->HasSpot(spot), map->HasSpotByScan(spot)) << spot;
            for (uint32_t seed = 1; seed <= 40; ++seed) {
                WorldPoint fast, scan;
                // Both searches start from the same seed. Comparing the next number as well proves
                // that they used equally many draws; otherwise every later random event would
                // differ.
                kivRandom::Seed(seed);
                map->FindRandomSpotCell(fast, spot);
                const int after = kivRandom::Next();
                kivRandom::Seed(seed);
                map->FindRandomSpotCellByScan(scan, spot);
                ASSERT_EQ(fast, scan) << "spot " << spot << " seed " << seed << " instant " << instant;
                ASSERT_EQ(kivRandom::Next(), after);  // the same number of draws
            }
        }
    }
    // Edits after the index was built: lifting blocks and clearing spots.
    map->ReplaceKind(2, 2, false, false, 0, 3);
    g_instantRun = false;
    // The edit removed spot 3 from cells of kind 2. An index that missed it would still report the
    // spot here.
    EXPECT_FALSE(map->HasSpot(3));
    EXPECT_EQ(map->HasSpot(250), map->HasSpotByScan(250));
}

// ---- Free-point searches -------------------------------------------------------------

TEST_F(CWalkMapTest, FreePointNearStaysInItsBoxAndFilters) {
    Fill(kOpen);
    // The box around (410, 402) holds a water cell, a spot cell and a cell of kind 9. With both
    // flags off the first two are shut out; kind 9 is allowed since the last argument 0 accepts
    // other kinds.
    map->SetCell(50, 50, false, 5, 0, 0, 0);
    map->SetCell(50, 51, false, 2, 4, 0, 0);
    map->SetCell(50, 52, false, 9, 0, 0, 0);
    WorldPoint p;
    for (int i = 0; i < 200; ++i) {
        map->FindFreePointNear(p, 410, 402, 20, 6, false, false, 0);
        // The size is spread around the middle point: 410 - 10 to 410 + 10 across and 402 - 3 to
        // 402 + 3 down, both ends included.
        ASSERT_GE(p.x, 400);
        ASSERT_LE(p.x, 420);
        ASSERT_GE(p.y, 399);
        ASSERT_LE(p.y, 405);
        const bool water = p.y / 8 == 50 && p.x / 8 == 50;
        const bool spot = p.y / 8 == 50 && p.x / 8 == 51;
        ASSERT_FALSE(water || spot) << p.x << "," << p.y;
    }
    map->FindFreePointNear(p, 410, 402, 20, 6, false, false, 9);
    EXPECT_EQ(p.x / 8, 52);
    // The point (404, 404) lies in the water cell, so this also shows that the first flag admits
    // water.
    map->FindFreePointNear(p, 404, 404, 0, 0, true, false, 0);
    EXPECT_EQ(p, (WorldPoint{404, 404}));  // a point box holds one point
    // 2050 - 2 = 2048 is the first pixel outside the world.
    map->FindFreePointNear(p, 2050, 100, 4, 4, true, true, 0);
    EXPECT_EQ(p, (WorldPoint{0, 0}));  // left edge beyond the world
    map->FindFreePointNear(p, 100, 100, 4, 4, true, true, 30);
    EXPECT_EQ(p, (WorldPoint{0, 0}));  // no cell of that kind
    map->FindFreePointNear(p, -30, -30, 20, 20, true, true, 0);
    EXPECT_EQ(p, (WorldPoint{0, 0}));  // wholly left of and above the world
}

TEST_F(CWalkMapTest, FreePointNearDrawsCellThenXThenY) {
    Fill(kOpen);
    kivRandom::SetScript({3, 5, 2});  // 4th of the cells, x offset 5, y offset 2
    WorldPoint p;
    map->FindFreePointNear(p, 100, 100, 32, 0, true, true, 0);  // columns 10..14 of row 12
    // The box spans x 84 to 116. Draw 3 takes the fourth column, 13, whose left edge is 104, and 5
    // more is 109. Row 12 starts at 96, so the y draw 2 would give 98, which is pulled back to
    // 100, the box's only line.
    EXPECT_EQ(p, (WorldPoint{13 * 8 + 5, 100}));  // y held in the one-pixel-high box
}

TEST_F(CWalkMapTest, RandomFreePointPicksTheOnlyCellAndFallsBack) {
    // With all ground blocked except one cell of kind 6, the result can be foretold without a
    // script.
    Fill(CWalkMap::EncodeCell(true, 2, 0, 0, 0));
    map->SetCell(77, 33, false, 6, 0, 0, 0);
    WorldPoint p;
    for (int i = 0; i < 50; ++i) {
        map->FindRandomFreePoint(p, 6);
        ASSERT_EQ(p.x / 8, 33);
        ASSERT_EQ(p.y / 8, 77);
        map->FindRandomFreePoint(p, 2);  // no free cell of kind 2: any kind
        ASSERT_EQ(p.y / 8, 77);
    }
    // This search draws y before x, the other way round from FindFreePointNear; a script written
    // for one does not suit the other.
    kivRandom::SetScript({0, 3, 6});  // cell, y offset, x offset
    map->FindRandomFreePoint(p, 0);
    EXPECT_EQ(p, (WorldPoint{33 * 8 + 6, 77 * 8 + 3}));
    // With no walkable cell of any kind left, the search settles for the middle of the world,
    // without checking that it can be walked on.
    map->SetCell(77, 33, true, 6, 0, 0, 0);
    map->FindRandomFreePoint(p, 6);
    EXPECT_EQ(p, (WorldPoint{1024, 1024}));
}

TEST_F(CWalkMapTest, OpenPointNearWalksItsDirection) {
    Fill(kOpen);
    // Blocks the three rightmost columns, from x 2024 on, so that a walk to the right can run off
    // the world without finding ground.
    for (int r = 0; r < 256; ++r)
        for (int c = 253; c < 256; ++c) map->SetCell(r, c, true, 2, 0, 0, 0);
    map->SetCell(12, 60, true, 2, 0, 0, 0);
    map->SetCell(12, 61, false, 5, 0, 0, 0);
    struct Case {
        int x, y, direction;
        bool water;
        WorldPoint expected;
    };
    // The walk goes in steps of 2 pixels. From 484 to the left it tries 482 and 480, both in
    // blocked column 60, and stops at 478. In the edge case it goes diagonally from (2040, 100), 2
    // left and 2 down at a time, and after nine steps reaches (2022, 118), the first point left of
    // x 2024.
    const Case cases[] = {
        {300, 300, 5, false, {300, 300}},     // already open
        {484, 100, 5, false, {496, 100}},     // right over the water cell
        {484, 100, 5, true, {488, 100}},      // water allowed
        {484, 100, 7, false, {478, 100}},     // left
        {484, 100, 4, false, {484, 94}},      // up
        {484, 100, 6, false, {484, 104}},     // down
        {2040, 100, 5, false, {2022, 118}},   // right edge: restart toward (795, 1500)
        {5000, -40, 5, false, {2023, 24}},    // clamped to (2047, 0) first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " dir " << c.direction);
        WorldPoint p;
        map->FindOpenPointNear(p, c.x, c.y, c.direction, c.water);
        EXPECT_EQ(p, c.expected);
    }
}

// With the ground about the fixed point closed the walk swings there for ever; it must end
// and fall back to a walkable cell.
TEST_F(CWalkMapTest, OpenPointNearEndsWhenNothingLiesOnItsWay) {
    // Only two cells are not blocked, one of open ground and one of water, so the fallback's
    // choice is certain. The rows and columns are checked rather than exact pixels because the
    // point within the cell is drawn at random.
    Fill(CWalkMap::EncodeCell(true, 2, 0, 0, 0));
    map->SetCell(3, 250, false, 2, 0, 0, 0);   // off every way from (100, 1600)
    map->SetCell(200, 100, false, 5, 0, 0, 0);  // water only when allowed
    WorldPoint p;
    map->FindOpenPointNear(p, 100, 1600, 0, false);
    EXPECT_EQ(p.x / 8, 250);
    EXPECT_EQ(p.y / 8, 3);
    map->FindOpenPointNear(p, 100, 1600, 6, false);
    EXPECT_EQ(p.y / 8, 3);
    // Once the open cell is closed, water is all that remains: without leave to use it the answer
    // is the fixed point (1024, 1024), and with leave it is the water cell.
    map->SetCell(3, 250, true, 2, 0, 0, 0);
    map->FindOpenPointNear(p, 100, 1600, 0, false);
    EXPECT_EQ(p, (WorldPoint{1024, 1024}));
    map->FindOpenPointNear(p, 100, 1600, 0, true);
    EXPECT_EQ(p.x / 8, 100);
    EXPECT_EQ(p.y / 8, 200);
}

}  // namespace
