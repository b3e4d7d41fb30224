#pragma once

#include "services/theImageIds.h"
#include "tools/IEditor.h"

class CCamera;
class CWaypointSet;

// Moves the five named waypoints of the house with the mouse and saves them (wpts.dat).
class CWaypointEditor : public IEditor {
public:
    static constexpr int kMarkerImage = eImage_focus_circle;  // the light editor's focus circle
    static constexpr int kCrossHalf = 8;

    CWaypointEditor(CWaypointSet& waypoints, CCamera& camera);

    void Reset() override { m_selected = -1; }
    void Draw() override;
    bool OnChar(int character) override;
    bool OnSpecialKey(int) override { return false; }
    bool OnKeyUp(int) override { return false; }
    bool OnMouseDown(int x, int y) override;
    bool OnMouseUp(int x, int y) override;
    bool OnMouseMove(int x, int y) override;
    void Activate(bool) override {}

    int GetSelected() const { return m_selected; }

private:
    void EnsureCamera();

    CWaypointSet& m_waypoints;
    CCamera& m_camera;
    int m_selected = -1;
};

extern CWaypointEditor g_WaypointEditor;
