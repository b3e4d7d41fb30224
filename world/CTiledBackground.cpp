/*
 * Loads the ground tiles through the functions of one shared seam and draws those that reach into
 * a screen rectangle. The seam must be set before Load, because a tile made without a create
 * function stays without a picture until the next Load.
 */
#include "engine/kivRectMaths.h"
#include "world/CTiledBackground.h"

#include <cstdio>

CTiledBackground g_TiledBackground;

namespace {
TileImageSeam g_seam;
}

std::string CTiledBackground::TileFileName(int i, int j) {
    char name[64];
    std::snprintf(name, sizeof name, "%sX%01dY%01d.jpg", "Map", i, j);
    return name;
}

bool CTiledBackground::ContainsPoint(int x, int y) { return kivrect::Holds({0, 0, 2048, 2048}, x, y); }

void CTiledBackground::SetImageSeam(const TileImageSeam& seam) { g_seam = seam; }

const TileImageSeam& CTiledBackground::GetImageSeam() { return g_seam; }

void CTiledBackground::Load() {
    // Releases the old pictures first, as the loop below overwrites their pointers.
    Free();
    for (int i = 0; i < kTilesPerSide; ++i)
        for (int j = 0; j < kTilesPerSide; ++j) {
            Tile& tile = m_tiles[i * kTilesPerSide + j];
            tile.image = g_seam.create ? g_seam.create(TileFileName(i, j)) : nullptr;
            tile.x = i * kTileSize;
            tile.y = j * kTileSize;
        }
}

void CTiledBackground::Free() {
    for (Tile& tile : m_tiles) {
        if (tile.image && g_seam.destroy) g_seam.destroy(tile.image);
        tile.image = nullptr;
    }
}

uint32_t CTiledBackground::VisibleTiles(int originX, int originY, int left, int top, int right, int bottom) const {
    uint32_t visible = 0;
    for (int k = 0; k < kTiles; ++k) {
        // Worked out in 64 bits so that an extreme origin cannot overflow the subtraction.
        const int64_t sx = int64_t{m_tiles[k].x} - originX;
        const int64_t sy = int64_t{m_tiles[k].y} - originY;
        // Edges count as inside: with originX 512 and left 0, a tile at world x 0 ends exactly at
        // screen x 0 and is still drawn.
        if (sy > bottom || sy + kTileSize < top || sx > right || sx + kTileSize < left) continue;
        visible |= 1u << k;
    }
    return visible;
}

void CTiledBackground::Draw(int originX, int originY, int left, int top, int right, int bottom) const {
    const uint32_t visible = VisibleTiles(originX, originY, left, top, right, bottom);
    for (int k = 0; k < kTiles; ++k) {
        if (!(visible & (1u << k))) continue;
        const int x = m_tiles[k].x - originX, y = m_tiles[k].y - originY;
        // A tile that has a picture but no draw function is left out, not filled.
        if (m_tiles[k].image && g_seam.draw)
            g_seam.draw(m_tiles[k].image, x, y);
        else if (!m_tiles[k].image && g_seam.fillMissing)
            g_seam.fillMissing(x, y, kTileSize);
    }
}
