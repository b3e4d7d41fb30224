#pragma once
#include "screens/CPlaceholderScene.h"

// The animation alignment editor (mode 4, never entered in play); owned by theGame, made in
// loading step 5. For now a plain page with its name.
class theAlignVillagerScene : public CPlaceholderScene {
public:
    theAlignVillagerScene();
};
