#include "world/CDayNightLight.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "engine/kivBlendKernels.h"
#include "engine/kivImage.h"
#include "engine/kivLayerCache.h"
#include "engine/kivMixRows.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "platform/PlatformPaths.h"
#include "tests/core/GameStateFixture.h"
#include "tests/world/TestPng.h"
#include "tests/world/WeatherTestSupport.h"
#include "tests/support/KeptState.h"

using kivtest::GameTimeTest;
using kivtest::ScopedZone;

namespace {

// ---- Sun and darkness ------------------------------------------------------------------

class DayNightSunTest : public GameTimeTest {
protected:
    CDayNightLight light;
};

// The almanac of the fixed place (37.78 N, 122.45 W): sunrise 5:48 and sunset 20:35
// (daylight time) at midsummer, 7:21 and 16:54 (standard time) at midwinter. A player in
// another zone sees the fixed place's clock times on his own clock.
TEST_F(DayNightSunTest, SunriseAndSunsetFollowTheFixedPlaceOnTheLocalClock) {
    const struct {
        const char* zone;
        int64_t when;
        float sunrise;
        float sunset;
    } cases[] = {
        {kivtest::kPacific, kivtest::kMidsummerNoonPacific, 5.80f, 20.58f},
        {kivtest::kPacific, kivtest::kMidwinterNoonPacific, 7.35f, 16.90f},
        {kivtest::kEastern, kivtest::kMidsummerNoonPacific, 5.80f, 20.58f},
        {kivtest::kEastern, kivtest::kMidwinterNoonPacific, 7.35f, 16.90f},
    };
    for (const auto& c : cases) {
        ScopedZone zone(c.zone);
        SetCalendar(c.when);
        light.RefreshSunCache(true);
        EXPECT_NEAR(light.GetSunrise(), c.sunrise, 0.1f) << c.zone << " " << c.when;
        EXPECT_NEAR(light.GetSunset(), c.sunset, 0.1f) << c.zone << " " << c.when;
        EXPECT_GT(light.GetTwilight(), 0.2f);
        EXPECT_LT(light.GetTwilight(), 1.5f);
    }
}

TEST_F(DayNightSunTest, DarknessRampsThroughTwilightAndCapsAtDusk) {
    light.RefreshSunCache(true);
    const float s = light.GetSunrise(), e = light.GetSunset(), t = light.GetTwilight();
    ASSERT_GT(s, 5.0f);
    ASSERT_LT(t, 2.0f);
    const struct {
        float hour;
        float darkness;
    } cases[] = {
        {0.0f, 1.0f},                              // midnight, sunrise long after
        {s - t - 0.01f, 1.0f},
        {s - t / 2, 0.5f},                         // halfway through the dawn
        {s + 0.01f, 0.0f},
        {12.0f, 0.0f},
        {e, 0.0f},
        {e + t * 0.25f, 0.25f},                    // early dusk, below the cap
        {e + t, 0.65f},                            // capped while dusk lasts
        {e + 1.9f, 0.65f},
        {e + 2.1f, 0.85f},                         // twilight and dusk both over
        {23.9f, 0.85f},
    };
    for (const auto& c : cases) EXPECT_NEAR(light.GetDarknessAt(c.hour), c.darkness, 1e-3f) << c.hour;
}

TEST(DayNightVeilTest, VeilAlphaRoundsDarknessTimes178) {
    const struct {
        float darkness;
        int alpha;
    } cases[] = {{0.0f, 0}, {1.0f, 178}, {0.65f, 116}, {0.85f, 151}, {0.5f, 89}, {0.002f, 0}, {0.003f, 1}};
    for (const auto& c : cases) EXPECT_EQ(CDayNightLight::VeilAlpha(c.darkness), c.alpha) << c.darkness;
}

TEST_F(DayNightSunTest, QueriesFollowTheLocalHour) {
    const struct {
        int64_t when;  // PDT 2021-06-21
        bool day, morning, midday, evening;
    } cases[] = {
        {kivtest::kMidsummerOnePacific, false, false, false, false},        // 01:00
        {kivtest::kMidsummerOnePacific + 6 * 3600, true, true, false, false},   // 07:00
        {kivtest::kMidsummerNoonPacific - 2 * 3600, true, false, false, false},  // 10:00
        {kivtest::kMidsummerNoonPacific, true, false, true, false},         // 12:00
        {kivtest::kMidsummerNoonPacific + 4 * 3600, true, false, false, false},  // 16:00
        {kivtest::kMidsummerNoonPacific + 5 * 3600, true, false, false, false},  // 17:00
        {kivtest::kMidsummerNoonPacific + 7 * 3600, true, false, false, true},  // 19:00
        {kivtest::kMidsummerNoonPacific + 10 * 3600, false, false, false, true},  // 22:00
    };
    for (const auto& c : cases) {
        SetCalendar(c.when);
        EXPECT_EQ(light.IsDaytime(), c.day) << c.when;
        EXPECT_EQ(light.IsMorning(), c.morning) << c.when;
        EXPECT_EQ(light.IsMidday(), c.midday) << c.when;
        EXPECT_EQ(light.IsEvening(), c.evening) << c.when;
    }
}

TEST_F(DayNightSunTest, ForcedDaylightAnswersTheDayQuestionsOnlyAndRunsOut) {
    SetCalendar(kivtest::kMidsummerOnePacific);
    const float darkness = light.GetDarkness();
    EXPECT_FLOAT_EQ(darkness, 1.0f);
    light.ExtendDaylight(180);
    EXPECT_TRUE(light.IsDaytime());
    EXPECT_TRUE(light.IsDaytimeOrDusk());
    EXPECT_FALSE(light.IsEvening());
    EXPECT_FALSE(light.IsMorning());
    EXPECT_FLOAT_EQ(light.GetDarkness(), darkness);

    Advance(100);
    light.ExtendDaylight(180);  // runs: the end moves later, to 360
    Advance(259);
    EXPECT_TRUE(light.IsDaytime());
    Advance(2);
    EXPECT_FALSE(light.IsDaytime());
    EXPECT_FALSE(light.IsForcedDaylight());
}

TEST_F(DayNightSunTest, HourOffsetAndTheReversedDayWrapTheHour) {
    SetCalendar(kivtest::kMidsummerNoonPacific + 9 * 3600);  // 21:00
    EXPECT_FLOAT_EQ(light.GetHourOfDay(), 21.0f);
    light.SetHourOffset(-21.0f);
    EXPECT_FLOAT_EQ(light.GetHourOfDay(), 0.0f);
    light.SetHourOffset(5.0f);
    EXPECT_FLOAT_EQ(light.GetHourOfDay(), 2.0f);
}

class DayNightReversedTest : public kivtest::GameStateTest {};

TEST_F(DayNightReversedTest, TheFamilysReversedDayAddsTwelveHours) {
    ScopedZone zone(kivtest::kPacific);
    kivClock::SetFake(kivtest::kMidsummerNoonPacific + 3 * 3600);  // 15:00
    CDayNightLight light;
    EXPECT_FLOAT_EQ(light.GetHourOfDay(), 15.0f);
    EXPECT_TRUE(light.IsDaytime());
    state->reverseDayNight = 1;
    EXPECT_FLOAT_EQ(light.GetHourOfDay(), 3.0f);
    EXPECT_FALSE(light.IsDaytime());
}

// ---- Light map -------------------------------------------------------------------------

void PutRecord(std::vector<uint8_t>& file, int index, int32_t type, int32_t x, int32_t y, int32_t attachment) {
    const size_t at = static_cast<size_t>(index) * CDayNightLight::kRecordBytes;
    kivtest::PutU32At(file, at, static_cast<uint32_t>(type));
    kivtest::PutU32At(file, at + 4, static_cast<uint32_t>(x));
    kivtest::PutU32At(file, at + 8, static_cast<uint32_t>(y));
    kivtest::PutU32At(file, at + 12, static_cast<uint32_t>(attachment));
}

class DayNightLightMapTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    kivtest::WorldTestState state;
    CDayNightLight light;
};

