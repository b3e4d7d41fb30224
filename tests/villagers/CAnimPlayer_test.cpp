/*
 * Checks how an animation player turns a record, a speed and a direction into the pose, head and
 * facing of each update. Play selects a record, and every Advance moves a fractional position on
 * and writes the outputs when the rounded frame changes. The expected poses come from built-in
 * records of the global library, so those must keep their ids and frames.
 */
#include "villagers/CAnimPlayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/kivRandom.h"
#include "villagers/CAnimationLibrary.h"
#include "tests/support/KeptState.h"

// These tests play the global library's built-in records; nothing here changes them.
class AnimPlayerTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    // Several tests use id 4 directly and expect the poses of Bend, so a reordered library should
    // fail here first.
    void SetUp() override { ASSERT_EQ(g_animationLibrary.FindAnimation("Bend"), 4); }
    void TearDown() override { kivRandom::SetScript({}); }
};

TEST_F(AnimPlayerTest, NewPlayerIsIdle) {
    CAnimPlayer player;
    EXPECT_EQ(player.GetAnimationId(), -1);
    EXPECT_FLOAT_EQ(player.GetMaxSpeed(), 0.7f);
    // Distinct starting values show that an idle player writes to none of the three outputs.
    int32_t pose = 5, head = 6, facing = 7;
    player.Advance(&pose, &head, &facing);
    EXPECT_EQ(pose, 5);
    EXPECT_EQ(head, 6);
    EXPECT_EQ(facing, 7);
}

TEST_F(AnimPlayerTest, SpeedFromRecordAndCap) {
    CAnimPlayer player;
    player.Play(g_animationLibrary.FindAnimation("Dance"), false, 0.0f);
    EXPECT_FLOAT_EQ(player.GetSpeed(), 0.125f);
    player.Play(4, false, 3.0f);  // Play takes the speed as given
    EXPECT_FLOAT_EQ(player.GetSpeed(), 3.0f);
    player.SetSpeed(2.0f);
    EXPECT_FLOAT_EQ(player.GetSpeed(), 0.7f);
    player.SetSpeed(-1.0f);  // 1.0, then capped
    EXPECT_FLOAT_EQ(player.GetSpeed(), 0.7f);
    player.SetSpeed(0.25f);
    EXPECT_FLOAT_EQ(player.GetSpeed(), 0.25f);
    player.SetMaxSpeed(0.6f);
    // A negative speed counts by its size, so -3.0 becomes 3.0 and is then held to the new cap of
    // 0.6.
    player.SetSpeed(-3.0f);
    EXPECT_FLOAT_EQ(player.GetSpeed(), 0.6f);
}

TEST_F(AnimPlayerTest, UnknownAnimationsLeaveThePlayerIdle) {
    CAnimPlayer player;
    player.Play(4, false, 0.5f);
    // Names are matched with case, so bend is not Bend. The failed request also ends the animation
    // that was playing.
    player.PlayByName("bend", false, 0.5f);
    EXPECT_EQ(player.GetAnimationId(), -1);
    player.Play(29, false, 0.0f);
    EXPECT_EQ(player.GetAnimationId(), -1);
    player.Play(-7, true, 0.0f);
    EXPECT_EQ(player.GetAnimationId(), -1);
    player.PlayByName("Work", true, 0.0f);
    EXPECT_EQ(player.GetAnimationId(), 22);
    EXPECT_TRUE(player.IsReverse());
}

TEST_F(AnimPlayerTest, FrameChangesOnlyWhenTheRoundedPositionMoves) {
    // Bend: ping-pong of poses 32..35. At 0.125 per update the first update shows frame 0
    // and the fourth (position 0.5, rounded to 1) frame 1, the twelfth (1.5) frame 2;
    // updates in between apply nothing.
    CAnimPlayer player;
    player.Play(4, false, 0.125f);
    std::vector<int32_t> shown;
    for (int i = 0; i < 12; ++i) {
        // The pose is reset to -99 before each update, so a -99 in the result marks an update that
        // wrote nothing.
        int32_t pose = -99, head = 0, facing = 3;
        player.Advance(&pose, &head, &facing);
        shown.push_back(pose);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{32, -99, -99, 33, -99, -99, -99, -99, -99, -99, -99, 34}));
}

TEST_F(AnimPlayerTest, PingPongForwardAndReversed) {
    struct Case {
        bool reverse;
        std::vector<int32_t> poses;
    } cases[] = {
        {false, {33, 34, 35, 35, 34, 33, 32, 32, 33, 34}},  // whole frames 1..10
        {true, {34, 33, 32, 32, 33, 34, 35, 35, 34, 33}},
    };
    // The cycle is eight frames long, because each end pose is shown twice: 32 33 34 35 35 34 33
    // 32. The first Advance already moves to frame 1, so the forward list begins at 33 and the
    // reversed one, which starts from 35, at 34.
    for (const Case& c : cases) {
        CAnimPlayer player;
        player.Play(4, c.reverse, 1.0f);
        std::vector<int32_t> shown;
        int32_t pose = 0, head = 0, facing = 3;
        for (int i = 0; i < 10; ++i) {
            player.Advance(&pose, &head, &facing);
            shown.push_back(pose);
        }
        EXPECT_EQ(shown, c.poses) << "reverse " << c.reverse;
        EXPECT_EQ(facing, 3);
    }
}

TEST_F(AnimPlayerTest, OnceHoldsTheLastFrameAndWildSpeedsStayDefined) {
    CAnimPlayer player;
    player.PlayByName("Lie Down", false, 0.7f);
    int32_t pose = 0, head = 0, facing = 0;
    // A hundred updates at 0.7 bring the position to about 70, far past the end of the record.
    for (int i = 0; i < 100; ++i) player.Advance(&pose, &head, &facing);
    EXPECT_EQ(pose, 54);
    EXPECT_EQ(head, 1);
    EXPECT_EQ(facing, 1);
    EXPECT_GT(player.GetFramePosition(), 60.0f);  // the position keeps growing

    // A data file may carry any finite speed; the whole frame is clamped, never undefined.
    player.PlayByName("Lie Down", false, 3.0e38f);
    // Two steps of 3.0e38 add up to more than a float can hold, so the second one tests the clamp
    // on an infinite position.
    player.Advance(&pose, &head, &facing);
    player.Advance(&pose, &head, &facing);
    EXPECT_EQ(pose, 54);
    player.PlayByName("Lie Down", true, -3.0e38f);
    player.Advance(&pose, &head, &facing);
    EXPECT_EQ(pose, 43);
}

TEST_F(AnimPlayerTest, ResetAndStop) {
    CAnimPlayer player;
    player.SetMaxSpeed(0.5f);
    player.PlayByName("Scrub", false, 0.0f);
    player.Stop();
    EXPECT_EQ(player.GetAnimationId(), -1);
    // Stop ends the animation, while Reset also puts the speed cap back to its default of 0.7.
    player.Reset();
    EXPECT_FLOAT_EQ(player.GetMaxSpeed(), 0.7f);
}
