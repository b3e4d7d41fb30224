#include "engine/kivImage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstring>
#include <string>

#include "engine/kivBlitter.h"
#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "engine/kivPictureCache.h"
#include "engine/kivSurface.h"
#include "tests/TestSupport.h"
#include "tests/world/TestPng.h"

namespace {

void CopyFixture(const std::string& name, const std::string& dest) {
    kivtest::WriteFile(dest, kivtest::ReadFile(std::string(KIV_FIXTURES_DIR) + "/images/" + name));
}

// A BMP of one colour.
void WriteBmp(const std::string& path, int w, int h, Uint32 rgb) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(s, nullptr, rgb);
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

Uint32 PixelRgb(kivImage& image, int x, int y) {
    SDL_Surface* s = image.PixelsToDraw();
    Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
    Uint8 r, g, b;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b;
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = kivtest::MakeTempFolder("kivimage");
        mkdir((root + "/images").c_str(), 0700);
        SetExeFolderOverride(root);
        kivPictureCache::Get().SetComeBack(kivDecode::Now);
    }
    void TearDown() override { SetExeFolderOverride(""); }
    // Lets the frames pass after which an unused picture's pixels go, and sweeps.
    static size_t IdleAndSweep() {
        constexpr uint32_t kIdle = 5;
        for (uint32_t i = 0; i <= kIdle; ++i) kivPictureCache::Get().NextFrame();
        return kivPictureCache::Get().Sweep(kIdle);
    }
    std::string Images() const { return root + "/images/"; }
    std::string root;
};

}  // namespace

TEST_F(ImageTest, AlphaFollowsTheNameEnding) {
    CopyFixture("tiny.png", Images() + "upper.PNG");
    CopyFixture("tiny.jpg", Images() + "tiny.jpg");
    CopyFixture("tiny.bmp", Images() + "tiny.bmp");
    kivImage png("upper.PNG"), jpg("tiny.jpg"), bmp("tiny.bmp");
    EXPECT_TRUE(png.HasAlpha());
    EXPECT_FALSE(jpg.HasAlpha());
    EXPECT_FALSE(bmp.HasAlpha());
    for (kivImage* image : {&png, &jpg, &bmp}) {
        EXPECT_EQ(image->GetWidth(), 4);
        EXPECT_EQ(image->GetHeight(), 3);
    }
    // The fixture PNG is half-transparent red with one opaque blue pixel at (1, 1).
    EXPECT_TRUE(png.IsOpaqueAt(1, 1));
    EXPECT_EQ(PixelRgb(png, 1, 1), 0x0000FFu);
    EXPECT_FALSE(png.IsOpaqueAt(4, 0));
    EXPECT_FALSE(png.IsOpaqueAt(0, 3));
    EXPECT_FALSE(png.IsOpaqueAt(-1, 0));
    EXPECT_TRUE(jpg.IsOpaqueAt(3, 2));
    EXPECT_FALSE(jpg.IsOpaqueAt(4, 2));
}

TEST_F(ImageTest, MissingFileBecomesTheLoggedPlaceholder) {
    kivImage missing("nowhere.png");
    EXPECT_EQ(missing.GetWidth(), 100);
    EXPECT_EQ(missing.GetHeight(), 100);
    // Visible and opaque all over, so a button drawn from it takes clicks everywhere.
    EXPECT_TRUE(missing.IsOpaqueAt(50, 50));
    EXPECT_TRUE(missing.IsOpaqueAt(0, 0));
    EXPECT_EQ(PixelRgb(missing, 5, 5), 0xFF00FFu);
    EXPECT_EQ(PixelRgb(missing, 15, 5), 0x404040u);
    EXPECT_EQ(PixelRgb(missing, 0, 50), 0xFFFFFFu);
    kivImage missingJpg("nowhere.jpg");
    EXPECT_TRUE(missingJpg.IsOpaqueAt(50, 50));
    EXPECT_EQ(PixelRgb(missingJpg, 5, 5), 0xFF00FFu);
    // A picture that is there but does not decode is told apart from a missing one.
    ASSERT_TRUE(kivtest::WriteText(Images() + "garbled.png", "not a picture at all"));
    kivImage garbled("garbled.png");
    EXPECT_EQ(garbled.GetWidth(), 100);
    // A JPEG cut short would decode grey where its end is missing; it is a damaged
    // picture like any other.
    CopyFixture("tiny.jpg", Images() + "cut.jpg");
    std::vector<uint8_t> jpeg = kivtest::ReadFile(Images() + "cut.jpg");
    jpeg.resize(jpeg.size() - 2);
    ASSERT_TRUE(kivtest::WriteFile(Images() + "cut.jpg", jpeg));
    kivImage cut("cut.jpg");
    EXPECT_EQ(cut.GetWidth(), 100);
    const std::vector<uint8_t> bytes = kivtest::ReadFile(GetUserFilePath("kivLog.txt", false));
    const std::string log(bytes.begin(), bytes.end());
    EXPECT_NE(log.find(" Missing Graphic -> nowhere.png"), std::string::npos);
    EXPECT_NE(log.find("Unreadable Graphic -> garbled.png"), std::string::npos);
    EXPECT_NE(log.find("Unreadable Graphic -> cut.jpg"), std::string::npos);
    EXPECT_EQ(log.find("Missing Graphic -> garbled.png"), std::string::npos);

    kivSurface none("");
    EXPECT_EQ(none.GetSdlSurface(), nullptr);
    EXPECT_FALSE(none.HasAlpha());
    EXPECT_FALSE(ImageFileExists("nowhere.png"));
    WriteBmp(Images() + "Here.bmp", 2, 2, 0);
    EXPECT_TRUE(ImageFileExists("here.BMP"));  // found whatever the letter case
}

