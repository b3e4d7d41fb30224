/*
 * Runs a loading scene on the test screen and checks its texts, its hand-over to the menu and what
 * it paints. A scripted random draw fixes the tip before the scene is built, SetProgress puts the
 * scene just short of its end, and PixelAt reads the drawn frame back. The random script and two
 * picture holders are shared beyond one test, so the fixture clears them before its base goes.
 */
#include "screens/theLoadingScene.h"

#include <gtest/gtest.h>

#include "core/theLogos.h"
#include "engine/kivRandom.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "services/theStatusBars.h"
#include "tests/events/DialogTestSupport.h"

namespace {

class LoadingScene : public kivtest::ScreenGameTest {
protected:
    void TearDown() override {
        kivRandom::SetScript({});
        // Both keep pictures of the image table, which goes with the test.
        theStatusBars::DestroyInstance();
        theLogos::Free();
        ScreenGameTest::TearDown();
    }
    static int CentreX(kivTextControl* label) {
        kivRect r;
        label->GetRect(&r);
        return (r.left + r.right) / 2;
    }
};

TEST_F(LoadingScene, ShowsTheCaptionAndOneTipChosenAtConstruction) {
    // A draw of 0 gives string 2399, a draw of 29 gives string 2428.
    for (int draw : {0, 29}) {
        kivRandom::SetScript({draw});
        theLoadingScene scene;
        EXPECT_EQ(scene.GetTipId(), 2399 + draw);
        EXPECT_STREQ(scene.GetTip()->GetTextPointer(), theStringTable::GetString(2399 + draw));
        EXPECT_STREQ(scene.GetCaption()->GetTextPointer(), "Loading...");
        EXPECT_NEAR(CentreX(scene.GetCaption()), 524, 1);
        EXPECT_NEAR(CentreX(scene.GetTip()), 512, 1);
        for (int i = 0; i < 3; ++i) scene.Update();
        EXPECT_EQ(scene.GetTipId(), 2399 + draw) << "the tip stays for the scene's life";
    }
}

TEST_F(LoadingScene, HandsOverToTheMenuOnTheFirstUpdateThatReaches99) {
    state->SetGameMode(12);
    theLoadingScene scene;
    // From 97 two updates reach 99, so the first of them must still leave mode 12 alone.
    scene.SetProgress(97);
    scene.Update();
    EXPECT_EQ(state->GetGameMode(), 12);
    scene.Update();
    EXPECT_EQ(scene.GetProgress(), 99);
    EXPECT_EQ(state->GetGameMode(), 1);
    EXPECT_EQ(state->GetPreviousGameMode(), 12);
    scene.Update();
    EXPECT_EQ(scene.GetProgress(), 100) << "the value goes on rising until the scene goes";
    // Still 12: the third update did not store mode 1 as the previous mode.
    EXPECT_EQ(state->GetPreviousGameMode(), 12);
    EXPECT_FALSE(scene.OnKey(kivKey_Pressed, kivKey_Esc, 0));
    EXPECT_FALSE(scene.OnMouse(kivMouse_LeftDown, 10, 10));
}

// A background smaller than the window leaves black around it, never the earlier screen.
TEST_F(LoadingScene, ClearsTheScreenAndCentresTheBackground) {
    WritePicture(307, 200, 100, 0x3366CC);
    theLoadingScene scene;
    // Red everywhere first, so that a pixel the scene leaves unpainted cannot pass for black.
    screen->FillRectColour(kivRect{0, 0, 1024, 768}, kivPackColour(255, 0, 0, 255));
    scene.Draw();
    EXPECT_EQ(PixelAt(5, 5), 0x000000u);
    EXPECT_EQ(PixelAt(1015, 300), 0x000000u);
    // A picture 200 wide centred in 1024 spans x 412 to 611; the probes lie 5 pixels to either
    // side of those edges.
    EXPECT_EQ(PixelAt(412 + 5, 5), 0x3366CCu);
    EXPECT_EQ(PixelAt(612 - 5, 95), 0x3366CCu);
    EXPECT_EQ(PixelAt(412 - 5, 5), 0x000000u);
}

}  // namespace
