#pragma once
#include <cstdint>

#include "activities/ScriptTypes.h"

class CVillager;

// What a phrase did, for the tests that check a script by its decisions.
enum class ePhrase : uint8_t {
    ClearQueue,
    Caption,      // a = string id (0 for literal text)
    Start,
    Walk,         // a, b = target, c = speed; d = spot code asked (walk to zone), else 0
    Teleport,     // a, b
    Pose,         // command id in `command`, a = pose, b = seconds, c = facing, d = head
    Anim,         // name, a = seconds, f = speed, b = reversed; not kept when unknown
    Move,         // work, bend, cheer, twirls, ...: command id, a = seconds (or height)
    Prop,         // command 16 / 17, a = prop
    Sound,        // a = sound, f = volume
    StopSounds,
    Effect,       // command 42 / 44 / 78, a = effect (b, c = point for 78)
    FloatingEffect,  // command 22 / 23, a = kind, b, c = point or offset
    UseObject,    // a = serial, b = flag
    ReleaseObject,   // a = serial
    Need,         // command id 48..61, a = amount as pushed (signed as the script wrote it)
    Garbage,      // command 62 / 63, a = amount
    ReserveSpot,  // a = entry (queued)
    ReleaseReservations,
    TakeEntry,    // a = entry taken now, b = 1 when it overwrote a holder
    Other,        // any other command: command id, a..d its words
};

struct CScriptPhrase {
    ePhrase kind = ePhrase::Other;
    int32_t command = 0;  // the queue command id the phrase pushes, 0 for none
    int32_t a = 0, b = 0, c = 0, d = 0;
    float f = 0.0f;
    const char* name = nullptr;  // animation name; valid only during the call
    // Whether the queue took it: false for a full queue, the closing's kept room, an
    // animation name the library lacks or an object already in use.
    bool kept = true;
};

// Receives every phrase of every script run while it is installed (tests only; the
// game never installs one).
class CScriptRecorder {
public:
    virtual ~CScriptRecorder() = default;
    virtual void OnPhrase(const CVillager& villager, const CScriptPhrase& phrase) = 0;

    static void Install(CScriptRecorder* recorder);
    static CScriptRecorder* Installed();
};
