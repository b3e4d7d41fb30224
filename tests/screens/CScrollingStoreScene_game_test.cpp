// The store connected to the game: its tips, its boosts and its time warp reach the tip
// manager, the family record, the collectables and the villagers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/theBankAccount.h"
#include "core/theFoodPantry.h"
#include "core/theTipManager.h"
#include "engine/kivControl.h"
#include "engine/kivDrawWatcher.h"
#include "engine/kivEventHandler.h"
#include "engine/kivImage.h"
#include "engine/kivScreen.h"
#include "engine/kivSurface.h"
#include "events/CCollectableItem.h"
#include "screens/CScrollingStoreScene.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"
#include "tests/engine/kivTextCatcher.h"
#include "tests/events/DialogTestSupport.h"
#include "tests/screens/PulledList.h"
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

// What the store draws, as the draw watcher hears it.
struct StoreDraws : kivDrawWatcher {
    struct Picture {
        kivSurface* surface;
        kivRect source, extent;
    };
    struct Text {
        std::string text;
        int x, y;
        kivRect extent;
        uint32_t colour;
        kivFont* font;
    };
    std::vector<Picture> pictures;
    std::vector<Text> texts;
    void OnPicture(kivScreen*, const kivPictureDraw& d) override { pictures.push_back({d.surface, d.source, d.extent}); }
    void OnText(kivScreen*, const kivTextDraw& d) override {
        texts.push_back({std::string(d.text, d.length), d.x, d.y, d.extent, d.colour, d.font});
    }
};

// Each pixel a picture drawn at its own size covers with anything but clear, inside `within`.
template <class F>
void ForEachDrawnPixel(const StoreDraws::Picture& p, const kivRect& within, F f) {
    for (int y = std::max(p.extent.top, within.top); y < std::min(p.extent.bottom, within.bottom); ++y)
        for (int x = std::max(p.extent.left, within.left); x < std::min(p.extent.right, within.right); ++x)
            if (p.surface->IsPixelOpaque(p.source.left + x - p.extent.left, p.source.top + y - p.extent.top)) f(x, y);
}

// At rest, at the list's top and at its end, no price coin the list shows whole comes
// within 2 pixels of the Bank button's sign, which stands over the list's lower right
// corner; at the end, neither does the last row's box. All three are the game's own
// pictures, drawn where the store draws them.
TEST_F(StoreOnScreen, AtRestThePriceCoinsAndTheLastRowKeepClearOfTheBankSign) {
    constexpr int kClear = 2;
    constexpr kivRect kList{40, 85, 982, 768}, kScreen{0, 0, 1024, 768};
    for (const char* picture : {"coins.png", "invisibleBankButton.png", "ScrollingStoreItemBox.png"})
        std::filesystem::copy_file(std::string(KIV_HOUSE_DATA_DIR) + "/images/" + picture,
                                   exeFolder + "/images/" + picture, std::filesystem::copy_options::overwrite_existing);
    theImageTable* images = theImageTable::GetInstance();
    kivSurface* coin = images->GetImage(theBankAccount::kCoinImage)->GetSurface();
    kivSurface* box = images->GetImage(eImage_ScrollingStoreItemBox)->GetSurface();
    auto* store = CScrollingStoreScene::Get();
    store->SetCategory(14);
    ASSERT_GT(store->GetMaxScroll(), 0);
    for (const bool atTheEnd : {false, true}) {
        SCOPED_TRACE(atTheEnd ? "at the end" : "at the top");
        store->SetActive(false);
        store->SetActive(true);
        for (int stroke = 0; atTheEnd && stroke < 3; ++stroke) {  // drawn slowly: no fling
            store->OnMouse(kivMouse_LeftDown, 512, 700);
            for (int y = 698; y >= 100; y -= 2) store->OnMouse(kivMouse_Move, 512, y);
            store->OnMouse(kivMouse_LeftUp, 512, 100);
        }
        ASSERT_EQ(store->GetScroll(), atTheEnd ? store->GetMaxScroll() : 0);
        StoreDraws drawn;
        drawn.Listen();
        store->Render();
        drawn.StopListening();
        // The sign's drawn pixels, each widened by the clear ring round it.
        std::vector<bool> nearSign(1024 * 768, false);
        int sign = 0;
        for (const StoreDraws::Picture& p : drawn.pictures) {
            if (p.extent.left != 830 || p.extent.top != 676) continue;
            ForEachDrawnPixel(p, kScreen, [&](int x, int y) {
                ++sign;
                for (int dy = -kClear; dy <= kClear; ++dy)
                    for (int dx = -kClear; dx <= kClear; ++dx)
                        if (x + dx >= 0 && x + dx < 1024 && y + dy >= 0 && y + dy < 768)
                            nearSign[static_cast<size_t>(y + dy) * 1024 + x + dx] = true;
            });
        }
        ASSERT_GT(sign, 0) << "no Bank sign drawn at (830, 676)";
        int coins = 0;
        const StoreDraws::Picture* last = nullptr;
        for (const StoreDraws::Picture& p : drawn.pictures) {
            if (p.surface == box && (!last || p.extent.top > last->extent.top)) last = &p;
            if (p.surface != coin || p.extent.top < kList.top || p.extent.bottom > kList.bottom) continue;
            ++coins;
            int near = 0;
            ForEachDrawnPixel(p, kList, [&](int x, int y) { near += nearSign[static_cast<size_t>(y) * 1024 + x]; });
            EXPECT_EQ(near, 0) << "pixels of the price coin at " << p.extent.top << " within " << kClear
                               << " of the Bank sign";
        }
        EXPECT_GE(coins, 5);
        if (!atTheEnd) continue;
        ASSERT_NE(last, nullptr);
        int near = 0;
        ForEachDrawnPixel(*last, kList, [&](int x, int y) { near += nearSign[static_cast<size_t>(y) * 1024 + x]; });
        EXPECT_EQ(near, 0) << "pixels of the last row's box, at " << last->extent.top << ", within " << kClear
                           << " of the Bank sign";
    }
}

