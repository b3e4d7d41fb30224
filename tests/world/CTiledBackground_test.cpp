#include "world/CTiledBackground.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fake images: the seam hands out numbered handles and records what it is asked to do.
std::vector<std::string> g_created;
std::vector<std::string> g_drawn;
int g_destroyed = 0;

kivImage* Create(const std::string& name) {
    g_created.push_back(name);
    return reinterpret_cast<kivImage*>(static_cast<uintptr_t>(g_created.size()));
}
void Draw(kivImage* image, int x, int y) {
    g_drawn.push_back(g_created[reinterpret_cast<uintptr_t>(image) - 1] + "@" + std::to_string(x) + "," +
                      std::to_string(y));
}
void Destroy(kivImage*) { ++g_destroyed; }

class CTiledBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_created.clear();
        g_drawn.clear();
        g_destroyed = 0;
        CTiledBackground::SetImageSeam({&Create, &Draw, &Destroy});
    }
    void TearDown() override { CTiledBackground::SetImageSeam({}); }
};

TEST_F(CTiledBackgroundTest, NamesAndPlacesTheSixteenTiles) {
    struct Case {
        int i, j;
        const char* name;
    };
    const Case cases[] = {{0, 0, "MapX0Y0.jpg"}, {1, 3, "MapX1Y3.jpg"}, {3, 0, "MapX3Y0.jpg"}, {3, 3, "MapX3Y3.jpg"}};
    for (const Case& c : cases) EXPECT_EQ(CTiledBackground::TileFileName(c.i, c.j), c.name);

    CTiledBackground tiles;
    tiles.Load();
    ASSERT_EQ(g_created.size(), 16u);
    EXPECT_EQ(g_created[0], "MapX0Y0.jpg");
    EXPECT_EQ(g_created[1], "MapX0Y1.jpg");  // j runs inside i
    EXPECT_EQ(g_created[7], "MapX1Y3.jpg");
    EXPECT_EQ(tiles.GetTileX(7), 512);  // the tile at world (512, 1536)
    EXPECT_EQ(tiles.GetTileY(7), 1536);
    tiles.Free();
    EXPECT_EQ(g_destroyed, 16);
    EXPECT_EQ(tiles.GetTileImage(7), nullptr);
    tiles.Free();
    EXPECT_EQ(g_destroyed, 16);
}

TEST_F(CTiledBackgroundTest, DrawsOnlyTheTilesReachingIntoTheView) {
    CTiledBackground tiles;
    tiles.Load();
    // Origin (480, 659) and the 1024 x 768 view rectangle (64, 0, 1024, 730).
    tiles.Draw(480, 659, 64, 0, 1024, 730);
    const std::vector<std::string> expected = {
        "MapX1Y1.jpg@32,-147", "MapX1Y2.jpg@32,365", "MapX2Y1.jpg@544,-147", "MapX2Y2.jpg@544,365",
    };
    EXPECT_EQ(g_drawn, expected);

    struct Case {
        int ox, oy;
        uint32_t visible;
    };
    const Case cases[] = {
        {-64, 0, 0x0033u},      // world top-left corner: tiles (0,0) (0,1) (1,0) (1,1)
        {1024, 1318, 0xCC00u},  // bottom-right corner
        {448, 0, 0x0333u},      // column 0 ends exactly at the view's left edge: still drawn
        {449, 0, 0x0330u},      // one pixel further it is not
        {0, -730, 0x0111u},     // row 0 starts exactly at the view's bottom edge: still drawn
        {-1025, 0, 0x0000u},    // the world wholly right of the view
    };
    for (const Case& c : cases)
        EXPECT_EQ(tiles.VisibleTiles(c.ox, c.oy, 64, 0, 1024, 730), c.visible) << c.ox << "," << c.oy;
    tiles.Free();
}

TEST(CTiledBackgroundWorld, ContainsOnlyTheWorldSquare) {
    EXPECT_TRUE(CTiledBackground::ContainsPoint(0, 0));
    EXPECT_TRUE(CTiledBackground::ContainsPoint(2047, 2047));
    EXPECT_FALSE(CTiledBackground::ContainsPoint(2048, 5));
    EXPECT_FALSE(CTiledBackground::ContainsPoint(5, -1));
}

}  // namespace
