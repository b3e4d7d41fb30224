// How a pet moves: aiming, facing, walking straight or by path, following, wandering,
// jumping, and the small effects its steps leave on wet or soft ground.
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/kivRandom.h"
#include "villagers/CPet.h"
#include "villagers/CPetManager.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CFloatingAnim.h"
#include "world/CWalkMap.h"
#include "world/CWeather.h"
#include "world/GroundKinds.h"

namespace {

// Distances in pixels, tested on each axis by itself, so the zone around a target is a square and
// not a circle.
constexpr int kArriveSlack = 2;
constexpr int kFollowSlack = 40;
constexpr int kReaimEvery = 10;
constexpr int kMaxFollowPoints = 10;

// 0.6 / ((75 - (|vx| + |vy|)) / 25 + 7), the divisor in whole numbers; a divisor of 0
// asks for as fast as the player allows.
float MoveAnimSpeed(int32_t vx, int32_t vy, float factor) {
    const int32_t d = (75 - (std::abs(vx) + std::abs(vy))) / 25 + 7;
    if (d == 0) return 1e9f;
    return 0.6f * factor / static_cast<float>(d);
}

// False means that there is nobody to follow, and the outputs are then not to be used. A hidden
// target still counts as found, so the follower waits instead of giving up. For villagers a link,
// when set, answers in place of the manager.
bool FollowTarget(bool followPet, int32_t who, WorldPoint* feet, bool* hidden) {
    if (followPet) {
        if (!g_PetManager.IsPetActive(who)) return false;
        const CPet* pet = g_PetManager.GetPet(who);
        *feet = pet->GetFeetPosition();
        *hidden = pet->state == CPet::kAwayState;
        return true;
    }
    const auto& link = CPetLinks::Get().villagerFeet;
    if (link) return link(who, feet, hidden);
    if (who < 0 || who >= CVillagerManager::kHouseholdSlots || !g_VillagerManager.IsVillagerPresent(who, false))
        return false;
    const CVillager* v = g_VillagerManager.GetVillager(who);
    *feet = v->GetFeetPos();
    *hidden = v->posture == 4;
    return true;
}

int WeatherKind() {
    const auto& link = CPetLinks::Get().weatherKind;
    return link ? link() : g_Weather.GetKind();
}

}  // namespace

// Water counts as blocked even where the cell is not marked so. Callers pass a feet point, not the
// sprite's corner.
bool CPet::IsBlockedAt(int32_t px, int32_t py) {
    WalkCell c;
    g_WalkMap.GetCellAt(px, py, c);
    return c.blocked || c.kind == Code(eGround::Water);
}

// The remainders go as well, or a leftover fraction would be added to the next walk.
void CPet::StopMoving() {
    vx = vy = remX = remY = 0;
    anim.Reset();
}

void CPet::SetVelocityToward(int32_t tx, int32_t ty, int32_t speed) {
    const WorldPoint feet = GetFeetPosition();
    vx = tx - feet.x;
    vy = ty - feet.y;
    ScaleVelocity(speed);
}

// Shares the speed between the axes in proportion to the distances. For 30 and -10 at speed 100
// and factor 1, k is 100 / 40 = 2.5 and the result is 75 and -25. The sum is taken in 64 bits so
// that large distances cannot overflow it, and a sum of 0 becomes 1 to avoid a division by zero.
void CPet::ScaleVelocity(int32_t speed) {
    int64_t s = std::llabs(int64_t{vx}) + std::llabs(int64_t{vy});
    if (s == 0) s = 1;
    const double k = static_cast<double>(speed) * static_cast<double>(speedFactor) / static_cast<double>(s);
    vx = static_cast<int32_t>(static_cast<double>(vx) * k);
    vy = static_cast<int32_t>(static_cast<double>(vy) * k);
}

