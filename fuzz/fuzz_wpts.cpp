// Feeds arbitrary bytes to the wpts.dat loader. Whatever it accepts lies near the world,
// survives a save and load unchanged, and can be hit-tested from anywhere without
// overflow; a refused file leaves the points as they were.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "world/CWaypointSet.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

int32_t Word(const uint8_t* data, size_t size, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | (size ? data[(at + i) % size] : 0);
    return static_cast<int32_t>(v);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietFuzzLog("kiv-fuzz-wpts");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CWaypointSet points;
    WorldPoint before[CWaypointSet::kCount];
    for (int i = 0; i < CWaypointSet::kCount; ++i) before[i] = points.Get(i);
    const bool loaded = points.LoadFromMemory(data, size);
    for (int i = 0; i < CWaypointSet::kCount; ++i) {
        const WorldPoint p = points.Get(i);
        Check(CWaypointSet::IsNearTheWorld(p));
        if (!loaded) Check(p == before[i]);
    }
    static const std::string path = GetUserFilePath("fuzz-wpts.dat", false);
    Check(points.SaveToFile(path));
    CWaypointSet again;
    Check(again.LoadFromFile(path));
    for (int i = 0; i < CWaypointSet::kCount; ++i) Check(again.Get(i) == points.Get(i));
    const int hit = points.HitTest(Word(data, size, 0), Word(data, size, 4));
    Check(hit >= -1 && hit < CWaypointSet::kCount);
    return 0;
}
