/*
 * Turns ownership of collectible items into achievement progress by recounting a set's id range on
 * each call, so no running count is kept here. The saved flags take no part in the counting.
 */
#include "core/theCollectionSets.h"

#include "core/theSubsystemLinks.h"
#include "engine/kivRecordStream.h"

namespace {

struct SetRow {
    int firstItem;
    int lastItem;
    int achievement;
};
// first item id, last item id, achievement
constexpr SetRow kSetRows[theCollectionSets::kSets] = {
    {246, 255, 54},
    {235, 245, 55},
    {256, 265, 56},
};
constexpr int kAnySetAchievement = 53;
constexpr int kMaxProgress = 10;
constexpr int kMaxCount = 12;

}  // namespace

theCollectionSets& theCollectionSets::Get() {
    static theCollectionSets sets;
    return sets;
}

void theCollectionSets::Reset() {
    for (uint32_t& f : m_flags) f = 1;
}

int theCollectionSets::UpdateSetProgress(int set) {
    if (set < 0 || set >= kSets) return 0;
    const SetRow& row = kSetRows[set];
    int count = 0;
    for (int id = row.firstItem; id <= row.lastItem; ++id)
        if (theSubsystemLinks::IsOwned(id)) ++count;
    theSubsystemLinks& links = theSubsystemLinks::Get();
    // AddAchievement adds to what is there, so the old progress is cleared first; otherwise a
    // recount of 4 after a recount of 3 would add up to 7. With all 11 items of the second set
    // owned, the achievement gets 10 and the caller 11.
    if (links.resetAchievementProgress) links.resetAchievementProgress(row.achievement);
    theSubsystemLinks::AddAchievement(row.achievement, count < kMaxProgress ? count : kMaxProgress);
    if (count > 0) theSubsystemLinks::AddAchievement(kAnySetAchievement, 1);
    return count < kMaxCount ? count : kMaxCount;
}

void theCollectionSets::Save(std::span<uint8_t> block) {
    kivRecordStream s = kivRecordStream::Writer(block.data(), block.size());
    for (uint32_t& f : m_flags) s.U32(f);
}
