/*
 * Lays out an island event, takes the player's answer and applies the effects. The constructor
 * measures the texts through LayoutPlain or LayoutChoices before it can create the frame, and sets
 * m_ready last, so a dialog left half built ignores clicks. In a choice event Choose works out the
 * award, swaps in the result text and adds OK for Confirm, while a plain event starts with OK
 * already there. FormatEventText writes into the one buffer m_text, so the order of its calls
 * decides what is shown.
 */
#include "events/dialogs/CIslandEventDialog.h"

#include <algorithm>
#include <cstdio>

#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivFont.h"
#include "engine/kivScreen.h"
#include "engine/kivTiledBackground.h"
#include "events/CIslandEvent.h"
#include "events/dialogs/theDialogParts.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"
#include "villagers/CVillager.h"

namespace {

constexpr eFont kTextFont = eFont::Bold24;
constexpr eFont kButtonFont = eFont::Bold32;
constexpr int kOkImage = eImage_btn_green;
constexpr int kChoiceImage = eImage_ultra_wide_button;
constexpr int kOkString = eSayOK;
constexpr int kMailStyle = 1;
constexpr int kHouseStyle = 2;
constexpr int kTitleX = 256;
constexpr int kTextX = 40;
constexpr int kButtonMargin = 20;

const char* FirstName(const CVillager* v) { return v ? v->identity.firstName : nullptr; }
// A missing villager counts as male, so FormatString gets 1 here together with a null name.
uint8_t MaleOrNone(const CVillager* v) { return !v || v->identity.gender == 0; }

}  // namespace

CIslandEventDialog::CIslandEventDialog(CIslandEvent* event) : kivTiledDialog(true), m_event(event) {
    if (!m_event) return;
    m_font = theStringTable::Font(kTextFont);
    const int lh = LineHeight();
    m_title = theStringTable::GetString(m_event->GetTitleId());
    m_titlePoint = {kTitleX, 2 * lh};
    m_ok = theDialogParts::MakeButton(this, kOkId, kOkImage, kOkString, kButtonFont, kivColour_White);
    m_villager = m_event->GetVillager();
    m_choices = m_event->HasChoices();
    m_mail = m_event->IsMail();
    // A choice layout that fails leaves the constructor before any frame exists, with m_ready
    // still false.
    if (!m_choices)
        LayoutPlain(lh);
    else if (!LayoutChoices(lh))
        return;

    const int style = m_mail ? kMailStyle : kHouseStyle;
    theImageTable* images = theImageTable::GetInstance();
    CreateFrame(images ? images->GetDialogTileGrid(style) : nullptr, kWidth, m_layoutHeight);
    theImageTable::GetDialogColour(&m_textColour, style);
    kivRect rect;
    GetRect(&rect);
    for (WorldPoint* p : {&m_titlePoint, &m_textPoint}) {
        p->x += rect.left;
        p->y += rect.top;
    }
    if (m_villager) {
        m_portraitPoint.x += rect.left;
        m_portraitPoint.y += rect.top;
    }
    theDialogParts::PlaceAnswerButtons(this, *m_ok, m_choiceA.get(), m_choiceB.get(), kButtonMargin);
    m_ready = true;
}

CIslandEventDialog::~CIslandEventDialog() {
    for (auto* button : {&m_choiceA, &m_choiceB, &m_ok})
        if (*button) RemoveChild(button->get());
}

int CIslandEventDialog::LineHeight() const { return m_font ? m_font->GetTextHeight(nullptr) : 0; }

int CIslandEventDialog::Measure(const char* text) const {
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen || !m_font) return 0;
    return screen->DrawJustifiedText(text, 0, 0, kTextWidth, m_textColour, m_font, true);
}

void CIslandEventDialog::PlacePortraitAndText(int lh) {
    m_portraitPose = m_event->GetPortraitPose();
    int32_t width = 0, height = 0;
    m_villager->GetScaledSize(&width, &height);
    // Leaves two lines plus the figure's scaled height under the title: with a line height of 24,
    // a title at 48 and a figure 90 high, the portrait point is at 186 and the text starts at 234.
    m_portraitPoint = {kTitleX, m_titlePoint.y + 2 * lh + height};
    m_textPoint = {kTextX, m_portraitPoint.y + 2 * lh};
}

