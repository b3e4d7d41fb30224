/*
 * Frees the memory that registered surfaces hold, in two separate pools: their pixels and their
 * cell copies. Each request walks m_surfaces for candidates, totals the pool's bytes and hands
 * both to one shared routine, which frees the least recently used first until the budget is met.
 * Totals are summed afresh on each call, so no running count has to be kept in step with the
 * surfaces.
 */
#include "engine/kivPictureCache.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

#include "engine/kivScreen.h"
#include "engine/kivSurface.h"

kivPictureCache& kivPictureCache::Get() {
    static kivPictureCache cache;
    return cache;
}

kivPictureCache::kivPictureCache() : m_comeBack(kivDecode::Now) {}

void kivPictureCache::SetComeBack(kivDecode mode) { m_comeBack = mode == kivDecode::Later ? kivDecode::Later : kivDecode::Now; }

namespace {

// The cache's one way of letting go: of the candidates, least recently used first, what
// `letGo` frees in each, until what is held is within the budget; the bytes let go.
template <class LastUse, class LetGo>
size_t LetGoLeastRecentFirst(std::vector<kivSurface*> candidates, size_t held, size_t budget, LastUse lastUse,
                             LetGo letGo) {
    // With 100 bytes held, a budget of 60 and candidates freeing 30, 30 and 20, the total drops to
    // 70, then 40; the third stays and 60 is returned.
    if (held <= budget) return 0;
    std::sort(candidates.begin(), candidates.end(),
              [&](const kivSurface* a, const kivSurface* b) { return lastUse(a) < lastUse(b); });
    size_t freed = 0;
    for (kivSurface* s : candidates) {
        if (held <= budget) break;
        const size_t bytes = letGo(s);
        // Capped at what is held, since an unsigned total would wrap past zero and keep the loop
        // freeing.
        held -= std::min(held, bytes);
        freed += bytes;
    }
    return freed;
}

}  // namespace

// A budget of 0 stops the loop only once nothing is held, so age alone decides.
size_t kivPictureCache::Sweep(uint32_t idleFrames) { return LetIdlePixelsGo(0, idleFrames); }

size_t kivPictureCache::LetGoOverBudget(size_t budget, uint32_t idleFrames) {
    return LetIdlePixelsGo(budget, idleFrames);
}

size_t kivPictureCache::LetIdlePixelsGo(size_t budget, uint32_t idleFrames) {
    assert(!kivScreen::HoldsRecordedCalls() && "pictures swept while calls recorded this frame still need them");
    std::vector<kivSurface*> idle;
    // A surface last used in the current frame has age 0 and stays even when idleFrames is 0.
    for (kivSurface* s : m_surfaces)
        if (s->GetPixelBytes() > 0 && s_frame - s->GetLastUse() > idleFrames) idle.push_back(s);
    // The total includes surfaces too recent to be candidates, so it may still exceed the budget
    // afterwards.
    return LetGoLeastRecentFirst(
        std::move(idle), GetHeldBytes(), budget, [](const kivSurface* s) { return s->GetLastUse(); },
        [](kivSurface* s) { return s->LetPixelsGo(); });
}

size_t kivPictureCache::LetCellCopiesGoOverBudget(size_t cellBudget) {
    std::vector<kivSurface*> copies;
    // No age test here: a copy used this very frame can go if the budget demands it.
    for (kivSurface* s : m_surfaces)
        if (s->GetCellCopyBytes() > 0) copies.push_back(s);
    return LetGoLeastRecentFirst(
        std::move(copies), GetCellCopyBytes(), cellBudget, [](const kivSurface* s) { return s->GetCellCopyLastUse(); },
        [](kivSurface* s) { return s->LetCellCopyGo(); });
}

size_t kivPictureCache::GetHoldingCount() const {
    size_t n = 0;
    for (const kivSurface* s : m_surfaces) n += s->GetPixelBytes() > 0;
    return n;
}

size_t kivPictureCache::GetCellCopyBytes() const {
    size_t bytes = 0;
    for (const kivSurface* s : m_surfaces) bytes += s->GetCellCopyBytes();
    return bytes;
}

size_t kivPictureCache::GetHeldBytes() const {
    size_t bytes = 0;
    for (const kivSurface* s : m_surfaces) bytes += s->GetPixelBytes();
    return bytes;
}
