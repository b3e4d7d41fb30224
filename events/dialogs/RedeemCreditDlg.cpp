/*
 * Builds a modal form around one text field and hands back what was typed. The constructor lays
 * out two buttons, a prompt, the field and an optional picture behind it. Key presses go to the
 * shared dialog helper first, and button clicks arrive in OnSystem, which sets the result and ends
 * the dialog. The caller then reads the result and fetches the text with GetCode while the dialog
 * object still exists.
 */
#include "events/dialogs/RedeemCreditDlg.h"

#include <cstdio>

#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivFont.h"
#include "engine/kivImage.h"
#include "engine/kivLog.h"
#include "engine/kivTextControl.h"
#include "events/dialogs/theDialogParts.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"

namespace {
constexpr int kFrameStyle = 0;  // OrangeDlgTileGrid
constexpr int kWidth = 400;
constexpr int kHeight = 280;
constexpr eFont kLabelFont = eFont::Regular24;
constexpr int kPromptString = eString_RedeemPrompt;
constexpr int kPromptY = 70;
constexpr int kFieldY = 120;
// The box round the field: its picture holds a code of the widest letters and the caret
// with room to spare, centred on the field and standing 4 above it.
constexpr const char* kBoxFile = "CodeFieldBox.png";
constexpr int kBoxAbove = 4;
}  // namespace

RedeemCreditDlg::RedeemCreditDlg() : kivTiledDialog(true) {
    theImageTable* images = theImageTable::GetInstance();
    CreateFrame(images ? images->GetDialogTileGrid(kFrameStyle) : nullptr, kWidth, kHeight);
    kivRect rect;
    // The size is read back after CreateFrame, so the layout follows the dialog as framed and not
    // the two constants.
    GetRect(&rect);
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;

    // Here OK is the red button and Cancel the green one, both labelled in black.
    m_ok = theDialogParts::MakeButton(this, kOkId, eImage_btn_red, eOK, kLabelFont, kivColour_Black);
    m_cancel = theDialogParts::MakeButton(this, kCancelId, eImage_btn_green, eCancel, kLabelFont, kivColour_Black);
    const int bw = m_ok->GetWidth();
    const int bh = m_ok->GetHeight();
    // The pair is centred with a gap of half a button, then each button moves 24 inward. With w
    // 400 and bw 120, x is 50: OK spans 74 to 194 and Cancel 206 to 326, leaving 74 on both sides.
    const int x = (w - bw * 5 / 2) / 2;
    const int y = h - (bh / 2 + bh);
    m_ok->MoveTo(x + 24, y);
    m_cancel->MoveTo(x - 24 + bw * 3 / 2, y);
    AddChild(m_ok.get());
    AddChild(m_cancel.get());

    kivFont* labelFont = theStringTable::Font(kLabelFont);
    m_prompt = std::make_unique<kivTextControl>(this, w / 2, kPromptY, theStringTable::GetString(kPromptString),
                                                kivAlign_Centre, labelFont, 1.0f);
    kivFont* fieldFont = theStringTable::Font(eFont::Regular24);
    const int lineHeight = fieldFont ? fieldFont->GetTextHeight(nullptr) : 0;
    m_field = std::make_unique<kivTextControl>(this, kFieldId, 0, kFieldY, "", fieldFont, kivAlign_Centre, true, 1.0f);
    m_field->SetRect({0, kFieldY, w, kFieldY + lineHeight});
    // The limit matches m_code, which has one more byte for the terminator; raise both through
    // kMaxCode.
    m_field->SetEditable(true, kMaxCode);
    if (ImageFileExists(kBoxFile)) m_boxPicture = std::make_unique<kivImage>(kBoxFile);
    else kivLog::Write("Code dialog: no %s; the field goes without its box", kBoxFile);
    // Without the picture m_fieldBox keeps its zero rectangle.
    if (m_boxPicture) {
        const int left = w / 2 - m_boxPicture->GetWidth() / 2, top = kFieldY - kBoxAbove;
        m_fieldBox = {left, top, left + m_boxPicture->GetWidth(), top + m_boxPicture->GetHeight()};
    }
    AddChild(m_prompt.get());
    AddChild(m_field.get());
}

// The box asks for nothing but the code: the caret is in the field as soon as it shows.
void RedeemCreditDlg::OnActivate(bool active) {
    kivTiledDialog::OnActivate(active);
    if (active) m_field->StartEditing();
}

RedeemCreditDlg::~RedeemCreditDlg() {
    // The unique_ptr members own these controls and are destroyed before the base class, so the
    // dialog must let go of them first or its child list would point at freed objects.
    for (kivControl* c : {static_cast<kivControl*>(m_ok.get()), static_cast<kivControl*>(m_cancel.get()),
                          static_cast<kivControl*>(m_prompt.get()), static_cast<kivControl*>(m_field.get())})
        if (c) RemoveChild(c);
}

void RedeemCreditDlg::DrawContent() { theDialogParts::DrawFieldBox(this, m_boxPicture.get(), m_fieldBox); }

bool RedeemCreditDlg::OnKey(int type, int code, int character) {
    if (theDialogParts::HandleKey(this, type, code)) return true;
    return kivTiledDialog::OnKey(type, code, character);
}

bool RedeemCreditDlg::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked) return false;
    // A click from any id but OK's gives -1, the value m_result starts with.
    m_result = parameter == kOkId ? 0 : -1;
    EndDialog();
    return true;
}

const char* RedeemCreditDlg::GetCode() {
    // Clearing first yields an empty string when there is no field. The pointer leads into this
    // dialog, so the next call overwrites the text and it dies with the dialog.
    m_code[0] = '\0';
    if (m_field) m_field->GetText(m_code, sizeof m_code);
    return m_code;
}
