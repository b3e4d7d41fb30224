#include "app/theGame.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "app/theGameAccount.h"
#include "app/theGameWiring.h"
#include "app/theHousePictures.h"
#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theLifeSimulation.h"
#include "core/theLogos.h"
#include "engine/kivClock.h"
#include "engine/kivDialog.h"
#include "engine/kivEventManager.h"
#include "engine/kivGameState.h"
#include "engine/kivLayerCache.h"
#include "engine/kivLog.h"
#include "engine/kivPictureCache.h"
#include "engine/kivScreen.h"
#include "engine/kivShrinkCache.h"
#include "engine/kivSoundFx.h"
#include "engine/kivSoundTrack.h"
#include "engine/kivTiledBackground.h"
#include "events/CIslandEventManager.h"
#include "events/dialogs/theMessageBoxDlg.h"
#include "online/CWebClient.h"
#include "online/CWebService.h"
#include "platform/ProcessEnd.h"
#include "platform/SoundMixer.h"
#include "screens/CAchievementsScene.h"
#include "screens/CAdoptionScene.h"
#include "screens/CCollectionScene.h"
#include "screens/CDatingScene.h"
#include "screens/CFamilyTreeScene.h"
#include "screens/CScrollingStoreScene.h"
#include "screens/CStoryScene.h"
#include "screens/theHelpScene.h"
#include "screens/theLoadingScene.h"
#include "screens/theMainScene.h"
#include "screens/theMenuScene.h"
#include "screens/theSplashScene.h"
#include "screens/theVillagerScene.h"
#include "services/theImageTable.h"
#include "services/theMusicPlayer.h"
#include "services/theSoundBank.h"
#include "services/theStatusBars.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "tools/theAlignVillagerScene.h"
#include "world/CDayNightLight.h"
#include "world/CPathFinder.h"

namespace {

constexpr int kDialogInsetX = 12;
constexpr int kDialogInsetY = 18;
constexpr const char* kTryAgainLabel = "Try again";
constexpr const char* kQuitUnsavedLabel = "Quit";

template <class T>
void DeleteScene(T*& scene) {
    T* doomed = scene;
    scene = nullptr;
    delete doomed;
}

bool IsMode(int mode) { return mode >= 0 && mode < theGame::kModeCount; }

// The game whose Init ran and whose Shutdown has not: the one the house's autosave is for.
theGame* g_running = nullptr;

}  // namespace

theGame::theGame() = default;

theGame::~theGame() {
    if (g_running == this) g_running = nullptr;
    // Normally Shutdown has done all of this; an object whose Init never ran still
    // leaves nothing registered behind.
    if (m_registered) kivEventManager::GetInstance()->Unregister(this, kivMask_System);
    DeleteOwnedScenes();
}

// =================================================================================
// Start

bool theGame::Init() {
    g_running = this;
    m_state = theGameState::GetInstance();
    m_screen = kivScreen::GetInstance();
    ConnectSubsystems();
    theStringTable::GetInstance()->CreateFonts();
    kivTiledBackground::SetInsets(kDialogInsetX, kDialogInsetY);
    theGameClock::Get().Reset();
    if (m_screen) {
        if (m_state->fullScreen && m_screen->IsWindowed())
            m_screen->SwitchToFullScreen();
        else if (!m_state->fullScreen && !m_screen->IsWindowed())
            m_screen->SwitchToWindowed();
    }
    m_splash = new theSplashScene();
    m_loading = new theLoadingScene();
    kivEventManager::GetInstance()->Register(this, kivMask_System, false);
    m_registered = true;
    CWebService::GetInstance()->LogIn(CWebService::kPlatformPc, nullptr);
    return true;
}

bool theGame::OnSystem(int message, int parameter) {
    if (message != kivSys_Focus || (parameter != 0 && parameter != 1)) return false;
    bool mute = parameter == 0;
    kivSoundFx::MuteAll(mute);
    kivSoundTrack::MuteAll(mute);
    return false;
}

// =================================================================================
// Scenes by mode

