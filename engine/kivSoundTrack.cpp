/*
 * Plays a piece of music through the mixer, either as a stream or as a module, chosen by the file
 * name. The public class forwards to an implementation object that owns the music and listens for
 * system messages. Muting sets a global flag for tracks yet to be created and sends a message to
 * those that exist. A track whose file failed to load stays usable: its calls do nothing audible.
 */
#include "engine/kivSoundTrack.h"

#include <SDL.h>

#include <cctype>

#include "engine/kivEventHandler.h"
#include "engine/kivEventManager.h"
#include "engine/kivLog.h"
#include "engine/kivSoundSystem.h"
#include "platform/SoundMixer.h"

using platform::SoundMixer;

namespace {
bool g_musicMuted = false;

// Compares the last three characters in lower case, so "Theme.OGG" gives "ogg" and is streamed. A
// name shorter than three characters is compared whole.
bool IsStreamName(const std::string& fileName) {
    std::string ext = fileName.substr(fileName.size() < 3 ? 0 : fileName.size() - 3);
    // std::tolower is undefined for negative values other than EOF, which a plain char may hold;
    // hence the unsigned char.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "mp3" || ext == "wav" || ext == "ogg";
}
}  // namespace

class kivSoundTrackImpl : public kivEventHandler {
public:
    explicit kivSoundTrackImpl(const std::string& fileName);
    ~kivSoundTrackImpl() override;
    bool OnSystem(int message, int parameter) override;
    void ApplyVolume();

    bool muted = false;
    // At most one of module and stream is set, and neither when loading failed.
    platform::SoundMusic* module = nullptr;
    platform::SoundMusic* stream = nullptr;
    // Used for streams only, as a mark: 0 once started, -1 when not started or stopped.
    int channel = -1;
    float volume = 1.0f;
    float rememberedVolume = 1.0f;
};

kivSoundTrackImpl::kivSoundTrackImpl(const std::string& fileName) {
    kivSoundSystem::Acquire();
    const std::string path = kivSoundSystem::ResolvePath(fileName);
    if (IsStreamName(fileName))
        stream = SoundMixer::OpenStream(path);
    else
        module = SoundMixer::LoadModule(path);
    // Without a mixer nothing is loaded anyway; with one, a track that stays silent is
    // a missing or damaged file.
    if (!stream && !module && SoundMixer::IsOpen())
        kivLog::Write("kivSoundTrack: %s could not be loaded (%s); the music stays silent", path.c_str(),
                      SDL_GetError());
    // A track created during a mute takes its state from the flag. rememberedVolume is still 1.0,
    // so an unmute brings it up at full volume unless SetVolume changes that first.
    muted = g_musicMuted;
    if (muted) volume = 0.0f;
    kivEventManager::GetInstance()->Register(this, kivMask_System, false);
}

kivSoundTrackImpl::~kivSoundTrackImpl() {
    // Unregistered first so that no message reaches a track whose music is already freed. The
    // release comes last, because it may close the mixer.
    kivEventManager::GetInstance()->Unregister(this, kivMask_System);
    SoundMixer::FreeMusic(stream);
    SoundMixer::FreeMusic(module);
    kivSoundSystem::Release();
}

// Streams have a volume only while they play; modules keep theirs.
void kivSoundTrackImpl::ApplyVolume() {
    if (module)
        SoundMixer::SetMusicLevel(module, SoundMixer::LevelFromVolume(volume, SoundMixer::kMaxModuleLevel));
    else if (stream && channel != -1)
        SoundMixer::SetMusicLevel(stream, SoundMixer::LevelFromVolume(volume, SoundMixer::kMaxChannelLevel));
}

// Never consumes the message, so that every track hears it.
bool kivSoundTrackImpl::OnSystem(int message, int parameter) {
    if (message != kivSys_MusicMute) return false;
    // The check on muted keeps a repeated mute from overwriting the saved volume: 0.6 is
    // remembered at the first mute, and a second one would store 0 in its place.
    if (parameter == 1 && !muted) {
        muted = true;
        rememberedVolume = volume;
        volume = 0.0f;
        ApplyVolume();
    } else if (parameter == 0 && muted) {
        muted = false;
        volume = rememberedVolume;
        ApplyVolume();
    }
    return false;
}

kivSoundTrack::kivSoundTrack(const std::string& fileName)
    : m_impl(std::make_unique<kivSoundTrackImpl>(fileName)) {}

kivSoundTrack::~kivSoundTrack() {
    // Runs before m_impl is destroyed, so the music is stopped before it is freed.
    if (IsPlaying()) Stop();
}

void kivSoundTrack::Play(bool loop) {
    kivSoundTrackImpl& t = *m_impl;
    if (t.stream) {
        // The level goes in first so that the opening is not heard at full volume.
        SoundMixer::SetMusicLevel(t.stream, SoundMixer::LevelFromVolume(t.volume, SoundMixer::kMaxChannelLevel));
        // A failed start leaves -1, and ApplyVolume, Stop and IsPlaying then leave the stream
        // alone.
        t.channel = SoundMixer::PlayMusic(t.stream, loop) ? 0 : -1;
        // Applied again because the stream's level only holds while it plays.
        t.ApplyVolume();
    } else if (t.module) {
        t.ApplyVolume();
        SoundMixer::PlayMusic(t.module, loop);
    }
}

void kivSoundTrack::Stop() {
    kivSoundTrackImpl& t = *m_impl;
    if (t.stream) {
        if (t.channel != -1) SoundMixer::StopMusic(t.stream);
        t.channel = -1;
    } else if (t.module) {
        SoundMixer::StopMusic(t.module);
    }
}

bool kivSoundTrack::IsPlaying() {
    const kivSoundTrackImpl& t = *m_impl;
    // A stream that ends by itself leaves channel at 0, so the mixer has to be asked as well.
    if (t.stream) return t.channel != -1 && SoundMixer::IsMusicPlaying(t.stream);
    if (t.module) return SoundMixer::IsMusicPlaying(t.module);
    return false;
}

void kivSoundTrack::SetVolume(float volume) {
    kivSoundTrackImpl& t = *m_impl;
    if (t.muted) {
        // Setting 0.5 during a mute leaves volume at 0 and rememberedVolume at 0.5, which OnSystem
        // restores at the unmute.
        t.rememberedVolume = volume;
        t.volume = 0.0f;
    } else {
        t.volume = volume;
    }
    t.ApplyVolume();
}

bool kivSoundTrack::IsStream() const { return m_impl->stream != nullptr; }
bool kivSoundTrack::IsModule() const { return m_impl->module != nullptr; }
float kivSoundTrack::GetVolume() const { return m_impl->volume; }
float kivSoundTrack::GetRememberedVolume() const { return m_impl->rememberedVolume; }
bool kivSoundTrack::IsMuted() const { return m_impl->muted; }

void kivSoundTrack::MuteAll(bool mute) {
    if (mute == g_musicMuted) return;
    g_musicMuted = mute;
    kivEventManager::GetInstance()->SendSystemMessage(kivSys_MusicMute, mute ? 1 : 0);
}

bool kivSoundTrack::IsMusicMuted() { return g_musicMuted; }
