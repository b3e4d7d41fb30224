/*
 * Checks each script against the catalogue before it enters the activity table, and records the
 * accepted addresses by id. Plain and WithParam both go through Check; a refusal is logged and
 * counted and leaves table and record alone. Later checks and the reports on missing, replaceable
 * and distinct scripts read that record.
 */
#include "activities/CActivityRegistrar.h"

#include "engine/kivLog.h"

namespace {

const char* FormName(ActivityCatalogue::eForm form) {
    switch (form) {
    case ActivityCatalogue::eForm::Empty: return "no script";
    case ActivityCatalogue::eForm::Plain: return "a plain script";
    case ActivityCatalogue::eForm::WithParam: return "a script with a parameter";
    }
    return "?";
}

// Brings both function pointer types to one type, so that a single record can hold and compare
// them.
template <class F>
const void* Address(F script) {
    return reinterpret_cast<const void*>(script);
}

}  // namespace

// The order of tests matters: FormOf reads ids outside 0..410 as empty, so they are refused before
// m_registered is indexed. Registering the same script again under its own id passes.
bool CActivityRegistrar::Check(int id, ActivityCatalogue::eForm form, const void* script) {
    using ActivityCatalogue::FormOf;
    const char* refusal = nullptr;
    if (!script)
        refusal = "a null script";
    else if (FormOf(id) != form)
        refusal = FormOf(id) == ActivityCatalogue::eForm::Empty ? "the id has no script" : "the id takes the other form";
    else if (m_registered[id] && m_registered[id] != script && !m_replaceable[id])
        refusal = "the id has a different script already";
    else if (UsedElsewhere(id, script))
        refusal = "the script runs under another id";
    if (!refusal) return true;
    kivLog::Write("Activity %d: %s refused: %s", id, FormName(form), refusal);
    ++m_rejected;
    return false;
}

// Only the one pair of the catalogue runs a script under two ids; a script that shows up
// under any other second id is a registration slip.
bool CActivityRegistrar::UsedElsewhere(int id, const void* script) const {
    // A script held by 162 may also go to 163, but offered for 164 it is found at 162 and refused.
    for (int other = 0; other < ActivityCatalogue::kIdCount; ++other)
        if (other != id && m_registered[other] == script && !ActivityCatalogue::SharesScript(id, other)) return true;
    return false;
}

bool CActivityRegistrar::Plain(int id, CActivityTable::Script script) {
    if (!Check(id, ActivityCatalogue::eForm::Plain, Address(script))) return false;
    m_table.SetScript(id, script);
    m_registered[id] = Address(script);
    // A replacement uses up the mark, so the next different script is refused.
    m_replaceable[id] = false;
    return true;
}

bool CActivityRegistrar::WithParam(int id, CActivityTable::ScriptWithParam script) {
    if (!Check(id, ActivityCatalogue::eForm::WithParam, Address(script))) return false;
    m_table.SetScriptWithParam(id, script);
    m_registered[id] = Address(script);
    m_replaceable[id] = false;
    return true;
}

// Call this after registering the id, since a successful registration clears the mark.
void CActivityRegistrar::MarkReplaceable(int id) {
    if (ActivityCatalogue::IsId(id)) m_replaceable[id] = true;
}

std::vector<int> CActivityRegistrar::MissingIds() const {
    std::vector<int> missing;
    for (int id = 0; id < ActivityCatalogue::kIdCount; ++id)
        if (ActivityCatalogue::FormOf(id) != ActivityCatalogue::eForm::Empty && !m_registered[id])
            missing.push_back(id);
    return missing;
}

std::vector<int> CActivityRegistrar::StandInIds() const {
    std::vector<int> ids;
    for (int id = 0; id < ActivityCatalogue::kIdCount; ++id)
        if (m_replaceable[id] && m_registered[id]) ids.push_back(id);
    return ids;
}

int CActivityRegistrar::DistinctScripts() const {
    int distinct = 0;
    for (int id = 0; id < ActivityCatalogue::kIdCount; ++id) {
        if (!m_registered[id]) continue;
        bool seen = false;
        // Only a script's lowest id counts: 163 adds nothing after 162, so a full table gives 387.
        for (int earlier = 0; earlier < id && !seen; ++earlier) seen = m_registered[earlier] == m_registered[id];
        distinct += seen ? 0 : 1;
    }
    return distinct;
}
