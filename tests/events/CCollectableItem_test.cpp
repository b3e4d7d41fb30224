/*
 * Checks how collectable items are saved, loaded, spawned, picked up and counted. Items live in
 * static records, and a separate registry passes each find to the handlers of its kind; both
 * outlast a test, so the fixture resets them before and after. Tests either write a record
 * directly or change bytes of a saved block and load it back, which ties them to the block's exact
 * offsets. Timed behaviour is driven by moving the clock or the stored spawn time and then calling
 * Update.
 */
#include "events/CCollectableItem.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/theAchievements.h"
#include "core/theBankAccount.h"
#include "core/theGameClock.h"
#include "engine/kivRandom.h"
#include "events/CCollectableRegistry.h"
#include "services/theStatusLine.h"
#include "tests/villagers/VillagerTestSupport.h"
#include "world/CItemCatalog.h"
#include "world/CWalkMap.h"
#include "world/CWeather.h"
#include "world/theItemIds.h"

namespace {

using kivtest::GetU32;
using kivtest::PutU32;

class Collectables : public kivtest::VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        g_itemCatalog.Reset();
        CCollectableRegistry::ResetToDefaults();
        CCollectableItem::Reset();
        theBankAccount::Get().Reset();
    }
    void TearDown() override {
        g_itemCatalog.Reset();
        // Scripted draws are global too, so a test that stops at a failed assertion must not leave
        // its script to the next one.
        kivRandom::SetScript({});
        CCollectableRegistry::ResetToDefaults();
        CCollectableItem::Reset();
        VillagerTest::TearDown();
    }

    static std::vector<uint8_t> SaveBlock() {
        std::vector<uint8_t> b(CCollectableItem::kBlockSize);
        EXPECT_TRUE(CCollectableItem::Save(b));
        return b;
    }
    // Empties the records from kSpecial up and leaves those below it alone. Tests that count or
    // save placed items call it so that only their own are present.
    static void ClearPlaced() {
        for (int i = CCollectableItem::kSpecial; i < CCollectableItem::kRecords; ++i)
            CCollectableItem::RecordForTest(i) = CollectableRecord{};
    }
    // Starts from an empty record, so nothing of an earlier item remains. The owner is a
    // villager's slot index, or -1 while nobody has claimed the item.
    static void Place(int index, int kind, int x, int y, int owner = -1) {
        CollectableRecord& r = CCollectableItem::RecordForTest(index);
        r = CollectableRecord{};
        r.active = 1;
        r.kind = kind;
        r.x = x;
        r.y = y;
        r.owner = owner;
    }
    // Spawning returns a slot, not a villager, so the pointer has to be looked up.
    static CVillager* Adult() {
        const int slot = g_VillagerManager.SpawnVillager(-1, 0, 400);
        return g_VillagerManager.GetHouseholdMember(slot);
    }
};

TEST_F(Collectables, BlockLaysOutRecordsCountersAndRectanglesAndRoundTrips) {
    ClearPlaced();
    CollectableRecord& r = CCollectableItem::RecordForTest(CCollectableItem::kSpecial + 1);
    // Every field gets a different value, and the two long ones have four different bytes, so a
    // swapped field or byte order shows up in the block.
    r = {1, 117, 0x01020304u, 300, 400, 5, 0x0A0B0C0Du};
    CCollectableRegistry::NotifyCollected(Adult(), 79);  // counter of kind 79 becomes 1
    CCollectableItem::SetLucky(true);
    CCollectableItem::SetSpawnTimeForTest(0x11223344u);

    const std::vector<uint8_t> b = SaveBlock();
    // A record takes 28 bytes: the active byte, three of padding and six 4-byte fields. Placed
    // records open the block, so the one at kSpecial + 1 starts at 28.
    const size_t rec = 28;  // the second placed record
    EXPECT_EQ(b[rec], 1);
    EXPECT_EQ(b[rec + 1] | b[rec + 2] | b[rec + 3], 0) << "padding is zero";
    EXPECT_EQ(GetU32(b, rec + 4), 117u);
    EXPECT_EQ(GetU32(b, rec + 8), 0x01020304u);
    EXPECT_EQ(GetU32(b, rec + 12), 300u);
    EXPECT_EQ(GetU32(b, rec + 16), 400u);
    EXPECT_EQ(GetU32(b, rec + 20), 5u);
    EXPECT_EQ(GetU32(b, rec + 24), 0x0A0B0C0Du);
    // Counters start at 840 with kind 79, 4 bytes each. The rectangles follow at 1540, 20 bytes
    // each, then their count at 2140, the spawn time at 2144 and the lucky flag at 2148.
    EXPECT_EQ(GetU32(b, 840), 1u) << "counter of kind 79";
    EXPECT_EQ(GetU32(b, 1540), 1588u) << "first rectangle x1";
    EXPECT_EQ(GetU32(b, 1540 + 16), 91u) << "first rectangle's set";
    EXPECT_EQ(GetU32(b, 2140), 10u);
    EXPECT_EQ(GetU32(b, 2144), 0x11223344u);
    EXPECT_EQ(GetU32(b, 2148), 1u);

    // Clearing the state first means that what is saved next must have come from the block.
    CCollectableItem::Reset();
    ASSERT_TRUE(CCollectableItem::Load(b));
    std::vector<uint8_t> again = SaveBlock();
    // Saving again writes the freed owner, so the 5 is put back by hand and the remaining bytes
    // can be compared as a whole.
    PutU32(again, rec + 20, 5);  // the load frees every owner
    EXPECT_EQ(again, b);
    EXPECT_FALSE(CCollectableItem::Load(std::vector<uint8_t>(CCollectableItem::kBlockSize - 1)));
}

