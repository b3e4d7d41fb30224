#pragma once
#include <cstdint>
#include <string>

class kivImage;

// How tile images are made, drawn and released; wired to the image loader and the screen
// blitter at start-up. A missing function leaves that step out (tiles then draw nothing).
struct TileImageSeam {
    kivImage* (*create)(const std::string& fileName) = nullptr;
    void (*draw)(kivImage* image, int screenX, int screenY) = nullptr;
    void (*destroy)(kivImage* image) = nullptr;
    // A tile without a picture (create gave none) is filled with the plain ground colour.
    void (*fillMissing)(int screenX, int screenY, int size) = nullptr;
};

// The ground of the house world: a 4 x 4 grid of 512 x 512 JPEG tiles, MapX<i>Y<j>.jpg.
class CTiledBackground {
public:
    static constexpr int kTilesPerSide = 4;
    static constexpr int kTiles = kTilesPerSide * kTilesPerSide;
    static constexpr int kTileSize = 512;

    // Tile entry k = i x 4 + j lies at world (i x 512, j x 512).
    static std::string TileFileName(int i, int j);
    static bool ContainsPoint(int x, int y);
    static void SetImageSeam(const TileImageSeam& seam);
    static const TileImageSeam& GetImageSeam();

    void Load();
    void Free();
    // Draws the tiles that reach into the screen rectangle (left, top, right, bottom).
    void Draw(int originX, int originY, int left, int top, int right, int bottom) const;
    // Bit k set: tile k is drawn by Draw with the same arguments.
    uint32_t VisibleTiles(int originX, int originY, int left, int top, int right, int bottom) const;

    int32_t GetTileX(int k) const { return k >= 0 && k < kTiles ? m_tiles[k].x : 0; }
    int32_t GetTileY(int k) const { return k >= 0 && k < kTiles ? m_tiles[k].y : 0; }
    kivImage* GetTileImage(int k) const { return k >= 0 && k < kTiles ? m_tiles[k].image : nullptr; }

private:
    struct Tile {
        kivImage* image = nullptr;  // owned, released through the seam
        int32_t x = 0;
        int32_t y = 0;
    };
    Tile m_tiles[kTiles];
};

extern CTiledBackground g_TiledBackground;
