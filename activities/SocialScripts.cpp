// Standing about, the couple's embrace and the try for a baby, running away, dancing,
// relaxing, the pool, confusion, a seated pause, and the weather's pastimes.
#include "activities/SocialScripts.h"

#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStatusLine.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerManager.h"
#include "world/theItemIds.h"

namespace {

// A result lies in 0..n-1, which the tables below rely on when they index with Draw(4) or Draw(2).
// The draw is made while the script is being built, so a duration such as 2 + Draw(5) is already
// settled at 2..6 when the phrase is added.
inline int32_t Draw(int32_t n) { return CScript::R(n); }

// Speeds for the walk phrases: strolling for pregnant or listless villagers, running for flight,
// shelter and ants.
constexpr int32_t kStroll = 140;
constexpr int32_t kRun = 350;
constexpr float kSlow = 0.02f;
constexpr int kBabyGurgle = eSound_Babygurgle2;
// Both partners' scripts move this effect to the place, but only HerEmbrace switches it on.
constexpr int kCoupleEffect = 13;
constexpr int kCoupleTip = eTTipInfo28;
constexpr int kHearts = 10;  // floating kind
constexpr int kCoupleProp = 37;
constexpr int kTopicDancing = 31;
constexpr int kTopicJumping = 38;

// The seated duration every run of 375 shares; 0 until the first run draws it.
int32_t g_sitSeconds = 0;

// ---- Standing about (0, 355, 356, 357) --------------------------------------------------------

void ActivityIdle(CVillager* v) {
    CScript s(v);
    const bool pregnant = v->IsPregnant();
    s.Caption(pregnant ? eSayCaringForBaby : eSayUnsure);
    s.WalkIn({1015, 1044, 226, 68}, kStroll);
    if (pregnant) s.Sound(kBabyGurgle);
    s.Pose(2, 2 + Draw(5));
    // The draw stands left of the && so it is used up for pregnant villagers too. Values 0..50
    // pass, so others take the second walk 51 times in 100.
    if (Draw(100) < 51 && !pregnant) {
        s.WalkIn({842, 738, 130, 260}, kStroll);
        s.PoseShakingHead(0, 4);
    }
    s.Pose(2, 5 + Draw(7));
    // Comes after the last pose so that the gurgle, started only for a pregnant villager, can last
    // through the standing.
    s.StopSounds();
    s.Start();
}

// The walks are left for the queue to start.
void ActivityPaceBackAndForth(CVillager* v) {
    CScript s(v);
    // Five short walks between boxes at x 380 and x 450 on the same y, ending on the side where
    // they began.
    for (int32_t x : {380, 450, 380, 450, 380}) s.WalkIn({x, 480, 10, 10});
}

void ActivityEmbrace(CVillager* v) {
    CScript s(v);
    s.Caption(eSayEmbracing);
    s.Embrace();
    s.Pose(0, 1);
    s.Start();
}

// The long hold of 60 gives the partner time to arrive; nothing in this script looks for the
// partner.
void ActivityWaitForPartner(CVillager* v) {
    CScript s(v);
    s.Caption(eSayWaitingSomeone);
    s.Pose(0, 60);
    s.Start();
}

// ---- Trying for a baby (358, 359, 360) ----------------------------------------------------------

void DanceForPartner(CScript& s) {
    static const char* const kDances[] = {"Dance", "Disco", "Twirl CW", "Joy Twirl CW"};
    // The two draws are independent, so the same dance may come up twice.
    for (int i = 0; i < 2; ++i) s.Anim(kDances[Draw(4)], 6);
}

// The man's last steps, once he stands at the place.
void HisEmbrace(CScript& s) {
    s.Pose(0, 4);
    // HerEmbrace ends with the same run of three jumps, a reach, an embrace, the kiss and a second
    // embrace, using the E animations against the W ones here. A change to one ending needs the
    // same change in the other.
    for (int i = 0; i < 3; ++i) s.Jump(-1);
    s.Anim("Reaching SW", 2);
    s.Anim("EmbraceW", 2);
    s.Sound(eSound_Kiss);
    s.Anim("EmbraceW", 2);
}

// The woman makes up the place at p, then embraces.
void HerEmbrace(CScript& s, WorldPoint p) {
    s.Sound(eSound_DrawerClose);
    s.Work(2);
    s.Sound(eSound_TearingBranches);
    s.HoldProp(kCoupleProp);
    // The box starts 10 pixels past p on both axes: for p = (100, 200) it covers 110..114 by
    // 210..214, beside the place and not on it.
    s.WalkIn({p.x + 10, p.y + 10, 5, 5});
    s.Work(2);
    s.Pose(10, 2);
    // Four hearts are spawned at an x offset of 30 here, and four more at -30 after the second
    // walk, so they rise on both sides of her.
    for (int i = 0; i < 4; ++i) s.SpawnEffectAtSelf(kHearts, 30, -30);
    s.WalkIn({p.x + 10, p.y + 10, 5, 5});
    s.Pose(13, 2);
    for (int i = 0; i < 4; ++i) s.SpawnEffectAtSelf(kHearts, -30, -30);
    // The effect must already have been moved to this place, which both callers do before they
    // come here.
    s.EffectOn(kCoupleEffect);
    s.DropProp();
    // The earlier walks left her beside the place, so she steps onto p itself before the embrace.
    s.WalkTo(p.x, p.y);
    for (int i = 0; i < 3; ++i) s.Jump(-1);
    s.Anim("Reaching SE", 2);
    s.Anim("EmbraceE", 2);
    s.Sound(eSound_Kiss);
    s.Anim("EmbraceE", 2);
}

// Shared ending for both partners. Six phrases stand between Closing and Start, the same number
// the callers pass to KeepForClosing; adding or removing one here means changing that number in
// ActivityMakeBaby and MakeBabyAt.
void AfterTheTry(CScript& s) {
    s.Closing();
    s.Dirtiness(8);
    s.Mood(10);
    s.Energy(-8);
    s.Hunger(5);
    s.StopSounds();
    s.TryConceive();
    s.Start();
}

// 358: the embrace check has just stored the couple's two points in the manager.
void ActivityMakeBaby(CVillager* v) {
    CScript s(v);
    s.KeepForClosing(6);
    s.Caption(eString_BehaviorGoInHouse);
    // The points are copied while the script is built, so later changes in the manager do not move
    // this script's targets.
    const WorldPoint a = g_VillagerManager.GetConceptionPointA();
    const WorldPoint b = g_VillagerManager.GetConceptionPointB();
    s.MoveEffect(kCoupleEffect, b.x - 40, b.y - 40);
    CVillagerLinks::RequestTip(kCoupleTip);
    // Drawn before the branch, so either partner uses one draw. It varies the start: the man waits
    // one pose for 0 and two for 1, the woman one pose for 0 and none for 1.
    const int32_t d = Draw(2);
    if (!s.IsFemale()) {
        if (d != 0) s.Pose(0, 1);
        s.Pose(0, 1);
        s.WalkNear(b.x, b.y, 10, 10);
        DanceForPartner(s);
        s.WalkNear(b.x, b.y, 10, 10);
        HisEmbrace(s);
    } else {
        if (d == 0) s.Pose(0, 1);
        // She starts from point a, and HerEmbrace then takes her to b, where the man's walks also
        // lead.
        s.WalkTo(a.x, a.y);
        HerEmbrace(s, b);
    }
    AfterTheTry(s);
}

// 359 and 360: the couple's own place of one spot code.
void MakeBabyAt(CVillager* v, eSpot code) {
    CScript s(v);
    s.KeepForClosing(6);
    s.Caption(eString_BehaviorGoInHouse);
    const UsePoint u = s.ReserveUsePoint(code, true, 0, false);
    if (!u.found) {
        if (u.spot != code) s.ClearQueue();  // no such object at all
        // Both kinds of failure end here. If the spot code does match, the queue is kept and only
        // the head shake and the new caption are added.
        s.PoseShakingHead(0, 3);
        s.Caption(eString_BehaviorNoBedForMating);
        s.Start();
        // Leaving here skips AfterTheTry, so a failed search changes no needs and makes no try for
        // a baby. It also keeps the coordinates of a failed lookup out of the walks below.
        return;
    }
    s.MoveEffect(kCoupleEffect, u.x - 40, u.y - 40);
    CVillagerLinks::RequestTip(kCoupleTip);
    // A second lookup for the same code, given the reserved point's coordinates. Only the woman
    // walks to it, before HerEmbrace brings her to the reserved point.
    const UsePoint f = CScript::FindUsePoint(code, u.x, u.y, true, 0);
    if (!s.IsFemale()) {
        s.WalkIn({u.x + 10, u.y + 10, 5, 5});
        DanceForPartner(s);
        // The dance takes place beside the point, so he has to step onto it before HisEmbrace.
        s.WalkTo(u.x, u.y);
        HisEmbrace(s);
    } else {
        s.WalkTo(f);
        HerEmbrace(s, {u.x, u.y});
    }
    AfterTheTry(s);
}

// Plain registration passes no parameter, so each activity fixes its spot code in a small wrapper.
void ActivityMakeBabySpot90(CVillager* v) { MakeBabyAt(v, eSpot::ReadingSeat); }
void ActivityMakeBabySpot96(CVillager* v) { MakeBabyAt(v, eSpot::ChildrensBed); }

// ---- Running off (361..364) --------------------------------------------------------------------

void ActivityRunAway(CVillager* v, CActivityParam p) {
    static constexpr ScriptBox kHideouts[] = {
        {491, 763, 12, 12},
        {1449, 323, 12, 12},
        {1304, 1227, 12, 12},
        {517, 1386, 12, 12},
    };
    CScript s(v);
    // A string id of 0 means no caption was passed, and the current one is left alone.
    if (const int32_t caption = ScriptParam::StringId(p)) s.Caption(caption);
    s.WalkIn(kHideouts[Draw(4)], kRun);
    s.Start();
}

// To the kitchen sink or the first bathroom sink, for a quick rinse.
void RinseOff(CVillager* v, int caption) {
    CScript s(v);
    s.Caption(caption);
    CVillagerLinks::RequestTip(eTipRenovation);
    // One flag picks both the spot and the tap, so the water always runs at the sink the villager
    // goes to.
    const bool kitchen = Draw(2) == 0;
    const eSpot zone = kitchen ? eSpot::KitchenSink : kSinkRows[0].spot;
    const int tap = kitchen ? 16 : kSinkRows[0].tapEffect;
    s.WalkToSpot(zone, kRun);
    s.EffectOn(tap);
    s.Work(2 + Draw(3));
    // Has to name the same tap as EffectOn, or the water would be left running after the 2..4 of
    // work.
    s.EffectOff(tap);
    s.Start();
}

// The three rinse activities take a parameter to fit WithParam but ignore it; they differ only in
// their caption.
void ActivityRunAwayInDisgust(CVillager* v, CActivityParam) { RinseOff(v, eSayRunFromBugs); }
void ActivityCleanOffMud(CVillager* v, CActivityParam) { RinseOff(v, eSayRunAwayFromNorthBathroom); }
void ActivityFleeContaminatedRoom(CVillager* v, CActivityParam) { RinseOff(v, eSayRoomContaminated); }

// ---- Dancing (365) -------------------------------------------------------------------------------

void ChildGiggle(CScript& s) {
    // The age test comes first, so adults use no draw. Children giggle for 0..19, one time in
    // five.
    if (!s.IsAdult() && Draw(100) < 20) s.Sound(eSound_Giggles);
}

void ActivityDanceFreely(CVillager* v) {
    CScript s(v);
    // The dislike is tested before the liking for jumping, so it wins when a villager has both.
    // The script then ends with an empty queue and no caption.
    if (v->dislikes.Contains(kTopicDancing)) {
        s.ClearQueue();
        return;
    }
    s.Caption(eDancing);
    if (v->likes.Contains(kTopicJumping)) {
        // Thirty separate draws, so each jump gets its own value in 10..24.
        for (int i = 0; i < 30; ++i) s.Jump(10 + Draw(15));
        s.Start();
        return;
    }
    const int32_t d = Draw(100);
    // The second draw happens only when d is 6..99. It passes for 86..99, so the medley comes up
    // in about 13 of 100 runs (0.94 x 0.14), the plain dance for d = 0..5 in 6, and the switch
    // below in the remaining 81.
    if (d > 5 && Draw(100) > 85) {
        s.Dance(2 + Draw(5));
        s.Work(2 + Draw(2));
        s.Dance(2 + Draw(10));
        s.Work(2 + Draw(2));
        s.Dance(3 + Draw(5));
    } else if (d > 5) {
        ChildGiggle(s);
        // Draws 0 and 4 both reach the default, so an ordinary dance is twice as likely as any one
        // of the other three.
        switch (Draw(5)) {
        case 1:
            s.Jump(20);
            s.Jump(20);
            s.Pose(0, 2);
            s.Jump(20);
            s.Jump(20);
            break;
        case 2: s.Cheer(5 + Draw(10)); break;
        case 3: s.TwirlCW(5 + Draw(10)); break;
        default: s.Dance(5 + Draw(10)); break;
        }
    } else {
        ChildGiggle(s);
        s.Dance(8 + Draw(10));
    }
    // Ends a child's giggle. The jumping branch returns earlier because it starts no sound.
    s.StopSounds();
    s.Start();
}

// ---- Relaxing, the pool, confusion, sitting (366, 368, 369, 375) ------------------------------

void ActivityRelax(CVillager* v) {
    static constexpr ScriptBox kSpots[] = {
        {1376, 472, 290, 160},
        {830, 1717, 112, 80},
        {1326, 1282, 122, 82},
        {1929, 1823, 50, 52},
    };
    CScript s(v);
    s.Caption(eRelaxing);
    s.WalkIn(kSpots[Draw(4)]);
    s.Pose(2, 20 + Draw(20));
    s.Start();
}

// Two ways to sit by the pool; a fresh draw picks one.
struct PoolSeat {
    // Played first; then either rest or lie of the same row follows, so all three names in a row
    // must face the same side.
    const char* sit;
    const char* rest;
    const char* lie;
};
constexpr PoolSeat kPoolSeats[] = {
    {"Sit In Chair NE", "RestingLegsE", "Lie SE"},
    {"Sit In Chair NW", "RestingLegsW", "Lie SW"},
};

void ActivityHangOutByPool(CVillager* v) {
    CScript s(v);
    s.Caption(eString_HangOutPool);
    s.WalkToSpot(eSpot::WaterEdge);
    s.Anim("Bend", 1 + Draw(2), kSlow);
    s.Pose(1, 3);
    s.Sound(eSound_StepInWater);
    s.Pose(1, 2);
    // Drawn once and kept, so that sitting and resting come from the same row.
    const PoolSeat& seat = kPoolSeats[Draw(2)];
    s.Anim(seat.sit, 4 + Draw(6), kSlow);
    s.Anim(Draw(100) >= 50 ? seat.rest : seat.lie, 4 + Draw(6), kSlow);
    s.Sound(eSound_StepInWater);
    s.Sound(eSound_StepInWater);
    s.WalkToSpot(eSpot::WaterEdge);
    s.Start();
}

void LookAround(CScript& s) {
    const int32_t f = Draw(4);
    // One draw serves both direction arguments, which keeps them equal.
    s.PoseFacing(0, 1, f, f);
}

void ActivityConfused(CVillager* v, CActivityParam p) {
    CScript s(v);
    CVillagerLinks::RequestTip(eTTipStandAloneConfused);
    s.Caption(eConfused);
    LookAround(s);
    LookAround(s);
    s.SayNo();
    LookAround(s);
    if (Draw(100) < 51) {
        s.Pose(1, 1);
        s.Pose(0, 1);
    }
    s.StopSounds();
    // This is a direct call and not a phrase of the script, so the status line changes while the
    // script is being built. It is limited to the selected villager, and a string id of 0 leaves
    // the line as it is.
    if (s.IsSelected())
        if (const int32_t text = ScriptParam::StringId(p)) theStatusLine::SetFromStringId(text, -1);
    s.Start();
}

void ActivitySitAWhile(CVillager* v) {
    CScript s(v);
    s.Caption(eSitting);
    // The first run draws 10..19 and stores it for all villagers; later runs reuse it until
    // ResetSitAWhileDuration sets it back to 0.
    if (g_sitSeconds < 1) g_sitSeconds = 10 + Draw(10);
    s.Pose(2, static_cast<uint32_t>(g_sitSeconds));
    s.Start();
}

// ---- Pondering and the weather's pastimes (377..380, 389..391) ------------------------------------

void ActivityWalkAndPonder(CVillager* v) {
    CScript s(v);
    // One offset of 0..79 is added to every y, so the whole route shifts without changing shape:
    // with k = 40 it starts at (936, 1023) and also ends there.
    const int32_t k = Draw(80);
    const bool pregnant = v->IsPregnant();
    // The first match wins: pregnancy, then food at 100 or less, then room for more children. If
    // none holds, no caption is set.
    if (pregnant)
        s.Caption(eCaringBaby);
    else if (CScript::Food() <= 100)
        s.Caption(eWorriedFood);
    else if (g_VillagerManager.HasChildPlacesLeft())
        s.Caption(eThinking);
    const int32_t speed = pregnant ? kStroll : CScript::kWalkSpeed;
    if (pregnant) s.Sound(kBabyGurgle);
    s.WalkTo(936, 983 + k, speed);
    s.WalkTo(822, 1004 + k, speed);
    s.Pose(Draw(100) >= 50 ? 2 : 0, 3);
    s.WalkTo(697, 1008 + k, speed);
    s.WalkTo(559, 946 + k, speed);
    s.Pose(0, 3);
    // From here the way back visits the outward points in reverse order.
    s.WalkTo(697, 1008 + k, speed);
    if (Draw(100) < 50) s.Pose(0, 3);
    s.WalkTo(822, 1004 + k, speed);
    s.WalkTo(936, 983 + k, speed);
    if (pregnant) s.StopSounds();
    s.Start();
}

// An even chance of either direction, with a fresh length of 1 or 2.
void Twirl(CScript& s) {
    if (Draw(100) >= 50)
        s.TwirlCW(1 + Draw(2));
    else
        s.TwirlCCW(1 + Draw(2));
}

void ActivityDrinkRain(CVillager* v) {
    CScript s(v);
    s.Caption(eSayDrinkingRain);
    // With the deck owned, the villager goes there every time and no draw is made; otherwise the
    // two other places are equally likely.
    if (CScript::Owns(eItem_RearDeckExpansion))
        s.WalkIn({369, 723, 12, 12});
    else if (Draw(100) >= 50)
        s.WalkIn({1857, 1223, 66, 86});
    else
        s.WalkIn({1389, 1554, 158, 76});
    // Drawn before the loop so that its limit stays fixed; a draw in the loop condition would be
    // repeated on every pass.
    const int twirls = 1 + Draw(2);
    for (int i = 0; i < twirls; ++i) Twirl(s);
    s.Revel(1 + Draw(4));
    s.PoseHead(14, 1 + Draw(2), 7);
    // Half of the runs get this second round of cheering, twirling and revelling.
    if (Draw(100) < 50) {
        s.Cheer(1 + Draw(4));
        s.PoseHead(0, 1 + Draw(5), 7);
        Twirl(s);
        s.Revel(1 + Draw(4));
    }
    s.Cheer(4 + Draw(2));
    s.Start();
}

void ActivityStompAnts(CVillager* v) {
    constexpr ScriptBox kNest{1081, 1289, 122, 58};
    CScript s(v);
    s.Caption(eSayStompAnts);
    // All the runs use the same box, x 1081..1202 and y 1289..1346, so the villager stays on the
    // nest.
    for (int i = 0; i < 6; ++i) s.WalkIn(kNest, kRun);
    s.Jump(25);
    s.Jump(25);
    s.TwirlCCW(1 + Draw(2));
    s.Jump(25);
    s.WalkIn(kNest, kRun);
    s.Jump(25);
    s.JoyTwirl(2);
    s.Start();
}

void ActivityEatSnack(CVillager* v) {
    CScript s(v);
    s.Caption(eEating);
    s.WalkIn({1013, 522, 28, 14});
    for (int i = 0; i < 2; ++i) {
        s.Sound(eSound_Eating);
        s.Work(2 + Draw(2));
        // Stopped inside the loop so the eating sound covers only the work, not the pause between
        // bites.
        s.StopSounds();
        s.PoseHead(10, 1, -2);
        s.Pose(5, 1);
    }
    // Applied once for the whole snack, not for each bite.
    s.Hunger(-5);
    s.Energy(-2);
    s.Start();
}

void ActivityWorryAboutFood(CVillager* v) {
    CScript s(v);
    s.Caption(eWorriedFood);
    // Three rounds between two boxes about 120 pixels apart make the villager pace up and down.
    for (int i = 0; i < 3; ++i) {
        s.WalkIn({1180, 1287, 42, 32}, kStroll);
        s.WalkIn({1060, 1290, 42, 32}, kStroll);
    }
    switch (Draw(3)) {
    case 0: s.Pose(2, 4 + Draw(8)); break;
    case 1: s.Anim("Sigh", 2 + Draw(4), kSlow); break;
    default:
        s.WalkToSpot(eSpot::Fridge);
        // Effect 3 stays on only while the villager sighs at the fridge; the EffectOff after it
        // must name the same number.
        s.EffectOn(3);
        s.Anim("Sigh", 2 + Draw(4), kSlow);
        s.EffectOff(3);
        break;
    }
    s.Start();
}

void ActivityBored(CVillager* v) {
    CScript s(v);
    s.Caption(eString_BehaviorChillaxing);
    switch (Draw(5)) {
    case 0:
        s.WalkIn({1528, 1610, 96, 92}, kStroll);
        s.Pose(2, 10 + Draw(10));
        break;
    case 1:
        s.WalkIn({1353, 1759, 96, 92}, kStroll);
        s.Pose(2, 10 + Draw(10));
        break;
    case 2:
        s.WalkIn({1769, 1228, 52, 30}, kStroll);
        s.Pose(2, 10 + Draw(10));
        break;
    case 3:
        s.WalkIn({1658, 920, 12, 12}, kStroll);
        s.Anim("StandStillNW", 2 + Draw(4), kSlow);
        break;
    default:
        // Without the deck this choice adds no walk or pose, and the script goes straight to the
        // energy step.
        if (!CScript::Owns(eItem_RearDeckExpansion)) break;
        s.WalkIn({192, 677, 88, 46}, kStroll);
        s.Anim("StandStillNW", 8 + Draw(10), kSlow);
        break;
    }
    s.RaiseEnergy(0);
    s.Start();
}

void ActivityShelterFromRain(CVillager* v) {
    constexpr ScriptBox kPorch{1612, 124, 790, 108};
    CScript s(v);
    s.Caption(eSayGetOutOfRain);
    // The porch takes 80 runs in 100, and the even draw below gives each of the two other shelters
    // about 10.
    if (Draw(100) < 80) {
        s.WalkIn(kPorch, kRun);
        // Only the porch branch has this extra stop. With the shared one at the end, the villager
        // waits there 20..38 in total, against 10..19 elsewhere.
        s.PoseFacing(16, 10 + Draw(10), CScript::kKeep, 7);
        s.WalkIn(kPorch, kRun);
    } else if (Draw(100) >= 50) {
        s.WalkIn({520, 1327, 68, 50}, kRun);
    } else {
        s.WalkIn({278, 1357, 60, 94}, kRun);
    }
    s.PoseFacing(16, 10 + Draw(10), CScript::kKeep, 7);
    s.Start();
}

// The tables from here on are handed out through kSocialScriptUses. They are kept by hand, so an
// animation, caption, sound, effect or item newly used in a script above has to be added here as
// well.
const char* const kAnims[] = {"Dance",           "Disco",           "Twirl CW",     "Joy Twirl CW", "Reaching SW",
                              "Reaching SE",     "EmbraceW",        "EmbraceE",     "Bend",         "Sit In Chair NE",
                              "Sit In Chair NW", "RestingLegsE",    "RestingLegsW", "Lie SE",       "Lie SW",
                              "Sigh",            "StandStillNW"};
const int kStrings[] = {eString_BehaviorChillaxing, eString_BehaviorGoInHouse, eString_BehaviorNoBedForMating,
                        eSayWaitingSomeone, eSayEmbracing, eSayCaringForBaby, eSayStompAnts, eSayDrinkingRain,
                        eSayUnsure, eSayGetOutOfRain, eSayRoomContaminated, eSayRunFromBugs,
                        eSayRunAwayFromNorthBathroom, eCaringBaby, eWorriedFood, eThinking, eDancing, eSitting, eEating,
                        eConfused, eRelaxing, eString_HangOutPool};
// Goes beyond the sounds named in the scripts: the female and male "no" ranges and a splash are
// listed too.
const int kSounds[] = {kBabyGurgle, eSound_Kiss, eSound_Femaleno_First, eSound_Femaleno2, eSound_Femaleno3,
                       eSound_Femaleno4, eSound_Femaleno5, eSound_Femaleno6, eSound_Femaleno7, eSound_Femaleno8,
                       eSound_Femaleno9, eSound_Femaleno10, eSound_Femaleno_Last, eSound_Maleno_First, eSound_Maleno2,
                       eSound_Maleno3, eSound_Maleno4, eSound_Maleno5, eSound_Maleno6, eSound_Maleno7, eSound_Maleno8,
                       eSound_Maleno9, eSound_Maleno_Last, eSound_Splash1, eSound_StepInWater, eSound_TearingBranches,
                       eSound_Eating, eSound_Giggles, eSound_DrawerClose};
// The 1 repeats the tap effect of kSinkRows[0], and 16 and 3 are the kitchen tap and the fridge.
// These are plain numbers, so a change in the table or the scripts does not carry over.
const int kEffects[] = {1, 3, kCoupleEffect, 16};
const int kFloating[] = {kHearts};
const int kItems[] = {eItem_RearDeckExpansion};

}  // namespace

