// Visitors and situations at the house that ask the player to pick one of two answers.
#include <initializer_list>

#include "activities/theActivityIds.h"
#include "core/theAchievements.h"
#include "core/theFoodPantry.h"
#include "engine/kivRandom.h"
#include "events/CIslandEventCatalog.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CFamilyHistory.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CEnvironment.h"
#include "world/CFurnitureManager.h"
#include "world/CInventoryBar.h"
#include "world/CItemCatalog.h"
#include "world/CWalkMap.h"
#include "world/theItemIds.h"

using namespace IslandEventRules;

namespace {

// Every event below tests against this value alone, so any choice other than 0 takes the B branch.
constexpr int kChoiceA = 0;
constexpr int kDoorbell = eSound_Doorbell_01;
constexpr int32_t kBabyAgeLimit = 100;

// Title T; text T + 1; the answers T + 2 and T + 3; the results T + 4 (A) and T + 5.
template <int T, int Pose = 0>
class Choice : public CIslandEventChoiceAB {
public:
    // One number fixes all texts of an event, so its six strings must stand in a row: with T =
    // 2172 the title is 2172, the text 2173, the answers 2174 and 2175, and the results 2176 (A)
    // and 2177 (B). The next event can start at 2178. Classes with more than two results override
    // GetResultId instead.
    int GetTitleId() override { return T; }
    int GetTextId() override { return T + 1; }
    int GetChoiceAId() override { return T + 2; }
    int GetChoiceBId() override { return T + 3; }
    int GetResultId(int choice) override { return choice == kChoiceA ? T + 4 : T + 5; }
    int GetPortraitPose() override { return Pose; }
};

// Needs a villager of the mask.
template <int T, int Mask = kAnyone, int Pose = 0>
class Picked : public Choice<T, Pose> {
public:
    // The test also does the casting: the villager it finds is stored for the texts and for
    // ApplyChoice, so CanOccur has to run before the choice is applied. Each call picks afresh and
    // overwrites the earlier villager, with null when nobody fits the mask.
    bool CanOccur() override { return (this->m_villager = Pick(Mask)) != nullptr; }
};

// Needs a working villager.
template <int T>
class Working : public Choice<T> {
public:
    // Same contract as Picked, with the villager kept in m_villager, but the pick is limited to
    // those who hold a job, which the career events rely on.
    bool CanOccur() override { return (this->m_villager = PickWorkingVillager()) != nullptr; }
};

// The baby of the household, present and not yet 101, as the second villager.
CVillager* PickBaby() {
    // A negative slot means no candidate and must be caught before it is used as a household
    // index.
    const int slot = g_VillagerManager.PickRandomVillagerUpToAge(kBabyAgeLimit, -1);
    if (slot < 0) return nullptr;
    CVillager* baby = g_VillagerManager.GetHouseholdMember(slot);
    // The picked member is tested again for presence and age, so a slot that fails either test
    // counts as no baby. Age 100 still passes, 101 does not.
    return baby->IsPresent() && baby->identity.age <= kBabyAgeLimit ? baby : nullptr;
}

// A grown-up who looks after a baby, and the baby.
template <int T>
class BabyCare : public Choice<T> {
public:
    bool CanOccur() override {
        // The grown-up is picked first and a failure ends the test at once, leaving
        // m_secondVillager as it was. Both pointers are set only when the event may occur.
        this->m_villager = Pick(kWorkingOrOld);
        if (!this->m_villager) return false;
        this->m_secondVillager = PickBaby();
        return this->m_secondVillager != nullptr;
    }
};

// A delivery at the door that goes into the tool tray.
template <int T, int First, int Variants>
class Package : public Picked<T, kAnyone, 8> {
public:
    // The tray is tested after the villager, and only here: ApplyChoice adds the item without
    // asking again, so an override that drops this test would also drop the guarantee of a free
    // slot at the time of the offer.
    bool CanOccur() override { return Picked<T, kAnyone, 8>::CanOccur() && g_inventoryBar.HasFreeSlot(); }
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) return;
        // Variants is the number of consecutive item ids starting at First. First = 24 with 6
        // variants gives one of 24 to 29, each equally likely; the catalog then supplies the kind
        // that belongs to the drawn id.
        const int item = First + RandomInt(Variants);
        g_inventoryBar.AddItem(item, g_itemCatalog.GetKind(item));
    }
};

