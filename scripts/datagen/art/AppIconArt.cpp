// The icon is painted once, large, and shrunk by averaging to every size: the small sizes
// keep the shapes' colours where an outline of their own would be a smear.
#include "AppIconArt.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ArtCanvas.h"
#include "ArtStyle.h"

namespace artgen {

namespace {

// Every theme size divides it, so each shrunk pixel averages a whole block.
constexpr int kMaster = 768;

// A tile of evening sky over a green hill, the family's cottage with its windows lit and a
// heart over the roof. `rounded`: the theme's icon, its corners clear; else a full square.
Canvas PaintIcon(bool rounded) {
    const float m = kMaster;
    Canvas sky(kMaster, kMaster);
    sky.VerticalGradient(0, 0, kMaster, kMaster, Rgba{92, 160, 222}, Rgba{250, 206, 150});
    Hill(sky, m * 0.80f, m * 0.03f, m * 0.9f, 0.6f, kLeafGreen, kMaster);
    Cottage(sky, m * 0.5f, m * 0.86f, m / 400.0f, kCream, kRoofRed, false, true);
    Heart(sky, m * 0.5f, m * 0.16f, m * 0.11f, Rgba{226, 64, 86}, 6.0f);
    if (!rounded) return sky;
    // The rounded tile: its rim, then the sky cut to the tile's face, which lies inside the
    // rim by 4 % of the tile; the rim stays wood.
    Canvas tile(kMaster, kMaster);
    tile.RoundRect(m * 0.03f, m * 0.03f, m * 0.94f, m * 0.94f, m * 0.16f, kDarkWood, 0.0f, false);
    const float inset = m * 0.07f, r = m * 0.12f;
    for (int y = 0; y < kMaster; ++y)
        for (int x = 0; x < kMaster; ++x) {
            const Rgba under = tile.Get(x, y);
            if (under.a == 0) continue;
            const float cx = std::clamp(static_cast<float>(x), inset + r, m - inset - r);
            const float cy = std::clamp(static_cast<float>(y), inset + r, m - inset - r);
            const float dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy <= r * r) {
                Rgba s = sky.Get(x, y);
                s.a = under.a;
                tile.Set(x, y, s);
            }
        }
    return tile;
}

// The average of each size x size block, weighted by alpha so that clear pixels lend no
// colour to the edge.
Canvas Shrink(const Canvas& big, int size) {
    Canvas small(size, size);
    const int step = big.Width() / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint64_t r = 0, g = 0, b = 0, a = 0;
            for (int v = 0; v < step; ++v)
                for (int u = 0; u < step; ++u) {
                    const Rgba p = big.Get(x * step + u, y * step + v);
                    r += uint64_t{p.r} * p.a;
                    g += uint64_t{p.g} * p.a;
                    b += uint64_t{p.b} * p.a;
                    a += p.a;
                }
            if (a == 0) continue;
            const uint64_t n = uint64_t(step) * step;
            small.Set(x, y, Rgba{uint8_t(r / a), uint8_t(g / a), uint8_t(b / a), uint8_t((a + n / 2) / n)});
        }
    return small;
}

void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// An uncompressed 24-bit BMP, bottom row first, rows padded to four bytes.
std::vector<uint8_t> Bmp24(const Canvas& c) {
    const int w = c.Width(), h = c.Height(), stride = (w * 3 + 3) & ~3;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    PutLE(out, static_cast<uint32_t>(54 + stride * h), 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);
    PutLE(out, static_cast<uint32_t>(w), 4);
    PutLE(out, static_cast<uint32_t>(h), 4);
    PutLE(out, 1, 2);
    PutLE(out, 24, 2);
    PutLE(out, 0, 4);
    PutLE(out, static_cast<uint32_t>(stride * h), 4);
    PutLE(out, 2835, 4);
    PutLE(out, 2835, 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Rgba p = c.Get(x, y);
            out.insert(out.end(), {p.b, p.g, p.r});
        }
        out.resize(out.size() + (stride - w * 3), 0);
    }
    return out;
}

}  // namespace

bool WriteAppIcons(const std::string& out) {
    const Canvas themed = PaintIcon(true);
    bool ok = true;
    for (const AppIconSize& s : kAppIconSizes) {
        const std::string path = AppIconPath(out, s.size);
        ok = MakeFolders(path) && WritePng(path, Shrink(themed, s.size)) && ok;
    }
    const std::vector<uint8_t> bmp = Bmp24(Shrink(PaintIcon(false), kWindowIconSize));
    return WriteBytes(out + "/images/icon.bmp", bmp.data(), bmp.size()) && ok;
}

}  // namespace artgen
