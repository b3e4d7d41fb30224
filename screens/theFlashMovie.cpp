#include "screens/theFlashMovie.h"

#include "engine/kivLog.h"

namespace {
bool g_noControlLogged = false;
}  // namespace

bool theFlashMovie::Open(const char* /*name*/, int /*width*/, int /*height*/) {
    if (!g_noControlLogged) kivLog::Write("No Flash control is available; the splash shows its pictures only");
    g_noControlLogged = true;
    return false;
}

void theFlashMovie::Draw(int /*x*/, int /*y*/) {}

void theFlashMovie::Stop() {}

bool theFlashMovie::IsPlaying() { return false; }
