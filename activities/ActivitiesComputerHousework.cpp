// The home computer (web, e-mail, furniture shopping), housework (dusting, tools in the
// workshop), a visit to the toilet, and a few outdoor and play routines.
#include "activities/ActivitiesComputerHousework.h"

#include <cstdint>
#include <limits>

#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "world/theItemIds.h"

namespace {

using S = CScript;

// ---- Shared places and props ------------------------------------------------------------------

constexpr EntrySearch kDeskSearch{SpotBlocks::kComputerDesks, eEntryStart::DeskParity};
constexpr int32_t kDusterProp = 63;
constexpr int32_t kMagazineProp = 49;
constexpr int32_t kToolProps[] = {47, 58, 11};  // "hold a tool": R(3) in this order
// Store item that decides whether the second row of kToilets may be used.
constexpr int kSecondBathroom = 230;

// Expects an entry that TakeEntry has found. A negative one would index before the table, so
// callers test for it first. The rows must stand in the order of the entries.
const DeskRow& DeskOf(int entry) { return kDeskRows[entry - SpotBlocks::kComputerDesks.first]; }

void HoldATool(S& s) { s.HoldProp(kToolProps[S::R(3)]); }

// Both desks held: a short head shake where the villager stands.
void ShakeHeadAtPlace(S& s) {
    // Reserves and starts nothing; both callers add the common ending themselves.
    s.Pose(15, 1);
    s.PoseShakingHead(0, 1);
}

}  // namespace

// ---- The computer desks ----------------------------------------------------------------------

void ActivityUseComputerDesk(CVillager* v, int c) {
    // The caption c also selects the routine: it decides how many rounds are queued and whether
    // the second round reads or writes mail.
    S s(v);
    s.Caption(c);
    // A negative entry means that neither desk could be taken. The test has to come before DeskOf.
    const int entry = s.TakeEntry(kDeskSearch);
    if (entry < 0) {
        ShakeHeadAtPlace(s);
        s.StopSounds();
        s.ReleaseReservations();
        s.Start();
        return;
    }
    const DeskRow& desk = DeskOf(entry);
    // Holds back queue places for the three steps after Closing: screen off, sounds off,
    // reservation released. Without them a full queue could leave the screen lit and the desk
    // taken. A step added after Closing needs this number raised.
    s.KeepForClosing(3);
    s.WalkToSpot(desk.spot);
    s.EffectOn(desk.screenEffect);
    // Relies on the second typing sound having the id right after eSound_Typing1.
    s.Sound(eSound_Typing1 + S::R(2));
    // Browsing is ten rounds at the desk. Mail takes two: plain typing first, then the mail
    // itself.
    const int repetitions = c == kBrowsingWebCaption ? 10 : 2;
    for (int r = 0; r < repetitions; ++r) {
        // Draws 10 to 39 and divides by 1000, so the speed lies between 0.010 and 0.039 and
        // changes from round to round.
        const float speed = static_cast<float>(10 + S::R(30)) / 1000.0f;
        // Only round 1, the second, deals with mail, so the villager is seen at the keyboard
        // before anything is read or written.
        if (r == 1 && c == kReadingEmailCaption) {
            s.CheckMail(desk.sitAnim, 4, speed);
        } else if (r == 1 && c == kSendingEmailCaption) {
            s.WriteLetterHome(desk.sitAnim, 4, speed);
        } else {
            // Lasts 2 to 5, so browsing takes 20 to 50 over its ten rounds.
            const int seconds = 2 + S::R(4);
            s.Anim(desk.sitAnim, seconds, speed);
        }
    }
    // From here on the places held back by KeepForClosing may be used, so the three steps below
    // fit even after a long session.
    s.Closing();
    s.EffectOff(desk.screenEffect);
    s.StopSounds();
    s.ReleaseReservations();
    s.Start();
}

namespace {

// The caption is set through a short-lived script object. ActivityUseComputerDesk makes its own
// for the same villager and sets the caption again from its argument.
void ActivityBrowseWeb(CVillager* v) {
    S(v).Caption(kBrowsingWebCaption);
    ActivityUseComputerDesk(v, kBrowsingWebCaption);
}

// Passing the sending caption is what makes the second round at the desk write the letter.
void ActivitySendEmailToPlayer(CVillager* v) {
    S(v).Caption(kBrowsingWebCaption);
    ActivityUseComputerDesk(v, kSendingEmailCaption);
}

// Passing the reading caption is what makes the second round at the desk check the mail.
void ActivityReadEmail(CVillager* v) {
    S(v).Caption(kBrowsingWebCaption);
    ActivityUseComputerDesk(v, kReadingEmailCaption);
}

// The screen is left showing after the villager has gone.
void ActivityBrowseFurnitureOnline(CVillager* v) {
    S s(v);
    s.Caption(eString_CheckingFurnitureOnline);
    const int entry = s.TakeEntry(kDeskSearch);
    if (entry < 0) {
        ShakeHeadAtPlace(s);
    } else {
        const DeskRow& desk = DeskOf(entry);
        // Only the desk of the first row has typing during the first stretch; at the other the
        // sound begins with the second. Each stretch lasts 15 to 24.
        const bool left = entry == kDeskRows[0].entry;
        s.WalkToSpot(desk.spot);
        s.EffectOn(desk.screenEffect);
        if (left) s.Sound(eSound_Typing1);
        s.Anim(desk.sitAnim, 15 + S::R(10), 0.02f);
        s.Sound(eSound_Typing1);
        s.Anim(desk.sitAnim, 15 + S::R(10), 0.02f);
    }
    // The common ending of both cases. The reservation goes back here whether the villager sat at
    // a desk or only shook the head.
    s.StopSounds();
    s.ReleaseReservations();
    s.Start();
}

}  // namespace

// ---- The cleaning round ----------------------------------------------------------------------