kivScene* theGame::SceneForMode(int mode, bool create) {
    switch (mode) {
    case 0: return create ? theMainScene::GetInstance() : theMainScene::Peek();
    case 1: return m_menu;
    case 2: return m_splash;
    case 4: return m_align;
    case 5: return m_villager;
    case 6: return create ? CAdoptionScene::GetInstance() : CAdoptionScene::Peek();
    case 7: return create ? CDatingScene::GetInstance() : CDatingScene::Peek();
    case 8: return create ? CFamilyTreeScene::GetInstance() : CFamilyTreeScene::Peek();
    case 9: return create ? CStoryScene::GetInstance() : CStoryScene::Peek();
    case 10: return create ? CAchievementsScene::GetInstance() : CAchievementsScene::Peek();
    case 11: return create ? CCollectionScene::GetInstance() : CCollectionScene::Peek();
    case 12: return m_loading;
    case 13: return m_help;
    case 15: return create ? CScrollingStoreScene::Get() : CScrollingStoreScene::Peek();
    default: return nullptr;  // 3, 14 and anything out of range show nothing
    }
}

kivScene* theGame::GetSceneForMode(int mode) const { return const_cast<theGame*>(this)->SceneForMode(mode, false); }

int theGame::GetActivationCount(int mode) const { return IsMode(mode) ? m_activations[mode] : 0; }
int theGame::GetDeactivationCount(int mode) const { return IsMode(mode) ? m_deactivations[mode] : 0; }

// The same in Tick and Render: the scene of the current mode is switched on when it is
// not active yet; only Tick loads the sound effects for the splash.
kivScene* theGame::ShowCurrentScene(bool inTick) {
    const int mode = m_state->GetGameMode();
    kivScene* scene = SceneForMode(mode, true);
    if (!scene) {
        // A mode that shows nothing still takes the scene before it down, which would
        // otherwise keep taking input unseen and never be switched off later.
        DeactivateOtherScenes(nullptr);
        return nullptr;
    }
    if (scene->IsActive()) return scene;
    if (mode != kSplashMode)
        DeactivateOtherScenes(scene);
    else if (inTick)
        theSoundBank::GetInstance()->LoadAll();
    // A family loaded since the loading steps brought pictures the house has not decoded,
    // and a walk map the path planner has not measured.
    if (mode == kHouseMode) {
        PreloadHousePictures();
        CPathFinder::PrepareForWalkMap();
    }
    // In the house no frame waits for a decoder: a picture without pixels is decoded on
    // the loader thread. Elsewhere (loading, menus, pages) it is decoded where it is drawn.
    theImageTable::SetDecodeLater(mode == kHouseMode);
    scene->SetActive(true);
    ++m_activations[mode];
    if (mode == kHouseMode || mode == kMenuMode) DeleteScene(m_loading);
    if (mode == kLoadingMode) DeleteScene(m_splash);
    return scene;
}

// Every scene but the one shown goes, not only the previous mode's: two switches within
// one frame (Esc and a click on Done, or two hotkeys) leave a previous mode that is not
// the scene still up, which would go on taking presses unseen, in front of or behind the
// scene shown. A scene that has already switched itself off (the splash does when it
// hands over) is left alone, so no scene sees its deactivation twice.
void theGame::DeactivateOtherScenes(const kivScene* shown) {
    for (int mode = 0; mode < kModeCount; ++mode) {
        kivScene* scene = SceneForMode(mode, false);
        if (!scene || scene == shown || !scene->IsActive()) continue;
        scene->SetActive(false);
        ++m_deactivations[mode];
    }
}

// =================================================================================
// Frames

void theGame::Tick() {
    kivScene* scene = ShowCurrentScene(true);
    if (m_state->GetGameMode() == kLoadingMode) AdvanceLoading();
    if (scene) scene->Tick();
    if (m_loadingStep >= kLoadingDone) {
        ShowPendingNotice();
        AutoSave();
    }
    TendPictures();
    if (kivGetDeveloperKeys()) LogMemoryHeld();
}

