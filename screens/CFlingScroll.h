#pragma once
#include <algorithm>

// A list that follows the pointer while dragged and keeps gliding after release: the
// velocity is the last move's distance (none below 3 pixels, at most 120 a frame), and
// it loses 5% a frame until it drops below half a pixel. A press stops a gliding list.
class CFlingScroll {
public:
    static constexpr float kMaxVelocity = 120.0f;
    static constexpr float kMinMove = 3.0f;
    static constexpr float kDecay = 0.95f;
    static constexpr float kStopBelow = 0.5f;

    void SetMaximum(int maximum) {
        m_maximum = std::max(0, maximum);
        m_scroll = std::clamp(m_scroll, 0, m_maximum);
    }
    // Starts a drag (only when there is anything to scroll) and stops the glide.
    void Press(int y) {
        if (m_maximum <= 0) return;
        m_velocity = 0.0f;
        m_dragging = true;
        m_lastY = y;
    }
    void Move(int y) {
        if (!m_dragging) return;
        float v = static_cast<float>(m_lastY - y);
        if (v > -kMinMove && v < kMinMove) v = 0.0f;
        m_velocity = std::clamp(v, -kMaxVelocity, kMaxVelocity);
        m_scroll = std::clamp(m_scroll + (m_lastY - y), 0, m_maximum);
        m_lastY = y;
        m_moved = true;
    }
    void Release() { m_dragging = false; }
    // One frame of gliding; a held list only follows the pointer.
    void Step() {
        if (m_velocity == 0.0f || m_dragging) return;
        m_scroll += static_cast<int>(m_velocity);
        m_velocity *= kDecay;
        if (m_velocity > -kStopBelow && m_velocity < kStopBelow) m_velocity = 0.0f;
        m_scroll = std::clamp(m_scroll, 0, m_maximum);
    }
    // The glide ends; the position stays.
    void Stop() {
        m_velocity = 0.0f;
        m_moved = false;
    }
    int GetScroll() const { return m_scroll; }
    int GetMaximum() const { return m_maximum; }
    float GetVelocity() const { return m_velocity; }
    bool IsDragging() const { return m_dragging; }
    bool HasMoved() const { return m_moved; }

private:
    int m_scroll = 0;
    int m_maximum = 0;
    float m_velocity = 0.0f;
    bool m_dragging = false;
    bool m_moved = false;
    int m_lastY = 0;
};
