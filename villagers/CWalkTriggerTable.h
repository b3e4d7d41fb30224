#pragma once

class CVillager;

// What happens when a walking villager steps onto a walk-map cell tagged with a walk
// trigger. Slot 1 sends the villager round a fixed route first; slot 0 is empty, and the
// trigger values 2..15 that the walk map can hold have no slot.
//
// Game thread only.
class CWalkTriggerTable {
public:
    static constexpr int kSlots = 2;
    // Returns whether the trigger took the step; false leaves the walk alone.
    using Handler = bool (*)(CVillager& villager);

    CWalkTriggerTable();

    // False for an empty slot, a trigger outside the table, or a handler that let the
    // step pass; true when the handler changed the villager's walk.
    bool Dispatch(CVillager& villager, int trigger) const;
    // Used by the constructor; a slot outside the table is ignored.
    void SetHandler(int slot, Handler handler);

private:
    Handler m_slots[kSlots] = {};
};

extern CWalkTriggerTable g_WalkTriggerTable;

// Slot 1: four walks at the head (speed 200) so that the villager passes (1510, 354),
// (1384, 323), (1190, 466) and (1157, 647) before it resumes its own walk. While the
// villager is already on that route the trigger lets the step pass, so that the route's
// own walks cannot set it off again and again.
bool WalkTriggerRoute(CVillager& villager);
