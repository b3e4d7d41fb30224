#pragma once
#include <functional>

// Owned room upgrades change the walk map of the house: each rewrites every cell of
// one kind. The walk map is rebuilt from cmap.dat for every family, so these rewrites
// run again whenever a family is loaded.
class theWalkMapUpgrades {
public:
    struct Rewrite {
        int itemId;
        int oldKind;
        int newKind;
        int blocked;
        int clearZone;
        int zoneFilter;
        int spot;  // spot code to clear, 0 none
    };

    // item, old kind, new kind, blocked, clear zone, zone filter, spot; in this order
    static constexpr Rewrite kRewrites[] = {
        {233, 11, 7, 0, 1, 56, 52},
        {231, 12, 7, 0, 1, 57, 48},
        {228, 15, 7, 0, 1, 53, 49},
        {232, 9, 7, 0, 1, 54, 53},
        {227, 10, 7, 0, 1, 52, 108},
        {229, 14, 7, 0, 1, 59, 105},
        {226, 8, 7, 0, 1, 55, 107},
        {225, 16, 6, 0, 1, 61, 51},
        {234, 17, 6, 0, 1, 62, 109},
        {230, 13, 7, 0, 1, 58, 106},
    };

    // Calls replaceKind, in table order, for every upgrade that isOwned confirms.
    static void Apply(const std::function<bool(int itemId)>& isOwned,
                      const std::function<void(const Rewrite&)>& replaceKind);
};