TEST_F(Collectables, LoadDropsWhatTheServicesKeepAwayAndWhatLiesOutsideTheRules) {
    struct Case {
        int kind, x, y;
        bool maid, gardener, kept;
    };
    // The same kind appears with and without a service where the service decides: 126 survives the
    // maid but not the gardener. Kinds 130, 85 and 200 are dropped with no service at all, as are
    // x = -1 and y = 2048.
    const Case cases[] = {
        {117, 100, 100, false, false, true},  {117, 100, 100, true, false, false},
        {122, 100, 100, true, false, false},  {126, 100, 100, true, false, true},
        {126, 100, 100, false, true, false},  {129, 100, 100, true, false, false},
        {129, 100, 100, false, false, true},  {130, 100, 100, false, false, false},
        {85, 100, 100, false, false, false},  {117, -1, 100, false, false, false},
        {117, 100, 2048, false, false, false}, {200, 100, 100, false, false, false},
    };
    for (const Case& c : cases) {
        // Purchases add up in the catalog, so it is emptied to give each case only the services it
        // names.
        g_itemCatalog.Reset();
        if (c.maid) g_itemCatalog.OnItemBought(eItem_OnCallMaidService);
        if (c.gardener) g_itemCatalog.OnItemBought(eItem_OnCallGardeningService);
        ClearPlaced();
        Place(CCollectableItem::kSpecial, c.kind, c.x, c.y, 3);
        const std::vector<uint8_t> b = SaveBlock();
        ASSERT_TRUE(CCollectableItem::Load(b));
        const CollectableRecord& r = CCollectableItem::GetRecord(CCollectableItem::kSpecial);
        EXPECT_EQ(r.active != 0, c.kept) << c.kind << " at " << c.x << "," << c.y;
        EXPECT_EQ(r.owner, -1);
    }
}

TEST_F(Collectables, LoadKeepsOnlyRectanglesInsideTheWorldAndCountersAreNeverNegative) {
    std::vector<uint8_t> b = SaveBlock();
    // Writes one rectangle as five 4-byte values: two corners and the first kind of its set.
    // Rectangle 4 therefore starts at 1540 + 80 = 1620.
    auto putRect = [&](int i, int x1, int y1, int x2, int y2, int base) {
        const int v[5] = {x1, y1, x2, y2, base};
        for (int k = 0; k < 5; ++k) PutU32(b, 1540 + 20 * i + 4 * k, static_cast<uint32_t>(v[k]));
    };
    putRect(0, 10, 10, 20, 20, 79);     // kept
    putRect(1, 10, 10, 20, 20, 80);     // no set
    putRect(2, 20, 10, 10, 20, 91);     // x1 > x2
    putRect(3, 10, 10, 20, 2049, 103);  // below the world
    putRect(4, 30, 30, 40, 40, 103);    // kept
    PutU32(b, 2140, 5);
    // Kind 82 is the fourth counter, 82 - 79 = 3 places after the first. The -7 written here reads
    // back as 1 after the load.
    PutU32(b, 840 + 4 * 3, static_cast<uint32_t>(-7));
    ASSERT_TRUE(CCollectableItem::Load(b));
    // Kept rectangles close up: the one stored at index 4 is found at index 1 once the three
    // between are dropped.
    ASSERT_EQ(CCollectableItem::GetRectCount(), 2);
    EXPECT_EQ(CCollectableItem::GetRect(1).setBase, 103);
    EXPECT_EQ(CCollectableItem::GetCollectedCount(82), 1);

    for (uint32_t count : {0u, 30u, 1000u}) {
        // The load above left two rectangles, so the ten defaults are restored first. A count of
        // 0, 30 or 1000 does not fail the load; it only leaves those ten in place.
        CCollectableItem::Reset();
        PutU32(b, 2140, count);
        ASSERT_TRUE(CCollectableItem::Load(b));
        EXPECT_EQ(CCollectableItem::GetRectCount(), 10) << "the rectangles in memory stay with count " << count;
    }
}

