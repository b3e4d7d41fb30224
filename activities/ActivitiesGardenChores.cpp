// The yard, household chores, baby care and the family celebrations.
#include <cstdint>

#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"

namespace {

using S = CScript;

// Playback speed handed to Anim as its third argument. The desk stay in ActivityChatOnline draws
// the same argument between 0.010 and 0.039, so 0.02 lies inside that range; calls that leave the
// argument out take Anim's own default.
constexpr float kSlow = 0.02f;
// Passed in place of S::kWalkSpeed wherever a villager hurries: the trips to the groceries and the
// errands of the marriage celebration.
constexpr int32_t kRunSpeed = 350;
// Effect id of the open fridge. The same 3 is written as a plain number in kEffects at the end, so
// the two have to change together.
constexpr int32_t kFridgeOpen = 3;

// Walks to (x + R(w), y + R(h)), the draws taken in that order.
void WalkToJittered(S& s, int32_t x, int32_t w, int32_t y, int32_t h, int32_t speed = S::kWalkSpeed) {
    // The two draws go into named locals because C++ does not fix the order in which call
    // arguments are evaluated; written inside the WalkTo call, the y draw could come first. R(n)
    // gives 0 to n - 1, so x = 403 with w = 74 lands on 403 to 476.
    const int32_t px = x + S::R(w);
    const int32_t py = y + S::R(h);
    s.WalkTo(px, py, speed);
}

// Queues n separate jumps, so a count of 0 adds nothing.
void Hops(S& s, int n) {
    for (int i = 0; i < n; ++i) s.Jump(-1);
}

// Adds 0 to 5 to the first giggle id. The six sound ids from eSound_ChildrenGiggle1 on must
// therefore stay consecutive and remain giggles.
void Giggle(S& s) { s.Sound(eSound_ChildrenGiggle1 + S::R(6)); }

// Female villagers use the first voice of a pair; here every gender but 0 counts.
int32_t VoiceNotMale(S& s, int32_t female, int32_t male) {
    return s.Villager().identity.gender != 0 ? female : male;
}

// ---- Playing and poking about in the yard ------------------------------------------------------

void HopAndGiggle(S& s) {
    s.Jump(-1);
    Giggle(s);
    s.Jump(-1);
    Giggle(s);
    s.Jump(-1);
}

// Shows the pattern of the scripts here: the S object sets the caption, each call appends a
// command to the villager's queue, and Start comes last to set the queue going. Random draws are
// made while the queue is being built, so the whole course is settled before the first step is
// taken.
void ActivityPlayInGrass(CVillager* v) {
    S s(v);
    s.Caption(eSayPlayingInGrass);
    // Two walks inside the same stretch of grass, x 403 to 476 and y 247 to 318, each with its own
    // draw, so the villager wanders a little before the play begins.
    for (int i = 0; i < 2; ++i) {
        WalkToJittered(s, 403, 74, 247, 72);
        Giggle(s);
    }
    // Eleven rounds, but R(10) also yields 9, which has no case and falls to the empty default.
    // Such a round queues nothing, so a run holds on average about ten moves, and the same move
    // may come up several times.
    for (int i = 0; i < 11; ++i) {
        switch (S::R(10)) {
        case 0: HopAndGiggle(s); break;
        case 1:
            s.Jump(-1);
            Giggle(s);
            s.Jump(-1);
            Giggle(s);
            Hops(s, 5);
            break;
        case 2:
            for (int j = 0; j < 4; ++j) {
                s.Jump(-1);
                s.Pose(2, 1);
            }
            break;
        case 3:
            // Durations written as 2 + S::R(4) come to 2, 3, 4 or 5 seconds.
            s.Anim("Twirl CW", 2 + S::R(4), kSlow);
            HopAndGiggle(s);
            break;
        case 4: s.Anim("Swim On Back", 2 + S::R(4), kSlow); break;
        case 5: s.Anim("Lie SW", 2 + S::R(4), kSlow); break;
        case 6: s.Anim("Joy Twirl CW", 2 + S::R(4), kSlow); break;
        case 7:
            s.Anim("Pushups", 2 + S::R(4), kSlow);
            HopAndGiggle(s);
            break;
        case 8:
            s.Anim("Twirl CCW", 2 + S::R(4), kSlow);
            HopAndGiggle(s);
            break;
        default: break;
        }
    }
    s.Start();
}

// A jittered point: x + R(w), y + R(h).
struct JitteredPoint {
    // The fields run x, w, y, h, each start value next to its own spread, as WalkToJittered takes
    // them. Table rows are filled by position, so {142, 30, 383, 34} means x 142 to 171 and y 383
    // to 416. CelebrateAt further down uses x, y, w, h instead.
    int32_t x, w, y, h;
};

void WalkTo(S& s, const JitteredPoint& p) { WalkToJittered(s, p.x, p.w, p.y, p.h); }

// The six garden points of the quick round, by R(6).
constexpr JitteredPoint kGardenPoints[] = {
    {142, 30, 383, 34}, {464, 28, 122, 20}, {972, 34, 100, 34},
    {1737, 34, 161, 26}, {1336, 36, 103, 36}, {1855, 14, 180, 14},
};
// The longer visits, by R(4): two points each.
constexpr JitteredPoint kBedPoints[4][2] = {
    {{142, 32, 383, 18}, {142, 12, 383, 8}},
    {{464, 26, 122, 18}, {522, 26, 128, 18}},
    {{114, 20, 613, 20}, {149, 10, 378, 20}},
    {{1542, 28, 112, 20}, {1742, 28, 189, 20}},
};

// One full tending at a plant: a bend, 3 to 5 seconds of pose 1, then 2 to 4 seconds of pose 13.
// It does no walking, so the caller must have queued the way to the plant first.
void Tend(S& s) {
    s.Bend(1);
    s.Pose(1, 3 + S::R(3));
    s.Pose(13, 2 + S::R(3));
}

// An even draw picks between a quick round of three garden points and one longer visit to a pair
// of points. Both ways end in the same energy, dirtiness and mood changes.
void ActivityPokeAtPlants(CVillager* v) {
    S s(v);
    s.Caption(eString_PokingAtPlants);
    if (S::R(100) < 50) {
        for (int i = 0; i < 3; ++i) {
            // The point is drawn anew on each pass, so the same one can come up twice running; the
            // fresh jitter then still shifts the villager a little. R(6) has to match the number
            // of rows in kGardenPoints.
            WalkTo(s, kGardenPoints[S::R(6)]);
            s.Bend(1);
            s.Pose(1, 3 + S::R(3));
            s.Pose(16, 1 + S::R(3));
        }
    } else {
        const int visit = S::R(4);
        // Points at the row of two points for this visit. points[0] and points[1] are the two
        // stops, walked in that order on both branches below.
        const JitteredPoint* points = kBedPoints[visit];
        WalkTo(s, points[0]);
        // Visits 0 and 1 tend the plants at both stops. Visits 2 and 3 do no tending: they
        // alternate pose 10 with pose 0 at the first stop and end with one more pose 10 at the
        // second.
        if (visit < 2) {
            Tend(s);
            s.Bend(1);
            s.Pose(1, 3 + S::R(3));
            WalkTo(s, points[1]);
            Tend(s);
        } else {
            for (int i = 0; i < 2; ++i) {
                s.Pose(10, 1);
                s.PoseFacing(0, 1, 0, 0);
            }
            s.Pose(16, 1 + S::R(3));
            WalkTo(s, points[1]);
            s.Pose(10, 1);
        }
    }
    s.Energy(-3);
    // The wetness is asked while the queue is being built, so the amount is fixed at that moment,
    // even if the weather changes before the command is reached.
    s.Dirtiness(S::IsWet() ? 15 : 4);
    s.Mood(2);
    s.Start();
}

void ActivityLookForBugs(CVillager* v) {
    S s(v);
    s.Caption(eString_LookingForBugs);
    // The place is drawn once, and the loop inside the chosen case stays there, drawing a new
    // jitter for each stop. Case 1, for example, keeps to x 94 to 105 and y 1699 to 1744.
    switch (S::R(3)) {
    case 0:
        for (int i = 0; i < 3; ++i) {
            WalkToJittered(s, 1341, 66, 1740, 30);
            s.Anim("Bend", 2 + S::R(4), kSlow);
        }
        break;
    case 1:
        for (int i = 0; i < 2; ++i) {
            WalkToJittered(s, 94, 12, 1699, 46);
            s.Anim("LookingAround", 2 + S::R(4), kSlow);
        }
        break;
    default:
        for (int i = 0; i < 3; ++i) {
            WalkToJittered(s, 1884, 44, 276, 34);
            s.Sound(eSound_TearingBranches);
            s.Anim("GettingNE", 2 + S::R(4), kSlow);
        }
        break;
    }
    s.Dirtiness(S::IsWet() ? 20 : 10);
    s.Start();
}

// ---- Chatting online ---------------------------------------------------------------------

// The way out of the chair: leaving desk 1 goes to (x - 10, y + 50), with y of one zone-61
// cell and x of a second one; leaving desk 2 to (x, y - 50), y of a zone-61 cell and x of
// a zone-75 cell. The y cell is drawn first. A zone without cells gives no way out.
ScriptPoint LeavingPoint(int entry) {
    // Any entry other than that of the first desk row counts as desk 2.
    const bool desk1 = entry == kDeskRows[0].entry;
    // Both cells are drawn before either is checked, so a missing zone does not change how many
    // draws are made. For desk 1, a y cell at y = 300 and an x cell at x = 200 give the point
    // (190, 350). The two coordinates may come from different cells.
    const ScriptPoint yCell = S::RandomCellOf(eSpot::ComputerDesk1);
    const ScriptPoint xCell = S::RandomCellOf(desk1 ? eSpot::ComputerDesk1 : eSpot::OfficeShelf75);
    if (!yCell.found || !xCell.found) return {};
    return desk1 ? ScriptPoint{true, xCell.x - 10, yCell.y + 50} : ScriptPoint{true, xCell.x, yCell.y - 50};
}

void ActivityChatOnline(CVillager* v) {
    S s(v);
    s.Caption(eString_ChattingOnline);
    // A negative result means no desk was obtained. The villager then walks to a point nearby,
    // poses, shakes its head and is done; nothing of the desk sequence below is queued.
    const int entry = s.TakeEntry({SpotBlocks::kComputerDesks, eEntryStart::DeskParity});
    if (entry < 0) {
        WalkToJittered(s, 1588, 24, 1121, 22);
        s.Pose(15, 1);
        s.PoseShakingHead(0, 1);
        s.Start();
        return;
    }
    // Turns the entry into a row number by its distance from the first desk entry. This holds as
    // long as kDeskRows lists the desks in the order of that block, and after the check above,
    // since a negative entry would index before the table.
    const DeskRow& desk = kDeskRows[entry - SpotBlocks::kComputerDesks.first];
    // The count matches the three calls made after Closing: the screen effect off, the walk out
    // and the release of the desk. A step added to that tail should be matched here.
    s.KeepForClosing(3);
    s.WalkToSpot(desk.spot);
    s.EffectOn(desk.screenEffect);
    // Ten sittings of 2 to 5 seconds each, so 20 to 50 seconds at the desk. Each has its own
    // playback speed, which varies the typing.
    for (int i = 0; i < 10; ++i) {
        const int seconds = 2 + S::R(4);
        // R(30) gives 0 to 29, so the speed runs from 0.010 to 0.039 in steps of 0.001: a draw of
        // 15 gives 25 / 1000 = 0.025. The cast is needed because an integer division by 1000 would
        // give 0 each time.
        const float speed = static_cast<float>(10 + S::R(30)) / 1000.0f;
        s.Anim(desk.sitAnim, seconds, speed);
    }
    s.Closing();
    // The screen goes dark before the walk out is queued, so it is off by the time the villager
    // leaves the desk.
    s.EffectOff(desk.screenEffect);
    s.WalkTo(LeavingPoint(entry));
    // The desk is free again once the villager has left it.
    s.ReleaseReservations();
    s.Start();
}

// ---- Household chores ----------------------------------------------------------------------

void ActivityOrganize(CVillager* v) {
    S s(v);
    s.Caption(eString_OrganizingCloset);
    const WorldPoint feet = s.Feet();
    const UsePoint spot = S::FindUsePoint(eSpot::Organising, feet.x, feet.y);
    // With no point found, the villager skips the work, yet the stat changes below the block are
    // still queued and the script still starts.
    if (spot.found) {
        s.WalkToSpot(eSpot::Organising);
        // The direction of the use point selects the reaching pose: 13 for direction 0, otherwise
        // 10. The other directions also get an extra bend at the start and three more seconds of
        // work at the end.
        const int32_t reach = spot.direction == 0 ? 13 : 10;
        s.Pose(reach, 2);
        if (spot.direction != 0) s.Bend(1);
        s.Work(3);
        s.Sound(eSound_DrawerClose);
        s.Pose(1, 3);
        s.Work(2 + S::R(3));
        s.Sound(eSound_DrawerClose);
        s.HoldProp(1);
        s.Pose(reach, 2);
        s.Work(3);
        s.Sound(eSound_DrawerClose);
        if (spot.direction != 0) s.Work(3);
        s.DropProp();
    }
    s.Energy(-3);
    s.Mood(10);
    s.Dirtiness(2);
    s.Start();
}

// Windows of the extension rooms that look out at the rain: store item, point, jitter
// R(jitter) on each axis (0: none), animation.
struct RainWindowRow {
    // Store item whose ownership opens this window. The three values used here also stand in
    // kItems at the end, which has to follow when a row is added.
    int item;
    int32_t x, y, jitter;
    const char* anim;
};
constexpr RainWindowRow kRainWindows[] = {
    {233, 301, 896, 0, "FaceWest"},
    {231, 897, 542, 2, "FaceWest"},
    {229, 1475, 472, 0, "StandNEHeadMove"},
};

void ActivityWatchRain(CVillager* v) {
    S s(v);
    s.Caption(eString_WatchingForRain);
    bool anyRoom = false;
    // Settled before any walking is queued, because the two fallback windows below are meant for a
    // house that owns none of the three rooms. Once one owned room is seen, the remaining rows are
    // no longer asked.
    for (const RainWindowRow& w : kRainWindows) anyRoom = anyRoom || S::Owns(w.item);
    if (!anyRoom) {
        if (S::R(100) >= 50) {
            s.WalkTo(1709, 916);
            s.Anim("StandNEHeadMove", 10 + S::R(15), kSlow);
        } else {
            s.WalkTo(1661, 927);
            s.Anim("FaceWest", 10 + S::R(15), kSlow);
        }
    }
    // Goes to every owned room in table order rather than picking one. Each stop lasts 10 to 24
    // seconds, so a villager with all three rooms watches for 30 to 72 seconds. With no room owned
    // the loop adds nothing to the fallback above.
    for (const RainWindowRow& w : kRainWindows) {
        if (!S::Owns(w.item)) continue;
        // A jitter of 0 takes the exact point and makes no draw at all.
        if (w.jitter)
            WalkToJittered(s, w.x, w.jitter, w.y, w.jitter);
        else
            s.WalkTo(w.x, w.y);
        s.Anim(w.anim, 10 + S::R(15), kSlow);
    }
    s.Energy(2);
    s.Mood(130);
    s.Start();
}

// The bed making round around the second point p: `first` and `second` are the two
// reaching animations, `side` the offset of the bed's far side.
void MakeBedAround(S& s, const UsePoint& p, const char* first, const char* second, int32_t side) {
    // The far side differs from p in x alone: with side -95, a p at x = 500 gives 405. It carries
    // p.found along, so a point that was not found does not turn into a valid one by the addition.
    const ScriptPoint far{p.found, p.x + side, p.y};
    s.WalkTo(p);
    s.Anim(first, 3 + S::R(3));
    s.WalkTo(p);
    s.Work(2 + S::R(3));
    s.WalkTo(p);
    s.Anim(first, 3 + S::R(3));
    s.WalkTo(far);
    s.Work(3 + S::R(3));
    s.WalkTo(far);
    s.Bend(2 + S::R(4));
    s.Anim(second, 3 + S::R(3));
    s.WalkTo(far);
}

void ActivityMakeBed(CVillager* v) {
    S s(v);
    s.Caption(eString_MakingBed);
    // The result is read in three ways. A found place leads to the bed making; not found but with
    // spot still eSpot::Bed means the bed exists and is full; anything else means there is no bed
    // to go to.
    const UsePoint bed = s.ReserveUsePoint(eSpot::Bed, false);
    if (bed.found) {
        s.WalkTo(bed.x, bed.y + 30);
        s.Anim("Sweeping", 3 + S::R(3));
        const WorldPoint feet = s.Feet();
        // A second lookup supplies the point the round works around, while the choice between the
        // two mirrored rounds comes from the direction of the reserved place. Direction 0 puts the
        // far side 95 to the right, the others 95 to the left, with the two reaching animations
        // swapped to match.
        const UsePoint p = S::FindUsePoint(eSpot::Bed, feet.x, feet.y);
        if (bed.direction != 0)
            MakeBedAround(s, p, "GettingNW", "GettingNE", -95);
        else
            MakeBedAround(s, p, "GettingNE", "GettingNW", 95);
        s.Work(3 + S::R(3));
        s.Pose(16, 3 + S::R(5));
        s.Energy(-3);
        s.Mood(10);
        s.Dirtiness(2);
        s.Start();
    } else if (bed.spot == eSpot::Bed) {
        // Every place at the bed is taken: a sigh and a head shake, left to the queue to start.
        s.WalkTo(bed.x, bed.y + 30);
        s.Sound(s.Voice(eSound_HmmFemale1, eSound_HmmMale1));
        s.PoseShakingHead(0, 3);
    } else {
        // Removes what has been queued so far, and Start is not called, so the activity ends
        // without any action.
        s.ClearQueue();
    }
}

void ActivityCheckWeather(CVillager* v) {
    S s(v);
    s.Caption(eString_CheckingWeather);
    const int weather = S::Weather();
    // The values 2 to 5, both ends included, are the weather the villager sighs at. Item 234
    // decides where it looks out from; other weather goes straight to a third point.
    if (weather >= 2 && weather <= 5) {
        if (S::Owns(234)) {
            WalkToJittered(s, 386, 12, 835, 12);
            for (int i = 0; i < 2; ++i) {
                s.Anim("StandNWHeadMove", 2 + S::R(4), kSlow);
                s.Anim("Sigh", 2 + S::R(4), kSlow);
            }
        } else {
            WalkToJittered(s, 1753, 12, 1199, 12);
            s.Anim("CheckingAbove", 4 + S::R(4), kSlow);
            s.Anim("Sigh", 2 + S::R(4), kSlow);
            s.Pose(16, 2 + S::R(4));
        }
        // The +1 further down is queued on both branches. Weather 2 to 5 thus queues -1 and then
        // +1, any other weather just the +1.
        s.Happiness(-1);
    } else {
        WalkToJittered(s, 1843, 12, 1267, 12);
    }
    // From here on both branches share the ending, so even a villager who has just sighed looks up
    // again and hops four times.
    s.Anim("CheckingAbove", 2 + S::R(4), kSlow);
    s.Pose(16, 2 + S::R(4));
    Hops(s, 4);
    s.Happiness(1);
    s.Start();
}

void ActivityTaiChi(CVillager* v) {
    S s(v);
    s.Caption(eString_DoingTaiChi);
    // Paces the lawn before the exercise: left, right, twice around the middle, then left or right
    // by an even draw. The ranges are x 440 to 479, 600 to 649 and 520 to 559.
    WalkToJittered(s, 440, 40, 300, 38);
    WalkToJittered(s, 600, 50, 303, 26);
    for (int i = 0; i < 2; ++i) WalkToJittered(s, 520, 40, 300, 38);
    if (S::R(100) < 50)
        WalkToJittered(s, 440, 40, 300, 38);
    else
        WalkToJittered(s, 600, 50, 303, 26);
    // Three forms, each drawn separately, so one may repeat. Case 0 lasts 10 to 21 seconds, case 1
    // lasts 6 to 15 and the default 8 to 17.
    for (int i = 0; i < 3; ++i) {
        switch (S::R(3)) {
        case 0:
            s.Pose(12, 3 + S::R(5));
            s.Pose(16, 1 + S::R(2));
            s.Pose(11, 3 + S::R(5));
            s.Pose(16, 1 + S::R(2));
            s.Pose(12, 2 + S::R(2));
            break;
        case 1:
            s.Pose(16, 1 + S::R(2));
            s.Pose(11, 2 + S::R(4));
            s.Pose(12, 2 + S::R(5));
            s.Pose(16, 1 + S::R(2));
            break;
        default:
            s.Pose(16, 1 + S::R(2));
            s.Pose(13, 2 + S::R(3));
            s.Pose(10, 2 + S::R(4));
            s.Pose(13, 2 + S::R(3));
            s.Pose(16, 1 + S::R(2));
            break;
        }
    }
    s.Mood(4);
    s.Dirtiness(4);
    s.Start();
}

// The stretches of id 106: poses held for 1 s, 0 standing for a rest of 1 + R(2).
constexpr int32_t kRest = 0;
// A row ends at -1 or at its ninth entry. The -1 cannot be left out of a shorter row: C++ fills
// the missing entries with 0, which is kRest, so the first row would otherwise go on with extra
// rests. Since 0 means a rest here, pose 0 itself cannot be used in this table.
constexpr int32_t kStretches[4][9] = {
    {kRest, 12, kRest, 12, kRest, -1},
    {kRest, 15, kRest, 11, kRest, 12, kRest, 10, kRest},
    {kRest, 15, kRest, 11, 10, 12, kRest, -1},
    {kRest, 15, kRest, 12, kRest, 12, 13, kRest, -1},
};

// Picks one of two places, then performs 1 to 4 rounds, each a row of kStretches. The rows are
// drawn independently and can repeat.
void ActivityStretchingPoses(CVillager* v) {
    S s(v);
    s.Caption(eString_Stretching);
    if (S::R(100) >= 50)
        WalkToJittered(s, 1661, 12, 1008, 12);
    else
        WalkToJittered(s, 1575, 12, 1047, 12);
    const int rounds = 1 + S::R(4);
    for (int i = 0; i < rounds; ++i)
        for (int32_t pose : kStretches[S::R(4)]) {
            // Leaves the current row alone; the outer loop then goes on to its next round.
            if (pose < 0) break;
            if (pose == kRest)
                s.Pose(16, 1 + S::R(2));
            else
                s.Pose(pose, 1);
        }
    s.Mood(1);
    s.Dirtiness(1);
    s.Start();
}

void ActivityPutAwayGroceries(CVillager* v) {
    S s(v);
    const bool adult = s.IsAdult();
    s.Caption(adult ? eString_PuttingAwayGroceries : eString_PeekingAtGroceries);
    s.WalkToSpot(eSpot::SnackCorner, kRunSpeed);
    // 35 of 100 draws hop, the other 65 wave.
    if (S::R(100) >= 65)
        Hops(s, 4);
    else
        s.Anim("WaveAtPlayer", 3);
    // Queued for adults and children alike, and a further +4 follows at the end, which makes 14 to
    // 28 in all.
    s.Mood(10 + S::R(15));
    // A child hops, looks on from the dining seat, then runs back to the groceries to hop or dance
    // for 3 to 12 seconds. It puts nothing away, so effect 4 is left untouched on this branch.
    if (!adult) {
        Hops(s, 4);
        s.WalkToSpot(eSpot::DiningSeat1);
        s.Pose(13, 3 + S::R(4));
        s.WalkToSpot(eSpot::SnackCorner, kRunSpeed);
        if (S::R(100) >= 51)
            Hops(s, 2);
        else
            s.Dance(3 + S::R(10));
    } else {
        for (int i = 0; i < 3; ++i) {
            s.WalkToSpot(eSpot::SnackCorner);
            s.Work(1);
            s.Sound(eSound_Wrapper);
            s.Pose(13, 2);
            // Drawn once per trip and kept, because the prop is put down at the pantry and taken
            // up again afterwards. A second draw there could change the bag in the villager's
            // hand.
            const int32_t bag = v->PickRandomProp();
            s.HoldProp(bag);
            // About half the trips make a detour to the pantry. It ends back at the counter with
            // the bag in hand, so the walk to the fridge below starts from the same state on
            // either path.
            if (S::R(100) < 50) {
                s.WalkToSpot(eSpot::Pantry);
                s.Bend(1);
                s.Sound(eSound_DrawerClose);
                s.DropProp();
                s.Bend(1);
                s.WalkToSpot(eSpot::SnackCorner);
                s.HoldProp(bag);
            }
            s.WalkToSpot(eSpot::Fridge);
            s.EffectOn(kFridgeOpen);
            s.DropProp();
            s.Work(3);
            s.WalkToSpot(eSpot::SnackCorner);
        }
        s.Work(3);
        s.EffectOff(4);  // the groceries on the counter are put away
    }
    s.Energy(-2);
    s.Mood(4);
    s.Dirtiness(2);
    s.Start();
}

void ActivityLookForLaundry(CVillager* v) {
    S s(v);
    s.Caption(eString_LookingForLaundry);
    // Three searches, each drawn anew: one at the bed and two variants at the children's bed, so
    // the villager may go through the same place repeatedly.
    for (int i = 0; i < 3; ++i) {
        switch (S::R(3)) {
        case 0:
            s.WalkToSpot(eSpot::Bed);
            s.Bend(2);
            s.WalkToSpot(eSpot::Bed);
            s.Bend(3);
            break;
        case 1:
            s.WalkToSpot(eSpot::ChildrensBed);
            s.Bend(1);
            s.WalkToSpot(eSpot::ChildrensBed);
            s.Bend(2);
            s.WalkToSpot(eSpot::ChildrensBed);
            s.Work(2 + S::R(3));
            break;
        default:
            s.WalkToSpot(eSpot::ChildrensBed);
            s.Work(2 + S::R(3));
            s.WalkToSpot(eSpot::ChildrensBed);
            s.Bend(1);
            break;
        }
    }
    // In half the runs something was found: prop 1 is carried to the basket and dropped there.
    // Otherwise the search ends at the last bed with empty hands.
    if (S::R(100) < 50) {
        s.HoldProp(1);
        s.WalkToSpot(eSpot::LaundryBasket);
        s.DropProp();
    }
    s.Energy(-2);
    s.Start();
}

// A point beside the children's bed: (x + dx + R(10), y + dy + R(10)), or x - dx - R(10)
// on the left side.
void WalkBesideBed(S& s, const UsePoint& bed, int32_t dx, int32_t dy, bool left = false) {
    // The side flips the x offset but not the y offset. With the bed at (500, 300), dx 10, dy 45
    // and draws of 3 and 7, the right side gives (513, 352) and the left side (487, 352).
    const int32_t rx = S::R(10);
    const int32_t ry = S::R(10);
    s.WalkTo(left ? bed.x - dx - rx : bed.x + dx + rx, bed.y + dy + ry);
}

// Either 2 to 4 seconds of work or a bend of 1. The length is drawn just for the work, so the
// number of draws depends on the first one.
void Chore(S& s) {
    if (S::R(100) >= 50)
        s.Work(2 + S::R(3));
    else
        s.Bend(1);
}

// As Chore, but both outcomes are bends: 2 to 4, or 1.
void Tuck(S& s) {
    if (S::R(100) >= 50)
        s.Bend(2 + S::R(3));
    else
        s.Bend(1);
}

void ActivityMakeChildrensBeds(CVillager* v) {
    S s(v);
    s.Caption(eString_MakingChildrensBeds);
    const UsePoint bed = s.ReserveUsePoint(eSpot::ChildrensBed, false);
    // Spot still naming the children's bed tells a full bed from a house without one. This test
    // has to come before the plain !bed.found test, which would catch both cases.
    if (!bed.found && bed.spot == eSpot::ChildrensBed) {
        // Every place at the bed is taken: left to the queue to start.
        s.WalkToSpot(eSpot::ChildrensBed);
        s.Sound(s.Voice(eSound_HmmFemale1, eSound_HmmMale1));
        s.PoseShakingHead(0, 4);
        return;
    }
    // No such bed: there is nowhere to walk to, so the villager shakes its head on the spot, and
    // this path does call Start.
    if (!bed.found) {
        s.PoseShakingHead(0, 4);
        s.Start();
        return;
    }
    // Three rounds out of three patterns. WalkBesideBed measures from the place reserved above,
    // while WalkToSpot names the bed again, so the villager moves between the bed and its two
    // sides.
    for (int i = 0; i < 3; ++i) {
        switch (S::R(3)) {
        case 0:
            s.WalkToSpot(eSpot::ChildrensBed);
            Chore(s);
            WalkBesideBed(s, bed, 10, 10);
            Tuck(s);
            WalkBesideBed(s, bed, 10, 10);
            s.Bend(1);
            WalkBesideBed(s, bed, 10, 10, true);
            break;
        case 1:
            WalkBesideBed(s, bed, 10, 45);
            s.Work(1 + S::R(3));
            s.WalkToSpot(eSpot::ChildrensBed);
            Chore(s);
            WalkBesideBed(s, bed, 10, 45);
            Chore(s);
            WalkBesideBed(s, bed, 10, 40, true);
            s.Work(1 + S::R(3));
            s.WalkTo(bed);
            s.Work(1 + S::R(3));
            s.WalkToSpot(eSpot::ChildrensBed);
            s.Work(1 + S::R(3));
            break;
        default:
            WalkBesideBed(s, bed, 10, 45);
            Chore(s);
            WalkBesideBed(s, bed, 10, 10, true);
            Tuck(s);
            s.WalkToSpot(eSpot::ChildrensBed);
            s.Work(2 + S::R(3));
            break;
        }
    }
    s.Energy(-5);
    s.StopSounds();
    s.Start();
}

void ActivityVacuumLivingRoom(CVillager* v) {
    S s(v);
    s.Caption(eString_VacuumingLivingroom);
    WalkToJittered(s, 671, 12, 1019, 12);
    s.Work(1 + S::R(2));
    // The prop is taken up once and stays in hand through all three rounds; the DropProp after the
    // loop is its counterpart.
    s.HoldProp(46);
    // The stretch of floor is drawn anew for each round. Case 0 covers two places, the other two
    // cases one each, so a run has three to six stops. The blender sound, queued ahead of each
    // stop's work, serves as the noise of the machine.
    for (int i = 0; i < 3; ++i) {
        switch (S::R(3)) {
        case 0:
            WalkToJittered(s, 1395, 76, 718, 36);
            s.Sound(eSound_Blender);
            s.Bend(2 + S::R(3));
            WalkToJittered(s, 1469, 74, 749, 40);
            s.Sound(eSound_Blender);
            s.Bend(2 + S::R(3));
            break;
        case 1:
            WalkToJittered(s, 1423, 24, 684, 12);
            s.Sound(eSound_Blender);
            s.Bend(2 + S::R(3));
            break;
        default:
            WalkToJittered(s, 1731, 24, 795, 26);
            s.Sound(eSound_Blender);
            s.Work(2 + S::R(3));
            break;
        }
    }
    s.DropProp();
    s.Mood(2);
    s.Energy(-6);
    s.Dirtiness(6);
    s.Start();
}

// ---- Baby care ---------------------------------------------------------------------------

// Garden spots to show the baby, by R(4): the point with its jitter, then the poses:
// pose 0 for hold1, pose `look1` for 1 + R(2), pose 0 for hold2, pose `look2` for 1 + R(2).
struct BabyGardenRow {
    int32_t x, y, jitter;
    uint32_t hold1;
    int32_t look1;
    uint32_t hold2;
    int32_t look2;
};
// The first row reads: a point at x 167 to 206 and y 310 to 349, pose 0 for 5 seconds, pose 13 for
// 1 or 2, pose 0 for 5, pose 10 for 1 or 2, so 12 to 14 seconds. R(4) in ActivityShowBabyGarden
// must match the number of rows.
constexpr BabyGardenRow kBabyGarden[] = {
    {167, 310, 40, 5, 13, 5, 10},
    {1448, 174, 45, 5, 13, 5, 10},
    {1539, 586, 45, 4, 13, 3, 10},
    {1197, 1848, 50, 3, 11, 4, 12},
};

void ActivityShowBabyGarden(CVillager* v) {
    S s(v);
    s.Caption(eString_ShowingBabyGarden);
    const BabyGardenRow& g = kBabyGarden[S::R(4)];
    WalkToJittered(s, g.x, g.jitter, g.y, g.jitter);
    s.Pose(0, g.hold1);
    s.Pose(g.look1, 1 + S::R(2));
    s.Pose(0, g.hold2);
    s.Pose(g.look2, 1 + S::R(2));
    s.Mood(2);
    s.Start();
}

void ActivityShowBabyToys(CVillager* v) {
    S s(v);
    const WorldPoint feet = s.Feet();
    const UsePoint toys = S::FindUsePoint(eSpot::ToyBox, feet.x, feet.y);
    // Returns before the caption is set, so without a toy box this script queues nothing. The
    // second test also turns down a point that was found at some other spot.
    if (!toys.found || toys.spot != eSpot::ToyBox) return;
    s.Caption(eString_ShowingBabyToys);
    s.WalkTo(toys);
    // Half the runs alternate poses 0 and 11 twice, 12 to 14 seconds together; the others hold
    // pose 2 for 4 to 9 seconds.
    if (S::R(100) < 50) {
        for (int i = 0; i < 2; ++i) {
            s.Pose(0, 5);
            s.Pose(11, 1 + S::R(2));
        }
    } else {
        s.Pose(2, 4 + S::R(6));
    }
    s.Mood(2);
    s.Start();
}

void ActivityChangeDiapers(CVillager* v) {
    S s(v);
    s.Caption(eString_ChangingDiapers);
    const WorldPoint feet = s.Feet();
    UsePoint place = S::FindUsePoint(eSpot::Bed, feet.x, feet.y);
    // The bed is preferred; the reading seat is looked up when no place at the bed was found. With
    // neither, the villager bends down at a fixed area below, chosen by whether item 230 is owned.
    if (!place.found) place = S::FindUsePoint(eSpot::ReadingSeat, feet.x, feet.y, true, 500);
    if (place.found) {
        s.WalkTo(place);
        s.Work(4 + S::R(5));
        s.Sound(eSound_Babygurgle2);
        // The pose follows the direction of the place found, 13 for direction 1 and 10 for the
        // rest, whether it is the bed or the seat.
        s.Pose(place.direction == 1 ? 13 : 10, 1);
        s.Work(4 + S::R(5));
    } else {
        if (S::Owns(230))
            WalkToJittered(s, 1100, 44, 417, 20);
        else
            WalkToJittered(s, 779, 66, 1484, 42);
        s.Anim("Bend", 2 + S::R(4), kSlow);
        s.Sound(eSound_Babygurgle2);
        s.Anim("Bend", 2 + S::R(4), kSlow);
        s.Sound(eSound_Babygurgle2);
        s.Anim("Bend", 2 + S::R(4), kSlow);
    }
    // All ways of changing the baby meet here: the walk to the trash can closes the script
    // wherever the work was done.
    s.WalkToSpot(eSpot::TrashCan);
    s.Sound(eSound_TrashcanLid);
    s.Work(2 + S::R(2));
    s.Jump(4);
    s.Pose(16, 2);
    s.Dirtiness(10);
    s.StopSounds();
    s.Start();
}

void ActivityCuddle(CVillager* v) {
    S s(v);
    s.Caption(eString_Cuddling);
    s.Pose(16, 2);
    // The sound and the side of the embrace are drawn separately, so each pairing can occur. With
    // the opening pose the cuddle lasts 10 to 16 seconds.
    for (int i = 0; i < 2; ++i) {
        s.Sound(S::R(2) == 0 ? eSound_Babytalk_01 : eSound_Babygurgle2);
        const char* embrace = S::R(2) == 0 ? "EmbraceW" : "EmbraceE";
        s.Anim(embrace, 4 + S::R(4), kSlow);
    }
    s.Energy(5);
    s.Mood(7);
    s.StopSounds();
    s.Start();
}

// The sound is queued before the jump so that the two go together.
void Hic(S& s) {
    s.Sound(eSound_Hicup);
    s.Jump(6);
}

// The villager walks a loop of five points, hiccuping at each, then drinks at the kitchen sink.
// That makes eight hiccups and three drinks; 60 runs in 100 go on to the bathroom for a ninth
// hiccup and two more drinks.
void ActivityWalkOffHiccups(CVillager* v) {
    S s(v);
    s.Caption(eString_Hiccups);
    WalkToJittered(s, 1499, 16, 1313, 18);
    Hic(s);
    WalkToJittered(s, 1334, 24, 1180, 22);
    Hic(s);
    WalkToJittered(s, 1142, 26, 1354, 22);
    Hic(s);
    WalkToJittered(s, 1262, 10, 1449, 12);
    Hic(s);
    WalkToJittered(s, 1493, 12, 1313, 12);
    Hic(s);
    s.WalkToSpot(eSpot::KitchenSink);
    Hic(s);
    s.Work(1 + S::R(3));
    Hic(s);
    for (int i = 0; i < 2; ++i) {
        s.Sound(eSound_Drinking);
        s.Work(1 + S::R(3));
    }
    Hic(s);
    s.Sound(eSound_Drinking);
    s.Work(1 + S::R(3));
    // The extra trip has its last hiccup at the bathroom door. None follows at the sink, so the
    // drinks there read as the cure.
    if (S::R(100) < 60) {
        s.WalkToSpot(eSpot::BathroomDoor);
        Hic(s);
        s.Pose(16, 2 + S::R(2));
        s.WalkToSpot(eSpot::BathroomSink1);
        s.Work(2 + S::R(3));
        s.Sound(eSound_Drinking);
        s.Work(1 + S::R(3));
        s.Sound(eSound_Drinking);
    }
    s.StopSounds();
    s.Start();
}

// ---- Watering ------------------------------------------------------------------------------

void Water(S& s) { s.Work(1 + S::R(2)); }
// 2 to 5 seconds, against 1 or 2 for Water.
void LongWater(S& s) { s.Work(2 + S::R(4)); }

// Fetches the can and fills it; id 117 fills at the near tap with little jitter.
void FetchWateringCan(S& s, int32_t x, int32_t y, int32_t tapJitter) {
    // Here x and y are the place where the can stands. The tap is the same for all callers: a
    // tapJitter of 2 gives x 364 or 365, one of 12 gives 364 to 375. Prop 44 stays in hand on
    // return, so a caller has to finish with FinishWatering, which drops it.
    WalkToJittered(s, x, 4, y, 4);
    s.Pose(10, 1 + S::R(2));
    s.HoldProp(44);
    WalkToJittered(s, 364, tapJitter, 1424, tapJitter);
    s.Bend(2);
    s.Sound(eSound_Rain);
    s.Pose(1, 6);
    s.Pose(0, 1 + S::R(2));
}

// The common end of the three watering scripts. It drops the can taken in FetchWateringCan and
// calls Start, so anything a script wants to queue must come before it.
void FinishWatering(S& s) {
    s.Energy(-2);
    s.Dirtiness(2);
    s.Mood(2);
    s.DropProp();
    s.StopSounds();
    s.Start();
}

void ActivityWaterFlowers(CVillager* v) {
    S s(v);
    s.Caption(eString_WateringFlowers);
    FetchWateringCan(s, 298, 1369, 2);
    // One of four routes. Cases 0 and 2 stay at a single bed, case 2 watering it in two goes; case
    // 1 and the default walk on to a second bed with the same can.
    switch (S::R(4)) {
    case 0:
        WalkToJittered(s, 83, 2, 1702, 2);
        s.Pose(13, 1 + S::R(2));
        s.Sound(eSound_Rain);
        Water(s);
        s.Sound(eSound_TearingBranches);
        Water(s);
        break;
    case 1:
        WalkToJittered(s, 101, 2, 1329, 2);
        s.Pose(13, 1 + S::R(2));
        s.Sound(eSound_Rain);
        LongWater(s);
        s.Sound(eSound_Bush3);
        WalkToJittered(s, 110, 2, 1072, 2);
        s.Sound(eSound_Rain);
        Water(s);
        s.Sound(eSound_TearingBranches);
        Water(s);
        break;
    case 2:
        WalkToJittered(s, 91, 2, 541, 2);
        s.Pose(13, 1 + S::R(2));
        s.Sound(eSound_Bush3);
        Water(s);
        s.Sound(eSound_Rain);
        LongWater(s);
        s.Pose(13, 1 + S::R(2));
        s.Sound(eSound_Rain);
        Water(s);
        s.Sound(eSound_Bush3);
        Water(s);
        break;
    default:
        WalkToJittered(s, 423, 2, 113, 2);
        s.Pose(13, 1 + S::R(2));
        s.Sound(eSound_TearingBranches);
        Water(s);
        s.Sound(eSound_Rain);
        Water(s);
        WalkToJittered(s, 554, 2, 99, 2);
        s.Sound(eSound_TearingBranches);
        Water(s);
        s.Sound(eSound_Rain);
        Water(s);
        break;
    }
    FinishWatering(s);
}

// The one watering script without a drawn route: it stays at a single bed on the far side of the
// map from the tap, and chance alters just the lengths and small offsets. Poses 10 and 5 alternate
// as the villager turns between plants.
void ActivityWaterEastFlowers(CVillager* v) {
    S s(v);
    s.Caption(eString_WateringFlowers);
    FetchWateringCan(s, 300, 1372, 12);
    WalkToJittered(s, 1997, 2, 1444, 2);
    s.Sound(eSound_DirtCrunch2);
    LongWater(s);
    s.Pose(10, 1 + S::R(2));
    Water(s);
    s.Sound(eSound_TearingBranches);
    Water(s);
    s.Pose(5, 1 + S::R(2));
    s.Sound(eSound_Drip);
    Water(s);
    s.Pose(10, 1 + S::R(2));
    s.Sound(eSound_DirtCrunch2);
    Water(s);
    s.Sound(eSound_Drip);
    Water(s);
    s.Sound(eSound_TearingBranches);
    Water(s);
    s.Pose(5, 1 + S::R(2));
    Water(s);
    FinishWatering(s);
}

void SoundAndWater(S& s, int32_t sound) {
    s.Sound(sound);
    Water(s);
}

void SoundAndLongWater(S& s, int32_t sound) {
    s.Sound(sound);
    LongWater(s);
}

void ActivityWaterFlowerBed(CVillager* v) {
    S s(v);
    s.Caption(eString_WateringFlowers);
    FetchWateringCan(s, 298, 1369, 12);
    // All four routes stay close to the tap. Cases 1 and 2 water two places, case 0 and the
    // default one.
    switch (S::R(4)) {
    case 0:
        WalkToJittered(s, 391, 4, 1451, 4);
        s.Pose(10, 1 + S::R(2));
        SoundAndWater(s, eSound_Rain);
        SoundAndWater(s, eSound_Bush3);
        break;
    case 1:
        WalkToJittered(s, 475, 4, 1494, 4);
        s.Pose(10, 1 + S::R(2));
        SoundAndLongWater(s, eSound_Rain);
        s.Sound(eSound_Bush3);
        WalkToJittered(s, 388, 12, 1447, 12);
        s.Pose(10, 1 + S::R(2));
        SoundAndWater(s, eSound_Rain);
        SoundAndWater(s, eSound_Bush3);
        break;
    case 2:
        WalkToJittered(s, 510, 4, 1507, 4);
        s.Pose(10, 1 + S::R(2));
        SoundAndWater(s, eSound_Bush3);
        SoundAndLongWater(s, eSound_Rain);
        WalkToJittered(s, 426, 4, 1458, 4);
        s.Pose(10, 1 + S::R(2));
        SoundAndWater(s, eSound_Rain);
        SoundAndWater(s, eSound_Bush3);
        break;
    default:
        WalkToJittered(s, 414, 4, 1449, 4);
        s.Pose(10, 1 + S::R(2));
        SoundAndWater(s, eSound_Bush3);
        SoundAndWater(s, eSound_Rain);
        SoundAndWater(s, eSound_Bush3);
        break;
    }
    // Of the three watering scripts, this is the one that counts towards progress 37 and marks the
    // flowers as watered. Both calls stand before FinishWatering because that one starts the
    // script.
    s.AchievementProgress(37);
    s.MarkFlowersWatered();
    FinishWatering(s);
}

// ---- Talking and dreaming ---------------------------------------------------------------

void ActivityTalkToPlants(CVillager* v) {
    S s(v);
    s.Caption(eString_TalkingToPlants);
    const int32_t mumbleA = VoiceNotMale(s, eSound_FemaleMumble2, eSound_MaleMumble2);
    const int32_t mumbleB = VoiceNotMale(s, eSound_FemaleMumble1, eSound_MaleMumble1);
    // An even draw between two walks: three stops near the tap, or two at the other end of the
    // garden. The voices were chosen above, so the villager keeps to its own pair of mumbles on
    // either route.
    if (S::R(2) == 0) {
        WalkToJittered(s, 377, 12, 1432, 12);
        s.Sound(mumbleA);
        s.Pose(10, 1 + S::R(2));
        s.PoseFacing(0, 2 + S::R(3), 1, 0);
        s.Sound(mumbleA);
        WalkToJittered(s, 429, 12, 1457, 12);
        s.Pose(10, 1 + S::R(2));
        s.PoseFacing(0, 2 + S::R(3), 1, 0);
        s.Pose(16, 1 + S::R(2));
        WalkToJittered(s, 477, 12, 1479, 12);
        s.Sound(mumbleB);
        s.Pose(10, 1 + S::R(2));
        s.PoseFacing(0, 1 + S::R(3), 1, 0);
    } else {
        WalkToJittered(s, 1636, 12, 123, 12);
        s.Pose(10, 1 + S::R(2));
        s.Sound(mumbleB);
        s.PoseFacing(0, 2 + S::R(3), 0, 0);
        s.Pose(10, 1 + S::R(2));
        WalkToJittered(s, 1727, 12, 138, 12);
        s.Sound(mumbleB);
        s.PoseFacing(0, 2 + S::R(3), 0, 0);
        s.Pose(10, 1 + S::R(2));
        s.PoseFacing(0, 2 + S::R(5), 0, 0);
    }
    s.StopSounds();
    s.Start();
}

// Passed by number to AnimById, whereas the other animations in these scripts go by name.
constexpr int32_t kDreamyAnimation = 14;

void ActivityDaydreamInYard(CVillager* v) {
    S s(v);
    s.Caption(eString_DaydreamingInYard);
    // One half of the runs stand at one of two places for a long look, 15 to 32 seconds in all;
    // the other half turn about at a third place in two short passes and a closing one.
    if (S::R(2) == 0) {
        if (S::R(100) >= 50)
            WalkToJittered(s, 1791, 44, 1564, 42);
        else
            WalkToJittered(s, 1333, 44, 1800, 42);
        s.Pose(16, 4 + S::R(12));
        s.Pose(11, 1);
        s.Pose(12, 1);
        s.Work(1);
        s.AnimById(kDreamyAnimation, 1);
        s.Sound(eSound_Mumble);
        s.Pose(16, 7 + S::R(7));
    } else {
        WalkToJittered(s, 1566, 82, 595, 86);
        for (int i = 0; i < 2; ++i) {
            s.Pose(10, 1 + S::R(2));
            s.Pose(13, 1 + S::R(2));
            s.Sound(eSound_Mumble);
            s.AnimById(kDreamyAnimation, 1);
            // The facing pose comes between the two passes. After the second pass the loop skips
            // it, since the closing poses below bring their own, held for 2 to 6 seconds.
            if (i == 0) s.PoseFacing(0, 2 + S::R(3), 0, 0);
        }
        s.Pose(10, 1 + S::R(2));
        s.Pose(13, 1 + S::R(2));
        s.PoseFacing(0, 2 + S::R(5), 0, 0);
    }
    s.StopSounds();
    s.Start();
}

// ---- Family celebrations -----------------------------------------------------------------

void ActivityCelebrateMarriage(CVillager* v) {
    S s(v);
    s.Caption(eString_CelebratingMarriage);
    // The two partners get matching parts: they start a few steps apart and embrace in opposite
    // directions, E and W. Then one fetches food from the fridge and goes to the oven, while the
    // other goes out for prop 37.
    if (s.Villager().identity.gender != 0) {
        s.WalkTo(1315, 1425, kRunSpeed);
        s.Anim("Dance", 2);
        s.Anim("EmbraceE", 2);
        s.WalkToSpot(eSpot::Fridge, kRunSpeed);
        s.EffectOn(kFridgeOpen);
        s.Pose(0, 1);
        s.Bend(2);
        s.Sound(eSound_Wrapper);
        s.Bend(1);
        // Either prop is held from here through the oven and the party. The single DropProp near
        // the end serves both branches.
        s.HoldProp(S::R(100) >= 50 ? 10 : 12);
        s.WalkToSpot(eSpot::Oven, kRunSpeed);
        s.Sound(eSound_OpenOven);
        s.Bend(2 + S::R(3));
        s.Sound(eSound_OpenOven);
        s.Work(4 + S::R(2));
    } else {
        s.WalkTo(1327, 1412, kRunSpeed);
        s.Anim("Dance", 2);
        s.Anim("EmbraceW", 3);
        WalkToJittered(s, 1990, 12, 1422, 12, kRunSpeed);
        s.Work(1 + S::R(2));
        s.Sound(eSound_TearingBranches);
        s.Work(2 + S::R(3));
        s.HoldProp(37);
    }
    // Both partners run back to the same area, x 1315 to 1329 and y 1425 to 1439, and share the
    // rest of the celebration.
    WalkToJittered(s, 1315, 15, 1425, 15, kRunSpeed);
    s.PoseFacing(0, 1 + S::R(2), 0, 0);
    s.Sound(eSound_Crowds);
    s.Dance(4 + S::R(5));
    s.Anim("Embrace", 2);
    Hops(s, 3);
    s.Sound(eSound_Kiss);
    s.Anim("WaveAtPlayer", 3);
    s.DropProp();
    s.StopSounds();
    s.Start();
}

void CheerAndWave(S& s) {
    s.Dance(4 + S::R(5));
    Hops(s, 3);
    s.Anim("WaveAtPlayer", 3);
}

void ActivityCelebrateNewBaby(CVillager* v) {
    S s(v);
    s.Caption(eString_CelebratingBaby);
    s.Sound(eSound_Crowds);
    if (s.Villager().identity.gender != 0) {
        s.Sound(eSound_Crowds);
        CheerAndWave(s);
    } else {
        CheerAndWave(s);
        s.Work(1);
        s.Sound(eSound_Wrapper);
        s.Work(2);
        s.Sound(eSound_Wrapper);
        s.Work(1);
        // Held during the hops and both embraces, then dropped before Start, so the villager ends
        // with empty hands.
        s.HoldProp(60);
        Hops(s, 3);
        s.Anim("EmbraceE", 2);
        s.Anim("EmbraceW", 2);
        s.DropProp();
    }
    s.Start();
}

void ActivityBeDisrupted(CVillager* v) {
    S s(v);
    s.Caption(eString_BehaviorBeingDisrupted);
    // Four reactions of equal chance. All but the first make a further even draw for an extra head
    // shake or jump, so repeated disruptions do not look the same.
    switch (S::R(4)) {
    case 0:
        s.Jump(10);
        s.PoseHead(16, 1 + S::R(3), 1);
        s.PoseShakingHead(0, 2);
        break;
    case 1:
        s.PoseHead(12, 1 + S::R(3), 1);
        if (S::R(100) < 50) s.PoseShakingHead(0, 2);
        break;
    case 2:
        s.PoseHead(12, 2 + S::R(3), 1);
        s.Jump(10);
        if (S::R(100) < 50) s.Jump(15);
        break;
    default:
        s.Pose(0, 2);
        if (S::R(100) < 50) s.Jump(15);
        break;
    }
    s.Mood(-1);
    s.Start();
}

// The dances of a house upgrade party, by R(12): name, seconds 8 + R(spread).
struct PartyDanceRow {
    const char* anim;
    int32_t spread;
};
// The spread sets the length: 4 gives 8 to 11 seconds, 6 gives 8 to 13 and 8 gives 8 to 15. R(12)
// in ActivityCelebrateUpgrade must match the number of rows, and a new name belongs in kAnims as
// well.
constexpr PartyDanceRow kPartyDances[] = {
    {"Joy Twirl CW", 4}, {"Twirl CCW", 4}, {"Disco", 4},  {"Do The Monkey", 4},
    {"Revel", 4},        {"Dance1", 4},    {"Dance2", 4}, {"Dance3", 4},
    {"Dance4", 4},       {"Dance5", 4},    {"ZelwinDance", 8}, {"Cheer", 6},
};

void ActivityCelebrateUpgrade(CVillager* v) {
    S s(v);
    s.Caption(eString_CelebrateHouseUpgrade);
    const int32_t yay = VoiceNotMale(s, eSound_FemaleYay1, eSound_MaleYay1);
    s.Sound(yay);
    Hops(s, 2);
    s.Sound(yay);
    Hops(s, 3);
    s.Sound(eSound_Crowds);
    const PartyDanceRow& dance = kPartyDances[S::R(12)];
    s.Anim(dance.anim, 8 + S::R(dance.spread), kSlow);
    Hops(s, 3);
    s.Anim("WaveAtPlayer", 3);
    // This one is a queued command, unlike the happiness below, which is kept even if the queue is
    // cleared before it has played.
    s.Mood(20);
    // Happiness rises now, while the script runs, not as a queued command.
    v->needs.AdjustHappiness(2 + S::R(4));
    s.Start();
}

// Ids 126..128 first gather at their part of the house, then celebrate as 125 does.
void CelebrateAt(CVillager* v, int32_t x, int32_t y, int32_t w, int32_t h) {
    // The temporary S queues the walk and does not start it; the celebration then opens its own S
    // on the same villager and calls Start for both. This depends on a new S adding to the queue
    // instead of emptying it. Note the order x, y, w, h, unlike WalkToJittered.
    S(v).WalkToFreeSpotNear(x, y, w, h, 240);
    ActivityCelebrateUpgrade(v);
}

void ActivityCelebrateUpgradeEast(CVillager* v) { CelebrateAt(v, 1596, 1037, 185, 52); }
void ActivityCelebrateUpgradeCentre(CVillager* v) { CelebrateAt(v, 1239, 1249, 193, 59); }
void ActivityCelebrateUpgradeSouth(CVillager* v) { CelebrateAt(v, 1116, 1661, 150, 60); }

}  // namespace

