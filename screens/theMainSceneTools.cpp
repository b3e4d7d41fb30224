// The developer tools as the house hosts them. Only a developer run passes its keys
// here (see theMainScene::OnKey), so ordinary play never reaches them.
#include "core/theGameState.h"
#include "engine/kivEventHandler.h"
#include "screens/theMainScene.h"
#include "tools/CDebugOverlay.h"
#include "tools/CLightSourceEditor.h"
#include "tools/CWaypointEditor.h"
#include "tools/IEditor.h"
#include "villagers/CVillagerManager.h"

namespace {
constexpr int kAnimationToolMode = 4;
// The keys are counted from F1, which relies on the function key codes being consecutive.
constexpr int kToolKey = kivKey_F1 + 1;           // F2
constexpr int kLightEditorKey = kivKey_F1 + 2;    // F3
constexpr int kEditorOffKey = kivKey_F1 + 3;      // F4
constexpr int kWaypointEditorKey = kivKey_F1 + 7; // F8
constexpr int kOverlayKey = kivKey_F1 + 8;        // F9
constexpr int kIncidentKey = kivKey_F10;
}  // namespace

// Switches editors, with null meaning none. The old one is deactivated before the new one gets its
// host, is reset and is activated. Choosing the editor that is already open returns early, so its
// work is not reset.
void theMainScene::SetEditor(IEditor* editor) {
    if (m_editor == editor) return;
    if (m_editor) m_editor->Activate(false);
    m_editor = editor;
    if (!m_editor) return;
    m_editor->SetHostScene(this);
    m_editor->Reset();
    m_editor->Activate(true);
}

// The tool keys are taken before the editor sees them, so an editor cannot use those keys itself.
// Other presses and characters go to the open editor; false means nobody wanted the event.
bool theMainScene::OnDeveloperKey(int type, int code, int character) {
    if (type == kivKey_Pressed) {
        switch (code) {
            case kToolKey:
                // The selection stays: the tool opens on the selected villager's looks.
                if (theGameState* state = theGameState::Peek()) state->SetGameMode(kAnimationToolMode);
                return true;
            case kLightEditorKey: SetEditor(&g_LightSourceEditor); return true;
            case kWaypointEditorKey: SetEditor(&g_WaypointEditor); return true;
            case kEditorOffKey: SetEditor(nullptr); return true;
            case kOverlayKey: m_debugOverlay = !m_debugOverlay; return true;
            case kIncidentKey: StartNextIncident(); return true;
            default: break;
        }
    }
    if (!m_editor) return false;
    if (type == kivKey_Char) return m_editor->OnChar(character);
    if (type == kivKey_Pressed) return m_editor->OnSpecialKey(code);
    return false;
}

// Returns false without an editor or for other mouse events, which leaves them to the caller.
bool theMainScene::OnEditorMouse(int type, int x, int y) {
    if (!m_editor) return false;
    switch (type) {
        case kivMouse_LeftDown: return m_editor->OnMouseDown(x, y);
        case kivMouse_LeftUp: return m_editor->OnMouseUp(x, y);
        case kivMouse_Move: return m_editor->OnMouseMove(x, y);
        default: return false;
    }
}

// The editor and the overlay are independent: either can show without the other.
void theMainScene::DrawDeveloperTools() {
    if (m_editor) m_editor->Draw();
    if (!m_debugOverlay) return;
    CDebugOverlay::SetPosition(0, 0);
    // Each line is passed as an argument to "%s", so a percent sign in it is printed and not read
    // as a format.
    g_VillagerManager.DebugDump([](const char* line) { CDebugOverlay::Printf("%s", line); });
}
