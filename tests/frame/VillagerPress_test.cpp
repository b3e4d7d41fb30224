// A press on a walking villager, in the generated house as the game draws it: wherever
// its figure is on the frame just drawn, while the villagers walk and the view glides, a
// press there takes that villager. Presses are tested against the places the frame shows,
// not against where the next frame will put the figures, nor against older places.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/theGameState.h"
#include "engine/kivClock.h"
#include "engine/kivEventManager.h"
#include "engine/kivLayerCache.h"
#include "engine/kivScreen.h"
#include "screens/theMainScene.h"
#include "tests/support/PlayedHouse.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CCamera.h"

namespace {

using namespace playedhouse;

// The screen as the world layer left it, drawn at once (not through its cache).
struct Capture {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    static void Take(void* context, SDL_Surface* s, const kivRect&) {
        auto* c = static_cast<Capture*>(context);
        c->width = s->w;
        c->height = s->h;
        c->pixels.resize(static_cast<size_t>(s->w) * s->h);
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&c->pixels[static_cast<size_t>(y) * s->w], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<size_t>(s->w) * 4);
    }
};

Capture Draw(theMainScene* scene) {
    Capture c;
    kivLayerCache& layer = scene->GetWorldLayer();
    layer.SetObserver(&Capture::Take, &c);
    scene->Render();
    layer.SetObserver(nullptr, nullptr);
    return c;
}

// The screen pixels of the villager's figure in the frame as it stands: the frame drawn
// with the figure, less the frame drawn without it. The figure is drawn for this 1 pixel
// higher and lifted by -1, which puts it on the same pixels without the shadow at its
// feet (a shadow is no part of the villager).
std::vector<kivPoint> FigurePixels(theMainScene* scene, CVillager& v) {
    const int32_t y = v.y, lift = v.verticalOffset, posture = v.posture;
    v.y = y - 1;
    v.verticalOffset = lift - 1;
    const Capture with = Draw(scene);
    v.y = y;
    v.verticalOffset = lift;
    v.posture = 4;  // not drawn
    const Capture without = Draw(scene);
    v.posture = posture;
    std::vector<kivPoint> figure;
    for (int py = 0; py < with.height; ++py)
        for (int px = 0; px < with.width; ++px) {
            const size_t at = static_cast<size_t>(py) * with.width + px;
            if (((with.pixels[at] ^ without.pixels[at]) & 0xFFFFFFu) != 0) figure.push_back({px, py});
        }
    return figure;
}

TEST(VillagerPress, APressAnywhereOnAWalkingFigureTakesThatVillager) {
    House& house = Game(KIV_GAMEDATA_DIR);
    SettledFamily(kNoonPacific);
    theMainScene* scene = theMainScene::GetInstance();
    ShowTheHouse(scene);
    kivEventManager* events = kivEventManager::GetInstance();
    // A woman and a child, well apart, each walking across the house.
    struct Walker {
        int slot;
        WorldPoint from, to;
    };
    const Walker walkers[] = {{g_VillagerManager.SpawnVillager(-1, 1, 400), {1250, 1350}, {1650, 1500}},
                              {g_VillagerManager.SpawnVillager(-1, 0, 150), {1250, 1550}, {1650, 1400}}};
    for (const Walker& w : walkers) {
        CVillager* v = g_VillagerManager.GetHouseholdMember(w.slot);
        ASSERT_NE(v, nullptr);
        v->SetFeetPos(w.from.x, w.from.y);
        v->ClearCommandQueue(false);
        v->PushWalkTo(w.to.x, w.to.y, 240, 0);
        v->StartCommand();
    }
    ASSERT_FALSE(CVillager::IsGamePaused());
    scene->OnCharKey('5');  // the view glides meanwhile
    kivLayerCache& layer = scene->GetWorldLayer();
    layer.SetEnabled(false);

    constexpr int kFrames = 45;
    int moved = 0, viewMoved = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        const WorldPoint before = g_VillagerManager.GetHouseholdMember(walkers[0].slot)->GetFeetPos();
        const int viewBefore = g_Camera.GetX();
        scene->SetNextSlowPass(static_cast<uint32_t>(kivClock::Now()) + 2);
        scene->Tick();
        scene->Render();
        house.screen->EndFrame();
        moved += g_VillagerManager.GetHouseholdMember(walkers[0].slot)->GetFeetPos().x != before.x;
        viewMoved += g_Camera.GetX() != viewBefore;
        if (frame % 3 != 0) continue;
        for (const Walker& w : walkers) {
            CVillager& v = *g_VillagerManager.GetHouseholdMember(w.slot);
            const std::vector<kivPoint> figure = FigurePixels(scene, v);
            ASSERT_GT(figure.size(), 300u) << "frame " << frame << ": the figure of slot " << w.slot << " is not drawn";
            // Each press as the player makes it: it takes the villager and drags no view.
            int missed = 0;
            for (const kivPoint& p : figure) {
                events->DispatchMouse(kivMouse_LeftDown, p.x, p.y);
                missed += theGameState::Peek()->selectedVillager != w.slot || scene->IsDraggingView();
                events->DispatchMouse(kivMouse_LeftUp, p.x, p.y);
            }
            EXPECT_EQ(missed, 0) << "frame " << frame << ": presses on " << missed << " of the " << figure.size()
                                 << " pixels of slot " << w.slot << "'s figure miss it";
        }
        scene->OnCharKey('5');  // a press stops the view: it glides on
    }
    layer.SetEnabled(true);
    EXPECT_GT(moved, kFrames / 2) << "the woman hardly walked";
    EXPECT_GT(viewMoved, 5) << "the view hardly moved";
    g_Camera.Stop();
    g_VillagerManager.Init();
}

}  // namespace
