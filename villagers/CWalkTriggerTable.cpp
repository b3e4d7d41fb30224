/*
 * Maps trigger numbers to handlers that can give a villager new commands. Dispatch returns the
 * handler's answer, or false for a number out of range or an empty slot. The constructor installs
 * the route walk in slot 1.
 */
#include "villagers/CWalkTriggerTable.h"

#include "villagers/CVillager.h"

CWalkTriggerTable g_WalkTriggerTable;

namespace {

constexpr int32_t kRouteSpeed = 200;
// x, y in the order they are pushed at the head; walked in the reverse order
constexpr WorldPoint kRoute[] = {{1157, 647}, {1190, 466}, {1384, 323}, {1510, 354}};

bool IsRouteWalk(const CVillagerCommand& c) {
    if (c.id != eCommand::WalkTo || c.a1 != kRouteSpeed) return false;
    for (const WorldPoint& p : kRoute)
        if (c.a2 == p.x && c.a3 == p.y) return true;
    return false;
}

}  // namespace

CWalkTriggerTable::CWalkTriggerTable() { SetHandler(1, WalkTriggerRoute); }

void CWalkTriggerTable::SetHandler(int slot, Handler handler) {
    if (slot >= 0 && slot < kSlots) m_slots[slot] = handler;
}

bool CWalkTriggerTable::Dispatch(CVillager& villager, int trigger) const {
    if (trigger < 0 || trigger >= kSlots || !m_slots[trigger]) return false;
    return m_slots[trigger](villager);
}

bool WalkTriggerRoute(CVillager& villager) {
    // A villager already on a leg of the route is left alone; otherwise each further trigger would
    // push all four legs again.
    if (IsRouteWalk(villager.queue.Head())) return false;
    // The last push ends up at the head, so the walk starts at (1510, 354) and finishes at (1157,
    // 647).
    for (const WorldPoint& p : kRoute) villager.PushWalkTo(p.x, p.y, kRouteSpeed, 1);
    villager.StartCommand();
    return true;
}
