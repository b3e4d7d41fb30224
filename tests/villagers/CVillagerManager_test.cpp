/*
 * Exercises the villager manager through its global instance: handing out slots, picking by point,
 * counting, group orders, saving, restarting and drawing. A typical test spawns villagers, writes
 * their fields directly to set up a situation, calls the manager and reads the slots back.
 * Activity scripts, villager links, random draws and image grids are swapped for recorders or
 * fixed answers, so the checks see what the manager asked for. Tests that go through the game
 * state connect the manager to it before they encode, load or reset. The drawing tests put back
 * the painter, grid lookup or view they replace, because those are globals that outlive a test.
 */
#include "villagers/CVillagerManager.h"

#include <gtest/gtest.h>

#include "activities/CActivityRegistrar.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/kivRandom.h"
#include "services/CDrawList.h"
#include "tests/villagers/VillagerTestSupport.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CAutonomy.h"
#include "villagers/CVillagerSaveRecord.h"
#include "world/CCamera.h"
#include "world/CWalkMap.h"
#include "world/GroundKinds.h"

namespace {

class VillagerManagerTest : public kivtest::VillagerTest {
protected:
    // A failed spawn is reported but does not stop the test: slot -1 then yields the shared spare
    // villager, so the reference returned is still valid.
    CVillager& Spawn(int32_t gender, int32_t age) {
        const int slot = g_VillagerManager.SpawnVillager(-1, gender, age);
        EXPECT_GE(slot, 0);
        return *g_VillagerManager.GetVillager(slot);
    }
};

TEST_F(VillagerManagerTest, SpareAnswersOutOfRangeSlots) {
    // Slots run from 0 to 36, which makes 37 the first one past the end. Bad numbers on both sides
    // give the same spare record, and it is not in use, so a caller can read the result without a
    // null check.
    for (int slot : {-1, 37, 1000}) {
        EXPECT_FALSE(g_VillagerManager.GetVillager(slot)->inUse);
        EXPECT_EQ(g_VillagerManager.GetVillager(slot), g_VillagerManager.GetVillager(-5));
    }
    // Slot 30 exists, but it lies past the household's thirty, so the household lookup answers
    // with the spare.
    EXPECT_EQ(g_VillagerManager.GetHouseholdMember(30), g_VillagerManager.GetVillager(-1));
    EXPECT_EQ(g_VillagerManager.GetVillager(36)->slotIndex, 36);
}

TEST_F(VillagerManagerTest, SpawningStopsWhenTheHouseholdIsFull) {
    state->reservedVillagerSlots[1] = 2;  // a baby's slot is never given away
    // Twenty-nine spawns fill slots 0 to 29 except the reserved 2. The next spawn and the copy
    // then find no slot and return -1, although slot 2 is not in use.
    for (int i = 0; i < 29; ++i) ASSERT_NE(g_VillagerManager.SpawnVillager(-1, -1, 300), 2);
    EXPECT_FALSE(g_VillagerManager.GetVillager(2)->inUse);
    EXPECT_EQ(g_VillagerManager.SpawnVillager(-1, -1, 300), -1);
    EXPECT_EQ(g_VillagerManager.SpawnCopy(*g_VillagerManager.GetVillager(0)), -1);
    // With the reservation lifted, 2 is the one free household slot, so the spawn must land there.
    state->reservedVillagerSlots[1] = -1;
    EXPECT_EQ(g_VillagerManager.SpawnVillager(-1, -1, 300), 2);
}

TEST_F(VillagerManagerTest, PickPrefersTheLowerFeet) {
    g_Camera.Reset(false);
    CVillager& back = Spawn(0, 400);
    CVillager& front = Spawn(1, 400);
    back.x = 500;
    back.y = 500;
    front.x = 520;
    front.y = 530;  // feet 30 pixels lower
    // The point lies in both sprites: back covers x 500 to 556 and y 500 to 591, front x 520 to
    // 576 and y 530 to 621. The feet decide, and passing true as the third argument selects the
    // villager hit.
    EXPECT_EQ(g_VillagerManager.PickVillagerAtScreenPoint(530, 560, true, false), front.slotIndex);
    EXPECT_TRUE(front.selected);
    EXPECT_EQ(state->selectedVillager, front.slotIndex);
    front.y = 500;  // equal feet: the higher slot, met first, stays
    EXPECT_EQ(g_VillagerManager.PickVillagerAtScreenPoint(530, 560, false, false), front.slotIndex);
    EXPECT_EQ(g_VillagerManager.GetSelectedVillager(), nullptr);  // picking deselects
    // The box starts 14 pixels above the sprite, at y 486, so 488 still hits and 480 misses.
    EXPECT_EQ(g_VillagerManager.PickVillagerAtScreenPoint(530, 488, false, false), front.slotIndex);  // head room
    EXPECT_EQ(g_VillagerManager.PickVillagerAtScreenPoint(530, 480, false, false), -1);
    // At health 0 the front villager is passed over and the one behind it takes the press.
    front.needs.SetHealth(0, -1);
    EXPECT_EQ(g_VillagerManager.PickVillagerAtScreenPoint(530, 560, false, false), back.slotIndex);
}

// The boxes presses and drops are tested against hold their edges, the right and bottom
// ones too: the pixel on the edge takes the villager, the one past it does not.
TEST_F(VillagerManagerTest, PickBoxesHoldTheirEdges) {
    g_Camera.Reset(false);
    struct Case {
        int32_t age, width, height, headRoom;
    };
    // The child's box is the adult one scaled and cut to whole pixels: 56 * 0.7 = 39.2 gives 39
    // and 91 * 0.7 = 63.7 gives 63. Its head room is larger, 18 against 14.
    const Case cases[] = {{400, 56, 91, 14}, {140, 39, 63, 18}};  // a grown-up; a child at 0.7
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        CVillager& v = Spawn(1, c.age);
        v.x = 500;
        v.y = 500;
        const int32_t left = 500, top = 500 - c.headRoom, right = 500 + c.width, bottom = 500 + c.height;
        for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}})
            EXPECT_EQ(g_VillagerManager.PickVillagerAtScreenPoint(x, y, false, false), v.slotIndex) << x << ", " << y;
        for (const auto& [x, y] : {std::pair{left - 1, top}, {right + 1, top}, {left, top - 1}, {right, bottom + 1}})
            EXPECT_EQ(g_VillagerManager.PickVillagerAtScreenPoint(x, y, false, false), -1) << x << ", " << y;
        // The world box of drops and poses reaches 10 past the sprite on every side.
        for (const auto& [x, y] : {std::pair{left - 10, 490}, {right + 10, bottom + 10}})
            EXPECT_EQ(g_VillagerManager.FindVillagerAtWorldPoint(x, y, -1, false), &v) << x << ", " << y;
        for (const auto& [x, y] : {std::pair{left - 11, 490}, {right + 11, bottom}, {right, bottom + 11}})
            EXPECT_EQ(g_VillagerManager.FindVillagerAtWorldPoint(x, y, -1, false), nullptr) << x << ", " << y;
        // Takes this villager out before the next case, whose sprite stands on the same place and
        // would otherwise compete for the same points.
        v.inUse = 0;
    }
}

