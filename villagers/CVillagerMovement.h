#pragma once
#include <cstdint>

class CVillager;
struct CVillagerCommand;

// The movement handlers of the command queue: wander (1), path walk (3), straight walk
// (4), direct path walk (5), swim (6), leap (11) and jump (12). Each runs on the head
// command of the villager; the walks keep speed, target and replanning counter in a1..a4.
class CVillagerMovement {
public:
    static constexpr int32_t kRunSpeed = 350;
    static constexpr int32_t kSlowSpeed = 140;
    static constexpr int32_t kSwimSpeed = 140;
    static constexpr int32_t kSwimDrift = 70;
    static constexpr int32_t kArriveSlack = 2;
    static constexpr int32_t kReplanFrames = 10;
    static constexpr int32_t kWorldMin = 2;
    static constexpr int32_t kWorldMax = 1999;

    static void StartWander(CVillager& v, CVillagerCommand& c, uint32_t now);
    static void UpdateWander(CVillager& v, CVillagerCommand& c, uint32_t now);
    static void StartWalk(CVillager& v, CVillagerCommand& c, uint32_t now);
    static void UpdatePathWalk(CVillager& v, CVillagerCommand& c, uint32_t now);
    static void UpdateStraightWalk(CVillager& v, CVillagerCommand& c, uint32_t now);
    static void UpdateDirectWalk(CVillager& v, CVillagerCommand& c, uint32_t now);
    static void StartSwim(CVillager& v, CVillagerCommand& c, uint32_t now);
    static void UpdateSwim(CVillager& v, CVillagerCommand& c, uint32_t now);
    static void StartJump(CVillager& v, CVillagerCommand& c, uint32_t now);
    static void UpdateJump(CVillager& v, CVillagerCommand& c, uint32_t now);
    static void StartLeap(CVillager& v, CVillagerCommand& c, uint32_t now);
    static void UpdateLeap(CVillager& v, CVillagerCommand& c, uint32_t now);

    // The walk's speed after the running and slowing rules.
    static int32_t WalkSpeedFor(const CVillager& v, int32_t requested);
    // Animation speed 1 / divisor, computed in floating point; a zero divisor gives the
    // player's capped speed.
    static float SpeedFromDivisor(const CVillager& v, int32_t divisor);
};
