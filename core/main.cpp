// Entry point: one running game per user, then the game state, the game object and the
// frame loop.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "core/theCommandLine.h"
#include "core/theGame.h"
#include "core/theGameAccount.h"
#include "core/theGameState.h"
#include "engine/kivEventManager.h"
#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "engine/kivScreen.h"
#include "platform/HttpClient.h"
#include "platform/ProcessEnd.h"
#include "platform/SingleInstance.h"

namespace {

// The title without blanks, a hyphen and the game's own GUID.
constexpr const char* kInstanceName = "Kinhaven2-5127E151-EFEC-4D47-B61B-A1083BF64D5B";

// The exit code when the X display goes away under the running game.
constexpr int kDisplayLostExit = 3;

// Held until the process ends, so the lock lasts as long as the game runs.
platform::SingleInstance g_instance;

// A second start on the same user folder never opens a window of its own, and writes
// nothing to the running game's log; it brings that game's window to the front, or,
// when it cannot (the game runs on another display, or as another user), says who holds
// the folder and ends without having started.
int ActivateRunningGame(const std::string& lockPath, const std::string& folder) {
    uint64_t window = platform::SingleInstance::ReadWindowId(lockPath);
    if (platform::SingleInstance::RaiseWindow(window)) {
        std::fprintf(stderr, "Kinhaven 2 is already running; its window was brought to the front.\n");
        return 0;
    }
    std::string shown = folder;
    while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    const long holder = platform::SingleInstance::ReadHolderProcess(lockPath);
    const std::string who = holder > 0 ? "process " + std::to_string(holder) : std::string("another process");
    std::fprintf(stderr,
                 "Kinhaven 2 cannot start: its user folder %s is in use by another game (%s), whose window "
                 "could not be brought to the front.\n",
                 shown.c_str(), who.c_str());
    return 1;
}

// A user folder that cannot be written is told at once, on stderr and in a box once the
// window is up, with the place the saves go instead (or that there is none), rather
// than found out when a save fails.
void ReportUserFolderProblem(theGameState* state) {
    const std::string text = GetUserFolderProblem();
    if (text.empty()) return;
    std::fprintf(stderr, "Kinhaven 2: %s\n", text.c_str());
    kivLog::Failure("%s", text.c_str());
    state->SetPendingNotice(text);
}

int ReportNoDisplay(const char* title) {
    std::fprintf(stderr, "%s needs a graphical display (X11); none was found: %s\n", title,
                 kivScreen::GetOpenError().c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything is written, the probe of the user folder included.
    platform::IgnoreFileSizeSignal();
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
    // The lock lies in the folder the saves go to: two games on one folder would write
    // the same slots and each replace the other's log.
    const std::string userFolder = GetUserFilePath("", false);
    const std::string lockPath = platform::SingleInstance::LockFilePath(kInstanceName, userFolder);
    platform::SingleInstance::Outcome outcome = g_instance.Acquire(lockPath);
    if (outcome == platform::SingleInstance::Outcome::AlreadyRunning) {
        kivScreen::CloseDisplay();
        return ActivateRunningGame(lockPath, userFolder);
    }
    platform::InstallQuitSignals();

    // Before any other thread exists; the game-service transport starts on its first request.
    platform::HttpClient::GlobalInit();
    theGameState* state = theGameState::GetInstance();
    if (outcome == platform::SingleInstance::Outcome::Unguarded) {
        // Nothing then stops a second game on this folder: the player is told.
        std::fprintf(stderr, "Kinhaven 2 runs without its single-instance lock: %s\n", g_instance.GetLastError().c_str());
        kivLog::Write("Running without the single-instance lock: %s", g_instance.GetLastError().c_str());
    }
    ReportUserFolderProblem(state);

    theGame* game = new theGame();
    if (!kivScreen::GetInstance()) {
        ReportNoDisplay(state->GetTitle());
        delete game;
        theGameState::DestroyInstance();
        return 1;
    }
    SDL_WM_SetCaption(state->GetTitle(), state->GetTitle());
    if (!g_instance.PublishWindowId(platform::SingleInstance::GetSdlWindowId()) && g_instance.IsHeld())
        kivLog::Write("The window id could not be recorded: %s", g_instance.GetLastError().c_str());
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
