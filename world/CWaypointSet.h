#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "world/WorldPoint.h"

// The five named waypoints of the waypoint editor, kept in wpts.dat (40 bytes: x, y as
// little-endian i32 for each point in order, no header).
class CWaypointSet {
public:
    static constexpr int kCount = 5;
    static constexpr size_t kFileBytes = 40;

    static const char* GetName(int index);  // "Village Center", "Test 1", ... "Rain Lift"

    CWaypointSet();

    // Points lie within a world's width of the 2048-pixel world, as objects do; a file
    // with any other point is refused whole, so that no distance to it can overflow.
    static constexpr int32_t kMinCoordinate = -2048;
    static constexpr int32_t kMaxCoordinate = 2 * 2048;
    static bool IsNearTheWorld(const WorldPoint& p);

    // A missing, short or refused file keeps the points as they are (and says so in the log).
    bool Load();
    bool LoadFromFile(const std::string& path);
    bool LoadFromMemory(const uint8_t* data, size_t size);
    // False when the file could not be written whole; the old file then stays.
    bool Save() const;
    bool SaveToFile(const std::string& path) const;

    // The first waypoint with |dx| < 40 and |dy| < 20, else -1.
    int HitTest(int x, int y) const;

    WorldPoint Get(int index) const;
    void Set(int index, const WorldPoint& p);

private:
    WorldPoint m_points[kCount];
};

extern CWaypointSet g_Waypoints;
