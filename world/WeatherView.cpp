#include "world/WeatherView.h"

#include "world/CCamera.h"

WeatherView WeatherView::Current() {
    WeatherView v;
    v.rect = {g_ViewRect.left, g_ViewRect.top, g_ViewRect.right, g_ViewRect.bottom};
    v.originX = g_Camera.GetX();
    v.originY = g_Camera.GetY();
    return v;
}

WorldPoint ParticleShift::Take(const WeatherView& view) {
    WorldPoint shift{0, 0};
    if (m_known) shift = {m_lastX - view.originX, m_lastY - view.originY};
    m_known = true;
    m_lastX = view.originX;
    m_lastY = view.originY;
    return shift;
}
