/*
 * Turns an asked size into a count of columns and rows, then paints them row by row from the cells
 * of the grid. The insets are shared by all frames and are read both when tiles are counted and
 * when a size is reported. They should therefore be set before frames are made: a later change
 * alters the reported size of a frame but not its tile count until SetSize runs again.
 */
#include "engine/kivTiledBackground.h"

#include <algorithm>

#include "engine/kivImage.h"
#include "engine/kivScreen.h"

namespace {
int g_insetX = 0;
int g_insetY = 0;

// Tiles needed to cover size + inset, at least two (a corner on each side).
int TilesFor(int size, int inset, int tile) {
    // A grid without a cell size must not divide by zero; it covers nothing anyway.
    const int t = std::max(tile, 1);
    // Rounds up: size 100, inset 10 and tile 32 give 141 / 32 = 4 tiles. They cover 128, and
    // GetWidth then reports 118.
    return std::max((size + inset + t - 1) / t, 2);
}
}  // namespace

void kivTiledBackground::SetInsets(int x, int y) {
    g_insetX = x;
    g_insetY = y;
}
int kivTiledBackground::GetInsetX() { return g_insetX; }
int kivTiledBackground::GetInsetY() { return g_insetY; }

kivTiledBackground::kivTiledBackground(kivImageGrid* grid, int width, int height)
    : m_grid(grid) {
    if (grid) {
        m_tileWidth = grid->GetCellWidth();
        m_tileHeight = grid->GetCellHeight();
    }
    // Must follow the reading of the cell size, which the tile counts are divided by.
    SetSize(width, height);
}

void kivTiledBackground::SetSize(int width, int height) {
    m_columns = TilesFor(width, g_insetX, m_tileWidth);
    m_rows = TilesFor(height, g_insetY, m_tileHeight);
}

int kivTiledBackground::GetWidth() { return m_columns * m_tileWidth - g_insetX; }
int kivTiledBackground::GetHeight() { return m_rows * m_tileHeight - g_insetY; }

void kivTiledBackground::DrawRow(kivScreen* screen, int x, int y, int leftCell, int middleCell, int rightCell,
                                 float alpha) {
    screen->DrawCellAlpha(m_grid, x, y, leftCell, alpha);
    // With two columns the loop does not run and the corners meet.
    for (int i = 1; i <= m_columns - 2; ++i) screen->DrawCellAlpha(m_grid, x + i * m_tileWidth, y, middleCell, alpha);
    screen->DrawCellAlpha(m_grid, x + (m_columns - 1) * m_tileWidth, y, rightCell, alpha);
}

void kivTiledBackground::Draw(int x, int y, float alpha) {
    kivScreen* screen = kivScreen::GetInstance();
    if (!m_grid || !screen || m_tileWidth < 1 || m_tileHeight < 1) return;
    DrawRow(screen, x, y, kTopLeft, kTop, kTopRight, alpha);
    for (int j = 1; j <= m_rows - 2; ++j) DrawRow(screen, x, y + j * m_tileHeight, kLeft, kCentre, kRight, alpha);
    DrawRow(screen, x, y + (m_rows - 1) * m_tileHeight, kBottomLeft, kBottom, kBottomRight, alpha);
}
