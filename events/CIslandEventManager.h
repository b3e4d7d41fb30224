#pragma once

// Owner of the island events. Until the events are built there is no manager to
// create; destroying it is harmless at any time.
class CIslandEventManager {
public:
    static CIslandEventManager* GetInstance();
    static void DestroyInstance();
};
