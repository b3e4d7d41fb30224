// Bringing a layer up to date at its End: the kept pixels move along with the world,
// what changed is composed again from the recorded calls, and the result goes on.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <tuple>

#include "engine/kivBlitter.h"
#include "engine/kivLayerCache.h"
#include "engine/kivLayerCacheParts.h"
#include "engine/kivScreen.h"

// A new kind of call is a compile error in every switch here until it has its case.
#pragma GCC diagnostic error "-Wswitch"
#pragma GCC diagnostic error "-Wswitch-enum"

using namespace kivlayer;

namespace {

// While calls are replayed they draw onto `target` at once: nothing records them and
// nothing else sees them.
class DrawingOnto {
public:
    DrawingOnto(kivScreen* screen, SDL_Surface* target)
        : m_screen(screen), m_surface(screen->GetState().surface), m_recorder(screen->GetRecorder()),
          m_clip(screen->GetClipRect()) {
        screen->SetRecorder(nullptr);
        screen->GetState().surface = target;
    }
    ~DrawingOnto() {
        m_screen->GetState().surface = m_surface;
        m_screen->SetRecorder(m_recorder);
        m_screen->SetClipRect(m_clip.left, m_clip.top, m_clip.right, m_clip.bottom);
    }
    DrawingOnto(const DrawingOnto&) = delete;
    DrawingOnto& operator=(const DrawingOnto&) = delete;

    void Draw(const kivDrawOp& op, const uint8_t* data, const kivRect& clip) {
        m_screen->SetClipRect(clip.left, clip.top, clip.right, clip.bottom);
        m_screen->Replay(op, data);
    }
    // Drawn under its own clip, written only inside `window`.
    void DrawInside(const kivDrawOp& op, const uint8_t* data, const kivRect& window) {
        m_screen->SetWriteWindow(&window);
        Draw(op, data, op.clip);
        m_screen->SetWriteWindow(nullptr);
    }

private:
    kivScreen* m_screen;
    SDL_Surface* m_surface;
    kivLayerCache* m_recorder;
    kivRect m_clip;
};

uint8_t* PixelAt(SDL_Surface* s, const kivPoint& p) {
    return static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(p.y) * s->pitch + p.x * 4;
}

using Piece16 = uint8_t __attribute__((vector_size(16)));
using Piece32 = uint8_t __attribute__((vector_size(32)));

// A row copied from its end back, to a place that does not overlap it, in blocks read
// whole before any of them is written.
template <class Piece>
[[gnu::always_inline]] inline void CopyBackwardIn(uint8_t* to, const uint8_t* from, size_t bytes) {
    constexpr size_t kPiece = sizeof(Piece);
    constexpr size_t kBlock = 4 * kPiece;
    const size_t whole = bytes / kBlock * kBlock;
    std::memcpy(to + whole, from + whole, bytes - whole);
    for (size_t at = whole; at > 0; at -= kBlock) {
        const uint8_t* f = from + at - kBlock;
        uint8_t* t = to + at - kBlock;
        Piece a, b, c, d;
        std::memcpy(&a, f, kPiece);
        std::memcpy(&b, f + kPiece, kPiece);
        std::memcpy(&c, f + 2 * kPiece, kPiece);
        std::memcpy(&d, f + 3 * kPiece, kPiece);
        std::memcpy(t, &a, kPiece);
        std::memcpy(t + kPiece, &b, kPiece);
        std::memcpy(t + 2 * kPiece, &c, kPiece);
        std::memcpy(t + 3 * kPiece, &d, kPiece);
    }
}

void CopyBackward(uint8_t* to, const uint8_t* from, size_t bytes) { CopyBackwardIn<Piece16>(to, from, bytes); }

using BackwardCopy = void (*)(uint8_t*, const uint8_t*, size_t);

#if defined(__x86_64__) || defined(__i386__)
// memcpy copies forward with the widest moves the processor has; this does so backward.
__attribute__((target("avx2"))) void CopyBackwardAvx2(uint8_t* to, const uint8_t* from, size_t bytes) {
    CopyBackwardIn<Piece32>(to, from, bytes);
}

BackwardCopy WidestBackwardCopy() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? &CopyBackwardAvx2 : &CopyBackward;
}
#else
BackwardCopy WidestBackwardCopy() { return &CopyBackward; }
#endif

}  // namespace

