// Meals and the kitchen: a drink at the sink, a seated meal at one of the five dining
// seats, snacks, cooking a meal, and turning off a burner someone left on.
#include <iterator>

#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "core/theCollectionSets.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CPetManager.h"
#include "villagers/CVillager.h"

namespace {

// Builds each kitchen activity as a sequence of steps on a CScript, which Start then sets going.
// Random choices are drawn in plain C++ while the steps are being added, so the variant is settled
// before the villager moves. Draw(n) gives 0 to n - 1, which the array indexing and the switches
// below rely on. The two selectors look for a free dining seat and call that seat's script through
// a table. A cooking run goes through a Cook, whose methods add to one shared script, and the
// registrar at the end ties activity ids to these functions.
inline int32_t Draw(int32_t n) { return CScript::R(n); }

constexpr float kSlow = 0.02f;  // seated and eating animations
constexpr int kFridgeEffect = 3;
constexpr int kTapEffect = 16;
constexpr int kDishesEffect = 34;
constexpr int kFoodSet = 0;  // the collection set that unlocks mixing and blending

// GiveUp is what makes a negative result possible when all the seats are held, and RunAtFreeSeat
// tests for that before it indexes a script table.
constexpr EntrySearch kDiningSearch{SpotBlocks::kDiningSeats, eEntryStart::NameIndex, eWhenAllHeld::GiveUp};

// One of the three eating sounds.
void Eat(CScript& s) { s.Sound(eSound_Eating + Draw(3)); }
// A drink or a bite, even odds.
void SipOrEat(CScript& s) {
    if (Draw(100) >= 50)
        s.Sound(eSound_Drinking);
    else
        Eat(s);
}
void Fridge(CScript& s) {
    s.WalkToSpot(eSpot::Fridge);
    s.EffectOn(kFridgeEffect);
}

// ---- A drink (25) ----------------------------------------------------------------------------

void ActivityGetDrink(CVillager* v) {
    CScript s(v);
    v->needs.CureDisease(0);  // at once, so an interrupted walk still cures it
    s.Caption(eString_GettingADrink);
    s.WalkToSpot(eSpot::KitchenSink);
    s.Anim("GettingNW", 1 + Draw(3));
    s.EffectOn(kTapEffect);
    s.Anim("GettingNW", 1 + Draw(3));
    s.Work(1);
    s.Sound(Draw(100) >= 50 ? eSound_Sip : eSound_Drinking);
    s.Anim("StandStillNW", 2 + Draw(3));
    s.Sound(eSound_AhhDrinking);
    s.Anim("StandStillNW", 2 + Draw(3));
    s.StopSounds();
    s.Start();
}

// ---- Seated meals (26..31) --------------------------------------------------------------------

void SeatedAtSeat0(CScript& s) {
    for (int i = 0; i < 3; ++i) {
        Eat(s);
        s.Anim("Sit In Chair NE", 10 + Draw(8), kSlow);
    }
}
// The first two rounds use the NE animation and the rest NW, so the villager changes facing
// partway through. Sitting adds up to 30 to 48: two sits of 10 to 17, then two of 5 to 7.
void SeatedAtSeat1(CScript& s) {
    for (int i = 0; i < 2; ++i) {
        Eat(s);
        s.Anim("Sit In Chair NE", 10 + Draw(8), kSlow);
    }
    SipOrEat(s);
    s.Anim("Sit In Chair NW", 5 + Draw(3), kSlow);
    Eat(s);
    s.Anim("Sit In Chair NW", 5 + Draw(3), kSlow);
}
// The longest of the seated meals, with four sits of 10 to 17 and one of 5 to 7, or 45 to 75 in
// all. It has a drink of its own besides the one SipOrEat may draw.
void SeatedAtSeat2(CScript& s) {
    for (int i = 0; i < 2; ++i) {
        Eat(s);
        s.Anim("Sit In Chair NW", 10 + Draw(8), kSlow);
    }
    SipOrEat(s);
    s.Anim("Sit In Chair NW", 10 + Draw(8), kSlow);
    s.Sound(eSound_Drinking);
    s.Anim("Sit In Chair NW", 10 + Draw(8), kSlow);
    Eat(s);
    s.Anim("Sit In Chair NW", 5 + Draw(3), kSlow);
}
// Seats 3 and 4 share this function because both sit facing NW, and their rows in kMealSeats
// differ in the spot alone.
void SeatedAtSeat3Or4(CScript& s) {
    for (int i = 0; i < 2; ++i) {
        Eat(s);
        s.Anim("Sit In Chair NW", 10 + Draw(8), kSlow);
    }
    SipOrEat(s);
    s.Anim("Sit In Chair NW", 5 + Draw(3), kSlow);
    Eat(s);
}

// Dining seat s: entry 14 + s, walk-map zone 99 + s.
struct MealSeat {
    eSpot spot;
    void (*seated)(CScript& s);
    bool bladder;  // whether the meal fills the bladder
};
// Indexed directly by seat number, so the rows must stay in seat order 0 to 4. Seat 2 is the one
// row that leaves the bladder alone.
constexpr MealSeat kMealSeats[] = {
    {eSpot::DiningSeat0, SeatedAtSeat0, true},    {eSpot::DiningSeat1, SeatedAtSeat1, true},
    {eSpot::DiningSeat2, SeatedAtSeat2, false},   {eSpot::DiningSeat3, SeatedAtSeat3Or4, true},
    {eSpot::DiningSeat4, SeatedAtSeat3Or4, true},
};

// Shared body of the five seated meals. The seat must be 0 to 4, as it indexes kMealSeats
// unchecked and is also added to the first dining entry to find the one to claim.
void MealAtSeat(CVillager* v, int seat) {
    const MealSeat& row = kMealSeats[seat];
    CScript s(v);
    // Five matches the steps added after Closing: StopSounds, Hunger, Dirtiness, Bladder and
    // ReleaseReservations. Seat 2 skips Bladder and uses four. A new step after Closing needs this
    // number raised with it.
    s.KeepForClosing(5);
    s.Caption(eString_SittingDownToMeal);
    // The claim goes in ahead of the walk, so the seat is already held while the villager is on
    // the way. ReleaseReservations at the end of the script gives it back.
    s.ClaimEntry(SpotBlocks::kDiningSeats.first + seat);
    // A direct call and not a script step, so the pet manager hears of the meal while the script
    // is still being built, before the walk to the seat.
    g_PetManager.NotifyMealStarted();
    s.WalkToSpot(row.spot);
    row.seated(s);
    s.Closing();
    s.StopSounds();
    // This is the large drop in hunger; a snack takes off 2 and cooking adds 7. It comes after the
    // seated part, so the benefit follows the eating.
    s.Hunger(-40);
    s.Dirtiness(4);
    if (row.bladder) s.Bladder(6);
    s.ReleaseReservations();
    s.Start();
}

void ActivityMealAtSeat0(CVillager* v) { MealAtSeat(v, 0); }
void ActivityMealAtSeat1(CVillager* v) { MealAtSeat(v, 1); }
void ActivityMealAtSeat2(CVillager* v) { MealAtSeat(v, 2); }
void ActivityMealAtSeat3(CVillager* v) { MealAtSeat(v, 3); }
void ActivityMealAtSeat4(CVillager* v) { MealAtSeat(v, 4); }

// ---- Snacks (37..42) ----------------------------------------------------------------------------

// Food left: a little less hungry; none: a wave and a sigh at the player.
void EndOfSnack(CScript& s, bool fillsBladder, bool sighs) {
    if (CScript::FoodAvailable()) {
        s.Hunger(-2);
        s.Dirtiness(2);
        if (fillsBladder) s.Bladder(3);
    } else {
        s.Anim("WaveAtPlayer", 3);
        if (sighs) s.Anim("Sigh", 3);
        s.ReleaseReservations();
    }
    s.Start();
}

// One of four equally likely snack hunts, and the one that stands in for dining seat 0 in
// kSnackScripts. Each variant puts down what it picked up before EndOfSnack adds the ending.
void ActivitySnackStanding(CVillager* v) {
    CScript s(v);
    s.Caption(eString_LookingForSnacks);
    // Chosen once before the switch, so whichever variant is drawn uses the same voice for this
    // villager.
    const int32_t hmm = s.Voice(eSound_HmmFemale3, eSound_HmmMale1);
    switch (Draw(4)) {
    case 0:
        Fridge(s);
        s.Sound(hmm);
        s.Work(1 + Draw(3));
        s.Sound(eSound_Wrapper);
        s.Pose(13, 1 + Draw(2));
        s.HoldProp(Draw(100) >= 50 ? 70 : 67);
        s.Work(1 + Draw(2));
        s.Sound(eSound_Eating);
        s.Work(1 + Draw(2));
        s.WalkToSpot(eSpot::TrashCan);
        s.Work(1 + Draw(2));
        s.DropProp();
        s.Sound(eSound_TrashcanLid);
        // This is the variant that walks to the trash can, and the one that adds garbage. The
        // amount goes up after the prop has been dropped.
        s.Garbage(1);
        s.Work(2 + Draw(2));
        s.StopSounds();
        break;
    case 1:
        Fridge(s);
        s.Sound(hmm);
        s.PoseFacing(0, 2 + Draw(3), 0, 0);
        s.Sound(eSound_Wrapper);
        s.Pose(13, 1 + Draw(2));
        s.HoldProp(Draw(100) >= 50 ? 70 : 69);
        s.WalkToSpot(eSpot::KitchenCupboard2);
        s.Work(1 + Draw(3));
        s.Sound(eSound_Eating);
        s.Work(1 + Draw(3));
        s.Sound(eSound_Eating);
        s.Work(2 + Draw(3));
        s.DropProp();
        break;
    case 2:
        // This draw and the one a few steps below are independent, so the second walk leads to the
        // same cupboard half the time and to the other one otherwise.
        s.WalkToSpot(Draw(100) >= 50 ? eSpot::KitchenCupboard3 : eSpot::KitchenCupboard2);
        s.Anim("Bend", 3);
        s.Sound(eSound_DrawerClose);
        s.Sound(hmm);
        s.Pose(1, 3);
        s.WalkToSpot(Draw(100) >= 50 ? eSpot::KitchenCupboard3 : eSpot::KitchenCupboard2);
        s.Anim("Bend", 3);
        s.Sound(eSound_DrawerClose);
        s.Pose(1, 2);
        s.Work(1 + Draw(3));
        // Gives prop 65, 66 or 67.
        s.HoldProp(65 + Draw(3));
        s.Sound(eSound_Wrapper);
        s.Work(1 + Draw(3));
        s.Sound(eSound_Eating);
        s.Work(1 + Draw(2));
        s.Sound(eSound_Eating);
        s.Work(2 + Draw(3));
        s.DropProp();
        break;
    default:
        s.WalkToSpot(eSpot::KitchenCupboard2);
        s.Anim("Bend", 3);
        s.Sound(eSound_DrawerClose);
        s.Pose(1, 3);
        s.Sound(hmm);
        s.Pose(1, 2);
        s.Work(1 + Draw(2));
        s.Sound(eSound_Wrapper);
        s.HoldProp(65 + Draw(3));
        s.Work(1 + Draw(3));
        s.Sound(eSound_Eating);
        s.Work(1 + Draw(3));
        s.Sound(eSound_Eating);
        s.DropProp();
        s.Work(1 + Draw(3));
        Fridge(s);
        s.Pose(13, 1 + Draw(2));
        s.Sound(eSound_Drinking);
        s.Work(1 + Draw(2));
        break;
    }
    EndOfSnack(s, true, false);
}

// Where a seated snack comes from: a cupboard, the fridge or a drawer, and what is taken.
struct SnackSource {
    eSpot spot;
    int effect;  // 0: no door effect
    bool bends;
    int prop;
};
constexpr SnackSource kFromFridge{eSpot::Fridge, kFridgeEffect, false, 77};

// Snack seat s (1..4): the two sources besides the fridge, the seat's zone and animation,
// and whether the snack is eaten before sitting (a stroll to zone 104 afterwards) or after.
struct SnackSeat {
    SnackSource middle;  // draw 33..65
    SnackSource other;   // draw 66..99
    eSpot spot;
    const char* sitAnim;
    bool eatsFirst;
    bool fillsBladder;
};
// Row 0 belongs to seat 1, because seat 0 has no seated snack and gets the standing one instead.
// SnackAtSeat subtracts 1 to match, so rows must stay in order for seats 1 to 4.
constexpr SnackSeat kSnackSeats[] = {
    {{eSpot::KitchenCupboard1, 0, false, 18},
     {eSpot::Pantry, 0, true, 65},
     eSpot::DiningSeat1,
     "Sit In Chair NE",
     true,
     true},
    {{eSpot::Pantry, 0, true, 65}, {eSpot::BreadBin, 0, false, 18}, eSpot::DiningSeat2, "Sit In Chair NW", true, true},
    {{eSpot::Pantry, 0, true, 65},
     {eSpot::KitchenCupboard2, 0, false, 69},
     eSpot::DiningSeat3,
     "Sit In Chair NW",
     false,
     true},
    {{eSpot::KitchenCupboard1, 0, false, 69},
     {eSpot::KitchenCupboard3, 0, false, 16},
     eSpot::DiningSeat4,
     "Sit In Chair NW",
     false,
     false},
};

// An effect of 0 is skipped, so 0 can't be used here as a real effect number. The prop is taken up
// last and stays in hand when this returns; SnackAtSeat drops it at the seat.
void FetchSnack(CScript& s, const SnackSource& from) {
    s.WalkToSpot(from.spot);
    if (from.effect) s.EffectOn(from.effect);
    if (from.bends) s.Bend(2);
    s.Work(1 + Draw(3));
    s.HoldProp(from.prop);
}

// The seat must be 1 to 4; 0 would index before the table. The script fetches the snack, carries
// it to the seat, puts it down and then follows one of two eating orders.
void SnackAtSeat(CVillager* v, int seat) {
    const SnackSeat& row = kSnackSeats[seat - 1];
    CScript s(v);
    s.Caption(eString_LookingForSnacks);
    const int32_t source = Draw(100);
    // Splits 0 to 99 into 33 draws for the fridge, 33 for the middle source and 34 for the other.
    // At seat 2 a draw of 50 is not below 33 but is below 66, so the villager goes to the pantry,
    // bends and takes prop 65.
    FetchSnack(s, source < 33 ? kFromFridge : source < 66 ? row.middle : row.other);
    s.WalkToSpot(row.spot);
    s.DropProp();
    if (row.eatsFirst) {
        s.Sound(eSound_Eating);
        s.Anim(row.sitAnim, 10 + Draw(8), kSlow);
        s.StopSounds();
        s.WalkToSpot(eSpot::SnackCorner);
    } else {
        s.Anim(row.sitAnim, 10 + Draw(8), kSlow);
        s.Sound(eSound_Eating);
        s.Work(1 + Draw(3));
        s.StopSounds();
    }
    EndOfSnack(s, row.fillsBladder, true);
}

void ActivitySnackAtSeat1(CVillager* v) { SnackAtSeat(v, 1); }
void ActivitySnackAtSeat2(CVillager* v) { SnackAtSeat(v, 2); }
void ActivitySnackAtSeat3(CVillager* v) { SnackAtSeat(v, 3); }
void ActivitySnackAtSeat4(CVillager* v) { SnackAtSeat(v, 4); }

using SeatScript = void (*)(CVillager*);
// Both tables hold five entries in dining-seat order. RunAtFreeSeat indexes them by seat and
// RegisterMealScripts adds the same index to the first activity id, so moving an entry changes
// both.
constexpr SeatScript kMealScripts[] = {ActivityMealAtSeat0, ActivityMealAtSeat1, ActivityMealAtSeat2,
                                       ActivityMealAtSeat3, ActivityMealAtSeat4};
constexpr SeatScript kSnackScripts[] = {ActivitySnackStanding, ActivitySnackAtSeat1, ActivitySnackAtSeat2,
                                        ActivitySnackAtSeat3, ActivitySnackAtSeat4};

// The selectors call the seat's script themselves, so the villager's activity stays theirs.
// All five seats held: nothing at all happens.
void RunAtFreeSeat(CVillager* v, const SeatScript (&scripts)[5]) {
    // The temporary CScript is used for the search alone and is gone by the end of this line,
    // before the seat's script makes its own for the same villager.
    const int entry = CScript(v).FindFreeEntry(kDiningSearch);
    if (entry < 0) return;
    // Turns an entry number back into a seat index. With the first dining entry at 14, entry 16
    // gives 16 - 14 = 2 and runs the script for seat 2.
    scripts[entry - SpotBlocks::kDiningSeats.first](v);
}

void ActivityChooseDiningSeat(CVillager* v) { RunAtFreeSeat(v, kMealScripts); }
void ActivityChooseSnackSeat(CVillager* v) { RunAtFreeSeat(v, kSnackScripts); }

// ---- Preparing a meal (50) ----------------------------------------------------------------------

struct Cook {
    CScript& s;
    int32_t voice;   // hmm
    int32_t voiceB;  // a second hmm
    // Set by SetTable once something has gone into the oven, and read by ServeOrTaste to decide
    // whether there is a dish to take out.
    bool tableSet = false;

