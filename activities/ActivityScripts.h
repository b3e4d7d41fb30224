#pragma once
#include "activities/CActivityRegistrar.h"

// One registration function and one list of constants per script file. A new script
// file adds its two lines here and one line each to RegisterActivityScripts and
// AllScriptUses in ActivityScripts.cpp; nothing else registers scripts.

// The stand-ins the household code relies on until their own files take them over.
void RegisterBaseScripts(CActivityRegistrar& r);
extern const CScriptUses kBaseScriptUses;
