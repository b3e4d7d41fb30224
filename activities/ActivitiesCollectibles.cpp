// Picking up collectibles, shaking the head and refusing, chatting, small idle routines,
// baby care, resting, a child looking for its parents, puddles, dirt, dancing in secret,
// teaching a baby words and throwing rocks.
#include <iterator>

#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CWalkMap.h"

namespace {

using S = CScript;

// Started by ActivityPickUpCollectible when the household already has the kind; it takes over with
// the item in the villager's hand.
constexpr int kSellCollectibleActivity = eActivity_SellCollectibleOnline;
constexpr int kFirstCollectable = 79;
constexpr int kLastCollectable = 114;
constexpr int kFirstDugUpKind = 103;  // 103..114 need extra digging
// Ids looked up in the villager's dislikes. After a new find the first rules out the dance and the
// second rules out the jumps.
constexpr int kDislikeDancing = 31;
constexpr int kDislikeJumping = 38;
constexpr int kDirtFloat = 5;

// Speeds passed to WalkTo and WalkIn. Walks that pass none go at the default speed of the script
// class.
constexpr int32_t kStroll = 140;
constexpr int32_t kChatWalk = 240;
constexpr int32_t kRun = 350;

// ---- Picking up a collectible ------------------------------------------------------------

void PickUp(S& s, int32_t kind) {
    // The kind goes into the hand only as the last step, so the item does not show while the
    // villager is still bending for it.
    s.HoldProp(-1);
    s.Bend(1);
    s.Sound(eSound_DirtCrunch2);
    // Kind 102 gets one bend of 1 and one crunch. Kind 103 gets bends of 1, 2 and 2 with a crunch
    // before each of the longer ones.
    if (kind >= kFirstDugUpKind) {
        s.Bend(2);
        s.Sound(eSound_DirtCrunch2);
        s.Bend(2);
    }
    s.HoldProp(kind);
}

// Used only for kinds the household lacks; a kind it already has gets its caption in
// ActivityPickUpCollectible. A kind in neither tier falls through to the plain caption.
int NewItemCaption(int32_t kind) {
    if (S::IsMiddleTierKind(kind)) return eSayPickingUncommonCollectable;
    if (S::IsTopTierKind(kind)) return eSayPickingRareCollectable;
    return eSayPickingCollectable;
}

// 372: a kind the household has goes to the scientists (activity 189, which then holds
// the villager); a new one is put away with a little celebration.
void ActivityPickUpCollectible(CVillager* v, CActivityParam parameter) {
    // A negative result means the parameter names no usable kind. The return comes before
    // ClearQueue, so the villager's current queue is left as it was.
    const int32_t kind = ScriptParam::Kind(parameter, kFirstCollectable, kLastCollectable);
    if (kind < 0) return;
    S s(v);
    s.ClearQueue();
    // The count is read while the script is being built, so it covers what was collected before
    // this item.
    if (S::CollectedCount(kind) > 0) {
        s.Caption(eSayPickingOldCollectable);
        // A kind already owned gets one bend whatever its number: a second 110 is lifted at once,
        // while a first 110 goes through the three bends of PickUp.
        s.HoldProp(-1);
        s.Bend(1);
        s.Sound(eSound_DirtCrunch2);
        s.HoldProp(kind);
        s.StopSounds();
        // The other activity is started with the pick-up steps already queued, and Start follows
        // it. The return keeps the walk to the drawer and the celebration for new kinds.
        v->StartActivity(kSellCollectibleActivity, CActivityParam::None());
        s.Start();
        return;
    }
    s.Caption(NewItemCaption(kind));
    PickUp(s, kind);
    // The item stays in the hand for the whole walk and is dropped at the drawer, just before the
    // closing sound.
    s.WalkToSpot(eSpot::CollectionDrawer);
    s.DropProp();
    s.Sound(eSound_DrawerClose, 0.5f);
    s.Mood(20);
    s.StopSounds();
    // Half the time this gives one sure jump and up to two more, each on its own even draw.
    // Otherwise the villager dances, and so does one who dislikes jumping whatever the draw. A
    // villager who dislikes both only gets the mood, and one who dislikes just dancing celebrates
    // only when the draw falls below 50.
    if (S::R(100) < 50 && !v->dislikes.Contains(kDislikeJumping)) {
        s.Jump(-1);
        for (int i = 0; i < 2; ++i)
            if (S::R(100) < 50) s.Jump(-1);
    } else if (!v->dislikes.Contains(kDislikeDancing)) {
        s.Dance(4);
    }
    s.Start();
}

// ---- Shaking the head and refusing -------------------------------------------------------

// One step to the first open side: below, right, left, above. All blocked: stay.
constexpr WorldPoint kStepAside[] = {{0, 20}, {20, 0}, {-20, 0}, {0, -20}};

// Tests four points 20 pixels from the feet against the walk map and queues one walk at most. With
// feet at (400, 300), (400, 320) blocked and (420, 300) open, the walk goes to (420, 300). Callers
// go on to shake the head whether or not a step was queued.
void StepAside(S& s) {
    const WorldPoint feet = s.Feet();
    for (const WorldPoint& d : kStepAside) {
        const int32_t x = feet.x + d.x, y = feet.y + d.y;
        if (g_WalkMap.IsBlocked(x, y)) continue;
        s.WalkTo(x, y);
        return;
    }
}

// Queues the refusal voice and the shake, then ends the sound so that the voice does not outlast
// the gesture. It does not call Start, so a caller can queue it twice in a row.
void ShakeHead(S& s) {
    s.SayNo();
    s.PoseShakingHead(0, 3);
    s.StopSounds();
}

// Moves off the spot first and then shakes the head once. It starts its own queue, which
// ActivityShakeHeadTwice does not.
void ActivityShakeHead(CVillager* v) {
    S s(v);
    s.Caption(eSayShakingHead);
    StepAside(s);
    ShakeHead(s);
    s.StopSounds();
    s.Start();
}

// The drop handler that starts it leaves the queue to start itself.
void ActivityShakeHeadTwice(CVillager* v) {
    S s(v);
    s.Caption(eSayShakingHead);
    StepAside(s);
    ShakeHead(s);
    ShakeHead(s);
}

// 388: {string id, number}. The text is never a format of its own: only one integer
// conversion is filled in. A zeroed block (the autonomy chooser, a restart) says nothing.
void ActivityRefuse(CVillager* v, CActivityParam parameter) {
    S s(v);
    // The first word of the parameter is the string id and the second is the number to show in it.
    const int32_t stringId = ScriptParam::StringId(parameter, 0);
    const int32_t number = parameter.words[1];
    // The status line is shared by the whole game, so only the selected villager writes to it. Any
    // other villager still shakes the head below.
    if (s.IsSelected() && stringId != 0) {
        // -1 marks a message without a number, which is set by its id as it stands. Other values,
        // 0 included, are written into the text.
        if (number == -1) {
            theStatusLine::SetFromStringId(stringId, -1);
        } else {
            // The buffer has the status line's own size and its length is passed along, so a long
            // string cannot write past it.
            char text[theStatusLine::kTextSize];
            FormatNumberText(text, sizeof text, theStringTable::GetString(stringId), number);
            theStatusLine::SetText(text);
        }
    }
    s.Caption(eSayRefusing);
    // A child refuses with the gesture alone; only adults add the voice.
    if (s.IsAdult()) s.SayNo();
    s.PoseShakingHead(0, 3);
    s.StopSounds();
    s.Start();
}

// ---- Chatting and idle routines ----------------------------------------------------------

constexpr int kChatCaptions[] = {eSayChatting, eSayTellingJoke, eSayArguing, eSayComplaining, eSayPraising,
                                 eSayTeaching, eSayTellStory};
constexpr int kAnyHouseholdMember = 7;

// 376: the listener stops and stands for the talk (it may be the speaker itself). With
// nobody at home to listen there is no talk.
void ActivityChat(CVillager* v) {
    // The talk depends on this pick, so it comes before any step is queued. Without a listener the
    // speaker's queue and caption stay untouched.
    CVillager* listener = g_VillagerManager.PickRandomVillager(kAnyHouseholdMember, -1, nullptr);
    if (!listener) return;
    // The listener's steps are queued before the speaker's. If the speaker was picked as its own
    // listener, this clears its queue before the talk is added, and the talk then follows the
    // stand of 30.
    S l(listener);
    l.ClearQueue();
    l.Pose(16, 30);
    l.Start();
    S s(v);
    // The range of the draw comes from the array, so a caption added to kChatCaptions can be
    // picked without a change here.
    s.Caption(kChatCaptions[S::R(static_cast<int32_t>(std::size(kChatCaptions)))]);
    // The target is fixed now from the listener's present position, which holds because the
    // listener was just told to stand. A listener at (500, 400) brings the speaker to (520, 475).
    s.WalkTo(listener->x + 20, listener->y + 75, kChatWalk);
    s.Work(4 + S::R(5));
    // Four times in five the speaker takes a facing pose, otherwise pose 15.
    if (S::R(100) >= 20)
        s.PoseFacing(0, 4, 3, 0);
    else
        s.Pose(15, 4);
    // With the stretch before the pose this makes three stretches of 4 to 8, so 12 to 24 in all.
    for (int i = 0; i < 2; ++i) s.Work(4 + S::R(5));
    s.Start();
}

// 381: six short strolls around where the villager stands; the queue starts itself.
void ActivityWanderNearby(CVillager* v) {
    S s(v);
    // The position is read once, so all six targets are measured from the starting place and the
    // villager does not drift away stroll by stroll.
    const int32_t x = v->x, y = v->y;
    for (int i = 0; i < 6; ++i) {
        // The draw runs from 0 to 199 and is folded at 110: 150 becomes 40. Offsets 0 to 89 can
        // come from two draws and 90 to 109 from one, so the nearer points come up twice as often.
        // Targets lie between -22 and +87 across and between +62 and +171 down.
        const int32_t dx = S::R(200) % 110;
        const int32_t dy = S::R(200) % 110;
        s.WalkTo(x - 22 + dx, y + 62 + dy, kStroll);
        // Each stop lasts 9 to 16.
        s.Pose(5, 9 + S::R(100) % 8);
    }
}

void ActivityStandAbout(CVillager* v) {
    S s(v);
    // Adding two draws gives x from 781 to 999 with the middle more likely than the ends. In the
    // same way y runs from 650 to 691.
    const int32_t x = 781 + S::R(180) + S::R(40);
    const int32_t y = 650 + S::R(3) + S::R(40);
    s.WalkTo(x, y);
    s.Pose(0, 10 + S::R(5));
    s.Start();
}

// Each sneeze: jump, then a stand of base + R(spread) seconds.
struct Sneeze {
    uint32_t base;
    int32_t spread;
};
// With R(n) running from 0 to n - 1, the three stands last 5 to 7, 2 to 4 and 2 to 6.
constexpr Sneeze kSneezes[] = {{5, 3}, {2, 3}, {2, 5}};

void ActivitySneezingFit(CVillager* v) {
    S s(v);
    // StopSounds closes each round after the stand, so one sneeze has ended before the next
    // begins.
    for (const Sneeze& sneeze : kSneezes) {
        s.Sound(eSound_FemaleSneeze);
        s.Jump(20);
        s.Pose(0, sneeze.base + S::R(sneeze.spread));
        s.StopSounds();
    }
    s.Start();
}

// Walks slowly to one of two far-apart places, each half the time, and stays there for 33 to 63 in
// all: 15 to 19, then 3 to 5, then 15 to 39.
void ActivityLonelyMoment(CVillager* v) {
    S s(v);
    s.Caption(eSayLonely);
    if (S::R(100) >= 50)
        s.WalkIn({1736, 1364, 30, 30}, kStroll);
    else
        s.WalkIn({616, 287, 50, 22}, kStroll);
    s.Pose(2, 15 + S::R(5));
    s.Pose(5, 3 + S::R(3));
    s.Pose(2, 15 + S::R(25));
    s.Start();
}

// A sound only with the given chance in a hundred.
void MaybeSound(S& s, int32_t chance, int32_t sound) {
    if (S::R(100) < chance) s.Sound(sound);
}

// Each MaybeSound makes its own draw while the script is built, so two washes rarely sound alike
// and some pass in silence. The steps between the sounds are the same each time, though the two
// stands vary from 10 to 24.
void ActivityWashBaby(CVillager* v) {
    S s(v);
    s.Caption(eSayWashBaby);
    s.WalkIn({216, 812, 52, 20}, kStroll);
    MaybeSound(s, 20, eSound_Splash1);
    MaybeSound(s, 20, eSound_Babygurgle2);
    s.Pose(2, 10 + S::R(15));
    s.StopSounds();
    MaybeSound(s, 20, eSound_Splash1);
    s.StopSounds();
    MaybeSound(s, 20, eSound_Babygurgle2);
    MaybeSound(s, 40, eSound_Splash1);
    s.Bend(8);
    s.StopSounds();
    MaybeSound(s, 20, eSound_Splash1);
    s.Pose(2, 10 + S::R(15));
    s.StopSounds();
    s.Start();
}

// Queues no walk, so the change takes place wherever the villager is. The gurgle starts first and
// is ended only after the last bend, 20 to 24 later.
void ActivityChangeBaby(CVillager* v) {
    S s(v);
    s.Caption(eSayChangeBaby);
    s.Sound(eSound_Babygurgle2);
    s.Bend(5);
    s.Pose(1, 5);
    s.Bend(10 + S::R(5));
    s.StopSounds();
    s.Start();
}

// 387: nothing fills its list of places to watch, so there is nothing to do (its
// autonomy rule is off as well).
void ActivityWatchPeopleWork(CVillager*) {}

// Goes to a fixed small box and reserves nothing, unlike ActivityNeedRest, which looks for a free
// place. The rest lasts 30 to 159 before the energy is raised.
void ActivityRestInBed(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorRestBed);
    s.WalkIn({1224, 854, 12, 12});
    s.Pose(9, 30 + S::R(130));
    s.RaiseEnergy(0);  // a tenth of the way to full
    s.Start();
}

