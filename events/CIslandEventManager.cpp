#include "events/CIslandEventManager.h"

namespace {
CIslandEventManager* g_manager = nullptr;
}

CIslandEventManager* CIslandEventManager::GetInstance() { return g_manager; }

void CIslandEventManager::DestroyInstance() {
    delete g_manager;
    g_manager = nullptr;
}
