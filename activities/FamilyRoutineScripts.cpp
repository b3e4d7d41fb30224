// Cleaning, resting on a seat, the parents' evening routines, the laundry chores, the pool
// and the small sickness symptoms.
#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "world/theItemIds.h"

namespace {

// Builds the scripts for chores, rest, the parents' evening rounds, pool play and minor symptoms.
// Each activity opens a CScript on its villager, adds steps in playing order and normally finishes
// with Start; those that need a place or some trash check for it first and can leave early. Random
// choices, ownership tests and the villager's state are read while the script is built, not while
// it plays. Small helpers such as Scrub, Splash and Knock add recurring groups of steps to the
// caller's script. The registration function and the resource tables at the end have to keep up
// with the scripts.
inline int32_t R(int32_t n) { return CScript::R(n); }

constexpr float kSlow = 0.02f;
// Used only for the dash to shelter from lightning; the other walks here keep the default speed.
constexpr int kRunSpeed = 350;
constexpr int kSplashSound = eSound_Splash1;
constexpr int kSplashKind = 38;  // floating kinds
constexpr int kDropsKind = 11;

// A walk to (x + R(rx), y + R(ry)), the draws taken in that order.
void WalkAround(CScript& s, int32_t x, int32_t rx, int32_t y, int32_t ry, int32_t speed = CScript::kWalkSpeed) {
    // Separate statements fix which draw goes to which axis, as the order in which call arguments
    // are evaluated is not defined. With rx 12 the offset is 0 to 11, so x and y are the low
    // corner of the area and not its centre.
    const int32_t dx = R(rx);
    const int32_t dy = R(ry);
    s.WalkTo(x + dx, y + dy, speed);
}

// Two gender tests: some of these scripts count only gender 1 as female, others anything
// but 0.
bool GenderIsOne(const CVillager* v) { return v->identity.gender == 1; }
// The two tests agree for 0 and 1 and part only beyond: a gender of 2 would be female here but not
// for GenderIsOne. Swapping one for the other changes the result for such values.
bool GenderNotZero(const CVillager* v) { return v->identity.gender != 0; }

// ---- Cleaning the floor (130) -----------------------------------------------------------------

struct FloorPoint {
    int32_t x, y;
};
// The seven first places; the last repeats the first.
constexpr FloorPoint kFloorPoints[] = {{1174, 1350}, {832, 1502}, {1254, 1450}, {879, 1240},
                                       {1655, 1050}, {1271, 1667}, {1174, 1350}};
// The room upgrades, each scrubbed only while owned: item, x, y.
struct RoomPoint {
    // The item number is what CScript::Owns is asked about before the villager walks to the place.
    int item;
    int32_t x, y;
};
// Also drawn with R(7); a row added here is never picked until that number grows, and a row
// removed would let the index run past the end.
constexpr RoomPoint kRoomPoints[] = {{233, 504, 907},  {227, 597, 1286}, {226, 615, 1691}, {231, 883, 632},
                                     {232, 932, 1042}, {228, 1335, 845}, {229, 1294, 510}};

// One round of cleaning: spray twice, scrub for 4 to 9, then let go of the prop that the caller
// took up with HoldProp.
void Scrub(CScript& s) {
    s.Sound(eSound_SpraySound_01);
    s.Pose(13, 1);
    s.Sound(eSound_SpraySound_01);
    s.Pose(10, 1);
    s.Anim("Scrub", 4 + R(6), kSlow);
    s.Pose(1, 2);
    s.DropProp();
}

void ActivityCleanFloor(CVillager* v) {
    CScript s(v);
    s.Caption(eString_SweepingFloor);
    s.WalkToSpot(eSpot::FloorCleaningStart);
    s.Work(2 + R(3));
    s.HoldProp(51);
    // A reference into the constant table, so one draw supplies both coordinates; drawing again
    // for y could mix two places.
    const FloorPoint& first = kFloorPoints[R(7)];
    WalkAround(s, first.x, 12, first.y, 12);
    Scrub(s);
    const RoomPoint& room = kRoomPoints[R(7)];
    // When the drawn room is not owned no other is tried: the walk is left out and the second
    // Scrub follows at the first place.
    if (CScript::Owns(room.item)) WalkAround(s, room.x, 12, room.y, 12);
    Scrub(s);
    // The only step in these scripts that lowers dirtiness; the other chores and games raise it.
    s.Dirtiness(-6);
    s.Energy(-5);
    s.Mood(2);
    s.DropProp();
    s.StopSounds();
    s.Start();
}

// ---- Resting on a seat (131, 132) -------------------------------------------------------------

struct RestKind {
    // String number of the caption, passed to Caption as it stands.
    int caption;
    uint32_t sleepSeconds;  // plus R(60)
    bool nap;               // a nap restores energy, a daydream lifts the mood
};
// With R(60) added, a nap sleeps 100 to 159 seconds and a daydream 60 to 119.
constexpr RestKind kNap{239, 100, true};
constexpr RestKind kDaydream{273, 60, false};

// Shared by nap and daydream, with three outcomes: a reserved seat is used, a full house gets a
// disappointed shake of the head, and a house with no such seat gets a cleared queue. Start is
// reached in all three.
void RestOnSeat(CVillager* v, const RestKind& kind) {
    CScript s(v);
    // The result says more than found or not: when nothing is found, its spot still tells whether
    // seats of this kind exist, which the second branch below relies on.
    const UsePoint seat = s.ReserveUsePoint(eSpot::ReadingSeat);
    if (seat.found) {
        s.Caption(kind.caption);
        s.WalkTo(seat);
        // Directions 0 and 2 take pose 9 and SleepNW, the others pose 23 and SleepNE. One flag
        // drives both choices so that the sleeper keeps the facing of the sitting pose.
        const bool northWest = seat.direction == 0 || seat.direction == 2;
        s.Pose(northWest ? 9 : 23, 5 + R(5));
        s.Anim(northWest ? "SleepNW" : "SleepNE", kind.sleepSeconds + R(60));
        if (kind.nap) {
            // A nap gives 7 to 11 energy; only the daydream branch touches the mood.
            s.Energy(7 + R(5));
        } else {
            s.Mood(3);
        }
        s.Dirtiness(2);
    } else if (seat.spot == eSpot::ReadingSeat) {
        // The seats exist but are all taken.
        s.WalkToSpot(eSpot::ReadingSeat);
        // Reached after walking over to the seats, so no energy, mood or dirtiness changes on this
        // path.
        s.PoseShakingHead(0, 4);
    } else {
        s.ClearQueue();
    }
    s.Start();
}

void ActivityTakeNap(CVillager* v) { RestOnSeat(v, kNap); }
void ActivityDaydream(CVillager* v) { RestOnSeat(v, kDaydream); }

// ---- The parents' evening routines (133, 134) ------------------------------------------------

constexpr int kCallChildrenRooms[] = {233, 231, 227, 232, 228};

// Adds one short walk for each owned room in the list, then a last one that depends on item 229.
// With two listed rooms owned but not 229, that is two walks within 889 to 900 and 1257 to 1268,
// then one within 1206 to 1217 and 1512 to 1523.
void ActivityCallChildrenToBed(CVillager* v) {
    CScript s(v);
    s.Caption(eString_CallingChildrenBedtime);
    for (int item : kCallChildrenRooms)
        if (CScript::Owns(item)) WalkAround(s, 889, 12, 1257, 12);
    if (CScript::Owns(229))
        WalkAround(s, 889, 12, 1257, 12);
    else
        WalkAround(s, 1206, 12, 1512, 12);
    s.Pose(16, 1 + R(2));
    s.Sound(eSound_Mumble);
    // The id passed along is the children's activity, not the parent's. The call stands between
    // the two mumbles, after the parent has arrived.
    s.CallChildren(eActivity_SleepAnywhere);
    s.Pose(13, 1 + R(2));
    s.Pose(16, 1 + R(2));
    s.Sound(eSound_Mumble);
    s.Pose(16, 2 + R(5));
    s.Start();
}

// Built like the bedtime call, but with a single walk, the tooth brushing id for the children and
// a small gain in happiness at the end.
void ActivityMakeChildrenBrushTeeth(CVillager* v) {
    CScript s(v);
    s.Caption(eString_ChildrenBrushTeeth);
    // Owning the second bathroom moves the parent to x 980 to 991 and y 530 to 541; otherwise the
    // call is made from 1035 to 1046 and 1419 to 1430.
    if (CScript::Owns(eItem_SecondBathroom))
        WalkAround(s, 980, 12, 530, 12);
    else
        WalkAround(s, 1035, 12, 1419, 12);
    s.Pose(16, 1 + R(2));
    s.Sound(eSound_Mumble);
    s.CallChildren(eActivity_BrushTeeth);
    s.Pose(10, 1 + R(2));
    s.Pose(16, 1 + R(2));
    s.Sound(eSound_Mumble);
    s.Pose(16, 2 + R(5));
    s.Happiness(2);
    s.Start();
}

// ---- Lightning, trash, quarrels, a workout (135-139) ------------------------------------------

constexpr FloorPoint kShelters[] = {{914, 1285}, {702, 1143}, {1687, 911}};

void ActivityScaredOfLightning(CVillager* v) {
    CScript s(v);
    s.Caption(eString_ScaredOfLightning);
    const FloorPoint& shelter = kShelters[R(3)];
    s.WalkTo(shelter.x, shelter.y, kRunSpeed);
    s.Anim("ScaredSitting", 8);
    s.Start();
}

void ActivityTakeOutTrash(CVillager* v) {
    CScript s(v);
    // Checked before the caption is added: with no trash the queue is emptied and the script ends
    // without Start.
    if (CScript::TrashCount() == 0) {
        s.ClearQueue();
        return;
    }
    s.Caption(eString_TakingGarbageOut);
    s.WalkToSpot(eSpot::TrashCan);
    s.Work(2 + R(3));
    s.Sound(eSound_TrashcanLid);
    s.Bend(1);
    s.Work(1 + R(2));
    s.HoldProp(41);
    s.Sound(eSound_TakeOutTrash);
    // Stands after the prop is taken up and before the walk to the outdoor cans, so the order is
    // indoor can, emptying, then the trip outside with the prop still held.
    s.EmptyGarbage();
    s.WalkToSpot(eSpot::TrashCans);
    s.Sound(eSound_TakeOutTrash);
    s.Work(2 + R(3));
    s.Sound(eSound_TrashcanLid);
    s.Work(1 + R(2));
    s.DropProp();
    // The largest lift in mood among these scripts.
    s.Mood(15);
    s.StopSounds();
    s.Start();
}

// The costs come first and are the same for both sides. After that, gender 1 steps aside and plays
// one of three variants, while any other gender has one fixed routine.
void ActivityArgue(CVillager* v) {
    CScript s(v);
    s.Caption(eString_Arguing);
    s.Mood(-10);
    s.Energy(-1);
    s.Dirtiness(1);
    if (!GenderIsOne(v)) {
        s.Sound(eSound_Mumble);
        s.Pose(13, 1);
        s.PoseFacing(0, 1, 3, 3);
        s.Sound(eSound_Mumble);
        s.Jump(5);
        s.Pose(13, 1 + R(2));
        s.Jump(5);
        s.PoseFacing(0, 1 + R(2), 3, 3);
    } else {
        // She steps aside from where her picture stands now.
        s.WalkTo(v->x - 10, v->y);
        switch (R(3)) {
        case 0:
            s.Sound(eSound_Mumble);
            s.Pose(10, 1);
            s.PoseFacing(0, 1, 0, 0);
            s.Sound(eSound_Mumble);
            s.Pose(10, 1);
            s.Anim("SwingArm", 3);
            s.Pose(10, 1);
            s.PoseFacing(0, 1 + R(2), 0, 0);
            break;
        case 1:
            for (int i = 0; i < 2; ++i) {
                // Only the second round opens with a jump, which puts a single hop between the two
                // rounds.
                if (i == 1) s.Jump(5);
                s.Sound(eSound_Mumble);
                s.Pose(16, 1 + R(2));
                s.Anim("HandUpSouth", 1);
                s.Pose(11, 1);
            }
            break;
        // Stands for a draw of 2, the one value left from R(3).
        default:
            s.Sound(eSound_Mumble);
            s.Pose(16, 1 + R(2));
            s.Pose(11, 1);
            s.Jump(5);
            s.Pose(16, 1 + R(2));
            s.Jump(5);
            s.Sound(eSound_Mumble);
            s.Pose(16, 1 + R(2));
            s.Pose(11, 1);
            s.Jump(5);
            s.Pose(11, 1);
            break;
        }
    }
    s.StopSounds();
    s.Start();
}

void ActivityPlead(CVillager* v) {
    CScript s(v);
    s.Caption(eString_Pleading);
    s.Pose(16, 1 + R(2));
    s.Anim("AbsolutelyNot", 1);
    // Here any gender but 0 gets the female voice, unlike the quarrel above, which asks for
    // exactly 1.
    s.Sound(GenderNotZero(v) ? eSound_Femaleno4 : eSound_Maleno4);
    s.Anim("AbsolutelyNot", 4);
    s.Pose(16, 1 + R(2));
    s.Anim("AbsolutelyNot", 2);
    s.Pose(16, 1 + R(2));
    s.Mood(-5);
    s.StopSounds();
    s.Start();
}

void ActivityQuickWorkout(CVillager* v) {
    CScript s(v);
    s.Caption(eString_QuickWorkout);
    // Three corners of the garden: x, x range, y, y range.
    struct Corner {
        int32_t x, rx, y, ry;
    };
    // The ranges differ by corner: the first covers x 1460 to 1533 and y 1607 to 1684. Three rows
    // go with the R(3) below.
    static constexpr Corner kCorners[] = {{1460, 74, 1607, 78}, {1329, 74, 1850, 66}, {1652, 62, 634, 56}};
    const Corner& c = kCorners[R(3)];
    WalkAround(s, c.x, c.rx, c.y, c.ry);
    for (int i = 0; i < 3; ++i) {
        // Drawn anew each round, so the exercises can mix. One value in three gives crunches, the
        // other two jumping jacks, all at the one corner chosen above.
        s.Anim(R(3) == 1 ? "Crunches" : "JumpingJacks", 4);
        s.Pose(16, 1 + R(2));
    }
    s.Energy(-7);
    s.Dirtiness(7);
    s.Mood(5);
    s.Start();
}

// ---- Remembering the dead (140) ---------------------------------------------------------------

void Petals(CScript& s) {
    // Three pieces of kind 9 at the villager's own place, without an offset.
    for (int i = 0; i < 3; ++i) s.SpawnEffectAtSelf(9, 0, 0);
}

// An even choice between two ceremonies that meet again in a common ending near 1486, 1713. The
// first stays there throughout; the second gathers branches elsewhere and carries them over.
void ActivityRememberTheDead(CVillager* v) {
    CScript s(v);
    s.Caption(eString_RememberingTheDead);
    if (R(100) < 50) {
        WalkAround(s, 1486, 12, 1713, 12);
        s.Work(2 + R(3));
        s.Bend(3);
        s.Sound(eSound_FireWhoosh);
        // Three rounds of Petals and one more after the loop make twelve pieces in all, spread out
        // by the standing animation between them.
        for (int i = 0; i < 3; ++i) {
            Petals(s);
            s.Anim("StandStillNW", 1);
        }
        Petals(s);
        s.Anim("StandStillNW", 5);
    } else {
        // Each trip draws its own offset, so the second bend usually happens at a slightly
        // different place, within 22 in x and y.
        for (int i = 0; i < 2; ++i) {
            WalkAround(s, 1861, 22, 1599, 22);
            s.Bend(3);
            s.Sound(eSound_TearingBranches);
        }
        s.HoldProp(7);
        WalkAround(s, 1486, 12, 1713, 12);
        s.Anim("SitSHeadDown", 10);
        s.Pose(13, 2);
        for (int i = 0; i < 4; ++i) s.SpawnEffectAtSelf(10, -30, -30);
        s.EffectOn(13);
        // Lets go of the prop before the common ending, after the effects have been added around
        // the seated villager.
        s.DropProp();
    }
    WalkAround(s, 1486, 12, 1713, 12);
    s.Work(2 + R(3));
    s.Work(1);
    s.Anim("Sigh", 4);
    s.DropProp();
    s.StopSounds();
    s.Start();
}

// ---- Laundry chores (141-144) ----------------------------------------------------------------

void ActivityMendButton(CVillager* v) {
    CScript s(v);
    s.Caption(eString_MendingButton);
    s.WalkToSpot(eSpot::MendingChair);
    s.Work(1 + R(2));
    s.Sound(eSound_CloseWoodenCabinet_01);
    s.Work(2 + R(3));
    s.Bend(2);
    s.HoldProp(1);
    s.Work(2 + R(3));
    s.Anim("SwingArm", 1 + R(2), kSlow);
    s.Anim("SwingArm", 1 + R(2), kSlow, true);
    s.Work(2 + R(3));
    s.Bend(2);
    s.DropProp();
    s.Energy(-1);
    s.Mood(3);
    s.Start();
}

void ActivityIron(CVillager* v) {
    CScript s(v);
    s.Caption(eString_Ironing);
    const WorldPoint feet = s.Feet();
    const UsePoint board = CScript::FindUsePoint(eSpot::Ironing, feet.x, feet.y);
    // Accepts only a point that was found and that really is an ironing spot. Leaving here skips
    // the rest of the steps and Start.
    if (!board.found || board.spot != eSpot::Ironing) return;
    // The first stop is a fixed place, 673 or 674 by 1501 or 1502, where the prop is taken up;
    // only then does the villager go to the board.
    WalkAround(s, 673, 2, 1501, 2);
    s.HoldProp(2);
    s.WalkTo(board);
    s.Work(2 + R(2));
    // The first prop is gone before the first swing, and a different one is held before the
    // second.
    s.DropProp();
    s.Anim("SwingArm", 6);
    s.HoldProp(1);
    s.Work(2 + R(2));
    s.Anim("SwingArm", 3);
    s.Work(2 + R(6));
    s.HoldProp(1);
    s.DropProp();
    s.Energy(-1);
    s.Mood(3);
    s.Start();
}

void ActivityDealWithSocks(CVillager* v) {
    CScript s(v);
    s.Caption(eString_DealingWithSocks);
    const WorldPoint feet = s.Feet();
    // Asks for the washer spot nearest in meaning to this chore; the search starts from the
    // villager's feet, and the same double check as for ironing follows.
    const UsePoint basket = CScript::FindUsePoint(eSpot::Washer, feet.x, feet.y);
    if (!basket.found || basket.spot != eSpot::Washer) return;
    s.WalkTo(basket);
    s.Work(3 + R(4));
    s.Pose(16, 2 + R(3));
    s.Bend(1);
    s.HoldProp(2);
    s.Work(1 + R(2));
    s.Dirtiness(4);
    s.Energy(-3);
    // One round of socks counts towards three achievements at once, so each gets its own step.
    s.AchievementProgress(59);
    s.AchievementProgress(60);
    s.AchievementProgress(61);
    s.Start();
}

void ActivityPutAwayShirts(CVillager* v) {
    CScript s(v);
    s.Caption(eString_PuttingAwayShirts);
    // Collects within 573 to 584 by 943 to 954, then carries the prop to 1068 to 1079 by 940 to
    // 951, where it is dropped after bending.
    WalkAround(s, 573, 12, 943, 12);
    s.Work(3 + R(4));
    s.HoldProp(1);
    WalkAround(s, 1068, 12, 940, 12);
    s.Work(4 + R(6));
    s.Bend(3);
    s.DropProp();
    s.Dirtiness(2);
    s.Energy(-2);
    s.Start();
}

// ---- The pool (145, 146) ---------------------------------------------------------------------

void Splash(CScript& s) {
    // The splash has a fixed offset, while the drops scatter by 0 to 19 on each axis. Drawing dx
    // before dy in separate statements keeps the order of the draws fixed.
    s.SpawnEffectAtSelf(kSplashKind, 10, 10);
    const int32_t dx = R(20);
    const int32_t dy = R(20);
    s.SpawnEffectAtSelf(kDropsKind, dx, dy);
}

// The back flag reaches the swim only half of the time, with a length of 3 to 5; the other half
// swims 2 or 3 with the flag off. When the caller sets it 20 times in 100, about one swim in ten
// carries it.
void PoolSwim(CScript& s, bool back) {
    if (R(100) < 50) {
        s.Swim(3 + R(3), back);
    } else {
        s.Swim(2 + R(2), false);
    }
}

// The last argument is negative, from -30 to -33, so leaps vary slightly; callers choose only the
// frames, 15 or 25.
void PoolLeap(CScript& s, int32_t frames) { s.Leap(8, frames, 2, -(30 + R(4))); }

// Out of the water by the pool's edge and shaking off.
void LeavePool(CScript& s, const UsePoint& edge) {
    // The edge must be the same point the villager leapt from, so the callers keep it for the
    // whole script.
    s.WalkTo(edge);
    s.SpawnEffectAtSelf(kSplashKind, 10, 10);
    s.Anim("Itchy", 2);
}

// A pool, or none: without one nothing at all happens.
UsePoint FindPool(CScript& s, bool nearest) {
    const WorldPoint feet = s.Feet();
    // The search starts at the villager's feet. The swim asks for the nearest point and the
    // splashing game does not.
    return CScript::FindUsePoint(eSpot::Pool, feet.x, feet.y, nearest);
}

void ActivitySwimInPool(CVillager* v) {
    CScript s(v);
    // Drawn once for the whole swim, so a villager keeps the same chance of it in every lap.
    const bool back = R(100) < 20;
    const UsePoint edge = FindPool(s, true);
    // Leaves before the caption, which is what keeps the villager's script empty when there is no
    // pool.
    if (!edge.found) return;
    s.Caption(eString_SwimmingPool);
    s.WalkTo(edge);
    s.Pose(16, 1 + R(2));
    for (int i = 0; i < 4; ++i) s.Jump(15);
    s.Sound(kSplashSound);
    PoolLeap(s, 15);
    // Fixed at 4 to 6 before the loop; drawing it in the loop condition would give a new limit on
    // every lap.
    const int laps = 4 + R(3);
    for (int i = 0; i < laps; ++i) {
        s.Sound(kSplashSound);
        Splash(s);
        PoolSwim(s, back);
    }
    LeavePool(s, edge);
    s.StopSounds();
    s.Dirtiness(5);
    s.Energy(-2);
    s.Mood(3);
    s.Start();
}

// One dive from the edge, the way routines 1 and 2 repeat it.
void DiveAndClimbOut(CScript& s, const UsePoint& edge) {
    // Starts and ends at the edge, which is what lets the callers repeat it: the next hops begin
    // where the last climb ended.
    for (int i = 0; i < 4; ++i) s.Jump(15);
    s.Sound(eSound_Ohkid_First);
    PoolLeap(s, 15);
    s.Sound(kSplashSound);
    Splash(s);
    s.Swim(2 + R(2), false);
    s.WalkTo(edge);
}

void Sounds(CScript& s, int sound, int times) {
    for (int i = 0; i < times; ++i) s.Sound(sound);
}

void ActivitySplashInPool(CVillager* v) {
    CScript s(v);
    // From 5 to 9 dives, used only by routines 1 and 2, though drawn whichever routine is chosen.
    const int n = 5 + R(5);
    const bool back = R(100) < 20;
    const UsePoint edge = FindPool(s, false);
    if (!edge.found) return;
    s.Caption(eString_SplashingPool);
    s.WalkTo(edge);
    s.Pose(16, 1 + R(2));
    // Four routines: a long fixed game of splashes and arm swings, plain repeated dives, dives
    // with a trick before each, and one big leap followed by 2 to 4 splashes.
    switch (R(4)) {
    case 0:
        for (int i = 0; i < 4; ++i) s.Jump(15);
        PoolLeap(s, 15);
        s.Sound(kSplashSound);
        PoolSwim(s, back);
        s.Sound(eSound_ChildrenGiggle1);
        Splash(s);
        s.Sound(kSplashSound);
        s.Swim(2 + R(2), false);
        s.Sound(eSound_ChildrenGiggle1);
        Splash(s);
        Sounds(s, kSplashSound, 2);
        PoolSwim(s, back);
        Sounds(s, kSplashSound, 3);
        Splash(s);
        s.Sound(eSound_ChildrenGiggle1);
        s.Anim("SwingArm", 2 + R(4), kSlow);
        Sounds(s, kSplashSound, 3);
        Splash(s);
        s.Anim("SwingArm", 2 + R(4), kSlow);
        Sounds(s, kSplashSound, 2);
        s.Sound(eSound_ChildrenGiggle1);
        Splash(s);
        s.Anim("SwingArm", 2 + R(4), kSlow);
        break;
    case 1:
        for (int i = 0; i < n; ++i) DiveAndClimbOut(s, edge);
        break;
    case 2:
        for (int i = 0; i < n; ++i) {
            // Seven values for six tricks: 0 and 4 share the jumping jacks, so these come up twice
            // as often, and 6 falls to the dance.
            switch (R(7)) {
            case 0:
            case 4: s.Anim("JumpingJacks", 2, kSlow); break;
            case 1: s.Anim("Revel", 2, kSlow); break;
            case 2: s.Anim("ReachingSE", 2, kSlow); break;
            case 3: s.Anim("ReachingSW", 2, kSlow); break;
            case 5: s.Jump(15); break;
            default: s.Anim("Dance", 2, kSlow); break;
            }
            DiveAndClimbOut(s, edge);
        }
        break;
    default: {
        // A draw of 3: the hops are higher than in the other routines, 20 instead of 15, and the
        // leap takes 25 frames instead of 15.
        for (int i = 0; i < 4; ++i) s.Jump(20);
        PoolLeap(s, 25);
        const int splashes = 2 + R(3);
        for (int i = 0; i < splashes; ++i) {
            s.Sound(kSplashSound);
            Splash(s);
            s.Sound(eSound_ChildrenGiggle6);
            PoolSwim(s, back);
        }
        break;
    }
    }
    // After the dives the villager already stands at the edge, so the walk changes nothing; after
    // the other two routines it is what brings them out of the water.
    LeavePool(s, edge);
    s.Dirtiness(8);
    s.Energy(-4);
    s.Mood(10);
    s.Start();
}

// ---- Symptoms (155-161) ----------------------------------------------------------------------

// A quarter of the time the ill villager knocks, as if on wood.
void Knock(CScript& s) {
    // The draw is made while building, so three times in four nothing is added and the caller's
    // next step follows directly.
    if (R(100) < 25) {
        s.Sound(eSound_Knocking);
        // This value is ten times kSlow.
        s.Anim("Knocking", 3, 0.2f);
    }
}

void ActivityHiccupSymptom(CVillager* v) {
    CScript s(v);
    s.Caption(eString_HavingHiccups);
    s.Anim("Sigh", 1);
    s.Sound(eSound_Hicup);
    s.Jump(10);
    Knock(s);
    s.Anim("Sigh", 1);
    s.Sound(eSound_Hicup);
    s.Jump(-1);
    s.StopSounds();
    s.Start();
}

void ActivitySoreThroat(CVillager* v) {
    CScript s(v);
    s.Caption(eString_ThroatNotRight);
    s.Anim("SoreThroat", 3);
    s.Sound(GenderNotZero(v) ? eSound_FemaleThroatClear : eSound_MaleThroatClear);
    Knock(s);
    s.Anim("SoreThroat", 3);
    s.Start();
}

void ActivityUpsetStomach(CVillager* v) {
    CScript s(v);
    s.Caption(eString_UpsetStomach);
    // Half of the time two sitting animations are added, each drawn on its own, so the same one
    // can come twice. In the other half only Knock may add something, leaving just the caption in
    // about 37 cases of 100.
    if (R(100) < 50) {
        for (int i = 0; i < 2; ++i) {
            switch (R(3)) {
            case 0: s.Anim("StomAcheSit", 6); break;
            case 1: s.Anim("ScaredSitting", 4); break;
            default: s.Anim("SitSHeadDown", 4); break;
            }
        }
    }
    Knock(s);
    s.Start();
}

void ActivityHeadache(CVillager* v) {
    CScript s(v);
    s.Caption(eString_HeadHurting);
    s.Anim("Headache", 3);
    s.PoseShakingHead(0, 1);
    // Placed between two Headache animations, so the optional knock never ends the script.
    Knock(s);
    s.Anim("Headache", 2);
    s.Start();
}

void ActivityCoughing(CVillager* v) {
    CScript s(v);
    s.Caption(eString_CantStopCoughing);
    // Chosen once, so that all coughs in the script come from the same voice.
    const int cough = GenderNotZero(v) ? eSound_FemaleCough : eSound_Cough2;
    s.Sound(cough);
    // Asked while the script is built, so it is the reservation held now that counts. A seated
    // villager keeps to sitting poses; the other branches get up or crouch.
    if (v->HoldsSpotReservation1To7()) {
        // Seated at a study or a play spot: coughing on the chair, one of its two sides.
        const int pose = R(2) == 0 ? 23 : 9;
        s.Pose(pose, 2 + R(2));
        s.Sound(cough);
        s.Pose(pose, 2);
    } else if (R(2) == 0) {
        s.Anim("StomAcheSit", 1);
        s.Sound(cough);
        s.Anim("StomAcheSit", 1);
    } else {
        // The longest fit: with the opening one it has four coughs, against two in each of the
        // other branches.
        s.Anim("SoreThroat", 1);
        s.Sound(cough);
        s.Anim("SoreThroat", 1);
        s.Sound(cough);
        for (int i = 0; i < 3; ++i) s.Jump(5);
        s.Sound(cough);
    }
    s.StopSounds();
    s.Start();
}

// Used before and after the hops, so a change here shows twice in the itching script.
void Scratch(CScript& s) {
    s.Anim("HaveToPeeW", 2);
    s.Anim("Itchy", 1);
    s.Anim("HaveToPeeNW", 2);
    s.Anim("Itchy", 1);
}

void ActivityItching(CVillager* v) {
    CScript s(v);
    s.Caption(eString_Itchy);
    Scratch(s);
    s.Sound(eSound_DirtCrunch2);
    for (int i = 0; i < 3; ++i) s.Jump(5);
    Knock(s);
    Scratch(s);
    s.StopSounds();
    s.Start();
}

// Two sneezes, each with the head raised first, with the optional knock between them.
void ActivitySneezing(CVillager* v) {
    CScript s(v);
    s.Caption(eString_Sneezing);
    s.Anim("HeadUpEyeCloseE", 1);
    s.Sound(eSound_FemaleSneeze);
    s.Jump(5);
    s.Jump(5);
    s.Pose(16, 1);
    Knock(s);
    s.Anim("HeadUpEyeCloseE", 1);
    s.Sound(eSound_FemaleSneeze);
    s.Jump(-1);
    s.Pose(16, 1);
    s.StopSounds();
    s.Start();
}

// 162, 163: whatever the queue already holds gets going.
void ActivityStartQueued(CVillager* v) { CScript(v).Start(); }

// Every animation named above has to appear here, including those that only some random branches
// use, as any of them may be drawn.
const char* const kAnims[] = {"Scrub",        "SleepNW",      "SleepNE",     "ScaredSitting", "SwingArm",
                              "HandUpSouth",  "AbsolutelyNot", "Crunches",   "JumpingJacks",  "StandStillNW",
                              "SitSHeadDown", "Sigh",          "Itchy",      "Revel",         "ReachingSE",
                              "ReachingSW",   "Dance",         "Knocking",   "SoreThroat",    "StomAcheSit",
                              "Headache",     "HaveToPeeW",    "HaveToPeeNW", "HeadUpEyeCloseE"};
const int kStrings[] = {eString_TakingNap, eString_SweepingFloor, eString_Daydreaming, eString_CallingChildrenBedtime,
                        eString_ChildrenBrushTeeth, eString_ScaredOfLightning, eString_TakingGarbageOut,
                        eString_Arguing, eString_Pleading, eString_QuickWorkout, eString_RememberingTheDead,
                        eString_MendingButton, eString_Ironing, eString_DealingWithSocks, eString_PuttingAwayShirts,
                        eString_SwimmingPool, eString_SplashingPool, eString_HavingHiccups, eString_ThroatNotRight,
                        eString_UpsetStomach, eString_HeadHurting, eString_CantStopCoughing, eString_Itchy,
                        eString_Sneezing};
const int kSounds[] = {eSound_Cough2, eSound_FemaleSneeze, eSound_FemaleCough, eSound_DirtCrunch2, eSound_Femaleno4,
                       eSound_Maleno4, eSound_Ohkid_First, eSound_Splash1, eSound_FireWhoosh, eSound_TearingBranches,
                       eSound_Mumble, eSound_Hicup, eSound_TrashcanLid, eSound_TakeOutTrash, eSound_ChildrenGiggle1,
                       eSound_ChildrenGiggle6, eSound_MaleThroatClear, eSound_FemaleThroatClear, eSound_Knocking,
                       eSound_CloseWoodenCabinet_01, eSound_SpraySound_01};
const int kEffects[] = {13};
// The first two are the kinds given as plain numbers in the remembrance script; the others come
// from the pool constants, so changing those updates this table too.
const int kFloating[] = {9, 10, kDropsKind, kSplashKind};
// Covers the rooms whose numbers stand in kRoomPoints and kCallChildrenRooms, and 229, which the
// bedtime script tests directly.
const int kItems[] = {226, 227, 228, 229, 230, 231, 232, 233};

}  // namespace

void RegisterFamilyRoutineScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_CleanFloor, ActivityCleanFloor);
    r.Plain(eActivity_TakeNap, ActivityTakeNap);
    r.Plain(eActivity_Daydream, ActivityDaydream);
    r.Plain(eActivity_CallChildrenToBed, ActivityCallChildrenToBed);
    r.Plain(eActivity_MakeChildrenBrushTeeth, ActivityMakeChildrenBrushTeeth);
    r.Plain(eActivity_ScaredOfLightning, ActivityScaredOfLightning);
    r.Plain(eActivity_TakeOutTrash, ActivityTakeOutTrash);
    r.Plain(eActivity_Argue, ActivityArgue);
    r.Plain(eActivity_Plead, ActivityPlead);
    r.Plain(eActivity_QuickWorkout, ActivityQuickWorkout);
    r.Plain(eActivity_RememberTheDead, ActivityRememberTheDead);
    r.Plain(eActivity_MendButton, ActivityMendButton);
    r.Plain(eActivity_Iron, ActivityIron);
    r.Plain(eActivity_DealWithSocks, ActivityDealWithSocks);
    r.Plain(eActivity_PutAwayShirts, ActivityPutAwayShirts);
    r.Plain(eActivity_SwimInPool, ActivitySwimInPool);
    r.Plain(eActivity_SplashInPool, ActivitySplashInPool);
    r.Plain(eActivity_HiccupSymptom, ActivityHiccupSymptom);
    r.Plain(eActivity_SoreThroat, ActivitySoreThroat);
    r.Plain(eActivity_UpsetStomach, ActivityUpsetStomach);
    r.Plain(eActivity_Headache, ActivityHeadache);
    r.Plain(eActivity_Coughing, ActivityCoughing);
    r.Plain(eActivity_Itching, ActivityItching);
    r.Plain(eActivity_Sneezing, ActivitySneezing);
    r.Plain(eActivity_StartQueued, ActivityStartQueued);
    // Shares its function with the line above; the id is given as a number, so searching for a
    // name will not find it.
    r.Plain(163, ActivityStartQueued);
}

// The extern keeps the constant visible to other source files, which a plain const at this level
// would not be. Designated initializers must follow the order of the fields in CScriptUses.
extern const CScriptUses kFamilyRoutineScriptUses{.file = "family routines",
                                                  .anims = kAnims,
                                                  .strings = kStrings,
                                                  .sounds = kSounds,
                                                  .effects = kEffects,
                                                  .floatingKinds = kFloating,
                                                  .items = kItems};
