// One frame of the house view (the main scene's Update, then its Render) with 30
// villagers, 30 pets, 512 placed house objects, rain at night and on a clear day, drawn
// from the default game data the build generates (sheets with their alpha channels, the
// world tiles, the HUD). The baseline is the same frame of an empty house on a clear
// night: what the ground, the HUD and the night veil cost alone.
// Both report the median and the 99th percentile of a frame as shares of the 33.3 ms
// a frame may take at 30 frames per second; the rainy night's sky is also timed alone.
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
#include "core/theHousePictures.h"
#include "engine/kivClock.h"
#include "engine/kivGameState.h"
#include "engine/kivGameThreadQueue.h"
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
#include "world/CPathFinder.h"
#include "world/CTiledBackground.h"
#include "world/CWeather.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 30.0;
constexpr int64_t kNightPacific = 1624262400;  // 2021-06-21 01:00 PDT
constexpr int64_t kNoonPacific = kNightPacific + 11 * 3600;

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
        SetExeFolderOverride(KIV_GAMEDATA_DIR);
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

void FullHouse(int64_t clock, int weather) {
    kivClock::SetFake(clock);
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
    g_Weather.SetWeather(weather, 600);
}

void ReportShares(benchmark::State& bench, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    const double median = ms[ms.size() / 2];
    const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    bench.counters["median_ms"] = median;
    bench.counters["median_share"] = median / kFrameBudgetMs;
    bench.counters["p99_share"] = p99 / kFrameBudgetMs;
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
    if (const char* shot = std::getenv("KIV_BENCH_SHOT")) SDL_SaveBMP(Game().screen->GetSurface(), shot);
    ReportShares(bench, ms);
}

// The first minute of play after loading (1,800 frames of the full house on a rainy
// night), run once in a fresh process: its longest frame shows what the first use of a
// picture costs. It is registered first so that no other benchmark has drawn before it.
// As in the game, the end of loading decodes the house's pictures and from then on first
// uses go to the loader thread, whose pictures are handed over at the end of a frame.
// From frame 300 on a picture that is none of the house's first ones (the home grid,
// 768 x 1088) is drawn too, as play meets pictures later. The baseline decodes that
// picture inside the frame that first draws it.
constexpr int kLaterPicture = 525;
constexpr int kLaterFrame = 300;

void FirstMinute(benchmark::State& bench, bool decodeLater) {
    Game();
    FullHouse(kNightPacific, 2);
    PreloadHousePictures();  // as the loading steps do
    CPathFinder::PrepareForWalkMap();
    theImageTable* images = theImageTable::GetInstance();
    images->ReleaseImage(kLaterPicture, true);
    theImageTable::SetDecodeLater(decodeLater);
    theMainScene* scene = theMainScene::GetInstance();
    scene->SetActive(true);
    g_Camera.CenterOn(1400, 1400, false);
    double longest = 0;
    for (auto _ : bench) {
        for (int frame = 0; frame < 1800; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            scene->Tick();
            scene->Render();
            if (frame >= kLaterFrame) images->DrawImage(kLaterPicture, 0, 0, 1.0f, 100);
            kivGameThreadQueue::Get().Drain();
            const auto end = std::chrono::steady_clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    images->FinishPending();
    theImageTable::SetDecodeLater(false);
    scene->SetActive(false);
    bench.counters["longest_ms"] = longest;
    bench.counters["longest_share"] = longest / kFrameBudgetMs;
}

void BM_FirstMinuteLongestFrame(benchmark::State& bench) { FirstMinute(bench, true); }
BENCHMARK(BM_FirstMinuteLongestFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FirstMinuteLongestFrameDecodingInTheFrame(benchmark::State& bench) { FirstMinute(bench, false); }
BENCHMARK(BM_FirstMinuteLongestFrameDecodingInTheFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EmptyHouseFrame(benchmark::State& bench) {
    Game();
    kivClock::SetFake(kNightPacific);
    EmptyHouse();
    RunFrames(bench);
}
BENCHMARK(BM_EmptyHouseFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_FullHouseRainyNightFrame(benchmark::State& bench) {
    Game();
    FullHouse(kNightPacific, 2);
    RunFrames(bench);
}
BENCHMARK(BM_FullHouseRainyNightFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_FullHouseClearDayFrame(benchmark::State& bench) {
    Game();
    FullHouse(kNoonPacific, 0);
    RunFrames(bench);
}
BENCHMARK(BM_FullHouseClearDayFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

// The sky alone on the rainy night of the full house: the weather's draw (the rain, then
// the night veil and the lamps) over the frame the scene drew, put back before each draw.
void BM_FullHouseRainyNightSkyOnly(benchmark::State& bench) {
    Game();
    FullHouse(kNightPacific, 2);
    theMainScene* scene = theMainScene::GetInstance();
    scene->SetActive(true);
    g_Camera.CenterOn(1400, 1400, false);
    for (int frame = 0; frame < 30; ++frame) {
        scene->Tick();
        scene->Render();
    }
    SDL_Surface* surface = Game().screen->GetSurface();
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    const std::vector<uint32_t> drawn(pixels, pixels + surface->h * surface->pitch / 4);
    std::vector<double> ms;
    for (auto _ : bench) {
        bench.PauseTiming();
        std::copy(drawn.begin(), drawn.end(), pixels);
        bench.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        g_Weather.Draw();
        const auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    scene->SetActive(false);
    ReportShares(bench, ms);
}
BENCHMARK(BM_FullHouseRainyNightSkyOnly)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
