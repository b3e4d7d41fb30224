// One work cycle of an office career done at home: a desk, errands about the office, the
// routines of the office equipment the household bought, and one paid shift.
#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/UpgradePasses.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerLinks.h"

namespace {

// Fills a villager's command queue with one cycle of desk work and starts it. ActivityWorkOnCareer
// leads: it looks for a free computer desk, rolls for success, and on a good roll claims the desk
// and runs AtDesk, the equipment routines and sometimes Bookshelf. What differs between the two
// desks sits in tables indexed by desk, and the same index is handed to the equipment routines.
// Room for the closing commands must be kept before anything is pushed, so that the screen goes
// off, the shift is worked and the desk is released however long the draws make the middle part.
constexpr int kCaption = eString_WorkingInOffice;
constexpr int kWorkTip = eTTipStandAloneWorkWait;
constexpr int kFailedWorkFlag = 7;
constexpr int kSmokePuff = 19;

// Sounds.
constexpr int kTyping = eSound_Typing1;
constexpr int kRummaging = eSound_Runmaging;
constexpr int kWhineyFemale = eSound_FemaleWhiney_02;
constexpr int kWhineyMale = eSound_MaleWhiney_02;
constexpr int kMarker = eSound_MarkerSqueak01;

constexpr float kSlow = 0.02f;

// The female and male sounds are not matched by number: this pair is 2 and 3, VoiceB's is 3 and 1.
void VoiceA(CScript& s) { s.Sound(s.Voice(eSound_HmmFemale2, eSound_HmmMale3)); }
void VoiceB(CScript& s) { s.Sound(s.Voice(eSound_HmmFemale3, eSound_HmmMale1)); }
// Unsigned form of the draw, used for durations; coordinates, prop numbers and most table indexes
// take the signed CScript::R directly. R(2) gives 0 or 1, so 1 + R(2) lasts 1 or 2.
uint32_t R(int n) { return static_cast<uint32_t>(CScript::R(n)); }

// The end of a successful attempt, and the tail of a failed one: the room for the longer
// of the two is kept free while the rest is pushed.
constexpr int kEndCommands = 9;

// ---- The desks --------------------------------------------------------------------------

// A sit at the desk: seconds = base + a draw below spread.
struct Sit {
    // With {2, 4} a sit lasts 2 to 5 seconds, since the draw runs from 0 to 3.
    uint32_t base, spread;
};

// What sets the two desks' routines apart. A pair of places is chosen between on one
// draw, the first on a high one.
struct DeskRoutine {
    Sit opening[2];        // the two sits before the first look up
    Sit afterLook;         // after the first look up
    eSpot fileErrand[2];   // the errand with papers
    Sit backWithSupplies;  // back at the desk with supplies
    eSpot putAway[2];      // where the supplies go then
    uint32_t putAwayWork;
    bool quietAfterPutAway;
    int stampSound;        // back at the desk with the stamp or the stapler
    Sit stamping;
    Sit closing;           // the sits of the closing look up
    bool voiceBeforeLook;  // in the closing look up
};
// Rows in desk order, as kDeskRows.
constexpr DeskRoutine kDeskRoutines[] = {
    {{{2, 4}, {2, 4}},
     {3, 5},
     {eSpot::OfficeShelf76, eSpot::OfficeShelf75},
     {5, 5},
     {eSpot::OfficeShelf76, eSpot::OfficeShelf75},
     1,
     true,
     eSound_Staple,
     {5, 5},
     {3, 5},
     true},
    {{{3, 5}, {5, 5}},
     {5, 5},
     {eSpot::OfficeShelf75, eSpot::OfficeShelf76},
     {3, 5},
     {eSpot::OfficeCabinet, eSpot::OfficeShelf76},
     2,
     false,
     eSound_RubberStamp,
     {3, 5},
     {5, 5},
     false},
};

// Two sits, perhaps a look up, one of three errands, then back for the closing sits. The desk's
// screen effect is turned on here and left on; ActivityWorkOnCareer switches it off among its
// closing commands. The desk index must be valid in both kDeskRows and kDeskRoutines, which keep
// the same order.
void AtDesk(CScript& s, int desk) {
    const DeskRow& row = kDeskRows[desk];
    const DeskRoutine& d = kDeskRoutines[desk];
    auto sit = [&](Sit t) { s.Anim(row.sitAnim, t.base + R(t.spread), kSlow); };
    // A draw of 50 to 99 takes the first place, 0 to 49 the second. With a draw of 70, desk 0
    // takes its papers to OfficeShelf76 and desk 1 to OfficeShelf75.
    auto either = [](const eSpot(&places)[2]) { return R(100) >= 50 ? places[0] : places[1]; };
    s.WalkToSpot(row.spot);
    s.Sound(kTyping);
    sit(d.opening[0]);
    s.EffectOn(row.screenEffect);
    s.Sound(kTyping);
    sit(d.opening[1]);
    if (R(100) < 50) {
        s.Anim("HeadUpOpenE", 2);
        VoiceB(s);
        s.Anim("CheckingAbove", 2);
        s.Sound(kTyping);
        sit(d.afterLook);
    }
    // The three errands are equally likely. The first is finished at the shelf, while the other
    // two carry something back to the desk. Two of them end away from the desk, which is why the
    // walk to row.spot is repeated after the switch, before the closing sits.
    switch (R(3)) {
    case 0:
        s.WalkToSpot(either(d.fileErrand));
        s.Sound(eSound_PageTurn);
        s.Work(2);
        VoiceB(s);
        s.Sound(eSound_PageTurn);
        s.Work(2);
        s.DropProp();
        s.StopSounds();
        break;
    case 1:
        s.WalkToSpot(R(100) >= 50 ? eSpot::OfficeShelf76 : eSpot::OfficeCabinet);
        s.Sound(eSound_PageTurn);
        s.Work(2);
        s.Anim("GettingNW", 2);
        // Prop 52 or 53 stays in hand through the walk and the sit at the desk, and is dropped
        // only at the put-away place.
        s.HoldProp(52 + CScript::R(2));
        s.WalkToSpot(row.spot);
        s.Sound(kTyping);
        sit(d.backWithSupplies);
        s.WalkToSpot(either(d.putAway));
        s.Sound(eSound_PageTurn);
        s.Work(d.putAwayWork);
        s.DropProp();
        if (d.quietAfterPutAway) s.StopSounds();
        break;
    default:
        s.WalkToSpot(eSpot::OfficeCabinet);
        s.Sound(eSound_DrawerClose);
        s.Work(2);
        s.Anim("GettingNE", 2);
        s.HoldProp(55 + CScript::R(2));
        s.WalkToSpot(row.spot);
        s.Sound(d.stampSound);
        sit(d.stamping);
        s.DropProp();
        s.StopSounds();
        break;
    }
    s.WalkToSpot(row.spot);
    s.Sound(kTyping);
    sit(d.closing);
    // Half the cycles add a look up, with the voice before the upward check at desk 0 and after it
    // at desk 1. Both closing sits use the same range but draw separately: 3 to 7 seconds each at
    // desk 0, 5 to 9 at desk 1.
    if (R(100) < 50) {
        s.Anim("HeadUpOpenE", 2);
        if (d.voiceBeforeLook) VoiceB(s);
        s.Anim("CheckingAbove", 2);
        if (!d.voiceBeforeLook) VoiceB(s);
        s.Sound(kTyping);
        sit(d.closing);
    }
}

// ---- The office equipment ---------------------------------------------------------------

struct Point {
    int32_t x, y;
};
// WalkToFilingPoint draws an index below 4, the number of points here; that literal has to change
// with the table.
constexpr Point kFilingPoints[] = {{1583, 1141}, {1447, 1076}, {1780, 987}, {1815, 991}};

void WalkToFilingPoint(CScript& s) {
    const Point& p = kFilingPoints[CScript::R(4)];
    s.WalkTo(p.x, p.y);
}

// Counts as three commands, not one, in kEndCommands and in the limits listed in kOfficeEquipment.
void JumpThrice(CScript& s) {
    for (int i = 0; i < 3; ++i) s.Jump(-1);
}

// 237: the water cooler.
int WaterCooler(CScript& s, int) {
    s.WalkTo(1835, 1050);
    // These three rounds push 6 commands; with the walk before them and the 4 commands after, the
    // routine reaches the 11 listed for it in kOfficeEquipment.
    for (int i = 0; i < 3; ++i) {
        s.Pose(10, 1 + R(2));
        s.Sound(eSound_ButtonSwitch);
    }
    s.Anim("StandStillNE", 2 + R(2), kSlow);
    // C++ leaves the evaluation order of call arguments open, so drawing into locals first fixes
    // that x is drawn before y. The place falls within 1779 to 1820 by 1028 to 1063.
    const int32_t x = 1779 + CScript::R(42);
    const int32_t y = 1028 + CScript::R(36);
    s.WalkTo(x, y);
    s.Sound(eSound_AhhDrinking);
    const char* look = CScript::R(100) >= 50 ? "HeadUpOpenE" : "HeadUpOpenW";
    s.Anim(look, 2 + R(2), kSlow);
    return 1;
}

// 238
int Copier(CScript& s, int) {
    s.WalkTo(1518, 1017);
    for (int i = 0; i < 2; ++i) {
        s.Anim("ReachingSW", 1 + R(2), kSlow);
        s.Sound(eSound_ButtonSwitch);
    }
    s.Anim("ReachingSW", 2 + R(2), kSlow);
    s.Pose(13, 1 + R(2));
    s.Work(1 + R(2));
    return 1;
}

// 240: each trip with a file to the shredder counts as a routine of its own.
int Shredder(CScript& s, int) {
    // Four or five trips of ten commands each; five trips give the 50 listed in kOfficeEquipment.
    // A longer trip or a wider draw must raise that figure.
    const int trips = 4 + CScript::R(2);
    for (int i = 0; i < trips; ++i) {
        s.WalkToSpot(CScript::R(100) >= 50 ? eSpot::ComputerDesk1 : eSpot::ComputerDesk2);
        s.Sound(eSound_DrawerClose);
        s.Work(2 + R(2));
        s.HoldProp(52 + CScript::R(2));
        s.Sound(eSound_PageTurn);
        s.Work(2 + R(2));
        s.WalkTo(1405, 1082);
        s.Sound(eSound_TakeOutTrash);
        s.Work(2 + R(2));
        s.DropProp();
    }
    return trips;
}

// 241
int Fax(CScript& s, int) {
    s.WalkTo(1840, 1006);
    s.Pose(10, 1 + R(2));
    s.Work(1 + R(2));
    s.Sound(eSound_ButtonSwitch);
    s.Work(1 + R(2));
    s.WalkTo(1780, 987);
    s.WalkTo(1840, 1006);
    s.Sound(eSound_OfficeSounds);
    s.Work(2 + R(2));
    // Prop 52, 53 or 54 is carried from here to a drawn filing point and dropped there.
    s.HoldProp(52 + CScript::R(3));
    WalkToFilingPoint(s);
    s.Work(2 + R(2));
    s.DropProp();
    s.Work(1 + R(2));
    return 1;
}

// 242
int CoffeeCorner(CScript& s, int) {
    // The number of commands does not depend on the draws: 13 up to the walk to (1422, 1085) and
    // 14 from there on, jumps included, which is the 27 in kOfficeEquipment. The prop is held
    // across that walk and dropped only after the second Blender sound.
    WalkToFilingPoint(s);
    s.Work(1 + R(2));
    s.HoldProp(52 + CScript::R(3));
    s.Sound(eSound_PageTurn);
    s.Work(1 + R(2));
    s.Sound(eSound_PageTurn);
    s.Work(1 + R(2));
    VoiceA(s);
    for (int i = 0; i < 2; ++i) {
        s.Work(1 + R(2));
        s.Sound(eSound_PageTurn);
    }
    s.Work(1 + R(2));
    s.WalkTo(1422, 1085);
    s.Pose(13, 1 + R(2));
    s.Sound(eSound_ButtonSwitch);
    s.Pose(13, 1 + R(2));
    for (int i = 0; i < 2; ++i) {
        s.Work(1 + R(2));
        s.Sound(eSound_Blender);
    }
    s.Work(1 + R(2));
    s.DropProp();
    s.Anim("StandStillNW", 2 + R(4), kSlow);
    JumpThrice(s);
    return 1;
}

// 243
int Printer(CScript& s, int) {
    s.WalkTo(1777, 989);
    for (int i = 0; i < 2; ++i) {
        s.Pose(10, 1 + R(2));
        s.Sound(eSound_ButtonSwitch);
    }
    s.Work(1 + R(2));
    s.WalkTo(1709, 938);
    for (int i = 0; i < 2; ++i) {
        s.Pose(10, 1 + R(2));
        s.Sound(eSound_ButtonSwitch);
    }
    // The wait is spent in a 12 by 12 patch starting at (1756, 959) and lasts 5 to 14 seconds. An
    // even draw then sends the villager to one of two places for the last button presses.
    const int32_t x = 1756 + CScript::R(12);
    const int32_t y = 959 + CScript::R(12);
    s.WalkTo(x, y);
    s.Anim("StandNEHeadMove", 5 + R(10), kSlow);
    if (CScript::R(100) >= 50)
        s.WalkTo(1711, 936);
    else
        s.WalkTo(1777, 989);
    s.Sound(eSound_ButtonSwitch);
    s.Pose(10, 1 + R(2));
    s.Sound(eSound_ButtonSwitch);
    return 1;
}

// 244: the villager comes back to the desk it works at.
int Scanner(CScript& s, int desk) {
    s.WalkTo(1580, 1143);
    s.Anim("Bend", 5 + R(5), kSlow);
    s.Sound(eSound_OnOffSwitch);
    // The only routine in kOfficeEquipment that reads its desk argument: 1 leads to one place,
    // anything else to the other.
    if (desk == 1)
        s.WalkTo(1765, 970);
    else
        s.WalkTo(1459, 1060);
    for (int i = 0; i < 2; ++i) {
        s.Sound(kTyping);
        s.Work(1 + R(2));
        JumpThrice(s);
    }
    s.Anim("StandStillNW", 2 + R(2), kSlow);
    s.Sound(kTyping);
    s.Work(1 + R(2));
    s.Sound(kTyping);
    JumpThrice(s);
    s.Work(1 + R(2));
    return 1;
}

// One whiteboard turn of 245; the second turn works and gestures a little longer.
void WhiteboardTurn(CScript& s, bool second) {
    // The draw below 3 must match the number of places in this table.
    static constexpr Point kBoard[] = {{1548, 988}, {1577, 974}, {1601, 960}};
    const Point& at = kBoard[CScript::R(3)];
    s.WalkTo(at.x, at.y);
    // One or two moves. The longest, the default case, pushes five commands, so a turn takes at
    // most 1 + 2 * 5 = 11, and the two turns make the 22 listed in kOfficeEquipment.
    const int moves = 1 + CScript::R(2);
    for (int i = 0; i < moves; ++i) {
        // A lambda rather than a value, so a draw is made only in the cases that call it. It gives
        // 2 or 3 seconds in the first turn and 2 to 5 in the second.
        auto gesture = [&] { return second ? 2 + R(4) : 2 + R(2); };
        switch (CScript::R(8)) {
        case 0: s.Work(second ? 4 + R(3) : 3 + R(3)); break;
        case 1:
            s.Sound(kMarker);
            s.Pose(10, 1 + R(2));
            break;
        case 2:
            s.Sound(kMarker);
            s.Anim("SwingArm", gesture(), kSlow);
            break;
        case 3: s.Anim("StandNWHeadMove", gesture(), kSlow); break;
        case 4: s.Anim("HeadUpOpenEW", gesture(), kSlow); break;
        case 5:
            VoiceA(s);
            s.Anim("HeadDownSW", gesture(), kSlow);
            break;
        case 6: s.Anim("Do The Monkey", gesture(), kSlow); break;
        // Reached on a draw of 7. The prop is taken and dropped inside the move, so nothing is
        // carried into the next one, and the swing lasts 2 to 5 seconds in either turn.
        default:
            s.Pose(10, 1 + R(2));
            s.HoldProp(63);
            s.Sound(eSound_Sweeping);
            s.Anim("SwingArm", 2 + R(4), kSlow);
            s.DropProp();
            break;
        }
    }
}

// 245
int Whiteboard(CScript& s, int) {
    WhiteboardTurn(s, false);
    WhiteboardTurn(s, true);
    return 1;
}

// The office equipment in pass order (item 239 has no routine).
constexpr UpgradeRoutine kOfficeEquipment[] = {
    // item, most commands, routine
    {237, 11, WaterCooler}, {238, 8, Copier},   {240, 50, Shredder}, {241, 14, Fax},
    {242, 27, CoffeeCorner}, {243, 17, Printer}, {244, 22, Scanner}, {245, 22, Whiteboard},
};

// ---- The rest of the cycle ----------------------------------------------------------------

void Bookshelf(CScript& s) {
    s.WalkToSpot(eSpot::OfficeShelf75);
    s.Work(1 + R(2));
    s.HoldProp(52 + CScript::R(3));
    s.Sound(eSound_PageTurn);
    s.Work(1 + R(2));
    s.WalkToSpot(eSpot::OfficeShelf76);
    s.Pose(10, 1 + R(2));
    s.Sound(eSound_PageTurn);
    s.Anim("StandNEHeadMove", 2 + R(2), kSlow);
    VoiceA(s);
    s.Sound(eSound_PageTurn);
    s.Pose(10, 1 + R(2));
    s.Anim("StandNEHeadMove", 2 + R(2), kSlow);
    s.Sound(eSound_PageTurn);
    // Half the visits go on to a second place and take prop 53 there. The single DropProp after
    // this block serves both ways through.
    if (CScript::R(100) < 50) {
        s.WalkTo(1842, 1006);
        s.Pose(10, 1 + R(2));
        s.Work(1 + R(2));
        s.HoldProp(53);
        s.Sound(s.Voice(kWhineyFemale, kWhineyMale));
        s.Sound(kRummaging);
        s.Work(1 + R(2));
        s.Anim("AbsolutelyNot", 2 + R(2), kSlow);
    }
    s.DropProp();
    s.Anim("StandStillNE", 2 + R(2), kSlow);
}

// Runs before any desk entry is claimed. Closing must come first, as it opens the room set aside
// by KeepForClosing; the commands after it then fit, and Start sets off the short queue of walk,
// work and refusal.
void FailedAttempt(CScript& s) {
    s.Closing();
    s.SetGameFlag(kFailedWorkFlag);
    s.SayNo();
    s.SpawnEffectAtSelf(kSmokePuff, -10, 0);
    s.PoseShakingHead(0, 3);
    s.StopSounds();
    s.ReleaseReservations();
    s.Start();
}

// 44
void ActivityWorkOnCareer(CVillager* v) {
    CScript s(v);
    // Counting one command per call, the successful end needs 9: screen off, three jumps, shift,
    // release, dirtiness, energy and hunger. A command added to either ending may mean raising
    // kEndCommands.
    s.KeepForClosing(kEndCommands);
    s.Caption(kCaption);
    CVillagerLinks::RequestTip(kWorkTip);
    // The desk is looked for before the roll but claimed only after it, so a failed attempt leaves
    // the desk unclaimed. A negative entry means no desk was free; it is tested after the roll, so
    // a failed roll takes precedence.
    const int entry = s.FindFreeEntry({SpotBlocks::kComputerDesks, eEntryStart::DeskParity});
    s.WalkToSpot(CScript::R(100) >= 50 ? eSpot::OfficeCabinet : eSpot::OfficeShelf76);
    s.Work(3);
    if (!v->career.RollWorkSuccess()) {
        FailedAttempt(s);
        return;
    }
    // With no desk free, the villager jumps and poses: no shift is worked and energy, hunger and
    // dirtiness stay as they were.
    if (entry < 0) {
        s.Jump(-1);
        s.Pose(16, 3);
        s.Start();
        return;
    }
    s.ClaimEntry(entry);
    // The block's first entry becomes desk 0 and the next one desk 1, the index used by kDeskRows
    // and kDeskRoutines.
    const int desk = entry - SpotBlocks::kComputerDesks.first;
    AtDesk(s, desk);
    s.Energy(-2);
    // The draw for Bookshelf is made only when the passes return 0, because && stops at a false
    // left side. Bookshelf then plays half the time.
    if (PushUpgradePasses(s, kOfficeEquipment, desk) == 0 && CScript::R(100) < 50) Bookshelf(s);

    // Only this desk's screen: the other desk may have someone at it.
    s.Closing();
    s.EffectOff(kDeskRows[desk].screenEffect);
    if (CScript::R(100) >= 50)
        JumpThrice(s);
    else
        s.Anim("Dance", 4);
    s.WorkShift();
    s.ReleaseReservations();
    s.Dirtiness(1);
    // Together with the 2 taken right after AtDesk, a completed cycle costs 4 energy.
    s.Energy(-2);
    s.Hunger(1);
    s.Start();
}

// Animation names used by the scripts above. The two chair names are not spelled out in any call,
// since AtDesk takes its sitting animation from kDeskRows.
const char* const kAnims[] = {"Sit In Chair NW", "Sit In Chair NE", "HeadUpOpenE",  "HeadUpOpenW",   "CheckingAbove",
                              "GettingNW",       "GettingNE",       "StandStillNE", "StandStillNW",  "ReachingSW",
                              "StandNEHeadMove", "Bend",            "SwingArm",     "StandNWHeadMove", "HeadUpOpenEW",
                              "HeadDownSW",      "Do The Monkey",   "AbsolutelyNot", "Dance"};
const int kStrings[] = {kCaption};
const int kSounds[] = {eSound_Femaleno_First, eSound_Femaleno2, eSound_Femaleno3, eSound_Femaleno4, eSound_Femaleno5,
                       eSound_Femaleno6, eSound_Femaleno7, eSound_Femaleno8, eSound_Femaleno9, eSound_Femaleno10,
                       eSound_Femaleno_Last, eSound_Maleno_First, eSound_Maleno2, eSound_Maleno3, eSound_Maleno4,
                       eSound_Maleno5, eSound_Maleno6, eSound_Maleno7, eSound_Maleno8, eSound_Maleno9,
                       eSound_Maleno_Last, eSound_Sweeping, eSound_Staple, kTyping, eSound_ButtonSwitch,
                       eSound_HmmFemale2, eSound_HmmFemale3, eSound_HmmMale1, eSound_HmmMale3, eSound_OfficeSounds,
                       eSound_RubberStamp, eSound_TakeOutTrash, eSound_DrawerClose, eSound_AhhDrinking, eSound_Blender,
                       eSound_OnOffSwitch, eSound_PageTurn, kRummaging, kWhineyFemale, kWhineyMale, kMarker};
const int kEffects[] = {36, 37};
const int kFloatingKinds[] = {kSmokePuff};
// The same item numbers as the rows of kOfficeEquipment, so an item added there belongs here too.
const int kItems[] = {237, 238, 240, 241, 242, 243, 244, 245};

}  // namespace

// The span refers to a constexpr array with static storage, so it stays valid for the whole run
// and the caller owns nothing.
std::span<const UpgradeRoutine> OfficeEquipmentRoutines() { return kOfficeEquipment; }

void RegisterHomeOfficeScripts(CActivityRegistrar& r) { r.Plain(eActivity_WorkOnCareer, ActivityWorkOnCareer); }

// A const at namespace scope is private to its source file by default; extern makes this one
// visible to others. The tables it refers to have internal linkage and are reached from outside
// only through it.
extern const CScriptUses kHomeOfficeScriptUses{.file = "home office",
                                               .anims = kAnims,
                                               .strings = kStrings,
                                               .sounds = kSounds,
                                               .effects = kEffects,
                                               .floatingKinds = kFloatingKinds,
                                               .items = kItems};
