// One frame of the house view as the player gets it: the main scene's Update and Render,
// then the frame's end (cursor, present, event pump; the pacing wait is idle time and is
// left out), from the default game data the build generates (sheets with their alpha
// channels, the world tiles, the lamps of lsmap.dat, the HUD), wired as the game wires it.
// The calendar clock moves one second every 30 frames, as it does at 30 frames per second,
// so the scene's slow pass (about every three seconds) and its house incidents run.
//
// The screen's frame cache is on, as in the game: each frame is composed again only where
// it changed, and only that is sent to the display.
//
// Cases: the full house (30 villagers, 30 pets, 511 placed objects in view) on a rainy night
// and on a clear day, each still and with the view scrolling (a glide back and forth, the
// way a carried villager or a number key moves it), the clear day still also without the
// pets, the scrolling ones also with frames paced 33 ms apart as the game paces them (the
// caches go cold in between); the rainy night also paced with the view still, and drawn
// whole every frame without the frame cache (the screen as it was before the cache); the
// house of a single villager on a clear night; the rainy night's sky alone; the frame in
// which a family of six is autosaved; the first minute after loading. The rainy night still
// also under other lamps: none, the 15 of the house's old lamp file, today's 25, all 26,
// and 26 large ones crowded so that up to a dozen meet over a pixel.
//
// A frame case times its frames from a second into the house, its pictures decoded as the
// loading steps decode them. Every frame case reports, over its frames: median_ms, p99_ms
// and max_ms of a frame (wall time); cpu_median_ms and cpu_p99_ms, the process's CPU time
// in the frame (the loader and save threads included); the reference, copy_ms, the median
// of one full-screen copy (a memcpy of its 3 MB) timed in the same loop (the least a frame
// can cost);
// median_x_copy, p99_x_copy and cpu_median_x_copy, the frame as a multiple of that copy;
// layer_composed and frame_composed, the share of the world layer (ground and draw list)
// and of the screen composed again per frame on average; and what the frame held
// (villagers, pets, objects drawn, lamps; at night lamps_lit, those in view, lit_share,
// the share of the view some lamp lights, and light_composed, the pixels of the lamps' kept
// light composed again per frame: none while the view and the lamps stand). A rainy case also reports the rain it drew:
// rain_strength, the weather's strength (the least of any frame timed; 1 is full),
// streaks_drawn, the streaks put down per frame on average (512 at full strength, less
// those that cross the view's edge), and rain_pixels_with_night, the streaks' pixels the
// frame cache put down a row at a time as the night read the world layer. The rain is
// set going ten minutes back, so it is at full strength from the first frame.
//
// KIV_BENCH_SMOKE=1 runs 30 frames per case instead of 1,000 (a check that every case
// draws without a fault, for the sanitizer build); KIV_BENCH_FRAMES=n runs n (long runs
// for a profiler, whose samples the loading would otherwise dilute).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/theGame.h"
#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "app/theGameWiring.h"
#include "app/theHousePictures.h"
#include "core/theTipManager.h"
#include "engine/kivClock.h"
#include "engine/kivGameState.h"
#include "engine/kivGameThreadQueue.h"
#include "engine/kivLayerCache.h"
#include "engine/kivPictureCache.h"
#include "engine/kivRandom.h"
#include "engine/kivScreen.h"
#include "engine/kivTiledBackground.h"
#include "screens/theMainScene.h"
#include "services/CDrawList.h"
#include "services/theImageTable.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "villagers/CPetManager.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CCamera.h"
#include "world/CDayNightLight.h"
#include "world/CFurnitureManager.h"
#include "world/CObjectKindTable.h"
#include "world/CPathFinder.h"
#include "world/CWeather.h"
#include "tests/support/PlayedHouse.h"

