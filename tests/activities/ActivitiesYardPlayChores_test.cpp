/*
 * Covers yard games and household chores by starting one activity and reading the phrases, the
 * reservations and the queue it leaves, without playing the queue. Many rows concern the refusals:
 * StartActivity still returns true when a script finds its place taken or its object missing, so
 * the tests look at captions, walks and queue length instead. The walk map, furniture, catalog and
 * reservations are shared, so rows set them up afresh or undo their changes before the next row.
 */
#include <gtest/gtest.h>

#include "tests/activities/ScriptTestSupport.h"
#include "villagers/CVillagerManager.h"
#include "world/GroundKinds.h"

namespace kivtest {
namespace {

class YardPlayChoresTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
        // -1 marks an entry as free, so every test begins with no place reserved.
        for (int e = 0; e < SpotBlocks::kEntries; ++e) HoldEntry(e, -1);
    }
    int KeptWalks() const {
        int n = 0;
        // Walks that were said but not kept are left out, unlike in WalkedToZone, which accepts
        // either.
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Walk)) n += p.kept ? 1 : 0;
        return n;
    }
    bool WalkedToZone(int code) const {
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Walk))
            if (p.d == code) return true;
        return false;
    }
};

TEST_F(YardPlayChoresTest, BrushTeethTakesASinkOrFallsBackByAge) {
    // Age matters only when the open sinks are all held: at 100 the villager takes one over from
    // villager 9, while at 360 and above it turns to the fallback. Item 230 adds entries 37 and
    // 38, so with only 35 and 36 held even a villager of 400 gets a sink.
    struct Case {
        const char* what;
        bool upgrade;
        std::vector<int> held;  // entries held by villager 9
        int age;
        std::vector<int> allowed;  // entries the villager may end up holding; empty: the fallback
    } cases[] = {
        {"free sink", false, {}, 400, {35, 36}},
        {"young pushes in", false, {35, 36}, 100, {35, 36}},
        {"old waits", false, {35, 36}, 400, {}},
        {"waits from 360", false, {35, 36}, 360, {}},
        {"upgrade opens 37-38", true, {35, 36}, 400, {37, 38}},
        {"young with four held", true, {35, 36, 37, 38}, 100, {35, 36, 37, 38}},
        {"old with four held", true, {35, 36, 37, 38}, 400, {}},
    };
    for (const Case& c : cases) {
        recorder.Clear();
        g_itemCatalog.Reset();
        if (c.upgrade) Own(230);
        for (int e = 35; e <= 38; ++e) HoldEntry(e, -1);
        for (int e : c.held) HoldEntry(e, 9);
        CVillager& v = AddVillager(2, c.age, 0, 5);
        ASSERT_TRUE(v.StartActivity(21));
        // Stays -1 when slot 2 holds none of the four. Since -1 is in no allowed list, the
        // membership check below also fails if no sink was taken.
        int mine = -1;
        for (int e = 35; e <= 38; ++e)
            if (Entry(e) == 2) mine = e;
        if (c.allowed.empty()) {
            EXPECT_EQ(mine, -1) << c.what;
            EXPECT_EQ(recorder.Captions(), std::vector<int>{195}) << c.what;
            EXPECT_TRUE(WalkedToZone(40)) << c.what;
        } else {
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), mine), c.allowed.end()) << c.what << " " << mine;
            EXPECT_EQ(recorder.Captions(), std::vector<int>{155}) << c.what;
        }
        // Without the upgrade the two extra entries must stay free, even for someone who pushes
        // in.
        if (!c.upgrade) {
            EXPECT_EQ(Entry(37), -1) << c.what;
            EXPECT_EQ(Entry(38), -1) << c.what;
        }
        v.ClearCommandQueue(false);
    }
}

TEST_F(YardPlayChoresTest, LawnPlayRefusesAZonedOrBlockedLawnCell) {
    struct Case {
        const char* what;
        bool blocked;
        int zone;
        bool plays;
    } cases[] = {{"plain lawn", false, 0, true}, {"zoned", false, 7, false}, {"blocked", true, 0, false}};
    for (const Case& c : cases) {
        recorder.Clear();
        int row, column;
        // The script is judged by the single cell under this pixel. One row gives it a zone and
        // another blocks it, and either is enough to stop the play.
        CWalkMap::PixelToCell(556, 260, row, column);
        g_WalkMap.SetCell(row, column, c.blocked, Code(eGround::Grass), 0, c.zone, 0);
        CVillager& v = AddVillager(1);
        ASSERT_TRUE(v.StartActivity(4));
        EXPECT_EQ(!recorder.Captions().empty(), c.plays) << c.what;
        EXPECT_EQ(v.queue.Count() > 0, c.plays) << c.what;
        if (c.plays) {
            EXPECT_EQ(KeptWalks(), 16) << c.what;
        }
        // The map is shared, so the cell goes back to plain, open grass before the next row or
        // test.
        g_WalkMap.SetCell(row, column, false, Code(eGround::Grass), 0, 0, 0);
        v.ClearCommandQueue(false);
    }
}

