#include "events/dialogs/CFamilyTreeInfoDlg.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivDrawCommand.h"
#include "engine/kivFont.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "events/dialogs/theDialogParts.h"
#include "screens/thePageParts.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"
#include "villagers/CCareer.h"
#include "villagers/CFamilyHistory.h"

namespace {
constexpr int kFrameStyle = 0;
constexpr int kOkImage = eImage_btn_green;
constexpr int kOkString = eOK;   // "OK"
constexpr eFont kButtonFont = eFont::Bold36;
constexpr eFont kTextFont = eFont::Bold24;
constexpr int kLabelX = 165;
constexpr int kValueX = 170;      // name, job and the note
constexpr int kListValueX = 165;  // likes and dislikes
constexpr int kNoteMargin = 170;  // the note field ends this far from the right edge

// A one-line field that never shortens its text. A stored note wider than the field opens
// showing its start, so that it reads from its first word; once the player types, the field
// shows the end, where the typing goes on. The caret stands after what is shown.
class NoteField : public kivTextControl {
public:
    NoteField(kivScene* parent, int id, int x, int y, kivFont* font)
        : kivTextControl(parent, id, x, y, "", font, kivAlign_Left, true, 1.0f) {}

    // The text as the card opened with it; the start shows until it changes.
    void SetStoredNote(const char* note) {
        SetText(note);
        m_stored = note ? note : "";
    }

    void Draw() override {
        kivTextControlImpl* f = GetImpl();
        kivScreen* screen = kivScreen::GetInstance();
        kivFont* font = kivControlUtil::FontOrDefault(f->m_font);
        if (!IsVisible() || !f->m_registered || !screen || !font) return;
        const kivRect r = kivControlUtil::Offset(f->m_rect, kivControlUtil::ParentOrigin(f->m_parent));
        const bool fromStart = f->m_text == m_stored && font->GetTextWidth(f->m_text.c_str(), 1.0f) > r.right - r.left;
        std::string shown = f->m_text;
        size_t first = 0;
        if (fromStart) {
            while (!shown.empty() && r.left + font->GetTextWidth(shown.c_str(), 1.0f) > r.right) shown.pop_back();
        } else {
            while (first < shown.size() && r.left + font->GetTextWidth(shown.c_str() + first, 1.0f) > r.right) ++first;
            shown.erase(0, first);
        }
        // The text says it is the field's, and where it stands in the whole note.
        kivDrawTag tag;
        tag.role = kivDrawRole::FieldText;
        tag.box = kivControlUtil::ToDrawRect(r);
        if (shown.size() < f->m_text.size()) {
            tag.whole = f->m_text.c_str();
            tag.first = static_cast<int>(first);
            tag.typed = f->m_text != m_stored;
        }
        const int width = font->GetTextWidth(shown.c_str(), 1.0f);
        f->DrawFieldText(screen, font, shown.c_str(), r.left, r.top, width, kivControlUtil::LineHeight(font), tag);
    }

private:
    std::string m_stored;
};

enum { kNameLabel = 61, kJobLabel = 62, kLikesLabel = 63, kDislikesLabel = 64, kNotesLabel = 65 };
}  // namespace

CFamilyTreeInfoDlg::CFamilyTreeInfoDlg(CFamilyMemberEntry* entry) : kivTiledDialog(true), m_entry(entry) {
    theImageTable* images = theImageTable::GetInstance();
    CreateFrame(images ? images->GetDialogTileGrid(kFrameStyle) : nullptr, kWidth, kHeight);

    m_ok = theDialogParts::MakeButton(this, kOkId, kOkImage, kOkString, kButtonFont, kivColour_White);
    AddChild(m_ok.get());

    uint32_t colour = kivColour_White;
    theImageTable::GetDialogColour(&colour, kFrameStyle);
    int y = kFirstRowY;
    AddRow(y, kNameLabel, entry ? entry->firstName : "", kValueX, colour);
    if (entry && entry->job != -1) AddRow(y += kRowStep, kJobLabel, GetJobTitleById(entry->job), kValueX, colour);
    // As every page shows them: a person without likes or dislikes has "Nothing" there.
    AddRow(y += kRowStep, kLikesLabel, thePageParts::PreferencesOrNothing(entry ? entry->likesText : "").c_str(),
           kListValueX, colour);
    AddRow(y += kRowStep, kDislikesLabel, thePageParts::PreferencesOrNothing(entry ? entry->dislikesText : "").c_str(),
           kListValueX, colour);
    m_notesY = y += kRowStep;
    AddRow(y, kNotesLabel, nullptr, 0, colour);

    kivFont* font = theStringTable::Font(kTextFont);
    const int lineHeight = font ? font->GetTextHeight(nullptr) : 0;
    m_note = std::make_unique<NoteField>(this, kNoteId, kValueX, y, font);
    m_note->SetRect({kValueX, y, kWidth - kNoteMargin, y + lineHeight});
    m_note->SetColours(colour, 0);
    static_cast<NoteField*>(m_note.get())->SetStoredNote(entry ? entry->notes : "");
    m_note->SetEditable(true, kNoteChars);
    AddChild(m_note.get());

    // OK sits under the note: at its usual place near the card's foot, and lower only when
    // the note's line (with a job row above it) would otherwise come nearer than the clear
    // rows a button keeps.
    const int bw = m_ok->GetWidth();
    const int bh = m_ok->GetHeight();
    const int noteBottom = y + lineHeight;
    m_ok->MoveTo((kWidth - bw) / 2, std::max(kHeight - 2 * bh + 4, noteBottom + theDialogParts::kClearance));
}

// The card opens on a click, with the caret in the note: Return keeps what was typed.
void CFamilyTreeInfoDlg::OnActivate(bool active) {
    kivTiledDialog::OnActivate(active);
    if (active) m_note->StartEditing();
}

CFamilyTreeInfoDlg::~CFamilyTreeInfoDlg() {
    RemoveChild(m_ok.get());
    RemoveChild(m_note.get());
    for (int i = 0; i < m_textCount; ++i) RemoveChild(m_texts[i].get());
}

void CFamilyTreeInfoDlg::AddRow(int y, int label, const char* value, int valueX, uint32_t colour) {
    kivFont* font = theStringTable::Font(kTextFont);
    auto add = [&](int x, const char* text, int alignment) {
        auto& t = m_texts[m_textCount++];
        t = std::make_unique<kivTextControl>(this, x, y, text, alignment, font, 1.0f);
        t->SetColours(colour, 0);
        AddChild(t.get());
    };
    add(kLabelX, theStringTable::GetString(label), kivAlign_Right);
    if (value) add(valueX, value, kivAlign_Left);
}

bool CFamilyTreeInfoDlg::OnKey(int type, int code, int character) {
    if (theDialogParts::HandleKey(this, type, code)) return true;
    return kivTiledDialog::OnKey(type, code, character);
}

bool CFamilyTreeInfoDlg::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked) return false;
    if (parameter == kOkId) {
        if (m_entry) {
            std::memset(m_entry->notes, 0, sizeof m_entry->notes);
            m_note->GetText(m_entry->notes, kNoteChars + 1);
        }
        m_result = 0;
    } else {
        m_result = -1;
    }
    EndDialog();
    return true;
}
