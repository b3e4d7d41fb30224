// Game machines, the fish tank, the towel rack and the other house items; mourning, the
// body lying in repose and its farewell copy.
#include <iterator>

#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/theItemIds.h"

namespace {

using S = CScript;

// Spot codes of the objects these scripts use.

// Walk-map zones.

constexpr int32_t kStroll = 140;

// Measures from where the villager stands while the script is being built, not from where the
// queued walks will take it. Callers test found before relying on the rest of the result.
UsePoint NearestUsePoint(S& s, eSpot code) {
    const WorldPoint feet = s.Feet();
    return S::FindUsePoint(code, feet.x, feet.y);
}

// The fish tank pose by the object's direction.
int32_t TankPose(const UsePoint& p) { return p.direction != 0 ? 10 : 13; }

// ---- Game machines ----------------------------------------------------------------------

void PlayAtMachine(S& s, const UsePoint& p, int caption) {
    // Any direction other than 0 counts as east and selects the NE animation and pose 10; 0
    // selects NW and pose 13. TankPose makes the same choice of pose.
    const bool east = p.direction != 0;
    const char* getting = east ? "GettingNE" : "GettingNW";
    // The five commands after Closing: release the object, stop sounds, mood, dirtiness and
    // energy. Another closing command needs a higher number here.
    s.KeepForClosing(5);
    s.Caption(caption);
    s.WalkTo(p);
    s.UseObject(p.serial);
    s.Pose(east ? 10 : 13, 2);
    for (int i = 0; i < 2; ++i) {
        s.Sound(eSound_Pinball);
        s.Anim(getting, 2);
    }
    for (int i = 0; i < 3; ++i) s.Jump(5);
    // Six rounds, each with a sound and one of four equally likely moves. A round pushes 2
    // commands, or 4 when the move is the three jumps, so the loop adds between 12 and 24 and the
    // queue's length varies from play to play.
    for (int i = 0; i < 6; ++i) {
        const int32_t move = S::R(4);
        s.Sound(eSound_Pinball);
        switch (move) {
        case 0: s.Anim("TwirlCW", 3); break;
        case 1: s.Anim("Dance", 3); break;
        case 2:
            for (int j = 0; j < 3; ++j) s.Jump(-1);
            break;
        default: s.Anim("MartialArtsNW", 3); break;
        }
    }
    s.Anim("Cheer", 3);
    for (int i = 0; i < 3; ++i) s.Jump(-1);
    if (east)
        s.Anim("GettingNE", 2);
    else
        s.Pose(16, 1 + S::R(2));
    s.Closing();  // the machine must be freed even when the queue ran full
    s.ReleaseObject(p.serial);
    s.StopSounds();
    s.Mood(5);
    s.Dirtiness(1);
    s.Energy(-3);
    s.Start();
}

// Plays at the nearest machine of one kind. When none is placed it returns before anything has
// been pushed, so there is no queue to clear or start.
void PlayMachine(CVillager* v, eSpot code, int caption) {
    S s(v);
    const UsePoint p = NearestUsePoint(s, code);
    if (!p.found) return;
    PlayAtMachine(s, p, caption);
}

// 220: any machine that is placed, each kind with the same chance.
void ActivityPlayGameMachine(CVillager* v) {
    S s(v);
    eSpot present[3];
    int count = 0;
    // Collects the kinds that are placed into the front of present, whose three slots match the
    // three codes tried here; a fourth code needs a larger array. With two kinds placed, count is
    // 2 and each is played half the time, however many machines of a kind there are.
    for (eSpot code : {eSpot::GameMachine, eSpot::SlotMachine, eSpot::GameMachine39})
        if (NearestUsePoint(s, code).found) present[count++] = code;
    // Must come before the draw, which has nothing to choose from when count is 0.
    if (count == 0) return;
    const eSpot code = present[S::R(count)];
    PlayAtMachine(s, NearestUsePoint(s, code), eString_BehaviorPlayPinball);
}

void ActivityPlayPinballA(CVillager* v) { PlayMachine(v, eSpot::GameMachine, eString_BehaviorPlayPinball); }
void ActivityPlaySlotMachine(CVillager* v) { PlayMachine(v, eSpot::SlotMachine, eString_BehaviorPlaySlots); }
void ActivityPlayPinballB(CVillager* v) { PlayMachine(v, eSpot::GameMachine39, eString_BehaviorPlayPinball); }

// ---- Treadmill and fish tank -------------------------------------------------------------

// The treadmill's two ways round: facing animation, pose, moonwalk.
struct TreadmillSide {
    // Name of the facing animation, played before and after the button presses.
    const char* face;
    int32_t pose;
    const char* moonwalk;
};
constexpr TreadmillSide kTreadmillEast{"FaceEast", 10, "MoonwalkNE"};
constexpr TreadmillSide kTreadmillWest{"FaceWest", 13, "MoonwalkNW"};

// The use point found here serves only to tell that a treadmill exists and which way it faces; the
// walk itself goes by spot code.
void ActivityRunTreadmill(CVillager* v) {
    S s(v);
    const UsePoint p = NearestUsePoint(s, eSpot::Treadmill);
    if (!p.found) return;
    const TreadmillSide& side = p.direction != 0 ? kTreadmillEast : kTreadmillWest;
    s.Caption(eString_BehaviorRunTreadmill);
    s.WalkToSpot(eSpot::Treadmill);
    s.Anim(side.face, 1);
    for (int i = 0; i < 2; ++i) {
        s.Sound(eSound_ButtonKeypress);
        s.Pose(side.pose, 1);
        s.Anim(side.face, 1);
    }
    s.Sound(eSound_ButtonKeypress);
    s.Pose(side.pose, 1);
    // The run lasts 20 to 49 seconds and makes up nearly all of the activity. It has no variant
    // beyond the side's animation, so a long run costs the same energy and adds the same dirt as a
    // short one.
    s.Anim(side.moonwalk, 20 + S::R(30), 0.8f);
    s.Dirtiness(6);
    s.Mood(2);
    s.Energy(-8);
    s.Start();
}

// The fish tank's use point, or the queue emptied when the house has none.
UsePoint FishTankOrClear(S& s) {
    // Callers must still test found and return, because clearing the queue does not end their
    // script.
    const UsePoint p = NearestUsePoint(s, eSpot::FishTank);
    if (!p.found) s.ClearQueue();
    return p;
}

// The food is fetched first: the villager walks into a small box at (1392, 1192), takes prop 65
// and carries it to the tank. It is dropped only after both rounds of splash, pose and work, so it
// stays in hand for the whole feeding.
void ActivityFeedFish(CVillager* v) {
    S s(v);
    const UsePoint p = FishTankOrClear(s);
    if (!p.found) return;
    const int32_t q = TankPose(p);
    s.Caption(eString_BehaviorFeedFish);
    s.WalkIn({1392, 1192, 12, 12});
    s.Work(2 + S::R(3));
    s.Sound(eSound_Wrapper);
    s.HoldProp(65);
    s.WalkToSpot(eSpot::FishTank);
    s.Work(2 + S::R(3));
    for (int i = 0; i < 2; ++i) {
        s.Sound(eSound_Splash1);
        s.Pose(q, 1);
        s.Work(2 + S::R(3));
    }
    s.DropProp();
    s.Mood(4);
    s.Start();
}

// After a moment in the tank pose, the villager watches for 2 to 6 with body and head turned the
// same way: 0 for a tank with a direction other than 0, otherwise 3. No mood or energy change is
// pushed.
void ActivityLookAtFish(CVillager* v) {
    S s(v);
    const UsePoint p = FishTankOrClear(s);
    if (!p.found) return;
    const int32_t turn = p.direction != 0 ? 0 : 3;  // facing and head
    s.Caption(eString_BehaviorLookFish);
    s.WalkToSpot(eSpot::FishTank);
    s.Pose(TankPose(p), 1);
    s.PoseFacing(0, 2 + S::R(5), turn, turn);
    s.Start();
}

// Two stretches of 4 to 8 in the tank pose, broken by a short return to pose 0. The water sounds
// come before each stretch, two for the first and one for the second.
void ActivityBotherFish(CVillager* v) {
    S s(v);
    const UsePoint p = FishTankOrClear(s);
    if (!p.found) return;
    const int32_t q = TankPose(p);
    s.Caption(eString_BehaviorBotherFish);
    s.WalkToSpot(eSpot::FishTank);
    s.Sound(eSound_StepInWater);
    s.Sound(eSound_StepInWater);
    s.Pose(q, 4 + S::R(5));
    s.Sound(eSound_StepInWater);
    s.Pose(0, 1);
    s.Pose(q, 4 + S::R(5));
    s.Start();
}

// Like ActivityLookAtFish but with a longer look, 4 to 8 instead of 2 to 6.
void ActivityAdmireMagicFish(CVillager* v) {
    S s(v);
    const UsePoint p = FishTankOrClear(s);
    if (!p.found) return;
    s.Caption(eString_BehaviorAdmireGuppy);
    s.WalkToSpot(eSpot::FishTank);
    s.Pose(TankPose(p), 1);
    s.PoseFacing(0, 4 + S::R(5), 3, 3);
    s.Start();
}

// ---- Paintings and the towel rack --------------------------------------------------------

void ActivityAdjustPaintingK(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorAdjustKPainting);
    s.WalkTo(987, 401);
    s.Pose(13, 1);
    s.WalkTo(1014, 407);
    s.PoseFacing(0, 3, 3, 3);
    // Draws of 0 to 49 take the second look, so half the visits queue three more steps and leave
    // without reaching Start.
    if (S::R(100) < 50) {
        // A second look; the queue's own update starts it.
        s.WalkTo(987, 401);
        s.Pose(13, 1);
        s.WalkTo(1014, 407);
        return;
    }
    s.Start();
}

