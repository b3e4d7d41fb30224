#include "screens/theMainScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "activities/CActivityTable.h"
#include "core/theGameClock.h"
#include "core/theTipManager.h"
#include "engine/kivControl.h"
#include "engine/kivFont.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivSaveFile.h"
#include "events/CCollectableItem.h"
#include "screens/CScrollingStoreScene.h"
#include "services/theStatusLine.h"
#include "tests/events/DialogTestSupport.h"
#include "villagers/CFamilyHistory.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerManager.h"
#include "world/CCamera.h"
#include "world/CDayNightLight.h"
#include "world/CEnvironment.h"
#include "world/CItemCatalog.h"
#include "world/CWeather.h"
#include "world/theHouseOverlay.h"
#include "world/CFloatingAnim.h"
#include "world/CTiledBackground.h"
#include "tools/CDebugOverlay.h"
#include "tools/CLightSourceEditor.h"
#include "tools/CWaypointEditor.h"

namespace {

class MainScene : public kivtest::ScreenGameTest {
protected:
    void SetUp() override {
        ScreenGameTest::SetUp();
        if (IsSkipped()) return;
        CVillagerLinks::Get().Clear();
        CVillagerLinks::Get().updateVillager = [this](CVillager&) { ++villagerSteps; };
        g_ActivityTable.Clear();
        g_VillagerManager.Init();
        g_Environment.ResetEffects();
        g_floatingAnims.Clear();
        theHouseOverlay::Get().Clear();
        theTipManager::Get().Reset();
        theStatusLine::TextSource text;
        text.getString = &theStringTable::GetString;
        text.formatString = &theStringTable::FormatString;
        theStatusLine::SetTextSource(text);
        theStatusLine::Clear();
        theMainSceneLinks::Get().Clear();
        theMainSceneLinks::Get().setAdoptionMode = [this](int mode) { adoptionMode = mode; };
        theMainSceneLinks::Get().triggerMailEvent = [this](kivScene*) { ++mailEvents; };
        theMainSceneLinks::Get().triggerHouseEvent = [this](kivScene*, bool) { ++houseEvents; };
        scene = theMainScene::GetInstance();
        kivClock::Advance(1000);  // past the first minutes of play
    }
    void TearDown() override {
        theMainScene::DestroyInstance();
        CScrollingStoreScene::DestroyInstance();  // the Store button makes it
        kivLog::DestroyInstance();  // later tests read the log of their own folder
        unsetenv("KIV_EVENT_ROUTE");  // a failed route case must not name the route for later tests
        theMainSceneLinks::Get().Clear();
        CVillagerLinks::Get().Clear();
        g_VillagerManager.Init();
        g_Environment.ResetEffects();
        g_floatingAnims.Clear();
        theHouseOverlay::Get().Clear();
        kivRandom::SetScript({});
        theStatusLine::SetTextSource(theStatusLine::TextSource{});
        theStatusLine::Clear();
        ScreenGameTest::TearDown();
    }

    CVillager* AddVillager(int age, const char* name = "Ada") {
        const int slot = g_VillagerManager.SpawnVillager(-1, 1, age);
        CVillager* v = g_VillagerManager.GetHouseholdMember(slot);
        std::strcpy(v->identity.firstName, name);
        v->needs.upkeepStep = v->identity.age;
        return v;
    }
    // A frame in which the slow pass does not run.
    void QuietFrame() {
        scene->SetNextSlowPass(static_cast<uint32_t>(kivClock::Now()) + 2);
        scene->Update();
    }
    uint32_t Elapsed() { return state->GetElapsedSeconds(); }

