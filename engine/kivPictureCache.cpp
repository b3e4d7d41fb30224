#include "engine/kivPictureCache.h"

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

size_t kivPictureCache::GetHeldBytes() const {
    size_t bytes = 0;
    for (const kivSurface* s : m_surfaces) bytes += s->GetPixelBytes();
    return bytes;
}
