#pragma once
#include "activities/CActivityRegistrar.h"

// One registration function and one list of constants per script file. A new script
// file (activities/<Theme>Scripts.cpp, scripts written over CScript.h):
// - defines void Register<Theme>Scripts(CActivityRegistrar& r), calling r.Plain(id, fn)
//   or r.WithParam(id, fn) once per id it owns (the registrar checks the catalogue's
//   form and refuses a slip with a log line);
// - defines extern const CScriptUses k<Theme>ScriptUses listing every animation name,
//   string, sound, effect, floating kind, spot code, item and object kind it names;
// - declares both here and adds one line each to RegisterScriptFiles and AllScriptUses
//   in ActivityScripts.cpp.
// Nothing else registers scripts. Its tests derive from kivtest::ScriptWorldTest
// (tests/activities/ScriptTestSupport.h).

// The stand-ins the household code relies on until their own files take them over.
void RegisterBaseScripts(CActivityRegistrar& r);
extern const CScriptUses kBaseScriptUses;

// Pretend play (cook, office, workshop); radio, insects and child play; toddler play,
// stories and video games; child mischief and elder pastimes.
void RegisterPretendPlayScripts(CActivityRegistrar& r);
extern const CScriptUses kPretendPlayScriptUses;
void RegisterRadioChildPlayScripts(CActivityRegistrar& r);
extern const CScriptUses kRadioChildPlayScriptUses;
void RegisterToddlerPlayScripts(CActivityRegistrar& r);
extern const CScriptUses kToddlerPlayScriptUses;
void RegisterMischiefElderScripts(CActivityRegistrar& r);
extern const CScriptUses kMischiefElderScriptUses;
