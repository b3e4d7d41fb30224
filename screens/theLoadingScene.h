#pragma once
#include <cstdint>

#include "screens/CPlaceholderScene.h"

// The loading screen (mode 12): a caption and a progress bar while theGame runs its
// loading steps, one per frame. theGame sets the progress after each step; every update
// adds one, and at 99 the screen hands over to the main menu (mode 1).
class theLoadingScene : public CPlaceholderScene {
public:
    static constexpr int kHandOverProgress = 99;
    static constexpr int kMenuMode = 1;

    theLoadingScene();

    void SetProgress(int value) { m_progress = value; }
    int GetProgress() const { return m_progress; }

    void Draw() override;
    void Update() override;

private:
    void DrawProgressBar(int x, int y);

    int m_progress = 0;
};
