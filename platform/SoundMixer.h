#pragma once
#include <string>

// The game's audio device: samples played on numbered channels, and music (streamed
// mp3/wav/ogg files and tracker modules) played one piece at a time.
//
// Volumes are levels in the ranges the engine works with (channels and the effects
// master 0..255, modules 0..256); anything outside is clamped to the range, so options
// above 1.0 reach the mixer as full volume. Every channel operation names the sample
// it expects on the channel: a channel that has since been taken over by another
// sample is left alone. When no audio device can be opened, every call does nothing
// and loads return null.
namespace platform {

struct SoundSample;
struct SoundMusic;

class SoundMixer {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 32;
    static constexpr int kMaxChannelLevel = 255;
    static constexpr int kMaxModuleLevel = 256;

    // Opens the device with kChannels mixing channels; false (and LastError) when
    // there is no usable device. Opening an open mixer does nothing.
    static bool Open();
    static void Close();
    static bool IsOpen();
    static const std::string& LastError();

    // A volume 0..1 as a level 0..maxLevel, truncated; out-of-range, infinite and
    // NaN volumes are clamped first (NaN counts as silence).
    static int LevelFromVolume(float volume, int maxLevel);

    static SoundSample* LoadSample(const std::string& path);
    static void FreeSample(SoundSample* sample);
    // The decoded samples held now: how many and their bytes.
    static size_t GetSampleCount();
    static size_t GetSampleBytes();
    // Plays on a free channel at the given level; the channel, or -1 when none is free.
    static int PlaySample(SoundSample* sample, bool loop, int level);
    static void StopChannel(int channel, const SoundSample* sample);
    static bool IsChannelPlaying(int channel, const SoundSample* sample);
    static void SetChannelLevel(int channel, const SoundSample* sample, int level);
    // One master level over every sample channel.
    static void SetSampleMasterLevel(int level);

    // Streams and modules both stay on disk and are decoded while they play.
    static SoundMusic* OpenStream(const std::string& path);
    static SoundMusic* LoadModule(const std::string& path);
    static void FreeMusic(SoundMusic* music);
    // Starts the piece, replacing whatever music played; false when it cannot start.
    static bool PlayMusic(SoundMusic* music, bool loop);
    static void StopMusic(const SoundMusic* music);
    static bool IsMusicPlaying(const SoundMusic* music);
    // Streams take levels 0..255, modules 0..256; kept with the piece and heard while
    // it is the piece playing.
    static void SetMusicLevel(SoundMusic* music, int level);

    // What the mixer holds now, for tests and diagnostics.
    static int GetChannelLevel(int channel);
    static int GetSampleMasterLevel();
    static int GetMusicLevel(const SoundMusic* music);
    // The mixer's own volume of a channel or of the music (0..128).
    static int GetMixerChannelVolume(int channel);
    static int GetMixerMusicVolume();
};

}  // namespace platform
