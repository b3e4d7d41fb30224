// "gap": things drawn apart keep clear space between their drawn pixels: buttons (face and
// label), texts and lines (lines and outlines that touch are one drawing, a chart), from
// each other and from the plates round them. A thing drawn on another, as on its plate or
// face (its middle on the other's opaque pixels, drawn before it), may lie as close to it as
// it likes. Buttons and texts keep that clear space from the window's edges too. Pictures
// among themselves are the art's own (a head on its body, a pin on its
// bug), but for copies of one picture drawn apart (two frames, two cards) and the panels
// a backdrop carries (the census lists them), which are things of their own. A list's
// rows, drawn under its clip, run under what stands over the list: the rows rule judges that.
#include "tests/screens/LayoutRule.h"

#include <set>
#include <string>

#include "engine/kivSurface.h"
#include "scripts/datagen/art/InterfaceCensus.h"

namespace kivtest {
namespace {

// The fewest pixels of clear space between two things drawn apart.
constexpr int kLeastGap = 2;

struct Thing {
    std::string what;
    Mask mask;
    int drawn;
    bool holds;      // a plate or a button's face: what is drawn on it is its own
    bool picture;    // a plate: held apart only from what is not a picture
    bool line;
    bool inList;     // drawn under a clip smaller than the screen
    int on = -1;     // the thing it is drawn on
    const kivSurface* surface = nullptr;  // a picture: its pixels, the part of them drawn and where
    kivRect part{0, 0, 0, 0};
    kivRect at{0, 0, 0, 0};
    bool panel = false;  // one of the panels a backdrop carries
};

// The creatures that fly where they will over the house and the menu: two of them passing
// close are in flight, not laid out.
bool Flies(const kivSurface* s) {
    static const std::set<std::string> kFlying = {"butterflygreen.png", "bird.png", "bird_shadow.png", "hummingbirdstrip.png"};
    return s && kFlying.count(s->GetName()) > 0;
}

// Pictures held apart: two drawings of the same part of one picture in two places (not one
// drawing cut into strips), or two panels.
bool Apart(const Thing& a, const Thing& b) {
    return (a.surface && a.surface == b.surface && Same(a.part, b.part) && !Same(a.at, b.at) && !Flies(a.surface)) ||
           (a.panel && b.panel);
}

struct GapRule : LayoutRule {
    GapRule() : LayoutRule("gap") {}

    void Begin() override { m_panels.clear(); }

    // The panels a backdrop carries, where it is drawn at its own size.
    void Picture(const PictureNow& p, const LayoutDrawing& d) override {
        const std::string& name = p.draw.surface->GetName();
        const kivRect& s = p.draw.source;
        const kivRect& e = p.draw.extent;
        if (e.right - e.left != s.right - s.left || e.bottom - e.top != s.bottom - s.top) return;
        for (const artgen::CensusPanel& panel : artgen::kCensusPanels) {
            if (name != panel.file) continue;
            const int x = e.left + panel.x - s.left, y = e.top + panel.y - s.top;
            const kivRect shown = Meet({x, y, x + panel.w, y + panel.h}, p.clip);
            if (Empty(shown)) continue;
            Thing t{std::string(panel.what) + " panel of " + name + " at " + Rect(shown), Mask::Solid(shown), d.commands,
                    true, true, false, d.InList(p.clip)};
            t.panel = true;
            m_panels.push_back(std::move(t));
        }
    }

    void Done(const LayoutDrawing& d) override {
        std::vector<Thing> things = Things(d);
        things.insert(things.end(), m_panels.begin(), m_panels.end());
        std::sort(things.begin(), things.end(), [](const Thing& a, const Thing& b) { return a.drawn < b.drawn; });
        for (const Thing& t : things)
            if (!t.picture && !t.line && !t.inList) FromTheEdges(t, d.screen);
        for (size_t j = 0; j < things.size(); ++j) things[j].on = Holder(things, j);
        for (size_t j = 0; j < things.size(); ++j)
            for (size_t i = 0; i < j; ++i) {
                const Thing& a = things[i];
                const Thing& b = things[j];
                const kivRect reach{a.mask.bounds.left - kLeastGap, a.mask.bounds.top - kLeastGap,
                                    a.mask.bounds.right + kLeastGap, a.mask.bounds.bottom + kLeastGap};
                if (Empty(Meet(reach, b.mask.bounds)) || (a.picture && b.picture && !Apart(a, b)) ||
                    a.inList != b.inList || Holds(things, i, j))
                    continue;
                kivPoint where{0, 0};
                const int clear = b.mask.ClearSpace(a.mask, kLeastGap, &where);
                if (clear >= kLeastGap) continue;
                const std::string at = " at (" + std::to_string(where.x) + ", " + std::to_string(where.y) + ")";
                Find(clear < 0 ? b.what + " overlaps " + a.what + at
                               : std::to_string(clear) + " px clear between " + a.what + " and " + b.what + at);
            }
    }

private:
    std::vector<Thing> m_panels;

