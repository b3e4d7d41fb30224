#include "world/CPathFinder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "engine/kivRandom.h"
#include "world/CWalkMap.h"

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

// A breadth-first flood from one destination cell that can stop and go on later: the cells
// it labelled, in the order it labelled them, are the queue. Each generation is the stretch
// appended while the one before was worked; the flood only ever pauses between two
// generations, so [expanded, labelled) is always the last one, whose cells hand on
// `nextCount` when the flood goes on. A cell is labelled at most once, so a queue as long as
// the map never overflows, and a flood that goes on labels exactly what one that never
// stopped would have.
struct Wavefront {
    uint16_t* values = nullptr;
    uint16_t* queue = nullptr;
    int labelled = 0;
    int expanded = 0;
    int nextCount = 0;

    void Start(int destination);
    void ExtendUntilLabelled(int cell);
    void SettleForWalker(int walker);
};

// A kept flood: which destination, map and water rule it belongs to, and when it was last used.
struct KeptFlood {
    PathDistanceField field;
    uint16_t queue[kCells];
    Wavefront wave;
    int destination = -1;  // -1: free
    bool allowWater = false;
    uint64_t revision = 0;
    uint64_t lastUse = 0;
    // Whether field.values is the untouched map of (revision, allowWater) apart from the
    // cells in the queue, so that taking the slot over only has to put those back.
    bool onlyQueueLabelled = false;
};

// A few destinations are enough: in a frame in which many walkers plan, most of them head for
// the same use points; a flood costs 256 KB, so the set stays small.
constexpr int kKeptFloods = 8;
KeptFlood g_keptFloods[kKeptFloods];
uint64_t g_useClock = 0;

// The queue of the one-off floods into a caller's field.
uint16_t g_scratchQueue[kCells];

bool CellInMap(int row, int column) { return row >= 0 && row < kSize && column >= 0 && column < kSize; }

int CellOf(int x, int y) {
    const int row = y / CWalkMap::kCellPixels;
    const int column = x / CWalkMap::kCellPixels;
    return CellInMap(row, column) ? row * kSize + column : -1;
}

// The destination's cell, or -1 when it lies outside the world or is closed for the walker.
int DestinationCell(int toX, int toY, bool allowWater) {
    const int cell = CellOf(toX, toY);
    if (cell < 0 || CPathFinder::IsClosedAt(cell / kSize, cell % kSize, allowWater)) return -1;
    return cell;
}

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

// The destination is the one labelled cell that may lie on the map's border, so it alone
// hands its count on with the neighbours' indexes checked; every later cell lies inside.
void Wavefront::Start(int destination) {
    values[destination] = PathDistanceField::kDestination;
    queue[0] = static_cast<uint16_t>(destination);
    labelled = 1;
    const int neighbours[4] = {destination - 1, destination + 1, destination - kSize, destination + kSize};
    for (int n : neighbours) {
        if (n < 1 || n >= kCells || values[n] != PathDistanceField::kUntouched) continue;
        values[n] = PathDistanceField::kDestination + 1;
        queue[labelled++] = static_cast<uint16_t>(n);
    }
    expanded = 1;
    nextCount = PathDistanceField::kDestination + 2;
}

void Wavefront::ExtendUntilLabelled(int cell) {
    uint16_t* const v = values;
    uint16_t* const q = queue;
    int done = expanded, count = labelled;
    // A count may not reach the wall marker: in a maze that long the rest counts as not
    // reached rather than letting step counts pose as walls or untouched cells.
    while (v[cell] == PathDistanceField::kUntouched && done < count && nextCount < PathDistanceField::kWall) {
        const uint16_t label = static_cast<uint16_t>(nextCount++);
        for (const int end = count; done < end; ++done) {
            const int at = q[done];
            const int neighbours[4] = {at - 1, at + 1, at - kSize, at + kSize};
            for (int n : neighbours) {
                if (v[n] != PathDistanceField::kUntouched) continue;
                v[n] = label;
                q[count++] = static_cast<uint16_t>(n);
            }
        }
    }
    if (nextCount >= PathDistanceField::kWall) done = count;
    expanded = done;
    labelled = count;
}

// Makes the field final wherever the descent from the walker's cell will read it. Once the
// walker's cell holds its count every smaller count is final, and the descent only ever
// steps to smaller counts. A walker standing on a wall steps to the first neighbour, in the
// descent's order, that the flood reaches at all, so each one before it must be known to be
// reached or never reached. An unreached walker needs the flood to have died out.
void Wavefront::SettleForWalker(int walker) {
    if (walker < 0) return;
    if (values[walker] != PathDistanceField::kWall) {
        ExtendUntilLabelled(walker);
        return;
    }
    const int row = walker / kSize, column = walker % kSize;
    for (const auto& d : kDownhill) {
        const int r = row + d[1], c = column + d[0];
        if (!CellInMap(r, c)) continue;
        const int n = r * kSize + c;
        if (values[n] == PathDistanceField::kWall) continue;
        ExtendUntilLabelled(n);
        if (values[n] != PathDistanceField::kUntouched) return;
    }
}

