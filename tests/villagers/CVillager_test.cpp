/*
 * Checks the single villager record: its scale and position, what Reset and CopyFrom do to its
 * fields, and how it handles props, attachments and activity weights. The tests work on one slot
 * of the global manager and change fields directly to prepare a state. Calls from the record to
 * the rest of the game go through replaceable hooks or a fake attachment, which count or note what
 * they receive.
 */
#include "villagers/CVillager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/kivRandom.h"
#include "tests/villagers/VillagerTestSupport.h"
#include "world/IVillagerAttachment.h"

namespace {

class VillagerRecordTest : public kivtest::VillagerTest {
protected:
    // Slot 3 leaves slot 0 free as the source of the copy test, where the two slot numbers must
    // differ.
    CVillager& Record() { return *g_VillagerManager.GetVillager(3); }
};

TEST_F(VillagerRecordTest, ScaleAndFeet) {
    CVillager& v = Record();
    // Below 280 the scale is 0.5 + age / 700, so age 40 gives 0.557143. It does not grow smoothly
    // to full size: it steps from 0.898571 at 279 to 1 at 280.
    const std::pair<int32_t, float> scales[] = {{0, 0.5f}, {40, 0.557143f}, {140, 0.7f}, {279, 0.898571f},
                                                {280, 1.0f}, {1500, 1.0f}};
    for (auto [age, scale] : scales) {
        v.identity.age = age;
        EXPECT_NEAR(v.GetScale(), scale, 1e-5) << age;
    }
    v.identity.age = 0;
    int32_t w, h;
    v.GetScaledSize(&w, &h);
    EXPECT_EQ(w, 28);
    EXPECT_EQ(h, 45);
    v.identity.age = 400;
    // The record stores the top left corner, not the feet. At full scale the feet are 28 to the
    // right and 81 below it, so 1000 - 28 = 972 and 900 - 81 = 819.
    v.SetFeetPos(1000, 900);
    EXPECT_EQ(v.x, 972);
    EXPECT_EQ(v.y, 819);
    EXPECT_EQ(v.GetFeetPos(), (WorldPoint{1000, 900}));
}

TEST_F(VillagerRecordTest, ResetEmptiesTheRecord) {
    CVillager& v = Record();
    // The record is filled and changed first, since a Reset of an untouched record would prove
    // little.
    v.Spawn(4, 1, 400, nullptr, nullptr, 0, 0, 0, 0, 300, 300, false);
    v.heldProp = 12;
    v.selected = 1;
    v.needs.pregnancyStart = 5;
    v.Reset();
    EXPECT_FALSE(v.inUse);
    EXPECT_FALSE(v.selected);
    EXPECT_EQ(v.heldProp, -1);
    EXPECT_EQ(v.x, 1686);
    EXPECT_EQ(v.y, 1700);
    EXPECT_EQ(v.copySlot, -1);
    EXPECT_EQ(v.drawLayer, 6);
    EXPECT_TRUE(v.IsQueueEmpty());
    EXPECT_EQ(v.identity.age, 0);
    EXPECT_EQ(v.needs.health, 90);
    EXPECT_EQ(v.needs.mood, -300);
    EXPECT_EQ(v.needs.pregnancyStart, 0);
    // Reset leaves a job in place even at age 0; the age limit for jobs shows only after Spawn.
    EXPECT_TRUE(v.career.HasJob());
    EXPECT_LT(v.vx, 75);
}

TEST_F(VillagerRecordTest, RandomPropFollowsTheBuffs) {
    CVillager& v = Record();
    v.needs.Reset(400);
    std::set<int32_t> seen;
    for (int i = 0; i < 300; ++i) seen.insert(v.PickRandomProp());
    // Comparing whole sets checks both that no other prop comes up and that each expected one
    // does, which is why several hundred draws are made.
    EXPECT_EQ(seen, (std::set<int32_t>{10, 31, 65, 66, 67}));

    v.needs.GiveBuff(3, 100);  // group 3 opens: its sixth outcome is no prop
    seen.clear();
    for (int i = 0; i < 400; ++i) seen.insert(v.PickRandomProp());
    EXPECT_EQ(seen, (std::set<int32_t>{10, 31, 65, 66, 67, 13, 74, 14, 75, 76, -1}));
}

TEST_F(VillagerRecordTest, CopyTakesEverythingButTheQueue) {
    CVillager& source = *g_VillagerManager.GetVillager(0);
    source.Spawn(4, 1, 500, "Bono", "Ada", 1, 2, 3, 4, 700, 800, false);
    source.SetCaption("Waving");
    source.rules[17].weight = 4444;
    source.nextDecisionTime = 77;
    CVillager& copy = Record();
    // Queued before the copy: one command with 9 in it afterwards shows that the record kept its
    // own queue and took none of the source's commands.
    copy.PushPose(9, 1);
    copy.CopyFrom(source);
    EXPECT_EQ(copy.queue.Count(), 1);
    EXPECT_EQ(copy.queue.Head().a14, 9u);
    EXPECT_STREQ(copy.identity.firstName, source.identity.firstName);
    EXPECT_STREQ(copy.caption, "Waving");
    EXPECT_EQ(copy.rules[17].weight, 4444);
    EXPECT_EQ(copy.nextDecisionTime, 77u);
    EXPECT_EQ(copy.x, 700);
    EXPECT_EQ(copy.slotIndex, 0);  // the manager writes the copy's own slot afterwards
}

// Notes the argument of each call in order, in separate lists for detaching and releasing.
class FakeAttachment : public IVillagerAttachment {
public:
    void OnDetach(CVillager*, int32_t slot) override { detached.push_back(slot); }
    void Release(int32_t slot) override { released.push_back(slot); }
    std::vector<int32_t> detached, released;
};

TEST_F(VillagerRecordTest, AttachmentsAreRemovedInOrder) {
    CVillager& v = Record();
    FakeAttachment a, b;
    ASSERT_TRUE(v.AddAttachment(&a, 5, 0, 0, 0));
    ASSERT_TRUE(v.AddAttachment(&b, 6, 0, 0, 0));
    // One object may be attached several times; the entries are told apart by their argument.
    ASSERT_TRUE(v.AddAttachment(&a, 7, 0, 0, 0));
    ASSERT_TRUE(v.AddAttachment(&a, 8, 0, 0, 0));
    EXPECT_FALSE(v.AddAttachment(&b, 9, 0, 0, 0));  // four entries at most
    // The argument works both ways: -1 matches the first entry of the object, and the value found
    // there, 5, is written back.
    int32_t argument = -1;
    v.RemoveAttachment(&a, &argument);  // any argument: the first entry of the object
    EXPECT_EQ(argument, 5);
    EXPECT_EQ(v.attachmentCount, 3);
    EXPECT_TRUE(v.HasAttachment(&a, 7));
    EXPECT_FALSE(v.HasAttachment(&a, 5));
    argument = 42;
    v.RemoveAttachment(&a, &argument);  // no such entry
    EXPECT_EQ(v.attachmentCount, 3);
    v.RemoveAllAttachments();
    EXPECT_EQ(v.attachmentCount, 0);
    // The single removal released with -1, the value passed in, although the caller got 5 back.
    // Removing the rest releases each entry with its own argument, in the order they were added.
    EXPECT_EQ(a.released, (std::vector<int32_t>{-1, 7, 8}));
    EXPECT_EQ(b.released, std::vector<int32_t>{6});
}

TEST_F(VillagerRecordTest, HeldPropGoesThroughTheRegistry) {
    static int rebuilds = 0;
    // A static keeps its value when the test is repeated in one process, so it is set back here.
    rebuilds = 0;
    CVillagerLinks::Get().rebuildHouseOverlay = [] { ++rebuilds; };
    CVillager& v = Record();
    v.SetHeldProp(12);
    EXPECT_EQ(v.heldProp, 12);
    v.SetHeldProp(12);  // unchanged: nothing is asked or rebuilt
    EXPECT_EQ(rebuilds, 1);
    v.SetHeldProp(400);  // no such collectable kind: refused
    EXPECT_EQ(v.heldProp, 12);
    v.SetHeldProp(-1);
    EXPECT_EQ(v.heldProp, -1);
    v.SetHeldProp(-1);
    // Two rebuilds in total, for taking 12 and for letting go. The refused prop and the repeated
    // values added none.
    EXPECT_EQ(rebuilds, 2);
}

TEST_F(VillagerRecordTest, ActivityWeightsAreJitteredWithinAFifth) {
    CVillager& v = Record();
    CVillagerLinks::Get().fillBuiltInRules = [](CActivityRule* rules, int count) {
        ASSERT_EQ(count, 411);
        rules[53].weight = 5000;
        rules[283].weight = 0;
        rules[9].weight = 4;
    };
    // Each round must jitter the filled-in weight and not the result of the round before, or five
    // rounds could drift outside 5000 - 1000 to 5000 + 1000.
    for (int round = 0; round < 5; ++round) {
        v.InitActivityRules();
        EXPECT_GE(v.rules[53].weight, 4000);
        EXPECT_LE(v.rules[53].weight, 6000);
        EXPECT_EQ(v.rules[283].weight, 0);
        EXPECT_EQ(v.rules[9].weight, 4);  // below 5: RandomInt(0) gives 0
        EXPECT_NE(v.rules[1].weight, 0);
        EXPECT_EQ(v.rules[411].weight, 1500);  // records past the last id stay as they are
    }
}

}  // namespace
