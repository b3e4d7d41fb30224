// The play and mischief of small children (train, light switches, jumpiness, a giggle
// party, a tantrum, banging dishes), stories, tickling, sorting the mail and video games at
// the computer desks.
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

// Results run from 0 to n - 1, and the tables below rely on it: R(7) indexes the seven rooms and
// R(3) the three switches.
inline int32_t R(int32_t n) { return CScript::R(n); }
constexpr int kGiggle = eSound_Giggles;

// The rooms a child may run into, each behind its store item.
struct RoomRow {
    // Store item that must be owned before the room is entered; users of the table test it with
    // CScript::Owns.
    int item;
    int32_t x, y;
};
// The order matters: ActivityGiggleParty takes rows 5 and 6 by index, and ActivityJumpy draws a
// row with R(7). Adding a room means changing that number too, and the item list at the end.
constexpr RoomRow kRooms[] = {
    // item, corner of the 12 x 12 box
    {233, 504, 907}, {227, 597, 1286}, {226, 615, 1691}, {231, 883, 632},
    {232, 932, 1042}, {228, 1335, 845}, {229, 1294, 510},
};

// Stops at the first activity for which some villager is found, so the order within the list does
// not affect the answer. An empty list gives false.
bool AnyoneDoing(std::initializer_list<int> activities) {
    for (int a : activities)
        if (g_VillagerManager.FindVillagerDoing(a)) return true;
    return false;
}

// ---- Play ------------------------------------------------------------------------------------------

void ActivityPlayTrain(CVillager* v) {
    CScript s(v);
    s.Caption(eString_KidPlayTrain);
    s.WalkTo(1365, 1388);
    s.Sound(eSound_Ohkid9);
    for (int i = 0; i < 4; ++i) s.Jump(10);
    // Four legs of three stops. Each stop is the corner of a 12 by 12 box, and a giggle closes
    // each leg, which makes twelve walks and four giggles.
    static constexpr int32_t kStations[4][3][2] = {
        {{1372, 1385}, {1486, 1306}, {1340, 1183}},
        {{1123, 1299}, {1256, 1454}, {1158, 1499}},
        {{891, 1262}, {977, 1180}, {1246, 1011}},
        {{1103, 886}, {998, 758}, {1132, 666}},
    };
    for (const auto& leg : kStations) {
        for (const auto& p : leg) s.WalkIn({p[0], p[1], 12, 12});
        s.Sound(kGiggle);
    }
    for (int i = 0; i < 4; ++i) s.Jump(10);
    s.Energy(-5);
    s.Start();
}

// The three switches: where it stands, the run off after disturbing the grown-ups.
struct SwitchRow {
    int32_t x, y;
    // The child runs here after the noise and then returns to the switch at x, y.
    ScriptBox runTo;
};
// Row 0 is played by FlickFirstSwitch and the other rows by FlickOtherSwitch, so the first row
// cannot trade places with the others.
constexpr SwitchRow kSwitches[] = {
    {1717, 1162, {1698, 1168, 20, 20}},
    {1477, 1288, {1241, 1444, 24, 22}},
    {1205, 1589, {1240, 1550, 34, 24}},
};

// Expects the child to be at the switch already. It clicks four times, disturbs the adults, runs
// off, then comes back for two more clicks, holding pose 10 throughout.
void FlickFirstSwitch(CScript& s, const SwitchRow& sw) {
    for (int i = 0; i < 4; ++i) {
        s.Sound(eSound_ButtonSwitch);
        s.Pose(10, 1 + R(2));
    }
    s.DisruptAdults();
    s.Sound(kGiggle);
    s.WalkIn(sw.runTo);
    s.Sound(kGiggle);
    s.WalkTo(sw.x, sw.y);
    s.Pose(10, 1 + R(2));
    s.Sound(eSound_ButtonSwitch);
    s.Pose(10, 1 + R(2));
    s.Sound(eSound_ButtonSwitch);
    s.Pose(10, 1 + R(2));
}

// Same course as FlickFirstSwitch, but pose 13 alternates with the reaching animation, and there
// is one click after the return instead of two, so five in all.
void FlickOtherSwitch(CScript& s, const SwitchRow& sw) {
    // A helper and not a stored value, so that the length of the animation, 1 or 2, is drawn again
    // each time.
    const auto getting = [&] { s.Anim("GettingNW", 1 + R(2), 0.02f); };
    for (int i = 0; i < 2; ++i) {
        s.Sound(eSound_ButtonSwitch);
        s.Pose(13, 1 + R(2));
        s.Sound(eSound_ButtonSwitch);
        getting();
    }
    s.DisruptAdults();
    s.Sound(kGiggle);
    s.WalkIn(sw.runTo);
    s.Sound(kGiggle);
    s.WalkTo(sw.x, sw.y);
    getting();
    s.Sound(eSound_ButtonSwitch);
    getting();
}