// Facings 0..3 are the diagonals up-right, down-right, down-left and up-left, and 4..7 are up,
// right, down and left. A velocity of 60, 10 has the ratio 6 and faces right, while 50, 10 faces
// down-right.
void CPet::UpdateFacing() {
    const float ax = static_cast<float>(std::abs(vx));
    const float ay = static_cast<float>(std::abs(vy));
    const float r = ay > 0.0f ? ax / ay : 0.0f;
    int32_t raw, diagonal, side, upDown;
    if (vx >= 0 && vy >= 0) {
        diagonal = 1, side = 5, upDown = 6;
    } else if (vx < 0 && vy >= 0) {
        diagonal = 2, side = 7, upDown = 6;
    } else if (vx <= 0) {
        diagonal = 3, side = 7, upDown = 4;
    } else {
        diagonal = 0, side = 5, upDown = 4;
    }
    // The test for vy 0 must come first, because r is then 0 as well and a level walk would pass
    // for an upright one.
    if (vy == 0 || r >= 6.0f)
        raw = side;
    else if (r < 1.0f / 6.0f)
        raw = upDown;
    else
        raw = diagonal;
    // A pet turning from a diagonal to a straight facing holds the diagonal one update
    // longer, so that a path wobbling around 6:1 does not flicker.
    if (raw != diagonal && prevFacing == diagonal && lastRawFacing != raw)
        facing = diagonal;
    else
        facing = raw;
    // The raw facing is stored apart from the shown one to end the delay. Turning from 1 to 5
    // shows 1 once, and on the next update the stored 5 matches and 5 is shown.
    lastRawFacing = raw;
    prevFacing = facing;
}

bool CPet::NearTarget(int32_t tx, int32_t ty) const {
    const WorldPoint f = GetFeetPosition();
    return std::abs(f.x - tx) <= kArriveSlack && std::abs(f.y - ty) <= kArriveSlack;
}

// For the walking commands, argument 1 is the speed, 2 and 3 are the target for the feet and 4 is
// this counter. From 0 it lets ten updates pass and aims on the eleventh. Callers set it to
// kReaimEvery + 1 to force an aim on the next call.
void CPet::ReaimEvery10(PetCommand& c) {
    if (++c.Arg(4) <= kReaimEvery) return;
    SetVelocityToward(c.Arg(2), c.Arg(3), c.Arg(1));
    UpdateFacing();
    c.Arg(4) = 0;
}

// Each plan replaces the pet's one path, which is also the path that UpdatePathStep reads its
// points from.
bool CPet::PlanTo(int32_t tx, int32_t ty) {
    const WorldPoint f = GetFeetPosition();
    return path.PlanPath(f.x, f.y, tx, ty, false);
}

// Velocities are hundredths of a pixel per update, and the fractions are carried over. At vx 75
// four updates move 0, 1, 1 and 1 px. Division and remainder both round toward zero, so leftward
// moves mirror rightward ones.
void CPet::MoveByRemainders() {
    remX += vx;
    remY += vy;
    x += remX / 100;
    y += remY / 100;
    remX %= 100;
    remY %= 100;
}

void CPet::SetMoveAnimSpeed() { anim.SetSpeed(MoveAnimSpeed(vx, vy, 1.0f)); }

// ---- Walk straight (3), path step (4), walk by path (7) -------------------------------

void CPet::StartWalk() {
    PetCommand& c = queue[0];
    SetVelocityToward(c.Arg(2), c.Arg(3), c.Arg(1));
    UpdateFacing();
    c.Arg(4) = kReaimEvery + 1;
    anim.Play(CPetAnimTable::kWalkAnimation, false, 0.0f);
}

// The queue is emptied at most once, even in a corner. Callers must not use a reference to the old
// front command afterwards.
void CPet::ClampAfterEdge(bool* cleared) {
    *cleared = false;
    if (x <= 1 || x >= 2000) {
        ClearCommandQueue();
        x = x <= 1 ? 2 : 1999;
        *cleared = true;
    }
    if (y < 1 || y >= 2000) {
        if (!*cleared) ClearCommandQueue();
        y = y < 1 ? 2 : 1999;
        *cleared = true;
    }
}

