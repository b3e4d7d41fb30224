#pragma once
#include "screens/CPlaceholderScene.h"
#include "screens/CSceneSingleton.h"

// The collection screen (mode 11). For now a plain page with its name.
class CCollectionScene : public CPlaceholderScene, public CSceneSingleton<CCollectionScene> {
public:
    CCollectionScene();
};
