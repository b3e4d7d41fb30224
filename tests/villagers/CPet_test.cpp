// Pets: facing, walking, following, jumping, the queue, petting and the idle chooser.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/kivRandom.h"
#include "tests/world/RoomsFixture.h"
#include "villagers/CPet.h"
#include "villagers/CPetManager.h"
#include "world/CFloatingAnim.h"
#include "world/CWalkMap.h"
#include "tests/support/KeptState.h"

namespace {

using kivtest::BuildRoomsMap;
using kivtest::CellCentre;

// Drives a single pet in a small map of rooms, with the game around it replaced by the lambdas in
// CPetLinks. Tests change the members below, such as now or weather, and the pet sees the new
// value at its next query.
class PetTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
    kivtest::KeptWalkMap keptWalkMap;
protected:
    void SetUp() override {
        // An empty script and a fixed seed make the random draws the same on every run.
        kivRandom::SetScript({});
        kivRandom::Seed(99);
        BuildRoomsMap(g_WalkMap);
        g_floatingAnims.Clear();
        g_PetManager.Reset();
        CPetLinks& l = CPetLinks::Get();
        l.Clear();
        l.now = [this] { return now; };
        l.isDaytime = [this] { return day; };
        l.weatherKind = [this] { return weather; };
        l.isItemOwned = [](int) { return true; };
        // Only villager 0 exists, and only while villagerHere is true. Returning false tells the
        // pet that there is nobody to follow.
        l.villagerFeet = [this](int v, WorldPoint* feet, bool* hidden) {
            if (v != 0 || !villagerHere) return false;
            *feet = villager;
            *hidden = false;
            return true;
        };
        l.villagerAtScreenPoint = [](int, int) { return -1; };
        l.randomVillager = [] { return -1; };
        // -1 means that nobody holds the spot; the begging test replaces this lambda.
        l.spotHolder = [](int) { return -1; };
    }
    void TearDown() override {
        // Several links capture this fixture, so they must be cleared before it is destroyed.
        CPetLinks::Get().Clear();
        kivRandom::SetScript({});
        g_floatingAnims.Clear();
        g_PetManager.Reset();  // a pet left active would walk into later tests' houses
    }

    // An active pet standing with its feet on (fx, fy), nothing queued.
    CPet& MakePet(int species, int kind, int fx, int fy) {
        // Every call reuses slot 0, so a reference from an earlier call refers to the new pet
        // afterwards.
        CPet& p = *g_PetManager.GetPet(0);
        p.Reset();
        p.active = 1;
        p.species = species;
        p.kind = kind;
        p.speedFactor = species == ePet_Turtle ? 0.12f : 1.0f;
        // The facing memory survives a reset (a spawn clears it); an earlier test's walk
        // must not bend this pet's first turn.
        p.prevFacing = p.lastRawFacing = -1;
        p.SetFeetPosition(fx, fy);
        p.ClearCommandQueue();
        return p;
    }

    // Returns the number of updates made. A result equal to limit can mean that the queue never
    // emptied, so callers compare the two.
    int RunUntilIdle(CPet& p, int limit) {
        int n = 0;
        while (!p.IsQueueEmpty() && n < limit) {
            p.Update();
            ++n;
        }
        return n;
    }

    uint32_t now = 1000;
    bool day = true;
    int weather = 0;
    bool villagerHere = true;
    WorldPoint villager{CellCentre(160), CellCentre(120)};
};

TEST_F(PetTest, FacingFollowsTheVelocityQuadrants) {
    struct Case {
        int vx, vy, facing;
    };
    // The y axis points down. Facings 0 to 3 are the diagonals up-right, down-right, down-left and
    // up-left; 4 to 7 are up, right, down and left. A small sideways part still counts as
    // straight: (100, 10) gives 5.
    const Case cases[] = {
        {100, 0, 5}, {100, 10, 5}, {10, 100, 6}, {50, 50, 1},    // down-right quadrant
        {-100, 0, 7}, {-50, 60, 2}, {-5, 100, 6},                // down-left
        {-100, -10, 7}, {-50, -50, 3}, {0, -100, 4},             // up-left
        {100, -10, 5}, {50, -50, 0}, {5, -100, 4},               // up-right
    };
    CPet p;
    for (const Case& c : cases) {
        // Without clearing the memory, a diagonal from the previous case could be held for one
        // call and spoil this one.
        p.prevFacing = p.lastRawFacing = -1;
        p.vx = c.vx;
        p.vy = c.vy;
        p.UpdateFacing();
        EXPECT_EQ(p.facing, c.facing) << c.vx << "," << c.vy;
    }
}

