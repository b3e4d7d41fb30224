/*
 * Checks that a villager's portrait still shows a face after a thumbnail of the same villager was
 * drawn. It draws on a real screen with generated head pictures and then counts green pixels, so
 * only the presence of a face is tested, not its position or shape. The set-up order matters:
 * pictures and folder must be in place before the animation library uses the image table.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <string>

#include "engine/kivGameState.h"
#include "engine/kivRandom.h"
#include "engine/kivScreen.h"
#include "tests/TestSupport.h"
#include "tests/villagers/VillagerTestSupport.h"
#include "villagers/CAnimationLibrary.h"

namespace kivtest {
namespace {

// A real screen and a data folder whose only pictures are the big heads, green cells of
// 4 x 2 pixels: whatever green the screen shows is a portrait's face.
class VillagerPortraitTest : public VillagerTest {
protected:
    // A failed ASSERT here skips the test body, but googletest still calls TearDown, which
    // therefore has to cope with a half-finished set-up.
    void SetUp() override {
        VillagerTest::SetUp();
        ResetImageTable();
        root = MakeTempFolder("kivportrait");
        for (const char* file : {"/images/bigheads00.png", "/images/bigheads10.png"}) WriteHeads(root + file);
        SetExeFolderOverride(root);
        screen = kivScreen::Create(1024, 768, "portrait", true, 32);
        ASSERT_NE(screen, nullptr);
        CAnimationLibrary::UseImageTable();
        g_animationLibrary.ApplyBuiltInLinkPoints();
    }
    // The global state touched by SetUp and the test is put back before the base class cleans up.
    // The screen goes through DestroyInstance, so the fixture's pointer is never deleted.
    void TearDown() override {
        kivRandom::SetScript({});
        CAnimationLibrary::SetImageGridLookup(nullptr);
        ResetImageTable();
        kivScreen::DestroyInstance();
        SetExeFolderOverride("");
        VillagerTest::TearDown();
    }
    // Six columns (three faces of each sex) and 50 looks of one file.
    static void WriteHeads(const std::string& path) {
        // The result of mkdir is ignored because the second call finds the folder already there. A
        // folder that could not be made shows up when saving fails.
        const std::string folder = path.substr(0, path.rfind('/'));
        ::mkdir(folder.c_str(), 0700);
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 6 * 4, 50 * 2, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 255, 0));
        // The bytes are BMP data although the names end in .png.
        ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
        SDL_FreeSurface(s);
    }
    int GreenPixels() {
        SDL_Surface* s = screen->GetSurface();
        int n = 0;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Uint8 r, g, b;
                // The pitch counts bytes, hence the division by 4 to step in 32-bit pixels; this
                // relies on the depth of 32 requested in SetUp. SDL_GetRGB takes the channel order
                // from the surface's format.
                SDL_GetRGB(static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b);
                n += r < 40 && g > 200 && b < 40;
            }
        SDL_UnlockSurface(s);
        return n;
    }

    std::string root;
    kivScreen* screen = nullptr;
};

TEST_F(VillagerPortraitTest, APortraitDrawnAfterTheHouseThumbnailsShowsAFace) {
    const int slot = g_VillagerManager.SpawnVillager(1, 0, 500);
    ASSERT_GE(slot, 0);
    const CVillager& v = *g_VillagerManager.GetVillager(slot);
    kivRandom::SetScript({500});  // no random change of face while drawing
    for (const bool hud : {true, false}) {
        SCOPED_TRACE(hud ? "after the status bar's thumbnail" : "after a list's thumbnail");
        v.DrawThumbnail(60, 700, 0, 1.2f, hud);
        SDL_Surface* s = screen->GetSurface();
        // Painting the screen black removes the green the thumbnail may have left, so what is
        // counted afterwards comes from DrawPortrait alone.
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
        v.DrawPortrait(205, 425, false);
        EXPECT_GT(GreenPixels(), 0);
    }
}

}  // namespace
}  // namespace kivtest
