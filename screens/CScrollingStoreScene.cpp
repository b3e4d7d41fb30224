/*
 * Runs the store as one scrolling list whose rows are categories, catalogue items, or coin packs
 * and boosts, depending on the current category. A click on a row either changes the category or
 * leads through a price and refusal check and a dialog to the purchase, which takes the money,
 * applies the effect and saves. The selected item or row is kept in a member between the click and
 * the purchase, and the price is worked out again from it and the category. The rest of the game
 * is reached through replaceable hooks, which ConnectToGame fills in.
 */
#include "screens/CScrollingStoreScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/theAchievements.h"
#include "core/theBankAccount.h"
#include "core/theCollectionSets.h"
#include "core/theFoodPantry.h"
#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theLifeSimulation.h"
#include "core/theTipManager.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "engine/kivFont.h"
#include "engine/kivImage.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "events/dialogs/CBankingDlg.h"
#include "events/CCollectableItem.h"
#include "events/CIslandEventManager.h"
#include "events/dialogs/RedeemCreditDlg.h"
#include "events/dialogs/theDialogParts.h"
#include "events/dialogs/theMessageBoxDlg.h"
#include "events/dialogs/thePurchaseDialog.h"
#include "online/CWebService.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"
#include "villagers/CFamilyHistory.h"
#include "villagers/CLifeSimulation.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CDecorator.h"
#include "world/CEnvironment.h"
#include "world/CFurnitureManager.h"
#include "world/CInventoryBar.h"
#include "world/CItemCatalog.h"
#include "world/CWalkMap.h"

namespace {

// Indexed directly by the row of the coins list: row 0 adds 5000 and row 6 adds 2000000. The table
// needs one amount for each of the kPackRows rows.
constexpr int kCoinPacks[] = {5000, 10000, 30000, 75000, 175000, 500000, 2000000};
constexpr int kPackRows = 7;
// The boosts follow the packs in the same list, so a boost's entry in kBoosts is its row minus 7:
// row 9 reads entry 2.
constexpr int kFirstBoostRow = 7;
constexpr int kLastBoostRow = 10;
constexpr float kBrokerageStep = 0.02f;
constexpr int kListTop = 85;
constexpr int kListBottom = 768;
constexpr int kBankY = 676;
// The Bank button's picture is clear above its sign: the rows that keep the sign off the
// price coin of the row the list shows under it at rest.
constexpr int kBankSignTop = 13;
constexpr int kClearRows = 2;       // between things drawn apart
constexpr int kRowBoxHeight = 110;  // a row's box; the 4 pixels under it part it from the next
// Room under the last row at the list's end: enough for that row's box to end clear above
// the Bank sign, which stands over the list's lower right corner.
constexpr int kListPad =
    kListBottom - (kBankY + kBankSignTop - kClearRows) - (CScrollingStoreScene::kRowHeight - kRowBoxHeight);
// Serves both as the table's width and as the row count of the two choosers, so they must have
// equally many rows.
constexpr int kChooserRows = 8;
constexpr int kOffGap = 4;  // between a name and its "50% Off!"
// The sale's word: a warm gold, apart from the white of the row's other words.
constexpr uint32_t kSaleColour = kivPackColour(255, 184, 56, 255);
constexpr int kStoreMode = 15;

// The two choosers (main, furniture): each row's picture, name text and target category.
struct ChooserRow {
    int image;
    int name;
    int target;
};
// DrawRow and ClickRow read the same entry, so the order here is the order on screen. Targets of
// the second chooser must be 0 or lie in 3 to 12, because the Back button uses that range to
// decide which chooser to return to.
constexpr ChooserRow kChoosers[2][kChooserRows] = {
    {
        {eImage_FoodClub_icon_262, eString_StoreGroceriesMeds, 14},
        {eImage_meunStoreGoodies1, eString_StoreGoodies, 15},
        {eImage_SpecializedCareerTraining_icon, eString_StoreCareer, 1},
        {eImage_MenuStoreHome1, eString_Home, 17},
        {eImage_living_icon, eString_StoreFurniture, 24},
        {eImage_MenuStoreClothing1, eString_StoreClothing, 13},
        {eImage_MaidServices_icon, eString_StoreUpgrades, 20},
        {eImage_Pets_icon, eString_StorePets, 21},
    },
    {
        {eImage_sale_icon, eString_StoreFurniture1, 3},
        {eImage_living_icon_288, eString_StoreFurniture2, 4},
        {eImage_dining_icon, eString_StoreFurniture3, 5},
        {eImage_bedroom_icon, eString_StoreFurniture4, 6},
        {eImage_Appliances_icon, eString_StoreAppliances, 0},
        {eImage_outdoors_icon, eString_StoreFurniture5, 7},
        {eImage_accesories_icon, eString_StoreAccessories, 10},
        {eImage_toys_icon, eString_StoreFurniture6, 8},
    },
};

// Boost rows 7..10: the message when already owned and after buying.
struct BoostRow {
    int ownedMessage;
    int boughtMessage;
};
constexpr BoostRow kBoosts[] = {{eString_AlreadyAtMaxInterestRate, eString_InterestRateUpgrade},
                                {eString_HaveFoodClubAlready, eString_FoodClubJoined},
                                {eString_HaveHealthPlanAlready, eString_HealthPlanJoined},
                                {eString_HaveLuckyRockAlready, eString_YouHaveALuckyRock}};

// Renovations 225..234: reaction activity, crew activity, the walk map's kind
// replacement (six values) and the yard effect.
struct Renovation {
    int reaction;
    int crew;
    int replace[6];
    int effect;
};
// Renovate indexes this by item minus 225, so the entries must stay in item order: item 227 reads
// entry 2, the west room with effect 69.
constexpr Renovation kRenovations[] = {
    {eActivity_WatchDeckWorkers, eActivity_BuildDeck, {16, 6, 0, 1, 61, 51}, 61},
    {eActivity_WatchWestAuxiliaryRoomWorkers, eActivity_BuildWestAuxiliaryRoom, {8, 7, 0, 1, 55, 107}, 68},
    {eActivity_WatchWestRoomRenovation, eActivity_RenovateWestRoom, {10, 7, 0, 1, 52, 108}, 69},
    {eActivity_WatchBedroom1Workers, eActivity_BuildBedroom1, {15, 7, 0, 1, 53, 49}, 65},
    {eActivity_WatchBedroom2Workers, eActivity_BuildBedroom2, {14, 7, 0, 1, 59, 105}, 66},
    {eActivity_WatchSecondBathroomWorkers, eActivity_BuildSecondBathroom, {13, 7, 0, 1, 58, 106}, 67},
    {eActivity_WatchSmallCentralRoomWorkers, eActivity_BuildSmallCentralRoom, {12, 7, 0, 1, 57, 48}, 64},
    {eActivity_WatchLargeCentralRoomWorkers, eActivity_BuildLargeCentralRoom, {9, 7, 0, 1, 54, 53}, 63},
    {eActivity_WatchLargeNorthRoomWorkers, eActivity_BuildLargeNorthRoom, {11, 7, 0, 1, 56, 52}, 62},
    {eActivity_WatchRearDeckWorkers, eActivity_BuildRearDeck, {17, 6, 0, 1, 62, 109}, 70},
};
// The effects of all ten entries above, listed once more so they can be stopped together. A new
// renovation needs its effect here as well.
constexpr int kRenovationEffects[] = {61, 68, 69, 65, 66, 67, 64, 63, 62, 70};

// Lotto: the draw below each bound wins the prize beside it.
struct LottoPrize {
    int below;
    int prize;
};
// The bounds are cumulative and must rise, since the first one above the draw wins. Out of 10000
// draws, 1 wins 50000, the next 2 win 25000, then 20 win 5000, 200 win 1000 and 500 win 750.
constexpr LottoPrize kLottoPrizes[] = {{1, 50000}, {3, 25000}, {23, 5000}, {223, 1000}, {723, 750}};

constexpr int kGroceryAchievements[] = {25, 26, 27};
constexpr int kAdoptionAchievements[] = {12, 13};

// A setting of 999 or more is a paused clock with the speed added on top: 1009 is speed 10,
// paused.
constexpr int kPausedSpeed = 999;
constexpr int kNormalSpeed = 10;
constexpr int64_t kWarpSecondsPerStep = 3660;
constexpr float kWarpCap = 750.0f;
constexpr uint32_t kServiceSeconds = 3600;
// A given value with the coin icon beside it (bit 2 carries nothing).
constexpr int kPriceFlags = 14;

CStoreLinks& L() { return CStoreLinks::Get(); }

// All these ranges include both ends. Groceries are the items the food pantry halves and the ones
// that count towards the grocery achievements.
bool IsGrocery(int item) { return item >= 4 && item <= 11; }
bool IsMedicine(int item) { return item >= 24 && item <= 33; }
bool IsHouseObject(int item) { return item >= CItemCatalog::kFirstKind && item <= CItemCatalog::kLastKind; }
bool IsSpecialItem(int item) { return item >= CItemCatalog::kFirstUpgrade && item <= CItemCatalog::kLastItem; }
// In these two categories a purchase acts on the selected villager, whatever the item's number
// would otherwise trigger.
bool IsVillagerCategory(int category) { return category == 18 || category == 19; }

// The game state's selected villager, as the catalogue sees it; false when none.
bool SelectedVillager(std::string* name, int* level) {
    // Both outputs are optional. The result is false, with the outputs untouched, when the hook is
    // not connected or reports no selection.
    CSelectedVillagerFacts facts;
    const auto& ask = CItemCatalogLinks::Get().selectedVillager;
    if (!ask || !ask(&facts)) return false;
    if (level) *level = facts.careerLevel;
    if (name) *name = L().villagerName ? L().villagerName() : std::string();
    return true;
}

// Calls a hook only if it is connected, so an unconnected one is skipped without effect. Results
// are dropped; hooks whose answer matters are tested and called directly.
template <class F, class... A>
void Call(const F& f, A... args) {
    if (f) f(args...);
}

}  // namespace

