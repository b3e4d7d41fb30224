/*
 * Tests the item catalogue through its public calls: prices, stock, ownership, purchases, category
 * lists, timed refreshes, the saved block and icon drawing. The main fixture replaces the
 * catalogue's links to the game with lambdas that read fixture fields, so a test changes the world
 * by assigning a field and then asking the catalogue again. Random draws come from a fixed seed or
 * from a script of numbers, which makes drawn looks predictable. Derived fixtures prepare a saved
 * block or record draw calls, and a separate one connects the global catalogue to the real game
 * state, clock and bank account.
 */
#include "world/CItemCatalog.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "core/theBankAccount.h"
#include "core/theGameData.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivRandom.h"
#include "tests/core/GameStateFixture.h"
#include "tests/support/KeptState.h"

namespace {

// Fills the buffer with 0xEE rather than zero, so a field expected to be 0, such as the stock of a
// sold-out item, reads 0 only if Save wrote it. Tests also compare whole blocks to detect a change
// in any saved field.
std::vector<uint8_t> SaveBlock(const CItemCatalog& c) {
    std::vector<uint8_t> b(CItemCatalog::kBlockSize, 0xEE);
    EXPECT_TRUE(c.Save(b));
    return b;
}

// One recorded draw call. Unscaled draws are stored with percent 100, and tinted marks the shadow
// passes.
struct Draw {
    int image, cell, x, y, percent;
    bool tinted;
};

class CItemCatalogTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    void SetUp() override {
        // Must come before Reset below, which draws the outfit looks from this generator.
        kivRandom::Seed(12345);
        CItemCatalogLinks& l = CItemCatalogLinks::Get();
        l.Clear();
        // The lambdas capture the fixture and read its fields at call time, so a later assignment
        // takes effect without linking again.
        l.generationCount = [this] { return generation; };
        l.medicineDiscount = [this] { return discount; };
        l.antiSpamInstalled = [this] { return antiSpam; };
        l.gameNow = [this] { return gameNow; };
        l.playNow = [this] { return playNow; };
        l.hasChildPlacesLeft = [this] { return childPlaces; };
        l.selectedVillager = [this](CSelectedVillagerFacts* out) {
            // With no villager selected, out is left unwritten, so the result must be checked
            // before the facts are used.
            if (!selected) return false;
            *out = facts;
            return true;
        };
        l.kindPrice = [](int kind) { return kind == 481 ? 35 : 100; };
        // The count check keeps operator[] from inserting entries for kinds a test never
        // mentioned; those unlock at generation 0.
        l.kindUnlockGeneration = [this](int kind) { return kindUnlock.count(kind) ? kindUnlock[kind] : 0; };
        // A kind opens in the generation it names: with an unlock value of 3 it is locked at
        // generation 2 and open at 3.
        l.isKindLocked = [this](int kind) { return kindUnlock.count(kind) && kindUnlock[kind] > generation; };
        l.hasObjectOfKind = [](int kind) { return kind == 481; };
        theBankAccount::Get().SetBalance(0);
        catalog.Reset();
    }
    void TearDown() override {
        // The links hold lambdas that point into this fixture, so they must go before it is
        // destroyed.
        CItemCatalogLinks::Get().Clear();
        kivRandom::SetScript({});
        theBankAccount::Get().SetBalance(0);
    }
    float Balance() const { return theBankAccount::Get().GetBalance(); }
    void SetBalance(float coins) { theBankAccount::Get().SetBalance(coins); }

    // Reads the count before the items, because asking for the count can itself refresh a list
    // whose time has come.
    std::vector<int> CategoryItems(int category) {
        std::vector<int> items;
        int n = catalog.GetCategoryCount(category);
        for (int i = 0; i < n; ++i) items.push_back(catalog.GetCategoryItem(category, i));
        return items;
    }

    CItemCatalog catalog;
    int generation = 0;
    bool discount = false;
    bool antiSpam = false;
    bool childPlaces = true;
    bool selected = false;
    CSelectedVillagerFacts facts;
    // The two clocks drive different refreshes: gameNow the outfit looks and the daily offers,
    // playNow the special offers in category 15.
    uint32_t gameNow = 100;
    uint32_t playNow = 0;
    std::map<int, int> kindUnlock;
};

