#include "engine/kivRandom.h"
#include "tests/support/KeptState.h"

#include <gtest/gtest.h>

class RandomTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    // The generator itself is under test, whatever script an earlier test set.
    void SetUp() override { kivRandom::SetScript({}); }
    void TearDown() override { kivRandom::SetScript({}); }
};

TEST_F(RandomTest, GeneratorFollowsTheClassicConstants) {
    kivRandom::Seed(1);
    // seed = seed * 214013 + 2531011; value = (seed >> 16) & 0x7FFF
    EXPECT_EQ(kivRandom::Next(), 41);
    EXPECT_EQ(kivRandom::Next(), 18467);
    EXPECT_EQ(kivRandom::Next(), 6334);
}

TEST_F(RandomTest, RandomIntEdgeCases) {
    struct Case {
        int n;
        int draw;
        int expected;
    } cases[] = {
        {1, 12345, 0},            // always 0
        {0, 12345, 0},            // 0 for n < 1 ...
        {-5, 12345, 0},
        {10, 12345, 5},           // plain modulo
        {32767, 32766, 32766},    // the last modulo case
        {32768, 32767, 32767},    // scaled: (n - 1) * r / 32767
        {32768, 0, 0},
        {100000, 16384, 50001},   // 99999 * (16384 / 32767.0), truncated
    };
    for (const Case& c : cases) {
        kivRandom::SetScript({c.draw, 777});
        EXPECT_EQ(RandomInt(c.n), c.expected) << "n=" << c.n << " draw=" << c.draw;
        // ... and every call consumes exactly one value, even when it answers 0.
        EXPECT_EQ(kivRandom::Next(), 777) << "n=" << c.n;
    }
}

TEST_F(RandomTest, ScaledRangeStaysInside) {
    kivRandom::Seed(99);
    for (int i = 0; i < 2000; ++i) {
        int v = RandomInt(50000);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 50000);
    }
}
