/*
 * Exercises the store scene's prices, refusals, purchases, promo replies and mouse handling
 * against the shared bank, pantry, achievement, tray and catalog objects. The scene's outward
 * calls go through two link tables, which the fixture fills with lambdas that either answer from a
 * fixture field or record the call in one. A test sets those fields, drives the scene by
 * selecting, clicking or sending mouse events, then checks the balance, the tray and the recorded
 * calls. Because the shared objects outlive a test, they are reset both before and after it. A
 * derived fixture adds a settable game clock for the scrolling, navigation and hold tests.
 */
#include "screens/CScrollingStoreScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/theAchievements.h"
#include "core/theBankAccount.h"
#include "core/theFoodPantry.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "engine/kivRandom.h"
#include "world/CInventoryBar.h"
#include "world/CItemCatalog.h"
#include "tests/support/KeptState.h"

namespace {

// The link lambdas capture this and read the fields when called, so a test can change a field
// after SetUp and the next store call sees it. GoogleTest builds a new fixture for each test, so
// field values never carry over, unlike the shared objects.
class StoreTest : public ::testing::Test {
    // Constructed before SetUp and destroyed after TearDown, so its lifetime spans both
    // ResetShared calls, which change the random script.
    kivtest::KeptRandom keptRandom;
protected:
    void SetUp() override {
        ResetShared();
        CItemCatalogLinks& c = CItemCatalogLinks::Get();
        c.selectedVillager = [this](CSelectedVillagerFacts* out) {
            // With nobody selected the output struct is left unwritten, so careerLevel has no
            // effect on such a case.
            if (!selected) return false;
            out->careerLevel = careerLevel;
            out->happiness = 0;
            out->firstDislike = 3;
            return true;
        };
        c.generationCount = [this] { return generation; };
        c.kindPrice = [](int) { return 400; };
        CStoreLinks& l = CStoreLinks::Get();
        l.villagerName = [] { return std::string("Ada"); };
        l.houseEventAvailable = [this] { return eventAvailable; };
        l.spawnAdoptedChild = [this] { return childIndex; };
        l.saveAll = [this] { ++saves; return true; };
        l.showMessage = [this](const char* t) { messages.push_back(t); };
        l.setGameMode = [this](int m) { modes.push_back(m); };
        l.decorMode = [this] { return decor; };
        l.setDecorMode = [this](bool on) { decor = on; ++decorSwitches; };
        l.addHouseObject = [this](int kind) { objects.push_back(kind); };
        // An array parameter is really a pointer, so the six values are copied here rather than
        // keeping the pointer after the call.
        l.replaceKind = [this](const int v[6]) { replaced.assign(v, v + 6); };
        l.startEffect = [this](int e) { effects.push_back(e); };
        l.stopEffect = [this](int e) { stopped.push_back(e); };
        l.renovationSpotReserved = [this] { return spotReserved; };
        l.speedSetting = [this] { return speed; };
        l.setSpeedSetting = [this](int s) { speeds.push_back(s); speed = s; };
        l.shiftStartTime = [this](int64_t s) { shifted = s; };
        // Pays straight into the shared account, so catch-up earnings appear as a balance change
        // in the middle of the purchase, which is what the time warp test needs in order to see
        // the cap.
        l.warpCatchUp = [this] { theBankAccount::Get().AddMoney(warpEarnings, true); };
        // Stands in for the modal dialog: it keeps the latest refusal reason, with null stored as
        // an empty string, and returns the prepared answer at once. Each call overwrites the
        // reason, so after a loop it belongs to the last dialog.
        l.runPurchaseDialog = [this](int, const char*, const char* reason, int) {
            shownReason = reason ? reason : "";
            return dialogAnswer;
        };
        // Must follow ResetShared, which resets the account. Tests that do not set a balance count
        // on these 1000 coins.
        theBankAccount::Get().SetBalance(1000);
    }
    // The links hold lambdas that point at this fixture, so they have to be cleared before it is
    // destroyed.
    void TearDown() override { ResetShared(); }

