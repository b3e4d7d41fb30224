// Repairs: leaking sinks, blocked toilets, broken showers, fires, the router and the
// computers, and the three stages of the ant spray.
//
// A malfunction ends only when its effect-off command runs, late in the queue: a fix that
// is interrupted before that leaves the malfunction on, and the next drop starts it again.
// No script here clears the queue.
#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"

namespace {

// The draw is made while the script is being built, not when the command plays, so a length such
// as 3 + R(3) is already fixed at 3, 4 or 5 when it is pushed.
inline int32_t R(int32_t n) { return CScript::R(n); }

// Speed for the urgent legs: fetching tools and reaching most of the broken things. Walks that
// leave the speed out, such as the short steps around a sink, go at the default pace.
constexpr int kRun = 350;
// The three tool ids are item numbers for CScript::Owns and are repeated in kItems at the end of
// the file. A further tool needs an entry there as well.
constexpr int kToolWall = 264;
constexpr int kBigToolBox = 262;
constexpr int kStarterToolBox = 265;  // fixed things never break again
constexpr int kRepairAchievement = 58;
// Raised by the last stage of the ant spray, whichever tools are owned. The other flags in this
// file are raised only with the starter tool box.
constexpr int kAntsFlag = 19;
constexpr int kPuff = 43;  // floating kinds
constexpr int kFoam = 11;

// Fetching the tools, from the best workshop upgrade owned.
void FetchTools(CScript& s, eSpot firstZone) {
    // The tool wall is tested first, so a player who owns both it and the big tool box sees the
    // wall used. Ownership is read while the script is built; buying an upgrade during the walk
    // does not redirect the villager.
    if (CScript::Owns(kToolWall)) {
        s.WalkToSpot(firstZone, kRun);
        s.Work(2);
        s.WalkToSpot(eSpot::ToolWall, kRun);
    } else if (CScript::Owns(kBigToolBox)) {
        s.WalkToSpot(firstZone, kRun);
        s.Work(2);
        s.WalkToSpot(eSpot::ToolBox, kRun);
    } else {
        // Without either upgrade firstZone is ignored and there is one walk and no searching, so
        // the value a caller passes matters only to owners of the wall or the big box.
        s.WalkToSpot(eSpot::WorkshopToolSide, kRun);
    }
}

// The reward of a fix; with the starter tool box the malfunction's flag keeps it away.
void CloseRepair(CScript& s, int flag) {
    // The shared ending of the sinks, toilets, showers and the laundry fire. The stove fire, the
    // router, the computers and the ants spell out their own endings, so a change to these rewards
    // does not reach them.
    s.AchievementProgress(kRepairAchievement);
    // The flag is raised only for owners of the starter tool box; for the others the repair counts
    // in the same way but the thing can break again. Each caller passes a number of its own, for
    // instance 8, 9 and 18 for the three bathroom sinks.
    if (CScript::Owns(kStarterToolBox)) s.SetGameFlag(flag);
    s.Dirtiness(4);
    s.Mood(1);
    s.Energy(-2);
}

// Pushes one Jump command for each jump, all of the same height; with times at 0 nothing is
// pushed.
void Jumps(CScript& s, int times, int32_t height) {
    for (int i = 0; i < times; ++i) s.Jump(height);
}

// A place of a fix: a walk-map spot code, or (code 0) a world point with random extents.
struct Place {
    // With a real spot code the four numbers are not read. With eSpot::None they are the point,
    // and rx and ry are the widths of the random range added to x and y.
    eSpot spot;
    int32_t x, rx, y, ry;
};

// Lets one script serve both a fixture that has a walk-map zone and one known only by coordinates,
// so FixToilet and FixShower need no branches of their own.
void WalkToPlace(CScript& s, const Place& p, int32_t speed = CScript::kWalkSpeed) {
    if (p.spot != eSpot::None) {
        s.WalkToSpot(p.spot, speed);
        return;
    }
    // An extent of 0 means an exact coordinate and skips the draw, so R is not asked for a number
    // out of none. The first place of the second shower, {1120, 28, 348, 18}, gives x from 1120 to
    // 1147 and y from 348 to 365; the second toilet is always at (1200, 375).
    const int32_t dx = p.rx > 0 ? R(p.rx) : 0;
    const int32_t dy = p.ry > 0 ? R(p.ry) : 0;
    s.WalkTo(p.x + dx, p.y + dy, speed);
}

// Wraps a zone as a Place. The zeros are only fillers, since WalkToPlace returns before it reads
// them; a call with eSpot::None would send the villager to (0, 0).
constexpr Place AtZone(eSpot zone) { return {zone, 0, 0, 0, 0}; }

// ---- Bathroom sinks (317, 318, 78) -----------------------------------------------------------

// Columns: first tool zone, sink zone, leak effect, flag, the second sink's extra bend.
struct SinkFix {
    eSpot toolSpot;
    eSpot spot;
    int leakEffect;
    int flag;
    bool extraBend;
};
// The leak effect and the flag belong together: the effect is what the script switches off, the
// flag is what CloseRepair raises for the same sink. Swapping them between rows would mend one
// sink and protect another.
constexpr SinkFix kSink1Fix{eSpot::WorkshopSide, eSpot::BathroomSink1, 28, 8, false};
constexpr SinkFix kSink2Fix{eSpot::WorkshopSide, eSpot::BathroomSink2, 29, 9, true};
constexpr SinkFix kSink3Fix{eSpot::WorkshopToolSide, eSpot::BathroomSink3, 74, 18, false};

// The end of a repair done: the tool put down, a happy jump or four, what was broken
// stops, the repair is closed and the villager sets off.
void FinishRepair(CScript& s, int brokenEffect, int flag) {
    // The effect goes off after the jumps and just before the reward, so a villager called away
    // while still celebrating has not finished the repair. Callers must have pushed the work
    // before this, because Start is the last call and nothing may follow it.
    s.DropProp();
    s.Pose(16, 1 + R(2));
    Jumps(s, 4, 10);
    s.EffectOff(brokenEffect);
    CloseRepair(s, flag);
    s.Start();
}

// One body for the three bathroom sinks, driven by the table row. It first works at the sink with
// prop 11, then makes three passes with prop 63, and only then stops the leak.
void FixBathroomSink(CVillager* v, const SinkFix& sink) {
    CScript s(v);
    s.Caption(eString_FixingSink);
    FetchTools(s, sink.toolSpot);
    s.Sound(eSound_DrawerClose);
    s.Work(3);
    s.HoldProp(11);
    s.WalkToSpot(sink.spot, kRun);
    s.Sound(eSound_Hammerwoodloop);
    s.Bend(3);
    // Only the second sink has this extra turn: it walks to the zone again and bends for 4 after
    // the first bend of 3. The other two go straight on to the work below.
    if (sink.extraBend) {
        s.WalkToSpot(sink.spot);
        s.Bend(4);
    }
    s.Work(3 + R(3));
    s.Sound(eSound_Testtube);
    s.DropProp();
    s.StopSounds();
    s.Pose(10, 1 + R(2));
    s.HoldProp(63);
    for (int i = 0; i < 3; ++i) {
        s.WalkToSpot(sink.spot);
        s.Anim("Bend", 2);
    }
    s.DropProp();
    // The ending is that of FinishRepair without the four jumps, which is why the steps are
    // written out here. The order is the same: prop down, effect off, reward, Start.
    s.Pose(16, 1 + R(2));
    s.EffectOff(sink.leakEffect);
    CloseRepair(s, sink.flag);
    s.Start();
}

void ActivityFixBathroomSink1(CVillager* v) { FixBathroomSink(v, kSink1Fix); }
void ActivityFixBathroomSink2(CVillager* v) { FixBathroomSink(v, kSink2Fix); }
void ActivityFixBathroomSink3(CVillager* v) { FixBathroomSink(v, kSink3Fix); }

// Follows the bathroom sinks step by step, but with its own split of the working time and with the
// jumps of FinishRepair at the end. The 31 and 10 passed there are this sink's leak effect and its
// flag.
void ActivityFixKitchenSink(CVillager* v) {
    CScript s(v);
    s.Caption(eString_FixingSink);
    FetchTools(s, eSpot::WorkshopSide);
    s.Sound(eSound_DrawerClose);
    s.Work(3);
    s.HoldProp(11);
    s.WalkToSpot(eSpot::KitchenSink, kRun);
    s.Sound(eSound_Hammerwoodloop);
    s.Bend(3);
    s.Sound(eSound_Testtube);
    s.Work(1 + R(2));
    s.DropProp();
    s.Work(3 + R(3));
    s.Pose(10, 1 + R(2));
    s.HoldProp(63);
    for (int i = 0; i < 3; ++i) {
        s.WalkToSpot(eSpot::KitchenSink);
        s.Anim("Bend", 2);
    }
    s.StopSounds();
    FinishRepair(s, 31, 10);
}

// ---- Toilets (321, 322) ----------------------------------------------------------------------

// Columns: the toilet, the place beside it, click effect, blocked effect, the sink spot
// where the hands are washed, flag.
struct ToiletFix {
    Place toilet;
    Place beside;
    int clickEffect;
    int blockedEffect;
    eSpot washSpot;
    int flag;
};
// The first toilet is reached through walk-map zones, the second through fixed points. With
// extents of 0 the second toilet's villager stands on exactly the same spot at each visit.
constexpr ToiletFix kToilet1Fix{AtZone(eSpot::ToiletDoor), AtZone(eSpot::Toilet), 59, 26, eSpot::BathroomSink1, 13};
constexpr ToiletFix kToilet2Fix{
    {eSpot::None, 1200, 0, 375, 0}, {eSpot::None, 1246, 0, 347, 0}, 60, 72, eSpot::BathroomSink3, 16};

// The order is tools, unblocking with prop 38, cleaning with prop 63, celebration, hand washing
// and reward. Both toilets share it, and WalkToPlace hides how each one is located.
void FixToilet(CVillager* v, const ToiletFix& t) {
    CScript s(v);
    s.Caption(eString_FixingToilet);
    FetchTools(s, eSpot::WorkshopToolSide);
    s.Work(2);
    s.Sound(eSound_Bush3);
    s.HoldProp(38);
    WalkToPlace(s, t.toilet);
    s.Work(2 + R(3));
    // This effect is not part of the malfunction: the script switches it on itself, and therefore
    // has to switch it off again next to the blocked effect below.
    s.EffectOn(t.clickEffect);
    s.Bend(2 + R(3));
    s.Work(1 + R(2));
    s.Sound(eSound_Toilet);
    s.Bend(1 + R(2));
    s.HoldProp(63);
    WalkToPlace(s, t.toilet);
    s.Anim("Bend", 2);
    WalkToPlace(s, t.beside);
    s.Sound(eSound_Beaker);
    s.Pose4(2);
    for (int i = 0; i < 2; ++i) {
        WalkToPlace(s, t.toilet);
        s.Anim("Bend", 2);
    }
    s.StopSounds();
    s.DropProp();
    // The blockage ends here, before the jumps and the hand washing, so a villager who is called
    // away from the sink does not leave the toilet blocked.
    s.EffectOff(t.blockedEffect);
    s.EffectOff(t.clickEffect);
    s.Pose(16, 1 + R(2));
    Jumps(s, 4, 10);
    // Prop 63 is taken up again for the washing and put down at the sink. Since this comes between
    // the jumps and CloseRepair, FinishRepair cannot be used as it stands.
    s.HoldProp(63);
    s.WalkToSpot(t.washSpot);
    s.Work(2 + R(4));
    s.DropProp();
    CloseRepair(s, t.flag);
    s.Start();
}

void ActivityFixToilet(CVillager* v) { FixToilet(v, kToilet1Fix); }
void ActivityFixBathroomToilet2(CVillager* v) { FixToilet(v, kToilet2Fix); }

// ---- Showers (319, 320) ----------------------------------------------------------------------

// Columns: the first and second places in the shower, the three bending places, the sink
// spot, broken effect, flag.
struct ShowerFix {
    Place first;
    Place second;
    // The number of entries is the number of cleaning passes, as FixShower loops over the whole
    // array. A row with fewer entries would leave zeroed places in it.
    Place turns[3];
    eSpot washSpot;
    int brokenEffect;
    int flag;
};
// The first shower makes its three passes on one zone, while the second goes front, inside, front.
// For the second, the inside pass draws x from 1145 to 1156 and y from 286 to 301.
constexpr ShowerFix kShower1Fix{AtZone(eSpot::ShowerFront),
                                AtZone(eSpot::Shower),
                                {AtZone(eSpot::ShowerFront), AtZone(eSpot::ShowerFront), AtZone(eSpot::ShowerFront)},
                                eSpot::BathroomSink1,
                                27,
                                14};
constexpr ShowerFix kShower2Fix{
    {eSpot::None, 1120, 28, 348, 18},
    {eSpot::None, 1145, 4, 286, 4},
    {{eSpot::None, 1120, 28, 348, 18}, {eSpot::None, 1145, 12, 286, 16}, {eSpot::None, 1120, 28, 348, 18}},
    eSpot::BathroomSink3,
    73,
    17};

// Two spells of work, at the front and then inside, each last 3 to 5, so the mending takes 6 to 10
// before the three cleaning passes begin.
void FixShower(CVillager* v, const ShowerFix& shower) {
    CScript s(v);
    s.Caption(eString_FixingShower);
    FetchTools(s, eSpot::WorkshopToolSide);
    s.Work(2);
    s.Sound(eSound_Bush3);
    s.HoldProp(38);
    WalkToPlace(s, shower.first, kRun);
    s.Sound(eSound_Shower);
    s.Work(3 + R(3));
    WalkToPlace(s, shower.second);
    s.Sound(eSound_Shower);
    s.Work(3 + R(3));
    s.HoldProp(63);
    for (const Place& turn : shower.turns) {
        WalkToPlace(s, turn);
        s.Anim("Bend", 2);
    }
    s.StopSounds();
    // Prop 63 is still in hand on this walk; FinishRepair puts it down at the sink, and the shower
    // stops being broken only there.
    s.WalkToSpot(shower.washSpot);
    FinishRepair(s, shower.brokenEffect, shower.flag);
}

void ActivityFixShower(CVillager* v) { FixShower(v, kShower1Fix); }
void ActivityFixBathroomShower2(CVillager* v) { FixShower(v, kShower2Fix); }

// ---- Fires (315, 323) ------------------------------------------------------------------------

void Foam(CScript& s, int32_t dx, int32_t dy) { s.SpawnEffectAtSelf(kFoam, dx, dy); }

// Runs without FetchTools, as the extinguisher has a place of its own. The fire's effect goes off
// straight after the second burst of foam, ahead of the bending and the jumps, so being called
// away during those does not bring the fire back.
void ActivityPutOutStoveFire(CVillager* v) {
    CScript s(v);
    s.Caption(eString_PuttingOutStoveFire);
    s.WalkToSpot(eSpot::Extinguisher, kRun);
    s.Bend(1);
    s.HoldProp(36);
    s.WalkToSpot(eSpot::Stove, kRun);
    s.Sound(eSound_Rain);
    s.Work(2);
    s.Sound(eSound_Rain);
    s.Bend(1);
    s.Sound(eSound_Rain);
    Foam(s, 0, -30);
    s.Work(3);
    Foam(s, 0, -30);
    // The stove fire also drives the ants off.
    for (int effect : {32, 77, 78, 79}) s.EffectOff(effect);
    // The rewards are those of CloseRepair, written out because the flag is raised here, near the
    // effects, and the rest follows the jumps. A change to the usual repair reward has to be
    // repeated here.
    if (CScript::Owns(kStarterToolBox)) s.SetGameFlag(11);
    s.StopSounds();
    s.Bend(4);
    s.Work(3 + R(3));
    s.DropProp();
    s.Pose(16, 1 + R(2));
    Jumps(s, 4, 10);
    s.Dirtiness(4);
    s.Mood(1);
    s.Energy(-2);
    s.AchievementProgress(kRepairAchievement);
    s.Start();
}

// Shares the extinguisher and the foam with the stove fire, but its effect goes off only after the
// jumps. A villager called away before that leaves the laundry burning.
void ActivityPutOutLaundryFire(CVillager* v) {
    CScript s(v);
    s.Caption(eString_FixingLaundryFire);
    s.WalkToSpot(eSpot::Extinguisher, kRun);
    s.Bend(1);
    s.HoldProp(36);
    s.WalkToSpot(eSpot::Washer, kRun);
    s.Sound(eSound_Rain);
    Foam(s, 0, -30);
    s.Work(3);
    Foam(s, 0, -30);
    s.Bend(4);
    s.Work(3 + R(3));
    s.Sound(eSound_Rain);
    s.DropProp();
    s.Pose(16, 1 + R(2));
    Jumps(s, 4, 10);
    s.EffectOff(33);
    CloseRepair(s, 12);
    s.Start();
}

// ---- Router and computers (324, 325) ---------------------------------------------------------

void ActivityFixRouter(CVillager* v) {
    // Needs no tools, and differs from the other repairs in its reward: mood rises by 3, no energy
    // is spent, no dirt is gained, and no flag is raised even with the starter tool box.
    CScript s(v);
    s.Caption(eString_FixingRouter);
    s.WalkToSpot(eSpot::Router);
    s.Work(3);
    s.Sound(eSound_OfficeSounds);
    s.Pose(13, 2 + R(3));
    s.Work(3);
    s.Sound(eSound_OfficeSounds);
    s.Pose(13, 3 + R(4));
    s.Sound(s.Voice(eSound_HmmFemale2, eSound_HmmMale1));
    s.Pose(13, 2 + R(3));
    s.WalkToSpot(eSpot::OfficeCabinet);
    s.PoseFacing(0, 1 + R(2), 3, 3);
    // The malfunction ends between two identical poses at the cabinet, so the router itself is
    // visited only at the start.
    s.EffectOff(23);
    s.PoseFacing(0, 1 + R(2), 3, 3);
    Jumps(s, 3, 10);
    s.AchievementProgress(kRepairAchievement);
    s.Mood(3);
    s.Start();
}

// A point beside a computer; a computer that cannot be found is not walked to.
ScriptPoint Beside(const ScriptPoint& computer, int32_t dx) {
    // The found mark is passed on unchanged, because the shifted numbers mean nothing without it.
    // For a computer at (500, 400), a dx of -35 gives (465, 430) and a dx of 35 gives (535, 430).
    return {computer.found, computer.x + dx, computer.y + 30};
}

void ActivityFixComputers(CVillager* v) {
    CScript s(v);
    // Each point is drawn once and kept, so later visits return to the same place beside the
    // computer instead of drawing another cell.
    const ScriptPoint a = Beside(CScript::RandomCellOf(eSpot::ComputerDesk1), -35);
    const ScriptPoint b = Beside(CScript::RandomCellOf(eSpot::ComputerDesk2), 35);
    s.Caption(eString_FixingComputer);
    s.WalkTo(a);
    s.Pose(13, 1 + R(2));
    s.Sound(eSound_ButtonKeypress);
    // Here the effects go the other way round: 37 and 36 are switched off at the start and on
    // again at the end. The work in between is done with both off.
    s.EffectOff(37);
    s.WalkTo(b);
    s.Pose(10, 1 + R(2));
    s.Sound(eSound_ButtonKeypress);
    s.EffectOff(36);
    for (int i = 0; i < 2; ++i) {
        // Each of the two rounds draws its own computer, so both may fall on the same one. The
        // pose has to go with the point: 13 beside the first, 10 beside the second.
        const bool atA = R(2) == 0;
        const ScriptPoint& at = atA ? a : b;
        const int pose = atA ? 13 : 10;
        s.WalkTo(at);
        s.Work(3);
        s.Pose(pose, 1 + R(2));
        s.Sound(eSound_Typing1);
        s.Pose(pose, 1 + R(2));
        s.WalkTo(at);
        s.Bend(3);
        s.Work(3);
    }
    s.WalkTo(a);
    s.Pose(13, 1 + R(2));
    s.Sound(eSound_ButtonKeypress);
    s.EffectOn(37);
    s.WalkTo(b);
    s.Pose(10, 1 + R(2));
    s.Sound(eSound_ButtonKeypress);
    s.EffectOn(36);
    Jumps(s, 4, 10);
    s.Mood(5);
    s.Start();
}

// ---- The ant spray (92, 79, 314) -------------------------------------------------------------

// Mixing the spray; 79 repeats it when an earlier mixing was cut short.
void MixAntSpray(CScript& s) {
    // Starts from the bench and takes up nothing, so it can follow the cupboard visit or stand
    // alone. The prop it puts down is the one held by ActivityPrepareAntSprayIngredient.
    s.WalkToSpot(eSpot::AntSprayBench);
    s.Bend(1);
    s.EffectOn(82);
    s.DropProp();
    s.Sound(eSound_DirtCrunch2);
    s.Sound(eSound_DirtCrunch2);
    s.Work(1 + R(2));
    s.Sound(eSound_BottleSounds01);
    s.Work(5 + R(5));
    Jumps(s, 2, 10);
    // Effect 83 comes on before 82 goes off, so there is no moment in the queue with neither. 82
    // stands for mixing under way and 83 for a mixture that is ready, which ActivityFinishAntSpray
    // later removes.
    s.EffectOn(83);
    s.EffectOff(82);
    s.Sound(s.Voice(eSound_FemaleEwww_01, eSound_HmmMale1));
}

void ActivityPrepareAntSprayIngredient(CVillager* v) {
    CScript s(v);
    s.Caption(eString_BehaviorPrepCinnamon);
    s.WalkToSpot(eSpot::KitchenCupboard2);
    s.Work(1);
    s.HoldProp(6);
    // The ingredient's effect goes off once the villager has prop 6 in hand, before the walk to
    // the bench. The resumed mixing therefore has no cupboard visit to repeat.
    s.EffectOff(81);
    s.Work(2);
    MixAntSpray(s);
    s.Start();
}

void ActivityResumeAntSprayMixing(CVillager* v) {
    CScript s(v);
    MixAntSpray(s);
    s.Start();
}

// Offsets are counted from the villager, so these puffs follow the script if a stop is moved.
// PuffAt takes world coordinates and would have to be moved by hand.
void PuffAtSelf(CScript& s, int32_t dx, int32_t dy) { s.SpawnEffectAtSelf(kPuff, dx, dy, 3); }
void PuffAt(CScript& s, int32_t x, int32_t y) { s.SpawnEffect(kPuff, x, y); }
// A puff at own position + (base + R(range), dy).
void PuffAround(CScript& s, int32_t range, int32_t base, int32_t dy) { PuffAtSelf(s, R(range) + base, dy); }

// One long queue in four parts: the last ingredient, the bottling, three spraying stops and the
// reward. Nothing branches on the way, and only lengths and puff offsets vary between runs.
void ActivityFinishAntSpray(CVillager* v) {
    CScript s(v);
    s.Caption(eString_BehaviorFinishAntSpray);
    // The last ingredient goes in.
    s.Bend(1);
    s.EffectOff(80);
    s.Work(2);
    s.HoldProp(78);
    s.WalkToSpot(eSpot::AntSprayBench);
    s.DropProp();
    s.Sound(eSound_DirtCrunch2);
    s.Work(1 + R(3));
    s.Sound(eSound_Brush);
    s.Work(1 + R(3));
    // Into the bottle.
    s.WalkToSpot(eSpot::ToolBox);
    s.Bend(1);
    s.Work(1 + R(3));
    s.HoldProp(51);
    s.WalkToSpot(eSpot::AntSprayBench);
    s.DropProp();
    s.EffectOn(84);
    s.Sound(eSound_Beaker);
    s.Work(1 + R(3));
    s.Sound(eSound_BottleSounds01);
    s.Work(3 + R(3));
    PuffAt(s, 1113, 1552);
    Jumps(s, 3, 10);
    s.EffectOff(83);
    s.EffectOff(84);
    // The first place.
    s.HoldProp(51);
    // The first stop. PuffAround(s, 5, -25, -30) draws a dx from -25 to -21, which from (1127,
    // 1313) lands at x 1102 to 1106 and y 1283.
    s.WalkTo(1127, 1313, kRun);
    s.Sound(eSound_Spray);
    s.Work(2);
    PuffAt(s, 1095, 1216);
    PuffAt(s, 1075, 1216);
    s.Sound(eSound_Spray);
    PuffAt(s, 1055, 1206);
    PuffAround(s, 5, -25, -30);
    PuffAround(s, 10, -35, -30);
    s.Sound(eSound_Spray);
    s.Sound(eSound_Cough2);
    s.Bend(2 + R(2));
    PuffAround(s, 5, -25, -30);
    s.Sound(eSound_Spray);
    s.Sound(eSound_Cough2);
    s.Work(2);
    PuffAt(s, 1095, 1216);
    PuffAt(s, 1075, 1216);
    s.Sound(eSound_Spray);
    s.Bend(2 + R(2));
    PuffAt(s, 1045, 1180);
    PuffAround(s, 5, -15, -30);
    Foam(s, 20, -10);
    PuffAround(s, 5, -25, -20);
    // The second place.
    s.WalkTo(1236, 1240, kRun);
    s.Work(2);
    s.Sound(eSound_Spray);
    PuffAround(s, 10, -35, -30);
    PuffAround(s, 10, -25, -30);
    PuffAtSelf(s, 0, -20);
    PuffAround(s, 5, -15, -30);
    s.Bend(2 + R(2));
    s.Sound(eSound_Spray);
    s.Work(3);
    s.Sound(eSound_Spray);
    PuffAt(s, 1231, 1156);
    PuffAround(s, 5, -15, -30);
    PuffAround(s, 10, -35, -30);
    PuffAround(s, 10, -45, -20);
    PuffAtSelf(s, 0, -20);
    s.Bend(2 + R(2));
    s.Sound(eSound_Spray);
    s.Sound(eSound_Cough1);
    // The third place.
    s.WalkTo(1296, 1210, kRun);
    s.Sound(eSound_Spray);
    s.Work(2);
    s.Sound(eSound_Spray);
    s.Bend(2 + R(2));
    PuffAround(s, 20, -10, -20);
    s.Sound(eSound_Spray);
    Foam(s, 0, -10);
    s.Work(2);
    PuffAt(s, 1284, 1156);
    PuffAround(s, 20, -40, -20);
    Foam(s, 0, -10);
    PuffAround(s, 20, -10, -20);
    PuffAtSelf(s, -50, -20);
    s.Bend(2 + R(2));
    s.Sound(eSound_Cough2);
    // The ants are gone.
    for (int effect : {77, 78, 79}) s.EffectOff(effect);
    s.StopSounds();
    s.Bend(4);
    s.Work(3 + R(3));
    s.DropProp();
    s.Pose(16, 1 + R(2));
    Jumps(s, 4, 10);
    s.Dirtiness(5);
    s.Mood(3);
    s.Energy(-5);
    // The flag is looked up while the script is built, and the call is left out when it is already
    // set.
    if (!CScript::GameFlag(kAntsFlag)) s.SetGameFlag(kAntsFlag);
    s.Start();
}

// These tables list by kind what the scripts above use, and nothing ties them to the calls. A new
// animation, caption, sound, effect, floating kind or item has to be added by hand.
const char* const kAnims[] = {"Bend"};
const int kStrings[] = {eString_BehaviorPrepCinnamon, eString_BehaviorFinishAntSpray, eString_PuttingOutStoveFire,
                        eString_FixingSink, eString_FixingRouter, eString_FixingComputer, eString_FixingToilet,
                        eString_FixingShower, eString_FixingLaundryFire};
const int kSounds[] = {eSound_Beaker, eSound_Bush3, eSound_Cough1, eSound_Cough2, eSound_Rain, eSound_DirtCrunch2,
                       eSound_Hammerwoodloop, eSound_Spray, eSound_Testtube, eSound_Toilet, eSound_Typing1,
                       eSound_HmmFemale2, eSound_HmmMale1, eSound_OfficeSounds, eSound_Shower, eSound_Brush,
                       eSound_ButtonKeypress, eSound_DrawerClose, eSound_FemaleEwww_01, eSound_BottleSounds01};
const int kEffects[] = {23, 26, 27, 28, 29, 31, 32, 33, 36, 37, 59, 60, 72, 73, 74, 77, 78, 79, 80, 81, 82, 83, 84};
const int kFloating[] = {kPuff, kFoam};
const int kItems[] = {kBigToolBox, kToolWall, kStarterToolBox};

}  // namespace

