#include "screens/CStoryScene.h"

CStoryScene::CStoryScene() : CPlaceholderScene("Story", 0xFF502828u) {}
