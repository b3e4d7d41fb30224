/*
 * Checks which track the music player makes current, and when it starts, keeps or stops one. The
 * fixture hands the player two readers that return its own settings and daytime fields, so a test
 * steers the player by assigning those fields. Each test loads the tracks before using them, and
 * tear-down unloads them and expects the sound system's use count to be zero again. Tests about
 * playing add music files first; the others rely on silent tracks.
 */
#include "services/theMusicPlayer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/kivSoundSystem.h"
#include "engine/kivSoundTrack.h"
#include "platform/SoundMixer.h"
#include "tests/engine/kivSoundTestSupport.h"
#include "tests/support/KeptState.h"

using kivsoundtest::SoundTestState;
using kivsoundtest::WaitFor;

namespace {

constexpr int kNone = -1;

// Reads exactly five characters, menu first, so "11001" enables the menu, song 1 and song 4.
theMusicSettings Songs(const char* enabled, float volume = 0.5f) {
    theMusicSettings s;
    for (int i = 0; i < 5; ++i) s.trackEnabled[i] = enabled[i] == '1';
    s.musicVolume = volume;
    return s;
}

class MusicPlayerTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    void SetUp() override {
        theMusicPlayer::SetSettingsReader([this] { return settings; });
        theMusicPlayer::SetDaytimeReader([this] { return daytime; });
    }
    // The readers capture this fixture, so they are removed before it is destroyed.
    void TearDown() override {
        player.UnloadTracks();
        theMusicPlayer::SetSettingsReader(nullptr);
        theMusicPlayer::SetDaytimeReader(nullptr);
        EXPECT_EQ(kivSoundSystem::GetUseCount(), 0u);
    }
    // Makes a track current without it playing: its file is missing.
    void StartFrom(int track) {
        player.Stop();
        if (track != kNone) player.PlayTrack(track);
    }

    SoundTestState state;
    theMusicSettings settings;
    bool daytime = true;
    theMusicPlayer player;
};

}  // namespace

// With no music files every track is silent, so each call picks what follows the
// current track.
TEST_F(MusicPlayerTest, NextSongFollowsTheEnabledSongsAndTheNightRule) {
    player.LoadTracks();
    const struct {
        // Songs that are off are skipped: "11001" goes from 1 to 4. After song 4 the order wraps
        // to 1, and a lone enabled song follows itself. Night matters only when starting from
        // nothing or the menu: song 4 comes first if enabled, otherwise song 1. The menu track is
        // not picked here, even when it alone is enabled.
        const char* enabled;  // menu, song1..song4
        bool night;
        int from;
        int next;
    } cases[] = {
        {"11111", false, kNone, 1}, {"11111", false, 1, 2}, {"11111", false, 2, 3},
        {"11111", false, 3, 4},     {"11111", false, 4, 1}, {"11111", false, 0, 1},
        {"11111", true, kNone, 4},  {"11111", true, 0, 4},  {"11111", true, 4, 1},
        {"11111", true, 1, 2},      {"11110", true, kNone, 1}, {"11001", false, 1, 4},
        {"01000", false, 1, 1},     {"01000", true, 4, 1},  {"00010", false, kNone, 3},
        {"00010", true, 3, 3},      {"10001", false, 2, 4}, {"10001", true, 4, 4},
        {"10000", false, 2, kNone}, {"10000", true, kNone, kNone}, {"00000", false, 0, kNone},
    };
    for (const auto& c : cases) {
        // All tracks are on while the starting one is set, because a case may disable it, as
        // "01000" from 4 does. The case's own settings apply only to the PlayNext call.
        settings = Songs("11111");
        StartFrom(c.from);
        settings = Songs(c.enabled);
        daytime = !c.night;
        player.PlayNext(false);
        EXPECT_EQ(player.GetCurrentIndex(), c.next)
            << c.enabled << (c.night ? " night" : " day") << " from " << c.from;
    }
}

TEST_F(MusicPlayerTest, MenuFlagMakesTheMenuTrackCurrent) {
    player.LoadTracks();
    // Starts from a song, so index 0 can only come from the menu flag.
    StartFrom(3);
    player.PlayNext(true);
    EXPECT_TRUE(player.IsCurrentTrack(0));
}

TEST_F(MusicPlayerTest, AllSongsDisabledClearsTheCurrentTrack) {
    state.AddMusic("song2.ogg", 2.0);
    player.LoadTracks();
    player.PlayTrack(2);
    ASSERT_TRUE(player.GetTrack(2)->IsPlaying());
    settings = Songs("00000");
    player.PlayNext(false);  // a playing song goes on
    EXPECT_TRUE(player.IsCurrentTrack(2));
    player.PlayTrack(-1);  // as when its check box is cleared
    EXPECT_FALSE(player.GetTrack(2)->IsPlaying());
    EXPECT_EQ(player.GetCurrentIndex(), kNone);
    EXPECT_EQ(player.GetCurrentTrack(), nullptr);
}

TEST_F(MusicPlayerTest, SongThatEndsIsFollowedByTheNextAtTheMusicVolume) {
    state.AddMusic("song1.ogg", 0.25);
    state.AddMusic("song3.ogg", 2.0);
    // Song 2 is off, so song 3 follows song 1.
    settings = Songs("11011", 0.4f);
    player.LoadTracks();
    player.PlayNext(false);
    EXPECT_TRUE(player.IsCurrentTrack(1));
    // PlayNext leaves a playing song alone, so the test waits for song 1 to end before asking for
    // the next.
    ASSERT_TRUE(WaitFor([&] { return !player.GetTrack(1)->IsPlaying(); }));
    player.PlayNext(false);
    EXPECT_TRUE(player.IsCurrentTrack(3));
    EXPECT_TRUE(player.GetTrack(3)->IsPlaying());
    EXPECT_FLOAT_EQ(player.GetTrack(3)->GetVolume(), 0.4f);
    // Volume 0.4 of 255 is 102, and scaled to the mixer's 128 steps 13056 / 255 gives 51 in whole
    // numbers.
    EXPECT_EQ(platform::SoundMixer::GetMixerMusicVolume(), 102 * 128 / 255);
}

TEST_F(MusicPlayerTest, PlayTrackSwitchesFromTheCurrentTrack) {
    state.AddMusic("menu.ogg", 2.0);
    state.AddMusic("song4.ogg", 2.0);
    player.LoadTracks();
    player.PlayNext(true);
    ASSERT_TRUE(player.GetTrack(0)->IsPlaying());
    // Unlike PlayNext, PlayTrack interrupts a different track that is still playing.
    player.PlayTrack(4);
    EXPECT_TRUE(player.IsCurrentTrack(4));
    EXPECT_FALSE(player.GetTrack(0)->IsPlaying());
    EXPECT_TRUE(player.GetTrack(4)->IsPlaying());
    player.PlayTrack(4);  // already playing: goes on
    EXPECT_TRUE(player.GetTrack(4)->IsPlaying());
}
