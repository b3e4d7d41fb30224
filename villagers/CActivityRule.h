#pragma once
#include <cstdint>

// A villager's rule for one activity id: when the autonomy chooser may pick it and how
// likely it is. The weight is the one value that changes per villager (praise and
// scolding move it between the minimum and the maximum) and the one that is saved.
// The eligibility fields and the built-in values of each id belong to the autonomy code,
// which fills them through CVillagerLinks::fillBuiltInRules.
struct CActivityRule {
    static constexpr int32_t kDefaultWeight = 1500;
    static constexpr int32_t kDefaultMinimumWeight = 50;
    static constexpr int32_t kDefaultMaximumWeight = 45000;

    int32_t id = 0;
    int32_t weight = kDefaultWeight;
    int32_t minimumWeight = kDefaultMinimumWeight;
    int32_t maximumWeight = kDefaultMaximumWeight;
    uint8_t enabled = 0;

    // The defaults of rule `index`.
    static CActivityRule Default(int32_t index) {
        CActivityRule r;
        r.id = index;
        return r;
    }
};
