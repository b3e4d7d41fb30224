#include "tests/support/PlayedHouse.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "app/theGameWiring.h"
#include "core/theTipManager.h"
#include "engine/kivClock.h"
#include "engine/kivGameState.h"
#include "engine/kivRandom.h"
#include "engine/kivScreen.h"
#include "engine/kivTiledBackground.h"
#include "screens/theMainScene.h"
#include "services/theStringTable.h"
#include "villagers/CPetManager.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CCamera.h"
#include "world/CFurnitureManager.h"
#include "world/CObjectKindTable.h"
#include "world/CWeather.h"

namespace playedhouse {

namespace {
constexpr uint32_t kIslandEventsAway = 24 * 3600;  // game seconds
House* g_house = nullptr;
}  // namespace

House& Game(const char* gameData) {
    if (g_house) return *g_house;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("TZ", "PST8PDT,M3.2.0,M11.1.0", 1);
    tzset();
    kivClock::SetFake(kNightPacific);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kiv-played-house";
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directories(data);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    SetExeFolderOverride(gameData);
    auto* h = new House();
    h->screen = kivScreen::Create(1024, 768, "played house", true, 32);
    if (!h->screen) std::abort();
    // The frame's end waits for the next 1/30 s; that wait is idle time, not work.
    h->screen->SetFrameRate(1000000);
    // The pointer rests over the house, where the game draws its own cursor.
    SDL_WarpMouse(600, 400);
    SDL_Surface* s = h->screen->GetSurface();
    h->copyTarget = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, s->format->BitsPerPixel, s->format->Rmask,
                                         s->format->Gmask, s->format->Bmask, s->format->Amask);
    if (!h->copyTarget) std::abort();
    ConnectSubsystems();
    h->state = theGameState::GetInstance();
    theStringTable::GetInstance()->CreateFonts();
    kivTiledBackground::SetInsets(12, 18);
    kivRandom::Seed(11);
    h->state->ResetForNewGame();
    LoadWorldServices();
    h->state->SetGameMode(0);
    g_house = h;
    return *h;
}

void SettledFamily(int64_t clock) {
    kivClock::SetFake(clock);
    theGameState* state = g_house->state;
    state->ResetForNewGame();
    state->currentSlot = kAutosaveSlot;
    for (int tip = theTipManager::kFirstTip; tip <= theTipManager::kLastTip; ++tip) theTipManager::Get().MarkShown(tip);
    state->nextIslandEventTime = theGameClock::Get().Now() + kIslandEventsAway;
    g_VillagerManager.Init();
    g_PetManager.Reset();
    g_Weather.SetWeather(0, 0);
}

void AddVillagers(int count) {
    for (int i = 0; i < count; ++i) {
        const int slot = g_VillagerManager.SpawnVillager(-1, i % 2, i < 10 ? 100 + i * 10 : 400 + i * 10);
        if (CVillager* v = g_VillagerManager.GetHouseholdMember(slot)) v->SetFeetPos(1200 + (i % 6) * 60, 1300 + i / 6 * 50);
    }
}

void AddObjectsInView(int count) {
    g_furnitureManager.Reset();
    int kind = CObjectKindTable::kFirstKind;
    for (int i = 0; i < count; ++i) {
        while (CFurnitureManager::IsPetKind(kind) || kind > CObjectKindTable::kLastKind)
            kind = kind > CObjectKindTable::kLastKind ? CObjectKindTable::kFirstKind : kind + 1;
        if (!g_furnitureManager.AddObject(kind++)) std::abort();
        FurniturePlacedObject& o = g_furnitureManager.Object(g_furnitureManager.GetObjectCount() - 1);
        o.flags |= FurniturePlacedObject::kPlaced;
        o.x = 900 + (i % 32) * 32;
        o.y = 1000 + (i / 32) * 40;
    }
}

void EmptyHouse(int64_t clock) {
    SettledFamily(clock);
    AddVillagers(1);
}

void FullHouse(int64_t clock, int weather, int villagers, int pets, int objects) {
    SettledFamily(clock);
    AddVillagers(villagers);
    for (int i = 0; i < pets; ++i) g_PetManager.AddPet(571 + i % 14, 1150 + (i % 6) * 70, 1250 + i / 6 * 55);
    // The most placed objects a family file can bring back.
    AddObjectsInView(objects < 0 ? CFurnitureManager::kMaxObjects - 1 : objects);
    g_Weather.SetWeather(weather, 600);
}

void ShowTheHouse(theMainScene* scene) {
    scene->SetActive(true);
    g_VillagerManager.DeselectAll();
    g_house->state->selectedVillager = -1;
    g_Camera.CenterOn(1400, 1400, false);
}

}  // namespace playedhouse
