/*
 * Shows the family's bank account: balance, interest rate, salaries, next interest and a bar chart
 * of the balances to come. The constructor does the figuring once, bringing the bank's interest up
 * to date, laying the rows from top to bottom and storing the projection in m_days. DrawContent
 * then paints the chart from those stored days, so it does not follow later changes in the bank.
 * The text rows are child controls owned by this dialog, while the chart is drawn directly on the
 * screen. Keys and clicks both end in OnSystem, which closes the dialog.
 */
#include "events/dialogs/CBankingDlg.h"

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/theBankAccount.h"
#include "core/theGameState.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "events/dialogs/theDialogParts.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"

namespace {
// Selects both the frame's tiles and the ink for the chart values, so the two stay matched.
constexpr int kFrameStyle = 2;  // image 291
constexpr int kWidth = 560;
constexpr int kHeight = 440;
constexpr eFont kDialogFont = eFont::Bold24;
constexpr eFont kButtonFont = eFont::Bold36;
constexpr int kValueOffset = 96;
constexpr int kChartGap = 36;  // from the last line's top to the chart's
constexpr int kOkMargin = 28;  // OK's foot above the frame's
constexpr int kStoreMode = 15;
constexpr uint32_t kGreen = kivPackColour(0, 255, 0, 255);

// A float held within int64 (NaN as 0), so huge balances never overflow a conversion.
int64_t ToInt64(float v) {
    // NaN has to be caught first, because it fails both comparisons below and would reach the
    // cast, whose result is then undefined.
    if (std::isnan(v)) return 0;
    if (v >= 9.0e18f) return INT64_C(9000000000000000000);
    if (v <= -9.0e18f) return -INT64_C(9000000000000000000);
    return static_cast<int64_t>(v);
}

struct Earner {
    std::string name;
    float income;
};

// Returns at most two earners, the woman before the man, and the salary rows keep that order. The
// list is empty when nobody works.
std::vector<Earner> FindEarners() {
    std::vector<Earner> earners;
    const CVillager* woman = g_VillagerManager.FindWorkingWoman();
    const CVillager* man = g_VillagerManager.FindWorkingMan();
    for (const CVillager* v : {woman, man})
        if (v) earners.push_back({v->identity.firstName, static_cast<float>(v->career.salary) * 6.0f});
    return earners;
}
}  // namespace

// Each day adds interest, cut to 97 percent, and then the income, which itself earns from the
// following day. With balance 1000, interest 10, rate 0.009 and income 100, the first day is
// 1109.70 and the second about 1220.46.
void CBankingDlg::Project(float balance, float dailyInterest, float rate, float income, float days[kDays]) {
    days[0] = dailyInterest * 0.97f + balance + income;
    for (int i = 1; i < kDays; ++i) days[i] = days[i - 1] * (rate + 0.001f) * 0.97f + days[i - 1] + income;
}

int CBankingDlg::ChartScale(float lastDay) {
    // A fifth is added above the last day's balance as headroom: 1000 gives a scale of 1200, so
    // the last bar fills five sixths of the chart.
    const int64_t scale = ToInt64(lastDay / 5.0f + lastDay);
    return scale > INT32_MAX ? INT32_MAX : scale < INT32_MIN ? INT32_MIN : static_cast<int>(scale);
}

int CBankingDlg::BarHeight(float value, int scale) {
    // A projection that ends at zero or in debt gives no usable scale. Returning here also keeps
    // the division below from dividing by zero.
    if (scale <= 0) return 0;
    int64_t whole = ToInt64(value);
    // Without this cap a huge balance multiplied by the chart height would overflow int64.
    if (whole > INT32_MAX) whole = INT32_MAX;  // the bar is full long before this
    const int64_t h = whole * kChartHeight / scale;
    return h < 0 ? 0 : h > kChartHeight ? kChartHeight : static_cast<int>(h);
}

