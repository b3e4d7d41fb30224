/*
 * Carries the household through time in two passes that share each villager's needs. AdvanceAges
 * turns the clock seconds since the last tick into whole age units and keeps the rest for later.
 * UpkeepHousehold then runs one upkeep step for every unit lived but not yet accounted for,
 * covering food, illness, births, wages and death, until upkeepStep catches up with the age.
 * Deaths found on the way are staged by StartDeath after all steps are done. ConnectToGame hooks
 * these passes into the rest of the game.
 */
#include "villagers/CLifeSimulation.h"

#include <algorithm>

#include "core/theAchievements.h"
#include "core/theBankAccount.h"
#include "core/theFoodPantry.h"
#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theStatistics.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivRandom.h"
#include "villagers/CAutonomy.h"
#include "villagers/CFamilyHistory.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerManager.h"
#include "world/CCamera.h"
#include "world/CFurnitureManager.h"
#include "world/CWalkMap.h"

namespace {

constexpr int kHousehold = CVillager::kHouseholdSlots;
// In age units, 20 to a year: 55 years.
constexpr int32_t kElderAge = 1100;
constexpr int32_t kRestX = 1590, kRestY = 1028;
constexpr int32_t kGatherX = 1690, kGatherY = 1078;
constexpr int kEveryone = 7;
constexpr int kNoLimit = CVillagerManager::kNoLimit;

struct AgeAchievement {
    int32_t age;
    int achievement;
};
// age reached, achievement id
constexpr AgeAchievement kAgeAchievements[] = {{700, 85}, {900, 86}, {1000, 87}, {1200, 88}, {1300, 89}};

// Falls back to 10 while there is no game state.
int32_t CurrentSpeed() {
    const theGameState* state = theGameState::Peek();
    return CLifeSimulation::EffectiveSpeed(state ? state->speedSetting : 10);
}

// Seconds since the last tick; a clock that went back counts as no time at all.
uint64_t SecondsSince(uint32_t lastTick, uint32_t now) { return lastTick > now ? 0 : uint64_t{now} - lastTick; }

// The commands are dropped first so that the villager does not carry on with an old task. Leaving
// is recorded on the villager even without a game state; just the life event and the timer need
// one.
void LeaveHome(CVillager& v) {
    v.ClearCommandQueue(false);
    v.leftHome = 1;
    v.timeOfLeaving = theGameClock::Get().Now();
    if (theGameState* state = theGameState::Peek()) {
        state->QueueLifeEvent(CLifeSimulation::kLeftHomeLifeEvent, v.slotIndex, -1);
        state->RearmRandomEventTimer();
    }
}

// The record is kept in years while ages come in units, so it is multiplied by 20 for the
// comparison. With a record of 35, age 700 changes nothing and age 720 stores 36. Ages between
// whole years may store the same number again, but the record cannot fall.
void RaiseOldestAgeRecord(int32_t age) {
    theStatistics& stats = theStatistics::Get();
    const uint32_t years = stats.GetWord(theStatistics::eStat_OldestAge);
    if (age > 0 && static_cast<uint64_t>(age) > uint64_t{years} * 20)
        stats.SetWord(theStatistics::eStat_OldestAge, static_cast<uint32_t>(age / 20));
}

void ReleaseBody(CVillager& v) {
    // The selection is dropped before the slot is freed, so the game state does not keep pointing
    // at an unused villager.
    if (v.selected) {
        v.selected = 0;
        if (theGameState* state = theGameState::Peek()) state->selectedVillager = -1;
    }
    v.inUse = 0;
    g_FamilyHistory.OnMemberGone(v);
}

void AgeVillager(CVillager& v, uint32_t now, int32_t speed, bool catchUp) {
    CVillagerNeeds& n = v.needs;
    // A clock that was set back would make the unsigned subtraction below wrap to a huge span;
    // this turns it into no time at all.
    if (n.lastTick > now) n.lastTick = now;
    uint32_t seconds = CLifeSimulation::ClampAccumulator(uint64_t{n.ageSeconds} + (now - n.lastTick), speed, catchUp);
    // Paused time is thrown away along with the carried seconds, while lastTick still moves on, so
    // the pause is not made up for later.
    if (speed >= CLifeSimulation::kPausedSpeed) seconds = 0;
    n.lastTick = now;
    // At speed 10 a unit lasts 600 seconds: 1500 seconds give 2 units, and 300 are carried to the
    // next tick.
    const uint32_t unitSeconds = 60u * static_cast<uint32_t>(speed);
    const int32_t units = speed >= CLifeSimulation::kPausedSpeed ? 0 : static_cast<int32_t>(seconds / unitSeconds);
    const int32_t before = v.identity.age;
    v.identity.AddAge(units);
    // Comparing the age before and after fires this on the tick that crosses the threshold and not
    // on later ones. A villager in a career stays.
    if (before < CLifeSimulation::kLeaveHomeAge && v.identity.age >= CLifeSimulation::kLeaveHomeAge &&
        v.career.GetCareerGroup() == 0)
        LeaveHome(v);
    RaiseOldestAgeRecord(v.identity.age);
    const uint32_t used = static_cast<uint32_t>(units) * unitSeconds;
    n.ageSeconds = seconds > used ? seconds - used : 0;
}

// ---- Upkeep parts ------------------------------------------------------------------------

void EatFromPantry(CVillager& v) {
    // More than 50 food means a sure meal, 1 to 50 a meal half the time. A missed meal costs a
    // health point in 30 of 100 cases. Even then nothing is eaten unless hunger is above 50.
    theFoodPantry& pantry = theFoodPantry::Get();
    CVillagerNeeds& n = v.needs;
    // A subscription tops up a pantry that has fallen below 60, by 60 at a time.
    auto refill = [&] {
        if (pantry.IsSubscribed() && pantry.GetFood() < 60) pantry.AddFood(60);
    };
    const int32_t food = pantry.GetFood();
    if (food > 0 && (food > 50 || RandomInt(100) < 50)) {
        if (n.hunger > 50) {
            pantry.AddFood(-3);
            refill();
            n.AdjustHunger(-3);
        }
    } else {
        refill();
        if (RandomInt(100) < 30) n.AdjustHealth(-1, CVillagerNeeds::kCauseStarvation);
    }
    // A pantry of 1000 or more loses another 3 in 76 of 100 cases, as the draws 0..75 pass.
    if (pantry.GetFood() >= 1000 && RandomInt(100) <= 75 && n.hunger > 50) pantry.AddFood(-3);
    // Read again because a refill above may have filled the pantry; the rest is for one that is
    // still empty.
    if (pantry.GetFood() > 0) return;
    const int32_t name = v.identity.nameIndex;
    const bool skip = RandomInt(100) > 75;
    // A name index divisible by 6 loses the point every time, the others in 76 of 100 cases.
    if (!(skip && name % 6 != 0)) n.AdjustHealth(-1, CVillagerNeeds::kCauseStarvation);
    // Some villagers are naturally robust and claw back a point when weak.
    if (n.health <= 20 && name % 2 == 1 && name % 6 != 0 && RandomInt(100) <= 30) n.AdjustHealth(1, CVillagerNeeds::kNoCause);
}

void SufferAndHeal(CVillager& v, int32_t step) {
    CVillagerNeeds& n = v.needs;
    // Illness costs a point in 61 of 100 steps. At 20 health or less, the second draw spares the
    // villager in 69 of 100 of those.
    if (n.IsIll() && RandomInt(100) <= 60) {
        const bool spared = n.health <= 20 && RandomInt(100) > 30;
        if (!spared) n.AdjustHealth(-1, CVillagerNeeds::kCauseDisease);
    }
    // With food and no illness a point returns half the time; from the elder age on, a further
    // draw cuts that to one in ten.
    if (theFoodPantry::Get().GetFood() > 0 && !n.IsIll() && RandomInt(100) < 50) {
        if (v.identity.age < kElderAge || RandomInt(100) < 20) n.AdjustHealth(1, CVillagerNeeds::kNoCause);
        if (n.health > 100) n.SetHealth(100, CVillagerNeeds::kNoCause);
    }
    // Each active buff puts off death from old age by 20 units, one year.
    const int32_t buffs = 20 * n.CountActiveBuffs();
    if (step % 20 == 0 && step > kElderAge + buffs) {
        // Tested once a year, with 10 points more risk each time. Without buffs, step 1160 gives
        // (58 - 55) * 10 = 30 percent, and at step 1300 death is certain. Two buffs bring step
        // 1160 down to 10 percent.
        const int32_t chance = (step / 20 - (kElderAge + buffs) / 20) * 10;
        if (RandomInt(100) < chance) n.SetHealth(0, CVillagerNeeds::kCauseOldAge);
    }
}

void DeliverBaby(int slot, int32_t unitsAgo, uint32_t now, int32_t speed) {
    // A reserved place that was empty arrives as -1 and is ignored here.
    if (slot < 0 || slot >= kHousehold) return;
    CVillager& baby = *g_VillagerManager.GetHouseholdMember(slot);
    baby.inUse = 1;
    const int32_t x = 1392 + RandomInt(64);
    const int32_t y = 1110 + RandomInt(64);
    baby.x = x;
    baby.y = y;
    // Dates the baby's last tick back to the birth, so that the next ageing pass makes up the
    // missed units: 5 units at speed 10 are 3000 seconds. The product is 64-bit to avoid overflow.
    const int64_t back = int64_t{unitsAgo} * speed * 60;
    const int64_t tick = int64_t{now} - back;
    baby.needs.lastTick = tick >= 1 ? static_cast<uint32_t>(tick) : 1u;  // 0 would stop its ageing
}

// Empties the place as it reads it, so that one slot cannot be handed to two babies.
int TakeReservedSlot(int index) {
    theGameState* state = theGameState::Peek();
    if (!state) return -1;
    const int slot = state->reservedVillagerSlots[index];
    state->reservedVillagerSlots[index] = -1;
    return slot;
}

void GiveBirth(CVillager& v, int32_t step, uint32_t now, int32_t speed) {
    const int32_t age = v.identity.age;
    theGameState* state = theGameState::Peek();
    const CVillager* woman = g_VillagerManager.FindWorkingWoman();
    const CVillager* man = g_VillagerManager.FindWorkingMan();
    if (state) {
        // The wait before another conception applies to a birth in the newest step with both
        // partners working; a birth made up for later sets the time to 1, long past.
        if (woman && man && step == age - 1) {
            const int32_t w = woman->needs.wantsChildren, m = man->needs.wantsChildren;
            // The more both want children, the shorter the wait. Wishes of 50 and 80 give 3 * 1 *
            // 600 = 1800 seconds, and a wish of 100 makes it zero.
            state->nextConceptionTime = now + static_cast<uint32_t>((6 - (w / 20 + 1)) * (6 - (m / 20 + 1)) * 600);
        } else {
            state->nextConceptionTime = 1;
        }
    }
    const int32_t unitsAgo = age - step;
    DeliverBaby(TakeReservedSlot(0), unitsAgo, now, speed);
    if (state && v.needs.babyCount >= 2 && state->reservedVillagerSlots[1] != -1)
        DeliverBaby(TakeReservedSlot(1), unitsAgo, now, speed);
    if (state && v.needs.babyCount == 3 && state->reservedVillagerSlots[2] != -1)
        DeliverBaby(TakeReservedSlot(2), unitsAgo, now, speed);
    // Cleared last, because the twin and triplet tests above still read the baby count.
    v.needs.pregnancyStart = 0;
    v.SetHeldProp(-1);
    v.needs.babyCount = 0;
}

void WorkWhileAway(CVillager& v) {
    theGameState* state = theGameState::Peek();
    // The former value is put back afterwards, so a catch-up already under way is not ended by
    // this villager's work.
    const bool wasCatchingUp = state && state->IsCatchingUp();
    if (state) state->SetCatchingUp(true);
    CAutonomy::DoOfflineWork(v);
    if (state) state->SetCatchingUp(wasCatchingUp);
}

// Zero health ends the steps at once, which also keeps a villager from dying twice in one run.
bool StepIsDue(const CVillager& v) { return v.IsPresent() && v.needs.health > 0 && v.needs.upkeepStep < v.identity.age; }

}  // namespace

