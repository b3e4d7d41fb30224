#include "events/CCollectableRegistry.h"

bool CCollectableRegistry::PickUp(CVillager*, int propKind) { return propKind >= 0 && propKind < kKinds; }

void CCollectableRegistry::NotifyCollected(CVillager*, int) {}

bool CCollectableRegistry::CollectAt(CVillager*) { return false; }
