// The game's icon as the desktop and the window take it: a square picture at every theme
// size, clear in its rounded corners and solid in the middle, the window's opaque one as
// the screen loads it, and the one id the desktop entry, the metainfo and the icons share.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "scripts/datagen/art/AppIconArt.h"

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The pixel's alpha, whatever the surface's format.
Uint8 AlphaAt(SDL_Surface* s, int x, int y) {
    SDL_LockSurface(s);
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 pixel = 0;
    std::memcpy(&pixel, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
    return a;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string kInstallFiles = std::string(KIV_DATA_DIR) + "/../scripts/install/";

}  // namespace

TEST(AppIconTest, EveryThemeSizeIsASquareTileWithClearCorners) {
    for (const artgen::AppIconSize& size : artgen::kAppIconSizes) {
        SCOPED_TRACE(size.size);
        Surface icon(IMG_Load(artgen::AppIconPath(KIV_GAMEDATA_DIR, size.size).c_str()));
        ASSERT_NE(icon, nullptr) << IMG_GetError();
        EXPECT_EQ(icon->w, size.size);
        EXPECT_EQ(icon->h, size.size);
        EXPECT_LT(AlphaAt(icon.get(), 0, 0), 16);
        EXPECT_LT(AlphaAt(icon.get(), size.size - 1, size.size - 1), 16);
        EXPECT_EQ(AlphaAt(icon.get(), size.size / 2, size.size / 2), 255);
    }
}

TEST(AppIconTest, TheWindowIconLoadsAsTheScreenLoadsIt) {
    Surface icon(SDL_LoadBMP((std::string(KIV_GAMEDATA_DIR) + "/images/icon.bmp").c_str()));
    ASSERT_NE(icon, nullptr) << SDL_GetError();
    EXPECT_EQ(icon->w, artgen::kWindowIconSize);
    EXPECT_EQ(icon->h, artgen::kWindowIconSize);
}

TEST(AppIconTest, TheDesktopEntryAndTheMetainfoNameTheIconsId) {
    const std::string id = artgen::kAppId;
    const std::string entry = ReadText(kInstallFiles + id + ".desktop");
    ASSERT_FALSE(entry.empty()) << "no desktop entry named after " << id;
    EXPECT_NE(entry.find("\nIcon=" + id + "\n"), std::string::npos);
    const std::string metainfo = ReadText(kInstallFiles + id + ".metainfo.xml");
    EXPECT_NE(metainfo.find("<id>" + id + "</id>"), std::string::npos);
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"), std::string::npos);
}
