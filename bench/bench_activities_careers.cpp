// The careers worked at home, with every office, kitchen and workshop upgrade owned, against
// two baselines of the same run: the 33 ms budget of one frame at 30 frames per second
// (manual-time row), and pushing the very commands each script queues straight onto the
// queue (what the script costs beyond its pushes is its decisions and draws).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "activities/CActivityRegistrar.h"
#include "core/theGameState.h"
#include "engine/kivClock.h"
#include "engine/kivRandom.h"
#include "engine/kivSaveFile.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CItemCatalog.h"

namespace {

constexpr uint32_t kPlayClock = 1'000'000;

CVillager& Worker() {
    static CVillager* worker = nullptr;
    if (worker) return *worker;
    const std::string home = (std::filesystem::temp_directory_path() / "kiv_bench_careers").string();
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    theGameState::GetInstance()->ResetForNewGame();
    kivSaveFile::SetStartTime(kivClock::Now() - kPlayClock);
    kivRandom::Seed(77);
    RegisterActivityScripts(g_ActivityTable);
    g_itemCatalog.Reset();
    for (int item = 237; item <= 265; ++item) g_itemCatalog.OnItemBought(item);
    g_VillagerManager.Init();
    worker = g_VillagerManager.GetVillager(0);
    worker->Spawn(1, 1, 400, nullptr, nullptr, 0, 0, 0, 0, 1500, 1500, false);
    return *worker;
}

void BM_FrameBudget33ms(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(1.0 / 30.0);
}
BENCHMARK(BM_FrameBudget33ms)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One start of the activity, from an empty queue.
void BM_CareerScript(benchmark::State& state) {
    CVillager& v = Worker();
    const int id = static_cast<int>(state.range(0));
    for (auto _ : state) {
        v.ClearCommandQueue(false);
        v.StartActivity(id);
        benchmark::DoNotOptimize(v.queue.Count());
    }
    state.counters["commands"] = v.queue.Count();
}
BENCHMARK(BM_CareerScript)->Arg(44)->Arg(72)->Arg(75)->Unit(benchmark::kMicrosecond);

// Baseline: the commands one start of the activity queued, pushed again as they are.
void BM_PushSameCommands(benchmark::State& state) {
    CVillager& v = Worker();
    v.ClearCommandQueue(false);
    v.StartActivity(static_cast<int>(state.range(0)));
    std::vector<CVillagerCommand> commands;
    for (int i = 0; i < v.queue.Count(); ++i) commands.push_back(v.queue.At(i));
    for (auto _ : state) {
        v.ClearCommandQueue(false);
        for (const CVillagerCommand& c : commands) v.PushCommand(c, 0);
        benchmark::DoNotOptimize(v.queue.Count());
    }
    state.counters["commands"] = static_cast<double>(commands.size());
}
BENCHMARK(BM_PushSameCommands)->Arg(44)->Arg(72)->Arg(75)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
