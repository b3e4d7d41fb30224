// Television, the kids' sofa, the bar and the fireplace, games and instruments, clothes,
// the sky and the playhouse.
#include <cstdint>

#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "world/CWalkMap.h"

namespace {

using S = CScript;

constexpr float kSlow = 0.02f;  // the animation speed of these scripts
// Handed over with the TV's own coordinates when a seat is reserved, so the seat is looked for
// around the TV and not around the villager.
constexpr int32_t kSeatRadius = 400;
constexpr int kTvUseFlag = 35;
// The six fixed places share this one effect: whichever viewer comes first switches it on, and
// later ones find it active. The number is written out again in kEffects, so change both together.
constexpr int kFixedTvPicture = 50;

// A use point's direction; a point that was not found faces 0.
int Dir(const UsePoint& p) { return p.found ? p.direction : 0; }

// Measures from where the villager stands at the moment of the call, not from where queued walks
// will lead. The result may be a point that was not found, so callers test found or read the
// direction through Dir, which turns a missing point into direction 0.
UsePoint NearestToFeet(const S& s, eSpot code) {
    const WorldPoint feet = s.Feet();
    return S::FindUsePoint(code, feet.x, feet.y);
}

int Hmm(const S& s) { return s.Voice(eSound_HmmFemale2, eSound_HmmMale3); }

// Gives back the same kind of object, by serial, that ActivityWatchTv takes with UseObject. With
// no TV it leaves before a single step is queued and never calls Start.
void ActivityTurnOffTv(CVillager* v) {
    S s(v);
    const UsePoint tv = NearestToFeet(s, eSpot::Television);
    if (!tv.found) return;
    s.Caption(eString_TurningOffTV);
    s.WalkTo(tv);
    s.Pose(13, 2);
    s.ReleaseObject(tv.serial);
    s.Start();
}

// Sitting poses on a seat by its direction: {below 50, otherwise} of a fresh R(100).
int SeatPose(int direction) {
    // The row is the seat's direction, 0 to 3, and the column is the outcome of the draw.
    static constexpr int kPoses[4][2] = {{17, 9}, {18, 23}, {18, 9}, {18, 23}};
    // A direction outside 1 to 3 falls back to row 0, which keeps the table index in range
    // whatever the use point holds.
    const int row = direction >= 1 && direction <= 3 ? direction : 0;
    // Direction 1 with a draw of 49 gives pose 18, and with a draw of 50 gives pose 23.
    return kPoses[row][S::R(100) < 50 ? 0 : 1];
}

// Watching TV: the TV is switched on and stays on for the next viewer; turning it off
// is an activity of its own.
void ActivityWatchTv(CVillager* v) {
    S s(v);
    // The TV is needed for everything that follows: its serial, its position as the centre of the
    // seat search, and its direction for the floor place.
    const UsePoint tv = NearestToFeet(s, eSpot::Television);
    if (!tv.found) {
        s.PoseShakingHead(0, 3);
        s.Caption(eSayNoTV);
        s.Start();
        return;
    }
    s.Caption(eString_WatchingTV);
    s.WalkTo(tv);
    s.Pose(13, 2);
    // Queued before a seat is looked for, because the TV is switched on on the way to the seat. If
    // neither seat nor floor turns up, the ClearQueue further down has to undo it.
    s.UseObject(tv.serial, kTvUseFlag);
    const UsePoint seat = s.ReserveUsePointAround(eSpot::ReadingSeat, tv.x, tv.y, true, kSeatRadius, false);
    if (seat.found) {
        s.WalkTo(seat);
        const int pose = SeatPose(seat.direction);
        s.Pose(pose, 30 + S::R(30));
        s.Start();
        return;
    }
    // No seat: the floor beside the TV, on the ground it stands on.
    const int kind = g_WalkMap.GetKindAt(tv.x, tv.y - 30);
    // With the TV at (500, 300) and direction 0, the search for a floor place is centred on (470,
    // 330). In the other directions it is centred on (540, 330). The kind of ground is sampled at
    // (500, 270) in both cases.
    int32_t cx = tv.x - 30;
    const int32_t cy = tv.y + 30;
    int pose = S::R(100) < 50 ? 17 : 18;
    // For the other directions the pose is drawn afresh from 18 and 9, and the value drawn above
    // from 17 and 18 is dropped.
    if (Dir(tv) != 0) {
        cx = tv.x + 40;
        pose = S::R(100) < 50 ? 18 : 9;
    }
    const ScriptPoint floor = S::FreePointNear(cx, cy, 30, 30, false, true, kind);
    if (floor.found) {
        s.WalkTo(floor);
        s.Pose(pose, 30 + S::R(30));
        s.Start();
        return;
    }
    s.ClearQueue();  // also takes back the walk to the TV and switching it on
    s.PoseShakingHead(0, 3);
    s.Caption(eString_SayNoSeat);
    s.Start();
}

// ---- The places in front of the fixed TV ----------------------------------------------

struct TvSeat {
    // The base point of a place and the pose held there. WatchFixedTv adds 0 to 2 to each
    // coordinate, so viewers do not stop on exactly the same pixel every time.
    int32_t x, y, pose;
};
// Reservation entry, switch point, the place (and, for a split row, the second place
// taken when R(100) >= 50), and whether the viewer goes back to the switch afterwards.
struct TvPlaceRow {
    int entry;
    int32_t switchX, switchY;
    // When this is false, second is left zeroed and must not be read; WatchFixedTv tests split
    // before it chooses.
    bool split;
    TvSeat first, second;
    bool switchBack;
};
// The order matters: ActivityWatchTvPlace1 to ActivityWatchTvPlace6 pick rows 0 to 5 by index. A
// new row needs its own function and its own registration.
constexpr TvPlaceRow kTvPlaces[] = {
    {23, 1572, 726, true, {1400, 660, 17}, {1391, 643, 9}, false},
    {24, 1572, 726, true, {1450, 615, 2}, {1420, 610, 9}, false},
    {25, 1572, 726, false, {1656, 744, 18}, {}, false},
    {26, 1572, 726, false, {1619, 778, 18}, {}, false},
    {27, 1572, 726, false, {1456, 730, 17}, {}, true},
    {28, 1572, 736, false, {1508, 755, 17}, {}, false},
};

// Queues a walk to the switch and a bend there, nothing more; switching the picture is left to the
// caller. The offsets of 0 to 11 are drawn on each call, so for a switch at (1572, 726) the
// villager stops somewhere up to (1583, 737), and a second trip may end at a slightly different
// point.
void WalkToSwitch(S& s, const TvPlaceRow& row) {
    // The two draws stand in separate statements because C++ does not fix the order in which call
    // arguments are evaluated; inside the call, x and y could swap their random numbers.
    const int32_t x = row.switchX + S::R(12);
    const int32_t y = row.switchY + S::R(12);
    s.WalkTo(x, y);
    s.Bend(1);
}

// Shared routine of the six fixed places: claim the entry, visit the switch if the picture is off,
// go to the place, hold the pose, and go back to the switch if the row asks for it. What differs
// between the places comes from the row.
void WatchFixedTv(CVillager* v, const TvPlaceRow& row) {
    S s(v);
    s.Caption(eString_WatchingTV);
    s.ClaimEntry(row.entry);  // the place is simply taken, held or not
    // Tested while the script is being built, not when the villager gets there. With the picture
    // already showing, the detour is left out and the walk goes straight to the place.
    if (!S::EffectActive(kFixedTvPicture)) WalkToSwitch(s, row);
    s.EffectOn(kFixedTvPicture);
    // The short circuit means that R(100) is drawn only for split rows. For entry 23, a draw of 50
    // or more gives the place at (1391, 643) with pose 9, and a lower draw gives (1400, 660) with
    // pose 17.
    const TvSeat& seat = row.split && S::R(100) >= 50 ? row.second : row.first;
    const int32_t x = seat.x + S::R(3);
    const int32_t y = seat.y + S::R(3);
    s.WalkTo(x, y);
    s.Pose(seat.pose, 30 + S::R(30));
    if (row.switchBack) WalkToSwitch(s, row);
    s.ReleaseReservations();
    s.Start();
}

// Activities are registered as functions that take just the villager, so each row of kTvPlaces
// gets a thin function that supplies it.
void ActivityWatchTvPlace1(CVillager* v) { WatchFixedTv(v, kTvPlaces[0]); }
void ActivityWatchTvPlace2(CVillager* v) { WatchFixedTv(v, kTvPlaces[1]); }
void ActivityWatchTvPlace3(CVillager* v) { WatchFixedTv(v, kTvPlaces[2]); }
void ActivityWatchTvPlace4(CVillager* v) { WatchFixedTv(v, kTvPlaces[3]); }
void ActivityWatchTvPlace5(CVillager* v) { WatchFixedTv(v, kTvPlaces[4]); }
void ActivityWatchTvPlace6(CVillager* v) { WatchFixedTv(v, kTvPlaces[5]); }

// Only sets the caption: it walks nowhere, claims no entry and leaves the picture alone.
void ActivityWatchTvIdle(CVillager* v) {
    S s(v);
    s.Caption(eString_WatchingTV);
    s.Start();
}

// The child first goes to a random cell of the sofa's zone, 20 further down in y, and then either
// sits or sulks, depending on whether the single sofa entry is free.
void ActivitySitOnKidsSofa(CVillager* v) {
    constexpr int kSofaEntry = 47;
    S s(v);
    s.Caption(eString_BehaviorSitKidsSofa);
    const ScriptPoint cell = S::RandomCellOf(eSpot::KidsSofa);
    if (cell.found) s.WalkTo(cell.x, cell.y + 20);
    // The entry is looked at while the script is built, so the choice between sitting and shaking
    // the head is already made before the first walk is played.
    if (!S::IsEntryFree(kSofaEntry)) {
        s.PoseShakingHead(0, 2);
        s.Cheer(2);
        s.PoseShakingHead(0, 2);
    } else {
        // Claimed ahead of the walk onto the sofa, and given back after the bend and the pose.
        s.ClaimEntry(kSofaEntry);
        s.WalkToSpot(eSpot::KidsSofa);
        s.Bend(1);
        s.Pose(2, 10);
        s.ReleaseReservations();
    }
    s.Start();
}

void ActivityHaveCocktail(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorHaveCocktail);
    // The bar's direction selects pose 13 or 10 and which gulp comes first. With no bar found, Dir
    // returns 0 and the first branch is used.
    const int d = Dir(NearestToFeet(s, eSpot::Bar));
    s.WalkToSpot(eSpot::Bar);
    // Drawn once, so the branches share it. Each branch plays this voice-dependent sound once and
    // the fixed eSound_GulpAhh_01 once, in opposite order.
    const int gulp = s.Voice(eSound_AhhDrinking, eSound_GulpAhh_01);
    // Both branches queue the same ranges of durations, together 20 to 33, so the activity takes
    // equally long on either side of the bar.
    if (d == 0) {
        s.Work(2 + S::R(3));
        s.Sound(eSound_Dishes);
        s.Pose(13, 4 + S::R(3));
        s.Sound(eSound_Beaker);
        s.Work(3 + S::R(3));
        s.Sound(eSound_GulpAhh_01);
        s.Work(3 + S::R(3));
        s.Sound(eSound_Beaker);
        s.Pose(13, 4 + S::R(3));
        s.Sound(gulp);
        s.Work(4 + S::R(4));
    } else {
        s.Work(2 + S::R(3));
        s.Sound(eSound_Dishes);
        s.Pose(10, 4 + S::R(3));
        s.Sound(eSound_Beaker);
        s.Work(3 + S::R(3));
        s.Sound(gulp);
        s.Work(3 + S::R(3));
        s.Sound(eSound_Beaker);
        s.Pose(10, 4 + S::R(3));
        s.Sound(eSound_GulpAhh_01);
        s.Work(4 + S::R(4));
    }
    s.StopSounds();
    s.Start();
}

