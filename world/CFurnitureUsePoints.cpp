// House objects in use: the use points villagers and pets walk to, the user slots that
// seat villagers, switching objects on and off, click toggles and timed switch-offs.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/theGameClock.h"
#include "engine/kivRandom.h"
#include "services/theSoundBank.h"
#include "world/CFloatingAnim.h"
#include "world/CFurnitureManager.h"

namespace {

constexpr int32_t kUseAnimLayer = 5;
constexpr int kBubbleOffsetX = 66;
constexpr int kBubbleOffsetY = 120;

// Works in 64 bits because a difference of 50,000 already squares to 2,500,000,000, beyond a
// 32-bit int.
int64_t DistanceSquared(int x0, int y0, int x1, int y1) {
    const int64_t dx = int64_t{x0} - x1;
    const int64_t dy = int64_t{y0} - y1;
    return dx * dx + dy * dy;
}

// A radius of 0 or less means no limit. Otherwise squares are compared and the edge counts as
// inside: radius 100 accepts an offset of (60, 80), since 10,000 <= 10,000.
bool WithinRadius(int64_t d2, int radius) { return radius <= 0 || d2 <= int64_t{radius} * radius; }

// A negative index fails before the link is called, as does an unset link. ClaimUserSlot reads a
// failure for a slot's holder as a lapsed reservation.
bool UserFacts(int villager, FurnitureUserFacts* out) {
    const auto& link = CFurnitureLinks::Get().userFacts;
    return villager >= 0 && link && link(villager, out);
}

uint32_t GameNow() {
    const auto& link = CFurnitureLinks::Get().gameNow;
    return link ? link() : theGameClock::Get().Now();
}

void PlayUseSound(int sound) {
    const auto& link = CFurnitureLinks::Get().playSound;
    if (link)
        link(sound);
    else
        theSoundBank::GetInstance()->Play(sound);
}

bool BubblesOn() {
    const auto& link = CFurnitureLinks::Get().isBubbleEmitterOn;
    return link && link();
}

// A click on a placed object of these kinds switches it; 0 takes the click and does nothing.
struct ClickToggle {
    int kind;
    int frameDelay;
};
// kind, frame delay
constexpr ClickToggle kClickToggles[] = {
    {429, 1}, {432, 1}, {438, 1}, {480, 1}, {505, 1}, {513, 1}, {517, 1}, {520, 1},
    {521, 1}, {522, 1}, {523, 1}, {533, 1}, {479, 3}, {501, 3}, {518, 3}, {498, 35},
    {499, 35}, {621, 1}, {459, 0},
};

const ClickToggle* FindClickToggle(int kind) {
    for (const ClickToggle& t : kClickToggles)
        if (t.kind == kind) return &t;
    return nullptr;
}

// Candidates of one search: at most 20, with the nearest one remembered.
struct Candidates {
    int index[CFurnitureManager::kMaxCandidates];
    int slot[CFurnitureManager::kMaxCandidates];
    int count = 0;
    int nearest = -1;
    int64_t nearestD2 = 0;

    bool Full() const { return count >= CFurnitureManager::kMaxCandidates; }
    // Has no bounds check, so callers test Full() before each call. On equal distance the earlier
    // object stays nearest; nearest is an object index, which Choose turns into a position in the
    // arrays.
    void Add(int objectIndex, int userSlot, int64_t d2) {
        if (nearest < 0 || d2 < nearestD2) {
            nearest = objectIndex;
            nearestD2 = d2;
        }
        index[count] = objectIndex;
        slot[count] = userSlot;
        ++count;
    }
    // The nearest one, or one at random; its position among the candidates.
    int Choose(bool wantNearest) const {
        if (!wantNearest) return RandomInt(count);
        for (int i = 0; i < count; ++i)
            if (index[i] == nearest) return i;
        return 0;
    }
};

}  // namespace

// ---- Use points ----------------------------------------------------------------------