// Effects start in the order of the list.
void StartEffects(std::initializer_list<int> effects) {
    for (int effect : effects) g_Environment.StartEffect(effect);
}

void RemoveGroups(std::initializer_list<int> kinds) {
    // The removal is reached through a link that may be unset; then the whole call does nothing.
    // One kind is enough to name its group, so callers pass a single kind for each group they want
    // gone.
    const auto& remove = CIslandEventLinks::Get().removeKindGroup;
    if (!remove) return;
    for (int kind : kinds) remove(kind);
}

template <int T, int Gender, int Pose>
class LittleVisitor : public Picked<T, kAnyone, Pose> {
public:
    bool CanOccur() override {
        // The family history needs room for another child before the visitor is offered, since
        // accepting adds one to it.
        return Picked<T, kAnyone, Pose>::CanOccur() && g_FamilyHistory.GetFreeChildPlaces() > 0;
    }
    // Without a free household slot nobody comes, and the family history stays as it is.
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) return;
        // Spawning comes first because it yields the household slot from which the new member is
        // read for the family history. The two achievements advance only once that has worked.
        const int slot = g_VillagerManager.SpawnVillager(1, Gender, 60);
        if (slot < 0) return;
        g_FamilyHistory.AddChild(*g_VillagerManager.GetHouseholdMember(slot));
        theAchievements::Get().AddProgress(12, 1);
        theAchievements::Get().AddProgress(13, 1);
    }
};

class CEventTheLittleVisitor1 final : public LittleVisitor<2172, 0, 8> {};
class CEventTheLittleVisitor2 final : public LittleVisitor<2178, 1, 0> {};

// Three quarters of the cleanup's price; once it is bought the visit never comes again.
class CEventEPAVisit final : public Picked<2184> {
public:
    // Multiplying before dividing keeps the fraction: a price of 999 gives 2997 / 4 = 749, rounded
    // down, whereas 3 / 4 on its own would be 0 in whole numbers.
    static int Price() { return g_itemCatalog.GetPrice(eItem_Bedroom1) * 3 / 4; }
    bool CanOccur() override {
        // The balance is compared with the reduced price, the same figure ApplyChoice deducts.
        // Ownership is what ends the event for good, so the purchase has to be recorded there.
        return Picked::CanOccur() && BalanceAtLeast(static_cast<float>(Price())) &&
               !g_itemCatalog.IsOwned(eItem_Bedroom1);
    }
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) {
            g_VillagerManager.InfectAll(5, 75);
            return;
        }
        Deduct(Price());
        PlaySound(kDoorbell);
        g_VillagerManager.SpawnVisitors(eActivity_BuildBedroom1);
        g_WalkMap.ReplaceKind(15, 7, false, true, 53, 49);
        StartHouseholdActivity(eActivity_WatchBedroom1Workers);
        g_Environment.StartEffect(65);
        // Recording the item as bought is what makes the IsOwned test in CanOccur fail from now
        // on; without it the visit could be sold again.
        g_itemCatalog.OnItemBought(eItem_Bedroom1);
    }
};

class CEventChemicalManifest final : public Picked<2190> {
public:
    void ApplyChoice(int choice) override {
        // Both answers lead to the same infection call. A differs in that the cream is paid for at
        // its catalog price and put into the tray.
        if (choice == kChoiceA) {
            Deduct(g_itemCatalog.GetPrice(eItem_CortisoneCream));
            PlaySound(kDoorbell);
            g_VillagerManager.InfectAll(5, 75);
            g_inventoryBar.AddItem(eItem_CortisoneCream, 1);
            return;
        }
        g_VillagerManager.InfectAll(5, 75);
    }
};