TEST_F(VillagerManagerTest, SpotGroups) {
    // Nothing is reserved yet, and still 2, 0 and 46 answer false. A false answer therefore does
    // not prove that somebody holds a spot.
    EXPECT_FALSE(g_VillagerManager.IsSpotGroupFree(2));
    EXPECT_FALSE(g_VillagerManager.IsSpotGroupFree(0));
    EXPECT_FALSE(g_VillagerManager.IsSpotGroupFree(46));
    EXPECT_TRUE(g_VillagerManager.IsSpotGroupFree(34));
    state->spotReservations[34] = 4;
    EXPECT_FALSE(g_VillagerManager.IsSpotGroupFree(34));
    EXPECT_TRUE(g_VillagerManager.IsSpotGroupFree(31));
    // Spot and group numbers need not match: holding spot 6 takes group 1. The value stored is the
    // holder, which is what the release by 4 below looks for.
    state->spotReservations[6] = 4;
    EXPECT_FALSE(g_VillagerManager.IsSpotGroupFree(1));
    // Bounds outside the table are accepted, and the count covers the spots that exist: 34 and 6
    // here.
    EXPECT_EQ(CountReservedSpots(-10, 99), 2);
    ReleaseSpotReservations(4);
    EXPECT_TRUE(g_VillagerManager.IsSpotGroupFree(1));
    // Spot 51 stays reserved when its holder's spots are released; the full clear empties it.
    state->spotReservations[51] = 4;
    ReleaseSpotReservations(4);
    EXPECT_EQ(CountReservedSpots(0, 51), 1);
    ClearSpotReservations();
    EXPECT_EQ(CountReservedSpots(0, 51), 0);
}

