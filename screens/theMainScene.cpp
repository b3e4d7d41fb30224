#include "screens/theMainScene.h"

theMainScene::theMainScene() : CPlaceholderScene("House", 0xFF404285u) {}
