#pragma once
#include <cstdint>
#include <cstring>

#include "villagers/VillagerCommandSet.h"

class CVillager;

// One step of a villager's command queue. Every word is zero in a new command; the push
// operation that builds it sets the words it names. Float arguments (speeds, volumes)
// travel as the bit pattern of a 32-bit float in their word.
struct CVillagerCommand {
    eCommand id = eCommand::Empty;  // Empty marks a free slot
    int32_t a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0, a6 = 0, a7 = 0, a8 = 0, a9 = 0;
    int32_t a10 = 0;  // main parameter (need amount, object serial, effect id, ...)
    int32_t a11 = 0;  // second parameter
    int32_t a12 = 0, a13 = 0;  // a world point
    // Time word: the time limit in whole seconds as pushed; once started, a deadline on
    // the play clock; 1 once finished.
    uint32_t a14 = 0;
    int32_t a15 = 0, a16 = 0;  // result slots of the use-point search

    static constexpr uint32_t kFinished = 1;

    // False while the time word is 0; otherwise whether it lies before now.
    bool IsExpired(uint32_t now) const { return a14 != 0 && a14 < now; }
    // The same against the play clock.
    bool IsExpired() const;
    void Finish() { a14 = kFinished; }

    // The words a2..a9 carry a copied 32-byte parameter block.
    void SetParamWords(const int32_t (&w)[8]) {
        a2 = w[0], a3 = w[1], a4 = w[2], a5 = w[3], a6 = w[4], a7 = w[5], a8 = w[6], a9 = w[7];
    }
    void GetParamWords(int32_t (&w)[8]) const {
        w[0] = a2, w[1] = a3, w[2] = a4, w[3] = a5, w[4] = a6, w[5] = a7, w[6] = a8, w[7] = a9;
    }

    static int32_t FloatBits(float f) {
        int32_t w;
        std::memcpy(&w, &f, sizeof w);
        return w;
    }
    static float BitsFloat(int32_t w) {
        float f;
        std::memcpy(&f, &w, sizeof f);
        return f;
    }
};
static_assert(sizeof(CVillagerCommand) == 68, "a command is 17 words");

// The queue's seam to the command interpreter: one start and one update handler per
// command id. The interpreter installs its handlers at start-up; until then neutral
// stand-ins end each command as its row of theCommandList.h says (timed commands run to
// their deadline, one-shot commands finish at their first update, walks land on their
// target) without touching the world.
struct CVillagerCommandHandlers {
    static constexpr int kIds = kCommandIds;
    using Handler = void (*)(CVillager& villager, CVillagerCommand& head, uint32_t now);

    static CVillagerCommandHandlers& Get();
    // Puts the neutral stand-ins back into every slot.
    void InstallDefaults();
    // Empties every slot.
    void Clear();

    Handler& Start(eCommand id) { return m_start[CommandIndex(id)]; }
    Handler& Update(eCommand id) { return m_update[CommandIndex(id)]; }

private:
    Handler m_start[kIds] = {};
    Handler m_update[kIds] = {};
};

// The fixed command queue of a villager: slot 0 is the head, used slots always form a
// prefix, and the time word of a free slot is 0.
class CVillagerCommandQueue {
public:
    static constexpr int kSlots = 225;

    bool IsEmpty() const { return m_slots[0].id == eCommand::Empty; }
    int Count() const;
    CVillagerCommand& Head() { return m_slots[0]; }
    const CVillagerCommand& Head() const { return m_slots[0]; }
    CVillagerCommand& At(int i) { return m_slots[i]; }
    const CVillagerCommand& At(int i) const { return m_slots[i]; }

    // atHead: every command moves one slot down (the last one is lost when the queue is
    // full) and the new one becomes the head. Otherwise the first free slot takes it.
    // False when a command was lost or dropped.
    bool Push(const CVillagerCommand& command, bool atHead);
    // Moves slots 1..224 up one; the last slot becomes free.
    void Pop();
    void Clear();

private:
    CVillagerCommand m_slots[kSlots];
};
