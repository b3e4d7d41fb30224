#pragma once

// The house's selection across a visit elsewhere. Every way out of the house - the game
// menu's screens, the HUD's buttons and their hotkeys, a villager dropped on a zone that
// opens another screen - leaves through Leave, so that the villager selected is the one
// the house selects again when it shows (theMainScene::OnActivate).
namespace HouseSelection {
// Switches the game mode, remembers the selected villager for the return and leaves
// nobody selected.
void Leave(int mode);
}  // namespace HouseSelection
