// Path planning and spot searches of the walk map, against named baselines in the same run:
//   - CPathFinder::PlanPath (flood from the destination, downhill run) against a textbook
//     A* (octile heuristic, binary heap, eight neighbours, the same corner rule). PlanPath
//     keeps the floods of its last destinations for the next walkers; every single-plan case
//     forgets them first, so that each plan pays for its own flood, and the frame cases
//     forget them at the start of every frame. Its landmark distances are kept per map: the
//     cases plan on an unchanged map, and FirstAfterMapChange measures their rebuilding;
//   - CWalkMap::FindRandomSpotCell (row-count index) against the whole-map scan it replaces
//     (FindRandomSpotCellByScan).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <queue>
#include <utility>
#include <vector>

#include "engine/kivRandom.h"
#include "tests/world/RoomsFixture.h"
#include "world/CPathFinder.h"
#include "world/CWalkMap.h"
#include "world/GroundKinds.h"

namespace {

constexpr int kSize = CWalkMap::kSize;
constexpr uint32_t kOpen = 4;

using kivtest::CellCentre;

struct Trip {
    int fromColumn, fromRow, toColumn, toRow;
};

// ---- Baseline: textbook A* over the same cells -------------------------------------

class AStar {
public:
    // Number of points of the path (start excluded), 0 when there is none.
    int Plan(int fromColumn, int fromRow, int toColumn, int toRow, bool allowWater) {
        if (Closed(toRow, toColumn, allowWater)) return 0;
        std::fill(m_g.begin(), m_g.end(), kInfinite);
        std::fill(m_done.begin(), m_done.end(), 0);
        const int start = fromRow * kSize + fromColumn, goal = toRow * kSize + toColumn;
        std::priority_queue<Node, std::vector<Node>, std::greater<Node>> open;
        m_g[start] = 0;
        m_parent[start] = -1;
        open.push({Heuristic(fromColumn, fromRow, toColumn, toRow), start});
        while (!open.empty()) {
            const int cell = open.top().second;
            open.pop();
            if (m_done[cell]) continue;
            m_done[cell] = 1;
            if (cell == goal) return PathLength(goal);
            const int row = cell / kSize, column = cell % kSize;
            for (int d = 0; d < 8; ++d) {
                const int r = row + kSteps[d][1], c = column + kSteps[d][0];
                if (r < 1 || r > kSize - 2 || c < 1 || c > kSize - 2 || Closed(r, c, allowWater)) continue;
                const int next = r * kSize + c;
                const int g = m_g[cell] + (d < 4 ? 14 : 10);
                if (g >= m_g[next]) continue;
                m_g[next] = g;
                m_parent[next] = cell;
                open.push({g + Heuristic(c, r, toColumn, toRow), next});
            }
        }
        return 0;
    }

private:
    using Node = std::pair<int, int>;  // f, cell
    static constexpr int kInfinite = 1 << 30;
    static constexpr int kSteps[8][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}};

    static bool Closed(int row, int column, bool allowWater) { return CPathFinder::IsClosedAt(row, column, allowWater); }
    static int Heuristic(int c0, int r0, int c1, int r1) {
        const int dx = std::abs(c0 - c1), dy = std::abs(r0 - r1);
        return 10 * (dx + dy) - 6 * std::min(dx, dy);  // octile: 10 straight, 14 diagonal
    }
    int PathLength(int goal) const {
        int n = 0;
        for (int cell = goal; m_parent[cell] >= 0; cell = m_parent[cell]) ++n;
        return n;
    }

    std::vector<int> m_g = std::vector<int>(kSize * kSize);
    std::vector<int> m_parent = std::vector<int>(kSize * kSize);
    std::vector<uint8_t> m_done = std::vector<uint8_t>(kSize * kSize);
};

// ---- Maps --------------------------------------------------------------------------

void BuildOpenMap() {
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) g_WalkMap.SetCode(r, c, kOpen);
}

FurnitureFootprint Box(int width, int height, int spot) {
    FurnitureFootprint fp;
    fp.width = width;
    fp.height = height;
    fp.cells.assign(static_cast<size_t>(width) * height, CWalkMap::EncodeCell(true, 0, 0, 0, 0));
    // The front row carries a use spot and stays walkable.
    for (int c = 0; c < width; ++c) fp.cells[(height - 1) * width + c] = CWalkMap::EncodeCell(false, 0, spot, 0, 0);
    return fp;
}

bool NearDoorOrTrip(int column, int row, int width, int height, const std::vector<Trip>& trips) {
    const int doors[][4] = {{92, 48, 112, 68}, {32, 92, 52, 112}};  // column, row ranges kept clear
    for (const auto& d : doors)
        if (column + width >= d[0] && column <= d[2] && row + height >= d[1] && row <= d[3]) return true;
    for (const Trip& t : trips)
        for (const auto& p : {std::pair{t.fromColumn, t.fromRow}, std::pair{t.toColumn, t.toRow}})
            if (p.first >= column - 3 && p.first <= column + width + 3 && p.second >= row - 3 &&
                p.second <= row + height + 3)
                return true;
    return false;
}

