#include "screens/CAchievementsScene.h"

#include <gtest/gtest.h>

#include "core/theTipManager.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "tests/core/GameStateFixture.h"

namespace {

class GoalsTest : public kivtest::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        theTipManager::Get().Reset();
        theTipManagerLinks::Get().showDialog = [](const TipDialogRequest&, kivScene*) { return 0; };
    }
    void TearDown() override {
        theTipManager::Get().Reset();
        theTipManagerLinks::Get().Clear();
        GameStateTest::TearDown();
    }
    // Presses at y0, moves to y1 in one step and lets go.
    void Drag(int y0, int y1) {
        goals.OnMouse(kivMouse_LeftDown, 500, y0);
        goals.OnMouse(kivMouse_Move, 500, y1);
        goals.OnMouse(kivMouse_LeftUp, 500, y1);
    }
    int Scroll() const { return goals.GetList().GetScroll(); }
    float Velocity() const { return goals.GetList().GetVelocity(); }

    CAchievementsScene goals;
};

TEST_F(GoalsTest, ScrolledToTheEndTheLastPanelEnds28PixelsAboveTheBottom) {
    EXPECT_EQ(goals.GetList().GetMaximum(), 5483);
    auto panels = goals.VisiblePanels();
    ASSERT_FALSE(panels.empty());
    EXPECT_EQ(panels.front().achievement, 0);
    EXPECT_EQ(panels.front().top, 85);
    for (int i = 0; i < 60; ++i) Drag(700, 600);
    EXPECT_EQ(Scroll(), 5483);
    panels = goals.VisiblePanels();
    EXPECT_EQ(panels.back().achievement, 92);
    EXPECT_EQ(panels.back().top + CAchievementsScene::kPanelHeight, 768 - 28);
    Drag(100, 700);  // far past the top
    EXPECT_EQ(Scroll(), 4883);
    for (int i = 0; i < 60; ++i) Drag(100, 700);
    EXPECT_EQ(Scroll(), 0);
}

TEST_F(GoalsTest, AFlingGlidesSlowerEachFrameUntilItStops) {
    Drag(600, 400);  // 200 pixels: the glide starts at the most a frame may move
    EXPECT_EQ(Scroll(), 200);
    EXPECT_FLOAT_EQ(Velocity(), 120.0f);
    int last = Scroll();
    float lastStep = 1e9f;
    int frames = 0;
    while (Velocity() != 0.0f && frames < 1000) {
        goals.Update();
        const int step = Scroll() - last;
        EXPECT_GT(step, -1);
        EXPECT_LE(static_cast<float>(step), lastStep);
        lastStep = static_cast<float>(step);
        last = Scroll();
        ++frames;
    }
    EXPECT_GT(frames, 50);
    EXPECT_LT(frames, 200);
    EXPECT_EQ(Velocity(), 0.0f);

    struct Case {
        int move;
        float velocity;
    };
    for (const Case c : {Case{2, 0.0f}, Case{-2, 0.0f}, Case{3, 3.0f}, Case{-50, -50.0f}}) {
        Drag(400, 400 - c.move);
        EXPECT_FLOAT_EQ(Velocity(), c.velocity);
        goals.OnMouse(kivMouse_LeftDown, 500, 400);  // a press stops it
        goals.OnMouse(kivMouse_LeftUp, 500, 400);
        EXPECT_EQ(Velocity(), 0.0f);
    }
}

TEST_F(GoalsTest, ComingBackKeepsThePlaceButNotTheGlide) {
    Drag(600, 500);
    goals.Update();
    const int kept = Scroll();
    ASSERT_NE(Velocity(), 0.0f);
    goals.OnActivate(false);
    goals.OnActivate(true);
    EXPECT_EQ(Scroll(), kept);
    EXPECT_EQ(Velocity(), 0.0f);
}

TEST_F(GoalsTest, DoneAndEscReturnToTheHouse) {
    state->SetGameMode(10);
    EXPECT_TRUE(goals.OnKey(kivKey_Pressed, kivKey_Esc, 0));
    EXPECT_EQ(state->GetGameMode(), 0);
    EXPECT_EQ(state->GetPreviousGameMode(), 10);
    state->SetGameMode(10);
    EXPECT_TRUE(goals.OnSystem(kivNotify_Clicked, CAchievementsScene::kDoneId));
    EXPECT_EQ(state->GetGameMode(), 0);
}

}  // namespace
