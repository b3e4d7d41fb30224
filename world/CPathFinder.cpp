#include "world/CPathFinder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "engine/kivRandom.h"
#include "world/CWalkMap.h"

PathDistanceField g_PathField;

namespace {

constexpr int kSize = CWalkMap::kSize;
constexpr int kLast = kSize - 1;
constexpr int kCells = PathDistanceField::kCells;

// Descent order as (column offset, row offset): the diagonals first.
constexpr int kDownhill[8][2] = {{-1, -1}, {+1, -1}, {+1, +1}, {-1, +1}, {0, +1}, {0, -1}, {-1, 0}, {+1, 0}};

// The untouched field of the current walk map (walls, border, everything else untouched),
// one per water rule; rebuilt only when the map has changed since.
struct FloodTemplate {
    bool valid = false;
    uint64_t revision = 0;
    uint16_t values[kCells];
    // closedBefore[(row + 1) * (kSize + 1) + column + 1]: how many cells of rows 0..row and
    // columns 0..column are walls, so that any rectangle is checked for walls at once.
    int32_t closedBefore[(kSize + 1) * (kSize + 1)];
};
FloodTemplate g_templates[2];

// Every cell the flood labels, in the order it labels them: each generation's frontier is
// the stretch appended while the one before was worked. A cell is labelled at most once
// per flood, so a list as long as the map can never overflow.
uint16_t g_labelled[kCells];

// What the shared field's last flood left behind: a flood over the same map and water rule
// only has to put back the cells that one labelled, not copy the whole map.
struct LastFlood {
    bool valid = false;
    bool allowWater = false;
    uint64_t revision = 0;
    int labelled = 0;
};
LastFlood g_lastFlood;

bool CellInMap(int row, int column) { return row >= 0 && row < kSize && column >= 0 && column < kSize; }

const uint16_t* TemplateFor(bool allowWater) {
    FloodTemplate& t = g_templates[allowWater ? 1 : 0];
    if (t.valid && t.revision == g_WalkMap.GetRevision()) return t.values;
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            const bool wall = row == 0 || row == kLast || column == 0 || column == kLast ||
                              CPathFinder::IsClosedAt(row, column, allowWater);
            t.values[row * kSize + column] = wall ? PathDistanceField::kWall : PathDistanceField::kUntouched;
        }
    for (int column = 0; column <= kSize; ++column) t.closedBefore[column] = 0;
    for (int row = 0; row < kSize; ++row) {
        int32_t* line = t.closedBefore + (row + 1) * (kSize + 1);
        const int32_t* above = line - (kSize + 1);
        line[0] = 0;
        int32_t inRow = 0;
        for (int column = 0; column < kSize; ++column) {
            inRow += t.values[row * kSize + column] == PathDistanceField::kWall ? 1 : 0;
            line[column + 1] = above[column + 1] + inRow;
        }
    }
    t.valid = true;
    t.revision = g_WalkMap.GetRevision();
    return t.values;
}

// Whether the rectangle of cells holds no wall (map border included).
bool RectangleIsOpen(bool allowWater, int top, int left, int bottom, int right) {
    TemplateFor(allowWater);
    const int32_t* sum = g_templates[allowWater ? 1 : 0].closedBefore;
    constexpr int kStride = kSize + 1;
    const int32_t walls = sum[(bottom + 1) * kStride + right + 1] - sum[top * kStride + right + 1] -
                          sum[(bottom + 1) * kStride + left] + sum[top * kStride + left];
    return walls == 0;
}

// Before a flood into the shared field: puts back only what the last flood over the same
// map and water rule labelled, else the whole untouched map.
void ResetField(PathDistanceField& field, bool allowWater) {
    const uint16_t* untouched = TemplateFor(allowWater);
    const bool shared = &field == &g_PathField;
    if (shared && g_lastFlood.valid && g_lastFlood.allowWater == allowWater &&
        g_lastFlood.revision == g_WalkMap.GetRevision()) {
        for (int i = 0; i < g_lastFlood.labelled; ++i) field.values[g_labelled[i]] = PathDistanceField::kUntouched;
    } else {
        std::memcpy(field.values, untouched, sizeof field.values);
    }
    g_lastFlood.valid = false;
}

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

