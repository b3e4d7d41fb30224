// The mischief of small children (the toilet, the walls, clothes, books, the stairs, the
// trash, under the bed, running wild), the parents' baby chores, and the pastimes of the
// old: resting, stretching, puzzles and pictures, remembering and reading.
#include <initializer_list>

#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "world/theItemIds.h"

namespace {

// Builds the scripts of a set of household activities and registers each function under its
// activity id. An activity function wraps its villager in a CScript, sets a caption, adds walks,
// poses, sounds and stat changes, and as a rule finishes with Start. Some set room aside with
// KeepForClosing and call Closing before the steps that release a reservation or put a book back.
// The outings of the old share the seat and book helpers, and the tables at the end collect the
// ids used. Random choices go through R, and the table lookups rely on R(n) staying within 0 to n
// - 1.
inline int32_t R(int32_t n) { return CScript::R(n); }

constexpr int kGiggle = eSound_Giggles;
// Tested and then claimed in ActivityPlayInToilet, so both calls must go on naming the same entry.
constexpr int kToiletEntry = 39;
constexpr int kToiletDoorEffect = 59;
constexpr int kBook = 49;
// The id ActivityReadBook is registered under. ActivityCallChildrenToRead hands it to
// CallChildren, so the two activities are tied together here.
constexpr int kReadActivity = eActivity_ReadBook;
constexpr int32_t kStroll = 140;
constexpr int32_t kRun = 350;

// ---- Children's mischief ---------------------------------------------------------------------------

void ActivityPlayInToilet(CVillager* v) {
    CScript s(v);
    s.Caption(eString_PlayingToilet);
    // A second child finds the toilet taken and only plays beside it.
    const bool taken = !CScript::IsEntryFree(kToiletEntry);
    // The claim is made before the walk and only on an entry that was free. The taken branch must
    // leave the other villager's claim alone.
    if (!taken) s.ClaimEntry(kToiletEntry);
    // Room for the two calls that follow Closing: the release and the energy change.
    s.KeepForClosing(2);
    s.WalkToSpot(eSpot::ToiletDoor);
    // Each call adds 2 dirtiness and 1 mood. The free branch makes four calls a round for two
    // rounds, so 16 dirtiness and 8 mood in all, while a child who found the entry taken gets
    // neither.
    const auto splashes = [&] {
        s.Sound(eSound_Splash1);
        s.Dirtiness(2);
        s.Mood(1);
    };
    if (taken) {
        s.Pose(13, 1);
        s.Sound(kGiggle);
        for (int i = 0; i < 3; ++i) s.Jump(5 + R(10));
        s.Sound(kGiggle);
        s.Pose(13, 1);
        for (int i = 0; i < 2; ++i) s.Jump(5 + R(10));
        s.Pose(13, 1);
    } else {
        for (int round = 0; round < 2; ++round) {
            s.Pose(13, 2);
            s.EffectOn(kToiletDoorEffect);
            s.WalkTo(638, 1555);
            s.Pose(1, 1);
            s.Sound(eSound_Splash1);
            s.Sound(eSound_Splash1);
            s.Pose(1, 1);
            splashes();
            s.Pose(0, 1);
            s.Pose(13, 1);
            splashes();
            s.Pose(0, 1);
            s.EffectOn(kToiletDoorEffect);
            s.Pose(13, 1);
            s.Sound(kGiggle);
            splashes();
            s.Jump(10);
            s.Sound(eSound_Splash1);
            s.Jump(10);
            s.Sound(kGiggle);
            s.Pose(13, 1);
            s.Pose(0, 1);
            splashes();
            s.Pose(13, 1);
        }
    }
    s.Closing();
    // Both branches come through here. The child who found the entry taken has claimed nothing in
    // this script, but loses the same 5 energy.
    s.ReleaseReservations();
    s.Energy(-5);
    s.Start();
}

// A draw of 50 to 99 picks one of the store rooms, and 0 to 49 one of the walls that need no item.
// The mood and dirtiness changes at the end apply to both.
void ActivityDrawOnWall(CVillager* v) {
    // store item, corner of the room's 12 x 12 box
    static constexpr struct {
        int item;
        int32_t x, y;
    } kRoomWalls[] = {{233, 592, 718}, {227, 556, 1160}, {226, 508, 1588}, {231, 923, 525},
                      {232, 556, 1160}, {228, 1176, 796}, {229, 1291, 430}};
    static constexpr int32_t kWalls[][2] = {{469, 710}, {1037, 1279}, {1684, 910}};
    CScript s(v);
    s.Caption(eString_DrawingOnWall);
    if (R(100) >= 50) {
        // R(7) here and R(3) below are the row counts of the two tables. A row added without
        // raising its draw would never be picked, and a draw raised without a row would read past
        // the end. Rows 227 and 232 share one corner.
        const auto& room = kRoomWalls[R(7)];
        // Only the walk depends on ownership. With an item that is not owned the script goes
        // straight on to the stat changes.
        if (CScript::Owns(room.item)) s.WalkIn({room.x, room.y, 12, 12}, kRun);
    } else {
        const auto& wall = kWalls[R(3)];
        s.WalkIn({wall[0], wall[1], 12, 12}, kRun);
        s.Anim("SwingArm", 6 + R(8), 0.01f);
        s.Sound(kGiggle);
        s.Work(2);
        s.Anim("SwingArm", 2 + R(4), 0.01f);
        s.DisruptAdults();
        s.Sound(kGiggle);
        s.Anim("SwingArm", 2 + R(4), 0.01f);
        s.Sound(kGiggle);
        s.Jump(5);
        s.Jump(5);
    }
    s.Mood(2);
    s.Dirtiness(5);
    s.Start();
}

void ActivityDrawAtEasel(CVillager* v) {
    CScript s(v);
    const WorldPoint feet = s.Feet();
    // This point serves for the found test and the facing. The walk below names the spot code
    // instead.
    const UsePoint easel = CScript::FindUsePoint(eSpot::Easel, feet.x, feet.y);
    // No caption or step has been added yet, so leaving here means no stat change and no Start.
    if (!easel.found) return;
    // The easel's facing picks the arm and the head turn.
    const bool facing = easel.direction != 0;
    const char* stroke = facing ? "SwingArm" : "GettingNW";
    const char* look = facing ? "StandNEHeadMove" : "StandNWHeadMove";
    constexpr float kSlow = 0.01f;
    s.WalkToSpot(eSpot::Easel);
    s.Caption(eString_DrawingOnEasel);
    s.Anim(stroke, 6 + R(8), kSlow);
    s.Work(2);
    s.Sound(eSound_MarkerSqueak01);
    s.Anim(stroke, 2 + R(4), kSlow);
    s.Bend(1);
    s.Work(3);
    s.Sound(eSound_MarkerSqueak01);
    s.Anim(look, 2 + R(4), kSlow);
    s.Sound(kGiggle);
    s.Anim(stroke, 2 + R(4), kSlow);
    s.Work(3);
    s.Jump(5);
    s.Jump(5);
    s.Mood(2);
    s.Dirtiness(5);
    s.Start();
}

void ActivityThrowClothesOnFloor(CVillager* v) {
    CScript s(v);
    s.Caption(eString_ThrowingClothes);
    const WorldPoint feet = s.Feet();
    const UsePoint cupboard = CScript::FindUsePoint(eSpot::Organising, feet.x, feet.y);
    if (cupboard.found) {
        // The cupboard's direction chooses the pose, and toss below captures it so that each throw
        // faces the same way.
        const int pose = cupboard.direction != 0 ? 13 : 10;
        // One throw: take the prop, pose for 1 or 2, scatter, and let go so that the next throw
        // starts with empty hands. It runs twice in the loop and once after it, so ScatterClothes
        // is called three times.
        const auto toss = [&] {
            s.HoldProp(1);
            s.Pose(pose, 1 + R(2));
            s.ScatterClothes();
            s.DropProp();
        };
        s.WalkTo(cupboard);
        s.Sound(eSound_OpenWoodCabinet_01);
        s.Work(2);
        s.HoldProp(1);
        s.Sound(eSound_OpenWoodCabinet_01);
        for (int i = 0; i < 2; ++i) {
            s.Sound(eSound_OpenWoodCabinet_01);
            s.Work(1);
            toss();
        }
        s.Sound(eSound_OpenWoodCabinet_01);
        s.Work(1);
        toss();
    }
    // Also reached when no cupboard was found. The script then consists of little more than the
    // energy and dirtiness changes.
    s.DropProp();
    s.Energy(-5);
    s.Dirtiness(2);
    s.Start();
}

void ActivityTearBooks(CVillager* v) {
    CScript s(v);
    s.Caption(eString_TearingBook);
    // Draws 0 and 1 go to a shelf and the default case, draw 2, to the magazine rack. Whichever
    // place is chosen, the tearing that follows is the same.
    switch (R(3)) {
    case 0: s.WalkToSpot(eSpot::RecipeShelf); break;
    case 1: s.WalkToSpot(eSpot::OfficeShelf75); break;
    default: {
        const WorldPoint feet = s.Feet();
        s.WalkTo(CScript::FindUsePoint(eSpot::MagazineRack, feet.x, feet.y));
        break;
    }
    }
    s.Work(2 + R(3));
    s.HoldProp(kBook);
    for (int i = 0; i < 3; ++i) {
        s.Work(2 + R(3));
        // Gives PageTurn_01 or the id right after it, so this line depends on PageTurn_02 directly
        // following PageTurn_01 among the sound ids.
        s.Sound(eSound_PageTurn_01 + R(2));
        s.Work(2 + R(3));
        s.Sound(eSound_TearingBranches);
    }
    s.Work(2 + R(3));
    s.Sound(kGiggle);
    s.DropProp();
    s.Energy(-5);
    s.Dirtiness(2);
    s.Start();
}

// ---- The stairs ---------------------------------------------------------------------------------

// Leap A and leap D: down a step with animation 12 or 8.
void Leap(CScript& s, int32_t animation) {
    // Gives -30 to -27, a slightly different drop for each leap, so that a row of leaps does not
    // look mechanical.
    const int32_t drop = R(4) - 30;
    s.Leap(animation, 25, 1, drop);
}
void LeapA(CScript& s) { Leap(s, 12); }
void LeapD(CScript& s) { Leap(s, 8); }

// JumpDown reads this to choose the leaps. Long and Short draw between leap A and leap D, while
// Straight is four times leap A. Short also goes without the two jumps at the top.
enum class eStairs : uint8_t { Long, Short, Straight };
// Top of each staircase (a 12 x 12 box), how it is leapt, and the store item it needs (0: none).
struct StairsRow {
    int32_t x, y;
    eStairs kind;
    int item;
};
constexpr StairsRow kStairs[] = {
    {1531, 1645, eStairs::Long, 0},    {1612, 1599, eStairs::Long, 0},
    {1766, 1216, eStairs::Short, 0},   {908, 1274, eStairs::Straight, 0},
    {1036, 787, eStairs::Straight, 0}, {618, 1025, eStairs::Straight, eItem_LargeNorthRoom},
};

// Walks to the top of the stairs, poses, jumps on the spot unless the flight is Short, and then
// leaps. A Long flight takes two leaps on draws 0 and 1 and three on draw 2, a Short one takes two
// and a Straight one four. The villager must be at the top first, since the leaps carry no
// coordinates of their own.
void JumpDown(CScript& s, const StairsRow& st) {
    s.WalkIn({st.x, st.y, 12, 12});
    s.Pose(0, 1);
    s.Pose(11, 1);
    if (st.kind != eStairs::Short) {
        s.Jump(10);
        s.Jump(20);
    }
    switch (st.kind) {
    case eStairs::Long:
        switch (R(3)) {
        case 0: LeapA(s), LeapA(s); break;
        case 1: LeapD(s), LeapD(s); break;
        default: LeapA(s), LeapA(s), LeapD(s); break;
        }
        break;
    case eStairs::Short:
        if (R(2) == 0)
            LeapA(s), LeapA(s);
        else
            LeapD(s), LeapD(s);
        break;
    case eStairs::Straight:
        for (int i = 0; i < 4; ++i) LeapA(s);
        break;
    }
}

void ActivityJumpDownStairs(CVillager* v) {
    CScript s(v);
    s.Caption(eString_JumpingStairs);
    // R(6) is the row count of kStairs and must grow with the table.
    const StairsRow& st = kStairs[R(6)];
    // Item 0 means the stairs need nothing, and testing it first keeps Owns from being asked about
    // 0. If the item is not owned the whole descent is left out, and the sound, the pose and the
    // stat changes still follow.
    if (st.item == 0 || CScript::Owns(st.item)) JumpDown(s, st);
    s.Sound(eSound_Dirt);
    if (R(100) < 50)
        s.Anim("ScaredSitting", 2 + R(4), 0.02f);
    else
        s.Pose(0, 2);
    s.Sound(eSound_ChildGiggle2);
    s.Energy(-8);
    s.Dirtiness(2);
    s.Start();
}

void ActivityDigInTrash(CVillager* v) {
    CScript s(v);
    s.Caption(eString_DiggingGarbage);
    // One go at the bin. The draws sit inside the lambda, so each of the three goes gets its own
    // lengths of 1 or 2. The pause falls between the second and the third.
    const auto rummage = [&] {
        s.Work(1 + R(2));
        s.Sound(eSound_TrashcanLid);
        s.Work(1 + R(2));
        s.Sound(kGiggle);
    };
    s.WalkToSpot(eSpot::TrashCan);
    rummage();
    rummage();
    if (R(2) == 0)
        s.Pose(1, 3);
    else
        s.Pose(13, 1 + R(2));
    rummage();
    s.Energy(-2);
    s.Dirtiness(8);
    s.Start();
}

void ActivityHideUnderBed(CVillager* v) {
    CScript s(v);
    s.Caption(eString_HidingUnderBed);
    const WorldPoint feet = s.Feet();
    UsePoint bed = CScript::FindUsePoint(eSpot::Bed, feet.x, feet.y);
    // The children's bed is looked for only when no ordinary bed was found. With neither, the walk
    // and Pose4 are left out and the giggling part plays where the child stands.
    if (!bed.found) bed = CScript::FindUsePoint(eSpot::ChildrensBed, feet.x, feet.y);
    if (bed.found) {
        s.WalkTo(bed);
        s.Pose4(4);
    }
    s.Sound(kGiggle);
    s.Jump(2);
    s.Anim("Cheer", 4 + R(5));
    s.Energy(-2);
    s.Dirtiness(4);
    s.Start();
}

// ---- Running like a lunatic ---------------------------------------------------------------------

// The points of the runs, each a box drawn anew at every walk.
enum ePoint : uint8_t { P1, P2, P3, P4, Q, E1, E2, N1, N2, N3, N4, W1, W2, W3, Giggle };
// Rows follow the order of ePoint, because Run uses the enumerator as the index: P1 is row 0 and
// W3 is row 13. Giggle is 14, one past the last row, so it must stay last in the enum and be
// caught before the lookup. A new point needs its row in the same position.
constexpr ScriptBox kRunPoints[] = {
    {1782, 1601, 60, 60}, {1913, 1450, 60, 60}, {1879, 1231, 60, 60}, {1239, 1430, 50, 40}, {802, 1858, 140, 68},
    {1797, 728, 90, 76},  {1719, 381, 90, 76},  {1450, 142, 190, 76}, {688, 96, 190, 76},   {387, 189, 254, 144},
    {177, 358, 88, 190},  {128, 1183, 140, 68}, {173, 1503, 140, 68}, {259, 1787, 140, 68},
};
// Ten points around a loop. After the last one, (1178, 1309), the next lap starts again at the
// nearby first one, so laps join without a jump across the yard.
constexpr int32_t kRing[][2] = {{1256, 1364}, {1311, 1341}, {1373, 1310}, {1430, 1261}, {1405, 1219},
                                {1352, 1198}, {1303, 1190}, {1248, 1216}, {1196, 1246}, {1178, 1309}};

void GiggleOnce(CScript& s) {
    static constexpr int kGiggles[] = {eSound_ChildGiggle1, eSound_ChildGiggle2, eSound_ChildrenGiggle7};
    s.Sound(kGiggles[R(3)]);
}

// Plays a route entry by entry. A Giggle entry adds a sound in place of a walk, which lets a route
// say where along the way the child laughs.
void Run(CScript& s, std::initializer_list<ePoint> route) {
    for (ePoint p : route) {
        if (p == Giggle)
            GiggleOnce(s);
        else
            s.WalkIn(kRunPoints[p]);
    }
}

void ActivityRunLikeLunatic(CVillager* v) {
    CScript s(v);
    // Drawn up front for all cases although only the default uses it. There it means 2 or 3 laps
    // of ten points, so 20 or 30 walks.
    const int laps = 2 + R(2);
    s.Caption(eString_RunningAround);
    GiggleOnce(s);
    switch (R(6)) {
    case 0:
        // Each pass draws its own direction. Forwards and then backwards turns round at P4, while
        // forwards twice goes from P4 straight back to P1.
        for (int i = 0; i < 2; ++i) {
            if (R(2) == 0)
                Run(s, {P1, P2, P3, P4});
            else
                Run(s, {P4, P3, P2, P1});
        }
        break;
    case 1: Run(s, {P1, Q, P1, Giggle, Q, P1, Q}); break;
    case 2: Run(s, {P1, P2, E1, E2, N1, N2, N3, N4, W1, W2, W3, Q}); break;
    case 3: Run(s, {Q, W3, W2, W1, Giggle, W1, W2, W3, Q}); break;
    case 4: Run(s, {N1, N2, N3, N4, Giggle, N4, N3, N2, N1}); break;
    default:
        for (int lap = 0; lap < laps; ++lap)
            for (const auto& p : kRing) s.WalkIn({p[0], p[1], 2, 2});
        break;
    }
    s.Energy(-10);
    s.Dirtiness(4);
    s.Start();
}

// ---- The parents' baby chores ---------------------------------------------------------------------

void ActivityMeasureHeight(CVillager* v) {
    CScript s(v);
    s.Caption(eString_MeasuringHeight);
    s.WalkToSpot(eSpot::BathroomSink1);
    s.Sound(eSound_DrawerClose);
    s.Work(2);
    s.HoldProp(57);
    s.WalkIn({926, 1428, 12, 12});
    s.Work(2);
    s.DropProp();
    s.Anim("HandUpSouth", 3);
    s.Pose(10, 2 + R(3));
    s.Pose(5, 2 + R(4));
    // The reaction is a plain draw and no height is stored: 50 to 99 ends in a sigh, 0 to 49 in
    // two jumps. This activity changes no stats.
    if (R(100) >= 50) {
        s.Sound(eSound_Ohkid6);
        s.Anim("Sigh", 3);
    } else {
        s.Sound(eSound_Ohkid9);
        s.Jump(4);
        s.Jump(4);
    }
    s.Anim("StandStillNW", 2);
    s.Start();
}

void ActivityReadRouterManual(CVillager* v) {
    CScript s(v);
    s.Caption(eString_ReadingManual);
    constexpr float kSlow = 0.02f;
    // The length is drawn inside the lambda, so each reading animation lasts its own 2 to 5. Page
    // turns are added between the calls by hand.
    const auto read = [&](const char* anim) { s.Anim(anim, 2 + R(4), kSlow); };
    // Here any gender but 0 sighs in the female voice.
    const int groan = v->identity.gender != 0 ? eSound_Ohwoman5 : eSound_Ohman5;
    s.WalkToSpot(eSpot::OfficeShelf75);
    s.Pose(13, 1 + R(2));
    read("StandNWHeadMove");
    s.Sound(eSound_PageTurn_01);
    read("StandStillNW");
    s.Sound(eSound_PageTurn_02);
    read("StandNWHeadMove");
    s.Sound(eSound_PageTurn_02);
    s.Pose(13, 1 + R(2));
    for (int i = 0; i < 2; ++i) {
        s.Sound(groan);
        s.Jump(25);
    }
    s.Sound(eSound_PageTurn_01);
    read("StandNWHeadMove");
    s.Sound(eSound_PageTurn_02);
    read("StandNWHeadMove");
    s.Sound(eSound_PageTurn_02);
    read("StandNWHeadMove");
    s.Sound(eSound_Mumble);
    read("Sigh");
    s.Pose(16, 2 + R(4));
    s.Sound(eSound_PageTurn_01);
    read("StandNWHeadMove");
    s.Sound(eSound_PageTurn_02);
    read("StandNWHeadMove");
    s.Sound(eSound_PageTurn_02);
    read("StandNWHeadMove");
    s.Start();
}

// The random cell of each zone, one call each: no walk when either is missing.
bool WalkFromCells(CScript& s, eSpot zoneX, eSpot zoneY, int32_t dx, int32_t dy) {
    const ScriptPoint px = CScript::RandomCellOf(zoneX);
    const ScriptPoint py = CScript::RandomCellOf(zoneY);
    if (!px.found || !py.found) return false;
    // Takes x from the first zone's cell and y from the second's, then shifts both. Cells giving x
    // 700 and y 900 with offsets 10 and -20 lead to (710, 880). When a caller names one zone
    // twice, two separate cells are still drawn. The callers here ignore the result, so a missing
    // walk does not stop their script.
    return s.WalkTo(px.x + dx, py.y + dy);
}

// A quick order at a computer desk. The screen is left on, as after the other short desk
// visits; the desk itself is let go at the end.
void ActivityBuyDiapersOnline(CVillager* v) {
    CScript s(v);
    s.Caption(eString_BuyingDiapers);
    // A negative result means no desk is free. The search only looks, and the desk is held by
    // ReserveSpot in the branch below.
    const int entry = s.FindFreeEntry({SpotBlocks::kComputerDesks, eEntryStart::DeskParity});
    s.KeepForClosing(2);
    if (entry < 0) {
        WalkFromCells(s, eSpot::OfficeShelf75, eSpot::ComputerDesk1, 10, -20);
        s.Pose(13, 2);
        s.PoseShakingHead(0, 2);
    } else {
        // Turns the entry number into a row of kDeskRows, so the rows must keep the order of the
        // block. If the block began at 20, entry 21 would give row 1.
        const int d = entry - SpotBlocks::kComputerDesks.first;
        const DeskRow& desk = kDeskRows[d];
        s.ReserveSpot(desk.entry);
        s.WalkToSpot(desk.spot);
        s.Pose(desk.pose, 2 + R(2));
        s.EffectOn(desk.screenEffect);
        s.Sound(eSound_Typing1);
        s.Pose(desk.pose, 2 + R(2));
        s.Sound(eSound_Typing1);
        s.Pose(desk.pose, 4 + R(4));
        // The buyer steps away from the desk before the closing. The first desk leaves by its own
        // zone, any other by the x of desk 2 and the y of desk 1.
        if (d == 0)
            WalkFromCells(s, eSpot::ComputerDesk1, eSpot::ComputerDesk1, -10, 60);
        else
            WalkFromCells(s, eSpot::ComputerDesk2, eSpot::ComputerDesk1, 10, 40);
    }
    // Both branches close here, so the 3 happiness is given even when no desk was free.
    s.Closing();
    s.Happiness(3);
    s.ReleaseReservations();
    s.Start();
}

void ActivityTeachFirstWords(CVillager* v) {
    CScript s(v);
    s.Caption(eString_TeachingFirstWords);
    constexpr int kBabyTalk = eSound_Babytalk_01;
    // The pose is held before and after the sound, so the baby talk falls in the middle. Only the
    // pose differs between the two cases that use this.
    const auto standTalk = [&](int pose) {
        s.WalkIn({1396, 1559, 192, 62}, kStroll);
        s.Pose(pose, 4);
        s.Sound(kBabyTalk);
        s.Pose(pose, 4);
    };
    // The corner passed in chooses the seat, and the box size and the animation are shared by both
    // cases. Sitting lasts 2 to 5 before the talk and 4 to 7 after it.
    const auto sitTalk = [&](int32_t x, int32_t y) {
        s.WalkIn({x, y, 70, 52}, kStroll);
        s.Anim("Sit In Chair NE", 2 + R(4), 0.02f);
        s.Sound(kBabyTalk);
        s.Anim("Sit In Chair NE", 4 + R(4), 0.02f);
    };
    s.Pose(16, 2);
    switch (R(5)) {
    case 0: standTalk(13); break;
    case 1: standTalk(10); break;
    case 2: sitTalk(1530, 1642); break;
    case 3: sitTalk(1579, 1614); break;
    default: {
        static constexpr int32_t kStroll4[][2] = {{1350, 1830}, {1203, 1871}, {938, 1863}, {838, 1844}};
        for (int i = 0; i < 4; ++i) {
            s.WalkIn({kStroll4[i][0], kStroll4[i][1], 60, 50}, kStroll);
            // Talks at the second and fourth stops only, where i is 1 and 3, so that talking and
            // walking take turns.
            if (i % 2 == 1) s.Sound(kBabyTalk);
            s.Pose(13, 4);
        }
        break;
    }
    }
    // A second lesson at another place, added for draws below 50 whatever the first one was.
    if (R(100) < 50) {
        s.Sound(kBabyTalk);
        s.WalkIn({1770, 1591, 80, 66}, kStroll);
        s.Pose(10, 4);
        s.Sound(kBabyTalk);
        s.Pose(10, 4);
    }
    s.Pose(16, 4);
    s.Energy(5);
    s.Mood(7);
    // Comes after the last possible baby talk, so it covers the sounds of each path above.
    s.StopSounds();
    s.Start();
}

void ActivityCallChildrenToRead(CVillager* v) {
    CScript s(v);
    s.Caption(eString_CallingChildrenToRead);
    if (CScript::Owns(eItem_LargeNorthRoom)) s.WalkIn({865, 1243, 12, 12});
    if (CScript::Owns(228))
        s.WalkIn({865, 1243, 12, 12});
    else
        s.WalkIn({1194, 1506, 12, 12});
    s.Pose(16, 1 + R(2));
    s.Sound(eSound_Mumble);
    s.Pose(16, 1 + R(2));
    s.CallChildren(kReadActivity);
    s.Energy(-3);
    s.Happiness(5);
    s.Start();
}

// ---- The pastimes of the old --------------------------------------------------------------------

// A seat of the house (spot code 90) for this villager: reserved, every one taken, or none.
struct Seat {
    UsePoint point;
    bool reserved = false;
    bool exists = false;
};
Seat ReserveSeat(CScript& s) {
    Seat seat;
    seat.point = s.ReserveUsePoint(eSpot::ReadingSeat, true, 0, false);
    seat.reserved = seat.point.found;
    // When the reservation fails, the returned spot tells why: ReadingSeat means there are seats
    // but none to be had, anything else means there is no seat. A found point also sets exists, so
    // reserved never stands without it, and callers test reserved first.
    seat.exists = seat.point.found || seat.point.spot == eSpot::ReadingSeat;
    return seat;
}

// How a villager settles on a seat, by the seat's direction: a first pose, then the legs
// up, then maybe a nap. (seconds are base + R(range))
struct RestRow {
    int pose;
    int32_t poseBase, poseRange;
    const char* legs;  // nullptr: straight to the nap
    int32_t legsBase, legsRange;
    const char* nap;
    int32_t readBase, readRange;  // the first pose before the page is turned (id 297)
};
// Indexed by the seat's direction through RestFor, so the order of the rows matters. As an example
// of base and range, row 0 holds its pose for 10 + R(20), which is 10 to 29.
constexpr RestRow kRestByDirection[] = {
    {9, 10, 20, nullptr, 0, 0, "SleepNW", 10, 20},        // 0
    {23, 15, 15, "Lie SW", 20, 20, "SleepNE", 15, 15},    // 1 (and any other)
    {9, 30, 30, "RestingLegsE", 30, 30, "SleepNW", 10, 10},  // 2
    {23, 20, 20, "RestingLegsW", 20, 20, "SleepNE", 10, 10}, // 3
};
// The direction is used as an index only for 0, 2 and 3. Everything else, negative numbers and
// those above 3 included, gets row 1, so the lookup cannot leave the table. The result refers to
// the table row itself, which ActivityRestTiredBody relies on.
const RestRow& RestFor(int32_t direction) {
    return direction == 0 || direction == 2 || direction == 3 ? kRestByDirection[direction] : kRestByDirection[1];
}

void Rest(CScript& s, const RestRow& row, int napChance) {
    s.Pose(row.pose, row.poseBase + R(row.poseRange));
    // A row without legs also has a legsRange of 0. Testing the pointer first means R(0) is not
    // called.
    if (row.legs) s.Anim(row.legs, row.legsBase + R(row.legsRange));
    // napChance is out of 100. A nap lasts 20 to 39 whatever the row says about the other times.
    if (R(100) < napChance) {
        s.Sound(eSound_Snoring6);
        s.Anim(row.nap, 20 + R(20));
    }
}

void ShakeHeadAtSeats(CScript& s) {
    s.WalkToSpot(eSpot::ReadingSeat);
    s.PoseShakingHead(0, 4);
}

// To the magazine rack, or the shelf where books are kept when there is none.
void GoToBooks(CScript& s) {
    // The helper both fetches the book and takes it back. It looks for the rack anew on each call
    // instead of remembering the first answer.
    const WorldPoint feet = s.Feet();
    if (CScript::FindUsePoint(eSpot::MagazineRack, feet.x, feet.y).found)
        s.WalkToSpot(eSpot::MagazineRack);
    else
        s.WalkToSpot(eSpot::OfficeShelf75);
    s.Work(2 + R(3));
}

void ActivityRestTiredBody(CVillager* v) {
    static constexpr int kCaptions[] = {eString_RestingBody, eString_RestingLegs, eString_RestingFeet};
    CScript s(v);
    s.Caption(kCaptions[R(3)]);
    const Seat seat = ReserveSeat(s);
    if (seat.reserved) {
        const RestRow& row = RestFor(seat.point.direction);
        s.WalkTo(seat.point);
        // Compares addresses, which works because RestFor returns a reference into the table; with
        // a copy it would not match. A seat of direction 3 gives a nap chance of 50, the others
        // 80.
        Rest(s, row, &row == &kRestByDirection[3] ? 50 : 80);
        s.Energy(3);
    } else if (seat.exists) {
        // Finding the seats taken earns no energy, unlike the other two outcomes, which each add
        // 3.
        ShakeHeadAtSeats(s);
    } else {
        s.ClearQueue();
        s.Energy(3);
    }
    s.Start();
}

// Caption, place and stretch are three separate draws, so a caption about the legs can go with any
// of the animations.
void ActivityStretch(CVillager* v) {
    static constexpr int kCaptions[] = {eString_StretchingMuscles, eString_StretchingLegs, eString_StretchingBack};
    static constexpr int32_t kPlaces[][2] = {{1308, 1579}, {1768, 1215}, {1439, 1699}};
    static constexpr const char* kStretches[] = {"Revel", "Shake Head", "WorkingSouth"};
    CScript s(v);
    s.Caption(kCaptions[R(3)]);
    const auto& place = kPlaces[R(3)];
    s.WalkIn({place[0], place[1], 12, 12});
    const char* stretch = kStretches[R(3)];
    s.Anim(stretch, 4 + R(6), 0.09f);
    s.Start();
}

void ActivityElderPastime(CVillager* v) {
    static constexpr int kCaptions[] = {eString_LookingPictures, eString_DoingSudoku, eString_DoingCrossword,
                                        eString_Reading};
    CScript s(v);
    s.Caption(kCaptions[R(4)]);
    // Five matches the calls after Closing: the walk and the work of GoToBooks, then DropProp,
    // Happiness and Energy. A step added to that ending needs the number raised.
    s.KeepForClosing(5);
    GoToBooks(s);
    s.HoldProp(kBook);
    const Seat seat = ReserveSeat(s);
    if (seat.reserved) {
        const RestRow& row = RestFor(seat.point.direction);
        s.WalkTo(seat.point);
        // The row's first pose is held twice, here with the reading times and then in Rest with
        // its own. On a seat of direction 2 that is 10 to 19 before the page is turned and 30 to
        // 59 after.
        s.Pose(row.pose, row.readBase + R(row.readRange));
        s.Sound(eSound_PageTurn);
        Rest(s, row, 50);
    } else if (seat.exists) {
        // Every seat taken: a shake of the head, the book still in hand.
        ShakeHeadAtSeats(s);
        // Starts the script from here, so Closing, the trip back to the books and the two stat
        // changes are not part of this path.
        s.Start();
        return;
    } else {
        s.ClearQueue();
    }
    s.Closing();
    GoToBooks(s);
    s.DropProp();
    s.Happiness(2);
    s.Energy(-3);
    s.Start();
}

// Three stretches of reading, the pages turned between them.
void ReadFor(CScript& s, const auto& stretch) {
    // The callable is run three times, not its result used three times, so a lambda that draws its
    // length gives three different stretches. With standing, each lasts 30 to 59 and the three
    // together 90 to 177.
    stretch();
    s.Sound(eSound_PageTurn_01);
    stretch();
    s.Sound(eSound_PageTurn_02);
    stretch();
}

void ActivityReadBook(CVillager* v) {
    CScript s(v);
    s.Caption(eString_ReadingBook);
    // The same five closing calls as in ActivityElderPastime: two in GoToBooks, then DropProp,
    // Happiness and Energy.
    s.KeepForClosing(5);
    GoToBooks(s);
    s.HoldProp(kBook);
    // Serves wherever there is no resting animation: on seats of directions other than 2 and 3,
    // beside seats that are taken, and when there is no seat.
    const auto standing = [&] { s.Pose(2, 30 + R(30)); };
    const WorldPoint feet = s.Feet();
    // This lookup only asks whether there is a seat at all, and ReserveSeat then tries to hold
    // one. Keeping the two apart lets a reader who finds the seats taken stand beside them, while
    // without any seat another place is used.
    if (CScript::FindUsePoint(eSpot::ReadingSeat, feet.x, feet.y).found) {
        const Seat seat = ReserveSeat(s);
        if (seat.reserved) {
            s.WalkTo(seat.point);
            if (seat.point.direction == 3)
                ReadFor(s, [&] { s.Anim("RestingLegsW", 20 + R(20)); });
            else if (seat.point.direction == 2)
                ReadFor(s, [&] { s.Anim("RestingLegsE", 30 + R(30)); });
            else
                ReadFor(s, standing);
        } else {
            s.WalkToSpot(eSpot::ReadingSeat);
            ReadFor(s, standing);
        }
    } else {
        // Without a seat the weather decides between two fixed places. The reading itself is the
        // same at both.
        if (CScript::IsWet())
            s.WalkIn({1602, 1086, 62, 72});
        else
            s.WalkIn({1861, 1230, 100, 76});
        ReadFor(s, standing);
    }
    s.Closing();
    GoToBooks(s);
    s.DropProp();
    s.Happiness(5);
    s.Energy(-3);
    s.Start();
}

void ActivityReminisce(CVillager* v) {
    static constexpr int kCaptions[] = {eString_TryingToRemember, eString_ThinkingAboutTimes};
    static constexpr int32_t kNorthRoom[][2] = {{385, 826}, {289, 890}, {551, 739}};
    static constexpr int32_t kYard[][2] = {{1308, 1579}, {1768, 1215}, {1439, 1699}};
    static constexpr const char* kThoughts[] = {"HeadUpEyeCloseE", "FallAsleep", "Sigh", "AbsolutelyNot",
                                                "CheckingAbove"};
    constexpr float kSlow = 0.02f;
    CScript s(v);
    s.Caption(kCaptions[R(2)]);
    // With the north room owned, two animations are played there before the thought. Without it
    // the villager walks to one of the other places and goes straight to the thought.
    if (CScript::Owns(eItem_LargeNorthRoom)) {
        const auto& p = kNorthRoom[R(3)];
        s.WalkIn({p[0], p[1], 12, 12});
        s.Anim("StandNWHeadMove", 2 + R(4), kSlow);
        s.Anim("HeadUpEyeCloseW", 2 + R(4), kSlow);
    } else {
        const auto& p = kYard[R(3)];
        s.WalkIn({p[0], p[1], 12, 12});
    }
    const char* thought = kThoughts[R(5)];
    s.Anim(thought, 2 + R(4), kSlow);
    s.Energy(-3);
    s.Start();
}

// The animation names the routines above pass on, gathered for kMischiefElderScriptUses. A name
// newly used in a routine or in kRestByDirection should be added here too.
const char* const kAnims[] = {
    "SwingArm",     "GettingNW",       "StandNEHeadMove", "StandNWHeadMove", "ScaredSitting", "Cheer",
    "HandUpSouth",  "Sigh",            "StandStillNW",    "Sit In Chair NE", "Lie SW",        "RestingLegsE",
    "RestingLegsW", "SleepNW",         "SleepNE",         "Revel",           "Shake Head",    "WorkingSouth",
    "HeadUpEyeCloseE", "HeadUpEyeCloseW", "FallAsleep",   "AbsolutelyNot",   "CheckingAbove"};
const int kStrings[] = {eString_DrawingOnWall, eString_DrawingOnEasel, eString_MeasuringHeight, eString_ReadingManual,
                        eString_BuyingDiapers, eString_TeachingFirstWords, eString_PlayingToilet, eString_TearingBook,
                        eString_JumpingStairs, eString_DiggingGarbage, eString_HidingUnderBed, eString_RunningAround,
                        eString_CallingChildrenToRead, eString_RestingBody, eString_RestingLegs, eString_RestingFeet,
                        eString_StretchingMuscles, eString_StretchingLegs, eString_StretchingBack,
                        eString_LookingPictures, eString_DoingCrossword, eString_DoingSudoku, eString_Reading,
                        eString_TryingToRemember, eString_ThinkingAboutTimes, eString_ReadingBook,
                        eString_ThrowingClothes};
const int kSounds[] = {eSound_Dirt, eSound_Ohkid6, eSound_Ohkid9, eSound_Ohman5, eSound_Ohwoman5, eSound_Splash1,
                       eSound_TearingBranches, eSound_Giggles, eSound_Mumble, eSound_TrashcanLid, eSound_Typing1,
                       eSound_Snoring6, eSound_ChildGiggle1, eSound_ChildGiggle2, eSound_DrawerClose,
                       eSound_ChildrenGiggle7, eSound_PageTurn, eSound_Babytalk_01, eSound_OpenWoodCabinet_01,
                       eSound_PageTurn_01, eSound_PageTurn_02, eSound_MarkerSqueak01};
// The routines name only the first of these themselves. The screen effects switched on at the
// desks are read from kDeskRows.
const int kEffects[] = {kToiletDoorEffect, 36, 37};
// The seven items of kRoomWalls in rising order. A new room there needs its id here as well.
const int kItems[] = {226, 227, 228, 229, 231, 232, 233};

}  // namespace

