#include "engine/kivSoundFx.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/kivLog.h"
#include "engine/kivSoundSystem.h"
#include "platform/FileOpen.h"
#include "platform/SoundMixer.h"

using platform::SoundMixer;

class kivSoundFxImpl {
public:
    std::string fileName;
    std::string path;
    bool present = false;  // there to be played (the file is there and the mixer open)
    platform::SoundSample* sample = nullptr;  // decoded at the first play
    int channel = -1;
    float volume = 1.0f;
    bool looping = false;  // of the last play
    uint64_t lastPlay = 0;  // of the plays of all effects, in turn
};

namespace {
// Every effect alive, for the bound on what the decoded ones hold (game thread only).
std::vector<kivSoundFxImpl*>& Effects() {
    static auto* effects = new std::vector<kivSoundFxImpl*>;  // never destroyed: effects may outlive it
    return *effects;
}
uint64_t g_plays = 0;

bool Sounding(const kivSoundFxImpl& fx) { return fx.channel != -1 && SoundMixer::IsChannelPlaying(fx.channel, fx.sample); }

float g_masterVolume = 1.0f;
float g_rememberedMasterVolume = 1.0f;
bool g_effectsMuted = false;

void ApplyMasterVolume() {
    SoundMixer::SetSampleMasterLevel(SoundMixer::LevelFromVolume(g_masterVolume, SoundMixer::kMaxChannelLevel));
}

// A sample that will not decode is as silent as a missing one, and logged the same way.
void LogMissing(const std::string& fileName) { kivLog::Write("kivSoundFx Missing File ->%s", fileName.c_str()); }
}  // namespace

// Most effects are never heard in a session, and every one decoded holds its samples at
// the mixer's rate: an effect is only looked for here and decoded when it first plays.
kivSoundFx::kivSoundFx(const std::string& fileName) : m_impl(std::make_unique<kivSoundFxImpl>()) {
    kivSoundSystem::Acquire();
    Effects().push_back(m_impl.get());
    m_impl->fileName = fileName;
    m_impl->path = kivSoundSystem::ResolvePath(fileName);
    // Without an audio device nothing is played; that was logged once already.
    if (!SoundMixer::IsOpen()) return;
    m_impl->present = platform::CanReadFile(m_impl->path);
    if (!m_impl->present) LogMissing(fileName);
}

bool kivSoundFx::Decode() {
    if (m_impl->sample) return true;
    if (!m_impl->present) return false;
    m_impl->sample = SoundMixer::LoadSample(m_impl->path);
    if (m_impl->sample) return true;
    m_impl->present = false;
    LogMissing(m_impl->fileName);
    return false;
}

kivSoundFx::~kivSoundFx() {
    if (IsPlaying()) Stop();
    SoundMixer::FreeSample(m_impl->sample);
    m_impl->sample = nullptr;
    auto& effects = Effects();
    effects.erase(std::remove(effects.begin(), effects.end(), m_impl.get()), effects.end());
    kivSoundSystem::Release();
}

void kivSoundFx::Play(bool loop) {
    if (!Decode()) return;
    m_impl->lastPlay = ++g_plays;
    // A loop this object is about to lose track of could never be stopped again.
    if (m_impl->looping && IsPlaying()) Stop();
    const int level = SoundMixer::LevelFromVolume(m_impl->volume, SoundMixer::kMaxChannelLevel);
    m_impl->channel = SoundMixer::PlaySample(m_impl->sample, loop, level);
    m_impl->looping = loop;
}

void kivSoundFx::Stop() {
    if (!m_impl->sample || m_impl->channel == -1) return;
    SoundMixer::StopChannel(m_impl->channel, m_impl->sample);
    m_impl->channel = -1;
}

bool kivSoundFx::IsPlaying() {
    if (m_impl->channel == -1) return false;
    return SoundMixer::IsChannelPlaying(m_impl->channel, m_impl->sample);
}

void kivSoundFx::SetVolume(float volume) {
    m_impl->volume = volume;
    if (!m_impl->sample || m_impl->channel == -1) return;
    SoundMixer::SetChannelLevel(m_impl->channel, m_impl->sample,
                                SoundMixer::LevelFromVolume(volume, SoundMixer::kMaxChannelLevel));
}

bool kivSoundFx::IsLoaded() const { return m_impl->present; }
bool kivSoundFx::IsDecoded() const { return m_impl->sample != nullptr; }
float kivSoundFx::GetVolume() const { return m_impl->volume; }
int kivSoundFx::GetChannel() const { return m_impl->channel; }

size_t kivSoundFx::LetGoOverBudget(size_t budget) {
    size_t held = SoundMixer::GetSampleBytes();
    if (held <= budget) return 0;
    std::vector<kivSoundFxImpl*> quiet;
    for (kivSoundFxImpl* fx : Effects())
        if (fx->sample && !Sounding(*fx)) quiet.push_back(fx);
    std::sort(quiet.begin(), quiet.end(), [](const kivSoundFxImpl* a, const kivSoundFxImpl* b) { return a->lastPlay < b->lastPlay; });
    const size_t before = held;
    for (kivSoundFxImpl* fx : quiet) {
        if (held <= budget) break;
        SoundMixer::FreeSample(fx->sample);
        fx->sample = nullptr;
        fx->channel = -1;
        held = SoundMixer::GetSampleBytes();
    }
    return before - held;
}

void kivSoundFx::SetMasterVolume(float volume) {
    if (g_effectsMuted) {
        g_rememberedMasterVolume = volume;
        volume = 0.0f;
    }
    g_masterVolume = volume;
    ApplyMasterVolume();
}

void kivSoundFx::MuteAll(bool mute) {
    if (mute == g_effectsMuted) return;
    if (mute) {
        g_rememberedMasterVolume = g_masterVolume;
        g_masterVolume = 0.0f;
    } else {
        g_masterVolume = g_rememberedMasterVolume;
    }
    g_effectsMuted = mute;
    ApplyMasterVolume();
}

float kivSoundFx::GetMasterVolume() { return g_masterVolume; }
float kivSoundFx::GetRememberedMasterVolume() { return g_rememberedMasterVolume; }
bool kivSoundFx::IsMuted() { return g_effectsMuted; }