    // A thing partly off the screen is the offscreen rule's.
    void FromTheEdges(const Thing& t, const kivRect& screen) {
        const kivRect& b = t.mask.bounds;
        const struct {
            const char* edge;
            int clear;
        } edges[] = {{"left", b.left - screen.left},
                     {"top", b.top - screen.top},
                     {"right", screen.right - b.right},
                     {"bottom", screen.bottom - b.bottom}};
        for (const auto& e : edges)
            if (e.clear >= 0 && e.clear < kLeastGap)
                Find(std::to_string(e.clear) + " px clear between " + t.what + " and the window's " + e.edge + " edge");
    }

    static std::vector<Thing> Things(const LayoutDrawing& d) {
        std::vector<Thing> things;
        for (size_t i = 0; i < d.controls.size(); ++i) {
            const Control& c = d.controls[i];
            if (c.button < 0) continue;
            Thing button{c.what, c.faced ? c.opaque : Mask{}, c.drawn, c.faced, false, false, c.inList};
            for (const OwnText& t : d.ownTexts)
                if (t.control == static_cast<int>(i)) button.mask = Union(button.mask, t.mask);
            if (!Empty(button.mask.bounds)) things.push_back(std::move(button));
        }
        for (const Plate& p : d.plates)
            if (!p.tile && p.surface != d.frameSurface && !Empty(p.opaque.bounds))
                things.push_back(Thing{"the picture " + p.name + " at " + Rect(p.bounds), p.opaque, p.drawn, true, true, false,
                                       p.inList, -1, p.surface, p.source, p.extent});
        for (const OwnText& t : d.ownTexts)
            if (t.control < 0 || d.controls[static_cast<size_t>(t.control)].field)
                things.push_back(Thing{Quoted(t.text) + " at " + Rect(t.ink), t.mask, t.drawn, false, false, false, t.inList});
        // Lines that touch are one drawing.
        std::vector<Thing> lines;
        for (const Line& l : d.lines) {
            if (l.field) continue;
            Thing line{l.what, l.pixels, l.drawn, false, false, true, l.inList};
            for (auto o = lines.begin(); o != lines.end();) {
                if (line.inList == o->inList && line.mask.ClearSpace(o->mask, 1, nullptr) < 1) {
                    line.what = "the lines at ";
                    line.mask = Union(line.mask, o->mask);
                    line.drawn = std::min(line.drawn, o->drawn);
                    o = lines.erase(o);
                } else {
                    ++o;
                }
            }
            if (line.what == "the lines at ") line.what += Rect(line.mask.bounds);
            lines.push_back(std::move(line));
        }
        things.insert(things.end(), lines.begin(), lines.end());
        return things;
    }

    // The last thing drawn before `j` that holds what is drawn on it, under the middle of `j`.
    static int Holder(const std::vector<Thing>& things, size_t j) {
        const kivRect& b = things[j].mask.bounds;
        const int x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
        for (size_t i = j; i-- > 0;)
            if (things[i].holds && things[i].mask.At(x, y)) return static_cast<int>(i);
        return -1;
    }

    // Whether one of the two is drawn on the other, directly or through what it stands on.
    static bool Holds(const std::vector<Thing>& things, size_t i, size_t j) {
        for (int k = things[j].on; k >= 0; k = things[static_cast<size_t>(k)].on)
            if (k == static_cast<int>(i)) return true;
        return false;
    }

    static Mask Union(const Mask& a, const Mask& b) {
        if (Empty(a.bounds)) return b;
        if (Empty(b.bounds)) return a;
        Mask m;
        m.bounds = Join(a.bounds, b.bounds);
        m.bits.assign(static_cast<size_t>(Area(m.bounds)), 0);
        for (int y = m.bounds.top; y < m.bounds.bottom; ++y)
            for (int x = m.bounds.left; x < m.bounds.right; ++x) m.Bit(x, y) = a.At(x, y) || b.At(x, y);
        return m;
    }
};

}  // namespace

std::unique_ptr<LayoutRule> MakeGapRule() { return std::make_unique<GapRule>(); }

}  // namespace kivtest
