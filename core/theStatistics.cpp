/*
 * Keeps 26 counters in one shared object, the first 13 of which travel through a 52-byte block.
 * Transfer serves both reading and writing, so the order of words is the same in both directions.
 */
#include "core/theStatistics.h"

#include "engine/kivLog.h"
#include "engine/kivRecordStream.h"

namespace {
constexpr uint32_t kResetMarker = 99;

void Transfer(kivRecordStream& s, uint32_t (&words)[theStatistics::kSavedWords]) {
    for (uint32_t& w : words) s.U32(w);
    s.Expect(theStatistics::kBlockSize, "statistics block size");
}
}  // namespace

theStatistics& theStatistics::Get() {
    static theStatistics stats = [] {
        theStatistics s;
        s.Reset();
        return s;
    }();
    return stats;
}

void theStatistics::Reset() {
    for (uint32_t& w : m_words) w = 0;
    m_words[eStat_ResetMarker] = kResetMarker;
}

// An index outside 0..25 reads as 0, without the log line that SetWord writes.
uint32_t theStatistics::GetWord(int index) const { return index >= 0 && index < kWords ? m_words[index] : 0; }

void theStatistics::SetWord(int index, uint32_t value) {
    if (index < 0 || index >= kWords) {
        kivLog::Write("Statistics: word %d does not exist", index);
        return;
    }
    m_words[index] = value;
}

bool theStatistics::Check(std::span<const uint8_t> block) { return block.size() == kBlockSize; }

void theStatistics::Load(std::span<const uint8_t> block) {
    uint32_t words[kSavedWords];
    kivRecordStream s = kivRecordStream::Reader(block.data(), block.size());
    Transfer(s, words);
    if (!s.Ok()) return;
    // The words are copied once the entire block has read well, so a bad block leaves the old
    // values in place. Words 13 to 25 keep what they held.
    for (int i = 0; i < kSavedWords; ++i) m_words[i] = words[i];
}

void theStatistics::Save(std::span<uint8_t> block) {
    uint32_t words[kSavedWords];
    for (int i = 0; i < kSavedWords; ++i) words[i] = m_words[i];
    kivRecordStream s = kivRecordStream::Writer(block.data(), block.size());
    Transfer(s, words);
}
