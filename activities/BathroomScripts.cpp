// Clearing up the messes about the house and yard, and the bathroom: showers, a shower left
// running, and a wash when unwell.
#include <initializer_list>

#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerLinks.h"
#include "world/theItemIds.h"

namespace {

inline int32_t Draw(int32_t n) { return CScript::R(n); }

constexpr int kDirtSound = eSound_DirtCrunch2;
constexpr int kKitchenTap = 16;
constexpr int kShowerEffect = 41;
constexpr int kTrashFullString = eString_ConfusedTrashIsFull;
constexpr int kConfusedActivity = eActivity_Confused;
constexpr int32_t kStroll = 140;

// ---- Messes (45..49): the parameter is the kind of the item picked up -------------------------

// The kinds each clean-up picks up, so a stray kind never ends up in a villager's hand.
struct MessKinds {
    // Both ends belong to the range: the five clean-ups split the catalogue's 115..133 into
    // 115..120, 121..124, 125..128, 129..130 and 131..133, with no gap or overlap.
    int32_t first, last;
};

// The common start: the villager drops everything for the mess. Answers the kind, or -1
// (and nothing changed) for a kind this clean-up does not take.
int32_t BeginCleanUp(CScript& s, const CActivityParam& p, MessKinds kinds, int caption) {
    const int32_t kind = ScriptParam::Kind(p, kinds.first, kinds.last);
    // This test must stay ahead of ClearQueue: the callers return on -1 without adding a step, so
    // clearing first would cost the villager its queue for nothing.
    if (kind < 0) return -1;
    s.ClearQueue();
    s.Caption(caption);
    s.HoldProp(-1);
    return kind;
}

void Achievements(CScript& s, std::initializer_list<int> steps) {
    for (int a : steps) s.AchievementProgress(a);
}

// Kind 117 passes the range check and becomes the prop in hand; 121, a wrapper, ends the script at
// once. Only the way to the basket brings achievements and mood; the way to the pile calls
// PickUpSock instead.
void ActivityPickUpSock(CVillager* v, CActivityParam p) {
    CScript s(v);
    const int32_t kind = BeginCleanUp(s, p, {115, 120}, eString_PickingUpSock);
    if (kind < 0) return;
    s.Bend(1);
    s.Sound(kDirtSound);
    s.HoldProp(kind);
    s.Dirtiness(2);
    s.StopSounds();
    const WorldPoint feet = s.Feet();
    // Only asks whether a basket can be found. The point itself is not kept, as the walk below
    // goes by spot code.
    if (CScript::FindUsePoint(eSpot::LaundryBasket, feet.x, feet.y, false).found) {
        s.WalkToSpot(eSpot::LaundryBasket);
        s.Work(3);
        s.Bend(2);
        Achievements(s, {59, 60, 61});
        s.DropProp();
        s.Mood(10);
    } else {
        // The same spot where ActivityPutSocksInBasket begins its round.
        s.WalkToSpot(eSpot::SockPile);
        s.Work(3);
        s.Bend(1);
        s.PickUpSock();
        s.DropProp();
    }
    s.Start();
}

void ActivityThrowAwayWrapper(CVillager* v, CActivityParam p) {
    CScript s(v);
    const int32_t kind = BeginCleanUp(s, p, {121, 124}, eString_ThrowingAwayWrapper);
    if (kind < 0) return;
    s.Bend(1);
    CVillagerLinks::RequestTip(eTTipInfo12);
    // Decided before the wrapper is taken in hand, so a full can means no prop, dirtiness,
    // achievement, garbage or mood change, only the confused activity later on.
    if (CScript::TrashFull()) {
        // The confused activity is one of the catalogue's parameter ids and expects a string id
        // for the status line, hence the packed value.
        s.StartActivityLater(kConfusedActivity, CActivityParam::FromInt(kTrashFullString));
    } else {
        s.Sound(eSound_Wrapper);
        s.HoldProp(kind);
        s.Dirtiness(2);
        s.StopSounds();
        s.WalkToSpot(eSpot::TrashCan);
        s.Work(3);
        Achievements(s, {62, 64, 63});
        s.DropProp();
        s.Sound(eSound_TrashcanLid);
        s.Garbage(1);
        s.Mood(5);
    }
    s.Start();
}

// A weed is not carried anywhere: there is no walk step, so it is dropped where the villager
// pulled it.
void ActivityPullWeed(CVillager* v, CActivityParam p) {
    CScript s(v);
    const int32_t kind = BeginCleanUp(s, p, {125, 128}, eString_PullingWeed);
    if (kind < 0) return;
    s.Bend(1);
    s.Sound(kDirtSound);
    s.HoldProp(kind);
    s.Dirtiness(2);
    s.StopSounds();
    s.Sound(kDirtSound);
    s.Work(2);
    Achievements(s, {68, 69, 70});
    s.DropProp();
    s.Mood(5);
    s.Start();
}

// The cobweb is overhead work, so jumps and poses replace the bends. The kind comes into the hand
// only after the third jump and is dropped without a walk.
void ActivityCleanCobwebs(CVillager* v, CActivityParam p) {
    CScript s(v);
    const int32_t kind = BeginCleanUp(s, p, {129, 130}, eString_CleaningWebs);
    if (kind < 0) return;
    s.Jump(15);
    s.PoseFacing(16, 4, CScript::kKeep, 7);
    s.Jump(15);
    s.PoseFacing(16, 2, CScript::kKeep, 7);
    s.Jump(25);
    s.Sound(kDirtSound);
    s.HoldProp(kind);
    s.StopSounds();
    s.DropProp();
    s.Mood(10);
    s.Start();
}

void ActivityCleanDirtSmudge(CVillager* v, CActivityParam p) {
    CScript s(v);
    const int32_t kind = BeginCleanUp(s, p, {131, 133}, eString_CleaningDirtSmudge);
    if (kind < 0) return;
    s.Bend(1);
    s.Bend(2 + Draw(3));
    s.Sound(kDirtSound);
    // One of two middles is drawn, a further bend or a pose, so that the scrubbing does not look
    // the same each time.
    if (Draw(100) >= 50)
        s.Bend(2);
    else
        s.Pose(0, 3);
    s.Bend(4 + Draw(3));
    // The smudge's prop appears only here, after the scrubbing, unlike the sock, wrapper and weed,
    // which are taken up after the first bend.
    s.HoldProp(kind);
    Achievements(s, {65, 66, 67});
    s.DropProp();
    s.Dirtiness(2);
    s.Bend(2);
    s.StopSounds();
    s.Mood(10);
    s.Start();
}

// 284: the gathered socks go to a basket picked at random. With no basket placed there is
// nothing to walk to, and the villager puts them down where it stands.
void ActivityPutSocksInBasket(CVillager* v) {
    CScript s(v);
    const WorldPoint feet = s.Feet();
    // Looked up from the feet position read at the top, before any walk step is added, and kept
    // for the walk after the pile.
    const UsePoint basket = CScript::FindUsePoint(eSpot::LaundryBasket, feet.x, feet.y, false);
    s.Caption(eString_PickingUpTheSocks);
    s.WalkToSpot(eSpot::SockPile);
    s.Work(3);
    s.FinishSockRound();
    // A fixed prop, not one of the mess kinds 115..133: this script has no parameter to take a
    // kind from.
    s.HoldProp(2);
    s.Bend(1);
    s.WalkTo(basket);
    s.Work(3);
    s.DropProp();
    s.Start();
}

// Takes no parameter and so does not go through BeginCleanUp; it clears the queue itself.
// Whichever middle is drawn, the last walk brings the villager back to the hose for the closing
// bend.
void ActivityTapeLeakyHose(CVillager* v) {
    CScript s(v);
    s.ClearQueue();
    s.Caption(eString_FixingHose);
    s.WalkToSpot(eSpot::GardenHose);
    s.Bend(1);
    s.Bend(2 + Draw(3));
    s.Sound(kDirtSound);
    if (Draw(100) >= 50) {
        s.WalkToSpot(eSpot::GardenHose);
        s.Bend(2);
    } else {
        s.Pose(0, 3);
    }
    s.Bend(4 + Draw(3));
    s.Dirtiness(2);
    s.WalkToSpot(eSpot::GardenHose);
    s.Bend(2);
    s.StopSounds();
    s.Mood(10);
    s.Start();
}

// ---- Showers (22, 52, 57) ------------------------------------------------------------------------

// A place of the shower: a walk-map spot code, or (code 0) a world point.
struct ShowerPlace {
    eSpot code;
    int32_t x, y;
};

// The first shower's water runs from before the wash in front of it; the second bathroom's
// starts only once the villager stands inside.
struct Shower {
    int entry;
    int effect;
    ShowerPlace front;
    ShowerPlace inside;
    bool waterBeforeWash;
    bool needsUpgrade;
};
// TakeShower finds the other shower as 1 - preferred, so this table must keep exactly two rows,
// with the first bathroom's at index 0.
constexpr Shower kShowers[] = {
    {kShowerRows[0].entry,
     kShowerRows[0].runningEffect,
     {eSpot::ShowerFront, 0, 0},
     {eSpot::Shower, 0, 0},
     true,
     false},
    {kShowerRows[1].entry,
     kShowerRows[1].runningEffect,
     {eSpot::None, 1165, 347},
     {eSpot::None, 1152, 301},
     false,
     true},
};

// The first shower needs only a free entry; the second also needs the second bathroom to be owned,
// so a free entry alone does not open it.
bool IsFree(const Shower& shower) {
    return CScript::IsEntryFree(shower.entry) && (!shower.needsUpgrade || CScript::Owns(eItem_SecondBathroom));
}

void WalkToPlace(CScript& s, const ShowerPlace& p) {
    if (p.code != eSpot::None)
        s.WalkToSpot(p.code);
    else
        s.WalkTo(p.x, p.y);
}

// Expects a shower that IsFree has just accepted. The claim is made before the first walk, and
// giving it back is left to TakeShower. A full run changes dirtiness by -20 at the wash and -30 at
// the end, -50 together.
void RunShower(CScript& s, const Shower& shower) {
    s.ClaimEntry(shower.entry);
    WalkToPlace(s, shower.front);
    if (shower.waterBeforeWash) s.EffectOn(shower.effect);
    s.Dirtiness(-20);
    s.Work(2);
    WalkToPlace(s, shower.inside);
    // Exactly one of the two EffectOn lines runs for a given shower, so the single EffectOff below
    // matches it.
    if (!shower.waterBeforeWash) s.EffectOn(shower.effect);
    s.Pose4(20);
    s.Closing();
    s.Dirtiness(-30);
    s.EffectOff(shower.effect);
}

// preferred: the index of the shower tried first.
void TakeShower(CVillager* v, int preferred) {
    CScript s(v);
    // The 3 equals the number of steps a shower run adds after its first Closing: Dirtiness(-30),
    // EffectOff and ReleaseReservations. Keep the two in step when adding one there.
    s.KeepForClosing(3);
    s.Caption(eString_TakingShower);
    const Shower& first = kShowers[preferred];
    // With preferred 1 this is row 0, and with preferred 0 it is row 1.
    const Shower& second = kShowers[1 - preferred];
    if (IsFree(first)) {
        RunShower(s, first);
    } else if (IsFree(second)) {
        RunShower(s, second);
    } else {
        // Neither shower can be used: nothing is claimed and dirtiness stays as it was.
        s.WalkToSpot(eSpot::BathroomDoor);
        s.PoseShakingHead(0, 3);
    }
    // The way without a shower has not called Closing yet; after RunShower this is the second
    // call.
    s.Closing();
    s.ReleaseReservations();
    s.Start();
}

void ActivityTakeShower(CVillager* v) { TakeShower(v, 0); }
void ActivityTakeUpgradedShower(CVillager* v) { TakeShower(v, 1); }

// Goes to the first shower's front and switches its effect off by fixed number, without asking
// whether it is on or claiming the entry.
void ActivityTurnOffShower(CVillager* v) {
    CScript s(v);
    s.Caption(eString_TurningOffShower);
    s.WalkToSpot(eSpot::BathroomDoor);
    s.Pose(16, 3);
    s.WalkToSpot(eSpot::ShowerFront);
    s.Pose(12, 2 + Draw(2));
    s.EffectOff(kShowerEffect);
    s.Start();
}

// 43: the first free bathroom sink, else the kitchen tap (nothing claimed).
void ActivityWashWhenUnwell(CVillager* v) {
    CScript s(v);
    s.Caption(eSayNotFeelWell);
    const SinkRow* sink = nullptr;
    // The loop ends as soon as a sink is set, so row 0 wins when both are free.
    for (int i = 0; i < 2 && !sink; ++i)
        if (CScript::IsEntryFree(kSinkRows[i].entry)) sink = &kSinkRows[i];
    if (sink) {
        // Again the count of steps after Closing, here ReleaseReservations and EffectOff.
        s.KeepForClosing(2);
        s.ClaimEntry(sink->entry);
        s.WalkToSpot(eSpot::BathroomDoor, kStroll);
        s.WalkToSpot(sink->spot, kStroll);
        s.EffectOn(sink->tapEffect);
        s.Work(3 + Draw(3));
        s.WalkToSpot(eSpot::BathroomDoor, kStroll);
        s.Closing();
        s.ReleaseReservations();
        s.EffectOff(sink->tapEffect);
    } else {
        // No entry is claimed here, so this way needs neither Closing nor ReleaseReservations.
        s.WalkToSpot(eSpot::KitchenSink, kStroll);
        s.EffectOn(kKitchenTap);
        s.Work(5 + Draw(8));
        s.EffectOff(kKitchenTap);
    }
    s.Start();
}

const int kStrings[] = {eString_FixingHose, eString_PickingUpSock, eString_PickingUpTheSocks,
                        eString_ThrowingAwayWrapper, eString_PullingWeed, eString_CleaningWebs,
                        eString_CleaningDirtSmudge, eString_TakingShower, eString_TurningOffShower,
                        eString_ConfusedTrashIsFull, eSayNotFeelWell};
const int kSounds[] = {kDirtSound, eSound_TrashcanLid, eSound_Wrapper};
// Plain numbers, so a change to kKitchenTap (16) or kShowerEffect (41) must be repeated here.
const int kEffects[] = {1, 2, 16, 41, 71};
const int kItems[] = {eItem_SecondBathroom};

}  // namespace

