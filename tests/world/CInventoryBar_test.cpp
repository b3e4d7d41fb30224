// The tool tray: slots, dragging, swapping, using items up, the ball, the labels and the
// family-record block.
#include "world/CInventoryBar.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/theGameData.h"
#include "engine/kivHintControl.h"
#include "services/theStringTable.h"
#include "tests/core/GameStateFixture.h"
#include "world/CItemCatalog.h"

namespace {

// Slots are stacked downwards without gaps, so slot s covers the rows from s * kH to (s + 1) * kH
// - 1.
constexpr int kH = CInventoryBar::kSlotHeight;

// The middle of slot s of a bar at the top of the screen.
int SlotY(int s) { return s * kH + 30; }

struct IconDraw {
    int cell, x, y;
};

class InventoryBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        CInventoryBarLinks::Get().Clear();
        // This callback and drawCell below hold a pointer to the fixture, while the links are
        // global. TearDown clears them so that no later test calls into a destroyed object.
        CInventoryBarLinks::Get().throwBall = [this](int x, int y) { thrown.push_back({x, y}); };
        CItemCatalogLinks& l = CItemCatalogLinks::Get();
        l.Clear();
        l.cellSize = [](int, int, int* w, int* h) {
            *w = 0;  // icons drawn with their corner at the asked point
            *h = 0;
            return true;
        };
        l.drawCell = [this](int, int cell, int x, int y) { draws.push_back({cell, x, y}); };
        bar.Reset();
    }
    void TearDown() override {
        CInventoryBarLinks::Get().Clear();
        CItemCatalogLinks::Get().Clear();
        // Making a label sets the default hint delay to 0 for the whole process, so it is put back
        // here for other tests.
        kivHintControl::SetDefaultHintDelay(500);
    }
    // Copies all slots by value, so a test can show that a refused action changed none of them.
    std::vector<InventorySlot> Slots() const {
        std::vector<InventorySlot> s;
        for (int i = 0; i < CInventoryBar::kSlots; ++i) s.push_back(bar.GetSlot(i));
        return s;
    }
    void Fill(std::initializer_list<int> items) {
        for (int id : items) ASSERT_TRUE(bar.AddItem(id, 1));
    }
    // The bar's right edge is at x = 73, so 20 is inside it for every slot.
    void PressSlot(int s) { EXPECT_TRUE(bar.OnMouseDown(20, SlotY(s))); }
    void ReleaseOver(int s) { EXPECT_TRUE(bar.OnMouseUp(20, SlotY(s))); }
    std::vector<std::pair<int, int>> thrown;
    std::vector<IconDraw> draws;
    CInventoryBar bar;
};

TEST_F(InventoryBarTest, ResetGivesGlovesAndGrainsAndFillsFromSlotThree) {
    // A count of -1 marks an item that does not run out; the grains in slot 2 are a single
    // ordinary item.
    EXPECT_EQ(bar.GetSlot(0), (InventorySlot{1, -1}));
    EXPECT_EQ(bar.GetSlot(1), (InventorySlot{2, -1}));
    EXPECT_EQ(bar.GetSlot(2), (InventorySlot{4, 1}));
    EXPECT_TRUE(bar.AddItem(10, 3));
    EXPECT_EQ(bar.GetSlot(3), (InventorySlot{10, 3}));
    // With 10 in slot 3, these five take slots 4 to 8 and fill the last of the nine.
    Fill({11, 12, 13, 14, 15});
    EXPECT_FALSE(bar.HasFreeSlot());
    const auto full = Slots();
    EXPECT_FALSE(bar.AddItem(16, 1));
    // With no free slot nothing is added, and no drag may start, since there would be no slot for
    // the item to come from.
    bar.AddAndDrag(3);
    EXPECT_EQ(bar.GetDraggedSlot(), -1);
    EXPECT_EQ(Slots(), full);
}

TEST_F(InventoryBarTest, DroppingOntoTheGlovesChangesNothing) {
    Fill({10});  // slot 3
    // Both ways of putting an item down are tried on each glove. As neither changes a slot, item
    // 10 is still in slot 3 for the second round.
    for (int glove : {0, 1}) {
        const auto before = Slots();
        PressSlot(3);
        ReleaseOver(glove);
        EXPECT_EQ(Slots(), before);
        EXPECT_EQ(bar.GetDraggedSlot(), -1);
        PressSlot(3);  // click to pick up, click on a glove to put down
        ReleaseOver(3);
        PressSlot(glove);
        EXPECT_EQ(Slots(), before);
        EXPECT_FALSE(bar.IsDragging());
    }
}

