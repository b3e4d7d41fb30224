/*
 * Starts rest activities by number in the fake house and checks the phrases they say. A test
 * places furniture or holds reservation entries, adds a villager and calls StartActivity; the
 * script's walks, captions, poses and need changes then land in the recorder, where the checks
 * read them. SetUp runs once per test, not once per case, so a loop has to clear the furniture,
 * held entries, effects and recorder that its next pass depends on. Activities 53, 54, 55 and 85
 * look for placed objects, while 35 and 56 are steered through reservation entries 20, 21 and 22.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/activities/ScriptTestSupport.h"

namespace kivtest {
namespace {

constexpr eSpot kSeatSlot = eSpot::Seat19;  // gives an object one user slot

class RestScriptTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
    }

    // An object carrying the spot code and one user slot, facing `direction`. Answers where
    // a villager who reserves the slot goes (the slot's cell).
    FurnitureUsePoint PlaceBed(eSpot spot, int direction, int x = 800, int y = 800) {
        // The two codes become neighbouring cells of one row, the spot first and the slot second,
        // so the slot's use point is not the spot's own cell. That difference lets a test tell an
        // accepted villager from a refused one.
        PlaceObject({spot, kSeatSlot}, x, y);
        // PlaceObject appends, so the new object has the last index.
        g_furnitureManager.Object(g_furnitureManager.GetObjectCount() - 1).direction = direction;
        FurnitureUsePoint p;
        EXPECT_TRUE(g_furnitureManager.FindUsePoint(Code(kSeatSlot), x, y, p, true, 0));
        return p;
    }
    // The object's own cell of the spot code, where a refused villager goes.
    static FurnitureUsePoint SpotCell(int code) {
        // The search starts at (800, 800), the default place of PlaceBed, so this fits only
        // objects put there.
        FurnitureUsePoint p;
        EXPECT_TRUE(g_furnitureManager.FindUsePoint(code, 800, 800, p, true, 0));
        return p;
    }
    void ClearFurniture() {
        // Footprints are lifted while the manager still holds the objects that stamped them; after
        // Reset there would be nothing left to lift by.
        g_furnitureManager.LiftAllFootprints();
        g_furnitureManager.Reset();
    }
    // Another present villager takes the object's only slot.
    void FillSlot(int code) {
        // The userFacts callback answers false for an absent villager, so the one who reserves has
        // to be spawned first. Slot 5 keeps it apart from the villager under test in slot 0.
        AddVillager(5, 400, 0, 3, 820, 820);
        FurnitureUsePoint p;
        ASSERT_TRUE(g_furnitureManager.ReserveUsePoint(code, 5, p, true, 0, false));
    }
    // The sleep animation the script asked for: its name and speed.
    std::pair<std::string, float> Sleep() const {
        // rfind with position 0 is a prefix test. The first match wins; without one the name is
        // empty and the speed is -1, because 0 is a real speed here.
        for (const auto& s : recorder.phrases)
            if (s.phrase.kind == ePhrase::Anim && s.name.rfind("Sleep", 0) == 0) return {s.name, s.phrase.f};
        return {"", -1.0f};
    }
};

TEST_F(RestScriptTest, SleepInBedRefusesAtAFullBedAndGivesUpWithoutOne) {
    struct Case {
        const char* what;
        bool bed;
        bool full;
    } cases[] = {{"free bed", true, false}, {"full bed", true, true}, {"no bed at all", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearFurniture();
        FurnitureUsePoint point;
        if (c.bed) point = PlaceBed(eSpot::Bed, 0);
        // A refused villager walks to the bed's own cell instead of the slot, so the expected
        // point is replaced.
        if (c.full) {
            FillSlot(18);
            point = SpotCell(18);
        }
        CVillager& v = AddVillager(0);
        // Work already in the queue gives the clearing something to remove; otherwise an empty
        // queue would prove nothing.
        v.PushWork(9);
        recorder.Clear();
        v.StartActivity(53);
        if (!c.bed) {
            EXPECT_EQ(recorder.phrases.size(), 1u);
            EXPECT_EQ(recorder.phrases[0].phrase.kind, ePhrase::ClearQueue);
            EXPECT_TRUE(v.IsQueueEmpty());
            continue;
        }
        EXPECT_EQ(recorder.Captions(), std::vector<int>{238});
        const auto walks = recorder.Of(ePhrase::Walk);
        ASSERT_FALSE(walks.empty());
        EXPECT_EQ(walks[0].a, point.x);
        EXPECT_EQ(walks[0].b, point.y);
        // Comparing with c.full checks both directions: the notice and head shake must appear at a
        // full bed and must be missing at a free one. The sleep below is the reverse.
        EXPECT_EQ(recorder.Has(ePhrase::Other, eCommand::ShowNoticeIfSelected, 176),
                  c.full);  // "There's nowhere to sit!"
        EXPECT_EQ(recorder.Has(ePhrase::Pose, eCommand::PoseShakeHead, 0), c.full);
        EXPECT_EQ(Sleep().first.empty(), c.full);
    }
}

// Speed depends on activity and direction together: 53 uses 0.02 facing 1 but 0 facing 0, 54 uses
// 0.02 both ways, and 55 uses 0 both ways.
TEST_F(RestScriptTest, EachSleepScriptPlaysItsSleepAtItsOwnSpeed) {
    struct Case {
        int activity;
        eSpot bed;
        int direction;
        const char* anim;
        float speed;
    } cases[] = {
        {53, eSpot::Bed, 1, "SleepNE", 0.02f},          {53, eSpot::Bed, 0, "SleepNW", 0.0f},
        {54, eSpot::ChildrensBed, 1, "SleepNE", 0.02f}, {54, eSpot::ChildrensBed, 0, "SleepNW", 0.02f},
        {55, eSpot::ChildrensBed, 1, "SleepNE", 0.0f},  {55, eSpot::ChildrensBed, 0, "SleepNW", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.activity << " facing " << c.direction);
        ClearFurniture();
        PlaceBed(c.bed, c.direction);
        CVillager& v = AddVillager(0);
        recorder.Clear();
        v.StartActivity(c.activity);
        // The pair compares the float exactly, so the script has to pass the very same value as
        // the table.
        EXPECT_EQ(Sleep(), std::make_pair(std::string(c.anim), c.speed));
    }
}

// 55 never refuses: the second bed, then the first, then a seat, then the floor.
TEST_F(RestScriptTest, SleepAnywhereFallsBackFromBedToSeatToTheFloor) {
    struct Case {
        const char* what;
        eSpot bed;
        int dx, dy;  // the settling walk, from the use point
    } cases[] = {
        {"second bed", eSpot::ChildrensBed, -10, -10},
        {"first bed", eSpot::Bed, -8, -10},
        {"seat", eSpot::ReadingSeat, 0, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearFurniture();
        // Only one kind of furniture stands in the house per case, so every choice that ranks
        // before it fails and the fallback is forced.
        const FurnitureUsePoint p = PlaceBed(c.bed, 0);
        CVillager& v = AddVillager(0);
        recorder.Clear();
        v.StartActivity(55);
        const auto walks = recorder.Of(ePhrase::Walk);
        ASSERT_FALSE(walks.empty());
        // The last walk is the settling one. For the second bed it ends at the use point minus
        // (10, 10), for the seat 20 pixels straight above it.
        const CScriptPhrase& settle = walks.back();
        EXPECT_EQ(settle.a, p.x + c.dx);
        EXPECT_EQ(settle.b, p.y + c.dy);
        EXPECT_EQ(recorder.Needs(),
                  (std::vector<std::pair<eCommand, int>>{{eCommand::RaiseEnergy, 10}, {eCommand::RaiseHappiness, 5}}));
    }
    // With no furniture left the floor is the only choice: a single walk to x 1682 to 1821 and y
    // 1026 to 1065, and a sleep animation all the same.
    ClearFurniture();
    CVillager& v = AddVillager(0);
    recorder.Clear();
    v.StartActivity(55);
    const auto walks = recorder.Of(ePhrase::Walk);
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_GE(walks[0].a, 1682);
    EXPECT_LT(walks[0].a, 1682 + 140);
    EXPECT_GE(walks[0].b, 1026);
    EXPECT_LT(walks[0].b, 1026 + 40);
    EXPECT_FALSE(Sleep().first.empty());
}

// The patio chair is claimed while the villager sits and given back at the end; a clearing
// of the queue is not needed to free it.
TEST_F(RestScriptTest, PatioChairIsReleasedAtTheEndAndBothTakenMeansAHeadShake) {
    CVillager& v = AddVillager(0, 400, 0, 1);  // (1 + 10) mod 2 = 1: chair 1 first
    v.StartActivity(56);
    // The release is only queued when StartActivity returns, so the entry still holds the
    // villager's slot here.
    EXPECT_EQ(Entry(21), v.slotIndex);
    EXPECT_EQ(recorder.Of(ePhrase::ReleaseReservations).size(), 1u);
    EXPECT_TRUE(recorder.Of(ePhrase::ReleaseReservations).front().kept);

    // Both chairs now belong to slots other than the new villager's, and the checks below make
    // sure the refusal leaves those holders in place.
    HoldEntry(21, 4);
    HoldEntry(22, 5);
    CVillager& w = AddVillager(1, 400, 0, 2);
    recorder.Clear();
    w.StartActivity(56);
    EXPECT_TRUE(recorder.EntriesTaken().empty());
    EXPECT_TRUE(recorder.Has(ePhrase::Pose, eCommand::PoseShakeHead, 0));
    EXPECT_EQ(Entry(21), 4);
    EXPECT_EQ(Entry(22), 5);
}

TEST_F(RestScriptTest, PatioLightIsSwitchedOnlyTheWayItNeeds) {
    for (bool lit : {false, true}) {
        g_Environment.ResetEffects();
        if (lit) StartEffect(39);
        // -1 marks an entry as free. The previous pass left a chair claimed, which could otherwise
        // change the branch taken.
        HoldEntry(21, -1);
        HoldEntry(22, -1);
        CVillager& v = AddVillager(0);
        recorder.Clear();
        v.StartActivity(56);
        EXPECT_EQ(recorder.Has(ePhrase::Effect, eCommand::StartEffect, 39), !lit);
        EXPECT_EQ(recorder.Has(ePhrase::Effect, eCommand::StopEffect, 39), lit);
        const auto sit = recorder.Of(ePhrase::Anim);
        // The range checks run only on a match, so the flag keeps the test from passing when no
        // sit animation was said.
        bool sat = false;
        for (const auto& s : recorder.phrases)
            if (s.name == "Sit In Chair NE") {
                sat = true;
                EXPECT_GE(s.phrase.a, 30);
                EXPECT_LE(s.phrase.a, 49);
                EXPECT_FLOAT_EQ(s.phrase.f, 0.01f);
            }
        EXPECT_TRUE(sat);
    }
}

// Kept as the household knows them: no caption when the hammock is taken; a magazine with
// no seat anywhere clears the queue.
TEST_F(RestScriptTest, HammockTakenAndMagazineWithoutASeat) {
    CVillager& v = AddVillager(0);
    v.SetCaption("Busy");
    // Slot 6 holds the hammock's entry, so the script takes its refusal branch: one point of mood
    // lost and the old caption untouched.
    HoldEntry(20, 6);
    v.StartActivity(35);
    EXPECT_STREQ(v.caption, "Busy");
    EXPECT_EQ(recorder.Needs(), (std::vector<std::pair<eCommand, int>>{{eCommand::LowerMood, -1}}));

    // No furniture was placed in this test, so 51 finds no seat and has to drop this queued work.
    v.PushWork(9);
    recorder.Clear();
    v.StartActivity(51);
    EXPECT_TRUE(v.IsQueueEmpty());
    EXPECT_EQ(recorder.phrases.back().phrase.kind, ePhrase::ClearQueue);
}

TEST_F(RestScriptTest, BedJumpingIsNineteenJumpsOfTenToTwentyFour) {
    PlaceBed(eSpot::Bed, 0);
    // The count has to be 19 for each seed; only the size of a jump may vary, from 10 to 24
    // inclusive.
    for (int seed : {1, 2, 3}) {
        kivRandom::Seed(seed);
        CVillager& v = AddVillager(0);
        recorder.Clear();
        v.StartActivity(85);
        int jumps = 0;
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Move))
            if (p.command == eCommand::Jump) {
                ++jumps;
                EXPECT_GE(p.a, 10);
                EXPECT_LE(p.a, 24);
            }
        EXPECT_EQ(jumps, 19);
    }
}

}  // namespace
}  // namespace kivtest
