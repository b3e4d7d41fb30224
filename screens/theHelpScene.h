#pragma once
#include <cstdint>
#include <memory>

#include "engine/kivScene.h"
#include "services/theImageIds.h"

class kivButton;
class kivImage;

// The help page (mode 13): one tall picture whose top rows stay put as a header while
// the rest scrolls beneath them. A drag moves the picture by the pointer's movement; a
// fast drag keeps gliding after the pointer stops and slows down frame by frame. Owned
// by theGame, made in loading step 4; the scroll position survives between visits.
class theHelpScene : public kivScene {
public:
    static constexpr int kDoneId = 1;
    static constexpr int kHelpImage = eImage_help;
    static constexpr int kTrayImage = eImage_main_no_comm;
    static constexpr int kButtonImage = eImage_btn_orange;
    static constexpr int kHeaderRows = 144;
    static constexpr float kMaxGlide = 120.0f;

    theHelpScene();
    ~theHelpScene() override;

    bool OnMouse(int type, int x, int y) override;
    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;
    void Draw() override;
    void Update() override;
    void OnActivate(bool active) override;

    int GetOffset() const { return m_offset; }
    int GetMaximumOffset() const { return m_maxOffset; }
    float GetVelocity() const { return m_velocity; }
    bool IsDragging() const { return m_dragging; }

private:
    void ClampOffset();
    void ReturnToHouse();

    int32_t m_x0 = 0;
    kivRect m_view = {0, 0, 0, 0};
    int32_t m_maxOffset = 0;
    int32_t m_offset = 0;
    bool m_dragging = false;
    int32_t m_lastY = 0;
    float m_velocity = 0.0f;
    kivImage* m_picture = nullptr;
    std::unique_ptr<kivButton> m_done;
};
