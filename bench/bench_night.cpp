// One night frame of the house view with 26 lamps (types 3..11, 100 to 500 pixels):
// our DrawNight against the same frame drawn with SDL's own calls, i.e. each lamp's
// picture captured with SDL_BlitSurface and given the mask's shape, the veil drawn by
// SDL_FillRect into a veil surface and a per-surface-alpha SDL_BlitSurface onto the
// screen, and the lamps blitted back. The veil alone is measured both ways as well.
// The precipitation at full strength (512 rain streaks; 128 falling snowflakes; 256
// hailstones) is measured against the same particles drawn one at a time: each streak
// as the blitter's fading line, each flake and stone with one screen call.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/kivBlitter.h"
#include "engine/kivClock.h"
#include "engine/kivGameState.h"
#include "engine/kivImage.h"
#include "engine/kivRandom.h"
#include "engine/kivScreen.h"
#include "tests/world/TestPng.h"
#include "services/CDrawList.h"
#include "services/theSoundBank.h"
#include "world/CDayNightLight.h"
#include "world/CHailShower.h"
#include "world/CRainfall.h"
#include "world/CSnowfall.h"
#include "world/WeatherView.h"

namespace {

constexpr int kLamps = 26;
// The four numbers are edges (left, top, right, bottom), not a width and height, so the view is
// 960 by 730 pixels and starts 64 pixels in from the screen's left edge.
constexpr kivRect kView = {64, 0, 1024, 730};
// World position that falls on screen pixel (0, 0), not on the view's corner: a lamp at world x
// 704 is drawn around screen x 104.
constexpr int32_t kOriginX = 600;
constexpr int32_t kOriginY = 700;
constexpr int64_t kNightPacific = 1624262400;  // 2021-06-21 01:00 PDT

// image file, cell size, cells (the masks of lamp types 1..11)
struct MaskFile {
    const char* name;
    int cell;
    int cells;
};
constexpr MaskFile kMaskFiles[] = {
    {"LightSourceMask100.png", 100, 1},   {"LightSourceMask150.png", 150, 1}, {"LightSourceMask180x8.png", 180, 8},
    {"LightSourceMask200x10.png", 200, 10}, {"LightSourceMask250.png", 250, 1}, {"LightSourceMask300x10.png", 300, 10},
    {"LightSourceMask350.png", 350, 1},   {"LightSourceMask400.png", 400, 1}, {"LightSourceMask450.png", 450, 1},
    {"LightSourceMask500.png", 500, 1},
};

struct NightScene {
    kivScreen* screen = nullptr;
    CDayNightLight light;
    SDL_Surface* veil = nullptr;
    std::vector<uint32_t> ground;  // the day picture, restored before every frame
};

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Lamps of types 3..11 spread over the view, in the mask pictures the game loads.
NightScene& Scene() {
    // Built on the first call, before the caller's timing loop starts, then shared by all the
    // cases and kept until the process ends. Google Benchmark may enter a case several times with
    // different iteration counts, so the setup must not run again.
    static NightScene* scene = [] {
        // Has to be set before SDL opens its video, so that the bench runs without a display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The zone is fixed so that the faked time reads as 1 a.m. local time whatever the
        // machine's own zone; tzset makes the C library take up the new value.
        setenv("TZ", "PST8PDT,M3.2.0,M11.1.0", 1);
        tzset();
        kivClock::SetFake(kNightPacific);
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kiv-bench-night";
        std::filesystem::create_directories(folder / "images");
        // The folder is set and filled before the scene and the weather images are created,
        // because they are loaded by file name from it.
        SetExeFolderOverride(folder.string());
        for (const MaskFile& m : kMaskFiles)
            WriteFile((folder / "images" / m.name).string(), kivtest::LightMaskPng(m.cell, m.cell, m.cells));
        WriteFile((folder / "images" / "flake.png").string(), kivtest::LightMaskPng(12, 12, 1));
        WriteFile((folder / "images" / "stone.png").string(), kivtest::LightMaskPng(8, 8, 1));

        auto* s = new NightScene();
        s->screen = kivScreen::Create(1024, 768, "bench", true, 32);
        if (!s->screen) std::abort();
        SDL_Surface* surface = s->screen->GetSurface();
        // A fixed seed gives the same noise in the blue channel on every run.
        kivRandom::Seed(7);
        SDL_LockSurface(surface);
        // Red and green are ramps that wrap at 256, blue is noise: pixel (100, 60) gets red 300 &
        // 255 = 44 and green 44. The pitch is in bytes, hence the division by 4 to step through
        // 32-bit pixels; a row may be longer than its visible width.
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] =
                    SDL_MapRGB(surface->format, (x * 3) & 0xFF, (y * 5) & 0xFF, RandomInt(256));
        SDL_UnlockSurface(surface);
        // Copies whole rows including any padding, so that RestoreGround can put them back in one
        // straight copy.
        s->ground.assign(static_cast<uint32_t*>(surface->pixels),
                         static_cast<uint32_t*>(surface->pixels) + surface->h * surface->pitch / 4);
        // Types cycle through 3..11 and places fill rows of seven, 140 pixels apart across and 190
        // down. Lamp 25 is type 3 + 7 = 10 in column 4, row 3, at screen (664, 630). Large lamps
        // near the edges overhang the view, so clipping is measured too.
        for (int i = 0; i < kLamps; ++i) {
            const int type = 3 + i % 9;
            const int32_t x = kOriginX + kView.left + 40 + (i % 7) * 140;
            const int32_t y = kOriginY + 60 + (i / 7) * 190;
            // SdlNight fetches the lamps by index 0 to 25, so each must have been given its own
            // loop number.
            if (s->light.AddLightSource(type, x, y) != i) std::abort();
        }
        // Sized to the view and given the screen's colour masks but no alpha mask, so that the
        // blit takes its opacity from the surface alpha set in SdlVeil.
        s->veil = SDL_CreateRGBSurface(SDL_SWSURFACE, kView.right - kView.left, kView.bottom - kView.top, 32,
                                       surface->format->Rmask, surface->format->Gmask, surface->format->Bmask, 0);
        return s;
    }();
    return *scene;
}

