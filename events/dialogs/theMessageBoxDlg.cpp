/*
 * Lays out and runs the message box in its two forms, plain text and letter. The Show functions
 * build a box through a Create function, run it modally and read its result before it is
 * destroyed. Both layouts measure their contents first, size the frame from that, and only then
 * place the controls. Clicks and keys meet in OnSystem, which keeps the first answer. The label
 * and buttons draw themselves as children, while a letter's picture and body are painted by
 * DrawContent.
 */
#include "events/dialogs/theMessageBoxDlg.h"

#include <algorithm>

#include "core/theGameState.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivImage.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "engine/kivTiledBackground.h"
#include "events/dialogs/theDialogParts.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"

namespace {

constexpr int kGreenButton = eImage_btn_green;
constexpr int kRedButton = eImage_btn_red;
constexpr eFont kTextFont = eFont::Bold24;
constexpr eFont kTitleFont = eFont::Bold32;
constexpr eFont kButtonFont = eFont::Bold36;
constexpr int kCentred = 1;
constexpr int kHouseEventStyle = 2;
constexpr uint32_t kTransparent = 0;

// button style: the default labels of buttons 1 and 2 (0: none)
constexpr int kDefaultLabels[3][2] = {{eOK, 0}, {eOK, eCancel}, {eSayYes, eSayNo}};

kivImageGrid* Frame(int style) {
    theImageTable* images = theImageTable::GetInstance();
    return images ? images->GetDialogTileGrid(style) : nullptr;
}

// Keeps the style within the rows of kDefaultLabels, which it indexes: 3 or -1 becomes 0, a box
// with OK alone.
int ButtonStyleOf(int style) { return style >= 0 && style <= 2 ? style : 0; }

}  // namespace

// =====================================================================================
// The four modal calls

namespace {
// Takes ownership, so the box lives through the modal run and until its result has been read, and
// is gone when the caller gets the number.
int RunModal(std::unique_ptr<theMessageBoxDlg> box, kivScene* parent) {
    box->DoModal(parent, false);
    return box->GetResultValue();
}
}  // namespace

int ShowMessageBoxStyled(kivScene* parent, int textId, int buttonStyle, const char* label1, const char* label2) {
    return RunModal(theMessageBoxDlg::CreateWithIdStyled(textId, 0, buttonStyle, label1, label2), parent);
}

int ShowMessageBoxById(kivScene* parent, int textId, int dialogStyle, bool withCancel) {
    return RunModal(theMessageBoxDlg::CreateWithId(textId, dialogStyle, withCancel), parent);
}

int ShowMessageBoxText(kivScene* parent, const char* text, int dialogStyle, bool withCancel) {
    return RunModal(theMessageBoxDlg::CreateWithText(text, dialogStyle, withCancel, nullptr, nullptr), parent);
}

int ShowLetterBox(kivScene* parent, const char* title, int pictureId, const char* body, int dialogStyle) {
    return RunModal(theMessageBoxDlg::CreateLetter(title, pictureId, body, dialogStyle), parent);
}

// Fills each line with as many words as fit. With width 7, "aa bbb cccc" gives 2, then 2 + 1 + 3 =
// 6, which fits; then 6 + 1 + 4 = 11, which does not, so "cccc" starts a new line. The break
// replaces the blank, so no line ends with the blank it was broken at.
std::string WrapForBox(const std::string& text, size_t width) {
    std::string out;
    size_t lineLength = 0;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\n') {
            out += '\n';
            lineLength = 0;
            ++at;
            continue;
        }
        // Two blanks in a row give an empty word here: within a line the extra blank is kept, at
        // the start of a line it vanishes.
        size_t end = text.find_first_of(" \n", at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            out += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
        // A blank after the word is consumed, but a line break is left for the next pass, which
        // copies it and resets the count.
        at = end < text.size() && text[end] == ' ' ? end + 1 : end;
    }
    return out;
}

// Handles one notice per call, so several waiting notices need several calls.
bool ShowWaitingNotice(kivScene* parent) {
    theGameState* state = theGameState::Peek();
    if (!state || state->GetPendingNotice().empty()) return false;
    // Dropped before it shows, so that a frame run inside the box cannot show it again.
    const std::string notice = state->GetPendingNotice();
    state->ClearPendingNotice();
    ShowMessageBoxText(parent, WrapForBox(notice).c_str(), 0, false);
    return true;
}

// =====================================================================================
// Building

theMessageBoxDlg::theMessageBoxDlg() : kivTiledDialog(true), m_textColour(kivColour_Black) {}

