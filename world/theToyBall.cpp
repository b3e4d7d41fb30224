/*
 * Simulates one thrown ball as a point on the ground plus a height above it. Update samples the
 * pointer into a ring, from which Throw takes the flick speed. While the ball moves, Update steps
 * the height, shifts the ground point, then walks the pixel line between the old and new place to
 * find walls. Every moving update also writes the ground point to the household record and
 * rebuilds the hit box, and LoadFromRecord brings back a still ball from there. ConnectToGame must
 * run before drawing, since QueueDraw only adds a list entry that is drawn through its handler.
 */
#include "world/theToyBall.h"

#include <bit>
#include <cmath>
#include <cstdlib>

#include "core/theGameState.h"
#include "engine/kivEventManager.h"
#include "engine/kivLog.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "services/CDrawList.h"
#include "services/theImageTable.h"
#include "world/CCamera.h"
#include "world/CItemCatalog.h"
#include "world/CWalkMap.h"
#include "world/theItemIds.h"

namespace {

constexpr int kFlickLag = 5;  // ring entries back: ten updates
constexpr float kFlickDivisor = 8.0f;
constexpr float kBounce = 0.7f;
constexpr float kRollFriction = 0.9f;
constexpr float kStopSpeed = 0.1f;
constexpr float kRestLevel = 0.5f;
constexpr int kDrawLayer = 4;
constexpr int kWorld = CWalkMap::kWorldPixels;

// Null while there is no game state; every caller tests for it, and IsActive then reports no ball.
HouseholdEntry* Record() {
    theGameState* state = theGameState::Peek();
    return state ? &state->household[eHousehold_ToyBall] : nullptr;
}

// Halves go away from zero: 102.5 becomes 103.
int Round(float v) { return static_cast<int>(std::lround(v)); }

bool IsSlow(float speed) { return speed > -kStopSpeed && speed < kStopSpeed; }

// Signs of the motion: (+,-) 0, (+,+) 1, (-,+) 2, (-,-) 3, (0,-) and (0,0) 4, (+,0) 5,
// (0,+) 6, (-,0) 7.
int DirectionCode(float sx, float sy) {
    const int x = (sx > 0) - (sx < 0);
    const int y = (sy > 0) - (sy < 0);
    if (x > 0) return y < 0 ? 0 : y > 0 ? 1 : 5;
    if (x < 0) return y > 0 ? 2 : y < 0 ? 3 : 7;
    return y > 0 ? 6 : 4;
}

// Share of the move from `from` to `to` that was done at `reached`; an axis without
// movement counts as done.
float DoneFraction(int from, int to, int reached) {
    // Also keeps the division below from dividing by zero.
    if (to == from) return 1.0f;
    const float f = static_cast<float>(reached - from) / static_cast<float>(to - from);
    return f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
}

// There is a single ball, so the index that QueueDraw passes as 0 carries nothing.
void DrawBallHandler(int /*index*/) { theToyBall::Get().Draw(); }

}  // namespace

theToyBall& theToyBall::Get() {
    static theToyBall ball;
    return ball;
}

void theToyBall::ConnectToGame() {
    theGameState::FamilyPartHooks hooks;
    // The game state resets the ball while loading a family, after the record is in.
    hooks.reset = [] { Get().LoadFromRecord(); };
    theGameState::SetPartHooks(eFamilyPart_ToyBall, std::move(hooks));
    g_DrawList.SetHandler(CDrawList::kKindToyBall, DrawBallHandler);
}

theToyBall::theToyBall() = default;

const CWalkMap& theToyBall::Map() const { return m_map ? *m_map : g_WalkMap; }

bool theToyBall::IsActive() const {
    const HouseholdEntry* r = Record();
    return r && r->flag != 0;
}

// ---- Throwing and resetting -----------------------------------------------------------