// 393: a seat (or a bed-like place) within 400 pixels.
void ActivityNeedRest(CVillager* v) {
    S s(v);
    // The result has three outcomes: a place was found and reserved, places exist in reach but are
    // taken, or there is none in reach. In the second case the spot and coordinates are still
    // filled in, and the code below relies on that.
    const UsePoint seat = s.ReserveUsePoint(eSpot::ReadingSeat, true, 400);
    if (seat.found) {
        // Energy below 36 means a sleep of 45 to 52 worth 10 energy. From 36 up the villager only
        // sits for 20 to 33 and gains 3.
        if (v->needs.energy < 36) {
            s.Caption(eString_GettingSomeSleep);
            s.WalkTo(seat);
            // Direction 1 is a place to lie down on; for the other directions the villager sleeps
            // in pose 23.
            if (seat.direction == 1)
                s.LieDown(45 + S::R(8));
            else
                s.Pose(23, 45 + S::R(8));
            s.Energy(10);
        } else {
            s.Caption(eSayNeedSitDown);
            s.WalkTo(seat);
            s.Pose(2, 20 + S::R(14));
            s.Energy(3);
        }
        s.Start();
        return;
    }
    // A spot other than ReadingSeat means that no place lies within reach. The queue is emptied
    // and nothing is started.
    if (seat.spot != eSpot::ReadingSeat) {
        s.ClearQueue();
        return;
    }
    // Every place within reach is taken.
    s.WalkTo(seat.x, seat.y);
    s.ShowNoticeIfSelected(eString_SayNoSeat);
    s.PoseShakingHead(0, 3);
    s.Start();
}

