// Play and exercise in the yard, chores, brushing teeth and two low moods.
#include <cstdint>
#include <iterator>

#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CFurnitureManager.h"
#include "world/CWalkMap.h"

namespace {

using S = CScript;

// Also marks an ordinary lawn box: WalkLawnRouteNearCentres compares waypoint heights with it.
// Changing it without the 12s in kLawnRoute would send those walks to the tall waypoint's centre.
constexpr int32_t kNearBox = 12;  // "walk near" without a size
constexpr int32_t kSlowWalk = 140;
constexpr int kAdultSinkAge = 360;  // from here a villager waits instead of pushing in

// Speed is the last argument, so a slow walk has to spell out its box size too.
void WalkNear(S& s, int32_t x, int32_t y, int32_t w = kNearBox, int32_t h = kNearBox,
              int32_t speed = S::kWalkSpeed) {
    s.WalkNear(x, y, w, h, speed);
}

// Like the other activities here, this builds one CScript for the villager, adds the steps in the
// order they should be seen and ends with Start.
void ActivityTestBevmacChunk(CVillager* v) {
    S s(v);
    s.CaptionText("Testing bevmac chunk");
    s.HoldProp(13 + S::R(7));
    WalkNear(s, 1259, 386);
    WalkNear(s, 1251, 349);
    s.EffectOn(16);
    s.Work(3 + S::R(3));
    s.EffectOff(16);
    WalkNear(s, 1142, 477, 2, 2);
    s.DropProp();
    s.Anim("Sit In Chair NW", 20 + S::R(30), 0.02f);
    // The prop is drawn afresh from 13 to 19, so it may differ from the one dropped before sitting
    // down.
    s.HoldProp(13 + S::R(7));
    WalkNear(s, 1212, 457);
    s.Start();
}

// ---- The lawn route -------------------------------------------------------------------

enum class eLawn : uint8_t { End, EffectOn, EffectOff, Sound, StopSounds, Bend, ShakeHead, Pose16 };
// How value is read depends on op: StopSounds ignores it, and Pose16 treats it as a minimum to
// which a random 0 to 2 is added.
struct LawnStep {
    eLawn op;
    int16_t value;  // effect, sound or seconds
};
// Waypoint box (top-left corner, size) and what follows the walk there.
struct LawnWaypoint {
    int16_t x, y, w, h;
    // Slots a row leaves out are zero-initialised, which makes them End because End is the first
    // enumerator. Keep it first, or LawnSteps will run the unused slots as real steps. The longest
    // row now fills nine of the twelve.
    LawnStep steps[12];
};
using L = eLawn;
// Effects carry over from row to row, so rows can't be moved or dropped on their own. Effect 10,
// for example, goes on at (507, 308), is set again at (565, 310) and goes off only at (599, 298).
// By the last row each of the effects 5 to 10 has been switched off, and the row before it stops
// the sounds.
constexpr LawnWaypoint kLawnRoute[] = {
    {528, 225, 12, 12, {{L::EffectOn, 5}, {L::Sound, 22}}},
    {479, 250, 12, 12, {{L::EffectOn, 6}}},
    {437, 275, 12, 12, {{L::Sound, 22}, {L::EffectOn, 7}, {L::Sound, 27}}},
    {382, 289, 12, 12, {{L::EffectOn, 6}, {L::EffectOff, 7}, {L::Sound, 52}, {L::Bend, 2}, {L::EffectOn, 5},
                        {L::EffectOff, 6}, {L::StopSounds, 0}, {L::Sound, 22}, {L::EffectOn, 8}}},
    {431, 292, 12, 12, {{L::Sound, 22}, {L::EffectOff, 5}, {L::EffectOn, 9}, {L::EffectOff, 5}}},
    {507, 308, 12, 12, {{L::Sound, 27}, {L::EffectOn, 10}, {L::EffectOff, 9}}},
    {565, 310, 12, 12, {{L::EffectOn, 10}}},
    {599, 298, 12, 12, {{L::EffectOn, 9}, {L::EffectOff, 10}, {L::Sound, 52}, {L::Bend, 2}, {L::StopSounds, 0},
                        {L::Sound, 22}, {L::EffectOn, 8}, {L::EffectOff, 9}, {L::EffectOn, 5}}},
    {528, 235, 12, 50, {{L::Sound, 22}, {L::EffectOff, 8}, {L::EffectOn, 6}}},
    {479, 250, 12, 12, {{L::Sound, 27}, {L::EffectOn, 7}}},
    {437, 275, 12, 12, {{L::EffectOn, 7}, {L::EffectOff, 6}}},
    {382, 279, 12, 12, {{L::EffectOn, 6}, {L::EffectOff, 7}, {L::Sound, 52}, {L::Bend, 2}, {L::StopSounds, 0},
                        {L::EffectOn, 5}, {L::EffectOff, 6}, {L::ShakeHead, 3}}},
    {265, 275, 12, 12, {{L::Sound, 22}, {L::EffectOn, 6}, {L::EffectOff, 5}}},
    {187, 267, 12, 12, {{L::Sound, 27}, {L::EffectOn, 7}, {L::EffectOff, 6}}},
    {150, 261, 12, 12, {{L::EffectOn, 6}, {L::EffectOff, 7}, {L::StopSounds, 0}}},
    {150, 261, 12, 12, {{L::EffectOn, 5}, {L::EffectOff, 6}, {L::Pose16, 2}, {L::EffectOff, 5}}},
};
// The tall waypoint's centre, where a centred walk aims.
constexpr int32_t kTallWaypointCentreY = 260;

// Adds one waypoint's steps to the script. Both route walkers share it, so they differ only in how
// they approach a waypoint.
void LawnSteps(S& s, const LawnWaypoint& w) {
    for (const LawnStep& step : w.steps) {
        switch (step.op) {
        // Leaves the whole function; a break would only leave the switch and go on through the
        // unused slots.
        case L::End: return;
        case L::EffectOn: s.EffectOn(step.value); break;
        case L::EffectOff: s.EffectOff(step.value); break;
        case L::Sound: s.Sound(step.value); break;
        case L::StopSounds: s.StopSounds(); break;
        case L::Bend: s.Bend(step.value); break;
        case L::ShakeHead: s.PoseShakingHead(0, step.value); break;
        // With the table's value of 2 the pose lasts 2 to 4.
        case L::Pose16: s.Pose(16, step.value + S::R(3)); break;
        }
    }
}

// Id 4 walks to a random point of each box.
void WalkLawnRouteInBoxes(S& s) {
    for (const LawnWaypoint& w : kLawnRoute) {
        // Drawing x and y in separate statements fixes the order of the random draws, which is
        // unspecified between function arguments. The first box gives x 528 to 539; the tall one
        // gives y 235 to 284.
        const int32_t x = w.x + S::R(w.w);
        const int32_t y = w.y + S::R(w.h);
        s.WalkTo(x, y);
        LawnSteps(s, w);
    }
}

// The gopher-hole filler walks near each box's centre.
void WalkLawnRouteNearCentres(S& s) {
    for (const LawnWaypoint& w : kLawnRoute) {
        // For the tall row the formula would give the same result, 235 + 50 / 2 = 260, so the
        // constant has to follow that row if it moves. Any new box whose height isn't 12 would
        // also be sent to y 260.
        const int32_t cy = w.h == kNearBox ? w.y + w.h / 2 : kTallWaypointCentreY;
        WalkNear(s, w.x + w.w / 2, cy, w.w, w.h);
        LawnSteps(s, w);
    }
}

// Both lawn cells must be plain, open lawn.
bool LawnIsClear() {
    // Two sample points stand for the whole lawn; the waypoints themselves are not tested.
    constexpr int32_t kCells[][2] = {{326, 255}, {556, 260}};
    // One cell in a nonzero zone, or one that is blocked, is enough to refuse the lawn, and the
    // first such cell ends the test.
    for (const auto& c : kCells)
        if (g_WalkMap.GetZoneAt(c[0], c[1]) != 0 || g_WalkMap.IsBlocked(c[0], c[1])) return false;
    return true;
}

void ActivityPlayOnLawn(CVillager* v) {
    // Tested before the script is made, so on an occupied lawn there is no caption, no walk and no
    // Start.
    if (!LawnIsClear()) return;
    S s(v);
    s.Caption(eString_PlayingOnLawn);
    WalkLawnRouteInBoxes(s);
    s.Start();
}

// ---- Gopher holes ---------------------------------------------------------------------

constexpr int32_t kHoleX = 1727, kHoleY = 237;
constexpr int32_t kHeapX = 1711, kHeapY = 240;
// The two effects carry state between activities. Digging shows 11, then replaces it with 12 and
// leaves 12 on. Filling brings 11 back in place of 12 and finally switches 11 off, so neither
// remains.
constexpr int kHoleEffect = 11, kFilledEffect = 12;

void ActivityDigHoleToChina(CVillager* v) {
    S s(v);
    s.Caption(eString_DiggingAHoleToChina);
    WalkNear(s, kHoleX, kHoleY);
    s.Bend(4 + S::R(4));
    s.EffectOn(kHoleEffect);
    WalkNear(s, kHeapX, kHeapY);
    s.Anim("GettingNE", 4 + S::R(4));
    WalkNear(s, kHoleX, kHoleY);
    s.Bend(4 + S::R(4));
    WalkNear(s, kHeapX, kHeapY);
    // The new effect goes on before the old one goes off, so there is no step between them with
    // neither showing.
    s.EffectOn(kFilledEffect);
    s.EffectOff(kHoleEffect);
    s.Anim("GettingNE", 4 + S::R(4));
    // Digging in the wet costs three times the dirt, 30 instead of 10.
    s.Dirtiness(S::IsWet() ? 30 : 10);
    s.Energy(-3);
    s.Mood(1);
    s.Start();
}

void ActivityFillGopherHole(CVillager* v) {
    S s(v);
    s.Caption(eString_FillingAHole);
    WalkNear(s, kHoleX, kHoleY);
    s.Bend(4 + S::R(4));
    s.EffectOn(kHoleEffect);
    s.EffectOff(kFilledEffect);
    s.Work(3);
    s.Bend(4 + S::R(4));
    WalkNear(s, kHeapX, kHeapY);
    s.Anim("GettingNE", 4 + S::R(4));
    s.EffectOff(kHoleEffect);
    s.Work(3);
    s.Dirtiness(10);
    s.Energy(-3);
    // Draws 0 to 9 out of 0 to 99 pass, a one in ten chance. The new caption and all sixteen lawn
    // waypoints then join this same script, ahead of its single Start.
    if (S::R(100) < 10) {
        s.Caption(eString_PlayingOnLawn);
        WalkLawnRouteNearCentres(s);
    }
    s.Start();
}

// ---- Aerobics -------------------------------------------------------------------------

void ActivityDoAerobics(CVillager* v) {
    S s(v);
    const WorldPoint feet = s.Feet();
    const UsePoint p = S::FindUsePoint(eSpot::Television, feet.x, feet.y);
    // Without a television nothing is captioned or started.
    if (!p.found) return;
    s.Caption(eString_DoingAerobics);
    // A set that is already in use is left alone, and the villager goes straight to a place beside
    // it.
    if (!g_furnitureManager.IsInUse(p.serial)) {
        s.WalkTo(p);
        s.Bend(1);
        s.UseObject(p.serial, 35);  // left running for whoever watches next
    }
    const int32_t dx = 10 + S::R(10);
    const int32_t dy = 10 + S::R(10);
    // Stands 10 to 19 away on both axes. With p.x at 500 and dx at 15, direction 2 gives x 485 and
    // any other direction 515; y is always increased.
    s.WalkTo(p.direction != 2 ? p.x + dx : p.x - dx, p.y + dy);
    if (S::R(100) >= 50)
        s.Anim("ThrillerDanceN", 5 + S::R(10));
    else
        s.Monkey(5 + S::R(10));
    // A separate draw from the one above, so the twirl can follow either the dance or the monkey
    // step.
    if (S::R(100) < 50) s.JoyTwirl(3 + S::R(10));
    s.Jump(10);
    s.Jump(20);
    s.Jump(30);
    s.Monkey(5 + S::R(10));
    s.Bend(4 + S::R(5));
    s.Energy(-3);
    s.Mood(1);
    s.Dirtiness(1);
    s.Cheer(2 + S::R(5));
    s.Start();
}

// ---- Clearing up after a meal ---------------------------------------------------------

void ClearingNeeds(S& s) {
    // Shared by both ways out of ActivityClearMealTable, so the early exit changes the needs by
    // the same amounts.
    s.Mood(1);
    s.Energy(-2);
    s.Dirtiness(4);
}

// One trip from the table to the sink. Prop 64 is held only between the two, and effect 48 is
// switched on at the end of the trip.
void CarryDishes(S& s, bool tableCleared) {
    s.WalkToSpot(eSpot::SnackCorner);
    s.Pose(13, 1 + S::R(2));
    s.Pose(10, 1 + S::R(2));
    if (tableCleared) s.EffectOff(34);
    s.HoldProp(64);
    s.WalkToSpot(eSpot::KitchenSink);
    s.Sound(eSound_Dishes);
    s.DropProp();
    s.EffectOn(48);
}

void ActivityClearMealTable(CVillager* v) {
    S s(v);
    // This path empties the queue and changes the needs, but returns without a caption or a Start.
    if (g_VillagerManager.FindVillagerDoing(eActivity_PrepareMeal)) {  // someone is still at the table
        s.ClearQueue();
        ClearingNeeds(s);
        return;
    }
    s.Caption(eString_CleaningUpMeal);
    CarryDishes(s, false);
    CarryDishes(s, false);
    // Only the third trip passes true, so effect 34 stays on until the last load is picked up.
    CarryDishes(s, true);
    ClearingNeeds(s);
    s.Start();
    ClearingNeeds(s);
}

// ---- Laundry --------------------------------------------------------------------------

// Pose facing the machine or basket by its direction.
int FacingPose(const UsePoint& p) { return p.direction == 0 ? 13 : 10; }

// The pose is passed in so that the villager keeps facing the same machine through both presses.
// Each press has its own wait of 2 or 3.
void PressButtons(S& s, int pose) {
    s.Pose(pose, 2 + S::R(2));
    s.Sound(eSound_ButtonSwitch);
    s.Pose(pose, 2 + S::R(2));
    s.Sound(eSound_ButtonSwitch);
}

void ActivityDoLaundry(CVillager* v) {
    S s(v);
    const WorldPoint feet = s.Feet();
    const UsePoint basket = S::FindUsePoint(eSpot::TowelRack, feet.x, feet.y, false);
    // Local names and spot codes don't match one to one: washer is looked up as LaundryBasket and
    // dryer as Washer. Go by the spot code when changing where the villager walks. All five
    // lookups start from the same feet position, taken before any walking.
    const UsePoint washer = S::FindUsePoint(eSpot::LaundryBasket, feet.x, feet.y);
    const UsePoint dryer = S::FindUsePoint(eSpot::Washer, feet.x, feet.y);
    const UsePoint bed = S::FindUsePoint(eSpot::Bed, feet.x, feet.y);
    const UsePoint hamper = S::FindUsePoint(eSpot::ChildrensBed, feet.x, feet.y);
    // The washer is the one place this chore can't do without. Basket, bed and hamper are skipped
    // when not found, and the dryer part is optional.
    if (!washer.found) {
        s.ClearQueue();
        return;
    }
    s.Caption(eString_DoingLaundry);
    for (const UsePoint* pick : {&basket, &bed, &hamper}) {
        if (!pick->found) continue;
        s.WalkTo(*pick);
        // The comparison is by address. The basket comes first, before any laundry is held; at the
        // later stops the load is put down before bending and prop 5 is taken up again afterwards.
        if (pick != &basket) s.DropProp();
        s.Pose(FacingPose(*pick), 2);
        s.Bend(1);
        s.Work(3);
        s.HoldProp(5);
    }
    s.WalkTo(washer);
    s.Work(2);
    s.DropProp();
    PressButtons(s, FacingPose(washer));
    s.Work(3);
    // The washer counts as used until ReleaseObject below, so keep the two paired and add no
    // return between them.
    s.UseObject(washer.serial, 1);
    s.Sound(eSound_Laundry);
    s.Work(3 + S::R(3));
    s.Pose(0, 5 + S::R(5));
    s.ReleaseObject(washer.serial);
    // Without a dryer the script goes straight to the needs. With one, prop 2 is taken from the
    // washer and put down after the dryer's buttons are pressed.
    if (dryer.found) {
        s.Anim("Bend", 2 + S::R(4), 0.02f);
        s.HoldProp(2);
        s.WalkTo(dryer);
        s.Anim("Bend", 2 + S::R(4), 0.02f);
        PressButtons(s, FacingPose(dryer));
        s.Work(3);
        s.Sound(eSound_Laundry);
        s.DropProp();
        s.Pose(0, 5 + S::R(5));
        s.Work(3 + S::R(3));
    }
    s.Energy(-3);
    s.Dirtiness(5);
    s.Mood(2);
    s.Start();
}

void ActivityDoKungFu(CVillager* v) {
    S s(v);
    s.Caption(eString_DoingKungFu);
    WalkNear(s, 540, 319, 40, 38);
    s.Bend(2);
    s.Anim("MartialArtsNW", 6);
    WalkNear(s, 460, 319, 40, 38);
    s.Anim("MartialArtsNE", 6);
    // Each pass crosses to x 625 and returns to x 460, so the walk after the loop makes a third
    // crossing before the closing move.
    for (int i = 0; i < 2; ++i) {
        WalkNear(s, 625, 316, 50, 26);
        s.Anim("GettingNE", 4);
        WalkNear(s, 460, 319, 40, 38);
        s.Anim("GettingNW", 4);
    }
    WalkNear(s, 625, 316, 50, 26);
    s.Anim("MartialArtsNE", 6);
    s.Start();
}

// ---- Dusting --------------------------------------------------------------------------

// Furniture to dust, in the order the candidates are listed: spot code and search radius
// (0: any distance).
struct DustRow {
    eSpot code;
    int32_t radius;
};
// ActivityDustFurniture sizes its candidate array from this table, so a new row needs no other
// change.
constexpr DustRow kDustable[] = {
    {eSpot::ReadingSeat, 3000},
    {eSpot::Organising, 0},
    {eSpot::MagazineRack, 3000},
    {eSpot::Bar, 0},
};

void ActivityDustFurniture(CVillager* v) {
    S s(v);
    s.Caption(eString_DustingFurniture);
    s.WalkToSpot(eSpot::FloorCleaningStart);
    s.Work(3);
    s.HoldProp(42);
    s.WalkToSpot(eSpot::CollectionDrawer);
    s.Sound(eSound_Sweeping);
    s.Anim("SwingArm", 2 + S::R(2));
    const WorldPoint feet = s.Feet();
    eSpot candidates[std::size(kDustable)];
    int n = 0;
    // Packs the codes that were found to the front. If only the first and third rows are found, n
    // is 2 and the list holds ReadingSeat and MagazineRack; slots from n on stay uninitialised.
    for (const DustRow& row : kDustable)
        if (S::FindUsePoint(row.code, feet.x, feet.y, true, row.radius).found) candidates[n++] = row.code;
    for (int i = 0; i < 3; ++i) {
        const int pick = S::R(n);  // drawn even with nothing to dust
        // Must come before the array is read, since with n at 0 no slot holds a value. The three
        // rounds draw independently, so the same piece may be dusted more than once.
        if (n == 0) continue;
        s.WalkToSpot(candidates[pick]);
        s.Sound(eSound_Sweeping);
        s.Anim("SwingArm", 4 + S::R(5));
    }
    s.DropProp();
    s.Start();
}

// ---- Brushing teeth -------------------------------------------------------------------

void ActivityBrushTeeth(CVillager* v) {
    S s(v);
    const bool young = s.Age() < kAdultSinkAge;
    // Tries to take one of the sinks. When all are held, a villager younger than 360 overwrites a
    // random holder, while one of exactly 360 or older gives up. A negative result means no sink
    // was obtained.
    const int entry = s.TakeEntry({SpotBlocks::kSinks, eEntryStart::NameIndex,
                                   young ? eWhenAllHeld::OverwriteRandom : eWhenAllHeld::GiveUp, S::SinkCount()});
    // The complaint is a complete script with its own Start, and it returns before the sink row is
    // looked up, so a negative entry never becomes an index.
    if (entry < 0) {
        s.Caption(eString_BehaviorNoSinkFree);
        s.WalkToSpot(eSpot::BathroomDoor);
        s.Pose(15, 1);
        s.Sound(s.Voice(eSound_Femaleno8, eSound_Maleno8));
        s.StopSounds();
        s.PoseShakingHead(0, 3);
        for (int i = 0; i < 3; ++i) s.Jump(10);
        s.Start();
        return;
    }
    // The entry number counts from the start of the sinks' block, not from zero. If the block
    // began at 20, entry 21 would select row 1. The row keeps each sink's spot and tap effect
    // together.
    const SinkRow& sink = kSinkRows[entry - SpotBlocks::kSinks.first];
    s.Caption(eString_BrushingTeeth);
    s.WalkToSpot(sink.spot);
    s.Pose(13, 1);
    s.EffectOn(sink.tapEffect);
    s.Work(1 + S::R(2));
    for (int i = 0; i < 2; ++i) {
        s.Sound(eSound_BrushTeeth);
        s.Anim("Sweeping", 2);
    }
    s.Sound(eSound_BrushTeeth);
    s.Work(3 + S::R(3));
    s.Pose(13, 2);
    // Placed after the last pose at the sink, so the reservation is given up once the brushing
    // steps have been added.
    s.ReleaseReservations();
    s.Dirtiness(-5);
    s.Start();
}

// ---- Low moods ------------------------------------------------------------------------

void ActivityFeelDepressed(CVillager* v) {
    S s(v);
    // Drawn before the ownership test, so it uses up a random number even on the paths that ignore
    // it. Moving it would change the sequence of later draws.
    const int a = S::R(100);
    s.Caption(eString_FeelingDepressed);
    if (S::Owns(227)) {
        // An independent 15 in 100 chance, so the knocking can come before any of the three places
        // below.
        if (S::R(100) < 15) {
            s.Sound(eSound_Knocking);
            s.Anim("Knocking", 3, 0.2f);
        }
        // Splits 0 to 99 into 0 to 32, 33 to 65 and 66 to 99, giving 33, 33 and 34 chances in 100.
        // The last range is the slow tour of the kitchen.
        if (a < 33) {
            WalkNear(s, 724, 475, 34, 26, kSlowWalk);
            s.PoseHead(2, 30 + S::R(20), 11);
        } else if (a < 66) {
            s.WalkTo(1370, 1489, kSlowWalk);
            s.PoseHead(2, 30 + S::R(20), 11);
        } else {
            s.WalkToSpot(eSpot::KitchenSink, kSlowWalk);
            s.EffectOn(16);
            s.Work(3);
            s.WalkToSpot(eSpot::Fridge, kSlowWalk);
            s.EffectOn(3);
            s.PoseHead(0, 3 + S::R(3), 0);
            s.WalkToSpot(eSpot::Worktop, kSlowWalk);
            s.PoseShakingHead(0, 3);
            s.WalkToSpot(eSpot::SnackCorner, kSlowWalk);
            s.PoseHead(0, 20 + S::R(20), 11);
        }
    } else if (S::R(100) < 50) {
        s.WalkTo(976, 1349, kSlowWalk);
        s.Anim("SitSHeadDown", 4 + S::R(8), 0.02f);
    } else {
        s.WalkTo(1663, 926, kSlowWalk);
        s.PoseFacing(0, 30 + S::R(20), 3, 3);
    }
    s.Start();
}

// Holds three places because ActivityFeelVerySick picks with S::R(3); change both together.
constexpr int32_t kScaredSpots[][2] = {{800, 1426}, {676, 1494}, {1016, 1503}};

void ActivityFeelVerySick(CVillager* v) {
    S s(v);
    s.Caption(eString_FeelingVerySick);
    // Chosen once, so the villager complains with the same sound at the start and again on
    // arrival.
    const int whine = s.Voice(eSound_FemaleWhiney, eSound_MaleWhiney_01);
    s.Sound(whine);
    // Reserves the bed rather than merely finding it, as the laundry does. If none can be had, the
    // villager sits at one of the scared spots for 50 to 99 instead of sleeping for 100 to 199.
    const UsePoint bed = s.ReserveUsePoint(eSpot::Bed);
    if (bed.found) {
        s.WalkTo(bed, kSlowWalk);
        s.Sound(whine);
        s.Anim("Sigh", 3);
        // Pose and sleep animation must agree on the side: direction 1 uses the W animation, and
        // every other direction uses E.
        if (bed.direction == 1) {
            s.Pose(23, 5 + S::R(8));
            s.Anim("UnrestfulSleepW", 100 + S::R(100));
        } else {
            s.Pose(9, 5 + S::R(8));
            s.Anim("UnrestfulSleepE", 100 + S::R(100));
        }
        s.WalkToSpot(eSpot::Bed);
    } else {
        const auto& spot = kScaredSpots[S::R(3)];
        s.WalkTo(spot[0], spot[1], kSlowWalk);
        s.Sound(whine);
        s.Anim("ScaredSitting", 50 + S::R(50));
    }
    s.Start();
}

void ActivityAdmireBirdBath(CVillager* v) {
    S s(v);
    s.Caption(eStringAdmiringBirdBath);
    WalkNear(s, 1692, 1696, 20, 20);
    s.Pose(10, 1);
    s.Pose(0, 5 + S::R(10));
    // Optional second and third looks, each turning to pose 10 and back to 0. The twirl below has
    // its own draw, so either, both or neither may happen.
    if (S::R(100) < 50) {
        for (int i = 0; i < 2; ++i) {
            s.Pose(10, 1 + S::R(2));
            s.Pose(0, 1 + S::R(2));
        }
    }
    if (S::R(100) < 50) s.JoyTwirl(1 + S::R(3));
    s.Start();
}

}  // namespace

