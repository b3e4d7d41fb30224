// Beds, rest and leisure: sleeping, the hammock, a magazine, the patio, toys, the pool, the
// foundation and homework.
#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"

namespace {

// Gives 0 to n - 1, and the code depends on it: kFlops[Draw(4)] and kCorners[Draw(3)] index arrays
// of exactly 4 and 3 entries. The draw is made while the queue is built, not when a command plays.
inline int32_t Draw(int32_t n) { return CScript::R(n); }

constexpr float kSlow = 0.02f;
constexpr int kNowhereToSit = eString_SayNoSeat;
constexpr int kSplash = 38;  // floating kind

// ---- Sleeping (53, 54, 55) -----------------------------------------------------------------

// Walks to a full bed and shakes the head there.
void RefuseAtFullBed(CScript& s, const UsePoint& full) {
    // For a place that exists but could not be reserved. Its found is false while x and y are
    // still filled in, so the walk uses the bare coordinates; callers check the spot code first.
    s.Caption(eString_GettingSomeSleep);
    s.WalkTo(full.x, full.y);
    s.ShowNoticeIfSelected(kNowhereToSit);
    s.PoseShakingHead(0, 3);
    s.Start();
}

// The night's sleep at a reserved place, then up and off its zone.
void SleepAt(CScript& s, const UsePoint& at, bool northEast, float neSpeed, float nwSpeed, eSpot wakeZone) {
    // Expects a place that the caller has already reserved. northEast chooses the settling pose
    // and the sleep animation together, and only the speed that belongs to the chosen side is
    // used.
    s.Caption(eString_GettingSomeSleep);
    s.WalkTo(at);
    if (northEast) {
        s.Pose(23, 10 + Draw(10));
        // Settling takes 10 to 19 and the sleep itself 360 to 539. The energy comes after both, so
        // a villager woken early does not get the 10.
        s.Anim("SleepNE", 360 + Draw(180), neSpeed);
    } else {
        s.Pose(9, 10 + Draw(10));
        s.Anim("SleepNW", 360 + Draw(180), nwSpeed);
    }
    s.WalkToSpot(wakeZone);
    s.Work(1);
    s.Energy(10);
    s.Dirtiness(2);
    s.Start();
}

// 53: a bed, else a seat. Only a bed that exists but is full is walked to; without any bed
// the villager gives up.
void ActivitySleepInBed(CVillager* v) {
    CScript s(v);
    const UsePoint bed = s.ReserveUsePoint(eSpot::Bed);
    // The seat is asked for only when no bed was free, so one villager does not hold a bed and a
    // seat at once. An empty UsePoint stands in for the seat otherwise.
    const UsePoint seat = bed.found ? UsePoint{} : s.ReserveUsePoint(eSpot::ReadingSeat);
    const UsePoint& place = bed.found ? bed : seat;
    if (place.found) {
        const bool northEast = place.direction == 1 || place.direction == 3;
        // place.spot makes the villager get up onto the zone of whatever was slept on, bed or
        // seat.
        SleepAt(s, place, northEast, kSlow, 0.0f, place.spot);
    } else if (bed.spot == eSpot::Bed) {
        // Reached only when the seats have failed too. A spot code of Bed with found false tells a
        // full bed from a house with none.
        RefuseAtFullBed(s, bed);
    } else {
        s.ClearQueue();
    }
}

// Has the same three outcomes as ActivitySleepInBed, sleeping, refusing or giving up, but looks
// only for a children's bed and does not fall back on a seat.
void ActivitySleepInBed96(CVillager* v) {
    CScript s(v);
    const UsePoint bed = s.ReserveUsePoint(eSpot::ChildrensBed);
    if (bed.found)
        SleepAt(s, bed, bed.direction == 1, kSlow, kSlow, eSpot::Bed);
    else if (bed.spot == eSpot::ChildrensBed)
        RefuseAtFullBed(s, bed);
    else
        s.ClearQueue();
}

void SleepNE(CScript& s, uint32_t settle) {
    // Settling pose and sleep for one side; the caller draws the settling time and the sleep takes
    // 80 to 159, far less than the night in SleepAt.
    s.Pose(23, settle);
    s.Anim("SleepNE", 80 + Draw(80));
}
void SleepNW(CScript& s, uint32_t settle) {
    // The counterpart for the other side, which settles with LieDown instead of a fixed pose.
    s.LieDown(settle);
    s.Anim("SleepNW", 80 + Draw(80));
}

// 55 never refuses: a bed, the other bed, a seat, or the floor of a fixed area.
void ActivitySleepAnywhere(CVillager* v) {
    CScript s(v);
    s.Caption(eString_GettingSomeSleep);
    // Each reservation is tried only if the one before it failed, so at most one place is taken.
    // The variables of the earlier tests stay in scope down the chain, which lets the later
    // branches read seat.
    if (const UsePoint bed = s.ReserveUsePoint(eSpot::ChildrensBed); bed.found) {
        s.WalkTo(bed);
        if (bed.direction != 0) {
            s.WalkTo(bed.x, bed.y - 20);
            SleepNE(s, 6 + Draw(10));
        } else {
            // A second, short walk moves the villager from the use point onto the bed. With the
            // use point at (600, 500) and direction 0 it ends at (590, 490).
            s.WalkTo(bed.x - 10, bed.y - 10);
            SleepNW(s, 6 + Draw(10));
        }
    } else if (const UsePoint other = s.ReserveUsePoint(eSpot::Bed); other.found) {
        s.WalkTo(other);
        if (other.direction != 0) {
            s.WalkTo(other.x + 8, other.y - 10);
            SleepNE(s, 6 + Draw(10));
        } else {
            s.WalkTo(other.x - 8, other.y - 10);
            SleepNW(s, 6 + Draw(8));
        }
    } else if (const UsePoint seat = s.ReserveUsePoint(eSpot::ReadingSeat); !seat.found) {
        // The floor is a rectangle with x from 1682 to 1821 and y from 1026 to 1065. No place is
        // reserved, there is no settling pose, and the side is an even draw.
        const int32_t x = 1682 + Draw(140);
        const int32_t y = 1026 + Draw(40);
        s.WalkTo(x, y);
        s.Anim(Draw(100) >= 50 ? "SleepNE" : "SleepNW", 80 + Draw(80));
    } else if (seat.direction == 1 || seat.direction == 2) {
        s.WalkTo(seat.x - 20, seat.y - 30);
        SleepNW(s, 6 + Draw(8));
    } else {
        s.WalkTo(seat.x, seat.y - 20);
        SleepNE(s, 6 + Draw(10));
    }
    s.Energy(10);
    s.Happiness(5);
    s.Start();
}

// ---- Jumping on a bed (85) ----------------------------------------------------------------------

void Flop(CScript& s) {
    // Four equally likely ways to land. A further name has to raise the 4 in Draw and be added to
    // kAnims.
    static const char* const kFlops[] = {"Sit NW", "Sit NE", "Swim On Back", "Lie SW"};
    s.Anim(kFlops[Draw(4)], 1, kSlow);
}
void Jumps(CScript& s, int n) {
    // Each jump draws its own height, from 10 to 24. The helper of the same name in the repairs
    // file is separate, as both are in unnamed namespaces.
    for (int i = 0; i < n; ++i) s.Jump(10 + Draw(15));
}
void MaybeGiggle(CScript& s) {
    if (Draw(100) < 50) s.Sound(eSound_Giggles);
}

// Chooses the bed first, then pushes one fixed routine of 19 jumps, three flops and one sure
// giggle, with four more giggles at even odds.
void ActivityJumpOnBed(CVillager* v) {
    CScript s(v);
    const WorldPoint feet = s.Feet();
    if (const UsePoint bed = CScript::FindUsePoint(eSpot::Bed, feet.x, feet.y, false); bed.found) {
        s.Caption(eString_JumpingOnBed);
        // The side depends on how the bed faces: for a bed point at (1000, 900) the target is near
        // (965, 845) when direction is not 0, and near (1035, 845) when it is.
        s.WalkToFreeSpotNear(bed.direction != 0 ? bed.x - 35 : bed.x + 35, bed.y - 55, 5, 5);
    } else if (CScript::FindUsePoint(eSpot::ChildrensBed, feet.x, feet.y, false).found) {
        s.Caption(eString_JumpingOnBed);
        s.WalkToSpot(eSpot::ChildrensBed);
    } else {
        // Without either kind of bed the villager gives up; the return keeps the jumps from being
        // pushed into the cleared queue.
        s.ClearQueue();
        return;
    }
    Jumps(s, 3);
    s.Sound(eSound_Giggles);
    Flop(s);
    Jumps(s, 2);
    MaybeGiggle(s);
    Jumps(s, 1);
    // The energy is taken in three parts of 2 along the routine, so a villager called away early
    // has paid only for the jumps already made.
    s.Energy(-2);
    Jumps(s, 2);
    MaybeGiggle(s);
    Flop(s);
    Jumps(s, 2);
    s.Energy(-2);
    Jumps(s, 3);
    MaybeGiggle(s);
    Jumps(s, 4);
    MaybeGiggle(s);
    Flop(s);
    Jumps(s, 2);
    s.Energy(-2);
    s.Mood(3);
    s.Start();
}

// ---- The hammock (35, 36) -------------------------------------------------------------------

constexpr int kHammockEntry = 20;

// Tests the entry before claiming it. If it is taken, the villager only shakes the head and loses
// 1 mood, and no claim is made that would need to be given back.
void ActivityHammockReserved(CVillager* v) {
    CScript s(v);
    if (!CScript::IsEntryFree(kHammockEntry)) {
        s.Pose(16, 3);
        s.PoseShakingHead(0, 3);
        s.Mood(-1);
        s.Start();
        return;
    }
    // The 4 is the number of commands pushed between Closing and Start: dirtiness, mood, energy
    // and the release. Adding or removing one there means changing this number too.
    s.KeepForClosing(4);
    s.Caption(eString_RelaxingInHammock);
    // Claimed while the script is built, before the walk, so a second villager who tests the entry
    // meanwhile finds it taken.
    s.ClaimEntry(kHammockEntry);
    s.WalkToSpot(eSpot::Hammock);
    s.Pose(9, 10);
    s.Anim("SleepNW", 180 + Draw(180), kSlow);
    s.Closing();
    s.Dirtiness(4);
    s.Mood(1);
    s.Energy(2);
    s.ReleaseReservations();
    s.Start();
}

// Uses a reservation of the use point instead of the numbered entry. The rewards lie inside the
// found branch, so a villager who finds the hammock taken gains nothing and only shows the notice.
void ActivityHammock(CVillager* v) {
    CScript s(v);
    const UsePoint hammock = s.ReserveUsePoint(eSpot::Hammock);
    s.Caption(eString_RelaxingInHammock);
    if (hammock.found) {
        s.WalkTo(hammock);
        if (hammock.direction != 1)
            s.Pose(23, 10 + Draw(10));
        else
            s.LieDown(10 + Draw(10));
        s.Dirtiness(4);
        s.Mood(1);
        s.Energy(2);
    } else {
        s.WalkToSpot(eSpot::Hammock);
        s.ShowNoticeIfSelected(kNowhereToSit);
        s.PoseShakingHead(0, 4);
    }
    s.Start();
}

// ---- A magazine (51) -----------------------------------------------------------------------

void ActivityReadMagazine(CVillager* v) {
    CScript s(v);
    s.Caption(eString_ReadingMagazine);
    const WorldPoint feet = s.Feet();
    // The rack is optional: without one the villager skips the walk and the page sound, and still
    // goes on to look for a seat with the magazine in hand.
    if (const UsePoint rack = CScript::FindUsePoint(eSpot::MagazineRack, feet.x, feet.y, false); rack.found) {
        s.WalkTo(rack);
        s.Work(1 + Draw(2));
        s.Sound(eSound_PageTurn);
        s.Pose(rack.direction != 0 ? 10 : 13, 1 + Draw(2));
    }
    s.HoldProp(49);
    const UsePoint seat = s.ReserveUsePoint(eSpot::ReadingSeat);
    if (seat.found) {
        // The pose follows the seat's direction, 9 for 0 and 2 and 23 for the others. It is held
        // three times for 5 to 9, so the reading takes 15 to 27 in all.
        const int32_t pose = seat.direction == 0 || seat.direction == 2 ? 9 : 23;
        s.WalkTo(seat);
        s.Pose(pose, 5 + Draw(5));
        s.Sound(eSound_PageTurn);
        s.Pose(pose, 5 + Draw(5));
        if (Draw(100) < 70) s.Sound(s.Voice(eSound_HmmFemale3, eSound_HmmMale3));
        s.Pose(pose, 5 + Draw(5));
        s.StopSounds();
        s.WalkToSpot(eSpot::MagazineRack);
        s.Sound(eSound_PageTurn);
        s.Work(3);
        s.Mood(1);
        s.DropProp();
        s.StopSounds();
        // The seat is given back after the magazine has been returned to the rack, just before
        // Start.
        s.ReleaseReservations();
        s.Start();
    } else if (seat.spot == eSpot::ReadingSeat) {
        // All seats are taken: found is false but the spot code is set. The villager still walks
        // over, shakes the head and loses 1 mood.
        s.WalkToSpot(eSpot::ReadingSeat);
        s.Pose(10, 1 + Draw(2));
        s.PoseShakingHead(16, 1 + Draw(3));
        s.Mood(-1);
        s.Start();
    } else {
        s.ClearQueue();  // what was pushed above goes too
    }
}

// ---- The patio (56) -------------------------------------------------------------------------

// A walk to (x + R(w), y + R(h)).
struct Waypoint {
    int32_t x, w, y, h;
};
void WalkVia(CScript& s, const Waypoint& p) {
    // The two draws are separate statements because C++ does not fix the order in which call
    // arguments are evaluated. Unlike WalkToPlace in the repairs file there is no test for 0, so w
    // and h must be at least 1.
    const int32_t x = p.x + Draw(p.w);
    const int32_t y = p.y + Draw(p.h);
    s.WalkTo(x, y);
}

constexpr Waypoint kPatioGate{208, 12, 1615, 12};
constexpr Waypoint kPatioDoor{166, 2, 1575, 12};

// The path from the door to a chair; the last point is the seat.
struct PatioChair {
    int entry;
    Waypoint path[3];
    // Counts the points in use. The second chair has an empty third point, and its 2 keeps the
    // loops from walking to it.
    int steps;
};
constexpr PatioChair kChair1{21, {{140, 12, 1550, 12}, {138, 12, 1516, 12}, {120, 8, 1504, 6}}, 3};
constexpr PatioChair kChair2{22, {{131, 12, 1558, 12}, {100, 12, 1555, 12}, {}}, 2};
constexpr int kPatioLight = 39;

void ActivityEnjoyPatio(CVillager* v) {
    CScript s(v);
    s.Caption(eString_EnjoyingBackyard);
    const bool prefersChair1 = s.Pref(2) == 1;
    const PatioChair& first = prefersChair1 ? kChair1 : kChair2;
    const PatioChair& second = prefersChair1 ? kChair2 : kChair1;
    // The preferred chair is tested first and the other one only if that is taken; with both taken
    // the pointer stays null and the villager turns away below.
    const PatioChair* chair = CScript::IsEntryFree(first.entry)    ? &first
                              : CScript::IsEntryFree(second.entry) ? &second
                                                                   : nullptr;
    if (!chair) {
        s.Pose(15, 1);
        s.PoseShakingHead(0, 1);
        s.Start();
        return;
    }
    // One command, the release, stands between Closing and Start, hence the 1.
    s.KeepForClosing(1);
    s.ClaimEntry(chair->entry);
    const bool lightOn = CScript::EffectActive(kPatioLight);
    WalkVia(s, kPatioGate);
    WalkVia(s, kPatioDoor);
    if (!lightOn) {
        s.Anim("GettingNE", 3);
        s.EffectOn(kPatioLight);
    }
    for (int i = 0; i < chair->steps; ++i) WalkVia(s, chair->path[i]);
    s.Anim("Sit In Chair NE", 30 + Draw(20), 0.01f);
    // The way back starts at the point before the seat. For the first chair that is points 1 and
    // 0, for the second only point 0.
    for (int i = chair->steps - 2; i >= 0; --i) WalkVia(s, chair->path[i]);
    WalkVia(s, kPatioDoor);
    if (lightOn) {
        s.Anim("GettingNE", 3);
        s.EffectOff(kPatioLight);
    }
    WalkVia(s, kPatioGate);
    // The chair is given back at the end, so it is not held until the next clearing.
    s.Closing();
    s.ReleaseReservations();
    s.Start();
}

// ---- Toys (33) ------------------------------------------------------------------------------

void KidSound(CScript& s) { s.Sound(eSound_Ohkid_First + Draw(13)); }

void ActivityPlayWithToys(CVillager* v) {
    CScript s(v);
    const WorldPoint feet = s.Feet();
    // Without a toy box the script returns before the caption, and no command has been pushed.
    if (!CScript::FindUsePoint(eSpot::ToyBox, feet.x, feet.y, true).found) return;
    s.Caption(eString_PlayingWithToys);
    s.WalkToSpot(eSpot::ToyBox);
    s.Bend(4 + Draw(10));
    s.Sound(eSound_Giggles);
    s.Jump(10);
    s.Jump(20);
    s.Jump(10);
    // Three or four walks to the same zone before the game is chosen.
    const int walks = 3 + Draw(2);
    for (int i = 0; i < walks; ++i) s.WalkToSpot(eSpot::ToyBox);
    // Six games with equal chances; default stands for 5. A new case needs a larger number in
    // Draw, or it is not reached.
    switch (Draw(6)) {
    case 0:
        s.Bend(4 + Draw(10));
        s.Sound(eSound_Giggles);
        s.JoyTwirl(3 + Draw(5));
        break;
    case 1:
        s.Bend(4 + Draw(10));
        KidSound(s);
        s.Bend(4 + Draw(6));
        s.TwirlCCW(3 + Draw(3));
        s.Sound(eSound_Giggles);
        break;
    case 2:
        s.Sound(eSound_Giggles);
        s.Bend(5 + Draw(4));
        s.Jump(10);
        s.Jump(20);
        s.Jump(10);
        break;
    case 3:
        s.Sound(eSound_Giggles);
        s.Anim("StompingE", 2 + Draw(4), kSlow);
        s.Jump(10);
        s.Anim("StompingW", 2 + Draw(4), kSlow);
        s.Jump(10);
        break;
    case 4:
        KidSound(s);
        s.Pose(17, 4 + Draw(6));
        s.WalkToSpot(eSpot::ToyBox);
        s.Pose(18, 4 + Draw(6));
        break;
    default:
        KidSound(s);
        s.Pose(17, 4 + Draw(6));
        KidSound(s);
        s.Pose(17, 4 + Draw(6));
        break;
    }
    s.Start();
}

// ---- The pool (215), the foundation (32), homework (86) ----------------------------------------

void ActivityPlayInPool(CVillager* v) {
    CScript s(v);
    s.Caption(eString_PlayingInPool);
    s.WalkToSpot(eSpot::WaterEdge);
    s.Anim("Bend", 1 + Draw(2), kSlow);
    s.Pose(1, 3);
    s.Sound(eSound_StepInWater);
    s.Pose(1, 2);
    s.Sound(eSound_StepInWater);
    s.Sound(eSound_StepInWater);
    s.Sound(eSound_Splash1);
    s.SpawnEffectAtSelf(kSplash, 10, 10);
    // Between 5 and 9 rounds, each drawn on its own, so a move may come twice running. Draw(7)
    // gives 0 to 6, and the 6 falls to default.
    const int rounds = 5 + Draw(5);
    for (int i = 0; i < rounds; ++i) {
        switch (Draw(7)) {
        case 0: s.JoyTwirl(3 + Draw(6)); break;
        case 1: s.Anim("ThrillerDanceN", 3 + Draw(6)); break;
        case 2: s.Monkey(3 + Draw(6)); break;
        case 3: s.Anim("MartialArtsNE", 3 + Draw(6)); break;
        case 4:
            s.Anim("GettingNW", 1 + Draw(2));
            s.Sound(eSound_StepInWater);
            s.Anim("GettingNW", 1 + Draw(2));
            s.Sound(eSound_StepInWater);
            break;
        case 5:
            for (int j = 0; j < 3; ++j) {
                s.Jump(15);
                s.Sound(eSound_StepInWater);
            }
            break;
        default: s.Anim("MartialArtsNW", 3 + Draw(6)); break;
        }
    }
    s.Sound(eSound_Splash1);
    s.SpawnEffectAtSelf(kSplash, 10, 10);
    // Hunger, energy and mood change once at the end, whatever the number of rounds, so a long
    // bath costs no more than a short one.
    s.Hunger(5);
    s.Energy(-5);
    s.Mood(3);
    s.Start();
}

void ActivityInspectFoundation(CVillager* v) {
    static constexpr Waypoint kCorners[] = {
        {1264, 12, 1798, 12},
        {874, 12, 1780, 12},
        {1836, 12, 1530, 12},
    };
    CScript s(v);
    s.Caption(eString_InspectingFoundation);
    // One corner is drawn for each run, and the villager looks at it for 10 to 29 without visiting
    // the others.
    WalkVia(s, kCorners[Draw(3)]);
    s.Pose(1, 10 + Draw(20));
    s.Start();
}

constexpr int kSecondDeskEntry = 30;

void ActivityStudyAtDesk(CVillager* v) {
    CScript s(v);
    s.Caption(Draw(100) < 50 ? eString_Studying : eString_DoingHomework);
    WalkVia(s, {1829, 2, 1004, 2});
    s.Work(1 + Draw(3));
    s.Pose(13, 1);
    s.Sound(eSound_GroceriesDown);
    s.Work(1 + Draw(3));
    s.HoldProp(53);
    // Pushed before the desk is tested, because both outcomes share the closing part. The 11
    // counts the commands between Closing and Start, from the walk to the shelf to the hunger.
    s.KeepForClosing(11);
    if (CScript::IsEntryFree(kSecondDeskEntry)) {
        s.ClaimEntry(kSecondDeskEntry);
        s.WalkToSpot(eSpot::ComputerDesk2);
        // Sitting is cut into pieces so that a page turns between them: 4, 6 and 4 here and three
        // times 6 below, 32 in all.
        for (uint32_t seconds : {4u, 6u, 4u}) {
            s.Anim("Sit In Chair NE", seconds);
            s.Sound(eSound_PageTurn);
        }
        s.Sound(s.Voice(eSound_HmmFemale2, eSound_HmmMale2));
        for (int i = 0; i < 3; ++i) {
            s.Anim("Sit In Chair NE", 6);
            s.Sound(eSound_PageTurn);
        }
    } else {
        // With the desk taken nothing is claimed. The villager mutters and shakes the head, yet
        // the closing part still puts the book away and gives the same rewards.
        WalkVia(s, {1812, 12, 1047, 12});
        s.Sound(eSound_Mumble);
        s.Pose(13, 2 + Draw(2));
        s.PoseShakingHead(0, 1);
    }
    s.Closing();
    s.WalkToSpot(eSpot::OfficeShelf75);
    s.Work(1 + Draw(3));
    s.Sound(eSound_PageTurn);
    s.Pose(1, 3);
    s.DropProp();
    s.Work(1 + Draw(3));
    s.ReleaseReservations();
    s.StopSounds();
    s.Energy(-3);
    s.Mood(2);
    s.Hunger(2);
    s.Start();
}

// Must name each animation used above, including those reached through kFlops, which do not show
// up in a direct Anim call.
const char* const kAnims[] = {"SleepNE",       "SleepNW",         "Sit NW",        "Sit NE",
                              "Swim On Back",  "Lie SW",          "GettingNE",     "Sit In Chair NE",
                              "StompingE",     "StompingW",       "Bend",          "ThrillerDanceN",
                              "MartialArtsNE", "MartialArtsNW",   "GettingNW"};
const int kStrings[] = {eString_InspectingFoundation, eString_PlayingWithToys, eString_RelaxingInHammock,
                        eString_PlayingInPool, eString_ReadingMagazine, eString_GettingSomeSleep,
                        eString_EnjoyingBackyard, eString_JumpingOnBed, eString_Studying, eString_DoingHomework,
                        kNowhereToSit};
// KidSound adds 0 to 12 to the first kid sound, so the 13 ids must be consecutive numbers, and
// each is listed here although the code names only the first.
const int kSounds[] = {eSound_Ohkid_First, eSound_Ohkid2, eSound_Ohkid3, eSound_Ohkid4, eSound_Ohkid5, eSound_Ohkid6,
                       eSound_Ohkid7, eSound_Ohkid8, eSound_Ohkid9, eSound_Ohkid10, eSound_Ohkid11, eSound_Ohkid12,
                       eSound_Ohkid_Last, eSound_Splash1, eSound_StepInWater, eSound_Giggles, eSound_Mumble,
                       eSound_HmmFemale2, eSound_HmmFemale3, eSound_HmmMale2, eSound_HmmMale3, eSound_GroceriesDown,
                       eSound_PageTurn};
const int kEffects[] = {kPatioLight};
const int kFloating[] = {kSplash};

}  // namespace