TEST_F(YardPlayChoresTest, ClearingUpPushesItsNeedsBeforeAndAfterTheStart) {
    CVillager& v = AddVillager(1);
    ASSERT_TRUE(v.StartActivity(17));
    // One set is three needs. The script pushes the set twice, so the recorder has to show six
    // entries in this order.
    const std::vector<std::pair<eCommand, int>> once = {
        {eCommand::RaiseMood, 1}, {eCommand::LowerEnergy, -2}, {eCommand::RaiseDirtiness, 4}};
    std::vector<std::pair<eCommand, int>> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(recorder.Needs(), twice);
    // The start comes between the two sets.
    int needsBeforeStart = 0;
    // Stops at the first start phrase. Three needs before it, out of six in all, leave the second
    // set for after it; with no start phrase the count would be 6.
    for (const ScriptRecorder::Said& s : recorder.phrases) {
        if (s.phrase.kind == ePhrase::Start) break;
        needsBeforeStart += s.phrase.kind == ePhrase::Need ? 1 : 0;
    }
    EXPECT_EQ(needsBeforeStart, 3);
}

TEST_F(YardPlayChoresTest, ClearingUpWhileSomeoneEatsOnlyQueuesTheNeeds) {
    CVillager& eater = AddVillager(0);
    eater.currentActivity = 50;
    CVillager& v = AddVillager(1);
    // This pose must be gone afterwards: one set of needs makes three commands, and a pose left in
    // the queue would make four.
    v.PushPose(1, 5);
    ASSERT_TRUE(v.StartActivity(17));
    EXPECT_TRUE(recorder.Captions().empty());
    EXPECT_TRUE(recorder.Of(ePhrase::Start).empty());
    EXPECT_EQ(v.queue.Count(), 3);
}

TEST_F(YardPlayChoresTest, AerobicsSkipsAnObjectInUseButExercisesAllTheSame) {
    for (bool inUse : {false, true}) {
        recorder.Clear();
        g_furnitureManager.LiftAllFootprints();
        g_furnitureManager.Reset();
        const uint32_t tv = PlaceObject(eSpot::Television, 900, 900);
        // Marked as in use before the villager starts, so the script finds it busy. It then leaves
        // out using the object and one walk, but the caption stays the same.
        if (inUse) g_furnitureManager.SetInUse(tv, true, 0);
        CVillager& v = AddVillager(1);
        ASSERT_TRUE(v.StartActivity(3));
        EXPECT_EQ(recorder.Of(ePhrase::UseObject).size(), inUse ? 0u : 1u);
        if (!inUse) {
            EXPECT_EQ(recorder.Of(ePhrase::UseObject)[0].b, 35);
        }
        EXPECT_EQ(KeptWalks(), inUse ? 1 : 2);
        EXPECT_FALSE(recorder.Of(ePhrase::ReleaseObject).size()) << "the object is left running";
        EXPECT_EQ(recorder.Captions(), std::vector<int>{153});
        v.ClearCommandQueue(false);
        g_furnitureManager.SetInUse(tv, false, 0);  // its use animation goes back to the pool
    }
}

TEST_F(YardPlayChoresTest, AerobicsWithoutItsObjectChangesNothing) {
    CVillager& v = AddVillager(1);
    // The start counts as accepted even though nothing is said or queued, so the return value
    // can't tell whether the exercise took place.
    ASSERT_TRUE(v.StartActivity(3));
    EXPECT_TRUE(recorder.phrases.empty());
    EXPECT_EQ(v.queue.Count(), 0);
}

TEST_F(YardPlayChoresTest, DustingVisitsOnlyFurnitureThatExists) {
    // Both spots are marked but only the bar gets an object. A marked spot alone must not draw a
    // visit, while the bar is walked to three times.
    MarkSpot(eSpot::MagazineRack, 300, 300);
    MarkSpot(eSpot::Bar, 600, 300);
    PlaceObject(eSpot::Bar, 600, 600);
    CVillager& v = AddVillager(1);
    ASSERT_TRUE(v.StartActivity(20));
    int stops = 0;
    for (const CScriptPhrase& p : recorder.Of(ePhrase::Walk)) {
        EXPECT_NE(p.d, 44) << "nothing of spot 44 stands in the house";
        stops += p.d == 58 ? 1 : 0;
    }
    EXPECT_EQ(stops, 3);
}

TEST_F(YardPlayChoresTest, DustingWithNothingToDustStillSwingsAndDropsTheDuster) {
    CVillager& v = AddVillager(1);
    ASSERT_TRUE(v.StartActivity(20));
    // With no furniture placed, only walks with code 56 or 112 may appear, which rules out a visit
    // to a piece that isn't there.
    for (const CScriptPhrase& p : recorder.Of(ePhrase::Walk)) EXPECT_TRUE(p.d == 56 || p.d == 112) << p.d;
    EXPECT_EQ(recorder.AnimNames(), std::vector<std::string>{"SwingArm"});
    EXPECT_EQ(recorder.Of(ePhrase::Prop).size(), 2u);  // hold and drop
}

TEST_F(YardPlayChoresTest, GopherHoleDirtDependsOnTheWeather) {
    for (int weather : {0, 2, 3, 5}) {
        recorder.Clear();
        SetWeather(weather);
        CVillager& v = AddVillager(1);
        ASSERT_TRUE(v.StartActivity(34));
        // Weather 2 and 3 raise dirtiness by 30, while 0 and 5, on either side of them, raise it
        // by 10.
        const bool wet = weather == 2 || weather == 3;
        EXPECT_TRUE(recorder.Has(ePhrase::Need, eCommand::RaiseDirtiness, wet ? 30 : 10)) << weather;
        v.ClearCommandQueue(false);
    }
}

}  // namespace
}  // namespace kivtest
