#pragma once
#include "screens/CPlaceholderScene.h"
#include "screens/CSceneSingleton.h"

// The story pages (mode 9). For now a plain page with its name.
class CStoryScene : public CPlaceholderScene, public CSceneSingleton<CStoryScene> {
public:
    CStoryScene();
};
