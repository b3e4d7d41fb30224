/*
 * Moves a fixed set of butterflies between resting points on the yard's border with a small state
 * machine. PickSpot and FlyAway only choose a target and a state; Steer later turns the target
 * into a velocity, and Update applies that velocity on each call. Behave makes the choices: a new
 * spot now and then in fine daytime weather, otherwise a target outside the yard. A flying
 * butterfly comes to rest once Steer finds it close to its target, while a wandering one keeps
 * circling until it is given another target.
 */
#include "world/theButterflies.h"

#include <cmath>

#include "engine/kivImage.h"
#include "engine/kivRandom.h"
#include "engine/kivScreen.h"
#include "services/theImageTable.h"
#include "world/CCamera.h"
#include "world/theBirds.h"

// Resting points around the yard's border, spot by spot: 0..3 the left edge down to the
// bottom-left corner, 4..7 the bottom edge, 8..13 the right edge going up, 14..19 the
// top edge going left.
// x, y
const theButterflies::SpotPoint theButterflies::kSpotPoints[] = {
    {62, 1576},   {48, 1552},   {75, 1601},   {40, 1590},                  // 0
    {55, 1700},   {70, 1735},   {42, 1760},                                // 1
    {60, 1860},   {90, 1900},   {45, 1885},   {110, 1930},                 // 2
    {250, 1975},  {300, 1985},  {340, 1965},                               // 3
    {620, 1975},  {660, 1988},  {700, 1962},  {585, 1980},                 // 4
    {960, 1970},  {1010, 1985}, {1050, 1966},                              // 5
    {1300, 1978}, {1345, 1990}, {1390, 1964}, {1260, 1985},                // 6
    {1620, 1972}, {1670, 1986}, {1710, 1961},                              // 7
    {1960, 1880}, {1990, 1850}, {2010, 1905}, {1945, 1835},                // 8
    {2000, 1600}, {1975, 1570}, {2020, 1630}, {1950, 1615},                // 9
    {1985, 1320}, {2015, 1290}, {1940, 1350},                              // 10
    {1995, 1050}, {1960, 1020}, {2025, 1080}, {1935, 1065},                // 11
    {2005, 780},  {1970, 750},  {2030, 810},                               // 12
    {1990, 480},  {1955, 455},  {2020, 505},  {1940, 520},  {1975, 430},   // 13
    {1820, 60},   {1860, 35},   {1780, 85},                                // 14
    {1500, 40},   {1545, 70},   {1460, 95},   {1520, 25},                  // 15
    {1180, 55},   {1225, 30},   {1140, 80},                                // 16
    {860, 45},    {900, 75},    {820, 30},    {880, 95},                   // 17
    {540, 60},    {585, 35},    {500, 90},                                 // 18
    {220, 50},    {260, 80},    {180, 30},                                 // 19
};
// Follows the table by itself, but the first indexes and counts in kSpots do not: adding a point
// means shifting each later spot.
const int theButterflies::kSpotPointCount = sizeof(kSpotPoints) / sizeof(kSpotPoints[0]);

// first point, count
const theButterflies::Spot theButterflies::kSpots[kSpotCount] = {
    {0, 4},  {4, 3},  {7, 4},  {11, 3}, {14, 4}, {18, 3}, {21, 4}, {25, 3}, {28, 4}, {32, 4},
    {36, 3}, {39, 4}, {43, 3}, {46, 5}, {51, 3}, {54, 4}, {58, 3}, {61, 4}, {65, 3}, {68, 3},
};

