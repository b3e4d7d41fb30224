#pragma once
#include <cstddef>
#include <cstdint>

class CVillager;
class kivRecordStream;

// Physiology of one villager: the life simulation's clock fields, health with its cause
// of death, pregnancy, the need meters, seven diseases, two illness-prone flags and four
// timed buffs. Every setter clamps its meter. The 152-byte form is part of the villager
// save record.
//
// Times are play-clock seconds (kivGameState::GetElapsedSeconds).
struct CVillagerNeeds {
    static constexpr size_t kSize = 152;
    static constexpr int kDiseases = 7;
    static constexpr int kBuffs = 4;
    static constexpr int32_t kNoCause = -1;
    static constexpr int32_t kCauseDisease = 0;
    static constexpr int32_t kCauseStarvation = 1;
    static constexpr int32_t kCauseOldAge = 2;
    static constexpr int32_t kDefaultWalkSpeed = 30;

    uint32_t ageSeconds = 0;    // real seconds not yet turned into age units
    uint32_t lastTick = 0;      // play-clock seconds
    int32_t upkeepStep = 0;     // the age at which the next upkeep step falls due
    int32_t health = 90;        // 0..100, 0 = dead
    int32_t causeOfDeath = kNoCause;
    int32_t reserved20[4] = {};
    int32_t pregnancyStart = 0;  // upkeep step at conception, 0 = not pregnant
    int32_t babyCount = 0;       // 1..3 while pregnant
    int32_t reserved44 = 0;
    int32_t walkSpeed = kDefaultWalkSpeed;
    int32_t energy = 50;         // 1..100
    int32_t happiness = 50;      // 1..100
    int32_t mood = 0;            // -500..500
    int32_t hunger = 50;         // 1..100, 100 = starving
    int32_t dirtiness = 60;      // 1..100
    int32_t bladder = 60;        // 1..100
    int32_t fertility = 50;      // 1..100
    int32_t wantsChildren = 50;  // 1..99
    int32_t lastJudgedActivity = 0;
    int32_t judgedRepeatCount = 0;
    uint8_t disease[kDiseases] = {};
    uint32_t diseaseEnd[kDiseases] = {};
    uint8_t proneA = 0;
    uint8_t proneB = 0;
    uint8_t buff[kBuffs] = {};
    uint32_t buffEnd[kBuffs] = {};

    // Clock fields, health, pregnancy, diseases, buffs and judgement restart; the meters
    // keep their values (the villager reset sets them).
    void Reset(int32_t age);
    void CopyFrom(const CVillagerNeeds& other) { *this = other; }

    void SetHealth(int32_t value, int32_t cause);
    // A loss below 15 and a gain from 91 on are halved.
    void AdjustHealth(int32_t delta, int32_t cause);
    void SetEnergy(int32_t value);
    // A loss below 10 and a gain from 81 on are halved.
    void AdjustEnergy(int32_t delta);
    void SetHappiness(int32_t value);
    void AdjustHappiness(int32_t delta);
    void SetMood(int32_t value);
    void AdjustMood(int32_t delta);
    void SetHunger(int32_t value);
    // A loss below 10 and a gain from 81 on are halved.
    void AdjustHunger(int32_t delta);
    void SetDirtiness(int32_t value);
    void AdjustDirtiness(int32_t delta);
    void SetBladder(int32_t value);
    void AdjustBladder(int32_t delta);
    void SetFertility(int32_t value);
    void AdjustFertility(int32_t delta);
    void SetWantsChildren(int32_t value);

    bool IsPregnant() const { return pregnancyStart != 0; }
    bool IsIll() const;
    int CountDiseases() const;
    // Disease n for 6 to 17 hours.
    void StartDisease(int n);
    // A cure before the disease has run its course counts toward the healing achievements.
    void CureDisease(int n);
    // Buffs whose end time has passed are switched off on the way.
    int CountActiveBuffs();
    void GiveBuff(int n, uint32_t seconds);
    void GrowHungry() { AdjustHunger(5); }

    // The periodic updates of the upkeep steps.
    void UpdateHealthDrift();
    void UpdateEnergyByHour(float hourOfDay);
    void UpdateMood(const CVillager& villager);
    void UpdateDiseases();

    // Called on the woman's block.
    bool RollConception(int32_t herAge, int32_t hisAge, int32_t hisFertility) const;
    // "No Way" .. "Definitely" by the wants-children value.
    const char* GetWantsChildrenText() const;
    static int WantsChildrenStringId(int32_t wantsChildren);

    static void Transfer(kivRecordStream& s, CVillagerNeeds& n);
    // Brings values read from a file into their ranges.
    void Sanitize();
    // The clock fields of a loaded block against the villager's age and the play clock
    // now: at most one day of upkeep steps behind (none ahead), a pregnancy begun at a
    // step already passed, no accumulator beyond one day, no tick, disease or buff that
    // ends later than it ever could.
    void SanitizeClocks(int32_t age, uint32_t now);

    static constexpr int32_t kMaxUpkeepBacklog = 288;        // one day's age units at the slowest speed
    static constexpr uint32_t kMaxAgeSeconds = 86400;        // the accumulator's own cap
    static constexpr uint32_t kMaxDiseaseSeconds = 17 * 3600;
    static constexpr uint32_t kMaxBuffSeconds = 86400;
    static constexpr int32_t kMaxJumpHeight = 300;
};
