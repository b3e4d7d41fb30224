// "holdercut": a picture is not cut short by the clip of the frame or panel that holds it.
// A picture drawn under a clip (in one piece, or in strips that together make a shape, as a
// portrait's oval) may be cut where what it lies on changes: at the edge of the window a
// frame paints or leaves for it, at a panel's edge, under whatever is drawn over it after.
// Where the ground goes on past the cut (the frame's window on both sides of it, or its
// rim on both), the picture stops in the middle of it: it is cut short. Only a picture with
// a holder is judged, a picture of the screen's own smaller than a backdrop drawn before it
// round all that shows of it, and only where the holder is not cut there too (a list's
// rows run out of sight at its ends). The ground is read from the screen as the picture
// comes, before its pixels go down.
#include "tests/screens/LayoutRule.h"

#include <map>
#include <utility>

#include "engine/kivSurface.h"

namespace kivtest {
namespace {

// What a picture's pixel is, by its alpha where it is drawn.
enum Pixel : uint8_t { kNone, kShows, kCovers };

struct Drawn {
    std::string what;
    const kivSurface* surface;
    kivRect source, visible;
    std::vector<kivRect> clips;  // one for each time it was drawn at this place
    int order;                   // when it was first drawn
    bool full;                   // drawn at full opacity
    bool holds;                  // may hold another: smaller than a backdrop, not a button's face
    std::vector<uint8_t> pixels;  // Pixel, over visible
    std::map<std::pair<int, int>, Rgb> ground;  // the screen round its clips' edges before it was drawn

    Pixel At(int x, int y) const {
        if (x < visible.left || x >= visible.right || y < visible.top || y >= visible.bottom) return kNone;
        return static_cast<Pixel>(pixels[static_cast<size_t>(y - visible.top) * (visible.right - visible.left) + (x - visible.left)]);
    }
    bool ShownAt(int x, int y) const {
        for (const kivRect& c : clips)
            if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) return true;
        return false;
    }
    kivRect Shown() const {
        kivRect all{0, 0, 0, 0};
        for (const kivRect& c : clips)
            if (const kivRect s = Meet(c, visible); !Empty(s)) all = Empty(all) ? s : Join(all, s);
        return all;
    }
};

// Each pixel on the ring just inside a clip's edges and the ring just outside, within `area`.
template <class Visit>
void AroundTheEdges(const kivRect& clip, const kivRect& area, Visit visit) {
    const kivRect ring{clip.left - 1, clip.top - 1, clip.right + 1, clip.bottom + 1};
    const kivRect within = Meet(ring, area);
    for (int y = within.top; y < within.bottom; ++y)
        for (int x = within.left; x < within.right; ++x)
            if (x <= clip.left || x >= clip.right - 1 || y <= clip.top || y >= clip.bottom - 1) visit(x, y);
}

struct HolderCutRule : LayoutRule {
    HolderCutRule() : LayoutRule("holdercut") {}

    void Begin() override {
        m_drawn.clear();
        m_count = 0;
    }

    void Picture(const PictureNow& p, const LayoutDrawing& d) override {
        const int order = m_count++;
        if (p.draw.tinted || !p.source) return;
        Drawn* drawn = nullptr;
        // Strips of one picture drawn at one place through clips of their own are one picture.
        for (Drawn& o : m_drawn)
            if (o.surface == p.draw.surface && Same(o.source, p.draw.source) && Same(o.visible, p.visible)) drawn = &o;
        if (drawn) {
            drawn->clips.push_back(p.clip);
        } else {
            m_drawn.push_back(Drawn{"the picture " + p.draw.surface->GetName() + " at " + Rect(p.visible), p.draw.surface,
                                    p.draw.source, p.visible, {p.clip}, order, p.draw.alpha >= 0.999f,
                                    !p.control && Area(p.visible) * kPlateShare < Area(d.screen), {}, {}});
            drawn = &m_drawn.back();
            Read(*drawn, p);
        }
        ReadGround(*drawn, p.clip, p.screen, d.screen);
    }