TEST_F(PetTest, FacingHoldsTheDiagonalOnceBeforeTurningStraight) {
    CPet p;
    p.vx = 50;
    p.vy = 50;
    p.UpdateFacing();
    ASSERT_EQ(p.facing, 1);
    // The velocity is now nearly straight right, which calls for facing 5. The first call keeps
    // the diagonal 1 and the second call turns.
    p.vx = 100;
    p.vy = 5;
    p.UpdateFacing();
    EXPECT_EQ(p.facing, 1);  // held once
    p.UpdateFacing();
    EXPECT_EQ(p.facing, 5);
}

TEST_F(PetTest, WalksStraightToItsTargetAndTurtlesAreSlower) {
    CPet& cat = MakePet(ePet_Cat, 571, CellCentre(30), CellCentre(40));
    const int tx = CellCentre(60), ty = CellCentre(40);
    cat.PushWalkTo(tx, ty, 200, false);
    // The command is started by hand so that the facing can be checked before the first update
    // moves the cat.
    cat.StartCommand();
    EXPECT_EQ(cat.facing, 5);
    const int updates = RunUntilIdle(cat, 1000);
    EXPECT_LT(updates, 1000);
    EXPECT_EQ(cat.GetFeetPosition().x, tx);
    EXPECT_EQ(cat.GetFeetPosition().y, ty);
    // 240 pixels at 2 pixels per update.
    EXPECT_NEAR(updates, 120, 3);

    // This is the same slot as the cat, reset and moved back to the start.
    CPet& turtle = MakePet(ePet_Turtle, 581, CellCentre(30), CellCentre(40));
    turtle.PushWalkTo(tx, ty, 200, false);
    turtle.StartCommand();
    // The turtle's factor of 0.12 turns 2 pixels per update into 0.24, so 100 updates cover about
    // 24 pixels. The fractions must add up between updates, or it would not move at all.
    for (int i = 0; i < 100; ++i) turtle.Update();
    const int moved = turtle.GetFeetPosition().x - CellCentre(30);
    EXPECT_GE(moved, 23);  // 0.24 pixels per update
    EXPECT_LE(moved, 25);
}

TEST_F(PetTest, AWalkIntoAWallFindsItsWayThroughTheDoor) {
    // Room A to room B: the straight line crosses the wall between them.
    CPet& p = MakePet(ePet_Dog, 576, CellCentre(90), CellCentre(30));
    const int tx = CellCentre(120), ty = CellCentre(30);
    p.PushWalkTo(tx, ty, 200, false);
    p.StartCommand();
    int n = 0;
    // The loop is written out instead of calling RunUntilIdle because the cell under the feet is
    // checked after every single step.
    while (!p.IsQueueEmpty() && n < 3000) {
        p.Update();
        const WorldPoint f = p.GetFeetPosition();
        WalkCell c;
        g_WalkMap.GetCellAt(f.x, f.y, c);
        ASSERT_FALSE(c.blocked) << "stepped into a wall at " << f.x << "," << f.y;
        ++n;
    }
    EXPECT_LT(n, 3000);
    // The detour may end up to 2 pixels off the target, unlike the straight walk, which must end
    // exactly on it.
    EXPECT_NEAR(p.GetFeetPosition().x, tx, 2);
    EXPECT_NEAR(p.GetFeetPosition().y, ty, 2);
}

