/*
 * Picks what an idle villager does next and replaces requested activities while certain effects
 * run. ConnectToGame plugs these functions into the villager links, so it has to run before the
 * links are used. For a choice, FromGame gathers the house into a CAutonomyWorld, PickActivity
 * passes the villager's rules through IsCandidate and WeighCandidate and draws one by weight, and
 * Choose starts it. SubstituteActivity works apart from that, on an activity that has already been
 * asked for. ResumeAfterLoad and DoOfflineWork make up for time the game was not running; the
 * first holds the catching-up flag while it works.
 */
#include "villagers/CAutonomy.h"

#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "engine/kivRandom.h"
#include "villagers/CActivityRule.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerManager.h"
#include "world/CDayNightLight.h"
#include "world/CEnvironment.h"
#include "world/CItemCatalog.h"
#include "world/CWalkMap.h"
#include "world/CWeather.h"
#include "world/SpotCodes.h"

namespace {

constexpr int32_t kGrownUpAge = 280;

// An unset query gives the fallback. The callers choose it so that rules needing an effect, an
// owned item or a house spot are refused, while rules needing a free spot or nobody at an activity
// pass.
bool Ask(const std::function<bool(int)>& f, int value, bool fallback) { return f ? f(value) : fallback; }

bool IsOneOf(int id, std::initializer_list<int> ids) {
    for (int k : ids)
        if (k == id) return true;
    return false;
}

// A need window: a bound of 0 takes no part.
bool InWindow(int32_t value, int32_t minimum, int32_t maximum) {
    // Both bounds are inclusive. With minimum 20 and maximum 0, 20 and everything above it pass; a
    // maximum of 0 cannot mean "exactly zero", because it switches the bound off.
    return (minimum == 0 || value >= minimum) && (maximum == 0 || value <= maximum);
}

// Strict comparison, unlike InWindow: a value equal to the threshold gives no boost, and a
// threshold of 0 switches the test off.
bool Above(int32_t value, int32_t threshold) { return threshold != 0 && value > threshold; }
bool Below(int32_t value, int32_t threshold) { return threshold != 0 && value < threshold; }

bool TimeOfDayFits(const CActivityRule& r, const CAutonomyWorld& w) {
    if (r.dayOnly && !w.daytimeOrDusk) return false;
    if (r.nightOnly && w.daytimeOrDusk) return false;
    if (r.morningOnly && !w.morning) return false;
    if (r.middayOnly && !w.midday) return false;
    if (r.eveningOnly && !w.evening) return false;
    // Late night needs both darkness and an hour of 22.0 or later, so a dark 21.5 is refused.
    return !r.lateNightOnly || (!w.daytimeOrDusk && w.hourOfDay >= 22.0f);
}

bool NeedsFit(const CVillager& v, const CActivityRule& r) {
    const CVillagerNeeds& n = v.needs;
    return InWindow(n.energy, r.energyMin, r.energyMax) && InWindow(n.happiness, r.happinessMin, r.happinessMax) &&
           InWindow(n.hunger, r.hungerMin, r.hungerMax) && InWindow(n.health, r.healthMin, r.healthMax) &&
           InWindow(n.dirtiness, r.dirtinessMin, r.dirtinessMax) && InWindow(n.bladder, r.bladderMin, r.bladderMax);
}

// The world filters: weather, effects, first owned item, spot groups, exclusive activity.
bool WorldFits(const CActivityRule& r, const CAutonomyWorld& w) {
    // Weather filters use -1 for "no filter" because 0 is a real weather kind; the effect, item
    // and spot group filters below use 0 for that.
    if (r.requiredWeather != -1 && w.weather != r.requiredWeather) return false;
    if (r.excludedWeather != -1 && w.weather == r.excludedWeather) return false;
    if (r.requiredEffect != 0 && !Ask(w.isEffectActive, r.requiredEffect, false)) return false;
    if (r.excludedEffect != 0 && Ask(w.isEffectActive, r.excludedEffect, false)) return false;
    if (r.requiredOwnedItemFirst != 0 && !Ask(w.isOwned, r.requiredOwnedItemFirst, false)) return false;
    if (r.freeSpotGroup != 0 && !Ask(w.isSpotGroupFree, r.freeSpotGroup, true)) return false;
    // The fallback of true makes an unset query count the group as free, which refuses a rule that
    // wants it occupied.
    if (r.occupiedSpotGroup != 0 && Ask(w.isSpotGroupFree, r.occupiedSpotGroup, true)) return false;
    return r.exclusiveActivity == 0 || !Ask(w.isSomeoneDoing, r.exclusiveActivity, false);
}

// All flagged diseases must be present here, while IsBoosted is content with one. A rule with a
// disease need that passes this filter is therefore boosted as well.
bool DiseasesFit(const CVillager& v, const CActivityRule& r) {
    for (int d = 0; d < CActivityRule::kDiseases; ++d)
        if (r.needsDisease[d] && !v.needs.disease[d]) return false;
    return true;
}

// Age, illness, diseases, prone flags and pregnancy.
bool BodyFits(const CVillager& v, const CActivityRule& r) {
    const int32_t age = v.identity.age;
    if (r.minimumAge != 0 && age < r.minimumAge) return false;
    if (r.maximumAge != 0 && age > r.maximumAge) return false;
    const bool ill = v.needs.IsIll();
    if ((r.notWhenIll && ill) || (r.onlyWhenIll && !ill)) return false;
    if (!DiseasesFit(v, r)) return false;
    // Either prone flag satisfies the general need; the B need below accepts just proneB.
    if (r.needsProneFlag && !v.needs.proneA && !v.needs.proneB) return false;
    if (r.needsProneFlagB && !v.needs.proneB) return false;
    const bool pregnant = v.IsPregnant();
    return !(r.onlyPregnant && !pregnant) && !(r.notPregnant && pregnant);
}

// The household, career, walk-map and reservation filters.
bool HouseFits(const CVillager& v, const CActivityRule& r, const CAutonomyWorld& w) {
    if (r.needsJoblessMember && !w.hasJoblessMember) return false;
    if (r.needsPregnantAdult && w.pregnantAdults < 1) return false;
    // Group 0 means no job, so a required group of 0 selects jobless villagers and -1 is the value
    // that switches the filter off.
    const int group = v.career.GetCareerGroup();
    if (r.requiredCareerGroup != -1 && group != r.requiredCareerGroup) return false;
    if (r.excludedCareerGroup != -1 && group == r.excludedCareerGroup) return false;
    if (r.houseSpot != 0 && !Ask(w.hasSpot, r.houseSpot, false)) return false;
    if (r.requiredOwnedItem != -1 && !Ask(w.isOwned, r.requiredOwnedItem, false)) return false;
    // Refuses one combination: a villager with a job in a house that has the desk spot.
    if (r.joblessOrNoDesk && group != 0 && w.hasDeskSpot) return false;
    return r.freeSpot == 0 || Ask(w.isSpotEntryFree, r.freeSpot, true);
}

// One hit is enough, and several hits still give a single boost. Checks run from needs to
// diseases, working hours and tastes, and stop at the first match.
bool IsBoosted(const CVillager& v, const CActivityRule& r, const CAutonomyWorld& w, int id) {
    const CVillagerNeeds& n = v.needs;
    const bool needs = Below(n.health, r.healthBelow) || Above(n.health, r.healthAbove) ||
                       Below(n.energy, r.energyBelow) || Above(n.energy, r.energyAbove) ||
                       Below(n.hunger, r.hungerBelow) || Above(n.hunger, r.hungerAbove) ||
                       Below(n.dirtiness, r.dirtinessBelow) || Above(n.dirtiness, r.dirtinessAbove) ||
                       Below(n.bladder, r.bladderBelow) || Above(n.bladder, r.bladderAbove) ||
                       Below(n.happiness, r.happinessBelow) || Above(n.happiness, r.happinessAbove);
    if (needs) return true;
    for (int d = 0; d < CActivityRule::kDiseases; ++d)
        if (r.needsDisease[d] && n.disease[d]) return true;
    // These are the three ids that WorkRule returns. Their boost depends on the time alone, not on
    // the villager's career group, so both places must change together.
    if (IsOneOf(id, {71, 44, 75}) && w.daytimeOrDusk && !w.evening) return true;
    return (r.likedTopic != -1 && v.likes.Contains(r.likedTopic)) ||
           (r.dislikedTopic != -1 && v.dislikes.Contains(r.dislikedTopic));
}

// The mirror of the taste test in IsBoosted: disliking the liked topic, or liking the disliked
// one. WeighCandidate asks this second, so a boost for any reason outweighs it.
bool IsDampened(const CVillager& v, const CActivityRule& r) {
    return (r.likedTopic != -1 && v.dislikes.Contains(r.likedTopic)) ||
           (r.dislikedTopic != -1 && v.likes.Contains(r.dislikedTopic));
}

// The random draw comes after the state, time, household and age tests, so the 15 in 100 chance
// applies to each decision made while a letter is due. During catching up the letter is refused
// even on a lucky draw.
bool LetterHomeIsDue(const CVillager& v) {
    theGameState* state = theGameState::Peek();
    if (!state || !(state->nextLetterTime < VillagerNow())) return false;
    if (g_VillagerManager.FindVillagerDoing(CAutonomy::kLetterHome)) return false;
    if (v.identity.age < CAutonomy::kAdultActivityAge) return false;
    return RandomInt(100) < 15 && !state->IsCatchingUp();
}

void SetFastForward(bool on) {
    if (theGameState* state = theGameState::Peek()) state->SetCatchingUp(on);
}

}  // namespace