TEST_F(ImageTest, CellRectanglesClampToTheLastColumnAndRow) {
    WriteBmp(Images() + "sheet.bmp", 30, 20, 0);
    kivImageGrid grid("sheet.bmp", 3, 2);
    EXPECT_EQ(grid.GetCellCount(), 6);
    kivRect r;
    grid.GetCellRect(7, &r);  // column 1, row 2 pulled back to row 1
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.right, 20);
    EXPECT_EQ(r.bottom, 20);
    grid.GetCellRectAt(5, 0, &r);
    EXPECT_EQ(r.left, 20);
    grid.GetCellRect(-4, &r);  // no rectangle before the image
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);

    kivImageGrid zero("sheet.bmp", 0, 0);  // a zero grid is one cell, not a division by zero
    EXPECT_EQ(zero.GetCellWidth(), 30);
    kivImageGrid placeholder("absent.png", 4, 5);
    EXPECT_EQ(placeholder.GetCellWidth(), 25);
    EXPECT_EQ(placeholder.GetCellHeight(), 20);
}

TEST_F(ImageTest, StitchedGridPicksTheFileOfTheCell) {
    const Uint32 colours[2][2] = {{0x110000, 0x220000}, {0x330000, 0x440000}};  // [row][column]
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            WriteBmp(Images() + "big" + std::to_string(c) + std::to_string(r) + ".bmp", 256, 256, colours[r][c]);
    kivImageGrid grid("big", ".bmp", 2, 2, 8, 8);
    EXPECT_EQ(grid.GetCellWidth(), 64);
    EXPECT_EQ(grid.GetCellHeight(), 64);
    kivRect r;
    grid.GetCellRectAt(5, 6, &r);  // file (1, 1), local cell (1, 2)
    EXPECT_EQ(r.left, 64);
    EXPECT_EQ(r.top, 128);
    EXPECT_EQ(r.right, 128);
    EXPECT_EQ(PixelRgb(grid, 0, 0), 0x440000u);
    grid.GetCellRect(2, &r);  // file (0, 0)
    EXPECT_EQ(r.left, 128);
    EXPECT_EQ(PixelRgb(grid, 0, 0), 0x110000u);
    EXPECT_TRUE(grid.HitTestAt(7, 0, 10, 10));
    EXPECT_EQ(PixelRgb(grid, 0, 0), 0x220000u);
}

TEST_F(ImageTest, BlitFromCopiesOnlyAlphaAndOnlyInside) {
    kivImage dest(4, 4, true), source(2, 2, true);
    SDL_Surface* s = source.GetSdlSurface();
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 200));
    SDL_Surface* d = dest.GetSdlSurface();
    SDL_FillRect(d, nullptr, SDL_MapRGBA(d->format, 1, 2, 3, 0));
    auto rgba = [&](int x, int y) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(reinterpret_cast<Uint32*>(static_cast<Uint8*>(d->pixels) + y * d->pitch)[x], d->format, &r, &g, &b, &a);
        return std::array<int, 4>{r, g, b, a};
    };
    dest.BlitFrom(source, 4, 0, nullptr);  // past the right edge
    EXPECT_EQ(rgba(3, 0)[3], 0);
    dest.BlitFrom(source, 3, 3, nullptr);  // cut to one pixel
    EXPECT_EQ(rgba(3, 3), (std::array<int, 4>{1, 2, 3, 200}));
    EXPECT_EQ(rgba(2, 3)[3], 0);
    dest.BlitFrom(source, -1, 0, nullptr);  // left of the image: only the part inside
    EXPECT_EQ(rgba(0, 0)[3], 200);
    EXPECT_EQ(rgba(1, 0)[3], 0);
    kivImage opaque(2, 2, false);
    dest.BlitFrom(opaque, 1, 1, nullptr);  // needs alpha on both sides
    EXPECT_EQ(rgba(1, 1)[3], 0);
}

