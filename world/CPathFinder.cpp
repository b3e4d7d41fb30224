#include "world/CPathFinder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "engine/kivRandom.h"
#include "world/CWalkMap.h"
#include "world/GroundKinds.h"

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
    void ExtendToTheEnd() { ExtendUntilLabelled(-1); }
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

// Distances from a few landmark cells spread over the map, per water rule, rebuilt when the
// map has changed. A cell's distances from one landmark and a walker's differ by no more than
// the cell's distance from the walker, so they bound it from below without a search.
constexpr int kLandmarks = 8;
constexpr uint16_t kUnreached = 0xFFFF;
struct Landmarks {
    bool valid = false;
    uint64_t revision = 0;
    bool complete[kLandmarks] = {};  // the flood died out: it reached the landmark's whole area
    uint16_t distance[kLandmarks][kCells];
    // While they are chosen (a build may be spread over calls): the walk map's revision they
    // are chosen for, how many are done, the next one's cell (-1 none) and each cell's
    // distance from the nearest one done.
    bool building = false;
    uint64_t buildRevision = 0;
    int built = 0;
    int next = -1;
    uint16_t nearest[kCells];
};
Landmarks g_landmarks[2];

// The field of a search from the destination that leaves out every cell too far off the way
// to the walker, per water rule. It holds the untouched map between two plans: what a plan
// labelled or left out it puts back.
constexpr uint16_t kLeftOut = PathDistanceField::kWall - 1;  // above every count of such a search
struct PrunedSearch {
    PathDistanceField field;
    bool untouched = false;  // field.values is the untouched map of `revision`
    uint64_t revision = 0;
};
PrunedSearch g_prunedSearches[2];
uint16_t g_prunedQueue[kCells];
uint16_t g_leftOut[kCells];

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
    while ((cell < 0 || v[cell] == PathDistanceField::kUntouched) && done < count &&
           nextCount < PathDistanceField::kWall) {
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

// The kept flood toward the destination cell for this map and water rule, if there is one.
KeptFlood* FindKeptFlood(int destination, bool allowWater) {
    for (KeptFlood& k : g_keptFloods)
        if (k.destination == destination && k.allowWater == allowWater && k.revision == g_WalkMap.GetRevision())
            return &k;
    return nullptr;
}

// Gives back the untouched map where a search labelled or left out cells.
void Untouch(uint16_t* values, const uint16_t* cells, int count, const uint16_t* untouched) {
    for (int i = 0; i < count; ++i) values[cells[i]] = untouched[cells[i]];
}

// The kept flood toward the destination cell, taken over from the least recently used one
// when there is none for this map and water rule.
KeptFlood& KeptFloodFor(int destination, bool allowWater) {
    const uint64_t revision = g_WalkMap.GetRevision();
    const uint16_t* untouched = TemplateFor(allowWater);
    if (KeptFlood* kept = FindKeptFlood(destination, allowWater)) {
        kept->lastUse = ++g_useClock;
        return *kept;
    }
    KeptFlood& k = *std::min_element(std::begin(g_keptFloods), std::end(g_keptFloods),
                                     [](const KeptFlood& a, const KeptFlood& b) { return a.lastUse < b.lastUse; });
    // Scattered writes cost more than one sequential copy once a flood has covered much of the map.
    if (k.onlyQueueLabelled && k.allowWater == allowWater && k.revision == revision && k.wave.labelled < kCells / 32) {
        // The destination may be a border cell, which the untouched map holds as a wall.
        Untouch(k.field.values, k.queue, k.wave.labelled, untouched);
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

PrunedSearch& PrunedSearchFor(bool allowWater) {
    PrunedSearch& p = g_prunedSearches[allowWater ? 1 : 0];
    if (!p.untouched || p.revision != g_WalkMap.GetRevision()) {
        std::memcpy(p.field.values, TemplateFor(allowWater), sizeof p.field.values);
        p.untouched = true;
        p.revision = g_WalkMap.GetRevision();
    }
    return p;
}

// The first landmark is the cell farthest from an open cell near the map's centre, each next
// one the cell farthest from all landmarks before it: a landmark bounds best the trips that
// lead straight away from it or toward it, so they are spread to the far ends of the map.
// Starting the choice floods once from the centre.
void StartLandmarks(Landmarks& marks, bool allowWater) {
    const uint16_t* untouched = TemplateFor(allowWater);
    uint16_t* v = PrunedSearchFor(allowWater).field.values;
    int next = -1;
    for (int i = 0; i < kCells && next < 0; ++i) {
        const int cell = (kCells / 2 + kSize / 2 + i) % kCells;
        if (untouched[cell] == PathDistanceField::kUntouched) next = cell;
    }
    if (next >= 0) {
        Wavefront wave{v, g_prunedQueue};
        wave.Start(next);
        wave.ExtendToTheEnd();
        next = g_prunedQueue[wave.labelled - 1];  // a flood labels its farthest cells last
        Untouch(v, g_prunedQueue, wave.labelled, untouched);
    }
    std::fill(std::begin(marks.nearest), std::end(marks.nearest), kUnreached);
    marks.building = true;
    marks.buildRevision = g_WalkMap.GetRevision();
    marks.built = 0;
    marks.next = next;
}

// Floods from the next landmark and chooses the one after it.
void AddLandmark(Landmarks& marks, bool allowWater) {
    const int k = marks.built++;
    uint16_t* const distance = marks.distance[k];
    if (marks.next < 0) {
        std::fill(distance, distance + kCells, kUnreached);
        marks.complete[k] = false;
        return;
    }
    const uint16_t* untouched = TemplateFor(allowWater);
    uint16_t* v = PrunedSearchFor(allowWater).field.values;
    Wavefront wave{v, g_prunedQueue};
    wave.Start(marks.next);
    wave.ExtendToTheEnd();
    marks.complete[k] = wave.nextCount < PathDistanceField::kWall;
    // Whole rows in order: the copy, the nearest distances and the search for the next
    // landmark run over memory sequentially, and walls and unreached cells come out of
    // the copy without a fill of their own.
    for (int cell = 0; cell < kCells; ++cell) {
        const uint16_t value = v[cell];
        distance[cell] =
            value < PathDistanceField::kWall ? static_cast<uint16_t>(value - PathDistanceField::kDestination) : kUnreached;
    }
    std::memcpy(v, untouched, sizeof(uint16_t) * kCells);
    // Every flood covers the same area, the first landmark's.
    int farthest = -1;
    for (int cell = 0; cell < kCells; ++cell) {
        const uint16_t nearest = std::min(marks.nearest[cell], distance[cell]);
        marks.nearest[cell] = nearest;
        if (nearest != kUnreached && nearest > farthest) {
            farthest = nearest;
            marks.next = cell;
        }
    }
}

// Goes on choosing the landmarks of the current walk map with at most *floods floods (each
// taken off the count); true once they are all chosen.
bool BuildLandmarks(bool allowWater, int* floods) {
    Landmarks& marks = g_landmarks[allowWater ? 1 : 0];
    const uint64_t revision = g_WalkMap.GetRevision();
    if (marks.valid && marks.revision == revision) return true;
    if (!marks.building || marks.buildRevision != revision) {
        if (*floods <= 0) return false;
        StartLandmarks(marks, allowWater);
        --*floods;
    }
    for (; marks.built < kLandmarks && *floods > 0; --*floods) AddLandmark(marks, allowWater);
    if (marks.built < kLandmarks) return false;
    marks.building = false;
    marks.valid = true;
    marks.revision = revision;
    return true;
}

const Landmarks& LandmarksFor(bool allowWater) {
    int unlimited = INT_MAX;
    BuildLandmarks(allowWater, &unlimited);
    return g_landmarks[allowWater ? 1 : 0];
}

// A lower bound of a cell's distance from the walker: the grid distance, and the difference
// of distances from the landmark that bounds the trip best. More landmarks would cut the
// flood only a little more, for a look-up per cell each.
struct WalkerBound {
    int row = 0, column = 0;
    const uint16_t* landmark = nullptr;  // the landmark's distances, by cell
    int walkerDistance = 0;

    static int GridDistance(int cell, int row, int column) {
        const unsigned u = static_cast<unsigned>(cell);
        return std::abs(static_cast<int>(u / kSize) - row) + std::abs(static_cast<int>(u % kSize) - column);
    }
    int Below(int cell) const {
        const int grid = GridDistance(cell, row, column);
        return landmark ? std::max(grid, std::abs(landmark[cell] - walkerDistance)) : grid;
    }
    // Whether the cell lies further from the walker than `budget` (at least 0) steps.
    bool Beyond(int cell, int budget) const {
        if (GridDistance(cell, row, column) > budget) return true;
        return landmark && static_cast<unsigned>(landmark[cell] - walkerDistance + budget) >
                               2u * static_cast<unsigned>(budget);
    }
};

// A breadth-first flood from the destination that labels only cells that can lie on a way to
// the walker no longer than `limit`: a cell at `d` steps whose bound from the walker exceeds
// limit - d is left out and not handed on from. The bound never drops by more than one step
// between neighbours, so no cell beyond one left out lies on such a way either, and every
// labelled cell holds its exact count. Ends once the walker is labelled or left out; gives
// the smallest way length through a left-out cell (INT32_MAX when none was left out).
int FloodTowardWalker(Wavefront& wave, int walker, int limit, const WalkerBound& bound, int& leftOutCount) {
    uint16_t* const v = wave.values;
    uint16_t* const q = wave.queue;
    int done = wave.expanded, count = wave.labelled;
    int nearestLeftOut = INT32_MAX;
    while (v[walker] == PathDistanceField::kUntouched && done < count && wave.nextCount < kLeftOut) {
        const uint16_t label = static_cast<uint16_t>(wave.nextCount++);
        const int steps = label - PathDistanceField::kDestination;
        const int budget = limit - steps;
        const auto visit = [&](int n) {
            if (v[n] != PathDistanceField::kUntouched) return;
            if (budget < 0 || bound.Beyond(n, budget)) {
                v[n] = kLeftOut;
                g_leftOut[leftOutCount++] = static_cast<uint16_t>(n);
                nearestLeftOut = std::min(nearestLeftOut, steps + bound.Below(n));
                return;
            }
            v[n] = label;
            q[count++] = static_cast<uint16_t>(n);
        };
        for (const int end = count; done < end; ++done) {
            const int at = q[done];
            visit(at - 1);
            visit(at + 1);
            visit(at - kSize);
            visit(at + kSize);
        }
    }
    wave.expanded = done;
    wave.labelled = count;
    return nearestLeftOut;
}

// Whether the descent over a flood toward the walker took the steps it takes over a whole
// flood. A cell the descent reads as not nearer the destination is so in truth when it is
// labelled, when it is a wall, or when it touches the cell along a side or past an open
// corner (else it and the corner would lie on a way within the limit and be labelled). A
// diagonal neighbour between two closed corners may be nearer while left out: it is not when
// its bound from the walker leaves it no way shorter than the cell's.
bool NoDiagonalMissed(const WorldPoint* points, int count, const uint16_t* v, int walker, int limit,
                      const WalkerBound& bound) {
    int cell = walker;
    for (int i = 0; i < count; ++i) {
        const int next = CellOf(points[i].x, points[i].y);
        const int row = cell / kSize, column = cell % kSize;
        const int steps = v[cell] - PathDistanceField::kDestination;
        for (const auto& d : kDownhill) {
            if (d[0] == 0 || d[1] == 0 || (row + d[1]) * kSize + column + d[0] == next) break;
            const int n = (row + d[1]) * kSize + column + d[0];
            if (v[n] < kLeftOut || v[n] == PathDistanceField::kWall) continue;
            if (v[row * kSize + column + d[0]] != PathDistanceField::kWall ||
                v[(row + d[1]) * kSize + column] != PathDistanceField::kWall)
                continue;
            if (bound.Below(n) <= limit - steps + 1) continue;
            return false;
        }
        cell = next;
    }
    return true;
}

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

CPathFinder::CPathFinder() { std::fill(std::begin(m_points), std::end(m_points), WorldPoint{0, 0}); }

bool CPathFinder::IsClosedAt(int row, int column, bool allowWater) {
    WalkCell c;
    g_WalkMap.GetCell(row, column, c);
    return c.blocked || (!allowWater && c.kind == Code(eGround::Water));
}

void CPathFinder::ForgetFloods() {
    // The fields stay as they are, so that taking a slot over still puts back only its queue.
    for (KeptFlood& k : g_keptFloods) {
        k.destination = -1;
        k.lastUse = 0;
    }
}

void CPathFinder::PrepareForWalkMap() {
    for (bool allowWater : {false, true}) LandmarksFor(allowWater);
}

bool CPathFinder::PrepareForWalkMap(int floods) {
    return BuildLandmarks(false, &floods) && BuildLandmarks(true, &floods);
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

// A walker that no kept flood has reached yet is planned for with a flood that leaves out the
// cells off its way (PlanTowardWalker); the kept flood is the way of the cases that flood
// cannot settle. The kept flood is carried on only as far as this walker needs, and whatever
// a walker before this one flooded toward the same cell is used again.
bool CPathFinder::PlanOverKeptFlood(int fromX, int fromY, int toX, int toY, bool allowWater) {
    const int destination = DestinationCell(toX, toY, allowWater);
    if (destination < 0) return false;
    m_allowWater = allowWater ? 1 : 0;
    const int walker = CellOf(fromX, fromY);
    const KeptFlood* known = FindKeptFlood(destination, allowWater);
    const bool reached = known && walker >= 0 && known->field.values[walker] < PathDistanceField::kWall;
    if (!reached && walker >= 0 && TemplateFor(allowWater)[walker] == PathDistanceField::kUntouched &&
        PlanTowardWalker(walker, destination, fromX, fromY, toX, toY, allowWater))
        return m_count > 0;

    KeptFlood& kept = KeptFloodFor(destination, allowWater);
    kept.wave.SettleForWalker(walker);
    PathDistanceField& field = kept.field;
    field.destX = toX;
    field.destY = toY;
    DescendOver(field, fromX, fromY);
    if (m_reflooded) {
        // The field now belongs to a one-off flood, not to the kept queue.
        kept.destination = -1;
        kept.lastUse = 0;
        kept.onlyQueueLabelled = false;
    }
    return m_count > 0;
}

// The way to the walker's lower bound of its distance is tried first: the landmarks mostly
// give the exact distance. When the flood does not reach the walker within it, the shortest
// way through a cell it left out is the next limit.
bool CPathFinder::PlanTowardWalker(int walker, int destination, int fromX, int fromY, int toX, int toY,
                                   bool allowWater) {
    const Landmarks& marks = LandmarksFor(allowWater);
    const uint16_t* untouched = TemplateFor(allowWater);
    WalkerBound bound;
    bound.row = walker / kSize;
    bound.column = walker % kSize;
    int best = -1;
    for (int k = 0; k < kLandmarks; ++k) {
        const uint16_t atWalker = marks.distance[k][walker], atDestination = marks.distance[k][destination];
        if (atWalker == kUnreached || atDestination == kUnreached) {
            if (marks.complete[k] && atWalker != atDestination)
                return atWalker == kUnreached && PlanOutOfClosedArea(walker, allowWater);
            continue;
        }
        if (std::abs(atWalker - atDestination) > best) {
            best = std::abs(atWalker - atDestination);
            bound.landmark = marks.distance[k];
            bound.walkerDistance = atWalker;
        }
    }

    constexpr int kTries = 5;
    PrunedSearch& search = PrunedSearchFor(allowWater);
    PathDistanceField& field = search.field;
    int limit = bound.Below(destination);
    for (int attempt = 0; attempt < kTries; ++attempt) {
        Wavefront wave{field.values, g_prunedQueue};
        wave.Start(destination);
        int leftOut = 0;
        const int nextLimit = FloodTowardWalker(wave, walker, limit, bound, leftOut);
        const bool reached = field.values[walker] < kLeftOut;
        bool planned = false;
        if (reached) {
            field.destX = toX;
            field.destY = toY;
            DescendOver(field, fromX, fromY);
            planned = m_reflooded || NoDiagonalMissed(m_points, m_count, field.values, walker, limit, bound);
        }
        if (m_reflooded) {
            search.untouched = false;
        } else {
            Untouch(field.values, g_prunedQueue, wave.labelled, untouched);
            Untouch(field.values, g_leftOut, leftOut, untouched);
        }
        if (planned) return true;
        if (reached || nextLimit == INT32_MAX) return false;
        // The bound is mostly exact, and a few steps short when not: each try widens more.
        limit = std::max(nextLimit, limit + (2 << attempt));
    }
    return false;
}

// A walker whose area the destination's does not reach: the descent from its cell can only
// leave it diagonally between two closed corners, onto a cell of another area. When there is
// no such cell the plan is settled without a flood from the destination: there is no way.
bool CPathFinder::PlanOutOfClosedArea(int walker, bool allowWater) {
    const uint16_t* untouched = TemplateFor(allowWater);
    uint16_t* v = PrunedSearchFor(allowWater).field.values;
    Wavefront wave{v, g_prunedQueue};
    wave.Start(walker);
    wave.ExtendToTheEnd();
    const int row = walker / kSize, column = walker % kSize;
    bool leaves = wave.nextCount >= PathDistanceField::kWall;  // too long an area to know
    for (const auto& d : kDownhill) {
        if (d[0] == 0 || d[1] == 0) break;
        const int n = (row + d[1]) * kSize + column + d[0];
        if (v[n] == PathDistanceField::kUntouched && v[row * kSize + column + d[0]] == PathDistanceField::kWall &&
            v[(row + d[1]) * kSize + column] == PathDistanceField::kWall)
            leaves = true;
    }
    Untouch(v, g_prunedQueue, wave.labelled, untouched);
    if (leaves) return false;
    m_count = 0;
    m_nextIndex = 0;
    return true;
}

void CPathFinder::DescendOver(PathDistanceField& field, int fromX, int fromY) {
    m_count = 0;
    m_nextIndex = 0;
    m_reflooded = false;
    int x = fromX, y = fromY;
    while (m_count < kMaxPoints) {
        WorldPoint p;
        StepDownhill(p, field, x, y, false);
        m_points[m_count++] = p;
        if (p.x == -1 && p.y == -1) break;
        x = p.x;
        y = p.y;
        if (IsAtDestination(field, x, y)) break;
    }
    if (m_count > 0 && m_points[m_count - 1] == WorldPoint{-1, -1}) --m_count;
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
