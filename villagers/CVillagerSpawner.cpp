/*
 * Fills a villager slot in one of three ways: as a newcomer with given or random traits, as a twin
 * of a sibling, or as an adult copy of another villager. Each way begins with BeginSpawn, so
 * nothing set earlier on the slot should be relied on, and restarts the needs once the age is
 * known. Small helpers draw look rows by rarity band.
 */
#include "villagers/CVillagerSpawner.h"

#include <cstring>

#include "engine/kivRandom.h"
#include "villagers/CVillager.h"
#include "world/CWalkMap.h"

namespace {

constexpr int32_t kTwinX = 1397;
constexpr int32_t kTwinY = 1114;
constexpr int32_t kKeepsJobYears = 16;  // above this many years a spawned villager keeps its job

}  // namespace

int32_t RandomLookCommon() { return RandomInt(32); }
int32_t RandomLookUncommon() { return 32 + RandomInt(12); }
int32_t RandomLookRare() { return 44 + RandomInt(6); }

// Reset, fresh rules, in use, and every flag of the last occupant cleared.
void CVillager::BeginSpawn() {
    Reset();
    InitActivityRules();
    inUse = 1;
    selected = heldByHand = autonomyPaused = leftHome = isCopy = 0;
    copySlot = -1;
}

// The short stance every newcomer starts with.
void CVillager::PushSpawnPose() {
    bodyPose = 0;
    animPlayer.Reset();
    // The draw exceeds 50 for 51 to 99, so the second argument is 2 in 49 cases out of 100.
    PushPose(2, RandomInt(100) > 50 ? 2 : 0);
}

void CVillager::Spawn(int32_t familyValue, int32_t gender, int32_t age, const char* fatherName,
                      const char* motherName, int32_t fatherBodyLook, int32_t fatherHeadLook,
                      int32_t motherBodyLook, int32_t motherHeadLook, int32_t x_, int32_t y_, bool) {
    BeginSpawn();
    // needs.Reset further down leaves the meters alone, so they get their starting values here.
    SetNeedsMeters();
    x = x_ != 0 ? x_ : kDefaultX;
    y = y_ != 0 ? y_ : kDefaultY;
    // One pass for each coordinate given: a full position pushes the pair of poses twice, the
    // default position not at all.
    for (int32_t given : {x_, y_}) {
        if (given == 0) continue;
        PushPose(1, 0);
        PushPose(4, 0);
        SetCaptionFromString(kNothingString);
    }
    vx = vy = 125;
    remainderX = remainderY = 0;
    likes.Randomize();
    dislikes.RandomizeExcluding(likes);
    career.RollRandomJob();
    identity.Init();
    if (gender != -1) identity.gender = gender;
    identity.headLook = RandomInt(CVillagerIdentity::kLookRows);
    identity.bodyLook = RandomInt(CVillagerIdentity::kLookRows);
    identity.GenerateName(familyValue);
    const WorldPoint feet = GetFeetPos();
    // The walk map is asked about the feet, so a blocked start is corrected through SetFeetPos and
    // not by writing x and y.
    if (g_WalkMap.IsBlocked(feet.x, feet.y)) {
        WorldPoint open;
        g_WalkMap.FindOpenPointNear(open, feet.x, feet.y, 0, false);
        SetFeetPos(open.x, open.y);
    }
    PushSpawnPose();
    heldProp = -1;
    identity.age = age != -1 ? age : RandomInt(30);
    // Reset starts the upkeep from the age, so the age must be settled before this call.
    needs.Reset(identity.age);
    // Both names are needed. With one missing or empty, the villager gets neither parent's name
    // and all four parent looks become 0.
    const bool parents = fatherName && motherName && fatherName[0] != '\0' && motherName[0] != '\0';
    std::memset(identity.fatherName, 0, sizeof identity.fatherName);
    std::memset(identity.motherName, 0, sizeof identity.motherName);
    if (parents) {
        // strncpy adds no terminator to a name that reaches the limit; the zeroed field supplies
        // it.
        std::strncpy(identity.fatherName, fatherName, CVillagerIdentity::kParentNameField - 1);
        std::strncpy(identity.motherName, motherName, CVillagerIdentity::kParentNameField - 1);
    }
    identity.fatherBodyLook = parents ? fatherBodyLook : 0;
    identity.fatherHeadLook = parents ? fatherHeadLook : 0;
    identity.motherBodyLook = parents ? motherBodyLook : 0;
    identity.motherHeadLook = parents ? motherHeadLook : 0;
    identity.Sanitize();
    // Twenty age units make a year and the division drops the rest: 339 gives 16 and loses the job
    // rolled above, 340 gives 17 and keeps it. A random age is below 30 units, so it always ends
    // without a job.
    if (identity.age / 20 <= kKeepsJobYears) {
        career.Clear();
    } else if (RandomInt(100) < 8) {
        career.level = 1;
        career.RefreshSalary();
    }
}

void CVillager::SpawnTwinOf(const CVillager& sibling) {
    BeginSpawn();
    const int32_t dx = RandomInt(30);
    const int32_t dy = RandomInt(20);
    x = kTwinX + dx;
    y = kTwinY + dy;
    vx = vy = 125;
    career = sibling.career;
    likes = sibling.likes;
    dislikes = sibling.dislikes;
    // The whole identity is copied, age included, and needs.Reset relies on that age. GenerateName
    // comes afterwards, or the copy would overwrite its result.
    identity = sibling.identity;
    needs.Reset(identity.age);
    identity.GenerateName(-1);
    PushSpawnPose();
    heldProp = -1;
}

void CVillager::SpawnAdultCopyOf(const CVillager& villager) {
    BeginSpawn();
    const int32_t dx = RandomInt(78);
    const int32_t dy = RandomInt(66);
    x = 425 + dx;
    y = 1400 + dy;
    vx = vy = 125;
    career.RollRandomJob();
    likes = villager.likes;
    dislikes = villager.dislikes;
    identity = villager.identity;
    // Gives 460 to 540 units in steps of 20, which is 23 to 27 years. That is above the job limit
    // of Spawn, so the rolled job is kept without a check.
    identity.age = (5 + RandomInt(5)) * 20 + 360;
    needs.Reset(identity.age);
    PushSpawnPose();
    if (RandomInt(100) < 8) {
        career.level = 1;
        career.RefreshSalary();
    }
    heldProp = -1;
}
