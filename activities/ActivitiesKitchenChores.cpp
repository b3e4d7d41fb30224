// Kitchen chores, coffee, breakfast and the barbecue.
#include <cstdint>

#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"

namespace {

using S = CScript;
// This and kTapRunning are effect numbers passed to EffectOn. Both appear again as plain 3 and 16
// in kEffects near the end, so a change here has to be made there too.
constexpr int32_t kFridgeOpen = 3;  // ends by itself
constexpr int32_t kTapRunning = 16;
constexpr int32_t kCloth = 63;
// Either of these two items is enough for the coffee and latte scripts. kItems repeats the same
// two numbers.
constexpr int kCoffeeMakers[] = {247, 248};

// Walks first, so that the effect starts with the villager already at the fridge. Since the effect
// ends by itself, callers queue no matching EffectOff, and a second look needs a second EffectOn.
void OpenFridge(S& s) {
    s.WalkToSpot(eSpot::Fridge);
    s.EffectOn(kFridgeOpen);
}

// Sends the villager to the sink before turning the tap on. Scripts that are already standing
// where they want the tap set the effect directly and skip this walk.
void RunTap(S& s) {
    s.WalkToSpot(eSpot::KitchenSink);
    s.EffectOn(kTapRunning);
}

// Nothing to eat: a knock on the empty fridge, a sigh and a dizzy spell, under the
// activity's own caption.
void EmptyPantry(S& s) {
    // Callers set their caption first, then leave through this function with a return. It ends
    // with Start(), so nothing may be queued after it, and the caller's hunger and mood changes
    // are skipped.
    OpenFridge(s);
    // R(n) yields 0 to n - 1, as its use as an array index elsewhere shows, so 2 + R(3) means 2, 3
    // or 4. The same pattern sets most of the varying durations in these scripts.
    s.Work(2 + S::R(3));
    s.Sound(eSound_Knocking);
    s.Anim("Knocking", 3, 0.2f);
    s.Anim("Sigh", 3);
    s.ReleaseReservations();
    s.Anim("Dizzy", 6);
    s.Start();
}

// Shared gate for ActivityMakeCoffee and ActivityMakeLatte, which both test it before they set a
// caption or queue a step.
bool OwnsCoffeeMaker() { return S::Owns(kCoffeeMakers[0]) || S::Owns(kCoffeeMakers[1]); }

void ActivityStudyRecipe(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorStudyRecipe);
    s.WalkToSpot(eSpot::RecipeShelf);
    s.Pose(10, 1 + S::R(2));
    s.HoldProp(49);
    // Two page turns, each followed by a pause of 3, while prop 49 stays in hand until the
    // DropProp further down.
    for (int i = 0; i < 2; ++i) {
        s.Sound(eSound_PageTurn);
        s.Anim("StandStillN", 3);
    }
    // Voice is handed a female and a male sound, in that order, so one line serves both kinds of
    // villager.
    s.Sound(s.Voice(eSound_HmmFemale2, eSound_HmmMale1));
    s.Anim("Sweeping", 3);
    s.Sound(s.Voice(eSound_HmmFemale2, eSound_HmmMale1));
    s.Anim(S::R(100) >= 50 ? "StandNEHeadMove" : "StandNWHeadMove", 3);
    s.DropProp();
    s.Sound(eSound_DrawerClose);
    s.Pose(10, 1 + S::R(2));
    s.Anim("StandStillN", 3);
    s.StopSounds();
    s.Start();
}

void ActivityThinkAboutCooking(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorThinkCooking);
    OpenFridge(s);
    s.Anim("StandStillNW", 3);
    s.Sound(s.Voice(eSound_HmmFemale2, eSound_HmmMale1));
    s.Anim("StandStillNW", 3);
    s.Pose(13, 1);
    // The fridge effect from OpenFridge ends by itself, so it is switched on again for the second
    // look. No walk is needed, because the villager has not left the spot.
    s.EffectOn(kFridgeOpen);
    s.Anim("StandStillNW", 1);
    if (S::R(100) >= 50)
        s.Pose(13, 1 + S::R(2));
    else
        s.Bend(2);
    s.Pose(16, 1 + S::R(2));
    s.StopSounds();
    s.Start();
}

