#pragma once
#include <functional>

#include "world/WorldPoint.h"

class CVillager;

// Where a villager dropped from the player's hand lands and what its landing does.
struct VillagerDropResult {
    WorldPoint dropPoint;  // the feet + (0, 20), clamped to the world
    WorldPoint landing;    // open ground near the drop point, where the feet end up
    int zone = 0;          // the drop zone 10 pixels above the drop point, 0 none
    bool collected = false;    // a collectable took the villager's find; nothing else ran
    bool zoneReacted = false;  // the zone's handler ended the drop
    bool otherReactions = false;  // the play screen's pet and villager reactions follow
    bool inWater = false;      // the landing is water (a splash instead of dust)
};

// The drop sequence of the play screen: let the villager go, settle it on open ground in
// the zone's direction, give the collectables the first chance, then the zone's handler.
//
// Game thread only.
class CVillagerDrop {
public:
    static constexpr int kDropOffsetY = 20;
    static constexpr int kZoneProbeY = 10;

    // The two steps that belong to other parts of the game. Unset: CVillager::EndDrag
    // and the collectables registry.
    struct Links {
        std::function<void(CVillager& villager)> letGo;
        std::function<bool(CVillager& villager)> collectAt;
    };
    static Links& GetLinks();

    static VillagerDropResult Drop(CVillager& villager);
    static WorldPoint DropPointOf(const CVillager& villager);
    // The zone under a villager: read 10 pixels above its feet, 0 none.
    static int ZoneUnderFeet(const CVillager& villager);
    // The zone's handler for the zone under the villager; false for no zone.
    static bool RunZoneAction(CVillager& villager);
};
