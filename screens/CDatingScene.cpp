#include "screens/CDatingScene.h"

CDatingScene::CDatingScene() : CPlaceholderScene("Dating", 0xFF46286Eu) { SetEscapeMode(0); }
