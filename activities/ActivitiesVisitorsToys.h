#pragma once
#include "activities/theActivityIds.h"

class CVillager;

// The toys' drop zones: ids of the toy activities (drum .. trampoline) and the age from
// which a dropped villager no longer plays with them.
inline constexpr int kFirstToyActivity = eActivity_PlayToyDrum;
inline constexpr int kLastToyActivity = eActivity_JumpTrampoline;
inline constexpr int kToyAgeLimit = 360;

// What a toy's drop zone does with the villager dropped on it: the queue is cleared, and
// a villager younger than kToyAgeLimit starts the toy's activity. Answers whether it did.
bool StartToyForDroppedVillager(CVillager& villager, int toyActivity);
