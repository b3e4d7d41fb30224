#pragma once
#include "screens/CPlaceholderScene.h"

// The main menu (mode 1); owned by theGame, made in loading step 2. For now a plain page with its
// name.
class theMenuScene : public CPlaceholderScene {
public:
    theMenuScene();
};
