// Every text the screens and dialogs draw must read against what lies under it: the
// contrast of its colour with the pixels beneath its box, in the frame the game renders,
// is at least 4.5 : 1 (relative luminance as the web's accessibility rules define it).
//
// The game runs in this process on the dummy video driver with the default game data
// the build generates, and is driven to each screen the way play reaches it (the screen
// tour). The screen reports every text draw before the glyphs go down, so the pixels
// under the text's box are still the background it is written on.
//
// The statistic: the contrast between the text's colour and each pixel under its box,
// taken at the quarter mark from the worst (the 25th percentile). A text passes when at
// least three quarters of what lies under it stand apart from it; a thin outline or a
// small icon under a label does not sink it, a label half on sky and half on a panel does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/kivDrawWatcher.h"
#include "engine/kivScreen.h"
#include "tests/screens/ScreenTour.h"
#include "tests/support/KeptState.h"

namespace {

constexpr double kLeastContrast = 4.5;

// ---- contrast -----------------------------------------------------------------------

double Channel(uint8_t c) {
    const double s = c / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double Luminance(double r, double g, double b) {
    return 0.2126 * Channel(static_cast<uint8_t>(r)) + 0.7152 * Channel(static_cast<uint8_t>(g)) +
           0.0722 * Channel(static_cast<uint8_t>(b));
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct TextSample {
    std::string text;
    kivRect box;
    uint32_t colour;  // 0xAABBGGRR
    double contrast;
};

using Samples = std::vector<TextSample>;

// The text's colour over each pixel of its box (a faded text is mixed with what it is
// drawn on, as the blitter mixes it); the contrast three quarters of them reach.
double MeasureUnderBox(SDL_Surface* s, const kivRect& box, uint32_t colour) {
    const double tr = colour & 0xFF, tg = (colour >> 8) & 0xFF, tb = (colour >> 16) & 0xFF;
    const double alpha = ((colour >> 24) & 0xFF) / 255.0;
    std::vector<double> contrasts;
    contrasts.reserve(static_cast<size_t>(box.right - box.left) * (box.bottom - box.top));
    SDL_LockSurface(s);
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
            Uint8 r, g, b;
            SDL_GetRGB(pixel, s->format, &r, &g, &b);
            const double text = Luminance(tr * alpha + r * (1 - alpha), tg * alpha + g * (1 - alpha),
                                          tb * alpha + b * (1 - alpha));
            contrasts.push_back(Contrast(text, Luminance(r, g, b)));
        }
    SDL_UnlockSurface(s);
    if (contrasts.empty()) return 0.0;
    const auto quarter = contrasts.begin() + static_cast<std::ptrdiff_t>(contrasts.size() / 4);
    std::nth_element(contrasts.begin(), quarter, contrasts.end());
    return *quarter;
}

bool HasInk(const char* text, int length) {
    for (int i = 0; i < length; ++i)
        if (text[i] != ' ' && text[i] != '\n') return true;
    return false;
}

// The texts of one piece of drawing, each measured before its glyphs go down.
class TextMeasure : public kivDrawWatcher {
public:
    void OnText(kivScreen* screen, const kivTextDraw& draw) override {
        if (!HasInk(draw.text, draw.length)) return;
        std::string text(draw.text, static_cast<size_t>(draw.length));
        std::replace(text.begin(), text.end(), '\n', ' ');
        samples.push_back(
            TextSample{text, draw.box, draw.colour, MeasureUnderBox(screen->GetSurface(), draw.box, draw.colour)});
    }
    Samples samples;
};

Samples Watch(const std::function<void()>& draw) {
    TextMeasure measure;
    measure.Listen();
    draw();
    measure.StopListening();
    return measure.samples;
}

std::string Describe(const TextSample& t) {
    char line[512];
    std::snprintf(line, sizeof line, "\"%.60s\" in (%u, %u, %u) at (%d, %d)-(%d, %d): %.2f : 1", t.text.c_str(),
                  t.colour & 0xFF, (t.colour >> 8) & 0xFF, (t.colour >> 16) & 0xFF, t.box.left, t.box.top,
                  t.box.right, t.box.bottom, t.contrast);
    return line;
}

// Each screen's own texts (a dialog's, not those of the scene under it), measured as the
// tour reaches it.
struct ScreenTexts {
    std::string name;
    bool drawsText;
    Samples samples;
};

class LegibilityWatch : public kivtest::TourWatch {
public:
    void Reach(const char*) override {}
    void Look(const char* screen, bool drawsText, const std::function<void()>& under,
              const std::function<void()>& own) override {
        if (under) under();
        screens.push_back(ScreenTexts{screen, drawsText, Watch(own)});
    }
    std::vector<ScreenTexts> screens;
};

LegibilityWatch g_legibility;
[[maybe_unused]] const bool g_watching = kivtest::AddTourWatch(&g_legibility);

// One game goes through every screen: its start-up is the slow part, so the screens
// share it, each failing on its own line of the report.
using ScreenLegibilityTest = kivtest::TourTest;

TEST_F(ScreenLegibilityTest, EveryTextOfEveryScreenStandsOutFromWhatIsUnderIt) {
    for (const ScreenTexts& screen : g_legibility.screens) {
        const Samples& samples = screen.samples;
        if (screen.drawsText) {
            EXPECT_FALSE(samples.empty()) << screen.name << " drew no text at all";
        }
        std::string failures;
        int failed = 0;
        double lowest = 21.0;
        for (const TextSample& t : samples) {
            lowest = std::min(lowest, t.contrast);
            if (t.contrast < kLeastContrast) {
                failures += "\n  " + Describe(t);
                ++failed;
            }
        }
        // The figures of every screen go to the log, so a screen close to the line shows
        // before it crosses it.
        if (!samples.empty())
            std::printf("[ legible  ] %s: %zu texts, the least contrast %.2f : 1\n", screen.name.c_str(),
                        samples.size(), lowest);
        EXPECT_EQ(failed, 0) << screen.name << ": " << failed << " of " << samples.size()
                             << " texts stand out less than 4.5 : 1 from what is under them:" << failures;
    }
}

// The measure itself: white on a black box is 21 : 1, a colour on itself 1 : 1, and a
// label of which half lies on a clashing colour does not pass.
TEST(ScreenLegibilityMeasureTest, ContrastIsTakenAtTheQuarterMarkOfThePixelsUnderTheBox) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 10, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u);
    ASSERT_NE(s, nullptr);
    struct Case {
        Uint32 left, right;  // the two halves of the background
        uint32_t text;       // 0xAABBGGRR
        double low, high;
    };
    const Case cases[] = {
        {0x000000, 0x000000, 0xFFFFFFFFu, 20.9, 21.1},                    // white on black
        {0x808080, 0x808080, 0xFF808080u, 0.99, 1.01},                    // grey on grey
        {0x000000, 0xFFFFFF, 0xFFFFFFFFu, 0.99, 1.01},                    // half on its own colour
        {0x000000, 0x000000, 0x80FFFFFFu, 4.0, 6.0},                      // half-faded white on black
        {0xC8BC98, 0xC8BC98, 0xFFFFFFFFu, 1.9, 2.1},                      // white on pale blue
    };
    for (const Case& c : cases) {
        const SDL_Rect left{0, 0, 20, 10}, right{20, 0, 20, 10};
        SDL_FillRect(s, const_cast<SDL_Rect*>(&left), c.left | 0xFF000000u);
        SDL_FillRect(s, const_cast<SDL_Rect*>(&right), c.right | 0xFF000000u);
        const double measured = MeasureUnderBox(s, kivRect{0, 0, 40, 10}, c.text);
        EXPECT_GE(measured, c.low) << std::hex << c.text << " on " << c.left << "/" << c.right;
        EXPECT_LE(measured, c.high) << std::hex << c.text << " on " << c.left << "/" << c.right;
    }
    SDL_FreeSurface(s);
}

}  // namespace
