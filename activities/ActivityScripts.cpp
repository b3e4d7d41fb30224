#include "activities/ActivityScripts.h"

#include <iterator>

void RegisterScriptFiles(CActivityRegistrar& r) {
    RegisterBaseScripts(r);
    // Script files follow, each taking over the base stand-ins it owns.
    RegisterHouseItemsScripts(r);
    RegisterCollectiblesScripts(r);
}

int RegisterActivityScripts(CActivityTable& table) {
    table.Clear();
    CActivityRegistrar r(table);
    RegisterScriptFiles(r);
    return r.Rejected();
}

std::span<const CScriptUses> AllScriptUses() {
    static const CScriptUses kAll[] = {
        kBaseScriptUses,
        kHouseItemsScriptUses,
        kCollectiblesScriptUses,
    };
    return {kAll, std::size(kAll)};
}
