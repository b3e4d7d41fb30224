#include "platform/SoundMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/DurableFile.h"
#include "platform/FileOpen.h"

struct platform::SoundSample {
    Mix_Chunk* chunk = nullptr;
};

struct platform::SoundMusic {
    Mix_Music* music = nullptr;
    int maxLevel = platform::SoundMixer::kMaxChannelLevel;
    int level = platform::SoundMixer::kMaxChannelLevel;
    // The file's bytes, which the mixer reads while the piece plays.
    std::vector<uint8_t> bytes;
    SDL_RWops* source = nullptr;
};

namespace platform {
namespace {

constexpr int kBufferFrames = 2048;

bool g_open = false;
bool g_ownsAudioSubsystem = false;
std::string g_error;
int g_channelLevel[SoundMixer::kChannels] = {};
// Kept across Close/Open: the effects master belongs to the game, not to the device.
int g_masterLevel = SoundMixer::kMaxChannelLevel;
const SoundMusic* g_currentMusic = nullptr;

// Written by the mixer's own thread when a channel or the music comes to an end;
// the game thread only reads them. Nothing else runs in those callbacks.
std::atomic<bool> g_channelEnded[SoundMixer::kChannels];
std::atomic<bool> g_musicEnded{true};

void OnChannelFinished(int channel) {
    if (channel >= 0 && channel < SoundMixer::kChannels) g_channelEnded[channel].store(true);
}

void OnMusicFinished() { g_musicEnded.store(true); }

// Holds the mixer thread off while a play is set up, so an end reported for the
// channel's previous sound cannot land after the flag was cleared for the new one.
class AudioLock {
public:
    AudioLock() { SDL_LockAudio(); }
    ~AudioLock() { SDL_UnlockAudio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

int Clamp(int value, int high) { return std::clamp(value, 0, high); }

bool ValidChannel(int channel) { return channel >= 0 && channel < SoundMixer::kChannels; }

// A channel counts as the sample's only while that sample's play on it is unfinished.
bool Owns(int channel, const SoundSample* sample) {
    return g_open && sample && ValidChannel(channel) && Mix_GetChunk(channel) == sample->chunk &&
           !g_channelEnded[channel].load();
}

void ApplyChannel(int channel) {
    const int scaled = g_channelLevel[channel] * g_masterLevel * MIX_MAX_VOLUME /
                       (SoundMixer::kMaxChannelLevel * SoundMixer::kMaxChannelLevel);
    Mix_Volume(channel, scaled);
}

int MixerMusicVolume(const SoundMusic* music) { return music->level * MIX_MAX_VOLUME / music->maxLevel; }

// Sound files are read into memory through an open that cannot block (the mixer's own
// open would wait on a FIFO for ever). Nothing of this game comes near the limit.
constexpr size_t kMaxSoundFileBytes = size_t{256} << 20;

// False, with the reason as SDL's error (which the callers log), when the file cannot be read.
bool ReadSoundFile(const std::string& path, std::vector<uint8_t>* bytes) {
    int error = 0;
    if (ReadFileStart(path, kMaxSoundFileBytes, bytes, &error) != ReadOutcome::Read) {
        SDL_SetError("%s could not be read: %s", path.c_str(), FileErrorText(error).c_str());
        return false;
    }
    if (!bytes->empty()) return true;
    SDL_SetError("%s is empty", path.c_str());
    return false;
}

// The kind of piece its name says, as the mixer's own loader guesses it; the mixer
// looks at the bytes for any other name.
Mix_MusicType TypeFromName(const std::string& path) {
    const size_t dot = path.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    auto is = [&ext](const char* name) { return strcasecmp(ext.c_str(), name) == 0; };
    if (is("wav")) return MUS_WAV;
    if (is("mid") || is("midi") || is("kar")) return MUS_MID;
    if (is("ogg")) return MUS_OGG;
    if (is("flac")) return MUS_FLAC;
    if (is("mpg") || is("mpeg") || is("mp3") || is("mad")) return MUS_MP3;
    return MUS_NONE;
}

SoundMusic* LoadMusic(const std::string& path, int maxLevel) {
    if (!g_open) return nullptr;
    auto music = std::make_unique<SoundMusic>();
    if (!ReadSoundFile(path, &music->bytes)) return nullptr;
    music->source = SDL_RWFromConstMem(music->bytes.data(), static_cast<int>(music->bytes.size()));
    if (!music->source) return nullptr;
    music->music = Mix_LoadMUSType_RW(music->source, TypeFromName(path), 0);
    if (!music->music) {
        SDL_FreeRW(music->source);
        return nullptr;
    }
    music->maxLevel = maxLevel;
    music->level = maxLevel;
    return music.release();
}

void ResetChannels() {
    for (int i = 0; i < SoundMixer::kChannels; ++i) {
        g_channelLevel[i] = SoundMixer::kMaxChannelLevel;
        g_channelEnded[i].store(true);
    }
    g_musicEnded.store(true);
    g_currentMusic = nullptr;
}

// Why the audio could not be opened: SDL's reason, or the fallback when SDL gave none.
bool Fail(const char* what, const char* fallback = "no reason given") {
    const char* reason = SDL_GetError();
    g_error = std::string(what) + ": " + (reason && *reason ? reason : fallback);
    if (g_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_ownsAudioSubsystem = false;
    return false;
}

}  // namespace

bool SoundMixer::Open() {
    if (g_open) return true;
    g_error.clear();
    bool started = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        SDL_ClearError();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return Fail("audio init");
        g_ownsAudioSubsystem = true;
        started = true;
    }
    // SDL's audio part starts even when no driver could be started; only then does it
    // say why (the open below fails without a word of its own).
    char driver[32];
    if (!SDL_AudioDriverName(driver, sizeof driver)) {
        if (!started) SDL_ClearError();
        return Fail("no audio driver could be started", "no audio device is available");
    }
    // Decoders that are missing make their files fail to load; that is all. Their
    // complaints are not the reason a device does not open.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_MOD);
    SDL_ClearError();
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) < 0) return Fail("the audio device could not be opened");
    Mix_AllocateChannels(kChannels);
    ResetChannels();
    Mix_ChannelFinished(OnChannelFinished);
    Mix_HookMusicFinished(OnMusicFinished);
    g_open = true;
    for (int i = 0; i < kChannels; ++i) ApplyChannel(i);
    return true;
}

void SoundMixer::Close() {
    if (!g_open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    // The decoder libraries stay loaded (no Mix_Quit): a piece freed after closing
    // still needs its decoder to release its state.
    Mix_CloseAudio();
    if (g_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_ownsAudioSubsystem = false;
    ResetChannels();
    g_open = false;
}

bool SoundMixer::IsOpen() { return g_open; }

const std::string& SoundMixer::LastError() { return g_error; }

int SoundMixer::LevelFromVolume(float volume, int maxLevel) {
    if (!(volume > 0.0f)) return 0;  // also NaN
    const double level = static_cast<double>(volume) * maxLevel;
    if (level >= maxLevel) return maxLevel;
    return static_cast<int>(level);
}

namespace {
// Samples are made and freed on the game thread; the counts are only read there too.
size_t g_sampleCount = 0;
size_t g_sampleBytes = 0;
}  // namespace

size_t SoundMixer::GetSampleCount() { return g_sampleCount; }
size_t SoundMixer::GetSampleBytes() { return g_sampleBytes; }

SoundSample* SoundMixer::LoadSample(const std::string& path) {
    if (!g_open) return nullptr;
    std::vector<uint8_t> bytes;
    if (!ReadSoundFile(path, &bytes)) return nullptr;
    // Decoded whole here: the bytes are not needed once the chunk is made.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) return nullptr;
    SoundSample* sample = new SoundSample;
    sample->chunk = chunk;
    ++g_sampleCount;
    g_sampleBytes += chunk->alen;
    return sample;
}

void SoundMixer::FreeSample(SoundSample* sample) {
    if (!sample) return;
    --g_sampleCount;
    g_sampleBytes -= sample->chunk->alen;
    Mix_FreeChunk(sample->chunk);  // silences any channel still playing it
    delete sample;
}

int SoundMixer::PlaySample(SoundSample* sample, bool loop, int level) {
    if (!g_open || !sample) return -1;
    AudioLock lock;
    const int channel = Mix_GroupAvailable(-1);
    if (!ValidChannel(channel)) return -1;
    g_channelLevel[channel] = Clamp(level, kMaxChannelLevel);
    ApplyChannel(channel);
    g_channelEnded[channel].store(false);
    if (Mix_PlayChannel(channel, sample->chunk, loop ? -1 : 0) != channel) {
        g_channelEnded[channel].store(true);
        return -1;
    }
    return channel;
}

void SoundMixer::StopChannel(int channel, const SoundSample* sample) {
    if (Owns(channel, sample)) Mix_HaltChannel(channel);
}

bool SoundMixer::IsChannelPlaying(int channel, const SoundSample* sample) {
    if (!g_open) return false;
    // The mixer winds a loop back to its start inside one callback, passing through "no
    // bytes left" on the way: asked in that moment without the lock, a loop that goes on
    // reads as ended.
    AudioLock lock;
    return Owns(channel, sample) && Mix_Playing(channel) != 0;
}

void SoundMixer::SetChannelLevel(int channel, const SoundSample* sample, int level) {
    if (!Owns(channel, sample)) return;
    g_channelLevel[channel] = Clamp(level, kMaxChannelLevel);
    ApplyChannel(channel);
}

void SoundMixer::SetSampleMasterLevel(int level) {
    g_masterLevel = Clamp(level, kMaxChannelLevel);
    if (!g_open) return;
    for (int i = 0; i < kChannels; ++i) ApplyChannel(i);
}

SoundMusic* SoundMixer::OpenStream(const std::string& path) { return LoadMusic(path, kMaxChannelLevel); }

SoundMusic* SoundMixer::LoadModule(const std::string& path) { return LoadMusic(path, kMaxModuleLevel); }

void SoundMixer::FreeMusic(SoundMusic* music) {
    if (!music) return;
    if (g_currentMusic == music) {
        if (g_open) Mix_HaltMusic();
        g_currentMusic = nullptr;
    }
    Mix_FreeMusic(music->music);
    SDL_FreeRW(music->source);
    delete music;
}

bool SoundMixer::PlayMusic(SoundMusic* music, bool loop) {
    if (!g_open || !music) return false;
    AudioLock lock;
    Mix_HaltMusic();
    g_musicEnded.store(false);
    g_currentMusic = music;
    Mix_VolumeMusic(MixerMusicVolume(music));
    // The mixer counts plays: 1 is once, -1 forever.
    if (Mix_PlayMusic(music->music, loop ? -1 : 1) < 0) {
        g_musicEnded.store(true);
        g_currentMusic = nullptr;
        return false;
    }
    return true;
}

void SoundMixer::StopMusic(const SoundMusic* music) {
    if (!g_open || !music || g_currentMusic != music) return;
    Mix_HaltMusic();
    g_currentMusic = nullptr;
}

bool SoundMixer::IsMusicPlaying(const SoundMusic* music) {
    return g_open && music && g_currentMusic == music && !g_musicEnded.load() && Mix_PlayingMusic() != 0;
}

void SoundMixer::SetMusicLevel(SoundMusic* music, int level) {
    if (!music) return;
    music->level = Clamp(level, music->maxLevel);
    if (g_open && g_currentMusic == music) Mix_VolumeMusic(MixerMusicVolume(music));
}

int SoundMixer::GetChannelLevel(int channel) { return ValidChannel(channel) ? g_channelLevel[channel] : 0; }

int SoundMixer::GetSampleMasterLevel() { return g_masterLevel; }

int SoundMixer::GetMusicLevel(const SoundMusic* music) { return music ? music->level : 0; }

int SoundMixer::GetMixerChannelVolume(int channel) {
    return g_open && ValidChannel(channel) ? Mix_Volume(channel, -1) : 0;
}

int SoundMixer::GetMixerMusicVolume() { return g_open ? Mix_VolumeMusic(-1) : 0; }

}  // namespace platform