// The discount applies to medicines alone: with it on, house object 429 still costs the full 100
// of its kind. The ids 0, 622 and -3 give a price of 0 instead of failing.
TEST_F(CItemCatalogTest, PricesWithAndWithoutTheMedicineDiscount) {
    struct Case {
        int id;
        bool discount;
        int price;
    } cases[] = {
        {33, false, 495}, {33, true, 123},  // 495 x 25 / 100, truncated
        {24, true, 6},    {32, true, 625},  // first and Baby Boost among the medicines
        {38, true, 15},   {23, true, 1500},  // not medicines: full price
        {231, true, 35000},
        {481, false, 35}, {429, true, 100},  // house objects: the kind's price
        {0, false, 0},    {622, false, 0},  {-3, false, 0},
    };
    for (const Case& c : cases) {
        discount = c.discount;
        EXPECT_EQ(catalog.GetPrice(c.id), c.price) << "id " << c.id << " discount " << c.discount;
    }
}

TEST_F(CItemCatalogTest, StaticLookups) {
    EXPECT_EQ(CItemCatalog::GetShortDescId(33), 947);
    EXPECT_EQ(CItemCatalog::GetLongDescId(18), 952);
    EXPECT_EQ(CItemCatalog::GetShortDescId(100), 0);  // blank row
    EXPECT_EQ(CItemCatalog::IsFixItem(51), 1);
    EXPECT_EQ(CItemCatalog::IsFixItem(63), 1);
    // 62 lies between two ids that are fix items, so the set is not one unbroken range.
    EXPECT_EQ(CItemCatalog::IsFixItem(62), 0);
    EXPECT_TRUE(CItemCatalog::UsesAltIcon(11));
    EXPECT_FALSE(CItemCatalog::UsesAltIcon(12));
    EXPECT_EQ(catalog.GetKind(1), -1);
    EXPECT_EQ(catalog.GetKind(4), 1);
    EXPECT_EQ(catalog.GetKind(500), 0);
}

TEST_F(CItemCatalogTest, OwnershipRules) {
    // Villager services judge the selected villager; with none selected they are not owned.
    for (int id = 268; id <= 271; ++id) EXPECT_FALSE(catalog.IsOwned(id)) << id;
    selected = true;
    facts = {-1, 50, true, 7};
    for (int id = 268; id <= 271; ++id) EXPECT_TRUE(catalog.IsOwned(id)) << id;
    // Changes all four facts at once, two of them by just one (50 to 49 and 7 to 6), and each of
    // the four services turns from owned to not owned.
    facts = {3, 49, false, 6};
    for (int id = 268; id <= 271; ++id) EXPECT_FALSE(catalog.IsOwned(id)) << id;

    EXPECT_TRUE(catalog.IsOwned(481));  // a placed object of that kind
    EXPECT_FALSE(catalog.IsOwned(482));
    EXPECT_FALSE(catalog.IsOwned(51));
    // Ownership of 51 is read through the link at each call; nothing is booked in the catalogue
    // for it.
    antiSpam = true;
    EXPECT_TRUE(catalog.IsOwned(51));
    EXPECT_FALSE(catalog.IsOwned(4));

    // One-time upgrades become owned; repeatable services never do.
    EXPECT_EQ(catalog.GetStock(225), 1);
    // OnItemBought only books the item. It succeeds here at generation 0 with an empty account,
    // where Purchase would answer that 225 is locked.
    EXPECT_TRUE(catalog.OnItemBought(225));
    EXPECT_TRUE(catalog.IsOwned(225));
    EXPECT_EQ(catalog.GetStock(225), 0);
    // False here means that nothing was booked, not that the item is unavailable: its stock stays
    // at 1.
    EXPECT_FALSE(catalog.OnItemBought(276));
    EXPECT_FALSE(catalog.IsOwned(276));
    EXPECT_EQ(catalog.GetStock(276), 1);
    // Returning a one-time upgrade puts it back on sale.
    EXPECT_TRUE(catalog.OnItemReturned(225));
    EXPECT_EQ(catalog.GetStock(225), 1);

    EXPECT_EQ(catalog.GetStock(275), 1);
    // The stock of 275 is worked out from the free child places when asked, so it drops to 0
    // without any purchase.
    childPlaces = false;
    EXPECT_EQ(catalog.GetStock(275), 0);
}

