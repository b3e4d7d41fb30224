// Test builds link without the housework scripts' cleaning round; this stand-in gives the
// maid's tests a recognisable round. The real one, when linked in, takes its place.
#include "activities/ActivitiesComputerHousework.h"
#include "activities/CScript.h"

[[gnu::weak]] void ActivityCleaningRound(CVillager* v) {
    CScript s(v);
    s.WalkToZone(112);
    s.Work(3);
}