void ActivityFlickLightSwitch(CVillager* v) {
    CScript s(v);
    s.Caption(eString_SwitchingLightsOnOff);
    const int turns = 2 + R(2);
    for (int turn = 0; turn < turns; ++turn) {
        // Each of the 2 or 3 turns draws independently, so the same switch may come up twice in a
        // row.
        const int pick = R(3);
        const SwitchRow& sw = kSwitches[pick];
        s.WalkTo(sw.x, sw.y);
        if (pick == 0)
            FlickFirstSwitch(s, sw);
        else
            FlickOtherSwitch(s, sw);
        s.Sound(kGiggle);
    }
    s.Energy(-5);
    s.Start();
}

void ActivityJumpy(CVillager* v) {
    CScript s(v);
    s.Caption(eString_Spaz);
    // The room is drawn first and its item tested afterwards, with no second draw. If the item is
    // not owned, the child has its fit where it stands.
    const RoomRow& room = kRooms[R(7)];
    if (CScript::Owns(room.item)) s.WalkIn({room.x, room.y, 12, 12});
    if (R(100) >= 50)
        s.Disco(12 + R(14));
    else
        s.Monkey(12 + R(14));
    s.Energy(-1);
    s.Start();
}

void ActivityGiggleParty(CVillager* v) {
    // Read in step with kHops: visit i uses sound i and jump i. Both need at least as many entries
    // as the loop below has passes.
    static constexpr int kGiggles[] = {eSound_ChildGiggle2, eSound_ChildrenGiggle3, eSound_ChildGiggle2,
                                       eSound_ChildrenGiggle7};
    static constexpr int kHops[] = {15, 15, 5, 5};
    CScript s(v);
    s.Caption(eString_GiggleParty);
    // The braces copy the two rows into a temporary list that lives as long as the loop, so the
    // reference stays valid.
    for (const RoomRow& room : {kRooms[5], kRooms[6]}) {  // the two bedrooms
        // A room that is not owned is skipped on its own; with neither owned, only the caption is
        // queued.
        if (!CScript::Owns(room.item)) continue;
        for (int i = 0; i < 4; ++i) {
            s.WalkIn({room.x, room.y, 12, 12});
            s.Sound(kGiggles[i]);
            s.Dance(4 + R(5));
            s.Jump(kHops[i]);
        }
        s.WalkIn({room.x, room.y, 12, 12});
    }
    s.Start();
}

// ---- Stories and tickles -------------------------------------------------------------------------

void ActivityTellStory(CVillager* v) {
    CScript s(v);
    s.Caption(eString_TellStory);
    const WorldPoint feet = s.Feet();
    bool atPlace = true;
    // A children's bed is preferred, then an ordinary bed, then a fixed box. ActivityListenToStory
    // tries the beds in the same order, so keep the two in step or teller and listener will settle
    // in different places.
    if (CScript::FindUsePoint(eSpot::ChildrensBed, feet.x, feet.y).found)
        s.WalkToSpot(eSpot::ChildrensBed);
    else if (CScript::FindUsePoint(eSpot::Bed, feet.x, feet.y).found)
        s.WalkToSpot(eSpot::Bed);
    else {
        s.WalkIn({1086, 1323, 12, 12});
        // Recorded so that the second reaching gesture further down is left out when the story is
        // told away from a bed.
        atPlace = false;
    }
    // Placed between the gestures; the length, 1 or 2, is drawn at each call.
    const auto pause = [&] { s.Pose(16, 1 + R(2)); };
    pause();
    s.Anim("EmbraceE", 3);
    pause();
    s.Anim("ReachingSE", 5);
    if (atPlace) {
        pause();
        s.Anim("ReachingSW", 5);
    }
    pause();
    // Reaches twelve consecutive ids starting at eSound_Ohkid2, so these must stay contiguous, and
    // kSounds lists all twelve.
    s.Sound(eSound_Ohkid2 + R(12));
    s.Anim("HeadUpDown", 3);
    pause();
    s.Anim("Knocking", 3);
    pause();
    s.Anim("Cheer", 3);
    s.Energy(-5);
    s.Hunger(2);
    s.Start();
}