// ---- Looking for a parent ----------------------------------------------------------------

// One leg of a search route: a run (350) or a walk (200) to a point of a box, a twirl (T),
// three jumps (J) or a look around (L).
enum class eLeg : uint8_t { Run, Walk, Twirl, Jumps, Look };
// The fields pair each coordinate with its extent, in the order x, w, y, h, which is not the order
// of ScriptBox. Twirls, jumps and looks leave all four at 0 because FollowRoute does not read
// them.
struct Leg {
    eLeg kind;
    int16_t x = 0, w = 0, y = 0, h = 0;
};
constexpr Leg Run(int16_t x, int16_t w, int16_t y, int16_t h) { return {eLeg::Run, x, w, y, h}; }
constexpr Leg Walk(int16_t x, int16_t w, int16_t y, int16_t h) { return {eLeg::Walk, x, w, y, h}; }
constexpr Leg T{eLeg::Twirl};
constexpr Leg J{eLeg::Jumps};
constexpr Leg L{eLeg::Look};

// The route is taken as a reference to an array, so its length comes from the type and the tables
// need no end mark. Steps are only queued, without Start, so that callers can chain several
// routes.
template <size_t N>
void FollowRoute(S& s, const Leg (&route)[N]) {
    for (const Leg& leg : route) {
        switch (leg.kind) {
        // The fields change places here, from x, w, y, h to the x, y, w, h of a box. Run(768, 28,
        // 1035, 26) gives x from 768 to 795 and y from 1035 to 1060.
        case eLeg::Run: s.WalkIn({leg.x, leg.y, leg.w, leg.h}, kRun); break;
        case eLeg::Walk: s.WalkIn({leg.x, leg.y, leg.w, leg.h}); break;
        case eLeg::Twirl: s.TwirlCCW(1); break;
        case eLeg::Jumps:
            for (int i = 0; i < 3; ++i) s.Jump(10);
            break;
        case eLeg::Look: s.PoseHead(14, 1 + S::R(3), 7); break;
        }
    }
}

