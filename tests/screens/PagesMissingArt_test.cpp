/*
 * Draws four full-screen pages with no art to load and checks by single pixels that each still
 * blanks the old frame and marks its missing background. The fixture opens a 32-bit screen of its
 * own over the page world, and the pages share it in turn.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/kivScene.h"
#include "engine/kivScreen.h"
#include "screens/CAchievementsScene.h"
#include "screens/CCollectionScene.h"
#include "screens/CDatingScene.h"
#include "screens/theVillagerScene.h"
#include "tests/TestSupport.h"
#include "tests/screens/PageTestSupport.h"

namespace {

// No picture of the pages exists in this test's data folder.
class PagesMissingArtTest : public kivtest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        kivtest::ResetImageTable();
        screen = kivScreen::Create(1024, 768, "pages", true, 32);
        // A failed assertion here skips the test body, but TearDown still runs.
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        kivtest::ResetImageTable();
        kivScreen::DestroyInstance();
        PageTest::TearDown();
    }
    SDL_Color Pixel(int x, int y) {
        SDL_Surface* s = screen->GetSurface();
        SDL_Color c{};
        SDL_LockSurface(s);
        // The pitch is in bytes and the pointer steps by four-byte pixels, hence the division.
        const uint32_t value = static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
        SDL_UnlockSurface(s);
        SDL_GetRGB(value, s->format, &c.r, &c.g, &c.b);
        return c;
    }

    kivScreen* screen = nullptr;
};

TEST_F(PagesMissingArtTest, APageClearsTheScreenAndShowsThePlaceholderForItsBackground) {
    std::unique_ptr<kivScene> pages[] = {std::make_unique<theVillagerScene>(), std::make_unique<CDatingScene>(),
                                         std::make_unique<CCollectionScene>(), std::make_unique<CAchievementsScene>()};
    for (auto& page : pages) {
        SDL_Surface* s = screen->GetSurface();
        // Filled anew for each page, and not with black, so that a black pixel afterwards can come
        // neither from this fill nor from the page before.
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 1, 2, 3));  // what the last frame left
        page->Draw();
        const SDL_Color cleared = Pixel(1000, 700);
        // The channels are unsigned, so the sum is zero only when all three are.
        EXPECT_EQ(cleared.r + cleared.g + cleared.b, 0);
        const SDL_Color placeholder = Pixel(5, 5);  // the magenta squares of a missing picture
        EXPECT_EQ(placeholder.r, 255);
        EXPECT_EQ(placeholder.g, 0);
        EXPECT_EQ(placeholder.b, 255);
    }
}

}  // namespace
