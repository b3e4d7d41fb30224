/*
 * Checks the bank's arithmetic, its interest, its money text and its saved block, mostly through
 * tables of cases. Payments and interest run on the shared bank under a fake clock, with recording
 * links standing in for goals and sounds; the block cases load banks of their own. Since the
 * shared bank carries over from case to case, each case sets the balance before it acts.
 */
#include "core/theBankAccount.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>

#include "core/theGameClock.h"
#include "tests/core/GameStateFixture.h"

using kivtest::PutU32;

namespace {

class BankAccount : public kivtest::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        // Installed after the base SetUp, which empties the links. The base TearDown empties them
        // again, so these lambdas are gone before the members they write to.
        theSubsystemLinks::Get().addAchievementProgress = [this](int id, int n) { progress[id] += n; };
        theSubsystemLinks::Get().playSound = [this](int id) { sounds.push_back(id); };
    }
    std::map<int, int> progress;
    std::vector<int> sounds;
};

}  // namespace

TEST_F(BankAccount, PaymentsChargesAndEarnings) {
    struct Case {
        float balance;
        float amount;
        bool earnings;
        float expectedBalance;
        int expectedCount;  // added to each earnings achievement
    };
    const Case cases[] = {
        {30.0f, -50.0f, false, 0.0f, 0},  // a charge never leaves a debt
        {0.0f, 0.5f, true, 0.5f, 1},      // a fraction above 0.4 counts one
        {0.0f, 0.4f, true, 0.4f, 0},
        {0.0f, 0.3f, true, 0.3f, 0},
        {0.0f, 2.9f, true, 2.9f, 2},
        {10.0f, 5.0f, false, 15.0f, 0},
        {10.0f, -4.0f, true, 6.0f, 0},
        {0.0f, 1e20f, true, 1e20f, INT_MAX},
    };
    theBankAccount& bank = theBankAccount::Get();
    for (const Case& c : cases) {
        progress.clear();
        sounds.clear();
        bank.SetBalance(c.balance);
        bank.AddMoney(c.amount, c.earnings);
        EXPECT_FLOAT_EQ(bank.GetBalance(), c.expectedBalance) << c.balance << " + " << c.amount;
        // Reading a missing id gives 0, so a case that reports no progress passes with an expected
        // count of 0.
        for (int id = 0; id < 4; ++id) EXPECT_EQ(progress[id], c.expectedCount) << c.amount;
        // Exactly one sound for each AddMoney, charges included; SetBalance runs after the clear
        // and so must add none.
        EXPECT_EQ(sounds, std::vector<int>{190});
    }
    // Catching up is silent, and an amount that is not a number changes nothing.
    sounds.clear();
    // Stays on until the end of the test, so it follows the table, whose cases expect a sound.
    state->SetCatchingUp(true);
    bank.SetBalance(5.0f);
    bank.AddMoney(1.0f, false);
    bank.AddMoney(std::nanf(""), true);
    EXPECT_FLOAT_EQ(bank.GetBalance(), 6.0f);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(BankAccount, InterestPaysAtMostTwoDays) {
    struct Case {
        uint32_t secondsAway;
        float paid;
        uint32_t lastMovedBy;
    };
    // At a rate of 0.1, 100 earns 10 a day without compounding, and 0.005 is added once for each
    // payment: two days give 20.005. The time moves by whole days, so the odd 500 seconds still
    // count towards the next one. Ten days away pay for two but move the time by all ten.
    const Case cases[] = {
        {43200, 0.0f, 0},
        {86400, 10.005f, 86400},
        {86400 * 2 + 500, 20.005f, 86400 * 2},
        {86400 * 10, 20.005f, 86400 * 10},
    };
    theBankAccount& bank = theBankAccount::Get();
    for (const Case& c : cases) {
        bank.Reset();
        bank.SetBalance(100.0f);
        // Read afresh in each case because the fake clock keeps running on from the one before.
        const uint32_t last = bank.GetLastInterestTime();
        kivClock::Advance(c.secondsAway);
        bank.ApplyInterest();
        EXPECT_NEAR(bank.GetBalance(), 100.0f + c.paid, 1e-3) << c.secondsAway;
        EXPECT_EQ(bank.GetLastInterestTime(), last + c.lastMovedBy) << c.secondsAway;
    }
    EXPECT_NEAR(bank.GetDailyInterest(), bank.GetBalance() * 0.1f + 0.005f, 1e-4);
}

TEST_F(BankAccount, MoneyText) {
    struct Case {
        float amount;
        bool cents;
        const char* separator;
        size_t size;
        const char* expected;
    };
    // Without cents the amount is cut towards zero (-3.7 gives -3) and held at INT_MAX; with cents
    // it is rounded. A size of 4 leaves room for three characters and the terminator.
    const Case cases[] = {
        {12.5f, true, nullptr, 32, "12.50"},
        {12.5f, true, ",", 32, "12,50"},
        {12.5f, true, "", 32, "12.50"},
        {12.5f, false, ",", 32, "12"},
        {-3.7f, false, nullptr, 32, "-3"},
        {1234.567f, true, nullptr, 32, "1234.57"},
        {0.0f, true, nullptr, 32, "0.00"},
        {3e9f, false, nullptr, 32, "2147483647"},
        {12.5f, true, nullptr, 4, "12."},
    };
    for (const Case& c : cases) {
        if (c.separator) {
            std::string sep = c.separator;
            theSubsystemLinks::Get().getString = [sep](int id) { return id == 31 ? sep : std::string(); };
        } else {
            theSubsystemLinks::Get().getString = nullptr;
        }
        char text[32];
        // Without a terminator from FormatMoney, the x's would follow the text and fail the
        // comparison.
        std::memset(text, 'x', sizeof text);
        FormatMoney(c.amount, text, c.size, c.cents);
        EXPECT_STREQ(text, c.expected) << c.amount;
    }
}

TEST_F(BankAccount, LoadReplacesInvalidValuesAndRefusesNonNumbers) {
    struct Case {
        uint32_t balanceBits;
        uint32_t rateBits;
        bool accepted;
        float balance;
        float rate;
    };
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        return u;
    };
    // A negative balance becomes 0, and rates of 0.5 and 0 fall back to 0.1. The raw patterns are
    // a NaN balance and a rate of minus infinity, which refuse the block.
    const Case cases[] = {
        {bits(250.0f), bits(0.05f), true, 250.0f, 0.05f},
        {bits(-5.0f), bits(0.5f), true, 0.0f, 0.1f},
        {bits(7.0f), bits(0.0f), true, 7.0f, 0.1f},
        {0x7FC00000, bits(0.05f), false, 0, 0},
        {bits(7.0f), 0xFF800000, false, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> block(12);
        PutU32(block, 0, c.balanceBits);
        PutU32(block, 4, c.rateBits);
        PutU32(block, 8, 1234);
        EXPECT_EQ(theBankAccount::Check(block), c.accepted);
        if (!c.accepted) continue;
        theBankAccount bank;
        bank.Load(block);
        EXPECT_FLOAT_EQ(bank.GetBalance(), c.balance);
        EXPECT_FLOAT_EQ(bank.GetRate(), c.rate);
        EXPECT_EQ(bank.GetLastInterestTime(), 1234u);
    }
}
