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

// A file-size limit (ulimit -f) would otherwise end the process at the first write
// past it; ignored, the write fails with EFBIG and is reported like a full disk.
void IgnoreFileSizeSignal();

// When the connection to the X display breaks, Xlib ends the process from inside the
// failed call. The handler installed here runs `end` (which saves, reports on stderr
// and gives the exit code) once, then ends the process with that code. Without `end`
// the process ends with exit code 1. Install it after the display is open.
void OnDisplayLost(std::function<int()> end);

}  // namespace platform