// A developer run tells once a minute what each of the caches holds, beside the memory
// the process holds in all.
void theGame::LogMemoryHeld() {
    constexpr uint32_t kEveryMs = 60 * 1000;
    const uint32_t now = SDL_GetTicks();
    if (m_memoryLoggedAt != 0 && now - m_memoryLoggedAt < kEveryMs) return;
    m_memoryLoggedAt = now == 0 ? 1 : now;
    const kivPictureCache& pictures = kivPictureCache::Get();
    const kivShrinkCache& shrunk = kivShrinkCache::Get();
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    const size_t kb = 1024;
    kivLog::Write("Memory held: pictures %zu KB in %zu (cell copies %zu KB), shrunk copies %zu KB in %zu, "
                  "layer caches %zu KB, night light %zu KB, sounds %zu KB in %zu; resident %ld KB",
                  pictures.GetHeldBytes() / kb, pictures.GetHoldingCount(), pictures.GetCellCopyBytes() / kb,
                  shrunk.GetBytes() / kb, shrunk.GetCount(), kivLayerCache::GetAllHeldBytes() / kb,
                  CDayNightLight::GetKeptLightBytes() / kb, platform::SoundMixer::GetSampleBytes() / kb,
                  platform::SoundMixer::GetSampleCount(), resident * (sysconf(_SC_PAGESIZE) / 1024));
}

void theGame::Render() {
    if (kivScene* scene = ShowCurrentScene(false)) scene->Render();
}

// Pictures are held while something can draw them: the house's while a family lives
// there (decoded ahead on the loader thread when new), anything else while it is drawn.
// Last in Tick, before Render records a call: the sweep tells no layer cache.
void theGame::TendPictures() {
    kivPictureCache& cache = kivPictureCache::Get();
    cache.NextFrame();
    if (kivPictureCache::Now() % kPictureRoundFrames != 0) return;
    if (m_familyLoaded) KeepHousePictures();
    size_t freed = cache.Sweep(kPictureIdleFrames);
    freed += cache.LetGoOverBudget(kPictureBudget, kPictureIdleFramesOverBudget);
    freed += cache.LetCellCopiesGoOverBudget(kCellCopyBudget);
    freed += kivSoundFx::LetGoOverBudget(kSoundBudget);
    // What was let go goes back to the system rather than waiting in the heap for the
    // next picture of the same size.
    if (freed >= kTrimAfterBytes) malloc_trim(0);
}

// The files are written on the save thread; what came of it is told when they are on disk.
void theGame::AutoSaveWhenDue() {
    if (g_running && g_running->m_loadingStep >= kLoadingDone) g_running->AutoSave();
}

// Which loops run the frames, for the autosave's log lines: the boxes' own loops (which
// box, over what), innermost first, or the game's alone, and how many frames the game's
// loop has run, so that from outside one tells whether the game's loop ran a frame between
// a save's start and end.
namespace {
std::string RunningLoops() {
    std::string where;
    for (const kivDialog* dialog = kivDialog::RunningModal(); dialog; dialog = dialog->GetOuterModal()) {
        where += where.empty() ? "in " : " within ";
        where += theGameAccount::SceneName(*dialog) + "'s " + (dialog->IsPassThrough() ? "pass-through" : "blocking") +
                 " loop";
        if (const kivScene* parent = dialog->GetParent()) where += " over " + theGameAccount::SceneName(*parent);
    }
    if (where.empty()) where = "in the game's own loop";
    return where + ", the game's own loop at frame " + std::to_string(kivGame::GetOwnFrames());
}
}  // namespace

void theGame::AutoSave() {
    std::weak_ptr<bool> alive = m_alive;
    const theGameState::eAutoSave started =
        m_state->AutoSave([this, alive](theGameState::eAutoSave outcome, const std::string& failure) {
            if (!alive.lock()) return;
            const bool ok = outcome == theGameState::eAutoSave::Saved;
            kivLog::Write("Autosave %s %s", ok ? "saved" : "not saved", RunningLoops().c_str());
            TellAutoSave(ok, failure);
        });
    if (started == theGameState::eAutoSave::Started) kivLog::Write("Autosave started %s", RunningLoops().c_str());
}

void theGame::TellAutoSave(bool ok, const std::string& reason) {
    if (ok) {
        // Saving is the house's news, whichever page is open when the files are written.
        theStatusLine::SetFromStringId(kAutoSavedString, -1);
        theStatusLine::GiveTo(theStatusLine::kHouseMode);
        return;
    }
    theStatusLine::SetText(("Could not save the game: " + reason).c_str());
    // Each kind of failure once in a box, and on stderr, which still works when the
    // disk is too full for the log.
    if (m_toldSaveFailures.insert(reason).second) {
        const std::string text = "The game could not be saved: " + reason +
                                 ". It tries again every two minutes; the last save that worked is kept.";
        m_state->SetPendingNotice(text);
        std::fprintf(stderr, "Kinhaven 2: %s\n", text.c_str());
    }
}

