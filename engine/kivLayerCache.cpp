// Recording and comparing a layer's calls; composing them is kivLayerCacheCompose.cpp.
#include "engine/kivLayerCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/kivBlitter.h"
#include "engine/kivLayerCacheParts.h"
#include "engine/kivScreen.h"
#include "engine/kivSpanTable.h"
#include "engine/kivSurface.h"

// A new kind of call is a compile error in every switch here until it has its case.
#pragma GCC diagnostic error "-Wswitch"
#pragma GCC diagnostic error "-Wswitch-enum"

using namespace kivlayer;

namespace {

// Stands in a key for a clip that is the layer's whole area, which moves with the world.
constexpr uint64_t kAreaClip = 0xA5EA'C11Bull;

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
    void AddPair(int a, int b) { Add(static_cast<uint32_t>(a) | static_cast<uint64_t>(static_cast<uint32_t>(b)) << 32); }
    void AddRect(const kivRect& r) {
        AddPair(r.left, r.top);
        AddPair(r.right, r.bottom);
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
    const kivRect r = spans->InkBounds(op.source);
    *ink = {r.left - op.source.left, r.top - op.source.top, r.right - op.source.left, r.bottom - op.source.top};
    return true;
}

// A scaled picture may round a pixel either way and, centred, grow to either side: the
// box its whole picture may cover.
kivRect ScaledBox(const kivDrawOp& op) {
    const int w = op.source.right - op.source.left, h = op.source.bottom - op.source.top;
    const float given = op.kind == kivDrawOp::Kind::Scaled ? op.percent / 100.0f : 0.0f;
    const float s = std::max(given, op.scale);
    const int ws = static_cast<int>(std::ceil(w * s)) + 1, hs = static_cast<int>(std::ceil(h * s)) + 1;
    const int dx = (op.centred ? std::abs(ws - w) / 2 : 0) + 2;
    const int dy = (op.centred ? std::abs(hs - h) / 2 : 0) + 2;
    return {op.x - dx, op.y - dy, op.x + std::max(w, ws) + dx, op.y + std::max(h, hs) + dy};
}

// ... and where its pixels that are not clear may land.
kivRect ScaledReach(const kivDrawOp& op) {
    const int w = op.source.right - op.source.left, h = op.source.bottom - op.source.top;
    const float given = op.kind == kivDrawOp::Kind::Scaled ? op.percent / 100.0f : 0.0f;
    const float s = std::max(given, op.scale);
    const int dx = (op.centred ? std::abs(static_cast<int>(std::ceil(w * s)) + 1 - w) / 2 : 0) + 2;
    const int dy = (op.centred ? std::abs(static_cast<int>(std::ceil(h * s)) + 1 - h) / 2 : 0) + 2;
    const kivRect box = ScaledBox(op);
    kivRect ink;
    // A tinted picture darkens what lies under its clear pixels too.
    if (op.kind == kivDrawOp::Kind::Tinted || !InkOf(op, &ink)) return box;
    if (kivrect::Empty(ink)) return {op.x, op.y, op.x, op.y};
    // A source pixel lands within one scaled pixel of its place, and a clip cut at the
    // source's grain may move the rest by the gap between the two scales.
    const float low = op.kind == kivDrawOp::Kind::Scaled ? std::min(given, op.scale) : op.scale;
    const int margin = static_cast<int>(std::ceil(s)) + 2 +
                       static_cast<int>(std::ceil(std::max(w, h) * std::abs(given - op.scale)));
    const kivRect figure{op.x - dx + static_cast<int>(std::floor(ink.left * low)) - margin,
                         op.y - dy + static_cast<int>(std::floor(ink.top * low)) - margin,
                         op.x + dx + static_cast<int>(std::ceil(ink.right * s)) + margin,
                         op.y + dy + static_cast<int>(std::ceil(ink.bottom * s)) + margin};
    return Meet(figure, box);
}

// The screen rectangle a call may touch, before its clip. A sprite's clear margin is left
// out where the call leaves clear pixels alone (unscaled at full opacity; every scaled
// call), so a villager moving marks only what its figure covers.
kivRect ReachOf(const kivDrawOp& op, const void* data, uint32_t bytes) {
    const int w = op.source.right - op.source.left, h = op.source.bottom - op.source.top;
    kivRect ink;
    switch (op.kind) {
        case kivDrawOp::Kind::Picture:
            if (op.alpha >= 1.0f && InkOf(op, &ink))
                return {op.x + ink.left, op.y + ink.top, op.x + ink.right, op.y + ink.bottom};
            return {op.x, op.y, op.x + w, op.y + h};
        case kivDrawOp::Kind::Scaled:
        case kivDrawOp::Kind::Tinted:
            return ScaledReach(op);
        case kivDrawOp::Kind::Fill:
        case kivDrawOp::Kind::Pixels:
        case kivDrawOp::Kind::Layer:
        case kivDrawOp::Kind::Custom:
            return op.area;
        case kivDrawOp::Kind::Outline:  // kept as its four lines
            return {op.area.left - 2, op.area.top - 2, op.area.right + 3, op.area.bottom + 3};
        case kivDrawOp::Kind::Line:
            return {std::min(op.x, op.x1) - 2, std::min(op.y, op.y1) - 2, std::max(op.x, op.x1) + 3,
                    std::max(op.y, op.y1) + 3};
        case kivDrawOp::Kind::Text:
            return kivBlitter::TextReach(op.font, static_cast<const char*>(data), static_cast<int>(bytes), op.x, op.y);
        case kivDrawOp::Kind::Justified:
        case kivDrawOp::Kind::Batch:  // kept as its items
            break;
    }
    return op.clip;  // a paragraph's words may be spread anywhere: the clip bounds them
}

bool ReachFollowsClip(const kivDrawOp& op) { return op.kind == kivDrawOp::Kind::Justified; }

// A call drawn whole that its clip cuts: cut elsewhere, it samples other pixels. A scaled
// picture is cut by where its whole picture lies, not where its ink does, since the clip
// moves the grain of what is left.
bool CutByClip(const kivDrawOp& op) {
    if (!op.whole) return false;
    const bool picture = op.kind == kivDrawOp::Kind::Scaled || op.kind == kivDrawOp::Kind::Tinted;
    return !Inside(picture ? ScaledBox(op) : op.reach, op.clip);
}

// What the cache must know of each kind of call: which of its places move with the world,
// and how it is kept.
struct KindTraits {
    bool atPoint;  // x and y are where it goes
    bool ends;     // x1 and y1 are its other end
    bool inArea;   // area is where it goes
    bool text;     // its bytes are a text, kept with a zero after them
    bool whole;    // drawn only whole (see kivDrawOp::whole), scaled or not
    bool wholeScaled;  // ... when drawn at another size
};

KindTraits TraitsOf(kivDrawOp::Kind kind) {
    using K = kivDrawOp::Kind;
    switch (kind) {
        case K::Picture:
            return {true, false, false, false, false, false};
        case K::Scaled:
            return {true, false, false, false, true, true};
        case K::Tinted:
            return {true, false, false, false, false, true};
        case K::Line:
            return {true, true, false, false, true, true};
        case K::Text:
        case K::Justified:
            return {true, false, false, true, false, false};
        case K::Fill:
        case K::Pixels:
        case K::Layer:
        case K::Custom:
            return {false, false, true, false, false, false};
        case K::Outline:  // kept as its four lines
        case K::Batch:    // kept as its items
            return {false, false, true, false, false, false};
    }
    return {};
}

// A call whose bytes are compared apart from its key: it stays in place while they
// change, and says itself what changed.
bool ChangesInPlace(const kivDrawOp& op) {
    return op.kind == kivDrawOp::Kind::Layer ||
           (op.kind == kivDrawOp::Kind::Custom && (op.custom->changes || op.custom->pixels));
}

}  // namespace