void ActivityWarmByFire(CVillager* v) {
    S s(v);
    s.Caption(S::R(100) < 50 ? eString_WatchingFirePlace : eString_WarmingFirePlace);
    // Looked up before the walk is queued; only the direction is kept, since WalkToSpot finds its
    // own way from the zone code.
    const int d = Dir(NearestToFeet(s, eSpot::Fireplace));
    s.WalkToSpot(eSpot::Fireplace);
    if (d == 0) {
        s.Anim("FaceWest", 1 + S::R(2), kSlow);
        s.Sound(eSound_Fire);
        // Half of the time the villager stands for 6 to 13, otherwise it sits for 12 to 25. The
        // other direction uses the same ranges, with lying down in place of sitting.
        if (S::R(100) < 50)
            s.Anim("StandNWHeadMove", 6 + S::R(8), kSlow);
        else
            s.Anim("SittingDownW", 12 + S::R(14), kSlow);
    } else {
        s.Work(2 + S::R(3));
        s.Sound(eSound_Fire);
        if (S::R(100) < 50)
            s.Anim("StandNEHeadMove", 6 + S::R(8), kSlow);
        else
            s.Anim("Lie Down", 12 + S::R(14), kSlow);
    }
    s.StopSounds();
    s.Start();
}

// Foosball and the guitar: the same routine with the place, the animation and the sound.
void PlayInstrument(CVillager* v, int caption, eSpot zone, const char* anim, int sound) {
    S s(v);
    s.Caption(caption);
    s.WalkToSpot(zone);
    s.Anim(anim, 1 + S::R(2), kSlow);
    s.Sound(sound);
    s.Work(2 + S::R(3));
    // These two helpers append steps to the queue at each call, so the order of the calls below is
    // the order in which the routine plays.
    const auto hop = [&] {
        s.Jump(-1);
        s.Jump(-1);
    };
    // Plays the sound three times with a unit of work between them: sound, work, sound, work,
    // sound.
    const auto strum = [&] {
        for (int i = 0; i < 2; ++i) {
            s.Sound(sound);
            s.Work(1);
        }
        s.Sound(sound);
    };
    hop();
    strum();
    hop();
    // An optional interlude in the middle, with one more sound; the strum after it follows in
    // either case.
    if (S::R(100) < 50) {
        s.Bend(1);
        s.Work(2);
        s.Sound(sound);
    }
    strum();
    hop();
    s.StopSounds();
    s.Start();
}