// Needed before each night frame, as the veil would otherwise darken a picture that is already
// dark.
void RestoreGround(NightScene& s) {
    SDL_Surface* surface = s.screen->GetSurface();
    std::copy(s.ground.begin(), s.ground.end(), static_cast<uint32_t*>(surface->pixels));
}

int VeilAlpha(NightScene& s) { return CDayNightLight::VeilAlpha(s.light.GetDarkness()); }

void SdlVeil(NightScene& s, int alpha) {
    SDL_Surface* surface = s.screen->GetSurface();
    SDL_FillRect(s.veil, nullptr, SDL_MapRGB(s.veil->format, 0, 0, 102));
    SDL_SetAlpha(s.veil, SDL_SRCALPHA, static_cast<Uint8>(alpha));
    // SDL takes only the position from a destination rectangle and writes the clipped result back
    // into it, so it is built afresh for each blit.
    SDL_Rect to = {static_cast<Sint16>(kView.left), static_cast<Sint16>(kView.top), 0, 0};
    SDL_BlitSurface(s.veil, nullptr, surface, &to);
}

// The same lamps, captured and drawn with SDL blits around the SDL veil.
void SdlNight(NightScene& s, int alpha) {
    // Works in two passes around the veil. Every lamp's picture is captured before the veil goes
    // down, while the ground is still in daylight, and is put back afterwards; capturing any later
    // would pick up darkened pixels.
    SDL_Surface* surface = s.screen->GetSurface();
    struct Lit {
        const CLightSource* lamp;
        kivRect clip, source;
    };
    Lit lit[kLamps];
    int count = 0;
    for (int i = 0; i < kLamps; ++i) {
        const CLightSource& lamp = s.light.GetLightSource(i);
        // Lamp positions are centres in world coordinates. A lamp 200 pixels square at world (704,
        // 760) has its corner at screen (4, -40), so the clip starts at (64, 0) and the source at
        // (60, 40).
        const int32_t left = lamp.x - lamp.width / 2 - kOriginX, top = lamp.y - lamp.height / 2 - kOriginY;
        kivRect clip = {std::max(left, kView.left), std::max(top, kView.top), std::min(left + lamp.width, kView.right),
                        std::min(top + lamp.height, kView.bottom)};
        // A lamp wholly outside the view is skipped, so count may end below kLamps and the second
        // pass must stop at count.
        if (clip.right <= clip.left || clip.bottom <= clip.top) continue;
        // The visible part again, now measured from the lamp's own corner.
        const kivRect source = {clip.left - left, clip.top - top, clip.right - left, clip.bottom - top};
        SDL_Rect from = {static_cast<Sint16>(clip.left), static_cast<Sint16>(clip.top),
                         static_cast<Uint16>(clip.right - clip.left), static_cast<Uint16>(clip.bottom - clip.top)};
        SDL_Rect to = {static_cast<Sint16>(source.left), static_cast<Sint16>(source.top), 0, 0};
        // The lamp's own surface holds the capture, at the same offset it has within the lamp, so
        // the second pass can copy it back with the same two rectangles swapped.
        SDL_BlitSurface(surface, &from, lamp.lightSurface->GetSdlSurface(), &to);
        kivRect cell;
        lamp.mask->GetCellRect(0, &cell);
        // Moves the visible part into the first cell of the mask picture; this path uses cell 0
        // even for masks with 8 or 10 cells.
        const kivRect part = {cell.left + source.left, cell.top + source.top, cell.left + source.right,
                              cell.top + source.bottom};
        // Must follow the capture, which would otherwise overwrite the mask's shape.
        lamp.lightSurface->BlitFrom(*lamp.mask, source.left, source.top, &part);
        lit[count++] = {&lamp, clip, source};
    }
    SdlVeil(s, alpha);
    for (int i = 0; i < count; ++i) {
        SDL_Rect from = {static_cast<Sint16>(lit[i].source.left), static_cast<Sint16>(lit[i].source.top),
                         static_cast<Uint16>(lit[i].source.right - lit[i].source.left),
                         static_cast<Uint16>(lit[i].source.bottom - lit[i].source.top)};
        SDL_Rect to = {static_cast<Sint16>(lit[i].clip.left), static_cast<Sint16>(lit[i].clip.top), 0, 0};
        SDL_BlitSurface(lit[i].lamp->lightSurface->GetSdlSurface(), &from, surface, &to);
    }
}