// The notice stays pending for a screen that shows it in a message box; the status
// line carries it once meanwhile.
void theGame::ShowPendingNotice() {
    if (m_state->GetPendingNoticeSerial() == m_noticeShown) return;
    m_noticeShown = m_state->GetPendingNoticeSerial();
    if (!m_state->GetPendingNotice().empty()) theStatusLine::SetText(m_state->GetPendingNotice().c_str());
}

// =================================================================================
// Loading: one step per frame while the loading screen shows; progress 20 after the
// empty step 0, then 30..80 after steps 1..6.

void theGame::AdvanceLoading() {
    RunLoadingStep(m_loadingStep);
    if (m_loadingStep >= kLoadingDone) return;
    ++m_loadingStep;
    if (m_loading) m_loading->SetProgress(m_loadingStep * 10 + 10);
}

void theGame::RunLoadingStep(int step) {
    switch (step) {
    case 1: {
        // What the house's services take as they are set up is the house's to keep.
        std::vector<int> taken;
        theImageTable::RecordTakes(&taken);
        LoadWorldServices();
        theMainScene::GetInstance();
        theImageTable::RecordTakes(nullptr);
        SetHouseServicePictures(std::move(taken));
        break;
    }
    case 2:
        m_state->ScanSaveSlots();
        m_familyLoaded = true;
        ApplyLoadedVolumes();
        if (!m_menu) m_menu = new theMenuScene();
        break;
    case 3:
        if (!m_villager) m_villager = new theVillagerScene();
        CAdoptionScene::GetInstance();
        CDatingScene::GetInstance();
        CFamilyTreeScene::GetInstance();
        break;
    case 4:
        CAchievementsScene::GetInstance();
        CCollectionScene::GetInstance();
        if (!m_help) m_help = new theHelpScene();
        break;
    case 5:
        if (!m_align) m_align = new theAlignVillagerScene();
        break;
    case 6:
        RebuildHouseAfterLoading();
        // The path planner's tables take more than a frame may: a few of their floods
        // here, the rest in the loading screen's last frames.
        CPathFinder::PrepareForWalkMap(kPlannerFloodsPerFrame);
        // The family's house is decoded on the loader thread while the menu shows.
        KeepHousePictures();
        // The family has just been loaded: the first autosave is due 120 s from here.
        m_state->nextAutosaveTime = kivClock::Now() + theGameState::kAutosaveSeconds;
        break;
    case kLoadingDone:
        CPathFinder::PrepareForWalkMap(kPlannerFloodsPerFrame);
        break;
    default:
        break;
    }
}

void theGame::ApplyLoadedVolumes() {
    theMusicPlayer* music = theMusicPlayer::GetInstance();
    if (kivSoundTrack* track = music->GetCurrentTrack()) track->SetVolume(m_state->musicVolume);
    music->SetVolume(m_state->musicVolume);
    theSoundBank::GetInstance()->SetMasterVolume(m_state->effectsVolume);
}

// =================================================================================
// Shutdown

void theGame::Shutdown() {
    if (g_running == this) g_running = nullptr;
    if (m_registered) kivEventManager::GetInstance()->Unregister(this, kivMask_System);
    m_registered = false;
    if (!SaveAtExit() && !AskToSaveAgain()) TellSaveLost();
    LogQuitSignal();
    DeleteOwnedScenes();
    CAchievementsScene::DestroyInstance();
    CAdoptionScene::DestroyInstance();
    CCollectionScene::DestroyInstance();
    CDatingScene::DestroyInstance();
    CFamilyTreeScene::DestroyInstance();
    CStoryScene::DestroyInstance();
    theMainScene::DestroyInstance();
    CScrollingStoreScene::DestroyInstance();
    ReleaseSubsystems();
}

