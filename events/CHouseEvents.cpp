// The happenings at the house that need only an OK.
#include "activities/theActivityIds.h"
#include "engine/kivRandom.h"
#include "events/CIslandEventCatalog.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CFurnitureManager.h"
#include "world/theItemIds.h"

using namespace IslandEventRules;
using namespace IslandEventShapes;

namespace {

// Coins three of the events below demand before they take money. BalanceAtLeast compares with >=,
// so exactly 750 is enough, and the interest due has been credited by then.
constexpr int kRichBalance = 750;

// A note or record found in the house: always possible, no villager, no effect.
template <int T>
class Found : public Always<Titled<T>> {};

// Spells out both ids instead of deriving from Titled. The award is fixed at 0, so pressing OK
// leaves the balance as it was, apart from the call to the bank.
class CEventTheSpam1 final : public CIslandEvent {
public:
    int GetTitleId() override { return eEventTheSpam1Title; }
    int GetTextId() override { return eEventTheSpam1Desc; }
    bool CanOccur() override {
        // Ownership is tested before the pick: a household that owns the item draws no villager
        // here, and m_villager keeps whatever an earlier call left in it.
        if (IsOwned(eItem_AntiSpamSoftware)) return false;
        return (m_villager = Pick(kWorkingAdults)) != nullptr;
    }
    void ComputeAward() override { m_award = 0; }
    void Apply() override { Add(m_award); }
};

class CEventTheNCA final : public Titled<2132> {
public:
    // The balance is asked first, so interest is credited even when there are no dependents and
    // the event is refused.
    bool CanOccur() override { return BalanceAtLeast(kRichBalance) && g_VillagerManager.CountDependents() > 0; }
    // Ten coins a head, counted anew here rather than in CanOccur: three dependents make 30. Apply
    // deducts the stored figure, so what GetAward reports is what is taken.
    void ComputeAward() override { m_award = g_VillagerManager.CountDependents() * 10; }
    void Apply() override { Deduct(m_award); }
};

// These seven differ only in their string ids: Found<2134> answers title 2134 and text 2135. The
// title ids do not rise with the event ids, so look each up in the table below before adding one.
class CEventTheAngryNote final : public Found<2134> {};
class CEventTheSadNote final : public Found<2136> {};
class CEventTheRoomSpecification final : public Found<2138> {};
class CEventTheRSVP final : public Found<2146> {};
class CEventTheFuneralBook final : public Found<2140> {};
class CEventTheAdoptionResponse final : public Found<2142> {};
class CEventTheDeed final : public Found<2144> {};

// Never enters the manager's candidates, because CanOccur refuses each time. Its row still gives
// id 52 an object that GetEvent can return.
class CEventTheEarthquake final : public Titled<2148> {
public:
    bool CanOccur() override { return false; }
};

class CEventTheNAS final : public Titled<2150> {
public:
    // Weeds() is 0 while the countWeeds link is empty, so this event cannot occur until the
    // collectables are wired up.
    bool CanOccur() override { return BalanceAtLeast(kRichBalance) && Weeds() > 0; }
    // Five coins a weed, so 8 weeds cost 40.
    void ComputeAward() override { m_award = Weeds() * 5; }
    void Apply() override { Deduct(m_award); }
};

class CEventTheBirdwatcherSociety final : public Always<Titled<2152>> {
public:
    // Gives 25, 50, 75 or 100. The draw belongs here and not in Apply, so that the sum reported by
    // GetAward is the sum paid.
    void ComputeAward() override { m_award = (RandomInt(4) + 1) * 25; }
    void Apply() override { Add(m_award); }
};

// The villager is chosen only on OK, so its first showing has nobody to show.
class CEventAllergySeason final : public Always<Titled<2154>> {
public:
    void Apply() override {
        // The three picks are independent, so one villager can be drawn more than once and fewer
        // than three may fall ill. The last pick stays in m_villager for the next showing.
        for (int i = 0; i < 3; ++i) {
            m_villager = Pick(kAnyone);
            if (m_villager) m_villager->needs.StartDisease(6);
        }
    }
};

class CEventAdoptionDay final : public Always<Titled<2156>> {
public:
    // Borrows the promotion celebration. With the default age limits the whole present household
    // joins in.
    void Apply() override { StartHouseholdActivity(eActivity_CelebratePromotion); }
};

class CEventTVNight final : public Titled<2158> {
public:
    bool CanOccur() override {
        m_villager = Pick(kAnyone);
        // Must come before GetFeetPos, which needs a villager to ask.
        if (!m_villager) return false;
        const WorldPoint feet = m_villager->GetFeetPos();
        FurnitureUsePoint point;
        // The search starts from the picked villager's feet, and its outcome alone now decides.
        // The point it fills in is dropped.
        return g_furnitureManager.FindUsePoint(13, feet.x, feet.y, point, true, 0);
    }
    void Apply() override { StartHouseholdActivity(eActivity_WatchTv); }
};

// Needs a barbecue, whoever is at home.
class CEventBBQParty final : public Titled<2160> {
public:
    bool CanOccur() override {
        // The pick may be null without harm: the search below uses a fixed position and not the
        // villager's feet, so nothing here reads through the pointer.
        m_villager = Pick(kAnyone);
        FurnitureUsePoint point;
        return g_furnitureManager.FindUsePoint(15, 400, 400, point, false, 0);
    }
    void Apply() override { StartHouseholdActivity(eActivity_Barbecue); }
};

class CEventTheBrokenWindow final : public Always<Titled<2162>> {
public:
    // The sum, 1 to 30 coins, is drawn only on OK. It bypasses m_award, so GetAward does not
    // report it.
    void Apply() override { Add(1 + RandomInt(30)); }
};

class CEventThePhotoContest final : public Titled<2164> {
public:
    bool CanOccur() override { return g_VillagerManager.CountHouseholdWithUnborn() > 1; }
    // Gives 25 to 125 coins in steps of 25.
    void ComputeAward() override { m_award = (RandomInt(5) + 1) * 25; }
    void Apply() override { Add(m_award); }
};

class CEventTheCommunityAssociation final : public Titled<2166> {
public:
    bool CanOccur() override { return BalanceAtLeast(kRichBalance); }
    // Takes 20 to 100 coins in steps of 20, well under the 750 that CanOccur asks for.
    void ComputeAward() override { m_award = (RandomInt(5) + 1) * 20; }
    void Apply() override { Deduct(m_award); }
};

class CEventTheBlowingTrash final : public Always<Titled<2168>> {
public:
    void Apply() override {
        // Between 5 and 12 pieces. The number is drawn before the link is tested, so the random
        // sequence advances even when nothing can be spawned.
        const int n = 5 + RandomInt(8);
        if (const auto& spawn = CIslandEventLinks::Get().spawnTrash) spawn(n);
    }
};

class CEventTheLawnService final : public Always<Titled<2170>> {
public:
    void Apply() override {
        const int n = 5 + RandomInt(8);
        if (const auto& spawn = CIslandEventLinks::Get().spawnWeeds) spawn(n);
    }
};

// id, class
constexpr CIslandEventRow kHouseEvents[] = {
    {12, MakeIslandEvent<CEventTheSpam1>},
    {44, MakeIslandEvent<CEventTheNCA>},
    {45, MakeIslandEvent<CEventTheAngryNote>},
    {46, MakeIslandEvent<CEventTheSadNote>},
    {47, MakeIslandEvent<CEventTheRoomSpecification>},
    {48, MakeIslandEvent<CEventTheRSVP>},
    {49, MakeIslandEvent<CEventTheFuneralBook>},
    {50, MakeIslandEvent<CEventTheAdoptionResponse>},
    {51, MakeIslandEvent<CEventTheDeed>},
    {52, MakeIslandEvent<CEventTheEarthquake>},
    {53, MakeIslandEvent<CEventTheNAS>},
    {54, MakeIslandEvent<CEventTheBirdwatcherSociety>},
    {55, MakeIslandEvent<CEventAllergySeason>},
    {56, MakeIslandEvent<CEventAdoptionDay>},
    {57, MakeIslandEvent<CEventTVNight>},
    {58, MakeIslandEvent<CEventBBQParty>},
    {59, MakeIslandEvent<CEventTheBrokenWindow>},
    {60, MakeIslandEvent<CEventThePhotoContest>},
    {61, MakeIslandEvent<CEventTheCommunityAssociation>},
    {62, MakeIslandEvent<CEventTheBlowingTrash>},
    {63, MakeIslandEvent<CEventTheLawnService>},
};

}  // namespace

std::unique_ptr<CIslandEvent> CreateHouseEvent(int id) {
    // Returns null for an id without a row. The manager depends on that to go on to the choice
    // events, and since the first matching row wins, ids must stay unique.
    return CreateFromRows(kHouseEvents, id);
}
