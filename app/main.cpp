// Entry point: one running game per family, then the game state, the game object and the
// frame loop.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/theCommandLine.h"
#include "app/theFamilyLock.h"
#include "app/theGame.h"
#include "app/theGameAccount.h"
#include "app/theGameWiring.h"
#include "core/theGameState.h"
#include "engine/kivEventManager.h"
#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "engine/kivScreen.h"
#include "platform/HttpClient.h"
#include "platform/ProcessEnd.h"
#include "platform/SingleInstance.h"

namespace {

// The title without blanks, a hyphen and the game's own GUID: the name of the record
// the running game keeps in its user folder.
constexpr const char* kRecordName = "Kinhaven2-5127E151-EFEC-4D47-B61B-A1083BF64D5B.lock";

// The exit code when the X display goes away under the running game.
constexpr int kDisplayLostExit = 3;

// Held until the process ends, so the locks last as long as the game runs.
theFamilyLock g_lock;

std::string WithoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// How a message names a folder of the game's: the user folder, or another place whose
// families it plays.
std::string FolderWords(const std::string& folder, const std::string& userFolder) {
    const std::string name = WithoutTrailingSlash(folder);
    if (name == WithoutTrailingSlash(userFolder) || name == GetUsualUserFolder()) return "its user folder " + name;
    return "the folder " + name + ", which keeps families of its user folder,";
}

// A second start on the same families never opens a window of its own, and writes
// nothing to the running game's log; it brings that game's window to the front, or,
// when it cannot (the game runs on another display, or its record cannot be read), says
// who holds the families and ends without having started.
int ActivateRunningGame(const std::string& held, const std::vector<std::string>& folders,
                        const std::string& userFolder) {
    using platform::SingleInstance;
    const theFamilyLock::Holder holder = theFamilyLock::FindHolder(held, folders, kRecordName);
    const SingleInstance::Record& record = holder.record;
    const SingleInstance::Raise raise =
        record.readable ? SingleInstance::RaiseWindow(record.display, record.window) : SingleInstance::Raise::NoWindow;
    if (raise == SingleInstance::Raise::Raised) {
        std::fprintf(stderr, "Kinhaven 2 is already running; its window was brought to the front.\n");
        return 0;
    }
    const std::string who = holder.pid > 0 ? "process " + std::to_string(holder.pid) : std::string("another process");
    std::string whose = ", whose window could not be brought to the front.";
    if (!record.readable)
        whose = ", whose window could not be brought to the front: its record " + holder.recordPath +
                " cannot be read (" + record.problem + ").";
    else if (raise == SingleInstance::Raise::OtherDisplay)
        whose = ", whose window is on another display (" + record.display + ").";
    std::fprintf(stderr, "Kinhaven 2 cannot start: %s is in use by another game (%s)%s\n",
                 FolderWords(held, userFolder).c_str(), who.c_str(), whose.c_str());
    return 1;
}

// Locks the families of a start that found the user folders so, unless they are those
// already locked: -1 once they are held, or the exit of a start that met the running game.
int LockFamilies(const UserFolderCheck& found, std::vector<std::string>* locked) {
    const std::vector<std::string> folders = theFamilyLock::FamilyFolders(found);
    if (folders == *locked) return -1;
    g_lock.Release();
    *locked = folders;
    const std::string saves = found.folder.empty() ? GetExeFolder() : found.folder;
    if (g_lock.Acquire(folders, saves, kRecordName) != theFamilyLock::Outcome::AlreadyRunning) return -1;
    kivScreen::CloseDisplay();
    return ActivateRunningGame(g_lock.GetHeldFolder(), folders, saves);
}

// What the player must hear when nothing, or only the lock, keeps a second game off this
// folder: on stderr, in the log and in a box once the window is up. A folder that cannot
// be written has been told already (folderTold): its record is one more file it cannot
// keep, and goes to the log only.
void ReportUnguarded(theGameState* state, const std::string& folder, bool folderTold) {
    std::string text;
    bool tell = true;
    if (!g_lock.GetUnguardedFolder().empty()) {
        text = "Kinhaven 2 cannot lock " + FolderWords(g_lock.GetUnguardedFolder(), folder) + " (" +
               g_lock.GetLastError() +
               "). Nothing stops a second game on this folder, and two games on one folder save over each other's "
               "families.";
    } else if (!g_lock.HasRecord()) {
        text = "Kinhaven 2 cannot note its window in " + platform::SingleInstance::RecordPath(folder, kRecordName) +
               " (" + g_lock.GetRecordProblem() +
               "). Starting the game again on this user folder cannot bring this window to the front; it says that "
               "the folder is in use instead.";
        tell = !folderTold;
    }
    if (text.empty()) return;
    kivLog::Failure("%s", text.c_str());
    if (!tell) return;
    std::fprintf(stderr, "%s\n", text.c_str());
    state->SetPendingNotice(text);
}

// A user folder that cannot be written is told at once, on stderr and in a box once the
// window is up, with the place the saves go instead (or that there is none), rather
// than found out when a save fails. True when there was something to tell.
bool ReportUserFolderProblem(theGameState* state) {
    const std::string text = GetUserFolderProblem();
    if (text.empty()) return false;
    std::fprintf(stderr, "Kinhaven 2: %s\n", text.c_str());
    kivLog::Failure("%s", text.c_str());
    state->SetPendingNotice(text);
    return true;
}

int ReportNoDisplay(const char* title) {
    std::fprintf(stderr, "%s needs a graphical display (X11); none was found: %s\n", title,
                 kivScreen::GetOpenError().c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // A quit asked for at any moment, even while the display is still being opened,
    // ends the game its own way: its first frame takes it, and nothing is lost.
    platform::InstallQuitSignals();
    // Before anything is written, the probe of the user folder included.
    platform::IgnoreFileSizeSignal();
    // Standard output and error may go to a pipe whose reader has gone: that costs the
    // game its output, never its family.
    platform::IgnoreBrokenPipeSignal();
    std::string refused;
    switch (theCommandLine::Read(argc, argv, &refused)) {
        case theCommandLine::eAction::Help:
            std::fputs(theCommandLine::HelpText().c_str(), stdout);
            return 0;
        case theCommandLine::eAction::Version:
            std::printf("%s\n", theCommandLine::VersionText().c_str());
            return 0;
        case theCommandLine::eAction::Refuse:
            std::fprintf(stderr, "%s\n", theCommandLine::RefusalText(refused).c_str());
            return theCommandLine::kRefusedExit;
        case theCommandLine::eAction::Play:
            break;
    }
    // The display comes first: a start that cannot show a window must never hold the
    // lock, or a later start would give way to a game that is not there. Nothing is
    // logged before the lock, so a second start leaves the running game's log alone.
    if (!kivScreen::OpenDisplay()) return ReportNoDisplay("Kinhaven 2");
    // The locks are every folder whose families this game plays: two games on one family
    // would each save it, in one folder or in two, and each replace the other's log.
    // They are taken on the folders as they look, before anything is written there: a
    // start that is refused leaves every folder as it found it. The check then writes
    // (a probe, the note of a stand-in); should it find otherwise than the look, the
    // families it found are locked instead.
    std::vector<std::string> locked;
    int met = LockFamilies(LookAtUserFolders(), &locked);
    if (met < 0) met = LockFamilies(GetUserFolderCheck(), &locked);
    if (met >= 0) return met;
    const std::string userFolder = GetUserFilePath("", false);

    // Before any other thread exists; the game-service transport starts on its first request.
    platform::HttpClient::GlobalInit();
    ConnectGameStateToEvents();
    theGameState* state = theGameState::GetInstance();
    const bool folderTold = ReportUserFolderProblem(state);
    ReportUnguarded(state, userFolder, folderTold);

    theGame* game = new theGame();
    if (!kivScreen::GetInstance()) {
        ReportNoDisplay(state->GetTitle());
        delete game;
        theGameState::DestroyInstance();
        return 1;
    }
    SDL_WM_SetCaption(state->GetTitle(), state->GetTitle());
    if (g_lock.HasRecord() && !g_lock.PublishWindow(platform::SingleInstance::GetSdlDisplayName(),
                                                     platform::SingleInstance::GetSdlWindowId()))
        ReportUnguarded(state, userFolder, folderTold);
    platform::OnDisplayLost([game](platform::DisplayLoss loss) {
        // Losing its own window leaves the player as little as losing the display: the
        // game saves and ends the same way.
        const bool window = loss == platform::DisplayLoss::Window;
        const char* what = window ? "its window (destroyed by another program)" : "its X display";
        kivLog::Failure("The game lost %s; saving before the game ends", what);
        if (game->SaveAtExit()) {
            std::fprintf(stderr, "Kinhaven 2 lost %s; the game was saved and ends now.\n", what);
            return kDisplayLostExit;
        }
        std::fprintf(stderr, "Kinhaven 2 lost %s and could not save the game in %s: %s\n", what,
                     GetUserFilePath("", false).c_str(), game->GetExitSaveFailure().c_str());
        return theGame::kNotSavedExit;
    });

    theGameAccount::StartFromEnvironment();
    if (game->Init()) {
        game->Run();
        game->Shutdown();
    }
    theGameAccount::Stop();
    platform::OnDisplayLost([](platform::DisplayLoss) {
        std::fprintf(stderr, "Kinhaven 2 lost its X display while ending.\n");
        return kDisplayLostExit;
    });
    const int exitCode = game->GetExitCode();
    delete game;
    theGameState::DestroyInstance();
    kivEventManager::DestroyInstance();
    return exitCode;
}
