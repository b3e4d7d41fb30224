// The villagers' decisions against the frame they must fit in. Baseline: the 33 ms budget
// of one frame at 30 frames per second, reported as a manual-time row of the same run.
// Measured: one autonomy decision for each of 37 idle villagers in one frame (the world
// facts read afresh per decision, as the game does), and the catch-up of one day of absence
// at speed 5 for a household of 30 (ageing by 288 units, then 288 upkeep steps each).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/theFoodPantry.h"
#include "core/theGameState.h"
#include "engine/kivClock.h"
#include "engine/kivRandom.h"
#include "engine/kivSaveFile.h"
#include "villagers/CAutonomy.h"
#include "villagers/CLifeSimulation.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"

namespace {

constexpr int kIdleVillagers = 37;
constexpr int kHousehold = 30;
constexpr uint32_t kDay = 86400;
constexpr uint32_t kPlayClock = 1'000'000;

theGameState* StartGame() {
    static theGameState* state = nullptr;
    if (state) return state;
    const std::string home = (std::filesystem::temp_directory_path() / "kiv_bench_autonomy").string();
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    state = theGameState::GetInstance();
    state->ResetForNewGame();
    kivSaveFile::SetStartTime(kivClock::Now() - kPlayClock);
    CAutonomy::ConnectToGame();
    kivRandom::Seed(77);
    return state;
}

void SpawnAll(int count) {
    g_VillagerManager.Init();
    for (int slot = 0; slot < count; ++slot) {
        CVillager& v = *g_VillagerManager.GetVillager(slot);
        v.Spawn(1, slot % 2, 60 + 37 * slot, nullptr, nullptr, 0, 0, 0, 0, 1500, 1500, false);
        v.career.job = slot % 3 == 0 ? -1 : 10 + 40 * (slot % 3);
        v.career.level = v.career.job < 0 ? -1 : 1;
        v.career.RefreshSalary();
    }
}

void BM_FrameBudget33ms(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(1.0 / 30.0);
}
BENCHMARK(BM_FrameBudget33ms)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AutonomyDecisions37Idle(benchmark::State& state) {
    StartGame();
    SpawnAll(kIdleVillagers);
    for (auto _ : state) {
        for (int slot = 0; slot < kIdleVillagers; ++slot) {
            CVillager& v = *g_VillagerManager.GetVillager(slot);
            v.ClearCommandQueue(false);
            CAutonomy::Choose(v, CAutonomyWorld::FromGame());
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AutonomyDecisions37Idle)->Unit(benchmark::kMillisecond);

void BM_CatchUpOneDaySpeed5Household30(benchmark::State& state) {
    theGameState* game = StartGame();
    game->speedSetting = 5;
    for (auto _ : state) {
        state.PauseTiming();
        SpawnAll(kHousehold);
        theFoodPantry::Get().AddFood(2000);
        const uint32_t now = VillagerNow();
        for (int slot = 0; slot < kHousehold; ++slot) g_VillagerManager.GetVillager(slot)->needs.lastTick = now - kDay;
        state.ResumeTiming();
        CLifeSimulation::AdvanceAges(true);
        CLifeSimulation::UpkeepHousehold();
    }
    game->speedSetting = 10;
}
BENCHMARK(BM_CatchUpOneDaySpeed5Household30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
