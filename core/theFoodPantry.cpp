/*
 * Keeps the food stock, pays out subscription deliveries by game day and tracks which meal types
 * have been served. StartSubscription and CatchUpDeliveries both end in Deliver, which adds food,
 * hands out the buffs and counts the achievement. m_lastDelivery marks how far deliveries have
 * been paid, and changes to the stock through AddFood are clamped in 64 bits. Check, Load and Save
 * go through one Transfer.
 */
#include "core/theFoodPantry.h"

#include <climits>

#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivRecordStream.h"

namespace {

constexpr int kDeliveryBuffs[] = {0, 2, 1, 3};  // one-day buffs, in this order
constexpr int kDeliveryAchievement = 29;
constexpr int kAllMealsAchievement = 30;
// The subscription word follows the 4-byte food word in the order Transfer uses.
constexpr uint32_t kSubscriptionWordOffset = 4;

struct SavedPantry {
    uint32_t food = 0;
    uint32_t subscribed = 0;
    uint32_t lastDelivery = 0;
    uint8_t meals[theFoodPantry::kMealTypes] = {};
};

// Serves reading and writing alike, so the order of the calls is the saved layout: three 4-byte
// words and four meal bytes, 16 in all.
void Transfer(kivRecordStream& s, SavedPantry& p) {
    s.U32(p.food);
    s.U32(p.subscribed);
    s.U32(p.lastDelivery);
    for (uint8_t& served : p.meals) s.U8(served);
    s.Expect(theFoodPantry::kBlockSize, "pantry block size");
}

int32_t ClampFood(int64_t food) {
    if (food < 0) return 0;
    return food > INT32_MAX ? INT32_MAX : static_cast<int32_t>(food);
}

}  // namespace

theFoodPantry& theFoodPantry::Get() {
    // The first call rolls the starting food through Reset, so the pantry does not begin at the
    // member's default of 0.
    static theFoodPantry pantry = [] {
        theFoodPantry p;
        p.Reset(false);
        return p;
    }();
    return pantry;
}

void theFoodPantry::Reset(bool keepSubscription) {
    m_food = RandomInt(50) + 50;
    if (keepSubscription) return;
    m_subscribed = false;
    for (uint8_t& served : m_mealServed) served = 0;
}

bool theFoodPantry::IsSubscribed() {
    // A subscription word of 1 in the family record's pantry block switches the flag on.
    theGameState* state = theGameState::Peek();
    if (!m_subscribed && state) {
        std::span<const uint8_t> block = state->Block(eFamilyPart_FoodPantry);
        uint32_t word = 0;
        kivRecordStream s = kivRecordStream::Reader(block.data() + kSubscriptionWordOffset, 4);
        s.U32(word);
        if (word == 1) m_subscribed = true;
    }
    return m_subscribed;
}

void theFoodPantry::StartSubscription() {
    m_subscribed = true;
    // Counting starts now because the first day's food is delivered at once; with an older time
    // CatchUpDeliveries would pay for days before the subscription.
    m_lastDelivery = theGameClock::Get().Now();
    Deliver(1);
}

void theFoodPantry::CatchUpDeliveries() {
    if (m_food < 0) m_food = 0;
    if (!IsSubscribed()) return;
    uint32_t now = theGameClock::Get().Now();
    // The subtraction below is unsigned, so a delivery time ahead of the clock would wrap into a
    // huge number of days.
    if (now <= m_lastDelivery) return;
    uint32_t days = (now - m_lastDelivery) / theGameClock::kSecondsPerDay;
    if (days == 0) return;
    // One call covers all the days: 3 days bring 1500 food, but the buffs and the achievement step
    // come once.
    Deliver(days);
    // Whole days only, so after 2.5 days the half day still counts towards the next delivery.
    m_lastDelivery += days * theGameClock::kSecondsPerDay;
}

void theFoodPantry::Deliver(uint32_t days) {
    AddFood(ClampFood(static_cast<int64_t>(days) * kFoodPerDay));
    if (theSubsystemLinks::Get().giveBuffToAll)
        for (int buff : kDeliveryBuffs) theSubsystemLinks::Get().giveBuffToAll(buff, false);
    theSubsystemLinks::AddAchievement(kDeliveryAchievement, 1);
}

void theFoodPantry::AddFood(int32_t delta) {
    if (m_food < 0) m_food = 0;
    m_food = ClampFood(static_cast<int64_t>(m_food) + delta);
}

void theFoodPantry::SetMealServed(int meal) {
    if (meal < 0 || meal >= kMealTypes) {
        kivLog::Write("Pantry: meal type %d does not exist", meal);
        return;
    }
    m_mealServed[meal] = 1;
    // The achievement is reached when no flag is 0, in whatever order the meals were served.
    for (uint8_t served : m_mealServed)
        if (!served) return;
    theSubsystemLinks::AddAchievement(kAllMealsAchievement, 1);
}

bool theFoodPantry::IsMealServed(int meal) const {
    return meal >= 0 && meal < kMealTypes && m_mealServed[meal] != 0;
}

bool theFoodPantry::Check(std::span<const uint8_t> block) {
    SavedPantry p;
    kivRecordStream s = kivRecordStream::Reader(block.data(), block.size());
    Transfer(s, p);
    return s.Ok();
}

void theFoodPantry::Load(std::span<const uint8_t> block) {
    SavedPantry p;
    kivRecordStream s = kivRecordStream::Reader(block.data(), block.size());
    Transfer(s, p);
    if (!s.Ok()) return;
    // Read as signed, so a stored word of 0xFFFFFFFF is -1 and becomes 0 rather than a huge stock.
    m_food = ClampFood(static_cast<int32_t>(p.food));
    m_subscribed = p.subscribed != 0;
    m_lastDelivery = p.lastDelivery;
    for (int i = 0; i < kMealTypes; ++i) m_mealServed[i] = p.meals[i];
}

void theFoodPantry::Save(std::span<uint8_t> block) {
    SavedPantry p;
    p.food = static_cast<uint32_t>(m_food < 0 ? 0 : m_food);
    p.subscribed = m_subscribed ? 1 : 0;
    p.lastDelivery = m_lastDelivery;
    for (int i = 0; i < kMealTypes; ++i) p.meals[i] = m_mealServed[i];
    kivRecordStream s = kivRecordStream::Writer(block.data(), block.size());
    Transfer(s, p);
}
