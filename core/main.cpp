// Entry point. Until the game object exists, the program opens its window and runs the
// frame loop over an empty black scene.
#include <SDL.h>

#include <cstdio>

#include "engine/kivGame.h"
#include "engine/kivGameState.h"
#include "engine/kivScene.h"
#include "engine/kivScreen.h"

namespace {

constexpr const char* kTitle = "Kinhaven 2";

class StartupState : public kivGameState {
public:
    const char* GetTitle() override { return kTitle; }
    const char* GetSaveFileBaseName() override { return kTitle; }
    int GetWidth() override { return 1024; }
    int GetHeight() override { return 768; }
    int GetBitsPerPixel() override { return 32; }
    int GetGameMode() override { return 0; }
    bool IsWindowed() override { return true; }
    bool LoadGame(int /*slot*/) override { return false; }
    bool SaveGame(int /*slot*/) override { return false; }
};

class EmptyScene : public kivScene {
public:
    void Draw() override {
        if (SDL_Surface* surface = GetScreen() ? GetScreen()->GetSurface() : nullptr)
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }
};

class StartupGame : public kivGame {
public:
    bool Init() override {
        m_scene = new EmptyScene();
        m_scene->SetActive(true);
        return true;
    }
    void Shutdown() override {
        delete m_scene;
        m_scene = nullptr;
    }
    void Tick() override { m_scene->Tick(); }
    void Render() override { m_scene->Render(); }

private:
    EmptyScene* m_scene = nullptr;
};

}  // namespace

int main() {
    StartupState state;
    StartupGame* game = new StartupGame();
    if (!kivScreen::GetInstance()) {
        std::fprintf(stderr, "%s needs a graphical display (X11); none was found: %s\n", kTitle,
                     kivScreen::GetOpenError().c_str());
        delete game;
        return 1;
    }
    SDL_WM_SetCaption(kTitle, kTitle);
    if (game->Init()) {
        game->Run();
        game->Shutdown();
    }
    delete game;
    return 0;
}
