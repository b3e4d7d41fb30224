#include "screens/theLoadingScene.h"

#include "core/theGameState.h"
#include "core/theLogos.h"
#include "engine/kivImage.h"
#include "engine/kivRandom.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "services/theImageTable.h"
#include "services/theStatusBars.h"
#include "services/theStringTable.h"

namespace {
constexpr int kBackgroundImage = eImage_loading;
constexpr int kBarImage = eImage_LoadSceneBarBG;
constexpr int kBrandImage = eImage_kivLogo;
constexpr int kLoadingMeter = 13;
constexpr int kCaptionString = eSayLoading;   // eSayLoading
constexpr eFont kTipFont = eFont::Bold32;
constexpr uint32_t kTextColour = kivPackColour(5, 76, 128, 255);

kivTextControl* MakeLabel(kivScene* scene, int x, int y, int stringId, kivFont* font) {
    auto* label = new kivTextControl(scene, x, y, theStringTable::GetString(stringId), kivAlign_Centre, font, 1.0f);
    label->SetColours(kTextColour, 0);
    scene->AddChild(label);
    return label;
}
}  // namespace

theLoadingScene::theLoadingScene() {
    theGameState* state = theGameState::Peek();
    m_x0 = state ? state->GetScreenOffsetX() : 0;
    m_tipId = kFirstTip + RandomInt(kTipCount);
    m_caption = MakeLabel(this, m_x0 + 524, 550, kCaptionString, theStringTable::Font(eFont::Regular24));
    m_tip = MakeLabel(this, m_x0 + 512, 338, m_tipId, theStringTable::Font(kTipFont));
    theLogos::Load();
    // The splash shows before this screen: its pictures are decoded meanwhile on the
    // loader thread, so that its first frame does not wait for them.
    if (theImageTable* images = theImageTable::GetInstance()) {
        for (int id : {kBackgroundImage, kBarImage, kBrandImage}) images->Keep(id, kivDecode::Later);
        for (int id : theStatusBars::GetMeterImages(kLoadingMeter)) images->Keep(id, kivDecode::Later);
    }
}

theLoadingScene::~theLoadingScene() { DeleteChildren(); }

void theLoadingScene::Update() {
    ++m_progress;
    theGameState* state = theGameState::Peek();
    if (m_progress >= kHandOverProgress && state && state->GetGameMode() != kMenuMode) state->SetGameMode(kMenuMode);
}

// The screen is cleared first: a background picture smaller than the window would
// otherwise leave the splash showing around it.
void theLoadingScene::Draw() {
    kivScreen* screen = GetScreen();
    theImageTable* images = theImageTable::GetInstance();
    if (!screen || !images) return;
    const int width = screen->GetWidth(), height = screen->GetHeight();
    screen->FillRectColour(kivRect{0, 0, width, height}, kivColour_Black);
    // Pictures asked ahead and still on their way are taken now: a frame without the
    // background would flash black (after the splash they have long arrived).
    for (int id : {kBackgroundImage, kBarImage, kBrandImage}) images->Preload(id);
    for (int id : theStatusBars::GetMeterImages(kLoadingMeter)) images->Preload(id);
    kivImage* background = images->GetImage(kBackgroundImage);
    const int frameWidth = background ? background->GetWidth() : 0;
    images->DrawImage(kBackgroundImage, (width - frameWidth) / 2, 0, 1.0f, 100);
    images->DrawImage(kBarImage, m_x0 + 375, 500, 1.0f, 100);
    if (theStatusBars* bars = theStatusBars::GetInstance()) bars->DrawMeter(kLoadingMeter, m_progress);
    theLogos::DrawLoadingLogo(m_x0 + 690, 500);
    images->DrawImage(kBrandImage, width - 190, height - 200, 1.0f, 100);
}
