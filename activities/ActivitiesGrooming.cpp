// Grooming at the bathroom sinks, and three short routines that share their ids: washing
// the feet at a shower, selling a collectible at a computer desk and a "Hey!" to the player.
#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "world/theItemIds.h"

namespace {

// Captions.
constexpr int kNoSinkCaption = eString_BehaviorNoSinkFree;
// Shown by the free-sink wash when FindSink finds nothing. Apart from drinking, which uses the
// occupied caption, the other routines that search for a sink use the no-sink caption.
constexpr int kNoBathroomCaption = eString_BehaviorNoBathrooom;
constexpr int kOccupiedCaption = eString_BehaviorOccupied;
// A base id, not a single caption: WashCaption adds 0 or 1, giving 303 or 304, so the hands string
// must directly follow the face string.
constexpr int kWashFaceCaption = eString_WashingFace;  // 304 washing hands
// ActivityApplyLotion adds 0 or 1 for men, reaching 305 or 306, so those two ids must stay
// adjacent.
constexpr int kLotionCaption = eString_PuttingOnLotion;    // 306 aftershave
// ActivityApplyLotion adds 0 to 2 for women, reaching 307 to 309, so these three ids must stay
// consecutive.
constexpr int kMakeupCaption = eString_PuttingOnMakeup;    // 308 beauty mask, 309 cream
constexpr int kFlossCaption = eString_Flossing;
constexpr int kBrushHairCaption = eString_BrushingHair;
constexpr int kWashHairCaption = eString_WashingHair;
constexpr int kShaveCaption = eString_Shaving;
constexpr int kRemoveMakeupCaption = eString_RemovingMakeup;
constexpr int kGargleCaption = eString_Gargle;
constexpr int kEyeDropsCaption = eString_PuttingInEyeDrops;
constexpr int kPimpleCaption = eString_SqueezingPimple;
constexpr int kAdmireCaption = eString_AdmiringSelf;
constexpr int kDeodorantCaption = eString_ApplyingDeo;
constexpr int kDrinkCaption = eString_GettingDrinkOfWater;
constexpr int kWashFeetCaption = eString_WashingFeet;
constexpr int kSellCaption = eString_SellingCollectible;
constexpr int kHeyCaption = eString_Hey;

// Sounds.
constexpr int kFemaleNo = eSound_Femaleno8;
constexpr int kMaleNo = eSound_Maleno8;
constexpr int kTyping = eSound_Typing1;
constexpr int kHmmFemale = eSound_HmmFemale1;
constexpr int kHmmMale = eSound_HmmMale1;
constexpr int kShowerSound = eSound_Shower;
constexpr int kGargleSound = eSound_Gargle;

// Not only for sinks: washing feet uses this pose at the shower tray, and a failed sale uses it
// beside the desks, so changing the number changes those too.
constexpr int kStandAtSink = 13;
constexpr int kStandBack = 16;
// Passed to GoToSink for the pimple routine alone; the other routines take its default walking
// speed.
constexpr int32_t kHurrySpeed = 350;
constexpr int kThirstDisease = 0;

// ---- The sinks ------------------------------------------------------------------------------

// The shared show of displeasure when every sink is held: nothing is claimed, so nothing
// is released.
void NoSinkFallback(CScript& s, int caption) {
    s.Caption(caption);
    s.WalkToSpot(eSpot::BathroomDoor);
    s.Pose(15, 1);
    s.Sound(s.Voice(kFemaleNo, kMaleNo));
    s.StopSounds();
    s.PoseShakingHead(0, 3);
    for (int i = 0; i < 3; ++i) s.Jump(10);
    // Starts the script here, so a caller that gets nullptr from FindSink must return at once and
    // push nothing more.
    s.Start();
}

// The sink this villager would take (two sinks, or four with the second bathroom), or
// nullptr once the fallback with the given caption has been pushed.
const SinkRow* FindSink(CScript& s, int fallbackCaption) {
    // Only picks an entry and claims nothing. SinkCount limits the search to the sinks the house
    // has now, and GiveUp makes a full house come back as a negative entry instead of a sink.
    const int entry = s.FindFreeEntry(
        {SpotBlocks::kSinks, eEntryStart::NameIndex, eWhenAllHeld::GiveUp, CScript::SinkCount()});
    if (entry < 0) {
        NoSinkFallback(s, fallbackCaption);
        return nullptr;
    }
    // Turns an entry id into a row index: the first id of the block gives row 0, the next row 1.
    // This needs kSinkRows to keep the same order as the kSinks block. The pointer refers to the
    // table itself, so it stays valid and callers free nothing.
    return &kSinkRows[entry - SpotBlocks::kSinks.first];
}

// Compares entry ids. Flossing uses it to choose the number of rounds, and hair brushing uses it
// to decide whether a drawer is heard.
bool IsFirstSink(const SinkRow& sink) { return sink.entry == kSinkRows[0].entry; }

// Claims the sink now and walks there.
void GoToSink(CScript& s, const SinkRow& sink, int32_t speed = CScript::kWalkSpeed) {
    // Claimed while the script is still being built, so the sink is held during the walk as well.
    // Every routine that calls this must push ReleaseReservations near its end, or the claim
    // outlasts the visit.
    s.ClaimEntry(sink.entry);
    s.WalkToSpot(sink.spot, speed);
}

void Hmm(CScript& s) { s.Sound(s.Voice(kHmmFemale, kHmmMale)); }

// Two washes under the tap; the tap of a given sink is named by its effect.
void WashTwice(CScript& s, int tapEffect) {
    // Each pass opens with the standing pose and the pose after the loop closes the last one, so
    // the order is pose, work, pose, work, pose.
    for (int i = 0; i < 2; ++i) {
        s.Pose(kStandAtSink, 1);
        s.EffectOn(tapEffect);
        // R(3) yields 0 to 2, so each wash works for 2 to 4, drawn separately for the two passes.
        s.Work(2 + CScript::R(3));
    }
    s.Pose(kStandAtSink, 1);
}

void WashCaption(CScript& s) { s.Caption(kWashFaceCaption + CScript::R(2)); }

// 164
void ActivityWashAtFreeSink(CVillager* v) {
    CScript s(v);
    const SinkRow* sink = FindSink(s, kNoBathroomCaption);
    if (!sink) return;
    // Set only once a sink is found; set earlier, it would compete with the caption the fallback
    // shows. The other sink routines keep the same order.
    WashCaption(s);
    GoToSink(s, *sink);
    WashTwice(s, sink->tapEffect);
    // The steps from here on are queued, so the sink is given up and the dirtiness falls only
    // after the washing has played.
    s.ReleaseReservations();
    s.Dirtiness(-3);
    s.Start();
}

// 165..168: sent to one sink, washing there whoever holds it. The upgraded bathroom's
// sinks run the first bathroom's taps.
struct GivenSink {
    // Holds the spot and tap directly, because these routines skip FindSink and so have no SinkRow
    // to read them from.
    eSpot spot;
    int tapEffect;
};
constexpr GivenSink kGivenSinks[] = {
    // zone, tap effect
    {eSpot::BathroomSink1, 1},
    {eSpot::BathroomSink2, 2},
    {eSpot::BathroomSink3, 1},
    {eSpot::BathroomSink4, 2},
};

void WashAtGivenSink(CVillager* v, const GivenSink& sink) {
    CScript s(v);
    WashCaption(s);
    // Walks without GoToSink, so no entry is claimed and a sink that is already held does not stop
    // the wash.
    s.WalkToSpot(sink.spot);
    WashTwice(s, sink.tapEffect);
    // Dirtiness is lowered by 3 on each of two passes, 6 in all, against 3 for the free-sink wash.
    for (int i = 0; i < 2; ++i) {
        s.ReleaseReservations();
        s.Dirtiness(-3);
    }
    s.Start();
}

// These wrappers exist because the registrar takes functions of the villager alone. The index is
// the sink number less one, so reordering kGivenSinks would send villagers to the wrong sink.
void ActivityWashAtSink1(CVillager* v) { WashAtGivenSink(v, kGivenSinks[0]); }
void ActivityWashAtSink2(CVillager* v) { WashAtGivenSink(v, kGivenSinks[1]); }
void ActivityWashAtSink3(CVillager* v) { WashAtGivenSink(v, kGivenSinks[2]); }
void ActivityWashAtSink4(CVillager* v) { WashAtGivenSink(v, kGivenSinks[3]); }

// 169
void ActivityApplyLotion(CVillager* v) {
    CScript s(v);
    const SinkRow* sink = FindSink(s, kNoSinkCaption);
    if (!sink) return;
    // Women get one of three captions and men one of two. The draw is made once here and does not
    // affect the steps that follow, which depend only on the villager's sex.
    s.Caption(s.IsFemale() ? kMakeupCaption + CScript::R(3) : kLotionCaption + CScript::R(2));
    GoToSink(s, *sink);
    s.Pose(kStandAtSink, 1);
    s.Work(2 + CScript::R(3));
    s.JoyTwirl(1 + CScript::R(2));
    s.Work(2 + CScript::R(3));
    s.Pose(kStandAtSink, 1);
    if (s.IsFemale()) {
        s.Anim("HeadUpEyeCloseE", 2);
        s.Anim("HeadUpEyeCloseW", 2);
        s.Anim("HeadUpEyeCloseE", 2);
    } else {
        s.Pose(kStandBack, 1 + CScript::R(2));
    }
    s.ReleaseReservations();
    s.Mood(1);
    s.Start();
}

// 170
void ActivityFloss(CVillager* v) {
    CScript s(v);
    const SinkRow* sink = FindSink(s, kNoSinkCaption);
    if (!sink) return;
    s.Caption(kFlossCaption);
    GoToSink(s, *sink);
    // At the first sink the sequence is pose, work, pose; at any other sink the pose and work are
    // played twice before the closing pose.
    const int rounds = IsFirstSink(*sink) ? 1 : 2;
    for (int i = 0; i < rounds; ++i) {
        s.Pose(kStandAtSink, 1 + CScript::R(3));
        // R(5) yields 0 to 4, so each round works for 2 to 6.
        s.Work(2 + CScript::R(5));
    }
    s.Pose(kStandAtSink, 1 + CScript::R(3));
    s.ReleaseReservations();
    s.Dirtiness(-3);
    s.Start();
}

// 171: only the first sink has the drawer the brush is kept in.
void ActivityBrushHair(CVillager* v) {
    CScript s(v);
    const SinkRow* sink = FindSink(s, kNoSinkCaption);
    if (!sink) return;
    s.Caption(kBrushHairCaption);
    GoToSink(s, *sink);
    const bool drawer = IsFirstSink(*sink);
    s.Bend(1);
    // The same sound serves for taking the brush out and, further down, for putting it back. At
    // the other sinks the bend is kept but stays silent.
    if (drawer) s.Sound(eSound_DrawerClose);
    s.Work(1);
    for (int i = 0; i < 4; ++i) {
        // Pushed inside the loop so that each of the four strokes has its own brush sound ahead of
        // its animation.
        s.Sound(eSound_Brush);
        s.Anim("HandUpSouth", 2);
    }
    s.Bend(1);
    if (drawer) s.Sound(eSound_DrawerClose);
    s.Work(1);
    s.ReleaseReservations();
    s.Dirtiness(-3);
    s.Start();
}

// 172
void ActivityWashHair(CVillager* v) {
    CScript s(v);
    const SinkRow* sink = FindSink(s, kNoSinkCaption);
    if (!sink) return;
    s.Caption(kWashHairCaption);
    GoToSink(s, *sink);
    s.Pose(kStandAtSink, 1);
    s.EffectOn(sink->tapEffect);
    s.Anim("HeadUpEyeCloseE", 2);
    s.Anim("WashHair", 3);
    // The tap effect is started again for the second half, once the first wash of the hair has
    // played.
    s.EffectOn(sink->tapEffect);
    s.Anim("HeadUpEyeCloseW", 1);
    s.Anim("WashHair", 3);
    s.Pose(kStandAtSink, 1);
    s.ReleaseReservations();
    // The largest drop in dirtiness among these routines; most of the others take off 3.
    s.Dirtiness(-15);
    s.Start();
}

// 173
void ActivityShaveOrRemoveMakeup(CVillager* v) {
    CScript s(v);
    const SinkRow* sink = FindSink(s, kNoSinkCaption);
    if (!sink) return;
    s.Caption(s.IsFemale() ? kRemoveMakeupCaption : kShaveCaption);
    GoToSink(s, *sink);
    s.Pose(kStandAtSink, 1);
    for (int i = 0; i < 2; ++i) {
        s.EffectOn(sink->tapEffect);
        s.Anim("Sweeping", 3);
    }
    s.Pose(kStandAtSink, 1);
    // The villager's sex picks the closing gesture as well as the caption; the sweeping at the tap
    // is the same for both.
    if (s.IsFemale())
        s.Anim("HandUpSouth", 1 + CScript::R(2));
    else
        s.Pose(kStandBack, 1 + CScript::R(2));
    s.StopSounds();
    s.ReleaseReservations();
    s.Dirtiness(-3);
    s.Start();
}

// 174
void ActivityGargle(CVillager* v) {
    CScript s(v);
    const SinkRow* sink = FindSink(s, kNoSinkCaption);
    if (!sink) return;
    s.Caption(kGargleCaption);
    GoToSink(s, *sink);
    s.Pose(kStandAtSink, 1);
    // The tap runs once, before the loop, while the gargling sound is pushed for each of the two
    // passes.
    s.EffectOn(sink->tapEffect);
    for (int i = 0; i < 2; ++i) {
        s.Sound(kGargleSound);
        s.Anim("HeadUpOpenEW", 2);
    }
    s.Pose(kStandAtSink, 2);
    s.Pose(kStandBack, 1 + CScript::R(2));
    s.StopSounds();
    s.ReleaseReservations();
    s.Dirtiness(-1);
    s.Start();
}

// 175
void ActivityEyeDrops(CVillager* v) {
    CScript s(v);
    const SinkRow* sink = FindSink(s, kNoSinkCaption);
    if (!sink) return;
    s.Caption(kEyeDropsCaption);
    GoToSink(s, *sink);
    s.Pose(kStandAtSink, 1);
    s.Work(1);
    s.Anim("HeadUpOpenE", 1);
    // A drip and a small jump follow each of the first two head poses; the third pose, facing west
    // again, has neither.
    s.Sound(eSound_Drip);
    s.Jump(5);
    s.Anim("HeadUpOpenW", 1);
    s.Sound(eSound_Drip);
    s.Jump(5);
    s.Anim("HeadUpOpenW", 1);
    s.Pose(kStandBack, 2 + CScript::R(2));
    s.Work(1);
    s.Pose(kStandAtSink, 1);
    s.Pose(kStandBack, 1 + CScript::R(2));
    s.StopSounds();
    s.ReleaseReservations();
    // This routine rewards energy and leaves dirtiness alone, unlike most of the sink routines.
    s.Energy(2);
    s.Start();
}

// 176
void ActivitySqueezePimple(CVillager* v) {
    CScript s(v);
    const SinkRow* sink = FindSink(s, kNoSinkCaption);
    if (!sink) return;
    s.Caption(kPimpleCaption);
    GoToSink(s, *sink, kHurrySpeed);
    s.Pose(kStandAtSink, 1);
    Hmm(s);
    for (int i = 0; i < 3; ++i) s.Jump(5);
    s.PoseFacing(0, 2 + CScript::R(4), 3, 0);
    s.Bend(1);
    s.Work(1 + CScript::R(2));
    s.Sound(eSound_Wrapper);
    s.Work(2);
    s.Pose(kStandBack, 2 + CScript::R(2));
    // Positive, so the villager ends up dirtier, where other sink routines clean.
    s.Dirtiness(3);
    // Rolls 0 to 9 out of 0 to 99 cost health, a one in ten chance. The roll is made while the
    // script is built, so the health step is either in the queue from the start or absent.
    if (CScript::R(100) < 10) s.Health(-1);
    s.StopSounds();
    s.ReleaseReservations();
    s.Start();
}

// 181
void ActivityAdmireSelf(CVillager* v) {
    CScript s(v);
    const SinkRow* sink = FindSink(s, kNoSinkCaption);
    if (!sink) return;
    s.Caption(kAdmireCaption);
    GoToSink(s, *sink);
    s.PoseFacing(0, 1 + CScript::R(2), 3, 3);
    Hmm(s);
    s.JoyTwirl(2);
    s.PoseFacing(0, 1 + CScript::R(2), 0, 0);
    Hmm(s);
    s.Anim("GoRoundCW", 2);
    s.PoseFacing(0, 1 + CScript::R(2), 3, 3);
    s.Anim("HandUpSouth", 2);
    s.Pose(kStandBack, 1 + CScript::R(2));
    s.StopSounds();
    s.ReleaseReservations();
    // No mood, energy or dirtiness step is pushed before this; the routine is purely for show.
    s.Start();
}

// 182
void ActivityApplyDeodorant(CVillager* v) {
    CScript s(v);
    const SinkRow* sink = FindSink(s, kNoSinkCaption);
    if (!sink) return;
    s.Caption(kDeodorantCaption);
    GoToSink(s, *sink);
    s.Pose(kStandAtSink, 2);
    for (int i = 0; i < 2; ++i) {
        s.Sound(eSound_Spray);
        s.Anim("HandUpSouth", 2);
    }
    s.Pose(kStandBack, 2 + CScript::R(2));
    s.ReleaseReservations();
    s.Dirtiness(-3);
    s.Start();
}

// 183: the thirst is gone the moment the villager decides to drink.
void ActivityDrinkAtSink(CVillager* v) {
    CScript s(v);
    const SinkRow* sink = FindSink(s, kOccupiedCaption);
    if (!sink) return;
    s.Caption(kDrinkCaption);
    GoToSink(s, *sink);
    // Called on the villager directly rather than queued, so it takes effect before the walk. It
    // sits after the FindSink check, so a villager who finds every sink held keeps the thirst.
    v->needs.CureDisease(kThirstDisease);
    s.Pose(kStandAtSink, 1);
    s.EffectOn(sink->tapEffect);
    s.Work(4);
    s.Sound(eSound_Sip);
    s.Work(3);
    s.Pose(kStandAtSink, 1);
    // Queued, unlike the cure above, so hunger changes only once the drink has been played.
    s.Hunger(-1);
    s.ReleaseReservations();
    s.Start();
}

// ---- Washing feet ---------------------------------------------------------------------------

// The shower claimed, and where its tray is.
struct FeetShower {
    int entry;
    int32_t x, y;
    // When true, the row is skipped unless the second bathroom is owned, even if its entry is
    // free.
    bool needsSecondBathroom;
};
// Row order is the order of preference, since the search stops at the first usable shower.
constexpr FeetShower kFeetShowers[] = {
    // entry, tray point, only with the second bathroom
    {kShowerRows[0].entry, 937, 1578, false},
    {kShowerRows[1].entry, 1156, 319, true},
};

// 188: whichever shower runs, the feet are dried on the one seat by the first bathroom.
void ActivityWashFeet(CVillager* v) {
    CScript s(v);
    // Set before the search, so the caption also shows when no shower can be used and the villager
    // only goes to the door.
    s.Caption(kWashFeetCaption);
    const FeetShower* shower = nullptr;
    // With the first shower held and no second bathroom, both rows fail and shower stays null.
    // With the second bathroom owned, the second row is taken if its entry is free.
    for (const FeetShower& f : kFeetShowers)
        if (CScript::IsEntryFree(f.entry) && (!f.needsSecondBathroom || CScript::Owns(eItem_SecondBathroom))) {
            shower = &f;
            break;
        }
    if (!shower) {
        s.WalkToSpot(eSpot::BathroomDoor);
        s.PoseShakingHead(0, 3);
        s.Start();
        return;
    }
    // The claim lasts through the drying on the seat, not just the time at the tray, because the
    // release comes at the end of the script.
    s.ClaimEntry(shower->entry);
    s.WalkTo(shower->x, shower->y);
    // Together with the press after the loop this gives three button presses, with a pause of 2 to
    // 5 after each of the first two.
    for (int i = 0; i < 2; ++i) {
        s.Sound(eSound_ButtonSwitch);
        s.Pose(kStandAtSink, 2 + CScript::R(4));
    }
    s.Sound(eSound_ButtonSwitch);
    // A one-unit jitter on each axis: x is 919 or 920 and y is 1583 or 1584. The seat does not
    // depend on the shower, so a villager from the second one walks back to it.
    const int32_t seatX = 919 + CScript::R(2);
    const int32_t seatY = 1583 + CScript::R(2);
    s.WalkTo(seatX, seatY);
    s.Pose(20, 1);
    s.Anim("Sit In Chair NW", 2 + CScript::R(3), 0.02f);
    s.Sound(kShowerSound);
    s.Pose(22, 1 + CScript::R(2));
    s.Sound(kShowerSound);
    s.Anim("RestingLegsW", 2 + CScript::R(2), 0.02f);
    s.Pose(20, 2 + CScript::R(2));
    s.Sound(kShowerSound);
    s.Anim("RestingLegsW", 2 + CScript::R(2), 0.02f);
    s.Pose(20, 2 + CScript::R(2));
    s.StopSounds();
    s.Dirtiness(-4);
    s.ReleaseReservations();
    s.Start();
}

// ---- Selling a collectible online -----------------------------------------------------------

// A point beside the desks made of a y from one random cell and an x from another, both
// drawn now; nothing to walk to when either code has no cell.
ScriptPoint Beside(eSpot yCode, eSpot xCode, int32_t dx, int32_t dy) {
    // The two draws are independent, so even with the same code twice the y and x may come from
    // different cells. With offsets -10 and 60, a y cell at (100, 200) and an x cell at (130, 210)
    // give (120, 260).
    const ScriptPoint forY = CScript::RandomCellOf(yCode);
    const ScriptPoint forX = CScript::RandomCellOf(xCode);
    if (!forY.found || !forX.found) return {};
    return {true, forX.x + dx, forY.y + dy};
}

// Where the villager steps back to from each desk, and the codes its point is made of.
struct SellingDesk {
    // Used after the sale, when the villager leaves the desk pose; the pose while typing comes
    // from kDeskRows.
    int standPose;
    eSpot yCode, xCode;
    int32_t dx, dy;
};
// Indexed like kDeskRows, by the entry's place in the kComputerDesks block, so a further desk
// needs a row here as well. The second row takes its x from the second desk but its y from the
// first.
constexpr SellingDesk kSellingDesks[] = {
    // pose when done, y code, x code, offset
    {20, eSpot::ComputerDesk1, eSpot::ComputerDesk1, -10, 60},
    {19, eSpot::ComputerDesk1, eSpot::ComputerDesk2, 10, 40},
};

// 189: the screen is left on for whoever sits down next.
void ActivitySellCollectibleOnline(CVillager* v) {
    CScript s(v);
    s.Caption(kSellCaption);
    const int entry = s.FindFreeEntry({SpotBlocks::kComputerDesks, eEntryStart::DeskParity});
    if (entry < 0) {
        s.WalkTo(Beside(eSpot::ComputerDesk1, eSpot::OfficeShelf75, 10, -20));
        s.Pose(kStandAtSink, 2);
        // The prop is dropped here as well as after a sale, so the villager does not carry it away
        // from either ending.
        s.DropProp();
        s.Mood(-10);
        s.PoseShakingHead(0, 2);
        s.StopSounds();
        s.ReleaseReservations();
        s.Start();
        return;
    }
    // One index reads both tables: kDeskRows for sitting and typing, kSellingDesks for stepping
    // back.
    const int index = entry - SpotBlocks::kComputerDesks.first;
    const DeskRow& desk = kDeskRows[index];
    const SellingDesk& back = kSellingDesks[index];
    // Reserved before the walk is pushed and given up by the ReleaseReservations at the end, after
    // the celebration.
    s.ReserveSpot(desk.entry);
    s.WalkToSpot(desk.spot);
    s.Pose(desk.pose, 2 + CScript::R(2));
    s.EffectOn(desk.screenEffect);
    s.Sound(kTyping);
    s.Pose(desk.pose, 2 + CScript::R(2));
    s.Sound(kTyping);
    s.DropProp();
    // Half of the reward; another 10 follows the celebration, so a sale asks for 20 in all,
    // against a loss of 10 when no desk is found.
    s.Mood(10);
    s.Pose(back.standPose, 3);
    s.Anim("HandUpSouth", 2);
    s.WalkTo(Beside(back.yCode, back.xCode, back.dx, back.dy));
    // Even odds, settled while the script is built: 0 to 49 queues a dance, 50 to 99 queues three
    // jumps.
    if (CScript::R(100) < 50)
        s.Anim("Dance", 4);
    else
        for (int i = 0; i < 3; ++i) s.Jump(-1);
    s.Energy(-1);
    s.Mood(10);
    s.StopSounds();
    s.ReleaseReservations();
    s.Start();
}

// 190
void ActivitySayHey(CVillager* v) {
    CScript s(v);
    s.Caption(kHeyCaption);
    // Rolls of 50 to 99 give four jumps; 0 to 49 give one jump and a wave. The closing pose and
    // the mood change are shared by both.
    if (CScript::R(100) >= 50) {
        for (int i = 0; i < 4; ++i) s.Jump(-1);
    } else {
        s.Jump(-1);
        s.Anim("WaveAtPlayer", 3);
    }
    s.Pose(kStandBack, 3);
    s.Mood(-3);
    s.Start();
}

// Every animation name passed to Anim above is listed, so a routine that gains a new one needs it
// added here too.
const char* const kAnims[] = {"HeadUpEyeCloseE", "HeadUpEyeCloseW", "HandUpSouth",     "WashHair",
                              "Sweeping",        "HeadUpOpenEW",    "HeadUpOpenE",     "HeadUpOpenW",
                              "GoRoundCW",       "Sit In Chair NW", "RestingLegsW",    "Dance",
                              "WaveAtPlayer"};
// Captions reached by adding a random offset, such as washing hands or aftershave, appear under
// their own ids, because the base constants alone would not cover them.
const int kStrings[] = {kNoSinkCaption, kNoBathroomCaption, kOccupiedCaption, eString_WashingFace, eString_WashingHands,
                        eString_PuttingOnLotion, eString_PuttingOnAftershave, eString_PuttingOnMakeup,
                        eString_PuttingOnBeautyMask, eString_PuttingOnCream, eString_Flossing, eString_BrushingHair,
                        eString_WashingHair, eString_Shaving, eString_RemovingMakeup, eString_Gargle,
                        eString_PuttingInEyeDrops, eString_SqueezingPimple, eString_AdmiringSelf, eString_ApplyingDeo,
                        eString_GettingDrinkOfWater, eString_WashingFeet, eString_SellingCollectible, eString_Hey};
// Both voices of a female and male pair are listed, since either may be played depending on the
// villager.
const int kSounds[] = {eSound_Drip, kFemaleNo, kMaleNo, eSound_Spray, kTyping, eSound_ButtonSwitch, kHmmFemale,
                       eSound_Sip, kHmmMale, kShowerSound, kGargleSound, eSound_Wrapper, eSound_Brush,
                       eSound_DrawerClose};
// Kept by hand: 1 and 2 match the taps in kGivenSinks, and nothing updates the list when a row
// changes.
const int kEffects[] = {1, 2, 75, 76, 36, 37};
const int kItems[] = {eItem_SecondBathroom};

}  // namespace