// Rows taken in the order away from where they go are read before anything is written
// there. Within a row, a load from an address equal modulo 4 KB to that of a store just
// made waits for the store: a copy whose stores land a little ahead of its loads, modulo
// 4 KB, stalls at every load. The screen's rows lie 4 KB apart, so a move along both axes
// lands its stores at the same small distance from its loads on every row: those rows are
// copied from their end back, the stores then trailing the loads. A row that overlaps its
// own place (a move along the row) goes away from where it goes, which leaves its stores
// behind too.
void kivlayer::MoveRows(const uint8_t* read, uint8_t* write, ptrdiff_t pitch, size_t bytes, int rows) {
    constexpr uintptr_t kAliasSpan = 4096;
    const uintptr_t ahead = (reinterpret_cast<uintptr_t>(write) - reinterpret_cast<uintptr_t>(read)) % kAliasSpan;
    const ptrdiff_t apart = write - read;
    const bool overlaps = static_cast<size_t>(apart < 0 ? -apart : apart) < bytes;
    const bool backward = !overlaps && ahead != 0 && ahead < kAliasSpan / 2;
    static const BackwardCopy copyBackward = WidestBackwardCopy();
    auto move = [&](int i) {
        uint8_t* to = write + i * pitch;
        const uint8_t* from = read + i * pitch;
        if (overlaps)
            std::memmove(to, from, bytes);
        else if (backward)
            copyBackward(to, from, bytes);
        else
            std::memcpy(to, from, bytes);
    };
    if (write > read)
        for (int i = rows - 1; i >= 0; --i) move(i);
    else
        for (int i = 0; i < rows; ++i) move(i);
}

namespace {

// Over this much of a moved layer, what lies on it is composed again with all beneath it
// (the night, the rain): the screen's pixels are not moved for the rest.
constexpr int64_t kMostOverMovedLayer = 2;  // one in this many of its pixels

}  // namespace

SDL_Surface* kivLayerCache::Target() const { return m_keeps == Keeps::Screen ? m_screen->GetSurface() : m_layer; }

bool kivLayerCache::EnsureSurface() {
    SDL_Surface* screen = m_screen->GetSurface();
    const SDL_PixelFormat* f = screen->format;
    if (f->BytesPerPixel != 4) return false;
    // A screen that shows another buffer after each flip does not keep the last frame.
    if (m_keeps == Keeps::Screen && (screen->flags & SDL_DOUBLEBUF)) return false;
    const bool own = m_keeps == Keeps::OwnSurface;
    auto fits = [&](const SDL_Surface* s) {
        return s && s->w == screen->w && s->h == screen->h && s->format->Rmask == f->Rmask &&
               s->format->Gmask == f->Gmask && s->format->Bmask == f->Bmask && s->format->Amask == f->Amask;
    };
    if (m_screenSurface == screen && fits(m_scratch) && (!own || fits(m_layer))) return true;
    if (m_layer && own) kivScreen::ForgetLayerPixels(m_layer);
    for (SDL_Surface** s : {&m_layer, &m_backing, &m_scratch}) {
        if (*s) SDL_FreeSurface(*s);
        *s = nullptr;
    }
    m_screenSurface = screen;
    m_valid = false;
    m_scratch = SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h, 32, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!own) return m_scratch != nullptr;
    m_backing = SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w + 2 * kSlide, screen->h + 2 * kSlide, 32, f->Rmask,
                                     f->Gmask, f->Bmask, f->Amask);
    if (m_backing) {
        m_window = {kSlide, kSlide};
        m_layer = SDL_CreateRGBSurfaceFrom(PixelAt(m_backing, m_window), screen->w, screen->h, 32, m_backing->pitch,
                                           f->Rmask, f->Gmask, f->Bmask, f->Amask);
    }
    return m_scratch && m_layer;
}

// The layer's pixels are read from m_backing at `window` from now on.
void kivLayerCache::PointLayerAt(const kivPoint& window) {
    m_window = window;
    m_layer->pixels = PixelAt(m_backing, window);
}

// The pixels of `from` that stay in view are to show at `to`: the window moves the other
// way, or, when that would leave the backing surface, the pixels move to where they stand
// in a window back in its middle.
void kivLayerCache::SlideWindow(const kivRect& from, const kivRect& to) {
    const kivPoint next{m_window.x - (to.left - from.left), m_window.y - (to.top - from.top)};
    const int roomX = m_backing->w - m_layer->w, roomY = m_backing->h - m_layer->h;
    if (kivrect::Holds(kivrect::WithFarEdges({0, 0, roomX, roomY}), next.x, next.y)) {
        PointLayerAt(next);
        return;
    }
    const kivPoint middle{roomX / 2, roomY / 2};
    MoveRows(PixelAt(m_backing, {m_window.x + from.left, m_window.y + from.top}),
             PixelAt(m_backing, {middle.x + to.left, middle.y + to.top}), m_backing->pitch,
             static_cast<size_t>(to.right - to.left) * 4, to.bottom - to.top);
    ++m_pixelMoves;
    PointLayerAt(middle);
}

