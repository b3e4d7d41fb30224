/*
 * Moves waypoints by mouse over the house view and stores them when S is pressed. Waypoints are
 * held in world coordinates, so the mouse handlers add the camera position to the pointer and Draw
 * subtracts it again. A press on a waypoint selects it, later moves carry it along, and the
 * release clears the selection. The selection, -1 for none, is the state these methods share.
 */
#include "tools/CWaypointEditor.h"

#include <string>

#include "engine/kivImage.h"
#include "engine/kivScreen.h"
#include "services/theImageTable.h"
#include "world/CCamera.h"
#include "world/CWaypointSet.h"

namespace {
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;
}  // namespace

CWaypointEditor g_WaypointEditor(g_Waypoints, g_Camera);

CWaypointEditor::CWaypointEditor(CWaypointSet& waypoints, CCamera& camera) : m_waypoints(waypoints), m_camera(camera) {}

void CWaypointEditor::EnsureCamera() {
    // A camera already laid out is left alone, so a key press does not disturb the current scroll
    // position.
    if (!m_camera.IsLaidOut()) m_camera.Reset(true);
}

void CWaypointEditor::Draw() {
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    theImageTable* images = theImageTable::GetInstance();
    kivImage* marker = images ? images->GetImage(kMarkerImage) : nullptr;
    for (int i = 0; i < CWaypointSet::kCount; ++i) {
        const WorldPoint w = m_waypoints.Get(i);
        const int px = w.x - m_camera.GetX(), py = w.y - m_camera.GetY();
        if (marker)
            screen->DrawImageAlpha(marker, px - marker->GetWidth() / 2, py - marker->GetHeight() / 2,
                                   i == m_selected ? 1.0f : 0.5f);
        screen->DrawLineColour(px - kCrossHalf, py - kCrossHalf, px + kCrossHalf, py + kCrossHalf, kBlack);
        screen->DrawLineColour(px - kCrossHalf, py + kCrossHalf, px + kCrossHalf, py - kCrossHalf, kBlack);
    }
    screen->DrawTextCentred("Waypoint Editor Enabled", 400, 32, kWhite);
    screen->DrawText("S: Save Changes", 250, 416, kWhite);
    if (m_selected >= 0) {
        const std::string line = std::string("W:aypoint: ") + CWaypointSet::GetName(m_selected);
        screen->DrawText(line.c_str(), 550, 416, kWhite);
    }
}

bool CWaypointEditor::OnChar(int character) {
    EnsureCamera();
    if (character == 'S' || character == 's') {
        if (!m_waypoints.Save()) ReportFailure(GetHostScene(), "The waypoints (wpts.dat) could not be saved.");
        return true;
    }
    if (character != 'w') return false;
    // With nothing selected, -1 + 1 gives waypoint 0; the remainder brings the last one back to 0.
    m_selected = (m_selected + 1) % CWaypointSet::kCount;
    const WorldPoint w = m_waypoints.Get(m_selected);
    const int centreX = g_ViewRect.left + m_camera.GetViewWidth() / 2;
    const int centreY = g_ViewRect.top + m_camera.GetViewHeight() / 2;
    // The camera position is the world point at the screen's origin, so half the view is taken
    // off: with the view's left at 0 and a width of 800, a waypoint at x 1000 asks for camera x
    // 600.
    m_camera.MoveTo(w.x - centreX, w.y - centreY);
    return true;
}

bool CWaypointEditor::OnMouseDown(int x, int y) {
    const int hit = m_waypoints.HitTest(x + m_camera.GetX(), y + m_camera.GetY());
    if (hit < 0) return false;
    m_selected = hit;
    return true;
}

bool CWaypointEditor::OnMouseUp(int, int) {
    m_selected = -1;
    return false;
}

bool CWaypointEditor::OnMouseMove(int x, int y) {
    // The test is on the selection, not on a button, so a waypoint picked with w follows the
    // pointer too.
    if (m_selected < 0) return false;
    const WorldPoint w{x + m_camera.GetX(), y + m_camera.GetY()};
    m_waypoints.Set(m_selected, w);
    m_camera.EdgeScroll(w.x, w.y);
    return true;
}