TEST_F(InventoryBarTest, PickUpByClickThenSwapByTheNextPress) {
    Fill({10, 11, 12, 13, 14, 15});  // slots 3..8
    PressSlot(5);
    // A release over the slot that was pressed counts as a click and keeps the item in the hand
    // until the next press.
    ReleaseOver(5);
    EXPECT_TRUE(bar.IsDragging());
    EXPECT_EQ(bar.GetDraggedItem(), 12);
    PressSlot(7);
    EXPECT_FALSE(bar.IsDragging());
    // Slot s starts with item s + 7, so slots 5 and 7 held 12 and 14 before the swap.
    EXPECT_EQ(bar.GetSlot(5).item, 14);
    EXPECT_EQ(bar.GetSlot(7).item, 12);
    // A drag released over another slot swaps at once.
    PressSlot(3);
    ReleaseOver(8);
    EXPECT_EQ(bar.GetSlot(3).item, 15);
    EXPECT_EQ(bar.GetSlot(8).item, 10);
}

TEST_F(InventoryBarTest, PressesThatPickNothing) {
    EXPECT_FALSE(bar.OnMouseDown(20, SlotY(6))) << "an empty slot";
    // The nine slots end at row 9 * kH - 1, but the hit area includes its edge. Row 9 * kH is
    // therefore inside the bar and still belongs to no slot.
    EXPECT_FALSE(bar.OnMouseDown(20, 9 * kH)) << "the last pixel row maps to no slot";
    EXPECT_FALSE(bar.OnMouseDown(300, 300)) << "outside, nothing dragged";
    EXPECT_FALSE(bar.OnMouseUp(20, SlotY(2))) << "nothing dragged";
    EXPECT_TRUE(bar.HitTest(73, 9 * kH)) << "edges included";
    EXPECT_FALSE(bar.HitTest(74, 10));
}

TEST_F(InventoryBarTest, GlovesAreNeverUsedUp) {
    // Several rounds are needed, because a count that slipped from -1 to -2 would still leave the
    // glove in its slot after one use.
    for (int use = 0; use < 5; ++use) {
        PressSlot(1);
        EXPECT_TRUE(bar.OnMouseDown(400, 300));  // pressed on the house
        EXPECT_EQ(bar.GetDraggedOutItem(), 2);
        bar.ConsumeDraggedItem();
        // Consuming leaves the glove in the hand, so the drag has to end before the next round;
        // otherwise the next press would put it down and not pick it up.
        bar.CancelDrag();
    }
    EXPECT_EQ(bar.GetSlot(1), (InventorySlot{2, -1}));
    EXPECT_EQ(bar.GetDraggedSlot(), -1);
}

TEST_F(InventoryBarTest, ConsumingCountsDownAndEmptiesTheSlot) {
    ASSERT_TRUE(bar.AddItem(24, 2));  // slot 3
    PressSlot(3);
    bar.ConsumeDraggedItem();  // still inside the bar: nothing happens
    EXPECT_EQ(bar.GetSlot(3).count, 2);
    // Consuming works only after this press outside the bar. The first use takes the count from 2
    // to 1 and keeps the drag; the second takes it to 0, which empties the slot and ends the drag.
    bar.OnMouseDown(400, 300);
    bar.ConsumeDraggedItem();
    EXPECT_EQ(bar.GetSlot(3), (InventorySlot{24, 1}));
    EXPECT_TRUE(bar.IsDragging());
    bar.ConsumeDraggedItem();
    EXPECT_EQ(bar.GetSlot(3).item, 0);
    EXPECT_EQ(bar.GetDraggedSlot(), -1);
    EXPECT_FALSE(bar.IsDraggedOut());
}

TEST_F(InventoryBarTest, TheBallIsThrownWhereItIsReleased) {
    ASSERT_TRUE(bar.AddItem(CInventoryBar::kBall, -1));  // slot 3
    PressSlot(3);
    EXPECT_TRUE(bar.OnMouseUp(500, 320));
    EXPECT_EQ(thrown, (std::vector<std::pair<int, int>>{{500, 320}}));
    // The ball leaves its slot although its count is -1, unlike the gloves, which stay.
    EXPECT_EQ(bar.GetSlot(3).item, 0);
    EXPECT_EQ(bar.GetDraggedSlot(), -1);
    // Any other item released outside stays on the hand.
    ASSERT_TRUE(bar.AddItem(10, 1));
    PressSlot(3);
    // False tells the caller that the bar did not use the release, so the item waits for a later
    // press.
    EXPECT_FALSE(bar.OnMouseUp(500, 320));
    EXPECT_TRUE(bar.IsDragging());
}