void ActivityPlayFoosball(CVillager* v) {
    PlayInstrument(v, eString_PlayingFoosball, eSpot::Foosball, "FaceWest", eSound_Billiards01);
}
void ActivityPlayGuitar(CVillager* v) {
    PlayInstrument(v, eString_PlayingGuitar, eSpot::Guitar, "SwingArm", eSound_Guitar01);
}

void ActivityPlayPiano(CVillager* v) {
    S s(v);
    s.Caption(eString_PlayingPiano);
    const int d = Dir(NearestToFeet(s, eSpot::Piano));
    s.WalkToSpot(eSpot::Piano);
    const int rounds = 3 + S::R(2);
    for (int r = 0; r < rounds; ++r) {
        // Four rounds in five use the first branch, which walks back to the piano after each of
        // its three notes and holds pose 13 whatever the direction. The rarer branch stays in
        // place and lets the direction choose animation and pose.
        if (S::R(100) < 80) {
            for (int i = 0; i < 3; ++i) {
                s.Sound(eSound_Piano01);
                s.Pose(13, 2);
                s.WalkToSpot(eSpot::Piano, 350);
            }
        } else {
            s.Anim(d == 0 ? "StandNWHeadMove" : "StandNEHeadMove", 2 + S::R(4), kSlow);
            for (int i = 0; i < 3; ++i) {
                s.Sound(eSound_Piano01);
                s.Pose(d == 0 ? 13 : 10, 2);
            }
        }
    }
    s.StopSounds();
    s.Start();
}

