/*
 * Reads or writes the 154,392-byte family record through one routine, so both directions share one
 * field order. Transfer passes the 22 household entries, then the blocks as one run of bytes, then
 * the tail fields, and Expect calls between them pin the stream to the fixed offsets. Block gives
 * a subsystem its own stretch of that run.
 */
#include "core/theGameData.h"

#include <cstring>

#include "engine/kivRecordStream.h"

namespace {

// Largest speed setting a family can hold: the offered 5, 10, 20, the stop value 999
// and a paused speed kept as speed + 999.
constexpr int32_t kMaxSpeedSetting = 2000;
// Household slots are 0..29.
constexpr int32_t kHouseholdSlots = 30;
namespace off = FamilyRecordOffset;

// Moves 16 bytes: 4 for value, 1 for flag, 3 of padding, then two words of 4. Twenty-two entries
// thus end at 352, where the blocks begin.
void TransferHousehold(kivRecordStream& s, HouseholdEntry& e) {
    s.U32(e.value);
    s.U8(e.flag);
    s.Padding(3);
    s.U32(e.word1);
    s.U32(e.word2);
}

void TransferTail(kivRecordStream& s, theGameData& d) {
    s.Expect(off::kReservedVillagerSlots, "reserved villager slots misplaced");
    for (int32_t& slot : d.reservedVillagerSlots) {
        s.I32(slot);
        // -1 marks a free entry, as 0 is itself a household slot; anything else must be 0 to 29.
        s.Check(slot >= -1 && slot < kHouseholdSlots, "reserved villager slot out of range");
    }
    s.Text(d.familyName, theGameData::kFamilyNameField, theGameData::kFamilyNameMax);
    s.U32(d.reserved316);
    s.Expect(off::kVersion, "version misplaced");
    s.U32(d.version);
    s.Check(d.version == kFamilyRecordVersion, "record version is not 1001");
    s.U32(d.nextIslandEventTime);
    s.U32(d.nextConceptionTime);
    s.U32(d.partnerSearchTime);
    s.U32(d.datingVisitCount);
    s.U32(d.nextLetterTime);
    s.U32(d.randomEventTime);
    s.U32(d.lastLifeTickTime);
    s.U32(d.maidTime);
    s.U32(d.gardenerTime);
    s.U32(d.streakStart);
    s.U8(d.streakAchieved);
    s.U8(d.reservedFlag);
    s.Expect(off::kMusicTrackEnabled, "music flags misplaced");
    for (uint8_t& enabled : d.musicTrackEnabled) s.U8(enabled);
    // Five flags from 154366 end at 154371; this byte brings the floats to 154372.
    s.Padding(1);
    s.F32(d.effectsVolume);
    s.F32(d.musicVolume);
    s.F32(d.scaleOption);
    s.I32(d.speedSetting);
    // A paused 20 is stored as 1019, under the limit; 0 is refused because the setting is a
    // divisor.
    s.Check(d.speedSetting > 0 && d.speedSetting <= kMaxSpeedSetting, "speed setting out of range");
    s.U8(d.reverseDayNight);
    s.U8(d.storeFlag);
    s.Padding(2);
    s.Expect(kFamilyRecordSize, "family record size");
}

static_assert(off::kReservedVillagerSlots == kBlocksEnd);
static_assert(off::kFamilyName == off::kReservedVillagerSlots + 4 * theGameData::kReservedVillagerSlots);
static_assert(off::kReserved316 == off::kFamilyName + theGameData::kFamilyNameField);
static_assert(off::kVersion == off::kReserved316 + 4);
static_assert(off::kStreakAchieved == off::kNextIslandEventTime + 4 * 10);
static_assert(off::kMusicTrackEnabled == off::kReservedFlag + 1);
static_assert(off::kEffectsVolume == off::kMusicTrackEnabled + theGameData::kMusicTracks + 1);
static_assert(off::kSpeedSetting == off::kScaleOption + 4);
static_assert(off::kStoreFlag + 1 + 2 == kFamilyRecordSize);
static_assert(sizeof(float) == 4);
}  // namespace

theGameData::theGameData() {
    for (int32_t& slot : reservedVillagerSlots) slot = -1;
    std::memset(familyName, 0, sizeof familyName);
    for (uint8_t& enabled : musicTrackEnabled) enabled = 1;
    ClearBlocks();
}

std::span<uint8_t> theGameData::Block(eFamilyPart part) {
    const FamilyPartInfo& info = kFamilyParts[part];
    // Must be tested first: a part without a block has offset 0, and 0 - 352 would wrap in
    // unsigned arithmetic. The food pantry, at 58284, starts at byte 57932 of blocks.
    if (info.size == 0) return {};
    return {blocks + (info.offset - kBlocksBegin), info.size};
}

std::span<const uint8_t> theGameData::Block(eFamilyPart part) const {
    return const_cast<theGameData*>(this)->Block(part);
}

void theGameData::ClearBlocks() { std::memset(blocks, 0, sizeof blocks); }

void theGameData::Transfer(kivRecordStream& s, theGameData& d) {
    for (HouseholdEntry& e : d.household) TransferHousehold(s, e);
    s.Expect(kBlocksBegin, "blocks misplaced");
    // The contents are not looked at here; DecodeFamilyRecord runs the owners' checks afterwards.
    s.Bytes(d.blocks, sizeof d.blocks);
    TransferTail(s, d);
}