bool CFurnitureManager::ObjectHasSpot(int index, int spot) const {
    // Code 0 marks cells without a spot; asking for it would find every such cell.
    if (spot <= 0 || !IsValidIndex(index) || !m_objects[index].IsPlaced()) return false;
    const FurnitureFootprint* fp = ObjectFootprint(m_objects[index]);
    return fp && CWalkMap::FootprintHasSpot(*fp, spot);
}

// Shifts the spot from footprint coordinates to the world: with the cell at x 40, originX 30 and
// the object at x 500, the result is 510. x and y stay untouched when the footprint lacks the
// spot.
bool CFurnitureManager::WorldSpot(const FurniturePlacedObject& o, const FurnitureFootprint& fp, int spot, int* x,
                                  int* y) const {
    WorldPoint p;
    CWalkMap::FindSpotInFootprint(p, fp, spot);
    if (p.x < 0 || p.y < 0) return false;
    *x = p.x - fp.originX + o.x;
    *y = p.y - fp.originY + o.y;
    return true;
}

// Collects placed objects with the spot in list order, stopping at 20, so the nearest one is the
// nearest of those 20 and not of the whole list. Distances run to the object's position, not to
// its use spot. No user slot is claimed.
bool CFurnitureManager::FindUsePoint(int spot, int x, int y, FurnitureUsePoint& out, bool nearest, int radius,
                                     int /*unused*/) {
    Candidates found;
    for (int i = 0; i < m_count && !found.Full(); ++i) {
        if (!ObjectHasSpot(i, spot)) continue;
        const int64_t d2 = DistanceSquared(m_objects[i].x, m_objects[i].y, x, y);
        if (!WithinRadius(d2, radius)) continue;
        found.Add(i, -1, d2);
    }
    out.spot = 0;
    if (found.count == 0) return false;
    const FurniturePlacedObject& o = m_objects[found.index[found.Choose(nearest)]];
    const FurnitureFootprint* fp = ObjectFootprint(o);
    int sx = 0, sy = 0;
    if (!fp || !WorldSpot(o, *fp, spot, &sx, &sy)) return false;
    out.serial = o.serial;
    out.direction = o.direction;
    out.x = sx;
    out.y = sy;
    out.spot = spot;
    out.animHandle = o.animHandle;
    out.holding = decor.holding;
    return true;
}

// Looks for a slot the villager could take without reserving it; ReserveUsePointAround writes the
// user and token. The footprint's n seat codes open slots 0 to n-1. Returns -1 when there is no
// seat code or each open slot is held by someone else.
int CFurnitureManager::ClaimUserSlot(int index, int villager) {
    if (!IsValidIndex(index)) return -1;
    FurniturePlacedObject& o = m_objects[index];
    const FurnitureFootprint* fp = ObjectFootprint(o);
    int n = 0;
    for (int code : kSeatCodes) n += fp && CWalkMap::FootprintHasSpot(*fp, code) ? 1 : 0;
    if (n == 0) return -1;
    FurnitureUserFacts claimant;
    UserFacts(villager, &claimant);
    int order[FurniturePlacedObject::kUserSlots] = {0, 1, 2, 3};
    // The villager's name index picks the slot tried first, so villagers spread over the seats:
    // index 6 with n = 4 gives 2 and the order 2, 1, 0, 3. Adding n keeps the result in range for
    // a negative index.
    std::swap(order[0], order[((claimant.nameIndex % n) + n) % n]);
    for (int k = 0; k < n; ++k) {
        const int slot = order[k];
        const int32_t user = o.users[slot];
        if (user == -1 || user == villager) return slot;
        FurnitureUserFacts holder;
        // A reservation holds while the holder's activity count equals the token: reserved at 12,
        // it lapses once the count reaches 13. A holder who is no longer present loses it too.
        if (!UserFacts(user, &holder) || holder.activityStarts != o.tokens[slot]) {
            o.users[slot] = -1;  // the reservation has lapsed
            return slot;
        }
    }
    return -1;
}

