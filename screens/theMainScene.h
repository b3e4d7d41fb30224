#pragma once
#include "screens/CPlaceholderScene.h"
#include "screens/CSceneSingleton.h"

// The main play screen: the house world, the HUD and the player's hand (mode 0). For now a plain
// page with its name.
class theMainScene : public CPlaceholderScene, public CSceneSingleton<theMainScene> {
public:
    theMainScene();
};