void ActivityPlayPool(CVillager* v) {
    S s(v);
    s.Caption(eString_PlayingPooltable);
    const int d = Dir(NearestToFeet(s, eSpot::PoolTable));
    s.WalkToSpot(eSpot::PoolTable);
    const char* sideAnim = d == 0 ? "StandNWHeadMove" : "StandNEHeadMove";
    const int sidePose = d == 0 ? 13 : 10;
    // One stroke: aim, click of the balls, hold. The direction was fixed before the first walk,
    // but the length of the aiming is drawn anew for each stroke.
    const auto shot = [&] {
        s.Anim(sideAnim, 2 + S::R(4), kSlow);
        s.Sound(eSound_Billiards01);
        s.Pose(sidePose, 2);
    };
    const int rounds = 3 + S::R(2);
    // Each round has three strokes with a walk to the table after the first and after the
    // reaction, so 3 or 4 rounds give 9 or 12 strokes.
    for (int r = 0; r < rounds; ++r) {
        shot();
        s.WalkToSpot(eSpot::PoolTable);
        s.Sound(Hmm(s));
        shot();
        // Half of the rounds react with plain work, a quarter with a cheer and a quarter with a
        // sigh.
        if (S::R(100) < 50) {
            if (S::R(2) == 0)
                s.Anim("Cheer", 2 + S::R(4), kSlow);
            else
                s.Anim("Sigh", 2 + S::R(4), kSlow);
        } else {
            s.Work(2 + S::R(3));
        }
        s.WalkToSpot(eSpot::PoolTable);
        shot();
    }
    for (int i = 0; i < 4; ++i) s.Jump(-1);
    s.StopSounds();
    s.Start();
}