// The kept flood toward the destination cell, taken over from the least recently used one
// when there is none for this map and water rule.
KeptFlood& KeptFloodFor(int destination, bool allowWater) {
    const uint64_t revision = g_WalkMap.GetRevision();
    const uint16_t* untouched = TemplateFor(allowWater);
    KeptFlood* slot = &g_keptFloods[0];
    for (KeptFlood& k : g_keptFloods) {
        if (k.destination == destination && k.allowWater == allowWater && k.revision == revision) {
            k.lastUse = ++g_useClock;
            return k;
        }
        if (k.lastUse < slot->lastUse) slot = &k;
    }
    KeptFlood& k = *slot;
    // Scattered writes cost more than one sequential copy once a flood has covered much of the map.
    if (k.onlyQueueLabelled && k.allowWater == allowWater && k.revision == revision && k.wave.labelled < kCells / 32) {
        // The destination may be a border cell, which the untouched map holds as a wall.
        for (int i = 0; i < k.wave.labelled; ++i) k.field.values[k.queue[i]] = untouched[k.queue[i]];
    } else {
        std::memcpy(k.field.values, untouched, sizeof k.field.values);
    }
    k.destination = destination;
    k.allowWater = allowWater;
    k.revision = revision;
    k.lastUse = ++g_useClock;
    k.onlyQueueLabelled = true;
    k.wave.values = k.field.values;
    k.wave.queue = k.queue;
    k.wave.Start(destination);
    return k;
}

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

CPathFinder::CPathFinder() { std::fill(std::begin(m_points), std::end(m_points), WorldPoint{0, 0}); }

bool CPathFinder::IsClosedAt(int row, int column, bool allowWater) {
    WalkCell c;
    g_WalkMap.GetCell(row, column, c);
    return c.blocked || (!allowWater && c.kind == CWalkMap::kWater);
}

void CPathFinder::ForgetFloods() {
    // The fields stay as they are, so that taking a slot over still puts back only its queue.
    for (KeptFlood& k : g_keptFloods) {
        k.destination = -1;
        k.lastUse = 0;
    }
}

bool CPathFinder::Flood(PathDistanceField& field, int toX, int toY, int fromX, int fromY, bool allowWater) {
    const int destination = DestinationCell(toX, toY, allowWater);
    if (destination < 0) {
        field.destX = -1;
        return false;
    }
    field.destX = toX;
    field.destY = toY;
    std::memcpy(field.values, TemplateFor(allowWater), sizeof field.values);
    Wavefront wave;
    wave.values = field.values;
    wave.queue = g_scratchQueue;
    wave.Start(destination);
    wave.SettleForWalker(CellOf(fromX, fromY));
    return true;  // when the wavefront died out before the walker, the descent finds no way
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
    m_reflooded = true;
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
// that walk is written down directly, without a flood.
bool CPathFinder::PlanAcrossOpenGround(int fromX, int fromY, int toX, int toY, bool allowWater) {
    if (fromX < 0 || fromY < 0 || toX < 0 || toY < 0) return false;
    const int row = fromY / CWalkMap::kCellPixels, column = fromX / CWalkMap::kCellPixels;
    const int destRow = toY / CWalkMap::kCellPixels, destColumn = toX / CWalkMap::kCellPixels;
    if (!CellInMap(row, column) || !CellInMap(destRow, destColumn)) return false;
    if (!RectangleIsOpen(allowWater, std::min(row, destRow), std::min(column, destColumn), std::max(row, destRow),
                         std::max(column, destColumn)))
        return false;
    m_count = 0;
    m_nextIndex = 0;
    m_allowWater = allowWater ? 1 : 0;
    int r = row, c = column;
    while (m_count < kMaxPoints && (r != destRow || c != destColumn)) {
        r += Sign(destRow - r);
        c += Sign(destColumn - c);
        m_points[m_count++] = {c * CWalkMap::kCellPixels + 4, r * CWalkMap::kCellPixels + 4};
    }
    return true;
}

// The flood toward the destination is kept: it is carried on only as far as this walker
// needs, and whatever a walker before this one flooded toward the same cell is used again.
bool CPathFinder::PlanOverKeptFlood(int fromX, int fromY, int toX, int toY, bool allowWater) {
    const int destination = DestinationCell(toX, toY, allowWater);
    if (destination < 0) return false;
    KeptFlood& kept = KeptFloodFor(destination, allowWater);
    kept.wave.SettleForWalker(CellOf(fromX, fromY));
    PathDistanceField* field = &kept.field;
    field->destX = toX;
    field->destY = toY;

    m_count = 0;
    m_nextIndex = 0;
    m_allowWater = allowWater ? 1 : 0;
    m_reflooded = false;
    int x = fromX, y = fromY;
    while (m_count < kMaxPoints) {
        WorldPoint p;
        StepDownhill(p, *field, x, y, false);
        m_points[m_count++] = p;
        if (p.x == -1 && p.y == -1) break;
        x = p.x;
        y = p.y;
        if (IsAtDestination(*field, x, y)) break;
    }
    if (m_count > 0 && m_points[m_count - 1] == WorldPoint{-1, -1}) --m_count;
    if (m_reflooded) {
        // The field now belongs to a one-off flood, not to the kept queue.
        kept.destination = -1;
        kept.lastUse = 0;
        kept.onlyQueueLabelled = false;
    }
    return m_count > 0;
}

bool CPathFinder::PlanPath(int fromX, int fromY, int toX, int toY, bool allowWater) {
    if (PlanAcrossOpenGround(fromX, fromY, toX, toY, allowWater)) return m_count > 0;
    return PlanOverKeptFlood(fromX, fromY, toX, toY, allowWater);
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
