/*
 * Holds the household's items in a column of slots and lets the player pick one up with the mouse.
 * A dragged item stays in its slot; only m_draggedSlot and two flags change, so putting it down is
 * a swap and cancelling has nothing to restore. m_dragging says that an item hangs on the pointer,
 * m_draggedOut that the mouse was pressed outside the tray with it. RefreshLabel reads both the
 * slot and the drag state, so it has to come after changes to either. The contents travel to and
 * from the family record as one block of fixed size.
 */
#include "world/CInventoryBar.h"

#include "core/theGameState.h"
#include "engine/kivControl.h"
#include "engine/kivEventManager.h"
#include "engine/kivHintControl.h"
#include "engine/kivLog.h"
#include "engine/kivRecordStream.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScene.h"
#include "services/theStringTable.h"
#include "world/CCamera.h"
#include "world/CItemCatalog.h"

CInventoryBar g_inventoryBar;

namespace {
static_assert(sizeof(InventorySlot) == 8);
static_assert(CInventoryBar::kBlockSize == CInventoryBar::kSlots * 2 * sizeof(int32_t));

constexpr uint32_t kHintColour = kivPackColour(0, 0, 0, 255);

bool IsConsumable(int id) { return id >= 1 && id <= CInventoryBar::kLastConsumable; }

const char* ShortDescription(int id) { return theStringTable::GetString(CItemCatalog::GetShortDescId(id)); }

kivFont* LabelFont() { return theStringTable::Font(eFont::Regular24); }
}  // namespace

CInventoryBarLinks& CInventoryBarLinks::Get() {
    static CInventoryBarLinks links;
    return links;
}

CInventoryBar::CInventoryBar() = default;

CInventoryBar::~CInventoryBar() = default;

void CInventoryBar::ConnectToGame() {
    theGameState::FamilyPartHooks hooks;
    hooks.reset = [] { g_inventoryBar.Reset(); };
    hooks.check = [](std::span<const uint8_t> b) { return CInventoryBar::Check(b); };
    hooks.load = [](std::span<const uint8_t> b) { g_inventoryBar.Load(b); };
    hooks.save = [](std::span<uint8_t> b) { g_inventoryBar.Save(b); };
    theGameState::SetPartHooks(eFamilyPart_InventoryBar, std::move(hooks));
}

// ---- Block ------------------------------------------------------------------------------

void CInventoryBar::Transfer(kivRecordStream& s, Saved& saved) {
    // The same walk reads for Decode and writes for Save, which keeps the two layouts equal. A
    // count of -1 means unlimited and is the lowest allowed; item ids are not checked here, as
    // Load sorts those out.
    for (InventorySlot& slot : saved.slots) {
        s.I32(slot.item);
        s.I32(slot.count);
        s.Check(slot.count >= -1, "inventory slot count below -1");
    }
    s.Expect(kBlockSize, "inventory bar block size");
}

bool CInventoryBar::Decode(std::span<const uint8_t> block, Saved& out) {
    if (block.size() != kBlockSize) return false;
    kivRecordStream s = kivRecordStream::Reader(block.data(), block.size());
    Transfer(s, out);
    if (!s.Ok()) kivLog::Write("Inventory bar block rejected: %s", s.Error());
    return s.Ok();
}

bool CInventoryBar::Check(std::span<const uint8_t> block) {
    Saved saved;
    return Decode(block, saved);
}

bool CInventoryBar::Load(std::span<const uint8_t> block) {
    Saved saved;
    if (!Decode(block, saved)) return false;
    // Comes after Decode so that a refused block leaves the bar as it was. Reset ends any drag;
    // the starting contents it puts in are overwritten by the loop.
    Reset();
    for (int i = 0; i < kSlots; ++i) {
        m_slots[i] = saved.slots[i];
        // An unknown item is dropped; its count is kept as it was saved.
        if (m_slots[i].item < 0 || m_slots[i].item > kLastConsumable) m_slots[i].item = 0;
        RefreshLabel(i);
    }
    return true;
}

bool CInventoryBar::Save(std::span<uint8_t> block) const {
    if (block.size() != kBlockSize) return false;
    Saved saved;
    for (int i = 0; i < kSlots; ++i) saved.slots[i] = m_slots[i];
    kivRecordStream s = kivRecordStream::Writer(block.data(), block.size());
    Transfer(s, saved);
    return s.Ok();
}

// ---- Contents ---------------------------------------------------------------------------

void CInventoryBar::Reset() {
    // The alternative layout moves the tray down to make room above it.
    const theGameState* state = theGameState::Peek();
    const int top = state && state->screenByte ? 7 : 0;
    m_slotArea = {0, top, 73, top + kSlots * kSlotHeight};
    m_hitRect = m_slotArea;
    m_draggedSlot = -1;
    m_dragging = 0;
    m_draggedOut = 0;
    for (int i = 0; i < kSlots; ++i) EmptySlot(i);
    // The loop has emptied the glove slots too, so they are filled after it; item 4 then takes
    // slot kFirstFreeSlot.
    PutGlovesBack();
    AddItem(4, 1);
}