void ActivityAdjustPaintingBR(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorAdjustBRPainting);
    // Both passes walk to the same spot, so the second adds another adjusting pose there rather
    // than a step back.
    for (int i = 0; i < 2; ++i) {
        s.WalkToSpot(eSpot::DiningPainting);
        s.Pose(13, 1);
    }
    s.PoseFacing(0, 3, 3, 3);
    s.Start();
}

// The only one of the towel rack scripts that lowers dirtiness; the others raise health. It lasts
// 7 to 9 seconds at the rack: 4 of work, 1 to 3 of arm swinging and 2 more of work.
void ActivityUseWarmTowel(CVillager* v) {
    S s(v);
    const UsePoint p = NearestUsePoint(s, eSpot::TowelRack);
    if (!p.found) return;
    s.Caption(eString_BehaviorUseWarmTowel);
    s.WalkTo(p);
    s.Anim("Work", 4);
    s.Anim("SwingArm", 1 + S::R(3));
    s.Anim("Work", 2);
    s.Dirtiness(-2);
    s.Start();
}

// Walks by spot code without looking up a use point, so unlike ActivityUseWarmTowel it has no
// early return. The health gain is pushed after the last animation and so comes at the end of the
// visit.
void ActivityWarmHands(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorWarmHands);
    s.WalkToSpot(eSpot::TowelRack);
    s.Anim("StandStillNW", 4);
    s.Sound(s.Voice(eSound_HmmFemale3, eSound_HmmMale1));
    s.Anim("StandStillNW", 4);
    s.Sound(s.Voice(eSound_HmmFemale3, eSound_HmmMale1));
    s.Anim("StandStillNW", 2);
    s.Anim("SwingArm", 1 + S::R(3), 0.06f);
    s.Anim("Work", 2);
    s.Health(1);
    s.Start();
}

