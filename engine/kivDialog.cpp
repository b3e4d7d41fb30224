/*
 * Shows one scene over another and can run it in a nested frame loop. DoModal ticks, renders, ends
 * the frame and drains the game-thread queue until the dialog is done or KeepsRunning turns false.
 * Running dialogs form a stack: g_runningModal names the innermost, and each one's m_outerModal
 * leads to the dialog it interrupted.
 */
#include "engine/kivDialog.h"

#include "engine/kivEventManager.h"
#include "engine/kivGameThreadQueue.h"
#include "engine/kivLog.h"
#include "engine/kivScreen.h"

namespace {
const kivDialog* g_runningModal = nullptr;
}

const kivDialog* kivDialog::RunningModal() { return g_runningModal; }

kivDialog::kivDialog() = default;

kivDialog::~kivDialog() { kivGameThreadQueue::Get().Cancel(this); }

void kivDialog::SetParent(kivScene* parent, bool passThrough) {
    m_parent = parent;
    m_passThrough = passThrough;
}

void kivDialog::Tick() {
    if (m_parent && m_passThrough) m_parent->Tick();
    kivScene::Tick();
}

void kivDialog::Render() {
    if (kivScreen* screen = kivScreen::GetInstance()) {
        const kivRect whole = {0, 0, screen->GetWidth(), screen->GetHeight()};
        if (!m_parent) {
            screen->FillRect(whole, 0.0f, 0.0f, 0.0f, 1.0f);
        } else {
            m_parent->Render();
            // The veil goes on after the parent and before kivScene::Render, so it darkens the
            // parent and not the dialog.
            if (!m_passThrough) screen->FillRect(whole, 0.0f, 0.0f, 0.0f, 0.25f);
        }
    }
    kivScene::Render();
}

bool kivDialog::KeepsRunning() const {
    return m_modalScreen && !m_modalScreen->IsQuitRequested() && m_parent && m_parent->IsActive();
}

uint32_t kivDialog::DoModal(kivScene* parent, bool passThrough) {
    kivScreen* screen = kivScreen::GetInstance();
    // Leaves before any state changes, so the parent and the active flag stay as they were.
    if (!parent || !screen) {
        kivLog::Write("Dialog: a modal dialog needs a parent scene and a screen");
        return GetResult();
    }
    SetParent(parent, passThrough);
    SetActive(true);
    if (!passThrough) kivEventManager::GetInstance()->SetStop(this);
    m_modalScreen = screen;
    // Kept so that leaving a nested loop makes the outer dialog the running one again.
    m_outerModal = g_runningModal;
    g_runningModal = this;
    while (!IsDone() && KeepsRunning()) {
        Tick();
        Render();
        screen->EndFrame();
        // Replies that arrived during the frame are handled before the dialog decides
        // whether it is finished.
        kivGameThreadQueue::Get().Drain();
    }
    g_runningModal = m_outerModal;
    m_outerModal = nullptr;
    m_modalScreen = nullptr;
    SetActive(false);
    return GetResult();
}

void kivDialog::CentreOnScreen(int width, int height) {
    kivScreen* screen = kivScreen::GetInstance();
    const int sw = screen ? screen->GetWidth() : 0;
    const int sh = screen ? screen->GetHeight() : 0;
    // A dialog 300 wide on a screen of 800 starts at 250. Without a screen the size counts as 0
    // and it starts at -150.
    const int left = (sw - width) / 2;
    const int top = (sh - height) / 2;
    SetRect(left, top, left + width, top + height);
}

void kivDialog::MoveTo(int x, int y) {
    kivRect r;
    GetRect(&r);
    SetRect(x, y, x + (r.right - r.left), y + (r.bottom - r.top));
}