namespace {

using namespace playedhouse;

// A frame this long is stuck (a dialog's own loop is closed, see DialogCloser): the run
// stops rather than hang.
constexpr auto kStuckFrame = std::chrono::seconds(60);

// Watches the frames from a thread of its own (the game itself stays on one thread).
class StuckFrameWatch {
public:
    StuckFrameWatch() {
        std::thread([this] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                const int64_t start = m_start.load();
                if (start != 0 && Ticks() - start > std::chrono::steady_clock::duration(kStuckFrame).count()) {
                    std::fputs("bench_mainframe: a frame has run for a minute\n", stderr);
                    std::abort();
                }
            }
        }).detach();
    }
    void FrameStarts() { m_start.store(Ticks()); }
    void FrameEnds() { m_start.store(0); }

private:
    static int64_t Ticks() { return std::chrono::steady_clock::now().time_since_epoch().count(); }
    std::atomic<int64_t> m_start{0};
};

StuckFrameWatch& Watch() {
    static StuckFrameWatch* watch = new StuckFrameWatch();
    return *watch;
}

int FramesPerCase() {
    if (const char* frames = std::getenv("KIV_BENCH_FRAMES")) return std::max(1, std::atoi(frames));
    return std::getenv("KIV_BENCH_SMOKE") ? 30 : 1000;
}

// The game keeps the frame between frames; a case that draws every frame whole turns that
// off for its frames.
House& Game() {
    House& house = playedhouse::Game(KIV_GAMEDATA_DIR);
    static const bool cacheOn = (house.screen->SetFrameCache(true), true);
    (void)cacheOn;
    return house;
}

// A dialog the simulation opens (a letter home) runs a frame loop of its own until a
// player answers it. Its frames reach the display while the harness's frame is still in
// the scene's update or drawing: the first of them ends the dialog's loop as a closed
// window ends it, and the close is taken back once the harness's own frame has ended.
class DialogCloser {
public:
    static void SceneRuns() {
        static const bool watching = (kivScreen::SetFrameShownObserver(&FrameShown), true);
        (void)watching;
        s_inScene = true;
    }
    static void SceneDone() { s_inScene = false; }
    static void FrameEnded() {
        if (!s_closing) return;
        Game().screen->GetState().quit = false;
        s_closing = false;
    }
    static int TakeClosed() { return std::exchange(s_closed, 0); }

private:
    static void FrameShown() {
        if (!s_inScene || s_closing) return;
        Game().screen->RequestQuit();
        s_closing = true;
        ++s_closed;
    }
    static inline bool s_inScene = false;
    static inline bool s_closing = false;
    static inline int s_closed = 0;
};

// How a case runs its frames.
struct Run {
    bool autosave = false;   // the game's autosave falls due in every frame
    bool scroll = false;     // the view glides back and forth
    bool paced = false;      // frames start 33 ms apart, as the game paces them
    bool frameCache = true;  // off: every frame is drawn whole and sent whole
};

// The times of one case's frames, and of the reference copy made in the same loop.
struct FrameTimes {
    std::vector<double> frame;
    std::vector<double> cpu;
    std::vector<double> copy;
    double composed = -1;  // share of the world layer composed again, summed over the frames
    double frameComposed = -1;  // share of the screen composed again, summed over the frames
    float rainStrength = 1.0f;  // the least over the frames
    double streaks = 0;         // summed over the frames
    double mixedOver = 0;       // the rain's pixels put down with the night, summed
    int dialogsClosed = 0;      // dialogs the simulation opened in the frames timed
    int64_t lightComposed = 0;  // pixels of the night's kept light composed again
};

bool Raining() { return g_Weather.GetKind() == eWeather_Rain || g_Weather.GetKind() == eWeather_Storm; }

// The rain of the frame just drawn.
void NoteRain(FrameTimes* t) {
    t->rainStrength = std::min(t->rainStrength, g_Weather.GetStrength());
    t->streaks += g_Weather.GetRainfall().GetStreaksDrawn();
    if (const kivLayerCache* cache = Game().screen->GetFrameCache())
        t->mixedOver += static_cast<double>(cache->GetPixelsMixedOver());
}

