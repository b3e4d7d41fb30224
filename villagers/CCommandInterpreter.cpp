/*
 * Carries out the commands in a villager's queue. InstallHandlers fills the shared handler table
 * with a start and an update function per command, and Connect also makes the villager links drive
 * UpdateFrame. Start functions set up the villager and, for timed commands, add the current time
 * to a14; one-shot commands act in their update and mark themselves finished there. The larger
 * steps, such as courtship, conception, removal and tidying, are methods of CCommandInterpreter
 * that the handlers call. They share the villager manager, the reserved slots in the game state
 * and the optional links, which may be unset.
 */
#include "villagers/CCommandInterpreter.h"

#include <cstring>

#include "activities/theActivityIds.h"
#include "core/theAchievements.h"
#include "core/theFoodPantry.h"
#include "core/theGameState.h"
#include "core/theStatistics.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "events/CCollectableItem.h"
#include "services/theSoundBank.h"
#include "services/theStatusLine.h"
#include "services/theStringIds.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerCommand.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerManager.h"
#include "villagers/CVillagerMovement.h"
#include "world/CDayNightLight.h"
#include "world/CEnvironment.h"
#include "world/CEnvironmentalSound.h"
#include "world/CFloatingAnim.h"
#include "world/CFurnitureManager.h"
#include "world/CWalkMap.h"
#include "world/CWeather.h"

