// House construction: the crews that build the room expansions, the household watching
// them, gathering round a newly placed object and wishing for the rooms the house lacks.
#include <initializer_list>
#include <iterator>

#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "engine/kivStepList.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "world/theItemIds.h"

namespace {

// Writes the activity scripts around house construction: crews at work, the household watching
// them, admiring a placed object and wishing for rooms. Each script runs once, sets a caption and
// pushes walks, poses, animations and sounds through a CScript, and the queue plays them later.
// The ten crew scripts share BuildSite and differ only by a row of kCrews, while the watchers are
// written out one by one over small helpers such as Stroll, Reach and TurnsAbout. Variety comes
// from R, so the order of the draws is part of a script's behaviour. RegisterConstructionScripts
// binds the functions to activity ids, and the lists before it name the resources they use.
inline int32_t R(int32_t n) { return CScript::R(n); }

constexpr float kSlow = 0.02f;
constexpr float kLookingAroundSpeed = 0.06f;
constexpr int kFirstWorkerSlot = 30;  // the crew's first worker rings the bell
constexpr int kDoorbell = eSound_Doorbell_01;
constexpr int kPuff = 43;
// Room for the end of a worker's job: the site effect off, the celebration, the leaving.
constexpr int kWorkerClosing = 10;

// ---- The workers (326-335) --------------------------------------------------------------------

void SmokeBurst(CScript& s) {
    // The three puffs sit at the villager, to its left and to its right. They are three separate
    // phrases, so one burst takes three places in the queue, not one.
    s.SpawnEffectAtSelf(kPuff, 0, 0, 3);
    s.SpawnEffectAtSelf(kPuff, -50, -20, 3);
    s.SpawnEffectAtSelf(kPuff, 50, -20, 3);
}

// One step of a work turn.
enum class eStep : uint8_t {
    // The meaning of n depends on the step: a sound id here and for Mumble, a pose number for
    // Pose, and ignored by the other steps.
    Sound,      // sound n
    Mutter,     // sound 209 + R(2)
    Mumble,     // R(100) < 50: sound 209 + R(2), else sound n
    Work,       // work for 2 + R(3)
    Burst,      // smoke burst
    Pose,       // pose n for 2
    BendLong,   // bend for 3 + R(3)
    AnimBend,   // anim "Bend" for 2 + R(4)
    AnimSwing,  // anim "SwingArm" for 2 + R(4)
    AnimScrub,  // anim "Scrub" for 2 + R(4)
};
struct Step {
    // Steps that need no number leave n at 0, which is why kWork or kBurst can be written with the
    // step alone.
    eStep step;
    int n = 0;
};
using E = eStep;

// Adds 0 or 1 to the first mumble's id, so the two mumbles must keep neighbouring ids in the sound
// bank.
void Mutter(CScript& s) { s.Sound(eSound_MaleMumble1 + R(2)); }

// Turns one table step into phrases. Durations are drawn here, while the script is being written,
// so the same case gets new lengths on each turn; Work, for example, lasts 2 to 4 seconds.
void Do(CScript& s, const Step& st) {
    switch (st.step) {
    case E::Sound: s.Sound(st.n); break;
    case E::Mutter: Mutter(s); break;
    case E::Mumble:
        // Mumble draws twice when the first draw is below 50 (the second picks the voice) and once
        // otherwise, so the number of draws a case makes is not fixed.
        if (R(100) < 50)
            Mutter(s);
        else
            s.Sound(st.n);
        break;
    case E::Work: s.Work(2 + R(3)); break;
    case E::Burst: SmokeBurst(s); break;
    case E::Pose: s.Pose(st.n, 2); break;
    // Not the same as AnimBend: this is the built-in bend for 3 to 5 seconds, the other plays the
    // library's "Bend" at kSlow for 2 to 5.
    case E::BendLong: s.Bend(3 + R(3)); break;
    case E::AnimBend: s.Anim("Bend", 2 + R(4), kSlow); break;
    case E::AnimSwing: s.Anim("SwingArm", 2 + R(4), kSlow); break;
    case E::AnimScrub: s.Anim("Scrub", 2 + R(4), kSlow); break;
    }
}

// A work turn's case: its steps, in order (at most eight).
using WorkCase = kivStepList<Step, 8>;
// Packs the steps in the order given, as a constant expression, so the case tables are
// compile-time constants that BuildSite can walk with a range for.
template <class... S>
constexpr WorkCase Case(S... steps) {
    return MakeStepList<WorkCase>(steps...);
}

// These builders and constants let a case below read as its list of steps. Snd, Mumble and
// PoseFor2 carry a number; the constants are for steps without one.
constexpr Step Snd(int n) { return {E::Sound, n}; }
constexpr Step Mumble(int n) { return {E::Mumble, n}; }
constexpr Step PoseFor2(int n) { return {E::Pose, n}; }
constexpr Step kMutter{E::Mutter}, kWork{E::Work}, kBurst{E::Burst}, kBendLong{E::BendLong},
    kAnimBend{E::AnimBend}, kAnimSwing{E::AnimSwing}, kAnimScrub{E::AnimScrub};

// Indexed by the turn's draw 0..3, the same index as CrewRow::cases, so a crew without its own
// case for a draw falls back to the entry here with the same number.
constexpr WorkCase kStandard[4] = {
    Case(Snd(eSound_Hammerwoodloop), kWork, kBurst, Snd(eSound_Hammerwoodloop), PoseFor2(10)),
    Case(Snd(eSound_Sawing), PoseFor2(10), kBurst, Snd(eSound_Hammerwoodloop), kWork),
    Case(PoseFor2(13), Snd(eSound_Sanding), kWork, kBurst, Snd(eSound_Sawing), kBendLong),
    Case(PoseFor2(13), Snd(eSound_Scraping), kWork, kBurst, Snd(eSound_Sawing), PoseFor2(10)),
};

// The second case with the long bend played as the "Bend" animation.
constexpr WorkCase kBendAnimCase2 = Case(PoseFor2(13), Snd(eSound_Sanding), kWork, kBurst, Snd(eSound_Sawing), kAnimBend);

// Cases that replace a standard one for particular crews. The digit at the end of a name is the
// column of CrewRow::cases it is used in: kDeck1 stands in for kStandard[1], kNorth3 for
// kStandard[3].
constexpr WorkCase kDeck1 = Case(Snd(eSound_Sawing), PoseFor2(10), Mumble(eSound_Maleoh_First), kAnimBend, kBurst, Snd(eSound_Hammerwoodloop), kWork);
constexpr WorkCase kNorth1 = Case(Snd(eSound_Sawing), PoseFor2(10), kBurst, Snd(eSound_Hammerwoodloop), Mumble(eSound_Maleoh_First), kAnimBend);
constexpr WorkCase kNorth3 =
    Case(PoseFor2(13), Snd(eSound_Scraping), kWork, kBurst, Snd(eSound_Sawing), kMutter, kAnimBend, PoseFor2(10));
constexpr WorkCase kCentral0 = Case(Snd(eSound_Hammerwoodloop), kWork, Mumble(eSound_Maleoh_First), kAnimBend, kBurst, Snd(eSound_Hammerwoodloop), PoseFor2(10));
constexpr WorkCase kSmall0 = Case(Snd(eSound_Hammerwoodloop), kWork, Mumble(eSound_HmmMale6), kAnimBend, kBurst, Snd(eSound_Hammerwoodloop), PoseFor2(10));
constexpr WorkCase kBedroom2_0 = Case(Snd(eSound_Hammerwoodloop), Mumble(eSound_HmmMale6), kWork, kBurst, Snd(eSound_Hammerwoodloop), PoseFor2(10));
// The second bathroom is the one crew that replaces all four cases, so changes to kStandard do not
// reach it.
constexpr WorkCase kBath0 = Case(Snd(eSound_Hammerwoodloop), kWork, kBurst, Snd(eSound_Hammerwoodloop), kMutter, PoseFor2(10));
constexpr WorkCase kBath1 = Case(Snd(eSound_Sawing), PoseFor2(10), kBurst, Snd(eSound_Hammerwoodloop), kAnimSwing);
constexpr WorkCase kBath2 =
    Case(PoseFor2(13), Snd(eSound_Sanding), kWork, Mumble(eSound_Maleoh_First), kAnimSwing, kBurst, Snd(eSound_Sawing), kBendLong);
constexpr WorkCase kBath3 = Case(PoseFor2(13), Snd(eSound_Scraping), kWork, kBurst, kAnimScrub, kMutter, PoseFor2(10));
constexpr WorkCase kWest0 = Case(Snd(eSound_Hammerwoodloop), kWork, kBurst, Snd(eSound_Sanding), kAnimScrub, kMutter, PoseFor2(10));
constexpr WorkCase kWest1 = Case(Snd(eSound_Sawing), PoseFor2(10), kBurst, Snd(eSound_Hammerwoodloop), kAnimSwing, kWork);
constexpr WorkCase kWest3 =
    Case(PoseFor2(13), Snd(eSound_Scraping), kWork, kMutter, kBurst, kAnimBend, Snd(eSound_Sawing), PoseFor2(10));
constexpr WorkCase kRenovate0 = Case(Snd(eSound_Hammerwoodloop), kMutter, kWork, kBurst, Snd(eSound_Hammerwoodloop), PoseFor2(10));
constexpr WorkCase kRenovate2 = Case(PoseFor2(13), Snd(eSound_Sanding), kAnimBend, kBurst, Snd(eSound_Sawing), kBendLong);
constexpr WorkCase kRenovate3 = Case(PoseFor2(13), Snd(eSound_Scraping), kWork, kBurst, Snd(eSound_Sawing), kMutter, PoseFor2(10));

// Columns: activity id, site zone, site effect, then the four cases (nullptr: standard).
struct CrewRow {
    // Matches the activity number of the script using the row, but Build finds rows by position
    // and not by this value.
    int id;
    eSpot siteZone;
    int siteEffect;
    // Pointers to the constants above. A nullptr is a normal value here and selects the standard
    // case of the same index.
    const WorkCase* cases[4];
};
// Build<Row> addresses these rows by position, so inserting or moving a row changes which site
// every later script builds. The site effects do not simply follow the ids: 334 has effect 70 and
// 335 has 69.
constexpr CrewRow kCrews[] = {
    {326, eSpot::FrontPorchRing, 61, {nullptr, &kDeck1, nullptr, nullptr}},
    {327, eSpot::LivingRoomRing, 62, {nullptr, &kNorth1, nullptr, &kNorth3}},
    {328, eSpot::DiningRoomRing, 63, {&kCentral0, nullptr, nullptr, nullptr}},
    {329, eSpot::MasterBedroomRing, 64, {&kSmall0, nullptr, &kBendAnimCase2, nullptr}},
    {330, eSpot::EastBedroomRing, 65, {nullptr, nullptr, &kBendAnimCase2, nullptr}},
    {331, eSpot::KidsRoomRing, 66, {&kBedroom2_0, nullptr, &kBendAnimCase2, nullptr}},
    {332, eSpot::SecondBathroomRing, 67, {&kBath0, &kBath1, &kBath2, &kBath3}},
    {333, eSpot::LaundryRing, 68, {&kWest0, &kWest1, nullptr, &kWest3}},
    {334, eSpot::RearDeckRing, 70, {nullptr, nullptr, nullptr, nullptr}},
    {335, eSpot::WestBedroomRing, 69, {&kRenovate0, nullptr, &kRenovate2, &kRenovate3}},
};

// A visitor's whole job. The spawner starts the head command itself.
void BuildSite(CVillager* v, const CrewRow& crew) {
    // The order matters: the kept room is set before the first push, so that a full queue can cut
    // the work short but not the ending.
    CScript s(v);
    s.Caption(eString_DoingConstruction);
    CScript::SetConstructionWorker(s.Slot());
    // The ending below pushes at most nine phrases (effect, household, animation, optional yay,
    // two jumps, walk, release, despawn), so ten places cover it. Raise kWorkerClosing when adding
    // to it.
    s.KeepForClosing(kWorkerClosing);
    s.WalkToSpot(eSpot::Entrance);
    // Only the worker in slot 30 rings, so a crew arriving together is announced by a single bell.
    if (s.Slot() == kFirstWorkerSlot) s.Sound(kDoorbell);
    s.Pose(0, 3);
    s.StopSounds();
    // Four turns, each with its own draw, so a case may repeat. The longest cases have eight
    // steps, one of them a burst of three, so a turn pushes at most 1 + 3 + 1 + 10 + 1 = 16
    // phrases and the four together 64.
    for (int turn = 0; turn < 4; ++turn) {
        s.WalkToSpot(crew.siteZone);
        SmokeBurst(s);
        s.Work(2 + R(3));
        // Drawn after the duration of the opening work and before the steps' own draws. With crew
        // 326, a draw of 1 plays kDeck1 and a draw of 0 plays kStandard[0].
        const int which = R(4);
        const WorkCase& c = crew.cases[which] ? *crew.cases[which] : kStandard[which];
        for (const Step& step : c) Do(s, step);
        // Ends the sounds the case started, such as the hammering loop, before the walk of the
        // next turn.
        s.StopSounds();
    }
    // From here the phrases may use the places kept above. Whatever must happen for the site and
    // the worker to be released belongs after this line.
    s.Closing();
    s.EffectOff(crew.siteEffect);
    s.HouseholdActivity(eActivity_CelebrateUpgrade);
    // Lasts 4 to 11 seconds, at three times the speed used for the work animations.
    s.Anim("LookingAround", 4 + R(8), kLookingAroundSpeed);
    if (R(100) < 20) s.Sound(eSound_MaleYay1);
    s.Jump(12);
    s.Jump(12);
    s.WalkTo(1707, 1744);
    // The release comes before Despawn because Despawn ends the visitor's part; commands queued
    // behind it could not be counted on.
    s.ReleaseReservations();
    s.Despawn();
}

// The row is a template argument, so each crew gets its own plain function with the signature the
// registrar takes, without a parameter to carry the row.
template <int Row>
void Build(CVillager* v) {
    BuildSite(v, kCrews[Row]);
}
// The scripts by their names; each is the crew table's row.
void ActivityBuildDeck(CVillager* v) { Build<0>(v); }
// The number has to agree with both the row order of kCrews and the id this function is registered
// under.
void ActivityBuildLargeNorthRoom(CVillager* v) { Build<1>(v); }
void ActivityBuildLargeCentralRoom(CVillager* v) { Build<2>(v); }
void ActivityBuildSmallCentralRoom(CVillager* v) { Build<3>(v); }
void ActivityBuildBedroom1(CVillager* v) { Build<4>(v); }
void ActivityBuildBedroom2(CVillager* v) { Build<5>(v); }
void ActivityBuildSecondBathroom(CVillager* v) { Build<6>(v); }
void ActivityBuildWestAuxiliaryRoom(CVillager* v) { Build<7>(v); }
void ActivityBuildRearDeck(CVillager* v) { Build<8>(v); }
void ActivityRenovateWestRoom(CVillager* v) { Build<9>(v); }

// ---- Watching the workers (336-345) ----------------------------------------------------------

constexpr int kWatching = eString_BehaviorWatchWorkers;

// Offsets are only added, so (x, y) is the upper left corner of the area, unlike WalkNear, whose
// box is centred. With x = 1606 and rx = 12 the target lies in 1606..1617. The locals fix the x
// draw before the y draw, and the point is not checked for being free.
void WalkAround(CScript& s, int32_t x, int32_t rx, int32_t y, int32_t ry) {
    const int32_t dx = R(rx);
    const int32_t dy = R(ry);
    s.WalkTo(x + dx, y + dy);
}
// Shorthand for the watchers' animations, which all run at kSlow rather than the phrase layer's
// default speed of 0.
void Anim(CScript& s, const char* name, uint32_t seconds) { s.Anim(name, seconds, kSlow); }
// Sound f for a female villager, m for a male one.
void Voice(CScript& s, int female, int male) { s.Sound(s.Voice(female, male)); }

// Stays where it stands, or sits down on whatever is there, half and half.
void SitOrStand(CScript& s, uint32_t base, int32_t range) {
    // Both branches draw a length after the coin toss, so the helper makes two draws either way.
    // With base 4 and range 6 it lasts 4 to 9 seconds.
    if (R(100) < 50)
        Anim(s, "Sit In Chair NE", base + R(range));
    else
        s.Pose(0, base + R(range));
}

// A place a watcher strolls to, give or take two pixels.
struct Spot {
    int32_t x, y;
};
// A range of 2 moves each coordinate by 0 or 1, enough to keep repeated visits from ending on
// exactly the same pixel.
void Stroll(CScript& s, Spot p) { WalkAround(s, p.x, 2, p.y, 2); }
// Between the two places and back, twice.
void Pace(CScript& s, Spot a, Spot b) {
    // Pushes four walks with no pause between them and leaves the villager at b, which matters for
    // whatever the caller poses next.
    for (int i = 0; i < 2; ++i) {
        Stroll(s, a);
        Stroll(s, b);
    }
}
// Up to the left, a stance, up to the right.
void LookTheWorkOver(CScript& s) {
    Anim(s, "StandNWHeadMove", 16 + R(8));
    s.Pose(13, 10 + R(5));
    Anim(s, "StandNEHeadMove", 16 + R(8));
}
// A stance, then a look up to the left.
void StandAndLookUp(CScript& s, uint32_t base, int32_t range) {
    s.Pose(13, base + R(range));
    Anim(s, "StandNWHeadMove", 10 + R(8));
}

// One move of a watcher: an animation, a pose (no animation), or nothing (pose -1).
struct Move {
    const char* anim;
    int pose;
    uint32_t base;  // seconds: base + R(range)
    int32_t range;
};
// DoMove tests the animation first, so the pose of 0 filled in here is not used.
constexpr Move Look(const char* anim, uint32_t base, int32_t range) { return {anim, 0, base, range}; }
constexpr Move Stance(int pose, uint32_t base, int32_t range) { return {nullptr, pose, base, range}; }
// A pose of -1 with no animation makes DoMove skip the move entirely. It lets a row of kReach...
// have fewer moves than the others.
constexpr Move kNoMove{nullptr, -1, 0, 0};
void DoMove(CScript& s, const Move& m) {
    // The animation wins over the pose. For kNoMove neither branch runs, so its range of 0 is
    // never handed to R.
    if (m.anim)
        Anim(s, m.anim, m.base + R(m.range));
    else if (m.pose >= 0)
        s.Pose(m.pose, m.base + R(m.range));
}

// The five ways a watcher reaches up at the work, by the room's side. Columns: the two
// moves of the first way; the moves before and after the hum of the second; the reach
// animation and its other hand; the seconds of a single reach, then of the two reaches
// (each + R(6)).
struct ReachRow {
    // Both moves are played in order when the first way is drawn; kNoMove in the second place
    // makes it a single stance.
    Move stance[2];
    Move beforeHum, afterHum;
    const char* reach;
    const char* otherReach;
    uint32_t single, first, second;
};
// Bedroom 2 and the second bathroom face north; the west rooms south.
constexpr ReachRow kReachNorth{{Stance(13, 10, 8), Stance(10, 6, 3)}, Look("StandNEHeadMove", 4, 8), Stance(13, 10, 5), "ReachingNW", "ReachingNE", 10, 8, 6};
constexpr ReachRow kReachWestRoom{{Stance(12, 10, 8), Stance(11, 6, 3)}, Stance(12, 10, 10), Stance(12, 6, 3), "ReachingSW", "ReachingSE", 10, 8, 6};
// Shorter than the other two rows: one stance instead of two, nothing after the hum, and reaches
// of 4 to 9 seconds.
constexpr ReachRow kReachWestAuxiliary{{Stance(12, 6, 3), kNoMove}, Stance(12, 6, 3), kNoMove, "ReachingSW", "ReachingSE", 4, 4, 4};

void Reach(CScript& s, const ReachRow& r) {
    // Each way has one chance in five. The third looks up the same way for every room and takes
    // nothing from the row.
    switch (R(5)) {
    case 0:
        DoMove(s, r.stance[0]);
        DoMove(s, r.stance[1]);
        break;
    case 1:
        DoMove(s, r.beforeHum);
        Voice(s, eSound_HmmFemale2, eSound_HmmMale3);
        DoMove(s, r.afterHum);
        break;
    case 2: Anim(s, "CheckingAbove", 4 + R(6)); break;
    case 3: Anim(s, r.reach, r.single + R(6)); break;
    default:
        // The default is a draw of 4: one hand, then the other, each with its own drawn length.
        Anim(s, r.reach, r.first + R(6));
        Anim(s, r.otherReach, r.second + R(6));
        break;
    }
}

// Stances taken about a box in turn, walking to a free point of it before each.
struct Turn {
    int pose;
    uint32_t base;  // seconds: base + R(range)
    int32_t range;
};
// Works through the turns in the order listed. If no free point is found the walk is left out, but
// the pose is still pushed, so the villager takes it where it stands.
void TurnsAbout(CScript& s, ScriptBox box, std::initializer_list<Turn> turns) {
    for (const Turn& t : turns) {
        s.WalkNear(box.x, box.y, box.w, box.h);
        s.Pose(t.pose, t.base + R(t.range));
    }
}

// A fixed round of places; chance only changes lengths, exact points and whether the villager
// sits. WalkNear is used where a free point is wanted, WalkAround where the place itself matters.
void ActivityWatchDeckWorkers(CVillager* v) {
    CScript s(v);
    s.Caption(kWatching);
    s.WalkNear(1575, 1593, 120, 56);
    Anim(s, "StandNEHeadMove", 2 + R(4));
    s.WalkNear(1575, 1593, 120, 56);
    s.Pose(10, 10 + R(12));
    WalkAround(s, 1515, 120, 1565, 56);
    s.PoseHead(0, 10 + R(12), 0);
    WalkAround(s, 1606, 12, 1619, 12);
    SitOrStand(s, 4, 6);
    s.WalkNear(1575, 1593, 120, 56);
    s.PoseHead(0, 10 + R(12), 0);
    WalkAround(s, 1612, 12, 1420, 12);
    Anim(s, "CheckingAbove", 2 + R(4));
    s.PoseHead(0, 5 + R(6), 0);
    s.Start();
}

void ActivityWatchLargeNorthRoomWorkers(CVillager* v) {
    CScript s(v);
    s.Caption(kWatching);
    // The branches may leave the villager at different places, but the walks to b and then a after
    // the switch bring every variant to the same ending.
    constexpr Spot a{625, 1037}, b{662, 1068};
    Stroll(s, a);
    s.Pose(16, 16 + R(12));
    switch (R(5)) {
    case 0:
        s.Pose(13, 10 + R(8));
        Stroll(s, a);
        break;
    case 1: LookTheWorkOver(s); break;
    case 2:
        Stroll(s, b);
        Anim(s, "StandNWHeadMove", 16 + R(8));
        Stroll(s, a);
        Anim(s, "StandNWHeadMove", 16 + R(8));
        break;
    case 3: StandAndLookUp(s, 12, 8); break;
    default:
        Stroll(s, a);
        Anim(s, "StandStillNW", 10 + R(8));
        break;
    }
    Stroll(s, b);
    s.Pose(16, 12 + R(3));
    Stroll(s, a);
    s.Pose(13, 12 + R(3));
    s.Start();
}

void ActivityWatchLargeCentralRoomWorkers(CVillager* v) {
    CScript s(v);
    s.Caption(kWatching);
    // Here no walk follows the switch: the last two poses are taken at b after cases 0, 2 and the
    // default, and at the first place (972, 1163) after cases 1 and 3.
    constexpr Spot a{1038, 1123}, b{1117, 1073};
    Stroll(s, {972, 1163});
    s.Pose(16, 16 + R(10));
    switch (R(5)) {
    case 0:
        s.Pose(13, 9 + R(5));
        Stroll(s, a);
        Stroll(s, b);
        break;
    case 1: LookTheWorkOver(s); break;
    case 2:
        s.Pose(13, 9 + R(5));
        Stroll(s, a);
        s.Pose(13, 9 + R(5));
        Stroll(s, b);
        s.Pose(16, 16 + R(10));
        break;
    case 3: StandAndLookUp(s, 9, 5); break;
    default: Pace(s, a, b); break;
    }
    s.Pose(16, 9 + R(5));
    s.Pose(0, 9 + R(5));
    s.Start();
}

void ActivityWatchSmallCentralRoomWorkers(CVillager* v) {
    CScript s(v);
    s.Caption(kWatching);
    constexpr Spot a{881, 782}, b{946, 745};
    Stroll(s, a);
    s.Pose(16, 12 + R(12));
    Stroll(s, b);
    s.Pose(16, 12 + R(12));
    // The villager is at b at this point, so the variants that move start by going to a. Case 2
    // ends at a, the others at b, and the last pose is taken there.
    switch (R(5)) {
    case 0: Pace(s, a, b); break;
    case 1: LookTheWorkOver(s); break;
    case 2:
        Stroll(s, a);
        Anim(s, "StandNWHeadMove", 10 + R(8));
        Stroll(s, b);
        Anim(s, "StandNEHeadMove", 10 + R(8));
        Stroll(s, a);
        Anim(s, "StandNWHeadMove", 8 + R(8));
        break;
    case 3: StandAndLookUp(s, 8, 5); break;
    default:
        Stroll(s, a);
        Anim(s, "StandNWHeadMove", 8 + R(8));
        Stroll(s, b);
        Anim(s, "StandNEHeadMove", 8 + R(8));
        break;
    }
    s.Pose(0, 12 + R(8));
    s.Start();
}

void ActivityWatchBedroom1Workers(CVillager* v) {
    CScript s(v);
    s.Caption(kWatching);
    s.WalkNear(1198, 957, 72, 36);
    s.Pose(16, 6 + R(3));
    s.WalkNear(1198, 957, 72, 36);
    s.Pose(10, 6 + R(3));
    WalkAround(s, 1203, 2, 951, 2);
    Anim(s, "StandNEHeadMove", 2 + R(4));
    WalkAround(s, 1125, 2, 900, 2);
    // Sits or stands for 6 to 13 seconds; the steps after it walk away again, so either outcome
    // fits.
    SitOrStand(s, 6, 8);
    WalkAround(s, 1203, 2, 951, 2);
    s.PoseHead(0, 12 + R(10), 0);
    WalkAround(s, 1247, 2, 884, 2);
    Anim(s, "CheckingAbove", 2 + R(4));
    s.PoseHead(0, 5 + R(6), 0);
    s.WalkNear(1198, 957, 72, 36);
    s.Pose(0, 6 + R(3));
    s.Start();
}

void ActivityWatchBedroom2Workers(CVillager* v) {
    CScript s(v);
    s.Caption(kWatching);
    // Each triple is pose, base and range: {16, 12, 8} holds pose 16 for 12 to 19 seconds.
    TurnsAbout(s, {1191, 652, 46, 38}, {{16, 12, 8}, {10, 10, 6}, {0, 10, 6}});
    Reach(s, kReachNorth);
    WalkAround(s, 1236, 12, 575, 12);
    s.Pose(13, 9 + R(5));
    WalkAround(s, 1274, 12, 550, 12);
    s.Pose(13, 9 + R(5));
    s.Start();
}

void ActivityWatchSecondBathroomWorkers(CVillager* v) {
    CScript s(v);
    s.Caption(kWatching);
    TurnsAbout(s, {984, 528, 60, 38}, {{16, 16, 3}, {10, 16, 3}, {0, 16, 3}});
    Reach(s, kReachNorth);
    WalkAround(s, 1061, 12, 444, 12);
    Anim(s, "ReachingNW", 12 + R(6));
    Voice(s, eSound_FemaleYay1, eSound_MaleYay1);
    s.Start();
}

void ActivityWatchWestAuxiliaryRoomWorkers(CVillager* v) {
    CScript s(v);
    s.Caption(kWatching);
    // The lambdas only shorten the repeated places. Every call draws a new point, so two calls in
    // a row usually give two different targets.
    auto near = [&] { s.WalkNear(704, 1538, 68, 50); };
    auto spot = [&] { WalkAround(s, 698, 2, 1576, 2); };
    near();
    s.Pose(16, 5 + R(8));
    spot();
    s.PoseHead(0, 6 + R(10), 2);
    Reach(s, kReachWestAuxiliary);
    near();
    s.Pose(12, 10 + R(12));
    spot();
    s.Pose(16, 10 + R(12));
    near();
    near();
    s.PoseHead(0, 6 + R(3), 2);
    WalkAround(s, 644, 12, 1627, 12);
    Anim(s, "CheckingAbove", 4 + R(6));
    s.Start();
}

void ActivityWatchRearDeckWorkers(CVillager* v) {
    CScript s(v);
    s.Caption(kWatching);
    // The whole activity is these six turns about one box, without a Reach.
    TurnsAbout(s, {266, 664, 118, 66}, {{16, 6, 3}, {11, 6, 8}, {0, 10, 8}, {16, 6, 3}, {11, 16, 3}, {0, 6, 3}});
    s.Start();
}

void ActivityWatchWestRoomRenovation(CVillager* v) {
    CScript s(v);
    s.Caption(kWatching);
    s.WalkNear(837, 1256, 96, 52);
    s.Pose(16, 6 + R(3));
    WalkAround(s, 808, 2, 1248, 2);
    Reach(s, kReachWestRoom);
    s.Pose(16, 10 + R(8));
    WalkAround(s, 808, 2, 1248, 2);
    s.Pose(16, 10 + R(8));
    WalkAround(s, 826, 2, 1231, 2);
    WalkAround(s, 694, 12, 1305, 12);
    Anim(s, "Cheer", 4 + R(6));
    s.Start();
}

// Columns: activity id, script.
struct WatchRow {
    int id;
    CActivityTable::Script script;
};
// One row per watching activity, registered in a loop, so a new watcher needs its script and a row
// here.
constexpr WatchRow kWatchers[] = {
    {eActivity_WatchDeckWorkers, ActivityWatchDeckWorkers},
    {eActivity_WatchLargeNorthRoomWorkers, ActivityWatchLargeNorthRoomWorkers},
    {eActivity_WatchLargeCentralRoomWorkers, ActivityWatchLargeCentralRoomWorkers},
    {eActivity_WatchSmallCentralRoomWorkers, ActivityWatchSmallCentralRoomWorkers},
    {eActivity_WatchBedroom1Workers, ActivityWatchBedroom1Workers},
    {eActivity_WatchBedroom2Workers, ActivityWatchBedroom2Workers},
    {eActivity_WatchSecondBathroomWorkers, ActivityWatchSecondBathroomWorkers},
    {eActivity_WatchWestAuxiliaryRoomWorkers, ActivityWatchWestAuxiliaryRoomWorkers},
    {eActivity_WatchRearDeckWorkers, ActivityWatchRearDeckWorkers},
    {eActivity_WatchWestRoomRenovation, ActivityWatchWestRoomRenovation},
};

// ---- A newly placed object (346) -------------------------------------------------------------

// The parameter block: {left, top, right, bottom, facing}.
void ActivityWatchArranging(CVillager* v, CActivityParam parameter) {
    CScript s(v);
    s.Caption(eString_AdmiringStuff);
    int32_t left, top, right, bottom;
    // The rectangle comes from the caller and is used only after passing the check. Otherwise the
    // walk is skipped and the villager admires from where it stands.
    if (ScriptParam::Rect(parameter, 1, &left, &top, &right, &bottom)) {
        // Half the size serves twice, as the way to the centre and as the size of the search. Left
        // 100 and right 180 give hw = 40, so the search is around x = 140 with width 40, and the
        // villager ends up near the middle.
        const int32_t hw = (right - left) / 2;
        const int32_t hh = (bottom - top) / 2;
        s.WalkTo(CScript::FreePointNear(left + hw, top + hh, hw, hh, false, true, 0));
    }
    Voice(s, eSound_Ohwoman2, eSound_Ohman7);
    const int32_t facing = parameter.words[4];
    // For a facing of zero or more this picks one of the poses 10..13: facing 2 gives 12, and 6
    // gives 12 again.
    const int pose = facing % 4 + 10;
    s.Pose(pose, 4 + R(3));
    s.Pose(0, 2 + R(3));
    s.Pose(pose, 3 + R(3));
    s.Start();
}

// ---- Wishes (347-354) ------------------------------------------------------------------------

void LookAtWestWall(CScript& s) {
    Anim(s, "FaceWest", 2 + R(4));
    Anim(s, "HeadDownSW", 2 + R(4));
    Anim(s, "FaceWest", 2 + R(4));
}

// The rooms a household may lack, in the order they are wished for. Columns: the room's
// store item, the chance of the wish (%), where the wish is made (looking at the west wall
// or up), and a second place walked to after it (none: x 0), looked up at or not.
struct MissingRoom {
    int item;
    int chance;
    Spot at;
    bool westWall;
    // The x of 0 serves as the mark for "no second place", so a real one needs a nonzero x.
    Spot then;
    bool lookThen;
};
// Rooms are tried in order and the first success ends the search, so the chances are not shares of
// the whole. With all five missing they come to 20, 16, 19.2, 17.92 and 13.44 %, and in the
// remaining 13.44 % no room is chosen.
constexpr MissingRoom kMissingRooms[] = {
    {227, 20, {807, 1256}, true, {0, 0}, false},
    {233, 20, {620, 1031}, false, {0, 0}, false},
    {232, 30, {1007, 1134}, false, {1070, 1092}, true},
    {229, 40, {1200, 941}, false, {0, 0}, false},
    {228, 50, {900, 765}, false, {945, 738}, false},
};

void GazeUp(CScript& s) { Anim(s, "StandNWHeadMove", 10 + R(8)); }
void WalkAbout(CScript& s, Spot p) { WalkAround(s, p.x, 6, p.y, 6); }

// The room still missing whose draw comes up first; false when none did.
bool WishForAMissingRoom(CScript& s) {
    for (const MissingRoom& room : kMissingRooms) {
        // The ownership test comes first and short-circuits, so an owned room costs no draw.
        if (CScript::Owns(room.item) || R(100) >= room.chance) continue;
        WalkAbout(s, room.at);
        if (room.westWall)
            LookAtWestWall(s);
        else
            GazeUp(s);
        if (room.then.x) {
            WalkAbout(s, room.then);
            if (room.lookThen) GazeUp(s);
        }
        return true;
    }
    return false;
}

constexpr int kWishCaptions[] = {eString_WishingForBedroom, eString_WishingForLivingRoom,
                                 eString_WishingForChildrenRoom, eString_WishingForMovieRoom,
                                 eString_WishingForLaundryRoom, eString_WishingForClosetRoom,
                                 eString_WishingForExerciseRoom, eString_WishingForDiningRoom};

void ActivityWishForRooms(CVillager* v) {
    CScript s(v);
    s.Caption(eString_WishingForFixedRoom);
    // Reaching the inside means that no room was chosen, either because all five are owned or
    // because every draw failed. Item 226 then decides: if it is lacking, its place is visited
    // without a draw.
    if (!WishForAMissingRoom(s)) {
        if (CScript::Owns(226)) {
            // Nothing left to wish for: the queue is emptied and the script leaves without Start.
            s.ClearQueue();
            return;
        }
        WalkAbout(s, {696, 1589});
        LookAtWestWall(s);
    }
    Voice(s, eSound_HmmFemale3, eSound_HmmMale3);
    // Replaces the caption set at the top. The text is drawn on its own and does not depend on the
    // place chosen above.
    s.Caption(kWishCaptions[R(8)]);
    GazeUp(s);
    s.Start();
}

void ActivityWishSecondBathroom(CVillager* v) {
    CScript s(v);
    // Ownership changes only the caption; the walk and the look are the same in both cases.
    s.Caption(CScript::Owns(eItem_SecondBathroom) ? eString_BehaviorSmellRoom : eString_WishingForSecondBathroom);
    s.WalkNear(1201, 644, 12, 12);
    Anim(s, "StandNEHeadMove", 10 + R(8));
    s.Start();
}

void ActivityWishDeck(CVillager* v) {
    CScript s(v);
    s.Caption(CScript::Owns(225) ? eString_BehaviorGetFreshAir : eString_WishingForPorch);
    // Two walks with no pause, a short stroll from one box to the next.
    s.WalkNear(1577, 1538, 12, 12);
    s.WalkNear(1619, 1562, 12, 12);
    s.Start();
}

// Wishes that only show their caption.
template <int Caption>
void WishOnly(CVillager* v) {
    CScript s(v);
    s.Caption(Caption);
    s.Start();
}
// The template argument is the caption's string id, so these five differ in nothing else.
void ActivityWishBathroomStuff(CVillager* v) { WishOnly<402>(v); }
void ActivityWishBedroomStuff(CVillager* v) { WishOnly<403>(v); }
void ActivityWishToys(CVillager* v) { WishOnly<404>(v); }
void ActivityWishOutdoorStuff(CVillager* v) { WishOnly<405>(v); }
void ActivityWishStuff(CVillager* v) { WishOnly<406>(v); }

// This list and those after it are kept by hand. A script that starts using another animation,
// string, sound, effect or item needs it added here as well, since nothing gathers them from the
// code.
const char* const kAnims[] = {"Bend",         "SwingArm",       "Scrub",        "LookingAround", "StandNEHeadMove",
                              "StandNWHeadMove", "Sit In Chair NE", "CheckingAbove", "StandStillNW", "ReachingNW",
                              "ReachingNE",   "ReachingSW",     "ReachingSE",   "Cheer",         "FaceWest",
                              "HeadDownSW"};
const int kStrings[] = {eString_AdmiringStuff, eString_DoingConstruction, eString_BehaviorWatchWorkers,
                        eString_BehaviorSmellRoom, eString_BehaviorGetFreshAir, eString_WishingForFixedRoom,
                        eString_WishingForSecondBathroom, eString_WishingForPorch, eString_WishingForBathroomStuff,
                        eString_WishingForBedroomStuff, eString_WishingForChildrenStuff, eString_WishingForOutdoorStuff,
                        eString_WishingForExtraStuff, eString_WishingForBedroom, eString_WishingForLivingRoom,
                        eString_WishingForChildrenRoom, eString_WishingForMovieRoom, eString_WishingForLaundryRoom,
                        eString_WishingForClosetRoom, eString_WishingForExerciseRoom, eString_WishingForDiningRoom};
// Includes the second mumble, which no script names directly: Mutter reaches it by adding 1 to the
// first.
const int kSounds[] = {eSound_Hammerwoodloop, eSound_Ohman7, eSound_Ohwoman2, eSound_Scraping, eSound_HmmFemale2,
                       eSound_HmmFemale3, eSound_HmmMale3, eSound_HmmMale6, eSound_Sanding, eSound_Sawing,
                       eSound_FemaleYay1, eSound_MaleMumble1, eSound_MaleMumble2, eSound_MaleYay1, eSound_Maleoh_First,
                       kDoorbell};
// The siteEffect column of kCrews.
const int kEffects[] = {61, 62, 63, 64, 65, 66, 67, 68, 69, 70};
const int kFloating[] = {kPuff};
const int kItems[] = {225, 226, 227, 228, 229, 230, 232, 233};

}  // namespace

