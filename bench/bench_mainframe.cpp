// One frame of the house view (the main scene's Update, then its Render) with 30
// villagers, 30 pets, 512 placed house objects and rain at night, on sprite sheets
// generated in the image table's layouts. The baseline is the same frame of an empty
// house on a clear night: what the ground, the HUD and the night veil cost alone.
// Both report the median and the 99th percentile of a frame as shares of the 33.3 ms
// a frame may take at 30 frames per second.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/theGameState.h"
#include "core/theGameWiring.h"
#include "engine/kivClock.h"
#include "engine/kivGameState.h"
#include "engine/kivRandom.h"
#include "engine/kivScreen.h"
#include "engine/kivTiledBackground.h"
#include "events/CCollectableItem.h"
#include "screens/theMainScene.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"
#include "villagers/CPetManager.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CCamera.h"
#include "world/CFurnitureManager.h"
#include "world/CTiledBackground.h"
#include "world/CWeather.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 30.0;
constexpr int64_t kNightPacific = 1624262400;  // 2021-06-21 01:00 PDT

void WriteSheet(const std::filesystem::path& path, int w, int h, uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = (seed * 2654435761u) ^ static_cast<uint32_t>(x * 7 + y * 13);
    }
    SDL_UnlockSurface(s);
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

// Every row of the image table as a sheet of its columns and rows (large grids in
// smaller cells), the sixteen ground tiles, and the game's fonts.
void GenerateArt(const std::filesystem::path& folder) {
    const std::filesystem::path images = folder / "images";
    std::filesystem::create_directories(images);
    for (const char* font : {"Segoe24.png", "Segoe24Bold.png", "Segoe32Bold.png", "Segoe36Bold.png"})
        std::filesystem::copy_file(std::filesystem::path(KIV_BENCH_DATA_DIR) / "images" / font, images / font,
                                   std::filesystem::copy_options::overwrite_existing);
    for (int i = 0; i < theImageTable::kRowCount; ++i) {
        const theImageTableRow& row = theImageTable::GetRow(i);
        if (!row.file || row.extension) continue;
        const int columns = std::max(1, row.columns), rows = std::max(1, row.rows);
        const int cell = columns * rows > 100 ? 40 : 64;
        WriteSheet(images / row.file, std::min(columns * cell, 4096), std::min(rows * cell, 4096), row.id);
    }
    for (int i = 0; i < CTiledBackground::kTilesPerSide; ++i)
        for (int j = 0; j < CTiledBackground::kTilesPerSide; ++j)
            WriteSheet(images / CTiledBackground::TileFileName(i, j), 512, 512, 1000 + i * 4 + j);
}

struct House {
    kivScreen* screen = nullptr;
    theGameState* state = nullptr;
};

House& Game() {
    static House* house = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("TZ", "PST8PDT,M3.2.0,M11.1.0", 1);
        tzset();
        kivClock::SetFake(kNightPacific);
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kiv-bench-mainframe";
        const std::filesystem::path data = folder / "data";
        std::filesystem::create_directories(data);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        GenerateArt(folder);
        SetExeFolderOverride(folder.string());
        auto* h = new House();
        h->screen = kivScreen::Create(1024, 768, "bench", true, 32);
        if (!h->screen) std::abort();
        ConnectSubsystems();
        h->state = theGameState::GetInstance();
        theStringTable::GetInstance()->CreateFonts();
        kivTiledBackground::SetInsets(12, 18);
        kivRandom::Seed(11);
        h->state->ResetForNewGame();
        LoadWorldServices();
        h->state->SetGameMode(0);
        return h;
    }();
    return *house;
}

void EmptyHouse() {
    Game().state->ResetForNewGame();
    g_VillagerManager.Init();
    g_PetManager.Reset();
    g_Weather.SetWeather(0, 0);
}

void FullHouse() {
    EmptyHouse();
    for (int i = 0; i < 30; ++i) {
        const int slot = g_VillagerManager.SpawnVillager(-1, i % 2, i < 10 ? 100 + i * 10 : 400 + i * 10);
        if (CVillager* v = g_VillagerManager.GetHouseholdMember(slot)) v->SetFeetPos(1200 + (i % 6) * 60, 1300 + i / 6 * 50);
    }
    for (int i = 0; i < 30; ++i) g_PetManager.AddPet(571 + i % 14, 1150 + (i % 6) * 70, 1250 + i / 6 * 55);
    for (int i = 0; i < 512; ++i) {
        const int kind = 429 + i % 142;
        if (CFurnitureManager::IsPetKind(kind) || !g_furnitureManager.AddObject(kind)) continue;
        FurniturePlacedObject& o = g_furnitureManager.Object(g_furnitureManager.GetObjectCount() - 1);
        o.flags |= FurniturePlacedObject::kPlaced;
        o.x = 900 + (i % 32) * 32;
        o.y = 1000 + (i / 32) * 40;
    }
    g_Weather.SetWeather(2, 600);
}

void RunFrames(benchmark::State& bench) {
    theMainScene* scene = theMainScene::GetInstance();
    scene->SetActive(true);
    g_Camera.CenterOn(1400, 1400, false);
    std::vector<double> ms;
    for (auto _ : bench) {
        const auto start = std::chrono::steady_clock::now();
        scene->Tick();
        scene->Render();
        const auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    scene->SetActive(false);
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    const double median = ms[ms.size() / 2];
    const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    bench.counters["median_share"] = median / kFrameBudgetMs;
    bench.counters["p99_share"] = p99 / kFrameBudgetMs;
}

void BM_EmptyHouseFrame(benchmark::State& bench) {
    Game();
    EmptyHouse();
    RunFrames(bench);
}
BENCHMARK(BM_EmptyHouseFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_FullHouseRainyNightFrame(benchmark::State& bench) {
    Game();
    FullHouse();
    RunFrames(bench);
}
BENCHMARK(BM_FullHouseRainyNightFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
