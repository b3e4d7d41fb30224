/*
 * Plays a story as a state machine that Update steps once per call: a page enters, reveals its
 * lines, waits for a click and leaves, then ShowPage sets up the next. Setup lets a page fill the
 * line and sprite arrays, which are emptied again for the page after it. OnClick moves the phases
 * on early, and Draw reads the state without changing it. SetStory has to come before Begin, which
 * starts whichever story is selected.
 */
#include "screens/CStoryPlayer.h"

#include <algorithm>

#include "core/theGameState.h"
#include "engine/kivControl.h"
#include "engine/kivImage.h"
#include "engine/kivLog.h"
#include "engine/kivScreen.h"
#include "engine/kivSoundTrack.h"
#include "screens/CIntroPages.h"
#include "services/theImageTable.h"
#include "services/theMusicPlayer.h"
#include "services/theSoundBank.h"
#include "services/theStringTable.h"
#include "villagers/CVillagerManager.h"

namespace {
constexpr eFont kLineFont = eFont::Bold36;
constexpr uint32_t kOpaqueBlack = kivPackColour(0, 0, 0, 255);

uint32_t WithAlpha(uint32_t colour, int alpha) {
    return (colour & 0x00FFFFFFu) | static_cast<uint32_t>(alpha & 0xFF) << 24;
}
}  // namespace

CStoryPlayer g_StoryPlayer(true);

// Both colours start as opaque black; Begin turns the text white.
CStoryPlayer::CStoryPlayer(bool introduction) : m_background(kOpaqueBlack), m_textColour(kOpaqueBlack) {
    if (introduction) AddIntroductionPages(*this);
}

// The pointer is kept but never deleted here, so a page must outlive its use by the player.
bool CStoryPlayer::AddPage(int story, IPage* page) {
    if (story < 0 || story >= kStories || !page) {
        kivLog::Write("Story: page refused for story %d", story);
        return false;
    }
    Story& s = m_stories[story];
    if (s.count >= kPagesPerStory) {
        kivLog::Write("Story %d is full: a story holds %d pages", story, kPagesPerStory);
        return false;
    }
    s.pages[s.count++] = page;
    return true;
}

// Refusing a bad number keeps m_story a valid index, which CurrentPage and ShowPage rely on
// without checking.
void CStoryPlayer::SetStory(int story) {
    if (story < 0 || story >= kStories) {
        kivLog::Write("Story: there is no story %d", story);
        return;
    }
    m_story = story;
}

int CStoryPlayer::GetPageCount(int story) const {
    return story >= 0 && story < kStories ? m_stories[story].count : 0;
}

// Null for a story without pages or once m_page has passed the last one, so callers test the
// result.
IPage* CStoryPlayer::CurrentPage() const {
    const Story& s = m_stories[m_story];
    return m_page >= 0 && m_page < s.count ? s.pages[m_page] : nullptr;
}

// =====================================================================================
// Pages

void CStoryPlayer::Begin() {
    m_page = 0;
    m_background = kOpaqueBlack;
    m_textColour = kivColour_White;
    ShowPage(0);
}

// The old page's Leave runs while its sprites still exist. The reset comes before Setup, so that
// the lines, sprites and fade step chosen there survive. An empty story finishes at once, since
// index 0 already equals its count.
void CStoryPlayer::ShowPage(int index) {
    const Story& s = m_stories[m_story];
    if (index > 0 && index - 1 < s.count) s.pages[index - 1]->Leave();
    if (index == s.count - 1) {
        if (m_host) m_host->HideSkipButton();
    } else if (index >= s.count) {
        if (m_host) m_host->FinishStory();
        return;
    }
    m_phase = ePhase_Entering;
    m_revealed = 0;
    m_fade = 0;
    m_fadeStep = kDefaultFadeStep;
    m_textX = 0;
    m_textY = 0;
    m_lineCount = 0;
    ReleaseSprites();
    s.pages[index]->Setup();
}

void CStoryPlayer::End() {
    if (theSoundBank* sounds = theSoundBank::GetInstance()) sounds->Stop(-1);
    theMusicPlayer* music = theMusicPlayer::GetInstance();
    if (theGameState* state = theGameState::Peek()) {
        // A story ended early may leave RaiseMusic partway, so the volume jumps straight to the
        // player's setting.
        if (kivSoundTrack* track = music->GetCurrentTrack()) track->SetVolume(state->musicVolume);
        music->SetVolume(state->musicVolume);
    }
    g_VillagerManager.Init();
    ReleaseSprites();
}

