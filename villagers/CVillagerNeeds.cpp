/*
 * Keeps a villager's meters, diseases, buffs and pregnancy data, and changes them in periodic
 * updates. The updates go through the Adjust methods, which may damp a change, and on to the Set
 * methods, which clamp it to the meter's range. Mood collects influences from money, food,
 * possessions and household, and is then turned into a small change of happiness, which in turn
 * feeds the health and energy updates. Transfer passes the record through a stream, while Sanitize
 * and SanitizeClocks bring its values back into the ranges the other methods rely on.
 */
#include "villagers/CVillagerNeeds.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/theBankAccount.h"
#include "core/theCollectionSets.h"
#include "core/theFoodPantry.h"
#include "core/theGameState.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivRandom.h"
#include "engine/kivRecordStream.h"
#include "services/theStringTable.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerManager.h"

namespace {

constexpr int kConceptionTip = eTTipStandAloneFirstPreg;
constexpr int kWantsChildrenStrings[5] = {eString_NoWay, eString_NotReally, eString_Maybe, eString_WouldBeNice,
                                          eString_Definitely};

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::min(std::max(v, lo), hi); }

// The halving rule of health, energy and hunger: a loss while the meter is low and a gain
// while it is high count half (toward zero).
int32_t Damped(int32_t delta, int32_t value, int32_t lowBelow, int32_t highFrom) {
    // A loss of 3 at health 14 becomes 1, and a loss of 1 becomes 0, so single points no longer
    // wear down a low meter. In the same way a gain of 1 is lost on a high one.
    if ((delta < 0 && value < lowBelow) || (delta > 0 && value >= highFrom)) return delta / 2;
    return delta;
}

int32_t TrashCount() {
    const theGameState* state = theGameState::Peek();
    // Without a game state the count is 0, which UpdateMood treats like an empty trash heap.
    return state ? static_cast<int32_t>(state->household[eHousehold_Trash].value) : 0;
}

bool Owns(int item) { return theSubsystemLinks::IsOwned(item); }

}  // namespace

void CVillagerNeeds::Reset(int32_t age) {
    ageSeconds = 0;
    lastTick = VillagerNow();
    // Upkeep starts level with the age, so a new villager has no backlog. Energy, happiness, mood,
    // hunger, dirtiness, bladder, fertility and wantsChildren are not touched by Reset.
    upkeepStep = age;
    health = 90;
    causeOfDeath = kNoCause;
    std::fill(std::begin(reserved20), std::end(reserved20), 0);
    reserved44 = 0;
    pregnancyStart = 0;
    babyCount = 0;
    walkSpeed = kDefaultWalkSpeed;
    std::fill(std::begin(disease), std::end(disease), 0);
    std::fill(std::begin(diseaseEnd), std::end(diseaseEnd), 0u);
    proneA = proneB = 0;
    std::fill(std::begin(buff), std::end(buff), 0);
    std::fill(std::begin(buffEnd), std::end(buffEnd), 0u);
    lastJudgedActivity = 0;
    judgedRepeatCount = 0;
}

// ---- Setters -----------------------------------------------------------------------------

void CVillagerNeeds::SetHealth(int32_t value, int32_t cause) {
    health = Clamp(value, 0, 100);
    // A cause is kept only together with health 0; setting health above 0 clears an earlier one.
    causeOfDeath = health == 0 ? cause : kNoCause;
}

void CVillagerNeeds::AdjustHealth(int32_t delta, int32_t cause) {
    SetHealth(health + Damped(delta, health, 15, 91), cause);
}

