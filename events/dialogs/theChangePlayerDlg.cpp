#include "events/dialogs/theChangePlayerDlg.h"

#include <algorithm>
#include <string>

#include "core/theGameState.h"
#include "core/theStatistics.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivFont.h"
#include "engine/kivLog.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "engine/kivTiledBackground.h"
#include "events/dialogs/theDialogParts.h"
#include "events/dialogs/theMessageBoxDlg.h"
#include "screens/thePageParts.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"

namespace {
constexpr int kWidth = 455;
constexpr int kHeight = 400;
constexpr eFont kFont = eFont::Regular24;
constexpr int kTitleString = eChangePlayer;
constexpr int kNewPlayerString = eNewPlayer;
constexpr int kOkString = eOK;
constexpr int kDeleteString = eDelete;
constexpr int kConfirmDeleteString = eDeletePlayerConfirm;
constexpr int kSlots = 5;
constexpr int kLineInset = 20;  // the lines between the players, from the dialog's sides
constexpr int kDeleteGap = 6;   // between a name and the Delete button beside it
constexpr int kCaretRoom = 2;   // a field is two pixels wider than its text, for the caret
constexpr uint32_t kGreen = kivPackColour(0, 255, 0, 255);
constexpr const char* kDeleteFailed = "The player could not be deleted: its save file could not be removed.";

uint32_t IdentityStamp() { return theStatistics::Get().GetWord(theStatistics::eStat_IdentityStamp); }
const char* NewPlayerText() { return theStringTable::GetString(kNewPlayerString); }

// Where a name's field starts in a dialog W wide whose names must end by limit: centred
// on the dialog when the name fits, else moved left just enough, never into the frame.
int FieldLeft(int W, int limit, int textWidth) {
    return std::max(theDialogParts::kFrameMargin, std::min(W / 2 - textWidth / 2, limit - (textWidth + kCaretRoom)));
}
}  // namespace

theChangePlayerDlg::theChangePlayerDlg(int dialogStyle)
    : kivTiledDialog(true), m_state(theGameState::GetInstance()), m_textColour(kivColour_Black),
      m_dialogStyle(dialogStyle) {
    m_state->SaveAll();
    m_familyStamp = IdentityStamp();
    theImageTable* images = theImageTable::GetInstance();
    CreateFrame(images ? images->GetDialogTileGrid(dialogStyle) : nullptr, kWidth, kHeight);
    const int W = GetFrame() ? GetFrame()->GetWidth() : kWidth;
    const int H = GetFrame() ? GetFrame()->GetHeight() : kHeight;
    m_contentY = (H - kHeight) / 2;

    kivButton* ok = theDialogParts::MakeButton(this, kOk, eImage_btn_green, kOkString, kFont, kivColour_White).release();
    const int w = ok->GetWidth(), h = ok->GetHeight();
    ok->MoveTo((W - w) / 2, H - 2 * h);
    AddChild(ok);
    kivFont* font = theStringTable::Font(kFont);
    const int lineHeight = kivControlUtil::LineHeight(font);
    const int d = (h - lineHeight) / 2 + 9;
    theImageTable::GetDialogColour(&m_textColour, dialogStyle);

    auto* title = new kivTextControl(this, W / 2, m_contentY + 20, theStringTable::GetString(kTitleString),
                                     kivAlign_Centre, font, 1.0f);
    title->SetColours(m_textColour, 0);
    AddChild(title);
    m_contentY += 15;

    // The Delete buttons stand a fifth of a button's width in from the dialog's side, within
    // the lines' ends; a name too long for the room left of them is shown shortened.
    const int deleteX = W - (w / 5 + w);
    for (int i = 0; i < kSlots; ++i) {
        m_delete[i] = theDialogParts::MakeButton(this, kFirstDelete + i, eImage_btn_red, kDeleteString, kFont, kivColour_White);
        m_delete[i]->MoveTo(deleteX, m_contentY + (2 * i + 3) * 25 - d);
    }
    m_width = W;
    m_fieldLimit = deleteX - kDeleteGap;
    for (int i = 0; i < kSlots; ++i) {
        const bool used = m_state->IsSlotUsed(i + 1);
        const int y = m_contentY + 66 + 50 * i;
        auto* field = new kivTextControl(this, kFirstField + i, W / 2, y, NewPlayerText(), font, kivAlign_Centre,
                                         false, 1.0f);
        field->SetColours(m_textColour, 0);
        if (used) AddChild(m_delete[i].get());
        field->SetEditable(true, kMaxName);
        AddChild(field);
        m_fields[i] = field;
        m_fieldY[i] = y;
        if (used) ShowName(i);
        else PlaceField(i);
    }
    m_contentY += lineHeight * 3 / 2 - 9;
    UpdateHighlight();
}

