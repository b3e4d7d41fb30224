// School work at the desks and elsewhere, thinking about the job, hiding, feeling unwell
// and exercising outdoors.
#include <cstdint>

#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"

namespace {

using S = CScript;

// The two speeds are passed as the optional last argument of the walk calls. A walk without one
// uses the default speed of CScript, so these apply only where a script names them.
constexpr int32_t kSlowWalk = 140;
constexpr int32_t kRunWalk = 350;
// Prop number of the book the study scripts carry. The desk scripts hold props 52 and 53 instead,
// written as plain numbers.
constexpr int kBook = 54;

int Hmm(const S& s) { return s.Voice(eSound_HmmFemale3, eSound_HmmMale1); }
int Mumble(const S& s) { return s.Voice(eSound_FemaleMumble2, eSound_MaleMumble2); }

// Shows the pattern the scripts here share: a CScript is built on the stack for the villager, the
// steps are queued in the order they are to happen, and Start comes last, after everything has
// been queued. Random choices are made while queuing, so one run of the script has a fixed course.
void ActivityHide(CVillager* v) {
    S s(v);
    s.Caption(eString_Hiding);
    // Hiding places: corner, jitter and pose.
    struct Hideout {
        // One jitter value serves both axes, so the villager ends up somewhere in a small square
        // whose lowest corner is x, y.
        int32_t x, y, jitter, pose;
    };
    static constexpr Hideout kHideouts[] = {
        {1857, 177, 8, 1}, {1337, 96, 8, 1}, {340, 119, 8, 1}, {294, 1195, 6, 2}, {220, 1155, 8, 2},
    };
    // The argument of R has to equal the number of rows, since the result is used directly as an
    // index from 0 to 4. With row 3, for example, x falls in 294 to 299, y in 1195 to 1200, and
    // pose 2 is held for 10 to 29.
    const Hideout& h = kHideouts[S::R(5)];
    // The two draws stand in separate statements, which fixes their order. Written as arguments of
    // one call, x and y could be drawn in either order, because C++ leaves argument evaluation
    // order open. The other scripts with random points do the same.
    const int32_t x = h.x + S::R(h.jitter);
    const int32_t y = h.y + S::R(h.jitter);
    s.WalkTo(x, y);
    s.Pose(h.pose, 10 + S::R(20));
    s.Start();
}

// ---- School desks ---------------------------------------------------------------------

enum class eDesk : uint8_t { Left, Right, None };

// The preferred desk first when it is free, then the other; the entries are only read.
// The desk is taken by the queued reserve command.
eDesk ChooseDesk(const S& s) {
    const int32_t left = kDeskRows[0].entry, right = kDeskRows[1].entry;
    // Only the value 1 puts the left desk first; any other value of this preference tries the
    // right one first. The preference sets the order only, so a villager still gets the other desk
    // when the first is taken.
    const bool leftFirst = s.Pref(2) == 1;
    const int32_t first = leftFirst ? left : right, second = leftFirst ? right : left;
    // Maps an entry back to its side, so the two checks below work the same whichever desk was put
    // first.
    const auto deskOf = [&](int32_t entry) { return entry == left ? eDesk::Left : eDesk::Right; };
    if (S::IsEntryFree(first)) return deskOf(first);
    if (S::IsEntryFree(second)) return deskOf(second);
    return eDesk::None;
}

// The sides of the desk scripts: what differs between the left and the right desk.
struct DeskSide {
    // Entry passed to ReserveSpot. ChooseDesk tests the entries in kDeskRows instead, so the two
    // must name the same desk for the free check to cover what is reserved.
    int entry;
    eSpot spot;
    int effect;
    int typing;       // the first typing sound
    int otherTyping;  // the second
    int pose;         // sitting at the keyboard
    int leanPose;     // leaning back
    // Base and range combine as base + R(range). The left desk's 10 and 10 give a lean of 10 to
    // 19, the right desk's 30 and 30 give 30 to 59.
    uint32_t leanBase, leanRange;  // how long the first lean lasts
    uint32_t lastBase, lastRange;  // how long the last sitting lasts
    const char* lookDown;
    const char* headUp;
};
// The two sides use the same pair of typing sounds in opposite order, 133 then 134 here and 134
// then 133 on the right, and each has its own effect number, 36 and 37.
constexpr DeskSide kLeftDesk{
    29, eSpot::ComputerDesk1, 36, 133, 134, 22, 20, 10, 10, 5, 10, "SitChairWLookDown", "SitChairWHeadUp"};
constexpr DeskSide kRightDesk{
    30, eSpot::ComputerDesk2, 37, 134, 133, 21, 19, 30, 30, 30, 30, "SitChairELookDown", "SitChairEHeadUp"};

// The opening of every desk script: the chosen desk reserved and walked to; without a
// free desk, the walk to `noDesk` and a shake of the head, and null.
const DeskSide* GoToDesk(S& s, eSpot noDesk) {
    // The desk is picked while the script is being built, but a caller only sees the result as a
    // pointer: null means the head shake is already queued and the desk part must be skipped.
    const eDesk desk = ChooseDesk(s);
    if (desk == eDesk::None) {
        s.WalkToSpot(eSpot::OfficeShelf75);
        s.WalkToSpot(noDesk);
        s.Pose(15, 1);
        s.PoseShakingHead(0, 1);
        return nullptr;
    }
    const DeskSide& d = desk == eDesk::Left ? kLeftDesk : kRightDesk;
    s.ReserveSpot(d.entry);
    s.WalkToSpot(d.spot);
    // Points to one of the two constants above, so it stays valid after the return, nobody has to
    // free it, and callers may compare it with &kLeftDesk or &kRightDesk to tell the sides apart.
    return &d;
}

// The desk part runs only if GoToDesk found a desk; the closing visit to the shelf is queued
// either way. Energy is charged inside the desk part, so a villager who found both desks taken
// loses none.
void ActivitySchoolProject(CVillager* v) {
    S s(v);
    constexpr int kCaptions[] = {eString_WritingSchoolProject, eString_GatheringProjectMaterial,
                                 eString_ConsultingEncyclopedia};
    s.Caption(kCaptions[S::R(3)]);
    if (const DeskSide* desk = GoToDesk(s, eSpot::OfficeShelf76)) {
        const DeskSide& d = *desk;
        s.Work(1 + S::R(2));
        // At the right desk the prop is already in hand on the way to the shelf; from the left
        // desk the villager walks there without it. Both carry it on the way back.
        if (desk == &kRightDesk) s.HoldProp(53);
        s.WalkToSpot(eSpot::OfficeShelf75);
        s.HoldProp(53);
        s.WalkToSpot(d.spot);
        s.DropProp();
        s.Pose(d.pose, 2 + S::R(2));
        s.Sound(d.typing);
        s.EffectOn(d.effect);
        // Together with the pose and sound before it, this makes three rounds of typing ahead of
        // the long lean, each with its own length of 2 or 3.
        for (int i = 0; i < 2; ++i) {
            s.Pose(d.pose, 2 + S::R(2));
            s.Sound(d.typing);
        }
        s.Pose(d.leanPose, d.leanBase + S::R(d.leanRange));
        s.Sound(d.typing);
        // The last sitting lasts 5 to 14 at the left desk and 30 to 59 at the right one.
        s.Pose(d.pose, d.lastBase + S::R(d.lastRange));
        s.Energy(-3);
    }
    s.Pose(16, 2 + S::R(2));
    s.HoldProp(52);
    s.WalkToSpot(eSpot::OfficeShelf75);
    s.Work(1 + S::R(2));
    s.DropProp();
    s.StopSounds();
    // Queued on both paths, although only the path with a desk reserves anything. It has to stay
    // outside the if block and after the desk work, so the desk is held until the villager has
    // finished.
    s.ReleaseReservations();
    s.Start();
}

void ActivityDoHomework(CVillager* v) {
    S s(v);
    s.Caption(eString_DoingHomework);
    if (const DeskSide* desk = GoToDesk(s, eSpot::OfficeShelf76)) {
        const DeskSide& d = *desk;
        s.Work(1 + S::R(2));
        s.Sound(eSound_DrawerClose);
        s.Work(1 + S::R(2));
        s.HoldProp(53);
        s.WalkToSpot(eSpot::OfficeShelf75);
        s.DropProp();
        s.Pose(d.pose, 2 + S::R(2));
        s.Sound(d.typing);
        s.EffectOn(d.effect);
        s.Pose(d.pose, 2 + S::R(2));
        s.Sound(d.typing);
        s.Pose(d.pose, 2 + S::R(2));
        s.Sound(Hmm(s));
        // An even chance between two animations that belong to the chosen side. Taking them from
        // DeskSide keeps the figure facing the way that desk needs.
        s.Anim(S::R(100) < 50 ? d.lookDown : d.headUp, 3);
        s.Sound(d.typing);
        s.Pose(d.leanPose, d.leanBase + S::R(d.leanRange));
        s.Sound(d.typing);
        s.Pose(d.pose, d.lastBase + S::R(d.lastRange));
        // Energy, mood and hunger change only when a desk was found; the fallback path leaves all
        // three alone.
        s.Energy(-3);
        s.Mood(2);
        s.Hunger(2);
    }
    s.HoldProp(52);
    s.WalkToSpot(eSpot::OfficeShelf76);
    s.Work(1);
    s.DropProp();
    s.Sound(eSound_DrawerClose);
    s.Jump(-1);
    s.Jump(-1);
    s.StopSounds();
    s.ReleaseReservations();
    s.Start();
}

void ActivityOnlineTest(CVillager* v) {
    S s(v);
    s.Caption(eString_OnlineTest);
    if (const DeskSide* desk = GoToDesk(s, eSpot::OfficeCabinet)) {
        const DeskSide& d = *desk;
        s.Pose(d.pose, 2 + S::R(2));
        // Starts with the side's second typing sound and then moves to the first, so the left desk
        // plays 134 then 133, the reverse of the order in its row.
        s.Sound(d.otherTyping);
        s.EffectOn(d.effect);
        s.Pose(d.pose, 2 + S::R(2));
        s.Sound(d.typing);
        s.Pose(d.pose, 2 + S::R(2));
        // Two independent draws with four equally likely outcomes each, so the same one can come
        // up twice. Three of them hum, two of those with an animation, and the fourth leans back
        // silently for 2 or 3.
        for (int i = 0; i < 2; ++i) {
            switch (S::R(4)) {
            case 0: s.Sound(Hmm(s)); s.Anim(d.lookDown, 3); break;
            case 1: s.Sound(Hmm(s)); s.Anim(d.headUp, 3); break;
            case 2: s.Sound(Hmm(s)); break;
            default: s.Pose(d.leanPose, 2 + S::R(2)); break;
            }
        }
        s.Sound(eSound_Typing1);
        // The lean has its own lengths here instead of leanBase and leanRange: 10 to 19 on the
        // left, as in the table, but 5 to 14 on the right, where the table would give 30 to 59.
        s.Pose(d.leanPose, desk == &kLeftDesk ? 10 + S::R(10) : 5 + S::R(10));
        s.Sound(eSound_Typing2);
        s.Sound(eSound_Typing2);
        s.Pose(d.pose, 2 + S::R(4));
        s.Energy(-3);
        s.Mood(2);
        s.Hunger(2);
    }
    s.WalkToSpot(eSpot::OfficeShelf75);
    // The outcome is a plain even chance. It does not depend on anything earlier, so a villager
    // who found no desk ends with the same twirl and jumps or the same sigh.
    if (S::R(100) < 50) {
        s.Anim("Twirl CW", 3);
        for (int i = 0; i < 3; ++i) s.Jump(5);
    } else {
        s.Anim("Sigh", 5);
    }
    s.StopSounds();
    s.ReleaseReservations();
    s.Start();
}

void ActivityStudyOnPatio(CVillager* v) {
    S s(v);
    s.Caption(eString_StudyingOnPatio);
    // Called once to fetch the book and once to return it. Each call draws a new point, x 1590 or
    // 1591 and y 1138 or 1139, so the two visits can differ by a step.
    const auto walkToShelf = [&] {
        const int32_t x = 1590 + S::R(2);
        const int32_t y = 1138 + S::R(2);
        s.WalkTo(x, y);
    };
    walkToShelf();
    s.Anim("Bend", 2 + S::R(4), 0.02f);
    s.Sound(eSound_GroceriesDown);
    s.Pose(13, 1);
    s.HoldProp(kBook);
    constexpr int32_t kChairs[][2] = {{1487, 1695}, {1562, 1652}, {1645, 1602}, {1784, 1228}};
    // The chair is chosen at random without reserving an entry, which is why this script has no
    // ReleaseReservations at its end. All four chairs use the same sitting animation.
    const auto& chair = kChairs[S::R(4)];
    const int32_t cx = chair[0] + S::R(2);
    const int32_t cy = chair[1] + S::R(2);
    s.WalkTo(cx, cy);
    // Four short spells of 1 or 2, each ended by a page turn, come before two longer ones of 4 to
    // 9.
    for (int i = 0; i < 4; ++i) {
        s.Anim("Sit In Chair NE", 1 + S::R(2), 0.02f);
        s.Sound(eSound_PageTurn);
    }
    s.Anim("Sit In Chair NE", 4 + S::R(6), 0.02f);
    s.Sound(eSound_PageTurn);
    s.Anim("Sit In Chair NE", 4 + S::R(6), 0.02f);
    walkToShelf();
    s.Work(1 + S::R(3));
    s.Sound(eSound_GroceriesDown);
    s.Pose(13, 1);
    s.DropProp();
    s.Energy(-3);
    s.Mood(2);
    s.Hunger(2);
    s.Start();
}

void ActivityStudyInKitchen(CVillager* v) {
    S s(v);
    s.Caption(eString_StudyingInKitchen);
    constexpr int kSeat = SpotBlocks::kDiningSeats.first;
    // Only the first dining seat is considered. If it is taken, the villager fetches the book,
    // shakes the head and brings it back, without any change to energy, mood or hunger.
    if (!S::IsEntryFree(kSeat)) {
        s.WalkToSpot(eSpot::RecipeShelf);
        s.Work(3);
        s.HoldProp(kBook);
        s.WalkToSpot(eSpot::SnackCorner);
        s.Sound(eSound_Mumble);
        s.Pose(13, 2 + S::R(2));
        s.PoseShakingHead(0, 1);
        s.WalkToSpot(eSpot::RecipeShelf);
        s.Work(3);
        s.HoldProp(kBook);
        s.DropProp();
    } else {
        // The claim comes before the walk to the shelf, so the seat is spoken for while the book
        // is being fetched. The later walk goes to DiningSeat0, which has to be the same seat as
        // kSeat.
        s.ClaimEntry(kSeat);
        s.WalkToSpot(eSpot::RecipeShelf);
        s.Work(3);
        s.HoldProp(kBook);
        s.WalkToSpot(eSpot::DiningSeat0);
        s.DropProp();
        s.EffectOn(18);
        s.Sound(Mumble(s));
        s.Pose(21, 30 + S::R(30));
        s.Sound(Mumble(s));
        s.Pose(19, 5 + S::R(10));
        // Pairs with the EffectOn above. The effect spans both sitting poses, 30 to 59 and then 5
        // to 14, and ends before the book is picked up again.
        s.EffectOff(18);
        s.HoldProp(kBook);
        s.WalkToSpot(eSpot::RecipeShelf);
        s.Work(3);
        s.DropProp();
        s.Energy(-3);
        s.Mood(2);
        s.Hunger(2);
    }
    s.StopSounds();
    s.ReleaseReservations();
    s.Start();
}

// ---- Study spots ----------------------------------------------------------------------

void WalkToBookshelf(S& s) {
    const int32_t x = 859 + S::R(22);
    const int32_t y = 1195 + S::R(16);
    s.WalkTo(x, y);
}

// Spots 1 and 2: lying on the bed or the second lying place with a book.
void StudyLyingDown(CVillager* v, eSpot code) {
    S s(v);
    s.Caption(eString_Studying);
    s.WalkToSpot(eSpot::OfficeShelf75);
    s.Work(2);
    s.HoldProp(kBook);
    // The book is already in hand when the place is looked up, so both branches below have to go
    // back to the shelf and drop it. The other fields of the result are used only when found is
    // set.
    const UsePoint place = s.ReserveUsePoint(code);
    if (place.found) {
        s.WalkTo(place);
        // Direction 1 uses the LieDown call and any other direction uses pose 23; the length is 10
        // to 19 in both cases.
        if (place.direction == 1)
            s.LieDown(10 + S::R(10));
        else
            s.Pose(23, 10 + S::R(10));
        s.WalkToSpot(eSpot::OfficeShelf75);
        s.DropProp();
        s.Energy(-4);
        s.Hunger(4);
        s.Mood(1);
        s.Energy(2);
    } else {
        // Walks to the wanted place even though it could not be reserved, so the notice and the
        // head shake happen there and not at the shelf.
        s.WalkToSpot(code);
        s.ShowNoticeIfSelected(eString_SayNoSeat);
        s.PoseShakingHead(0, 4);
        s.WalkToSpot(eSpot::OfficeShelf75);
        s.DropProp();
    }
    s.Start();
}

void ActivityStudySpot1(CVillager* v) { StudyLyingDown(v, eSpot::Bed); }
void ActivityStudySpot2(CVillager* v) { StudyLyingDown(v, eSpot::ChildrensBed); }

void ActivityStudySpot3(CVillager* v) {
    S s(v);
    s.Caption(eString_Studying);
    WalkToBookshelf(s);
    s.Work(3);
    s.HoldProp(kBook);
    const int32_t x = 1579 + S::R(12);
    const int32_t y = 1139 + S::R(12);
    s.WalkTo(x, y);
    // The three poses last 20 to 29, 15 to 19 and 20 to 29, so the stay adds up to between 55 and
    // 77.
    s.Pose(19, 20 + S::R(10));
    s.Pose(21, 15 + S::R(5));
    s.Pose(19, 20 + S::R(10));
    s.HoldProp(kBook);
    WalkToBookshelf(s);
    s.Work(3);
    s.DropProp();
    s.Energy(-3);
    s.Mood(2);
    s.Hunger(2);
    s.Start();
}

void ActivityChooseStudySpot(CVillager* v) {
    using Spot = void (*)(CVillager*);
    // The order must match the entries of kStudySpots, since entry first + i starts kSpots[i]. The
    // block may not hold more than three entries, or the index would run past the array.
    constexpr Spot kSpots[] = {ActivityStudySpot1, ActivityStudySpot2, ActivityStudySpot3};
    // The lowest free entry wins. If the first is taken and the second is free, i is 1 and
    // ActivityStudySpot2 builds and starts the whole script; nothing after the loop runs.
    for (int i = 0; i < SpotBlocks::kStudySpots.size; ++i)
        if (S::IsEntryFree(SpotBlocks::kStudySpots.first + i)) return kSpots[i](v);
    // Built only after the loop, when no spot was free. A script made earlier would exist beside
    // the one the chosen study function creates for the same villager.
    S s(v);
    WalkToBookshelf(s);
    s.Work(3);
    s.HoldProp(kBook);
    const int32_t x = 1233 + S::R(22);
    const int32_t y = 1121 + S::R(24);
    s.WalkTo(x, y);
    s.Sound(eSound_Mumble);
    s.Pose(13, 2 + S::R(2));
    s.PoseShakingHead(0, 1);
    WalkToBookshelf(s);
    s.Work(3);
    s.HoldProp(kBook);
    s.DropProp();
    s.StopSounds();
    s.Start();
}

// ---- Thinking about work --------------------------------------------------------------

enum class eMuse : uint8_t { None, East, West, Plain };
// A stop of a route: a zone (code > 0) or a point with its jitter; then the musing.
struct RouteStop {
    // Decides how the stop is read: None means the coordinates and jitter count, any other value
    // means they are ignored.
    eSpot spot;
    int32_t x, y, jitterX, jitterY;
    eMuse muse;
};
constexpr RouteStop At(int32_t x, int32_t y, int32_t jx, int32_t jy, eMuse m) { return {eSpot::None, x, y, jx, jy, m}; }
constexpr RouteStop Zone(eSpot z, eMuse m) { return {z, 0, 0, 0, 0, m}; }
using M = eMuse;
// Each of the three routes has seven stops, and the last carries None, so the villager muses six
// times and then goes on to the closing pose. A new route should keep an entry's muse in line with
// the way the figure is to look there.
constexpr RouteStop kRouteA[] = {
    At(1556, 1056, 12, 20, M::East), At(1819, 1022, 12, 18, M::West), At(1598, 1125, 12, 20, M::East),
    At(1466, 1097, 12, 18, M::West), At(1670, 928, 12, 20, M::Plain), At(1000, 1328, 12, 18, M::West),
    At(1612, 1045, 22, 30, M::None),
};
constexpr RouteStop kRouteB[] = {
    At(1329, 1189, 12, 18, M::East), At(1409, 1231, 12, 16, M::West),         Zone(eSpot::Worktop, M::East),
    Zone(eSpot::Fridge, M::West),    Zone(eSpot::KitchenCupboard3, M::Plain), Zone(eSpot::KitchenCupboard2, M::West),
    Zone(eSpot::Stove, M::None),
};
constexpr RouteStop kRouteC[] = {
    Zone(eSpot::WorkshopSide, M::East), Zone(eSpot::ToolWall, M::West),      Zone(eSpot::WorkshopToolSide, M::East),
    Zone(eSpot::ToolBox, M::West),      Zone(eSpot::WorkshopSide, M::Plain), Zone(eSpot::WorkshopToolSide, M::West),
    Zone(eSpot::WorkshopSide, M::None),
};

void Muse(S& s, eMuse muse) {
    if (muse == eMuse::None) return;
    s.Sound(Hmm(s));
    // Plain decides the test alone and draws no random number. East and West draw one, and half
    // the time they get the same upward look as Plain; otherwise the side picks the animation,
    // which is queued for 1 and not 2.
    if (muse == eMuse::Plain || S::R(100) < 50)
        s.Anim("CheckingAbove", 2);
    else
        s.Anim(muse == eMuse::East ? "HeadUpOpenE" : "HeadUpOpenW", 1);
}

// Takes the route by reference to an array, so N is deduced and the loop below knows the length.
// As a plain pointer parameter the size would be lost, and the range loop would not compile.
template <size_t N>
void ThinkAboutWork(CVillager* v, const RouteStop (&route)[N]) {
    S s(v);
    s.Caption(eString_ThinkingAboutWork);
    for (const RouteStop& stop : route) {
        if (stop.spot != eSpot::None) {
            s.WalkToSpot(stop.spot);
        } else {
            const int32_t x = stop.x + S::R(stop.jitterX);
            const int32_t y = stop.y + S::R(stop.jitterY);
            s.WalkTo(x, y);
        }
        Muse(s, stop.muse);
    }
    s.Pose(16, 2 + S::R(2));
    s.StopSounds();
    s.Start();
}

void ActivityThinkAboutWorkA(CVillager* v) { ThinkAboutWork(v, kRouteA); }
void ActivityThinkAboutWorkB(CVillager* v) { ThinkAboutWork(v, kRouteB); }
void ActivityThinkAboutWorkC(CVillager* v) { ThinkAboutWork(v, kRouteC); }

// ---- Unwell and exercise --------------------------------------------------------------

void ActivityFeelUnwell(CVillager* v) {
    S s(v);
    s.Caption(eSayNotFeelWell);
    s.WalkToSpot(eSpot::KitchenSink);
    s.EffectOn(16);
    s.Work(3);
    s.Anim("HeadDownSW", 3 + S::R(3));
    // From here on every walk passes the slow speed; only the first one, to the kitchen sink, uses
    // the default.
    s.WalkToSpot(eSpot::OfficeShelf76, kSlowWalk);
    s.Anim("HeadDownSW", 5 + S::R(3));
    s.WalkToSpot(eSpot::SnackCorner, kSlowWalk);
    // Ownership is tested while the script is built, so it settles the route for this run. This
    // test and the one for item 229 are independent, which gives four possible routes.
    if (S::Owns(233)) {
        s.WalkTo(393, 837, kSlowWalk);
        s.PoseHead(0, 6 + S::R(4), 3);
    } else {
        s.WalkTo(1327, 1595, kSlowWalk);
        s.PoseHead(0, 6 + S::R(4), 2);
    }
    s.Anim("HeadDownSW", 5 + S::R(3));
    if (S::Owns(229)) {
        // With the item there are two stops, x 1354 to 1373 and y 411 to 430, then x 1456 to 1475
        // and y 472 to 491. Without it a single walk to the worktop takes their place.
        const int32_t x = 1354 + S::R(20);
        const int32_t y = 411 + S::R(20);
        s.WalkTo(x, y, kSlowWalk);
        s.PoseHead(0, 5 + S::R(4), 0);
        const int32_t x2 = 1456 + S::R(20);
        const int32_t y2 = 472 + S::R(20);
        s.WalkTo(x2, y2, kSlowWalk);
    } else {
        s.WalkToSpot(eSpot::Worktop, kSlowWalk);
    }
    s.Anim("HeadDownSW", 5 + S::R(3));
    s.WalkToSpot(eSpot::BathroomSink1, kSlowWalk);
    s.Pose(13, 3 + S::R(3));
    s.Anim("HeadDownSW", 5 + S::R(3));
    s.Start();
}

void JumpSet(S& s) {
    s.Jump(10);
    s.Jump(15);
    s.Jump(20);
}

// Ends a block of exercises with a twirl or a dance at even odds, lasting 2 to 6 either way.
void Finish(S& s) {
    if (S::R(100) < 50)
        s.JoyTwirl(2 + S::R(5));
    else
        s.Dance(2 + S::R(5));
}

void ActivityExerciseOutdoors(CVillager* v) {
    S s(v);
    s.Caption(eString_ExercisingOutdoors);
    s.WalkIn({234, 569, 36, 34});
    // The first three places repeat the same pair of steps twice, so each has six jumps before
    // Finish; only the exercise between the jump sets changes.
    for (int i = 0; i < 2; ++i) {
        JumpSet(s);
        s.Bend(3 + S::R(5));
    }
    Finish(s);
    s.WalkIn({258, 336, 52, 48});
    for (int i = 0; i < 2; ++i) {
        JumpSet(s);
        s.Bend(3 + S::R(5));
    }
    Finish(s);
    s.WalkIn({447, 186, 64, 70});
    for (int i = 0; i < 2; ++i) {
        JumpSet(s);
        s.Anim("Pushups", 3 + S::R(6));
    }
    Finish(s);
    s.WalkIn({705, 96, 62, 56});
    // Written out instead of looped because the two push-up spells have different ranges, 3 to 7
    // and then 3 to 8.
    JumpSet(s);
    s.Anim("Pushups", 3 + S::R(5));
    JumpSet(s);
    s.Anim("Pushups", 3 + S::R(6));
    Finish(s);
    // A run back along the yard with push-ups at each stop: corner and box size.
    constexpr int32_t kRunStops[][4] = {{863, 213, 54, 58}, {701, 372, 44, 46}, {576, 431, 40, 54}, {396, 495, 34, 40}};
    // The stops are visited in table order, with x falling from 863 to 396, which brings the
    // villager back towards the first place. Each one gets push-ups of 3 to 7, without jumps or a
    // Finish.
    for (const auto& stop : kRunStops) {
        s.WalkIn({stop[0], stop[1], stop[2], stop[3]}, kRunWalk);
        s.Anim("Pushups", 3 + S::R(5));
    }
    s.Cheer(3 + S::R(3));
    // The changes are queued once, after the whole round, not per stop.
    s.Health(2);
    s.Energy(-5);
    s.Mood(3);
    s.Start();
}

}  // namespace

