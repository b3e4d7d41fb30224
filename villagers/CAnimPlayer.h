#pragma once
#include <cstdint>

// Playback state of one figure's body animation. Advance turns the frame position into a
// whole frame and lets the library write pose, head direction and facing when it changes.
class CAnimPlayer {
public:
    static constexpr float kDefaultMaxSpeed = 0.7f;

    CAnimPlayer() = default;

    // The player goes idle when the id has no frames. A speed of exactly 0 takes the
    // record's own speed; the maximum speed is not applied here.
    void Play(int32_t id, bool reverse, float speed);
    void PlayByName(const char* name, bool reverse, float speed);
    // A negative speed becomes 1.0; the result is capped at the maximum speed.
    void SetSpeed(float speed);
    void SetMaxSpeed(float maxSpeed) { m_maxSpeed = maxSpeed; }
    void Advance(int32_t* pose, int32_t* head, int32_t* facing);
    void Stop() { m_animId = -1; }
    void Reset() { *this = CAnimPlayer(); }

    int32_t GetAnimationId() const { return m_animId; }
    float GetFramePosition() const { return m_position; }
    float GetSpeed() const { return m_speed; }
    float GetMaxSpeed() const { return m_maxSpeed; }
    bool IsReverse() const { return m_reverse; }
    int32_t GetLastWholeFrame() const { return m_lastWholeFrame; }

private:
    int32_t m_animId = -1;
    float m_position = 0.0f;
    float m_speed = 0.0f;
    float m_maxSpeed = kDefaultMaxSpeed;
    bool m_reverse = false;
    int32_t m_lastWholeFrame = -1;
    bool m_firstFramePending = false;
};
