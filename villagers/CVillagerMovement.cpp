/*
 * Moves a villager frame by frame for the walk, wander, swim, jump and leap commands, and holds
 * the CVillager helpers for velocity, facing and ground effects. Velocity is in hundredths of a
 * pixel per frame; remainderX and remainderY carry the unspent hundredths into the next update. A
 * Start handler puts velocity, counters and launch speed in place and its Update handler relies on
 * them, so Start has to run first. Path walks push straight walks in front of themselves, and
 * those take their way points from v.path. Once a handler has called PopCommand it no longer
 * touches the command.
 */
#include "villagers/CVillagerMovement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/kivRandom.h"
#include "services/theSoundBank.h"
#include "villagers/CVillager.h"
#include "villagers/CWalkTriggerTable.h"
#include "world/CEnvironmentalSound.h"
#include "world/CFloatingAnim.h"
#include "world/CPotion.h"
#include "world/CWalkMap.h"
#include "world/CWeather.h"
#include "world/GroundKinds.h"

namespace {

constexpr int32_t kTopicRunning = 29;
constexpr int32_t kPotionRunArgument = 24;
constexpr int32_t kElderAge = 1100;
constexpr int32_t kChildAge = 280;
constexpr int32_t kWalkAnim = 0;
constexpr int32_t kJumpAnim = 12;
constexpr int32_t kSwimOnBackAnim = 21;
constexpr int32_t kSplashKind = 0;
constexpr int32_t kFootprintKind = 17;
constexpr int32_t kDustKind = 5;
constexpr int32_t kWaterSound = eSound_Splash1;
constexpr int32_t kLandSound = eSound_DirtCrunch2;
constexpr float kGravityHalf = 1.5f;
constexpr double kGravity = 3.0;

// The pair (0, 0) stands for "no target", so such a walk is neither re-aimed nor treated as
// arrived.
bool HasTarget(const CVillagerCommand& c) { return c.a2 != 0 || c.a3 != 0; }

// The axes are tested separately, which makes a square: with a slack of 2, feet at (102, 98) count
// as near (100, 100).
bool IsNear(WorldPoint p, int32_t x, int32_t y) {
    return std::abs(p.x - x) <= CVillagerMovement::kArriveSlack && std::abs(p.y - y) <= CVillagerMovement::kArriveSlack;
}

bool IsWater(int32_t x, int32_t y) { return g_WalkMap.GetKindAt(x, y) == Code(eGround::Water); }

void AddSplash(int32_t x, int32_t y) { g_floatingAnims.Add(kSplashKind, x, y, 1, false, eFloatMotion_None, 1, true); }

// Every few frames a walk looks at its target again, so that drift from truncation
// never adds up.
void CountTowardReplan(CVillager& v, CVillagerCommand& c) {
    if (!HasTarget(c)) return;
    // a4 is raised before the test, so counting from 0 the 11th call re-aims. A handler that wants
    // a new aim at the next call sets a4 to kReplanFrames + 1.
    if (++c.a4 <= CVillagerMovement::kReplanFrames) return;
    v.SetVelocityTowards(c.a2, c.a3, c.a1);
    v.UpdateFacingFromVelocity();
    c.a4 = 0;
}

// Arrival: the feet land on the target and the next command starts. The command is
// gone once this returns true.
bool ArriveIfNear(CVillager& v, CVillagerCommand& c) {
    if (!HasTarget(c) || !IsNear(v.GetFeetPos(), c.a2, c.a3)) return false;
    v.SetFeetPos(c.a2, c.a3);
    v.PopCommand(true);
    return true;
}

// A path from the feet to the walk's target: a straight walk to the feet point goes in
// front and starts, and follows the path point by point from its first update.
void PlanFromFeet(CVillager& v, const CVillagerCommand& c) {
    const WorldPoint feet = v.GetFeetPos();
    if (v.path.PlanPath(feet.x, feet.y, c.a2, c.a3, true)) {
        // The speed is read before the push, because the new command becomes the head of the queue
        // and c is not used after that.
        const int32_t speed = c.a1;
        v.PushWalkStraightTo(feet.x, feet.y, speed);
        CVillagerCommand& straight = v.queue.Head();
        CVillagerMovement::StartWalk(v, straight, 0);
        return;
    }
    // Without a path the walk is handed to ReplanBlockedWalk, and the animation stops so that the
    // legs do not keep moving on the spot.
    v.ReplanBlockedWalk();
    v.animPlayer.Stop();
}

// The remainder-keeping step of one axis.
void StepAxis(int32_t& position, int32_t& remainder) {
    // Both operators truncate toward zero, so the two directions behave alike: 262 moves 2 pixels
    // and leaves 62, -262 moves -2 and leaves -62. The division has to come before the remainder
    // is cut.
    position += remainder / 100;
    remainder %= 100;
}

int32_t Random75Signed() {
    const int32_t magnitude = 10 + RandomInt(75);
    return RandomInt(100) < 50 ? -magnitude : magnitude;
}

// Wander bounces: a new velocity pointing away from the wall that was hit.
void BounceX(CVillager& v, int32_t oldVx) {
    v.vy = Random75Signed();
    // The magnitudes, 10 to 84, only set the angle, since UpdateWander scales the pair to the
    // command's speed afterwards. The sign is the reverse of the old vx, and an old vx of 0 gives
    // a positive one.
    const int32_t magnitude = 10 + RandomInt(75);
    v.vx = oldVx <= 0 ? magnitude : -magnitude;
    if (v.vx > 0) v.facing = v.vy < 1 ? 0 : 1;
    else v.facing = v.vy < 1 ? 3 : 2;
    v.headDirection = v.facing;
}

void BounceY(CVillager& v, int32_t oldVy, int32_t speed) {
    // The sideways part is drawn from the walking speed: at 350 it reaches 359 while vy stays
    // within 84, so a bounce here tends to run along the wall.
    const int32_t raw = 10 + RandomInt(speed);
    v.vx = RandomInt(100) < 50 ? -raw : raw;
    const int32_t magnitude = 10 + RandomInt(75);
    v.vy = oldVy <= 0 ? magnitude : -magnitude;
    if (v.vy > 0) v.facing = v.vx < 1 ? 2 : 1;
    else v.facing = v.vx < 1 ? 3 : 0;
    v.headDirection = v.facing;
}

int32_t ClampWorld(int32_t value) {
    if (value < CVillagerMovement::kWorldMin) return CVillagerMovement::kWorldMin;
    if (value > CVillagerMovement::kWorldMax) return CVillagerMovement::kWorldMax;
    return value;
}

// A leap carries the body sideways and down by whatever the script asked; the feet never
// leave the world, or the villager would be drawn and looked up off the map.
void KeepFeetInWorld(CVillager& v) {
    const WorldPoint feet = v.GetFeetPos();
    const int32_t x = std::clamp<int32_t>(feet.x, 0, CWalkMap::kWorldPixels - 1);
    const int32_t y = std::clamp<int32_t>(feet.y, 0, CWalkMap::kWorldPixels - 1);
    if (x != feet.x || y != feet.y) v.SetFeetPos(x, y);
}

// Height of a throw after t frames at launch speed v0 (gravity 3 px per frame squared).
float ThrowHeight(float v0, int32_t t) {
    // With a launch speed of 12, frame 4 gives 48 - 24 = 24, the peak, frame 8 gives 0, and frame
    // 9 is the first below the ground at -13.5.
    const float tf = static_cast<float>(t);
    return v0 * tf - tf * kGravityHalf * tf;
}

float LaunchSpeed(int32_t height) {
    // The speed whose peak is the wanted height: 24 pixels give sqrt(2 * 24 * 3) = 12. A negative
    // height counts as 0, and such a throw is below the ground line on its first frame.
    const double h = height > 0 ? height : 0;
    return static_cast<float>(std::sqrt(2.0 * h * kGravity));
}

struct FootOffset {
    int32_t facing, pose, dx, dy;
};
constexpr FootOffset kFootOffsets[] = {
    // facing, body pose, foot offset x, y
    {0, 1, 5, 60}, {0, 4, 7, 63}, {1, 3, 10, 56}, {1, 7, 10, 55},
    {2, 3, 21, 55}, {2, 7, 23, 56}, {3, 0, 23, 60}, {3, 4, 25, 58},
};

}  // namespace