double CpuMs(std::clock_t a, std::clock_t b) { return 1000.0 * static_cast<double>(b - a) / CLOCKS_PER_SEC; }

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double Percentile(std::vector<double> v, int percent) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<size_t>(percent) / 100)];
}

int ObjectsOnTheDrawList() {
    int n = 0;
    for (int i = 0; i < g_DrawList.GetCount(); ++i) n += g_DrawList.GetEntry(i).kind == CDrawList::kKindFurniture;
    return n;
}

int HouseholdPresent() {
    int n = 0;
    for (int slot = 0; slot < CVillagerManager::kHouseholdSlots; ++slot)
        n += g_VillagerManager.IsVillagerPresent(slot, false);
    return n;
}

int ActivePets() {
    int n = 0;
    for (int i = 0; i < CPetManager::kPets; ++i) n += g_PetManager.IsPetActive(i);
    return n;
}

int HouseLamps() {
    int n = 0;
    for (int i = 0; i < CDayNightLight::kSourceCount; ++i) n += g_DayNightLight.GetLightSource(i).IsUsed();
    return n;
}

int LampsLit() {
    int n = 0;
    for (int i = 0; i < CDayNightLight::kSourceCount; ++i) n += g_DayNightLight.GetLightSource(i).lit;
    return n;
}

// The share of the view that some lamp lights (its shape not clear there).
double LitShare() {
    const kivRect view = {g_ViewRect.left, g_ViewRect.top, g_ViewRect.right, g_ViewRect.bottom};
    const int width = view.right - view.left, height = view.bottom - view.top;
    if (width <= 0 || height <= 0) return 0.0;
    std::vector<uint8_t> lit(static_cast<size_t>(width) * height);
    for (int i = 0; i < CDayNightLight::kSourceCount; ++i) {
        const CLightSource& s = g_DayNightLight.GetLightSource(i);
        SDL_Surface* shape = s.lit && s.lightSurface ? s.lightSurface->GetSdlSurface() : nullptr;
        if (!shape || SDL_LockSurface(shape) != 0) continue;
        for (int y = s.clip.top; y < s.clip.bottom; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shape->pixels) +
                                                                (y - s.clip.top + s.source.top) * shape->pitch);
            for (int x = s.clip.left; x < s.clip.right; ++x)
                if ((row[x - s.clip.left + s.source.left] >> shape->format->Ashift) & 0xFF)
                    lit[static_cast<size_t>(y - view.top) * width + (x - view.left)] = 1;
        }
        SDL_UnlockSurface(shape);
    }
    return static_cast<double>(std::count(lit.begin(), lit.end(), 1)) / static_cast<double>(lit.size());
}

double ComposedShare(theMainScene* scene) {
    const double view = static_cast<double>(g_ViewRect.right - g_ViewRect.left) * (g_ViewRect.bottom - g_ViewRect.top);
    return static_cast<double>(scene->GetWorldLayer().GetComposedPixels()) / view;
}

