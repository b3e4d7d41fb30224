#include "app/theGame.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/theGameAccount.h"
#include "core/theGameState.h"
#include "core/theStatistics.h"
#include "app/theGameWiring.h"
#include "core/theSubsystemLinks.h"
#include "core/theTipManager.h"
#include "screens/CAdoptionScene.h"
#include "screens/CScrollingStoreScene.h"
#include "screens/theMainScene.h"
#include "engine/kivGameThreadQueue.h"
#include "engine/kivButton.h"
#include "engine/kivClock.h"
#include "engine/kivDialog.h"
#include "events/CCommunityEventQueue.h"
#include "events/CIslandEvent.h"
#include "engine/kivEventManager.h"
#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivSaveFile.h"
#include "engine/kivScene.h"
#include "engine/kivScreen.h"
#include "engine/kivSoundFx.h"
#include "engine/kivSoundTrack.h"
#include "platform/DurableFile.h"
#include "platform/ProcessEnd.h"
#include "screens/theLoadingScene.h"
#include "screens/theMainScene.h"
#include "screens/theMenuScene.h"
#include "tests/events/ModalScript.h"
#include "services/CDrawList.h"
#include "services/theImageTable.h"
#include "services/theMusicPlayer.h"
#include "services/theStatusLine.h"
#include "world/CDecorator.h"
#include "world/CFurnitureManager.h"
#include "tests/TestSupport.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerManager.h"
#include "world/CDayNightLight.h"
#include "world/CEnvironment.h"
#include "world/CFurnitureManager.h"
#include "world/CInventoryBar.h"
#include "world/CFloatingAnim.h"
#include "world/CItemCatalog.h"
#include "world/CTiledBackground.h"
#include "world/CWalkMap.h"
#include "world/CWeather.h"
#include "world/theBirds.h"
#include "world/theHouseOverlay.h"
#include "tests/support/KeptState.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kStart = 1'700'000'000;
constexpr int kSplash = theGame::kSplashMode;
constexpr int kLoading = theGame::kLoadingMode;
constexpr int kMenu = theGame::kMenuMode;
constexpr const char* kAutoSaved = "Game auto saved.";

struct FocusWitness : kivEventHandler {
    bool OnSystem(int message, int parameter) override {
        if (message == kivSys_Focus) last = parameter;
        return false;
    }
    int last = -1;
};

// A game on a fake calendar clock with the real data folder (fonts) and an empty save
// folder. The game is driven frame by frame: Tick, then Render, as the frame loop does.
class GameTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
    kivtest::KeptClock keptClock;
    kivtest::KeptTips keptTips;