theChangePlayerDlg::~theChangePlayerDlg() {
    // A name still being typed when the dialog went away (the window closing) makes no
    // player: the previous player is current again, as the family in memory is theirs.
    if (m_editing >= 0) m_state->currentSlot = m_state->previousSlot;
    for (auto& button : m_delete) RemoveChild(button.get());
    DeleteChildren();
}

bool theChangePlayerDlg::HasFamilyChanged() const { return IdentityStamp() != m_familyStamp; }

void theChangePlayerDlg::UpdateHighlight() {
    if (m_highlighted >= 0) m_fields[m_highlighted]->SetColours(m_textColour, 0);
    const int current = m_state->currentSlot;
    m_highlighted = current >= 1 && current <= kSlots ? current - 1 : -1;
    if (m_highlighted >= 0) m_fields[m_highlighted]->SetColours(kGreen, 0);
}

// Where the names of a row must end: short of its Delete button, or, on a row without one
// (a free slot, or a name being typed), short of the frame's rim.
int theChangePlayerDlg::RowLimit(int index) const {
    return FindChild(kFirstDelete + index) ? m_fieldLimit : m_width - theDialogParts::kFrameMargin;
}

// A player's name as the row shows it: whole when it fits left of its Delete button,
// else shortened with an ellipsis. The stored name stays whole.
void theChangePlayerDlg::ShowName(int index) {
    const int room = RowLimit(index) - theDialogParts::kFrameMargin - kCaretRoom;
    m_fields[index]->SetText(thePageParts::FitToRoom(m_state->slotNames[index], theStringTable::Font(kFont), room).c_str());
    PlaceField(index);
}

void theChangePlayerDlg::PlaceField(int index) {
    kivTextControl* field = m_fields[index];
    const int y = m_fieldY[index];
    kivFont* font = theStringTable::Font(kFont);
    const char* text = field->GetTextPointer();
    const int textWidth = font && text ? font->GetTextWidth(text, 1.0f) : 0;
    // Each name stands centred on the dialog unless it would run under its Delete button;
    // then it moves left only as far as it must.
    const int limit = RowLimit(index);
    const int left = FieldLeft(m_width, limit, textWidth);
    const int right = std::min(left + textWidth + kCaretRoom, limit);
    field->SetRect({left, y, right, y + kivControlUtil::LineHeight(font)});
}

void theChangePlayerDlg::DrawContent() {
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    kivRect rect;
    GetRect(&rect);
    const int W = rect.right - rect.left;
    const int left = rect.left + kLineInset, right = rect.left + W - kLineInset;
    screen->DrawLineColour(left, rect.top + m_contentY + 25, right, rect.top + m_contentY + 25, kivColour_White);
    for (int i = 0; i < kSlots; ++i) {
        const int y = rect.top + m_contentY + (2 * i + 3) * 25;
        screen->DrawLineColour(left, y, right, y, kivColour_White);
    }
}

bool theChangePlayerDlg::OnKey(int type, int code, int /*character*/) {
    if (type != kivKey_Pressed || (code != kivKey_Esc && code != kivKey_Return)) return false;
    OnSystem(kivNotify_Clicked, kOk);
    return true;
}