TEST_F(CItemCatalogTest, SecondPurchaseOfAOneTimeItemChargesNothing) {
    SetBalance(2000);
    ASSERT_EQ(catalog.Purchase(228), ePurchase_Done);  // "Bedroom 1", 1750 coins
    EXPECT_FLOAT_EQ(Balance(), 250);
    EXPECT_TRUE(catalog.IsOwned(228));

    const std::vector<uint8_t> before = SaveBlock(catalog);
    // The balance of 250 is also too small for the price of 1750, so the answer shows that sold
    // out takes precedence over cannot afford.
    EXPECT_EQ(catalog.Purchase(228), ePurchase_SoldOut);
    EXPECT_FLOAT_EQ(Balance(), 250);
    EXPECT_EQ(SaveBlock(catalog), before);

    // The ball has one unit: the second booking changes nothing.
    EXPECT_TRUE(catalog.OnItemBought(3));
    EXPECT_EQ(catalog.GetStock(3), 0);
    const std::vector<uint8_t> afterBall = SaveBlock(catalog);
    EXPECT_FALSE(catalog.OnItemBought(3));
    EXPECT_EQ(SaveBlock(catalog), afterBall);
    EXPECT_EQ(catalog.Purchase(3), ePurchase_SoldOut);
    EXPECT_FLOAT_EQ(Balance(), 250);
}

TEST_F(CItemCatalogTest, PurchaseRefusalsChargeNothing) {
    SetBalance(100);
    // Item 231 costs 35000 against a balance of 100, so being locked is reported ahead of being
    // too expensive.
    EXPECT_EQ(catalog.Purchase(231), ePurchase_Locked);  // unlocks at generation 5
    EXPECT_EQ(catalog.Purchase(225), ePurchase_Locked);  // unlocks at generation 2
    EXPECT_EQ(catalog.Purchase(33), ePurchase_CannotAfford);
    EXPECT_EQ(catalog.Purchase(0), ePurchase_Invalid);
    EXPECT_EQ(catalog.Purchase(4, -1), ePurchase_Invalid);
    EXPECT_FLOAT_EQ(Balance(), 100);

    SetBalance(200);
    discount = true;
    // Purchase charges the same discounted price that GetPrice reports. At the full 495 a balance
    // of 200 would have been refused.
    EXPECT_EQ(catalog.Purchase(33), ePurchase_Done);
    EXPECT_FLOAT_EQ(Balance(), 200 - 123);
    // Generation 5 is exactly the unlock generation of 231, which is enough; 40000 less 35000
    // leaves 5000.
    generation = 5;
    SetBalance(40000);
    EXPECT_EQ(catalog.Purchase(231), ePurchase_Done);
    EXPECT_FLOAT_EQ(Balance(), 5000);
}

TEST_F(CItemCatalogTest, StockOfConsumables) {
    EXPECT_EQ(catalog.GetStock(1), 10000);
    EXPECT_EQ(catalog.GetStock(4), -1);
    // The stock of -1 means unlimited and must not be counted down: -2 is a value that Load
    // refuses.
    EXPECT_TRUE(catalog.OnItemBought(4));
    EXPECT_EQ(catalog.GetStock(4), -1);        // unlimited stays unlimited
    // Counting -1 up by one would give 0 and turn an unlimited item into a sold-out one, so the
    // return is not booked.
    EXPECT_FALSE(catalog.OnItemReturned(4));
    EXPECT_EQ(catalog.GetStock(4), -1);
    EXPECT_TRUE(catalog.OnItemBought(3));
    EXPECT_TRUE(catalog.OnItemReturned(3));
    EXPECT_EQ(catalog.GetStock(3), 1);
    EXPECT_EQ(catalog.GetStock(100), 0);       // blank row
    EXPECT_FALSE(catalog.OnItemBought(100));
    EXPECT_EQ(catalog.GetStock(500), 1);       // house objects are always in stock
}