TEST_F(DayNightLightMapTest, RecordsAreCheckedOneByOne) {
    std::vector<uint8_t> file(CDayNightLight::kFileBytes, 0xEE);  // reserved bytes are not read
    for (int i = 0; i < CDayNightLight::kSourceCount; ++i) PutRecord(file, i, 0, 0, 0, -1);
    PutRecord(file, 0, 3, 100, 200, -1);
    PutRecord(file, 1, 12, 100, 200, -1);         // unknown type
    PutRecord(file, 2, -1, 100, 200, -1);         // unknown type
    PutRecord(file, 3, 11, 1000, 1100, 4);        // carried by household member 4
    PutRecord(file, 4, 5, 10, 10, 30);            // carrier outside the household
    PutRecord(file, 5, 7, INT32_MIN, 10, -1);     // far outside the world
    PutRecord(file, 6, 0, 55, 66, -1);            // a free slot keeps its fields
    EXPECT_FALSE(light.LoadLightMapFromMemory(file.data(), file.size()));

    const struct {
        int index;
        int32_t type, x, y, attachment;
    } expected[] = {
        {0, 3, 100, 200, -1}, {1, 0, 0, 0, -1}, {2, 0, 0, 0, -1},    {3, 11, 1000, 1100, 4},
        {4, 0, 0, 0, -1},     {5, 0, 0, 0, -1}, {6, 0, 55, 66, -1},
    };
    for (const auto& e : expected) {
        const CLightSource& s = light.GetLightSource(e.index);
        EXPECT_EQ(s.type, e.type) << e.index;
        EXPECT_EQ(s.x, e.x) << e.index;
        EXPECT_EQ(s.y, e.y) << e.index;
        EXPECT_EQ(s.attachment, e.attachment) << e.index;
    }
    EXPECT_NE(light.GetLightSource(0).lightSurface, nullptr);
    EXPECT_EQ(light.GetLightSource(1).lightSurface, nullptr);
}

TEST_F(DayNightLightMapTest, AShortFileLeavesTheUncoveredRecordsFree) {
    std::vector<uint8_t> file(CDayNightLight::kRecordBytes * 2 + 40, 0);
    PutRecord(file, 0, 4, 300, 400, -1);
    PutRecord(file, 1, 9, 500, 600, -1);
    PutRecord(file, 2, 6, 700, 800, -1);  // cut off after 40 bytes
    EXPECT_FALSE(light.LoadLightMapFromMemory(file.data(), file.size()));
    EXPECT_EQ(light.GetLightSource(0).type, 4);
    EXPECT_EQ(light.GetLightSource(1).type, 9);
    for (int i = 2; i < CDayNightLight::kSourceCount; ++i) EXPECT_FALSE(light.GetLightSource(i).IsUsed()) << i;
}

TEST_F(DayNightLightMapTest, AFileLongerThanALightMapIsRefused) {
    ASSERT_EQ(light.AddLightSource(3, 10, 20), 0);
    const std::string folder = kivtest::MakeTempFolder("kivtest-lsmap");
    std::vector<uint8_t> file(CDayNightLight::kFileBytes + 1, 0);
    PutRecord(file, 0, 4, 300, 400, -1);
    ASSERT_TRUE(kivtest::WriteFile(folder + "/lsmap.dat", file));
    EXPECT_FALSE(light.LoadLightMapFromFile(folder + "/lsmap.dat"));
    EXPECT_EQ(light.GetLightSource(0).type, 3) << "the lamps stay as they were";
    std::filesystem::remove_all(folder);
}