    void Done(const LayoutDrawing& d) override {
        for (const Drawn& p : m_drawn) {
            if (!p.holds) continue;
            const Drawn* holder = nullptr;
            kivRect showing{0, 0, 0, 0};
            int count = 0;
            for (const auto& [q, inner] : CutPixels(p, d.screen)) {
                const Drawn* h = HolderAt(p, q);
                if (!h || Covered(p, q) || !SameGround(p, q, inner)) continue;
                holder = holder ? holder : h;
                ++count;
                const kivRect one{q.x, q.y, q.x + 1, q.y + 1};
                showing = Empty(showing) ? one : Join(showing, one);
            }
            if (count >= kOverlapPixels)
                Find(p.what + " is cut short by its clip on " + holder->what + " that holds it: what it lies on goes on past the cut in " +
                     Rect(showing));
        }
    }

private:
    static void Read(Drawn& drawn, const PictureNow& p) {
        drawn.pixels.assign(static_cast<size_t>(Area(p.visible)), kNone);
        Reading reading(p.source);
        if (!reading.ok()) return;
        size_t i = 0;
        for (int y = p.visible.top; y < p.visible.bottom; ++y)
            for (int x = p.visible.left; x < p.visible.right; ++x, ++i) {
                const int a = DrawnAlphaAt(p.source, p.draw, x, y);
                drawn.pixels[i] = a >= kCoversAlpha ? kCovers : a > kShowsAlpha ? kShows : kNone;
            }
    }

    // The screen round this clip's edges, where the picture has pixels: the first reading of
    // a place is from before any strip of the picture went down there.
    static void ReadGround(Drawn& drawn, const kivRect& clip, SDL_Surface* screen, const kivRect& bounds) {
        if (!screen || screen->format->BytesPerPixel < 3) return;
        Reading reading(screen);
        if (!reading.ok()) return;
        AroundTheEdges(clip, Meet(drawn.visible, bounds), [&](int x, int y) {
            if (drawn.At(x, y) != kNone) drawn.ground.emplace(std::pair{x, y}, RgbAt(screen, x, y));
        });
    }

    // Each pixel just past the picture's clips that it would show there, with a pixel of it
    // beside it that shows.
    static std::vector<std::pair<kivPoint, kivPoint>> CutPixels(const Drawn& p, const kivRect& screen) {
        std::vector<std::pair<kivPoint, kivPoint>> cut;
        std::map<std::pair<int, int>, bool> seen;
        for (const kivRect& c : p.clips)
            AroundTheEdges(c, Meet(p.visible, screen), [&](int x, int y) {
                if (p.At(x, y) == kNone || p.ShownAt(x, y) || !seen.emplace(std::pair{x, y}, true).second) return;
                const kivPoint sides[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const kivPoint& s : sides)
                    if (p.ShownAt(s.x, s.y) && p.At(s.x, s.y) != kNone) {
                        cut.push_back({kivPoint{x, y}, s});
                        return;
                    }
            });
        return cut;
    }

    // The picture drawn before it, round all that shows of it, shown at the cut itself: a
    // holder cut there too is a list's row, and the cut is the list's end.
    const Drawn* HolderAt(const Drawn& p, const kivPoint& q) const {
        const kivRect shown = p.Shown();
        const Drawn* holder = nullptr;
        for (const Drawn& h : m_drawn)
            if (&h != &p && h.holds && h.order < p.order && h.surface != p.surface && Inside(shown, h.visible) &&
                Area(h.visible) > Area(shown) && h.ShownAt(q.x, q.y))
                holder = &h;
        return holder;
    }

    // Something opaque drawn over the place after the picture.
    bool Covered(const Drawn& p, const kivPoint& q) const {
        for (const Drawn& o : m_drawn)
            if (&o != &p && o.full && o.order > p.order && o.At(q.x, q.y) == kCovers && o.ShownAt(q.x, q.y)) return true;
        return false;
    }

    static bool SameGround(const Drawn& p, const kivPoint& q, const kivPoint& inner) {
        const auto a = p.ground.find({q.x, q.y}), b = p.ground.find({inner.x, inner.y});
        return a != p.ground.end() && b != p.ground.end() && Near(a->second, b->second, kGroundTolerance);
    }

    std::vector<Drawn> m_drawn;
    int m_count = 0;
};

}  // namespace

std::unique_ptr<LayoutRule> MakeHolderCutRule() { return std::make_unique<HolderCutRule>(); }

}  // namespace kivtest