namespace {

using Handler = CVillagerCommandHandlers::Handler;
using C = CVillagerCommand;
using V = CVillager;

// String ids of the courtship refusals.

constexpr int32_t kAdultAge = 360;
constexpr int32_t kNoAgeLimit = CVillagerManager::kNoLimit;
constexpr int32_t kAnyGender = -1;
// Used while no freeChildPlaces link is set; three places are just enough for BecomePregnant to
// allow triplets.
constexpr int kDefaultFreeChildPlaces = 3;

// ---- Small shared steps ------------------------------------------------------------------

void MakeTimed(C& c, uint32_t now) { c.a14 += now; }

void Stop(V& v) {
    v.vx = v.vy = 0;  // the remainders stay
}

void Play(V& v, int32_t animation) { v.animPlayer.Play(animation, false, 0.0f); }

// The built-in animation of the command's row.
void PlayRowAnim(V& v, const C& c) { Play(v, TraitsOf(c.id).animation); }

void PlayFromWords(V& v, const C& c) {
    // Unpacks the raw words: the low byte of a2 is a flag, and a3 holds the bits of a float, not a
    // number to convert.
    v.animPlayer.Play(c.a1, (c.a2 & 0xFF) != 0, C::BitsFloat(c.a3));
}

theGameState* State() { return theGameState::Peek(); }

void AddAchievement(int id, int amount) { theAchievements::Get().AddProgress(id, amount); }

// ---- Pose ------------------------------------------------------------------------------------

constexpr int32_t kAnyFacing = -2;

void StartPose(V& v, C& c, uint32_t now) {
    // Adds the current time to a14, turning a duration into a point in time. It must happen once
    // per command, since a second call would add the time again.
    MakeTimed(c, now);
    Stop(v);
    v.animPlayer.Stop();
    v.posture = c.a1;
    int32_t pose = 0, facing = 0;
    CAnimationLibrary::GetPostureInfo(c.a1, &pose, &facing);
    v.bodyPose = pose;
    // -2, asked for or given by the posture (the standing poses), is any of the four
    // diagonal facings.
    if (c.a2 != -1) facing = c.a2;
    // A wish of -1 in a2 kept the posture's own facing above. The value -2 becomes a random 0 to 3
    // here, and whatever is still outside 0 to 7 falls back to 2.
    if (facing == kAnyFacing) facing = RandomInt(4);
    if (facing < 0 || facing > 7) facing = 2;
    v.facing = facing;
    // A requested head that does not suit the facing is ignored, and the head stays as it was.
    if (c.a3 == -1 || c.a3 == -2) v.headDirection = CAnimationLibrary::RandomHeadForFacing(facing, false);
    else if (CAnimationLibrary::IsHeadAllowedForFacing(c.a3, facing)) v.headDirection = c.a3;
}

void UpdatePose(V& v, C&, uint32_t) {
    // These postures keep their head still; the others turn it at random in 5 of 100 updates.
    if (v.posture == 1 || v.posture == 5 || v.posture == 9) return;
    if (RandomInt(100) < 5) v.headDirection = CAnimationLibrary::RandomHeadForFacing(v.facing, false);
}

// StartPose has already made the command timed, so this must not do it again. The animation comes
// second because StartPose stops the player.
void StartShakeHead(V& v, C& c, uint32_t now) {
    StartPose(v, c, now);
    PlayRowAnim(v, c);
}

// ---- Timed animations ----------------------------------------------------------------------

// Commands that stop and play their row's animation for their time.
void StartTimedAnim(V& v, C& c, uint32_t now) {
    MakeTimed(c, now);
    Stop(v);
    PlayRowAnim(v, c);
}

void StartEmpty(V& v, C&, uint32_t) {
    Stop(v);
    v.animPlayer.Stop();
    v.SetCaptionFromString(CVillager::kNothingString);
}

void UpdateFinish(V&, C& c, uint32_t) { c.Finish(); }

void StartDance(V& v, C& c, uint32_t now) {
    MakeTimed(c, now);
    Stop(v);
    // A pregnant villager keeps the held prop while dancing.
    if (!v.IsPregnant()) v.SetHeldProp(-1);
    v.facing = 1;
    PlayRowAnim(v, c);
}

void UpdateDance(V& v, C&, uint32_t) { v.SpawnDust(); }

// Unlike StartTimedAnim this does not stop the villager, so any speed it has is kept.
void StartPlayAnim(V& v, C& c, uint32_t now) {
    MakeTimed(c, now);
    PlayFromWords(v, c);
}

// ---- Climb ------------------------------------------------------------------------------

void StartClimb(V& v, C& c, uint32_t) {
    Stop(v);
    v.frameCounter = 0;
    // A target equal to the present height counts as upward; the first step then overshoots and is
    // set back to the target.
    v.verticalDirection = c.a1 < v.verticalOffset ? -1 : 1;
    PlayRowAnim(v, c);
}

void UpdateClimb(V& v, C& c, uint32_t) {
    // Moves 4 units on every 14th update. From 0 to a target of 10 the steps are 4, 8 and 12, and
    // the last is cut back to 10 after 42 updates. The command pops itself, as its length depends
    // on the distance and not on a14.
    if (++v.frameCounter % 14 != 0) return;
    v.verticalOffset += 4 * v.verticalDirection;
    const bool reached = v.verticalDirection > 0 ? v.verticalOffset >= c.a1 : v.verticalOffset <= c.a1;
    if (!reached) return;
    v.verticalOffset = c.a1;
    v.PopCommand(true);
}

// ---- Courtship and invisibility --------------------------------------------------

void StartEmbrace(V& v, C&, uint32_t) { CCommandInterpreter::Court(v); }

// Counting from 0, the posture changes at the 16th update and the command ends at the 31st. The
// counter is put back to 0 because other commands, such as the climb, use it too.
void UpdateEmbrace(V& v, C&, uint32_t) {
    ++v.frameCounter;
    if (v.frameCounter > 15) v.posture = 3;
    if (v.frameCounter < 31) return;
    v.frameCounter = 0;
    v.PopCommand(true);
}

void StartHide(V& v, C& c, uint32_t now) {
    MakeTimed(c, now);
    Stop(v);
    // Stop leaves the fractions of movement in place, so they are cleared here separately.
    v.remainderX = v.remainderY = 0;
    v.posture = 4;
}

// ---- One-shot commands ---------------------------------------------------------------------

void UpdateHoldProp(V& v, C& c, uint32_t) {
    c.Finish();
    v.SetHeldProp(c.a1);
}

void UpdateDropProp(V& v, C& c, uint32_t) {
    c.Finish();
    v.SetHeldProp(-1);
}

void UpdateGameFlag(V&, C& c, uint32_t) {
    c.Finish();
    CCommandInterpreter::SetGameFlag(c.a1);
}

void UpdateCallChildren(V&, C& c, uint32_t) {
    c.Finish();
    g_VillagerManager.StartActivityForEmptyHandedKids(c.a10);
}

void UpdateReserveSpot(V& v, C& c, uint32_t) {
    c.Finish();
    theGameState* state = State();
    // Takes the entry over even if another villager holds it. It stays taken until the
    // reservations of this slot are released; -1 is what the autonomy filters read as free.
    if (state && c.a10 >= 0 && c.a10 < theGameState::kSpotReservations) state->spotReservations[c.a10] = v.slotIndex;
}

void UpdateReleaseReservations(V& v, C& c, uint32_t) {
    c.Finish();
    ReleaseSpotReservations(v.slotIndex);
}

void UpdateSpawnEffect(V&, C& c, uint32_t) {
    c.Finish();
    // The position here is absolute, while the next handler adds a2 and a3 to the villager's own
    // position.
    g_floatingAnims.Add(c.a1, c.a2, c.a3, 0, false, eFloatMotion_None, 4, false);
}

void UpdateSpawnEffectAtSelf(V& v, C& c, uint32_t) {
    c.Finish();
    g_floatingAnims.Add(c.a1, v.x + c.a2, v.y + c.a3, c.a4, false, eFloatMotion_None, 8, false);
}

void UpdatePlaySound(V& v, C& c, uint32_t) {
    c.Finish();
    // a2 carries the bits of a float. The slot index names the owner, which is how
    // UpdateStopSounds finds this villager's sounds.
    if (CEnvironmentalSound* sounds = CEnvironmentalSound::GetInstance())
        sounds->Start(c.a1, v.slotIndex, static_cast<uint32_t>(c.a3), v.x, v.y, 0.0f, C::BitsFloat(c.a2));
}

void UpdateStopSounds(V& v, C& c, uint32_t) {
    c.Finish();
    if (CEnvironmentalSound* sounds = CEnvironmentalSound::GetInstance()) sounds->StopOwner(v.slotIndex);
}

void UpdateNotice(V& v, C& c, uint32_t) {
    c.Finish();
    // Notices of villagers who are not selected are dropped, not kept for later.
    if (v.selected) theStatusLine::SetFromStringId(c.a1, -1);
}

// ---- Effects, objects, weather --------------------------------------------------------------

void StartEffectCmd(V&, C& c, uint32_t now) {
    // The timed form: the effect starts at once and the command lasts until its time.
    // UpdateEffectCmd below starts the same effect and finishes immediately.
    MakeTimed(c, now);
    g_Environment.StartEffect(c.a10);
}

void UpdateEffectCmd(V&, C& c, uint32_t) {
    c.Finish();
    g_Environment.StartEffect(c.a10);
}

void StartStopEffect(V&, C& c, uint32_t now) {
    MakeTimed(c, now);
    g_Environment.StopEffect(c.a10);
}

void UpdateStopEffect(V&, C& c, uint32_t) {
    c.Finish();
    g_Environment.StopEffect(c.a10);
}

void StartReplaceKind(V&, C& c, uint32_t) { g_WalkMap.ReplaceKind(c.a10, Code(eGround::Floor), false, true, 0, 0); }

void StartUseObject(V&, C& c, uint32_t now) {
    MakeTimed(c, now);
    g_furnitureManager.SetInUse(static_cast<uint32_t>(c.a10), true, c.a11);
}

void StartReleaseObject(V&, C& c, uint32_t now) {
    MakeTimed(c, now);
    g_furnitureManager.SetInUse(static_cast<uint32_t>(c.a10), false, 1);
}

void StartMoveEffect(V&, C& c, uint32_t now) {
    MakeTimed(c, now);
    g_Environment.SetEffectPosition(c.a10, c.a12, c.a13);
}

void StartSetWeather(V&, C& c, uint32_t now) {
    MakeTimed(c, now);
    g_Weather.SetWeather(c.a10, 0);
    g_Weather.QueueWeather(c.a10);
    // Weather kind 0 also lengthens the daylight.
    if (c.a10 == 0) g_DayNightLight.ExtendDaylight(180);
}

void StartFindUsePoint(V&, C& c, uint32_t now) {
    MakeTimed(c, now);
    FurnitureUsePoint point;
    g_furnitureManager.FindUsePoint(c.a10, c.a12, c.a13, point, true, c.a11);
    CUsePointResult* result = CUsePointResult::At(c.a15);
    // The result slot is written just on success, when the spot found is the one asked for.
    // Whoever reads it must have cleared "found" beforehand, or an older answer would look like a
    // new one.
    if (point.spot != c.a10 || !result) return;
    result->found = 1;
    result->x = point.x;
    result->y = point.y;
}

void StartTeleport(V& v, C& c, uint32_t now) {
    MakeTimed(c, now);
    // Writes the villager's own position, not the feet, so the coordinates must be meant for x and
    // y.
    v.x = c.a12;
    v.y = c.a13;
}

// ---- Needs and household ------------------------------------------------------------------

// The need commands: the change each makes, amount as pushed. Energy, hunger and health
// take a tenth of the way for an amount of 0.
using NeedChange = void (*)(CVillagerNeeds& n, int32_t amount);

// The change is a template argument, so each need command becomes a plain function that fits the
// handler table without carrying any data.
template <NeedChange change>
void UpdateNeed(V& v, C& c, uint32_t) {
    c.Finish();
    change(v.needs, c.a10);
}

// The amount of a need command pushed with 0: (100 - v) / 10 for a raise, v / 10 for a
// lowering, at least 1.
int32_t ZeroRule(bool raise, int32_t value) {
    // Energy 40 gives 6 for a raise and 4 for a lowering. Energy 95 gives 0 for a raise, which is
    // lifted to 1 so the command still has an effect.
    const int32_t amount = raise ? (100 - value) / 10 : value / 10;
    return amount < 1 ? 1 : amount;
}
// Any amount other than 0 is passed on unchanged, a negative one included.
int32_t Up(int32_t amount, int32_t value) { return amount ? amount : ZeroRule(true, value); }
int32_t Down(int32_t amount, int32_t value) { return amount ? amount : ZeroRule(false, value); }

void RaiseMood(CVillagerNeeds& n, int32_t a) { n.AdjustMood(a); }
void LowerMood(CVillagerNeeds& n, int32_t a) { n.AdjustMood(-a); }
void RaiseHappiness(CVillagerNeeds& n, int32_t a) { n.AdjustHappiness(a); }
void LowerHappiness(CVillagerNeeds& n, int32_t a) { n.AdjustHappiness(-a); }
void RaiseEnergy(CVillagerNeeds& n, int32_t a) { n.AdjustEnergy(Up(a, n.energy)); }
void LowerEnergy(CVillagerNeeds& n, int32_t a) { n.AdjustEnergy(-Down(a, n.energy)); }
void RaiseHunger(CVillagerNeeds& n, int32_t a) { n.AdjustHunger(Up(a, n.hunger)); }
void LowerHunger(CVillagerNeeds& n, int32_t a) {
    const int32_t amount = Down(a, n.hunger);
    // Eating takes half the amount from the pantry, rounded toward zero: lowering hunger by 15
    // uses 7 food, and by 1 uses none. The amount is worked out once, before the hunger changes,
    // so both lines agree.
    if (amount > 0) theFoodPantry::Get().AddFood(-amount / 2);
    n.AdjustHunger(-amount);
}
void RaiseHealth(CVillagerNeeds& n, int32_t a) { n.AdjustHealth(Up(a, n.health), CVillagerNeeds::kNoCause); }
void LowerHealth(CVillagerNeeds& n, int32_t a) { n.AdjustHealth(-Down(a, n.health), CVillagerNeeds::kNoCause); }
void RaiseDirtiness(CVillagerNeeds& n, int32_t a) { n.AdjustDirtiness(a); }
void LowerDirtiness(CVillagerNeeds& n, int32_t a) { n.AdjustDirtiness(-a); }
void RaiseBladder(CVillagerNeeds& n, int32_t a) { n.AdjustBladder(a); }
void LowerBladder(CVillagerNeeds& n, int32_t a) { n.AdjustBladder(-a); }

void UpdateAddTrash(V&, C& c, uint32_t) {
    c.Finish();
    if (theGameState* state = State()) state->AddTrash(c.a10);
}

void UpdateEmptyTrash(V&, C& c, uint32_t) {
    c.Finish();
    if (theGameState* state = State()) state->EmptyTrash();
}

void StartCheckMail(V& v, C& c, uint32_t now) {
    // The link is optional; without it the villager still plays the animation for the full time.
    if (const auto& f = CCommandInterpreterLinks::Get().requestCheckMail) f();
    MakeTimed(c, now);
    PlayFromWords(v, c);
}

void StartLetterHome(V& v, C& c, uint32_t now) {
    if (const auto& f = CCommandInterpreterLinks::Get().requestLetterHome) f(v.slotIndex);
    MakeTimed(c, now);
    PlayFromWords(v, c);
}

void UpdateWorkShift(V& v, C& c, uint32_t) {
    c.Finish();
    // Asks for the same tip that CCareer::RollWorkSuccess checks; once it has been shown, work
    // attempts can fail.
    CVillagerLinks::RequestTip(eTTipInfo20);
    v.career.DoWorkShift(v, true, false);
}

void UpdateAchievement(V& v, C& c, uint32_t) {
    c.Finish();
    AddAchievement(c.a10, 1);
    // The collecting achievements take the item the villager walked to.
    static constexpr int32_t kItemGroups[][2] = {{59, 115}, {62, 121}, {65, 131}, {68, 125}};
    // The pairs of achievement and item group must match those in UpdateTidyUp and
    // UpdateTidyGarden. Sweep reserves the item, and this step removes it when the achievement is
    // reached.
    for (const auto& row : kItemGroups)
        if (row[0] == c.a10) CCollectableItem::RemoveReservedItem(row[1], v.slotIndex);
}

void UpdateConceive(V& v, C& c, uint32_t) {
    c.Finish();
    CCommandInterpreter::Conceive(v);
}

void UpdateDisruptAdults(V&, C& c, uint32_t) {
    c.Finish();
    // Limited to household members of age 280 and up.
    g_VillagerManager.StartActivityForHousehold(eActivity_BeDisrupted, 280, kNoAgeLimit, kAnyGender, nullptr, 0);
}

void UpdateScatterClothes(V&, C& c, uint32_t) {
    c.Finish();
    CCollectableItem::SpawnMessItems(1);
}

void UpdateStreakB(V&, C& c, uint32_t) {
    c.Finish();
    if (theGameState* state = State()) state->SetStreakFlagB();
}

void UpdateStreakA(V&, C& c, uint32_t) {
    c.Finish();
    if (theGameState* state = State()) state->SetStreakFlagA();
}

void StartRemove(V& v, C& c, uint32_t now) {
    MakeTimed(c, now);
    CCommandInterpreter::Remove(v);
}

void StartSpawnCopy(V& v, C& c, uint32_t now) {
    g_VillagerManager.SpawnCopy(v);
    MakeTimed(c, now);
    PlayFromWords(v, c);
}

void UpdateDespawn(V& v, C& c, uint32_t) {
    c.Finish();
    // Frees the slot and nothing more; the life event, the link and the deselection belong to
    // Remove.
    v.inUse = 0;
}

HouseholdEntry* SockEntry() {
    theGameState* state = State();
    return state ? &state->household[CCommandInterpreter::kSockEntry] : nullptr;
}

void StartPickUpSock(V& v, C& c, uint32_t now) {
    MakeTimed(c, now);
    // The entry counts the socks of the present round; StartFinishSockRound reads the count and
    // resets it.
    if (HouseholdEntry* socks = SockEntry()) ++socks->value;
    CCollectableItem::RemoveReservedItem(115, v.slotIndex);
}

void StartFinishSockRound(V&, C& c, uint32_t now) {
    MakeTimed(c, now);
    HouseholdEntry* socks = SockEntry();
    if (!socks) return;
    // Read before the reset below. All three achievements get the whole round's count, so five
    // socks add 5 to each.
    const int amount = static_cast<int>(socks->value);
    for (int id : {59, 60, 61}) AddAchievement(id, amount);
    socks->value = 0;
    socks->flag = 1;
}

void UpdateStartActivity(V& v, C& c, uint32_t) {
    c.Finish();
    // A full zero-filled block: whatever the pusher gave, nothing past it is read.
    CActivityParam parameter = CActivityParam::None();
    c.GetParamWords(parameter.words);
    // The id and the parameter words are copied out first, because clearing the queue discards the
    // command that c refers to.
    const int32_t activity = c.a1;
    v.ClearCommandQueue(false);
    v.StartActivity(activity, parameter);
}

void StartHouseholdActivity(V&, C& c, uint32_t now) {
    MakeTimed(c, now);
    g_VillagerManager.StartActivityForHousehold(c.a10, kNoAgeLimit, kNoAgeLimit, kAnyGender, nullptr, 0);
}

void UpdateHouseholdActivity(V&, C& c, uint32_t) {
    c.Finish();
    const int32_t activity = c.a10;
    g_VillagerManager.StartActivityForHousehold(activity, kNoAgeLimit, kNoAgeLimit, kAnyGender, nullptr, 0);
}

void UpdateTidyUp(V& v, C& c, uint32_t) {
    static constexpr int kGroups[] = {121, 115, 131};
    static constexpr int kAchievements[] = {62, 59, 65};
    // A successful Sweep has put new commands ahead of this one, so it stays unfinished and runs
    // again after them. It finishes once no item of the three groups can be reserved. The two
    // arrays go together by index, and their order is the order of preference.
    if (!CCommandInterpreter::Sweep(v, kGroups, kAchievements, 3)) c.Finish();
}

void UpdateTidyGarden(V& v, C& c, uint32_t) {
    static constexpr int kGroups[] = {125};
    static constexpr int kAchievements[] = {68};
    if (!CCommandInterpreter::Sweep(v, kGroups, kAchievements, 1)) c.Finish();
}

// ---- The table -----------------------------------------------------------------------------

struct HandlerRow {
    eCommand id;
    Handler start;
    Handler update;
};

// Each entry of the command list becomes one row, so a new command is added there, with its
// handlers defined above this point. The other columns of the list are ignored here.
const HandlerRow kHandlers[] = {
#define KIV_COMMAND(id, name, start, update, ends, anim, words) {eCommand::name, start, update},
#include "villagers/theCommandList.h"
#include "world/GroundKinds.h"
#include "world/SpotCodes.h"
#undef KIV_COMMAND
};

// Refusal of a courtship, or 0 when the couple agrees.
int CourtshipRefusal(const V& v, const V& partner) {
    // The first reason that applies is the one shown, so the order decides which message the
    // player sees. The random tests come last and are not drawn for an impossible couple.
    if (partner.needs.health <= 0) return eSayIsDead;
    if (partner.identity.gender == v.identity.gender) return eSaySameGender;
    if (partner.needs.IsIll() || v.needs.IsIll()) return eSaySickCannotMate;
    if (partner.identity.age < kAdultAge || v.identity.age < kAdultAge) return eSayTooYoung;
    if (partner.IsPregnant() || v.IsPregnant()) return eSayAlreadyPregnant;
    const int32_t roll = RandomInt(100);
    // Rolls 34 to 99 let hunger matter, and just after the tip has been shown; one partner above
    // 55 is then enough to refuse.
    if (roll > 33 && CVillagerLinks::IsTipShown(eTTipInfo28)) {
        if (v.needs.hunger > 55 || partner.needs.hunger > 55) return eSayConcernedFood;
    }
    // Each partner adds 0 at a wish of 100 and 5 at 0. With both at 50, d is 3 + 3 = 6, and in a
    // household of 4 the limit is 60 + 20 = 80, a refusal in 80 of 115 draws. Larger households
    // make refusal likelier.
    const int32_t d = (5 - partner.needs.wantsChildren / 20) + (5 - v.needs.wantsChildren / 20);
    const int32_t household = g_VillagerManager.CountHouseholdWithUnborn();
    if (RandomInt(115) < 10 * d + 10 * (household - 2)) return eSayNoClick;
    return 0;
}

// A bed, couch or other place for the couple; false when none can be reserved.
bool FindCouplePlace(V& v) {
    // Tried in this order; a kind of place that cannot be found or reserved gives way to the next.
    static constexpr eSpot kSpots[] = {eSpot::Bed, eSpot::ReadingSeat, eSpot::ChildrensBed, eSpot::Hammock};
    const WorldPoint feet = v.GetFeetPos();
    for (eSpot spot : kSpots) {
        FurnitureUsePoint found, reserved;
        if (!g_furnitureManager.FindUsePoint(Code(spot), feet.x, feet.y, found, true, 0)) continue;
        if (!g_furnitureManager.ReserveUsePoint(Code(spot), v.slotIndex, reserved, true, 0, false)) continue;
        // Both points are handed over: one from the search near the villager, the other from the
        // reservation made in this villager's name.
        g_VillagerManager.SetConceptionPoints(WorldPoint{found.x, found.y}, WorldPoint{reserved.x, reserved.y});
        return true;
    }
    return false;
}

// Spawns one more baby of a multiple birth from its sibling: -1 when it cannot.
int SpawnSibling(int siblingSlot, int recordIndex) {
    // The caller must pass the slot of an existing baby and have a game state, since neither is
    // tested here. BecomePregnant checks the state before it gets this far.
    CVillager* sibling = g_VillagerManager.GetVillager(siblingSlot);
    const int slot = g_VillagerManager.SpawnTwin(*sibling);
    if (slot < 0) return -1;
    State()->reservedVillagerSlots[recordIndex] = slot;
    if (const auto& add = CCommandInterpreterLinks::Get().addChild) add(slot);
    // The slot is remembered in reservedVillagerSlots above while the baby itself is marked as not
    // in use. The addChild link runs before that.
    g_VillagerManager.GetVillager(slot)->inUse = 0;
    return slot;
}

}  // namespace