bool CFurnitureManager::ReserveUsePoint(int spot, int villager, FurnitureUsePoint& out, bool nearest, int radius,
                                        bool sideTest) {
    out.spot = 0;
    FurnitureUserFacts me;
    if (!UserFacts(villager, &me)) return false;
    return ReserveUsePointAround(spot, villager, me.feetX, me.feetY, out, nearest, radius, sideTest);
}

// Prefers objects with a free seat and reserves one. If there is none, out still receives the
// serial, point and spot of the nearest object without one, its direction left as it was, but the
// result is false and nothing is reserved. So false with a nonzero out.spot means a place to go
// without a seat.
bool CFurnitureManager::ReserveUsePointAround(int spot, int villager, int x, int y, FurnitureUsePoint& out,
                                              bool nearest, int radius, bool sideTest) {
    out.spot = 0;
    FurnitureUserFacts me;
    if (!UserFacts(villager, &me)) return false;
    me.feetX = x;
    me.feetY = y;
    Candidates seated;
    int fallback = -1;
    int64_t fallbackD2 = 0;
    for (int i = 0; i < m_count && !seated.Full(); ++i) {
        if (!ObjectHasSpot(i, spot)) continue;
        const int slot = ClaimUserSlot(i, villager);
        const FurniturePlacedObject& o = m_objects[i];
        const int64_t d2 = DistanceSquared(o.x, o.y, me.feetX, me.feetY);
        if (radius > 0) {
            if (!WithinRadius(d2, radius)) continue;
            // The side test applies only together with a radius. For an object at (500, 400),
            // direction 0 needs x >= 500 and y >= 400, direction 1 needs x <= 500 and y >= 400;
            // other directions pass.
            const bool below = me.feetY >= o.y;
            if (sideTest && o.direction == 0 && !(me.feetX >= o.x && below)) continue;
            if (sideTest && o.direction == 1 && !(me.feetX <= o.x && below)) continue;
        }
        if (slot >= 0) {
            seated.Add(i, slot, d2);
        } else if (fallback < 0 || d2 < fallbackD2) {
            fallback = i;
            fallbackD2 = d2;
        }
    }
    if (seated.count > 0) {
        const int pick = seated.Choose(nearest);
        FurniturePlacedObject& o = m_objects[seated.index[pick]];
        const int slot = seated.slot[pick];
        o.users[slot] = villager;
        o.tokens[slot] = me.activityStarts;
        const FurnitureFootprint* fp = ObjectFootprint(o);
        int sx = 0, sy = 0;
        // Each slot has its own seat code, slot 2 for example 83. The requested spot serves when
        // the footprint lacks that code.
        if (!fp || (!WorldSpot(o, *fp, kSeatCodes[slot], &sx, &sy) && !WorldSpot(o, *fp, spot, &sx, &sy))) return false;
        out.serial = o.serial;
        out.direction = o.direction;
        out.x = sx;
        out.y = sy;
        out.spot = spot;
        return true;
    }
    if (fallback < 0) return false;
    const FurniturePlacedObject& o = m_objects[fallback];
    const FurnitureFootprint* fp = ObjectFootprint(o);
    int sx = 0, sy = 0;
    if (!fp || !WorldSpot(o, *fp, spot, &sx, &sy)) return false;
    out.serial = o.serial;
    out.x = sx;
    out.y = sy;
    out.spot = spot;
    return false;
}

// ---- In-use state --------------------------------------------------------------------

// The use animation of the object's direction, or the bubble emitter of a bubble maker.
void CFurnitureManager::StartUseEffect(FurniturePlacedObject& o, int frameDelay) {
    const FurnitureKindRecord& kind = GetKind(o.kind);
    const bool knownDirection = o.direction >= 0 && o.direction < CObjectKindTable::kDirections;
    if (knownDirection && kind.useAnim[o.direction] != 0) {
        int px = 0, py = 0;
        // The object's index comes from its address, so o must be an element of m_objects and not
        // a copy.
        GetDrawPosition(static_cast<int>(&o - m_objects), &px, &py);
        o.animHandle = g_floatingAnims.Add(kind.useAnim[o.direction], px + kind.useAnimX[o.direction],
                                           py + kind.useAnimY[o.direction], frameDelay, true, eFloatMotion_None,
                                           kUseAnimLayer, false);
        return;
    }
    const auto& start = CFurnitureLinks::Get().startBubbleEmitter;
    if (o.kind == kBubbleMakerKind && !BubblesOn() && start) start(o.x + kBubbleOffsetX, o.y + kBubbleOffsetY);
}