void ActivityCleanFridge(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorCleanFridge);
    s.WalkToSpot(eSpot::KitchenCupboard1);
    s.Sound(eSound_DrawerClose);
    s.HoldProp(kCloth);
    s.EffectOn(kTapRunning);
    s.Work(2 + S::R(3));
    OpenFridge(s);
    // The three cases take neighbouring pairs from the cycle work, bend, pose 13, with the
    // scrubbing sound between the two moves. Each move lasts 2 to 4, so the scrubbing takes 4 to 8
    // in all, whichever case is drawn.
    switch (S::R(3)) {
    case 0:
        s.Work(2 + S::R(3));
        s.Sound(eSound_Sanding);
        s.Bend(2 + S::R(3));
        break;
    case 1:
        s.Bend(2 + S::R(3));
        s.Sound(eSound_Sanding);
        s.Pose(13, 2 + S::R(3));
        break;
    default:
        s.Pose(13, 2 + S::R(3));
        s.Sound(eSound_Sanding);
        s.Work(2 + S::R(3));
        break;
    }
    RunTap(s);
    s.Bend(1);
    // Draws 50 to 99 keep the cloth and draws 0 to 49 switch to prop 34. The single DropProp at
    // the cupboard covers both outcomes.
    s.HoldProp(S::R(100) >= 50 ? kCloth : 34);
    OpenFridge(s);
    s.Work(2 + S::R(2));
    s.WalkToSpot(eSpot::KitchenCupboard1);
    s.DropProp();
    s.Anim("StandStillNW", 2);
    s.Pose(16, 1 + S::R(2));
    s.Dance(3 + S::R(3));
    s.StopSounds();
    // The changes to the villager's needs are queued after the last action and before Start(), an
    // order the other full scripts here follow as well.
    s.Energy(-2);
    s.Mood(2);
    s.Dirtiness(3);
    s.Start();
}

void ActivityThrowOutOldFood(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorThrowOutFood);
    OpenFridge(s);
    s.Anim("StandStillNW", 2);
    // Only the way of searching varies. Each case lasts 2 to 4, so the draw does not change the
    // possible length of the script.
    switch (S::R(3)) {
    case 0: s.Work(2 + S::R(3)); break;
    case 1: s.Bend(2 + S::R(3)); break;
    default: s.Pose(13, 2 + S::R(3)); break;
    }
    static constexpr int32_t kOldFood[] = {22, 29, 25};
    // The draw has one value more than the table has entries. 0, 1 and 2 pick props 22, 29 and 25,
    // while 3 falls through to PickRandomProp. The pick < 3 test is what keeps the index inside
    // kOldFood, so it must follow the table's size.
    const int pick = S::R(4);
    s.HoldProp(pick < 3 ? kOldFood[pick] : v->PickRandomProp());
    s.WalkToSpot(eSpot::TrashCan);
    s.Work(1 + S::R(2));
    // The prop leaves the hand at the trash can before the lid sounds and the garbage count goes
    // up by one. ActivityCheckStrangeSmell ends its walk to the can in the same order.
    s.DropProp();
    s.Sound(eSound_TrashcanLid);
    s.Garbage(1);
    s.Work(1 + S::R(2));
    s.StopSounds();
    s.Mood(2);
    s.Start();
}

void ActivityCleanOven(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorCleanOven);
    RunTap(s);
    s.Work(2 + S::R(3));
    // The cloth is taken up after the first visit to the tap and kept through the oven and the
    // second visit, where it is dropped.
    s.HoldProp(kCloth);
    s.WalkToSpot(eSpot::Oven);
    // This sound is played once before the three bends and once after them, so it frames the
    // scrubbing as the door opening and closing. The bends in between last 2 to 4, 2 to 4 and 3 to
    // 5.
    s.Sound(eSound_OpenOven);
    s.Bend(2 + S::R(3));
    s.Sound(eSound_WoodScrape);
    s.Bend(2 + S::R(3));
    s.Sound(eSound_Sweeping2);
    s.Bend(3 + S::R(3));
    s.Sound(eSound_OpenOven);
    RunTap(s);
    s.DropProp();
    s.Work(3 + S::R(3));
    s.Pose(16, 1 + S::R(2));
    s.Dance(3 + S::R(3));
    s.StopSounds();
    s.Energy(-2);
    s.Dirtiness(3);
    s.Start();
}

