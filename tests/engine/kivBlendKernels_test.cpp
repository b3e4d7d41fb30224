/*
 * Checks that the wide row loops give the same bytes as the plain reference loop, and that the
 * plain night row agrees with the fill and light rows it stands for. Inputs are random rows drawn
 * from generators with fixed seeds, weighted towards the alpha values 0 and 255. The first two
 * tests call the loops directly on vectors, comparing two copies that began alike. The last goes
 * through kivBlitter, which takes no loop set as an argument, so the test switches the
 * process-wide active set before each pass and the fixture resets it afterwards.
 */
#include "engine/kivBlendKernels.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/kivBlitter.h"

namespace {

// Drops entry 0, which the tests treat as the plain loop, and keeps the rest. The count must be at
// least 1 for the range to be valid; at exactly 1 the list is empty, and the tests that walk it
// compare nothing.
std::vector<const kivBlendKernels*> WideKernels() {
    const kivBlendKernels* all[8];
    const int n = kivAvailableBlendKernels(all, 8);
    return std::vector<const kivBlendKernels*>(all + 1, all + n);
}

// Pixels whose alpha bytes favour the values the blends treat apart: 0, 255 and the rest.
uint32_t RandomPixel(std::mt19937& rng) {
    const uint32_t p = static_cast<uint32_t>(rng());
    // One draw in four forces alpha 0 and one in four forces 255; the other half take any byte, so
    // both ends come up far more often than chance would give.
    const uint32_t alphaKind = rng() % 4;
    const uint32_t alpha = alphaKind == 0 ? 0 : alphaKind == 1 ? 255 : static_cast<uint32_t>(rng() % 256);
    // The alpha goes in the top or the lowest byte at random, whichever layout the caller then
    // uses. With p 0x12345678, alpha 255 and shift 24 the pixel becomes 0xFF345678; with shift 0
    // it becomes 0x123456FF.
    const int alphaShift = rng() % 2 ? 24 : 0;
    return (p & ~(0xFFu << alphaShift)) | alpha << alphaShift;
}
std::vector<uint32_t> RandomRow(std::mt19937& rng, int n) {
    std::vector<uint32_t> row(static_cast<size_t>(n));
    for (auto& p : row) p = RandomPixel(rng);
    return row;
}
// Weights lean towards 0 and 255 in the same proportions as the pixel alphas.
uint32_t RandomWeight(std::mt19937& rng) {
    const uint32_t kind = rng() % 4;
    return kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint32_t>(rng() % 256);
}

class BlendKernelsTest : public ::testing::Test {
protected:
    // Runs after each test of the fixture, even one cut short by a failed ASSERT, so the set last
    // chosen in the blitter test does not stay in force for later tests in the process.
    void TearDown() override { kivSetActiveBlendKernels(nullptr); }
};

}  // namespace