void Report(benchmark::State& bench, const FrameTimes& t) {
    const double median = Percentile(t.frame, 50);
    const double p99 = Percentile(t.frame, 99);
    const double copy = Percentile(t.copy, 50);
    bench.counters["frames"] = static_cast<double>(t.frame.size());
    bench.counters["median_ms"] = median;
    bench.counters["p99_ms"] = p99;
    if (!t.cpu.empty()) {
        bench.counters["cpu_median_ms"] = Percentile(t.cpu, 50);
        bench.counters["cpu_p99_ms"] = Percentile(t.cpu, 99);
        bench.counters["cpu_median_x_copy"] = copy > 0 ? Percentile(t.cpu, 50) / copy : 0.0;
    }
    bench.counters["max_ms"] = t.frame.empty() ? 0.0 : *std::max_element(t.frame.begin(), t.frame.end());
    bench.counters["copy_ms"] = copy;
    bench.counters["median_x_copy"] = copy > 0 ? median / copy : 0.0;
    bench.counters["p99_x_copy"] = copy > 0 ? p99 / copy : 0.0;
    bench.counters["villagers"] = HouseholdPresent();
    bench.counters["pets"] = ActivePets();
    bench.counters["objects_drawn"] = ObjectsOnTheDrawList();
    bench.counters["lamps"] = HouseLamps();
    if (g_DayNightLight.GetDarkness() > 0.0f) {  // the lamps are only placed at night
        bench.counters["lamps_lit"] = LampsLit();
        bench.counters["lit_share"] = LitShare();
        if (!t.frame.empty())
            bench.counters["light_composed"] = static_cast<double>(t.lightComposed) / static_cast<double>(t.frame.size());
    }
    // A timed frame that opened a dialog drew one of the dialog's frames too.
    if (t.dialogsClosed) bench.counters["dialogs_closed"] = t.dialogsClosed;
    // How much of the world layer the frames composed again, on average (1: all of it).
    if (!t.frame.empty() && t.composed >= 0) bench.counters["layer_composed"] = t.composed / static_cast<double>(t.frame.size());
    if (!t.frame.empty() && t.frameComposed >= 0)
        bench.counters["frame_composed"] = t.frameComposed / static_cast<double>(t.frame.size());
    if (Raining() && !t.frame.empty()) {
        bench.counters["rain_strength"] = t.rainStrength;
        bench.counters["streaks_drawn"] = t.streaks / static_cast<double>(t.frame.size());
        bench.counters["rain_pixels_with_night"] = t.mixedOver / static_cast<double>(t.frame.size());
    }
}

// One frame as the game loop runs it (theGame::Tick and Render around the scene, then the
// screen's end of frame); with autosave, the game's autosave falls due in this frame.
void Frame(theMainScene* scene, bool autosave) {
    Watch().FrameStarts();
    kivPictureCache::Get().NextFrame();  // as the game's tick does
    DialogCloser::SceneRuns();
    scene->Tick();
    if (autosave) {
        Game().state->nextAutosaveTime = 0;
        // The frame encodes; the files are written on the save thread and the outcome
        // comes back through the game-thread queue, as in the game.
        const auto told = [](theGameState::eAutoSave outcome, const std::string&) {
            if (outcome != theGameState::eAutoSave::Saved) std::abort();  // a failed save measures nothing
            theStatusLine::SetFromStringId(theGame::kAutoSavedString, -1);
        };
        if (Game().state->AutoSave(told) != theGameState::eAutoSave::Started) std::abort();
    }
    scene->Render();
    DialogCloser::SceneDone();
    Game().screen->EndFrame();
    DialogCloser::FrameEnded();
    Watch().FrameEnds();
}

// The reference: one copy of the whole screen, the least any frame costs. A plain memcpy
// of its bytes, as scripts/bench-game.sh times it: SDL's own surface copy takes a path of
// 8-byte streaming stores that on some processors runs at a half to a quarter of that
// speed, and at a speed that depends on what the frame left in the cache.
void CopyScreen() {
    const SDL_Surface* from = Game().screen->GetSurface();
    SDL_Surface* to = Game().copyTarget;
    const size_t row = static_cast<size_t>(from->w) * from->format->BytesPerPixel;
    if (from->pitch == to->pitch) {
        std::memcpy(to->pixels, from->pixels, static_cast<size_t>(from->pitch) * from->h);
        return;
    }
    for (int y = 0; y < from->h; ++y)
        std::memcpy(static_cast<uint8_t*>(to->pixels) + static_cast<ptrdiff_t>(y) * to->pitch,
                    static_cast<const uint8_t*>(from->pixels) + static_cast<ptrdiff_t>(y) * from->pitch, row);
}

double FrameComposedShare() {
    const kivLayerCache* cache = Game().screen->GetFrameCache();
    const SDL_Surface* s = Game().screen->GetSurface();
    return cache ? static_cast<double>(cache->GetComposedPixels()) / (static_cast<double>(s->w) * s->h) : 1.0;
}