namespace {

// The same two values serve both axes: kOffBottom also lies past the right edge and kOffTop past
// the left one.
constexpr int kOffBottom = 2188;
constexpr int kOffTop = -140;
constexpr int kEdgeHigh = 1901;
constexpr int kEdgeLow = 100;
constexpr int kRestingBeat = 41;
constexpr int kFlyingBeat = 3;
constexpr int kAimJitter = 120;
constexpr float kSteerDivisor = 50.0f;
constexpr float kMaxSpeed = 5.0f;
constexpr float kArrival = 6.0f;

theWildlifeLinks& L() { return theWildlifeLinks::Get(); }

bool FineWeather() {
    // Without a link the weather counts as kind 0, which is fine, so the butterflies also fly when
    // nothing is connected.
    const int kind = L().weatherKind ? L().weatherKind() : 0;
    return kind == 0 || kind == 1;
}

bool Daytime() { return L().isDaytime ? L().isDaytime() : true; }

float Clamp(float v) { return v < -kMaxSpeed ? -kMaxSpeed : v > kMaxSpeed ? kMaxSpeed : v; }

bool Near(float a, float b) { return std::fabs(a - b) <= kArrival; }

}  // namespace

theButterflies& theButterflies::GetInstance() {
    static theButterflies butterflies;
    return butterflies;
}

theButterflies::theButterflies() {
    for (int i = 0; i < kCount; ++i) {
        PickSpot(i);
        // Places the butterfly outside the yard at once, so it starts out of sight and comes in
        // when Behave first picks a spot for it.
        FlyAway(i, true);
        Butterfly& b = m_butterflies[i];
        b.active = 1;
        b.state = kResting;
        b.velocityX = b.velocityY = 0.0f;
        b.colour = RandomInt(5);
        b.size = 30 + RandomInt(40);
    }
}

void theButterflies::PickSpot(int index) {
    Butterfly& b = m_butterflies[index];
    if (b.spot != -1) {
        if (RandomInt(100) > 10) {
            const int step = RandomInt(4);
            const int sign = RandomInt(2) == 0 ? 1 : -1;
            // Adding kSpotCount before the second remainder keeps the index from going negative:
            // from spot 1, three steps back give -2, then 18.
            b.spot = ((b.spot + sign * step) % kSpotCount + kSpotCount) % kSpotCount;
        }
    } else {
        // The first choice spreads the group along the border: indexes 0 to 3 start from spot 0, 4
        // to 6 from spot 6, the rest from spot 13.
        const int base = index < 4 ? 0 : index < 7 ? 6 : 13;
        b.spot = (base + RandomInt(6)) % kSpotCount;
    }
    const Spot& spot = kSpots[b.spot];
    const SpotPoint& p = kSpotPoints[spot.first + RandomInt(spot.count)];
    b.targetX = p.x;
    b.targetY = p.y;
    b.state = RandomInt(3) != 0 ? kFlying : kWandering;
}

// The target moves past the yard's edge nearest to the spot.
void theButterflies::FlyAway(int index, bool instant) {
    Butterfly& b = m_butterflies[index];
    if (b.spot != -1) {
        // Y is tested before x, so a corner point such as (110, 1930) leaves by the bottom.
        // Targets already outside match the same branch again, so repeated calls change nothing.
        if (b.targetY >= kEdgeHigh)
            b.targetY = kOffBottom;
        else if (b.targetY < kEdgeLow)
            b.targetY = kOffTop;
        else if (b.targetX >= kEdgeHigh)
            b.targetX = kOffBottom;
        else if (b.targetX < kEdgeLow)
            b.targetX = kOffTop;
    }
    if (!instant) {
        b.state = kFlying;
        return;
    }
    b.x = b.targetX;
    b.y = b.targetY;
    b.state = kResting;
}

void theButterflies::Scatter(int x, int y) {
    for (int i = 0; i < kCount; ++i) {
        const Butterfly& b = m_butterflies[i];
        // The range is tested on each axis, so it is a square around the point, not a circle.
        if (b.active && std::fabs(b.x - x) <= kScatterRange && std::fabs(b.y - y) <= kScatterRange) FlyAway(i, false);
    }
}