// The activity functions have internal linkage, so this table is how they are reached from
// outside. A new activity needs a line here as well as its function.
void RegisterYardPlayChoresScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_TestBevmacChunk, ActivityTestBevmacChunk);
    r.Plain(eActivity_FillGopherHole, ActivityFillGopherHole);
    r.Plain(eActivity_DoAerobics, ActivityDoAerobics);
    r.Plain(eActivity_PlayOnLawn, ActivityPlayOnLawn);
    r.Plain(eActivity_ClearMealTable, ActivityClearMealTable);
    r.Plain(eActivity_DoLaundry, ActivityDoLaundry);
    r.Plain(eActivity_DoKungFu, ActivityDoKungFu);
    r.Plain(eActivity_DustFurniture, ActivityDustFurniture);
    r.Plain(eActivity_BrushTeeth, ActivityBrushTeeth);
    r.Plain(eActivity_FeelDepressed, ActivityFeelDepressed);
    r.Plain(eActivity_FeelVerySick, ActivityFeelVerySick);
    r.Plain(eActivity_DigHoleToChina, ActivityDigHoleToChina);
    r.Plain(eActivity_AdmireBirdBath, ActivityAdmireBirdBath);
    r.Plain(eActivity_BrushTeeth, ActivityBrushTeeth);  // the table lists the teeth twice
}

