/*
 * Draws antialiased shapes into an enlarged pixel buffer, then averages it down to final size and
 * encodes it as PNG or JPEG. Each shape hands a bounding box and a point-in-shape test to one
 * shared rasteriser, which blends the covered raw pixels, so later shapes lie over earlier ones.
 * Box, ball and shadow are layers of those simpler shapes. Drawing and pasting shift by the canvas
 * origin, whereas resolving and cropping count from the canvas corner. The file writers take plain
 * final-size pixels, as resolving or joining cells into a strip yields them.
 */
#include "Canvas.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace house {

namespace {
// Adding a half before the cast rounds to nearest; the clamp comes first, so 255 becomes 255.5 and
// still truncates to 255.
uint8_t Clamp8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }
}  // namespace

// Moves each channel the fraction |f| of its way to white or black and keeps alpha: 200 at f =
// -0.45 gives 110, at f = 0.35 it gives 219.
Rgba Shade(Rgba c, float f) {
    const float t = f > 0 ? 255.0f : 0.0f;
    const float k = std::fabs(f);
    return Rgba{Clamp8(c.r + (t - c.r) * k), Clamp8(c.g + (t - c.g) * k), Clamp8(c.b + (t - c.b) * k), c.a};
}

Rgba WithAlpha(Rgba c, uint8_t a) {
    c.a = a;
    return c;
}

// The buffer is sized from m_w and m_h, so these must stay declared before m_px in the class. It
// starts fully transparent, which lets unpainted areas stay clear in the result.
Canvas::Canvas(int width, int height, int supersample)
    : m_w(width * supersample), m_h(height * supersample), m_s(supersample),
      m_px(static_cast<size_t>(m_w) * m_h, Rgba{0, 0, 0, 0}) {}

void Canvas::Clear(Rgba c) { std::fill(m_px.begin(), m_px.end(), c); }

// Source-over blending with colours not premultiplied by alpha. Coordinates are raw and ignore the
// origin; points outside are dropped, so callers need not clip.
void Canvas::BlendPixel(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h || c.a == 0) return;
    Rgba& d = m_px[static_cast<size_t>(y) * m_w + x];
    // An opaque source hides what is there, and an empty pixel has no colour to mix in, so both
    // cases simply store the source.
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    const float sa = c.a / 255.0f, da = d.a / 255.0f;
    // Half cover over half cover gives 0.5 + 0.5 * 0.5 = 0.75. This can't be zero here, as a clear
    // source has already returned, so the division below holds.
    const float oa = sa + da * (1 - sa);
    auto mix = [&](uint8_t s, uint8_t t) { return Clamp8((s * sa + t * da * (1 - sa)) / oa); };
    d = Rgba{mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), Clamp8(oa * 255)};
}

template <class Inside>
void Canvas::Cover(float x0, float y0, float x1, float y1, Rgba c, Inside inside) {
    const float s = static_cast<float>(m_s), ox = static_cast<float>(m_ox), oy = static_cast<float>(m_oy);
    const int ix0 = std::max(0, static_cast<int>(std::floor((x0 + ox) * s)));
    const int iy0 = std::max(0, static_cast<int>(std::floor((y0 + oy) * s)));
    const int ix1 = std::min(m_w, static_cast<int>(std::ceil((x1 + ox) * s)));
    const int iy1 = std::min(m_h, static_cast<int>(std::ceil((y1 + oy) * s)));
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            const float px = (x + 0.5f) / s - ox, py = (y + 0.5f) / s - oy;
            if (inside(px, py)) BlendPixel(x, y, c);
        }
}

