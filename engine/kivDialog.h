#pragma once
#include <cstdint>

#include "engine/kivScene.h"

class kivScreen;

// A scene shown over another scene, its parent: the parent is drawn underneath (behind a
// black veil unless the dialog passes events through), and the dialog can run modally
// in a frame loop of its own.
class kivDialog : public kivScene {
public:
    kivDialog();
    // Drops the game-thread work that still points at this dialog.
    ~kivDialog() override;

    bool OnSystem(int /*message*/, int /*parameter*/) override { return false; }
    // With a pass-through parent, the parent keeps ticking underneath.
    void Tick() override;
    void Render() override;
    virtual bool IsDone() = 0;
    virtual uint32_t GetResult() = 0;

    // Runs the dialog's own frame loop until it is done, the window is closed or the
    // parent is deactivated, and returns GetResult. Without a parent or a screen the
    // dialog does not run and the result comes back at once. Unless passThrough, the
    // parent and its controls get no input meanwhile.
    uint32_t DoModal(kivScene* parent, bool passThrough);
    // The dialog whose modal loop runs the frames now (the innermost), or null in the
    // game's own loop; each running one names the loop it runs inside (null: the game's).
    static const kivDialog* RunningModal();
    const kivDialog* GetOuterModal() const { return m_outerModal; }

    // For a dialog shown without a modal loop: whom to draw underneath.
    void SetParent(kivScene* parent, bool passThrough);
    kivScene* GetParent() const { return m_parent; }
    bool IsPassThrough() const { return m_passThrough; }

    void CentreOnScreen(int width, int height);
    virtual void MoveTo(int x, int y);

private:
    bool KeepsRunning() const;

    kivScene* m_parent = nullptr;
    bool m_passThrough = false;
    kivScreen* m_modalScreen = nullptr;
    const kivDialog* m_outerModal = nullptr;
};