// The only way into the scripts from other files, as their names are private to this one. Each
// activity id is tied to one function here.
void RegisterRestScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_InspectFoundation, ActivityInspectFoundation);
    r.Plain(eActivity_PlayWithToys, ActivityPlayWithToys);
    r.Plain(eActivity_HammockReserved, ActivityHammockReserved);
    r.Plain(eActivity_Hammock, ActivityHammock);
    r.Plain(eActivity_ReadMagazine, ActivityReadMagazine);
    r.Plain(eActivity_SleepInBed, ActivitySleepInBed);
    r.Plain(eActivity_SleepInBed96, ActivitySleepInBed96);
    r.Plain(eActivity_SleepAnywhere, ActivitySleepAnywhere);
    r.Plain(eActivity_EnjoyPatio, ActivityEnjoyPatio);
    r.Plain(eActivity_JumpOnBed, ActivityJumpOnBed);
    r.Plain(eActivity_StudyAtDesk, ActivityStudyAtDesk);
    r.Plain(eActivity_PlayInPool, ActivityPlayInPool);
}

// No items are named, since no script here asks what is owned; the member left out gets its
// default value. The extern makes the const visible to other files.
extern const CScriptUses kRestScriptUses{
    .file = "rest",
    .anims = kAnims,
    .strings = kStrings,
    .sounds = kSounds,
    .effects = kEffects,
    .floatingKinds = kFloating,
};
