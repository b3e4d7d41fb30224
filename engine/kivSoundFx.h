#pragma once
#include <memory>
#include <string>

class kivSoundFxImpl;

// One sound effect: a sample from the sounds folder, decoded when it is first played and
// played on a free channel. All effects share one master volume that follows the
// application's focus (muted while the window is in the background).
class kivSoundFx {
public:
    explicit kivSoundFx(const std::string& fileName);
    ~kivSoundFx();
    kivSoundFx(const kivSoundFx&) = delete;
    kivSoundFx& operator=(const kivSoundFx&) = delete;

    // Plays again on another channel while an earlier play still sounds; the object
    // then controls the newest play.
    void Play(bool loop);
    void Stop();
    bool IsPlaying();
    void SetVolume(float volume);

    // There to be played: the file was found (it is decoded at the first play).
    bool IsLoaded() const;
    // Decoded, by a play or by Decode.
    bool IsDecoded() const;
    // Decodes the sample now when it is not yet; false when it cannot be played.
    bool Decode();
    float GetVolume() const;
    // The channel of the last play, -1 when none.
    int GetChannel() const;

    // Bound: while the decoded effects hold more than `budget` bytes, the one played least
    // recently that is not sounding now is let go (decoded again at its next play). The
    // bytes let go.
    static size_t LetGoOverBudget(size_t budget);

    static void SetMasterVolume(float volume);
    static void MuteAll(bool mute);
    static float GetMasterVolume();           // the volume applied now
    static float GetRememberedMasterVolume();  // restored on unmute
    static bool IsMuted();

private:
    std::unique_ptr<kivSoundFxImpl> m_impl;
};
