#pragma once
#include <cstdint>
#include <memory>

#include "screens/CPlaceholderScene.h"

class kivImage;

// The first screen (mode 2): the splash movie when a Flash control can play it, then the
// splash pictures that exist, four seconds each, then the loading screen (mode 12). A
// click or a typed character skips ahead. With no picture and no movie the screen stays
// black for four seconds. The first update reads the settings and slot names and starts
// the music.
class theSplashScene : public CPlaceholderScene {
public:
    static constexpr int kMaxPictures = 4;
    static constexpr uint32_t kPictureSeconds = 4;

    theSplashScene();
    ~theSplashScene() override;

    bool OnMouse(int type, int x, int y) override;
    bool OnKey(int type, int code, int character) override;
    void Draw() override;
    void Update() override;
    void OnActivate(bool active) override;

    int GetPictureCount() const { return m_count; }
    int GetPictureIndex() const { return m_index; }
    bool IsStatic() const { return m_static; }

private:
    bool InMoviePhase() const { return m_index == 0 && !m_static; }
    void StartMusic();
    void SkipAhead();
    void SwitchTo(int mode);
    static uint32_t Now();

    uint32_t m_deadline = 0;  // play-clock seconds at which the current picture ends
    int m_index = 0;
    bool m_started = false;
    bool m_static = false;
    std::unique_ptr<kivImage> m_pictures[kMaxPictures];
    int m_count = 0;
};
