#pragma once
#include <cstdint>
#include <memory>

#include "engine/kivDialog.h"

class kivImageGrid;
class kivTiledBackground;

// The base of every game dialog: a frame tiled from a 3 x 3 image grid, an optional fade
// in and out, and the rule that a dialog ends itself when the game mode changes. The
// content is drawn only while the dialog is fully shown; its controls take input only
// then.
class kivTiledDialog : public kivDialog {
public:
    static constexpr int kFadeSteps = 10;  // frames per fade, 0.1 opacity each

    explicit kivTiledDialog(bool fade);
    ~kivTiledDialog() override;

    void Draw() override;
    void Update() override;
    void OnActivate(bool active) override;
    bool IsDone() override { return m_done; }
    virtual void DrawContent() = 0;

    // Makes the frame, centres the dialog on its size and, with fade, starts fading in.
    void CreateFrame(kivImageGrid* grid, int width, int height);
    // Fades out (with fade) or ends at once.
    void EndDialog();
    void MoveTo(int x, int y) override;
    // Clips the frame's drawing (derived dialogs that scroll into a window).
    void SetFrameClip(const kivRect& clip);
    void ClearFrameClip() { m_clipOn = false; }

    float GetOpacity() const;
    bool IsFadingIn() const { return m_fadingIn; }
    bool IsFadingOut() const { return m_fadingOut; }
    const kivRect& GetFrameRect() const { return m_frameRect; }
    kivTiledBackground* GetFrame() const { return m_frame.get(); }

private:
    bool GameModeChanged();
    void RefreshFrameRect();

    kivRect m_frameRect = {0, 0, 0, 0};
    kivRect m_clip = {0, 0, 0, 0};
    bool m_clipOn = false;
    int m_gameMode;
    std::unique_ptr<kivTiledBackground> m_frame;
    bool m_fade;
    bool m_fadingIn = false;
    bool m_fadingOut = false;
    // Opacity in whole tenths, so a fade lands exactly on 0 and 1.
    int m_opacityStep = kFadeSteps;
    bool m_done = false;
};
