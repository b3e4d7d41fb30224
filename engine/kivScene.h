#pragma once
#include <vector>

#include "engine/kivEventHandler.h"

class kivControl;
class kivScreen;

// Base of every screen, page and dialog: an input handler with an active flag, a
// rectangle and child controls. Inactive scenes neither tick nor render.
class kivScene : public kivEventHandler {
public:
    kivScene();
    // Unregisters an active scene; the controls are not deleted (see DeleteChildren).
    ~kivScene() override;
    kivScene(const kivScene&) = delete;
    kivScene& operator=(const kivScene&) = delete;

    virtual void Tick();
    // Draw, the children newest first, DrawOverlay, then the children's hints on top.
    virtual void Render();
    virtual void Draw() = 0;
    virtual void DrawOverlay() {}
    virtual void Update() {}
    virtual void OnActivate(bool /*active*/) {}

    // Registers for all event classes (moving an active scene to the front) or
    // unregisters, and takes the controls along.
    void SetActive(bool active);
    bool IsActive() const { return m_active; }
    void GetRect(kivRect* out) const;
    void SetRect(int left, int top, int right, int bottom);
    kivScreen* GetScreen() const { return m_screen; }

    // The child takes the scene's active state at once.
    void AddChild(kivControl* control);
    // Newest first; null when no child carries the id.
    kivControl* FindChild(int id) const;
    // Unlinks the control (not deleted) and deactivates it, also when it was no child.
    void RemoveChild(kivControl* control);
    void DeleteChildren();
    void SetChildrenActive(bool active);
    void DrawChildren();
    void DrawChildHints();

private:
    template <typename Fn>
    void ForEachChild(Fn fn);

    bool m_active = false;
    kivRect m_rect = {0, 0, 0, 0};
    kivScreen* m_screen = nullptr;
    std::vector<kivControl*> m_children;  // oldest first; walked from the back
};
