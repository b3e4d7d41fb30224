#include "engine/kivDrawWatcher.h"

namespace {
kivDrawWatcher* g_watcher = nullptr;
}  // namespace

void kivDrawWatcher::Set(kivDrawWatcher* watcher) { g_watcher = watcher; }

kivDrawWatcher* kivDrawWatcher::Get() { return g_watcher; }

kivHeldIn::kivHeldIn(const kivRect& frame, kivHold kind) : m_watcher(g_watcher) {
    if (m_watcher) m_watcher->OnHold(frame, kind);
}

kivHeldIn::~kivHeldIn() {
    if (m_watcher && m_watcher == g_watcher) m_watcher->OnRelease();
}
