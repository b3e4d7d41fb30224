#pragma once
#include "engine/kivDrawCommand.h"

class kivScreen;

// Whatever wants to hear every drawing command besides the drawing itself: the tools that
// judge the screens, the frame tests' second surface, the account of the game the
// end-to-end checks read. Each hears a command before it is kept or drawn, so the screen
// under it still shows what it is drawn on. Any number listen at once, in the order they
// began; a recorded command drawn again is not told again. Nothing is told while nobody
// listens.
class kivDrawListener {
public:
    kivDrawListener() = default;
    virtual ~kivDrawListener() { StopListening(); }
    kivDrawListener(const kivDrawListener&) = delete;
    kivDrawListener& operator=(const kivDrawListener&) = delete;

    virtual void Hear(kivScreen& screen, const kivDrawCommand& command) = 0;

    void Listen();
    void StopListening();
    bool IsListening() const;

    // Called by the screen for each command.
    static bool AnyoneListens() { return s_first != nullptr; }
    static void TellAll(kivScreen& screen, const kivDrawCommand& command);

private:
    static kivDrawListener* s_first;
    kivDrawListener* m_next = nullptr;
};