void ActivityDoDishes(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorDoDishes);
    s.WalkToSpot(eSpot::KitchenSink);
    s.Pose(10, 1 + S::R(2));
    s.EffectOn(kTapRunning);
    s.Sound(eSound_Dishes);
    // Each round draws afresh, so a move may repeat. A round lasts 6 with an animation or 4 with
    // Work, which makes this loop 12 to 18 long.
    for (int i = 0; i < 3; ++i) {
        switch (S::R(3)) {
        case 0: s.Anim("GettingNW", 6); break;
        case 1: s.Anim("Sweeping", 6); break;
        default: s.Work(4); break;
        }
    }
    s.Pose(10, 1 + S::R(2));
    s.EffectOn(kTapRunning);
    s.Sound(eSound_Dishes);
    // Both choices last 6 here, so the second batch takes 12 whatever is drawn.
    for (int i = 0; i < 2; ++i) {
        if (S::R(2) == 0)
            s.Anim("GettingNW", 6);
        else
            s.Work(6);
    }
    // The dishes that were waiting are done.
    s.EffectOff(48);
    // 47 and 48 are switched off only after both washing loops, so the effects stay until the work
    // has been acted out.
    s.EffectOff(47);
    s.Anim("Dance", 3);
    s.DropProp();
    s.StopSounds();
    s.Energy(-2);
    s.Dirtiness(2);
    s.Start();
}

// Wipe with the cloth at a zone.
void WipeAt(S& s, eSpot zone, int32_t sound) {
    // Neither takes up nor drops a prop. The caller must already hold the cloth and has to drop it
    // after its last wipe.
    s.WalkToSpot(zone);
    s.Sound(sound);
    s.Anim("SwingArm", 3);
}

// One counter task, drawn by R(4) for each of the three.
void CounterTask(S& s) {
    // Each case starts with its own walk, and those that take the cloth also drop it, so the tasks
    // can follow one another in any order. The caller's three draws are independent and the same
    // task may come up more than once.
    switch (S::R(4)) {
    case 0:
        s.WalkToSpot(eSpot::KitchenCupboard1);
        s.Sound(eSound_Dishes);
        s.Pose(10, 1 + S::R(2));
        s.Anim("Sweeping", 1 + S::R(2));
        break;
    case 1:
        s.WalkToSpot(eSpot::KitchenCupboard3);
        s.HoldProp(kCloth);
        s.Sound(eSound_Sweeping);
        s.Work(2 + S::R(3));
        s.Sound(eSound_Dishes);
        s.Pose(13, 1 + S::R(2));
        s.Anim("Sweeping", 1 + S::R(2));
        s.DropProp();
        break;
    case 2:
        s.WalkToSpot(eSpot::KitchenCupboard2);
        // The first wipe is written out instead of using WipeAt, because the cloth has to be taken
        // up between the walk and the sound. The two wipes after it go to the sink and back to
        // this cupboard.
        s.HoldProp(kCloth);
        s.Sound(eSound_Sweeping);
        s.Anim("SwingArm", 3);
        WipeAt(s, eSpot::KitchenSink, eSound_Sweeping);
        WipeAt(s, eSpot::KitchenCupboard2, eSound_Sweeping);
        s.Anim("Sweeping", 1 + S::R(2));
        s.DropProp();
        break;
    default:
        s.WalkToSpot(eSpot::KitchenCupboard2);
        s.HoldProp(kCloth);
        s.Sound(eSound_Spray);
        s.Sound(eSound_Spray);
        s.Anim("SwingArm", 3);
        // The cloth is still in hand from the first counter, so these two stops need only the
        // walk, the spray and the swing.
        WipeAt(s, eSpot::KitchenCupboard3, eSound_Spray);
        WipeAt(s, eSpot::Worktop, eSound_Spray);
        s.Anim("Sweeping", 1 + S::R(2));
        s.DropProp();
        break;
    }
}

