#pragma once
// Shared state a fixture changes as a matter of course (it seeds the generator, starts a
// family on the game clock), put back as the test found it when the fixture goes, so
// that what a later test draws or reads on the clock never depends on the order.
#include <cstdint>
#include <memory>

#include "core/theGameClock.h"
#include "core/theTipManager.h"
#include "engine/kivClock.h"
#include "engine/kivRandom.h"
#include "engine/kivRandomState.h"
#include "world/CWalkMap.h"

namespace kivtest {

class KeptRandom {
public:
    KeptRandom() : m_seed(kivRandomState::Seed()) {}
    ~KeptRandom() {
        kivRandom::SetScript({});
        kivRandom::Seed(m_seed);
    }
    KeptRandom(const KeptRandom&) = delete;
    KeptRandom& operator=(const KeptRandom&) = delete;

private:
    uint32_t m_seed;
};

class KeptClock {
public:
    KeptClock() : m_clock(theGameClock::Get()), m_fake(kivClock::IsFake()), m_now(m_fake ? kivClock::Now() : 0) {}
    ~KeptClock() {
        theGameClock::Get() = m_clock;
        if (m_fake)
            kivClock::SetFake(m_now);
        else
            kivClock::ClearFake();
    }
    KeptClock(const KeptClock&) = delete;
    KeptClock& operator=(const KeptClock&) = delete;

private:
    theGameClock m_clock;
    bool m_fake;
    int64_t m_now;
};

// The tips, their queue with them: a family's reset keeps the end-of-family tip waiting.
class KeptTips {
public:
    KeptTips() : m_tips(theTipManager::Get()) {}
    ~KeptTips() { theTipManager::Get() = m_tips; }
    KeptTips(const KeptTips&) = delete;
    KeptTips& operator=(const KeptTips&) = delete;

private:
    theTipManager m_tips;
};

// Writes back the cells of the walk map that differ from the copy; each write moves the
// map's revision on, so no cache built meanwhile is taken for the old map.
inline void PutBackWalkMap(const CWalkMap& copy) {
    for (int row = 0; row < CWalkMap::kSize; ++row)
        for (int column = 0; column < CWalkMap::kSize; ++column)
            if (g_WalkMap.GetCode(row, column) != copy.GetCode(row, column))
                g_WalkMap.SetCode(row, column, copy.GetCode(row, column));
}

class KeptWalkMap {
public:
    KeptWalkMap() : m_copy(std::make_unique<CWalkMap>(g_WalkMap)), m_revision(g_WalkMap.GetRevision()) {}
    ~KeptWalkMap() {
        if (g_WalkMap.GetRevision() != m_revision) PutBackWalkMap(*m_copy);
    }
    KeptWalkMap(const KeptWalkMap&) = delete;
    KeptWalkMap& operator=(const KeptWalkMap&) = delete;

private:
    std::unique_ptr<CWalkMap> m_copy;
    uint64_t m_revision;
};

}  // namespace kivtest
