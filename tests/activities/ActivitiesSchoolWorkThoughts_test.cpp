/*
 * Starts the desk, study and work-thought scripts by activity id and checks the phrases they
 * record. The tests never run the command queue, so an entry that changes during StartActivity was
 * written directly, while a queued reservation shows up only as a phrase. Loops that hold entries
 * reset them and the recorder before each start, and clear the villager's queue afterwards.
 */
#include <gtest/gtest.h>

#include "tests/activities/ScriptTestSupport.h"

namespace kivtest {
namespace {

class SchoolWorkThoughtsTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
        // An entry of -1 is free. Freeing the whole table lets each test set up only the entries
        // it wants held.
        for (int e = 0; e < SpotBlocks::kEntries; ++e) HoldEntry(e, -1);
    }
};

// Name index 7 prefers entry 29 and 8 prefers 30; a held preference falls to the other desk, so 7
// with 29 held reserves 30. With both held, neither a reservation nor an effect may appear.
TEST_F(SchoolWorkThoughtsTest, DeskScriptsReserveTheirDeskByQueuedCommand) {
    struct Case {
        int nameIndex;
        std::vector<int> held;
        int desk;  // the entry reserved, 0 for none
    } cases[] = {
        {7, {}, 29}, {8, {}, 30}, {7, {29}, 30}, {8, {30}, 29}, {7, {29, 30}, 0},
    };
    for (int id : {191, 192, 193}) {
        for (const Case& c : cases) {
            recorder.Clear();
            for (int e : {29, 30}) HoldEntry(e, -1);
            for (int e : c.held) HoldEntry(e, 9);
            CVillager& v = AddVillager(1, 300, 0, c.nameIndex);
            ASSERT_TRUE(v.StartActivity(id));
            const auto reserves = recorder.Of(ePhrase::ReserveSpot);
            const std::string what = std::to_string(id) + " name " + std::to_string(c.nameIndex);
            if (c.desk == 0) {
                EXPECT_TRUE(reserves.empty()) << what;
                EXPECT_TRUE(recorder.Of(ePhrase::Effect).empty()) << what;
            } else {
                ASSERT_EQ(reserves.size(), 1u) << what;
                EXPECT_EQ(reserves[0].a, c.desk) << what;
                // Index 1 leaves room for just one phrase ahead of the reservation, so the desk is
                // claimed before any walk is queued.
                EXPECT_EQ(recorder.phrases[1].phrase.kind, ePhrase::ReserveSpot) << what << ": the first command";
                // The screen is switched on and left on.
                const int screen = c.desk == 29 ? 36 : 37;
                EXPECT_TRUE(recorder.Has(ePhrase::Effect, eCommand::StartEffect, screen)) << what;
                EXPECT_FALSE(recorder.Has(ePhrase::Effect, eCommand::StopEffect, screen)) << what;
            }
            for (int e : {29, 30}) {
                // A held desk keeps its 9 and a free one its -1, even the desk just reserved,
                // because the reserve command is still waiting in the queue.
                const bool held = std::find(c.held.begin(), c.held.end(), e) != c.held.end();
                EXPECT_EQ(Entry(e), held ? 9 : -1) << what << ": nothing is written at once";
            }
            EXPECT_EQ(recorder.Of(ePhrase::ReleaseReservations).size(), 1u) << what;
            v.ClearCommandQueue(false);
        }
    }
}

// The lowest free spot wins: with entry 1 held the walk goes to zone 96, with 2 and 3 held to zone
// 18. With all three held no caption is set, yet StartActivity still succeeds.
TEST_F(SchoolWorkThoughtsTest, StudySpotChoiceFollowsTheFreeEntriesAndWritesNone) {
    struct Case {
        std::vector<int> held;
        int zoneOfSpot;  // spots 1 and 2 walk to their zone without a lying place; 0: spot 3
        bool caption;
    } cases[] = {
        {{}, 18, true}, {{1}, 96, true}, {{1, 2}, 0, true}, {{2, 3}, 18, true}, {{1, 2, 3}, 0, false},
    };
    for (const Case& c : cases) {
        recorder.Clear();
        for (int e : {1, 2, 3}) HoldEntry(e, -1);
        for (int e : c.held) HoldEntry(e, 9);
        CVillager& v = AddVillager(1);
        ASSERT_TRUE(v.StartActivity(196));
        EXPECT_EQ(recorder.Captions(), c.caption ? std::vector<int>{244} : std::vector<int>{});
        bool walkedToSpotZone = false;
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Walk)) walkedToSpotZone |= p.d == c.zoneOfSpot && p.d != 0;
        EXPECT_EQ(walkedToSpotZone, c.zoneOfSpot != 0) << c.held.size();
        for (int e : {1, 2, 3}) {
            const bool held = std::find(c.held.begin(), c.held.end(), e) != c.held.end();
            EXPECT_EQ(Entry(e), held ? 9 : -1) << e;
        }
        EXPECT_EQ(recorder.Of(ePhrase::Start).size(), 1u);
        v.ClearCommandQueue(false);
    }
}

TEST_F(SchoolWorkThoughtsTest, StudySpotWithoutALyingPlaceNoticesOnlyTheSelected) {
    CVillager& v = AddVillager(1);
    ASSERT_TRUE(v.StartActivity(196));
    EXPECT_TRUE(recorder.Has(ePhrase::Other, eCommand::ShowNoticeIfSelected, 176));
    EXPECT_EQ(recorder.Captions(), std::vector<int>{244});
}

// Unlike the desk scripts, this one writes its entry during StartActivity: a free entry 14 becomes
// 1, the villager's slot, while a held one keeps its 9.
TEST_F(SchoolWorkThoughtsTest, StudyInKitchenTakesTheFirstDiningSeatOnlyWhenFree) {
    for (bool held : {false, true}) {
        recorder.Clear();
        HoldEntry(14, held ? 9 : -1);
        CVillager& v = AddVillager(1);
        ASSERT_TRUE(v.StartActivity(195));
        EXPECT_EQ(Entry(14), held ? 9 : 1);
        EXPECT_EQ(recorder.Has(ePhrase::Effect, eCommand::StartEffect, 18), !held);
        v.ClearCommandQueue(false);
    }
}

TEST_F(SchoolWorkThoughtsTest, WorkThoughtsWalkTheirRoutes) {
    MarkSpot(eSpot::WorkshopSide, 800, 800);
    struct Case {
        int id, walks, zoneWalks;
    } cases[] = {{201, 7, 0}, {202, 7, 5}, {203, 7, 7}};
    for (const Case& c : cases) {
        recorder.Clear();
        CVillager& v = AddVillager(1);
        ASSERT_TRUE(v.StartActivity(c.id));
        const auto walks = recorder.Of(ePhrase::Walk);
        EXPECT_EQ(walks.size(), static_cast<size_t>(c.walks)) << c.id;
        int zones = 0;
        // A nonzero d counts as a zone walk: script 202 makes seven walks, five with a zone and
        // two without.
        for (const CScriptPhrase& p : walks) zones += p.d != 0 ? 1 : 0;
        EXPECT_EQ(zones, c.zoneWalks) << c.id;
        EXPECT_EQ(recorder.Captions(), std::vector<int>{330});
        v.ClearCommandQueue(false);
    }
}

}  // namespace
}  // namespace kivtest