// The routines live in an unnamed namespace, so other files can reach them only through this
// registration. A new routine needs a line here and its resources in the lists above.
void RegisterGroomingScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_WashAtFreeSink, ActivityWashAtFreeSink);
    r.Plain(eActivity_WashAtSink1, ActivityWashAtSink1);
    r.Plain(eActivity_WashAtSink2, ActivityWashAtSink2);
    r.Plain(eActivity_WashAtSink3, ActivityWashAtSink3);
    r.Plain(eActivity_WashAtSink4, ActivityWashAtSink4);
    r.Plain(eActivity_ApplyLotion, ActivityApplyLotion);
    r.Plain(eActivity_Floss, ActivityFloss);
    r.Plain(eActivity_BrushHair, ActivityBrushHair);
    r.Plain(eActivity_WashHair, ActivityWashHair);
    r.Plain(eActivity_ShaveOrRemoveMakeup, ActivityShaveOrRemoveMakeup);
    r.Plain(eActivity_Gargle, ActivityGargle);
    r.Plain(eActivity_EyeDrops, ActivityEyeDrops);
    r.Plain(eActivity_SqueezePimple, ActivitySqueezePimple);
    r.Plain(eActivity_AdmireSelf, ActivityAdmireSelf);
    r.Plain(eActivity_ApplyDeodorant, ActivityApplyDeodorant);
    r.Plain(eActivity_DrinkAtSink, ActivityDrinkAtSink);
    r.Plain(eActivity_WashFeet, ActivityWashFeet);
    r.Plain(eActivity_SellCollectibleOnline, ActivitySellCollectibleOnline);
    r.Plain(eActivity_SayHey, ActivitySayHey);
}

// A const at namespace scope is private to its file by default; extern gives this one external
// linkage so other files can refer to it. The designated initializers must follow the order in
// which CScriptUses declares its fields.
extern const CScriptUses kGroomingScriptUses{
    .file = "grooming", .anims = kAnims, .strings = kStrings, .sounds = kSounds, .effects = kEffects, .items = kItems};
