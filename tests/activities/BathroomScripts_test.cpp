/*
 * Runs the bathroom scripts (both showers, the mess clean-ups, the sock pile and the wash of an
 * unwell villager) and checks the phrases they record and the entries they reserve. The first test
 * goes all the way from a drop on the shower to an empty queue, with the game's command handlers
 * connected. The others stop once the script has filled the queue and read the recorder.
 * Reservations, placed objects and recorded phrases outlive a single run, so loops reset what the
 * next case depends on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/theGameWiring.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "tests/activities/ScriptTestSupport.h"
#include "villagers/CVillagerDrop.h"
#include "world/DropZones.h"
#include "world/theItemIds.h"

namespace kivtest {
namespace {

// These index the reservation table, where -1 means free and another value is the slot of the
// villager holding the entry. They are not the spot codes of the walk map, although the cells in
// front of the shower happen to carry 34 too.
constexpr int kShowerEntry = 34;
constexpr int kUpgradedShowerEntry = 50;

class BathroomScriptTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
        // The tests compare the status line with real text, so it needs the string table as its
        // source.
        theStatusLine::SetTextSource({&theStringTable::GetString, &theStringTable::FormatString});
        theStatusLine::Clear();
        // The drop links are shared by all tests, so they are emptied both before and after each
        // one; a link left over could change how the next drop is handled.
        CVillagerDrop::GetLinks() = {};
    }
    void TearDown() override {
        CVillagerDrop::GetLinks() = {};
        theStatusLine::Clear();
        ScriptWorldTest::TearDown();
    }

    // The bathroom: the shower's drop zone (blocked, like the shower itself), the cells in
    // front of the shower (spot 34), inside it (35) and the bathroom door (40).
    static void BuildBathroom() {
        // A cell is 8 units wide and high, so columns 40 to 50 and rows 40 to 45 cover x from 320
        // to 407 and y from 320 to 367.
        for (int row = 40; row <= 45; ++row)
            for (int column = 40; column <= 50; ++column)
                g_WalkMap.SetCell(row, column, true, 3, 0, Code(eZone::Shower), 0);
        MarkSpot(eSpot::ShowerFront, 424, 384, 16, 16);
        MarkSpot(eSpot::Shower, 456, 408, 8, 8);
        MarkSpot(eSpot::BathroomDoor, 520, 440, 8, 8);
    }

    // Picks the villager up over the shower and lets it go.
    static VillagerDropResult DropOnShower(CVillager& v) {
        // The point (360, 330) falls in column 45 and row 41, inside the block of shower cells
        // made by BuildBathroom, which therefore has to run first.
        v.SetFeetPos(360, 330);
        v.heldByHand = 1;
        return CVillagerDrop::Drop(v);
    }

    // Returns the effect numbers in the order they were recorded, so callers can compare both
    // which effects were switched and how often.
    std::vector<int> EffectsSwitched(eCommand command) const {
        std::vector<int> out;
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Effect))
            if (p.command == command) out.push_back(p.a);
        return out;
    }
};

// The whole road: a drop on the shower, the drop zone's handler, the script, and the
// interpreter carrying the commands out frame by frame.
TEST_F(BathroomScriptTest, DroppedOnTheShowerWashesAndLeavesTheShowerFree) {
    ConnectSubsystems();  // the game's command handlers: needs, effects, reservations
    BuildBathroom();
    CVillager& v = AddVillager(0);
    v.needs.dirtiness = 90;

    const VillagerDropResult drop = DropOnShower(v);
    ASSERT_EQ(drop.zone, Code(eZone::Shower));
    ASSERT_TRUE(drop.zoneReacted);
    EXPECT_EQ(v.currentActivity, 52);
    EXPECT_STREQ(v.caption, "Taking a shower");
    // The shower is reserved as soon as the script starts, before the villager has taken a step.
    EXPECT_EQ(Entry(kShowerEntry), v.slotIndex);

    bool reachedFront = false, waterRan = false, heldWhileWashing = true;
    uint32_t now = 1000;
    // The limit of 3600 frames ends the loop if the queue gets stuck; the test then fails on the
    // queue check below instead of hanging.
    for (int frame = 0; frame < 30 * 120 && !v.IsQueueEmpty(); ++frame) {
        // The play clock advances by one on every 30th frame, beginning with 1001 on frame 0, so
        // commands that wait for time can finish.
        if (frame % 30 == 0) SetPlayNow(++now);
        v.UpdateQueue();
        WalkCell cell;
        const WorldPoint feet = v.GetFeetPos();
        g_WalkMap.GetCellAt(feet.x, feet.y, cell);
        // Being in front of the shower and having the water on are passing states, so each is
        // remembered once seen on any frame.
        reachedFront |= cell.spot == 34;
        waterRan |= g_Environment.IsEffectActive(41);
        // The entry must stay with this villager until the release command reaches the head of the
        // queue. From then on it may already be free, so those frames are not checked.
        if (!v.IsQueueEmpty() && v.queue.Head().id != eCommand::ReleaseReservations)
            heldWhileWashing &= Entry(kShowerEntry) == v.slotIndex;
    }
    EXPECT_TRUE(v.IsQueueEmpty());
    EXPECT_TRUE(reachedFront);
    EXPECT_TRUE(waterRan);
    EXPECT_TRUE(heldWhileWashing);
    EXPECT_FALSE(g_Environment.IsEffectActive(41));
    // The shower lowers dirtiness in two steps, by 20 and by 30, so 90 ends at 40.
    EXPECT_EQ(v.needs.dirtiness, 40);
    EXPECT_EQ(Entry(kShowerEntry), -1);
}

TEST_F(BathroomScriptTest, ShowerHandlerRefusesWhenBothAreHeldAndTheScriptWhenItsShowersAre) {
    BuildBathroom();
    CVillager& v = AddVillager(0);
    v.needs.dirtiness = 90;

    // Both held: the handler itself refuses with the status text.
    HoldEntry(kShowerEntry, 5);
    HoldEntry(kUpgradedShowerEntry, 6);
    DropOnShower(v);
    // The refusal still starts an activity, 373, in place of the shower script's 52.
    EXPECT_EQ(v.currentActivity, 373);
    EXPECT_STREQ(theStatusLine::GetText(), "There is someone in the shower already!");

    // The first shower held and no second bathroom: a head shake at the bathroom door,
    // even though the second shower's entry is free.
    HoldEntry(kUpgradedShowerEntry, -1);
    // The first drop left commands and phrases behind. Without clearing both, the single walk
    // expected below could not be put down to the second drop.
    v.ClearCommandQueue(false);
    recorder.Clear();
    DropOnShower(v);
    EXPECT_EQ(v.currentActivity, 52);
    const auto walks = recorder.Of(ePhrase::Walk);
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(walks[0].d, Code(eSpot::BathroomDoor));
    EXPECT_TRUE(recorder.Has(ePhrase::Pose, eCommand::PoseShakeHead, 0));  // a head shake
    EXPECT_TRUE(recorder.EntriesTaken().empty());
    EXPECT_EQ(Entry(kUpgradedShowerEntry), -1);
}

// One shower sequence, two preferences: the order in which the two showers are tried, and
// where each one's water starts.
TEST_F(BathroomScriptTest, EachShowerScriptTriesItsOwnShowerFirst) {
    struct Case {
        const char* what;
        int activity;
        bool upgrade;
        int held;            // entry held by someone else, -1 none
        int expectedEntry;   // -1: refused
    } cases[] = {
        {"shower, both free", 52, true, -1, kShowerEntry},
        {"shower taken, upgrade owned", 52, true, kShowerEntry, kUpgradedShowerEntry},
        {"upgraded shower, both free", 22, true, -1, kUpgradedShowerEntry},
        {"upgraded shower taken", 22, true, kUpgradedShowerEntry, kShowerEntry},
        {"upgraded shower without the upgrade", 22, false, -1, kShowerEntry},
        {"shower taken, no upgrade", 52, false, kShowerEntry, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the second bathroom an earlier case may have bought, so that the cases
        // without the upgrade really run without it.
        g_itemCatalog.Reset();
        if (c.upgrade) Own(eItem_SecondBathroom);
        HoldEntry(kShowerEntry, -1);
        HoldEntry(kUpgradedShowerEntry, -1);
        if (c.held >= 0) HoldEntry(c.held, 7);
        CVillager& v = AddVillager(0);
        recorder.Clear();
        v.StartActivity(c.activity);
        // The caption and the one release of reservations are expected in every case, even when no
        // shower could be had.
        EXPECT_EQ(recorder.Captions(), std::vector<int>{237});
        EXPECT_EQ(recorder.Of(ePhrase::ReleaseReservations).size(), 1u);
        if (c.expectedEntry < 0) {
            EXPECT_TRUE(recorder.EntriesTaken().empty());
            EXPECT_TRUE(recorder.Needs().empty());
            continue;
        }
        EXPECT_EQ(recorder.EntriesTaken(), std::vector<int>{c.expectedEntry});
        EXPECT_EQ(recorder.Needs(), (std::vector<std::pair<eCommand, int>>{{eCommand::LowerDirtiness, -20},
                                                                           {eCommand::LowerDirtiness, -30}}));
        // The first shower's water runs before the wash in front of it, the second's only
        // once the villager stands inside.
        std::vector<ePhrase> order;
        // Only washes and effect starts are kept, which makes three entries: two washes and one
        // start. The first shower gives the effect first; for the second a wash comes first.
        for (const auto& s : recorder.phrases)
            if (s.phrase.kind == ePhrase::Need ||
                (s.phrase.kind == ePhrase::Effect && s.phrase.command == eCommand::StartEffect))
                order.push_back(s.phrase.kind);
        const bool early = c.expectedEntry == kShowerEntry;
        ASSERT_EQ(order.size(), 3u);
        EXPECT_EQ(order[0] == ePhrase::Effect, early);
        // The water belongs to the shower that was taken, not to the activity: entry 34 switches
        // effect 41 and entry 50 switches effect 71, and the same effect must be stopped again.
        EXPECT_EQ(EffectsSwitched(eCommand::StartEffect), std::vector<int>{early ? 41 : 71});
        EXPECT_EQ(EffectsSwitched(eCommand::StopEffect), std::vector<int>{early ? 41 : 71});
    }
}

// The clean-ups hold the mess item's own kind; a kind of another clean-up is refused.
TEST_F(BathroomScriptTest, CleanUpsDropEverythingAndHoldTheMessItself) {
    // The achievements are compared in the order the script reports them, so 62, 64, 63 is not the
    // same as a sorted list. An empty list means the clean-up reports none.
    struct Case {
        int activity;
        int kind;
        int caption;
        std::vector<int> achievements;
    } cases[] = {
        {45, 117, 229, {59, 60, 61}},
        {46, 122, 231, {62, 64, 63}},
        {47, 126, 232, {68, 69, 70}},
        {48, 130, 233, {}},
        {49, 133, 234, {65, 66, 67}},
    };
    const uint32_t basket = PlaceObject(eSpot::LaundryBasket, 700, 700);
    ASSERT_NE(basket, 0u);
    MarkSpot(eSpot::LaundryBasket, 700, 760);
    MarkSpot(eSpot::TrashCan, 600, 760);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.activity);
        CVillager& v = AddVillager(0);
        // Leaves older work in the queue, so the script has something to drop; its first phrase
        // must be the clearing of the queue.
        v.PushWork(9);
        recorder.Clear();
        v.StartActivity(c.activity, CActivityParam::FromInt(c.kind));
        EXPECT_EQ(recorder.phrases.front().phrase.kind, ePhrase::ClearQueue);
        EXPECT_EQ(recorder.Captions(), std::vector<int>{c.caption});
        const auto props = recorder.Of(ePhrase::Prop);
        ASSERT_GE(props.size(), 2u);
        EXPECT_EQ(props[0].a, -1);  // empty hands first
        EXPECT_EQ(props[1].a, c.kind);
        std::vector<int> achievements;
        for (const auto& p : recorder.Of(ePhrase::Other))
            if (p.command == eCommand::AchievementProgress) achievements.push_back(p.a);
        EXPECT_EQ(achievements, c.achievements);

        // A kind that belongs to another clean-up changes nothing.
        v.ClearCommandQueue(false);
        v.PushWork(9);
        v.SetCaption("Busy");
        recorder.Clear();
        // Kind 117 belongs to activity 45, so it is wrong for the other four; activity 45 itself
        // gets 133, which belongs to 49.
        v.StartActivity(c.activity, CActivityParam::FromInt(c.kind == 117 ? 133 : 117));
        EXPECT_TRUE(recorder.phrases.empty());
        EXPECT_STREQ(v.caption, "Busy");
        // The one command left is the PushWork from just before: a refused kind must not clear the
        // queue either.
        EXPECT_EQ(v.queue.Count(), 1);
    }
}

TEST_F(BathroomScriptTest, WrapperInAFullTrashCanConfusesInstead) {
    CVillager& v = AddVillager(0);
    state->AddTrash(20);
    ASSERT_TRUE(CScript::TrashFull());
    v.StartActivity(46, CActivityParam::FromInt(121));
    const auto later = recorder.Of(ePhrase::Other);
    ASSERT_FALSE(later.empty());
    // The last phrase queues activity 369 with parameter 1681, and no garbage phrase may appear,
    // so nothing more goes into the full can.
    EXPECT_EQ(later.back().command, eCommand::StartActivity);
    EXPECT_EQ(later.back().a, 369);
    EXPECT_EQ(later.back().b, 1681);
    EXPECT_TRUE(recorder.Of(ePhrase::Garbage).empty());
}

// Without a basket the gathered socks are put down where the villager stands.
TEST_F(BathroomScriptTest, SocksGoToABasketOnlyWhenThereIsOne) {
    MarkSpot(eSpot::SockPile, 400, 400);
    // The run without a basket has to come first, because the basket placed in the second run
    // stays in the world.
    for (bool withBasket : {false, true}) {
        SCOPED_TRACE(withBasket);
        if (withBasket) PlaceObject(eSpot::LaundryBasket, 700, 700);
        CVillager& v = AddVillager(0);
        recorder.Clear();
        v.StartActivity(284);
        int walksPushed = 0;
        // Counts only walks that reached the queue, since a walk whose target was not found is
        // recorded too but not kept. That gives one walk without a basket and two with it.
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Walk)) walksPushed += p.kept;
        EXPECT_EQ(walksPushed, withBasket ? 2 : 1);
        EXPECT_TRUE(recorder.Has(ePhrase::Prop, eCommand::HoldProp, 2));
        EXPECT_EQ(recorder.Of(ePhrase::Prop).back().command, eCommand::DropProp);
    }
}

TEST_F(BathroomScriptTest, UnwellWashUsesAFreeSinkElseTheKitchenTap) {
    struct Case {
        std::vector<int> held;
        int entry;  // -1: the kitchen
        int tap;
    } cases[] = {{{}, 35, 1}, {{35}, 36, 2}, {{35, 36}, -1, 16}};
    for (const Case& c : cases) {
        // The case before may have left sinks held, so both are freed before this case's own
        // holders are set.
        for (int e : {35, 36}) HoldEntry(e, -1);
        for (int e : c.held) HoldEntry(e, 8);
        CVillager& v = AddVillager(0);
        recorder.Clear();
        v.StartActivity(43);
        // With 35 held the script takes 36. With both held it takes no entry and uses tap 16,
        // although the entries after 36 were not held, since no second bathroom is owned here.
        EXPECT_EQ(recorder.EntriesTaken(), c.entry < 0 ? std::vector<int>{} : std::vector<int>{c.entry});
        EXPECT_EQ(EffectsSwitched(eCommand::StartEffect), std::vector<int>{c.tap});
        EXPECT_EQ(EffectsSwitched(eCommand::StopEffect), std::vector<int>{c.tap});
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Walk)) EXPECT_EQ(p.c, 140);
    }
}

}  // namespace
}  // namespace kivtest