void kivLayerCache::End() {
    if (!m_began) return;
    m_began = false;
    const bool recorded = m_recording || m_direct;
    if (m_screen->GetRecorder() == this) m_screen->SetRecorder(m_outer);
    m_recording = false;
    if (recorded) Bring();
    m_outer = nullptr;
    if (m_observer) m_observer(m_observerContext, m_screen->GetSurface(), m_area);
}

void kivLayerCache::Bring() {
    const kivRect clipAfter = m_screen->GetClipRect();
    m_composed.clear();
    m_pixels.clear();
    m_composedPixels = 0;
    m_mixedOver = 0;
    m_drawnWhole = false;
    m_lastShift = {0, 0};
    if (!m_direct && (m_outside || Empty(m_area) || !EnsureSurface())) DrawDirectly();
    if (m_direct) {
        // Drawn straight through, as without a cache; the layer is not kept.
        m_valid = false;
        m_drawnWhole = true;
        m_composed.push_back(m_area);
        m_composedPixels = Area(m_area);
    } else {
        ComposeChanges();
        Present();
        m_valid = true;
    }
    m_keptOrigin = m_origin;
    m_screen->SetClipRect(clipAfter.left, clipAfter.top, clipAfter.right, clipAfter.bottom);
    KeepForNextFrame();
}

void kivLayerCache::ComposeChanges() {
    std::vector<kivRect>& rects = m_composed;
    m_pixelChanges.clear();
    m_pixelCalls.clear();
    m_pixelEstimate = 0;
    m_cellsComposed = false;
    m_pixels.clear();
    m_occluders.clear();
    m_movedNow = m_movedBefore = -1;
    m_movedTo = {0, 0, 0, 0};
    m_movedPixels = 0;
    if (!m_valid || !Shift()) {
        rects.push_back(m_area);
        m_drawnWhole = true;
    } else {
        Compare(&m_changed);
        if (m_movedNow >= 0) MoveUnderLayer();
        StartCells();
        for (const kivRect& r : m_changed) MarkCells(r, m_cells);
        if (WholeIsCheaper()) {
            if (!ComposeLargeParts(&rects)) {
                rects.push_back(m_area);
                m_drawnWhole = true;
            }
        } else {
            for (const auto& [now, before] : m_pixelCalls) {
                const kivDrawOp& op = m_ops[now];
                const kivDrawOp& was = m_previous[before];
                size_t first = m_pixelChanges.size();
                op.custom->pixels(was.clip, m_previousData.data() + was.dataAt, was.dataLength, &m_pixelChanges);
                DropHiddenPixels(first, BeforeTag(before));
                first = m_pixelChanges.size();
                op.custom->pixels(op.clip, m_data.data() + op.dataAt, op.dataLength, &m_pixelChanges);
                DropHiddenPixels(first, NowTag(now));
            }
            if (!m_pixelChanges.empty()) SettlePixels();
            CellsToRects(&rects);
            m_cellsComposed = true;
        }
    }
    SplitAtGround(&rects);
    if (!rects.empty() || !m_pixels.empty()) Replay(rects, Target());
    for (const kivRect& r : rects) m_composedPixels += Area(r);
    m_composedPixels += static_cast<int64_t>(m_pixels.size());
    m_cellsComposed = false;
    if (!m_pixels.empty()) {
        // What changed is told as rectangles (to the display, to the recording this layer
        // is a call of): the pixels composed on their own go with the cells they lie in.
        for (uint32_t p : m_pixels) m_cells[CellOf(p)] = 1;
        rects.clear();
        CellsToRects(&rects);
    }
    if (!Empty(m_movedTo)) rects.push_back(m_movedTo);
}

