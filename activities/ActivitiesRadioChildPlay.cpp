// The radio, insects, entertaining the family, outdoor pastimes, a child's feelings about
// parents and a new baby, calling the children to eat, the workshop hobby, a board game for
// up to three and shredding documents.
#include <initializer_list>

#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/theItemIds.h"

namespace {

// The result is used directly as a table index, so a draw has to lie in 0..n-1: R(6) picks among
// six entries and 1 + R(2) gives 1 or 2. When a table below changes length, the number passed here
// must change with it.
inline int32_t R(int32_t n) { return CScript::R(n); }

// Second argument of WalkIn for the hurried walks; calls that leave it out get WalkIn's own
// default.
constexpr int32_t kHurry = 240;
constexpr int kBoardGameActivity = eActivity_PlayBoardGame;
constexpr int kBoardGameEffect = 25;
constexpr int kBoardGameProp = 35;
constexpr int kBoardGameSeatEntry = 15;  // seats are entries 15..17
// Indexed by claimed entry minus kBoardGameSeatEntry, so entry 16 leads to DiningSeat2. Order and
// length must follow the three seat entries.
constexpr eSpot kBoardGameSeats[] = {eSpot::DiningSeat1, eSpot::DiningSeat2, eSpot::DiningSeat3};
// The activity that ActivityCallChildrenToEat hands to CallChildren.
constexpr int kMealActivity = eActivity_ChooseDiningSeat;
constexpr int kShredderX = 1416, kShredderY = 1086;

// The rooms a child may wander into, each behind its store item.
struct RoomRow {
    // Checked with CScript::Owns before the child is sent to the room.
    int item;
    // Just the corner is stored; ActivityLookForParent adds the 12 by 12 size when it builds the
    // box.
    int32_t x, y;
};
// ActivityLookForParent draws a row with R(7), so adding or removing a room means changing that
// number too.
constexpr RoomRow kRooms[] = {
    // item, corner of the 12 x 12 box
    {233, 504, 907}, {227, 597, 1286}, {226, 615, 1691}, {231, 883, 632},
    {232, 932, 1042}, {228, 1335, 845}, {229, 1294, 510},
};

// ---- The radio, insects and the family -----------------------------------------------------------

void ActivityListenToRadio(CVillager* v) {
    CScript s(v);
    s.Caption(eString_BehaviorListenRadio);
    const WorldPoint feet = s.Feet();
    // The search serves purely as a test here: the found point is dropped, and WalkToSpot below is
    // given the spot itself.
    if (!CScript::FindUsePoint(eSpot::Radio, feet.x, feet.y).found) {
        s.ClearQueue();  // the caption goes with it
        return;
    }
    static constexpr const char* kListening[] = {"HeadUpEyeCloseE", "HeadUpEyeCloseW", "HeadUpOpenE",
                                                 "HeadUpOpenW",     "StandNEHeadMove", "StandNWHeadMove"};
    s.WalkToSpot(eSpot::Radio);
    s.Sound(eSound_Radio);
    s.Sound(eSound_ButtonWoodtap);
    // Three separate draws, so the same pose may come up more than once.
    for (int i = 0; i < 3; ++i) s.Anim(kListening[R(6)], 3);
    // Queued after the three poses, so that the radio is not cut off before the listening is over.
    s.StopSounds();
    s.Mood(4);
    s.Start();
}

// The insect is found in one of six boxes, but it is carried to the same fixed box whichever was
// drawn.
void ActivityTakeInsectOutside(CVillager* v) {
    static constexpr ScriptBox kFound[] = {{869, 1427, 12, 12}, {1261, 1218, 12, 12}, {1083, 1292, 12, 12},
                                           {980, 1735, 12, 12}, {1196, 1721, 12, 12}, {1655, 941, 12, 12}};
    CScript s(v);
    s.Caption(eString_BehaviorRemoveInsect);
    s.WalkIn(kFound[R(6)], kHurry);
    s.Bend(2);
    s.WalkIn({115, 1719, 24, 26}, kHurry);
    s.Pose(13, 1 + R(2));
    s.Mood(8);
    s.StopSounds();
    s.Start();
}

// Two random dashes come first, then a dash for each of three owned items, and last a fixed run of
// jumps and looks. The chase ends by costing both mood and energy.
void ActivityChaseMosquito(CVillager* v) {
    CScript s(v);
    s.Caption(eString_BehaviorMosquito);
    s.WalkIn({1118, 936, 26, 22});
    s.Anim("CheckingAbove", 3);
    // The two rounds draw independently, so both may lead to the same place.
    for (int i = 0; i < 2; ++i) {
        switch (R(3)) {
        case 0: s.WalkIn({1656, 925, 2, 2}, kHurry); break;
        case 1: s.WalkToSpot(eSpot::OfficeShelf76); break;
        default: s.WalkIn({1040, 1282, 2, 2}, kHurry); break;
        }
    }
    // The three checks do not exclude each other: with all three items owned there are three more
    // walks, with none the villager goes straight on to the jumps.
    if (CScript::Owns(228)) s.WalkIn({1332, 758, 2, 2}, kHurry);
    if (CScript::Owns(229)) s.WalkIn({1465, 469, 2, 2}, kHurry);
    if (CScript::Owns(233)) s.WalkIn({722, 641, 2, 2}, kHurry);
    s.Sound(s.Voice(eSound_HmmFemale1, eSound_HmmMale2));
    s.Jump(15);
    s.Pose(13, 1 + R(2));
    s.Anim("CheckingAbove", 3);
    s.Sound(s.Voice(eSound_HmmFemale1, eSound_HmmMale2));
    s.Jump(15);
    s.Jump(15);
    s.Pose(13, 1 + R(2));
    s.Mood(-5);
    s.Energy(-5);
    s.Start();
}

void ActivityEntertainFamily(CVillager* v) {
    static constexpr int kCaptions[] = {eString_BehaviorTellJoke, eString_BehaviorCharades, eString_BehaviorGetAttn};
    CScript s(v);
    // The caption is drawn apart from the moves below, so the charades caption does not bring
    // special gestures with it.
    s.Caption(kCaptions[R(3)]);
    s.WalkIn({1333, 1191, 26, 18}, kHurry);
    s.Pose(16, 1 + R(2));
    for (int i = 0; i < 3; ++i) {
        switch (R(4)) {
        case 0: s.Anim("ReachingSW", 3); break;
        case 1: s.Anim("ReachingSE", 3); break;
        case 2: s.Anim("WorkingSouth", 3); break;
        default:
            // This choice queues three steps where the others queue one, so the three rounds
            // together give between 3 and 9 steps.
            for (int j = 0; j < 3; ++j) s.Jump(-1);
            break;
        }
    }
    s.Pose(16, 2 + R(2));
    s.Start();
}

// ---- Outdoors ------------------------------------------------------------------------------------

void ActivityCatchGrasshoppers(CVillager* v) {
    static constexpr ScriptBox kHops[] = {{1231, 1835, 50, 50}, {832, 1812, 50, 70}, {146, 1518, 80, 80},
                                          {122, 1183, 40, 40},  {186, 339, 70, 50},  {403, 153, 50, 70},
                                          {936, 133, 60, 60}};
    CScript s(v);
    s.Caption(eString_CatchingGrasshoppers);
    bool first = true;
    // All seven boxes are visited in table order; nothing is drawn here except the length of the
    // pose at the first one.
    for (const ScriptBox& hop : kHops) {
        s.WalkIn(hop, kHurry);
        // The short pause belongs to the first stop alone, which is why the flag is cleared right
        // after it.
        if (first) s.PoseFacing(0, 1 + R(2), 0, 0);
        first = false;
        s.Jump(15);
        s.Bend(1);
    }
    s.Pose(16, 1 + R(2));
    s.Jump(10);
    s.Jump(10);
    s.Energy(-3);
    // Adds 5 to 11.
    s.Dirtiness(5 + R(7));
    s.Mood(5);
    s.Start();
}

void ActivityCallBirds(CVillager* v) {
    CScript s(v);
    s.Caption(eString_CallingBirds);
    // Queues look and bird sound twice over. It captures the script by reference, so both stops
    // append to the same queue.
    const auto call = [&] {
        for (int i = 0; i < 2; ++i) {
            s.Anim("HeadUpOpenEW", 4);
            s.Sound(eSound_Bird3);
        }
    };
    s.WalkIn({451, 214, 72, 54});
    call();
    s.Anim("HeadUpOpenEW", 8);
    s.Pose(16, 1 + R(2));
    s.WalkIn({630, 138, 132, 62});
    call();
    s.Mood(3 + R(3));
    s.Start();
}

void ActivityWatchStars(CVillager* v) {
    CScript s(v);
    // Caption, place and posture come from three separate draws, which gives eight combinations.
    // The falling star caption can therefore go with either place and with sitting or lying.
    s.Caption(R(100) >= 50 ? eString_LookFallingStar : eString_AdmiringStars);
    if (R(100) >= 50)
        s.WalkIn({1538, 1646, 52, 42});
    else
        s.WalkIn({1759, 1622, 52, 42});
    if (R(100) >= 50) {
        // Sitting takes two spells of 16, one for each direction, against a single spell of 18 for
        // lying down.
        s.Anim("SitHeadUpEyeOpenE", 16);
        s.Anim("SitHeadUpEyeOpenW", 16);
    } else {
        s.Anim("Lie SW", 18);
    }
    s.Mood(1 + R(5));
    s.Start();
}

// The callbacks are the closures made in ActivityExplore. Closure types have no name that could be
// written here, hence the const auto& parameters, which make this a template. They capture the
// caller's script, so s must be that same script or the steps would end up in two queues.
void ExploreRoute0(CScript& s, const auto& h, const auto& w, const auto& b) {
    s.WalkIn({142, 390, 12, 12});
    h();
    s.Sound(eSound_Bush3);
    w();
    s.WalkIn({158, 328, 12, 12});
    h();
    s.Sound(eSound_Bush3);
    w();
    s.Sound(eSound_Bush3);
    // b tosses its coin anew at each call, so this route may hold no bend, one or two.
    b();
    s.WalkIn({214, 163, 12, 12});
    h();
    w();
    s.WalkIn({346, 116, 54, 44});
    s.Sound(eSound_Bush3);
    b();
    s.WalkIn({346, 116, 54, 44});
    h();
    w();
}

void ActivityExplore(CVillager* v) {
    CScript s(v);
    s.Caption(eString_Exploring);
    // h and w are the same look around for the two facings, b is a bend that may be left out, and
    // f is a short pause of 1 or 2.
    const auto h = [&] { s.Anim("StandNEHeadMove", 2); };
    const auto w = [&] { s.Anim("StandNWHeadMove", 2); };
    const auto b = [&] {
        // The coin is tossed while the script is being built, so a skipped bend leaves no step
        // behind.
        if (R(100) < 50) s.Bend(2);
    };
    const auto f = [&] { s.PoseFacing(0, 1 + R(2), 0, 0); };
    // One route is drawn for the whole outing. The changes to dirtiness, energy and mood stand
    // after the switch and so apply to all four routes.
    switch (R(4)) {
    case 0: ExploreRoute0(s, h, w, b); break;
    case 1: {
        // One box serves for all five walks of this route; looks, and bends that may be left out,
        // break up the time between them.
        constexpr ScriptBox kHill{1532, 96, 88, 68};
        s.WalkIn(kHill);
        h();
        w();
        s.WalkIn(kHill);
        h();
        w();
        s.WalkIn(kHill);
        b();
        s.WalkIn(kHill);
        h();
        w();
        s.Sound(eSound_Bush3);
        b();
        s.WalkIn(kHill);
        h();
        w();
        break;
    }
    case 2:
        s.WalkIn({113, 1835, 12, 12});
        w();
        s.Sound(eSound_Bush3);
        // This route bends without a coin toss at two of its stops, unlike the routes that go
        // through b.
        s.Bend(2);
        s.WalkIn({80, 1780, 12, 12});
        w();
        s.WalkIn({85, 1712, 12, 12});
        s.Sound(eSound_Bush3);
        s.Bend(2);
        w();
        s.WalkIn({108, 1679, 12, 12});
        s.Pose(10, 1 + R(2));
        break;
    default: {
        // The three visits to this corner each end with f; this route has no bends at all.
        constexpr ScriptBox kCorner{1842, 151, 38, 48};
        s.WalkIn(kCorner);
        h();
        s.Sound(eSound_Bush3);
        f();
        s.WalkIn(kCorner);
        s.Sound(eSound_Bush3);
        h();
        f();
        s.WalkIn(kCorner);
        h();
        f();
        break;
    }
    }
    s.Dirtiness(3 + R(4));
    s.Energy(-2);
    s.Mood(2 + R(4));
    s.Start();
}

// Routes of the nature walk: boxes to walk to, and what is done at each stop
// ('c' eyes closed NW, 'e' eyes closed NE, 'v' a drawn sound, 's' crickets).
struct NatureStop {
    ScriptBox box;
    // Read from left to right up to the terminating zero, so the order of the letters is the order
    // of the steps.
    const char* acts;
};
// Four routes of three stops. ActivityEnjoyNatureSounds picks a route with R(4), so the first
// dimension and that number belong together, and the range loop there takes the stops in the order
// written.
constexpr NatureStop kNatureRoutes[4][3] = {
    {{{204, 656, 12, 12}, "vc"}, {{252, 199, 12, 29}, "c"}, {{1085, 145, 12, 29}, "c"}},
    {{{1369, 1855, 12, 14}, "sc"}, {{863, 1874, 12, 18}, "c"}, {{157, 1820, 12, 18}, "c"}},
    {{{415, 1504, 12, 18}, "sc"}, {{176, 1614, 12, 20}, "c"}, {{132, 1334, 22, 22}, "c"}},
    {{{957, 179, 80, 30}, "vce"}, {{160, 166, 80, 30}, "ec"}, {{160, 166, 80, 30}, "ce"}},
};

// Each of the three choices has one chance in three. The middle one draws again among seven
// sounds, so a given sound from that branch has a chance of 1 in 21 by that way.
void NatureSound(CScript& s) {
    switch (R(3)) {
    case 0: s.Sound(eSound_Crickets); break;
    // Relies on the seven sound ids from eSound_BIRD1 to eSound_BIRD1 + 6 being consecutive; an id
    // inserted among them would change what can be heard.
    case 1: s.Sound(eSound_BIRD1 + R(7)); break;
    default: s.Sound(eSound_Bird7); break;
    }
}

void ActivityEnjoyNatureSounds(CVillager* v) {
    CScript s(v);
    s.Caption(eString_EnjoyNatureSounds);
    for (const NatureStop& stop : kNatureRoutes[R(4)]) {
        s.WalkIn(stop.box);
        // For "vce" this queues a drawn sound, then the closed eyes facing NW, then those facing
        // NE.
        for (const char* act = stop.acts; *act; ++act) {
            // There is no default, so a letter without a case is passed over silently and adds no
            // step.
            switch (*act) {
            case 'v': NatureSound(s); break;
            case 's': s.Sound(eSound_Crickets); break;
            case 'c': s.Anim("HeadUpEyeCloseNW", 3); break;
            case 'e': s.Anim("HeadUpEyeCloseNE", 3); break;
            }
        }
    }
    s.Mood(2 + R(5));
    s.Start();
}

// ---- A child's feelings --------------------------------------------------------------------------

void ActivityLookForParent(CVillager* v) {
    static constexpr ScriptBox kCorners[] = {
        {1465, 1703, 46, 12}, {989, 1458, 12, 12}, {570, 435, 20, 20}, {1657, 1129, 46, 12}, {1791, 1735, 46, 12}};
    CScript s(v);
    // A fair toss decides which parent is named; the route does not depend on it.
    s.Caption(R(100) >= 50 ? eString_LookingForDaddy : eString_LookingForMommy);
    const auto look = [&] {
        s.Anim("StandNWHeadMove", 2);
        s.Anim("StandNEHeadMove", 2);
    };
    s.WalkIn({1282, 1587, 8, 9});
    look();
    s.WalkIn(kCorners[R(5)]);
    look();
    const RoomRow& room = kRooms[R(7)];
    // If the item of the drawn room is not owned the walk is left out, and the last look around
    // takes place where the child already stands, at the corner drawn above. A draw of 0, for
    // example, needs item 233 and leads to the box at 504, 907.
    if (CScript::Owns(room.item)) s.WalkIn({room.x, room.y, 12, 12});
    look();
    s.Start();
}

void ActivityFeelLonely(CVillager* v) {
    static constexpr ScriptBox kCorners[] = {
        {1843, 1672, 36, 32}, {1580, 610, 42, 42}, {208, 558, 28, 26}, {1465, 1687, 5, 5}};
    static constexpr const char* kSits[] = {"SitSHeadDown", "Sit NE", "Sit NW"};
    CScript s(v);
    s.Caption(eString_LittleBitLonely);
    s.WalkIn(kCorners[R(4)]);
    const char* sit = kSits[R(3)];
    // One sitting pose is held for 5 to 10. Mood and energy are left as they are.
    s.Anim(sit, 5 + R(6));
    s.Start();
}

void ActivityJealousOfBaby(CVillager* v) {
    static constexpr ScriptBox kCorners[] = {
        {1768, 1203, 12, 12}, {1361, 1594, 24, 24}, {1691, 1755, 24, 24}, {1346, 1766, 24, 24}};
    static constexpr const char* kSulks[] = {"SitSHeadDown", "Sigh", "SittingDownW"};
    CScript s(v);
    s.Caption(eString_JealousNewBaby);
    s.Sound(eSound_Ohkid6);
    s.WalkIn(kCorners[R(4)]);
    s.Sound(eSound_Ohkid6);
    // Draws 0 to 2 index kSulks and last 5 to 10; 3 and 4 stand for the two stomping animations
    // and last 3 to 5. The test against 3 keeps the index inside the table, so a longer kSulks
    // needs both numbers raised.
    const int32_t pick = R(5);
    if (pick < 3)
        s.Anim(kSulks[pick], 5 + R(6));
    else
        s.Anim(pick == 3 ? "StompingW" : "StompingE", 3 + R(3));
    s.Start();
}

void ActivityExcitedAboutBaby(CVillager* v) {
    static constexpr ScriptBox kCorners[] = {
        {1149, 1343, 26, 24}, {1481, 1307, 26, 24}, {1424, 1581, 26, 24}, {1182, 1492, 26, 24}};
    static constexpr const char* kJoys[] = {"Dance", "Jump", "Cheer", "Joy Twirl CW", "Twirl CCW"};
    CScript s(v);
    s.Caption(eString_ExcitedNewBaby);
    s.Sound(eSound_Ohkid_First);
    s.WalkIn(kCorners[R(4)]);
    s.Sound(eSound_Ohkid_First);
    // Three independent draws of 2 to 4 each, so the same joy may be repeated.
    for (int i = 0; i < 3; ++i) {
        const char* joy = kJoys[R(5)];
        s.Anim(joy, 2 + R(3));
    }
    s.Start();
}

void ActivityPlayParent(CVillager* v) {
    CScript s(v);
    const WorldPoint feet = s.Feet();
    const UsePoint spot = CScript::FindUsePoint(eSpot::Organising, feet.x, feet.y);
    // The caption is set after this test, so a child without a place to play gets a script with no
    // steps added, and nothing has to be cleared as in ActivityListenToRadio.
    if (!spot.found) {
        s.Start();
        return;
    }
    // Any gender value other than 1 takes the daddy branch, for the caption as well as for the
    // play.
    const bool mommy = v->identity.gender == 1;
    s.Caption(mommy ? eString_PlayingMommy : eString_PlayingDaddy);
    s.WalkTo(spot);
    if (mommy) {
        // Two rounds and one more showing after them, so that this part begins and ends with the
        // dress.
        for (int i = 0; i < 2; ++i) {
            s.Anim("ShowingOffDress", 2);
            s.Anim("HeadDownSW", 1);
        }
        s.Anim("ShowingOffDress", 2);
        s.PoseFacing(0, 2 + R(3), 0, 0);
        s.Anim("HeadUpEyeCloseNE", 2);
        s.Anim("Cheer", 2);
    } else {
        s.Bend(1);
        // Three rounds of drawer, work and voice; a fourth drawer and work follow outside the
        // loop, where the closing pose takes the place of the voice.
        for (int i = 0; i < 3; ++i) {
            s.Sound(eSound_DrawerClose);
            s.Work(1 + R(2));
            s.Sound(eSound_Maleno4);
        }
        s.Sound(eSound_DrawerClose);
        s.Work(1 + R(2));
        s.Pose(16, 1 + R(2));
        s.Sound(eSound_MaleMumble3);
    }
    s.Start();
}

void ActivitySeekAttention(CVillager* v) {
    CScript s(v);
    s.Caption(eString_LookingForAttention);
    const WorldPoint feet = s.Feet();
    const UsePoint spot = CScript::FindUsePoint(eSpot::ReadingSeat, feet.x, feet.y, true, 500);
    // The reservation is tried after the search has succeeded, since && stops at the first
    // failure. If either fails, the whole performance is skipped and what remains is the caption
    // and the loss of energy.
    if (spot.found && s.ReserveUsePoint(eSpot::ReadingSeat, true, 400, false).found) {
        s.WalkTo(spot);  // the point the search found, not the reserved one
        if (R(100) >= 50) {
            s.PoseFacing(0, 1 + R(2), 0, 0);
            s.Sound(eSound_Ohkid3);
            s.PoseFacing(0, 1 + R(2), 0, 0);
        } else {
            s.Pose(16, 1 + R(2));
            s.Sound(eSound_Ohkid3);
            s.Pose(16, 1 + R(2));
        }
        // Four acts with repeats allowed; the third kind is a sound followed by three jumps, so it
        // queues four steps instead of one.
        for (int i = 0; i < 4; ++i) {
            switch (R(3)) {
            case 0: s.Anim("Dance", 3); break;
            case 1: s.Anim("Cheer", 3); break;
            default:
                s.Sound(eSound_Ohkid11);
                for (int j = 0; j < 3; ++j) s.Jump(15);
                break;
            }
        }
    }
    s.Energy(-2);
    s.Start();
}

void ActivityCallChildrenToEat(CVillager* v) {
    CScript s(v);
    s.Caption(eString_CallingChildrenEat);
    s.WalkToSpot(eSpot::SnackCorner);
    s.Pose(10, 1 + R(2));
    s.EffectOn(34);
    s.WalkIn({1250, 1432, 12, 12});
    s.Pose(16, 1 + R(2));
    s.Sound(eSound_Mumble);
    // Placed between the two mumbles, so that the call falls in the middle of the shouting and not
    // before the walk.
    s.CallChildren(kMealActivity);
    s.Pose(13, 1 + R(2));
    s.Pose(16, 1 + R(2));
    s.Sound(eSound_Mumble);
    s.Pose(16, 2 + R(5));
    s.Mood(2);
    s.Start();
}

// ---- The workshop --------------------------------------------------------------------------------

void HoldTool(CScript& s) {
    // The three callers each queue DropProp before leaving their stop, so no tool is carried on to
    // the next. A new caller has to do the same.
    static constexpr int kTools[] = {47, 58, 59, 11};
    s.HoldProp(kTools[R(4)]);
}

void ActivityAdmireTools(CVillager* v) {
    CScript s(v);
    s.Caption(eString_AdmiringTools);
    const auto voice = [&] { s.Sound(s.Voice(eSound_OhWoman4, eSound_HmmMale1)); };
    const auto nod = [&] { s.Pose(13, 1 + R(2)); };
    const auto look = [&] { s.Pose(16, 1 + R(2)); };
    // The draw is made just when item 264 is owned, and then passes 85 times in 100. This test and
    // the three after it are independent, so between none and four stops come before the bench at
    // the end.
    if (CScript::Owns(264) && R(100) < 85) {
        s.WalkToSpot(eSpot::ToolWall);
        s.Work(2 + R(3));
        nod();
        s.Work(1 + R(2));
        HoldTool(s);
        look();
        voice();
        look();
        nod();
        s.Work(1 + R(2));
        nod();
        s.DropProp();
    }
    // Either of the two items is enough for this stop; owning both does not repeat it.
    if (CScript::Owns(262) || CScript::Owns(261)) {
        s.WalkToSpot(eSpot::ToolBox);
        s.Work(2 + R(3));
        nod();
        s.Work(1 + R(2));
        voice();
        HoldTool(s);
        look();
        voice();
        look();
        nod();
        s.Work(1 + R(2));
        nod();
        s.DropProp();
    }
    if (CScript::Owns(265)) {
        s.WalkTo(1060, 1781);
        s.Bend(1);
        HoldTool(s);
        s.Anim("FaceWest", 2 + R(4), 0.02f);
        voice();
        look();
        s.Work(1 + R(2));
        nod();
        s.DropProp();
    }
    if (CScript::Owns(259) || CScript::Owns(256)) {
        s.WalkToSpot(eSpot::AntSprayBench);
        s.Anim("FaceWest", 2 + R(4), 0.02f);
        voice();
        s.Anim("FaceWest", 2 + R(4), 0.02f);
    }
    // Tool 59 is listed twice, which gives it two chances in five against one in five for each of
    // the others.
    static constexpr int kBenchTools[] = {47, 58, 59, 59, 11};
    // This last stop depends on no item, so the script has somewhere to go even when none of the
    // tools above are owned.
    s.WalkToSpot(eSpot::WorkshopSide);
    s.Work(2 + R(3));
    s.Sound(eSound_Runmaging);
    // Stays on through the work that follows and is matched by the EffectOff below; a step that
    // leaves the bench must not be put between the two.
    s.EffectOn(53);
    nod();
    s.Work(2 + R(4));
    s.HoldProp(kBenchTools[R(5)]);
    look();
    nod();
    s.Work(1 + R(2));
    s.DropProp();
    s.Sound(eSound_Runmaging);
    s.Work(2 + R(4));
    s.EffectOff(53);
    nod();
    s.Mood(-(2 + R(5)));
    s.Start();
}

// A look at one owned workbench on the hobby round.
void TryBench(CScript& s, eSpot zone) {
    // Ownership is not tested here; ActivityWorkOnHobby checks the items before each call.
    s.WalkToSpot(zone);
    s.Work(3 + R(3));
    s.Anim("GettingNW", 3);
}

void ActivityWorkOnHobby(CVillager* v) {
    CScript s(v);
    s.Caption(eString_WorkingOnHobby);
    s.WalkToSpot(eSpot::HobbyStool);
    s.Pose(20, 2);
    s.Sound(eSound_Clamsnap);
    s.Pose(20, 2);
    s.Anim("Sit In Chair NW", 2);
    s.Sound(eSound_Masonry);
    s.Anim("Sit In Chair NW", 2);
    s.Sound(eSound_Bongo4);
    // Up to three benches are visited, each with 3 to 5 of work, before the coin toss that chooses
    // the main work.
    if (CScript::Owns(264)) TryBench(s, eSpot::ToolWall);
    if (CScript::Owns(262)) TryBench(s, eSpot::ToolBox);
    if (CScript::Owns(258) || CScript::Owns(256)) TryBench(s, eSpot::AntSprayBench);
    if (R(100) >= 50) {
        s.WalkToSpot(eSpot::ToolBox);
        s.Pose(20, 2);
        s.Sound(eSound_Masonry);
        s.Work(3 + R(3));
        s.Sound(eSound_Masonry);
        s.Pose(13, 2);
        s.Work(3 + R(3));
    } else {
        s.WalkToSpot(eSpot::WorkshopSide);
        s.Work(1 + R(2));
        s.Sound(eSound_Masonry);
        s.Work(1 + R(2));
    }
    // Both branches come back to the stool where the round began, so the sitting poses below fit
    // wherever the work was done.
    s.WalkToSpot(eSpot::HobbyStool);
    s.Pose(20, 2);
    for (int i = 0; i < 2; ++i) {
        s.Sound(eSound_Masonry);
        s.Anim("Sit In Chair NW", 2);
    }
    s.StopSounds();
    s.Mood(2 + R(7));
    s.Start();
}

// The short form of ActivityWorkOnHobby: the same caption and the same gain of 2 to 8 in mood,
// without any walking, sounds or poses.
void ActivityHobbyMoment(CVillager* v) {
    CScript s(v);
    s.Caption(eString_WorkingOnHobby);
    s.Mood(2 + R(7));
    s.Start();
}

// ---- The board game ------------------------------------------------------------------------------

// The rattle of the dice between turns, at seat 0 and at the two others.
void PlayAtSeat(CScript& s, int seat) {
    // Chosen once before the branch, as both seatings use it a single time.
    const int voice = s.Voice(eSound_HmmFemale3, eSound_HmmMale1);
    if (seat == 0) {
        // Seat 0 sits facing NE and the other two NW. Both versions hold the pose for 4, 6, 4, 6
        // and 4, together 24, so players at different seats spend the same length on a game.
        const char* a = "Sit In Chair NE";
        s.Anim(a, 4);
        s.Sound(eSound_ButtonSwitch);
        s.Anim(a, 6);
        s.Sound(eSound_ButtonSwitch);
        s.Anim(a, 4);
        s.Sound(eSound_ButtonSwitch);
        s.Anim(a, 6);
        s.Sound(voice);
        s.Sound(eSound_ButtonSwitch);
        s.Anim(a, 4);
    } else {
        // Here the voice comes after the third pose instead of the fourth, and a fifth switch
        // sound closes the turn, so this side does not simply echo seat 0.
        const char* a = "Sit In Chair NW";
        s.Anim(a, 4);
        s.Sound(eSound_ButtonSwitch);
        s.Anim(a, 6);
        s.Sound(eSound_ButtonSwitch);
        s.Anim(a, 4);
        s.Sound(eSound_ButtonSwitch);
        s.Sound(voice);
        s.Anim(a, 6);
        s.Sound(eSound_ButtonSwitch);
        s.Anim(a, 4);
        s.Sound(eSound_ButtonSwitch);
    }
}

void ActivityPlayBoardGame(CVillager* v) {
    CScript s(v);
    s.Caption(eString_PlayingBoardGame);
    int players = 0;
    // What counts is the number written through the pointer; the return value is not used.
    g_VillagerManager.FindVillagerDoingEx(kBoardGameActivity, true, &players);
    // Looks for a free one among the three seat entries starting at 15; a negative result means
    // that there is none.
    const int entry = s.FindFreeEntry({{kBoardGameSeatEntry, 3}, eEntryStart::NameIndex});
    if (entry < 0) return;
    const WorldPoint feet = s.Feet();
    const UsePoint shelf = CScript::FindUsePoint(eSpot::ToyBox, feet.x, feet.y);
    // This return and the one above come before ClaimEntry, so giving up here leaves no seat
    // taken.
    if (!shelf.found) return;
    // Turns the entry into 0..2: entry 17 gives seat 2 and so DiningSeat3.
    const int seat = entry - kBoardGameSeatEntry;
    // The game on the table is effect 25: the first player fetches it, the last one to
    // arrive while it is already out puts it away afterwards.
    const bool gameOut = CScript::EffectActive(kBoardGameEffect);
    // Eight is the longest closing part, counting each call as one step: five for putting the game
    // away and three that are queued on both paths. A step added after Closing needs this number
    // raised as well.
    s.KeepForClosing(8);
    // The shelf is visited when the game is not out and fewer than two players were counted;
    // anyone else goes straight to the seat with empty hands.
    if (!gameOut && players < 2) {
        s.WalkTo(shelf);
        s.Bend(1);
        s.Work(1);
        s.Sound(eSound_GroceriesDown);
        s.HoldProp(kBoardGameProp);
    }
    s.ClaimEntry(entry);
    s.WalkToSpot(kBoardGameSeats[seat]);
    s.Work(1 + R(3));
    // Both paths reach this line, though a prop was queued just for the player who fetched the
    // game. Dropping it before the effect goes on lets the game pass from the hands to the table.
    s.DropProp();
    s.EffectOn(kBoardGameEffect);
    PlayAtSeat(s, seat);
    // Half of the games end with three jumps and a gain of 8 in mood; the others leave mood
    // unchanged.
    if (R(100) < 50) {
        for (int i = 0; i < 3; ++i) s.Jump(15);
        s.Mood(8);
    }
    // From here on come the steps for which KeepForClosing set room aside.
    s.Closing();
    if (gameOut) {
        // The game leaves the table before it appears in the hands, the reverse of the order in
        // which it was laid out.
        s.EffectOff(kBoardGameEffect);
        s.HoldProp(kBoardGameProp);
        s.WalkToSpot(eSpot::ToyBox);
        s.DropProp();
        s.Work(1);
    }
    s.EffectOff(kBoardGameEffect);
    // The counterpart of ClaimEntry above. It belongs to the closing part because the seat must
    // become free for the next player.
    s.ReleaseReservations();
    s.StopSounds();
    s.Start();
}

void ActivityShredDocuments(CVillager* v) {
    CScript s(v);
    s.Caption(eString_ShreddingDocuments);
    // Without the shredder all the fetching and shredding is skipped, and the caption, 2 of
    // dirtiness and 1 of mood are all that is left.
    if (CScript::Owns(eItem_PaperShredder)) {
        if (R(100) < 50) {
            s.WalkToSpot(eSpot::OfficeShelf76);
            s.Work(2 + R(2));
            s.Sound(eSound_PageTurn);
            s.Work(2 + R(2));
        } else {
            s.WalkToSpot(eSpot::OfficeCabinet);
            // A second toss inside the first: the shelf is used half of the time, and working or
            // bending at the cabinet a quarter each.
            if (R(2) == 0) {
                s.Work(2 + R(2));
            } else {
                s.Bend(1);
                s.Sound(eSound_DrawerClose);
                s.Bend(1);
            }
        }
        // One of the props 52, 53 or 54, held through all three rounds at the shredder and dropped
        // after the last.
        s.HoldProp(52 + R(3));
        s.WalkTo(kShredderX, kShredderY);
        for (int i = 0; i < 3; ++i) {
            s.Sound(eSound_WoodScrape);
            s.Work(1);
        }
        s.DropProp();
        s.StopSounds();
    }
    s.Dirtiness(2);
    s.Mood(1);
    s.Start();
}

// Animation names are plain strings in the scripts above, so a name here must match its use letter
// for letter, spaces included. A script that starts using another animation needs it added here
// too.
const char* const kAnims[] = {
    "HeadUpEyeCloseE",  "HeadUpEyeCloseW",   "HeadUpOpenE",       "HeadUpOpenW",     "StandNEHeadMove",
    "StandNWHeadMove",  "CheckingAbove",     "ReachingSW",        "ReachingSE",      "WorkingSouth",
    "SitSHeadDown",     "Sit NE",            "Sit NW",            "Sigh",            "SittingDownW",
    "StompingW",        "StompingE",         "Dance",             "Jump",            "Cheer",
    "Joy Twirl CW",     "Twirl CCW",         "ShowingOffDress",   "HeadDownSW",      "HeadUpEyeCloseNE",
    "HeadUpOpenEW",     "SitHeadUpEyeOpenE", "SitHeadUpEyeOpenW", "Lie SW",          "HeadUpEyeCloseNW",
    "FaceWest",         "Sit In Chair NW",   "Sit In Chair NE",   "GettingNW"};
const int kStrings[] = {eString_CatchingGrasshoppers, eString_Exploring, eString_CallingBirds, eString_AdmiringStars,
                        eString_LookFallingStar, eString_EnjoyNatureSounds, eString_AdmiringTools,
                        eString_WorkingOnHobby, eString_PlayingBoardGame, eString_ShreddingDocuments,
                        eString_CallingChildrenEat, eString_LookingForAttention, eString_LookingForMommy,
                        eString_LookingForDaddy, eString_LittleBitLonely, eString_JealousNewBaby,
                        eString_ExcitedNewBaby, eString_PlayingMommy, eString_PlayingDaddy, eString_BehaviorListenRadio,
                        eString_BehaviorRemoveInsect, eString_BehaviorMosquito, eString_BehaviorTellJoke,
                        eString_BehaviorCharades, eString_BehaviorGetAttn};
// Sounds reached through arithmetic, as in NatureSound, or through Voice do not stand alone in a
// Sound call, so they are easily overlooked when this list is brought up to date.
const int kSounds[] = {eSound_BIRD1, eSound_Bird1b, eSound_BIRD2, eSound_Bird2b, eSound_Bird3, eSound_Bird4,
                       eSound_Bird5b, eSound_Bird7, eSound_Bush3, eSound_Maleno4, eSound_Ohkid_First, eSound_Ohkid3,
                       eSound_Ohkid6, eSound_Ohkid11, eSound_Bongo4, eSound_Mumble, eSound_Masonry, eSound_Clamsnap,
                       eSound_ButtonSwitch, eSound_HmmFemale1, eSound_HmmFemale3, eSound_HmmMale1, eSound_HmmMale2,
                       eSound_WoodScrape, eSound_Crickets, eSound_GroceriesDown, eSound_DrawerClose,
                       eSound_ButtonWoodtap, eSound_MaleMumble3, eSound_OhWoman4, eSound_PageTurn, eSound_Radio,
                       eSound_Runmaging};
const int kEffects[] = {kBoardGameEffect, 34, 53};
// Covers the items of kRooms as well as those tested directly with Owns, so a new room row has to
// be entered in both places.
const int kItems[] = {226, 227, 228, 229, 231, 232, 233, 242, 256, 258, 259, 261, 262, 264, 265};

}  // namespace