void theButterflies::Behave(int index) {
    Butterfly& b = m_butterflies[index];
    // This also sends resting butterflies off again, so in bad weather those outside keep flying
    // and landing around their outer target.
    if (!FineWeather() || !Daytime()) return FlyAway(index, false);
    if (b.state == kResting && RandomInt(100) < 3) PickSpot(index);
    else if (b.state == kWandering && RandomInt(100) < 5) PickSpot(index);
}

void theButterflies::Update() {
    for (int i = 0; i < kCount; ++i) {
        Butterfly& b = m_butterflies[i];
        if (!b.active) continue;
        if (b.state == kResting || RandomInt(100) < 3) Behave(i);
        b.x += b.velocityX;
        b.y += b.velocityY;
        // Wings and steering run on this beat, every third update in flight. The counter is not
        // reset on a change of state, so a butterfly that has rested for a while beats its wings
        // as soon as it leaves.
        if (++b.counter < (b.state == kResting ? kRestingBeat : kFlyingBeat)) continue;
        b.counter = 0;
        b.wingFrame += RandomInt(3);
        if (b.wingFrame > 1) b.wingFrame = 0;
        if (b.state == kWandering)
            Steer(b);
        else if (b.state == kFlying && RandomInt(100) < 50)
            Steer(b);
    }
}

void theButterflies::Steer(Butterfly& b) {
    // The jitter bends the path only; arrival below is measured from the real target. Without it,
    // a target 100 away gives a speed of 2, and one 500 away gives 10, cut to 5.
    const float aimX = b.targetX + static_cast<float>(kAimJitter - RandomInt(2 * kAimJitter));
    const float aimY = b.targetY + static_cast<float>(kAimJitter - RandomInt(2 * kAimJitter));
    b.velocityX = (aimX - b.x) / kSteerDivisor;
    b.velocityY = (aimY - b.y) / kSteerDivisor;
    if (b.state != kFlying) {
        b.velocityX *= static_cast<float>(1 + RandomInt(2));
        b.velocityY *= static_cast<float>(1 + RandomInt(2));
    }
    b.velocityX = Clamp(b.velocityX);
    b.velocityY = Clamp(b.velocityY);
    if (b.state != kFlying || !Near(b.x, b.targetX) || !Near(b.y, b.targetY)) return;
    // It rests where it is, up to kArrival from the target on each axis, without being moved onto
    // it.
    b.state = kResting;
    b.velocityX = b.velocityY = 0.0f;
}

void theButterflies::EnsureImage() {
    if (m_grid) return;
    theImageTable* images = theImageTable::GetInstance();
    m_grid = images ? images->GetImageGrid(kImage) : nullptr;
    if (!m_grid) return;
    for (Butterfly& b : m_butterflies) {
        // Worked out once, when the grid arrives, so size must be set before the first Draw and
        // not changed later.
        b.width = m_grid->GetCellWidth() * b.size / 100;
        b.height = m_grid->GetCellHeight() * b.size / 100;
    }
}

void theButterflies::Draw() {
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen || !Daytime()) return;
    EnsureImage();
    if (!m_grid) return;
    const int vx = g_Camera.GetX();
    const int vy = g_Camera.GetY();
    for (int i = 0; i < kCount; ++i) {
        const Butterfly& b = m_butterflies[i];
        if (!b.active) continue;
        // A resting butterfly has no velocity to show a direction, so even and odd indexes face
        // opposite ways.
        const bool facing = b.state == kResting ? i % 2 == 0 : b.velocityX >= 0.0f;
        // Each colour takes four cells, two wing frames for each direction: colour 3, frame 1,
        // facing gives 1 + 12 + 2 = 15.
        const int cell = b.wingFrame + b.colour * 4 + (facing ? 2 : 0);
        screen->DrawCellAlphaScaled(m_grid, static_cast<int>(b.x) - vx - b.width, static_cast<int>(b.y) - vy - b.height,
                                    cell, 1.0f, b.size, false);
    }
}
