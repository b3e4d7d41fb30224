/*
 * Checks what happens when a villager is put down on a zone of the house, from the table that maps
 * zones to activities up to the full drop sequence, and then walk triggers and seat reservations.
 * The activity scripts are replaced by a recorder, so a test sees which activity would start
 * without running it. Dispatch answers whether the zone has settled the drop, which is a separate
 * question from whether an activity started. In a full drop the villager is settled on open
 * ground, collectable items come before the zone, and pet and villager reactions follow only if
 * neither took the drop. The tests share global tables, maps and hooks, which the fixture sets up
 * and clears around each of them.
 */
#include "villagers/CZoneActionTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/theGameWiring.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "tests/villagers/VillagerTestSupport.h"
#include "tests/world/FurnitureTestSupport.h"
#include "villagers/CVillagerDrop.h"
#include "villagers/CWalkTriggerTable.h"
#include "world/CFurnitureManager.h"
#include "world/CWalkMap.h"
#include "world/DropZones.h"
#include "world/GroundKinds.h"

namespace {

constexpr int kCouch = 450;  // seats 19 and 20

// Every activity start, in order: the id and the first parameter word.
struct Started {
    int id;
    int32_t word0;
};
// Global because the recorder is a plain function with no place for state of its own.
std::vector<Started> g_started;

// One function serves all the activities, so the id is read from the villager; it must already be
// set when the script is called.
void RecordStart(CVillager* v, CActivityParam p) { g_started.push_back({v->currentActivity, p.words[0]}); }

class ZoneActionTest : public kivtest::VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        g_started.clear();
        // Must come before the spawn, so that no real script runs even then. The list is cleared
        // again after the spawn to drop whatever that recorded.
        for (int id = 0; id < CActivityTable::kActivityCount; ++id) g_ActivityTable.SetScriptWithParam(id, RecordStart);
        theStatusLine::SetTextSource({&theStringTable::GetString, &theStringTable::FormatString});
        theStatusLine::Clear();
        // A map of open ground, so that the cells a test paints are the only blocked ones unless
        // it places furniture.
        const std::vector<uint8_t> open = kivtest::CmapImage(kivtest::kOpenCode);
        ASSERT_TRUE(g_WalkMap.LoadMapFromMemory(open.data(), open.size()));
        CVillagerDrop::GetLinks() = {};
        villager = Spawn(0, 400, 0);
        g_started.clear();
    }

    // Hooks, footprints, objects and the status line outlive a test, so they are cleared here,
    // before the base class takes down its own part.
    void TearDown() override {
        CVillagerDrop::GetLinks() = {};
        g_furnitureManager.LiftAllFootprints();
        g_furnitureManager.Reset();
        CFurnitureLinks::Get().Clear();
        theStatusLine::Clear();
        VillagerTest::TearDown();
    }

    static CVillager* Spawn(int slot, int32_t age, int32_t gender) {
        CVillager* v = g_VillagerManager.GetVillager(slot);
        v->Spawn(1, gender, age, nullptr, nullptr, 0, 0, 0, 0, 500, 500, false);
        // Known needs for the rows that depend on them: 50 is hungry enough to eat before sleeping
        // and 60 dirty enough to shower.
        v->needs.hunger = 50;
        v->needs.dirtiness = 60;
        // Spawning at 340 or older gives a job, and spawning also queues starting stances; both
        // would disturb the results.
        v->career.Clear();  // no job unless a test gives one
        v->queue.Clear();
        return v;
    }

    // The zone over a block of walk cells: rows r0..r1, columns c0..c1, blocked like furniture.
    static void PaintZone(int zone, int r0, int r1, int c0, int c1) {
        // Both ends are included. A cell is 8 pixels wide and high, so rows 40 to 55 cover y from
        // 320 to 447.
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) g_WalkMap.SetCell(r, c, true, 3, 0, zone, 0);
    }

    std::vector<int> StartedIds() const {
        std::vector<int> ids;
        for (const Started& s : g_started) ids.push_back(s.id);
        return ids;
    }

    CVillager* villager = nullptr;
};

// ---- the table itself --------------------------------------------------------------------

