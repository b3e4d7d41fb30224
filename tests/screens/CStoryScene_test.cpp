/*
 * Drives the story scene inside a running game state: pages shown frame by frame, clicks passed on
 * to the shared player, and the two buttons that end the story and start the first family.
 * SetActive(true) begins whichever story was chosen beforehand. Ending the story stamps and saves
 * the family, resets the villagers after the save, and leaves game mode 9 for 6. The player, the
 * weather, the statistics and the links outlive a single test, so the fixture prepares them before
 * each one.
 */
#include "screens/CStoryScene.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/theGameAccount.h"
#include "core/theStatistics.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivEventManager.h"
#include "screens/CIntroPages.h"
#include "screens/theMainScene.h"
#include "tests/events/DialogTestSupport.h"
#include "villagers/CVillagerManager.h"
#include "world/CWeather.h"

namespace {

class StoryScene : public kivtest::ScreenGameTest {
protected:
    void SetUp() override {
        ScreenGameTest::SetUp();
        if (IsSkipped()) return;
        g_Weather.SetWeather(0, 0);
        g_VillagerManager.Init();
        theStatistics::Get().Reset();
        theMainSceneLinks::Get().Clear();
        // Captures the fixture, so TearDown must clear the links before the fixture goes.
        theMainSceneLinks::Get().setAdoptionMode = [this](int mode) { adoptionMode = mode; };
        // A named player in slot 1 whose family has not been started yet.
        state->currentSlot = 1;
        state->slotUsed[0] = 1;
        state->SetGameMode(1);
        state->SetGameMode(9);
        g_StoryPlayer.SetStory(0);
        scene = CStoryScene::GetInstance();
        scene->SetActive(true);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            CStoryScene::DestroyInstance();
            theMainSceneLinks::Get().Clear();
            // An installed save hook may refer to a test's local variables, so an empty set
            // replaces it before the next test can save.
            theGameState::SetPartHooks(eFamilyPart_Villagers, {});
            g_VillagerManager.Init();
            g_Weather.SetWeather(0, 0);
            theStatistics::Get().Reset();
        }
        ScreenGameTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Update();
    }
    // Through pages 1 and 2 by clicks, to the start of page 3.
    void ToLastPage() {
        for (int page = 0; page < 2; ++page) {
            Frames(40);
            scene->OnMouse(kivMouse_LeftDown, 500, 300);  // all lines at once
            scene->OnMouse(kivMouse_LeftDown, 500, 300);  // leave the page
            Frames(1);
        }
        // GetPage counts from 0, so 2 is the third page. ASSERT_EQ returns from this helper only;
        // it does not stop the calling test.
        ASSERT_EQ(g_StoryPlayer.GetPage(), 2);
    }
    uint32_t StampInSlotFile() {
        // Cleared first, so a stamp read afterwards can only come from the file. A failed load
        // gives 0, which matches no expected stamp, as stamps start at 1.
        theStatistics::Get().Reset();
        return state->LoadGame(1) ? theStatistics::Get().GetWord(theStatistics::eStat_IdentityStamp) : 0;
    }

    CStoryScene* scene = nullptr;
    int adoptionMode = -1;
};

TEST_F(StoryScene, TheLastPagePlacesItsLinesAndWaitsForOkAfterTheEmptyLine) {
    EXPECT_TRUE(scene->IsChild(CStoryScene::kSkipButton));
    EXPECT_FALSE(scene->IsChild(CStoryScene::kOkButton));
    ToLastPage();
    EXPECT_FALSE(scene->IsChild(CStoryScene::kSkipButton)) << "Skip All leaves on the last page";
    const int expected[4][3] = {{1978, 801, 41}, {1979, 400, 618}, {1980, 400, 642}, {0, 400, 512}};
    ASSERT_EQ(g_StoryPlayer.GetLineCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g_StoryPlayer.GetLine(i).stringId, expected[i][0]) << i;
        EXPECT_EQ(g_StoryPlayer.GetLine(i).x, expected[i][1]) << i;
        EXPECT_EQ(g_StoryPlayer.GetLine(i).y, expected[i][2]) << i;
    }
    // The house fades in over 30 frames, then four lines of 34 frames each and the last
    // rise; clicks do nothing on this page.
    int frames = 0;
    // OK is due between 30 + 136 = 166 and 30 + 170 = 200 frames; the limit of 400 keeps a missing
    // OK from looping for ever.
    while (!scene->IsChild(CStoryScene::kOkButton) && frames < 400) {
        scene->OnMouse(kivMouse_LeftDown, 500, 300);
        scene->Update();
        ++frames;
        EXPECT_NE(g_StoryPlayer.GetPhase(), CStoryPlayer::ePhase_Leaving) << "clicks are ignored here";
    }
    EXPECT_EQ(g_StoryPlayer.GetRevealed(), 4);
    EXPECT_GE(frames, 30 + 4 * 34);
    EXPECT_LE(frames, 30 + 5 * 34);
    EXPECT_FALSE(scene->IsCaptionShown()) << "the last page shows no caption";
    EXPECT_EQ(g_StoryPlayer.GetPage(), 2);
}

TEST_F(StoryScene, SkipAllBringsSunbeamsAndOkDoesNotAndEitherStartsTheFirstFamily) {
    struct Case {
        int button;
        int weather;
    };
    for (const Case c : {Case{CStoryScene::kSkipButton, 1}, Case{CStoryScene::kOkButton, 0}}) {
        g_Weather.SetWeather(0, 0);
        state->SetGameMode(9);
        scene->SetActive(true);
        adoptionMode = -1;
        // The press is sent by button id straight away, although OK is not yet a child of the
        // scene on the first page.
        EXPECT_TRUE(scene->OnSystem(kivNotify_Clicked, c.button));
        EXPECT_EQ(g_Weather.GetKind(), c.weather) << c.button;
        EXPECT_FALSE(scene->IsActive());
        EXPECT_EQ(adoptionMode, 0);
        EXPECT_EQ(state->GetGameMode(), 6);
        EXPECT_EQ(state->GetPreviousGameMode(), 9);
        EXPECT_FALSE(scene->IsChild(CStoryScene::kSkipButton));
        EXPECT_FALSE(scene->IsChild(CStoryScene::kOkButton));
    }
}

