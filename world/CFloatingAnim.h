#pragma once
#include <cstdint>

#include "world/IVillagerAttachment.h"

class CCamera;
class kivImageGrid;

// The drawing services the floating animations need: image grids by image id, cell sizes,
// the world draw list, the screen and the camera. The game wires the image table, draw
// list and camera in at start-up; without a canvas the pool still runs and draws nothing.
class IFloatingAnimCanvas {
public:
    virtual kivImageGrid* GetImageGrid(int32_t imageId) = 0;          // theImageTable::GetImageGrid
    virtual bool GetCellSize(kivImageGrid* grid, int32_t* width, int32_t* height) = 0;
    virtual void AddToDrawList(int32_t slot, int32_t layer, int32_t y) = 0;  // CDrawList::Add, kind 5
    virtual void DrawWorldCell(kivImageGrid* grid, int32_t x, int32_t y, int32_t cell, float alpha) = 0;
    virtual void DrawScreenCell(kivImageGrid* grid, int32_t x, int32_t y, int32_t cell) = 0;
    virtual void GetViewOrigin(int32_t* x, int32_t* y) = 0;           // camera view origin

protected:
    ~IFloatingAnimCanvas() = default;
};

enum eFloatMotion : int32_t {
    eFloatMotion_None = -1,
    eFloatMotion_Rise2 = 0,
    eFloatMotion_Sink2 = 1,
    eFloatMotion_Thrown = 2,
    eFloatMotion_Still = 3,
    eFloatMotion_Rise10 = 4,
};

// Row of the kind table: image id, frame count, random start frame, depth offset
// (0 = sort by the cell height).
struct FloatingAnimKind {
    int32_t imageId;
    int32_t frameCount;
    bool randomStart;
    int32_t depthOffset;
};

// The pool of short world animations and props (water, steam, sparkles, bees, screens,
// thrown and fading items). Frames advance on the pool's own step clock: one step every
// seventh Update.
class CFloatingAnim final : public IVillagerAttachment {
public:
    static constexpr int kSlotCount = 512;
    static constexpr int kKindCount = 64;
    static constexpr int kCrowdedKindSlots = 101;  // kinds 3, 17, 18 stay in slots 0..100
    static constexpr int32_t kScreenLayer = 10;
    static constexpr int32_t kDrawListKind = 5;

    struct Slot {
        int32_t kind = -1;  // -1 free
        int32_t motion = eFloatMotion_None;
        int32_t x = 0, y = 0;
        bool centred = false;
        int32_t frame = 0;
        int32_t frameCount = 0;
        int32_t frameDelay = 0;  // steps per frame; negative advances 1 + |delay| cells per step
        int32_t delayCounter = 0;
        int32_t offsetX = 0, offsetY = 0;
        int32_t speedX = 0, speedY = 0;
        int32_t fixedCell = -1;  // fading kinds 12 and 16 show one cell
        bool loop = false;
        int32_t layer = 0;
    };

    static const FloatingAnimKind kKinds[kKindCount];

    CFloatingAnim();

    void SetCanvas(IFloatingAnimCanvas* canvas) { m_canvas = canvas; }
    bool HasCanvas() const { return m_canvas != nullptr; }
    // Loading step: the kinds' image grids, kept apart from the static kind table.
    void LoadImages();
    // Drops the kinds' pictures before the image table that owns them goes.
    void ReleaseImages();

    // The slot used, or -1 when the pool (or the crowded kinds' share of it) is full.
    // For kinds 12 and 16 motionOrCell is the fixed cell and the slot does not move.
    int32_t Add(int32_t kind, int32_t x, int32_t y, int32_t frameDelay, bool loop, int32_t motionOrCell,
                int32_t layer, bool centred);
    int32_t AddAt(int32_t kind, int32_t x, int32_t y);
    void RemoveKind(int32_t kind);
    int32_t CountKind(int32_t kind) const;
    void Clear();

    void Release(int32_t slot) override;
    void SetPosition(int32_t slot, int32_t x, int32_t y) override;

    void Update();
    void QueueDraw();
    void DrawSlot(int32_t slot);
    void DrawScreenLayer();
    bool HitTest(int32_t x, int32_t y, int32_t kind, int32_t n);

    const Slot& GetSlot(int32_t slot) const { return m_slots[slot]; }
    kivImageGrid* GetKindGrid(int32_t kind) const { return IsKind(kind) ? m_kindGrids[kind] : nullptr; }

private:
    static bool IsKind(int32_t kind) { return kind >= 0 && kind < kKindCount; }
    static bool IsSlot(int32_t slot) { return slot >= 0 && slot < kSlotCount; }
    static void StepSlot(Slot& s);
    void CellSize(const Slot& s, int32_t* w, int32_t* h);

    Slot m_slots[kSlotCount];
    uint32_t m_stepCounter = 0;
    kivImageGrid* m_kindGrids[kKindCount] = {};
    IFloatingAnimCanvas* m_canvas = nullptr;
    bool m_fullLogged = false;
};

extern CFloatingAnim g_floatingAnims;

// Start-up wiring of the global pool: the image table's grids, the world draw list (kind 5
// draws a slot), the screen for layer 10 and the camera whose view origin the hit test
// takes away (null: origin 0, 0). LoadImages still runs at its loading step.
void ConnectFloatingAnimsToGame(const CCamera* camera);
