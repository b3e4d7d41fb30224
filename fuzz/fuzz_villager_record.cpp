// Feeds arbitrary bytes to the villager save-record reader. Whatever the bytes, the
// villager that comes out must hold values in their ranges and terminated names, and
// writing it and reading it back must give the same record.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/theGameClock.h"
#include "engine/kivRandom.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerSaveRecord.h"

namespace {

// Reads the input into one villager, traps if any checked field is out of bounds, then passes its
// written record through a second villager and compares the two written forms. Both villagers live
// for the whole process, so each read starts on whatever the previous input left in them.
bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

bool IsSound(const CVillager& v) {
    const CVillagerIdentity& id = v.identity;
    const CVillagerNeeds& n = v.needs;
    // A zero must lie inside each name's own array; without one, string functions would run on
    // into the next field.
    bool ok = (id.gender == 0 || id.gender == 1) && InRange(id.headLook, 0, 49) && InRange(id.bodyLook, 0, 49) &&
              InRange(id.fatherHeadLook, 0, 49) && InRange(id.motherBodyLook, 0, 49) &&
              std::memchr(id.firstName, 0, sizeof id.firstName) && std::memchr(id.fatherName, 0, sizeof id.fatherName) &&
              std::memchr(id.motherName, 0, sizeof id.motherName) &&
              std::memchr(id.pregnancyFatherName, 0, sizeof id.pregnancyFatherName);
    ok = ok && InRange(n.health, 0, 100) && InRange(n.babyCount, 0, 3) && InRange(n.mood, -500, 500) &&
         InRange(n.energy, 1, 100) && InRange(n.wantsChildren, 1, 99);
    // Clock fields: never more than one day of upkeep behind the age, none ahead of it.
    ok = ok && InRange(id.age, 0, CVillagerIdentity::kMaxAge) &&
         InRange(id.age - n.upkeepStep, 0, CVillagerNeeds::kMaxUpkeepBacklog) &&
         (n.pregnancyStart == 0 || n.pregnancyStart <= n.upkeepStep) &&
         (n.pregnancyStart != 0 || n.babyCount == 0) && n.ageSeconds <= CVillagerNeeds::kMaxAgeSeconds &&
         InRange(n.walkSpeed, 0, CVillagerNeeds::kMaxJumpHeight);
    const uint32_t now = theGameClock::PlayClockNow();
    ok = ok && n.lastTick <= now;
    // Added in 64 bits, because a 32-bit sum could wrap for a late clock and fail a valid end
    // time.
    for (uint32_t end : n.diseaseEnd) ok = ok && uint64_t{end} <= uint64_t{now} + CVillagerNeeds::kMaxDiseaseSeconds;
    for (uint32_t end : n.buffEnd) ok = ok && uint64_t{end} <= uint64_t{now} + CVillagerNeeds::kMaxBuffSeconds;
    // With a job, level 7 passes and 8 fails; without one, only -1 passes, not 0.
    ok = ok && (v.career.HasJob() ? InRange(v.career.level, 0, 7) : v.career.level == -1);
    for (int k = 0; k < 3; ++k) ok = ok && InRange(v.likes.Get(k), -1, 120) && InRange(v.dislikes.Get(k), -1, 120);
    // Each rule brings its own upper limit; a negative maximumWeight fails too, as no weight fits
    // 0..-1.
    for (int k = 0; k < CVillager::kActivityCount; ++k)
        ok = ok && InRange(v.rules[k].weight, 0, v.rules[k].maximumWeight);
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CVillager* first = new CVillager();
    static CVillager* second = new CVillager();
    uint8_t record[VillagerSaveRecord::kSize] = {};
    // Short input leaves the tail zero; bytes beyond kSize are ignored.
    std::memcpy(record, data, size < sizeof record ? size : sizeof record);
    // The same seed for every input makes random draws repeat when a failing input is replayed.
    kivRandom::Seed(1);
    first->ReadSaveRecord(record);
    if (!IsSound(*first)) __builtin_trap();
    uint8_t written[VillagerSaveRecord::kSize];
    first->WriteSaveRecord(written);
    second->ReadSaveRecord(written);
    uint8_t again[VillagerSaveRecord::kSize];
    second->WriteSaveRecord(again);
    // Compared with the first written form, not the input, since reading may have corrected
    // values.
    if (std::memcmp(written, again, sizeof written) != 0) __builtin_trap();
    return 0;
}
