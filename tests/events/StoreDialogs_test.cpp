/*
 * Checks the purchase, credit-code and banking dialogs by building each one and, for the first
 * two, calling its key or click handler directly, so no modal loop runs. The banking tests start
 * with the static projection and bar arithmetic, go on to the text lines for households with and
 * without earners, and end with the layout on a screen. The bank account and the villager manager
 * are shared by the whole process, so each test sets them before it builds a dialog, and the
 * account is reset afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/theBankAccount.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "engine/kivTextControl.h"
#include "events/CBankingDlg.h"
#include "events/RedeemCreditDlg.h"
#include "events/thePurchaseDialog.h"
#include "tests/events/DialogTestSupport.h"
#include "tests/villagers/VillagerTestSupport.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"

namespace {

// The reason text picks the button set: null gives Buy and Cancel, a text gives OK alone. Each
// case builds a new dialog because the result stays in the object: 0 means bought, -1 means not
// bought. The last case sends Buy's id to a dialog without that button, so a click id by itself
// must not be enough to buy.
TEST(PurchaseDialog, ButtonsAndResults) {
    struct Case {
        const char* reason;
        bool pressKey;
        int action;  // a button id, or a key code when pressKey
        int result;
    };
    const Case cases[] = {
        {nullptr, false, thePurchaseDialog::kBuyId, 0},
        {nullptr, false, thePurchaseDialog::kCancelId, -1},
        {nullptr, true, kivKey_Return, -1},  // neither key ever buys
        {nullptr, true, kivKey_Esc, -1},
        {"You can't afford this yet.", false, thePurchaseDialog::kOkId, -1},
        {"You can't afford this yet.", false, thePurchaseDialog::kBuyId, -1},  // no Buy to press
    };
    for (const Case& c : cases) {
        thePurchaseDialog d(1079, 1080, "$ 100", c.reason, 225, 100);
        EXPECT_EQ(d.HasButton(thePurchaseDialog::kBuyId), c.reason == nullptr);
        EXPECT_EQ(d.HasButton(thePurchaseDialog::kCancelId), c.reason == nullptr);
        EXPECT_EQ(d.HasButton(thePurchaseDialog::kOkId), c.reason != nullptr);
        if (!c.reason) {
            EXPECT_STREQ(d.GetButtonLabel(thePurchaseDialog::kBuyId), "Buy");
            EXPECT_STREQ(d.GetButtonLabel(thePurchaseDialog::kCancelId), "Cancel");
        }
        EXPECT_EQ(d.GetResultValue(), -1);  // closed without a press: nothing bought
        if (c.pressKey) d.OnKey(kivKey_Pressed, c.action, 0);
        else d.OnSystem(kivNotify_Clicked, c.action);
        EXPECT_EQ(d.GetResultValue(), c.result);
    }
}

TEST(RedeemCreditDialog, CodeAndResults) {
    {
        RedeemCreditDlg d;
        EXPECT_EQ(d.GetResult(), static_cast<uint32_t>(-1));
        d.SetActive(true);  // the caret is in the field once the box shows
        EXPECT_TRUE(d.GetField()->IsEditing());
        EXPECT_EQ(d.GetField()->GetMaxLength(), 20);
        // Return accepts an empty field too: the result becomes 0 while the code is "". A caller
        // therefore can't take 0 as proof that a code was typed.
        d.OnKey(kivKey_Pressed, kivKey_Return, 0);
        EXPECT_EQ(d.GetResult(), 0u);
        EXPECT_STREQ(d.GetCode(), "");
        d.SetActive(false);
    }
    {
        RedeemCreditDlg d;
        // SetText bypasses typing, so this shows that the limit of 20 holds for text set from code
        // as well: 26 letters go in and the code ends at T.
        d.GetField()->SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        EXPECT_EQ(std::strlen(d.GetCode()), 20u);
        d.OnKey(kivKey_Pressed, kivKey_Esc, 0);
        EXPECT_EQ(d.GetResult(), static_cast<uint32_t>(-1));
    }
}

TEST(BankingDialog, ProjectionAndChart) {
    float days[CBankingDlg::kDays];
    // The first day adds 97% of the given interest and the income to the balance: 100.005 * 0.97 +
    // 1000 + 60 is about 1157.00. The second day works out its own interest from that sum, at
    // 0.101 and not the 0.1 passed in: about 113.35, which with the income gives 1330.36.
    CBankingDlg::Project(1000, 100.005f, 0.1f, 60, days);
    EXPECT_FLOAT_EQ(days[0], 100.005f * 0.97f + 1000 + 60);
    EXPECT_FLOAT_EQ(days[1], days[0] * 0.101f * 0.97f + days[0] + 60);

    // With no balance and no income, seven days add up to less than one coin, so the scale comes
    // out as zero or less. BarHeight has to handle that before it divides.
    CBankingDlg::Project(0, 0.005f, 0.1f, 0, days);
    const int scale = CBankingDlg::ChartScale(days[6]);
    EXPECT_LE(scale, 0);
    for (float d : days) EXPECT_EQ(CBankingDlg::BarHeight(d, scale), 0);  // empty bars, no division

    struct Case {
        float value;
        int scale, height;
    };
    // A bar is value / scale of 140 rows, rounded down: 600 / 720 * 140 = 116.67 gives 116. Values
    // above the scale stop at 140, even those too large for an int, and negative ones give 0.
    const Case cases[] = {{600, 720, 116}, {3.0e9f, 2147483647, 140}, {1.0e30f, 2147483647, 140}, {-5, 10, 0}};
    for (const Case& c : cases) EXPECT_EQ(CBankingDlg::BarHeight(c.value, c.scale), c.height);
}

TEST(BankingDialog, RateLineAndNoEarners) {
    kivtest::ClearHousehold();  // nobody at home earns
    theBankAccount::Get().Reset();
    theBankAccount::Get().SetLastInterestTimeForTest(UINT32_MAX);
    theBankAccount::Get().SetBalance(0);
    theBankAccount::Get().SetRateForTest(0.1f);
    CBankingDlg d;
    EXPECT_EQ(d.GetEarnerCount(), 0);
    ASSERT_GE(d.GetLineCount(), 4);
    EXPECT_STREQ(d.GetLineText(1), "10");
    EXPECT_EQ(d.GetLineCount(), 4);  // balance, rate, interest, tomorrow: no income lines
    theBankAccount::Get().Reset();
}

}  // namespace

namespace {

class BankingEarners : public kivtest::VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        theBankAccount::Get().Reset();
        theBankAccount::Get().SetLastInterestTimeForTest(UINT32_MAX);
        // The expected projection below starts from exactly 1000, so the balance must not change
        // before the dialog is built.
        theBankAccount::Get().SetBalance(1000);
    }
    void TearDown() override {
        theBankAccount::Get().Reset();
        VillagerTest::TearDown();
    }
    void Worker(int32_t gender, int32_t job, int32_t salary) {
        const int slot = g_VillagerManager.SpawnVillager(-1, gender, 500);
        // A failed ASSERT leaves just this helper, not the test that called it, but it does keep a
        // negative slot from being looked up.
        ASSERT_GE(slot, 0);
        g_VillagerManager.GetVillager(slot)->career = CCareer{job, 0, 0, salary};
    }
};

TEST_F(BankingEarners, IncomeLinesAndProjection) {
    struct Case {
        bool woman, man;
        int earners;
        float income;
    };
    // The incomes are six times the salaries given below: 22 * 6 = 132 for the woman and 20 * 6 =
    // 120 for the man.
    const Case cases[] = {{false, false, 0, 0}, {false, true, 1, 120}, {true, true, 2, 132 + 120}};
    for (const Case& c : cases) {
        // Empties the household, so that the earners of the previous case aren't counted again.
        g_VillagerManager.Init();
        if (c.woman) Worker(1, 3, 22);
        if (c.man) Worker(0, 40, 20);
        CBankingDlg d;
        EXPECT_EQ(d.GetEarnerCount(), c.earners);
        EXPECT_EQ(d.GetLineCount(), 4 + c.earners);
        float expected[CBankingDlg::kDays];
        const float rate = theBankAccount::Get().GetRate();
        CBankingDlg::Project(1000, theBankAccount::Get().GetDailyInterest(), rate, c.income, expected);
        // The last day is enough to compare, since each day builds on the one before and an error
        // in income or rate carries through to it.
        EXPECT_FLOAT_EQ(d.GetDays()[6], expected[6]);
    }
}

// The dialog as the game builds it, with the game's own frame and OK button pictures.
class BankingLayout : public kivtest::ScreenGameTest {
protected:
    void SetUp() override {
        ScreenGameTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop by
        // itself before it uses the folder and the screen.
        if (IsSkipped()) return;
        // Overwriting matters: copy_file throws when the target exists, and a placeholder of
        // another size would change OK's height, which the layout depends on.
        for (const char* picture : {"OrangeDlgTileGrid.png", "btn_green.png"})
            std::filesystem::copy_file(std::string(KIV_HOUSE_DATA_DIR) + "/images/" + picture,
                                       exeFolder + "/images/" + picture,
                                       std::filesystem::copy_options::overwrite_existing);
        theBankAccount::Get().Reset();
        theBankAccount::Get().SetLastInterestTimeForTest(UINT32_MAX);
        theBankAccount::Get().SetBalance(1000);
    }
    void TearDown() override {
        theBankAccount::Get().Reset();
        g_VillagerManager.Init();
        ScreenGameTest::TearDown();
    }
    void Worker(int32_t gender, int32_t job, int32_t salary) {
        const int slot = g_VillagerManager.SpawnVillager(-1, gender, 500);
        ASSERT_GE(slot, 0);
        g_VillagerManager.GetVillager(slot)->career = CCareer{job, 0, 0, salary};
    }
};

// The chart stands 36 below the last line's top. OK stands 28 above the frame's foot unless
// the chart reaches that far, as it does with one earner or two: then OK's top is the row
// under the chart's bottom outline, which is drawn on the chart's top + 140.
TEST_F(BankingLayout, ChartUnderTheLinesAndOkUnderTheChartsOutline) {
    for (int earners = 0; earners <= 2; ++earners) {
        g_VillagerManager.Init();
        if (earners >= 1) Worker(0, 40, 20);
        if (earners == 2) Worker(1, 3, 22);
        CBankingDlg d;
        ASSERT_EQ(d.GetEarnerCount(), earners);
        kivRect frame;
        d.GetRect(&frame);
        // The sum is 210 with no earner and 238 with one or two: the second earner adds a line of
        // 28, but the extra 28 allowed for fewer than two goes away. The chart's top is therefore
        // 246, 274 and 274 below the frame's top.
        const int lastLine = 56 + 28 + 36 + (earners < 2 ? 28 : 0) + 34 + 28 * earners + 28;
        EXPECT_EQ(d.GetChartTop() - frame.top, lastLine + 36) << earners;
        ASSERT_NE(d.GetOkButton(), nullptr);
        kivRect ok;
        d.GetOkButton()->GetRect(&ok);
        ASSERT_GT(ok.bottom - ok.top, 0);
        // With the chart 140 tall, its outline lies 386 below the frame's top without earners and
        // 414 with one or two.
        const int outline = d.GetChartTop() + CBankingDlg::kChartHeight;
        const int usual = frame.bottom - (ok.bottom - ok.top) - 28;
        // Checks that the loop really covers both placements; without it, the next line could pass
        // with the same branch taken for all three households.
        EXPECT_EQ(outline >= usual, earners >= 1) << earners << " earners: the chart reaches OK's usual place";
        EXPECT_EQ(ok.top, outline >= usual ? outline + 1 : usual) << earners << " earners";
    }
}

}  // namespace
