/*
 * Keeps five editable points in memory and moves them to and from a fixed 40-byte record on disk.
 * Loading runs from path to bytes to a local array of points, and the member array is replaced
 * only after the size and every point have passed, so a failed load changes nothing. Saving runs
 * the same record walk the other way and hands the bytes to a durable write. Lookups by index and
 * by position work on the member array alone.
 */
#include "world/CWaypointSet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "engine/kivRectMaths.h"
#include "platform/DurableFile.h"
#include "platform/FileOpen.h"

CWaypointSet g_Waypoints;

namespace {

constexpr const char* kFileName = "wpts.dat";
constexpr const char* kNames[CWaypointSet::kCount] = {"Village Center", "Test 1", "Test 2", "Test 3", "Rain Lift"};
// Half extents of the hit box; the comparison is strict, so a point at x = 100 is hit from 61 to
// 139.
constexpr int kHitX = 40;
constexpr int kHitY = 20;

static_assert(CWaypointSet::kFileBytes == CWaypointSet::kCount * 2 * sizeof(int32_t));

// One walk over the record for both directions, so reading and writing cannot drift apart.
void TransferI32(uint8_t* p, int32_t& v, bool writing) {
    if (writing) {
        // Shifting the unsigned form keeps negative values exact: -2 becomes FE FF FF FF and reads
        // back as -2.
        const uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
    } else {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
        v = static_cast<int32_t>(u);
    }
}

// Point i starts at byte 8 * i, so point 3 has x at 24 and y at 28. Both arrays are taken as
// mutable because either can be the destination.
void TransferPoints(uint8_t (&bytes)[CWaypointSet::kFileBytes], WorldPoint (&points)[CWaypointSet::kCount],
                    bool writing) {
    for (int i = 0; i < CWaypointSet::kCount; ++i) {
        TransferI32(bytes + 8 * i, points[i].x, writing);
        TransferI32(bytes + 8 * i + 4, points[i].y, writing);
    }
}

std::string AssetPath() {
    kivGameState* state = kivGameState::GetInstance();
    // The empty path returned here makes Load and Save fail before they touch a file.
    if (!state) kivLog::Write("Waypoints: no game state to find %s", kFileName);
    return state ? state->GetAssetPath(kFileName) : std::string();
}

}  // namespace

const char* CWaypointSet::GetName(int index) { return index >= 0 && index < kCount ? kNames[index] : ""; }

CWaypointSet::CWaypointSet() {
    // The middle of the 2048-pixel world, which also passes the range check when saved and loaded
    // again.
    for (WorldPoint& p : m_points) p = {1024, 1024};
}

bool CWaypointSet::Load() {
    const std::string path = AssetPath();
    return !path.empty() && LoadFromFile(path);
}

bool CWaypointSet::LoadFromFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    int error = 0;
    // Asking for one byte more than the record exposes a longer file: 41 bytes arrive instead of
    // 40.
    if (platform::ReadFileStart(path, kFileBytes + 1, &bytes, &error) != platform::ReadOutcome::Read) {
        kivLog::Write("Waypoints: %s could not be opened (%s); the default points stay", path.c_str(),
                      platform::FileErrorText(error).c_str());
        return false;
    }
    if (bytes.size() > kFileBytes) {
        kivLog::Write("Waypoints: %s is longer than its %zu bytes; ignored", path.c_str(), kFileBytes);
        return false;
    }
    if (!LoadFromMemory(bytes.data(), bytes.size())) {
        kivLog::Write("Waypoints: %s is too short (%zu bytes) or has a point far off the world; ignored",
                      path.c_str(), bytes.size());
        return false;
    }
    return true;
}

bool CWaypointSet::LoadFromMemory(const uint8_t* data, size_t size) {
    if (!data || size < kFileBytes) return false;
    uint8_t bytes[kFileBytes];
    std::copy(data, data + kFileBytes, bytes);
    WorldPoint points[kCount];
    TransferPoints(bytes, points, false);
    for (const WorldPoint& p : points)
        if (!IsNearTheWorld(p)) return false;
    std::copy(points, points + kCount, m_points);
    return true;
}

bool CWaypointSet::IsNearTheWorld(const WorldPoint& p) {
    constexpr kivRect kNear{kMinCoordinate, kMinCoordinate, kMaxCoordinate, kMaxCoordinate};
    return kivrect::Holds(kivrect::WithFarEdges(kNear), p.x, p.y);
}

bool CWaypointSet::Save() const {
    const std::string path = AssetPath();
    return !path.empty() && SaveToFile(path);
}

bool CWaypointSet::SaveToFile(const std::string& path) const {
    uint8_t bytes[kFileBytes];
    WorldPoint points[kCount];
    // Save is const, while the transfer needs a mutable array, so it works on a copy.
    std::copy(m_points, m_points + kCount, points);
    TransferPoints(bytes, points, true);
    platform::DurableWrite w;
    w.payload = bytes;
    w.payloadSize = sizeof bytes;
    w.mode = platform::kDataFileMode;
    if (!platform::WriteFileDurably(path, w)) {
        kivLog::Write("Waypoints: could not write %s", path.c_str());
        return false;
    }
    return true;
}

int CWaypointSet::HitTest(int x, int y) const {
    for (int i = 0; i < kCount; ++i) {
        // Set accepts any coordinates, so the difference is taken in 64 bits, where two 32-bit
        // values cannot overflow.
        const int64_t dx = int64_t{x} - m_points[i].x;
        const int64_t dy = int64_t{y} - m_points[i].y;
        // The lowest index wins where boxes overlap; with the default points, which all coincide,
        // a hit gives 0.
        if (dx > -kHitX && dx < kHitX && dy > -kHitY && dy < kHitY) return i;
    }
    return -1;
}

WorldPoint CWaypointSet::Get(int index) const { return index >= 0 && index < kCount ? m_points[index] : WorldPoint{}; }

void CWaypointSet::Set(int index, const WorldPoint& p) {
    if (index >= 0 && index < kCount) m_points[index] = p;
}