// The label and the buttons are raw pointers that nothing else in this class releases, so each
// control a layout makes must also be passed to AddChild to be let go here.
theMessageBoxDlg::~theMessageBoxDlg() { DeleteChildren(); }

std::unique_ptr<theMessageBoxDlg> theMessageBoxDlg::CreateWithIdStyled(int textId, int dialogStyle, int buttonStyle,
                                                                       const char* label1, const char* label2) {
    // The constructor is private, which std::make_unique could not reach, hence the plain new.
    std::unique_ptr<theMessageBoxDlg> box(new theMessageBoxDlg());
    box->LayoutText(theStringTable::GetString(textId), dialogStyle, buttonStyle, label1, label2);
    return box;
}

std::unique_ptr<theMessageBoxDlg> theMessageBoxDlg::CreateWithId(int textId, int dialogStyle, bool withCancel) {
    return CreateWithIdStyled(textId, dialogStyle, withCancel ? 1 : 0, nullptr, nullptr);
}

std::unique_ptr<theMessageBoxDlg> theMessageBoxDlg::CreateWithText(const char* text, int dialogStyle, bool withCancel,
                                                                   const char* label2, const char* label1) {
    std::unique_ptr<theMessageBoxDlg> box(new theMessageBoxDlg());
    // The labels arrive second button first and are put back in first-then-second order here. A
    // null text becomes an empty one.
    box->LayoutText(text ? text : "", dialogStyle, withCancel ? 1 : 0, label1, label2);
    return box;
}

std::unique_ptr<theMessageBoxDlg> theMessageBoxDlg::CreateLetter(const char* title, int pictureId, const char* body,
                                                                 int dialogStyle) {
    std::unique_ptr<theMessageBoxDlg> box(new theMessageBoxDlg());
    box->LayoutLetter(title, pictureId, body, dialogStyle);
    return box;
}

kivButton* theMessageBoxDlg::MakeButton(int id, int image, const char* label) {
    // Gives up ownership on purpose: the caller must add the button as a child.
    return theDialogParts::MakeButton(this, id, image, label, kButtonFont, kivColour_White).release();
}

void theMessageBoxDlg::LayoutText(const char* text, int dialogStyle, int buttonStyle, const char* label1,
                                  const char* label2) {
    buttonStyle = ButtonStyleOf(buttonStyle);
    theImageTable::GetDialogColour(&m_textColour, dialogStyle);
    // The position is only a placeholder, since the box's size depends on the label's; SetPosition
    // below gives the real one.
    m_label = new kivTextControl(this, 400, 300, text, kCentred, theStringTable::Font(kTextFont), 1.0f);
    m_label->SetColours(m_textColour, kTransparent);
    const int* defaults = kDefaultLabels[buttonStyle];
    m_button1 = MakeButton(kButton1, kGreenButton, label1 ? label1 : theStringTable::GetString(defaults[0]));
    const int w = m_button1->GetWidth();
    const int h = m_button1->GetHeight();
    // Two buttons take two and a half button widths: one each and half a width between them. With
    // w 160 the span is 400, so a label 300 wide gives a box of max(460, 360) = 460. The buttons
    // then stand at x 30 and 270, with 80 between them and 30 at either side.
    const int span = buttonStyle == 0 ? w : w * 5 / 2;
    const int boxWidth = std::max(span + 60, m_label->GetWidth() + 60);
    const int boxHeight = m_label->GetHeight() + 60 + h;
    // Only the house-event style has a frame of its own for plain text. Style 1 gets frame 0 here,
    // though the text colour still follows the style asked for.
    CreateFrame(Frame(dialogStyle == kHouseEventStyle ? kHouseEventStyle : 0), boxWidth, boxHeight);
    // Places are worked out from the size the frame really has; the size asked for serves only
    // when there is no frame.
    const int W = GetFrame() ? GetFrame()->GetWidth() : boxWidth;
    const int H = GetFrame() ? GetFrame()->GetHeight() : boxHeight;
    m_label->SetPosition(W / 2, (H - boxHeight) / 2 + 20, true);
    const int x1 = (W - span) / 2;
    const int y = H - (h + 24);
    m_button1->MoveTo(x1, y);
    AddChild(m_label);
    AddChild(m_button1);
    if (buttonStyle != 0) {
        // The second default label is read only for styles 1 and 2, so the 0 in the first row of
        // kDefaultLabels is never looked up.
        m_button2 = MakeButton(kButton2, kRedButton, label2 ? label2 : theStringTable::GetString(defaults[1]));
        m_button2->MoveTo(x1 + w * 3 / 2, y);
        AddChild(m_button2);
    }
    m_hasBody = false;
}