// ---- Links -----------------------------------------------------------------------------------

CCommandInterpreterLinks& CCommandInterpreterLinks::Get() {
    static CCommandInterpreterLinks links;
    return links;
}

int CCommandInterpreterLinks::FreeChildPlaces() {
    const auto& f = Get().freeChildPlaces;
    return f ? f() : kDefaultFreeChildPlaces;
}

CUsePointResult* CUsePointResult::At(int32_t handle) {
    static CUsePointResult results[kSlots];
    // Handles count from 1, so 0 gives no result. The slots are shared by the whole game, and two
    // commands using one handle overwrite each other.
    if (handle < 1 || handle > kSlots) return nullptr;
    return &results[handle - 1];
}

// ---- Installation ------------------------------------------------------------------------------

void CCommandInterpreter::InstallHandlers() {
    CVillagerCommandHandlers& table = CVillagerCommandHandlers::Get();
    // Emptied first, so no handler from an earlier installation survives for a command without a
    // row.
    table.Clear();
    for (const HandlerRow& row : kHandlers) {
        table.Start(row.id) = row.start;
        table.Update(row.id) = row.update;
    }
}

void CCommandInterpreter::Connect() {
    InstallHandlers();
    CVillagerLinks::Get().updateVillager = [](CVillager& v) { v.UpdateFrame(); };
}

