/*
 * Runs the birds of the yard in a fixed set of slots. Reset rolls for a visit and fills slots
 * through FlyIn or PlacePerched. Update then moves each active bird through its states: perched
 * until its timer ends or ScareBirds reaches it, startled for a random wait, then flying until it
 * lands or leaves the top of the world, which frees the slot. QueueDraw puts slot numbers in the
 * draw list, whose handler comes back to DrawBird. LoadImages must have run for anything to show.
 */
#include "world/theBirds.h"

#include <cmath>

#include "core/theGameState.h"
#include "engine/kivRandom.h"
#include "engine/kivRectMaths.h"
#include "services/CDrawList.h"
#include "services/theImageTable.h"
#include "world/CCamera.h"
#include "world/CWalkMap.h"

namespace {

// left, top, right, bottom of the yard patches a flock may settle on
constexpr theBirds::Area kLandingAreas[theBirds::kAreaCount] = {
    {93, 1150, 344, 1926},
    {1274, 1784, 1482, 1946},
    {1720, 1589, 1923, 1655},
    {1553, 311, 1946, 757},
};

constexpr int kFlockChance = 8;  // percent of visits
constexpr int kEntryMargin = 100;
constexpr int kLeaveHeight = -20;
// Lies well above kLeaveHeight, so a departing bird is removed on the way and never reaches this
// target.
constexpr int kTakeOffHeight = -300;
constexpr int kFlyingLayer = 8;
constexpr int kGroundLayer = 6;

theWildlifeLinks& L() { return theWildlifeLinks::Get(); }

void ViewBounds(int* left, int* top, int* right, int* bottom) {
    *left = g_Camera.GetX() + g_ViewRect.left;
    *right = g_Camera.GetX() + g_ViewRect.right;
    *top = g_Camera.GetY() + g_ViewRect.top;
    *bottom = g_Camera.GetY() + g_ViewRect.bottom;
}

bool InView(int x, int y) {
    // A wired link replaces the camera test altogether; it is not combined with it.
    if (L().isInView) return L().isInView(x, y);
    int left, top, right, bottom;
    ViewBounds(&left, &top, &right, &bottom);
    return kivrect::Holds({left, top, right, bottom}, x, y);
}

bool OpenGround(int x, int y) { return L().isOpenGround ? L().isOpenGround(x, y) : g_WalkMap.IsOpenGround(x, y); }

bool Chance(int percent) { return RandomInt(100) < percent; }

void DrawBirdHandler(int index) { theBirds::Get().DrawBird(index); }

}  // namespace

theWildlifeLinks& theWildlifeLinks::Get() {
    static theWildlifeLinks links;
    return links;
}

theBirds& theBirds::Get() {
    static theBirds birds;
    return birds;
}

void theBirds::ConnectToGame() {
    theGameState::FamilyPartHooks hooks;
    hooks.reset = [] { Get().Clear(); };
    theGameState::SetPartHooks(eFamilyPart_Birds, std::move(hooks));
    g_DrawList.SetHandler(CDrawList::kKindBird, DrawBirdHandler);
}

void theBirds::LoadImages() {
    theImageTable* images = theImageTable::GetInstance();
    if (!images) return;
    // Pictures already held are kept, so repeated calls are cheap and one that was not found is
    // asked for again.
    if (!m_birdGrid) m_birdGrid = images->GetImageGrid(kBirdImage);
    if (!m_shadow) m_shadow = images->GetImageGrid(kShadowImage);
}

void theBirds::ReleaseImages() {
    m_birdGrid = nullptr;
    m_shadow = nullptr;
}

void theBirds::Clear() {
    for (Bird& b : m_birds) b = Bird{};
    m_enabled = 0;
}

int theBirds::CountActive() const {
    int n = 0;
    for (const Bird& b : m_birds) n += b.active;
    return n;
}

int theBirds::FreeSlot() const {
    for (int i = 0; i < kCapacity; ++i)
        if (!m_birds[i].active) return i;
    return -1;
}

float theBirds::RandomScale() { return static_cast<float>(80 + RandomInt(40)) / 100.0f; }

// ---- Arrivals --------------------------------------------------------------------------

void theBirds::Reset(bool force) {
    // Clearing comes before the roll, so a visit without birds leaves Update switched off.
    Clear();
    m_areaCount = kAreaCount;
    for (int i = 0; i < kAreaCount; ++i) m_areas[i] = kLandingAreas[i];
    if (!force && RandomInt(100) >= kFlockChance) return;
    // 5 to 8 birds, which always fit the nine slots just cleared.
    const int count = 5 + RandomInt(4);
    const Area& area = m_areas[RandomInt(m_areaCount)];
    for (int n = 0; n < count; ++n) {
        int x = 0, y = 0;
        bool found = false;
        for (int tries = 0; tries < kPointTries && !found; ++tries) {
            x = area.left + RandomInt(area.right - area.left);
            y = area.top + RandomInt(area.bottom - area.top);
            found = OpenGround(x, y);
        }
        if (!found) return;
        // A spot on screen gets a bird flying in, so that none pops up in sight; off screen it can
        // simply be sitting there.
        if (InView(x, y))
            FlyIn(x, y, kIdle);
        else
            PlacePerched(x, y, true);
    }
    m_enabled = 1;
}