// Every wide row loop gives the plain loop's bytes, over all kinds of blend, both
// colour layouts, every short length and a long one.
TEST_F(BlendKernelsTest, WideRowsMatchThePlainLoop) {
    const kivBlendKernels& plain = kivReferenceBlendKernels();
    std::mt19937 rng(41);
    for (const kivBlendKernels* wide : WideKernels()) {
        for (int trial = 0; trial < 3000; ++trial) {
            // Every fifth trial has 1000 to 1039 pixels, the others 0 to 39. The spread reaches
            // the empty row, rows too short for a wide step, and many different remainders after
            // the last one.
            const int n = trial % 5 == 0 ? 1000 + static_cast<int>(rng() % 40) : static_cast<int>(rng() % 40);
            const std::vector<uint32_t> source = RandomRow(rng, n);
            const std::vector<uint32_t> dest = RandomRow(rng, n);
            // The two shifts go together: colour in the upper three bytes leaves alpha in the
            // lowest (8 and 0), colour in the lower three leaves it at the top (0 and 24).
            const int shift = rng() % 2 ? 8 : 0;
            const int alphaShift = shift == 8 ? 0 : 24;
            SCOPED_TRACE(std::string(wide->name) + " trial " + std::to_string(trial) + " n " + std::to_string(n));

            const bool perPixel = rng() % 4 != 0;
            // Braces evaluate their items from left to right, so the random draws are taken in the
            // order written.
            const kivRowBlend blend{shift, alphaShift, RandomWeight(rng), perPixel, rng() % 2 == 0, rng() % 2 == 0,
                                    rng() % 6 == 0};
            // The loops write over their destination, so each one gets its own copy of dest,
            // renewed before each kind of row.
            std::vector<uint32_t> expected = dest, actual = dest;
            plain.blendRow(expected.data(), source.data(), n, blend);
            wide->blendRow(actual.data(), source.data(), n, blend);
            ASSERT_EQ(expected, actual) << "blend";

            const kivTintBlend tint{shift, alphaShift, static_cast<uint32_t>(rng() & 0xFFFFFFu), RandomWeight(rng), RandomWeight(rng)};
            expected = dest, actual = dest;
            plain.tintRow(expected.data(), source.data(), n, tint);
            wide->tintRow(actual.data(), source.data(), n, tint);
            ASSERT_EQ(expected, actual) << "tint";

            const uint32_t a = RandomWeight(rng);
            const uint32_t c = static_cast<uint32_t>(rng() & 0xFFFFFFu);
            // Each channel is scaled by a and cut to its top eight bits: c 0x804020 with a 128
            // gives 0x402010. The product of two bytes shifted down by 8 is at most 254, so no
            // channel spills into its neighbour.
            const uint32_t premultiplied = (((c & 0xFF) * a) >> 8) | (((c >> 8 & 0xFF) * a) >> 8) << 8 |
                                           (((c >> 16 & 0xFF) * a) >> 8) << 16;
            expected = dest, actual = dest;
            plain.fillRow(expected.data(), n, shift, premultiplied, a);
            wide->fillRow(actual.data(), n, shift, premultiplied, a);
            ASSERT_EQ(expected, actual) << "fill";

            expected = dest, actual = dest;
            plain.overRow(expected.data(), source.data(), n);
            wide->overRow(actual.data(), source.data(), n);
            ASSERT_EQ(expected, actual) << "over";

            const std::vector<uint32_t> ground = RandomRow(rng, n);
            expected = dest, actual = dest;
            plain.lightRow(expected.data(), ground.data(), source.data(), n, shift, alphaShift);
            wide->lightRow(actual.data(), ground.data(), source.data(), n, shift, alphaShift);
            ASSERT_EQ(expected, actual) << "light";

            // The night's row, over one to three planes of lamp weights (none to four lamps
            // over each pixel of a plane), into another row and over the ground itself.
            std::vector<std::vector<uint32_t>> planes(1 + rng() % 3, std::vector<uint32_t>(static_cast<size_t>(n)));
            // These pointers lead into the planes' own storage, so the planes must not be resized
            // while the list is in use.
            std::vector<const uint32_t*> light;
            for (std::vector<uint32_t>& plane : planes) {
                const uint32_t lamps = rng() % 5;
                for (uint32_t& w : plane) {
                    w = 0;
                    // Each lamp has a byte of its own, the first in the lowest: weights 255, 0 and
                    // 16 make 0x001000FF. Unlike the next test, this one lets weights follow a
                    // 255.
                    for (uint32_t k = 0; k < lamps; ++k) w |= RandomWeight(rng) << (8 * k);
                }
                light.push_back(plane.data());
            }
            const int planeCount = static_cast<int>(planes.size());
            expected = dest, actual = dest;
            plain.nightRow(expected.data(), ground.data(), light.data(), planeCount, n, shift, premultiplied, a);
            wide->nightRow(actual.data(), ground.data(), light.data(), planeCount, n, shift, premultiplied, a);
            ASSERT_EQ(expected, actual) << "night";
            // Here ground and destination are the same row, so a loop that wrote a pixel before it
            // had finished reading it would give different bytes.
            expected = ground, actual = ground;
            plain.nightRow(expected.data(), expected.data(), light.data(), planeCount, n, shift, premultiplied, a);
            wide->nightRow(actual.data(), actual.data(), light.data(), planeCount, n, shift, premultiplied, a);
            ASSERT_EQ(expected, actual) << "night in place";

            // One more lamp's weights over a row of them: pixels with none to three lamps
            // before it, or lit whole.
            std::vector<uint8_t> depth(static_cast<size_t>(n)), depthWide;
            // A count of 0 to 3 leaves a free byte in the pixel's four for the lamp about to be
            // added; 0xFF marks a pixel lit whole.
            for (uint8_t& lamps : depth) lamps = rng() % 5 == 0 ? 0xFF : static_cast<uint8_t>(rng() % 4);
            // The counts are compared after the calls as well as the weights, so each loop needs
            // its own copy of them.
            depthWide = depth;
            expected = dest, actual = dest;
            const int most = plain.lampWeightsRow(expected.data(), depth.data(), source.data(), n, alphaShift);
            const int mostWide = wide->lampWeightsRow(actual.data(), depthWide.data(), source.data(), n, alphaShift);
            ASSERT_EQ(expected, actual) << "lamp weights";
            ASSERT_EQ(depth, depthWide) << "lamps counted";
            ASSERT_EQ(most, mostWide) << "most lamps";

            // Blocks of two rows, the second from another stretch of the source, in any
            // blend and in the blend of faded text.
            std::vector<uint32_t> sourceBlock = source;
            // The block holds 2n + 1 pixels, and its second row starts at n + 1. For n = 3 the
            // pixels are s0 s1 s2 s0 s1 s2 r, and the second row reads s1 s2 r. The source stride
            // thus differs from the destination's, and a loop that mixed the two up or repeated
            // row one would be caught.
            sourceBlock.insert(sourceBlock.end(), source.begin(), source.end());
            sourceBlock.push_back(RandomPixel(rng));
            const kivRowBlend faded{shift, alphaShift, blend.a, perPixel, true, false, false};
            for (const kivRowBlend& b : {blend, faded}) {
                std::vector<uint32_t> secondRow = dest;
                plain.blendRow(secondRow.data(), sourceBlock.data() + n + 1, n, b);
                expected = dest;
                plain.blendRow(expected.data(), source.data(), n, b);
                expected.insert(expected.end(), secondRow.begin(), secondRow.end());
                // The plain set's own block loop is checked too, since the expected rows come from
                // two separate blendRow calls. Strides are in bytes, hence the factor 4.
                for (const kivBlendKernels* k : {&plain, wide}) {
                    actual = dest;
                    actual.insert(actual.end(), dest.begin(), dest.end());
                    k->blendBlock(actual.data(), static_cast<ptrdiff_t>(n) * 4, sourceBlock.data(),
                                  static_cast<ptrdiff_t>(n + 1) * 4, n, 2, b);
                    ASSERT_EQ(expected, actual) << "block " << k->name;
                }
            }
        }
    }
}

