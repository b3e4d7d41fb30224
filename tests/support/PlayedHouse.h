#pragma once
#include <SDL.h>

#include <cstdint>

class kivScreen;
class theGameState;
class theMainScene;

// The house of a family that has played a while, wired and drawn as the game does it from
// the default game data the build generates: what the frame benchmark measures and what
// the frame tests draw. One game per process (it opens the screen and wires the game).
namespace playedhouse {

constexpr int64_t kNightPacific = 1624262400;  // 2021-06-21 01:00 PDT
constexpr int64_t kNoonPacific = kNightPacific + 11 * 3600;
constexpr int kFramesPerSecond = 30;
constexpr int kFullHouseVillagers = 30;
constexpr int kFullHousePets = 30;
constexpr int kSmallFamily = 6;
constexpr int kAutosaveSlot = 1;

struct House {
    kivScreen* screen = nullptr;
    theGameState* state = nullptr;
    SDL_Surface* copyTarget = nullptr;  // a surface of the screen's size and format
};

// Opens the screen (SDL's dummy driver), points the game at `gameData` and wires it; the
// calendar clock is a fake one, set by the functions below.
House& Game(const char* gameData);

// Every tip seen, the island events' next letter or visit far off (both show dialogs that
// run loops of their own), no villagers, pets or weather yet.
void SettledFamily(int64_t clock);
void AddVillagers(int count);
// `count` objects of every kind but the pets, in rows over the part of the house in view.
void AddObjectsInView(int count);
// The house of one villager: the ground, the HUD and the night veil nearly alone.
void EmptyHouse(int64_t clock);
// `villagers`, `pets` and `objects` in view, in the given weather.
void FullHouse(int64_t clock, int weather, int villagers = kFullHouseVillagers, int pets = kFullHousePets,
               int objects = -1);
// The house view, its camera on the middle of the objects and nobody selected.
void ShowTheHouse(theMainScene* scene);

}  // namespace playedhouse