// At sink 1's mirror; its reservation is neither tested nor taken, the mirror is only
// borrowed for a moment.
void BrushAtTheMirror(S& s) {
    s.WalkToSpot(eSpot::BathroomSink1);
    s.Anim("HandUpSouth", 2);
    s.Sound(eSound_Brush);
    s.Anim("HandUpSouth", 2);
}

// Goes from the rack to the mirror and back, then to the mirror again. Each trip starts with
// WashHair at the rack and ends with brushing, and the villager finishes at the sink, not at the
// rack.
void ActivityDryHair(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorDryHair);
    s.WalkToSpot(eSpot::TowelRack);
    s.Anim("StandStillNW", 2);
    s.Anim("WashHair", 4);
    BrushAtTheMirror(s);
    s.WalkToSpot(eSpot::TowelRack);
    s.Anim("WashHair", 3);
    BrushAtTheMirror(s);
    s.Anim("FaceWest", 2);
    s.Health(1);
    s.Start();
}

// Stands at the rack in the west-facing pose, then sits for 10 to 19 seconds, which is most of the
// activity.
void ActivityDryFeet(CVillager* v) {
    S s(v);
    const UsePoint p = NearestUsePoint(s, eSpot::TowelRack);
    if (!p.found) return;
    s.Caption(eString_BehaviorDryFeet);
    s.WalkTo(p);
    s.Pose(13, 2);
    s.Sound(s.Voice(eSound_HmmFemale2, eSound_HmmMale1));
    s.Anim("SittingDownW", 10 + S::R(10));
    s.Mood(2);
    s.Health(1);
    s.Start();
}

