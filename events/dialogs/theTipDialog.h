#pragma once
#include <cstdint>
#include <memory>

#include "engine/kivTiledDialog.h"
#include "services/theImageIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"

class kivButton;
class kivImage;
class kivScene;

// One tip of the string table in a framed, fading box with an OK button, optionally with
// a bobbing arrow at the thing the tip talks about (on the screen, or in the house world
// through the house overlay). Tutorial tips (1985..2025) sit as a banner at the top of the
// screen; a follow-up tip closes by itself once its successor waits for the same screen.
class theTipDialog : public kivTiledDialog {
public:
    static constexpr int kOkId = 2;
    static constexpr int kOkImage = eImage_btn_green;
    static constexpr int kOkSound = eSound_ButtonSwitch;
    static constexpr int kOkString = eSayOK;

    // The target point is a world point for a world arrow, else a screen point.
    theTipDialog(int tip, int arrowDirection, int targetX, int targetY, bool worldArrow);
    ~theTipDialog() override;

    static constexpr int kNewGenerationTip = eTipStartNewGeneration;
    static constexpr int kNewGenerationArrow = 2;  // pointing down
    static constexpr int kNewGenerationArrowX = 453;  // from the screen offset
    static constexpr int kNewGenerationArrowY = 119;

    // Runs the tip manager's tips: modal over the parent, the scene underneath running.
    static void ConnectToTipManager();
    // Shows one tip modally over the parent (which neither runs nor takes input while
    // it is up) with a screen arrow; returns the result (0 OK, 1 closed otherwise).
    static int ShowModal(kivScene* parent, int tip, int arrowDirection, int screenX, int screenY);
    // The family tree's new-generation tip, its arrow on the New Generation button.
    static int ShowNewGenerationTip(kivScene* parent);

    bool OnSystem(int message, int parameter) override;
    uint32_t GetResult() override { return static_cast<uint32_t>(m_result); }
    void DrawContent() override;

    int GetTip() const { return m_tip; }
    int GetWrapWidth() const { return m_wrapWidth; }
    bool IsOneLine() const { return m_oneLine; }
    bool IsTutorial() const { return m_tutorial; }
    int GetArrowX() const { return m_arrowX; }
    int GetArrowY() const { return m_arrowY; }

private:
    void Layout(int arrowDirection, int targetX, int targetY);
    void PlaceArrow(int direction, int targetX, int targetY);
    void CheckSelfClose(uint32_t now);
    kivRect SetText(int left, int top, bool draw);
    void BackTheText(const kivRect& words);
    void DrawArrow();

    int32_t m_tip;
    bool m_tutorial;
    bool m_onMainScreen;
    const char* m_text;
    int32_t m_wrapWidth = 0;
    bool m_oneLine = false;
    int32_t m_textOffset = 0;
    uint32_t m_textColour;
    std::unique_ptr<kivButton> m_ok;
    int32_t m_direction = 0;
    kivImage* m_arrow = nullptr;
    int32_t m_arrowX = 0, m_arrowY = 0;
    int32_t m_bobAmplitude = 0;
    double m_bobAngle = -360.0;
    bool m_worldArrow;
    int32_t m_gameMode;
    uint32_t m_shownAt = 0;
    uint32_t m_nextCheck = 0;
    bool m_closing = false;
    uint32_t m_closeTime = 0;
    int32_t m_result = 1;
};