TEST_F(VillagerManagerTest, HouseholdActivityNeedsItsMinimumCount) {
    // Static because a lambda without captures cannot reach an ordinary local. It is set to zero
    // separately, since the initializer runs once per process and the test may be repeated.
    static int started = 0;
    started = 0;
    g_ActivityTable.SetScript(50, [](CVillager*) { ++started; });
    Spawn(0, 400);
    Spawn(1, 400);
    Spawn(1, 100);
    int count = -1;
    // The two villagers of age 400 qualify and the one of age 100 does not. Two is below the
    // minimum of 3, so the count is still reported but no script starts.
    g_VillagerManager.StartActivityForHousehold(50, 280, 7, -1, &count, 3);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(started, 0);
    // Gender 1 leaves one candidate, which meets the minimum of 1.
    g_VillagerManager.StartActivityForHousehold(50, 280, 7, 1, &count, 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(started, 1);
    // All three qualify this time, so the starts add up to 1 + 3 = 4.
    g_VillagerManager.StartActivityForHousehold(50, 7, 7, -1, &count, 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(started, 4);
}

TEST_F(VillagerManagerTest, DebugDumpPrintsTheSelectedVillagerOnly) {
    std::vector<std::string> lines;
    auto print = [&](const char* line) { lines.push_back(line); };
    CVillager& v = Spawn(0, 400);
    g_VillagerManager.DebugDump(print);
    EXPECT_TRUE(lines.empty());
    g_VillagerManager.SelectVillager(v.slotIndex);
    v.x = 10;
    v.y = 20;
    v.currentActivity = 42;
    g_VillagerManager.DebugDump(print);
    // An assert rather than an expect, because the indexing below would run past the vector if
    // lines were missing.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Pos: 10, 20");
    // An adult's feet lie 28 right of and 81 below the sprite's corner: 10 + 28 = 38 and 20 + 81 =
    // 101.
    EXPECT_EQ(lines[1], "FeetPos: 38, 101");
    EXPECT_EQ(lines[2], "Current behavior: 42");
    EXPECT_EQ(lines[3], "Current action: 2");
    EXPECT_EQ(lines[4], "Next action: 0");
}

TEST_F(VillagerManagerTest, BabyGenderBalancesTheHousehold) {
    // Every household record with health above 0 counts, in use or not; a reset record
    // has health 90, so set all thirty.
    auto set = [](int males, int females) {
        for (int i = 0; i < 30; ++i) {
            CVillager& v = *g_VillagerManager.GetVillager(i);
            // Records from males + females onward get health 0 and drop out of the count, so the
            // gender of 1 they receive below has no effect.
            v.needs.health = i < males + females ? 90 : 0;
            v.identity.gender = i < males ? 0 : 1;
        }
    };
    struct Case {
        int males, females, expected;
    };
    // In these cases three or more of both sexes give -1. Below that, equal numbers give 0 and one
    // extra female gives 1: 2/3 is still answered with 1, while 3/3 is not.
    const Case cases[] = {{2, 2, 0}, {0, 0, 0}, {1, 2, 1}, {2, 3, 1}, {3, 3, -1}, {3, 4, -1}, {4, 3, -1}};
    for (const Case& c : cases) {
        set(c.males, c.females);
        EXPECT_EQ(g_VillagerManager.ChooseBabyGender(), c.expected) << c.males << "/" << c.females;
    }
}

TEST_F(VillagerManagerTest, PopulationQueries) {
    CVillager& mum = Spawn(1, 500);
    mum.career = CCareer{3, 0, 0, 22};
    mum.needs.pregnancyStart = 480;
    mum.needs.babyCount = 2;
    CVillager& dad = Spawn(0, 500);
    dad.career = CCareer{40, 0, 0, 20};
    CVillager& kid = Spawn(0, 100);
    CVillager& gone = Spawn(1, 400);
    gone.leftHome = 1;
    EXPECT_EQ(g_VillagerManager.FindWorkingWoman(), &mum);
    EXPECT_EQ(g_VillagerManager.FindWorkingMan(), &dad);
    // One child plus the two unborn babies of the pregnant woman.
    EXPECT_EQ(g_VillagerManager.CountDependents(), 1 + 2);
    // The four records in use include the woman who left home; the two unborn come on top.
    EXPECT_EQ(g_VillagerManager.CountHouseholdWithUnborn(), 4 + 2);
    // Here the woman who left home is left out, although her age of 400 would qualify.
    EXPECT_EQ(g_VillagerManager.CountAdults(), 2);
    EXPECT_EQ(g_VillagerManager.CountPregnantAdults(), 1);
    EXPECT_TRUE(g_VillagerManager.HasJoblessMember(true));
    EXPECT_TRUE(g_VillagerManager.HasJoblessMember(false));
    // With a single candidate a random pick has a fixed answer, so the draws need no script.
    EXPECT_EQ(g_VillagerManager.PickRandomKid(), kid.slotIndex);
    EXPECT_EQ(g_VillagerManager.PickRandomVillagerAwayFromHome(), &gone);
    int count = 0;
    EXPECT_EQ(g_VillagerManager.PickRandomVillager(2, -1, &count), &dad);  // working and not pregnant
    EXPECT_EQ(count, 1);
    kid.needs.disease[0] = 1;
    EXPECT_EQ(g_VillagerManager.FindContagiousDisease(), -1);  // disease 0 does not spread
    kid.needs.disease[5] = 1;
    kid.needs.disease[2] = 1;
    // Disease 2 is set as well, so the result is not simply the lowest number set.
    EXPECT_EQ(g_VillagerManager.FindContagiousDisease(), 5);
}

TEST_F(VillagerManagerTest, GroupOperations) {
    CVillager& a = Spawn(0, 400);
    CVillager& b = Spawn(1, 100);
    CVillager& dead = Spawn(1, 400);
    dead.needs.SetHealth(0, -1);
    a.needs.energy = b.needs.energy = dead.needs.energy = 50;
    // Passing true keeps the energy from the villager of age 100; the one at health 0 gets none
    // either.
    g_VillagerManager.AddEnergyToAll(10, true);
    EXPECT_EQ(a.needs.energy, 60);
    EXPECT_EQ(b.needs.energy, 50);
    EXPECT_EQ(dead.needs.energy, 50);
    g_VillagerManager.GiveBuffToAll(2, false);
    EXPECT_EQ(a.needs.buff[2], 1);
    // The end is kept as a point in time, 1000 + 86400 = 87400, not as time remaining.
    EXPECT_EQ(a.needs.buffEnd[2], 1000u + 86400);
    EXPECT_EQ(dead.needs.buff[2], 0);
    g_VillagerManager.GiveBuffToAll(4, true);  // no such buff: nothing happens

    int count = 0;
    g_VillagerManager.GatherAt(700, 900, 2, -1, &count);
    // One of the three is moved, and it is the feet, not the sprite's corner, that land on the
    // given point.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(a.GetFeetPos(), (WorldPoint{700, 900}));

    g_VillagerManager.SendAllToArea(100, 200, 300, 400);
    // The order reaches the villager at health 0 too, unlike the energy and the buff above. The
    // test holds a2 to a half-open range: 100 is allowed, 300 is not.
    for (CVillager* v : {&a, &b, &dead}) {
        ASSERT_EQ(v->queue.Head().id, eCommand::WalkTo);
        EXPECT_GE(v->queue.Head().a2, 100);
        EXPECT_LT(v->queue.Head().a2, 300);
    }
    EXPECT_EQ(dead.queue.Head().a1, 140);
    EXPECT_EQ(a.queue.Head().a1, 240);
}

TEST_F(VillagerManagerTest, SwitchToRunningAwayPassesTheCaptionString) {
    static int32_t received = 0;
    g_ActivityTable.SetScriptWithParam(361, [](CVillager*, CActivityParam p) { received = p.words[0]; });
    CVillager& a = Spawn(0, 400);
    // Set directly, which places the villager among those doing 77 without a script having to run
    // for it.
    a.currentActivity = 77;
    g_VillagerManager.SwitchActivityForAllDoing(77, 361);
    // The caller gives no parameter, so 1808 is supplied by the switch itself when the new
    // activity is 361.
    EXPECT_EQ(received, 1808);
    EXPECT_EQ(a.currentActivity, 361);
}

TEST_F(VillagerManagerTest, FarewellCopyWavesAndIsNeverSaved) {
    ASSERT_EQ(RegisterActivityScripts(g_ActivityTable), 0);
    // The wave is a named animation of the default content.
    const bool addWave = g_animationLibrary.FindAnimation("WaveAtPlayer") < 0;
    // Added if the library lacks it and deleted again at the end under the same condition, so the
    // shared library is left as it was found.
    const int32_t wave = addWave ? g_animationLibrary.AddAnimation("WaveAtPlayer", 0, 1.0f) : -1;
    CVillager& v = Spawn(1, 600);
    const int copySlot = g_VillagerManager.SpawnCopy(v);
    ASSERT_GE(copySlot, 0);
    CVillager& copy = *g_VillagerManager.GetVillager(copySlot);
    EXPECT_EQ(v.copySlot, copySlot);
    EXPECT_TRUE(copy.isCopy);
    EXPECT_EQ(copy.slotIndex, copySlot);
    EXPECT_EQ(copy.currentActivity, 242);
    EXPECT_STREQ(copy.caption, "Waving goodbye");
    EXPECT_STREQ(copy.identity.firstName, v.identity.firstName);

    std::vector<uint8_t> block(CVillagerManager::kBlockSize);
    g_VillagerManager.Save(block);
    // A slot's record starts with its in-use byte. The copy is live in memory but is written as 0,
    // so a load brings back the original alone.
    EXPECT_EQ(block[copySlot * VillagerSaveRecord::kSize], 0);
    EXPECT_EQ(block[v.slotIndex * VillagerSaveRecord::kSize], 1);
    if (addWave) g_animationLibrary.DeleteAnimation(wave);
}

TEST_F(VillagerManagerTest, VisitorsFillTheirSlots) {
    static int visits = 0;
    visits = 0;
    g_ActivityTable.SetScript(401, [](CVillager*) { ++visits; });
    g_ActivityTable.SetScript(300, [](CVillager*) { ++visits; });
    // Visitors live above the household's slots 0 to 29: activity 401 puts one in slot 35, and
    // activity 300 fills 30 to 34.
    g_VillagerManager.SpawnVisitors(401);
    EXPECT_EQ(visits, 1);
    const CVillager& special = *g_VillagerManager.GetVillager(35);
    EXPECT_TRUE(special.inUse);
    EXPECT_EQ(special.identity.gender, 1);
    EXPECT_EQ(special.identity.bodyLook, 24);
    EXPECT_GE(special.identity.age, 380);
    EXPECT_FALSE(g_VillagerManager.GetVillager(30)->inUse);
    g_VillagerManager.SpawnVisitors(300);
    // One visit from the first call plus five for slots 30 to 34.
    EXPECT_EQ(visits, 6);
    for (int slot = 30; slot < 35; ++slot) {
        // The second argument says whether visitors count as present.
        EXPECT_TRUE(g_VillagerManager.IsVillagerPresent(slot, true));
        EXPECT_FALSE(g_VillagerManager.IsVillagerPresent(slot, false));
        EXPECT_EQ(g_VillagerManager.GetVillager(slot)->identity.bodyLook, 25);
    }
}

TEST_F(VillagerManagerTest, FamilyRecordRoundTrip) {
    // Must come before the encode and the load, which reach the villagers through this connection.
    CVillagerManager::ConnectToGame();
    g_VillagerManager.Init();
    Spawn(0, 500);
    CVillager& b = Spawn(1, 300);
    b.leftHome = 1;
    b.rules[44].weight = 4321;
    CVillager& visitor = *g_VillagerManager.GetVillager(31);
    // Spawned on the slot itself, because SpawnVillager hands out household slots.
    visitor.Spawn(-1, -1, 400, nullptr, nullptr, 0, 0, 0, 0, 0, 0, false);
    // Copied into a string, since the name's own buffer is reset by the Init below.
    const std::string nameA = g_VillagerManager.GetVillager(0)->identity.firstName;
    const std::vector<uint8_t> record = state->EncodeFamilyRecord();
    ASSERT_EQ(record.size(), kFamilyRecordSize);

    // Empties the slots in between, so whatever is found after the load has to come from the
    // record.
    g_VillagerManager.Init();
    ASSERT_TRUE(state->LoadFamilyRecord(record.data(), record.size()));
    EXPECT_TRUE(g_VillagerManager.IsVillagerPresent(0, false));
    EXPECT_EQ(std::string(g_VillagerManager.GetVillager(0)->identity.firstName), nameA);
    EXPECT_TRUE(g_VillagerManager.GetVillager(1)->leftHome);
    EXPECT_EQ(g_VillagerManager.GetVillager(1)->rules[44].weight, 4321);
    EXPECT_FALSE(g_VillagerManager.GetVillager(31)->inUse);  // visitors are not saved
    EXPECT_FALSE(g_VillagerManager.GetVillager(2)->inUse);

    const size_t first = kFamilyParts[eFamilyPart_Villagers].offset;
    EXPECT_EQ(first, 94880u);
    EXPECT_EQ(record[first], 1);
    // 1980 steps over the first villager's record, and 1976 leads to the last four bytes of the
    // second: 1976 + 4 = 1980.
    EXPECT_EQ(kivtest::GetI32(record, first + 1980 + 1976), 411);
}

// What a villager was doing is not saved: a family loaded over a household at its meal,
// and a newcomer taking the slot of someone at it, are doing nothing yet.
TEST_F(VillagerManagerTest, NobodyIsStillDoingWhatTheSlotsLastOccupantDid) {
    CVillagerManager::ConnectToGame();
    g_VillagerManager.Init();
    constexpr int kPrepareMeal = 50;
    CVillager& first = Spawn(0, 500);
    ASSERT_EQ(first.slotIndex, 0);
    const std::vector<uint8_t> record = state->EncodeFamilyRecord();

    // The meal starts after the record was made, so its end must come from the load resetting the
    // slot.
    first.StartActivity(kPrepareMeal);
    ASSERT_EQ(g_VillagerManager.FindVillagerDoing(kPrepareMeal), &first);
    ASSERT_TRUE(state->LoadFamilyRecord(record.data(), record.size()));
    EXPECT_EQ(g_VillagerManager.FindVillagerDoing(kPrepareMeal), nullptr) << "after a load";
    EXPECT_EQ(first.activitiesStarted, 0);

    first.StartActivity(kPrepareMeal);
    // Clearing the flag alone leaves the old activity in the slot's fields; the spawn that reuses
    // the slot has to wipe it.
    first.inUse = 0;  // gone, and the slot free for the next
    ASSERT_EQ(Spawn(1, 300).slotIndex, 0);
    EXPECT_EQ(g_VillagerManager.FindVillagerDoing(kPrepareMeal), nullptr) << "after a spawn on the slot";
}

// A new family starts with none of the old house's places: the couple's two points and
// the place of the last death are read by scripts as they stand.
TEST_F(VillagerManagerTest, NewFamilyForgetsTheOldHousesPlaces) {
    CVillagerManager::ConnectToGame();
    // All the places get nonzero values, so comparing them with an empty point proves that the
    // reset cleared them.
    g_VillagerManager.SetConceptionPoints(WorldPoint{700, 700}, WorldPoint{760, 720});
    g_VillagerManager.SetDeathPlace(WorldPoint{111, 222}, 3, WorldPoint{333, 444});
    state->ResetForNewGame();
    EXPECT_EQ(g_VillagerManager.GetConceptionPointA(), WorldPoint{});
    EXPECT_EQ(g_VillagerManager.GetConceptionPointB(), WorldPoint{});
    EXPECT_EQ(g_VillagerManager.GetRestPoint(), WorldPoint{});
    EXPECT_EQ(g_VillagerManager.GetGatherPoint(), WorldPoint{});
    EXPECT_EQ(g_VillagerManager.GetDeathFacing(), 0);
}

// Restarting after a load applies the first queued commands at once; walks whose spot was
// not found (target (0, 0)) leave each villager where it stood.
TEST_F(VillagerManagerTest, RestartAfterLoadKeepsVillagersWhoseWalksHaveNoTarget) {
    for (int row = 0; row < CWalkMap::kSize; ++row)
        for (int column = 0; column < CWalkMap::kSize; ++column)
            g_WalkMap.SetCell(row, column, false, Code(eGround::Grass), 0, 0, 0);
    struct Case {
        WorldPoint feet;
        std::vector<WorldPoint> walks;
        WorldPoint expected;
    };
    // Static so that the captureless lambda below can read it; the assignment refills it on every
    // run.
    static std::vector<Case> cases;
    cases = {
        {{700, 800}, {{0, 0}}, {700, 800}},
        {{1210, 940}, {{0, 0}, {0, 0}, {0, 0}}, {1210, 940}},
        {{1500, 1500}, {{0, 0}, {1300, 1200}}, {1300, 1200}},
        {{900, 600}, {{1100, 700}, {0, 0}}, {1100, 700}},
    };
    CVillagerLinks::Get().resumeAfterLoad = [](CVillager& v) { CAutonomy::ResumeAfterLoad(v); };
    CVillagerLinks::Get().chooseAutonomousActivity = [](CVillager& v) {
        // The slot number doubles as the case number. This holds because the villagers are spawned
        // in case order into an empty household, which gives them slots 0 to 3.
        for (const WorldPoint& to : cases[v.slotIndex].walks) v.PushWalkTo(to.x, to.y, 0, 0);
    };
    for (const Case& c : cases) Spawn(1, 400).SetFeetPos(c.feet.x, c.feet.y);
    kivRandom::SetScript({3});  // four head commands are applied at once
    g_VillagerManager.RestartAllAfterLoad();
    kivRandom::SetScript({});
    for (size_t i = 0; i < cases.size(); ++i) {
        const CVillager& v = *g_VillagerManager.GetVillager(static_cast<int>(i));
        EXPECT_EQ(v.GetFeetPos(), cases[i].expected) << i;
        // The longest list has three walks, so applying four commands uses up every queue. In the
        // third case (0, 0) is skipped without moving the villager, and the second walk then puts
        // it at (1300, 1200).
        EXPECT_TRUE(v.IsQueueEmpty()) << i;
    }
    // The walk map is shared with other tests, so the grass is taken off again.
    for (int row = 0; row < CWalkMap::kSize; ++row)
        for (int column = 0; column < CWalkMap::kSize; ++column) g_WalkMap.SetCode(row, column, 0);
}

TEST_F(VillagerManagerTest, DeadAreRestartedIntoTheirDeathAfterLoading) {
    static std::vector<int> deaths;
    deaths.clear();
    // Packs both arguments into one number, so the order of the calls and their values are checked
    // together.
    CVillagerLinks::Get().startDeath = [](int slot, int index) { deaths.push_back(slot * 10 + index); };
    CVillager& a = Spawn(0, 500);
    CVillager& b = Spawn(1, 500);
    CVillager& c = Spawn(1, 500);
    a.needs.SetHealth(0, -1);
    c.needs.SetHealth(0, -1);
    a.copySlot = 5;
    b.PushPose(5, 0);
    g_VillagerManager.RestartAllAfterLoad();
    // The second number counts the dead, not the slots: slot 0 gives 0 * 10 + 0 = 0 and slot 2
    // gives 2 * 10 + 1 = 21. The living villager between them uses up no index.
    EXPECT_EQ(deaths, (std::vector<int>{a.slotIndex * 10 + 0, c.slotIndex * 10 + 1}));
    // Copies are not saved, so a link to one would point at an unrelated slot after a load.
    EXPECT_EQ(a.copySlot, -1);
    EXPECT_TRUE(b.IsQueueEmpty());  // the neutral restart drops the old queue
}

TEST_F(VillagerManagerTest, VillagerIsCulledOnlyWhenItsSpriteMissesTheView) {
    const ViewRect savedView = g_ViewRect;
    g_ViewRect = ViewRect{64, 0, 800, 562};
    g_Camera.Reset(false);  // the view covers world (64, 0) .. (800, 562)
    CVillager& v = Spawn(0, 400);  // a 56 x 91 sprite
    struct Case {
        int32_t x, y;
        bool drawn;
        const char* what;
    };
    // The sprite at (780, -50) ends at (836, 41). Its top left and bottom right corners are both
    // outside, yet it overlaps the view in x 780 to 800 and y 0 to 41, so testing those two
    // corners would lose it. Touching is not enough: from y -91 the sprite ends at 0 and is
    // culled.
    const Case cases[] = {
        {300, 300, true, "inside"},
        {30, 300, true, "left edge straddled"},
        {780, -50, true, "top-right corner straddled: neither corner inside"},
        {40, 520, true, "bottom-left corner straddled: neither corner inside"},
        {0, 300, false, "wholly left"},
        {300, 562, false, "wholly below"},
        {800, 300, false, "wholly right"},
        {300, -91, false, "wholly above"},
    };
    for (const Case& c : cases) {
        v.x = c.x;
        v.y = c.y;
        // Setting the view also starts an empty list, so the count belongs to this case alone.
        g_DrawList.SetView(0, 0, 1.0f);
        g_VillagerManager.SubmitToDrawList();
        EXPECT_EQ(g_DrawList.GetCount() == 1, c.drawn) << c.what;
    }
    // The villager still stands where the last case left it, wholly above the view, so it is the
    // zoom that lets it through.
    g_DrawList.SetView(0, 0, 2.0f);  // zoomed views draw everybody
    g_VillagerManager.SubmitToDrawList();
    EXPECT_EQ(g_DrawList.GetCount(), 1);

    v.x = v.y = 300;
    v.heldByHand = 1;
    g_DrawList.SetView(0, 0, 1.0f);
    g_VillagerManager.SubmitToDrawList();
    ASSERT_EQ(g_DrawList.GetCount(), 1);
    // A villager in the hand sorts under a fixed key, in which its y of 300 plays no part.
    EXPECT_EQ(g_DrawList.GetEntry(0).key, 9 << 16);
    EXPECT_EQ(g_DrawList.GetEntry(0).kind, CDrawList::kKindVillager);
    v.heldByHand = 0;
    v.posture = 4;  // not drawn
    g_DrawList.SetView(0, 0, 1.0f);
    g_VillagerManager.SubmitToDrawList();
    EXPECT_EQ(g_DrawList.GetCount(), 0);
    g_ViewRect = savedView;
}

// One recorded cell draw; image is the grid pointer turned back into the id that FakeGrid made it
// from.
struct GridDraw {
    intptr_t image;
    int x, y, row, column, percent;
    float alpha;
};
// Global because the painter calls a plain function, which has no other place to record to. Tests
// clear it before the draws they check.
std::vector<GridDraw> g_gridDraws;

void RecordGridDraw(kivImageGrid* grid, int x, int y, int row, int column, float alpha, int percent, bool) {
    g_gridDraws.push_back({reinterpret_cast<intptr_t>(grid), x, y, row, column, percent, alpha});
}

// Image grids stand in as their image ids; the recorder never looks inside them.
kivImageGrid* FakeGrid(int imageId) { return reinterpret_cast<kivImageGrid*>(static_cast<intptr_t>(imageId)); }

TEST_F(VillagerManagerTest, FigureIsDrawnFromItsLooksAndAge) {
    g_gridDraws.clear();
    DrawListPainter painter;
    painter.gridCellAlphaScaled = RecordGridDraw;
    g_DrawList.SetPainter(painter);
    g_DrawList.SetView(0, 0, 1.0f);
    CAnimationLibrary::SetImageGridLookup(FakeGrid);
    g_animationLibrary.ApplyBuiltInLinkPoints();  // what loading the library does

    CVillager& v = Spawn(1, 1000);
    v.identity.bodyLook = 7;
    v.identity.headLook = 9;
    v.facing = 1;
    v.bodyPose = 2;  // a walk pose: the facing picks its column
    v.headDirection = 3;
    g_VillagerManager.DrawVillager(v.slotIndex, 1.0f);
    // The body comes first and the head second, so the head lies on top.
    ASSERT_EQ(g_gridDraws.size(), 2u);
    EXPECT_EQ(g_gridDraws[0].image, 493);  // female bodies
    EXPECT_EQ(g_gridDraws[0].row, 7);
    EXPECT_EQ(g_gridDraws[0].column, 10);
    EXPECT_EQ(g_gridDraws[0].percent, 100);
    EXPECT_EQ(g_gridDraws[1].image, 492);  // female heads
    EXPECT_EQ(g_gridDraws[1].row, 9);
    // The head direction picks column 3, and at age 1000 the aged faces add 12 to it. At age 140
    // below, the column is plain 3 again.
    EXPECT_EQ(g_gridDraws[1].column, 3 + 12);  // the aged faces

    g_gridDraws.clear();
    v.identity.age = 140;
    v.isCopy = 1;
    g_VillagerManager.DrawVillager(v.slotIndex, 1.0f);
    ASSERT_EQ(g_gridDraws.size(), 2u);
    // The child's body shrinks to 70 percent but its head just to 90.
    EXPECT_EQ(g_gridDraws[0].percent, 70);
    EXPECT_EQ(g_gridDraws[1].percent, 90);
    EXPECT_EQ(g_gridDraws[1].column, 3);
    EXPECT_FLOAT_EQ(g_gridDraws[0].alpha, 0.75f);  // a farewell copy fades from three quarters

    CAnimationLibrary::SetImageGridLookup(nullptr);
    g_DrawList.SetPainter(DrawListPainter{});
}

// A villager on deep water is drawn as ripples while the game runs (it swims under the
// surface), and as its figure while it floats on its back. A paused game moves nobody,
// so it shows every villager where it stands: one let go into a pond stays in sight.
TEST_F(VillagerManagerTest, APausedGameDrawsEveryFigureEvenOnDeepWater) {
    DrawListPainter painter;
    painter.gridCellAlphaScaled = RecordGridDraw;
    g_DrawList.SetPainter(painter);
    g_DrawList.SetView(0, 0, 1.0f);
    CAnimationLibrary::SetImageGridLookup(FakeGrid);
    g_animationLibrary.ApplyBuiltInLinkPoints();
    for (int r = 200; r <= 215; ++r)  // world x 800..927, y 1600..1727
        for (int c = 100; c <= 115; ++c) g_WalkMap.SetCell(r, c, false, Code(eGround::Water), 0, 0, 0);
    const int32_t speed = state->speedSetting;

    CVillager& v = Spawn(1, 400);
    struct Case {
        bool water, paused;
        int32_t pose;
        bool figure;
        const char* what;
    };
    const Case cases[] = {
        {true, false, 2, false, "under the water while the game runs"},
        {true, true, 2, true, "in the water while the game is paused"},
        {true, false, 54, true, "floating on its back"},
        {false, false, 2, true, "on the ground"},
        {false, true, 2, true, "on the ground while the game is paused"},
    };
    for (const Case& c : cases) {
        g_gridDraws.clear();
        // The first point falls in column 860 / 8 = 107 and row 1660 / 8 = 207, inside the pond;
        // the second, in column 75 and row 187, is outside it.
        v.SetFeetPos(c.water ? 860 : 600, c.water ? 1660 : 1500);
        v.bodyPose = c.pose;
        // A pause is the running speed with 999 added, 1009 against 10.
        state->speedSetting = c.paused ? 10 + 999 : 10;
        g_VillagerManager.DrawVillager(v.slotIndex, 1.0f);
        // Looks for the female head image instead of counting draws, so the answer does not depend
        // on what the ripples record.
        const bool head = std::any_of(g_gridDraws.begin(), g_gridDraws.end(), [](const GridDraw& d) { return d.image == 492; });
        EXPECT_EQ(head, c.figure) << c.what;
    }

    // The setting belongs to the game state, so the value from before the cases is put back.
    state->speedSetting = speed;
    CAnimationLibrary::SetImageGridLookup(nullptr);
    g_DrawList.SetPainter(DrawListPainter{});
}

}  // namespace
