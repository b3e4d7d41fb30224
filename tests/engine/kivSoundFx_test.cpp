#include "engine/kivSoundFx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/kivSoundSystem.h"
#include "platform/SoundMixer.h"
#include "tests/engine/kivSoundTestSupport.h"
#include "tests/support/KeptState.h"

using kivsoundtest::SoundTestState;
using kivsoundtest::WaitFor;
using platform::SoundMixer;

namespace {

class SoundFxTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    void SetUp() override {
        state.AddWav("short.wav", 0.25);
        state.AddWav("other.ogg", 0.25);  // WAV data; samples are recognised by content
        state.AddWav("long.wav", 2.0);
    }
    void TearDown() override {
        kivSoundFx::MuteAll(false);
        kivSoundFx::SetMasterVolume(1.0f);
        EXPECT_EQ(kivSoundSystem::GetUseCount(), 0u);
    }
    SoundTestState state;
};

}  // namespace

TEST_F(SoundFxTest, FirstEffectOpensTheMixerAndTheLastClosesIt) {
    EXPECT_FALSE(SoundMixer::IsOpen());
    auto a = std::make_unique<kivSoundFx>("short.wav");
    EXPECT_TRUE(SoundMixer::IsOpen());
    auto b = std::make_unique<kivSoundFx>("long.wav");
    EXPECT_EQ(kivSoundSystem::GetUseCount(), 2u);
    a.reset();
    EXPECT_TRUE(SoundMixer::IsOpen());
    b.reset();
    EXPECT_FALSE(SoundMixer::IsOpen());
    EXPECT_FALSE(kivSoundSystem::IsInitialised());

    kivSoundFx again("short.wav");
    EXPECT_TRUE(SoundMixer::IsOpen());
    EXPECT_TRUE(again.IsLoaded());
}

TEST_F(SoundFxTest, OneShotEndsByItselfWhileALoopGoesOnUntilStopped) {
    kivSoundFx once("short.wav");
    kivSoundFx loop("other.ogg");
    ASSERT_TRUE(once.IsLoaded());
    ASSERT_TRUE(loop.IsLoaded());

    // Holding the audio lock keeps the mixer from finishing the short sound before it is
    // asked about, however late this thread gets the processor back.
    SDL_LockAudio();
    once.Play(false);
    loop.Play(true);
    EXPECT_TRUE(once.IsPlaying());
    SDL_UnlockAudio();
    EXPECT_TRUE(WaitFor([&] { return !once.IsPlaying(); }));
    EXPECT_NE(once.GetChannel(), -1);  // the channel stays stored after the end
    EXPECT_TRUE(loop.IsPlaying());

    loop.Stop();
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_EQ(loop.GetChannel(), -1);
}

// A loop much shorter than the mixer's buffer winds back to its start many times in every
// callback; asked all the while, it must never read as ended.
TEST_F(SoundFxTest, AShortLoopNeverReadsAsEndedWhileItWindsBack) {
    state.AddWav("tick.wav", 0.002);
    kivSoundFx loop("tick.wav");
    loop.Play(true);
    int ended = 0;
    const uint32_t until = SDL_GetTicks() + 500;
    while (SDL_GetTicks() < until) ended += loop.IsPlaying() ? 0 : 1;
    EXPECT_EQ(ended, 0);
    loop.Stop();
}

TEST_F(SoundFxTest, MissingSampleLogsItsNameAndStaysSilent) {
    kivSoundFx missing("nothere.wav");
    EXPECT_FALSE(missing.IsLoaded());
    missing.Play(true);
    missing.SetVolume(0.5f);
    EXPECT_FALSE(missing.IsPlaying());
    missing.Stop();
    EXPECT_NE(kivsoundtest::LogText().find("kivSoundFx Missing File ->nothere.wav"), std::string::npos);
}

// A channel whose sound has ended can be taken by another effect; the first effect's
// stale channel must then not reach the newcomer.
TEST_F(SoundFxTest, StaleChannelDoesNotControlTheEffectThatTookItOver) {
    kivSoundFx first("short.wav");
    kivSoundFx second("long.wav");
    first.Play(false);
    ASSERT_TRUE(WaitFor([&] { return !first.IsPlaying(); }));
    second.Play(false);
    second.SetVolume(0.5f);
    ASSERT_EQ(second.GetChannel(), first.GetChannel());

    EXPECT_FALSE(first.IsPlaying());
    first.SetVolume(0.1f);
    first.Stop();
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_EQ(SoundMixer::GetChannelLevel(second.GetChannel()), 127);
}

TEST_F(SoundFxTest, LoopPlayedAgainDoesNotLeaveAnUnstoppableLoopBehind) {
    kivSoundFx loop("short.wav");
    loop.Play(true);
    const int firstChannel = loop.GetChannel();
    loop.Play(true);
    loop.Stop();
    SDL_Delay(600);  // longer than the sample: only a loop could still sound
    EXPECT_FALSE(loop.IsPlaying());
    // Plays take the lowest free channel: the first one is free only if no loop is left.
    loop.Play(false);
    EXPECT_EQ(loop.GetChannel(), firstChannel);
}

TEST_F(SoundFxTest, OneShotsMayOverlap) {
    kivSoundFx fx("long.wav");
    fx.Play(false);
    const int firstChannel = fx.GetChannel();
    fx.Play(false);
    EXPECT_NE(fx.GetChannel(), firstChannel);
    EXPECT_TRUE(fx.IsPlaying());
}

