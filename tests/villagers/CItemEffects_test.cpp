#include "villagers/CItemEffects.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/theAchievements.h"
#include "engine/kivRandom.h"
#include "tests/villagers/VillagerTestSupport.h"
#include "tests/world/FurnitureTestSupport.h"
#include "villagers/CAnimationLibrary.h"
#include "world/theItemIds.h"

namespace kivtest {
namespace {

// The queue commands the rows push, by id.

struct Started {
    int slot, id;
    int32_t word0;
};
std::vector<Started>& StartedLog() {
    static std::vector<Started> log;
    return log;
}

// The rows run on household villagers of a walk map of open ground; every activity start
// is recorded, and the gloves note what the villager remembered of its judgements when
// each praise came.
class ItemEffects : public VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        const std::vector<uint8_t> open = CmapImage(kOpenCode);
        ASSERT_TRUE(g_WalkMap.LoadMapFromMemory(open.data(), open.size()));
        StartedLog().clear();
        for (int id = 0; id < CActivityTable::kActivityCount; ++id)
            g_ActivityTable.SetScriptWithParam(id, [](CVillager* v, CActivityParam p) {
                StartedLog().push_back({v->slotIndex, v->currentActivity, p.words[0]});
            });
        for (const char* name : {"HeadUpEyeCloseE", "WaveAtPlayer"})
            if (g_animationLibrary.FindAnimation(name) < 0)
                m_anims.push_back(g_animationLibrary.AddAnimation(name, 0, 1.0f));
        theAchievements::Get().Reset();
        gloves.praise = [this](CVillager& v) {
            praisedAfter.push_back({v.needs.lastJudgedActivity, v.needs.judgedRepeatCount});
            v.needs.lastJudgedActivity = v.currentActivity;
            ++v.needs.judgedRepeatCount;
        };
        gloves.scold = [this](CVillager&) { ++scoldings; };
    }
    void TearDown() override {
        kivRandom::SetScript({});
        for (auto it = m_anims.rbegin(); it != m_anims.rend(); ++it) g_animationLibrary.DeleteAnimation(*it);
        theAchievements::Get().Reset();
        StartedLog().clear();
        VillagerTest::TearDown();
    }

    static CVillager& Member(int slot, int age = 400, int gender = 1) {
        CVillager& v = *g_VillagerManager.GetVillager(slot);
        v.Spawn(1, gender, age, nullptr, nullptr, 0, 0, 0, 0, 1000, 1000, false);
        v.ClearCommandQueue(false);
        v.career.Clear();
        v.needs.energy = v.needs.happiness = v.needs.hunger = v.needs.health = 50;
        return v;
    }
    // The item's row with these draws (repeated), on the villager.
    bool Use(int item, CVillager& v, std::vector<int> draws) {
        StartedLog().clear();
        kivRandom::SetScript(std::move(draws));
        const bool usedUp = CItemEffects::Apply(item, v, gloves);
        kivRandom::SetScript({});
        return usedUp;
    }
    static std::vector<int> Starts() {
        std::vector<int> ids;
        for (const Started& s : StartedLog()) ids.push_back(s.id);
        return ids;
    }
    static std::vector<const CVillagerCommand*> Commands(const CVillager& v, eCommand id) {
        std::vector<const CVillagerCommand*> out;
        for (int i = 0; i < v.queue.Count(); ++i)
            if (v.queue.At(i).id == id) out.push_back(&v.queue.At(i));
        return out;
    }

    CItemEffects::Gloves gloves;
    std::vector<std::pair<int32_t, int32_t>> praisedAfter;  // nagging memory at each praise
    int scoldings = 0;

private:
    std::vector<int32_t> m_anims;
};

// The items the play screen hands over when pressed on a villager, and no others: an item
// without its row would be used up doing nothing.
TEST_F(ItemEffects, EveryConsumablePressedOnAVillagerHasItsRow) {
    auto consumable = [](int item) {
        return (item >= 12 && item <= 17) || (item >= 34 && item <= 45) || (item >= 52 && item <= 62) ||
               (item >= 64 && item <= 69);
    };
    for (int item = 0; item <= 80; ++item) EXPECT_EQ(CItemEffects::HasRow(item), consumable(item)) << item;
}

