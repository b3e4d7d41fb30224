/*
 * Holds the family's coin balance, pays interest on it and turns amounts into text. Interest goes
 * through AddMoney as earnings, so it also feeds the earnings achievements and, unless the game is
 * catching up, plays the coin sound. ApplyInterest measures from m_lastInterest on the game clock,
 * which Reset sets to now and Load takes from the saved block. Check, Load and Save share one
 * Transfer, so the block's layout is written down once.
 */
#include "core/theBankAccount.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivLog.h"
#include "engine/kivFont.h"
#include "engine/kivImage.h"
#include "engine/kivRecordStream.h"
#include "engine/kivScreen.h"
#include "services/theImageTable.h"
#include "services/theStringIds.h"

namespace {

constexpr int kDecimalSeparatorString = eString_Decimal;
constexpr int kEarningsAchievements[] = {0, 1, 2, 3};
constexpr uint32_t kMaxInterestDays = 2;

struct SavedAccount {
    float balance = 0.0f;
    float rate = theBankAccount::kDefaultRate;
    uint32_t lastInterest = 0;
};

// Runs in both directions: a reader fills the struct and a writer stores it. The order of the
// calls is therefore the saved layout, three 4-byte fields making the 12 bytes that Expect
// compares.
void Transfer(kivRecordStream& s, SavedAccount& a) {
    s.F32(a.balance);
    s.F32(a.rate);
    s.U32(a.lastInterest);
    s.Expect(theBankAccount::kBlockSize, "bank block size");
}

bool Decode(std::span<const uint8_t> block, SavedAccount& out) {
    kivRecordStream s = kivRecordStream::Reader(block.data(), block.size());
    Transfer(s, out);
    if (!s.Ok()) kivLog::Write("Bank account block rejected: %s", s.Error());
    return s.Ok();
}

// Float to int truncating toward zero, with values beyond int (or NaN) held in range.
int TruncateToInt(float v) {
    // NaN is tested first because it fails both comparisons below and would reach the cast, which
    // is undefined for values an int cannot hold.
    if (std::isnan(v)) return 0;
    // INT_MAX becomes 2147483648 as a float, one more than an int holds, so the test needs >= and
    // not >.
    if (v >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

theBankAccount& theBankAccount::Get() {
    static theBankAccount account;
    return account;
}

void theBankAccount::Reset() {
    m_balance = 0.0f;
    m_rate = kDefaultRate;
    m_lastInterest = theGameClock::Get().Now();
}

void theBankAccount::SetBalance(float balance) {
    if (!std::isfinite(balance)) {
        kivLog::Write("Bank: a balance that is not a number was refused");
        return;
    }
    m_balance = balance;
}

void theBankAccount::RaiseRate(float amount) {
    if (!std::isfinite(amount) || amount <= 0.0f) return;
    m_rate = std::min(m_rate + amount, kDefaultRate);
}

void theBankAccount::AddMoney(float amount, bool countAsEarnings) {
    if (!std::isfinite(amount)) {
        kivLog::Write("Bank: an amount that is not a number was refused");
        return;
    }
    float balance = m_balance + amount;
    // Two finite floats can still add up to infinity; the balance then stops at the largest float
    // of that sign.
    m_balance = std::isfinite(balance) ? balance : (balance > 0 ? FLT_MAX : -FLT_MAX);
    theGameState* state = theGameState::Peek();
    if (!(state && state->IsCatchingUp())) theSubsystemLinks::PlaySound(kCoinSound);
    if (countAsEarnings && amount > 0.0f) {
        // Progress counts whole coins: 2.9 gives 2 and 0.3 gives 0, but 0.5 is lifted to 1 instead
        // of being truncated to nothing.
        int n = (amount > 0.4f && amount < 1.0f) ? 1 : TruncateToInt(amount);
        for (int id : kEarningsAchievements) theSubsystemLinks::AddAchievement(id, n);
    }
    if (amount <= 0.0f && m_balance < 0.0f) m_balance = 0.0f;
}

float theBankAccount::GetDailyInterest() const { return m_balance * m_rate + 0.005f; }

void theBankAccount::ApplyInterest() {
    uint32_t now = theGameClock::Get().Now();
    if (now <= m_lastInterest) return;
    uint32_t days = (now - m_lastInterest) / theGameClock::kSecondsPerDay;
    if (days == 0) return;
    // Moves on by whole days, which leaves the started day for the next payment. After 5.5 days
    // the time advances by 5 days but 2 are paid, and the other 3 are not made up later.
    m_lastInterest += days * theGameClock::kSecondsPerDay;
    uint32_t paid = days < kMaxInterestDays ? days : kMaxInterestDays;
    // Simple interest, not compounded: 100 coins at 0.1 for 2 days give 20.005, where the 0.005 is
    // half a cent.
    AddMoney(m_balance * m_rate * static_cast<float>(paid) + 0.005f, true);
}

bool theBankAccount::Check(std::span<const uint8_t> block) {
    SavedAccount a;
    return Decode(block, a);
}

void theBankAccount::Load(std::span<const uint8_t> block) {
    SavedAccount a;
    if (!Decode(block, a)) return;
    m_balance = a.balance > 0.0f ? a.balance : 0.0f;
    m_rate = (a.rate > 0.0f && a.rate <= kDefaultRate) ? a.rate : kDefaultRate;
    m_lastInterest = a.lastInterest;
}

void theBankAccount::Save(std::span<uint8_t> block) {
    SavedAccount a{m_balance, m_rate, m_lastInterest};
    kivRecordStream s = kivRecordStream::Writer(block.data(), block.size());
    Transfer(s, a);
}

void FormatMoney(float amount, char* destination, size_t size, bool withCents) {
    if (!destination || size == 0) return;
    destination[0] = '\0';
    if (!withCents) {
        std::snprintf(destination, size, "%d", TruncateToInt(amount));
        return;
    }
    // The amount itself is formatted: printf already rounds to the nearest cent, so
    // 12.5 reads "12.50" (adding half a cent first would make it "12.51").
    std::snprintf(destination, size, "%.2f", static_cast<double>(amount));
    std::string separator = theSubsystemLinks::Text(kDecimalSeparatorString, ".");
    if (separator.empty() || separator == ".") return;
    for (size_t i = 0; i < 100 && destination[i] != '\0'; ++i) {
        if (destination[i] == '.') {
            destination[i] = separator[0];
            break;
        }
    }
}

std::string FormatMoney(float amount, bool withCents) {
    char text[64];
    FormatMoney(amount, text, sizeof text, withCents);
    return text;
}

void theBankAccount::DrawAmount(int x, int y, int flags, uint32_t colour, kivFont* font, const char* label,
                                float value) const {
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    if (!font) font = screen->GetDefaultFont();
    if (!font) return;
    const float amount = (flags & kDrawValue) ? value : m_balance;
    const std::string text = std::string(label ? label : "") + FormatMoney(amount, false);
    const int coinSpace = (flags & kDrawCoin) ? 32 : 0;
    int reference = x;
    // Text and coin space are centred as one block. With x 200, a text 68 wide and the coin, the
    // right edge is 200 + (68 + 32) / 2 = 250, the text ends at 218 and the coin starts at 222.
    if (flags & kDrawCentred) reference = x + (font->GetTextWidth(text.c_str(), 1.0f) + coinSpace) / 2;
    screen->DrawTextRight(text.c_str(), reference - coinSpace, y, colour, font);
    if (!(flags & kDrawCoin)) return;
    theImageTable* images = theImageTable::GetInstance();
    kivImage* coin = images ? images->GetImage(kCoinImage) : nullptr;
    if (!coin) return;
    screen->DrawImage(coin, reference - 28, y + (font->GetTextHeight(text.c_str()) - coin->GetHeight()) / 3);
}
