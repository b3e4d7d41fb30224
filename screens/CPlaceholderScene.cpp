/*
 * Fills the screen with one colour and centres the scene's name on it. The background and the
 * centred text are separate helpers, so a derived scene can reuse them under its own content.
 */
#include "screens/CPlaceholderScene.h"

#include "core/theGameState.h"
#include "engine/kivScreen.h"
#include "services/theStringTable.h"

namespace {
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr eFont kNameFont = eFont::Bold32;
}  // namespace

CPlaceholderScene::CPlaceholderScene(const char* name, uint32_t background)
    : m_name(name), m_background(background) {}

void CPlaceholderScene::Draw() {
    DrawBackground();
    // The text starts 16 pixels above the middle, which centres a line about 32 pixels high.
    if (kivScreen* screen = GetScreen())
        DrawCentredText(m_name, screen->GetWidth() / 2, screen->GetHeight() / 2 - 16, kNameFont);
}

void CPlaceholderScene::DrawBackground() {
    kivScreen* screen = GetScreen();
    if (!screen) return;
    screen->FillRectColour(kivRect{0, 0, screen->GetWidth(), screen->GetHeight()}, m_background);
}

void CPlaceholderScene::DrawCentredText(const char* text, int x, int y, eFont fontIndex) {
    kivScreen* screen = GetScreen();
    kivFont* font = theStringTable::Font(fontIndex);
    if (screen && font) screen->DrawTextCentred(text, x, y, kWhite, font);
}

bool CPlaceholderScene::OnKey(int type, int code, int /*character*/) {
    // A negative escape mode leaves Esc unhandled; otherwise the key is consumed even without a
    // game state.
    if (m_escapeMode < 0 || type != kivKey_Pressed || code != kivKey_Esc) return false;
    if (theGameState* state = theGameState::Peek()) state->SetGameMode(m_escapeMode);
    return true;
}