TEST_F(ZoneActionTest, ZonesWithoutARowGiveNoReactionAndNoDirection) {
    // Takes in values inside the table's range as well as a negative and a far too large one,
    // which must be turned away without reading past the table.
    for (int zone : {0, 17, 92, 93, 127, -1, 1000}) {
        EXPECT_FALSE(g_ZoneActionTable.Dispatch(*villager, zone)) << zone;
        EXPECT_EQ(g_ZoneActionTable.GetSettleArg(zone), -1) << zone;
    }
    EXPECT_TRUE(g_started.empty());
    // The argument tells which way the villager is pushed out of the zone: the drop tests below
    // show 4 moving it up and 6 moving it down.
    EXPECT_EQ(g_ZoneActionTable.GetSettleArg(Code(eZone::Shower)), 4);
    EXPECT_EQ(g_ZoneActionTable.GetSettleArg(7), 5);
    EXPECT_EQ(g_ZoneActionTable.GetSettleArg(Code(eZone::KitchenWorkArea)), 6);
}

TEST_F(ZoneActionTest, QuietZonesEndTheDropWithoutStartingAnything) {
    // The answer is true although nothing starts: these zones end the drop, so no other reaction
    // follows.
    for (int zone : {2, 42, 50, 67, 78, 79}) EXPECT_TRUE(g_ZoneActionTable.Dispatch(*villager, zone)) << zone;
    // The second bathroom answers only once it has been bought.
    EXPECT_TRUE(g_ZoneActionTable.Dispatch(*villager, 3));
    EXPECT_TRUE(g_ZoneActionTable.Dispatch(*villager, 75));
    EXPECT_TRUE(g_started.empty());
}

TEST_F(ZoneActionTest, SimpleRowsStartTheirActivity) {
    struct Case {
        int zone;
        int32_t age;
        int expected;  // -1: nothing starts
    };
    // Several rows have an age limit, tested at its edge: zone 7 works at exactly 280, zone 68
    // only above 360, and zone 16 no longer at 360.
    const Case cases[] = {
        {1, 400, 149},  {15, 400, 62},  {16, 300, 33},  {16, 400, -1}, {7, 200, -1},  {7, 300, 18},
        {68, 361, 148}, {68, 360, -1},  {80, 400, 119}, {85, 100, 407}, {91, 359, 405}, {52, 400, 362},
        {7, 280, 18},   {16, 360, -1},
    };
    for (const Case& c : cases) {
        g_started.clear();
        villager->identity.age = c.age;
        // A villager of the wrong age still ends the drop, so the answer is true in both kinds of
        // case.
        EXPECT_TRUE(g_ZoneActionTable.Dispatch(*villager, c.zone)) << c.zone;
        if (c.expected < 0)
            EXPECT_TRUE(g_started.empty()) << c.zone;
        else
            EXPECT_EQ(StartedIds(), std::vector<int>{c.expected}) << c.zone;
    }
}

TEST_F(ZoneActionTest, EmptyTrashStartsTheConfusedActivityWithItsString) {
    // With no trash to take out another activity starts, and the string number travels in its
    // first parameter word. With trash present that word stays 0.
    state->household[eHousehold_Trash].value = 0;
    EXPECT_TRUE(g_ZoneActionTable.Dispatch(*villager, 13));
    ASSERT_EQ(g_started.size(), 1u);
    EXPECT_EQ(g_started[0].id, 369);
    EXPECT_EQ(g_started[0].word0, 1682);

    g_started.clear();
    state->household[eHousehold_Trash].value = 3;
    g_ZoneActionTable.Dispatch(*villager, 13);
    EXPECT_EQ(StartedIds(), std::vector<int>{136});
    EXPECT_EQ(g_started[0].word0, 0);
}

// ---- shower, bed, emergency, toilet ------------------------------------------------------

TEST_F(ZoneActionTest, ShowerStartsWhenDirtyAndRefusesWhenBothShowersAreTaken) {
    // The limit is inclusive: 20 is dirty enough, 19 is not.
    villager->needs.dirtiness = 20;
    EXPECT_TRUE(g_ZoneActionTable.Dispatch(*villager, Code(eZone::Shower)));
    EXPECT_EQ(StartedIds(), std::vector<int>{52});

    g_started.clear();
    state->spotReservations[34] = 5;  // one shower taken: the other is free
    villager->needs.dirtiness = 19;    // but a clean villager does not go
    EXPECT_TRUE(g_ZoneActionTable.Dispatch(*villager, Code(eZone::Shower)));
    EXPECT_TRUE(g_started.empty());

    state->spotReservations[50] = 6;
    // Made dirty again so that the refusal can only come from the second reservation, not from
    // being clean.
    villager->needs.dirtiness = 90;
    EXPECT_TRUE(g_ZoneActionTable.Dispatch(*villager, Code(eZone::Shower)));
    EXPECT_EQ(StartedIds(), std::vector<int>{373});
    EXPECT_STREQ(theStatusLine::GetText(), "There is someone in the shower already!");
}

