// Decorating: placing at the tested cells, refusing bad places, selling.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/theBankAccount.h"
#include "services/CDrawList.h"
#include "tests/world/FurnitureTestSupport.h"
#include "world/CCamera.h"
#include "world/CDecorator.h"
#include "world/GroundKinds.h"

namespace {

using kivtest::FpCell;
using kivtest::MakeFootprint;

constexpr int kKind = 450;

class DecoratorTest : public kivtest::FurnitureTest {
protected:
    void SetUp() override {
        FurnitureTest::SetUp();
        // Origin (3, 5): an object position that is not a multiple of 8 covers other
        // cells than its snapped position would.
        const FurnitureFootprint fp = MakeFootprint(3, 5, 2, 2, {FpCell(), FpCell(), FpCell(), FpCell()});
        WriteFootprints(kKind, fp, fp);
        decorator = std::make_unique<CDecorator>(*manager);
        manager->decor.decorMode = 1;
        CDecoratorLinks::Get().Clear();
    }
    void TearDown() override {
        CDecoratorLinks::Get().Clear();
        FurnitureTest::TearDown();
    }

    // Takes the strip's first object in hand, as a press on its tile does.
    int TakeFromStrip() {
        EXPECT_TRUE(manager->AddObject(kKind));
        const int index = manager->GetObjectCount() - 1;
        FurniturePlacedObject& o = manager->Object(index);
        o.x = 0;
        o.y = 0;
        manager->decor.hovered = index;
        decorator->PickUpHoveredObject();
        manager->decor.placementValid = 0;
        return index;
    }

    static std::vector<std::pair<int, int>> BlockedCells() {
        std::vector<std::pair<int, int>> out;
        for (int r = 0; r < CWalkMap::kSize; ++r)
            for (int c = 0; c < CWalkMap::kSize; ++c) {
                WalkCell cell;
                g_WalkMap.GetCell(r, c, cell);
                if (cell.blocked) out.push_back({r, c});
            }
        return out;
    }

    // Drops the held object (it stays selected), then commits it with a press elsewhere.
    void DropAndCommit() {
        decorator->ReleaseHeldObject();
        ASSERT_EQ(manager->decor.selected, 1);
        decorator->ReleaseHeldObject();
        ASSERT_EQ(manager->decor.selected, 0);
    }

