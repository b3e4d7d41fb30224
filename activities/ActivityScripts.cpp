#include "activities/ActivityScripts.h"

#include <iterator>

void RegisterScriptFiles(CActivityRegistrar& r) {
    RegisterBaseScripts(r);
    // Script files follow, each taking over the base stand-ins it owns.
    RegisterFamilyRoutineScripts(r);
    RegisterRepairScripts(r);
    RegisterEmergencyScripts(r);
    RegisterConstructionScripts(r);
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
        kFamilyRoutineScriptUses,
        kRepairScriptUses,
        kEmergencyScriptUses,
        kConstructionScriptUses,
    };
    return {kAll, std::size(kAll)};
}
