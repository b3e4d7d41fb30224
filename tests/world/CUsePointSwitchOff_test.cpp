/*
 * Switches furniture on and off through the manager and checks what follows: the looping animation
 * in g_floatingAnims, the sound, the bubble emitter, the call to the pets and the timed
 * switch-off. Objects are addressed by serial in SetInUse and by index in ToggleByClick. An
 * object's animHandle links it to its pool slot and is -1 when it has none. The last tests drive
 * the switch-off table alone, with plain numbers as serials and times.
 */
#include <gtest/gtest.h>

#include "services/theSoundBank.h"
#include "tests/world/FurnitureTestSupport.h"

using kivtest::FpCell;
using kivtest::MakeFootprint;

namespace {

constexpr int kTv = 498;
constexpr int kRadio = 500;
constexpr int kGrill = 429;
constexpr int kBubbleMaker = 480;
constexpr int kBowls = 621;

class InUseTest : public kivtest::FurnitureTest {
protected:
    void SetUp() override {
        FurnitureTest::SetUp();
        // Both cells carry spot 62, but these tests use the footprint for its origin (10, 6),
        // which shifts the place where the animation is drawn.
        const FurnitureFootprint tv = MakeFootprint(10, 6, 2, 1, {FpCell(62), FpCell(62)});
        WriteFootprints(kTv, tv, tv);
    }
    uint32_t SerialOf(int index) { return manager->Object(index).serial; }
    // Valid only while the object has an animation: with animHandle -1 there is no slot to look
    // up, so callers check the handle first or know that one was started.
    const CFloatingAnim::Slot& AnimOf(int index) { return g_floatingAnims.GetSlot(manager->Object(index).animHandle); }
};

TEST_F(InUseTest, SwitchedOnTvLoopsItsAnimationAndClicksOnce) {
    const int tv = AddPlaced(kTv, 200, 300, 0);
    manager->SetInUse(SerialOf(tv), true, 35);
    ASSERT_TRUE(manager->IsInUse(SerialOf(tv)));
    ASSERT_NE(manager->Object(tv).animHandle, -1);
    const CFloatingAnim::Slot& s = AnimOf(tv);
    EXPECT_EQ(s.kind, 41);
    // Worked out: 200 - (8 - 2) + 36 = 230 across and 300 - 2 + 40 = 338 down.
    EXPECT_EQ(s.x, 200 - (8 - 10 % 8) + 36);  // draw position plus the kind's offset
    EXPECT_EQ(s.y, 300 - (8 - 6) + 40);
    EXPECT_EQ(s.frameDelay, 35);
    EXPECT_TRUE(s.loop);
    EXPECT_EQ(s.layer, 5);
    manager->SetInUse(SerialOf(tv), true, 35);  // already on: no second start
    EXPECT_EQ(sounds, std::vector<int>{eSound_OnOffSwitch});
    EXPECT_EQ(g_floatingAnims.CountKind(41), 1);

    // The handle is kept before switching off because the object forgets it; the old slot must
    // then read kind -1, which shows that the animation was really ended and not just unlinked.
    const int handle = manager->Object(tv).animHandle;
    manager->SetInUse(SerialOf(tv), false, -1);
    EXPECT_FALSE(manager->IsInUse(SerialOf(tv)));
    EXPECT_EQ(manager->Object(tv).animHandle, -1);
    EXPECT_EQ(g_floatingAnims.GetSlot(handle).kind, -1);
}

// Direction 1 gives the TV kind 26 where direction 0 gave 41. The grill has no footprint here, so
// its animation starts from the bare position (50, 70), raised by 40.
TEST_F(InUseTest, DirectionChoosesTheAnimationAndObjectsWithoutFootprintUseTheirPosition) {
    const int tv = AddPlaced(kTv, 200, 300, 1);
    const int grill = AddPlaced(kGrill, 50, 70, 1);
    manager->SetInUse(SerialOf(tv), true, 35);
    manager->SetInUse(SerialOf(grill), true, 1);
    EXPECT_EQ(AnimOf(tv).kind, 26);
    EXPECT_EQ(AnimOf(grill).kind, 19);
    EXPECT_EQ(AnimOf(grill).x, 50);
    EXPECT_EQ(AnimOf(grill).y, 70 - 40);
    EXPECT_EQ(sounds, (std::vector<int>{eSound_OnOffSwitch, eSound_FireWhoosh}));
}

TEST_F(InUseTest, OnlyPlacedObjectsSwitchOn) {
    ASSERT_TRUE(manager->AddObject(kRadio));
    manager->SetInUse(SerialOf(0), true, 1);
    EXPECT_FALSE(manager->IsInUse(SerialOf(0)));
    EXPECT_TRUE(sounds.empty());
    Place(0, 10, 10);
    manager->SetInUse(SerialOf(0), true, 1);
    EXPECT_TRUE(manager->IsInUse(SerialOf(0)));
    // An object can thus be in use with animHandle -1, so the handle is no test for being switched
    // on.
    EXPECT_EQ(manager->Object(0).animHandle, -1);  // the radio only plays its sound
    EXPECT_EQ(sounds, std::vector<int>{eSound_Radio});
}

TEST_F(InUseTest, BubbleMakerRunsTheEmitterWithoutRestartingIt) {
    const int a = AddPlaced(kBubbleMaker, 100, 100);
    const int b = AddPlaced(kBubbleMaker, 500, 500);
    manager->SetInUse(SerialOf(a), true, 1);
    EXPECT_TRUE(bubbles);
    // The emitter sits at the object's position plus (66, 120). The second maker would give (566,
    // 620), so an unchanged point proves that the running emitter was left alone.
    EXPECT_EQ(bubbleAt, (WorldPoint{166, 220}));
    manager->SetInUse(SerialOf(b), true, 1);
    EXPECT_EQ(bubbleAt, (WorldPoint{166, 220}));
    manager->SetInUse(SerialOf(a), false, 1);
    EXPECT_FALSE(bubbles);
}

TEST_F(InUseTest, RestartingBringsBackAnimationsOfObjectsStillOn) {
    const int tv = AddPlaced(kTv, 200, 300);
    const int grill = AddPlaced(kGrill, 50, 70);
    const int off = AddPlaced(kTv, 600, 300);
    manager->SetInUse(SerialOf(tv), true, 35);
    manager->SetInUse(SerialOf(grill), true, 1);
    sounds.clear();
    // Emptying the pool leaves the objects switched on but without their animations. The sounds
    // are cleared as well, so the last check shows that a restart makes no noise.
    g_floatingAnims.Clear();
    manager->RestartUseAnimations();
    EXPECT_EQ(AnimOf(tv).kind, 41);
    EXPECT_EQ(AnimOf(tv).frameDelay, 35);
    EXPECT_EQ(AnimOf(grill).frameDelay, 1);  // a delay of 0 counts as 1
    EXPECT_EQ(manager->Object(off).animHandle, -1);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(InUseTest, ClicksToggleTheirKinds) {
    struct Case {
        // The columns are independent: kind 459 takes the click yet switches nothing, while the
        // radio refuses clicks although SetInUse can turn it on.
        int kind;
        bool taken;
        int frameDelay;  // 0: nothing switches
    };
    // kind, click taken, frame delay of the started animation
    const Case cases[] = {{kTv, true, 35}, {479, true, 3}, {501, true, 3}, {kGrill, true, 1},
                          {459, true, 0},  {450, false, 0}, {kRadio, false, 0}};
    for (const Case& c : cases) {
        const int i = AddPlaced(c.kind, 100 + 40 * manager->GetObjectCount(), 900);
        EXPECT_EQ(manager->ToggleByClick(i), c.taken) << c.kind;
        EXPECT_EQ(manager->IsInUse(SerialOf(i)), c.taken && c.frameDelay != 0) << c.kind;
        if (manager->Object(i).animHandle != -1) {
            EXPECT_EQ(AnimOf(i).frameDelay, c.frameDelay) << c.kind;
        }
        // The second click must leave each kind off, whether the first one switched it on or did
        // nothing.
        manager->ToggleByClick(i);
        EXPECT_FALSE(manager->IsInUse(SerialOf(i))) << c.kind;
    }
    ASSERT_TRUE(manager->AddObject(kTv));
    EXPECT_FALSE(manager->ToggleByClick(manager->GetObjectCount() - 1));  // stored, not placed
    EXPECT_FALSE(manager->ToggleByClick(-1));
}

TEST_F(InUseTest, FoodBowlsCallThePetsAndGoOffAfterFiveMinutes) {
    const int bowls = AddPlaced(kBowls, 700, 800);
    ASSERT_TRUE(manager->ToggleByClick(bowls));
    EXPECT_TRUE(manager->IsInUse(SerialOf(bowls)));
    EXPECT_EQ(AnimOf(bowls).kind, 62);
    // The inner parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(petsCalledTo, std::vector<WorldPoint>{(WorldPoint{700, 800})});
    EXPECT_EQ(manager->GetSwitchOffs().GetPendingCount(), 1);
    // The entry falls due 300 after the click but expires strictly later: at 300 the bowls are
    // still on, at 301 they go off.
    now += 300;
    manager->UpdateSwitchOffs();
    EXPECT_TRUE(manager->IsInUse(SerialOf(bowls)));
    now += 1;
    manager->UpdateSwitchOffs();
    EXPECT_FALSE(manager->IsInUse(SerialOf(bowls)));
    EXPECT_EQ(manager->GetSwitchOffs().GetPendingCount(), 0);
    // Switching them off by hand schedules nothing.
    manager->ToggleByClick(bowls);
    manager->ToggleByClick(bowls);
    // One entry remains from the click that switched them on; had the second click scheduled too,
    // there would be two.
    EXPECT_EQ(manager->GetSwitchOffs().GetPendingCount(), 1);
}

TEST_F(InUseTest, NewFamilyAndLoadedFamilyStartWithoutPendingSwitchOffs) {
    const int bowls = AddPlaced(kBowls, 700, 800);
    manager->ToggleByClick(bowls);
    std::vector<uint8_t> block(CFurnitureManager::kBlockSize);
    ASSERT_TRUE(manager->SaveToGameState(block));
    ASSERT_TRUE(manager->LoadFromGameState(block));
    EXPECT_EQ(manager->GetSwitchOffs().GetPendingCount(), 0);
    manager->ToggleByClick(0);
    manager->Reset();
    EXPECT_EQ(manager->GetSwitchOffs().GetPendingCount(), 0);
    EXPECT_EQ(manager->GetSwitchOffs().GetEntry(0).serial, 0u);
}

// ---- The switch-off table ------------------------------------------------------------------

TEST(FurnitureSwitchOffTable, ResetForgetsThePendingCount) {
    CFurnitureSwitchOffTable t;
    for (uint32_t s = 1; s <= 3; ++s) ASSERT_TRUE(t.Schedule(s, 50));
    t.Reset();
    EXPECT_EQ(t.GetPendingCount(), 0);
    // Filling the table to its last entry shows that Reset freed the three used before; a leftover
    // count would refuse some of these.
    for (int i = 0; i < CFurnitureSwitchOffTable::kEntries; ++i) ASSERT_TRUE(t.Schedule(100 + i, 10)) << i;
    EXPECT_FALSE(t.Schedule(9999, 10));
    EXPECT_EQ(t.GetPendingCount(), CFurnitureSwitchOffTable::kEntries);
}

TEST(FurnitureSwitchOffTable, ExpiresStrictlyPastEntriesInOrderAndReusesThem) {
    CFurnitureSwitchOffTable t;
    EXPECT_FALSE(t.Schedule(0, 10));  // serial 0 would read as a free entry
    t.Schedule(7, 20);
    t.Schedule(8, 10);
    t.Schedule(9, 30);
    std::vector<uint32_t> off;
    // Only time 10 lies strictly before 20, so serial 8 goes and serial 7, due at exactly 20,
    // stays. The later call reports 7 before 9, in table order.
    t.Expire(20, [&off](uint32_t s) { off.push_back(s); });
    EXPECT_EQ(off, std::vector<uint32_t>{8});
    t.Expire(31, [&off](uint32_t s) { off.push_back(s); });
    EXPECT_EQ(off, (std::vector<uint32_t>{8, 7, 9}));
    EXPECT_EQ(t.GetPendingCount(), 0);
    t.Schedule(5, 1);
    EXPECT_EQ(t.GetEntry(0).serial, 5u);
}

}  // namespace