TEST_F(DayNightLightMapTest, SaveWritesEveryRecordAndLoadReadsItBack) {
    ASSERT_EQ(light.AddLightSource(3, 10, 20), 0);
    ASSERT_EQ(light.AddLightSource(10, -5, 2047), 1);
    ASSERT_TRUE(light.SaveLightMap());
    const std::vector<uint8_t> bytes = kivtest::ReadFile(state.AssetFile("lsmap.dat"));
    ASSERT_EQ(bytes.size(), CDayNightLight::kFileBytes);
    EXPECT_EQ(kivtest::GetU32(bytes, 80 + 4), static_cast<uint32_t>(-5));
    EXPECT_EQ(kivtest::GetU32(bytes, 80 + 12), 0xFFFFFFFFu);
    for (int i = 0; i < CDayNightLight::kSourceCount; ++i)
        for (size_t b = 16; b < CDayNightLight::kRecordBytes; ++b) ASSERT_EQ(bytes[i * 80 + b], 0) << i;

    CDayNightLight again;
    EXPECT_TRUE(again.LoadLightMap());
    for (int i = 0; i < CDayNightLight::kSourceCount; ++i) {
        EXPECT_EQ(again.GetLightSource(i).type, light.GetLightSource(i).type) << i;
        EXPECT_EQ(again.GetLightSource(i).x, light.GetLightSource(i).x) << i;
        EXPECT_EQ(again.GetLightSource(i).y, light.GetLightSource(i).y) << i;
    }
}

TEST_F(DayNightLightMapTest, AFailedSaveReportsFailureAndKeepsTheOldFile) {
    ASSERT_EQ(light.AddLightSource(3, 10, 20), 0);
    ASSERT_TRUE(light.SaveLightMap());
    const std::vector<uint8_t> before = kivtest::ReadFile(state.AssetFile("lsmap.dat"));
    light.RemoveLightSource(0);
    {
        kivtest::RefusedWrites refused({state.AssetFile("lsmap.dat")}, EACCES);
        EXPECT_FALSE(light.SaveLightMap());
    }
    EXPECT_EQ(kivtest::ReadFile(state.AssetFile("lsmap.dat")), before);
    EXPECT_FALSE(light.SaveLightMapToFile(state.AssetFile("no/such/folder/lsmap.dat")));
}

TEST_F(DayNightLightMapTest, AMissingFileChangesNothing) {
    ASSERT_EQ(light.AddLightSource(8, 1, 2), 0);
    EXPECT_FALSE(light.LoadLightMap());
    EXPECT_EQ(light.GetLightSource(0).type, 8);
}

TEST_F(DayNightLightMapTest, AddFindAndRemoveLamps) {
    EXPECT_EQ(light.AddLightSource(4, 500, 500), 0);
    EXPECT_EQ(light.AddLightSource(4, 500, 500), -1);  // the same lamp once
    EXPECT_EQ(light.AddLightSource(5, 500, 500), 1);
    EXPECT_EQ(light.AddLightSource(12, 1, 1), -1);
    EXPECT_EQ(light.AddLightSource(0, 1, 1), -1);
    for (int i = 2; i < CDayNightLight::kSourceCount; ++i) EXPECT_EQ(light.AddLightSource(3, i, 0), i);
    EXPECT_EQ(light.AddLightSource(3, 999, 999), -1);  // full

    // The square of side 20 around (500, 500), borders included.
    EXPECT_EQ(light.FindLightSourceAt(510, 490, 20), 0);
    EXPECT_EQ(light.FindLightSourceAt(511, 500, 20), -1);
    light.RemoveLightSource(0);
    EXPECT_EQ(light.FindLightSourceAt(500, 500, 20), 1);
    EXPECT_EQ(light.GetLightSource(0).lightSurface, nullptr);
    EXPECT_EQ(light.AddLightSource(7, 1, 1), 0);  // the lowest free slot
}

// ---- Night drawing ---------------------------------------------------------------------

std::map<int32_t, std::unique_ptr<kivImageGrid>>& TestMasks() {
    static std::map<int32_t, std::unique_ptr<kivImageGrid>> masks;
    return masks;
}

kivImageGrid* TestMask(int32_t imageId) {
    auto it = TestMasks().find(imageId);
    return it == TestMasks().end() ? nullptr : it->second.get();
}

int32_t g_carrierX = 0, g_carrierY = 0;
bool g_carrierPresent = false;
bool Carrier(int32_t slot, int32_t* x, int32_t* y) {
    if (slot != 2 || !g_carrierPresent) return false;
    *x = g_carrierX;
    *y = g_carrierY;
    return true;
}

constexpr uint32_t kGround = 0xFF20C040u;  // the day picture under the veil

class DayNightDrawTest : public GameTimeTest {
protected:
    void SetUp() override {
        GameTimeTest::SetUp();
        screen = kivScreen::Create(200, 150, "night", true, 32);
        ASSERT_NE(screen, nullptr);
        platform::MakeFolders(GetExeFolder() + "images");
        kivtest::WriteFile(GetExeFolder() + "images/mask40.png", kivtest::LightMaskPng(40, 40, 1));
        TestMasks()[514] = std::make_unique<kivImageGrid>("mask40.png", 1, 1);  // type 3
        light.SetMaskSource(TestMask);
        SetCalendar(kivtest::kMidsummerOnePacific);  // darkness 1.0
        SDL_FillRect(screen->GetSurface(), nullptr, Mapped(kGround));
    }
    void TearDown() override {
        kivSetActiveBlendKernels(nullptr);
        kivScreen::DestroyInstance();
        TestMasks().clear();
        GameTimeTest::TearDown();
    }
    uint32_t Mapped(uint32_t rgba) const {
        return SDL_MapRGB(screen->GetSurface()->format, rgba & 0xFF, (rgba >> 8) & 0xFF, (rgba >> 16) & 0xFF);
    }
    uint32_t Pixel(int x, int y) const {
        SDL_Surface* s = screen->GetSurface();
        SDL_LockSurface(s);
        const uint32_t p = static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x];
        SDL_UnlockSurface(s);
        Uint8 r, g, b;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        return 0xFF000000u | b << 16 | g << 8 | r;
    }
    // The fill's blend of the ground under the night colour at a veil alpha.
    static uint32_t Veiled(int alpha) {
        auto mix = [alpha](uint32_t d, uint32_t s) { return ((d * (255 - alpha)) >> 8) + ((s * alpha) >> 8); };
        return 0xFF000000u | mix(0x20, 102) << 16 | mix(0xC0, 0) << 8 | mix(0x40, 0);
    }

    // Type 2 (directional, two cells of 50 whose alphas run in stripes) and type 4 (70).
    void UseMoreMasks() {
        std::vector<uint32_t> cells(100 * 50);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x)
                cells[y * 100 + x] = static_cast<uint32_t>(x < 50 ? (x * 5 + y) % 256 : (y * 7 + x) % 256) << 24 | 0xFFFFFFu;
        kivtest::WriteFile(GetExeFolder() + "images/cells50.png", kivtest::EncodePng(100, 50, cells));
        kivtest::WriteFile(GetExeFolder() + "images/mask70.png", kivtest::LightMaskPng(70, 70, 1));
        TestMasks()[516] = std::make_unique<kivImageGrid>("cells50.png", 2, 1);
        TestMasks()[515] = std::make_unique<kivImageGrid>("mask70.png", 1, 1);
        light.SetMaskSource(TestMask);
    }

    kivScreen* screen = nullptr;
    CDayNightLight light;
    const kivRect view = {20, 0, 200, 130};
};

