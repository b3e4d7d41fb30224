#include "activities/ActivityScripts.h"

#include <iterator>

void RegisterScriptFiles(CActivityRegistrar& r) {
    RegisterBaseScripts(r);
    // Script files follow, each taking over the base stand-ins it owns.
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
    static const CScriptUses kAll[] = {
        kBaseScriptUses,
        kPretendPlayScriptUses,
        kRadioChildPlayScriptUses,
        kToddlerPlayScriptUses,
        kMischiefElderScriptUses,
    };
    return {kAll, std::size(kAll)};
}
