#pragma once
#include <cstdint>

#include "services/theImageIds.h"
#include "tools/IEditor.h"

class CCamera;
class CDayNightLight;
class kivImage;

// Places, resizes, deletes and saves the free-standing lamps of the house (lsmap.dat).
// While it is on, the clock is shifted to midnight so that the lamps show.
class CLightSourceEditor : public IEditor {
public:
    static constexpr int kMarkerImage = eImage_focus_circle;
    static constexpr int kFallbackMarkerSize = 64;
    static constexpr int32_t kNewLampType = 7;

    CLightSourceEditor(CDayNightLight& light, CCamera& camera);

    void Reset() override {}
    void Draw() override;
    bool OnChar(int character) override;
    bool OnSpecialKey(int) override { return false; }
    bool OnKeyUp(int) override { return false; }
    bool OnMouseDown(int x, int y) override;
    bool OnMouseUp(int x, int y) override;
    bool OnMouseMove(int x, int y) override;
    void Activate(bool on) override;

    int GetHoveredLight() const { return m_hovered; }
    bool IsDragging() const { return m_dragging; }
    bool IsModified() const { return m_modified; }

private:
    void EnsureCamera();
    bool PointerInView() const;
    void UpdateHover(int markerSize);

    CDayNightLight& m_light;
    CCamera& m_camera;
    kivImage* m_marker = nullptr;
    float m_savedHourOffset = 0.0f;
    int m_hovered = -1;
    bool m_dragging = false;
    bool m_modified = false;
    int m_pointerX = -1;  // screen point of the last pointer event
    int m_pointerY = -1;
};

extern CLightSourceEditor g_LightSourceEditor;