TEST_F(CItemCatalogTest, SpecialOffersSellOneUnitEach) {
    // The towelette (one unit, never restocked) is sold out before the market opens,
    // and the rockhound certificate is owned.
    ASSERT_TRUE(catalog.OnItemBought(41));
    ASSERT_TRUE(catalog.OnItemBought(266));

    for (int round = 0; round < 20; ++round) {
        // One second more than the 21600 between refreshes, so new offers are due in each round.
        // The draws are random, so the checks hold rules that must fit any draw: five different
        // ids, none sold out or owned.
        playNow += 21601;
        std::vector<int> offers = CategoryItems(15);
        ASSERT_EQ(offers.size(), 5u);
        EXPECT_EQ(catalog.GetCategoryItem(15, 5), 0);
        EXPECT_EQ(std::set<int>(offers.begin(), offers.end()).size(), 5u);
        for (int id : offers) {
            EXPECT_NE(id, 41);
            EXPECT_NE(id, 266);
            // An offer shows a stock of 1 while it is on the market, even when the item is
            // otherwise unlimited.
            EXPECT_EQ(catalog.GetStock(id), 1) << id;
        }
    }
    EXPECT_EQ(catalog.GetStock(41), 0);

    // Not refreshed before its time.
    std::vector<int> offers = CategoryItems(15);
    EXPECT_EQ(CategoryItems(15), offers);

    // Buying an offer of an unlimited item uses up its unit and takes it off the market.
    int id = offers[1];
    ASSERT_EQ(catalog.GetStock(id), 1);
    EXPECT_TRUE(catalog.OnItemBought(id));
    EXPECT_EQ(catalog.GetStock(id), 0);
    std::vector<int> left = CategoryItems(15);
    offers.erase(offers.begin() + 1);
    EXPECT_EQ(left, offers);
    EXPECT_EQ(catalog.GetCategoryItem(15, 4), 0);
}

TEST_F(CItemCatalogTest, OutfitLooksOnSaleAndBought) {
    // Drawn in the order 18, 21, 19, 22, 20, 23 from the common, uncommon, rare bands.
    kivRandom::SetScript({5, 40, 7, 100, 3, 11});
    catalog.Reset();
    // The values fit bands of 32, 12 and 6 looks that start at 0, 32 and 44, with larger draws
    // wrapping round. For item 21, 40 wraps to 8; for item 22, 100 leaves 4 and gives 36; for item
    // 23, 11 leaves 5 and gives 49.
    const int expected[] = {5, 39, 47, 8, 36, 49};  // items 18..23
    for (int i = 0; i < 6; ++i) EXPECT_EQ(catalog.GetOutfitLookOnSale(18 + i), expected[i]) << 18 + i;
    // 73 and 74 hold the looks last bought. After Reset they equal the looks of items 18 and 21;
    // buying 19 then puts its 39 into 73, and buying 23 puts its 49 into 74.
    EXPECT_EQ(catalog.GetOutfitLook(73), 5);
    EXPECT_EQ(catalog.GetOutfitLook(74), 8);

    EXPECT_TRUE(catalog.OnItemBought(19));
    EXPECT_TRUE(catalog.OnItemBought(23));
    EXPECT_EQ(catalog.GetOutfitLook(73), 39);
    EXPECT_EQ(catalog.GetOutfitLook(74), 49);
    EXPECT_EQ(catalog.GetStock(19), -1);
    EXPECT_EQ(catalog.GetOutfitLook(18), 0);

    // Asking for the clothing list refreshes the looks only once their time has come.
    kivRandom::SetScript({0});
    EXPECT_EQ(catalog.GetCategoryCount(13), 6);
    EXPECT_EQ(catalog.GetOutfitLookOnSale(19), 39);
    gameNow += 14401;
    // Called only for its side effect, the refresh; GetOutfitLookOnSale is then asked for the
    // result.
    catalog.GetCategoryCount(13);
    EXPECT_EQ(catalog.GetOutfitLookOnSale(19), 32);
    EXPECT_EQ(catalog.GetOutfitLook(73), 39);  // what was bought stays
}