    // The array must have exactly five zones, to match Draw(5). Callers list the same five places
    // in different orders, so one draw leads to different places: 2 means KitchenCupboard2 for the
    // pot, the worktop for the pan and KitchenCupboard3 for frying.
    void CupboardVisit(const eSpot (&zones)[5]) {
        s.WalkToSpot(zones[Draw(5)]);
        s.Sound(eSound_DoorOpen);
        s.Bend(2);
        s.Work(1);
        s.Sound(eSound_DoorClose);
        s.StopSounds();
    }

    // Two independent looks, each at the fridge or at a cupboard, so the same place may come up
    // twice. Nothing is picked up.
    void LookAbout() {
        for (int i = 0; i < 2; ++i) {
            if (Draw(2) == 0) {
                Fridge(s);
                s.Anim("StandStillNW", 3);
                s.Sound(voice);
                s.Anim("StandStillNW", 2);
                s.Pose(16, 1 + Draw(2));
            } else {
                s.WalkToSpot(Draw(100) >= 50 ? eSpot::Pantry : eSpot::KitchenCupboard1);
                s.Sound(eSound_DoorOpen);
                s.Pose(1, 3);
                s.Sound(voice);
                s.Pose(1, 3);
                s.Sound(eSound_DoorClose);
            }
        }
    }

