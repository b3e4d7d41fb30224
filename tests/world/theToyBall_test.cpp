#include "world/theToyBall.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>

#include "tests/core/GameStateFixture.h"
#include "tests/world/WorldTestSupport.h"
#include "world/CCamera.h"
#include "world/CWalkMap.h"
#include "world/GroundKinds.h"

namespace {

constexpr int kBound = 5000;  // updates a throw may take to come to rest

class ToyBall : public kivtest::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        map = std::make_unique<CWalkMap>();
        ball.SetWalkMap(map.get());
        Prepare();
    }
    // An open map, the view at the world's origin and the ball put away.
    void Prepare() {
        g_Camera.Reset(false);
        ASSERT_TRUE(map->LoadMapFromMemory(kivtest::CmapImage(Open()).data(), CWalkMap::kMapBytes));
        ball.Reset();
        ball.Deactivate();
    }
    void TearDown() override {
        ball.SetWalkMap(nullptr);
        GameStateTest::TearDown();
    }

    static uint32_t Open() { return CWalkMap::EncodeCell(false, Code(eGround::Grass), 0, 0, 0); }
    static uint32_t Wall() { return CWalkMap::EncodeCell(true, Code(eGround::Grass), 0, 0, 0); }
    // Blocks the cells covering the pixel rectangle [left, right) x [top, bottom).
    void Block(int left, int top, int right, int bottom) {
        for (int row = top / 8; row < (bottom + 7) / 8; ++row)
            for (int column = left / 8; column < (right + 7) / 8; ++column) map->SetCode(row, column, Wall());
    }
    // The pointer rests at `from` long enough to fill the ring, then the ball is let go at `to`.
    void Fling(kivPoint from, kivPoint to) {
        for (int i = 0; i < 2 * theToyBall::kRingSize; ++i) ball.UpdateWithPointer(from);
        ball.Throw(to.x, to.y);
    }
    // Updates until the ball rests; answers the updates used (kBound when it never did).
    int RunToRest() {
        int n = 0;
        while (ball.IsMoving() && n < kBound) {
            ball.UpdateWithPointer({0, 0});
            ++n;
        }
        return n;
    }
    void ExpectRestingInOpenWorld() {
        ASSERT_TRUE(std::isfinite(ball.GetX()) && std::isfinite(ball.GetY()));
        const int x = static_cast<int>(std::lround(ball.GetX()));
        const int y = static_cast<int>(std::lround(ball.GetY()));
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LT(x, CWalkMap::kWorldPixels);
        EXPECT_LT(y, CWalkMap::kWorldPixels);
        EXPECT_FALSE(map->IsBlocked(x, y)) << x << ", " << y;
        EXPECT_EQ(ball.GetHeight(), 0.0f);
        const HouseholdEntry& record = state->household[eHousehold_ToyBall];
        EXPECT_EQ(record.flag, 1);
        EXPECT_EQ(std::bit_cast<float>(record.word1), static_cast<float>(x));
        EXPECT_EQ(std::bit_cast<float>(record.word2), static_cast<float>(y));
    }

    theToyBall& ball = theToyBall::Get();
    std::unique_ptr<CWalkMap> map;
};

}  // namespace

TEST_F(ToyBall, ThrownWithoutMovingDropsStraightDownAndStays) {
    Fling({300, 300}, {300, 300});
    EXPECT_TRUE(ball.IsActive());
    EXPECT_EQ(ball.GetSpeedX(), 0.0f);
    EXPECT_EQ(ball.GetHeight(), 60.0f);
    EXPECT_LT(RunToRest(), 200);
    EXPECT_EQ(ball.GetX(), 300.0f);
    EXPECT_EQ(ball.GetY(), 360.0f);
    EXPECT_FALSE(ball.IsInFlight());
    ExpectRestingInOpenWorld();
    const kivRect box = ball.GetHitBox();
    EXPECT_EQ(box.left, 285);
    EXPECT_EQ(box.bottom, 375);
    // The hit box counts 5 more pixels on every side, borders included.
    EXPECT_EQ(ball.HitTest(280, 340), 3);
    EXPECT_EQ(ball.HitTest(320, 380), 3);
    EXPECT_EQ(ball.HitTest(321, 360), 0);
    ball.Deactivate();
    EXPECT_EQ(ball.HitTest(300, 360), 0);
}