CPathFinder::CPathFinder() { std::fill(std::begin(m_points), std::end(m_points), WorldPoint{0, 0}); }

bool CPathFinder::IsClosedAt(int row, int column, bool allowWater) {
    WalkCell c;
    g_WalkMap.GetCell(row, column, c);
    return c.blocked || (!allowWater && c.kind == CWalkMap::kWater);
}

bool CPathFinder::Flood(PathDistanceField& field, int toX, int toY, int fromX, int fromY, bool allowWater) {
    const int destColumn = toX / CWalkMap::kCellPixels;
    const int destRow = toY / CWalkMap::kCellPixels;
    if (!CellInMap(destRow, destColumn) || IsClosedAt(destRow, destColumn, allowWater)) {
        field.destX = -1;
        return false;
    }
    field.destX = toX;
    field.destY = toY;
    // Only the shared field is known to be written by nothing but this flood.
    const bool shared = &field == &g_PathField;
    ResetField(field, allowWater);

    const int walkerRow = fromY / CWalkMap::kCellPixels;
    const int walkerColumn = fromX / CWalkMap::kCellPixels;
    const int walker = CellInMap(walkerRow, walkerColumn) ? walkerRow * kSize + walkerColumn : -1;

    const int dest = destRow * kSize + destColumn;
    field.values[dest] = PathDistanceField::kDestination;
    int count = 0;
    g_labelled[count++] = static_cast<uint16_t>(dest);
    auto remember = [&] {
        if (shared) g_lastFlood = LastFlood{true, allowWater, g_WalkMap.GetRevision(), count};
    };
    int frontier = 0;  // the current generation is g_labelled[frontier .. end)
    // A generation may not reach the wall marker: in a maze that long the walker counts as
    // not reached rather than letting step counts pose as walls or untouched cells.
    for (int generation = 2; frontier < count && generation < PathDistanceField::kWall; ++generation) {
        const int end = count;
        for (; frontier < end; ++frontier) {
            const int cell = g_labelled[frontier];
            // The walker's cell ends the flood: every cell nearer the destination already
            // holds its count, and the descent only ever steps to smaller counts.
            if (cell == walker) {
                remember();
                return true;
            }
            const int neighbours[4] = {cell - 1, cell + 1, cell - kSize, cell + kSize};
            for (int n : neighbours) {
                if (n < 1 || n >= kCells || field.values[n] != PathDistanceField::kUntouched) continue;
                field.values[n] = static_cast<uint16_t>(generation);
                g_labelled[count++] = static_cast<uint16_t>(n);
            }
        }
    }
    remember();
    return true;  // the wavefront died out before the walker; the descent finds no way
}

void CPathFinder::StepDownhill(WorldPoint& out, PathDistanceField& field, int x, int y, bool noReflood) {
    out = {-1, -1};
    const int row = y / CWalkMap::kCellPixels;
    const int column = x / CWalkMap::kCellPixels;
    if (!CellInMap(row, column)) return;
    const uint16_t value = field.values[row * kSize + column];
    int nextRow = -1, nextColumn = -1;
    for (const auto& d : kDownhill) {
        const int r = row + d[1];
        const int c = column + d[0];
        if (!CellInMap(r, c)) continue;  // walkers on the border look only inward
        const uint16_t v = field.values[r * kSize + c];
        // A wall is never a step, not even down from an untouched cell.
        if (v < value && v != PathDistanceField::kWall) {
            nextRow = r;
            nextColumn = c;
            break;
        }
    }
    if (nextRow < 0) return;
    if (!IsClosedAt(nextRow, nextColumn, m_allowWater != 0)) {
        out = {nextColumn * CWalkMap::kCellPixels + 4, nextRow * CWalkMap::kCellPixels + 4};
        return;
    }
    // Something was placed on the way since the flood: flood again from here, once.
    if (noReflood || field.destX < 0) return;
    if (Flood(field, field.destX, field.destY, x, y, m_allowWater != 0)) StepDownhill(out, field, x, y, true);
}

