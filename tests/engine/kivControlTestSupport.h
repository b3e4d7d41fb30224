#pragma once
// Controls on a real (dummy-driver) screen, fed through the real event manager, with the
// solid-block test font as the default font and a scripted millisecond clock.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/kivControl.h"
#include "engine/kivEventManager.h"
#include "engine/kivHintControl.h"
#include "engine/kivScene.h"
#include "engine/kivScreen.h"
#include "tests/engine/kivTestFont.h"

namespace kivtest {

// A scene that writes down every notification its controls send it.
struct NoteScene : kivScene {
    void Draw() override {}
    bool OnSystem(int message, int parameter) override {
        notes.push_back({message, parameter});
        return answer;
    }
    // The notifications with the given code, by control id.
    std::vector<int> Ids(int message) const {
        std::vector<int> ids;
        for (const auto& n : notes)
            if (n.first == message) ids.push_back(n.second);
        return ids;
    }
    std::vector<std::pair<int, int>> notes;
    bool answer = false;
};

class ControlTest : public TestFontFixture {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;
    static constexpr Uint32 kBackground = 0x102030;

    void SetUp() override {
        TestFontFixture::SetUp();
        kivEventManager::DestroyInstance();
        screen = kivScreen::Create(kWidth, kHeight, "test", true, 32);
        if (!screen) GTEST_SKIP() << "no video: " << kivScreen::GetOpenError();
        screen->SetDefaultFont(&font);
        // SDL's own pointer would be painted into the screen surface.
        SDL_ShowCursor(SDL_DISABLE);
        ClearScreen();
        s_now = 1000;
        s_held = false;
        // The tool tray's labels set the shared default to 0 in any test that built one.
        kivHintControl::SetDefaultHintDelay(500);
        kivControl::SetTickSource(&Now);
        mgr()->SetButtonReader(&Held);
    }
    void TearDown() override {
        kivControl::SetTickSource(nullptr);
        kivHintControl::SetDefaultHintDelay(500);
        kivEventManager::DestroyInstance();
        kivScreen::DestroyInstance();
        TestFontFixture::TearDown();
    }

    static kivEventManager* mgr() { return kivEventManager::GetInstance(); }
    static uint32_t Now() { return s_now; }
    static bool Held() { return s_held; }

    bool Move(int x, int y) { return mgr()->DispatchMouse(kivMouse_Move, x, y); }
    bool Press(int x, int y) {
        s_held = true;
        return mgr()->DispatchMouse(kivMouse_LeftDown, x, y);
    }
    bool Release(int x, int y) {
        s_held = false;
        return mgr()->DispatchMouse(kivMouse_LeftUp, x, y);
    }
    bool Type(char c) { return mgr()->DispatchKey(kivKey_Char, static_cast<unsigned char>(c), c); }
    bool Key(int code) { return mgr()->DispatchKey(kivKey_Pressed, code, 0); }
    // The dummy driver has no pointer: warping moves SDL's own mouse state.
    static void WarpMouse(int x, int y) {
        SDL_ShowCursor(SDL_DISABLE);
        SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
        SDL_PumpEvents();
    }

    void ClearScreen() { SDL_FillRect(screen->GetSurface(), nullptr, kBackground); }
    Uint32 Rgb(int x, int y) const {
        SDL_Surface* s = screen->GetSurface();
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFF;
    }
    Uint32 Colour(int r, int g, int b) const {
        return SDL_MapRGB(screen->GetSurface()->format, static_cast<Uint8>(r), static_cast<Uint8>(g),
                          static_cast<Uint8>(b)) & 0xFFFFFF;
    }
    // The smallest rectangle (right and bottom exclusive) holding every pixel that is no
    // longer the background; empty (all zero) when nothing was drawn.
    kivRect Changed() const {
        kivRect r = {kWidth, kHeight, 0, 0};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (Rgb(x, y) == kBackground) continue;
                r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
            }
        return r.right == 0 ? kivRect{0, 0, 0, 0} : r;
    }

    // A grid image whose cells are solid colours (cell index i gets colours[i]).
    void WriteGridBmp(const std::string& name, int columns, int rows, int cellW, int cellH,
                      const std::vector<Uint32>& colours) {
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, columns * cellW, rows * cellH, 32, 0xFF0000,
                                              0xFF00, 0xFF, 0);
        for (int i = 0; i < columns * rows; ++i) {
            SDL_Rect r = {static_cast<Sint16>(i % columns * cellW), static_cast<Sint16>(i / columns * cellH),
                          static_cast<Uint16>(cellW), static_cast<Uint16>(cellH)};
            SDL_FillRect(s, &r, colours[static_cast<size_t>(i) % colours.size()]);
        }
        SDL_SaveBMP(s, (root + "/images/" + name).c_str());
        SDL_FreeSurface(s);
    }
    void CopyFixtureImage(const std::string& name) {
        std::filesystem::copy_file(std::string(KIV_FIXTURES_DIR) + "/images/" + name, root + "/images/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    kivScreen* screen = nullptr;
    static inline uint32_t s_now = 0;
    static inline bool s_held = false;
};

// A scene placed away from the screen's corner, so that every control test also shows
// that control rectangles are relative to their scene.
class SceneControlTest : public ControlTest {
protected:
    static constexpr int kSceneX = 100;
    static constexpr int kSceneY = 50;
    void SetUp() override {
        ControlTest::SetUp();
        if (IsSkipped()) return;
        scene.SetRect(kSceneX, kSceneY, kSceneX + 200, kSceneY + 150);
        scene.SetActive(true);
    }
    void TearDown() override {
        scene.SetActive(false);
        scene.DeleteChildren();
        ControlTest::TearDown();
    }
    // A control made a child of the active scene (and so registered at the front).
    template <class T, class... Args>
    T* Add(Args&&... args) {
        T* control = new T(std::forward<Args>(args)...);
        scene.AddChild(control);
        return control;
    }
    NoteScene scene;
};

}  // namespace kivtest
