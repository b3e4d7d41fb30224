#pragma once
#include <span>
#include <vector>

#include "activities/ActivityCatalogue.h"
#include "activities/CActivityTable.h"

// Everything a script file can name, so that one test can check each name and id
// against the project's tables (animation library, string catalogue, sound bank,
// environment effects, floating kinds, store items, object kinds; the walk-map spot codes
// are named once, in world/theSpotList.h).
// A script file keeps one constexpr CScriptUses next to its scripts and lists every
// constant it passes to a phrase; a constant computed at run time (R(n) offsets, the
// entry of a block) is listed with each value it can take.
struct CScriptUses {
    const char* file = "";  // for the test's messages: which script file named it
    std::span<const char* const> anims = {};
    std::span<const int> strings = {};
    std::span<const int> sounds = {};
    std::span<const int> effects = {};        // environment effects 0..84
    std::span<const int> floatingKinds = {};  // floating effect objects
    std::span<const int> items = {};          // store items tested with IsOwned
    std::span<const int> objectKinds = {};    // house-object kinds 429..621
};

// Puts scripts into an activity table, checking each one against the catalogue. Every
// script file has one registration function taking a registrar; RegisterActivityScripts
// is the one place that calls them all, at start-up and in the tests. (No static
// registrars: the table's constructor empties its slots, and the order in which files
// are initialised is unspecified.)
class CActivityRegistrar {
public:
    explicit CActivityRegistrar(CActivityTable& table) : m_table(table) {}

    // False, with a log line and nothing stored, when the id's catalogue form differs,
    // or when another script file already registered a different script for it (the
    // stand-ins of the base set may be replaced).
    bool Plain(int id, CActivityTable::Script script);
    bool WithParam(int id, CActivityTable::ScriptWithParam script);

    // The base set's ids, which any script file may take over.
    void MarkReplaceable(int id);

    int Rejected() const { return m_rejected; }
    // Ids with a script in the catalogue that nothing registered yet.
    std::vector<int> MissingIds() const;
    // Ids still served by a base stand-in that no script file has taken over.
    std::vector<int> StandInIds() const;
    // How many different scripts the table reaches.
    int DistinctScripts() const;

private:
    bool Check(int id, ActivityCatalogue::eForm form, const void* script);
    bool UsedElsewhere(int id, const void* script) const;

    CActivityTable& m_table;
    const void* m_registered[ActivityCatalogue::kIdCount] = {};
    bool m_replaceable[ActivityCatalogue::kIdCount] = {};
    int m_rejected = 0;
};

// Every script file's registration, in one list.
void RegisterScriptFiles(CActivityRegistrar& r);

// Empties the table, puts the base set in and then every script file's scripts;
// answers how many registrations were refused.
int RegisterActivityScripts(CActivityTable& table);

// The constants of every script file, in the order the files register.
std::span<const CScriptUses> AllScriptUses();