// Unlike health, this meter and the ones below stop at 1, so they cannot run out completely.
void CVillagerNeeds::SetEnergy(int32_t value) { energy = Clamp(value, 1, 100); }
void CVillagerNeeds::AdjustEnergy(int32_t delta) { SetEnergy(energy + Damped(delta, energy, 10, 81)); }
void CVillagerNeeds::SetHappiness(int32_t value) { happiness = Clamp(value, 1, 100); }
void CVillagerNeeds::AdjustHappiness(int32_t delta) { SetHappiness(happiness + delta); }
void CVillagerNeeds::SetMood(int32_t value) { mood = Clamp(value, -500, 500); }
void CVillagerNeeds::AdjustMood(int32_t delta) { SetMood(mood + delta); }
void CVillagerNeeds::SetHunger(int32_t value) { hunger = Clamp(value, 1, 100); }
void CVillagerNeeds::AdjustHunger(int32_t delta) { SetHunger(hunger + Damped(delta, hunger, 10, 81)); }
void CVillagerNeeds::SetDirtiness(int32_t value) { dirtiness = Clamp(value, 1, 100); }
void CVillagerNeeds::AdjustDirtiness(int32_t delta) { SetDirtiness(dirtiness + delta); }
void CVillagerNeeds::SetBladder(int32_t value) { bladder = Clamp(value, 1, 100); }
void CVillagerNeeds::AdjustBladder(int32_t delta) { SetBladder(bladder + delta); }
void CVillagerNeeds::SetFertility(int32_t value) { fertility = Clamp(value, 1, 100); }
void CVillagerNeeds::AdjustFertility(int32_t delta) { SetFertility(fertility + delta); }
void CVillagerNeeds::SetWantsChildren(int32_t value) { wantsChildren = Clamp(value, 1, 99); }

// ---- Diseases and buffs ------------------------------------------------------------------

bool CVillagerNeeds::IsIll() const { return CountDiseases() > 0; }

int CVillagerNeeds::CountDiseases() const {
    int c = 0;
    for (uint8_t d : disease) c += d != 0;
    return c;
}

void CVillagerNeeds::StartDisease(int n) {
    if (n < 0 || n >= kDiseases) return;
    disease[n] = 1;
    // The illness lasts 6 to 17 whole hours, stored as an end time in seconds.
    diseaseEnd[n] = VillagerNow() + static_cast<uint32_t>(6 + RandomInt(12)) * 3600u;
}

void CVillagerNeeds::CureDisease(int n) {
    if (n < 0 || n >= kDiseases) return;
    // The achievement is for a cure before the illness would have ended by itself. UpdateDiseases
    // calls this after the end time, so natural recovery earns nothing.
    if (disease[n] && diseaseEnd[n] > VillagerNow()) theSubsystemLinks::AddAchievement(n > 0 ? 32 : 35, 1);
    disease[n] = 0;
    diseaseEnd[n] = 0;
}

int CVillagerNeeds::CountActiveBuffs() {
    const uint32_t now = VillagerNow();
    int c = 0;
    for (int n = 0; n < kBuffs; ++n) {
        // Counting also clears buffs whose time is over, which is why the method is not const and
        // why buff should not be read directly for a current answer.
        if (buffEnd[n] < now) buff[n] = 0;
        c += buff[n] != 0;
    }
    return c;
}

void CVillagerNeeds::GiveBuff(int n, uint32_t seconds) {
    if (n < 0 || n >= kBuffs) return;
    buff[n] = 1;
    buffEnd[n] = VillagerNow() + seconds;
}

// ---- Periodic updates --------------------------------------------------------------------

void CVillagerNeeds::UpdateHealthDrift() {
    int32_t d = happiness < 11 ? -1 : 0;
    // The two hunger tests add up: 90 to 99 costs one point, 100 costs two.
    if (hunger >= 90) --d;
    if (hunger == 100) --d;
    const int buffs = CountActiveBuffs();
    if (buffs == 1) --d;
    if (buffs == 4) ++d;
    if (IsIll()) {
        const int chance = (proneA || proneB) ? 40 : 15;
        if (RandomInt(100) < chance) --d;
    }
    AdjustHealth(d, kNoCause);
}

void CVillagerNeeds::UpdateEnergyByHour(float h) {
    int32_t d = 0;
    // Nights cost 4, but not below 10 energy; days give 8 as long as energy is under 71. Between
    // 17 and 20 o'clock only the penalties below count.
    if (energy >= 10 && (h >= 20.0f || h < 5.0f)) d = -4;
    if (energy < 71 && h >= 5.1f && h <= 17.0f) d += 8;
    if (happiness < 11) --d;
    if (health < 26) --d;
    if (health < 11) --d;
    if (hunger >= 90) --d;
    if (IsIll()) d -= 3;
    // The loss is capped at 6 before damping: a night with illness and strong hunger adds up to -8
    // and is cut to -6.
    AdjustEnergy(std::max(d, -6));
}

