#pragma once
#include <functional>
#include <string>

// How the game learns that it must end from outside the window: a quit signal (the
// session ends, a terminal closes, the system shuts down) or a lost X display.
namespace platform {

// SIGTERM, SIGINT and SIGHUP ask the game to quit the way a closed window does (the
// game saves, then exits). The handler only sets a flag that the frame loop reads.
void InstallQuitSignals();
// The signal that asked to quit, or 0; the flag is cleared by reading it.
int TakeQuitSignal();

// When the connection to the X display breaks, Xlib ends the process from inside the
// failed call. The handler installed here runs `save` first, prints `message` on
// stderr and ends the process with exitCode. Install it after the display is open.
void OnDisplayLost(std::function<void()> save, const std::string& message, int exitCode);

}  // namespace platform