TEST_F(DayNightDrawTest, TheVeilCoversTheViewAndALampShowsTheGroundUnderIt) {
    ASSERT_EQ(light.AddLightSource(3, 1100, 1060), 0);  // centre at screen (100, 60)
    light.DrawNightOn(*screen, view, 1000, 1000);

    EXPECT_EQ(Pixel(100, 60), kGround);             // the lamp's opaque middle
    EXPECT_EQ(Pixel(81, 41), Veiled(178));          // its clear corner
    EXPECT_EQ(Pixel(30, 120), Veiled(178));         // elsewhere in the view
    EXPECT_EQ(Pixel(10, 60), kGround);              // left of the view
    EXPECT_EQ(Pixel(100, 140), kGround);            // below the view
    const CLightSource& s = light.GetLightSource(0);
    EXPECT_TRUE(s.lit);
    EXPECT_EQ(s.clip.left, 80);
    EXPECT_EQ(s.clip.top, 40);
}

TEST_F(DayNightDrawTest, ALampAtTheViewEdgeIsCutToTheView) {
    ASSERT_EQ(light.AddLightSource(3, 1025, 1010), 0);  // screen rect (5, -10)..(45, 30)
    light.DrawNightOn(*screen, view, 1000, 1000);
    const CLightSource& s = light.GetLightSource(0);
    ASSERT_TRUE(s.lit);
    EXPECT_EQ(s.clip.left, 20);
    EXPECT_EQ(s.clip.top, 0);
    EXPECT_EQ(s.source.left, 15);
    EXPECT_EQ(s.source.top, 10);
    EXPECT_EQ(Pixel(25, 10), kGround);
    EXPECT_EQ(Pixel(10, 10), kGround);  // outside the view: never veiled

    // The camera moves on: the part that was cut off shines as well.
    SDL_FillRect(screen->GetSurface(), nullptr, Mapped(kGround));
    light.DrawNightOn(*screen, view, 980, 980);  // screen rect (25, 10)..(65, 50)
    EXPECT_EQ(s.clip.left, 25);
    EXPECT_EQ(Pixel(37, 30), kGround);  // cut off before
    EXPECT_EQ(Pixel(45, 30), kGround);
    EXPECT_EQ(Pixel(26, 11), Veiled(178));
}

TEST_F(DayNightDrawTest, ADirectionalLampShowsItsCurrentCell) {
    std::vector<uint32_t> pixels(80 * 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) pixels[y * 80 + x] = x < 40 ? 0xFFFFFFFFu : 0x00FFFFFFu;  // lit, then dark
    kivtest::WriteFile(GetExeFolder() + "images/cells.png", kivtest::EncodePng(80, 40, pixels));
    TestMasks()[516] = std::make_unique<kivImageGrid>("cells.png", 2, 1);  // type 2
    light.SetMaskSource(TestMask);
    std::vector<uint8_t> file(CDayNightLight::kFileBytes, 0);
    PutRecord(file, 0, 2, 0, 0, 2);
    ASSERT_TRUE(light.LoadLightMapFromMemory(file.data(), file.size()));
    EXPECT_EQ(light.GetLightSource(0).cellCount, 2);
    light.SetCarrierQuery(Carrier);
    g_carrierPresent = true;
    g_carrierX = 1100;
    g_carrierY = 1060;
    light.DrawNightOn(*screen, view, 1000, 1000);
    EXPECT_EQ(Pixel(90, 50), kGround);

    SDL_FillRect(screen->GetSurface(), nullptr, Mapped(kGround));
    light.SetLightCell(0, 1);
    light.DrawNightOn(*screen, view, 1000, 1000);
    EXPECT_EQ(Pixel(90, 50), Veiled(178));
    light.SetLightCell(0, 7);  // past the last cell: the last
    EXPECT_EQ(light.GetLightSource(0).cell, 1);
}

TEST_F(DayNightDrawTest, ACarriedLampFollowsItsCarrierAndGoesOutWhenHeLeaves) {
    std::vector<uint8_t> file(CDayNightLight::kFileBytes, 0);
    PutRecord(file, 0, 3, 0, 0, 2);
    ASSERT_TRUE(light.LoadLightMapFromMemory(file.data(), file.size()));
    light.SetCarrierQuery(Carrier);
    g_carrierPresent = true;
    g_carrierX = 1100;
    g_carrierY = 1060;
    light.DrawNightOn(*screen, view, 1000, 1000);
    EXPECT_EQ(Pixel(100, 60), kGround);

    SDL_FillRect(screen->GetSurface(), nullptr, Mapped(kGround));
    g_carrierPresent = false;
    light.DrawNightOn(*screen, view, 1000, 1000);
    EXPECT_FALSE(light.GetLightSource(0).lit);
    EXPECT_EQ(Pixel(100, 60), Veiled(178));
}