TEST_F(InventoryBarTest, ContainsKnowsTheOutfitGroups) {
    ASSERT_TRUE(bar.AddItem(73, 1));
    // Contains is more than a search by id: item 73 also answers for 20 and 18, which no slot
    // holds, but not for 21.
    EXPECT_TRUE(bar.Contains(20));
    EXPECT_TRUE(bar.Contains(18));
    EXPECT_FALSE(bar.Contains(21));
    EXPECT_TRUE(bar.Contains(4));
    EXPECT_FALSE(bar.Contains(0)) << "an empty slot holds no item";
}

TEST_F(InventoryBarTest, DrawsEverySlotButTheDraggedOne) {
    ASSERT_TRUE(bar.AddItem(5, 1));  // slot 3
    bar.DrawItems();
    // Slots 0 to 3 are filled and the five empty ones draw nothing.
    ASSERT_EQ(draws.size(), 4u);
    // With icon size zero the recorded point is the slot's middle for drawing: 36 across and 42
    // below the slot's top.
    EXPECT_EQ(draws[2].x, 36);
    EXPECT_EQ(draws[2].y, 2 * kH + 42);
    EXPECT_EQ(draws[2].cell, 6);  // item 4, variant 0
    draws.clear();
    PressSlot(2);
    bar.DrawItems();
    EXPECT_EQ(draws.size(), 3u);
    draws.clear();
    // The press outside marks the item as dragged out, which selects its second picture, the cell
    // right after the first.
    bar.OnMouseDown(400, 300);
    bar.DrawDraggedItem();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].cell, 7) << "variant 1 once dragged out";
}

TEST_F(InventoryBarTest, LabelsShowTheItemAndGoBlankWhileDragged) {
    // With true the call only looks for an existing label; with false it makes one if needed.
    EXPECT_EQ(bar.GetSlotLabel(3, true, nullptr), nullptr) << "not made yet";
    EXPECT_EQ(bar.GetSlotLabel(9, false, nullptr), nullptr);
    kivHintControl* label = bar.GetSlotLabel(2, false, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetId(), CInventoryBar::kLabelId);
    const std::string grains = theStringTable::GetString(CItemCatalog::GetShortDescId(4));
    ASSERT_FALSE(grains.empty());
    EXPECT_STREQ(label->GetHintImpl()->GetText(), grains.c_str());
    EXPECT_EQ(label->GetHintImpl()->GetDelay(), 0u);
    // The zero delay is set as the default too, not just on this label.
    EXPECT_EQ(kivHintControl::GetDefaultHintDelay(), 0u);
    kivRect r;
    label->GetRect(&r);
    EXPECT_EQ(r.top, 2 * kH);
    EXPECT_EQ(r.bottom, 3 * kH - 1);

    PressSlot(2);
    // The label itself stays while its slot is dragged. Only its text goes, and it returns when
    // the drag is cancelled.
    EXPECT_EQ(label->GetHintImpl()->GetText(), nullptr);
    bar.CancelDrag();
    EXPECT_STREQ(label->GetHintImpl()->GetText(), grains.c_str());
    bar.ReleaseLabels();
    EXPECT_EQ(bar.GetSlotLabel(2, true, nullptr), nullptr);
}

// ---- The block --------------------------------------------------------------------------

std::vector<uint8_t> Block(const std::vector<InventorySlot>& slots) {
    std::vector<uint8_t> b(CInventoryBar::kBlockSize, 0);
    for (size_t i = 0; i < slots.size(); ++i) {
        // Each slot takes eight bytes, the item and then the count, lowest byte first. The count
        // of slot 3 starts at 3 * 8 + 4 = 28, and -1 becomes four bytes of 0xFF.
        const uint32_t words[2] = {static_cast<uint32_t>(slots[i].item), static_cast<uint32_t>(slots[i].count)};
        for (int w = 0; w < 2; ++w)
            for (int k = 0; k < 4; ++k) b[i * 8 + w * 4 + k] = static_cast<uint8_t>(words[w] >> (8 * k));
    }
    return b;
}

TEST_F(InventoryBarTest, BlockRoundTripAndItsLayout) {
    Fill({10, 11});
    // The buffer starts out as 0xEE, so a byte that Save failed to write would differ from the
    // expected block.
    std::vector<uint8_t> saved(CInventoryBar::kBlockSize, 0xEE);
    ASSERT_TRUE(bar.Save(saved));
    EXPECT_EQ(saved, Block(Slots()));

    CInventoryBar other;
    other.Reset();
    ASSERT_TRUE(other.Load(saved));
    for (int i = 0; i < CInventoryBar::kSlots; ++i) EXPECT_EQ(other.GetSlot(i), bar.GetSlot(i)) << i;
}

