#pragma once
#include <cstdint>

#include "activities/ScriptTypes.h"
#include "villagers/VillagerCommandSet.h"

class CVillager;

// What a phrase did, for the tests that check a script by its decisions.
enum class ePhrase : uint8_t {
    ClearQueue,
    Caption,  // a = string id (0 for literal text)
    Start,
    Walk,      // a, b = target, c = speed; d = spot code asked (walk to zone), else 0
    Teleport,  // a, b
    Pose,      // the command in `command`, a = pose, b = seconds, c = facing, d = head
    Anim,      // name, a = seconds, f = speed, b = reversed; not kept when unknown
    Move,      // work, bend, cheer, twirls, ...: the command, a = seconds (or height)
    Prop,      // HoldProp / DropProp, a = prop
    Sound,     // a = sound, f = volume
    StopSounds,
    Effect,          // StartEffect / StopEffect / MoveEffect, a = effect (b, c = point for a move)
    FloatingEffect,  // SpawnEffect / SpawnEffectAtSelf, a = kind, b, c = point or offset
    UseObject,       // a = serial, b = flag
    ReleaseObject,   // a = serial
    Need,            // RaiseMood .. LowerBladder, a = amount as pushed (signed as the script wrote it)
    Garbage,         // AddGarbage / EmptyGarbage, a = amount
    ReserveSpot,     // a = entry (queued)
    ReleaseReservations,
    TakeEntry,  // a = entry taken now, b = 1 when it overwrote a holder
    Other,      // any other command: the command, a..d its words
};

struct CScriptPhrase {
    ePhrase kind = ePhrase::Other;
    eCommand command = eCommand::Empty;  // the queue command the phrase pushes, Empty for none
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