TEST_F(StoryScene, TheStampIsTheElapsedSecondsAndAtLeastOne) {
    struct Case {
        int64_t elapsed;
        uint32_t stamp;
    };
    for (const Case c : {Case{0, 1}, Case{125, 125}}) {
        // The clock is moved before the scene is activated, so the seconds do not count from
        // activation: 125 gives 125, while 0 is raised to 1.
        kivClock::SetFake(kStart + c.elapsed);
        state->SetGameMode(9);
        scene->SetActive(true);
        scene->OnSystem(kivNotify_Clicked, CStoryScene::kOkButton);
        EXPECT_EQ(theStatistics::Get().GetWord(theStatistics::eStat_IdentityStamp), c.stamp);
        EXPECT_EQ(StampInSlotFile(), c.stamp) << "saved with the family";
    }
}

TEST_F(StoryScene, TheVillagersAreResetAfterTheSave) {
    // Stays -1 if the save hook never runs. The one spawned villager must be counted during the
    // save and gone afterwards, which fixes the order: save first, reset second.
    int householdAtSave = -1;
    theGameState::FamilyPartHooks hooks;
    hooks.save = [&](std::span<uint8_t>) { householdAtSave = g_VillagerManager.CountHouseholdWithUnborn(); };
    theGameState::SetPartHooks(eFamilyPart_Villagers, hooks);
    ASSERT_GE(g_VillagerManager.SpawnVillager(-1, 1, 30), 0);
    scene->OnSystem(kivNotify_Clicked, CStoryScene::kOkButton);
    EXPECT_EQ(householdAtSave, 1);
    EXPECT_EQ(g_VillagerManager.CountHouseholdWithUnborn(), 0);
}

TEST_F(StoryScene, RunningPastTheLastPageEndsTheStoryOnceAndAQuitEndsNothing) {
    // A story that ends by itself: the scene's own deactivation starts the family once.
    scene->SetActive(false);
    // Static because the shared player keeps the page after this test ends; the count check below
    // stops a repeated run from adding it again.
    static IPage blank;
    g_StoryPlayer.SetStory(1);
    if (g_StoryPlayer.GetPageCount(1) == 0) g_StoryPlayer.AddPage(1, &blank);
    state->SetGameMode(9);
    scene->SetActive(true);
    Frames(2);
    scene->OnMouse(kivMouse_LeftDown, 10, 10);
    scene->OnMouse(kivMouse_LeftDown, 10, 10);
    Frames(1);
    EXPECT_EQ(state->GetGameMode(), 6);
    EXPECT_EQ(theStatistics::Get().GetWord(theStatistics::eStat_IdentityStamp), 1u);
    theStatistics::Get().Reset();
    scene->OnSystem(kivNotify_Clicked, CStoryScene::kOkButton);  // a late press
    EXPECT_EQ(theStatistics::Get().GetWord(theStatistics::eStat_IdentityStamp), 0u);

    // The game closing while the story shows switches the scene off: no family starts.
    g_StoryPlayer.SetStory(0);
    state->SetGameMode(9);
    scene->SetActive(true);
    Frames(5);
    scene->SetActive(false);
    EXPECT_EQ(state->GetGameMode(), 9);
    EXPECT_EQ(theStatistics::Get().GetWord(theStatistics::eStat_IdentityStamp), 0u);
}

TEST_F(StoryScene, MissingPicturesLeaveABlackPageWithWhiteLines) {
    ToLastPage();
    // 30 frames bring the house in, and 40 more exceed the 34 the first line needs, so its letters
    // have reached pure white.
    Frames(30 + 40);
    scene->Render();
    EXPECT_EQ(PixelAt(5, 5), 0x000000u) << "no placeholder for Hill.jpg or House.jpg";
    bool white = false;
    for (int x = 700; x < 900 && !white; ++x)
        for (int y = 41; y < 75 && !white; ++y) white = PixelAt(x, y) == 0xFFFFFFu;
    EXPECT_TRUE(white) << "the first line is drawn in white";
}

// The end-to-end checks click a page on only once it waits: the game's account tells
// the page and where it stands, and only while the story shows.
TEST_F(StoryScene, TheGameAccountTellsThePageAndWhetherItWaitsForAClick) {
    // Cuts the six characters "story " from the account's line, so "story 0 entering" gives "0
    // entering"; the fallback text means there is no such line.
    const auto story = [] {
        std::istringstream lines(theGameAccount::Describe());
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("story ", 0) == 0) return line.substr(6);
        return std::string("<none>");
    };
    EXPECT_EQ(story(), "0 entering");
    Frames(1);
    EXPECT_EQ(story(), "0 revealing");
    scene->OnMouse(kivMouse_LeftDown, 500, 300);
    EXPECT_EQ(story(), "0 waiting");
    scene->OnMouse(kivMouse_LeftDown, 500, 300);
    EXPECT_EQ(story(), "0 leaving");
    Frames(1);
    EXPECT_EQ(story(), "1 entering");
    // Only the game mode changes here; the scene is not switched off, yet the account drops the
    // story.
    state->SetGameMode(6);
    EXPECT_EQ(story(), "<none>");
}

}  // namespace
