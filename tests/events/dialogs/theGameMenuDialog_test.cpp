/*
 * Drives the in-game menu through its message handlers and checks what each button changes: game
 * mode, store category, villager selection, sound and the menu's own fade. Nearly all of that
 * lives in singletons and globals that outlast a test, so the fixture clears them before and
 * after, and Prepare sets a known state before a menu is opened. The last tests check where the
 * buttons sit and which pixels a tile draws.
 */
#include "events/dialogs/theGameMenuDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "screens/CScrollingStoreScene.h"
#include "services/theSoundBank.h"
#include "tests/TestSupport.h"
#include "tests/engine/kivSoundTestSupport.h"
#include "tests/events/DialogTestSupport.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"

namespace {

class GameMenu : public kivtest::ScreenGameTest {
protected:
    void SetUp() override {
        ScreenGameTest::SetUp();
        // A skip in the base SetUp only leaves that function, so this one has to stop by itself.
        if (IsSkipped()) return;
        std::filesystem::create_directories(exeFolder + "/sounds");
        for (int id : kSounds) {
            // The bank loads by id, so each file must carry the name that its definition gives and
            // must exist before Load is called.
            kivtest::WriteFile(exeFolder + "/sounds/" + theSoundBank::FindDefinition(id)->fileName,
                               kivsoundtest::MakeWav(kivsoundtest::Frames(0.05)));
            ASSERT_TRUE(Bank().Load(id)) << id;
        }
        theGameMenuLinks::Get().Clear();
        g_VillagerManager.Init();
    }
    void TearDown() override {
        // The links can hold a lambda that refers to a test's local variables. Clearing here also
        // covers a test that stopped early.
        theGameMenuLinks::Get().Clear();
        CScrollingStoreScene::DestroyInstance();
        g_VillagerManager.Init();
        Bank().UnloadAll();
        ScreenGameTest::TearDown();
    }
    static theSoundBank& Bank() { return *theSoundBank::GetInstance(); }
    static int PlayedSound() {
        // Gives -1 for silence, the id when exactly one sound is marked, and -2 for several. Only
        // the ids in kSounds are looked at.
        int played = -1;
        for (int id : kSounds)
            if (Bank().IsMarkedPlaying(id)) played = played == -1 ? id : -2;  // -2: more than one
        return played;
    }
    // The house with Ada selected, the store on another category, nothing played.
    int Prepare() {
        // The loop over the buttons calls this each round, and the round before has left its sound
        // marked, its mode set and its villager deselected.
        Bank().Stop(-1);
        state->SetGameMode(0);
        state->SetGameMode(0);
        // Neither 20 nor 23, the categories that the menu sets, so a change can be told from a
        // leftover.
        CScrollingStoreScene::GetInstance()->SetCategory(0);
        g_VillagerManager.Init();
        const int slot = g_VillagerManager.SpawnVillager(-1, 1, 400);
        g_VillagerManager.SelectVillager(slot);
        // Cleared so that finding the slot here later proves that the menu stored it.
        state->previousSelection = -1;
        return slot;
    }

