/*
 * Draws small 32-bit software surfaces through kivBlitter and compares the target's pixels with
 * hand-worked numbers, with the blend formula restated in the test, or with what SDL's own blit or
 * one undivided draw leaves. A blend depends on what the target held before, so the background is
 * painted ahead of the draw being measured. The fixture supplies a 32 by 32 screen and frees the
 * surfaces given to Keep; the tests that loop over trials free their own. The clip calls change
 * the rectangle and position in place, and those changed values are what Blit must then be given.
 * Pseudo-random input starts from fixed seeds, so a failure repeats.
 */
#include "engine/kivBlitter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/kivShrinkCache.h"

namespace {

// The screen's layout: colour in the low three bytes, the top byte unused.
SDL_Surface* MakeScreen(int w, int h) {
    // With an alpha mask of 0 SDL treats the pixels as having no alpha, yet the top byte still
    // exists in memory. Tests therefore mask it off with 0xFFFFFF or check that it survived.
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}
// Images with an alpha channel (as the display's alpha format gives them) and without.
SDL_Surface* MakeAlphaImage(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    // SDL_SRCALPHA makes SDL's blit weigh each pixel by its own alpha byte, which the comparison
    // with SDL_BlitSurface depends on.
    SDL_SetAlpha(s, SDL_SRCALPHA, 255);
    return s;
}
SDL_Surface* MakeOpaqueImage(int w, int h) { return MakeScreen(w, h); }

Uint32 Argb(int a, int r, int g, int b) {
    return static_cast<Uint32>(a) << 24 | static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | static_cast<Uint32>(b);
}
// The pitch counts bytes while x counts pixels, so the row offset is added before the cast to
// Uint32. There is no bounds check: x and y must lie on the surface.
Uint32& At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}
void Paint(SDL_Surface* s, Uint32 value) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) At(s, x, y) = value;
}
int R(Uint32 p) { return (p >> 16) & 0xFF; }
int G(Uint32 p) { return (p >> 8) & 0xFF; }
int B(Uint32 p) { return p & 0xFF; }

class BlitterTest : public ::testing::Test {
protected:
    void SetUp() override { screen = MakeScreen(32, 32); }
    void TearDown() override {
        SDL_FreeSurface(screen);
        for (SDL_Surface* s : owned) SDL_FreeSurface(s);
    }
    // Passes ownership to the fixture, which frees the surface in TearDown; a test that also freed
    // it would free it twice. The same pointer comes back, so a call can wrap the creation.
    SDL_Surface* Keep(SDL_Surface* s) {
        owned.push_back(s);
        return s;
    }
    kivBlitter Full() const { return kivBlitter(screen, kivRect{0, 0, 32, 32}); }
    SDL_Surface* screen = nullptr;
    std::vector<SDL_Surface*> owned;
};

}  // namespace

// Hand-computed blends of the blitter: (d * (255 - w) + 127 + s * w) >> 8.
TEST_F(BlitterTest, BlendFormulaMatchesHandComputedPixels) {
    // White at weight 128 over black gives (0 + 127 + 255 * 128) >> 8 = 32767 >> 8 = 127. Over
    // white the same weight gives 65152 >> 8 = 254, so the formula does not reach 255 even when
    // source and target are both white.
    struct Case {
        const char* what;
        Uint32 source;
        bool sourceHasAlpha;
        Uint32 dest;
        float alpha;
        float scale;
        // One number serves red, green and blue because the source and the target of each case are
        // greys.
        int expected;  // each colour byte
    };
    const Case cases[] = {
        {"white over black, weight 128", Argb(0, 255, 255, 255), false, Argb(0, 0, 0, 0), 128 / 255.0f, 1.0f, 127},
        {"white over white, weight 128", Argb(0, 255, 255, 255), false, Argb(0, 255, 255, 255), 128 / 255.0f, 1.0f, 254},
        // An opaque pixel at alpha 1 in a scaled path blends with weight 255.
        {"white over black, weight 255", Argb(255, 255, 255, 255), true, Argb(0, 0, 0, 0), 1.0f, 2.0f, 254},
        // Pixel alpha 128 at overall 128: w = (128 * 128 + 127) >> 8 = 64.
        {"half-transparent at half alpha", Argb(128, 255, 255, 255), true, Argb(0, 0, 0, 0), 128 / 255.0f, 1.0f, 64},
        // A transparent pixel at overall alpha below 1 still blends, with weight 0.
        {"weight 0 lowers a bright byte", Argb(0, 255, 255, 255), true, Argb(0, 200, 200, 200), 0.5f, 1.0f, 199},
        {"weight 0 keeps a dark byte", Argb(0, 255, 255, 255), true, Argb(0, 100, 100, 100), 0.5f, 1.0f, 100},
        {"transparent pixel in a scaled path", Argb(0, 255, 255, 255), true, Argb(0, 200, 200, 200), 1.0f, 2.0f, 200},
    };
    for (const Case& c : cases) {
        SDL_Surface* src = Keep(c.sourceHasAlpha ? MakeAlphaImage(1, 1) : MakeOpaqueImage(1, 1));
        At(src, 0, 0) = c.source;
        // The 0xAB marker goes into the unused top byte, so that a draw which wrote whole pixels
        // instead of three colour bytes would be noticed below.
        Paint(screen, c.dest | 0xAB000000u);
        // At scale 2 the single source pixel covers a 2 by 2 block from (3, 3); only its first
        // pixel is read back.
        Full().Blit(src, kivRect{0, 0, 1, 1}, 3, 3, c.alpha, c.scale, false);
        const Uint32 p = At(screen, 3, 3);
        EXPECT_EQ(R(p), c.expected) << c.what;
        EXPECT_EQ(G(p), c.expected) << c.what;
        EXPECT_EQ(B(p), c.expected) << c.what;
        EXPECT_EQ(p >> 24, 0xABu) << c.what << ": the fourth byte is not touched";
    }
}