// ---- Birds, low moods, the radio ---------------------------------------------------------

void ActivityFeedBirds(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorFeedBirds);
    s.WalkToSpot(eSpot::Pantry);
    s.Bend(1);
    s.Work(2 + S::R(3));
    s.Bend(1);
    s.Sound(eSound_DoorClose);
    s.HoldProp(65);
    s.WalkIn({298, 303, 90, 72});
    s.Work(2 + S::R(3));
    s.WalkIn({451, 214, 72, 54});
    s.Work(2 + S::R(3));
    s.Bend(1);
    s.WalkIn({630, 138, 132, 62});
    s.Work(2 + S::R(3));
    s.DropProp();
    s.Anim("HeadUpOpenW", 5);
    s.Anim("HeadUpOpenE", 5);
    s.WalkIn({451, 214, 72, 54});
    s.Anim("HeadUpOpenW", 2);
    s.Anim("HeadUpOpenE", 2);
    s.Start();
}

// Where a low mood takes a villager: a zone, or a box (x, w, y, h), and the speed.
struct MoodPlace {
    // Tested first: for anything but None the four numbers are ignored and only the speed is used.
    eSpot spot;
    int32_t x, w, y, h;
    int32_t speed;
};
// Columns: spot (None: the box, or the point when w and h are 0), x, w, y, h, speed
constexpr MoodPlace kMoodPlaces[] = {
    {eSpot::TrashCan, 0, 0, 0, 0, kStroll},     {eSpot::None, 1663, 0, 926, 0, kStroll},
    {eSpot::None, 1482, 0, 1584, 0, kStroll},   {eSpot::None, 430, 0, 1482, 0, kStroll},
    {eSpot::None, 1717, 12, 1753, 12, kStroll}, {eSpot::None, 1362, 30, 1762, 36, S::kWalkSpeed},
    {eSpot::Fridge, 0, 0, 0, 0, kStroll},  // at the open fridge
};
// Index of the Fridge row, the last of the seven in kMoodPlaces. Inserting or moving a row above
// it means changing this number, or the fridge's extra steps play at another place.
constexpr int kAtTheFridge = 6;
// ActivityFeelDown draws an index below 4, written as a literal, so the count there must follow
// this list.
constexpr const char* kSadAnims[] = {"HeadDownSE", "Sigh", "SitSHeadDown", "HeadDown"};

void ActivityFeelDown(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorFeelingDown);
    // The range comes from the table's size, so a new row takes part in the draw without a change
    // here. With seven rows each place has one chance in seven.
    const int place = S::R(static_cast<int32_t>(std::size(kMoodPlaces)));
    const MoodPlace& m = kMoodPlaces[place];
    // Three kinds of row. Row 0 walks to TrashCan; row 1, {1663, 0, 926, 0}, is the point (1663,
    // 926); row 4, {1717, 12, 1753, 12}, is the box {1717, 1753, 12, 12}. The table stores x, w,
    // y, h while WalkIn takes x, y, w, h, so the fields are reordered in the call. A width of 0
    // alone marks a point.
    if (m.spot != eSpot::None)
        s.WalkToSpot(m.spot, m.speed);
    else if (m.w == 0)  // a point: nothing to draw
        s.WalkTo(m.x, m.y, m.speed);
    else
        s.WalkIn({m.x, m.y, m.w, m.h}, m.speed);
    // The fridge visit adds 2 to 6 seconds with the head down before the sad animation that every
    // place gets.
    if (place == kAtTheFridge) {
        s.EffectOn(3);
        s.Anim("HeadDownSE", 2 + S::R(5));
    }
    const char* sad = kSadAnims[S::R(4)];
    s.Anim(sad, 10 + S::R(15));
    // One visit in four ends with knocking, after 10 to 24 seconds of the sad animation.
    if (S::R(100) < 25) {
        s.Sound(eSound_Knocking);
        s.Anim("Knocking", 3, 0.2f);
    }
    s.Start();
}