// A world layer in this screen layer moved its kept pixels: the screen's pixels under it
// move the same way, where no call drawn over the layer (in this frame, or moved along in
// the one before) lies on them. The strips along its edges that such calls cover whole
// (the HUD's bars) are left where they are; each other call over the layer is composed
// again where it lies and where its last picture moved to. What did not move is composed
// again too, but for what a picture that stands hides; and so is what the world layer
// composed again (the part that came into view among it). Calls beneath the layer cannot
// show through its opaque pixels. With much over the layer, all of it is composed again
// instead, as when the world layer's pixels do not move.
void kivLayerCache::MoveUnderLayer() {
    const kivDrawOp& op = m_ops[static_cast<size_t>(m_movedNow)];
    const kivPoint s = op.moved;
    const kivRect screen{0, 0, m_screenSurface->w, m_screenSurface->h};
    const kivRect area = Meet(Meet(op.area, op.clip), Meet(m_area, screen));
    const int from = NowTag(m_movedNow);
    std::vector<kivRect>& over = m_unhidden;
    over.clear();
    for (size_t i = static_cast<size_t>(m_movedNow) + 1; i < m_ops.size(); ++i)
        over.push_back(Meet(m_ops[i].bounds, area));
    for (size_t j = static_cast<size_t>(m_movedBefore) + 1; j < m_previous.size(); ++j)
        over.push_back(Meet(Moved(m_previous[j].bounds, s), area));
    // The part that moves: the layer without the strips along its edges.
    kivRect free = area;
    for (bool narrowed = true; narrowed && !Empty(free);) {
        narrowed = false;
        for (const kivRect& r : over) {
            if (Empty(Meet(r, free))) continue;
            const bool across = r.left <= free.left && r.right >= free.right;
            const bool down = r.top <= free.top && r.bottom >= free.bottom;
            kivRect f = free;
            if (across && r.top <= f.top) f.top = r.bottom;
            else if (across && r.bottom >= f.bottom) f.bottom = r.top;
            else if (down && r.left <= f.left) f.left = r.right;
            else if (down && r.right >= f.right) f.right = r.left;
            else continue;
            free = f;
            narrowed = true;
        }
    }
    const kivRect to = Meet(free, Moved(free, s));
    const size_t first = m_changed.size();
    if (!Empty(to)) {
        for (const kivRect& r : over)
            if (!Empty(Meet(r, to))) m_changed.push_back(Meet(r, to));
        const kivRect around[] = {{area.left, area.top, area.right, to.top},
                                  {area.left, to.bottom, area.right, area.bottom},
                                  {area.left, to.top, to.left, to.bottom},
                                  {to.right, to.top, area.right, to.bottom}};
        for (const kivRect& r : around)
            if (!Empty(r)) CutHidden(r, from, &m_changed);
    }
    int64_t changed = 0;
    for (size_t k = first; k < m_changed.size(); ++k) changed += Area(m_changed[k]);
    SDL_Surface* target = Target();
    const bool moves = !Empty(to) && changed * kMostOverMovedLayer <= Area(area) &&
                       (!SDL_MUSTLOCK(target) || SDL_LockSurface(target) == 0);
    if (!moves) {
        m_changed.resize(first);
        CutHidden(area, from, &m_changed);
        return;
    }
    MoveRows(PixelAt(target, {to.left - s.x, to.top - s.y}), PixelAt(target, {to.left, to.top}), target->pitch,
             static_cast<size_t>(to.right - to.left) * 4, to.bottom - to.top);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    m_movedTo = to;
    m_movedPixels = Area(to);
}

size_t kivLayerCache::CellOf(uint32_t pixel) const {
    const int x = static_cast<int>(pixel & 0xFFFF), y = static_cast<int>(pixel >> 16);
    return static_cast<size_t>((y - m_area.top) / kCell) * m_cellColumns + (x - m_area.left) / kCell;
}

// Composing a piece of the layer again costs more per pixel than drawing the whole of
// it does (each call is clipped and started again for every rectangle), and a pixel
// composed on its own costs far more still: when the changes are many, the whole layer
// drawn again is the cheaper way to the same pixels.
bool kivLayerCache::WholeIsCheaper() const {
    const int64_t cells = std::count(m_cells.begin(), m_cells.end(), uint8_t{1});
    const int64_t cost = cells * kCell * kCell * kPieceCost + m_pixelEstimate * kPixelCost;
    return cost >= Area(m_area);
}

// Changes too many to compose in pieces may still lie in a few large parts of the layer
// (the view under the rain, the view that scrolled, but not the HUD around it): those
// parts are composed whole and the rest is left alone. Pixels that change on their own go
// with all of the part their call covers. False when that comes to most of the layer or
// to many pieces, and the layer is drawn whole.
bool kivLayerCache::ComposeLargeParts(std::vector<kivRect>* rects) {
    m_unhidden.clear();
    for (const auto& [now, before] : m_pixelCalls) {
        CutHidden(m_ops[now].bounds, NowTag(now), &m_unhidden);
        CutHidden(m_previous[before].bounds, BeforeTag(before), &m_unhidden);
    }
    for (const kivRect& r : m_unhidden) MarkCells(r, m_cells);
    const int64_t cells = std::count(m_cells.begin(), m_cells.end(), uint8_t{1});
    if (cells * kCell * kCell * kMostOfTheLayer >= Area(m_area) * (kMostOfTheLayer - 1)) return false;
    CellsToRects(rects);
    if (rects->size() > kFewParts) {
        rects->clear();
        return false;
    }
    m_cellsComposed = true;
    return true;
}