void CPet::UpdateWalk() {
    PetCommand& c = queue[0];
    // A target of 0, 0 stands for no target, so the pet neither moves nor finishes the command.
    if (c.Arg(2) == 0 && c.Arg(3) == 0) return;
    ReaimEvery10(c);
    if (NearTarget(c.Arg(2), c.Arg(3))) {
        SetFeetPosition(c.Arg(2), c.Arg(3));
        PopCommand(true);
        return;
    }
    const WorldPoint feet = GetFeetPosition();
    // The same sum that MoveByRemainders will make, tried on the feet first so that the pet never
    // enters a blocked cell by this step.
    const int32_t nx = feet.x + (remX + vx) / 100;
    const int32_t ny = feet.y + (remY + vy) / 100;
    if (IsBlockedAt(nx, ny)) {
        const int32_t speed = c.Arg(1);
        if (PlanTo(c.Arg(2), c.Arg(3))) {
            c.Arg(4) = kReaimEvery + 1;  // the walk aims afresh once the path is done
            PushPathStep(feet.x, feet.y, speed);
        } else {
            // Without a way round, the whole queue goes, not just this walk.
            ClearCommandQueue();
            anim.Reset();
        }
        return;
    }
    MoveByRemainders();
    bool cleared;
    ClampAfterEdge(&cleared);
    if (remX != 0 || remY != 0) MakeStepEffect();
    SetMoveAnimSpeed();
}

// PushPathStep is given the pet's own feet as the first target, so the first update is already
// near it and fetches a real point. Each later arrival fetches the next one until the path is
// finished.
void CPet::UpdatePathStep() {
    PetCommand& c = queue[0];
    if (NearTarget(c.Arg(2), c.Arg(3))) {
        if (path.IsFinished()) {
            PopCommand(true);
            return;
        }
        WorldPoint next;
        path.NextPoint(next);
        // A negative x means that no point was delivered.
        if (next.x < 0) {
            ClearCommandQueue();
            return;
        }
        c.Arg(2) = next.x;
        c.Arg(3) = next.y;
        c.Arg(4) = kReaimEvery + 1;
    }
    ReaimEvery10(c);
    const WorldPoint before = GetFeetPosition();
    const int32_t oldDx = std::abs(before.x - c.Arg(2)), oldDy = std::abs(before.y - c.Arg(3));
    MoveByRemainders();
    const WorldPoint after = GetFeetPosition();
    // A step past the point comes back onto it rather than swinging around it.
    if (std::abs(after.x - c.Arg(2)) > oldDx) {
        x = c.Arg(2) - kFeetDX;
        c.Arg(4) = kReaimEvery + 1;
    }
    if (std::abs(after.y - c.Arg(3)) > oldDy) {
        y = c.Arg(3) - kFeetDY;
        c.Arg(4) = kReaimEvery + 1;
    }
    SetMoveAnimSpeed();
}

// Plans the way once and puts a path step to work. When that step is done this command is in front
// again, finds the target near, snaps onto it and ends.
void CPet::UpdateWalkByPath() {
    PetCommand& c = queue[0];
    ReaimEvery10(c);
    if (NearTarget(c.Arg(2), c.Arg(3))) {
        SetFeetPosition(c.Arg(2), c.Arg(3));
        PopCommand(true);
        return;
    }
    if (!PlanTo(c.Arg(2), c.Arg(3))) {
        ClearCommandQueue();
        return;
    }
    const WorldPoint feet = GetFeetPosition();
    // Copied because c refers to the front of the queue, which PushPathStep changes, and the
    // target is still needed after it.
    const int32_t speed = c.Arg(1), tx = c.Arg(2), ty = c.Arg(3);
    PushPathStep(feet.x, feet.y, speed);
    SetVelocityToward(tx, ty, speed);
}

// ---- Follow (5, 6) ---------------------------------------------------------------------

void CPet::StartFollow() {
    PetCommand& c = queue[0];
    WorldPoint target;
    bool hidden = false;
    if (FollowTarget(c.id == ePetCmd_FollowPet, c.Arg(5), &target, &hidden))
        SetVelocityToward(target.x, target.y, c.Arg(1));
}