// Ties each activity id to its script. The scripts sit in an unnamed namespace and cannot be
// called by name from elsewhere, so one that is not registered here cannot be run.
void RegisterGardenChoresScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_PlayInGrass, ActivityPlayInGrass);
    r.Plain(eActivity_PokeAtPlants, ActivityPokeAtPlants);
    r.Plain(eActivity_LookForBugs, ActivityLookForBugs);
    r.Plain(eActivity_ChatOnline, ActivityChatOnline);
    r.Plain(eActivity_Organize, ActivityOrganize);
    r.Plain(eActivity_WatchRain, ActivityWatchRain);
    r.Plain(eActivity_MakeBed, ActivityMakeBed);
    r.Plain(eActivity_CheckWeather, ActivityCheckWeather);
    r.Plain(eActivity_TaiChi, ActivityTaiChi);
    r.Plain(eActivity_StretchingPoses, ActivityStretchingPoses);
    r.Plain(eActivity_PutAwayGroceries, ActivityPutAwayGroceries);
    r.Plain(eActivity_LookForLaundry, ActivityLookForLaundry);
    r.Plain(eActivity_MakeChildrensBeds, ActivityMakeChildrensBeds);
    r.Plain(eActivity_VacuumLivingRoom, ActivityVacuumLivingRoom);
    r.Plain(eActivity_ShowBabyGarden, ActivityShowBabyGarden);
    r.Plain(eActivity_ShowBabyToys, ActivityShowBabyToys);
    r.Plain(eActivity_ChangeDiapers, ActivityChangeDiapers);
    r.Plain(eActivity_Cuddle, ActivityCuddle);
    r.Plain(eActivity_WalkOffHiccups, ActivityWalkOffHiccups);
    r.Plain(eActivity_WaterFlowers, ActivityWaterFlowers);
    r.Plain(eActivity_WaterEastFlowers, ActivityWaterEastFlowers);
    r.Plain(eActivity_WaterFlowerBed, ActivityWaterFlowerBed);
    r.Plain(eActivity_TalkToPlants, ActivityTalkToPlants);
    r.Plain(eActivity_DaydreamInYard, ActivityDaydreamInYard);
    r.Plain(eActivity_CelebrateMarriage, ActivityCelebrateMarriage);
    r.Plain(eActivity_CelebrateNewBaby, ActivityCelebrateNewBaby);
    r.Plain(eActivity_BeDisrupted, ActivityBeDisrupted);
    r.Plain(eActivity_CelebrateUpgrade, ActivityCelebrateUpgrade);
    r.Plain(eActivity_CelebrateUpgradeEast, ActivityCelebrateUpgradeEast);
    r.Plain(eActivity_CelebrateUpgradeCentre, ActivityCelebrateUpgradeCentre);
    r.Plain(eActivity_CelebrateUpgradeSouth, ActivityCelebrateUpgradeSouth);
}

