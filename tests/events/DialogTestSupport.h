#pragma once
// A new family on a real (dummy-driver) 1024 x 768 screen with the game's own fonts and
// an images folder that holds only those fonts: every other picture is the placeholder
// unless a test writes one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "core/theAchievements.h"
#include "engine/kivEventManager.h"
#include "engine/kivScreen.h"
#include "engine/kivTiledBackground.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"
#include "tests/core/GameStateFixture.h"
#include "world/theButterflies.h"

namespace kivtest {

// The game's screen with its own fonts, from an executable folder whose images hold only
// the fonts: null when there is no video. CloseGameScreen takes it all down again.
inline kivScreen* OpenGameScreen(const std::string& exeFolder) {
    // Pictures loaded by earlier tests came from other folders. The butterflies and
    // the goals' popup frame keep a picture of the table, which goes with it.
    theAchievements::Get().ReleasePanelBackground();
    theImageTable::DestroyInstance();
    theButterflies::GetInstance() = theButterflies();
    theStringTable::DestroyInstance();
    namespace fs = std::filesystem;
    fs::create_directories(exeFolder + "/images");
    for (const char* font : {"Segoe24.png", "Segoe24Bold.png", "Segoe32Bold.png", "Segoe36Bold.png"})
        fs::copy_file(std::string(KIV_DATA_DIR) + "/images/" + font, exeFolder + "/images/" + font,
                      fs::copy_options::overwrite_existing);
    kivEventManager::DestroyInstance();
    kivScreen* screen = kivScreen::Create(1024, 768, "test", true, 32);
    if (!screen) return nullptr;
    SDL_ShowCursor(SDL_DISABLE);
    theStringTable::GetInstance()->CreateFonts();
    kivTiledBackground::SetInsets(12, 18);
    return screen;
}

inline void CloseGameScreen() {
    kivTiledBackground::SetInsets(0, 0);
    theStringTable::DestroyInstance();
    theAchievements::Get().ReleasePanelBackground();
    theImageTable::DestroyInstance();
    theButterflies::GetInstance() = theButterflies();
    kivEventManager::DestroyInstance();
    kivScreen::DestroyInstance();
}

class ScreenGameTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        screen = OpenGameScreen(exeFolder);
        if (!screen) GTEST_SKIP() << "no video: " << kivScreen::GetOpenError();
        state->SetGameMode(0);
    }
    void TearDown() override {
        CloseGameScreen();
        GameStateTest::TearDown();
    }
    // A BMP picture of one colour under the image table's file name of the id.
    void WritePicture(int imageId, int w, int h, Uint32 rgb) {
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        SDL_FillRect(s, nullptr, rgb);
        SDL_SaveBMP(s, (exeFolder + "/images/" + theImageTable::GetInstance()->GetFileName(imageId)).c_str());
        SDL_FreeSurface(s);
    }
    // Off the screen is no colour a picture has, so a test that looks there fails instead
    // of reading past the surface.
    static constexpr Uint32 kOffScreen = 0xFF000000;
    Uint32 PixelAt(int x, int y) {
        SDL_Surface* s = screen->GetSurface();
        if (x < 0 || y < 0 || x >= s->w || y >= s->h) return kOffScreen;
        Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
        Uint8 r, g, b;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        return static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b;
    }
    // The first and last columns from x0 to the screen's right edge that hold the colour in
    // any of rows y..y+h-1; -1 and -1 where none does.
    std::pair<int, int> ColumnsHolding(Uint32 rgb, int x0, int y, int h) {
        int first = -1, last = -1;
        for (int x = x0; x < screen->GetSurface()->w; ++x)
            for (int yy = y; yy < y + h; ++yy)
                if (PixelAt(x, yy) == rgb) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }

    kivScreen* screen = nullptr;
};

}  // namespace kivtest
