/*
 * Drives the menu scene through its public handlers and checks what a player would notice: game
 * mode, current slot, sounds, labels and pixels. A test prepares saves, pictures or settings
 * first, then opens the menu, sends mouse or click events and reads the result back from the
 * shared game state and statistics. Clicks that raise a dialog need a scripted answer started
 * beforehand, because the click handler returns only after the dialog has ended. Statistics, menu
 * links and butterflies are singletons, so the fixture resets them on both sides of a test.
 */
#include "screens/theMenuScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "core/theStatistics.h"
#include "engine/kivButton.h"
#include "engine/kivEventManager.h"
#include "engine/kivTextControl.h"
#include "events/dialogs/theChangePlayerDlg.h"
#include "screens/CStoryPlayer.h"
#include "tests/events/DialogTestSupport.h"
#include "tests/events/ModalScript.h"
#include "world/CFloatingAnim.h"
#include "world/theMenuButterflies.h"

namespace {

using kivtest::ModalScript;

// The sound ids the scene is expected to ask for: 138 when the pointer enters a hover area, 185
// when a button is clicked.
constexpr int kSwitch = 138;
constexpr int kKeypress = 185;

class MenuScene : public kivtest::ScreenGameTest {
protected:
    void SetUp() override {
        ScreenGameTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // again here before any game state is touched.
        if (IsSkipped()) return;
        theStatistics::Get().Reset();
        // The butterflies keep their picture from the image table, which every test makes anew.
        theMenuButterflies::DestroyInstance();
        g_floatingAnims.Clear();
        theMenuSceneLinks::Get().Clear();
        // The callback captures the fixture, which is why TearDown clears the links. It also
        // checks that the scene passes itself, not some other scene.
        theMenuSceneLinks::Get().serveNews = [this](kivScene* menu) {
            ++newsCalls;
            EXPECT_EQ(menu, this->menu);
        };
        // Mode 1 stands for being in the menu here. The tests read a change to 0 as entering the
        // house and to 9 as entering the story.
        state->SetGameMode(1);
    }
    // The menu is deactivated and deleted while its links and the butterflies still exist, and the
    // base class goes last. A test that never called Open leaves menu null, which delete accepts.
    void TearDown() override {
        if (!IsSkipped()) {
            if (menu) menu->SetActive(false);
            delete menu;
            theMenuSceneLinks::Get().Clear();
            theMenuButterflies::DestroyInstance();
            theStatistics::Get().Reset();
        }
        ScreenGameTest::TearDown();
    }
    // Kept apart from SetUp so that a test can write saves and pictures before the scene is built.
    // The sound player is installed before activation, so sounds from activation are recorded too.
    // Call it once per test: a second call would overwrite the owning pointer and leak the first
    // scene.
    void Open() {
        menu = new theMenuScene();
        menu->SetSoundPlayer([this](int id) { sounds.push_back(id); });
        menu->SetActive(true);
    }
    // Leaves the new player as the current one. The stamp is written after the player is started
    // and before SaveAll, so that it is saved with that slot. A stamp of 0 gives a named player
    // without a family, for whom Play leads to the story; a nonzero stamp leads to the house.
    void SavePlayer(int slot, const char* name, uint32_t stamp) {
        ASSERT_TRUE(state->StartNewPlayer(slot, name));
        theStatistics::Get().SetWord(theStatistics::eStat_IdentityStamp, stamp);
        ASSERT_TRUE(state->SaveAll());
    }
    uint32_t Stamp() { return theStatistics::Get().GetWord(theStatistics::eStat_IdentityStamp); }
    // The name's banner, one colour, under the file name the menu opens it by.
    void WriteBanner(Uint32 rgb) {
        // With these masks a pixel value is plainly 0xRRGGBB, so the colour can be filled in
        // without mapping and later compared directly with PixelAt.
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 528, 44, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        SDL_FillRect(s, nullptr, rgb);
        SDL_SaveBMP(s, (exeFolder + "/images/" + theMenuScene::kNameBannerFile).c_str());
        SDL_FreeSurface(s);
    }
    const std::string& PlayLabel() { return menu->GetButton(theMenuScene::kPlay)->GetImpl()->m_label; }

