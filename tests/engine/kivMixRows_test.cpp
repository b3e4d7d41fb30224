// Fading lines gathered by rows and put down a row at a time against the same lines drawn
// one after another by the blitter: every pixel must come out the same, where lines
// cross, in every direction, and when a row is put down a part at a time.
#include "engine/kivMixRows.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/kivBlitter.h"

namespace {

struct Line {
    int x0, y0, x1, y1;
    float head, tail;
};

SDL_Surface* MakeSurface(bool colourHigh) {
    // The game's screens keep their colour in the low three bytes; pictures with alpha
    // first keep it in the high three.
    return colourHigh ? SDL_CreateRGBSurface(SDL_SWSURFACE, 96, 64, 32, 0xFF000000u, 0x00FF0000u, 0x0000FF00u, 0)
                      : SDL_CreateRGBSurface(SDL_SWSURFACE, 96, 64, 32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0);
}

uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

void Paint(SDL_Surface* s, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) Row(s, y)[x] = rng();
}

std::vector<uint32_t> Pixels(SDL_Surface* s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) out.insert(out.end(), Row(s, y), Row(s, y) + s->w);
    return out;
}

int ColourShift(const SDL_Surface* s) { return (SDL_MapRGBA(s->format, 255, 255, 255, 0) & 0xFF) == 0 ? 8 : 0; }

TEST(MixRows, LinesPutDownByRowsAreTheLinesDrawnInTurn) {
    const kivRect clip{4, 2, 90, 60};
    // Steep and wide, in every direction, a dot, lines that cross and share pixels, one
    // fading up and one with an end outside the clip (it draws nothing).
    std::vector<Line> lines = {{10, 50, 20, 5, 0.8f, 0.0f},  {20, 5, 10, 50, 0.8f, 0.0f}, {5, 10, 80, 30, 1.0f, 0.1f},
                               {80, 30, 5, 10, 0.3f, 0.9f},  {40, 40, 40, 40, 0.6f, 0.0f}, {30, 3, 31, 58, 0.5f, 0.5f},
                               {30, 3, 31, 58, 0.9f, 0.2f},  {60, 20, 88, 21, 0.7f, 0.0f}, {50, 10, 95, 40, 1.0f, 0.0f},
                               {12, 12, 70, 55, 0.0f, 1.0f}};
    std::mt19937 rng(5);
    for (int i = 0; i < 300; ++i)  // the rain's streaks: steep and short
        lines.push_back({static_cast<int>(rng() % 80) + 6, static_cast<int>(rng() % 40) + 20, 0, 0,
                         static_cast<float>(rng() % 100) / 100.0f, 0.0f});
    for (size_t i = 10; i < lines.size(); ++i) {
        lines[i].x1 = lines[i].x0 - 10 - static_cast<int>(rng() % 2);
        lines[i].y1 = lines[i].y0 - 20 - static_cast<int>(rng() % 17);
    }
    for (const bool colourHigh : {false, true}) {
        SCOPED_TRACE(colourHigh ? "colour in the high bytes" : "colour in the low bytes");
        SDL_Surface* drawn = MakeSurface(colourHigh);
        SDL_Surface* put = MakeSurface(colourHigh);
        ASSERT_NE(drawn, nullptr);
        ASSERT_NE(put, nullptr);
        Paint(drawn, 3);
        Paint(put, 3);
        const uint32_t grey = 0x7F7F7Fu, blue = 0x10A0F0u;
        const kivBlitter blitter(drawn, clip);
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            blitter.FadingLine(l.x0, l.y0, l.x1, l.y1, i % 7 == 3 ? blue : grey, l.head, l.tail);
        }
        kivMixRows rows;
        rows.Clear(put->h);
        const uint32_t shift = static_cast<uint32_t>(ColourShift(put));
        auto mapped = [&](uint32_t c) {
            return SDL_MapRGB(put->format, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) >> shift & 0xFFFFFFu;
        };
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            ASSERT_TRUE(rows.SetColour(mapped(i % 7 == 3 ? blue : grey)));
            rows.AddFadingLine(clip, l.x0, l.y0, l.x1, l.y1, l.head, l.tail);
        }
        rows.Finish();
        // Each row in two parts, as the rectangles of a view composed again split it.
        for (int y = 0; y < put->h; ++y) {
            rows.Put(Row(put, y), y, 0, 37, static_cast<int>(shift));
            rows.Put(Row(put, y), y, 37, put->w, static_cast<int>(shift));
        }
        const std::vector<uint32_t> a = Pixels(drawn), b = Pixels(put);
        size_t at = 0;
        while (at < a.size() && a[at] == b[at]) ++at;
        EXPECT_EQ(at, a.size()) << "first differing pixel at (" << at % drawn->w << ", " << at / drawn->w << ")";
        SDL_FreeSurface(drawn);
        SDL_FreeSurface(put);
    }
}

// A part of a row gets that part's pixels only; a pixel given a weight of its own mixes
// by it; a gathering of more colours than a pixel can name is refused whole.
TEST(MixRows, APartOfARowAndSinglePixels) {
    kivMixRows rows;
    rows.Clear(4);
    ASSERT_TRUE(rows.SetColour(0xFFFFFFu));
    rows.AddPixel(2, 1, 255);
    rows.AddPixel(6, 1, 128);
    rows.AddPixel(6, 1, 128);  // twice on one pixel: mixed twice, in turn
    rows.AddPixel(3, 9, 255);  // below the last row: dropped
    rows.Finish();
    EXPECT_EQ(rows.GetCount(), 3u);
    std::vector<uint32_t> row(8, 0xAA000000u);
    rows.Put(row.data(), 1, 0, 5, 0);
    EXPECT_EQ(row[2], 0xAAFEFEFEu);  // (0 * 0 >> 8) + (255 * 255 >> 8)
    EXPECT_EQ(row[6], 0xAA000000u) << "a pixel outside the part was put down";
    rows.Put(row.data(), 1, 5, 8, 0);
    // 0 -> (255 * 128 >> 8) = 127 -> (127 * 127 >> 8) + 127 = 190
    EXPECT_EQ(row[6], 0xAABEBEBEu);
    EXPECT_FALSE(rows.Any(3));

    rows.Clear(4);
    for (uint32_t c = 0; c < 256; ++c) ASSERT_TRUE(rows.SetColour(c));
    ASSERT_TRUE(rows.SetColour(255)) << "the colour of the last pixels, given again, is no new colour";
    EXPECT_FALSE(rows.SetColour(0x123456u));
    rows.AddPixel(1, 1, 200);
    rows.Finish();
    EXPECT_FALSE(rows.Usable());
    EXPECT_FALSE(rows.Any(1));
}

}  // namespace