void theToyBall::Throw(int screenX, int screenY) {
    HouseholdEntry* record = Record();
    if (!record) return;
    record->flag = 1;
    const int px = screenX + g_Camera.GetX();
    const int py = screenY + g_Camera.GetY();
    // The record's words are integers, so the float's bits are stored unchanged; LoadFromRecord
    // casts them back the same way.
    record->word1 = std::bit_cast<uint32_t>(static_cast<float>(px));
    record->word2 = std::bit_cast<uint32_t>(static_cast<float>(py));
    m_x = static_cast<float>(px);
    // The ground point lies 60 below the release and the height is 60, so the picture starts
    // exactly at the pointer and falls from there.
    m_y = static_cast<float>(py) + kDropHeight;
    m_previousX = m_x;
    m_previousY = m_y;
    // m_ringIndex is the next slot to write, so this reads the fifth newest sample. Adding
    // kRingSize keeps the unsigned difference from wrapping: index 2 gives (2 + 10 - 5) % 10 = 7.
    const kivPoint& back = m_ring[(m_ringIndex + kRingSize - kFlickLag) % kRingSize];
    // A pointer that moved 80 pixels right since that sample throws the ball at 10 pixels per
    // update.
    m_speedX = static_cast<float>(screenX - back.x) / kFlickDivisor;
    m_speedY = static_cast<float>(screenY - back.y) / kFlickDivisor;
    m_verticalSpeed = 1.0f;
    m_height = kDropHeight;
    m_apex = kDropHeight;
    m_inFlight = 1;
    m_acceleration = 1.0f;
    m_ringIndex = 0;
}

void theToyBall::Deactivate() {
    // Clearing the flag is enough to stop motion, drawing and hit tests, as each checks IsActive.
    // Throw sets position and speeds anew.
    if (HouseholdEntry* record = Record()) record->flag = 0;
}

// Clears the motion only; the record, the hit box and the pointer ring keep their contents.
void theToyBall::Reset() {
    m_x = m_y = m_previousX = m_previousY = 0.0f;
    m_height = m_apex = m_acceleration = 0.0f;
    m_speedX = m_speedY = m_verticalSpeed = 0.0f;
    m_inFlight = 0;
}

void theToyBall::LoadFromRecord() {
    Reset();
    HouseholdEntry* record = Record();
    if (!record || !record->flag) return;
    const float x = std::bit_cast<float>(record->word1);
    const float y = std::bit_cast<float>(record->word2);
    // NaN fails every comparison, so the range tests alone would let it through; isfinite has to
    // be asked as well.
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0 || x >= kWorld || y >= kWorld) {
        kivLog::Write("Toy ball: saved position is outside the world; the ball is put away");
        record->flag = 0;
        return;
    }
    m_x = m_previousX = x;
    m_y = m_previousY = y;
    // Rebuilds the hit box, which Reset does not touch.
    StoreRestingPlace();
}

// ---- Motion --------------------------------------------------------------------------

void theToyBall::Update() {
    kivPoint pointer = {0, 0};
    GetMousePosition(&pointer);
    UpdateWithPointer(pointer);
}

void theToyBall::UpdateWithPointer(kivPoint pointer) {
    // Sampling comes before the activity test, so the ring already holds the pointer's path when a
    // ball is thrown.
    if (++m_updates % 2 == 0) {
        m_ring[m_ringIndex] = pointer;
        m_ringIndex = (m_ringIndex + 1) % kRingSize;
    }
    if (!IsActive() || !IsMoving()) return;
    m_previousX = m_x;
    m_previousY = m_y;
    if (m_verticalSpeed != 0.0f) StepVertical();
    StepHorizontal(m_x, m_speedX);
    StepHorizontal(m_y, m_speedY);
    int fromX = Round(m_previousX);
    int fromY = Round(m_previousY);
    // Only the first walk may move a ball that starts inside a wall. Later walks start from the
    // last free pixel the previous one left in fromX and fromY.
    bool again = CollisionStep(fromX, fromY, true);
    for (int step = 1; again && step < kMaxCollisionSteps; ++step) again = CollisionStep(fromX, fromY, false);
    if (again) {
        // Still rebounding inside a pocket of wall: it settles where it last was free.
        m_x = static_cast<float>(fromX);
        m_y = static_cast<float>(fromY);
        m_speedX = m_speedY = 0.0f;
    }
    if (!IsMoving()) m_inFlight = 0;
    StoreRestingPlace();
}

