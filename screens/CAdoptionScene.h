#pragma once
#include "screens/CPlaceholderScene.h"
#include "screens/CSceneSingleton.h"

// The adoption screen (mode 6). For now a plain page with its name.
class CAdoptionScene : public CPlaceholderScene, public CSceneSingleton<CAdoptionScene> {
public:
    CAdoptionScene();
};
