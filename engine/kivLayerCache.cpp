#include "engine/kivLayerCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/kivScreen.h"
#include "engine/kivSpanTable.h"
#include "engine/kivSurface.h"

namespace {

// Cells of the layer that changed are redrawn whole: small enough to keep a moving
// sprite's redraw close to its size, large enough to keep the rectangles few.
constexpr int kCell = 8;

kivRect Intersect(const kivRect& a, const kivRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Rows of one surface's rectangle onto the same place of another of the same format.
void CopyPixels(SDL_Surface* from, SDL_Surface* to, const kivRect& r) {
    const size_t bytes = static_cast<size_t>(r.right - r.left) * 4;
    for (int row = r.top; row < r.bottom; ++row)
        std::memcpy(static_cast<uint8_t*>(to->pixels) + row * to->pitch + r.left * 4,
                    static_cast<const uint8_t*>(from->pixels) + row * from->pitch + r.left * 4, bytes);
}

bool IsEmpty(const kivRect& r) { return r.right <= r.left || r.bottom <= r.top; }

bool Inside(const kivRect& inner, const kivRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

class Hash {
public:
    void Add(uint64_t v) {
        m_h ^= v + 0x9E3779B97F4A7C15ull + (m_h << 6) + (m_h >> 2);
        m_h *= 0xBF58476D1CE4E5B9ull;
        m_h ^= m_h >> 31;
    }
    void AddFloat(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Add(bits);
    }
    void AddRect(const kivRect& r) {
        Add(static_cast<uint32_t>(r.left) | static_cast<uint64_t>(static_cast<uint32_t>(r.top)) << 32);
        Add(static_cast<uint32_t>(r.right) | static_cast<uint64_t>(static_cast<uint32_t>(r.bottom)) << 32);
    }
    void AddBytes(const uint8_t* p, size_t n) {
        for (; n >= 8; p += 8, n -= 8) {
            uint64_t v;
            std::memcpy(&v, p, 8);
            Add(v);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p, n);
        Add(tail ^ n);
    }
    uint64_t Value() const { return m_h; }

private:
    uint64_t m_h = 0x243F6A8885A308D3ull;
};

// Where a picture's part has any pixel that is not clear, as offsets from its rectangle
// (empty when the picture has no runs to tell).
bool InkOf(const kivDrawOp& op, kivRect* ink) {
    const kivSpanTable* spans = op.surface ? op.surface->GetSpans() : nullptr;
    if (!spans) return false;
    const kivRect r = spans->InkBounds(op.rect);
    *ink = {r.left - op.rect.left, r.top - op.rect.top, r.right - op.rect.left, r.bottom - op.rect.top};
    return true;
}

// The screen rectangle a call may touch, before its clip. A sprite's clear margin is left
// out where the call leaves clear pixels alone (unscaled at full opacity; every scaled
// call), so a villager moving marks only what its figure covers. A scaled picture may
// round a pixel either way and, centred, grow to either side.
kivRect ReachOf(const kivDrawOp& op) {
    const int w = op.rect.right - op.rect.left, h = op.rect.bottom - op.rect.top;
    kivRect ink;
    switch (op.kind) {
        case kivDrawOp::Kind::Picture:
            if (op.alpha >= 1.0f && InkOf(op, &ink))
                return {op.x + ink.left, op.y + ink.top, op.x + ink.right, op.y + ink.bottom};
            return {op.x, op.y, op.x + w, op.y + h};
        case kivDrawOp::Kind::Scaled:
        case kivDrawOp::Kind::Tinted: {
            const float given = op.kind == kivDrawOp::Kind::Scaled ? op.percent / 100.0f : 0.0f;
            const float s = std::max(given, op.scale);
            const int ws = static_cast<int>(std::ceil(w * s)) + 1, hs = static_cast<int>(std::ceil(h * s)) + 1;
            const int dx = (op.centred ? std::abs(ws - w) / 2 : 0) + 2;
            const int dy = (op.centred ? std::abs(hs - h) / 2 : 0) + 2;
            const kivRect box{op.x - dx, op.y - dy, op.x + std::max(w, ws) + dx, op.y + std::max(h, hs) + dy};
            // A tinted picture darkens what lies under its clear pixels too.
            if (op.kind == kivDrawOp::Kind::Tinted || !InkOf(op, &ink)) return box;
            if (ink.right <= ink.left || ink.bottom <= ink.top) return {op.x, op.y, op.x, op.y};
            // A source pixel lands within one scaled pixel of its place, and a clip cut at
            // the source's grain may move the rest by the gap between the two scales.
            const float low = op.kind == kivDrawOp::Kind::Scaled ? std::min(given, op.scale) : op.scale;
            const int margin = static_cast<int>(std::ceil(s)) + 2 +
                               static_cast<int>(std::ceil(std::max(w, h) * std::abs(given - op.scale)));
            const kivRect figure{op.x - dx + static_cast<int>(std::floor(ink.left * low)) - margin,
                                 op.y - dy + static_cast<int>(std::floor(ink.top * low)) - margin,
                                 op.x + dx + static_cast<int>(std::ceil(ink.right * s)) + margin,
                                 op.y + dy + static_cast<int>(std::ceil(ink.bottom * s)) + margin};
            return Intersect(figure, box);
        }
        case kivDrawOp::Kind::Fill:
        case kivDrawOp::Kind::Pixels:
            return op.rect;
        case kivDrawOp::Kind::Line:
        case kivDrawOp::Kind::FadingLine:
            return {std::min(op.x, op.x1) - 2, std::min(op.y, op.y1) - 2, std::max(op.x, op.x1) + 3,
                    std::max(op.y, op.y1) + 3};
        case kivDrawOp::Kind::Text:
        case kivDrawOp::Kind::TextRun:
        case kivDrawOp::Kind::Justified:
            break;
    }
    return op.clip;  // a text's glyphs may reach past its measured box: the clip bounds it
}

}  // namespace

kivLayerCache::~kivLayerCache() {
    // The screen is only known to be alive while a frame records (it may go before us).
    if (m_recording && m_screen) m_screen->SetRecorder(nullptr);
    if (m_layer) SDL_FreeSurface(m_layer);
    if (m_scratch) SDL_FreeSurface(m_scratch);
}

void kivLayerCache::Begin(kivScreen* screen, const kivRect& area) {
    m_recording = false;
    m_began = screen && screen->GetSurface();
    if (!m_began) return;
    m_screen = screen;
    const kivRect whole{0, 0, screen->GetWidth(), screen->GetHeight()};
    const kivRect clipped = Intersect(area, whole);
    if (clipped.left != m_area.left || clipped.top != m_area.top || clipped.right != m_area.right ||
        clipped.bottom != m_area.bottom)
        m_valid = false;
    m_area = clipped;
    if (!m_enabled) return;
    m_ops.clear();
    m_data.clear();
    m_outside = false;
    m_recording = true;
    screen->SetRecorder(this);
}

void kivLayerCache::Record(kivDrawOp op, const void* data, uint32_t bytes) {
    op.clip = m_screen->GetClipRect();
    op.whole = op.kind == kivDrawOp::Kind::Scaled || op.kind == kivDrawOp::Kind::Line ||
               op.kind == kivDrawOp::Kind::FadingLine || (op.kind == kivDrawOp::Kind::Tinted && op.scale != 1.0f);
    Key(&op, data, bytes);
    // The same call last frame touched the same rectangle: most calls are found there,
    // which spares looking into their pictures' runs.
    const auto same = std::lower_bound(m_sortedBefore.begin(), m_sortedBefore.end(), std::make_pair(op.key, -1));
    if (same != m_sortedBefore.end() && same->first == op.key)
        op.bounds = m_previous[static_cast<size_t>(same->second)].bounds;
    else
        op.bounds = Intersect(ReachOf(op), op.clip);
    if (IsEmpty(op.bounds)) return;  // draws nothing
    if (!Inside(op.bounds, m_area)) m_outside = true;
    m_data.resize((m_data.size() + 3) & ~size_t{3});  // pixels are read back as words
    op.dataAt = static_cast<uint32_t>(m_data.size());
    op.dataLength = bytes;
    if (bytes) m_data.insert(m_data.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + bytes);
    m_ops.push_back(op);
}

void kivLayerCache::Key(kivDrawOp* op, const void* data, uint32_t bytes) const {
    Hash h;
    h.Add(static_cast<uint64_t>(op->kind) | static_cast<uint64_t>(op->centred) << 8);
    h.AddRect(op->rect);
    h.AddRect(op->clip);
    h.Add(static_cast<uint32_t>(op->x) | static_cast<uint64_t>(static_cast<uint32_t>(op->y)) << 32);
    h.Add(static_cast<uint32_t>(op->x1) | static_cast<uint64_t>(static_cast<uint32_t>(op->y1)) << 32);
    h.Add(static_cast<uint32_t>(op->percent) | static_cast<uint64_t>(static_cast<uint32_t>(op->width)) << 32);
    h.AddFloat(op->alpha);
    h.AddFloat(op->scale);
    h.AddFloat(op->r);
    h.AddFloat(op->g);
    h.AddFloat(op->b);
    h.AddFloat(op->a);
    h.Add(op->colour);
    h.Add(reinterpret_cast<uintptr_t>(op->font));
    if (bytes) h.AddBytes(static_cast<const uint8_t*>(data), bytes);
    if (const kivSurface* s = op->surface) {
        h.Add(s->GetContentStamp());
        h.Add(s->HasPixels() ? 1 : 2);
        // A blank picture is drawn into without telling anyone: its pixels are the key.
        SDL_Surface* pixels = s->IsBlankMadeHere() ? s->GetSdlSurface() : nullptr;
        if (pixels && pixels->format->BytesPerPixel == 4) {
            const kivRect part = Intersect(op->rect, kivRect{0, 0, pixels->w, pixels->h});
            if (!IsEmpty(part)) {
                SDL_LockSurface(pixels);
                for (int row = part.top; row < part.bottom; ++row)
                    h.AddBytes(static_cast<const uint8_t*>(pixels->pixels) + row * pixels->pitch + part.left * 4,
                               static_cast<size_t>(part.right - part.left) * 4);
                SDL_UnlockSurface(pixels);
            }
        }
    }
    op->key = h.Value();
}

bool kivLayerCache::EnsureSurface() {
    SDL_Surface* screen = m_screen->GetSurface();
    const SDL_PixelFormat* f = screen->format;
    if (f->BytesPerPixel != 4) return false;
    if (m_layer && m_scratch && m_screenSurface == screen && m_layer->w == screen->w && m_layer->h == screen->h &&
        m_layer->format->Rmask == f->Rmask && m_layer->format->Gmask == f->Gmask &&
        m_layer->format->Bmask == f->Bmask && m_layer->format->Amask == f->Amask)
        return true;
    for (SDL_Surface** s : {&m_layer, &m_scratch}) {
        if (*s) SDL_FreeSurface(*s);
        *s = SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h, 32, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    }
    m_screenSurface = screen;
    m_valid = false;
    return m_layer && m_scratch;
}

// Pairs each call of this frame with an equal call of the last (the k-th of a key with
// the k-th); the longest run of pairs in the same order in both frames stands, every
// other call of either frame marks what it touches as changed.
void kivLayerCache::Compare(std::vector<kivRect>* changed) {
    m_sortedNow.clear();
    for (int i = 0; i < static_cast<int>(m_ops.size()); ++i) m_sortedNow.emplace_back(m_ops[i].key, i);
    std::sort(m_sortedNow.begin(), m_sortedNow.end());
    m_match.assign(m_ops.size(), -1);
    std::vector<char>& pairedBefore = m_pairedBefore;
    pairedBefore.assign(m_previous.size(), 0);
    size_t a = 0, b = 0;
    while (a < m_sortedNow.size() && b < m_sortedBefore.size()) {
        if (m_sortedNow[a].first < m_sortedBefore[b].first) {
            ++a;
        } else if (m_sortedBefore[b].first < m_sortedNow[a].first) {
            ++b;
        } else {
            m_match[m_sortedNow[a].second] = m_sortedBefore[b].second;
            pairedBefore[m_sortedBefore[b].second] = 1;
            ++a;
            ++b;
        }
    }
    // Longest increasing run of the paired earlier positions, in this frame's order.
    std::vector<int>& tails = m_tails;
    std::vector<int>& tailAt = m_tailAt;
    std::vector<int>& before = m_before;
    tails.clear();
    tailAt.clear();
    before.assign(m_ops.size(), -1);
    for (int i = 0; i < static_cast<int>(m_ops.size()); ++i) {
        const int j = m_match[i];
        if (j < 0) continue;
        const size_t at = std::lower_bound(tails.begin(), tails.end(), j) - tails.begin();
        before[i] = at > 0 ? tailAt[at - 1] : -1;
        if (at == tails.size()) {
            tails.push_back(j);
            tailAt.push_back(i);
        } else {
            tails[at] = j;
            tailAt[at] = i;
        }
    }
    std::vector<char>& stands = m_stands;
    stands.assign(m_ops.size(), 0);
    for (int i = tailAt.empty() ? -1 : tailAt.back(); i >= 0; i = before[i]) stands[i] = 1;
    for (size_t i = 0; i < m_ops.size(); ++i) {
        if (stands[i]) continue;
        changed->push_back(m_ops[i].bounds);
        if (m_match[i] >= 0) pairedBefore[m_match[i]] = 0;  // its old place changes too
    }
    for (size_t j = 0; j < m_previous.size(); ++j)
        if (!pairedBefore[j]) changed->push_back(m_previous[j].bounds);
}

// The cells under `r` (inside the area): columns c0..c1, rows r0..r1; false for none.
bool kivLayerCache::CellsUnder(const kivRect& r, int* c0, int* c1, int* r0, int* r1) const {
    const kivRect in = Intersect(r, m_area);
    if (IsEmpty(in)) return false;
    *c0 = (in.left - m_area.left) / kCell;
    *c1 = (in.right - 1 - m_area.left) / kCell;
    *r0 = (in.top - m_area.top) / kCell;
    *r1 = (in.bottom - 1 - m_area.top) / kCell;
    return true;
}

void kivLayerCache::MarkCells(const kivRect& r) {
    int c0, c1, r0, r1;
    if (!CellsUnder(r, &c0, &c1, &r0, &r1)) return;
    for (int row = r0; row <= r1; ++row)
        std::memset(&m_cells[static_cast<size_t>(row) * m_cellColumns + c0], 1, static_cast<size_t>(c1 - c0 + 1));
}

// Marked cells as rectangles that do not overlap: runs along each row of cells, a run
// merged with the one above it when both span the same columns.
void kivLayerCache::CellsToRects(std::vector<kivRect>* rects) const {
    std::vector<size_t> open, stillOpen;  // indices into rects of runs ending on the row above
    for (int row = 0; row < m_cellRows; ++row) {
        stillOpen.clear();
        const uint8_t* cells = &m_cells[static_cast<size_t>(row) * m_cellColumns];
        for (int c = 0; c < m_cellColumns;) {
            if (!cells[c]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < m_cellColumns && cells[end]) ++end;
            const int left = m_area.left + c * kCell, right = std::min(m_area.left + end * kCell, m_area.right);
            const int top = m_area.top + row * kCell, bottom = std::min(top + kCell, m_area.bottom);
            auto same = std::find_if(open.begin(), open.end(), [&](size_t i) {
                return (*rects)[i].left == left && (*rects)[i].right == right;
            });
            if (same != open.end()) {
                (*rects)[*same].bottom = bottom;
                stillOpen.push_back(*same);
            } else {
                rects->push_back({left, top, right, bottom});
                stillOpen.push_back(rects->size() - 1);
            }
            c = end;
        }
        open.swap(stillOpen);
    }
}

void kivLayerCache::Replay(const std::vector<kivRect>& rects, SDL_Surface* target) {
    SDL_Surface* screenSurface = m_screen->GetState().surface;
    m_screen->GetState().surface = target;
    const bool direct = target != m_layer;
    for (const kivDrawOp& op : m_ops) {
        if (op.whole && !direct) {
            ReplayWhole(op, rects);
            continue;
        }
        for (const kivRect& r : rects) {
            if (IsEmpty(Intersect(op.bounds, r))) continue;
            const kivRect clip = op.whole ? op.clip : Intersect(op.clip, r);
            m_screen->SetClipRect(clip.left, clip.top, clip.right, clip.bottom);
            m_screen->Replay(op, m_data.data() + op.dataAt);
            if (op.whole) break;
        }
    }
    m_screen->GetState().surface = screenSurface;
}

// A scaled picture or a line samples other pixels when clipped elsewhere, so it is never
// drawn under a clip of ours: it is drawn under its own, onto a copy of the layer as it
// stands, and only what lies in the rectangles composed again is taken back. Each pixel
// of those depends only on itself and the call, so it comes out as drawing everything
// would leave it.
void kivLayerCache::ReplayWhole(const kivDrawOp& op, const std::vector<kivRect>& rects) {
    bool touches = false;
    for (const kivRect& r : rects) touches = touches || !IsEmpty(Intersect(op.bounds, r));
    if (!touches) return;
    const kivRect reach = Intersect(op.bounds, {0, 0, m_layer->w, m_layer->h});
    CopyPixels(m_layer, m_scratch, reach);
    m_screen->GetState().surface = m_scratch;
    m_screen->SetClipRect(op.clip.left, op.clip.top, op.clip.right, op.clip.bottom);
    m_screen->Replay(op, m_data.data() + op.dataAt);
    m_screen->GetState().surface = m_layer;
    for (const kivRect& r : rects) {
        const kivRect back = Intersect(reach, r);
        if (!IsEmpty(back)) CopyPixels(m_scratch, m_layer, back);
    }
}

void kivLayerCache::CopyToScreen() {
    SDL_Surface* screen = m_screen->GetSurface();
    const bool lockScreen = SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) == 0;
    CopyPixels(m_layer, screen, m_area);
    if (lockScreen) SDL_UnlockSurface(screen);
}

void kivLayerCache::End() {
    if (!m_began) return;
    m_began = false;
    if (m_recording) Bring();
    if (m_observer) m_observer(m_observerContext, m_screen->GetSurface(), m_area);
}

void kivLayerCache::Bring() {
    m_recording = false;
    m_screen->SetRecorder(nullptr);
    const kivRect clipAfter = m_screen->GetClipRect();
    m_composedPixels = 0;
    m_drawnWhole = false;
    std::vector<kivRect> rects;
    if (m_outside || IsEmpty(m_area) || !EnsureSurface()) {
        // Drawn straight onto the screen, as without a cache; the layer is not kept.
        rects.push_back({0, 0, m_screen->GetWidth(), m_screen->GetHeight()});
        SDL_Surface* screen = m_screen->GetSurface();
        Replay(rects, screen);
        m_valid = false;
        m_drawnWhole = true;
        m_composedPixels = static_cast<int64_t>(m_area.right - m_area.left) * (m_area.bottom - m_area.top);
    } else {
        m_cellColumns = (m_area.right - m_area.left + kCell - 1) / kCell;
        m_cellRows = (m_area.bottom - m_area.top + kCell - 1) / kCell;
        if (!m_valid) {
            rects.push_back(m_area);
            m_drawnWhole = true;
        } else {
            std::vector<kivRect> changed;
            Compare(&changed);
            m_cells.assign(static_cast<size_t>(m_cellColumns) * m_cellRows, 0);
            for (const kivRect& r : changed) MarkCells(r);
            CellsToRects(&rects);
        }
        for (const kivRect& r : rects)
            m_composedPixels += static_cast<int64_t>(r.right - r.left) * (r.bottom - r.top);
        if (!rects.empty()) Replay(rects, m_layer);
        CopyToScreen();
        m_valid = true;
    }
    m_screen->SetClipRect(clipAfter.left, clipAfter.top, clipAfter.right, clipAfter.bottom);
    // This frame's calls are what the next frame is compared with.
    if (m_sortedNow.size() != m_ops.size()) {
        m_sortedNow.clear();
        for (int i = 0; i < static_cast<int>(m_ops.size()); ++i) m_sortedNow.emplace_back(m_ops[i].key, i);
        std::sort(m_sortedNow.begin(), m_sortedNow.end());
    }
    m_previous.swap(m_ops);
    m_sortedBefore.swap(m_sortedNow);
    m_sortedNow.clear();
}
