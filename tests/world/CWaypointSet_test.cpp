/*
 * Checks the five waypoints from three sides: the defaults with hit testing, the 40-byte file
 * format, and the refusal of bad files or failed writes. Points start at (1024, 1024), a value
 * that differs from the zero bytes put in the bad files, so a partly applied load would show up in
 * Get(). Saved data is checked both as raw bytes and by loading it into a second set.
 */
#include "world/CWaypointSet.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/kivLog.h"

#include "tests/world/WorldTestSupport.h"
#include "tests/support/KeptState.h"

namespace {

TEST(CWaypointSet, DefaultsNamesAndHitTest) {
    kivtest::KeptRandom keptRandom;
    CWaypointSet set;
    const char* names[] = {"Village Center", "Test 1", "Test 2", "Test 3", "Rain Lift"};
    for (int i = 0; i < CWaypointSet::kCount; ++i) {
        EXPECT_STREQ(CWaypointSet::GetName(i), names[i]);
        EXPECT_EQ(set.Get(i), (WorldPoint{1024, 1024}));
    }
    struct Case {
        int x, y, hit;
    };
    // The hit area reaches 39 to either side and 19 up or down, both inclusive: 1063 - 1024 = 39
    // hits, 40 misses.
    const Case cases[] = {{1063, 1024, 0}, {1064, 1024, -1}, {985, 1024, 0}, {984, 1024, -1},
                          {1024, 1043, 0}, {1024, 1044, -1}, {1024, 1005, 0}, {1024, 1004, -1}};
    for (const Case& c : cases) EXPECT_EQ(set.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
    set.Set(0, {0, 0});
    // Point 3 is only 6 away on each axis, so it also covers (1024, 1024), as do 1, 2 and 4; the
    // lowest index wins.
    set.Set(3, {1030, 1030});
    EXPECT_EQ(set.HitTest(1024, 1024), 1);  // the first in index order
    // Here y - 1024 does not fit in an int, yet the answer must still be a miss.
    EXPECT_EQ(set.HitTest(2147483647, -2147483647 - 1), -1);
}

TEST(CWaypointSet, SavesAndLoadsWptsDat) {
    kivtest::KeptRandom keptRandom;
    kivtest::WorldTestState state;
    CWaypointSet set;
    EXPECT_FALSE(set.Load());  // missing: the defaults stay
    EXPECT_EQ(set.Get(4), (WorldPoint{1024, 1024}));
    for (int i = 0; i < CWaypointSet::kCount; ++i) set.Set(i, {i * 100 - 1, -i * 7});
    ASSERT_TRUE(set.Save());

    const std::vector<uint8_t> bytes = kivtest::ReadFile(state.AssetFile("wpts.dat"));
    // Five points of two 4-byte coordinates, with no header.
    ASSERT_EQ(bytes.size(), 40u);
    const std::vector<uint8_t> first = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x63, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12), first);  // -1, 0, 99

    CWaypointSet loaded;
    ASSERT_TRUE(loaded.Load());
    for (int i = 0; i < CWaypointSet::kCount; ++i) EXPECT_EQ(loaded.Get(i), set.Get(i));
}

TEST(CWaypointSet, RefusesShortFilesAndReportsFailedWrites) {
    kivtest::KeptRandom keptRandom;
    kivtest::WorldTestState state;
    ASSERT_TRUE(kivtest::WriteFile(state.AssetFile("wpts.dat"), std::vector<uint8_t>(39, 0)));
    CWaypointSet set;
    EXPECT_FALSE(set.Load());
    EXPECT_EQ(set.Get(0), (WorldPoint{1024, 1024}));  // nothing half-read
    // Longer than its format allows: no waypoint file, whatever its first 40 bytes say.
    ASSERT_TRUE(kivtest::WriteFile(state.AssetFile("wpts.dat"), std::vector<uint8_t>(41, 0)));
    EXPECT_FALSE(set.Load());
    EXPECT_EQ(set.Get(0), (WorldPoint{1024, 1024}));
    // A point far off the world (a flipped high bit) refuses the whole file.
    for (int32_t far : {-2049, 4097, INT32_MIN, INT32_MAX}) {
        std::vector<uint8_t> bytes(40, 0);
        // Bytes 36 to 39 hold the last point's y, low byte first, so four good points precede the
        // bad one and none may be kept. For -2049 they are FF F7 FF FF.
        for (int i = 0; i < 4; ++i) bytes[36 + i] = static_cast<uint8_t>(static_cast<uint32_t>(far) >> (8 * i));
        ASSERT_TRUE(kivtest::WriteFile(state.AssetFile("wpts.dat"), bytes));
        EXPECT_FALSE(set.Load()) << far;
        EXPECT_EQ(set.Get(0), (WorldPoint{1024, 1024})) << far;
    }
    const std::vector<uint8_t> log = kivtest::ReadFile(GetUserFilePath("kivLog.txt", false));
    EXPECT_NE(std::string(log.begin(), log.end()).find("has a point far off the world; ignored"), std::string::npos);

    const std::string folder = kivtest::MakeTempFolder("kivtest-wpts");
    // Saving does not create the missing parent folder.
    EXPECT_FALSE(set.SaveToFile(folder + "/missing/wpts.dat"));
    ASSERT_TRUE(set.SaveToFile(folder + "/wpts.dat"));
    // A target that cannot be replaced (a folder in its place) is a failure, and stays.
    ASSERT_TRUE(platform::MakeFolders(folder + "/taken.dat"));
    EXPECT_FALSE(set.SaveToFile(folder + "/taken.dat"));
    // The failed save beside it leaves the earlier file whole.
    EXPECT_EQ(kivtest::FileSize(folder + "/wpts.dat"), 40);
}

}  // namespace
