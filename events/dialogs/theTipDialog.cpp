/*
 * Shows a tip in a modal box with an OK button and, if asked, a bobbing arrow that points at a
 * target. The constructor fixes the wrap width, frame, button and arrow position through Layout,
 * and drawing later relies on those values. Each draw first checks whether the tip should give way
 * to a pending one, then sets the words and moves the arrow. OK ends the dialog with result 0,
 * giving way ends it with 1.
 */
#include "events/dialogs/theTipDialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/theGameState.h"
#include "core/theTipManager.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivEventManager.h"
#include "engine/kivFont.h"
#include "engine/kivGameState.h"
#include "engine/kivImage.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "engine/kivTiledBackground.h"
#include "services/theImageTable.h"
#include "services/theSoundBank.h"
#include "services/theStringTable.h"
#include "world/CCamera.h"
#include "world/theHouseOverlay.h"

namespace {

constexpr int kFirstTutorialTip = eTTipInstruct1;
constexpr int kLastTutorialTip = eTTipStandAloneMommiesNoWork;
constexpr int kMainScreenMode = 0;
constexpr int kBoxMarginX = 72;
constexpr int kBoxMarginY = 36;
constexpr int kBannerLift = 26;
constexpr int kBackMarginX = 12;  // the whole box round a tip's words
constexpr int kBackMarginY = 4;
constexpr int kFrameRim = 6;  // the frame's border, before its inside begins
constexpr eFont kTextFont = eFont::Bold24;
constexpr eFont kButtonFont = eFont::Bold36;
constexpr int kFrameStyle = 0;
constexpr uint32_t kSelfCloseSeconds = 3;
// Degrees added per draw, so the speed of the bob follows the frame rate.
constexpr double kBobStep = 5.0;

// Arrow by direction: image, and the sign of its bob along its axis.
struct ArrowRow {
    int image;
    bool vertical;
    int sign;
};
// Indexed by direction - 1. The signs push each arrow away from its target, so the bob doesn't
// carry it over the thing it points at.
constexpr ArrowRow kArrows[] = {{eImage_arrowglow, true, 1},
                                {eImage_arrowglowdown, true, -1},
                                {eImage_arrowleftglow, false, 1},
                                {eImage_arrowrightglow, false, -1}};

// Without a game state this gives 0, which equals kMainScreenMode, so a tutorial tip is then laid
// out as on the main screen.
int CurrentGameMode() {
    kivGameState* state = kivGameState::GetInstance();
    return state ? state->GetGameMode() : 0;
}

// A width rounded down to whole 64-pixel tiles, less the frame's insets and margins.
int TileWidth(int width) { return width / 64 * 64 - (12 + kBoxMarginX); }

}  // namespace

// Installs the function through which the tip manager opens tips. The request's a, b and c become
// the arrow's direction and target x and y, and a nonzero marker hands the arrow to the house
// overlay.
void theTipDialog::ConnectToTipManager() {
    theTipManagerLinks::Get().showDialog = [](const TipDialogRequest& r, kivScene* parent) {
        theTipDialog dialog(r.tip, r.a, r.b, r.c, r.marker != 0);
        return static_cast<int>(dialog.DoModal(parent, true));
    };
}

int theTipDialog::ShowModal(kivScene* parent, int tip, int arrowDirection, int screenX, int screenY) {
    theTipDialog dialog(tip, arrowDirection, screenX, screenY, false);
    return static_cast<int>(dialog.DoModal(parent, false));
}

// Only x is shifted by the game's screen offset; without a game state the shift is 0.
int theTipDialog::ShowNewGenerationTip(kivScene* parent) {
    const theGameState* state = theGameState::Peek();
    const int x0 = state ? state->GetScreenOffsetX() : 0;
    return ShowModal(parent, kNewGenerationTip, kNewGenerationArrow, x0 + kNewGenerationArrowX, kNewGenerationArrowY);
}