// Visits the whole list, so a serial that is gone does nothing. Switching on needs a placed object
// that is off, which keeps a second animation or sound from starting; switching off has no such
// test and ignores frameDelay.
void CFurnitureManager::SetInUse(uint32_t serial, bool on, int frameDelay) {
    for (int i = 0; i < m_count; ++i) {
        FurniturePlacedObject& o = m_objects[i];
        if (o.serial != serial) continue;
        if (on) {
            if (!o.IsPlaced() || o.IsOn()) continue;
            o.flags |= FurniturePlacedObject::kInUse;
            StartUseEffect(o, frameDelay);
            if (GetKind(o.kind).useSound > 0) PlayUseSound(GetKind(o.kind).useSound);
            continue;
        }
        if (o.animHandle != -1) {
            g_floatingAnims.Release(o.animHandle);
        } else if (o.kind == kBubbleMakerKind) {
            const auto& stop = CFurnitureLinks::Get().stopBubbleEmitter;
            if (stop) stop();
        }
        o.flags &= ~FurniturePlacedObject::kInUse;
        // The released animation slot must be forgotten, or a later switch-off would release it
        // again.
        o.animHandle = -1;
    }
}

void CFurnitureManager::SwitchEverythingOff() {
    for (int i = 0; i < m_count; ++i)
        if (m_objects[i].IsOn() || m_objects[i].animHandle != -1) SetInUse(m_objects[i].serial, false, -1);
}

// Calls StartUseEffect directly because SetInUse skips objects that are already on; no use sound
// plays this way. A kind's frame delay of 0 becomes 1.
void CFurnitureManager::RestartUseAnimations() {
    for (int i = 0; i < m_count; ++i) {
        FurniturePlacedObject& o = m_objects[i];
        if (!o.IsPlaced() || !o.IsOn()) continue;
        const int delay = GetKind(o.kind).frameDelay;
        StartUseEffect(o, delay == 0 ? 1 : delay);
    }
}

bool CFurnitureManager::ToggleByClick(int index) {
    if (!IsValidIndex(index) || !m_objects[index].IsPlaced()) return false;
    const FurniturePlacedObject& o = m_objects[index];
    const ClickToggle* toggle = FindClickToggle(o.kind);
    if (!toggle) return false;
    if (toggle->frameDelay == 0) return true;
    const bool on = !o.IsOn();
    SetInUse(o.serial, on, toggle->frameDelay);
    // o refers to the live object, so IsOn() reads the state SetInUse just left; only bowls that
    // really went on get a timer and call the pets.
    if (o.kind != kPetBowlsKind || !on || !o.IsOn()) return true;
    ScheduleSwitchOff(o.serial, kBowlsOnSeconds);
    const auto& attract = CFurnitureLinks::Get().attractAllPetsTo;
    if (attract) attract(o.x, o.y);
    return true;
}

// ---- Timed switch-offs ---------------------------------------------------------------

void CFurnitureManager::ScheduleSwitchOff(uint32_t serial, int seconds) {
    // Added in 64 bits and capped, so a late clock cannot wrap to a small deadline that expires at
    // once. At time 1000, 300 seconds give 1300, and negative seconds count as 0.
    const int64_t deadline = int64_t{GameNow()} + std::max(seconds, 0);
    m_switchOffs.Schedule(serial, static_cast<uint32_t>(std::min<int64_t>(deadline, UINT32_MAX)));
}

void CFurnitureManager::UpdateSwitchOffs() {
    m_switchOffs.Expire(GameNow(), [this](uint32_t serial) { SetInUse(serial, false, -1); });
}