void CIslandEventDialog::LayoutPlain(int lh) {
    // A letter shows no figure even when it has a villager, so its text starts two lines under the
    // title.
    if (!m_villager || m_mail)
        m_textPoint = {kTextX, m_titlePoint.y + 2 * lh};
    else
        PlacePortraitAndText(lh);
    // Must run before the text is formatted, because FormatEventText passes the award on; its sign
    // also selects the branch below.
    m_event->ComputeAward();
    if (!m_villager && m_event->GetAward() < 0) {
        // A negative award with nobody to name: the text is shown as written.
        const char* text = theStringTable::GetString(m_event->GetTextId());
        std::snprintf(m_text, sizeof m_text, "%s", text);
    } else {
        FormatEventText(m_event->GetTextId());
    }
    // With the text at 96 and 120 high, and an OK button 50 high, this gives 96 + 120 + 20 + 100 =
    // 336.
    m_layoutHeight = m_textPoint.y + Measure(m_text) + kButtonMargin + 2 * m_ok->GetHeight();
    AddChild(m_ok.get());
}

bool CIslandEventDialog::LayoutChoices(int lh) {
    if (!m_villager) return false;
    PlacePortraitAndText(lh);
    // Fetched before the first FormatEventText call, which reads it for the second name.
    m_secondVillager = m_event->GetSecondVillager();
    FormatEventText(m_event->GetChoiceAId());
    m_choiceA = theDialogParts::MakeButton(this, kChoiceAId, kChoiceImage, m_text, kButtonFont, kivColour_White);
    FormatEventText(m_event->GetChoiceBId());
    m_choiceB = theDialogParts::MakeButton(this, kChoiceBId, kChoiceImage, m_text, kButtonFont, kivColour_White);
    int tallest = 0;
    // Both results are measured now because Choose later swaps one of them into the same frame,
    // which is not resized.
    for (int choice : {0, 1}) {
        FormatEventText(m_event->GetResultId(choice));
        tallest = std::max(tallest, Measure(m_text));
    }
    // Formatted last so that m_text holds the description when the dialog opens.
    FormatEventText(m_event->GetTextId());
    tallest = std::max(tallest, Measure(m_text));
    m_layoutHeight = m_textPoint.y + tallest + 4 * m_choiceA->GetHeight();
    AddChild(m_choiceA.get());
    AddChild(m_choiceB.get());
    return true;
}

void CIslandEventDialog::FormatEventText(int stringId) {
    theStringTable::FormatString(m_text, kTextSize, stringId, FirstName(m_villager), MaleOrNone(m_villager),
                                 m_event->GetAward(), FirstName(m_secondVillager), MaleOrNone(m_secondVillager));
}

kivButton* CIslandEventDialog::GetButton(int id) const {
    switch (id) {
        case kOkId: return m_ok.get();
        case kChoiceAId: return m_choiceA.get();
        case kChoiceBId: return m_choiceB.get();
        default: return nullptr;
    }
}

bool CIslandEventDialog::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked || !m_ready) return false;
    switch (parameter) {
        case kOkId: Confirm(); return true;
        case kChoiceAId: Choose(0); return false;
        case kChoiceBId: Choose(1); return false;
        default: return false;
    }
}

void CIslandEventDialog::Choose(int choice) {
    if (!m_choices || m_chosen) return;
    m_chosen = true;
    RemoveChild(m_choiceA.get());
    RemoveChild(m_choiceB.get());
    m_choice = choice;
    // The award has to be computed before the result text is formatted with it.
    m_event->ComputeAwardForChoice(choice);
    FormatEventText(m_event->GetResultId(choice));
    AddChild(m_ok.get());
}

// A second press during the fade-out, or OK before an answer, changes nothing.
void CIslandEventDialog::Confirm() {
    if (m_applied || (m_choices && !m_chosen)) return;
    m_applied = true;
    if (m_choices)
        m_event->ApplyChoice(m_choice);
    else
        m_event->Apply();
    EndDialog();
}

void CIslandEventDialog::DrawContent() {
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    // Presence is asked at each draw, so the figure disappears if the villager stops being present
    // while the dialog is open.
    if (m_villager && m_villager->IsPresent() && !m_mail)
        m_villager->DrawThumbnail(m_portraitPoint.x, m_portraitPoint.y, m_portraitPose, 1.0f, false);
    // A letter's title is left aligned with its text; a house event's is centred on the middle of
    // the frame.
    if (m_mail)
        screen->DrawText(m_title, m_textPoint.x, m_titlePoint.y, m_textColour, m_font);
    else
        screen->DrawTextCentred(m_title, m_titlePoint.x, m_titlePoint.y, m_textColour, m_font);
    screen->DrawJustifiedText(m_text, m_textPoint.x, m_textPoint.y, kTextWidth, m_textColour, m_font, false);
}