namespace {

// Where a call that can be drawn at a set of pixels only is drawn so.
struct PixelDraw {
    SDL_Surface* target;
    const kivPixelSet& set;
    const uint8_t* data;
};

// Whether a call can be drawn at a set of pixels only; given `onto`, it is drawn there.
bool DrawsPixelByPixel(const kivDrawOp& op, const PixelDraw* onto = nullptr) {
    switch (op.kind) {
        case kivDrawOp::Kind::Layer:
            if (onto) CopyPixelSet(op.layer, onto->target, op.bounds, onto->set);
            return true;
        case kivDrawOp::Kind::Fill:
            if (onto) kivBlitter(onto->target, op.clip).FillPixels(op.area, onto->set, op.colour);
            return true;
        case kivDrawOp::Kind::Custom:
            if (!op.custom->drawPixels) return false;
            if (onto) op.custom->drawPixels(onto->target, op.clip, onto->set, onto->data, op.dataLength);
            return true;
        case kivDrawOp::Kind::Picture:
        case kivDrawOp::Kind::Scaled:
        case kivDrawOp::Kind::Tinted:
        case kivDrawOp::Kind::Batch:
        case kivDrawOp::Kind::Line:
        case kivDrawOp::Kind::Outline:
        case kivDrawOp::Kind::Text:
        case kivDrawOp::Kind::Justified:
        case kivDrawOp::Kind::Pixels:
            return false;
    }
    return false;
}

}  // namespace

// Pixels that changed on their own are composed on their own where every call over them
// can draw pixel by pixel; elsewhere their cells are composed whole. Either way each
// pixel is composed once.
void kivLayerCache::SettlePixels() {
    m_covered.assign(m_cells.size(), 0);
    for (const kivDrawOp& op : m_ops)
        if (!DrawsPixelByPixel(op)) MarkCells(op.bounds, m_covered);
    const int width = m_screenSurface->w;
    m_member.resize(static_cast<size_t>(width) * m_screenSurface->h);
    auto inside = [&](uint32_t p) { return kivrect::Holds(m_area, p & 0xFFFF, p >> 16); };
    for (uint32_t p : m_pixelChanges) {
        uint8_t& member = m_member[static_cast<size_t>(p >> 16) * width + (p & 0xFFFF)];
        if (member || !inside(p)) continue;
        member = 1;
        const size_t cell = CellOf(p);
        if (m_cells[cell]) continue;
        if (m_covered[cell])
            m_cells[cell] = 1;
        else
            m_pixels.push_back(p);
    }
    for (uint32_t p : m_pixelChanges)
        if (inside(p)) m_member[static_cast<size_t>(p >> 16) * width + (p & 0xFFFF)] = 0;
    // A cell taken whole after some of its pixels were kept takes them too.
    m_pixels.erase(std::remove_if(m_pixels.begin(), m_pixels.end(), [&](uint32_t p) { return m_cells[CellOf(p)] != 0; }),
                   m_pixels.end());
}

// Moves the kept pixels as far as the world moved, and the previous frame's calls with
// them; what came into view is a change. False when nothing of the last view is left.
bool kivLayerCache::Shift() {
    m_changed.clear();
    const kivPoint s = m_shift;
    if (!s.x && !s.y) return true;
    if (std::abs(s.x) >= m_area.right - m_area.left || std::abs(s.y) >= m_area.bottom - m_area.top) return false;
    const kivRect to = Meet(Moved(m_area, s), m_area);
    SlideWindow(Moved(to, {-s.x, -s.y}), to);  // only a world layer's origin moves
    m_lastShift = s;
    if (s.y > 0) m_changed.push_back({m_area.left, m_area.top, m_area.right, to.top});
    if (s.y < 0) m_changed.push_back({m_area.left, to.bottom, m_area.right, m_area.bottom});
    if (s.x > 0) m_changed.push_back({m_area.left, to.top, to.left, to.bottom});
    if (s.x < 0) m_changed.push_back({to.right, to.top, m_area.right, to.bottom});
    for (kivDrawOp& op : m_previous) op.bounds = Meet(Moved(op.bounds, s), m_area);
    return true;
}

