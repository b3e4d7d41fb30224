// What the longest housework scripts cost when they start, against two baselines in the
// same run: the 33.3 ms of one frame at 30 frames per second (a manual-time row), and
// pushing the same commands straight onto the villager's queue (what any script costs at
// the least). Measured: dusting (94) with every extension room owned, and organizing the
// tools (300) with every tool item owned.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "activities/CActivityRegistrar.h"
#include "activities/CActivityTable.h"
#include "core/theGameState.h"
#include "engine/kivClock.h"
#include "engine/kivRandom.h"
#include "engine/kivSaveFile.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerCommand.h"
#include "villagers/CVillagerManager.h"
#include "world/CItemCatalog.h"
#include "world/CWalkMap.h"
#include "world/GroundKinds.h"

namespace {

constexpr int kRooms[] = {227, 228, 229, 231, 232, 233};
constexpr int kTools[] = {256, 259, 261, 262, 264, 265};

void StartGame() {
    static bool started = false;
    if (started) return;
    started = true;
    const std::string home = (std::filesystem::temp_directory_path() / "kiv_bench_housework").string();
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    theGameState::GetInstance()->ResetForNewGame();
    kivSaveFile::SetStartTime(kivClock::Now() - 100000);
    RegisterActivityScripts(g_ActivityTable);
    for (int item : kRooms) g_itemCatalog.OnItemBought(item);
    for (int item : kTools) g_itemCatalog.OnItemBought(item);
    // The zones the scripts walk to, one cell each.
    for (int code : {2, 3, 21, 23, 26, 67, 68, 75, 104, 112})
        g_WalkMap.SetCell(20 + code, 40, false, Code(eGround::Grass), code, 0, 0);
    g_VillagerManager.Init();
    g_VillagerManager.GetVillager(0)->Spawn(1, 0, 400, nullptr, nullptr, 0, 0, 0, 0, 1000, 1000, false);
    kivRandom::Seed(99);
}

CVillager& Villager() { return *g_VillagerManager.GetVillager(0); }

// The commands one run of the script queued, to replay them straight.
std::vector<CVillagerCommand> Recorded(int activity) {
    CVillager& v = Villager();
    v.ClearCommandQueue(false);
    v.StartActivity(activity);
    std::vector<CVillagerCommand> commands;
    for (int i = 0; i < v.queue.Count(); ++i) commands.push_back(v.queue.At(i));
    v.ClearCommandQueue(false);
    return commands;
}

void BM_FrameBudget33ms(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(1.0 / 30.0);
}
BENCHMARK(BM_FrameBudget33ms)->UseManualTime()->Unit(benchmark::kMicrosecond);

void RunScript(benchmark::State& state, int activity) {
    StartGame();
    CVillager& v = Villager();
    for (auto _ : state) {
        v.StartActivity(activity);
        benchmark::DoNotOptimize(v.queue.Count());
        state.PauseTiming();
        v.ClearCommandQueue(false);
        state.ResumeTiming();
    }
}

void PushStraight(benchmark::State& state, int activity) {
    StartGame();
    const std::vector<CVillagerCommand> commands = Recorded(activity);
    state.counters["commands"] = static_cast<double>(commands.size());
    CVillager& v = Villager();
    for (auto _ : state) {
        for (const CVillagerCommand& c : commands) v.PushCommand(c, 0);
        benchmark::DoNotOptimize(v.queue.Count());
        state.PauseTiming();
        v.ClearCommandQueue(false);
        state.ResumeTiming();
    }
}

void BM_DustingEveryRoom(benchmark::State& state) { RunScript(state, 94); }
void BM_DustingEveryRoomPushedStraight(benchmark::State& state) { PushStraight(state, 94); }
void BM_OrganizingEveryTool(benchmark::State& state) { RunScript(state, 300); }
void BM_OrganizingEveryToolPushedStraight(benchmark::State& state) { PushStraight(state, 300); }
BENCHMARK(BM_DustingEveryRoom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DustingEveryRoomPushedStraight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrganizingEveryTool)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrganizingEveryToolPushedStraight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