TEST_F(ImageTest, SurfaceFromMemoryDecodesOrFallsBack) {
    const std::vector<uint8_t> png = kivtest::ReadFile(std::string(KIV_FIXTURES_DIR) + "/images/tiny.png");
    kivSurface* decoded = kivSurface::FromMemory(png.data(), png.size(), true, "tiny");
    EXPECT_EQ(decoded->GetWidth(), 4);
    delete decoded;
    const uint8_t junk[] = {1, 2, 3, 4, 5};
    kivSurface* fallback = kivSurface::FromMemory(junk, sizeof junk, false, "junk");
    EXPECT_EQ(fallback->GetWidth(), 100);
    delete fallback;
    // A bitmap whose header claims an impossible depth decodes to a surface no converter
    // can read; it must become the placeholder rather than crash.
    const std::vector<uint8_t> bad = kivtest::ReadFile(std::string(KIV_FIXTURES_DIR) + "/images/bad_depth.bmp");
    ASSERT_FALSE(bad.empty());
    kivSurface* refused = kivSurface::FromMemory(bad.data(), bad.size(), false, "bad_depth");
    EXPECT_EQ(refused->GetWidth(), 100);
    delete refused;
    // A header claiming a picture far larger than any the game draws is not decoded at all.
    std::vector<uint8_t> huge = png;
    for (int i = 16; i < 24; ++i) huge[i] = (i % 4 == 1) ? 0x01 : 0x00;  // 65536 x 65536
    kivSurface* tooBig = kivSurface::FromMemory(huge.data(), huge.size(), true, "huge");
    EXPECT_EQ(tooBig->GetWidth(), 100);
    delete tooBig;
}

// A loaded picture with alpha carries its runs; changing its alpha bytes refreshes them,
// so drawing through them still matches SDL's blit.
TEST_F(ImageTest, RunsFollowAlphaCopiedIn) {
    CopyFixture("tiny.png", Images() + "tiny.png");
    kivImage png("tiny.png");
    ASSERT_NE(png.GetSurface()->GetSpans(), nullptr);
    kivImage clear(2, 2, true);
    EXPECT_EQ(clear.GetSurface()->GetSpans(), nullptr);
    SDL_FillRect(clear.GetSdlSurface(), nullptr, 0);
    png.BlitFrom(clear, 0, 0, nullptr);  // the top-left block becomes clear, (1, 1) included
    SDL_Surface* drawn[2];
    for (SDL_Surface*& screen : drawn) {
        screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 3, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
        SDL_FillRect(screen, nullptr, 0x00406080);
    }
    const kivRect whole{0, 0, 4, 3};
    kivBlitter(drawn[0], whole).SdlBlit(png.GetSdlSurface(), whole, 0, 0);
    kivBlitter(drawn[1], whole).BlitSpans(png.GetSdlSurface(), *png.GetSurface()->GetSpans(), whole, 0, 0);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(0, memcmp(static_cast<Uint8*>(drawn[0]->pixels) + y * drawn[0]->pitch,
                            static_cast<Uint8*>(drawn[1]->pixels) + y * drawn[1]->pitch, 16))
            << "row " << y;
    for (SDL_Surface* screen : drawn) SDL_FreeSurface(screen);
}

