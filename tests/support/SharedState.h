#pragma once
// The global state that activities, autonomy and the screens consult, taken whole before a
// test and compared after it: a test that leaves any part changed makes a later test's
// outcome depend on the order. Taking it is cheap (a few kilobytes and a compare of the walk
// map only when its revision moved), since it runs around every test.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theTipManager.h"
#include "villagers/CVillagerManager.h"
#include "world/CEnvironment.h"

class CWalkMap;

namespace kivtest {

class SharedState {
public:
    SharedState();
    ~SharedState();
    SharedState(const SharedState&) = delete;
    SharedState& operator=(const SharedState&) = delete;

    // Reads the state as it stands now; with keepWalkMap a copy of the walk map is kept
    // (made again only when its revision moved) for ChangedIn and PutBack to compare with.
    void Take(bool keepWalkMap);
    // The parts that differ in now, named for the report; empty when none does. The walk
    // map is compared live against the kept copy.
    std::vector<std::string> ChangedIn(const SharedState& now) const;
    // Puts back the parts that differ from this snapshot, so that the rest of the run is
    // not touched by what one test left.
    void PutBack(const SharedState& now) const;

private:
    struct Villager {
        int32_t activity = 0;
        int32_t started = 0;
        int32_t queued = 0;
        uint8_t selected = 0;
        bool operator==(const Villager&) const = default;
    };
    // What the screens share through the game state; a missing game state reads as a
    // fresh one, which is what the next test that asks for it gets.
    struct Screens {
        int32_t reservations[theGameState::kSpotReservations];
        int32_t constructionWorker = -1;
        int32_t selected = -1;
        int32_t previousSelection = -1;
        int mode = theGameState::kSplashMode;
        int previousMode = 0;
        bool operator==(const Screens&) const = default;
    };
    struct Queues {
        int32_t lifeEvents[theGameState::kLifeEventEntries] = {};
        bool notifications = false;
        bool notice = false;
        theTipManager::QueueEntry tips[theTipManager::kQueueSize];
        int tipShowing = 0;
        int polls = 0;
        size_t gameThread = 0;
        bool operator==(const Queues& o) const;
    };

    Villager m_villagers[CVillagerManager::kSlots + 1];  // the spare last
    Screens m_screens;
    EnvironmentEffect m_effects[CEnvironment::kEffectCount];
    int32_t m_storedValues[CEnvironment::kStoredValues] = {};
    theGameClock m_clock;
    bool m_fakeCalendar = false;
    int64_t m_calendar = 0;  // while fake
    uint32_t m_seed = 0;
    bool m_scripted = false;
    uint64_t m_walkRevision = 0;
    // A copy of the walk map as it was at the last Take whose revision had moved.
    std::unique_ptr<CWalkMap> m_walkMap;
    Queues m_queues;
};

}  // namespace kivtest
