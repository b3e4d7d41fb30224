/*
 * Checks that a debug print moves the text position down 16 pixels whatever its text holds, and
 * leaves x alone. The position belongs to the class, so the fixture zeroes it around each test.
 */
#include "tools/CDebugOverlay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class DebugOverlayTest : public ::testing::Test {
protected:
    void SetUp() override { CDebugOverlay::SetPosition(0, 0); }
    void TearDown() override { CDebugOverlay::SetPosition(0, 0); }
};

TEST_F(DebugOverlayTest, EachLineGoesSixteenPixelsBelowTheLast) {
    std::vector<int> drawnAt;
    for (int i = 0; i < 3; ++i) {
        drawnAt.push_back(CDebugOverlay::GetY());
        CDebugOverlay::Printf("Frame: %d", i);
        EXPECT_EQ(CDebugOverlay::GetX(), 0);
    }
    EXPECT_EQ(drawnAt, (std::vector<int>{0, 16, 32}));
    // Three prints left y at 48; the line break inside adds no second step, hence 64.
    CDebugOverlay::Printf("Pos: %d, %d\nFeetPos: %d, %d", 1, 2, 3, 4);  // one call, one step
    EXPECT_EQ(CDebugOverlay::GetY(), 64);
}

TEST_F(DebugOverlayTest, AnOverlongLineIsCutAndStillOneStep) {
    const std::string longText(1000, 'x');
    CDebugOverlay::SetPosition(5, 100);
    CDebugOverlay::Printf("%s", longText.c_str());
    EXPECT_EQ(CDebugOverlay::GetX(), 5);
    EXPECT_EQ(CDebugOverlay::GetY(), 116);
}

}  // namespace
