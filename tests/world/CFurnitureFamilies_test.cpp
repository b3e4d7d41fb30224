// House objects inside the game state's save slots: one family after another must leave
// the walk map as cmap.dat, the owned upgrades and the current family's footprints.
#include <gtest/gtest.h>

#include <vector>

#include "core/theSubsystemLinks.h"
#include "core/theWalkMapUpgrades.h"
#include "platform/PlatformPaths.h"
#include "tests/core/GameStateFixture.h"
#include "tests/support/KeptState.h"
#include "tests/world/FurnitureTestSupport.h"
#include "world/CItemCatalog.h"
#include "world/theItemIds.h"

using kivtest::FpCell;
using kivtest::MakeFootprint;
using kivtest::MapCells;

namespace {

// BuildFamily picks from these by (i + f) % 3, so the mix shifts with each family: family 1 adds
// 498, 533, 450 and family 2 adds 533, 450, 498, 533.
constexpr int kKinds[3] = {450, 498, 533};

class FurnitureFamilies : public kivtest::GameStateTest {
    kivtest::KeptWalkMap keptWalkMap;
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        const std::string assets = exeFolder + "/assets";
        platform::MakeFolders(assets);
        cmap = kivtest::CmapImage(kivtest::kOpenCode);
        // A room of ground kind 11 that the owned upgrade opens, with a zone and spots.
        for (int r = 100; r < 130; ++r)
            for (int c = 100; c < 130; ++c)
                kivtest::PutU32At(cmap, 4 * (static_cast<size_t>(r) * CWalkMap::kSize + c),
                                  CWalkMap::EncodeCell(true, 11, (r + c) % 7 == 0 ? 52 : 0, 56, 0));
        ASSERT_TRUE(kivtest::WriteFile(assets + "/cmap.dat", cmap));
        const FurnitureFootprint fps[3] = {
            MakeFootprint(8, 8, 3, 2, {FpCell(19), FpCell(), FpCell(20), FpCell(30), FpCell(30), FpCell(30)}),
            MakeFootprint(0, 16, 2, 3, {FpCell(38), 0, FpCell(38), FpCell(38), 0, FpCell(55)}),
            MakeFootprint(4, 4, 4, 1, {FpCell(71), FpCell(72), FpCell(71), FpCell(72)}),
        };
        for (int k = 0; k < 3; ++k)
            kivtest::WriteFootprintFile(assets + "/" + CFurnitureManager::FootprintFileName(kKinds[k]), fps[k], fps[k]);

        CFurnitureManager::ConnectToGame();
        CFurnitureLinks::Get().Clear();
        // Two cells for every picture give the kinds footprints for directions 0 and 1, the two
        // that BuildFamily uses.
        CFurnitureLinks::Get().imageCells = [](int, int* cells, int* w, int* h) {
            *cells = 2;
            *w = 64;
            *h = 48;
            return true;
        };
        theSubsystemLinks& links = theSubsystemLinks::Get();
        // This one item alone counts as owned, which is why ExpectedMap applies a single rewrite.
        links.isItemOwned = [](int item) { return item == eItem_LargeNorthRoom; };
        links.replaceWalkMapKind = [](int oldKind, int newKind, int blocked, int clearZone, int zoneFilter, int spot) {
            g_WalkMap.ReplaceKind(oldKind, newKind, blocked != 0, clearZone != 0, zoneFilter, spot);
        };
        // With true the files are read again even if an earlier test left footprints of these
        // kinds loaded.
        for (int kind : kKinds) g_furnitureManager.LoadFootprints(kind, true);
        state->ResetForNewGame();
    }

    void TearDown() override {
        g_furnitureManager.Reset();
        CItemCatalogLinks::Get().Clear();
        CFurnitureLinks::Get().Clear();
        GameStateTest::TearDown();
    }

    // Family f: the new family's couch and f + 2 more objects, all placed.
    void BuildFamily(int f) {
        state->ResetForNewGame();
        // The reset leaves one couch at index 0, so f + 2 additions make f + 3 objects: 4 for
        // family 1, 8 for family 5.
        for (int i = 0; i < f + 2; ++i) ASSERT_TRUE(g_furnitureManager.AddObject(kKinds[(i + f) % 3]));
        for (int i = 0; i < g_furnitureManager.GetObjectCount(); ++i) {
            FurniturePlacedObject& o = g_furnitureManager.Object(i);
            o.flags = FurniturePlacedObject::kPlaced;
            // Each family is shifted by 40 and -8, so a footprint left over from another family
            // shows as a difference: the first object of family 1 stands at (820, 792), that of
            // family 2 at (860, 784).
            o.x = 780 + 40 * f + 16 * i;
            o.y = 800 + 24 * i - 8 * f;
            o.direction = (i + f) % 2;
            g_furnitureManager.StampFootprint(i);
        }
    }