protected:
    void SetUp() override {
        kivClock::SetFake(kStart);
        kivSaveFile::ResetTemplate();
        SetExeFolderOverride(KIV_DATA_DIR);
        theSubsystemLinks::Get() = theSubsystemLinks{};
        theGameState::RestoreDefaultPartHooks();
        saveFolder = GetUserFilePath("", false);
        for (const auto& entry : fs::directory_iterator(saveFolder))
            if (entry.path().extension() == ".kiv" || entry.path().extension() == ".tmp") fs::remove_all(entry.path());
        kivScreen::DestroyInstance();
        kivEventManager::DestroyInstance();
    }

    void TearDown() override {
        if (game && !shutDown) game->Shutdown();
        ForgetGame();
        kivSoundFx::MuteAll(false);
        kivSoundTrack::MuteAll(false);
        SetExeFolderOverride("");
        kivClock::ClearFake();
    }

    // Drops a game that was shut down, and what it left behind, so that another can
    // start in the same test.
    void ForgetGame() {
        delete game;
        game = nullptr;
        shutDown = false;
        theGameState::DestroyInstance();
        kivEventManager::DestroyInstance();
        UndoWiring();
    }

    // The wiring reaches into globals that other suites of this program test alone.
    static void UndoWiring() {
        DisconnectSubsystems();
        // The loading steps gave the floating animations pictures of the image table
        // that shutdown freed.
        g_floatingAnims.SetCanvas(nullptr);
        g_floatingAnims.LoadImages();
        kivtest::ClearHousehold();  // the family the game loaded would stand in every later test's house
    }

    // A family "Testers" saved in slot 1 and current in the settings, as an earlier run
    // leaves it.
    void SaveExistingFamily() {
        // Saved by the same subsystems that will load it.
        ConnectSubsystems();
        theGameState* s = theGameState::GetInstance();
        kivRandom::Seed(99);
        s->ResetForNewGame();
        std::strcpy(s->familyName, "Testers");
        s->currentSlot = 1;
        s->slotUsed[0] = 1;
        // A family that has been started: the menu goes on into its house.
        theStatistics::Get().SetWord(theStatistics::eStat_IdentityStamp, 17);
        ASSERT_TRUE(s->SaveAll());
        theGameState::DestroyInstance();
    }

    void Start() {
        state = theGameState::GetInstance();
        game = new theGame();
        ASSERT_NE(kivScreen::GetInstance(), nullptr) << kivScreen::GetOpenError();
        // Frame() below runs Tick and Render without the screen's end of frame, so no
        // frame cache may keep this frame's calls waiting into the next Tick's sweep.
        kivScreen::GetInstance()->SetFrameCache(false);
        ASSERT_TRUE(game->Init());
        // Screens that greet the player with a tip would wait for a click on its OK.
        theTipManagerLinks::Get().showDialog = [](const TipDialogRequest&, kivScene*) { return 0; };
    }

    // A frame and its end. An autosave's files are written on the save thread; they are
    // waited for here, so that what it tells is seen in the frame that started it.
    void Frame() {
        game->Tick();
        game->Render();
        if (theGameState* s = theGameState::Peek()) s->WaitForSaves();
        kivGameThreadQueue::Get().Drain();
    }

    // Leaves the splash (four seconds of play clock) and runs frames until the mode
    // changes to the one asked for; the number of frames that took.
    int FramesUntilMode(int mode, int limit) {
        for (int n = 1; n <= limit; ++n) {
            Frame();
            if (state->GetGameMode() == mode) return n;
        }
        return -1;
    }

    void PassSplash() {
        Frame();
        kivClock::Advance(theSplashSeconds);
        Frame();
        ASSERT_EQ(state->GetGameMode(), kLoading);
    }

    void LoadToMenu() {
        PassSplash();
        ASSERT_GT(FramesUntilMode(kMenu, 100), 0);
        Frame();  // the menu's first full frame
    }

    // A saved family played from the menu, no tip left to come over the house.
    void EnterTheHouseWithEveryTipRead();

    // A quit signal as the game takes it: its own handler notes it and the end of the
    // frame reads it. The handlers the test process had are put back.
    static void QuitBy(int signal) {
        constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
        struct sigaction previous[3] {};
        for (int i = 0; i < 3; ++i) sigaction(kQuitSignals[i], nullptr, &previous[i]);
        platform::InstallQuitSignals();
        std::raise(signal);
        kivScreen::GetInstance()->EndFrame();
        for (int i = 0; i < 3; ++i) sigaction(kQuitSignals[i], &previous[i], nullptr);
    }

    void ShutDown() {
        game->Shutdown();
        shutDown = true;
        state = nullptr;
    }

    std::string SlotPath(int slot) const {
        return saveFolder + "Kinhaven 2" + std::to_string(slot) + ".kiv";
    }

    static constexpr int theSplashSeconds = 4;
    theGameState* state = nullptr;
    theGame* game = nullptr;
    bool shutDown = false;
    std::string saveFolder;
};

// ---------------------------------------------------------------------------------
// Loading steps and scene switching

TEST_F(GameTest, SplashWaitsItsTimeThenLoadingRunsEachStepOnceInOrder) {
    Start();
    Frame();
    EXPECT_EQ(state->GetGameMode(), kSplash);
    EXPECT_EQ(game->GetActivationCount(kSplash), 1);
    kivClock::Advance(3);
    Frame();
    EXPECT_EQ(state->GetGameMode(), kSplash) << "the splash shows for four seconds";

    kivClock::Advance(1);
    Frame();
    ASSERT_EQ(state->GetGameMode(), kLoading);
    EXPECT_EQ(game->GetSplashScene(), nullptr) << "the splash goes in the frame the loading screen comes";
    EXPECT_EQ(game->GetActivationCount(kLoading), 1);
    ASSERT_NE(game->GetLoadingScene(), nullptr);
    EXPECT_TRUE(game->GetLoadingScene()->IsActive());

    // What each step makes, and the modes whose scenes must not exist before it.
    struct Step {
        std::vector<int> modesMade;
    };
    const Step steps[] = {{{}}, {{0}}, {{1}}, {{5, 6, 7, 8}}, {{10, 11, 13}}, {{4}}, {{}}};
    for (int step = 0; step < 7; ++step) {
        for (int later = step; later < 7; ++later)
            for (int mode : steps[later].modesMade)
                EXPECT_EQ(game->GetSceneForMode(mode), nullptr) << "mode " << mode << " before step " << step;
        EXPECT_EQ(game->HasLoadedFamily(), step > 2);
        Frame();
        EXPECT_EQ(game->GetLoadingStep(), step + 1);
        // The step's progress, then the scene's own update adds one.
        EXPECT_EQ(game->GetLoadingScene()->GetProgress(), (step + 1) * 10 + 10 + 1);
        for (int mode : steps[step].modesMade) EXPECT_NE(game->GetSceneForMode(mode), nullptr) << "mode " << mode;
        EXPECT_EQ(state->GetGameMode(), kLoading) << "no hand-over before the last step";
        EXPECT_FALSE(theImageTable::IsDecodingLater()) << "only play leaves pictures to the loader thread";
    }
    // A first start has nobody at home: loading decodes nothing the house draws (villagers
    // sitting, close-ups, the decorating tab, the tip's frame); the menu does not need it.
    // (A picture whose file is missing here is its placeholder, which is always ready.)
    for (int id : {495, 499, 21, 22, 6, 292}) {
        const bool placeholder = theImageTable::GetInstance()->GetImage(id)->IsPlaceholder();
        EXPECT_TRUE(placeholder || !theImageTable::GetInstance()->IsReady(id)) << id;
    }
    EXPECT_EQ(kivtest::FileSize(SlotPath(0)), 168) << "the first start writes the settings";

    // The bar climbs from 81 to 99, then the menu takes over in the same frame.
    EXPECT_EQ(FramesUntilMode(kMenu, 100), 18);
    EXPECT_EQ(game->GetLoadingScene(), nullptr);
    EXPECT_EQ(game->GetDeactivationCount(kLoading), 1);
    EXPECT_EQ(game->GetActivationCount(kMenu), 1);
    EXPECT_TRUE(game->GetSceneForMode(kMenu)->IsActive());
    EXPECT_EQ(game->GetLoadingStep(), theGame::kLoadingDone);
}

