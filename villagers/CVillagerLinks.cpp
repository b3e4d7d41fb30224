/*
 * Forwards calls from the villager code to functions installed in one shared instance; while a
 * link is empty, queries answer a fixed neutral value and requests do nothing.
 */
#include "villagers/CVillagerLinks.h"

// Built at the first call, so links can be installed during start-up.
CVillagerLinks& CVillagerLinks::Get() {
    static CVillagerLinks links;
    return links;
}

bool CVillagerLinks::IsObjectInUse(int serial) {
    const auto& f = Get().isObjectInUse;
    return f ? f(serial) : false;
}

int CVillagerLinks::CountPlacedObjects() {
    const auto& f = Get().countPlacedObjects;
    return f ? f() : 0;
}

void CVillagerLinks::StopEnvironmentEffect(int effect) {
    if (Get().stopEnvironmentEffect) Get().stopEnvironmentEffect(effect);
}

float CVillagerLinks::HourOfDay() {
    const auto& f = Get().hourOfDay;
    return f ? f() : 12.0f;
}

void CVillagerLinks::RequestTip(int tip) {
    if (Get().requestTip) Get().requestTip(tip);
}

bool CVillagerLinks::IsTipShown(int tip) {
    const auto& f = Get().isTipShown;
    return f ? f(tip) : false;
}