// ---- Needs and flags ---------------------------------------------------------------------------

void CCommandInterpreter::SetGameFlag(int32_t value) {
    // Value 7 is a tip request and sets no flag. Otherwise values from kFirstOneTimeFlag to 19
    // mark the household entry, and anything else is ignored.
    if (value == 7) {
        CVillagerLinks::RequestTip(eTTipStandAloneWorkFail);
        return;
    }
    if (value < kFirstOneTimeFlag || value > 19) return;
    if (theGameState* state = State()) state->household[value].flag = 1;
    if (value == 19) AddAchievement(31, 1);
}

// ---- Courtship ---------------------------------------------------------------------------------

void CCommandInterpreter::Court(CVillager& v) {
    Stop(v);
    Play(v, 9);
    const WorldPoint feet = v.GetFeetPos();
    // The villager itself is passed along so that the search does not find it as its own partner.
    CVillager* partner = g_VillagerManager.FindPosingVillagerAtWorldPoint(feet.x, feet.y, &v);
    // Cleared before the partner is checked, so the villager ends with an empty queue when nobody
    // is there. The running command is gone after this line, and the caller must not use it.
    v.ClearCommandQueue(false);
    if (!partner) return;
    partner->ClearCommandQueue(false);
    if (const int refusal = CourtshipRefusal(v, *partner)) {
        CVillagerLinks::RequestTip(eTTipStandAloneBreedFail);
        theStatusLine::SetFromStringId(refusal, -1);
        partner->StartActivity(eActivity_Argue);
        v.StartActivity(eActivity_Argue);
        return;
    }
    theSubsystemLinks::PlaySound(eSound_Kiss);
    // The place is sought after both have agreed; this failure makes them shake their heads
    // instead of arguing.
    if (!FindCouplePlace(v)) {
        partner->StartActivity(eActivity_ShakeHead);
        theStatusLine::SetText("They need a couch or a bed...");
        v.StartActivity(eActivity_ShakeHead);
        return;
    }
    partner->StartActivity(eActivity_MakeBaby);
    v.StartActivity(eActivity_MakeBaby);
}