namespace {
// Never destroyed: a layer may outlive the statics of this file at the end of a run.
std::vector<const kivLayerCache*>& Alive() {
    static auto* layers = new std::vector<const kivLayerCache*>;
    return *layers;
}

size_t SurfaceBytes(const SDL_Surface* s) { return s ? static_cast<size_t>(s->pitch) * s->h : 0; }

template <class T>
size_t Room(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}
}  // namespace

kivLayerCache::kivLayerCache(Keeps keeps) : m_keeps(keeps) { Alive().push_back(this); }

size_t kivLayerCache::GetAllHeldBytes() {
    size_t bytes = 0;
    for (const kivLayerCache* layer : Alive()) bytes += layer->GetHeldBytes();
    return bytes;
}

size_t kivLayerCache::GetHeldBytes() const {
    // m_layer is a window into m_backing.
    return SurfaceBytes(m_backing) + SurfaceBytes(m_scratch) + Room(m_ops) + Room(m_previous) + Room(m_data) +
           Room(m_previousData) + Room(m_packed) + Room(m_composed) + Room(m_cells) + Room(m_sortedNow) + Room(m_sortedBefore) +
           Room(m_sortScratch) + Room(m_sortCounts) + Room(m_match) + Room(m_tails) + Room(m_tailAt) + Room(m_before) +
           Room(m_pairedBefore) + Room(m_stands) + Room(m_changed) + Room(m_changedFrom) + Room(m_occluders) +
           Room(m_unhidden) + Room(m_pixelChanges) + Room(m_pixels) + Room(m_pixelCalls) + Room(m_covered) +
           Room(m_member) + Room(m_drawnOver) + m_between.GetHeldBytes();
}