bool theChangePlayerDlg::OnSystem(int message, int parameter) {
    const int index = parameter - kFirstField;
    switch (message) {
    case kivNotify_Clicked:
        if (parameter >= kFirstDelete && parameter < kFirstDelete + kSlots) return DeletePlayer(parameter - 299);
        if (parameter == 1 || parameter == 2) {
            StopOtherEditing(-1);
            m_result = parameter == 1 ? 0 : -1;
            EndDialog();
            return true;
        }
        return false;
    case kivNotify_EditStarted:
        if (index >= 0 && index < kSlots) FieldStarted(index + 1);
        return false;
    case kivNotify_TextChanged:
        if (index >= 0 && index < kSlots) PlaceField(index);
        return false;
    case kivNotify_EditEnded:
        if (!m_committing && index >= 0 && index < kSlots) FieldEnded(index + 1);
        return false;
    default:
        return false;
    }
}

void theChangePlayerDlg::StopOtherEditing(int exceptIndex) {
    for (int i = 0; i < kSlots; ++i)
        if (i != exceptIndex && m_fields[i]->IsEditing()) m_fields[i]->StopEditing();
}

void theChangePlayerDlg::ShowFree(int index) {
    m_fields[index]->SetText(NewPlayerText());
    PlaceField(index);
    m_fields[index]->SetEditable(true, kMaxName);
}

// =====================================================================================
// Switching and creating

void theChangePlayerDlg::FieldStarted(int slot) {
    StopOtherEditing(slot - 1);
    if (slot != m_state->currentSlot && m_state->IsSlotUsed(m_state->currentSlot)) m_state->LeaveFamily();
    m_state->SaveAll();
    m_state->previousSlot = m_state->currentSlot;
    m_state->currentSlot = slot;
    // A slot is a player's by its used flag, whatever its name reads.
    if (m_state->IsSlotUsed(slot)) {
        m_committing = true;
        m_fields[slot - 1]->StopEditing();
        m_committing = false;
        if (m_state->previousSlot != slot) m_state->ChooseStartSlot();
        UpdateHighlight();
        return;
    }
    m_fields[slot - 1]->SetText("");
    PlaceField(slot - 1);
    m_editing = slot - 1;
}

void theChangePlayerDlg::FieldEnded(int slot) {
    // Only the name being typed for a free slot ends here.
    if (m_editing != slot - 1) return;
    m_editing = -1;
    kivTextControl* field = m_fields[slot - 1];
    char name[kMaxName + 1];
    field->GetText(name, sizeof name);
    if (name[0] != '\0') {
        if (!FindChild(kFirstDelete + slot - 1)) AddChild(m_delete[slot - 1].get());
        if (!m_state->StartNewPlayer(slot, name))
            kivLog::Write("The new player could not be saved: %s", m_state->GetLastSaveFailure().c_str());
        ShowName(slot - 1);
    } else {
        ShowFree(slot - 1);
        m_state->currentSlot = m_state->previousSlot;
    }
    UpdateHighlight();
}

// =====================================================================================
// Deleting

bool theChangePlayerDlg::DeletePlayer(int slot) {
    auto box = theMessageBoxDlg::CreateWithId(kConfirmDeleteString, m_dialogStyle, true);
    box->DoModal(this, false);
    // Only a press on the first button deletes; Cancel, Esc or a box that ended
    // without an answer leave the player.
    if (box->GetResultValue() != 0) return true;
    box.reset();
    if (!m_state->DeleteSaveFile(slot)) {
        ShowMessageBoxText(this, kDeleteFailed, m_dialogStyle, false);
        return true;
    }
    StopOtherEditing(-1);
    RemoveChild(m_delete[slot - 1].get());
    ShowFree(slot - 1);
    m_state->slotUsed[slot - 1] = 0;
    if (slot == m_state->currentSlot) m_state->ChooseStartSlot();
    m_state->SaveGame(0);
    UpdateHighlight();
    return true;
}