class CEventBoySellingCupcakes final : public Picked<2196> {
public:
    void ApplyChoice(int choice) override {
        // Refusing is the dearer answer, 45 coins against 10. Accepting carries the risk instead:
        // rolls 0 to 49 of 100, one time in two, start disease 2 in the picked villager.
        if (choice != kChoiceA) {
            Deduct(45);
            return;
        }
        Deduct(10);
        if (RandomInt(100) < 50)
            if (CVillager* v = Villager()) v->needs.StartDisease(2);
    }
};

class CEventGirlSellingMagazines final : public Picked<2202> {
public:
    bool CanOccur() override { return Picked::CanOccur() && g_inventoryBar.HasFreeSlot(); }
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) return;
        Deduct(20);
        // Three consecutive item ids, 52 to 54, are equally likely.
        g_inventoryBar.AddItem(52 + RandomInt(3), 1);
    }
};

class CEventRanOutOfDiapers final : public Choice<2214> {
public:
    bool CanOccur() override {
        // Both picks are made on every call, unlike in BabyCare, which stops after a failed first
        // pick. So both pointers are fresh even when the event can't occur.
        m_villager = Pick(kWorkingOrOld);
        m_secondVillager = PickBaby();
        return m_villager && m_secondVillager;
    }
    void ApplyChoice(int choice) override {
        if (choice == kChoiceA) {
            Deduct(60);
            return;
        }
        // Answer B costs no coins but asks for 8 diapers to be spawned, provided the link is set.
        if (const auto& spawn = CIslandEventLinks::Get().spawnDiapers) spawn(8);
    }
};

class CEventTheBugWhisperer final : public Picked<2208> {
public:
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) return;
        Deduct(75);
        for (int sound : {eSound_Babygurgle2, eSound_Bird2b, eSound_Bird4}) PlaySound(sound);
        const auto& spawn = CIslandEventLinks::Get().spawnCollectible;
        for (int i = 0; i < 2; ++i) {
            // Twelve kinds from 79 to 90 make up exactly the set that CCollectableItem calls
            // kBugSet. The point lies in x 1212 to 1471 and y 1829 to 1954. Kind, x and y are
            // drawn in separate statements because the order in which call arguments are evaluated
            // is not fixed, and they are drawn even when no link is set.
            const int kind = 79 + RandomInt(12);
            const int x = 1212 + RandomInt(260);
            const int y = 1829 + RandomInt(126);
            if (spawn) spawn(kind, x, y, false);
        }
    }
};

class CEventDiaperRash final : public BabyCare<2220> {
public:
    void ApplyChoice(int choice) override {
        if (choice == kChoiceA) {
            Deduct(g_itemCatalog.GetPrice(eItem_CortisoneCream));
            return;
        }
        // Leaving the rash untreated costs no coins but takes 10 energy from everybody and sends
        // the household to nap.
        g_VillagerManager.AddEnergyToAll(-10, true);
        StartHouseholdActivity(eActivity_TakeNap, 360, kNoAgeLimit);
    }
};

class CEventBinky final : public BabyCare<2226> {
public:
    void ApplyChoice(int choice) override {
        if (choice == kChoiceA)
            g_VillagerManager.AddMoodToAll(15, false);
        else
            StartHouseholdActivity(eActivity_Tantrum, kNoAgeLimit, 1);
    }
};

class CEventCollectingContest final : public Picked<2232, kWorkingOrOld> {
public:
    static int CollectedKinds() {
        const auto& count = CIslandEventLinks::Get().countCollectedKinds;
        // An unset link counts as an empty collection, which puts the family in the lowest tier.
        return count ? count() : 0;
    }
    static int Tier() {
        const int kinds = CollectedKinds();
        // Fewer than 10 kinds is tier 0, 10 to 20 is tier 1, and 21 or more is tier 2.
        return kinds < 10 ? 0 : kinds < 21 ? 1 : 2;
    }
    int GetResultId(int choice) override {
        // Answer A has three results, so the T + 4 and T + 5 scheme does not fit. The three A
        // strings must be consecutive and in tier order, as the tier is added to the first one.
        return choice == kChoiceA ? eEventCollectingContestResultA1 + Tier() : eEventCollectingContestResultB;
    }
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) return;
        static constexpr int kPrizes[] = {10, 50, 100};
        Deduct(10);
        // The entry fee of 10 comes off first, so the tiers net 0, 40 and 90 coins. The tier is
        // worked out anew here and matches the text shown as long as the collection has not
        // changed in between.
        Add(kPrizes[Tier()]);
    }
};

