/*
 * Checks how the manager keeps its events by id, collects those that can occur and shows one of
 * them. A mail or house trigger asks the events for candidates, takes one by a random draw, shows
 * it and counts it in achievements 4 and 5; a test-only trigger stops after the asking. Some tests
 * run the real events on a household, others replace the whole set by one ScriptedEvent. Asking is
 * not free of effects: it can credit interest and make an event remember a villager.
 */
#include "events/CIslandEventManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "services/theStringTable.h"
#include "tests/events/IslandEventTestSupport.h"

namespace {

using kivtest::IslandEventTest;

using kivtest::ScriptedEvent;

class IslandEventManager : public IslandEventTest {
protected:
    static CIslandEventManager* Manager() { return CIslandEventManager::GetInstance(); }
    static bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    static int Progress(int id) { return theAchievements::Get().GetProgress(id); }
    // A household in which most events can occur.
    void Family() {
        Worker(0, 2);
        Worker(1, 1);
        Child();
        Baby();
        weeds = 2;
    }
    // Empties the manager and leaves one scripted event in it. The manager owns the event, so the
    // returned pointer is good only until the next DeleteEvents or OnlyEvent.
    ScriptedEvent* OnlyEvent(int id, bool mail, bool choices, CVillager* villager) {
        Manager()->DeleteEvents();
        auto e = std::make_unique<ScriptedEvent>(mail, choices, villager);
        // Taken before the move, which leaves e null.
        ScriptedEvent* raw = e.get();
        Manager()->SetEvent(id, std::move(e));
        return raw;
    }
};

TEST_F(IslandEventManager, PoolsAndChoiceEventsByIdAndNothingAtZero) {
    EXPECT_EQ(Manager()->GetEvent(0), nullptr);
    EXPECT_EQ(Manager()->GetEvent(97), nullptr);
    for (int id = 1; id <= 96; ++id) {
        CIslandEvent* e = Manager()->GetEvent(id);
        ASSERT_NE(e, nullptr) << id;
        // Ids 1 to 43 are mail except 12, which belongs to the house with 44 to 96; choices begin
        // at 64.
        const bool mail = id <= 43 && id != 12;
        EXPECT_EQ(e->IsMail(), mail) << id;
        EXPECT_EQ(e->HasChoices(), id >= 64) << id;
        EXPECT_EQ(e->GetAward(), 0) << id;
        EXPECT_EQ(e->GetVillagerField(), nullptr) << id;
    }
    Manager()->DeleteEvents();
    // Deleted events are not built again on demand.
    EXPECT_EQ(Manager()->GetEvent(5), nullptr);
}

// Every text an event names is a catalogue row of the event range whose enum name says
// what it is.
TEST_F(IslandEventManager, EveryEventNamesItsOwnTexts) {
    theStringIndex index;
    BuildStringIndex(&index);
    // The asserts return only from this lambda, so a bad row is reported and the loop goes on to
    // the next text.
    auto expectRow = [&](int eventId, int stringId, const char* kind) {
        ASSERT_TRUE(stringId >= 2046 && stringId <= 2380) << eventId << " " << kind << " " << stringId;
        ASSERT_NE(index[stringId], nullptr) << stringId;
        EXPECT_NE(std::string(index[stringId]->name).find(kind), std::string::npos)
            << "event " << eventId << ": " << index[stringId]->name << " is no " << kind;
    };
    Worker();
    Child();
    for (int id = 1; id <= 96; ++id) {
        CIslandEvent* e = Manager()->GetEvent(id);
        expectRow(id, e->GetTitleId(), "Title");
        expectRow(id, e->GetTextId(), "Desc");
        if (id < 64) continue;
        expectRow(id, e->GetChoiceAId(), "ChoiceA");
        expectRow(id, e->GetChoiceBId(), "ChoiceB");
        expectRow(id, e->GetResultId(0), "ResultA");
        // Event 93 must name the row ResultB1 exactly; a search for ResultB would also accept its
        // other variants.
        expectRow(id, e->GetResultId(1), id == 93 ? "ResultB1" : "ResultB");
    }
}

TEST_F(IslandEventManager, CandidatesPerPoolNeverHoldTheImpossibleEvents) {
    Family();
    // 60 satisfies the events that need a draw of 50 or more.
    Draws(60);
    ASSERT_TRUE(Manager()->ChooseAndShow(nullptr, true, true));
    // Copied, because the next pass fills the manager's list anew.
    const std::vector<int> mail = Manager()->GetCandidates();
    ASSERT_TRUE(Manager()->ChooseAndShow(nullptr, false, true));
    const std::vector<int> house = Manager()->GetCandidates();
    for (int id : mail) EXPECT_TRUE(Manager()->GetEvent(id)->IsMail()) << id;
    for (int id : house) EXPECT_FALSE(Manager()->GetEvent(id)->IsMail()) << id;
    EXPECT_TRUE(std::is_sorted(mail.begin(), mail.end()));
    // These three exist in the manager but are never offered, in either pool.
    for (int id : {29, 52, 95}) EXPECT_FALSE(Has(mail, id) || Has(house, id)) << id;
    for (int id : {10, 11, 20, 21, 22, 23, 27}) EXPECT_TRUE(Has(mail, id)) << id;
    for (int id : {12, 45, 46, 47, 48, 49, 50, 51, 54, 59}) EXPECT_TRUE(Has(house, id)) << id;

    // The software shuts out four letters and, in the house pool, event 12.
    antiSpam = true;
    Manager()->ChooseAndShow(nullptr, true, true);
    for (int id : {20, 21, 22, 23}) EXPECT_FALSE(Has(Manager()->GetCandidates(), id)) << id;
    Manager()->ChooseAndShow(nullptr, false, true);
    EXPECT_FALSE(Has(Manager()->GetCandidates(), 12));
}

TEST_F(IslandEventManager, TestOnlyHouseTriggerAsksEveryEventAndShowsNothing) {
    CVillager& worker = Worker();
    DueInterestForOneDay();
    EXPECT_TRUE(Manager()->TriggerHouseEvent(nullptr, true));
    EXPECT_EQ(Manager()->GetLastShownId(), 0);
    EXPECT_EQ(Progress(4), 0);
    EXPECT_EQ(Progress(5), 0);
    EXPECT_GT(Balance(), 1000.0f);                                   // interest credited on the way
    // Event 2 is mail, yet the house trigger left the worker in it, so the asking covers both
    // pools.
    EXPECT_EQ(Manager()->GetEvent(2)->GetVillagerField(), &worker);  // a mail event was asked too
}

TEST_F(IslandEventManager, PickIsUniformOverTheCandidates) {
    Family();
    for (int draw : {0, 5, 13, 40}) {
        // Set before the test-only pass, because the draw also decides which events are possible;
        // the real pass then builds the same list.
        Draws(draw);
        ASSERT_TRUE(Manager()->ChooseAndShow(nullptr, true, true));
        const std::vector<int> candidates = Manager()->GetCandidates();
        ASSERT_TRUE(Manager()->TriggerMailEvent(nullptr));
        // The draw is reduced by the number of candidates: with ten of them, a draw of 13 would
        // take index 3.
        EXPECT_EQ(Manager()->GetLastShownId(), candidates[draw % candidates.size()]) << draw;
    }
    // Four showings, each counted once in both achievements.
    EXPECT_EQ(Progress(4), 4);
    EXPECT_EQ(Progress(5), 4);
}

TEST_F(IslandEventManager, ChoiceEventWithoutAVillagerIsNotShownNorCounted) {
    ScriptedEvent* e = OnlyEvent(70, false, true, nullptr);
    // The event passes as a candidate, but the dialog finds no villager for it, so nothing is
    // shown and the trigger reports failure.
    EXPECT_FALSE(Manager()->TriggerHouseEvent(nullptr, false));
    EXPECT_EQ(e->asked, 2);  // the choice pass, then the dialog asking for its villager
    EXPECT_EQ(Manager()->GetLastShownId(), 0);
    EXPECT_EQ(Progress(4), 0);
    // A test-only trigger ends before the dialog would ask for the villager.
    EXPECT_TRUE(Manager()->TriggerHouseEvent(nullptr, true));  // it still counts as possible
}

TEST_F(IslandEventManager, EachTriggerShowsOnlyItsOwnPool) {
    CVillager& v = Worker();
    OnlyEvent(45, false, false, &v);
    EXPECT_FALSE(Manager()->TriggerMailEvent(nullptr));
    // A trigger that finds nothing in its pool counts nothing.
    EXPECT_EQ(Progress(4), 0);
    EXPECT_TRUE(Manager()->TriggerHouseEvent(nullptr, false));
    EXPECT_EQ(Manager()->GetLastShownId(), 45);
    EXPECT_EQ(Progress(4), 1);
    EXPECT_EQ(Progress(5), 1);

    // Deletes event 45 as well, so only the letter is left for both triggers.
    OnlyEvent(3, true, false, &v);
    EXPECT_FALSE(Manager()->TriggerHouseEvent(nullptr, false));
    EXPECT_TRUE(Manager()->TriggerMailEvent(nullptr));
    EXPECT_EQ(Manager()->GetLastShownId(), 3);
}

TEST_F(IslandEventManager, NothingPossibleGivesFalse) {
    Manager()->DeleteEvents();
    EXPECT_FALSE(Manager()->TriggerHouseEvent(nullptr, true));
    EXPECT_FALSE(Manager()->TriggerMailEvent(nullptr));
    EXPECT_TRUE(Manager()->GetCandidates().empty());
}

}  // namespace