TEST_F(BlitterTest, NoAlphaOrNoScaleDrawsNothingAndFullAlphaIsSdlsBlit) {
    SDL_Surface* src = Keep(MakeAlphaImage(4, 4));
    Paint(src, Argb(100, 250, 10, 10));
    for (float alpha : {0.0f, -1.0f}) {
        Paint(screen, Argb(0, 1, 2, 3));
        Full().Blit(src, kivRect{0, 0, 4, 4}, 0, 0, alpha, 1.0f, false);
        EXPECT_EQ(At(screen, 0, 0), Argb(0, 1, 2, 3));
    }
    // The screen still holds the colour painted in the last round of the loop, since those draws
    // must leave it alone.
    Full().Blit(src, kivRect{0, 0, 4, 4}, 0, 0, 1.0f, 0.0f, false);
    EXPECT_EQ(At(screen, 0, 0), Argb(0, 1, 2, 3));

    SDL_Surface* expected = Keep(MakeScreen(32, 32));
    Paint(expected, Argb(0, 1, 2, 3));
    // SDL takes only the position from the target rectangle, so its zero width and height do not
    // matter.
    SDL_Rect from{0, 0, 4, 4}, to{5, 6, 0, 0};
    SDL_BlitSurface(src, &from, expected, &to);
    // The source has alpha 100, so the result depends on the background. It matches only because
    // the earlier draws left the screen at (1, 2, 3), the colour that the expected surface was
    // painted with.
    Full().Blit(src, kivRect{0, 0, 4, 4}, 5, 6, 1.0f, 1.0f, false);
    EXPECT_EQ(At(screen, 6, 7), At(expected, 6, 7));
}

