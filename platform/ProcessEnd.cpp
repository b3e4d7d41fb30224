#include "platform/ProcessEnd.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/SignalHandler.h"

namespace platform {
namespace {

volatile std::sig_atomic_t g_quitSignal = 0;
std::function<int()> g_endOnDisplayLoss;
std::atomic<bool> g_displayLost{false};

extern "C" void OnQuitSignal(int signal) { g_quitSignal = signal; }

// Must not return: Xlib ends the process itself when the handler does.
extern "C" int OnXIOError(Display*) {
    int code = 1;
    if (!g_displayLost.exchange(true) && g_endOnDisplayLoss) code = g_endOnDisplayLoss();
    std::fflush(stderr);
    // Nothing may touch the dead display again, so no destructors or exit handlers run.
    _exit(code);
}

}  // namespace

void InstallQuitSignals() { InstallSignalHandler(OnQuitSignal, {SIGTERM, SIGINT, SIGHUP}); }

int TakeQuitSignal() {
    int signal = g_quitSignal;
    g_quitSignal = 0;
    return signal;
}

void IgnoreFileSizeSignal() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}

void OnDisplayLost(std::function<int()> end) {
    g_endOnDisplayLoss = std::move(end);
    XSetIOErrorHandler(OnXIOError);
}

}  // namespace platform
