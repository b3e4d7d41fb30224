#include "engine/kivSpanTable.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/kivBlendKernels.h"
#include "engine/kivBlitter.h"

namespace {

SDL_Surface* MakeScreen(int w, int h) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}
SDL_Surface* MakeSprite(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    SDL_SetAlpha(s, SDL_SRCALPHA, 255);
    return s;
}
uint32_t* Row(SDL_Surface* s, int y) { return reinterpret_cast<uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

// Sprite-like pixels: runs of clear, opaque and soft-edged pixels of random lengths.
void PaintRuns(SDL_Surface* s, std::mt19937& rng) {
    for (int y = 0; y < s->h; ++y) {
        int x = 0;
        while (x < s->w) {
            const int length = 1 + static_cast<int>(rng() % 12);
            const int kind = static_cast<int>(rng() % 3);
            for (int i = 0; i < length && x < s->w; ++i, ++x) {
                const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint32_t>(rng() % 256);
                Row(s, y)[x] = (static_cast<uint32_t>(rng()) & 0xFFFFFFu) | alpha << 24;
            }
        }
    }
}
void PaintNoise(SDL_Surface* s, std::mt19937& rng) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) Row(s, y)[x] = static_cast<uint32_t>(rng());
}
std::vector<uint32_t> Pixels(SDL_Surface* s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) out.insert(out.end(), Row(s, y), Row(s, y) + s->w);
    return out;
}

class SpanTableTest : public ::testing::Test {
protected:
    void TearDown() override { kivSetActiveBlendKernels(nullptr); }
};

}  // namespace

// Drawing through the runs leaves exactly the pixels SDL's own blit leaves, over random
// sprites, positions and clip rectangles, whichever copy loop runs.
TEST_F(SpanTableTest, DrawsWhatSdlBlitDraws) {
    const kivBlendKernels* loops[8];
    const int loopCount = kivAvailableBlendKernels(loops, 8);
    std::mt19937 rng(2026);
    for (int trial = 0; trial < 300; ++trial) {
        kivSetActiveBlendKernels(loops[trial % loopCount]);
        SDL_Surface* sprite = MakeSprite(1 + static_cast<int>(rng() % 70), 1 + static_cast<int>(rng() % 40));
        PaintRuns(sprite, rng);
        const auto spans = kivSpanTable::Build(sprite);
        ASSERT_TRUE(spans);
        SDL_Surface* expected = MakeScreen(80, 60);
        PaintNoise(expected, rng);
        SDL_Surface* actual = SDL_ConvertSurface(expected, expected->format, SDL_SWSURFACE);
        const int cl = static_cast<int>(rng() % 40), ct = static_cast<int>(rng() % 30);
        const kivRect clip{cl, ct, cl + static_cast<int>(rng() % 50), ct + static_cast<int>(rng() % 40)};
        int x = static_cast<int>(rng() % 100) - 30, y = static_cast<int>(rng() % 80) - 20;
        kivRect part{static_cast<int>(rng() % 5), static_cast<int>(rng() % 5), sprite->w, sprite->h};
        SCOPED_TRACE("trial " + std::to_string(trial));

        const kivBlitter toExpected(expected, clip);
        const kivBlitter toActual(actual, clip);
        kivRect r = part;
        int ex = x, ey = y;
        if (toExpected.ClipUnscaled(&r, &ex, &ey)) toExpected.SdlBlit(sprite, r, ex, ey);
        r = part;
        if (toActual.ClipUnscaled(&r, &x, &y)) toActual.BlitSpans(sprite, *spans, r, x, y);
        EXPECT_EQ(Pixels(expected), Pixels(actual));

        SDL_FreeSurface(sprite);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(actual);
    }
}

