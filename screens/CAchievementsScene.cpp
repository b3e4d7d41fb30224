#include "screens/CAchievementsScene.h"

CAchievementsScene::CAchievementsScene() : CPlaceholderScene("Achievements", 0xFF14465Au) {}
