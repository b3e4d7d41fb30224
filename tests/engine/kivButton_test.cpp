// Push buttons and radio buttons driven by mouse events through the event manager.
#include "engine/kivButton.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/kivImage.h"
#include "engine/kivRadioButton.h"
#include "tests/engine/kivControlTestSupport.h"

namespace {

using kivtest::SceneControlTest;

constexpr int kId = 7;

// button3.png: three 20 x 10 cells (red, green, blue), each with its five leftmost
// columns transparent. The button sits at (10, 20) in a scene at (100, 50), so its
// screen rectangle runs from (110, 70) to (130, 80), edges included.
class ButtonTest : public SceneControlTest {
protected:
    void SetUp() override {
        SceneControlTest::SetUp();
        // A skip in the base SetUp ends only that function, so this one has to return by itself
        // before it uses what the base did not set up.
        if (IsSkipped()) return;
        CopyFixtureImage("button3.png");
        grid = std::make_unique<kivImageGrid>("button3.png", 3, 1);
    }
    void TearDown() override {
        // The buttons were given a bare pointer to the grid, so the base is torn down first and
        // the grid is released after it.
        SceneControlTest::TearDown();
        grid.reset();
    }
    // Each call adds another button with the same id at the same place, so a test that needs
    // several in turn has to remove the old one first.
    kivButton* MakeButton(bool pixelHitTest = false) {
        return Add<kivButton>(kId, grid.get(), 10, 20, &scene, pixelHitTest);
    }
    std::unique_ptr<kivImageGrid> grid;
};

TEST_F(ButtonTest, HoverPressAndReleaseInsideClick) {
    kivButton* b = MakeButton();
    EXPECT_FALSE(Move(115, 75)) << "a move passes on to the handlers behind";
    EXPECT_EQ(b->GetState(), kivButton_Hover);
    // Unlike the move, a press on the button is consumed. It sends no note yet: the click is
    // reported only by the release.
    EXPECT_TRUE(Press(115, 75));
    EXPECT_EQ(b->GetState(), kivButton_Pressed);
    EXPECT_TRUE(scene.notes.empty());
    EXPECT_TRUE(Release(116, 76));
    EXPECT_EQ(b->GetState(), kivButton_Hover);
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(scene.Ids(kivNotify_Clicked), std::vector<int>{kId});
    Move(300, 200);
    EXPECT_EQ(b->GetState(), kivButton_Normal);
}

TEST_F(ButtonTest, PressAndReleaseSequences) {
    struct Step {
        char what;  // m move, p press, r release
        int x, y;
    };
    // lastResult is what the final step returned. Each note pairs a notification code with the
    // control's id: 8 is a click, 9 a release whose press happened elsewhere.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool lastResult;
        uint32_t state;
        std::vector<std::pair<int, int>> notes;
    };
    const Case cases[] = {
        {"press inside, drag out, release outside",
         {{'p', 115, 75}, {'m', 200, 200}, {'r', 200, 200}}, false, kivButton_Normal, {}},
        {"press inside, leave and come back: pressed again, then a click",
         {{'p', 115, 75}, {'m', 200, 200}, {'m', 120, 75}, {'r', 120, 75}}, true, kivButton_Hover, {{8, kId}}},
        {"press outside, release inside asks the parent",
         {{'p', 10, 10}, {'r', 115, 75}}, false, kivButton_Hover, {{9, kId}}},
        {"right and bottom edges are inside", {{'p', 130, 80}, {'r', 130, 80}}, true, kivButton_Hover, {{8, kId}}},
        {"one past the right edge is outside", {{'p', 131, 75}, {'r', 131, 75}}, false, kivButton_Normal, {}},
        {"one past the bottom edge is outside", {{'p', 115, 81}, {'r', 115, 81}}, false, kivButton_Normal, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.notes.clear();
        // A new button for each case keeps hover and press state from carrying over into the next.
        kivButton* b = MakeButton();
        bool result = false;
        for (const Step& s : c.steps)
            result = s.what == 'm' ? Move(s.x, s.y) : s.what == 'p' ? Press(s.x, s.y) : Release(s.x, s.y);
        EXPECT_EQ(result, c.lastResult);
        EXPECT_EQ(b->GetState(), c.state);
        EXPECT_FALSE(b->IsPressed());
        EXPECT_EQ(scene.notes, c.notes);
        // The button leaves the scene before it is deleted, so that the scene does not keep a
        // pointer to it and the next button stands alone at this spot.
        scene.RemoveChild(b);
        delete b;
    }
}

TEST_F(ButtonTest, ReleaseWithoutPressAnswersWhatTheParentAnswers) {
    MakeButton();
    // The table above ran the same press and release with the default answer and got false. With
    // the parent answering true the release returns true, so the result is the parent's.
    scene.answer = true;
    Press(10, 10);
    EXPECT_TRUE(Release(115, 75));
    EXPECT_EQ(scene.Ids(kivNotify_ReleasedWithoutPress), std::vector<int>{kId});
}

TEST_F(ButtonTest, PixelHitTestSkipsTransparentPixels) {
    MakeButton(true);
    // Screen column 112 is 112 - 110 = 2 in the cell, one of the five clear ones, while 120 falls
    // on column 10, which is opaque.
    Press(112, 75);  // column 2 of the cell: transparent
    Release(112, 75);
    EXPECT_TRUE(scene.notes.empty());
    Press(120, 75);
    Release(120, 75);
    EXPECT_EQ(scene.Ids(kivNotify_Clicked), std::vector<int>{kId});
}

TEST_F(ButtonTest, HiddenOrInactiveButtonsNeitherTakeInputNorDraw) {
    kivButton* b = MakeButton();
    b->SetVisible(false);
    EXPECT_FALSE(Press(120, 75));
    EXPECT_FALSE(Release(120, 75));
    b->Draw();
    // A right edge of 0 stands for an empty changed area: the draw touched nothing.
    EXPECT_EQ(Changed().right, 0);
    EXPECT_TRUE(scene.notes.empty());

    b->SetVisible(true);
    // The button itself is visible again; the inactive scene alone is enough to stop its drawing
    // and input.
    scene.SetActive(false);
    b->Draw();
    EXPECT_EQ(Changed().right, 0);
    EXPECT_FALSE(Press(120, 75));
}

TEST_F(ButtonTest, DrawsTheCellOfItsState) {
    kivButton* b = MakeButton();
    b->Draw();
    EXPECT_EQ(Rgb(120, 75), Colour(255, 0, 0));
    EXPECT_EQ(Rgb(111, 75), kBackground) << "transparent pixels leave the background";
    Move(120, 75);
    // Moving or pressing only changes the state, so the button is drawn again before each colour
    // check.
    b->Draw();
    EXPECT_EQ(Rgb(120, 75), Colour(0, 255, 0));
    Press(120, 75);
    b->Draw();
    EXPECT_EQ(Rgb(120, 75), Colour(0, 0, 255));
    EXPECT_EQ(b->GetWidth(), 20);
    EXPECT_EQ(b->GetHeight(), 10);
}

TEST_F(ButtonTest, TextButtonIsSizedByItsLabelAndShiftsItWhenPressed) {
    kivButton* b = Add<kivButton>(3, nullptr, 40, 60, &scene, false);
    b->SetLabel("ab", kivColour_White, kivColour_White, kivColour_White, nullptr);
    kivRect r;
    b->GetRect(&r);
    EXPECT_EQ(r.left, 138);  // (40 - 2) + 100
    EXPECT_EQ(r.top, 108);
    EXPECT_EQ(b->GetWidth(), 24);   // 20 + 2 on each side
    EXPECT_EQ(b->GetHeight(), 24);  // one line of 20 + 2 on each side
    b->Draw();
    // The label starts 2 pixels inside the button, at 138 + 2 = 140 and 108 + 2 = 110. Two letters
    // of 10 by 20 end at 160 and 130, both exclusive.
    const kivRect drawn = Changed();
    EXPECT_EQ(drawn.left, 140);
    EXPECT_EQ(drawn.top, 110);
    EXPECT_EQ(drawn.right, 160);
    EXPECT_EQ(drawn.bottom, 130);

    // Cleared so that the changed area covers only the pressed drawing, whose label sits 2 pixels
    // further right and down.
    ClearScreen();
    Press(150, 120);
    b->Draw();
    EXPECT_EQ(Changed().left, 142);
    EXPECT_EQ(Changed().top, 112);
}

TEST_F(ButtonTest, AButtonWhosePictureIsMissingIsAClickableTextButton) {
    kivImageGrid missing("absent.png", 3, 1);
    // The pixel hit test is switched on, yet there is no picture to test against, so a click
    // anywhere in the label's rectangle has to count.
    kivButton* b = Add<kivButton>(4, &missing, 40, 60, &scene, true);
    b->SetLabel("ab", kivColour_White, kivColour_White, kivColour_White, nullptr);
    EXPECT_EQ(b->GetWidth(), 24) << "sized by its label, not by the stand-in picture";
    EXPECT_EQ(b->GetHeight(), 24);
    Press(141, 111);
    Release(141, 111);
    EXPECT_EQ(scene.Ids(kivNotify_Clicked), std::vector<int>{4});
    b->Draw();
    EXPECT_EQ(Changed().left, 140) << "the label shows";
}

TEST_F(ButtonTest, DeactivationResetsTheState) {
    kivButton* b = MakeButton();
    Press(120, 75);
    // Deactivated while still pressed: the press must be dropped and the button must leave the
    // event manager, or a later release could still count as a click.
    b->SetActive(false);
    EXPECT_EQ(b->GetState(), kivButton_Normal);
    EXPECT_FALSE(b->IsPressed());
    EXPECT_FALSE(mgr()->IsRegistered(b->GetImpl()));
}

// ---- Radio buttons ----------------------------------------------------------------------

// Six 10 x 10 cells: unchecked normal, hover, pressed, then the same checked.
class RadioTest : public SceneControlTest {
protected:
    void SetUp() override {
        SceneControlTest::SetUp();
        if (IsSkipped()) return;
        WriteGridBmp("radio.bmp", 6, 1, 10, 10, {0x110000, 0x220000, 0x330000, 0x440000, 0x550000, 0x660000});
        grid = std::make_unique<kivImageGrid>("radio.bmp", 6, 1);
        // The ids run from 20 to 22 and the buttons stand 20 pixels apart. They start without a
        // group, which a test forms through SetGroupNext.
        for (int i = 0; i < 3; ++i) radios[i] = Add<kivRadioButton>(20 + i, grid.get(), 0, 20 * i, &scene, nullptr, 0, nullptr);
    }
    void TearDown() override {
        SceneControlTest::TearDown();
        grid.reset();
    }
    // The scene starts at (100, 50), so the point is 5 pixels into the 10 by 10 cell of button i.
    void Click(int i) {
        Press(105, 55 + 20 * i);
        Release(105, 55 + 20 * i);
    }
    // Links 0 to 1, 1 to 2 and 2 back to 0. The chain must close for a walk from any member to
    // reach the others and end where it began.
    void Ring() {
        for (int i = 0; i < 3; ++i) radios[i]->SetGroupNext(radios[(i + 1) % 3]);
    }
    std::vector<bool> Checked() const {
        return {radios[0]->IsChecked(), radios[1]->IsChecked(), radios[2]->IsChecked()};
    }
    std::unique_ptr<kivImageGrid> grid;
    kivRadioButton* radios[3] = {};
};

TEST_F(RadioTest, GroupedButtonsCheckOneAndNotifyEveryClick) {
    Ring();
    radios[0]->SetChecked(true);
    Click(1);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false}));
    Click(1);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(scene.Ids(kivNotify_Clicked), (std::vector<int>{21, 21}));
    // State 1 is hover, since the mouse is still over the button. Being checked is not part of the
    // state; it only picks the second half of the grid when drawing.
    EXPECT_EQ(radios[1]->GetState(), 1u);
}