// Routes: legs in order; Run(x, w, y, h) is a run to (x + R(w), y + R(h)).
constexpr Leg kParentStart[] = {Walk(894, 32, 969, 30)};
// Ends in the same box as kMommyHome, while route B ends elsewhere.
constexpr Leg kParentRouteA[] = {
    Run(768, 28, 1035, 26), T, J, Run(1487, 12, 916, 58), Run(1185, 48, 496, 40), Walk(970, 36, 921, 38), T, L,
    Run(1058, 52, 1474, 38), T, J, Run(470, 12, 1624, 10), T, Run(425, 22, 1496, 24), T, Run(486, 24, 1641, 20), T, L,
    Run(664, 20, 1562, 24), T, Run(639, 32, 1446, 34), J, T, J, Run(625, 64, 1625, 32), T, Run(1032, 36, 1201, 58), T,
    L, Run(905, 38, 1106, 26)};
constexpr Leg kParentRouteB[] = {
    Run(962, 34, 1065, 30), T, Run(1048, 40, 1425, 32), T, Run(690, 34, 1594, 36), T, L, Walk(1066, 32, 1366, 36), T,
    Run(1120, 48, 1043, 24), T, J, Run(1281, 52, 894, 50), T, L, Run(1160, 44, 504, 38), T, Run(1483, 34, 575, 34), T,
    J, Run(1496, 12, 893, 50)};