// One shared set, created at the first call. Replacing a hook therefore takes effect for the scene
// at once.
CStoreLinks& CStoreLinks::Get() {
    static CStoreLinks links;
    return links;
}

CScrollingStoreScene::CScrollingStoreScene() : CPlaceholderScene("Store", 0xFF1E3250u) {
    const theGameState* state = theGameState::Peek();
    m_offsetX = state ? state->GetScreenOffsetX() : 0;
    m_title = std::make_unique<kivTextControl>(this, m_offsetX + 512, 35, "STORE", kivAlign_Centre,
                                               theStringTable::Font(eFont::Bold36), 1.0f);
    AddChild(m_title.get());
    m_done = theDialogParts::MakeButton(this, kDoneId, eImage_btn_orange, eSayDone, eFont::Bold36, kivColour_White);
    m_done->MoveTo(m_offsetX + 16, 733);
    AddChild(m_done.get());
    // Back is created here but not added as a child; ShowBack adds it once a category has been
    // opened.
    m_back = theDialogParts::MakeButton(this, kBackId, eImage_btn_orange, eSayBack, eFont::Bold36, kivColour_White);
    m_back->MoveTo(m_offsetX + 186, 733);
    m_bank = theDialogParts::MakeButton(this, kBankId, eImage_invisibleBankButton, eString_Bank, eFont::Bold36,
                                        kivColour_White);
    m_bank->SetLabelText(theStringTable::GetString(eString_Bank), nullptr);  // in the screen's own font
    m_bank->MoveTo(m_offsetX + 830, kBankY);
    m_bank->SetLabelOffset(20, -16);
    AddChild(m_bank.get());
    // Must come after the title is created, because SetCategory writes the category's name into
    // it.
    SetCategory(2);
}

// The controls are taken off the scene before their owning pointers destroy them, so the scene is
// not left with dead children.
CScrollingStoreScene::~CScrollingStoreScene() {
    for (kivControl* c : {static_cast<kivControl*>(m_title.get()), static_cast<kivControl*>(m_done.get()),
                          static_cast<kivControl*>(m_bank.get())})
        RemoveChild(c);
    // Back is a child only while it is shown.
    if (m_backVisible) RemoveChild(m_back.get());
    // The reply callback holds a raw pointer to this scene, so a request still under way must be
    // cancelled before the scene goes.
    if (m_promoSent)
        if (CWebService* service = CWebService::GetInstance()) service->Cancel(this);
}

// Lifts low happiness to a fixed floor before the random part is added. 10 gives 20 and so reaches
// 30, 24 gives 6 and also reaches 30, while 25 gives 30 and reaches 55. From 50 upwards the bonus
// is a flat 5.
int CScrollingStoreScene::TherapyBonus(int happiness) {
    if (happiness < 25) return 30 - happiness;
    if (happiness < 50) return 55 - happiness;
    return 5;
}

namespace {

// Looks the villager up afresh at each call, so no pointer is kept across purchases. Without a
// game state or a selection the answer is null.
CVillager* Selected() {
    theGameState* state = theGameState::Peek();
    if (!state || state->selectedVillager < 0) return nullptr;
    return g_VillagerManager.GetVillager(state->selectedVillager);
}

// Applies the service itself; the texts that go with it are chosen in RunVillagerService by the
// same item numbers.
void RunService(CVillager& v, int item) {
    switch (item) {
        case 267: v.LeaveHome(); break;
        case 268: v.dislikes.Clear(); break;
        case 269: {
            // The bonus is read from the happiness before the change. At happiness 40 it is 15,
            // and the random part comes on top of that.
            const int bonus = CScrollingStoreScene::TherapyBonus(v.needs.happiness);
            v.needs.AdjustHappiness(RandomInt(20) + bonus);
            break;
        }
        case 270: {
            // A negative topic means no like was added. A new like is removed from the dislikes,
            // so that one topic does not stand in both lists.
            const int32_t topic = v.likes.AddRandom();
            if (topic >= 0) v.dislikes.Remove(topic);
            break;
        }
        case 271: v.career.DoWorkShift(v, false, true); break;
        case 272: v.career.AssignRandomJob(); break;
        default: break;
    }
}

// With testOnly the event manager is only asked whether an event could happen, which the refusal
// check uses; the purchase then calls it without the flag. No manager counts as no event.
bool HouseEvent(bool testOnly) {
    CIslandEventManager* events = CIslandEventManager::Get();
    return events && events->TriggerHouseEvent(CScrollingStoreScene::Peek(), testOnly);
}

}  // namespace

