/*
 * Starts sounds at world positions, runs one frame with a fixed listener, then reads both the slot
 * and the sound bank to check that playing state, volume and looping agree. The fixture loads two
 * short sounds into its own bank and hands that to the table before a test starts anything. Slots
 * change state during the frame update, so tests call Frame between an action and its check.
 * Random draws are scripted and the play time is passed in or faked, which makes the outcomes
 * repeatable.
 */
#include "world/CEnvironmentalSound.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/kivClock.h"
#include "engine/kivRandom.h"
#include "engine/kivSaveFile.h"
#include "engine/kivSoundSystem.h"
#include "services/theSoundBank.h"
#include "tests/engine/kivSoundTestSupport.h"
#include "world/CCamera.h"
#include "tests/support/KeptState.h"

using kivsoundtest::SoundTestState;

namespace {

// The listener stands here in each Frame call, so an offset added to these values is a distance in
// pixels.
constexpr int kCx = 1000;
constexpr int kCy = 1000;
constexpr uint32_t kLoop = CEnvironmentalSound::kModeLoop;
constexpr uint32_t kOnce = CEnvironmentalSound::kModeOneShot;
constexpr uint32_t kOnceFree = CEnvironmentalSound::kModeOneShotFree;

class EnvironmentalSoundTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    void SetUp() override {
        state.AddWav("fire.ogg", 2.0);
        state.AddWav("kiss.wav", 2.0);
        ASSERT_TRUE(bank.Load(eSound_Fire));
        ASSERT_TRUE(bank.Load(eSound_Kiss));
        sounds.SetSoundBank(&bank);
    }
    // The random script is global and would otherwise leak into later tests. The use count is read
    // after UnloadAll because loaded sounds are still held until then.
    void TearDown() override {
        kivRandom::SetScript({});
        bank.UnloadAll();
        EXPECT_EQ(kivSoundSystem::GetUseCount(), 0u);
    }
    void Frame(uint32_t now = 10) { sounds.UpdateAround(kCx, kCy, now); }

    SoundTestState state;
    theSoundBank bank;
    CEnvironmentalSound sounds;
};

}  // namespace

