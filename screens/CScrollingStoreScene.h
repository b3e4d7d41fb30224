#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "screens/CPlaceholderScene.h"
#include "screens/CSceneSingleton.h"

// What the store's purchases reach outside the catalogue, the bank, the pantry, the tool
// tray and the achievements. Unset entries do nothing (or answer "no"), so the store works
// before the house and the villagers exist.
struct CStoreLinks {
    static CStoreLinks& Get();
    void Clear() { *this = CStoreLinks(); }

    // The selected villager's name (whether one is selected, and the career level, come
    // from the catalogue's link).
    std::function<std::string()> villagerName;
    // Runs one of the villager services (267..272) on the selected villager.
    std::function<void(int item)> villagerService;
    std::function<bool()> houseEventAvailable;  // the event manager's test mode
    std::function<void()> triggerHouseEvent;
    std::function<bool()> childPlacesLeft;      // unset: places are left
    std::function<int()> spawnAdoptedChild;     // villager index, -1 when none could be made
    std::function<void(int activity)> householdActivity;
    std::function<void(int activity)> spawnVisitors;
    std::function<bool()> renovationSpotReserved;
    std::function<void(const int values[6])> replaceKind;
    std::function<void(int effect)> startEffect;
    std::function<void(int effect)> stopEffect;
    std::function<void(int set)> updateSetProgress;
    std::function<void(int kind)> addHouseObject;
    std::function<bool()> decorMode;
    std::function<void(bool on)> setDecorMode;
    std::function<int()> speedSetting;
    std::function<void(int speed)> setSpeedSetting;
    std::function<void(int64_t seconds)> shiftStartTime;
    std::function<void()> warpCatchUp;  // ages and the life simulation after the clock moved
    std::function<uint32_t()> gameNow;
    std::function<void(uint32_t time)> setMaidTime;
    std::function<void(uint32_t time)> setGardenerTime;
    std::function<void(int tip, int context)> requestTip;
    std::function<void(int context)> showNextTip;
    std::function<bool()> healthPlan;
    std::function<void()> startHealthPlan;
    std::function<bool()> luckyRock;
    std::function<void()> setLuckyRock;
    std::function<void(int mode)> setGameMode;  // the previous mode becomes the store
    std::function<bool()> saveAll;
    std::function<void(const char* text)> showMessage;
    std::function<int(int item, const char* priceText, const char* reason, int price)> runPurchaseDialog;
};

// The store (mode 15): its categories, its purchases and their effects.
class kivButton;
class kivTextControl;

class CScrollingStoreScene : public CPlaceholderScene, public CSceneSingleton<CScrollingStoreScene> {
public:
    static constexpr int kCoinsCategory = 22;
    static constexpr int kSaleCategory = 3;
    static constexpr int kFoodCategory = 14;
    static constexpr int kFleaMarketCategory = 15;
    static constexpr int kMessageSize = 1000;
    static constexpr int kPromoCodeChars = 20;
    static constexpr int kMainChooser = 23;
    static constexpr int kFurnitureChooser = 24;
    static constexpr int kRowHeight = 114;
    static constexpr int kDoneId = 1;
    static constexpr int kBankId = 2;
    static constexpr int kBackId = 3;
    static constexpr uint32_t kHoldSeconds = 5;

    CScrollingStoreScene();
    ~CScrollingStoreScene() override;

    // Connects the store's purchases to the house, the villagers and the saves.
    static void ConnectToGame();
    // The bonus of a psychotherapy session for a villager at this happiness.
    static int TherapyBonus(int happiness);

    int GetCategory() const { return m_category; }
    void SetCategory(int category);
    static int GetCategoryTitleId(int category);
    // The frame of the lock picture for an item unlocked at this generation count.
    static int LockFrame(int unlockGeneration);
    int GetRowCount() const { return m_rows; }
    int GetScroll() const { return m_scroll; }
    int GetMaxScroll() const { return m_maxScroll; }
    float GetVelocity() const { return m_velocity; }
    bool IsBackShown() const { return m_backVisible; }
    bool IsHolding() const { return m_holding; }

    bool OnMouse(int type, int x, int y) override;
    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;
    void OnActivate(bool active) override;
    void Draw() override;
    void DrawOverlay() override {}
    int GetReturnCategory() const { return m_returnCategory; }
    void SetReturnCategory(int category) { m_returnCategory = category; }

    int GetItemPrice(int item, bool* halved = nullptr) const;
    // The reason a click on the item is refused (a text of the string table), or 0.
    int GetRefusalReason(int item, int price, int* unlockLevel) const;
    // The whole click on an item row: the checks, the dialog, the purchase.
    void ClickItem(int item);
    void ClickCoinsRow(int row);
    bool IsBoostOwned(int row) const;
    void SelectItem(int item) { m_selected = item; }
    int GetSelected() const { return m_selected; }

    void BuySelected();
    void ApplyPurchaseEffects();
    void ShowCoinsCategory();
    void StopRenovationEffects();

    void SetPromoCode(const char* code);
    const char* GetPromoCode() const { return m_promoCode; }
    void StartPromoCode();
    static void OnPromoCodeReply(const char* type, int32_t value, void* context);
    // The reply's text waiting to be shown at the next update; empty when none.
    const std::string& GetPendingMessage() const { return m_pendingMessage; }
    void ShowPendingMessage();

    const char* GetResultMessage() const { return m_message; }

    void Update() override;

private:
    void ClickRow(int row);
    void Fling();
    void CheckHold();
    void RequestCategoryTip();
    void ShowBack(bool shown);
    void DrawRows();
    void DrawRow(int x, int y, int row);
    int ListLeft() const;
    kivRect ListRect() const;
    bool InHoldCorner(int x, int y) const;
    void BuyCoinsRow();
    void BuyCatalogItem();
    void RunVillagerService(int item);
    void Renovate(int item);
    void TimeWarp();
    void Lotto();
    void Adopt();
    void SetMessage(int stringId);
    void SetMessageNumber(int stringId, int value);
    void SetMessageWord(int stringId, const char* word);
    void ShowText(const char* text);
    void ReturnToHouse();
    void Save();

    int m_category = 0;
    int m_returnCategory = kMainChooser;
    int m_selected = 0;
    bool m_backVisible = false;
    int m_rows = 0;
    int m_scroll = 0;
    int m_maxScroll = 0;
    float m_velocity = 0.0f;
    bool m_dragging = false;
    bool m_moved = false;
    bool m_pressInList = false;
    bool m_wasMoving = false;
    int m_lastY = 0;
    bool m_holding = false;
    uint32_t m_holdDeadline = 0;
    int m_offsetX = 0;
    std::unique_ptr<kivTextControl> m_title;
    std::unique_ptr<kivButton> m_done;
    std::unique_ptr<kivButton> m_bank;
    std::unique_ptr<kivButton> m_back;
    bool m_promoSent = false;
    char m_promoCode[kPromoCodeChars + 1] = {};
    char m_message[kMessageSize] = {};
    std::string m_pendingMessage;
};
