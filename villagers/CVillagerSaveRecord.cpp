/*
 * Moves one villager between its live object and a fixed-size save record. On saving,
 * WriteSaveRecord gathers the members into a Fields value and Encode streams it out; on loading,
 * Decode fills a Fields value from either weight layout and ReadSaveRecord brings the values into
 * range as it takes them over. Everything before the weights passes through one function for both
 * directions, so reader and writer cannot disagree about those offsets.
 */
#include "villagers/CVillagerSaveRecord.h"

#include <algorithm>
#include <iterator>

#include "core/theGameClock.h"
#include "engine/kivLog.h"
#include "engine/kivRecordStream.h"
#include "villagers/CCareer.h"
#include "villagers/CVillager.h"

namespace VillagerSaveRecord {
namespace {

// Everything before the weights, in either direction.
void TransferHead(kivRecordStream& s, Fields& f) {
    // The order of these calls is the layout: two flag bytes, two padding bytes and a u32 fill
    // bytes 0 to 7, which puts the identity at 8.
    s.U8(f.inUse);
    s.U8(f.leftHome);
    s.Padding(2);
    s.U32(f.timeOfLeaving);
    s.Expect(kIdentity, "identity offset");
    CVillagerIdentity::Transfer(s, f.identity);
    s.Expect(kNeeds, "needs offset");
    CVillagerNeeds::Transfer(s, f.needs);
    s.Expect(kCareer, "career offset");
    // Ten i32 values take the position from 320 to 360, where the weights start.
    for (int32_t& w : f.career) s.I32(w);
    for (int32_t& t : f.likes) s.I32(t);
    for (int32_t& t : f.dislikes) s.I32(t);
    s.Expect(kWeights, "weights offset");
}

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

void Encode(const Fields& in, uint8_t* record) {
    Fields f = in;  // the stream moves mutable fields
    kivRecordStream s = kivRecordStream::Writer(record, kSize);
    TransferHead(s, f);
    for (uint16_t& w : f.weights) s.U16(w);
    // 411 weights of 2 bytes end at 1182, so 794 bytes remain before the count at 1976.
    s.Padding(kWeightCount - kUnused);
    int32_t count = kWeightEntries;
    s.I32(count);
    // Encode returns nothing, so a stream error shows up only in the log.
    if (!s.Ok()) kivLog::Write("Villager record could not be written: %s", s.Error());
}

void Decode(const uint8_t* record, Fields& f) {
    kivRecordStream s = kivRecordStream::Reader(record, kSize);
    TransferHead(s, f);
    const uint8_t* weights = record + kWeights;
    f.olderLayout = ReadU16(weights + 2) == 0 && ReadU16(weights + 6) == 0 && ReadU16(weights + 10) == 0;
    std::fill(std::begin(f.weights), std::end(f.weights), uint16_t{0});
    if (f.olderLayout) {
        f.weightCount = kOldWeightEntries;
        // Only the low half of each 4-byte weight is read. The stored count is not consulted here,
        // because this layout has a fixed number of entries.
        for (int k = 0; k < kOldWeightEntries; ++k) f.weights[k] = ReadU16(weights + 4 * k);
        return;
    }
    const uint8_t* c = record + kWeightCount;
    // The top byte becomes unsigned before the shift, since 128 or more shifted left by 24 does
    // not fit an int.
    int32_t count = static_cast<int32_t>(c[0] | c[1] << 8 | c[2] << 16 | static_cast<uint32_t>(c[3]) << 24);
    // A count outside 403..411 falls back to 403, which keeps the loop below inside the weights
    // array.
    if (count < kOldWeightEntries || count > kWeightEntries) count = kOldWeightEntries;
    f.weightCount = count;
    for (int k = 0; k < count; ++k) f.weights[k] = ReadU16(weights + 2 * k);
}

}  // namespace VillagerSaveRecord

using namespace VillagerSaveRecord;

void CVillager::WriteSaveRecord(uint8_t* record) const {
    Fields f;
    f.inUse = isCopy ? 0 : inUse;
    f.leftHome = leftHome;
    f.timeOfLeaving = timeOfLeaving;
    f.identity = identity;
    f.needs = needs;
    f.career[0] = career.job;
    f.career[1] = career.level;
    f.career[2] = career.experience;
    f.career[3] = career.salary;
    for (int i = 0; i < CPreferenceList::kPlaces; ++i) {
        f.likes[i] = likes.Get(i);
        f.dislikes[i] = dislikes.Get(i);
    }
    for (int k = 0; k < kWeightEntries; ++k) {
        const CActivityRule& r = rules[k];
        // The weight is capped by its rule's maximum and then fitted to 16 bits: -5 is stored as
        // 0, and 70000 as 65535.
        f.weights[k] = static_cast<uint16_t>(std::clamp(std::min(r.weight, r.maximumWeight), 0, 0xFFFF));
    }
    // Zero weights at rules 1, 3 and 5 together mark the older layout. Rule 1 is never
    // chosen and never judged, so keeping its saved weight above zero costs nothing and
    // keeps a record from being misread.
    if (f.weights[1] == 0) f.weights[1] = 1;
    Encode(f, record);
}

void CVillager::ReadSaveRecord(const uint8_t* record) {
    Fields f;
    Decode(record, f);
    inUse = f.inUse != 0;
    leftHome = f.leftHome != 0;
    timeOfLeaving = f.timeOfLeaving;
    identity = f.identity;
    identity.Sanitize();
    needs = f.needs;
    needs.Sanitize();
    // The clocks are checked against the age, so the identity has to be sanitized first.
    needs.SanitizeClocks(identity.age, theGameClock::PlayClockNow());
    career.job = f.career[0];
    career.level = f.career[1];
    career.experience = f.career[2];
    career.salary = f.career[3];
    career.Sanitize();
    for (int i = 0; i < CPreferenceList::kPlaces; ++i) {
        likes.Set(i, f.likes[i]);
        dislikes.Set(i, f.dislikes[i]);
    }
    // A live record flagged as a farewell copy does not come back.
    if (inUse && isCopy) {
        inUse = 0;
        isCopy = 0;
    }
    InitActivityRules();
    // With 403 saved weights, rules 403 to 410 stay as InitActivityRules left them.
    for (int k = 0; k < f.weightCount; ++k) {
        CActivityRule& r = rules[k];
        r.weight = std::min<int32_t>(f.weights[k], r.maximumWeight);
    }
}