TEST_F(ToyBall, ThrownIntoAWallComesBackAtSeventyPercent) {
    Block(504, 0, 512, CWalkMap::kWorldPixels);
    Fling({160, 400}, {480, 400});
    EXPECT_EQ(ball.GetSpeedX(), 40.0f);
    ball.UpdateWithPointer({0, 0});
    EXPECT_FLOAT_EQ(ball.GetSpeedX(), -28.0f);
    EXPECT_LT(ball.GetX(), 504.0f);
    EXPECT_EQ(ball.GetY(), 460.0f);  // the axis without motion keeps its place
    EXPECT_LT(RunToRest(), kBound);
    EXPECT_LT(ball.GetX(), 504.0f);
    ExpectRestingInOpenWorld();
}

TEST_F(ToyBall, StartingInsideAWallMovesOutTheWayItMoves) {
    Block(600, 600, 700, 700);
    Fling({650, 590}, {650, 590});  // the ground point is 60 px lower, inside the block
    ball.UpdateWithPointer({0, 0});
    EXPECT_EQ(ball.GetX(), 650.0f);
    EXPECT_LT(ball.GetY(), 600.0f);  // no motion: upwards
    EXPECT_LT(RunToRest(), kBound);
    ExpectRestingInOpenWorld();
}

TEST_F(ToyBall, ThrowsIntoCornersComeToRestInsideTheWorld) {
    struct Case {
        kivPoint from, to;
        bool walledCorner;  // a room whose corner is at (1000, 1000)
    };
    const Case cases[] = {
        {{200, 200}, {900, 880}, true},     // hard into the room's corner
        {{900, 900}, {980, 990}, true},     // short flick right next to it
        {{1500, 1500}, {40, 30}, false},    // the world's top-left corner
        {{100, 100}, {1000, 760}, false},   // towards the bottom-right, far beyond the view
        {{100, 900}, {1020, 10}, false},    // top-right
        {{10, 10}, {10, 700}, false},       // straight down along the left edge
    };
    for (const Case& c : cases) {
        Prepare();
        if (c.walledCorner) {
            Block(1000, 0, CWalkMap::kWorldPixels, CWalkMap::kWorldPixels);
            Block(0, 1000, 1000, CWalkMap::kWorldPixels);
        }
        Fling(c.from, c.to);
        EXPECT_LT(RunToRest(), kBound) << c.to.x << ", " << c.to.y;
        ExpectRestingInOpenWorld();
        if (c.walledCorner) {
            EXPECT_LT(ball.GetX(), 1000.0f);
            EXPECT_LT(ball.GetY(), 1000.0f);
        }
    }
}

TEST_F(ToyBall, LoadingPutsTheBallBackOrAwayWhenTheRecordIsBad) {
    HouseholdEntry& record = state->household[eHousehold_ToyBall];
    record.flag = 1;
    record.word1 = std::bit_cast<uint32_t>(700.0f);
    record.word2 = std::bit_cast<uint32_t>(800.0f);
    ball.LoadFromRecord();
    EXPECT_TRUE(ball.IsActive());
    EXPECT_EQ(ball.GetX(), 700.0f);
    EXPECT_FALSE(ball.IsMoving());
    EXPECT_EQ(ball.GetHitBox().top, 785);

    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), -1.0f, 2048.0f, 1e30f};
    for (float v : bad) {
        record.flag = 1;
        record.word1 = std::bit_cast<uint32_t>(v);
        ball.LoadFromRecord();
        EXPECT_FALSE(ball.IsActive()) << v;
    }
}
