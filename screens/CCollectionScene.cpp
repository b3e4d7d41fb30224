#include "screens/CCollectionScene.h"

CCollectionScene::CCollectionScene() : CPlaceholderScene("Collection", 0xFF5A4614u) {}
