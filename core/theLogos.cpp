/*
 * Loads two optional images through the loadImage link and draws them through drawImage at fixed
 * screen places. An image stays null when its file, the game state or the link is absent, and
 * drawing a null image does nothing, so callers need no test first.
 */
#include "core/theLogos.h"

#include <string>

#include "core/theSubsystemLinks.h"
#include "engine/kivGameState.h"
#include "platform/PlatformPaths.h"

namespace {

std::shared_ptr<void> g_menuLogo;
std::shared_ptr<void> g_loadingLogo;

std::shared_ptr<void> LoadIfPresent(const char* name) {
    kivGameState* state = kivGameState::GetInstance();
    const auto& load = theSubsystemLinks::Get().loadImage;
    if (!state || !load) return nullptr;
    std::string path = state->GetImagePath(name);
    // The file test keeps an absent optional logo from reaching the loader at all.
    return platform::FileExists(path) ? load(path) : nullptr;
}

void Draw(const std::shared_ptr<void>& image, int x, int y) {
    const auto& draw = theSubsystemLinks::Get().drawImage;
    if (image && draw) draw(image.get(), x, y);
}

}  // namespace

void theLogos::Load() {
    g_menuLogo = LoadIfPresent("menu_logo.png");
    g_loadingLogo = LoadIfPresent("loading_logo.png");
}

void theLogos::Free() {
    g_loadingLogo.reset();
    g_menuLogo.reset();
}

void theLogos::DrawMenuLogo() { Draw(g_menuLogo, 500, 438); }

void theLogos::DrawLoadingLogo(int, int) { Draw(g_loadingLogo, 242, 226); }

bool theLogos::HasMenuLogo() { return g_menuLogo != nullptr; }

bool theLogos::HasLoadingLogo() { return g_loadingLogo != nullptr; }
