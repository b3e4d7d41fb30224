#pragma once
#include <cstdint>

// A villager's rule for one activity id: when the autonomy chooser may pick it and how
// likely it is. The weight is the one value that changes per villager (praise and
// scolding move it between the minimum and the maximum) and the one that is saved.
//
// Bounds of 0 mean "no bound"; -1 means "none" for the weather, career group, topic and
// second owned-item fields. The fields keep the order of the designer's table, so that the
// built-in rows (CActivityRule.cpp) can name only what they change.
struct CActivityRule {
    static constexpr int32_t kDefaultWeight = 1500;
    static constexpr int32_t kDefaultMinimumWeight = 50;
    static constexpr int32_t kDefaultMaximumWeight = 45000;
    static constexpr int kDiseases = 7;

    int32_t id = 0;
    uint8_t dayOnly = 0;        // CDayNightLight::IsDaytimeOrDusk
    uint8_t nightOnly = 0;      // not daytime-or-dusk
    uint8_t morningOnly = 0;
    uint8_t eveningOnly = 0;
    uint8_t middayOnly = 0;
    uint8_t lateNightOnly = 0;  // night and hour >= 22
    int32_t weight = kDefaultWeight;
    int32_t minimumWeight = kDefaultMinimumWeight;
    int32_t maximumWeight = kDefaultMaximumWeight;
    int32_t healthMin = 0;
    int32_t healthMax = 0;
    int32_t happinessMin = 0;
    int32_t happinessMax = 0;
    int32_t hungerMin = 0;
    int32_t hungerMax = 0;
    int32_t energyMin = 0;
    int32_t energyMax = 0;
    int32_t dirtinessMax = 0;  // the designer's table keeps maximum first here
    int32_t dirtinessMin = 0;
    int32_t bladderMax = 0;
    int32_t bladderMin = 0;
    int32_t maximumAge = 0;  // age units
    int32_t minimumAge = 0;
    int32_t requiredCareerGroup = -1;
    int32_t excludedCareerGroup = -1;
    // Boost thresholds: the weight triples when a need is above an "above" value or below a
    // "below" value.
    int32_t healthAbove = 0;
    int32_t healthBelow = 0;
    int32_t energyAbove = 0;
    int32_t energyBelow = 0;
    int32_t hungerAbove = 0;
    int32_t hungerBelow = 0;
    int32_t happinessAbove = 0;
    int32_t happinessBelow = 0;
    int32_t dirtinessAbove = 0;
    int32_t dirtinessBelow = 0;
    int32_t bladderAbove = 0;
    int32_t bladderBelow = 0;
    int32_t exclusiveActivity = 0;       // nobody present may be doing it
    int32_t requiredOwnedItemFirst = 0;  // 0 none
    int32_t requiredEffect = 0;          // environment effect, 0 none
    int32_t excludedEffect = 0;
    uint8_t notWhenIll = 1;
    uint8_t onlyWhenIll = 0;
    uint8_t needsDisease[kDiseases] = {};
    uint8_t needsProneFlag = 0;   // either illness-prone flag
    uint8_t needsProneFlagB = 0;  // the second one
    uint8_t onlyPregnant = 0;
    uint8_t notPregnant = 0;
    uint8_t needsJoblessMember = 0;
    uint8_t needsPregnantAdult = 0;
    int32_t requiredWeather = -1;
    int32_t excludedWeather = -1;
    int32_t likedTopic = -1;
    int32_t dislikedTopic = -1;
    int32_t freeSpotGroup = 0;      // 0 none
    int32_t occupiedSpotGroup = 0;  // 0 none
    int32_t freeSpot = 0;           // spot reservation entry, 0 none
    int32_t houseSpot = 0;          // walk-map spot code, 0 none
    int32_t requiredOwnedItem = -1;
    uint8_t joblessOrNoDesk = 0;
    uint8_t enabled = 0;

    // The defaults of rule `index`.
    static constexpr CActivityRule Default(int32_t index) {
        CActivityRule r;
        r.id = index;
        return r;
    }

    // Writes the built-in values of rules 2..409 over rules[0..count); rules 0, 1 and 410
    // keep their defaults. Rule 283's weight depends on the household size with the unborn.
    static void FillBuiltIn(CActivityRule* rules, int count, int householdWithUnborn);
    // The built-in row of an id (the defaults for an id outside the table).
    static CActivityRule BuiltIn(int id);
};