TEST_F(BlitterTest, EnlargingCopiesEachSourcePixelToABlock) {
    SDL_Surface* src = Keep(MakeOpaqueImage(2, 2));
    At(src, 0, 0) = Argb(0, 10, 0, 0);
    At(src, 1, 0) = Argb(0, 20, 0, 0);
    At(src, 0, 1) = Argb(0, 30, 0, 0);
    At(src, 1, 1) = Argb(0, 40, 0, 0);
    Paint(screen, 0);
    Full().Blit(src, kivRect{0, 0, 2, 2}, 4, 4, 1.0f, 2.0f, false);
    const int expected[4][4] = {{10, 10, 20, 20}, {10, 10, 20, 20}, {30, 30, 40, 40}, {30, 30, 40, 40}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(R(At(screen, 4 + x, 4 + y)), expected[y][x]) << x << "," << y;
    // Two source pixels at scale 2 cover columns 4 to 7, so column 8 is the first one past the
    // block.
    EXPECT_EQ(At(screen, 8, 4), 0u);
}

TEST_F(BlitterTest, ShrinkingAveragesBlocks) {
    // Blue = 30x + 3y. Halving 4x4 takes rows and columns 0..2 into the first
    // destination pixel and row/column 3 alone into the second.
    SDL_Surface* src = Keep(MakeOpaqueImage(4, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) At(src, x, y) = Argb(0, 0, 0, 30 * x + 3 * y);
    Paint(screen, 0);
    Full().Blit(src, kivRect{0, 0, 4, 4}, 0, 0, 1.0f, 0.5f, false);
    // Columns and rows 0..2 both average to 1, which gives 30 * 1 + 3 * 1 = 33. Column 3 alone
    // gives 90 + 3 = 93, and row 3 alone gives 30 + 9 = 39.
    EXPECT_EQ(B(At(screen, 0, 0)), 33);
    EXPECT_EQ(B(At(screen, 1, 0)), 93);
    EXPECT_EQ(B(At(screen, 0, 1)), 39);
    EXPECT_EQ(B(At(screen, 1, 1)), 99);
    EXPECT_EQ(At(screen, 2, 0), 0u);
    EXPECT_EQ(At(screen, 0, 2), 0u);
}

TEST_F(BlitterTest, ShrinkingAveragesTheAlphaByteAndSkipsTransparentBlocks) {
    SDL_Surface* src = Keep(MakeAlphaImage(2, 2));
    // Clear pixels with white colour bytes: if the shrunk block were blended by its colour alone,
    // the grey screen would brighten.
    Paint(src, Argb(0, 255, 255, 255));
    Paint(screen, Argb(0, 50, 50, 50));
    Full().Blit(src, kivRect{0, 0, 2, 2}, 0, 0, 1.0f, 0.5f, false);
    EXPECT_EQ(At(screen, 0, 0), Argb(0, 50, 50, 50));
    // Two opaque and two clear pixels average to alpha 127.
    At(src, 0, 0) = Argb(255, 255, 255, 255);
    At(src, 1, 0) = Argb(255, 255, 255, 255);
    // The screen is still at 50 because the clear block was skipped. The alphas average to 510 / 4
    // = 127, all four colours are white, and the result is 38912 >> 8 = 152.
    Full().Blit(src, kivRect{0, 0, 2, 2}, 0, 0, 1.0f, 0.5f, false);
    // (50 * 128 + 127 + 255 * 127) >> 8
    EXPECT_EQ(R(At(screen, 0, 0)), (50 * 128 + 127 + 255 * 127) >> 8);
}

TEST_F(BlitterTest, CentredHalfScaleIsPlacedInTheMiddle) {
    SDL_Surface* big = Keep(MakeScreen(400, 200));
    kivBlitter blitter(big, kivRect{0, 0, 400, 200});
    kivRect rect{0, 0, 100, 100};
    int x = 200, y = 50;
    bool centre = true;
    // ClipScaled takes the scale in percent. Half of 100 is 50, so the picture moves in by (100 -
    // 50) / 2 = 25: x goes from 200 to 225 and y from 50 to 75. The flag is cleared because the
    // shift is now part of the position; leaving it set would let Blit centre a second time.
    ASSERT_TRUE(blitter.ClipScaled(&rect, &x, &y, 50, &centre));
    EXPECT_EQ(x, 225);
    EXPECT_EQ(y, 75);
    EXPECT_FALSE(centre);

    SDL_Surface* src = Keep(MakeOpaqueImage(100, 100));
    Paint(src, Argb(0, 255, 0, 0));
    Paint(big, 0);
    blitter.Blit(src, rect, x, y, 1.0f, 0.5f, centre);
    // Fifty columns from 225 end at 274, so 224 and 275 are the neighbours that must stay black.
    // Row 80 lies inside the picture's rows 75 to 124.
    EXPECT_EQ(At(big, 224, 80), 0u);
    EXPECT_EQ(R(At(big, 225, 80)), 255);
    EXPECT_EQ(R(At(big, 274, 80)), 255);
    EXPECT_EQ(At(big, 275, 80), 0u);
}

TEST_F(BlitterTest, UnscaledClipCutsTheSourceRectangle) {
    kivBlitter blitter(screen, kivRect{10, 10, 20, 20});
    struct Case {
        int x, y;
        kivRect rect;
        // When this is false the expected outputs are placeholders, and the loop moves on without
        // reading them.
        bool drawn;
        int outX, outY;
        kivRect outRect;
    };
    const Case cases[] = {
        {12, 12, {0, 0, 4, 4}, true, 12, 12, {0, 0, 4, 4}},
        {5, 8, {0, 0, 8, 8}, true, 10, 10, {5, 2, 8, 8}},
        {18, 18, {2, 2, 8, 8}, true, 18, 18, {2, 2, 4, 4}},
        {20, 12, {0, 0, 4, 4}, false, 0, 0, {}},
        {2, 12, {0, 0, 4, 4}, false, 0, 0, {}},
    };
    for (const Case& c : cases) {
        // ClipUnscaled works in place, so it gets copies. For (5, 8) against a clip starting at
        // (10, 10), five columns and two rows are cut: the position becomes (10, 10) and the
        // source starts at (5, 2). For (18, 18) only two pixels remain before the edge at 20, so a
        // source from 2 to 8 ends at 4.
        kivRect r = c.rect;
        int x = c.x, y = c.y;
        ASSERT_EQ(blitter.ClipUnscaled(&r, &x, &y), c.drawn) << c.x << "," << c.y;
        if (!c.drawn) continue;
        EXPECT_EQ(x, c.outX);
        EXPECT_EQ(y, c.outY);
        EXPECT_EQ(r.left, c.outRect.left);
        EXPECT_EQ(r.top, c.outRect.top);
        EXPECT_EQ(r.right, c.outRect.right);
        EXPECT_EQ(r.bottom, c.outRect.bottom);
    }
}

TEST_F(BlitterTest, ScaledDrawingIsCutToTheTargetAndAClipPastItIsHarmless) {
    // A clip rectangle larger than the surface must not let any path write outside it.
    kivBlitter blitter(screen, kivRect{-100, -100, 5000, 5000});
    SDL_Surface* src = Keep(MakeAlphaImage(20, 20));
    Paint(src, Argb(255, 255, 255, 255));
    Paint(screen, 0);
    kivRect rect{0, 0, 20, 20};
    // Twenty pixels from 25 would run to 44 on a 32-pixel screen, so only a 7 by 7 corner can be
    // drawn. The next draws cross the left, bottom and top edges, enlarged and shrunk.
    blitter.Blit(src, rect, 25, 25, 0.5f, 1.0f, false);
    blitter.Blit(src, rect, -30, 20, 1.0f, 3.0f, false);
    blitter.Blit(src, rect, 20, -5, 1.0f, 0.7f, false);
    blitter.BlitTinted(src, rect, 28, 28, 0x80FF0000u, 1.0f, 1.0f);
    blitter.Fill(kivRect{-50, -50, 500, 500}, 1, 1, 1, 0.5f);
    // The fill covers the whole screen with half-weight white, so the far corner must have changed
    // even though the clip reaches well beyond it.
    EXPECT_NE(At(screen, 31, 31), 0u);
}

TEST_F(BlitterTest, ScaledDrawingCutAtTheLeftEdgeSkipsTheCutSourcePixels) {
    SDL_Surface* src = Keep(MakeOpaqueImage(4, 1));
    for (int x = 0; x < 4; ++x) At(src, x, 0) = Argb(0, 0, 0, 10 * (x + 1));
    Paint(screen, 0);
    Full().Blit(src, kivRect{0, 0, 4, 1}, -2, 0, 1.0f, 2.0f, false);
    // Two destination pixels are cut, one source pixel with them.
    EXPECT_EQ(B(At(screen, 0, 0)), 20);
    EXPECT_EQ(B(At(screen, 1, 0)), 20);
    EXPECT_EQ(B(At(screen, 2, 0)), 30);
    EXPECT_EQ(B(At(screen, 5, 0)), 40);
    // Four source pixels at scale 2 starting at x -2 end at column 5, which leaves column 6 black.
    EXPECT_EQ(At(screen, 6, 0), 0u);
}

// A scaled draw written window by window, the windows tiling the target, leaves the very
// pixels of one draw, and nothing outside a window changes: enlarged and shrunk, with
// kept shrunk copies and without, through clips that cut the picture and past the
// target's edges.
TEST_F(BlitterTest, AScaledDrawWrittenInPiecesLeavesWhatOneDrawLeaves) {
    std::mt19937 rng(7);
    // Gives 0 to n - 1. n must be above zero, which holds below because each image side is at
    // least 6.
    auto random = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const float scales[] = {2.0f, 1.37f, 0.5f, 0.37f, 0.12f, 0.8f};
    for (int trial = 0; trial < 90; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        SDL_Surface* image = trial % 4 ? MakeAlphaImage(6 + random(70), 6 + random(60)) : MakeOpaqueImage(6 + random(70), 6 + random(60));
        for (int y = 0; y < image->h; ++y)
            for (int x = 0; x < image->w; ++x) {
                // About a third of the pixels are clear, a third opaque and a third of random
                // alpha, so skipped, full-weight and partial blends mix within one picture.
                const int a = random(3) == 0 ? 0 : random(2) ? 255 : random(256);
                At(image, x, y) = Argb(a, random(256), random(256), random(256));
            }
        SDL_Surface* background = MakeScreen(80, 60);
        // The colour differs from place to place, so a pixel written at the wrong spot or blended
        // twice is likely to show. x * 3 and y * 4 stay below 256 at this size, while x * y needs
        // the mask.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) At(background, x, y) = Argb(0, x * 3, y * 4, (x * y) & 0xFF);
        const bool kept = trial % 3 == 0;
        if (kept) kivShrinkCache::Get().Register(image);
        // The left edge is at most 19 and the right edge at least 61, the top at most 14 and the
        // bottom at least 46, so the clip is never empty.
        const kivRect clip{random(20), random(15), 80 - random(20), 60 - random(15)};
        const int l = random(image->w / 2), t = random(image->h / 2);
        // The extra 1 keeps the part at least one pixel wide and high. The largest right edge is l
        // + 1 + (w - l - 1) = w, so the part stays within the image.
        const kivRect source{l, t, l + 1 + random(image->w - l), t + 1 + random(image->h - t)};
        const int atX = random(100) - 20, atY = random(80) - 20;
        const float alpha = random(2) ? 1.0f : static_cast<float>(1 + random(255)) / 255.0f;
        const float scale = scales[random(6)];
        const bool centre = random(2) == 0;
        // Each call starts from fresh copies of the rectangle, position and centre flag, because
        // ClipScaled changes them. Reusing the changed values for the next window would shift or
        // cut the picture again.
        auto draw = [&](SDL_Surface* target, const kivRect* window) {
            kivBlitter blitter(target, clip);
            if (window) blitter.SetWriteWindow(*window);
            kivRect r = source;
            int x = atX, y = atY;
            bool c = centre;
            // The clip step takes a whole percentage and Blit a fraction, so both are derived from
            // the same scale. When nothing is left to draw, Blit is not called.
            if (blitter.ClipScaled(&r, &x, &y, static_cast<int>(scale * 100.0f), &c))
                blitter.Blit(image, r, x, y, alpha, scale, c);
        };
        auto copy = [&](SDL_Surface* from) {
            SDL_Surface* to = MakeScreen(80, 60);
            // A raw copy is enough because both surfaces have the same size and format, and so the
            // same pitch. The top bytes are carried over too, and the comparison below includes
            // them.
            std::memcpy(to->pixels, from->pixels, static_cast<size_t>(from->pitch) * from->h);
            return to;
        };
        auto same = [](SDL_Surface* a, SDL_Surface* b) {
            return std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h) == 0;
        };
        SDL_Surface* whole = copy(background);
        draw(whole, nullptr);
        SDL_Surface* pieces = copy(background);
        const int w = 3 + random(20), h = 3 + random(15);
        // The step equals the window size, so the windows neither overlap nor leave gaps; an
        // overlap would blend translucent pixels twice. The last windows may reach past the
        // target.
        for (int y = 0; y < 60; y += h)
            for (int x = 0; x < 80; x += w) {
                const kivRect window{x, y, x + w, y + h};
                draw(pieces, &window);
            }
        EXPECT_TRUE(same(pieces, whole));
        SDL_Surface* one = copy(background);
        const int left = random(60), top = random(40);
        const kivRect inside{left, top, left + 1 + random(30), top + 1 + random(25)};
        draw(one, &inside);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                const bool in = x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom;
                // Inside the single window the pixel must be the one from the full draw, outside
                // it the untouched background. The window itself may stick out past the right
                // edge: 59 + 30 = 89 on an 80-pixel target.
                ASSERT_EQ(At(one, x, y), At(in ? whole : background, x, y)) << x << "," << y;
            }
        // The image leaves the cache before it is freed, while the pointer it was registered under
        // is still valid.
        if (kept) kivShrinkCache::Get().Forget(image);
        for (SDL_Surface* s : {image, background, whole, pieces, one}) SDL_FreeSurface(s);
    }
}