void theToyBall::StepVertical() {
    // Positive speed is downward. A throw starts at height 60 with speed and acceleration 1, so
    // the height runs 59, 57, 53, 46, 35, 19 and the seventh step passes the floor at -3.
    m_height -= m_verticalSpeed;
    if (m_height <= 0.0f) {
        // The bounce sends the ball up at 70 percent speed and lowers its ceiling: 60, 42, 29.4.
        // The overshoot is mirrored, so -3 becomes 3.
        m_verticalSpeed = -kBounce * m_verticalSpeed;
        m_apex *= kBounce;
        m_speedX *= kBounce;
        m_speedY *= kBounce;
        m_acceleration -= 1.0f;
        m_height = -m_height;
    } else {
        m_verticalSpeed += m_acceleration;
        m_acceleration += m_verticalSpeed < 0.0f ? -1.0f : 1.0f;
    }
    // Acceleration shrinks during a rise. Once it is 0 the ball climbs at constant speed, and the
    // ceiling below turns it round into a new fall.
    if (m_acceleration < 0.0f) m_acceleration = 0.0f;
    if (m_height > m_apex) {
        m_height = m_apex;
        m_verticalSpeed = 1.0f;
        m_acceleration = 1.0f;
    }
    // Rising speeds are negative and pass the second test. Exact zeros matter: IsMoving compares
    // with 0, and rolling friction starts only at height 0.
    if (m_height < kRestLevel && m_verticalSpeed < kRestLevel) {
        m_height = 0.0f;
        m_verticalSpeed = 0.0f;
    }
}

void theToyBall::StepHorizontal(float& coordinate, float& speed) const {
    if (speed == 0.0f) return;
    coordinate += speed;
    // In the air only bounces slow the ball. On the ground a speed of 10 drops under kStopSpeed
    // after 44 updates, where the snap to zero ends a decay that would otherwise drag on.
    if (m_height == 0.0f) speed *= kRollFriction;
    if (IsSlow(speed)) speed = 0.0f;
}

// The world's edge is a wall like any other.
bool theToyBall::IsWall(int x, int y) const {
    // Tested first, so the map is asked only about points within the world.
    if (!kivrect::Holds({0, 0, kWorld, kWorld}, x, y)) return true;
    return Map().IsBlocked(x, y);
}

// Walks the pixel line from (fromX, fromY) to the ball. True when the ball rebounded and
// the line from its last free pixel (now in fromX, fromY) must be walked again.
bool theToyBall::CollisionStep(int& fromX, int& fromY, bool first) {
    const int toX = Round(m_x);
    const int toY = Round(m_y);
    if (IsWall(fromX, fromY)) {
        if (!first) return false;
        WorldPoint open;
        // The ball is put on an open point found with the help of its direction, and keeps its
        // speed.
        Map().FindOpenPointNear(open, fromX, fromY, DirectionCode(m_speedX, m_speedY), true);
        m_x = static_cast<float>(open.x);
        m_y = static_cast<float>(open.y);
        return false;
    }
    const int dx = std::abs(toX - fromX), sx = fromX < toX ? 1 : -1;
    const int dy = -std::abs(toY - fromY), sy = fromY < toY ? 1 : -1;
    // Bresenham's line: dy is negative, and one pass may step both axes. Checking each pixel stops
    // a fast ball from jumping over a thin wall.
    int x = fromX, y = fromY, error = dx + dy;
    int freeX = x, freeY = y;
    while (x != toX || y != toY) {
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
        if (!IsWall(x, y)) {
            freeX = x;
            freeY = y;
            continue;
        }
        // Both axes turn round whichever side was hit, so the ball goes back the way it came.
        m_speedX *= -kBounce;
        m_speedY *= -kBounce;
        if (IsSlow(m_speedX) && IsSlow(m_speedY)) {
            m_speedX = m_speedY = 0.0f;
            m_x = static_cast<float>(freeX);
            m_y = static_cast<float>(freeY);
            return false;
        }
        // The rebound is scaled by the share of the move done before the wall. Going from 100 to
        // 110 at speed 10 with a wall at 106, the last free pixel is 105, the share 0.5 and the
        // new speed -7, so the ball lands at 106 - 3.5 = 102.5.
        m_x = static_cast<float>(x) + m_speedX * DoneFraction(fromX, toX, freeX);
        m_y = static_cast<float>(y) + m_speedY * DoneFraction(fromY, toY, freeY);
        fromX = freeX;
        fromY = freeY;
        return true;
    }
    return false;
}

