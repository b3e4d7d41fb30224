/*
 * Lets a developer move, resize, add, delete and save the lamps of the night light on the running
 * screen. Draw takes the pointer position and works out which lamp lies under it; the key and
 * mouse handlers then act on that hovered lamp. Pointer positions are screen pixels and lamps are
 * world pixels, so the camera's position is added or subtracted at each crossing. Changes stay in
 * memory, marked by m_modified, until a save succeeds.
 */
#include "tools/CLightSourceEditor.h"

#include "engine/kivEventHandler.h"
#include "engine/kivImage.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "services/theImageTable.h"
#include "world/CCamera.h"
#include "world/CDayNightLight.h"

namespace {
constexpr uint32_t kWhite = 0xFFFFFFFFu;
}  // namespace

CLightSourceEditor g_LightSourceEditor(g_DayNightLight, g_Camera);

// Only binds the references: the editor is a global, and the order in which globals of different
// source files are built is not fixed, so nothing may be called on the light or camera here.
CLightSourceEditor::CLightSourceEditor(CDayNightLight& light, CCamera& camera) : m_light(light), m_camera(camera) {}

void CLightSourceEditor::EnsureCamera() {
    // A camera already laid out is left alone, so the developer's place in the world is kept.
    if (!m_camera.IsLaidOut()) m_camera.Reset(true);
}

bool CLightSourceEditor::PointerInView() const {
    const int left = g_ViewRect.left, top = g_ViewRect.top;
    return kivrect::Holds({left, top, left + m_camera.GetViewWidth(), top + m_camera.GetViewHeight()}, m_pointerX,
                          m_pointerY);
}

void CLightSourceEditor::UpdateHover(int markerSize) {
    if (!PointerInView()) return;  // outside the view the last hover stays
    // With the pointer at x 300 and the camera at 500, the search is made at world x 800.
    m_hovered = m_light.FindLightSourceAt(m_pointerX + m_camera.GetX(), m_pointerY + m_camera.GetY(), markerSize);
}

void CLightSourceEditor::Draw() {
    EnsureCamera();
    kivScreen* screen = kivScreen::GetInstance();
    // Without a screen there are no images and no fresh pointer, but the hover is still worked out
    // from the last known position with the fallback marker size.
    theImageTable* images = screen ? theImageTable::GetInstance() : nullptr;
    m_marker = images ? images->GetImage(kMarkerImage) : nullptr;
    const int markerWidth = m_marker ? m_marker->GetWidth() : 0;
    const int markerHeight = m_marker ? m_marker->GetHeight() : 0;
    const int markerSize = markerWidth > 0 ? markerWidth : kFallbackMarkerSize;
    if (screen) {
        kivPoint p{};
        screen->GetMousePosition(&p);
        m_pointerX = p.x;
        m_pointerY = p.y;
        // The night is drawn before the texts and marker so that it does not cover them.
        m_light.DrawNight();
        screen->DrawTextCentred("Light Source Editor Enabled (F4 to exit)", 400, 32, kWhite);
    }
    if (PointerInView()) {
        UpdateHover(markerSize);
        if (screen && m_hovered >= 0) {
            const CLightSource& s = m_light.GetLightSource(m_hovered);
            if (m_marker)
                screen->DrawImage(m_marker, s.x - m_camera.GetX() - markerWidth / 2,
                                  s.y - m_camera.GetY() - markerHeight / 2);
            screen->DrawText("Click and Drag to reposition", 250, 320, kWhite);
            screen->DrawText("+/-: To change size", 250, 340, kWhite);
            screen->DrawText("D: Delete Light Source", 250, 360, kWhite);
        }
        if (screen) screen->DrawText("L: Add Light Source", 250, 380, kWhite);
    }
    if (screen && m_modified) screen->DrawText("S: Save Changes", 250, 400, kWhite);
}

bool CLightSourceEditor::OnChar(int character) {
    // Every key handled below lies between '+' and 's'; false leaves other characters to whoever
    // else wants them.
    if (character < '+' || character > 's') return false;
    switch (character) {
        case '+':
        case '-':
            if (CLightSource* s = m_light.EditLightSource(m_hovered)) {
                int32_t type = s->type + (character == '+' ? 1 : -1);
                // Growing past the last type wraps round to 3.
                if (character == '+' && type > CLightSource::kLastType) type = 3;
                if (character == '-' && type < 4) type = CLightSource::kLastType;
                s->type = type;
                // Runs after the type is stored, so the lamp is set up again from its new type.
                m_light.InitLightSource(*s);
            }
            m_modified = true;
            return true;
        case 'D':
        case 'd':
            m_light.RemoveLightSource(m_hovered);
            m_modified = true;
            return true;
        case 'L':
        case 'l':
            EnsureCamera();
            if (PointerInView())
                m_light.AddLightSource(kNewLampType, m_pointerX + m_camera.GetX(), m_pointerY + m_camera.GetY());
            m_modified = true;
            return true;
        case 'S':
        case 's':
            // After a failed save m_modified stays as it was, so the save hint remains and the
            // developer can try again.
            if (m_light.SaveLightMap())
                m_modified = false;
            else
                ReportFailure(GetHostScene(), "The light map (lsmap.dat) could not be saved.");
            return true;
        default:
            return false;
    }
}

bool CLightSourceEditor::OnMouseDown(int x, int y) {
    m_pointerX = x;
    m_pointerY = y;
    // The hover comes from the last Draw. A press with no lamp under the pointer starts no drag
    // and is reported as unused.
    if (m_hovered < 0) return false;
    m_dragging = true;
    return true;
}

bool CLightSourceEditor::OnMouseUp(int x, int y) {
    m_pointerX = x;
    m_pointerY = y;
    if (!m_dragging) return false;
    m_dragging = false;
    return true;
}

bool CLightSourceEditor::OnMouseMove(int x, int y) {
    m_pointerX = x;
    m_pointerY = y;
    if (!m_dragging) return false;
    EnsureCamera();
    const int wx = x + m_camera.GetX(), wy = y + m_camera.GetY();
    if (CLightSource* s = m_light.EditLightSource(m_hovered)) {
        // The lamp's own point jumps to the pointer; the offset at which it was grabbed is not
        // kept.
        s->x = wx;
        s->y = wy;
    }
    // Scrolls only after the world position was taken, so the lamp is placed by the view the
    // pointer moved in.
    m_camera.EdgeScroll(wx, wy);
    m_modified = true;
    return true;
}

void CLightSourceEditor::Activate(bool on) {
    if (!on) {
        // Relies on an earlier call with true having saved the offset, so calls must come in
        // pairs.
        m_light.SetHourOffset(m_savedHourOffset);
        return;
    }
    m_savedHourOffset = m_light.GetHourOffset();
    // The old offset has to go before the hour is read, or it would be counted in. If the hour
    // then reads 15.5, the new offset of -15.5 brings it to 0, and the lamps are edited at
    // midnight.
    m_light.SetHourOffset(0.0f);
    m_light.SetHourOffset(-m_light.GetHourOfDay());
    m_dragging = false;
}
