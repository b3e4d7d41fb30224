#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/theBankAccount.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivDrawWatcher.h"
#include "engine/kivFont.h"
#include "engine/kivEventHandler.h"
#include "engine/kivTextControl.h"
#include "engine/kivTiledDialog.h"
#include "events/dialogs/CBankingDlg.h"
#include "events/dialogs/RedeemCreditDlg.h"
#include "events/dialogs/thePurchaseDialog.h"
#include "services/theStringTable.h"
#include "tests/events/DialogTestSupport.h"
#include "tests/villagers/VillagerTestSupport.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "tests/support/KeptState.h"

namespace {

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

// The purchase dialog over a screen with the game's fonts; its coin a blue square.
class PurchaseDialogLayout : public kivtest::ScreenGameTest {
protected:
    static constexpr Uint32 kCoin = 0x0000FF;
};

// The price reads as the store's rows read theirs: the amount, then the coin after it on
// the same line, for a grocery, an upgrade and a house object alike.
TEST_F(PurchaseDialogLayout, ThePriceIsTheAmountWithTheCoinAfterIt) {
    WritePicture(theBankAccount::kCoinImage, 24, 24, kCoin);
    kivFont* font = screen->GetDefaultFont();
    ASSERT_NE(font, nullptr);
    const int h = font->GetTextHeight(nullptr);
    struct Case {
        int item, price;
        const char* priceText;
        const char* amount;  // what is drawn before the coin
    };
    const Case cases[] = {{5, 70, "$ 70", "70"}, {240, 1250, "$ 1250", "1250"}, {450, 300, "$ 300", "300"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        thePurchaseDialog d(1079, 1080, c.priceText, nullptr, c.item, c.price);
        screen->FillRectColour({0, 0, 1024, 768}, kivColour_Black);
        d.DrawContent();
        const int x = d.GetPriceX(), y = d.GetPriceY();
        // The amount stands right of the picture, in the band of the price's line.
        const int from = x - 32 - font->GetTextWidth(c.amount, 1.0f) - 6;
        const auto [inkFirst, inkLast] = ColumnsHolding(0xFFFFFF, from, y, h);
        const auto [coinFirst, coinLast] = ColumnsHolding(kCoin, from, y - 24, h + 48);
        ASSERT_GE(coinFirst, 0) << "no coin with the price";
        EXPECT_EQ(coinFirst, x - 28);
        EXPECT_EQ(coinLast, x - 5);
        ASSERT_GE(inkFirst, 0);
        EXPECT_LE(inkLast, x - 32) << "the amount runs into its coin";
        EXPECT_GE(inkLast, x - 32 - 6);
        EXPECT_LE(inkLast - inkFirst + 1, font->GetTextWidth(c.amount, 1.0f)) << "more than the amount before the coin";
        // The coin stands on the amount's line, lowered by a third of what the line is taller.
        int coinTop = -1;
        for (int yy = y - 24; yy < y + h + 24 && coinTop < 0; ++yy)
            if (PixelAt(coinFirst, yy) == kCoin) coinTop = yy;
        EXPECT_EQ(coinTop, y + (h - 24) / 3);
    }
}

// The description reads as one block under the picture: wrapped to 40 short of the
// dialog's width, its widest line centred on the dialog and every line starting at that
// line's left edge, unstretched, on the line the picture and the buttons leave it.
TEST_F(PurchaseDialogLayout, TheDescriptionIsACentredBlockUnderThePicture) {
    kivFont* font = theStringTable::Font(eFont::Bold24);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(screen->GetDefaultFont(), nullptr);
    const int h = screen->GetDefaultFont()->GetTextHeight(nullptr);
    const int lineHeight = font->GetTextHeight(nullptr);
    struct Case {
        int item;
        const char* priceText;
        const char* reason;
        int longDesc;
        int top;  // the block's top in the dialog
    };
    const Case cases[] = {
        {5, "$ 70", nullptr, eString_DeckExpansionLongDesc, 5 * h + h / 2},
        {240, "$ 1250", "You can't afford this yet.", eString_LaundryExpansionLongDesc, 5 * h + 16},
        {0, "", nullptr, eEventIAteSoupDesc, 5 * h - h / 2},
        {0, "$ 5", nullptr, eEventCollectingContestDesc, 5 * h - 2 * (h / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longDesc);
        thePurchaseDialog d(1079, c.longDesc, c.priceText, c.reason, c.item, 70);
        d.SetActive(true);
        for (int i = 0; i < 40 && d.IsFadingIn(); ++i) d.Update();
        kivRect frame;
        d.GetRect(&frame);
        const int W = frame.right - frame.left;
        std::vector<char> buffer(2001);
        font->WrapText(theStringTable::GetString(c.longDesc), buffer.data(), static_cast<int>(buffer.size()), W - 40,
                       true, 1.0f);
        std::vector<std::string> lines;
        for (const char* p = buffer.data(); *p;) {
            const char* end = std::strchr(p, '\n');
            lines.emplace_back(p, end ? end : p + std::strlen(p));
            p = end ? end + 1 : p + std::strlen(p);
        }
        ASSERT_FALSE(lines.empty());
        int widest = 0;
        for (const std::string& l : lines) widest = std::max(widest, font->GetTextWidth(l.c_str(), 1.0f));
        ASSERT_LT(widest, W - 40 - 8) << "a block this wide would not show where it stands";
        screen->FillRectColour({0, 0, 1024, 768}, kivColour_Black);
        d.Render();
        const int edge = frame.left + W / 2 - widest / 2;
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i]);
            const int top = frame.top + c.top + static_cast<int>(i) * lineHeight;
            const auto [first, last] = ColumnsHolding(0xFFFFFF, frame.left, top, lineHeight);
            ASSERT_GE(first, 0) << "no line drawn at " << top;
            EXPECT_GE(first, edge);
            EXPECT_LE(first, edge + 4) << "the line does not start at the block's centred edge " << edge;
            const int width = font->GetTextWidth(lines[i].c_str(), 1.0f);
            EXPECT_LE(last, edge + width) << "the line is stretched or shifted right";
            EXPECT_GE(last, edge + width - 6);
        }
        d.SetActive(false);
    }
}