// ---- Velocity and animation speed --------------------------------------------------------

void CVillager::SetVelocityTowards(int32_t targetX, int32_t targetY, int32_t speed) {
    const WorldPoint feet = GetFeetPos();
    // vx and vy first hold the plain distance to the target; only their ratio and signs survive
    // ScaleVelocity.
    vx = targetX - feet.x;
    vy = targetY - feet.y;
    ScaleVelocity(speed);
}

void CVillager::ScaleVelocity(int32_t speed) {
    // The length is |vx| + |vy|, not the straight-line distance. For an offset of (30, -10) and
    // speed 350 it is 40, which gives vx = 262 and vy = -87. The products are formed in 64 bits so
    // they cannot overflow, and a length of 0 becomes 1 so that a standing villager stays at zero
    // velocity.
    int64_t length = std::llabs(static_cast<int64_t>(vx)) + std::llabs(static_cast<int64_t>(vy));
    if (length == 0) length = 1;
    vx = static_cast<int32_t>(static_cast<int64_t>(vx) * speed / length);
    vy = static_cast<int32_t>(static_cast<int64_t>(vy) * speed / length);
}

void CVillager::MoveByVelocity() {
    remainderX += vx;
    remainderY += vy;
    StepAxis(x, remainderX);
    StepAxis(y, remainderY);
}

