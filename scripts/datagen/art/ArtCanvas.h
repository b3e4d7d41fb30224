#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A small RGBA painter for the generated art: flat shapes with a one-pixel outline and a
// soft light from the upper left, anti-aliased by distance to the shape's edge. Every
// shape is drawn "over" what is already there, so parts are painted back to front.
namespace artgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

constexpr Rgba kOutline{40, 30, 36, 255};

Rgba Mix(Rgba a, Rgba b, float t);
Rgba Shade(Rgba c, float factor);  // factor > 1 lightens, < 1 darkens
Rgba WithAlpha(Rgba c, uint8_t a);

struct Vec {
    float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, float s) { return {a.x * s, a.y * s}; }
Vec Lerp(Vec a, Vec b, float t);

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});

    int Width() const { return m_w; }
    int Height() const { return m_h; }
    const std::vector<uint8_t>& Pixels() const { return m_px; }
    Rgba Get(int x, int y) const;
    void Set(int x, int y, Rgba c);
    // Blends colour c with coverage 0..1 over the pixel.
    void Blend(int x, int y, Rgba c, float coverage);

    // Clip rectangle for every shape (cell painting); Reset gives the whole canvas.
    void Clip(int x, int y, int w, int h);
    void ResetClip();

    // Filled shapes. `outline` > 0 draws an outline ring of that width in kOutline first.
    void Ellipse(Vec c, float rx, float ry, Rgba fill, float outline = 1.0f, bool light = true);
    void Capsule(Vec a, Vec b, float radius, Rgba fill, float outline = 1.0f, bool light = true);
    void RoundRect(float x, float y, float w, float h, float radius, Rgba fill, float outline = 1.0f,
                   bool light = true);
    void Polygon(const std::vector<Vec>& points, Rgba fill, float outline = 1.0f, bool light = true);
    void Line(Vec a, Vec b, float width, Rgba colour);
    void Rect(int x, int y, int w, int h, Rgba c);  // plain fill, no blending
    void VerticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom);
    void Blit(const Canvas& src, int dx, int dy);   // "over" blend of a whole canvas

    // The outline's colour of every shape from now on (kOutline at first).
    void SetOutlineColour(Rgba c) { m_outline = c; }
    // A cool light caught along the upper left edge of every lit shape from now on: each
    // edge pixel is mixed toward `colour` until its blue reaches `leastBlue` (0: none), so
    // that fills of much blue stay as they are. It keeps a figure's edges apart from a dark
    // blue ground.
    void SetRimLight(Rgba colour, int leastBlue) {
        m_rim = colour;
        m_rimBlue = leastBlue;
    }

private:
    template <typename Dist>
    Rgba RimLit(Rgba c, Vec p, Dist dist) const;
    template <typename Dist>
    void Paint(float x0, float y0, float x1, float y1, Dist dist, Rgba fill, float outline, bool light);

    int m_w = 0, m_h = 0;
    int m_cx0 = 0, m_cy0 = 0, m_cx1 = 0, m_cy1 = 0;
    Rgba m_outline = kOutline, m_rim{};
    int m_rimBlue = 0;
    std::vector<uint8_t> m_px;
};

// Deterministic pseudo-random numbers for variety in the art (never the game's generator).
uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0);
float Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0);

// Encoders and output. Files are written to "<path>.tmp" and renamed into place.
// rowsPerFlush > 0: a sheet whose rows of cells are rowsPerFlush pixels high, written so
// that each row of cells can be decoded on its own.
bool WritePng(const std::string& path, const Canvas& c, int rowsPerFlush = 0);
bool WriteJpeg(const std::string& path, const Canvas& c, int quality = 88);
bool WriteBytes(const std::string& path, const void* data, size_t size);
bool MakeFolders(const std::string& filePath);

}  // namespace artgen