void BM_DrawNight26Lamps(benchmark::State& state) {
    NightScene& s = Scene();
    for (auto _ : state) {
        // The ground copy is kept out of the measured time; the SDL case pauses in the same way,
        // so the two stay comparable.
        state.PauseTiming();
        RestoreGround(s);
        state.ResumeTiming();
        s.light.DrawNightOn(*s.screen, kView, kOriginX, kOriginY);
        // Makes the compiler treat the pixels as read, so that the writes cannot be dropped or put
        // off past the timed round.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawNight26Lamps)->Unit(benchmark::kMicrosecond);

void BM_SdlFillAndAlphaBlitNight26Lamps(benchmark::State& state) {
    NightScene& s = Scene();
    const int alpha = VeilAlpha(s);
    for (auto _ : state) {
        state.PauseTiming();
        RestoreGround(s);
        state.ResumeTiming();
        SdlNight(s, alpha);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SdlFillAndAlphaBlitNight26Lamps)->Unit(benchmark::kMicrosecond);

void BM_VeilOnly(benchmark::State& state) {
    NightScene& s = Scene();
    // Replaces the top byte of the night colour with the veil's alpha: an alpha of 128 gives 0x80
    // followed by the colour's 24 bits. The cast comes before the shift because 128 << 24 does not
    // fit a signed int.
    const uint32_t colour = (CDayNightLight::kNightColour & 0x00FFFFFFu) | static_cast<uint32_t>(VeilAlpha(s)) << 24;
    for (auto _ : state) {
        s.screen->FillRectColour(kView, colour);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_VeilOnly)->Unit(benchmark::kMicrosecond);

void BM_SdlVeilOnly(benchmark::State& state) {
    NightScene& s = Scene();
    const int alpha = VeilAlpha(s);
    for (auto _ : state) {
        SdlVeil(s, alpha);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SdlVeilOnly)->Unit(benchmark::kMicrosecond);

// ---- Precipitation ---------------------------------------------------------------

struct Precipitation {
    WeatherView view;
    theSoundBank bank;
    CRainfall rain;
    CSnowfall snow;
    CHailShower hail;
    kivImage* flake = nullptr;
    kivImage* stone = nullptr;
};

// Painter callbacks receive no scene, so this one and DrawListBatch reach the screen through
// kivScreen::GetInstance().
void DrawListImage(kivImage* image, int x, int y, float alpha, int percent, bool centred) {
    kivScreen::GetInstance()->DrawImageAlphaScaled(image, x, y, alpha, percent, centred);
}

void DrawListBatch(kivImage* image, const kivBatchItem* items, int count) {
    kivScreen::GetInstance()->DrawImageBatch(image, items, count);
}

Precipitation& Weather() {
    static Precipitation* p = [] {
        // Comes first because Scene writes flake.png and stone.png and sets the folder they are
        // loaded from.
        NightScene& night = Scene();
        auto* w = new Precipitation();
        w->view.rect = kView;
        w->view.originX = kOriginX;
        w->view.originY = kOriginY;
        w->flake = new kivImage("flake.png");
        w->stone = new kivImage("stone.png");
        w->snow.SetImage(w->flake);
        w->hail.SetImage(w->stone);
        kivRandom::Seed(5);
        w->rain.Start(nullptr);
        w->snow.Reset();
        // Carries the rain past its start before any timing. No case calls Update later, so the
        // rain is timed from the state these frames leave. What they paint on the screen is wiped
        // by RestoreGround before the first round.
        for (int frame = 0; frame < 30; ++frame) {
            w->rain.Update(w->view, 1.0f, w->bank);
            w->rain.Draw(*night.screen, w->view, 1.0f);
        }
        DrawListPainter painter;
        painter.imageAlphaScaled = DrawListImage;
        painter.imageBatch = DrawListBatch;
        // The hail cases draw through g_DrawList instead of a screen argument, so the painter and
        // the view must be in place before them. The negative origin turns the stones' world
        // positions into screen ones: 664 - 600 = 64.
        g_DrawList.SetPainter(painter);
        g_DrawList.SetView(-kOriginX, -kOriginY, 1.0f);
        return w;
    }();
    return *p;
}

// Lays every hailstone and settled flake down again over the view at full alpha.
void ScatterGround(Precipitation& w) {
    // Drawing melts the stones, so the old ones are cleared and a full set is laid in fixed
    // places, the same for both hail cases. Stone 30 lands 1110 % 940 = 170 across and 1590 % 720
    // = 150 down, at screen (234, 150).
    w.hail.Clear();
    for (int i = 0; i < CHailShower::kStoneCount; ++i)
        w.hail.AddStone(kOriginX + kView.left + (i * 37) % 940, kOriginY + (i * 53) % 720);
}

// Holds the screen's clip to the view for as long as the object lives and resets it on leaving, so
// the night cases never inherit it.
class ClipToView {
public:
    explicit ClipToView(kivScreen* screen) : m_screen(screen) {
        screen->SetClipRect(kView.left, kView.top, kView.right, kView.bottom);
    }
    ~ClipToView() { m_screen->ResetClipRect(); }

private:
    kivScreen* m_screen;
};

// Times DRAW over the rainy night's view, the ground restored (and, with scatter, the
// hail laid out again) before each round outside the timing.
template <typename Draw>
void OnTheView(benchmark::State& state, bool scatter, Draw draw) {
    NightScene& s = Scene();
    Precipitation& w = Weather();
    // Made after Weather, whose first call draws its warm-up frames, and before the loop, so that
    // setting the clip is not timed.
    ClipToView clip(s.screen);
    for (auto _ : state) {
        state.PauseTiming();
        RestoreGround(s);
        if (scatter) ScatterGround(w);
        state.ResumeTiming();
        draw(s, w);
        benchmark::ClobberMemory();
    }
}

void BM_Rain512Streaks(benchmark::State& state) {
    OnTheView(state, false, [](NightScene& s, Precipitation& w) { w.rain.Draw(*s.screen, w.view, 1.0f); });
}
BENCHMARK(BM_Rain512Streaks)->Unit(benchmark::kMicrosecond);

void BM_Rain512StreaksOneCallEach(benchmark::State& state) {
    OnTheView(state, false, [](NightScene& s, Precipitation& w) {
        // Takes the clip that OnTheView has set, since these lines bypass the screen's own calls.
        // It is built once per round, inside the timing.
        const kivBlitter lines(s.screen->GetSurface(), s.screen->GetClipRect());
        for (int i = 0; i < CRainfall::kStreakCount; ++i) {
            const CRainfall::Streak& r = w.rain.GetStreak(i);
            // Runs from the streak's present position back to its previous one, fading to nothing
            // there. The starting opacity grows with the fall speed: a speedY of 30 gives 0.35.
            lines.FadingLine(r.x, r.y, r.previousX, r.previousY, 0xFF7F7F7Fu, r.speedY * 0.7f / 60.0f, 0.0f);
        }
    });
}
BENCHMARK(BM_Rain512StreaksOneCallEach)->Unit(benchmark::kMicrosecond);

void BM_SnowFalling128Flakes(benchmark::State& state) {
    OnTheView(state, false, [](NightScene& s, Precipitation& w) { w.snow.Draw(*s.screen, w.view, 1.0f); });
}
BENCHMARK(BM_SnowFalling128Flakes)->Unit(benchmark::kMicrosecond);

void BM_SnowFalling128FlakesOneCallEach(benchmark::State& state) {
    OnTheView(state, false, [](NightScene& s, Precipitation& w) {
        for (int l = 0; l < CSnowfall::kLayers; ++l)
            for (int i = 0; i < CSnowfall::kFlakesPerLayer; ++i) {
                const CSnowfall::Flake& f = w.snow.GetFlake(l, i);
                // Flake positions are already screen pixels, so no origin is taken off, unlike the
                // hail's world positions. Fractions are cut to whole pixels, and opacity and size
                // depend on the layer alone.
                s.screen->DrawImageAlphaScaled(w.flake, static_cast<int>(f.x), static_cast<int>(f.y),
                                               CSnowfall::LayerOpacity(l), CSnowfall::LayerPercent(l), true);
            }
    });
}
BENCHMARK(BM_SnowFalling128FlakesOneCallEach)->Unit(benchmark::kMicrosecond);

// The whole shower as one draw-list batch, each stone melting as it is drawn.
void BM_Hail256Stones(benchmark::State& state) {
    OnTheView(state, true, [](NightScene&, Precipitation& w) { w.hail.DrawShower(); });
}
BENCHMARK(BM_Hail256Stones)->Unit(benchmark::kMicrosecond);

// The same stones drawn and melted one draw-list call each.
void BM_Hail256StonesOneCallEach(benchmark::State& state) {
    OnTheView(state, true, [](NightScene&, Precipitation& w) {
        for (int i = 0; i < CHailShower::kStoneCount; ++i) w.hail.DrawStone(i);
    });
}
BENCHMARK(BM_Hail256StonesOneCallEach)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
