#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "app/theFrameTimes.h"
#include "engine/kivGame.h"
#include "services/theStringIds.h"

class kivScene;
class kivScreen;
class theGameState;
class theMenuScene;
class theVillagerScene;
class theSplashScene;
class theHelpScene;
class theLoadingScene;
class theAlignVillagerScene;

// The game's application object: owns the fixed scenes, shows the scene of the current
// game mode (activating it, and deactivating the previous one, when the mode changes),
// runs the six loading steps one per frame, autosaves every 120 seconds once loading is
// over, mutes the sound while the window has no focus, and tears everything down in a
// fixed order.
//
// Game modes: 0 house, 1 menu, 2 splash (the start), 4 animation alignment, 5 villager,
// 6 adoption, 7 dating, 8 family tree, 9 story, 10 achievements, 11 collection,
// 12 loading, 13 help, 15 store; 3 and 14 show nothing.
class theGame : public kivGame {
public:
    static constexpr int kModeCount = 16;
    static constexpr int kHouseMode = 0;
    static constexpr int kMenuMode = 1;
    static constexpr int kSplashMode = 2;
    static constexpr int kLoadingMode = 12;
    static constexpr int kLoadingDone = 7;  // the loading-step field once every step ran
    static constexpr int kAutoSavedString = eString_GameSaved;  // "Game auto saved."
    // The process's exit code when the game ended without its last save.
    static constexpr int kNotSavedExit = 4;

    // The kivGame constructor opens the screen from the game state.
    theGame();
    ~theGame() override;

    bool Init() override;
    void Shutdown() override;
    void Tick() override;
    void Render() override;
    // Focus lost (0x8001, 0) mutes effects and music, focus regained (0x8001, 1)
    // restores them. Never consumes the message.
    bool OnSystem(int message, int parameter) override;

    // Deactivates every scene of a mode that is active but not the one shown (null: all).
    void DeactivateOtherScenes(const kivScene* shown);

    // The scene that shows a mode, when it exists (never creates one).
    kivScene* GetSceneForMode(int mode) const;
    int GetLoadingStep() const { return m_loadingStep; }
    theLoadingScene* GetLoadingScene() const { return m_loading; }
    theSplashScene* GetSplashScene() const { return m_splash; }
    // Whether this run has loaded the family slots (loading step 2). Until then the
    // family in memory is empty and is never saved over a slot.
    bool HasLoadedFamily() const { return m_familyLoaded; }
    // The saves of a normal exit: the current family (once the slots were loaded), then
    // the settings. Also used when the display is lost, before the process ends, and
    // again for each try the player asks for. False when something was not saved
    // (GetExitSaveFailure says why).
    bool SaveAtExit();
    const std::string& GetExitSaveFailure() const { return m_exitSaveFailure; }
    // 0, or kNotSavedExit once the game ended without its last save.
    int GetExitCode() const { return m_exitCode; }
    // The running game's autosave, when loading is over and it is due. The house asks
    // for it from its own tick, which also runs under a box that lets play go on.
    static void AutoSaveWhenDue();
    // How often theGame switched a mode's scene on and off (diagnostics and tests).
    int GetActivationCount(int mode) const;
    int GetDeactivationCount(int mode) const;
    const theFrameTimes& GetFrameTimes() const { return m_frameTimes; }

    // Every this many frames the house's pictures are kept and unused pictures let go.
    static constexpr uint32_t kPictureRoundFrames = 30;
    // Pictures nobody drew for this many frames (5 s) let their pixels go.
    static constexpr uint32_t kPictureIdleFrames = 150;
    // What the caches may hold with a family of 30 touring the whole house, within the
    // game's 256 MiB: pictures (those in use stay, whatever they hold; past the budget
    // the others go after a second unused), their cells laid out again, and decoded sound
    // effects. The shrunk copies keep their own budget (kivShrinkCache::kBudgetBytes).
    static constexpr size_t kPictureBudget = size_t{128} << 20;
    static constexpr uint32_t kPictureIdleFramesOverBudget = 30;
    static constexpr size_t kCellCopyBudget = size_t{8} << 20;
    static constexpr size_t kSoundBudget = size_t{4} << 20;
    static constexpr size_t kTrimAfterBytes = size_t{4} << 20;
    // Floods of the path planner's tables built in one loading frame.
    static constexpr int kPlannerFloodsPerFrame = 3;

private:
    kivScene* SceneForMode(int mode, bool create);
    kivScene* ShowCurrentScene(bool inTick);
    void AdvanceLoading();
    void RunLoadingStep(int step);
    void ApplyLoadedVolumes();
    void AutoSave();
    // ok false: the autosave failed for the reason given.
    void TellAutoSave(bool ok, const std::string& reason);
    void ShowPendingNotice();
    bool AskToSaveAgain();
    void TellSaveLost();
    void LogQuitSignal() const;
    void TendPictures();
    void LogMemoryHeld();
    void DeleteOwnedScenes();
    void ReleaseSubsystems();

    theGameState* m_state = nullptr;
    theMenuScene* m_menu = nullptr;
    theVillagerScene* m_villager = nullptr;
    theSplashScene* m_splash = nullptr;
    theHelpScene* m_help = nullptr;
    theLoadingScene* m_loading = nullptr;
    theAlignVillagerScene* m_align = nullptr;
    kivScreen* m_screen = nullptr;
    int32_t m_loadingStep = 0;
    bool m_familyLoaded = false;
    uint32_t m_memoryLoggedAt = 0;  // SDL ticks
    bool m_registered = false;
    bool m_leftFamily = false;  // the family settled its dues for the exit save
    int m_exitCode = 0;
    std::string m_exitSaveFailure;
    bool m_familySaved = false;  // by the last save at exit
    std::set<std::string> m_toldSaveFailures;  // kinds of autosave failure the player has seen in a box
    uint32_t m_noticeShown = 0;
    // An autosave's outcome arrives later; it is told only while this game still exists.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);  // serial of the last pending notice put on the status line
    int m_activations[kModeCount] = {};
    int m_deactivations[kModeCount] = {};
    theFrameTimes m_frameTimes;
};
