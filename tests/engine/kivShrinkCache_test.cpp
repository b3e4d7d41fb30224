/*
 * Draws pictures shrunk through kivBlitter and compares the pixels with and without kivShrinkCache
 * in play. RandomSurface makes pictures and backgrounds, the fixture's Draw puts one picture on a
 * fresh copy of a background, and Pixels turns the result into a vector that can be compared. The
 * reference is a draw made while the picture is not registered, so the order of Register,
 * Invalidate and Forget around the draws decides what each comparison proves. The budget test
 * skips drawing and fills the cache by hand.
 */
#include "engine/kivShrinkCache.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/kivBlitter.h"
#include "engine/kivSurface.h"

namespace {

SDL_Surface* RandomSurface(int w, int h, bool alpha, std::mt19937& rng) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                          alpha ? 0xFF000000 : 0);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // About a third of the pixels come out clear, a third opaque and a third with a random
            // alpha. Clear pixels keep random colours, so a colour leaking out of them would show.
            const uint32_t a = rng() % 3 == 0 ? 0 : rng() % 2 == 0 ? 255 : rng() % 256;
            row[x] = (static_cast<uint32_t>(rng()) & 0xFFFFFF) | a << 24;
        }
    }
    if (alpha) SDL_SetAlpha(s, SDL_SRCALPHA, 255);
    return s;
}

std::vector<uint32_t> Pixels(SDL_Surface* s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and may exceed the row's width, so rows are stepped in bytes and
        // any padding stays out of the comparison.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

class ShrinkCacheTest : public ::testing::Test {
protected:
    // The cache is one instance shared by the whole process, so blocks left by another test would
    // upset the counts here.
    void SetUp() override { kivShrinkCache::Get().Clear(); }
    void TearDown() override { kivShrinkCache::Get().Clear(); }

    // One scaled draw of the picture onto a copy of the background.
    std::vector<uint32_t> Draw(SDL_Surface* image, SDL_Surface* background, const kivRect& clip, const kivRect& rect,
                               int x, int y, float alpha, float scale, bool centre, uint32_t tint) {
        SDL_Surface* screen = SDL_ConvertSurface(background, background->format, SDL_SWSURFACE);
        const kivBlitter blitter(screen, clip);
        kivRect r = rect;
        bool c = centre;
        const int percent = static_cast<int>(scale * 100.0f);
        // ClipScaled gets pointers to local copies, so the caller's values survive for the next
        // draw. When it returns false, the result is the bare background.
        if (blitter.ClipScaled(&r, &x, &y, percent, &c)) {
            if (tint)
                blitter.BlitTinted(image, r, x, y, tint, alpha, scale);
            else
                blitter.Blit(image, r, x, y, alpha, scale, c);
        }
        std::vector<uint32_t> out = Pixels(screen);
        SDL_FreeSurface(screen);
        return out;
    }
};

}  // namespace

// A registered picture drawn below its size gives exactly the pixels of the averaging done
// on every draw, on the first draw (which fills the cache) and on the next (which uses it),
// over random pictures, cells, sizes, alphas, tints and clip rectangles at the screen's edges.
TEST_F(ShrinkCacheTest, KeptCopiesDrawTheSamePixels) {
    std::mt19937 rng(41);
    const float scales[] = {0.5f, 0.37f, 0.75f, 0.9f, 0.12f};
    for (int trial = 0; trial < 150; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const bool alpha = trial % 3 != 0;
        SDL_Surface* image = RandomSurface(8 + static_cast<int>(rng() % 120), 8 + static_cast<int>(rng() % 90), alpha, rng);
        SDL_Surface* background = RandomSurface(96, 72, false, rng);
        const int l = static_cast<int>(rng() % (image->w / 2)), t = static_cast<int>(rng() % (image->h / 2));
        // The right edge runs from l + 1 to the picture's width, so the cell is never empty or
        // outside: width 8 and l 3 give 4 to 8.
        const kivRect rect{l, t, l + 1 + static_cast<int>(rng() % (image->w - l)), t + 1 + static_cast<int>(rng() % (image->h - t))};
        const int cl = static_cast<int>(rng() % 20), ct = static_cast<int>(rng() % 15);
        const kivRect clip{cl, ct, 96 - static_cast<int>(rng() % 20), 72 - static_cast<int>(rng() % 15)};
        const int x = static_cast<int>(rng() % 120) - 30, y = static_cast<int>(rng() % 90) - 25;
        const float a = rng() % 2 ? 1.0f : static_cast<float>(rng() % 256) / 255.0f;
        const float scale = scales[rng() % 5];
        const bool centre = rng() % 2 == 0;
        // Zero means untinted to Draw, so the set bit keeps a random tint from being zero.
        const uint32_t tint = rng() % 4 == 0 ? static_cast<uint32_t>(rng()) | 0x01000000u : 0;

        // This must come before Register, or the reference itself could come from the cache.
        const std::vector<uint32_t> direct = Draw(image, background, clip, rect, x, y, a, scale, centre, tint);
        kivShrinkCache::Get().Register(image);
        const std::vector<uint32_t> first = Draw(image, background, clip, rect, x, y, a, scale, centre, tint);
        const std::vector<uint32_t> kept = Draw(image, background, clip, rect, x, y, a, scale, centre, tint);
        ASSERT_EQ(first, direct);
        ASSERT_EQ(kept, direct);
        // Keys hold the picture's address, which a later surface may get again, so the picture is
        // forgotten before it is freed.
        kivShrinkCache::Get().Forget(image);
        EXPECT_EQ(kivShrinkCache::Get().GetCount(), 0u);
        SDL_FreeSurface(image);
        SDL_FreeSurface(background);
    }
}

