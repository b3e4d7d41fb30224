/*
 * Shows the card of one family member and lets the player edit the note on it. The constructor
 * lays out the rows from top to bottom with a running y and puts the editable field beside the
 * last label; a click on OK copies the field back into the entry. The dialog keeps only a pointer
 * to the entry, which must outlive it. With a null entry the values are empty and nothing is
 * written back.
 */
#include "events/CFamilyTreeInfoDlg.h"

#include <cstring>

#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivFont.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "events/theDialogParts.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"
#include "villagers/CCareer.h"
#include "villagers/CFamilyHistory.h"

namespace {
constexpr int kFrameStyle = 0;
constexpr int kOkImage = 237;     // btn_green.png
constexpr int kOkString = 2479;   // "OK"
constexpr int kButtonFont = 3;    // Segoe36Bold
constexpr int kTextFont = 1;      // Segoe24Bold
constexpr int kLabelX = 165;
constexpr int kValueX = 170;      // name, job and the note
constexpr int kListValueX = 165;  // likes and dislikes
constexpr int kNoteMargin = 170;  // the note field ends this far from the right edge

// A one-line field that never shortens its text: a note wider than the field shows its
// end, where the typing goes on, and is kept whole.
class NoteField : public kivTextControl {
public:
    NoteField(kivScene* parent, int id, int x, int y, kivFont* font)
        : kivTextControl(parent, id, x, y, "", font, kivAlign_Left, true, 1.0f) {}

    void Draw() override {
        kivTextControlImpl* f = GetImpl();
        kivScreen* screen = kivScreen::GetInstance();
        kivFont* font = kivControlUtil::FontOrDefault(f->m_font);
        if (!IsVisible() || !f->m_registered || !screen || !font) return;
        const kivRect r = kivControlUtil::Offset(f->m_rect, kivControlUtil::ParentOrigin(f->m_parent));
        // Characters are skipped from the front until the rest fits: a 300 pixel text in a 250
        // pixel field loses its start until at most 250 remain. Only the pointer moves, so m_text
        // stays whole.
        const char* shown = f->m_text.c_str();
        while (*shown && r.left + font->GetTextWidth(shown, 1.0f) > r.right) ++shown;
        const int width = font->GetTextWidth(shown, 1.0f);
        if (*shown) screen->DrawText(shown, r.left, r.top, f->m_textColour, font);
        if (!f->m_editing) return;
        if (f->m_caretShown)
            screen->DrawLineColour(r.left + width, r.top, r.left + width, r.top + kivControlUtil::LineHeight(font),
                                   f->m_caretColour);
        const uint32_t now = kivControl::Now();
        // The signed difference survives the wrap of the 32-bit clock: now 5 against a blink time
        // of 0xFFFFFFF0 gives 21, which is still later.
        if (static_cast<int32_t>(now - f->m_blinkTime) > 0) {
            f->m_blinkTime = now + kivTextControlImpl::kBlinkMs;
            f->m_caretShown = !f->m_caretShown;
        }
    }
};

enum { kNameLabel = 61, kJobLabel = 62, kLikesLabel = 63, kDislikesLabel = 64, kNotesLabel = 65 };
}  // namespace

CFamilyTreeInfoDlg::CFamilyTreeInfoDlg(CFamilyMemberEntry* entry) : kivTiledDialog(true), m_entry(entry) {
    theImageTable* images = theImageTable::GetInstance();
    CreateFrame(images ? images->GetDialogTileGrid(kFrameStyle) : nullptr, kWidth, kHeight);

    m_ok = theDialogParts::MakeButton(this, kOkId, kOkImage, kOkString, kButtonFont, kivColour_White);
    const int bw = m_ok->GetWidth();
    const int bh = m_ok->GetHeight();
    // Centred, with the top two button heights less 4 above the lower edge: a button 50 high
    // starts 96 above it and leaves 46 free below.
    m_ok->MoveTo((kWidth - bw) / 2, kHeight - 2 * bh + 4);
    AddChild(m_ok.get());

    uint32_t colour = kivColour_White;
    theImageTable::GetDialogColour(&colour, kFrameStyle);
    int y = kFirstRowY;
    AddRow(y, kNameLabel, entry ? entry->firstName : "", kValueX, colour);
    // A job of -1 means no job row. y advances only inside this branch, so the rows below close up
    // instead of leaving a gap.
    if (entry && entry->job != -1) AddRow(y += kRowStep, kJobLabel, GetJobTitleById(entry->job), kValueX, colour);
    AddRow(y += kRowStep, kLikesLabel, entry ? entry->likesText : "", kListValueX, colour);
    AddRow(y += kRowStep, kDislikesLabel, entry ? entry->dislikesText : "", kListValueX, colour);
    m_notesY = y += kRowStep;
    // A null value adds the label alone; the note field created below takes the place of the value
    // at the same y.
    AddRow(y, kNotesLabel, nullptr, 0, colour);

    kivFont* font = theDialogParts::Font(kTextFont);
    const int lineHeight = font ? font->GetTextHeight(nullptr) : 0;
    m_note = std::make_unique<NoteField>(this, kNoteId, kValueX, y, font);
    // The right edge set here is what Draw trims the text against.
    m_note->SetRect({kValueX, y, kWidth - kNoteMargin, y + lineHeight});
    m_note->SetColours(colour, 0);
    m_note->SetText(entry ? entry->notes : "");
    m_note->SetEditable(true, kNoteChars);
    AddChild(m_note.get());
}

// The card opens on a click, with the caret in the note: Return keeps what was typed.
void CFamilyTreeInfoDlg::OnActivate(bool active) {
    kivTiledDialog::OnActivate(active);
    if (active) m_note->StartEditing();
}

CFamilyTreeInfoDlg::~CFamilyTreeInfoDlg() {
    // The members are destroyed before the base class destructor runs, so the controls are taken
    // out of the dialog while they still exist.
    RemoveChild(m_ok.get());
    RemoveChild(m_note.get());
    for (int i = 0; i < m_textCount; ++i) RemoveChild(m_texts[i].get());
}

void CFamilyTreeInfoDlg::AddRow(int y, int label, const char* value, int valueX, uint32_t colour) {
    kivFont* font = theDialogParts::Font(kTextFont);
    auto add = [&](int x, const char* text, int alignment) {
        // Each control takes the next place in m_texts without a bounds check. The fullest card
        // uses nine: two for each of four rows and one for the note label. Another row needs room
        // in the array.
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
            // Cleared first so that nothing of a longer old note can stay behind a shorter one:
            // "cat" over "gardening" could otherwise leave "ening" after the terminator.
            std::memset(m_entry->notes, 0, sizeof m_entry->notes);
            m_note->GetText(m_entry->notes, kNoteChars + 1);
        }
        m_result = 0;
    } else {
        // A click with any other parameter also closes the card, but what was typed is not copied
        // to the entry.
        m_result = -1;
    }
    EndDialog();
    return true;
}
