/*
 * Drives the achievements list through its mouse, key, button and frame entry points and reads
 * back scroll, velocity and visible panels. A drag moves the scroll at once and leaves a velocity
 * at release, which Update then spends frame by frame. A test that runs no frames therefore sees
 * the drags alone, and one that does sees the glide as well. The scene is part of the fixture, so
 * each test starts with a fresh list at its top.
 */
#include "screens/CAchievementsScene.h"

#include <gtest/gtest.h>

#include <string>

#include "core/theTipManager.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "tests/core/GameStateFixture.h"
#include "tests/screens/PulledList.h"

namespace {

// The scene is a member, so it is built before SetUp runs and destroyed after TearDown.
class GoalsTest : public kivtest::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        theTipManager::Get().Reset();
        // A tip dialog asked for during a test is answered with 0 at once, so no test depends on
        // one being shown.
        theTipManagerLinks::Get().showDialog = [](const TipDialogRequest&, kivScene*) { return 0; };
    }
    void TearDown() override {
        theTipManager::Get().Reset();
        theTipManagerLinks::Get().Clear();
        GameStateTest::TearDown();
    }
    // Presses at y0, moves to y1 in one step and lets go.
    void Drag(int y0, int y1) {
        // The scroll grows by y0 - y1, so Drag(600, 400) goes 200 pixels further down the list. No
        // frame runs here, so the velocity left by the release moves nothing yet.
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
    // 60 drags of 100 pixels ask for 6000, more than the 5483 there are, so the list has to stop
    // exactly at its end.
    for (int i = 0; i < 60; ++i) Drag(700, 600);
    EXPECT_EQ(Scroll(), 5483);
    panels = goals.VisiblePanels();
    EXPECT_EQ(panels.back().achievement, 92);
    EXPECT_EQ(panels.back().top + CAchievementsScene::kPanelHeight, 768 - 28);
    Drag(100, 700);  // far past the top
    // The way back counts from the clamped end: 5483 - 600 = 4883.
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
    // The limit of 1000 frames ends the loop should the glide never stop. Scroll is in whole
    // pixels, so two steps in a row may be equal, but none may grow or turn back.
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
    // A move of 2 pixels either way leaves no glide. From 3 pixels on the velocity is the distance
    // moved, sign included, up to the 120 seen above.
    for (const Case c : {Case{2, 0.0f}, Case{-2, 0.0f}, Case{3, 3.0f}, Case{-50, -50.0f}}) {
        Drag(400, 400 - c.move);
        EXPECT_FLOAT_EQ(Velocity(), c.velocity);
        goals.OnMouse(kivMouse_LeftDown, 500, 400);  // a press stops it
        goals.OnMouse(kivMouse_LeftUp, 500, 400);
        EXPECT_EQ(Velocity(), 0.0f);
    }
}

// The list pulled both ways from its top and from its end, slowly and with a flick: it
// shows the goals one scroll on, and a pull or a glide past an end stops there.
TEST_F(GoalsTest, PulledEitherWayFromEitherEndTheListStopsAtItsEnds) {
    constexpr int kEnd = 5483;
    // A flicked case counts the pull and the glide together: 10 pixels by hand and 159 of glide
    // make 169.
    struct Case {
        int from;
        int pointer;  // how far the pointer moves down; the list follows it
        bool flick;
        int to;
        int first, last;  // the goals drawn
    } const cases[] = {
        {0, -100, false, 100, 1, 11},       {0, 100, false, 0, 0, 10},         {kEnd, -100, false, kEnd, 83, 92},
        {kEnd, 100, false, kEnd - 100, 81, 91}, {0, -10, true, 169, 2, 12},    {0, 10, true, 0, 0, 10},
        {kEnd, -10, true, kEnd, 83, 92},    {kEnd, 10, true, kEnd - 169, 80, 90},
    };
    kivtest::PulledList list;
    list.mouse = [this](int type, int x, int y) { goals.OnMouse(type, x, y); };
    list.frame = [this] { goals.Update(); };
    list.velocity = [this] { return Velocity(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.flick ? " flicked " : " pulled ") + std::to_string(c.pointer));
        // Each drag covers 600 pixels, so ten reach either end, and the stop there lands on it
        // exactly. The limit of 20 only keeps a stuck list from looping forever.
        for (int i = 0; i < 20 && Scroll() != c.from; ++i) Drag(c.from > Scroll() ? 700 : 100, c.from > Scroll() ? 100 : 700);
        ASSERT_EQ(Scroll(), c.from);
        kivtest::Pull(list, 500, 400, c.pointer, c.flick);
        EXPECT_EQ(Velocity(), 0.0f);
        EXPECT_EQ(Scroll(), c.to);
        const auto panels = goals.VisiblePanels();
        ASSERT_FALSE(panels.empty());
        EXPECT_EQ(panels.front().achievement, c.first);
        EXPECT_EQ(panels.back().achievement, c.last);
    }
}

TEST_F(GoalsTest, ComingBackKeepsThePlaceButNotTheGlide) {
    Drag(600, 500);
    goals.Update();
    const int kept = Scroll();
    // The glide must still be under way here, or the zero velocity at the end would prove nothing.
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
    // Esc has already moved the mode to 0, so it is set again for the button to have something to
    // change.
    state->SetGameMode(10);
    EXPECT_TRUE(goals.OnSystem(kivNotify_Clicked, CAchievementsScene::kDoneId));
    EXPECT_EQ(state->GetGameMode(), 0);
}

}  // namespace
