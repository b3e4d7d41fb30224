// Writes a new family into a save slot through the game's own save code, for the
// end-to-end checks that need a family to play. Every subsystem is connected so that
// the record is what the game itself would write for a fresh family.
//
//   kiv_seed_family SLOT NAME
//
// The files go to this program's user folder ($XDG_DATA_HOME/KIV/kiv_seed_family/),
// which it prints; the check copies them to the game's folder. The family becomes the
// current one in the settings file written beside it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/theGameState.h"
#include "core/theGameWiring.h"
#include "engine/kivGameState.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SLOT NAME\n", argv[0]);
        return 2;
    }
    const int slot = std::atoi(argv[1]);
    if (slot < 1 || slot > kFamilySlots || std::strlen(argv[2]) == 0 || std::strlen(argv[2]) > 20) {
        std::fprintf(stderr, "slot must be 1..%d and the name 1..20 characters\n", kFamilySlots);
        return 2;
    }
    ConnectSubsystems();
    theGameState* state = theGameState::GetInstance();
    state->ResetForNewGame();
    std::strncpy(state->familyName, argv[2], sizeof state->familyName - 1);
    state->currentSlot = slot;
    state->slotUsed[slot - 1] = 1;
    std::strncpy(state->slotNames[slot - 1], argv[2], kSlotNameField - 1);
    const bool ok = state->SaveGame(slot) && state->SaveGame(0);
    std::printf("%s\n", GetUserFilePath("", false).c_str());
    theGameState::DestroyInstance();
    return ok ? 0 : 1;
}