// Beside the teller's place: left of it unless it faces direction 0.
void SitBesideStory(CScript& s, const UsePoint& place, int32_t extra) {
    // Goes to the bed itself first and only then to the free spot beside it.
    s.WalkTo(place);
    const int32_t side = 35 + extra;
    // With the bed at (500, 400) and extra 0, the target is (535, 345) for direction 0 and (465,
    // 345) otherwise. An extra of 7 moves it 7 further from the bed.
    const int32_t x = place.direction != 0 ? place.x - side : place.x + side;
    s.WalkToFreeSpotNear(x, place.y - 55, 5, 5);
}

void ActivityListenToStory(CVillager* v) {
    CScript s(v);
    s.Caption(eString_ListenStory);
    const WorldPoint feet = s.Feet();
    const UsePoint place = CScript::FindUsePoint(eSpot::ChildrensBed, feet.x, feet.y);
    // The ordinary bed is looked up only when there is no children's bed; otherwise this stays a
    // default point and is not used.
    const UsePoint fallback = place.found ? UsePoint{} : CScript::FindUsePoint(eSpot::Bed, feet.x, feet.y);
    if (place.found || fallback.found) {
        if (place.found)
            SitBesideStory(s, place, 0);
        else
            SitBesideStory(s, fallback, R(8));
        // The pose is held for a fixed 30, and so is the one in the branch without a bed.
        s.Pose(R(100) < 50 ? 17 : 18, 30);
    } else {
        // A box near the fallback place of ActivityTellStory, and larger, so that the listener
        // ends up close to the teller.
        s.WalkIn({1111, 1340, 58, 54});
        s.Pose(18, 30);
    }
    s.Energy(-3);
    s.Mood(3);
    s.Start();
}

void ActivityTickle(CVillager* v) {
    CScript s(v);
    s.Caption(eString_Tickeling);
    s.Anim(R(100) >= 50 ? "ReachingSE" : "ReachingSW", 3);
    s.Start();
}

// Three giggles in all: one before each of the two big jumps, and one before the pair of small
// ones.
void ActivityBeTickled(CVillager* v) {
    CScript s(v);
    s.Caption(eString_BeingTickeled);
    for (int i = 0; i < 2; ++i) {
        s.Sound(kGiggle);
        s.Jump(15);
    }
    s.Sound(kGiggle);
    s.Jump(5);
    s.Jump(5);
    s.Start();
}

// ---- Mail ----------------------------------------------------------------------------------------

void ActivitySortMail(CVillager* v) {
    CScript s(v);
    s.Caption(eString_SortingMail);
    s.WalkIn({1825, 996, 12, 12});
    s.Sound(eSound_PageTurn);
    s.Work(2);
    s.HoldProp(62);
    s.WalkIn({1780, 986, 12, 12});
    s.Work(2);
    s.Sound(s.Voice(eSound_HmmFemale2, eSound_HmmMale5));
    for (int i = 0; i < 2; ++i) {
        s.Sound(eSound_DrawerClose);
        s.Work(2);
        s.Sound(eSound_PageTurn);
    }
    s.HoldProp(62);
    // Decided while the script is built. With the shredder the villager walks to it for three
    // short rounds; without it, it stays near the mail and goes through five rounds of sound and
    // work.
    if (CScript::Owns(eItem_PaperShredder)) {
        s.WalkTo(1416, 1086);
        for (int i = 0; i < 3; ++i) {
            s.Sound(eSound_WoodScrape);
            s.Work(1);
        }
    } else {
        s.WalkIn({1779, 984, 12, 12});
        for (int sound : {228, 188, 228, 228, 188}) {
            s.Sound(sound);
            s.Work(2);
        }
    }
    s.DropProp();
    s.StopSounds();
    s.Dirtiness(2);
    s.Mood(2);
    s.Start();
}

// ---- Video games ----------------------------------------------------------------------------------

void GameRound(CScript& s, const DeskRow& desk, int rounds) {
    for (int i = 0; i < rounds; ++i) {
        s.Pose(desk.pose, 2 + R(2));
        s.Sound(eSound_Typing1);
    }
}