kivLayerCache::~kivLayerCache() {
    auto& alive = Alive();
    alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
    // The screen is only known to be alive while a frame records (it may go before us).
    if (m_recording && m_screen && m_screen->GetRecorder() == this) m_screen->SetRecorder(m_outer);
    // A screen layer may still hold this layer's pixels as one of its calls.
    if (m_layer && m_keeps == Keeps::OwnSurface) kivScreen::ForgetLayerPixels(m_layer);
    if (m_layer) SDL_FreeSurface(m_layer);
    if (m_backing) SDL_FreeSurface(m_backing);
    if (m_scratch) SDL_FreeSurface(m_scratch);
}

void kivLayerCache::Begin(kivScreen* screen, const kivRect& area, int originX, int originY) {
    m_recording = false;
    m_direct = false;
    m_began = screen && screen->GetSurface();
    if (!m_began) return;
    m_screen = screen;
    const kivRect whole{0, 0, screen->GetWidth(), screen->GetHeight()};
    const kivRect clipped = Meet(area, whole);
    if (!Same(clipped, m_area)) m_valid = false;
    m_area = clipped;
    if (m_keeps == Keeps::Screen) originX = originY = 0;
    m_origin = {originX, originY};
    // The previous frame's calls stood where the world lay then.
    m_shift = {m_keptOrigin.x - originX, m_keptOrigin.y - originY};
    if (!m_enabled) return;
    m_ops.clear();
    m_data.clear();
    m_outside = false;
    m_recording = true;
    m_outer = screen->GetRecorder();
    screen->SetRecorder(this);
}

void kivLayerCache::Record(const kivDrawCommand& command) {
    const void* data = command.data;
    uint32_t bytes = command.bytes;
    const int width = command.area.right - command.area.left;
    if (command.kind == kivDrawCall::Kind::Pixels && command.pitch != 0 && command.pitch != width * 4) {
        const int height = command.area.bottom - command.area.top;
        m_packed.resize(static_cast<size_t>(width) * height);
        for (int row = 0; row < height; ++row)
            std::memcpy(&m_packed[static_cast<size_t>(row) * width],
                        static_cast<const uint8_t*>(data) + static_cast<ptrdiff_t>(row) * command.pitch,
                        static_cast<size_t>(width) * 4);
        data = m_packed.data();
        bytes = static_cast<uint32_t>(m_packed.size() * 4);
    }
    if (command.kind != kivDrawCall::Kind::Outline) {
        Record(kivDrawOp(command), data, bytes);
        return;
    }
    // An outline's sides, in the order the screen draws them.
    const kivRect& r = command.area;
    const int ends[4][4] = {{r.left, r.top, r.right, r.top},
                            {r.right, r.top, r.right, r.bottom},
                            {r.right, r.bottom, r.left, r.bottom},
                            {r.left, r.bottom, r.left, r.top}};
    for (const auto& e : ends) {
        kivDrawCall side = kivScreen::LineCommand(e[0], e[1], e[2], e[3], command.colour);
        side.clip = command.clip;
        Record(kivDrawOp(side), nullptr, 0);
    }
}

