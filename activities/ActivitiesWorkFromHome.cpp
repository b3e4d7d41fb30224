// Work from home and fitness: the scale, the kitchen and workshop careers (each a fixed
// opening, one success roll, rooms of random tasks, the routines of the room's owned
// upgrades and a closing that pays one shift), the treadmill, working out and memoirs.
#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/UpgradePasses.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerLinks.h"

namespace {

constexpr int kWorkTip = eTTipStandAloneWorkWait;
// Set by FailedAttempt, the shared ending of both careers when the success roll fails.
constexpr int kFailedWorkFlag = 7;
// Passed to most of the long standing and sitting animations. Calls without a third argument use
// the default speed of CScript::Anim.
constexpr float kSlow = 0.02f;

// Zones.

constexpr int kFridgeOpen = 3;  // the effect of the open fridge

// Sounds.
constexpr int kChisel = eSound_Chiselloop;
constexpr int kHammer = eSound_Hammerwoodloop;
constexpr int kBongo = eSound_Bongo4;  // .. eSound_Bongo7
constexpr int kCarving = eSound_Carving2;
constexpr int kChopping = eSound_ChoppingFood;
constexpr int kKeypress = eSound_ButtonKeypress;
constexpr int kWoodTap = eSound_ButtonWoodtap;
constexpr int kRummaging = eSound_Runmaging;
constexpr int kWind = eSound_Wind_01;

// Durations are unsigned, so this wrapper lets sums such as 1 + R(2) stay unsigned throughout.
// Where the draw is an offset to a sound, prop or coordinate, the scripts call CScript::R directly
// and keep it signed.
uint32_t R(int n) { return static_cast<uint32_t>(CScript::R(n)); }

// Every voice of these scripts but the refusal treats any gender but 0 as female.
int32_t Voice(CScript& s, int32_t female, int32_t male) { return s.Villager().identity.gender != 0 ? female : male; }
void Hmm(CScript& s) { s.Sound(Voice(s, eSound_HmmFemale2, eSound_HmmMale3)); }
void JumpThrice(CScript& s) {
    for (int i = 0; i < 3; ++i) s.Jump(-1);
}
// Props from 13 upwards: 7 kinds cover 13 to 19, 3 kinds only 13 to 15.
void FoodProp(CScript& s, int kinds) { s.HoldProp(13 + CScript::R(kinds)); }
// Switches pressed, a pose and a click each.
void PressButtons(CScript& s, int pose, int times) {
    // Two commands for each press, so three presses cost six. The command counts in the upgrade
    // tables include them.
    for (int i = 0; i < times; ++i) {
        s.Pose(pose, 1 + R(2));
        s.Sound(eSound_ButtonSwitch);
    }
}
void OpenTheFridge(CScript& s) {
    s.WalkToSpot(eSpot::Fridge);
    s.EffectOn(kFridgeOpen);
}

// The tail of a failed attempt; what was queued before the roll stays.
void FailedAttempt(CScript& s) {
    // Closing comes first, as it does before the normal endings, because this tail belongs to the
    // room that KeepForClosing set aside.
    s.Closing();
    s.SetGameFlag(kFailedWorkFlag);
    s.SayNo();
    s.SpawnEffectAtSelf(19, -10, 0);
    s.PoseShakingHead(0, 3);
    s.StopSounds();
    // Frees the workshop bench that was reserved before the roll. This path pays no shift and
    // skips ShiftCosts as well.
    s.ReleaseReservations();
    s.Start();
}

// The end of a paid shift: a cheer, three jumps or a dance at even odds, and what the
// shift cost.
void Cheer(CScript& s) {
    // The jumps take three commands and the dance one. The closing counts of both careers allow
    // for three.
    if (R(100) >= 50)
        JumpThrice(s);
    else
        s.Anim("Dance", 4);
}
// Three commands, queued only by the two closings, so a failed attempt does not cost the villager
// any of this.
void ShiftCosts(CScript& s) {
    s.Dirtiness(1);
    s.Energy(-2);
    s.Hunger(1);
}

// The placed object offering the use spot nearest the villager's feet.
UsePoint UsePointNearFeet(CScript& s, eSpot spot) {
    // The search starts from where the villager stands while the script is built. Callers must
    // check found before using the point.
    const WorldPoint feet = s.Feet();
    return CScript::FindUsePoint(spot, feet.x, feet.y);
}

// ---- Reading the day's orders (both careers) -----------------------------------------------

struct Seconds {
    // The spread is exclusive: {1, 3} gives 1 to 3 and {2, 4} gives 2 to 5.
    uint32_t base;
    int spread;  // base + R(spread)
};
// What the kitchen's and the workshop's readings differ in. Columns: effect, first look,
// pose, head move, last look, its seconds, and its seconds read again.
struct OrdersReading {
    int effect;             // switched on where they are read
    const char* firstLook;  // the first look up from the page
    int pose;               // the stance between the looks
    const char* headMove;
    const char* lastLook;
    Seconds last, lastAgain;  // the last look; the second reading of a quiet day lingers
};
// In the kitchen the last look takes 1 to 3 the first time and 2 to 5 when the orders are read
// again.
constexpr OrdersReading kKitchenOrders{17, "StandNEHeadMove", 10, "StandNEHeadMove", "StandStillNE", {1, 3}, {2, 4}};
constexpr OrdersReading kWorkshopOrders{51, "FaceWest", 13, "StandNWHeadMove", "StandStillNW", {2, 2}, {2, 2}};

// Page turns, looks and a hum; read again, the stance is a short one.
void ReadOrders(CScript& s, const OrdersReading& o, bool again) {
    // ReadOrders only switches the effect on; switching it off is left to the caller.
    // WorkshopClosing does that through kWorkshopOrders.effect, so the number is kept in one
    // place.
    s.EffectOn(o.effect);
    s.Sound(eSound_PageTurn);
    s.Anim(o.firstLook, 2 + R(2), kSlow);
    Hmm(s);
    s.Sound(eSound_PageTurn);
    s.Pose(o.pose, 1 + R(2));
    s.Anim(o.headMove, 2 + R(2), kSlow);
    s.Sound(eSound_PageTurn);
    if (R(100) < 50) {
        // On a second reading this stance has the fixed length 1 instead of 1 or 2.
        s.Pose(o.pose, again ? 1 : 1 + R(2));
        Hmm(s);
    }
    const Seconds last = again ? o.lastAgain : o.last;
    s.Anim(o.lastLook, last.base + R(last.spread), kSlow);
}

// ---- Checking weight (70) -------------------------------------------------------------------

void ActivityCheckWeight(CVillager* v) {
    // Walks to the nearest scale and shows one of five equally likely reactions, the last of which
    // is no reaction at all.
    CScript s(v);
    const UsePoint scale = UsePointNearFeet(s, eSpot::Scale);
    // Leaving here, before the first command, means that nothing is queued and Start is not called
    // when there is no scale.
    if (!scale.found) return;
    s.Caption(eString_BehaviorCheckWeight);
    s.WalkTo(scale);
    s.Anim("StandStillNW", 3);
    switch (R(5)) {
    case 0: {
        // Drawn once, before Voice, since both of its arguments are evaluated whatever the gender.
        // The value 0 to 4 picks among five voices counted from eSound_Ohwoman5 or eSound_Ohman5.
        const int32_t pick = CScript::R(5);
        s.Sound(Voice(s, eSound_Ohwoman5 + pick, eSound_Ohman5 + pick));
        s.Anim("StandStillNW", 3);
        break;
    }
    // The male voice here is eSound_HmmMale1 and not the eSound_HmmMale3 of Hmm, which is why the
    // helper is not used.
    case 1: s.Sound(Voice(s, eSound_HmmFemale2, eSound_HmmMale1)); break;
    case 2:
        s.Sound(Voice(s, eSound_FemalePain1, eSound_MalePain1));
        s.Anim("Sigh", 3);
        break;
    case 3:
        s.Sound(Voice(s, eSound_FemaleYay1, eSound_MaleYay1));
        s.Anim("Dance", 3);
        break;
    default: break;
    }
    s.Anim("StandStillNW", 1);
    s.Start();
}

// ---- Treadmill (73) -------------------------------------------------------------------------

void ActivityWalkTreadmill(CVillager* v) {
    // Steps on, presses the keys three times and walks on the spot. The use point is needed for
    // its facing, which decides the animation names and the pose together.
    CScript s(v);
    const UsePoint treadmill = UsePointNearFeet(s, eSpot::Treadmill);
    if (!treadmill.found) return;
    s.Caption(eString_BehaviorWalkTreadmill);
    s.WalkToSpot(eSpot::Treadmill);
    // Direction 0 is west, and every other value counts as east. Face, pose and moonwalk must all
    // follow this flag, or the villager would turn around between steps.
    const bool east = treadmill.direction != 0;
    const char* face = east ? "FaceEast" : "FaceWest";
    const int pose = east ? 10 : 13;
    s.Anim(face, 1);
    for (int i = 0; i < 2; ++i) {
        s.Sound(kKeypress);
        s.Pose(pose, 1);
        s.Anim(face, 1);
    }
    s.Sound(kKeypress);
    s.Pose(pose, 1);
    // Runs for 20 to 49 at a speed of 0.4, twenty times the kSlow used for standing still.
    s.Anim(east ? "MoonwalkNE" : "MoonwalkNW", 20 + R(30), 0.4f);
    s.Dirtiness(8);
    s.Mood(4);
    s.Start();
}

// ---- Working out (74) -----------------------------------------------------------------------

void ActivityWorkOut(CVillager* v) {
    struct Point {
        int32_t x, y;
    };
    // The index below is a literal draw of 4 and must match the number of places.
    static constexpr Point kPlaces[] = {{1885, 1237}, {1840, 1588}, {1386, 1803}, {1815, 701}};
    CScript s(v);
    s.Caption(eString_WorkingOut);
    const Point& place = kPlaces[CScript::R(4)];
    // Up to 11 is added to each axis, so the first place, for example, covers 1885 to 1896 by 1237
    // to 1248. Drawing into locals fixes the order: as arguments of one call, C++ would leave open
    // which is drawn first.
    const int32_t x = place.x + CScript::R(12);
    const int32_t y = place.y + CScript::R(12);
    s.WalkTo(x, y);
    for (int i = 0; i < 2; ++i) s.Dance(10);
    s.Bend(20);
    s.Energy(-4);
    s.Dirtiness(5);
    s.Start();
}

// ---- Writing memoirs (76) -------------------------------------------------------------------

constexpr int kMemoirDesk = 14;

// Writes at the desk if it is free; otherwise the villager wanders off, shakes the head and gives
// up. Only the first path claims the desk, so only that one has something to release.
void ActivityWriteMemoirs(CVillager* v) {
    CScript s(v);
    s.Caption(eString_WritingMemoirs);
    if (!CScript::IsEntryFree(kMemoirDesk)) {
        s.WalkToSpot(eSpot::SnackCorner);
        // The fallback point lies between 1103 and 1134 by 594 and 621. As elsewhere, x is drawn
        // before y in a statement of its own.
        const int32_t x = 1103 + CScript::R(32);
        const int32_t y = 594 + CScript::R(28);
        s.WalkTo(x, y);
        s.Pose(16, 2 + R(3));
        s.PoseShakingHead(0, 2 + R(3));
        s.Start();
        return;
    }
    // Claimed directly after the check and before the walk to the shelf is queued, so the desk is
    // held during the whole way there.
    s.ClaimEntry(kMemoirDesk);
    s.WalkToSpot(eSpot::OfficeShelf76);
    s.Work(3);
    s.HoldProp(54);
    s.WalkToSpot(eSpot::DiningSeat0);
    s.DropProp();
    // On only while the villager sits: EffectOff below closes the pair. The sitting lasts 30 to
    // 49.
    s.EffectOn(18);
    s.Anim("Sit In Chair NE", 30 + R(20), kSlow);
    s.EffectOff(18);
    // The desk is also a dining seat: it must not stay held once the writing is done.
    s.ReleaseReservations();
    s.Start();
}

// ---- The kitchen career (71, 72) ------------------------------------------------------------

// S(a, b): a stir with pauses, or a look at the pot.
void Stir(CScript& s, uint32_t a, uint32_t b) {
    // One draw in three stirs, with a and b as the two working times; the other two are a single
    // pose that ignores both.
    switch (R(3)) {
    case 0:
        s.Sound(eSound_Mixing);
        s.Work(a);
        s.Sound(eSound_Mixing);
        s.Work(b);
        break;
    case 1: s.Pose(13, 1 + R(2)); break;
    default: s.Pose(10, 1 + R(2)); break;
    }
}

void StirDrawn(CScript& s, uint32_t baseA, uint32_t baseB) {
    // Both times are drawn before Stir makes its choice, even if it ends up not using them.
    // StirDrawn(s, 2, 1) gives 2 or 3 for the first and 1 or 2 for the second.
    const uint32_t a = baseA + R(2);
    const uint32_t b = baseB + R(2);
    Stir(s, a, b);
}

// The day's orders fetched from the pantry and read; again at the end of a quiet day.
void OpeningA(CScript& s, bool again) {
    // Prop 49 is carried from the shelf to the reading place and dropped right before ReadOrders
    // switches its effect on. The flag changes only the reading, not the fetching.
    s.WalkToSpot(eSpot::RecipeShelf);
    s.Work(1 + R(2));
    s.HoldProp(49);
    s.Sound(eSound_PageTurn);
    s.Work(1 + R(2));
    s.WalkTo(1479, 1243);
    s.Pose(10, 1 + R(2));
    s.DropProp();
    ReadOrders(s, kKitchenOrders, again);
}

// Two similar rounds at the worktop leave effects 14 and 15 on for the length of the shift.
// KitchenClosing switches them off again, each followed by a door opening and closing.
void OpeningB(CScript& s) {
    s.WalkToSpot(eSpot::Worktop);
    s.Sound(eSound_DrawerClose);
    s.Bend(1);
    s.Work(1 + R(2));
    s.Sound(kRummaging);
    s.EffectOn(14);
    s.WalkToSpot(eSpot::Worktop);
    s.Sound(eSound_DrawerClose);
    s.Bend(1);
    s.Work(1 + R(2));
    s.Sound(eSound_Dishes);
    s.EffectOn(15);
}

// One of three tasks: something from the fridge prepared at the worktop, a filled vessel carried
// from the sink and back, or food chopped. The villager is passed along only for PickRandomProp in
// the first.
void FirstKitchenTask(CScript& s, CVillager& v) {
    switch (R(3)) {
    case 0:
        OpenTheFridge(s);
        // Two small steps, drawn separately, so the same one can come twice.
        for (int i = 0; i < 2; ++i) switch (R(3)) {
            case 0: s.Pose(13, 1 + R(2)); break;
            case 1:
                s.Work(2);
                s.Sound(eSound_Wrapper);
                s.Work(2);
                break;
            default: s.Bend(2); break;
            }
        // In 30 of 100 cases the villager picks the prop; otherwise it is one of the seven foods
        // from 13 to 19.
        if (R(100) >= 70)
            s.HoldProp(v.PickRandomProp());
        else
            FoodProp(s, 7);
        s.WalkToSpot(eSpot::Worktop);
        s.Sound(eSound_Mixing);
        s.Work(1);
        s.Sound(eSound_Mixing);
        s.Work(1);
        s.Pose(10, 1 + R(2));
        s.DropProp();
        break;
    case 1:
        s.WalkToSpot(eSpot::KitchenSink);
        s.HoldProp(27);
        s.Pose(13, 1 + R(2));
        s.EffectOn(16);
        s.Anim("StandStillNW", 2);
        s.WalkToSpot(eSpot::Worktop);
        s.Sound(eSound_Drip);
        s.Work(1);
        s.Sound(eSound_Drip);
        s.WalkToSpot(eSpot::KitchenSink);
        s.Work(2);
        s.DropProp();
        break;
    default:
        OpenTheFridge(s);
        s.Work(1 + R(2));
        s.Sound(eSound_Wrapper);
        s.HoldProp(76);
        s.WalkToSpot(eSpot::Worktop);
        s.Sound(kChopping);
        s.SpawnEffectAtSelf(34, -30, -30);
        s.Work(1 + R(2));
        s.DropProp();
        break;
    }
}

// A bite between tasks; the second snack of the day is a little longer.
void Snack(CScript& s, uint32_t base) {
    s.Work(base + R(2));
    s.Sound(R(100) >= 50 ? eSound_SnackingChips : eSound_Eating1);
    Hmm(s);
    s.Pose(16, 2 + R(2));
    s.Work(base + R(2));
}

// A pot or a pan from the pantry cupboard.
void FromTheCupboard(CScript& s, int prop) {
    s.WalkToSpot(eSpot::Pantry);
    s.Sound(eSound_DoorOpen);
    s.Bend(2);
    s.Work(1);
    s.Sound(eSound_DoorClose);
    s.StopSounds();
    s.HoldProp(prop);
}

// A pot on the stove, a pan on the stove or a dish in the oven. All three finish at the worktop
// with empty hands, so the next task can pick up its own prop.
void CookingTask(CScript& s) {
    switch (R(3)) {
    case 0:
        FromTheCupboard(s, 22);
        s.WalkToSpot(eSpot::KitchenSink);
        s.Pose(13, 1);
        s.EffectOn(16);
        s.Work(1);
        s.WalkToSpot(eSpot::Stove);
        s.Work(1);
        s.Sound(eSound_FireWhoosh);
        s.Pose(13, 1);
        s.DropProp();
        s.StopSounds();
        // Effect 43 runs only while the pot is on the stove. The pot goes on as prop 22 and comes
        // off as 23; the pan below changes from 25 to 28 in the same way.
        s.EffectOn(43);
        s.Work(2 + R(2));
        s.EffectOff(43);
        s.HoldProp(23);
        s.WalkToSpot(eSpot::Worktop);
        s.Sound(eSound_Boiling);
        s.Work(2);
        s.DropProp();
        break;
    case 1:
        FromTheCupboard(s, 25);
        s.WalkToSpot(eSpot::Stove);
        s.Work(1);
        s.Sound(eSound_FireWhoosh);
        s.Pose(13, 1 + R(2));
        s.DropProp();
        s.EffectOn(46);
        s.Work(2);
        // Half the time the villager works at the worktop while the pan stays on. Effect 46 is
        // therefore switched off after this block, once the villager is back at the stove.
        if (R(100) < 50) {
            s.WalkToSpot(eSpot::Worktop);
            s.Sound(eSound_Mixing);
            s.Work(1 + R(2));
            s.WalkToSpot(eSpot::Stove);
            s.Work(1);
        }
        s.EffectOff(46);
        s.HoldProp(28);
        s.WalkToSpot(eSpot::Worktop);
        s.Sound(eSound_Frying);
        s.Work(2);
        s.DropProp();
        break;
    default:
        OpenTheFridge(s);
        s.Work(2);
        s.Sound(eSound_Wrapper);
        FoodProp(s, 7);
        s.WalkToSpot(eSpot::Oven);
        s.Sound(eSound_DoorOpen);
        s.Bend(2);
        s.DropProp();
        s.Sound(eSound_DoorClose);
        s.Work(2);
        // The oven's version of the same detour: a spell at the worktop, then back to wait for the
        // dish.
        if (R(100) < 50) {
            s.WalkToSpot(eSpot::Worktop);
            s.Work(1 + R(2));
            s.WalkToSpot(eSpot::Oven);
            s.Work(2);
        }
        FoodProp(s, 7);
        s.WalkToSpot(eSpot::Worktop);
        s.Sound(eSound_Mixing);
        s.Work(1 + R(2));
        s.DropProp();
        break;
    }
}

// 246: microwave oven.
int MicrowaveOven(CScript& s, int) {
    // The unnamed int is there to fit the signature shared by the upgrade tables. Like every
    // routine in them, this one returns 1.
    s.WalkToSpot(eSpot::Pantry);
    s.Work(1 + R(2));
    for (int i = 0; i < 2; ++i) {
        s.Pose(13, 1 + R(2));
        s.Sound(eSound_OpenOven);
    }
    s.Anim("StandStillNW", 2 + R(2), kSlow);
    s.Sound(eSound_Ding);
    s.Work(1 + R(2));
    // Half the time the first result is refused and the oven runs again. That is the longest path:
    // 9 commands before, 9 here and 4 after make the 22 in kKitchenUpgrades. Any added step must
    // raise that number.
    if (R(100) >= 50) {
        s.Work(1 + R(2));
        s.Sound(Voice(s, eSound_Femaleno2, eSound_Maleno2));
        for (int i = 0; i < 2; ++i) {
            s.Pose(13, 1 + R(2));
            s.Sound(eSound_OpenOven);
        }
        // The look is chosen in a statement of its own, so its draw comes before the one for the
        // duration.
        const char* look = R(100) >= 50 ? "CheckingAbove" : "StandStillNW";
        s.Anim(look, 2 + R(2), kSlow);
        s.Sound(eSound_Ding);
        s.Work(1 + R(2));
    } else {
        Hmm(s);
    }
    FoodProp(s, 7);
    s.WalkToSpot(eSpot::Worktop);
    s.Work(1 + R(2));
    s.DropProp();
    return 1;
}

// 247: coffee maker.
int CoffeeMaker(CScript& s, int) {
    s.WalkTo(1282, 1180);
    PressButtons(s, 13, 2);
    s.WalkToSpot(eSpot::Pantry);
    s.Bend(2);
    s.HoldProp(61);
    s.WalkTo(1282, 1180);
    s.Anim("StandStillNW", 2 + R(4), kSlow);
    s.Sound(eSound_Boiling);
    s.Anim("StandStillNW", 3 + R(4), kSlow);
    s.HoldProp(61);
    s.Work(1 + R(2));
    // Half the time a gendered exclamation, otherwise the same drinking sound for everyone.
    s.Sound(R(100) >= 50 ? Voice(s, eSound_Femaleoh4, eSound_Maleoh12) : eSound_AhhDrinking);
    s.WalkToSpot(eSpot::KitchenSink);
    s.Sound(eSound_Dishes);
    s.Pose(13, 1 + R(2));
    s.DropProp();
    s.StopSounds();
    return 1;
}

// 248: espresso machine.
int EspressoMachine(CScript& s, int) {
    // A way to check the table's count: 9 button presses would be 18 commands, but here 7 presses
    // make 14, three jumps 3 and the remaining calls 10, together 27.
    s.WalkTo(1315, 1162);
    PressButtons(s, 13, 3);
    s.Anim("StandStillNW", 2 + R(2), kSlow);
    PressButtons(s, 13, 2);
    s.Work(1 + R(2));
    s.HoldProp(61);
    JumpThrice(s);
    s.Sound(Voice(s, eSound_Femaleoh4, eSound_Ohman10));
    s.WalkToSpot(eSpot::KitchenSink);
    s.Sound(eSound_Dishes);
    s.Pose(13, 1 + R(2));
    s.DropProp();
    s.WalkTo(1315, 1162);
    PressButtons(s, 13, 2);
    return 1;
}

// 249: food processor and slicers.
int FoodProcessor(CScript& s, int) {
    s.WalkTo(1456, 1227);
    PressButtons(s, 10, 1);
    OpenTheFridge(s);
    s.Work(1 + R(2));
    s.Sound(eSound_Wrapper);
    s.Bend(1);
    s.Work(1 + R(2));
    // Props 68 to 76 go in whole; what comes out further down is one of 13 to 15.
    s.HoldProp(68 + CScript::R(9));
    s.WalkTo(1456, 1227);
    s.Pose(10, 1 + R(2));
    s.Sound(eSound_Wrapper);
    s.DropProp();
    s.Work(1 + R(2));
    s.Sound(eSound_ButtonSwitch);
    s.Pose(10, 1 + R(2));
    s.Sound(eSound_Mixer);
    s.Pose(10, 1 + R(2));
    s.Sound(eSound_Mixer);
    s.Work(1);
    FoodProp(s, 3);
    s.WalkToSpot(eSpot::Worktop);
    s.Work(1);
    s.Sound(eSound_Drip);
    s.Work(1);
    s.WalkToSpot(eSpot::Worktop);
    s.Sound(eSound_Drip);
    s.Work(1);
    s.DropProp();
    return 1;
}

// 250: blender and mixer.
int BlenderAndMixer(CScript& s, int) {
    // Food is fetched from the worktop, dropped at the machine, and after the mixing a newly drawn
    // prop goes back. The two draws are independent, so the props may differ.
    s.WalkTo(1434, 1212);
    PressButtons(s, 10, 2);
    s.WalkToSpot(eSpot::Worktop);
    s.Work(1 + R(2));
    FoodProp(s, 3);
    s.WalkTo(1434, 1212);
    s.Work(1);
    s.Sound(eSound_Drip);
    s.Work(1);
    s.DropProp();
    s.Sound(eSound_ButtonSwitch);
    s.Pose(10, 1);
    s.Sound(eSound_Blender);
    s.Pose(10, 1);
    s.Sound(eSound_Blender);
    s.Work(1 + R(2));
    FoodProp(s, 3);
    s.WalkToSpot(eSpot::Worktop);
    s.Sound(eSound_Drip);
    s.Work(1 + R(2));
    s.DropProp();
    s.Pose(13, 1 + R(2));
    return 1;
}

// 251: cutlery; the big knife throws chips off the board.
int Cutlery(CScript& s, int) {
    s.WalkTo(1347, 1165);
    s.Pose(13, 1 + R(2));
    s.Work(1);
    OpenTheFridge(s);
    s.Work(2);
    s.Sound(eSound_Wrapper);
    // Kept in a variable because it is needed twice: for the prop and, in the loop, for the chips.
    // Only draw 0, with props 74 to 76, throws them.
    const uint32_t knife = R(4);
    switch (knife) {
    case 0: s.HoldProp(74 + CScript::R(3)); break;
    case 1: s.HoldProp(71 + CScript::R(3)); break;
    case 2: s.HoldProp(65); break;
    default: s.HoldProp(69); break;
    }
    s.WalkTo(1347, 1165);
    for (int i = 0; i < 2; ++i) {
        s.Sound(kChopping);
        // These two effects belong to the longest path and are included in the 22 commands given
        // in the table.
        if (knife == 0) s.SpawnEffectAtSelf(34, -30, -30);
        s.Work(1 + R(2));
    }
    s.DropProp();
    FoodProp(s, 3);
    s.WalkToSpot(eSpot::Worktop);
    s.Work(1 + R(2));
    s.Sound(eSound_Mixing);
    s.Work(1 + R(2));
    s.DropProp();
    return 1;
}

// 252: spice rack.
int SpiceRack(CScript& s, int) {
    // Uses no prop and has no branches, so it always pushes its 11 commands, the fewest of the
    // kitchen upgrades.
    s.WalkToSpot(eSpot::Pantry);
    s.Work(1 + R(2));
    s.Pose(13, 1 + R(2));
    Hmm(s);
    s.Work(1);
    s.Pose(13, 1 + R(2));
    s.Work(1);
    s.WalkToSpot(eSpot::Worktop);
    s.Work(1);
    s.Sound(eSound_Mixing);
    s.Work(1 + R(2));
    return 1;
}

// 253: herb and spice grinders.
int Grinders(CScript& s, int) {
    s.WalkTo(1364, 1175);
    s.Pose(10, 1 + R(2));
    s.Sound(eSound_Beaker);
    s.Work(1);
    s.Pose(10, 1 + R(2));
    s.Sound(eSound_Beaker);
    s.Work(1 + R(2));
    // At 5 to 14 this bend is by far the longest single step of the routine.
    s.Anim("Bend", 5 + R(10), kSlow);
    FoodProp(s, 3);
    s.Pose(10, 1 + R(2));
    s.DropProp();
    s.Sound(eSound_Beaker);
    s.Work(1);
    s.Sound(eSound_Beaker);
    s.Work(1 + R(2));
    FoodProp(s, 3);
    s.WalkToSpot(eSpot::Worktop);
    s.Work(1);
    s.Sound(eSound_Mixing);
    s.Work(1 + R(2));
    s.DropProp();
    return 1;
}

// 254: waffle iron and panini press.
int WaffleIron(CScript& s, int) {
    s.WalkTo(1329, 1156);
    s.Anim("Bend", 3 + R(5), kSlow);
    s.Sound(kRummaging);
    // Either of two props with equal odds; 66 between them is left out, so this can't be written
    // as a base plus a draw.
    s.HoldProp(R(2) == 0 ? 65 : 67);
    s.WalkTo(1329, 1156);
    s.Pose(10, 1 + R(2));
    s.DropProp();
    s.Work(1);
    s.Sound(eSound_Eating2);
    s.Pose(10, 1);
    s.Work(1);
    s.WalkToSpot(eSpot::Worktop);
    s.Work(1 + R(2));
    s.DropProp();
    return 1;
}

// One of 255's three ways of handling the food.
void HandleFood(CScript& s, uint32_t bendBase, int bendDraw) {
    // The pose branch queues two commands and the others one. SuperFridge reaches its 13 when both
    // of its calls take that branch.
    switch (R(3)) {
    case 0: s.Work(2 + R(2)); break;
    case 1: s.Anim("Bend", bendBase + R(bendDraw), kSlow); break;
    default:
        s.Pose(10, 1 + R(2));
        s.Pose(13, 1 + R(2));
        break;
    }
}

// 255: super fridge.
int SuperFridge(CScript& s, int) {
    OpenTheFridge(s);
    s.Work(2 + R(2));
    s.Pose(10, 1 + R(2));
    s.Sound(R(2) == 0 ? kRummaging : eSound_Wrapper);
    HandleFood(s, 2, 3);
    // A wider choice than FoodProp offers elsewhere: 13 to 25.
    s.HoldProp(13 + CScript::R(13));
    s.Sound(R(2) == 0 ? kRummaging : eSound_Wrapper);
    HandleFood(s, 2, 4);
    s.DropProp();
    s.Work(2 + R(3));
    return 1;
}

// The kitchen upgrades in pass order.
constexpr UpgradeRoutine kKitchenUpgrades[] = {
    // item, most commands, routine
    {246, 22, MicrowaveOven}, {247, 20, CoffeeMaker}, {248, 27, EspressoMachine}, {249, 30, FoodProcessor},
    {250, 25, BlenderAndMixer}, {251, 22, Cutlery},   {252, 11, SpiceRack},       {253, 21, Grinders},
    {254, 14, WaffleIron},    {255, 13, SuperFridge},
};

// The clean-up task and the closing together push at most this many commands.
constexpr int kKitchenClosingCommands = 10 + 34;

// The stove branch is the longest with 10 commands, the first term of kKitchenClosingCommands. The
// fridge branch takes 8, counting two for OpenTheFridge.
void CleanUpTask(CScript& s) {
    switch (R(3)) {
    case 0:
        s.WalkToSpot(eSpot::Worktop);
        s.Sound(eSound_Wrapper);
        s.Work(1 + R(2));
        FoodProp(s, 7);
        OpenTheFridge(s);
        s.Work(1 + R(2));
        s.DropProp();
        break;
    case 1:
        s.WalkToSpot(eSpot::Oven);
        s.Sound(eSound_DoorOpen);
        s.Work(1 + R(2));
        s.Sound(eSound_DoorClose);
        break;
    default:
        s.WalkToSpot(eSpot::Stove);
        s.Sound(kWoodTap);
        s.Pose(13, 1 + R(2));
        s.EffectOff(43);
        s.EffectOff(46);
        s.HoldProp(26);
        s.WalkToSpot(eSpot::KitchenSink);
        s.Pose(13, 1 + R(2));
        s.EffectOn(47);
        s.DropProp();
        break;
    }
}

// Washes up, puts things away, pays the shift and ends the script. With three jumps in Cheer this
// makes 34 commands, the second term of kKitchenClosingCommands; Start is not counted.
void KitchenClosing(CScript& s) {
    s.WalkToSpot(eSpot::Worktop);
    s.HoldProp(64);
    s.WalkToSpot(eSpot::KitchenSink);
    s.EffectOn(48);
    s.Pose(13, 1);
    s.EffectOn(16);
    s.Anim("StandStillNW", 1);
    s.DropProp();
    s.WalkToSpot(eSpot::Worktop);
    s.Work(1 + R(2));
    s.EffectOff(14);
    s.Sound(eSound_DoorOpen);
    s.Bend(2);
    s.Sound(eSound_DoorClose);
    s.WalkToSpot(eSpot::Worktop);
    s.Work(1);
    s.EffectOff(15);
    s.Sound(eSound_DoorOpen);
    s.Bend(2);
    s.Sound(eSound_DoorClose);
    s.WalkToSpot(eSpot::KitchenSink);
    s.Pose(13, 1 + R(2));
    s.EffectOn(16);
    s.Work(2 + R(2));
    s.DropProp();
    s.StopSounds();
    // The shift is paid here and nowhere else in the kitchen script, so a failed attempt, which
    // never reaches this function, earns nothing.
    s.WorkShift();
    Cheer(s);
    s.ReleaseReservations();
    ShiftCosts(s);
    s.Start();
}

// 72
void ActivityKitchenCareerWork(CVillager* v) {
    CScript s(v);
    // Must come before anything is queued, so that the tasks and upgrade routines leave room for
    // the clean-up and closing.
    s.KeepForClosing(kKitchenClosingCommands);
    s.Caption(eString_WorkingKitchenCareer);
    CVillagerLinks::RequestTip(kWorkTip);
    OpeningA(s, false);
    OpeningB(s);
    StirDrawn(s, 2, 1);
    // The roll comes after both openings, so a failed shift begins exactly like a good one and
    // breaks off only here.
    if (!v->career.RollWorkSuccess()) {
        FailedAttempt(s);
        return;
    }
    FirstKitchenTask(s, *v);
    s.WalkToSpot(eSpot::Worktop);
    // Half the shifts skip this step, a quarter stir and a quarter have a snack.
    if (R(100) < 50) {
        if (R(100) >= 50)
            StirDrawn(s, 1, 1);
        else
            Snack(s, 1);
    }
    CookingTask(s);
    s.WalkToSpot(eSpot::Worktop);
    if (R(100) >= 50)
        for (int i = 0; i < 2; ++i) StirDrawn(s, 2, 2);
    else
        Snack(s, 2);
    // A result of 0 from the upgrade passes is the quiet day, and only then is the second draw
    // made. Half of those days end with another look at the orders.
    if (PushUpgradePasses(s, kKitchenUpgrades) == 0 && R(100) < 50) OpeningA(s, true);
    // The clean-up is counted in kKitchenClosingCommands, so Closing has to come before
    // CleanUpTask and not just before KitchenClosing.
    s.Closing();
    CleanUpTask(s);
    KitchenClosing(s);
}

// 71
void ActivityKitchenCareerStart(CVillager* v) { ActivityKitchenCareerWork(v); }

// ---- The workshop career (75) ---------------------------------------------------------------

constexpr int kFirstBench = 41;
// The bench the pieces are worked at.
constexpr int32_t kBenchX = 1219;
constexpr int32_t kBenchY = 1688;

// "A tool" and "a place" of the workshop routines.
void HoldTool(CScript& s) {
    static constexpr int kTools[] = {58, 11, 47};
    s.HoldProp(kTools[CScript::R(3)]);
}

// Two draws in three end at the bench, one of them by way of the tool box. That detour costs two
// commands, and the counts of ToolWall and StarterToolBox assume it.
void GoToPlace(CScript& s) {
    switch (R(3)) {
    case 0: s.WalkToSpot(eSpot::WorkshopSide); break;
    case 1:
        s.WalkToSpot(eSpot::ToolBox);
        s.WalkTo(kBenchX, kBenchY);
        break;
    default: s.WalkTo(kBenchX, kBenchY); break;
    }
}

// At the workshop desk, leafing through the papers.
void AtTheWorkshopDesk(CScript& s) {
    s.WalkToSpot(eSpot::ToolBox);
    s.Work(1 + R(2));
    s.Sound(eSound_PageTurn);
    s.Work(1 + R(2));
}

void WorkshopOpening(CScript& s) {
    AtTheWorkshopDesk(s);
    ReadOrders(s, kWorkshopOrders, false);
}

void SetUpPiece(CScript& s) {
    s.WalkToSpot(eSpot::WorkshopSide);
    s.Bend(1);
    s.Sound(kRummaging);
    s.Work(1 + R(2));
    // Half the time the piece is set up at the side with effect 53; otherwise prop 43 is carried
    // to the bench and effect 52 is switched on there.
    if (R(100) >= 50) {
        s.Pose(13, 1 + R(2));
        s.EffectOn(53);
        s.Work(1 + R(2));
    } else {
        s.HoldProp(43);
        s.WalkTo(kBenchX, kBenchY);
        s.Pose(13, 1 + R(2));
        s.EffectOn(52);
        s.Work(1 + R(2));
        s.DropProp();
    }
}

// Two loud knocks at the bench, with the dust they raise.
void Knocks(CScript& s, int sound) {
    // Each knock is a sound followed by effect 5, and the second puff is placed a little to one
    // side of the first. Four commands in all.
    s.Sound(sound, 0.5f);
    s.SpawnEffectAtSelf(5, 30, -10);
    s.Sound(sound, 0.5f);
    s.SpawnEffectAtSelf(5, 20, -15);
}

// Six equally likely tasks. Several mix drawn and fixed parts: the two stool tasks differ only in
// that the first may use the chisel, so the hammer comes up in a quarter of all shifts and the
// chisel in a twelfth.
void FirstWorkshopTask(CScript& s) {
    switch (R(6)) {
    case 0:
        s.WalkToSpot(eSpot::WorkshopSide);
        s.Work(1 + R(2));
        if (R(100) >= 50) {
            s.Sound(eSound_Mixing);
            s.Work(1 + R(2));
            s.Sound(eSound_Mixing);
            s.Work(1 + R(2));
        } else {
            // The same two knocks as in Knocks, written out because a working step comes between
            // them.
            s.Sound(eSound_Masonry, 0.5f);
            s.SpawnEffectAtSelf(5, 30, -10);
            s.Work(1);
            s.Sound(eSound_Masonry, 0.5f);
            s.SpawnEffectAtSelf(5, 20, -15);
        }
        break;
    case 1:
        AtTheWorkshopDesk(s);
        s.EffectOn(kWorkshopOrders.effect);
        s.Sound(eSound_PageTurn);
        s.Work(1 + R(2));
        Hmm(s);
        s.Sound(eSound_PageTurn);
        break;
    case 2:
        s.WalkToSpot(eSpot::WorkshopStool);
        s.Anim("Sit In Chair NW", 3 + R(5), kSlow);
        Knocks(s, R(100) < 50 ? kChisel : kHammer);
        break;
    case 3:
        s.WalkToSpot(eSpot::WorkshopStool);
        s.Anim("Sit In Chair NW", 3 + R(5), kSlow);
        Knocks(s, kHammer);
        break;
    case 4:
        s.WalkToSpot(eSpot::WorkshopSide);
        s.Bend(1);
        s.Sound(kRummaging);
        s.Work(1 + R(2));
        s.HoldProp(43);
        s.Pose(13, 1 + R(2));
        s.EffectOn(54);
        s.Work(1 + R(2));
        s.DropProp();
        s.Sound(kRummaging);
        s.Work(2 + R(2));
        break;
    default: {
        s.WalkToSpot(eSpot::WorkshopSide);
        s.Bend(1);
        s.Sound(kRummaging);
        s.Work(2 + R(2));
        static constexpr int kTools[] = {43, 11, 17, 47, 63, 4};
        const uint32_t tool = R(7);
        // Draws 0 to 5 take a prop from the table; 6 draws again among 57 to 59. Each of those
        // three therefore comes up once in 21, against once in 7 for a listed tool.
        s.HoldProp(tool < 6 ? kTools[tool] : 57 + CScript::R(3));
        GoToPlace(s);
        s.Pose(13, 1 + R(2));
        // The offset reaches the sound after eSound_Sanding as well, which has to stay its direct
        // neighbour.
        s.Sound(eSound_Sanding + CScript::R(2));
        s.Work(2 + R(2));
        s.DropProp();
        s.Work(2 + R(2));
        break;
    }
    }
}

// 256: drill and drill press.
int DrillPress(CScript& s, int) {
    // Prop 4 is picked up at the machine and dropped at the workshop side, so the routine ends
    // with empty hands.
    s.WalkTo(1130, 1623);
    s.Work(1 + R(2));
    PressButtons(s, 13, 2);
    s.HoldProp(4);
    s.Anim("StandStillNW", 2 + R(2), kSlow);
    s.Sound(eSound_Blender);
    s.Work(1 + R(2));
    s.Sound(eSound_Blender);
    s.Work(1 + R(2));
    s.WalkToSpot(eSpot::WorkshopSide);
    s.Work(1 + R(2));
    s.DropProp();
    return 1;
}

// 257: ventilation.
int Ventilation(CScript& s, int) {
    s.WalkTo(1291, 1653);
    PressButtons(s, 13, 2);
    s.Anim("StandStillNW", 2 + R(4), kSlow);
    s.Sound(kWind);
    s.Anim("StandStillNW", 4 + R(3), kSlow);
    // Ends the wind sound; without it the sound could run on into the next routine.
    s.StopSounds();
    return 1;
}

// 258: furnace.
int Furnace(CScript& s, int) {
    // Works at two neighbouring points, the controls and the furnace, then fetches prop 43 from
    // the side and brings it back to the controls.
    s.WalkTo(1112, 1639);
    PressButtons(s, 13, 1);
    s.WalkTo(1088, 1647);
    s.Pose(13, 1 + R(2));
    s.Sound(eSound_OpenOven);
    s.Anim("StandStillNW", 2 + R(4), kSlow);
    s.Sound(eSound_FireWhoosh);
    s.WalkToSpot(eSpot::WorkshopSide);
    s.Sound(kRummaging);
    s.Work(2 + R(4));
    s.HoldProp(43);
    s.WalkTo(1112, 1639);
    s.Anim("StandStillNW", 2 + R(4), kSlow);
    s.Sound(kRummaging);
    s.Work(2 + R(4));
    s.DropProp();
    return 1;
}

// 259: power tools, drummed on the bench.
int PowerTools(CScript& s, int) {
    // With 4 kinds the beat is any of eSound_Bongo4 to eSound_Bongo7, with 2 only the first two.
    // Six beats are played in all, and only the fifth uses the narrow draw.
    auto bongo = [&](int kinds) { s.Sound(kBongo + CScript::R(kinds)); };
    s.WalkTo(1167, 1605);
    PressButtons(s, 13, 1);
    s.WalkToSpot(eSpot::WorkshopSide);
    s.HoldProp(4);
    s.WalkTo(1167, 1605);
    s.Sound(eSound_Blender);
    s.Work(1 + R(2));
    for (int i = 0; i < 2; ++i) bongo(4);
    s.SpawnEffectAtSelf(15, 30, -20);
    for (int i = 0; i < 2; ++i) bongo(4);
    s.Work(1 + R(2));
    s.SpawnEffectAtSelf(15, 30, -20);
    bongo(2);
    bongo(4);
    s.DropProp();
    return 1;
}

// 260: lathe.
int Lathe(CScript& s, int) {
    // The same button is pressed before the work and again after it, with two spells on the stool
    // in between. Each spell is followed by two welding sounds with their effects.
    s.WalkTo(1089, 1763);
    PressButtons(s, 13, 1);
    s.WalkToSpot(eSpot::WorkshopStool);
    s.Anim("Sit In Chair NW", 5 + R(5), kSlow);
    s.Sound(eSound_SparkleWeld, 0.5f);
    s.SpawnEffectAtSelf(5, 30, -10);
    s.Sound(eSound_SparkleWeld, 0.5f);
    s.SpawnEffectAtSelf(5, 20, -15);
    s.Anim("Sit In Chair NW", 5 + R(8), kSlow);
    for (int i = 0; i < 2; ++i) {
        s.Sound(eSound_SparkleWeld, 0.5f);
        s.SpawnEffectAtSelf(5, 20, -15);
    }
    s.WalkTo(1089, 1763);
    PressButtons(s, 13, 1);
    return 1;
}

// The piece carved and stapled.
void Fasten(CScript& s) {
    // Four commands, shared by PartsBox and BigToolBox and included in their counts of 12 and 14.
    s.Sound(kCarving);
    s.Work(1 + R(2));
    s.Sound(eSound_Staple);
    s.Work(1 + R(2));
}

// 261: parts box.
int PartsBox(CScript& s, int) {
    s.WalkTo(951, 1725);
    s.Pose(13, 1 + R(2));
    s.Sound(kRummaging);
    s.Anim("SwingArm", 5 + R(5), kSlow);
    s.Sound(kRummaging);
    s.Work(1 + R(2));
    s.Sound(eSound_Staple);
    s.Pose(13, 1 + R(2));
    Fasten(s);
    return 1;
}

// 262: big tool box.
int BigToolBox(CScript& s, int) {
    s.WalkTo(974, 1708);
    s.Pose(13, 1 + R(2));
    s.Work(2 + R(2));
    s.Sound(kRummaging);
    s.Anim("GettingNW", 3 + R(3), kSlow);
    s.Work(1 + R(2));
    s.Sound(eSound_Staple);
    s.Pose(13, 1 + R(2));
    s.Sound(kRummaging);
    s.Work(2 + R(2));
    Fasten(s);
    return 1;
}

// 264: tool wall.
int ToolWall(CScript& s, int) {
    // Takes a tool to a workplace and drops it, then brings one back to the wall. HoldTool draws
    // anew each time, so the tool brought back need not be the one taken. The 15 commands assume
    // the longer way in GoToPlace.
    s.WalkToSpot(eSpot::ToolWall);
    s.Pose(13, 1 + R(2));
    HoldTool(s);
    GoToPlace(s);
    s.Work(2 + R(4));
    s.Sound(kRummaging);
    s.DropProp();
    s.Work(2 + R(4));
    HoldTool(s);
    s.WalkToSpot(eSpot::ToolWall);
    s.Work(2 + R(4));
    s.Sound(kRummaging);
    s.DropProp();
    s.Work(1 + R(2));
    return 1;
}

// 265: starter tool box.
int StarterToolBox(CScript& s, int) {
    s.WalkTo(1060, 1781);
    s.Anim("Bend", 5 + R(5), kSlow);
    s.Sound(kRummaging);
    HoldTool(s);
    GoToPlace(s);
    s.Pose(10, 1 + R(2));
    s.Sound(kRummaging);
    s.Work(1 + R(2));
    s.DropProp();
    return 1;
}

// 263: shop vacuum.
int ShopVacuum(CScript& s, int) {
    s.WalkTo(1314, 1692);
    PressButtons(s, 10, 1);
    s.Anim("StandNEHeadMove", 2 + R(4), kSlow);
    // The cleaning spot varies between 1284 and 1295 by 1693 and 1704, with x drawn first. The
    // walk back goes to the fixed point where the button is.
    const int32_t x = 1284 + CScript::R(12);
    const int32_t y = 1693 + CScript::R(12);
    s.WalkTo(x, y);
    s.Sound(eSound_Mixer);
    s.Anim("StandNEHeadMove", 2 + R(4), kSlow);
    s.WalkTo(1314, 1692);
    PressButtons(s, 10, 1);
    return 1;
}

// The workshop upgrades in pass order: the vacuum comes last.
constexpr UpgradeRoutine kWorkshopUpgrades[] = {
    // item, most commands, routine
    {256, 15, DrillPress}, {257, 9, Ventilation}, {258, 17, Furnace},    {259, 18, PowerTools},
    {260, 17, Lathe},      {261, 12, PartsBox},   {262, 14, BigToolBox}, {264, 15, ToolWall},
    {265, 10, StarterToolBox}, {263, 10, ShopVacuum},
};

// Covers WorkshopClosing with three jumps in Cheer: 13 commands up to the first release, 3 for the
// cheer, 3 for the costs and 1 for the last release. FailedAttempt needs far fewer.
constexpr int kWorkshopClosingCommands = 20;

void WorkshopClosing(CScript& s) {
    s.WalkToSpot(eSpot::WorkshopToolSide);
    s.Work(1 + R(2));
    s.Bend(1);
    s.Sound(kRummaging);
    s.Work(1 + R(2));
    s.EffectOff(52);
    s.WalkToSpot(eSpot::ToolBox);
    s.Sound(eSound_PageTurn);
    s.Bend(1);
    s.Work(1 + R(2));
    s.EffectOff(kWorkshopOrders.effect);
    // The workshop's only pay, reached after a successful roll.
    s.WorkShift();
    // Queued ahead of the cheer, so the bench is free for someone else while the villager is still
    // celebrating.
    s.ReleaseReservations();
    Cheer(s);
    ShiftCosts(s);
    s.ReleaseReservations();
    s.Start();
}

// 75: the bench by the name's parity; the second bench is taken without a look.
void ActivityWorkshopCareerWork(CVillager* v) {
    CScript s(v);
    s.KeepForClosing(kWorkshopClosingCommands);
    int bench = kFirstBench + s.Pref(2);
    // The fallback works one way: a villager who prefers 41 moves to 42 when 41 is taken, while
    // one who prefers 42 goes there in any case.
    if (bench == kFirstBench && !CScript::IsEntryFree(kFirstBench)) bench = kFirstBench + 1;
    s.Caption(eString_BusyInWorkshop);
    CVillagerLinks::RequestTip(kWorkTip);
    // Reserved before the first walk is queued. Both endings release it, FailedAttempt as well as
    // WorkshopClosing.
    s.ReserveSpot(bench);
    WorkshopOpening(s);
    SetUpPiece(s);
    s.Sound(kRummaging);
    s.Work(2 + R(2));
    // As in the kitchen, the roll follows the fixed opening, so the piece is already set up when
    // an attempt fails.
    if (!v->career.RollWorkSuccess()) {
        FailedAttempt(s);
        return;
    }
    FirstWorkshopTask(s);
    // The second draw is made only when the upgrade passes returned 0; half of those days go back
    // to the desk and read the orders once more.
    if (PushUpgradePasses(s, kWorkshopUpgrades) == 0 && R(100) < 50) WorkshopOpening(s);
    s.Closing();
    WorkshopClosing(s);
}

const char* const kAnims[] = {"StandStillNW", "Sigh",       "Dance",           "FaceEast",        "FaceWest",
                              "MoonwalkNE",   "MoonwalkNW", "Sit In Chair NE", "StandNEHeadMove", "StandStillNE",
                              "CheckingAbove", "Bend",      "StandNWHeadMove", "Sit In Chair NW", "SwingArm",
                              "GettingNW"};
const int kStrings[] = {eString_WorkingKitchenCareer, eString_WorkingOut, eString_BusyInWorkshop,
                        eString_WritingMemoirs, eString_BehaviorCheckWeight, eString_BehaviorWalkTreadmill};
// Voices picked by an offset are listed singly, such as eSound_Ohman5 to eSound_Ohman9 for the
// scale. A wider draw in a script needs its new ids here.
const int kSounds[] = {eSound_Beaker, kChisel, eSound_Drip, kHammer, eSound_Femaleno_First, eSound_Femaleno2,
                       eSound_Femaleno3, eSound_Femaleno4, eSound_Femaleno5, eSound_Femaleno6, eSound_Femaleno7,
                       eSound_Femaleno8, eSound_Femaleno9, eSound_Femaleno10, eSound_Femaleno_Last, eSound_Maleno_First,
                       eSound_Maleno2, eSound_Maleno3, eSound_Maleno4, eSound_Maleno5, eSound_Maleno6, eSound_Maleno7,
                       eSound_Maleno8, eSound_Maleno9, eSound_Maleno_Last, eSound_Ohman5, eSound_Ohman6, eSound_Ohman7,
                       eSound_Ohman8, eSound_Ohman9, eSound_Ohman10, eSound_Ohwoman5, eSound_Ohwoman6, eSound_Ohwoman7,
                       eSound_Ohwoman8, eSound_Ohwoman_Last, eSound_Bongo4, eSound_Bongo5, eSound_Bongo6, eSound_Bongo7,
                       eSound_SparkleWeld, eSound_FireWhoosh, eSound_Eating1, eSound_Eating2, kCarving, eSound_Masonry,
                       eSound_Boiling, eSound_Staple, eSound_DoorClose, eSound_DoorOpen, eSound_ButtonSwitch,
                       eSound_HmmFemale2, eSound_HmmMale1, eSound_HmmMale3, eSound_Mixing, eSound_Sanding,
                       eSound_Sawing, eSound_Frying, kChopping, eSound_Wrapper, eSound_SnackingChips, kKeypress,
                       eSound_DrawerClose, kWoodTap, eSound_AhhDrinking, eSound_Blender, eSound_Dishes,
                       eSound_FemalePain1, eSound_FemaleYay1, eSound_MalePain1, eSound_MaleYay1, eSound_Mixer,
                       eSound_OpenOven, eSound_PageTurn, kRummaging, eSound_Maleoh12, eSound_Femaleoh4, kWind,
                       eSound_Ding};
// The numbers passed to EffectOn and EffectOff, including 17 and 51, which the scripts reach only
// through the two OrdersReading constants.
const int kEffects[] = {3, 14, 15, 16, 17, 18, 43, 46, 47, 48, 51, 52, 53, 54};
// The kinds passed to SpawnEffectAtSelf, which are numbered apart from the switched effects above:
// 15 appears in both lists.
const int kFloatingKinds[] = {5, 15, 19, 34};
// In numerical order, unlike kWorkshopUpgrades, where 263 comes after 265. Every item in the two
// upgrade tables appears here once.
const int kItems[] = {246, 247, 248, 249, 250, 251, 252, 253, 254, 255,
                      256, 257, 258, 259, 260, 261, 262, 263, 264, 265};

}  // namespace

