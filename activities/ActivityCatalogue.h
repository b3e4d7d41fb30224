#pragma once
#include <cstdint>

#include "activities/theActivityIds.h"

// The fixed shape of the activity table: which ids have a script at all, which of them
// take the caller's parameter block, and which ids share one script. The table itself
// only stores what was registered; this catalogue is what every registration is checked
// against, so that a script file can never put a plain script on a parameter id (it would
// silently lose its parameter) or fill an id that must stay empty (its callers rely on
// the dispatch reporting "nothing ran").
namespace ActivityCatalogue {

inline constexpr int kIdCount = 411;  // ids 0..410

enum class eForm : uint8_t {
    Empty,      // no script: dispatch answers false and touches nothing
    Plain,      // called with the villager alone
    WithParam,  // called with the villager and the caller's parameter block
};

// Ids that never get a script.
inline constexpr int kEmptyIds[] = {7,   8,   9,   10,  14,  15,  16,  107, 177, 178, 179, 180,
                                    184, 185, 186, 187, 197, 198, 199, 200, 367, 370, 371};

// Ids whose script takes the parameter block, with what the block holds:
//   45..49   a 32-bit mess-item kind 115..133 (the collectables registry)
//   346      {left, top, right, bottom, view} beside a newly placed object
//   361      a string id for the caption
//   362..364 a block the scripts ignore (drop zones)
//   369      a string id for the status line
//   372      a 32-bit collectable kind 79..114
//   388      {string id, number} for the status line
inline constexpr int kParamIds[] = {eActivity_PickUpSock, eActivity_ThrowAwayWrapper, eActivity_PullWeed,
                                    eActivity_CleanCobwebs, eActivity_CleanDirtSmudge, eActivity_WatchArranging,
                                    eActivity_RunAway, eActivity_RunAwayInDisgust, eActivity_CleanOffMud,
                                    eActivity_FleeContaminatedRoom, eActivity_Confused, eActivity_PickUpCollectible,
                                    eActivity_Refuse};

// The one pair of ids that run the same script; every other script has one id.
inline constexpr int kSharedScriptIds[] = {eActivity_StartQueued, 163};

inline constexpr int kEmptyCount = sizeof kEmptyIds / sizeof kEmptyIds[0];
inline constexpr int kParamCount = sizeof kParamIds / sizeof kParamIds[0];
inline constexpr int kScriptedIdCount = kIdCount - kEmptyCount;          // ids with a script
inline constexpr int kDistinctScriptCount = kScriptedIdCount - 1;        // 162 and 163 share

constexpr bool Contains(const int* ids, int count, int id) {
    for (int i = 0; i < count; ++i)
        if (ids[i] == id) return true;
    return false;
}

constexpr bool IsId(int id) { return id >= 0 && id < kIdCount; }

// The form of an id; ids outside 0..410 read as empty.
constexpr eForm FormOf(int id) {
    if (!IsId(id) || Contains(kEmptyIds, kEmptyCount, id)) return eForm::Empty;
    if (Contains(kParamIds, kParamCount, id)) return eForm::WithParam;
    return eForm::Plain;
}

constexpr bool SharesScript(int a, int b) {
    return a != b && Contains(kSharedScriptIds, 2, a) && Contains(kSharedScriptIds, 2, b);
}

constexpr bool IsSortedAndUnique(const int* ids, int count) {
    for (int i = 1; i < count; ++i)
        if (ids[i - 1] >= ids[i]) return false;
    return true;
}

static_assert(kEmptyCount == 23 && kParamCount == 13);
static_assert(kScriptedIdCount == 388 && kDistinctScriptCount == 387);
static_assert(IsSortedAndUnique(kEmptyIds, kEmptyCount) && IsSortedAndUnique(kParamIds, kParamCount));
static_assert(FormOf(7) == eForm::Empty && FormOf(371) == eForm::Empty && FormOf(21) == eForm::Plain);
static_assert(FormOf(372) == eForm::WithParam && FormOf(411) == eForm::Empty);
static_assert(FormOf(162) == eForm::Plain && FormOf(163) == eForm::Plain);

}  // namespace ActivityCatalogue
