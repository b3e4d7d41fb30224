/*
 * Appends routines for owned items to a script, pass by pass, and returns how many were counted.
 */
#include "activities/UpgradePasses.h"

#include "activities/CScript.h"

namespace {
constexpr int kEnoughRoutines = 2;
constexpr int kMostPasses = 30;
}  // namespace

int PushUpgradePasses(CScript& s, std::span<const UpgradeRoutine> routines, int context) {
    int count = 0;
    // With no item owned, count stays 0 and all 30 passes run without pushing.
    for (int pass = 0; pass < kMostPasses && count < kEnoughRoutines; ++pass)
        for (const UpgradeRoutine& r : routines) {
            if (!CScript::Owns(r.item)) continue;
            if (!s.HasRoomFor(r.mostCommands)) return count;
            count += r.push(s, context);
        }
    return count;
}
