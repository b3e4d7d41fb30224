#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "engine/kivEventHandler.h"

class kivHintControl;
class kivRecordStream;
class kivScene;

struct InventorySlot {
    int32_t item = 0;   // 0 = empty
    int32_t count = 0;  // -1 = unlimited
    bool operator==(const InventorySlot&) const = default;
};

// The toy ball lives elsewhere; the bar only throws it and draws its aiming marker.
// Empty links do nothing.
struct CInventoryBarLinks {
    static CInventoryBarLinks& Get();
    void Clear() { *this = CInventoryBarLinks(); }

    std::function<void(int x, int y)> throwBall;
    std::function<void(int x, int y)> drawBallMarker;
};

// The tool tray at the left edge of the main screen: nine slots, the two gloves in
// slots 0 and 1 (unlimited), bought consumables in slots 2..8. Items are dragged out
// onto the house, rearranged between slots, and the ball is thrown into the world.
class CInventoryBar {
public:
    static constexpr int kSlots = 9;
    static constexpr int kSlotHeight = 73;
    static constexpr int kFirstFreeSlot = 2;
    static constexpr int kPraiseGlove = 1;
    static constexpr int kScoldGlove = 2;
    static constexpr int kBall = 3;
    static constexpr int kLastConsumable = 224;
    static constexpr int kLabelId = 100;
    static constexpr size_t kBlockSize = 72;

    CInventoryBar();
    ~CInventoryBar();
    CInventoryBar(const CInventoryBar&) = delete;
    CInventoryBar& operator=(const CInventoryBar&) = delete;

    // Plugs g_inventoryBar into the game state's family record (reset, check, load,
    // save). Start-up.
    static void ConnectToGame();

    void Reset();
    // The 72-byte block: nine slots of {item, count}. Check refuses a block with a
    // count below -1 (no game ever writes one); Load refuses the same without changing
    // anything, and otherwise empties items outside 0..224.
    static bool Check(std::span<const uint8_t> block);
    bool Load(std::span<const uint8_t> block);
    bool Save(std::span<uint8_t> block) const;

    void DrawItems() const;
    void DrawDraggedItem() const;

    bool OnMouseDown(int x, int y);
    bool OnMouseUp(int x, int y);
    bool HitTest(int x, int y) const;

    bool AddItem(int id, int count);
    void AddAndDrag(int id);
    bool HasFreeSlot() const { return FindFreeSlot() != -1; }
    bool Contains(int id) const;

    int GetDraggedItem() const;
    int GetDraggedOutItem() const;
    void ConsumeDraggedItem();
    void RemoveDraggedItem();
    void CancelDrag();

    // The slot's hover label, created on demand unless existingOnly. The bar owns the
    // labels; a scene that adds them as children takes them out again (ReleaseLabels)
    // before it deletes its children.
    kivHintControl* GetSlotLabel(int slot, bool existingOnly, kivScene* parent);
    // Takes every label out of its scene and deletes it.
    void ReleaseLabels();

    const InventorySlot& GetSlot(int slot) const;
    int GetDraggedSlot() const { return m_draggedSlot; }
    bool IsDragging() const { return m_dragging != 0; }
    bool IsDraggedOut() const { return m_draggedOut != 0; }
    const kivRect& GetSlotArea() const { return m_slotArea; }
    int SlotAt(int x, int y) const;

private:
    struct Saved {
        InventorySlot slots[kSlots];
    };
    static void Transfer(kivRecordStream& s, Saved& saved);
    static bool Decode(std::span<const uint8_t> block, Saved& out);

    int FindFreeSlot() const;
    void SwapSlots(int a, int b);
    void RefreshLabel(int slot);
    void EmptySlot(int slot);
    void EndDrag();
    void PutGlovesBack();
    kivRect SlotRect(int slot) const;

    InventorySlot m_slots[kSlots];
    std::unique_ptr<kivHintControl> m_labels[kSlots];
    int32_t m_slotCount = kSlots;
    int32_t m_slotHeight = kSlotHeight;
    kivRect m_slotArea = {0, 0, 73, kSlots * kSlotHeight};
    kivRect m_hitRect = {0, 0, 73, kSlots * kSlotHeight};
    int32_t m_draggedSlot = -1;
    uint8_t m_dragging = 0;
    uint8_t m_draggedOut = 0;
};

extern CInventoryBar g_inventoryBar;
