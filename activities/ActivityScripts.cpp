/*
 * Fills the activity table from the script files and gathers the lists of constants those scripts
 * name. RegisterActivityScripts clears the table, passes one registrar through the files'
 * registration functions and answers how many registrations were refused. Sharing that registrar
 * lets it catch clashes between files as well as within one. AllScriptUses hands out the lists in
 * the same file order.
 */
#include "activities/ActivityScripts.h"

#include <iterator>

// The order matters only in a clash: the first script accepted for an id stays, and a different
// one is refused unless the id was marked replaceable.
void RegisterScriptFiles(CActivityRegistrar& r) {
    RegisterMealScripts(r);
    RegisterBathroomScripts(r);
    RegisterRestScripts(r);
    RegisterSocialScripts(r);
    RegisterHomeOfficeScripts(r);
    RegisterGroomingScripts(r);
    RegisterWorkFromHomeScripts(r);
    RegisterComputerHouseworkScripts(r);
    RegisterKitchenChoresScripts(r);
    RegisterGardenChoresScripts(r);
    RegisterFamilyRoutineScripts(r);
    RegisterRepairScripts(r);
    RegisterEmergencyScripts(r);
    RegisterConstructionScripts(r);
    RegisterHouseItemsScripts(r);
    RegisterCollectiblesScripts(r);
    RegisterYardPlayChoresScripts(r);
    RegisterVisitorsToysScripts(r);
    RegisterSchoolWorkThoughtsScripts(r);
    RegisterTelevisionHobbiesScripts(r);
    RegisterPretendPlayScripts(r);
    RegisterRadioChildPlayScripts(r);
    RegisterToddlerPlayScripts(r);
    RegisterMischiefElderScripts(r);
}

int RegisterActivityScripts(CActivityTable& table) {
    table.Clear();
    CActivityRegistrar r(table);
    RegisterScriptFiles(r);
    return r.Rejected();
}

std::span<const CScriptUses> AllScriptUses() {
    // Static because the returned span only points at the array, which must outlive the call.
    static const CScriptUses kAll[] = {
        kMealScriptUses,
        kBathroomScriptUses,
        kRestScriptUses,
        kSocialScriptUses,
        kHomeOfficeScriptUses,
        kGroomingScriptUses,
        kWorkFromHomeScriptUses,
        kComputerHouseworkScriptUses,
        kKitchenChoresScriptUses,
        kGardenChoresScriptUses,
        kFamilyRoutineScriptUses,
        kRepairScriptUses,
        kEmergencyScriptUses,
        kConstructionScriptUses,
        kHouseItemsScriptUses,
        kCollectiblesScriptUses,
        kYardPlayChoresScriptUses,
        kVisitorsToysScriptUses,
        kSchoolWorkThoughtsScriptUses,
        kTelevisionHobbiesScriptUses,
        kPretendPlayScriptUses,
        kRadioChildPlayScriptUses,
        kToddlerPlayScriptUses,
        kMischiefElderScriptUses,
    };
    return {kAll, std::size(kAll)};
}
