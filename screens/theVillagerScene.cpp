#include "screens/theVillagerScene.h"

theVillagerScene::theVillagerScene() : CPlaceholderScene("Villager", 0xFF5A3C28u) {}