namespace {
// Holds every name passed to Anim above. They are plain strings, so the compiler won't notice a
// spelling that differs between a script and this list.
const char* const kAnims[] = {"Sit In Chair NW", "GettingNE",   "GettingNW", "ThrillerDanceN", "Bend",
                              "MartialArtsNW",   "MartialArtsNE", "SwingArm", "Sweeping",      "Knocking",
                              "SitSHeadDown",    "Sigh",        "UnrestfulSleepW", "UnrestfulSleepE", "ScaredSitting"};
// Covers the captions given by id. The bevmac test passes literal text, so it has no entry.
const int kStrings[] = {eString_FillingAHole, eString_DiggingAHoleToChina, eString_DoingAerobics, eString_BrushingTeeth,
                        eString_PlayingOnLawn, eString_CleaningUpMeal, eString_DoingLaundry, eString_DoingKungFu,
                        eString_DustingFurniture, eString_FeelingDepressed, eString_FeelingVerySick,
                        eString_BehaviorNoSinkFree, eStringAdmiringBirdBath};
// Not simply a copy of the Sound calls: eSound_Kiss, for one, is named by no script above, and the
// lawn route gives its sounds as bare numbers.
const int kSounds[] = {eSound_DirtCrunch2, eSound_Kiss, eSound_Femaleno8, eSound_Maleno8, eSound_Ohkid2,
                       eSound_Sweeping, eSound_BrushTeeth, eSound_ButtonSwitch, eSound_Laundry, eSound_Dishes,
                       eSound_FemaleWhiney, eSound_Knocking, eSound_MaleWhiney_01};
// When checking this against the scripts, remember that 5 to 10 come from kLawnRoute, and that the
// tap effects come from kSinkRows rather than from literals here.
const int kEffects[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 16, 34, 48, 75, 76};
const int kItems[] = {227, 230};
}  // namespace

// A const object at namespace scope has internal linkage by default; extern makes this one visible
// to other source files. The designated initialisers must stay in the order the struct declares
// its members.
extern const CScriptUses kYardPlayChoresScriptUses{.file = "ActivitiesYardPlayChores",
                                                   .anims = kAnims,
                                                   .strings = kStrings,
                                                   .sounds = kSounds,
                                                   .effects = kEffects,
                                                   .items = kItems};