// The glide of the scrolling case: towards a point that moves 6 pixels a frame across and
// 3 down, turning every 80 frames, so the view sweeps back and forth over the house.
void ScrollTheView(int frame, const WorldPoint& start) {
    auto wave = [](int t, int period, int speed) {
        const int phase = t % (2 * period);
        return (phase < period ? phase : 2 * period - phase) * speed;
    };
    g_Camera.MoveTo(start.x + wave(frame, 80, 6) - 240, start.y + wave(frame, 80, 3) - 120);
}

void RunFrames(benchmark::State& bench, const Run& run = {}) {
    theMainScene* scene = theMainScene::GetInstance();
    ShowTheHouse(scene);
    const bool autosave = run.autosave;
    if (!run.frameCache) Game().screen->SetFrameCache(false);
    const WorldPoint start{g_Camera.GetX(), g_Camera.GetY()};
    auto next = std::chrono::steady_clock::now();
    // As in the game's house: a picture used again after its pixels went is decoded on the
    // loader thread, not inside the frame.
    theImageTable::SetDecodeLater(true);
    // The house as a player finds it once loaded: its pictures decoded ahead, as the
    // loading steps decode them, and a second of play behind it with the pictures that
    // second asked of the loader handed over. Timed from the first frame, the loader
    // would still be decoding beside the frames, and the frames drawing what came in.
    PreloadHousePictures();
    for (int i = 0; i < kFramesPerSecond; ++i) Frame(scene, false);
    theImageTable::GetInstance()->FinishPending();
    Frame(scene, false);
    FrameTimes t;
    DialogCloser::TakeClosed();
    const int64_t lightComposed = CDayNightLight::GetKeptLightComposed();
    int frame = 0;
    for (auto _ : bench) {
        if (++frame % kFramesPerSecond == 0) kivClock::Advance(1);
        // Each autosave frame starts once the files of the one before are on disk, as
        // the game's two minutes between autosaves would see to.
        if (autosave) Game().state->WaitForSaves();
        if (run.scroll) ScrollTheView(frame, start);
        if (run.paced) {
            next += std::chrono::milliseconds(33);
            std::this_thread::sleep_until(next);
        }
        const std::clock_t cpuStart = std::clock();
        const auto start = std::chrono::steady_clock::now();
        Frame(scene, autosave);
        const auto drawn = std::chrono::steady_clock::now();
        const std::clock_t cpuDrawn = std::clock();
        CopyScreen();
        const auto copied = std::chrono::steady_clock::now();
        t.frame.push_back(Ms(start, drawn));
        t.cpu.push_back(CpuMs(cpuStart, cpuDrawn));
        t.copy.push_back(Ms(drawn, copied));
        t.composed = std::max(t.composed, 0.0) + ComposedShare(scene);
        t.frameComposed = std::max(t.frameComposed, 0.0) + FrameComposedShare();
        NoteRain(&t);
        bench.SetIterationTime(Ms(start, drawn) / 1000.0);
    }
    t.dialogsClosed = DialogCloser::TakeClosed();
    t.lightComposed = CDayNightLight::GetKeptLightComposed() - lightComposed;
    Report(bench, t);
    if (!run.frameCache) Game().screen->SetFrameCache(true);
    theImageTable::GetInstance()->FinishPending();
    theImageTable::SetDecodeLater(false);
    scene->SetActive(false);
    if (const char* shot = std::getenv("KIV_BENCH_SHOT")) SDL_SaveBMP(Game().screen->GetSurface(), shot);
}

// The first minute of play after loading (1,800 frames of the full house on a rainy
// night), run once in a fresh process: its longest frame shows what the first use of a
// picture costs. It is registered first so that no other benchmark has drawn before it.
// As in the game, the end of loading decodes the house's pictures and from then on first
// uses go to the loader thread, whose pictures are handed over at the end of a frame.
// From frame 300 on a picture that is none of the house's first ones (the home grid,
// 768 x 1088) is drawn too, as play meets pictures later. The baseline decodes that
// picture inside the frame that first draws it.
constexpr int kLaterPicture = 525;
constexpr int kLaterFrame = 300;

