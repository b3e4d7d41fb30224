#pragma once
#include <cstdint>

class CVillager;

// What a villager does when the player drops it on a drop zone of the walk map (the sink
// starts washing, the bed sleeping, the desk work ...), and in which direction a dropped
// villager is pushed onto open ground. One slot per zone 0..92; the walk map's zone field
// is wider (0..127), and every value without a slot reads as an empty slot.
//
// Game thread only.
class CZoneActionTable {
public:
    static constexpr int kZones = 93;
    static constexpr int32_t kNoDirection = -1;  // toward the walk map's fixed point
    // Returns whether the drop ends with the zone's reaction; false lets the play screen's
    // other drop reactions (pets, other villagers) follow.
    using Handler = bool (*)(CVillager& villager);

    // Fills every zone's row.
    CZoneActionTable();

    // False for an empty slot and for a zone outside 0..92.
    bool Dispatch(CVillager& villager, int zone) const;
    // The settle direction for CWalkMap::FindOpenPointNear; -1 outside 0..92.
    int32_t GetSettleArg(int zone) const;
    bool HasHandler(int zone) const { return IsZone(zone) && m_slots[zone].handler != nullptr; }
    // Used by the constructor; a zone outside the table is ignored.
    void SetHandler(int zone, Handler handler, int32_t direction);

    static bool IsZone(int zone) { return zone >= 0 && zone < kZones; }

private:
    struct Slot {
        Handler handler = nullptr;
        int32_t direction = kNoDirection;
    };
    Slot m_slots[kZones];
};

extern CZoneActionTable g_ZoneActionTable;

// The shared handlers that other code (the emergency check, tests) may run by name.
namespace ZoneActions {
bool Emergency(CVillager& villager);
bool Toilet(CVillager& villager);
bool Sink(CVillager& villager);
bool Shower(CVillager& villager, int activity);
bool Kitchen(CVillager& villager);
bool Bed(CVillager& villager);
bool Table(CVillager& villager);
bool Desk(CVillager& villager);
bool Fire(CVillager& villager);
// Switches to the collection scene (game mode 11) and deselects every villager,
// remembering the selected one for its return.
void SwitchSceneFromDrop(int mode);
}  // namespace ZoneActions