    // cmap.dat, the owned upgrade, then the current list's footprints in list order.
    std::vector<uint32_t> ExpectedMap() {
        // The expected map is built from scratch, without the save slot or g_WalkMap, so it holds
        // no trace of families loaded earlier.
        CWalkMap expected;
        EXPECT_TRUE(expected.LoadMapFromMemory(cmap.data(), cmap.size()));
        const theWalkMapUpgrades::Rewrite& r = theWalkMapUpgrades::kRewrites[0];
        EXPECT_EQ(r.itemId, eItem_LargeNorthRoom);
        expected.ReplaceKind(r.oldKind, r.newKind, r.blocked != 0, r.clearZone != 0, r.zoneFilter, r.spot);
        for (int i = 0; i < g_furnitureManager.GetObjectCount(); ++i) {
            const FurniturePlacedObject& o = g_furnitureManager.Object(i);
            const FurnitureFootprint* fp = g_furnitureManager.GetFootprint(o.kind, o.direction);
            EXPECT_TRUE(fp && o.IsPlaced());
            // The footprint's corner is the position minus its origin: an origin of (8, 8) at
            // (860, 784) starts at (852, 776).
            if (fp) expected.StampFootprint(*fp, o.x - fp->originX, o.y - fp->originY, false);
        }
        return MapCells(expected);
    }

    std::vector<uint8_t> cmap;
};

TEST_F(FurnitureFamilies, LoadingFamiliesInARowNeverStacksTheirObjects) {
    for (int f = 1; f <= 5; ++f) {
        BuildFamily(f);
        ASSERT_TRUE(state->SaveGame(f)) << f;
    }
    state->ResetForNewGame();
    // The list grows up to family 5, then shrinks to 3 and 1, which were loaded before. Objects
    // kept from a longer list would show in the count, their footprints in the map.
    for (int f : {1, 2, 3, 4, 5, 3, 1}) {
        ASSERT_TRUE(state->LoadGame(f)) << f;
        ASSERT_EQ(g_furnitureManager.GetObjectCount(), f + 3) << f;
        EXPECT_EQ(g_furnitureManager.Object(0).kind, 450) << f;
        EXPECT_EQ(MapCells(g_WalkMap), ExpectedMap()) << "after loading family " << f;
    }
    // A new family starts on the bare house with its stored couch.
    state->ResetForNewGame();
    EXPECT_EQ(g_furnitureManager.GetObjectCount(), 1);
    // isItemOwned still answers true here, yet the map must equal cmap.dat alone: the reset
    // applies no upgrade, and the stored couch leaves no footprint.
    CWalkMap bare;
    ASSERT_TRUE(bare.LoadMapFromMemory(cmap.data(), cmap.size()));
    EXPECT_EQ(MapCells(g_WalkMap), MapCells(bare));
}

TEST_F(FurnitureFamilies, AFamilyWithABadObjectBlockIsRefusedWhole) {
    BuildFamily(2);
    std::vector<uint8_t> record = state->EncodeFamilyRecord();
    ASSERT_EQ(record.size(), kFamilyRecordSize);
    // The untouched record has to load, so that the refusal further down can only come from the
    // word changed next.
    ASSERT_TRUE(state->LoadFamilyRecord(record.data(), record.size()));
    // 513 is one more than the object list can hold.
    kivtest::PutU32(record, kFamilyParts[eFamilyPart_HouseObjects].offset, 513);

    // Family 4 has 7 objects against the record's 5, so a record that was applied in part would
    // change the count or the map.
    BuildFamily(4);
    const std::vector<uint32_t> before = MapCells(g_WalkMap);
    EXPECT_FALSE(state->LoadFamilyRecord(record.data(), record.size()));
    EXPECT_EQ(g_furnitureManager.GetObjectCount(), 7);
    EXPECT_EQ(MapCells(g_WalkMap), before);
}

}  // namespace