void FirstMinute(benchmark::State& bench, bool decodeLater) {
    Game();
    FullHouse(kNightPacific, 2);
    PreloadHousePictures();  // as the loading steps do
    CPathFinder::PrepareForWalkMap();
    theImageTable* images = theImageTable::GetInstance();
    images->ReleaseImage(kLaterPicture, true);
    theImageTable::SetDecodeLater(decodeLater);
    theMainScene* scene = theMainScene::GetInstance();
    ShowTheHouse(scene);
    double longest = 0;
    FrameTimes rain;
    for (auto _ : bench) {
        for (int frame = 0; frame < 1800; ++frame) {
            if ((frame + 1) % kFramesPerSecond == 0) kivClock::Advance(1);
            Watch().FrameStarts();
            const auto start = std::chrono::steady_clock::now();
            kivPictureCache::Get().NextFrame();
            DialogCloser::SceneRuns();
            scene->Tick();
            scene->Render();
            if (frame >= kLaterFrame) images->DrawImage(kLaterPicture, 0, 0, 1.0f, 100);
            DialogCloser::SceneDone();
            Game().screen->EndFrame();
            DialogCloser::FrameEnded();
            const auto end = std::chrono::steady_clock::now();
            Watch().FrameEnds();
            longest = std::max(longest, Ms(start, end));
            NoteRain(&rain);
        }
    }
    images->FinishPending();
    theImageTable::SetDecodeLater(false);
    scene->SetActive(false);
    bench.counters["longest_ms"] = longest;
    bench.counters["rain_strength"] = rain.rainStrength;
    bench.counters["streaks_drawn"] = rain.streaks / 1800.0;
}

