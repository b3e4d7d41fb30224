/*
 * Collects a frame's visible objects, draws them in depth order, and maps world positions to the
 * screen for the painter calls. SetView comes first in a frame, because it empties the list and
 * fixes the scroll and zoom the Draw methods read. Add then fills the list, and DrawAll sorts it
 * and passes each entry's index to the handler set for its kind. Handlers and painter carry over
 * between frames.
 */
#include "services/CDrawList.h"

CDrawList g_DrawList;

CDrawList::CDrawList() { SetView(0, 0, 1.0f); }

void CDrawList::SetView(int32_t scrollX, int32_t scrollY, float zoom) {
    m_count = 0;
    m_scrollX = scrollX;
    m_scrollY = scrollY;
    m_zoom = zoom;
    // Truncated, not rounded: a zoom of 0.755 gives 75. Positions and tinted cells use m_zoom
    // itself.
    m_zoomPercent = static_cast<int32_t>(zoom * 100);
}

bool CDrawList::Add(int kind, int index, int layer, int y) {
    if (m_count >= kCapacity) return false;  // those objects are not drawn this frame
    // Two's-complement wrap keeps the key what the layer and y packing always gave.
    const uint32_t key = (static_cast<uint32_t>(layer) << 16) + static_cast<uint32_t>(y);
    // Layer 1 with y -1 gives 65535, just below layer 1 with y 0 at 65536. A y above 65535 reaches
    // into the next layer's keys.
    m_entries[m_count++] = {kind, index, static_cast<int32_t>(key)};
    return true;
}

void CDrawList::Sort() {
    // Insertion sort: successive frames give nearly sorted lists, and it is stable.
    for (int i = 1; i < m_count; ++i) {
        const Entry e = m_entries[i];
        int j = i;
        // The strict comparison stops at an equal key, so entries added earlier are drawn first.
        for (; j > 0 && m_entries[j - 1].key > e.key; --j) m_entries[j] = m_entries[j - 1];
        m_entries[j] = e;
    }
}

void CDrawList::DrawAll() {
    Sort();
    for (int i = 0; i < m_count; ++i) {
        const Entry& e = m_entries[i];
        // Add stores any kind unchecked, so this test keeps the index inside m_handlers.
        if (e.kind < 1 || e.kind > kMaxKind) continue;
        if (DrawHandler handler = m_handlers[e.kind]) handler(e.index);
    }
}

bool CDrawList::SetHandler(int kind, DrawHandler handler) {
    if (kind < 1 || kind > kMaxKind || kind == kKindUnused) return false;
    m_handlers[kind] = handler;
    return true;
}

// The cast drops the fraction toward zero before the scroll is added: at zoom 0.5, world 3 gives 1
// and -3 gives -1.
int32_t CDrawList::ToScreenX(int32_t worldX) const { return m_scrollX + static_cast<int32_t>(m_zoom * worldX); }

int32_t CDrawList::ToScreenY(int32_t worldY) const { return m_scrollY + static_cast<int32_t>(m_zoom * worldY); }

void CDrawList::DrawImage(kivImage* image, int worldX, int worldY, float alpha) const {
    if (m_painter.imageAlphaScaled)
        m_painter.imageAlphaScaled(image, ToScreenX(worldX), ToScreenY(worldY), alpha, m_zoomPercent, false);
}

void CDrawList::DrawImageScaled(kivImage* image, int worldX, int worldY, float scale, float alpha,
                                bool centred) const {
    if (!m_painter.imageAlphaScaled) return;
    const kivBatchItem item = ScaledItem(worldX, worldY, scale, alpha, centred);
    m_painter.imageAlphaScaled(image, item.x, item.y, item.alpha, item.percent, item.centred);
}

kivBatchItem CDrawList::ScaledItem(int worldX, int worldY, float scale, float alpha, bool centred) const {
    // The percent is truncated a second time: 75 at scale 0.5 gives 37.
    return kivBatchItem{ToScreenX(worldX), ToScreenY(worldY), static_cast<int>(m_zoomPercent * scale), alpha, centred};
}

void CDrawList::DrawImageBatch(kivImage* image, const kivBatchItem* items, int count) const {
    if (m_painter.imageBatch) {
        // Items already hold screen positions and percents, so a later SetView does not move them.
        m_painter.imageBatch(image, items, count);
        return;
    }
    if (!m_painter.imageAlphaScaled) return;
    for (int i = 0; i < count; ++i)
        m_painter.imageAlphaScaled(image, items[i].x, items[i].y, items[i].alpha, items[i].percent, items[i].centred);
}

void CDrawList::DrawGridCell(kivImageGrid* grid, int worldX, int worldY, int cell, float alpha) const {
    if (m_painter.cellAlphaScaled)
        m_painter.cellAlphaScaled(grid, ToScreenX(worldX), ToScreenY(worldY), cell, alpha, m_zoomPercent, false);
}

void CDrawList::DrawGridCellAt(kivImageGrid* grid, int worldX, int worldY, int row, int column, float scale,
                               float alpha) const {
    if (m_painter.gridCellAlphaScaled)
        m_painter.gridCellAlphaScaled(grid, ToScreenX(worldX), ToScreenY(worldY), row, column, alpha,
                                      static_cast<int>(m_zoomPercent * scale), false);
}

void CDrawList::DrawTintedGridCell(kivImageGrid* grid, int worldX, int worldY, int cell, uint32_t tint,
                                   float alpha, float scale) const {
    if (m_painter.cellTinted)
        m_painter.cellTinted(grid, ToScreenX(worldX), ToScreenY(worldY), cell, tint, alpha, scale * m_zoom);
}