// Also moves the line added last, if there is one. After a position of (400, 300), two AddLine
// calls give y 300 and 324; a new position of (400, 500) then moves the second line to 500, and
// the next line lands at 524.
void CStoryPlayer::SetTextPosition(int x, int y) {
    m_textX = x;
    m_textY = y;
    if (m_lineCount > 0) m_lines[m_lineCount - 1] = {m_lines[m_lineCount - 1].stringId, x, y};
}

bool CStoryPlayer::AddLine(int stringId) {
    if (m_lineCount >= kLines) {
        kivLog::Write("Story: line %d refused, a page holds %d lines", stringId, kLines);
        return false;
    }
    Line line{stringId, m_textX, m_textY};
    if (m_lineCount > 0) {
        line.x = m_lines[m_lineCount - 1].x;
        line.y = m_lines[m_lineCount - 1].y + kLineSpacing;
    }
    m_lines[m_lineCount++] = line;
    return true;
}

// The index is good only until ReleaseSprites empties the array for the next page.
int CStoryPlayer::AddSprite(int image, int x, int y, int cell) {
    if (m_spriteCount >= kSprites) {
        kivLog::Write("Story: picture %d refused, a page holds %d pictures", image, kSprites);
        return -1;
    }
    Sprite sprite;
    sprite.image = image;
    sprite.cell = cell;
    sprite.x = static_cast<float>(x);
    sprite.y = static_cast<float>(y);
    if (image != 0)
        if (theImageTable* images = theImageTable::GetInstance()) sprite.picture = images->GetImage(image);
    m_sprites[m_spriteCount] = sprite;
    return m_spriteCount++;
}

void CStoryPlayer::ReleaseSprites() {
    theImageTable* images = theImageTable::GetInstance();
    for (int i = 0; i < m_spriteCount; ++i)
        if (m_sprites[i].picture && images) images->ReleaseImage(m_sprites[i].image, true);
    for (Sprite& s : m_sprites) s = Sprite{};
    m_spriteCount = 0;
}

void CStoryPlayer::SetSpriteAlpha(int index, float alpha) {
    if (IsValidSprite(index)) m_sprites[index].alpha = alpha;
}

float CStoryPlayer::GetSpriteAlpha(int index) const { return IsValidSprite(index) ? m_sprites[index].alpha : 0.0f; }

// A request made during a fade is dropped, so a page may repeat the call without restarting it,
// but a new target has to wait.
void CStoryPlayer::FadeSpriteTo(int index, float target, int steps) {
    if (!IsValidSprite(index) || m_sprites[index].fading) return;
    Sprite& s = m_sprites[index];
    s.target = target;
    s.stepsLeft = steps;
    s.fading = true;
}

void CStoryPlayer::ShowOkButton() {
    if (m_host) m_host->ShowOkButton();
}

// =====================================================================================
// Frames

void CStoryPlayer::Update() {
    if (IPage* page = CurrentPage()) page->Update();
    // Hidden on every update and shown again only while waiting, so no other phase has to take the
    // caption away.
    if (m_host) m_host->HideCaption();
    switch (m_phase) {
    case ePhase_Entering:
        if (IPage* page = CurrentPage(); !page || page->FadeIn()) m_phase = ePhase_Revealing;
        break;
    case ePhase_Revealing:
        m_fade += m_fadeStep;
        if (m_fade >= 1.0f) {
            // One extra fade cycle runs after the last line. At the default step of 0.01 a cycle
            // takes about 100 updates, so two lines need about 300 before the page waits for a
            // click.
            if (m_revealed < m_lineCount) {
                m_fade = 0;
                ++m_revealed;
            } else {
                m_phase = ePhase_Waiting;
            }
        }
        break;
    case ePhase_Waiting:
        if (!IsIntroductionLastPage() && m_host) m_host->ShowCaption();
        break;
    case ePhase_Leaving:
        if (IPage* page = CurrentPage(); !page || page->FadeOut()) {
            ++m_page;
            ShowPage(m_page);
        }
        // After ShowPage the fade is already 0, and the clamp keeps it from going negative for the
        // new page.
        m_fade = std::max(0.0f, m_fade - kLeaveFadeStep);
        break;
    default:
        break;
    }
    StepSpriteFades();
    RaiseMusic();
}