// ---- The house as one decision sees it ---------------------------------------------------

CAutonomyWorld CAutonomyWorld::FromGame() {
    CAutonomyWorld w;
    w.daytimeOrDusk = g_DayNightLight.IsDaytimeOrDusk();
    w.morning = g_DayNightLight.IsMorning();
    w.midday = g_DayNightLight.IsMidday();
    w.evening = g_DayNightLight.IsEvening();
    w.hourOfDay = g_DayNightLight.GetHourOfDay();
    w.weather = g_Weather.GetKind();
    w.hasJoblessMember = g_VillagerManager.HasJoblessMember(false);
    w.pregnantAdults = g_VillagerManager.CountPregnantAdults();
    w.hasDeskSpot = g_WalkMap.HasSpot(Code(eSpot::Bed));
    // The queries are stored as calls, not answers: they run when a rule asks, and see the game as
    // it is at that moment, unlike the plain fields filled above.
    w.isEffectActive = [](int effect) { return g_Environment.IsEffectActive(effect); };
    w.isOwned = [](int item) { return g_itemCatalog.IsOwned(item); };
    w.isSpotGroupFree = [](int group) { return g_VillagerManager.IsSpotGroupFree(group); };
    w.hasSpot = [](int spot) { return g_WalkMap.HasSpot(spot); };
    w.isSpotEntryFree = [](int entry) {
        const theGameState* state = theGameState::Peek();
        // No game state or an entry outside the table counts as free; otherwise -1 marks an entry
        // nobody has reserved.
        if (!state || entry < 0 || entry >= theGameState::kSpotReservations) return true;
        return state->spotReservations[entry] == -1;
    };
    w.isSomeoneDoing = [](int activity) { return g_VillagerManager.FindVillagerDoing(activity) != nullptr; };
    return w;
}

