#pragma once
#include "screens/CPlaceholderScene.h"

// The villager detail page (mode 5); owned by theGame, made in loading step 3. For now a plain
// page with its name.
class theVillagerScene : public CPlaceholderScene {
public:
    theVillagerScene();
};