// Both lists have five names, as the draws below 5 in ActivityDanceToRadio require.
constexpr const char* kRadioDancesFirst[] = {"Dance1", "Dance2", "Dance4", "Jump", "ZelwinDance"};
constexpr const char* kRadioDancesSecond[] = {"Dance2", "Dance3", "Dance5", "Disco", "ZelwinDance"};

void ActivityDanceToRadio(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorDanceRadio);
    // Without a radio the queue is emptied and never started here, which also discards anything
    // pushed before the test.
    if (!NearestUsePoint(s, eSpot::Radio).found) {
        s.ClearQueue();
        return;
    }
    s.WalkToSpot(eSpot::Radio);
    s.Sound(eSound_Radio, 0.2f);
    for (int i = 0; i < 4; ++i) {
        // One draw serves both the name and the length, so the longer range stays with Dance1: 3
        // to 6 seconds against 2 to 4 for the others. The four draws are independent, so a dance
        // can come up twice in a row.
        const int32_t dance = S::R(5);
        s.Anim(kRadioDancesFirst[dance], dance == 0 ? 3 + S::R(4) : 2 + S::R(3));
    }
    for (int i = 0; i < 2; ++i) s.Sound(eSound_Radio, 0.2f);
    for (int i = 0; i < 4; ++i) {
        const int32_t dance = S::R(5);
        s.Anim(kRadioDancesSecond[dance], 2 + S::R(3));
    }
    // Comes after both rounds of dancing, so the radio sounds are stopped only when the last dance
    // is done.
    s.StopSounds();
    s.Energy(-4);
    s.Mood(2);
    s.Dirtiness(2);
    s.Start();
}

// ---- Mirror and newspaper ----------------------------------------------------------------

void ShowOffOutfit(S& s, eSpot zone, int entry) {
    s.WalkToSpot(zone);
    s.ReserveSpot(entry);
    s.Sound(s.Voice(eSound_HmmFemale3, eSound_HmmMale3));
    s.Anim("ShowingOffDress", 4 + S::R(4));
    s.StopSounds();
    s.ReleaseReservations();
    s.Start();
}

void ActivityCheckOutfit(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorCheckOutfit);
    // The first bathroom is preferred: one free entry of 35 and 36 is enough. Past this test both
    // are taken, and the second bathroom is considered.
    if (S::IsEntryFree(35) || S::IsEntryFree(36)) {
        ShowOffOutfit(s, eSpot::BathroomSink1, 35);  // entry 35 whichever of the first pair was free
        return;
    }
    // Without a second bathroom the villager goes to the door of the first; with one whose entries
    // 37 and 38 are both taken, it goes to (991, 528). Both end in the head shake below. With 37
    // taken and 38 free, the last branch uses the second mirror.
    if (!S::Owns(eItem_SecondBathroom)) {
        s.WalkToSpot(eSpot::BathroomDoor);
    } else if (!S::IsEntryFree(37) && !S::IsEntryFree(38)) {
        s.WalkTo(991, 528);
    } else {
        ShowOffOutfit(s, eSpot::BathroomSink4, 38);  // entry 38 whichever of the second pair was free
        return;
    }
    s.PoseShakingHead(0, 3);
    s.Start();
}