namespace {

// Fetching the duster from the kitchen drawer opens routines 0..5.
void FetchDuster(S& s) {
    s.WalkToSpot(eSpot::KitchenSink);
    s.Sound(eSound_DrawerClose);
    s.Anim("Bend", 1 + S::R(2));
    s.HoldProp(kDusterProp);
}

// Routines 0..2: the same dusting at three places.
void DustAndSweep(S& s, eSpot zone) {
    FetchDuster(s);
    s.WalkToSpot(zone);
    s.Sound(eSound_Sweeping);
    s.Anim("SwingArm", 4 + S::R(4));
    s.Work(3);
    s.Anim("Sweeping", 4 + S::R(4));
    // Puts down the duster that FetchDuster took up, so that the hand is free for the rooms that
    // follow.
    s.DropProp();
}

// Appends routine `routine`; answers whether something was cleaned.
bool CleaningRoutine(S& s, int routine) {
    // Indexed by the routine number itself. The three case labels that share the call keep the
    // index within 0 to 2.
    static constexpr eSpot kDustingSpots[] = {eSpot::SnackCorner, eSpot::KitchenCupboard3, eSpot::KitchenCupboard1};
    switch (routine) {
    case 0:
    case 1:
    case 2: DustAndSweep(s, kDustingSpots[routine]); return false;
    case 3:
        FetchDuster(s);
        s.WalkToSpot(eSpot::OfficeShelf75);
        s.Sound(eSound_Sweeping);
        s.Work(3);
        s.Anim("SwingArm", 4 + S::R(4));
        s.Work(3);
        s.Anim("Bend", 2 + S::R(2));
        s.DropProp();
        return false;
    case 4:
        FetchDuster(s);
        s.WalkToSpot(eSpot::CollectionDrawer);
        s.Work(3);
        // Four strokes of 2 or 3 each, with the sweeping sound begun anew for each.
        for (int i = 0; i < 4; ++i) {
            s.Sound(eSound_Sweeping);
            s.Anim("SwingArm", 2 + S::R(2));
        }
        s.DropProp();
        return false;
    case 5:
        FetchDuster(s);
        s.WalkToSpot(eSpot::RecipeShelf);
        s.Sound(eSound_Sweeping);
        s.Work(3);
        s.Anim("SwingArm", 2 + S::R(2));
        s.Sound(eSound_Sweeping);
        s.Work(3);
        s.Anim("SwingArm", 4 + S::R(4));
        s.Work(3);
        s.Anim("Sweeping", 4 + S::R(4));
        s.DropProp();
        return false;
    // Routine 6 of the draw by ActivityCleaningRound. It depends on a magazine rack being found
    // from where the villager stands; without one it queues nothing. It skips the kitchen drawer
    // and is the only routine that answers true.
    default: {
        const WorldPoint feet = s.Feet();
        const UsePoint spot = S::FindUsePoint(eSpot::MagazineRack, feet.x, feet.y);
        if (!spot.found) return false;
        s.WalkTo(spot);
        s.HoldProp(kDusterProp);
        s.Sound(eSound_Sweeping);
        s.Anim("SwingArm", 2 + S::R(2));
        s.Sound(eSound_Sweeping);
        s.Anim("SwingArm", 2 + S::R(2));
        s.Work(3);
        s.DropProp();
        return true;
    }
    }
}

// Extension rooms in the order of the round: store item, entry point, inner point, the
// look (false: pose 0 head 5; true: "HeadUpDown"), cleaning animation, radius of the
// spot-44 search.
struct RoomVisitRow {
    int item;
    int32_t entryX, entryY;
    int32_t innerX, innerY;
    bool headUpDown;
    const char* cleaningAnim;
    int32_t secondRadius;
};
// The rows are visited from top to bottom, so their order is the path through the house. Rooms the
// household does not own are passed over.
constexpr RoomVisitRow kRoomVisits[] = {
    {233, 599, 1021, 398, 841, false, "SwingArm", 600},
    {231, 883, 779, 829, 578, false, "Sweeping", 500},
    {229, 1201, 643, 1346, 401, true, "Sweeping", 500},
    {228, 1211, 939, 1294, 731, true, "Sweeping", 500},
    {232, 1023, 1121, 981, 916, true, "Sweeping", 500},
    {227, 819, 1267, 570, 1146, true, "Sweeping", 500},
};

// Cleans at a found spot; answers whether it did.
bool CleanAt(S& s, const UsePoint& spot, const char* anim) {
    // A place that was not found queues nothing, so a search result can be handed over without a
    // test by the caller.
    if (!spot.found) return false;
    s.WalkTo(spot);
    s.Sound(eSound_Sweeping);
    s.Anim(anim, 4 + S::R(4));
    s.Work(3);
    return true;
}

// The searches are centred on where the villager stands now, not where the walks will
// have taken it.
void VisitRoom(S& s, const RoomVisitRow& room, bool& cleaned) {
    // Each visit stops at the entry, looks around, goes to the inner point, looks again and then
    // tries a seat and a rack. Both searches run even when the first succeeds, so a room can be
    // cleaned twice.
    s.WalkTo(room.entryX, room.entryY);
    s.PoseHead(0, 2, 0);
    s.WalkTo(room.innerX, room.innerY);
    if (room.headUpDown)
        s.Anim("HeadUpDown", 3 + S::R(3));
    else
        s.PoseHead(0, 2, 5);
    const WorldPoint feet = s.Feet();
    // The flag is only ever raised here. A search that finds nothing leaves the result of earlier
    // rooms standing.
    if (CleanAt(s, S::FindUsePoint(eSpot::ReadingSeat, feet.x, feet.y, true, 500), room.cleaningAnim)) cleaned = true;
    if (CleanAt(s, S::FindUsePoint(eSpot::MagazineRack, feet.x, feet.y, true, room.secondRadius), room.cleaningAnim))
        cleaned = true;
    // The way back to the entry is taken only while the round has cleaned nothing. If a seat is
    // cleaned in the first owned room, neither that room nor any after it queues this walk.
    if (!cleaned) s.WalkTo(room.entryX, room.entryY);
    s.Anim("HeadUpOpenEW", 3 + S::R(3));
}

}  // namespace

// Queues the steps without a caption or Start; ActivityDusting supplies both. One of seven
// routines in the main rooms comes first, then the owned extension rooms.
void ActivityCleaningRound(CVillager* v) {
    S s(v);
    // One flag for the whole round: once anything is clean, no later room walks back.
    bool cleaned = CleaningRoutine(s, S::R(7));
    for (const RoomVisitRow& room : kRoomVisits)
        if (S::Owns(room.item)) VisitRoom(s, room, cleaned);
}