TEST_F(PetTest, FollowsAVillagerUntilCloseThenSits) {
    CPet& p = MakePet(ePet_Dog, 576, CellCentre(120), CellCentre(60));
    p.PushFollowVillager(0, 200, false);
    p.StartCommand();
    // A follow command does not finish on arrival, so the number of updates is fixed. The dog
    // starts 320 pixels left of the villager and 480 above, and 2500 updates leave ample time for
    // the route.
    for (int i = 0; i < 2500; ++i) p.Update();
    const WorldPoint f = p.GetFeetPosition();
    EXPECT_LE(std::abs(f.x - villager.x), 40);
    EXPECT_LE(std::abs(f.y - villager.y), 40);
    EXPECT_EQ(p.cell, CPet::kSeatedCell);
    // The dog is sitting, yet the command is still at the head, ready for the villager to move on.
    EXPECT_EQ(p.Head().id, ePetCmd_FollowVillager);

    villagerHere = false;  // the villager left: the following ends at once
    p.Update();
    EXPECT_TRUE(p.IsQueueEmpty());
}

TEST_F(PetTest, AJumpOfTwentyLandsOnItsEighthUpdate) {
    CPet& p = MakePet(ePet_Cat, 571, CellCentre(30), CellCentre(40));
    // The jump is pushed with -1 as its argument and must still rise 19 or 20 pixels.
    p.PushCommand(ePetCmd_Jump, {-1}, false);
    p.StartCommand();
    int peak = 0;
    for (int t = 1; t <= 7; ++t) {
        p.Update();
        // Updates 1 to 7 must leave the jump at the head; the eighth brings the height back to 0
        // and removes it.
        ASSERT_EQ(p.Head().id, ePetCmd_Jump) << t;
        peak = std::max(peak, p.jumpHeight);
    }
    EXPECT_GE(peak, 19);  // the whole-pixel peak of a height-20 jump
    EXPECT_LE(peak, 20);
    p.Update();
    EXPECT_EQ(p.jumpHeight, 0);
    EXPECT_NE(p.Head().id, ePetCmd_Jump);
}

TEST_F(PetTest, QueueDropsTailPushesWhenFullAndLosesTheLastOnHeadPush) {
    CPet& p = MakePet(ePet_Cat, 571, CellCentre(30), CellCentre(40));
    // Each command carries its own index, so the checks can tell which one was dropped or moved.
    for (int i = 0; i < CPet::kQueueSize; ++i) p.PushCommand(ePetCmd_HoldPose, {i}, false);
    p.PushCommand(ePetCmd_Sound, {1}, false);
    EXPECT_EQ(p.queue[CPet::kQueueSize - 1].Arg(1), CPet::kQueueSize - 1);
    p.PushCommand(ePetCmd_Sound, {7}, true);
    EXPECT_EQ(p.queue[0].id, ePetCmd_Sound);
    // The push at the head moves everything back by one: the old first command is now in slot 1,
    // and the one numbered kQueueSize - 1 has fallen off the end.
    EXPECT_EQ(p.queue[1].Arg(1), 0);
    EXPECT_EQ(p.queue[CPet::kQueueSize - 1].Arg(1), CPet::kQueueSize - 2);
}

TEST_F(PetTest, ExpiredCommandsPopAndAnIdlePetChoosesASecondLater) {
    CPet& p = MakePet(ePet_Cat, 571, CellCentre(30), CellCentre(40));
    // A limit of 2 started at 1000 gives the deadline 1002. The command survives that second and
    // is popped at 1003.
    p.PushPlayAnim(2, 9);
    p.StartCommand();
    EXPECT_EQ(p.cell, 67);
    now = 1002;
    p.Update();
    EXPECT_FALSE(p.IsQueueEmpty());  // the deadline is not yet strictly past
    now = 1003;
    p.Update();
    EXPECT_TRUE(p.IsQueueEmpty());
    p.Update();  // the idle timer starts
    EXPECT_EQ(p.idleTimer, 1004u);
    // Clearing the behavior makes a new choice visible. Unlike a command's deadline, the idle
    // timer acts as soon as the clock equals it, here at 1004.
    p.behavior = 0;
    now = 1004;
    p.Update();
    EXPECT_NE(p.behavior, 0);
}