void kivLayerCache::Record(kivDrawOp op, const void* data, uint32_t bytes) {
    if (m_direct) {
        PassOn(op, static_cast<const uint8_t*>(data), bytes);
        return;
    }
    const KindTraits traits = TraitsOf(op.kind);
    op.whole = traits.whole || (traits.wholeScaled && op.scale != 1.0f);
    Key(&op, data, bytes);
    Bounds(&op, data, bytes);
    if (Empty(op.bounds)) return;  // draws nothing
    if (m_keeps == Keeps::Screen)
        op.bounds = Meet(op.bounds, m_area);  // the surface cuts the rest
    else if (!Inside(op.bounds, m_area))
        m_outside = true;
    if (Empty(op.bounds)) return;
    m_data.resize((m_data.size() + 3) & ~size_t{3});  // pixels are read back as words
    op.dataAt = static_cast<uint32_t>(m_data.size());
    op.dataLength = bytes;
    if (bytes) m_data.insert(m_data.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + bytes);
    // A kept text ends in a zero, as a paragraph is drawn from one.
    if (traits.text) m_data.push_back(0);
    m_ops.push_back(op);
}

// The same call last frame touched the same part of the world: most calls are found
// there, which spares looking into their pictures' runs.
void kivLayerCache::Bounds(kivDrawOp* op, const void* data, uint32_t bytes) const {
    const kivDrawOp* was = nullptr;
    // Mostly it is the call at the same place in the order.
    const size_t at = m_ops.size();
    if (at < m_previous.size() && m_previous[at].key == op->key) {
        was = &m_previous[at];
    } else {
        const auto same = std::lower_bound(m_sortedBefore.begin(), m_sortedBefore.end(), std::make_pair(op->key, -1));
        if (same != m_sortedBefore.end() && same->first == op->key) was = &m_previous[static_cast<size_t>(same->second)];
    }
    op->reach = was && !ReachFollowsClip(*op) ? Moved(was->reach, m_shift) : ReachOf(*op, data, bytes);
    op->bounds = Meet(op->reach, op->clip);
    op->hides = Meet(was ? Moved(was->hides, m_shift) : HidesOf(*op), op->bounds);
}

