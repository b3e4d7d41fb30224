#include "screens/CAdoptionScene.h"

CAdoptionScene::CAdoptionScene() : CPlaceholderScene("Adoption", 0xFF3C501Eu) { SetEscapeMode(0); }