namespace {

// The owned items that lift the mood of a villager who likes the matching topic.
struct ItemTopicBonus {
    int item;
    int topic;  // -1: owning the item is enough
    int bonus;
};
// item, liked topic, mood
constexpr ItemTopicBonus kItemBonuses[] = {
    {499, 75, 15}, {537, 110, 3}, {264, 81, 10}, {230, 65, 10}, {535, 57, 15},
    {519, 109, 15}, {523, 108, 45}, {520, 108, 15},
};

int32_t OwnedItemsMood(const CPreferenceList& likes) {
    int32_t m = 0;
    for (const ItemTopicBonus& b : kItemBonuses)
        if (Owns(b.item) && likes.Contains(b.topic)) m += b.bonus;
    // Item 514 pays 15 without a liked topic; item 501 pays the same only in its absence and for
    // those who like topic 25. They do not add up.
    if (Owns(514))
        m += 15;
    else if (Owns(501) && likes.Contains(25))
        m += 15;
    if ((Owns(484) || Owns(485)) && likes.Contains(28)) m += 35;
    if (Owns(481) && (likes.Contains(100) || likes.Contains(45) || likes.Contains(2))) m += 15;
    const bool bedroomSet = Owns(429) || Owns(430) || Owns(431) || Owns(432);
    if (bedroomSet && (likes.Contains(87) || likes.Contains(88))) m += 25;
    return m;
}

}  // namespace

void CVillagerNeeds::UpdateMood(const CVillager& v) {
    const CPreferenceList& likes = v.likes;
    // Very low happiness raises mood and very high happiness lowers it, which pulls villagers back
    // toward the middle.
    if (happiness < 25) AdjustMood(100);
    if (happiness > 85) AdjustMood(-100);
    // Two active buffs are the break-even point: none costs 20, three give 10. As AdjustMood
    // clamps to -500..500 at each call, the order of these steps matters once a limit is reached.
    AdjustMood(10 * CountActiveBuffs() - 20);

    theBankAccount& bank = theBankAccount::Get();
    // Interest is applied before the balance is read, so this update has an effect beyond the
    // villager, and calling it more often also calls ApplyInterest more often.
    bank.ApplyInterest();
    const float money = bank.GetBalance();
    // The steps add up: a balance below 100 costs 105 in all, one above 100000 gives 75.
    if (money < 1000) AdjustMood(-30);
    if (money < 100) AdjustMood(-75);
    if (money > 8000) AdjustMood(35);
    if (money > 50000) AdjustMood(25);
    if (money > 100000) AdjustMood(15);

    const int32_t food = theFoodPantry::Get().GetFood();
    if (food < 251) AdjustMood(-100);
    if (food < 51) AdjustMood(-100);
    if (IsIll()) AdjustMood(-150);

    const int32_t t = TrashCount();
    const bool likesTrash = likes.Contains(74);
    // A villager who likes topic 74 reacts at half the amount: the two penalties come at 5 and 10
    // instead of 10 and 20.
    if (t >= 10 || (likesTrash && t >= 5)) AdjustMood(-40);
    if (t >= 20 || (likesTrash && t >= 10)) AdjustMood(-40);
    if (t == 0)
        AdjustMood(50);
    else if (t < 5)
        AdjustMood(25);

    for (int item = 225; item <= 234; ++item)
        if (Owns(item)) AdjustMood(5);
    AdjustMood(std::min(CVillagerLinks::CountPlacedObjects(), 30));
    AdjustMood(OwnedItemsMood(likes));

    constexpr int kCollectionTopics[3] = {39, 82, 81};
    for (int set = 0; set < 3; ++set)
        if (likes.Contains(kCollectionTopics[set]))
            AdjustMood((theCollectionSets::Get().UpdateSetProgress(set) - 1) * 500);

    const CVillager* woman = g_VillagerManager.FindWorkingWoman();
    const CVillager* man = g_VillagerManager.FindWorkingMan();
    // The working man and woman are judged by career level, others get a flat 50, so a job lifts
    // mood above that from level 6 on.
    AdjustMood(&v == woman || &v == man ? 10 * v.career.level : 50);

    const int household = g_VillagerManager.CountHouseholdWithUnborn();
    // Living alone costs 75; a household of two gives 20, of three 60.
    AdjustMood(household == 1 ? -75 : (household - 1) * 40 - 20);

    if (woman && man && (&v == woman || &v == man)) {
        // The sum a + b comes down to his band of 20 minus hers. Equal wishes give 60, two bands
        // apart gives 0, and 90 against 10 is four bands apart and costs 60.
        const int32_t a = 6 - (woman->needs.wantsChildren / 20 + 1);
        const int32_t b = man->needs.wantsChildren / 20 - 5;
        AdjustMood((2 - std::abs(a + b)) * 30);
    }
    if (hunger >= 90) AdjustMood(-100);
    if (health < 11) AdjustMood(-100);

    int32_t k = std::clamp(mood / 100, -5, 5);
    // Illness or nearly no food turns a good mood into a loss of happiness. The halvings below
    // then soften changes near either end, and a -1 becomes 0.
    if (k > 0 && (food <= 5 || IsIll())) k = -2;
    if (k < 0 && happiness < 20) k /= 2;
    if (k > 0 && happiness >= 81) k /= 2;
    AdjustHappiness(k);
    // Half the mood carries over, so old influences fade: 350 changes happiness by 3 before any
    // softening and leaves 175 for the next update.
    mood /= 2;
}