void CPet::UpdateFollow(bool followPet) {
    PetCommand& c = queue[0];
    WorldPoint target;
    bool hidden = false;
    if (!FollowTarget(followPet, c.Arg(5), &target, &hidden)) {
        ClearCommandQueue();
        anim.Reset();
        return;
    }
    const WorldPoint feet = GetFeetPosition();
    // The command stays queued while the pet sits, so it gets up by itself once the target shows
    // again or moves more than 40 px away on either axis.
    if (hidden || (std::abs(feet.x - target.x) <= kFollowSlack && std::abs(feet.y - target.y) <= kFollowSlack)) {
        anim.Reset();
        cell = kSeatedCell;
        return;
    }
    // The seated cell tells that the pet is just rising. Starting the walk animation on every
    // update would keep it from running on.
    if (cell == kSeatedCell) anim.Play(CPetAnimTable::kWalkAnimation, false, 0.0f);
    const int32_t speed = c.Arg(1);
    if (!PlanTo(target.x, target.y)) {
        ClearCommandQueue();
        return;
    }
    // The target may move, so only ten points are walked before the way is planned again.
    path.Truncate(kMaxFollowPoints);
    PushPathStep(feet.x, feet.y, speed);
    SetVelocityToward(target.x, target.y, speed);
    UpdateFacing();
}

// ---- Wander (1) ------------------------------------------------------------------------

void CPet::StartWander() {
    PetCommand& c = queue[0];
    // Each axis gets at least 75, so neither is 0 before scaling. Only the ratio counts: 300 and
    // 100 at speed 100 and factor 1 become 75 and 25.
    const int32_t mx = RandomInt(1500) + 75;
    const bool negX = RandomInt(50) < 25;
    const int32_t my = RandomInt(1500) + 75;
    const bool negY = RandomInt(50) < 25;
    c.Arg(2) = negX ? -mx : mx;
    c.Arg(3) = negY ? -my : my;
    // The two values are a heading, not a place.
    vx = c.Arg(2);
    vy = c.Arg(3);
    ScaleVelocity(c.Arg(1));
    UpdateFacing();
    anim.Play(CPetAnimTable::kWalkAnimation, false, 0.0f);
}

// The axes are tried one after the other, so a pet blocked on one can still move along the other.
// The y test uses the x just reached.
void CPet::UpdateWander() {
    PetCommand& c = queue[0];
    bool bounceX = false, bounceY = false;
    remX += vx;
    const int32_t nx = x + remX / 100;
    if (IsBlockedAt(nx + kFeetDX, y + kFeetDY)) {
        // The pet stays where it is on this axis, and the fraction it had built up now counts away
        // from the obstacle.
        remX = -remX;
        bounceX = true;
    } else {
        x = nx;
        remX %= 100;
    }
    remY += vy;
    const int32_t ny = y + remY / 100;
    if (IsBlockedAt(x + kFeetDX, ny + kFeetDY)) {
        remY = -remY;
        bounceY = true;
    } else {
        y = ny;
        remY %= 100;
    }
    // Turns vx round and draws a new vy of either sign, then sets the matching diagonal directly
    // without UpdateFacing. In a corner the next block runs too and has the last word on velocity
    // and facing.
    if (bounceX || x < 2 || x >= 2000) {
        const int32_t m = RandomInt(75) + 10;
        vy = RandomInt(2) == 0 ? m : -m;
        if (vx < 1) {
            vx = RandomInt(75) + 10;
            facing = vy < 1 ? 0 : 1;
        } else {
            vx = -(RandomInt(75) + 10);
            facing = vy < 1 ? 3 : 2;
        }
        x = x < 2 ? 2 : (x > 1999 ? 1999 : x);
    }
    if (bounceY || y < 1 || y >= 2000) {
        const int32_t m = RandomInt(c.Arg(1)) + 10;
        vx = RandomInt(2) == 0 ? m : -m;
        if (vy < 1) {
            vy = RandomInt(75) + 10;
            facing = vx < 1 ? 2 : 1;
        } else {
            vy = -(RandomInt(75) + 10);
            facing = vx < 1 ? 3 : 0;
        }
        y = y < 2 ? 2 : (y > 1999 ? 1999 : y);
    }
    // The velocities drawn in a bounce ignore the command's speed. This brings their sum back to
    // it.
    ScaleVelocity(c.Arg(1));
    anim.SetSpeed(MoveAnimSpeed(vx, vy, speedFactor));
}

