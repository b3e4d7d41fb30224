#include "screens/theMainScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <filesystem>

#include "activities/CActivityTable.h"
#include "core/theGameClock.h"
#include "core/theTipManager.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivDrawWatcher.h"
#include "engine/kivFont.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivSaveFile.h"
#include "services/CDrawList.h"
#include "services/theImageTable.h"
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
#include "world/CDecorator.h"
#include "world/CFurnitureManager.h"
#include "world/CObjectKindTable.h"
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
    // The house's ground without its tiles: one colour wherever a tile would be.
    template <int R, int G, int B>
    static void PlainGround() {
        TileImageSeam seam;
        seam.create = [](const std::string&) -> kivImage* { return nullptr; };
        seam.fillMissing = [](int x, int y, int size) {
            kivScreen::GetInstance()->FillRectColour({x, y, x + size, y + size}, kivPackColour(R, G, B, 255));
        };
        CTiledBackground::SetImageSeam(seam);
        g_TiledBackground.Load();
    }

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

// Menu, Store and Decor, with the game's pictures, are of one height and end clear of the
// window's foot.
TEST_F(MainScene, TheHudsButtonsAreOfOneHeightAndClearOfTheWindowsFoot) {
    theMainScene::DestroyInstance();  // made again with the pictures beside it
    theAchievements::Get().ReleasePanelBackground();
    theButterflies::GetInstance() = theButterflies();
    theImageTable::DestroyInstance();
    for (const char* picture : {"btn_orange.png", "btn_green.png", "btn_purple.png"})
        std::filesystem::copy_file(std::string(KIV_HOUSE_DATA_DIR) + "/images/" + picture,
                                   exeFolder + "/images/" + picture, std::filesystem::copy_options::overwrite_existing);
    scene = theMainScene::GetInstance();
    kivRect menu;
    ASSERT_NE(scene->FindChild(theMainScene::kMenuButton), nullptr);
    scene->FindChild(theMainScene::kMenuButton)->GetRect(&menu);
    for (const int id : {theMainScene::kMenuButton, theMainScene::kStoreButton, theMainScene::kDecorButton}) {
        SCOPED_TRACE(id);
        kivControl* button = scene->FindChild(id);
        ASSERT_NE(button, nullptr);
        kivRect r;
        button->GetRect(&r);
        EXPECT_EQ(r.top, 733);
        EXPECT_EQ(r.bottom - r.top, menu.bottom - menu.top);
        EXPECT_LE(r.bottom + 2, 768) << "two clear rows above the window's foot";
    }
}