// The pieces below are joined by ActivitySearchForMommy: the start, one of three branches, for the
// hall and the north a further choice, and then kMommyHome.
constexpr Leg kMommyStart[] = {Run(912, 58, 945, 60)};
constexpr Leg kMommyHall[] = {Run(1079, 38, 1101, 26), J, T, J};
constexpr Leg kMommyHallSouth[] = {Run(966, 58, 1180, 54), J, T, J, Run(1057, 50, 1419, 54), T, L};
constexpr Leg kMommyHallSouthWest[] = {Run(656, 32, 1562, 28), J, T, J, Run(911, 86, 1562, 54), L};
constexpr Leg kMommyHallSouthFar[] = {Run(427, 34, 1610, 30), J, T, J, Run(917, 62, 1582, 56), L};
constexpr Leg kMommyHallEast[] = {Run(1448, 42, 906, 74)};
constexpr Leg kMommyHallEastNorth[] = {Run(1295, 56, 517, 44), T, L, Run(1318, 54, 639, 52), L};
constexpr Leg kMommyHallEastFar[] = {Run(1417, 68, 547, 58), J, T, J, Run(1331, 78, 687, 48), L};
constexpr Leg kMommyNorth[] = {Run(1078, 58, 744, 46), J, T, J, Run(1261, 60, 717, 40)};
constexpr Leg kMommyNorthA[] = {Run(1166, 40, 507, 24), T, L, Run(1310, 52, 770, 54), L};
constexpr Leg kMommyNorthB[] = {Run(1230, 80, 521, 36), T, L, Run(1337, 56, 728, 52), L};
// This branch has no further choice, so its one route is the longest of the pieces.
constexpr Leg kMommyWest[] = {Run(635, 62, 848, 40), J, T, J, Run(338, 42, 863, 32), T, L, Run(144, 52, 836, 46), J, T,
                              J, Run(157, 46, 981, 40), Run(321, 28, 1006, 34), Run(403, 58, 955, 52), L};
constexpr Leg kMommyHome[] = {Run(905, 38, 1106, 26)};

// The shared ending of both searches. It calls Start, so it must come after the last FollowRoute.
void GiveUpLooking(S& s) {
    s.Pose(2, 3 + S::R(3));
    s.PoseShakingHead(2, 2 + S::R(2));
    s.Start();
}

