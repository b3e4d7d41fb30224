#pragma once

class CVillager;

// Handlers that take props and dropped villagers' finds, by prop kind 0..253. Until
// the collectables are built no kind has a handler.
class CCollectableRegistry {
public:
    static constexpr int kKinds = 254;

    // True when a handler agrees or the kind has none; false for kinds outside 0..253.
    static bool PickUp(CVillager* villager, int propKind);
    static void NotifyCollected(CVillager* villager, int propKind);
    // True when a handler took what lies at the villager's position.
    static bool CollectAt(CVillager* villager);
};
