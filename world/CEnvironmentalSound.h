#pragma once
#include <cstdint>

#include "world/IVillagerAttachment.h"

class theSoundBank;

// Up to 100 positional sounds of the house world (ambient loops, villager and pet
// noises). Each frame a sound's volume follows its distance from the centre of the
// view: full within 200 pixels, falling as 200 / distance, silent below 0.1.
class CEnvironmentalSound : public IVillagerAttachment {
public:
    static constexpr int kSlots = 100;
    enum Mode : uint32_t {
        kModeLoop = 0,          // looping ambience
        kModeOneShot = 1,       // held back while paused
        kModeOneShotFree = 2,   // frees its slot once started
    };

    struct Slot {
        uint8_t active = 0;
        uint8_t playing = 0;
        uint32_t lastStart = 0;  // play-time seconds
        uint32_t soundId = 0;
        int32_t owner = -1;
        uint32_t mode = kModeLoop;
        int32_t x = 0;
        int32_t y = 0;
        float chance = 0.0f;  // percent per frame; 0 always
        float volumeFactor = 0.0f;
        uint32_t interval = 0;  // seconds between starts
    };

    // The sounds of the running game; lives for the whole run.
    static CEnvironmentalSound* GetInstance();

    CEnvironmentalSound();
    ~CEnvironmentalSound() = default;

    // The slot of the sound, or -1 when the id or the mode is unknown or the table is full.
    int Start(int soundId, int ownerId, uint32_t mode, int x, int y, float chance, float volumeFactor);
    // Once per frame of the play screen, about the camera's view centre.
    void Update();
    void UpdateAround(int centerX, int centerY, uint32_t now);
    void PauseAll() { m_paused = 1; }
    void ResumeAll() { m_paused = 0; }
    bool IsPaused() const { return m_paused != 0; }
    // Stops the sounds of one owner (-1: of every slot); the slots stay in the table.
    void StopOwner(int ownerId);
    void Release(int32_t slot) override;
    void SetPosition(int32_t slot, int32_t x, int32_t y) override;

    // An empty slot for indexes outside the table.
    const Slot& GetSlot(int slot) const;
    // The volume heard at a distance for a volume factor, limited to 1.0.
    static float VolumeAt(double distance, float volumeFactor);
    // Tests point the sounds at their own bank; null restores the game's.
    void SetSoundBank(theSoundBank* bank) { m_bank = bank; }

private:
    theSoundBank* Bank() const;
    int FindSame(int soundId, int x, int y) const;
    void UpdateSlot(Slot& slot, int centerX, int centerY, uint32_t now);
    bool MayStart(const Slot& slot, uint32_t now) const;

    Slot m_slots[kSlots];
    uint8_t m_paused = 0;
    theSoundBank* m_bank = nullptr;
};
