#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

class kivRecordStream;

// What the store needs to know about the selected villager to judge the villager
// services 268..271.
struct CSelectedVillagerFacts {
    int firstDislike = -1;   // -1: the first dislike slot is empty
    int happiness = 0;       // the happiness meter
    bool likesFull = false;  // the likes list has no empty slot
    int careerLevel = 0;
};

// Calls from the catalogue into subsystems that are wired up at start-up. An empty
// link falls back to the subsystem itself where it is part of the build (game clock,
// family-record flags, image table) and otherwise answers a neutral value: nothing
// placed, nothing locked, no villager selected, generation 0, nothing drawn.
// Money always goes through theBankAccount.
struct CItemCatalogLinks {
    static CItemCatalogLinks& Get();
    void Clear() { *this = CItemCatalogLinks(); }

    // House-object kinds 429..621 (house objects).
    std::function<int(int kind)> kindPrice;
    std::function<int(int kind)> kindShortDesc;
    std::function<int(int kind)> kindLongDesc;
    std::function<int(int kind)> kindUnlockGeneration;
    std::function<bool(int kind)> isKindLocked;
    std::function<bool(int kind)> hasObjectOfKind;
    std::function<void(int kind, int left, int top, int right, int bottom)> drawKindInRect;

    // Family history and villager manager.
    std::function<int()> generationCount;
    std::function<bool()> hasChildPlacesLeft;  // unset: places are left
    std::function<bool(CSelectedVillagerFacts* out)> selectedVillager;  // false: none selected

    // Family-record flags. Unset: the game state's Health Plan byte and the flag of
    // household entry 6.
    std::function<bool()> medicineDiscount;
    std::function<bool()> antiSpamInstalled;

    // Clocks. Unset: theGameClock's game time and the engine's play clock.
    std::function<uint32_t()> gameNow;
    std::function<uint32_t()> playNow;

    // Images by image-table id; cell -1 is the whole (plain) image. Unset: the image
    // table and the screen.
    std::function<int(int image)> gridColumns;
    std::function<bool(int image, int cell, int* width, int* height)> cellSize;
    std::function<void(int image, int cell, int x, int y)> drawCell;
    std::function<void(int image, int cell, int x, int y, int percent, bool centre)> drawCellScaled;
    std::function<void(int image, int cell, int x, int y, uint32_t tint, float alpha)> drawCellTinted;
};

enum ePurchase {
    ePurchase_Done,
    ePurchase_Invalid,      // no such item, or a negative price
    ePurchase_Locked,
    ePurchase_SoldOut,      // no stock left, or a one-time item already owned
    ePurchase_CannotAfford,
};

// The store's changing state: stock of the consumables 1..224, the owned one-time
// items 225..428, the outfit looks on sale, the daily house-object offers, the flea
// market's special offers, and the category lists. Item ids 429..621 are house-object
// kinds and are answered through the links.
class CItemCatalog {
public:
    static constexpr int kFirstUpgrade = 225;
    static constexpr int kLastItem = 428;
    static constexpr int kFirstKind = 429;
    static constexpr int kLastKind = 621;
    static constexpr int kStockEntries = 225;  // items 0..224; entry 0 is not used
    static constexpr int kOwnedEntries = 204;  // items 225..428
    static constexpr int kOutfitsOnSale = 6;   // items 18..23
    static constexpr int kMaxDailyOffers = 3;
    static constexpr int kMaxSpecialOffers = 5;
    static constexpr int kCategoryCount = 22;
    static constexpr int kMaxCategoryLength = 77;
    static constexpr size_t kBlockSize = 1188;

    CItemCatalog();

    // Plugs g_itemCatalog into the game state's family record (reset, check, load,
    // save) and answers the ownership question of the other subsystems. Start-up.
    static void ConnectToGame();

    // Static lookups.
    static int GetShortDescId(int id);
    static int GetLongDescId(int id);
    static int IsFixItem(int id);
    static bool UsesAltIcon(int id);
    static int IconFrame(int id, int variant);

    // A new family's catalogue; draws six outfit looks.
    void Reset();
    // The 1,188-byte block of the family record. Check tells whether a block decodes
    // to a consistent catalogue; Load refuses any other block and then changes nothing.
    static bool Check(std::span<const uint8_t> block);
    bool Load(std::span<const uint8_t> block);
    bool Save(std::span<uint8_t> block) const;

    int GetPrice(int id) const;
    int GetKind(int id) const;
    int GetUnlockLevel(int id) const;
    bool IsLocked(int id) const;
    int GetStock(int id) const;  // -1 unlimited
    bool IsOwned(int id) const;

    // Books a purchase or a return; false when nothing changed.
    bool OnItemBought(int id);
    bool OnItemReturned(int id);
    // Charges the price through theBankAccount::AddMoney and books the purchase, or
    // refuses without charging anything.
    ePurchase Purchase(int id, int price);
    ePurchase Purchase(int id) { return Purchase(id, GetPrice(id)); }

    int GetCategoryCount(int category);
    int GetCategoryItem(int category, int index);
    int GetCategoryTitle(int category) const;  // string id, 0 for none

    // The body look of the bought outfit items 73 (male) and 74 (female); 0 otherwise.
    int GetOutfitLook(int id) const;
    // The same look, under the name the drop-zone and store code ask for it.
    int GetGroupTierItem(int id) const { return GetOutfitLook(id); }
    int GetOutfitLookOnSale(int id) const;  // items 18..23, else 0

    void RefreshOutfitLooks(bool force);
    void RefreshDailyObjects();
    void RefreshSpecials();

    void DrawItemIcon(int x, int y, int id, int variant, bool noCentre, bool shadow) const;
    void DrawItemInRect(int left, int top, int right, int bottom, int id) const;

private:
    struct SavedState {
        int32_t stock[kStockEntries];
        uint8_t owned[kOwnedEntries];
        int32_t outfitLookOnSale[kOutfitsOnSale];
        int32_t maleLook;
        int32_t femaleLook;
        uint32_t nextOutfitRefresh;  // game seconds
        int32_t dailyOffers[kMaxDailyOffers];
        int32_t dailyCount;
        uint32_t nextDailyRefresh;  // game seconds
        int32_t specialOffers[kMaxSpecialOffers];
        int32_t specialCount;
        uint32_t nextSpecialRefresh;  // play-clock seconds
    };
    struct Selection {
        int items[kMaxCategoryLength];
        int builtFor;  // generation count, -1 never built
    };

    static void Transfer(kivRecordStream& s, SavedState& st);
    static const char* Validate(const SavedState& st);
    static bool Decode(std::span<const uint8_t> block, SavedState& out);
    void ForgetSelections();
    void EnsureSelection(int category);
    void BuildSelection(const int16_t* source, int* selection, int count, int first, int generation) const;

    SavedState m_state;
    Selection m_selection[kCategoryCount];
};

// The household's catalogue, reset for every new family.
extern CItemCatalog g_itemCatalog;