    // A pot (effect 44) or a pan left on its burner (43).
    void PotOnStove(const eSpot (&zones)[5], int prop, int effect) {
        CupboardVisit(zones);
        s.HoldProp(prop);
        s.WalkToSpot(eSpot::KitchenSink);
        s.Pose(10, 1 + Draw(2));
        s.EffectOn(kTapEffect);
        s.Work(8);
        s.WalkToSpot(eSpot::Stove);
        s.Work(1);
        s.Sound(eSound_FireWhoosh);
        s.Pose(13, 1 + Draw(2));
        s.DropProp();
        s.StopSounds();
        s.EffectOn(effect);
        s.Work(1 + Draw(2));
    }

    // Like PotOnStove but without the stop at the sink, and with prop 25 and stove effect 46.
    void Frying() {
        CupboardVisit(
            {eSpot::Pantry, eSpot::KitchenCupboard1, eSpot::KitchenCupboard3, eSpot::Worktop, eSpot::KitchenCupboard2});
        s.HoldProp(25);
        s.WalkToSpot(eSpot::Stove);
        s.Work(1);
        s.Sound(eSound_FireWhoosh);
        s.Pose(13, 1 + Draw(2));
        s.DropProp();
        s.EffectOn(46);
        s.Work(1 + Draw(2));
        s.StopSounds();
    }