// ---- Activity start ----------------------------------------------------------------------

int CAutonomy::SubstituteActivity(const CVillager& v, int id, const std::function<bool(int)>& isEffectActive) {
    // Slots past the household leave before any random draw, so they do not advance the generator.
    if (v.slotIndex >= CVillager::kHouseholdSlots) return id;
    // Draws 81 to 99 keep the request, so emergencies are ignored 19 times in 100. Very hungry or
    // very unhealthy villagers also keep theirs, through the next test.
    if (RandomInt(100) >= 81) return id;
    if (id == 372 || id == 189 || v.needs.hunger >= 85 || v.needs.health <= 15) return id;
    auto on = [&](int effect) { return Ask(isEffectActive, effect, false); };
    // The tests run in sequence on the already changed id, so a later effect wins: with 32 and 31
    // both active, request 5 becomes 305 and then 306. Reordering these lines changes the
    // priorities.
    if (on(32) && id != 315) id = 305;
    if (on(31) && id != 316) id = 306;
    if ((on(28) || on(29)) && !IsOneOf(id, {317, 318, 78})) id = 307;
    if (on(27) && id != 319 && id != 320) id = 308;
    if (on(33) && id != 323) id = 312;
    if (on(26) && id == 98) id = 310;
    // Drawn even when none of the three effects is active, which keeps the number of draws up to
    // here the same for any set of effects.
    const bool ants = RandomInt(100) < 30;
    if (ants && (on(77) || on(78) || on(79)) && !IsOneOf(id, {314, 92, 79})) id = 379;
    // The last draw happens just for a listed id under effect 23, and replaces it 80 times in 100.
    // None of the substitutes assigned above is in the list, so an earlier substitution stands.
    if (on(23) && IsOneOf(id, {44, 87, 90, 93, 91, 189, 191, 192, 193, 201, 283}) && RandomInt(100) >= 20) id = 313;
    return id;
}

