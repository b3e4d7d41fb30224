/*
 * Keeps a table of smoke emitters and, on an update, adds one puff to g_floatingAnims for each
 * active emitter whose time has come. SetPosition and Release ignore an index outside the table.
 */
#include "world/CSmoke.h"

#include "engine/kivEventManager.h"
#include "engine/kivRandom.h"
#include "world/CFloatingAnim.h"

CSmoke g_smoke;

void CSmoke::Reset() {
    for (Emitter& e : m_emitters) e = Emitter{};
}

void CSmoke::Release(int32_t emitter) {
    if (IsEmitter(emitter)) m_emitters[emitter].active = false;
}

void CSmoke::SetPosition(int32_t emitter, int32_t x, int32_t y) {
    if (!IsEmitter(emitter)) return;
    m_emitters[emitter].x = x;
    m_emitters[emitter].y = y;
}

void CSmoke::Update() { UpdateAt(GetTicks()); }

void CSmoke::UpdateAt(uint32_t nowMs) {
    for (Emitter& e : m_emitters) {
        if (!e.active || e.rate == 0 || !(e.nextPuff < nowMs)) continue;
        // Random values in the order the puff is described: interval, y jitter, x jitter, delay.
        const int32_t spread = RandomInt(10000 / e.rate);
        // Rate 25 waits 25000 / 25 = 1000 ms plus a random 0 to 399 ms.
        e.nextPuff = nowMs + static_cast<uint32_t>(25000 / e.rate + spread);
        const int32_t jitterY = RandomInt(5);
        const int32_t jitterX = RandomInt(5);
        const int32_t delay = 1 + RandomInt(2);
        g_floatingAnims.Add(e.kind, e.x + jitterX - 60, e.y + jitterY - 60, delay, false, eFloatMotion_Rise10, 7, false);
        // The last puff switches the emitter off, since a count of 0 left active would mean
        // unlimited puffs.
        if (e.puffsLeft > 0 && --e.puffsLeft < 1) e.active = false;
    }
}
