#pragma once
#include "screens/CPlaceholderScene.h"
#include "screens/CSceneSingleton.h"

// The family tree (mode 8). For now a plain page with its name.
class CFamilyTreeScene : public CPlaceholderScene, public CSceneSingleton<CFamilyTreeScene> {
public:
    CFamilyTreeScene();
};