TEST_F(ZoneActionTest, BedSleepsEatsOrWorksByNeedAndCareer) {
    struct Case {
        int32_t job;
        bool ill;
        int32_t hunger;
        int32_t age;
        int expected;
    };
    // The job is looked at before hunger: with job 0 and hunger 90 a grown-up works instead of
    // eating, and when ill is refused instead of being sent to eat or sleep.
    const Case cases[] = {
        {-1, false, 50, 400, 50},  // hungry grown-up eats first
        {-1, false, 35, 400, 50},  // hungry from 35
        {-1, false, 34, 400, 37},  // otherwise sleeps
        {-1, false, 80, 280, 37},  // "older than 280" is strict
        {0, false, 90, 400, 71},   // career group 1 works at home
        {0, true, 90, 400, 373},   // ... unless ill
        {40, false, 20, 400, 37},  // group 2 sleeps as anyone else
    };
    for (const Case& c : cases) {
        g_started.clear();
        villager->career.job = c.job;
        villager->needs.disease[2] = c.ill ? 1 : 0;
        villager->needs.hunger = c.hunger;
        villager->identity.age = c.age;
        EXPECT_TRUE(g_ZoneActionTable.Dispatch(*villager, Code(eZone::KitchenWorkArea)));
        EXPECT_EQ(StartedIds(), std::vector<int>{c.expected}) << c.job << " " << c.hunger;
    }
    // The text comes from the case with the ill worker; the case after it starts an activity
    // without replacing it.
    EXPECT_STREQ(theStatusLine::GetText(), "He is not feeling up to this.");
}

TEST_F(ZoneActionTest, ChildOnTheEmergencyZoneStartsItsActivityButLeavesTheDropOpen) {
    villager->identity.age = 100;
    // The answer is false although activity 13 starts, so a caller must not take false to mean
    // that nothing happened.
    EXPECT_FALSE(g_ZoneActionTable.Dispatch(*villager, 6));
    EXPECT_EQ(StartedIds(), std::vector<int>{13});

    g_started.clear();
    villager->identity.age = 400;  // an adult without a job does nothing
    EXPECT_FALSE(g_ZoneActionTable.Dispatch(*villager, 6));
    EXPECT_TRUE(g_started.empty());
}

TEST_F(ZoneActionTest, OccupiedToiletQueuesTheWaitingDance) {
    villager->needs.bladder = 60;
    EXPECT_TRUE(g_ZoneActionTable.Dispatch(*villager, 9));
    EXPECT_EQ(StartedIds(), std::vector<int>{98});

    g_started.clear();
    // Reserves the toilet for another villager. From here on the reaction is a row of queued
    // commands instead of an activity.
    state->spotReservations[39] = 3;
    g_WalkMap.SetCell(90, 90, false, Code(eGround::Grass), 36, 0, 0);  // the waiting spot
    EXPECT_TRUE(g_ZoneActionTable.Dispatch(*villager, 9));
    EXPECT_TRUE(g_started.empty());
    // A walk to the waiting spot first, three jumps, and the sounds stopped at the end
    // (the dance itself needs the animation library, which this test has not loaded).
    const CVillagerCommandQueue& q = villager->queue;
    const int n = q.Count();
    ASSERT_GE(n, 5);
    EXPECT_EQ(q.At(0).a1, 200);
    // The walk target is in pixels, and dividing by 8 gives its cell. Any point from 720 to 727
    // passes, so the exact place within the cell is left open.
    EXPECT_EQ((WorldPoint{q.At(0).a2 / 8, q.At(0).a3 / 8}), (WorldPoint{90, 90}));
    int jumps = 0;
    for (int i = 0; i < n; ++i) jumps += q.At(i).id == eCommand::Jump;
    EXPECT_EQ(jumps, 3);
}

// ---- the drop sequence -------------------------------------------------------------------

