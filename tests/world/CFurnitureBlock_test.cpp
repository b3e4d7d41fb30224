/*
 * Checks the fixed-size block that carries the furniture list in a saved game. Tests build a list,
 * save it, read or spoil single words at computed offsets, and pass the block to CheckBlock or
 * LoadFromGameState. Loading also stamps footprints onto the global walk map. Because both lists
 * share that map, the first must lift its footprints before a second one loads, and tests lift
 * what is left when they end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/world/FurnitureTestSupport.h"

using kivtest::FpCell;
using kivtest::MakeFootprint;
using kivtest::MapCells;

namespace {

using Block = std::vector<uint8_t>;

// Reads the low byte first, so F2 01 00 00 gives 498. The top byte is cast before its shift
// because a value of 128 or more would not fit a signed int.
uint32_t GetWord(const Block& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Checked: a word written past the block would spoil the test, not the block.
void PutWord(Block& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
}

// A 4-byte object count precedes the records, so word 5 of record 0 starts at byte 4 + 20 = 24.
size_t WordAt(int record, int word) { return 4 + CFurnitureManager::kRecordSize * record + 4 * word; }

class FurnitureBlockTest : public kivtest::FurnitureTest {
protected:
    static constexpr int kCouch = 450;
    static constexpr int kTv = 498;
    // This one is a pet kind, which changes the meaning of two fields: direction holds its
    // portrait cell and users[0] its pet index. It gets no footprint in SetUp because pets never
    // stamp the map.
    static constexpr int kCat = 573;

    void SetUp() override {
        FurnitureTest::SetUp();
        const FurnitureFootprint couch = MakeFootprint(8, 8, 3, 2, {FpCell(19), FpCell(), FpCell(20), FpCell(30), FpCell(30), FpCell(30)});
        const FurnitureFootprint tv = MakeFootprint(0, 0, 2, 2, {FpCell(38), FpCell(), FpCell(), FpCell(38)});
        WriteFootprints(kCouch, couch, couch);
        WriteFootprints(kTv, tv, tv);
    }

    Block Save(const CFurnitureManager& m) {
        // The filler is not zero, so a byte that the save forgets to write shows up in the checks
        // for zeroed space.
        Block b(CFurnitureManager::kBlockSize, 0xCD);
        EXPECT_TRUE(m.SaveToGameState(b));
        return b;
    }

    // n objects, every third one stored, the rest placed in a grid across the house.
    void Fill(int n) {
        for (int i = 0; i < n; ++i) {
            // Every fifth object is a cat, and the others alternate between couch and television.
            // Object 4 is a placed cat, while object 14 is a cat in storage, so both states occur
            // for pets too.
            const int kind = i % 5 == 4 ? kCat : i % 2 ? kTv : kCouch;
            if (i % 3 == 2) {
                ASSERT_TRUE(manager->AddObject(kind));
                continue;
            }
            const int direction = kind == kCat ? CFurnitureManager::GetPetPortraitCell(kCat, false) : i % 2;
            // Forty objects go in a row, 48 pixels apart: object 41 lands in column 1 of row 1, at
            // 88, 88.
            AddPlaced(kind, 40 + (i % 40) * 48, 40 + (i / 40) * 48, direction);
            // Pet indexes stop at 29, as 30 is refused on loading.
            if (kind == kCat) manager->Object(i).users[0] = i % 30;
        }
    }

    void ExpectSameObjects(const CFurnitureManager& a, const CFurnitureManager& b) {
        ASSERT_EQ(a.GetObjectCount(), b.GetObjectCount());
        for (int i = 0; i < a.GetObjectCount(); ++i) {
            const FurniturePlacedObject& x = a.Object(i);
            const FurniturePlacedObject& y = b.Object(i);
            EXPECT_EQ(x.kind, y.kind) << i;
            EXPECT_EQ(x.flags, y.flags) << i;
            EXPECT_EQ(x.direction, y.direction) << i;
            EXPECT_EQ(x.x, y.x) << i;
            EXPECT_EQ(x.y, y.y) << i;
            // Serials are compared with the position in the list and not with the first list,
            // because loading numbers the objects afresh.
            EXPECT_EQ(y.serial, static_cast<uint32_t>(i + 1)) << i;
            // A stamp must exist for placed furniture and be absent for stored pieces and pets.
            EXPECT_EQ(y.stamp != nullptr, x.IsPlaced() && !CFurnitureManager::IsPetKind(x.kind)) << i;
        }
    }
};

TEST_F(FurnitureBlockTest, RoundTripsEmptyOneAndFullLists) {
    for (int n : {0, 1, CFurnitureManager::kMaxObjects}) {
        SCOPED_TRACE(n);
        manager = std::make_unique<CFurnitureManager>();
        const std::vector<uint8_t> open = kivtest::CmapImage(kivtest::kOpenCode);
        // The global map is reloaded in each round, so that the stamps compared below come from
        // this round's objects alone.
        ASSERT_TRUE(g_WalkMap.LoadMapFromMemory(open.data(), open.size()));
        Fill(n);
        const std::vector<uint32_t> stamped = MapCells(g_WalkMap);
        const Block block = Save(*manager);
        EXPECT_EQ(GetWord(block, 0), static_cast<uint32_t>(n));
        ASSERT_TRUE(CFurnitureManager::CheckBlock(block));

        // Load into a second list on the bare house: the same objects, the same stamps.
        manager->LiftAllFootprints();
        auto loaded = std::make_unique<CFurnitureManager>();
        ASSERT_TRUE(loaded->LoadFromGameState(block));
        ExpectSameObjects(*manager, *loaded);
        EXPECT_EQ(loaded->GetNextSerial(), static_cast<uint32_t>(n + 1));
        EXPECT_EQ(MapCells(g_WalkMap), stamped);
        // Saving again must give identical bytes. This works because a freshly filled list already
        // has the serials 1 to n that loading hands out.
        EXPECT_EQ(Save(*loaded), block);
        loaded->LiftAllFootprints();
    }
}

TEST_F(FurnitureBlockTest, RecordsSitAtTheirOffsetsAndUnusedBytesAreZero) {
    AddPlaced(kTv, 320, 280, 1);
    manager->SetInUse(manager->Object(0).serial, true, 35);
    const Block b = Save(*manager);
    EXPECT_EQ(GetWord(b, WordAt(0, 0)), 498u);
    EXPECT_EQ(GetWord(b, WordAt(0, 1)), 1u);
    EXPECT_EQ(GetWord(b, WordAt(0, 3)), FurniturePlacedObject::kPlaced | FurniturePlacedObject::kInUse);
    EXPECT_EQ(GetWord(b, WordAt(0, 4)), 1u);
    EXPECT_EQ(GetWord(b, WordAt(0, 5)), 320u);
    EXPECT_EQ(GetWord(b, WordAt(0, 6)), 280u);
    EXPECT_EQ(GetWord(b, WordAt(0, 7)), 0u);  // the stamp is run-time only
    // This is -1 as a signed word, the mark of a user place that nobody holds.
    EXPECT_EQ(GetWord(b, WordAt(0, 8)), 0xFFFFFFFFu);
    for (size_t i = WordAt(1, 0); i < b.size(); ++i) ASSERT_EQ(b[i], 0) << i;
}

TEST_F(FurnitureBlockTest, LoadingRenumbersFreesSeatsSwitchesOffAndKeepsPetIndexes) {
    AddPlaced(kCouch, 100, 100);
    AddPlaced(kCat, 300, 300);
    AddPlaced(kTv, 500, 500);
    Block b = Save(*manager);
    // Two equal serials could not come from a real list, and loading must replace them without
    // looking at their values.
    PutWord(b, WordAt(0, 1), 77);  // serials
    PutWord(b, WordAt(1, 1), 77);
    PutWord(b, WordAt(0, 8), 3);   // a seated villager
    PutWord(b, WordAt(0, 11), 5);
    // Word 8 is a seat for the couch but the pet index for the cat, so the same loading step has
    // to clear one and keep the other. The cat's word 9 has no such use and is reset to -1.
    PutWord(b, WordAt(1, 8), 12);  // the cat's pet
    PutWord(b, WordAt(1, 9), 4);
    PutWord(b, WordAt(2, 2), 42);  // a running animation, switched on
    PutWord(b, WordAt(2, 3), FurniturePlacedObject::kPlaced | FurniturePlacedObject::kInUse);
    manager->LiftAllFootprints();

    CFurnitureManager loaded;
    ASSERT_TRUE(loaded.LoadFromGameState(b));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(loaded.Object(i).serial, static_cast<uint32_t>(i + 1));
    for (int u : loaded.Object(0).users) EXPECT_EQ(u, -1);
    EXPECT_EQ(loaded.Object(1).users[0], 12);
    EXPECT_EQ(loaded.Object(1).users[1], -1);
    EXPECT_FALSE(loaded.Object(2).IsOn());
    EXPECT_EQ(loaded.Object(2).animHandle, -1);
    // The argument is a serial and not an index: 3 is the television at index 2 after renumbering.
    EXPECT_FALSE(loaded.IsInUse(3));
    EXPECT_TRUE(loaded.Object(0).stamp);
    EXPECT_FALSE(loaded.Object(1).stamp);  // pets never stamp
    loaded.LiftAllFootprints();
}

// Selling a piece and loading another family before it has slid off the world: the new
// house must not draw the old piece nor keep saying it was sold.
TEST_F(FurnitureBlockTest, LoadingDropsAPieceOfTheOldHouseStillSlidingOffAfterItsSale) {
    AddPlaced(kCouch, 100, 100);
    // The block is taken before the sale is set up, so loading has to clear the sold piece itself.
    const Block b = Save(*manager);
    manager->decor.sold.kind = kTv;
    manager->decor.sold.y = 400;
    ASSERT_TRUE(manager->LoadFromGameState(b));
    EXPECT_EQ(manager->decor.sold.kind, -1);
    manager->LiftAllFootprints();
}

TEST_F(FurnitureBlockTest, RefusesBadBlocksAndChangesNothing) {
    AddPlaced(kCouch, 100, 100);
    AddPlaced(kCat, 300, 300);
    const Block good = Save(*manager);
    struct Case {
        const char* what;
        std::function<void(Block&)> spoil;
    };
    // Each case spoils one word of a block that is otherwise good, with the couch in record 0 and
    // the cat in record 1. For the pet index -2 is refused, although -1 is allowed and means none.
    const Case cases[] = {
        {"count past the list", [](Block& b) { PutWord(b, 0, 513); }},
        {"count far past the list", [](Block& b) { PutWord(b, 0, 0xFFFFFFFF); }},
        {"kind below", [](Block& b) { PutWord(b, WordAt(0, 0), 428); }},
        {"kind above", [](Block& b) { PutWord(b, WordAt(0, 0), 622); }},
        {"unknown flag", [](Block& b) { PutWord(b, WordAt(0, 3), 9); }},
        {"direction", [](Block& b) { PutWord(b, WordAt(0, 4), 4); }},
        {"negative direction", [](Block& b) { PutWord(b, WordAt(0, 4), 0xFFFFFFFF); }},
        {"x far off", [](Block& b) { PutWord(b, WordAt(0, 5), 0x7FFFFFF0); }},
        {"y far off", [](Block& b) { PutWord(b, WordAt(0, 6), static_cast<uint32_t>(-5000)); }},
        {"portrait of another pet", [](Block& b) { PutWord(b, WordAt(1, 4), 64); }},
        {"pet index", [](Block& b) { PutWord(b, WordAt(1, 8), 30); }},
        {"negative pet index", [](Block& b) { PutWord(b, WordAt(1, 8), static_cast<uint32_t>(-2)); }},
    };
    const std::vector<uint32_t> map = MapCells(g_WalkMap);
    for (const Case& c : cases) {
        Block b = good;
        c.spoil(b);
        EXPECT_FALSE(CFurnitureManager::CheckBlock(b)) << c.what;
        // The whole block has to be judged before anything is replaced. If records were applied
        // one by one, a bad cat in record 1 would be found only after the couch had been
        // overwritten.
        EXPECT_FALSE(manager->LoadFromGameState(b)) << c.what;
        EXPECT_EQ(manager->GetObjectCount(), 2) << c.what;
        EXPECT_EQ(manager->Object(0).x, 100) << c.what;
        EXPECT_TRUE(manager->Object(0).stamp) << c.what;
        EXPECT_EQ(MapCells(g_WalkMap), map) << c.what;
    }
    // Even one missing byte makes the block invalid, whatever the count says.
    const Block shortBlock(good.begin(), good.end() - 1);
    EXPECT_FALSE(CFurnitureManager::CheckBlock(shortBlock));
    // Records past the count are not looked at.
    Block tail = good;
    // The count is 2, so the impossible kind in record 5 is beyond the part that is checked.
    PutWord(tail, WordAt(5, 0), 9999);
    EXPECT_TRUE(CFurnitureManager::CheckBlock(tail));
    manager->LiftAllFootprints();
}

TEST_F(FurnitureBlockTest, WhatTheListHoldsIsSavedInAFormThatLoads) {
    AddPlaced(kCouch, 100, 100);
    AddPlaced(kCat, 300, 300);
    // These values are written straight into the list, past its own methods. Saving has to repair
    // them, or the game would write a block that it later refuses to load.
    manager->Object(0).x = 100000;
    manager->Object(0).direction = 9;
    manager->Object(0).flags |= 0x80;
    manager->Object(1).direction = 3;
    manager->Object(1).users[0] = 77;
    const Block b = Save(*manager);
    EXPECT_TRUE(CFurnitureManager::CheckBlock(b));
    // Direction 9 falls back to 0, the cat's 3 becomes its own portrait cell, and pet index 77
    // becomes -1. The position and the extra flag are covered only by CheckBlock accepting the
    // result.
    EXPECT_EQ(GetWord(b, WordAt(0, 4)), 0u);
    EXPECT_EQ(GetWord(b, WordAt(1, 4)), static_cast<uint32_t>(CFurnitureManager::GetPetPortraitCell(kCat, false)));
    EXPECT_EQ(GetWord(b, WordAt(1, 8)), 0xFFFFFFFFu);
    manager->LiftAllFootprints();
}

}  // namespace