// Keys are made where a call lands in the world, so that a call that stays put in the
// world keeps its key while the camera moves; a clip that is the layer's whole area moves
// along with it.
void kivLayerCache::Key(kivDrawOp* op, const void* data, uint32_t bytes) const {
    const kivPoint o = m_origin;
    Hash h;
    h.Add(static_cast<uint64_t>(op->kind) | static_cast<uint64_t>(op->centred) << 8);
    // Only the places a call uses move with the world; a picture's source is a part of it.
    const KindTraits traits = TraitsOf(op->kind);
    h.AddRect(op->source);
    h.AddRect(traits.inArea ? Moved(op->area, o) : op->area);
    if (Same(op->clip, m_area))
        h.Add(kAreaClip);
    else
        h.AddRect(Moved(op->clip, o));
    h.AddPair(op->x + (traits.atPoint ? o.x : 0), op->y + (traits.atPoint ? o.y : 0));
    h.AddPair(op->x1 + (traits.ends ? o.x : 0), op->y1 + (traits.ends ? o.y : 0));
    h.AddPair(op->percent, op->width);
    h.AddFloat(op->alpha);
    h.AddFloat(op->scale);
    h.Add(op->colour);
    h.Add(reinterpret_cast<uintptr_t>(op->font));
    h.Add(reinterpret_cast<uintptr_t>(op->layer));
    h.Add(reinterpret_cast<uintptr_t>(op->custom));
    if (ChangesInPlace(*op)) {
        Hash content;
        if (bytes) content.AddBytes(static_cast<const uint8_t*>(data), bytes);
        op->content = content.Value();
    } else if (bytes) {
        h.AddBytes(static_cast<const uint8_t*>(data), bytes);
    }
    if (const kivSurface* s = op->surface) {
        h.Add(s->GetContentStamp());
        h.Add(s->HasPixels() ? 1 : 2);
        // A blank picture is drawn into without telling anyone: its pixels are the key.
        SDL_Surface* pixels = s->IsBlankMadeHere() ? s->GetSdlSurface() : nullptr;
        if (pixels && pixels->format->BytesPerPixel == 4) {
            const kivRect part = Meet(op->source, kivRect{0, 0, pixels->w, pixels->h});
            if (!Empty(part)) {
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

bool kivLayerCache::HoldsCalls() const {
    if (!m_recording) return false;
    return !m_ops.empty() || (m_outer && m_outer->HoldsCalls());
}

void kivLayerCache::Forget(const kivSurface* surface) {
    if (!m_direct && m_recording) {
        const bool needed = std::any_of(m_ops.begin(), m_ops.end(), [&](const kivDrawOp& op) {
            return op.surface == surface || (op.kind == kivDrawOp::Kind::Custom && op.custom->uses &&
                                              op.custom->uses(m_data.data() + op.dataAt, op.dataLength, surface));
        });
        if (needed) DrawDirectly();
    }
    if (m_outer) m_outer->Forget(surface);
}

void kivLayerCache::ForgetFont(const kivFont* font) {
    if (!m_direct && m_recording &&
        std::any_of(m_ops.begin(), m_ops.end(), [&](const kivDrawOp& op) { return op.font == font; }))
        DrawDirectly();
    if (m_outer) m_outer->ForgetFont(font);
}

void kivLayerCache::ForgetLayer(const SDL_Surface* layer) {
    if (!m_direct && m_recording &&
        std::any_of(m_ops.begin(), m_ops.end(), [&](const kivDrawOp& op) { return op.layer == layer; }))
        DrawDirectly();
    if (m_outer) m_outer->ForgetLayer(layer);
}

// Pairs each call of this frame with an equal call of the last (the k-th of a key with
// the k-th); the longest run of pairs in the same order in both frames stands, every
// other call of either frame marks what it touches as changed. A call that stands but
// changes in place tells what changed.
void kivLayerCache::Compare(std::vector<kivRect>* changed) {
    m_sortedNow.clear();
    for (int i = 0; i < static_cast<int>(m_ops.size()); ++i) m_sortedNow.emplace_back(m_ops[i].key, i);
    SortCallKeys(&m_sortedNow, &m_sortScratch, &m_sortCounts);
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
    // Each change is noted with the call it comes from, so that a call drawn over it can
    // hide it; what came into view (already listed) comes from none and is never hidden.
    std::vector<int>& from = m_changedFrom;
    from.assign(changed->size(), kFromNoCall);
    for (size_t i = 0; i < m_ops.size(); ++i) {
        if (stands[i]) {
            Changes(i, static_cast<size_t>(m_match[i]), changed);
        } else {
            changed->push_back(m_ops[i].bounds);
            if (m_match[i] >= 0) pairedBefore[m_match[i]] = 0;  // its old place changes too
        }
        from.resize(changed->size(), NowTag(static_cast<int>(i)));
    }
    for (size_t j = 0; j < m_previous.size(); ++j) {
        if (pairedBefore[j]) continue;
        changed->push_back(m_previous[j].bounds);
        from.push_back(BeforeTag(static_cast<int>(j)));
    }
    FindOccluders();
    if (m_occluders.empty()) return;
    m_unhidden.clear();
    for (size_t c = 0; c < changed->size(); ++c) CutHidden((*changed)[c], from[c], &m_unhidden);
    changed->swap(m_unhidden);
}

// ---- What a picture drawn over a change hides of it ------------------------------------

// Found once for a call and then carried along with it, as its reach is: a picture drawn
// at full opacity through its runs, where a band of its rows is opaque all across.
kivRect kivLayerCache::HidesOf(const kivDrawOp& op) const {
    if (op.kind != kivDrawOp::Kind::Picture || !(op.alpha >= 1.0f) || !op.surface) return {0, 0, 0, 0};
    const kivSpanTable* spans = op.surface->GetSpans();
    const SDL_Surface* source = op.surface->GetSdlSurface();
    if (!spans || spans->GetOpaqueBottom() <= spans->GetOpaqueTop() || !source) return {0, 0, 0, 0};
    if (spans->GetWidth() != source->w || spans->GetHeight() != source->h) return {0, 0, 0, 0};
    // Layers are made in the screen's format, so what draws onto it draws onto them.
    if (!kivSpanTable::CanDraw(source, m_screen->GetSurface())) return {0, 0, 0, 0};
    const kivRect& r = op.source;
    const int left = std::max(r.left, 0), right = std::min(r.right, spans->GetWidth());
    const int top = std::max(r.top, spans->GetOpaqueTop()), bottom = std::min(r.bottom, spans->GetOpaqueBottom());
    return {op.x + left - r.left, op.y + top - r.top, op.x + right - r.left, op.y + bottom - r.top};
}

// A call that stands and hides what lies beneath it: a change beneath it there is no
// change of the layer, unless a call over it changed too (that change is its own).
void kivLayerCache::FindOccluders() {
    m_occluders.clear();
    for (size_t i = 0; i < m_ops.size(); ++i) {
        if (!m_stands[i] || Empty(m_ops[i].hides)) continue;
        const kivRect hides = Meet(m_ops[i].hides, m_area);
        // A sliver hides too little to pay for cutting every change by it.
        if (Area(hides) < kCell * kCell * 4) continue;
        m_occluders.push_back({hides, NowTag(static_cast<int>(i)), BeforeTag(m_match[i])});
    }
}

// Whether the change noted `from` lies beneath the occluder: an earlier call of this frame
// or an earlier one of the frame before (calls that stand keep their order).
bool kivLayerCache::Beneath(int from, const Occluder& o) {
    if (from == kFromNoCall) return false;
    return (from & 1) ? from < o.before : from < o.now;
}

// The parts of `r` that no occluder over its call hides, onto `out`.
void kivLayerCache::CutHidden(const kivRect& r, int from, std::vector<kivRect>* out, size_t first) const {
    for (size_t k = first; k < m_occluders.size(); ++k) {
        const Occluder& o = m_occluders[k];
        const kivRect in = Meet(r, o.hides);
        if (Empty(in) || !Beneath(from, o)) continue;
        const kivRect around[] = {{r.left, r.top, r.right, in.top},
                                  {r.left, in.bottom, r.right, r.bottom},
                                  {r.left, in.top, in.left, in.bottom},
                                  {in.right, in.top, r.right, in.bottom}};
        for (const kivRect& piece : around)
            if (!Empty(piece)) CutHidden(piece, from, out, k + 1);
        return;
    }
    out->push_back(r);
}

// Drops the pixels from `first` on that an occluder over their call hides.
void kivLayerCache::DropHiddenPixels(size_t first, int from) {
    if (m_occluders.empty()) return;
    auto hidden = [&](uint32_t p) {
        const int x = static_cast<int>(p & 0xFFFF), y = static_cast<int>(p >> 16);
        for (const Occluder& o : m_occluders)
            if (kivrect::Holds(o.hides, x, y) && Beneath(from, o)) return true;
        return false;
    };
    const auto start = m_pixelChanges.begin() + static_cast<std::ptrdiff_t>(first);
    m_pixelChanges.erase(std::remove_if(start, m_pixelChanges.end(), hidden), m_pixelChanges.end());
}

// What changed under a call that stands: a layer's own changes, a custom call's changed
// parts, and, once the kept pixels moved, a scaled picture or a line that its clip cuts
// (cut elsewhere, it samples other pixels).
void kivLayerCache::Changes(size_t now, size_t before, std::vector<kivRect>* changed) {
    const kivDrawOp& op = m_ops[now];
    const kivDrawOp& was = m_previous[before];
    const uint8_t* data = m_data.data() + op.dataAt;
    if (op.kind == kivDrawOp::Kind::Layer) {
        const auto* rects = reinterpret_cast<const kivRect*>(data);
        changed->insert(changed->end(), rects, rects + op.dataLength / sizeof(kivRect));
        // Where its pixels moved is settled once every change is known (MoveUnderLayer).
        if ((op.moved.x || op.moved.y) && m_movedNow < 0) {
            m_movedNow = static_cast<int>(now);
            m_movedBefore = static_cast<int>(before);
        } else if (op.moved.x || op.moved.y) {
            changed->push_back(op.bounds);
        }
    } else if (op.kind == kivDrawOp::Kind::Custom && op.content != was.content) {
        const uint8_t* wasData = m_previousData.data() + was.dataAt;
        if (op.custom->pixels) {
            // Listed only once it is known that the frame is not drawn whole anyway.
            m_pixelCalls.emplace_back(static_cast<int>(now), static_cast<int>(before));
            m_pixelEstimate += op.custom->pixelCount(data, op.dataLength) +
                               op.custom->pixelCount(wasData, was.dataLength);
        } else {
            op.custom->changes(wasData, was.dataLength, data, op.dataLength, changed);
        }
    }
    if ((m_shift.x || m_shift.y) && (CutByClip(op) || CutByClip(was))) {
        changed->push_back(op.bounds);
        changed->push_back(was.bounds);
    }
}

// The cells under `r` (inside the area): columns c0..c1, rows r0..r1; false for none.
bool kivLayerCache::CellsUnder(const kivRect& r, int* c0, int* c1, int* r0, int* r1) const {
    const kivRect in = Meet(r, m_area);
    if (Empty(in)) return false;
    *c0 = (in.left - m_area.left) / kCell;
    *c1 = (in.right - 1 - m_area.left) / kCell;
    *r0 = (in.top - m_area.top) / kCell;
    *r1 = (in.bottom - 1 - m_area.top) / kCell;
    return true;
}

void kivLayerCache::MarkCells(const kivRect& r, std::vector<uint8_t>& cells) const {
    int c0, c1, r0, r1;
    if (!CellsUnder(r, &c0, &c1, &r0, &r1)) return;
    for (int row = r0; row <= r1; ++row)
        std::memset(&cells[static_cast<size_t>(row) * m_cellColumns + c0], 1, static_cast<size_t>(c1 - c0 + 1));
}

void kivLayerCache::StartCells() {
    m_cellColumns = (m_area.right - m_area.left + kCell - 1) / kCell;
    m_cellRows = (m_area.bottom - m_area.top + kCell - 1) / kCell;
    m_cells.assign(static_cast<size_t>(m_cellColumns) * m_cellRows, 0);
}

namespace {

// Most of a row is cells left alone: they are passed over a word at a time.
int NextMarked(const uint8_t* cells, int from, int count) {
    while (from + 8 <= count) {
        uint64_t word;
        std::memcpy(&word, cells + from, sizeof word);
        if (word) break;
        from += 8;
    }
    while (from < count && !cells[from]) ++from;
    return from;
}

}  // namespace

// Marked cells as rectangles that do not overlap: runs along each row of cells, a run
// merged with the one above it when both span the same columns.
void kivLayerCache::CellsToRects(std::vector<kivRect>* rects) const {
    std::vector<size_t> open, stillOpen;  // indices into rects of runs ending on the row above
    for (int row = 0; row < m_cellRows; ++row) {
        stillOpen.clear();
        const uint8_t* cells = &m_cells[static_cast<size_t>(row) * m_cellColumns];
        for (int c = NextMarked(cells, 0, m_cellColumns); c < m_cellColumns; c = NextMarked(cells, c, m_cellColumns)) {
            int end = c;
            while (end < m_cellColumns && cells[end]) ++end;
            const int left = m_area.left + c * kCell;
            const int right = std::min(m_area.left + end * kCell, m_area.right);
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