TEST_F(CItemCatalogTest, CareerBlocksListUnlockedItemsFirstThenByGeneration) {
    const std::vector<int> atGeneration0 = {
        240, 242, 239, 237, 241, 243, 238, 245, 244, 235, 236,  // office
        252, 247, 254, 253, 250, 246, 251, 248, 249, 255,       // kitchen
        265, 262, 261, 263, 259, 257, 264, 258, 256, 260,       // workshop
    };
    EXPECT_EQ(CategoryItems(1), atGeneration0);

    generation = 3;  // a new generation rebuilds the list
    std::vector<int> items = CategoryItems(1);
    const std::vector<int> office = {240, 242, 237, 243, 239, 241, 238, 245, 244, 235, 236};
    // The first eleven entries are the office block. 237 and 243 have moved ahead of 239 and 241,
    // while no entry has left the block.
    EXPECT_EQ(std::vector<int>(items.begin(), items.begin() + 11), office);
    // The blocks hold 11, 10 and 10 items, so 30 is the last valid index and 31 gives 0.
    EXPECT_EQ(catalog.GetCategoryItem(1, 31), 0);
    EXPECT_EQ(catalog.GetCategoryItem(1, -1), 0);
}

TEST_F(CItemCatalogTest, RebuiltListKeepsEveryEntryEvenBeyondGenerationNine) {
    kindUnlock[476] = 12;  // never reached by the generation sweep
    kindUnlock[471] = 3;
    // The ten unlocked kinds come first, then 471, which opens at generation 3, then 476 at 12.
    // The list must still hold all 12 kinds, because a kind dropped while sorting could not be
    // shown at all.
    const std::vector<int> expected = {473, 474, 472, 475, 462, 511, 454, 455, 606, 589, 471, 476};
    EXPECT_EQ(CategoryItems(5), expected);
}

TEST_F(CItemCatalogTest, DailyOffers) {
    // Locked while the generation is 0, so it must not turn up among the daily offers.
    kindUnlock[445] = 4;
    std::set<int> inLists;
    // Collects the kinds of six house categories as the pool that each daily offer must come from.
    for (int cat : {4, 5, 6, 7, 8, 10})
        for (int i = 0; i < catalog.GetCategoryCount(cat); ++i) inLists.insert(catalog.GetCategoryItem(cat, i));

    for (int round = 0; round < 30; ++round) {
        gameNow += 86401;
        std::vector<int> offers = CategoryItems(3);
        ASSERT_EQ(offers.size(), 3u);
        EXPECT_EQ(std::set<int>(offers.begin(), offers.end()).size(), 3u);
        for (int kind : offers) {
            EXPECT_TRUE(inLists.count(kind)) << kind;
            EXPECT_NE(kind, 445);
        }
    }
    std::vector<int> offers = CategoryItems(3);
    EXPECT_TRUE(catalog.OnItemBought(offers[0]));
    offers.erase(offers.begin());
    EXPECT_EQ(CategoryItems(3), offers);  // same day: no new offer fills the gap
}

TEST_F(CItemCatalogTest, CategoryCountsAndEmptyCategories) {
    // Indexed by category. The zeros at 3 and 15 are the daily and special offers, which stay
    // empty until their first refresh.
    const int counts[] = {15, 31, 77, 0, 59, 12, 37, 12, 21, 1, 47, 1, 1, 6, 18, 0, 0, 10, 5, 4, 6, 13};
    gameNow = 0;    // no daily refresh yet
    playNow = 0;    // no flea market yet
    for (int cat = 0; cat < CItemCatalog::kCategoryCount; ++cat)
        EXPECT_EQ(catalog.GetCategoryCount(cat), counts[cat]) << cat;
    EXPECT_EQ(catalog.GetCategoryCount(22), 0);
    EXPECT_EQ(catalog.GetCategoryCount(-1), 0);
    EXPECT_EQ(catalog.GetCategoryItem(16, 0), 0);
    EXPECT_EQ(catalog.GetCategoryItem(14, 17), 33);
    EXPECT_EQ(catalog.GetCategoryItem(14, 18), 0);
}

