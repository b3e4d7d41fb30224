/*
 * Checks how furniture kinds are looked up, how their footprint files become up to four
 * directions, and how placed objects stamp those footprints onto the walk map and lift them off
 * again. Tests that need footprints write the files first, because a kind's file is read when it
 * is loaded or its objects are added. The stamping tests share the global g_WalkMap and compare
 * snapshots of all its cells. List order is stacking order there, so lifting or moving one object
 * must leave the others exactly as if they had been stamped in that order.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "services/theSoundBank.h"
#include "tests/world/FurnitureTestSupport.h"

using kivtest::FpCell;
using kivtest::MakeFootprint;
using kivtest::MapCells;

namespace {

// Footprints that overlap one another with different spot codes, so that the stacking
// order shows in the walk map.
constexpr int kKindA = 450;  // 2-cell picture
constexpr int kKindB = 498;
constexpr int kKindC = 533;

class FurnitureManagerTest : public kivtest::FurnitureTest {
protected:
    void WriteOverlappingKinds() {
        // The cells run row by row, here three wide and two high: 19, plain, 20 on top and three
        // times 30 below.
        const FurnitureFootprint a =
            MakeFootprint(8, 8, 3, 2, {FpCell(19), FpCell(), FpCell(20), FpCell(30), FpCell(30), FpCell(30)});
        const FurnitureFootprint b = MakeFootprint(0, 16, 2, 3, {FpCell(38), 0, FpCell(38), FpCell(38), 0, FpCell(55)});
        const FurnitureFootprint c = MakeFootprint(4, 4, 4, 1, {FpCell(71), FpCell(72), FpCell(71), FpCell(72)});
        // Passing the same footprint twice fills both places in the file, so the tests need not
        // care which of them a direction comes from.
        WriteFootprints(kKindA, a, a);
        WriteFootprints(kKindB, b, b);
        WriteFootprints(kKindC, c, c);
    }
};

// ---- Kinds -------------------------------------------------------------------------------

TEST(ObjectKindTable, IdsOutsideTheTableAnswerTheFirstRow) {
    // Row 0 holds kind 500, so rows are not in id order. It doubles as the answer for unknown ids,
    // which gives callers a valid record in place of a null.
    EXPECT_EQ(CObjectKindTable::Row(0).id, 500);
    for (int id : {428, 700, 0, -5}) EXPECT_EQ(CFurnitureManager::GetKind(id).id, 500) << id;
    // Each id in the range must find its own row; an id missing from the table would answer 500
    // and stop the loop.
    for (int id = CObjectKindTable::kFirstKind; id <= CObjectKindTable::kLastKind; ++id)
        ASSERT_EQ(CFurnitureManager::GetKind(id).id, id);
    EXPECT_EQ(CFurnitureManager::GetKindPrice(700), CFurnitureManager::GetKindPrice(500));
}

TEST(ObjectKindTable, RowsCarryTheGivenValues) {
    struct Row {
        int id, price, layer, sound, anim0, anim1, x0, x1, y0, y1, delay;
    };
    // id, price (0: not checked), layer, use sound, anim dir 0, 1, x dir 0, 1, y dir 0, 1, frame delay
    const Row rows[] = {
        {429, 0, 5, eSound_FireWhoosh, 19, 19, 0, 0, -20, -40, 0},
        {441, 0, 5, 0, 10, 10, 50, 0, 10, 0, 0},
        {479, 0, 5, 0, 45, 46, 48, 19, 44, 46, 3},
        {498, 0, 5, eSound_OnOffSwitch, 41, 26, 36, 24, 40, 38, 35},
        {523, 0, 5, eSound_Pinball, 51, 52, -28, -20, -1, -2, 0},
        {485, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {490, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0},
        {514, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0},
        {574, 11000, 5, 0, 0, 0, 0, 0, 0, 0, 0},
        {584, 15000, 5, 0, 0, 0, 0, 0, 0, 0, 0},
        {621, 35, 5, 0, 62, 63, 0, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        const FurnitureKindRecord& k = CFurnitureManager::GetKind(r.id);
        if (r.price) {
            EXPECT_EQ(k.price, r.price) << r.id;
        }
        EXPECT_EQ(k.layer, r.layer) << r.id;
        EXPECT_EQ(k.useSound, r.sound) << r.id;
        EXPECT_EQ(k.useAnim[0], r.anim0) << r.id;
        EXPECT_EQ(k.useAnim[1], r.anim1) << r.id;
        EXPECT_EQ(k.useAnimX[0], r.x0) << r.id;
        EXPECT_EQ(k.useAnimX[1], r.x1) << r.id;
        EXPECT_EQ(k.useAnimY[0], r.y0) << r.id;
        EXPECT_EQ(k.useAnimY[1], r.y1) << r.id;
        EXPECT_EQ(k.frameDelay, r.delay) << r.id;
    }
    for (int i = 0; i < CObjectKindTable::kKindCount; ++i) {
        const FurnitureKindRecord& k = CObjectKindTable::Row(i);
        // The OR is zero only if all five fields are zero, so one check covers them.
        EXPECT_EQ(k.useAnim[2] | k.useAnim[3] | k.useAnimX[2] | k.useAnimY[3] | k.reserved, 0) << k.id;
        EXPECT_TRUE(k.unlockGeneration >= 0 && k.unlockGeneration <= 7) << k.id;
        // The two description ids are neighbours: the long text follows directly after the short
        // one.
        EXPECT_EQ(k.longDesc, k.shortDesc + 1) << k.id;
        if (CFurnitureManager::IsPetKind(k.id)) {
            EXPECT_EQ(k.image, 7) << k.id;
        }
    }
}

TEST(ObjectKindTable, PetKindsAndPortraitCells) {
    // The pet range is 571 to 584 with both ends included, so each end is tested together with its
    // outer neighbour.
    EXPECT_FALSE(CFurnitureManager::IsPetKind(570));
    EXPECT_TRUE(CFurnitureManager::IsPetKind(571));
    EXPECT_TRUE(CFurnitureManager::IsPetKind(584));
    EXPECT_FALSE(CFurnitureManager::IsPetKind(585));
    // Each pet has 76 cells, counted from kind 571. Kind 573 is the third, so its cells start at 2
    // * 76 = 152, which gives 208 with true and 216 with false.
    EXPECT_EQ(CFurnitureManager::GetPetPortraitCell(573, true), 2 * 76 + 56);
    EXPECT_EQ(CFurnitureManager::GetPetPortraitCell(573, false), 2 * 76 + 64);
}

TEST(ObjectKindTable, LockFollowsTheFamilysGenerations) {
    int generations = 2;
    // The link reads the local variable by reference, so changing it changes the family's age
    // without another setup. It has to be cleared before the test returns, because the variable
    // ends there.
    CFurnitureLinks::Get().generationCount = [&generations] { return generations; };
    const int kind = 485;  // unlocks with the third generation
    ASSERT_EQ(CFurnitureManager::GetKindUnlockGeneration(kind), 3);
    EXPECT_TRUE(CFurnitureManager::IsKindLocked(kind));
    generations = 3;
    EXPECT_FALSE(CFurnitureManager::IsKindLocked(kind));
    CFurnitureLinks::Get().Clear();
    // Without a link there is no generation count to ask for, and the couch must still come out
    // unlocked.
    EXPECT_FALSE(CFurnitureManager::IsKindLocked(450));
}

TEST(ObjectKindTable, FootprintFileIsNamedAfterThePicture) {
    EXPECT_EQ(CFurnitureManager::FootprintFileName(450), "CouchTrashedBeigeStd.png.fmap");
    EXPECT_EQ(CFurnitureManager::FootprintFileName(571), "pet_grid.png.fmap");
}

// ---- Footprints of kinds --------------------------------------------------------------------

TEST_F(FurnitureManagerTest, FourCellPictureGetsAllFourDirections) {
    const int kind = 498;
    // Cell counts are kept by picture and not by kind, hence the lookup through the kind's image.
    imageCellCounts[CFurnitureManager::GetKind(kind).image] = 4;
    const FurnitureFootprint first = MakeFootprint(10, 6, 3, 2, {1, 2, 3, 4, 5, 6});
    const FurnitureFootprint second = MakeFootprint(-4, 2, 2, 1, {7, 8});
    WriteFootprints(kind, first, second);
    manager->LoadFootprints(kind, false);

    const FurnitureFootprint* d[4];
    for (int i = 0; i < 4; ++i) ASSERT_NE(d[i] = manager->GetFootprint(kind, i), nullptr) << i;
    // The file's two footprints become directions 0 and 2. Directions 1 and 3 are made from them
    // by mirroring.
    EXPECT_EQ(d[0]->cells, first.cells);
    EXPECT_EQ(d[2]->cells, second.cells);
    // Mirrors: the picture is 64 wide; each row reads backwards.
    EXPECT_EQ(d[1]->originX, 3 * 8 - (64 + 10));
    EXPECT_EQ(d[1]->originY, 6);
    EXPECT_EQ(d[1]->cells, (std::vector<uint32_t>{3, 2, 1, 6, 5, 4}));
    // A mirrored origin is the footprint's width in pixels minus the picture width and the origin.
    // Direction 1 gives 24 - 74 = -50. Direction 3 counts the first footprint's origin as well: 16
    // - (64 + 10 - 4) = -54.
    EXPECT_EQ(d[3]->originX, 2 * 8 - (64 + 10 - 4));
    EXPECT_EQ(d[3]->cells, (std::vector<uint32_t>{8, 7}));
    // Directions outside 0 to 3, above or below, fall back to direction 0 and do not answer null.
    EXPECT_EQ(manager->GetFootprint(kind, 9), d[0]);
    EXPECT_EQ(manager->GetFootprint(kind, -1), d[0]);
}

TEST_F(FurnitureManagerTest, OneFootprintFormLeavesDirectionTwoEmptyAndThreeWithout) {
    const int kind = 498;
    imageCellCounts[CFurnitureManager::GetKind(kind).image] = 4;
    const FurnitureFootprint fp = MakeFootprint(0, 0, 2, 1, {FpCell(30), FpCell(30)});
    WriteFootprints(kind, fp, fp, CWalkMap::kMagicOneFootprint);
    manager->LoadFootprints(kind, false);
    const FurnitureFootprint* two = manager->GetFootprint(kind, 2);
    ASSERT_NE(two, nullptr);
    // Direction 2 exists but has no cells, while direction 3 does not exist at all; callers have
    // to cope with both.
    EXPECT_EQ(two->width, 0);
    EXPECT_EQ(manager->GetFootprint(kind, 3), nullptr);

    const std::vector<uint32_t> before = MapCells(g_WalkMap);
    // An object turned to the empty direction can still be placed, but it marks no cell and offers
    // no spot, even though direction 0 of the same kind has spot 30.
    const int index = AddPlaced(kind, 400, 400, 2);
    EXPECT_EQ(MapCells(g_WalkMap), before);
    EXPECT_FALSE(manager->ObjectHasSpot(index, 30));
}

TEST_F(FurnitureManagerTest, TwoCellPictureGetsDirectionsZeroAndOneOnly) {
    const FurnitureFootprint fp = MakeFootprint(0, 0, 1, 1, {FpCell()});
    WriteFootprints(kKindA, fp, fp);
    manager->LoadFootprints(kKindA, false);
    EXPECT_NE(manager->GetFootprint(kKindA, 0), nullptr);
    EXPECT_NE(manager->GetFootprint(kKindA, 1), nullptr);
    // Unlike directions out of range, 2 and 3 do not fall back to direction 0 when the picture
    // lacks them.
    EXPECT_EQ(manager->GetFootprint(kKindA, 2), nullptr);
    EXPECT_EQ(manager->GetFootprint(kKindA, 3), nullptr);
}

TEST_F(FurnitureManagerTest, PetsAndKindsWithoutFileHaveNoFootprints) {
    const FurnitureFootprint fp = MakeFootprint(0, 0, 1, 1, {FpCell()});
    WriteFootprints(573, fp, fp);  // pets share one picture; a file for it is not read
    manager->LoadFootprints(573, false);
    EXPECT_FALSE(manager->HasFootprints(573));
    EXPECT_EQ(manager->GetFootprint(573, 0), nullptr);
    // This is the other way to have none: an ordinary kind whose file was never written.
    manager->LoadFootprints(kKindA, false);
    EXPECT_FALSE(manager->HasFootprints(kKindA));
    EXPECT_EQ(manager->GetFootprint(kKindA, 0), nullptr);
}

TEST_F(FurnitureManagerTest, ReloadWithoutTheFileLeavesNoFootprintBehind) {
    const FurnitureFootprint fp = MakeFootprint(0, 0, 2, 1, {FpCell(), FpCell()});
    WriteFootprints(kKindA, fp, fp);
    manager->LoadFootprints(kKindA, false);
    ASSERT_TRUE(manager->HasFootprints(kKindA));
    std::filesystem::remove(state.AssetFile(CFurnitureManager::FootprintFileName(kKindA)));
    // True forces a fresh read. The missing file must also drop what was loaded before, or objects
    // would go on stamping a footprint that no longer has a source.
    manager->LoadFootprints(kKindA, true);
    EXPECT_FALSE(manager->HasFootprints(kKindA));
    for (int d = 0; d < 4; ++d) EXPECT_EQ(manager->GetFootprint(kKindA, d), nullptr);
}

// ---- The object list ------------------------------------------------------------------------

TEST_F(FurnitureManagerTest, AddingAppendsUnplacedObjectsUpToTheLimit) {
    // Refused kinds use up no serial: the couch added after these two still gets serial 1.
    EXPECT_FALSE(manager->AddObject(428));
    EXPECT_FALSE(manager->AddObject(622));
    ASSERT_TRUE(manager->AddObject(450));
    ASSERT_TRUE(manager->AddObject(577));
    const FurniturePlacedObject& couch = manager->Object(0);
    EXPECT_EQ(couch.serial, 1u);
    EXPECT_EQ(couch.flags, 0u);
    EXPECT_EQ(couch.direction, 0);
    EXPECT_EQ(couch.animHandle, -1);
    for (int u : couch.users) EXPECT_EQ(u, -1);
    EXPECT_EQ(manager->Object(1).serial, 2u);
    // Pets have no facing, so direction holds their portrait cell instead, the one for false.
    EXPECT_EQ(manager->Object(1).direction, CFurnitureManager::GetPetPortraitCell(577, false));
    for (int i = 2; i < CFurnitureManager::kMaxObjects; ++i) ASSERT_TRUE(manager->AddObject(500));
    EXPECT_FALSE(manager->AddObject(500));
    EXPECT_EQ(manager->GetObjectCount(), CFurnitureManager::kMaxObjects);
    // Serials start at 1 and rise by one per object, so a full list of 512 leaves 513 as the next.
    // The refused addition does not raise it.
    EXPECT_EQ(manager->GetNextSerial(), 513u);
    EXPECT_EQ(manager->CountPlacedObjects(), 0);
    // Stored objects do not count here; the answer changes once the couch is placed.
    EXPECT_FALSE(manager->HasObjectOfKind(450));
    Place(0, 100, 100);
    EXPECT_TRUE(manager->HasObjectOfKind(450));
    EXPECT_EQ(manager->CountPlacedObjects(), 1);
    EXPECT_FALSE(manager->IsInUse(9999));
    EXPECT_FALSE(manager->IsInUse(0));
}

TEST_F(FurnitureManagerTest, LiftingOneObjectWithRestackMatchesNeverHavingStampedIt) {
    WriteOverlappingKinds();
    const int kinds[10] = {kKindA, kKindB, kKindC, kKindA, kKindB, kKindC, kKindA, kKindB, kKindC, kKindA};
    for (int i = 0; i < 10; ++i) AddPlaced(kinds[i], 200 + 8 * i, 200 + 4 * i);
    const std::vector<uint32_t> stacked = MapCells(g_WalkMap);
    // Object 3 stands at (224, 212) and object 4 at (232, 216), so later footprints lie on top of
    // part of it. With true, those above are put back in order after it is gone.
    manager->LiftFootprint(3, true);
    const std::vector<uint32_t> lifted = MapCells(g_WalkMap);
    EXPECT_NE(lifted, stacked);

    // The same house built without object 3.
    const std::vector<uint8_t> open = kivtest::CmapImage(kivtest::kOpenCode);
    // The shared map goes back to open ground, since the second manager stamps onto the same
    // g_WalkMap. The snapshot in lifted must therefore be taken before this.
    ASSERT_TRUE(g_WalkMap.LoadMapFromMemory(open.data(), open.size()));
    CFurnitureManager other;
    for (int i = 0; i < 10; ++i) {
        if (i == 3) continue;
        ASSERT_TRUE(other.AddObject(kinds[i]));
        FurniturePlacedObject& o = other.Object(other.GetObjectCount() - 1);
        o.flags = FurniturePlacedObject::kPlaced;
        o.x = 200 + 8 * i;
        o.y = 200 + 4 * i;
        // The index is taken from the count, because leaving out object 3 moves later ones down:
        // object 4 is at index 3 here.
        other.StampFootprint(other.GetObjectCount() - 1);
    }
    EXPECT_EQ(MapCells(g_WalkMap), lifted);
}

TEST_F(FurnitureManagerTest, LiftingEverythingRestoresTheWalkMap) {
    WriteOverlappingKinds();
    const std::vector<uint32_t> before = MapCells(g_WalkMap);
    for (int i = 0; i < 6; ++i) AddPlaced(i % 2 ? kKindA : kKindB, 300 + 4 * i, 300 + 4 * i);
    // A second stamp of a stamped object is ignored, so one lift still undoes it.
    manager->StampFootprint(2);
    // Neighbours are only 4 apart, so many cells carry several footprints and must come back
    // through every layer to their first value.
    manager->LiftAllFootprints();
    EXPECT_EQ(MapCells(g_WalkMap), before);
}

TEST_F(FurnitureManagerTest, RestackLeavesUncommittedObjectsUnstamped) {
    WriteOverlappingKinds();
    AddPlaced(kKindA, 100, 100);
    AddPlaced(kKindB, 104, 100);
    ASSERT_TRUE(manager->AddObject(kKindC));
    manager->Object(2).flags = FurniturePlacedObject::kPlaced;  // dropped, still selected
    manager->Object(2).x = 100;
    manager->Object(2).y = 104;
    manager->LiftFootprint(0, true);
    // The stamp member tells whether an object is in the map at the moment. Restacking must bring
    // back object 1 alone: object 0 was lifted on purpose, and object 2 has the placed flag but
    // was never stamped.
    EXPECT_FALSE(manager->Object(0).stamp);
    EXPECT_TRUE(manager->Object(1).stamp);
    EXPECT_FALSE(manager->Object(2).stamp);
}

TEST_F(FurnitureManagerTest, MovingRecordsKeepsTheStackExact) {
    WriteOverlappingKinds();
    const std::vector<uint32_t> before = MapCells(g_WalkMap);
    for (int i = 0; i < 5; ++i) AddPlaced(i % 3 == 0 ? kKindA : i % 3 == 1 ? kKindB : kKindC, 500 + 4 * i, 500);
    const uint32_t serials[5] = {1, 2, 3, 4, 5};
    // Index -1 means the end of the list. Serials 1 2 3 4 5 become 1 3 4 5 2, and the next move
    // takes index 4 to the front: 2 1 3 4 5.
    manager->MoveObjectToIndex(1, -1);
    manager->MoveObjectToIndex(4, 0);
    const uint32_t expected[5] = {serials[1], serials[0], serials[2], serials[3], serials[4]};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(manager->Object(i).serial, expected[i]) << i;
    // A move onto its own index and one from an index past the five records must not upset the
    // stamps; the final lift still has to give back the starting map.
    manager->MoveObjectToIndex(2, 2);
    manager->MoveObjectToIndex(7, 0);
    manager->LiftAllFootprints();
    EXPECT_EQ(MapCells(g_WalkMap), before);
}

TEST_F(FurnitureManagerTest, DrawPositionSnapsToTheFootprintGrid) {
    const FurnitureFootprint fp = MakeFootprint(10, -3, 1, 1, {FpCell()});
    WriteFootprints(kKindB, fp, fp);
    AddPlaced(kKindB, 200, 300);
    AddPlaced(kKindC, 50, 60);  // no footprint
    int x = 0, y = 0;
    manager->GetDrawPosition(0, &x, &y);
    // The shift is 8 minus the origin's remainder by 8. For x, 10 leaves 2, so 200 - 6 = 194. For
    // y, -3 keeps its sign, so the shift is 11 and the result 289.
    EXPECT_EQ(x, 200 - (8 - 2));
    EXPECT_EQ(y, 300 - (8 - -3));
    manager->GetDrawPosition(1, &x, &y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
}

TEST(FurnitureFitScale, FitFactorBecomesTheDrawingScale) {
    // A factor below one is used as it is, 1.2 does not enlarge the picture, and 2.0 gives 1.35
    // and not double size.
    EXPECT_FLOAT_EQ(CFurnitureManager::FitScale(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(CFurnitureManager::FitScale(1.2f), 1.0f);
    EXPECT_FLOAT_EQ(CFurnitureManager::FitScale(2.0f), 1.35f);
}

}  // namespace