class CEventAdultProof final : public Picked<2246, kWorkingOrOld> {
public:
    // At least two dependents are required; with one or none the event stays away.
    bool CanOccur() override { return Picked::CanOccur() && g_VillagerManager.CountDependents() >= 2; }
    void ApplyChoice(int choice) override {
        if (choice == kChoiceA) Deduct(50);
    }
};

// The three parcels differ only in their item range: 24 to 29 here, then 4 to 7 and 8 to 11 below.
// The ranges do not overlap.
class CEventASmallPackage final : public Package<2252, 24, 6> {};
class CEventAMediumBrownBox final : public Package<2258, 4, 4> {};
class CEventACealedGreenBag final : public Package<2264, 8, 4> {};

class CEventATinyWhiteBox final : public Picked<2270, kAnyone, 8> {
public:
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) return;
        theFoodPantry& pantry = theFoodPantry::Get();
        // A third of the stock present at this moment is taken out by adding a negative amount: 90
        // becomes 60. An empty pantry loses nothing.
        pantry.AddFood(-(pantry.GetFood() / 3));
    }
};

// The ticket is scratched when its result is asked: the last scratch before OK counts,
// and the 20 coins are paid once, on OK.
class CEventASratchOffLotteryTicket final : public Picked<2276, kAnyone, 8> {
public:
    // The threshold lies just above the price of 20, so more than one coin is left after paying.
    bool CanOccur() override { return Picked::CanOccur() && Balance() > 21.0f; }
    int GetResultId(int choice) override {
        if (choice != kChoiceA) return eEventASratchOffLotteryTicketResultB;
        // Rolls 0 to 32 win, a 33 percent chance. The prize is a multiple of 10 from 10 to 100, so
        // after the ticket is paid a win ranges from a net loss of 10 to a net gain of 80. A2 is
        // the winning text here, while the beauty contest below has its winner in A1.
        if (RandomInt(100) < 33) {
            m_award = (RandomInt(10) + 1) * 10;
            return eEventASratchOffLotteryTicketResultA2;
        }
        // A losing scratch has to wipe the award, or a prize from an earlier scratch would still
        // be paid.
        m_award = 0;
        return eEventASratchOffLotteryTicketResultA1;
    }
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) return;
        Deduct(20);
        if (m_award >= 1) Add(m_award);
    }
};

class CEventTheWrongAddress final : public Picked<2283, kAnyone, 8> {
public:
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) return;
        Deduct(100);
        // Rolls 50 to 99 bring object 436 and rolls 0 to 49 bring 437, so the two are equally
        // likely.
        g_furnitureManager.AddObject(RandomInt(100) >= 50 ? 436 : 437);
    }
};

class CEventTheDeliveryTruck final : public Picked<2289, kAnyone, 8> {
public:
    // Drawn whatever the choice, from 20 to 160 coins in steps of 20, but paid out only for answer
    // B. ApplyChoice relies on this having run first.
    void ComputeAwardForChoice(int) override { m_award = (RandomInt(8) + 1) * 20; }
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) {
            Add(m_award);
            return;
        }
        const int roll = RandomInt(100);
        // One roll decides among three objects: 0 to 32 gives 539, 33 to 65 gives 538, and the
        // remaining 34 values give 537.
        g_furnitureManager.AddObject(roll < 33 ? 539 : roll < 66 ? 538 : 537);
    }
};

class CEventTheTalentScout final : public Picked<2295, kChildren, 8> {
public:
    int GetResultId(int choice) override {
        // The fixed award is set when the result is asked, so ApplyChoice pays 500 only if
        // GetResultId ran before it.
        m_award = 500;
        return Picked::GetResultId(choice);
    }
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) return;
        if (CVillager* child = Villager()) {
            // Pending commands are cleared before the child is told to leave, so that older orders
            // do not stand in front of the departure.
            child->ClearCommandQueue(false);
            child->LeaveHome();
        }
        Add(m_award);
    }
};

