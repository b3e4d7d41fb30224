/*
 * Moves a frame position on by the speed at each Advance and asks the shared library for a frame
 * only when the rounded position changes.
 */
#include "villagers/CAnimPlayer.h"

#include "villagers/CAnimationLibrary.h"

void CAnimPlayer::Play(int32_t id, bool reverse, float speed) {
    m_animId = g_animationLibrary.GetFrameCount(id) != 0 ? id : -1;
    m_position = 0.0f;
    // Differs from frame 0, so the first Advance applies a frame even at low speed.
    m_lastWholeFrame = -1;
    m_reverse = reverse;
    m_firstFramePending = true;
    m_speed = (speed == 0.0f && m_animId >= 0) ? g_animationLibrary.GetAnimSpeed(m_animId) : speed;
}

void CAnimPlayer::PlayByName(const char* name, bool reverse, float speed) {
    Play(g_animationLibrary.FindAnimation(name), reverse, speed);
}

void CAnimPlayer::SetSpeed(float speed) {
    if (speed < 0.0f) speed = 1.0f;
    if (speed > m_maxSpeed) speed = m_maxSpeed;
    m_speed = speed;
}

void CAnimPlayer::Advance(int32_t* pose, int32_t* head, int32_t* facing) {
    if (m_animId == -1) return;
    m_position += m_speed;
    // Adding 0.5 rounds to nearest: positions 0.3 and 0.6 give frames 0 and 1.
    int32_t whole = AnimTruncate(static_cast<double>(m_position) + 0.5);
    if (whole == m_lastWholeFrame) return;
    m_lastWholeFrame = whole;
    g_animationLibrary.ApplyFrame(m_animId, whole, m_firstFramePending, m_reverse, pose, head, facing);
    m_firstFramePending = false;
}
