/*
 * Exercises CFamilyHistory, a list of generations that each hold up to two parents and six
 * children, both through its calls and through the byte block it saves to. Tests spawn villagers
 * in the global manager, enter them with StartGeneration, AddSpouse and AddChild, then read the
 * entries back or compare saved blocks. A generation has to be started before a spouse or child is
 * added, since both join the current one. Loading is tested with edited copies of a saved block,
 * so the expected offsets are written out as plain numbers and fix the save layout.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/villagers/VillagerTestSupport.h"
#include "villagers/CFamilyHistory.h"

namespace {

using kivtest::VillagerTest;

class FamilyHistoryTest : public VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        history.Clear();
    }
    CVillager& Spawn(int32_t gender, int32_t age, const char* name) {
        const int slot = g_VillagerManager.SpawnVillager(1, gender, age);
        CVillager& v = *g_VillagerManager.GetVillager(slot);
        // strncpy fills the rest of the 24 bytes with zeros when the name is shorter, so no
        // letters of the name given at spawning remain behind "Ada" or "Bo".
        std::strncpy(v.identity.firstName, name, 24);
        return v;
    }
    // Whole blocks are compared before and after a refused call, which catches a change in any
    // saved field without listing the fields.
    std::vector<uint8_t> Saved() {
        std::vector<uint8_t> block(CFamilyHistory::kBlockSize);
        history.Save(block);
        return block;
    }
    CFamilyHistory history;
};

TEST_F(FamilyHistoryTest, ACoupleAndSixChildrenFillAGeneration) {
    CVillager& mum = Spawn(1, 400, "Ada");
    CVillager& dad = Spawn(0, 400, "Bo");
    ASSERT_TRUE(history.StartGeneration(mum));
    ASSERT_TRUE(history.AddSpouse(mum, dad));
    EXPECT_FALSE(history.HasSingleParent());
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(history.AddChild(Spawn(k % 2, 50, "Kid")));
    EXPECT_EQ(history.GetFreeChildPlaces(), 0);
    const std::vector<uint8_t> before = Saved();
    // With six children entered there is no free place, so the call must fail before it writes
    // anything; the block comparison that follows would show a half-made entry.
    EXPECT_FALSE(history.AddChild(mum));
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(history.CountChildrenAtHome(), 6);
}

// The numbers follow from the layout: generations start at byte 4 and take 1736 bytes each. Within
// one, the in-use flag is at 0, two parent entries of 216 bytes start at 4, the child count is at
// 4 + 2 x 216 = 436 and six child entries start at 440, ending at 440 + 6 x 216 = 1736. Moving a
// field in the saved form breaks these checks and the reading of blocks saved earlier.
TEST_F(FamilyHistoryTest, TheBlockRoundTripsAtItsOffsets) {
    CVillager& mum = Spawn(1, 400, "Ada");
    mum.career.job = 12;
    history.StartGeneration(mum);
    history.AddChild(Spawn(0, 60, "Cy"));
    const std::vector<uint8_t> block = Saved();
    EXPECT_EQ(block[4], 1);                                  // generation 0 in use
    EXPECT_STREQ(reinterpret_cast<const char*>(&block[8]), "Ada");
    EXPECT_EQ(block[8 + 26], 1);                             // valid
    EXPECT_EQ(kivtest::GetI32(block, 8 + 40), mum.slotIndex);
    EXPECT_EQ(kivtest::GetI32(block, 8 + 48), 12);
    EXPECT_EQ(kivtest::GetI32(block, 4 + 436), 1);           // child count
    EXPECT_STREQ(reinterpret_cast<const char*>(&block[4 + 440]), "Cy");
    CFamilyHistory back;
    ASSERT_TRUE(back.Load(block));
    EXPECT_EQ(back.GetGenerationCount(), 1);
    EXPECT_STREQ(back.GetCurrentGeneration()->children[0].firstName, "Cy");
}

TEST_F(FamilyHistoryTest, ANoteIsKeptAtEntryByte134AndCutToEightyOnLoad) {
    history.StartGeneration(Spawn(1, 400, "Ada"));
    std::strcpy(history.EditGeneration(0)->parents[0].notes, "Planted the old oak.");
    std::vector<uint8_t> block = Saved();
    EXPECT_STREQ(reinterpret_cast<const char*>(&block[8 + 134]), "Planted the old oak.");
    // The note takes entry bytes 134 to 214, so 215 is the last byte of the 216-byte entry and
    // stays zero.
    EXPECT_EQ(block[8 + 215], 0);
    // A stored note filling all 81 bytes keeps its first 80 characters.
    std::memset(&block[8 + 134], 'x', 81);
    CFamilyHistory back;
    ASSERT_TRUE(back.Load(block));
    EXPECT_EQ(std::strlen(back.GetGeneration(0)->parents[0].notes), 80u);
    // Refreshing copies villager data into the entry again, but the note exists only in the
    // history and has to survive that. The overfilled block went into another object, so this one
    // still has its own text.
    history.RefreshCurrentGeneration();
    EXPECT_STREQ(history.GetGeneration(0)->parents[0].notes, "Planted the old oak.");
}

TEST_F(FamilyHistoryTest, LoadingStopsAtTheFirstUnusedGeneration) {
    CVillager& a = Spawn(1, 400, "Ada");
    history.StartGeneration(a);
    history.StartGeneration(a);
    history.StartGeneration(a);
    std::vector<uint8_t> block = Saved();
    // The flag of generation 2 is still set in the block, so a loader that skipped gaps instead of
    // stopping would count two generations here.
    block[4 + 1 * 1736] = 0;  // generation 1 unused: 2 is never read
    CFamilyHistory back;
    ASSERT_TRUE(back.Load(block));
    EXPECT_EQ(back.GetStoredGenerationCount(), 1);
}

TEST_F(FamilyHistoryTest, ABadBlockIsRefusedAndChangesNothing) {
    CVillager& a = Spawn(1, 400, "Ada");
    history.StartGeneration(a);
    history.AddChild(Spawn(0, 60, "Cy"));
    const std::vector<uint8_t> good = Saved();
    struct Case {
        const char* name;
        size_t at;
        int32_t value;
    };
    // Each case damages one 32-bit field of a good block: the child count at 436, or the slot,
    // link or look of the first parent at entry bytes 40, 44 and 32. Load has to check everything
    // before it replaces anything, or the last comparison would find a partly loaded history.
    for (const Case& c : std::vector<Case>{{"seven children", 4 + 436, 7},
                                          {"negative children", 4 + 436, -1},
                                          {"slot 30", 4 + 4 + 40, 30},
                                          {"link 6", 4 + 4 + 44, 6},
                                          {"look 50", 4 + 4 + 32, 50}}) {
        std::vector<uint8_t> bad = good;
        kivtest::PutU32(bad, c.at, static_cast<uint32_t>(c.value));
        EXPECT_FALSE(CFamilyHistory::Check(bad)) << c.name;
        EXPECT_FALSE(history.Load(bad)) << c.name;
        EXPECT_EQ(Saved(), good) << c.name;
    }
    EXPECT_FALSE(history.Load(std::span<const uint8_t>(good.data(), good.size() - 1)));
    // An unterminated name is cut at its field.
    std::vector<uint8_t> longName = good;
    // The name field is 25 bytes long, so this overwrites its terminator too; loading puts one
    // back at the last byte, which leaves 24 letters.
    std::memset(&longName[8], 'x', 25);
    ASSERT_TRUE(history.Load(longName));
    EXPECT_EQ(std::strlen(history.GetCurrentGeneration()->parents[0].firstName), 24u);
}

TEST_F(FamilyHistoryTest, ThirtyGenerationsAreTheLimitUntilTheOldestIsDropped) {
    CVillager& a = Spawn(1, 400, "Ada");
    for (int g = 0; g < 30; ++g) ASSERT_TRUE(history.StartGeneration(a)) << g;
    EXPECT_FALSE(history.StartGeneration(a));
    history.DropOldestGeneration();
    EXPECT_EQ(history.GetGenerationCount(), 29);
    // Dropping shifts the rest down by one, so index 0 now holds what was the second generation.
    // Its head must not point to a child entry in a generation that is gone, hence -1.
    EXPECT_EQ(history.GetGeneration(0)->parents[0].link, -1);
    EXPECT_TRUE(history.StartGeneration(a));
}

TEST_F(FamilyHistoryTest, ANewGenerationLinksToItsHeadsChildEntry) {
    CVillager& mum = Spawn(1, 400, "Ada");
    history.StartGeneration(mum);
    history.AddChild(Spawn(0, 60, "Cy"));
    CVillager& heir = Spawn(1, 300, "Di");
    history.AddChild(heir);
    ASSERT_TRUE(history.StartGenerationFrom(heir, heir.slotIndex));
    // The link is the index of the head's own entry among the previous generation's children: Cy
    // is 0 and Di is 1.
    EXPECT_EQ(history.GetCurrentGeneration()->parents[0].link, 1);
    // Di now has two entries, one as a child and one as a parent, and a rename has to reach both.
    history.RenameMember(heir, "Dora");
    EXPECT_STREQ(history.GetCurrentGeneration()->parents[0].firstName, "Dora");
    EXPECT_STREQ(history.GetGeneration(0)->children[1].firstName, "Dora");
}

TEST_F(FamilyHistoryTest, AChildlessParentWhoDiesLeavesTheSpouseInFront) {
    CVillager& mum = Spawn(1, 400, "Ada");
    CVillager& dad = Spawn(0, 400, "Bo");
    history.StartGeneration(mum);
    history.AddSpouse(mum, dad);
    // With no children the departed parent's entry is given up and the spouse moves from index 1
    // to index 0, so code that reads parents[0] still finds someone.
    history.OnMemberGone(mum);
    EXPECT_STREQ(history.GetCurrentGeneration()->parents[0].firstName, "Bo");
    EXPECT_TRUE(history.HasSingleParent());
    EXPECT_FALSE(history.IsNoticePending());
}

TEST_F(FamilyHistoryTest, AParentGoneWithChildrenAtHomeRaisesTheNoticeOnce) {
    CVillager& mum = Spawn(1, 400, "Ada");
    CVillager& dad = Spawn(0, 400, "Bo");
    CVillager& kid = Spawn(0, 60, "Cy");
    history.StartGeneration(mum);
    history.AddSpouse(mum, dad);
    history.AddChild(kid);
    history.OnMemberGone(mum);
    EXPECT_TRUE(history.IsParentGone());
    EXPECT_TRUE(history.IsNoticePending());
    history.ClearNotice();
    // The second parent's death must not raise the notice again once it was cleared.
    history.OnMemberGone(dad);
    EXPECT_FALSE(history.IsNoticePending());
    // The only child leaves use before the history is told; with nobody left at home the
    // parent-gone state ends as well.
    kid.inUse = 0;
    history.OnMemberGone(kid);
    EXPECT_FALSE(history.IsParentGone());
}

TEST_F(FamilyHistoryTest, ABlankEntryNeverMatchesAVillager) {
    CVillager& mum = Spawn(1, 400, "Ada");
    history.StartGeneration(mum);
    CVillager& other = *g_VillagerManager.GetVillager(5);
    // Gender 0 and head look 0 are the values a zeroed entry holds, so comparing fields alone
    // would match this villager to the empty spouse or child places. The lookup has to skip
    // entries that are not valid.
    other.identity.gender = 0;
    other.identity.headLook = 0;
    EXPECT_EQ(history.FindMemberEntry(other), nullptr);
}

}  // namespace