// The scripts sit in an unnamed namespace, so other files can reach them only through the pointers
// handed over here. A script left out of this list cannot be started from outside.
void RegisterRepairScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_FixBathroomSink3, ActivityFixBathroomSink3);
    r.Plain(eActivity_ResumeAntSprayMixing, ActivityResumeAntSprayMixing);
    r.Plain(eActivity_PrepareAntSprayIngredient, ActivityPrepareAntSprayIngredient);
    r.Plain(eActivity_FinishAntSpray, ActivityFinishAntSpray);
    r.Plain(eActivity_PutOutStoveFire, ActivityPutOutStoveFire);
    r.Plain(eActivity_FixKitchenSink, ActivityFixKitchenSink);
    r.Plain(eActivity_FixBathroomSink1, ActivityFixBathroomSink1);
    r.Plain(eActivity_FixBathroomSink2, ActivityFixBathroomSink2);
    r.Plain(eActivity_FixShower, ActivityFixShower);
    r.Plain(eActivity_FixBathroomShower2, ActivityFixBathroomShower2);
    r.Plain(eActivity_FixToilet, ActivityFixToilet);
    r.Plain(eActivity_FixBathroomToilet2, ActivityFixBathroomToilet2);
    r.Plain(eActivity_PutOutLaundryFire, ActivityPutOutLaundryFire);
    r.Plain(eActivity_FixRouter, ActivityFixRouter);
    r.Plain(eActivity_FixComputers, ActivityFixComputers);
}

// The extern is needed: a const at namespace scope is otherwise private to its file. The
// designated names must keep the order in which CScriptUses declares them.
extern const CScriptUses kRepairScriptUses{.file = "repairs",
                                           .anims = kAnims,
                                           .strings = kStrings,
                                           .sounds = kSounds,
                                           .effects = kEffects,
                                           .floatingKinds = kFloating,
                                           .items = kItems};