// Fills the hooks with the real game. The lambdas capture nothing and look their objects up when
// called, so a game state created or replaced later is still found.
void CScrollingStoreScene::ConnectToGame() {
    CItemCatalogLinks& catalog = CItemCatalogLinks::Get();
    // An accessor that is already set is kept, unlike the store's own hooks below, which are
    // overwritten.
    if (!catalog.selectedVillager)
        catalog.selectedVillager = [](CSelectedVillagerFacts* out) {
            const CVillager* v = Selected();
            if (!v) return false;
            out->firstDislike = v->dislikes.Get(0);
            out->happiness = v->needs.happiness;
            out->likesFull = v->likes.IsFull();
            out->careerLevel = v->career.level;
            return true;
        };
    CStoreLinks& l = CStoreLinks::Get();
    l.villagerName = [] {
        const CVillager* v = Selected();
        return std::string(v ? v->identity.firstName : "");
    };
    l.villagerService = [](int item) {
        if (CVillager* v = Selected()) RunService(*v, item);
    };
    l.houseEventAvailable = [] { return HouseEvent(true); };
    l.triggerHouseEvent = [] { HouseEvent(false); };
    l.childPlacesLeft = [] { return g_VillagerManager.HasChildPlacesLeft(); };
    // Answers the new child's slot, or -1 if none could be made; Adopt pays the price back on a
    // negative answer. The child enters the family history only once it exists.
    l.spawnAdoptedChild = [] {
        const int slot = g_VillagerManager.SpawnVillager(1, -1, 60);
        const CVillager* child = slot >= 0 ? g_VillagerManager.GetVillager(slot) : nullptr;
        if (!child) return -1;
        g_FamilyHistory.AddChild(*child);
        return slot;
    };
    l.householdActivity = [](int a) { g_VillagerManager.StartActivityForHousehold(a, 7, 7, -1, nullptr, 0); };
    l.spawnVisitors = [](int a) { g_VillagerManager.SpawnVisitors(a); };
    l.renovationSpotReserved = [] {
        const theGameState* state = theGameState::Peek();
        return state && state->spotReservations[48] != -1;
    };
    // The six values come straight from a kRenovations entry; the third and fourth are flags
    // stored as 0 or 1.
    l.replaceKind = [](const int v[6]) { g_WalkMap.ReplaceKind(v[0], v[1], v[2] != 0, v[3] != 0, v[4], v[5]); };
    l.startEffect = [](int e) { g_Environment.StartEffect(e); };
    l.stopEffect = [](int e) { g_Environment.StopEffect(e); };
    l.updateSetProgress = [](int set) { theCollectionSets::Get().UpdateSetProgress(set); };
    l.addHouseObject = [](int kind) { g_furnitureManager.AddObject(kind); };
    // A new piece of furniture waits in the storage strip, which only decorating shows.
    l.decorMode = [] { return g_furnitureManager.decor.decorMode != 0; };
    l.setDecorMode = [](bool on) { g_Decorator.SetDecorMode(on); };
    l.speedSetting = [] {
        const theGameState* state = theGameState::Peek();
        return state ? state->speedSetting : 10;
    };
    l.setSpeedSetting = [](int speed) {
        if (theGameState* state = theGameState::Peek()) state->speedSetting = speed;
    };
    l.shiftStartTime = [](int64_t seconds) {
        if (theGameState* state = theGameState::Peek()) state->ShiftStartTime(seconds);
    };
    // The household ages by the whole warp at once, then the regular tick runs.
    l.warpCatchUp = [] {
        CLifeSimulation::AdvanceAges(true);
        if (theLifeSimulation* life = theLifeSimulation::GetInstance()) life->Tick();
    };
    l.gameNow = [] { return theGameClock::Get().Now(); };
    l.setMaidTime = [](uint32_t t) {
        if (theGameState* state = theGameState::Peek()) state->maidTime = t;
    };
    l.setGardenerTime = [](uint32_t t) {
        if (theGameState* state = theGameState::Peek()) state->gardenerTime = t;
    };
    l.requestTip = [](int tip, int context) { theTipManager::Get().RequestTip(tip, context, false); };
    l.showNextTip = [](int context) { theTipManager::Get().ShowNextTip(context, CScrollingStoreScene::Peek()); };
    l.setGameMode = [](int mode) {
        if (theGameState* state = theGameState::Peek()) state->SetGameMode(mode);
    };
    // The Health Plan is the family record's store byte, which also discounts medicines.
    l.healthPlan = [] {
        const theGameState* state = theGameState::Peek();
        return state && state->storeFlag != 0;
    };
    l.startHealthPlan = [] {
        if (theGameState* state = theGameState::Peek()) state->storeFlag = 1;
    };
    l.luckyRock = [] { return CCollectableItem::IsLucky(); };
    l.setLuckyRock = [] { CCollectableItem::SetLucky(true); };
    // Without a game state this reports failure, which Save then writes to the log.
    l.saveAll = [] {
        theGameState* state = theGameState::Peek();
        return state && state->SaveAll();
    };
}

// The position in the table is the category number, so an entry put in the middle would shift
// every title after it.
int CScrollingStoreScene::GetCategoryTitleId(int category) {
    // Categories 0..24 in order; anything else is "Store".
    static constexpr int kTitles[] = {eString_StoreAppliances, eString_StoreCareer, eString_StoreFurniture,
                                      eString_StoreFurniture1, eString_StoreFurniture2, eString_StoreFurniture3,
                                      eString_StoreFurniture4, eString_StoreFurniture5, eString_StoreFurniture6,
                                      eString_StoreFurniture7, eString_StoreAccessories, eString_StoreFurniture8,
                                      eString_StoreFurniture9, eString_StoreClothing, eString_StoreGroceriesMeds,
                                      eString_StoreGoodies, eString_StoreStore, eString_StoreHome, eString_Social,
                                      eString_Social, eString_StoreUpgrades, eString_StoreStore, eString_StoreCurrency,
                                      eString_StoreCategory, eString_FurnitureCategory};
    constexpr int count = static_cast<int>(sizeof kTitles / sizeof kTitles[0]);
    return category >= 0 && category < count ? kTitles[category] : eString_StoreStore;
}