// ---- Conception --------------------------------------------------------------------------------

void CCommandInterpreter::Conceive(CVillager& v) {
    CVillager* woman = g_VillagerManager.FindWorkingWoman();
    CVillager* man = g_VillagerManager.FindWorkingMan();
    // Just a villager of gender 1 goes on. A couple has two genders, so when both partners run
    // this command there is a single roll.
    if (!woman || !man || v.identity.gender != 1) return;
    if (!woman->needs.RollConception(woman->identity.age, man->identity.age, man->needs.fertility)) {
        // A failed roll sets the earliest time for the next conception and costs both partners
        // mood and happiness.
        if (theGameState* state = State()) state->nextConceptionTime = VillagerNow() + kConceptionRetrySeconds;
        for (CVillager* p : {woman, man}) {
            p->needs.AdjustMood(-50);
            p->needs.AdjustHappiness(-3);
        }
        return;
    }
    // The father is the man the woman conceived with.
    if (!woman->BecomePregnant(man->slotIndex, man->identity.firstName, man->identity.headLook,
                               man->identity.bodyLook, 0))
        return;
    // Slot 0 is filled by BecomePregnant, so this has to come after it succeeded.
    if (theGameState* state = State()) state->QueueLifeEvent(2, state->reservedVillagerSlots[0], -1);
    g_VillagerManager.StartActivityForHousehold(eActivity_CelebrateNewBaby, kNoAgeLimit, kNoAgeLimit, kAnyGender, nullptr, 0);
    for (CVillager* p : {woman, man}) {
        p->needs.AdjustMood(300);
        // The wish is divided first and loses its remainder: 70 gives 3 steps and 15 happiness,
        // and below 20 nothing is added.
        p->needs.AdjustHappiness(5 * (p->needs.wantsChildren / 20));
    }
}

