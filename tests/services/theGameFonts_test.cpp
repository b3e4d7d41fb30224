/*
 * Builds four bitmap fonts from the data folder and checks their glyph tables, their tinted pixels
 * and the text drawn with them. A table of expected layouts drives the first two tests, and each
 * row makes a fresh font through a function pointer. The last test draws one font into a small
 * surface and compares pixels. The fixture sets the folder override before each test body, so
 * fonts have to be built inside the body, not in static data.
 */
#include "services/theGameFonts.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/kivBlitter.h"
#include "engine/kivGameState.h"

namespace {

// Rows of glyphs start rowDistance pixels apart but are only lineHeight tall: with 26 and 19, 7
// pixels lie between them.
struct FontSpec {
    const char* name;
    std::unique_ptr<kivFont> (*make)();
    int lineHeight;
    int rowDistance;
    int rows;
};

// Gives every font class the same function type, so one table can hold them all. T needs a default
// constructor and must convert to kivFont.
template <typename T>
std::unique_ptr<kivFont> Make() {
    return std::make_unique<T>();
}

const FontSpec kFonts[] = {
    {"Segoe24", &Make<Segoe24>, 19, 26, 4},
    {"Segoe24Bold", &Make<Segoe24Bold>, 19, 26, 4},
    {"Segoe32Bold", &Make<Segoe32Bold>, 26, 35, 5},
    {"Segoe36Bold", &Make<Segoe36Bold>, 29, 39, 5},
};

// The pitch counts bytes, so the row offset is added before the cast to 32-bit pixels. Needs a
// surface with 4-byte pixels and a point inside it.
Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

class GameFontsTest : public ::testing::Test {
protected:
    void SetUp() override { SetExeFolderOverride(KIV_DATA_DIR); }
    void TearDown() override { SetExeFolderOverride(""); }
};

}  // namespace

TEST_F(GameFontsTest, ShippedFontsLoadInTheirLayout) {
    for (const FontSpec& spec : kFonts) {
        SCOPED_TRACE(spec.name);
        std::unique_ptr<kivFont> font = spec.make();
        ASSERT_TRUE(font->IsLoaded());
        kivFontImpl* impl = font->GetImpl();
        EXPECT_EQ(impl->GetLineHeight(), spec.lineHeight);
        EXPECT_EQ(impl->GetImageWidth(), 512);
        ASSERT_EQ(impl->GetGlyphCount(), 190);
        // 33..127, the blank, then 162..255.
        std::set<int> tops;
        for (int i = 0; i < 190; ++i) {
            const kivGlyphRecord& g = impl->GetRecord(i);
            // Index 94 gives 127, 95 gives 32, 96 gives 162 and 189 gives 255, which accounts for
            // all 190 records.
            const int code = i < 95 ? 33 + i : i == 95 ? 32 : 162 + (i - 96);
            ASSERT_EQ(g.code, code) << i;
            EXPECT_GE(g.left, 0);
            EXPECT_LE(g.right, impl->GetImageWidth());
            EXPECT_LE(g.bottom, impl->GetImageHeight());
            EXPECT_EQ(g.bottom - g.top, spec.lineHeight);
            tops.insert(g.top);
        }
        EXPECT_EQ(static_cast<int>(tops.size()), spec.rows);
        // Four rows 26 apart could start at 0, 26, 52 and 78.
        for (int top : tops) EXPECT_EQ(top % spec.rowDistance, 0);
        EXPECT_EQ(font->GetTextHeight("a\nb"), 2 * spec.lineHeight);
        EXPECT_GT(font->GetTextWidth("Kinhaven"), font->GetTextWidth("Kin"));
    }
}

TEST_F(GameFontsTest, GlyphOfCapitalAHasVisiblePixels) {
    for (const FontSpec& spec : kFonts) {
        SCOPED_TRACE(spec.name);
        std::unique_ptr<kivFont> font = spec.make();
        kivFontImpl* impl = font->GetImpl();
        SDL_Surface* glyphs = impl->GetTintedSurface(0xFFFFFFFFu);
        ASSERT_NE(glyphs, nullptr);
        kivRect r;
        impl->GetGlyph('A', &r);
        int visible = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                Uint8 cr, cg, cb, ca;
                SDL_GetRGBA(PixelAt(glyphs, x, y), glyphs->format, &cr, &cg, &cb, &ca);
                visible += ca > 0;
            }
        EXPECT_GT(visible, 10);
    }
}

TEST_F(GameFontsTest, TextColourAlphaZeroIsWhiteAndAlphaBlends) {
    Segoe36Bold font;
    SDL_Surface* target = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    // Clears to black first, so no call sees the text of the one before. The result is row by row,
    // with pixel (x, y) at y * 64 + x.
    auto draw = [&](Uint32 colour) {
        SDL_FillRect(target, nullptr, 0);
        kivBlitter(target, kivRect{0, 0, 64, 64}).Text(&font, "A", 0, 0, colour);
        std::vector<Uint32> pixels;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) pixels.push_back(PixelAt(target, x, y) & 0xFFFFFF);
        return pixels;
    };
    const std::vector<Uint32> white = draw(0xFFFFFFFFu);
    EXPECT_EQ(draw(0x00000000u), white);
    // Where the glyph is fully opaque, alpha 128 gives weight (255 * 128 + 127) >> 8 = 127
    // and white over black (127 + 255 * 127) >> 8 = 127.
    kivRect r;
    font.GetImpl()->GetGlyph('A', &r);
    SDL_Surface* glyphs = font.GetImpl()->GetTintedSurface(0xFFFFFFFFu);
    // Kept relative to the glyph's corner: the text is drawn at (0, 0), so the same offset finds
    // the pixel in the target.
    int opaqueX = -1, opaqueY = -1;
    for (int y = r.top; y < r.bottom && opaqueX < 0; ++y)
        for (int x = r.left; x < r.right; ++x)
            if ((PixelAt(glyphs, x, y) >> 24) == 255) {
                opaqueX = x - r.left;
                opaqueY = y - r.top;
                break;
            }
    // Stops here if no opaque pixel was found, as -1 would index outside the vectors.
    ASSERT_GE(opaqueX, 0);
    const std::vector<Uint32> half = draw(0x80FFFFFFu);
    EXPECT_EQ(white[opaqueY * 64 + opaqueX], 0xFFFFFFu);
    EXPECT_EQ(half[opaqueY * 64 + opaqueX], 0x7F7F7Fu);
    // A red text keeps the glyph shape in red.
    const std::vector<Uint32> red = draw(0xFF0000FFu);
    // Text colours hold red in the lowest byte, while the target's mask puts it at 0xFF0000.
    EXPECT_EQ(red[opaqueY * 64 + opaqueX], 0xFF0000u);
    SDL_FreeSurface(target);
}
