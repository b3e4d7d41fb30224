/*
 * Takes a community poll from layout to the final click. The constructor finds the poll's event,
 * runs the closed or the open layout to learn the height, and only then builds the frame and moves
 * the text points into it. Clicks enter through OnSystem: an answer goes to Choose, which sends
 * the vote, and the reply ends in ShowVoteReply, which brings up OK for Confirm. m_text is both
 * the scratch buffer for labels and measuring and the text on display, so the last write is what
 * shows.
 */
#include "events/dialogs/CCommunityEventDialog.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivFont.h"
#include "engine/kivScreen.h"
#include "events/CCommunityEventQueue.h"
#include "events/CIslandEvent.h"
#include "events/dialogs/theDialogParts.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"

namespace {

constexpr eFont kTextFont = eFont::Bold24;
constexpr eFont kChoiceFont = eFont::Bold32;
constexpr eFont kOkFont = eFont::Bold36;
constexpr int kOkImage = eImage_btn_green;
constexpr int kChoiceImage = eImage_ultra_wide_button;
constexpr int kOkString = eSayOK;
constexpr int kStyle = 2;
// Half of kWidth, since the title is drawn centred on this x. The text's 40 + 432 leaves another
// 40 free on the right of 512.
constexpr int kTitleX = 256;
constexpr int kTextX = 40;
constexpr int kButtonMargin = 20;
constexpr const char* kSubmitted = "Your vote has been submitted!";
// What the service's own failure line says when the vote never went out.
constexpr const char* kNotSent = "[Vote] (Callback) No response\n";

}  // namespace

CCommunityEventDialog::Shares CCommunityEventDialog::ComputeShares(int32_t totalVotes, int32_t votes1) {
    Shares shares;
    if (totalVotes <= 0) return shares;
    // Widened to 64 bits because votes1 * 100 leaves the int32 range above about 21 million votes.
    // The division truncates: 2 of 3 gives 66.
    const int64_t yes = static_cast<int64_t>(std::max<int32_t>(votes1, 0)) * 100 / totalVotes;
    shares.yes = static_cast<int>(std::clamp<int64_t>(yes, 0, 100));
    // Taken as the remainder so that the shares add up to 100: 66 leaves 34. An even 50 to 50 does
    // not pass.
    shares.no = 100 - shares.yes;
    shares.passed = shares.yes > shares.no;
    return shares;
}

CCommunityEventDialog::CCommunityEventDialog(int32_t type, int32_t pollId, int32_t result, int32_t totalVotes,
                                             int32_t votes1, int32_t /*votes2*/)
    : kivTiledDialog(true),
      m_pollId(pollId),
      m_result(result),
      m_closed(IsClosedResult(result)),
      m_event(CCommunityEventQueue::Get().GetRegisteredEvent(type)) {
    if (m_event) m_title = theStringTable::GetString(m_event->GetTitleId());
    m_font = theStringTable::Font(kTextFont);
    const int h = m_font ? m_font->GetTextHeight(nullptr) : 0;
    m_titlePoint = {kTitleX, 2 * h};
    m_textPoint = {kTextX, 4 * h};
    // Made before either layout: LayoutClosed reads its height, and PlaceAnswerButtons needs it
    // for open polls too, though it is not yet a child there.
    m_ok = theDialogParts::MakeButton(this, kOkId, kOkImage, kOkString, kOkFont, kivColour_White);
    // A poll whose event is unknown can only be acknowledged.
    if (m_closed || !m_event)
        LayoutClosed(h, totalVotes, votes1);
    else
        LayoutOpen(h);

    theImageTable* images = theImageTable::GetInstance();
    // The height comes from the layout above, so the frame cannot be created earlier. Until the
    // loop below the two points are relative to the dialog; adding the frame's left and top gives
    // the positions DrawContent uses.
    CreateFrame(images ? images->GetDialogTileGrid(kStyle) : nullptr, kWidth, m_layoutHeight);
    theImageTable::GetDialogColour(&m_colour, kStyle);
    kivRect rect;
    GetRect(&rect);
    for (WorldPoint* p : {&m_titlePoint, &m_textPoint}) {
        p->x += rect.left;
        p->y += rect.top;
    }
    theDialogParts::PlaceAnswerButtons(this, *m_ok, m_choiceA.get(), m_choiceB.get(), kButtonMargin);
}

CCommunityEventDialog::~CCommunityEventDialog() {
    // A reply that comes after the dialog has gone has nothing to write to.
    if (m_voting) CCommunityServiceLinks::Cancel(this);
    // The dialog was handed raw pointers, so the buttons are detached before their unique_ptrs
    // free them.
    for (auto* button : {&m_choiceA, &m_choiceB, &m_ok})
        if (*button) RemoveChild(button->get());
}

int CCommunityEventDialog::Measure(const char* text) const {
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen || !m_font) return 0;
    return screen->DrawJustifiedText(text, 0, 0, kTextWidth, m_colour, m_font, true);
}