TEST_F(Collectables, VillagerDroppedWithin29PixelsCollectsAndNotFrom30) {
    struct Case {
        int dx, dy;
        bool collected;
    };
    // The distance is straight-line: 21 and 21 give 882, below 30 squared (900), while 22 and 21
    // give 925. Exactly 30 is already too far.
    const Case cases[] = {{29, 0, true}, {0, -29, true}, {21, 21, true}, {30, 0, false}, {22, 21, false}};
    for (const Case& c : cases) {
        CCollectableItem::Reset();
        ClearPlaced();
        g_VillagerManager.Init();
        CVillager* v = Adult();
        const WorldPoint feet = v->GetFeetPos();
        Place(CCollectableItem::kSpecial + 4, 118, feet.x + c.dx, feet.y + c.dy);
        EXPECT_EQ(CCollectableRegistry::CollectAt(v), c.collected) << c.dx << "," << c.dy;
        // Collecting claims the record for the villager's slot; a miss leaves it free.
        EXPECT_EQ(CCollectableItem::GetRecord(CCollectableItem::kSpecial + 4).owner, c.collected ? v->slotIndex : -1);
    }
}

TEST_F(Collectables, FirstFindCountsAndADuplicateSellsByTier) {
    struct Case {
        int kind;
        float coins;
        int firstAchievement, duplicateAchievement;
    };
    const Case cases[] = {{79, 5, 74, 78}, {95, 15, 75, 80}, {90, 50, 74, 82}, {114, 50, 76, 82}};
    CVillager* v = Adult();
    for (const Case& c : cases) {
        // Cases share achievement numbers (74 and 82 appear twice), so progress is cleared each
        // time. The find counters are not, which works because every case has its own kind.
        theAchievements::Get().Reset();
        theBankAccount::Get().SetBalance(0.0f);
        CCollectableRegistry::NotifyCollected(v, c.kind);
        EXPECT_EQ(CCollectableItem::GetCollectedCount(c.kind), 1);
        EXPECT_EQ(theBankAccount::Get().GetBalance(), 0.0f) << "the first find pays nothing";
        EXPECT_EQ(theAchievements::Get().GetProgress(c.firstAchievement), 1);
        CCollectableRegistry::NotifyCollected(v, c.kind);
        EXPECT_EQ(CCollectableItem::GetCollectedCount(c.kind), 2);
        EXPECT_EQ(theBankAccount::Get().GetBalance(), c.coins) << c.kind;
        EXPECT_EQ(theAchievements::Get().GetProgress(c.duplicateAchievement), 1);
        EXPECT_EQ(theAchievements::Get().GetProgress(c.duplicateAchievement + 1), 1);
    }
    // Kinds 103 to 114 form one set of twelve. The check then names 110, since any member stands
    // for its set.
    for (int k = 103; k < 115; ++k) CCollectableRegistry::NotifyCollected(v, k);
    EXPECT_TRUE(CCollectableItem::IsSetComplete(110));
    EXPECT_EQ(theAchievements::Get().GetProgress(77), 1);
    // Kinds 79 and 90 both come before the next set's first kind, 91, and both were found, yet
    // with only the first flag on just one is counted.
    EXPECT_EQ(CCollectableItem::CountCollectedInSet(79, true, false, false), 1);
}

TEST_F(Collectables, MessArrivesEvery150GameMinutesWithFourMembersAndEvery100WithSix) {
    kivClock::Advance(100000);  // a game clock well past the cadences
    for (int members : {4, 6}) {
        g_VillagerManager.Init();
        for (int i = 0; i < members; ++i) Adult();
        CCollectableItem::Reset();
        ClearPlaced();
        kivRandom::SetScript({50});  // no special spawn; each draw picks group A
        const int cadence = members == 6 ? 100 : 150;
        // For four members the wait is 150 * 60 = 9000 seconds: at 8999 nothing arrives, at 9000
        // one item does. For six the limit is 6000.
        CCollectableItem::SetSpawnTimeForTest(theGameClock::Get().Now() - (cadence * 60 - 1));
        CCollectableItem::Update();
        EXPECT_EQ(CCollectableItem::CountMessItems(115, 120), 0) << members;
        CCollectableItem::SetSpawnTimeForTest(theGameClock::Get().Now() - cadence * 60);
        CCollectableItem::Update();
        EXPECT_EQ(CCollectableItem::CountMessItems(115, 120), 1) << members;
        // An arrival moves the spawn time to now, so the next wait starts from here.
        EXPECT_EQ(CCollectableItem::GetSpawnTime(), theGameClock::Get().Now());
        kivRandom::SetScript({});
    }
}