    // Puts a random prop in the oven, passes the time with two independent idle draws, then checks
    // the oven. One of the idle draws is a walk round the five dining seats.
    void SetTable() {
        Fridge(s);
        s.Work(2 + Draw(3));
        s.Sound(eSound_Wrapper);
        s.HoldProp(s.Villager().PickRandomProp());
        s.WalkToSpot(eSpot::Oven);
        s.Sound(eSound_DoorOpen);
        s.Bend(2);
        s.DropProp();
        s.Sound(eSound_DoorClose);
        s.Work(2 + Draw(2));
        s.StopSounds();
        for (int i = 0; i < 2; ++i) {
            switch (Draw(5)) {
            case 0:
                s.Pose(16, 4 + Draw(4));
                s.Bend(2);
                s.Pose(16, 4 + Draw(4));
                break;
            case 1:
                s.Anim("HeadUpOpenEW", 5);
                s.Bend(2);
                s.Anim("HeadUpOpenEW", 5);
                break;
            case 2:
                for (eSpot seat : {eSpot::DiningSeat0, eSpot::DiningSeat1, eSpot::DiningSeat2}) s.WalkToSpot(seat);
                s.Bend(2);
                for (eSpot seat : {eSpot::DiningSeat3, eSpot::DiningSeat4}) s.WalkToSpot(seat);
                break;
            case 3:
                s.Anim("HeadUpOpenE", 3);
                s.Anim("HeadUpOpenW", 3);
                s.Anim("HeadUpOpenE", 3);
                break;
            default:
                s.Anim("BentUpStill", 5);
                break;
            }
        }
        s.Bend(2);
        s.Sound(eSound_DoorOpen);
        s.Work(2 + Draw(2));
        s.Sound(eSound_DoorClose);
        s.Sound(eSound_Eating1);
        s.PoseFacing(0, 2 + Draw(3), 0, 0);
        s.StopSounds();
        tableSet = true;
    }