TEST_F(SoundFxTest, MutingKeepsTheMasterVolumeForTheUnmute) {
    kivSoundFx fx("long.wav");
    kivSoundFx::SetMasterVolume(0.6f);
    kivSoundFx::MuteAll(true);
    kivSoundFx::MuteAll(true);
    EXPECT_EQ(SoundMixer::GetSampleMasterLevel(), 0);
    kivSoundFx::MuteAll(false);
    EXPECT_EQ(SoundMixer::GetSampleMasterLevel(), 153);  // 0.6 x 255

    kivSoundFx::MuteAll(true);
    kivSoundFx::SetMasterVolume(0.3f);  // while muted: only what comes back later
    EXPECT_EQ(SoundMixer::GetSampleMasterLevel(), 0);
    kivSoundFx::MuteAll(false);
    EXPECT_EQ(SoundMixer::GetSampleMasterLevel(), 76);
    EXPECT_FLOAT_EQ(kivSoundFx::GetMasterVolume(), 0.3f);
}

TEST_F(SoundFxTest, MasterAndChannelVolumesMultiplyInTheMixer) {
    kivSoundFx fx("long.wav");
    fx.Play(true);
    fx.SetVolume(1.0f);
    kivSoundFx::SetMasterVolume(1.0f);
    EXPECT_EQ(SoundMixer::GetMixerChannelVolume(fx.GetChannel()), 128);
    kivSoundFx::SetMasterVolume(0.5f);
    EXPECT_EQ(SoundMixer::GetMixerChannelVolume(fx.GetChannel()), 63);  // 255 x 127 x 128 / 255^2
    kivSoundFx::MuteAll(true);
    EXPECT_EQ(SoundMixer::GetMixerChannelVolume(fx.GetChannel()), 0);
    EXPECT_FLOAT_EQ(fx.GetVolume(), 1.0f);
}

// The options allow volumes up to 267/263; the mixer takes them as full volume.
TEST_F(SoundFxTest, VolumesOutsideTheRangeAreClamped) {
    kivSoundFx fx("long.wav");
    fx.Play(true);
    const int ch = fx.GetChannel();
    const struct {
        float volume;
        int level;
    } cases[] = {{267.0f / 263.0f, 255}, {1.0f, 255}, {0.5f, 127}, {-0.5f, 0}, {NAN, 0}, {INFINITY, 255}};
    for (const auto& c : cases) {
        fx.SetVolume(c.volume);
        EXPECT_EQ(SoundMixer::GetChannelLevel(ch), c.level) << c.volume;
        EXPECT_LE(SoundMixer::GetMixerChannelVolume(ch), 128);
    }
    kivSoundFx::SetMasterVolume(267.0f / 263.0f);
    EXPECT_EQ(SoundMixer::GetSampleMasterLevel(), 255);
}

// An effect is only looked for when it is made and decoded at its first play; a file that
// is there but will not decode is as silent as a missing one, and logged the same way,
// once.
TEST_F(SoundFxTest, EffectsDecodeAtTheirFirstPlayAndBrokenOnesStaySilent) {
    kivSoundFx effect("short.wav");
    EXPECT_TRUE(effect.IsLoaded());
    EXPECT_FALSE(effect.IsDecoded());
    effect.Play(false);
    EXPECT_TRUE(effect.IsDecoded());
    EXPECT_TRUE(effect.IsPlaying());

    const std::string junk = "RIFF but not a sample";
    kivtest::WriteFile(state.folder + "/broken.wav", std::vector<uint8_t>(junk.begin(), junk.end()));
    kivSoundFx broken("broken.wav");
    EXPECT_TRUE(broken.IsLoaded());  // there, not yet tried
    EXPECT_EQ(kivsoundtest::LogText().find("->broken.wav"), std::string::npos);
    broken.Play(false);
    broken.Play(false);
    EXPECT_FALSE(broken.IsLoaded());
    EXPECT_FALSE(broken.IsPlaying());
    const std::string log = kivsoundtest::LogText();
    const std::string line = "kivSoundFx Missing File ->broken.wav";
    const size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("->broken.wav", first + line.size()), std::string::npos);
}

// The decoded effects stay within a budget: past it, the effect played least recently
// that is not sounding goes first, one still sounding stays whatever it holds, and an
// effect let go plays again (decoded anew). The mixer's count of held bytes follows.
TEST_F(SoundFxTest, DecodedEffectsPastTheBudgetGoLeastRecentlyPlayedFirst) {
    kivSoundFx first("short.wav"), second("other.ogg"), sounding("long.wav");
    first.Play(false);
    second.Play(false);
    ASSERT_TRUE(WaitFor([&] { return !first.IsPlaying() && !second.IsPlaying(); }));
    sounding.Play(true);
    const size_t held = SoundMixer::GetSampleBytes();
    ASSERT_EQ(SoundMixer::GetSampleCount(), 3u);
    EXPECT_EQ(kivSoundFx::LetGoOverBudget(held), 0u);  // within the budget, nothing goes

    // One byte over: the least recently played goes, and that is enough.
    const size_t freed = kivSoundFx::LetGoOverBudget(held - 1);
    EXPECT_GT(freed, 0u);
    EXPECT_FALSE(first.IsDecoded());
    EXPECT_TRUE(second.IsDecoded());
    EXPECT_EQ(SoundMixer::GetSampleBytes(), held - freed);

    // Nothing left to hold: all but the one sounding go.
    kivSoundFx::LetGoOverBudget(0);
    EXPECT_FALSE(second.IsDecoded());
    EXPECT_TRUE(sounding.IsDecoded());
    EXPECT_TRUE(sounding.IsPlaying());
    EXPECT_EQ(SoundMixer::GetSampleCount(), 1u);

    first.Play(false);
    EXPECT_TRUE(first.IsDecoded());
    EXPECT_TRUE(first.IsPlaying());
    sounding.Stop();
}
