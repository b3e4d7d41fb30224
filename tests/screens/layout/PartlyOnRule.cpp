// "partlyon": a text lies wholly on one picture or wholly off every picture, wherever its
// middle is: a line whose top lies on the picture above it and the rest on the ground
// below is as wrong as one half off its plate. What a pixel of a text lies on is the last
// picture of the screen's own drawn there before it, opaque there, in the same list as the
// text or outside any, as it is; a dialog's frame is the ground, as if no picture were
// there. Pieces of one picture (a backdrop's tiles, the cells of one sheet) are one. A
// text is judged by its glyphs' pixels within its clip; a button's label is the frames
// rule's.
#include "tests/screens/LayoutRule.h"

#include <map>

#include "engine/kivSurface.h"

namespace kivtest {
namespace {

struct Seen {
    std::string name;
    const kivSurface* surface;
    bool inList;
    Mask opaque;  // within its clip
};

struct PartlyOnRule : LayoutRule {
    PartlyOnRule() : LayoutRule("partlyon") {}

    void Begin() override { m_pictures.clear(); }

    void Picture(const PictureNow& p, const LayoutDrawing& d) override {
        if (p.draw.tinted || p.draw.alpha < 0.999f || !p.source || Empty(p.shown)) return;
        if (d.dialog && (!d.frameSurface || d.frameSurface == p.draw.surface)) return;  // the frame: the ground
        m_pictures.push_back(Seen{"the picture " + p.draw.surface->GetName() + " at " + Rect(p.visible), p.draw.surface,
                                  d.InList(p.clip), OpaqueMask(p)});
    }

    void Text(const TextNow& t, const LayoutDrawing& d) override {
        if (t.control && !t.control->field) return;
        const bool inList = d.InList(t.clip);
        std::map<const kivSurface*, std::pair<const Seen*, int>> on;  // what the pixels lie on
        int off = 0;
        const kivRect ink = Meet(t.ink.bounds, t.clip);
        for (int y = ink.top; y < ink.bottom; ++y)
            for (int x = ink.left; x < ink.right; ++x) {
                if (!t.ink.At(x, y)) continue;
                const Seen* under = nullptr;
                for (auto s = m_pictures.rbegin(); s != m_pictures.rend() && !under; ++s)
                    if (s->inList == inList && s->opaque.At(x, y)) under = &*s;
                if (!under) {
                    ++off;
                    continue;
                }
                auto& [first, count] = on[under->surface];
                if (!first) first = under;
                ++count;
            }
        int parts = off >= kOverlapPixels ? 1 : 0;
        for (const auto& [surface, seen] : on) parts += seen.second >= kOverlapPixels;
        if (parts < 2) return;
        const int all = t.ink.Shared(Mask::Solid(ink), ink);
        for (const auto& [surface, seen] : on)
            if (seen.second >= kOverlapPixels && seen.second < all)
                Find(Quoted(t.text) + " at " + Rect(t.ink.bounds) + " lies partly on " + seen.first->name + ": " +
                     std::to_string(seen.second) + " of its " + std::to_string(all) + " pixels");
    }

private:
    static Mask OpaqueMask(const PictureNow& p) {
        Mask m;
        m.bounds = p.shown;
        m.bits.assign(static_cast<size_t>(Area(p.shown)), 0);
        Reading reading(p.source);
        if (!reading.ok()) return Mask{};
        const kivRect& e = p.draw.extent;
        const kivRect& src = p.draw.source;
        const bool unscaled = e.right - e.left == src.right - src.left && e.bottom - e.top == src.bottom - src.top;
        for (int y = p.shown.top; y < p.shown.bottom; ++y)
            for (int x = p.shown.left; x < p.shown.right; ++x) {
                const int alpha = unscaled ? AlphaAt(p.source, src.left + x - e.left, src.top + y - e.top)
                                           : DrawnAlphaAt(p.source, p.draw, x, y);
                m.Bit(x, y) = alpha >= kOpaqueAlpha;
            }
        return m;
    }

    std::vector<Seen> m_pictures;
};

}  // namespace

std::unique_ptr<LayoutRule> MakePartlyOnRule() { return std::make_unique<PartlyOnRule>(); }

}  // namespace kivtest
