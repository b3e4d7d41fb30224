// "frames": what a button draws stays on its rectangle, its face and its label alike; a
// picture drawn as held in a box (a piece on its case's glass, a person's frame in its
// place in the tree, an item in its slot) lies whole inside it, and pictures held in
// different boxes do not overlap.
#include "tests/screens/LayoutRule.h"

#include "engine/kivSurface.h"

namespace kivtest {
namespace {

struct FramesRule : LayoutRule {
    FramesRule() : LayoutRule("frames") {}

    void Begin() override { m_held.clear(); }

    void Text(const TextNow& t, const LayoutDrawing&) override {
        if (t.control && !t.control->field) Check(Quoted(t.text), t.ink.bounds, t.control->box);
    }
    void Picture(const PictureNow& p, const LayoutDrawing&) override {
        const std::string what = "the picture " + p.draw.surface->GetName();
        if (p.control) Check(what, p.visible, p.control->box);
        if (p.draw.tag.role != kivDrawRole::Held) return;
        const kivRect& box = p.draw.tag.box;
        if (!Inside(p.visible, box)) Find(what + " at " + Rect(p.visible) + " leaves its box " + Rect(box));
        m_held.push_back(Held{what + " at " + Rect(p.visible), box, Opaque(p)});
    }
    void Done(const LayoutDrawing&) override {
        for (size_t j = 0; j < m_held.size(); ++j)
            for (size_t i = 0; i < j; ++i) {
                const Held& a = m_held[i];
                const Held& b = m_held[j];
                if (Same(a.box, b.box)) continue;
                const kivRect meet = Meet(a.opaque.bounds, b.opaque.bounds);
                if (!Empty(meet) && b.opaque.Shared(a.opaque, meet) >= kOverlapPixels)
                    Find(b.what + " overlaps " + a.what + " in " + Rect(meet));
            }
    }

private:
    struct Held {
        std::string what;
        kivRect box;
        Mask opaque;
    };

    void Check(const std::string& what, const kivRect& drawn, const kivRect& button) {
        if (!Inside(drawn, button)) Find(what + " at " + Rect(drawn) + " leaves the button " + Rect(button));
    }

    // The picture's opaque pixels where it is drawn (all of its extent when they cannot be read).
    static Mask Opaque(const PictureNow& p) {
        Mask m = Mask::Solid(p.visible);
        if (!p.source) return m;
        Reading reading(p.source);
        if (!reading.ok()) return m;
        for (int y = p.visible.top; y < p.visible.bottom; ++y)
            for (int x = p.visible.left; x < p.visible.right; ++x)
                m.Bit(x, y) = DrawnAlphaAt(p.source, p.draw, x, y) >= kOpaqueAlpha;
        return m;
    }

    std::vector<Held> m_held;
};

}  // namespace

std::unique_ptr<LayoutRule> MakeFramesRule() { return std::make_unique<FramesRule>(); }

}  // namespace kivtest