bool CVillager::BecomePregnant(int32_t fatherSlot, const char* fatherName, int32_t fatherHeadLook,
                               int32_t fatherBodyLook, int32_t) {
    theGameState* state = theGameState::Peek();
    const int free = CCommandInterpreterLinks::FreeChildPlaces();
    // All refusals come before the first write, so a false result leaves the pregnancy fields and
    // the reserved slots untouched.
    if (free < 1 || !state) return false;
    // Without a household slot no baby can be spawned: nothing is recorded.
    if (g_VillagerManager.FindFreeHouseholdSlot() < 0) {
        kivLog::Write("No household slot for a baby of %s", identity.firstName);
        return false;
    }
    int32_t bonus = 0;
    // Fertility counts above 85: parents at 95 and 90 give a bonus of 10 + 5 = 15.
    for (const CVillager* parent : {g_VillagerManager.FindWorkingWoman(), g_VillagerManager.FindWorkingMan()})
        if (parent && parent->needs.fertility > 85) bonus += parent->needs.fertility - 85;

    needs.pregnancyStart = needs.upkeepStep;
    identity.pregnancyFatherSlot = fatherSlot;
    // Zeroing the whole field and copying at most size - 1 characters guarantees a closing zero
    // for a long name and leaves nothing of an older one.
    std::memset(identity.pregnancyFatherName, 0, sizeof identity.pregnancyFatherName);
    if (fatherName) std::strncpy(identity.pregnancyFatherName, fatherName, sizeof identity.pregnancyFatherName - 1);
    identity.pregnancyFatherHeadLook = fatherHeadLook;
    identity.pregnancyFatherBodyLook = fatherBodyLook;

    int32_t count = 1;
    // Without a bonus 7 of 100 pregnancies are multiple, and 25 of 100 of those are triplets; a
    // bonus of 15 makes it 22 and 40. Twins need two free places and triplets three, or the number
    // is cut to fit.
    if (RandomInt(100) < bonus + 7 && free >= 2) {
        const int32_t roll = RandomInt(100);
        count = roll >= bonus + 25 || free < 3 ? 2 : 3;
    }
    // The planned number, which stands while the babies are spawned; it is replaced below by the
    // number that really got a slot.
    needs.babyCount = count;
    const int gender = g_VillagerManager.CountHouseholdWithUnborn() < 7 ? g_VillagerManager.ChooseBabyGender() : -1;

    const int first = g_VillagerManager.SpawnVillagerWithParents(
        identity.familyValue, gender, CCommandInterpreter::kBabyAge, identity.pregnancyFatherName, identity.firstName,
        fatherBodyLook, fatherHeadLook, identity.bodyLook, identity.headLook, CCommandInterpreter::kBabyX,
        CCommandInterpreter::kBabyY, false);
    state->reservedVillagerSlots[0] = first;
    // Cleared so that slots from an earlier pregnancy are not taken for siblings of this baby.
    state->reservedVillagerSlots[1] = state->reservedVillagerSlots[2] = -1;
    if (const auto& add = CCommandInterpreterLinks::Get().addChild) add(first);
    g_VillagerManager.GetVillager(first)->inUse = 0;

    // Twins and triplets that find no slot are not counted.
    int born = 1;
    // The third baby is copied from the second, so it is tried just when the second exists.
    if (count >= 2 && SpawnSibling(first, 1) >= 0) born = 2;
    if (born == 2 && count == 3 && SpawnSibling(state->reservedVillagerSlots[1], 2) >= 0) born = 3;
    needs.babyCount = born;

    if (born == 1) AddAchievement(9, 1);
    if (born == 2) AddAchievement(10, 1);
    if (born == 3) AddAchievement(11, 1);
    // These two count babies, while the achievement chosen above counts the birth once by its
    // size.
    AddAchievement(12, born);
    AddAchievement(13, born);
    theStatistics& stats = theStatistics::Get();
    stats.SetWord(theStatistics::eStat_Babies, stats.GetWord(theStatistics::eStat_Babies) + born);
    return true;
}

