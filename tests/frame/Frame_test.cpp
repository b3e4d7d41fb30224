// Minutes of play in the generated house as the game puts them on the screen: every frame
// is recorded by the screen's frame cache (the world layer one call of it), composed again
// only where it changed, and held against the same calls drawn at once onto a surface of
// their own, which is drawing everything. The two must be the same pixels, HUD, dialogs,
// hints and the pointer included, while the view is dragged, glides, follows a villager
// and scrolls under a carried one, and while the weather and the time of day change. On
// the rainy night the cache puts the rain down a row at a time as the night reads the
// world layer: still, scrolling, under a box and in a storm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/kivClock.h"
#include "engine/kivDrawListener.h"
#include "engine/kivEventManager.h"
#include "engine/kivLayerCache.h"
#include "engine/kivScreen.h"
#include "events/dialogs/theMessageBoxDlg.h"
#include "screens/theMainScene.h"
#include "services/theStatusLine.h"
#include "tests/support/PlayedHouse.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CCamera.h"
#include "world/CDecorator.h"
#include "world/CInventoryBar.h"
#include "world/CWeather.h"

namespace {

using namespace playedhouse;

void Save(SDL_Surface* s, const char* file) { SDL_SaveBMP(s, file); }

constexpr const char* kClearNight = "the night again, clear";
constexpr const char* kRainyNight = "a rainy night with a note on the status line";
constexpr const char* kDragged = "the view is dragged";
constexpr const char* kGlides = "a number key glides the view";
constexpr const char* kCarried = "a villager is carried toward the edge";
constexpr const char* kBox = "a box is shown over the house";
constexpr const char* kNightStorm = "a storm at night";

// The weather fades by its clock: a clock of the frames played keeps the fades as long in
// frames on a slow machine as on a fast one.
uint32_t g_frameTicks = 0;
uint32_t FrameTicks() { return g_frameTicks; }

// Every command drawn at once onto a surface of its own as it is made: drawing everything.
class DrawEverything : public kivDrawListener {
public:
    explicit DrawEverything(SDL_Surface* surface) : m_surface(surface) {}
    void Hear(kivScreen&, const kivDrawCommand& c) override {
        kivScreen::DrawCommand(m_surface, c.clip, nullptr, c, c.data, c.bytes, c.pitch);
    }

private:
    SDL_Surface* m_surface;
};

// Compares the frame the caches made with the one drawn at once, when the frame ends.
struct FrameCheck {
    SDL_Surface* direct = nullptr;
    SDL_Surface* shown = nullptr;  // what the display was sent
    int frame = 0;
    const char* step = "the start";
    int stepStart = 0;
    bool failed = false;
    int64_t composed = 0;  // pixels composed again, over all frames
    int wholeFrames = 0;
    // On the clear night (rain, fog and snow change enough of the view each frame that
    // drawing all of it again is the cheaper way).
    int64_t clearComposed = 0;
    int clearFrames = 0;
    int lonePixelFrames = 0;  // frames that composed some pixels on their own
    int movedFrames = 0;      // frames that moved the screen's pixels under the view
    // Frames of each step, and those that put the rain down row by row with the night.
    std::map<std::string, int> stepFrames, mixedOverFrames;

    static void Compare(void* context, SDL_Surface* cached, const kivRect&) {
        auto* c = static_cast<FrameCheck*>(context);
        kivLayerCache* cache = kivScreen::GetInstance()->GetFrameCache();
        c->composed += cache->GetComposedPixels();
        c->wholeFrames += cache->WasDrawnWhole();
        c->lonePixelFrames += cache->GetLonePixels() > 0;
        c->movedFrames += cache->GetMovedPixels() > 0;
        ++c->stepFrames[c->step];
        if (cache->GetPixelsMixedOver() > 0) ++c->mixedOverFrames[c->step];
        // From a second in: the night veil first settles after the jump from noon.
        if (std::strcmp(c->step, kClearNight) == 0 && c->frame >= c->stepStart + kFramesPerSecond) {
            c->clearComposed += cache->GetComposedPixels();
            ++c->clearFrames;
        }
        if (c->failed) return;
        // The display is sent only the rectangles said to have changed.
        for (const kivRect& r : cache->GetComposedRects()) {
            SDL_Rect part{static_cast<Sint16>(r.left), static_cast<Sint16>(r.top), static_cast<Uint16>(r.right - r.left),
                          static_cast<Uint16>(r.bottom - r.top)};
            SDL_BlitSurface(cached, &part, c->shown, &part);
        }
        c->Differs(cached, "cached") || c->Differs(c->shown, "shown");
    }

