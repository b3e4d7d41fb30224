/*
 * Carries out the drop of a villager: lets it go, finds open ground near the drop point, then
 * offers it to the collectables and, if they decline, to the zone handler. The feet move between
 * landing and drop point on the way, because each step reads the villager's current position.
 */
#include "villagers/CVillagerDrop.h"

#include <algorithm>

#include "events/CCollectableRegistry.h"
#include "villagers/CVillager.h"
#include "villagers/CZoneActionTable.h"
#include "world/CWalkMap.h"
#include "world/GroundKinds.h"

namespace {

constexpr int32_t kLastPixel = CWalkMap::kWorldPixels - 1;

}  // namespace

CVillagerDrop::Links& CVillagerDrop::GetLinks() {
    static Links links;
    return links;
}

WorldPoint CVillagerDrop::DropPointOf(const CVillager& villager) {
    const WorldPoint feet = villager.GetFeetPos();
    // Feet at y 500 give a drop point at 520; the zone probe then reads 10 above that, at 510.
    return {std::clamp(feet.x, 0, kLastPixel), std::clamp(feet.y + kDropOffsetY, 0, kLastPixel)};
}

int CVillagerDrop::ZoneUnderFeet(const CVillager& villager) {
    const WorldPoint feet = villager.GetFeetPos();
    return g_WalkMap.GetZoneAt(feet.x, feet.y - kZoneProbeY);
}

bool CVillagerDrop::RunZoneAction(CVillager& villager) {
    const int zone = ZoneUnderFeet(villager);
    return zone != 0 && g_ZoneActionTable.Dispatch(villager, zone);
}

VillagerDropResult CVillagerDrop::Drop(CVillager& villager) {
    const Links& links = GetLinks();
    VillagerDropResult r;
    r.dropPoint = DropPointOf(villager);
    if (links.letGo)
        links.letGo(villager);
    else
        villager.EndDrag();

    const int settleZone = g_WalkMap.GetZoneAt(r.dropPoint.x, r.dropPoint.y);
    g_WalkMap.FindOpenPointNear(r.landing, r.dropPoint.x, r.dropPoint.y, g_ZoneActionTable.GetSettleArg(settleZone),
                                true);
    // The collectables are asked with the feet on the landing.
    villager.SetFeetPos(r.landing.x, r.landing.y);
    r.collected = links.collectAt ? links.collectAt(villager) : CCollectableRegistry::CollectAt(&villager);

    // The zone test looks where the villager was dropped, not where it settles.
    villager.SetFeetPos(r.dropPoint.x, r.dropPoint.y);
    r.zone = ZoneUnderFeet(villager);
    r.inWater = g_WalkMap.GetKindAt(r.landing.x, r.landing.y) == Code(eGround::Water);
    if (!r.collected) {
        r.zoneReacted = RunZoneAction(villager);
        r.otherReactions = !r.zoneReacted && !r.inWater;
    }
    // Puts back the landing, overriding a feet position set by the zone handler.
    villager.SetFeetPos(r.landing.x, r.landing.y);
    return r;
}
