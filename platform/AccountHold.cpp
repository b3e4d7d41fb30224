/*
 * Turns two signals into one process-wide flag that callers poll.
 */
#include "platform/AccountHold.h"

#include <csignal>

#include "platform/SignalHandler.h"

namespace platform {
namespace {

// A handler may safely write this type without tearing.
volatile std::sig_atomic_t g_held = 0;

extern "C" void OnAccountHoldSignal(int signal) { g_held = signal == SIGUSR1 ? 1 : 0; }

}  // namespace

void InstallAccountHoldSignals() { InstallSignalHandler(OnAccountHoldSignal, {SIGUSR1, SIGUSR2}); }

bool AccountHeld() { return g_held != 0; }

}  // namespace platform
