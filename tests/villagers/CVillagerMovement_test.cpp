#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/villagers/InterpreterTestSupport.h"
#include "tests/world/RoomsFixture.h"
#include "villagers/CVillagerMovement.h"
#include "world/GroundKinds.h"

namespace kivtest {
namespace {

using MovementTest = InterpreterTest;

// Runs frames while the head is a walk; the number of frames, or -1 after `limit`. The
// visit callback sees the feet after every frame.
template <class Visit>
int WalkToEnd(CVillager& v, int limit, Visit visit) {
    for (int i = 1; i <= limit; ++i) {
        v.Update();
        visit(v.GetFeetPos());
        if (!IsWalkCommand(v.queue.Head().id)) return i;
    }
    return -1;
}

int WalkToEnd(CVillager& v, int limit) {
    return WalkToEnd(v, limit, [](WorldPoint) {});
}

TEST_F(MovementTest, VelocityIsScaledToTheSumOfTheAxes) {
    struct Case {
        int dx, dy, speed, vx, vy;
    } cases[] = {
        {30, 10, 200, 150, 50},   // the sum of the two axis speeds is the speed
        {10, 10, 200, 100, 100},  // a diagonal moves one pixel on each axis per frame
        {-7, 3, 100, -70, 30},
        {0, 0, 200, 0, 0},        // standing on the target: no division by zero
        {1, 2, 200, 66, 133},     // truncated toward zero
    };
    CVillager& v = MakeVillager();
    for (const Case& c : cases) {
        v.SetVelocityTowards(1000 + c.dx, 1000 + c.dy, c.speed);
        EXPECT_EQ(v.vx, c.vx) << c.dx << "," << c.dy;
        EXPECT_EQ(v.vy, c.vy) << c.dx << "," << c.dy;
    }
}

TEST_F(MovementTest, RemaindersCarrySubPixelSteps) {
    CVillager& v = MakeVillager();
    const int32_t x0 = v.x, y0 = v.y;
    v.vx = 150;
    v.vy = -150;
    v.MoveByVelocity();
    EXPECT_EQ(v.x, x0 + 1);
    EXPECT_EQ(v.remainderX, 50);
    EXPECT_EQ(v.y, y0 - 1);
    EXPECT_EQ(v.remainderY, -50);
    v.MoveByVelocity();
    EXPECT_EQ(v.x, x0 + 3);
    EXPECT_EQ(v.y, y0 - 3);
    EXPECT_EQ(v.remainderX, 0);
    EXPECT_EQ(v.remainderY, 0);
}

TEST_F(MovementTest, FacingFollowsVelocity) {
    struct Case {
        int vx, vy, facing;
    } cases[] = {{0, -5, 3}, {5, 0, 1}, {-5, 0, 2}, {0, 0, 1}, {5, -5, 0}, {-5, 5, 2}};
    CVillager& v = MakeVillager();
    for (const Case& c : cases) {
        v.vx = c.vx;
        v.vy = c.vy;
        v.UpdateFacingFromVelocity();
        EXPECT_EQ(v.facing, c.facing) << c.vx << "," << c.vy;
        EXPECT_EQ(v.headDirection, c.facing);
    }
}

TEST_F(MovementTest, WalkAnimationSpeedNeverDividesByZero) {
    CVillager& v = MakeVillager();
    v.vx = 200;  // (75 - 200) / 25 + 7 = 2
    v.vy = 0;
    v.UpdateWalkAnimSpeed();
    EXPECT_FLOAT_EQ(v.animPlayer.GetSpeed(), 0.5f);
    v.vx = 130;  // (75 - 260) / 25 + 7 = 0: the capped speed
    v.vy = 130;
    v.UpdateWalkAnimSpeed();
    EXPECT_FLOAT_EQ(v.animPlayer.GetSpeed(), v.animPlayer.GetMaxSpeed());
}

TEST_F(MovementTest, WalkStartSpeedRules) {
    struct Case {
        const char* what;
        int32_t age;
        bool likes, dislikes, ill;
        int32_t energy;
        int32_t speed;
    } cases[] = {
        {"plain adult", 400, false, false, false, 50, 200},
        {"adult who likes running", 400, true, false, false, 50, 350},
        {"likes running but ill", 400, true, false, true, 50, 140},
        {"likes and dislikes running", 400, true, true, false, 50, 140},
        {"rested adult", 400, false, false, false, 80, 350},
        {"adult at energy 75", 400, false, false, false, 75, 350},
        {"child", 100, false, false, false, 50, 350},
        {"grown up at 280", 280, false, false, false, 50, 200},
        {"child who dislikes running", 100, false, true, false, 50, 140},
        {"elder who likes running", 1100, true, false, false, 50, 140},
    };
    for (const Case& c : cases) {
        CVillager& v = MakeVillager(1, c.age);
        if (c.likes) v.likes.Add(29);
        if (c.dislikes) v.dislikes.Add(29);
        v.needs.disease[0] = c.ill ? 1 : 0;
        v.needs.SetEnergy(c.energy);
        EXPECT_EQ(CVillagerMovement::WalkSpeedFor(v, 200), c.speed) << c.what;
        v.inUse = 0;
    }
}

TEST_F(MovementTest, DiagonalWalkArrivesExactlyOnItsTarget) {
    CVillager& v = MakeVillager();
    v.PushWalkTo(1030, 1030, 200, 0);
    v.PushPose(5, 0);
    v.StartCommand();
    const int frames = WalkToEnd(v, 200);
    ASSERT_GT(frames, 0);
    const WorldPoint feet = v.GetFeetPos();
    EXPECT_EQ(feet.x, 1030);
    EXPECT_EQ(feet.y, 1030);
    EXPECT_EQ(v.queue.Head().id, eCommand::Pose);  // the pose behind it started
    // 1 pixel a frame on each axis: about 30 frames, not teleported.
    EXPECT_GE(frames, 25);
    EXPECT_LE(frames, 40);
}

TEST_F(MovementTest, PathWalkGoesAroundAWall) {
    // A wall across columns 120..130 from row 100 to row 150; the walk goes from the
    // left side to the right side of it.
    FillCells(124, 100, 127, 150, true, 0);
    CVillager& v = MakeVillager();
    v.SetFeetPos(CellCentre(118), CellCentre(125));
    v.PushWalkTo(CellCentre(134), CellCentre(125), 200, 0);
    v.StartCommand();
    // Path points are cell centres and may pass a wall's corner diagonally, so the feet
    // may graze its outer cells, never its inside.
    bool throughWall = false;
    int32_t topmost = 2048;
    const int frames = WalkToEnd(v, 2000, [&](WorldPoint feet) {
        const int column = feet.x / 8, row = feet.y / 8;
        throughWall = throughWall || (column >= 125 && column <= 126 && row >= 101 && row <= 149);
        topmost = std::min(topmost, feet.y);
    });
    ASSERT_GT(frames, 0) << "the walk never arrived";
    EXPECT_FALSE(throughWall);
    EXPECT_LT(topmost, 100 * 8 + 4);  // it went round the top end
    const WorldPoint feet = v.GetFeetPos();
    EXPECT_EQ(feet.x, CellCentre(134));
    EXPECT_EQ(feet.y, CellCentre(125));
    EXPECT_GT(frames, 100);  // the way around is much longer than the 128 pixels across
}

TEST_F(MovementTest, WalkToNowhereClearsTheQueueAtItsFirstCellChange) {
    FillCells(0, 0, 2, 2, true, 0);  // (0, 0) is walled in
    CVillager& v = MakeVillager();
    v.PushWalkTo(0, 0, 200, 0);
    v.PushPose(5, 0);
    v.StartCommand();
    RunFrames(v, 30);
    EXPECT_TRUE(v.queue.IsEmpty());
}

TEST_F(MovementTest, JumpOfHeight30PeaksAndLandsAtTheNinthUpdate) {
    FillCells(0, 0, 255, 255, false, 4);  // puddles: the landing splashes
    CVillager& v = MakeVillager();
    v.PushJump(30);
    v.PushPose(5, 0);
    v.StartCommand();
    int peak = 0, landed = -1;
    for (int i = 1; i <= 20 && landed < 0; ++i) {
        v.Update();
        peak = std::max(peak, v.verticalOffset);
        if (v.queue.Head().id != eCommand::Jump) landed = i;
    }
    EXPECT_EQ(landed, 9);
    EXPECT_GE(peak, 28);
    EXPECT_LE(peak, 30);
    EXPECT_EQ(v.verticalOffset, 0);
    EXPECT_EQ(g_floatingAnims.CountKind(0), 1);
}

TEST_F(MovementTest, JumpWithOwnHeightAndDislikedJumping) {
    CVillager& v = MakeVillager();
    v.dislikes.Add(38);
    v.PushJump(-1);
    v.PushPose(5, 0);
    v.StartCommand();
    EXPECT_EQ(v.queue.Head().id, eCommand::Pose);  // ended at once, the next started
}

TEST_F(MovementTest, LeapLandsBelowItsDropAndMovesUp) {
    CVillager& v = MakeVillager();
    const int32_t y0 = v.y, x0 = v.x;
    v.PushLeap(12, 60, 1, 20);
    v.PushPose(5, 0);
    v.StartCommand();
    EXPECT_EQ(v.facing, 1);
    int frames = 0;
    while (v.queue.Head().id == eCommand::Leap && frames < 100) {
        v.Update();
        ++frames;
        if (v.queue.Head().id == eCommand::Leap) {
            EXPECT_GE(v.verticalOffset, 20);
        }
    }
    ASSERT_LT(frames, 100);
    EXPECT_EQ(v.y, y0 - 20);
    EXPECT_EQ(v.x, x0 + 2 * frames);
    EXPECT_EQ(v.verticalOffset, 0);
}

// Leaps near the world's edges: sideways drift and a downward landing stop at the edge.
TEST_F(MovementTest, LeapNeverCarriesTheFeetOutOfTheWorld) {
    constexpr int32_t kLast = CWalkMap::kWorldPixels - 1;
    struct Case {
        int32_t feetX, feetY, facing, drop;
        int32_t landX, landY;  // -1: wherever the leap's own arithmetic puts it
    } cases[] = {
        {1000, 2030, 1, -33, -1, kLast},  // lands past the bottom edge
        {1000, 10, 1, 40, -1, 0},         // lands past the top edge
        {2040, 1000, 1, 0, kLast, 1000},  // drifts past the right edge
        {6, 1000, 2, 0, 0, 1000},         // drifts past the left edge
    };
    for (const Case& c : cases) {
        CVillager& v = MakeVillager();
        v.SetFeetPos(c.feetX, c.feetY);
        v.PushLeap(12, 40, c.facing, c.drop);
        v.PushPose(5, 0);
        v.StartCommand();
        for (int frames = 0; v.queue.Head().id == eCommand::Leap && frames < 100; ++frames) {
            v.Update();
            const WorldPoint feet = v.GetFeetPos();
            ASSERT_TRUE(feet.x >= 0 && feet.x <= kLast && feet.y >= 0 && feet.y <= kLast)
                << "from (" << c.feetX << ", " << c.feetY << ") at (" << feet.x << ", " << feet.y << ")";
        }
        EXPECT_NE(v.queue.Head().id, eCommand::Leap);
        const WorldPoint feet = v.GetFeetPos();
        if (c.landX >= 0) {
            EXPECT_EQ(feet.x, c.landX) << c.feetX;
        }
        if (c.landY >= 0) {
            EXPECT_EQ(feet.y, c.landY) << c.feetY;
        }
        g_VillagerManager.Init();
    }
}

TEST_F(MovementTest, LowLeapPlaysAtTheCappedSpeed) {
    CVillager& v = MakeVillager();
    v.PushLeap(12, 2, 0, 0);  // 2 / 3 == 0
    v.StartCommand();
    EXPECT_FLOAT_EQ(v.animPlayer.GetSpeed(), v.animPlayer.GetMaxSpeed());
    EXPECT_TRUE(std::isfinite(v.animPlayer.GetSpeed()));
}

TEST_F(MovementTest, SwimAwayFromWaterEndsAtOnce) {
    CVillager& v = MakeVillager();
    v.PushSwim(10, true);
    v.PushPose(5, 0);
    v.StartCommand();
    EXPECT_EQ(v.queue.Head().id, eCommand::Pose);
}

TEST_F(MovementTest, SwimmerStaysInItsPond) {
    FillCells(100, 100, 160, 160, false, Code(eGround::Water));
    CVillager& v = MakeVillager();
    v.SetFeetPos(CellCentre(130), CellCentre(130));
    v.PushSwim(30, false);
    v.StartCommand();
    for (int i = 0; i < 600; ++i) {
        v.Update();
        const WorldPoint feet = v.GetFeetPos();
        ASSERT_EQ(g_WalkMap.GetKindAt(feet.x, feet.y), Code(eGround::Water)) << "frame " << i;
    }
}

TEST_F(MovementTest, FootprintsOnSoftGroundByFacingAndPose) {
    FillCells(0, 0, 255, 255, false, 3);
    CVillager& v = MakeVillager();
    v.facing = 1;
    for (int32_t pose : {0, 3, 5, 7}) {
        v.bodyPose = pose;
        v.SpawnFootprints();
    }
    EXPECT_EQ(g_floatingAnims.CountKind(17), 2);  // poses 3 and 7 only
}

}  // namespace
}  // namespace kivtest