void ActivityShowOffNewClothes(CVillager* v) {
    S s(v);
    s.Caption(eString_CheckingNewOutfit);
    s.Anim("ShowingOffDress", 2);
    // Each case adds 0 or 1 to a base sound id, which relies on the two ids being neighbours, such
    // as eSound_Ohwoman5 and eSound_Ohwoman6. Renumbering the sounds would make this play
    // something else.
    switch (S::R(3)) {
    case 0: s.Sound(eSound_Ohwoman5 + S::R(2)); break;
    case 1: s.Sound(s.Voice(eSound_FemaleYay1, eSound_MaleYay1) + S::R(2)); break;
    default: s.Sound(s.Voice(eSound_HmmFemale2, eSound_HmmMale3) + S::R(2)); break;
    }
    s.Anim("ShowingOffDress", 2 + S::R(2));
    constexpr const char* kDances[] = {"Dance2", "Cheer", "Dance"};
    s.Anim(kDances[S::R(3)], 4 + S::R(4));
    s.Start();
}

// Picks up clothes at a point: walk there, work, bend, take them.
void FetchClothes(S& s, const UsePoint& p) {
    // The point must have been found; both callers test that first. The prop stays in hand at the
    // end, so the caller has to queue DropProp at its destination.
    s.WalkTo(p);
    s.Work(3 + S::R(3));
    s.Bend(1);
    s.HoldProp(2);
}

void ActivityHangClothesToDry(CVillager* v) {
    S s(v);
    s.Caption(eString_AirDryClothes);
    const UsePoint line = NearestToFeet(s, eSpot::ClothesDrying);
    const UsePoint pile = NearestToFeet(s, eSpot::LaundryBasket);
    // The drying line is required and the basket is optional. Without a basket the villager goes
    // straight to the line, and without a line nothing but the caption is queued.
    if (line.found) {
        if (pile.found) FetchClothes(s, pile);
        s.WalkTo(line);
        s.Work(3 + S::R(3));
        s.DropProp();
        // The two sides differ in the pose, 13 or 10, and in whether the bend comes before or
        // after the work.
        if (line.direction == 0) {
            s.Pose(13, 2 + S::R(3));
            s.Bend(2);
            s.Work(2 + S::R(3));
            s.Pose(13, 4 + S::R(3));
        } else {
            s.Pose(10, 2 + S::R(3));
            s.Work(3 + S::R(3));
            s.Bend(2);
            s.Pose(10, 4 + S::R(3));
        }
        s.Work(4 + S::R(4));
    }
    s.Start();
}

void ActivityIronClothes(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorIronClothes);
    const UsePoint line = NearestToFeet(s, eSpot::ClothesDrying);
    const UsePoint pile = NearestToFeet(s, eSpot::LaundryBasket);
    const UsePoint board = NearestToFeet(s, eSpot::Ironing);
    // The board is the one point that cannot be replaced, so without it the function leaves
    // without calling Start.
    if (!board.found) return;
    // The basket is preferred and the drying line is the second choice. With neither, the ironing
    // goes ahead without a trip to fetch clothes.
    if (pile.found)
        FetchClothes(s, pile);
    else if (line.found)
        FetchClothes(s, line);
    s.WalkTo(board);
    s.Work(3 + S::R(3));
    s.DropProp();
    const int pose = board.direction == 0 ? 13 : 10;
    s.Pose(pose, 2 + S::R(3));
    s.Bend(2);
    s.Work(4 + S::R(3));
    s.Pose(pose, 2 + S::R(3));
    s.Work(4 + S::R(4));
    s.Start();
}