// The drinks and pills change the energy (at once, or queued for the extract), then start
// the likely activity below the chance and the other at or above it.
TEST_F(ItemEffects, DrinksMoveTheEnergyAndMostlySendTheDrinkerOff) {
    struct Case {
        int item;
        std::vector<int> draws;
        int energy, hunger, queuedEnergyDrop;
        int started;
    };
    const Case cases[] = {
        {eItem_ChamomileDrink, {5, 84}, 35, 50, 0, eActivity_TakeNap},
        {eItem_SleepingPills, {5, 85}, 35, 50, 0, eActivity_SleepInBed},
        {eItem_EnergyDrink, {30, 0, 0, 0, 0, 0, 84}, 100, 46, 0, eActivity_ExerciseOutdoors},
        {eItem_PepPills, {5, 0, 0, 0, 0, 0, 85}, 95, 46, 0, eActivity_DoKungFu},
        {eItem_MegaChamomileExtract, {5, 24}, 50, 43, 35, eActivity_TakeNap},
        {eItem_MegaChamomileExtract, {5, 25}, 50, 43, 35, eActivity_SleepInBed},
    };
    for (const Case& c : cases) {
        CVillager& v = Member(0);
        Use(c.item, v, c.draws);
        EXPECT_EQ(v.needs.energy, c.energy) << c.item;
        EXPECT_EQ(v.needs.hunger, c.hunger) << c.item;
        const auto drops = Commands(v, eCommand::LowerEnergy);
        EXPECT_EQ(drops.empty() ? 0 : drops[0]->a10, c.queuedEnergyDrop) << c.item;
        EXPECT_EQ(Starts(), std::vector<int>{c.started}) << c.item;
    }
}

// Sweets and fruit praise three times, each after the nagging memory is cleared, so that
// they never end in "Stop nagging!"; the candies count toward goal 44 and the salty one
// scolds three times instead, toward goal 43.
TEST_F(ItemEffects, SweetsPraiseThriceWithoutNaggingAndTheSaltyOneScolds) {
    struct Case {
        int item;
        int praises, scolds, goal43, goal44;
    };
    const Case cases[] = {
        {eItem_DeliciousCandy, 3, 0, 0, 1}, {eItem_MintCandy, 3, 0, 0, 1},     {eItem_BloodOrange, 3, 0, 0, 0},
        {eItem_SweetMango, 3, 0, 0, 0},     {eItem_SaltyCandy, 0, 3, 1, 0},
    };
    const std::vector<std::pair<int32_t, int32_t>> forgotten(3, {0, 0});
    for (const Case& c : cases) {
        theAchievements::Get().Reset();
        praisedAfter.clear();
        scoldings = 0;
        CVillager& v = Member(0);
        v.currentActivity = eActivity_DoKungFu;
        v.needs.lastJudgedActivity = eActivity_DoKungFu;
        v.needs.judgedRepeatCount = 2;
        Use(c.item, v, {1});
        EXPECT_EQ(praisedAfter, c.praises ? forgotten : decltype(forgotten){}) << c.item;
        EXPECT_EQ(scoldings, c.scolds) << c.item;
        EXPECT_EQ(theAchievements::Get().GetProgress(43), c.goal43) << c.item;
        EXPECT_EQ(theAchievements::Get().GetProgress(44), c.goal44) << c.item;
    }
}

// A profession magazine works ten shifts at once for its own career only; any other leaves
// the reader confused with what it was doing still queued.
TEST_F(ItemEffects, AMagazineWorksOnlyForItsOwnCareer) {
    struct Case {
        int item, job;
        bool works;
    };
    const Case cases[] = {
        {eItem_KitchenMagazine, 10, true},   {eItem_KitchenMagazine, 50, false}, {eItem_OfficeMagazine, 50, true},
        {eItem_WorkshopMagazine, 100, true}, {eItem_WorkshopMagazine, -1, false},
    };
    for (const Case& c : cases) {
        CVillager& v = Member(0);
        v.career.job = c.job;
        v.PushWork(30);  // what the reader was doing
        Use(c.item, v, {0});
        EXPECT_EQ(v.career.experience > 0, c.works) << c.item << " for job " << c.job;
        EXPECT_EQ(v.needs.happiness, c.works ? 58 : 50) << c.item;
        if (c.works) {
            EXPECT_TRUE(StartedLog().empty());
            EXPECT_EQ(Commands(v, eCommand::Jump).size(), 2u);
        } else {
            ASSERT_EQ(StartedLog().size(), 1u);
            EXPECT_EQ(StartedLog()[0].id, eActivity_Confused);
            EXPECT_EQ(StartedLog()[0].word0, eConfused);
            EXPECT_EQ(v.queue.Head().id, eCommand::Work) << "the work stays queued";
        }
    }
}