// The night's row is the veil's fill and then each lamp's light row in turn, over both
// colour layouts: a lamp per byte of the planes (a first byte of 255 a lamp that lights the
// pixel whole, and none after it), none where a byte is 0, up to eight lamps over a pixel.
TEST_F(BlendKernelsTest, TheNightRowIsTheVeilThenEachLampInTurn) {
    const kivBlendKernels& plain = kivReferenceBlendKernels();
    std::mt19937 rng(43);
    constexpr int n = 300;
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const int shift = rng() % 2 ? 8 : 0;
        const int alphaShift = shift == 8 ? 0 : 24;
        // The veil's weight is 1 to 255 here; the row comparison above also covers 0.
        const uint32_t a = 1 + rng() % 255;
        const uint32_t c = static_cast<uint32_t>(rng() & 0xFFFFFFu);
        const uint32_t premultiplied = (((c & 0xFF) * a) >> 8) | (((c >> 8 & 0xFF) * a) >> 8) << 8 |
                                       (((c >> 16 & 0xFF) * a) >> 8) << 16;
        const std::vector<uint32_t> ground = RandomRow(rng, n);
        std::vector<uint32_t> planes[2] = {std::vector<uint32_t>(n), std::vector<uint32_t>(n)};
        // The lamps one at a time, as shapes with their weight in the alpha byte.
        std::vector<std::vector<uint32_t>> shapes(8, std::vector<uint32_t>(n, 0));
        for (int i = 0; i < n; ++i) {
            const int lamps = static_cast<int>(rng() % 9);
            for (int k = 0; k < lamps; ++k) {
                // The remainder by 255 stops at 254, so a weight of 255 can only come from the
                // next line, and only for the first lamp.
                uint32_t w = rng() % 255;
                if (k == 0 && rng() % 5 == 0) w = 255;
                // The first lamp's weight is already stored in plane 0 when later lamps are drawn,
                // so this silences them once that lamp lights the pixel whole.
                if (k > 0 && (planes[0][i] & 0xFF) == 255) w = 0;
                // Lamp 5, for example, goes to plane 1, bits 8 to 15. The same weight goes into
                // that lamp's shape, whose colour bits stay 0.
                planes[k / 4][i] |= w << (8 * (k % 4));
                shapes[k][i] = w << alphaShift;
            }
        }
        const uint32_t* light[] = {planes[0].data(), planes[1].data()};
        std::vector<uint32_t> expected = ground;
        // The order matters: the veil covers the ground first, then each lamp is applied to the
        // veiled row with the unveiled ground passed alongside.
        plain.fillRow(expected.data(), n, shift, premultiplied, a);
        for (const std::vector<uint32_t>& shape : shapes)
            plain.lightRow(expected.data(), ground.data(), shape.data(), n, shift, alphaShift);
        // Starts as zeros rather than as a copy of the ground, so the night row has to write the
        // pixels itself to match.
        std::vector<uint32_t> actual(n);
        plain.nightRow(actual.data(), ground.data(), light, 2, n, shift, premultiplied, a);
        ASSERT_EQ(expected, actual);
    }
}

