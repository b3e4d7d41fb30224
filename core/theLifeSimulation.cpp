/*
 * Runs one step of household life through optional links: ages first, then upkeep, then the head
 * count that can raise the highest-household statistic, and last the play-clock stamp on the game
 * state. The single instance is built on first request; after DestroyInstance the next request
 * builds a new one.
 */
#include "core/theLifeSimulation.h"

#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theStatistics.h"
#include "core/theSubsystemLinks.h"

namespace {
theLifeSimulation* g_simulation = nullptr;
}

theLifeSimulation* theLifeSimulation::GetInstance() {
    if (!g_simulation) g_simulation = new theLifeSimulation(theGameState::GetInstance());
    return g_simulation;
}

void theLifeSimulation::DestroyInstance() {
    delete g_simulation;
    g_simulation = nullptr;
}

void theLifeSimulation::Tick() {
    // Ageing and upkeep belong to the villager manager; without one the household
    // simply does not age.
    theSubsystemLinks& links = theSubsystemLinks::Get();
    if (links.advanceAges) links.advanceAges();
    if (links.upkeepHousehold) links.upkeepHousehold();
    if (links.countHouseholdWithUnborn) {
        int size = links.countHouseholdWithUnborn();
        theStatistics& stats = theStatistics::Get();
        // The sign test comes before the cast, because a negative count turned unsigned would
        // become a huge record.
        if (size > 0 && static_cast<uint32_t>(size) > stats.GetWord(theStatistics::eStat_HighestHousehold))
            stats.SetWord(theStatistics::eStat_HighestHousehold, static_cast<uint32_t>(size));
    }
    theGameState* state = theGameState::Peek();
    if (state) state->lastLifeTickTime = theGameClock::PlayClockNow();
}