TEST(RedeemCreditDialog, CodeAndResults) {
    {
        RedeemCreditDlg d;
        EXPECT_EQ(d.GetResult(), static_cast<uint32_t>(-1));
        d.SetActive(true);  // the caret is in the field once the box shows
        EXPECT_TRUE(d.GetField()->IsEditing());
        EXPECT_EQ(d.GetField()->GetMaxLength(), 20);
        d.OnKey(kivKey_Pressed, kivKey_Return, 0);
        EXPECT_EQ(d.GetResult(), 0u);
        EXPECT_STREQ(d.GetCode(), "");
        d.SetActive(false);
    }
    {
        RedeemCreditDlg d;
        d.GetField()->SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        EXPECT_EQ(std::strlen(d.GetCode()), 20u);
        d.OnKey(kivKey_Pressed, kivKey_Esc, 0);
        EXPECT_EQ(d.GetResult(), static_cast<uint32_t>(-1));
    }
}

TEST(BankingDialog, ProjectionAndChart) {
    kivtest::KeptRandom keptRandom;
    float days[CBankingDlg::kDays];
    CBankingDlg::Project(1000, 100.005f, 0.1f, 60, days);
    EXPECT_FLOAT_EQ(days[0], 100.005f * 0.97f + 1000 + 60);
    EXPECT_FLOAT_EQ(days[1], days[0] * 0.101f * 0.97f + days[0] + 60);

    CBankingDlg::Project(0, 0.005f, 0.1f, 0, days);
    const int scale = CBankingDlg::ChartScale(days[6]);
    EXPECT_LE(scale, 0);
    for (float d : days) EXPECT_EQ(CBankingDlg::BarHeight(d, scale), 0);  // empty bars, no division

    struct Case {
        float value;
        int scale, height;
    };
    const Case cases[] = {{600, 720, 116}, {3.0e9f, 2147483647, 140}, {1.0e30f, 2147483647, 140}, {-5, 10, 0}};
    for (const Case& c : cases) EXPECT_EQ(CBankingDlg::BarHeight(c.value, c.scale), c.height);
}

