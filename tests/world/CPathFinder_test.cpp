#include "world/CPathFinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/kivRandom.h"
#include "tests/world/RoomsFixture.h"
#include "world/CWalkMap.h"
#include "world/GroundKinds.h"

namespace {

using kivtest::CellCentre;

constexpr uint32_t kOpen = 4;  // not blocked, open ground

class CPathFinderTest : public ::testing::Test {
protected:
    void SetUp() override { FillMap(kOpen); }
    void TearDown() override { FillMap(0); }
    static void FillMap(uint32_t code) {
        for (int r = 0; r < CWalkMap::kSize; ++r)
            for (int c = 0; c < CWalkMap::kSize; ++c) g_WalkMap.SetCode(r, c, code);
    }
    static void Block(int row, int column) { g_WalkMap.SetCell(row, column, true, 2, 0, 0, 0); }

    // Every point is a cell centre one step (of eight) from the one before, on open ground,
    // and the last is the centre of the destination cell.
    static void ExpectWalkablePath(const CPathFinder& path, int fromX, int fromY, int toX, int toY,
                                   bool allowWater) {
        int row = fromY / 8, column = fromX / 8;
        for (int i = 0; i < path.GetCount(); ++i) {
            const WorldPoint p = path.GetPoint(i);
            ASSERT_EQ(p.x % 8, 4) << i;
            ASSERT_EQ(p.y % 8, 4) << i;
            ASSERT_LE(std::abs(p.x / 8 - column), 1) << i;
            ASSERT_LE(std::abs(p.y / 8 - row), 1) << i;
            ASSERT_FALSE(CPathFinder::IsClosedAt(p.y / 8, p.x / 8, allowWater)) << i;
            row = p.y / 8;
            column = p.x / 8;
        }
        if (path.GetCount() < CPathFinder::kMaxPoints) {
            EXPECT_EQ(column, toX / 8);
            EXPECT_EQ(row, toY / 8);
        }
    }
};

TEST_F(CPathFinderTest, PlansTheCasesOfAnOpenMap) {
    g_WalkMap.SetCell(40, 40, false, Code(eGround::Water), 0, 0, 0);
    Block(60, 60);
    struct Case {
        const char* what;
        int fromX, fromY, toX, toY;
        bool water;
        int points;  // 0: no path
    };
    const Case cases[] = {
        {"same cell", 100, 100, 103, 98, false, 0},
        {"one cell right", 100, 100, 108, 100, false, 1},
        {"ten up and ten right", 100, 100, 180, 20, false, 10},
        {"water destination", 100, 100, CellCentre(40), CellCentre(40), false, 0},
        {"water destination, water allowed", 100, 100, CellCentre(40), CellCentre(40), true, 28},
        {"blocked destination", 100, 100, CellCentre(60), CellCentre(60), false, 0},
        {"walker on a blocked cell", CellCentre(60), CellCentre(60), CellCentre(60), CellCentre(70), false, 12},
        {"destination beyond the world", 100, 100, 2048, 100, false, 0},
        {"destination on the border row", 100, 100, 100, 4, false, 12},
        {"walker in the corner cell", 4, 4, 12, 12, false, 1},
        {"walker in the far corner cell", 2044, 2044, 2036, 2036, false, 1},
        {"walker beyond the world", 2100, 100, 100, 100, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPathFinder path;
        EXPECT_EQ(path.PlanPath(c.fromX, c.fromY, c.toX, c.toY, c.water), c.points > 0);
        if (c.points == 0) continue;
        EXPECT_EQ(path.GetCount(), c.points);
        ExpectWalkablePath(path, c.fromX, c.fromY, c.toX, c.toY, c.water);
    }
}

TEST_F(CPathFinderTest, RunsDiagonallyWheneverThatIsDownhill) {
    CPathFinder path;
    ASSERT_TRUE(path.PlanPath(100, 100, 180, 20, false));  // cell (12, 12) to (2, 22)
    ASSERT_EQ(path.GetCount(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(path.GetPoint(i), (WorldPoint{CellCentre(13 + i), CellCentre(11 - i)}));
}

TEST_F(CPathFinderTest, AFailedPlanKeepsTheOldPath) {
    CPathFinder path;
    ASSERT_TRUE(path.PlanPath(100, 100, 180, 100, false));
    Block(12, 40);
    EXPECT_FALSE(path.PlanPath(100, 100, CellCentre(40), CellCentre(12), false));
    EXPECT_EQ(path.GetCount(), 10);
    EXPECT_EQ(path.GetPoint(9), (WorldPoint{180, 100}));
}

TEST_F(CPathFinderTest, EndsAfterFiveHundredPoints) {
    // Walls every 10 columns with their gaps at alternate ends: a walk of thousands of cells.
    for (int column = 10; column <= 240; column += 10)
        for (int row = 1; row <= 254; ++row)
            if (row != ((column / 10) % 2 ? 253 : 2)) Block(row, column);
    CPathFinder path;
    ASSERT_TRUE(path.PlanPath(CellCentre(5), CellCentre(128), CellCentre(245), CellCentre(128), false));
    EXPECT_EQ(path.GetCount(), CPathFinder::kMaxPoints);
    ExpectWalkablePath(path, CellCentre(5), CellCentre(128), 0, 0, false);
    EXPECT_NE(path.GetPoint(499), (WorldPoint{CellCentre(245), CellCentre(128)}));
}

TEST_F(CPathFinderTest, SeesWallsBuiltSinceTheLastPlan) {
    CPathFinder path;
    ASSERT_TRUE(path.PlanPath(CellCentre(12), CellCentre(12), CellCentre(25), CellCentre(12), false));
    EXPECT_EQ(path.GetCount(), 13);
    for (int row = 1; row <= 20; ++row) Block(row, 18);
    ASSERT_TRUE(path.PlanPath(CellCentre(12), CellCentre(12), CellCentre(25), CellCentre(12), false));
    EXPECT_GT(path.GetCount(), 13);
    ExpectWalkablePath(path, CellCentre(12), CellCentre(12), CellCentre(25), CellCentre(12), false);
}

TEST_F(CPathFinderTest, StepDownhillFloodsAgainAroundANewBlock) {
    CPathFinder path;
    auto field = std::make_unique<PathDistanceField>();
    ASSERT_TRUE(CPathFinder::Flood(*field, CellCentre(25), CellCentre(12), CellCentre(12), CellCentre(12), false));
    WorldPoint p;
    path.StepDownhill(p, *field, CellCentre(12), CellCentre(12), true);
    EXPECT_EQ(p, (WorldPoint{CellCentre(13), CellCentre(12)}));
    Block(12, 13);  // placed after the flood
    path.StepDownhill(p, *field, CellCentre(12), CellCentre(12), true);
    EXPECT_EQ(p, (WorldPoint{-1, -1}));
    path.StepDownhill(p, *field, CellCentre(12), CellCentre(12), false);
    EXPECT_EQ(p, (WorldPoint{CellCentre(13), CellCentre(11)}));

    EXPECT_FALSE(CPathFinder::Flood(*field, CellCentre(13), CellCentre(12), CellCentre(12), CellCentre(12), false));
    EXPECT_EQ(field->destX, -1);
}

// A walker shut in beside the map border must not be led onto the border.
TEST_F(CPathFinderTest, NoPathOutOfAPocketAtTheBorder) {
    for (int i = 0; i <= 3; ++i) {
        Block(3, i);
        Block(i, 3);
    }
    CPathFinder path;
    EXPECT_FALSE(path.PlanPath(CellCentre(1), CellCentre(1), 1000, 1000, false));
    EXPECT_EQ(path.GetCount(), 0);
    EXPECT_FALSE(path.PlanPath(CellCentre(2), CellCentre(1), 1000, 1000, false));
}

TEST_F(CPathFinderTest, NextPointRefusesPointsClosedSincePlanning) {
    CPathFinder path;
    EXPECT_FALSE(path.IsFinished());  // a new path object has nothing planned
    WorldPoint p;
    path.NextPoint(p);
    EXPECT_EQ(p, (WorldPoint{-1, -1}));
    ASSERT_TRUE(path.PlanPath(100, 100, 140, 100, false));  // cells 13..17 of row 12
    ASSERT_EQ(path.GetCount(), 5);
    g_WalkMap.SetCell(12, 15, false, Code(eGround::Water), 0, 0, 0);
    const int expectedX[] = {CellCentre(13), CellCentre(14), -1, CellCentre(16), CellCentre(17), -1};
    for (int x : expectedX) {
        path.NextPoint(p);
        EXPECT_EQ(p.x, x);
    }
    EXPECT_TRUE(path.IsFinished());

    ASSERT_TRUE(path.PlanPath(100, 100, 140, 100, true));  // a path that allows water
    for (int i = 0; i < 3; ++i) path.NextPoint(p);
    EXPECT_EQ(p.x, CellCentre(15));

    path.Truncate(4);
    EXPECT_EQ(path.GetCount(), 4);
    path.Truncate(9);
    EXPECT_EQ(path.GetCount(), 4);
    path.Truncate(-3);
    EXPECT_EQ(path.GetCount(), 0);
}

TEST_F(CPathFinderTest, RandomWorldPointDrawsYFirst) {
    kivRandom::SetScript({100, 2000});
    WorldPoint p;
    CPathFinder::RandomWorldPoint(p);
    kivRandom::SetScript({});
    EXPECT_EQ(p, (WorldPoint{2000, 100}));
}

// ---- The rooms fixture ---------------------------------------------------------------

TEST_F(CPathFinderTest, PlansThroughTheRoomsFixture) {
    kivtest::BuildRoomsMap(g_WalkMap);
    struct Case {
        const char* what;
        int fromColumn, fromRow, toColumn, toRow;
        bool water;
        int points;  // 0: no path
    };
    const Case cases[] = {
        {"across room A", 32, 32, 42, 37, false, 10},
        {"through the door in line", 40, 57, 120, 57, false, 80},
        {"through the door off line", 40, 30, 120, 90, false, 94},
        {"room A to the yard", 41, 90, 41, 120, false, 30},
        {"around the pond", 60, 150, 60, 190, false, 65},
        {"into the pond", 60, 140, 60, 170, false, 0},
        {"into the pond, water allowed", 60, 140, 60, 170, true, 30},
        {"onto a wall", 40, 30, 101, 30, false, 0},
        {"into the closed pocket", 40, 30, 216, 180, false, 0},
        {"out of the closed pocket", 216, 180, 40, 30, false, 0},
        {"within the closed pocket", 210, 170, 225, 195, false, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int fx = CellCentre(c.fromColumn), fy = CellCentre(c.fromRow);
        const int tx = CellCentre(c.toColumn), ty = CellCentre(c.toRow);
        CPathFinder path;
        EXPECT_EQ(path.PlanPath(fx, fy, tx, ty, c.water), c.points > 0);
        EXPECT_EQ(path.GetCount(), c.points);
        if (c.points > 0) ExpectWalkablePath(path, fx, fy, tx, ty, c.water);
    }
}

}  // namespace

namespace {

// Today's plan written out plainly: the wavefront over the whole map (it never stops at
// the walker), then the diagonal-first descent.
std::vector<WorldPoint> PlanByWholeFlood(int fromX, int fromY, int toX, int toY, bool allowWater) {
    constexpr int kSize = CWalkMap::kSize;
    const int destRow = toY / 8, destColumn = toX / 8;
    if (CPathFinder::IsClosedAt(destRow, destColumn, allowWater)) return {};
    std::vector<uint16_t> v(kSize * kSize);
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            v[r * kSize + c] = r == 0 || c == 0 || r == kSize - 1 || c == kSize - 1 || CPathFinder::IsClosedAt(r, c, allowWater)
                                   ? PathDistanceField::kWall
                                   : PathDistanceField::kUntouched;
    std::vector<int> frontier{destRow * kSize + destColumn};
    v[frontier[0]] = 1;
    for (uint16_t generation = 2; !frontier.empty(); ++generation) {
        std::vector<int> next;
        for (int cell : frontier)
            for (int n : {cell - 1, cell + 1, cell - kSize, cell + kSize})
                if (n >= 1 && n < kSize * kSize && v[n] == PathDistanceField::kUntouched) {
                    v[n] = generation;
                    next.push_back(n);
                }
        frontier.swap(next);
    }
    const int order[8][2] = {{-1, -1}, {+1, -1}, {+1, +1}, {-1, +1}, {0, +1}, {0, -1}, {-1, 0}, {+1, 0}};
    std::vector<WorldPoint> points;
    int row = fromY / 8, column = fromX / 8;
    while (points.size() < CPathFinder::kMaxPoints && v[row * kSize + column] != 1) {
        const uint16_t here = v[row * kSize + column];
        int step = -1;
        for (int d = 0; d < 8 && step < 0; ++d) {
            const int r = row + order[d][1], c = column + order[d][0];
            if (r < 0 || c < 0 || r >= kSize || c >= kSize) continue;
            const uint16_t there = v[r * kSize + c];
            if (there < here && there != PathDistanceField::kWall) step = d;
        }
        if (step < 0) break;
        row += order[step][1];
        column += order[step][0];
        points.push_back({column * 8 + 4, row * 8 + 4});
    }
    return points;
}

}  // namespace

namespace {

int RandomCell(std::mt19937& rng) { return 1 + static_cast<int>(rng() % 254); }

// A map of open ground with `walls` random blocked cells and `ponds` random water cells.
void ScatterMap(std::mt19937& rng, int walls, int ponds) {
    for (int r = 0; r < CWalkMap::kSize; ++r)
        for (int c = 0; c < CWalkMap::kSize; ++c) g_WalkMap.SetCode(r, c, kOpen);
    for (int i = 0; i < walls; ++i) g_WalkMap.SetCell(RandomCell(rng), RandomCell(rng), true, 2, 0, 0, 0);
    for (int i = 0; i < ponds; ++i)
        g_WalkMap.SetCell(RandomCell(rng), RandomCell(rng), false, Code(eGround::Water), 0, 0, 0);
}

// Plans the trip and compares it, point for point, with the plan over a whole-map flood.
// Gives whether a path was found.
bool ExpectSameAsWholeFlood(CPathFinder& path, int fromX, int fromY, int toX, int toY, bool water) {
    const std::vector<WorldPoint> expected = PlanByWholeFlood(fromX, fromY, toX, toY, water);
    const bool planned = path.PlanPath(fromX, fromY, toX, toY, water);
    EXPECT_EQ(planned, !expected.empty());
    if (!planned) return false;
    EXPECT_EQ(path.GetCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < std::min(path.GetCount(), static_cast<int>(expected.size())); ++i)
        if (path.GetPoint(i) != expected[static_cast<size_t>(i)]) {
            ADD_FAILURE() << "point " << i << " differs";
            break;
        }
    return true;
}

}  // namespace

// Plans made one after another (floods stopping at the walker, or the straight walk over
// ground without walls) walk exactly the path of a whole-map flood, over random maps with
// walls and water, random trips and both water rules, with the map changing between plans.
TEST_F(CPathFinderTest, StoppingAtTheWalkerKeepsThePath) {
    std::mt19937 rng(111);
    CPathFinder path;
    int compared = 0;
    for (int map = 0; map < 9; ++map) {
        // The last maps are nearly open, so most trips cross ground without a wall.
        const bool sparse = map >= 6;
        ScatterMap(rng, static_cast<int>(rng() % (sparse ? 60 : 8000)), sparse ? 30 : 1500);
        for (int trip = 0; trip < 25; ++trip) {
            // Near trips, far trips and walkers standing on walls or water.
            const int spread = trip % 3 == 0 ? 2048 : 120;
            const int fromX = 8 + static_cast<int>(rng() % 2030), fromY = 8 + static_cast<int>(rng() % 2030);
            const int toX = std::clamp(fromX + static_cast<int>(rng() % spread) - spread / 2, 0, 2047);
            const int toY = std::clamp(fromY + static_cast<int>(rng() % spread) - spread / 2, 0, 2047);
            const bool water = rng() % 2 == 0;
            if (trip == 12) Block(RandomCell(rng), RandomCell(rng));
            SCOPED_TRACE("map " + std::to_string(map) + " trip " + std::to_string(trip));
            if (ExpectSameAsWholeFlood(path, fromX, fromY, toX, toY, water)) ++compared;
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(compared, 50);  // the maps leave most trips walkable
}

// Many walkers heading for a few destinations, near and far ones in any order, so that kept
// floods are carried on, used again without growing, dropped for older destinations and
// taken over by new ones, also when the map changes between two walkers: every plan still
// walks the path of a whole-map flood. Walkers stand on open ground, walls, water, in
// walled-off cells and on the border.
TEST_F(CPathFinderTest, WalkersSharingADestinationKeepThePath) {
    std::mt19937 rng(4242);
    CPathFinder path;
    for (int map = 0; map < 4; ++map) {
        ScatterMap(rng, 6000 + static_cast<int>(rng() % 6000), 1000);
        // Three destinations most walkers head for, and more that push them out of the kept set.
        std::vector<std::pair<int, int>> goals;
        while (goals.size() < 14) {
            const int x = 8 + static_cast<int>(rng() % 2030), y = 8 + static_cast<int>(rng() % 2030);
            if (!CPathFinder::IsClosedAt(y / 8, x / 8, false)) goals.push_back({x, y});
        }
        for (int walker = 0; walker < 80; ++walker) {
            const size_t g = rng() % 3 == 0 ? rng() % goals.size() : rng() % 3;
            const bool water = rng() % 5 == 0;
            int fromX = static_cast<int>(rng() % 2048), fromY = static_cast<int>(rng() % 2048);
            if (walker % 4 == 1) {  // near the destination: no need to carry the flood on
                fromX = std::clamp(goals[g].first + static_cast<int>(rng() % 200) - 100, 0, 2047);
                fromY = std::clamp(goals[g].second + static_cast<int>(rng() % 200) - 100, 0, 2047);
            }
            if (walker == 40) Block(RandomCell(rng), RandomCell(rng));
            if (walker == 60) g_WalkMap.SetCell(fromY / 8, fromX / 8, true, 2, 0, 0, 0);  // on a wall
            SCOPED_TRACE("map " + std::to_string(map) + " walker " + std::to_string(walker));
            ExpectSameAsWholeFlood(path, fromX, fromY, goals[g].first, goals[g].second, water);
            if (HasFailure()) return;
        }
    }
}

// A walker walled in on all four sides still steps diagonally to the first reached
// neighbour, and a walker that cannot be reached at all gets nothing; the next walker to the
// same destination is led as if it had planned first.
TEST_F(CPathFinderTest, WalledInWalkersBeforeAndAfterOthers) {
    const int goalX = CellCentre(100), goalY = CellCentre(100);
    for (int d : {-1, 1}) {
        Block(50 + d, 50);
        Block(50, 50 + d);
    }
    for (int r = 149; r <= 151; ++r)  // a closed box around cell (150, 150)
        for (int c = 149; c <= 151; ++c)
            if (r != 150 || c != 150) Block(r, c);
    Block(120, 30);
    for (int r = 119; r <= 121; ++r)  // a walker on a wall inside a box of walls
        for (int c = 29; c <= 31; ++c) Block(r, c);
    Block(99, 102);
    const std::pair<int, int> walkers[] = {{50, 50}, {150, 150}, {30, 120}, {101, 101}, {2, 200}, {50, 50}, {0, 0}};
    for (const auto& [column, row] : walkers) {
        SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
        CPathFinder path;
        ExpectSameAsWholeFlood(path, CellCentre(column), CellCentre(row), goalX, goalY, false);
    }
    CPathFinder path;
    EXPECT_TRUE(path.PlanPath(CellCentre(50), CellCentre(50), goalX, goalY, false));
    EXPECT_EQ(path.GetPoint(0), (WorldPoint{CellCentre(49), CellCentre(49)}));  // the first diagonal in order
    EXPECT_FALSE(path.PlanPath(CellCentre(150), CellCentre(150), goalX, goalY, false));
}

// A destination on the map's border is the one border cell a flood labels. When its kept
// flood is taken over, the border cell must become a wall again: else a later flood labels it
// (looking past the map's edge for its neighbours), and a walker standing on it walks down
// that count instead of stepping to the first reached neighbour, as on any other wall.
TEST_F(CPathFinderTest, AKeptFloodToTheBorderIsTakenOverCleanly) {
    Block(128, 127);  // no straight walks: every plan floods
    Block(127, 128);
    CPathFinder path;
    for (const int row : {0, CWalkMap::kSize - 1}) {
        SCOPED_TRACE(row);
        const int in = row == 0 ? 1 : -1;
        // The border cell's inward neighbour is a corridor; the cells beside it are as far
        // from the corridor's end as the border cell.
        for (const int side : {-1, 1}) {
            Block(row + in, 100 + 2 * side);
            Block(row + 2 * in, 100 + side);
        }
        const int end = row + 3 * in;
        CPathFinder::ForgetFloods();
        ExpectSameAsWholeFlood(path, CellCentre(100), CellCentre(end), CellCentre(100), CellCentre(row), false);
        // The next destination takes the same slot over; its flood spreads past the border cell.
        CPathFinder::ForgetFloods();
        ExpectSameAsWholeFlood(path, CellCentre(128), CellCentre(128), CellCentre(100), CellCentre(end), false);
        ExpectSameAsWholeFlood(path, CellCentre(100), CellCentre(row), CellCentre(100), CellCentre(end), false);
    }
}

// Two walls that touch only at a corner leave a diagonal gap no flood passes, but a walker
// beside it steps through when the cell beyond lies nearer the destination. A flood that
// leaves out cells far off the way round must not hide that cell from the descent.
TEST_F(CPathFinderTest, WalkersBesideADiagonalGapStepThroughIt) {
    for (int row = 10; row <= 100; ++row) Block(row, 101);
    for (int row = 101; row <= 200; ++row) Block(row, 100);
    CPathFinder path;
    const std::pair<int, int> walkers[] = {{101, 101}, {104, 104}, {101, 130}, {140, 101}};
    const std::pair<int, int> goals[] = {{90, 100}, {60, 60}, {99, 180}};
    for (const auto& [goalColumn, goalRow] : goals)
        for (const auto& [column, row] : walkers) {
            SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row) + " to " + std::to_string(goalColumn) +
                         "," + std::to_string(goalRow));
            CPathFinder::ForgetFloods();
            ExpectSameAsWholeFlood(path, CellCentre(column), CellCentre(row), CellCentre(goalColumn),
                                   CellCentre(goalRow), false);
        }
}

// Loading builds the planner's tables a few floods per frame. The build ends, starts over
// when the map changes half-way (tables of the old map would bound trips wrongly), and
// plans made after it take the same shortest ways as plans after a build in one go.
TEST_F(CPathFinderTest, TablesBuiltOverSeveralFramesFollowAMapChangedHalfWay) {
    const auto calls = [] {
        int n = 1;
        while (!CPathFinder::PrepareForWalkMap(1) && n < 1000) ++n;
        return n;
    };
    const int whole = calls();
    EXPECT_GT(whole, 2);  // one flood per call is far from all of them
    EXPECT_LT(whole, 1000);
    EXPECT_TRUE(CPathFinder::PrepareForWalkMap(0));  // built: nothing left to do

    const auto walls = [](bool second) {
        for (int row = 0; row < 100; ++row) Block(row, 30);  // passed below
        if (second)
            for (int row = 20; row < CWalkMap::kSize; ++row) Block(row, 50);  // passed above
    };
    walls(false);
    for (int i = 0; i < whole / 2; ++i) EXPECT_FALSE(CPathFinder::PrepareForWalkMap(1)) << i;
    walls(true);
    EXPECT_EQ(calls(), whole);  // started over for the map as it is now
    CPathFinder spread;
    ASSERT_TRUE(spread.PlanPath(CellCentre(10), CellCentre(40), CellCentre(70), CellCentre(40), false));
    ExpectWalkablePath(spread, CellCentre(10), CellCentre(40), CellCentre(70), CellCentre(40), false);

    FillMap(kOpen);  // the same map again, its tables built in one go
    walls(true);
    CPathFinder::PrepareForWalkMap();
    CPathFinder oneGo;
    ASSERT_TRUE(oneGo.PlanPath(CellCentre(10), CellCentre(40), CellCentre(70), CellCentre(40), false));
    EXPECT_EQ(spread.GetCount(), oneGo.GetCount());
}
