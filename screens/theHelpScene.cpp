#include "screens/theHelpScene.h"

theHelpScene::theHelpScene() : CPlaceholderScene("Help", 0xFF323232u) {}
