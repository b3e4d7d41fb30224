#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "activities/CActivityTable.h"
#include "engine/kivClock.h"
#include "engine/kivLog.h"
#include "engine/kivSaveFile.h"
#include "tests/TestSupport.h"
#include "tests/core/GameStateFixture.h"
#include "tests/world/WorldTestSupport.h"
#include "villagers/VillagerCommandSet.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerManager.h"
#include "world/CItemCatalog.h"

// Test messages name a command rather than show its bytes.
inline std::ostream& operator<<(std::ostream& os, eCommand command) {
    const int id = CommandIndex(command);
    return os << (IsCommandId(id) ? kCommandTraits[id].name : "an unknown command");
}

namespace kivtest {

// A new family on a fake clock with the play clock at 1000 seconds, a log of its own, the
// villager links and command handlers at their neutral defaults, an empty activity table,
// a freshly initialised villager manager and the walk map a process starts with.
class VillagerTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        kivLog::DestroyInstance();  // ReadLog finds this test's entries only
        ResetVillagerWorld();
        SetPlayNow(1000);
    }

    void TearDown() override {
        ResetVillagerWorld();
        CItemCatalogLinks::Get().Clear();
        GameStateTest::TearDown();
    }

    static void ResetVillagerWorld() {
        CVillagerLinks::Get().Clear();
        CVillagerCommandHandlers::Get().InstallDefaults();
        g_ActivityTable.Clear();
        g_VillagerManager.Init();
        // The walk map a process starts with: another suite's walls would move where walks end.
        g_WalkMap.LoadMapFromMemory(CmapImage(0).data(), CWalkMap::kMapBytes);
    }

    // The play clock reads `seconds` from now on (until the calendar clock moves).
    static void SetPlayNow(uint32_t seconds) { kivSaveFile::SetStartTime(kivClock::Now() - seconds); }
    static uint32_t PlayNow() { return VillagerNow(); }

    static std::string ReadLog() {
        std::vector<uint8_t> bytes = ReadFile(GetUserFilePath("kivLog.txt", false));
        return std::string(bytes.begin(), bytes.end());
    }
};

inline uint16_t GetU16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

inline int32_t GetI32(const std::vector<uint8_t>& b, size_t at) { return static_cast<int32_t>(GetU32(b, at)); }

inline void PutU16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace kivtest