// Caption and route are drawn separately, so either caption can go with either route.
void ActivitySearchForParent(CVillager* v) {
    S s(v);
    s.Caption(S::R(100) >= 50 ? eSayLookForGrownup2 : eSayLookForGrownup);
    FollowRoute(s, kParentStart);
    if (S::R(100) >= 50)
        FollowRoute(s, kParentRouteA);
    else
        FollowRoute(s, kParentRouteB);
    GiveUpLooking(s);
}

void ActivitySearchForMommy(CVillager* v) {
    S s(v);
    // One draw splits the branches: 0 to 32 the hall, 33 to 65 the north, 66 to 99 the west.
    const int32_t d = S::R(100);
    s.Caption(eSayLookForGrownup);
    FollowRoute(s, kMommyStart);
    if (d < 33) {
        FollowRoute(s, kMommyHall);
        // Two even choices give each of the four hall endings about 8 in 100: 33 halved twice. The
        // two northern endings get about 16 each.
        if (S::R(100) >= 50) {
            FollowRoute(s, kMommyHallSouth);
            if (S::R(100) < 50)
                FollowRoute(s, kMommyHallSouthWest);
            else
                FollowRoute(s, kMommyHallSouthFar);
        } else {
            FollowRoute(s, kMommyHallEast);
            if (S::R(100) >= 50)
                FollowRoute(s, kMommyHallEastNorth);
            else
                FollowRoute(s, kMommyHallEastFar);
        }
    } else if (d < 66) {
        FollowRoute(s, kMommyNorth);
        if (S::R(100) < 50)
            FollowRoute(s, kMommyNorthA);
        else
            FollowRoute(s, kMommyNorthB);
    } else {
        FollowRoute(s, kMommyWest);
    }
    // Whichever branch was taken, the child comes back to the same box before giving up.
    FollowRoute(s, kMommyHome);
    GiveUpLooking(s);
}

// ---- Outdoor play ------------------------------------------------------------------------

// Columns: x, y, w, h; one box per quarter of the first draw.
constexpr ScriptBox kPuddleBoxes[] = {
    {625, 624, 52, 56},
    {612, 689, 80, 36},
    {525, 717, 80, 40},
    {676, 718, 74, 52},
};

void ActivityPlayInPuddles(CVillager* v) {
    S s(v);
    const int32_t d = S::R(100);
    // The puddle is chosen once and kept for all five rounds. A draw of 60 gives 60 / 25 = 2, the
    // third box; draws from 75 up give the last.
    const ScriptBox& box = kPuddleBoxes[d < 75 ? d / 25 : 3];
    s.Caption(eSayPlayPuddles);
    for (int i = 0; i < 5; ++i) {
        s.WalkIn(box, kRun);
        for (int j = 0; j < 3; ++j) s.Jump(10);
        if (S::R(100) >= 50)
            s.Monkey(2 + S::R(4));
        else
            s.JoyTwirl(2 + S::R(4));
        if (S::R(100) < 50) s.TwirlCCW(2 + S::R(3));
    }
    s.Start();
}

// Columns: x, y, w, h
constexpr ScriptBox kDanceWest{81, 1297, 88, 66};
constexpr ScriptBox kDanceMiddle{113, 867, 66, 66};
constexpr ScriptBox kDanceEast{1898, 1337, 78, 56};

void ActivityPracticeDanceSecretly(CVillager* v) {
    S s(v);
    const int32_t d = S::R(100);
    const int32_t k = 2 + S::R(5);
    // Below 33 is the west, 33 to 65 the middle and 66 up the east. All the walks of the routine
    // stay in the box chosen here.
    const ScriptBox& box = d < 33 ? kDanceWest : d >= 66 ? kDanceEast : kDanceMiddle;
    s.Caption(eSayPracticeDance);
    s.WalkIn(box);
    // Each of the 2 to 6 rounds first goes to a new point of the same box, so the dancer moves
    // about instead of repeating everything on one spot.
    for (int i = 0; i < k; ++i) {
        s.WalkIn(box);
        if (S::R(100) >= 50)
            s.TwirlCCW(1 + S::R(2));
        else
            s.TwirlCW(1 + S::R(2));
        s.Jump(10);
        s.Jump(5);
        s.Jump(10);
        if (S::R(100) < 75) s.Monkey(2 + S::R(4));
    }
    s.Start();
}