TEST_F(GameTest, EveryModeShowsItsSceneAndSwitchesThePreviousOneOffOnce) {
    Start();
    LoadToMenu();
    // A player who has read every tip: a tip waits for its OK, which nothing here clicks.
    for (int tip = theTipManager::kFirstTip; tip <= theTipManager::kLastTip; ++tip) theTipManager::Get().MarkShown(tip);
    kivEventManager* events = kivEventManager::GetInstance();
    // 2 and 12 have no scene any more once loading is over; 3 and 14 never have one.
    const int order[] = {0, 5, 6, 7, 8, 9, 10, 11, 13, 15, 4, 3, 1, 14, 2, 12, 0};
    for (int mode : order) {
        const int previous = state->GetGameMode();
        kivScene* before = game->GetSceneForMode(previous);
        const int activations = game->GetActivationCount(mode);
        const int deactivations = game->GetDeactivationCount(previous);
        state->SetGameMode(mode);
        Frame();
        Frame();
        kivScene* scene = game->GetSceneForMode(mode);
        const bool hasScene = mode != 2 && mode != 3 && mode != 12 && mode != 14;
        ASSERT_EQ(scene != nullptr, hasScene) << "mode " << mode;
        if (scene) {
            EXPECT_TRUE(scene->IsActive()) << "mode " << mode;
            EXPECT_TRUE(events->IsRegistered(scene)) << "mode " << mode;
            EXPECT_EQ(game->GetActivationCount(mode), activations + 1) << "mode " << mode;
        }
        if (before && before != scene) {
            EXPECT_FALSE(before->IsActive()) << "after " << previous << " -> " << mode;
            EXPECT_FALSE(events->IsRegistered(before)) << "after " << previous << " -> " << mode;
            EXPECT_EQ(game->GetDeactivationCount(previous), deactivations + 1) << previous << " -> " << mode;
        }
    }
}

TEST_F(GameTest, FocusMutesAndRestoresSoundAndStillReachesHandlersBehind) {
    FocusWitness behind;
    kivEventManager::GetInstance()->Register(&behind, kivMask_System, false);
    Start();
    Frame();
    kivEventManager::GetInstance()->DispatchSystem(kivSys_Focus, 0);
    EXPECT_TRUE(kivSoundFx::IsMuted());
    EXPECT_TRUE(kivSoundTrack::IsMusicMuted());
    EXPECT_EQ(behind.last, 0);
    kivEventManager::GetInstance()->DispatchSystem(kivSys_Focus, 1);
    EXPECT_FALSE(kivSoundFx::IsMuted());
    EXPECT_FALSE(kivSoundTrack::IsMusicMuted());
    EXPECT_EQ(behind.last, 1);
    kivEventManager::GetInstance()->Unregister(&behind, kivMask_System);
}

// ---------------------------------------------------------------------------------
// Autosave

TEST_F(GameTest, AutosaveComesEvery120SecondsFromTheEndOfLoadingInAnyMode) {
    SaveExistingFamily();
    Start();
    LoadToMenu();
    const int64_t loaded = kivClock::Now();
    std::vector<int64_t> saves;
    for (int second = 1; second <= 400; ++second) {
        if (second == 200) state->SetGameMode(3);  // a mode without a scene
        theStatusLine::Clear();
        fs::remove(SlotPath(1));
        kivClock::Advance(1);
        Frame();
        const bool shown = std::strcmp(theStatusLine::GetText(), kAutoSaved) == 0;
        const bool written = fs::exists(SlotPath(1));
        EXPECT_EQ(shown, written) << "second " << second;
        if (written) saves.push_back(kivClock::Now() - loaded);
    }
    // Due 120 s after loading; it is taken in the first second past that.
    EXPECT_EQ(saves, (std::vector<int64_t>{121, 242, 363}));
}

