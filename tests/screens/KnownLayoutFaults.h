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
// "fieldstart", "contrast", "gap", "indialog", "caret".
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
        {"offscreen", "house with nobody selected",
         "the button with no face at (-1, 657)-(51, 715), showing in (-1, 657)-(51, 715), is not whole on the screen (0, 0)-(1024, 768)",
         "as laid out: the HUD's portrait button at x -1"},
        {"offscreen", "house with a tip up",
         "the button with no face at (-1, 657)-(51, 715), showing in (-1, 657)-(51, 715), is not whole on the screen (0, 0)-(1024, 768)",
         "as laid out: the HUD's portrait button at x -1"},
        {"offscreen", "house with mail waiting",
         "the button with no face at (-1, 657)-(51, 715), showing in (-1, 657)-(51, 715), is not whole on the screen (0, 0)-(1024, 768)",
         "as laid out: the HUD's portrait button at x -1"},
        {"offscreen", "house in rain at night",
         "the button with no face at (-1, 657)-(51, 715), showing in (-1, 657)-(51, 715), is not whole on the screen (0, 0)-(1024, 768)",
         "as laid out: the HUD's portrait button at x -1"},
        {"offscreen", "decorating by day",
         "the button with no face at (-1, 657)-(51, 715), showing in (-1, 657)-(51, 715), is not whole on the screen (0, 0)-(1024, 768)",
         "as laid out: the HUD's portrait button at x -1"},
        {"offscreen", "house with the longest names",
         "the button with no face at (-1, 657)-(51, 715), showing in (-1, 657)-(51, 715), is not whole on the screen (0, 0)-(1024, 768)",
         "as laid out: the HUD's portrait button at x -1"},
        // With nobody selected the HUD shows its words where the portrait stands; the portrait
        // button, drawn with no face, stays there to take presses and hides nothing.
        {"controls", "house with nobody selected",
         "the button with no face at (-1, 657)-(51, 715) covers \"Touch to select...\" in (18, 703)-(51, 714)",
         "as laid out: the see-through portrait button over the start of the words that stand in for the portrait"},
        // The game menu's close button stands on the frame's top right corner.
        {"indialog", "game menu",
         "the button btn_closewindow.png at (840, 145)-(872, 177), showing in (840, 145)-(872, 177), leaves its dialog's frame (188, 153)-(838, 617)",
         "as laid out: the game menu's close button just off the frame's top right corner"},
        // The statement lists its sums in whole coins; the chart's two end values carry cents.
        {"numbers", "banking",
         "0 decimals: \"120\" \"120\" \"10\"; 2 decimals: \"120.00\" \"1131.39\"",
         "as laid out: the statement's whole coins beside the chart's cents"},
        {"quantities", "banking",
         "\"1131.39\" of \"1131.39\" at (648, 455)-(713, 466) writes coins as 1000.00, not as the screens before: 1000",
         "as laid out: the chart's two end values carry cents; every other sum of coins is whole"},
        {"quantities", "banking",
         "\"120.00\" of \"120.00\" at (322, 559)-(377, 570) writes coins as 100.00, not as the screens before: 1000",
         "as laid out: the chart's two end values carry cents; every other sum of coins is whole"},
        // Each dialog labels its buttons, title and fields in the font its layout gives them.
        {"fonts", "change player",
         "buttons \"Delete\", \"OK\" in font 0, not font 3",
         "as laid out: the change-player buttons in the label font"},
        {"fonts", "change player with the longest name",
         "buttons \"Delete\", \"OK\" in font 0, not font 3",
         "as laid out: the change-player buttons in the label font"},
        {"fonts", "change player with the longest name",
         "titles \"CHANGE PLAYER\" in font 0, not font 1",
         "as laid out: the change-player title in the label font"},
        {"fonts", "community vote",
         "buttons \"I would like a new TV\", \"I would like a new sofa\" in font 2, not font 3",
         "as laid out: an event dialog's buttons in the 32-point font"},
        {"fonts", "diagnosis",
         "buttons \"OK\" in font 2, not font 3",
         "as laid out: the diagnosis letter's OK in the default font"},
        {"fonts", "island event",
         "buttons \"Find him another home\", \"Take him in\" in font 2, not font 3",
         "as laid out: an event dialog's buttons in the 32-point font"},
        {"fonts", "mail event",
         "buttons \"OK\" in font 2, not font 3",
         "as laid out: an event dialog's buttons in the 32-point font"},
        {"fonts", "mail event ending in a bracket",
         "buttons \"OK\" in font 2, not font 3",
         "as laid out: an event dialog's buttons in the 32-point font"},
        {"fonts", "name dialog with the longest name",
         "fields \"WWWWWWWWWWWWWWWW\" in font 2, not font 0",
         "as laid out: the name field in the default font"},
        {"fonts", "family tree card with a long note",
         "fields \"WWWWWWWWWWWWWWWWWWWWW\" in font 1, not font 0",
         "as laid out: the tree card's note in the card's own text font"},
        {"fonts", "change player",
         "titles \"CHANGE PLAYER\" in font 0, not font 1",
         "as laid out: the change-player title in the label font"},
        {"fonts", "code dialog",
         "buttons \"Cancel\", \"OK\" in font 0, not font 3",
         "as laid out: the code dialog's buttons in the label font"},
        {"fonts", "code dialog",
         "titles \"Enter your redemption code:\" in font 0, not font 1",
         "as laid out: the code dialog's prompt in the label font"},
        {"fonts", "diagnosis",
         "titles \"Dear Jessina, The test results from your recent...\" in font 2, not font 1",
         "as laid out: the diagnosis letter in the default font"},
        {"fonts", "game menu",
         "titles \"Exit\" in font 2, not font 1",
         "as laid out: the game menu's labels in the 32-point font"},
        {"fonts", "letter",
         "titles \"In loving memory of Legible\" in font 2, not font 1",
         "as laid out: a letter's title in the 32-point font"},
        {"fonts", "name dialog",
         "titles \"Please enter your name...\" in font 0, not font 1",
         "as laid out: the name dialog's prompt in the label font"},
        {"fonts", "name dialog with the longest name",
         "titles \"Please enter your name...\" in font 0, not font 1",
         "as laid out: the name dialog's prompt in the label font"},
        {"fonts", "options",
         "titles \"Settings\" in font 2, not font 1",
         "as laid out: the settings title in the default font"},
        {"fonts", "purchase dialog",
         "titles \"Groceries: Meats\" in font 2, not font 1",
         "as laid out: the purchase title in the default font"},
    };
    return faults;
}

}  // namespace kivtest
