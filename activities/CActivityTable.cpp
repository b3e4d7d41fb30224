/*
 * Defines the global activity table and checks at compile time, by expanding the activity list
 * into an array of ids, that the named ids match the catalogue's scripted ones in number and that
 * each has a script form.
 */
#include "activities/CActivityTable.h"

#include <iterator>

#include "activities/ActivityCatalogue.h"
#include "engine/kivLog.h"
#include "villagers/CVillager.h"

CActivityTable g_ActivityTable;

// The named ids are exactly the ids the catalogue gives a script.
namespace {
// Both macros drop the name and leave the id and a comma, so the included list becomes the array's
// contents.
constexpr int kNamedIds[] = {
#define KIV_ACTIVITY(id, name) id,
#define KIV_ACTIVITY_AGAIN(id, name) id,
#include "activities/theActivityList.h"
#undef KIV_ACTIVITY
#undef KIV_ACTIVITY_AGAIN
};

constexpr bool EveryNamedIdHasAScript() {
    for (int id : kNamedIds)
        if (ActivityCatalogue::FormOf(id) == ActivityCatalogue::eForm::Empty) return false;
    return true;
}
}  // namespace
static_assert(std::size(kNamedIds) == ActivityCatalogue::kScriptedIdCount, "one name a scripted id");
static_assert(EveryNamedIdHasAScript(), "a named id the catalogue leaves empty");

void LogScriptIdOutOfRange(const char* table, int id, int slots) {
    kivLog::Write("No %s script for id %d: the table has %d slots", table, id, slots);
}

