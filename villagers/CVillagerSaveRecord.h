#pragma once
#include <cstddef>
#include <cstdint>

#include "villagers/CVillagerIdentity.h"
#include "villagers/CVillagerNeeds.h"

class CVillager;

// The 1,980-byte form of one household villager in the family record (30 records back to
// back in slot order). Little-endian at these offsets:
//   0 in use (u8; a farewell copy is written as 0)   1 left home (u8)   2 padding
//   4 time of leaving (u32, game clock)              8 identity (160)
//   168 needs (152)                                  320 career (4 x i32)
//   336 likes (3 x i32)                              348 dislikes (3 x i32)
//   360 activity weights (411 x u16)                 1182 unused, written as zero
//   1976 weight count (i32, 411)
// Older records hold 403 weights of 4 bytes each from 360 (the weight in the low half), so
// the u16 words at 362, 366 and 370 are all zero there.
namespace VillagerSaveRecord {
inline constexpr size_t kSize = 1980;
inline constexpr size_t kInUse = 0;
inline constexpr size_t kLeftHome = 1;
inline constexpr size_t kTimeOfLeaving = 4;
inline constexpr size_t kIdentity = 8;
inline constexpr size_t kNeeds = 168;
inline constexpr size_t kCareer = 320;
inline constexpr size_t kLikes = 336;
inline constexpr size_t kDislikes = 348;
inline constexpr size_t kWeights = 360;
inline constexpr size_t kUnused = 1182;
inline constexpr size_t kWeightCount = 1976;
inline constexpr int32_t kWeightEntries = 411;
inline constexpr int32_t kOldWeightEntries = 403;
inline constexpr int kHouseholdRecords = 30;

static_assert(kNeeds == kIdentity + CVillagerIdentity::kSize);
static_assert(kCareer == kNeeds + CVillagerNeeds::kSize);
static_assert(kWeights + 2 * kWeightEntries == kUnused);
static_assert(kWeightCount + 4 == kSize);
static_assert(kWeights + 4 * kOldWeightEntries <= kWeightCount);

// The record as plain values, decoded or to be encoded.
struct Fields {
    uint8_t inUse = 0;
    uint8_t leftHome = 0;
    uint32_t timeOfLeaving = 0;
    CVillagerIdentity identity;
    CVillagerNeeds needs;
    int32_t career[4] = {-1, -1, 0, 0};
    int32_t likes[3] = {-1, -1, -1};
    int32_t dislikes[3] = {-1, -1, -1};
    uint16_t weights[kWeightEntries] = {};
    int32_t weightCount = kWeightEntries;
    bool olderLayout = false;  // set by Decode
};

void Encode(const Fields& f, uint8_t* record);
// Never fails: every record decodes; values are checked by the villager that takes them.
void Decode(const uint8_t* record, Fields& f);
}  // namespace VillagerSaveRecord