void theToyBall::StoreRestingPlace() {
    // Saves whole pixels while m_x and m_y keep their fractions, so storing during a roll does not
    // disturb the motion.
    const int rx = Round(m_x);
    const int ry = Round(m_y);
    if (HouseholdEntry* record = Record()) {
        record->word1 = std::bit_cast<uint32_t>(static_cast<float>(rx));
        record->word2 = std::bit_cast<uint32_t>(static_cast<float>(ry));
    }
    m_hitLeft = rx - kHitHalf;
    m_hitTop = ry - kHitHalf;
    m_hitRight = rx + kHitHalf;
    m_hitBottom = ry + kHitHalf;
}

// ---- Hit test and drawing ---------------------------------------------------------------

int theToyBall::HitTest(int screenX, int screenY) const {
    if (!IsActive()) return 0;
    const int x = screenX + g_Camera.GetX();
    const int y = screenY + g_Camera.GetY();
    // Half size 15 plus slack 5 lets a click count up to 20 pixels from the ground point on each
    // axis. The height is ignored, so a ball in the air is hit at its ground point.
    const kivRect slack{m_hitLeft - kHitSlack, m_hitTop - kHitSlack, m_hitRight + kHitSlack, m_hitBottom + kHitSlack};
    const bool inside = kivrect::Holds(kivrect::WithFarEdges(slack), x, y);
    return inside ? 3 : 0;
}

void theToyBall::QueueDraw() {
    // Passes the ground line without m_height, so bouncing does not change the value.
    if (IsActive()) g_DrawList.Add(CDrawList::kKindToyBall, 0, kDrawLayer, Round(m_y) - 8);
}

void theToyBall::LoadImages() {
    theImageTable* images = theImageTable::GetInstance();
    if (!images) return;
    if (!m_shadow) m_shadow = images->GetImage(kShadowImage);
    if (!m_items) m_items = images->GetImageGrid(kItemImage);
}

void theToyBall::ReleaseImages() {
    // Only forgets the pointers. Draw skips a missing picture, and LoadImages fetches it again.
    m_shadow = nullptr;
    m_items = nullptr;
}

void theToyBall::Draw() {
    if (!IsActive()) return;
    const int rx = Round(m_x);
    const int ry = Round(m_y);
    if (m_shadow) g_DrawList.DrawImage(m_shadow, rx - 15, ry - 8, 1.0f);
    // Height lifts the ball alone; the shadow stays on the ground, and the gap between them shows
    // how high it is.
    if (m_items)
        g_DrawList.DrawGridCell(m_items, rx - 35, Round(m_y - m_height) - 35, CItemCatalog::IconFrame(eItem_Ball, 0),
                                1.0f);
}

void theToyBall::DrawAimMarker(int screenX, int screenY) {
    kivScreen* screen = kivScreen::GetInstance();
    // The offset 52 is kDropHeight minus the 8 that Draw takes off, so the marker sits where the
    // shadow appears if the ball is released here.
    if (screen && m_shadow) screen->DrawImage(m_shadow, screenX - 15, screenY + 52);
}