bool CPathFinder::IsAtDestination(const PathDistanceField& field, int x, int y) {
    const int row = y / CWalkMap::kCellPixels;
    const int column = x / CWalkMap::kCellPixels;
    return CellInMap(row, column) && field.values[row * kSize + column] == PathDistanceField::kDestination;
}

// When no wall stands in the rectangle spanned by the walker's and the destination's cells,
// every cell of it lies its grid distance from the destination, and every neighbour outside
// it at least as far as the cell beside it. The descent over a flood would then step
// diagonally towards the destination until it is level in one direction, then straight on:
// that walk is written down directly, and only its cells are labelled in the shared field.
bool CPathFinder::PlanAcrossOpenGround(int fromX, int fromY, int toX, int toY, bool allowWater) {
    if (fromX < 0 || fromY < 0 || toX < 0 || toY < 0) return false;
    const int row = fromY / CWalkMap::kCellPixels, column = fromX / CWalkMap::kCellPixels;
    const int destRow = toY / CWalkMap::kCellPixels, destColumn = toX / CWalkMap::kCellPixels;
    if (!CellInMap(row, column) || !CellInMap(destRow, destColumn)) return false;
    if (!RectangleIsOpen(allowWater, std::min(row, destRow), std::min(column, destColumn), std::max(row, destRow),
                         std::max(column, destColumn)))
        return false;
    PathDistanceField& field = g_PathField;
    ResetField(field, allowWater);
    field.destX = toX;
    field.destY = toY;
    int count = 0;
    auto label = [&](int r, int c) {
        const int cell = r * kSize + c;
        field.values[cell] = static_cast<uint16_t>(PathDistanceField::kDestination + std::abs(destRow - r) +
                                                   std::abs(destColumn - c));
        g_labelled[count++] = static_cast<uint16_t>(cell);
    };
    label(destRow, destColumn);
    m_count = 0;
    m_nextIndex = 0;
    m_allowWater = allowWater ? 1 : 0;
    int r = row, c = column;
    if (r != destRow || c != destColumn) label(r, c);
    while (m_count < kMaxPoints && (r != destRow || c != destColumn)) {
        r += Sign(destRow - r);
        c += Sign(destColumn - c);
        m_points[m_count++] = {c * CWalkMap::kCellPixels + 4, r * CWalkMap::kCellPixels + 4};
        if (r != destRow || c != destColumn) label(r, c);
    }
    g_lastFlood = LastFlood{true, allowWater, g_WalkMap.GetRevision(), count};
    return true;
}

bool CPathFinder::PlanPath(int fromX, int fromY, int toX, int toY, bool allowWater) {
    if (PlanAcrossOpenGround(fromX, fromY, toX, toY, allowWater)) return m_count > 0;
    if (!Flood(g_PathField, toX, toY, fromX, fromY, allowWater)) return false;
    m_count = 0;
    m_nextIndex = 0;
    m_allowWater = allowWater ? 1 : 0;
    int x = fromX, y = fromY;
    while (m_count < kMaxPoints) {
        WorldPoint p;
        StepDownhill(p, g_PathField, x, y, false);
        m_points[m_count++] = p;
        if (p.x == -1 && p.y == -1) break;
        x = p.x;
        y = p.y;
        if (IsAtDestination(g_PathField, x, y)) break;
    }
    if (m_count > 0 && m_points[m_count - 1] == WorldPoint{-1, -1}) --m_count;
    return m_count > 0;
}

void CPathFinder::NextPoint(WorldPoint& out) {
    out = {-1, -1};
    if (m_nextIndex >= m_count) return;
    const WorldPoint p = m_points[m_nextIndex++];
    int row, column;
    CWalkMap::PixelToCell(p.x, p.y, row, column);
    if (!IsClosedAt(row, column, m_allowWater != 0)) out = p;
}

void CPathFinder::Truncate(int n) { m_count = std::min(m_count, std::max(n, 0)); }

void CPathFinder::RandomWorldPoint(WorldPoint& out) {
    const int y = RandomInt(CWalkMap::kWorldPixels);
    const int x = RandomInt(CWalkMap::kWorldPixels);
    out = {x, y};
}