TEST(BankingDialog, RateLineAndNoEarners) {
    kivtest::KeptRandom keptRandom;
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

// A villager of the household with a job and its salary.
void Worker(int32_t gender, int32_t job, int32_t salary) {
    const int slot = g_VillagerManager.SpawnVillager(-1, gender, 500);
    ASSERT_GE(slot, 0);
    g_VillagerManager.GetVillager(slot)->career = CCareer{job, 0, 0, salary};
}

class BankingEarners : public kivtest::VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        theBankAccount::Get().Reset();
        theBankAccount::Get().SetLastInterestTimeForTest(UINT32_MAX);
        theBankAccount::Get().SetBalance(1000);
    }
    void TearDown() override {
        theBankAccount::Get().Reset();
        VillagerTest::TearDown();
    }
};

TEST_F(BankingEarners, IncomeLinesAndProjection) {
    struct Case {
        bool woman, man;
        int earners;
        float income;
    };
    const Case cases[] = {{false, false, 0, 0}, {false, true, 1, 120}, {true, true, 2, 132 + 120}};
    for (const Case& c : cases) {
        g_VillagerManager.Init();
        if (c.woman) Worker(1, 3, 22);
        if (c.man) Worker(0, 40, 20);
        CBankingDlg d;
        EXPECT_EQ(d.GetEarnerCount(), c.earners);
        EXPECT_EQ(d.GetLineCount(), 4 + c.earners);
        float expected[CBankingDlg::kDays];
        const float rate = theBankAccount::Get().GetRate();
        CBankingDlg::Project(1000, theBankAccount::Get().GetDailyInterest(), rate, c.income, expected);
        EXPECT_FLOAT_EQ(d.GetDays()[6], expected[6]);
    }
}