// The expected values follow 200 / distance x factor, capped at 1: 800 pixels at factor 0.5 give
// 0.25 x 0.5 = 0.125. Distance 0 counts as near, and a NaN, negative or infinite factor gives
// silence.
TEST(EnvironmentalVolumeTest, VolumeFallsWithDistanceFromTheViewCentre) {
    const struct {
        double distance;
        float factor;
        float volume;
    } cases[] = {
        {200, 1.0f, 1.0f}, {400, 1.0f, 0.5f}, {100, 1.0f, 1.0f},     {400, 2.0f, 1.0f},
        {2000, 1.0f, 0.1f}, {800, 0.5f, 0.125f}, {0, 1.0f, 1.0f},    {0, 0.0f, 0.0f},
        {50, NAN, 0.0f},    {300, -1.0f, 0.0f},  {300, INFINITY, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CEnvironmentalSound::VolumeAt(c.distance, c.factor), c.volume)
            << c.distance << " x " << c.factor;
}

TEST_F(EnvironmentalSoundTest, LoopFollowsItsDistanceAndStopsBeyondTwoThousandPixels) {
    // Owner 7 and chance 50 are passed on purpose: loop mode must discard both.
    const int slot = sounds.Start(eSound_Fire, 7, kLoop, kCx + 200, kCy, 50.0f, 1.0f);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(sounds.GetSlot(slot).owner, -1);  // ambience has no owner and no chance
    EXPECT_EQ(sounds.GetSlot(slot).chance, 0.0f);

    // The offset 1200, 1600 is exactly 2000 pixels away and still plays at 200 / 2000 = 0.1. At
    // 2001 the loop stops and the bank keeps the last volume, and the final step shows that coming
    // back into range restarts it.
    const struct {
        int dx;
        int dy;
        bool playing;
        float volume;
    } steps[] = {
        {200, 0, true, 1.0f}, {0, 400, true, 0.5f}, {1200, 1600, true, 0.1f},
        {0, 2001, false, 0.1f}, {-200, 0, true, 1.0f},
    };
    for (const auto& s : steps) {
        sounds.SetPosition(slot, kCx + s.dx, kCy + s.dy);
        Frame();
        EXPECT_EQ(sounds.GetSlot(slot).playing != 0, s.playing) << s.dx << "," << s.dy;
        EXPECT_EQ(bank.IsMarkedPlaying(eSound_Fire), s.playing);
        EXPECT_FLOAT_EQ(bank.GetStoredVolume(eSound_Fire), s.volume);
    }
    EXPECT_TRUE(bank.GetLoop(eSound_Fire));
    EXPECT_TRUE(bank.IsPlaying(eSound_Fire));
}

TEST_F(EnvironmentalSoundTest, SameSoundAtTheSamePlaceSharesASlot) {
    const int a = sounds.Start(eSound_Fire, -1, kLoop, 10, 20, 0.0f, 1.0f);
    // Owner, mode, chance and factor all differ here, so only the sound and its position decide
    // whether a slot is shared. One pixel of difference, as in the next call, takes a new slot.
    EXPECT_EQ(sounds.Start(eSound_Fire, 3, kOnce, 10, 20, 5.0f, 0.5f), a);
    const int b = sounds.Start(eSound_Fire, -1, kLoop, 11, 20, 0.0f, 1.0f);
    EXPECT_NE(b, a);
    // Counting starts at 2 because a and b hold two slots, and i as the x position keeps these
    // sounds from sharing one.
    for (int i = 2; i < CEnvironmentalSound::kSlots; ++i)
        ASSERT_GE(sounds.Start(eSound_Kiss, -1, kLoop, i, 0, 0.0f, 1.0f), 0);
    EXPECT_EQ(sounds.Start(eSound_Kiss, -1, kLoop, 999, 0, 0.0f, 1.0f), -1);
    sounds.Release(b);
    EXPECT_EQ(sounds.Start(eSound_Kiss, -1, kLoop, 999, 0, 0.0f, 1.0f), b);
}

TEST_F(EnvironmentalSoundTest, UnknownSoundOrModeTakesNoSlot) {
    EXPECT_EQ(sounds.Start(eSound_Fire, -1, 3, kCx, kCy, 0.0f, 1.0f), -1);
    EXPECT_EQ(sounds.Start(theSoundBank::kSoundCount, -1, kLoop, kCx, kCy, 0.0f, 1.0f), -1);
    EXPECT_EQ(sounds.Start(-5, -1, kLoop, kCx, kCy, 0.0f, 1.0f), -1);
    // Getting slot 0 proves that the three refused calls above used up nothing.
    EXPECT_EQ(sounds.Start(eSound_Kiss, -1, kLoop, kCx, kCy, 0.0f, 1.0f), 0);
    sounds.Release(-1);
    sounds.Release(CEnvironmentalSound::kSlots);
    sounds.SetPosition(500, 1, 1);
}

TEST_F(EnvironmentalSoundTest, PauseHoldsBackOneShotsButNotLoops) {
    // A chance of 0 does not mean never: such a one-shot starts on the first frame that allows it.
    // The pause only delays it, so it plays after ResumeAll without a second Start.
    const int once = sounds.Start(eSound_Kiss, 1, kOnce, kCx, kCy, 0.0f, 1.0f);
    const int loop = sounds.Start(eSound_Fire, 1, kLoop, kCx, kCy, 0.0f, 1.0f);
    sounds.PauseAll();
    Frame();
    EXPECT_FALSE(sounds.GetSlot(once).playing);
    EXPECT_TRUE(sounds.GetSlot(loop).playing);
    sounds.ResumeAll();
    Frame();
    EXPECT_TRUE(sounds.GetSlot(once).playing);
    EXPECT_FALSE(bank.GetLoop(eSound_Kiss));
}

TEST_F(EnvironmentalSoundTest, ChanceSoundStartsOnALuckyDrawOnceTimeHasPassed) {
    const int slot = sounds.Start(eSound_Kiss, 2, kOnce, kCx, kCy, 50.0f, 1.0f);
    kivRandom::SetScript({6000});  // 60.00: not below the chance
    Frame(10);
    EXPECT_FALSE(sounds.GetSlot(slot).playing);
    kivRandom::SetScript({4000});  // 40.00
    // The draw would be lucky, so it is the time check that refuses: the current time must be
    // greater than lastStart.
    Frame(0);                      // the play clock has not passed the last start
    EXPECT_FALSE(sounds.GetSlot(slot).playing);
    Frame(10);
    EXPECT_TRUE(sounds.GetSlot(slot).playing);
    EXPECT_EQ(sounds.GetSlot(slot).lastStart, 10u);
}

TEST_F(EnvironmentalSoundTest, OwnerStopsItsSoundsAndOneShotFreeLeavesTheTable) {
    const int mine = sounds.Start(eSound_Fire, 4, kOnce, kCx, kCy, 0.0f, 1.0f);
    const int other = sounds.Start(eSound_Kiss, 5, kOnce, kCx, kCy, 0.0f, 1.0f);
    Frame();
    // Stopping an owner ends playback but keeps the slot active, unlike Release.
    sounds.StopOwner(4);
    EXPECT_FALSE(sounds.GetSlot(mine).playing);
    EXPECT_TRUE(sounds.GetSlot(mine).active);
    EXPECT_FALSE(bank.IsPlaying(eSound_Fire));
    EXPECT_TRUE(sounds.GetSlot(other).playing);
    // Here -1 also reaches the sound of owner 5, so it is not matched as an ordinary owner number.
    sounds.StopOwner(-1);
    EXPECT_FALSE(sounds.GetSlot(other).playing);
    EXPECT_FALSE(bank.IsPlaying(eSound_Kiss));

    sounds.Release(mine);
    sounds.Release(other);
    // This mode gives its slot back as soon as the sound has started, while the bank plays on at
    // 200 / 300 of full volume.
    const int free = sounds.Start(eSound_Kiss, 6, kOnceFree, kCx + 300, kCy, 0.0f, 1.0f);
    Frame();
    EXPECT_FALSE(sounds.GetSlot(free).active);
    EXPECT_TRUE(bank.IsPlaying(eSound_Kiss));
    EXPECT_FLOAT_EQ(bank.GetStoredVolume(eSound_Kiss), 200.0f / 300.0f);
}

TEST_F(EnvironmentalSoundTest, UpdateListensFromTheCameraAtThePlayClock) {
    // Play time counts from the save's start time, so Update sees 30, which comes back as
    // lastStart below.
    kivClock::SetFake(kivSaveFile::GetStartTime() + 30);  // 30 seconds into play
    WorldPoint center;
    g_Camera.GetCenter(center);
    const int slot = sounds.Start(eSound_Kiss, 1, kOnce, center.x + 400, center.y, 100.0f, 1.0f);
    kivRandom::SetScript({0});
    sounds.Update();
    kivClock::ClearFake();
    EXPECT_TRUE(sounds.GetSlot(slot).playing);
    EXPECT_EQ(sounds.GetSlot(slot).lastStart, 30u);
    EXPECT_FLOAT_EQ(bank.GetStoredVolume(eSound_Kiss), 0.5f);
}
