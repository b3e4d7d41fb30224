/*
 * Opens video through a replaceable display system, trying a second time while a separate
 * connection is held.
 */
#include "platform/DisplayOpen.h"

#include <SDL.h>

#include <atomic>

#include "platform/DisplayHold.h"

namespace platform {
namespace {

class SdlDisplay final : public DisplaySystem {
public:
    bool OpenVideo(std::string* error) override {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
        *error = SDL_GetError();
        return false;
    }
    std::shared_ptr<void> HoldDisplay() override {
        auto hold = std::make_shared<DisplayHold>();
        // An unconnected hold becomes null, which ends OpenDisplay with the first open's reason
        // kept.
        if (!hold->IsHeld()) return nullptr;
        return hold;
    }
};

SdlDisplay g_sdlDisplay;
std::atomic<DisplaySystem*> g_display{&g_sdlDisplay};

}  // namespace

void UseDisplaySystem(DisplaySystem* system) { g_display = system ? system : &g_sdlDisplay; }

bool OpenDisplay(std::string* error) {
    DisplaySystem& display = *g_display.load();
    error->clear();
    if (display.OpenVideo(error)) return true;
    // Lives until the function returns, so it spans the whole second open.
    const std::shared_ptr<void> hold = display.HoldDisplay();
    if (!hold) return false;
    if (!display.OpenVideo(error)) return false;
    // SdlDisplay leaves *error alone on success, so the first failure's text is still there.
    error->clear();
    return true;
}

}  // namespace platform
