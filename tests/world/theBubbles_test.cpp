/*
 * Runs the shared bubble pool on a made-up millisecond clock, so emitting, popping and the spawn
 * rate are checked without waiting. StartEmitter sets the source and UpdateAt does the work for
 * the time it is given. The pool is shared, so the fixture stops the emitter and empties the slots
 * around each test.
 */
#include "world/theBubbles.h"

#include <gtest/gtest.h>

#include "engine/kivRandom.h"
#include "tests/support/KeptState.h"

namespace {

class Bubbles : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    void SetUp() override {
        kivRandom::SetScript({});
        kivRandom::Seed(77);
        bubbles.StopEmitter();
        bubbles.Clear();
    }
    void TearDown() override {
        bubbles.StopEmitter();
        bubbles.Clear();
        // A script left behind would answer every later draw of the program alike.
        kivRandom::SetScript({});
    }
    theBubbles& bubbles = theBubbles::Get();
};

}  // namespace

TEST_F(Bubbles, EmitterFillsTheSlotsAndEverythingPopsOnceItStops) {
    bubbles.StartEmitter(400, 500);
    // The time carries on into the second loop, so the bubbles never see the clock run backwards.
    uint32_t now = 1000;
    int most = 0;
    for (int frame = 0; frame < 600; ++frame, now += 33) {
        bubbles.UpdateAt(now);
        most = std::max(most, bubbles.GetUsedCount());
        ASSERT_LE(bubbles.GetUsedCount(), theBubbles::kCapacity);
    }
    EXPECT_GT(most, 10);
    const theBubbles::Bubble& b = bubbles.GetBubble(0);
    EXPECT_EQ(b.x, 400);
    EXPECT_TRUE(b.image == 389 || b.image == 390);

    bubbles.StopEmitter();
    for (int frame = 0; frame < 2000 && bubbles.GetUsedCount() > 0; ++frame, now += 33) bubbles.UpdateAt(now);
    EXPECT_EQ(bubbles.GetUsedCount(), 0);
}

TEST_F(Bubbles, SpawnTakesFreeSlotsUpToTheCapacity) {
    bubbles.Spawn(10, 20, 150, -1.0f, 0.0f);
    // The second call can take only the slots the first one left, and the rest of its request is
    // dropped.
    bubbles.Spawn(10, 20, 150, -1.0f, 0.0f);
    EXPECT_EQ(bubbles.GetUsedCount(), theBubbles::kCapacity);
    // One spawn every 100 ms at most.
    bubbles.Clear();
    kivRandom::SetScript({0});  // one bubble per spawn
    bubbles.StartEmitter(0, 0);
    bubbles.UpdateAt(5000);
    // Only 99 ms after the spawn at 5000, so nothing is added; 5100 is exactly 100 ms after it and
    // spawns again.
    bubbles.UpdateAt(5099);
    EXPECT_EQ(bubbles.GetUsedCount(), 1);
    bubbles.UpdateAt(5100);
    EXPECT_EQ(bubbles.GetUsedCount(), 2);
}
