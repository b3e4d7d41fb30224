#pragma once
#include <functional>
#include <memory>
#include <string>

class kivScene;

// Calls that the game state and the household services make into subsystems that
// are wired up at start-up (sound bank, string table, achievements, item catalogue,
// villagers, family history, tips, camera, walk map, music, images, life events,
// floating animations). Each link is set by the subsystem that answers it or by the
// wiring; an empty link means that subsystem is not part of this build and the call
// does nothing (queries answer "none").
//
// Game thread only, like everything that changes game state.
struct theSubsystemLinks {
    static theSubsystemLinks& Get();

    // Sound bank: plays a sound effect once.
    std::function<void(int soundId)> playSound;
    // Music player: starts a music track.
    std::function<void(int track)> playMusicTrack;
    // String table: the text of a string id (the built-in text when unset).
    std::function<std::string(int stringId)> getString;

    // Achievements.
    std::function<void(int id, int amount)> addAchievementProgress;
    std::function<void(int id)> resetAchievementProgress;

    // Item catalogue: whether the household owns an item.
    std::function<bool(int itemId)> isItemOwned;

    // Villager manager.
    std::function<std::string(int villager)> villagerFirstName;
    std::function<void(int buff, bool cheer)> giveBuffToAll;
    std::function<int()> countHouseholdWithUnborn;
    std::function<bool()> pickVillagerAwayFromHome;  // true when one was found
    std::function<void()> advanceAges;               // without catch-up
    std::function<void()> upkeepHousehold;           // real-time upkeep of every member

    // First load of a new family: a random present adult starts the first generation
    // of the family history; answers that villager's career group 0..3, or -1 when
    // the household has no such member.
    std::function<int()> startFirstGeneration;
    // Tip manager: the layout of a tip (seven values).
    std::function<void(int tipId, const int* values)> setTipLayout;

    // House objects: puts one unplaced object of a kind into storage.
    std::function<void(int kind)> addStoredHouseObject;

    // Collectables: how many of a collectable kind (79 on) the household has collected,
    // and how many mess items of kinds first..last lie placed. Unset: 0 each.
    std::function<int(int kind)> collectedCount;
    std::function<int(int firstKind, int lastKind)> messCount;

    // Camera: moves the view.
    std::function<void(int x, int y)> setCameraPosition;

    // Walk map: rewrites every cell of one kind (old kind, new kind, blocked, clear
    // zone, zone filter, spot to clear).
    std::function<void(int oldKind, int newKind, int blocked, int clearZone, int zoneFilter, int spot)>
        replaceWalkMapKind;

    // Life events: the message that tells one (answers the button pressed), and the log
    // that keeps the last ones for the letters home.
    std::function<int(kivScene* parent, int kind, const char* name, const char* secondName)> showLifeEventMessage;
    std::function<void(int kind, int villager, const char* name)> logLifeEvent;
    std::function<void()> clearLifeEventLog;

    // Floating animations: one of a kind, standing still on the screen layer.
    std::function<void(int kind, int x, int y)> floatOnScreen;

    // Images: loads an image file (null when it cannot be loaded) and draws one.
    std::function<std::shared_ptr<void>(const std::string& path)> loadImage;
    std::function<void(const void* image, int x, int y)> drawImage;

    // The text of a string id through getString, or the fallback.
    static std::string Text(int stringId, const char* fallback);
    static void AddAchievement(int id, int amount);
    static void PlaySound(int soundId);
    static bool IsOwned(int itemId);
    static int CollectedCount(int kind);
    static int MessCount(int firstKind, int lastKind);
};
