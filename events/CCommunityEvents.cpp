/*
 * Carries out the answers to the community polls: each one adds an object through the furniture
 * manager, pays money into the account or starts an activity for the household. ApplyChoice leads
 * here, with choice 0 going to ApplyA and any other to ApplyB.
 */
#include "events/CCommunityEvents.h"

#include "activities/theActivityIds.h"
#include "core/theBankAccount.h"
#include "world/CFurnitureManager.h"

namespace {

// outcome -> what reaches the family
constexpr int kFlatScreenTv = 499;
constexpr int kLoveseat = 467;
constexpr int kBalloons = 502;
constexpr float kTaxRefund = 350.0f;
constexpr int kExercise = eActivity_ExerciseOutdoors;
constexpr int kDancing = eActivity_DanceFreely;

void Store(int kind) { g_furnitureManager.AddObject(kind); }

}  // namespace

bool CCommunityEvent::CanOccur() {
    // The result is true whatever Pick returns; the call matters for setting m_villager.
    m_villager = IslandEventRules::Pick(IslandEventRules::kAnyone);
    return true;
}

void CEventFreeStuff::ApplyA() { Store(kFlatScreenTv); }
void CEventFreeStuff::ApplyB() { Store(kLoveseat); }

void CEventArborDay::ApplyA() { Store(kBalloons); }
void CEventArborDay::ApplyB() { theBankAccount::Get().AddMoney(kTaxRefund, true); }

void CEventFitnessOrDance::ApplyA() { IslandEventRules::StartHouseholdActivity(kExercise); }
void CEventFitnessOrDance::ApplyB() { IslandEventRules::StartHouseholdActivity(kDancing); }