namespace {

// The round makes a second script object for the same villager. Its steps join the villager's
// queue, and Start comes once, after all of them.
void ActivityDusting(CVillager* v) {
    S s(v);
    s.Caption(eString_Dusting);
    ActivityCleaningRound(v);
    s.Start();
}

// ---- Tools in the workshop -------------------------------------------------------------------

constexpr int kDrillPress = 256;
constexpr int kPowerTools = 259;
constexpr int kPartsBox = 261;
constexpr int kBigToolBox = 262;
constexpr int kToolWall = 264;
constexpr int kStarterToolBox = 265;

// The two items share one place, the ToolBox spot, so owning either is enough to work there.
bool OwnsBoxOrParts() { return S::Owns(kBigToolBox) || S::Owns(kPartsBox); }

// Sharpening or polishing: work, pick up a tool, spray it and rub it down.
void TendTool(S& s) {
    HoldATool(s);
    s.Sound(eSound_SpraySound_01);
    s.Work(1 + S::R(2));
    s.Sound(eSound_Sweeping);
    s.Anim("SwingArm", 4 + S::R(4));
    // The tool is put down before the next station, where TendTool takes up a new one.
    s.DropProp();
}

// The stations are separate tests and not alternatives. A household with the tool wall and the
// starter box gets both parts, one after the other, before the single mood gain at the end.
void ActivityCareForTools(CVillager* v) {
    S s(v);
    s.Caption(S::R(100) < 50 ? eString_Polishing : eString_Sharpening);
    if (S::Owns(kToolWall)) {
        s.WalkToSpot(eSpot::ToolWall);
        s.Work(2 + S::R(3));
        s.Pose(13, 1 + S::R(2));
        s.Work(1 + S::R(2));
        TendTool(s);
    }
    if (OwnsBoxOrParts()) {
        s.WalkToSpot(eSpot::ToolBox);
        s.Work(1 + S::R(2));
        s.Pose(13, 1 + S::R(2));
        s.Work(1 + S::R(2));
        TendTool(s);
    }
    if (S::Owns(kStarterToolBox)) {
        s.WalkTo(1060, 1781);
        s.Bend(1);
        TendTool(s);
    }
    // Power tools and drill press share one bench, so owning both still gives a single stop. No
    // tool is taken in hand here.
    if (S::Owns(kPowerTools) || S::Owns(kDrillPress)) {
        s.WalkToSpot(eSpot::AntSprayBench);
        s.Anim("FaceWest", 2 + S::R(4), 0.02f);
        s.Sound(eSound_SpraySound_01);
        s.Work(1 + S::R(2));
        s.Sound(eSound_Sweeping);
        s.Anim("SwingArm", 4 + S::R(4));
    }
    // Negates the ownership tests above, so the back-door bench is used exactly when no station
    // was visited. A new station must be added here too, or its owners would also be sent to that
    // bench.
    const bool noTools = !S::Owns(kPowerTools) && !S::Owns(kDrillPress) && !S::Owns(kStarterToolBox) &&
                         !OwnsBoxOrParts() && !S::Owns(kToolWall);
    if (noTools) {
        // The bench by the back door.
        s.WalkTo(1149, 1736);
        s.Anim("FaceWest", 2 + S::R(4), 0.02f);
        s.Sound(eSound_SpraySound_01);
        s.Work(1 + S::R(2));
        s.Sound(eSound_SpraySound_01);
        s.Work(1 + S::R(2));
    }
    s.Mood(2 + S::R(2));
    s.Start();
}

// A round of organizing ends with the tool put down; one that would not fit whole into
// the queue is left out, so that no tool stays in the villager's hand.
constexpr int kToolWallRound = 12;
// RummageInToolBox queues nine steps and runs twice, PutAway queues four and the drop is one: 23
// places. The number must change whenever one of those helpers gains or loses a step.
constexpr int kToolBoxRound = 2 * 9 + 5;
// PutAway 4, taking a tool 1, RummageInToolBox 9, PutAway 4 and the drop 1 make 19.
constexpr int kWallAndBoxRound = 19;

// Queues exactly the twelve steps counted by kToolWallRound: five before the tool is taken up,
// then the tool, a second pass of five and the drop.
void SortAtToolWall(S& s) {
    s.WalkToSpot(eSpot::ToolWall);
    s.Anim("FaceWest", 2 + S::R(4), 0.02f);
    s.Pose(13, 1 + S::R(2));
    s.Sound(eSound_Runmaging);
    s.Work(2 + S::R(3));
    HoldATool(s);
    s.WalkToSpot(eSpot::ToolWall);
    s.Anim("FaceWest", 2 + S::R(4), 0.02f);
    s.Sound(eSound_Runmaging);
    s.Pose(13, 1 + S::R(2));
    s.Work(2 + S::R(3));
    s.DropProp();
}

// Rummaging in the tool box and taking out a tool.
void RummageInToolBox(S& s) {
    s.WalkToSpot(eSpot::ToolBox);
    s.Anim("FaceWest", 2 + S::R(4), 0.02f);
    s.Sound(eSound_OpenWoodCabinet_01);
    s.Pose(13, 1 + S::R(2));
    s.Sound(eSound_Runmaging);
    s.Work(1 + S::R(2));
    s.Sound(eSound_OpenWoodCabinet_01);
    s.Work(1 + S::R(2));
    // The last of the nine steps. The tool stays in the hand, so each caller has to end its round
    // with DropProp.
    HoldATool(s);
}

// Four steps that only show the work at the place. The tool is still held afterwards, and the
// caller drops it.
void PutAway(S& s, eSpot zone) {
    s.WalkToSpot(zone);
    s.Work(1 + S::R(2));
    s.Pose(13, 1 + S::R(2));
    s.Work(1 + S::R(2));
}

void ActivityOrganizeTools(CVillager* v) {
    S s(v);
    s.Caption(eString_OrganizingTools);
    // Three or four rounds. The same number serves all the sections below, so a well-equipped
    // household may ask for more than the queue can take.
    const int n = 3 + S::R(2);
    // Keeps one place free for the mood step, the only step queued after Closing.
    s.KeepForClosing(1);
    // Room is checked before each round and not once for all, so a nearly full queue gives fewer
    // rounds but no broken one.
    if (S::Owns(kToolWall))
        for (int i = 0; i < n && s.HasRoomFor(kToolWallRound); ++i) SortAtToolWall(s);
    if (OwnsBoxOrParts())
        for (int i = 0; i < n && s.HasRoomFor(kToolBoxRound); ++i) {
            RummageInToolBox(s);
            RummageInToolBox(s);
            PutAway(s, eSpot::ToolBox);
            s.DropProp();
        }
    // Only a household with both places carries tools between them. This comes after the two
    // separate sections and so gets the queue room they have left.
    if (OwnsBoxOrParts() && S::Owns(kToolWall))
        for (int i = 0; i < n && s.HasRoomFor(kWallAndBoxRound); ++i) {
            PutAway(s, eSpot::ToolWall);
            HoldATool(s);
            RummageInToolBox(s);
            PutAway(s, eSpot::ToolWall);
            s.DropProp();
        }
    // Five steps before the loop, four in each pass and two after it: 19 places for n = 3 and 23
    // for n = 4. This part is queued whole or not at all, because its one tool is held across all
    // the passes.
    if (S::Owns(kStarterToolBox) && s.HasRoomFor(7 + 4 * n)) {
        s.WalkTo(1060, 1781);
        s.Bend(1);
        s.Sound(eSound_Runmaging);
        s.Bend(3);
        HoldATool(s);
        for (int i = 0; i < n; ++i) {
            s.Bend(1);
            s.Sound(eSound_Runmaging);
            s.Bend(3);
            s.Sound(eSound_Runmaging);
        }
        // Voice chooses between the two sounds by the villager's sex.
        s.Sound(s.Voice(eSound_HmmFemale2, eSound_HmmMale3));
        s.DropProp();
    }
    // Drill press and power tools do not count here, unlike in ActivityCareForTools. A household
    // with only those is sent to the bench by the back door.
    if (!S::Owns(kStarterToolBox) && !OwnsBoxOrParts() && !S::Owns(kToolWall)) {
        s.WalkTo(1149, 1736);
        s.Anim("FaceWest", 2 + S::R(4), 0.02f);
        s.Sound(eSound_Runmaging);
        s.Bend(3);
        s.Sound(eSound_Runmaging);
        s.Work(1 + S::R(2));
        s.Sound(eSound_Runmaging);
        s.Work(1 + S::R(2));
    }
    // Opens the place held back at the start, so the mood gain is queued even when the rounds have
    // filled everything else.
    s.Closing();
    s.Mood(2 + S::R(2));
    s.Start();
}

void ActivityUseHandVacuum(CVillager* v) {
    S s(v);
    s.Caption(eString_UsingHandVacuum);
    s.Start();
}

// ---- The toilet ------------------------------------------------------------------------------

// The two toilets: reservation entry, door (a spot, or without one a point walked near
// in a 10 x 10 box), the pose at the door, door effect, stall (a spot or a point), sink
// effect and sink spot. The second exists only with the second bathroom.
struct ToiletVisitRow {
    int entry;
    eSpot doorSpot;
    int32_t doorX, doorY;
    int32_t doorPose;
    int32_t doorEffect;
    eSpot stallSpot;
    int32_t stallX, stallY;
    int32_t sinkEffect;
    eSpot sinkSpot;
};
constexpr ToiletVisitRow kToilets[] = {
    {39, eSpot::ToiletDoor, 0, 0, 13, 59, eSpot::Toilet, 0, 0, 1, eSpot::BathroomSink1},
    {49, eSpot::None, 1200, 375, 10, 60, eSpot::None, 1246, 347, 75, eSpot::BathroomSink3},
};
// Row numbers in kToilets, not reservation entries; the entry is a field of the row.
constexpr int kFirstToilet = 0;
constexpr int kSecondToilet = 1;
// Lies outside the table, so the result of ChooseToilet has to be compared with it before it is
// used as an index.
constexpr int kNoToilet = -1;

// Called on the way in and on the way out. At the second toilet each call may end at a slightly
// different point of the box.
void WalkToDoor(S& s, const ToiletVisitRow& t) {
    if (t.doorSpot != eSpot::None)
        s.WalkToSpot(t.doorSpot);
    else
        s.WalkNear(t.doorX, t.doorY, 10, 10);
}

// The door effect is switched on and off twice, around the way in and around the way out, with the
// door sounds to match. The order must stay balanced, or the door would remain open. Nothing here
// relieves the bladder; the caller queues that afterwards.
void UseToilet(S& s, const ToiletVisitRow& t) {
    WalkToDoor(s, t);
    s.Pose(t.doorPose, 2);
    s.EffectOn(t.doorEffect);
    if (t.stallSpot != eSpot::None)
        s.WalkToSpot(t.stallSpot);
    else
        s.WalkTo(t.stallX, t.stallY);
    s.Sound(eSound_DoorClose);
    s.EffectOff(t.doorEffect);
    // The caller takes 30 off again after the sink, so a full visit leaves the villager 10
    // dirtier.
    s.Dirtiness(40);
    s.Pose4(10);
    s.Sound(eSound_Toilet);
    s.Pose4(5);
    s.Sound(eSound_DoorOpen);
    s.EffectOn(t.doorEffect);
    WalkToDoor(s, t);
    s.Pose(t.doorPose, 1);
    s.EffectOff(t.doorEffect);
    s.Sound(eSound_DoorClose);
    s.WalkToSpot(t.sinkSpot);
    // The villager is left standing at the running sink. The Work(5) queued by the caller is the
    // washing.
    s.EffectOn(t.sinkEffect);
}

// The coordinates are widened before the subtraction, so neither the differences nor their squares
// can overflow. Squares are enough because the results are only compared: 200 across and 0 down
// gives 40000.
int64_t SquaredDistance(const WorldPoint& a, int32_t x, int32_t y) {
    const int64_t dx = static_cast<int64_t>(a.x) - x;
    const int64_t dy = static_cast<int64_t>(a.y) - y;
    return dx * dx + dy * dy;
}

// Which toilet: with the second bathroom the villager's preferred one first, then the
// other (the chosen entry is written now); without it only the first, whose entry is
// looked at but not written.
int ChooseToilet(S& s) {
    if (!S::Owns(kSecondBathroom)) return S::IsEntryFree(kToilets[kFirstToilet].entry) ? kFirstToilet : kNoToilet;
    // Only a preference of exactly 1 puts the first toilet ahead; any other answer starts with the
    // second.
    const int first = s.Pref(2) == 1 ? kFirstToilet : kSecondToilet;
    for (int probe = 0; probe < 2; ++probe) {
        // Wraps round the two rows: starting at 1 the order is 1, 0, and starting at 0 it is 0, 1.
        const int row = (first + probe) % 2;
        if (S::IsEntryFree(kToilets[row].entry)) {
            // The entry is claimed while the script is still being built, so a villager who
            // chooses a moment later already finds it taken.
            s.ClaimEntry(kToilets[row].entry);
            return row;
        }
    }
    return kNoToilet;
}

// A complete script of its own, with its own Start, so the caller returns right after it. The
// villager stands at one of the doors, knocks, fidgets and hops, and no need is changed.
void WaitAtBusyToilet(S& s, bool atSecondDoor) {
    if (atSecondDoor) {
        s.WalkTo(1200, 375);
        s.Work(1);
        s.WalkNear(1200, 375, 10, 10);
        s.Pose(10, 2);
    } else {
        s.WalkToSpot(eSpot::BathroomDoor);
        s.Work(1);
        s.WalkToSpot(eSpot::ToiletDoor);
        s.Pose(13, 2);
    }
    s.Sound(eSound_Knocking);
    s.Work(1);
    const bool west = S::R(100) < 50;
    // The fidget lasts 2 to 4 and faces one of two ways with equal chance.
    s.Anim(west ? "HaveToPeeW" : "HaveToPeeNW", 2 + S::R(3));
    for (int i = 0; i < 3; ++i) s.Jump(5);
    if (S::R(100) < 50) s.Sound(eSound_Mumble);
    s.StopSounds();
    s.Start();
}

void ActivityAnswerNatureCall(CVillager* v) {
    S s(v);
    // Both doors are measured first. A first door that no cell marks counts as the
    // farther one, so a refused villager never heads for the world's corner.
    const WorldPoint feet = s.Feet();
    const ScriptPoint firstDoor = S::RandomCellOf(eSpot::ToiletDoor);
    const int64_t d1 = firstDoor.found ? SquaredDistance(feet, firstDoor.x, firstDoor.y)
                                       : std::numeric_limits<int64_t>::max();
    // The second door comes from the table, so this distance exists even when the household has no
    // second bathroom. WaitsAtSecondBathroomDoor ignores it in that case.
    const int64_t d2 = SquaredDistance(feet, kToilets[kSecondToilet].doorX, kToilets[kSecondToilet].doorY);
    s.Caption(eString_NatureIsCalling);
    // Chosen only after both distances are known, because the refusal below needs them.
    const int toilet = ChooseToilet(s);
    if (toilet == kNoToilet) {
        WaitAtBusyToilet(s, WaitsAtSecondBathroomDoor(S::Owns(kSecondBathroom), d1, d2));
        return;
    }
    // Five places for the washing, the two need changes, the release and the end of the sounds.
    // Should the visit fill the queue, the bladder is still relieved and the toilet still given
    // back.
    s.KeepForClosing(5);
    UseToilet(s, kToilets[toilet]);
    s.Closing();
    s.Work(5);
    // Queued after the sink, so a visit that is broken off earlier does not relieve the villager.
    s.Bladder(-40);
    s.Dirtiness(-30);
    s.ReleaseReservations();
    s.StopSounds();
    s.Start();
}

}  // namespace

