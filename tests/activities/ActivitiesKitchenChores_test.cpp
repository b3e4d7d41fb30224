/*
 * Checks kitchen scripts in two ways: by the phrases they record and by the state they leave in
 * the queue, the caption and the furniture. A missing object and a lack of food are different
 * failures: without a grill the barbecue leaves the villager untouched, without a coffee machine
 * the queue is emptied, and with too little food the caption and a dizzy spell still appear. One
 * test also runs a queued command by hand to see a grill marked and freed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/activities/ScriptTestSupport.h"
#include "villagers/CCommandInterpreter.h"

namespace kivtest {
namespace {

class KitchenChoresTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
    }
    bool Said(const char* anim) const {
        const std::vector<std::string> names = recorder.AnimNames();
        return std::find(names.begin(), names.end(), anim) != names.end();
    }
};

TEST_F(KitchenChoresTest, MealsNeedMoreThanTenFood) {
    PlaceObject(eSpot::Grill, 1300, 1000);  // the grill
    struct Case {
        int id;
        int caption;
    } cases[] = {{213, 592}, {214, 593}, {216, 594}, {218, 596}};
    // Each activity is tried on both sides of the limit: 10 food gives the dizzy spell and one
    // release, 11 gives a meal and no release.
    for (const Case& c : cases)
        for (int32_t food : {10, 11}) {
            SetFood(food);
            CVillager& v = AddVillager(0);
            recorder.Clear();
            v.StartActivity(c.id);
            const std::string what = std::to_string(c.id) + " with food " + std::to_string(food);
            const bool meal = food > 10;
            EXPECT_EQ(recorder.Captions(), std::vector<int>{c.caption}) << what;
            EXPECT_EQ(Said("Dizzy"), !meal) << what << ": the empty pantry";
            bool ate = false;
            // Looks through all need phrases, since a script may change other needs besides
            // hunger.
            for (const CScriptPhrase& p : recorder.Of(ePhrase::Need)) ate = ate || p.command == eCommand::LowerHunger;
            EXPECT_EQ(ate, meal) << what << ": hunger only falls with a meal";
            EXPECT_EQ(recorder.Of(ePhrase::ReleaseReservations).size(), meal ? 0u : 1u) << what;
            v.ClearCommandQueue(false);
        }
}

TEST_F(KitchenChoresTest, BarbecueWithoutAGrillDoesNothingAtAll) {
    // Both amounts give the same result, so the grill is looked up before food has any say.
    for (int32_t food : {0, 50}) {
        SetFood(food);
        CVillager& v = AddVillager(0);
        v.PushWork(3);
        v.SetCaption("Busy");
        recorder.Clear();
        v.StartActivity(218);
        EXPECT_TRUE(recorder.phrases.empty()) << food;
        EXPECT_STREQ(v.caption, "Busy") << food;
        // The one command pushed beforehand must survive, which shows that the script returned
        // without clearing the queue.
        EXPECT_EQ(v.queue.Count(), 1) << food;
    }
}

TEST_F(KitchenChoresTest, GrillIsSharedWithoutMarkingAgainAndFreedByAClearedQueue) {
    CCommandInterpreter::InstallHandlers();
    // As the game wires it: the queue asks the furniture whether an object is in use.
    CVillagerLinks::Get().isObjectInUse = [](int serial) {
        return g_furnitureManager.IsInUse(static_cast<uint32_t>(serial));
    };
    const uint32_t grill = PlaceObject(eSpot::Grill, 1300, 1000);
    CVillager& cook = AddVillager(0);
    cook.StartActivity(218);
    // The cook gets as far as the grill: the use command runs.
    while (!cook.queue.IsEmpty() && cook.queue.Head().id != eCommand::UseObject) cook.PopCommand(false);
    // The loop also stops when the queue runs out, so this proves that a use command was actually
    // found.
    ASSERT_FALSE(cook.queue.IsEmpty());
    // Runs only the command at the head. The handlers installed above turn it into a mark on the
    // grill.
    cook.StartCommand();
    ASSERT_TRUE(g_furnitureManager.IsInUse(grill));

    CVillager& second = AddVillager(1);
    recorder.Clear();
    second.StartActivity(218);
    const std::vector<CScriptPhrase> uses = recorder.Of(ePhrase::UseObject);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_FALSE(uses[0].kept) << "a grill in use is not marked again";
    EXPECT_EQ(recorder.Of(ePhrase::ReleaseObject).size(), 1u);
    EXPECT_EQ(recorder.Of(ePhrase::Walk).size(), 5u) << "the second barbecuer still cooks there";

    // The cook's queue made the mark, so clearing it frees the grill even though the second
    // villager still has a barbecue queued.
    cook.ClearCommandQueue(false);
    EXPECT_FALSE(g_furnitureManager.IsInUse(grill));
}

TEST_F(KitchenChoresTest, CoffeeNeedsAMachineAndTheLatteCaptionKeepsItsBlank) {
    struct Case {
        int id;
        bool owned;
        const char* caption;
    } cases[] = {
        {211, false, ""}, {217, false, ""}, {211, true, "Making coffee"}, {217, true, "Making a grande latte "},
    };
    for (const Case& c : cases) {
        // Takes the machine away again, so that each case owns item 248 only if its table row says
        // so.
        g_itemCatalog.Reset();
        if (c.owned) Own(248);
        CVillager& v = AddVillager(0);
        v.PushWork(3);
        v.SetCaption("Busy");
        recorder.Clear();
        v.StartActivity(c.id);
        EXPECT_STREQ(v.caption, c.caption) << c.id;
        // The work pushed beforehand is dropped too when there is no machine; with one, the coffee
        // commands fill the queue.
        EXPECT_EQ(v.queue.IsEmpty(), !c.owned) << c.id;
        EXPECT_EQ(recorder.Of(ePhrase::Start).empty(), !c.owned) << c.id;
        v.ClearCommandQueue(false);
    }
}

}  // namespace
}  // namespace kivtest
