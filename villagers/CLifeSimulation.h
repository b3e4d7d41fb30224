#pragma once

#include "activities/theActivityIds.h"
#include <cstdint>

class CVillager;

// The villagers' real-time life: ageing by elapsed play-clock seconds, then one upkeep step
// per age unit gained (hunger, health, mood, disease, pay, food, old age, births, work done
// while away, deaths and age achievements), and the death sequence.
//
// Game thread only.
class CLifeSimulation {
public:
    static constexpr uint32_t kMaxAccountedSeconds = 86400;
    static constexpr int32_t kPausedSpeed = 999;
    static constexpr int32_t kBodyLyingUnits = 240;
    static constexpr int32_t kLeaveHomeAge = 380;
    static constexpr int kMournActivity = eActivity_MournDead;
    static constexpr int kReposeActivity = eActivity_LieInRepose;
    static constexpr int kLeftHomeLifeEvent = 5;

    // The speed setting the life runs at: 5, 10 and 20 as they are, 999 and above stop
    // ageing (999), anything else is taken as 10.
    static int32_t EffectiveSpeed(int32_t setting);
    // The accumulator after its caps: never above a day; without catch-up never above the
    // speed's bound (38,200 s at 5, 31,000 s at 10, 23,800 s at 20). A cap only lowers.
    static uint32_t ClampAccumulator(uint64_t seconds, int32_t speed, bool catchUp);

    // Ages every household member by the seconds since its last tick, and releases the
    // bodies that have lain long enough.
    static void AdvanceAges(bool catchUp);
    // Runs the due upkeep steps of every household member, interleaved one per pass.
    static void UpkeepHousehold();
    // One upkeep step of a living member; true when it died in the step.
    static bool UpkeepStep(CVillager& villager);
    // The death sequence of a household slot, `index` in this call's list of deaths.
    static void StartDeath(int slot, int index);

    // Plugs ageing, upkeep and the death sequence into the life-simulation tick.
    static void ConnectToGame();
};
