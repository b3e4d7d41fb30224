// "framed": a frame stands centred on what it frames. A frame is a picture with a see-through
// window in its middle, closed by its opaque pixels on all four sides, or a picture held in
// its place (a person's frame in the tree) that things are drawn on. What it frames is the
// largest other picture of the screen's own that lies mostly in the window (drawn before
// or after a ring; after a held picture) and is no smaller than a quarter of it. Their
// middles agree within a pixel.
#include "tests/screens/LayoutRule.h"

#include <cstdlib>

#include "engine/kivSurface.h"

namespace kivtest {
namespace {

// The most a frame's window and what it frames may be off each other's middle, doubled.
constexpr int kOffMiddleX2 = 2;
// A window smaller than this across holds nothing a player would call framed.
constexpr int kLeastWindow = 8;

struct FramedRule : LayoutRule {
    FramedRule() : LayoutRule("framed") {}

    void Begin() override {
        m_pictures.clear();
        m_count = 0;
    }

    void Picture(const PictureNow& p, const LayoutDrawing& d) override {
        if (Area(p.visible) * kPlateShare >= Area(d.screen)) return;  // a backdrop
        if (p.draw.tinted) return;  // a shadow or a tint over a picture already seen
        Seen seen{"the picture " + p.draw.surface->GetName(), p.visible, p.shown, Window(p), false, m_count++};
        // A picture held in its place (a person's frame in the tree) frames what is drawn on it.
        if (Empty(seen.window) && p.draw.tag.role == kivDrawRole::Held) {
            seen.window = p.visible;
            seen.backing = true;
        }
        m_pictures.push_back(seen);
    }

    void Done(const LayoutDrawing&) override {
        for (const Seen& frame : m_pictures) {
            if (Empty(frame.window) || !Same(frame.shown, frame.visible)) continue;  // none, or a row cut at a list's end
            // What shows in the window: every picture whose shown pixels lie mostly in it
            // (the strips of a portrait shown through a shaped clip make one picture).
            kivRect framed{0, 0, 0, 0};
            std::string what;
            for (const Seen& s : m_pictures) {
                if (&s == &frame || (!Empty(s.window) && !s.backing) || Same(s.visible, frame.visible)) continue;
                if (frame.backing && s.order < frame.order) continue;  // a backing frames what is drawn on it
                if (Empty(s.shown) || 2 * Area(Meet(s.shown, frame.window)) < Area(s.shown)) continue;
                framed = Empty(framed) ? s.shown : Join(framed, s.shown);
                if (what.empty() || what == s.what) what = s.what;
                else if (what.find(" and others") == std::string::npos) what += " and others";
            }
            if (Empty(framed) || 4 * Area(framed) < Area(frame.window)) continue;
            const int dx = MiddleX2(framed) - MiddleX2(frame.window);
            const int dy = MiddleY2(framed) - MiddleY2(frame.window);
            if (std::abs(dx) > kOffMiddleX2 || std::abs(dy) > kOffMiddleX2)
                Find(frame.what + " with its window at " + Rect(frame.window) + " is not centred on " + what +
                     " showing at " + Rect(framed));
        }
    }

private:
    struct Seen {
        std::string what;
        kivRect visible;
        kivRect shown;   // within the clip it was drawn under
        kivRect window;  // empty: no frame
        bool backing;    // the window is the picture itself, held in its place
        int order;
    };

    // The see-through window round the middle of the picture's visible pixels: from the
    // middle out to the first opaque pixel each way, when there is one each way.
    static kivRect Window(const PictureNow& p) {
        const kivRect none{0, 0, 0, 0};
        if (!p.source) return none;
        Reading reading(p.source);
        if (!reading.ok()) return none;
        const kivRect& v = p.visible;
        const int cx = (v.left + v.right) / 2, cy = (v.top + v.bottom) / 2;
        const auto opaque = [&](int x, int y) { return DrawnAlphaAt(p.source, p.draw, x, y) >= kOpaqueAlpha; };
        if (DrawnAlphaAt(p.source, p.draw, cx, cy) > kShowsAlpha) return none;
        int left = cx, right = cx, top = cy, bottom = cy;
        while (left > v.left && !opaque(left - 1, cy)) --left;
        while (right < v.right - 1 && !opaque(right + 1, cy)) ++right;
        while (top > v.top && !opaque(cx, top - 1)) --top;
        while (bottom < v.bottom - 1 && !opaque(cx, bottom + 1)) ++bottom;
        if (left == v.left || right == v.right - 1 || top == v.top || bottom == v.bottom - 1) return none;
        if (right + 1 - left < kLeastWindow || bottom + 1 - top < kLeastWindow) return none;
        return kivRect{left, top, right + 1, bottom + 1};
    }

    std::vector<Seen> m_pictures;
    int m_count = 0;
};

}  // namespace

std::unique_ptr<LayoutRule> MakeFramedRule() { return std::make_unique<FramedRule>(); }

}  // namespace kivtest