void BM_FirstMinuteLongestFrame(benchmark::State& bench) { FirstMinute(bench, true); }
BENCHMARK(BM_FirstMinuteLongestFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FirstMinuteLongestFrameDecodingInTheFrame(benchmark::State& bench) { FirstMinute(bench, false); }
BENCHMARK(BM_FirstMinuteLongestFrameDecodingInTheFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EmptyHouseFrame(benchmark::State& bench) {
    Game();
    EmptyHouse(kNightPacific);
    RunFrames(bench);
}
BENCHMARK(BM_EmptyHouseFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(FramesPerCase());

void BM_FullHouseRainyNightFrame(benchmark::State& bench) {
    Game();
    FullHouse(kNightPacific, 2);
    RunFrames(bench);
}
BENCHMARK(BM_FullHouseRainyNightFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(FramesPerCase());

void BM_FullHouseRainyNightScrollingFrame(benchmark::State& bench) {
    Game();
    FullHouse(kNightPacific, 2);
    RunFrames(bench, Run{.scroll = true});
}
BENCHMARK(BM_FullHouseRainyNightScrollingFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(FramesPerCase());

void BM_FullHouseRainyNightPacedFrame(benchmark::State& bench) {
    Game();
    FullHouse(kNightPacific, 2);
    RunFrames(bench, Run{.paced = true});
}
BENCHMARK(BM_FullHouseRainyNightPacedFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(FramesPerCase());

void BM_FullHouseRainyNightScrollingPacedFrame(benchmark::State& bench) {
    Game();
    FullHouse(kNightPacific, 2);
    RunFrames(bench, Run{.scroll = true, .paced = true});
}
BENCHMARK(BM_FullHouseRainyNightScrollingPacedFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(FramesPerCase());

// The baselines: the same frames drawn whole and sent whole, without the frame cache.
void BM_FullHouseRainyNightFrameDrawnWhole(benchmark::State& bench) {
    Game();
    FullHouse(kNightPacific, 2);
    RunFrames(bench, Run{.frameCache = false});
}
BENCHMARK(BM_FullHouseRainyNightFrameDrawnWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(FramesPerCase());

void BM_FullHouseRainyNightScrollingFrameDrawnWhole(benchmark::State& bench) {
    Game();
    FullHouse(kNightPacific, 2);
    RunFrames(bench, Run{.scroll = true, .frameCache = false});
}
BENCHMARK(BM_FullHouseRainyNightScrollingFrameDrawnWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(FramesPerCase());

void BM_FullHouseClearDayFrame(benchmark::State& bench) {
    Game();
    FullHouse(kNoonPacific, 0);
    RunFrames(bench);
}
BENCHMARK(BM_FullHouseClearDayFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(FramesPerCase());

// The same house without its pets: what the pets cost is the difference.
void BM_FullHouseClearDayNoPetsFrame(benchmark::State& bench) {
    Game();
    FullHouse(kNoonPacific, 0, kFullHouseVillagers, 0);
    RunFrames(bench);
}
BENCHMARK(BM_FullHouseClearDayNoPetsFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(FramesPerCase());

void BM_FullHouseClearDayScrollingFrame(benchmark::State& bench) {
    Game();
    FullHouse(kNoonPacific, 0);
    RunFrames(bench, Run{.scroll = true});
}
BENCHMARK(BM_FullHouseClearDayScrollingFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(FramesPerCase());

void BM_FullHouseClearDayScrollingPacedFrame(benchmark::State& bench) {
    Game();
    FullHouse(kNoonPacific, 0);
    RunFrames(bench, Run{.scroll = true, .paced = true});
}
BENCHMARK(BM_FullHouseClearDayScrollingPacedFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(FramesPerCase());

// The frame of an autosave: a family of six in the new family's house on a clear day;
// every frame of this case is the one in which the 120 seconds have run out, so the
// settings and the family slot are written (to a temporary folder) inside it.
void BM_FamilyOfSixAutosaveFrame(benchmark::State& bench) {
    Game();
    SettledFamily(kNoonPacific);
    AddVillagers(kSmallFamily);
    RunFrames(bench, Run{.autosave = true});
}
BENCHMARK(BM_FamilyOfSixAutosaveFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(FramesPerCase());

// ---- The rainy night under other lamps ----------------------------------------------

// Columns: mask type, world x, y.
struct Lamp {
    int32_t type, x, y;
};
// The lamp file the house had before its lights stood on lamps the world draws.
constexpr Lamp kFifteenLamps[] = {
    {6, 330, 900},   {5, 860, 600},   {5, 830, 960},   {6, 1240, 1180}, {6, 1640, 1010},
    {5, 1240, 740},  {4, 460, 1180},  {5, 930, 1220},  {4, 760, 1480},  {5, 1150, 1660},
    {4, 1470, 1570}, {4, 1740, 1480}, {4, 1030, 270},  {5, 1300, 500},  {6, 1630, 740},
};
// The lantern by the den's door to the patio, which the house's lamp file gave up to keep
// its last source free: with it the night has all 26.
constexpr Lamp kPatioLantern = {6, 1806, 1176};

// 26 lamps of 350 to 500 pixels, 110 apart in rows 120 apart around the middle of the view:
// up to a dozen meet over a pixel.
std::array<LightMapRecord, CDayNightLight::kSourceCount> CrowdedLamps() {
    constexpr int32_t kTypes[] = {9, 10, 11, 8};
    std::array<LightMapRecord, CDayNightLight::kSourceCount> records{};
    for (int i = 0; i < CDayNightLight::kSourceCount; ++i) {
        const int column = i % 7, row = i / 7;
        const int32_t type = i >= 24 ? 6 : kTypes[i % 4];
        records[static_cast<size_t>(i)] = {type, 1070 + column * 110 + (row % 2) * 55, 1220 + row * 120,
                                           CLightSource::kFreeStanding};
    }
    return records;
}

// The house's lamp file with `count` lamps: none, the fifteen of the old file, today's, or
// today's with the patio lantern.
std::array<LightMapRecord, CDayNightLight::kSourceCount> LampFile(int count) {
    std::array<LightMapRecord, CDayNightLight::kSourceCount> records = g_DayNightLight.GetLightMap();
    if (count == 15) {
        records = {};
        for (size_t i = 0; i < std::size(kFifteenLamps); ++i)
            records[i] = {kFifteenLamps[i].type, kFifteenLamps[i].x, kFifteenLamps[i].y, CLightSource::kFreeStanding};
    } else if (count == 0) {
        records = {};
    } else if (count == CDayNightLight::kSourceCount) {
        records.back() = {kPatioLantern.type, kPatioLantern.x, kPatioLantern.y, CLightSource::kFreeStanding};
    }
    return records;
}

// Runs the frames under other lamps and gives the house its own lamp file back after.
void RunFramesUnder(benchmark::State& bench, const std::array<LightMapRecord, CDayNightLight::kSourceCount>& lamps) {
    const std::array<LightMapRecord, CDayNightLight::kSourceCount> own = g_DayNightLight.GetLightMap();
    const std::array<uint8_t, CDayNightLight::kFileBytes> bytes = CDayNightLight::EncodeLightMap(lamps);
    if (!g_DayNightLight.LoadLightMapFromMemory(bytes.data(), bytes.size())) std::abort();
    RunFrames(bench);
    const std::array<uint8_t, CDayNightLight::kFileBytes> back = CDayNightLight::EncodeLightMap(own);
    g_DayNightLight.LoadLightMapFromMemory(back.data(), back.size());
}

// The rainy night still with no lamps, the old file's 15, today's 25 and all 26: the
// night's cost should follow the lit area, not the lamps that meet over it.
void BM_FullHouseRainyNightLampsFrame(benchmark::State& bench) {
    Game();
    FullHouse(kNightPacific, 2);
    RunFramesUnder(bench, LampFile(static_cast<int>(bench.range(0))));
}
BENCHMARK(BM_FullHouseRainyNightLampsFrame)
    ->Arg(0)
    ->Arg(15)
    ->Arg(25)
    ->Arg(CDayNightLight::kSourceCount)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(FramesPerCase());

void BM_FullHouseRainyNightCrowdedLampsFrame(benchmark::State& bench) {
    Game();
    FullHouse(kNightPacific, 2);
    RunFramesUnder(bench, CrowdedLamps());
}
BENCHMARK(BM_FullHouseRainyNightCrowdedLampsFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(FramesPerCase());

// The sky alone on the rainy night of the full house: the weather's draw (the rain, then
// the night veil and the lamps) over the frame the scene drew, put back before each draw.
void BM_FullHouseRainyNightSkyOnly(benchmark::State& bench) {
    Game();
    FullHouse(kNightPacific, 2);
    theMainScene* scene = theMainScene::GetInstance();
    ShowTheHouse(scene);
    // The sky is drawn straight onto the screen here, not recorded for a frame.
    Game().screen->SetFrameCache(false);
    for (int frame = 0; frame < kFramesPerSecond; ++frame) Frame(scene, false);
    SDL_Surface* surface = Game().screen->GetSurface();
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    const std::vector<uint32_t> drawn(pixels, pixels + surface->h * surface->pitch / 4);
    FrameTimes t;
    for (auto _ : bench) {
        std::copy(drawn.begin(), drawn.end(), pixels);
        const auto start = std::chrono::steady_clock::now();
        g_Weather.Draw();
        const auto sky = std::chrono::steady_clock::now();
        CopyScreen();
        const auto copied = std::chrono::steady_clock::now();
        t.frame.push_back(Ms(start, sky));
        t.copy.push_back(Ms(sky, copied));
        NoteRain(&t);
        bench.SetIterationTime(Ms(start, sky) / 1000.0);
    }
    Report(bench, t);
    scene->SetActive(false);
    Game().screen->SetFrameCache(true);
}
BENCHMARK(BM_FullHouseRainyNightSkyOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(FramesPerCase());

}  // namespace

BENCHMARK_MAIN();
