/*
 * Moves the world point at the screen's corner and keeps the view inside the world. MoveTo, Flick,
 * EdgeScroll and SetScrollVelocity only set up motion; Update applies a glide or the scroll
 * velocity, lets a running fling override the result, and clamps. View size and margins are cached
 * from g_ViewRect, so Layout must run after that rectangle changes, as ResetForScreen ensures
 * through Reset.
 */
#include "world/CCamera.h"

#include <algorithm>
#include <cstdlib>

#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"

ViewRect g_ViewRect = {64, 0, 800, 562};
CCamera g_Camera;

namespace {
constexpr int kStatusBarHeight = 38;
constexpr int kGlideDivisor = 10;
constexpr int kMaxFling = 120;
constexpr int kFlingDeadZone = 2;
constexpr double kFlingDecay = 0.95;

int32_t DecayFling(int32_t v) {
    const double next = v * kFlingDecay;
    // The cast cuts towards zero, so 10 becomes 9 and 1 becomes 0; every fling therefore ends.
    return next > -0.5 && next < 0.5 ? 0 : static_cast<int32_t>(next);
}

int32_t FlingComponent(int v) { return std::abs(v) <= kFlingDeadZone ? 0 : std::clamp(v, -kMaxFling, kMaxFling); }
}  // namespace

CCamera::CCamera() { Layout(); }

void CCamera::Layout() {
    m_viewWidth = g_ViewRect.right - g_ViewRect.left;
    m_viewHeight = g_ViewRect.bottom - g_ViewRect.top;
    m_margins[0] = g_ViewRect.left + 40;
    m_margins[1] = g_ViewRect.right - 60;
    m_margins[2] = g_ViewRect.top + 40;
    m_margins[3] = g_ViewRect.bottom - 100;
}

void CCamera::Reset(bool readScreen) {
    if (readScreen) {
        // ResetForScreen calls back with false, so this goes one level deep. Without a game state
        // the current rectangle is kept.
        if (kivGameState* state = kivGameState::GetInstance())
            return ResetForScreen(state->GetWidth(), state->GetHeight());
        kivLog::Write("Camera: no game state to read the screen size from");
    }
    m_x = m_y = 0;
    m_vx = m_vy = 0;
    m_targetMode = 0;
    m_targetX = m_targetY = 0;
    m_flingVx = m_flingVy = m_flingX = m_flingY = 0;
    Layout();
}

void CCamera::ResetForScreen(int screenWidth, int screenHeight) {
    g_ViewRect.right = screenWidth;
    g_ViewRect.bottom = screenHeight - kStatusBarHeight;
    m_laidOut = 1;
    Reset(false);
}

void CCamera::Update() {
    if (m_targetMode) {
        // Integer division: a gap of 95 moves 9 pixels, a gap below 10 moves none. Update's last
        // line stops the glide then, up to 9 pixels short.
        m_x += (m_targetX - m_x) / kGlideDivisor;
        m_y += (m_targetY - m_y) / kGlideDivisor;
    } else {
        m_x += m_vx;
        m_y += m_vy;
    }
    if (m_flingVx != 0 || m_flingVy != 0) {
        m_flingX += m_flingVx;
        m_flingY += m_flingVy;
        // The fling keeps its own position, which replaces whatever the glide or scroll just did.
        m_x = m_flingX;
        m_y = m_flingY;
        m_flingVx = DecayFling(m_flingVx);
        m_flingVy = DecayFling(m_flingVy);
        ClampToWorld();
    }
    ClampToWorld();
    if (m_targetMode && (m_targetX - m_x) / kGlideDivisor == 0 && (m_targetY - m_y) / kGlideDivisor == 0) Stop();
}

void CCamera::ClampToWorld() {
    // With the starting rectangle x stays within -64 to 1248 and y within 0 to 1486.
    if (m_x < MinX() || m_x > MaxX()) {
        m_x = m_x < MinX() ? MinX() : MaxX();
        m_vx = 0;
    }
    if (m_y < MinY() || m_y > MaxY()) {
        m_y = m_y < MinY() ? MinY() : MaxY();
        m_vy = 0;
    }
}

void CCamera::EdgeScroll(int x, int y) {
    if (m_targetMode) return;
    const int sx = x - m_x;
    const int sy = y - m_y;
    // Each call beyond a margin adds 1 to the speed; a call between the margins resets it to 0.
    m_vx = sx < m_margins[0] ? m_vx - 1 : (sx > m_margins[1] ? m_vx + 1 : 0);
    m_vy = sy < m_margins[2] ? m_vy - 1 : (sy > m_margins[3] ? m_vy + 1 : 0);
}

void CCamera::SetScrollVelocity(int vx, int vy) {
    m_targetMode = 0;
    m_vx = vx;
    m_vy = vy;
}

void CCamera::MoveTo(int x, int y) {
    // A target beyond the bounds could never be reached and the glide would never end.
    m_targetX = std::max(std::min(x, MaxX()), MinX());
    m_targetY = std::max(std::min(y, MaxY()), MinY());
    m_vx = m_vy = 0;
    m_targetMode = 1;
}

void CCamera::Flick(int vx, int vy) {
    Stop();
    m_flingVx = FlingComponent(vx);
    m_flingVy = FlingComponent(vy);
    m_flingX = m_x;
    m_flingY = m_y;
}

void CCamera::Stop() {
    m_targetMode = 0;
    m_vx = m_vy = 0;
    m_flingVx = m_flingVy = 0;
}

void CCamera::CenterOn(int x, int y, bool smooth) {
    // With the starting rectangle, x = 1000 gives 1000 - 64 - 368 = 568.
    const int ox = x - g_ViewRect.left - m_viewWidth / 2;
    const int oy = y - g_ViewRect.top - m_viewHeight / 2;
    if (smooth) return MoveTo(ox, oy);
    m_x = ox;
    m_y = oy;
    ClampToWorld();
    Stop();
}

void CCamera::GetCenter(WorldPoint& out) const {
    out = {m_x + g_ViewRect.left + m_viewWidth / 2, m_y + g_ViewRect.top + m_viewHeight / 2};
}

void CCamera::RandomViewPoint(WorldPoint& out) const {
    const int dy = RandomInt(m_viewHeight);
    const int dx = RandomInt(m_viewWidth);
    out = {g_ViewRect.left + dx, g_ViewRect.top + dy};
}