void CVillager::UpdateWalkAnimSpeed() {
    // A slow walk of 140 gives (75 - 140) / 25 = -2, plus 7 is 5, so the animation advances 1/5
    // per step.
    const int32_t divisor = (75 - (std::abs(vx) + std::abs(vy))) / 25 + 7;
    animPlayer.SetSpeed(CVillagerMovement::SpeedFromDivisor(*this, divisor));
}

void CVillager::UpdateFacingFromVelocity() {
    // Facing is one of four diagonals: 0 is right and up the map, 1 right and down, 2 left and
    // down, 3 left and up. Zero velocity gives 1.
    if (vy >= 0) facing = vx >= 0 ? 1 : 2;
    else facing = vx <= 0 ? 3 : 0;
    headDirection = facing;
}

float CVillagerMovement::SpeedFromDivisor(const CVillager& v, int32_t divisor) {
    if (divisor == 0) return v.animPlayer.GetMaxSpeed();
    return 1.0f / static_cast<float>(divisor);
}

// ---- Ground effects ----------------------------------------------------------------------

void CVillager::SpawnFootprints() {
    for (const FootOffset& f : kFootOffsets) {
        // Each facing has two body poses in which a foot touches the ground; in other poses
        // nothing is spawned. The offsets are scaled with the villager, so (5, 60) at scale 0.5
        // becomes (2, 30).
        if (f.facing != facing || f.pose != bodyPose) continue;
        const float s = GetScale();
        const int32_t px = x + static_cast<int32_t>(s * f.dx);
        const int32_t py = y + static_cast<int32_t>(s * f.dy);
        const int ground = g_WalkMap.GetKindAt(px, py);
        if (ground == Code(eGround::Dirt)) {
            g_floatingAnims.Add(kFootprintKind, px, py, 5, false, eFloatMotion_None, 3, false);
        } else if (ground == Code(eGround::Shallow) && RandomInt(100) < 60) {
            g_floatingAnims.Add(kSplashKind, px - 25, py - 25, 1, false, eFloatMotion_None, 1, false);
        }
        return;
    }
}

void CVillager::SpawnDust() {
    // About 2 calls in 100 get past this line, so the map and weather lookups are skipped for the
    // rest.
    if (RandomInt(1000) >= 20) return;
    const WorldPoint feet = GetFeetPos();
    const int weather = g_Weather.GetKind();
    if (g_WalkMap.GetKindAt(feet.x, feet.y) != Code(eGround::Dirt) || weather == 2 || weather == 3) return;
    const int32_t dx = RandomInt(35) - 10;
    const int32_t dy = RandomInt(15) + 40;
    g_floatingAnims.Add(kDustKind, x + dx, y + dy, 1, false, eFloatMotion_Rise2, 6, false);
}

// ---- Walks -------------------------------------------------------------------------------

int32_t CVillagerMovement::WalkSpeedFor(const CVillager& v, int32_t requested) {
    int32_t speed = requested;
    const bool ill = v.needs.IsIll();
    const bool likesRunning = v.likes.Contains(kTopicRunning);
    const bool dislikesRunning = v.dislikes.Contains(kTopicRunning);
    if (!ill) {
        const bool eagerChild = v.identity.age < kChildAge && !dislikesRunning;
        const bool potion = v.HasAttachment(&g_potion, kPotionRunArgument);
        if (eagerChild || likesRunning || v.needs.energy >= 75 || potion) speed = kRunSpeed;
    }
    // This test comes last so that slowness wins: a villager who likes running but is ill, or has
    // reached kElderAge, still gets kSlowSpeed. If neither rule applies, the requested speed
    // stands.
    if (v.identity.age >= kElderAge || dislikesRunning || ill) speed = kSlowSpeed;
    return speed;
}

