#pragma once
#include <string>

class kivGameState;

// Saves made in another place while the usual user folder could not be written. Once it
// can be written again they come back to it, so that no family stays where the game no
// longer looks: per family slot the newer of the two copies becomes the slot's file and
// the older one its previous save (slot + 20); of two settings files the newer is kept.
// A copy that cannot be read or is damaged stays where it is, and so does one whose
// move fails (the next start tries again). Only a place that stood in for this very
// folder gives anything back (see GetUserFolderStandIns).
class theFallbackSaves {
public:
    // Brings back what the other places hold, when the usual folder can be written.
    // Returns what the player is to be told, empty when no family came back.
    static std::string BringBack(kivGameState& state);
};
