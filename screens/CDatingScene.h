#pragma once
#include "screens/CPlaceholderScene.h"
#include "screens/CSceneSingleton.h"

// The dating screen (mode 7). For now a plain page with its name.
class CDatingScene : public CPlaceholderScene, public CSceneSingleton<CDatingScene> {
public:
    CDatingScene();
};
