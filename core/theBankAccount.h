#pragma once

#include "services/theImageIds.h"
#include "services/theSoundBank.h"
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class kivFont;

// The family's coins: a float balance that earns interest once per game day.
//
// Every payment and charge goes through AddMoney, and like every change of game
// state it runs on the game thread only. Work finished on another thread (an online
// reply that grants coins) posts a closure to kivGameThreadQueue, which runs it on the
// game thread; nothing here takes a lock.
class theBankAccount {
public:
    static constexpr uint32_t kBlockSize = 12;
    static constexpr float kDefaultRate = 0.1f;
    static constexpr int kCoinSound = eSound_Coin;

    static theBankAccount& Get();

    // Balance 0, rate 0.1 per game day, last interest time = game now.
    void Reset();
    void SetBalance(float balance);
    float GetBalance() const { return m_balance; }
    float GetRate() const { return m_rate; }
    uint32_t GetLastInterestTime() const { return m_lastInterest; }

    // Adds (or with a negative amount charges) coins; a charge never leaves the
    // balance below 0. Earnings count towards the earnings achievements.
    void AddMoney(float amount, bool countAsEarnings);
    // Raises the daily rate, never above the 10% maximum.
    void RaiseRate(float amount);
    float GetDailyInterest() const;
    // Pays the interest of the whole game days since the last payment, at most two.
    void ApplyInterest();

    // Flags of DrawAmount.
    static constexpr int kDrawCoin = 4;      // room for the coin icon right of the text
    static constexpr int kDrawValue = 8;     // the value, not the balance
    static constexpr int kDrawCentred = 16;  // text and coin centred on x
    static constexpr int kCoinImage = eImage_coins;
    // The label and the amount in whole coins, right-aligned to end at x (a null font is
    // the screen's default font).
    void DrawAmount(int x, int y, int flags, uint32_t colour, kivFont* font, const char* label, float value) const;

    static bool Check(std::span<const uint8_t> block);
    void Load(std::span<const uint8_t> block);
    void Save(std::span<uint8_t> block);

    // Tests set the rate directly.
    void SetRateForTest(float rate) { m_rate = rate; }
    void SetLastInterestTimeForTest(uint32_t t) { m_lastInterest = t; }

private:
    float m_balance = 0.0f;
    float m_rate = kDefaultRate;
    uint32_t m_lastInterest = 0;
};

// Coins as text: with cents "12.50" (the decimal separator of the loaded language,
// string 31), without cents the whole coins "12". The destination always ends with a
// terminator and holds at most size - 1 characters.
void FormatMoney(float amount, char* destination, size_t size, bool withCents);
std::string FormatMoney(float amount, bool withCents);