// Works on plain values, with no villager or world behind it. Equal distances go to the second
// door; d1 = 40000 and d2 = 90000 go to the first. Without the second bathroom the answer is false
// whatever the distances.
bool WaitsAtSecondBathroomDoor(bool secondBathroomOwned, int64_t d1, int64_t d2) {
    return secondBathroomOwned && d1 >= d2;
}

namespace {

// ---- Outdoors and play -----------------------------------------------------------------------

// Steps of the play-in-the-dirt routines: a walk to a fresh point of the routine's area
// at speed 350, the crunch sound, a jump of the villager's height, or an animation for 2.
enum class eDirtStep : uint8_t { End, Walk, Crunch, Hop, Anim };
// A default step is an End. That is what closes each routine below, since unfilled elements of the
// array take this default.
struct DirtStep {
    eDirtStep kind = eDirtStep::End;
    const char* anim = nullptr;
};
// Short names that keep the step tables readable; they carry no animation, as only A sets one.
constexpr DirtStep W{eDirtStep::Walk}, C{eDirtStep::Crunch}, J{eDirtStep::Hop};
constexpr DirtStep A(const char* name) { return {eDirtStep::Anim, name}; }

// Routines by R(6): the area of their walks (x + R(w), y + R(h)) and their steps.
struct DirtRoutineRow {
    int32_t x, y, w, h;
    // The size leaves room for the closing End. The second routine uses all 16 steps, so one more
    // would leave PlayDirtRoutine without its stop mark.
    DirtStep steps[17];  // up to 16, then End
};
// Three areas with two routines each, so a draw of R(6) gives every area the same chance.
constexpr DirtRoutineRow kDirtRoutines[] = {
    {1306,
     1822,
     90,
     102,
     {W, C, A("Bend"), W, C, W, C, A("Bend"), W, C, A("Bend"), C, A("Swim On Back"), C, A("Lie SW")}},
    {1306,
     1822,
     90,
     102,
     {W, C, A("Swim On Back"), W, A("Lie SW"), C, W, C, A("Swim On Back"), W, A("Lie SW"), C, J, J, C, A("Bend")}},
    {831,
     1820,
     90,
     102,
     {W, C, A("Lie SW"), W, A("Joy Twirl CW"), C, W, C, A("Lie SW"), W, A("Joy Twirl CW"), C, J, J, C, A("Bend")}},
    {831, 1820, 90, 102, {W, C, A("Sit NE"), W, C, W, C, A("Sit NE"), W, C, J, J, C, A("Lie SW")}},
    {392, 234, 114, 118, {W, C, A("Sit NW"), W, C, W, C, A("Sit NW"), W, C, J, J, C, A("Dive")}},
    {392,
     234,
     114,
     118,
     {W, C, A("Sit NW"), W, A("StompingW"), C, W, C, A("Sit NW"), W, A("StompingW"), C, J, J, C, A("Dive")}},
};

void PlayDirtRoutine(S& s, const DirtRoutineRow& row) {
    // Runs until the End mark and not by a count, so routines of different length need no length
    // field.
    for (const DirtStep* step = row.steps; step->kind != eDirtStep::End; ++step) {
        switch (step->kind) {
        case eDirtStep::End: break;
        case eDirtStep::Walk: {
            // Each Walk step draws a new point of the routine's area. In the first routine x runs
            // from 1306 to 1395 and y from 1822 to 1923.
            const int32_t x = row.x + S::R(row.w);
            const int32_t y = row.y + S::R(row.h);
            s.WalkTo(x, y, 350);
            break;
        }
        case eDirtStep::Crunch: s.Sound(eSound_DirtCrunch2); break;
        case eDirtStep::Hop: s.Jump(-1); break;
        case eDirtStep::Anim: s.Anim(step->anim, 2); break;
        }
    }
}

void ActivityPlayInDirt(CVillager* v) {
    S s(v);
    s.Caption(eString_PlayingInDirt);
    const int32_t x = 1332 + S::R(40);
    const int32_t y = 1764 + S::R(40);
    s.WalkTo(x, y);
    s.Pose(16, 2);
    // One of five sounds with consecutive ids, beginning at eSound_ChildrenGiggle1.
    s.Sound(eSound_ChildrenGiggle1 + S::R(5));
    // The two routines are drawn independently. The same one may come twice, or the child may
    // cross from one area to another in between.
    for (int i = 0; i < 2; ++i) PlayDirtRoutine(s, kDirtRoutines[S::R(6)]);
    s.StopSounds();
    s.Mood(20);
    s.Energy(-5);
    s.Dirtiness(20);
    s.Start();
}

// Walks to (x + R(w), y + R(h)), the draws taken in that order.
void WalkToJittered(S& s, int32_t x, int32_t w, int32_t y, int32_t h, int32_t speed = S::kWalkSpeed) {
    // Two separate statements fix the order of the draws. Inside the call to WalkTo the language
    // would leave it open which of the two is evaluated first.
    const int32_t px = x + S::R(w);
    const int32_t py = y + S::R(h);
    s.WalkTo(px, py, speed);
}

void Splash(S& s) { s.Sound(eSound_StepInWater); }

// The splash is queued before the animation, so it sounds as the movement begins. The animation
// lasts 2 to 4.
void SplashAndAnim(S& s, const char* anim) {
    Splash(s);
    s.Anim(anim, 2 + S::R(3));
}

// Each jump gets its own splash, making six steps in all.
void SplashJumps(S& s) {
    for (int i = 0; i < 3; ++i) {
        Splash(s);
        s.Jump(10);
    }
}

// A play step of R(3): dance, splashing jumps or a twirl.
void PlayInPuddle(S& s) {
    switch (S::R(3)) {
    case 0: SplashAndAnim(s, "Dance"); break;
    case 1: SplashJumps(s); break;
    default: SplashAndAnim(s, "Joy Twirl CW"); break;
    }
}

// A play step of R(2): dance or splashing jumps.
void PlayDanceOrJumps(S& s) {
    if (S::R(2) == 0)
        SplashAndAnim(s, "Dance");
    else
        SplashJumps(s);
}

// The R(2)* step: a twirl or splashing jumps.
void PlayTwirlOrJumps(S& s) {
    if (S::R(2) == 0)
        SplashAndAnim(s, "Joy Twirl CW");
    else
        SplashJumps(s);
}

void ActivityPlayInRain(CVillager* v) {
    S s(v);
    s.Caption(eString_PlayingInRain);
    // One draw chooses between two tours of five places each. The points and the order of places
    // are fixed for each tour, and only the play steps and the jitter vary.
    if (S::R(100) < 50) {
        WalkToJittered(s, 1583, 80, 1716, 80);
        s.PoseHead(0, 2, 7);
        s.Pose(16, 2);
        for (int i = 0; i < 2; ++i) PlayInPuddle(s);
        WalkToJittered(s, 1228, 70, 1822, 70);
        SplashAndAnim(s, "Cheer");
        WalkToJittered(s, 1775, 60, 1600, 60);
        for (int i = 0; i < 2; ++i) PlayTwirlOrJumps(s);
        WalkToJittered(s, 1322, 60, 1788, 60);
        SplashAndAnim(s, "Twirl CCW");
        WalkToJittered(s, 1303, 50, 1834, 50);
        // The last stop of either tour has an animation without a splash.
        s.Anim("Cheer", 2 + S::R(3));
    } else {
        WalkToJittered(s, 1484, 222, 152, 90);
        for (int i = 0; i < 2; ++i) PlayDanceOrJumps(s);
        WalkToJittered(s, 201, 30, 599, 30);
        SplashAndAnim(s, "Joy Twirl CW");
        WalkToJittered(s, 984, 40, 158, 40);
        for (int i = 0; i < 2; ++i) PlayInPuddle(s);
        WalkToJittered(s, 587, 40, 418, 40);
        SplashAndAnim(s, "Cheer");
        WalkToJittered(s, 522, 40, 440, 40);
        s.Anim("Joy Twirl CW", 2 + S::R(3));
    }
    s.Energy(-5);
    // Adds 10 to 29, drawn while the script is built.
    s.Dirtiness(10 + S::R(20));
    s.Start();
}

// Every point of the house tour is jittered by R(12) on each axis.
void TourTo(S& s, int32_t x, int32_t y) { WalkToJittered(s, x, 12, y, 12); }

// Draws one of two neighbouring sounds, from the women's voices for a female villager and from the
// men's for others.
void Exclaim(S& s) { s.Sound(s.IsFemale() ? eSound_Ohwoman5 + S::R(2) : eSound_Ohman5 + S::R(2)); }

// Used twice in the tour, near its beginning and as its end.
void KnockAndWave(S& s) {
    s.Sound(eSound_Knocking);
    s.Anim("Knocking", 3, 0.2f);
    s.Anim("WaveAtPlayer", 3);
}

// The route is fixed; apart from the jitter only one stop is left to chance. Start comes last, so
// the whole tour is queued before the villager sets out.
void ActivityCheckOutHouse(CVillager* v) {
    S s(v);
    s.Caption(eString_CheckingOutHouse);
    TourTo(s, 1567, 1703);
    s.Pose(13, 3);
    TourTo(s, 1433, 1607);
    KnockAndWave(s);
    TourTo(s, 1241, 1567);
    s.Pose(0, 2);
    TourTo(s, 1237, 1412);
    s.Pose(0, 2);
    // In 30 of 100 tours the villager makes an extra stop and switches effect 3 on. In the others
    // it stands a further 2 where it is, so that the tour still pauses here.
    if (S::R(100) < 30) {
        TourTo(s, 1158, 1253);
        s.EffectOn(3);
        s.Pose(0, 5);
    } else {
        s.Pose(0, 2);
    }
    TourTo(s, 984, 1456);
    s.Pose(0, 2);
    TourTo(s, 858, 1395);
    s.Pose(13, 2);
    s.Sound(eSound_Faucet);
    // The same effect number that the first toilet's row uses for its sink.
    s.EffectOn(1);
    s.Pose(13, 4);
    TourTo(s, 921, 1286);
    s.Pose(0, 2);
    s.Jump(-1);
    Exclaim(s);
    TourTo(s, 808, 1249);
    s.Pose(12, 2);
    Exclaim(s);
    TourTo(s, 1020, 1131);
    s.Pose(13, 2);
    s.Anim("Sigh", 3);
    TourTo(s, 630, 1035);
    s.Anim("SwingArm", 3);
    // A second visit to a place seen earlier in the tour, with a fresh jitter.
    TourTo(s, 921, 1286);
    s.Pose(16, 1 + S::R(2));
    TourTo(s, 1713, 1181);
    s.Pose(0, 2);
    s.Dance(4);
    KnockAndWave(s);
    s.Start();
}

void ActivityCelebrate(CVillager* v) {
    constexpr int32_t kDiscoAnimation = 15;
    S s(v);
    s.Caption(eString_Celebrating);
    WalkToJittered(s, 1358, 12, 1392, 12, 240);
    // Six independent rounds, so the same way of celebrating may come several times in a row.
    for (int i = 0; i < 6; ++i) {
        switch (S::R(4)) {
        case 0:
            s.Sound(eSound_Crowds);
            s.AnimById(kDiscoAnimation, 6);
            break;
        case 1:
            s.Sound(eSound_Crowds);
            // Each of the six jumps draws its own height, from 5 to 19.
            for (int j = 0; j < 6; ++j) s.Jump(5 + S::R(15));
            break;
        case 2: s.Dance(4 + S::R(5)); break;
        default: s.Anim("WaveAtPlayer", 4); break;
        }
    }
    // The large gain in mood comes with small costs in the other needs, all applied after the last
    // round.
    s.Mood(50);
    s.Energy(-3);
    s.Bladder(2);
    s.Dirtiness(2);
    s.StopSounds();
    s.Start();
}

void ActivityGetFreshAir(CVillager* v) {
    S s(v);
    s.Caption(eString_GettingSomeAir);
    // Owners of the deck always go there and take an extra breath. Others go to one of two outdoor
    // areas, each half the time. The steps after the branches are shared, so everybody ends with
    // the look upwards.
    if (S::Owns(eItem_RearDeckExpansion)) {
        WalkToJittered(s, 369, 12, 723, 12);
        s.Pose(16, 1 + S::R(2));
        s.Sound(eSound_AhhDrinking);
        s.Anim("StandNWHeadMove", 2 + S::R(4), 0.02f);
    } else if (S::R(100) < 50) {
        WalkToJittered(s, 1389, 158, 1554, 76);
    } else {
        WalkToJittered(s, 1857, 66, 1223, 86);
    }
    s.Pose(16, 1 + S::R(2));
    s.Sound(eSound_AhhDrinking);
    s.Anim("CheckingAbove", 2 + S::R(4), 0.02f);
    s.Pose(16, 2 + S::R(4));
    s.Happiness(1);
    s.Start();
}

// Three stretches of reading with a page turned between them.
void ReadInPose(S& s, int32_t pose) {
    // Each stretch lasts 10 to 19, so the reading takes 30 to 57 in all.
    s.Pose(pose, 10 + S::R(10));
    s.Sound(eSound_PageTurn_01);
    s.Pose(pose, 10 + S::R(10));
    s.Sound(eSound_PageTurn_02);
    s.Pose(pose, 10 + S::R(10));
}

// The same three stretches as ReadInPose, for seats whose posture is a named animation and not a
// pose number.
void ReadInAnim(S& s, const char* anim) {
    s.Anim(anim, 10 + S::R(10));
    s.Sound(eSound_PageTurn_01);
    s.Anim(anim, 10 + S::R(10));
    s.Sound(eSound_PageTurn_02);
    s.Anim(anim, 10 + S::R(10));
}

void ActivityReadFurnitureMagazine(CVillager* v) {
    S s(v);
    s.Caption(eString_CheckingFurnitureMagazine);
    const WorldPoint feet = s.Feet();
    // This search only asks whether a rack exists and reserves nothing. Without one the villager
    // goes to a fixed point, and the magazine is taken up in either case.
    if (S::FindUsePoint(eSpot::MagazineRack, feet.x, feet.y).found)
        s.WalkToSpot(eSpot::MagazineRack);
    else
        s.WalkTo(1467, 1237);
    s.Work(3);
    s.HoldProp(kMagazineProp);
    // The chair is tried first. The bed is reserved only when no chair was found, so no second
    // place is held for nothing.
    if (const UsePoint chair = s.ReserveUsePoint(eSpot::ReadingSeat); chair.found) {
        s.WalkTo(chair);
        // The direction of the chair selects the posture: 3 has the legs to the west, 2 to the
        // east, and other directions use pose 2.
        if (chair.direction == 3)
            ReadInAnim(s, "RestingLegsW");
        else if (chair.direction == 2)
            ReadInAnim(s, "RestingLegsE");
        else
            ReadInPose(s, 2);
    } else if (const UsePoint bed = s.ReserveUsePoint(eSpot::Bed); bed.found) {
        s.WalkTo(bed);
        // A bed with direction 1 gives two stretches before the page is turned and others give
        // one. One more stretch follows for both.
        if (bed.direction == 1) {
            s.Pose(23, 10 + S::R(10));
            s.Anim("Lie SW", 10 + S::R(10), 0.02f);
        } else {
            s.Pose(9, 10 + S::R(10));
        }
        s.Sound(eSound_PageTurn_01);
        s.Anim("Lie SW", 10 + S::R(10), 0.02f);
    } else {
        // With no chair and no bed free the villager still reads, in an open place that needs no
        // reservation.
        WalkToJittered(s, 1769, 12, 1218, 12);
        ReadInPose(s, 2);
    }
    s.Energy(-1);
    s.Start();
}

void ActivityPlayQuietly(CVillager* v) {
    S s(v);
    s.Caption(eString_ChildrenPlayAtKidsTable);
    // A place at the table is reserved for 10 to 19 of quiet play. When none is free the child
    // still walks to the table and shakes its head there, so the refusal is seen where it belongs.
    if (const UsePoint table = s.ReserveUsePoint(eSpot::KidsTable); table.found) {
        s.WalkTo(table);
        s.Pose(2, 10 + S::R(10));
    } else {
        s.WalkToSpot(eSpot::KidsTable);
        s.PoseShakingHead(0, 1);
    }
    s.Start();
}

}  // namespace