TEST_F(BlitterTest, TintMixesColourTowardsTheTint) {
    SDL_Surface* src = Keep(MakeAlphaImage(1, 1));
    At(src, 0, 0) = Argb(255, 200, 100, 0);
    const Uint32 blueHalf = 0x80FF0000u;  // (0, 0, 255) with tint alpha 128
    // c = ((s * 127) >> 8) + ((t * 128) >> 8) = (99, 49, 127); then over black with 255.
    Paint(screen, 0);
    Full().BlitTinted(src, kivRect{0, 0, 1, 1}, 2, 2, blueHalf, 1.0f, 1.0f);
    // The last step here adds no 127: (99 * 255) >> 8 = 98, where the formula of the untinted
    // draws would give 99. Green and blue follow the same way, from 49 to 48 and from 127 to 126.
    EXPECT_EQ(R(At(screen, 2, 2)), 98);
    EXPECT_EQ(G(At(screen, 2, 2)), 48);
    EXPECT_EQ(B(At(screen, 2, 2)), 126);
    // Overall alpha 0.5: A = 127, pa = 255 * 127 / 255 = 127.
    Paint(screen, 0);
    Full().BlitTinted(src, kivRect{0, 0, 1, 1}, 2, 2, blueHalf, 0.5f, 1.0f);
    // The mixed colour (99, 49, 127) is the same as before; only the weight falls to 127, as in
    // (99 * 127) >> 8 = 49.
    EXPECT_EQ(R(At(screen, 2, 2)), 49);
    EXPECT_EQ(G(At(screen, 2, 2)), 24);
    EXPECT_EQ(B(At(screen, 2, 2)), 63);
    // Shrunk, the tint still applies.
    SDL_Surface* wide = Keep(MakeAlphaImage(2, 2));
    Paint(wide, Argb(255, 200, 100, 0));
    Paint(screen, 0);
    Full().BlitTinted(wide, kivRect{0, 0, 2, 2}, 2, 2, blueHalf, 1.0f, 0.5f);
    EXPECT_GT(B(At(screen, 2, 2)), 100);
}