// Each call in turn over the rectangles and then at the pixels composed on their own
// (the two never share a pixel, so each pixel still sees the calls in their order). A
// call that finds its own few pixels (the rain) is drawn once over both, rather than
// walked again for every rectangle. Where a call drawn over a layer's pixels (the night)
// lies over a layer, it reads the layer itself, with the pixels of the calls between (the
// rain) put down a row at a time (see FindDrawnOver).
void kivLayerCache::Replay(const std::vector<kivRect>& rects, SDL_Surface* target) {
    m_bands.Build(rects);
    FindDrawnOver(rects, target);
    auto drawnOver = [&](const kivRect& r) { return m_overAt >= 0 && m_drawnOver[static_cast<size_t>(&r - rects.data())]; };
    auto between = [&](size_t k) {
        return m_overAt >= 0 && static_cast<int>(k) > m_groundAt && static_cast<int>(k) < m_overAt;
    };
    auto touches = [&](const kivDrawOp& op) { return m_bands.Meets(op.bounds); };
    // Such a call with all it may touch composed again (the rain over a view composed
    // whole) is drawn as it stands, with no set to ask; over a few rectangles and no lone
    // pixels it is as cheap drawn for each.
    const kivRect screen{0, 0, target->w, target->h};
    auto findsItsOwn = [&](const kivDrawOp& op) { return op.kind == kivDrawOp::Kind::Custom && op.custom->findsPixels; };
    auto standsWhole = [&](const kivDrawOp& op) { return m_pixels.empty() && AllComposed(Meet(op.bounds, screen)); };
    constexpr size_t kFewRects = 4;
    bool finding = false;
    if (rects.size() > kFewRects || !m_pixels.empty())
        for (size_t k = 0; k < m_ops.size(); ++k)
            finding = finding || (!between(k) && findsItsOwn(m_ops[k]) && touches(m_ops[k]) && !standsWhole(m_ops[k]));
    const int width = m_screenSurface->w;
    auto mark = [&](uint8_t value) {
        for (uint32_t p : m_pixels) m_member[static_cast<size_t>(p >> 16) * width + (p & 0xFFFF)] = value;
        if (!finding) return;
        for (const kivRect& r : rects) {
            for (int y = r.top; y < r.bottom; ++y)
                std::memset(&m_member[static_cast<size_t>(y) * width + r.left], value, static_cast<size_t>(r.right - r.left));
        }
    };
    if (!m_pixels.empty() || finding) m_member.resize(static_cast<size_t>(width) * m_screenSurface->h);
    mark(1);
    const kivPixelSet set{m_pixels.data(), m_pixels.size(), m_member.data(), width};
    {
        DrawingOnto onto(m_screen, target);
        for (size_t k = 0; k < m_ops.size(); ++k) {
            const kivDrawOp& op = m_ops[k];
            const uint8_t* data = m_data.data() + op.dataAt;
            // The layer, and the calls between, are drawn with the call over them.
            if (between(k)) continue;
            const bool under = m_overAt >= 0 && static_cast<int>(k) == m_groundAt;
            if (static_cast<int>(k) == m_overAt) {
                const SDL_Surface* ground = m_ops[static_cast<size_t>(m_groundAt)].layer;
                const kivMixRows* mixes = m_overAt > m_groundAt + 1 ? &m_between : nullptr;
                for (size_t i = 0; i < rects.size(); ++i)
                    if (m_drawnOver[i])
                        op.custom->drawOver(target, ground, mixes, op.clip, rects[i], data, op.dataLength);
            }
            if (findsItsOwn(op) && touches(op) && standsWhole(op)) {
                onto.Draw(op, data, op.clip);
                continue;
            }
            if (finding && findsItsOwn(op)) {
                op.custom->drawPixels(target, op.clip, set, data, op.dataLength);
                continue;
            }
            if (op.whole)
                ReplayWhole(op, data, target);
            else
                m_bands.ForEachMeeting(op.bounds, [&](const kivRect& r) {
                    if ((under || static_cast<int>(k) == m_overAt) && drawnOver(r)) return;
                    onto.Draw(op, data, Meet(op.clip, r));
                });
            if (m_pixels.empty()) continue;
            const PixelDraw onto{target, set, data};
            DrawsPixelByPixel(op, &onto);
        }
    }
    mark(0);
}