void CVillagerNeeds::UpdateDiseases() {
    const int c = CountDiseases();
    if (proneA) {
        // Diseases set in the two prone branches get no new end time. While the flag lasts they
        // are not checked for expiry; afterwards the ordinary branch ends them as soon as their
        // stored end lies in the past.
        if (c == 0 && RandomInt(100) < 50) disease[RandomInt(kDiseases)] = 1;
        if (RandomInt(100) < 3) proneA = 0;
        return;
    }
    if (proneB) {
        if (c < 2 && RandomInt(100) < 50) {
            int n;
            // At most one disease is set here, so the redraw finds a free one as long as kDiseases
            // is above 1.
            do {
                n = RandomInt(kDiseases);
            } while (disease[n]);
            disease[n] = 1;
        }
        if (RandomInt(250) < 3) proneB = 0;
        return;
    }
    if (c > 0) {
        // c > 0 guarantees that the search stops inside the array. Only the first disease found is
        // checked, so several end one per update.
        int n = 0;
        while (!disease[n]) ++n;
        if (diseaseEnd[n] < VillagerNow()) CureDisease(n);
        return;
    }
    const int contagious = g_VillagerManager.FindContagiousDisease();
    // Chances are per thousand: 10 normally, 25 when a contagious disease is around, and in that
    // case an ordinary infection is that same disease.
    int chance = contagious >= 0 ? 25 : 10;
    if (CountActiveBuffs() == 3) chance -= 2;
    if (RandomInt(1000) >= chance) return;
    // Of those who fall ill, 3 in 100 become proneB, 7 in 100 proneA, and the rest get one timed
    // disease.
    const int r = RandomInt(100);
    if (r < 3)
        proneB = 1;
    else if (r < 10)
        proneA = 1;
    else
        StartDisease(contagious >= 0 ? contagious : RandomInt(kDiseases));
}

bool CVillagerNeeds::RollConception(int32_t herAge, int32_t hisAge, int32_t hisFertility) const {
    // Ages are 20 units to the year. With both fertilities at 70 the chance is 105 - 10 - 10 = 85;
    // a woman of 40 years loses another 2 * 40 - 40 = 40, which leaves 45. Two full fertilities
    // give 105, a certain success before the age deductions.
    int32_t p = 105 - (100 - hisFertility) / 3 - (100 - fertility) / 3;
    const int32_t hisYears = hisAge / 20;
    if (hisYears > 40) p -= (hisYears - 40) / 5;
    const int32_t herYears = herAge / 20;
    if (herYears >= 51)
        p = 0;
    else if (herYears > 30)
        p -= 2 * herYears - 40;
    if (RandomInt(100) < p) {
        CVillagerLinks::RequestTip(kConceptionTip);
        return true;
    }
    // The very first try works, as long as the tip that explains babies has not been seen.
    if (!CVillagerLinks::IsTipShown(kConceptionTip) && herYears < 50) {
        CVillagerLinks::RequestTip(kConceptionTip);
        return true;
    }
    return false;
}

int CVillagerNeeds::WantsChildrenStringId(int32_t wantsChildren) {
    // Five bands of 20 points: 45 gives 4 and then band 2. The clamp keeps the index inside the
    // table for values outside 0..99 as well.
    const int band = std::clamp(wantsChildren / 10, 0, 9) / 2;
    return kWantsChildrenStrings[band];
}