// Two puffs of dirt at (dx + R(20), dy + R(20)) from the villager.
void DirtFlies(S& s, int32_t dx, int32_t dy) {
    for (int i = 0; i < 2; ++i) {
        const int32_t x = dx + S::R(20);
        const int32_t y = dy + S::R(20);
        s.SpawnEffectAtSelf(kDirtFloat, x, y);
    }
}

void ActivityPlayInDirtSpots(CVillager* v) {
    S s(v);
    s.Caption(eSayPlayInDirt);
    for (int i = 0; i < 6; ++i) {
        s.WalkIn({1695, 1293, 138, 102});
        // The second draw is made only when the first fails: giggles come in 20 of 100 rounds,
        // branches in 20 of the remaining 80, which is 16, and 64 rounds have neither.
        if (S::R(100) < 20)
            s.Sound(eSound_Giggles);
        else if (S::R(100) < 20)
            s.Sound(eSound_TearingBranches);
        DirtFlies(s, 5, 10);
        // Four kinds of play, equally likely. The default is draw 3 and alternates two poses three
        // times, for 6 in all.
        switch (S::R(4)) {
        case 0:
            s.Bend(1);
            s.Pose(9, 3 + S::R(3));
            break;
        case 1: s.Pose(2, 2 + S::R(2)); break;
        case 2: s.Bend(3 + S::R(4)); break;
        default:
            for (int j = 0; j < 3; ++j) {
                s.Pose(9, 1);
                s.Pose(2, 1);
            }
            break;
        }
        DirtFlies(s, 5, 10);
        s.StopSounds();
    }
    s.Start();
}

void ActivityTeachBabyWords(CVillager* v) {
    S s(v);
    const int32_t m = v->identity.familyValue;
    // Adding 9 after the first remainder brings a negative value into range: -4 stays -4, becomes
    // 5 and gives 82, and 22 gives 4 and so 81. The word depends only on familyValue, so a
    // villager repeats the same one in each lesson.
    const int32_t word = 77 + ((m % 9) + 9) % 9;  // one of the nine "oh" voices
    s.Caption(eSayTeachingBabyToTalk);
    s.WalkIn({136, 836, 56, 58});
    // Five exchanges: a sound for the teacher, a pause, a sound for the baby, a pause. Each sound
    // is stopped before the next, so the two do not overlap.
    for (int i = 0; i < 5; ++i) {
        switch (S::R(3)) {
        case 0: s.Sound(word, 0.3f); break;
        case 1: s.Sound(eSound_Whistling, 0.4f); break;
        default: s.Sound(eSound_Kiss, 0.3f); break;
        }
        s.Pose(5, 2);
        s.StopSounds();
        switch (S::R(3)) {
        case 0: s.Sound(eSound_Giggles, 0.5f); break;
        case 1: s.Sound(eSound_Babygurgle2, 0.5f); break;
        default: s.Sound(eSound_Hicup, 0.3f); break;
        }
        s.Pose(5, 2);
        s.StopSounds();
    }
    s.Start();
}

// Where rocks are thrown from and the pose: columns x, y, w, h, pose.
struct ThrowPlace {
    ScriptBox box;
    int32_t pose;
};
// Each of the two places is listed once with each pose, so a single draw picks place and pose
// together and all four pairs are equally likely.
constexpr ThrowPlace kThrowPlaces[] = {
    {{160, 602, 72, 58}, 13},
    {{160, 602, 72, 58}, 10},
    {{267, 513, 72, 58}, 13},
    {{267, 513, 72, 58}, 10},
};

void ActivityThrowRocks(CVillager* v) {
    S s(v);
    s.Caption(eSayThrowingRocks);
    // Each round draws its own place and makes two throws from it, bending for a rock before each.
    for (int i = 0; i < 2; ++i) {
        const ThrowPlace& place = kThrowPlaces[S::R(4)];
        s.WalkIn(place.box);
        s.Bend(1);
        s.Sound(eSound_Dirt);
        DirtFlies(s, 50, 50);
        s.Pose(place.pose, 1 + S::R(2));
        s.Bend(1);
        s.Sound(eSound_Dirt);
        s.Pose(place.pose, 1 + S::R(2));
    }
    DirtFlies(s, 50, 50);
    s.Start();
}

}  // namespace

