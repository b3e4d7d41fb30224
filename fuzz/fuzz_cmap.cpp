// cmap.dat loader and the walk-map searches and path planning over whatever map it gives.
// Inputs shorter than a map are also repeated to a whole map, so small seeds reach the searches.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/kivRandom.h"
#include "fuzz/FuzzSupport.h"
#include "world/CPathFinder.h"
#include "world/CWalkMap.h"

namespace {

// Follows the path in cells of 8 units: each point must lie in the cell of the one before or in
// one of its eight neighbours. From x 20, in column 2, the next x may be 8 to 31.
void CheckPath(const CPathFinder& path, int fromX, int fromY) {
    int row = fromY / 8, column = fromX / 8;
    for (int i = 0; i < path.GetCount(); ++i) {
        const WorldPoint p = path.GetPoint(i);
        Check(std::abs(p.x / 8 - column) <= 1 && std::abs(p.y / 8 - row) <= 1);
        // Division rounds towards zero, so x -3 also counts as column 0 and passes the step test;
        // only this range test catches it.
        Check(p.x >= 0 && p.x < 2048 && p.y >= 0 && p.y < 2048);
        row = p.y / 8;
        column = p.x / 8;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_WalkMap.LoadMapFromMemory(data, size);
    // The code below reads the first and last byte and takes remainders by size, so it needs at
    // least one byte.
    if (size == 0) return 0;
    if (size < CWalkMap::kMapBytes) {
        std::vector<uint8_t> whole(CWalkMap::kMapBytes);
        for (size_t i = 0; i < whole.size(); ++i) whole[i] = data[i % size];
        Check(g_WalkMap.LoadMapFromMemory(whole.data(), whole.size()));
    }

    const int spot = data[0];
    Check(g_WalkMap.HasSpot(spot) == g_WalkMap.HasSpotByScan(spot));
    WorldPoint fast, scan;
    // Both searches start from the same seed, since a random pick can only be compared when both
    // draw the same numbers.
    kivRandom::Seed(size);
    g_WalkMap.FindRandomSpotCell(fast, spot);
    kivRandom::Seed(size);
    g_WalkMap.FindRandomSpotCellByScan(scan, spot);
    Check(fast == scan);

    // Gives -200 to 2199, so searches also start outside the world on either side.
    const int x = InputWord<uint16_t>(data, size, 1) % 2400 - 200;
    const int y = InputWord<uint16_t>(data, size, 3) % 2400 - 200;
    WorldPoint p;
    g_WalkMap.FindFreePointNear(p, x, y, InputWord<uint16_t>(data, size, 5) % 300,
                                InputWord<uint16_t>(data, size, 7) % 300, data[0] & 1, data[0] & 2, data[0] % 7);
    g_WalkMap.FindOpenPointNear(p, x, y, data[size - 1] % 9, data[0] & 4);
    Check(p.x >= 0 && p.x < 2048 && p.y >= 0 && p.y < 2048);
    g_WalkMap.FindRandomFreePoint(p, data[0] % 8);

    CPathFinder path;
    const int tx = InputWord<uint16_t>(data, size, 9) % 2048;
    const int ty = InputWord<uint16_t>(data, size, 11) % 2048;
    // The path starts from wherever the searches above left p, while the target is always inside
    // the world.
    if (path.PlanPath(p.x, p.y, tx, ty, data[0] & 8)) CheckPath(path, p.x, p.y);
    return 0;
}
