/*
 * Builds the three introduction pages on the shared story player. Each page's Setup gives the
 * player its sprites, text position and lines. FadeIn then holds the text back until the pictures
 * have reached their final alpha, and sets the speed at which the lines fade. The pages keep only
 * the sprite handles they need for fading.
 */
#include "screens/CIntroPages.h"

#include "core/theGameState.h"
#include "services/theImageIds.h"
#include "services/theMusicPlayer.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"

namespace {
constexpr int kHillImage = eImage_Hill;
constexpr int kHouseImage = eImage_House;
constexpr int kMenuTrack = 0;
constexpr int kCrossFadeFrames = 30;
constexpr float kLineFadeStep = 0.03f;

// string ids of the lines, in the order the pages show them
constexpr int kPage1Line1 = eIntroPage1Line1;
constexpr int kPage2Line1 = eIntroPage2Line1;
constexpr int kPage2Line2 = eIntroPage2Line2;
constexpr int kPage3Line1 = eIntroPage3Line1;
constexpr int kPage3Line2 = eIntroPage3Line2;
constexpr int kPage3Line3 = eIntroPage3Line3;
constexpr int kEmptyLine = 0;

// Peek does not create the game state, so without one the pages are laid out from x 0.
int X0() {
    theGameState* state = theGameState::Peek();
    return state ? state->GetScreenOffsetX() : 0;
}

CStoryPlayer& Player() { return g_StoryPlayer; }
}  // namespace

CIntroPage1 g_IntroPage1;
CIntroPage2 g_IntroPage2;
CIntroPage3 g_IntroPage3;

// The player receives the addresses of the global page objects, and the order of these calls is
// the order of the pages.
void AddIntroductionPages(CStoryPlayer& player) {
    player.AddPage(0, &g_IntroPage1);
    player.AddPage(0, &g_IntroPage2);
    player.AddPage(0, &g_IntroPage3);
}

// Page 1: one line on black, with the menu music.

void CIntroPage1::Setup() {
    Player().SetTextPosition(X0() + 512, 384);
    Player().AddLine(kPage1Line1);
    theMusicPlayer* music = theMusicPlayer::GetInstance();
    // A menu track that is already current plays on, so it does not start over from the beginning.
    if (!music->IsCurrentTrack(kMenuTrack)) {
        music->Stop();
        music->PlayTrack(kMenuTrack);
    }
}

void CIntroPage1::Leave() {
    if (theSoundBank* sounds = theSoundBank::GetInstance()) sounds->Stop(eSound_BirdsLoop);
}

bool CIntroPage1::FadeIn() {
    Player().SetFadeStep(kLineFadeStep);
    return true;
}

// Page 2: the hill fades in before its two lines.

void CIntroPage2::Setup() {
    const int x0 = X0();
    m_hill = Player().AddSprite(kHillImage, x0, 0, 0);
    Player().AddSprite(eImage_NoGraphic, 0, 0, 0);
    // The hill starts invisible, because FadeIn raises it from here to full alpha.
    Player().SetSpriteAlpha(m_hill, 0.0f);
    Player().SetTextPosition(x0 + 249, 130);
    Player().AddLine(kPage2Line1);
    Player().AddLine(kPage2Line2);
}

bool CIntroPage2::FadeIn() {
    Player().FadeSpriteTo(m_hill, 1.0f, kCrossFadeFrames);
    // The exact comparison relies on the fade landing on 1.0; until then the lines wait.
    if (Player().GetSpriteAlpha(m_hill) != 1.0f) return false;
    Player().SetFadeStep(kLineFadeStep);
    return true;
}

// Page 3: the hill gives way to the house; the page waits for OK once the last, empty
// line has come.

void CIntroPage3::Setup() {
    const int x0 = X0();
    m_hill = Player().AddSprite(kHillImage, x0, 0, 0);
    m_house = Player().AddSprite(kHouseImage, x0, 0, 0);
    Player().AddSprite(eImage_NoGraphic, 0, 0, 0);
    Player().SetSpriteAlpha(m_house, 0.0f);
    Player().SetTextPosition(x0 + 801, 41);
    Player().AddLine(kPage3Line1);
    Player().AddLine(kPage3Line2);
    Player().SetTextPosition(x0 + 400, 618);
    Player().AddLine(kPage3Line3);
    Player().AddLine(kEmptyLine);
    Player().SetTextPosition(x0 + 400, 512);
}

bool CIntroPage3::FadeIn() {
    Player().FadeSpriteTo(m_house, 1.0f, kCrossFadeFrames);
    Player().FadeSpriteTo(m_hill, 0.0f, kCrossFadeFrames);
    // Both fades take the same number of frames, so testing the house alone is enough.
    if (Player().GetSpriteAlpha(m_house) != 1.0f) return false;
    Player().SetFadeStep(kLineFadeStep);
    return true;
}

void CIntroPage3::Update() {
    // The empty line counts too: OK appears when all four lines are revealed, not after the third.
    if (Player().GetRevealed() >= Player().GetLineCount()) Player().ShowOkButton();
}

bool CIntroPage3::FadeOut() {
    // After a finished cross-fade the hill is already at 0 and this ends at once; otherwise the
    // rest of its fade is waited for.
    Player().FadeSpriteTo(m_hill, 0.0f, kCrossFadeFrames);
    return Player().GetSpriteAlpha(m_hill) == 0.0f;
}
