// Service visitors (the maid and the gardener), the toys children play with, and petting.
#include <cstdint>

#include "activities/ActivitiesComputerHousework.h"
#include "activities/ActivitiesVisitorsToys.h"
#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "world/CWalkMap.h"
#include "world/GroundKinds.h"

namespace {

using S = CScript;

// Named animations in these scripts all go through the Anim helper below, so this one value sets
// the playback speed for every toy; poses, bends and jumps do not use it.
constexpr float kToyAnimSpeed = 0.02f;
// Where Leave sends a visitor before removing them. The point is given in the same world
// coordinates that WalkTo takes.
constexpr int32_t kExitX = 1707;
constexpr int32_t kExitY = 1744;
constexpr int kDoorbell = eSound_Doorbell_01;
// The limit is exclusive and serves both visitors, for the yard as well as the house: 4 items left
// still bring the extra work, 5 do not.
constexpr int kTidyHouseLimit = 5;  // mess items below which a visitor does the extra work
// The gardener's extra bends start from this number and lose one for each yard item counted. It
// must stay above kTidyHouseLimit - 1, or a nearly tidy garden would get no bends at all.
constexpr int kGardenerBends = 7;

// Mess item kinds by where they lie.
constexpr int kHouseMessFirst = 115, kHouseMessLast = 120;
// House and floor kinds adjoin without overlapping (115 to 120, then 121 to 124), so the maid can
// add the two counts without counting a kind twice.
constexpr int kFloorMessFirst = 121, kFloorMessLast = 124;
constexpr int kYardMessFirst = 125, kYardMessLast = 128;

void Anim(S& s, const char* name, uint32_t seconds) { s.Anim(name, seconds, kToyAnimSpeed); }

// Half the time this is the general giggle; otherwise one of two child giggles, a quarter each.
// The offset relies on eSound_ChildGiggle2 following eSound_ChildGiggle1 directly.
void Giggle(S& s) {
    if (S::R(2) == 0)
        s.Sound(eSound_Giggles);
    else
        s.Sound(eSound_ChildGiggle1 + S::R(2));
}

// A visitor rings at the entrance before starting work.
void Arrive(S& s) {
    s.WalkToSpot(eSpot::Entrance);
    s.Sound(kDoorbell);
    s.Pose(0, 3);
    // The pose between the ring and this stop gives the doorbell time to be heard. Stopping
    // straight after the sound would cut it off.
    s.StopSounds();
}

// The shared ending of both visitors. It already calls Start, so a caller must queue all its work
// before Leave and must not start the script again.
void Leave(S& s) {
    s.WalkTo(kExitX, kExitY);
    s.Despawn();
    s.Start();
}

// The maid rings, tidies, perhaps does a full cleaning round, and is then removed from the world.
// Leave has to be reached on both paths, because nothing else here sends her away.
void ActivityMaidService(CVillager* v) {
    S s(v);
    s.Caption(eString_MaidService);
    Arrive(s);
    s.TidyUp();
    // The count is taken while the script is being built, so the decision about the extra round is
    // fixed before the maid has walked anywhere.
    const int mess = S::MessCount(kHouseMessFirst, kHouseMessLast) + S::MessCount(kFloorMessFirst, kFloorMessLast);
    // The cleaning round is handed the villager and not this script object, yet Leave must still
    // come after it so that the departure is the last thing the maid does.
    if (mess < kTidyHouseLimit) ActivityCleaningRound(v);
    Leave(s);
}

// The same frame as the maid's visit, with the garden in place of the house. The extra work is a
// series of bends at random grass points, fewer the more mess is lying in the yard.
void ActivityGardeningService(CVillager* v) {
    S s(v);
    s.Caption(eString_GardeningService);
    Arrive(s);
    s.TidyGarden();
    const int n = S::MessCount(kYardMessFirst, kYardMessLast);
    if (n < kTidyHouseLimit) {
        // The check above keeps n between 0 and 4, so the loop runs 7 times in a clean yard and 3
        // times with four items left. It can't reach zero or go negative.
        for (int i = 0; i < kGardenerBends - n; ++i) {
            WorldPoint ground;
            g_WalkMap.FindRandomFreePoint(ground, Code(eGround::Grass));
            s.WalkTo(ground.x, ground.y);
            // Each stop gets its own bend length, from 2 to 5.
            s.Bend(2 + S::R(4));
        }
    }
    Leave(s);
}

// An opening gesture, then three or four turns of drumming, each ending in a giggle. A turn draws
// its gestures and its drum pattern separately, so two turns rarely look alike.
void ActivityPlayToyDrum(CVillager* v) {
    S s(v);
    s.Caption(eString_ToyDrumForKids);
    s.WalkToSpot(eSpot::Drum);
    switch (S::R(3)) {
    case 0: s.Bend(1); break;
    case 1: Anim(s, "StandStillNW", 1); break;
    default: s.Pose(13, 1 + S::R(2)); break;
    }
    Giggle(s);
    const int turns = 3 + S::R(2);
    for (int t = 0; t < turns; ++t) {
        for (int i = 0; i < 2; ++i) s.Jump(5);
        // The offset picks eSound_Bongo5 or eSound_Bongo6, which must stay neighbours. Together
        // with the pair below, a turn has three bongo beats, each drawn on its own.
        s.Sound(eSound_Bongo5 + S::R(2));
        s.Work(1);
        for (int i = 0; i < 2; ++i) s.Sound(eSound_Bongo5 + S::R(2));
        s.Work(1);
        switch (S::R(3)) {
        case 0: s.Pose(13, 1 + S::R(2)); break;
        case 1: s.Jump(5); s.Jump(5); break;
        default: s.Jump(5); s.Jump(3); s.Jump(6); break;
        }
        // This draw is independent of the one above, which gives nine combinations of movement and
        // drum roll. The roll is played twice, once or three times.
        switch (S::R(3)) {
        case 0: s.Sound(eSound_drums); s.Pose(13, 1 + S::R(2)); s.Sound(eSound_drums); break;
        case 1: s.Sound(eSound_drums); break;
        default: s.Sound(eSound_drums); s.Sound(eSound_drums); s.Pose(13, 1 + S::R(2)); s.Sound(eSound_drums); break;
        }
        Giggle(s);
    }
    Giggle(s);
    // A last pose leaves the closing giggle some time before StopSounds ends whatever is still
    // playing.
    s.Pose(13, 1 + S::R(2));
    s.StopSounds();
    s.Mood(1);
    s.Energy(-2);
    s.Start();
}

// The toy's own use point decides which way the child faces; without the toy the
// facing-dependent routines are left out.
int ToyDirection(const S& s, eSpot code) {
    // The feet are read as the script is built, so the search starts from where the child stands
    // now and not from where the queued walk will end.
    const WorldPoint feet = s.Feet();
    const UsePoint p = S::FindUsePoint(code, feet.x, feet.y, true, 0);
    // Directions are 0 or higher, so -1 matches none of the callers' tests. The child still walks
    // to the spot and still gets the mood and energy changes, only without the routines that need
    // a facing.
    return p.found ? p.direction : -1;
}

// One of five hugs is drawn. Two of them depend on the bear's facing: draw 0 plays its sound for
// any facing but moves only for 0 or 1, and the default draw does something only for 0. The other
// three play whatever the facing.
void ActivityHugPlushBear(CVillager* v) {
    S s(v);
    s.Caption(eString_ToyHugePlushBear);
    const int d = ToyDirection(s, eSpot::PlushBear);
    s.WalkToSpot(eSpot::PlushBear);
    switch (S::R(5)) {
    case 0:
        s.Sound(eSound_Ohkid3);
        if (d == 0) Anim(s, "Bend", 2 + S::R(4));
        if (d == 1) {
            s.Pose(13, 2);
            s.Bend(1);
        }
        break;
    case 1: s.Sound(eSound_Ohkid6); Anim(s, "UnrestfulSleepW", 2 + S::R(6)); break;
    case 2: s.Sound(eSound_Ohkid6); Anim(s, "UnrestfulSleepE", 2 + S::R(6)); break;
    case 3: s.Pose(9, 2); Anim(s, "SleepNW", 2 + S::R(2)); break;
    default:
        if (d == 0) {
            Anim(s, "Bend", 2 + S::R(3));
            s.Bend(5);
        }
        break;
    }
    s.StopSounds();
    s.Mood(3);
    // The bear is the one toy here that gives energy back; the others all cost some.
    s.Energy(1);
    s.Start();
}

// The car's sitting animations by facing: east-facing names for direction 2, west for 3.
struct CarSide {
    // Holding the names per facing lets ActivityDrivePlayCar write its five routines once and swap
    // only the animations. A new entry needs a value in both constants below.
    const char* sitChair;
    const char* restLegs;
    const char* standHead;
    const char* sit;
};
constexpr CarSide kCarEast{"Sit In Chair NE", "RestingLegsE", "StandNEHeadMove", "Sit NE"};
constexpr CarSide kCarWest{"Sit In Chair NW", "RestingLegsW", "StandNWHeadMove", "Sit NW"};

void LookAround(S& s) {
    Anim(s, "SitHeadUpEyeOpenE", 1 + S::R(2));
    Anim(s, "SitHeadUpEyeOpenW", 1 + S::R(2));
}

// The car's facing selects one of two sets of routines: three turns from a set of five for
// directions 2 and 3, four turns from a set of three for 0 and 1. Without a car neither runs, and
// only the walk and the effects on mood and energy remain.
void ActivityDrivePlayCar(CVillager* v) {
    S s(v);
    s.Caption(eString_ToyLargePlasticPlayCar);
    const int d = ToyDirection(s, eSpot::PlayCar);
    s.WalkToSpot(eSpot::PlayCar);
    if (d == 2 || d == 3) {
        // Only 2 or 3 can get here, so anything that is not 2 is the west-facing car.
        const CarSide& side = d == 2 ? kCarEast : kCarWest;
        for (int t = 0; t < 3; ++t) {
            switch (S::R(5)) {
            case 0: s.Sound(eSound_toycar); Anim(s, side.sitChair, 4 + S::R(4)); break;
            case 1: s.Sound(eSound_vroom); Anim(s, side.restLegs, 4 + S::R(4)); break;
            case 2:
                Anim(s, side.standHead, 2 + S::R(4));
                s.Sound(eSound_ChildGiggle1);
                s.Jump(5);
                s.Jump(5);
                break;
            case 3: s.Sound(eSound_vroom); Anim(s, side.sitChair, 2 + S::R(4)); break;
            default:
                s.Sound(eSound_toycar);
                Anim(s, side.sit, 1 + S::R(2));
                s.Sound(eSound_vroom);
                Anim(s, side.sit, 1 + S::R(2));
                break;
            }
        }
    } else if (d == 0 || d == 1) {
        for (int t = 0; t < 4; ++t) {
            switch (S::R(3)) {
            case 0: s.Sound(eSound_toycar); Anim(s, "SitSHeadDown", 1 + S::R(2)); break;
            case 1: s.Sound(eSound_vroom); LookAround(s); break;
            default:
                s.Sound(eSound_vroom);
                // The sounds alternate around the looks: vroom, look, toycar, look, vroom, look,
                // vroom. The first and last vroom stand outside the loop.
                for (int i = 0; i < 2; ++i) {
                    LookAround(s);
                    s.Sound(i == 0 ? eSound_toycar : eSound_vroom);
                }
                LookAround(s);
                s.Sound(eSound_vroom);
                break;
            }
        }
    }
    s.Mood(3);
    s.Energy(-2);
    s.Start();
}

// Four random turns of digging, then a fixed sequence with three props in a row, and in 60 of 100
// cases a burst of jumping at the end.
void ActivityPlaySandbox(CVillager* v) {
    S s(v);
    s.Caption(eString_ToySandbox);
    s.WalkToSpot(eSpot::Sandbox);
    for (int t = 0; t < 4; ++t) {
        switch (S::R(8)) {
        case 0: Anim(s, "Bend", 4 + S::R(4)); s.Sound(eSound_toysfall); Anim(s, "Bend", 4 + S::R(4)); break;
        case 1: Anim(s, "RestingLegsW", 2 + S::R(4)); s.Sound(eSound_Sanding); break;
        // The draw covers four consecutive ids starting at eSound_ChildrenGiggle1; kSounds below
        // names them 1, 3, 5 and 6.
        case 2: s.Bend(4); s.Sound(eSound_ChildrenGiggle1 + S::R(4)); break;
        case 3: s.Sound(eSound_Brush); Anim(s, "Sit NE", 2 + S::R(4)); break;
        case 4:
            for (int i = 0; i < 2; ++i) {
                s.Sound(eSound_DirtCrunch2);
                Anim(s, "Sit NW", 1);
            }
            break;
        case 5:
            s.Sound(eSound_DirtCrunch2);
            Anim(s, "SitSHeadDown", 1 + S::R(2));
            s.Sound(eSound_DirtCrunch2);
            Anim(s, "SittingDownW", 1 + S::R(2));
            break;
        case 6: s.Sound(eSound_DirtCrunch2); Anim(s, "SittingDownW", 1 + S::R(2)); break;
        default: s.Sound(eSound_DirtCrunch2); s.Bend(4); break;
        }
    }
    if (S::R(100) < 50) s.WalkToSpot(eSpot::Sandbox);
    // Half the runs use the first voice; the other half spread over eSound_Ohkid7 to
    // eSound_Ohkid12, about 8 in 100 each.
    if (S::R(100) < 50)
        s.Sound(eSound_Ohkid_First);
    else
        s.Sound(eSound_Ohkid7 + S::R(6));

    // From here on each prop is dropped before the next one is picked up: 44, then 40, then 39.
    // Keep the pairs together when adding steps.
    s.HoldProp(44);
    s.WalkToSpot(eSpot::Sandbox);
    s.Sound(eSound_Rain);
    s.Pose(1, 6);
    s.Sound(eSound_StepInWater);
    s.Pose(1, 6);
    s.DropProp();

    s.HoldProp(40);
    s.WalkToSpot(eSpot::Sandbox);
    s.Work(2 + S::R(3));
    s.DropProp();
    s.Sound(eSound_Sanding);
    s.HoldProp(39);
    s.Sound(eSound_ChildrenGiggle1 + S::R(4));
    s.WalkToSpot(eSpot::Sandbox);
    s.Pose(1, 6);
    s.DropProp();

    if (S::R(100) < 60) {
        s.Sound(eSound_DirtCrunch2);
        s.Jump(5);
        s.Jump(5);
        s.Sound(eSound_ChildrenGiggle1 + S::R(4));
        for (int i = 0; i < 2; ++i) {
            s.Jump(5);
            s.Jump(5);
            s.Sound(eSound_DirtCrunch2);
        }
        s.Jump(5);
        s.Jump(5);
        // This draw is nested in the 60 percent branch, so the child lies down in about 18 of 100
        // runs.
        if (S::R(100) < 30) {
            Anim(s, "LyingInBedE", 1 + S::R(2));
            s.Sound(eSound_ChildrenGiggle1 + S::R(4));
            Anim(s, "UnrestfulSleepE", 1);
            s.Sound(eSound_DirtCrunch2);
            Anim(s, "UnrestfulSleepE", 1);
            s.Sound(eSound_DirtCrunch2);
        }
    }
    // The sandbox lifts the mood more than any other toy here, and adds the most dirt.
    s.Mood(5);
    s.Energy(-5);
    s.Dirtiness(8);
    s.Hunger(3);
    s.Start();
}

// The draw at the place of use is a literal 5 and must change with the length of this array.
constexpr int kKitchenThings[] = {22, 25, 27, 20, 30};  // one by R(5)

// Six random turns at the toy kitchen, followed by optional extras, each with its own draw:
// carrying one of the kitchen things, feeding the bear if there is one, and a trip to the pantry.
void ActivityPlayToyKitchen(CVillager* v) {
    S s(v);
    s.Caption(eString_ToySmallKitchenForKids);
    const WorldPoint feet = s.Feet();
    // The bear is looked up before anything is queued, from the child's starting position,
    // although it is used only near the end of the script.
    const UsePoint bear = S::FindUsePoint(eSpot::PlushBear, feet.x, feet.y, false, 0);
    s.WalkToSpot(eSpot::ToyKitchen);
    for (int t = 0; t < 6; ++t) {
        switch (S::R(8)) {
        case 0: Anim(s, "Bend", 1 + S::R(2)); s.Sound(eSound_toysfall); Anim(s, "Bend", 1 + S::R(2)); break;
        case 1: s.Work(1 + S::R(2)); s.Sound(eSound_Dishes); s.Work(1 + S::R(2)); break;
        case 2: s.Sound(eSound_kidsnoise + S::R(3)); s.Work(1 + S::R(2)); s.Bend(2); s.HoldProp(22); break;
        case 3:
            s.Sound(eSound_toysfall);
            s.Work(1 + S::R(2));
            s.Sound(eSound_Frying);
            s.Work(1 + S::R(2));
            s.Sound(eSound_Dishes);
            s.Work(1 + S::R(2));
            break;
        case 4: s.Sound(eSound_toysfall); s.Work(1 + S::R(2)); s.Sound(eSound_Mixing); s.Work(1 + S::R(2)); break;
        case 5: s.Sound(eSound_toysfall); s.Pose(13, 1 + S::R(2)); Anim(s, "StandStillNW", 1 + S::R(2)); break;
        case 6:
            s.Sound(eSound_kidsnoise + S::R(3));
            s.Pose(13, 1 + S::R(2));
            s.HoldProp(61);
            s.Sound(eSound_Boiling);
            Anim(s, "StandStillNW", 1 + S::R(2));
            for (int i = 0; i < 3; ++i) s.Jump(5);
            s.Sound(eSound_Drinking);
            s.Pose(16, 1 + S::R(2));
            s.Sound(eSound_toysfall);
            s.Work(2 + S::R(3));
            s.DropProp();
            break;
        default:
            s.Sound(eSound_toysfall);
            s.Pose(13, 1 + S::R(2));
            s.Sound(eSound_CloseWoodenCabinet_01);
            s.Sound(eSound_toysfall);
            s.Work(2 + S::R(3));
            s.HoldProp(12);
            s.Bend(2);
            s.Sound(eSound_CloseWoodenCabinet_01);
            s.DropProp();
            s.Sound(eSound_ButtonSwitch);
            s.Sound(eSound_ButtonSwitch);
            s.Bend(2);
            s.HoldProp(12);
            s.Work(2 + S::R(3));
            s.Sound(eSound_toysfall);
            s.Work(2 + S::R(3));
            s.DropProp();
            break;
        }
    }
    if (S::R(100) < 50) s.WalkToSpot(eSpot::ToyKitchen);
    if (S::R(100) < 50) {
        s.WalkToSpot(eSpot::ToyKitchen);
        s.Sound(eSound_Dishes);
        s.HoldProp(kKitchenThings[S::R(5)]);
        s.WalkToSpot(eSpot::ToyKitchen);
        s.Work(2 + S::R(3));
        s.WalkToSpot(eSpot::ToyKitchen);
        s.DropProp();
    }
    if (S::R(100) < 50)
        s.Sound(eSound_kidsnoise + S::R(3));
    else
        s.Sound(eSound_Ohkid7 + S::R(6));

    if (bear.found) {  // the bear is fed too
        s.Work(2 + S::R(3));
        s.HoldProp(S::R(100) < 30 ? 61 : 23);
        s.WalkTo(bear);
        s.Work(2 + S::R(3));
        s.Sound(eSound_slurp);
        // The pose follows the bear's facing: 13 for direction 0, 10 for any other.
        s.Pose(bear.direction == 0 ? 13 : 10, 2);
        // The prop used for feeding is carried back to the kitchen and dropped there, not left at
        // the bear.
        s.WalkToSpot(eSpot::ToyKitchen);
        s.DropProp();
    }
    if (S::R(100) < 50) {
        s.Work(2 + S::R(3));
        s.WalkToSpot(eSpot::Pantry);
        s.Bend(4);
        s.HoldProp(29);
        s.WalkToSpot(eSpot::ToyKitchen);
        s.Sound(eSound_kidsnoise + S::R(3));
        s.Work(2 + S::R(3));
        s.DropProp();
    }
    s.Mood(3);
    s.Energy(-3);
    s.Dirtiness(4);
    s.Hunger(3);
    s.Start();
}

// Four turns drawn from seven routines, with a wave at the end in 70 of 100 runs. The facing plays
// no part here, so the table's use point is not looked up.
void ActivityPlayTrainTable(CVillager* v) {
    S s(v);
    s.Caption(eString_ToyTrainTableForKids);
    s.WalkToSpot(eSpot::TrainTable);
    for (int t = 0; t < 4; ++t) {
        switch (S::R(7)) {
        case 0: s.Sound(eSound_toysfall); Anim(s, "Bend", 1 + S::R(2)); break;
        case 1: s.Work(1 + S::R(2)); s.Sound(eSound_toytrain); s.Work(1 + S::R(2)); break;
        case 2: s.Work(1 + S::R(2)); s.Bend(2); break;
        case 3: s.Pose(13, 2 + S::R(2)); s.Sound(eSound_toytrain); s.Work(1 + S::R(2)); break;
        case 4: s.Sound(eSound_toytrain); s.Pose(10, 2 + S::R(4)); s.Work(1 + S::R(2)); break;
        case 5: s.Sound(eSound_toysfall); s.Pose(13, 1 + S::R(2)); Anim(s, "StandStillNW", 1 + S::R(2)); break;
        default: s.Sound(eSound_toytrain); s.Pose(13, 2 + S::R(4)); break;
        }
    }
    if (S::R(100) < 50) s.WalkToSpot(eSpot::TrainTable);
    if (S::R(100) < 70) {
        s.Sound(eSound_toytrain);
        Anim(s, "HandUpSouth", 1 + S::R(2));
    }
    s.Mood(3);
    s.Energy(-3);
    s.Hunger(3);
    s.Start();
}

// Landings and landing sounds are drawn separately, so any of the 6 poses can meet any of the 3
// sounds. The draws in ActivityJumpTrampoline are literals and must match these lengths.
constexpr const char* kLandings[] = {"Sit NW", "Sit NE", "Swim On Back", "Lie SW", "SitSHeadDown", "Bend"};
constexpr int kLandingSounds[] = {eSound_trampoline, eSound_Ohkid9, eSound_Ohkid7};

// Jumps of one equal height. The first two trampoline routines draw a new height for each jump and
// therefore loop on their own.
void Bounce(S& s, int times, int height) {
    for (int i = 0; i < times; ++i) s.Jump(height);
}

void ActivityJumpTrampoline(CVillager* v) {
    S s(v);
    s.Caption(eString_ToyTrampoline);
    s.WalkToSpot(eSpot::Trampoline);
    for (int t = 0; t < 3; ++t) {
        switch (S::R(4)) {
        // Heights run from 10 to 24 here and from 15 to 44 in the next case; the last two cases
        // use fixed heights of 40 and 50.
        case 0: s.Sound(eSound_Ohkid7); for (int i = 0; i < 3; ++i) s.Jump(10 + S::R(15)); break;
        case 1: s.Sound(eSound_Ohkid9); for (int i = 0; i < 3; ++i) s.Jump(15 + S::R(30)); break;
        case 2: s.Sound(eSound_trampoline); Bounce(s, 3, 40); break;
        default: s.Sound(eSound_trampoline); Bounce(s, 5, 50); break;
        }
        Anim(s, kLandings[S::R(6)], 1);
        s.Sound(kLandingSounds[S::R(3)]);
    }
    if (S::R(100) < 50) s.WalkToSpot(eSpot::Trampoline);
    // R(4) - 1 blocks: a draw of 0 gives none.
    const int blocks = S::R(4) - 1;
    // Draws of 0 and 1 give -1 and 0 and both skip the loop, so half the runs have no high jumps.
    // A draw of 2 gives one block and 3 gives two, each with nine jumps of 80 and a leap.
    for (int b = 0; b < blocks; ++b) {
        Bounce(s, 3, 80);
        s.Sound(eSound_Ohkid_First);
        Bounce(s, 3, 80);
        s.Sound(eSound_trampoline);
        Bounce(s, 3, 80);
        // The two leaps mirror each other: the last argument is -30 to -33 in one and 30 to 33 in
        // the other.
        if (S::R(100) < 50)
            s.Leap(8, 15, 2, -(30 + S::R(4)));
        else
            s.Leap(8, 15, 1, 30 + S::R(4));
        s.Sound(eSound_Dirt);
        s.Sound(S::R(100) < 50 ? eSound_Ohkid6 : eSound_Ohkid8);
    }
    s.Mood(3);
    s.Energy(-6);
    s.Dirtiness(4);
    s.Hunger(3);
    s.Start();
}

// Only a bend of 10 to 12 under the petting caption; unlike the toys it changes no mood or energy.
void ActivityPetting(CVillager* v) {
    S s(v);
    s.Caption(eString_Petting);
    s.Bend(10 + S::R(3));
    s.Start();
}

}  // namespace