// The rooms fixture furnished with about 100 objects that leave the doors and the trips' ends free.
int BuildFurnishedMap(const std::vector<Trip>& trips) {
    kivtest::BuildRoomsMap(g_WalkMap);
    const FurnitureFootprint kinds[] = {Box(6, 4, 11), Box(4, 4, 12), Box(2, 2, 13), Box(8, 3, 14)};
    kivRandom::Seed(2024);
    int placed = 0;
    for (int attempt = 0; attempt < 5000 && placed < 100; ++attempt) {
        const FurnitureFootprint& fp = kinds[RandomInt(4)];
        const int column = 4 + RandomInt(240), row = 4 + RandomInt(240);
        if (NearDoorOrTrip(column, row, fp.width, fp.height, trips)) continue;
        bool clear = true;  // keep objects a cell apart so they wall nothing off
        for (int r = row - 1; r <= row + fp.height && clear; ++r)
            for (int c = column - 1; c <= column + fp.width && clear; ++c)
                clear = g_WalkMap.GetCode(r, c) == kOpen;
        if (!clear) continue;
        g_WalkMap.StampFootprint(fp, column * 8, row * 8, false);
        ++placed;
    }
    return placed;
}

const std::vector<Trip>& FixtureTrips() {
    static const std::vector<Trip> trips = {
        {30, 30, 170, 90, },   // room A to room B through the middle door
        {40, 90, 200, 240},    // room A out to the far yard
        {240, 20, 24, 240},    // yard corner to yard corner
        {150, 30, 60, 140},    // room B to the yard in front of the house
        {60, 150, 60, 190},    // around the pond
        {90, 80, 40, 24},      // within room A
    };
    return trips;
}

// ---- PlanPath against A* -------------------------------------------------------------

template <class Planner>
void RunTrips(benchmark::State& state, const std::vector<Trip>& trips, Planner plan) {
    int64_t points = 0;
    size_t i = 0;
    for (auto _ : state) {
        const Trip& t = trips[i++ % trips.size()];
        const int n = plan(t);
        benchmark::DoNotOptimize(n);
        points += n;
    }
    state.counters["points/plan"] = benchmark::Counter(static_cast<double>(points) / state.iterations());
}

int OursOn(const Trip& t) {
    static CPathFinder path;
    CPathFinder::ForgetFloods();
    path.PlanPath(CellCentre(t.fromColumn), CellCentre(t.fromRow), CellCentre(t.toColumn), CellCentre(t.toRow), false);
    return path.GetCount();
}

int BaselineOn(const Trip& t) {
    static AStar astar;
    return astar.Plan(t.fromColumn, t.fromRow, t.toColumn, t.toRow, false);
}

const std::vector<Trip> kOpenTrips = {{20, 20, 235, 235}, {128, 10, 128, 245}, {40, 200, 90, 150}, {100, 100, 110, 104}};

void BM_PlanPath_OpenMap(benchmark::State& state) {
    BuildOpenMap();
    RunTrips(state, kOpenTrips, OursOn);
}
void BM_AStar_OpenMap(benchmark::State& state) {
    BuildOpenMap();
    RunTrips(state, kOpenTrips, BaselineOn);
}

void BM_PlanPath_FurnishedRooms(benchmark::State& state) {
    state.counters["objects"] = BuildFurnishedMap(FixtureTrips());
    RunTrips(state, FixtureTrips(), OursOn);
}
void BM_AStar_FurnishedRooms(benchmark::State& state) {
    state.counters["objects"] = BuildFurnishedMap(FixtureTrips());
    RunTrips(state, FixtureTrips(), BaselineOn);
}

// The first plan after the house has changed (an object placed): the planner's per-map tables
// are rebuilt once, then serve every plan until the next change. Each iteration changes one
// cell of the map and plans a furnished-rooms trip.
void BM_PlanPath_FirstAfterMapChange(benchmark::State& state) {
    BuildFurnishedMap(FixtureTrips());
    static CPathFinder path;
    const Trip& t = FixtureTrips()[0];
    int flip = 0;
    for (auto _ : state) {
        // A cell in a corner of the yard, off every way, blocked and opened in turn.
        g_WalkMap.SetCell(6, 6, (flip++ & 1) == 0, Code(eGround::Grass), 0, 0, 0);
        CPathFinder::ForgetFloods();
        path.PlanPath(CellCentre(t.fromColumn), CellCentre(t.fromRow), CellCentre(t.toColumn), CellCentre(t.toRow), false);
        benchmark::DoNotOptimize(path.GetCount());
    }
}

// Unreachable goals: each search exhausts what it can reach from where it starts, the flood
// from the goal and A* from the walker. Arg 0: the goal in the closed pocket; arg 1: the
// walker in the pocket and the goal in room B.
const std::vector<Trip> kUnreachable[] = {{{40, 30, 216, 180}}, {{216, 180, 150, 40}}};

void BM_PlanPath_Unreachable(benchmark::State& state) {
    BuildFurnishedMap(FixtureTrips());
    RunTrips(state, kUnreachable[state.range(0)], OursOn);
}
void BM_AStar_Unreachable(benchmark::State& state) {
    BuildFurnishedMap(FixtureTrips());
    RunTrips(state, kUnreachable[state.range(0)], BaselineOn);
}

