#pragma once

namespace platform {

// A connection of the game's own to the X display named by $DISPLAY, held while SDL
// opens the display. SDL probes the display by connecting and leaving again; on an X
// server that resets when its last client leaves (a bare Xvfb), that probe starts a
// reset, and SDL's real connection a moment later is refused. While this connection is
// held, the probe is never the last client, so the server does not reset.
class DisplayHold {
public:
    // Tries for about a second: a server in the middle of a reset refuses for a moment.
    // Without $DISPLAY nothing is tried.
    DisplayHold();
    ~DisplayHold();
    DisplayHold(const DisplayHold&) = delete;
    DisplayHold& operator=(const DisplayHold&) = delete;

    // Whether the display answered: it is there, so a failed open may be tried again.
    bool IsHeld() const { return m_display != nullptr; }

private:
    void* m_display = nullptr;
};

}  // namespace platform
