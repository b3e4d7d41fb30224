#pragma once
#include <cstdint>
#include <functional>

class CVillager;
struct CActivityRule;

// Calls from the villager code into subsystems that are wired up at start-up (house
// objects, environment effects, light, tips, family history, birds and butterflies,
// the house overlay) and into the villager code's own later stages (autonomy, the
// per-frame step, the death sequence). An empty link answers a neutral value: nothing in
// use, no effect running, midday, no tip shown, child places left, nothing scared, and
// the villager code's plain defaults below.
//
// Game thread only.
struct CVillagerLinks {
    static CVillagerLinks& Get();
    void Clear() { *this = CVillagerLinks(); }

    // Activity rules: writes the built-in values of rules 0..410 over their defaults.
    std::function<void(CActivityRule* rules, int count)> fillBuiltInRules;
    // Activity start: the emergency substitution of a requested id (unset: unchanged).
    std::function<int(CVillager& villager, int id)> substituteActivity;
    // The autonomy chooser (unset: nothing starts).
    std::function<void(CVillager& villager)> chooseAutonomousActivity;
    // Restart of a living villager after loading (unset: the queue is cleared).
    std::function<void(CVillager& villager)> resumeAfterLoad;
    // The per-frame step (unset: the queue driver, then the animation advances).
    std::function<void(CVillager& villager)> updateVillager;
    // The death sequence of a household slot, the index in this call's death list.
    std::function<void(int slot, int index)> startDeath;

    // House objects.
    std::function<bool(int serial)> isObjectInUse;
    std::function<int()> countPlacedObjects;
    // Environment effects.
    std::function<void(int effect)> stopEnvironmentEffect;
    // Day and night: the hour of the day, 0.0 .. 24.0 (unset: 12.0).
    std::function<float()> hourOfDay;
    // Tutorial tips.
    std::function<void(int tip)> requestTip;
    std::function<bool(int tip)> isTipShown;
    // Family history: whether the current generation has room for another child.
    std::function<bool()> hasChildPlacesLeft;
    // Birds and butterflies around a world point; scareBirds answers whether one flew.
    std::function<void(int x, int y)> scatterButterflies;
    std::function<bool(int x, int y, int radius)> scareBirds;
    // House overlay: rebuilt when a villager's held prop changes.
    std::function<void()> rebuildHouseOverlay;

    // Neutral answers of the links above.
    static bool IsObjectInUse(int serial);
    static int CountPlacedObjects();
    static void StopEnvironmentEffect(int effect);
    static float HourOfDay();
    static void RequestTip(int tip);
    static bool IsTipShown(int tip);
};
