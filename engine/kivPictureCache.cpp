#include "engine/kivPictureCache.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/kivScreen.h"
#include "engine/kivSurface.h"

kivPictureCache& kivPictureCache::Get() {
    static kivPictureCache cache;
    return cache;
}

kivPictureCache::kivPictureCache() : m_comeBack(kivDecode::Now) {}

void kivPictureCache::SetComeBack(kivDecode mode) { m_comeBack = mode == kivDecode::Later ? kivDecode::Later : kivDecode::Now; }

size_t kivPictureCache::Sweep(uint32_t idleFrames) {
    assert(!kivScreen::HoldsRecordedCalls() && "pictures swept while calls recorded this frame still need them");
    // Letting go changes no membership, but the set is copied so that it never could.
    const std::vector<kivSurface*> surfaces(m_surfaces.begin(), m_surfaces.end());
    size_t freed = 0;
    for (kivSurface* s : surfaces)
        if (s_frame - s->GetLastUse() > idleFrames) freed += s->LetPixelsGo();
    return freed;
}

size_t kivPictureCache::LetGoOverBudget(size_t budget, uint32_t idleFrames) {
    size_t held = GetHeldBytes();
    if (held <= budget) return 0;
    std::vector<kivSurface*> idle;
    for (kivSurface* s : m_surfaces)
        if (s->GetPixelBytes() > 0 && s_frame - s->GetLastUse() > idleFrames) idle.push_back(s);
    std::sort(idle.begin(), idle.end(), [](const kivSurface* a, const kivSurface* b) {
        return a->GetLastUse() < b->GetLastUse();
    });
    size_t freed = 0;
    for (kivSurface* s : idle) {
        if (held <= budget) break;
        const size_t bytes = s->LetPixelsGo();
        held -= std::min(held, bytes);
        freed += bytes;
    }
    return freed;
}

size_t kivPictureCache::LetCellCopiesGoOverBudget(size_t cellBudget) {
    size_t held = GetCellCopyBytes();
    if (held <= cellBudget) return 0;
    std::vector<kivSurface*> copies;
    for (kivSurface* s : m_surfaces)
        if (s->GetCellCopyBytes() > 0) copies.push_back(s);
    std::sort(copies.begin(), copies.end(), [](const kivSurface* a, const kivSurface* b) {
        return a->GetCellCopyLastUse() < b->GetCellCopyLastUse();
    });
    size_t freed = 0;
    for (kivSurface* s : copies) {
        if (held <= cellBudget) break;
        const size_t bytes = s->LetCellCopyGo();
        held -= std::min(held, bytes);
        freed += bytes;
    }
    return freed;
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
