#pragma once
#include "screens/CPlaceholderScene.h"
#include "screens/CSceneSingleton.h"

// The achievements screen (mode 10). For now a plain page with its name.
class CAchievementsScene : public CPlaceholderScene, public CSceneSingleton<CAchievementsScene> {
public:
    CAchievementsScene();
};
