#pragma once

class CVillager;

// Something that knows the props of some kinds: whether a villager may take one, what
// happens when it is put down, and whether one lies where a villager was dropped.
class ICollectable {
public:
    virtual ~ICollectable() = default;
    virtual bool PickUp(CVillager* villager, int kind) = 0;
    virtual void OnCollected(CVillager* villager, int kind) = 0;
    // The kind reserved for the villager at the world point, or -1.
    virtual int ReserveAt(CVillager* villager, int x, int y) = 0;
};

// The handlers of the props a villager may hold, by kind 0..253: up to three each.
// The collectables register themselves for kinds 79..133.
class CCollectableRegistry {
public:
    static constexpr int kKinds = 254;
    static constexpr int kHandlersPerKind = 3;

    // Empties every entry, then registers the collectables again.
    static void ResetToDefaults();
    // False (and nothing registered) for a bad kind or a full entry.
    static bool Register(int kind, ICollectable* handler);
    static int GetHandlerCount(int kind);

    // True when a handler agrees or the kind has none; false for kinds outside 0..253.
    static bool PickUp(CVillager* villager, int propKind);
    static void NotifyCollected(CVillager* villager, int propKind);
    // True when a handler took what lies at the villager's feet.
    static bool CollectAt(CVillager* villager);

    // What the rest of the game asks about the collection and the mess.
    // The album's count of a collectible kind (79..114): 0 never found, 1 found, more
    // for each duplicate sold.
    static int GetCollectedCount(int kind);
    // Placed mess items of the kinds first..last (inclusive), e.g. 121..124 for trash.
    static int CountMessItems(int firstKind, int lastKind);
    // 1 first, 2 middle, 3 top tier of a collectible kind; 0 for any other kind.
    static int GetTier(int kind);
};