// Expects a desk already taken by the caller. Desk 0 is passed as first and gets more typing: two
// rounds before the break and two after, against one round and a shorter ending for the others.
void PlayAtDesk(CScript& s, const DeskRow& desk, bool first) {
    s.WalkToSpot(desk.spot);
    s.ReserveSpot(desk.entry);
    s.Pose(desk.pose, 2 + R(2));
    s.Sound(eSound_Typing1);
    // Must be matched by the EffectOff below, which lies on the common path after both branches so
    // that the screen goes dark for each kind of desk.
    s.EffectOn(desk.screenEffect);
    GameRound(s, desk, first ? 2 : 1);
    s.WalkToSpot(desk.spot);
    s.Sound(eSound_Typing1);
    s.Work(2 + R(3));
    s.Sound(eSound_VideoGames_01);
    // In four games out of five the player hops four times; the loop belongs to this condition
    // alone.
    if (R(100) < 80)
        for (int i = 0; i < 4; ++i) s.Jump(-1);
    // Up and back again: the desk is claimed once more in case a clear let it go meanwhile.
    s.WalkToSpot(desk.spot);
    s.ReserveSpot(desk.entry);
    if (first) {
        GameRound(s, desk, 2);
    } else {
        s.Pose(desk.pose, 2 + R(2));
        s.Sound(eSound_Typing1);
        s.Pose(desk.pose, 2 + R(2));
        s.WalkToSpot(desk.spot);
        s.Sound(eSound_Typing1);
    }
    s.Work(2 + R(3));
    s.EffectOff(desk.screenEffect);
    // The end of the game is an even draw: one sound with a cheer, or the other sound with the
    // animation of falling asleep.
    if (R(100) < 50) {
        s.Sound(eSound_VideoGames_01);
        s.Anim("Cheer", 3);
    } else {
        s.Sound(eSound_VideoGames_02);
        s.Anim("FallAsleep", 3);
    }
}

void ActivityPlayVideoGames(CVillager* v) {
    CScript s(v);
    s.Caption(eString_PlayingVideoGame);
    // A negative result means that no desk could be had; the player then only poses briefly and
    // shakes its head.
    const int entry = s.TakeEntry({SpotBlocks::kComputerDesks, eEntryStart::DeskParity});
    if (entry < 0) {
        s.Pose(15, 1);
        s.PoseShakingHead(0, 1);
    } else {
        // Set up before the game is queued and matched by Closing after it; the branch without a
        // desk uses neither.
        s.KeepForClosing(6);
        // Turns the reservation entry into a row of kDeskRows: the block's first entry gives row 0
        // and the entry two after it gives row 2. The rows must therefore follow the order of the
        // entries in the block.
        const int d = entry - SpotBlocks::kComputerDesks.first;
        PlayAtDesk(s, kDeskRows[d], d == 0);
        s.Closing();
    }
    // From here on the steps are shared, so the changes of mood, energy and health are queued with
    // or without a desk.
    s.StopSounds();
    s.Mood(5);
    s.Energy(-5);
    s.Health(-2);
    s.ReleaseReservations();
    s.Start();
}

// ---- Tantrums and dishes ---------------------------------------------------------------------------

// Where the tantrum is thrown: near whoever is busy, else at one of two spots of its own.
void TantrumPlace(CScript& s) {
    // The groups are tried in order and the first match wins: if activities 50 and 93 are both
    // under way, the place comes from the first group. Who is busy is read while the script is
    // built, so the child heads for where people were at that moment.
    if (AnyoneDoing({72, 50, 17})) {
        if (R(100) < 50)
            s.WalkIn({1120, 1301, 74, 66});
        else
            s.WalkIn({1347, 1192, 42, 32});
    } else if (AnyoneDoing({93, 91, 90, 44})) {
        s.WalkIn({1587, 1006, 102, 70});
    } else if (AnyoneDoing({75, 262})) {
        if (R(100) < 50)
            s.WalkIn({1246, 1663, 58, 44});
        else
            s.WalkIn({1042, 1644, 44, 28});
    } else if (R(100) < 50) {
        s.WalkIn({838, 1451, 74, 56});
    } else {
        s.WalkIn({1179, 1482, 58, 50});
    }
}

void ActivityTantrum(CVillager* v) {
    static constexpr const char* kFits[] = {"Revel", "Pushups", "AbsolutelyNot", "Lie Down"};
    constexpr int kWail = eSound_Ohkid8;
    CScript s(v);
    s.Caption(eString_HavingTantrum);
    TantrumPlace(s);
    const int fits = 3 + R(2);
    for (int fit = 0; fit < fits; ++fit) {
        // Draws 0 to 3 pick an animation from kFits and 4 means jumping. Each fit is drawn on its
        // own, so the same one may follow itself.
        const int pick = R(5);
        if (pick < 4) {
            // An animated fit wails four times, counting the one after the branches, and a jumping
            // fit three times.
            for (int i = 0; i < 3; ++i) {
                s.Sound(kWail);
                s.Anim(kFits[pick], 1 + R(2), 0.02f);
            }
        } else {
            for (int i = 0; i < 2; ++i) {
                s.Sound(kWail);
                s.Jump(-1);
                s.Jump(-1);
            }
        }
        s.Sound(kWail);
    }
    // Comes once, after all the fits, unlike in ActivityBangDishes, where the adults are disturbed
    // several times along the way.
    s.DisruptAdults();
    s.Jump(5);
    s.Jump(5);
    s.Energy(-1);
    s.Mood(2);
    s.Start();
}