class CEventTheBeautyContest final : public Picked<2301, kChildren, 8> {
public:
    int GetResultId(int choice) override {
        if (choice != kChoiceA) return eEventTheBeautyContestResultB;
        if (RandomInt(100) < 33) {
            m_award = 100;
            return eEventTheBeautyContestResultA1;
        }
        m_award = 0;
        // Adding the award is unconditional for answer A, so a lost contest must leave 0 here. The
        // outcome is then minus 10 coins for a loss and plus 90 for a win.
        return eEventTheBeautyContestResultA2;
    }
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) return;
        Deduct(10);
        Add(m_award);
    }
};

class CEventLandscapingServices final : public Picked<2308, kAnyone, 8> {
public:
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) return;
        Deduct(20);
        // Kind 125 stands for the whole weed group, 125 to 128 in the group table of
        // CCollectableItem.
        RemoveGroups({125});
    }
};

class CEventHouseKeepingServices final : public Picked<2314> {
public:
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) return;
        Deduct(20);
        // These kinds name the four groups other than weeds.
        RemoveGroups({115, 121, 129, 131});
    }
};

class CEventTotalHouseCarePackageServices final : public Picked<2320> {
public:
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) return;
        Deduct(50);
        RemoveGroups({115, 121, 129, 131, 125});
    }
};

// Buys all three sets, but comes only for a family that has found a fossil.
class CEventTheCollector final : public Choice<2326> {
public:
    bool CanOccur() override {
        m_villager = Pick(kAnyone);
        const auto& count = CIslandEventLinks::Get().countCollectedInSet;
        // A missing link yields 0 for every question, which also makes the fossil test below fail,
        // so the event can't occur without it.
        auto in = [&](int set, bool first, bool middle, bool top) { return count ? count(set, first, middle, top) : 0; };
        int commons = 0, middles = 0, tops = 0;
        for (int set : {79, 91, 103}) {
            commons += in(set, true, false, false);
            middles += in(set, false, true, false);
            tops += in(set, false, false, true);
        }
        // The price is fixed while the event is tested and kept for ApplyChoice. Three commons,
        // two middles and one top are worth 60 + 60 + 100 = 220 coins.
        m_award = 20 * commons + 30 * middles + 100 * tops;
        return m_villager && in(103, true, true, true) >= 1;
    }
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) return;
        Add(m_award);
        if (const auto& clear = CIslandEventLinks::Get().clearCollection) clear();
        // These three achievements count first finds, one for each set. With the collection
        // emptied every find is a first one again, so their progress restarts along with it.
        for (int id : {74, 75, 76}) theAchievements::Get().ResetProgress(id);
    }
};

class CEventTheWaterPressureSurge final : public Picked<2332> {
public:
    void ApplyChoice(int choice) override {
        // Only answer B has consequences, five effects; A changes nothing.
        if (choice != kChoiceA) StartEffects({28, 29, 31, 26, 27});
    }
};

class CEventProfessionalCareerTraining final : public Working<2338> {
public:
    // The margin above the 250 coin fee leaves more than 5 coins after paying.
    bool CanOccur() override { return Working::CanOccur() && Balance() > 255.0f; }
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) return;
        Deduct(250);
        if (CVillager* v = Villager()) v->career.DoWorkShift(*v, false, true);
    }
};

class CEventTheTrainer final : public Working<2344> {
public:
    bool CanOccur() override { return Working::CanOccur() && Balance() > 5.0f; }
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) return;
        Deduct(5);
        // Adding the negative of the current stock takes out all the food, whatever its amount.
        theFoodPantry::Get().AddFood(-theFoodPantry::Get().GetFood());
    }
};

class CEventTheCookingClass final : public Picked<2350> {
public:
    void ApplyChoice(int choice) override {
        if (choice == kChoiceA) StartEffects({48, 15, 14, 34});
    }
};