namespace {
// Animation names the scripts use, kept by hand. The two sitting names do not occur as text in the
// scripts above, because ActivityChatOnline takes its animation from the desk row.
const char* const kAnims[] = {
    "Twirl CW",   "Swim On Back", "Lie SW",      "Joy Twirl CW",    "Pushups",  "Twirl CCW",     "Bend",
    "LookingAround", "GettingNE", "GettingNW",   "Sit In Chair NW", "Sit In Chair NE", "StandNEHeadMove",
    "FaceWest",   "Sweeping",     "StandNWHeadMove", "Sigh",        "CheckingAbove", "WaveAtPlayer", "EmbraceW",
    "EmbraceE",   "Dance",        "Embrace",     "Disco",           "Do The Monkey", "Revel",   "Dance1",
    "Dance2",     "Dance3",       "Dance4",      "Dance5",          "ZelwinDance",   "Cheer"};
const int kStrings[] = {eString_BehaviorBeingDisrupted, eString_ChattingOnline, eString_PokingAtPlants,
                        eString_LookingForBugs, eString_OrganizingCloset, eString_WatchingForRain, eString_MakingBed,
                        eString_CheckingWeather, eString_DoingTaiChi, eString_Stretching, eString_PuttingAwayGroceries,
                        eString_PeekingAtGroceries, eString_LookingForLaundry, eString_MakingChildrensBeds,
                        eString_VacuumingLivingroom, eString_ShowingBabyGarden, eString_ShowingBabyToys,
                        eString_ChangingDiapers, eString_Cuddling, eString_Hiccups, eString_WateringFlowers,
                        eString_TalkingToPlants, eString_DaydreamingInYard, eString_CelebratingMarriage,
                        eString_CelebratingBaby, eString_CelebrateHouseUpgrade, eSayPlayingInGrass};
const int kSounds[] = {eSound_Babygurgle2, eSound_Bush3, eSound_Rain, eSound_DirtCrunch2, eSound_Drip, eSound_Kiss,
                       eSound_TearingBranches, eSound_Drinking, eSound_Crowds, eSound_Mumble, eSound_Hicup,
                       eSound_TrashcanLid, eSound_HmmFemale1, eSound_HmmMale1, eSound_Wrapper, eSound_DrawerClose,
                       eSound_Blender, eSound_ChildrenGiggle1, eSound_ChildrenGiggle3, eSound_ChildrenGiggle5,
                       eSound_ChildrenGiggle6, eSound_ChildrenGiggle7, eSound_Dishes, eSound_FemaleMumble1,
                       eSound_FemaleMumble2, eSound_FemaleYay1, eSound_MaleMumble1, eSound_MaleMumble2, eSound_MaleYay1,
                       eSound_OpenOven, eSound_Babytalk_01};
// Effect ids, not props: 3 is kFridgeOpen and 4 the groceries on the counter. The 37 here is
// unrelated to the prop 37 of the marriage script.
const int kEffects[] = {3, 4, 36, 37};
// The items whose ownership the scripts ask about: 229, 231 and 233 for the rain windows, 230 for
// changing the baby and 234 for checking the weather.
const int kItems[] = {229, 230, 231, 233, 234};
}  // namespace

// The extern is needed because a const object at namespace scope is otherwise private to its
// source file in C++. The designated names must keep the order in which the struct declares its
// members.
extern const CScriptUses kGardenChoresScriptUses{.file = "ActivitiesGardenChores",
                                                 .anims = kAnims,
                                                 .strings = kStrings,
                                                 .sounds = kSounds,
                                                 .effects = kEffects,
                                                 .items = kItems};
