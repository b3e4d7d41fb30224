/*
 * Checks the message box in its plain, styled and letter forms: how its size follows from text,
 * buttons and picture, and what it answers. Layout tests create a box without running it and
 * compare positions with sums worked out from the button and label sizes. The answer is 0 for the
 * first button and -1 for the second or for a box that ends with no press. One test runs the modal
 * loop for real and feeds it a key from inside.
 */
#include "events/dialogs/theMessageBoxDlg.h"

#include <gtest/gtest.h>

#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivFont.h"
#include "engine/kivGameThreadQueue.h"
#include "engine/kivTextControl.h"

#include <functional>
#include "tests/events/DialogTestSupport.h"

namespace {

// Draw has to be defined before a scene can be created; the tests need only a parent that can be
// active or not.
struct Backdrop : kivScene {
    void Draw() override {}
};

class MessageBox : public kivtest::ScreenGameTest {
protected:
    void SetUp() override {
        ScreenGameTest::SetUp();
        if (IsSkipped()) return;
        WritePicture(237, 270, 40, 0x00A000);  // three 90 x 40 cells
        WritePicture(239, 270, 40, 0xA00000);
    }
    static int Width(const theMessageBoxDlg& box) { return box.GetFrame()->GetWidth(); }
    static int Height(const theMessageBoxDlg& box) { return box.GetFrame()->GetHeight(); }
    static int TileWidth(const theMessageBoxDlg& box) { return box.GetFrame()->GetTileWidth(); }
    // GetRect counts from the screen's corner, so the dialog's own corner is taken off to compare
    // places within the box.
    static kivRect Relative(const theMessageBoxDlg& box, kivControl* c) {
        kivRect dialog, r;
        box.GetRect(&dialog);
        c->GetRect(&r);
        return {r.left - dialog.left, r.top - dialog.top, r.right - dialog.left, r.bottom - dialog.top};
    }
};

TEST_F(MessageBox, TextBoxIsAsWideAsItsTextOrItsButtonsAndPlacesTheSecondButton) {
    // Long enough for the text, and not the buttons, to set the width.
    const std::string wide(60, 'W');
    struct Case {
        const char* text;
        bool cancel;
    };
    const Case cases[] = {{"Hi", false}, {"Hi", true}, {wide.c_str(), false}, {wide.c_str(), true}};
    for (const Case& c : cases) {
        auto box = theMessageBoxDlg::CreateWithText(c.text, 0, c.cancel, nullptr, nullptr);
        kivButton* b1 = box->GetButton(1);
        const int w = b1->GetWidth(), h = b1->GetHeight();
        // Two buttons with half a button between them: w + w / 2 + w. For a width of 90 that is
        // 225, and the second button starts 135 after the first.
        const int span = c.cancel ? w * 5 / 2 : w;
        const int needed = std::max(span + 60, box->GetLabel()->GetWidth() + 60);
        EXPECT_GE(Width(*box), needed) << c.text;
        // The frame is built from whole tiles, so its width is the needed one or up to a tile
        // more.
        EXPECT_LT(Width(*box), needed + TileWidth(*box)) << "the frame rounds up by less than a tile";
        const kivRect r1 = Relative(*box, b1);
        EXPECT_EQ(r1.left, (Width(*box) - span) / 2);
        // Leaves 24 pixels between the button and the bottom edge.
        EXPECT_EQ(r1.top, Height(*box) - (h + 24));
        ASSERT_EQ(box->GetButton(2) != nullptr, c.cancel);
        if (c.cancel) {
            EXPECT_EQ(Relative(*box, box->GetButton(2)).left, r1.left + w * 3 / 2);
        }
        const kivRect label = Relative(*box, box->GetLabel());
        // Halving whole numbers can shift the middle by one pixel.
        EXPECT_NEAR((label.left + label.right) / 2, Width(*box) / 2, 1) << "the text is centred";
    }
}

TEST_F(MessageBox, LabelsFollowTheButtonStyleAndTheTextFormTakesThemSecondFirst) {
    auto yesNo = theMessageBoxDlg::CreateWithIdStyled(28, 0, 2, nullptr, nullptr);
    ASSERT_NE(yesNo->GetButton(2), nullptr);
    // The label after the cancel flag belongs to the second button and the one after that to the
    // first. Null keeps the standard label, here OK.
    auto relabelled = theMessageBoxDlg::CreateWithText("Sure?", 0, true, "Keep", nullptr);
    ASSERT_NE(relabelled->GetButton(2), nullptr);
    EXPECT_EQ(relabelled->GetButton(1)->GetImpl()->m_label, std::string("OK"));
    EXPECT_EQ(relabelled->GetButton(2)->GetImpl()->m_label, std::string("Keep"));
    EXPECT_EQ(yesNo->GetButton(1)->GetImpl()->m_label, std::string("Yes"));
    EXPECT_EQ(yesNo->GetButton(2)->GetImpl()->m_label, std::string("No"));
}

TEST_F(MessageBox, ReturnAnswersTheFirstButtonEscTheSecondAndTheFirstAnswerHolds) {
    struct Case {
        int key;
        bool cancel;
        int result;
    };
    // Esc gives -1 even when there is no second button.
    const Case cases[] = {{kivKey_Return, false, 0}, {kivKey_Esc, false, -1}, {kivKey_Return, true, 0},
                          {kivKey_Esc, true, -1}};
    for (const Case& c : cases) {
        auto box = theMessageBoxDlg::CreateWithId(28, 0, c.cancel);
        EXPECT_TRUE(box->OnKey(kivKey_Pressed, c.key, 0));
        EXPECT_EQ(box->GetResultValue(), c.result);
        EXPECT_TRUE(box->IsFadingOut());
        // Presses the opposite button: 2 after an answer of 0, 1 after -1. The stored answer must
        // not change.
        box->OnSystem(kivNotify_Clicked, c.result == 0 ? 2 : 1);  // a late press during the fade
        EXPECT_EQ(box->GetResultValue(), c.result);
    }
    auto box = theMessageBoxDlg::CreateWithId(28, 0, false);
    EXPECT_FALSE(box->OnKey(kivKey_Pressed, 'a', 'a'));
    // Only the pressed event counts; the same key arriving as a character is refused.
    EXPECT_FALSE(box->OnKey(kivKey_Char, kivKey_Return, 0));
    EXPECT_FALSE(box->OnSystem(12, 1));
}

TEST_F(MessageBox, ABoxThatEndsWithoutAPressAnswersMinusOne) {
    // Never made active, so the box over it ends at once with no answer.
    Backdrop inactive;
    EXPECT_EQ(ShowMessageBoxText(&inactive, "Gone", 0, false), -1);
    EXPECT_EQ(ShowMessageBoxById(nullptr, 28, 0, false), -1);
    Backdrop parent;
    parent.SetActive(true);
    // Asked for before the box is shown, so here the quit ends it although the parent is active.
    screen->RequestQuit();
    EXPECT_EQ(ShowLetterBox(&parent, "Title", 0, "Body", 1), -1);
    parent.SetActive(false);
}

TEST_F(MessageBox, ModalBoxRunsUntilReturnAndFadesOut) {
    Backdrop parent;
    parent.SetActive(true);
    int frames = 0;
    // Return arrives through the event manager once the box runs; a box that never
    // ends is stopped by a quit request so that the test cannot hang.
    std::function<void()> step = [&] {
        ++frames;
        if (frames == 3) kivEventManager::GetInstance()->DispatchKey(kivKey_Pressed, kivKey_Return, 0);
        if (frames > 200) screen->RequestQuit();
        // Posts itself again, so it runs once more each time the queue is served. That is the only
        // way to act while the modal call below has not returned.
        kivGameThreadQueue::Get().Post(step, this);
    };
    kivGameThreadQueue::Get().Post(step, this);
    EXPECT_EQ(ShowMessageBoxStyled(&parent, 28, 2, nullptr, nullptr), 0);
    // The step refers to locals of this test and is still queued, so it has to be removed before
    // they go.
    kivGameThreadQueue::Get().Cancel(this);
    // The quit is only asked for from frame 201 on, so a lower count shows that the key did it.
    EXPECT_LT(frames, 200) << "Return ended the box, not the quit";
    parent.SetActive(false);
}

TEST_F(MessageBox, LetterWithoutTitleCountsFourHundredPixelsAndAWidePictureWidensTheWrap) {
    auto plain = theMessageBoxDlg::CreateLetter(nullptr, 0, "Dear family, all is well.", 1);
    // The missing title counts as 400 pixels, and 60 are added: 460.
    EXPECT_EQ(plain->GetWrapWidth(), 460);
    EXPECT_EQ(plain->GetLabel(), nullptr);
    EXPECT_EQ(plain->GetTextColour(), kivPackColour(5, 76, 128, 255));
    kivRect rect;
    plain->GetRect(&rect);
    // The 460-pixel text with 30 on each side makes 520. A frame 560 wide would put the text at 30
    // + 20 = 50 from its left edge.
    EXPECT_EQ(plain->GetBodyPosition().x, rect.left + 30 + (Width(*plain) - 520) / 2);

    WritePicture(376, 700, 40, 0x00FF00);
    auto pictured = theMessageBoxDlg::CreateLetter("News", 376, "Look at this.", 0);
    ASSERT_NE(pictured->GetPicture(), nullptr);
    // The picture is wider than the text would be, so its 700 pixels become the wrap width.
    EXPECT_EQ(pictured->GetWrapWidth(), 700);
    pictured->GetRect(&rect);
    EXPECT_EQ(pictured->GetPicturePosition().x, rect.left + (Width(*pictured) - 700) / 2);
    const int titleHeight = pictured->GetLabel()->GetHeight();
    // The text begins below the 40-pixel picture, after a gap of 20.
    EXPECT_EQ(pictured->GetBodyPosition().y - pictured->GetPicturePosition().y, 20 + 40);
    EXPECT_GT(titleHeight, 0);
}

}  // namespace