    // Mixing (sound 162, a prop of 13..19) or blending (sound 193, prop 17).
    void Mix(int32_t sound, bool blender) {
        Fridge(s);
        s.Work(2 + Draw(3));
        s.HoldProp(blender ? 17 : 13 + Draw(7));
        s.WalkToSpot(eSpot::Worktop);
        s.Work(2 + Draw(2));
        s.Sound(sound);
        s.Work(2 + Draw(4));
        if (Draw(100) >= 50) {
            s.Sound(sound);
            s.Work(3 + Draw(3));
        } else {
            s.WalkToSpot(eSpot::KitchenSink);
            s.Pose(10, 1 + Draw(2));
            s.EffectOn(kTapEffect);
            s.Work(2 + Draw(2));
            s.WalkToSpot(eSpot::Worktop);
        }
        s.Sound(sound);
        s.Work(3 + Draw(3));
        s.WalkToSpot(eSpot::Oven);
        s.Sound(eSound_DoorOpen);
        s.Bend(2);
        s.DropProp();
        s.Sound(eSound_DoorClose);
        s.StopSounds();
    }

    void Dishes() {
        const int times = 1 + Draw(2);
        for (int i = 0; i < times; ++i) {
            // Asked again on each pass while the script is built. Below 2 the draw is 0 to 3 and
            // mixing and blending can't come up; from 2 on it is 0 to 5, and each of the six
            // dishes has an equal chance.
            const bool fullSet = theCollectionSets::Get().UpdateSetProgress(kFoodSet) >= 2;
            switch (Draw(fullSet ? 6 : 4)) {
            case 0:
                PotOnStove({eSpot::Pantry, eSpot::KitchenCupboard1, eSpot::KitchenCupboard2, eSpot::KitchenCupboard3,
                            eSpot::Worktop},
                           29, 44);
                break;
            case 1:
                PotOnStove({eSpot::Pantry, eSpot::KitchenCupboard1, eSpot::Worktop, eSpot::KitchenCupboard3,
                            eSpot::KitchenCupboard2},
                           22, 43);
                break;
            case 2: Frying(); break;
            case 3: SetTable(); break;
            case 4: Mix(eSound_Mixing, false); break;
            default: Mix(eSound_Blender, true); break;
            }
        }
    }