void CInventoryBar::PutGlovesBack() {
    m_slots[0] = {kPraiseGlove, -1};
    m_slots[1] = {kScoldGlove, -1};
}

const InventorySlot& CInventoryBar::GetSlot(int slot) const {
    static const InventorySlot kNone;
    return slot >= 0 && slot < kSlots ? m_slots[slot] : kNone;
}

int CInventoryBar::FindFreeSlot() const {
    for (int i = kFirstFreeSlot; i < kSlots; ++i)
        if (m_slots[i].item == 0) return i;
    return -1;
}

bool CInventoryBar::AddItem(int id, int count) {
    const int slot = FindFreeSlot();
    if (slot == -1) return false;
    m_slots[slot] = {id, count};
    RefreshLabel(slot);
    return true;
}

// The item gets a slot of its own while it hangs on the pointer, so a full bar leaves everything
// unchanged. The flags are set before RefreshLabel, which then keeps the label blank.
void CInventoryBar::AddAndDrag(int id) {
    const int slot = FindFreeSlot();
    if (slot == -1) return;
    m_slots[slot] = {id, 1};
    m_draggedSlot = slot;
    m_dragging = 1;
    m_draggedOut = 0;
    RefreshLabel(slot);
}

bool CInventoryBar::Contains(int id) const {
    if (id >= 18 && id <= 20) id = 73;  // bought outfits sit in the bar as 73 and 74
    if (id >= 21 && id <= 23) id = 74;
    // Empty slots hold 0, so a search for 0 would match one of them.
    if (id <= 0) return false;
    for (const InventorySlot& s : m_slots)
        if (s.item == id) return true;
    return false;
}

void CInventoryBar::EmptySlot(int slot) {
    m_slots[slot].item = 0;
    m_slots[slot].count = 0;
    RefreshLabel(slot);
}

// Both flags off and no slot dragged; the slot's label shows its item again.
void CInventoryBar::EndDrag() {
    // The slot number is saved and the flags cleared first, because RefreshLabel blanks the label
    // of a slot still being dragged.
    const int slot = m_draggedSlot;
    m_dragging = 0;
    m_draggedOut = 0;
    m_draggedSlot = -1;
    if (slot != -1) RefreshLabel(slot);
}

// Exchanges whole slots, so dropping on an empty one acts as a move. Slots below kFirstFreeSlot
// and the -1 of SlotAt refuse the swap, and the item stays in a. Callers clear the drag first, or
// the label would stay blank.
void CInventoryBar::SwapSlots(int a, int b) {
    const bool valid = a >= 0 && a < kSlots && b >= 0 && b < kSlots;
    if (valid && a != b && a >= kFirstFreeSlot && b >= kFirstFreeSlot) {
        std::swap(m_slots[a], m_slots[b]);
        RefreshLabel(a);
        RefreshLabel(b);
        return;
    }
    // An item put back where it came from (or dropped on no slot) gets its label back.
    if (a >= 0 && a < kSlots) RefreshLabel(a);
}

// ---- Mouse ------------------------------------------------------------------------------

int CInventoryBar::SlotAt(int /*x*/, int y) const {
    // Division rounds toward zero, so a point just above the tray would also give slot 0; the test
    // against top rejects it.
    const int slot = (y - m_slotArea.top) / kSlotHeight;
    return y >= m_slotArea.top && slot < kSlots ? slot : -1;
}

bool CInventoryBar::HitTest(int x, int y) const {
    return kivrect::Holds(kivrect::WithFarEdges(m_hitRect), x, y);
}

// Picks up an item, or puts down the one being dragged. A press outside the tray during a drag
// keeps the drag and raises m_draggedOut, which opens the item to GetDraggedOutItem and
// ConsumeDraggedItem; with no drag such a press is not taken.
bool CInventoryBar::OnMouseDown(int x, int y) {
    if (!HitTest(x, y)) {
        if (!m_dragging) return false;
        m_draggedOut = 1;
        return true;
    }
    const int slot = SlotAt(x, y);
    // Rewritten before the slot is read, so a press finds the gloves whatever a loaded block left
    // there.
    PutGlovesBack();
    if (m_dragging) {
        const int from = m_draggedSlot;
        m_dragging = 0;
        m_draggedSlot = -1;
        SwapSlots(from, slot);
        return true;
    }
    if (slot == -1 || m_slots[slot].item == 0) {
        m_draggedSlot = -1;
        return false;
    }
    m_draggedSlot = slot;
    m_dragging = 1;
    m_draggedOut = 0;
    RefreshLabel(slot);
    return true;
}

