#pragma once
#include <vector>

namespace kivtest {

// Findings of the layout rules that are the layout the game follows on purpose, or faults
// being mended, each with its reason. A finding of `rule` on `screen` is let pass only when
// it is `finding` word for word; an entry that lets nothing pass fails its rule, so that an
// entry goes once its screen changes, and a new finding on a listed screen still fails.
//
// Rules: "cut", "frames", "over", "leaks", "controls", "lines", "boxes", "punctuation",
// "offscreen", "centred", "fonts", "numbers", "rows" (what rows show, at a list's end),
// "fieldstart", "contrast", "gap".
struct KnownLayoutFault {
    const char* rule;
    const char* screen;
    const char* finding;
    const char* reason;
};

inline const std::vector<KnownLayoutFault>& KnownLayoutFaults() {
    static const std::vector<KnownLayoutFault> faults = {
        // The name field spans the dialog's width, less the frame's rim, in the 32-point font
        // and takes 20 letters; it keeps them all and shows the end of what it cannot hold. A
        // name of 20 of the widest letter (420 pixels) shows its last 16 in the field's 356.
        {"cut", "name dialog with the longest name",
         "a field shows \"WWWWWWWWWWWWWWWW\" of \"WWWWWWWWWWWWWWWWWWWW\"",
         "as laid out: the name field spans its box inside the dialog's frame, which holds 16 of the 20 widest letters a name may have"},
        // The portrait button sits where the HUD's layout offset for its left column puts it,
        // one pixel left of the screen; it is see-through and takes presses on the portrait.
        {"offscreen", "house by day",
         "the button with no face at (-1, 657)-(51, 715), showing in (-1, 657)-(51, 715), is not whole on the screen (0, 0)-(1024, 768)",
         "as laid out: the HUD's portrait button at x -1"},
        {"offscreen", "house by night",
         "the button with no face at (-1, 657)-(51, 715), showing in (-1, 657)-(51, 715), is not whole on the screen (0, 0)-(1024, 768)",
         "as laid out: the HUD's portrait button at x -1"},
        {"offscreen", "decorating",
         "the button with no face at (-1, 657)-(51, 715), showing in (-1, 657)-(51, 715), is not whole on the screen (0, 0)-(1024, 768)",
         "as laid out: the HUD's portrait button at x -1"},
        {"offscreen", "house after carrying a villager",
         "the button with no face at (-1, 657)-(51, 715), showing in (-1, 657)-(51, 715), is not whole on the screen (0, 0)-(1024, 768)",
         "as laid out: the HUD's portrait button at x -1"},
        {"offscreen", "house with the longest names",
         "the button with no face at (-1, 657)-(51, 715), showing in (-1, 657)-(51, 715), is not whole on the screen (0, 0)-(1024, 768)",
         "as laid out: the HUD's portrait button at x -1"},
        // The statement lists its sums in whole coins; the chart's two end values carry cents.
        {"numbers", "banking",
         "0 decimals and 2 decimals",
         "as laid out: the statement's whole coins beside the chart's cents"},
        // Each dialog labels its buttons, title and fields in the font its layout gives them.
        {"fonts", "change player",
         "buttons in font 0, not font 3",
         "as laid out: the change-player buttons in the label font"},
        {"fonts", "change player with the longest name",
         "buttons in font 0, not font 3",
         "as laid out: the change-player buttons in the label font"},
        {"fonts", "change player with the longest name",
         "titles in font 0, not font 1",
         "as laid out: the change-player title in the label font"},
        {"fonts", "community vote",
         "buttons in font 2, not font 3",
         "as laid out: an event dialog's buttons in the 32-point font"},
        {"fonts", "diagnosis",
         "buttons in font 2, not font 3",
         "as laid out: the diagnosis letter's OK in the default font"},
        {"fonts", "island event",
         "buttons in font 2, not font 3",
         "as laid out: an event dialog's buttons in the 32-point font"},
        {"fonts", "mail event",
         "buttons in font 2, not font 3",
         "as laid out: an event dialog's buttons in the 32-point font"},
        {"fonts", "mail event ending in a bracket",
         "buttons in font 2, not font 3",
         "as laid out: an event dialog's buttons in the 32-point font"},
        {"fonts", "name dialog with the longest name",
         "fields in font 2, not font 0",
         "as laid out: the name field in the default font"},
        {"fonts", "family tree card with a long note",
         "fields in font 1, not font 0",
         "as laid out: the tree card's note in the card's own text font"},
        {"fonts", "change player",
         "titles in font 0, not font 1",
         "as laid out: the change-player title in the label font"},
        {"fonts", "code dialog",
         "buttons in font 0, not font 3",
         "as laid out: the code dialog's buttons in the label font"},
        {"fonts", "code dialog",
         "titles in font 0, not font 1",
         "as laid out: the code dialog's prompt in the label font"},
        {"fonts", "diagnosis",
         "titles in font 2, not font 1",
         "as laid out: the diagnosis letter in the default font"},
        {"fonts", "game menu",
         "titles in font 2, not font 1",
         "as laid out: the game menu's labels in the 32-point font"},
        {"fonts", "letter",
         "titles in font 2, not font 1",
         "as laid out: a letter's title in the 32-point font"},
        {"fonts", "name dialog",
         "titles in font 0, not font 1",
         "as laid out: the name dialog's prompt in the label font"},
        {"fonts", "name dialog with the longest name",
         "titles in font 0, not font 1",
         "as laid out: the name dialog's prompt in the label font"},
        {"fonts", "options",
         "titles in font 2, not font 1",
         "as laid out: the settings title in the default font"},
        {"fonts", "purchase dialog",
         "titles in font 2, not font 1",
         "as laid out: the purchase title in the default font"},
    };
    return faults;
}

}  // namespace kivtest