// ---- The chooser -------------------------------------------------------------------------

bool CAutonomy::IsCandidate(const CVillager& v, const CActivityRule& r, const CAutonomyWorld& w) {
    // The tests stop at the first failure, so a disabled rule costs nothing and the plain time and
    // need checks spare most of the world queries behind them.
    return r.enabled && TimeOfDayFits(r, w) && NeedsFit(v, r) && WorldFits(r, w) && BodyFits(v, r) &&
           HouseFits(v, r, w);
}

// Weight 400 becomes 1200 when boosted and 100 when dampened. The division drops the remainder, so
// a dampened weight of 3 becomes 0 and cannot be drawn.
int32_t CAutonomy::WeighCandidate(const CVillager& v, const CActivityRule& r, const CAutonomyWorld& w) {
    const int32_t weight = r.weight;
    if (IsBoosted(v, r, w, r.id)) return weight * 3;
    if (IsDampened(v, r)) return weight / 4;
    return weight;
}

int CAutonomy::PickActivity(const CVillager& v, const CAutonomyWorld& w) {
    // Fixed arrays: the chooser runs for every idle villager and must not allocate.
    int16_t ids[kActivities];
    int32_t weights[kActivities];
    int count = 0;
    // Summed in 64 bits because the many 32-bit weights, some tripled, could overflow an int.
    int64_t total = 0;
    for (int id = 0; id < kActivities; ++id) {
        const CActivityRule& r = v.rules[id];
        if (!IsCandidate(v, r, w)) continue;
        ids[count] = static_cast<int16_t>(id);
        weights[count] = WeighCandidate(v, r, w);
        // A negative weight would make the running sum in the draw go backwards, so it counts as
        // 0.
        if (weights[count] < 0) weights[count] = 0;
        total += weights[count++];
    }
    // Also keeps RandomInt from being asked for a range of 0.
    if (total < 1) return -1;
    if (total > 0x7FFFFFFF) total = 0x7FFFFFFF;
    const int64_t draw = RandomInt(static_cast<int>(total));
    int64_t running = 0;
    for (int k = 0; k < count; ++k) {
        running += weights[k];
        // With weights 100, 300 and 0 the total is 400: draws 0 to 99 take the first, 100 to 399
        // the second. The strict comparison is what keeps zero weights from being picked.
        if (running > draw) return ids[k];
    }
    return -1;
}

