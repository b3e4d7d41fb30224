/*
 * Ties the screen's lifetime to the game object and drives the frame loop, counting finished
 * frames in a counter shared by all game objects.
 */
#include "engine/kivGame.h"

#include "engine/kivEventManager.h"
#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "engine/kivScreen.h"

namespace {
uint64_t g_ownFrames = 0;
}

uint64_t kivGame::GetOwnFrames() { return g_ownFrames; }

kivGame::kivGame() {
    kivGameState* state = kivGameState::GetInstance();
    // The configuration object must be constructed before the game, or no screen is created here.
    if (!state) return;
    kivScreen* screen = kivScreen::Create(state->GetWidth(), state->GetHeight(), state->GetTitle(),
                                          state->IsWindowed(), state->GetBitsPerPixel());
    if (!screen) return;
    screen->SetFrameRate(state->GetFramesPerSecond());
    // Each frame costs what changed in it: the frame is kept between frames.
    screen->SetFrameCache(true);
}

kivGame::~kivGame() {
    kivScreen::DestroyInstance();
    kivEventManager::DestroyInstance();
    kivLog::DestroyInstance();
}

void kivGame::Run() {
    // Fetched once and used after every frame, so the screen must not be destroyed while the loop
    // runs.
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    // The quit flag is tested last, so a quit requested beforehand still gets one full frame.
    do {
        Tick();
        Render();
        screen->EndFrame();
        // Counted after EndFrame, so the first Tick and Render of the program still read 0.
        ++g_ownFrames;
    } while (!screen->IsQuitRequested());
}
