#pragma once

class theGameState;

// Drives the villagers' ageing and upkeep once per frame of the main play screen (and
// on catch-up), and keeps the household statistics and the family record's last-tick
// time up to date.
//
// Game thread only.
class theLifeSimulation {
public:
    static theLifeSimulation* GetInstance();
    static void DestroyInstance();

    void Tick();

private:
    explicit theLifeSimulation(theGameState* state) : m_state(state) {}
    theGameState* m_state;
};
