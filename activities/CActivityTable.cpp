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

constexpr int kMournString = 616;
constexpr int kReposeString = 617;
constexpr int kWaveGoodbyeString = 630;
constexpr int32_t kStrollSpeed = 140;
constexpr uint32_t kReposeSeconds = 100000;  // the body stays until the life simulation releases it

// Plays a named animation when the library has it, else a built-in one by number.
void PushAnimOrFallback(CVillager* v, uint32_t seconds, const char* name, int32_t fallback) {
    if (g_animationLibrary.FindAnimation(name) >= 0)
        v->PushPlayAnimByName(seconds, name, false, 0.0f);
    else
        v->PushPlayAnim(seconds, fallback, false, 0.0f);
}

// 240: the household, gathered at the wake, sits and sighs near the spot.
void MournDead(CVillager* v) {
    const WorldPoint gather = g_VillagerManager.GetGatherPoint();
    v->SetCaptionFromString(kMournString);
    v->PushWalkNear(gather.x, gather.y, 120, 120, kStrollSpeed, 0, false);
    PushAnimOrFallback(v, 6, "Sit NE", 24);
    v->PushPoseShakeHead(4, 0);
    v->StartCommand();
}

// 241: the body lies on the rest point, turned by the death facing. The caller starts it.
void LieInRepose(CVillager* v) {
    const WorldPoint rest = g_VillagerManager.GetRestPoint();
    v->SetCaptionFromString(kReposeString);
    v->SetFeetPos(rest.x, rest.y);
    const bool northWest = g_VillagerManager.GetDeathFacing() != 0;
    PushAnimOrFallback(v, kReposeSeconds, northWest ? "SleepNW" : "SleepNE", 28);
}

// 242: the farewell copy waves, then leaves. The caller starts it.
void WaveGoodbye(CVillager* v) {
    v->SetCaptionFromString(kWaveGoodbyeString);
    PushAnimOrFallback(v, 3, "WaveAtPlayer", 5);
    v->PushDespawn();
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
    r.Plain(eActivity_MournDead, MournDead);
    r.Plain(eActivity_LieInRepose, LieInRepose);
    r.Plain(eActivity_WaveGoodbye, WaveGoodbye);
    r.Plain(eActivity_SpecialVisitorA, SpecialVisitA);
    r.Plain(eActivity_SpecialVisitorB, SpecialVisitB);
    for (int id : {240, 241, 242, 401, 402}) r.MarkReplaceable(id);
}

const char* const kBaseAnims[] = {"Sit NE", "SleepNW", "SleepNE", "WaveAtPlayer"};
const int kBaseStrings[] = {kMournString, kReposeString, kWaveGoodbyeString};
extern const CScriptUses kBaseScriptUses{.file = "base", .anims = kBaseAnims, .strings = kBaseStrings};

void CActivityTable::RegisterBaseScripts() {
    CActivityRegistrar r(*this);
    ::RegisterBaseScripts(r);
}
