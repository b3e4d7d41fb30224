// Feeds arbitrary bytes to the wpts.dat loader. Whatever it accepts lies near the world,
// survives a save and load unchanged, and can be hit-tested from anywhere without
// overflow; a refused file leaves the points as they were.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "world/CWaypointSet.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietFuzzLog();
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
    const int hit = points.HitTest(InputWord<int32_t>(data, size, 0), InputWord<int32_t>(data, size, 4));
    Check(hit >= -1 && hit < CWaypointSet::kCount);
    return 0;
}
