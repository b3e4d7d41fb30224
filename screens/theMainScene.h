#pragma once
#include "screens/CPlaceholderScene.h"
#include "screens/CSceneSingleton.h"
#include "villagers/CVillagerDrop.h"

class CVillager;

// The main play screen: the house world, the HUD and the player's hand (mode 0). For now a plain
// page with its name.
class theMainScene : public CPlaceholderScene, public CSceneSingleton<theMainScene> {
public:
    theMainScene();

    // --- the player's hand lets go of a villager ---
    // Lets the villager go, settles it and runs the drop's reactions; the result says
    // whether the pet and villager reactions still follow.
    VillagerDropResult DropHeldVillager(CVillager& villager);
    // The zone's handler for the drop zone 10 pixels above the villager's feet; false
    // for no zone.
    bool RunZoneAction(CVillager& villager);
};
