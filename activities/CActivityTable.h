#pragma once
#include <cstdint>
#include <cstring>

#include "activities/theActivityIds.h"

class CVillager;

// What a caller hands a script: always a whole 32-byte block, zero-filled unless the
// caller writes into it, passed by value. A script that takes no parameter never reads
// it; one that does may read all eight words.
struct CActivityParam {
    static constexpr int kWords = 8;
    int32_t words[kWords] = {};

    static CActivityParam None() { return CActivityParam{}; }
    static CActivityParam FromInt(int32_t value) {
        CActivityParam p;
        p.words[0] = value;
        return p;
    }
    static CActivityParam FromPoint(int32_t x, int32_t y) {
        CActivityParam p;
        p.words[0] = x;
        p.words[1] = y;
        return p;
    }
};
static_assert(sizeof(CActivityParam) == 32, "an activity parameter is a 32-byte block");

// A fixed table of scripts indexed by id. Each slot holds a script for the subject,
// or one that also takes the parameter block; an empty slot has no script. The
// villagers' activity table and the pets' behaviour table are both built from it.
template <class Subject, int N>
class CScriptTable {
public:
    static constexpr int kSlots = N;
    using Script = void (*)(Subject* subject);
    using ScriptWithParam = void (*)(Subject* subject, CActivityParam parameter);

    explicit CScriptTable(const char* name) : m_name(name) {}

    // A table with every slot empty.
    void Clear() { std::memset(m_slots, 0, sizeof m_slots); }

    // False (and nothing stored) for an id outside the table.
    bool SetScript(int id, Script script) {
        if (!IsSlot(id)) return false;
        m_slots[id] = Slot{script, nullptr, 0};
        return true;
    }
    bool SetScriptWithParam(int id, ScriptWithParam script) {
        if (!IsSlot(id)) return false;
        m_slots[id] = Slot{nullptr, script, 1};
        return true;
    }

    bool HasScript(int id) const { return IsSlot(id) && (m_slots[id].script || m_slots[id].scriptWithParam); }
    bool TakesParameter(int id) const { return IsSlot(id) && m_slots[id].takesParameter != 0; }

    // Runs the script of the slot; false when the id lies outside the table (logged) or
    // the slot is empty, and then nothing runs.
    bool Dispatch(Subject* subject, int id, CActivityParam parameter) const;

private:
    struct Slot {
        Script script;
        ScriptWithParam scriptWithParam;
        uint8_t takesParameter;
    };
    static bool IsSlot(int id) { return id >= 0 && id < N; }

    const char* m_name;
    Slot m_slots[N] = {};
};

// Logs a dispatch of an id that its table does not have.
void LogScriptIdOutOfRange(const char* table, int id, int slots);

template <class Subject, int N>
bool CScriptTable<Subject, N>::Dispatch(Subject* subject, int id, CActivityParam parameter) const {
    if (!IsSlot(id)) {
        LogScriptIdOutOfRange(m_name, id, N);
        return false;
    }
    const Slot& s = m_slots[id];
    if (s.takesParameter && s.scriptWithParam) {
        s.scriptWithParam(subject, parameter);
        return true;
    }
    if (s.script) {
        s.script(subject);
        return true;
    }
    return false;
}

// The 411 activity scripts of the villagers (ids 0..410), filled once at start-up.
class CActivityTable : public CScriptTable<CVillager, 411> {
public:
    static constexpr int kActivityCount = 411;

    // Starts empty: the scripts are registered at start-up (RegisterActivityScripts), once
    // every file's statics exist.
    CActivityTable() : CScriptTable("activity") { Clear(); }

};

extern CActivityTable g_ActivityTable;
