// The letters, notifications and bills of the household's mail.
#include "activities/theActivityIds.h"
#include "engine/kivRandom.h"
#include "events/CIslandEventCatalog.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CFurnitureManager.h"
#include "world/CWeather.h"
#include "world/theItemIds.h"

using namespace IslandEventRules;
using namespace IslandEventShapes;

namespace {

// Handed to HasObjectOfKind by RebateMail, so both rebate letters depend on this one furniture
// kind.
constexpr int kFlatScreenKind = 499;
// Lowest balance at which the costlier letters may arrive. OhSoClever, the professional fee,
// AuditMail and OfficeMail share it, so changing it shifts all of them together.
constexpr int kRichBalance = 750;

// A null villager is accepted and nothing happens, so the one-line Apply methods can pass
// Villager() straight in.
void MoodOf(CVillager* v, int delta) {
    if (v) v->needs.AdjustMood(delta);
}

// No villager, or a level below zero, counts as level 0. The award formulas multiply by this plus
// one, so their factor is at least 1.
int LevelOf(const CVillager* v) { return v && v->career.level > 0 ? v->career.level : 0; }

// Career group 0 means no job, and a null villager counts as jobless too.
bool HasJob(const CVillager* v) { return v && v->career.GetCareerGroup() != 0; }

class CEventTheSecretAdmirer final : public PickedMail<2046> {
public:
    // The unborn are counted as well, so a lone villager who is expecting is already a household
    // of two and gets no such letter.
    bool CanOccur() override {
        return PickedMail::CanOccur() && g_VillagerManager.CountHouseholdWithUnborn() == 1;
    }
};

class CEventIAteSoup final : public PickedMail<2048> {};

class CEventIAmOnABoat final : public PickedMail<2050> {
public:
    void Apply() override { MoodOf(Villager(), -10); }
};

class CEventSoManyBabies final : public PickedMail<2052> {
public:
    void Apply() override { MoodOf(Villager(), -10); }
};

class CEventOhSoClever final : public PickedMail<2054> {
public:
    bool CanOccur() override { return PickedMail::CanOccur() && BalanceAtLeast(kRichBalance); }
    // Lowers the mood by 10, then rolls 0 to 99: the results 0 to 14, 15 in 100, also start
    // disease 2. The pain sound follows the villager's sex and plays whether or not the disease
    // starts.
    void Apply() override {
        CVillager* v = Villager();
        if (!v) return;
        v->needs.AdjustMood(-10);
        if (RandomInt(100) < 15) v->needs.StartDisease(2);
        PlaySound(v->identity.IsFemale() ? eSound_FemalePain1 : eSound_MalePain1);
    }
};

class CEventStatusSingle final : public PickedMail<2056> {
public:
    // Replaces whatever the villager was doing with a small celebration. The queue has to be
    // cleared before the pushes, or the twirl and the three rising jumps would join older
    // commands, and StartCommand comes last, once the whole sequence is queued.
    void Apply() override {
        CVillager* v = Villager();
        if (!v) return;
        v->needs.AdjustMood(10);
        v->ClearCommandQueue(false);
        v->PushJoyTwirl(3);
        for (int height : {14, 16, 18}) v->PushJump(height);
        v->StartCommand();
    }
};

class CEventILostMyPants final : public PickedMail<2058> {
public:
    void Apply() override { MoodOf(Villager(), 10); }
};

class CEventBoring final : public PickedMail<2060> {
public:
    // The energy loss comes before the nap is started, so the villager goes into it already 20
    // points more tired.
    void Apply() override {
        CVillager* v = Villager();
        if (!v) return;
        v->needs.AdjustEnergy(-20);
        v->StartActivity(eActivity_TakeNap, CActivityParam::FromInt(0));
    }
};

class CEventLikes final : public PickedMail<2062> {};

// A bill never asks for more than the family has, and never for less than nothing.
class CEventTheElectricBillError final : public Always<Mail<2064>> {
public:
    // Draws 5 to 24, then cuts the bill to the whole coins available. With a draw of 20, a balance
    // of 12.7 gives 12 and a balance of -3 gives 0. It has to run before Apply, which turns the
    // stored amount into a charge.
    void ComputeAward() override {
        m_award = 5 + RandomInt(20);
        const float balance = Balance();
        if (balance < static_cast<float>(m_award)) m_award = balance > 0.0f ? static_cast<int32_t>(balance) : 0;
    }
    // The sign is flipped in m_award itself, so anything reading the award after Apply sees a
    // negative amount, the change made to the balance.
    void Apply() override {
        m_award = -m_award;
        Add(m_award);
        SighReaction(kPoint1, 200);
    }
};

class CEventTheElectricBillGift final : public Always<Mail<2066>> {
public:
    // The same 5 to 24 range as the bill error, but with no cap, since this money is paid to the
    // family.
    void ComputeAward() override { m_award = 5 + RandomInt(20); }
    void Apply() override {
        CheerReaction(kPoint1, 240);
        Add(m_award);
    }
};

class CEventTheProfessionalFee final : public PickedMail<2070> {
public:
    bool CanOccur() override { return PickedMail::CanOccur() && BalanceAtLeast(kRichBalance); }
    // The draw of 0 to 2 is scaled by the level plus one. At level 3 the fee is 5, 9 or 13, and at
    // level 0 it is 5, 6 or 7.
    void ComputeAward() override { m_award = RandomInt(3) * (LevelOf(Villager()) + 1) + 5; }
    void Apply() override {
        // Only a positive fee is negated, so a second Apply on the same event would charge again
        // instead of paying the money back.
        if (m_award > 0) m_award = -m_award;
        Add(m_award);
        SighReaction(kPoint1, 200);
    }
};

class CEventTheProfessionalBonus final : public PickedMail<2072> {
public:
    // The base check goes first and HasJob looks at m_villager only once it has passed. A villager
    // without a career group rules the letter out.
    bool CanOccur() override { return PickedMail::CanOccur() && HasJob(m_villager); }
    // Same shape as the fee with a wider draw of 0 to 9. At level 3 the bonus runs from 5 to 41 in
    // steps of 4.
    void ComputeAward() override { m_award = RandomInt(10) * (LevelOf(Villager()) + 1) + 5; }
    void Apply() override {
        Add(m_award);
        CheerReaction(kPoint1, 240);
    }
};

class CEventTheProfessionalNetwork final : public PickedMail<2074> {
public:
    bool CanOccur() override { return PickedMail::CanOccur() && HasJob(m_villager); }
    // The benefit is twenty work shifts run at once through the career code, so progress follows
    // the same path as DoWorkShift elsewhere. The cheer plays even if there is no villager to work
    // them.
    void Apply() override {
        if (CVillager* v = Villager())
            for (int i = 0; i < 20; ++i) v->career.DoWorkShift(*v, false, false);
        CheerReaction(kPoint1, 240);
    }
};

class CEventTheProfessionalAward final : public PickedMail<2076> {
public:
    // A single shift, but with the last argument true, unlike the twenty plain shifts of the
    // professional network letter.
    void Apply() override {
        if (CVillager* v = Villager()) v->career.DoWorkShift(*v, false, true);
        CheerReaction(kPoint2, 240);
    }
};

// Needs a working villager, a rich family and a coin toss.
template <int T>
class AuditMail : public PickedMail<T> {
public:
    // The roll is the last condition, so a random number is drawn only when the villager and the
    // balance already qualify. Results 50 to 99 pass, which is half of them.
    bool CanOccur() override {
        return PickedMail<T>::CanOccur() && BalanceAtLeast(kRichBalance) && RandomInt(100) >= 50;
    }
};

class CEventTheInfringementComplaint final : public AuditMail<2078> {
public:
    // Only the experience is reset here. The level and the salary are not touched by this method.
    void Apply() override {
        if (CVillager* v = Villager()) v->career.experience = 0;
        SighReaction(kPoint2, 240);
    }
};

class CEventTheTaxAuditFee final : public AuditMail<2080> {
public:
    // Gives 40 to 114, well under the balance of 750 that AuditMail asks for.
    void ComputeAward() override { m_award = 40 + RandomInt(75); }
    void Apply() override {
        // Deduct takes the positive amount, so m_award keeps its sign here, unlike in the bills
        // that negate it and call Add.
        Deduct(m_award);
        SighReaction(kPoint2, 240);
    }
};

class CEventTheTaxAuditGift final : public PickedMail<2082> {
public:
    // A tenth of the current balance with the fraction dropped: 1234 gives 123, and 7 gives
    // nothing.
    void ComputeAward() override { m_award = static_cast<int32_t>(Balance() / 10.0f); }
    void Apply() override {
        Add(m_award);
        CheerReaction(kPoint2, 240);
    }
};

// Junk mail, kept out by the anti-spam software.
template <int T>
class Spam : public Mail<T> {
public:
    // Owning the software is the sole condition, so one purchase stops all the letters derived
    // from this template. The check picks no villager.
    bool CanOccur() override { return !IsOwned(eItem_AntiSpamSoftware); }
};

// The spam letters add no award and no effect of their own. They differ only in the number given
// to the template.
class CEventTheSpamBiggerBrain final : public Spam<2084> {};
class CEventTheSpamNigerianLottery final : public Spam<2086> {};
class CEventTheSpamCarInsurance final : public Spam<2088> {};
class CEventTheSpamWhatsWhat final : public Spam<2090> {};
class CEventTheOldFriendGood final : public PickedMail<2092> {};
class CEventTheOldFriendBad final : public PickedMail<2094> {};
class CEventTheOldFriendAngry final : public PickedMail<2096> {};

class CEventTheNeighborCollectible final : public Always<Mail<2098>> {
public:
    void Apply() override {
        // The spawn hook is tested before the call because it may be unset, and then the letter
        // simply has no effect.
        if (const auto& spawn = CIslandEventLinks::Get().spawnCollectible) spawn(-1, 0, 0, true);
    }
};

class CEventTheNeighborWeather final : public Mail<2100> {
public:
    // Limited to weather kinds 0 and 1, neither of which is among the kinds Apply can choose, so
    // the letter always brings a change.
    bool CanOccur() override { return g_Weather.GetKind() == 0 || g_Weather.GetKind() == 1; }
    void Apply() override {
        static constexpr int kKinds[] = {2, 5, 4};  // rain, snow, fog
        // Drawn once and kept, because the weather set now and the weather queued next must be the
        // same kind. The bound of 3 has to match the length of kKinds.
        const int kind = kKinds[RandomInt(3)];
        g_Weather.SetWeather(kind, 0);
        g_Weather.QueueWeather(kind);
    }
};

class CEventTheNeighborHammock final : public Mail<2102> {
public:
    bool CanOccur() override { return false; }
};

class CEventTheGreatAuntPresent final : public NamedMail<2104> {
public:
    // One of 10, 20, 30, 40 or 50.
    void ComputeAward() override { m_award = (RandomInt(5) + 1) * 10; }
    void Apply() override { Add(m_award); }
};

class CEventThePreferredCustomer final : public NamedMail<2106> {
public:
    void ComputeAward() override { m_award = 5 + RandomInt(75); }
    void Apply() override { Add(m_award); }
};

class CEventTheCraftFair final : public NamedMail<2108> {
public:
    // One of 35, 40 or 45.
    void ComputeAward() override { m_award = 35 + 5 * RandomInt(3); }
    void Apply() override { Add(m_award); }
};

// About the flat screen TV: only while one is placed in the house.
template <int T>
class RebateMail : public Mail<T> {
public:
    bool CanOccur() override {
        // The pick decides nothing: the result depends on the television alone, even when no
        // working adult is found. The member belongs to a base that depends on T, so it needs
        // this-> to be found.
        this->m_villager = Pick(kWorkingAdults);
        return g_furnitureManager.HasObjectOfKind(kFlatScreenKind);
    }
};

class CEventTheRebateDeny final : public RebateMail<2110> {
public:
    void Apply() override { SighReaction(kPoint2, 240); }
};

class CEventTheRebateAccept final : public RebateMail<2112> {
public:
    void ComputeAward() override { m_award = 50; }
    void Apply() override { Add(m_award); }
};

class CEventTheHelpfulChild final : public NamedMail<2114> {
public:
    void ComputeAward() override { m_award = 5 + RandomInt(50); }
    void Apply() override { Add(m_award); }
};

class CEventTheBadCookies final : public NamedMail<2116> {
public:
    // Multiples of 5 from 5 to 100.
    void ComputeAward() override { m_award = (RandomInt(20) + 1) * 5; }
    void Apply() override { Deduct(m_award); }
};

// A collection at the office: only from a rich family.
template <int T>
class OfficeMail : public Mail<T> {
public:
    bool CanOccur() override {
        // Tested before the pick, so a family below the limit leaves m_villager as it was. Above
        // it the letter may occur whether or not a working adult is found.
        if (!BalanceAtLeast(kRichBalance)) return false;
        this->m_villager = Pick(kWorkingAdults);
        return true;
    }
};

class CEventTheOfficeCollectionMower final : public OfficeMail<2118> {
public:
    // Multiples of 4 from 4 to 40.
    void ComputeAward() override { m_award = 4 + 4 * RandomInt(10); }
    void Apply() override { Deduct(m_award); }
};

// Built on NamedMail and not on OfficeMail, so this collection does not carry the 750 balance
// condition of the mower one.
class CEventTheOfficeCollectionBaby final : public NamedMail<2120> {
public:
    void ComputeAward() override { m_award = (RandomInt(10) + 1) * 5; }
    void Apply() override { Deduct(m_award); }
};

class CEventTheLandscapeAward final : public Mail<2122> {
public:
    bool CanOccur() override {
        m_villager = Pick(kWorkingAdults);
        // Fewer than six weeds are required because the prize is counted down from six, which
        // keeps it above zero when the letter is chosen.
        return Weeds() < 6;
    }
    // Ten coins for each weed short of six: a clear garden earns 60 and five weeds earn 10. The
    // weeds are counted afresh here, not remembered from CanOccur.
    void ComputeAward() override { m_award = (6 - Weeds()) * 10; }
    void Apply() override {
        Add(m_award);
        CheerReaction(kPoint2, 240);
    }
};

class CEventTheKiteContest final : public NamedMail<2124> {
public:
    // Multiples of 8 from 8 to 80.
    void ComputeAward() override { m_award = 8 + 8 * RandomInt(10); }
    void Apply() override {
        Add(m_award);
        CheerReaction(kPoint2, 240);
    }
};

// Takes the balance condition and the working adult pick from OfficeMail, so only a family with at
// least 750 is fined, by 5 to 50 coins.
class CEventTheOverdueBook final : public OfficeMail<2126> {
public:
    void ComputeAward() override { m_award = (RandomInt(10) + 1) * 5; }
    void Apply() override {
        Deduct(m_award);
        SighReaction(kPoint2, 240);
    }
};

class CEventTheHotDogEatingContest final : public NamedMail<2128, kAnyone> {
public:
    void ComputeAward() override { m_award = (RandomInt(10) + 1) * 5; }
    void Apply() override { Add(m_award); }
};

class CEventTheBakeSale final : public NamedMail<2130> {
public:
    // Multiples of 6 from 6 to 60.
    void ComputeAward() override { m_award = (RandomInt(10) + 1) * 6; }
    void Apply() override {
        Deduct(m_award);
        SighReaction(kPoint2, 240);
    }
};

// id, class
constexpr CIslandEventRow kMailEvents[] = {
    {1, MakeIslandEvent<CEventTheSecretAdmirer>},
    {2, MakeIslandEvent<CEventIAteSoup>},
    {3, MakeIslandEvent<CEventIAmOnABoat>},
    {4, MakeIslandEvent<CEventSoManyBabies>},
    {5, MakeIslandEvent<CEventOhSoClever>},
    {6, MakeIslandEvent<CEventStatusSingle>},
    {7, MakeIslandEvent<CEventILostMyPants>},
    {8, MakeIslandEvent<CEventBoring>},
    {9, MakeIslandEvent<CEventLikes>},
    {10, MakeIslandEvent<CEventTheElectricBillError>},
    {11, MakeIslandEvent<CEventTheElectricBillGift>},
    {13, MakeIslandEvent<CEventTheProfessionalFee>},
    {14, MakeIslandEvent<CEventTheProfessionalBonus>},
    {15, MakeIslandEvent<CEventTheProfessionalNetwork>},
    {16, MakeIslandEvent<CEventTheProfessionalAward>},
    {17, MakeIslandEvent<CEventTheInfringementComplaint>},
    {18, MakeIslandEvent<CEventTheTaxAuditFee>},
    {19, MakeIslandEvent<CEventTheTaxAuditGift>},
    {20, MakeIslandEvent<CEventTheSpamBiggerBrain>},
    {21, MakeIslandEvent<CEventTheSpamNigerianLottery>},
    {22, MakeIslandEvent<CEventTheSpamCarInsurance>},
    {23, MakeIslandEvent<CEventTheSpamWhatsWhat>},
    {24, MakeIslandEvent<CEventTheOldFriendGood>},
    {25, MakeIslandEvent<CEventTheOldFriendBad>},
    {26, MakeIslandEvent<CEventTheOldFriendAngry>},
    {27, MakeIslandEvent<CEventTheNeighborCollectible>},
    {28, MakeIslandEvent<CEventTheNeighborWeather>},
    {29, MakeIslandEvent<CEventTheNeighborHammock>},
    {30, MakeIslandEvent<CEventTheGreatAuntPresent>},
    {31, MakeIslandEvent<CEventThePreferredCustomer>},
    {32, MakeIslandEvent<CEventTheCraftFair>},
    {33, MakeIslandEvent<CEventTheRebateDeny>},
    {34, MakeIslandEvent<CEventTheRebateAccept>},
    {35, MakeIslandEvent<CEventTheHelpfulChild>},
    {36, MakeIslandEvent<CEventTheBadCookies>},
    {37, MakeIslandEvent<CEventTheOfficeCollectionMower>},
    {38, MakeIslandEvent<CEventTheOfficeCollectionBaby>},
    {39, MakeIslandEvent<CEventTheLandscapeAward>},
    {40, MakeIslandEvent<CEventTheKiteContest>},
    {41, MakeIslandEvent<CEventTheOverdueBook>},
    {42, MakeIslandEvent<CEventTheHotDogEatingContest>},
    {43, MakeIslandEvent<CEventTheBakeSale>},
};

}  // namespace

// The id is matched against the first column and is not a position: there is no row for 12, so id
// 13 sits in the twelfth row. Keep the ids unique when adding a letter.
std::unique_ptr<CIslandEvent> CreateMailEvent(int id) {
    return CreateFromRows(kMailEvents, id);
}