void ActivityReadNewspaper(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorReadPaper);
    s.WalkTo(1722, 1757);
    s.Bend(1);
    s.HoldProp(48);
    // The result has three outcomes. If found, the seat is reserved and the villager walks to it.
    // If not found but spot is still ReadingSeat, seats exist and all are taken. If spot is
    // anything else, there is no seat at all.
    const UsePoint seat = s.ReserveUsePoint(eSpot::ReadingSeat);
    if (seat.found) {
        s.WalkTo(seat);
    } else if (seat.spot != eSpot::ReadingSeat) {
        // Also discards the walk to the newspaper and the picking up of the prop queued above, so
        // nothing is left half done.
        s.ClearQueue();  // no reading seat in the house at all
        return;
    } else {
        // Every seat is taken: grumble, then read standing by them.
        s.WalkToSpot(eSpot::ReadingSeat);
        s.Pose(10, 1 + S::R(2));
        s.PoseShakingHead(16, 1 + S::R(3));
    }
    // Directions 0 and 2 read in pose 9, the others in pose 23. The choice is made once and used
    // for all three stretches, which add up to 15 to 27.
    const int32_t pose = seat.direction == 0 || seat.direction == 2 ? 9 : 23;
    s.Pose(pose, 5 + S::R(5));
    s.Sound(eSound_PageTurn);
    s.Pose(pose, 5 + S::R(5));
    if (S::R(100) < 70) s.Sound(s.Voice(eSound_HmmFemale3, eSound_HmmMale3));
    s.Pose(pose, 5 + S::R(5));
    s.StopSounds();
    // The paper is still in hand on this walk and is dropped only after the work at the rack. The
    // reservation is released last, so a seat stays taken until then.
    s.WalkToSpot(eSpot::MagazineRack);
    s.Sound(eSound_PageTurn);
    s.Work(3);
    s.Mood(2);
    s.DropProp();
    s.StopSounds();
    s.ReleaseReservations();
    s.Start();
}

// ---- Mourning and farewell ---------------------------------------------------------------

// 240: the mourner steps up and to the left of where it stands, twice.
void ActivityMournTheDead(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorMournDead);
    s.Happiness(-80);
    // Read once, before any queued walk has run, so both walks below get the same numbers: with
    // feet at (600, 400) each is called with 575 and 375. The second is not measured from where
    // the first one ended.
    const WorldPoint feet = s.Feet();
    s.WalkToFreeSpotNear(feet.x - 25, feet.y - 25, 50, 50, kStroll, false);
    s.Anim("HeadUpEyeCloseNW", 5);
    s.WalkToFreeSpotNear(feet.x - 25, feet.y - 25, 50, 50, kStroll, false);
    s.Anim("Sigh", 5);
    s.Anim("SitSHeadDown", 15);
    s.Anim("Sigh", 3);
    s.Start();
}

// 241: the body at the wake spot; its copy waves goodbye, then both leave the house. The
// death code starts the queue.
void ActivityLieInRepose(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorLieInWake);
    const WorldPoint wake = g_VillagerManager.GetRestPoint();
    // The body is placed directly, with no walk queued, so it is at the rest point before the
    // first animation plays.
    v->SetFeetPos(wake.x, wake.y);
    // The villager and its copy get the same animation, length and speed, so this one choice sets
    // the direction for both: NW for a death facing other than 0, NE for 0.
    const char* sleep = g_VillagerManager.GetDeathFacing() != 0 ? "SleepNW" : "SleepNE";
    s.Anim(sleep, 4, 0.02f);
    s.SpawnCopyWithAnim(sleep, 4, 0.02f);
    // Has to stay behind the copy's command, since the copy is made by the villager that this
    // command removes.
    s.RemoveVillager();
}

// 242: the farewell copy; the copying code starts the queue.
void ActivityWaveGoodbye(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorWaveGoodbye);
    s.Anim("WaveAtPlayer", 10);
}

}  // namespace

