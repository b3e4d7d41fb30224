/*
 * Leaving the house saves the current selection before DeselectAll runs; with nobody selected, the
 * earlier saved one stays.
 */
#include "villagers/HouseSelection.h"

#include "core/theGameState.h"
#include "villagers/CVillagerManager.h"

namespace HouseSelection {

void Leave(int mode) {
    theGameState* state = theGameState::Peek();
    if (!state) return;
    state->SetGameMode(mode);
    if (state->selectedVillager != -1) state->previousSelection = state->selectedVillager;
    g_VillagerManager.DeselectAll();
}

}  // namespace HouseSelection
