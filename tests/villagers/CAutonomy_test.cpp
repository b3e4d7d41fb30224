/*
 * Tests how a villager chooses what to do: rules are filtered, the remaining ones weighed, one is
 * drawn by weight, and the result may be swapped for an emergency before its script runs. Filters
 * and weights are checked through a CAutonomyWorld of plain values and callbacks, so most cases
 * need no real house. Later tests run scripts on the villager's command queue and follow its
 * caption, its offline work and its position after a restart. Villager, activity table, walk map
 * and random script are shared between cases, so loops reset what a case may have changed, and
 * scripted random values have to be listed in the order they are drawn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/kivRandom.h"
#include "tests/villagers/VillagerTestSupport.h"
#include "villagers/CActivityRule.h"
#include "villagers/CAutonomy.h"
#include "world/CWalkMap.h"
#include "world/GroundKinds.h"

namespace {

using kivtest::VillagerTest;

// A plain world: midday, clear weather, nothing active, everything free, nobody busy.
CAutonomyWorld PlainWorld() {
    // Spots and spot groups count as free, but hasSpot says no, so a rule that needs a certain
    // spot in the house fails here until a test provides it.
    CAutonomyWorld w;
    w.isEffectActive = [](int) { return false; };
    w.isOwned = [](int) { return false; };
    w.isSpotGroupFree = [](int) { return true; };
    w.hasSpot = [](int) { return false; };
    w.isSpotEntryFree = [](int) { return true; };
    w.isSomeoneDoing = [](int) { return false; };
    return w;
}

// Fixture with one prepared villager whose own traits and rules have no influence until a test
// sets them.
class AutonomyTest : public VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        // The villager belongs to the manager; the fixture only borrows the pointer. The base
        // SetUp has to run first.
        v = g_VillagerManager.GetVillager(0);
        // The age of 400 is what the age cases lean on: a minimum of 401 or a maximum of 399 just
        // excludes this villager.
        v->Spawn(1, 0, 400, nullptr, nullptr, 0, 0, 0, 0, 1500, 1500, false);
        // Middling needs keep clear of the limits that change behaviour, such as hunger 85 or
        // health 15, where emergencies are no longer handed out.
        v->needs.health = 60;
        v->needs.energy = v->needs.happiness = v->needs.hunger = v->needs.dirtiness = v->needs.bladder = 50;
        // Likes and dislikes multiply or cut weights, so any left from spawning would spoil the
        // expected numbers.
        v->likes.Clear();
        v->dislikes.Clear();
        // Default rules are not enabled, so only the rules a test switches on can be drawn.
        for (int i = 0; i < CVillager::kRuleRecords; ++i) v->rules[i] = CActivityRule::Default(i);
        state->nextLetterTime = 0xFFFFFFFFu;  // no letter home in the way
    }
    CVillager* v = nullptr;
};

// ---- Filters -----------------------------------------------------------------------------

struct FilterCase {
    const char* name;
    // Changes any of the three inputs of the filter, starting from a state in which the rule
    // passes.
    std::function<void(CActivityRule&, CVillager&, CAutonomyWorld&)> setup;
    bool candidate;
};

TEST_F(AutonomyTest, FiltersSkipARuleAtItsFirstFailingTest) {
    // Limits are inclusive: happiness 15 passes a minimum of 15 while 14 fails, and late night
    // begins at exactly 22.0. Job 10 belongs to career group 1, so requiring group 2 and excluding
    // group 1 both turn it away. The rule for the jobless or deskless lets a villager with a job
    // pass as long as there is no desk.
    const std::vector<FilterCase> cases = {
        {"disabled", [](CActivityRule& r, CVillager&, CAutonomyWorld&) { r.enabled = 0; }, false},
        {"plain", [](CActivityRule&, CVillager&, CAutonomyWorld&) {}, true},
        {"day only at night", [](CActivityRule& r, CVillager&, CAutonomyWorld& w) { r.dayOnly = 1; w.daytimeOrDusk = false; }, false},
        {"late night at 21", [](CActivityRule& r, CVillager&, CAutonomyWorld& w) { r.lateNightOnly = 1; w.daytimeOrDusk = false; w.hourOfDay = 21.5f; }, false},
        {"late night at 22", [](CActivityRule& r, CVillager&, CAutonomyWorld& w) { r.lateNightOnly = 1; w.daytimeOrDusk = false; w.hourOfDay = 22.0f; }, true},
        {"happiness 14 below 15", [](CActivityRule& r, CVillager& x, CAutonomyWorld&) { r.happinessMin = 15; x.needs.happiness = 14; }, false},
        {"happiness 15 at 15", [](CActivityRule& r, CVillager& x, CAutonomyWorld&) { r.happinessMin = 15; x.needs.happiness = 15; }, true},
        {"hunger above maximum", [](CActivityRule& r, CVillager& x, CAutonomyWorld&) { r.hungerMax = 75; x.needs.hunger = 76; }, false},
        {"dirtiness window", [](CActivityRule& r, CVillager& x, CAutonomyWorld&) { r.dirtinessMin = 40; x.needs.dirtiness = 39; }, false},
        {"rain needed, clear", [](CActivityRule& r, CVillager&, CAutonomyWorld&) { r.requiredWeather = 2; }, false},
        {"rain needed, rain", [](CActivityRule& r, CVillager&, CAutonomyWorld& w) { r.requiredWeather = 2; w.weather = 2; }, true},
        {"effect needed", [](CActivityRule& r, CVillager&, CAutonomyWorld&) { r.requiredEffect = 12; }, false},
        {"effect excluded and active", [](CActivityRule& r, CVillager&, CAutonomyWorld& w) { r.excludedEffect = 12; w.isEffectActive = [](int e) { return e == 12; }; }, false},
        {"spot group occupied needed", [](CActivityRule& r, CVillager&, CAutonomyWorld&) { r.occupiedSpotGroup = 14; }, false},
        {"exclusive and busy", [](CActivityRule& r, CVillager&, CAutonomyWorld& w) { r.exclusiveActivity = 4; w.isSomeoneDoing = [](int a) { return a == 4; }; }, false},
        {"too young", [](CActivityRule& r, CVillager& x, CAutonomyWorld&) { r.minimumAge = 401; (void)x; }, false},
        {"too old", [](CActivityRule& r, CVillager&, CAutonomyWorld&) { r.maximumAge = 399; }, false},
        {"ill but not when ill", [](CActivityRule&, CVillager& x, CAutonomyWorld&) { x.needs.disease[2] = 1; x.needs.diseaseEnd[2] = 0xFFFFFFFF; }, false},
        {"only when ill, healthy", [](CActivityRule& r, CVillager&, CAutonomyWorld&) { r.onlyWhenIll = 1; r.notWhenIll = 0; }, false},
        {"disease needed", [](CActivityRule& r, CVillager&, CAutonomyWorld&) { r.needsDisease[3] = 1; r.notWhenIll = 0; }, false},
        {"prone flag B needed", [](CActivityRule& r, CVillager& x, CAutonomyWorld&) { r.needsProneFlagB = 1; x.needs.proneA = 1; }, false},
        {"only pregnant", [](CActivityRule& r, CVillager&, CAutonomyWorld&) { r.onlyPregnant = 1; }, false},
        {"jobless member needed", [](CActivityRule& r, CVillager&, CAutonomyWorld&) { r.needsJoblessMember = 1; }, false},
        {"pregnant adult needed", [](CActivityRule& r, CVillager&, CAutonomyWorld& w) { r.needsPregnantAdult = 1; w.pregnantAdults = 1; }, true},
        {"career group required", [](CActivityRule& r, CVillager& x, CAutonomyWorld&) { r.requiredCareerGroup = 2; x.career.job = 10; }, false},
        {"career group excluded", [](CActivityRule& r, CVillager& x, CAutonomyWorld&) { r.excludedCareerGroup = 1; x.career.job = 10; }, false},
        {"house spot missing", [](CActivityRule& r, CVillager&, CAutonomyWorld&) { r.houseSpot = 96; }, false},
        {"owned item missing", [](CActivityRule& r, CVillager&, CAutonomyWorld&) { r.requiredOwnedItem = 230; }, false},
        {"job and a desk", [](CActivityRule& r, CVillager& x, CAutonomyWorld& w) { r.joblessOrNoDesk = 1; x.career.job = 10; w.hasDeskSpot = true; }, false},
        {"job, no desk", [](CActivityRule& r, CVillager& x, CAutonomyWorld&) { r.joblessOrNoDesk = 1; x.career.job = 10; }, true},
        {"free spot taken", [](CActivityRule& r, CVillager&, CAutonomyWorld& w) { r.freeSpot = 20; w.isSpotEntryFree = [](int) { return false; }; }, false},
    };
    for (const FilterCase& c : cases) {
        // Begins as a default rule that is merely enabled; the "plain" case proves that this
        // passes, so a refusal comes from the one thing the case changed.
        CActivityRule rule = CActivityRule::Default(50);
        rule.enabled = 1;
        CVillager& x = *v;
        // Rule and world are new for each case but the villager is not, so the fields that cases
        // write are put back by hand before the next setup.
        x.career.job = -1;
        x.needs.happiness = x.needs.hunger = x.needs.dirtiness = 50;
        x.needs.proneA = x.needs.proneB = 0;
        for (int d = 0; d < CVillagerNeeds::kDiseases; ++d) x.needs.disease[d] = 0;
        CAutonomyWorld w = PlainWorld();
        c.setup(rule, x, w);
        EXPECT_EQ(CAutonomy::IsCandidate(x, rule, w), c.candidate) << c.name;
    }
}

// ---- Weights -----------------------------------------------------------------------------

TEST_F(AutonomyTest, AWeightTriplesOnABoostOrElseLosesThreeQuartersOnADislike) {
    // Each row starts from a plain villager and world, and its setup adds one or two influences.
    // WeighCandidate is called directly, without the filters, so the rule need not be enabled.
    struct Case {
        const char* name;
        int id;
        int32_t weight;
        std::function<void(CActivityRule&, CVillager&, CAutonomyWorld&)> setup;
        int32_t expected;
    };
    // A boost turns 1000 into 3000 and a dislike into 250; being an integer, a weight of 3 drops
    // to 0 and can no longer be drawn. A boost wins outright: low health gives 3000 even with a
    // disliked topic. Energy must be above its threshold, not equal to it. Rules 44 and 71 are
    // work rules, tripled by day but not in the evening.
    const std::vector<Case> cases = {
        {"plain", 50, 1000, [](CActivityRule&, CVillager&, CAutonomyWorld&) {}, 1000},
        {"energy above", 50, 1000, [](CActivityRule& r, CVillager& x, CAutonomyWorld&) { r.energyAbove = 85; x.needs.energy = 86; }, 3000},
        {"energy at threshold", 50, 1000, [](CActivityRule& r, CVillager& x, CAutonomyWorld&) { r.energyAbove = 85; x.needs.energy = 85; }, 1000},
        {"liked topic liked", 50, 1000, [](CActivityRule& r, CVillager& x, CAutonomyWorld&) { r.likedTopic = 7; x.likes.Add(7); }, 3000},
        {"liked topic disliked", 50, 1000, [](CActivityRule& r, CVillager& x, CAutonomyWorld&) { r.likedTopic = 7; x.dislikes.Add(7); }, 250},
        {"weight 3 disliked", 50, 3, [](CActivityRule& r, CVillager& x, CAutonomyWorld&) { r.likedTopic = 7; x.dislikes.Add(7); }, 0},
        {"disliked topic liked", 50, 1000, [](CActivityRule& r, CVillager& x, CAutonomyWorld&) { r.dislikedTopic = 9; x.likes.Add(9); }, 250},
        {"health low beats dislike", 50, 1000,
         [](CActivityRule& r, CVillager& x, CAutonomyWorld&) { r.healthBelow = 15; x.needs.health = 10; r.likedTopic = 7; x.dislikes.Add(7); }, 3000},
        {"work rule by day", 44, 500, [](CActivityRule&, CVillager&, CAutonomyWorld&) {}, 1500},
        {"work rule in the evening", 71, 500, [](CActivityRule&, CVillager&, CAutonomyWorld& w) { w.evening = true; }, 500},
        {"disease present", 157, 12000, [](CActivityRule& r, CVillager& x, CAutonomyWorld&) { r.needsDisease[2] = 1; x.needs.disease[2] = 1; }, 36000},
    };
    for (const Case& c : cases) {
        CVillager& x = *v;
        // The villager is shared by the rows, so likes, dislikes and the needs that rows change go
        // back to neutral first.
        x.likes.Clear();
        x.dislikes.Clear();
        x.needs.health = 60;
        x.needs.energy = 50;
        CActivityRule rule = CActivityRule::Default(c.id);
        rule.weight = c.weight;
        CAutonomyWorld w = PlainWorld();
        c.setup(rule, x, w);
        EXPECT_EQ(CAutonomy::WeighCandidate(x, rule, w), c.expected) << c.name;
    }
}

TEST_F(AutonomyTest, TheDrawWalksTheCandidatesInIdOrder) {
    // Weights 100 and 300 add up to 400 and split the draw into 0..99 for rule 30 and 100..399 for
    // rule 60. The scripted values sit on both sides of each border, and 400 wraps round to 0.
    v->rules[30].enabled = v->rules[60].enabled = 1;
    v->rules[30].weight = 100;
    v->rules[60].weight = 300;
    const CAutonomyWorld w = PlainWorld();
    // RandomInt(400) of a scripted rand() value r gives r % 400.
    for (auto [r, expected] : std::vector<std::pair<int, int>>{{0, 30}, {99, 30}, {100, 60}, {399, 60}, {400, 30}}) {
        kivRandom::SetScript({r});
        EXPECT_EQ(CAutonomy::PickActivity(*v, w), expected) << r;
    }
    kivRandom::SetScript({});
}

TEST_F(AutonomyTest, NothingStartsWhenEveryCandidateWeighsNothing) {
    // Counts how often a chosen activity reaches the substitution hook, which a start passes
    // through on its way.
    int starts = 0;
    // An activity without a script cannot start, so even an empty one is needed for the second
    // half of the test.
    g_ActivityTable.SetScript(5, [](CVillager*) {});
    v->rules[5].enabled = 1;
    v->rules[5].weight = 0;
    // The hook refers to a local counter and is valid only while this test runs. Returning the id
    // unchanged means that nothing is substituted.
    CVillagerLinks::Get().substituteActivity = [&starts](CVillager&, int id) { ++starts; return id; };
    CAutonomy::Choose(*v, PlainWorld());
    EXPECT_EQ(starts, 0);
    EXPECT_STREQ(v->caption, "Nothing");
    // A weight of 1 is enough: it makes the total 1, and rule 5 is the only one that can be drawn.
    v->rules[5].weight = 1;
    CAutonomy::Choose(*v, PlainWorld());
    EXPECT_EQ(v->currentActivity, 5);
}

// ---- The caption of a start -----------------------------------------------------------------

// A script sets the caption when it runs, whatever the villager was doing: queued behind
// work in hand or at the head, its caption shows at once. A script that names none leaves
// the caption it finds; clearing the queue empties it, and the queue running dry makes it
// "Nothing".
TEST_F(AutonomyTest, AScriptSetsTheCaptionWhenItRuns) {
    using Script = CActivityTable::Script;
    // The scripts differ only in what they do before pushing work: nothing, setting a caption, or
    // clearing the queue first. That last one must set its caption after the clearing, which would
    // wipe it.
    const Script pushes = [](CVillager* x) {
        x->PushWork(100);
        x->StartCommand();
    };
    const Script captionsAndPushes = [](CVillager* x) {
        x->SetCaption("Juggling");
        x->PushWork(100);
        x->StartCommand();
    };
    const Script clearsFirst = [](CVillager* x) {
        x->ClearCommandQueue(false);
        x->SetCaption("Juggling");
        x->PushWork(100);
        x->StartCommand();
    };
    struct Case {
        const char* name;
        bool busy;  // a 60-second pose under "Sweeping" is in hand
        Script script;
        const char* now;    // the caption right after the start
        const char* later;  // once the pose is over
    };
    const Case cases[] = {
        {"idle, pushes without a caption", false, pushes, "Sweeping", "Sweeping"},
        {"idle, captions and pushes", false, captionsAndPushes, "Juggling", "Juggling"},
        {"busy, clears and pushes", true, clearsFirst, "Juggling", "Juggling"},
        {"busy, clears and stops", true, [](CVillager* x) { x->ClearCommandQueue(false); }, "", ""},
        {"busy, pushes behind without a caption", true, pushes, "Sweeping", "Sweeping"},
        {"busy, captions and pushes behind", true, captionsAndPushes, "Juggling", "Juggling"},
        {"busy, starts the head it found", true, [](CVillager* x) { x->StartCommand(); }, "Sweeping", "Nothing"},
        {"busy, captions and gives up", true, [](CVillager* x) { x->SetCaption("Juggling"); }, "Juggling", "Nothing"},
        {"busy, gives up at once", true, [](CVillager*) {}, "Sweeping", "Nothing"},
    };
    for (const Case& c : cases) {
        // The clock goes back to 1000 for each case. The pose of 60 seconds is over at 1060, so
        // the look at 1062 comes after it, while pushed work of 100 is still in hand.
        SetPlayNow(1000);
        g_ActivityTable.SetScript(5, c.script);
        // Removes what the previous case left in the queue. It also empties the caption, which is
        // why "Sweeping" is set only afterwards.
        v->ClearCommandQueue(false);
        if (c.busy) {
            v->PushPose(60, 0);
            v->StartCommand();
        }
        v->SetCaption("Sweeping");
        v->StartActivity(5);
        EXPECT_STREQ(v->caption, c.now) << c.name;
        // If the pose was the last entry, the queue now runs dry and the caption turns to
        // "Nothing". Where the script cleared the queue itself, nothing is left to run dry and the
        // caption stays empty.
        SetPlayNow(1062);
        v->UpdateQueue();
        EXPECT_STREQ(v->caption, c.later) << c.name;
    }
    v->SetCaption("Sweeping");
    EXPECT_FALSE(v->StartActivity(7));  // no script: nothing happened
    EXPECT_STREQ(v->caption, "Sweeping");
}

// ---- Emergency substitution -------------------------------------------------------------

TEST_F(AutonomyTest, EmergenciesReplaceTheRequestedActivity) {
    struct Case {
        const char* name;
        // Ids of the house effects that are active during the case.
        std::set<int> effects;
        int id;
        // The first draw is the general chance, and 81 or more leaves the request alone. In the
        // ants cases the second decides, with a replacement below 30. The third belongs to the
        // router and spares a work activity below 20.
        std::vector<int> draws;  // rand() values in the order they are drawn
        int expected;
    };
    // Some requests are never replaced whatever is drawn: the repair that is already asked for,
    // such as 315 during the oven fire, spraying during the ants, and the collectable 372. When
    // toilet and router are both out of order, the toilet's 310 wins.
    const std::vector<Case> cases = {
        {"no effect", {}, 62, {0, 50}, 62},
        {"oven fire", {32}, 62, {0, 50}, 305},
        {"oven fire, fixing it", {32}, 315, {0, 50}, 315},
        {"chance 81 or more", {32}, 62, {81}, 62},
        {"collectable never", {32}, 372, {0}, 372},
        {"both sinks, 78", {28, 29}, 78, {0, 50}, 78},
        {"one sink leaks", {29}, 62, {0, 50}, 307},
        {"toilet, nature call", {26}, 98, {0, 50}, 310},
        {"toilet then router", {26, 23}, 98, {0, 50, 0}, 310},
        {"ants within 30", {77}, 62, {0, 29}, 379},
        {"ants at 30", {77}, 62, {0, 30}, 62},
        {"ants, spraying", {78}, 92, {0, 0}, 92},
        {"router, work", {23}, 44, {0, 50, 20}, 313},
        {"router, work, spared", {23}, 44, {0, 50, 19}, 44},
    };
    for (const Case& c : cases) {
        kivRandom::SetScript(c.draws);
        // Answers from the case's own set, so no effect has to be started in the game state. It
        // refers to c and must not outlive this pass of the loop.
        auto on = [&c](int e) { return c.effects.count(e) > 0; };
        EXPECT_EQ(CAutonomy::SubstituteActivity(*v, c.id, on), c.expected) << c.name;
    }
    kivRandom::SetScript({});
}

TEST_F(AutonomyTest, VisitorsHungryAndWeakVillagersAreNeverSubstituted) {
    auto fire = [](int e) { return e == 32; };
    // A draw of 0 passes the general chance, and the test before shows request 62 turning into 305
    // during this fire. An unchanged 62 is therefore due to the villager alone.
    kivRandom::SetScript({0});
    // Slot 30 holds a visitor, whereas the fixture's villager in slot 0 is a member of the
    // household.
    CVillager* visitor = g_VillagerManager.GetVillager(30);
    EXPECT_EQ(CAutonomy::SubstituteActivity(*visitor, 62, fire), 62);
    v->needs.hunger = 85;
    EXPECT_EQ(CAutonomy::SubstituteActivity(*v, 62, fire), 62);
    // Hunger goes back to normal so that the low health is the only reason left for the last
    // check.
    v->needs.hunger = 50;
    v->needs.health = 15;
    EXPECT_EQ(CAutonomy::SubstituteActivity(*v, 62, fire), 62);
    kivRandom::SetScript({});
}

// ---- Built-in rules ----------------------------------------------------------------------

TEST_F(AutonomyTest, BuiltInRulesKeepTheTellingRowsAndTheJitterBounds) {
    CAutonomy::ConnectToGame();
    v->InitActivityRules();
    for (int id : {0, 1, 410}) EXPECT_FALSE(v->rules[id].enabled) << id;
    for (int id = 0; id < CVillager::kActivityCount; ++id) {
        const CActivityRule b = CActivityRule::BuiltIn(id);
        EXPECT_EQ(v->rules[id].id, id);
        // Weights are shifted at random when the rules are set up, so only the range can be
        // checked: a fifth either way, which for 500 means 400..600. The division is in integers,
        // so a weight below 5 must stay exactly as it was.
        EXPECT_GE(v->rules[id].weight, b.weight - b.weight / 5) << id;
        EXPECT_LE(v->rules[id].weight, b.weight + b.weight / 5) << id;
        EXPECT_LE(b.weight, 12000) << id;
        EXPECT_EQ(b.maximumWeight, CActivityRule::kDefaultMaximumWeight) << id;
        EXPECT_EQ(b.excludedWeather, -1) << id;
        EXPECT_EQ(b.freeSpot, 0) << id;
    }
    const CActivityRule r53 = CActivityRule::BuiltIn(53);
    EXPECT_TRUE(r53.lateNightOnly && r53.enabled);
    EXPECT_EQ(r53.houseSpot, 18);
    EXPECT_EQ(r53.notWhenIll, 0);
    // Rules 155 to 161 stand for the diseases 0 to 6 in the same order, one rule each.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(CActivityRule::BuiltIn(155 + k).needsDisease[k], 1);
    // Repairs and emergency reactions come only from the player or the substitution.
    for (int id : {305, 313, 315, 379, 91, 240, 241}) EXPECT_FALSE(CActivityRule::BuiltIn(id).enabled) << id;
}

// A pastime at a bought object is chosen only while that object stands in the house:
// without its spot the script would walk nowhere and play the whole pastime on the spot,
// wherever the villager stood (after a restart: in a doorway, under "Playing pool").
// The fixture is a small house of open ground where one cell carries the object's spot.
TEST_F(AutonomyTest, APastimeAtAnObjectWaitsForTheObjectInTheHouse) {
    struct Case {
        const char* object;
        int activity, spot;
    };
    const Case cases[] = {
        {"bar", 148, 58}, {"fireplace", 149, 43}, {"foosball table", 150, 45},
        {"guitar", 151, 113}, {"piano", 152, 47}, {"pool table", 153, 54},
    };
    // Lays 20 by 20 cells of open ground without any spot. Doing so for each case also removes the
    // object that the case before had placed.
    const auto openHouse = [] {
        for (int row = 180; row < 200; ++row)
            for (int column = 180; column < 200; ++column)
                g_WalkMap.SetCell(row, column, false, Code(eGround::Grass), 0, 0, 0);
    };
    CAutonomyWorld w = PlainWorld();
    w.evening = true;  // the bar is an evening pastime
    // Replaces the plain world's fixed "no" with a question to the real walk map, so that placing
    // a cell is all it takes to bring the object in.
    w.hasSpot = [](int spot) { return g_WalkMap.HasSpot(spot); };
    v->needs.energy = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // With the other records back to their defaults the tested pastime is the only possible
        // choice: PickActivity gives either its id or -1, whatever value is drawn.
        for (int i = 0; i < CVillager::kRuleRecords; ++i) v->rules[i] = CActivityRule::Default(i);
        // Taken straight from the built-in table, without the random shift that InitActivityRules
        // gives the weights.
        v->rules[c.activity] = CActivityRule::BuiltIn(c.activity);
        openHouse();
        EXPECT_FALSE(CAutonomy::IsCandidate(*v, v->rules[c.activity], w));
        EXPECT_EQ(CAutonomy::PickActivity(*v, w), -1);
        // Changes one cell only, to the same ground with the object's spot on it, so the spot
        // alone turns the refusal into a choice.
        g_WalkMap.SetCell(190, 191, false, Code(eGround::Grass), c.spot, 0, 0);
        EXPECT_TRUE(CAutonomy::IsCandidate(*v, v->rules[c.activity], w));
        EXPECT_EQ(CAutonomy::PickActivity(*v, w), c.activity);
    }
    // The walk map is global, so the cells are cleared again; a spot left behind would be found by
    // later tests.
    for (int row = 180; row < 200; ++row)
        for (int column = 180; column < 200; ++column) g_WalkMap.SetCode(row, column, 0);
}

TEST_F(AutonomyTest, DiaperRuleWeighsTheHouseholdBeyondACouple) {
    CActivityRule rules[411];
    for (int i = 0; i < 411; ++i) rules[i] = CActivityRule::Default(i);
    // The last argument is the size of the household. A couple gives weight 0, so the rule cannot
    // be drawn, while five people give 6000, which comes to 2000 for each of the three beyond the
    // couple.
    CActivityRule::FillBuiltIn(rules, 411, 2);
    EXPECT_EQ(rules[283].weight, 0);
    CActivityRule::FillBuiltIn(rules, 411, 5);
    EXPECT_EQ(rules[283].weight, 6000);
}

// ---- Offline work and restart ------------------------------------------------------------

TEST_F(AutonomyTest, OfflineWorkShiftsFollowTheWorkRuleWeight) {
    v->career.job = 50;  // group 2: rule 44
    v->career.level = 0;
    // Called once job and level are both set.
    v->career.RefreshSalary();
    v->rules[44].weight = 4000;  // 10 tries
    kivRandom::SetScript({0});   // every try succeeds
    const int32_t before = v->career.experience;
    CAutonomy::DoOfflineWork(*v);
    const int32_t gained = v->career.experience - before;
    EXPECT_GT(gained, 0);
    // A pregnancy start other than 0 marks the villager as pregnant. The script still lets every
    // try succeed, so the unchanged experience shows that the pregnancy alone stops the work.
    v->needs.pregnancyStart = 5;
    const int32_t pregnantBefore = v->career.experience;
    CAutonomy::DoOfflineWork(*v);
    EXPECT_EQ(v->career.experience, pregnantBefore);
    kivRandom::SetScript({});
}

TEST_F(AutonomyTest, ResumeAfterLoadTriesTheChooserTenTimesAndLeavesTheQueueEmpty) {
    int tries = 0;
    CVillagerLinks::Get().chooseAutonomousActivity = [&tries](CVillager&) { ++tries; };
    CAutonomy::ResumeAfterLoad(*v);
    EXPECT_EQ(tries, 10);
    EXPECT_TRUE(v->IsQueueEmpty());
    // The catch-up state must not outlast the restart.
    EXPECT_FALSE(state->IsCatchingUp());
}

// Where a loaded villager stands comes from the restart alone: the first steps of the
// activity it chooses are completed at once, so a walk puts its feet on the walk's
// target; a villager that chooses nothing stays where it was put.
TEST_F(AutonomyTest, ResumeAfterLoadPutsTheFeetWhereTheChosenActivityWalks) {
    struct Case {
        const char* name;
        std::function<void(CVillager&)> choose;
        // Where the feet should end up; {-1, -1} marks the case whose answer depends on the
        // scripted draw.
        WorldPoint feet;
    };
    const WorldPoint start{1714, 1781};
    const std::vector<Case> cases = {
        {"a walk first", [](CVillager& x) { x.PushWalkTo(936, 995, 100, 0); }, {936, 995}},
        {"a pose, then a walk", [](CVillager& x) { x.PushPose(2, 0); x.PushWalkTo(936, 995, 100, 0); }, {-1, -1}},
        {"every weight zero",
         [](CVillager& x) {
             // With all weights at zero Choose starts nothing, so no step exists that could move
             // the villager.
             for (CActivityRule& rule : x.rules) rule.weight = 0;
             CAutonomy::Choose(x, PlainWorld());
         },
         start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        v->SetFeetPos(start.x, start.y);
        CVillagerLinks::Get().chooseAutonomousActivity = c.choose;
        // The draw decides how many steps are completed at once. A value of 0 completes just the
        // first, which for "a pose, then a walk" is the pose, so the feet stay at the start; 1 to
        // 3 reach the walk as well.
        for (int n = 0; n < 4; ++n) {
            kivRandom::SetScript({n});
            CAutonomy::ResumeAfterLoad(*v);
            kivRandom::SetScript({});
            const WorldPoint feet = v->GetFeetPos();
            // A pose first: the walk is completed only when more than one step is.
            const WorldPoint want = c.feet.x >= 0 ? c.feet : (n == 0 ? start : WorldPoint{936, 995});
            EXPECT_EQ(feet.x, want.x) << "n = " << n;
            EXPECT_EQ(feet.y, want.y) << "n = " << n;
            // Back to the start, or the next draw would begin at the walk's target and pass even
            // if nothing moved.
            v->SetFeetPos(start.x, start.y);
        }
    }
}

}  // namespace
