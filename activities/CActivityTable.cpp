#include "activities/CActivityTable.h"

#include "activities/ActivityScripts.h"
#include "activities/CScript.h"

#include "engine/kivLog.h"
#include "services/theStringCatalog.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"

CActivityTable g_ActivityTable;

void LogScriptIdOutOfRange(const char* table, int id, int slots) {
    kivLog::Write("No %s script for id %d: the table has %d slots", table, id, slots);
}

namespace {

constexpr int32_t kStrollSpeed = 140;

// Plays a named animation when the library has it, else a built-in one by number.
void PushAnimOrFallback(CVillager* v, uint32_t seconds, const char* name, int32_t fallback) {
    if (g_animationLibrary.FindAnimation(name) >= 0)
        v->PushPlayAnimByName(seconds, name, false, 0.0f);
    else
        v->PushPlayAnim(seconds, fallback, false, 0.0f);
}

// 401 and 402: a special visitor calls at the house, waves, and goes again.
void SpecialVisit(CVillager* v) {
    const WorldPoint feet = v->GetFeetPos();
    v->PushWalkNear(1650, 1560, 160, 120, kStrollSpeed, 0, false);
    PushAnimOrFallback(v, 3, "WaveAtPlayer", 5);
    v->PushPose(4, 0);
    v->PushWalkTo(feet.x, feet.y, kStrollSpeed, 0);
    v->PushDespawn();
    v->StartCommand();
}

// Each id has a script of its own, so the registrar can tell them apart.
void SpecialVisitA(CVillager* v) { SpecialVisit(v); }
void SpecialVisitB(CVillager* v) { SpecialVisit(v); }

}  // namespace

void RegisterBaseScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_SpecialVisitorA, SpecialVisitA);
    r.Plain(eActivity_SpecialVisitorB, SpecialVisitB);
    for (int id : {401, 402}) r.MarkReplaceable(id);
}

const char* const kBaseAnims[] = {"WaveAtPlayer"};
extern const CScriptUses kBaseScriptUses{.file = "base", .anims = kBaseAnims};

void CActivityTable::RegisterBaseScripts() {
    CActivityRegistrar r(*this);
    ::RegisterBaseScripts(r);
}
