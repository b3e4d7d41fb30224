// The screen's drawing calls over its own surface and clip rectangle.
#include <gtest/gtest.h>

#include <cstring>

#include <filesystem>
#include <random>
#include <string>

#include "engine/kivBlitter.h"
#include "engine/kivImage.h"
#include "engine/kivScreen.h"
#include "tests/engine/kivTestFont.h"

namespace {

class ScreenDrawTest : public kivtest::TestFontFixture {
protected:
    void SetUp() override {
        TestFontFixture::SetUp();
        screen = kivScreen::Create(320, 240, "test", true, 32);
        if (!screen) GTEST_SKIP() << "no video: " << kivScreen::GetOpenError();
        SDL_FillRect(screen->GetSurface(), nullptr, 0);
    }
    void TearDown() override {
        kivScreen::DestroyInstance();
        TestFontFixture::TearDown();
    }
    Uint32 Rgb(int x, int y) const {
        SDL_Surface* s = screen->GetSurface();
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFF;
    }
    kivScreen* screen = nullptr;
};

}  // namespace

TEST_F(ScreenDrawTest, TextAlignsAndFallsBackToTheDefaultFont) {
    screen->DrawText("ab", 10, 0, 0xFFFFFFFFu);  // no font at all: nothing
    EXPECT_EQ(Rgb(12, 5), 0u);
    screen->SetDefaultFont(&font);
    screen->DrawTextRight("ab", 100, 0, 0xFFFFFFFFu);
    EXPECT_EQ(Rgb(79, 5), 0u);
    EXPECT_NE(Rgb(80, 5), 0u);
    EXPECT_NE(Rgb(99, 5), 0u);
    EXPECT_EQ(Rgb(100, 5), 0u);
    screen->DrawTextCentred("abcd", 200, 30, 0xFFFFFFFFu, &font);
    EXPECT_EQ(Rgb(179, 35), 0u);
    EXPECT_NE(Rgb(180, 35), 0u);
    EXPECT_NE(Rgb(219, 35), 0u);
    EXPECT_EQ(Rgb(220, 35), 0u);
    EXPECT_EQ(screen->DrawJustifiedText("ab", 0, 0, 100, 0xFFFFFFFFu, nullptr, true), 20);  // one line, measured
    screen->SetDefaultFont(nullptr);
}

TEST_F(ScreenDrawTest, ClipRectangleBoundsEveryCall) {
    screen->SetClipRect(50, 50, 60, 60);
    kivImage image(40, 40, false);
    SDL_FillRect(image.GetSdlSurface(), nullptr, 0x00FF00);
    screen->DrawImage(&image, 30, 30);
    screen->DrawImageAlphaScaled(&image, 30, 30, 0.5f, 150, true);
    screen->FillRectColour(kivRect{0, 0, 320, 240}, 0x800000FFu);
    screen->DrawRectOutline(kivRect{40, 40, 70, 70}, 0xFFFFFFFFu);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (x < 50 || x >= 60 || y < 50 || y >= 60) {
                ASSERT_EQ(Rgb(x, y), 0u) << x << "," << y;
            }
    EXPECT_NE(Rgb(55, 55), 0u);
    screen->ResetClipRect();
    screen->DrawRectOutline(kivRect{100, 100, 110, 105}, 0xFFFFFFFFu);
    EXPECT_EQ(Rgb(100, 100), 0xFFFFFFu);
    EXPECT_EQ(Rgb(110, 105), 0xFFFFFFu);
    EXPECT_EQ(Rgb(105, 102), 0u);
}

