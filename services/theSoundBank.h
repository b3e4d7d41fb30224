#pragma once
#include <cstdint>

class kivSoundFx;

// Sound-effect ids; the row index of the sound definition table, both made from one list.
enum eSound : int32_t {
#define KIV_SOUND(id, name, file, loadOnDemand) name = id,
#include "services/theSoundList.h"
#undef KIV_SOUND
};

// One row of the sound definition table.
struct theSoundDefinition {
    uint32_t id;
    const char* enumName;
    const char* fileName;
    uint8_t loadOnDemand;
};

// The game's sound effects by id, played through one master effects volume.
class theSoundBank {
public:
    static constexpr int kSoundCount = eSound_NumberOf;       // ids 0..309 are effects
    static constexpr int kDefinitionCount = eSound_NumberOf + 1;

    // The bank of the running game; lives for the whole run.
    static theSoundBank* GetInstance();

    theSoundBank();
    ~theSoundBank();
    theSoundBank(const theSoundBank&) = delete;
    theSoundBank& operator=(const theSoundBank&) = delete;

    void LoadAll();
    // Creates one id's sound from its definition; true when it loaded.
    bool Load(int id);
    void UnloadAll();

    void PlaySound(int id, bool loop, float volume);
    void Play(int id) { PlaySound(id, false, 1.0f); }
    void PlayWithVolume(int id, float volume) { PlaySound(id, false, volume); }
    void PlayLooped(int id, bool loop) { PlaySound(id, loop, 1.0f); }
    // -1 stops every sound that was played and not stopped since.
    void Stop(int id);
    void SetVolume(int id, float volume);
    // Silences everything but the bongos; the volumes asked for stay stored.
    void MuteAllButBongos();
    // Applies every stored volume again, scaled by the master volume.
    void RestoreVolumes();
    bool IsPlaying(int id);

    // The options dialog and the start of play set the effects volume (0..267/263).
    void SetMasterVolume(float volume) { m_masterVolume = volume; }
    float GetMasterVolume() const { return m_masterVolume; }

    // The stored state of one id (tests and diagnostics); nothing for ids out of range.
    kivSoundFx* GetSound(int id) const;
    float GetStoredVolume(int id) const;
    bool IsMarkedPlaying(int id) const;
    bool GetLoop(int id) const;

    // The definition of an id, or null (ids of 311 and more have none).
    static const theSoundDefinition* FindDefinition(int id);

private:
    struct Slot {
        kivSoundFx* sound = nullptr;
        bool loop = false;
        float volume = 1.0f;
        bool playing = false;
    };
    static bool IsEffectId(int id) { return id >= 0 && id < kSoundCount; }
    void ApplyVolume(int id, float volume);

    Slot m_slots[kSoundCount];
    float m_masterVolume = 1.0f;
};
