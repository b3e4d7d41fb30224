#include "engine/kivScene.h"

#include <algorithm>

#include "engine/kivControl.h"
#include "engine/kivEventManager.h"
#include "engine/kivScreen.h"

kivScene::kivScene() : m_screen(kivScreen::GetInstance()) {
    if (m_screen) m_rect = {0, 0, m_screen->GetWidth(), m_screen->GetHeight()};
}

kivScene::~kivScene() {
    if (m_active) kivEventManager::GetInstance()->Unregister(this, kivMask_Scene);
}

void kivScene::Tick() {
    if (m_active) Update();
}

void kivScene::Render() {
    if (!m_active) return;
    Draw();
    DrawChildren();
    DrawOverlay();
    DrawChildHints();
}

void kivScene::SetActive(bool active) {
    // A scene that comes up takes no key into a field before the player clicks into it,
    // however it was opened (a key that opens a page must not go on into its name), and
    // one that goes away leaves no field taking keys for the next time it shows.
    if (active != m_active) ForEachChild([](kivControl* c) { c->EndPlayerInput(); });
    m_active = active;
    if (active)
        kivEventManager::GetInstance()->Register(this, kivMask_Scene, false);
    else
        kivEventManager::GetInstance()->Unregister(this, kivMask_Scene);
    SetChildrenActive(active);
    OnActivate(active);
}

void kivScene::GetRect(kivRect* out) const {
    if (out) *out = m_rect;
}

void kivScene::SetRect(int left, int top, int right, int bottom) { m_rect = {left, top, right, bottom}; }

void kivScene::AddChild(kivControl* control) {
    if (!control) return;
    m_children.push_back(control);
    control->SetActive(m_active);
}

kivControl* kivScene::FindChild(int id) const {
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        if ((*it)->GetId() == id) return *it;
    return nullptr;
}

void kivScene::RemoveChild(kivControl* control) {
    if (!control) return;
    auto it = std::find(m_children.rbegin(), m_children.rend(), control);
    if (it != m_children.rend()) m_children.erase(std::next(it).base());
    control->SetActive(false);
}

void kivScene::DeleteChildren() {
    // Taken off the list before deletion, so a destructor that asks the scene about
    // its children never sees a freed one.
    while (!m_children.empty()) {
        kivControl* control = m_children.back();
        m_children.pop_back();
        delete control;
    }
}

template <typename Fn>
void kivScene::ForEachChild(Fn fn) {
    // By index, newest first: a control that adds or removes children from inside the
    // call does not invalidate the walk.
    for (size_t i = m_children.size(); i-- > 0;) {
        if (i < m_children.size()) fn(m_children[i]);
    }
}

void kivScene::SetChildrenActive(bool active) {
    ForEachChild([active](kivControl* c) { c->SetActive(active); });
}

void kivScene::DrawChildren() {
    ForEachChild([](kivControl* c) { c->Draw(); });
}

void kivScene::DrawChildHints() {
    ForEachChild([](kivControl* c) { c->DrawHint(); });
}
