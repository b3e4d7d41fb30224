/*
 * Sends the house scene the notifications and keys a player would cause and checks the shared
 * state they change: game mode, store category, selection, clock, camera and sounds. The fixture
 * empties the global managers and link tables, loads a few short sounds and then fetches the
 * scene; TearDown destroys the scene before it resets what the scene used. Plain commands are
 * called straight on the scene and read back at once. Commands that open a box or the game menu
 * return only when that modal loop ends, so those tests first queue a driver that presses a key or
 * clicks from inside the loop. Cases that share a test start from Reset, which silences the sounds
 * and goes back to mode 0, but keeps the selection.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "activities/CActivityTable.h"
#include "core/theGameClock.h"
#include "core/theTipManager.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivEventManager.h"
#include "engine/kivGameThreadQueue.h"
#include "engine/kivHintControl.h"
#include "engine/kivRandom.h"
#include "events/dialogs/theGameMenuDialog.h"
#include "screens/CScrollingStoreScene.h"
#include "screens/theMainScene.h"
#include "services/theSoundBank.h"
#include "services/theStatusLine.h"
#include "tests/TestSupport.h"
#include "tests/engine/kivSoundTestSupport.h"
#include "tests/events/DialogTestSupport.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerManager.h"
#include "villagers/CZoneActionTable.h"
#include "world/CCamera.h"
#include "world/CEnvironment.h"
#include "world/CFurnitureManager.h"
#include "world/CItemCatalog.h"
#include "world/theButterflies.h"

namespace {

// Has to differ from the ids in kSounds, because PlayedSound returns either one of those or this.
constexpr int kNoSound = -1;

// The house on a real dummy screen, with the click sounds that the commands play made
// from small WAV files, so that a test can tell which one was played.
class MainSceneCommands : public kivtest::ScreenGameTest {
protected:
    void SetUp() override {
        ScreenGameTest::SetUp();
        // A skip in the base SetUp only leaves that function, so without this return the lines
        // below would run without a screen.
        if (IsSkipped()) return;
        std::filesystem::create_directories(exeFolder + "/sounds");
        for (int id : kSounds) {
            // The bank looks a sound up by the file name in its own definition, so the file has to
            // carry that name and exist before Load.
            kivtest::WriteFile(exeFolder + "/sounds/" + theSoundBank::FindDefinition(id)->fileName,
                               kivsoundtest::MakeWav(kivsoundtest::Frames(0.05)));
            // A failure here leaves `scene` null, but googletest then passes over the test body
            // and still runs TearDown.
            ASSERT_TRUE(Bank().Load(id)) << id;
        }
        CVillagerLinks::Get().Clear();
        g_ActivityTable.Clear();
        g_VillagerManager.Init();
        g_Environment.ResetEffects();
        g_itemCatalog.Reset();
        theTipManager::Get().Reset();
        theMainSceneLinks::Get().Clear();
        theGameMenuLinks::Get().Clear();
        theStatusLine::TextSource text;
        text.getString = &theStringTable::GetString;
        text.formatString = &theStringTable::FormatString;
        theStatusLine::SetTextSource(text);
        theStatusLine::Clear();
        theMainScene::SetDeveloperKeys(false);
        g_furnitureManager.decor = FurnitureDecorState{};
        // Fetched last, once the managers and links are empty, so that nothing left by an earlier
        // test reaches the scene as it starts.
        scene = theMainScene::GetInstance();
    }
    void TearDown() override {
        // A queued driver holds a pointer to this fixture and must not outlive it.
        kivGameThreadQueue::Get().Cancel(this);
        theMainScene::DestroyInstance();
        CScrollingStoreScene::DestroyInstance();
        theMainScene::SetDeveloperKeys(false);
        theMainSceneLinks::Get().Clear();
        theGameMenuLinks::Get().Clear();
        g_VillagerManager.Init();
        g_Environment.ResetEffects();
        g_furnitureManager.decor = FurnitureDecorState{};
        kivRandom::SetScript({});
        theStatusLine::SetTextSource(theStatusLine::TextSource{});
        theStatusLine::Clear();
        Bank().UnloadAll();
        // The butterflies keep their picture from the image table, which goes now.
        theButterflies::GetInstance() = theButterflies();
        kivHintControl::SetDefaultHintDelay(500);  // the tool tray's labels set it to 0
        ScreenGameTest::TearDown();
    }

    static theSoundBank& Bank() { return *theSoundBank::GetInstance(); }
    // The one sound among those the commands use that was played, -1 none.
    static int PlayedSound() {
        // The first marked id in the order of kSounds wins. Marks stay from one command to the
        // next, so a test that checks several commands has to stop the sounds between them, as
        // Reset does.
        for (int id : kSounds)
            if (Bank().IsMarkedPlaying(id)) return id;
        return kNoSound;
    }
    void Reset() {
        Bank().Stop(-1);
        // The second call makes the previous mode 0 too: coming from mode 15, the first call
        // leaves 15 as the previous mode and the second replaces it with 0.
        state->SetGameMode(0);
        state->SetGameMode(0);
        CScrollingStoreScene::GetInstance()->SetCategory(0);
    }
    int AddVillager(int age, int health = 90) {
        const int slot = g_VillagerManager.SpawnVillager(-1, 1, age);
        // Set after the spawn, so the caller's value is the one that counts; a health of 0 gives
        // the tests a dead member who still holds a slot.
        g_VillagerManager.GetHouseholdMember(slot)->needs.health = health;
        return slot;
    }
    // Runs a modal loop that `step` drives frame by frame; a loop that does not end by
    // itself is stopped by a quit request so that the test cannot hang.
    void DriveModal(std::function<void(int frame)> step) {
        frames = 0;
        // The step posts itself again after each run, which gives one call per pass of the queue
        // for as long as the loop lasts. It is kept in a member because it has to name itself when
        // it posts. It never stops by itself, so the caller must cancel it once the modal call has
        // returned.
        driver = [this, step] {
            ++frames;
            step(frames);
            if (frames > 300) screen->RequestQuit();
            kivGameThreadQueue::Get().Post(driver, this);
        };
        kivGameThreadQueue::Get().Post(driver, this);
    }
    // Goes through the event manager and not through a scene's own handler, so the normal dispatch
    // has to find the control under the point.
    void Click(int x, int y) {
        kivEventManager::GetInstance()->DispatchMouse(kivMouse_LeftDown, x, y);
        kivEventManager::GetInstance()->DispatchMouse(kivMouse_LeftUp, x, y);
    }

    // SetUp loads these and PlayedSound searches them; a command that played any other id would be
    // reported as silent.
    static constexpr int kSounds[] = {94, 95, 96, 97, 98, 138, 185};
    theMainScene* scene = nullptr;
    std::function<void()> driver;
    int frames = 0;
};

TEST_F(MainSceneCommands, HudIdsAndKeysSwitchModeStoreCategorySoundAndResult) {
    // Tells how `value` is delivered: as the id of a clicked control or as a typed character.
    enum Via { kHud, kChar };
    struct Case {
        Via via;
        int value;
        int mode;
        int category;
        int sound;
        bool result;
    };
    // The same command can answer differently by its route: id 4 and 'c' both lead to mode 11 with
    // sound 185, but the click returns false and the key true. The store rows alone move the
    // category, to 23. The keys 'm', 'P' and 'w' return true although nothing checked here
    // changes.
    const Case cases[] = {
        {kHud, 3, 15, 23, 185, true},       {kHud, 4, 11, 0, 185, false},      {kHud, 7, 8, 0, 185, false},
        {kHud, 8, 10, 0, kNoSound, true},   {kHud, 5, 0, 0, kNoSound, false},  {kHud, 12, 0, 0, kNoSound, false},
        {kChar, 'c', 11, 0, 185, true},     {kChar, 'C', 11, 0, 185, true},    {kChar, 'f', 8, 0, 185, true},
        {kChar, 'F', 8, 0, 185, true},      {kChar, 's', 15, 23, 185, true},   {kChar, 'S', 15, 23, 185, true},
        {kChar, 't', 10, 0, kNoSound, true}, {kChar, 'T', 10, 0, kNoSound, true},
        {kChar, 'm', 0, 0, kNoSound, true}, {kChar, 'P', 0, 0, kNoSound, true}, {kChar, 'w', 0, 0, kNoSound, true},
        {kChar, 'a', 0, 0, kNoSound, false}, {kChar, 'x', 0, 0, kNoSound, false},
        {kChar, 'z', 0, 0, kNoSound, false}, {kChar, '~', 0, 0, kNoSound, false},
        {kChar, 0x1F, 0, 0, kNoSound, false},
    };
    for (const Case& c : cases) {
        // Each row starts from mode 0, category 0 and silence, so a command that does nothing
        // cannot pass on what the row before it left.
        Reset();
        const bool result = c.via == kHud ? scene->OnSystem(kivNotify_Clicked, c.value)
                                          : scene->OnKey(kivKey_Char, 0, c.value);
        const std::string what = (c.via == kHud ? "id " : "key ") + std::to_string(c.value);
        EXPECT_EQ(result, c.result) << what;
        EXPECT_EQ(state->GetGameMode(), c.mode) << what;
        EXPECT_EQ(CScrollingStoreScene::GetInstance()->GetCategory(), c.category) << what;
        EXPECT_EQ(PlayedSound(), c.sound) << what;
    }
    Reset();
    // Id 3 opens the store when it is clicked, so here the kind of notification alone makes the
    // difference. The two keys below do the same for Esc, which acts on the press, and for Return.
    EXPECT_FALSE(scene->OnSystem(kivNotify_ReleasedWithoutPress, 3));
    EXPECT_FALSE(scene->OnKey(kivKey_Released, kivKey_Esc, 0));
    EXPECT_FALSE(scene->OnKey(kivKey_Pressed, kivKey_Return, 0));
    EXPECT_EQ(state->GetGameMode(), 0);
}

TEST_F(MainSceneCommands, SpaceTwiceRestoresTheSpeedAndAStoredZeroResumesAtTen) {
    struct Case {
        int32_t stored;
        int32_t paused;
        int32_t resumed;
    };
    // A pause adds 999 to the stored speed and resuming takes it off again: 5 becomes 1004 and
    // then 5. A stored 0 becomes 999, which would give 0 back, so 10 is used instead.
    for (const Case& c : {Case{10, 1009, 10}, Case{5, 1004, 5}, Case{20, 1019, 20}, Case{0, 999, 10}}) {
        state->speedSetting = c.stored;
        // The clock gets 10 in place of a stored 0, the speed that row is expected to resume at.
        theGameClock::Get().SetSpeed(c.stored == 0 ? 10 : c.stored);
        EXPECT_FALSE(scene->OnKey(kivKey_Char, 0, ' '));
        EXPECT_EQ(state->speedSetting, c.paused) << c.stored;
        EXPECT_TRUE(theGameClock::Get().IsPaused());
        // Puts the pause text on the line by hand, so that resuming has something to take away.
        theStatusLine::SetFromStringId(1729, -1);
        // Fatal on purpose: were the line empty already, the last check of the row would prove
        // nothing.
        ASSERT_STREQ(theStatusLine::GetText(), "GAME PAUSED");
        scene->OnKey(kivKey_Char, 0, ' ');
        EXPECT_EQ(state->speedSetting, c.resumed) << c.stored;
        EXPECT_EQ(theGameClock::Get().GetDivisor(), static_cast<uint32_t>(c.resumed));
        EXPECT_STREQ(theStatusLine::GetText(), "") << "resuming takes GAME PAUSED away";
    }
}

TEST_F(MainSceneCommands, DigitKeysGlideTheViewToTheNinePresets) {
    // Laid out like a numeric keypad: 1 to 3 are the bottom row at y 1410, 4 to 6 the middle, 7 to
    // 9 the top at y 50, each running from left to right.
    const int presets[9][2] = {{0, 1410},  {520, 1410}, {1250, 1410}, {-40, 827}, {520, 827},
                               {1250, 827}, {-40, 50},  {540, 50},    {1240, 50}};
    for (int k = 0; k < 9; ++k) {
        // Ends the glide of the key before, so that the target read below belongs to this key.
        g_Camera.Stop();
        EXPECT_FALSE(scene->OnKey(kivKey_Char, 0, '1' + k));
        const WorldPoint target = g_Camera.GetTarget();
        // A preset may lie beyond what the camera can reach, such as x -40, so the expected target
        // is cut to the camera's limits in the same way.
        EXPECT_EQ(target.x, std::clamp(presets[k][0], g_Camera.MinX(), g_Camera.MaxX())) << k + 1;
        EXPECT_EQ(target.y, std::clamp(presets[k][1], g_Camera.MinY(), g_Camera.MaxY())) << k + 1;
    }
    // If the limits pressed the presets into one point, the loop would pass with a view that never
    // moved; this shows that they leave room.
    EXPECT_NE(g_Camera.GetTarget().x, std::clamp(0, g_Camera.MinX(), g_Camera.MaxX())) << "'9' went right";
}

TEST_F(MainSceneCommands, PortraitSelectsTheRememberedOrARandomMemberAndOpensThePageOnTheSecondPress) {
    const int ada = AddVillager(400);
    const int bea = AddVillager(300);
    // A health of 0 makes this slot one that can be remembered but must not be selected again.
    const int dead = AddVillager(300, 0);

    // Nobody selected, Bea remembered: she comes back, the page stays closed.
    state->previousSelection = bea;
    scene->OnSystem(kivNotify_Clicked, theMainScene::kPortraitButton);
    EXPECT_EQ(state->selectedVillager, bea);
    // The selection is held twice, as a slot number in the state and as a flag on the villager,
    // and both have to agree.
    EXPECT_TRUE(g_VillagerManager.GetHouseholdMember(bea)->selected);
    EXPECT_EQ(state->GetGameMode(), 0);
    EXPECT_EQ(PlayedSound(), 138);

    // The second press opens her page ('D' is the same command).
    EXPECT_TRUE(scene->OnKey(kivKey_Char, 0, 'd'));
    // The press finds somebody selected this time, so it opens the page and leaves the selection
    // as it is.
    EXPECT_EQ(state->GetGameMode(), 5);
    EXPECT_EQ(state->GetPreviousGameMode(), 0);
    EXPECT_EQ(state->selectedVillager, bea);

    // A dead villager remembered: a random living one is picked and remembered.
    Reset();
    // Reset does not touch the selection, and with Bea still selected the press would open her
    // page and pick nobody.
    g_VillagerManager.DeselectAll();
    state->previousSelection = dead;
    // Fixes the draw so that the run repeats; the check accepts either living member, because the
    // order of the candidates does not matter here.
    kivRandom::SetScript({0});
    scene->OnSystem(kivNotify_Clicked, theMainScene::kPortraitButton);
    EXPECT_TRUE(state->selectedVillager == ada || state->selectedVillager == bea);
    EXPECT_EQ(state->previousSelection, state->selectedVillager);
    EXPECT_EQ(state->GetGameMode(), 0);

    // Nobody at all: both stay -1.
    g_VillagerManager.Init();
    g_VillagerManager.DeselectAll();
    // Ada's slot number is now stale, since Init emptied the house. The press has to notice that
    // and put -1 in its place.
    state->previousSelection = ada;
    scene->OnSystem(kivNotify_Clicked, theMainScene::kPortraitButton);
    EXPECT_EQ(state->selectedVillager, -1);
    EXPECT_EQ(state->previousSelection, -1);
    EXPECT_EQ(state->GetGameMode(), 0);
}

// Every way the player has out of the house - the game menu's picture buttons, the HUD's
// buttons, the hotkeys and a villager dropped on the collection's drop zones - remembers
// the selected villager, leaves nobody selected, and the house selects that villager
// again when it shows. The one selected is neither the first member nor the one
// remembered before, so a way out that forgets, or a return that picks another, shows.
TEST_F(MainSceneCommands, EveryWayOutOfTheHouseBringsTheSelectedVillagerBack) {
    const int ada = AddVillager(400);
    const int bea = AddVillager(400);
    AddVillager(400);
    struct Way {
        const char* name;
        std::function<void()> leave;
        int mode;
    };
    // Each call builds its own menu and hands it the click directly, so no modal loop runs and the
    // menu is gone when the call returns.
    const auto menu = [](int id) {
        return [id] {
            theGameMenuDialog dialog(0, 0);
            dialog.OnSystem(kivNotify_Clicked, id);
        };
    };
    const auto hud = [this](int id) { return [this, id] { scene->OnSystem(kivNotify_Clicked, id); }; };
    const auto key = [this](int c) { return [this, c] { scene->OnKey(kivKey_Char, 0, c); }; };
    // Goes to the zone table without the scene, as if Bea had just been let go on that zone.
    const auto drop = [bea](int zone) {
        return [bea, zone] { g_ZoneActionTable.Dispatch(*g_VillagerManager.GetHouseholdMember(bea), zone); };
    };
    const Way ways[] = {
        {"menu Goals", menu(theGameMenuDialog::kGoals), 10},
        {"menu Family", menu(theGameMenuDialog::kFamily), 8},
        {"menu Exit", menu(theGameMenuDialog::kExit), 1},
        {"menu Help", menu(theGameMenuDialog::kHelp), 13},
        {"menu Upgrades", menu(theGameMenuDialog::kUpgrades), 15},
        {"menu Store", menu(theGameMenuDialog::kStore), 15},
        {"menu Collections", menu(theGameMenuDialog::kCollections), 11},
        {"HUD Store", hud(theMainScene::kStoreButton), 15},
        {"HUD Collections", hud(4), 11},
        {"HUD Family", hud(7), 8},
        {"HUD Goals", hud(8), 10},
        {"key s", key('s'), 15},
        {"key S", key('S'), 15},
        {"key c", key('c'), 11},
        {"key f", key('f'), 8},
        {"key t", key('t'), 10},
        {"drop on zone 4", drop(4), 11},
        {"drop on zone 76", drop(76), 11},
    };
    for (const Way& way : ways) {
        Reset();
        // Ada stands in for an older memory: a way out that stores nothing leaves her number here
        // and fails the check on Bea.
        state->previousSelection = ada;
        g_VillagerManager.SelectVillager(bea);
        way.leave();
        EXPECT_EQ(state->GetGameMode(), way.mode) << way.name;
        EXPECT_EQ(state->selectedVillager, -1) << way.name;
        EXPECT_EQ(state->previousSelection, bea) << way.name << ": the selection is remembered";
        // The flags are separate from the number in the state, so clearing the number alone would
        // leave a villager marked.
        for (int slot = 0; slot < CVillagerManager::kSlots; ++slot)
            EXPECT_FALSE(g_VillagerManager.GetVillager(slot)->selected) << way.name << ", slot " << slot;
        // The return: the house shows again and selects the one remembered.
        state->SetGameMode(0);
        // Asks the next activation to select the remembered villager. SetActive(true) does the
        // work; switching the scene off again leaves the result in place for the checks.
        state->selectOnActivation = 1;
        scene->SetActive(true);
        scene->SetActive(false);
        EXPECT_EQ(state->selectedVillager, bea) << way.name << ": selected again on the return";
        EXPECT_TRUE(g_VillagerManager.GetHouseholdMember(bea)->selected) << way.name;
        EXPECT_FALSE(g_VillagerManager.GetHouseholdMember(ada)->selected) << way.name;
    }
}

TEST_F(MainSceneCommands, FiringTheMaidOrGardenerReturnsTheirServiceAndTheyVanish) {
    // Slot 35 is paid for through item 277 and slot 36 through item 278.
    for (const auto& [slot, item] : {std::pair{35, 277}, std::pair{36, 278}}) {
        g_itemCatalog.Reset();
        // Taken before the purchase, because firing has to bring the catalogue back to just this
        // state.
        const bool ownedBefore = g_itemCatalog.IsOwned(item);
        const int stockBefore = g_itemCatalog.GetStock(item);
        ASSERT_TRUE(g_itemCatalog.OnItemBought(item));
        CVillager* v = g_VillagerManager.GetVillager(slot);
        v->inUse = 1;
        // Both services get the same time left, so ending the wrong one shows as clearly as ending
        // none.
        state->maidTime = state->gardenerTime = 5000;
        state->selectedVillager = slot;
        scene->SetActive(true);
        // Yes is the first button: Return answers it once the box runs.
        DriveModal([](int frame) {
            if (frame == 15) kivEventManager::GetInstance()->DispatchKey(kivKey_Pressed, kivKey_Return, 0);
        });
        scene->OnSystem(kivNotify_Clicked, theMainScene::kPortraitButton);
        // The driver has queued itself once more by now and would go on into the next round.
        kivGameThreadQueue::Get().Cancel(this);
        scene->SetActive(false);
        // DriveModal asks the screen to quit after frame 300, so a lower count means that Return
        // closed the box.
        EXPECT_LT(frames, 300) << "the box ended by its answer";
        EXPECT_FALSE(v->inUse) << slot;
        EXPECT_EQ(state->selectedVillager, -1);
        EXPECT_EQ(slot == 35 ? state->maidTime : state->gardenerTime, 0u);
        EXPECT_EQ(slot == 35 ? state->gardenerTime : state->maidTime, 5000u) << "the other service stays";
        EXPECT_EQ(g_itemCatalog.IsOwned(item), ownedBefore) << item;
        EXPECT_EQ(g_itemCatalog.GetStock(item), stockBefore) << item;
    }
    // A box that ends without a press fires nobody.
    CVillager* maid = g_VillagerManager.GetVillager(35);
    maid->inUse = 1;
    state->selectedVillager = 35;
    // The driver was cancelled and no new one is queued, so no Return reaches this box.
    scene->OnSystem(kivNotify_Clicked, theMainScene::kPortraitButton);
    EXPECT_TRUE(maid->inUse);
    EXPECT_EQ(state->selectedVillager, 35);
    // Other visitors: nothing.
    state->selectedVillager = 31;
    scene->OnSystem(kivNotify_Clicked, theMainScene::kPortraitButton);
    EXPECT_EQ(state->selectedVillager, 31);
}

TEST_F(MainSceneCommands, EscOpensTheGameMenuAndItsCloseButtonReturnsToTheHouse) {
    // Written before either menu is built, so that the one measured here and the one the scene
    // opens find the same picture.
    WritePicture(254, 96, 32, 0xC00000);  // three 32 x 32 cells
    kivRect close;
    {
        // A throwaway menu that only tells where the close button lies. It goes at the end of the
        // block, before the scene opens its own, and leaves just the rectangle.
        theGameMenuDialog layout(0, 0);
        layout.GetButton(theGameMenuDialog::kClose)->GetRect(&close);
    }
    scene->SetActive(true);
    // Once the menu has faded in, its close button takes the click.
    DriveModal([&](int frame) {
        // Sent on one frame only, at the middle of the button, so a click that misses leaves the
        // menu open until the limit of 300.
        if (frame == 20) Click((close.left + close.right) / 2, (close.top + close.bottom) / 2);
    });
    // Returns only after the menu has closed, which is why the frame count can be read straight
    // afterwards.
    EXPECT_TRUE(scene->OnKey(kivKey_Pressed, kivKey_Esc, 0));
    kivGameThreadQueue::Get().Cancel(this);
    scene->SetActive(false);
    // More than 20 frames means that the frame with the click was reached and the menu did not
    // close before it.
    EXPECT_GT(frames, 20) << "the menu ran";
    EXPECT_LT(frames, 300) << "the close button ended it";
    EXPECT_EQ(state->GetGameMode(), 0);
    EXPECT_EQ(PlayedSound(), 97);
}

TEST_F(MainSceneCommands, DecorButtonTogglesAndTheStoreOnlyOpensDecorating) {
    EXPECT_TRUE(scene->OnSystem(kivNotify_Clicked, theMainScene::kDecorButton));
    EXPECT_TRUE(g_furnitureManager.decor.decorMode);
    // Unlike the button, this call must not toggle: repeated while decorating is open, it has no
    // effect.
    scene->OpenDecorModeIfClosed();
    EXPECT_TRUE(g_furnitureManager.decor.decorMode) << "already open: stays open";
    EXPECT_TRUE(scene->OnSystem(kivNotify_Clicked, theMainScene::kDecorButton));
    // Closing starts a slide, and a negative speed is the sign of it that can be seen at once,
    // before any frame has moved the strip.
    EXPECT_GT(0, g_furnitureManager.decor.slideSpeed) << "the second press slides the strip out";
}

TEST_F(MainSceneCommands, TutorialButtonReplaysTheTipAndRunsTheSlowPassNext) {
    // Far enough ahead that the pass would not be due, so the time found afterwards can only come
    // from the button.
    scene->SetNextSlowPass(GetTimeNow() + 100);
    EXPECT_FALSE(scene->OnSystem(kivNotify_Clicked, theMainScene::kTutorialButton));
    // One before the present, so the pass is already due at the next update.
    EXPECT_EQ(scene->GetNextSlowPass(), GetTimeNow() - 1);
    EXPECT_FALSE(scene->IsTutorialButtonShown());
}

TEST_F(MainSceneCommands, DeveloperKeysSpawnAPartnerOnlyWithNobodySelectedAndOnlyInADeveloperRun) {
    // F1 + 4 is F5. SetUp left the developer keys off, so the press has to pass without a trace.
    EXPECT_FALSE(scene->OnKey(kivKey_Pressed, kivKey_F1 + 4, 0));
    EXPECT_FALSE(state->HasNotification(2)) << "an ordinary run ignores F5";
    EXPECT_EQ(g_VillagerManager.CountAdults(), 0);

    theMainScene::SetDeveloperKeys(true);
    scene->OnKey(kivKey_Pressed, kivKey_F1 + 5, 0);
    EXPECT_TRUE(state->HasNotification(2));
    // The newcomer took slot 0, so the first free one is now 1.
    EXPECT_EQ(g_VillagerManager.FindFreeHouseholdSlot(), 1);

    // The notification from F6 would otherwise still be there and hide what the next press does.
    state->ClearNotifications();
    // Slot 0 holds the villager that F6 has just brought, so this is a real selection.
    state->selectedVillager = 0;
    scene->OnKey(kivKey_Pressed, kivKey_F1 + 4, 0);
    EXPECT_FALSE(state->HasNotification(2)) << "with a selection nothing happens";

    // A full household: nobody came, so nobody needs a partner.
    state->selectedVillager = -1;
    while (g_VillagerManager.FindFreeHouseholdSlot() >= 0) AddVillager(300);
    scene->OnKey(kivKey_Pressed, kivKey_F1 + 4, 0);
    EXPECT_FALSE(state->HasNotification(2));

    // F7 starts its effect even with the household full, so the limit above belongs to the partner
    // keys and not to developer keys as a whole.
    scene->OnKey(kivKey_Pressed, kivKey_F1 + 6, 0);
    EXPECT_TRUE(g_Environment.IsEffectActive(32));
}

}  // namespace