// ---- Speed and accumulator ---------------------------------------------------------------

int32_t CLifeSimulation::EffectiveSpeed(int32_t setting) {
    // The result is a divisor in the ageing code, so an odd setting must not get through; one
    // below kPausedSpeed becomes 10.
    if (setting == 5 || setting == 10 || setting == 20) return setting;
    return setting >= kPausedSpeed ? kPausedSpeed : 10;
}

uint32_t CLifeSimulation::ClampAccumulator(uint64_t seconds, int32_t speed, bool catchUp) {
    if (seconds > kMaxAccountedSeconds) return kMaxAccountedSeconds;
    if (catchUp) return static_cast<uint32_t>(seconds);
    // Limits a single ordinary tick: 31000 seconds at speed 10 are 51 units. Catching up skips
    // this and keeps just the general maximum.
    const uint64_t bound = speed == 5 ? 38200 : speed == 20 ? 23800 : 31000;
    return static_cast<uint32_t>(std::min(seconds, bound));
}

// ---- Ageing ------------------------------------------------------------------------------

void CLifeSimulation::AdvanceAges(bool catchUp) {
    const uint32_t now = VillagerNow();
    const int32_t speed = CurrentSpeed();
    for (int slot = 0; slot < kHousehold; ++slot) {
        CVillager& v = *g_VillagerManager.GetHouseholdMember(slot);
        if (!v.IsPresent()) continue;
        if (v.needs.health < 1) {
            // The ageing branch is skipped for the dead, so lastTick stands still and measures how
            // long the body has lain.
            if (SecondsSince(v.needs.lastTick, now) / 60 / static_cast<uint64_t>(speed) >= kBodyLyingUnits) ReleaseBody(v);
            continue;
        }
        // A last tick of 0 marks a villager whose ageing has not started.
        if (v.needs.lastTick != 0) AgeVillager(v, now, speed, catchUp);
    }
}

