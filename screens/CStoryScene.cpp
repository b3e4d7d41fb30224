/*
 * Puts the story player on screen: it passes clicks, updates and drawing to the player and, as its
 * host, shows or hides the buttons and the caption when asked. Skip, OK and running past the last
 * page all lead to EndStory, which hands over to the adoption mode and saves.
 */
#include "screens/CStoryScene.h"

#include <algorithm>

#include "core/theGameState.h"
#include "core/theStatistics.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivTextControl.h"
#include "screens/theMainScene.h"
#include "services/theImageTable.h"
#include "services/theSoundBank.h"
#include "services/theStringTable.h"
#include "world/CWeather.h"

namespace {
constexpr eFont kButtonFont = eFont::Bold36;
constexpr int kClickSound = eSound_ButtonSwitch;
constexpr int kAdoptionMode = 6;
constexpr int kFirstFamily = 0;
constexpr int kSunbeams = 1;
constexpr int kCaptionId = 2;

// id, image, x, y (x0 added), label string
struct ButtonRow {
    int id, image, x, y, label;
};
// The constructor picks these rows by position, so their order matters.
constexpr ButtonRow kButtons[] = {
    {CStoryScene::kSkipButton, eImage_btn_green, 864, 708, eSaySkipIntro},  // Skip All
    {CStoryScene::kOkButton, eImage_btn_orange, 439, 718, eSayOK},          // OK
};

std::unique_ptr<kivButton> MakeButton(kivScene* scene, const ButtonRow& row, int x0) {
    theImageTable* images = theImageTable::GetInstance();
    auto button = std::make_unique<kivButton>(row.id, images ? images->GetImageGrid(row.image) : nullptr,
                                              x0 + row.x, row.y, scene, false);
    button->SetLabel(theStringTable::GetString(row.label), kivColour_White, kivColour_White, kivColour_White,
                     theStringTable::Font(kButtonFont));
    return button;
}
}  // namespace

// The buttons are only created here; OnActivate attaches Skip, and OK waits until a page asks for
// it.
CStoryScene::CStoryScene() {
    theGameState* state = theGameState::Peek();
    const int x0 = state ? state->GetScreenOffsetX() : 0;
    m_skip = MakeButton(this, kButtons[0], x0);
    m_ok = MakeButton(this, kButtons[1], x0);
    m_caption = new kivTextControl(this, kCaptionId, x0 + 920, 10, theStringTable::GetString(eSayClickToContinue), theStringTable::Font(kButtonFont),
                                   kivAlign_Centre, false, 1.0f);
    m_caption->SetColours(kivPackColour(51, 204, 204, 255), 0);
    AddChild(m_caption);
    m_captionShown = true;
    g_StoryPlayer.SetHost(this);
}

// The buttons belong to their unique_ptrs, so they must leave the child list before DeleteChildren
// or they would be deleted twice. A hidden caption is not a child and has to be deleted here.
CStoryScene::~CStoryScene() {
    if (g_StoryPlayer.GetHost() == this) g_StoryPlayer.SetHost(nullptr);
    RemoveChild(m_skip.get());
    RemoveChild(m_ok.get());
    if (!m_captionShown) delete m_caption;
    DeleteChildren();
}

bool CStoryScene::OnMouse(int type, int /*x*/, int /*y*/) {
    if (type != kivMouse_LeftDown) return false;
    g_StoryPlayer.OnClick();
    return true;
}

bool CStoryScene::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked) return true;
    if (parameter == kSkipButton && g_StoryPlayer.GetStory() == 0) g_Weather.SetWeather(kSunbeams, 0);
    if (parameter == kSkipButton || parameter == kOkButton) {
        if (theSoundBank* sounds = theSoundBank::GetInstance()) sounds->Play(kClickSound);
        EndStory();
    }
    return true;
}

void CStoryScene::Draw() { g_StoryPlayer.Draw(); }

void CStoryScene::Update() { g_StoryPlayer.Update(); }

// The flags and the Skip button are set before Begin, because Begin may call back into this scene:
// a one-page story hides Skip immediately.
void CStoryScene::OnActivate(bool active) {
    if (active) {
        m_okShown = false;
        m_ending = false;
        RemoveChild(m_ok.get());
        if (!FindChild(kSkipButton)) AddChild(m_skip.get());
        g_StoryPlayer.Begin();
        return;
    }
    RemoveChild(m_skip.get());
    RemoveChild(m_ok.get());
}

void CStoryScene::FinishStory() { EndStory(); }

// Only an ending of the story itself starts the family: a scene that merely goes
// inactive (the game closing meanwhile) leaves the family unstarted, stamp 0.
void CStoryScene::EndStory() {
    // Several paths lead here, so the flag lets the ending run once per activation. It is set
    // before SetActive, ahead of anything that call may trigger.
    if (m_ending || !IsActive()) return;
    m_ending = true;
    SetActive(false);
    if (const auto& link = theMainSceneLinks::Get().setAdoptionMode) link(kFirstFamily);
    if (theGameState* state = theGameState::Peek()) {
        state->SetGameMode(kAdoptionMode);
        // At least 1: a stamp of 0 would send Play into the introduction again, over
        // the family that is adopted next.
        const uint32_t seconds = std::max<uint32_t>(1, state->GetElapsedSeconds());
        theStatistics::Get().SetWord(theStatistics::eStat_IdentityStamp, seconds);
        state->SaveAll();
    }
    // When the ending comes from the player's own Update, that call carries on after this one and
    // finds no sprites left to fade.
    g_StoryPlayer.End();
}

// Repeated requests do nothing, so the button is not added as a child twice.
void CStoryScene::ShowOkButton() {
    if (m_okShown) return;
    m_okShown = true;
    AddChild(m_ok.get());
}

void CStoryScene::HideSkipButton() { RemoveChild(m_skip.get()); }

void CStoryScene::ShowCaption() {
    if (m_captionShown) return;
    m_captionShown = true;
    AddChild(m_caption);
}

// While hidden, the caption is no longer a child, and m_captionShown tells the destructor who must
// delete it.
void CStoryScene::HideCaption() {
    if (!m_captionShown) return;
    m_captionShown = false;
    RemoveChild(m_caption);
}
