#include "platform/AccountHold.h"

#include <csignal>
#include <cstring>
#include <initializer_list>

namespace platform {
namespace {

volatile std::sig_atomic_t g_held = 0;

extern "C" void OnAccountHoldSignal(int signal) { g_held = signal == SIGUSR1 ? 1 : 0; }

}  // namespace

void InstallAccountHoldSignals() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnAccountHoldSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGUSR1, SIGUSR2}) sigaction(signal, &action, nullptr);
}

bool AccountHeld() { return g_held != 0; }

}  // namespace platform