void theMessageBoxDlg::LayoutLetter(const char* title, int pictureId, const char* body, int dialogStyle) {
    theImageTable::GetDialogColour(&m_textColour, dialogStyle);
    // These stand in when there is no title: the body then wraps at 400 + 60 = 460, unless a
    // picture is wider.
    int titleWidth = 400, titleHeight = 0;
    if (title) {
        m_label = new kivTextControl(this, 400, 300, title, kCentred, theStringTable::Font(kTitleFont), 1.0f);
        m_label->SetColours(m_textColour, kTransparent);
        titleWidth = m_label->GetWidth();
        titleHeight = m_label->GetHeight();
    }
    m_button1 = MakeButton(kButton1, kGreenButton, theStringTable::GetString(kDefaultLabels[0][0]));
    const int w = m_button1->GetWidth();
    const int h = m_button1->GetHeight();
    const int minimumWidth = w + 60;
    m_wrapWidth = titleWidth + 60;
    // Picture id 0 means a letter without a picture.
    if (pictureId != 0) {
        theImageTable* images = theImageTable::GetInstance();
        m_picture = images ? images->GetImage(pictureId) : nullptr;
    }
    const int pictureWidth = m_picture ? m_picture->GetWidth() : 0;
    const int pictureHeight = m_picture ? m_picture->GetHeight() : 0;
    // A picture wider than the title widens the text column too, so the body is never narrower
    // than the picture above it.
    if (pictureWidth > m_wrapWidth) m_wrapWidth = pictureWidth;
    m_body = body ? body : "";
    m_hasBody = true;
    kivScreen* screen = kivScreen::GetInstance();
    // The last argument, true, asks only for the height the text will take. Width and font must be
    // the same as in DrawContent, or the body would not fit the room kept for it.
    const int bodyHeight =
        screen ? screen->DrawJustifiedText(m_body.c_str(), 0, 0, m_wrapWidth, m_textColour, theStringTable::Font(kTextFont), true) : 0;
    const int blockWidth = m_wrapWidth + 60;
    const int boxWidth = minimumWidth > blockWidth ? minimumWidth : blockWidth;
    // The 100 is five gaps of 20: above the title, between the four parts, and below the button.
    // With title 40, picture 120, body 90 and button 50 the box is 400 high: the title starts at
    // 20, the picture at 80, the body at 220 and the button at 330.
    const int boxHeight = titleHeight + bodyHeight + pictureHeight + h + 100;
    CreateFrame(Frame(dialogStyle), boxWidth, boxHeight);
    const int W = GetFrame() ? GetFrame()->GetWidth() : boxWidth;
    const int H = GetFrame() ? GetFrame()->GetHeight() : boxHeight;
    kivRect rect;
    // Read after CreateFrame, because the picture and the body are stored as screen positions and
    // need the finished box's corner. The label and the button are placed relative to the dialog
    // instead.
    GetRect(&rect);
    const int off = (H - boxHeight) / 2;
    if (m_label) m_label->SetPosition(W / 2, off + 20, true);
    m_picturePos = {rect.left + (W - pictureWidth) / 2, rect.top + titleHeight + 40 + off};
    m_bodyPos = {rect.left + 30 + (W - blockWidth) / 2, rect.top + titleHeight + 60 + pictureHeight + off};
    m_button1->MoveTo((W - w) / 2, H - (h + 20 + off));
    if (m_label) AddChild(m_label);
    AddChild(m_button1);
}

// =====================================================================================
// Input and drawing

bool theMessageBoxDlg::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked) return false;
    // The first answer holds: a second press during the fade-out changes nothing.
    if (!m_answered) {
        m_answered = true;
        m_result = parameter == kButton1 ? 0 : -1;
        EndDialog();
    }
    return true;
}

// Keys go through OnSystem and so obey the same first-answer rule. Esc answers -1 even in a box
// that has no second button.
bool theMessageBoxDlg::OnKey(int type, int code, int /*character*/) {
    if (type != kivKey_Pressed) return false;
    if (code == kivKey_Esc) return OnSystem(kivNotify_Clicked, kButton2);
    if (code == kivKey_Return) return OnSystem(kivNotify_Clicked, kButton1);
    return false;
}

// The positions were fixed by LayoutLetter and are not worked out again here. A plain text box has
// neither picture nor body, so nothing is drawn for it.
void theMessageBoxDlg::DrawContent() {
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    if (m_picture) screen->DrawImage(m_picture, m_picturePos.x, m_picturePos.y);
    if (m_hasBody)
        screen->DrawJustifiedText(m_body.c_str(), m_bodyPos.x, m_bodyPos.y, m_wrapWidth, m_textColour,
                                  theStringTable::Font(kTextFont), false);
}