// The five clean-ups must use WithParam, as the catalogue lists their ids as parameter ids and
// Plain would be refused. The answers are ignored here because the registrar logs and counts
// refusals itself.
void RegisterBathroomScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_TakeUpgradedShower, ActivityTakeUpgradedShower);
    r.Plain(eActivity_WashWhenUnwell, ActivityWashWhenUnwell);
    r.WithParam(eActivity_PickUpSock, ActivityPickUpSock);
    r.WithParam(eActivity_ThrowAwayWrapper, ActivityThrowAwayWrapper);
    r.WithParam(eActivity_PullWeed, ActivityPullWeed);
    r.WithParam(eActivity_CleanCobwebs, ActivityCleanCobwebs);
    r.WithParam(eActivity_CleanDirtSmudge, ActivityCleanDirtSmudge);
    r.Plain(eActivity_TakeShower, ActivityTakeShower);
    r.Plain(eActivity_TurnOffShower, ActivityTurnOffShower);
    r.Plain(eActivity_TapeLeakyHose, ActivityTapeLeakyHose);
    r.Plain(eActivity_PutSocksInBasket, ActivityPutSocksInBasket);
}

// A const object at namespace scope is private to its file by default; extern lets AllScriptUses
// reach it.
extern const CScriptUses kBathroomScriptUses{
    .file = "bathroom", .strings = kStrings, .sounds = kSounds, .effects = kEffects, .items = kItems};