// Prepares a block in which stock, an owned flag, a bought look and both timed lists differ from a
// fresh catalogue, so that a field lost in saving or loading is noticed.
class CItemCatalogBlockTest : public CItemCatalogTest {
protected:
    void SetUp() override {
        CItemCatalogTest::SetUp();
        gameNow = 86500;
        playNow = 30000;
        catalog.OnItemBought(3);
        catalog.OnItemBought(225);
        catalog.OnItemBought(20);
        // This call and the next are made for their side effect: they fill the daily and special
        // offers at the clock values set above.
        catalog.GetCategoryCount(3);
        catalog.GetCategoryCount(15);
        catalog.OnItemBought(catalog.GetCategoryItem(15, 0));  // leaves a stale last entry
        block = SaveBlock(catalog);
    }
    std::vector<uint8_t> block;
};

// The offsets show the layout. Stock takes four bytes per id from 0, so item 3 is at 12; owned
// flags take one byte per id from 900, starting with item 225. The bought looks are at 1128 and
// 1132. Each offer list is followed by its count and the time of its next refresh.
TEST_F(CItemCatalogBlockTest, RoundTripKeepsEveryField) {
    EXPECT_EQ(kivtest::GetU32(block, 3 * 4), 0u);  // stock of the ball
    EXPECT_EQ(kivtest::GetU32(block, 4 * 4), 0xFFFFFFFFu);  // unlimited groceries
    EXPECT_EQ(block[900], 1);  // item 225 owned
    EXPECT_EQ(kivtest::GetU32(block, 1128), static_cast<uint32_t>(catalog.GetOutfitLook(73)));
    EXPECT_EQ(kivtest::GetU32(block, 1152), 3u);
    EXPECT_EQ(kivtest::GetU32(block, 1156), 86500u + 86400u);
    EXPECT_EQ(kivtest::GetU32(block, 1180), 4u);
    EXPECT_EQ(kivtest::GetU32(block, 1184), 30000u + 21600u);

    CItemCatalog other;
    ASSERT_TRUE(other.Load(block));
    // Saving the loaded copy again compares the whole block, including the leftover special offer
    // beyond the count of 4, which the getters do not show.
    EXPECT_EQ(SaveBlock(other), block);
    EXPECT_EQ(other.GetStock(3), 0);
    EXPECT_TRUE(other.IsOwned(225));
    EXPECT_EQ(other.GetOutfitLook(73), catalog.GetOutfitLook(73));
    // The clocks have not moved and the next refresh times were loaded too, so neither catalogue
    // redraws its offers. Index 4 is past the count and gives 0 in both.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(other.GetCategoryItem(15, i), catalog.GetCategoryItem(15, i));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(other.GetCategoryItem(3, i), catalog.GetCategoryItem(3, i));
}

TEST_F(CItemCatalogBlockTest, CorruptBlockIsRefusedWithoutChangingState) {
    // Each case overwrites one field of a valid block. The byte flag selects a one-byte write,
    // needed for owned flags; the other fields are four bytes wide.
    struct Corruption {
        const char* what;
        size_t offset;
        uint32_t value;
        bool byte;
    } cases[] = {
        {"stock below -1", 8 * 4, 0xFFFFFFFEu, false},
        {"owned flag 2", 905, 2, true},
        {"look on sale 50", 1104, 50, false},
        {"male look -1", 1128, 0xFFFFFFFFu, false},
        {"female look 50", 1132, 50, false},
        {"daily offer not a kind", 1140, 12, false},
        {"daily count 4", 1152, 4, false},
        {"daily count -1", 1152, 0xFFFFFFFFu, false},
        {"stale daily entry junk", 1148, 7, false},
        {"special offer not a candidate", 1160, 4, false},
        {"special count 6", 1180, 6, false},
        {"stale special entry junk", 1176, 700, false},
    };
    CItemCatalog target;
    kivRandom::SetScript({9});
    target.Reset();
    // The target has bought nothing, unlike the catalogue behind the block, so a load that copied
    // some fields before refusing would show up as a difference.
    const std::vector<uint8_t> before = SaveBlock(target);
    for (const Corruption& c : cases) {
        std::vector<uint8_t> bad = block;
        if (c.byte)
            bad[c.offset] = static_cast<uint8_t>(c.value);
        else
            kivtest::PutU32(bad, c.offset, c.value);
        EXPECT_FALSE(target.Load(bad)) << c.what;
        EXPECT_EQ(SaveBlock(target), before) << c.what;
    }
    // One byte too few is refused as well; the full block then loads, so the refusals came from
    // the damage and left the target usable.
    std::vector<uint8_t> shortBlock(block.begin(), block.end() - 1);
    EXPECT_FALSE(target.Load(shortBlock));
    EXPECT_EQ(SaveBlock(target), before);
    EXPECT_TRUE(target.Load(block));
}