theTipDialog::theTipDialog(int tip, int arrowDirection, int targetX, int targetY, bool worldArrow)
    : kivTiledDialog(true),
      m_tip(tip),
      m_tutorial(tip >= kFirstTutorialTip && tip <= kLastTutorialTip),
      m_onMainScreen(false),
      m_text(theStringTable::GetString(tip)),
      m_textColour(kivColour_Black),
      m_worldArrow(worldArrow),
      m_gameMode(CurrentGameMode()) {
    // Set here rather than in the initialiser list, because it needs m_tutorial and m_gameMode to
    // have their values whatever the order of declaration. Layout reads it, so it must come first.
    m_onMainScreen = m_tutorial && m_gameMode == kMainScreenMode;
    Layout(arrowDirection, targetX, targetY);
}

theTipDialog::~theTipDialog() {
    // The overlay was given the arrow's image pointer, so it is cleared before the image is
    // released below.
    if (m_worldArrow) theHouseOverlay::Get().ClearPointerImage();
    if (m_ok) RemoveChild(m_ok.get());
    theImageTable* images = theImageTable::GetInstance();
    // m_direction is set only once an image was found, so a non-null m_arrow guarantees a valid
    // table index.
    if (m_arrow && images) images->ReleaseImage(kArrows[m_direction - 1].image, false);
}

void theTipDialog::Layout(int arrowDirection, int targetX, int targetY) {
    kivScreen* screen = kivScreen::GetInstance();
    kivFont* font = theStringTable::Font(kTextFont);
    const int screenWidth = screen ? screen->GetWidth() : 1024;
    int textWidth = font ? font->GetTextWidth(m_text, 1.0f) : 0;
    theImageTable* images = theImageTable::GetInstance();
    kivImageGrid* frameTiles = images ? images->GetDialogTileGrid(kFrameStyle) : nullptr;
    // On a 1024-pixel screen this is 1024 - 84 = 940; at 800 it is 768 - 84 = 684.
    int limit = TileWidth(screenWidth);
    // The frame's tiles need not divide the screen: a box that rounds up to more tiles than
    // the screen holds would lose its sides past the screen's edges, and the words' backing
    // would stand out past what is left of it. The widest text is narrowed until it fits.
    if (frameTiles)
        while (limit > 0 && kivTiledBackground(frameTiles, limit + kBoxMarginX, 1).GetWidth() > screenWidth) --limit;
    if (textWidth > limit) textWidth = limit;
    // Main screen tips wrap to the camera's view, others to their own width. For the others
    // textWidth equals m_wrapWidth, so m_oneLine stays false and even a short text goes through
    // the wrapping loop in SetText.
    m_wrapWidth = m_onMainScreen ? TileWidth(g_Camera.GetViewWidth()) : textWidth;
    m_oneLine = textWidth < m_wrapWidth;
    const int line = font && font->GetImpl() ? font->GetImpl()->GetLineHeight() : 0;
    int textHeight = font ? font->GetWrappedTextHeight(m_text, m_wrapWidth, 1.0f) : 0;
    // The banner is kept low: with 20-pixel lines, a text 60 high counts as 40 and one 80 high as
    // 60.
    if (m_onMainScreen) textHeight = textHeight < 4 * line ? 2 * line : textHeight - line;

    kivImageGrid* okImage = images ? images->GetImageGrid(kOkImage) : nullptr;
    const int bw = okImage ? okImage->GetCellWidth() : 0;
    const int bh = okImage ? okImage->GetCellHeight() : 0;
    const int boxWidth = m_wrapWidth + kBoxMarginX;
    // Takes off the same kBannerLift by which SetText raises the words, so box and words stay in
    // step.
    const int boxHeight = textHeight + kBoxMarginY + 2 * bh - (m_onMainScreen ? kBannerLift : 0);
    CreateFrame(frameTiles, boxWidth, boxHeight);
    const int width = GetFrame() ? GetFrame()->GetWidth() : boxWidth;
    const int height = GetFrame() ? GetFrame()->GetHeight() : boxHeight;
    theImageTable::GetDialogColour(&m_textColour, kFrameStyle);
    if (m_tutorial) {
        // Tutorial tips keep their x and go to the top of the window.
        kivRect rect;
        GetRect(&rect);
        MoveTo(rect.left, 0);
    }
    // The frame may come out taller than asked; half the surplus goes above the words. A box of
    // 200 in a frame of 256 gives 28 + 36 = 64.
    m_textOffset = (height - boxHeight) / 2 + kBoxMarginY;

    m_ok = std::make_unique<kivButton>(kOkId, okImage, (width - bw) / 2, height - (bh / 2 + bh), this, false);
    m_ok->SetLabel(theStringTable::GetString(kOkString), kivColour_White, kivColour_White, kivColour_White,
                   theStringTable::Font(kButtonFont));
    if (theSoundBank* sounds = theSoundBank::GetInstance()) m_ok->SetSounds(sounds->GetSound(kOkSound), nullptr);
    AddChild(m_ok.get());

    PlaceArrow(arrowDirection, targetX, targetY);
    m_shownAt = GetTimeNow();
    m_nextCheck = m_shownAt + 1;
}