// Supports both ways of moving an item. Released on the slot it came from, an item other than the
// ball stays on the pointer until the next press; released on another slot, it is swapped at once.
// After a put-down by press, m_draggedSlot is -1 and the release that follows is not taken.
bool CInventoryBar::OnMouseUp(int x, int y) {
    if (m_draggedSlot == -1) return false;
    if (m_draggedOut) {
        // The main screen has dealt with the item where it was pressed.
        m_draggedOut = 0;
        return true;
    }
    const int item = m_slots[m_draggedSlot].item;
    if (m_dragging && HitTest(x, y)) {
        const int slot = SlotAt(x, y);
        // Click to pick up, click again to put down.
        if (slot == m_draggedSlot && item != kBall) return true;
        // A ball released on its own slot also gets here; from and slot are equal, so SwapSlots
        // only restores the label.
        const int from = m_draggedSlot;
        m_dragging = 0;
        m_draggedSlot = -1;
        SwapSlots(from, slot);
        return true;
    }
    if (!m_dragging || item != kBall) return false;
    if (CInventoryBarLinks::Get().throwBall) CInventoryBarLinks::Get().throwBall(x, y);
    const int slot = m_draggedSlot;
    EndDrag();
    EmptySlot(slot);
    g_Camera.Stop();
    return true;
}

// ---- Using the dragged item -------------------------------------------------------------

int CInventoryBar::GetDraggedItem() const { return m_dragging && m_draggedSlot != -1 ? m_slots[m_draggedSlot].item : 0; }

int CInventoryBar::GetDraggedOutItem() const {
    return m_draggedOut && m_draggedSlot != -1 ? m_slots[m_draggedSlot].item : 0;
}

void CInventoryBar::ConsumeDraggedItem() {
    if (!m_draggedOut || m_draggedSlot == -1) return;
    InventorySlot& s = m_slots[m_draggedSlot];
    if (s.count <= 0) return;  // unlimited (-1) is never used up
    // With 3 left the count drops to 2 and the drag goes on; with 1 left it reaches 0 and the slot
    // is emptied.
    if (--s.count > 0) return;
    const int slot = m_draggedSlot;
    EndDrag();
    EmptySlot(slot);
    g_Camera.Stop();
}

void CInventoryBar::RemoveDraggedItem() {
    if (m_draggedSlot == -1) return;
    const int slot = m_draggedSlot;
    EndDrag();
    EmptySlot(slot);
}

void CInventoryBar::CancelDrag() {
    if (m_dragging) EndDrag();
}

// ---- Drawing ----------------------------------------------------------------------------

void CInventoryBar::DrawItems() const {
    for (int i = 0; i < kSlots; ++i) {
        if (m_slots[i].item == 0 || (m_dragging && i == m_draggedSlot)) continue;
        g_itemCatalog.DrawItemIcon(m_slotArea.left + 36, m_slotArea.top + kSlotHeight * i + 36 + 6, m_slots[i].item,
                                   0, false, false);
    }
}

void CInventoryBar::DrawDraggedItem() const {
    if (m_draggedSlot == -1) return;
    const int item = m_slots[m_draggedSlot].item;
    kivPoint mouse;
    GetMousePosition(&mouse);
    const int variant = m_draggedOut || CItemCatalog::UsesAltIcon(item) ? 1 : 0;
    g_itemCatalog.DrawItemIcon(mouse.x, mouse.y, item, variant, false, false);
    if (item == kBall && !HitTest(mouse.x, mouse.y) && CInventoryBarLinks::Get().drawBallMarker)
        CInventoryBarLinks::Get().drawBallMarker(mouse.x, mouse.y);
}

// ---- Labels -----------------------------------------------------------------------------

kivRect CInventoryBar::SlotRect(int slot) const {
    const int top = m_slotArea.top + kSlotHeight * slot;
    // The bottom edge is one pixel above the next slot's top, so neighbouring labels do not share
    // a row.
    return {m_slotArea.left, top, m_slotArea.right, top + kSlotHeight - 1};
}

kivHintControl* CInventoryBar::GetSlotLabel(int slot, bool existingOnly, kivScene* parent) {
    if (slot < 0 || slot >= kSlots) return nullptr;
    // Labels are made on first request; the text given here is a filler that SetHint replaces
    // before the label is returned.
    if (!existingOnly && !m_labels[slot])
        m_labels[slot] = std::make_unique<kivHintControl>(kLabelId, SlotRect(slot), parent, "xx", kHintColour,
                                                          LabelFont(), nullptr);
    const int item = m_slots[slot].item;
    if (item < 0 || item > kLastConsumable + 1) return nullptr;
    kivHintControl* label = m_labels[slot].get();
    if (!label) return nullptr;
    label->SetHint(ShortDescription(item), kivColour_Default, nullptr, nullptr);
    // The item's name shows as soon as the pointer is over it.
    kivHintControl::SetDefaultHintDelay(0);
    label->SetHintDelay(0);
    return label;
}

void CInventoryBar::RefreshLabel(int slot) {
    kivHintControl* label = m_labels[slot].get();
    if (!label) return;
    const int item = m_slots[slot].item;
    const bool blank = !IsConsumable(item) || (m_dragging && slot == m_draggedSlot);
    label->SetHint(blank ? "" : ShortDescription(item), kivColour_Default, nullptr, nullptr);
}

void CInventoryBar::ReleaseLabels() {
    for (std::unique_ptr<kivHintControl>& label : m_labels) {
        if (!label) continue;
        // The scene lets go of the label before it is destroyed, so it keeps no pointer to a dead
        // child.
        if (kivScene* parent = label->GetHintImpl()->GetParent()) parent->RemoveChild(label.get());
        label.reset();
    }
}
