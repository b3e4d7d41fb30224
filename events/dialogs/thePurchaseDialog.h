#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/kivTiledDialog.h"

class kivButton;
class kivTextControl;

// Confirms a store purchase: the item's name, picture, price and description, then Buy
// and Cancel, or the refusal reason with OK alone. Buy answers 0; OK, Cancel, either
// key and a box closed any other way answer -1, so only a pressed Buy ever buys.
class thePurchaseDialog : public kivTiledDialog {
public:
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kBuyId = 3;
    static constexpr int kMoreCoinsId = 4;
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 400;

    thePurchaseDialog(int shortDesc, int longDesc, const char* priceText, const char* reason, int item, int price);
    ~thePurchaseDialog() override;

    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;
    uint32_t GetResult() override { return static_cast<uint32_t>(m_result); }
    int GetResultValue() const { return m_result; }
    void DrawContent() override;

    bool HasButton(int id) const;
    const char* GetButtonLabel(int id) const;  // null without that button
    // Where the price's amount is drawn: its coin ends 4 pixels short of x.
    int GetPriceX() const { return m_priceX; }
    int GetPriceY() const { return m_priceY; }

private:
    int32_t m_item;
    int32_t m_price;
    int m_pictureX = 0, m_pictureY = 0;
    int m_priceX = 0, m_priceY = 0;
    bool m_hasPrice = false;
    int32_t m_result = -1;
    std::unique_ptr<kivTextControl> m_title;
    std::unique_ptr<kivTextControl> m_description;
    std::unique_ptr<kivTextControl> m_reason;
    std::unique_ptr<kivButton> m_buy;
    std::unique_ptr<kivButton> m_ok;
    std::unique_ptr<kivButton> m_cancel;
};
