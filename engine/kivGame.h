#pragma once
#include <cstdint>

#include "engine/kivEventHandler.h"

// The application base: opens the screen from the game configuration and runs the
// frame loop over the game's Tick and Render.
class kivGame : public kivEventHandler {
public:
    // Opens the screen when a game configuration exists; kivScreen::GetInstance stays
    // null when the display cannot be opened.
    kivGame();
    // Closes the screen, the event manager and the log, in this order.
    ~kivGame() override;

    virtual bool Init() = 0;
    virtual void Shutdown() = 0;
    // Tick, Render and the end of frame until the quit flag is set.
    virtual void Run();
    virtual void Tick() = 0;
    virtual void Render() = 0;

    // Frames this loop has run; a modal dialog's own loop adds none, so an unchanged count
    // says the game never came back to this loop in between.
    static uint64_t GetOwnFrames();
};
