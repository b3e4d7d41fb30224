// "inplace": a picture set on a card (a row's, a cell's, a panel) lies whole on it. The card
// is the topmost of the screen's own plates under the picture's middle that is opaque
// nearly all over its bounds, larger than the picture each way and drawn in the same list
// (or outside any list, as the picture is); it holds all of the picture's opaque pixels.
// Buttons' faces and pictures held in a box are the frames rule's.
#include "tests/screens/LayoutRule.h"

#include "engine/kivSurface.h"

namespace kivtest {
namespace {

// A card is opaque over this share of its bounds at least (its corners may be rounded).
constexpr int kCardPercent = 95;

struct InPlaceRule : LayoutRule {
    InPlaceRule() : LayoutRule("inplace") {}

    void Picture(const PictureNow& p, const LayoutDrawing& d) override {
        if (p.control || p.draw.tag.role == kivDrawRole::Held) return;
        const kivRect opaque = OpaqueBounds(p);
        if (Empty(opaque)) return;
        const Plate* on = CardUnder(opaque, d.InList(p.clip), d);
        if (!on) return;
        // What the list's clip cuts off is out of sight, not off its place.
        const kivRect seen = Meet(opaque, p.clip);
        if (!Inside(seen, Meet(on->bounds, p.clip)))
            Find("the picture " + p.draw.surface->GetName() + " at " + Rect(opaque) + " leaves " + on->name + " " +
                 Rect(on->bounds) + " it is set on");
    }

private:
    static const Plate* CardUnder(const kivRect& picture, bool inList, const LayoutDrawing& d) {
        const int cx = (picture.left + picture.right) / 2, cy = (picture.top + picture.bottom) / 2;
        for (auto p = d.plates.rbegin(); p != d.plates.rend(); ++p) {
            const kivRect& b = p->bounds;
            if (p->tile || cx < b.left || cx >= b.right || cy < b.top || cy >= b.bottom) continue;
            if (p->held || p->inList != inList) continue;
            if (b.right - b.left <= picture.right - picture.left || b.bottom - b.top <= picture.bottom - picture.top)
                continue;
            // Mostly in sight (a strip of a picture shown through a narrow clip is no card), and
            // opaque nearly all over.
            if (2 * Area(p->opaque.bounds) < Area(b)) continue;
            if (kCardPercent * Area(p->opaque.bounds) > 100 * p->opaque.Count()) continue;
            return &*p;
        }
        return nullptr;
    }

    static kivRect OpaqueBounds(const PictureNow& p) {
        if (!p.source) return p.visible;
        Reading reading(p.source);
        if (!reading.ok()) return p.visible;
        kivRect b{p.visible.right, p.visible.bottom, p.visible.left, p.visible.top};
        for (int y = p.visible.top; y < p.visible.bottom; ++y)
            for (int x = p.visible.left; x < p.visible.right; ++x)
                if (DrawnAlphaAt(p.source, p.draw, x, y) >= kOpaqueAlpha)
                    b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1), std::max(b.bottom, y + 1)};
        return b;
    }
};

}  // namespace

std::unique_ptr<LayoutRule> MakeInPlaceRule() { return std::make_unique<InPlaceRule>(); }

}  // namespace kivtest