void CVillagerMovement::StartWalk(CVillager& v, CVillagerCommand& c, uint32_t) {
    v.RandomizeStance();
    c.a1 = WalkSpeedFor(v, c.a1);
    v.SetVelocityTowards(c.a2, c.a3, c.a1);
    v.UpdateFacingFromVelocity();
    // Starting the counter past its limit makes the first update aim again from where the feet are
    // then.
    c.a4 = kReplanFrames + 1;
    v.animPlayer.Play(kWalkAnim, false, 0.0f);
}

void CVillagerMovement::UpdatePathWalk(CVillager& v, CVillagerCommand& c, uint32_t) {
    CountTowardReplan(v, c);
    if (ArriveIfNear(v, c)) return;
    const WorldPoint feet = v.GetFeetPos();
    v.remainderX += v.vx;
    v.remainderY += v.vy;
    // The step is only previewed here; the remainder is spent further down, and only if the step
    // is allowed.
    const int32_t stepX = v.remainderX / 100;
    const int32_t stepY = v.remainderY / 100;
    const int32_t nextX = feet.x + stepX;
    const int32_t nextY = feet.y + stepY;
    const int trigger = g_WalkMap.GetTriggerAt(nextX, nextY);
    // A trigger that Dispatch accepts pushes the body back by the step it was about to take. A
    // refused one falls through to the ordinary tests.
    if (trigger != 0 && g_WalkTriggerTable.Dispatch(v, trigger)) {
        v.x -= stepX;
        v.y -= stepY;
    } else if (nextX / CWalkMap::kCellPixels != feet.x / CWalkMap::kCellPixels ||
               nextY / CWalkMap::kCellPixels != feet.y / CWalkMap::kCellPixels) {
        // Leaving the current map cell is the moment to plan a path. Within one cell the walk goes
        // straight, as in the branch below.
        PlanFromFeet(v, c);
        return;
    } else {
        StepAxis(v.x, v.remainderX);
        StepAxis(v.y, v.remainderY);
    }
    if (v.x <= 1 || v.x >= 2000) {
        v.ReplanBlockedWalk();
        // The position is put back inside after the replan, so that the next update does not hit
        // the same border test again.
        v.x = v.x <= 1 ? 2 : 1999;
    }
    if (v.y < 1 || v.y >= 2000) {
        v.ReplanBlockedWalk();
        v.y = v.y < 1 ? 2 : 1999;
    }
    if (v.remainderX != 0 || v.remainderY != 0) v.SpawnFootprints();
    v.UpdateWalkAnimSpeed();
}

void CVillagerMovement::UpdateStraightWalk(CVillager& v, CVillagerCommand& c, uint32_t) {
    if (HasTarget(c) && IsNear(v.GetFeetPos(), c.a2, c.a3)) {
        // A way point was reached. With the path used up the walk is done; otherwise the same
        // command is aimed at the next point, and an x of -1 means there was none to give.
        if (v.path.IsFinished()) {
            v.PopCommand(true);
            return;
        }
        WorldPoint next;
        v.path.NextPoint(next);
        if (next.x == -1) {
            v.ReplanBlockedWalk();
            return;
        }
        c.a2 = next.x;
        c.a3 = next.y;
        // Forces CountTowardReplan, just below, to turn toward the new point in this same update
        // instead of up to ten frames later.
        c.a4 = kReplanFrames + 1;
    }
    CountTowardReplan(v, c);
    const WorldPoint before = v.GetFeetPos();
    v.MoveByVelocity();
    const WorldPoint after = v.GetFeetPos();
    // A fast walker could step past its way point; it lands on it instead.
    if (std::abs(after.x - before.x) > std::abs(c.a2 - before.x)) {
        v.SetFeetPos(c.a2, after.y);
        c.a4 = kReplanFrames + 1;
    }
    // Read again after the x correction; using the earlier position for the y correction would
    // undo it.
    const WorldPoint mid = v.GetFeetPos();
    if (std::abs(after.y - before.y) > std::abs(c.a3 - before.y)) {
        v.SetFeetPos(mid.x, c.a3);
        c.a4 = kReplanFrames + 1;
    }
    v.UpdateWalkAnimSpeed();
}

