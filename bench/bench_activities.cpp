// Starting an activity against the frame it runs in. Each script (its lookups, draws,
// reservations and phrases) is measured against the baseline of pushing the very same
// commands straight onto the queue, captured from one run of the script; both rows clear
// the queue first. The frame_% counter is the mean time of one iteration as a share of the
// 33.3 ms frame at 30 frames per second.
// Measured: cooking a meal (50), playing in the pool (215), sleeping in a bed (53), and
// the household-wide start of dancing (365) for 30 villagers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "activities/CActivityRegistrar.h"
#include "core/theFoodPantry.h"
#include "core/theGameState.h"
#include "engine/kivClock.h"
#include "engine/kivGameState.h"
#include "engine/kivRandom.h"
#include "engine/kivSaveFile.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CFurnitureManager.h"
#include "world/CWalkMap.h"
#include "world/GroundKinds.h"

namespace {

// Used twice: StartHouse spawns this many villagers into slots 0 to 29, and the dance rows loop
// over the same slots, so a larger row count would reach slots nobody was spawned in.
constexpr int kHousehold = 30;
constexpr int kBedKind = 450;
constexpr double kFrameSeconds = 1.0 / 30.0;

// Appends the value lowest byte first, whatever the machine's own byte order: 0x01020304 becomes
// 04 03 02 01.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A one-row footprint with a bed's spot and one user slot, in the two-footprint file form.
std::vector<uint8_t> BedFootprintFile() {
    const uint32_t bed = CWalkMap::EncodeCell(true, 3, 18, 0, 0);
    const uint32_t slot = CWalkMap::EncodeCell(true, 3, 19, 0, 0);
    std::vector<uint8_t> fp;
    // Four header words, the last two giving 2 columns by 1 row, then one word per cell: 16 + 8 =
    // 24 bytes. The two cells match the count that the imageCells link reports in StartHouse.
    for (int32_t v : {0, 0, 2, 1}) Put32(fp, static_cast<uint32_t>(v));
    Put32(fp, bed);
    Put32(fp, slot);
    std::vector<uint8_t> out;
    Put32(out, CWalkMap::kMagicTwoFootprints);
    Put32(out, 0);
    // Byte offsets of the two footprints, counted from the start of the file. The header is four
    // words, so the first begins at 16 and the second at 16 + 24 = 40; the whole file is 64 bytes.
    // Both are the same footprint.
    Put32(out, 16);
    Put32(out, static_cast<uint32_t>(16 + fp.size()));
    out.insert(out.end(), fp.begin(), fp.end());
    out.insert(out.end(), fp.begin(), fp.end());
    return out;
}

// Overwrites the cells under a 16 by 16 pixel square, stepping one cell at a time, with open grass
// that carries the zone code.
void MarkZone(int code, int x, int y) {
    for (int dy = 0; dy < 16; dy += CWalkMap::kCellPixels)
        for (int dx = 0; dx < 16; dx += CWalkMap::kCellPixels) {
            int row, column;
            CWalkMap::PixelToCell(x + dx, y + dy, row, column);
            g_WalkMap.SetCell(row, column, false, Code(eGround::Grass), code, 0, 0);
        }
}

// A house of open ground with the kitchen, dining, pool and bedroom spots, one bed, and a
// household of 30 with their scripts registered.
void StartHouse() {
    // Every benchmark calls this, and the library may call a benchmark function several times
    // while it settles on an iteration count, so the house is built once and then shared by all
    // rows.
    static bool started = false;
    if (started) return;
    started = true;
    const std::string home = (std::filesystem::temp_directory_path() / "kiv_bench_activities").string();
    std::filesystem::create_directories(home + "/exe/assets");
    // The environment is redirected before the game state is first touched, so that files go to
    // the temporary folder and SDL needs neither a screen nor a sound device.
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SetExeFolderOverride(home + "/exe");
    theGameState::GetInstance()->ResetForNewGame();
    kivSaveFile::SetStartTime(kivClock::Now() - 1'000'000);
    theFoodPantry::Get().SetFoodForTest(500);
    // A fixed seed makes the scripts' random draws repeat from one run of the program to the next.
    kivRandom::Seed(11);

    std::vector<uint8_t> open;
    for (size_t i = 0; i < CWalkMap::kMapBytes / 4; ++i)
        Put32(open, CWalkMap::EncodeCell(false, Code(eGround::Grass), 0, 0, 0));
    g_WalkMap.LoadMapFromMemory(open.data(), open.size());
    // Twenty zones in a row, 16 pixels wide and 48 apart, so none overlaps the next. The last
    // starts at 300 + 19 * 48 = 1212, and the row at y 900 stays clear of the bed at y 1200.
    int x = 300;
    for (int code : {3, 18, 21, 22, 23, 24, 25, 26, 27, 74, 89, 96, 98, 99, 100, 101, 102, 103, 104, 123}) {
        MarkZone(code, x, 900);
        x += 48;
    }

    CFurnitureLinks& links = CFurnitureLinks::Get();
    // Fixed answers take the place of the image lookup and the sound, so neither needs real assets
    // here.
    links.imageCells = [](int, int* cells, int* w, int* h) {
        *cells = 2;
        *w = 64;
        *h = 48;
        return true;
    };
    links.playSound = [](int) {};
    // Looks the villager up at each call, so the facts are current; an empty slot reports false
    // and leaves the output untouched.
    links.userFacts = [](int slot, FurnitureUserFacts* out) {
        const CVillager* v = g_VillagerManager.GetVillager(slot);
        if (!v || !v->IsPresent()) return false;
        const WorldPoint feet = v->GetFeetPos();
        *out = {feet.x, feet.y, v->identity.nameIndex, static_cast<uint32_t>(v->activitiesStarted)};
        return true;
    };
    const std::vector<uint8_t> file = BedFootprintFile();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before LoadFootprints reads it.
    std::ofstream(home + "/exe/assets/" + CFurnitureManager::FootprintFileName(kBedKind), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    g_furnitureManager.LoadFootprints(kBedKind, true);
    g_furnitureManager.AddObject(kBedKind);
    // The object just added is the last one. Its placed flag and position are set before the
    // footprint is stamped.
    FurniturePlacedObject& bed = g_furnitureManager.Object(g_furnitureManager.GetObjectCount() - 1);
    bed.flags |= FurniturePlacedObject::kPlaced;
    bed.x = 1200;
    bed.y = 1200;
    g_furnitureManager.StampFootprint(g_furnitureManager.GetObjectCount() - 1);

    RegisterActivityScripts(g_ActivityTable);
    g_VillagerManager.Init();
    for (int slot = 0; slot < kHousehold; ++slot) {
        CVillager& v = *g_VillagerManager.GetVillager(slot);
        v.Spawn(1, slot % 2, 60 + 37 * slot, nullptr, nullptr, 0, 0, 0, 0, 1000 + 10 * slot, 1100, false);
        // Name indexes run from 1 to 30 with no duplicates, and userFacts passes them on to the
        // furniture.
        v.identity.nameIndex = 1 + slot;
    }
}

// The commands one run of the activity left in each villager's queue.
std::vector<std::vector<CVillagerCommand>> Capture(int activity, int villagers) {
    // Each slot's queue is emptied before the start, so only this activity's commands are copied,
    // and again afterwards, so nothing is left for the timed loop. The result is one sample: a
    // script that draws at random may queue something else on its next start.
    std::vector<std::vector<CVillagerCommand>> out(villagers);
    for (int slot = 0; slot < villagers; ++slot) {
        CVillager& v = *g_VillagerManager.GetVillager(slot);
        v.ClearCommandQueue(false);
        v.StartActivity(activity);
        for (int i = 0; i < v.queue.Count(); ++i) out[slot].push_back(v.queue.At(i));
        v.ClearCommandQueue(false);
    }
    return out;
}

// Times the body with its own clock and reports it through SetIterationTime, which counts only for
// benchmarks registered with UseManualTime.
template <class Body>
void Timed(benchmark::State& state, Body body) {
    double total = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        body();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    // A mean of 50 microseconds gives 100 * 0.00005 / 0.0333, about 0.15 percent of a frame. The
    // check avoids dividing by zero when no iteration ran.
    if (state.iterations() > 0) state.counters["frame_%"] = 100.0 * total / state.iterations() / kFrameSeconds;
}

// One iteration covers all the villagers asked for, so the dance row shows the cost of 30 starts
// together, not of one.
void RunScript(benchmark::State& state, int activity, int villagers) {
    StartHouse();
    Timed(state, [&] {
        for (int slot = 0; slot < villagers; ++slot) {
            CVillager& v = *g_VillagerManager.GetVillager(slot);
            v.ClearCommandQueue(false);
            v.StartActivity(activity);
        }
    });
}

void PushStraight(benchmark::State& state, int activity, int villagers) {
    StartHouse();
    // Captured outside the timed body, so running the script once adds nothing to the baseline.
    const auto captured = Capture(activity, villagers);
    Timed(state, [&] {
        for (int slot = 0; slot < villagers; ++slot) {
            CVillager& v = *g_VillagerManager.GetVillager(slot);
            v.ClearCommandQueue(false);
            for (const CVillagerCommand& c : captured[slot]) v.PushCommand(c, 0);
            v.StartCommand();
        }
    });
}

// The rows come in pairs that must keep the same activity number and villager count, or the script
// and its baseline no longer compare.
void BM_StartPrepareMeal(benchmark::State& s) { RunScript(s, 50, 1); }
void BM_PushPrepareMealCommands(benchmark::State& s) { PushStraight(s, 50, 1); }
void BM_StartPlayInPool(benchmark::State& s) { RunScript(s, 215, 1); }
void BM_PushPlayInPoolCommands(benchmark::State& s) { PushStraight(s, 215, 1); }
void BM_StartSleepInBed(benchmark::State& s) { RunScript(s, 53, 1); }
void BM_PushSleepInBedCommands(benchmark::State& s) { PushStraight(s, 53, 1); }
void BM_StartDanceForHousehold(benchmark::State& s) { RunScript(s, 365, kHousehold); }
void BM_PushDanceCommandsForHousehold(benchmark::State& s) { PushStraight(s, 365, kHousehold); }

BENCHMARK(BM_StartPrepareMeal)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PushPrepareMealCommands)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartPlayInPool)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PushPlayInPoolCommands)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartSleepInBed)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PushSleepInBedCommands)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartDanceForHousehold)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PushDanceCommandsForHousehold)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
