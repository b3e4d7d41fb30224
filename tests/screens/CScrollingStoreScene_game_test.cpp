// The store connected to the game: its tips, its boosts and its time warp reach the tip
// manager, the family record, the collectables and the villagers.
#include <gtest/gtest.h>

#include <vector>

#include "core/theBankAccount.h"
#include "core/theTipManager.h"
#include "events/CCollectableItem.h"
#include "screens/CScrollingStoreScene.h"
#include "services/theStringTable.h"
#include "tests/events/DialogTestSupport.h"
#include "tests/villagers/VillagerTestSupport.h"
#include "world/CFurnitureManager.h"
#include "world/CItemCatalog.h"

namespace {

class ConnectedStore : public kivtest::VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        theTipManager::Get().Reset();
        theTipManagerLinks::Get().Clear();
        CStoreLinks::Get().Clear();
        CScrollingStoreScene::ConnectToGame();
        CStoreLinks::Get().showMessage = [this](const char* text) { messages.push_back(text); };
        CStoreLinks::Get().saveAll = [] { return true; };
        CCollectableItem::SetLucky(false);
        g_itemCatalog.Reset();
        theBankAccount::Get().SetBalance(100000);
        store = CScrollingStoreScene::Get();
    }
    void TearDown() override {
        CScrollingStoreScene::DestroyInstance();
        CStoreLinks::Get().Clear();
        theTipManagerLinks::Get().Clear();
        theTipManager::Get().Reset();
        CCollectableItem::SetLucky(false);
        g_itemCatalog.Reset();
        theBankAccount::Get().Reset();
        VillagerTest::TearDown();
    }

    CScrollingStoreScene* store = nullptr;
    std::vector<std::string> messages;
};

TEST_F(ConnectedStore, EachCategoryShowsItsTipOnceOverTheStore) {
    struct Shown {
        int tip;
        kivScene* parent;
    };
    std::vector<Shown> shown;
    theTipManagerLinks::Get().showDialog = [&](const TipDialogRequest& r, kivScene* parent) {
        shown.push_back({r.tip, parent});
        return 0;
    };
    const int cases[][2] = {{23, 2006}, {15, 2031}, {3, 2032}, {22, 2034}, {20, 2035}};
    for (const auto& c : cases) {
        store->SetCategory(c[0]);
        store->Update();
        ASSERT_EQ(shown.size(), 1u) << c[0];
        EXPECT_EQ(shown[0].tip, c[1]);
        EXPECT_EQ(shown[0].parent, store);
        store->Update();
        EXPECT_EQ(shown.size(), 1u) << "a tip seen is not shown again";
        shown.clear();
    }
}

TEST_F(ConnectedStore, HealthPlanAndLuckyRockBoostsAreOwnedOnceBought) {
    store->SetCategory(CScrollingStoreScene::kCoinsCategory);
    const int medicine = 24;
    const int fullPrice = g_itemCatalog.GetPrice(medicine);
    EXPECT_FALSE(store->IsBoostOwned(9));
    EXPECT_FALSE(store->IsBoostOwned(10));
    store->SelectItem(9);
    store->BuySelected();
    EXPECT_EQ(state->storeFlag, 1);
    EXPECT_TRUE(store->IsBoostOwned(9));
    EXPECT_EQ(g_itemCatalog.GetPrice(medicine), fullPrice * 25 / 100) << "medicines at a quarter";
    store->SelectItem(10);
    store->BuySelected();
    EXPECT_TRUE(CCollectableItem::IsLucky());
    EXPECT_TRUE(store->IsBoostOwned(10));
    EXPECT_EQ(messages, (std::vector<std::string>{theStringTable::GetString(51), theStringTable::GetString(53)}));

    messages.clear();
    store->ClickCoinsRow(9);
    store->ClickCoinsRow(10);
    EXPECT_EQ(messages, (std::vector<std::string>{"You are already a Health Plan member!",
                                                  "You already have the Lucky Rock!"}));
}

// Three years of play clock at any speed: 61 age units, more than a regular tick may
// ever add at once.
TEST_F(ConnectedStore, TimeWarpAgesTheHouseholdByTheWholeWarp) {
    for (int setting : {5, 10, 20, 1009}) {
        g_VillagerManager.Init();
        state->speedSetting = setting;
        const int slot = g_VillagerManager.SpawnVillager(1, 0, 300);
        ASSERT_GE(slot, 0);
        CVillager& v = *g_VillagerManager.GetVillager(slot);
        v.career.job = 5;  // nobody leaves home here
        v.needs.ageSeconds = 0;
        v.needs.lastTick = PlayNow();
        g_itemCatalog.Reset();
        store->SetCategory(20);
        store->SelectItem(274);
        store->BuySelected();
        EXPECT_EQ(v.identity.age, 361) << setting;
        EXPECT_EQ(state->speedSetting, setting);
    }
}

// A new piece of furniture lands in the house's storage strip: decorating opens so that it
// can be placed, and the store stays open for the next purchase.
TEST_F(ConnectedStore, FurnitureOpensDecoratingAndKeepsTheStoreOpen) {
    g_furnitureManager.Reset();
    state->SetGameMode(15);
    const int before = g_furnitureManager.GetObjectCount();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        store->SetCategory(6);
        store->SelectItem(500);
        store->BuySelected();
        EXPECT_EQ(g_furnitureManager.GetObjectCount(), before + round + 1);
        EXPECT_TRUE(g_furnitureManager.decor.decorMode) << "stays on when already on";
        EXPECT_EQ(state->GetGameMode(), 15);
    }
    g_furnitureManager.Reset();
}

class StoreOnScreen : public kivtest::ScreenGameTest {
protected:
    void TearDown() override {
        CScrollingStoreScene::DestroyInstance();
        theBankAccount::Get().Reset();
        ScreenGameTest::TearDown();
    }
};

// Prices and the balance are amounts in whole coins; a price carries the coin icon.
TEST_F(StoreOnScreen, PricesEndLeftOfTheirCoin) {
    constexpr Uint32 kCoin = 0x10E0F0;
    WritePicture(theBankAccount::kCoinImage, 20, 20, kCoin);
    theBankAccount::Get().SetBalance(1234.75f);
    auto* store = CScrollingStoreScene::Get();
    store->SetCategory(14);
    ASSERT_GT(store->GetRowCount(), 0);
    store->Draw();
    const int coinX = 40 + 920 - 28;
    bool coin = false;
    for (int y = 85; y < 85 + 60 && !coin; ++y) coin = PixelAt(coinX + 10, y) == kCoin;
    EXPECT_TRUE(coin) << "the first row's price has its coin";
    bool textLeft = false, textOver = false;
    for (int y = 93; y < 93 + 30; ++y) {
        for (int x = 700; x <= 928; ++x) textLeft |= PixelAt(x, y) == 0xFFFFFF;
        for (int x = 929; x < coinX; ++x) textOver |= PixelAt(x, y) == 0xFFFFFF;
    }
    EXPECT_TRUE(textLeft);
    EXPECT_FALSE(textOver) << "the price ends 32 pixels before its reference point";
}

}  // namespace