// Makes the next ActivitySitAWhile draw a new duration; scripts already built keep theirs.
void ResetSitAWhileDuration() { g_sitSeconds = 0; }
// Answers 0 while no duration has been drawn, and does not cause a draw.
int32_t SitAWhileDuration() { return g_sitSeconds; }

// The registration must match the function's signature: Plain for scripts that take only the
// villager, WithParam for those that also take a CActivityParam.
void RegisterSocialScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_Idle, ActivityIdle);
    r.Plain(eActivity_PaceBackAndForth, ActivityPaceBackAndForth);
    r.Plain(eActivity_Embrace, ActivityEmbrace);
    r.Plain(eActivity_WaitForPartner, ActivityWaitForPartner);
    r.Plain(eActivity_MakeBaby, ActivityMakeBaby);
    r.Plain(eActivity_MakeBabySpot90, ActivityMakeBabySpot90);
    r.Plain(eActivity_MakeBabySpot96, ActivityMakeBabySpot96);
    r.WithParam(eActivity_RunAway, ActivityRunAway);
    r.WithParam(eActivity_RunAwayInDisgust, ActivityRunAwayInDisgust);
    r.WithParam(eActivity_CleanOffMud, ActivityCleanOffMud);
    r.WithParam(eActivity_FleeContaminatedRoom, ActivityFleeContaminatedRoom);
    r.Plain(eActivity_DanceFreely, ActivityDanceFreely);
    r.Plain(eActivity_Relax, ActivityRelax);
    r.Plain(eActivity_HangOutByPool, ActivityHangOutByPool);
    r.WithParam(eActivity_Confused, ActivityConfused);
    r.Plain(eActivity_SitAWhile, ActivitySitAWhile);
    r.Plain(eActivity_WalkAndPonder, ActivityWalkAndPonder);
    r.Plain(eActivity_DrinkRain, ActivityDrinkRain);
    r.Plain(eActivity_StompAnts, ActivityStompAnts);
    r.Plain(eActivity_EatSnack, ActivityEatSnack);
    r.Plain(eActivity_WorryAboutFood, ActivityWorryAboutFood);
    r.Plain(eActivity_Bored, ActivityBored);
    r.Plain(eActivity_ShelterFromRain, ActivityShelterFromRain);
}

// A const at namespace scope is private to its source file by default; extern makes this one
// visible to others. The tables it refers to have static storage and last as long as the program.
extern const CScriptUses kSocialScriptUses{.file = "social",
                                           .anims = kAnims,
                                           .strings = kStrings,
                                           .sounds = kSounds,
                                           .effects = kEffects,
                                           .floatingKinds = kFloating,
                                           .items = kItems};