// The scripts have internal linkage, so the function pointers handed over here are how they are
// reached from outside. A new script needs its line here as well as its entries in the tables
// below.
void RegisterHouseItemsScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_PlayGameMachine, ActivityPlayGameMachine);
    r.Plain(eActivity_PlayPinballA, ActivityPlayPinballA);
    r.Plain(eActivity_PlaySlotMachine, ActivityPlaySlotMachine);
    r.Plain(eActivity_PlayPinballB, ActivityPlayPinballB);
    r.Plain(eActivity_RunTreadmill, ActivityRunTreadmill);
    r.Plain(eActivity_FeedFish, ActivityFeedFish);
    r.Plain(eActivity_LookAtFish, ActivityLookAtFish);
    r.Plain(eActivity_BotherFish, ActivityBotherFish);
    r.Plain(eActivity_AdmireMagicFish, ActivityAdmireMagicFish);
    r.Plain(eActivity_AdjustPaintingK, ActivityAdjustPaintingK);
    r.Plain(eActivity_AdjustPaintingBR, ActivityAdjustPaintingBR);
    r.Plain(eActivity_UseWarmTowel, ActivityUseWarmTowel);
    r.Plain(eActivity_WarmHands, ActivityWarmHands);
    r.Plain(eActivity_DryHair, ActivityDryHair);
    r.Plain(eActivity_DryFeet, ActivityDryFeet);
    r.Plain(eActivity_FeedBirds, ActivityFeedBirds);
    r.Plain(eActivity_FeelDown, ActivityFeelDown);
    r.Plain(eActivity_DanceToRadio, ActivityDanceToRadio);
    r.Plain(eActivity_CheckOutfit, ActivityCheckOutfit);
    r.Plain(eActivity_ReadNewspaper, ActivityReadNewspaper);
    r.Plain(eActivity_MournDead, ActivityMournTheDead);
    r.Plain(eActivity_LieInRepose, ActivityLieInRepose);
    r.Plain(eActivity_WaveGoodbye, ActivityWaveGoodbye);
}

namespace {
// Each name is listed once even when several groups use it: FaceWest also ends ActivityDryHair,
// and Sigh and SitSHeadDown are also played in mourning.
const char* const kAnims[] = {
    "GettingNE", "GettingNW", "TwirlCW", "Dance", "MartialArtsNW", "Cheer",                  // game machines
    "FaceEast", "FaceWest", "MoonwalkNE", "MoonwalkNW",                                      // treadmill
    "Work", "SwingArm", "StandStillNW", "WashHair", "HandUpSouth", "SittingDownW",           // towel rack
    "HeadUpOpenW", "HeadUpOpenE",                                                            // birds
    "HeadDownSE", "Sigh", "SitSHeadDown", "HeadDown", "Knocking",                            // low moods
    "Dance1", "Dance2", "Dance3", "Dance4", "Dance5", "Jump", "Disco", "ZelwinDance",         // radio
    "ShowingOffDress",                                                                       // mirror
    "HeadUpEyeCloseNW", "SleepNW", "SleepNE", "WaveAtPlayer",                                // the wake
};
const int kStrings[] = {eString_BehaviorPlayPinball, eString_BehaviorPlaySlots, eString_BehaviorFeedFish,
                        eString_BehaviorLookFish, eString_BehaviorBotherFish, eString_BehaviorAdmireGuppy,
                        eString_BehaviorAdjustKPainting, eString_BehaviorAdjustBRPainting, eString_BehaviorUseWarmTowel,
                        eString_BehaviorWarmHands, eString_BehaviorDryHair, eString_BehaviorDryFeet,
                        eString_BehaviorFeedBirds, eString_BehaviorFeelingDown, eString_BehaviorDanceRadio,
                        eString_BehaviorCheckOutfit, eString_BehaviorReadPaper, eString_BehaviorMournDead,
                        eString_BehaviorLieInWake, eString_BehaviorRunTreadmill, eString_BehaviorWaveGoodbye};
const int kSounds[] = {eSound_Splash1, eSound_StepInWater, eSound_DoorClose, eSound_HmmFemale2, eSound_HmmFemale3,
                       eSound_HmmMale1, eSound_HmmMale3, eSound_Wrapper, eSound_Brush, eSound_ButtonKeypress,
                       eSound_PageTurn, eSound_Pinball, eSound_Radio, eSound_Knocking};
// The effect that ActivityFeelDown turns on at the fridge.
const int kEffects[] = {3};
// The item whose ownership ActivityCheckOutfit tests before it tries the second mirror.
const int kItems[] = {eItem_SecondBathroom};
}  // namespace

// External linkage comes from extern, as a const would otherwise stay private to its source file.
// No floatingKinds is given because none of these scripts spawns a floating effect; the member
// keeps its default.
extern const CScriptUses kHouseItemsScriptUses{.file = "house items",
                                               .anims = kAnims,
                                               .strings = kStrings,
                                               .sounds = kSounds,
                                               .effects = kEffects,
                                               .items = kItems};