const char* CVillagerNeeds::GetWantsChildrenText() const {
    return theStringTable::GetString(WantsChildrenStringId(wantsChildren));
}

// ---- Record ------------------------------------------------------------------------------

void CVillagerNeeds::Transfer(kivRecordStream& s, CVillagerNeeds& n) {
    // The order and width of the calls below are the record's layout, which differs from the order
    // in Reset. Expect compares the end with base + kSize, so a new field also needs a new kSize.
    const size_t base = s.Offset();
    s.U32(n.ageSeconds);
    s.U32(n.lastTick);
    s.I32(n.upkeepStep);
    s.I32(n.health);
    s.I32(n.causeOfDeath);
    for (int32_t& w : n.reserved20) s.I32(w);
    s.I32(n.pregnancyStart);
    s.I32(n.babyCount);
    s.I32(n.reserved44);
    s.I32(n.walkSpeed);
    s.I32(n.energy);
    s.I32(n.happiness);
    s.I32(n.mood);
    s.I32(n.hunger);
    s.I32(n.dirtiness);
    s.I32(n.bladder);
    s.I32(n.fertility);
    s.I32(n.wantsChildren);
    s.I32(n.lastJudgedActivity);
    s.I32(n.judgedRepeatCount);
    for (uint8_t& d : n.disease) s.U8(d);
    s.Padding(1);
    for (uint32_t& t : n.diseaseEnd) s.U32(t);
    s.U8(n.proneA);
    s.U8(n.proneB);
    s.Padding(2);
    for (uint8_t& b : n.buff) s.U8(b);
    for (uint32_t& t : n.buffEnd) s.U32(t);
    s.Expect(base + kSize, "villager needs layout");
}

void CVillagerNeeds::SanitizeClocks(int32_t age, uint32_t now) {
    // age has to be valid already, since the limits are taken from it, and upkeepStep has to be
    // settled before the pregnancy start is measured against it.
    upkeepStep = std::clamp(upkeepStep, age - kMaxUpkeepBacklog, age);
    // The lower limit is normally 1, because 0 means not pregnant. The min keeps it from exceeding
    // the upper limit when upkeepStep is below 1, which std::clamp does not allow.
    if (pregnancyStart != 0) pregnancyStart = std::clamp(pregnancyStart, std::min(1, upkeepStep), upkeepStep);
    if (pregnancyStart == 0) babyCount = 0;
    ageSeconds = std::min(ageSeconds, kMaxAgeSeconds);
    lastTick = std::min(lastTick, now);
    const auto bound = [now](uint32_t end, uint32_t longest) {
        // Added in 64 bits, since now + longest could wrap around in 32 and cut a valid end time
        // short.
        const uint64_t latest = uint64_t{now} + longest;
        return end > latest ? static_cast<uint32_t>(std::min<uint64_t>(latest, UINT32_MAX)) : end;
    };
    for (uint32_t& end : diseaseEnd) end = bound(end, kMaxDiseaseSeconds);
    for (uint32_t& end : buffEnd) end = bound(end, kMaxBuffSeconds);
}

void CVillagerNeeds::Sanitize() {
    // An impossible jump height falls back to the default rather than to the nearest limit.
    if (walkSpeed < 0 || walkSpeed > kMaxJumpHeight) walkSpeed = kDefaultWalkSpeed;
    // Clamped directly, because SetHealth would also rewrite the cause of death, which is checked
    // on its own below.
    health = Clamp(health, 0, 100);
    if (causeOfDeath < kNoCause || causeOfDeath > kCauseOldAge) causeOfDeath = kNoCause;
    if (pregnancyStart == 0)
        babyCount = 0;
    else
        babyCount = Clamp(babyCount, 1, 3);
    SetEnergy(energy);
    SetHappiness(happiness);
    SetMood(mood);
    SetHunger(hunger);
    SetDirtiness(dirtiness);
    SetBladder(bladder);
    SetFertility(fertility);
    SetWantsChildren(wantsChildren);
    for (uint8_t& d : disease) d = d != 0;
    proneA = proneA != 0;
    proneB = proneB != 0;
    for (uint8_t& b : buff) b = b != 0;
}