// ---- Pose (2), jump (8) ----------------------------------------------------------------

void CPet::StartPlayState() {
    const PetCommand& c = queue[0];
    StopMoving();
    state = c.Arg(1);
    CPetAnimTable::StateToCell(state, &cell, facing);
    // In argument 3, -2 asks for a random diagonal and -1 keeps the present facing. Other values
    // are taken as they are, and anything outside 0..7 ends as 2.
    if (c.Arg(3) == -2)
        facing = CPetAnimTable::RandomDiagonalFacing();
    else if (c.Arg(3) != -1)
        facing = c.Arg(3);
    if (facing < 0 || facing > 7) facing = 2;
}

void CPet::StartJump() {
    PetCommand& c = queue[0];
    StopMoving();
    jumpCounter = 0;
    const int32_t h = c.Arg(1) == -1 ? 20 : c.Arg(1);
    // The start speed is sqrt(6h) because a rise of v * t - 1.5 * t * t peaks at v * v / 6. The
    // float travels as raw bits in an integer argument, so it may only be read back with bit_cast.
    // For h 20 it is about 10.95: update 4 is 19 px up and update 8 lands. A height of 0 lands on
    // the first update.
    c.Arg(2) = std::bit_cast<int32_t>(std::sqrt(6.0f * static_cast<float>(h > 0 ? h : 0)));
    anim.Play(CPetAnimTable::kJumpAnimation, false, 0.0f);
}

void CPet::UpdateJump() {
    const float v = std::bit_cast<float>(queue[0].Arg(2));
    ++jumpCounter;
    const float t = static_cast<float>(jumpCounter);
    const float height = v * t - 1.5f * t * t;
    MaybeMakeRipple();
    if (height < 0.0f) {
        jumpHeight = 0;
        PopCommand(true);
        const WorldPoint feet = GetFeetPosition();
        const int kind = g_WalkMap.GetKindAt(feet.x, feet.y);
        if (kind == Code(eGround::Shallow) || kind == Code(eGround::Water))
            g_floatingAnims.Add(0, feet.x, feet.y, 1, false, -1, 1, true);
        return;
    }
    jumpHeight = static_cast<int32_t>(height);
}

// ---- Effects -----------------------------------------------------------------------------

void CPet::MakeStepEffect() {
    struct Foot {
        int32_t facing, cell, dx, dy;
    };
    // Only the four diagonal facings have an entry, each for a single walk cell, so a straight
    // walk leaves no effect and a diagonal one leaves at most one per round of cells.
    static constexpr Foot kFeet[] = {{0, 1, 5, 60}, {1, 3, 10, 56}, {2, 3, 21, 55}, {3, 0, 23, 60}};
    for (const Foot& f : kFeet) {
        if (f.facing != facing || f.cell != cell) continue;
        const int32_t px = x + f.dx, py = y + f.dy;
        const int kind = g_WalkMap.GetKindAt(px, py);
        if (kind == Code(eGround::Dirt))
            g_floatingAnims.Add(17, px, py, 5, false, -1, 3, false);
        else if (kind == Code(eGround::Shallow) && RandomInt(100) < 60)
            g_floatingAnims.Add(0, px - 25, py - 25, 1, false, -1, 1, false);
        return;
    }
}

void CPet::MaybeMakeRipple() {
    // Only 2 calls in 100 get past this draw, and it comes first so that the rest skip the ground
    // and weather lookups.
    if (RandomInt(1000) >= 20) return;
    const WorldPoint feet = GetFeetPosition();
    if (g_WalkMap.GetKindAt(feet.x, feet.y) != Code(eGround::Dirt)) return;
    const int weather = WeatherKind();
    if (weather == eWeather_Rain || weather == eWeather_Storm) return;
    const int32_t rx = RandomInt(35) - 10;
    const int32_t ry = RandomInt(15) + 40;
    g_floatingAnims.Add(5, x + rx, y + ry, 1, false, -1, 6, false);
}