// A shadow drawn as a tinted copy of an icon darkens only under the icon: the clear pixels
// around it (and those the overall alpha brings down to nothing) leave the screen as it
// was, in a row long enough for the wide loops and their tail.
TEST_F(BlitterTest, TintLeavesThePixelsUnderClearOnesAsTheyWere) {
    SDL_Surface* src = Keep(MakeAlphaImage(20, 1));
    Paint(src, Argb(0, 200, 100, 0));
    At(src, 9, 0) = Argb(1, 200, 100, 0);
    At(src, 10, 0) = Argb(255, 200, 100, 0);
    // Each colour byte is above 127, where an untinted blend of weight 0 already loses one, as 200
    // became 199 in the formula test. A clear pixel that is blended instead of skipped would show.
    const Uint32 ground = 0x00F4ECD8u;
    for (float alpha : {1.0f, 0.4f}) {
        Paint(screen, ground);
        Full().BlitTinted(src, kivRect{0, 0, 20, 1}, 4, 3, 0xFF000000u, alpha, 1.0f);
        for (int x = 4; x < 24; ++x) {
            // Source pixels 9 and 10 land on columns 13 and 14. At overall alpha 0.4 the faint one
            // gets 1 * 102 / 255 = 0 and must leave the ground alone; at alpha 1 it may change it,
            // so that column is not checked.
            if (x == 14 || (x == 13 && alpha == 1.0f)) continue;
            EXPECT_EQ(At(screen, x, 3) & 0xFFFFFF, ground) << "x " << x << ", alpha " << alpha;
        }
        EXPECT_NE(At(screen, 14, 3) & 0xFFFFFF, ground) << "alpha " << alpha;
    }
}

