#include "services/theStatusBars.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/kivGameState.h"
#include "engine/kivScreen.h"
#include "services/theImageTable.h"
#include "tests/TestSupport.h"

TEST(StatusBarsTest, FillWidthFromTheValue) {
    struct Case {
        int kind, value, fill;
    };
    const Case cases[] = {{9, 1500, 145}, {9, 5000, 290}, {9, -30, 0}, {8, 150, 290}, {8, -5, 0}, {13, 50, 145}};
    for (const Case& c : cases) EXPECT_EQ(theStatusBars::GetFillWidth(c.kind, c.value), c.fill) << c.kind << " " << c.value;
}

// With no art the bar images are the visible placeholders (100 x 100 checkerboards with a
// white edge). Only the filled part of the bar may change.
TEST(StatusBarsTest, MeterIsClippedToItsFill) {
    theImageTable::DestroyInstance();  // no picture or count of an earlier test
    const std::string root = kivtest::MakeTempFolder("kivbars");
    mkdir((root + "/images").c_str(), 0700);
    SetExeFolderOverride(root);
    kivScreen* screen = kivScreen::Create(1024, 768, "test", true, 32);
    if (!screen) {
        SetExeFolderOverride("");
        GTEST_SKIP() << "no video: " << kivScreen::GetOpenError();
    }
    SDL_Surface* s = screen->GetSurface();
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 255, 255));
    theStatusBars::GetInstance()->DrawMeter(8, 50);  // fill 145 from x 617, y 323
    auto rgb = [&](int x, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFF;
    };
    EXPECT_NE(rgb(622, 328), 0xFFFFFFu);
    EXPECT_NE(rgb(715, 354), 0xFFFFFFu);
    EXPECT_EQ(rgb(717, 330), 0xFFFFFFu);  // past the 100-pixel body
    EXPECT_NE(rgb(760, 330), 0xFFFFFFu);  // the cap at 617 - 3 + 145
    EXPECT_NE(rgb(761, 330), 0xFFFFFFu);
    EXPECT_EQ(rgb(762, 330), 0xFFFFFFu);  // the clip ends the cap
    EXPECT_EQ(rgb(617, 356), 0xFFFFFFu);
    EXPECT_EQ(rgb(616, 330), 0xFFFFFFu);
    EXPECT_EQ(screen->GetClipRect().right, 1024);  // reset afterwards
    const uint32_t before = rgb(622, 328);
    theStatusBars::GetInstance()->DrawMeter(7, 50);
    EXPECT_EQ(rgb(622, 328), before);
    theStatusBars::DestroyInstance();
    EXPECT_EQ(theImageTable::GetInstance()->GetReferenceCount(209), 0);
    theImageTable::DestroyInstance();
    kivScreen::DestroyInstance();
    SetExeFolderOverride("");
}