// ---- Removal and sweeps ------------------------------------------------------------------------

void CCommandInterpreter::Remove(CVillager& v) {
    // The event and the link come first, while the villager's record is still in use.
    if (theGameState* state = State()) state->QueueLifeEvent(4, v.slotIndex, -1);
    if (const auto& gone = CCommandInterpreterLinks::Get().onMemberGone) gone(v);
    if (v.selected) g_VillagerManager.DeselectAll();
    // A copy made by SpawnCopy goes together with its villager; -1 means there is none.
    if (v.copySlot != -1) g_VillagerManager.GetVillager(v.copySlot)->inUse = 0;
    v.inUse = 0;
}

bool CCommandInterpreter::Sweep(CVillager& v, const int* groups, const int* achievements, int count) {
    for (int i = 0; i < count; ++i) {
        int32_t x = 0, y = 0;
        // Groups are tried in order, so a later group is reached when nothing in the earlier ones
        // can be reserved. The reservation is held under this villager and ends when
        // UpdateAchievement removes the item.
        if (!CCollectableItem::ReserveNearest(&v, groups[i], &x, &y)) continue;
        // The queue then runs walk, bend, achievement and this sweep again.
        v.PushAchievementProgress(achievements[i], 1);
        v.PushBend(2, 1);
        // Pushed last because it must run first: each push goes in front of the commands already
        // waiting.
        v.PushWalkTo(x, y, 240, 1);
        // The head of the queue is now the walk, so it has to be started here in place of the
        // sweep that was running.
        v.StartCommand();
        return true;
    }
    // Nothing was pushed, and the caller finishes the command.
    return false;
}