    std::unique_ptr<CDecorator> decorator;
};

TEST_F(DecoratorTest, AValidPlaceIsCommittedAtTheCellsThatWereTested) {
    const int index = TakeFromStrip();
    decorator->MoveHeldObject(403, 405);
    ASSERT_EQ(manager->decor.placementValid, 1);
    EXPECT_TRUE(BlockedCells().empty());  // nothing is stamped before the commit
    DropAndCommit();
    const FurniturePlacedObject& o = manager->Object(manager->GetObjectCount() - 1);
    (void)index;
    EXPECT_EQ(o.x, 403);  // a valid drop keeps its pixel position
    EXPECT_EQ(o.y, 405);
    const std::vector<std::pair<int, int>> expected = {{50, 50}, {50, 51}, {51, 50}, {51, 51}};
    EXPECT_EQ(BlockedCells(), expected);
}

TEST_F(DecoratorTest, AnInvalidPlaceIsRefusedAndTheObjectMovesToAFreeOne) {
    // Water under the second column of the cells the object would cover at (403, 405);
    // its snapped position (400, 400) would cover columns 49 and 50 and miss it.
    g_WalkMap.SetCell(50, 51, false, Code(eGround::Water), 0, 0, 0);
    TakeFromStrip();
    decorator->MoveHeldObject(403, 405);
    EXPECT_EQ(manager->decor.placementValid, 0);
    DropAndCommit();
    const FurniturePlacedObject& o = manager->Object(manager->GetObjectCount() - 1);
    EXPECT_EQ(o.x % 8, 0);
    EXPECT_EQ(o.y % 8, 0);
    for (const auto& [r, c] : BlockedCells()) {
        WalkCell cell;
        g_WalkMap.GetCell(r, c, cell);
        EXPECT_NE(cell.kind, Code(eGround::Water));
        EXPECT_GE(r, (o.y - 5) / 8);
        EXPECT_LE(r, (o.y - 5) / 8 + 1);
        EXPECT_GE(c, (o.x - 3) / 8);
        EXPECT_LE(c, (o.x - 3) / 8 + 1);
    }
    EXPECT_EQ(BlockedCells().size(), 4u);
}

TEST_F(DecoratorTest, SellingPaysFortyPercentAndLeavesTheWalkMap) {
    const std::vector<uint32_t> open = kivtest::MapCells(g_WalkMap);
    const int index = AddPlaced(kKind, 800, 800);
    ASSERT_FALSE(BlockedCells().empty());
    const int count = manager->GetObjectCount();
    const float before = theBankAccount::Get().GetBalance();
    manager->decor.hovered = index;
    decorator->PickUpHoveredObject();
    // 64 x 48 picture: its centre lands in the sell corner.
    decorator->MoveHeldObject(1900 - 800, 1950 - 800);
    ASSERT_EQ(manager->decor.overSellArea, 1);
    decorator->ReleaseHeldObject();
    EXPECT_EQ(manager->GetObjectCount(), count - 1);
    EXPECT_EQ(kivtest::MapCells(g_WalkMap), open);
    EXPECT_FLOAT_EQ(theBankAccount::Get().GetBalance() - before,
                    static_cast<float>(CFurnitureManager::GetKindPrice(kKind) * 40 / 100));
    EXPECT_EQ(manager->decor.sold.kind, kKind);
    EXPECT_GE(manager->decor.sold.y, 1855);
}

TEST_F(DecoratorTest, RotateButtonsCycleThePictureCells) {
    const int index = AddPlaced(kKind, 400, 400);
    manager->StampFootprint(index);
    manager->decor.hovered = index;
    decorator->UpdateHoverButtons();
    const FurnitureDecorState::Rect b = manager->decor.buttonB;
    const int sx = b.x0 + 5 - g_Camera.GetX(), sy = b.y0 + 5 - g_Camera.GetY();
    EXPECT_TRUE(decorator->OnMouseDown(sx, sy));
    EXPECT_EQ(manager->Object(index).direction, 1);  // down from 0 wraps to the last cell
    EXPECT_EQ(manager->decor.holding, 0);
    EXPECT_EQ(manager->decor.selected, 1);
}

}  // namespace

// Only objects whose picture can reach the screen go on the draw list; the object in hand
// always does (it places its buttons and labels while drawn).
TEST_F(DecoratorTest, ObjectsOutOfSightAreLeftOffTheDrawList) {
    manager->decor.decorMode = 0;
    struct Case {
        int x, y;
        bool queued;
    } const cases[] = {
        {500, 400, true},    // in the middle of the screen
        {-60, 300, true},    // its right edge (64 wide) still reaches the screen
        {-90, 300, false},   // wholly left of the screen
        {1030, 300, true},   // within the tinted copies' margin at the right
        {1300, 300, false},  // far right
        {400, 2000, false},  // far below
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(manager->AddObject(kKind));
        FurniturePlacedObject& o = manager->Object(manager->GetObjectCount() - 1);
        o.x = c.x;
        o.y = c.y;
        o.flags |= FurniturePlacedObject::kPlaced;
    }
    g_DrawList.SetView(0, 0, 1.0f);
    decorator->QueueDraw();
    std::vector<int> queued;
    for (int i = 0; i < g_DrawList.GetCount(); ++i) queued.push_back(g_DrawList.GetEntry(i).index);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        EXPECT_EQ(std::count(queued.begin(), queued.end(), i) == 1, cases[i].queued) << "object " << i;

    manager->decor.decorMode = 1;
    manager->decor.held = 5;
    g_DrawList.SetView(0, 0, 1.0f);
    decorator->QueueDraw();
    bool heldQueued = false;
    for (int i = 0; i < g_DrawList.GetCount(); ++i) heldQueued |= g_DrawList.GetEntry(i).index == 5;
    EXPECT_TRUE(heldQueued);
    g_DrawList.SetView(0, 0, 1.0f);
}
