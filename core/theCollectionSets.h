#pragma once
#include <cstdint>
#include <span>

// Progress of the three collectible sets, counted from the owned collectible upgrades.
// The three saved flags are written with the family but nothing reads them back.
//
// Game thread only.
class theCollectionSets {
public:
    static constexpr int kSets = 3;
    static constexpr uint32_t kBlockSize = kSets * 4;

    static theCollectionSets& Get();

    void Reset();
    // Counts the owned items of the set, sets the set's achievement to min(count, 10)
    // and returns the count (0 for a set that does not exist).
    int UpdateSetProgress(int set);
    uint32_t GetFlag(int set) const { return set >= 0 && set < kSets ? m_flags[set] : 0; }

    void Save(std::span<uint8_t> block);

private:
    uint32_t m_flags[kSets] = {1, 1, 1};
};