class CItemCatalogIconTest : public CItemCatalogTest {
protected:
    void SetUp() override {
        CItemCatalogTest::SetUp();
        CItemCatalogLinks& l = CItemCatalogLinks::Get();
        // With 32 columns, a sheet cell is 32 times the row plus the column: look 49 in column 15
        // is cell 1583.
        l.gridColumns = [](int image) { return image == 498 || image == 494 ? 32 : 1; };
        l.cellSize = [](int, int, int* w, int* h) {
            *w = 40;
            *h = 60;
            return true;
        };
        l.drawCell = [this](int image, int cell, int x, int y) {
            draws.push_back({image, cell, x, y, 100, false});
        };
        l.drawCellScaled = [this](int image, int cell, int x, int y, int percent, bool) {
            draws.push_back({image, cell, x, y, percent, false});
        };
        l.drawCellTinted = [this](int image, int cell, int x, int y, uint32_t tint, float alpha) {
            EXPECT_EQ(tint, 0xFF000000u);
            EXPECT_FLOAT_EQ(alpha, 0.4f);
            draws.push_back({image, cell, x, y, 100, true});
        };
    }
    std::vector<Draw> draws;
};

TEST_F(CItemCatalogIconTest, IconSheetsAndCells) {
    kivRandom::SetScript({5, 40, 7, 100, 3, 11});
    catalog.Reset();  // looks 18..23: 5, 39, 47, 8, 36, 49
    // The expected cells follow from the id. On sheet 524 it is twice the id less one, plus the
    // variant: item 4 with variant 1 gives 7, and item 24, four items skipped, gives 38. On sheet
    // 525 it is the id less 225, so 300 gives 75. Item 23 shows the look on sale, 73 the look last
    // bought.
    struct Case {
        int id, variant, image, cell, percent;
    } cases[] = {
        {4, 1, 524, 7, 100},         // two frames per item
        {23, 0, 494, 32 * 49 + 15, 100},  // the clothes, after the poses
        {73, 0, 498, 32 * 5 + 15, 70},
        {24, 0, 524, 38, 100},       // from 24 on the sheet skips four items
        {71, 0, 7, 140, 100},
        {268, 0, 272, -1, 100},
        {225, 0, 525, 0, 100},
        {278, 0, 273, -1, 100},
        {300, 0, 525, 75, 100},
    };
    for (const Case& c : cases) {
        draws.clear();
        // With true as the fifth argument the position is used as it stands; with false the icon
        // is centred on it. The last argument asks for the shadow.
        catalog.DrawItemIcon(10, 20, c.id, c.variant, true, false);
        ASSERT_EQ(draws.size(), 1u) << c.id;
        EXPECT_EQ(draws[0].image, c.image) << c.id;
        EXPECT_EQ(draws[0].cell, c.cell) << c.id;
        EXPECT_EQ(draws[0].percent, c.percent) << c.id;
        EXPECT_EQ(draws[0].x, 10);
        EXPECT_EQ(draws[0].y, 20);
    }
    draws.clear();
    // Neither the empty id 0 nor house object 429 has an icon here, so not even a shadow is drawn.
    catalog.DrawItemIcon(10, 20, 0, 0, true, true);
    catalog.DrawItemIcon(10, 20, 429, 0, true, true);
    EXPECT_TRUE(draws.empty());
}

