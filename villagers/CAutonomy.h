#pragma once
#include <cstdint>
#include <functional>

#include "activities/theActivityIds.h"

class CVillager;
struct CActivityRule;

// What one autonomy decision reads of the house: the time of day, the weather, and the
// household and world queries of the rule filters. FromGame fills it from the running
// game; tests build their own.
struct CAutonomyWorld {
    bool daytimeOrDusk = true;
    bool morning = false;
    bool midday = true;
    bool evening = false;
    float hourOfDay = 12.0f;
    int weather = 0;
    bool hasJoblessMember = false;  // a present living member without a job
    int pregnantAdults = 0;
    bool hasDeskSpot = false;       // the walk map carries spot 18
    std::function<bool(int effect)> isEffectActive;
    std::function<bool(int item)> isOwned;
    std::function<bool(int group)> isSpotGroupFree;
    std::function<bool(int spot)> hasSpot;
    std::function<bool(int entry)> isSpotEntryFree;
    std::function<bool(int activity)> isSomeoneDoing;  // a present household member

    static CAutonomyWorld FromGame();
};

// How a villager comes to do something: the emergency substitution of a requested activity,
// the weighted choice of an idle villager, the restart after loading and the work done while
// the family was away.
//
// Game thread only.
class CAutonomy {
public:
    static constexpr int kActivities = 411;
    static constexpr int kLetterHome = eActivity_SendEmailToPlayer;
    static constexpr int32_t kAdultActivityAge = 360;

    // The activity that starts in place of `id` while emergency effects run (id when none
    // does). Draws from the generator only for household members.
    static int SubstituteActivity(const CVillager& villager, int id, const std::function<bool(int)>& isEffectActive);

    // The rule filters, in the order the designer's table is read.
    static bool IsCandidate(const CVillager& villager, const CActivityRule& rule, const CAutonomyWorld& world);
    // The rule's weight with at most one change: tripled by a boost, else quartered.
    static int32_t WeighCandidate(const CVillager& villager, const CActivityRule& rule, const CAutonomyWorld& world);
    // The weighted draw over every candidate; -1 when no candidate has any weight.
    static int PickActivity(const CVillager& villager, const CAutonomyWorld& world);

    // The whole decision: the letter home, then the draw, then the start.
    static void Choose(CVillager& villager, const CAutonomyWorld& world);
    static void ResumeAfterLoad(CVillager& villager);
    static void DoOfflineWork(CVillager& villager);
    // The work rule of the villager's career group, 0 without a job.
    static int WorkRule(const CVillager& villager);

    // Plugs the substitution, the chooser, the restart and the built-in rules into the
    // villager links.
    static void ConnectToGame();
};
