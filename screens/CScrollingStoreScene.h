#pragma once
#include "screens/CPlaceholderScene.h"
#include "screens/CSceneSingleton.h"

// The store (mode 15). For now a plain page with its name.
class CScrollingStoreScene : public CPlaceholderScene, public CSceneSingleton<CScrollingStoreScene> {
public:
    CScrollingStoreScene();
};