// Where the runs cannot reproduce SDL (a colour key, another layout), SDL draws.
TEST_F(SpanTableTest, OnlyServesPlainPerPixelAlphaInTheScreensLayout) {
    SDL_Surface* screen = MakeScreen(4, 4);
    SDL_Surface* sprite = MakeSprite(4, 4);
    SDL_Surface* swapped = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    SDL_SetAlpha(swapped, SDL_SRCALPHA, 255);
    SDL_Surface* opaque = MakeScreen(4, 4);
    EXPECT_TRUE(kivSpanTable::CanDraw(sprite, screen));
    EXPECT_FALSE(kivSpanTable::CanDraw(swapped, screen));
    EXPECT_FALSE(kivSpanTable::Build(opaque));
    SDL_SetColorKey(sprite, SDL_SRCCOLORKEY, 0);
    EXPECT_FALSE(kivSpanTable::CanDraw(sprite, screen));
    for (SDL_Surface* s : {screen, sprite, swapped, opaque}) SDL_FreeSurface(s);
}

// The ink of a part: the smallest rectangle holding every pixel that is not clear, a
// faint one included; the same when asked again (it is kept), and empty for clear parts.
TEST_F(SpanTableTest, InkBoundsHoldEveryPixelThatIsNotClear) {
    SDL_Surface* sprite = MakeSprite(10, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) Row(sprite, y)[x] = 0x00FFFFFFu;  // clear, but not black
    for (int y = 1; y < 4; ++y)
        for (int x = 3; x < 6; ++x) Row(sprite, y)[x] = 0xFF102030u;
    Row(sprite, 2)[6] = 0x01000000u;  // the faintest edge still counts
    const auto spans = kivSpanTable::Build(sprite);
    ASSERT_TRUE(spans);
    struct Case {
        kivRect asked, ink;
    };
    const Case cases[] = {
        {{0, 0, 10, 6}, {3, 1, 7, 4}},      // the whole sprite
        {{5, 0, 10, 6}, {5, 1, 7, 4}},      // cut through the ink
        {{0, 2, 10, 3}, {3, 2, 7, 3}},      // one row
        {{0, 0, 3, 6}, {0, 0, 0, 0}},       // all clear: empty at the corner asked
        {{7, 4, 10, 6}, {7, 4, 7, 4}},      // all clear elsewhere
        {{-5, -5, 20, 20}, {3, 1, 7, 4}},   // past the sprite: cut to it
        {{6, 3, 2, 1}, {6, 3, 6, 3}},       // an upside-down rectangle holds nothing
    };
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) {
            const kivRect ink = spans->InkBounds(c.asked);
            SCOPED_TRACE("asked " + std::to_string(c.asked.left) + "," + std::to_string(c.asked.top) + "," +
                         std::to_string(c.asked.right) + "," + std::to_string(c.asked.bottom));
            EXPECT_EQ(ink.left, c.ink.left);
            EXPECT_EQ(ink.top, c.ink.top);
            EXPECT_EQ(ink.right, c.ink.right);
            EXPECT_EQ(ink.bottom, c.ink.bottom);
        }
    SDL_FreeSurface(sprite);
}

// Answers are kept across tables by where a table lives: a table made where one was
// freed (as the allocator likes to place it) answers for its own pixels.
TEST_F(SpanTableTest, ATableInTheRoomOfAFreedOneAnswersForItsOwnInk) {
    SDL_Surface* sprites[2] = {MakeSprite(8, 8), MakeSprite(8, 8)};
    for (int i = 0; i < 2; ++i)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) Row(sprites[i], y)[x] = (x == 2 + 3 * i && y == 1 + 4 * i) ? 0xFF000000u : 0;
    const kivRect asked{0, 0, 8, 8};
    for (int round = 0; round < 6; ++round) {
        const int i = round % 2;
        const auto spans = kivSpanTable::Build(sprites[i]);
        ASSERT_TRUE(spans);
        const kivRect ink = spans->InkBounds(asked);
        EXPECT_EQ(ink.left, 2 + 3 * i) << "round " << round;
        EXPECT_EQ(ink.top, 1 + 4 * i) << "round " << round;
    }
    for (SDL_Surface* s : sprites) SDL_FreeSurface(s);
}
