/*
 * Drives the shared bird flock through its visits: how one begins, lands, is startled and empties
 * again. The fixture puts its own answers about open ground and view into the links; a test then
 * calls Reset, steps the flock with Update or ScareBirds, and reads the bird slots back. Birds,
 * links and generator outlive a test, so the fixture clears them on both sides of it.
 */
#include "world/theBirds.h"

#include <gtest/gtest.h>

#include "engine/kivRandom.h"
#include "tests/support/KeptState.h"

namespace {

class Birds : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    void SetUp() override {
        kivRandom::SetScript({});
        kivRandom::Seed(5);
        links.Clear();
        links.isOpenGround = [](int, int) { return true; };
        // The lambda reads inView when it is called, so a test can set the field after SetUp and
        // before Reset.
        links.isInView = [this](int, int) { return inView; };
        birds.Clear();
    }
    void TearDown() override {
        // The links outlive the fixture and hold a callback with its address, so they must be
        // emptied before the fixture goes.
        links.Clear();
        birds.Clear();
        kivRandom::SetScript({});
    }
    theWildlifeLinks& links = theWildlifeLinks::Get();
    theBirds& birds = theBirds::Get();
    bool inView = false;
};

}  // namespace

TEST_F(Birds, MostVisitsHaveNoFlockAndAForcedOneAlwaysComes) {
    kivRandom::SetScript({8 + 100 * 7});  // random(100) gives 8: no flock
    birds.Reset(false);
    EXPECT_EQ(birds.CountActive(), 0);
    kivRandom::SetScript({});
    birds.Reset(true);
    EXPECT_GE(birds.CountActive(), 5);
    EXPECT_LE(birds.CountActive(), 8);
    EXPECT_TRUE(birds.IsEnabled());
    // Out of view they sit already, as one flock inside the chosen area.
    for (int i = 0; i < birds.CountActive(); ++i) {
        // Indexing up to CountActive relies on a fresh flock filling the slots from 0 without
        // gaps.
        const theBirds::Bird& b = birds.GetBird(i);
        EXPECT_EQ(b.state, theBirds::kPerched);
        EXPECT_EQ(b.flock, 1);
        EXPECT_GE(b.scale, 0.8f);
        EXPECT_LT(b.scale, 1.2f);
    }
    // No open ground in the area: the visit ends with the birds disabled.
    links.isOpenGround = [](int, int) { return false; };
    // Even a forced visit needs ground to sit on.
    birds.Reset(true);
    EXPECT_EQ(birds.CountActive(), 0);
    EXPECT_FALSE(birds.IsEnabled());
}

TEST_F(Birds, FlightInLandsExactlyAfterAHundredUpdates) {
    inView = true;
    birds.Reset(true);
    ASSERT_GE(birds.CountActive(), 5);
    // A copy, because the updates below change the slot while the target is still needed for the
    // final comparison.
    const theBirds::Bird first = birds.GetBird(0);
    EXPECT_EQ(first.state, theBirds::kFlying);
    EXPECT_GE(first.y - first.targetY, 200);
    // Stops one update short of landing, so the single Update that follows must be the one that
    // changes the state.
    for (int i = 0; i < theBirds::kFlightUpdates - 1; ++i) birds.Update();
    EXPECT_EQ(birds.GetBird(0).state, theBirds::kFlying);
    birds.Update();
    EXPECT_EQ(birds.GetBird(0).state, theBirds::kPerched);
    EXPECT_EQ(birds.GetBird(0).x, first.targetX);
    EXPECT_EQ(birds.GetBird(0).y, first.targetY);
}

TEST_F(Birds, StartledBirdsLeaveUpwardsAndNeverLand) {
    birds.Reset(true);
    const int count = birds.CountActive();
    // A bird at distance 0 is not below a radius of 0, so nothing is startled; with radius 1 it
    // is.
    EXPECT_EQ(birds.ScareBirds(birds.GetBird(0).x, birds.GetBird(0).y, 0), 0);
    // The flock goes up together as soon as one of them is frightened.
    EXPECT_EQ(birds.ScareBirds(birds.GetBird(0).x, birds.GetBird(0).y, 1), count);
    // The bound of 2000 updates makes a bird that never leaves fail the count below instead of
    // hanging the test.
    for (int n = 0; n < 2000 && birds.CountActive() > 0; ++n) {
        birds.Update();
        // Looks at the whole capacity, since birds that leave at different times may leave gaps
        // between the active slots. The state matters only while a slot is active.
        for (int i = 0; i < theBirds::kCapacity; ++i) {
            const theBirds::Bird& b = birds.GetBird(i);
            ASSERT_TRUE(!b.active || b.state != theBirds::kPerched) << i;
        }
    }
    EXPECT_EQ(birds.CountActive(), 0);
}

TEST_F(Birds, ScareStartlesSingleBirdsWithinTheRadiusOnly) {
    birds.Reset(true);
    const int count = birds.CountActive();
    ASSERT_GE(count, 5);
    for (int i = 0; i < count; ++i) {
        theBirds::Bird& b = birds.GetBirdForTest(i);
        // Flock 0 makes each bird answer for itself. Seen from (500, 500), bird 0 is at distance
        // 0, bird 1 at 20 and the others at 400.
        b.flock = 0;
        b.x = i == 0 ? 500 : i == 1 ? 520 : 900;
        b.y = 500;
        b.perchTimer = 50;
    }
    EXPECT_EQ(birds.ScareBirds(500, 500, 20), 1);  // distance must stay below the radius
    // Radius 21 now reaches bird 1 at distance 20. Bird 0 is in reach too but already startled, so
    // it is not counted again and the answer stays 1.
    EXPECT_EQ(birds.ScareBirds(500, 500, 21), 1);
    EXPECT_EQ(birds.GetBird(1).state, theBirds::kStartled);
    EXPECT_EQ(birds.GetBird(2).state, theBirds::kPerched);
    // A perched bird whose timer has run out is startled by itself.
    birds.GetBirdForTest(2).perchTimer = 0;
    birds.Update();
    EXPECT_EQ(birds.GetBird(2).state, theBirds::kStartled);
}