// Pairs each id with its script. WatchArranging goes through WithParam because it is the one
// script here that reads a parameter block.
void RegisterConstructionScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_BuildDeck, ActivityBuildDeck);
    r.Plain(eActivity_BuildLargeNorthRoom, ActivityBuildLargeNorthRoom);
    r.Plain(eActivity_BuildLargeCentralRoom, ActivityBuildLargeCentralRoom);
    r.Plain(eActivity_BuildSmallCentralRoom, ActivityBuildSmallCentralRoom);
    r.Plain(eActivity_BuildBedroom1, ActivityBuildBedroom1);
    r.Plain(eActivity_BuildBedroom2, ActivityBuildBedroom2);
    r.Plain(eActivity_BuildSecondBathroom, ActivityBuildSecondBathroom);
    r.Plain(eActivity_BuildWestAuxiliaryRoom, ActivityBuildWestAuxiliaryRoom);
    r.Plain(eActivity_BuildRearDeck, ActivityBuildRearDeck);
    r.Plain(eActivity_RenovateWestRoom, ActivityRenovateWestRoom);
    for (const WatchRow& w : kWatchers) r.Plain(w.id, w.script);
    r.WithParam(eActivity_WatchArranging, ActivityWatchArranging);
    r.Plain(eActivity_WishForRooms, ActivityWishForRooms);
    r.Plain(eActivity_WishSecondBathroom, ActivityWishSecondBathroom);
    r.Plain(eActivity_WishDeck, ActivityWishDeck);
    r.Plain(eActivity_WishBathroomStuff, ActivityWishBathroomStuff);
    r.Plain(eActivity_WishBedroomStuff, ActivityWishBedroomStuff);
    r.Plain(eActivity_WishToys, ActivityWishToys);
    r.Plain(eActivity_WishOutdoorStuff, ActivityWishOutdoorStuff);
    r.Plain(eActivity_WishStuff, ActivityWishStuff);
}

// The extern is needed: a const at namespace scope is otherwise local to its source file, and this
// one is meant to be seen from outside. The arrays it refers to have static storage, so they last
// as long as it does.
extern const CScriptUses kConstructionScriptUses{.file = "construction",
                                                 .anims = kAnims,
                                                 .strings = kStrings,
                                                 .sounds = kSounds,
                                                 .effects = kEffects,
                                                 .floatingKinds = kFloating,
                                                 .items = kItems};
