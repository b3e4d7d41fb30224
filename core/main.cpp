// Entry point: one running game per user, then the game state, the game object and the
// frame loop.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "core/theGame.h"
#include "core/theGameState.h"
#include "engine/kivEventManager.h"
#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "engine/kivScreen.h"
#include "platform/HttpClient.h"
#include "platform/SingleInstance.h"

namespace {

// The title without blanks, a hyphen and the game's own GUID.
constexpr const char* kInstanceName = "Kinhaven2-5127E151-EFEC-4D47-B61B-A1083BF64D5B";

// Held until the process ends, so the lock lasts as long as the game runs.
platform::SingleInstance g_instance;

// A second start never opens a window of its own, and writes nothing to the running
// game's log; it only brings that game's window to the front.
int ActivateRunningGame(const std::string& lockPath) {
    uint64_t window = platform::SingleInstance::ReadWindowId(lockPath);
    bool raised = platform::SingleInstance::RaiseWindow(window);
    std::fprintf(stderr, "Kinhaven 2 is already running%s.\n", raised ? "; its window was brought to the front" : "");
    return 0;
}

}  // namespace

int main() {
    const std::string lockPath = platform::SingleInstance::LockFilePath(kInstanceName, GetUserFilePath("", false));
    platform::SingleInstance::Outcome outcome = g_instance.Acquire(lockPath);
    if (outcome == platform::SingleInstance::Outcome::AlreadyRunning) return ActivateRunningGame(lockPath);

    // Before any other thread exists; the game-service transport starts on its first request.
    platform::HttpClient::GlobalInit();
    theGameState* state = theGameState::GetInstance();
    if (outcome == platform::SingleInstance::Outcome::Unguarded)
        kivLog::Write("Running without the single-instance lock: %s", g_instance.GetLastError().c_str());

    theGame* game = new theGame();
    if (!kivScreen::GetInstance()) {
        std::fprintf(stderr, "%s needs a graphical display (X11); none was found: %s\n", state->GetTitle(),
                     kivScreen::GetOpenError().c_str());
        delete game;
        theGameState::DestroyInstance();
        return 1;
    }
    SDL_WM_SetCaption(state->GetTitle(), state->GetTitle());
    if (!g_instance.PublishWindowId(platform::SingleInstance::GetSdlWindowId()) && g_instance.IsHeld())
        kivLog::Write("The window id could not be recorded: %s", g_instance.GetLastError().c_str());

    if (game->Init()) {
        game->Run();
        game->Shutdown();
    }
    delete game;
    theGameState::DestroyInstance();
    kivEventManager::DestroyInstance();
    return 0;
}