TEST_F(ZoneActionTest, DroppedOnTheBedSettlesBelowItAndGoesToSleep) {
    villager->needs.hunger = 10;
    PaintZone(Code(eZone::KitchenWorkArea), 40, 55, 40, 60);  // pixels 320..447 down, 320..487 across
    // The drop point lies 20 below the feet, at (400, 400). That is row 50 and column 50, inside
    // the painted block. Hunger is below 35, so the villager sleeps and does not eat first.
    villager->SetFeetPos(400, 380);
    villager->heldByHand = 1;

    const VillagerDropResult r = CVillagerDrop::Drop(*villager);
    EXPECT_EQ(r.dropPoint.x, 400);
    EXPECT_EQ(r.dropPoint.y, 400);
    EXPECT_EQ(r.zone, Code(eZone::KitchenWorkArea));
    EXPECT_TRUE(r.zoneReacted);
    EXPECT_FALSE(r.otherReactions);
    EXPECT_EQ(StartedIds(), std::vector<int>{37});
    EXPECT_EQ(villager->heldByHand, 0);
    // Pushed downwards onto the first open ground under the bed.
    EXPECT_EQ(r.landing.x, 400);
    // Row 55 is the last painted one, so open ground begins at 56 * 8 = 448.
    EXPECT_GE(r.landing.y, 448);
    EXPECT_FALSE(g_WalkMap.IsBlocked(r.landing.x, r.landing.y));
    EXPECT_EQ(villager->GetFeetPos(), r.landing);
}

TEST_F(ZoneActionTest, DropPointIsClampedToTheWorld) {
    // With the 20 added, y would be 2060 and is held at 2047. In the second case -50 + 20 is still
    // negative and becomes 0.
    villager->SetFeetPos(2100, 2040);
    EXPECT_EQ(CVillagerDrop::DropPointOf(*villager), (WorldPoint{2047, 2047}));
    villager->SetFeetPos(-30, -50);
    EXPECT_EQ(CVillagerDrop::DropPointOf(*villager), (WorldPoint{0, 0}));
    const VillagerDropResult r = CVillagerDrop::Drop(*villager);
    EXPECT_FALSE(r.zoneReacted);
    EXPECT_TRUE(r.otherReactions);  // no zone: the pet and villager reactions decide
}

TEST_F(ZoneActionTest, AMessItemUnderTheLandingTakesTheDropBeforeTheZone) {
    PaintZone(Code(eZone::Shower), 40, 55, 40, 60);
    villager->SetFeetPos(400, 380);
    // Starts at a place outside the world, so the later comparison fails if the hook is not
    // called.
    WorldPoint seenAt{-1, -1};
    CVillagerDrop::GetLinks().collectAt = [&seenAt](CVillager& v) {
        seenAt = v.GetFeetPos();
        return true;  // the mess item lying there is picked up
    };
    const VillagerDropResult r = CVillagerDrop::Drop(*villager);
    EXPECT_TRUE(r.collected);
    EXPECT_FALSE(r.zoneReacted);
    EXPECT_FALSE(r.otherReactions);
    EXPECT_TRUE(g_started.empty());  // the shower never ran
    EXPECT_EQ(seenAt, r.landing);    // the collectables look where the villager settles
    EXPECT_LT(r.landing.y, 320);     // the shower pushes upwards
}

TEST_F(ZoneActionTest, ChildDroppedOnTheEmergencyZoneStillGetsTheOtherReactions) {
    villager->identity.age = 100;
    PaintZone(6, 40, 55, 40, 60);
    villager->SetFeetPos(400, 380);
    const VillagerDropResult r = CVillagerDrop::Drop(*villager);
    EXPECT_EQ(StartedIds(), std::vector<int>{13});
    // The zone left the drop open, so the sequence goes on to the other reactions even though an
    // activity has started.
    EXPECT_TRUE(r.otherReactions);
}

TEST_F(ZoneActionTest, ZoneValuesBeyondTheTableReadAsNoZone) {
    PaintZone(120, 40, 55, 40, 60);
    villager->SetFeetPos(400, 380);
    const VillagerDropResult r = CVillagerDrop::Drop(*villager);
    // The zone is reported as the map holds it, although no row answers to it.
    EXPECT_EQ(r.zone, 120);
    EXPECT_FALSE(r.zoneReacted);
    EXPECT_TRUE(r.otherReactions);
    EXPECT_TRUE(g_started.empty());
}

// ---- walk triggers -----------------------------------------------------------------------

