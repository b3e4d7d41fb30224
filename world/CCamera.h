#pragma once
#include <cstdint>

#include "world/WorldPoint.h"

// Where the house world shows on the screen, in screen pixels. Left and top never change.
struct ViewRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

extern ViewRect g_ViewRect;  // starts as {64, 0, 800, 562}

// The house view: the world point drawn at screen (0, 0) and how it moves (edge scroll
// while dragging, a fling with inertia, a glide to a target, or a jump).
class CCamera {
public:
    static constexpr int kWorldPixels = 2048;

    CCamera();

    // Zeroes position and motion; with readScreen the view takes the game state's screen
    // size (right = width, bottom = height - 38) and the camera counts as laid out.
    void Reset(bool readScreen);
    void ResetForScreen(int screenWidth, int screenHeight);

    void Update();
    void EdgeScroll(int x, int y);
    void SetScrollVelocity(int vx, int vy);
    // Glides to an origin; one outside the world bounds is brought inside first.
    void MoveTo(int x, int y);
    void Flick(int vx, int vy);
    void Stop();
    void CenterOn(int x, int y, bool smooth);
    void GetCenter(WorldPoint& out) const;
    void ClampToWorld();
    // A random screen point of the view (y drawn first).
    void RandomViewPoint(WorldPoint& out) const;

    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    bool IsGliding() const { return m_targetMode != 0; }
    bool IsLaidOut() const { return m_laidOut != 0; }
    WorldPoint GetTarget() const { return {m_targetX, m_targetY}; }
    WorldPoint GetScrollVelocity() const { return {m_vx, m_vy}; }
    WorldPoint GetFlingVelocity() const { return {m_flingVx, m_flingVy}; }
    int32_t GetViewWidth() const { return m_viewWidth; }
    int32_t GetViewHeight() const { return m_viewHeight; }
    // Edge-scroll thresholds: 0 left, 1 right, 2 top, 3 bottom (screen pixels).
    int32_t GetMargin(int i) const { return i >= 0 && i < 4 ? m_margins[i] : 0; }

    int32_t MinX() const { return -g_ViewRect.left; }
    int32_t MaxX() const { return kWorldPixels - m_viewWidth - g_ViewRect.left; }
    int32_t MinY() const { return -g_ViewRect.top; }
    int32_t MaxY() const { return kWorldPixels - m_viewHeight; }

private:
    void Layout();

    int32_t m_x = 0;
    int32_t m_y = 0;
    uint8_t m_targetMode = 0;
    int32_t m_vx = 0;
    int32_t m_vy = 0;
    // The glide target has fields of its own, so a clamp that stops scrolling on an axis
    // can never move the target.
    int32_t m_targetX = 0;
    int32_t m_targetY = 0;
    uint8_t m_laidOut = 0;
    int32_t m_viewWidth = 0;
    int32_t m_viewHeight = 0;
    int32_t m_margins[4] = {};
    int32_t m_flingVx = 0;
    int32_t m_flingVy = 0;
    int32_t m_flingX = 0;
    int32_t m_flingY = 0;
};

extern CCamera g_Camera;
