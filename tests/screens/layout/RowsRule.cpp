// "rows": what a list's rows show (a medal, an icon) is covered neither by a control nor
// by an opaque picture drawn over the list from outside it (the plate a button stands on);
// a row's plain backdrop may run under them. A row's picture is one drawn under a clip
// smaller than the screen, and what it shows is its details: pixels off its body's colour,
// inside its rim.
#include "tests/screens/LayoutRule.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>

#include "engine/kivSurface.h"

namespace kivtest {
namespace {

// A detail differs by more than this in a channel from its picture's body colour, inside a
// rim this wide, where the picture's edge is drawn.
constexpr int kDetailDifference = 40;
constexpr int kRim = 4;

struct RowPicture {
    std::string name;
    Mask detail;  // over where it shows on the screen
};

struct RowsRule : LayoutRule {
    RowsRule() : LayoutRule("rows") {}

    void Begin() override { m_rowPictures.clear(); }

    void Picture(const PictureNow& p, const LayoutDrawing& d) override {
        if (p.control || Empty(p.shown) || !p.source) return;
        if (d.InList(p.clip))
            AddRowPicture(p);
        else
            CheckCovers(p);
    }

    void Done(const LayoutDrawing& d) override {
        for (const Control& c : d.controls)
            for (const RowPicture& p : m_rowPictures) {
                const kivRect meet = Meet(c.shows.bounds, p.detail.bounds);
                if (c.shows.Shared(p.detail, meet) >= kOverlapPixels)
                    Find(c.what + " covers " + p.name + " of a row in " + Rect(meet));
            }
    }

private:
    using PartKey = std::tuple<const void*, int, int, int, int>;

    // A shadow cast over the list's edge does not hide a detail; an opaque plate does.
    void CheckCovers(const PictureNow& p) {
        if (m_rowPictures.empty()) return;
        Reading reading(p.source);
        if (!reading.ok()) return;
        for (const RowPicture& row : m_rowPictures) {
            const kivRect meet = Meet(row.detail.bounds, p.shown);
            int covered = 0;
            for (int y = meet.top; y < meet.bottom; ++y)
                for (int x = meet.left; x < meet.right; ++x)
                    covered += row.detail.At(x, y) && DrawnAlphaAt(p.source, p.draw, x, y) >= kCoversAlpha;
            if (covered >= kOverlapPixels)
                Find("the picture " + p.draw.surface->GetName() + " covers " + row.name + " of a row in " + Rect(meet));
        }
    }

    void AddRowPicture(const PictureNow& p) {
        const std::vector<uint8_t>& detail = DetailOf(p.draw, p.source);
        const kivRect& e = p.draw.extent;
        const kivRect& src = p.draw.source;
        const int sw = src.right - src.left, sh = src.bottom - src.top;
        const int ew = e.right - e.left, eh = e.bottom - e.top;
        RowPicture row{p.draw.surface->GetName(), {}};
        row.detail.bounds = p.shown;
        row.detail.bits.assign(static_cast<size_t>(Area(p.shown)), 0);
        bool any = false;
        for (int y = p.shown.top; y < p.shown.bottom; ++y)
            for (int x = p.shown.left; x < p.shown.right; ++x) {
                const uint8_t d = detail[static_cast<size_t>((y - e.top) * sh / eh) * sw + (x - e.left) * sw / ew];
                row.detail.Bit(x, y) = d;
                any = any || d;
            }
        if (any) m_rowPictures.push_back(std::move(row));
    }

    // The pixels of a picture's source part that show a detail: not within its rim, and not
    // of its body's colour (the colour most of its pixels that show have).
    const std::vector<uint8_t>& DetailOf(const kivPictureDraw& draw, SDL_Surface* source) {
        const kivRect& src = draw.source;
        const PartKey key{static_cast<const void*>(draw.surface), src.left, src.top, src.right, src.bottom};
        auto found = m_details.find(key);
        if (found != m_details.end()) return found->second;
        const int w = src.right - src.left, h = src.bottom - src.top;
        std::vector<uint8_t> detail(static_cast<size_t>(w) * h, 0);
        Reading reading(source);
        if (reading.ok()) {
            const SDL_PixelFormat* f = source->format;
            const auto colourAt = [&](int x, int y) {
                Uint32 pixel = 0;
                std::memcpy(&pixel, static_cast<const Uint8*>(source->pixels) + y * source->pitch + x * 4, 4);
                Uint8 r, g, b;
                SDL_GetRGB(pixel, const_cast<SDL_PixelFormat*>(f), &r, &g, &b);
                return std::array<int, 3>{r, g, b};
            };
            std::map<int, int> counts;
            kivRect v{src.right, src.bottom, src.left, src.top};
            for (int y = src.top; y < src.bottom; ++y)
                for (int x = src.left; x < src.right; ++x)
                    if (AlphaAt(source, x, y) > kShowsAlpha) {
                        const auto c = colourAt(x, y);
                        ++counts[(c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3)];
                        v = {std::min(v.left, x), std::min(v.top, y), std::max(v.right, x + 1), std::max(v.bottom, y + 1)};
                    }
            int body = -1, most = 0;
            for (const auto& [colour, n] : counts)
                if (n > most) most = n, body = colour;
            const std::array<int, 3> bodyColour{(body >> 10 & 31) << 3, (body >> 5 & 31) << 3, (body & 31) << 3};
            for (int y = v.top + kRim; y < v.bottom - kRim; ++y)
                for (int x = v.left + kRim; x < v.right - kRim; ++x) {
                    if (AlphaAt(source, x, y) <= kShowsAlpha) continue;
                    const auto c = colourAt(x, y);
                    bool differs = false;
                    for (int k = 0; k < 3; ++k) differs = differs || std::abs(c[k] - bodyColour[k]) > kDetailDifference;
                    detail[static_cast<size_t>(y - src.top) * w + (x - src.left)] = differs;
                }
        }
        return m_details.emplace(key, std::move(detail)).first->second;
    }

    std::vector<RowPicture> m_rowPictures;
    std::map<PartKey, std::vector<uint8_t>> m_details;  // by source part
};

}  // namespace

std::unique_ptr<LayoutRule> MakeRowsRule() { return std::make_unique<RowsRule>(); }

}  // namespace kivtest