void CVillagerMovement::UpdateDirectWalk(CVillager& v, CVillagerCommand& c, uint32_t) {
    CountTowardReplan(v, c);
    if (ArriveIfNear(v, c)) return;
    // The walk does no stepping of its own. The straight walk put in front does the moving, and
    // this command checks its target again once it is back at the head.
    PlanFromFeet(v, c);
}

// ---- Wander ------------------------------------------------------------------------------

void CVillagerMovement::StartWander(CVillager& v, CVillagerCommand& c, uint32_t now) {
    // a14 comes in relative to the start; adding now turns it into a point in time, so this must
    // happen once per command.
    c.a14 += now;
    if (v.identity.age < kChildAge || v.HasAttachment(&g_potion, kPotionRunArgument)) c.a1 = kRunSpeed;
    // The pair is a point in world coordinates, possibly off the map. It serves only to pick a
    // direction, and UpdateWander does not read it again.
    for (int32_t* word : {&c.a2, &c.a3}) {
        *word = 75 + RandomInt(1500);
        if (RandomInt(50) < 25) *word = -*word;
    }
    v.SetVelocityTowards(c.a2, c.a3, c.a1);
    v.UpdateFacingFromVelocity();
    v.animPlayer.Play(kWalkAnim, false, 0.0f);
}

void CVillagerMovement::UpdateWander(CVillager& v, CVillagerCommand& c, uint32_t) {
    const WorldPoint feet = v.GetFeetPos();
    v.remainderX += v.vx;
    // Each axis is tested alone from the old feet position, so a wall on one side still lets the
    // villager slide along the other. A blocked axis does not move, and its remainder changes sign
    // to match the coming bounce.
    const bool blockedX = g_WalkMap.IsBlocked(feet.x + v.remainderX / 100, feet.y);
    if (blockedX) v.remainderX = -v.remainderX;
    else StepAxis(v.x, v.remainderX);
    v.remainderY += v.vy;
    const bool blockedY = g_WalkMap.IsBlocked(feet.x, feet.y + v.remainderY / 100);
    if (blockedY) v.remainderY = -v.remainderY;
    else StepAxis(v.y, v.remainderY);
    if (v.x < 2 || v.x >= 2000 || blockedX) {
        BounceX(v, v.vx);
        v.x = ClampWorld(v.x);
    }
    if (v.y < 1 || v.y >= 2000 || blockedY) {
        BounceY(v, v.vy, c.a1);
        v.y = ClampWorld(v.y);
    }
    // Restores the command's speed after a bounce, whose fresh random values have an arbitrary
    // length.
    v.ScaleVelocity(c.a1);
    v.UpdateWalkAnimSpeed();
}

// ---- Swim --------------------------------------------------------------------------------

void CVillagerMovement::StartSwim(CVillager& v, CVillagerCommand& c, uint32_t now) {
    c.a14 += now;
    const WorldPoint feet = v.GetFeetPos();
    // A swim that begins off the water is dropped before any velocity or animation is set.
    if (!IsWater(feet.x, feet.y)) {
        v.PopCommand(true);
        return;
    }
    v.vy = Random75Signed();
    v.vx = Random75Signed();
    v.ScaleVelocity(kSwimSpeed);
    // Only the low byte of a1 counts as the flag for swimming on the back.
    if (c.a1 & 0xFF) v.animPlayer.Play(kSwimOnBackAnim, false, 0.0f);
}

void CVillagerMovement::UpdateSwim(CVillager& v, CVillagerCommand&, uint32_t) {
    v.remainderX += v.vx;
    v.remainderY += v.vy;
    const WorldPoint feet = v.GetFeetPos();
    // Looks four steps ahead, at that point and at two more diagonally around it. If one of the
    // three is not water, the swimmer turns before reaching the shore.
    const int32_t px = feet.x + 4 * (v.remainderX / 100);
    const int32_t py = feet.y + 4 * (v.remainderY / 100);
    if (!(IsWater(px + 10, py + 10) && IsWater(px - 20, py - 20) && IsWater(px, py))) {
        v.vx = -v.vx;
        v.vy = -v.vy;
        // The pending remainder is turned along with the velocity; otherwise the step below would
        // still go toward the shore.
        v.remainderX = -v.remainderX;
        v.remainderY = -v.remainderY;
    }
    StepAxis(v.x, v.remainderX);
    StepAxis(v.y, v.remainderY);
    if (RandomInt(100) < 5) {
        const WorldPoint at = v.GetFeetPos();
        AddSplash(at.x, at.y);
    }
    // The starting speed of 140 therefore lasts for the first update, and the swim then drifts at
    // 70.
    v.ScaleVelocity(kSwimDrift);
}