class CEventThePowerFailure final : public Picked<2356> {
public:
    void ApplyChoice(int choice) override {
        // The outage effect starts with either answer; the choice decides only between resetting
        // the pantry and risking sickness.
        g_Environment.StartEffect(23);
        if (choice == kChoiceA) {
            theFoodPantry::Get().Reset(true);
            return;
        }
        // The inner draw gives 0 to 3 and the outer one stays below it, which favours small
        // numbers: an inner 3 allows 0, 1 or 2 sick villagers, an inner 1 allows none.
        const int sick = RandomInt(RandomInt(4));
        for (int i = 0; i < sick; ++i) {
            // Each pass draws independently, so the same villager can come up twice and fewer
            // people fall ill than passes were made. A negative slot, meaning nobody to pick, is
            // skipped.
            const int slot = g_VillagerManager.PickRandomVillagerIndex(false);
            if (slot >= 0) g_VillagerManager.GetHouseholdMember(slot)->needs.StartDisease(2);
        }
    }
};

class CEventCareerChangeCouncelor final : public Working<2363> {
public:
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) return;
        if (CVillager* v = Villager()) v->career.AssignRandomJob();
    }
};

class CEventTheRareBird final : public Choice<2369> {
public:
    // This event never passes its own test, while its row in the table still lets id 95 be
    // created.
    bool CanOccur() override { return false; }
};

class CEventTheSchoolFundraiser final : public Working<2375> {
public:
    void ApplyChoice(int choice) override {
        if (choice != kChoiceA) return;
        Deduct(25);
        // For 25 coins the pantry gains 100 units of food.
        theFoodPantry::Get().AddFood(100);
    }
};

// id, class
constexpr CIslandEventRow kChoiceEvents[] = {
    {64, MakeIslandEvent<CEventTheLittleVisitor1>},
    {65, MakeIslandEvent<CEventTheLittleVisitor2>},
    {66, MakeIslandEvent<CEventEPAVisit>},
    {67, MakeIslandEvent<CEventChemicalManifest>},
    {68, MakeIslandEvent<CEventBoySellingCupcakes>},
    {69, MakeIslandEvent<CEventGirlSellingMagazines>},
    {70, MakeIslandEvent<CEventRanOutOfDiapers>},
    {71, MakeIslandEvent<CEventTheBugWhisperer>},
    {72, MakeIslandEvent<CEventDiaperRash>},
    {73, MakeIslandEvent<CEventBinky>},
    {74, MakeIslandEvent<CEventCollectingContest>},
    {75, MakeIslandEvent<CEventAdultProof>},
    {76, MakeIslandEvent<CEventASmallPackage>},
    {77, MakeIslandEvent<CEventAMediumBrownBox>},
    {78, MakeIslandEvent<CEventACealedGreenBag>},
    {79, MakeIslandEvent<CEventATinyWhiteBox>},
    {80, MakeIslandEvent<CEventASratchOffLotteryTicket>},
    {81, MakeIslandEvent<CEventTheWrongAddress>},
    {82, MakeIslandEvent<CEventTheDeliveryTruck>},
    {83, MakeIslandEvent<CEventTheTalentScout>},
    {84, MakeIslandEvent<CEventTheBeautyContest>},
    {85, MakeIslandEvent<CEventLandscapingServices>},
    {86, MakeIslandEvent<CEventHouseKeepingServices>},
    {87, MakeIslandEvent<CEventTotalHouseCarePackageServices>},
    {88, MakeIslandEvent<CEventTheCollector>},
    {89, MakeIslandEvent<CEventTheWaterPressureSurge>},
    {90, MakeIslandEvent<CEventProfessionalCareerTraining>},
    {91, MakeIslandEvent<CEventTheTrainer>},
    {92, MakeIslandEvent<CEventTheCookingClass>},
    {93, MakeIslandEvent<CEventThePowerFailure>},
    {94, MakeIslandEvent<CEventCareerChangeCouncelor>},
    {95, MakeIslandEvent<CEventTheRareBird>},
    {96, MakeIslandEvent<CEventTheSchoolFundraiser>},
};

}  // namespace

// The table covers ids 64 to 96 with one class each. The caller owns the returned event, so the
// picks and awards stored in it last as long as that object.
std::unique_ptr<CIslandEvent> CreateChoiceEvent(int id) {
    return CreateFromRows(kChoiceEvents, id);
}