// A picture decoded on use has only its size until it is drawn; unused, it lets its pixels
// go and its next draw brings the same ones back. A picture that was kept, and one drawn
// into since it was read (its file no longer has it), keep theirs.
TEST_F(ImageTest, CachedPicturesLetTheirPixelsGoWhenUnusedAndBringThemBack) {
    WriteBmp(Images() + "plain.bmp", 8, 6, 0x123456);
    kivImage idle("plain.bmp", kivDecode::OnUse), kept("plain.bmp", kivDecode::OnUse);
    CopyFixture("tiny.png", Images() + "tiny.png");
    kivImage changed("tiny.png", kivDecode::OnUse);
    EXPECT_EQ(idle.GetWidth(), 8);
    EXPECT_EQ(idle.GetHeight(), 6);
    EXPECT_FALSE(idle.IsReady());
    EXPECT_EQ(PixelRgb(idle, 3, 2), 0x123456u);  // drawing decodes it
    EXPECT_TRUE(idle.IsReady());
    EXPECT_TRUE(changed.IsOpaqueAt(1, 1));
    kivImage clear(2, 2, true);
    changed.BlitFrom(clear, 1, 1, nullptr);  // alpha copied in: the picture no longer is its file
    EXPECT_FALSE(changed.IsOpaqueAt(1, 1));

    EXPECT_GT(IdleAndSweep(), 0u);
    kept.Keep(kivDecode::Now);
    EXPECT_FALSE(idle.IsReady());
    EXPECT_EQ(idle.GetWidth(), 8);  // the size stays
    EXPECT_TRUE(kept.IsReady());    // stamped by the keep after the sweep's frames
    EXPECT_TRUE(changed.IsReady());
    EXPECT_FALSE(changed.IsOpaqueAt(1, 1));
    EXPECT_EQ(PixelRgb(idle, 7, 5), 0x123456u);

    // Drawn while pictures come back on the loader thread: nothing this frame, the
    // pixels once the loader has handed them over.
    IdleAndSweep();
    kivPictureCache::Get().SetComeBack(kivDecode::Later);
    EXPECT_EQ(idle.PixelsToDraw(), nullptr);
    EXPECT_TRUE(idle.IsPending());
    idle.FinishDecoding();
    kivPictureCache::Get().SetComeBack(kivDecode::Now);
    EXPECT_TRUE(idle.IsReady());
    EXPECT_EQ(PixelRgb(idle, 0, 0), 0x123456u);
}

// A sheet with a row of cells per look holds only the rows kept or drawn, each the same
// pixels as that row of the whole sheet; rows nobody draws go again.
TEST_F(ImageTest, GridRowsApartHoldOnlyTheRowsInUse) {
    // Three rows of 4x2 cells, two columns; each row a colour of its own.
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 6, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    const Uint32 colours[3] = {0x100000, 0x002000, 0x000030};
    for (int r = 0; r < 3; ++r) {
        SDL_Rect band{0, static_cast<Sint16>(r * 2), 8, 2};
        SDL_FillRect(s, &band, colours[r]);
    }
    SDL_SaveBMP(s, (Images() + "looks.bmp").c_str());
    SDL_FreeSurface(s);

    kivImageGrid grid("looks.bmp", 2, 3, kivDecode::OnUse, kivGridRows::Apart);
    ASSERT_TRUE(grid.HasRowsApart());
    EXPECT_EQ(grid.GetCellWidth(), 4);
    EXPECT_EQ(grid.GetCellHeight(), 2);
    grid.KeepRow(2, kivDecode::Now);
    EXPECT_TRUE(grid.IsRowReady(2));
    EXPECT_FALSE(grid.IsRowReady(0));
    EXPECT_FALSE(grid.IsRowReady(1));
    kivRect r;
    for (int row : {2, 1, 0}) {
        grid.GetCellRectAt(1, row, &r);  // the row's own picture: its cells start at its top
        EXPECT_EQ(r.top, 0) << row;
        EXPECT_EQ(r.left, 4) << row;
        if (row == 1) {
            // Drawn during play without being kept, a row is asked of the loader: nothing
            // this frame. Elsewhere (row 0) it is decoded in the frame that draws it.
            kivPictureCache::Get().SetComeBack(kivDecode::Later);
            EXPECT_EQ(grid.PixelsToDraw(), nullptr) << row;
            kivPictureCache::Get().SetComeBack(kivDecode::Now);
            grid.FinishDecoding();
        }
        EXPECT_EQ(PixelRgb(grid, r.left + 3, r.top + 1), colours[row]) << row;
    }
    // Whatever is kept stays; the rest goes.
    for (int i = 0; i < 6; ++i) {
        kivPictureCache::Get().NextFrame();
        grid.KeepRow(1, kivDecode::Now);
    }
    kivPictureCache::Get().Sweep(5);
    EXPECT_TRUE(grid.IsRowReady(1));
    EXPECT_FALSE(grid.IsRowReady(0));
    EXPECT_FALSE(grid.IsRowReady(2));

    // Without a sane header the sheet is decoded whole, as before.
    kivImageGrid missing("absent.png", 2, 3, kivDecode::OnUse, kivGridRows::Apart);
    EXPECT_FALSE(missing.HasRowsApart());
    EXPECT_TRUE(missing.IsPlaceholder());
}

