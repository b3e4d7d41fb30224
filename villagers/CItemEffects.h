#pragma once
#include <functional>

class CVillager;

// What a tool-tray consumable does to the villager it is pressed on: the drinks, sweets,
// fruit, lotions, perfumes, magazines, movies, bottled weather, kits, books and pills
// (items 12..17, 34..45, 52..62 and 64..69). Every item is one row of steps in the order
// they happen (CItemEffects.cpp); the play screen hands the item over and keeps the tray.
//
// Game thread only.
class CItemEffects {
public:
    // The gloves' judgements, which the sweets pass on; they stay with the play screen.
    struct Gloves {
        std::function<void(CVillager&)> praise;
        std::function<void(CVillager&)> scold;
    };

    // Runs the item's row on the villager. False when the item goes back to its slot (a
    // movie with no screen near the villager); an item without a row is used up doing
    // nothing.
    static bool Apply(int item, CVillager& villager, const Gloves& gloves);
    static bool HasRow(int item);
};