// All handlers here take only the villager, so they are registered as Plain.
// ActivityUseComputerDesk and ActivityCleaningRound are not listed, because they run as part of
// the browsing, mail and dusting handlers.
void RegisterComputerHouseworkScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_PlayInDirt, ActivityPlayInDirt);
    r.Plain(eActivity_BrowseWeb, ActivityBrowseWeb);
    r.Plain(eActivity_SendEmailToPlayer, ActivitySendEmailToPlayer);
    r.Plain(eActivity_ReadEmail, ActivityReadEmail);
    r.Plain(eActivity_Dusting, ActivityDusting);
    r.Plain(eActivity_CareForTools, ActivityCareForTools);
    r.Plain(eActivity_UseHandVacuum, ActivityUseHandVacuum);
    r.Plain(eActivity_PlayInRain, ActivityPlayInRain);
    r.Plain(eActivity_AnswerNatureCall, ActivityAnswerNatureCall);
    r.Plain(eActivity_CheckOutHouse, ActivityCheckOutHouse);
    r.Plain(eActivity_CelebratePromotion, ActivityCelebrate);
    r.Plain(eActivity_OrganizeTools, ActivityOrganizeTools);
    r.Plain(eActivity_GetFreshAir, ActivityGetFreshAir);
    r.Plain(eActivity_BrowseFurnitureOnline, ActivityBrowseFurnitureOnline);
    r.Plain(eActivity_ReadFurnitureMagazine, ActivityReadFurnitureMagazine);
    r.Plain(eActivity_PlayQuietly, ActivityPlayQuietly);
}

