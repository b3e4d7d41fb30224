/*
 * Registers one handler with sigaction for each listed signal; the empty mask means no other
 * signals are blocked while it runs.
 */
#include "platform/SignalHandler.h"

#include <csignal>
#include <cstring>

namespace platform {

void InstallSignalHandler(void (*handler)(int), std::initializer_list<int> signals) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : signals) sigaction(signal, &action, nullptr);
}

}  // namespace platform