// The layer under a call drawn over it, and that call (FindDrawnOver): m_ops indices, or
// -1 for none.
std::pair<int, int> kivLayerCache::GroundAndOver() const {
    auto mixes = [](const kivDrawOp& op) { return op.kind == kivDrawOp::Kind::Custom && op.custom->mixes && !op.whole; };
    for (size_t i = 0; i < m_ops.size(); ++i) {
        if (m_ops[i].kind != kivDrawOp::Kind::Layer || m_ops[i].whole) continue;
        size_t j = i + 1;
        while (j < m_ops.size() && mixes(m_ops[j])) ++j;
        if (j < m_ops.size() && m_ops[j].kind == kivDrawOp::Kind::Custom && m_ops[j].custom->drawOver && !m_ops[j].whole)
            return {static_cast<int>(i), static_cast<int>(j)};
    }
    return {-1, -1};
}

// Cells composed again may reach past the layer's edge (the view's edge need not fall on
// a cell's): such a rectangle is cut there, so that the call over the layer reads it in
// the part inside.
void kivLayerCache::SplitAtGround(std::vector<kivRect>* rects) const {
    const int ground = GroundAndOver().first;
    if (ground < 0) return;
    const kivRect layer = m_ops[static_cast<size_t>(ground)].bounds;
    const size_t count = rects->size();
    for (size_t i = 0; i < count; ++i) {
        const kivRect r = (*rects)[i];
        const kivRect in = Meet(r, layer);
        if (Empty(in) || Same(in, r)) continue;
        (*rects)[i] = in;
        const kivRect around[] = {{r.left, r.top, r.right, in.top},
                                  {r.left, in.bottom, r.right, r.bottom},
                                  {r.left, in.top, in.left, in.bottom},
                                  {in.right, in.top, r.right, in.bottom}};
        for (const kivRect& piece : around)
            if (!Empty(piece)) rects->push_back(piece);
    }
}

// A layer, then calls that only mix pixels (the rain), then a call drawn over the layer's
// pixels (the night): in each rectangle that lies inside the layer, the last call reads
// the layer's pixels a row at a time, puts down the pixels of the calls between on each
// row and draws over it while the row is at hand. The layer covers all beneath it, so
// calls before it play no part there. The pixels between are laid out by rows once for
// all the rectangles: that costs less than the lines walked over the whole view, at a
// pixel of each of most of its cache lines, and the view read back for the night.
void kivLayerCache::FindDrawnOver(const std::vector<kivRect>& rects, const SDL_Surface* target) {
    std::tie(m_groundAt, m_overAt) = GroundAndOver();
    if (m_overAt < 0) return;
    const kivRect& layer = m_ops[static_cast<size_t>(m_groundAt)].bounds;
    m_drawnOver.assign(rects.size(), 0);
    bool any = false;
    for (size_t i = 0; i < rects.size(); ++i) any |= (m_drawnOver[i] = !Empty(rects[i]) && Inside(rects[i], layer)) != 0;
    if (!any || (m_overAt > m_groundAt + 1 && !GatherBetween(rects, target))) m_groundAt = m_overAt = -1;
}

// The pixels of the calls between the layer and the call over it, by rows, when all they
// touch that is composed again lies where that call reads the layer (else they are drawn
// as they stand, and the call over them over the screen's pixels).
bool kivLayerCache::GatherBetween(const std::vector<kivRect>& rects, const SDL_Surface* target) {
    if (!m_pixels.empty()) return false;
    for (int k = m_groundAt + 1; k < m_overAt; ++k) {
        bool elsewhere = false;
        m_bands.ForEachMeeting(m_ops[static_cast<size_t>(k)].bounds, [&](const kivRect& r) {
            elsewhere = elsewhere || !m_drawnOver[static_cast<size_t>(&r - rects.data())];
        });
        if (elsewhere) return false;
    }
    m_between.Clear(target->h);
    for (int k = m_groundAt + 1; k < m_overAt; ++k) {
        const kivDrawOp& op = m_ops[static_cast<size_t>(k)];
        op.custom->mixes(target, op.clip, m_data.data() + op.dataAt, op.dataLength, &m_between);
    }
    m_between.Finish();
    if (!m_between.Usable()) return false;
    m_mixedOver = static_cast<int64_t>(m_between.GetCount());
    return true;
}