namespace {
// Animations are asked for by name, so an entry must match the spelling in the scripts letter for
// letter. Names that occur only in kRoomVisits and kDirtRoutines belong here too.
const char* const kAnims[] = {"Sit In Chair NW", "Sit In Chair NE", "Bend", "SwingArm", "Sweeping", "HeadUpDown",
                              "HeadUpOpenEW", "FaceWest", "HaveToPeeW", "HaveToPeeNW", "Swim On Back", "Lie SW",
                              "Joy Twirl CW", "Sit NE", "Sit NW", "StompingW", "Dive", "Dance", "Cheer", "Twirl CCW",
                              "Knocking", "WaveAtPlayer", "Sigh", "StandNWHeadMove", "CheckingAbove", "RestingLegsW",
                              "RestingLegsE"};
const int kStrings[] = {eString_Dusting, eString_Polishing, eString_Sharpening, eString_UsingHandVacuum,
                        eString_PlayingInRain, eString_CheckingOutHouse, eString_Celebrating, eString_NatureIsCalling,
                        eString_PlayingInDirt, eString_OrganizingTools, eString_GettingSomeAir,
                        eString_CheckingFurnitureOnline, eString_CheckingFurnitureMagazine,
                        eString_ChildrenPlayAtKidsTable, eString_ReadingEmail, eString_SendingEmail,
                        eString_BrowsingWeb};
const int kSounds[] = {eSound_DirtCrunch2, eSound_Ohman5, eSound_Ohman6, eSound_Ohwoman5, eSound_Ohwoman6,
                       eSound_StepInWater, eSound_Sweeping, eSound_Crowds, eSound_Mumble, eSound_Toilet, eSound_Typing1,
                       eSound_Typing2, eSound_DoorClose, eSound_DoorOpen, eSound_HmmFemale2, eSound_HmmMale3,
                       eSound_DrawerClose, eSound_AhhDrinking, eSound_ChildrenGiggle1, eSound_ChildrenGiggle3,
                       eSound_ChildrenGiggle5, eSound_ChildrenGiggle6, eSound_ChildrenGiggle7, eSound_Faucet,
                       eSound_Runmaging, eSound_Knocking, eSound_OpenWoodCabinet_01, eSound_PageTurn_01,
                       eSound_PageTurn_02, eSound_SpraySound_01};
// 59 and 60 are the toilet doors, 1 and 75 the sinks beside them, and 3 belongs to the house tour.
const int kEffects[] = {1, 3, 36, 37, 59, 60, 75};
// 227 to 233 without 230 are the extension rooms of the cleaning round, 230 is the second
// bathroom, and 256 to 265 are the workshop items.
const int kItems[] = {227, 228, 229, 230, 231, 232, 233, 234, 256, 259, 261, 262, 264, 265};
}  // namespace

// Needs extern for the same reason as any const object shared between source files: without it the
// name would stay local to this one.
extern const CScriptUses kComputerHouseworkScriptUses{.file = "ActivitiesComputerHousework",
                                                      .anims = kAnims,
                                                      .strings = kStrings,
                                                      .sounds = kSounds,
                                                      .effects = kEffects,
                                                      .items = kItems};