// Until the slots were loaded the family in memory is an empty one; writing it would
// replace the player's family, so only the settings are saved then.
// Settings that could not be read are left alone, as the player was told at the start;
// that is no failed save.
bool theGame::SaveAtExit() {
    if (!m_state) return true;
    const auto saved = [this](int slot) { return m_state->SaveGame(slot) || (slot == 0 && m_state->IsSlotUnreadable(0)); };
    bool familyOk = true;
    if (m_familyLoaded) {
        if (!m_leftFamily) m_state->LeaveFamily();
        m_leftFamily = true;
        // Never into a slot that no player uses: the family in memory is another slot's.
        if (m_state->currentSlot == 0 || m_state->IsSlotUsed(m_state->currentSlot))
            familyOk = saved(m_state->currentSlot);  // slot 0 (the settings) when none is current
    }
    else if (m_state->currentSlot != 0)
        kivLog::Write("Closed before the families were loaded; slot %d is left as it was", m_state->currentSlot);
    m_familySaved = familyOk;
    m_exitSaveFailure = familyOk ? std::string() : m_state->GetLastSaveFailure();
    const bool settingsOk = saved(0);
    if (!settingsOk && m_exitSaveFailure.empty()) m_exitSaveFailure = m_state->GetLastSaveFailure();
    return familyOk && settingsOk;
}

// The window is still open: the player chooses between another try (once there is room
// on the disk, say) and ending without the save. A quit that came as a signal, or a mode
// that shows no scene, leaves nobody to ask.
bool theGame::AskToSaveAgain() {
    kivScreen* screen = kivScreen::GetInstance();
    kivScene* parent = m_state ? SceneForMode(m_state->GetGameMode(), false) : nullptr;
    if (!screen || screen->GetQuitSignal() != 0 || !parent || !parent->IsActive()) return false;
    bool saved = false;
    bool again = true;
    while (!saved && again) {
        kivLog::Failure("The game could not be saved at exit (%s); asking whether to try again",
                        m_exitSaveFailure.c_str());
        screen->CancelQuit();
        const std::string text =
            WrapForBox("The game could not be saved: " + m_exitSaveFailure + ".") + "\n\nTry again, or quit without saving?";
        auto box = theMessageBoxDlg::CreateWithText(text.c_str(), 0, true, kQuitUnsavedLabel, kTryAgainLabel);
        box->DoModal(parent, false);
        // A closed window or Esc answers as the second button does.
        again = box->GetResultValue() == 0;
        if (again) saved = SaveAtExit();
    }
    screen->RequestQuit();
    return saved;
}

void theGame::TellSaveLost() {
    m_exitCode = kNotSavedExit;
    const std::string folder = GetUserFilePath("", false);
    const std::string text = "Kinhaven 2 ended without saving the game in " + folder + ": " + m_exitSaveFailure +
                             ". The last save that worked is kept.";
    std::fprintf(stderr, "%s\n", text.c_str());
    kivLog::Failure("%s", text.c_str());
}

// A game ended from outside says so in one line: which signal, and whether the family
// in play was saved.
void theGame::LogQuitSignal() const {
    const int signal = m_screen ? m_screen->GetQuitSignal() : 0;
    if (signal == 0) return;
    const char* name = platform::QuitSignalName(signal);
    const int slot = m_state ? m_state->currentSlot : 0;
    if (!m_familyLoaded)
        kivLog::Write("Ended by %s before the families were loaded: no family was saved", name);
    else if (slot == 0 || !m_state->IsSlotUsed(slot))
        kivLog::Write("Ended by %s with no family in play: no family was saved", name);
    else if (m_familySaved)
        kivLog::Write("Ended by %s: the family %s in slot %d was saved", name, m_state->familyName, slot);
    else
        kivLog::Write("Ended by %s: the family %s in slot %d was not saved (%s)", name, m_state->familyName, slot,
                      m_exitSaveFailure.c_str());
}

void theGame::DeleteOwnedScenes() {
    DeleteScene(m_menu);
    DeleteScene(m_villager);
    DeleteScene(m_splash);
    DeleteScene(m_help);
    DeleteScene(m_loading);
    DeleteScene(m_align);
}

void theGame::ReleaseSubsystems() {
    // Requests still in flight are cancelled and the transfer thread is joined first.
    CWebClient::DestroyInstance();
    CWebService::DestroyInstance();
    theLogos::Free();
    ReleaseWorldServices();
    theSoundBank::GetInstance()->UnloadAll();
    theMusicPlayer::GetInstance()->UnloadTracks();
    CIslandEventManager::DestroyInstance();
    theStatusBars::DestroyInstance();
    theLifeSimulation::DestroyInstance();
    // The screen keeps a pointer to the default font, which goes with the string table.
    if (m_screen) m_screen->SetDefaultFont(nullptr);
    theStringTable::DestroyInstance();
    theGameState::DestroyInstance();
    m_state = nullptr;
    theImageTable::DestroyInstance();
}
