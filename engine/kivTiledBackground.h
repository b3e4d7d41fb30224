#pragma once
#include <cstdint>

class kivImageGrid;
class kivScreen;

// Paints a frame of a given size; hints and dialogs draw their boxes through it.
class kivBackground {
public:
    virtual ~kivBackground() = default;
    virtual void SetSize(int width, int height) = 0;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    virtual void Draw(int x, int y, float alpha) = 0;
};

// A frame tiled from a 3 x 3 image grid: corners, edges and a centre, repeated to cover
// the asked size. The painted area is a whole number of tiles; the size reported back
// is smaller by the engine-wide insets, the part of the outer tiles that is shadow
// and border rather than dialog.
class kivTiledBackground : public kivBackground {
public:
    // Cell indices of the frame grid by position.
    static constexpr int kTopLeft = 8;
    static constexpr int kTop = 1;
    static constexpr int kTopRight = 0;
    static constexpr int kLeft = 3;
    static constexpr int kCentre = 7;
    static constexpr int kRight = 2;
    static constexpr int kBottomLeft = 5;
    static constexpr int kBottom = 4;
    static constexpr int kBottomRight = 6;

    // The grid is not owned. A grid without cells paints nothing.
    kivTiledBackground(kivImageGrid* grid, int width, int height);
    ~kivTiledBackground() override = default;

    void SetSize(int width, int height) override;
    int GetWidth() override;
    int GetHeight() override;
    void Draw(int x, int y, float alpha) override;

    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    int GetTileWidth() const { return m_tileWidth; }
    int GetTileHeight() const { return m_tileHeight; }

    // Engine-wide insets, 0 until the game sets them at start-up.
    static void SetInsets(int x, int y);
    static int GetInsetX();
    static int GetInsetY();

private:
    void DrawRow(kivScreen* screen, int x, int y, int leftCell, int middleCell, int rightCell, float alpha);

    int m_tileWidth = 0;
    int m_tileHeight = 0;
    int m_columns = 2;
    int m_rows = 2;
    kivImageGrid* m_grid = nullptr;
};
