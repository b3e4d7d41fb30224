#include "tests/support/SharedState.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/kivClock.h"
#include "engine/kivGameThreadQueue.h"
#include "engine/kivRandom.h"
#include "engine/kivRandomState.h"
#include "events/CCommunityEventQueue.h"
#include "tests/TestSupport.h"
#include "tests/support/KeptState.h"
#include "world/CWalkMap.h"

namespace kivtest {

namespace {

bool SameEffects(const EnvironmentEffect (&a)[CEnvironment::kEffectCount],
                 const EnvironmentEffect (&b)[CEnvironment::kEffectCount]) {
    for (int i = 0; i < CEnvironment::kEffectCount; ++i)
        if (a[i].active != b[i].active || a[i].expiry != b[i].expiry || a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    return true;
}

bool SameCells(const CWalkMap& a, const CWalkMap& b) {
    for (int row = 0; row < CWalkMap::kSize; ++row)
        for (int column = 0; column < CWalkMap::kSize; ++column)
            if (a.GetCode(row, column) != b.GetCode(row, column)) return false;
    return true;
}

// The clock is five plain counters: compared whole, as it holds them.
bool SameClock(const theGameClock& a, const theGameClock& b) {
    static_assert(std::is_trivially_copyable_v<theGameClock> && sizeof(theGameClock) == 5 * sizeof(uint32_t));
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

bool SharedState::Queues::operator==(const Queues& o) const {
    for (int i = 0; i < theTipManager::kQueueSize; ++i)
        if (tips[i].context != o.tips[i].context || tips[i].tip != o.tips[i].tip) return false;
    return std::equal(std::begin(lifeEvents), std::end(lifeEvents), std::begin(o.lifeEvents)) &&
           notifications == o.notifications && notice == o.notice && tipShowing == o.tipShowing && polls == o.polls && gameThread == o.gameThread;
}

SharedState::SharedState() { std::fill(std::begin(m_screens.reservations), std::end(m_screens.reservations), -1); }

SharedState::~SharedState() = default;

void SharedState::Take(bool keepWalkMap) {
    for (int i = 0; i <= CVillagerManager::kSlots; ++i) {
        const CVillager* v = g_VillagerManager.GetVillager(i < CVillagerManager::kSlots ? i : CVillagerManager::kSpareSlot);
        m_villagers[i] = {v->currentActivity, v->activitiesStarted, v->queue.Count(), v->selected};
    }

    m_screens = Screens{};
    m_queues = Queues{};
    std::fill(std::begin(m_screens.reservations), std::end(m_screens.reservations), -1);
    if (theGameState* state = theGameState::Peek()) {
        std::copy(std::begin(state->spotReservations), std::end(state->spotReservations),
                  std::begin(m_screens.reservations));
        m_screens.constructionWorker = state->constructionWorker;
        m_screens.selected = state->selectedVillager;
        m_screens.previousSelection = state->previousSelection;
        m_screens.mode = state->GetGameMode();
        m_screens.previousMode = state->GetPreviousGameMode();
        for (int i = 0; i < theGameState::kLifeEventEntries; ++i) m_queues.lifeEvents[i] = state->GetLifeEvent(i).kind;
        m_queues.notifications = state->HasNotifications();
        m_queues.notice = !state->GetPendingNotice().empty();
    }
    const theTipManager& tips = theTipManager::Get();
    for (int i = 0; i < theTipManager::kQueueSize; ++i) m_queues.tips[i] = tips.GetQueueEntry(i);
    m_queues.tipShowing = tips.IsShowingTip() ? 1 : 0;
    m_queues.polls = CCommunityEventQueue::Get().GetCount();
    m_queues.gameThread = kivGameThreadQueue::Get().Pending();

    for (int i = 0; i < CEnvironment::kEffectCount; ++i) m_effects[i] = g_Environment.GetEffect(i);
    for (int i = 0; i < CEnvironment::kStoredValues; ++i) m_storedValues[i] = g_Environment.GetStoredValue(i);

    m_clock = theGameClock::Get();
    m_fakeCalendar = kivClock::IsFake();
    m_calendar = m_fakeCalendar ? kivClock::Now() : 0;
    m_seed = kivRandomState::Seed();
    m_scripted = kivRandomState::IsScripted();

    const uint64_t revision = g_WalkMap.GetRevision();
    if (keepWalkMap && (!m_walkMap || revision != m_walkRevision)) {
        if (m_walkMap)
            *m_walkMap = g_WalkMap;
        else
            m_walkMap = std::make_unique<CWalkMap>(g_WalkMap);
    }
    m_walkRevision = revision;
}

std::vector<std::string> SharedState::ChangedIn(const SharedState& now) const {
    std::vector<std::string> changed;
    if (!std::equal(std::begin(m_villagers), std::end(m_villagers), std::begin(now.m_villagers)))
        changed.emplace_back("villagers doing an activity");
    if (!std::equal(std::begin(m_screens.reservations), std::end(m_screens.reservations),
                    std::begin(now.m_screens.reservations)) ||
        m_screens.constructionWorker != now.m_screens.constructionWorker)
        changed.emplace_back("spot reservations");
    if (m_screens.selected != now.m_screens.selected || m_screens.previousSelection != now.m_screens.previousSelection)
        changed.emplace_back("the selected villager");
    if (m_screens.mode != now.m_screens.mode || m_screens.previousMode != now.m_screens.previousMode)
        changed.emplace_back("the game mode");
    if (!SameEffects(m_effects, now.m_effects) ||
        !std::equal(std::begin(m_storedValues), std::end(m_storedValues), std::begin(now.m_storedValues)))
        changed.emplace_back("environment effects");
    if (!SameClock(m_clock, now.m_clock) || m_fakeCalendar != now.m_fakeCalendar || m_calendar != now.m_calendar)
        changed.emplace_back("the clock");
    if (m_seed != now.m_seed || m_scripted != now.m_scripted) changed.emplace_back("the random draw");
    if (now.m_walkRevision != m_walkRevision && m_walkMap && !SameCells(*m_walkMap, g_WalkMap))
        changed.emplace_back("the walk map's stamps");
    if (!(m_queues == now.m_queues)) changed.emplace_back("the tip and event queues");
    return changed;
}

void SharedState::PutBack(const SharedState& now) const {
    if (!std::equal(std::begin(m_villagers), std::end(m_villagers), std::begin(now.m_villagers))) {
        ClearHousehold();
        for (int i = 0; i <= CVillagerManager::kSlots; ++i) {
            CVillager* v = g_VillagerManager.GetVillager(i < CVillagerManager::kSlots ? i : CVillagerManager::kSpareSlot);
            v->currentActivity = m_villagers[i].activity;
            v->activitiesStarted = m_villagers[i].started;
            v->selected = m_villagers[i].selected;
        }
    }
    if (theGameState* state = theGameState::Peek(); state && !(m_screens == now.m_screens)) {
        std::copy(std::begin(m_screens.reservations), std::end(m_screens.reservations),
                  std::begin(state->spotReservations));
        state->constructionWorker = m_screens.constructionWorker;
        state->selectedVillager = m_screens.selected;
        state->previousSelection = m_screens.previousSelection;
        state->SetGameMode(m_screens.previousMode);
        state->SetGameMode(m_screens.mode);
    }
    if (!(m_queues == now.m_queues)) {
        if (theGameState* state = theGameState::Peek()) {
            state->ClearNotifications();
            state->ClearLifeEvents();
            while (!state->GetPendingNotice().empty()) state->ClearPendingNotice();
        }
        theTipManager::Get() = theTipManager();
        CCommunityEventQueue::Get().Reset();
        // Closures left on the game-thread queue may point at a test's own objects, gone
        // now: they are named, never run.
    }
    if (!SameEffects(m_effects, now.m_effects) ||
        !std::equal(std::begin(m_storedValues), std::end(m_storedValues), std::begin(now.m_storedValues)))
        g_Environment.ResetEffects();
    theGameClock::Get() = m_clock;
    if (m_fakeCalendar)
        kivClock::SetFake(m_calendar);
    else
        kivClock::ClearFake();
    if (now.m_scripted && !m_scripted) kivRandom::SetScript({});
    kivRandom::Seed(m_seed);
    if (m_walkMap && g_WalkMap.GetRevision() != m_walkRevision) PutBackWalkMap(*m_walkMap);
}

}  // namespace kivtest
