#include "screens/CFamilyTreeScene.h"

CFamilyTreeScene::CFamilyTreeScene() : CPlaceholderScene("Family Tree", 0xFF285A3Cu) { SetEscapeMode(0); }