// A stored time in the future is pulled back to the present by a single Update.
TEST_F(Collectables, ASpawnTimeAheadOfTheClockCountsAsNow) {
    CCollectableItem::SetSpawnTimeForTest(theGameClock::Get().Now() + 100000);
    CCollectableItem::Update();
    EXPECT_EQ(CCollectableItem::GetSpawnTime(), theGameClock::Get().Now());
}

TEST_F(Collectables, ACollectibleInTheYardGoesAfter120Seconds) {
    CCollectableItem::SpawnCollectible(85, 100, 100, false);
    ASSERT_TRUE(CCollectableItem::GetRecord(0).active);
    // The limit itself still counts as in time: the item is there after 120 seconds and gone after
    // 121.
    kivClock::Advance(120);
    CCollectableItem::Update();
    EXPECT_TRUE(CCollectableItem::GetRecord(0).active);
    kivClock::Advance(1);
    CCollectableItem::Update();
    EXPECT_FALSE(CCollectableItem::GetRecord(0).active);
}

TEST_F(Collectables, SpecialSpawnDrawsOnlyAmongEligibleRectangles) {
    // Only bug rectangles, and no rain: nothing can appear, and the spawn returns.
    std::vector<uint8_t> b = SaveBlock();
    // With a count of 1 only the first rectangle is loaded, so rewriting its five values decides
    // everything the spawn can choose from. Kind -1 leaves the choice of kind to the spawn.
    PutU32(b, 2140, 1);
    for (int k = 0; k < 5; ++k) PutU32(b, 1540 + 4 * k, std::vector<uint32_t>{10, 10, 100, 100, 79}[k]);
    ASSERT_TRUE(CCollectableItem::Load(b));
    g_Weather.SetWeather(0, 0);
    CCollectableItem::SpawnCollectible(-1, 0, 0, false);
    EXPECT_FALSE(CCollectableItem::GetRecord(0).active);
    // A forced fossil without the certificate has nowhere to go either.
    for (int k = 0; k < 5; ++k) PutU32(b, 1540 + 4 * k, std::vector<uint32_t>{10, 10, 100, 100, 103}[k]);
    ASSERT_TRUE(CCollectableItem::Load(b));
    CCollectableItem::SpawnCollectible(-1, 0, 0, true);
    EXPECT_FALSE(CCollectableItem::GetRecord(0).active);
}

TEST_F(Collectables, FossilWithoutCertificateOnlyShowsTheNotice) {
    CVillager* v = Adult();
    const WorldPoint feet = v->GetFeetPos();
    CCollectableItem::SpawnCollectible(107, feet.x, feet.y, false);
    // The call reports true although nothing was collected: the item lies at the villager's feet
    // and was dealt with by the notice and the activity.
    EXPECT_TRUE(CCollectableRegistry::CollectAt(v));
    EXPECT_STREQ(theStatusLine::GetText(), "Special training is needed to collect this");
    EXPECT_EQ(v->currentActivity, 369);
}

TEST_F(Collectables, RegistryHoldsThreeHandlersAKindAndRefusesBadKinds) {
    // Refuses every pick-up, so once registered it turns the answer for kind 20 from true to
    // false.
    struct Nobody : ICollectable {
        bool PickUp(CVillager*, int) override { return false; }
        void OnCollected(CVillager*, int) override {}
        int ReserveAt(CVillager*, int, int) override { return -1; }
    } nobody;
    EXPECT_EQ(CCollectableRegistry::GetHandlerCount(80), 1);
    EXPECT_EQ(CCollectableRegistry::GetHandlerCount(20), 0);
    EXPECT_TRUE(CCollectableRegistry::PickUp(nullptr, 20)) << "a kind without handlers is free to take";
    EXPECT_FALSE(CCollectableRegistry::PickUp(nullptr, 254));
    EXPECT_FALSE(CCollectableRegistry::PickUp(nullptr, -1));
    EXPECT_TRUE(CCollectableRegistry::Register(20, &nobody));
    EXPECT_FALSE(CCollectableRegistry::PickUp(nullptr, 20));
    // Registering the same handler again takes another of the three places, as duplicates are not
    // filtered. The registry is left with the address of a local object, so TearDown has to
    // restore the defaults before another test uses kind 20.
    EXPECT_TRUE(CCollectableRegistry::Register(20, &nobody));
    EXPECT_TRUE(CCollectableRegistry::Register(20, &nobody));
    EXPECT_FALSE(CCollectableRegistry::Register(20, &nobody));
    EXPECT_FALSE(CCollectableRegistry::Register(254, &nobody));
}

}  // namespace