void ActivityBangDishes(CVillager* v) {
    CScript s(v);
    s.Caption(eString_BangingDishes);
    const auto hop = [&] {
        s.Jump(5);
        s.Jump(5);
    };
    s.WalkToSpot(eSpot::KitchenSink);
    s.Work(2);
    s.HoldProp(64);
    s.Bend(2);
    // Two quick bangs that each disturb the adults. Of the two slower ones that follow, only the
    // last does so, which makes three disturbances in all.
    for (int i = 0; i < 2; ++i) {
        s.Sound(eSound_Beaker);
        s.Work(1);
        s.Sound(eSound_Dishes);
        s.DisruptAdults();
        hop();
    }
    s.Sound(eSound_Beaker);
    s.Work(2);
    s.Sound(eSound_Dishes);
    hop();
    s.Sound(eSound_Beaker);
    s.Work(2);
    s.Sound(eSound_Dishes);
    s.DisruptAdults();
    hop();
    s.DropProp();
    s.DropProp();
    s.Mood(2);
    s.Start();
}

// Must name the animation literals used above, including those chosen through kFits; a misspelling
// would still compile.
const char* const kAnims[] = {"GettingNW", "EmbraceE",   "ReachingSE", "ReachingSW",    "HeadUpDown",
                              "Knocking",  "Cheer",      "FallAsleep", "Revel",         "Pushups",
                              "AbsolutelyNot", "Lie Down"};
const int kStrings[] = {eString_KidPlayTrain, eString_SwitchingLightsOnOff, eString_Tickeling, eString_BeingTickeled,
                        eString_TellStory, eString_ListenStory, eString_Spaz, eString_GiggleParty, eString_SortingMail,
                        eString_PlayingVideoGame, eString_HavingTantrum, eString_BangingDishes};
// The run from eSound_Ohkid2 to eSound_Ohkid_Last is here because ActivityTellStory computes its
// sound from a base id and a draw, so most of these names appear nowhere else.
const int kSounds[] = {eSound_Beaker, eSound_Ohkid2, eSound_Ohkid3, eSound_Ohkid4, eSound_Ohkid5, eSound_Ohkid6,
                       eSound_Ohkid7, eSound_Ohkid8, eSound_Ohkid9, eSound_Ohkid10, eSound_Ohkid11, eSound_Ohkid12,
                       eSound_Ohkid_Last, eSound_Giggles, eSound_Typing1, eSound_ButtonSwitch, eSound_HmmFemale2,
                       eSound_HmmMale5, eSound_WoodScrape, eSound_ChildGiggle2, eSound_DrawerClose,
                       eSound_ChildrenGiggle3, eSound_ChildrenGiggle7, eSound_Dishes, eSound_PageTurn,
                       eSound_VideoGames_01, eSound_VideoGames_02};
// The effects switched here come from desk.screenEffect, so this list has to follow kDeskRows.
const int kEffects[] = {36, 37};
// The item ids of kRooms, sorted, plus the shredder that ActivitySortMail asks about.
const int kItems[] = {226, 227, 228, 229, 231, 232, 233, eItem_PaperShredder};

}  // namespace

// Ties each activity id to its function; the functions have internal linkage and cannot be named
// from outside.
void RegisterToddlerPlayScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_PlayTrain, ActivityPlayTrain);
    r.Plain(eActivity_FlickLightSwitch, ActivityFlickLightSwitch);
    r.Plain(eActivity_Jumpy, ActivityJumpy);
    r.Plain(eActivity_TellStory, ActivityTellStory);
    r.Plain(eActivity_ListenToStory, ActivityListenToStory);
    r.Plain(eActivity_Tickle, ActivityTickle);
    r.Plain(eActivity_BeTickled, ActivityBeTickled);
    r.Plain(eActivity_GiggleParty, ActivityGiggleParty);
    r.Plain(eActivity_SortMail, ActivitySortMail);
    r.Plain(eActivity_PlayVideoGames, ActivityPlayVideoGames);
    r.Plain(eActivity_Tantrum, ActivityTantrum);
    r.Plain(eActivity_BangDishes, ActivityBangDishes);
}

// The extern gives this const object external linkage. It refers to the arrays above instead of
// holding its own lists, so an entry added there needs no change here.
extern const CScriptUses kToddlerPlayScriptUses{.file = "toddler play",
                                                .anims = kAnims,
                                                .strings = kStrings,
                                                .sounds = kSounds,
                                                .effects = kEffects,
                                                .items = kItems};
