/*
 * Builds labelled dialog buttons, turns Return and Esc into button presses, and places answer
 * buttons and box pictures for the dialogs that share them. The functions keep no state of their
 * own: they work on the dialog handed in and ask the image, string and sound services afresh.
 * Button places are relative to the dialog, while a picture drawn straight to the screen needs the
 * dialog's corner added.
 */
#include "events/dialogs/theDialogParts.h"

#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "engine/kivScene.h"
#include "engine/kivScreen.h"
#include "services/theImageTable.h"
#include "services/theSoundBank.h"
#include "services/theStringTable.h"

namespace theDialogParts {

namespace {
constexpr int kClickSound = eSound_ButtonSwitch;
}

std::unique_ptr<kivButton> MakeButton(kivScene* parent, int id, int image, int labelString, eFont font,
                                      uint32_t labelColour) {
    return MakeButton(parent, id, image, theStringTable::GetString(labelString), font, labelColour);
}

std::unique_ptr<kivButton> MakeButton(kivScene* parent, int id, int image, const char* label, eFont font,
                                      uint32_t labelColour) {
    theImageTable* images = theImageTable::GetInstance();
    auto button = std::make_unique<kivButton>(id, images ? images->GetImageGrid(image) : nullptr, 0, 0, parent, false);
    button->SetLabel(label, labelColour, labelColour, labelColour, theStringTable::Font(font));
    if (theSoundBank* sounds = theSoundBank::GetInstance()) button->SetSounds(sounds->GetSound(kClickSound), nullptr);
    return button;
}

// A key takes the same path as a click, through the dialog's own OnSystem, and the answer of that
// call is returned. A dialog that uses this must therefore understand ids 1 and 2.
bool HandleKey(kivScene* dialog, int type, int code) {
    if (type != kivKey_Pressed) return false;
    if (code == kivKey_Return) return dialog->OnSystem(kivNotify_Clicked, 1);
    if (code == kivKey_Esc) return dialog->OnSystem(kivNotify_Clicked, 2);
    return false;
}

void PlaceAnswerButtons(kivScene* dialog, kivButton& ok, kivButton* choiceA, kivButton* choiceB, int margin) {
    kivRect rect;
    dialog->GetRect(&rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    auto centre = [&](kivButton& b, int top) { b.MoveTo((width - b.GetWidth()) / 2, top); };
    if (!choiceA || !choiceB) {
        centre(ok, height - (ok.GetHeight() + margin));
        return;
    }
    // Rows are counted from the height of choiceA alone. With h 40 in a dialog 340 high, choiceA
    // starts at 200, choiceB at 260 and OK at 220, so OK overlaps choiceA and cannot be shown
    // together with the answers.
    const int h = choiceA->GetHeight();
    centre(*choiceA, height - (3 * h + h / 2));
    centre(*choiceB, height - 2 * h);
    centre(ok, height - 3 * h);
}

void DrawFieldBox(kivScene* dialog, kivImage* picture, const kivRect& box) {
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen || !picture || !dialog) return;
    kivRect rect;
    dialog->GetRect(&rect);
    screen->DrawImage(picture, rect.left + box.left, rect.top + box.top);
}

}  // namespace theDialogParts
