// A minute of play in the generated house, every frame drawn twice: once through the
// cached world layer and once with the cache off, from the same state. The two layers must
// be the same pixels, while the cache composes again only a part of the layer. (They are
// compared as the layer is put on the screen: the rain moves its streaks as it draws them,
// so a frame drawn twice differs in the rain.)
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/kivClock.h"
#include "engine/kivScreen.h"
#include "screens/theMainScene.h"
#include "tests/support/PlayedHouse.h"
#include "villagers/CVillagerManager.h"
#include "world/CCamera.h"
#include "world/CFurnitureManager.h"
#include "world/CWeather.h"

namespace {

using namespace playedhouse;

// The screen as the layer left it.
struct Capture {
    std::vector<uint32_t> pixels;
    int width = 0;
    static void Take(void* context, SDL_Surface* s, const kivRect&) {
        auto* c = static_cast<Capture*>(context);
        c->width = s->w;
        c->pixels.resize(static_cast<size_t>(s->w) * s->h);
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&c->pixels[static_cast<size_t>(y) * s->w], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<size_t>(s->w) * 4);
    }
};

void Save(const Capture& c, SDL_Surface* like, const char* file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceFrom(const_cast<uint32_t*>(c.pixels.data()), c.width,
                                              static_cast<int>(c.pixels.size()) / c.width, 32, c.width * 4,
                                              like->format->Rmask, like->format->Gmask, like->format->Bmask, 0);
    SDL_SaveBMP(s, file);
    SDL_FreeSurface(s);
}

// What the script does at a frame: things a player and the game do to the house.
struct Step {
    int frame;
    const char* what;
    void (*act)();
};

int g_cameraX = 1400;

const Step kScript[] = {
    {150, "the camera scrolls", [] { g_Camera.CenterOn(g_cameraX += 24, 1400, false); }},
    {151, "the camera scrolls on", [] { g_Camera.CenterOn(g_cameraX += 24, 1410, false); }},
    {300, "a villager is selected", [] { g_VillagerManager.SelectVillager(0); }},
    {420, "an object moves", [] { g_furnitureManager.Object(5).x += 16; }},
    {421, "an object turns", [] { g_furnitureManager.Object(9).direction = (g_furnitureManager.Object(9).direction + 1) % 4; }},
    {600, "the last object goes", [] { g_furnitureManager.RemoveLastObject(); }},
    {750, "nobody is selected", [] { g_VillagerManager.DeselectAll(); }},
    {900, "the rain stops", [] { g_Weather.SetWeather(0, 0); }},
    // The clock's jump ends the clear spell, and the sky would pick the next at random:
    // snow among them. The spell is set, as every other here.
    {1200, "the day comes", [] {
         kivClock::SetFake(kNoonPacific);
         g_Weather.SetWeather(eWeather_Clear, 0);
     }},
    {1350, "a storm", [] { g_Weather.SetWeather(eWeather_Storm, 600); }},
    // (Not snow: settled flakes melt as they are drawn, so a frame drawn twice differs.)
    {1500, "fog comes", [] { g_Weather.SetWeather(eWeather_Fog, 600); }},
};

TEST(WorldLayer, AMinuteOfPlayShowsTheSamePixelsWithAndWithoutTheCache) {
    House& house = Game(KIV_GAMEDATA_DIR);
    FullHouse(kNightPacific, 2, 8, 6, 160);
    theMainScene* scene = theMainScene::GetInstance();
    ShowTheHouse(scene);
    kivLayerCache& layer = scene->GetWorldLayer();
    SDL_Surface* surface = house.screen->GetSurface();
    const kivRect view{g_ViewRect.left, g_ViewRect.top, g_ViewRect.right, g_ViewRect.bottom};
    const int64_t viewPixels = static_cast<int64_t>(view.right - view.left) * (view.bottom - view.top);

    constexpr int kFrames = 60 * kFramesPerSecond;
    size_t step = 0;
    int drawnWhole = 0;
    Capture cached, direct;
    int64_t composed = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        if ((frame + 1) % kFramesPerSecond == 0) kivClock::Advance(1);
        while (step < std::size(kScript) && kScript[step].frame == frame) kScript[step++].act();
        scene->Tick();
        layer.SetEnabled(true);
        layer.SetObserver(&Capture::Take, &cached);
        scene->Render();
        drawnWhole += layer.WasDrawnWhole();
        composed += layer.GetComposedPixels();
        layer.SetEnabled(false);
        layer.SetObserver(&Capture::Take, &direct);
        scene->Render();
        layer.SetObserver(nullptr, nullptr);
        ASSERT_EQ(cached.pixels.size(), direct.pixels.size());
        size_t at = 0;
        while (at < direct.pixels.size() && direct.pixels[at] == cached.pixels[at]) ++at;
        if (at != direct.pixels.size()) {
            Save(direct, surface, "world-layer-direct.bmp");
            Save(cached, surface, "world-layer-cached.bmp");
            ADD_FAILURE() << "frame " << frame << " (after \"" << (step ? kScript[step - 1].what : "the start")
                          << "\"): the cached frame differs first at (" << at % surface->w << ", "
                          << at / surface->w << "): " << std::hex << cached.pixels[at] << " instead of " << direct.pixels[at]
                          << "; both frames are in world-layer-{cached,direct}.bmp";
            break;
        }
        house.screen->EndFrame();
    }
    layer.SetEnabled(true);
    layer.SetObserver(nullptr, nullptr);
    EXPECT_EQ(step, std::size(kScript)) << "the script did not run to its end";
    // Drawn whole: the first frame and the camera's two moves.
    EXPECT_LE(drawnWhole, 3);
    EXPECT_LT(composed, kFrames * viewPixels / 2) << "the layer was composed again nearly whole every frame";
    RecordProperty("composed_share_percent", static_cast<int>(composed * 100 / (kFrames * viewPixels)));
    std::printf("world layer: %d frames drawn whole, %.1f %% of the layer composed again on average\n", drawnWhole,
                100.0 * static_cast<double>(composed) / static_cast<double>(kFrames * viewPixels));
}

}  // namespace