bool StartToyForDroppedVillager(CVillager& villager, int toyActivity) {
    // The queue is cleared before the checks, so a villager who is refused, by age or by an id
    // outside the range, has still lost what they were doing.
    villager.ClearCommandQueue(false);
    // Both bounds are included. The test relies on the toy ids being consecutive from drum to
    // trampoline, so an unrelated activity must not be given an id between them.
    if (toyActivity < kFirstToyActivity || toyActivity > kLastToyActivity) return false;
    // The limit is exclusive: a villager of age 359 still plays, one of 360 does not.
    if (villager.identity.age >= kToyAgeLimit) return false;
    villager.StartActivity(toyActivity, CActivityParam{});
    return true;
}

// The script functions are local to this file, and this table is what ties them to activity ids.
// Every toy in the range accepted by StartToyForDroppedVillager needs an entry here.
void RegisterVisitorsToysScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_SpecialVisitorA, ActivityMaidService);
    r.Plain(eActivity_SpecialVisitorB, ActivityGardeningService);
    r.Plain(eActivity_PlayToyDrum, ActivityPlayToyDrum);
    r.Plain(eActivity_HugPlushBear, ActivityHugPlushBear);
    r.Plain(eActivity_DrivePlayCar, ActivityDrivePlayCar);
    r.Plain(eActivity_PlaySandbox, ActivityPlaySandbox);
    r.Plain(eActivity_PlayToyKitchen, ActivityPlayToyKitchen);
    r.Plain(eActivity_PlayTrainTable, ActivityPlayTrainTable);
    r.Plain(eActivity_JumpTrampoline, ActivityJumpTrampoline);
    r.Plain(eActivity_Petting, ActivityPetting);
}

