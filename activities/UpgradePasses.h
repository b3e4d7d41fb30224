#pragma once
#include <span>

class CScript;

// The routines a room's owned store items add to a work-at-home script: one row per item,
// in the room's pass order. A routine answers how many routines it counts as (an item that
// repeats its errand counts each repetition), and says at most how many commands it can
// push, so that a routine is only begun when all of it fits.
struct UpgradeRoutine {
    int item;
    int mostCommands;
    int (*push)(CScript& s, int context);
};

// Passes over the owned items, each pass pushing every owned item's routine once in table
// order, until a pass ends with two or more routines counted or 30 passes are made. The
// passes stop for good at the first routine that would eat into the room the script keeps
// for its closing (CScript::KeepForClosing), so the closing is never lost to a full queue.
// Answers the count. `context` is handed to every routine (the desk a routine starts from).
int PushUpgradePasses(CScript& s, std::span<const UpgradeRoutine> routines, int context = 0);

// The routine tables of the work-at-home scripts, in pass order.
std::span<const UpgradeRoutine> OfficeEquipmentRoutines();
std::span<const UpgradeRoutine> KitchenUpgradeRoutines();
std::span<const UpgradeRoutine> WorkshopUpgradeRoutines();
