#pragma once
#include <memory>
#include <string>

class kivSoundTrackImpl;

// One piece of music: files ending in mp3, wav or ogg are streamed, anything else is
// loaded as a tracker module. Music as a whole is muted and unmuted with the engine
// system message kivSys_MusicMute, which every track receives.
class kivSoundTrack {
public:
    explicit kivSoundTrack(const std::string& fileName);
    ~kivSoundTrack();
    kivSoundTrack(const kivSoundTrack&) = delete;
    kivSoundTrack& operator=(const kivSoundTrack&) = delete;

    void Play(bool loop);
    void Stop();
    bool IsPlaying();
    // While music is muted the volume is kept for the unmute and silence is applied.
    void SetVolume(float volume);

    bool IsStream() const;
    bool IsModule() const;
    float GetVolume() const;            // applied now; 0 while muted
    float GetRememberedVolume() const;  // restored on unmute
    bool IsMuted() const;

    static void MuteAll(bool mute);
    static bool IsMusicMuted();

private:
    std::unique_ptr<kivSoundTrackImpl> m_impl;
};