TEST_F(InventoryBarTest, LoadEmptiesUnknownItemsAndRefusesCorruptBlocks) {
    std::vector<InventorySlot> slots(9);
    slots[0] = {1, -1};
    slots[1] = {2, -1};
    slots[4] = {300, 2};
    slots[5] = {7, 3};
    ASSERT_TRUE(bar.Load(Block(slots)));
    // Only the item is cleared; the count of 2 stays in the slot. An unknown item does not make
    // the whole block fail.
    EXPECT_EQ(bar.GetSlot(4), (InventorySlot{0, 2}));
    EXPECT_EQ(bar.GetSlot(5), (InventorySlot{7, 3}));
    EXPECT_EQ(bar.GetSlot(2).item, 0) << "the saved slots replace the new-family grains";

    const auto before = Slots();
    // A count of -1 is allowed, but -7 makes the block corrupt. Load must then refuse it before
    // changing any slot.
    slots[6] = {8, -7};
    const std::vector<uint8_t> corrupt = Block(slots);
    EXPECT_FALSE(CInventoryBar::Check(corrupt));
    EXPECT_FALSE(bar.Load(corrupt));
    EXPECT_EQ(Slots(), before);
    // Forty bytes hold five slots and not nine.
    const std::vector<uint8_t> shortBlock(40, 0);
    EXPECT_FALSE(CInventoryBar::Check(shortBlock));
}

// The bar plugged into the real game state.
class InventoryBarGameTest : public kivtest::GameStateTest {
protected:
    // The block's place inside the family record. Slot 3 is 24 bytes further on, with its item at
    // 92380 and its count at 92384.
    static constexpr size_t kBlockAt = 92356;
    void SetUp() override {
        kivtest::GameStateTest::SetUp();
        // Connecting comes before the reset, so that the new game also sets up g_inventoryBar.
        CInventoryBar::ConnectToGame();
        state->ResetForNewGame();
    }
    void TearDown() override {
        g_inventoryBar.ReleaseLabels();
        kivtest::GameStateTest::TearDown();
    }
};

TEST_F(InventoryBarGameTest, TravelsWithTheFamilyRecord) {
    EXPECT_EQ(g_inventoryBar.GetSlot(2).item, 4);
    ASSERT_TRUE(g_inventoryBar.AddItem(24, 2));
    std::vector<uint8_t> record = state->EncodeFamilyRecord();
    ASSERT_EQ(record.size(), kFamilyRecordSize);
    EXPECT_EQ(kivtest::GetU32(record, kBlockAt + 3 * 8), 24u);
    EXPECT_EQ(kivtest::GetU32(record, kBlockAt + 3 * 8 + 4), 2u);

    state->ResetForNewGame();
    // The reset has emptied slot 3, so the item found there after loading can only come from the
    // record.
    EXPECT_EQ(g_inventoryBar.GetSlot(3).item, 0);
    ASSERT_TRUE(state->LoadFamilyRecord(record.data(), record.size()));
    EXPECT_EQ(g_inventoryBar.GetSlot(3).item, 24);

    // A record with a corrupt bar block does not load; the bar in play stays.
    kivtest::PutU32(record, kBlockAt + 5 * 8 + 4, static_cast<uint32_t>(-9));
    // Item 10 goes into slot 4, the first free one, and is not in the record. Finding it there
    // afterwards shows that the refused record changed nothing.
    g_inventoryBar.AddItem(10, 1);
    EXPECT_FALSE(state->LoadFamilyRecord(record.data(), record.size()));
    EXPECT_EQ(g_inventoryBar.GetSlot(4).item, 10);
}

TEST_F(InventoryBarGameTest, AlternativeLayoutMovesTheBarDown) {
    state->screenByte = 1;
    // The bar takes up the new layout when it is reset, so each change of screenByte is followed
    // by a Reset.
    g_inventoryBar.Reset();
    EXPECT_EQ(g_inventoryBar.GetSlotArea().top, 7);
    // Hits move with the bar: the first row of slot 1 is now 7 + kH.
    EXPECT_EQ(g_inventoryBar.SlotAt(10, 7 + kH), 1);
    state->screenByte = 0;
    g_inventoryBar.Reset();
    EXPECT_EQ(g_inventoryBar.GetSlotArea().top, 0);
}

}  // namespace