// Switches what the list shows and returns it to the top at rest. It is also called with the
// current category after a purchase, to count the rows again when an item may have left the list.
void CScrollingStoreScene::SetCategory(int category) {
    m_category = category;
    // The coins list is not in the catalogue: it has the 7 packs and 4 boosts, 11 rows.
    if (category == kCoinsCategory) m_rows = kLastBoostRow + 1;
    else if (category == kMainChooser || category == kFurnitureChooser) m_rows = kChooserRows;
    else m_rows = std::max(0, g_itemCatalog.GetCategoryCount(category));
    if (m_title) m_title->SetText(theStringTable::GetString(GetCategoryTitleId(category)));
    m_velocity = 0.0f;
    m_scroll = 0;
    // The scroll range is the height of all rows plus the padding, less the 683 pixels of the
    // visible list. With rows of 114 pixels the 8 chooser rows give 912 + 77 - 683 = 306. A list
    // that fits gives a negative number and does not scroll.
    const int max = m_rows * kRowHeight + kListPad - (kListBottom - kListTop);
    m_maxScroll = max > 0 ? max : 0;
}

void CScrollingStoreScene::ShowBack(bool shown) {
    // Keeps the button from being added or removed twice, and keeps m_backVisible equal to whether
    // it is a child, which the destructor relies on.
    if (shown == m_backVisible) return;
    m_backVisible = shown;
    if (shown) AddChild(m_back.get());
    else RemoveChild(m_back.get());
}

int CScrollingStoreScene::ListLeft() const { return m_offsetX + 40; }
kivRect CScrollingStoreScene::ListRect() const { return {ListLeft(), kListTop, m_offsetX + 982, kListBottom}; }

// Counts the screen offset twice, so the corner lies beyond the margins on both sides: an offset
// of 100 puts its left edge at 1172 instead of 972.
bool CScrollingStoreScene::InHoldCorner(int x, int y) const {
    return kivrect::Holds(kivrect::WithFarEdges({972 + 2 * m_offsetX, 0, 1024 + 2 * m_offsetX, 51}), x, y);
}

// The category to return to is reset both on entering and on leaving. The rest of the input state
// is cleared only on entering, so a press cut short by an earlier visit cannot act now.
void CScrollingStoreScene::OnActivate(bool active) {
    m_returnCategory = kMainChooser;
    if (!active) return;
    ShowBack(false);
    m_velocity = 0.0f;
    m_scroll = 0;
    m_dragging = m_moved = m_pressInList = m_wasMoving = m_holding = false;
}

bool CScrollingStoreScene::OnKey(int type, int code, int character) {
    // Esc takes the same path as a click on Done.
    if (type == kivKey_Pressed && code == kivKey_Esc) return OnSystem(kivNotify_Clicked, kDoneId);
    return CPlaceholderScene::OnKey(type, code, character);
}

bool CScrollingStoreScene::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked) return false;
    switch (parameter) {
        case kDoneId:
            ReturnToHouse();
            return true;
        case kBankId: {
            CBankingDlg bank;
            bank.DoModal(this, false);
            return true;
        }
        case kBackId:
            // The categories opened from the furniture chooser go back to it and keep the Back
            // button. Any other category, the furniture chooser included, goes back to the main
            // chooser, where Back disappears.
            if (m_category == 0 || (m_category >= 3 && m_category <= 12)) {
                SetCategory(kFurnitureChooser);
            } else {
                ShowBack(false);
                SetCategory(kMainChooser);
            }
            return true;
        default: return false;
    }
}

// A press may start a corner hold or a drag, moves scroll the list, and the release decides
// whether it all was a click. Move events answer false, so they are reported as unhandled even
// while dragging.
bool CScrollingStoreScene::OnMouse(int type, int x, int y) {
    if (type == kivMouse_LeftDown) {
        m_holding = false;
        // A press in the corner starts only the hold and leaves the list alone.
        if (InHoldCorner(x, y)) {
            m_holdDeadline = (L().gameNow ? L().gameNow() : 0) + kHoldSeconds;
            m_holding = true;
            return true;
        }
        // Has to be read before the velocity is cleared below: a press that stops a gliding list
        // must not also buy what lies under it. Truncation makes a glide of less than one pixel a
        // frame count as standing still.
        m_wasMoving = static_cast<int>(m_velocity) != 0;
        if (m_maxScroll > 0) {
            m_velocity = 0.0f;
            m_moved = false;
            m_dragging = true;
            m_lastY = y;
        }
        m_pressInList = kivrect::Holds(kivrect::WithFarEdges(ListRect()), x, y);
        return true;
    }
    if (type == kivMouse_Move) {
        if (m_dragging) {
            // Moving up gives a positive velocity and scrolls towards the end. From 400 to 380
            // both scroll and velocity get 20; a jump of 200 pixels scrolls by 200 but leaves a
            // velocity of 120. Moves under 3 pixels still scroll but leave no glide.
            float v = static_cast<float>(m_lastY - y);
            if (v > -3.0f && v < 3.0f) v = 0.0f;
            m_velocity = std::clamp(v, -120.0f, 120.0f);
            m_scroll = std::clamp(m_scroll - (y - m_lastY), 0, m_maxScroll);
            m_lastY = y;
            m_moved = true;
        }
        // Leaving the corner ends the hold, and coming back does not resume it.
        if (m_holding && !InHoldCorner(x, y)) m_holding = false;
        return false;
    }
    if (type != kivMouse_LeftUp) return false;
    m_holding = false;
    m_dragging = false;
    // A click needs a press that began inside the list, with the list at rest and not dragged
    // since.
    const bool click = m_pressInList && !m_wasMoving && m_velocity == 0.0f && !m_moved;
    m_pressInList = false;
    if (!click) return true;
    const int left = ListLeft();
    int row = m_scroll / kRowHeight;
    // Walks the visible rows just as DrawRows does, so that clicks match the picture. With rows of
    // 114 pixels and a scroll of 250, the first is row 2 with its top at 85 - 22 = 63.
    for (int top = kListTop - m_scroll % kRowHeight; row < m_rows && top < kListBottom; ++row, top += kRowHeight) {
        // A row takes presses from column left + 8 to column left + 930, both included.
        if (kivrect::Holds({left + 8, top, left + 931, top + kRowHeight}, x, y)) {
            ClickRow(row);
            break;
        }
    }
    return true;
}

// The row is below m_rows, which SetCategory set to the table's width for the choosers, so the
// index stays inside the table.
void CScrollingStoreScene::ClickRow(int row) {
    if (m_category == kMainChooser) {
        ShowBack(true);
        SetCategory(kChoosers[0][row].target);
    } else if (m_category == kFurnitureChooser) {
        SetCategory(kChoosers[1][row].target);
    } else if (m_category == kCoinsCategory) {
        ClickCoinsRow(row);
    } else {
        ClickItem(g_itemCatalog.GetCategoryItem(m_category, row));
    }
}

// One frame of the glide after a release. A held list does not glide, it only follows the pointer.
void CScrollingStoreScene::Fling() {
    if (m_velocity == 0.0f || m_dragging) return;
    // Only whole pixels are moved while the velocity keeps its fraction: from 20 the steps are 20,
    // 19, 18. Below 1 the list stands still, and below 0.5 the velocity becomes 0.
    m_scroll += static_cast<int>(m_velocity);
    m_velocity *= 0.95f;
    if (m_velocity > -0.5f && m_velocity < 0.5f) m_velocity = 0.0f;
    m_scroll = std::clamp(m_scroll, 0, m_maxScroll);
}