// A frame in which all 30 villagers plan at once (the worst case; it must stay far under
// 33 ms), from random points of open ground. Arg: how many destinations they head for.
//   30: each to a random point of its own, so no walker finds a flood kept by another;
//    6: five each to one of six use points (the walkable front rows of the furniture), as
//       when the household is called to the table, the beds or the sofas together.
// No flood is kept from the frame before.
std::vector<Trip> FrameTrips(int destinations) {
    BuildFurnishedMap(FixtureTrips());
    std::vector<Trip> trips;
    kivRandom::Seed(7);
    while (trips.size() < 30) {
        WorldPoint a, b;
        g_WalkMap.FindRandomFreePoint(a, Code(eGround::Grass));
        g_WalkMap.FindRandomFreePoint(b, Code(eGround::Grass));
        trips.push_back({a.x / 8, a.y / 8, b.x / 8, b.y / 8});
    }
    if (destinations < 30) {
        std::vector<WorldPoint> usePoints(static_cast<size_t>(destinations));
        for (int k = 0; k < destinations; ++k) g_WalkMap.FindRandomSpotCell(usePoints[static_cast<size_t>(k)], 11 + k % 4);
        for (size_t v = 0; v < trips.size(); ++v) {
            const WorldPoint& p = usePoints[v % usePoints.size()];
            trips[v].toColumn = p.x / 8;
            trips[v].toRow = p.y / 8;
        }
    }
    return trips;
}

void BM_PlanPath_30VillagersOneFrame(benchmark::State& state) {
    const std::vector<Trip> trips = FrameTrips(static_cast<int>(state.range(0)));
    static CPathFinder paths[30];
    int64_t points = 0;
    for (auto _ : state) {
        CPathFinder::ForgetFloods();
        for (int v = 0; v < 30; ++v) {
            const Trip& t = trips[v];
            benchmark::DoNotOptimize(paths[v].PlanPath(CellCentre(t.fromColumn), CellCentre(t.fromRow),
                                                       CellCentre(t.toColumn), CellCentre(t.toRow), true));
            points += paths[v].GetCount();
        }
    }
    state.counters["points/plan"] = benchmark::Counter(static_cast<double>(points) / (30.0 * state.iterations()));
}
void BM_AStar_30VillagersOneFrame(benchmark::State& state) {
    const std::vector<Trip> trips = FrameTrips(static_cast<int>(state.range(0)));
    static AStar astar;
    int64_t points = 0;
    for (auto _ : state)
        for (int v = 0; v < 30; ++v) {
            const Trip& t = trips[v];
            const int n = astar.Plan(t.fromColumn, t.fromRow, t.toColumn, t.toRow, true);
            benchmark::DoNotOptimize(n);
            points += n;
        }
    state.counters["points/plan"] = benchmark::Counter(static_cast<double>(points) / (30.0 * state.iterations()));
}

// ---- FindRandomSpotCell against the scan -----------------------------------------------

// Arg: 0 a spot on 3 cells near the top of the map (the scan's worst rows), 1 a spot on
// 1,500 cells, 2 a spot that is nowhere.
void PrepareSpots() {
    BuildFurnishedMap(FixtureTrips());
    g_WalkMap.SetCell(5, 30, false, 2, 90, 0, 0);
    g_WalkMap.SetCell(6, 60, false, 2, 90, 0, 0);
    g_WalkMap.SetCell(7, 90, false, 2, 90, 0, 0);
    kivRandom::Seed(3);
    for (int i = 0; i < 1500;) {
        const int r = 1 + RandomInt(254), c = 1 + RandomInt(254);
        if (g_WalkMap.GetCode(r, c) != kOpen) continue;
        g_WalkMap.SetCell(r, c, false, 2, 91, 0, 0);
        ++i;
    }
}

constexpr int kSpotOfArg[] = {90, 91, 92};

void BM_FindRandomSpotCell_Scan(benchmark::State& state) {
    PrepareSpots();
    const int spot = kSpotOfArg[state.range(0)];
    WorldPoint p;
    for (auto _ : state) {
        g_WalkMap.FindRandomSpotCellByScan(p, spot);
        benchmark::DoNotOptimize(p);
    }
}
void BM_FindRandomSpotCell_Indexed(benchmark::State& state) {
    PrepareSpots();
    const int spot = kSpotOfArg[state.range(0)];
    WorldPoint p;
    for (auto _ : state) {
        g_WalkMap.FindRandomSpotCell(p, spot);
        benchmark::DoNotOptimize(p);
    }
}

BENCHMARK(BM_PlanPath_OpenMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AStar_OpenMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanPath_FurnishedRooms)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AStar_FurnishedRooms)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanPath_FirstAfterMapChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanPath_Unreachable)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AStar_Unreachable)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanPath_30VillagersOneFrame)->Arg(30)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AStar_30VillagersOneFrame)->Arg(30)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindRandomSpotCell_Scan)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindRandomSpotCell_Indexed)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