// The portrait's frame and the name's field come with a selection; while nobody is
// selected the bar's corner shows "Touch to select..." alone, and nothing else is drawn
// where its plate lies.
TEST_F(MainScene, TheHudsCornerShowsThePortraitAndNameFieldsOnlyWithASelection) {
    // The scene and the image table are made again with the game's pictures beside them.
    theMainScene::DestroyInstance();
    theAchievements::Get().ReleasePanelBackground();
    theButterflies::GetInstance() = theButterflies();
    theImageTable::DestroyInstance();
    for (const char* picture : {"HudPortraitFrame.png", "HudNameField.png", "touchToSelectButton.png", "main_BG_ws.png"})
        std::filesystem::copy_file(std::string(KIV_HOUSE_DATA_DIR) + "/images/" + picture,
                                   exeFolder + "/images/" + picture, std::filesystem::copy_options::overwrite_existing);
    scene = theMainScene::GetInstance();
    struct Pictures : kivDrawWatcher {
        std::vector<kivRect> drawn;
        void OnPicture(kivScreen*, const kivPictureDraw& d) override { drawn.push_back(d.extent); }
        bool Has(const kivRect& r) const {
            for (const kivRect& d : drawn)
                if (d.left == r.left && d.top == r.top && d.right == r.right && d.bottom == r.bottom) return true;
            return false;
        }
        // Pictures other than r itself and the bar `under` that reach into r.
        int Meeting(const kivRect& r, const kivRect& under) const {
            int count = 0;
            for (const kivRect& d : drawn) {
                const bool own = d.left == r.left && d.top == r.top && d.right == r.right && d.bottom == r.bottom;
                const bool bar = d.left == under.left && d.top == under.top && d.right == under.right &&
                                 d.bottom == under.bottom;
                count += !own && !bar && d.left < r.right && r.left < d.right && d.top < r.bottom && r.top < d.bottom;
            }
            return count;
        }
    };
    constexpr kivRect kFrame = {0, 657, 51, 719}, kNameField = {44, 661, 242, 688}, kPlate = {4, 686, 241, 726};
    CVillager* v = AddVillager(400, "Ada");
    // The corner follows the villager the HUD names, also while that villager's own
    // selection mark is off (a press on the tray, the decor strip or the mail takes it).
    enum How { kNobody, kSelected, kNamedOnly };
    for (const How how : {kNobody, kSelected, kNamedOnly}) {
        const bool selected = how != kNobody;
        SCOPED_TRACE(how == kNobody ? "nobody selected" : how == kSelected ? "selected" : "named, mark off");
        g_VillagerManager.DeselectAll();
        state->selectedVillager = -1;
        if (how == kSelected) g_VillagerManager.SelectVillager(v->slotIndex);
        if (how == kNamedOnly) state->selectedVillager = v->slotIndex;
        Pictures pictures;
        pictures.Listen();
        scene->DrawHud();
        scene->DrawOverlay();
        pictures.StopListening();
        EXPECT_EQ(pictures.Has(kFrame), selected);
        EXPECT_EQ(pictures.Has(kNameField), selected);
        EXPECT_EQ(pictures.Has(kPlate), !selected);
        // Only the bar itself lies under the plate (and the tool tray, which ends above it).
        if (!selected) {
            EXPECT_EQ(pictures.Meeting(kPlate, {0, 628, 1024, 768}), 0) << "pictures under the plate";
        }
    }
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
    const kivFont* font = theStringTable::Font(eFont::Bold24);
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
    PlainGround<0, 200, 0>();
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

// The tutorial button is white words with no picture, and it comes over the kitchen's
// light floor: they stand on a button's face, wider than they are, and keep their white.
TEST_F(MainScene, TheTutorialButtonsWhiteWordsReadOnAButtonsFace) {
    PlainGround<236, 232, 220>();
    constexpr Uint32 kFaces[] = {0x3060B0, 0x4070C8, 0x204890};  // normal, pointed at, pressed
    SDL_Surface* faces = SDL_CreateRGBSurface(SDL_SWSURFACE, 3 * 200, 36, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    for (int i = 0; i < 3; ++i) {
        SDL_Rect cell{static_cast<Sint16>(i * 200), 0, 200, 36};
        SDL_FillRect(faces, &cell, kFaces[i]);
    }
    SDL_SaveBMP(faces, (exeFolder + "/images/" + theImageTable::GetInstance()->GetFileName(eImage_btn_blue)).c_str());
    SDL_FreeSurface(faces);
    g_DayNightLight.SetHourOffset(0.0f);
    g_DayNightLight.SetHourOffset(12.0f - g_DayNightLight.GetHourOfDay());
    g_Weather.SetWeather(0, 100000);
    theTipManagerLinks::Get().showDialog = [](const TipDialogRequest&, kivScene*) { return 0; };
    AddVillager(400);  // a family in the house: the slow pass goes on to the tips
    theTipManager& tips = theTipManager::Get();
    tips.ShowTip(eTTipInstruct1, scene);  // a step of the tutorial waits
    tips.MarkShown(eTTipInfo2);
    scene->SetNextSlowPass(0);
    scene->Update();
    theTipManagerLinks::Get().Clear();
    ASSERT_TRUE(scene->IsTutorialButtonShown());
    scene->GetButton(theMainScene::kTutorialButton)->SetActive(true);  // as on the shown screen
    scene->Draw();
    scene->DrawChildren();
    g_DayNightLight.SetHourOffset(0.0f);
    CTiledBackground::SetImageSeam(TileImageSeam{});
    g_TiledBackground.Free();
    kivRect words;
    scene->GetButton(theMainScene::kTutorialButton)->GetRect(&words);
    ASSERT_EQ(words.left, 395 - 2);
    ASSERT_GE(words.top, 0);
    ASSERT_LE(words.bottom, 768);
    int white = 0, dark = 0, all = 0;
    for (int y = words.top; y < words.bottom; ++y)
        for (int x = words.left; x < words.right; ++x, ++all) {
            const Uint32 p = PixelAt(x, y);
            white += p == 0xFFFFFFu;
            // Against white at least 4.5 : 1 (luminance 0.18 or darker).
            const double lum = 0.2126 * ((p >> 16) & 0xFF) + 0.7152 * ((p >> 8) & 0xFF) + 0.0722 * (p & 0xFF);
            dark += lum < 118.0;
        }
    EXPECT_GT(white, all / 20) << "the words stay white";
    EXPECT_GT(dark, all / 2) << "the words need a dark face under them on a light floor";
    const int middle = (words.top + words.bottom) / 2;
    for (int x : {words.left - 8, words.right + 7}) EXPECT_EQ(PixelAt(x, middle), kFaces[0]) << "the face beyond the words at " << x;
    EXPECT_EQ(PixelAt(words.left - 20, middle), 0xECE8DCu) << "and the floor past its ends";
}

// Green where a piece may go, red where it may not: the glow round a couch held over the
// house reads so at one in the night as it does at noon, over the night's blue veil
// (ground and couch alike are grey, so only the glow gives a pixel a hue).
TEST_F(MainScene, ThePlacementGlowReadsAtNightAsByDay) {
    constexpr int kCouch = 450;
    PlainGround<128, 128, 128>();
    const theImageTableRow* row = theImageTable::FindRow(CObjectKindTable::Get(kCouch).image);
    ASSERT_NE(row, nullptr);
    std::filesystem::create_directories(std::filesystem::path(exeFolder + "/images/" + row->file).parent_path());
    WritePicture(static_cast<int>(row->id), 64 * std::max(row->columns, 1), 48, 0x808080);
    // The house objects drawn on the screen as the game wires them.
    const DrawListPainter kept = g_DrawList.GetPainter();
    const CDrawList::DrawHandler keptHandler = g_DrawList.GetHandler(CDrawList::kKindFurniture);
    DrawListPainter painter;
    painter.cellAlphaScaled = [](kivImageGrid* grid, int x, int y, int cell, float alpha, int percent, bool centred) {
        kivScreen::GetInstance()->DrawCellAlphaScaled(grid, x, y, cell, alpha, percent, centred);
    };
    painter.cellTinted = [](kivImageGrid* grid, int x, int y, int cell, uint32_t tint, float alpha, float scale) {
        kivScreen::GetInstance()->DrawCellTinted(grid, x, y, cell, tint, alpha, scale);
    };
    g_DrawList.SetPainter(painter);
    g_DrawList.SetHandler(CDrawList::kKindFurniture, [](int index) { g_Decorator.DrawObject(index); });
    ASSERT_TRUE(g_furnitureManager.AddObject(kCouch));
    FurnitureDecorState& d = g_furnitureManager.decor;
    d.decorMode = d.holding = 1;
    d.held = d.hovered = g_furnitureManager.GetObjectCount() - 1;
    g_Weather.SetWeather(0, 100000);
    g_Camera.CenterOn(1024, 1024, false);
    FurniturePlacedObject& couch = g_furnitureManager.Object(d.held);
    couch.x = g_Camera.GetX() + 400;
    couch.y = g_Camera.GetY() + 300;
    int drawX = 0, drawY = 0;  // where the picture goes (a footprint moves it to its cells)
    g_furnitureManager.GetDrawPosition(d.held, &drawX, &drawY);
    // In the copy drawn 4 pixels up and left, clear of the picture and the other copy.
    const int glowX = drawX - g_Camera.GetX() - 2, glowY = drawY - g_Camera.GetY() + 24;
    struct Case {
        float hour;
        bool valid;
    };
    for (const Case c : {Case{12, true}, Case{12, false}, Case{1, true}, Case{1, false}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.hour << " o'clock, " << (c.valid ? "allowed" : "refused"));
        g_DayNightLight.SetHourOffset(0.0f);
        g_DayNightLight.SetHourOffset(c.hour - g_DayNightLight.GetHourOfDay());
        d.placementValid = c.valid;
        QuietFrame();
        scene->Draw();
        const uint32_t p = PixelAt(glowX, glowY);
        const int r = static_cast<int>(p >> 16 & 0xFF), g = static_cast<int>(p >> 8 & 0xFF), b = static_cast<int>(p & 0xFF);
        const int hue = c.valid ? g : r, others = std::max(c.valid ? r : g, b);
        EXPECT_GE(hue, 150) << std::hex << p;
        EXPECT_GE(hue - others, 100) << std::hex << p;
        if (c.hour < 6) {  // the night's veil is over the ground beside it
            const uint32_t ground = PixelAt(glowX, glowY + 150);
            EXPECT_GT(static_cast<int>(ground & 0xFF), static_cast<int>(ground >> 16 & 0xFF) + 40) << std::hex << ground;
        }
    }
    g_DayNightLight.SetHourOffset(0.0f);
    g_furnitureManager.Reset();
    g_Decorator.SetOverNight(false);
    g_DrawList.SetPainter(kept);
    g_DrawList.SetHandler(CDrawList::kKindFurniture, keptHandler);
    CTiledBackground::SetImageSeam(TileImageSeam{});
    g_TiledBackground.Free();
}

}  // namespace