TEST_F(BlitterTest, OpaqueTintOverAnImageWithoutAlphaFillsTheRectangle) {
    SDL_Surface* src = Keep(MakeOpaqueImage(4, 4));
    Paint(src, Argb(0, 9, 9, 9));
    Paint(screen, 0);
    Full().BlitTinted(src, kivRect{0, 0, 4, 4}, 30, 1, 0xFF0000FFu, 1.0f, 1.0f);
    // The tint keeps red in its low byte and the screen keeps it in bits 16 to 23, hence the
    // different constants. The byte is a full 255, where a blend of weight 255 would stop at 254.
    EXPECT_EQ(At(screen, 30, 1) & 0xFFFFFF, 0xFF0000u);  // clipped to x 30..31
    EXPECT_EQ(At(screen, 29, 1), 0u);
    // Tint alpha 0 draws the image as it is.
    Full().BlitTinted(src, kivRect{0, 0, 4, 4}, 0, 0, 0x000000FFu, 1.0f, 1.0f);
    EXPECT_EQ(At(screen, 0, 0) & 0xFFFFFF, 0x090909u);
}

TEST_F(BlitterTest, FillsBlendWithPremultipliedColour) {
    Paint(screen, Argb(0, 100, 100, 100));
    kivBlitter blitter(screen, kivRect{0, 0, 16, 16});
    blitter.Fill(kivRect{0, 0, 2, 2}, 1.0f, 0.0f, 0.0f, 0.5f);
    // a8 = 128: ((100 * 127) >> 8) + ((255 * 128) >> 8) = 49 + 127
    EXPECT_EQ(R(At(screen, 0, 0)), 176);
    // The fill has no green, so only the dimmed background is left: (100 * 127) >> 8 = 49.
    EXPECT_EQ(G(At(screen, 0, 0)), 49);
    blitter.Fill(kivRect{4, 4, 6, 6}, 0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(At(screen, 5, 5) & 0xFFFFFF, 0x00FF00u);
    // Clamped to the clip rectangle.
    blitter.Fill(kivRect{14, 0, 40, 1}, 0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(At(screen, 15, 0) & 0xFFFFFF, 0x0000FFu);
    // Column 16 is the first outside the clip and still holds the painted 100, which is 0x64.
    EXPECT_EQ(At(screen, 16, 0) & 0xFFFFFF, 0x646464u);
}

TEST_F(BlitterTest, LinesNeedBothEndsInsideUnlessAxisParallel) {
    kivBlitter blitter(screen, kivRect{0, 0, 16, 16});
    Paint(screen, 0);
    // The far end (20, 10) is outside the clip and the line is slanted, so it is dropped as a
    // whole, including the part that would fit.
    blitter.Line(2, 2, 20, 10, 1, 1, 1, 1);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(At(screen, x, y), 0u);
    blitter.Line(10, 3, 40, 3, 1, 1, 1, 1);  // clipped at x 16
    EXPECT_EQ(At(screen, 15, 3) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(At(screen, 16, 3), 0u);

    Paint(screen, 0);
    blitter.Line(0, 0, 4, 2, 1, 1, 1, 1);
    // The line rises half a pixel per column and halves round up: at x 1 the height 0.5 becomes 1,
    // at x 3 the height 1.5 becomes 2.
    const int expected[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}};
    int lit = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) lit += At(screen, x, y) != 0;
    EXPECT_EQ(lit, 5);
    // Even an alpha of 1 goes through the blend, (255 * 255) >> 8 = 254. The count above rules out
    // lit pixels beyond these five.
    for (auto& p : expected) EXPECT_EQ(B(At(screen, p[0], p[1])), 254) << p[0] << "," << p[1];
}

TEST_F(BlitterTest, FadingLineReachesAboutTheMeanAlphaAtItsFarEnd) {
    kivBlitter blitter(screen, kivRect{0, 0, 32, 32});
    Paint(screen, 0);
    // The alpha is stepped in 256ths: it starts at 65280 and falls by 3264 for each of ten steps,
    // which leaves 32640, and 32640 >> 8 = 127.
    blitter.FadingLine(0, 0, 10, 0, 0x00FFFFFFu, 1.0f, 0.0f);
    EXPECT_EQ(B(At(screen, 0, 0)), 254);  // alpha 255 at the start
    // The alpha falls by 255 * 256 / 20 per pixel, so the end carries 127, not 0.
    EXPECT_EQ(B(At(screen, 10, 0)), (255 * 127) >> 8);
    EXPECT_EQ(At(screen, 11, 0), 0u);
    Paint(screen, 0);
    // With both ends on one pixel only the start alpha counts: 0.5 rounds to 128, and the end
    // alpha of 1 has no effect.
    blitter.FadingLine(5, 5, 5, 5, 0x00FFFFFFu, 0.5f, 1.0f);
    EXPECT_EQ(B(At(screen, 5, 5)), (255 * 128) >> 8);
    Paint(screen, 0);
    // The end at x 40 is off the clip, and here even a horizontal line is dropped whole, while
    // Line would cut it.
    blitter.FadingLine(5, 5, 40, 5, 0x00FFFFFFu, 1.0f, 1.0f);
    EXPECT_EQ(At(screen, 5, 5), 0u);
}

TEST_F(BlitterTest, RawPixelsOnlyWhenTheBlockFitsTheClip) {
    kivBlitter blitter(screen, kivRect{0, 0, 8, 8});
    std::vector<uint32_t> block(4 * 4);
    // Each value is its index plus one, so a pixel on the screen tells which element it came from,
    // and none of them equals the black background.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint32_t>(i + 1);
    Paint(screen, 0);
    // Three pixels from 6 end at 9, past the clip's 8, so the block is refused as a whole and not
    // cut.
    blitter.Pixels(6, 6, 3, 3, block.data(), 16);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(At(screen, x, y), 0u);
    // The last argument is the row length in bytes: 16 bytes are four pixels, so the second row
    // starts at element 4, whose value is 5. With 0 the rows are packed by the width of 2, and the
    // second starts at element 2, whose value is 3.
    blitter.Pixels(1, 1, 2, 2, block.data(), 16);
    EXPECT_EQ(At(screen, 1, 2), 5u);
    blitter.Pixels(4, 4, 2, 2, block.data(), 0);  // rows follow each other
    EXPECT_EQ(At(screen, 4, 5), 3u);
}

// Wide rows go through the four-pixel paths; every pixel must still follow the formula.
TEST_F(BlitterTest, WideRowsBlendEveryPixelByTheFormula) {
    // Thirteen pixels make three groups of four and one left over, so a row needs both the wide
    // path and its tail.
    constexpr int kW = 13, kH = 3;
    SDL_Surface* src = Keep(MakeAlphaImage(kW, kH));
    uint32_t seed = 99;
    auto next = [&seed] {
        seed = seed * 214013 + 2531011;
        return (seed >> 16) & 0xFF;
    };
    // Column 3 is clear and shares the first group of four with pixels of random alpha, so a group
    // cannot be treated as all clear or all blended.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) At(src, x, y) = Argb(x == 3 ? 0 : next(), next(), next(), next());
    SDL_Surface* before = Keep(MakeScreen(32, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) At(before, x, y) = Argb(next(), next(), next(), next());
    auto blend = [](int d, int s, int w) { return (d * (255 - w) + 127 + s * w) >> 8; };
    auto check = [&](int x0, int y0, int scale, int a, bool full, const char* what) {
        for (int y = 0; y < kH * scale; ++y)
            for (int x = 0; x < kW * scale; ++x) {
                const Uint32 s = At(src, x / scale, y / scale);
                const Uint32 d = At(before, x0 + x, y0 + y);
                const int sa = static_cast<int>(s >> 24);
                int w = full ? sa : (sa * a + 127) >> 8;
                Uint32 expected = d;
                // An unscaled draw blends a clear pixel with weight 0, which lowers bytes from 128
                // up by one. A scaled draw skips the pixel, so the old value stays exactly.
                if (scale == 1 || sa != 0)
                    expected = (d & 0xFF000000u) | static_cast<Uint32>(blend(R(d), R(s), w)) << 16 |
                               static_cast<Uint32>(blend(G(d), G(s), w)) << 8 | static_cast<Uint32>(blend(B(d), B(s), w));
                ASSERT_EQ(At(screen, x0 + x, y0 + y), expected) << what << " at " << x << "," << y;
            }
    };
    // Restores the background before each draw. Both surfaces have one layout without alpha, so
    // SDL copies the pixels unblended.
    SDL_BlitSurface(before, nullptr, screen, nullptr);
    Full().Blit(src, kivRect{0, 0, kW, kH}, 2, 5, 0.6f, 1.0f, false);
    check(2, 5, 1, 153, false, "overall alpha");
    SDL_BlitSurface(before, nullptr, screen, nullptr);
    Full().Blit(src, kivRect{0, 0, kW, kH}, 1, 1, 0.6f, 2.0f, false);
    check(1, 1, 2, 153, false, "enlarged with alpha");
    SDL_BlitSurface(before, nullptr, screen, nullptr);
    Full().Blit(src, kivRect{0, 0, kW, kH}, 1, 1, 1.0f, 2.0f, false);
    check(1, 1, 2, 255, true, "enlarged");
}

// Full-opacity draws of pictures without alpha copy rows; over random positions, parts,
// clips and every source layout the screen meets, the pixels are SDL's blit's, the top
// byte of each pixel included. A colour key or a layout of its own leaves it to SDL.
TEST_F(BlitterTest, OpaqueRowCopiesLeaveWhatSdlBlitLeaves) {
    struct Case {
        const char* what;
        Uint32 rMask, bMask;
        bool colourKey;
        bool copiesRows;
    };
    const Case cases[] = {
        {"the screen's layout", 0x00FF0000, 0x000000FF, false, true},
        {"red and blue swapped", 0x000000FF, 0x00FF0000, false, false},
        {"a colour key", 0x00FF0000, 0x000000FF, true, false},
    };
    uint32_t seed = 53;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int trial = 0; trial < 40; ++trial) {
            SDL_Surface* tile = SDL_CreateRGBSurface(SDL_SWSURFACE, 1 + next() % 50, 1 + next() % 40, 32, c.rMask,
                                                     0x0000FF00, c.bMask, 0);
            // About a third of the pixels take the colour that the third case uses as its key, so
            // that case has many pixels to leave out.
            for (int y = 0; y < tile->h; ++y)
                for (int x = 0; x < tile->w; ++x) At(tile, x, y) = next() % 3 == 0 ? 0x00123456u : next();
            if (c.colourKey) SDL_SetColorKey(tile, SDL_SRCCOLORKEY, 0x00123456u);
            SDL_Surface* expected = MakeScreen(60, 50);
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 60; ++x) At(expected, x, y) = next();
            SDL_Surface* actual = SDL_ConvertSurface(expected, expected->format, SDL_SWSURFACE);
            const int cl = next() % 30, ct = next() % 25;
            // The clip may be empty, as its width and height can be 0, and may pass the target's
            // edge: 29 + 39 = 68 on 60 columns.
            const kivRect clip{cl, ct, cl + static_cast<int>(next() % 40), ct + static_cast<int>(next() % 30)};
            // The part can begin up to two pixels outside the tile, and for a tile one pixel wide
            // a left edge of 2 even lies beyond the right edge. The casts come before the
            // subtraction because next() is unsigned and would wrap below zero.
            const kivRect part{static_cast<int>(next() % 5) - 2, static_cast<int>(next() % 5) - 2, tile->w, tile->h};
            const int x = static_cast<int>(next() % 80) - 20, y = static_cast<int>(next() % 70) - 20;

            EXPECT_EQ(kivBlitter::CanCopyRows(tile, actual), c.copiesRows);
            // Both targets start with equal pixels and get the same clip, part and position, so a
            // difference can only come from the way BlitOpaque draws.
            kivBlitter(expected, clip).SdlBlit(tile, part, x, y);
            kivBlitter(actual, clip).BlitOpaque(tile, part, x, y);
            for (int py = 0; py < 50; ++py)
                for (int px = 0; px < 60; ++px)
                    ASSERT_EQ(At(actual, px, py), At(expected, px, py)) << "trial " << trial << " at " << px << "," << py;
            for (SDL_Surface* s : {tile, expected, actual}) SDL_FreeSurface(s);
        }
    }
}