TEST_F(CItemCatalogIconTest, CentredIconWithShadow) {
    // A cell of 40 by 60 centred on (100, 100) starts at (80, 70). The shadows lie 2 and 4 pixels
    // right and down, and are drawn first so that the icon covers them.
    catalog.DrawItemIcon(100, 100, 4, 0, false, true);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_TRUE(draws[0].tinted && draws[0].x == 82 && draws[0].y == 72);
    EXPECT_TRUE(draws[1].tinted && draws[1].x == 84 && draws[1].y == 74);
    EXPECT_TRUE(!draws[2].tinted && draws[2].x == 80 && draws[2].y == 70);

    draws.clear();
    catalog.DrawItemIcon(100, 100, 268, 0, false, true);  // service icons cast no shadow
    ASSERT_EQ(draws.size(), 1u);

    draws.clear();
    // The centre of the rectangle is (100, 50), so the icon starts at x 80 and y 50 - 30 + 2 = 22.
    // The centring uses the full cell size, not the 70 percent at which the outfit is drawn.
    catalog.DrawItemInRect(0, 0, 200, 100, 74);  // outfits: centred, 2 pixels lower
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].x, 80);
    EXPECT_EQ(draws[0].y, 22);
    EXPECT_EQ(draws[0].percent, 70);
}

// The catalogue plugged into the real game state, clock and bank account.
class CItemCatalogGameTest : public kivtest::GameStateTest {
protected:
    // The order matters: the base fixture provides the state, the old links are cleared before the
    // real ones are connected, and the reset comes last so that the global catalogue starts as in
    // a new game.
    void SetUp() override {
        kivtest::GameStateTest::SetUp();
        CItemCatalogLinks::Get().Clear();
        CItemCatalog::ConnectToGame();
        state->ResetForNewGame();
    }
    void TearDown() override {
        kivtest::GameStateTest::TearDown();
        // The catalogue is a global, so its purchases would otherwise carry over into later tests.
        g_itemCatalog = CItemCatalog();
    }
    // Where the catalogue block starts inside the family record; offsets within the block are
    // added to it.
    static constexpr size_t kBlockAt = 91144;
};

TEST_F(CItemCatalogGameTest, FamilyRecordFlagsAndMoney) {
    EXPECT_EQ(g_itemCatalog.GetPrice(33), 495);
    state->storeFlag = 1;  // the Health Plan
    EXPECT_EQ(g_itemCatalog.GetPrice(33), 123);

    EXPECT_FALSE(theSubsystemLinks::IsOwned(51));
    // Item 51 is not bought into the catalogue here: its ownership follows this household flag.
    state->household[eHousehold_AntiSpam].flag = 1;
    EXPECT_TRUE(theSubsystemLinks::IsOwned(51));

    theBankAccount::Get().SetBalance(2000);
    EXPECT_EQ(g_itemCatalog.Purchase(228), ePurchase_Done);
    EXPECT_FLOAT_EQ(theBankAccount::Get().GetBalance(), 250);
    EXPECT_TRUE(theSubsystemLinks::IsOwned(228));
}

TEST_F(CItemCatalogGameTest, BlockTravelsWithTheFamilyRecord) {
    g_itemCatalog.OnItemBought(228);
    g_itemCatalog.OnItemBought(3);
    std::vector<uint8_t> record = state->EncodeFamilyRecord();
    ASSERT_EQ(record.size(), kFamilyRecordSize);
    // Owned flags start at item 225, so 228 is the fourth byte, at 900 + 3.
    EXPECT_EQ(record[kBlockAt + 900 + 3], 1);             // item 228 owned
    EXPECT_EQ(kivtest::GetU32(record, kBlockAt + 12), 0u);  // no ball left

    state->ResetForNewGame();
    // Shows that the new game cleared the purchase, so finding it owned after the load proves that
    // it came from the record.
    EXPECT_FALSE(g_itemCatalog.IsOwned(228));
    ASSERT_TRUE(state->LoadFamilyRecord(record.data(), record.size()));
    EXPECT_TRUE(g_itemCatalog.IsOwned(228));
    EXPECT_EQ(g_itemCatalog.GetStock(3), 0);

    // A record whose catalogue block is corrupt does not load, and the catalogue in
    // play stays as it was.
    g_itemCatalog.OnItemReturned(228);
    kivtest::PutU32(record, kBlockAt + 1152, 9);  // nine daily offers
    EXPECT_FALSE(state->LoadFamilyRecord(record.data(), record.size()));
    EXPECT_FALSE(g_itemCatalog.IsOwned(228));
}

}  // namespace