void ActivityCleanCounters(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorCleanCounters);
    s.WalkToSpot(eSpot::KitchenSink);
    s.Pose(13, 2);
    s.EffectOn(kTapRunning);
    s.Work(2 + S::R(2));
    // Three counter tasks run between an opening and a closing turn at the tap. CounterTask leaves
    // the villager at varying places, which is why the sink is walked to again afterwards.
    for (int i = 0; i < 3; ++i) CounterTask(s);
    s.WalkToSpot(eSpot::KitchenSink);
    s.Pose(10, 2);
    s.EffectOn(kTapRunning);
    s.Work(2 + S::R(2));
    s.StopSounds();
    s.Energy(-2);
    s.Dirtiness(3);
    s.Start();
}

// The coffee corner; each walk there draws its own offsets.
void WalkToCoffeeCorner(S& s) {
    // x falls between 1278 and 1289 and y between 1183 and 1194. Drawing them in separate
    // statements fixes which draw comes first; as two arguments of one call their order would be
    // left to the compiler.
    const int32_t x = 1278 + S::R(12);
    const int32_t y = 1183 + S::R(12);
    s.WalkTo(x, y);
}

void ActivityMakeCoffee(CVillager* v) {
    S s(v);
    // The test comes before the caption, so a village with neither coffee maker shows none. This
    // exit clears the queue and returns without Start().
    if (!OwnsCoffeeMaker()) {
        s.ClearQueue();
        return;
    }
    s.Caption(eString_BehaviorMakeCoffee);
    WalkToCoffeeCorner(s);
    s.Pose(13, 2);
    s.Sound(eSound_OnOffSwitch);
    s.Work(1 + S::R(3));
    s.WalkToSpot(eSpot::KitchenCupboard1);
    s.Pose(13, 2);
    s.EffectOn(kTapRunning);
    s.Work(2 + S::R(2));
    // Back from the water to the machine. The offsets are drawn anew, so the villager may stop a
    // few units away from the first place.
    WalkToCoffeeCorner(s);
    s.Sound(eSound_OnOffSwitch);
    s.Work(1 + S::R(2));
    s.Sound(eSound_Boiling);
    s.Work(2 + S::R(2));
    // Prop 61 appears only after the boiling sound and the wait, and is carried through the sips
    // and jumps to the sink, where it is dropped.
    s.HoldProp(61);
    s.Work(2 + S::R(2));
    s.Sound(eSound_Sip);
    s.Sound(eSound_Sip);
    s.Pose(16, 1 + S::R(2));
    s.Jump(-1);
    s.Jump(-1);
    s.Pose(16, 1 + S::R(2));
    s.WalkToSpot(eSpot::KitchenSink);
    s.Pose(10, 2);
    s.Pose(13, 1 + S::R(2));
    s.Sound(eSound_OnOffSwitch);
    s.DropProp();
    s.Pose(16, 1 + S::R(2));
    s.StopSounds();
    // An even choice between two celebrations: two Jump calls, or one "Jump" animation of length
    // 3. The energy gain follows either way.
    if (S::R(2) == 0) {
        s.Jump(-1);
        s.Jump(-1);
    } else {
        s.Anim("Jump", 3);
    }
    s.Energy(5);
    s.Start();
}

void ActivityCheckStrangeSmell(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorCheckSmell);
    OpenFridge(s);
    s.Work(1);
    s.Sound(s.Voice(eSound_HmmFemale2, eSound_HmmMale3));
    s.Pose(13, 1);
    s.Bend(2);
    s.Sound(eSound_Wrapper);
    // The prop is in hand before the head shake and stays there until the trash can, so the
    // reaction and the walk both show it.
    s.HoldProp(8);
    s.Pose(16, 1 + S::R(2));
    s.Sound(s.Voice(eSound_Femaleno7, eSound_Maleno5));
    s.Anim("Shake Head", 2);
    s.Pose(16, 1 + S::R(2));
    s.WalkToSpot(eSpot::TrashCan);
    s.Work(1 + S::R(2));
    s.DropProp();
    s.Sound(eSound_TrashcanLid);
    s.Garbage(1);
    s.Work(2 + S::R(2));
    s.StopSounds();
    s.Dirtiness(4);
    s.Mood(2);
    s.Start();
}