// The handlers above have internal linkage, so they are reached only through this registration.
// WithParam is for the two that read a parameter: the pick-up needs a kind, and the refusal a
// string id and a number.
void RegisterCollectiblesScripts(CActivityRegistrar& r) {
    r.WithParam(eActivity_PickUpCollectible, ActivityPickUpCollectible);
    r.Plain(eActivity_ShakeHead, ActivityShakeHead);
    r.Plain(eActivity_ShakeHeadTwice, ActivityShakeHeadTwice);
    r.Plain(eActivity_Chat, ActivityChat);
    r.Plain(eActivity_WanderNearby, ActivityWanderNearby);
    r.Plain(eActivity_StandAbout, ActivityStandAbout);
    r.Plain(eActivity_SneezingFit, ActivitySneezingFit);
    r.Plain(eActivity_LonelyMoment, ActivityLonelyMoment);
    r.Plain(eActivity_WashBaby, ActivityWashBaby);
    r.Plain(eActivity_ChangeBaby, ActivityChangeBaby);
    r.Plain(eActivity_WatchPeopleWork, ActivityWatchPeopleWork);
    r.WithParam(eActivity_Refuse, ActivityRefuse);
    r.Plain(eActivity_RestInBed, ActivityRestInBed);
    r.Plain(eActivity_NeedRest, ActivityNeedRest);
    r.Plain(eActivity_SearchForParent, ActivitySearchForParent);
    r.Plain(eActivity_SearchForMommy, ActivitySearchForMommy);
    r.Plain(eActivity_PlayInPuddles, ActivityPlayInPuddles);
    r.Plain(eActivity_PracticeDanceSecretly, ActivityPracticeDanceSecretly);
    r.Plain(eActivity_PlayInDirtSpots, ActivityPlayInDirtSpots);
    r.Plain(eActivity_TeachBabyWords, ActivityTeachBabyWords);
    r.Plain(eActivity_ThrowRocks, ActivityThrowRocks);
}

namespace {
// The strings used by the scripts above, including captions reached only through kChatCaptions. A
// script that gains a caption needs its entry here as well.
const int kStrings[] = {eString_SayNoSeat, eString_GettingSomeSleep, eString_BehaviorRestBed, eSayChatting,
                        eSayTellingJoke, eSayArguing, eSayComplaining, eSayPraising, eSayTeaching,
                        eSayPickingCollectable, eSayPickingUncommonCollectable, eSayPickingRareCollectable,
                        eSayPickingOldCollectable, eSayTellStory, eSayShakingHead, eSayPlayInDirt,
                        eSayTeachingBabyToTalk, eSayThrowingRocks, eSayLonely, eSayWashBaby, eSayChangeBaby,
                        eSayRefusing, eSayNeedSitDown, eSayLookForGrownup, eSayLookForGrownup2, eSayPlayPuddles,
                        eSayPracticeDance};
// The nine Ohwoman entries are for the words of ActivityTeachBabyWords, which picks them by number
// and not by name.
const int kSounds[] = {eSound_Babygurgle2, eSound_FemaleSneeze, eSound_Dirt, eSound_DirtCrunch2, eSound_Kiss,
                       eSound_Femaleno_First, eSound_Femaleno2, eSound_Femaleno3, eSound_Femaleno4, eSound_Femaleno5,
                       eSound_Femaleno6, eSound_Femaleno7, eSound_Femaleno8, eSound_Femaleno9, eSound_Femaleno10,
                       eSound_Femaleno_Last, eSound_Maleno_First, eSound_Maleno2, eSound_Maleno3, eSound_Maleno4,
                       eSound_Maleno5, eSound_Maleno6, eSound_Maleno7, eSound_Maleno8, eSound_Maleno9,
                       eSound_Maleno_Last, eSound_Ohwoman_First, eSound_Ohwoman2, eSound_Ohwoman3, eSound_Ohwoman4,
                       eSound_Ohwoman5, eSound_Ohwoman6, eSound_Ohwoman7, eSound_Ohwoman8, eSound_Ohwoman_Last,
                       eSound_Splash1, eSound_TearingBranches, eSound_Whistling, eSound_Giggles, eSound_Hicup,
                       eSound_DrawerClose};
const int kFloatingKinds[] = {kDirtFloat};
}  // namespace

// A const at namespace scope is local to its source file by default; extern makes this one visible
// to the rest of the program.
extern const CScriptUses kCollectiblesScriptUses{
    .file = "collectibles",
    .strings = kStrings,
    .sounds = kSounds,
    .floatingKinds = kFloatingKinds,
};
