#include "engine/kivSoundTrack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/kivEventManager.h"
#include "engine/kivSoundSystem.h"
#include "platform/SoundMixer.h"
#include "tests/engine/kivSoundTestSupport.h"
#include "tests/support/KeptState.h"

using kivsoundtest::SoundTestState;
using kivsoundtest::WaitFor;
using platform::SoundMixer;

namespace {

// A four-channel tracker module: one pattern (about eight seconds) whose first row
// plays a short sample.
std::vector<uint8_t> MakeModule() {
    std::vector<uint8_t> mod(1084 + 1024, 0);
    std::memcpy(mod.data(), "kiv test", 8);
    uint8_t* sample = mod.data() + 20;  // sample 1 of 31
    std::memcpy(sample, "beep", 4);
    const int sampleWords = 256;
    sample[22] = sampleWords >> 8;
    sample[23] = sampleWords & 0xFF;
    sample[25] = 64;  // volume
    for (int i = 0; i < 31; ++i) mod[20 + i * 30 + 29] = 1;  // repeat length 1: no loop
    mod[950] = 1;  // song length
    mod[951] = 127;
    std::memcpy(mod.data() + 1080, "M.K.", 4);
    uint8_t* row0 = mod.data() + 1084;
    row0[0] = 0x01;  // sample 1, period 428
    row0[1] = 0xAC;
    row0[2] = 0x10;
    for (int i = 0; i < sampleWords * 2; ++i) mod.push_back(static_cast<uint8_t>((i / 8) % 2 ? 0x40 : 0xC0));
    return mod;
}

class SoundTrackTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    void SetUp() override {
        state.AddMusic("tune.ogg", 0.25);
        state.AddMusic("TUNE2.OGG", 0.25);
        state.AddMusic("long.wav", 2.0);
    }
    void TearDown() override {
        kivSoundTrack::MuteAll(false);
        EXPECT_EQ(kivSoundSystem::GetUseCount(), 0u);
    }
    SoundTestState state;
};

}  // namespace

TEST_F(SoundTrackTest, StreamPlaysOnceOrLoopsUntilStopped) {
    kivSoundTrack tune("tune.ogg");
    ASSERT_TRUE(tune.IsStream());
    SDL_LockAudio();  // the short piece cannot end before it is asked about
    tune.Play(false);
    EXPECT_TRUE(tune.IsPlaying());
    SDL_UnlockAudio();
    EXPECT_TRUE(WaitFor([&] { return !tune.IsPlaying(); }));

    tune.Play(true);
    SDL_Delay(600);  // more than twice the piece
    EXPECT_TRUE(tune.IsPlaying());
    tune.Stop();
    EXPECT_FALSE(tune.IsPlaying());
}

TEST_F(SoundTrackTest, FileEndingDecidesBetweenStreamAndModule) {
    kivtest::WriteFile(state.folder + "/beat.mod", MakeModule());
    kivSoundTrack upper("TUNE2.OGG");
    EXPECT_TRUE(upper.IsStream());
    kivSoundTrack module("beat.mod");
    EXPECT_FALSE(module.IsStream());
    if (!module.IsModule()) GTEST_SKIP() << "this mixer has no module decoder";
    module.Play(false);
    EXPECT_TRUE(module.IsPlaying());
    module.SetVolume(0.5f);
    EXPECT_EQ(SoundMixer::GetMixerMusicVolume(), 64);  // 128 of 256, as the mixer's 64 of 128
    module.Stop();
    EXPECT_FALSE(module.IsPlaying());
}

// A track that does not load stays silent, and the log names it, as it does for every
// data file that is missing or refused.
TEST_F(SoundTrackTest, MissingTrackStaysSilentAndIsLogged) {
    const std::string before = kivsoundtest::LogText();
    kivSoundTrack missing("nothere.ogg");
    missing.Play(true);
    missing.SetVolume(0.3f);
    EXPECT_FALSE(missing.IsPlaying());
    missing.Stop();
    // An earlier test may have closed the log, and the first line after that starts the
    // file over: then all of it is what this test added.
    const std::string after = kivsoundtest::LogText();
    const std::string added = after.compare(0, before.size(), before) == 0 ? after.substr(before.size()) : after;
    EXPECT_NE(added.find("nothere.ogg could not be loaded"), std::string::npos) << added;
    EXPECT_NE(added.find("the music stays silent"), std::string::npos) << added;
}

// Another piece taking over the music must not be stopped through the first track.
TEST_F(SoundTrackTest, TrackControlsOnlyItsOwnMusic) {
    kivSoundTrack first("long.wav");
    kivSoundTrack second("tune.ogg");
    first.Play(false);
    second.Play(true);
    EXPECT_FALSE(first.IsPlaying());
    first.Stop();
    first.SetVolume(0.1f);
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_EQ(SoundMixer::GetMixerMusicVolume(), 128);
}

TEST_F(SoundTrackTest, MuteMessageSilencesEveryTrackAndUnmuteRestoresItsVolume) {
    kivSoundTrack a("long.wav");
    a.Play(true);
    a.SetVolume(0.8f);
    EXPECT_EQ(SoundMixer::GetMixerMusicVolume(), 204 * 128 / 255);

    for (int round = 0; round < 3; ++round) {
        kivSoundTrack::MuteAll(true);
        kivSoundTrack::MuteAll(true);
        EXPECT_TRUE(a.IsMuted());
        EXPECT_EQ(SoundMixer::GetMixerMusicVolume(), 0);
        kivSoundTrack::MuteAll(false);
        EXPECT_FLOAT_EQ(a.GetVolume(), 0.8f);
        EXPECT_EQ(SoundMixer::GetMixerMusicVolume(), 204 * 128 / 255);
    }

    kivSoundTrack::MuteAll(true);
    a.SetVolume(0.4f);  // while muted: kept for the unmute
    EXPECT_EQ(SoundMixer::GetMixerMusicVolume(), 0);
    kivSoundTrack::MuteAll(false);
    EXPECT_EQ(SoundMixer::GetMixerMusicVolume(), 102 * 128 / 255);
}

TEST_F(SoundTrackTest, TrackCreatedWhileMutedStartsSilentAndUnmutesToFullVolume) {
    kivSoundTrack::MuteAll(true);
    kivSoundTrack b("long.wav");
    EXPECT_TRUE(b.IsMuted());
    b.Play(true);
    EXPECT_EQ(SoundMixer::GetMixerMusicVolume(), 0);
    kivSoundTrack::MuteAll(false);
    EXPECT_FLOAT_EQ(b.GetVolume(), 1.0f);
    EXPECT_EQ(SoundMixer::GetMixerMusicVolume(), 128);
}

TEST_F(SoundTrackTest, DeletedTrackNoLongerHearsTheMuteMessage) {
    auto track = std::make_unique<kivSoundTrack>("tune.ogg");
    track.reset();
    kivSoundTrack::MuteAll(true);  // must not reach the freed track
    kivSoundTrack::MuteAll(false);
    SUCCEED();
}
