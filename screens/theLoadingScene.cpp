#include "screens/theLoadingScene.h"

#include <algorithm>

#include "core/theGameState.h"
#include "engine/kivScreen.h"
#include "services/theStringTable.h"

namespace {
constexpr int kLoadingCaption = 1758;  // eSayLoading, "Loading..."
constexpr int kCaptionFont = 2;        // Segoe32Bold
constexpr int kBarX = 375;
constexpr int kBarY = 500;
constexpr int kBarWidth = 290;
constexpr int kBarHeight = 20;
constexpr uint32_t kBarBackground = 0xFF323232u;  // dark grey
constexpr uint32_t kBarFill = 0xFFDCDCDCu;        // light grey
}  // namespace

theLoadingScene::theLoadingScene() : CPlaceholderScene("Loading", 0xFF555555u) {}

void theLoadingScene::Update() {
    ++m_progress;
    theGameState* state = theGameState::Peek();
    if (m_progress >= kHandOverProgress && state && state->GetGameMode() != kMenuMode) state->SetGameMode(kMenuMode);
}

void theLoadingScene::Draw() {
    DrawBackground();
    theGameState* state = theGameState::Peek();
    int x0 = state ? state->GetScreenOffsetX() : 0;
    DrawProgressBar(x0 + kBarX, kBarY);
    DrawCentredText(theStringTable::GetString(kLoadingCaption), x0 + 524, 550, kCaptionFont);
}

// The bar clamps the value to 0..100, so the frames past 100 show it full.
void theLoadingScene::DrawProgressBar(int x, int y) {
    kivScreen* screen = GetScreen();
    if (!screen) return;
    int filled = kBarWidth * std::clamp(m_progress, 0, 100) / 100;
    screen->FillRectColour(kivRect{x, y, x + kBarWidth, y + kBarHeight}, kBarBackground);
    screen->FillRectColour(kivRect{x, y, x + filled, y + kBarHeight}, kBarFill);
}
