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

// Meals and the kitchen; the bathroom and clear-ups; beds, rest and leisure; standing about,
// the couple and the pastimes.
void RegisterMealScripts(CActivityRegistrar& r);
extern const CScriptUses kMealScriptUses;
void RegisterBathroomScripts(CActivityRegistrar& r);
extern const CScriptUses kBathroomScriptUses;
void RegisterRestScripts(CActivityRegistrar& r);
extern const CScriptUses kRestScriptUses;
void RegisterSocialScripts(CActivityRegistrar& r);
extern const CScriptUses kSocialScriptUses;

// Working on an office career at home (44).
void RegisterHomeOfficeScripts(CActivityRegistrar& r);
extern const CScriptUses kHomeOfficeScriptUses;

// Grooming at the bathroom sinks, washing feet, selling online, "Hey!" (164..190).
void RegisterGroomingScripts(CActivityRegistrar& r);
extern const CScriptUses kGroomingScriptUses;

// Work from home and fitness (70..76).
void RegisterWorkFromHomeScripts(CActivityRegistrar& r);
extern const CScriptUses kWorkFromHomeScriptUses;

// Computer desks, housework, tools and outdoor play.
void RegisterComputerHouseworkScripts(CActivityRegistrar& r);
extern const CScriptUses kComputerHouseworkScriptUses;
// Kitchen chores, coffee, breakfast and the barbecue.
void RegisterKitchenChoresScripts(CActivityRegistrar& r);
extern const CScriptUses kKitchenChoresScriptUses;
// The garden, household chores, baby care and the family celebrations.
void RegisterGardenChoresScripts(CActivityRegistrar& r);
extern const CScriptUses kGardenChoresScriptUses;

// Cleaning, rest, family routines and symptoms; repairs; reactions to emergencies; house
// construction.
void RegisterFamilyRoutineScripts(CActivityRegistrar& r);
extern const CScriptUses kFamilyRoutineScriptUses;
void RegisterRepairScripts(CActivityRegistrar& r);
extern const CScriptUses kRepairScriptUses;
void RegisterEmergencyScripts(CActivityRegistrar& r);
extern const CScriptUses kEmergencyScriptUses;
void RegisterConstructionScripts(CActivityRegistrar& r);
extern const CScriptUses kConstructionScriptUses;

// Game machines, the fish tank and the other house items; mourning and farewell.
void RegisterHouseItemsScripts(CActivityRegistrar& r);
extern const CScriptUses kHouseItemsScriptUses;

// Picking up collectibles, refusing, chatting and the later additions.
void RegisterCollectiblesScripts(CActivityRegistrar& r);
extern const CScriptUses kCollectiblesScriptUses;

// Play and exercise in the yard, chores, brushing teeth and low moods.
void RegisterYardPlayChoresScripts(CActivityRegistrar& r);
extern const CScriptUses kYardPlayChoresScriptUses;
// Service visitors, toys and petting.
void RegisterVisitorsToysScripts(CActivityRegistrar& r);
extern const CScriptUses kVisitorsToysScriptUses;
// School work and thinking about the job.
void RegisterSchoolWorkThoughtsScripts(CActivityRegistrar& r);
extern const CScriptUses kSchoolWorkThoughtsScriptUses;
// Television and hobbies.
void RegisterTelevisionHobbiesScripts(CActivityRegistrar& r);
extern const CScriptUses kTelevisionHobbiesScriptUses;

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