TEST_F(ZoneActionTest, RouteTriggerWalksTheFourPointsBeforeTheOwnWalk) {
    // The villager's own walk is queued first, so the check shows the four route points being put
    // in front of it and the walk itself surviving as the fifth.
    villager->PushWalkTo(900, 900, 100, 0);
    EXPECT_TRUE(g_WalkTriggerTable.Dispatch(*villager, 1));
    const WorldPoint expected[] = {{1510, 354}, {1384, 323}, {1190, 466}, {1157, 647}, {900, 900}};
    ASSERT_EQ(villager->queue.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(villager->queue.At(i).a2, expected[i].x) << i;
        EXPECT_EQ(villager->queue.At(i).a3, expected[i].y) << i;
    }
    // Stepping on a trigger cell again while on the route leaves the route alone.
    EXPECT_FALSE(g_WalkTriggerTable.Dispatch(*villager, 1));
    EXPECT_EQ(villager->queue.Count(), 5);
    for (int trigger : {0, 2, 15, -1}) EXPECT_FALSE(g_WalkTriggerTable.Dispatch(*villager, trigger)) << trigger;
}

// ---- use points through the game's wiring --------------------------------------------------

TEST_F(ZoneActionTest, SeatReservationLapsesWhenItsVillagerStartsAnotherActivity) {
    // Connects the real subsystems, because whether a seat is still held depends on what its
    // villager is doing.
    ConnectSubsystems();
    // Stands in for the furniture image: two cells of 64 by 48, so no picture has to be loaded.
    CFurnitureLinks::Get().imageCells = [](int, int* cells, int* w, int* h) {
        *cells = 2;
        *w = 64;
        *h = 48;
        return true;
    };
    const std::string file = CFurnitureManager::FootprintFileName(kCouch);
    ASSERT_FALSE(file.empty());
    std::filesystem::create_directories(exeFolder + "/assets");
    // Two cells in one row with the codes 19 and 20, which gives the couch two seats.
    const FurnitureFootprint seats = kivtest::MakeFootprint(8, 8, 2, 1, {kivtest::FpCell(19), kivtest::FpCell(20)});
    kivtest::WriteFootprintFile(exeFolder + "/assets/" + file, seats, seats);
    g_furnitureManager.LiftAllFootprints();
    g_furnitureManager.Reset();
    // Footprints are kept per kind for the whole run: another test may have read this kind's.
    g_furnitureManager.LoadFootprints(kCouch, true);
    ASSERT_TRUE(g_furnitureManager.AddObject(kCouch));
    const int couch = g_furnitureManager.GetObjectCount() - 1;
    FurniturePlacedObject& o = g_furnitureManager.Object(couch);
    // The flag and the position are set before stamping, because the footprint is put on the map
    // where the object stands.
    o.flags |= FurniturePlacedObject::kPlaced;
    o.x = 600;
    o.y = 600;
    g_furnitureManager.StampFootprint(couch);

    CVillager* a = Spawn(1, 400, 0);
    CVillager* b = Spawn(2, 400, 1);
    CVillager* c = Spawn(3, 400, 0);
    FurnitureUsePoint p;
    ASSERT_TRUE(g_furnitureManager.ReserveUsePoint(19, 1, p, true, 0, false));
    // The second request for 19 succeeds as well, so it can be met by either seat of the couch.
    // The third fails because both are now held.
    ASSERT_TRUE(g_furnitureManager.ReserveUsePoint(19, 2, p, true, 0, false));
    EXPECT_FALSE(g_furnitureManager.ReserveUsePoint(19, 3, p, true, 0, false));

    // No call gives the seat back: the reservation lapses because its villager is busy with
    // another activity, and the next request finds that out.
    b->StartActivity(62);  // villager 2 has moved on to something else
    ASSERT_TRUE(g_furnitureManager.ReserveUsePoint(19, 3, p, true, 0, false));
    int holders[2] = {o.users[0], o.users[1]};
    // Which seat went to whom is left open; what counts is that villager 3 replaced villager 2 and
    // villager 1 kept its place.
    EXPECT_TRUE((holders[0] == 1 && holders[1] == 3) || (holders[0] == 3 && holders[1] == 1));

    a->leftHome = 1;  // villager 1 left home: its seat is free as well
    EXPECT_GE(g_furnitureManager.ClaimUserSlot(couch, 2), 0);
    (void)c;
}

}  // namespace
