/*
 * Stands in where no movie can be rendered: opening logs that once and fails, and frame requests
 * yield null pixels.
 */
#include "screens/CFlashPlayer.h"

#include "engine/kivLog.h"

bool CFlashPlayer::Open(const char* /*name*/, int /*width*/, int /*height*/) {
    if (!m_noControlLogged) kivLog::Write("%s", kNoControlText);
    m_noControlLogged = true;
    return false;
}

bool CFlashPlayer::RenderFrame(const uint32_t** pixels) {
    if (pixels) *pixels = nullptr;
    return false;
}
