#include "activities/ActivityScripts.h"

#include <iterator>

void RegisterScriptFiles(CActivityRegistrar& r) {
    RegisterBaseScripts(r);
    // Script files follow, each taking over the base stand-ins it owns.
    RegisterYardPlayChoresScripts(r);
    RegisterVisitorsToysScripts(r);
    RegisterSchoolWorkThoughtsScripts(r);
    RegisterTelevisionHobbiesScripts(r);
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
        kYardPlayChoresScriptUses,
        kVisitorsToysScriptUses,
        kSchoolWorkThoughtsScriptUses,
        kTelevisionHobbiesScriptUses,
    };
    return {kAll, std::size(kAll)};
}
