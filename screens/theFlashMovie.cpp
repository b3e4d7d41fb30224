/*
 * Keeps one player and the size given to Open in a function-local static, so each static method
 * works on the same movie. Open must come before Draw, because Draw takes the frame's width and
 * height from there. Stop unloads and closes the player but keeps the object for a later Open.
 */
#include "screens/theFlashMovie.h"

#include <cstdint>

#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "screens/CFlashPlayer.h"

namespace {
struct Holder {
    std::unique_ptr<IFlashPlayer> player = std::make_unique<CFlashPlayer>();
    int width = 0;
    int height = 0;
};

Holder& TheHolder() {
    static Holder holder;
    return holder;
}
}  // namespace

bool theFlashMovie::Open(const char* name, int width, int height) {
    Holder& h = TheHolder();
    h.width = width;
    h.height = height;
    if (!h.player->Open(name, width, height)) return false;
    h.player->GotoFrame(0);
    h.player->AfterOpen();
    return true;
}

void theFlashMovie::Draw(int x, int y) {
    Holder& h = TheHolder();
    const uint32_t* pixels = nullptr;
    if (!h.player->RenderFrame(&pixels) || !pixels) return;
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen || h.width <= 0 || h.height <= 0) return;
    const kivRect& clip = screen->GetClipRect();
    // The far corner is x + width - 1 and y + height - 1, summed in 64 bits so that a large
    // position cannot overflow int.
    if (!kivrect::Holds(clip, x, y) || !kivrect::Holds(clip, int64_t{x} + h.width - 1, int64_t{y} + h.height - 1))
        return;
    screen->DrawPixels(x, y, h.width, h.height, pixels, 0);
}

void theFlashMovie::Stop() {
    IFlashPlayer& p = *TheHolder().player;
    p.Unload();
    p.Close();
}

bool theFlashMovie::IsPlaying() { return TheHolder().player->IsPlaying(); }

std::unique_ptr<IFlashPlayer> theFlashMovie::SetPlayer(std::unique_ptr<IFlashPlayer> player) {
    Holder& h = TheHolder();
    std::unique_ptr<IFlashPlayer> old = std::move(h.player);
    h.player = player ? std::move(player) : std::make_unique<CFlashPlayer>();
    return old;
}
