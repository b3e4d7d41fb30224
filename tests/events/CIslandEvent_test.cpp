/*
 * Checks the island events one by one: when each can occur, whom it picks, what it awards and what
 * its OK or its answers do to the family. The usual path is CanOccur, which picks and remembers a
 * villager, then ComputeAward, which fixes the amount, then Apply or ApplyChoice with 0 for the
 * first answer and 1 for the second. Random draws are scripted, and the support fixture records
 * spawned and removed things in plain members. Because events keep their villager and award
 * between calls, the order of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/events/IslandEventTestSupport.h"
#include "world/CEnvironment.h"
#include "world/CWeather.h"

namespace {

using kivtest::IslandEventTest;

// At most one member, so whoever an event picks must be household member 0.
enum Household { kNobody, kOnlyChild, kOnlyWorker };

class IslandEvents : public IslandEventTest {
protected:
    static void Populate(Household h) {
        if (h == kOnlyChild) Child();
        if (h == kOnlyWorker) Worker();
    }
};

struct PickRow {
    int id;
    bool withChild;   // occurs when a child is the only member
    bool withWorker;  // occurs when a working adult is the only member
    bool withNobody;  // occurs with an empty household (its {name} then names nobody)
};
// pick(2) needed; pick(7) needed; pick(1) needed; pick(6) needed; picked but not needed
constexpr PickRow kPickRows[] = {
    {2, false, true, false},   {3, false, true, false},   {6, false, true, false},  {9, false, true, false},
    {16, false, true, false},  {26, false, true, false},  {67, true, true, false},   {68, true, true, false},
    {71, true, true, false},   {79, true, true, false},   {82, true, true, false},  {89, true, true, false},
    {93, true, true, false},   {83, true, false, false},  {84, true, false, false}, {74, false, true, false},
    {30, true, true, true},    {32, true, true, true},    {36, true, true, true},   {42, true, true, true},
    {43, true, true, true},
};

TEST_F(IslandEvents, EventsOccurOnlyWithTheVillagerTheyNeedAndRememberIt) {
    for (Household h : {kNobody, kOnlyChild, kOnlyWorker}) {
        // Empties the household left by the previous round; otherwise the child would still be
        // there when only the worker is wanted.
        g_VillagerManager.Init();
        Populate(h);
        CVillager* member = h == kNobody ? nullptr : g_VillagerManager.GetHouseholdMember(0);
        for (const PickRow& row : kPickRows) {
            const bool expected = h == kNobody ? row.withNobody : h == kOnlyChild ? row.withChild : row.withWorker;
            CIslandEvent* e = Event(row.id);
            EXPECT_EQ(e->CanOccur(), expected) << "id " << row.id << " household " << h;
            // Some events occur without remembering anybody, so the villager is compared only
            // where one was stored.
            if (expected && e->GetVillagerField()) {
                EXPECT_EQ(e->GetVillager(), member) << row.id;
            }
        }
    }
}

// A draw of 60 takes the woman and 10 the man. When the preferred one is not available, the event
// falls back to the other, but never to the child.
TEST_F(IslandEvents, WorkingVillagerIsTheWomanOrTheManByACoinToss) {
    CVillager& man = Worker(0);
    CVillager& woman = Worker(1);
    Child();
    struct Row {
        int draw;
        CVillager* expected;
    };
    for (const Row& row : {Row{60, &woman}, Row{10, &man}}) {
        Draws(row.draw);
        for (int id : {90, 91, 94, 96}) {
            ASSERT_TRUE(Event(id)->CanOccur()) << id;
            EXPECT_EQ(Event(id)->GetVillager(), row.expected) << id << " draw " << row.draw;
        }
    }
    woman.LeaveHome();
    Draws(60);  // no working woman at home: the man
    ASSERT_TRUE(Event(94)->CanOccur());
    EXPECT_EQ(Event(94)->GetVillager(), &man);
    // With the woman gone and the man without a career, nobody in the house works.
    man.career.Clear();
    EXPECT_FALSE(Event(94)->CanOccur());
}

// Two balances close around the limit. Where the limit itself is enough it stands under enough, as
// 750.0 does; where more is needed it stands under below, as 21.0 does. Three quarters of 1750 is
// 1312.5, and 1312 is accepted, so the half coin is cut off.
struct BalanceRow {
    int id;
    float below;
    float enough;
};
// balance >= 750; strictly more than 21, 255 and 5; three quarters of item 228's price
constexpr BalanceRow kBalanceRows[] = {
    {5, 749.9f, 750.0f}, {13, 749.9f, 750.0f}, {17, 749.9f, 750.0f}, {18, 749.9f, 750.0f}, {37, 749.9f, 750.0f},
    {41, 749.9f, 750.0f}, {44, 749.9f, 750.0f}, {53, 749.9f, 750.0f}, {61, 749.9f, 750.0f}, {80, 21.0f, 21.5f},
    {90, 255.0f, 255.5f}, {91, 5.0f, 5.5f},     {66, 1311.9f, 1312.0f},
};

// Worker, child, weeds and draw meet the events' other conditions, so only the balance decides.
TEST_F(IslandEvents, BalanceThresholds) {
    Worker(0);
    Child();  // a dependent
    weeds = 2;
    Draws(60);  // the complaint and the audit need a draw of 50 or more
    for (const BalanceRow& row : kBalanceRows) {
        SetBalance(row.below);
        EXPECT_FALSE(Event(row.id)->CanOccur()) << row.id;
        SetBalance(row.enough);
        EXPECT_TRUE(Event(row.id)->CanOccur()) << row.id;
    }
    // The balance is still 1312 from the last row, well above 750, so only the draw can change the
    // answer here.
    Draws(50);
    EXPECT_TRUE(Event(17)->CanOccur());
    EXPECT_TRUE(Event(18)->CanOccur());
    Draws(10);
    EXPECT_FALSE(Event(17)->CanOccur());
    EXPECT_FALSE(Event(18)->CanOccur());
}

TEST_F(IslandEvents, InterestIsCreditedBeforeTheBalanceIsCompared) {
    // Too little on its own for event 61, which needs 750; one day's interest of ten percent lifts
    // it over the limit.
    SetBalance(700.0f);
    DueInterestForOneDay();
    EXPECT_TRUE(Event(61)->CanOccur());  // 700 + 70 interest
    EXPECT_NEAR(Balance(), 770.0f, 0.01f);
}

struct AwardRow {
    int id;
    int draw;
    int award;
    int sign;  // what OK does with it: +1 pays, -1 charges
};
// Every draw gives 7 (r(3) = 1, r(4) = 3, r(5) = 2); the worker is at level 2, one child
// is a dependent, two weeds grow and the family has 1000 coins.
constexpr AwardRow kAwardRows[] = {
    {10, 7, 12, -1}, {11, 7, 12, +1}, {13, 7, 8, -1},   {14, 7, 26, +1},  {18, 7, 47, -1},  {19, 7, 100, +1},
    {30, 7, 30, +1}, {31, 7, 12, +1}, {32, 7, 40, +1},  {34, 7, 50, +1},  {35, 7, 12, +1},  {36, 7, 40, -1},
    {37, 7, 32, -1}, {38, 7, 40, -1}, {39, 7, 40, +1},  {40, 7, 64, +1},  {41, 7, 40, -1},  {42, 7, 40, +1},
    {43, 7, 48, -1}, {44, 7, 10, -1}, {53, 7, 10, -1},  {54, 7, 100, +1}, {60, 7, 75, +1},  {61, 7, 60, -1},
};

TEST_F(IslandEvents, AwardsAreDrawnForTheTextAndPaidOrChargedOnOk) {
    CVillager& worker = Worker(0, 2);
    Child();
    weeds = 2;
    Draws(7);
    for (const AwardRow& row : kAwardRows) {
        SetBalance(1000.0f);
        CIslandEvent* e = Event(row.id);
        // The answer is ignored on purpose: event 18, for one, refuses a draw this low, but its
        // award can still be computed.
        e->CanOccur();
        // Overrides whatever CanOccur picked, so that awards depending on the career level use the
        // level 2 worker.
        e->SetVillagerField(&worker);
        // Fixes the amount that Apply then moves. It is positive for bills too; event 10 gives 12,
        // and Apply takes the balance from 1000 to 988.
        e->ComputeAward();
        EXPECT_EQ(e->GetAward(), row.award) << row.id;
        e->Apply();
        EXPECT_FLOAT_EQ(Balance(), 1000.0f + row.sign * row.award) << row.id;
    }
}

TEST_F(IslandEvents, ElectricBillNeverTakesMoreThanTheBalance) {
    struct Row {
        float balance;
        int bill;
        float after;
    };
    Draws(7);  // a bill of 12 when the family can pay it
    // With 3.7 coins only the three whole ones are taken and 0.7 stays; an empty purse gives a
    // bill of 0.
    for (const Row& row : {Row{3.7f, 3, 0.7f}, Row{0.0f, 0, 0.0f}, Row{100.0f, 12, 88.0f}}) {
        SetBalance(row.balance);
        CIslandEvent* bill = Event(10);
        ASSERT_TRUE(bill->CanOccur());
        bill->ComputeAward();
        EXPECT_EQ(bill->GetAward(), row.bill) << row.balance;
        bill->Apply();
        EXPECT_NEAR(Balance(), row.after, 0.001f) << row.balance;
        EXPECT_EQ(bill->GetAward(), -row.bill);  // kept negated until the next showing
    }
}

TEST_F(IslandEvents, LandscapeAwardAndWeedFine) {
    Worker();
    weeds = 0;
    ASSERT_TRUE(Event(39)->CanOccur());
    Event(39)->ComputeAward();
    // 60 without weeds, against 40 for the two weeds of the award table.
    EXPECT_EQ(Event(39)->GetAward(), 60);
    weeds = 6;
    EXPECT_FALSE(Event(39)->CanOccur());
    EXPECT_TRUE(Event(53)->CanOccur());
    Event(53)->ComputeAward();
    // Six weeds cost 30 and the two of the award table cost 10, which is five coins a weed.
    EXPECT_EQ(Event(53)->GetAward(), 30);
    weeds = 0;
    EXPECT_FALSE(Event(53)->CanOccur());
}

TEST_F(IslandEvents, SighAndCheerSendTheMemberDoingActivity93) {
    CVillager& reactor = Worker();
    struct Row {
        int id;
        WorldPoint at;
        int speed;
    };
    Draws(1);  // one pixel off the point in both directions
    for (const Row& row : {Row{43, {1604, 970}, 240}, Row{10, {995, 1307}, 200}, Row{40, {1604, 970}, 240}}) {
        // Set again for each row, since only a member doing this activity is sent.
        reactor.currentActivity = 93;
        // Emptied so that command 0 is the walk given by this row's Apply. Its arguments are the
        // speed and then the target, here moved by the drawn one pixel.
        reactor.ClearCommandQueue(false);
        Event(row.id)->CanOccur();
        Event(row.id)->ComputeAward();
        Event(row.id)->Apply();
        const CVillagerCommand& walk = reactor.queue.At(0);
        EXPECT_EQ(walk.a1, row.speed) << row.id;
        EXPECT_EQ(walk.a2, row.at.x + 1) << row.id;
        EXPECT_EQ(walk.a3, row.at.y + 1) << row.id;
    }
    reactor.ClearCommandQueue(false);
    // Without a reacting member the queue must stay empty, but the payment does not depend on one.
    reactor.currentActivity = 0;  // nobody reacts, the money still moves
    SetBalance(1000.0f);
    Event(43)->ComputeAward();
    Event(43)->Apply();
    EXPECT_TRUE(reactor.queue.IsEmpty());
    EXPECT_LT(Balance(), 1000.0f);
}

TEST_F(IslandEvents, VillagerWhoLeftSinceTheLastShowingCountsAsNone) {
    CVillager& v = Worker();
    ASSERT_TRUE(Event(3)->CanOccur());
    const int32_t mood = v.needs.mood;
    v.LeaveHome();
    // The event still remembers the villager from CanOccur, but GetVillager checks again and gives
    // null, so Apply finds nobody whose mood it could change.
    EXPECT_EQ(Event(3)->GetVillager(), nullptr);
    Event(3)->Apply();
    EXPECT_EQ(v.needs.mood, mood);
}

TEST_F(IslandEvents, ChoiceEventAskedForItsVillagerFirstRunsItsOwnCanOccur) {
    CVillager& v = Worker();
    // This getter only reads what is stored, while GetVillager below picks someone when nobody is
    // stored yet.
    EXPECT_EQ(Event(92)->GetVillagerField(), nullptr);
    EXPECT_EQ(Event(92)->GetVillager(), &v);
}

TEST_F(IslandEvents, ShowingsKeepTheirAwardUntilTheEventOverwritesIt) {
    Worker();
    Draws(7);
    Event(30)->CanOccur();
    Event(30)->ComputeAward();
    EXPECT_EQ(Event(30)->GetAward(), 30);
    Event(30)->CanOccur();  // a new choice pass does not touch the award
    EXPECT_EQ(Event(30)->GetAward(), 30);
}

// The household stays the same for both loops, so the software alone makes the difference.
TEST_F(IslandEvents, AntiSpamSoftwareKeepsTheJunkMailOut) {
    Worker();
    for (int id : {12, 20, 21, 22, 23}) EXPECT_TRUE(Event(id)->CanOccur()) << id;
    antiSpam = true;
    for (int id : {12, 20, 21, 22, 23}) EXPECT_FALSE(Event(id)->CanOccur()) << id;
}

TEST_F(IslandEvents, NeighbourWeatherOnlyChangesAFairDay) {
    Draws(1);
    // Any weather but the fair kind 0 shuts the event out; here kind 2 stands for the rest.
    g_Weather.SetWeather(2, 0);
    EXPECT_FALSE(Event(28)->CanOccur());
    g_Weather.SetWeather(0, 0);
    ASSERT_TRUE(Event(28)->CanOccur());
    Event(28)->Apply();
    EXPECT_EQ(g_Weather.GetKind(), 5);  // snow
    EXPECT_EQ(g_Weather.GetQueuedKind(), 5);
    // The weather is global, so the fair day is put back for later tests.
    g_Weather.SetWeather(0, 0);
}

TEST_F(IslandEvents, CollectablesSpawnedAndRemoved) {
    CVillager& v = Worker();
    Draws(3);
    Event(62)->Apply();
    Event(63)->Apply();
    EXPECT_EQ(trash, 8);
    EXPECT_EQ(newWeeds, 8);
    Event(27)->Apply();
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].kind, -1);
    EXPECT_TRUE(spawned[0].force);

    spawned.clear();
    Event(71)->CanOccur();
    // The first answer spawns two things at one fixed point and costs 75 of the 1000 coins the
    // family starts with.
    Event(71)->ApplyChoice(0);
    ASSERT_EQ(spawned.size(), 2u);
    for (const auto& s : spawned) {
        EXPECT_EQ(s.kind, 82);
        EXPECT_EQ(s.x, 1215);
        EXPECT_EQ(s.y, 1832);
        EXPECT_FALSE(s.force);
    }
    EXPECT_FLOAT_EQ(Balance(), 925.0f);

    struct Row {
        int id;
        // Compared in order as well as content; event 87 clears the groups of 86 and then the one
        // of 85.
        std::vector<int> groups;
        int price;
    };
    for (const Row& row : {Row{85, {125}, 20}, Row{86, {115, 121, 129, 131}, 20},
                           Row{87, {115, 121, 129, 131, 125}, 50}}) {
        removed.clear();
        SetBalance(100.0f);
        Event(row.id)->SetVillagerField(&v);
        // The refusal comes first and must change nothing. The balance checked at the end would
        // show it if this answer had charged too.
        Event(row.id)->ApplyChoice(1);
        EXPECT_TRUE(removed.empty()) << row.id;
        Event(row.id)->ApplyChoice(0);
        EXPECT_EQ(removed, row.groups) << row.id;
        EXPECT_FLOAT_EQ(Balance(), 100.0f - row.price) << row.id;
    }
}

TEST_F(IslandEvents, CollectingContestPaysByTheKindsCollected) {
    Worker();
    struct Row {
        int kinds;
        int result;
        float after;
    };
    // Nine kinds win nothing, 10 to 20 win 40 and 21 or more win 90; the rows sit on both sides of
    // each step, and text and payment must agree.
    for (const Row& row : {Row{9, 2236, 100.0f}, Row{10, 2237, 140.0f}, Row{20, 2237, 140.0f}, Row{21, 2238, 190.0f}}) {
        collectedKinds = row.kinds;
        SetBalance(100.0f);
        ASSERT_TRUE(Event(74)->CanOccur());
        EXPECT_EQ(Event(74)->GetResultId(0), row.result) << row.kinds;
        Event(74)->ApplyChoice(0);
        EXPECT_FLOAT_EQ(Balance(), row.after) << row.kinds;
    }
    EXPECT_EQ(Event(74)->GetResultId(1), 2239);
    Event(74)->ApplyChoice(1);
    // Declining leaves the 190 from the last row as it was.
    EXPECT_FLOAT_EQ(Balance(), 190.0f);
}

TEST_F(IslandEvents, CollectorBuysAllThreeSetsOnceAFossilIsFound) {
    Worker();
    // The first index is the set and the second the tier, which sets the price: 20, 30 or 100
    // apiece.
    inSet[0][0] = 4;  // bugs: four commons
    inSet[1][1] = 2;  // leaves: two middle-tier kinds
    // Two sets are not enough; the collector wants something from each of the three.
    EXPECT_FALSE(Event(88)->CanOccur());
    inSet[2][2] = 1;  // one top-tier fossil
    ASSERT_TRUE(Event(88)->CanOccur());
    EXPECT_EQ(Event(88)->GetAward(), 4 * 20 + 2 * 30 + 100);
    // Raised to 1 so that the reset to 0 after the sale can be seen.
    theAchievements::Get().AddProgress(74, 1);
    SetBalance(0.0f);
    Event(88)->ApplyChoice(0);
    EXPECT_FLOAT_EQ(Balance(), 240.0f);
    EXPECT_EQ(collectionCleared, 1);
    EXPECT_EQ(theAchievements::Get().GetProgress(74), 0);
}

TEST_F(IslandEvents, ParcelsGoIntoTheToolTray) {
    Worker();
    Draws(1);
    ASSERT_TRUE(Event(69)->CanOccur());
    Event(69)->ApplyChoice(0);
    EXPECT_TRUE(g_inventoryBar.Contains(53));
    EXPECT_FLOAT_EQ(Balance(), 980.0f);
    ASSERT_TRUE(Event(76)->CanOccur());
    Event(76)->ApplyChoice(0);
    EXPECT_TRUE(g_inventoryBar.Contains(25));
    EXPECT_EQ(Event(76)->GetPortraitPose(), 8);
    EXPECT_EQ(Event(69)->GetPortraitPose(), 0);
    // Fills the tray with other items. The upper bound ends the loop even if an item takes no
    // slot.
    for (int item = 60; g_inventoryBar.HasFreeSlot() && item < 120; ++item) g_inventoryBar.AddItem(item, 1);
    EXPECT_FALSE(Event(69)->CanOccur());
    EXPECT_FALSE(Event(76)->CanOccur());
}

TEST_F(IslandEvents, LotteryTicketSecondScratchDecidesAndCostsTwentyOnce) {
    Worker();
    struct Row {
        std::vector<int> draws;  // first scratch, prize draw, second scratch ...
        int firstResult, secondResult;
        float after;
    };
    for (const Row& row : {Row{{10, 4, 90}, 2281, 2280, 80.0f}, Row{{90, 10, 4}, 2280, 2281, 130.0f}}) {
        SetBalance(100.0f);
        ASSERT_TRUE(Event(80)->CanOccur());
        // Set after CanOccur, which may use draws of its own.
        kivRandom::SetScript(row.draws);
        // Asking for the result is not a plain read: each call scratches anew, and the last one
        // counts. In the first row 10 wins, 4 draws the prize and 90 then loses, so only the 20
        // for the ticket is gone. In the second row 90 loses, then 10 and 4 win 50, giving 100 -
        // 20 + 50 = 130.
        EXPECT_EQ(Event(80)->GetResultId(0), row.firstResult);
        EXPECT_EQ(Event(80)->GetResultId(0), row.secondResult);
        Event(80)->ApplyChoice(0);
        EXPECT_FLOAT_EQ(Balance(), row.after);
    }
    SetBalance(100.0f);
    EXPECT_EQ(Event(80)->GetResultId(1), 2282);
    Event(80)->ApplyChoice(1);
    EXPECT_FLOAT_EQ(Balance(), 100.0f);
}

TEST_F(IslandEvents, TalentScoutTakesTheChildForFiveHundred) {
    CVillager& child = Child();
    ASSERT_TRUE(Event(83)->CanOccur());
    EXPECT_EQ(Event(83)->GetResultId(1), 2300);
    EXPECT_EQ(Event(83)->GetAward(), 500);
    SetBalance(0.0f);
    Event(83)->ApplyChoice(0);
    EXPECT_TRUE(child.leftHome);
    EXPECT_FLOAT_EQ(Balance(), 500.0f);
    // The only child has left, so there is nobody for the scout to ask about.
    EXPECT_FALSE(Event(83)->CanOccur());
}

TEST_F(IslandEvents, CleanupVisitChargesThreeQuartersAndThenNeverComesAgain) {
    Worker();
    ASSERT_EQ(g_itemCatalog.GetPrice(228), 1750);
    // The lowest balance that lets the event occur, and the charge takes all of it.
    SetBalance(1312.0f);
    ASSERT_TRUE(Event(66)->CanOccur());
    Event(66)->ApplyChoice(0);
    EXPECT_FLOAT_EQ(Balance(), 0.0f);
    EXPECT_TRUE(g_itemCatalog.IsOwned(228));
    // Plenty of money, so the refusal can come only from the item being owned already.
    SetBalance(5000.0f);
    EXPECT_FALSE(Event(66)->CanOccur());
}

TEST_F(IslandEvents, LittleVisitorJoinsTheFamilyOnlyWhenThereIsRoom) {
    CVillager& parent = Worker(1);
    // The visitor is recorded as a child of the current generation, so there has to be one.
    ASSERT_TRUE(g_FamilyHistory.StartGeneration(parent));
    ASSERT_TRUE(Event(64)->CanOccur());
    Event(64)->ApplyChoice(0);
    const CFamilyGeneration* generation = g_FamilyHistory.GetCurrentGeneration();
    ASSERT_NE(generation, nullptr);
    EXPECT_EQ(g_FamilyHistory.GetFreeChildPlaces(), 5);
    EXPECT_EQ(theAchievements::Get().GetProgress(12), 1);
    EXPECT_EQ(theAchievements::Get().GetProgress(13), 1);
    // The parent holds place 0, so the first visitor is member 1 and the second member 2.
    const CVillager* boy = g_VillagerManager.GetHouseholdMember(1);
    EXPECT_TRUE(boy->inUse);
    EXPECT_EQ(boy->identity.gender, 0);
    EXPECT_EQ(boy->identity.age, 60);

    // The second visitor is the girl at the door, and she joins as a girl.
    Event(65)->ApplyChoice(0);
    EXPECT_EQ(g_FamilyHistory.GetFreeChildPlaces(), 4);
    EXPECT_EQ(theAchievements::Get().GetProgress(12), 2);
    const CVillager* girl = g_VillagerManager.GetHouseholdMember(2);
    EXPECT_TRUE(girl->inUse);
    EXPECT_EQ(girl->identity.gender, 1);
    EXPECT_EQ(girl->identity.age, 60);

    // Spawns villagers until the negative return says that no slot is free.
    while (g_VillagerManager.SpawnVillager(-1, -1, 300) >= 0) {
    }
    Event(65)->ApplyChoice(0);  // no free slot: nobody comes, nothing is recorded
    EXPECT_EQ(g_FamilyHistory.GetFreeChildPlaces(), 4);
    EXPECT_EQ(theAchievements::Get().GetProgress(12), 2);
}

TEST_F(IslandEvents, BabyEventsNeedTheBabyAtHome) {
    Worker();
    EXPECT_FALSE(Event(70)->CanOccur());  // no baby: the spare record is never asked
    CVillager& baby = Baby();
    for (int id : {70, 72, 73}) {
        ASSERT_TRUE(Event(id)->CanOccur()) << id;
        EXPECT_EQ(Event(id)->GetSecondVillager(), &baby) << id;
    }
    baby.LeaveHome();
    for (int id : {70, 72, 73}) EXPECT_FALSE(Event(id)->CanOccur()) << id;
    Event(70)->ApplyChoice(1);
    EXPECT_EQ(diapers, 8);
}

TEST_F(IslandEvents, DeliveryTruckRewardIsDrawnWhenAnAnswerIsChosen) {
    Worker();
    Draws(3);
    Event(82)->CanOccur();
    // The amount depends on the answer, so it is drawn here and not in ComputeAward; ApplyChoice
    // then pays the stored 80.
    Event(82)->ComputeAwardForChoice(1);
    EXPECT_EQ(Event(82)->GetAward(), 80);
    SetBalance(0.0f);
    Event(82)->ApplyChoice(1);
    EXPECT_FLOAT_EQ(Balance(), 80.0f);
}

TEST_F(IslandEvents, FoodEvents) {
    Worker();
    struct Row {
        int id;
        int food;
    };
    // From 90 units, event 79 takes 30, event 91 takes all and event 96 adds 100.
    for (const Row& row : {Row{79, 60}, Row{91, 0}, Row{96, 190}}) {
        theFoodPantry::Get().SetFoodForTest(90);
        ASSERT_TRUE(Event(row.id)->CanOccur()) << row.id;
        // The second answer goes first and must leave the pantry alone, so the amount afterwards
        // is due to the first answer.
        Event(row.id)->ApplyChoice(1);
        EXPECT_EQ(theFoodPantry::Get().GetFood(), 90) << row.id;
        Event(row.id)->ApplyChoice(0);
        EXPECT_EQ(theFoodPantry::Get().GetFood(), row.food) << row.id;
    }
}

}  // namespace

namespace {

using kivtest::IslandEventTest;

class IslandEventObjects : public IslandEventTest {
protected:
    // Relies on new objects being added at the end of the list; -1 means there are none.
    static int LastObjectKind() {
        const int n = g_furnitureManager.GetObjectCount();
        return n > 0 ? g_furnitureManager.Object(n - 1).kind : -1;
    }
};

TEST_F(IslandEventObjects, NewObjectsWaitInStorage) {
    Worker();
    struct Row {
        int id;
        int draw;
        int kind;
        float after;
    };
    // the wrong address: 436 on 50 or more, else 437; the truck: 539 below 33, 538 below 66, else 537
    for (const Row& row : {Row{81, 50, 436, 900.0f}, Row{81, 49, 437, 900.0f}, Row{82, 32, 539, 1000.0f},
                           Row{82, 65, 538, 1000.0f}, Row{82, 66, 537, 1000.0f}}) {
        SetBalance(1000.0f);
        Draws(row.draw);
        const int before = g_furnitureManager.GetObjectCount();
        // Declining must not add an object.
        Event(row.id)->ApplyChoice(1);
        ASSERT_EQ(g_furnitureManager.GetObjectCount(), before) << row.id;
        // Set back because declining may pay: the truck's second answer gives an award in coins.
        SetBalance(1000.0f);
        Event(row.id)->ApplyChoice(0);
        ASSERT_EQ(g_furnitureManager.GetObjectCount(), before + 1) << row.id;
        EXPECT_EQ(LastObjectKind(), row.kind) << row.id << " draw " << row.draw;
        // The old count is the index of the new object, which has to be in storage and not in a
        // room.
        EXPECT_FALSE(g_furnitureManager.Object(before).IsPlaced());
        EXPECT_FLOAT_EQ(Balance(), row.after) << row.id;
    }
    // the rebate letters need a flat screen TV that stands in the house
    EXPECT_TRUE(g_furnitureManager.AddObject(499));
    // The set just added is not placed, so it does not count for either letter.
    EXPECT_FALSE(Event(33)->CanOccur());
    EXPECT_FALSE(Event(34)->CanOccur());
}

TEST_F(IslandEventObjects, BeautyContestSecondRollDecides) {
    Child();
    struct Row {
        std::vector<int> draws;
        int firstResult, secondResult;
        float after;
    };
    for (const Row& row : {Row{{10, 90}, 2305, 2306, 90.0f}, Row{{90, 10}, 2306, 2305, 190.0f}}) {
        SetBalance(100.0f);
        ASSERT_TRUE(Event(84)->CanOccur());
        kivRandom::SetScript(row.draws);
        // As with the lottery ticket, each call rolls again and the last roll decides the payment.
        // A roll of 90 loses and costs 10; a roll of 10 wins and leaves the family 90 richer.
        EXPECT_EQ(Event(84)->GetResultId(0), row.firstResult);
        EXPECT_EQ(Event(84)->GetResultId(0), row.secondResult);
        Event(84)->ApplyChoice(0);
        EXPECT_FLOAT_EQ(Balance(), row.after);
    }
    EXPECT_EQ(Event(84)->GetResultId(1), 2307);
}

TEST_F(IslandEventObjects, IllnessesOfTheChoices) {
    CVillager& a = Worker(0);
    CVillager& b = Worker(1);
    auto ill = [](const CVillager& v, int disease) { return v.needs.disease[disease] != 0; };
    Draws(10);  // below every chance
    Event(68)->CanOccur();
    // Strikes only the villager the event remembers, while the answer to event 67 below strikes
    // both adults.
    Event(68)->ApplyChoice(0);
    EXPECT_TRUE(ill(*Event(68)->GetVillager(), 2));
    Event(67)->ApplyChoice(1);
    EXPECT_TRUE(ill(a, 5) && ill(b, 5));
    // The second answer hands out no item; the first one does, which the last check shows.
    EXPECT_FALSE(g_inventoryBar.Contains(28));
    Event(67)->ApplyChoice(0);
    EXPECT_TRUE(g_inventoryBar.Contains(28));
}

}  // namespace

namespace {

// House effects live in the global environment, so they are cleared before and after each test and
// cannot leak into another.
class IslandEventEffects : public kivtest::IslandEventTest {
protected:
    void SetUp() override {
        IslandEventTest::SetUp();
        g_Environment.ResetEffects();
    }
    void TearDown() override {
        g_Environment.ResetEffects();
        IslandEventTest::TearDown();
    }
};

TEST_F(IslandEventEffects, HouseEffectsOfTheAnswers) {
    Worker();
    struct Row {
        int id;
        int choice;
        std::vector<int> effects;
    };
    for (const Row& row : {Row{89, 1, {28, 29, 31, 26, 27}}, Row{92, 0, {48, 15, 14, 34}}, Row{93, 0, {23}}}) {
        g_Environment.ResetEffects();
        Event(row.id)->CanOccur();
        // The opposite answer goes first and must not start the listed effects, so that the check
        // further down proves which answer caused them.
        Event(row.id)->ApplyChoice(1 - row.choice);
        // Event 93 is not held to this; for it only the chosen answer is checked.
        if (row.id != 93) {
            for (int effect : row.effects) EXPECT_FALSE(g_Environment.IsEffectActive(effect)) << row.id;
        }
        Event(row.id)->ApplyChoice(row.choice);
        for (int effect : row.effects) EXPECT_TRUE(g_Environment.IsEffectActive(effect)) << row.id << " " << effect;
    }
}

TEST_F(IslandEventEffects, SpoiledFoodMakesSomeoneIllAndAllergiesPickOnOk) {
    CVillager& v = Worker();
    kivRandom::SetScript({3, 2, 0});  // r(4) = 3, then r(3) = 2 members fall ill, the pick draws 0
    // The worker is the whole household, so he is hit although two members were drawn.
    Event(93)->ApplyChoice(1);
    EXPECT_TRUE(v.needs.disease[2] != 0);

    CIslandEvent* allergy = Event(55);
    EXPECT_TRUE(allergy->CanOccur());
    EXPECT_EQ(allergy->GetVillager(), nullptr);  // nobody before the first OK
    // Unlike the events that pick in CanOccur, this one picks its villager when OK is pressed and
    // makes that one ill in the same step.
    allergy->Apply();
    EXPECT_EQ(allergy->GetVillager(), &v);
    EXPECT_TRUE(v.needs.disease[6] != 0);
}

}  // namespace