bool theBirds::FlyIn(int x, int y, int behaviourAfterLanding) {
    const int slot = FreeSlot();
    if (!InView(x, y) || slot < 0) return false;
    int left, top, right, bottom;
    ViewBounds(&left, &top, &right, &bottom);
    Bird& b = m_birds[slot];
    b = Bird{};
    // The bird enters from the side nearer its landing point, facing inward.
    const bool fromLeft = x < (left + right) / 2;
    const int startX = fromLeft ? left - kEntryMargin : right + kEntryMargin;
    // It starts 200, 300 or 400 pixels below the landing point and rises to it.
    const int startY = y + 200 + RandomInt(3) * 100;
    b.active = 1;
    b.facing = fromLeft ? kRight : kLeft;
    b.x = startX;
    b.y = startY;
    b.fixedX = startX * 100;
    b.fixedY = startY * 100;
    b.targetX = x;
    b.targetY = y;
    // The step is the whole distance in pixels, added to a position in hundredths, so the flight
    // takes 100 updates. From x -100 to 300 the step is 400: -10000 + 100 * 400 = 30000, which is
    // x 300.
    b.stepX = x - startX;
    b.stepY = y - startY;
    b.state = kFlying;
    b.behaviourAfterLanding = behaviourAfterLanding;
    b.scale = RandomScale();
    return true;
}

// Leaves the behaviour alone, so callers set it themselves. The timer gives a stay of 30 to 119
// updates.
void theBirds::StartPerch(Bird& b) {
    b.state = kPerched;
    b.frame = 0;
    b.counter = 0;
    b.perchTimer = 30 + RandomInt(90);
}

bool theBirds::PlacePerched(int x, int y, bool flock) {
    const int slot = FreeSlot();
    if (slot < 0) return false;
    Bird& b = m_birds[slot];
    b = Bird{};
    b.active = 1;
    b.flock = flock ? 1 : 0;
    b.x = x;
    b.y = y;
    b.fixedX = x * 100;
    b.fixedY = y * 100;
    b.behaviour = kIdle;
    StartPerch(b);
    b.scale = RandomScale();
    b.facing = RandomInt(2) == 0 ? kRight : kLeft;
    return true;
}

// ---- Frightening -------------------------------------------------------------------------

void theBirds::Startle(Bird& b) {
    b.state = kStartled;
    b.frame = 0;
    b.hopHeight = 0;
}

int theBirds::ScareBirds(int x, int y, int radius) {
    int startled = 0;
    for (int i = 0; i < kCapacity; ++i) {
        Bird& b = m_birds[i];
        // Birds already startled or in the air are passed over, so they are not counted again.
        if (!b.active || b.state != kPerched) continue;
        if (std::hypot(static_cast<double>(b.x - x), static_cast<double>(b.y - y)) >= radius) continue;
        if (!b.flock) {
            Startle(b);
            ++startled;
            continue;
        }
        // The whole flock goes up together.
        for (int j = i; j < kCapacity; ++j) {
            Bird& f = m_birds[j];
            if (!f.active || !f.flock || f.state != kPerched) continue;
            Startle(f);
            ++startled;
        }
        break;
    }
    return startled;
}

// ---- Update ------------------------------------------------------------------------------

void theBirds::Update() {
    if (!m_enabled) return;
    for (Bird& b : m_birds) {
        if (!b.active) continue;
        if (b.state == kPerched)
            UpdatePerched(b);
        else if (b.state == kStartled)
            UpdateStartled(b);
        else if (b.state == kFlying)
            UpdateFlying(b);
    }
}

void theBirds::UpdatePerched(Bird& b) {
    // A bird whose time is up leaves by the same way as a frightened one.
    if (b.perchTimer < 1) return Startle(b);
    --b.perchTimer;
    if (b.behaviour == kHop)
        Hop(b);
    else if (b.behaviour == kPeck)
        Peck(b);
    // A hop must run to its end; otherwise there is a 5 percent chance per update of drawing a new
    // behaviour, 0 to 2 as in the enum.
    if (b.behaviour == kHop || !Chance(5)) return;
    const int next = RandomInt(3);
    // Hop and Peck share the counter, so a new behaviour must start from zero or a hop would begin
    // in mid-arc.
    if (next != b.behaviour) b.counter = 0;
    b.behaviour = next;
}

