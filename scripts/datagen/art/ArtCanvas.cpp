/*
 * Paints soft-edged shapes into an RGBA pixel buffer and writes the result as PNG or JPEG. Each
 * shape hands Paint a bounding box and a signed distance function, negative inside; Paint turns
 * distances into coverage, and Blend lays the colour over what is there. Pixel writes after
 * construction go through Set or Blend, which keep to the current clip rectangle. The picture
 * writers encode in memory and pass the bytes to WriteBytes, which puts a file in place only once
 * it is complete.
 */
#include "ArtCanvas.h"

#include <jpeglib.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "scripts/datagen/DataPermissions.h"

namespace artgen {

namespace {

// Clamps before adding the half that rounds to nearest: 300 becomes 255, then 255.5, and is cut to
// 255, so the cast cannot wrap round.
uint8_t Clamp255(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// Spreads the edge over one pixel: a distance of -0.5 or less gives full cover, 0 gives half, and
// 0.5 or more gives none.
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Projects p onto the line and clamps t to the segment, so points beyond an end are measured to
// that end. When a and b coincide, t stays 0 and the result is the distance to a, without a
// division by zero.
float SegmentDistance(Vec p, Vec a, Vec b) {
    Vec ab = b - a, ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    Vec q = a + ab * t;
    return std::hypot(p.x - q.x, p.y - q.y);
}

}  // namespace

// Alpha is mixed like the colours. t is not limited here; a value outside 0 to 1 extrapolates
// until the channels clamp.
Rgba Mix(Rgba a, Rgba b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return Clamp255(x + (y - x) * t); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// From 1 up, f mixes towards white: 1.14 goes 14 % of the way, and 2 or more gives white. Below 1
// it multiplies, so 0.84 turns 100 into 84. Alpha is kept either way.
Rgba Shade(Rgba c, float f) {
    if (f >= 1.0f) return Mix(c, Rgba{255, 255, 255, c.a}, std::min(f - 1.0f, 1.0f));
    return {Clamp255(c.r * f), Clamp255(c.g * f), Clamp255(c.b * f), c.a};
}

Rgba WithAlpha(Rgba c, uint8_t a) {
    c.a = a;
    return c;
}

Vec Lerp(Vec a, Vec b, float t) { return a + (b - a) * t; }

Canvas::Canvas(int width, int height, Rgba fill) : m_w(width), m_h(height) {
    m_px.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < m_px.size(); i += 4) {
        m_px[i] = fill.r;
        m_px[i + 1] = fill.g;
        m_px[i + 2] = fill.b;
        m_px[i + 3] = fill.a;
    }
    // The clip must be set before the first Set or Blend, and it takes its limits from the width
    // and height stored above.
    ResetClip();
}

// Reads ignore the clip, and a place outside the canvas reads as clear, so callers may sample past
// the edges.
Rgba Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return {0, 0, 0, 0};
    const uint8_t* p = &m_px[(static_cast<size_t>(y) * m_w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Replaces the pixel, alpha included, with no blending. The clip never reaches outside the canvas,
// so this one test also guards the buffer.
void Canvas::Set(int x, int y, Rgba c) {
    if (x < m_cx0 || y < m_cy0 || x >= m_cx1 || y >= m_cy1) return;
    uint8_t* p = &m_px[(static_cast<size_t>(y) * m_w + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// Lays c over the pixel, with colours stored not multiplied by alpha. An opaque colour at half
// coverage on a clear pixel gives oa = 0.5 and a channel of s * 0.5 / 0.5 = s: the full colour
// with alpha 128, so soft edges do not darken.
void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    if (x < m_cx0 || y < m_cy0 || x >= m_cx1 || y >= m_cy1 || coverage <= 0.0f) return;
    uint8_t* p = &m_px[(static_cast<size_t>(y) * m_w + x) * 4];
    const float sa = c.a / 255.0f * std::min(coverage, 1.0f);
    const float da = p[3] / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    // Two clear layers leave nothing to divide by, so the pixel keeps its value.
    if (oa <= 0.0f) return;
    auto ch = [&](uint8_t s, uint8_t d) { return Clamp255((s * sa + d * da * (1.0f - sa)) / oa); };
    p[0] = ch(c.r, p[0]);
    p[1] = ch(c.g, p[1]);
    p[2] = ch(c.b, p[2]);
    p[3] = Clamp255(oa * 255.0f);
}

// Replaces the former clip instead of narrowing it, and cuts the rectangle to the canvas. One that
// lies wholly outside leaves an empty range, and nothing is drawn until the clip changes.
void Canvas::Clip(int x, int y, int w, int h) {
    m_cx0 = std::max(x, 0);
    m_cy0 = std::max(y, 0);
    m_cx1 = std::min(x + w, m_w);
    m_cy1 = std::min(y + h, m_h);
}

void Canvas::ResetClip() { Clip(0, 0, m_w, m_h); }

// The box is that of the bare shape. It is widened here by the outline and two pixels for the soft
// edge, then cut to the clip.
template <typename Dist>
void Canvas::Paint(float x0, float y0, float x1, float y1, Dist dist, Rgba fill, float outline, bool light) {
    const int ix0 = std::max(static_cast<int>(std::floor(x0 - outline - 2)), m_cx0);
    const int iy0 = std::max(static_cast<int>(std::floor(y0 - outline - 2)), m_cy0);
    const int ix1 = std::min(static_cast<int>(std::ceil(x1 + outline + 2)), m_cx1);
    const int iy1 = std::min(static_cast<int>(std::ceil(y1 + outline + 2)), m_cy1);
    // These divide the light's gradient below, so a shape thinner than a pixel counts as one
    // pixel.
    const float w = std::max(x1 - x0, 1.0f), h = std::max(y1 - y0, 1.0f);
    const Rgba line = WithAlpha(m_outline, fill.a);
    // Every distance here changes by at most a pixel per pixel, so one sample at a block's
    // centre tells when the whole block lies outside the shape or deep inside it; only
    // blocks along the edge need a distance per pixel. Large shapes stay quick to paint.
    constexpr int kBlock = 8;
    for (int by = iy0; by < iy1; by += kBlock) {
        for (int bx = ix0; bx < ix1; bx += kBlock) {
            const int ex = std::min(bx + kBlock, ix1), ey = std::min(by + kBlock, iy1);
            const float dc = dist(Vec{(bx + ex) * 0.5f, (by + ey) * 0.5f});
            // Half the block's diagonal is the farthest any pixel in it lies from the centre:
            // about 5.66 for a full 8 x 8 block. Without an outline, a centre distance above 6.66
            // skips the block, and one below -7.66 makes it solid.
            const float half = 0.5f * std::hypot(static_cast<float>(ex - bx), static_cast<float>(ey - by));
            if (dc > half + outline + 1.0f) continue;
            const bool inside = dc < -(half + outline + 2.0f);
            for (int y = by; y < ey; ++y) {
                for (int x = bx; x < ex; ++x) {
                    // In a solid block a large negative number serves as the distance: it gives
                    // full coverage and stays clear of the rim effects, which begin at -1.6.
                    const float d = inside ? -1e9f : dist(Vec{x + 0.5f, y + 0.5f});
                    // The outline is a grown copy of the shape laid under the fill, so the fill's
                    // soft edge blends into the line.
                    if (outline > 0.0f) Blend(x, y, line, Coverage(d - outline));
                    const float cov = Coverage(d);
                    if (cov <= 0.0f) continue;
                    Rgba c = fill;
                    if (light) {
                        // t runs from 0 at the box's upper left to 1 at its lower right, so the
                        // brightness factor falls from 1.14 to 0.84, with 0.99 in the middle.
                        float t = ((x - x0) / w + (y - y0) / h) * 0.5f;
                        float f = 1.14f - 0.30f * t;
                        if (d > -1.6f) f -= 0.06f;  // a touch darker along the rim
                        c = Shade(fill, f);
                        // Touches only the outermost pixel of the rim, and only where the shaded
                        // colour has less blue than m_rimBlue.
                        if (m_rimBlue > 0 && d > -1.0f && c.b < m_rimBlue) c = RimLit(c, Vec{x + 0.5f, y + 0.5f}, dist);
                    }
                    Blend(x, y, c, cov);
                }
            }
        }
    }
}

template <typename Dist>
Rgba Canvas::RimLit(Rgba c, Vec p, Dist dist) const {
    // The edge faces the light (from the upper left) as far as its outward normal does.
    const float nx = dist(Vec{p.x + 0.5f, p.y}) - dist(Vec{p.x - 0.5f, p.y});
    // The distance grows fastest straight out of the shape, so its differences across one pixel in
    // x and y give the outward normal.
    const float ny = dist(Vec{p.x, p.y + 0.5f}) - dist(Vec{p.x, p.y - 0.5f});
    const float len = std::hypot(nx, ny);
    // Gives 1 where the normal points to the upper left, and 0 where it points sideways to the
    // light or away. A flat spot has no normal and gets no light.
    const float facing = len > 0 ? std::clamp(-(nx + ny) / (len * 1.41421356f), 0.0f, 1.0f) : 0.0f;
    // The share of m_rim that lifts blue just to m_rimBlue: from 60 to a wanted 120 with a rim
    // blue of 180 it is 60 / 120 = 0.5. If the rim colour has no more blue than c, mixing could
    // not help and the share is 0.
    const float need = m_rim.b > c.b ? static_cast<float>(m_rimBlue - c.b) / static_cast<float>(m_rim.b - c.b) : 0.0f;
    return Mix(c, WithAlpha(m_rim, c.a), std::clamp(need, 0.0f, 1.0f) * std::min(1.0f, facing * 1.6f));
}

void Canvas::Ellipse(Vec c, float rx, float ry, Rgba fill, float outline, bool light) {
    // The radii are divisors in the distance below, so they are kept at half a pixel or more.
    rx = std::max(rx, 0.5f);
    ry = std::max(ry, 0.5f);
    const float m = std::min(rx, ry);
    Paint(c.x - rx, c.y - ry, c.x + rx, c.y + ry,
          [&](Vec p) {
              float nx = (p.x - c.x) / rx, ny = (p.y - c.y) / ry;
              // Exact for a circle. Otherwise, scaling by the smaller radius keeps the change
              // within a pixel per pixel, which Paint's block test relies on. With radii 10 and 5,
              // a point 12 to the right gives 1, not 2.
              return (std::sqrt(nx * nx + ny * ny) - 1.0f) * m;
          },
          fill, outline, light);
}

// All points within r of the segment, hence round ends; equal end points give a disc.
void Canvas::Capsule(Vec a, Vec b, float r, Rgba fill, float outline, bool light) {
    Paint(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
          [&](Vec p) { return SegmentDistance(p, a, b) - r; }, fill, outline, light);
}

void Canvas::RoundRect(float x, float y, float w, float h, float r, Rgba fill, float outline, bool light) {
    // A corner radius above half the shorter side would turn the inner box inside out, so it is
    // capped there.
    r = std::min({r, w / 2, h / 2});
    const float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - r, hy = h / 2 - r;
    Paint(x, y, x + w, y + h,
          [&](Vec p) {
              float qx = std::fabs(p.x - cx) - hx, qy = std::fabs(p.y - cy) - hy;
              float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
              // Measures to an inner box shrunk by r, then takes r off, which rounds the corners.
              // For 20 x 10 with r = 3 the inner half sizes are 7 and 2, and the centre gives 0 -
              // 2 - 3 = -5, half the height.
              return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
          },
          fill, outline, light);
}

void Canvas::Polygon(const std::vector<Vec>& pts, Rgba fill, float outline, bool light) {
    if (pts.size() < 3) return;
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (Vec p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Paint(x0, y0, x1, y1,
          [&](Vec p) {
              float best = 1e9f;
              bool inside = false;
              // j trails i and starts at the last point, so the closing edge is included and
              // callers need not repeat the first point.
              for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                  best = std::min(best, SegmentDistance(p, pts[j], pts[i]));
                  // Counts the edges crossed by a ray to the right; an odd number means inside. A
                  // level edge fails the first test, so the division never meets zero, and a
                  // corner shared by two edges is not counted twice on the way past.
                  if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                      p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                      inside = !inside;
              }
              return inside ? -best : best;
          },
          fill, outline, light);
}

void Canvas::Line(Vec a, Vec b, float width, Rgba colour) { Capsule(a, b, width / 2, colour, 0.0f, false); }

void Canvas::Rect(int x, int y, int w, int h, Rgba c) {
    // The loops are cut to the clip first, so a rectangle far larger than the canvas costs no
    // extra steps.
    for (int yy = std::max(y, m_cy0); yy < std::min(y + h, m_cy1); ++yy)
        for (int xx = std::max(x, m_cx0); xx < std::min(x + w, m_cx1); ++xx) Set(xx, yy, c);
}

void Canvas::VerticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom) {
    for (int yy = 0; yy < h; ++yy) {
        // Dividing by h - 1 makes the last row exactly `bottom`; a single row takes `top`.
        Rgba c = Mix(top, bottom, h > 1 ? static_cast<float>(yy) / (h - 1) : 0.0f);
        for (int xx = 0; xx < w; ++xx) Set(x + xx, y + yy, c);
    }
}

void Canvas::Blit(const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src.m_h; ++y)
        for (int x = 0; x < src.m_w; ++x) {
            // Clear source pixels are skipped and the others blended, so what lies under holes and
            // soft edges stays visible. The clip of this canvas applies, that of src does not.
            Rgba c = src.Get(x, y);
            if (c.a) Blend(dx + x, dy + y, c, 1.0f);
        }
}

// Depends on its three inputs alone, so the same numbers give the same result on every run. The
// products wrap at 32 bits, and the shifts carry high bits down into the low ones.
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// 24 bits fit a float exactly, so the largest value stays just below 1 and does not round up to
// it.
float Hash01(uint32_t a, uint32_t b, uint32_t c) { return (Hash(a, b, c) & 0xFFFFFF) / 16777216.0f; }

// --- files ----------------------------------------------------------------------------

namespace {

// PNG stores its numbers with the highest byte first, whatever the machine's own order: 256
// becomes 0, 0, 1, 0.
void PutBE32(std::string& s, uint32_t v) {
    for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (i * 8)) & 0xFF));
}

// The length counts the data alone, while the CRC covers the four type letters as well.
void PutChunk(std::string& png, const char* type, const std::string& data) {
    PutBE32(png, static_cast<uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    png += body;
    PutBE32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

// Creates the folders above filePath, not the file. Folders that already exist are no error, nor
// is a bare file name.
bool MakeFolders(const std::string& filePath) {
    std::error_code ec;
    std::filesystem::path p(filePath);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    return !ec;
}

bool WriteBytes(const std::string& path, const void* data, size_t size) {
    if (!MakeFolders(path)) return false;
    // Written beside the target and renamed over it, so a failed write leaves the former file
    // whole.
    const std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    // The close comes first in the condition so that it runs after a short write too. It also
    // flushes, so a full disk may show only here.
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0 && datagen::ShareWithEveryone(path);
    if (!ok) {
        std::remove(tmp.c_str());
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    }
    return ok;
}

namespace {

// A row that begins after a full flush: its row, its offset into the compressed data and
// the Adler-32 of the packed rows from it to the next such row.
struct RowStart {
    uint32_t row;
    uint32_t offset;
    uLong adler;
};

// The compressed rows of a picture (filter byte 0 before each). With flushEvery > 0 the
// compressor is fully flushed before every flushEvery-th row, so that the rows from there
// inflate without what came before; where each such row begins goes to `starts`, and the
// checksum of the rows before the first of them to `firstAdler`.
bool Compress(const Canvas& c, int flushEvery, std::string* packed, std::vector<RowStart>* starts, uLong* firstAdler) {
    const int w = c.Width(), h = c.Height();
    z_stream z{};
    if (deflateInit(&z, 3) != Z_OK) return false;
    const auto& px = c.Pixels();
    // Byte 0 of the row stays zero for the whole picture as its filter byte; the pixels are copied
    // in behind it.
    std::string row(static_cast<size_t>(w) * 4 + 1, '\0');
    std::vector<char> out(1 << 16);
    bool ok = true;
    for (int y = 0; y < h && ok; ++y) {
        if (flushEvery > 0 && y > 0 && y % flushEvery == 0) {
            int rc = Z_OK;
            // A flush may yield more than one buffer, so it is repeated until a call leaves room
            // to spare.
            do {
                z.next_out = reinterpret_cast<Bytef*>(out.data());
                z.avail_out = static_cast<uInt>(out.size());
                rc = deflate(&z, Z_FULL_FLUSH);
                packed->append(out.data(), out.size() - z.avail_out);
            } while (rc == Z_OK && z.avail_out == 0);
            ok = rc == Z_OK;
            // Taken after the flush, so the offset is where this row's own data begins. The
            // checksum starts from Adler-32's initial value.
            starts->push_back(RowStart{static_cast<uint32_t>(y), static_cast<uint32_t>(packed->size()), adler32(0, nullptr, 0)});
        }
        std::memcpy(&row[1], &px[static_cast<size_t>(y) * w * 4], static_cast<size_t>(w) * 4);
        // Each row counts towards the latest start, or towards firstAdler before there is one.
        // With 100 rows and a flush every 40, the sums cover rows 0 to 39, 40 to 79 and 80 to 99.
        uLong& adler = starts->empty() ? *firstAdler : starts->back().adler;
        adler = adler32(adler, reinterpret_cast<const Bytef*>(row.data()), static_cast<uInt>(row.size()));
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = static_cast<uInt>(row.size());
        // Ends when the input is taken in; output the compressor still holds comes with a later
        // call.
        while (ok && z.avail_in > 0) {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = static_cast<uInt>(out.size());
            ok = deflate(&z, Z_NO_FLUSH) == Z_OK;
            packed->append(out.data(), out.size() - z.avail_out);
        }
    }
    int rc = Z_OK;
    // Z_OK means that the buffer filled and more is to come; Z_STREAM_END is the only good end.
    while (ok && rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        rc = deflate(&z, Z_FINISH);
        packed->append(out.data(), out.size() - z.avail_out);
    }
    deflateEnd(&z);
    return ok && rc == Z_STREAM_END;
}

}  // namespace

bool WritePng(const std::string& path, const Canvas& c, int rowsPerFlush) {
    const int w = c.Width(), h = c.Height();
    std::string packed;
    std::vector<RowStart> starts;
    uLong firstAdler = adler32(0, nullptr, 0);
    if (!Compress(c, rowsPerFlush, &packed, &starts, &firstAdler)) return false;
    std::string header;
    PutBE32(header, static_cast<uint32_t>(w));
    PutBE32(header, static_cast<uint32_t>(h));
    // The length is given because the zero bytes would otherwise end the string early.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    if (!starts.empty()) {
        // A private chunk the game's decoder reads: the row, the offset into the
        // compressed data and the checksum of the rows up to the next one of every flushed
        // row, so that a run of rows deep in the sheet decodes, checked, without the rows
        // above it. Other decoders skip it.
        std::string index;
        PutBE32(index, static_cast<uint32_t>(starts.size()));
        PutBE32(index, static_cast<uint32_t>(firstAdler));
        for (const RowStart& s : starts) {
            PutBE32(index, s.row);
            PutBE32(index, s.offset);
            PutBE32(index, static_cast<uint32_t>(s.adler));
        }
        // In PNG naming, the lower-case first letter lets a decoder ignore the chunk, and the
        // upper-case last one tells an editor that alters the picture to drop it, since the
        // offsets would no longer fit.
        PutChunk(png, "rwIX", index);
    }
    // A data chunk per stretch of rows: a run read from the index checks the CRC of its
    // own stretch only.
    size_t from = 0;
    // Consecutive IDAT chunks form one stream, so it may be cut anywhere. Starts at 500 and 900 in
    // 1200 bytes give chunks of 500, 400 and 300 bytes; with no starts, the chunk after the loop
    // holds everything.
    for (const RowStart& s : starts) {
        PutChunk(png, "IDAT", packed.substr(from, s.offset - from));
        from = s.offset;
    }
    PutChunk(png, "IDAT", packed.substr(from));
    PutChunk(png, "IEND", "");
    return WriteBytes(path, png.data(), png.size());
}

bool WriteJpeg(const std::string& path, const Canvas& c, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    // The error handler has to be in place before the compressor is created, as creation may
    // already report through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The library allocates this buffer and enlarges it as needed; it belongs to this function,
    // which frees it at the end.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(c.Width());
    info.image_height = static_cast<JDIMENSION>(c.Height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the colour space set above, and they would overwrite a quality set
    // earlier.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(c.Width()) * 3);
    const auto& px = c.Pixels();
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        const size_t base = static_cast<size_t>(info.next_scanline) * c.Width() * 4;
        for (int x = 0; x < c.Width(); ++x) {
            // Transparent parts of a picture that has no alpha become black.
            const float a = px[base + x * 4 + 3] / 255.0f;
            // Scales each colour by its alpha: 200 at alpha 128 becomes 100.
            for (int k = 0; k < 3; ++k) row[x * 3 + k] = static_cast<uint8_t>(px[base + x * 4 + k] * a);
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    // Flushes the last bytes and settles buffer and size, so both may be read only after it.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const bool ok = WriteBytes(path, buffer, size);
    std::free(buffer);
    return ok;
}

}  // namespace artgen