void CScrollingStoreScene::CheckHold() {
    // Cleared before the dialog runs, otherwise the next update would find the deadline passed and
    // open it again.
    m_holding = false;
    RedeemCreditDlg dialog;
    dialog.DoModal(this, false);
    // Any result but 0 drops the code, and nothing is sent.
    if (dialog.GetResultValue() != 0) return;
    SetPromoCode(dialog.GetCode());
    StartPromoCode();
}

// Runs on every update that has no dialog to show. The tip is requested first and then shown, both
// under the store's own context.
void CScrollingStoreScene::RequestCategoryTip() {
    int tip = eTTipInfo22;
    switch (m_category) {
        case kFleaMarketCategory: tip = eTipFleaMarket; break;
        case kSaleCategory: tip = eTipFurnitureSale; break;
        case kCoinsCategory: tip = eTipIAP; break;
        case 20: tip = eTipUpgrades; break;
        default: break;
    }
    Call(L().requestTip, tip, kStoreMode);
    Call(L().showNextTip, kStoreMode);
}

void CScrollingStoreScene::Draw() {
    DrawBackground();
    const theGameState* state = theGameState::Peek();
    if (state && state->clearScreen)
        if (kivScreen* screen = kivScreen::GetInstance()) screen->FillRectColour({0, 0, 1023, 767}, kivColour_Black);
    if (theImageTable* images = theImageTable::GetInstance())
        if (kivImage* bg = images->GetImage(eImage_awards_bg))
            if (kivScreen* screen = kivScreen::GetInstance()) screen->DrawImage(bg, m_offsetX, 0);
    // The rows come before the shadow and the plates below, which are meant to lie over them.
    DrawRows();
    if (theImageTable* images = theImageTable::GetInstance()) {
        images->DrawImage(eImage_getMoreCoinsScrollShadow, ListLeft() + 10, kListTop, 1.0f, 100);
        images->DrawImage(eImage_main_no_comm, m_offsetX, 710, 1.0f, 100);
        if (m_backVisible) images->DrawImage(eImage_main_no_comm, m_offsetX + 181, 710, 1.0f, 100);
        images->DrawImage(eImage_BankButtonLabel, m_offsetX + 838, 736, 1.0f, 100);
    }
    theBankAccount::Get().DrawAmount(m_offsetX + 1015, 745, 0, kivColour_White, theStringTable::Font(eFont::Bold24),
                                     nullptr, 0.0f);
}

// The rows scroll under the title's plate: each is cut off at the list's edges.
void CScrollingStoreScene::DrawRows() {
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    const kivRect list = ListRect();
    // The first and last rows usually stick out of the list. The clip must be reset at the end, or
    // everything drawn later would be cut to the list as well.
    screen->SetClipRect(list.left, list.top, list.right, list.bottom);
    int row = m_scroll / kRowHeight;
    for (int top = kListTop - m_scroll % kRowHeight; row < m_rows && top < kListBottom; ++row, top += kRowHeight)
        DrawRow(list.left, top, row);
    // Only these two lists explain themselves when they are empty; other empty categories stay
    // blank.
    if (m_rows == 0 && (m_category == kFleaMarketCategory || m_category == kSaleCategory))
        DrawCentredText(
            theStringTable::GetString(m_category == kFleaMarketCategory ? eTipFleaMarket : eTipFurnitureSale),
            m_offsetX + 512, 281, eFont::Bold24);
    screen->ResetClipRect();
}

// Maps an unlock generation to one of eight frames: 2 gives frame 0 and 5 gives frame 3. Values
// below 2 use frame 0, and those above 9 use frame 7.
int CScrollingStoreScene::LockFrame(int unlockGeneration) { return std::clamp(unlockGeneration - 2, 0, 7); }

// Picks the name, description and sale word by category and draws them together at the end.
// Whatever stays null is left out, such as the description of a coin pack.
void CScrollingStoreScene::DrawRow(int x, int y, int row) {
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    // The name and the price are in the screen's own font; the description and the sale's
    // word in the smaller bold one.
    kivFont* font = theStringTable::Font(eFont::Bold24);
    kivFont* nameFont = screen->GetDefaultFont();
    const int textX = m_offsetX + 205;
    theImageTable* images = theImageTable::GetInstance();
    if (images) images->DrawImage(eImage_ScrollingStoreItemBox, x + 8, y, 1.0f, 100);
    // The item's picture spans x + 10 to x + 152 and y + 5 to y + 108, so its middle is at 81 and,
    // rounded down, 56.
    const int tickX = x + 81;  // the centre of the picture rectangle
    const int tickY = y + 56;
    const char* name = nullptr;
    const char* description = nullptr;
    const char* sale = nullptr;
    if (m_category == kCoinsCategory) {
        // Relies on the picture ids, and likewise the name ids, of the eleven rows being
        // consecutive.
        if (images) images->DrawImage(eImage_coins_level1 + row, x + 30, y + 11, 1.0f, 100);
        name = theStringTable::GetString(eString_CoinsLevel1 + row);
        if (row >= kFirstBoostRow) description = theStringTable::GetString(eString_BrokerageAccountDesc + row - kFirstBoostRow);
        if (IsBoostOwned(row) && images) images->DrawImageCentred(eImage_checkmark_red, tickX, tickY);
    } else if (m_category == kMainChooser || m_category == kFurnitureChooser) {
        const ChooserRow& c = kChoosers[m_category == kMainChooser ? 0 : 1][row];
        if (images) images->DrawImageFrame(c.image, 0, x + 30, y + 11, 1.0f, 100);
        name = theStringTable::GetString(c.name);
    } else {
        const int item = g_itemCatalog.GetCategoryItem(m_category, row);
        g_itemCatalog.DrawItemInRect(x + 10, y + 5, x + 152, y + 108, item);
        bool halved = false;
        // Uses the same calculation as the purchase, so the price shown is the price charged.
        const int price = GetItemPrice(item, &halved);
        theBankAccount::Get().DrawAmount(ListLeft() + 920, y + 8, kPriceFlags, kivColour_White, nullptr,
                                         theStringTable::GetString(eString_Price), static_cast<float>(price));
        name = theStringTable::GetString(CItemCatalog::GetShortDescId(item));
        description = theStringTable::GetString(CItemCatalog::GetLongDescId(item));
        int offLabel = halved ? eString_SalePrice : 0;
        // The plan's word replaces the half-price word if both would apply.
        if (IsMedicine(item) && L().healthPlan && L().healthPlan()) offLabel = eString_MedsSalePrice;
        if (offLabel) sale = theStringTable::GetString(offLabel);
        // A red tick marks stock of 0, but only for items below the first kind of house object.
        // The lock is drawn only when there is no tick, and it picks its frame by the generation
        // that unlocks the item.
        if (item < CItemCatalog::kFirstKind && g_itemCatalog.GetStock(item) == 0) {
            if (images) images->DrawImageCentred(eImage_checkmark_red, tickX, tickY);
        } else if (g_itemCatalog.IsLocked(item) && images) {
            images->DrawImageFrame(eImage_locked, LockFrame(g_itemCatalog.GetUnlockLevel(item)), x + 122, y + 62, 1.0f, 100);
        }
    }
    if (name) screen->DrawText(name, textX, y + 8, kivColour_White, nameFont);
    // The smaller word 4 rows lower stands on the name's line.
    if (name && sale && nameFont && font)
        screen->DrawText(sale, textX + nameFont->GetTextWidth(name, 1.0f) + kOffGap, y + 12, kSaleColour, font);
    if (description && font) screen->DrawJustifiedText(description, textX, y + 35, 716, kivColour_White, font, false);
}