// The scripts have internal linkage through the unnamed namespace, so it is this function that
// makes them reachable from outside, by tying each to its activity id. A new script stays unused
// until it gets a line here.
void RegisterRadioChildPlayScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_ListenToRadio, ActivityListenToRadio);
    r.Plain(eActivity_TakeInsectOutside, ActivityTakeInsectOutside);
    r.Plain(eActivity_ChaseMosquito, ActivityChaseMosquito);
    r.Plain(eActivity_EntertainFamily, ActivityEntertainFamily);
    r.Plain(eActivity_CatchGrasshoppers, ActivityCatchGrasshoppers);
    r.Plain(eActivity_LookForParent, ActivityLookForParent);
    r.Plain(eActivity_FeelLonely, ActivityFeelLonely);
    r.Plain(eActivity_JealousOfBaby, ActivityJealousOfBaby);
    r.Plain(eActivity_ExcitedAboutBaby, ActivityExcitedAboutBaby);
    r.Plain(eActivity_PlayParent, ActivityPlayParent);
    r.Plain(eActivity_SeekAttention, ActivitySeekAttention);
    r.Plain(eActivity_Explore, ActivityExplore);
    r.Plain(eActivity_CallBirds, ActivityCallBirds);
    r.Plain(eActivity_CallChildrenToEat, ActivityCallChildrenToEat);
    r.Plain(eActivity_WatchStars, ActivityWatchStars);
    r.Plain(eActivity_EnjoyNatureSounds, ActivityEnjoyNatureSounds);
    r.Plain(eActivity_AdmireTools, ActivityAdmireTools);
    r.Plain(eActivity_WorkOnHobby, ActivityWorkOnHobby);
    r.Plain(eActivity_PlayBoardGame, ActivityPlayBoardGame);
    r.Plain(eActivity_HobbyMoment, ActivityHobbyMoment);
    r.Plain(eActivity_ShredDocuments, ActivityShredDocuments);
}

// A const object at namespace scope would have internal linkage by default; extern makes it
// visible to other translation units, and with it the tables from the unnamed namespace. The
// designated initializers must keep the order in which CScriptUses declares its fields.
extern const CScriptUses kRadioChildPlayScriptUses{.file = "radio and child play",
                                                   .anims = kAnims,
                                                   .strings = kStrings,
                                                   .sounds = kSounds,
                                                   .effects = kEffects,
                                                   .items = kItems};
