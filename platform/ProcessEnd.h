#pragma once
#include <functional>
#include <string>

// How the game learns that it must end from outside the window: a quit signal (the
// session ends, a terminal closes, the system shuts down), a lost X display, or its own
// window destroyed by another X client.
namespace platform {

// SIGTERM, SIGINT and SIGHUP ask the game to quit the way a closed window does (the
// game saves, then exits). The handler only sets a flag that the frame loop reads.
void InstallQuitSignals();
// The signal that asked to quit, or 0; the flag is taken and cleared in one step, so a
// signal that comes meanwhile is never lost.
int TakeQuitSignal();
// "SIGTERM", "SIGINT" or "SIGHUP"; "a signal" for any other.
const char* QuitSignalName(int signal);

// A file-size limit (ulimit -f) would otherwise end the process at the first write
// past it; ignored, the write fails with EFBIG and is reported like a full disk.
void IgnoreFileSizeSignal();
// Output that goes into a pipe nobody reads any more (a launcher or a log wrapper that
// ended, `| head`) would otherwise end the process at its next line; ignored, the write
// fails with EPIPE and the line is dropped.
void IgnoreBrokenPipeSignal();

// What went away under the running game.
enum class DisplayLoss {
    Connection,  // the connection to the X server broke
    Window,      // the game's window was destroyed by someone else
};

// When the connection to the X display breaks, Xlib ends the process from inside the
// failed call. The handler installed here runs `end` (which saves, reports on stderr
// and gives the exit code) once, then ends the process with that code. Without `end`
// the process ends with exit code 1. Install it after the display is open.
// It also takes over X protocol errors, which Xlib's default handler answers by ending
// the process without a save: none of them ends the process any more. One about the
// game's own window (see WatchGameWindow) marks the window as lost, and the next
// CheckGameWindow runs `end` for it, as for a lost connection.
void OnDisplayLost(std::function<int(DisplayLoss)> end);

// Takes the window ids of the SDL screen that is open now as the game's window; call it
// again after each change of the video mode, which makes SDL open a new window.
void WatchGameWindow();
// Asks the X server about the game's window once a second, and at once after an X error
// named it (a window destroyed while the game sends nothing to it would otherwise go
// unseen). When the window is gone, runs the end given to OnDisplayLost and ends the
// process with its code; it returns only while the window is there. Call it from the
// frame loop.
void CheckGameWindow();

}  // namespace platform