// The dialog as the game builds it, with the game's own frame and OK button pictures.
class BankingLayout : public kivtest::ScreenGameTest {
protected:
    void SetUp() override {
        ScreenGameTest::SetUp();
        if (IsSkipped()) return;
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
};

// The chart stands 36 below the last line's top. OK stands 28 above the frame's foot unless
// the chart reaches that far, as it does with one earner or two: then OK starts after two
// clear rows under the chart's bottom outline, which is drawn on the chart's top + 140.
TEST_F(BankingLayout, ChartUnderTheLinesAndOkUnderTheChartsOutline) {
    for (int earners = 0; earners <= 2; ++earners) {
        g_VillagerManager.Init();
        if (earners >= 1) Worker(0, 40, 20);
        if (earners == 2) Worker(1, 3, 22);
        CBankingDlg d;
        ASSERT_EQ(d.GetEarnerCount(), earners);
        kivRect frame;
        d.GetRect(&frame);
        const int lastLine = 56 + 28 + 36 + (earners < 2 ? 28 : 0) + 34 + 28 * earners + 28;
        EXPECT_EQ(d.GetChartTop() - frame.top, lastLine + 36) << earners;
        ASSERT_NE(d.GetOkButton(), nullptr);
        kivRect ok;
        d.GetOkButton()->GetRect(&ok);
        ASSERT_GT(ok.bottom - ok.top, 0);
        const int outline = d.GetChartTop() + CBankingDlg::kChartHeight;
        const int usual = frame.bottom - (ok.bottom - ok.top) - 28;
        EXPECT_EQ(outline >= usual, earners >= 1) << earners << " earners: the chart reaches OK's usual place";
        EXPECT_EQ(ok.top, outline + 3 >= usual ? outline + 3 : usual) << earners << " earners";
        EXPECT_LE(ok.bottom, frame.bottom - 6) << earners << " earners: OK stays inside the frame's rim";
    }
}


// The code dialog with the game's own frame, buttons and field box.
class CodeDialogLayout : public kivtest::ScreenGameTest {
protected:
    void SetUp() override {
        ScreenGameTest::SetUp();
        if (IsSkipped()) return;
        for (const char* picture : {"OrangeDlgTileGrid.png", "btn_green.png", "btn_red.png", "CodeFieldBox.png"})
            std::filesystem::copy_file(std::string(KIV_HOUSE_DATA_DIR) + "/images/" + picture,
                                       exeFolder + "/images/" + picture,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // The character the field's font draws widest, of all a player may type.
    static char Widest(const kivFont* font) {
        char widest = 'W';
        for (int c = 32; c < 256; ++c) {
            if (c >= 127 && c < 160) continue;
            const char one[2] = {static_cast<char>(c), 0}, best[2] = {widest, 0};
            if (font->GetTextWidth(one, 1.0f) > font->GetTextWidth(best, 1.0f)) widest = static_cast<char>(c);
        }
        return widest;
    }
};

// The field keeps its place, spanning the dialog 120 down under the prompt, and stands in
// a box centred on it: 2 clear pixels inside the frame's 6-pixel rim, under the prompt and
// above the buttons. A code of 20 of the widest letter and the caret after it are drawn
// inside the box, 4 clear of its sides, over the box drawn where the dialog says.
TEST_F(CodeDialogLayout, TheCodeStandsInItsBoxInsideTheFrameClearOfPromptAndButtons) {
    RedeemCreditDlg d;
    d.SetActive(true);
    for (int i = 0; i < 40 && d.IsFadingIn(); ++i) d.Update();
    ASSERT_FALSE(d.IsFadingIn());
    kivRect frame, field, ok, cancel;
    d.GetRect(&frame);
    d.GetField()->GetRect(&field);
    d.FindChild(RedeemCreditDlg::kOkId)->GetRect(&ok);
    d.FindChild(RedeemCreditDlg::kCancelId)->GetRect(&cancel);
    kivFont* font = theStringTable::Font(eFont::Regular24);  // the field's, the label font
    ASSERT_NE(font, nullptr);
    const int lineHeight = font->GetTextHeight(nullptr);
    EXPECT_EQ(field.left, frame.left);
    EXPECT_EQ(field.right, frame.right);
    EXPECT_EQ(field.top, frame.top + 120);
    EXPECT_EQ(field.bottom, field.top + lineHeight);

    const kivRect b = d.GetFieldBox();
    const kivRect box = {frame.left + b.left, frame.top + b.top, frame.left + b.right, frame.top + b.bottom};
    ASSERT_GT(box.right - box.left, 0) << "no box";
    EXPECT_LE(std::abs((box.left + box.right) - (field.left + field.right)), 1) << "the box is centred on the field";
    EXPECT_LT(box.top, field.top);
    EXPECT_GT(box.bottom, field.bottom);
    EXPECT_GE(box.left, frame.left + 6 + 2);
    EXPECT_LE(box.right, frame.right - 6 - 2);
    EXPECT_GE(box.top, frame.top + 70 + lineHeight + 2) << "clear of the prompt";
    EXPECT_LE(box.bottom + 2, ok.top);
    EXPECT_LE(box.bottom + 2, cancel.top);

    d.GetField()->SetText(std::string(RedeemCreditDlg::kMaxCode, Widest(font)).c_str());
    d.GetField()->StartEditing();
    struct Drawn : kivDrawWatcher {
        std::vector<kivRect> pictures;
        std::vector<kivRect> field;  // the code's text and the caret
        size_t pictureBeforeField = 0;
        void OnPicture(kivScreen*, const kivPictureDraw& p) override { pictures.push_back(p.extent); }
        void OnText(kivScreen*, const kivTextDraw& t) override {
            if (t.tag.role != kivDrawRole::FieldText) return;
            if (field.empty()) pictureBeforeField = pictures.size();
            field.push_back(t.extent);
        }
        void OnLine(kivScreen*, const kivLineDraw& l) override {
            if (l.tag.role == kivDrawRole::FieldText) field.push_back(l.extent);
        }
    } drawn;
    drawn.Listen();
    d.Render();
    drawn.StopListening();
    const auto at = std::find_if(drawn.pictures.begin(), drawn.pictures.end(), [&](const kivRect& r) {
        return r.left == box.left && r.top == box.top && r.right == box.right && r.bottom == box.bottom;
    });
    ASSERT_NE(at, drawn.pictures.end()) << "no picture drawn where the box is";
    EXPECT_LT(static_cast<size_t>(at - drawn.pictures.begin()), drawn.pictureBeforeField) << "the box under the code";
    ASSERT_EQ(drawn.field.size(), 2u) << "the code and the caret";
    for (const kivRect& r : drawn.field) {
        EXPECT_GE(r.left, box.left + 4) << r.left;
        EXPECT_LE(r.right, box.right - 4) << r.right;
        EXPECT_GE(r.top, box.top + 2) << r.top;
        EXPECT_LE(r.bottom, box.bottom - 2) << r.bottom;
    }
    d.SetActive(false);
}

// OK stands on the red button and Cancel on the green one, both labelled in black in the
// label font: the faces and the ink are read off the screen as drawn.
TEST_F(CodeDialogLayout, OkOnRedCancelOnGreenLabelledInBlack) {
    constexpr Uint32 kRed = 0xC00000, kGreen = 0x00C000;
    WritePicture(eImage_btn_red, 3 * 110, 48, kRed);
    WritePicture(eImage_btn_green, 3 * 110, 48, kGreen);
    RedeemCreditDlg d;
    d.SetActive(true);
    for (int i = 0; i < 40 && d.IsFadingIn(); ++i) d.Update();
    ASSERT_FALSE(d.IsFadingIn());
    struct Drawn : kivDrawWatcher {
        struct Text {
            std::string text;
            uint32_t colour;
            kivFont* font;
        };
        std::vector<Text> texts;
        void OnText(kivScreen*, const kivTextDraw& t) override {
            texts.push_back({std::string(t.text, static_cast<size_t>(t.length)), t.colour, t.font});
        }
    } drawn;
    screen->FillRectColour({0, 0, 1024, 768}, kivColour_Black);
    drawn.Listen();
    d.Render();
    drawn.StopListening();
    struct Case {
        int id;
        Uint32 face;
        const char* label;
    };
    const Case cases[] = {{RedeemCreditDlg::kOkId, kRed, "OK"}, {RedeemCreditDlg::kCancelId, kGreen, "Cancel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        kivRect r;
        d.FindChild(c.id)->GetRect(&r);
        ASSERT_EQ(r.right - r.left, 110);
        // What is not the face is the label's ink, smoothed from black into the face: dark
        // at its heart, never lighter than the face.
        int face = 0, dark = 0, light = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const Uint32 p = PixelAt(x, y);
                const Uint32 brightest = std::max({p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF});
                face += p == c.face;
                dark += brightest < 0x50;
                light += brightest > 0xC0;
            }
        EXPECT_GT(face, (r.right - r.left) * (r.bottom - r.top) / 2) << "the button is not on its picture";
        EXPECT_GT(dark, 20) << "no black label";
        EXPECT_EQ(light, 0) << "ink lighter than the face";
        const auto label = std::find_if(drawn.texts.begin(), drawn.texts.end(),
                                        [&](const Drawn::Text& t) { return t.text == c.label; });
        ASSERT_NE(label, drawn.texts.end());
        EXPECT_EQ(label->colour, kivColour_Black);
        EXPECT_EQ(label->font, theStringTable::Font(eFont::Regular24));
    }
    d.SetActive(false);
}

}  // namespace
