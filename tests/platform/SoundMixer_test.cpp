#include "platform/SoundMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/kivSoundFx.h"
#include "engine/kivSoundSystem.h"
#include "tests/engine/kivSoundTestSupport.h"
#include "tests/support/KeptState.h"

using platform::SoundMixer;

TEST(SoundMixerTest, VolumesBecomeLevelsWithinTheRange) {
    kivtest::KeptRandom keptRandom;
    const struct {
        float volume;
        int maxLevel;
        int level;
    } cases[] = {
        {0.0f, 255, 0},    {1.0f, 255, 255}, {1.0f, 256, 256},        {0.5f, 256, 128},
        {0.999f, 255, 254}, {-1.0f, 255, 0}, {267.0f / 263.0f, 255, 255}, {267.0f / 263.0f, 256, 256},
        {NAN, 255, 0},     {INFINITY, 256, 256}, {-INFINITY, 255, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoundMixer::LevelFromVolume(c.volume, c.maxLevel), c.level) << c.volume << " of " << c.maxLevel;
}

// A machine without a sound card: nothing opens, nothing loads, nothing is logged as
// missing, and every call is harmless.
TEST(SoundMixerTest, WithoutAnAudioDeviceEverythingStaysSilent) {
    kivtest::KeptRandom keptRandom;
    ASSERT_FALSE(SoundMixer::IsOpen());
    kivsoundtest::SoundTestState state;
    state.AddWav("beep.wav", 0.1);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        kivSoundFx fx("beep.wav");
        EXPECT_FALSE(SoundMixer::IsOpen());
        // The reason is the device's, never a decoder's left over from setting up.
        EXPECT_EQ(SoundMixer::LastError(), "no audio driver could be started: No available audio device");
        EXPECT_FALSE(fx.IsLoaded());
        fx.Play(true);
        fx.SetVolume(0.5f);
        EXPECT_FALSE(fx.IsPlaying());
        EXPECT_EQ(SoundMixer::PlaySample(nullptr, false, 255), -1);
        EXPECT_EQ(SoundMixer::OpenStream(state.folder + "/beep.wav"), nullptr);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(kivSoundSystem::GetUseCount(), 0u);
    EXPECT_EQ(kivsoundtest::LogText().find("Missing File ->beep.wav"), std::string::npos);

    kivSoundFx fx("beep.wav");  // the device comes back with the next start
    EXPECT_TRUE(fx.IsLoaded());
}
