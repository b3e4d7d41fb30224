#include "events/dialogs/theTipDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/theTipManager.h"
#include "engine/kivControl.h"
#include "engine/kivGameThreadQueue.h"
#include "tests/core/GameStateFixture.h"
#include "tests/events/DialogTestSupport.h"
#include "world/theHouseOverlay.h"

namespace {

class TipDialog : public kivtest::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        state->SetGameMode(0);
        theTipManager::Get().Reset();
    }
    void TearDown() override {
        theTipManager::Get().Reset();
        GameStateTest::TearDown();
    }
};

}  // namespace

TEST_F(TipDialog, FollowUpTipClosesItselfOnceItsSuccessorWaits) {
    theTipDialog dialog(1987, 0, 0, 0, false);
    EXPECT_TRUE(dialog.IsTutorial());
    EXPECT_EQ(dialog.GetResult(), 1u);
    dialog.DrawContent();
    kivClock::Advance(2);
    dialog.DrawContent();
    EXPECT_FALSE(dialog.IsFadingOut());  // nothing waits yet
    theTipManager::Get().RequestTip(2013, 0, false);
    kivClock::Advance(1);
    dialog.DrawContent();  // 3 s after it appeared: it goes at once
    EXPECT_TRUE(dialog.IsFadingOut());
    EXPECT_EQ(dialog.GetResult(), 1u);
}

TEST_F(TipDialog, EarlySuccessorWaitsForThreeSecondsAndOkEndsWithResultZero) {
    theTipManager::Get().RequestTip(2013, 0, false);
    theTipDialog early(1989, 0, 0, 0, false);
    kivClock::Advance(2);
    early.DrawContent();
    EXPECT_FALSE(early.IsFadingOut());
    kivClock::Advance(2);
    early.DrawContent();
    EXPECT_TRUE(early.IsFadingOut());

    theTipDialog plain(2030, 0, 0, 0, false);
    EXPECT_FALSE(plain.IsTutorial());
    EXPECT_FALSE(plain.OnSystem(kivNotify_Clicked, 5));
    EXPECT_TRUE(plain.OnSystem(kivNotify_Clicked, theTipDialog::kOkId));
    EXPECT_EQ(plain.GetResult(), 0u);
}

TEST_F(TipDialog, WorldArrowLeavesTheHouseOverlayWithTheDialog) {
    int marker = 0;
    {
        theTipDialog dialog(1993, 2, 826, 1358, true);
        theHouseOverlay::Get().SetPointerImage(reinterpret_cast<kivImage*>(&marker), 1, 2);
    }
    EXPECT_EQ(theHouseOverlay::Get().GetPointerImage(), nullptr);
}

namespace {

struct CountingBackdrop : kivScene {
    void Draw() override {}
    void Update() override { ++updates; }
    int updates = 0;
};

using ModalTip = kivtest::ScreenGameTest;

}  // namespace

// The family tree's tip holds the screen until it is answered: the scene underneath
// stands still, and the arrow bobs above the New Generation button.
TEST_F(ModalTip, NewGenerationTipIsModalWithItsArrowOnTheButton) {
    WritePicture(318, 40, 40, 0xFFD000);
    state->SetGameMode(8);
    CountingBackdrop parent;
    parent.SetActive(true);
    int frames = 0;
    int parentUpdates = -1;
    Uint32 arrowPixel = 0;
    std::function<void()> step = [&] {
        ++frames;
        if (frames == 3 * kivTiledDialog::kFadeSteps) {  // twice a frame: past the fade-in
            parentUpdates = parent.updates;
            arrowPixel = PixelAt(453, 100);  // inside the arrow wherever it bobs
            parent.SetActive(false);  // the tree is left: the tip goes with it
        }
        if (frames > 200) screen->RequestQuit();
        kivGameThreadQueue::Get().Post(step, this);
    };
    kivGameThreadQueue::Get().Post(step, this);
    EXPECT_EQ(theTipDialog::ShowNewGenerationTip(&parent), 1);
    kivGameThreadQueue::Get().Cancel(this);
    EXPECT_LT(frames, 200);
    EXPECT_EQ(parentUpdates, 0);
    EXPECT_EQ(arrowPixel, 0xFFD000u);

    theTipDialog tip(theTipDialog::kNewGenerationTip, theTipDialog::kNewGenerationArrow, 453, 119, false);
    EXPECT_EQ(tip.GetArrowX(), 453 - 20);
    EXPECT_EQ(tip.GetArrowY(), 119 - 40);
}