// A box that lets play go on (a tip) runs a frame loop of its own over the house, and the
// game's own tick does not run meanwhile: the house keeps the autosave's time under it.
// The autosave is due as the box comes up; the clock stands still, so the house's slow
// pass (which would find this family without villagers, and say so) does not come.
TEST_F(GameTest, AutosaveComesWhileABoxLetsPlayGoOnOverTheHouse) {
    EnterTheHouseWithEveryTipRead();
    state->nextAutosaveTime = kivClock::Now() - 1;
    struct OpenBox : kivDialog {
        int frames = 0;
        int framesInOwnLoop = 0;
        void Tick() override {
            ++frames;
            if (kivDialog::RunningModal() == this) ++framesInOwnLoop;
            kivDialog::Tick();
        }
        void Draw() override {}
        bool IsDone() override { return frames >= 3; }
        uint32_t GetResult() override { return 0; }
    } box;
    fs::remove(SlotPath(1));
    theStatusLine::Clear();
    box.DoModal(game->GetSceneForMode(theGame::kHouseMode), true);
    state->WaitForSaves();
    kivGameThreadQueue::Get().Drain();
    EXPECT_TRUE(fs::exists(SlotPath(1))) << "no autosave under the box";
    EXPECT_STREQ(theStatusLine::GetTextFor(theStatusLine::kHouseMode), kAutoSaved);
    // The log names the loop the save began in (the box's, over the house) and the one
    // its end was told in (the box's or, once the box had gone, the game's own).
    EXPECT_EQ(box.framesInOwnLoop, 3);
    EXPECT_EQ(kivDialog::RunningModal(), nullptr);
    const std::vector<uint8_t> log = kivtest::ReadFile(saveFolder + "kivLog.txt");
    const std::string text(log.begin(), log.end());
    const size_t began = text.find("Autosave started in ");
    ASSERT_NE(began, std::string::npos) << text;
    const std::string beganLine = text.substr(began, text.find('\n', began) - began);
    EXPECT_NE(beganLine.find("OpenBox's pass-through loop over theMainScene, the game's own loop at frame "),
              std::string::npos)
        << beganLine;
    EXPECT_NE(text.find("Autosave saved in "), std::string::npos) << text;
    ShutDown();
}

TEST_F(GameTest, AutosaveWaitsForTheLoadingStepsAndAFailedOneIsShownAndLoggedAtOnce) {
    SaveExistingFamily();
    Start();
    PassSplash();
    kivClock::Advance(1000);  // long overdue, but loading has not run yet
    Frame();
    Frame();
    EXPECT_STRNE(theStatusLine::GetText(), kAutoSaved);

    ASSERT_GT(FramesUntilMode(kMenu, 100), 0);
    // Nothing can be written beside the settings.
    kivtest::RefusedWrites refused({SlotPath(0)}, EACCES);
    const std::vector<uint8_t> settings = kivtest::ReadFile(SlotPath(0));
    kivClock::Advance(121);
    theStatusLine::Clear();
    Frame();
    EXPECT_STREQ(theStatusLine::GetText(), "Could not save the game: Permission denied");
    EXPECT_EQ(kivtest::ReadFile(SlotPath(0)), settings);
    // On disk before anything else happens: the log is read without a flush.
    std::vector<uint8_t> log = kivtest::ReadFile(saveFolder + "kivLog.txt");
    const std::string text(log.begin(), log.end());
    EXPECT_NE(text.find("Could not save " + SlotPath(0) + ": open: Permission denied"), std::string::npos);
    EXPECT_NE(text.find("Autosave failed"), std::string::npos);
    // The player also hears of it in a box, once for each kind of failure.
    const std::string notice = "The game could not be saved: Permission denied. It tries again every two minutes; "
                               "the last save that worked is kept.";
    EXPECT_EQ(state->GetPendingNotice(), notice);
    state->ClearPendingNotice();
    kivClock::Advance(121);
    Frame();
    EXPECT_STREQ(theStatusLine::GetText(), "Could not save the game: Permission denied");
    EXPECT_EQ(state->GetPendingNotice(), "") << "a failure of the same kind is not told twice";

}

// The player hears of a damaged save that its backup replaced; the notice stays
// pending for a screen that shows it in a message box.
TEST_F(GameTest, ARestoredSlotIsToldOnTheStatusLineOnceLoadingIsOver) {
    SaveExistingFamily();
    SaveExistingFamily();  // the first copy becomes the backup
    std::vector<uint8_t> slot = kivtest::ReadFile(SlotPath(1));
    slot[kivSaveFile::kHeaderSize + 154292] ^= 1;  // a flipped bit in the family name
    ASSERT_TRUE(kivtest::WriteFile(SlotPath(1), slot));
    Start();
    // The menu, the first screen that waits for the player, shows it in a box.
    kivtest::ModalScript answer;
    answer.Then([] { kivtest::ModalScript::Key(kivKey_Return); });
    answer.Start();
    LoadToMenu();
    EXPECT_TRUE(answer.Finished());
    const std::string notice = "Save slot 1 (Testers) was damaged; the previous save was restored.";
    EXPECT_EQ(theStatusLine::GetText(), notice);
    EXPECT_EQ(state->GetPendingNotice(), "") << "shown in the box";
    EXPECT_STREQ(state->familyName, "Testers");
    theStatusLine::Clear();
    Frame();
    EXPECT_STREQ(theStatusLine::GetText(), "") << "shown once";
}

