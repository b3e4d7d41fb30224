#include "tools/theAlignVillagerScene.h"

theAlignVillagerScene::theAlignVillagerScene() : CPlaceholderScene("Animation Alignment", 0xFF1E1E1Eu) {}
