/*
 * Draws amounts in red onto a black screen and reads back which pixel columns hold the text's red
 * and the coin's blue. A table runs plain, passed-value, coin and centred calls through one bank,
 * and each expected position comes from the measured width of the text that should appear.
 */
#include <gtest/gtest.h>

#include "core/theBankAccount.h"
#include "engine/kivControl.h"
#include "engine/kivFont.h"
#include "tests/events/DialogTestSupport.h"

namespace {

constexpr Uint32 kRed = 0xFF0000;
constexpr Uint32 kBlue = 0x0000FF;

class DrawAmount : public kivtest::ScreenGameTest {
protected:
    kivFont* Font() { return theStringTable::Font(eFont::Bold24); }
    int TextWidth(const char* text) { return Font()->GetTextWidth(text, 1.0f); }
    void Clear() { screen->FillRectColour({0, 0, 1024, 768}, kivColour_Black); }
};

TEST_F(DrawAmount, EndsAtXMakesRoomForTheCoinAndCentresOnRequest) {
    WritePicture(theBankAccount::kCoinImage, 20, 20, kBlue);
    theBankAccount& bank = theBankAccount::Get();
    bank.SetBalance(321.75f);
    const uint32_t red = kivPackColour(255, 0, 0, 255);
    struct Case {
        int flags;
        const char* label;
        const char* text;  // what must be drawn
    };
    const Case cases[] = {
        {0, nullptr, "321"},
        {theBankAccount::kDrawValue, nullptr, "45"},
        {theBankAccount::kDrawCoin, nullptr, "321"},
        {theBankAccount::kDrawCoin | theBankAccount::kDrawValue | theBankAccount::kDrawCentred, "Sell for ", "Sell for 45"},
    };
    for (const Case& c : cases) {
        // Wipes the previous case's pixels, which the column searches below would otherwise find.
        Clear();
        bank.DrawAmount(600, 100, c.flags, red, Font(), c.label, 45.9f);
        const int w = TextWidth(c.text);
        const bool coin = c.flags & theBankAccount::kDrawCoin;
        int end = 600 - (coin ? 32 : 0);
        // Text and the coin's 32 columns are centred together on 600: with w = 100 they span 534
        // to 666, so the text ends at 634.
        if (c.flags & theBankAccount::kDrawCentred) end = 600 + (w + 32) / 2 - 32;
        const auto [first, last] = ColumnsHolding(kRed, 0, 100, 40);
        EXPECT_LE(last, end) << c.text;
        // The ink may stop a few columns inside the measured width, hence the slack.
        EXPECT_GE(last, end - 6) << c.text;
        EXPECT_GE(first, end - w - 1) << c.text;
        EXPECT_LE(first, end - w + 6) << c.text;
        const auto [coinFirst, coinLast] = ColumnsHolding(kBlue, 0, 95, 40);
        if (coin) {
            EXPECT_EQ(coinFirst, end + 4) << "the coin sits 28 left of the reference";
            EXPECT_EQ(coinLast, end + 23);
        } else {
            EXPECT_EQ(coinFirst, -1);
        }
    }
}

}  // namespace
