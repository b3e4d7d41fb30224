#pragma once
#include <cstdint>

#include "world/ITechObserver.h"
#include "world/WorldPoint.h"

class CEnvironmentalSound;
class theSoundBank;

// One environment effect: a flag with an optional expiry and a position.
struct EnvironmentEffect {
    uint8_t active = 0;
    uint32_t expiry = 0;  // game seconds; 0 = untimed
    int32_t x = -1;       // world, set by the caller
    int32_t y = -1;
};

// What the environment needs to know of a house object's use point.
struct EnvironmentUsePoint {
    int32_t spot = 0;
    bool inUse = false;
    int32_t serial = -1;
};

// The 85 environment effects of the house and yard (a running sink, an open fridge, a
// shower, a hired service at work, ants ...). Starting an effect may start a sound and
// place animated objects; stopping it undoes them. While effects run, small animations
// appear around their fixed places; the villagers' activity chooser and the house
// overlay read the flags. The class also starts the ambient birds and chimes and drops
// random bees and roaches in the yard.
class CEnvironment : public ITechObserver {
public:
    static constexpr int kEffectCount = 85;
    static constexpr int kStoredValues = 4;  // groceries on the counter (effect 4)
    static constexpr int32_t kEmptyValue = -1;
    static constexpr int kDrawListKind = 4;

    // Calls into house objects, the overlay and the tips; an empty link does nothing
    // (a use point is then never found).
    struct Links {
        void (*rebuildOverlay)() = nullptr;                            // theHouseOverlay::Rebuild
        void (*requestTip)(int tipId, int context, bool force) = nullptr;  // theTipManager::RequestTip
        bool (*findUsePoint)(int spot, EnvironmentUsePoint* out) = nullptr;  // CFurnitureManager
        void (*setInUse)(int32_t serial, bool on, int frameDelay) = nullptr;  // CFurnitureManager
    };

    CEnvironment();

    void SetLinks(const Links& links) { m_links = links; }
    const Links& GetLinks() const { return m_links; }
    void SetSoundBank(theSoundBank* bank) { m_bank = bank; }
    void SetAmbientSounds(CEnvironmentalSound* ambient) { m_ambient = ambient; }
    // A new family resets the effects and starts the ambient sounds; the world draw list
    // gets the environment's (empty) draw callback.
    static void ConnectToGame();

    void StartEffect(int id);
    void StartTimedEffect(int id, int32_t value);
    void StopEffect(int id);
    bool IsEffectActive(int id) const;
    void SetEffectPosition(int id, int32_t x, int32_t y);
    WorldPoint GetEffectPosition(int id) const;
    const EnvironmentEffect& GetEffect(int id) const;
    int32_t GetStoredValue(int slot) const;

    void ExpireEffects();
    void ResetEffects();
    void RespawnEffectObjects();
    void SpawnRandomWorldObjects();
    void SpawnRandomProp();
    void StartAmbientSounds();

    // Effect durations in game seconds (0 untimed).
    static uint32_t GetDuration(int id);
    static void DrawListItem(int index);

    void OnTechEvent(int32_t, int32_t) override {}

private:
    static bool IsId(int id) { return id >= 0 && id < kEffectCount; }
    theSoundBank& Bank() const;
    CEnvironmentalSound& Ambient() const;
    void RebuildOverlay() const;
    void RunStartActions(int id);
    void RunStopActions(int id);
    void PlayEffectSound(int id);
    void PlaceCabinetAnimation(int id);
    void StopShowerUnlessAnotherRuns(int id);
    void StoreValue(int32_t value);
    void DropLastStoredValue();
    void SpawnForEffect(int id);
    void SpawnAtSmokeUsePoint();

    EnvironmentEffect m_effects[kEffectCount];
    int32_t m_storedValues[kStoredValues];
    Links m_links;
    theSoundBank* m_bank = nullptr;
    CEnvironmentalSound* m_ambient = nullptr;
};

extern CEnvironment g_Environment;
