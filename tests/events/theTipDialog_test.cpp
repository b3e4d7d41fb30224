/*
 * Drives tip dialogs by hand: kivClock::Advance moves the time, and each DrawContent call gives a
 * dialog its chance to start fading. The tip manager is shared, so the fixture resets it before
 * and after a test; a request left waiting could close another test's tip.
 */
#include "events/theTipDialog.h"

#include <gtest/gtest.h>

#include "core/theTipManager.h"
#include "engine/kivControl.h"
#include "tests/core/GameStateFixture.h"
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
    // The tip's age counts from its construction: at 2 s the waiting successor changes nothing, at
    // 4 s the dialog fades, though its first draw was 2 s before.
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
        // The marker's address makes the overlay's pointer non-null before the scope ends, so the
        // null found afterwards comes from the dialog's destruction.
        theHouseOverlay::Get().SetPointerImage(reinterpret_cast<kivImage*>(&marker), 1, 2);
    }
    EXPECT_EQ(theHouseOverlay::Get().GetPointerImage(), nullptr);
}
