#pragma once
#include "screens/CPlaceholderScene.h"

// The main menu (mode 1); owned by theGame, made in loading step 2. For now a plain page
// with its name: Return or a click goes on into the house with the loaded family, or,
// with no family yet, makes slot 1 current and opens the adoption of a first family.
class theMenuScene : public CPlaceholderScene {
public:
    theMenuScene();

    bool OnKey(int type, int code, int character) override;
    bool OnMouse(int type, int x, int y) override;
    void Continue();
};
