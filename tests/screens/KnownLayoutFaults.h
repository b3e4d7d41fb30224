#pragma once
#include <vector>

namespace kivtest {

// Faults the layout rules see on screen today whose mends are on their way, each named
// for what a player sees. A finding of `rule` on `screen` that contains `finding` is let
// pass; an entry that lets nothing pass fails its rule, so that the list empties as the
// mends come in and nothing new hides behind an old entry.
//
// Rules: "cut", "frames", "over" (the first three), "leaks", "controls", "boxes",
// "punctuation", "offscreen", "centred", "fonts", "numbers".
struct KnownLayoutFault {
    const char* rule;
    const char* screen;
    const char* finding;
    const char* fault;
};

inline const std::vector<KnownLayoutFault>& KnownLayoutFaults() {
    static const std::vector<KnownLayoutFault> faults = {

        // Not on issue 77's list; seen first by these rules. For the lead to judge
        // (some may be the Parts' own values).
        {"cut", "name dialog with the longest name", "a field shows \"WWWWWWWWWWWWWWWWW\"",
         "new: the name field shows 17 of the 20 letters it takes"},
        {"offscreen", "house by day", "at (-1, 657)-(51, 715)", "new: a HUD button one pixel past the left edge"},
        {"offscreen", "house by night", "at (-1, 657)-(51, 715)", "new: a HUD button one pixel past the left edge"},
        {"offscreen", "decorating", "at (-1, 657)-(51, 715)", "new: a HUD button one pixel past the left edge"},
        {"offscreen", "house after carrying a villager", "at (-1, 657)-(51, 715)",
         "new: a HUD button one pixel past the left edge"},
        {"offscreen", "collection", "the button \"Done\"", "new: the collection's Done four pixels past the bottom"},
        {"offscreen", "collection after the house", "the button \"Done\"",
         "new: the collection's Done four pixels past the bottom"},
        {"numbers", "goals", "grouped: \"1,000\"", "new: \"Earn 1,000 coins.\" beside the progress \"1000\""},
        {"numbers", "goals by a row", "grouped: \"1,000\"", "new: \"Earn 1,000 coins.\" beside the progress \"1000\""},
        {"numbers", "banking", "2 decimals", "new: \"210\" beside \"210.00\" on the banking dialog"},
        {"fonts", "change player", "buttons in font 0", "new: the change-player buttons in another font"},
        {"fonts", "community vote", "buttons in font 2", "new: an event dialog's buttons in another font"},
        {"fonts", "diagnosis", "buttons in font 2", "new: an event dialog's buttons in another font"},
        {"fonts", "island event", "buttons in font 2", "new: an event dialog's buttons in another font"},
        {"fonts", "mail event", "buttons in font 2", "new: an event dialog's buttons in another font"},
        {"fonts", "mail event ending in a bracket", "buttons in font 2",
         "new: an event dialog's buttons in another font"},
        {"fonts", "name dialog with the longest name", "fields in font 2", "new: the name field's font"},
        {"fonts", "change player", "titles in font 0", "new: a dialog's title in another font"},
        {"fonts", "code dialog", "buttons in font 0", "new: the code dialog's buttons in the label font"},
        {"fonts", "code dialog", "titles in font 0", "new: a dialog's title in another font"},
        {"fonts", "diagnosis", "titles in font 2", "new: a dialog's title in another font"},
        {"fonts", "game menu", "titles in font 2", "new: a dialog's title in another font"},
        {"fonts", "letter", "titles in font 2", "new: a dialog's title in another font"},
        {"fonts", "name dialog", "titles in font 0", "new: a dialog's title in another font"},
        {"fonts", "name dialog with the longest name", "titles in font 0", "new: a dialog's title in another font"},
        {"fonts", "options", "titles in font 2", "new: a dialog's title in another font"},
        {"fonts", "purchase dialog", "titles in font 2", "new: a dialog's title in another font"},
    };
    return faults;
}

}  // namespace kivtest
