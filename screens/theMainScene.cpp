#include "screens/theMainScene.h"

theMainScene::theMainScene() : CPlaceholderScene("House", 0xFF404285u) {}

VillagerDropResult theMainScene::DropHeldVillager(CVillager& villager) { return CVillagerDrop::Drop(villager); }

bool theMainScene::RunZoneAction(CVillager& villager) { return CVillagerDrop::RunZoneAction(villager); }
