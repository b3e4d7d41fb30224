// The screen's drawing calls over its own surface and clip rectangle.
#include <gtest/gtest.h>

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
    EXPECT_EQ(screen->DrawTextRun("abc", 2, 0, 0, true, 0xFFFFFFFFu), 20);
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
