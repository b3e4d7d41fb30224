#include "engine/kivSoundFx.h"

#include "engine/kivLog.h"
#include "engine/kivSoundSystem.h"
#include "platform/SoundMixer.h"

using platform::SoundMixer;

class kivSoundFxImpl {
public:
    platform::SoundSample* sample = nullptr;
    int channel = -1;
    float volume = 1.0f;
    bool looping = false;  // of the last play
};

namespace {
float g_masterVolume = 1.0f;
float g_rememberedMasterVolume = 1.0f;
bool g_effectsMuted = false;

void ApplyMasterVolume() {
    SoundMixer::SetSampleMasterLevel(SoundMixer::LevelFromVolume(g_masterVolume, SoundMixer::kMaxChannelLevel));
}
}  // namespace

kivSoundFx::kivSoundFx(const std::string& fileName) : m_impl(std::make_unique<kivSoundFxImpl>()) {
    kivSoundSystem::Acquire();
    m_impl->sample = SoundMixer::LoadSample(kivSoundSystem::ResolvePath(fileName));
    // Without an audio device nothing loads; that was logged once already.
    if (!m_impl->sample && SoundMixer::IsOpen()) kivLog::Write("kivSoundFx Missing File ->%s", fileName.c_str());
}

kivSoundFx::~kivSoundFx() {
    if (IsPlaying()) Stop();
    SoundMixer::FreeSample(m_impl->sample);
    m_impl->sample = nullptr;
    kivSoundSystem::Release();
}

void kivSoundFx::Play(bool loop) {
    if (!m_impl->sample) return;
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

bool kivSoundFx::IsLoaded() const { return m_impl->sample != nullptr; }
float kivSoundFx::GetVolume() const { return m_impl->volume; }
int kivSoundFx::GetChannel() const { return m_impl->channel; }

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
