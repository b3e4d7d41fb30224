#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace house {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

constexpr Rgba Hex(uint32_t rgb, uint8_t a = 255) {
    return Rgba{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), a};
}
Rgba Shade(Rgba c, float f);  // f > 0 lightens toward white, f < 0 darkens toward black
Rgba WithAlpha(Rgba c, uint8_t a);

// An RGBA picture with the few primitives the house art is drawn with: flat fills, soft
// vertical shading and dark outlines. Coordinates are pixels of this canvas; a canvas made
// with a supersampling factor takes its primitives in final pixels and is averaged down
// when saved, which smooths every edge.
class Canvas {
public:
    Canvas(int width, int height, int supersample = 1);

    int Width() const { return m_w / m_s; }
    int Height() const { return m_h / m_s; }
    // Where drawing's (0, 0) lies on the canvas, in final pixels: a canvas larger than the
    // drawing keeps what the drawing puts beyond its own box.
    void SetOrigin(int x, int y) {
        m_ox = x;
        m_oy = y;
    }

    void Clear(Rgba c);
    void FillRect(float x0, float y0, float x1, float y1, Rgba c);
    void FillRoundRect(float x0, float y0, float x1, float y1, float radius, Rgba c);
    void FillEllipse(float cx, float cy, float rx, float ry, Rgba c);
    void FillPolygon(const std::vector<float>& xy, Rgba c);
    void Line(float x0, float y0, float x1, float y1, float width, Rgba c);

    // A filled shape with a darker outline and a soft top-light shading.
    void Box(float x0, float y0, float x1, float y1, Rgba c, float radius = 3, float outline = 1.5f);
    void Ball(float cx, float cy, float rx, float ry, Rgba c, float outline = 1.5f);
    // A blurred dark ellipse under an object.
    void Shadow(float cx, float cy, float rx, float ry, float strength = 0.35f);

    // Pixels of another canvas at its final size, blended over this one at (x, y).
    void Paste(const Canvas& other, int x, int y, bool mirror = false);
    // Copies the final-size region into a new canvas (no supersampling).
    Canvas Crop(int x, int y, int w, int h) const;

    // Final-size pixels (averaged down), rows top to bottom.
    std::vector<Rgba> Resolve() const;

    void BlendPixel(int x, int y, Rgba c);  // raw (supersampled) pixel
    Rgba RawPixel(int x, int y) const { return m_px[static_cast<size_t>(y) * m_w + x]; }

private:
    template <class Inside>
    void Cover(float x0, float y0, float x1, float y1, Rgba c, Inside inside);

    int m_w, m_h, m_s;
    int m_ox = 0, m_oy = 0;
    std::vector<Rgba> m_px;
};

// Writers report false (with errno-style text on stderr) instead of throwing.
bool WritePng(const std::string& path, const std::vector<Rgba>& px, int w, int h);
bool WriteJpeg(const std::string& path, const std::vector<Rgba>& px, int w, int h, int quality);

// Pictures laid side by side: cell k of a strip is at x = k * cellWidth.
std::vector<Rgba> Strip(const std::vector<Canvas>& cells, int& width, int& height);

}  // namespace house
