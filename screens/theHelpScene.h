#pragma once
#include "screens/CPlaceholderScene.h"

// The help page (mode 13); owned by theGame, made in loading step 4. For now a plain page with its
// name.
class theHelpScene : public CPlaceholderScene {
public:
    theHelpScene();
};