// Whole drawing calls through the blitter, over random images, alphas, scales and clip
// rectangles, onto screens with and without an alpha byte: the same pixels whichever
// loops draw them.
TEST_F(BlendKernelsTest, BlitterDrawsTheSamePixelsWithEveryLoop) {
    struct Format {
        Uint32 r, g, b, a;
    };
    const Format screens[] = {{0x00FF0000, 0x0000FF00, 0x000000FF, 0},
                              {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF}};
    const Format images[] = {{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
                             {0x00FF0000, 0x0000FF00, 0x000000FF, 0}};
    auto make = [](int w, int h, const Format& f, std::mt19937& rng) {
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, f.r, f.g, f.b, f.a);
        for (int y = 0; y < h; ++y) {
            // The pitch counts bytes and may exceed the row's width, so the step is made on a byte
            // pointer before the cast.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x) row[x] = RandomPixel(rng);
        }
        if (f.a) SDL_SetAlpha(s, SDL_SRCALPHA, 255);
        return s;
    };
    auto pixels = [](SDL_Surface* s) {
        std::vector<uint32_t> out;
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            // Copies only the w pixels of each row, leaving out any padding, whose contents mean
            // nothing.
            out.insert(out.end(), row, row + s->w);
        }
        return out;
    };
    std::mt19937 rng(7);
    for (const kivBlendKernels* wide : WideKernels()) {
        for (int trial = 0; trial < 200; ++trial) {
            // Four trials in a row go through the four pairs of screen and image format; trial 3,
            // for example, takes the second of each.
            const Format& sf = screens[trial % 2];
            const Format& imf = images[(trial / 2) % 2];
            SDL_Surface* image = make(1 + static_cast<int>(rng() % 50), 1 + static_cast<int>(rng() % 40), imf, rng);
            SDL_Surface* start = make(64, 48, sf, rng);
            const int cl = static_cast<int>(rng() % 30), ct = static_cast<int>(rng() % 20);
            // The right and bottom edges are never before the left and top, but may equal them,
            // giving an empty clip. The right edge can reach 68, beyond the 64-pixel screen.
            const kivRect clip{cl, ct, cl + static_cast<int>(rng() % 40), ct + static_cast<int>(rng() % 30)};
            // The position runs from -20 to 59 and from -15 to 44, so images also hang over the
            // screen's edges.
            const int x = static_cast<int>(rng() % 80) - 20, y = static_cast<int>(rng() % 60) - 15;
            const float alpha = static_cast<float>(rng() % 256) / 255.0f;
            const float scales[] = {1.0f, 0.5f, 0.37f, 1.6f};
            const float scale = scales[rng() % 4];
            const uint32_t tint = static_cast<uint32_t>(rng());
            const bool centre = rng() % 2 == 0;
            // The far edges are drawn independently of the near ones, so the rectangle may be
            // reversed as well as empty or partly off the screen.
            const kivRect fill{static_cast<int>(rng() % 64) - 8, static_cast<int>(rng() % 48) - 8,
                               static_cast<int>(rng() % 80), static_cast<int>(rng() % 60)};
            const float fa = static_cast<float>(rng() % 256) / 255.0f;
            SCOPED_TRACE(std::string(wide->name) + " trial " + std::to_string(trial));

            std::vector<uint32_t> results[2];
            const kivBlendKernels* order[2] = {&kivReferenceBlendKernels(), wide};
            for (int k = 0; k < 2; ++k) {
                kivSetActiveBlendKernels(order[k]);
                // Both passes begin from a fresh copy of the same random background; drawing on
                // start itself would feed the first pass's result to the second.
                SDL_Surface* screen = SDL_ConvertSurface(start, start->format, SDL_SWSURFACE);
                const kivBlitter blitter(screen, clip);
                kivRect r{0, 0, image->w, image->h};
                int bx = x, by = y;
                // Only the unscaled case is clipped beforehand. The call gets pointers to r, bx
                // and by, which are set anew in each pass, and a false result skips the Blit.
                if (scale == 1.0f ? blitter.ClipUnscaled(&r, &bx, &by) : true)
                    blitter.Blit(image, r, bx, by, alpha, scale, centre);
                blitter.BlitTinted(image, kivRect{0, 0, image->w, image->h}, x + 3, y - 2, tint, alpha, 1.0f);
                blitter.Fill(fill, 0.2f, 0.7f, 0.9f, fa);
                results[k] = pixels(screen);
                SDL_FreeSurface(screen);
            }
            // EXPECT lets the test go on after a mismatch, so the surfaces below are still freed
            // and the remaining trials run.
            EXPECT_EQ(results[0], results[1]);
            SDL_FreeSurface(image);
            SDL_FreeSurface(start);
        }
    }
}
