#include "screens/theMenuScene.h"

theMenuScene::theMenuScene() : CPlaceholderScene("Menu", 0xFF002245u) {}