TEST_F(DayNightDrawTest, AFreeStandingCarryLampStaysDarkAndDuskUsesALighterVeil) {
    TestMasks()[519] = std::make_unique<kivImageGrid>("mask40.png", 1, 1);  // type 1
    light.SetMaskSource(TestMask);
    ASSERT_EQ(light.AddLightSource(1, 1100, 1060), 0);
    SetCalendar(kivtest::kMidsummerNoonPacific + 9 * 3600);  // 21:00, just after sunset
    const float darkness = light.GetDarkness();
    ASSERT_GT(darkness, 0.0f);
    ASSERT_LE(darkness, 0.65f);
    light.DrawNightOn(*screen, view, 1000, 1000);
    EXPECT_FALSE(light.GetLightSource(0).lit);
    EXPECT_EQ(Pixel(100, 60), Veiled(CDayNightLight::VeilAlpha(darkness)));
}

// The night drawn the long way round, as a reference for the one pass: every lit lamp
// takes the unveiled picture under it into a surface of its own and the mask's shape,
// the veil is filled over the view, and the lamps' pictures are drawn back over it.
void DrawNightTheLongWay(kivScreen& screen, const CDayNightLight& light, const kivRect& view, int alpha) {
    std::vector<std::unique_ptr<kivImage>> pictures(CDayNightLight::kSourceCount);
    for (int i = 0; i < CDayNightLight::kSourceCount; ++i) {
        const CLightSource& s = light.GetLightSource(i);
        if (!s.IsUsed() || !s.lit) continue;
        pictures[i] = std::make_unique<kivImage>(s.width, s.height, true);
        SDL_Surface* picture = pictures[i]->GetSdlSurface();
        SDL_Rect from = {static_cast<Sint16>(s.clip.left), static_cast<Sint16>(s.clip.top),
                         static_cast<Uint16>(s.clip.right - s.clip.left), static_cast<Uint16>(s.clip.bottom - s.clip.top)};
        SDL_Rect to = {static_cast<Sint16>(s.source.left), static_cast<Sint16>(s.source.top), 0, 0};
        SDL_BlitSurface(screen.GetSurface(), &from, picture, &to);
        kivRect cell;
        s.mask->GetCellRect(s.cell, &cell);
        pictures[i]->BlitFrom(*s.mask, 0, 0, &cell);
    }
    screen.FillRectColour(view, (CDayNightLight::kNightColour & 0x00FFFFFFu) | static_cast<uint32_t>(alpha) << 24);
    for (int i = 0; i < CDayNightLight::kSourceCount; ++i) {
        const CLightSource& s = light.GetLightSource(i);
        if (pictures[i]) screen.DrawImageRect(pictures[i].get(), s.clip.left, s.clip.top, s.source, 1.0f);
    }
}

std::vector<uint32_t> ScreenPixels(kivScreen& screen) {
    SDL_Surface* s = screen.GetSurface();
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

void PaintGround(kivScreen& screen, uint32_t seed) {
    SDL_Surface* s = screen.GetSurface();
    std::mt19937 rng(seed);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] = static_cast<uint32_t>(rng());  // the top byte too
    }
}