// ---------------------------------------------------------------------------------
// Shutdown

TEST_F(GameTest, QuitBeforeTheFamiliesLoadedLeavesTheSlotByteForByte) {
    SaveExistingFamily();
    const std::vector<uint8_t> before = kivtest::ReadFile(SlotPath(1));
    ASSERT_FALSE(before.empty());
    Start();
    // The splash, then the first loading step, then the window is closed.
    Frame();
    kivClock::Advance(4);
    Frame();
    Frame();
    Frame();
    ASSERT_EQ(game->GetLoadingStep(), 2);
    kivClock::Advance(500);
    ShutDown();
    EXPECT_EQ(kivtest::ReadFile(SlotPath(1)), before);
    EXPECT_FALSE(fs::exists(SlotPath(21))) << "not even rewritten";
    EXPECT_EQ(kivtest::FileSize(SlotPath(0)), 168) << "the settings are saved all the same";
}

TEST_F(GameTest, QuitDuringTheSplashKeepsTheSlot) {
    SaveExistingFamily();
    const std::vector<uint8_t> before = kivtest::ReadFile(SlotPath(1));
    Start();
    Frame();
    kivClock::Advance(2);
    Frame();
    ASSERT_EQ(state->GetGameMode(), kSplash);
    ShutDown();
    EXPECT_EQ(kivtest::ReadFile(SlotPath(1)), before);
}

TEST_F(GameTest, F1OnTheSplashDoesNotEnterTheHouseBeforeLoading) {
    SaveExistingFamily();
    const std::vector<uint8_t> before = kivtest::ReadFile(SlotPath(1));
    Start();
    Frame();
    kivEventManager::GetInstance()->DispatchKey(kivKey_Pressed, kivKey_F1, 0);
    Frame();
    EXPECT_EQ(state->GetGameMode(), kSplash);
    EXPECT_EQ(theMainScene::Peek(), nullptr);
    ShutDown();
    EXPECT_EQ(kivtest::ReadFile(SlotPath(1)), before);
}

TEST_F(GameTest, AClickOnTheSplashSkipsToLoading) {
    Start();
    Frame();
    kivEventManager::GetInstance()->DispatchMouse(kivMouse_LeftDown, 10, 10);
    Frame();
    EXPECT_EQ(state->GetGameMode(), kLoading);
    EXPECT_EQ(game->GetSplashScene(), nullptr);
}

TEST_F(GameTest, QuitAfterLoadingSavesTheLoadedFamilyAndTheSettings) {
    SaveExistingFamily();
    Start();
    LoadToMenu();
    ASSERT_EQ(state->currentSlot, 1);
    fs::remove(SlotPath(0));
    fs::remove(SlotPath(1));
    ShutDown();
    EXPECT_EQ(kivtest::FileSize(SlotPath(0)), 168);
    EXPECT_EQ(kivtest::FileSize(SlotPath(1)), static_cast<long>(kFamilyRecordSize + kivSaveFile::kHeaderSize));
    // The family that was saved is the one that was loaded.
    theGameState* reread = theGameState::GetInstance();
    ASSERT_TRUE(reread->LoadGame(1));
    EXPECT_STREQ(reread->familyName, "Testers");
}