    // Two items are laid down in turn, each dropped before the next is taken up. The chopping
    // sound then comes with an effect spawned at an offset of -30, -30 from the villager, which is
    // why effect 34 is also listed in kFloating.
    void Chopping() {
        s.WalkToSpot(eSpot::KitchenCupboard3);
        s.HoldProp(Draw(100) >= 50 ? 20 : 32);
        s.WalkToSpot(eSpot::KitchenCupboard1);
        s.Anim("StandStillNW", 2);
        s.DropProp();
        Fridge(s);
        s.Pose(13, 1 + Draw(2));
        s.HoldProp(76);
        s.WalkToSpot(eSpot::KitchenCupboard2);
        s.DropProp();
        for (int i = 0; i < 2; ++i) {
            s.Sound(eSound_ChoppingFood);
            s.SpawnEffectAtSelf(kDishesEffect, -30, -30);
            s.Work(2 + Draw(3));
            s.Anim("StandStillNW", 2);
        }
        s.StopSounds();
    }

    void Ingredients() {
        Fridge(s);
        for (int i = 0; i < 2; ++i) {
            switch (Draw(3)) {
            case 0: s.Pose(13, 1 + Draw(2)); break;
            case 1:
                s.Work(2);
                s.Sound(eSound_Wrapper);
                s.Work(2);
                break;
            default: s.Bend(3); break;
            }
        }
        s.HoldProp(s.Villager().PickRandomProp());
        s.WalkToSpot(eSpot::KitchenCupboard1);
        s.Sound(eSound_Wrapper);
        s.DropProp();
        s.Work(2);
        s.Sound(eSound_Wrapper);
        s.Work(4);
        s.WalkToSpot(eSpot::Stove);
        s.Work(2);
        s.Pose(13, 1 + Draw(2));
        s.Sound(eSound_Boiling);
        s.StopSounds();
    }

    // Two independent draws from four tasks, so the same task can be done twice. Each ends with
    // empty hands and sounds stopped, so any task can follow another.
    void SideTasks() {
        for (int i = 0; i < 2; ++i) {
            switch (Draw(4)) {
            case 0: Chopping(); break;
            case 1: Ingredients(); break;
            case 2:
                s.WalkToSpot(eSpot::KitchenCupboard3);
                s.WalkToSpot(eSpot::Stove);
                s.Pose(13, 1 + Draw(2));
                s.Sound(eSound_Spray);
                s.Pose(13, 1 + Draw(2));
                s.StopSounds();
                break;
            default:
                s.WalkToSpot(eSpot::KitchenSink);
                s.HoldProp(27);
                s.Pose(10, 1 + Draw(2));
                s.EffectOn(kTapEffect);
                s.Anim("StandStillNW", 4);
                s.WalkToSpot(eSpot::Stove);
                s.Pose(13, 1 + Draw(2));
                s.Sound(eSound_Boiling);
                s.Anim("StandStillNW", 2);
                s.WalkToSpot(eSpot::KitchenSink);
                s.Anim("StandStillNW", 2);
                s.DropProp();
                s.StopSounds();
                break;
            }
        }
    }

    // Setting down a dish on the table (effect 34).
    void SetDown() {
        s.WalkToSpot(eSpot::DiningSeat2);
        s.Work(2 + Draw(3));
        s.EffectOn(kDishesEffect);
        s.Pose(13, 1 + Draw(2));
        s.Pose(10, 1 + Draw(2));
        s.DropProp();
        s.StopSounds();
    }

    // Samples the pot, then draws one of four reactions: another sip, adding something chopped,
    // four jumps, or adding a random prop from the cupboard.
    void Taste() {
        s.WalkToSpot(eSpot::Stove);
        s.Pose(13, 1 + Draw(2));
        if (Draw(100) < 50) {
            s.Sound(eSound_Sip);
            s.Sound(eSound_Sip);
        } else {
            s.Sound(eSound_Eating2);
        }
        s.Pose(0, 5);
        switch (Draw(4)) {
        case 0:
            s.Sound(voiceB);
            s.Pose(13, 1 + Draw(2));
            s.Sound(eSound_Sip);
            s.Pose(0, 2);
            break;
        case 1:
            s.Sound(voiceB);
            s.Anim("Shake Head", 3);
            s.WalkToSpot(eSpot::KitchenCupboard1);
            s.Sound(eSound_ChoppingFood);
            s.Work(2 + Draw(3));
            s.SpawnEffectAtSelf(kDishesEffect, -30, -30);
            s.WalkToSpot(eSpot::Stove);
            s.Pose(13, 1 + Draw(2));
            s.Sound(eSound_Drip);
            s.Pose(0, 5);
            break;
        case 2:
            for (int i = 0; i < 4; ++i) s.Jump(5);
            break;
        default:
            s.WalkToSpot(eSpot::KitchenCupboard3);
            s.EffectOn(kFridgeEffect);
            s.HoldProp(s.Villager().PickRandomProp());
            s.WalkToSpot(eSpot::KitchenCupboard2);
            s.Sound(eSound_Wrapper);
            s.Work(2 + Draw(3));
            s.WalkToSpot(eSpot::Stove);
            s.Pose(13, 1 + Draw(2));
            s.DropProp();
            break;
        }
        s.DropProp();
        s.StopSounds();
    }

