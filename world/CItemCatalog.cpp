/*
 * Keeps the store's stock, owned upgrades, outfit looks and timed offers, and answers price, lock,
 * category and icon questions about item ids and object kinds. Item facts come from catalogue
 * records; facts about kinds and villagers come through the links, with fallbacks for unset ones.
 * The mutable state travels as one fixed block through Transfer for both loading and saving, and
 * Reset fills it for a new game. A shop page asks GetCategoryCount first, which renews expired
 * offers, and then GetCategoryItem, which for offers only reads what is there. Purchase runs its
 * checks, takes the money and passes the id to OnItemBought.
 */
#include "world/CItemCatalog.h"

#include <climits>
#include <cstring>
#include <iterator>

#include "core/theBankAccount.h"
#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivImage.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivRecordStream.h"
#include "engine/kivScreen.h"
#include "services/theImageTable.h"
#include "services/theStringIds.h"
#include "world/CatalogItemRecord.h"

CItemCatalog g_itemCatalog;

namespace {

// Block layout in the family record.
namespace Block {
// Each offset is the previous one plus the bytes of the field before it, so changing an entry
// count moves everything after it. Stock takes 225 entries of 4 bytes, which puts the owned flags
// at 900.
constexpr size_t kStock = 0;
constexpr size_t kOwned = kStock + CItemCatalog::kStockEntries * 4;
constexpr size_t kOutfitLooks = kOwned + CItemCatalog::kOwnedEntries;
constexpr size_t kMaleLook = kOutfitLooks + CItemCatalog::kOutfitsOnSale * 4;
constexpr size_t kFemaleLook = kMaleLook + 4;
constexpr size_t kNextOutfitRefresh = kFemaleLook + 4;
constexpr size_t kDailyOffers = kNextOutfitRefresh + 4;
constexpr size_t kDailyCount = kDailyOffers + CItemCatalog::kMaxDailyOffers * 4;
constexpr size_t kNextDailyRefresh = kDailyCount + 4;
constexpr size_t kSpecialOffers = kNextDailyRefresh + 4;
constexpr size_t kSpecialCount = kSpecialOffers + CItemCatalog::kMaxSpecialOffers * 4;
constexpr size_t kNextSpecialRefresh = kSpecialCount + 4;
constexpr size_t kEnd = kNextSpecialRefresh + 4;
}  // namespace Block
// These pin the saved layout at compile time. A change to an entry count that would shift a field
// stops the build instead of making existing blocks read wrongly.
static_assert(Block::kOwned == 900);
static_assert(Block::kOutfitLooks == 1104);
static_assert(Block::kMaleLook == 1128 && Block::kFemaleLook == 1132);
static_assert(Block::kNextOutfitRefresh == 1136);
static_assert(Block::kDailyOffers == 1140 && Block::kDailyCount == 1152 && Block::kNextDailyRefresh == 1156);
static_assert(Block::kSpecialOffers == 1160 && Block::kSpecialCount == 1180);
static_assert(Block::kNextSpecialRefresh == 1184);
static_assert(Block::kEnd == CItemCatalog::kBlockSize);

// The looks drawn by DrawLook and the looks accepted by Validate share this range, 0..49. Widening
// one without the other would make a saved block fail its own check.
constexpr int kLookRows = 50;
// The three periods are 4, 24 and 6 hours. The first two are compared with GameNow and the last
// with PlayNow, so a deadline from one clock must not be tested against the other.
constexpr uint32_t kOutfitRefreshSeconds = 14400;   // game seconds
constexpr uint32_t kDailyRefreshSeconds = 86400;    // game seconds
constexpr uint32_t kSpecialRefreshSeconds = 21600;  // play-clock seconds

// ---- Store categories ---------------------------------------------------------------

constexpr int16_t kGeneralAppliances[] = {479, 459, 498, 499, 429, 432, 430, 431,
                                          490, 461, 463, 500, 512, 515, 519};
constexpr int16_t kCareer[] = {
    240, 242, 237, 243, 239, 241, 238, 245, 235, 236, 244,  // office
    252, 247, 253, 254, 250, 246, 251, 248, 249, 255,       // kitchen
    265, 262, 263, 261, 257, 258, 259, 264, 256, 260,       // workshop
};
constexpr int16_t kFurniture[] = {
    506, 507, 508, 509, 510, 445, 446, 447, 448, 449, 451, 452, 453, 450, 466, 468, 467, 469, 470, 433,
    438, 439, 440, 441, 442, 443, 436, 437, 434, 435, 471, 472, 462, 473, 474, 475, 476, 498, 499, 479,
    459, 486, 487, 488, 489, 529, 530, 531, 532, 503, 504, 458, 454, 455, 525, 526, 527, 528, 537, 538,
    539, 540, 456, 457, 477, 478, 502, 480, 481, 482, 483, 484, 485, 429, 430, 431, 432,
};
constexpr int16_t kLivingRoom[] = {
    445, 446, 447, 448, 449, 451, 452, 453, 450, 506, 507, 508, 509, 510, 468, 467, 469, 470, 609, 610,
    466, 611, 608, 605, 587, 503, 504, 595, 455, 604, 586, 486, 487, 488, 489, 529, 530, 531, 532, 600,
    601, 602, 603, 537, 538, 539, 540, 557, 558, 559, 560, 561, 498, 499, 550, 556, 563, 567, 568,
};
constexpr int16_t kDiningRoom[] = {473, 476, 471, 474, 472, 475, 462, 511, 454, 455, 606, 589};
constexpr int16_t kBedroom[] = {
    433, 438, 439, 440, 441, 442, 443, 436, 437, 434, 435, 594, 596, 597, 615, 616, 619, 620, 590,
    591, 612, 613, 614, 592, 593, 617, 618, 607, 607, 588, 458, 455, 525, 526, 527, 528, 549,
};
constexpr int16_t kOutdoors[] = {481, 429, 430, 431, 432, 480, 565, 482, 483, 484, 485, 570};
constexpr int16_t kToys[] = {456, 457, 477, 552, 585, 553, 562, 564, 554, 478, 502,
                             480, 460, 551, 482, 555, 566, 569, 484, 483, 505};
constexpr int16_t kWallHanging[] = {506};
constexpr int16_t kAccessories[] = {
    479, 459, 444, 461, 463, 464, 465, 490, 491, 492, 493, 494, 495, 496, 497, 500,
    501, 512, 513, 514, 515, 516, 517, 518, 519, 520, 521, 522, 523, 524, 533, 534,
    535, 536, 541, 542, 543, 544, 505, 550, 556, 563, 567, 568, 598, 599, 621,
};
// The two outfit groups alternate by tier: 18 and 21 share a tier, then 19 and 22, then 20 and 23.
// The ids stay fixed; what changes over time is the look behind each one.
constexpr int16_t kClothing[] = {18, 21, 19, 22, 20, 23};
constexpr int16_t kFoodAndMedicine[] = {4, 5, 6, 7, 8, 9, 10, 11, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
constexpr int16_t kHomeRenovation[] = {225, 226, 227, 228, 229, 230, 231, 232, 233, 234};
constexpr int16_t kUpgradesWithJob[] = {268, 269, 270, 271, 272};
constexpr int16_t kUpgradesWithoutJob[] = {267, 268, 269, 270};
constexpr int16_t kSpecialUpgrades[] = {273, 274, 275, 277, 278, 276};
constexpr int16_t kPetsAndBowls[] = {621, 571, 572, 573, 574, 575, 576, 577, 578, 579, 580, 582, 584};

// Fixed lists are shown in source order. Rebuilt lists are sorted by unlock state into
// m_selection. Daily and Specials read the offers in m_state and have no source list. None has no
// entries at all.
enum eListKind { eList_Fixed, eList_Rebuilt, eList_Daily, eList_Specials, eList_None };

struct CategoryDef {
    int title;  // string id
    eListKind list;
    const int16_t* source;
    int count;
};

// Expands to the pointer and the element count together, so a row's count follows its array when
// ids are added or removed.
#define KIV_LIST(a) a, static_cast<int>(std::size(a))
// title, list kind, source list, count
constexpr CategoryDef kCategories[CItemCatalog::kCategoryCount] = {
    {eString_StoreAppliances, eList_Rebuilt, KIV_LIST(kGeneralAppliances)},  // 0 "General Appliances"
    {eString_StoreCareer, eList_Rebuilt, KIV_LIST(kCareer)},                 // 1 "Career", three blocks
    {eString_StoreFurniture, eList_Fixed, KIV_LIST(kFurniture)},             // 2 "Furniture and Accessories"
    {eString_StoreFurniture1, eList_Daily, nullptr, 0},                      // 3 "On Sale"
    {eString_StoreFurniture2, eList_Rebuilt, KIV_LIST(kLivingRoom)},         // 4 "Living Room"
    {eString_StoreFurniture3, eList_Rebuilt, KIV_LIST(kDiningRoom)},         // 5 "Dining Room"
    {eString_StoreFurniture4, eList_Rebuilt, KIV_LIST(kBedroom)},            // 6 "Bedroom"
    {eString_StoreFurniture5, eList_Rebuilt, KIV_LIST(kOutdoors)},           // 7 "Outdoors"
    {eString_StoreFurniture6, eList_Rebuilt, KIV_LIST(kToys)},               // 8 "Toys"
    {eString_StoreFurniture7, eList_Fixed, KIV_LIST(kWallHanging)},          // 9 "Wall Hangings"
    {eString_StoreAccessories, eList_Rebuilt, KIV_LIST(kAccessories)},       // 10 "Accessories"
    {eString_StoreFurniture8, eList_Fixed, KIV_LIST(kWallHanging)},          // 11 "Toys"
    {eString_StoreFurniture9, eList_Fixed, KIV_LIST(kWallHanging)},          // 12 "Outdoors"
    {eString_StoreClothing, eList_Fixed, KIV_LIST(kClothing)},               // 13 "Clothing"
    {eString_StoreGroceriesMeds, eList_Fixed, KIV_LIST(kFoodAndMedicine)},   // 14 "Food and Medicine"
    {eString_StoreGoodies, eList_Specials, nullptr, 0},                      // 15 "Flea Market"
    {0, eList_None, nullptr, 0},                                             // 16
    {eString_StoreHome, eList_Rebuilt, KIV_LIST(kHomeRenovation)},           // 17 "Home Renovation"
    {eString_Social, eList_Fixed, KIV_LIST(kUpgradesWithJob)},               // 18 "Upgrades!"
    {eString_Social, eList_Fixed, KIV_LIST(kUpgradesWithoutJob)},            // 19 "Upgrades!"
    {eString_StoreUpgrades, eList_Fixed, KIV_LIST(kSpecialUpgrades)},        // 20 "Special Upgrades"
    {0, eList_Rebuilt, KIV_LIST(kPetsAndBowls)},                             // 21 pets and bowls
};
#undef KIV_LIST

// Evaluated at compile time. The first test keeps every list within the room of a selection; the
// exact counts catch an id dropped or added by accident, so a deliberate change to one of those
// lists must also change its number here.
constexpr bool CategoriesFit() {
    for (const CategoryDef& c : kCategories)
        if (c.count > CItemCatalog::kMaxCategoryLength) return false;
    return kCategories[0].count == 15 && kCategories[1].count == 31 && kCategories[2].count == 77 &&
           kCategories[4].count == 59 && kCategories[5].count == 12 && kCategories[6].count == 37 &&
           kCategories[7].count == 12 && kCategories[8].count == 21 && kCategories[10].count == 47 &&
           kCategories[21].count == 13;
}
static_assert(CategoriesFit());

// Category 1 is sorted in three blocks so that each career keeps its own items together.
struct SortBlock {
    // Position of the block's first entry, counted from the start of the category list.
    int first;
    int count;
};
// The blocks must join without gaps and cover all 31 career entries: 0..10, 11..20 and 21..30. A
// position left out would never be written by BuildSelection and would stay 0.
constexpr SortBlock kCareerBlocks[] = {{0, 11}, {11, 10}, {21, 10}};

// Categories whose house objects may go on daily sale.
constexpr int kDailySourceCategories[] = {4, 6, 5, 7, 10, 8};

// Flea-market candidates, in the order they are considered.
constexpr int16_t kSpecialCandidates[] = {38, 12, 13, 14, 15, 16, 17, 34, 35, 42, 43, 44, 45, 58, 36, 37, 39, 40,
                                          41, 52, 53, 54, 65, 66, 68, 69, 63, 55, 56, 57, 51, 59, 60, 62, 64, 266};
static_assert(std::size(kSpecialCandidates) == 36);

bool IsSpecialCandidate(int id) {
    for (int16_t c : kSpecialCandidates)
        if (c == id) return true;
    return false;
}

// A count of 0 skips the loop, so rows with a null source can be passed as well.
bool InList(const int16_t* list, int count, int id) {
    for (int i = 0; i < count; ++i)
        if (list[i] == id) return true;
    return false;
}

bool IsDailySourceKind(int kind) {
    for (int cat : kDailySourceCategories)
        if (InList(kCategories[cat].source, kCategories[cat].count, kind)) return true;
    return false;
}

// Kept out of the daily sale. Kind 621 is listed with the pets in category 21 but lies outside
// this range, and category 10 makes it a daily source.
bool IsPetKind(int kind) { return kind >= 571 && kind <= 584; }
bool IsKind(int id) { return id >= CItemCatalog::kFirstKind && id <= CItemCatalog::kLastKind; }
// Id 0 has a record but is not an item, so lookups on it give 0 instead of that record's values.
bool IsItem(int id) { return id >= 1 && id <= CItemCatalog::kLastItem; }
// Also the guard for indexing m_state.stock, which is addressed by the id itself.
bool IsConsumable(int id) { return id >= 1 && id < CItemCatalog::kFirstUpgrade; }
// Also the guard for indexing m_state.owned, which is addressed by id - kFirstUpgrade.
bool IsUpgrade(int id) { return id >= CItemCatalog::kFirstUpgrade && id <= CItemCatalog::kLastItem; }

// Ids without a record get record 0, so callers can use the reference without a test. Record 0
// must therefore exist.
const CatalogItemRecord& Record(int id) {
    const CatalogItemRecord* r = GetCatalogItemRecord(id);
    return r ? *r : *GetCatalogItemRecord(0);
}

// ---- Links, falling back to the subsystems themselves ---------------------------------

const CItemCatalogLinks& L() { return CItemCatalogLinks::Get(); }

// The result type is that of the fallback, so a link's answer is converted to it. The fallback is
// evaluated before the call, whether or not the link is set.
template <class R, class F, class... A>
R Ask(const F& f, R fallback, A... args) {
    return f ? f(args...) : fallback;
}

int GenerationCount() { return Ask(L().generationCount, 0); }

// Tests the link itself instead of using Ask, because Ask would read the real clock even when the
// link is there to replace it.
uint32_t PlayNow() { return L().playNow ? L().playNow() : theGameClock::PlayClockNow(); }
uint32_t GameNow() { return L().gameNow ? L().gameNow() : theGameClock::Get().Now(); }

// The link wins when set. Without a game state there is no discount.
bool MedicineDiscount() {
    if (L().medicineDiscount) return L().medicineDiscount();
    theGameState* gs = theGameState::Peek();
    return gs && gs->storeFlag != 0;
}

bool AntiSpamInstalled() {
    if (L().antiSpamInstalled) return L().antiSpamInstalled();
    theGameState* gs = theGameState::Peek();
    return gs && gs->household[eHousehold_AntiSpam].flag != 0;
}

// Body-look bands of the outfits: common rows 0..31, uncommon 32..43, rare 44..49.
int DrawLook(int tier) {
    if (tier == 0) return RandomInt(32);
    if (tier == 1) return 32 + RandomInt(12);
    return 44 + RandomInt(6);
}

// Each slot in turn swaps with a random slot of the whole list.
void Shuffle(int* list, int n) {
    for (int i = 0; i < n; ++i) {
        int j = RandomInt(n);
        if (j != i) {
            int t = list[i];
            list[i] = list[j];
            list[j] = t;
        }
    }
}

// Removes the first occurrence of id, moving later entries up.
bool RemoveFromList(int32_t* list, int32_t& count, int id) {
    for (int i = 0; i < count; ++i) {
        if (list[i] != id) continue;
        for (int k = i; k + 1 < count; ++k) list[k] = list[k + 1];
        --count;
        return true;
    }
    return false;
}

// ---- Icons ----------------------------------------------------------------------------

constexpr int kImagePetGrid = eImage_pet_grid;
constexpr int kImageFemaleActions = eImage_female_actions00;
constexpr int kImageMaleActions = eImage_male_actions00;
// The picture of an outfit: the column after the last pose of a body-action sheet's look
// row, where the clothes are laid out alone (the pose before it is a villager's).
constexpr int kOutfitColumn = 15;
constexpr int kImageInventoryItems = eImage_InventoryItems;
constexpr int kImageHomeGrid = eImage_home_grid;
constexpr uint32_t kShadowTint = 0xFF000000u;  // opaque black, packed 0xAABBGGRR
constexpr float kShadowAlpha = 0.4f;

// Single-image icons of the services 267..278, by id - 267.
constexpr int kServiceIcons[] = {eImage_BoardingSchool_icon, eImage_DesensitizationTherapy_icon,
                                 eImage_Psychotherapy_icon, eImage_LearningAnnex_icon,
                                 eImage_SpecializedCareerTraining_icon_271, eImage_CareerCounseling_icon,
                                 eImage_IslandEvent_icon, eImage_TimeWarp_icon, eImage_AdoptionServices_icon,
                                 eImage_LotteryTicket_icon, eImage_MaidServices_icon, eImage_GardeningServices_icon};

// A picture of the image table held for one call: the table counts every pointer it
// hands out, and the count goes back when the call is done.
class BorrowedImage {
public:
    // The row's column count decides how the picture is requested: one or more columns gives a
    // grid, otherwise a plain image. An id without a row makes no request, so the destructor has
    // nothing to give back.
    explicit BorrowedImage(int id) : m_id(id) {
        const theImageTableRow* row = theImageTable::FindRow(id);
        if (!row) return;
        theImageTable* table = theImageTable::GetInstance();
        if (row->columns >= 1)
            m_grid = table->GetImageGrid(id);
        else
            m_image = table->GetImage(id);
        m_held = true;
    }
    ~BorrowedImage() {
        if (m_held) theImageTable::GetInstance()->ReleaseImage(m_id, false);
    }
    // A copy would release the same picture a second time and upset the table's count.
    BorrowedImage(const BorrowedImage&) = delete;
    BorrowedImage& operator=(const BorrowedImage&) = delete;

    kivImageGrid* Grid() const { return m_grid; }
    // A grid also serves as a plain image, so a cell of -1 draws or measures the whole sheet.
    kivImage* Image() const { return m_grid ? m_grid : m_image; }

private:
    int m_id;
    bool m_held = false;
    kivImageGrid* m_grid = nullptr;
    kivImage* m_image = nullptr;
};

// Without a screen nothing is drawn, so no picture needs loading to measure it.
int GridColumns(int image) {
    if (L().gridColumns) return L().gridColumns(image);
    if (!kivScreen::GetInstance()) return 0;
    BorrowedImage b(image);
    return b.Grid() ? b.Grid()->GetColumns() : 0;
}

// Cell -1 asks for the size of the whole picture. The result stays 0 by 0 when there is no screen
// or no picture, which makes the centring in DrawItemIcon shift nothing.
void CellSize(int image, int cell, int* w, int* h) {
    *w = *h = 0;
    if (L().cellSize) {
        L().cellSize(image, cell, w, h);
        return;
    }
    if (!kivScreen::GetInstance()) return;
    BorrowedImage b(image);
    if (b.Grid() && cell >= 0) {
        *w = b.Grid()->GetCellWidth();
        *h = b.Grid()->GetCellHeight();
    } else if (b.Image()) {
        *w = b.Image()->GetWidth();
        *h = b.Image()->GetHeight();
    }
}

// The link, when set, replaces the drawing completely, before the screen is looked up, so it also
// works with no screen. The scaled and tinted variants follow the same order.
void PaintCell(int image, int cell, int x, int y) {
    if (L().drawCell) {
        L().drawCell(image, cell, x, y);
        return;
    }
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    BorrowedImage b(image);
    if (b.Grid() && cell >= 0)
        screen->DrawCell(b.Grid(), x, y, cell);
    else if (b.Image())
        screen->DrawImage(b.Image(), x, y);
}

void PaintScaled(int image, int cell, int x, int y, int percent, bool centre) {
    if (L().drawCellScaled) {
        L().drawCellScaled(image, cell, x, y, percent, centre);
        return;
    }
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    BorrowedImage b(image);
    if (b.Grid() && cell >= 0)
        screen->DrawCellScaled(b.Grid(), x, y, cell, percent, centre);
    else if (b.Image())
        screen->DrawImageScaled(b.Image(), x, y, percent, centre);
}

void PaintTinted(int image, int cell, int x, int y, uint32_t tint, float alpha) {
    if (L().drawCellTinted) {
        L().drawCellTinted(image, cell, x, y, tint, alpha);
        return;
    }
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    BorrowedImage b(image);
    if (b.Grid() && cell >= 0)
        screen->DrawCellTinted(b.Grid(), x, y, cell, tint, alpha, 1.0f);
    else if (b.Image())
        screen->DrawImageTinted(b.Image(), x, y, tint, alpha, 1.0f);
}

// What DrawItemIcon has to settle before it paints. The defaults describe a whole picture at full
// size with a shadow, and each id range overrides just what differs.
struct IconSpec {
    int image = 0;
    int cell = -1;
    int percent = 100;
    bool outfit = false;
    bool shadow = true;
};

}  // namespace

// A function-local static is built on first use, so links can be set from any start-up code
// regardless of the order in which globals are constructed.
CItemCatalogLinks& CItemCatalogLinks::Get() {
    static CItemCatalogLinks links;
    return links;
}

// The hooks capture nothing and work on g_itemCatalog, so another CItemCatalog object would not be
// saved or loaded by them. The ownership query for other subsystems is plugged in here too.
void CItemCatalog::ConnectToGame() {
    theGameState::FamilyPartHooks hooks;
    hooks.reset = [] { g_itemCatalog.Reset(); };
    hooks.check = [](std::span<const uint8_t> b) { return CItemCatalog::Check(b); };
    hooks.load = [](std::span<const uint8_t> b) { g_itemCatalog.Load(b); };
    hooks.save = [](std::span<uint8_t> b) { g_itemCatalog.Save(b); };
    theGameState::SetPartHooks(eFamilyPart_ItemCatalog, std::move(hooks));
    theSubsystemLinks::Get().isItemOwned = [](int id) { return g_itemCatalog.IsOwned(id); };
}

// ---- Static lookups --------------------------------------------------------------------

int CItemCatalog::GetShortDescId(int id) {
    if (IsKind(id)) return Ask(L().kindShortDesc, 0, id);
    return IsItem(id) ? Record(id).shortDesc : 0;
}

int CItemCatalog::GetLongDescId(int id) {
    if (IsKind(id)) return Ask(L().kindLongDesc, 0, id);
    return IsItem(id) ? Record(id).longDesc : 0;
}

int CItemCatalog::IsFixItem(int id) { return IsItem(id) ? Record(id).fixItem : 0; }

bool CItemCatalog::UsesAltIcon(int id) {
    return IsItem(id) && (Record(id).flags & eCatalogFlag_AltIconInBar) != 0;
}

// Each consumable has two neighbouring frames, picked by variant 0 or 1: id 1 gives 0 or 1, id 5
// gives 8 or 9. Ids from kFirstUpgrade up give 0. DrawItemIcon does not use this; it numbers ids
// from 24 differently.
int CItemCatalog::IconFrame(int id, int variant) { return id < kFirstUpgrade ? variant + 2 * id - 2 : 0; }

// ---- Lifecycle and block -----------------------------------------------------------------

CItemCatalog::CItemCatalog() {
    // Stock is 0 until Reset or Load runs, so every consumable reads as sold out before then. The
    // records are not touched here.
    std::memset(&m_state, 0, sizeof m_state);
    ForgetSelections();
}

// No generation count is expected to be -1, so each list is rebuilt at its next use. Needed
// whenever the state is replaced, since another game may have the same generation but different
// locks.
void CItemCatalog::ForgetSelections() {
    for (Selection& s : m_selection) {
        std::memset(s.items, 0, sizeof s.items);
        s.builtFor = -1;
    }
}

void CItemCatalog::Reset() {
    std::memset(&m_state, 0, sizeof m_state);
    // A record's stock rule doubles as its starting stock, so -1 starts as unlimited and 1 as a
    // single unit.
    for (int i = 0; i < kStockEntries; ++i) m_state.stock[i] = Record(i).stockRule;
    // Must come before the two current looks are set, because they are copied from the looks drawn
    // here. Forced, so the game clock's value does not matter.
    RefreshOutfitLooks(true);
    m_state.maleLook = m_state.outfitLookOnSale[0];    // item 18
    m_state.femaleLook = m_state.outfitLookOnSale[3];  // item 21
    // With a deadline of 1, the offers are drawn at the first count query once the clock has
    // passed 1, not here.
    m_state.nextDailyRefresh = 1;
    m_state.nextSpecialRefresh = 1;
    ForgetSelections();
}

// Reads into st or writes from it, depending on the stream, so loading and saving cannot drift
// apart. The order of the lines is the file format. Each Expect compares the position with the
// Block constants, tying the two descriptions together.
void CItemCatalog::Transfer(kivRecordStream& s, SavedState& st) {
    for (int32_t& v : st.stock) s.I32(v);
    s.Expect(Block::kOwned, "owned flags out of place");
    for (uint8_t& v : st.owned) s.U8(v);
    s.Expect(Block::kOutfitLooks, "outfit looks out of place");
    for (int32_t& v : st.outfitLookOnSale) s.I32(v);
    s.I32(st.maleLook);
    s.I32(st.femaleLook);
    s.U32(st.nextOutfitRefresh);
    s.Expect(Block::kDailyOffers, "daily offers out of place");
    for (int32_t& v : st.dailyOffers) s.I32(v);
    s.I32(st.dailyCount);
    s.U32(st.nextDailyRefresh);
    s.Expect(Block::kSpecialOffers, "special offers out of place");
    for (int32_t& v : st.specialOffers) s.I32(v);
    s.I32(st.specialCount);
    s.U32(st.nextSpecialRefresh);
    s.Expect(Block::kEnd, "block size");
}

// Null when the decoded block is a catalogue this code can run on, else the reason.
const char* CItemCatalog::Validate(const SavedState& st) {
    // -1 means unlimited and is the only negative stock with a meaning, because GetStock treats
    // any value but 0 as available.
    for (int32_t v : st.stock)
        if (v < -1) return "stock below -1";
    for (uint8_t v : st.owned)
        if (v > 1) return "owned flag other than 0 or 1";
    // Looks are later multiplied by the sheet's columns to find a cell, so a value outside the
    // rows would point outside the sheet.
    for (int32_t v : st.outfitLookOnSale)
        if (v < 0 || v >= kLookRows) return "outfit look on sale outside 0..49";
    if (st.maleLook < 0 || st.maleLook >= kLookRows || st.femaleLook < 0 || st.femaleLook >= kLookRows)
        return "current outfit look outside 0..49";
    // The count is checked before the entries because it limits every later loop over dailyOffers.
    if (st.dailyCount < 0 || st.dailyCount > kMaxDailyOffers) return "daily offer count outside 0..3";
    // Entries past the count are left over from earlier offers: 0 or a kind.
    for (int i = 0; i < kMaxDailyOffers; ++i) {
        int v = st.dailyOffers[i];
        if (!IsKind(v) && (i < st.dailyCount || v != 0)) return "daily offer is not an object kind";
    }
    if (st.specialCount < 0 || st.specialCount > kMaxSpecialOffers) return "special offer count outside 0..5";
    // Same rule as for the daily offers: entries within the count must be candidates, and entries
    // past it may also be 0.
    for (int i = 0; i < kMaxSpecialOffers; ++i) {
        int v = st.specialOffers[i];
        if (!IsSpecialCandidate(v) && (i < st.specialCount || v != 0)) return "special offer is not a candidate";
    }
    return nullptr;
}

// The size is tested first, so the stream always covers exactly one whole block. out may be partly
// filled when this returns false, which is why callers pass a local copy.
bool CItemCatalog::Decode(std::span<const uint8_t> block, SavedState& out) {
    if (block.size() != kBlockSize) {
        kivLog::Write("Item catalogue: block of %zu bytes refused", block.size());
        return false;
    }
    std::memset(&out, 0, sizeof out);
    kivRecordStream s = kivRecordStream::Reader(block.data(), block.size());
    Transfer(s, out);
    const char* why = s.Ok() ? Validate(out) : s.Error();
    if (why) kivLog::Write("Item catalogue: block refused (%s)", why);
    return why == nullptr;
}

bool CItemCatalog::Check(std::span<const uint8_t> block) {
    SavedState st;
    return Decode(block, st);
}

// Decodes into a local first, so a refused block leaves the running catalogue as it was. The
// sorted lists are dropped only after the new state is in place.
bool CItemCatalog::Load(std::span<const uint8_t> block) {
    SavedState st;
    if (!Decode(block, st)) return false;
    m_state = st;
    ForgetSelections();
    return true;
}

bool CItemCatalog::Save(std::span<uint8_t> block) const {
    if (block.size() != kBlockSize) return false;
    // Transfer takes non-const references because it also reads, so a copy is written out and this
    // method can stay const.
    SavedState st = m_state;
    kivRecordStream s = kivRecordStream::Writer(block.data(), block.size());
    Transfer(s, st);
    return s.Ok();
}

// ---- Prices, locks, stock and ownership ----------------------------------------------------

int CItemCatalog::GetPrice(int id) const {
    if (IsKind(id)) return Ask(L().kindPrice, 0, id);
    if (!IsItem(id)) return 0;
    int price = Record(id).price;
    bool medicine = id >= 24 && id <= 33;
    // Multiplied before dividing, so a quarter of the price is kept and rounded down: 100 becomes
    // 25, and 30 becomes 7.
    if (medicine && MedicineDiscount()) return price * 25 / 100;
    return price;
}

int CItemCatalog::GetKind(int id) const { return IsItem(id) ? Record(id).kind : 0; }

int CItemCatalog::GetUnlockLevel(int id) const {
    if (IsKind(id)) return Ask(L().kindUnlockGeneration, 0, id);
    return IsItem(id) ? Record(id).unlockGeneration : 0;
}

// An item opens when the generation count reaches its unlock value: one with 3 is locked at
// generation 2 and open at 3. A kind counts as unlocked while its link is unset.
bool CItemCatalog::IsLocked(int id) const {
    if (IsKind(id)) return Ask(L().isKindLocked, false, id);
    return IsItem(id) && Record(id).unlockGeneration > GenerationCount();
}

// 0 means sold out, -1 unlimited. An upgrade has one unit until it is owned. Kinds give 1, and so
// do ids that are neither item nor kind, so callers check validity first as Purchase does.
int CItemCatalog::GetStock(int id) const {
    // Comes before the upgrade test, so a lack of child places reads as sold out whatever the
    // owned flag says.
    if (id == 275 && !Ask(L().hasChildPlacesLeft, true)) return 0;
    if (IsConsumable(id)) return m_state.stock[id];
    if (IsUpgrade(id)) return IsOwned(id) ? 0 : 1;
    return 1;
}

bool CItemCatalog::IsOwned(int id) const {
    // For these four, owned means the selected villager has no use for the item, and the saved
    // flags are not consulted. At happiness 50 item 269 is owned and so sold out; at 49 it can be
    // bought. With nobody selected they count as not owned. This must precede the general upgrade
    // test, which covers the same ids.
    if (id >= 268 && id <= 271) {
        CSelectedVillagerFacts v;
        if (!L().selectedVillager || !L().selectedVillager(&v)) return false;
        if (id == 268) return v.firstDislike == -1;
        if (id == 269) return v.happiness >= 50;
        if (id == 270) return v.likesFull;
        return v.careerLevel >= 7;
    }
    if (IsKind(id)) return Ask(L().hasObjectOfKind, false, id);
    if (IsUpgrade(id)) return m_state.owned[id - kFirstUpgrade] != 0;
    // A consumable whose ownership is a household flag. GetStock still goes by the stock number
    // for it, as for other consumables.
    if (id == 51) return AntiSpamInstalled();
    return false;
}

// ---- Buying and returning ----------------------------------------------------------------

bool CItemCatalog::OnItemBought(int id) {
    if (IsKind(id)) return RemoveFromList(m_state.dailyOffers, m_state.dailyCount, id);
    if (IsUpgrade(id)) {
        if (Record(id).stockRule != 1) return false;
        m_state.owned[id - kFirstUpgrade] = 1;
        return true;
    }
    if (!IsConsumable(id)) return false;
    int32_t& stock = m_state.stock[id];
    if (stock == 0) return false;
    // Unlimited stock, -1, is left alone; counting it down would give -2, which Validate refuses.
    if (stock > 0) --stock;
    if (id >= 18 && id <= 20) {
        m_state.maleLook = m_state.outfitLookOnSale[id - 18];
    } else if (id >= 21 && id <= 23) {
        // Still id - 18, because the second group follows the first in the same array: item 21
        // uses entry 3 and item 23 entry 5.
        m_state.femaleLook = m_state.outfitLookOnSale[id - 18];
    } else {
        RemoveFromList(m_state.specialOffers, m_state.specialCount, id);
    }
    return true;
}

// Gives back only the stock unit or the owned flag. Money, current looks and offer lists are not
// touched.
bool CItemCatalog::OnItemReturned(int id) {
    if (IsConsumable(id)) {
        int32_t& stock = m_state.stock[id];
        // Unlimited stock has nothing to count up, and a stock at the largest value would
        // overflow. Both are reported as not returned.
        if (stock < 0 || stock == INT32_MAX) return false;
        ++stock;
        return true;
    }
    if (IsUpgrade(id) && Record(id).stockRule == 1) {
        m_state.owned[id - kFirstUpgrade] = 0;
        return true;
    }
    return false;
}

// The caller supplies the price, so it need not equal GetPrice. Nothing changes until all checks
// have passed, and the first failing check decides the result: a locked item that is also sold out
// reports Locked.
ePurchase CItemCatalog::Purchase(int id, int price) {
    if ((!IsItem(id) && !IsKind(id)) || price < 0) return ePurchase_Invalid;
    if (IsLocked(id)) return ePurchase_Locked;
    if (GetStock(id) == 0) return ePurchase_SoldOut;
    theBankAccount& bank = theBankAccount::Get();
    if (bank.GetBalance() < static_cast<float>(price)) return ePurchase_CannotAfford;
    bank.AddMoney(-static_cast<float>(price), false);
    // The result is ignored because false is normal for a kind that was not among the daily
    // offers.
    OnItemBought(id);
    return ePurchase_Done;
}

// ---- Categories ----------------------------------------------------------------------------

int CItemCatalog::GetCategoryTitle(int category) const {
    return category >= 0 && category < kCategoryCount ? kCategories[category].title : 0;
}

// Not just a query: it may draw new offers or outfit looks when their time has run out. Call it
// before GetCategoryItem, so that count and entries belong to the same draw.
int CItemCatalog::GetCategoryCount(int category) {
    if (category < 0 || category >= kCategoryCount) return 0;
    switch (kCategories[category].list) {
        case eList_Daily:
            RefreshDailyObjects();
            return m_state.dailyCount;
        case eList_Specials:
            RefreshSpecials();
            return m_state.specialCount;
        default:
            // The clothing ids never change, but the looks they stand for do, and opening the
            // category is what renews them.
            if (category == 13) RefreshOutfitLooks(false);
            return kCategories[category].count;
    }
}

// Returns 0 for any position or category without an entry. It does not renew offers, so the list
// stays steady while a page is being walked through.
int CItemCatalog::GetCategoryItem(int category, int index) {
    if (category < 0 || category >= kCategoryCount || index < 0) return 0;
    const CategoryDef& def = kCategories[category];
    switch (def.list) {
        case eList_Daily:
            return index < m_state.dailyCount ? m_state.dailyOffers[index] : 0;
        case eList_Specials:
            return index < m_state.specialCount ? m_state.specialOffers[index] : 0;
        case eList_None:
            return 0;
        case eList_Fixed:
            return index < def.count ? def.source[index] : 0;
        case eList_Rebuilt:
            if (index >= def.count) return 0;
            // Sorting is put off until an entry is really read. The count needs no sorting, since
            // the sorted list has as many entries as its source.
            EnsureSelection(category);
            return m_selection[category].items[index];
    }
    return 0;
}

// The generation count is the only key of this cache. A lock that changes while the generation
// stays the same shows up only after ForgetSelections.
void CItemCatalog::EnsureSelection(int category) {
    Selection& sel = m_selection[category];
    int generation = GenerationCount();
    if (sel.builtFor == generation) return;
    const CategoryDef& def = kCategories[category];
    if (category == 1) {
        for (const SortBlock& b : kCareerBlocks)
            BuildSelection(def.source, sel.items, b.count, b.first, generation);
    } else {
        BuildSelection(def.source, sel.items, def.count, 0, generation);
    }
    sel.builtFor = generation;
}

// Unlocked entries first, then the locked ones by the generation that unlocks them.
// Entries that no generation up to 9 unlocks come last, so that every position is
// filled from this source range and no earlier list shows through.
void CItemCatalog::BuildSelection(const int16_t* source, int* selection, int count, int first,
                                  int generation) const {
    // At generation 3, an open entry ranks 0, one unlocked at 5 ranks 5 and one unlocked at 12
    // ranks 10. A locked entry whose level is 3 or less also ranks 10, since no pass for a later
    // generation would pick it up.
    auto rank = [&](int id) {
        if (!IsLocked(id)) return 0;
        int g = GetUnlockLevel(id);
        return g > generation && g <= 9 ? g : 10;
    };
    int at = first;
    // One pass over the source per rank keeps entries of equal rank in source order. Each rank is
    // asked for exactly once, so each source entry lands in the selection once.
    auto append = [&](int wanted) {
        for (int i = first; i < first + count; ++i)
            if (rank(source[i]) == wanted) selection[at++] = source[i];
    };
    append(0);
    // From generation 9 on this loop does not run, leaving just the open entries followed by those
    // of rank 10.
    for (int g = generation + 1; g <= 9; ++g) append(g);
    append(10);
}

// ---- Offers ---------------------------------------------------------------------------------

void CItemCatalog::RefreshOutfitLooks(bool force) {
    uint32_t now = GameNow();
    // The deadline itself still counts as not yet due; the looks change one second later.
    if (!force && now <= m_state.nextOutfitRefresh) return;
    // Drawn in the order 18, 21, 19, 22, 20, 23.
    for (int tier = 0; tier < 3; ++tier) {
        m_state.outfitLookOnSale[tier] = DrawLook(tier);
        m_state.outfitLookOnSale[3 + tier] = DrawLook(tier);
    }
    m_state.nextOutfitRefresh = now + kOutfitRefreshSeconds;
}

// Candidates are found by walking the kind numbers, not the category lists, so a kind listed in
// several categories, such as 455 in 4, 5 and 6, has one chance and cannot be offered twice.
void CItemCatalog::RefreshDailyObjects() {
    uint32_t now = GameNow();
    if (now <= m_state.nextDailyRefresh) return;
    // Room for every kind there is, so the loop below cannot overrun it even if all of them
    // qualify.
    int candidates[kLastKind - kFirstKind + 1];
    int n = 0;
    for (int kind = kFirstKind; kind <= kLastKind; ++kind)
        if (!IsLocked(kind) && !IsPetKind(kind) && IsDailySourceKind(kind)) candidates[n++] = kind;
    Shuffle(candidates, n);
    // With fewer than three candidates the count shrinks to match, and the entries past it keep
    // their older values.
    m_state.dailyCount = n < kMaxDailyOffers ? n : kMaxDailyOffers;
    for (int i = 0; i < m_state.dailyCount; ++i) m_state.dailyOffers[i] = candidates[i];
    m_state.nextDailyRefresh = now + kDailyRefreshSeconds;
}

// Runs on the play clock, unlike the other two refreshes. Besides choosing the offers it rewrites
// the stock of the candidates.
void CItemCatalog::RefreshSpecials() {
    uint32_t now = PlayNow();
    if (now <= m_state.nextSpecialRefresh) return;
    int taken[std::size(kSpecialCandidates)];
    int n = 0;
    for (int id : kSpecialCandidates) {
        if (id < kFirstUpgrade) {
            int32_t& stock = m_state.stock[id];
            if (Record(id).stockRule == 1 && stock == 0) continue;  // sold out for good
            // Set for every candidate that gets this far, before the shuffle, so ids that miss the
            // final five are left with one unit too. A sold-out candidate whose stock rule is not
            // 1 becomes available again.
            stock = 1;  // a special offer sells one unit
            taken[n++] = id;
        } else if (!IsOwned(id)) {
            taken[n++] = id;
        }
    }
    Shuffle(taken, n);
    m_state.specialCount = n < kMaxSpecialOffers ? n : kMaxSpecialOffers;
    for (int i = 0; i < m_state.specialCount; ++i) m_state.specialOffers[i] = taken[i];
    m_state.nextSpecialRefresh = now + kSpecialRefreshSeconds;
}

// ---- Outfit looks ---------------------------------------------------------------------------

int CItemCatalog::GetOutfitLook(int id) const {
    if (id == 73) return m_state.maleLook;
    if (id == 74) return m_state.femaleLook;
    return 0;
}

int CItemCatalog::GetOutfitLookOnSale(int id) const {
    return id >= 18 && id <= 23 ? m_state.outfitLookOnSale[id - 18] : 0;
}

// ---- Icons ----------------------------------------------------------------------------------

void CItemCatalog::DrawItemIcon(int x, int y, int id, int variant, bool noCentre, bool shadow) const {
    if (id <= 0 || id >= kFirstKind) return;
    IconSpec icon;
    bool male = (id >= 18 && id <= 20) || id == 73;
    bool female = (id >= 21 && id <= 23) || id == 74;
    if (male || female) {
        icon.outfit = true;
        icon.image = male ? kImageMaleActions : kImageFemaleActions;
        int look = id >= 73 ? GetOutfitLook(id) : GetOutfitLookOnSale(id);
        // Cells are numbered row by row, so a look is a whole row down: with 20 columns, look 3
        // gives 3 * 20 + 15 = 75.
        icon.cell = GridColumns(icon.image) * look + kOutfitColumn;
        icon.percent = id >= 73 ? 70 : 100;
    } else if (id >= 70 && id <= 72) {
        static constexpr int kPetCells[] = {64, 140, 216};
        icon.image = kImagePetGrid;
        icon.cell = kPetCells[id - 70];
    } else if (id >= 267 && id <= 278) {
        icon.image = kServiceIcons[id - 267];
        icon.shadow = false;
    } else if (id < kFirstUpgrade) {
        // Ids 18..23 were handled as outfits above, and later ids sit four places earlier in the
        // sheet: id 17 gives cell 32 and id 24 gives cell 38, both with variant 0.
        int k = id < 24 ? id : id - 4;
        icon.image = kImageInventoryItems;
        icon.cell = variant + 2 * k - 2;
    } else {
        icon.image = kImageHomeGrid;
        icon.cell = id - kFirstUpgrade;
    }

    if (!noCentre) {
        int w = 0, h = 0;
        CellSize(icon.image, icon.cell, &w, &h);
        // Uses the full cell size even for an outfit drawn at 70 percent; the shrinking is evened
        // out by the centre request below.
        x -= w / 2;
        y -= h / 2;
        if (icon.outfit) y += 2;
    }
    if (icon.outfit) {
        // The centre request keeps a shrunken outfit centred on the same point.
        PaintScaled(icon.image, icon.cell, x, y, icon.percent, !noCentre);
        return;
    }
    if (shadow && icon.shadow) {
        // Both shadow copies go down before the picture, so it covers them except at the lower
        // right edge, where the overlap near the icon looks darker.
        PaintTinted(icon.image, icon.cell, x + 2, y + 2, kShadowTint, kShadowAlpha);
        PaintTinted(icon.image, icon.cell, x + 4, y + 4, kShadowTint, kShadowAlpha);
    }
    PaintCell(icon.image, icon.cell, x, y);
}

void CItemCatalog::DrawItemInRect(int left, int top, int right, int bottom, int id) const {
    // Declared as a local so that it stays alive until the function returns and spans both drawing
    // branches.
    const kivPicturesHeldIn box(kivScreen::GetInstance(), {left, top, right, bottom});
    if (IsKind(id)) {
        // Kinds are drawn only through the link, which gets the whole rectangle; an unset link
        // draws nothing.
        if (L().drawKindInRect) L().drawKindInRect(id, left, top, right, bottom);
    } else if (IsItem(id)) {
        // Passes the middle of the rectangle as the centre: edges 10 and 83 give 46, since the
        // halving rounds down. The icon is not scaled to the rectangle.
        DrawItemIcon((left + right) / 2, (top + bottom) / 2, id, 0, false, true);
    }
}