// The store's "Bank", as drawn, stands on its sign's flat board with 4 rows and columns of
// board all round its ink: it neither touches the sign's rim nor runs off the sign.
TEST_F(StoreOnScreen, TheBankWordStandsOnItsSignsBoardWithRoomRound) {
    constexpr int kRoom = 4;
    std::filesystem::copy_file(std::string(KIV_HOUSE_DATA_DIR) + "/images/invisibleBankButton.png",
                               exeFolder + "/images/invisibleBankButton.png",
                               std::filesystem::copy_options::overwrite_existing);
    auto* store = CScrollingStoreScene::Get();
    store->SetCategory(14);
    store->SetActive(true);
    SDL_FillRect(screen->GetSurface(), nullptr, 0);
    StoreDraws drawn;
    drawn.Listen();
    store->Render();
    drawn.StopListening();
    const StoreDraws::Picture* sign = nullptr;
    for (const StoreDraws::Picture& p : drawn.pictures)
        if (p.extent.left == 830 && p.extent.top == 676) sign = &p;
    ASSERT_NE(sign, nullptr) << "no Bank sign drawn at (830, 676)";
    SDL_Surface* pixels = sign->surface->PixelsToDraw();
    ASSERT_TRUE(pixels && pixels->format->BytesPerPixel == 4);
    // The sign's pixel under a screen point, and whether it is opaque.
    auto signAt = [&](int x, int y, bool* opaque) {
        const int sx = sign->source.left + x - sign->extent.left, sy = sign->source.top + y - sign->extent.top;
        Uint8 r, g, b, a;
        SDL_GetRGBA(reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + sy * pixels->pitch)[sx], pixels->format,
                    &r, &g, &b, &a);
        if (opaque) *opaque = a >= 128;
        return static_cast<Uint32>(r) << 24 | static_cast<Uint32>(g) << 16 | static_cast<Uint32>(b) << 8 | a;
    };
    // The word's ink: the white pixels the screen shows where the sign is opaque.
    kivRect ink{1024, 768, -1, -1};
    for (int y = sign->extent.top; y < std::min(sign->extent.bottom, 768); ++y)
        for (int x = sign->extent.left; x < std::min(sign->extent.right, 1024); ++x) {
            bool opaque = false;
            signAt(x, y, &opaque);
            if (!opaque || PixelAt(x, y) != 0xFFFFFF) continue;
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)};
        }
    ASSERT_GT(ink.right, ink.left) << "no white word on the sign";
    const Uint32 board = signAt((ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2, nullptr);
    int off = 0;
    for (int y = ink.top - kRoom; y < ink.bottom + kRoom; ++y)
        for (int x = ink.left - kRoom; x < ink.right + kRoom; ++x) {
            const bool inside = x >= sign->extent.left && x < sign->extent.right && y >= sign->extent.top &&
                                y < sign->extent.bottom;
            off += !inside || signAt(x, y, nullptr) != board;
        }
    EXPECT_EQ(off, 0) << "the word's ink at (" << ink.left << ", " << ink.top << ")-(" << ink.right << ", " << ink.bottom
                      << "): pixels within " << kRoom << " of it off the sign's board";
}

// The lowest row of a capital's ink, below the top of its line.
int CapitalsBaseline(kivScreen* screen, kivFont* font) {
    SDL_FillRect(screen->GetSurface(), nullptr, 0);
    screen->DrawText("H", 0, 0, kivColour_White, font);
    int lowest = -1;
    SDL_Surface* s = screen->GetSurface();
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 40; ++x)
            if ((reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFF) != 0) lowest = y;
    return lowest;
}