// The far edges are excluded, so two translucent rectangles that share an edge don't both blend
// the pixels along it.
void Canvas::FillRect(float x0, float y0, float x1, float y1, Rgba c) {
    Cover(x0, y0, x1, y1, c, [&](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
}

void Canvas::FillRoundRect(float x0, float y0, float x1, float y1, float r, Rgba c) {
    r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
    Cover(x0, y0, x1, y1, c, [&](float x, float y) {
        // The nearest point of the rectangle shrunk by r: along the straight sides the distance is
        // within r anyway, so only the corners get cut. With r = 0 the whole rectangle passes.
        const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        const float dx = x - cx, dy = y - cy;
        return x >= x0 && x < x1 && y >= y0 && y < y1 && dx * dx + dy * dy <= r * r;
    });
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
    // Besides preventing a division by zero, this lets Ball pass radii that its outline has used
    // up: that layer is just not drawn.
    if (rx <= 0 || ry <= 0) return;
    Cover(cx - rx, cy - ry, cx + rx, cy + ry, c, [&](float x, float y) {
        const float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0f;
    });
}

// Takes x, y pairs; the last point joins the first by itself. Fewer than three points draw
// nothing.
void Canvas::FillPolygon(const std::vector<float>& p, Rgba c) {
    const size_t n = p.size() / 2;
    if (n < 3) return;
    float x0 = p[0], x1 = p[0], y0 = p[1], y1 = p[1];
    for (size_t i = 0; i < n; ++i) {
        x0 = std::min(x0, p[2 * i]);
        x1 = std::max(x1, p[2 * i]);
        y0 = std::min(y0, p[2 * i + 1]);
        y1 = std::max(y1, p[2 * i + 1]);
    }
    Cover(x0, y0, x1, y1, c, [&](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const float xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
            // Even-odd rule: each edge crossed to the right of the point flips the answer, so
            // doubly enclosed parts are holes. The first test fails for horizontal edges, which
            // keeps yj - yi from being zero.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    });
}

void Canvas::Line(float x0, float y0, float x1, float y1, float w, Rgba c) {
    const float dx = x1 - x0, dy = y1 - y0;
    // The floor keeps a line of no length from dividing by zero; it becomes a dot of diameter w.
    const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
    const float h = w / 2;
    Cover(std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h, c,
          [&](float x, float y) {
              // Position of the nearest point along the segment; clamping it to the ends gives the
              // line round caps.
              const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f);
              const float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
              return ex * ex + ey * ey <= h * h;
          });
}

void Canvas::Box(float x0, float y0, float x1, float y1, Rgba c, float radius, float outline) {
    FillRoundRect(x0, y0, x1, y1, radius, Shade(c, -0.45f));
    const float o = outline;
    const float h = y1 - y0 - 2 * o;
    // Soft top light: a few bands from lighter to darker.
    constexpr int kBands = 6;
    for (int i = 0; i < kBands; ++i) {
        const float a = y0 + o + h * i / kBands, b = y0 + o + h * (i + 1) / kBands;
        // Runs from 0.18 in the top band through 0 in the fourth, the plain colour, to -0.12 in
        // the last.
        const float f = 0.18f - 0.30f * i / (kBands - 1);
        // Every band is tested against the whole inner rounded shape, so corners are cut only
        // where the shape curves. The half-open y range keeps neighbouring bands from overlapping.
        Cover(x0 + o, a, x1 - o, b, Shade(c, f), [&](float x, float y) {
            const float r = std::max(radius - o, 0.0f);
            const float cx = std::clamp(x, x0 + o + r, x1 - o - r), cy = std::clamp(y, y0 + o + r, y1 - o - r);
            const float dx = x - cx, dy = y - cy;
            return y >= a && y < b && dx * dx + dy * dy <= r * r + 1e-3f;
        });
    }
}

// Painted from back to front: dark rim, slightly darkened body, lit area and a small highlight,
// the last two shifted up and left.
void Canvas::Ball(float cx, float cy, float rx, float ry, Rgba c, float outline) {
    FillEllipse(cx, cy, rx, ry, Shade(c, -0.45f));
    FillEllipse(cx, cy, rx - outline, ry - outline, Shade(c, -0.08f));
    FillEllipse(cx - rx * 0.15f, cy - ry * 0.18f, (rx - outline) * 0.75f, (ry - outline) * 0.7f, c);
    FillEllipse(cx - rx * 0.3f, cy - ry * 0.35f, rx * 0.25f, ry * 0.2f, Shade(c, 0.35f));
}

// Nested ellipses shrink from full size to 52% and their alphas build up toward the middle. At
// strength 0.35 each has alpha 18, so the centre reaches about 31% cover.
void Canvas::Shadow(float cx, float cy, float rx, float ry, float strength) {
    constexpr int kRings = 5;
    for (int i = 0; i < kRings; ++i) {
        const float k = 1.0f - 0.12f * i;
        FillEllipse(cx, cy, rx * k, ry * k, Rgba{0, 0, 0, Clamp8(255 * strength / kRings)});
    }
}

// Colours are weighted by alpha, so clear pixels don't darken an edge. With a factor of 2, one
// opaque red pixel among three clear ones gives full red at alpha 64.
std::vector<Rgba> Canvas::Resolve() const {
    const int w = Width(), h = Height(), n = m_s * m_s;
    std::vector<Rgba> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < m_s; ++sy)
                for (int sx = 0; sx < m_s; ++sx) {
                    const Rgba p = m_px[static_cast<size_t>(y * m_s + sy) * m_w + x * m_s + sx];
                    const float pa = p.a / 255.0f;
                    r += p.r * pa;
                    g += p.g * pa;
                    b += p.b * pa;
                    a += pa;
                }
            Rgba& o = out[static_cast<size_t>(y) * w + x];
            o = a > 0 ? Rgba{Clamp8(r / a), Clamp8(g / a), Clamp8(b / a), Clamp8(a / n * 255)} : Rgba{0, 0, 0, 0};
        }
    return out;
}

// The source is averaged down first, then each final pixel fills an m_s by m_s block here, so the
// two canvases may differ in supersampling.
void Canvas::Paste(const Canvas& other, int x, int y, bool mirror) {
    const std::vector<Rgba> px = other.Resolve();
    const int w = other.Width(), h = other.Height();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const Rgba c = px[static_cast<size_t>(j) * w + (mirror ? w - 1 - i : i)];
            for (int sy = 0; sy < m_s; ++sy)
                for (int sx = 0; sx < m_s; ++sx) BlendPixel((x + m_ox + i) * m_s + sx, (y + m_oy + j) * m_s + sy, c);
        }
}

