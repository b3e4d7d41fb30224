#include "screens/CScrollingStoreScene.h"

CScrollingStoreScene::CScrollingStoreScene() : CPlaceholderScene("Store", 0xFF1E3250u) {}