// ---- Price and refusals --------------------------------------------------------------------

int CScrollingStoreScene::GetItemPrice(int item, bool* halved) const {
    int price = g_itemCatalog.GetPrice(item);
    const bool half = m_category == kSaleCategory || (IsGrocery(item) && theFoodPantry::Get().IsSubscribed());
    // Integer division rounds an odd price down: 75 becomes 37. The two reasons for halving do not
    // add up to a quarter.
    if (half) price /= 2;
    if (halved) *halved = half;
    int level = 0;
    // Item 271 costs one base price more for each career level: level 3 pays four times the base.
    if (item == 271 && SelectedVillager(nullptr, &level)) {
        // A villager who never worked trains at the base price, not for free.
        price *= (level < 0 ? 0 : level) + 1;
    }
    return price;
}

// Returns the string id of the first reason found, or 0 if the item can be bought. The order
// decides which reason the player reads, so a lock comes before stock and space, and the money is
// looked at last.
int CScrollingStoreScene::GetRefusalReason(int item, int price, int* unlockLevel) const {
    if (g_itemCatalog.IsLocked(item)) {
        if (unlockLevel) *unlockLevel = g_itemCatalog.GetUnlockLevel(item);
        return 1605;
    }
    const int stock = g_itemCatalog.GetStock(item);
    if (item >= CItemCatalog::kFirstUpgrade) {
        // An unconnected event hook counts as no event and refuses the item. A missing child hook
        // lets the adoption through, and Adopt then deals with there being no child.
        if (item == 273 && !(L().houseEventAvailable && L().houseEventAvailable())) return 6;
        if (item == 275 && L().childPlacesLeft && !L().childPlacesLeft()) return 1708;
        if (stock == 0) return (item >= 268 && item <= 270) ? 1604 : 1600;
        // A service for the selected villager cannot be paid for with nobody selected.
        if (IsVillagerCategory(m_category) && item >= 267 && item <= 272 && !SelectedVillager(nullptr, nullptr))
            return 1604;
    } else if (stock != 0) {
        // Items up to 11 and medicines can be carried several times; the others are refused while
        // the bar holds one.
        if (item > 11 && !IsMedicine(item) && g_inventoryBar.Contains(item)) return 1599;
        if (!g_inventoryBar.HasFreeSlot()) return 1602;
    } else {
        return 1600;
    }
    // Interest that is due is credited first, so the player is judged by the full balance. Having
    // exactly the price is enough.
    theBankAccount::Get().ApplyInterest();
    if (theBankAccount::Get().GetBalance() < static_cast<float>(price)) return 1601;
    return 0;
}

// Shows the purchase dialog even for a refused item, with the reason in it. The item is stored in
// m_selected before the dialog, because BuySelected reads it from there.
void CScrollingStoreScene::ClickItem(int item) {
    const int price = GetItemPrice(item);
    // A negative price marks something that cannot be sold, and the click is ignored.
    if (price < 0) return;
    char priceText[32];
    std::snprintf(priceText, sizeof priceText, "$ %d", price);
    m_selected = item;
    int unlock = 0;
    const int reasonId = GetRefusalReason(item, price, &unlock);
    char reason[256] = "";
    // Only this text has a number to fill in, the generation that unlocks the item. Other reasons
    // are copied through %s, so a percent sign in them is harmless.
    if (reasonId == 1605)
        FormatNumberText(reason, sizeof reason, theStringTable::GetString(reasonId), unlock);
    else if (reasonId != 0)
        std::snprintf(reason, sizeof reason, "%s", theStringTable::GetString(reasonId));
    const char* why = reasonId ? reason : nullptr;
    int result = -1;
    if (L().runPurchaseDialog) {
        // A connected hook answers in place of the dialog with the same values: 0 to buy, 1 to get
        // more coins.
        result = L().runPurchaseDialog(item, priceText, why, price);
    } else {
        thePurchaseDialog dialog(CItemCatalog::GetShortDescId(item), CItemCatalog::GetLongDescId(item), priceText, why,
                                 item, price);
        dialog.DoModal(this, false);
        result = dialog.GetResultValue();
    }
    // Only a pressed Buy on an unrefused purchase pays; any other answer changes nothing.
    if (result == 0 && reasonId == 0) BuySelected();
    else if (result == 1) ShowCoinsCategory();
}

// Coin packs are not owned and can be bought again. Boosts whose hook is not connected count as
// not owned.
bool CScrollingStoreScene::IsBoostOwned(int row) const {
    switch (row) {
        // The tolerance absorbs rounding: a rate built up from steps of 0.02 may end slightly
        // under 0.1 and still has to count as the maximum.
        case 7: return theBankAccount::Get().GetRate() + 0.001f >= 0.1f;
        case 8: return theFoodPantry::Get().IsSubscribed();
        case 9: return L().healthPlan && L().healthPlan();
        case 10: return L().luckyRock && L().luckyRock();
        default: return false;
    }
}

void CScrollingStoreScene::ClickCoinsRow(int row) {
    if (row < 0 || row > kLastBoostRow) return;
    m_selected = row;
    if (IsBoostOwned(row)) {
        // Only rows 7 to 10 can be owned, so the index into kBoosts is valid here.
        ShowText(theStringTable::GetString(kBoosts[row - kFirstBoostRow].ownedMessage));
        return;
    }
    if (ShowMessageBoxStyled(this, eString_CoinsLevel1 + row, 1, theDialogParts::kBuyLabel, nullptr) == 0) BuySelected();
}

void CScrollingStoreScene::ShowCoinsCategory() {
    // Remembers where the player ran out of money, so that buying a pack leads back there. It must
    // be stored before SetCategory overwrites m_category.
    m_returnCategory = m_category;
    ShowBack(false);
    SetCategory(kCoinsCategory);
}

// ---- Buying --------------------------------------------------------------------------------

void CScrollingStoreScene::BuySelected() {
    // m_selected holds a row in the coins list but an item number elsewhere; the category tells
    // which.
    if (m_category == kCoinsCategory) BuyCoinsRow();
    else BuyCatalogItem();
}

