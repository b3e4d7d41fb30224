#include "events/dialogs/theCreateNickNameDlg.h"

#include <algorithm>

#include "core/theGameState.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivLog.h"
#include "engine/kivFont.h"
#include "engine/kivImage.h"
#include "engine/kivTextControl.h"
#include "engine/kivTiledBackground.h"
#include "events/dialogs/theDialogParts.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"

namespace {
constexpr int kWidth = 360;
constexpr int kHeight = 200;
constexpr int kPromptString = ePleaseEnterANickName;
constexpr eFont kButtonFont = eFont::Bold36;
constexpr eFont kPromptFont = eFont::Regular24;
constexpr int kFieldTop = 100;
// The box round the field: its picture stands 6 left of the field and 4 above it, 2 clear
// of the frame's rim.
constexpr const char* kBoxFile = "NameFieldBox.png";
constexpr int kBoxLeft = 6, kBoxAbove = 4;
}  // namespace

theCreateNickNameDlg::theCreateNickNameDlg(int dialogStyle) : kivTiledDialog(true) {
    theImageTable* images = theImageTable::GetInstance();
    CreateFrame(images ? images->GetDialogTileGrid(dialogStyle) : nullptr, kWidth, kHeight);
    const int W = GetFrame() ? GetFrame()->GetWidth() : kWidth;
    const int H = GetFrame() ? GetFrame()->GetHeight() : kHeight;

    kivButton* ok = theDialogParts::MakeButton(this, kOk, eImage_btn_green, eOK, kButtonFont, kivColour_White).release();
    kivButton* cancel = theDialogParts::MakeButton(this, kCancel, eImage_btn_red, eCancel, kButtonFont, kivColour_White).release();
    const int w = ok->GetWidth(), h = ok->GetHeight();
    ok->MoveTo(15, H - 2 * h);
    cancel->MoveTo(W - 16 - w, H - 2 * h);
    AddChild(ok);
    AddChild(cancel);

    // The field spans the dialog but for the frame's rim and its box's own rim, so that a
    // name as wide as it stays inside both. Were the buttons to come up into the
    // box, the field would go up just far enough to keep the box clear of them.
    const int lineHeight = kivControlUtil::LineHeight(kivControlUtil::FontOrDefault(nullptr));
    if (ImageFileExists(kBoxFile)) m_boxPicture = std::make_unique<kivImage>(kBoxFile);
    else kivLog::Write("Name dialog: no %s; the field goes without its box", kBoxFile);
    const int boxHeight = m_boxPicture ? m_boxPicture->GetHeight() : 0;
    const int keepBelow = m_boxPicture ? boxHeight - kBoxAbove - lineHeight + theDialogParts::kClearance : 0;
    const int fieldTop = std::min(kFieldTop, H - 2 * h - keepBelow - lineHeight);
    m_name = new kivTextControl(this, kNameField, 0, fieldTop, "", nullptr, kivAlign_Centre, true, 1.0f);
    m_name->SetRect({kFieldInset, fieldTop, W - kFieldInset, fieldTop + lineHeight});
    if (m_boxPicture) {
        const int left = kFieldInset - kBoxLeft, top = fieldTop - kBoxAbove;
        m_fieldBox = {left, top, left + m_boxPicture->GetWidth(), top + boxHeight};
    }
    auto* prompt = new kivTextControl(this, W / 2, 50, theStringTable::GetString(kPromptString), kivAlign_Centre,
                                      theStringTable::Font(kPromptFont), 1.0f);
    uint32_t colour = kivColour_Black;
    theImageTable::GetDialogColour(&colour, dialogStyle);
    m_name->SetColours(colour, 0);
    prompt->SetColours(colour, 0);
    m_name->SetEditable(true, kMaxName);
    AddChild(prompt);
    AddChild(m_name);
}

// The box asks for nothing but the name: the caret is in the field as soon as it shows.
void theCreateNickNameDlg::OnActivate(bool active) {
    kivTiledDialog::OnActivate(active);
    if (active) m_name->StartEditing();
}

theCreateNickNameDlg::~theCreateNickNameDlg() { DeleteChildren(); }

void theCreateNickNameDlg::DrawContent() { theDialogParts::DrawFieldBox(this, m_boxPicture.get(), m_fieldBox); }

bool theCreateNickNameDlg::OnKey(int type, int code, int /*character*/) {
    return theDialogParts::HandleKey(this, type, code);
}

bool theCreateNickNameDlg::OnSystem(int message, int parameter) {
    // Return in the name field ends its editing before the dialog hears the key: it
    // confirms the name as OK would, and an empty name keeps the caret in the field.
    if (message == kivNotify_EditEnded && parameter == kNameField) {
        if (m_name->GetTextLength() == 0)
            m_name->StartEditing();
        else
            Confirm();
        return true;
    }
    if (message != kivNotify_Clicked) return false;
    if (parameter == kOk) {
        Confirm();
        return true;
    }
    if (!m_answered) {
        m_answered = true;
        m_result = -1;
        EndDialog();
    }
    return true;
}

bool theCreateNickNameDlg::Confirm() {
    if (m_answered || m_name->GetTextLength() == 0) return false;
    char name[kMaxName + 1];
    m_name->GetText(name, sizeof name);
    theGameState* state = theGameState::GetInstance();
    if (!state->StartNewPlayer(kSlot, name)) {
        // The player exists in memory; only the save failed, and the menu's next save
        // tries again.
        kivLog::Write("The new player could not be saved: %s", state->GetLastSaveFailure().c_str());
    }
    m_answered = true;
    m_result = 0;
    EndDialog();
    return true;
}