// ---- Upkeep ------------------------------------------------------------------------------

bool CLifeSimulation::UpkeepStep(CVillager& v) {
    CVillagerNeeds& n = v.needs;
    // The step is the moment being lived through and the age is the present; their difference
    // tells how far behind the upkeep is.
    const int32_t s = n.upkeepStep;
    const int32_t a = v.identity.age;
    const uint32_t now = VillagerNow();
    if (s % 4 == 0) n.GrowHungry();
    if (s % 3 == 0) {
        n.UpdateHealthDrift();
        n.UpdateMood(v);
        n.UpdateDiseases();
    }
    // Only the steps close to the present see the time of day.
    if (s % 2 == 0 && a - s < 13) n.UpdateEnergyByHour(CVillagerLinks::HourOfDay());
    // Every third step pays a quarter of the salary: 100 brings in 25.
    if (s % 3 == 0 && v.career.salary != 0)
        theBankAccount::Get().AddMoney(static_cast<float>(v.career.salary * 6 / 24.0), true);
    if (n.bladder >= 90) n.SetBladder(25 + RandomInt(25));
    EatFromPantry(v);
    SufferAndHeal(v, s);
    // A pregnancy begun at 300 ends in step 321, the first one more than 20 later.
    if (n.pregnancyStart != 0 && n.pregnancyStart + 20 < s) GiveBirth(v, s, now, CurrentSpeed());
    // Work is made up for in steps more than 2 units behind the present, and not by the ill, the
    // pregnant or those without a career.
    if (a - s > 2 && !n.IsIll() && !n.IsPregnant() && v.career.GetCareerGroup() != 0) WorkWhileAway(v);
    // Noted before the counter moves on, and returned so that the caller can stage the death
    // later.
    const bool died = n.health <= 0 && v.IsPresent();
    ++n.upkeepStep;
    for (const AgeAchievement& k : kAgeAchievements)
        if (a >= k.age) theSubsystemLinks::AddAchievement(k.achievement, 1);
    return died;
}