void CScrollingStoreScene::BuyCoinsRow() {
    const int row = m_selected;
    if (row >= 0 && row < kPackRows) {
        theBankAccount::Get().AddMoney(static_cast<float>(kCoinPacks[row]), false);
        // Back was hidden when the coins list opened; it returns unless the category to go back to
        // is the main chooser, which has no Back.
        ShowBack(m_returnCategory != kMainChooser);
        SetCategory(m_returnCategory);
        Save();
        return;
    }
    if (row < kFirstBoostRow || row > kLastBoostRow) return;
    // Tested before anything changes, so an unconnected boost leads neither to a save nor to a
    // message saying it was bought.
    if ((row == 9 && !L().startHealthPlan) || (row == 10 && !L().setLuckyRock)) {
        kivLog::Write("Store: boost %d is not available", row);  // never report a boost that did nothing
        return;
    }
    switch (row) {
        case 7: theBankAccount::Get().RaiseRate(kBrokerageStep); break;
        case 8: theFoodPantry::Get().StartSubscription(); break;
        case 9: Call(L().startHealthPlan); break;
        default: Call(L().setLuckyRock); break;
    }
    // Saved before the message, which waits for the player.
    Save();
    ShowText(theStringTable::GetString(kBoosts[row - kFirstBoostRow].boughtMessage));
    ReturnToHouse();
}

// Expects the refusal check to have passed: the price is taken without looking at the balance.
// After that the item goes one of three ways, as a service, a house object or something for the
// inventory bar.
void CScrollingStoreScene::BuyCatalogItem() {
    const int item = m_selected;
    const int price = GetItemPrice(item);
    theBankAccount::Get().AddMoney(-static_cast<float>(price), false);
    if (IsGrocery(item))
        for (int id : kGroceryAchievements) theAchievements::Get().AddProgress(id, price);

    if (IsSpecialItem(item)) {
        // Recorded before the effect, because a failed adoption takes this record back with
        // OnItemReturned.
        g_itemCatalog.OnItemBought(item);
        ApplyPurchaseEffects();
    } else if (IsHouseObject(item)) {
        Call(L().addHouseObject, item);
        // Decorating is switched on only if it is off, so a second piece bought in the same visit
        // leaves the mode as it is.
        if (!(L().decorMode && L().decorMode())) Call(L().setDecorMode, true);
        // House objects are recorded as bought only when they come from the sale, and the list is
        // then counted again.
        if (m_category == kSaleCategory) {
            g_itemCatalog.OnItemBought(item);
            SetCategory(kSaleCategory);
        }
    } else {
        g_itemCatalog.OnItemBought(item);
        int trayItem = item;
        // These two groups go into the bar under a shared item: 18 to 20 become 73, and 21 to 23
        // become 74. The bar gets the kind of the shared item, not that of the one bought.
        if (item >= 18 && item <= 20) trayItem = 73;
        else if (item >= 21 && item <= 23) trayItem = 74;
        g_inventoryBar.AddItem(trayItem, g_itemCatalog.GetKind(trayItem));
    }

    // Decides where the player ends up. The flea market list is rebuilt, while the food list, the
    // lotto and house objects keep the store open for another purchase; everything else goes back
    // to the house.
    if (m_category == kFleaMarketCategory) SetCategory(kFleaMarketCategory);
    else if (m_category != kFoodCategory && item != 276 && !IsHouseObject(item)) ReturnToHouse();
    // Comes last, so the save holds the payment, the item and its effect together.
    Save();
}

void CScrollingStoreScene::ReturnToHouse() { Call(L().setGameMode, 0); }

void CScrollingStoreScene::Save() {
    // A missing hook is silent, while a failed save is only logged and does not undo the purchase.
    if (L().saveAll && !L().saveAll()) kivLog::Write("Store: the game could not be saved after a purchase");
}

// ---- Effects -------------------------------------------------------------------------------

void CScrollingStoreScene::SetMessage(int stringId) {
    std::snprintf(m_message, sizeof m_message, "%s", theStringTable::GetString(stringId));
}

void CScrollingStoreScene::SetMessageNumber(int stringId, int value) {
    FormatNumberText(m_message, sizeof m_message, theStringTable::GetString(stringId), value);
}

void CScrollingStoreScene::SetMessageWord(int stringId, const char* word) {
    FormatWordText(m_message, sizeof m_message, theStringTable::GetString(stringId), word);
}

// Runs the effect of the selected service or upgrade. The effects leave their text in m_message,
// which is emptied first, so an earlier purchase's text cannot appear again and an effect without
// text shows no box.
void CScrollingStoreScene::ApplyPurchaseEffects() {
    m_message[0] = '\0';
    const int item = m_selected;
    if (IsVillagerCategory(m_category)) {
        RunVillagerService(item);
    } else if (item >= 225 && item <= 234) {
        Renovate(item);
    } else if (item >= 235 && item <= 265) {
        // Three runs of items share this branch: 235 to 245 belong to set 1, 246 to 255 to set 0,
        // and 256 to 265 to set 2. Item 250, for example, starts activity 127 and updates set 0.
        const int activity = item <= 245 ? 126 : item <= 255 ? 127 : 128;
        const int set = item <= 245 ? 1 : item <= 255 ? 0 : 2;
        Call(L().householdActivity, activity);
        Call(L().updateSetProgress, set);
    } else if (item == 273) {
        Call(L().triggerHouseEvent);
    } else if (item == 274) {
        TimeWarp();
    } else if (item == 275) {
        Adopt();
    } else if (item == 276) {
        Lotto();
    } else if (item == 277 || item == 278) {
        const bool maid = item == 277;
        Call(L().spawnVisitors, maid ? 401 : 402);
        const uint32_t now = L().gameNow ? L().gameNow() : 0;
        // The time stored is the end of the service, 3600 seconds from now, not its start.
        Call(maid ? L().setMaidTime : L().setGardenerTime, now + kServiceSeconds);
        SetMessage(maid ? eString_MaidServiceStarted : eString_GaredningServiceStarted);
        if (maid) Call(L().requestTip, eTTipInfo12, 0);
    }
    if (m_message[0] != '\0') ShowText(m_message);
}

void CScrollingStoreScene::RunVillagerService(int item) {
    // The name is fetched before the service runs, because item 267 makes the villager leave home
    // and the text still needs it.
    std::string name;
    if (!SelectedVillager(&name, nullptr)) return;
    Call(L().villagerService, item);
    switch (item) {
        case 267: SetMessageWord(eString_BoardingSchoolCompleted, name.c_str()); break;
        case 268: SetMessage(eString_DesensitizationCompleted); break;
        case 269: SetMessageWord(eString_PsychotherapyCompleted, name.c_str()); break;
        case 270: SetMessageWord(eString_HigerLearningCompleted, name.c_str()); break;
        case 272: SetMessageWord(eString_CareerChangeCompleted, name.c_str()); break;
        // Item 271 arrives here: the villager works a shift and no text is shown.
        default: break;
    }
}

void CScrollingStoreScene::StopRenovationEffects() {
    for (int effect : kRenovationEffects) Call(L().stopEffect, effect);
}

