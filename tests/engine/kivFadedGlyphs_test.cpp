// Faded text drawn from prepared glyphs gives the very bytes of blending each glyph at the
// text's alpha; fades that change every frame prepare nothing; a reloaded font draws
// from its new image.
#include "engine/kivFadedGlyphs.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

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

class FadedGlyphsTest : public ::testing::Test {
protected:
    void SetUp() override { SetExeFolderOverride(KIV_DATA_DIR); }
    void TearDown() override {
        kivSetActiveBlendKernels(nullptr);
        SetExeFolderOverride("");
    }
};

}  // namespace

// Random glyph pixels (clear, opaque and everything between), a few colours and alphas
// so that sheets are reused, prepared, taken over and pushed out by the budget, random
// clip rectangles and positions reaching past them: the same bytes as glyph by glyph,
// whichever loops draw.
TEST_F(FadedGlyphsTest, PreparedGlyphsDrawTheSameBytesAsBlendingEachGlyph) {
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
    const Uint32 colours[] = {0xFFFFFF, 0x20C0FF, 0x102030, 0xFF00FF};
    const Uint32 alphas[] = {1, 64, 128, 200, 254, 99, 17, 230, 180, 3};

    SDL_Surface* start = SDL_CreateRGBSurface(SDL_SWSURFACE, 160, 90, 32, 0xFF, 0xFF00, 0xFF0000, 0);
    for (int y = 0; y < start->h; ++y)
        for (int x = 0; x < start->w; ++x) RowOf(start, y)[x] = static_cast<Uint32>(rng());
    for (const kivBlendKernels* kernels : AllKernels()) {
        impl->GetFadedGlyphs().Clear();
        for (int trial = 0; trial < 150; ++trial) {
            SCOPED_TRACE(std::string(kernels->name) + " trial " + std::to_string(trial));
            // Now and then every glyph at once, so that full sheets meet the memory budget.
            std::string text = trial % 10 == 0 ? characters : std::string();
            const int length = trial % 10 == 0 ? 0 : 1 + static_cast<int>(rng() % 40);
            for (int i = 0; i < length; ++i) text += rng() % 12 == 0 ? '\n' : characters[rng() % characters.size()];
            const Uint32 colour = colours[rng() % 4] | alphas[rng() % 10] << 24;
            const int cl = static_cast<int>(rng() % 60), ct = static_cast<int>(rng() % 40);
            const kivRect clip{cl, ct, cl + static_cast<int>(rng() % 110), ct + static_cast<int>(rng() % 60)};
            const int x = static_cast<int>(rng() % 140) - 30, y = static_cast<int>(rng() % 80) - 20;

            SDL_Surface* expected = SDL_ConvertSurface(start, start->format, SDL_SWSURFACE);
            SDL_Surface* actual = SDL_ConvertSurface(start, start->format, SDL_SWSURFACE);
            kivSetActiveBlendKernels(&kivReferenceBlendKernels());
            DrawGlyphByGlyph(kivBlitter(expected, clip), &font, text, x, y, colour);
            kivSetActiveBlendKernels(kernels);
            // Drawn three times over: the first two draws blend the plain way, the third
            // from prepared glyphs.
            for (int pass = 0; pass < 3; ++pass) {
                SDL_BlitSurface(start, nullptr, actual, nullptr);
                kivBlitter(actual, clip).Text(&font, text.c_str(), x, y, colour);
                ASSERT_EQ(Pixels(expected), Pixels(actual)) << "pass " << pass;
            }
            EXPECT_LE(impl->GetFadedGlyphs().GetBytes(), kivFadedGlyphs::kBudgetBytes);
            EXPECT_LE(impl->GetFadedGlyphs().GetSheetCount(), kivFadedGlyphs::kMaxSheets);
            SDL_FreeSurface(expected);
            SDL_FreeSurface(actual);
        }
    }
    SDL_FreeSurface(start);
}

// A caption fading in draws each alpha once: nothing is prepared for it. Text that stays
// at one alpha is prepared once it has been drawn a few times.
TEST_F(FadedGlyphsTest, OnlyTextThatKeepsItsAlphaIsPrepared) {
    Segoe24 font;
    kivFadedGlyphs& faded = font.GetImpl()->GetFadedGlyphs();
    SDL_Surface* screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 300, 40, 32, 0xFF, 0xFF00, 0xFF0000, 0);
    const kivBlitter b(screen, kivRect{0, 0, 300, 40});
    for (Uint32 alpha = 1; alpha < 255; ++alpha) b.Text(&font, "Hello", 0, 0, 0xFFFFFF | alpha << 24);
    EXPECT_EQ(faded.GetBytes(), 0u);
    EXPECT_LE(faded.GetSheetCount(), kivFadedGlyphs::kMaxSheets);
    for (int frame = 0; frame < 3; ++frame) b.Text(&font, "Hello", 0, 0, 0x80FFFFFFu);
    EXPECT_GT(faded.GetBytes(), 0u);
    SDL_FreeSurface(screen);
}