// Puts the arrow's pointing edge on the target. An image 64 wide with direction 1 and target (300,
// 200) stands at (268, 200), its top edge centred on the target; direction 2 puts its bottom edge
// there. A direction outside 1 to 4, or a missing image, leaves the tip without an arrow.
void theTipDialog::PlaceArrow(int direction, int targetX, int targetY) {
    if (direction < 1 || direction > 4) return;
    theImageTable* images = theImageTable::GetInstance();
    m_arrow = images ? images->GetImage(kArrows[direction - 1].image) : nullptr;
    if (!m_arrow) return;
    m_direction = direction;
    const int w = m_arrow->GetWidth();
    const int h = m_arrow->GetHeight();
    switch (direction) {
        case 1: m_arrowX = targetX - w / 2; m_arrowY = targetY; break;
        case 2: m_arrowX = targetX - w / 2; m_arrowY = targetY - h; break;
        case 3: m_arrowX = targetX; m_arrowY = targetY - h / 2; break;
        default: m_arrowX = targetX - w; m_arrowY = targetY - h / 2; break;
    }
    m_bobAmplitude = (kArrows[direction - 1].vertical ? h : w) / 4;
}

bool theTipDialog::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked || parameter != kOkId) return false;
    m_result = 0;
    EndDialog();
    return true;
}

// Lets a follow-up tip make way for a pending one, but not before it has been up for
// kSelfCloseSeconds. Shown at 100, it is first checked at 102; a tip pending then sets m_closeTime
// to 103, and the box closes at 104. If one is first found at 103 or later, the box closes at
// once. Once m_closing is set, the checks stop and the closing goes ahead regardless.
void theTipDialog::CheckSelfClose(uint32_t now) {
    if (!m_closing && now > m_nextCheck) {
        if (theTipManager::IsFollowUpTip(m_tip) && theTipManager::Get().HasPendingTip(m_gameMode)) {
            if (now - m_shownAt < kSelfCloseSeconds) {
                m_closing = true;
                m_closeTime = m_shownAt + kSelfCloseSeconds;
            } else {
                m_result = 1;
                EndDialog();
            }
        }
        // Steps by one second rather than from now, so after a long pause successive draws each
        // make a check until it has caught up.
        m_nextCheck += 1;
    }
    if (m_closing && now > m_closeTime) {
        m_closing = false;
        m_result = 1;
        EndDialog();
    }
}

void theTipDialog::DrawContent() {
    CheckSelfClose(GetTimeNow());
    kivRect rect;
    GetRect(&rect);
    // The words are measured first and drawn only after their backing, which would otherwise cover
    // them.
    if (IsPassThrough()) BackTheText(SetText(rect.left, rect.top, false));
    SetText(rect.left, rect.top, true);
    DrawArrow();
}

