// Faded text gives the very bytes of blending each glyph at the text's alpha, whichever
// loops draw it; a reloaded font draws from its new image.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/kivBlendKernels.h"
#include "engine/kivBlitter.h"
#include "engine/kivFont.h"
#include "engine/kivGameState.h"
#include "services/theGameFonts.h"
#include "tests/engine/kivTestFont.h"

namespace {

Uint32* RowOf(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

std::vector<Uint32> Pixels(SDL_Surface* s) {
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y) out.insert(out.end(), RowOf(s, y), RowOf(s, y) + s->w);
    return out;
}

// The text as separate glyph blits at the text's alpha, through the blitter's own alpha
// path: what faded text must look like.
void DrawGlyphByGlyph(const kivBlitter& b, kivFont* font, const std::string& text, int x, int y, Uint32 colour) {
    kivFontImpl* impl = font->GetImpl();
    SDL_Surface* glyphs = impl->GetTintedSurface(colour);
    int penX = x, penY = y;
    for (char c : text) {
        if (c == '\n') {
            penX = x;
            penY += impl->GetLineHeight();
            continue;
        }
        kivRect r;
        impl->GetGlyph(static_cast<unsigned char>(c), &r);
        const int width = r.right - r.left;
        if (width <= 0) continue;
        int px = penX, py = penY;
        if (b.ClipUnscaled(&r, &px, &py)) b.Blit(glyphs, r, px, py, static_cast<float>(colour >> 24) / 255.0f, 1.0f, false);
        penX += width + impl->GetSpacing();
    }
}

std::vector<const kivBlendKernels*> AllKernels() {
    const kivBlendKernels* all[8];
    const int n = kivAvailableBlendKernels(all, 8);
    return std::vector<const kivBlendKernels*>(all, all + n);
}

class FadedTextTest : public ::testing::Test {
protected:
    void SetUp() override { SetExeFolderOverride(KIV_DATA_DIR); }
    void TearDown() override {
        kivSetActiveBlendKernels(nullptr);
        SetExeFolderOverride("");
    }
};

}  // namespace

// Random glyph pixels (clear, opaque and everything between), colours and alphas, random
// clip rectangles and positions reaching past them, newlines and characters without a
// glyph: the same bytes as glyph by glyph, whichever loops draw.
TEST_F(FadedTextTest, TextAtPartialAlphaDrawsTheSameBytesAsBlendingEachGlyph) {
    Segoe24 font;
    ASSERT_TRUE(font.IsLoaded());
    kivFontImpl* impl = font.GetImpl();
    std::mt19937 rng(4141);
    SDL_Surface* image = impl->GetTintedSurface(0xFFFFFFFFu);
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x) {
            const Uint32 kind = rng() % 4;
            const Uint32 a = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
            RowOf(image, y)[x] = (static_cast<Uint32>(rng()) & 0xFFFFFFu) | a << 24;
        }
    std::string characters;
    for (int c = 32; c < 256; ++c) characters += static_cast<char>(c);

    SDL_Surface* start = SDL_CreateRGBSurface(SDL_SWSURFACE, 160, 90, 32, 0xFF, 0xFF00, 0xFF0000, 0);
    for (int y = 0; y < start->h; ++y)
        for (int x = 0; x < start->w; ++x) RowOf(start, y)[x] = static_cast<Uint32>(rng());
    for (const kivBlendKernels* kernels : AllKernels()) {
        for (int trial = 0; trial < 150; ++trial) {
            SCOPED_TRACE(std::string(kernels->name) + " trial " + std::to_string(trial));
            std::string text;
            const int length = 1 + static_cast<int>(rng() % 40);
            for (int i = 0; i < length; ++i) text += rng() % 12 == 0 ? '\n' : characters[rng() % characters.size()];
            const Uint32 colour = (static_cast<Uint32>(rng()) & 0xFFFFFFu) | (1 + static_cast<Uint32>(rng() % 254)) << 24;
            const int cl = static_cast<int>(rng() % 60), ct = static_cast<int>(rng() % 40);
            const kivRect clip{cl, ct, cl + static_cast<int>(rng() % 110), ct + static_cast<int>(rng() % 60)};
            const int x = static_cast<int>(rng() % 140) - 30, y = static_cast<int>(rng() % 80) - 20;

            SDL_Surface* expected = SDL_ConvertSurface(start, start->format, SDL_SWSURFACE);
            SDL_Surface* actual = SDL_ConvertSurface(start, start->format, SDL_SWSURFACE);
            kivSetActiveBlendKernels(&kivReferenceBlendKernels());
            DrawGlyphByGlyph(kivBlitter(expected, clip), &font, text, x, y, colour);
            kivSetActiveBlendKernels(kernels);
            kivBlitter(actual, clip).Text(&font, text.c_str(), x, y, colour);
            ASSERT_EQ(Pixels(expected), Pixels(actual));
            SDL_FreeSurface(expected);
            SDL_FreeSurface(actual);
        }
    }
    SDL_FreeSurface(start);
}

// Loading another image into a font forgets the tints made from the old one.
class FadedTextReloadTest : public kivtest::TestFontFixture {};

TEST_F(FadedTextReloadTest, AReloadedFontDrawsFromItsNewImage) {
    kivtest::WriteSolidBmp(root + "/images/GreyFont.bmp", 512, kivtest::kFontLineHeight, 0x404040);
    SDL_Surface* screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 20, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    const kivBlitter b(screen, kivRect{0, 0, 40, 20});
    const Uint32 colour = 0x80FF80FFu;
    b.Text(&font, "a", 0, 0, colour);
    ASSERT_TRUE(font.GetImpl()->Load("GreyFont.bmp", table.data(), 0));
    SDL_FillRect(screen, nullptr, 0);
    b.Text(&font, "a", 0, 0, colour);
    // Grey 0x40 tinted by 0xFF and 0x80 is 0x40 and 0x00, at 128 / 255 over black.
    Uint8 r, g, bl;
    SDL_GetRGB(RowOf(screen, 5)[5], screen->format, &r, &g, &bl);
    EXPECT_EQ(r, (0x40 * 128 + 127) >> 8);
    EXPECT_EQ(g, 127 >> 8);
    SDL_FreeSurface(screen);
}
