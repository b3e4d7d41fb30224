// Hints: the delay, where the box appears and stays, and keeping it on the screen.
#include "engine/kivHintControl.h"

#include <gtest/gtest.h>

#include "engine/kivButton.h"
#include "engine/kivTiledBackground.h"
#include "tests/engine/kivControlTestSupport.h"

namespace {

using kivtest::SceneControlTest;

// The hint box of "hi" (20 x 20 in the test font) placed at p: the text box grown by 2,
// then by 8 for the border.
kivRect PlainHintAt(int x, int y) { return {x - 10, y - 10, x + 30, y + 30}; }

void ExpectRect(const kivRect& got, const kivRect& want) {
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
}

class HintTest : public SceneControlTest {};

TEST_F(HintTest, ShowsAfterTheDelayWhereThePointerWasAndStaysThere) {
    kivButton* b = Add<kivButton>(1, nullptr, 10, 20, &scene, false);
    b->SetLabelText("abcd", nullptr);  // 44 x 24 from (108, 68)
    b->SetHint("hi", kivColour_Default, nullptr, nullptr);

    Move(115, 75);  // at 1000: shows at 1500
    s_now = 1499;
    WarpMouse(118, 77);
    b->DrawHint();
    EXPECT_EQ(Changed().right, 0) << "nothing before the delay is over";

    s_now = 1500;
    b->DrawHint();
    ExpectRect(Changed(), PlainHintAt(118 + 34, 77 + 30));

    ClearScreen();
    Move(140, 80);
    WarpMouse(140, 80);
    b->DrawHint();
    ExpectRect(Changed(), PlainHintAt(118 + 34, 77 + 30));

    ClearScreen();
    Press(140, 80);
    b->DrawHint();
    EXPECT_EQ(Changed().right, 0) << "a press hides the hint";
    Release(140, 80);

    s_now = 3000;
    Move(141, 80);  // a new wait starts
    s_now = 3499;
    b->DrawHint();
    EXPECT_EQ(Changed().right, 0);
    s_now = 3500;
    b->DrawHint();
    EXPECT_NE(Changed().right, 0);
}

TEST_F(HintTest, PlainHintControlPassesEventsOnAndStaysOnScreen) {
    auto* hint = Add<kivHintControl>(5, kivRect{250, 0, 299, 30}, &scene, "hi", kivColour_Default, nullptr, nullptr);
    hint->SetHintDelay(0);
    EXPECT_FALSE(Move(395, 60));
    WarpMouse(395, 60);
    hint->DrawHint();
    // Placed at (429, 90), the box would reach x 459; it is moved left to end at 400.
    ExpectRect(Changed(), {360, 80, 400, 120});

    ClearScreen();
    Move(50, 60);  // outside: the hover ends
    hint->DrawHint();
    EXPECT_EQ(Changed().right, 0);
}

// A frame painter that paints nothing and reports a fixed size.
struct FixedPainter : kivBackground {
    void SetSize(int w, int h) override {
        askedW = w;
        askedH = h;
    }
    int GetWidth() override { return 60; }
    int GetHeight() override { return 40; }
    void Draw(int x, int y, float) override { drawnAt = {x, y}; }
    int askedW = 0, askedH = 0;
    kivPoint drawnAt = {-1, -1};
};

TEST_F(HintTest, FramedHintCentresTheTextInThePaintersBox) {
    FixedPainter painter;
    auto* hint = Add<kivHintControl>(5, kivRect{0, 0, 100, 100}, &scene, "hi", kivColour_Default, nullptr, &painter);
    hint->SetHintDelay(0);
    Move(110, 60);
    WarpMouse(110, 60);
    hint->DrawHint();
    EXPECT_EQ(painter.askedW, 24);
    EXPECT_EQ(painter.askedH, 24);
    EXPECT_EQ(painter.drawnAt.x, 144);
    EXPECT_EQ(painter.drawnAt.y, 90);
    ExpectRect(Changed(), {144 + 18, 90 + 8, 144 + 38, 90 + 28});
}

TEST_F(HintTest, KeepRectOnScreenTable) {
    struct Case {
        kivRect in, out;
    };
    const Case cases[] = {
        {{-5, 10, 15, 30}, {0, 10, 20, 30}},
        {{390, 10, 410, 30}, {380, 10, 400, 30}},
        {{10, -3, 30, 7}, {10, 0, 30, 10}},
        {{10, 295, 30, 305}, {10, 290, 30, 300}},
        {{-10, 0, 420, 20}, {-30, 0, 400, 20}},  // wider than the screen: ends at the right edge
    };
    for (const Case& c : cases) {
        kivRect r = c.in;
        kivHintControlImpl::KeepRectOnScreen(screen, &r);
        ExpectRect(r, c.out);
    }
}

}  // namespace