// A scaled picture or a line samples other pixels when clipped elsewhere, so it is never
// drawn under a clip of ours. A picture scaled up or down is drawn under its own clip but
// written only inside each rectangle composed again. Anything else is drawn under its
// own clip onto a copy of the layer as it stands, and only what lies in those rectangles
// is taken back. Each pixel of those depends only on itself and the call, so it comes out
// as drawing everything would leave it.
void kivLayerCache::ReplayWhole(const kivDrawOp& op, const uint8_t* data, SDL_Surface* target) {
    if (!m_bands.Meets(op.bounds)) return;
    const kivRect reach = Meet(op.bounds, {0, 0, target->w, target->h});
    // All it may touch is composed again: it is drawn as it stands.
    if (AllComposed(reach)) {
        DrawingOnto onto(m_screen, target);
        onto.Draw(op, data, op.clip);
        return;
    }
    if (op.kind == kivDrawOp::Kind::Scaled && op.scale != 1.0f) {
        DrawingOnto onto(m_screen, target);
        m_bands.ForEachMeeting(reach, [&](const kivRect& r) { onto.DrawInside(op, data, Meet(reach, r)); });
        return;
    }
    // Only what is taken back must hold the layer as it stands.
    m_bands.ForEachMeeting(reach, [&](const kivRect& r) { CopyPixels(target, m_scratch, Meet(reach, r)); });
    {
        DrawingOnto onto(m_screen, m_scratch);
        onto.Draw(op, data, op.clip);
    }
    m_bands.ForEachMeeting(reach, [&](const kivRect& r) { CopyPixels(m_scratch, target, Meet(reach, r)); });
}

// Whether every pixel of `r` is composed again: inside one of the rectangles, or, when
// they are the marked cells, in marked cells only.
bool kivLayerCache::AllComposed(const kivRect& r) const {
    if (m_bands.OneHolds(r)) return true;
    if (!m_cellsComposed || Empty(r) || !Inside(r, m_area)) return false;
    int c0, c1, r0, r1;
    if (!CellsUnder(r, &c0, &c1, &r0, &r1)) return false;
    for (int row = r0; row <= r1; ++row) {
        const uint8_t* cells = &m_cells[static_cast<size_t>(row) * m_cellColumns];
        for (int c = c0; c <= c1; ++c)
            if (!cells[c]) return false;
    }
    return true;
}

// A world layer goes into the recording it sits in as one call, whose changes are what
// was composed again, with how far its pixels moved; without one it is copied onto the
// screen. A screen layer's frame is already where it shows.
void kivLayerCache::Present() {
    if (m_keeps == Keeps::Screen) return;
    if (m_outer) {
        kivDrawOp op;
        op.kind = kivDrawOp::Kind::Layer;
        op.layer = m_layer;
        op.area = m_area;
        op.clip = m_area;
        if (!m_drawnWhole) op.moved = m_lastShift;
        const kivRect* rects = m_drawnWhole ? &m_area : m_composed.data();
        const size_t count = m_drawnWhole ? 1 : m_composed.size();
        m_outer->Record(op, rects, static_cast<uint32_t>(count * sizeof(kivRect)));
        return;
    }
    SDL_Surface* screen = m_screen->GetSurface();
    const bool lockScreen = SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) == 0;
    CopyPixels(m_layer, screen, m_area);
    if (lockScreen) SDL_UnlockSurface(screen);
}

// The rest of this frame draws at once: what was recorded so far goes first.
void kivLayerCache::DrawDirectly() {
    m_direct = true;
    if (m_screen->GetRecorder() == this) m_screen->SetRecorder(m_outer);
    m_recording = false;
    for (const kivDrawOp& op : m_ops) PassOn(op, m_data.data() + op.dataAt, op.dataLength);
}

// One call drawn at once: into the recording a world layer sits in, else onto the screen.
void kivLayerCache::PassOn(const kivDrawOp& op, const uint8_t* data, uint32_t bytes) {
    if (m_keeps == Keeps::OwnSurface && m_outer) {
        m_outer->Record(op, data, bytes);
        return;
    }
    DrawingOnto onto(m_screen, m_screen->GetSurface());
    onto.Draw(op, data, op.clip);
}

void kivLayerCache::KeepForNextFrame() {
    // This frame's calls are what the next frame is compared with.
    if (m_sortedNow.size() != m_ops.size()) {
        m_sortedNow.clear();
        for (int i = 0; i < static_cast<int>(m_ops.size()); ++i) m_sortedNow.emplace_back(m_ops[i].key, i);
        SortCallKeys(&m_sortedNow, &m_sortScratch, &m_sortCounts);
    }
    m_previous.swap(m_ops);
    m_previousData.swap(m_data);
    m_sortedBefore.swap(m_sortedNow);
    m_sortedNow.clear();
    m_ops.clear();
    m_data.clear();
}
