#pragma once
#include <cstdint>
#include <functional>

#include "world/WorldPoint.h"
#include "activities/theActivityIds.h"

class CVillager;

// One island event: a letter in the household's mail or a happening at the house. The
// manager owns one object per event id for the whole run; an object remembers its
// villager and award from one showing to the next until its own operations overwrite
// them. The order in which the manager and the dialog call the operations is part of
// the contract: CanOccur picks the villager (and may draw random numbers and credit bank
// interest even when the event is not chosen), the dialog asks the texts and awards, and
// OK applies the effects.
class CIslandEvent {
public:
    CIslandEvent() = default;
    virtual ~CIslandEvent() = default;
    CIslandEvent(const CIslandEvent&) = delete;
    CIslandEvent& operator=(const CIslandEvent&) = delete;

    virtual bool CanOccur() = 0;
    virtual int GetTitleId() = 0;
    virtual int GetTextId() = 0;
    virtual bool HasChoices() { return false; }
    virtual bool IsMail() { return false; }
    virtual int GetChoiceAId() { return -1; }
    virtual int GetChoiceBId() { return -1; }
    // The remembered villager; one that has since left the household counts as none.
    virtual CVillager* GetVillager();
    virtual CVillager* GetSecondVillager() { return nullptr; }
    virtual int GetPortraitPose() { return 0; }
    virtual int GetResultId(int /*choice*/) { return -1; }
    virtual void ApplyChoice(int /*choice*/) {}
    virtual void Apply() {}
    virtual void ComputeAwardForChoice(int /*choice*/) {}
    virtual void ComputeAward() {}
    virtual int GetAward() { return m_award; }

    // The raw fields, for the tests that follow an event from one showing to the next.
    CVillager* GetVillagerField() const { return m_villager; }
    void SetVillagerField(CVillager* villager) { m_villager = villager; }
    void SetAwardField(int32_t award) { m_award = award; }

protected:
    // The remembered villager while it is still present in the household, else null.
    CVillager* Villager() const;

    CVillager* m_villager = nullptr;  // not owned
    int32_t m_award = 0;              // coins
};

// An event that asks the player to pick answer A (choice 0) or B (choice 1).
class CIslandEventChoiceAB : public CIslandEvent {
public:
    bool HasChoices() override { return true; }
    // Runs the event's own CanOccur first when no villager has been chosen yet.
    CVillager* GetVillager() override;
    CVillager* GetSecondVillager() override;

    CVillager* GetSecondVillagerField() const { return m_secondVillager; }

protected:
    CVillager* SecondVillager() const;

    CVillager* m_secondVillager = nullptr;  // not owned
};

// What the events need of the collectables in the house. Each link is set where the
// collectables are wired up; an empty link does nothing and counts 0.
struct CIslandEventLinks {
    static CIslandEventLinks& Get();
    void Clear() { *this = CIslandEventLinks{}; }

    std::function<int()> countWeeds;                                            // placed group C items
    std::function<void(int kind, int x, int y, bool force)> spawnCollectible;   // -1: a special one
    std::function<void(int n)> spawnTrash;                                      // group B
    std::function<void(int n)> spawnWeeds;                                      // group C
    std::function<void(int n)> spawnDiapers;                                    // group E
    std::function<void(int kind)> removeKindGroup;                              // 115, 121, 125, 129, 131
    std::function<int()> countCollectedKinds;                                   // kinds 79..114 found
    std::function<int(int kind, bool first, bool middle, bool top)> countCollectedInSet;
    std::function<void()> clearCollection;
    std::function<int(int group)> messGroupCount;                               // mess groups 0..4 (A..E)
};

// The rules the event catalogue shares.
namespace IslandEventRules {

// Kind masks of the villager picks.
constexpr int kChildren = 1;
constexpr int kWorkingAdults = 2;
constexpr int kWorkingOrOld = 6;
constexpr int kAnyone = 7;

// Where a member doing activity 93 goes to sigh or cheer.
constexpr WorldPoint kPoint1 = {995, 1307};
constexpr WorldPoint kPoint2 = {1604, 970};
constexpr int kReactionActivity = eActivity_ReadEmail;
constexpr int kNoAgeLimit = 7;

// A random present living household member of the kind mask; null when none.
CVillager* Pick(int mask);
// pick(2) first; then, by a coin toss, the first working woman or man, the other one
// when there is none.
CVillager* PickWorkingVillager();
// The balance after crediting the interest due.
float Balance();
bool BalanceAtLeast(float coins);
void Add(int coins);
void Deduct(int coins);
// The first member doing activity 93 walks to the point and sighs (or cheers with three
// jumps); nobody doing it: nothing happens.
void SighReaction(WorldPoint at, int speed);
void CheerReaction(WorldPoint at, int speed);
// Every present living household member of the ages drops its queue and starts the
// activity (kNoAgeLimit for no bound; the maximum is exclusive).
void StartHouseholdActivity(int activity, int32_t minimumAge = kNoAgeLimit, int32_t maximumAge = kNoAgeLimit);
void PlaySound(int sound);
int Weeds();
bool IsOwned(int item);

}  // namespace IslandEventRules