void CLifeSimulation::UpkeepHousehold() {
    int deaths[kHousehold];
    int deathCount = 0;
    // Each round gives every villager with a step due just one, so the household draws on the
    // shared pantry side by side instead of one member living through all the missed time first.
    for (bool busy = true; busy;) {
        busy = false;
        for (int slot = 0; slot < kHousehold; ++slot) {
            CVillager& v = *g_VillagerManager.GetHouseholdMember(slot);
            if (!StepIsDue(v)) continue;
            busy = true;
            if (UpkeepStep(v) && deathCount < kHousehold) deaths[deathCount++] = slot;
        }
    }
    // Staged after the loop, so that mourning does not start while others still have steps to live
    // through.
    for (int k = 0; k < deathCount; ++k) StartDeath(deaths[k], k);
}

// ---- Death -------------------------------------------------------------------------------

void CLifeSimulation::StartDeath(int slot, int index) {
    if (slot < 0 || slot >= kHousehold) return;
    CVillager& dead = *g_VillagerManager.GetHouseholdMember(slot);
    WorldPoint rest{kRestX, kRestY};
    WorldPoint gather;
    g_WalkMap.FindFreePointNear(gather, kGatherX, kGatherY, 30, 30, true, true, 0);
    // (0, 0) means the ground about the gathering place is closed: the household gathers
    // where the villager fell instead of in the world's corner.
    if (gather.x == 0 && gather.y == 0) gather = dead.GetFeetPos();
    int32_t facing = 0;
    // A bed or a seat to lie on, in order of preference.
    struct Spot {
        int code;
        int32_t facings[4];
    };
    static constexpr Spot kSpots[] = {{18, {0, 3, 3, 0}}, {90, {0, 3, 3, 0}}, {96, {3, 0, 0, 3}}, {91, {3, 0, 0, 3}}};
    int found = 0;
    // The first kind of furniture with a usable point wins and moves the gathering there. Its
    // table turns the point's direction into a facing: direction 1 at code 18 gives 3.
    for (const Spot& s : kSpots) {
        FurnitureUsePoint point;
        if (!g_furnitureManager.FindUsePoint(s.code, kRestX, kRestY, point, true, 0)) continue;
        found = s.code;
        gather = {point.x, point.y};
        facing = point.direction >= 0 && point.direction < 4 ? s.facings[point.direction] : 0;
        break;
    }
    if (found) {
        FurnitureUsePoint bed;
        // If the place cannot be reserved for this slot, the villager rests at the point found
        // above.
        rest = g_furnitureManager.ReserveUsePoint(found, slot, bed, true, 0, false) ? WorldPoint{bed.x, bed.y} : gather;
    }
    // The mourners read the death place as their activity starts.
    g_VillagerManager.SetDeathPlace(rest, facing, gather);
    // With several deaths in one run, the household is gathered and the camera moved for the first
    // alone.
    if (index == 0) {
        g_VillagerManager.GatherAt(gather.x, gather.y, kEveryone, -1, nullptr);
        g_VillagerManager.StartActivityForHousehold(kMournActivity, kNoLimit, kNoLimit, -1, nullptr, 0);
        g_VillagerManager.DeselectAll();
        g_Camera.Stop();
        // The camera jumps to the target and is clamped there just to learn a position inside the
        // world. It then returns to the noted centre and moves to that position from where the
        // player was looking.
        WorldPoint noted;
        g_Camera.GetCenter(noted);
        g_Camera.CenterOn(gather.x, gather.y, false);
        g_Camera.ClampToWorld();
        const int32_t targetX = g_Camera.GetX(), targetY = g_Camera.GetY();
        g_Camera.CenterOn(noted.x, noted.y, false);
        g_Camera.MoveTo(targetX, targetY);
    }
    dead.RemoveAllAttachments();
    // The old commands go before the repose is started, or they would be carried out first.
    dead.ClearCommandQueue(false);
    dead.StartActivity(kReposeActivity, CActivityParam::FromInt(0));
    dead.StartCommand();
}

// ---- Start-up wiring ---------------------------------------------------------------------

void CLifeSimulation::ConnectToGame() {
    theSubsystemLinks& links = theSubsystemLinks::Get();
    // Ticks that come through this link are ordinary ones, so the limit per tick applies.
    links.advanceAges = [] { AdvanceAges(false); };
    links.upkeepHousehold = [] { UpkeepHousehold(); };
    CVillagerLinks::Get().startDeath = [](int slot, int index) { StartDeath(slot, index); };
}