// Sends the household to watch and the crew to work, changes the walk map and starts the effect.
// The item must lie in 225 to 234, which the caller has checked.
void CScrollingStoreScene::Renovate(int item) {
    const Renovation& r = kRenovations[item - 225];
    Call(L().householdActivity, r.reaction);
    // Effects of earlier work are stopped while the spot is still reserved. This has to come
    // before the new effect starts, or it would be stopped too.
    if (L().renovationSpotReserved && L().renovationSpotReserved()) StopRenovationEffects();
    Call(L().spawnVisitors, r.crew);
    if (L().replaceKind) L().replaceKind(r.replace);
    Call(L().startEffect, r.effect);
}

// Moves the game's start time back and lets deliveries, ages and the regular tick catch up. At
// speed 10 the shift is 10 * 3660 = 36600 seconds.
void CScrollingStoreScene::TimeWarp() {
    const int setting = L().speedSetting ? L().speedSetting() : kNormalSpeed;
    // Takes the pause off to get the speed: 1009 gives 10, and 999 gives 0, which the next line
    // replaces with 10.
    int speed = setting >= kPausedSpeed ? setting - kPausedSpeed : setting;
    if (speed <= 0) speed = kNormalSpeed;  // a paused clock still warps at normal speed
    theBankAccount& bank = theBankAccount::Get();
    // Interest due before the warp is credited first, so it does not use up the 750 that the warp
    // may earn. A balance of 1000 after this can end at 1750 at most.
    bank.ApplyInterest();
    const float cap = bank.GetBalance() + kWarpCap;
    Call(L().shiftStartTime, -static_cast<int64_t>(speed) * kWarpSecondsPerStep);
    // The catch-up runs at the plain speed, without the pause. The player's own setting, pause
    // included, is put back at the end.
    Call(L().setSpeedSetting, speed);
    theFoodPantry::Get().CatchUpDeliveries();
    Call(L().warpCatchUp);
    bank.ApplyInterest();
    // Only a balance above the limit is changed; a smaller gain, or a loss, stays as it is.
    if (bank.GetBalance() > cap) bank.SetBalance(cap);
    Call(L().setSpeedSetting, setting);
    SetMessage(eString_TimeWarpCompleted);
}

void CScrollingStoreScene::Adopt() {
    const int child = L().spawnAdoptedChild ? L().spawnAdoptedChild() : -1;
    if (child < 0) {
        // Nobody could join the family: the price goes back and nothing is recorded.
        theBankAccount::Get().AddMoney(static_cast<float>(GetItemPrice(275)), false);
        g_itemCatalog.OnItemReturned(275);
        SetMessage(eSayTooManyKids);
        return;
    }
    for (int id : kAdoptionAchievements) theAchievements::Get().AddProgress(id, 1);
    SetMessage(eString_AdoptionCompleted);
}

// The ticket is already paid for. One draw decides the money prize, and if it wins nothing a
// second draw may still give groceries.
void CScrollingStoreScene::Lotto() {
    const int r = RandomInt(10000);
    // A draw of 100 passes the bounds 1, 3 and 23 and stops at 223, which pays 1000.
    for (const LottoPrize& p : kLottoPrizes) {
        if (r < p.below) {
            theBankAccount::Get().AddMoney(static_cast<float>(p.prize), true);
            SetMessageNumber(eString_LottoWinnings, p.prize);
            return;
        }
    }
    const int chance = RandomInt(100);
    // Draws from 723 to 4055 can win here, and only about half of them do. With a full inventory
    // bar there is no prize, so nothing is handed out that has no place.
    if (chance < 50 && r < 4056 && g_inventoryBar.HasFreeSlot()) {
        const int grocery = 4 + RandomInt(4);
        g_inventoryBar.AddItem(grocery, g_itemCatalog.GetKind(grocery));
        SetMessage(eString_WonABagOfGroceries);
        return;
    }
    SetMessage(eString_NotAWinner);
}

// ---- Promo codes ---------------------------------------------------------------------------

void CScrollingStoreScene::SetPromoCode(const char* code) {
    std::snprintf(m_promoCode, sizeof m_promoCode, "%s", code ? code : "");
}

void CScrollingStoreScene::StartPromoCode() {
    CWebService* service = CWebService::GetInstance();
    // Set even if sending fails. The destructor then cancels whatever may be under way for this
    // scene.
    m_promoSent = true;
    if (!service || !service->RedeemPromoCode(m_promoCode, CWebService::kGameWord, &CScrollingStoreScene::OnPromoCodeReply, this))
        kivLog::Write("Store: the code could not be sent");
}

// Static, because the service takes a plain function and hands the scene back as context. It
// credits the reward at once but only stores the text; Update shows it later from the scene's own
// frame.
void CScrollingStoreScene::OnPromoCodeReply(const char* type, int32_t value, void* context) {
    auto* scene = static_cast<CScrollingStoreScene*>(context);
    if (!scene) return;
    char text[kMessageSize];
    // The default text. A missing or unknown type, or a reward without a positive value, leaves it
    // in place.
    const char* problem =
        "There was a problem redeeming the code.\nMake sure you are connected to the internet and try again.";
    std::snprintf(text, sizeof text, "%s", problem);
    if (type && std::strcmp(type, "invalid") == 0) {
        std::snprintf(text, sizeof text, "%s", "The code that was entered is not valid.");
    } else if (type && std::strcmp(type, "coins") == 0 && value > 0) {
        theBankAccount::Get().AddMoney(static_cast<float>(value), false);
        std::snprintf(text, sizeof text, "%d coins have been added to your balance.", value);
    } else if (type && std::strcmp(type, "brokerage") == 0 && value > 0) {
        // One step per unit, never past the account's maximum rate.
        for (int32_t i = 0; i < value && theBankAccount::Get().GetRate() + 0.001f < 0.1f; ++i)
            theBankAccount::Get().RaiseRate(kBrokerageStep);
        std::snprintf(text, sizeof text, "Your brokerage has increased your interest rate by %d%%", value);
    }
    // A later reply replaces one that was not shown yet.
    scene->m_pendingMessage = text;
}

void CScrollingStoreScene::ShowPendingMessage() {
    // Nothing to show, so no empty box is opened.
    if (m_pendingMessage.empty()) return;
    // The text is moved out and the member cleared before the box opens, so a reply that arrives
    // while it is up is kept for the next update.
    const std::string text = std::move(m_pendingMessage);
    m_pendingMessage.clear();
    ShowText(text.c_str());
}

void CScrollingStoreScene::ShowText(const char* text) {
    // A connected hook takes the text in place of the message box.
    if (L().showMessage) L().showMessage(text);
    else ShowMessageBoxText(this, text, 0, false);
}

// Does at most one modal thing per frame: a waiting message goes first, then the corner hold. Tips
// and gliding wait for a frame that has neither.
void CScrollingStoreScene::Update() {
    if (!m_pendingMessage.empty()) {
        ShowPendingMessage();
        return;
    }
    // A release or a move out of the corner clears m_holding, so only an unbroken press gets past
    // its deadline. Without a clock hook the hold does nothing.
    if (m_holding && L().gameNow && L().gameNow() > m_holdDeadline) {
        CheckHold();
        return;
    }
    RequestCategoryTip();
    Fling();
}