// A save that fails at exit while the window is open asks the player: another try (once
// there is room, say) or quitting without it, which ends with a non-zero exit code and a
// line on standard error; the files saved before stay as they were. A quit that came as
// a signal has nobody to ask: standard error and the exit code tell it.
TEST_F(GameTest, AFailedExitSaveAsksToTryAgainOrToQuitWithoutSaving) {
    struct Case {
        const char* what;
        std::vector<int> answers;  // keys pressed in the boxes, in order
        bool roomAfterFirstBox;    // the disk has room again once the first box is answered
        bool bySignal;             // the quit came as SIGTERM
        int exitCode;
    };
    const Case cases[] = {
        {"quit without saving", {kivKey_Esc}, false, false, theGame::kNotSavedExit},
        {"try again on a disk still full, then quit", {kivKey_Return, kivKey_Esc}, false, false,
         theGame::kNotSavedExit},
        {"try again once there is room", {kivKey_Return}, true, false, 0},
        {"ended by a signal", {}, false, true, theGame::kNotSavedExit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveExistingFamily();
        const std::vector<uint8_t> before = kivtest::ReadFile(SlotPath(1));
        Start();
        LoadToMenu();
        if (c.bySignal) {
            struct sigaction previous {};
            sigaction(SIGTERM, nullptr, &previous);
            platform::InstallQuitSignals();
            std::raise(SIGTERM);
            kivScreen::GetInstance()->EndFrame();
            sigaction(SIGTERM, &previous, nullptr);
            ASSERT_EQ(kivScreen::GetInstance()->GetQuitSignal(), SIGTERM);
        }
        bool full = true;
        kivtest::ScopedFileFault fault(
            [&full](platform::DurableStep s) { return full && s == platform::DurableStep::Write ? ENOSPC : 0; });
        kivtest::ModalScript script;
        for (int key : c.answers)
            script.Then([&c, &full, key] {
                if (c.roomAfterFirstBox) full = false;
                kivtest::ModalScript::Key(key);
            });
        script.Start();
        testing::internal::CaptureStderr();
        ShutDown();
        const std::string err = testing::internal::GetCapturedStderr();
        fault.Clear();
        EXPECT_TRUE(script.Finished());
        const std::vector<uint8_t> logBytes = kivtest::ReadFile(saveFolder + "kivLog.txt");
        const std::string log(logBytes.begin(), logBytes.end());
        size_t asked = 0;
        for (size_t at = log.find("asking whether to try again"); at != std::string::npos;
             at = log.find("asking whether to try again", at + 1))
            ++asked;
        EXPECT_EQ(asked, c.answers.size());
        EXPECT_EQ(game->GetExitCode(), c.exitCode);
        const bool lost = c.exitCode != 0;
        EXPECT_EQ(err.find("Kinhaven 2 ended without saving the game in " + saveFolder + ": No space left on device") !=
                      std::string::npos,
                  lost)
            << err;
        if (lost) {
            EXPECT_EQ(kivtest::ReadFile(SlotPath(1)), before);
        }
        theGameState* reread = theGameState::GetInstance();
        EXPECT_TRUE(reread->LoadGame(1));

        ForgetGame();
    }
}

// A game ended from outside says so in its log, in one line: the signal, and whether the
// family in play was saved.
TEST_F(GameTest, AGameEndedByASignalLogsTheSignalAndWhetherTheFamilyWasSaved) {
    struct Case {
        const char* what;
        bool family;       // a family "Testers" in slot 1 is current
        bool loaded;       // the loading steps have run (the menu shows)
        int signal;        // 0: the window is closed
        bool diskFull;
        const char* line;  // "" for none
    };
    const Case cases[] = {
        {"TERM in the menu", true, true, SIGTERM, false, "Ended by SIGTERM: the family Testers in slot 1 was saved"},
        {"HUP on a full disk", true, true, SIGHUP, true,
         "Ended by SIGHUP: the family Testers in slot 1 was not saved (No space left on device)"},
        {"INT during the splash", true, false, SIGINT, false,
         "Ended by SIGINT before the families were loaded: no family was saved"},
        {"TERM in the menu of a first start", false, true, SIGTERM, false,
         "Ended by SIGTERM with no family in play: no family was saved"},
        {"the window closed", true, true, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kivScreen::DestroyInstance();  // no quit left over from the case before
        kivLog::DestroyInstance();     // each run's log is a file of its own
        if (c.family) SaveExistingFamily();
        Start();
        if (c.loaded)
            LoadToMenu();
        else
            Frame();
        if (c.signal) {
            QuitBy(c.signal);
            ASSERT_EQ(kivScreen::GetInstance()->GetQuitSignal(), c.signal);
        } else {
            kivScreen::GetInstance()->RequestQuit();
        }
        kivtest::ScopedFileFault fault(
            [&c](platform::DurableStep s) { return c.diskFull && s == platform::DurableStep::Write ? ENOSPC : 0; });
        testing::internal::CaptureStderr();
        ShutDown();
        testing::internal::GetCapturedStderr();
        fault.Clear();
        const std::vector<uint8_t> bytes = kivtest::ReadFile(saveFolder + "kivLog.txt");
        std::vector<std::string> ended;
        std::istringstream log(std::string(bytes.begin(), bytes.end()));
        for (std::string line; std::getline(log, line);)
            if (line.find("Ended by") != std::string::npos) ended.push_back(line.substr(line.find("Ended by")));
        EXPECT_EQ(ended, *c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
        ForgetGame();
        for (const char* slot : {"Kinhaven 20.kiv", "Kinhaven 21.kiv", "Kinhaven 221.kiv"})
            fs::remove(saveFolder + slot);
    }
}

}  // namespace

// A click on the menu's Play button, through the event manager.
void ClickPlay(kivScene* menu) {
    auto* play = static_cast<theMenuScene*>(menu)->GetButton(theMenuScene::kPlay);
    kivRect r;
    play->GetRect(&r);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    kivEventManager::GetInstance()->DispatchMouse(kivMouse_Move, x, y);
    kivEventManager::GetInstance()->DispatchMouse(kivMouse_LeftDown, x, y);
    kivEventManager::GetInstance()->DispatchMouse(kivMouse_LeftUp, x, y);
}

void GameTest::EnterTheHouseWithEveryTipRead() {
    SaveExistingFamily();
    Start();
    LoadToMenu();
    for (int tip = theTipManager::kFirstTip; tip <= theTipManager::kLastTip; ++tip) theTipManager::Get().MarkShown(tip);
    ClickPlay(game->GetSceneForMode(kMenu));
    Frame();
    ASSERT_EQ(state->GetGameMode(), theGame::kHouseMode);
}

// A second game in one process draws the wildlife with its own pictures: the first game's
// went with its image table at shutdown (the address checker reads any that stayed).
TEST_F(GameTest, ASecondGameDrawsTheBirdsWithItsOwnPictures) {
    SaveExistingFamily();
    Start();
    LoadToMenu();
    ShutDown();
    ForgetGame();
    Start();
    LoadToMenu();
    ClickPlay(game->GetSceneForMode(kMenu));
    Frame();
    ASSERT_EQ(state->GetGameMode(), theGame::kHouseMode);
    // A bird perched somewhere in the house's world, whose own drawing reads the pictures.
    for (int y = 100; y < 2000 && theBirds::Get().CountActive() == 0; y += 50)
        for (int x = 100; x < 2000 && theBirds::Get().CountActive() == 0; x += 50) theBirds::Get().PlacePerched(x, y, false);
    ASSERT_GT(theBirds::Get().CountActive(), 0);
    theBirds::Get().DrawBird(0);
    for (int i = 0; i < 3; ++i) Frame();
    theBirds::Get().Clear();
}

TEST_F(GameTest, MenuGoesOnIntoTheHouseWithTheLoadedFamilyAndStandInsReturnOnEsc) {
    SaveExistingFamily();
    Start();
    LoadToMenu();
    EXPECT_EQ(static_cast<theMenuScene*>(game->GetSceneForMode(kMenu))->GetPlayLabel(), std::string("Continue"));
    ClickPlay(game->GetSceneForMode(kMenu));
    Frame();
    EXPECT_EQ(state->GetGameMode(), theGame::kHouseMode);
    EXPECT_STREQ(state->familyName, "Testers");
    state->SetGameMode(8);  // the family tree, as the house opens it
    Frame();
    kivEventManager::GetInstance()->DispatchKey(kivKey_Pressed, kivKey_Esc, 0);
    Frame();
    EXPECT_EQ(state->GetGameMode(), theGame::kHouseMode);
    ShutDown();
}

// The story of a newcomer: 'd' selects a villager, 'd' opens its page, and the next 'd'
// (or any key) goes into no name: the page's field waits for a click.
TEST_F(GameTest, KeysThatOpenTheVillagerPageNeverReachItsName) {
    EnterTheHouseWithEveryTipRead();
    if (HasFatalFailure()) return;
    const int slot = g_VillagerManager.SpawnVillager(1, 1, 400);
    ASSERT_GE(slot, 0);
    CVillager& wrenna = *g_VillagerManager.GetVillager(slot);
    std::strcpy(wrenna.identity.firstName, "Wrenna");
    kivEventManager* events = kivEventManager::GetInstance();
    const auto typed = [&](const char* keys) {
        for (const char* c = keys; *c; ++c) {
            events->DispatchKey(kivKey_Char, *c, *c);
            Frame();
        }
    };
    for (int visit = 0; visit < 2; ++visit) {
        typed("dd");
        ASSERT_EQ(state->GetGameMode(), 5) << "visit " << visit;
        typed("dad");
        events->DispatchKey(kivKey_Pressed, kivKey_Esc, 27);  // Done
        Frame();
        EXPECT_EQ(state->GetGameMode(), theGame::kHouseMode);
        EXPECT_STREQ(wrenna.identity.firstName, "Wrenna") << "visit " << visit;
    }
    ShutDown();
}

// The account tells the end-to-end checks when decorating has ended: the rotate buttons
// and the strip's tab stay drawn while the strip slides out, though its contents go at
// once, so the decorating is "out" until the last of it has left the screen.
TEST_F(GameTest, TheAccountTellsDecoratingUntilTheStripHasSlidOutWhole) {
    EnterTheHouseWithEveryTipRead();
    if (HasFatalFailure()) return;
    const auto decor = [] {
        std::istringstream lines(theGameAccount::Describe());
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("decor ", 0) == 0) return line.substr(6);
        return std::string("<none>");
    };
    // Frames until the decorating leaves STATE; what it reads then.
    const auto after = [&](const std::string& state) {
        for (int n = 0; n < 200 && decor() == state; ++n) Frame();
        return decor();
    };
    EXPECT_EQ(decor(), "off");
    g_Decorator.SetDecorMode(true);
    Frame();
    EXPECT_EQ(decor(), "in");
    EXPECT_EQ(after("in"), "on");
    g_Decorator.SetDecorMode(false);
    Frame();
    EXPECT_EQ(decor(), "out");
    EXPECT_EQ(g_furnitureManager.decor.decorMode, 1) << "the strip has only begun to slide out";
    EXPECT_EQ(after("out"), "off");
    EXPECT_EQ(g_furnitureManager.decor.decorMode, 0);
    ShutDown();
}

// Presses that switch the screen twice before the next frame (Esc and a click on Done, two
// hotkeys) leave only the scene shown taking input, so that one press later reaches one
// handler: Done in the store goes back to the house and opens nothing else, though the
// house's Menu button lies under it.
TEST_F(GameTest, TwoSwitchesInOneFrameLeaveOnlyTheShownSceneTakingPresses) {
    EnterTheHouseWithEveryTipRead();
    if (HasFatalFailure()) return;
    constexpr int kStore = 15, kVillagerPage = 5;
    kivEventManager* events = kivEventManager::GetInstance();
    const auto onlyShownTakesInput = [&](const char* what) {
        for (int mode = 0; mode < theGame::kModeCount; ++mode) {
            kivScene* scene = game->GetSceneForMode(mode);
            if (!scene) continue;
            const bool shown = mode == state->GetGameMode();
            EXPECT_EQ(scene->IsActive(), shown) << what << ": mode " << mode;
            EXPECT_EQ(events->IsRegistered(scene), shown) << what << ": mode " << mode;
        }
    };
    const auto typed = [&](char c) { events->DispatchKey(kivKey_Char, c, c); };
    const auto storeDone = [&] {
        return game->GetSceneForMode(kStore)->FindChild(CScrollingStoreScene::kDoneId);
    };

    typed('s');
    Frame();
    ASSERT_EQ(state->GetGameMode(), kStore);
    events->DispatchKey(kivKey_Pressed, kivKey_Esc, 27);  // Done by the key...
    kivtest::ModalScript::Click(storeDone());              // ...and by the button, in one frame
    Frame();
    onlyShownTakesInput("Esc and Done");
    EXPECT_EQ(state->GetGameMode(), theGame::kHouseMode);

    typed('s');
    Frame();
    onlyShownTakesInput("back in the store");
    kivtest::ModalScript menuGuard;  // a dialog that opens is closed again, and seen
    menuGuard.Then([] { kivtest::ModalScript::Key(kivKey_Esc); });
    menuGuard.Start();
    kivtest::ModalScript::Click(storeDone());
    EXPECT_EQ(menuGuard.Passes(), 0) << "the press opened a dialog too";
    Frame();
    EXPECT_EQ(state->GetGameMode(), theGame::kHouseMode);

    state->SetGameMode(kVillagerPage);  // the portrait button opens the villager's page...
    typed('s');                         // ...and a hotkey the store, before the next frame
    Frame();
    onlyShownTakesInput("page and store");
    ShutDown();
}

TEST_F(GameTest, TheHouseOpensTheAdoptionSceneInTheModeItAsksFor) {
    Start();
    LoadToMenu();
    const auto& setMode = theMainSceneLinks::Get().setAdoptionMode;
    ASSERT_TRUE(setMode);
    for (int mode : {2, 1}) {
        setMode(mode);
        EXPECT_EQ(CAdoptionScene::GetInstance()->GetAdoptionMode(), mode);
    }
    ShutDown();
}

TEST_F(GameTest, WithoutAFamilyPlayAsksTheNameAndTheStoryLeadsToTheAdoption) {
    Start();
    LoadToMenu();
    ASSERT_EQ(state->currentSlot, 0);
    kivtest::ModalScript script;
    script.Then([] { kivtest::ModalScript::Type("Newcomer\r"); });
    script.Start();
    ClickPlay(game->GetSceneForMode(kMenu));
    EXPECT_EQ(state->currentSlot, 1);
    Frame();
    EXPECT_EQ(state->GetGameMode(), 9);
    kivEventManager::GetInstance()->SendSystemMessage(kivNotify_Clicked, 0);  // Skip All
    Frame();
    EXPECT_EQ(state->GetGameMode(), 6);
    EXPECT_GE(theStatistics::Get().GetWord(theStatistics::eStat_IdentityStamp), 1u);
    ShutDown();
}

// Tips come due in the slow pass; they wait while the house view's hand holds something.
TEST_F(GameTest, TipsWaitWhileTheHouseViewsHandHoldsSomething) {
    Start();
    LoadToMenu();
    const auto& handIsFull = theTipManagerLinks::Get().handIsFull;
    ASSERT_TRUE(handIsFull);
    theMainScene* house = theMainScene::Peek();
    ASSERT_NE(house, nullptr);
    EXPECT_FALSE(handIsFull());
    house->SetCarryingObject(true);
    EXPECT_TRUE(handIsFull());
    house->SetCarryingObject(false);
    ShutDown();
}

TEST_F(GameTest, TheHouseViewIsWiredToThePollsAndTheLetters) {
    Start();
    const theMainSceneLinks& links = theMainSceneLinks::Get();
    EXPECT_TRUE(links.pollCommunityEvents && links.showCommunityEvent);
    EXPECT_TRUE(links.showRelativeLetter && links.showLetterHome);
    const int titles[] = {2381, 2387, 2393};
    for (int type = 1; type <= 3; ++type) {
        CIslandEvent* event = CCommunityEventQueue::Get().GetRegisteredEvent(type);
        ASSERT_NE(event, nullptr) << type;
        EXPECT_EQ(event->GetTitleId(), titles[type - 1]);
        EXPECT_FALSE(event->IsMail());
    }
    EXPECT_EQ(CCommunityEventQueue::Get().GetRegisteredEvent(4), nullptr);
    // The house view polled as it started: what it queued is the next test's otherwise.
    kivGameThreadQueue::Get().Drain();
    CCommunityEventQueue::Get().Reset();
}