    // A dish in the oven is served without a draw. Otherwise half the runs do nothing here, and
    // the other half split evenly between seasoning, tasting and reading at the recipe shelf, so
    // each has a chance of one in six.
    void ServeOrTaste() {
        if (tableSet) {
            s.WalkToSpot(eSpot::Oven);
            s.Sound(eSound_DoorOpen);
            s.Bend(2);
            s.HoldProp(13 + Draw(7));
            SetDown();
            return;
        }
        if (Draw(100) >= 50) return;
        switch (Draw(3)) {
        case 0:
            Fridge(s);
            s.Sound(eSound_Wrapper);
            s.HoldProp(s.Villager().PickRandomProp());
            s.WalkToSpot(eSpot::Stove);
            s.Pose(13, 1 + Draw(2));
            s.Sound(eSound_Drip);
            s.Sound(eSound_Drip);
            s.DropProp();
            s.StopSounds();
            break;
        case 1: Taste(); break;
        default:
            s.WalkToSpot(eSpot::RecipeShelf);
            s.Pose(10, 1 + Draw(2));
            s.HoldProp(49);
            s.Work(2);
            s.Sound(eSound_PageTurn);
            s.Work(1 + Draw(2));
            s.StopSounds();
            s.Sound(voice);
            s.Anim("StandStillN", 3);
            s.PoseFacing(0, 2 + Draw(2), 0, 0);
            s.Pose(10, 1 + Draw(2));
            s.DropProp();
            s.StopSounds();
            break;
        }
    }

    // Runs in every cooked meal, so a run that also served from the oven calls SetDown twice.
    void DishUp() {
        s.WalkToSpot(eSpot::Pantry);
        s.Pose(13, 1 + Draw(2));
        s.Sound(eSound_Dishes);
        s.Work(2 + Draw(3));
        s.HoldProp(64);
        SetDown();
    }