void ActivityLookAtSky(CVillager* v) {
    S s(v);
    // Read while the script is built, so the caption matches the hour at which the activity begins
    // and does not change if night falls meanwhile.
    if (S::IsDaytimeOrDusk())
        s.Caption(eString_BehaviorLookAtStuff);
    else
        s.Caption(S::R(2) == 0 ? eString_BehaviorFindStars : eString_BehaviorFindMoon);
    const int d = Dir(NearestToFeet(s, eSpot::SkyWatching));
    s.WalkToSpot(eSpot::SkyWatching);
    constexpr const char* kLooks[] = {"HeadUpOpenEW", "HeadUpOpenW", "HeadUpOpenE"};
    // The first look upwards ignores the direction of the spot; only the head movement and the
    // poses after it follow the direction.
    s.Anim(kLooks[S::R(3)], 2 + S::R(4), kSlow);
    s.Anim(d == 0 ? "StandNWHeadMove" : "StandNEHeadMove", 2 + S::R(4), kSlow);
    const int pose = d == 0 ? 12 : 11;
    for (int i = 0; i < 2; ++i) {
        s.WalkToSpot(eSpot::SkyWatching);
        s.Pose(pose, 4 + S::R(3));
    }
    for (int i = 0; i < 3; ++i) s.Jump(15);
    s.TwirlCW(2);
    s.Start();
}

// Queues three jumps of rising strength; ActivityPlayhouse closes most of its stops with it.
void JumpThree(S& s) {
    s.Jump(10);
    s.Jump(15);
    s.Jump(20);
}

// The playhouse: its door (A) and three more points; a point that is missing is not
// walked to or teleported to.
void ActivityPlayhouse(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorPlayhouse);
    // The four points are looked up before the first walk is queued, so they are the ones nearest
    // to where the child starts, not to later stops.
    const UsePoint a = NearestToFeet(s, eSpot::Playhouse94);
    const UsePoint b = NearestToFeet(s, eSpot::Playhouse95);
    const UsePoint c = NearestToFeet(s, eSpot::Playhouse97);
    const UsePoint d = NearestToFeet(s, eSpot::Playhouse88);
    // Only the door is required, because its direction and raw coordinates are used below without
    // another test.
    if (!a.found) return;
    const bool west = a.direction == 0;

    s.WalkTo(a);
    if (S::R(100) < 50)
        s.Dance(3 + S::R(4));
    else
        s.JoyTwirl(3 + S::R(3));
    JumpThree(s);

    s.WalkTo(b);
    s.JoyTwirl(3 + S::R(3));
    JumpThree(s);

    s.WalkTo(a);
    s.WalkTo(d);
    // Here the poses are swapped compared with side further down: 10 for a door of direction 0 and
    // 13 otherwise.
    s.Pose(west ? 10 : 13, 2 + S::R(3));
    s.JoyTwirl(3 + S::R(3));
    JumpThree(s);

    s.WalkTo(a);
    s.Pose(west ? 12 : 11, 2 + S::R(3));
    // A fixed offset from the door, the same for both directions: with the door at (600, 400) the
    // child goes to (542, 365).
    s.WalkTo(a.x - 58, a.y - 35);
    s.Bend(1);
    s.Sound(eSound_ChildrenGiggle3);
    s.Pose4(3 + S::R(3));

    s.WalkTo(a);
    const int side = west ? 13 : 10;
    s.Pose(side, 1 + S::R(2));
    s.Work(2);
    s.Pose(side, 1 + S::R(2));
    s.JoyTwirl(3 + S::R(3));
    JumpThree(s);
    s.Bend(2);

    s.WalkTo(b);
    s.Bend(2);
    s.Sound(eSound_ChildGiggle1);
    s.Pose4(1 + S::R(3));
    // This passes plain coordinates instead of the point itself, so it needs its own test; a
    // missing point would otherwise send the child to a place worked out from meaningless values.
    if (c.found) s.Teleport(c.x - 10, c.y - 38);
    s.Bend(2);
    s.Bend(2);
    s.Sound(eSound_Ohkid4);

    s.WalkTo(d);
    s.Jump(8);
    s.Jump(12);
    s.Jump(17);
    s.TwirlCW(2);
    s.StopSounds();
    s.Start();
}

}  // namespace

