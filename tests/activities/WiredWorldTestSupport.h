#pragma once
// Undoing ConnectSubsystems after a script test that ran commands through the game's own
// handlers: the wiring reaches into globals that other suites of this program test alone.
#include "app/theGameWiring.h"
#include "engine/kivRandom.h"
#include "world/CFloatingAnim.h"

namespace kivtest {

inline void UndoGameWiring() {
    DisconnectSubsystems();
    g_floatingAnims.Clear();
    g_floatingAnims.SetCanvas(nullptr);
    g_floatingAnims.LoadImages();
    kivRandom::Seed(1);  // the generator as a fresh process has it
}

}  // namespace kivtest