void ActivityHeatUpFood(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorHeatFood);
    // The caption is already set at this point, so EmptyPantry plays under it. Returning its void
    // result ends the script in the same statement.
    if (!S::FoodAvailable()) return EmptyPantry(s);
    OpenFridge(s);
    s.Work(2);
    s.Pose(13, 1);
    s.HoldProp(v->PickRandomProp());
    s.WalkToSpot(eSpot::Oven);
    s.Sound(eSound_OpenOven);
    // The first bend puts the food in, between two oven sounds, and DropProp empties the hands.
    // The wait that follows lasts 3 to 6, then a second pair of oven sounds frames taking it out.
    s.Bend(2);
    s.DropProp();
    s.Sound(eSound_OpenOven);
    s.Pose(16, 3 + S::R(4));
    s.Bend(2);
    s.Sound(eSound_OpenOven);
    s.Work(2 + S::R(2));
    s.Sound(eSound_OpenOven);
    s.Work(1 + S::R(2));
    // Gives a prop from 12 to 19. It is drawn independently of the one that went into the oven, so
    // the two need not match.
    s.HoldProp(12 + S::R(8));
    s.WalkToSpot(eSpot::KitchenCupboard3);
    s.Sound(eSound_Eating1);
    s.Work(2 + S::R(2));
    s.Sound(eSound_Eating1);
    s.Sound(eSound_Eating1);
    s.Work(2 + S::R(2));
    s.StopSounds();
    s.Dirtiness(2);
    s.Mood(2);
    s.Hunger(-5);
    s.Start();
}

// A bite and a little while to chew it.
void Bite(S& s, int32_t sound, uint32_t base, int32_t spread) {
    // The sound comes first and the chewing after it. With base 1 and spread 3 the pause is 1, 2
    // or 3; with base 2 it is 2, 3 or 4.
    s.Sound(sound);
    s.Work(base + S::R(spread));
}

void BreakfastRoutine(S& s) {
    // Queues one of three meals and neither changes needs nor calls Start(); ActivityHaveBreakfast
    // does both afterwards. Each branch drops its prop, so the villager's hands are empty for the
    // closing animation.
    switch (S::R(3)) {
    case 0:
        s.WalkToSpot(eSpot::KitchenCupboard2);
        s.Bend(1);
        s.Sound(eSound_DrawerClose);
        s.Work(2);
        s.HoldProp(65);
        s.WalkToSpot(eSpot::KitchenCupboard3);
        for (int i = 0; i < 3; ++i) Bite(s, eSound_Eating2, 1, 3);
        s.DropProp();
        break;
    case 1:
        s.WalkToSpot(eSpot::KitchenCupboard3);
        s.Bend(1);
        s.Sound(eSound_DrawerClose);
        s.Work(2);
        s.HoldProp(18);
        // Three bites of 1 to 3, one of 2 to 4 and a drink of 1 to 3 add up to a meal of 6 to 16.
        // The first case, with its three bites alone, takes 3 to 9.
        for (int i = 0; i < 3; ++i) Bite(s, eSound_Eating2, 1, 3);
        Bite(s, eSound_Eating2, 2, 3);
        Bite(s, eSound_Drinking, 1, 3);
        s.DropProp();
        break;
    default:
        s.WalkToSpot(eSpot::Pantry);
        s.Sound(eSound_DoorOpen);
        s.Bend(2);
        s.Work(1);
        s.Sound(eSound_DoorClose);
        s.HoldProp(25);
        s.WalkToSpot(eSpot::Stove);
        s.Work(1);
        s.Sound(eSound_FireWhoosh);
        s.Pose(13, 1 + S::R(2));
        s.DropProp();
        s.EffectOn(46);
        s.Work(1 + S::R(2));
        s.Sound(eSound_Eating1);
        s.Work(3 + S::R(4));
        // This branch stops the sounds itself, since ActivityHaveBreakfast does not call
        // StopSounds after the meal.
        s.StopSounds();
        break;
    }
}

