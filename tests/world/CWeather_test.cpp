#include "world/CWeather.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/kivBlitter.h"
#include "engine/kivImage.h"
#include "engine/kivScreen.h"
#include "engine/kivShrinkCache.h"
#include "services/CDrawList.h"
#include "services/theSoundBank.h"
#include "tests/world/TestPng.h"
#include "tests/world/WeatherTestSupport.h"
#include "world/CDayNightLight.h"
#include "world/CEnvironmentalSound.h"
#include "world/CFloatingAnim.h"
#include "world/CWalkMap.h"
#include "world/GroundKinds.h"

using kivtest::GameTimeTest;

namespace {

std::vector<std::pair<int, int>> g_switches;
int g_rainStarts = 0;
uint32_t g_ms = 0;

void RecordSwitch(int from, int to) { g_switches.emplace_back(from, to); }
void RecordRainStart() { ++g_rainStarts; }
uint32_t FakeTicks() { return g_ms; }

class WeatherTest : public GameTimeTest {
protected:
    void SetUp() override {
        GameTimeTest::SetUp();
        g_switches.clear();
        g_rainStarts = 0;
        g_ms = 100000;
        weather.SetSoundBank(&bank);
        weather.SetAmbientSounds(&ambient);
        weather.SetTickSource(FakeTicks);
        CWeather::Links links;
        links.onRainStarted = RecordRainStart;
        links.switchActivityForAllDoing = RecordSwitch;
        weather.SetLinks(links);
        g_floatingAnims.Clear();
    }
    void TearDown() override {
        g_floatingAnims.Clear();
        GameTimeTest::TearDown();
    }
    // One game second and one update.
    void Step(int seconds = 1) {
        for (int i = 0; i < seconds; ++i) {
            Advance(1);
            g_ms += 1000;
            weather.Update();
        }
    }
    // A spell that is not the first since start-up (it fades in from 0).
    void StartLater(int kind) {
        weather.SetWeather(eWeather_Clear, 0);
        weather.SetWeather(kind, 0);
    }