    theMenuScene* menu = nullptr;
    std::vector<int> sounds;
    int newsCalls = 0;
};

TEST_F(MenuScene, HoverAreasSetTheStateAndSoundOnEntry) {
    struct Case {
        int x, y;
        bool slot;
        int state;
        bool sound;
    };
    // The rows run in order on one scene, and each starts from the hover state the row before it
    // left. The play area includes its edges: (574, 403) still counts, while (575, 403), one pixel
    // further right, gives no hover.
    const Case cases[] = {
        {384, 373, false, theMenuScene::kHoverPlay, true},   // corners count
        {574, 403, false, theMenuScene::kHoverPlay, false},  // still inside: no second sound
        {436, 537, false, theMenuScene::kHoverQuit, true},
        {600, 500, false, theMenuScene::kHoverQuit, false},  // the quiet area keeps the state
        {10, 10, false, theMenuScene::kHoverNone, false},
        {326, 249, false, theMenuScene::kHoverPlayer, false},  // no player: silent
        {10, 10, true, theMenuScene::kHoverNone, false},
        {516, 279, true, theMenuScene::kHoverPlayer, true},
        {575, 403, true, theMenuScene::kHoverNone, false},
    };
    Open();
    for (const Case& c : cases) {
        state->currentSlot = c.slot ? 1 : 0;
        // Emptied for each row, so the comparison sees only the sound of this one move.
        sounds.clear();
        EXPECT_FALSE(menu->OnMouse(kivMouse_Move, c.x, c.y));
        EXPECT_EQ(menu->GetHoverState(), c.state) << c.x << "," << c.y;
        EXPECT_EQ(sounds, c.sound ? std::vector<int>{kSwitch} : std::vector<int>{}) << c.x << "," << c.y;
    }
}

TEST_F(MenuScene, ButterfliesFollowAHeldPointerAndFlyHomeSevenSecondsAfterTheLastHeldMove) {
    Open();
    menu->Update();  // the first frame after start: nothing held yet
    menu->OnMouse(kivMouse_LeftDown, 100, 120);
    const uint32_t now = state->GetElapsedSeconds();
    EXPECT_TRUE(menu->IsPointerHeld());
    EXPECT_EQ(menu->GetIdleDeadline(), now + 7);
    // The held move comes at now + 3, so the deadline becomes now + 3 + 7 = now + 10.
    kivClock::Advance(3);
    menu->OnMouse(kivMouse_Move, 200, 220);
    EXPECT_EQ(menu->GetIdleDeadline(), now + 10);
    menu->OnMouse(kivMouse_LeftUp, 200, 220);
    kivClock::Advance(2);
    menu->OnMouse(kivMouse_Move, 300, 300);  // not held: no new deadline
    EXPECT_EQ(menu->GetIdleDeadline(), now + 10);
    // The clock has gone 3 + 2 + 5 = 10 seconds, which equals the deadline. The comparison must be
    // strict, so the butterflies leave only at now + 11, and the deadline then returns to 0,
    // meaning none is pending.
    kivClock::Advance(5);  // exactly at the deadline
    menu->Update();
    EXPECT_EQ(menu->GetIdleDeadline(), now + 10) << "not before the deadline has passed";
    kivClock::Advance(1);
    menu->Update();
    EXPECT_EQ(menu->GetIdleDeadline(), 0u);
    for (int i = 0; i < theMenuButterflies::kCount; ++i)
        EXPECT_EQ(theMenuButterflies::GetInstance().Get(i).mode, theMenuButterflies::kLeave) << i;
    // One call for each of the three Update calls above; the mouse events add none.
    EXPECT_EQ(newsCalls, 3) << "the news is served every frame";
}

TEST_F(MenuScene, PlayGoesToTheHouseOrTheStoryOrAsksTheNameFirst) {
    SavePlayer(1, "Ada", 33);
    Open();
    EXPECT_EQ(PlayLabel(), "Continue");
    // For these clicks the handler returns false once the menu has been left and true when it
    // stays.
    EXPECT_FALSE(menu->OnSystem(kivNotify_Clicked, theMenuScene::kPlay));
    EXPECT_EQ(state->GetGameMode(), 0);
    EXPECT_EQ(sounds, std::vector<int>{kKeypress});

    state->SetGameMode(1);
    theStatistics::Get().SetWord(theStatistics::eStat_IdentityStamp, 0);
    // Starting from story 2 makes the later check for 0 meaningful: the click itself has to select
    // the introduction.
    g_StoryPlayer.SetStory(2);
    EXPECT_FALSE(menu->OnSystem(kivNotify_Clicked, theMenuScene::kPlay));
    EXPECT_EQ(state->GetGameMode(), 9) << "a named player without a family: the story";
    EXPECT_EQ(g_StoryPlayer.GetStory(), 0);

    state->SetGameMode(1);
    state->currentSlot = 0;
    // With no slot marked as used and none current, Play has to ask for a name, and the new player
    // below lands in slot 1.
    std::memset(state->slotUsed, 0, sizeof state->slotUsed);
    ModalScript cancel;
    cancel.Then([] { ModalScript::Key(kivKey_Esc); });
    cancel.Start();
    EXPECT_TRUE(menu->OnSystem(kivNotify_Clicked, theMenuScene::kPlay));
    EXPECT_EQ(state->GetGameMode(), 1) << "a cancelled name stays in the menu";
    EXPECT_EQ(state->currentSlot, 0);

    ModalScript named;
    // The carriage return ends the typed name and accepts it.
    named.Then([] { ModalScript::Type("Bo\r"); });
    named.Start();
    EXPECT_FALSE(menu->OnSystem(kivNotify_Clicked, theMenuScene::kPlay));
    EXPECT_EQ(state->GetGameMode(), 9);
    EXPECT_EQ(state->currentSlot, 1);
    EXPECT_STREQ(state->familyName, "Bo");
}

TEST_F(MenuScene, StartOverAsksAndOnlyOkRestartsIntoTheStory) {
    SavePlayer(2, "Cy", 50);
    Open();
    // Puts mode and sounds back first, so that each answer is tried from the same starting point
    // even after a run that left the menu.
    auto startOver = [this](std::function<void()> answer) {
        state->SetGameMode(1);
        sounds.clear();
        ModalScript script;
        script.Then(std::move(answer));
        script.Start();
        const bool result = menu->OnSystem(kivNotify_Clicked, theMenuScene::kStartOver);
        // Two key sounds are expected whatever the answer, even when the window closes. The extra
        // parentheses keep the comma in the list from splitting the macro's arguments.
        EXPECT_EQ(sounds, (std::vector<int>{kKeypress, kKeypress}));
        return result;
    };
    EXPECT_TRUE(startOver([] { ModalScript::Key(kivKey_Esc); }));
    EXPECT_EQ(Stamp(), 50u) << "Cancel changes nothing";
    EXPECT_EQ(state->GetGameMode(), 1);

    EXPECT_FALSE(startOver([] { ModalScript::Key(kivKey_Return); }));
    EXPECT_EQ(Stamp(), 0u) << "the family starts over";
    EXPECT_EQ(state->GetGameMode(), 9) << "into the introduction";
    EXPECT_STREQ(state->familyName, "Cy") << "the player keeps the name";
    EXPECT_EQ(PlayLabel(), "Play") << "the label follows the restarted family";

    // The window closing while the question is asked: nothing happens.
    theStatistics::Get().SetWord(theStatistics::eStat_IdentityStamp, 50);
    EXPECT_TRUE(startOver([] { ModalScript::Quit(); }));
    // The accepted restart had zeroed the stamp, so it was set to 50 again; otherwise an unwanted
    // restart could not be told from none.
    EXPECT_EQ(Stamp(), 50u);
    EXPECT_EQ(state->GetGameMode(), 1);
}

TEST_F(MenuScene, ADialogThatChangesTheFamilyStartsPlayAndOtherwiseThePlayerAreaFollows) {
    SavePlayer(1, "Ada", 10);
    SavePlayer(2, "Bo", 20);  // current
    Open();
    ASSERT_NE(menu->GetButton(theMenuScene::kManageGames), nullptr);
    EXPECT_TRUE(menu->IsChild(theMenuScene::kPlayerName));
    EXPECT_STREQ(menu->GetPlayerNameField()->GetTextPointer(), "Bo");

    // Nothing changes: the name is refreshed and the menu stays.
    ModalScript keep;
    keep.Then([] { ModalScript::Key(kivKey_Return); });
    keep.Start();
    // The point lies between (326, 249) and (516, 279), both of which the hover test finds in the
    // player area.
    EXPECT_TRUE(menu->OnMouse(kivMouse_LeftDown, 400, 260)) << "the player area opens the dialog";
    EXPECT_EQ(state->GetGameMode(), 1);

    // A switch to Ada's family goes on into her house: her name field starts editing, as
    // a click on it does.
    ModalScript change;
    change.Then([] { kivEventManager::GetInstance()->SendSystemMessage(kivNotify_EditStarted, 100); })
        .Then([] { ModalScript::Key(kivKey_Return); });
    change.Start();
    // Bo in slot 2 was current, so slot 1 proves the switch. Ada was saved with stamp 10, so play
    // goes on to the house, mode 0, and not to the story.
    EXPECT_FALSE(menu->OnSystem(kivNotify_Clicked, theMenuScene::kManageGames));
    EXPECT_EQ(state->currentSlot, 1);
    EXPECT_EQ(state->GetGameMode(), 0);
}

TEST_F(MenuScene, ThePlayerNameAndManageGamesFollowTheCurrentSlotAtEveryActivation) {
    Open();
    EXPECT_FALSE(menu->IsChild(theMenuScene::kPlayerName));
    EXPECT_TRUE(menu->IsChild(theMenuScene::kManageGames));
    EXPECT_EQ(PlayLabel(), "Play");
    SavePlayer(3, "Di", 0);
    // Saving a player does not tell the scene anything; switching it off and on makes it read the
    // slot again.
    menu->SetActive(false);
    menu->SetActive(true);
    EXPECT_TRUE(menu->IsChild(theMenuScene::kPlayerName));
    EXPECT_STREQ(menu->GetPlayerNameField()->GetTextPointer(), "Di");
    state->currentSlot = 0;
    menu->RefreshPlayerName();
    EXPECT_FALSE(menu->IsChild(theMenuScene::kPlayerName));
    // Refreshing without a player removes this button as well, although the first activation above
    // showed it.
    EXPECT_FALSE(menu->IsChild(theMenuScene::kManageGames));
    state->currentSlot = 3;
    theStatistics::Get().SetWord(theStatistics::eStat_IdentityStamp, 4);
    menu->SetActive(false);
    menu->SetActive(true);
    EXPECT_TRUE(menu->IsChild(theMenuScene::kManageGames)) << "the button comes back with a player";
    EXPECT_TRUE(menu->IsChild(theMenuScene::kPlayerName));
    EXPECT_EQ(PlayLabel(), "Continue");
}

TEST_F(MenuScene, TheDistributorIsShownLiterallyAndCutAt29Characters) {
    struct Case {
        const char* ini;
        const char* label;
    };
    // The percent signs must come through as plain text, never as a format. In the last row 26
    // letters and the digits 012 make 29 characters, and the rest is dropped.
    const Case cases[] = {
        {"", "Version 1.1.1, KIV"},
        {"[kiv]\nDistributor=%s%n%x Shop\n", "Version 1.1.1, %s%n%x Shop"},
        {"[kiv]\nDistributor=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\n", "Version 1.1.1, ABCDEFGHIJKLMNOPQRSTUVWXYZ012"},
    };
    for (const Case& c : cases) {
        WriteIni(c.ini);
        // Built anew after each settings file is written. The label is complete after
        // construction, so the scene is never activated.
        theMenuScene scene;
        EXPECT_STREQ(scene.GetVersionLabel()->GetTextPointer(), c.label);
    }
}

TEST_F(MenuScene, TheMenuClearsTheScreenBeforeItsPicture) {
    // Magenta is painted first so that any spot the menu fails to cover would show up at the
    // sampled points.
    screen->FillRectColour({0, 0, 1024, 768}, kivPackColour(255, 0, 255, 255));
    Open();
    menu->Render();
    EXPECT_EQ(PixelAt(20, 20), 0x185C8Cu);
    EXPECT_EQ(PixelAt(1000, 700), 0x185C8Cu);
}

TEST_F(MenuScene, ButterfliesPassBehindTheButtonsTheLabelsAndTheNameBanner) {
    constexpr Uint32 kWing = 0xFF00FF;
    WritePicture(eImage_btn_orange_big, 3 * 256, 40, 0x804000);
    WritePicture(eImage_btn_greenlong, 3 * 152, 36, 0x008000);
    WritePicture(eImage_btn_orange, 3 * 152, 31, 0x804000);
    WritePicture(eImage_btn_blue, 3 * 200, 36, 0x000080);
    // The sheet is 4 by 5 cells of 40 by 20 pixels, all in a colour that none of the other
    // pictures written here uses.
    WritePicture(theMenuButterflies::kImage, 4 * 40, 5 * 20, kWing);
    WriteBanner(0xC0A060);
    SavePlayer(1, "Di", 0);
    Open();
    ASSERT_TRUE(menu->IsChild(theMenuScene::kPlayerName));
    std::vector<kivRect> cover;
    for (int id : {theMenuScene::kPlay, theMenuScene::kStartOver, theMenuScene::kManageGames, theMenuScene::kQuit}) {
        menu->GetButton(id)->GetRect(&cover.emplace_back());
        // Guards the pixel loops below: an empty rectangle would pass them without a single pixel
        // being checked.
        ASSERT_GT(cover.back().right - cover.back().left, 100) << id;
    }
    menu->GetVersionLabel()->GetRect(&cover.emplace_back());
    cover.push_back(theMenuScene::kNameBanner);
    // One butterfly on each area, one half over Manage Games' right edge, one in the sky.
    const kivRect& manage = cover[2];
    std::vector<std::pair<float, float>> spots;
    // Half a cell, 20 by 10, is taken off the centre so that the butterfly sits in the middle of
    // the area.
    for (const kivRect& r : cover) spots.emplace_back((r.left + r.right) / 2 - 20, (r.top + r.bottom) / 2 - 10);
    // Starting 20 pixels before the right edge, a 40 pixel wide cell sticks out by 20, which is
    // where the check at right + 5 looks. The manage reference points into cover, so cover must
    // not grow after it is taken.
    spots.emplace_back(manage.right - 20, manage.top + 4);
    spots.emplace_back(60, 380);
    auto& butterflies = theMenuButterflies::GetInstance();
    for (int i = 0; i < theMenuButterflies::kCount; ++i) {
        auto& b = butterflies.GetForTest(i);
        // Butterflies beyond the eight spots share the last one, in the sky.
        const auto& spot = spots[std::min<size_t>(i, spots.size() - 1)];
        b = {};
        b.x = spot.first, b.y = spot.second;
        b.size = 100;
        b.mode = theMenuButterflies::kRest;
    }
    // Rendered without an Update in between, so the butterflies are drawn from the positions set
    // above.
    menu->Render();
    for (const kivRect& r : cover)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                ASSERT_NE(PixelAt(x, y), kWing) << "a butterfly over (" << x << ", " << y << ")";
    EXPECT_EQ(PixelAt(manage.right + 5, manage.top + 10), kWing) << "the part beside the button still shows";
    EXPECT_EQ(PixelAt(70, 390), kWing) << "a butterfly in the open sky shows whole";
}

// The banner under the player's name comes with the name: a first start, with no family in
// play, shows no empty ribbon.
TEST_F(MenuScene, TheNameBannerShowsOnlyWithTheName) {
    constexpr Uint32 kBanner = 0x123456;
    WriteBanner(kBanner);
    const int x = theMenuScene::kNameBanner.left + 30, y = theMenuScene::kNameBanner.top + 20;
    Open();
    ASSERT_FALSE(menu->IsChild(theMenuScene::kPlayerName));
    menu->Render();
    EXPECT_NE(PixelAt(x, y), kBanner) << "a banner with no name on it";
    SavePlayer(1, "Di", 0);
    // The same scene is activated again, so the second render differs from the first by the player
    // alone.
    menu->SetActive(false);
    menu->SetActive(true);
    ASSERT_TRUE(menu->IsChild(theMenuScene::kPlayerName));
    menu->Render();
    EXPECT_EQ(PixelAt(x, y), kBanner) << "no banner under the name";
}

}  // namespace