    theMainScene* scene = nullptr;
    int villagerSteps = 0;
    int adoptionMode = -1;
    int mailEvents = 0;
    int houseEvents = 0;
};

TEST_F(MainScene, PausedHouseStandsStillButTheCameraMovesAndMailIsServed) {
    AddVillager(400);
    state->speedSetting = 10 + 999;
    g_Camera.CenterOn(1024, 1024, false);
    const int x = g_Camera.GetX();
    g_Camera.SetScrollVelocity(4, 0);
    state->PushNotification(1);
    scene->RequestMailCheck();
    scene->Update();
    EXPECT_EQ(villagerSteps, 0);
    EXPECT_EQ(g_Camera.GetX(), x + 4);
    EXPECT_STREQ(scene->GetStatusLineText(), "GAME PAUSED");
    EXPECT_EQ(mailEvents, 1);
    EXPECT_FALSE(scene->HasMailCheckRequest());

    state->speedSetting = 10;
    QuietFrame();
    EXPECT_EQ(villagerSteps, 1);
}

// Each status text belongs to the screen it was set on: the album's count of a tier, set
// while the album was open, does not come back with the house; the house's own does.
TEST_F(MainScene, TheStatusLineShowsOnlyTheHousesOwnText) {
    constexpr int kCollectionMode = 11;
    state->SetGameMode(kCollectionMode);
    theStatusLine::SetText("0 of 4 common bugs found.");
    state->SetGameMode(theStatusLine::kHouseMode);
    QuietFrame();
    EXPECT_STREQ(scene->GetStatusLineText(), "");
    theStatusLine::SetText("Ada is cooking.");
    QuietFrame();
    EXPECT_STREQ(scene->GetStatusLineText(), "Ada is cooking.");
}

TEST_F(MainScene, SchedulerQueuesMailTwoThirdsOfTheTimeAndNeverTwice) {
    AddVillager(400);
    struct Case {
        int draw;
        bool mail;
    };
    for (const Case& c : {Case{65, true}, Case{66, false}}) {
        state->ClearNotifications();
        state->nextIslandEventTime = 0;
        houseEvents = 0;
        kivRandom::SetScript({0, c.draw});  // the adult, then the split
        scene->RunIslandEventScheduler();
        EXPECT_EQ(state->HasNotification(1), c.mail) << c.draw;
        EXPECT_EQ(houseEvents, c.mail ? 0 : 1);
        EXPECT_EQ(state->nextIslandEventTime, theGameClock::Get().Now() + 3600);
    }
    // With a mail notice waiting, nothing happens and the time stays due.
    state->ClearNotifications();
    state->PushNotification(1);
    state->nextIslandEventTime = 0;
    kivRandom::SetScript({0, 70});
    scene->RunIslandEventScheduler();
    EXPECT_EQ(houseEvents, 1);
    EXPECT_EQ(state->nextIslandEventTime, 0u);
}

// The checks name the route of a due event; the split is still drawn, so the draws that
// follow it are the ones an unnamed route would have had.
TEST_F(MainScene, SchedulerTakesTheRouteTheChecksName) {
    AddVillager(400);
    struct Case {
        const char* route;
        int draw;
        bool mail;
    };
    for (const Case& c : {Case{"house", 10, false}, Case{"mail", 90, true}, Case{"elsewhere", 90, false},
                          Case{"elsewhere", 10, true}}) {
        setenv("KIV_EVENT_ROUTE", c.route, 1);
        state->ClearNotifications();
        state->nextIslandEventTime = 0;
        houseEvents = 0;
        kivRandom::SetScript({0, c.draw, 4321});  // the adult, the split, the next draw
        scene->RunIslandEventScheduler();
        EXPECT_EQ(state->HasNotification(1), c.mail) << c.route << " " << c.draw;
        EXPECT_EQ(houseEvents, c.mail ? 0 : 1) << c.route << " " << c.draw;
        EXPECT_EQ(kivRandom::Next(), 4321) << c.route << " " << c.draw;
    }
    unsetenv("KIV_EVENT_ROUTE");
}

TEST_F(MainScene, SchedulerWaitsForTheLifeSimulationAndForSomebodyToPick) {
    CVillager* v = AddVillager(400);
    v->needs.upkeepStep = v->identity.age - 1;  // catch-up pending
    state->nextIslandEventTime = 0;
    kivRandom::SetScript({0, 10});
    scene->RunIslandEventScheduler();
    EXPECT_FALSE(state->HasNotification(1));
    EXPECT_EQ(state->nextIslandEventTime, 0u);
    // Only a child at home: the adult pick finds nobody and stops.
    kivRandom::SetScript({});
    g_VillagerManager.Init();
    AddVillager(100);
    kivRandom::SetScript({0, 10});
    scene->RunIslandEventScheduler();
    EXPECT_FALSE(state->HasNotification(1));
    EXPECT_EQ(houseEvents, 0);
}

TEST_F(MainScene, IncidentsDrawAntsMoreOftenOnceTheTrashReachesSix) {
    struct Case {
        uint32_t trash;
        int draw;
        int started;
    };
    // One pass in 800 draws 1; then 16 is kind 2 of 14 (effect 29) or the ants of kind 16 of 17.
    const Case cases[] = {{5, 16, 29}, {6, 16, 79}, {6, 2, 29}, {5, 11, 77}};
    for (const Case& c : cases) {
        g_Environment.ResetEffects();
        state->household[eHousehold_Trash].value = c.trash;
        kivRandom::SetScript({1, c.draw});
        scene->RunRandomIncident();
        EXPECT_TRUE(g_Environment.IsEffectActive(c.started)) << c.trash << " " << c.draw;
    }
    EXPECT_TRUE(g_Environment.IsEffectActive(81) && g_Environment.IsEffectActive(80)) << "ants come with 81 and 80";

    g_Environment.ResetEffects();
    state->household[7 + 12].flag = 1;  // ants gone for good
    kivRandom::SetScript({1, 16});
    scene->RunRandomIncident();
    EXPECT_FALSE(g_Environment.IsEffectActive(79));
    kivRandom::SetScript({1, 2});
    scene->RunRandomIncident();
    EXPECT_TRUE(g_Environment.IsEffectActive(29));
    kivRandom::SetScript({1, 3});
    scene->RunRandomIncident();
    EXPECT_FALSE(g_Environment.IsEffectActive(23)) << "no incident while another one runs";
}

// A developer run's F10 shows the incidents one at a time, in the table's order: each press
// ends the one shown and starts the next; the second bathroom's wait for that bathroom.
TEST_F(MainScene, TheIncidentKeyStartsEachKindInTurnEndingTheOneBefore) {
    const int F10 = kivKey_F10;
    g_itemCatalog.Reset();  // a new family's house: no second bathroom
    g_Environment.ResetEffects();
    EXPECT_TRUE(scene->OnDeveloperKey(kivKey_Pressed, F10, 0));
    EXPECT_TRUE(g_Environment.IsEffectActive(26)) << "the toilet first";
    scene->OnDeveloperKey(kivKey_Pressed, F10, 0);
    EXPECT_FALSE(g_Environment.IsEffectActive(26));
    EXPECT_TRUE(g_Environment.IsEffectActive(28)) << "then the first bathroom sink";
    // The washer that catches fire and the second bathroom are not there: their kinds are
    // passed over, and the ants follow the shower.
    const int expected[] = {29, 23, 31, 32, 27, 77, 78, 79, 26};
    for (int effect : expected) {
        scene->OnDeveloperKey(kivKey_Pressed, F10, 0);
        EXPECT_TRUE(g_Environment.IsEffectActive(effect)) << effect;
    }
    EXPECT_FALSE(g_Environment.IsEffectActive(79)) << "the ants ended with the next press";
}

TEST_F(MainScene, NoIncidentInTheFirstSixMinutes) {
    kivSaveFile::SetStartTime(kivClock::Now() - 360);
    kivRandom::SetScript({1, 2});
    scene->RunRandomIncident();
    EXPECT_FALSE(g_Environment.IsEffectActive(29));
}

TEST_F(MainScene, FortySecondsWithoutASlowPassRestartEveryVillagerButAModalDialogDoesNot) {
    AddVillager(400);
    int restarts = 0;
    CVillagerLinks::Get().resumeAfterLoad = [&](CVillager&) { ++restarts; };
    scene->SetRestartDeadline(Elapsed() + 40);
    QuietFrame();
    ASSERT_EQ(restarts, 0);

    // A mail event that keeps its dialog open for a minute.
    theMainSceneLinks::Get().triggerMailEvent = [](kivScene*) { kivClock::Advance(60); };
    state->PushNotification(1);
    scene->RequestMailCheck();
    scene->Update();
    QuietFrame();
    EXPECT_EQ(restarts, 0) << "the time in the dialog is not time away";

    kivClock::Advance(41);
    QuietFrame();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(scene->GetRestartDeadline(), Elapsed() + 40);
}

TEST_F(MainScene, ASlowPassTimeFarAheadIsPulledBackToNow) {
    AddVillager(400);
    scene->SetNextSlowPass(static_cast<uint32_t>(kivClock::Now()) + 100000);
    scene->Update();
    scene->Update();
    EXPECT_LE(scene->GetNextSlowPass(), static_cast<uint32_t>(kivClock::Now()) + 2);
}

TEST_F(MainScene, FamilyWithNobodyLeftGoesToAdoptionKeepingTheMoney) {
    state->PushNotification(3);
    scene->Update();
    EXPECT_EQ(state->GetGameMode(), 6);
    EXPECT_EQ(adoptionMode, 2);
    EXPECT_FALSE(state->HasNotifications()) << "a new family starts without old messages";
}

TEST_F(MainScene, StoreButtonOpensTheMainChooserAndOtherMessagesPass) {
    CScrollingStoreScene::GetInstance()->SetCategory(3);
    EXPECT_FALSE(scene->OnSystem(kivNotify_ReleasedWithoutPress, theMainScene::kStoreButton));
    EXPECT_EQ(state->GetGameMode(), 0);
    EXPECT_TRUE(scene->OnSystem(kivNotify_Clicked, theMainScene::kStoreButton));
    EXPECT_EQ(state->GetGameMode(), 15);
    EXPECT_EQ(state->GetPreviousGameMode(), 0);
    EXPECT_EQ(CScrollingStoreScene::GetInstance()->GetCategory(), CScrollingStoreScene::kMainChooser);
}

// The house hosts one editor at a time: input is offered to it first, and a switch or
// F4 closes the one that was open (the light editor gives the clock back).
TEST_F(MainScene, DeveloperKeysOpenAndCloseTheEditorsTheOverlayAndTheTool) {
    const int F = kivKey_F1 - 1;  // F + n is the key Fn
    g_DayNightLight.SetHourOffset(1.5f);
    EXPECT_FALSE(scene->OnDeveloperKey(kivKey_Char, 'w', 'w'));  // no editor: the house's own key

    const struct {
        int key;
        IEditor* editor;
    } steps[] = {{F + 3, &g_LightSourceEditor}, {F + 8, &g_WaypointEditor}, {F + 4, nullptr}, {F + 4, nullptr},
                 {F + 3, &g_LightSourceEditor}, {F + 4, nullptr}};
    for (const auto& step : steps) {
        EXPECT_TRUE(scene->OnDeveloperKey(kivKey_Pressed, step.key, 0)) << step.key;
        EXPECT_EQ(scene->GetEditor(), step.editor) << step.key;
        if (step.editor) {
            EXPECT_EQ(step.editor->GetHostScene(), scene);
        }
    }
    EXPECT_FLOAT_EQ(g_DayNightLight.GetHourOffset(), 1.5f);

    scene->OnDeveloperKey(kivKey_Pressed, F + 8, 0);
    EXPECT_TRUE(scene->OnDeveloperKey(kivKey_Char, 'w', 'w'));  // the waypoint editor's key
    EXPECT_EQ(g_WaypointEditor.GetSelected(), 0);
    scene->OnDeveloperKey(kivKey_Pressed, F + 4, 0);

    EXPECT_TRUE(scene->OnDeveloperKey(kivKey_Pressed, F + 9, 0));
    EXPECT_TRUE(scene->IsDebugOverlayShown());
    CVillager* v = AddVillager(400);
    g_VillagerManager.SelectVillagerRecord(v);
    for (int frame = 0; frame < 2; ++frame) {  // every frame starts again at the top left
        scene->DrawDeveloperTools();
        EXPECT_EQ(CDebugOverlay::GetX(), 0);
        EXPECT_EQ(CDebugOverlay::GetY(), 6 * CDebugOverlay::kLineStep);
    }
    EXPECT_TRUE(scene->OnDeveloperKey(kivKey_Pressed, F + 9, 0));
    EXPECT_FALSE(scene->IsDebugOverlayShown());

    EXPECT_FALSE(scene->OnDeveloperKey(kivKey_Pressed, F + 5, 0));  // the cheats are the house's own
    EXPECT_TRUE(scene->OnDeveloperKey(kivKey_Pressed, F + 2, 0));
    EXPECT_EQ(state->GetGameMode(), 4);
    EXPECT_EQ(g_VillagerManager.GetSelectedVillager(), v);  // the tool opens on it
}

// Every run hears the function keys (the help page and the album read F1), but only a
// developer run opens the tools from the house.
TEST_F(MainScene, AnOrdinaryRunOpensNoDeveloperTool) {
    const int F = kivKey_F1 - 1;
    theMainScene::SetDeveloperKeys(false);
    for (const int n : {2, 3, 8, 9, 10}) {
        EXPECT_FALSE(scene->OnKey(kivKey_Pressed, F + n, 0)) << "F" << n;
        EXPECT_EQ(scene->GetEditor(), nullptr) << "F" << n;
        EXPECT_FALSE(scene->IsDebugOverlayShown()) << "F" << n;
        EXPECT_EQ(state->GetGameMode(), 0) << "F" << n;
    }

    theMainScene::SetDeveloperKeys(true);
    EXPECT_TRUE(scene->OnKey(kivKey_Pressed, F + 9, 0));
    EXPECT_TRUE(scene->IsDebugOverlayShown());
    EXPECT_TRUE(scene->OnKey(kivKey_Pressed, F + 9, 0));
    theMainScene::SetDeveloperKeys(false);
}

TEST_F(MainScene, HudShowsTheSelectedVillager) {
    CVillager* v = AddVillager(400, "Ada");
    v->career.job = 3;
    v->needs.hunger = 90;
    g_VillagerManager.SelectVillager(v->slotIndex);
    QuietFrame();
    EXPECT_STREQ(scene->GetNameText(), "Ada, 20");
    EXPECT_STREQ(scene->GetStatusText(), "Starving");
    EXPECT_EQ(std::string(scene->GetJobText()), theMainScene::FormatJobLabel(v->career.GetJobTitle()));

    v->identity.age = 100;
    QuietFrame();
    EXPECT_STREQ(scene->GetJobText(), "Kid");
    v->inUse = 0;
    QuietFrame();
    EXPECT_STREQ(scene->GetNameText(), "");
    EXPECT_EQ(state->selectedVillager, -1);
}

TEST_F(MainScene, JobLabelKeepsTwelveCharactersAndAddsAnEllipsisFromEleven) {
    struct Case {
        const char* title;
        const char* shown;
    };
    const Case cases[] = {
        {"Carpenters", "Carpenters"},                       // 10
        {"Electrician", "Electrician..."},                  // 11
        {"Photographer", "Photographer..."},                // 12
        {"Chief Executive Director", "Chief Execut..."},    // 20+
        {"Head Of Art Studio", "Head Of Art..."},           // blank twelfth becomes the first dot
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(theMainScene::FormatJobLabel(c.title), c.shown) << c.title;
}

// The name and age stand on the bar's name field, 180 pixels from x 55 to Action's field: a
// longer name is cut as the job is, and the age stays.
TEST_F(MainScene, TheNameLineFitsTheBarsNameFieldAndKeepsTheAge) {
    const kivFont* font = theStringTable::GetInstance()->GetFont(1);
    ASSERT_NE(font, nullptr);
    const std::string widest(18, 'W');
    struct Case {
        const char* name;
        int years;
        const char* shown;  // null: cut, ending in "..., 24"
    };
    const Case cases[] = {
        {"Ada", 20, "Ada, 20"},
        {"Saphiana", 58, "Saphiana, 58"},
        {"", 3, ", 3"},
        {"Ada", -1, "Ada"},  // a visitor has no age on the bar
        {widest.c_str(), 24, nullptr},
        {widest.c_str(), -1, nullptr},
    };
    for (const Case& c : cases) {
        const std::string line = theMainScene::FormatNameLine(c.name, c.years);
        EXPECT_LE(font->GetTextWidth(line.c_str(), 1.0f), 180) << line;
        if (c.shown) {
            EXPECT_EQ(line, c.shown);
        } else {
            const std::string end = c.years < 0 ? "..." : "..., 24";
            ASSERT_GT(line.size(), end.size()) << line;
            EXPECT_EQ(line.substr(line.size() - end.size()), end) << line;
            EXPECT_EQ(line.find_first_not_of('W'), line.size() - end.size()) << line;
        }
    }
    g_VillagerManager.SelectVillager(AddVillager(480, widest.c_str())->slotIndex);
    QuietFrame();
    EXPECT_EQ(std::string(scene->GetNameText()), theMainScene::FormatNameLine(widest.c_str(), 24));
}

// The HUD's status word is the first condition that holds, each from its own threshold:
// tried at each side of the thresholds a player meets most (hunger, energy, happiness,
// dirt), from a villager who is otherwise simply happy.
TEST_F(MainScene, TheStatusWordChangesAtItsThreshold) {
    CVillager* v = AddVillager(400);
    g_VillagerManager.SelectVillager(v->slotIndex);
    const struct {
        int hunger, energy, happiness, dirtiness;
        const char* shown;
    } cases[] = {
        {0, 50, 60, 0, "Happy"},          {54, 50, 60, 0, "Happy"},      {55, 50, 60, 0, "Hungry"},
        {79, 50, 60, 0, "Hungry"},        {80, 50, 60, 0, "Starving"},   {0, 84, 60, 0, "Happy"},
        {0, 85, 60, 0, "Hyper!"},         {0, 26, 60, 0, "Happy"},       {0, 25, 60, 0, "Tired"},
        {0, 50, 51, 0, "Happy"},          {0, 50, 50, 0, "A bit blue"},  {0, 50, 85, 0, "Elated"},
        {0, 50, 60, 64, "Happy"},         {0, 50, 60, 65, "Not feeling fresh"},
    };
    for (const auto& c : cases) {
        CVillagerNeeds& n = v->needs;
        n.health = 100;
        n.hunger = c.hunger;
        n.energy = c.energy;
        n.happiness = c.happiness;
        n.dirtiness = c.dirtiness;
        ASSERT_FALSE(n.IsIll());
        QuietFrame();
        EXPECT_STREQ(scene->GetStatusText(), c.shown)
            << "hunger " << c.hunger << ", energy " << c.energy << ", happiness " << c.happiness << ", dirt " << c.dirtiness;
    }
}

// A year has twenty age steps: the bar counts the years lived, as the villager page and the
// certificate do, so a villager late in a year is not named a year older.
TEST_F(MainScene, TheBarCountsOnlyTheYearsLived) {
    const struct {
        int age;
        const char* shown;
    } cases[] = {{480, "Ada, 24"}, {481, "Ada, 24"}, {499, "Ada, 24"}, {500, "Ada, 25"}};
    for (const auto& c : cases) {
        CVillager* v = AddVillager(c.age);
        v->identity.age = c.age;
        g_VillagerManager.SelectVillager(v->slotIndex);
        QuietFrame();
        EXPECT_STREQ(scene->GetNameText(), c.shown) << "age " << c.age;
    }
}

TEST_F(MainScene, MailIndicatorShowsWhileNotificationsWait) {
    AddVillager(400);
    state->PushNotification(3);
    scene->Update();
    EXPECT_EQ(g_floatingAnims.CountKind(30), 1);
    EXPECT_EQ(g_floatingAnims.CountKind(29), 2);
    state->ClearNotifications();
    kivClock::Advance(3);
    scene->Update();
    EXPECT_EQ(g_floatingAnims.CountKind(30), 0);
    EXPECT_EQ(g_floatingAnims.CountKind(29), 0);
}

TEST_F(MainScene, LeavingTheHouseWithAVillagerInHandPutsItDown) {
    CVillager* v = AddVillager(400);
    v->BeginDrag();
    scene->SetDraggedVillager(v->slotIndex);
    scene->OnActivate(false);
    EXPECT_EQ(scene->GetDraggedVillager(), -1);
    EXPECT_FALSE(v->heldByHand);
}

TEST_F(MainScene, ViewWithoutTilesShowsPlainGround) {
    TileImageSeam seam;
    seam.create = [](const std::string&) -> kivImage* { return nullptr; };
    seam.fillMissing = [](int x, int y, int size) {
        kivScreen::GetInstance()->FillRectColour({x, y, x + size, y + size}, kivPackColour(0, 200, 0, 255));
    };
    CTiledBackground::SetImageSeam(seam);
    g_TiledBackground.Load();
    g_DayNightLight.SetHourOffset(0.0f);
    g_DayNightLight.SetHourOffset(12.0f - g_DayNightLight.GetHourOfDay());  // midday: no night veil
    g_Weather.SetWeather(0, 100000);
    QuietFrame();
    scene->Draw();
    g_DayNightLight.SetHourOffset(0.0f);
    CTiledBackground::SetImageSeam(TileImageSeam{});
    g_TiledBackground.Free();
    const kivRect view = scene->GetViewRect();
    EXPECT_EQ(PixelAt((view.left + view.right) / 2, 200), 0x00C800u);
}

}  // namespace