    void RinseUp() {
        if (Draw(100) >= 50) return;
        s.WalkToSpot(eSpot::KitchenCupboard2);
        s.HoldProp(27);
        s.WalkToSpot(eSpot::KitchenSink);
        s.Pose(10, 1 + Draw(2));
        s.EffectOn(kTapEffect);
        s.Anim("StandStillNW", 4);
        s.WalkToSpot(eSpot::DiningSeat2);
        for (int i = 0; i < 3; ++i) s.Sound(eSound_Drip);
        s.Pose(10, 1 + Draw(2));
        s.DropProp();
        s.StopSounds();
    }
};

void ActivityPrepareMeal(CVillager* v) {
    CScript s(v);
    s.Caption(eString_PreparingMeal);
    // Decided before any cooking step is added. Without food the villager goes through a short
    // disappointed routine, and the early return skips the energy, dirtiness, mood and hunger
    // changes.
    if (!CScript::FoodAvailable()) {
        Fridge(s);
        s.Work(2 + Draw(3));
        s.Sound(eSound_Knocking);
        s.Anim("Knocking", 3, 0.2f);
        s.Anim("Sigh", 3);
        s.ReleaseReservations();
        s.Anim("Dizzy", 6);
        s.Start();
        return;
    }
    // Four matches the stat changes after Closing: Energy, Dirtiness, Mood and Hunger. Cooking
    // adds a varying number of steps, so the room for these is set aside before the Cook adds any.
    s.KeepForClosing(4);
    // Brace initialisation evaluates its items from left to right, so voice is always chosen
    // before voiceB. Taste uses voiceB, while LookAbout and the recipe shelf use voice.
    Cook cook{s, s.Voice(eSound_HmmFemale2, eSound_HmmMale3), s.Voice(eSound_HmmFemale3, eSound_HmmMale2)};
    if (Draw(100) < 50) cook.LookAbout();
    cook.Dishes();
    cook.SideTasks();
    cook.ServeOrTaste();
    cook.DishUp();
    cook.RinseUp();
    s.Closing();
    s.Energy(-7);
    s.Dirtiness(7);
    s.Mood(5);
    // Positive, so cooking leaves the cook hungrier. Eating is a separate activity, where
    // MealAtSeat takes off 40.
    s.Hunger(7);
    s.Start();
}

// ---- Burners left on (59..61) -------------------------------------------------------------------

struct Burner {
    int32_t x, w, y, h;  // the spot in front of the stove: (x + R(w), y + R(h))
    int effect;
};
constexpr Burner kBurners[] = {
    {1170, 22, 1325, 18, 43},
    {1179, 12, 1325, 12, 42},
    {1170, 22, 1325, 18, 38},
};

// The villager first stops a little way off, reacts and shakes their head, then walks up to the
// stove. EffectOff comes after that walk and the work there, so the burner stays lit until someone
// has reached it.
void TurnOffBurner(CVillager* v, const Burner& b) {
    CScript s(v);
    s.Caption(eString_TurningOffStove);
    // x and y are drawn in separate statements to fix their order, which C++ leaves open between
    // the arguments of one call. For the first burner x is 1170 to 1191 and y is 1325 to 1342,
    // since the draw stops one short of the width and height.
    const int32_t x = b.x + Draw(b.w);
    const int32_t y = b.y + Draw(b.h);
    s.WalkTo(x, y);
    s.Pose(16, 3);
    s.Sound(s.IsFemale() ? eSound_Ohwoman2 : eSound_Ohman2);
    s.PoseShakingHead(16, 2);
    s.WalkToSpot(eSpot::Stove);
    s.Work(2);
    s.EffectOff(b.effect);
    s.Start();
}

void ActivityTurnOffStoveBurner43(CVillager* v) { TurnOffBurner(v, kBurners[0]); }
void ActivityTurnOffStoveBurner42(CVillager* v) { TurnOffBurner(v, kBurners[1]); }
void ActivityTurnOffStoveBurner38(CVillager* v) { TurnOffBurner(v, kBurners[2]); }

// These lists name what the scripts above use and are handed over through kMealScriptUses. An
// animation, string, sound or effect added to a script should be added here too, including ones
// reached by arithmetic, such as the two ids after eSound_Eating.
const char* const kAnims[] = {"GettingNW",   "StandStillNW", "Sit In Chair NE", "Sit In Chair NW", "WaveAtPlayer",
                              "Sigh",        "Bend",         "Knocking",        "Dizzy",           "HeadUpOpenEW",
                              "HeadUpOpenE", "HeadUpOpenW",  "BentUpStill",     "Shake Head",      "StandStillN"};
const int kStrings[] = {eString_GettingADrink, eString_PreparingMeal, eString_SittingDownToMeal,
                        eString_LookingForSnacks, eString_TurningOffStove};
const int kSounds[] = {eSound_Drip, eSound_Ohman2, eSound_Ohwoman2, eSound_Spray, eSound_FireWhoosh, eSound_Eating,
                       eSound_Eating1, eSound_Eating2, eSound_Drinking, eSound_Boiling, eSound_TrashcanLid,
                       eSound_DoorClose, eSound_DoorOpen, eSound_HmmFemale2, eSound_HmmFemale3, eSound_Sip,
                       eSound_HmmMale1, eSound_HmmMale2, eSound_HmmMale3, eSound_Mixing, eSound_ChoppingFood,
                       eSound_Wrapper, eSound_DrawerClose, eSound_AhhDrinking, eSound_Blender, eSound_Dishes,
                       eSound_PageTurn, eSound_Knocking};
const int kEffects[] = {3, 16, 34, 38, 42, 43, 44, 46};
const int kFloating[] = {kDishesEffect};

}  // namespace

// The two loops add the seat to the first id, so the five meal ids and the five snack ids must
// each be consecutive and in table order. The snack run starts at the standing snack, which is
// index 0.
void RegisterMealScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_GetDrink, ActivityGetDrink);
    r.Plain(eActivity_ChooseDiningSeat, ActivityChooseDiningSeat);
    for (int seat = 0; seat < 5; ++seat) r.Plain(eActivity_MealAtSeat0 + seat, kMealScripts[seat]);
    r.Plain(eActivity_ChooseSnackSeat, ActivityChooseSnackSeat);
    for (int seat = 0; seat < 5; ++seat) r.Plain(eActivity_SnackStanding + seat, kSnackScripts[seat]);
    r.Plain(eActivity_PrepareMeal, ActivityPrepareMeal);
    r.Plain(eActivity_TurnOffStoveBurner43, ActivityTurnOffStoveBurner43);
    r.Plain(eActivity_TurnOffStoveBurner42, ActivityTurnOffStoveBurner42);
    r.Plain(eActivity_TurnOffStoveBurner38, ActivityTurnOffStoveBurner38);
}

// A const at namespace scope is private to its source file by default, so extern is needed for
// other code to link to this. The designated initialisers must follow the order in which
// CScriptUses declares its members.
extern const CScriptUses kMealScriptUses{
    .file = "meals",
    .anims = kAnims,
    .strings = kStrings,
    .sounds = kSounds,
    .effects = kEffects,
    .floatingKinds = kFloating,
};