    // The colour bytes are what the display shows; the fourth byte of a pixel is unused.
    bool Differs(SDL_Surface* frame, const char* name) {
        for (int y = 0; y < frame->h; ++y) {
            const auto* a = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch);
            const auto* b = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(direct->pixels) + y * direct->pitch);
            for (int x = 0; x < frame->w; ++x) {
                if (((a[x] ^ b[x]) & 0xFFFFFFu) == 0) continue;
                failed = true;
                Save(frame, (std::string("frame-") + name + ".bmp").c_str());
                Save(direct, "frame-direct.bmp");
                ADD_FAILURE() << "frame " << this->frame << " (after \"" << step << "\"): the " << name
                              << " frame differs first at (" << x << ", " << y << "): " << std::hex << a[x]
                              << " instead of " << b[x] << "; both frames are in frame-{" << name << ",direct}.bmp";
                return true;
            }
        }
        return false;
    }
};

// The left button as the game reads it while the pointer moves: held from a press to its
// release (with no real button down, the first move after a press would count as a release
// outside the window, and no drag would last a frame).
bool g_leftHeld = false;
bool LeftHeld() { return g_leftHeld; }

// The player's hand, as the game's input delivers it: events to the scene, and SDL's
// pointer moved along so that the frame's end draws the cursor there.
void Mouse(int type, kivPoint p) {
    if (type == kivMouse_LeftDown) g_leftHeld = true;
    if (type == kivMouse_LeftUp) g_leftHeld = false;
    SDL_WarpMouse(static_cast<Uint16>(p.x), static_cast<Uint16>(p.y));
    kivEventManager::GetInstance()->DispatchMouse(type, p.x, p.y);
}

kivPoint ScreenPointOf(const CVillager& v) {
    int32_t w = 0, h = 0;
    v.GetScaledSize(&w, &h);
    return {v.x - g_Camera.GetX() + w / 2, v.y - g_Camera.GetY() + h / 2};
}

// A point of bare floor in the view: a press on furniture switches it on or off, and one
// on a villager picks the villager up, and neither drags the view.
kivPoint BareFloorPoint() {
    for (int y = 200; y < 500; y += 20)
        for (int x = 200; x < 600; x += 20)
            if (g_Decorator.ObjectAt(g_Camera.GetX() + x, g_Camera.GetY() + y) < 0 && !g_inventoryBar.HitTest(x, y) &&
                g_VillagerManager.PickVillagerAtScreenPoint(x, y, true, true) == -1)
                return {x, y};
    return {300, 300};
}

struct Play {
    theMainScene* scene = nullptr;
    std::unique_ptr<theMessageBoxDlg> box;  // shown over the house
    kivPoint hand{600, 400};
    kivPoint pressed;
};

void FollowFirstVillager(Play&, int) {
    const CVillager* v = g_VillagerManager.GetHouseholdMember(0);
    if (v) g_Camera.CenterOn(v->GetFeetPos().x, v->GetFeetPos().y, false);
}

// What happens from a frame on (until the next step): once at its first frame, then at
// every frame of it.
struct Step {
    int frame;
    const char* what;
    std::function<void(Play&)> once;
    std::function<void(Play&, int)> each;  // with the frames since the step began
};

