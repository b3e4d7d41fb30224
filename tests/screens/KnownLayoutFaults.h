#pragma once
#include <vector>

namespace kivtest {

// Findings of the layout rules that are the layout the game follows on purpose, each
// named for what a player sees. A finding of `rule` on `screen` that contains `finding` is
// let pass; an entry that lets nothing pass fails its rule, so that an entry goes once its
// screen changes and nothing new hides behind an old one. A fault the rules find is mended,
// never listed here.
//
// Rules: "cut", "frames", "over" (the first three), "leaks", "controls", "boxes",
// "punctuation", "offscreen", "centred", "fonts", "numbers", "rows" (what rows show, at a
// list's end), "fieldstart", "contrast".
struct KnownLayoutFault {
    const char* rule;
    const char* screen;
    const char* finding;
    const char* fault;
};

inline const std::vector<KnownLayoutFault>& KnownLayoutFaults() {
    static const std::vector<KnownLayoutFault> faults = {

        // The name field spans the dialog's width, less the frame's rim, in the 32-point font
        // and takes 20 letters; a field keeps what fits it as it is drawn. A name of 20 of the
        // widest letter (420 pixels) shows 17 of them in the field's 364.
        {"cut", "name dialog with the longest name", "of \"WWWWWWWWWWWWWWWWWWWW\"",
         "as laid out: the name field spans the dialog, which holds 17 of the 20 widest letters a name may have"},
        // The fields that take a first name of 18 letters are as wide as the text they are
        // first given, and a field keeps what fits it as it is drawn: the letters typed past
        // its end are not kept, and the caret stays at the end of what is. The villager page
        // stores a name only when the player types one, so the stored name it cuts stays whole.
        {"cut", "villager page with the longest names", "of \"WWWWWWWWWWWWWWWWWW\"",
         "as laid out: the page's name field is as wide as the 21 blanks it is first given, 107 pixels: 7 of the "
         "widest letter"},
        {"cut", "adoption with the longest name", "of \"WWWWWWWWWWWWWWWWWW\"",
         "as laid out: the certificate's name field is as wide as the 15 small w it is first given, 272 pixels: 12 "
         "of the widest letter"},
        {"cut", "dating with the longest name", "of \"WWWWWWWWWWWWWWWWWW\"",
         "as laid out: the proposal's name field is as wide as the 19 blanks it is first given, 135 pixels: 6 of the "
         "widest letter"},
        // The portrait button sits where the HUD's layout offset for its left column puts it,
        // one pixel left of the screen; it is see-through and takes presses on the portrait.
        {"offscreen", "house by day", "at (-1, 657)-(51, 715)", "as laid out: the HUD's portrait button at x -1"},
        {"offscreen", "house by night", "at (-1, 657)-(51, 715)", "as laid out: the HUD's portrait button at x -1"},
        {"offscreen", "decorating", "at (-1, 657)-(51, 715)", "as laid out: the HUD's portrait button at x -1"},
        {"offscreen", "house after carrying a villager", "at (-1, 657)-(51, 715)",
         "as laid out: the HUD's portrait button at x -1"},
        {"offscreen", "house with the longest names", "at (-1, 657)-(51, 715)",
         "as laid out: the HUD's portrait button at x -1"},
        // The statement lists its sums in whole coins; the chart's two end values carry cents.
        {"numbers", "banking", "2 decimals", "as laid out: the statement's whole coins beside the chart's cents"},
        // Each dialog labels its buttons, title and fields in the font its layout gives them.
        {"fonts", "change player", "buttons in font 0", "as laid out: the change-player buttons in the label font"},
        {"fonts", "change player with the longest name", "buttons in font 0",
         "as laid out: the change-player buttons in the label font"},
        {"fonts", "change player with the longest name", "titles in font 0",
         "as laid out: the change-player title in the label font"},
        {"fonts", "community vote", "buttons in font 2", "as laid out: an event dialog's buttons in the 32-point font"},
        {"fonts", "diagnosis", "buttons in font 2", "as laid out: the diagnosis letter's OK in the default font"},
        {"fonts", "island event", "buttons in font 2", "as laid out: an event dialog's buttons in the 32-point font"},
        {"fonts", "mail event", "buttons in font 2", "as laid out: an event dialog's buttons in the 32-point font"},
        {"fonts", "mail event ending in a bracket", "buttons in font 2",
         "as laid out: an event dialog's buttons in the 32-point font"},
        {"fonts", "name dialog with the longest name", "fields in font 2", "as laid out: the name field in the default font"},
        {"fonts", "change player", "titles in font 0", "as laid out: the change-player title in the label font"},
        {"fonts", "code dialog", "buttons in font 0", "as laid out: the code dialog's buttons in the label font"},
        {"fonts", "code dialog", "titles in font 0", "as laid out: the code dialog's prompt in the label font"},
        {"fonts", "diagnosis", "titles in font 2", "as laid out: the diagnosis letter in the default font"},
        {"fonts", "game menu", "titles in font 2", "as laid out: the game menu's labels in the 32-point font"},
        {"fonts", "letter", "titles in font 2", "as laid out: a letter's title in the 32-point font"},
        {"fonts", "name dialog", "titles in font 0", "as laid out: the name dialog's prompt in the label font"},
        {"fonts", "name dialog with the longest name", "titles in font 0",
         "as laid out: the name dialog's prompt in the label font"},
        {"fonts", "options", "titles in font 2", "as laid out: the settings title in the default font"},
        {"fonts", "purchase dialog", "titles in font 2", "as laid out: the purchase title in the default font"},
    };
    return faults;
}

}  // namespace kivtest