TEST_F(PetTest, PettingThreeTimesSendsMostPetsOutButATurtleLiesDown) {
    struct Case {
        int species, kind, behavior;
    };
    for (const Case c : {Case{ePet_Cat, 571, 3}, Case{ePet_Dog, 577, 3}, Case{ePet_Hamster, 583, 3},
                         Case{ePet_Turtle, 581, 4}}) {
        CPet& p = MakePet(c.species, c.kind, CellCentre(30), CellCentre(40));
        // The third petting brings contentment to 90 for every species, but the behavior it starts
        // is 3 for cat, dog and hamster and 4 for the turtle.
        for (int i = 0; i < 3; ++i) p.OnPetted();
        EXPECT_EQ(p.contentment, 90);
        EXPECT_EQ(p.behavior, c.behavior) << c.species;
    }
}

TEST_F(PetTest, ADogsCallIsOneOfItsNineSounds) {
    CPet& p = MakePet(ePet_Dog, 576, CellCentre(30), CellCentre(40));
    // The sounds are drawn at random, so many draws are needed to test the limits 287 and 295. A
    // turtle has no sound and gives -1.
    for (int i = 0; i < 300; ++i) {
        const int s = p.GetSpeciesSound();
        ASSERT_GE(s, 287);
        ASSERT_LE(s, 295);
    }
    p.species = ePet_Turtle;
    EXPECT_EQ(p.GetSpeciesSound(), -1);
}

TEST_F(PetTest, IdleChoiceBySpeciesDaylightAndWeather) {
    struct Case {
        int species, kind;
        bool day;
        int weather, previous;
        std::vector<int> script;  // the first draws: R(100), then the pick
        int expected;
    };
    // In the first row the draw 99 is above the threshold of 50, so the pet does not rest, and
    // pick 2 takes the third of 15, 7 and 8, which is 8.
    const Case cases[] = {
        {ePet_Cat, 571, false, 0, 0, {99, 2}, 8},     // night: 15, 7 or 8
        {ePet_Cat, 571, false, 2, 0, {99, 2}, 2},     // rain turns 8 into 2
        {ePet_Cat, 571, true, 0, 0, {50, 0}, 1},      // not above 50: rest
        {ePet_Cat, 571, true, 3, 0, {50, 0}, 2},      // storm: rest under a roof
        {ePet_Cat, 571, true, 0, 1, {26, 0}, 15},     // after resting the threshold halves
        {ePet_Cat, 571, true, 0, 1, {25, 0}, 1},      // ... to 25: not above it, rest again
        {ePet_Dog, 576, true, 0, 0, {99, 5}, 13},
        {ePet_Dog, 576, true, 2, 0, {99, 2}, 8},      // dogs do not mind the rain
        {ePet_Hamster, 583, false, 2, 0, {99, 2}, 2},
        {ePet_Turtle, 581, true, 0, 0, {99, 1}, 5},
        {ePet_Tarantula, 584, true, 0, 0, {99, 1}, 17},
    };
    for (const Case& c : cases) {
        CPet& p = MakePet(c.species, c.kind, CellCentre(30), CellCentre(40));
        day = c.day;
        weather = c.weather;
        p.behavior = c.previous;
        std::vector<int> script = c.script;
        // A third value is supplied for a draw made after the first two.
        script.push_back(7);
        kivRandom::SetScript(script);
        p.ChooseIdleBehavior();
        // The script is emptied before the next case so that leftover values cannot reach the next
        // pet.
        kivRandom::SetScript({});
        EXPECT_EQ(p.behavior, c.expected) << "species " << c.species << " day " << c.day;
    }
}

TEST_F(PetTest, BegsOnlyWhenSomeoneSitsAtTheTable) {
    CPet& p = MakePet(ePet_Dog, 576, CellCentre(30), CellCentre(40));
    // With every spot empty the behavior queues nothing.
    p.StartBehavior(9, CActivityParam::None());
    EXPECT_TRUE(p.IsQueueEmpty());
    // Once spot 16 has a holder, here villager 3, the same call queues a walk. Arguments 2 and 3
    // are the target x and y, allowed to vary by 4 pixels.
    CPetLinks::Get().spotHolder = [](int spot) { return spot == 16 ? 3 : -1; };
    p.StartBehavior(9, CActivityParam::None());
    ASSERT_EQ(p.Head().id, ePetCmd_WalkTo);
    EXPECT_NEAR(p.Head().Arg(2), 1312, 4);
    EXPECT_NEAR(p.Head().Arg(3), 1353, 4);
}

}  // namespace