// The span is a view of a table that lives as long as the program, so callers own nothing and need
// not copy it.
std::span<const UpgradeRoutine> KitchenUpgradeRoutines() { return kKitchenUpgrades; }
std::span<const UpgradeRoutine> WorkshopUpgradeRoutines() { return kWorkshopUpgrades; }

// Both kitchen ids lead to the same script, because the start activity just calls the work
// activity.
void RegisterWorkFromHomeScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_CheckWeight, ActivityCheckWeight);
    r.Plain(eActivity_KitchenCareerStart, ActivityKitchenCareerStart);
    r.Plain(eActivity_KitchenCareerWork, ActivityKitchenCareerWork);
    r.Plain(eActivity_WalkTreadmill, ActivityWalkTreadmill);
    r.Plain(eActivity_WorkOut, ActivityWorkOut);
    r.Plain(eActivity_WorkshopCareerWork, ActivityWorkshopCareerWork);
    r.Plain(eActivity_WriteMemoirs, ActivityWriteMemoirs);
}

// Declared extern because a namespace-scope const would otherwise be local to this file, like the
// lists it refers to.
extern const CScriptUses kWorkFromHomeScriptUses{.file = "work from home",
                                                 .anims = kAnims,
                                                 .strings = kStrings,
                                                 .sounds = kSounds,
                                                 .effects = kEffects,
                                                 .floatingKinds = kFloatingKinds,
                                                 .items = kItems};
