/*
 * Walks the rewrite table and passes the row of each owned upgrade to the caller's callback, which
 * makes the change.
 */
#include "core/theWalkMapUpgrades.h"

void theWalkMapUpgrades::Apply(const std::function<bool(int itemId)>& isOwned,
                               const std::function<void(const Rewrite&)>& replaceKind) {
    if (!isOwned || !replaceKind) return;
    for (const Rewrite& r : kRewrites)
        if (isOwned(r.itemId)) replaceKind(r);
}