// Full-opacity pictures and grid cells as the game loads them (a picture with soft edges
// in the display's alpha layout, an opaque tile in its plain layout) leave the very
// pixels SDL's own blit leaves, over random positions, cells and clip rectangles; so do
// the scaled calls at 100 % (the draw list's furniture and pets draw through those).
TEST_F(ScreenDrawTest, UnscaledPicturesAndCellsLeaveWhatSdlBlitLeaves) {
    std::filesystem::copy_file(std::string(KIV_DATA_DIR) + "/images/Segoe24.png", root + "/images/Soft.png");
    std::mt19937 rng(53);
    SDL_Surface* tile = SDL_CreateRGBSurface(SDL_SWSURFACE, 96, 64, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    auto* tilePixels = static_cast<Uint32*>(tile->pixels);
    for (int i = 0; i < tile->h * tile->pitch / 4; ++i) tilePixels[i] = static_cast<Uint32>(rng());
    SDL_SaveBMP(tile, (root + "/images/Tile.bmp").c_str());
    SDL_FreeSurface(tile);

    kivImage soft("Soft.png");
    kivImage opaque("Tile.bmp");
    kivImageGrid softCells("Soft.png", 16, 2);
    kivImageGrid opaqueCells("Tile.bmp", 4, 4);
    ASSERT_FALSE(soft.IsPlaceholder());
    ASSERT_FALSE(opaque.IsPlaceholder());
    ASSERT_NE(soft.GetSurface()->GetSpans(), nullptr);
    kivPictureCache::Get().NextFrame();  // the sheet's cells may be laid out cell under cell now

    SDL_Surface* target = screen->GetSurface();
    auto* pixels = static_cast<Uint32*>(target->pixels);
    const int words = target->h * target->pitch / 4;
    SDL_Surface* expected = SDL_ConvertSurface(target, target->format, SDL_SWSURFACE);
    auto* expectedPixels = static_cast<Uint32*>(expected->pixels);
    struct Case {
        const char* what;
        kivImage* image;
        kivImageGrid* grid;
    };
    const Case cases[] = {{"soft picture", &soft, nullptr}, {"opaque picture", &opaque, nullptr},
                          {"soft cell", nullptr, &softCells}, {"opaque cell", nullptr, &opaqueCells}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int trial = 0; trial < 25; ++trial) {
            for (int i = 0; i < words; ++i) pixels[i] = expectedPixels[i] = static_cast<Uint32>(rng()) & 0xFFFFFF;
            const int cl = static_cast<int>(rng() % 200), ct = static_cast<int>(rng() % 150);
            const kivRect clip{cl, ct, cl + 1 + static_cast<int>(rng() % 300), ct + 1 + static_cast<int>(rng() % 200)};
            const int x = static_cast<int>(rng() % 400) - 100, y = static_cast<int>(rng() % 300) - 60;
            screen->SetClipRect(clip.left, clip.top, clip.right, clip.bottom);
            kivRect part;
            SDL_Surface* source = nullptr;
            if (c.image) {
                part = {0, 0, c.image->GetWidth(), c.image->GetHeight()};
                source = c.image->GetSdlSurface();
                if (trial % 3 == 0)
                    screen->DrawImage(c.image, x, y);
                else
                    screen->DrawImageAlphaScaled(c.image, x, y, 1.0f, 100, trial % 3 == 1);
            } else {
                const int row = static_cast<int>(rng() % c.grid->GetRows());
                const int column = static_cast<int>(rng() % c.grid->GetColumns());
                c.grid->GetCellRectAt(column, row, &part);
                source = c.grid->GetSdlSurface();
                if (trial % 3 == 0)
                    screen->DrawGridCell(c.grid, x, y, row, column);
                else
                    screen->DrawGridCellAlphaScaled(c.grid, x, y, row, column, 1.0f, 100, trial % 3 == 1);
            }
            const kivBlitter sdl(expected, clip);
            int ex = x, ey = y;
            if (sdl.ClipUnscaled(&part, &ex, &ey)) sdl.SdlBlit(source, part, ex, ey);
            int differ = 0;
            while (differ < words && pixels[differ] == expectedPixels[differ]) ++differ;
            ASSERT_EQ(differ, words) << "trial " << trial << ": first differing word";
        }
    }
    screen->ResetClipRect();
    SDL_FreeSurface(expected);
}

// A wide sheet's cells are drawn from a copy laid out cell under cell: once the sheet's
// alpha changes, its cells show the change, and its memory counts the copy while it lives.
TEST_F(ScreenDrawTest, ASheetsCellsFollowItsChangedPixels) {
    std::filesystem::copy_file(std::string(KIV_DATA_DIR) + "/images/Segoe24.png", root + "/images/Soft.png");
    kivImageGrid cells("Soft.png", 16, 2);
    kivImage mask(cells.GetWidth(), cells.GetHeight(), true);
    kivPictureCache::Get().NextFrame();  // a frame of its own, in which the copy is made
    ASSERT_FALSE(cells.IsPlaceholder());
    kivSurface* sheet = cells.GetSurface();
    const size_t alone = sheet->GetPixelBytes();
    SDL_Surface* target = screen->GetSurface();
    SDL_Surface* expected = SDL_ConvertSurface(target, target->format, SDL_SWSURFACE);
    auto drawAndCompare = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int column = 0; column < cells.GetColumns(); ++column) {
            SDL_FillRect(target, nullptr, 0x203040);
            SDL_FillRect(expected, nullptr, 0x203040);
            screen->DrawGridCell(&cells, 40, 30, 1, column);
            kivRect part;
            cells.GetCellRectAt(column, 1, &part);
            int x = 40, y = 30;
            const kivBlitter sdl(expected, {0, 0, 320, 240});
            if (sdl.ClipUnscaled(&part, &x, &y)) sdl.SdlBlit(cells.GetSdlSurface(), part, x, y);
            ASSERT_EQ(std::memcmp(target->pixels, expected->pixels, static_cast<size_t>(target->pitch) * target->h), 0)
                << "column " << column;
        }
    };
    drawAndCompare("as loaded");
    ASSERT_NE(sheet->GetCellColumns(), nullptr);
    EXPECT_EQ(sheet->GetPixelBytes(), 2 * alone);
    // A clear band across every cell: copied in, the sheet's runs and its cells' copy change.
    kivRect band{0, cells.GetHeight() / 2 + 4, cells.GetWidth(), cells.GetHeight() / 2 + 10};
    cells.BlitFrom(mask, 0, band.top, &band);
    EXPECT_EQ(sheet->GetPixelBytes(), alone);
    drawAndCompare("after its alpha changed");
    // A changed picture is drawn into by hand now: it keeps no copy that could go stale.
    EXPECT_EQ(sheet->GetCellColumns(), nullptr);
    SDL_FreeSurface(expected);
}
