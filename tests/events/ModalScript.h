#pragma once
// Scripted input for modal dialogs: one step every few passes of the game-thread queue
// (a modal loop drains it twice a frame; nested loops drain the same queue), and a quit
// request when a script runs far too long, so that a dialog that never ends cannot hang
// a test.
#include <functional>
#include <utility>
#include <vector>

#include "engine/kivControl.h"
#include "engine/kivEventManager.h"
#include "engine/kivGameThreadQueue.h"
#include "engine/kivScreen.h"

namespace kivtest {

class ModalScript {
public:
    static constexpr int kPassesPerStep = 30;  // past a dialog's fade-in, after which it takes input
    static constexpr int kPassLimit = 1200;

    ModalScript() = default;
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;
    ~ModalScript() { kivGameThreadQueue::Get().Cancel(this); }

    ModalScript& Then(std::function<void()> step) {
        m_steps.push_back(std::move(step));
        return *this;
    }
    void Start() { kivGameThreadQueue::Get().Post([this] { Next(); }, this); }
    bool Finished() const { return m_next == m_steps.size(); }
    int Passes() const { return m_passes; }

    static void Click(kivControl* control) {
        kivRect r;
        control->GetRect(&r);
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        kivEventManager::GetInstance()->DispatchMouse(kivMouse_Move, x, y);
        kivEventManager::GetInstance()->DispatchMouse(kivMouse_LeftDown, x, y);
        kivEventManager::GetInstance()->DispatchMouse(kivMouse_LeftUp, x, y);
    }
    static void Key(int code) { kivEventManager::GetInstance()->DispatchKey(kivKey_Pressed, code, 0); }
    static void Type(const char* text) {
        for (const char* c = text; *c; ++c) kivEventManager::GetInstance()->DispatchKey(kivKey_Char, 0, *c);
    }
    static void Quit() { kivScreen::GetInstance()->RequestQuit(); }

private:
    void Next() {
        ++m_passes;
        // Posted before the step runs: a step that opens a nested modal loop keeps the
        // script going inside it.
        kivGameThreadQueue::Get().Post([this] { Next(); }, this);
        if (m_passes > kPassLimit) kivScreen::GetInstance()->RequestQuit();
        if (m_passes % kPassesPerStep == 0 && m_next < m_steps.size()) m_steps[m_next++]();
    }

    std::vector<std::function<void()>> m_steps;
    size_t m_next = 0;
    int m_passes = 0;
};

}  // namespace kivtest
