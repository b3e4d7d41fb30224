/*
 * Supplies what the island events share: access to their remembered villagers, and the small rules
 * through which they pick people, move money and start reactions. The accessors filter the stored
 * pointer each time it is read, so a villager who has left reads as null while the field itself
 * stays set. The rules hold no state of their own and pass on to the villager manager, the bank,
 * the sound bank and the item catalog, or to the links that are filled in elsewhere.
 */
#include "events/CIslandEvent.h"

#include "core/theBankAccount.h"
#include "engine/kivRandom.h"
#include "services/theSoundBank.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CItemCatalog.h"

namespace {

CVillager* IfPresent(CVillager* villager) { return villager && villager->IsPresent() ? villager : nullptr; }

// Clears the member's queue and sends it walking to a point a little off the given one.
CVillager* SendReactingMember(WorldPoint at, int speed) {
    // Finds the member first and returns null when nobody qualifies, which callers must test. The
    // walk is only queued here; the caller adds its animation and then starts the queue.
    CVillager* v = g_VillagerManager.FindVillagerDoing(IslandEventRules::kReactionActivity);
    if (!v) return nullptr;
    v->ClearCommandQueue(false);
    // Each offset is 0 to 2. Separate statements fix the order of the two draws, which C++ leaves
    // open for function arguments.
    const int dx = RandomInt(3);
    const int dy = RandomInt(3);
    v->PushWalkTo(at.x + dx, at.y + dy, speed, 0);
    return v;
}

}  // namespace

CVillager* CIslandEvent::Villager() const { return IfPresent(m_villager); }

CVillager* CIslandEvent::GetVillager() { return Villager(); }

CVillager* CIslandEventChoiceAB::GetVillager() {
    // Tests the raw field, not presence: a chosen villager who has since left is not replaced, and
    // the result is then null.
    if (!m_villager) CanOccur();
    return Villager();
}

CVillager* CIslandEventChoiceAB::SecondVillager() const { return IfPresent(m_secondVillager); }

CVillager* CIslandEventChoiceAB::GetSecondVillager() { return SecondVillager(); }

CIslandEventLinks& CIslandEventLinks::Get() {
    // Built on first use and returned by reference, so links assigned through Get() are the ones
    // every event sees.
    static CIslandEventLinks links;
    return links;
}

namespace IslandEventRules {

CVillager* Pick(int mask) { return g_VillagerManager.PickRandomVillager(mask, -1, nullptr); }

CVillager* PickWorkingVillager() {
    Pick(kWorkingAdults);
    CVillagerManager& m = g_VillagerManager;
    // Draws of 50 to 99 try a woman first, 0 to 49 a man. The result is null only when neither is
    // found.
    if (RandomInt(100) >= 50) {
        CVillager* woman = m.FindWorkingWoman();
        return woman ? woman : m.FindWorkingMan();
    }
    CVillager* man = m.FindWorkingMan();
    return man ? man : m.FindWorkingWoman();
}

float Balance() {
    theBankAccount& bank = theBankAccount::Get();
    // Asking for the balance therefore changes it. BalanceAtLeast inherits this, and so does each
    // CanOccur that calls it.
    bank.ApplyInterest();
    return bank.GetBalance();
}

bool BalanceAtLeast(float coins) { return Balance() >= coins; }

void Add(int coins) { theBankAccount::Get().AddMoney(static_cast<float>(coins), true); }

void Deduct(int coins) { theBankAccount::Get().AddMoney(-static_cast<float>(coins), true); }

void SighReaction(WorldPoint at, int speed) {
    CVillager* v = SendReactingMember(at, speed);
    if (!v) return;
    v->PushPlayAnimByName(3, "Sigh", false, 0.0f);
    // Must follow the pushes, so that walk and animation are both queued when the commands start.
    v->StartCommand();
}

void CheerReaction(WorldPoint at, int speed) {
    CVillager* v = SendReactingMember(at, speed);
    if (!v) return;
    // Each jump gets its own draw, from 5 to 9.
    for (int i = 0; i < 3; ++i) v->PushJump(5 + RandomInt(5));
    v->PushPlayAnimByName(2, "Cheer", false, 0.0f);
    v->StartCommand();
}

void StartHouseholdActivity(int activity, int32_t minimumAge, int32_t maximumAge) {
    g_VillagerManager.StartActivityForHousehold(activity, minimumAge, maximumAge, -1, nullptr, 0);
}

void PlaySound(int sound) {
    // Without a sound bank the request is dropped silently.
    if (theSoundBank* bank = theSoundBank::GetInstance()) bank->Play(sound);
}

int Weeds() {
    const auto& link = CIslandEventLinks::Get().countWeeds;
    return link ? link() : 0;
}

bool IsOwned(int item) { return g_itemCatalog.IsOwned(item); }

}  // namespace IslandEventRules