// Ties each activity id to its function. The three study spot functions are not registered here,
// because they are reached through ActivityChooseStudySpot, which picks between them.
void RegisterSchoolWorkThoughtsScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_Hide, ActivityHide);
    r.Plain(eActivity_FeelUnwell, ActivityFeelUnwell);
    r.Plain(eActivity_ExerciseOutdoors, ActivityExerciseOutdoors);
    r.Plain(eActivity_SchoolProject, ActivitySchoolProject);
    r.Plain(eActivity_DoHomework, ActivityDoHomework);
    r.Plain(eActivity_OnlineTest, ActivityOnlineTest);
    r.Plain(eActivity_StudyOnPatio, ActivityStudyOnPatio);
    r.Plain(eActivity_StudyInKitchen, ActivityStudyInKitchen);
    r.Plain(eActivity_ChooseStudySpot, ActivityChooseStudySpot);
    r.Plain(eActivity_ThinkAboutWorkA, ActivityThinkAboutWorkA);
    r.Plain(eActivity_ThinkAboutWorkB, ActivityThinkAboutWorkB);
    r.Plain(eActivity_ThinkAboutWorkC, ActivityThinkAboutWorkC);
}

namespace {
// Lists every animation name this code passes to Anim, including the four held in the desk sides.
// A script that starts using another name needs it added here by hand, as nothing derives the list
// from the code.
const char* const kAnims[] = {"SitChairWLookDown", "SitChairWHeadUp", "SitChairELookDown", "SitChairEHeadUp",
                              "Twirl CW",          "Sigh",            "Bend",              "Sit In Chair NE",
                              "HeadUpOpenE",       "HeadUpOpenW",     "CheckingAbove",     "HeadDownSW",
                              "Pushups"};
const int kStrings[] = {eString_SayNoSeat, eString_Studying, eString_DoingHomework, eString_WritingSchoolProject,
                        eString_GatheringProjectMaterial, eString_ConsultingEncyclopedia, eString_OnlineTest,
                        eString_StudyingInKitchen, eString_StudyingOnPatio, eString_ThinkingAboutWork, eString_Hiding,
                        eString_ExercisingOutdoors, eSayNotFeelWell};
const int kSounds[] = {eSound_Mumble, eSound_Typing1, eSound_Typing2, eSound_HmmFemale3, eSound_HmmMale1,
                       eSound_GroceriesDown, eSound_DrawerClose, eSound_FemaleMumble2, eSound_MaleMumble2,
                       eSound_PageTurn};
// 16 belongs to feeling unwell, 18 to studying in the kitchen, and 36 and 37 to the left and right
// desk.
const int kEffects[] = {16, 18, 36, 37};
// The two items ActivityFeelUnwell asks about through Owns.
const int kItems[] = {229, 233};
}  // namespace

// The extern is needed: a const object at namespace scope would otherwise have internal linkage
// and could not be reached from other source files. The designated initializers must stay in the
// order in which CScriptUses declares its members.
extern const CScriptUses kSchoolWorkThoughtsScriptUses{.file = "ActivitiesSchoolWorkThoughts",
                                                       .anims = kAnims,
                                                       .strings = kStrings,
                                                       .sounds = kSounds,
                                                       .effects = kEffects,
                                                       .items = kItems};
