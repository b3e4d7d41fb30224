#pragma once
#include <cstdint>

#include "world/IVillagerAttachment.h"

// Smoke emitters that feed rising puffs into the floating-animation pool. The game has no
// place that switches one on yet; the table is kept so that one can be attached.
class CSmoke : public IVillagerAttachment {
public:
    static constexpr int kEmitterCount = 16;

    struct Emitter {
        bool active = false;
        int32_t x = 0, y = 0;
        int32_t rate = 0;       // puffs per 25 seconds, 0 = silent
        int32_t kind = 0;       // floating animation kind of the puffs
        int32_t puffsLeft = 0;  // 0 = unlimited
        uint32_t nextPuff = 0;  // GetTicks milliseconds
    };

    CSmoke() { Reset(); }

    void Reset();
    void Release(int32_t emitter) override;
    void SetPosition(int32_t emitter, int32_t x, int32_t y) override;
    // Once per main-screen update, on the tick clock.
    void Update();
    void UpdateAt(uint32_t nowMs);

    Emitter& GetEmitter(int32_t emitter) { return m_emitters[emitter]; }

private:
    static bool IsEmitter(int32_t e) { return e >= 0 && e < kEmitterCount; }

    Emitter m_emitters[kEmitterCount];
};

extern CSmoke g_smoke;