void CCommunityEventDialog::SetText(int stringId) {
    theStringTable::FormatString(m_text, kTextSize, stringId, nullptr, 1, m_event ? m_event->GetAward() : 0, nullptr,
                                 1);
}

void CCommunityEventDialog::LayoutClosed(int h, int32_t totalVotes, int32_t votes1) {
    // Results 1 and 2 become indices 0 and 1.
    if (m_event && m_closed) SetText(m_event->GetResultId(m_result - 1));
    // Copied out first, as the snprintf below writes into m_text and must not read from it at the
    // same time.
    const std::string outcome = m_text;
    const Shares shares = ComputeShares(totalVotes, votes1);
    std::snprintf(m_text, sizeof m_text, "%d%% voted yes\n%d%% voted no\nVote %s!\n\n%s", shares.yes, shares.no,
                  shares.passed ? "Passed" : "Failed", outcome.c_str());
    m_layoutHeight = 4 * h + Measure(m_text) + 2 * m_ok->GetHeight() + kButtonMargin;
    AddChild(m_ok.get());
}

void CCommunityEventDialog::LayoutOpen(int h) {
    SetText(m_event->GetChoiceAId());
    m_choiceA = theDialogParts::MakeButton(this, kChoiceAId, kChoiceImage, m_text, kChoiceFont, kivColour_White);
    SetText(m_event->GetChoiceBId());
    m_choiceB = theDialogParts::MakeButton(this, kChoiceBId, kChoiceImage, m_text, kChoiceFont, kivColour_White);
    int tallest = 0;
    // The description has to come last: each SetText overwrites m_text, and what remains after the
    // loop is what the open poll shows. The height allows for the tallest of the three.
    for (int id : {m_event->GetResultId(0), m_event->GetResultId(1), m_event->GetTextId()}) {
        SetText(id);
        tallest = std::max(tallest, Measure(m_text));
    }
    m_layoutHeight = 4 * h + tallest + 4 * m_choiceA->GetHeight();
    AddChild(m_choiceA.get());
    AddChild(m_choiceB.get());
}

kivButton* CCommunityEventDialog::GetButton(int id) const {
    switch (id) {
        case kOkId: return m_ok.get();
        case kChoiceAId: return m_choiceA.get();
        case kChoiceBId: return m_choiceB.get();
        default: return nullptr;
    }
}

bool CCommunityEventDialog::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked) return false;
    switch (parameter) {
        case kOkId: Confirm(); return true;
        case kChoiceAId: Choose(0); return false;
        case kChoiceBId: Choose(1); return false;
        default: return false;
    }
}

void CCommunityEventDialog::Choose(int opinion) {
    if (!m_choiceA || m_voting || m_replied) return;
    RemoveChild(m_choiceA.get());
    RemoveChild(m_choiceB.get());
    m_opinion = opinion;
    // Set before the call, since ShowVoteReply drops a reply that arrives while m_voting is false.
    m_voting = true;
    if (!CCommunityServiceLinks::Vote(m_pollId, opinion + 1, OnVoteResult, this)) {
        // Nothing went out, so no reply will come: say so at once and let the player go.
        CCommunityServiceLinks::Cancel(this);
        ShowVoteReply(kNotSent);
    }
}

void CCommunityEventDialog::OnVoteResult(const char* failureLine, void* context) {
    if (context) static_cast<CCommunityEventDialog*>(context)->ShowVoteReply(failureLine);
}

void CCommunityEventDialog::ShowVoteReply(const char* failureLine) {
    // Lets one reply through per vote; m_replied then stays set, so Choose refuses another vote
    // even after a failure.
    if (!m_voting) return;
    m_voting = false;
    m_replied = true;
    if (failureLine)
        std::snprintf(m_text, sizeof m_text, "%s", failureLine);
    else
        std::snprintf(m_text, sizeof m_text, "%s", kSubmitted);
    AddChild(m_ok.get());
}

// OK exists only once there is nothing left to wait for; a second press during the
// fade-out changes nothing.
void CCommunityEventDialog::Confirm() {
    // An open poll waits for its reply; a closed one, or one without an event, has no m_choiceA
    // and can be confirmed at once.
    if (m_confirmed || m_voting || (m_choiceA && !m_replied)) return;
    m_confirmed = true;
    if (m_closed && m_event) {
        m_applied = true;
        if (m_event->HasChoices())
            m_event->ApplyChoice(m_result - 1);
        else
            m_event->Apply();
    }
    EndDialog();
}

void CCommunityEventDialog::DrawContent() {
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    screen->DrawTextCentred(m_title, m_titlePoint.x, m_titlePoint.y, m_colour, m_font);
    screen->DrawJustifiedText(m_text, m_textPoint.x, m_textPoint.y, kTextWidth, m_colour, m_font, false);
}