// The activity functions have internal linkage, so this registration is how the rest of the
// program reaches them. A new script must be added here and its resources to the lists below.
void RegisterTelevisionHobbiesScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_TurnOffTv, ActivityTurnOffTv);
    r.Plain(eActivity_WatchTv, ActivityWatchTv);
    r.Plain(eActivity_WatchTvPlace1, ActivityWatchTvPlace1);
    r.Plain(eActivity_WatchTvPlace2, ActivityWatchTvPlace2);
    r.Plain(eActivity_WatchTvPlace3, ActivityWatchTvPlace3);
    r.Plain(eActivity_WatchTvPlace4, ActivityWatchTvPlace4);
    r.Plain(eActivity_WatchTvPlace5, ActivityWatchTvPlace5);
    r.Plain(eActivity_WatchTvPlace6, ActivityWatchTvPlace6);
    r.Plain(eActivity_WatchTvIdle, ActivityWatchTvIdle);
    r.Plain(eActivity_SitOnKidsSofa, ActivitySitOnKidsSofa);
    r.Plain(eActivity_HaveCocktail, ActivityHaveCocktail);
    r.Plain(eActivity_WarmByFire, ActivityWarmByFire);
    r.Plain(eActivity_PlayFoosball, ActivityPlayFoosball);
    r.Plain(eActivity_PlayGuitar, ActivityPlayGuitar);
    r.Plain(eActivity_PlayPiano, ActivityPlayPiano);
    r.Plain(eActivity_PlayPool, ActivityPlayPool);
    r.Plain(eActivity_ShowOffNewClothes, ActivityShowOffNewClothes);
    r.Plain(eActivity_HangClothesToDry, ActivityHangClothesToDry);
    r.Plain(eActivity_IronClothes, ActivityIronClothes);
    r.Plain(eActivity_LookAtSky, ActivityLookAtSky);
    r.Plain(eActivity_Playhouse, ActivityPlayhouse);
}

namespace {
// Names the animations that the scripts above pass to Anim as string literals. The compiler cannot
// check the two against each other, so a new or renamed literal has to be entered here as well.
const char* const kAnims[] = {"FaceWest",     "StandNWHeadMove", "StandNEHeadMove", "SittingDownW", "Lie Down",
                              "SwingArm",     "Cheer",           "Sigh",            "ShowingOffDress", "Dance2",
                              "Dance",        "HeadUpOpenEW",    "HeadUpOpenW",     "HeadUpOpenE"};
const int kStrings[] = {eString_WatchingTV, eString_SayNoSeat, eString_AirDryClothes, eString_BehaviorIronClothes,
                        eString_BehaviorFindStars, eString_BehaviorFindMoon, eString_BehaviorLookAtStuff,
                        eString_BehaviorHaveCocktail, eString_BehaviorPlayhouse, eString_BehaviorSitKidsSofa,
                        eString_WatchingFirePlace, eString_PlayingFoosball, eString_PlayingGuitar, eString_PlayingPiano,
                        eString_PlayingPooltable, eString_CheckingNewOutfit, eString_WarmingFirePlace,
                        eString_TurningOffTV, eSayNoTV};
// Also holds ids that no script mentions by name, such as eSound_FemaleYay2 and eSound_HmmMale4,
// because ActivityShowOffNewClothes reaches them by adding 1 to a base id.
const int kSounds[] = {eSound_Beaker, eSound_Fire, eSound_Ohkid4, eSound_Ohwoman5, eSound_Ohwoman6, eSound_HmmFemale2,
                       eSound_HmmFemale3, eSound_HmmMale3, eSound_HmmMale4, eSound_ChildGiggle1, eSound_AhhDrinking,
                       eSound_ChildrenGiggle3, eSound_Dishes, eSound_FemaleYay1, eSound_FemaleYay2, eSound_MaleYay1,
                       eSound_MaleYay2, eSound_GulpAhh_01, eSound_Billiards01, eSound_Guitar01, eSound_Piano01};
const int kEffects[] = {50};
}  // namespace

// A const object at namespace scope is internal by default; extern gives it external linkage
// although it is defined here. The designated initializers must keep the order in which
// CScriptUses declares its members.
extern const CScriptUses kTelevisionHobbiesScriptUses{
    .file = "ActivitiesTelevisionHobbies",
    .anims = kAnims,
    .strings = kStrings,
    .sounds = kSounds,
    .effects = kEffects,
};
