/*
 * Holds the one shared table of links, created on first use, and wraps some of them so that
 * callers need no test for an empty one.
 */
#include "core/theSubsystemLinks.h"

theSubsystemLinks& theSubsystemLinks::Get() {
    static theSubsystemLinks links;
    return links;
}

std::string theSubsystemLinks::Text(int stringId, const char* fallback) {
    const auto& get = Get().getString;
    // The fallback must point to a real string whenever the link is unset, since std::string
    // cannot be built from null.
    return get ? get(stringId) : std::string(fallback);
}

void theSubsystemLinks::AddAchievement(int id, int amount) {
    if (Get().addAchievementProgress) Get().addAchievementProgress(id, amount);
}

void theSubsystemLinks::PlaySound(int soundId) {
    if (Get().playSound) Get().playSound(soundId);
}

bool theSubsystemLinks::IsOwned(int itemId) {
    return Get().isItemOwned ? Get().isItemOwned(itemId) : false;
}

int theSubsystemLinks::CollectedCount(int kind) {
    const auto& link = Get().collectedCount;
    return link ? link(kind) : 0;
}

int theSubsystemLinks::MessCount(int firstKind, int lastKind) {
    const auto& link = Get().messCount;
    return link ? link(firstKind, lastKind) : 0;
}
