#pragma once
#include <cstdint>

#include "engine/kivScene.h"
#include "services/theStringIds.h"

class kivTextControl;

// The loading screen (mode 12): a picture, a "Loading..." caption, one random tip and a
// progress bar while theGame runs its loading steps, one per frame. theGame sets the
// progress after each step; every update adds one, and at 99 the screen hands over to
// the main menu (mode 1). It takes no input.
class theLoadingScene : public kivScene {
public:
    static constexpr int kHandOverProgress = 99;
    static constexpr int kMenuMode = 1;
    static constexpr int kFirstTip = eRandomTip1;
    static constexpr int kTipCount = 30;

    theLoadingScene();
    ~theLoadingScene() override;

    void SetProgress(int value) { m_progress = value; }
    int GetProgress() const { return m_progress; }

    bool OnMouse(int, int, int) override { return false; }
    bool OnKey(int, int, int) override { return false; }
    bool OnSystem(int, int) override { return false; }
    void Draw() override;
    void DrawOverlay() override {}
    void Update() override;
    void OnActivate(bool) override {}

    int GetTipId() const { return m_tipId; }
    kivTextControl* GetCaption() const { return m_caption; }
    kivTextControl* GetTip() const { return m_tip; }

private:
    int32_t m_x0 = 0;
    int32_t m_progress = 0;
    int32_t m_tipId = kFirstTip;
    kivTextControl* m_caption = nullptr;
    kivTextControl* m_tip = nullptr;
};