void ActivityHaveBreakfast(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorHaveBreakfast);
    if (!S::FoodAvailable()) return EmptyPantry(s);
    // Half of the hundred possible draws lead to BreakfastRoutine, which then picks among three
    // meals. The other half give the drink from the fridge below.
    if (S::R(100) >= 50) {
        BreakfastRoutine(s);
    } else {
        OpenFridge(s);
        s.Work(2);
        s.Pose(13, 1);
        s.HoldProp(68);
        s.WalkToSpot(eSpot::KitchenCupboard2);
        s.Work(2);
        for (int i = 0; i < 2; ++i) {
            s.Sound(eSound_Sip);
            s.Pose(13, 2);
        }
        s.Sound(eSound_Sip);
        s.Work(2);
        s.DropProp();
    }
    // Both kinds of breakfast meet here, so the closing gesture and the changes to the needs are
    // the same whichever meal was drawn.
    switch (S::R(3)) {
    case 0: s.Anim("ReachingSW", 3); break;
    case 1: s.Dance(2 + S::R(3)); break;
    default: s.Anim("Jump", 3); break;
    }
    s.Dirtiness(3);
    s.Mood(2);
    s.Hunger(-8);
    s.Start();
}

void ActivityEatBurger(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorEatBurger);
    if (!S::FoodAvailable()) return EmptyPantry(s);
    OpenFridge(s);
    s.Work(2 + S::R(3));
    s.Sound(eSound_Wrapper);
    s.HoldProp(77);
    s.Pose(16, 1);
    s.WalkToSpot(eSpot::SnackCorner);
    // Two bites with a pause of 2 to 4 after each, so the meal takes 4 to 8 while prop 77 is held.
    for (int i = 0; i < 2; ++i) Bite(s, eSound_Eating2, 2, 3);
    s.DropProp();
    s.Anim("HeadUpDown", 3);
    s.Pose(16, 1 + S::R(2));
    s.StopSounds();
    s.Hunger(-7);
    s.Energy(-5);
    s.Mood(2);
    s.Bladder(4);
    s.Start();
}

void ActivityMakeLatte(CVillager* v) {
    S s(v);
    // The same early exit as in ActivityMakeCoffee: the queue is cleared and the script ends
    // before any caption is set. Food is not tested here, although the script goes to the fridge.
    if (!OwnsCoffeeMaker()) {
        s.ClearQueue();
        return;
    }
    s.Caption(eString_BehaviorMakeLatte);  // its text ends in a blank, which the caption keeps
    OpenFridge(s);
    s.Work(2 + S::R(3));
    s.HoldProp(68);
    s.WalkToSpot(eSpot::KitchenCupboard2);
    s.Pose(13, 2);
    s.Sound(eSound_OnOffSwitch);
    s.DropProp();
    s.Sound(eSound_Boiling);
    s.Work(2 + S::R(3));
    s.Sound(eSound_Sip);
    s.Work(2 + S::R(3));
    static constexpr const char* kJoy[] = {"Joy Twirl CW", "Do The Monkey", "Disco"};
    // The draw indexes kJoy directly, so its bound must stay equal to the number of names. Each
    // name also has to be listed in kAnims.
    s.Anim(kJoy[S::R(3)], 3);
    s.Pose(16, 1 + S::R(2));
    s.StopSounds();
    s.Hunger(-4);
    s.Bladder(5);
    s.Mood(2);
    s.Start();
}