TEST_F(RadioTest, UngroupedButtonToggles) {
    Click(2);
    EXPECT_TRUE(radios[2]->IsChecked());
    Click(2);
    EXPECT_FALSE(radios[2]->IsChecked());
    // A release whose press began elsewhere takes the event but clicks nothing.
    Press(300, 250);
    // A push button would return its parent's answer here, while a radio button takes the release.
    // The two notes counted below are from the earlier clicks.
    EXPECT_TRUE(Release(105, 95));
    EXPECT_FALSE(radios[2]->IsChecked());
    EXPECT_EQ(scene.Ids(kivNotify_Clicked).size(), 2u);
}

TEST_F(RadioTest, AGroupThatClosesElsewhereDoesNotHang) {
    radios[0]->SetGroupNext(radios[1]);
    radios[1]->SetGroupNext(radios[2]);
    radios[2]->SetGroupNext(radios[1]);  // never comes back to the first
    radios[1]->SetChecked(true);
    radios[2]->SetChecked(true);
    // The walk goes from 0 to 1, 2, 1, 2 and so on, so waiting to meet button 0 again would never
    // end. It must stop by itself after unchecking both others.
    Click(0);
    EXPECT_EQ(Checked(), (std::vector<bool>{true, false, false}));
}

TEST_F(RadioTest, DrawsTheCheckedHalfOfTheGrid) {
    const Uint32 dark[] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    struct Case {
        bool checked;
        const char* action;  // "", "hover", "press"
        int cell;
    };
    const Case cases[] = {
        {false, "", 0}, {false, "hover", 1}, {false, "press", 2},
        {true, "", 3},  {true, "hover", 4},  {true, "press", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cell));
        radios[0]->SetChecked(c.checked);
        // Moves off the button first, so that a hover left by the previous case does not decide
        // the cell drawn.
        Move(300, 250);
        if (std::string(c.action) == "hover") Move(105, 55);
        if (std::string(c.action) == "press") Press(105, 55);
        radios[0]->Draw();
        EXPECT_EQ(Rgb(105, 55), Colour(static_cast<int>(dark[c.cell]), 0, 0));
        // Released away from the button, so the press ends without a click that would change the
        // checked state.
        Release(300, 250);
    }
}

TEST_F(RadioTest, WidthCountsTheLabel) {
    kivRadioButton* labelled = Add<kivRadioButton>(30, grid.get(), 0, 100, &scene, "abc", kivColour_White, nullptr);
    // The cell's 10, three letters of 10 each, and 5 more for the space between and around them:
    // 45 in all.
    EXPECT_EQ(labelled->GetWidth(), 10 + 30 + 5);
    EXPECT_EQ(labelled->GetHeight(), 10);
    labelled->Draw();
    // The label starts 4 pixels right of the cell (whose right edge is included).
    EXPECT_EQ(Rgb(100 + 10 + 4, 150 + 5), Colour(255, 255, 255));
    EXPECT_EQ(Rgb(100 + 10 + 3, 150 + 5), kBackground);
}

}  // namespace