    static constexpr int kSounds[] = {94, 95, 96, 97, 98};
};

TEST_F(GameMenu, EachPictureButtonLeavesForItsScreenAndRemembersTheSelection) {
    struct Case {
        int id;
        int mode;
        int category;
        int sound;
    };
    // Category 0 means that the store is left as Prepare set it. Upgrades and Store both go to
    // mode 15 and differ only in the category, 20 against 23.
    const Case cases[] = {
        {theGameMenuDialog::kGoals, 10, 0, 94},    {theGameMenuDialog::kFamily, 8, 0, 96},
        {theGameMenuDialog::kExit, 1, 0, 98},      {theGameMenuDialog::kHelp, 13, 0, 94},
        {theGameMenuDialog::kUpgrades, 15, 20, 97}, {theGameMenuDialog::kStore, 15, 23, 98},
        {theGameMenuDialog::kCollections, 11, 0, 95},
    };
    for (const Case& c : cases) {
        const int slot = Prepare();
        theGameMenuDialog menu(0, 0);
        EXPECT_TRUE(menu.OnSystem(kivNotify_Clicked, c.id)) << c.id;
        EXPECT_EQ(state->GetGameMode(), c.mode) << c.id;
        EXPECT_EQ(state->GetPreviousGameMode(), 0) << c.id;
        EXPECT_EQ(CScrollingStoreScene::GetInstance()->GetCategory(), c.category) << c.id;
        EXPECT_EQ(PlayedSound(), c.sound) << c.id;
        // Leaving the house moves the selection: the current one becomes -1, the slot goes to
        // previousSelection, and the villager's own flag is dropped. All three have to agree.
        EXPECT_EQ(state->selectedVillager, -1) << c.id;
        EXPECT_EQ(state->previousSelection, slot) << "remembered for the return";
        EXPECT_FALSE(g_VillagerManager.GetHouseholdMember(slot)->selected);
        // Either state will do, since the test is only about the menu closing and not about how
        // far the fade has got.
        EXPECT_TRUE(menu.IsFadingOut() || menu.IsDone()) << c.id;
        EXPECT_EQ(menu.GetResult(), 0u);
    }
}

TEST_F(GameMenu, CloseReturnsToTheHouseKeepingTheSelection) {
    const int slot = Prepare();
    state->SetGameMode(0);
    theGameMenuDialog menu(0, 0);
    ASSERT_NE(menu.GetButton(theGameMenuDialog::kClose), nullptr);
    EXPECT_TRUE(menu.OnSystem(kivNotify_Clicked, theGameMenuDialog::kClose));
    EXPECT_EQ(state->GetGameMode(), 0);
    EXPECT_EQ(state->GetPreviousGameMode(), 0);
    // Closing stays in the house, so both the selected slot and the villager's own flag must
    // survive, unlike with the picture buttons.
    EXPECT_EQ(state->selectedVillager, slot);
    EXPECT_TRUE(g_VillagerManager.GetHouseholdMember(slot)->selected);
    EXPECT_EQ(PlayedSound(), 97);
    EXPECT_TRUE(menu.IsFadingOut() || menu.IsDone());
}

TEST_F(GameMenu, SettingsRunTheOptionsOverTheMenuAndLeaveTheMode) {
    const int slot = Prepare();
    theGameMenuDialog menu(0, 0);
    kivScene* optionsParent = nullptr;
    bool fadingWhenShown = false;
    // Runs inside the click, so it sees the menu as it is at that moment: the fade must have begun
    // before the options are shown. It refers to locals of this test and is cleared further down.
    theGameMenuLinks::Get().showOptions = [&](kivScene* parent) {
        optionsParent = parent;
        fadingWhenShown = menu.IsFadingOut() || menu.IsDone();
    };
    EXPECT_TRUE(menu.OnSystem(kivNotify_Clicked, theGameMenuDialog::kSettings));
    EXPECT_EQ(optionsParent, &menu);
    EXPECT_TRUE(fadingWhenShown) << "the menu closes together with the options";
    EXPECT_EQ(state->GetGameMode(), 0);
    EXPECT_EQ(state->selectedVillager, slot);
    EXPECT_EQ(PlayedSound(), 95);

    // Without the options screen the menu still closes.
    theGameMenuLinks::Get().Clear();
    // A new menu is needed because the first one is already closing.
    theGameMenuDialog plain(0, 0);
    EXPECT_TRUE(plain.OnSystem(kivNotify_Clicked, theGameMenuDialog::kSettings));
    EXPECT_TRUE(plain.IsFadingOut() || plain.IsDone());
}

TEST_F(GameMenu, KeysAndOtherMessagesDoNothing) {
    Prepare();
    theGameMenuDialog menu(0, 0);
    for (int key : {kivKey_Esc, kivKey_Return}) EXPECT_FALSE(menu.OnKey(kivKey_Pressed, key, 0)) << key;
    // The id is a valid one, so it is the message kind alone that makes the menu ignore it.
    EXPECT_FALSE(menu.OnSystem(kivNotify_ReleasedWithoutPress, theGameMenuDialog::kStore));
    EXPECT_FALSE(menu.OnSystem(kivNotify_Clicked, 17));
    EXPECT_FALSE(menu.OnSystem(kivNotify_Clicked, 9)) << "the second page is not offered";
    EXPECT_FALSE(menu.OnMouse(kivMouse_LeftDown, 500, 400));
    EXPECT_FALSE(menu.IsFadingOut());
    EXPECT_EQ(state->GetGameMode(), 0);
    EXPECT_EQ(PlayedSound(), -1);
}

TEST_F(GameMenu, PictureButtonsSitInTwoRowsOfFourAndTheCloseButtonOverhangsTheFrame) {
    // Positions are relative to the dialog.
    theGameMenuDialog menu(0, 0);
    // Maps a place in the grid to a button id. Place 6 holds button 3, at x = 50 + 150 * 2 = 350
    // and y = 50 + 200 * 1 = 250.
    const int order[8] = {0, 1, 2, 4, 5, 6, 3, 7};
    for (int p = 0; p < 8; ++p) {
        kivButton* b = menu.GetButton(order[p]);
        ASSERT_NE(b, nullptr) << order[p];
        EXPECT_EQ(b->GetPosition().x, 50 + 150 * (p % 4)) << p;
        EXPECT_EQ(b->GetPosition().y, 50 + 200 * (p / 4)) << p;
    }
    kivButton* close = menu.GetButton(theGameMenuDialog::kClose);
    EXPECT_EQ(close->GetPosition().x, 652);
    // A negative y puts the button's top 8 pixels above the dialog's upper edge.
    EXPECT_EQ(close->GetPosition().y, -8);
}

}  // namespace

namespace {

// The icons are two-frame strips: the first frame sits centred on its tile.
TEST_F(GameMenu, EachTileShowsTheFirstFrameOfItsIconCentred) {
    WritePicture(256, 120, 120, 0x0000C0);
    WritePicture(248, 160, 80, 0x00C000);  // Settings: two 80 x 80 frames
    theGameMenuDialog menu(0, 0);
    kivRect rect;
    menu.GetRect(&rect);
    // Black underneath lets a pixel that the menu does not draw read as 0.
    screen->FillRectColour(kivRect{0, 0, 1024, 768}, kivColour_Black);
    menu.DrawContent();
    // Half of the 120-pixel tile in from its position, and 8 pixels further down for the icon's
    // centre.
    const int cx = rect.left + 50 + 60, cy = rect.top + 50 + 60 + 8;
    EXPECT_EQ(PixelAt(cx, cy), 0x00C000u);
    EXPECT_EQ(PixelAt(cx - 39, cy - 39), 0x00C000u);
    // An 80-pixel frame reaches 40 pixels to each side, so 39 is inside and 41 is outside. The
    // whole 160-pixel strip, centred, would reach 80 and cover this point too.
    EXPECT_EQ(PixelAt(cx - 41, cy), 0x0000C0u) << "the tile shows around the icon";
    EXPECT_EQ(PixelAt(rect.left + 53, rect.top + 51), 0x0000C0u);
    EXPECT_EQ(PixelAt(rect.left + 51, rect.top + 51), 0x000000u) << "tiles start 52 pixels in";
}

}  // namespace