void CStoryPlayer::StepSpriteFades() {
    for (int i = 0; i < m_spriteCount; ++i) {
        Sprite& s = m_sprites[i];
        if (!s.fading) continue;
        // Dividing the remaining distance by the remaining steps gives even steps: from 0 to 1 in
        // 4 steps, alpha goes 0.25, 0.5, 0.75, 1. With 0 steps the division is skipped and the
        // target is set at once.
        if (s.stepsLeft >= 1) s.alpha += (s.target - s.alpha) / static_cast<float>(s.stepsLeft);
        --s.stepsLeft;
        if (s.stepsLeft < 1) {
            s.alpha = s.target;
            s.fading = false;
        }
    }
}

void CStoryPlayer::FinishSpriteFades() {
    for (int i = 0; i < m_spriteCount; ++i) {
        Sprite& s = m_sprites[i];
        if (!s.fading) continue;
        s.alpha = s.target;
        s.stepsLeft = 0;
        s.fading = false;
    }
}

// Only ever raises the volume, by 0.05 an update, and stops at the setting; from 0 to a setting of
// 0.5 takes about ten updates.
void CStoryPlayer::RaiseMusic() {
    theGameState* state = theGameState::Peek();
    if (!state) return;
    theMusicPlayer* music = theMusicPlayer::GetInstance();
    if (music->GetVolume() >= state->musicVolume) return;
    music->SetVolume(std::min(music->GetVolume() + kMusicRise, state->musicVolume));
    if (kivSoundTrack* track = music->GetCurrentTrack()) track->SetVolume(music->GetVolume());
}

// The first click completes a page that is still entering or revealing, and the next one sends it
// away. While a page leaves, a click only finishes its sprite fades. The fade starts from 1 on
// leaving because LineAlpha then uses it for all lines.
void CStoryPlayer::OnClick() {
    if (IsIntroductionLastPage()) return;
    if (m_phase == ePhase_Waiting) {
        m_fade = 1.0f;
        m_phase = ePhase_Leaving;
        return;
    }
    FinishSpriteFades();
    if (m_phase == ePhase_Leaving) return;
    if (IPage* page = CurrentPage()) page->OnClick();
    m_revealed = m_lineCount;
    m_phase = ePhase_Waiting;
}

int CStoryPlayer::LineAlpha(int index) const {
    if (index < 0 || index >= m_lineCount) return 0;
    switch (m_phase) {
    case ePhase_Revealing:
        if (index < m_revealed) return 255;
        // Only the line now being revealed is partly visible: a fade of 0.5 gives alpha 127.
        if (index == m_revealed) return static_cast<int>(m_fade * 255.0f);
        return 0;
    case ePhase_Waiting: return 255;
    case ePhase_Leaving: return static_cast<int>(m_fade * 255.0f);
    default: return 0;
    }
}

void CStoryPlayer::Draw() {
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    // Background first, then sprites in the order they were added, then text on top.
    screen->FillRectColour({0, 0, screen->GetWidth(), screen->GetHeight()}, m_background);
    for (int i = 0; i < m_spriteCount; ++i) {
        const Sprite& s = m_sprites[i];
        if (s.image == 0) {
            if (IPage* page = CurrentPage()) page->DrawSprite(i);
            continue;
        }
        // A missing picture leaves the page black rather than showing the placeholder.
        if (!s.picture || s.picture->IsPlaceholder()) continue;
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        if (auto* grid = dynamic_cast<kivImageGrid*>(s.picture))
            screen->DrawCellAlphaScaled(grid, x, y, s.cell, s.alpha, 100, true);
        else
            screen->DrawImageAlphaScaled(s.picture, x, y, s.alpha, 100, true);
    }
    kivFont* font = theStringTable::Font(kLineFont);
    for (int i = 0; i < m_lineCount; ++i) {
        const int alpha = LineAlpha(i);
        if (alpha <= 0) continue;
        const Line& line = m_lines[i];
        screen->DrawTextCentred(theStringTable::GetString(line.stringId), line.x, line.y,
                                WithAlpha(m_textColour, alpha), font);
    }
}