// A picture whose pixels change is averaged again; one that was never registered (a
// surface something draws into) is never kept.
TEST_F(ShrinkCacheTest, ChangedAndUnregisteredPicturesAreNotServedStale) {
    std::mt19937 rng(5);
    SDL_Surface* image = RandomSurface(64, 64, true, rng);
    SDL_Surface* background = RandomSurface(64, 64, false, rng);
    const kivRect whole{0, 0, 64, 64}, clip{0, 0, 64, 64};
    Draw(image, background, clip, whole, 0, 0, 1.0f, 0.5f, false, 0);
    EXPECT_EQ(kivShrinkCache::Get().GetCount(), 0u);

    kivShrinkCache::Get().Register(image);
    Draw(image, background, clip, whole, 0, 0, 1.0f, 0.5f, false, 0);
    EXPECT_EQ(kivShrinkCache::Get().GetCount(), 1u);
    SDL_FillRect(image, nullptr, 0xFF102030u);
    kivShrinkCache::Get().Invalidate(image);
    const std::vector<uint32_t> after = Draw(image, background, clip, whole, 0, 0, 1.0f, 0.5f, false, 0);
    kivShrinkCache::Get().Forget(image);
    // With the picture forgotten, this draw averages the filled pixels directly; a stale block
    // would have left the old random picture in the other result.
    EXPECT_EQ(after, Draw(image, background, clip, whole, 0, 0, 1.0f, 0.5f, false, 0));
    SDL_FreeSurface(image);
    SDL_FreeSurface(background);
}

// The kept copies never grow past the budget: the least recently drawn make room.
TEST_F(ShrinkCacheTest, StaysWithinItsBudget) {
    kivShrinkCache& cache = kivShrinkCache::Get();
    // Only an address is needed for the key. No surface lies behind it, so it must not be read or
    // freed as one.
    static const SDL_Surface* const kPicture = reinterpret_cast<const SDL_Surface*>(&cache);
    const size_t blockPixels = 1u << 18;  // 1 MiB of samples per block
    // The keys differ only in their second value. The 70 blocks hold 70 MiB of samples, so a
    // budget with room for them all would need more rounds for the last check to hold.
    for (int i = 0; i < 70; ++i) {
        kivShrinkCache::Block block;
        block.samples.assign(blockPixels, static_cast<uint32_t>(i));
        block.rowDrawn.assign(512, 1);
        ASSERT_NE(cache.Insert({kPicture, i, 0, 1024, 1024, 512, 512}, std::move(block)), nullptr);
        ASSERT_LE(cache.GetBytes(), kivShrinkCache::kBudgetBytes);
        if (i == 10) {
            ASSERT_NE(cache.Find({kPicture, 0, 0, 1024, 1024, 512, 512}), nullptr);
        }
    }
    EXPECT_NE(cache.Find({kPicture, 69, 0, 1024, 1024, 512, 512}), nullptr);
    EXPECT_EQ(cache.Find({kPicture, 1, 0, 1024, 1024, 512, 512}), nullptr);
}