CBankingDlg::CBankingDlg() : kivTiledDialog(true) {
    theImageTable* images = theImageTable::GetInstance();
    CreateFrame(images ? images->GetDialogTileGrid(kFrameStyle) : nullptr, kWidth, kHeight);
    kivRect rect;
    GetRect(&rect);
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    kivFont* font = theStringTable::Font(kDialogFont);

    auto title = std::make_unique<kivTextControl>(this, w / 2, 20, theStringTable::GetString(eString_FamilyBankAccount), kivAlign_Centre,
                                                  font, 1.0f);
    // The child is registered before the move, since title is empty afterwards. The control itself
    // stays at the same address, so the registered pointer remains good.
    AddChild(title.get());
    m_labels.push_back(std::move(title));

    m_ok = theDialogParts::MakeButton(this, kOkId, eImage_btn_green, eOK, kButtonFont, kivColour_White);
    // A provisional place near the foot of the frame. The button is moved again at the end, once
    // the rows have fixed where the chart lies.
    m_ok->MoveTo((w - m_ok->GetWidth()) / 2, h - (m_ok->GetHeight() + kOkMargin));
    AddChild(m_ok.get());

    theBankAccount& bank = theBankAccount::Get();
    const int x = w / 2 + 84;
    int y = 56;
    // Runs before the first row is made, so the balance shown is the one after interest.
    bank.ApplyInterest();
    AddLine(x, y, theStringTable::GetString(eString_CurrentBalanceLabel), bank.GetBalance(), true);
    y += 28;
    // The same 0.001 is added as in Project, so the rate shown is the rate projected. AddLine
    // drops the fraction: a stored 0.0195 becomes 2.05 and shows as 2.
    AddLine(x, y, theStringTable::GetString(eString_CurrentInterestRateLabel), (bank.GetRate() + 0.001f) * 100.0f, false);
    y += 36;
    const std::vector<Earner> earners = FindEarners();
    m_earners = static_cast<int>(earners.size());
    // Makes up for a missing salary row, so the rows after the salaries start at the same height
    // with one earner as with two. With none they sit one row higher.
    if (m_earners < 2) y += 28;
    auto note = std::make_unique<kivTextControl>(this, 280, y, theStringTable::GetString(eString_BankInterestMsg), kivAlign_Centre, font, 1.0f);
    AddChild(note.get());
    m_labels.push_back(std::move(note));
    y += 34;
    float income = 0.0f;
    for (const Earner& e : earners) {
        char label[256];
        FormatWordText(label, sizeof label, theStringTable::GetString(eString_DailySalaryLabel), e.name.c_str());
        AddLine(x, y, label, e.income, true);
        income += e.income;
        y += 28;
    }
    AddLine(x, y, theStringTable::GetString(eString_NextInterestPayment), bank.GetDailyInterest(), true);
    y += 28;
    bank.ApplyInterest();
    Project(bank.GetBalance(), bank.GetDailyInterest(), bank.GetRate(), income, m_days);
    AddLine(x, y, theStringTable::GetString(eString_TomorrowsBalance), m_days[0], true);
    // The chart is painted in screen coordinates, so the dialog's own corner is added. The child
    // controls and OkTop work from y alone.
    m_chartTop = rect.top + y + kChartGap;
    m_chartX = rect.left + w / 2;
    m_ok->MoveTo((w - m_ok->GetWidth()) / 2, OkTop(h, m_ok->GetHeight(), y + kChartGap + kChartHeight));
}

// With one earner as with two the chart reaches down past OK's usual place: OK then starts
// the clear rows a button keeps under the chart's bottom outline, which is drawn on the
// chart's top + 140.
int CBankingDlg::OkTop(int dialogHeight, int okHeight, int chartBottom) {
    // With two earners the chart's foot is at 238 + 36 + 140 = 414, so OK starts no higher than
    // 415 plus the clearance. The usual place wins only when it is lower still.
    return std::max(dialogHeight - (okHeight + kOkMargin), chartBottom + 1 + theDialogParts::kClearance);
}

// The base class was given plain pointers, so each child is taken off before the owning members
// free it.
CBankingDlg::~CBankingDlg() {
    if (m_ok) RemoveChild(m_ok.get());
    for (auto& l : m_labels) RemoveChild(l.get());
    for (auto& v : m_values) RemoveChild(v.get());
}