namespace {
// Includes the names reached indirectly, through kCarEast, kCarWest and kLandings. A new animation
// in a script belongs in this list too.
const char* const kAnims[] = {"StandStillNW",    "Bend",          "UnrestfulSleepW", "UnrestfulSleepE", "SleepNW",
                              "Sit In Chair NE", "Sit In Chair NW", "RestingLegsE",  "RestingLegsW",    "StandNEHeadMove",
                              "StandNWHeadMove", "Sit NE",        "Sit NW",          "SitSHeadDown",    "SitHeadUpEyeOpenE",
                              "SitHeadUpEyeOpenW", "SittingDownW", "LyingInBedE",    "HandUpSouth",     "Swim On Back",
                              "Lie SW"};
const int kStrings[] = {eString_Petting, eString_ToyDrumForKids, eString_ToyHugePlushBear,
                        eString_ToyLargePlasticPlayCar, eString_ToySandbox, eString_ToySmallKitchenForKids,
                        eString_ToyTrainTableForKids, eString_ToyTrampoline, eString_MaidService,
                        eString_GardeningService};
// Sounds chosen by an offset are listed one by one, for example both bongos and all six voices
// from eSound_Ohkid7 to eSound_Ohkid12. Widening a draw means adding its new ids here.
const int kSounds[] = {eSound_Rain,
                       eSound_Dirt,
                       eSound_DirtCrunch2,
                       eSound_Ohkid_First,
                       eSound_Ohkid3,
                       eSound_Ohkid6,
                       eSound_Ohkid7,
                       eSound_Ohkid8,
                       eSound_Ohkid9,
                       eSound_Ohkid10,
                       eSound_Ohkid11,
                       eSound_Ohkid12,
                       eSound_StepInWater,
                       eSound_Bongo5,
                       eSound_Bongo6,
                       eSound_Drinking,
                       eSound_Giggles,
                       eSound_Boiling,
                       eSound_ButtonSwitch,
                       eSound_Mixing,
                       eSound_Sanding,
                       eSound_Frying,
                       eSound_Brush,
                       eSound_ChildGiggle1,
                       eSound_ChildGiggle2,
                       eSound_ChildrenGiggle1,
                       eSound_ChildrenGiggle3,
                       eSound_ChildrenGiggle5,
                       eSound_ChildrenGiggle6,
                       eSound_Dishes,
                       eSound_CloseWoodenCabinet_01,
                       eSound_Doorbell_01,
                       eSound_drums,
                       eSound_kidsnoise,
                       eSound_kidsnoise_2,
                       eSound_kidsnoise_3,
                       eSound_slurp,
                       eSound_toycar,
                       eSound_toysfall,
                       eSound_toytrain,
                       eSound_trampoline,
                       eSound_vroom};
}  // namespace

// A const object at namespace scope is local to its file by default; extern makes this one visible
// to others. The lists it points to stay private.
extern const CScriptUses kVisitorsToysScriptUses{
    .file = "ActivitiesVisitorsToys",
    .anims = kAnims,
    .strings = kStrings,
    .sounds = kSounds,
};