// Sheets share one memory budget: preparing past it pushes out the sheets used longest
// ago (whose glyphs start counting again), never the sheet being prepared; a glyph too big
// for the budget stays plain. A ninth colour and alpha takes over the oldest sheet.
TEST(FadedGlyphsBudgetTest, TheSheetsUsedLongestAgoMakeRoom) {
    constexpr int kGlyph = 8;  // 8 x 8 pixels, 512 bytes prepared
    SDL_Surface* source = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    SDL_FillRect(source, nullptr, 0x80402010);
    const kivRowBlend blend{0, 24, 100, true, true, false, false};
    const kivRect glyph{0, 0, kGlyph, kGlyph};
    kivFadedGlyphs faded(3 * kGlyph * kGlyph * sizeof(uint64_t));
    auto drawn = [&](uint32_t weight, const kivRect& rect) {
        return faded.Prepare(faded.Use(0x102030, weight), 0, rect, source, blend) != nullptr;
    };
    auto prepare = [&](uint32_t weight) {
        for (int draw = 0; draw < kivFadedGlyphs::kDrawsBeforePrepared; ++draw) EXPECT_FALSE(drawn(weight, glyph));
        EXPECT_TRUE(drawn(weight, glyph)) << weight;
    };

    for (uint32_t weight : {10u, 20u, 30u}) prepare(weight);
    EXPECT_TRUE(drawn(10, glyph));  // 20 is now the one used longest ago
    prepare(40);
    EXPECT_LE(faded.GetBytes(), 3 * kGlyph * kGlyph * sizeof(uint64_t));
    EXPECT_TRUE(drawn(10, glyph));
    EXPECT_TRUE(drawn(30, glyph));
    EXPECT_FALSE(drawn(20, glyph));  // pushed out: counted from the start again

    const kivRect huge{0, 0, 64, 64};
    faded.Clear();
    for (int draw = 0; draw < 5; ++draw) EXPECT_FALSE(drawn(50, huge));
    EXPECT_EQ(faded.GetBytes(), 0u);

    kivFadedGlyphs many;
    for (uint32_t weight = 1; weight <= kivFadedGlyphs::kMaxSheets; ++weight)
        for (int draw = 0; draw <= kivFadedGlyphs::kDrawsBeforePrepared; ++draw)
            many.Prepare(many.Use(0, weight), 0, glyph, source, blend);
    many.Use(0, 99);  // takes over weight 1's sheet
    EXPECT_EQ(many.GetSheetCount(), kivFadedGlyphs::kMaxSheets);
    EXPECT_NE(many.Prepare(many.Use(0, 2), 0, glyph, source, blend), nullptr);
    EXPECT_EQ(many.Prepare(many.Use(0, 1), 0, glyph, source, blend), nullptr);
    SDL_FreeSurface(source);
}

// Loading another image into a font forgets the tints and the prepared glyphs made from
// the old one.
class FadedGlyphsReloadTest : public kivtest::TestFontFixture {};

TEST_F(FadedGlyphsReloadTest, AReloadedFontDrawsFromItsNewImage) {
    kivtest::WriteSolidBmp(root + "/images/GreyFont.bmp", 512, kivtest::kFontLineHeight, 0x404040);
    SDL_Surface* screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 20, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    const kivBlitter b(screen, kivRect{0, 0, 40, 20});
    const Uint32 colour = 0x80FF80FFu;
    for (int i = 0; i < 4; ++i) b.Text(&font, "a", 0, 0, colour);
    kivFontImpl* impl = font.GetImpl();
    ASSERT_TRUE(impl->Load("GreyFont.bmp", table.data(), 0));
    EXPECT_EQ(impl->GetFadedGlyphs().GetBytes(), 0u);
    for (int i = 0; i < 4; ++i) {
        SDL_FillRect(screen, nullptr, 0);
        b.Text(&font, "a", 0, 0, colour);
        // Grey 0x40 tinted by 0xFF and 0x80 is 0x40 and 0x00, at 128 / 255 over black.
        Uint8 r, g, bl;
        SDL_GetRGB(RowOf(screen, 5)[5], screen->format, &r, &g, &bl);
        EXPECT_EQ(r, (0x40 * 128 + 127) >> 8) << "draw " << i;
        EXPECT_EQ(g, 127 >> 8) << "draw " << i;
    }
    SDL_FreeSurface(screen);
}