// Past the budget the pictures unused longest go first, only those unused for the frames
// asked; a picture in use stays whatever the budget. What went comes back when drawn.
TEST_F(ImageTest, PicturesPastTheBudgetGoLeastRecentlyUsedFirst) {
    // Whatever earlier tests left decoded goes first, so that these are the only ones.
    kivPictureCache& cache = kivPictureCache::Get();
    cache.NextFrame();
    cache.Sweep(0);
    WriteBmp(Images() + "a.bmp", 8, 8, 0x101010);
    WriteBmp(Images() + "b.bmp", 8, 8, 0x202020);
    WriteBmp(Images() + "c.bmp", 8, 8, 0x303030);
    kivImage oldest("a.bmp", kivDecode::OnUse), older("b.bmp", kivDecode::OnUse), newest("c.bmp", kivDecode::OnUse);
    for (kivImage* image : {&oldest, &older, &newest}) {
        EXPECT_NE(image->PixelsToDraw(), nullptr);
        cache.NextFrame();
    }
    const size_t held = cache.GetHeldBytes();
    EXPECT_EQ(cache.LetGoOverBudget(held, 0), 0u);  // within the budget
    EXPECT_EQ(cache.LetGoOverBudget(0, 5), 0u);     // none unused for 5 frames
    EXPECT_GT(cache.LetGoOverBudget(held - 1, 0), 0u);
    EXPECT_FALSE(oldest.IsReady());
    EXPECT_TRUE(older.IsReady());
    EXPECT_TRUE(newest.IsReady());
    // Drawn in this frame: it stays even with nothing to hold.
    EXPECT_EQ(PixelRgb(newest, 1, 1), 0x303030u);
    cache.LetGoOverBudget(0, 0);
    EXPECT_FALSE(older.IsReady());
    EXPECT_TRUE(newest.IsReady());
    EXPECT_EQ(PixelRgb(oldest, 2, 2), 0x101010u);  // back when drawn
}

// The cells of wide sheets laid out again stay within their budget: the copy drawn from
// longest ago goes first, the sheet keeps its pixels, and drawing makes the copy again
// with the same pixels.
TEST_F(ImageTest, CellCopiesPastTheirBudgetGoLeastRecentlyDrawnFirst) {
    kivPictureCache& cache = kivPictureCache::Get();
    cache.NextFrame();
    cache.Sweep(0);
    std::vector<uint32_t> pixels(48 * 6);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u) >> 8;
    kivtest::WriteFile(Images() + "sheet1.png", kivtest::EncodePng(48, 6, pixels));
    kivtest::WriteFile(Images() + "sheet2.png", kivtest::EncodePng(48, 6, pixels));
    kivSurface first("sheet1.png", kivDecode::OnUse, nullptr), second("sheet2.png", kivDecode::OnUse, nullptr);
    auto drawCell = [&](kivSurface& sheet) {
        sheet.PixelsToDraw();
        kivRect r{12, 1, 18, 5};  // inside cell 2 of 8
        return sheet.InCellColumns(&r);
    };
    for (kivSurface* sheet : {&first, &second}) {
        sheet->SetCellWidth(6);
        ASSERT_NE(drawCell(*sheet), nullptr);  // one copy is made a frame
        cache.NextFrame();
    }
    const size_t one = first.GetCellCopyBytes();
    ASSERT_GT(one, 0u);
    EXPECT_EQ(cache.GetCellCopyBytes(), 2 * one);
    EXPECT_EQ(cache.LetCellCopiesGoOverBudget(2 * one), 0u);
    EXPECT_EQ(cache.LetCellCopiesGoOverBudget(2 * one - 1), one);
    EXPECT_EQ(first.GetCellCopyBytes(), 0u);
    EXPECT_EQ(second.GetCellCopyBytes(), one);
    EXPECT_NE(first.GetSdlSurface(), nullptr);  // the sheet itself stays

    cache.NextFrame();
    kivRect r{12, 1, 18, 5};
    const kivSurface::CellColumns* again = first.InCellColumns(&r);
    ASSERT_NE(again, nullptr);
    const SDL_Surface* copy = again->pixels;
    const SDL_Surface* sheet = first.GetSdlSurface();
    for (int y = 1; y < 5; ++y)
        for (int x = 12; x < 18; ++x)
            EXPECT_EQ(static_cast<const uint32_t*>(copy->pixels)[(r.top + y - 1) * copy->pitch / 4 + r.left + x - 12],
                      static_cast<const uint32_t*>(sheet->pixels)[y * sheet->pitch / 4 + x]);
}
