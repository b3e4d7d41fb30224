#include "platform/ProcessEnd.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/SignalHandler.h"

namespace platform {
namespace {

// Lock-free, so that the handler may store to it and the frame take it in one step.
std::atomic<int> g_quitSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
std::function<int(DisplayLoss)> g_endOnDisplayLoss;
std::atomic<bool> g_displayLost{false};

// The game's windows: the one SDL draws into, the one the window manager manages and
// the full-screen one. An X error naming one of them makes the next check ask the
// server whether the window is still there.
constexpr int kWatched = 3;
std::atomic<unsigned long> g_watched[kWatched];
std::atomic<bool> g_windowInDoubt{false};
std::atomic<int> g_otherErrors{0};
std::chrono::steady_clock::time_point g_lastWindowCheck;
constexpr std::chrono::milliseconds kWindowCheckEvery{1000};
constexpr int kOtherErrorsTold = 3;

extern "C" void OnQuitSignal(int signal) { g_quitSignal.store(signal); }

[[noreturn]] void EndForLoss(DisplayLoss loss) {
    int code = 1;
    if (!g_displayLost.exchange(true) && g_endOnDisplayLoss) code = g_endOnDisplayLoss(loss);
    std::fflush(stderr);
    // Nothing may touch the dead display or window again, so no destructors or exit
    // handlers run.
    _exit(code);
}

// Must not return: Xlib ends the process itself when the handler does.
extern "C" int OnXIOError(Display*) { EndForLoss(DisplayLoss::Connection); }

// Runs inside the Xlib call that met the error, so it may only take note. Xlib's
// default handler would end the process here, without a save.
extern "C" int OnXError(Display*, XErrorEvent* error) {
    const unsigned long about = error->resourceid;
    for (const auto& watched : g_watched)
        if (about != 0 && watched.load() == about) {
            g_windowInDoubt = true;
            return 0;
        }
    if (g_otherErrors.fetch_add(1) < kOtherErrorsTold)
        std::fprintf(stderr, "Kinhaven 2: X error %d (request %d.%d, resource 0x%lx) ignored\n", error->error_code,
                     error->request_code, error->minor_code, about);
    return 0;
}

bool GetSdlWindows(SDL_SysWMinfo& info) {
    std::memset(&info, 0, sizeof info);
    SDL_VERSION(&info.version);
    return SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display;
}

}  // namespace

void InstallQuitSignals() { InstallSignalHandler(OnQuitSignal, {SIGTERM, SIGINT, SIGHUP}); }

// One exchange: a signal that comes between a read and a separate clear would be lost.
int TakeQuitSignal() { return g_quitSignal.exchange(0); }

const char* QuitSignalName(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

namespace {
void Ignore(int signal) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}
}  // namespace

void IgnoreFileSizeSignal() { Ignore(SIGXFSZ); }

void IgnoreBrokenPipeSignal() { Ignore(SIGPIPE); }

void OnDisplayLost(std::function<int(DisplayLoss)> end) {
    g_endOnDisplayLoss = std::move(end);
    XSetIOErrorHandler(OnXIOError);
    XSetErrorHandler(OnXError);
}

void WatchGameWindow() {
    SDL_SysWMinfo info;
    const bool x11 = GetSdlWindows(info);
    g_watched[0] = x11 ? info.info.x11.window : 0;
    g_watched[1] = x11 ? info.info.x11.wmwindow : 0;
    g_watched[2] = x11 ? info.info.x11.fswindow : 0;
    g_lastWindowCheck = std::chrono::steady_clock::now();
}

void CheckGameWindow() {
    const auto now = std::chrono::steady_clock::now();
    if (!g_windowInDoubt && now - g_lastWindowCheck < kWindowCheckEvery) return;
    g_lastWindowCheck = now;
    g_windowInDoubt = false;
    SDL_SysWMinfo info;
    if (!GetSdlWindows(info) || !info.info.x11.window) return;
    // The window SDL draws into lies inside the others: it goes with any of them.
    info.info.x11.lock_func();
    XWindowAttributes attributes;
    const bool there = XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0;
    info.info.x11.unlock_func();
    if (!there) EndForLoss(DisplayLoss::Window);
}

}  // namespace platform