// ---- Jump and leap -----------------------------------------------------------------------

void CVillagerMovement::StartJump(CVillager& v, CVillagerCommand& c, uint32_t) {
    constexpr int32_t kTopicJumping = 38;
    if (v.dislikes.Contains(kTopicJumping)) {
        v.PopCommand(true);
        return;
    }
    // An a1 of -1 asks for the villager's own jump height, which is what needs.walkSpeed holds.
    const int32_t height = c.a1 == -1 ? v.needs.walkSpeed : c.a1;
    v.vx = v.vy = 0;
    v.frameCounter = 0;
    // The launch speed is kept as float bits in an integer word of the command, and UpdateJump has
    // to decode it with BitsFloat.
    c.a2 = CVillagerCommand::FloatBits(LaunchSpeed(height));
    v.animPlayer.Play(kJumpAnim, false, 0.0f);
}

void CVillagerMovement::UpdateJump(CVillager& v, CVillagerCommand& c, uint32_t) {
    v.SpawnDust();
    const int32_t t = ++v.frameCounter;
    const float height = ThrowHeight(CVillagerCommand::BitsFloat(c.a2), t);
    v.verticalOffset = static_cast<int32_t>(height);
    // The landing is judged on the true height: a fall that truncates to 0 is already
    // below the ground line.
    if (height >= 0.0f) return;
    v.verticalDirection = 1;
    v.verticalOffset = 0;
    // Position and ground are taken before the command is popped, so the splash belongs to the
    // landing spot.
    const WorldPoint feet = v.GetFeetPos();
    const int ground = g_WalkMap.GetKindAt(feet.x, feet.y);
    v.PopCommand(true);
    if (ground == Code(eGround::Water) || ground == Code(eGround::Shallow)) AddSplash(feet.x, feet.y);
}

void CVillagerMovement::StartLeap(CVillager& v, CVillagerCommand& c, uint32_t) {
    v.vx = v.vy = 0;
    v.frameCounter = 0;
    v.facing = c.a3;
    c.a5 = CVillagerCommand::FloatBits(LaunchSpeed(c.a2));
    // A higher leap plays more slowly: a height of 24 gives a divisor of 8. Heights below 3 give 0
    // and so the player's capped speed.
    v.animPlayer.Play(c.a1, false, SpeedFromDivisor(v, c.a2 / 3));
}

void CVillagerMovement::UpdateLeap(CVillager& v, CVillagerCommand& c, uint32_t) {
    const int32_t t = ++v.frameCounter;
    v.verticalOffset = static_cast<int32_t>(ThrowHeight(CVillagerCommand::BitsFloat(c.a5), t));
    v.x += c.a3 == 1 ? 2 : -2;
    KeepFeetInWorld(v);
    // a4 is the height of the landing place relative to the start, negative when it lies lower.
    // The leap goes on until the throw has dropped below it.
    if (v.verticalOffset >= c.a4) return;
    const int32_t drop = c.a4;
    v.verticalDirection = 1;
    v.verticalOffset = 0;
    // The height difference moves from the drawing offset into the position: landing at a4 = -20
    // resets the offset to 0 and adds 20 to y.
    v.y -= drop;
    KeepFeetInWorld(v);
    const WorldPoint feet = v.GetFeetPos();
    v.PopCommand(true);
    // Six random points within about 20 pixels are tried, and those on water get a splash, so a
    // landing at the shore splashes only on its wet side.
    for (int i = 0; i < 6; ++i) {
        const int32_t dx = RandomInt(40) - 20;
        const int32_t dy = RandomInt(40) - 20;
        if (IsWater(feet.x + dx, feet.y + dy)) AddSplash(feet.x + dx, feet.y + dy);
    }
    const int32_t sound = IsWater(feet.x, feet.y) ? kWaterSound : kLandSound;
    if (CEnvironmentalSound* sounds = CEnvironmentalSound::GetInstance())
        sounds->Start(sound, -1, CEnvironmentalSound::kModeOneShotFree, feet.x, feet.y, 100.0f, 1.0f);
}