const Step kScript[] = {
    {0, kRainyNight,
     [](Play&) { theStatusLine::SetText("The frame test is watching"); },
     [](Play& p, int t) {  // the pointer wanders over the house
         p.hand = {520 + (t * 7) % 300, 260 + (t * 3) % 200};
         Mouse(kivMouse_Move, p.hand);
     }},
    {300, "a villager is selected", [](Play&) { g_VillagerManager.SelectVillager(0); }, nullptr},
    {360, "the pointer rests on the HUD until its hint shows", [](Play& p) { p.hand = {40, 300}; },
     [](Play& p, int) { Mouse(kivMouse_Move, p.hand); }},
    {540, kDragged,
     [](Play& p) {
         p.hand = p.pressed = BareFloorPoint();
         Mouse(kivMouse_LeftDown, p.hand);
     },
     // Strokes to the right, one down and one up, each 4 s long.
     [](Play& p, int t) {
         p.hand = {p.pressed.x + (t % 120) * 3, p.pressed.y + ((t / 120) % 2 ? -1 : 1) * (t % 120)};
         Mouse(kivMouse_Move, p.hand);
     }},
    {780, "the view is let go and flies on", [](Play& p) { Mouse(kivMouse_LeftUp, p.hand); }, nullptr},
    {900, kGlides, [](Play& p) { p.scene->OnCharKey('3'); }, nullptr},
    {1020, "another glides it back", [](Play& p) { p.scene->OnCharKey('5'); }, nullptr},
    {1140, "and to a corner", [](Play& p) { p.scene->OnCharKey('7'); }, nullptr},
    {1260, "the view follows a walking villager", nullptr, FollowFirstVillager},
    {1800, "the pointer leaves by the window's edge and comes back", nullptr,
     [](Play& p, int t) {
         p.hand = {t < 30 ? 0 : 300, 200 + t};
         Mouse(kivMouse_Move, p.hand);
     }},
    {1860, kCarried,
     [](Play& p) {
         const CVillager* v = g_VillagerManager.GetHouseholdMember(1);
         ASSERT_NE(v, nullptr);
         g_Camera.CenterOn(v->GetFeetPos().x, v->GetFeetPos().y, false);
         p.hand = ScreenPointOf(*v);
         Mouse(kivMouse_LeftDown, p.hand);
     },
     [](Play& p, int t) {
         p.hand = {std::min(p.hand.x + 4, 1010), p.hand.y + (t % 40 < 20 ? 1 : -1)};
         Mouse(kivMouse_Move, p.hand);
     }},
    {2100, "the villager is let go", [](Play& p) { Mouse(kivMouse_LeftUp, p.hand); },
     [](Play& p, int t) {
         p.hand = {600 + t % 200, 380};
         Mouse(kivMouse_Move, p.hand);
     }},
    {2200, kBox,
     [](Play& p) {
         p.box = theMessageBoxDlg::CreateWithText("The house goes on under this box.", 0, true, "Later", "Fine");
         p.box->SetParent(p.scene, true);
         p.box->SetActive(true);
     },
     nullptr},
    {2400, "the box goes",
     [](Play& p) {
         p.box->SetActive(false);
         p.box.reset();
     },
     nullptr},
    {2410, kNightStorm, [](Play& p) {
         g_Weather.SetWeather(eWeather_Storm, 600);
         p.scene->OnCharKey('1');
     }, nullptr},
    {2450, "the day comes", [](Play&) { kivClock::SetFake(kNoonPacific); }, nullptr},
    // The view scrolls by day too, in a clear sky: with no veil or weather over it, the
    // screen's pixels move along with the world's.
    {2460, "a clear day, and a number key glides the view",
     [](Play& p) {
         g_Weather.SetWeather(eWeather_Clear, 600);
         p.scene->OnCharKey('3');
     },
     nullptr},
    {2580, "the view follows a walking villager by day", nullptr, FollowFirstVillager},
    {2700, "a storm", [](Play&) { g_Weather.SetWeather(eWeather_Storm, 600); }, nullptr},
    {3000, "fog", [](Play&) { g_Weather.SetWeather(eWeather_Fog, 600); }, nullptr},
    {3250, "snow", [](Play&) { g_Weather.SetWeather(eWeather_Snow, 600); }, nullptr},
    {3500, "sunbeams", [](Play&) { g_Weather.SetWeather(eWeather_Sunbeams, 600); }, nullptr},
    {3700, kClearNight, [](Play&) {
         kivClock::SetFake(kNightPacific + 24 * 3600);
         g_Weather.SetWeather(eWeather_Clear, 600);
     }, nullptr},
    // A rain that starts: its few first streaks are composed pixel by pixel.
    {3800, "a rain starts", [](Play&) { g_Weather.SetWeather(eWeather_Rain, 0); }, nullptr},
};
constexpr int kFrames = 3900;

