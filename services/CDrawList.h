#pragma once
#include <cstdint>

#include "engine/kivBatchItem.h"

class kivImage;
class kivImageGrid;

// The screen blitters the draw list hands its scaled draws to; wired to the screen at
// start-up. A missing function leaves that draw out.
struct DrawListPainter {
    void (*imageAlphaScaled)(kivImage* image, int x, int y, float alpha, int percent, bool centred) = nullptr;
    void (*cellAlphaScaled)(kivImageGrid* grid, int x, int y, int cell, float alpha, int percent,
                            bool centred) = nullptr;
    void (*gridCellAlphaScaled)(kivImageGrid* grid, int x, int y, int row, int column, float alpha,
                                int percent, bool centred) = nullptr;
    void (*cellTinted)(kivImageGrid* grid, int x, int y, int cell, uint32_t tint, float alpha,
                       float scale) = nullptr;
    // Many scaled draws of one picture in order; without it each item goes through
    // imageAlphaScaled.
    void (*imageBatch)(kivImage* image, const kivBatchItem* items, int count) = nullptr;
};

// The depth order of the house world for one frame: the world managers add one entry per
// visible object, then the entries are drawn back to front by calling each entry's manager.
class CDrawList {
public:
    static constexpr int kCapacity = 1024;
    static constexpr int kMaxKind = 11;
    // Kinds and the manager operation each one calls with the entry's index.
    enum Kind : int32_t {
        kKindToyBall = 1,           // theToyBall::Draw
        kKindBird = 2,              // theBirds::DrawBird
        kKindCollectable = 3,       // CCollectableItem::DrawItem
        kKindEnvironment = 4,       // CEnvironment::DrawListItem (draws nothing)
        kKindFloatingAnim = 5,      // CFloatingAnim::DrawSlot
        kKindUnused = 6,            // no entry uses it
        kKindVillager = 7,          // CVillagerManager::DrawVillager (index, opacity 1.0)
        kKindPet = 8,               // CPetManager::DrawPet
        kKindFurniture = 9,         // CFurnitureManager::DrawObject
        kKindHailStone = 10,        // CHailShower::DrawShower (one entry for every stone)
        kKindSnowFlake = 11,        // CSnowfall::DrawSettled (one entry for every settled flake)
    };
    using DrawHandler = void (*)(int index);

    struct Entry {
        int32_t kind;
        int32_t index;
        int32_t key;  // (layer << 16) + y
    };

    CDrawList();

    // Starts a frame: empties the list and sets the view (screen offset of world (0, 0)).
    void SetView(int32_t scrollX, int32_t scrollY, float zoom);
    // False (and nothing added) when the frame's 1,024 entries are used up.
    bool Add(int kind, int index, int layer, int y);
    // Sorts by key, keeping the order of adding among equal keys, and draws every entry.
    void DrawAll();

    // The manager operation of a kind (1..11 but 6); false for any other kind.
    bool SetHandler(int kind, DrawHandler handler);
    // The operation of a kind; null for a kind without one or outside the table.
    DrawHandler GetHandler(int kind) const { return kind >= 1 && kind <= kMaxKind ? m_handlers[kind] : nullptr; }
    void SetPainter(const DrawListPainter& painter) { m_painter = painter; }
    const DrawListPainter& GetPainter() const { return m_painter; }

    int32_t ToScreenX(int32_t worldX) const;
    int32_t ToScreenY(int32_t worldY) const;

    void DrawImage(kivImage* image, int worldX, int worldY, float alpha) const;
    void DrawImageScaled(kivImage* image, int worldX, int worldY, float scale, float alpha, bool centred) const;
    // The screen draw that DrawImageScaled makes of these arguments, to be drawn later in
    // a batch.
    kivBatchItem ScaledItem(int worldX, int worldY, float scale, float alpha, bool centred) const;
    // Items made by ScaledItem, drawn in order.
    void DrawImageBatch(kivImage* image, const kivBatchItem* items, int count) const;
    void DrawGridCell(kivImageGrid* grid, int worldX, int worldY, int cell, float alpha) const;
    void DrawGridCellAt(kivImageGrid* grid, int worldX, int worldY, int row, int column, float scale,
                        float alpha) const;
    void DrawTintedGridCell(kivImageGrid* grid, int worldX, int worldY, int cell, uint32_t tint, float alpha,
                            float scale) const;

    int GetCount() const { return m_count; }
    const Entry& GetEntry(int i) const { return m_entries[i]; }
    int32_t GetScrollX() const { return m_scrollX; }
    int32_t GetScrollY() const { return m_scrollY; }
    float GetZoom() const { return m_zoom; }
    int32_t GetZoomPercent() const { return m_zoomPercent; }

private:
    void Sort();

    Entry m_entries[kCapacity];
    int32_t m_count = 0;
    int32_t m_scrollX = 0;
    int32_t m_scrollY = 0;
    float m_zoom = 1.0f;
    int32_t m_zoomPercent = 100;
    DrawHandler m_handlers[kMaxKind + 1] = {};
    DrawListPainter m_painter;
};

extern CDrawList g_DrawList;
