// Footprint file loader, then stamping, restoring and placing what it gives: a stamp that
// is restored must leave the walk map exactly as it was.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/kivRandom.h"
#include "fuzz/FuzzSupport.h"
#include "world/CWalkMap.h"

namespace {

CWalkMap& Map() {
    // Built once from fixed formulas and shared by all inputs of the run, so a change left behind
    // by one input would be carried into the next.
    static CWalkMap* map = [] {
        auto* m = new CWalkMap();
        for (int r = 0; r < CWalkMap::kSize; ++r)
            for (int c = 0; c < CWalkMap::kSize; ++c)
                m->SetCell(r, c, (r * 7 + c) % 11 == 0, (r + c) % 6, (r * c) % 5 == 0 ? r % 256 : 0, c % 3, r % 4);
        return m;
    }();
    return *map;
}

std::vector<uint32_t> Snapshot(const CWalkMap& map) {
    std::vector<uint32_t> cells;
    cells.reserve(CWalkMap::kSize * CWalkMap::kSize);
    for (int r = 0; r < CWalkMap::kSize; ++r)
        for (int c = 0; c < CWalkMap::kSize; ++c) cells.push_back(map.GetCode(r, c));
    return cells;
}

void Exercise(const FurnitureFootprint& fp, int x, int y) {
    CWalkMap& map = Map();
    Check(fp.IsWellFormed());
    const std::vector<uint32_t> before = Snapshot(map);
    map.CanPlaceFootprint(x, y, fp);
    auto copy = map.StampFootprint(fp, x - fp.originX, y - fp.originY, true);
    // A null copy leaves nothing to restore, yet the comparison below still runs, so a stamp that
    // gives no copy must not have touched the map either.
    if (copy) map.RestoreFootprint(fp, x - fp.originX, y - fp.originY, copy.get());
    Check(Snapshot(map) == before);
    WorldPoint p;
    CWalkMap::FindSpotInFootprint(p, fp, x & 255);
    // An x of -1 counts as no spot found. Otherwise a footprint 3 cells wide allows x from 4 to
    // 23.
    if (p.x != -1) Check(p.x >= 4 && p.x < fp.width * 8 && p.y >= 4 && p.y < fp.height * 8);
    CWalkMap::FootprintHasSpot(fp, y & 255);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto block = CWalkMap::LoadFootprintFromMemory(data, size);
    if (!block) return 0;
    // The last byte is the high half: 10 in byte 4 and 1 at the end give 266, so x is 166. The
    // range is -100 to 2199, past both edges of the world.
    const int x = size > 4 ? (data[4] | data[size - 1] << 8) % 2300 - 100 : 0;
    const int y = size > 5 ? (data[5] | data[size - 2] << 8) % 2300 - 100 : 0;
    kivRandom::Seed(size);
    Exercise(block->first, x, y);
    Exercise(block->second, y, x);
    // Without a second footprint its size must be zero, and the call above has already put that
    // empty one through the same steps.
    if (!block->twoFootprints) Check(block->second.width == 0 && block->second.height == 0);
    return 0;
}