// A halved price's "50% Off!" follows its name, which is in the screen's own font, 4 pixels
// after the name's width and 4 rows lower, in the smaller bold font and a colour of its
// own: so it stands on the name's line, its capitals' foot within 2 rows of the name's.
TEST_F(StoreOnScreen, TheSaleWordFollowsItsNameOnTheNamesLine) {
    std::vector<uint8_t> pantry(theFoodPantry::kBlockSize);
    theFoodPantry::Get().Save(pantry);
    theFoodPantry::Get().StartSubscription();  // groceries at half price
    auto* store = CScrollingStoreScene::Get();
    store->SetCategory(14);
    StoreDraws drawn;
    drawn.Listen();
    store->Draw();
    drawn.StopListening();
    theFoodPantry::Get().Load(pantry);
    kivFont* nameFont = screen->GetDefaultFont();
    kivFont* saleFont = theStringTable::Font(eFont::Bold24);
    ASSERT_TRUE(nameFont && saleFont);
    const std::string off = theStringTable::GetString(578);
    int sales = 0;
    for (const StoreDraws::Text& t : drawn.texts) {
        if (t.text != off) continue;
        ++sales;
        const StoreDraws::Text* name = nullptr;
        for (const StoreDraws::Text& n : drawn.texts)
            if (n.x == 205 && n.y == t.y - 4) name = &n;
        ASSERT_NE(name, nullptr) << "no name 4 rows above \"" << off << "\" at " << t.y;
        SCOPED_TRACE(name->text);
        EXPECT_EQ(name->font, nameFont) << "the name is not in the screen's own font";
        EXPECT_EQ(t.font, saleFont);
        EXPECT_EQ(t.x, name->extent.right + 4);
        EXPECT_NE(t.colour, name->colour) << "the sale's word in the name's colour";
        const int nameFoot = name->y + CapitalsBaseline(screen, name->font);
        const int saleFoot = t.y + CapitalsBaseline(screen, t.font);
        EXPECT_LE(std::abs(saleFoot - nameFoot), 2) << "the name's capitals end at " << nameFoot << ", the sale's at "
                                                    << saleFoot;
    }
    EXPECT_GE(sales, 5);
}

// The list pulled both ways from its top and from its end, slowly and with a flick: it
// shows the rows one scroll on, and a pull or a glide past an end stops there.
TEST_F(StoreOnScreen, PulledEitherWayFromEitherEndTheListStopsAtItsEnds) {
    constexpr int kEnd = 648;  // eleven rows of coins and boosts
    struct Case {
        int from;
        int pointer;  // how far the pointer moves down; the list follows it
        bool flick;
        int to;
        int first, last;  // the rows whose names show
    } const cases[] = {
        {0, -100, false, 100, 1, 6},          {0, 100, false, 0, 0, 5},         {kEnd, -100, false, kEnd, 6, 10},
        {kEnd, 100, false, kEnd - 100, 5, 10}, {0, -10, true, 169, 2, 7},       {0, 10, true, 0, 0, 5},
        {kEnd, -10, true, kEnd, 6, 10},       {kEnd, 10, true, kEnd - 169, 4, 10},
    };
    CScrollingStoreScene* store = CScrollingStoreScene::Get();
    store->SetCategory(CScrollingStoreScene::kCoinsCategory);
    ASSERT_EQ(store->GetMaxScroll(), kEnd);
    kivtest::PulledList list;
    list.mouse = [store](int type, int x, int y) { store->OnMouse(type, x, y); };
    list.frame = [store] { store->Update(); };
    list.velocity = [store] { return store->GetVelocity(); };
    // The rows whose names show in the list, wholly or in part.
    const auto drawn = [store] {
        kivtest::TextCatcher catcher;
        catcher.Listen();
        store->Draw();
        catcher.StopListening();
        std::vector<int> rows;
        for (int row = 0; row < store->GetRowCount(); ++row)
            if (catcher.Has(theStringTable::GetString(eString_CoinsLevel1 + row))) rows.push_back(row);
        return rows;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.flick ? " flicked " : " pulled ") + std::to_string(c.pointer));
        for (int i = 0; i < 20 && store->GetScroll() != c.from; ++i)
            kivtest::Pull(list, 500, 400, c.from > store->GetScroll() ? -300 : 300, true);
        ASSERT_EQ(store->GetScroll(), c.from);
        kivtest::Pull(list, 500, 400, c.pointer, c.flick);
        EXPECT_EQ(store->GetVelocity(), 0.0f);
        EXPECT_EQ(store->GetScroll(), c.to);
        const std::vector<int> rows = drawn();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front(), c.first);
        EXPECT_EQ(rows.back(), c.last);
        EXPECT_EQ(static_cast<int>(rows.size()), c.last - c.first + 1);
    }
}

}  // namespace