void theBirds::Hop(Bird& b) {
    b.frame = 0;
    const int c = ++b.counter;
    // The arc gives heights 3, 4 and 1 for counts 1 to 3; count 4 gives -4, which ends the hop.
    b.hopHeight = static_cast<int>(c * 5 - c * 1.5 * c);
    const int oldX = b.x;
    b.x += b.facing == kRight ? 1 : -1;
    const bool open = OpenGround(b.x, b.y);
    if (!open) b.x = oldX;
    // Blocked ground always turns the bird round after its step is undone; on open ground it turns
    // 3 times in 100.
    if (!open || Chance(3)) b.facing = b.facing == kRight ? kLeft : kRight;
    b.fixedX = b.x * 100;
    if (b.hopHeight >= 1) return;
    b.hopHeight = 0;
    b.counter = 0;
    b.behaviour = kIdle;
}

void theBirds::Peck(Bird& b) {
    if (++b.counter <= 4) return;
    // Looked at on every fifth update: a raised head goes down with a 40 percent chance, a lowered
    // one always comes up.
    b.frame = (b.frame == 0 && Chance(40)) ? 1 : 0;
    b.counter = 0;
}

void theBirds::UpdateStartled(Bird& b) {
    // The 5 percent chance per update makes birds startled together take off at different moments.
    if (!Chance(5)) return;
    const int distance = 600 + RandomInt(400);
    const int sign = RandomInt(2) == 0 ? 1 : -1;
    // Goes 600 to 999 pixels to either side, so stepX is never zero and its sign gives the facing.
    b.targetX = b.x + sign * distance;
    b.targetY = kTakeOffHeight;
    b.fixedX = b.x * 100;
    b.fixedY = b.y * 100;
    b.stepX = b.targetX - b.x;
    b.stepY = b.targetY - b.y;
    b.facing = b.stepX >= 1 ? kRight : kLeft;
    b.counter = 0;
    b.state = kFlying;
}

void theBirds::UpdateFlying(Bird& b) {
    b.fixedX += b.stepX;
    b.fixedY += b.stepY;
    b.x = b.fixedX / 100;
    b.y = b.fixedY / 100;
    // Only a landing has a target below the top of the world; a departure aims at -300 and skips
    // this test. Both coordinates match exactly once the full distance is covered.
    if (b.targetY > 0 && b.x == b.targetX && b.y == b.targetY) {
        b.behaviour = b.behaviourAfterLanding;
        StartPerch(b);
        return;
    }
    // From y 1200 the step is -1500, so y is -30 after 82 updates and the slot is freed.
    if (b.y < kLeaveHeight) {
        b = Bird{};
        return;
    }
    // The wing picture changes on every third update, through frames 0 to 3.
    if (++b.counter % 3 == 0) b.frame = (b.frame + 1) % 4;
}

// ---- Drawing -----------------------------------------------------------------------------

void theBirds::QueueDraw() {
    for (int i = 0; i < kCapacity; ++i) {
        const Bird& b = m_birds[i];
        if (!b.active) continue;
        // Flying birds share one layer and a fixed last value; those on the ground pass their y
        // instead.
        if (b.state == kFlying)
            g_DrawList.Add(CDrawList::kKindBird, i, kFlyingLayer, 0);
        else
            g_DrawList.Add(CDrawList::kKindBird, i, kGroundLayer, b.y);
    }
}

void theBirds::DrawBird(int slot) {
    // The number comes back through the draw list, so the slot is checked again before use.
    if (slot < 0 || slot >= kCapacity || !m_birds[slot].active) return;
    const Bird& b = m_birds[slot];
    const bool left = b.facing == kLeft;
    int cell, y, shadowY;
    if (b.state == kFlying) {
        // Flight uses cells 4 to 7 facing right and 8 to 11 facing left; on the ground they are 0
        // and 1, then 2 and 3.
        cell = b.frame + 4 + (left ? 4 : 0);
        y = b.y - 19;
        shadowY = b.y + 18;
    } else {
        cell = b.frame + (left ? 2 : 0);
        y = b.y - 19 - b.hopHeight;
        // The hop height is left out here, so the shadow stays on the ground while the bird rises.
        shadowY = b.y - 16;
    }
    // The shadow goes first so that the bird covers it.
    if (m_shadow) g_DrawList.DrawGridCellAt(m_shadow, b.x - 23, shadowY, 0, cell, b.scale, 1.0f);
    if (m_birdGrid) g_DrawList.DrawGridCellAt(m_birdGrid, b.x - 23, y, 0, cell, b.scale, 1.0f);
}