// Parts of the region beyond this canvas stay transparent.
Canvas Canvas::Crop(int x, int y, int w, int h) const {
    Canvas out(w, h, 1);
    const std::vector<Rgba> px = Resolve();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (x + i >= 0 && y + j >= 0 && x + i < Width() && y + j < Height())
                out.m_px[static_cast<size_t>(j) * w + i] = px[static_cast<size_t>(y + j) * Width() + x + i];
    return out;
}

// All cells must share the first one's size. With three cells 90 wide, row 1 of cell 2 starts at
// 270 + 180 = 450. No cells give a 0 by 0 picture.
std::vector<Rgba> Strip(const std::vector<Canvas>& cells, int& width, int& height) {
    const int cw = cells.empty() ? 0 : cells[0].Width();
    height = cells.empty() ? 0 : cells[0].Height();
    width = cw * static_cast<int>(cells.size());
    std::vector<Rgba> out(static_cast<size_t>(width) * height);
    for (size_t k = 0; k < cells.size(); ++k) {
        const std::vector<Rgba> px = cells[k].Resolve();
        for (int y = 0; y < height; ++y)
            std::copy_n(px.begin() + static_cast<ptrdiff_t>(y) * cw, cw,
                        out.begin() + static_cast<ptrdiff_t>(y) * width + static_cast<ptrdiff_t>(k) * cw);
    }
    return out;
}

bool WritePng(const std::string& path, const std::vector<Rgba>& px, int w, int h) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    // The zero stride means tightly packed rows, which px must hold for w by h pixels.
    if (!png_image_write_to_file(&image, path.c_str(), 0, px.data(), 0, nullptr)) {
        std::fprintf(stderr, "house data: cannot write %s: %s\n", path.c_str(), image.message);
        return false;
    }
    return true;
}

// Alpha is dropped, not blended: a clear pixel is written with its stored colour, black if it came
// from Resolve.
bool WriteJpeg(const std::string& path, const std::vector<Rgba>& px, int w, int h, int quality) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        return false;
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Defaults depend on the input colour space, so that is set before, and they would overwrite a
    // quality set earlier.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const Rgba* src = px.data() + static_cast<size_t>(cinfo.next_scanline) * w;
        for (int x = 0; x < w; ++x) {
            row[3 * x] = src[x].r;
            row[3 * x + 1] = src[x].g;
            row[3 * x + 2] = src[x].b;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Checked after finishing, which still writes the end of the picture. The close comes first in
    // the return so that it runs even when the flush failed.
    const bool ok = std::fflush(f) == 0 && !std::ferror(f);
    return std::fclose(f) == 0 && ok;
}

}  // namespace house
