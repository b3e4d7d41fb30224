#pragma once
#include <cstdint>

#include "world/WorldPoint.h"

// Step counts of a flood, one per walk cell (index row x 256 + column): 1 the destination,
// 2, 3, ... the wavefront that reached the cell.
struct PathDistanceField {
    static constexpr int kCells = 256 * 256;
    static constexpr uint16_t kDestination = 1;
    static constexpr uint16_t kWall = 32766;       // blocked cells and the map border
    static constexpr uint16_t kUntouched = 32767;  // no wavefront got there

    int32_t destX = -1;  // -1 after a refused flood
    int32_t destY = -1;
    uint16_t values[kCells] = {};
};

// The walk of one villager or pet over the walk map (g_WalkMap): a breadth-first flood from
// the destination, then a downhill run over the step counts storing up to 500 cell centres.
// The flood labels only what the run can read: it leaves out cells whose lower bound of the
// distance to the walker (from a few landmark cells whose distances are kept per map) shows
// they lie off every shortest way. The floods of the last few destinations are kept and shared
// by every path object for the cases that bound cannot settle: such a flood stops as soon as it
// has reached the walker and goes on from there for the next walker to the same destination,
// until the walk map changes.
class CPathFinder {
public:
    static constexpr int kMaxPoints = 500;

    CPathFinder();

    // True when at least one point was stored; a refused destination keeps the old path.
    bool PlanPath(int fromX, int fromY, int toX, int toY, bool allowWater);
    // The next stored point, or (-1, -1) when used up or when its cell has become closed.
    void NextPoint(WorldPoint& out);
    bool IsFinished() const { return m_nextIndex == m_count; }
    void Truncate(int n);
    static void RandomWorldPoint(WorldPoint& out);

    int GetCount() const { return m_count; }
    int GetNextIndex() const { return m_nextIndex; }
    WorldPoint GetPoint(int i) const { return i >= 0 && i < m_count ? m_points[i] : WorldPoint{-1, -1}; }

    // Forgets the kept floods, so that the next plans start from nothing (benchmarks).
    static void ForgetFloods();
    // Builds the per-map tables of the current walk map for both water rules, which the first
    // plan after a change would build: loading does it, so that play starts without that cost.
    static void PrepareForWalkMap();
    // The same spread over calls (loading spreads it over frames): goes on with at most
    // `floods` of the floods the tables take, the dry rule's before the wet's; true once
    // both are built.
    static bool PrepareForWalkMap(int floods);

    // The steps of a plan on a field of the caller's, open to tests and benchmarks.
    static bool Flood(PathDistanceField& field, int toX, int toY, int fromX, int fromY, bool allowWater);
    void StepDownhill(WorldPoint& out, PathDistanceField& field, int x, int y, bool noReflood);
    static bool IsAtDestination(const PathDistanceField& field, int x, int y);
    // Closed for walkers: the blocked bit, or water unless water is allowed.
    static bool IsClosedAt(int row, int column, bool allowWater);

private:
    bool PlanAcrossOpenGround(int fromX, int fromY, int toX, int toY, bool allowWater);

    bool PlanOverKeptFlood(int fromX, int fromY, int toX, int toY, bool allowWater);
    // False when the plan is left to the kept flood.
    bool PlanTowardWalker(int walker, int destination, int fromX, int fromY, int toX, int toY, bool allowWater);
    bool PlanOutOfClosedArea(int walker, bool allowWater);
    // Stores the downhill run from the point over the field.
    void DescendOver(PathDistanceField& field, int fromX, int fromY);

    WorldPoint m_points[kMaxPoints];
    int32_t m_count = 0;
    int32_t m_nextIndex = 1;
    uint8_t m_allowWater = 0;
    bool m_reflooded = false;  // a descent flooded its field again around a new block
};