// The grill is looked for before anything else: without one nothing happens at all.
void ActivityBarbecue(CVillager* v) {
    S s(v);
    // The search is given the villager's current position. The grill found here supplies the
    // coordinates, direction and serial used throughout the rest of the script.
    const WorldPoint feet = s.Feet();
    const UsePoint grill = S::FindUsePoint(eSpot::Grill, feet.x, feet.y);
    if (!grill.found) return;
    s.Caption(eString_BehaviorQueing);
    // This test comes before UseObject, so leaving through EmptyPantry cannot keep the grill in
    // use.
    if (!S::FoodAvailable()) return EmptyPantry(s);
    OpenFridge(s);
    s.Work(2 + S::R(3));
    s.Sound(eSound_Wrapper);
    s.Work(2 + S::R(3));
    static constexpr int32_t kMeat[] = {8, 9, 77, 71, 72, 73};
    // The bound 6 matches the six entries of kMeat and has to change along with the table.
    s.HoldProp(kMeat[S::R(6)]);
    // Everything from the grill's release on must fit, or the grill would stay in use.
    s.KeepForClosing(12);
    // Walks near the grill that was found, with 12 passed for both axes. It is called again before
    // each cooking step, which brings the villager back to the grill between steps.
    const auto atGrill = [&] { s.WalkNear(grill.x, grill.y, 12, 12); };
    atGrill();
    // The pose depends on which way the grill faces: 13 for direction 0 and 10 for any other
    // value.
    s.Pose(grill.direction == 0 ? 13 : 10, 2);
    s.Sound(eSound_FireWhoosh);
    // Takes the grill into use. The ReleaseObject call below must be given the same serial, and
    // every path from here on reaches it.
    s.UseObject(grill.serial, 1);
    atGrill();
    s.Work(2 + S::R(3));
    atGrill();
    s.Sound(eSound_Frying);
    s.Work(2 + S::R(3));
    atGrill();
    s.DropProp();
    s.Sound(eSound_Frying);
    s.Work(2 + S::R(3));
    s.Anim("Dance", 3);
    // Draws 0 to 49 add a hum and a further round of frying before the food is eaten; the others
    // go straight to an extra eating sound. Both paths rejoin before the grill is released.
    if (S::R(100) < 50) {
        s.Sound(s.Voice(eSound_HmmFemale1, eSound_HmmMale1));
        s.Sound(eSound_Frying);
        s.Work(3 + S::R(3));
        s.Pose(16, 2 + S::R(3));
    } else {
        s.Sound(eSound_Eating1);
    }
    s.Work(2 + S::R(4));
    s.Sound(eSound_Eating1);
    s.Pose(16, 2 + S::R(3));
    // Marks the start of the part that KeepForClosing reserved room for. Twelve calls stand
    // between this one and Start(), from ReleaseObject to Mood, which matches the 12 given there.
    // A step added below needs a larger reservation.
    s.Closing();
    s.ReleaseObject(grill.serial);
    s.StopSounds();
    s.Work(2 + S::R(4));
    s.Sound(eSound_Sweeping2);
    s.Work(2 + S::R(4));
    s.Anim("Sweeping", 3);
    s.Work(2 + S::R(4));
    s.Anim("Bend", 3);
    s.Hunger(-7);
    s.Dirtiness(4);
    s.Bladder(4);
    s.Mood(4);
    s.Start();
}

void ActivityCleanBarbecue(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorCleanQue);
    s.WalkToSpot(eSpot::Grill);
    s.Pose(10, 2);
    s.Sound(eSound_Sweeping);
    s.Anim("Sweeping", 3);
    s.Anim("Bend", 3);
    // The cloth is taken up only after the first sweep, and is held through the two further visits
    // to the grill until the end.
    s.HoldProp(kCloth);
    s.Work(2 + S::R(3));
    s.WalkToSpot(eSpot::Grill);
    s.Pose(13, 2);
    s.Sound(eSound_Sweeping);
    s.Anim("Sweeping", 3);
    s.WalkToSpot(eSpot::Grill);
    s.Pose(10, 2);
    s.Sound(eSound_Sweeping);
    s.Anim("Sweeping", 3);
    s.StopSounds();
    s.DropProp();
    s.Dirtiness(7);
    s.Mood(1);
    s.Start();
}

}  // namespace