    static void ResetShared() {
        CStoreLinks::Get().Clear();
        CItemCatalogLinks::Get().Clear();
        kivRandom::SetScript({});
        theBankAccount::Get().Reset();
        theBankAccount::Get().SetLastInterestTimeForTest(UINT32_MAX);  // no interest falls due
        theFoodPantry::Get().Reset(false);
        theAchievements::Get().Reset();
        g_inventoryBar.Reset();
        g_itemCatalog.Reset();
    }
    float Balance() const { return theBankAccount::Get().GetBalance(); }
    // Ends because repeated adds of the same item use up the free slots; if copies stacked in one
    // slot, the loop would never finish.
    void FillTray() {
        while (g_inventoryBar.HasFreeSlot()) g_inventoryBar.AddItem(40, 1);
    }
    // Calls BuySelected directly and so bypasses the dialog: purchases go through even though
    // dialogAnswer defaults to -1. Tests about the dialog use ClickItem instead. The category is
    // set first because the item is then selected within it.
    void Buy(int category, int item) {
        store.SetCategory(category);
        store.SelectItem(item);
        store.BuySelected();
    }

    CScrollingStoreScene store;
    bool selected = false;
    int careerLevel = 0;
    int generation = 5;
    bool eventAvailable = true;
    // A negative index means that no child could join the family; the adoption test uses -1 for
    // that.
    int childIndex = 4;
    bool decor = false;
    int decorSwitches = 0;
    bool spotReserved = false;
    int speed = 10;
    float warpEarnings = 0;
    int64_t shifted = 0;
    int saves = 0;
    // 0 is the Buy answer and -1 leaves without buying, so by default a click costs nothing.
    int dialogAnswer = -1;
    std::string shownReason;
    std::vector<std::string> messages;
    std::vector<int> modes, objects, effects, stopped, speeds, replaced;
};

// Training costs the base price times level plus one: 1100 * (2 + 1) = 3300. Level -1 would make
// that product 0, so the last row pins the base price instead. The row without a villager keeps
// level 2 to show that the level is then ignored.
TEST_F(StoreTest, PriceRule) {
    struct Case {
        int category, item;
        bool foodClub, villager;
        int level, price;
        bool halved;
    };
    const Case cases[] = {
        {14, 6, false, false, 0, 70, false},     // Groceries: Meats
        {14, 6, true, false, 0, 35, true},       // the Food Club halves groceries
        {14, 12, true, false, 0, 15, false},     // ... and nothing else
        {3, 12, false, false, 0, 7, true},       // everything on sale is halved
        {18, 271, false, true, 2, 3300, false},  // training costs more at each level
        {18, 271, false, false, 2, 1100, false},
        {18, 271, false, true, -1, 1100, false}, // never worked: the base price, not free
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Removes the subscription a previous row may have started; otherwise the Food Club
        // discount would leak into later rows.
        theFoodPantry::Get().Reset(false);
        if (c.foodClub) theFoodPantry::Get().StartSubscription();
        selected = c.villager;
        careerLevel = c.level;
        store.SetCategory(c.category);
        bool halved = false;
        EXPECT_EQ(store.GetItemPrice(c.item, &halved), c.price);
        EXPECT_EQ(halved, c.halved);
    }
}

// Reason 0 means the item may be bought. The locked row has a balance of 0 as well, so it would
// also qualify for 1601; getting 1605 proves that the lock is checked before the money.
TEST_F(StoreTest, RefusalsInTheirOrder) {
    struct Case {
        const char* what;
        int item;
        float balance;
        bool fullTray, inTray, noEvent;
        int generation;
        int reason;
    };
    const Case cases[] = {
        {"affordable", 12, 1000, false, false, false, 5, 0},
        {"49 against 50", 276, 49, false, false, false, 5, 1601},
        {"50 against 50", 276, 50, false, false, false, 5, 0},
        {"locked before the poor balance", 225, 0, false, false, false, 1, 1605},
        {"already in the tray", 12, 1000, false, true, false, 5, 1599},
        {"medicine may be bought twice", 24, 1000, false, true, false, 5, 0},
        {"tray full", 12, 1000, true, false, false, 5, 1602},
        {"no house event", 273, 1000, false, false, true, 5, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_inventoryBar.Reset();
        if (c.inTray) g_inventoryBar.AddItem(c.item, 1);
        if (c.fullTray) FillTray();
        theBankAccount::Get().SetBalance(c.balance);
        eventAvailable = !c.noEvent;
        generation = c.generation;
        store.SetCategory(14);
        int unlock = 0;
        EXPECT_EQ(store.GetRefusalReason(c.item, store.GetItemPrice(c.item), &unlock), c.reason);
        // The unlock generation is checked just for the locked row: at generation 1, item 225
        // reports 2.
        if (c.reason == 1605) {
            EXPECT_EQ(unlock, 2);
        }
    }
}

// Item 12 costs 15 here, so 1000 becomes 985, and a balance of exactly 15 is enough and drops to
// 0. With 14 coins the dialog still answers Buy, yet the balance stays at 14, so the refusal holds
// whatever the dialog returns.
TEST_F(StoreTest, OnlyBuyOnAnUnrefusedDialogPays) {
    struct Case {
        float balance;
        int answer;
        float after;
    };
    // 99 coins: the dialog shows the reason, and even a forged Buy buys nothing.
    const Case cases[] = {{1000, 0, 985}, {1000, -1, 1000}, {15, 0, 0}, {14, 0, 14}};
    for (const Case& c : cases) {
        g_inventoryBar.Reset();
        theBankAccount::Get().SetBalance(c.balance);
        dialogAnswer = c.answer;
        store.SetCategory(14);
        store.ClickItem(12);
        EXPECT_FLOAT_EQ(Balance(), c.after);
    }
    EXPECT_EQ(shownReason, "You can't afford this yet.");
}

// The dialog is set to answer Buy, so the unchanged balance comes from the refusal and not from a
// declined dialog.
TEST_F(StoreTest, VillagerServiceWithNobodySelectedIsRefusedBeforePaying) {
    dialogAnswer = 0;
    store.SetCategory(18);
    store.ClickItem(272);
    EXPECT_FLOAT_EQ(Balance(), 1000);
    EXPECT_FALSE(shownReason.empty());
}

// Leaving the store shows up as a single switch to game mode 0; staying records no switch. The
// balance is not refilled between rows, so each purchase spends what the earlier ones left.
TEST_F(StoreTest, PurchasePathsKeepOrLeaveTheStoreAndAlwaysSave) {
    struct Case {
        const char* what;
        int category, item;
        bool leaves;
    };
    const Case cases[] = {
        {"sofa", 6, 500, false},       {"food", 14, 5, false},   {"lotto", 20, 276, false},
        {"deck expansion", 16, 225, true}, {"chamomile", 7, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modes.clear();
        saves = 0;
        g_inventoryBar.Reset();
        Buy(c.category, c.item);
        EXPECT_EQ(modes, c.leaves ? std::vector<int>{0} : std::vector<int>{});
        EXPECT_EQ(saves, 1);
    }
    // These lists are not cleared per row, so they cover all five purchases: the sofa alone placed
    // an object, and decor mode was switched on once.
    EXPECT_EQ(objects, std::vector<int>{500});
    EXPECT_TRUE(decor);
    EXPECT_EQ(decorSwitches, 1);
}

// Outfits 19 and 22 reach the tray under the group ids 73 and 74. Progress 25 equals the price of
// item 5 alone, so what was spent on the outfits does not count towards it.
TEST_F(StoreTest, ConsumablesGoToTheTrayAndOutfitsAsTheirGroup) {
    const int bought[] = {5, 19, 22};
    for (int item : bought) Buy(14, item);
    EXPECT_TRUE(g_inventoryBar.Contains(5));
    EXPECT_TRUE(g_inventoryBar.Contains(73));
    EXPECT_TRUE(g_inventoryBar.Contains(74));
    EXPECT_EQ(theAchievements::Get().GetProgress(25), g_itemCatalog.GetPrice(5));
}

// Effect 66 is in the stopped list and is also the one started. The two calls are recorded in
// separate lists, so this test does not pin which came first.
TEST_F(StoreTest, RenovationsReplaceKindsAndRestartEffects) {
    spotReserved = true;
    Buy(16, 229);
    EXPECT_EQ(replaced, (std::vector<int>{14, 7, 0, 1, 59, 105}));
    EXPECT_EQ(effects, std::vector<int>{66});
    EXPECT_EQ(stopped, (std::vector<int>{61, 68, 69, 65, 66, 67, 64, 63, 62, 70}));
    EXPECT_TRUE(g_itemCatalog.IsOwned(229));
}

// Scripted draws pin the edges of the prize table: 722 still wins 750 and 723 wins nothing. A
// losing ticket draws again, and a value below 50 gives groceries, so 10 wins and 50 does not. In
// the winning grocery row, the third draw of 2 yields item 6.
TEST_F(StoreTest, LottoDraws) {
    struct Case {
        std::vector<int> script;
        float won;
        bool groceries;
    };
    const Case cases[] = {
        {{0}, 50000, false},
        {{1}, 25000, false},
        {{3}, 5000, false},
        {{23}, 1000, false},
        {{223}, 750, false},
        {{722}, 750, false},
        {{723, 99}, 0, false},       // second draw 99: no groceries
        {{723, 10, 2}, 0, true},     // below 50: a bag of groceries (item 6)
        {{723, 50, 2}, 0, false},    // 50: none
        {{4056, 10}, 0, false},      // a draw of 4056 never wins groceries
    };
    for (const Case& c : cases) {
        g_inventoryBar.Reset();
        theBankAccount::Get().SetBalance(1000);
        kivRandom::SetScript(c.script);
        Buy(20, 276);
        // The ticket costs 50, so a 750 prize ends at 1000 - 50 + 750 = 1700.
        EXPECT_FLOAT_EQ(Balance(), 1000 - 50 + c.won);
        EXPECT_EQ(g_inventoryBar.Contains(6), c.groceries);
    }
    // Messages pile up over all rows, so the front one belongs to the 50000 prize and the back one
    // to the last losing ticket.
    EXPECT_EQ(messages.front(), "Luck was with you.  You won 50000 coins!");
    EXPECT_EQ(messages.back(), "Not a winner.  Better luck next time!");
}

// The clock is shifted back by 3660 per unit of speed: 20 gives -73200. Paused settings carry an
// offset of 999, so 1019 means 20 under the pause, while 999 leaves 0 and falls back to 10.
// Earnings of 5000 are cut to 750; 100 is below the cap and stays.
TEST_F(StoreTest, TimeWarpCapsEarningsAndRestoresTheSpeed) {
    struct Case {
        int setting;
        float earnings;
        int64_t shift;
        float gain;
    };
    const Case cases[] = {
        {20, 100, -20 * 3660, 100},
        {10, 5000, -10 * 3660, 750},
        {1019, 0, -20 * 3660, 0},   // paused: the speed under the pause
        {999, 0, -10 * 3660, 0},    // paused at no speed: normal speed
    };
    for (const Case& c : cases) {
        speed = c.setting;
        speeds.clear();
        warpEarnings = c.earnings;
        g_itemCatalog.Reset();
        theBankAccount::Get().SetBalance(2000);
        Buy(20, 274);
        EXPECT_EQ(shifted, c.shift);
        EXPECT_FLOAT_EQ(Balance(), 2000 - g_itemCatalog.GetPrice(274) + c.gain);
        // Compares with the original setting, so a paused game must come back paused and not just
        // at the right underlying speed.
        EXPECT_EQ(speed, c.setting);
    }
}

// The adoption costs 4000, as the second half shows with 5000 becoming 1000. When no child can
// join, the full balance is back and achievement 12 has not moved.
TEST_F(StoreTest, AdoptionRefundsWhenNobodyCanJoin) {
    theBankAccount::Get().SetBalance(5000);
    childIndex = -1;
    Buy(20, 275);
    EXPECT_FLOAT_EQ(Balance(), 5000);
    EXPECT_EQ(theAchievements::Get().GetProgress(12), 0);
    EXPECT_EQ(messages, std::vector<std::string>{"They have enough kids already!"});

    childIndex = 3;
    messages.clear();
    Buy(20, 275);
    EXPECT_FLOAT_EQ(Balance(), 1000);
    EXPECT_EQ(theAchievements::Get().GetProgress(12), 1);
    EXPECT_EQ(messages, std::vector<std::string>{"Adoption completed!  Your family just grew by 1."});
}

// Below 50 the bonus falls within each band of 25 and then starts over: 0 gives 30, 24 gives 6, 25
// gives 30 again and 49 gives 6. At 50 and at 100 it is 5.
TEST(StoreTherapy, BonusByHappiness) {
    const int cases[][2] = {{0, 30}, {24, 6}, {25, 30}, {49, 6}, {50, 5}, {100, 5}};
    for (const auto& c : cases) EXPECT_EQ(CScrollingStoreScene::TherapyBonus(c[0]), c[1]) << c[0];
}

TEST_F(StoreTest, VillagerServicesNameTheSelectedVillager) {
    selected = true;
    Buy(18, 272);
    // Has to be an ASSERT: with an empty list, going on to messages[0] would read out of bounds.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Ada"), std::string::npos);
}

// At the maximum rate, a click on the boost's row just shows a message. The final count of two
// saves matches the two later purchases, so that click saved nothing.
TEST_F(StoreTest, BoostsOwnedAndNotOwned) {
    store.SetCategory(22);
    theBankAccount::Get().SetRateForTest(0.1f);
    store.ClickCoinsRow(7);
    EXPECT_EQ(messages, std::vector<std::string>{"Your interest rate is already at the maximum of 10%."});

    theBankAccount::Get().SetRateForTest(0.09f);
    store.SelectItem(7);
    store.BuySelected();
    EXPECT_FLOAT_EQ(theBankAccount::Get().GetRate(), 0.1f);  // never above the maximum
    EXPECT_EQ(modes, std::vector<int>{0});

    store.SelectItem(8);
    store.BuySelected();
    EXPECT_TRUE(theFoodPantry::Get().IsSubscribed());
    EXPECT_EQ(saves, 2);
}

// Category 14 is set first so that there is a place to return to. The pack adds 10000 coins and
// takes none from the balance: 1000 becomes 11000.
TEST_F(StoreTest, CoinPacksReturnToTheCategoryTheyCameFrom) {
    store.SetCategory(14);
    store.ShowCoinsCategory();
    EXPECT_EQ(store.GetCategory(), 22);
    store.SelectItem(1);
    store.BuySelected();
    EXPECT_FLOAT_EQ(Balance(), 11000);
    EXPECT_EQ(store.GetCategory(), 14);
    EXPECT_EQ(saves, 1);
}

// The reply handler is static and gets the scene as its context argument. It leaves its text as a
// pending message, which the loop reads directly; showing it is left to Update. Coin values of 0
// or less get the failure text and leave the balance alone.
TEST_F(StoreTest, PromoReplies) {
    struct Case {
        const char* type;
        int value;
        float balance;
        const char* text;
    };
    const Case cases[] = {
        {"invalid", 0, 1000, "The code that was entered is not valid."},
        {"coins", 500, 1500, "500 coins have been added to your balance."},
        {"coins", 0, 1000, "There was a problem redeeming the code.\nMake sure you are connected to the internet and try again."},
        {"coins", -5, 1000, "There was a problem redeeming the code.\nMake sure you are connected to the internet and try again."},
        {"other", 5, 1000, "There was a problem redeeming the code.\nMake sure you are connected to the internet and try again."},
        {"brokerage", 3, 1000, "Your brokerage has increased your interest rate by 3%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        theBankAccount::Get().SetBalance(1000);
        theBankAccount::Get().SetRateForTest(0.05f);
        CScrollingStoreScene::OnPromoCodeReply(c.type, c.value, &store);
        EXPECT_FLOAT_EQ(Balance(), c.balance);
        EXPECT_EQ(store.GetPendingMessage(), c.text);
    }
    EXPECT_FLOAT_EQ(theBankAccount::Get().GetRate(), 0.1f);

    // A second reply replaces the first; the update shows the last one once.
    messages.clear();
    // The loop's last reply is still pending here, since nothing has called Update yet. It is
    // overwritten too, which is why just the 7-coin text appears.
    CScrollingStoreScene::OnPromoCodeReply("invalid", 0, &store);
    CScrollingStoreScene::OnPromoCodeReply("coins", 7, &store);
    store.Update();
    store.Update();
    EXPECT_EQ(messages, std::vector<std::string>{"7 coins have been added to your balance."});
}

}  // namespace

namespace {

// The base SetUp has to run first, because it clears the links and would wipe out gameNow if that
// were installed earlier.
class StoreSceneTest : public StoreTest {
protected:
    uint32_t now = 100;
    void SetUp() override {
        StoreTest::SetUp();
        CStoreLinks::Get().gameNow = [this] { return now; };
    }
};

// The maximum is 114 per row plus 77, minus 683: 11 rows give 1254 + 77 - 683 = 648 and 8 rows
// give 306. A list of five rows would come to -36, hence the clamp to 0 for category 14, whose row
// count is taken from the scene.
TEST_F(StoreSceneTest, RowsAndMaximumScroll) {
    struct Case {
        int category, rows, max;
    };
    // 77 pixels under the last row: at the list's end its box ends 2 rows above the Bank sign.
    const Case cases[] = {{22, 11, 11 * 114 + 77 - 683}, {23, 8, 8 * 114 + 77 - 683}, {24, 8, 8 * 114 + 77 - 683}};
    for (const Case& c : cases) {
        store.SetCategory(c.category);
        EXPECT_EQ(store.GetRowCount(), c.rows);
        EXPECT_EQ(store.GetMaxScroll(), c.max);
    }
    store.SetCategory(14);
    const int rows = store.GetRowCount();
    EXPECT_EQ(store.GetMaxScroll(), std::max(0, rows * 114 + 77 - 683));
    EXPECT_EQ(CScrollingStoreScene::GetCategoryTitleId(16), 1152);
    EXPECT_EQ(CScrollingStoreScene::GetCategoryTitleId(21), 1152);
    EXPECT_EQ(CScrollingStoreScene::GetCategoryTitleId(99), 1152);
}

// Release turns the 40-pixel drag into a velocity of 40, and one Update then moves the scroll from
// 40 to 80.
TEST_F(StoreSceneTest, APressDuringAFlingOnlyStopsIt) {
    store.SetCategory(22);
    store.OnMouse(kivMouse_LeftDown, 500, 600);
    store.OnMouse(kivMouse_Move, 500, 560);  // a 40-pixel drag upwards
    store.OnMouse(kivMouse_LeftUp, 500, 560);
    EXPECT_EQ(store.GetScroll(), 40);
    EXPECT_FLOAT_EQ(store.GetVelocity(), 40.0f);
    store.Update();
    EXPECT_EQ(store.GetScroll(), 80);

    // Any dialog that opened now would buy, so the unchanged balance shows that the press and
    // release were not taken as a click on a row.
    dialogAnswer = 0;
    store.OnMouse(kivMouse_LeftDown, 500, 300);
    store.OnMouse(kivMouse_LeftUp, 500, 300);
    EXPECT_FLOAT_EQ(store.GetVelocity(), 0.0f);
    EXPECT_FLOAT_EQ(Balance(), 1000);  // nothing was bought
    EXPECT_EQ(store.GetCategory(), 22);

    store.OnMouse(kivMouse_LeftDown, 500, 300);
    store.OnMouse(kivMouse_Move, 500, 298);  // under 3 pixels: no fling
    store.OnMouse(kivMouse_LeftUp, 500, 298);
    EXPECT_FLOAT_EQ(store.GetVelocity(), 0.0f);
}

TEST_F(StoreSceneTest, ChoosersAndBack) {
    store.OnActivate(true);
    store.SetCategory(23);
    // 85 is the top of the list and 4 * 114 skips four rows, so y = 591 lies 50 pixels into the
    // fifth row.
    store.OnMouse(kivMouse_LeftDown, 500, 85 + 4 * 114 + 50);  // "Furniture and Accessories"
    store.OnMouse(kivMouse_LeftUp, 500, 85 + 4 * 114 + 50);
    EXPECT_EQ(store.GetCategory(), 24);
    EXPECT_TRUE(store.IsBackShown());

    struct Case {
        int from, to;
        bool backShown;
    };
    // Back climbs one level: categories 8 and 0 return to chooser 24, which still shows Back,
    // while 21 and 1 return to the top chooser 23, which hides it.
    const Case cases[] = {{8, 24, true}, {0, 24, true}, {21, 23, false}, {1, 23, false}};
    for (const Case& c : cases) {
        store.SetCategory(c.from);
        store.OnSystem(kivNotify_Clicked, CScrollingStoreScene::kBackId);
        EXPECT_EQ(store.GetCategory(), c.to) << c.from;
        EXPECT_EQ(store.IsBackShown(), c.backShown) << c.from;
    }

    store.OnSystem(kivNotify_Clicked, CScrollingStoreScene::kDoneId);
    // A single mode switch in the whole test also proves that none of the Back clicks left the
    // store.
    EXPECT_EQ(modes, std::vector<int>{0});
}

// The fixture's clock starts at 100, so at 105 the hold has run for 5 units and is still going. It
// ends early in two ways: by moving from x 1000 to 900, or by releasing the button.
TEST_F(StoreSceneTest, CornerHoldOnTheGameClock) {
    store.OnMouse(kivMouse_LeftDown, 1000, 20);
    EXPECT_TRUE(store.IsHolding());
    now = 105;  // a paused clock stays here: the hold never completes
    store.Update();
    EXPECT_TRUE(store.IsHolding());
    store.OnMouse(kivMouse_Move, 900, 20);  // leaving the corner cancels it
    EXPECT_FALSE(store.IsHolding());
    store.OnMouse(kivMouse_LeftDown, 1000, 20);
    store.OnMouse(kivMouse_LeftUp, 1000, 20);
    EXPECT_FALSE(store.IsHolding());
}

// The frame is the input minus 2, clamped to 0 through 7: 5 gives 3, 9 gives the top frame 7, 40
// is cut from 38 to 7, and -5 is raised to 0.
TEST(StoreLockFrame, Clamped) {
    const int cases[][2] = {{-5, 0}, {2, 0}, {5, 3}, {9, 7}, {40, 7}};
    for (const auto& c : cases) EXPECT_EQ(CScrollingStoreScene::LockFrame(c[0]), c[1]) << c[0];
}

}  // namespace