// Appends one value to m_values per call, so the order of the calls is the row order GetLineText
// uses. Label and value are both right-aligned, 96 pixels apart, which lines the figures up in a
// column.
void CBankingDlg::AddLine(int x, int y, const char* label, float value, bool asMoney) {
    kivFont* font = theStringTable::Font(kDialogFont);
    char text[100];
    if (asMoney) FormatMoney(value, text, sizeof text, false);
    else std::snprintf(text, sizeof text, "%lld", static_cast<long long>(ToInt64(value)));
    auto l = std::make_unique<kivTextControl>(this, x, y, label, kivAlign_Right, font, 1.0f);
    auto v = std::make_unique<kivTextControl>(this, x + kValueOffset, y, text, kivAlign_Right, font, 1.0f);
    AddChild(l.get());
    AddChild(v.get());
    m_labels.push_back(std::move(l));
    m_values.push_back(std::move(v));
}

const char* CBankingDlg::GetLineText(int index) const {
    // Rows after the rate shift with the number of earners: tomorrow's balance is index 3 with
    // none and index 5 with two.
    if (index < 0 || index >= GetLineCount()) return nullptr;
    return m_values[index]->GetTextPointer();
}

bool CBankingDlg::OnKey(int type, int code, int character) {
    // Escape and Return take the same path as a click on OK, so closing has one implementation.
    if (type == kivKey_Pressed && (code == kivKey_Esc || code == kivKey_Return)) return OnSystem(kivNotify_Clicked, kOkId);
    return kivTiledDialog::OnKey(type, code, character);
}

bool CBankingDlg::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked) return false;
    m_result = 0;
    // The store mode is set before the dialog ends. Without a game state the click still closes
    // it.
    if (parameter == kMoreCoinsId)
        if (theGameState* state = theGameState::Peek()) state->SetGameMode(kStoreMode);
    EndDialog();
    return true;
}

void CBankingDlg::DrawContent() {
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    const int scale = ChartScale(m_days[kDays - 1]);
    const int left = m_chartX - kChartWidth / 2;
    const int bottom = m_chartTop + kChartHeight;
    const kivRect chart = {left, m_chartTop, left + kChartWidth, bottom};
    screen->FillRectColour(chart, kivColour_White);
    kivFont* font = theStringTable::Font(kDialogFont);
    // The two values stand beside the white chart, on the dialog itself: they take the
    // dialog's ink, which reads there; black would sink into the frame's dark inside.
    uint32_t ink = kivColour_White;
    theImageTable::GetDialogColour(&ink, kFrameStyle);
    for (int i = 0; i < kDays; ++i) {
        const int bx = left + kBarWidth * i;
        // Screen y grows downwards, so the height is taken from the chart's foot. A day in debt
        // has height 0 and its bar lies flat on the base line.
        const int top = bottom - BarHeight(m_days[i], scale);
        const kivRect bar = {bx, top, bx + kBarWidth, bottom};
        screen->FillRectColour(bar, kGreen);
        screen->DrawRectOutline(bar, kivColour_Black);
        char value[100];
        FormatMoney(m_days[i], value, sizeof value, true);
        // Only the first and last days are labelled. Each gets a line one bar wide leading
        // outwards from the chart, with the amount at its far end.
        if (i == 0) {
            screen->DrawLineColour(bx - kBarWidth, top, bx, top, kivColour_Black);
            screen->DrawTextRight(value, bx - kBarWidth, top, ink, font);
        } else if (i == kDays - 1) {
            screen->DrawLineColour(bx + kBarWidth, top, bx + 2 * kBarWidth, top, kivColour_Black);
            screen->DrawText(value, bx + 2 * kBarWidth, top, ink, font);
        }
    }
    // Outline and caption come after the bars, which would otherwise paint over them.
    screen->DrawRectOutline(chart, kivColour_Black);
    screen->DrawTextCentred(theStringTable::GetString(eString_Next7Days), m_chartX, m_chartTop + 4, kivColour_Black, font);
}