// The two odd sweets draw their luck after the tasting: one outcome per draw.
TEST_F(ItemEffects, TheOddSweetsDrawTheirLuck) {
    struct Case {
        int item;
        std::vector<int> draws;  // the luck, then its own draws
        int happiness, energy, bladder, health;
        std::vector<int> started;
        int disease;  // started, -1 none
        int queuedEnergyDrop;
    };
    const Case cases[] = {
        {eItem_ImportedCandy, {0, 3}, 58, 50, 60, 50, {}, -1, 0},
        {eItem_ImportedCandy, {1}, 45, 50, 90, 50, {eActivity_AnswerNatureCall}, -1, 0},
        {eItem_ImportedCandy, {2}, 45, 50, 60, 50, {eActivity_RunAway}, -1, 0},
        {eItem_ImportedCandy, {3}, 50, 50, 60, 50, {}, 5, 0},
        {eItem_ImportedCandy, {4}, 50, 50, 60, 70, {}, -1, 0},
        {eItem_DirtyCandy, {0, 4}, 50, 56, 60, 50, {}, -1, 0},
        {eItem_DirtyCandy, {1, 10}, 50, 50, 60, 50, {}, -1, 40},
        {eItem_DirtyCandy, {3}, 50, 50, 60, 50, {}, 2, 0},
    };
    for (const Case& c : cases) {
        CVillager& v = Member(0);
        v.needs.bladder = 60;
        v.needs.disease[6] = 1;  // the cure-all leaves the sixth alone
        v.needs.disease[1] = 1;
        Use(c.item, v, c.draws);
        const std::string which = std::to_string(c.item) + " luck " + std::to_string(c.draws[0]);
        EXPECT_EQ(v.needs.happiness, c.happiness) << which;
        EXPECT_EQ(v.needs.energy, c.energy) << which;
        EXPECT_EQ(v.needs.bladder, c.bladder) << which;
        EXPECT_EQ(v.needs.health, c.health) << which;
        EXPECT_EQ(Starts(), c.started) << which;
        for (int d = 0; d < CVillagerNeeds::kDiseases; ++d) {
            const bool cured = c.item == eItem_ImportedCandy && c.draws[0] == 4 && d != 6;
            const bool ill = d == c.disease || ((d == 1 || d == 6) && !cured);
            EXPECT_EQ(v.needs.disease[d] != 0, ill) << which << " disease " << d;
        }
        const auto drops = Commands(v, eCommand::LowerEnergy);
        EXPECT_EQ(drops.empty() ? 0 : drops[0]->a10, c.queuedEnergyDrop) << which;
    }
}

// Bottled weather is opened at the weather place (the rain at a free spot near it), puffs
// its effect objects and sets its weather.
TEST_F(ItemEffects, BottledWeatherIsOpenedAtTheWeatherPlace) {
    struct Case {
        int item;
        bool nearThePlace;
        int effect, puffs, weather;
    };
    const Case cases[] = {
        {eItem_BottledTropicalRain, true, 11, 4, 3},
        {eItem_BottledTropicalSunshine, false, 7, 3, 0},
        {eItem_FogInABottle, false, 11, 3, 4},
        {eItem_SnowInABottle, false, 11, 3, 5},
    };
    for (const Case& c : cases) {
        CVillager& v = Member(0);
        Use(c.item, v, {7});
        const auto walks = Commands(v, eCommand::WalkTo);
        ASSERT_EQ(walks.size(), 1u) << c.item;
        if (c.nearThePlace) {
            EXPECT_NEAR(walks[0]->a2, 1539, 50) << c.item;
            EXPECT_NEAR(walks[0]->a3, 208, 50) << c.item;
        } else {
            EXPECT_EQ(walks[0]->a2, 1539) << c.item;
            EXPECT_EQ(walks[0]->a3, 208) << c.item;
        }
        const auto puffs = Commands(v, eCommand::SpawnEffectAtSelf);
        ASSERT_EQ(puffs.size(), static_cast<size_t>(c.puffs)) << c.item;
        for (const CVillagerCommand* p : puffs) EXPECT_EQ(p->a1, c.effect) << c.item;
        const auto weather = Commands(v, eCommand::SetWeather);
        ASSERT_EQ(weather.size(), 1u) << c.item;
        EXPECT_EQ(weather[0]->a10, c.weather) << c.item;
        EXPECT_EQ(v.queue.At(v.queue.Count() - 1).id, eCommand::SetWeather) << "the weather comes last";
    }
}

// A movie needs a screen near the villager, or it goes back to its slot; the household
// goes to watch either way. An item without a row is used up without effect.
TEST_F(ItemEffects, AMovieGoesBackWithoutAScreenAndOtherItemsAreUsedUp) {
    CVillager& v = Member(0);
    Member(1, 300, 0);
    EXPECT_FALSE(Use(eItem_MovieTurtleAdventures, v, {0}));
    EXPECT_EQ(Starts(), (std::vector<int>{eActivity_WatchTv, eActivity_WatchTv}));
    EXPECT_TRUE(Use(eItem_PetCat, v, {0}));
    EXPECT_TRUE(StartedLog().empty());
    EXPECT_TRUE(v.queue.IsEmpty());
}

}  // namespace
}  // namespace kivtest