// The activity functions live in the unnamed namespace, so this registration is the way the rest
// of the program reaches them. An activity without a line here cannot be started by its id.
void RegisterMischiefElderScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_PlayInToilet, ActivityPlayInToilet);
    r.Plain(eActivity_DrawOnWall, ActivityDrawOnWall);
    r.Plain(eActivity_DrawAtEasel, ActivityDrawAtEasel);
    r.Plain(eActivity_MeasureHeight, ActivityMeasureHeight);
    r.Plain(eActivity_ReadRouterManual, ActivityReadRouterManual);
    r.Plain(eActivity_BuyDiapersOnline, ActivityBuyDiapersOnline);
    r.Plain(eActivity_TeachFirstWords, ActivityTeachFirstWords);
    r.Plain(eActivity_ThrowClothesOnFloor, ActivityThrowClothesOnFloor);
    r.Plain(eActivity_TearBooks, ActivityTearBooks);
    r.Plain(eActivity_JumpDownStairs, ActivityJumpDownStairs);
    r.Plain(eActivity_DigInTrash, ActivityDigInTrash);
    r.Plain(eActivity_HideUnderBed, ActivityHideUnderBed);
    r.Plain(eActivity_RunLikeLunatic, ActivityRunLikeLunatic);
    r.Plain(eActivity_CallChildrenToRead, ActivityCallChildrenToRead);
    r.Plain(eActivity_RestTiredBody, ActivityRestTiredBody);
    r.Plain(eActivity_Stretch, ActivityStretch);
    r.Plain(eActivity_ElderPastime, ActivityElderPastime);
    r.Plain(eActivity_Reminisce, ActivityReminisce);
    r.Plain(eActivity_ReadBook, ActivityReadBook);
}

// A const at namespace scope is private to its file unless declared extern, so the keyword is
// needed for other files to link to it. The designated initializers must keep the order of the
// struct's members.
extern const CScriptUses kMischiefElderScriptUses{.file = "mischief and elders",
                                                  .anims = kAnims,
                                                  .strings = kStrings,
                                                  .sounds = kSounds,
                                                  .effects = kEffects,
                                                  .items = kItems};