TEST(Frame, MinutesOfPlayShowWhatDrawingEverythingShows) {
    House& house = Game(KIV_GAMEDATA_DIR);
    FullHouse(kNightPacific, eWeather_Rain, 8, 6, 160);
    Play play;
    play.scene = theMainScene::GetInstance();
    ShowTheHouse(play.scene);
    SDL_Surface* s = house.screen->GetSurface();
    FrameCheck check;
    check.direct = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, s->format->Rmask, s->format->Gmask,
                                        s->format->Bmask, s->format->Amask);
    check.shown = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, s->format->Rmask, s->format->Gmask,
                                       s->format->Bmask, s->format->Amask);
    ASSERT_NE(check.direct, nullptr);
    ASSERT_NE(check.shown, nullptr);
    DrawEverything drawEverything(check.direct);
    drawEverything.Listen();
    house.screen->SetFrameCache(true);
    house.screen->GetFrameCache()->SetObserver(&FrameCheck::Compare, &check);

    g_Weather.SetTickSource(FrameTicks);
    kivEventManager::GetInstance()->SetButtonReader(LeftHeld);
    size_t step = 0;
    int stepStart = 0;
    // The frames in which the view moved, by step: a drag that never holds the view, a
    // glide that never starts or a villager dropped at once would leave the scrolled
    // frames untested.
    std::map<std::string, int> viewMoved;
    for (int frame = 0; frame < kFrames && !check.failed; ++frame) {
        const kivPoint viewBefore{g_Camera.GetX(), g_Camera.GetY()};
        check.frame = frame;
        g_frameTicks = static_cast<uint32_t>(frame) * 1000 / kFramesPerSecond;
        if ((frame + 1) % kFramesPerSecond == 0) kivClock::Advance(1);
        while (step < std::size(kScript) && kScript[step].frame == frame) {
            check.step = kScript[step].what;
            check.stepStart = stepStart = frame;
            if (kScript[step++].once) kScript[step - 1].once(play);
        }
        if (step > 0 && kScript[step - 1].each) kScript[step - 1].each(play, frame - stepStart);
        kivScene* shown = play.box ? static_cast<kivScene*>(play.box.get()) : play.scene;
        shown->Tick();
        shown->Render();
        house.screen->EndFrame();
        if (g_Camera.GetX() != viewBefore.x || g_Camera.GetY() != viewBefore.y) ++viewMoved[check.step];
    }
    g_Weather.SetTickSource(nullptr);
    kivEventManager::GetInstance()->SetButtonReader(nullptr);
    house.screen->GetFrameCache()->SetObserver(nullptr, nullptr);
    house.screen->SetFrameCache(false);
    drawEverything.StopListening();
    SDL_FreeSurface(check.direct);
    SDL_FreeSurface(check.shown);
    Mouse(kivMouse_LeftUp, play.hand);
    EXPECT_EQ(step, std::size(kScript)) << "the script did not run to its end";
    const int64_t screenPixels = static_cast<int64_t>(s->w) * s->h;
    ASSERT_GT(check.clearFrames, 0);
    EXPECT_LT(check.clearComposed, check.clearFrames * screenPixels / 4)
        << "on the clear night, the frame was composed again nearly whole every frame";
    EXPECT_GT(check.lonePixelFrames, 0) << "no frame composed the rain's pixels on their own";
    EXPECT_GT(check.movedFrames, 0) << "no frame moved the screen's pixels under the view";
    for (const char* step : {kDragged, kGlides, kCarried})
        EXPECT_GT(viewMoved[step], 30) << "the view hardly moved while \"" << step << "\"";
    for (const char* step : {kRainyNight, kDragged, kGlides, kBox, kNightStorm}) {
        EXPECT_GT(check.mixedOverFrames[step], 0) << "no frame of \"" << step << "\" put the rain down with the night";
        std::printf("frame: the rain put down with the night in %d of %d frames of \"%s\"\n", check.mixedOverFrames[step],
                    check.stepFrames[step], step);
    }
    std::printf("frame: %d frames drawn whole, %.1f %% of the screen composed again on average (%.1f %% on the clear night), "
                "%d frames with pixels composed on their own, %d with the screen's pixels moved\n",
                check.wholeFrames, 100.0 * static_cast<double>(check.composed) / static_cast<double>(kFrames * screenPixels),
                100.0 * static_cast<double>(check.clearComposed) / static_cast<double>(check.clearFrames * screenPixels),
                check.lonePixelFrames, check.movedFrames);
}

}  // namespace