    theSoundBank bank;
    CEnvironmentalSound ambient;
    CWeather weather{false};
};

struct Spell {
    int kind;
    uint32_t start;
    uint32_t end;
};

// Four hours of weather, second by second: clear spells and other kinds take turns, each
// lasts its kind's span, fades in over 30 s and is gone by its end.
TEST_F(WeatherTest, ACycleAlternatesClearSpellsWithOtherKindsAndFadesEachOne) {
    kivRandom::SetScript({50, 500, 700});  // no queued start, strength 0.5, clear for 1600 s
    weather.Begin();
    kivRandom::SetScript({});
    EXPECT_EQ(weather.GetKind(), eWeather_Clear);
    EXPECT_EQ(weather.GetQueuedKind(), eWeather_Clear);
    EXPECT_EQ(weather.GetEndTime(), GameNow() + 30);
    EXPECT_FLOAT_EQ(weather.GetStrength(), 0.5f);

    std::vector<Spell> spells;
    for (int t = 0; t < 4 * 3600; ++t) {
        const uint32_t startBefore = weather.GetStartTime();
        const float strengthBefore = weather.GetStrength();
        Step();
        const uint32_t now = GameNow();
        if (weather.GetStartTime() != startBefore || spells.empty()) {
            if (!spells.empty()) {
                EXPECT_EQ(now, spells.back().end + 1);
                EXPECT_FLOAT_EQ(strengthBefore, 0.0f) << "a spell ends faded out";
            }
            spells.push_back({weather.GetKind(), weather.GetStartTime(), weather.GetEndTime()});
        }
        const Spell& s = spells.back();
        if (spells.size() > 1 && now == s.start + CWeather::kFadeSeconds && s.end - s.start > 60) {
            EXPECT_FLOAT_EQ(weather.GetStrength(), 1.0f);
        }
        ASSERT_GE(weather.GetStrength(), 0.0f);
        ASSERT_LE(weather.GetStrength(), 1.0f);
        ASSERT_GE(weather.GetRainIntensity(), 0);
        ASSERT_LE(weather.GetRainIntensity(), 100);
        ASSERT_LE(weather.GetDarkening(), 0.3f);
    }
    ASSERT_GE(spells.size(), 5u);
    EXPECT_EQ(spells[0].kind, eWeather_Clear);  // the first 30 s, then the queued clear sky
    EXPECT_EQ(spells[1].kind, eWeather_Clear);
    for (size_t i = 1; i < spells.size(); ++i) {
        const bool clear = spells[i].kind == eWeather_Clear;
        if (i > 1) {
            EXPECT_NE(clear, spells[i - 1].kind == eWeather_Clear) << i;
        }
        const uint32_t length = spells[i].end - spells[i].start;
        EXPECT_GE(length, clear ? 900u : 360u) << i;
        EXPECT_LT(length, clear ? 2400u : 720u) << i;
    }
}

// The checks' held sky: neither the start's queued kind nor any spell after a clear one
// comes, over hours and both ways of starting, while a spell a script asks for still does.
TEST_F(WeatherTest, AHeldSkyStaysClearButAScriptedSpellStillComes) {
    struct EnvGuard {
        EnvGuard() { setenv("KIV_WEATHER", "clear", 1); }
        ~EnvGuard() { unsetenv("KIV_WEATHER"); }
    } held;
    for (const int start : {10, 50}) {  // a queued kind at the start, then none
        SCOPED_TRACE(start);
        kivRandom::SetScript({start, 1, 500, 700});
        weather.Begin();
        kivRandom::SetScript({});
        for (int t = 0; t < 4 * 3600; ++t) {
            Step();
            ASSERT_EQ(weather.GetKind(), eWeather_Clear) << "second " << t;
        }
    }
    weather.SetWeather(eWeather_Rain, 0);
    weather.QueueWeather(eWeather_Rain);
    Step(CWeather::kFadeSeconds + 2);
    EXPECT_EQ(weather.GetKind(), eWeather_Rain);
}

// The whole-game benchmark's held rain: it rains at full strength from the first update,
// both ways of starting, and once a rain has run its course and a clear spell its own,
// the game's next pick is rain again.
TEST_F(WeatherTest, AHeldRainFallsAtFullStrengthFromTheStart) {
    struct EnvGuard {
        EnvGuard() { setenv("KIV_WEATHER", "rain", 1); }
        ~EnvGuard() { unsetenv("KIV_WEATHER"); }
    } held;
    for (const int start : {10, 50}) {  // a queued kind at the start, then none
        SCOPED_TRACE(start);
        kivRandom::SetScript({start, 1, 500, 700});
        weather.Begin();
        kivRandom::SetScript({});
        Step();
        EXPECT_EQ(weather.GetKind(), eWeather_Rain);
        EXPECT_EQ(weather.GetQueuedKind(), CWeather::kNoQueue);
        EXPECT_FLOAT_EQ(weather.GetStrength(), 1.0f);
    }
    while (weather.GetKind() == eWeather_Rain) Step();
    EXPECT_EQ(weather.GetKind(), eWeather_Clear);
    while (weather.GetKind() == eWeather_Clear) Step();
    EXPECT_EQ(weather.GetKind(), eWeather_Rain);
}

TEST_F(WeatherTest, OnlyTheFirstSpellStartsAtARandomStrength) {
    kivRandom::SetScript({250});
    weather.SetWeather(eWeather_Rain, 0);
    kivRandom::SetScript({});
    EXPECT_FLOAT_EQ(weather.GetStrength(), 0.25f);
    EXPECT_FLOAT_EQ(weather.GetDarkening(), 0.3f * 0.25f);
    Step(15);
    EXPECT_FLOAT_EQ(weather.GetStrength(), 0.625f);

    weather.SetWeather(eWeather_Snow, 0);
    EXPECT_FLOAT_EQ(weather.GetStrength(), 0.0f);
    Step(15);
    EXPECT_FLOAT_EQ(weather.GetStrength(), 0.5f);
    Step(15);
    EXPECT_FLOAT_EQ(weather.GetStrength(), 1.0f);
}

TEST_F(WeatherTest, AStartGivenAnAgeBeginsPartWayThroughItsFade) {
    StartLater(eWeather_Fog);
    weather.SetWeather(eWeather_Fog, 20);
    EXPECT_EQ(weather.GetStartTime(), 0u);  // the clock stands at 0: no time before it
    Step(5);
    EXPECT_NEAR(weather.GetStrength(), 25.0f / 30.0f, 1e-5f) << "the age before the clock's zero was lost";
    Step(100);
    weather.SetWeather(eWeather_Sunbeams, 20);
    EXPECT_EQ(weather.GetStartTime(), GameNow() - 20);
    Step(5);
    EXPECT_NEAR(weather.GetStrength(), 25.0f / 30.0f, 1e-5f);
}

// A long spell set going at the clock's start (as a house played a while is shown): it
// is at full strength and its rain fully built up from the first update on, and a fade
// begun afterwards runs on the clock alone.
TEST_F(WeatherTest, AnAgeLongerThanTheClockHasRunIsKeptWhole) {
    StartLater(eWeather_Clear);
    g_switches.clear();
    weather.SetWeather(eWeather_Rain, 600);
    Step();
    EXPECT_FLOAT_EQ(weather.GetStrength(), 1.0f);
    EXPECT_FLOAT_EQ(weather.GetDarkening(), 0.3f);
    EXPECT_EQ(weather.GetRainIntensity(), 100);
    EXPECT_FALSE(g_switches.empty()) << "a rain ten minutes old did not send anyone indoors";
    // The fade-out starts at the first update, with 29 s left.
    weather.QueueWeather(eWeather_Fog);
    Step(15);
    EXPECT_NEAR(weather.GetStrength(), 1.0f - 14.0f / 29.0f, 1e-5f);
}

TEST_F(WeatherTest, AQueuedKindEndsTheSpellAfterThirtySecondsOfFadeOut) {
    StartLater(eWeather_Clear);
    Step(100);
    ASSERT_FLOAT_EQ(weather.GetStrength(), 1.0f);
    weather.QueueWeather(eWeather_Storm);
    const uint32_t end = weather.GetEndTime();
    EXPECT_EQ(end, GameNow() + 30);
    float previous = 1.0f;
    for (int i = 1; i <= 30; ++i) {
        Step();
        EXPECT_LE(weather.GetStrength(), previous) << i;
        previous = weather.GetStrength();
        EXPECT_EQ(weather.GetKind(), eWeather_Clear) << i;
    }
    EXPECT_FLOAT_EQ(weather.GetStrength(), 0.0f);
    Step();
    EXPECT_EQ(weather.GetKind(), eWeather_Storm);
    EXPECT_EQ(weather.GetQueuedKind(), CWeather::kNoQueue);
}

TEST_F(WeatherTest, SunbeamsNeverFollowAClearSpellAtNightButAQueuedOneStarts) {
    const struct {
        int64_t calendar;
        int expected;
    } cases[] = {
        {kivtest::kMidsummerOnePacific, eWeather_Fog},       // 1 is drawn first but it is night
        {kivtest::kMidsummerNoonPacific, eWeather_Sunbeams},
    };
    for (const auto& c : cases) {
        SetCalendar(c.calendar);
        g_DayNightLight.RefreshSunCache(true);
        StartLater(eWeather_Clear);
        while (weather.GetEndTime() > GameNow()) Step();
        kivRandom::SetScript({1, 0, 4});
        Step();
        kivRandom::SetScript({});
        EXPECT_EQ(weather.GetKind(), c.expected) << c.calendar;
    }
    SetCalendar(kivtest::kMidsummerOnePacific);
    StartLater(eWeather_Clear);
    weather.QueueWeather(eWeather_Sunbeams);
    Step(31);
    EXPECT_EQ(weather.GetKind(), eWeather_Sunbeams);
}

TEST_F(WeatherTest, LightningFlashesOnlyAtFullStrength) {
    StartLater(eWeather_Storm);
    int flashesWhileFading = 0, flashesAtFull = 0;
    const uint32_t end = weather.GetEndTime();
    while (GameNow() <= end) {
        Step();
        if (!weather.GetLightning().IsFlashOn()) continue;
        if (weather.GetStrength() < 1.0f)
            ++flashesWhileFading;
        else
            ++flashesAtFull;
    }
    EXPECT_EQ(flashesWhileFading, 0);
    EXPECT_GT(flashesAtFull, 0);
    EXPECT_NE(weather.GetKind(), eWeather_Storm);
}

// The clock can jump past a spell's last 30 seconds: the fade then has no length.
TEST_F(WeatherTest, AFadeOfNoLengthTakesItsTargetsAtOnce) {
    StartLater(eWeather_Rain);
    Step(100);
    weather.QueueWeather(eWeather_Clear);
    Advance(30);
    weather.Update();
    EXPECT_EQ(weather.GetFadeDuration(), 0u);
    EXPECT_FLOAT_EQ(weather.GetStrength(), 0.0f);
    EXPECT_TRUE(std::isfinite(weather.GetDarkening()));

    weather.FadeTo(0.5f, 0);
    weather.SetWeather(eWeather_Fog, 0);
    weather.FadeTo(0.5f, 0);
    Step();
    EXPECT_FLOAT_EQ(weather.GetStrength(), 0.5f);
    EXPECT_FLOAT_EQ(weather.GetDarkening(), 0.2f);
}

// Loading another family can put the game clock far behind the running spell.
TEST_F(WeatherTest, AGameClockThatGoesBackRestartsTheWeatherAtNow) {
    Step(200);
    StartLater(eWeather_Rain);
    Step(300);
    weather.QueueWeather(eWeather_Snow);
    SetCalendar(kivtest::kMidsummerNoonPacific + 400);  // game time back at 0
    weather.Update();
    const uint32_t now = GameNow();
    EXPECT_EQ(now, 0u);
    EXPECT_EQ(weather.GetKind(), eWeather_Rain);
    EXPECT_EQ(weather.GetStartTime(), now);
    EXPECT_EQ(weather.GetQueuedKind(), eWeather_Snow);
    EXPECT_EQ(weather.GetEndTime(), now + 30);
    EXPECT_GE(weather.GetStrength(), 0.0f);
    EXPECT_LE(weather.GetStrength(), 1.0f);
    EXPECT_GE(weather.GetRainIntensity(), 0);
    EXPECT_LE(weather.GetRainIntensity(), 100);
    Step(31);
    EXPECT_EQ(weather.GetKind(), eWeather_Snow);
}

TEST_F(WeatherTest, RainTellsThePetsAndChasesVillagersIndoors) {
    StartLater(eWeather_Rain);
    EXPECT_EQ(g_rainStarts, 1);
    Step(37);  // 37 * 100 / 120 = 30: not yet
    EXPECT_TRUE(g_switches.empty());
    Step();
    const std::vector<std::pair<int, int>> indoors = {{390, 391}, {43, 391}, {0, 391}};
    EXPECT_EQ(g_switches, indoors);
    g_switches.clear();
    while (weather.GetKind() == eWeather_Rain) Step();
    const std::vector<std::pair<int, int>> released = {{378, 0}, {391, 0}, {396, 0}};
    ASSERT_GE(g_switches.size(), 3u);
    const std::vector<std::pair<int, int>> last(g_switches.end() - 3, g_switches.end());
    EXPECT_EQ(last, released);
    // The intensity ebbs over four minutes of clear sky.
    const int intensity = weather.GetRainIntensity();
    EXPECT_EQ(intensity, 100);
    Step(120);
    EXPECT_EQ(weather.GetRainIntensity(), 50);
}

TEST_F(WeatherTest, TheKindFromTheClockFollowsTheMinute) {
    const struct {
        int minute;
        int excluded;
        int coin;  // the 50% push of fog and snow
        int kind;
    } cases[] = {
        {3, 0, 1, 3}, {3, 3, 1, 4}, {4, 0, 0, 4}, {4, 0, 1, 5}, {5, 0, 1, 0}, {11, 0, 0, 5},
        {6, 0, 1, 1}, {13, 1, 1, 2}, {59, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SetCalendar(kivtest::kMidsummerNoonPacific + c.minute * 60);
        kivRandom::SetScript({c.coin, 7});
        EXPECT_EQ(CWeather::PickKindFromClock(c.excluded), c.kind) << c.minute << " " << c.excluded;
        const int next = kivRandom::Next();
        EXPECT_EQ(next, (c.minute % 6 >= 4) ? 7 : c.coin) << "the coin is drawn for fog and snow only";
    }
}

// ---- Particle systems ------------------------------------------------------------------

class WeatherParticleTest : public GameTimeTest {
protected:
    void SetUp() override {
        GameTimeTest::SetUp();
        g_floatingAnims.Clear();
        view = WeatherView::Current();
    }
    void TearDown() override {
        g_floatingAnims.Clear();
        g_WalkMap.LoadMapFromMemory(kivtest::CmapImage(0).data(), CWalkMap::kMapBytes);
        GameTimeTest::TearDown();
    }
    static void FillWalkMap(uint32_t code) {
        ASSERT_TRUE(g_WalkMap.LoadMapFromMemory(kivtest::CmapImage(code).data(), CWalkMap::kMapBytes));
    }
    WeatherView view;
    theSoundBank bank;
};

TEST_F(WeatherParticleTest, RainSplashesOnOpenGroundAndRingsOnWater) {
    const struct {
        uint32_t code;
        int splashes;
        int rings;
    } cases[] = {
        {CWalkMap::EncodeCell(false, Code(eGround::Grass), 0, 0, 0), 1, 0},
        {CWalkMap::EncodeCell(false, Code(eGround::Water), 0, 0, 0), 0, 1},
        {CWalkMap::EncodeCell(false, 4, 0, 0, 0), 0, 1},
        {CWalkMap::EncodeCell(true, 1, 0, 0, 0), 0, 0},
    };
    for (const auto& c : cases) {
        FillWalkMap(c.code);
        g_floatingAnims.Clear();
        CRainfall rain;
        rain.Start(nullptr);
        rain.Update(view, 1.0f, bank);
        EXPECT_EQ(g_floatingAnims.CountKind(CRainfall::kSplashKind), c.splashes) << c.code;
        EXPECT_EQ(g_floatingAnims.CountKind(CRainfall::kRingKind), c.rings) << c.code;
        rain.Update(view, 0.0f, bank);  // no strength, no more splashes
        EXPECT_EQ(g_floatingAnims.CountKind(CRainfall::kSplashKind), c.splashes) << c.code;
    }
}

TEST_F(WeatherParticleTest, RainStreaksStayOverTheGroundWhenTheViewMoves) {
    kivScreen* screen = kivScreen::Create(1024, 768, "rain", true, 32);
    ASSERT_NE(screen, nullptr);
    CRainfall rain;
    rain.Start(nullptr);
    for (int i = 0; i < CRainfall::kStreakCount; ++i) {
        CRainfall::Streak s = rain.GetStreak(i);
        ASSERT_GE(s.speedX, 10);
        ASSERT_LT(s.speedX, 12);
        ASSERT_GE(s.speedY, 20);
        ASSERT_LT(s.speedY, 60);
    }
    view.rect = {64, 0, 1024, 730};
    view.originX = 500;
    view.originY = 500;
    rain.Draw(*screen, view, 1.0f);
    int kept = 0;
    std::vector<CRainfall::Streak> was;
    for (int i = 0; i < CRainfall::kStreakCount; ++i) was.push_back(rain.GetStreak(i));
    view.originX += 10;
    view.originY += 4;
    rain.Draw(*screen, view, 1.0f);
    for (int i = 0; i < CRainfall::kStreakCount; ++i) {
        const CRainfall::Streak& s = rain.GetStreak(i);
        // The others left the view and started again.
        if (s.x == was[i].x - 10 && s.y == was[i].y - 4 && s.previousX == was[i].previousX - 10) ++kept;
    }
    EXPECT_GT(kept, CRainfall::kStreakCount * 3 / 4);
    kivScreen::DestroyInstance();
}

std::vector<uint32_t> PixelsOf(SDL_Surface* s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

void PaintNoise(SDL_Surface* s, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] = static_cast<uint32_t>(rng());
    }
}

// All streaks of a frame drawn as one batch give the very bytes of one fading line per
// streak, at full and part strength, with the screen clipped to the view or to less
// (streaks reaching past the clip are left out either way).
TEST_F(WeatherParticleTest, RainDrawnAsOneBatchLooksLikeEachStreakDrawnAlone) {
    kivScreen* screen = kivScreen::Create(1024, 768, "rain", true, 32);
    ASSERT_NE(screen, nullptr);
    view.rect = {64, 0, 1024, 730};
    view.originX = 500;
    view.originY = 500;
    const struct {
        float strength;
        kivRect clip;
    } cases[] = {{1.0f, {64, 0, 1024, 730}}, {0.45f, {64, 0, 1024, 730}}, {1.0f, {300, 200, 700, 500}}};
    for (const auto& c : cases) {
        CRainfall rain;
        rain.Start(nullptr);
        for (int frame = 0; frame < 5; ++frame) rain.Update(view, c.strength, bank);
        const CRainfall before = rain;
        screen->SetClipRect(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        PaintNoise(screen->GetSurface(), 3);
        const std::vector<uint32_t> ground = PixelsOf(screen->GetSurface());
        rain.Draw(*screen, view, c.strength);
        const std::vector<uint32_t> batch = PixelsOf(screen->GetSurface());
        PaintNoise(screen->GetSurface(), 3);
        const kivBlitter lines(screen->GetSurface(), screen->GetClipRect());
        for (int i = 0; i < static_cast<int>(c.strength * CRainfall::kStreakCount); ++i) {
            const CRainfall::Streak& s = before.GetStreak(i);
            lines.FadingLine(s.x, s.y, s.previousX, s.previousY, 0xFF7F7F7Fu, s.speedY * 0.7f / 60.0f, 0.0f);
        }
        EXPECT_NE(batch, ground) << c.strength;
        EXPECT_EQ(batch, PixelsOf(screen->GetSurface())) << c.strength << " " << c.clip.left;
    }
    kivScreen::DestroyInstance();
}

// A picture decoded from memory, kept by the shrink cache and with its table of runs, as
// the image table loads the weather's pictures.
class MemoryImage : public kivImage {
public:
    explicit MemoryImage(const std::vector<uint8_t>& png) {
        m_surface = kivSurface::FromMemory(png.data(), png.size(), true, "particle");
    }
};

// Screen, pictures and draw list of the precipitation drawing tests; the draw list paints
// on the screen one call per draw, and as one batch when `batches` is set.
class PrecipitationDrawTest : public WeatherParticleTest {
protected:
    void SetUp() override {
        WeatherParticleTest::SetUp();
        kivShrinkCache::Get().Clear();
        screen = kivScreen::Create(640, 480, "weather", true, 32);
        if (!screen) GTEST_SKIP() << "no video: " << kivScreen::GetOpenError();
        flake = std::make_unique<MemoryImage>(kivtest::LightMaskPng(12, 12, 1));
        stone = std::make_unique<MemoryImage>(kivtest::LightMaskPng(8, 8, 1));
        view.rect = {64, 0, 640, 440};
        view.originX = 500;
        view.originY = 500;
        screen->SetClipRect(view.rect.left, view.rect.top, view.rect.right, view.rect.bottom);
    }
    void TearDown() override {
        g_DrawList.SetPainter({});
        g_DrawList.SetView(0, 0, 1.0f);
        flake.reset();
        stone.reset();
        kivScreen::DestroyInstance();
        kivShrinkCache::Get().Clear();
        WeatherParticleTest::TearDown();
    }
    static void Paint(kivImage* image, int x, int y, float alpha, int percent, bool centred) {
        kivScreen::GetInstance()->DrawImageAlphaScaled(image, x, y, alpha, percent, centred);
    }
    static void PaintBatch(kivImage* image, const kivBatchItem* items, int count) {
        kivScreen::GetInstance()->DrawImageBatch(image, items, count);
    }
    static void UsePainter(bool batches, float zoom) {
        DrawListPainter painter;
        painter.imageAlphaScaled = Paint;
        if (batches) painter.imageBatch = PaintBatch;
        g_DrawList.SetPainter(painter);
        g_DrawList.SetView(-500, -500, zoom);
    }
    // The screen after draw() over a noisy ground, and the generator's next value.
    std::pair<std::vector<uint32_t>, int> Frame(uint32_t seed, const std::function<void()>& draw) {
        PaintNoise(screen->GetSurface(), seed);
        kivRandom::Seed(seed);
        draw();
        return {PixelsOf(screen->GetSurface()), RandomInt(32768)};
    }

    kivScreen* screen = nullptr;
    std::unique_ptr<MemoryImage> flake, stone;
};

// Hailstones over the view and past its edges, drawn as one batch and one stone at a
// time, frame after frame while they melt: the same bytes, the same stones left and the
// generator at the same place, unzoomed and zoomed out, with or without a batch painter.
TEST_F(PrecipitationDrawTest, HailDrawnAsOneBatchLooksLikeEachStoneDrawnAlone) {
    const struct {
        bool batches;
        float zoom;
    } cases[] = {{true, 1.0f}, {true, 0.75f}, {false, 1.0f}};
    for (const auto& c : cases) {
        UsePainter(c.batches, c.zoom);
        CHailShower batched;
        batched.SetImage(stone.get());
        for (int i = 0; i < CHailShower::kStoneCount; ++i)
            batched.AddStone(500 + 40 + (i * 37) % 620, 500 - 6 + (i * 53) % 460);
        CHailShower alone = batched;
        for (int frame = 0; frame < 20; ++frame) {
            const auto a = Frame(frame + 1, [&] { batched.DrawShower(); });
            const auto b = Frame(frame + 1, [&] {
                for (int i = 0; i < CHailShower::kStoneCount; ++i) alone.DrawStone(i);
            });
            ASSERT_EQ(a.first, b.first) << frame << " zoom " << c.zoom;
            ASSERT_EQ(a.second, b.second) << frame;
            ASSERT_EQ(batched.GetCount(), alone.GetCount()) << frame;
            for (int i = 0; i < CHailShower::kStoneCount; ++i) {
                ASSERT_EQ(batched.GetStone(i).dead, alone.GetStone(i).dead) << i;
                ASSERT_EQ(batched.GetStone(i).alpha, alone.GetStone(i).alpha) << i;
            }
        }
        EXPECT_LT(batched.GetCount(), CHailShower::kStoneCount);
        EXPECT_GT(batched.GetCount(), 0);
    }
}

// Settled flakes of every layer, drawn as one batch and one flake at a time while they
// melt, and the falling flakes of all four layers drawn as one batch and one call each,
// at full and part strength, with the view still or moving (flakes leave it and start
// again), clipped to the view or to less.
TEST_F(PrecipitationDrawTest, SnowDrawnAsOneBatchLooksLikeEachFlakeDrawnAlone) {
    FillWalkMap(CWalkMap::EncodeCell(false, Code(eGround::Grass), 0, 0, 0));
    UsePainter(true, 1.0f);
    CSnowfall batched;
    batched.SetImage(flake.get());
    batched.Reset();
    for (int i = 0; i < 200; ++i) batched.Update(view, 1.0f);
    ASSERT_GT(batched.CountSettled(), 50);
    CSnowfall alone = batched;
    for (int frame = 0; frame < 24; ++frame) {
        const auto a = Frame(frame + 1, [&] { batched.DrawSettled(); });
        const auto b = Frame(frame + 1, [&] {
            for (int i = 0; i < CSnowfall::kSettledCount; ++i) alone.DrawFlake(i);
        });
        ASSERT_EQ(a.first, b.first) << frame;
        ASSERT_EQ(a.second, b.second) << frame;
        for (int i = 0; i < CSnowfall::kSettledCount; ++i) {
            ASSERT_EQ(batched.GetSettled(i).free, alone.GetSettled(i).free) << i;
            ASSERT_EQ(batched.GetSettled(i).alpha, alone.GetSettled(i).alpha) << i;
        }
    }

    const struct {
        float strength;
        int32_t moveX, moveY;
        kivRect clip;
    } cases[] = {{1.0f, 0, 0, {64, 0, 640, 440}},
                 {0.45f, 0, 0, {64, 0, 640, 440}},
                 {1.0f, 300, -200, {64, 0, 640, 440}},
                 {1.0f, 0, 0, {200, 100, 500, 300}}};
    for (const auto& c : cases) {
        CSnowfall snow;
        snow.SetImage(flake.get());
        snow.Reset();
        for (int i = 0; i < 5; ++i) snow.Update(view, c.strength);
        WeatherView moved = view;
        snow.Draw(*screen, view, c.strength);  // the view of the last draw, to move from
        moved.originX += c.moveX;
        moved.originY += c.moveY;
        const CSnowfall before = snow;
        screen->SetClipRect(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        const auto a = Frame(9, [&] { snow.Draw(*screen, moved, c.strength); });
        const auto b = Frame(9, [&] {
            for (int l = 0; l < CSnowfall::kLayers; ++l)
                for (int i = 0; i < static_cast<int>(c.strength * CSnowfall::kFlakesPerLayer); ++i) {
                    const CSnowfall::Flake& f = before.GetFlake(l, i);
                    screen->DrawImageAlphaScaled(flake.get(), static_cast<int>(f.x), static_cast<int>(f.y),
                                                 CSnowfall::LayerOpacity(l), CSnowfall::LayerPercent(l), true);
                }
            CSnowfall rest = before;
            rest.SetImage(nullptr);  // the flakes move and start again as the drawn ones do
            rest.Draw(*screen, moved, c.strength);
        });
        EXPECT_EQ(a.first, b.first) << c.strength << " " << c.moveX << " " << c.clip.left;
        EXPECT_EQ(a.second, b.second) << c.strength << " " << c.moveX;
    }
}

TEST_F(WeatherParticleTest, SnowSettlesOnOpenGroundOnlyAndMelts) {
    const struct {
        uint32_t code;
        bool settles;
    } cases[] = {
        {CWalkMap::EncodeCell(false, Code(eGround::Grass), 0, 0, 0), true},
        {CWalkMap::EncodeCell(true, Code(eGround::Grass), 0, 0, 0), false},
        {CWalkMap::EncodeCell(false, Code(eGround::Water), 0, 0, 0), false},
    };
    for (const auto& c : cases) {
        FillWalkMap(c.code);
        CSnowfall snow;
        snow.Reset();
        for (int i = 0; i < 400; ++i) snow.Update(view, 1.0f);
        EXPECT_EQ(snow.CountSettled() > 0, c.settles) << c.code;
        if (!c.settles) continue;
        const CSnowfall::SettledFlake& first = snow.GetSettled(0);
        EXPECT_EQ(first.alpha, 1.0f);
        snow.DrawFlake(0);
        EXPECT_LE(first.alpha, 1.0f - 10.0f / 1600.0f);
        EXPECT_GE(first.alpha, 1.0f - 25.0f / 1600.0f);
        for (int i = 0; i < 200; ++i) snow.DrawFlake(0);
        EXPECT_TRUE(first.free);
    }
}

TEST_F(WeatherParticleTest, SnowFallsSlowerAndSmallerInFartherLayers) {
    EXPECT_EQ(CSnowfall::LayerPercent(0), 100);
    EXPECT_EQ(CSnowfall::LayerPercent(1), 83);
    EXPECT_EQ(CSnowfall::LayerPercent(2), 66);
    EXPECT_EQ(CSnowfall::LayerPercent(3), 50);
    EXPECT_FLOAT_EQ(CSnowfall::LayerOpacity(3), 0.6f);

    FillWalkMap(0);  // nothing to land on
    CSnowfall snow;
    snow.Reset();
    for (int l = 0; l < CSnowfall::kLayers; ++l) {
        CSnowfall::Flake& f = snow.EditFlake(l, 0);
        f.x = 300;
        f.y = 10;
        f.fallSpeed = 6;
        f.phase = 0;
    }
    kivRandom::SetScript({0});  // no drift, no landing draw worth anything
    snow.Update(view, 1.0f / 32);
    kivRandom::SetScript({});
    const float expected[] = {16.0f, 15.0f, 14.0f, 13.0f};
    for (int l = 0; l < CSnowfall::kLayers; ++l) EXPECT_FLOAT_EQ(snow.GetFlake(l, 0).y, expected[l]) << l;
}

TEST_F(WeatherParticleTest, HailstonesMeltAndFreeTheirPlaces) {
    CHailShower hail;
    CDrawList list;
    list.SetView(0, 0, 1.0f);
    hail.QueueDraw(list);
    EXPECT_EQ(list.GetCount(), 0);  // no stones, no entry
    for (int i = 0; i < CHailShower::kStoneCount; ++i) ASSERT_EQ(hail.AddStone(i, 100), i);
    EXPECT_EQ(hail.AddStone(1, 1), -1);
    EXPECT_EQ(hail.GetCount(), CHailShower::kStoneCount);
    const int percents[] = {85, 90, 95, 100, 85};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(CHailShower::StonePercent(i), percents[i]);

    // The stones lie at one depth: the whole shower is one entry among the others there.
    list.Add(CDrawList::kKindFurniture, 1, 3, 0);
    hail.QueueDraw(list);
    list.Add(CDrawList::kKindFurniture, 2, 3, 0);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetEntry(1).kind, CHailShower::kDrawListKind);
    EXPECT_EQ(list.GetEntry(1).key, 3 << 16);

    int draws = 0;
    while (!hail.GetStone(5).dead) {
        hail.DrawStone(5);
        ++draws;
    }
    EXPECT_GE(draws, 400 / 24);
    EXPECT_LE(draws, 400 / 10);
    EXPECT_EQ(hail.GetCount(), CHailShower::kStoneCount - 1);
    EXPECT_EQ(hail.AddStone(9, 9), 5);
    for (int frame = 0; frame < 400 / 10; ++frame) hail.DrawShower();
    EXPECT_EQ(hail.GetCount(), 0);
}

TEST_F(WeatherParticleTest, SunbeamsShimmerAndComeBackWhenTheyFade) {
    CSunbeams beams;
    beams.Reset();
    for (int i = 0; i < CSunbeams::kBeamCount; ++i) {
        EXPECT_GE(beams.GetBeam(i).y, -300);
        EXPECT_LT(beams.GetBeam(i).y, 2048 - 300);
        EXPECT_FLOAT_EQ(beams.GetBeam(i).shimmer.alpha, 0.0f);
    }
    RisingAlpha a;
    kivRandom::SetScript({50});  // turns at 0.5; holds for 3 s
    uint32_t now = 10;
    int steps = 0;
    while (a.holdUntil == 0) {
        a.Step(now);
        ++steps;
    }
    EXPECT_GE(steps, 100);  // 0.005 a step up to the middle
    EXPECT_LE(steps, 101);
    EXPECT_EQ(a.holdUntil, now + 50 % 4 + 1);
    a.Step(now + 2);
    EXPECT_TRUE(a.rising);
    a.Step(now + 4);
    EXPECT_FALSE(a.rising);
    kivRandom::SetScript({0});  // now and then the alpha runs out
    while (a.Step(now)) {
    }
    kivRandom::SetScript({});
    EXPECT_LE(a.alpha, 0.0f);
}

}  // namespace
