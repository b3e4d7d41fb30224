#pragma once
#include <initializer_list>

namespace platform {

// Installs `handler` for each of `signals`, restarting the calls they interrupt. The
// handlers this layer installs only set a flag that the game's frame reads.
void InstallSignalHandler(void (*handler)(int), std::initializer_list<int> signals);

}  // namespace platform
