// Many draws of one picture at once. Each item gives exactly the pixels of the screen's
// DrawImageAlphaScaled: the clip is taken once, the surfaces stay locked across the
// items blended here, each shrunk size is looked up in the shrink cache once, and the
// rows are blended with the blitter's own row blends and kernels. Whatever this file does
// not handle itself (enlarging, a size not yet in the cache, an unusual surface) goes through kivBlitter
// item by item, so the result never depends on which way an item took.
#include <algorithm>

#include "engine/kivBlendKernels.h"
#include "engine/kivBlitter.h"
#include "engine/kivImage.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "engine/kivShrinkCache.h"
#include "engine/kivSurface.h"

namespace {

inline uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

// The target and source stay locked from the first pixel this file writes until SDL has
// to blit (SDL refuses locked surfaces) or the batch ends.
class BatchLocks {
public:
    BatchLocks(SDL_Surface* target, SDL_Surface* source) : m_target(target), m_source(source) {}
    ~BatchLocks() { Release(); }
    BatchLocks(const BatchLocks&) = delete;
    BatchLocks& operator=(const BatchLocks&) = delete;

    void Hold() {
        if (m_held) return;
        m_held = true;
        m_targetLocked = SDL_LockSurface(m_target) == 0;
        m_sourceLocked = SDL_LockSurface(m_source) == 0;
    }
    void Release() {
        if (!m_held) return;
        m_held = false;
        if (m_sourceLocked) SDL_UnlockSurface(m_source);
        if (m_targetLocked) SDL_UnlockSurface(m_target);
    }

private:
    SDL_Surface* m_target;
    SDL_Surface* m_source;
    bool m_held = false;
    bool m_targetLocked = false;
    bool m_sourceLocked = false;
};

// The shrunk copies this batch has already found. A block stays valid until the cache
// stores another one (which may evict), so the memory is dropped whenever that happens.
class FoundCopies {
public:
    const kivShrinkCache::Block* Find(const kivShrinkCache::Key& key, bool* registered) {
        for (int i = 0; i < m_count; ++i)
            if (m_keys[i] == key) return m_blocks[i];
        const kivShrinkCache::Block* block = kivShrinkCache::Get().Find(key, registered);
        if (!block) return nullptr;
        const int slot = m_count < kSlots ? m_count++ : (m_next++ % kSlots);
        m_keys[slot] = key;
        m_blocks[slot] = block;
        return block;
    }
    void Forget() { m_count = 0; }

private:
    static constexpr int kSlots = 16;
    kivShrinkCache::Key m_keys[kSlots] = {};
    const kivShrinkCache::Block* m_blocks[kSlots] = {};
    int m_count = 0;
    int m_next = 0;
};

class ImageBatch {
public:
    ImageBatch(SDL_Surface* target, const kivRect& clip, SDL_Surface* source)
        : m_blitter(target, clip),
          m_target(target),
          m_source(source),
          m_kernels(kivActiveBlendKernels()),
          m_own(m_target && m_target->format->BytesPerPixel == 4 && m_source->format->BytesPerPixel == 4 &&
                m_source != m_target && m_target->w <= kivBlitter::kMaxSpan),
          m_locks(m_target, m_source) {}

    void Draw(const kivBatchItem& item) {
        kivRect rect{0, 0, m_source->w, m_source->h};
        int x = item.x;
        int y = item.y;
        bool centre = item.centred;
        if (!m_blitter.ClipScaled(&rect, &x, &y, item.percent, &centre)) return;
        const float scale = static_cast<float>(item.percent) / 100.0f;
        const bool inside = kivrect::Inside(rect, {0, 0, m_source->w, m_source->h});
        if (!m_own || !inside || scale > 1.0f || !(item.alpha > 0.0f)) {
            m_locks.Release();
            m_blitter.Blit(m_source, rect, x, y, item.alpha, scale, centre);
            return;
        }
        const float alpha = std::min(item.alpha, 1.0f);
        if (scale != 1.0f)
            DrawShrunk(rect, x, y, alpha, scale);
        else if (alpha == 1.0f)
            DrawWhole(rect, x, y);
        else
            DrawFaded(rect, x, y, alpha);
    }

private:
    // Full alpha at full size: SDL's blit, which beats the picture's table of runs on
    // small soft-edged sprites.
    void DrawWhole(const kivRect& rect, int x, int y) {
        m_locks.Release();
        m_blitter.SdlBlit(m_source, rect, x, y);
    }

    // Part alpha at full size: every source pixel blends, clear ones with weight 0.
    void DrawFaded(const kivRect& rect, int x, int y, float alpha) {
        m_locks.Hold();
        const kivRowBlend p = kivBlitter::AlphaPathBlend(m_source->format, alpha);
        const int width = rect.right - rect.left;
        for (int row = rect.top; row < rect.bottom; ++row)
            m_kernels.blendRow(Row(m_target, y + row - rect.top) + x, Row(m_source, row) + rect.left, width, p);
    }

    // Below full size: the kept block averages of this size blended row by row.
    void DrawShrunk(const kivRect& rect, int x, int y, float alpha, float scale) {
        const int w = rect.right - rect.left;
        const int h = rect.bottom - rect.top;
        const int ws = static_cast<int>(static_cast<float>(w) * scale);
        const int hs = static_cast<int>(static_cast<float>(h) * scale);
        if (ws <= 0 || hs <= 0) return;
        const kivShrinkCache::Key key{m_source, rect.left, rect.top, w, h, ws, hs};
        bool registered = false;
        // The clip keeps a shrunk drawing inside the target; were it ever not, the blitter
        // cuts it.
        const bool inside = kivrect::Inside({x, y, x + ws, y + hs}, {0, 0, m_target->w, m_target->h});
        const kivShrinkCache::Block* block = inside ? m_found.Find(key, &registered) : nullptr;
        if (!block || !block->columnDrawn.empty()) {
            // The blitter averages the size now (and keeps it when it may).
            m_locks.Release();
            m_blitter.Blit(m_source, rect, x, y, alpha, scale, false);
            if (!block && registered) m_found.Forget();
            return;
        }
        const kivRowBlend p = kivBlitter::ScaledPathBlend(m_source->format, alpha);
        m_locks.Hold();
        for (int j = 0; j < hs; ++j) {
            if (!block->rowDrawn[static_cast<size_t>(j)]) continue;
            m_kernels.blendRow(Row(m_target, y + j) + x,
                               block->samples.data() + static_cast<size_t>(j) * static_cast<size_t>(ws), block->filled,
                               p);
        }
    }

    kivBlitter m_blitter;
    SDL_Surface* m_target;
    SDL_Surface* m_source;
    const kivBlendKernels& m_kernels;
    bool m_own;  // the items are drawn here, not by the blitter one at a time
    BatchLocks m_locks;
    FoundCopies m_found;
};

}  // namespace

void kivScreen::DrawImageBatch(kivImage* image, const kivBatchItem* items, int count) {
    if (!image || !image->GetSurface() || !items || count <= 0) return;
    kivDrawCommand c;
    c.kind = kivDrawCall::Kind::Batch;
    c.surface = image->GetSurface();
    c.data = items, c.bytes = static_cast<uint32_t>(count) * sizeof(kivBatchItem);
    Submit(c);
}

void kivScreen::DrawBatch(SDL_Surface* target, const kivRect& clip, kivSurface* picture, const kivBatchItem* items,
                          int count) {
    SDL_Surface* source = picture->PixelsToDraw();
    if (!source || !target) return;
    ImageBatch batch(target, clip, source);
    for (int i = 0; i < count; ++i) batch.Draw(items[i]);
}