// A tip over a running screen lets the screen show through its box, but not through its
// words: under them the box is drawn whole, a little wider and taller than they stand, and
// never over the frame's rim, so that the backing stands as high over its words on every
// screen, the banner at the window's top included.
void theTipDialog::BackTheText(const kivRect& words) {
    kivScreen* screen = kivScreen::GetInstance();
    kivTiledBackground* frame = GetFrame();
    // SetText returns an empty rectangle when it has no screen or font, and then there is nothing
    // to back.
    if (!screen || !frame || words.right <= words.left) return;
    const kivRect& box = GetFrameRect();
    const kivRect back = kivrect::Meet(
        {words.left - kBackMarginX, words.top - kBackMarginY, words.right + kBackMarginX, words.bottom + kBackMarginY},
        {box.left + kFrameRim, box.top + kFrameRim, box.right - kFrameRim, box.bottom - kFrameRim});
    screen->SetClipRect(back.left, back.top, back.right, back.bottom);
    frame->Draw(box.left, box.top, 1.0f);
    // Without this, the words and arrow drawn next would be cut to the backing's rectangle.
    screen->ResetClipRect();
}

// Sets the tip's lines at the dialog's corner (left, top), drawing them or only
// measuring; either way the rectangle they cover.
kivRect theTipDialog::SetText(int left, int top, bool draw) {
    kivScreen* screen = kivScreen::GetInstance();
    kivFont* font = theStringTable::Font(kTextFont);
    if (!screen || !font || !font->GetImpl()) return {};
    const int width = GetFrame() ? GetFrame()->GetWidth() : 0;
    const int lineHeight = font->GetImpl()->GetLineHeight();
    int y = top + m_textOffset - (m_onMainScreen ? kBannerLift : 0);
    const int x = left + (width - m_wrapWidth) / 2;
    if (m_oneLine) {
        const int textWidth = font->GetTextWidth(m_text, 1.0f);
        if (draw) screen->DrawTextCentred(m_text, left + width / 2, y, m_textColour, font);
        return {left + width / 2 - textWidth / 2, y, left + width / 2 - textWidth / 2 + textWidth, y + lineHeight};
    }
    char line[kivFont::kWrapLineChars + 1];
    bool first = true;
    kivRect words{x, y, x + m_wrapWidth, y};
    // With 20-pixel lines, a two-line paragraph followed by a single line is set at 0, 20 and 60.
    // The rectangle ends at 80, since the blank line after a paragraph counts only when another
    // line follows it.
    for (const char* rest = m_text; rest && *rest;) {
        bool paragraphEnd = false;
        const char* next = font->WrapLine(rest, line, kivFont::kWrapLineChars, m_wrapWidth, &paragraphEnd, true, 1.0f);
        if (next == rest) break;  // nothing taken: the text cannot be set
        rest = next;
        if (line[0] == '\0') continue;
        // A first line that is a whole paragraph is centred, as a heading or a one-line tip; the
        // rest are justified.
        if (draw && first && paragraphEnd)
            screen->DrawText(line, x + (m_wrapWidth - font->GetTextWidth(line, 1.0f)) / 2, y, m_textColour, font);
        else if (draw)
            screen->DrawJustifiedText(line, x, y, m_wrapWidth, m_textColour, font, false);
        first = false;
        words.bottom = y + lineHeight;
        y += lineHeight * (paragraphEnd ? 2 : 1);
    }
    return words;
}

void theTipDialog::DrawArrow() {
    if (!m_arrow) return;
    const ArrowRow& row = kArrows[m_direction - 1];
    // The cosine of a sine stays between about 0.54 and 1, so the offset never reaches zero or
    // changes sign. An arrow 64 high has amplitude 16 and swings between 16 and 8 pixels off its
    // target, once every 180 degrees or 36 draws.
    const int offset = static_cast<int>(m_bobAmplitude * std::cos(std::sin(m_bobAngle * 3.14159 / 180.0)));
    m_bobAngle += kBobStep;
    const int x = m_arrowX + (row.vertical ? 0 : row.sign * offset);
    const int y = m_arrowY + (row.vertical ? row.sign * offset : 0);
    // The overlay gets the new position on every draw, and the dialog doesn't draw the arrow
    // itself.
    if (m_worldArrow) {
        theHouseOverlay::Get().SetPointerImage(m_arrow, x, y);
        return;
    }
    if (kivScreen* screen = kivScreen::GetInstance()) screen->DrawImage(m_arrow, x, y);
}
