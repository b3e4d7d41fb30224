#pragma once
#include <cstdint>
#include <span>

// Household statistics: 13 words saved with the family and 13 more that are only
// cleared.
//
// Game thread only.
class theStatistics {
public:
    static constexpr int kSavedWords = 13;
    static constexpr int kWords = 26;
    static constexpr uint32_t kBlockSize = kSavedWords * 4;

    enum eStat {
        eStat_IdentityStamp = 0,   // play-clock seconds when the family was started
        eStat_ResetMarker = 1,     // 99 after a reset
        eStat_Babies = 2,
        eStat_HighestHousehold = 6,
        eStat_OldestAge = 8,       // years
    };

    static theStatistics& Get();

    void Reset();
    uint32_t GetWord(int index) const;
    void SetWord(int index, uint32_t value);

    static bool Check(std::span<const uint8_t> block);
    void Load(std::span<const uint8_t> block);
    void Save(std::span<uint8_t> block);

private:
    uint32_t m_words[kWords] = {};
};
