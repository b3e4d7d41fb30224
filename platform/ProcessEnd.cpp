#include "platform/ProcessEnd.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

volatile std::sig_atomic_t g_quitSignal = 0;
std::function<void()> g_saveOnDisplayLoss;
std::string g_displayLossMessage;
int g_displayLossExitCode = 1;
std::atomic<bool> g_displayLost{false};

extern "C" void OnQuitSignal(int signal) { g_quitSignal = signal; }

// Must not return: Xlib ends the process itself when the handler does.
extern "C" int OnXIOError(Display*) {
    if (!g_displayLost.exchange(true) && g_saveOnDisplayLoss) g_saveOnDisplayLoss();
    std::fprintf(stderr, "%s\n", g_displayLossMessage.c_str());
    std::fflush(stderr);
    // Nothing may touch the dead display again, so no destructors or exit handlers run.
    _exit(g_displayLossExitCode);
}

}  // namespace

void InstallQuitSignals() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int TakeQuitSignal() {
    int signal = g_quitSignal;
    g_quitSignal = 0;
    return signal;
}

void OnDisplayLost(std::function<void()> save, const std::string& message, int exitCode) {
    g_saveOnDisplayLoss = std::move(save);
    g_displayLossMessage = message;
    g_displayLossExitCode = exitCode;
    XSetIOErrorHandler(OnXIOError);
}

}  // namespace platform