// Overlapping lamps of three shapes, cut by every edge of the view, a carried one and a
// directional one showing its second cell: the one pass gives the very bytes of the
// long way, under the full night veil, a dusk veil and none, with the screen clipped
// to the view or to a smaller part of it, whichever row loops run.
TEST_F(DayNightDrawTest, TheOnePassDrawsTheSamePictureAsEachLampCapturedAndDrawnBack) {
    UseMoreMasks();
    std::vector<uint8_t> file(CDayNightLight::kFileBytes, 0);
    const struct {
        int32_t type, x, y, attachment;
    } lamps[] = {
        {3, 1100, 1060, -1}, {4, 1120, 1070, -1}, {3, 1025, 1010, -1},  // overlapping; cut at the left and top
        {4, 1190, 1100, -1}, {3, 1090, 1125, -1}, {4, 1000, 990, -1},   // the right, the bottom, a corner
        {2, 0, 0, 2},        {3, 1600, 1600, -1},                        // carried; far outside the view
    };
    for (int i = 0; i < static_cast<int>(std::size(lamps)); ++i)
        PutRecord(file, i, lamps[i].type, lamps[i].x, lamps[i].y, lamps[i].attachment);
    ASSERT_TRUE(light.LoadLightMapFromMemory(file.data(), file.size()));
    light.SetLightCell(6, 1);
    light.SetCarrierQuery(Carrier);
    g_carrierPresent = true;
    g_carrierX = 1130;
    g_carrierY = 1040;

    const kivBlendKernels* kernels[8];
    const int kernelCount = kivAvailableBlendKernels(kernels, 8);
    const struct {
        int64_t when;
        kivRect clip;
    } cases[] = {
        {kivtest::kMidsummerOnePacific, {0, 0, 200, 150}},
        {kivtest::kMidsummerOnePacific, {50, 30, 170, 100}},
        {kivtest::kMidsummerNoonPacific + 9 * 3600, {20, 0, 200, 130}},  // dusk
        {kivtest::kMidsummerNoonPacific, {20, 0, 200, 130}},             // no veil, lamps only
    };
    for (const auto& c : cases) {
        SetCalendar(c.when);
        const int alpha = std::clamp(CDayNightLight::VeilAlpha(light.GetDarkness()), 0, 255);
        for (int k = 0; k < kernelCount; ++k) {
            SCOPED_TRACE(std::string(kernels[k]->name) + " veil " + std::to_string(alpha) + " clip " +
                         std::to_string(c.clip.left));
            kivSetActiveBlendKernels(kernels[k]);
            screen->SetClipRect(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
            PaintGround(*screen, 99);
            light.DrawNightOn(*screen, view, 1000, 1000);
            const std::vector<uint32_t> onePass = ScreenPixels(*screen);
            PaintGround(*screen, 99);
            DrawNightTheLongWay(*screen, light, view, alpha);
            ASSERT_EQ(onePass, ScreenPixels(*screen));
        }
    }
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(light.GetLightSource(i).lit) << i;
    EXPECT_FALSE(light.GetLightSource(7).lit);
}

// Specks over the ground, as the rain's streaks lie under the night: each mixes its
// pixel halfway towards grey as a fading line does, and tells its pixels (and, in one
// kind, those pixels as mixes). The bytes are y << 16 | x.
constexpr uint32_t kSpeckGrey = 0x909090u;
constexpr uint32_t kSpeckWeight = 128;
template <class F>
void ForSpecks(const uint8_t* data, uint32_t bytes, const kivRect& inside, F f) {
    for (uint32_t at = 0; at + 4 <= bytes; at += 4) {
        uint32_t p;
        std::memcpy(&p, data + at, 4);
        const int x = static_cast<int>(p & 0xFFFF), y = static_cast<int>(p >> 16);
        if (x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom) f(x, y, p);
    }
}
void PutSpeck(SDL_Surface* target, uint32_t p) {
    const int x = static_cast<int>(p & 0xFFFF), y = static_cast<int>(p >> 16);
    const int shift = (SDL_MapRGBA(target->format, 255, 255, 255, 0) & 0xFF) == 0 ? 8 : 0;
    auto* pixel = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + x;
    const uint32_t d = (*pixel >> shift) & 0xFFFFFFu;
    uint32_t mixed = 0;
    for (int byte = 0; byte < 24; byte += 8)
        mixed |= ((((d >> byte) & 0xFF) * (255 - kSpeckWeight) >> 8) + (((kSpeckGrey >> byte) & 0xFF) * kSpeckWeight >> 8))
                 << byte;
    *pixel = (*pixel & ~(0xFFFFFFu << shift)) | mixed << shift;
}
kivRect Cut(const kivRect& a, const kivRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}
void DrawSpecks(SDL_Surface* target, const kivRect& recorded, const kivRect& draw, const uint8_t* data, uint32_t bytes) {
    ForSpecks(data, bytes, Cut(recorded, draw), [&](int, int, uint32_t p) { PutSpeck(target, p); });
}
void SpeckPixels(const kivRect& recorded, const uint8_t* data, uint32_t bytes, std::vector<uint32_t>* out) {
    ForSpecks(data, bytes, recorded, [&](int, int, uint32_t p) { out->push_back(p); });
}
int64_t SpeckCount(const uint8_t*, uint32_t bytes) { return bytes / 4; }
void DrawSpeckPixels(SDL_Surface* target, const kivRect& recorded, const kivPixelSet& set, const uint8_t* data,
                     uint32_t bytes) {
    ForSpecks(data, bytes, recorded, [&](int x, int y, uint32_t p) {
        if (set.Has(x, y)) PutSpeck(target, p);
    });
}
constexpr kivCustomDraw kSpecks = {&DrawSpecks, nullptr, nullptr, &SpeckPixels, &SpeckCount, &DrawSpeckPixels, true};
void SpeckMixes(const SDL_Surface* target, const kivRect& recorded, const uint8_t* data, uint32_t bytes, kivMixRows* out) {
    out->SetColour(kSpeckGrey);
    ForSpecks(data, bytes, Cut(recorded, {0, 0, target->w, target->h}),
              [&](int x, int y, uint32_t) { out->AddPixel(x, y, kSpeckWeight); });
}
constexpr kivCustomDraw kMixedSpecks = {&DrawSpecks,      nullptr, nullptr, &SpeckPixels, &SpeckCount,
                                        &DrawSpeckPixels, true,    nullptr, &SpeckMixes};

struct Specks {
    const kivCustomDraw* draw;
    const std::vector<uint32_t>& pixels;
};

// A frame of the night over a ground of tiles that lie on the world, in a world layer, with
// specks between: composed by the frame's cache when given its two layers, else drawn at
// once, lamp by lamp. The tiles whose corner lies in `repainted` (world) take another
// colour, `shade` apart.
void DrawNightOverSpecks(kivScreen& screen, CDayNightLight& light, const kivRect& view, const Specks& specks,
                         int originX, int originY, kivLayerCache* frame, kivLayerCache* world,
                         const kivRect& repainted = {0, 0, 0, 0}, uint32_t shade = 0) {
    const kivRect whole{0, 0, screen.GetSurface()->w, screen.GetSurface()->h};
    if (frame) frame->Begin(&screen, whole);
    screen.ResetClipRect();
    screen.FillRectColour(whole, 0xFF402010u);
    screen.SetClipRect(view.left, view.top, view.right, view.bottom);
    if (world) world->Begin(&screen, view, originX, originY);
    for (int ty = originY / 10 * 10; ty < originY + whole.bottom; ty += 10)
        for (int tx = originX / 10 * 10; tx < originX + whole.right; tx += 10)
            screen.FillRectColour({tx - originX, ty - originY, tx - originX + 10, ty - originY + 10},
                                  0xFF000000u | ((static_cast<uint32_t>(tx * 40503u ^ ty * 2654435761u) >> 8) ^
                                                 (kivrect::Holds(repainted, tx, ty) ? shade : 0u)));
    if (world) world->End();
    screen.DrawCustom(specks.draw, view, specks.pixels.data(), static_cast<uint32_t>(specks.pixels.size() * 4));
    light.DrawNightOn(screen, view, originX, originY);
    screen.ResetClipRect();
    if (frame) frame->End();
}

// The night over a world layer with specks between, composed by the frame's cache: with
// few specks their pixels are lit on their own from the lamps' light kept at every pixel
// (where five lamps meet, lamp by lamp), with many the view is composed again in parts,
// the night reading the layer and putting specks that tell their mixes down row by row.
// Every frame is what drawing everything leaves, as lamps move and go out and the veil
// changes.
TEST_F(DayNightDrawTest, TheNightOverRainIsWhatDrawingEverythingLeaves) {
    for (const kivCustomDraw* specksDraw : {&kSpecks, &kMixedSpecks}) {
        SCOPED_TRACE(specksDraw == &kSpecks ? "specks drawn as they stand" : "specks that tell their mixes");
        kivtest::WriteFile(GetExeFolder() + "images/mask70.png", kivtest::LightMaskPng(70, 70, 1));
        TestMasks()[515] = std::make_unique<kivImageGrid>("mask70.png", 1, 1);  // type 4
        light.SetMaskSource(TestMask);
        std::vector<uint8_t> file(CDayNightLight::kFileBytes, 0);
        const struct {
            int32_t type, x, y, attachment;
        } lamps[] = {
            {3, 1100, 1060, -1}, {4, 1120, 1070, -1}, {3, 1102, 1061, -1}, {4, 1098, 1058, -1},
            {3, 1101, 1063, -1}, {4, 1030, 1015, -1}, {2, 0, 0, 2},  // five over one spot; one cut; carried
        };
        for (int i = 0; i < static_cast<int>(std::size(lamps)); ++i)
            PutRecord(file, i, lamps[i].type, lamps[i].x, lamps[i].y, lamps[i].attachment);
        ASSERT_TRUE(light.LoadLightMapFromMemory(file.data(), file.size()));
        light.SetCarrierQuery(Carrier);
        g_carrierPresent = true;
        g_carrierY = 1040;

        std::mt19937 rng(23);
        std::vector<uint32_t> specks;
        kivLayerCache frame(kivLayerCache::Keeps::Screen), world;
        auto draw = [&](bool cached) {
            DrawNightOverSpecks(*screen, light, view, {specksDraw, specks}, 1000, 1000, cached ? &frame : nullptr,
                                cached ? &world : nullptr);
        };
        int lone = 0, whole_frames = 0, mixedOver = 0;
        SetCalendar(kivtest::kMidsummerOnePacific);  // full night again, for the second kind
        for (int f = 0; f < 16; ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            g_carrierX = 1080 + 3 * f;                                         // the carried lamp moves
            if (f == 11) g_carrierPresent = false;                             // and goes out
            if (f == 13) SetCalendar(kivtest::kMidsummerNoonPacific + 9 * 3600);  // dusk: another veil
            specks.clear();
            const int count = f < 8 ? 12 : 3000;
            for (int i = 0; i < count; ++i)
                specks.push_back(static_cast<uint32_t>(rng() % 130) << 16 | static_cast<uint32_t>(20 + rng() % 180));
            draw(true);
            const std::vector<uint32_t> cached = ScreenPixels(*screen);
            lone += frame.GetLonePixels() > 0;
            whole_frames += frame.WasDrawnWhole();
            mixedOver += frame.GetPixelsMixedOver() > 0;
            PaintGround(*screen, static_cast<uint32_t>(f));
            draw(false);
            ASSERT_EQ(cached, ScreenPixels(*screen));
        }
        EXPECT_GT(lone, 0) << "no frame composed pixels on their own";
        EXPECT_LT(whole_frames, 16);
        if (specksDraw == &kMixedSpecks)
            EXPECT_GE(mixedOver, 5) << "the night did not put the specks down as it read the layer";
        else
            EXPECT_EQ(mixedOver, 0);
    }
}

// The night composed by the frame's cache from the kept light, over a world layer with
// specks between, against the same calls drawn at once lamp by lamp, frame after frame:
// seven lamps over one spot (more than one entry of the kept light holds), a lamp cut by
// the view's edge, a carried lamp among them in slot order, a directional lamp that turns,
// a lamp switched off and on again, the view gliding both ways and jumping past itself,
// and the veil changing. The kept light is composed again only where the view or a lamp
// that stands moved: not in a frame in which only the carried lamp and the specks move.
TEST_F(DayNightDrawTest, TheKeptLightGivesTheNightLampByLampAsLampsAndTheViewMove) {
    UseMoreMasks();
    std::vector<uint8_t> file(CDayNightLight::kFileBytes, 0);
    const struct {
        int32_t type, x, y, attachment;
    } lamps[] = {
        {4, 1100, 1060, -1}, {3, 1102, 1061, -1}, {3, 0, 0, 2},  // the carried one among them
        {4, 1098, 1058, -1}, {3, 1101, 1063, -1}, {4, 1104, 1057, -1}, {3, 1097, 1064, -1}, {4, 1099, 1062, -1},
        {2, 1050, 1030, -1},  // directional
        {4, 1195, 1100, -1},  // cut at the view's right edge
    };
    for (int i = 0; i < static_cast<int>(std::size(lamps)); ++i)
        PutRecord(file, i, lamps[i].type, lamps[i].x, lamps[i].y, lamps[i].attachment);
    ASSERT_TRUE(light.LoadLightMapFromMemory(file.data(), file.size()));
    light.SetCarrierQuery(Carrier);
    g_carrierPresent = true;

    int originX = 1000, originY = 1000;
    std::mt19937 rng(31);
    std::vector<uint32_t> specks;
    kivLayerCache frame(kivLayerCache::Keeps::Screen), world;
    auto draw = [&](bool cached) {
        DrawNightOverSpecks(*screen, light, view, {&kMixedSpecks, specks}, originX, originY, cached ? &frame : nullptr,
                            cached ? &world : nullptr);
    };
    // Each frame: how the view moves, and what else happens.
    enum Event { kNothing, kTurn, kSwitchOff, kSwitchOn, kCarrierLeaves, kDusk };
    const struct {
        int dx, dy;
        Event event;
    } frames[] = {
        {0, 0, kNothing},   {3, 2, kNothing},  {3, 2, kTurn},     {3, 2, kNothing},     {-4, 0, kSwitchOff},
        {-4, 0, kNothing},  {0, 0, kNothing},  {0, 0, kSwitchOn}, {0, 0, kNothing},     {0, -3, kTurn},
        {400, 0, kNothing}, {-400, 0, kNothing}, {0, 0, kNothing}, {2, -1, kCarrierLeaves}, {0, 0, kNothing},
        {0, 0, kDusk},      {-3, 3, kNothing},
    };
    SetCalendar(kivtest::kMidsummerOnePacific);
    int lone = 0, mixedOver = 0, stillFrames = 0;
    for (int f = 0; f < static_cast<int>(std::size(frames)); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        originX += frames[f].dx;
        originY += frames[f].dy;
        g_carrierX = 1080 + 3 * f;
        g_carrierY = 1050 + f;
        switch (frames[f].event) {
        case kNothing: break;
        case kTurn: light.SetLightCell(8, 1 - light.GetLightSource(8).cell); break;
        case kSwitchOff: light.RemoveLightSource(3); break;
        case kSwitchOn: ASSERT_EQ(light.AddLightSource(4, 1098, 1058), 3); break;
        case kCarrierLeaves: g_carrierPresent = false; break;
        case kDusk: SetCalendar(kivtest::kMidsummerNoonPacific + 9 * 3600); break;
        }
        specks.clear();
        // Few specks, lit on their own from the kept light, then many, which the night puts
        // down as it reads the layer.
        const int count = f < 9 ? 12 : 3000;
        for (int i = 0; i < count; ++i)
            specks.push_back(static_cast<uint32_t>(rng() % 130) << 16 | static_cast<uint32_t>(20 + rng() % 180));
        const int64_t composedBefore = CDayNightLight::GetKeptLightComposed();
        draw(true);
        const std::vector<uint32_t> cached = ScreenPixels(*screen);
        lone += frame.GetLonePixels() > 0;
        mixedOver += frame.GetPixelsMixedOver() > 0;
        if (f > 0 && frames[f].dx == 0 && frames[f].dy == 0 && frames[f].event == kNothing) {
            EXPECT_EQ(CDayNightLight::GetKeptLightComposed(), composedBefore) << "the kept light was composed again";
            ++stillFrames;
        }
        PaintGround(*screen, static_cast<uint32_t>(f));
        draw(false);
        ASSERT_EQ(cached, ScreenPixels(*screen));
    }
    EXPECT_GE(stillFrames, 4);
    EXPECT_GT(lone, 0) << "no frame lit pixels on their own";
    EXPECT_GE(mixedOver, 5) << "the night did not put the specks down as it read the layer";
}

// The night composed by the frame's cache over a world layer whose ground changes in
// place under a view that stands, with many specks between, against drawing everything:
// a patch of tiles repainted every frame as it wanders (by one pixel's colour only, and
// by every byte), the ground going back to what it was, the ground repainted at noon
// while no night is drawn and found so at night, and the veil changing.
TEST_F(DayNightDrawTest, TheNightOverAGroundThatChangesInPlaceIsWhatDrawingEverythingLeaves) {
    UseMoreMasks();
    std::vector<uint8_t> file(CDayNightLight::kFileBytes, 0);
    const struct {
        int32_t type, x, y;
    } lamps[] = {{4, 1100, 1060}, {3, 1102, 1061}, {4, 1098, 1058}, {3, 1101, 1063}, {4, 1104, 1057}, {2, 1050, 1030}};
    for (int i = 0; i < static_cast<int>(std::size(lamps)); ++i)
        PutRecord(file, i, lamps[i].type, lamps[i].x, lamps[i].y, -1);
    ASSERT_TRUE(light.LoadLightMapFromMemory(file.data(), file.size()));
    std::mt19937 rng(37);
    std::vector<uint32_t> specks;
    kivLayerCache frame(kivLayerCache::Keeps::Screen), world;
    enum Hour { kNight, kNoon, kDusk };
    const struct {
        kivRect repainted;
        uint32_t shade;
        Hour hour;
    } frames[] = {
        {{0, 0, 0, 0}, 0, kNight},           {{1060, 1020, 1100, 1050}, 0x000001u, kNight},
        {{1070, 1030, 1120, 1060}, 0x808080u, kNight}, {{1070, 1030, 1120, 1060}, 0x808080u, kNight},
        {{1030, 1000, 1200, 1130}, 0x010000u, kNight}, {{0, 0, 0, 0}, 0, kNight},
        {{1050, 1010, 1110, 1070}, 0x00FF00u, kNoon},  {{1050, 1010, 1110, 1070}, 0x00FF00u, kNight},
        {{1080, 1040, 1090, 1050}, 0xFFFFFFu, kDusk},  {{1000, 1000, 1200, 1130}, 0x0000FFu, kDusk},
    };
    int mixedOver = 0;
    for (int f = 0; f < static_cast<int>(std::size(frames)); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        SetCalendar(frames[f].hour == kNight  ? kivtest::kMidsummerOnePacific
                    : frames[f].hour == kNoon ? kivtest::kMidsummerNoonPacific
                                              : kivtest::kMidsummerNoonPacific + 9 * 3600);
        specks.clear();
        for (int i = 0; i < 3000; ++i)
            specks.push_back(static_cast<uint32_t>(rng() % 130) << 16 | static_cast<uint32_t>(20 + rng() % 180));
        auto draw = [&](bool cached) {
            DrawNightOverSpecks(*screen, light, view, {&kMixedSpecks, specks}, 1000, 1000, cached ? &frame : nullptr,
                                cached ? &world : nullptr, frames[f].repainted, frames[f].shade);
        };
        draw(true);
        const std::vector<uint32_t> cached = ScreenPixels(*screen);
        mixedOver += frame.GetPixelsMixedOver() > 0;
        PaintGround(*screen, static_cast<uint32_t>(f));
        draw(false);
        ASSERT_EQ(cached, ScreenPixels(*screen));
    }
    EXPECT_GE(mixedOver, 5) << "the night did not put the specks down as it read the layer";
}

}  // namespace