// However long its words, a tip's frame shows whole on the screen, its sides included: the
// frame's tiles (here 33 pixels wide, as the game's are) need not divide the screen.
TEST_F(ModalTip, AWideTipsFrameStaysOnTheScreen) {
    WritePicture(eImage_OrangeDlgTileGrid_292, 9 * 33, 32, 0x26364C);
    struct Case {
        int mode, tip;
    };
    const Case cases[] = {{6, eTTipInstruct1}, {0, eTTipInstruct3}, {0, eTTipStandAloneDragFail}, {8, eTipStartNewGeneration}};
    for (const Case& c : cases) {
        state->SetGameMode(c.mode);
        theTipDialog tip(c.tip, 0, 0, 0, false);
        kivRect r;
        tip.GetRect(&r);
        EXPECT_GE(r.left, 0) << c.tip << " in mode " << c.mode;
        EXPECT_LE(r.right, 1024) << c.tip << " in mode " << c.mode;
        EXPECT_GT(r.right - r.left, tip.GetWrapWidth()) << c.tip << " in mode " << c.mode;
    }
}

namespace {

// Tips over a running screen, drawn on black: the frame shows at 70 % of its colour, the
// backing under the words at the whole of it, the words in white.
class TipLayout : public kivtest::ScreenGameTest {
protected:
    static constexpr Uint32 kFrame = 0x5080C0;
    static constexpr Uint32 kBacking = kFrame;  // the frame drawn whole
    // The first row from `from` on in column x that holds the colour.
    int FirstRow(int x, int from, Uint32 rgb) {
        for (int y = from; y < 768; ++y)
            if (PixelAt(x, y) == rgb) return y;
        return -1;
    }
    // The top row of the words' white ink between columns x0 and x1.
    int InkTop(int x0, int x1) {
        for (int y = 0; y < 768; ++y)
            for (int x = x0; x < x1; ++x)
                if (PixelAt(x, y) == 0xFFFFFF) return y;
        return -1;
    }
};

}  // namespace

// The backing under a tip's words stands as high over them on every screen, the house's
// banner at the window's top as much as a tip over the store, and stays inside the frame's
// rim: the rim shows whole above it.
TEST_F(TipLayout, TheWordsBackingStandsAsHighOverTheWordsOnEveryScreenInsideTheFramesRim) {
    WritePicture(eImage_OrangeDlgTileGrid_292, 9 * 33, 32, kFrame);
    // The game's OK button, whose height places the words.
    std::filesystem::copy_file(std::string(KIV_HOUSE_DATA_DIR) + "/images/btn_green.png", exeFolder + "/images/btn_green.png",
                               std::filesystem::copy_options::overwrite_existing);
    struct Case {
        int mode, tip;
    };
    const Case cases[] = {{15, eTTipInfo22}, {0, eTTipInstruct3}, {0, eTipStartNewGeneration}, {11, eTTipStandAloneCollectScreen}};
    int backingOverInk = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tip " << c.tip << " in mode " << c.mode);
        state->SetGameMode(c.mode);
        CountingBackdrop under;
        theTipDialog tip(c.tip, 0, 0, 0, false);
        tip.SetParent(&under, true);
        for (int i = 0; i <= kivTiledDialog::kFadeSteps; ++i) tip.Update();
        screen->FillRectColour({0, 0, 1024, 768}, kivColour_Black);
        tip.Draw();
        kivRect frame;
        tip.GetRect(&frame);
        const int middle = (frame.left + frame.right) / 2;
        const int ink = InkTop(frame.left, frame.right);
        ASSERT_GT(ink, frame.top);
        const int top = FirstRow(middle, frame.top, kBacking);
        ASSERT_GE(top, 0) << "no backing under the words";
        EXPECT_GE(top, frame.top + 6) << "the backing covers the frame's rim";
        if (backingOverInk < 0) backingOverInk = ink - top;
        EXPECT_EQ(ink - top, backingOverInk) << "the backing stands " << ink - top << " rows over the words' ink";
    }
}
