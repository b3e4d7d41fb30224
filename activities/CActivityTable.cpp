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

constexpr int kCelebratingString = 1809;
constexpr int kMournString = 616;
constexpr int kReposeString = 617;
constexpr int kWaveGoodbyeString = 630;
constexpr int32_t kStrollSpeed = 140;
constexpr int32_t kRunSpeed = 350;
constexpr uint32_t kReposeSeconds = 100000;  // the body stays until the life simulation releases it

// Plays a named animation when the library has it, else a built-in one by number.
void PushAnimOrFallback(CVillager* v, uint32_t seconds, const char* name, int32_t fallback) {
    if (g_animationLibrary.FindAnimation(name) >= 0)
        v->PushPlayAnimByName(seconds, name, false, 0.0f);
    else
        v->PushPlayAnim(seconds, fallback, false, 0.0f);
}

// 100: the household cheers a promotion.
void CelebratePromotion(CVillager* v) {
    v->SetCaptionFromString(kCelebratingString);
    v->PushCheer(4);
    v->PushJoyTwirl(2);
    v->StartCommand();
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

// 361: runs off to a free spot some way away; the parameter is the caption's string id.
void RunAway(CVillager* v, CActivityParam parameter) {
    if (const int32_t stringId = ScriptParam::StringId(parameter)) v->SetCaptionFromString(stringId);
    const WorldPoint feet = v->GetFeetPos();
    v->PushWalkNear(feet.x, feet.y, 600, 600, kRunSpeed, 0, false);
    v->PushPose(2, 0);
    v->StartCommand();
}

}  // namespace

void RegisterBaseScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_CelebratePromotion, CelebratePromotion);
    r.Plain(eActivity_MournDead, MournDead);
    r.Plain(eActivity_LieInRepose, LieInRepose);
    r.Plain(eActivity_WaveGoodbye, WaveGoodbye);
    r.WithParam(eActivity_RunAway, RunAway);
    for (int id : {100, 240, 241, 242, 361}) r.MarkReplaceable(id);
}

const char* const kBaseAnims[] = {"Sit NE", "SleepNW", "SleepNE", "WaveAtPlayer"};
const int kBaseStrings[] = {kCelebratingString, kMournString, kReposeString, kWaveGoodbyeString};
extern const CScriptUses kBaseScriptUses{.file = "base", .anims = kBaseAnims, .strings = kBaseStrings};

void CActivityTable::RegisterBaseScripts() {
    CActivityRegistrar r(*this);
    ::RegisterBaseScripts(r);
}