void CAutonomy::Choose(CVillager& v, const CAutonomyWorld& w) {
    if (v.autonomyPaused) return;
    // Set before the choice, so a villager for whom nothing is found shows this caption.
    v.SetCaptionFromString(CVillager::kNothingString);
    if (LetterHomeIsDue(v)) {
        v.ClearCommandQueue(false);
        v.StartActivity(kLetterHome, CActivityParam::None());
        return;
    }
    const int id = PickActivity(v, w);
    if (id >= 0) v.StartActivity(id, CActivityParam::None());
}

// ---- Restart after loading and work while away -------------------------------------------

void CAutonomy::ResumeAfterLoad(CVillager& v) {
    // The flag stays on until the last line. An early return in between would leave the game
    // catching up, and while it is on LetterHomeIsDue refuses the letter.
    SetFastForward(true);
    v.ClearCommandQueue(false);
    // A choice can end without starting anything, so it is repeated until commands are queued, ten
    // times at most.
    for (int tries = 0; tries < 10 && v.IsQueueEmpty(); ++tries) v.ChooseAutonomousActivity();
    v.StopMoving();
    // n is 0 to 3 and the loop includes it, so one to four commands are applied at once, as if the
    // villager had been busy for a while.
    const int n = RandomInt(4);
    for (int k = 0; k <= n && !v.IsQueueEmpty(); ++k) {
        // A copy, because the command is popped from the queue right after it is applied.
        const CVillagerCommand head = v.queue.Head();
        v.ApplyCommandInstantly(head);
        v.PopCommand(false);
    }
    if (!v.IsQueueEmpty()) v.StartCommand();
    const WorldPoint feet = v.GetFeetPos();
    WorldPoint open;
    // The instant commands may have left the feet anywhere, so the villager is put on an open
    // point near them. The queue is cleared after that, since its commands belong to the old
    // place.
    g_WalkMap.FindOpenPointNear(open, feet.x, feet.y, -1, v.identity.age >= kGrownUpAge);
    v.SetFeetPos(open.x, open.y);
    v.ClearCommandQueue(false);
    SetFastForward(false);
}

// Must agree with CCareer::GetWorkActivity, which names the same activities for the groups.
int CAutonomy::WorkRule(const CVillager& v) {
    switch (v.career.GetCareerGroup()) {
    case 1: return 71;
    case 2: return 44;
    case 3: return 75;
    default: return 0;
    }
}

void CAutonomy::DoOfflineWork(CVillager& v) {
    const int rule = WorkRule(v);
    if (rule == 0) return;
    // Weight 8000 gives 20 tries, or 2 when ill; each try is a paid shift with a chance of 1 in 6.
    // Weights below 400 give none, and an ill villager needs at least 3200 for one.
    int n = v.rules[rule].weight / 400;
    if (v.IsPregnant()) n = 0;
    if (v.needs.IsIll()) n /= 8;
    for (int k = 0; k < n; ++k)
        if (RandomInt(6) == 0) v.career.DoWorkShift(v, true, false);
}

// ---- Start-up wiring ---------------------------------------------------------------------

void CAutonomy::ConnectToGame() {
    CVillagerLinks& links = CVillagerLinks::Get();
    links.fillBuiltInRules = [](CActivityRule* rules, int count) {
        CActivityRule::FillBuiltIn(rules, count, g_VillagerManager.CountHouseholdWithUnborn());
    };
    links.substituteActivity = [](CVillager& v, int id) {
        return SubstituteActivity(v, id, [](int effect) { return g_Environment.IsEffectActive(effect); });
    };
    // A fresh world is read for each choice, so no answer is carried over from one villager to the
    // next.
    links.chooseAutonomousActivity = [](CVillager& v) { Choose(v, CAutonomyWorld::FromGame()); };
    links.resumeAfterLoad = [](CVillager& v) { ResumeAfterLoad(v); };
}