// The scripts have internal linkage, so this function is how the rest of the program gets to them.
// A new activity needs its own line here; helpers such as EmptyPantry and CounterTask are not
// activities and are not registered.
void RegisterKitchenChoresScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_StudyRecipe, ActivityStudyRecipe);
    r.Plain(eActivity_ThinkAboutCooking, ActivityThinkAboutCooking);
    r.Plain(eActivity_CleanFridge, ActivityCleanFridge);
    r.Plain(eActivity_ThrowOutOldFood, ActivityThrowOutOldFood);
    r.Plain(eActivity_CleanOven, ActivityCleanOven);
    r.Plain(eActivity_DoDishes, ActivityDoDishes);
    r.Plain(eActivity_CleanCounters, ActivityCleanCounters);
    r.Plain(eActivity_MakeCoffee, ActivityMakeCoffee);
    r.Plain(eActivity_CheckStrangeSmell, ActivityCheckStrangeSmell);
    r.Plain(eActivity_HeatUpFood, ActivityHeatUpFood);
    r.Plain(eActivity_HaveBreakfast, ActivityHaveBreakfast);
    r.Plain(eActivity_EatBurger, ActivityEatBurger);
    r.Plain(eActivity_MakeLatte, ActivityMakeLatte);
    r.Plain(eActivity_Barbecue, ActivityBarbecue);
    r.Plain(eActivity_CleanBarbecue, ActivityCleanBarbecue);
}

namespace {
// Names every animation passed as text in these scripts, including those chosen by a random draw.
// The list is kept by hand, so a new Anim name has to be added here as well.
const char* const kAnims[] = {"Knocking",      "Sigh",      "Dizzy",        "StandStillN", "Sweeping",
                              "StandNEHeadMove", "StandNWHeadMove", "StandStillNW", "GettingNW",   "Dance",
                              "SwingArm",      "Jump",      "Shake Head",   "ReachingSW",  "HeadUpDown",
                              "Joy Twirl CW",  "Do The Monkey", "Disco",    "Bend"};
// One caption for each registered activity. EmptyPantry has no entry because it sets no caption of
// its own.
const int kStrings[] = {eString_BehaviorStudyRecipe, eString_BehaviorThinkCooking, eString_BehaviorCleanFridge,
                        eString_BehaviorThrowOutFood, eString_BehaviorCleanOven, eString_BehaviorDoDishes,
                        eString_BehaviorCleanCounters, eString_BehaviorMakeCoffee, eString_BehaviorCheckSmell,
                        eString_BehaviorHeatFood, eString_BehaviorHaveBreakfast, eString_BehaviorEatBurger,
                        eString_BehaviorMakeLatte, eString_BehaviorQueing, eString_BehaviorCleanQue};
// The sounds used by the scripts, including both the female and the male choices given to Voice,
// since either may be played.
const int kSounds[] = {eSound_Femaleno7, eSound_Maleno5, eSound_Spray, eSound_FireWhoosh, eSound_Eating1,
                       eSound_Eating2, eSound_Drinking, eSound_Sweeping, eSound_Boiling, eSound_TrashcanLid,
                       eSound_DoorClose, eSound_DoorOpen, eSound_HmmFemale1, eSound_HmmFemale2, eSound_Sip,
                       eSound_HmmMale1, eSound_HmmMale3, eSound_Sanding, eSound_WoodScrape, eSound_Sweeping2,
                       eSound_Frying, eSound_Wrapper, eSound_DrawerClose, eSound_Dishes, eSound_OnOffSwitch,
                       eSound_OpenOven, eSound_PageTurn, eSound_Knocking};
// 3 and 16 are kFridgeOpen and kTapRunning. 46 is switched on by the stove breakfast, and 47 and
// 48 are switched off after the dishes.
const int kEffects[] = {3, 16, 46, 47, 48};
const int kItems[] = {247, 248};
}  // namespace

// A const object at namespace scope has internal linkage by default, so extern is needed for other
// source files to refer to this one. The designated initialisers must stay in the order in which
// CScriptUses declares its fields.
extern const CScriptUses kKitchenChoresScriptUses{.file = "ActivitiesKitchenChores",
                                                  .anims = kAnims,
                                                  .strings = kStrings,
                                                  .sounds = kSounds,
                                                  .effects = kEffects,
                                                  .items = kItems};
