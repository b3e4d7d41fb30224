// Pretend play: a child plays cook in the kitchen, office at the computer desks, or
// workman in the workshop. The kitchen and the workshop each offer a few play spots; the
// chooser takes a free one and runs the routine that belongs to it.
#include <span>

#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "world/theItemIds.h"

namespace {

// Builds the scripts of three pretend games out of many small walks, props, effects and pauses.
// For kitchen and workshop a chooser looks for a free entry in a block and calls the routine at
// the same position in a table. Routines that claim their entry open with HoldSpot, and EndAtSpot
// later switches effects off, releases the spot and starts the script. The kitchen routines share
// side chores driven by a CookSpot row, and the office ones work from a DeskRow. Random choices go
// through R, whose result for n is taken to lie within 0 to n - 1.
inline int32_t R(int32_t n) { return CScript::R(n); }

constexpr int kCookCaption = eString_PlayingCook;
constexpr int kOfficeCaption = eString_PlayingOffice;
constexpr int kWorkshopCaption = eString_PlayingWorkman;
constexpr int kKitchenChairEntry = 12;  // variant C sits only while this play spot is free
constexpr int kSawdust = 1;  // floating effect at the workbench
constexpr const char* kSitNW = "Sit In Chair NW";
constexpr const char* kSitNE = "Sit In Chair NE";
constexpr float kSitSpeed = 0.02f;
constexpr float kGettingSpeed = 0.07f;
// Room the closing of a held spot needs: effects off and the release.
constexpr int kClosingRoom = 4;

struct Point {
    int32_t x, y;
};

// "walk near" of the routines: a 12 x 12 box unless a size is given.
void Near(CScript& s, int32_t x, int32_t y, int32_t w = 12, int32_t h = 12) { s.WalkNear(x, y, w, h); }
// Walks the points in the order listed, each with the default 12 x 12 box. A stop that needs
// another size has to be a separate Near call.
void NearEach(CScript& s, std::initializer_list<Point> route) {
    for (const Point& p : route) Near(s, p.x, p.y);
}
// Draws one of props 13 to 19. The same 13 and 7 stand in the kCookSpots rows that rinse food, so
// a change to the range belongs in both places.
void AnyFood(CScript& s) { s.HoldProp(13 + R(7)); }

// The variant's one draw a decides both prop choices.
int32_t PropP1(int32_t a) { return a < 33 ? 58 : a < 66 ? 47 : 57 + R(3); }
// Uses the same bands as PropP1 with the props moved on by one, so the two differ in most cases: a
// = 20 gives 58 there and 47 here, a = 50 gives 47 there and 57 to 59 here. The 57 + R(3) band is
// drawn at each call, so one a can still yield different props.
int32_t PropP2(int32_t a) { return a < 33 ? 47 : a < 66 ? 57 + R(3) : 58; }

// Effects another activity may already be showing are switched on only when they are off.
void EffectOnUnlessActive(CScript& s, int effect) {
    if (!CScript::EffectActive(effect)) s.EffectOn(effect);
}

// The opening and the end of a play spot's routine: the spot's entry held, room kept for
// the closing; then the effects it left on go off and the spot is released.
void HoldSpot(CScript& s, int caption, int entry) {
    s.Caption(caption);
    // PlayAtFreeSpot only finds an entry, and the claim is made here. The number each routine
    // writes out must therefore be the entry that its position in the routine table stands for, or
    // the wrong spot would be held.
    s.ClaimEntry(entry);
    s.KeepForClosing(kClosingRoom);
}
// Closing has to come first, so that the effects and the release fall into the room that
// KeepForClosing set aside. Start comes last, once the script is complete.
void EndAtSpot(CScript& s, std::initializer_list<int> effectsOff) {
    s.Closing();
    for (int effect : effectsOff) s.EffectOff(effect);
    s.ReleaseReservations();
    s.Start();
}

// The routine of the free play spot a chooser finds in its block; nothing when all are held.
using PlayRoutine = void (*)(CVillager*);
void PlayAtFreeSpot(CVillager* v, const EntrySearch& search, std::span<const PlayRoutine> routines) {
    // The search uses a temporary CScript that is gone before the routine runs. The routine then
    // makes its own for the same villager.
    const int entry = CScript(v).FindFreeEntry(search);
    // The distance from the block's first entry is the index: in a block starting at 9, entry 10
    // runs routine 1. The table needs a routine for each entry of the block, since a span does not
    // check its index.
    if (entry >= 0) routines[entry - search.block.first](v);
}

// ---- Kitchen ------------------------------------------------------------------------------------

constexpr int kTapEffect = 16;

// A place of the kitchen routines: a spot code, or a box around a point (12 x 12 unless
// sized), walked to as WalkToZone or "walk near".
struct Place {
    eSpot spot;
    int32_t x, y, w, h;
    // Slots left out of a Way are filled with zeros and must count as unset, which relies on
    // eSpot::None being the zero value. A Zone has width 0 but names a spot, and an At names no
    // spot but has a width, so both count as set.
    constexpr bool IsSet() const { return spot != eSpot::None || w != 0; }
};
constexpr Place Zone(eSpot code) { return {code, 0, 0, 0, 0}; }
constexpr Place At(int32_t x, int32_t y, int32_t w = 12, int32_t h = 12) { return {eSpot::None, x, y, w, h}; }
// Up to four places walked in order.
struct Way {
    // Four is the longest way in use, from the chair to the bin. Shorter ways leave the remaining
    // slots zeroed.
    Place places[4];
};

void Go(CScript& s, const Place& p) {
    if (p.spot != eSpot::None)
        s.WalkToSpot(p.spot);
    else
        Near(s, p.x, p.y, p.w, p.h);
}
void Go(CScript& s, const Way& way) {
    // Unset slots are passed over one by one and do not end the walk.
    for (const Place& p : way.places)
        if (p.IsSet()) Go(s, p);
}

// What sets the kitchen play spots apart in the chores their routines share.
struct CookSpot {
    Place home;             // where the cook keeps coming back to
    // Read by Linger, which then sits for 2 to 4 instead of working for 2 to 6.
    bool sits;              // lingers sitting there, else works on
    Way toBin;              // the way with the scraps
    Way toSink;             // the way with something to rinse
    int rinseProp;          // carried to the sink: rinseProp + R(rinseKinds)
    // The number of props to draw from, starting at rinseProp: 29 with 2 kinds means 29 or 30. It
    // must be at least 1, as it goes straight into R.
    int rinseKinds;
    bool setDownAtSink;     // leaves it at the sink and takes a fresh bite back
};
// Rows in play spot order: A at the stove, B and C at the counters, D on the chair.
constexpr CookSpot kCookSpots[] = {
    {Zone(eSpot::Stove),
     false,
     {{Zone(eSpot::KitchenCupboard2), Zone(eSpot::KitchenCupboard1), Zone(eSpot::TrashCan)}},
     {{Zone(eSpot::KitchenCupboard1), Zone(eSpot::KitchenSink)}},
     13,
     7,
     true},
    {At(1170, 302),
     false,
     {{At(1084, 406), At(1032, 417), At(1022, 404)}},
     {{At(1179, 343), At(1251, 349)}},
     29,
     2,
     false},
    {At(1319, 387),
     false,
     {{At(1084, 406), At(1032, 417), At(1022, 404)}},
     {{At(1259, 386), At(1251, 349)}},
     13,
     7,
     false},
    {At(1142, 477, 4, 4),
     true,
     {{At(1212, 457), At(1084, 406), At(1032, 417), At(1022, 404)}},
     {{At(1212, 457), At(1259, 386), At(1251, 349)}},
     13,
     7,
     true},
};

void Linger(CScript& s, const CookSpot& spot) {
    if (spot.sits)
        s.Anim(kSitNW, 2 + R(3), kSitSpeed);
    else
        s.Work(2 + R(5));
}

// Carries food along the spot's way to the bin, lets go of it there and then works. The sounds
// started at the bin are stopped only after the walk home and the Linger, so StopSounds has to
// stay last.
void ScrapeLeftovers(CScript& s, const CookSpot& spot) {
    AnyFood(s);
    Go(s, spot.toBin);
    s.DropProp();
    s.Sound(eSound_Scraping);
    s.Sound(eSound_Carving1);
    s.Work(3 + R(3));
    Go(s, spot.home);
    Linger(s, spot);
    s.StopSounds();
}

// With setDownAtSink the prop is put down before the tap is switched on and fresh food is picked
// up after it is off. Without it the same prop stays in hand throughout. Either way the cook comes
// home carrying something, and the DropProp there empties the hands before the Linger.
void RinseAtSink(CScript& s, const CookSpot& spot) {
    s.HoldProp(spot.rinseProp + R(spot.rinseKinds));
    Go(s, spot.toSink);
    if (spot.setDownAtSink) s.DropProp();
    s.EffectOn(kTapEffect);
    s.Work(3 + R(3));
    s.EffectOff(kTapEffect);
    if (spot.setDownAtSink) AnyFood(s);
    Go(s, spot.home);
    s.DropProp();
    Linger(s, spot);
    s.StopSounds();
}

// The two chores every kitchen routine may fit in, each on its own draw.
void SideChores(CScript& s, const CookSpot& spot) {
    // Either chore may be left out, and when both are drawn the scraps come first. With even draws
    // about 16 in 100 cooks do both and 36 in 100 do neither. Both chores end at the spot's home
    // with empty hands, so the routine can go on the same way after any outcome.
    if (R(100) < 40) ScrapeLeftovers(s, spot);
    if (R(100) < 40) RinseAtSink(s, spot);
}

// The first taste, at the test tube by the sink.
void TasteAtSink(CScript& s, bool longer) {
    Near(s, 1245, 344);
    s.Sound(eSound_Testtube);
    s.EffectOn(kTapEffect);
    s.Work(longer ? 3 + R(3) : 3);
    s.StopSounds();
}

// From the counter to the chopping board.
void ToTheBoard(CScript& s) {
    Near(s, 1213, 362, 48, 38);
    Near(s, 1289, 376, 12, 16);
}

// Goes from sink to fridge to cupboard to stove, taking up food before a walk and dropping it on
// arrival. The side chores come next, then one of two longer middle parts, and a shared ending
// over the stove and the sink.
void ActivityPlayCookA(CVillager* v) {
    CScript s(v);
    const CookSpot& spot = kCookSpots[0];
    HoldSpot(s, kCookCaption, 9);
    s.WalkToSpot(eSpot::KitchenSink);
    s.EffectOn(kTapEffect);
    s.Sound(eSound_Testtube);
    s.Work(3);
    s.StopSounds();
    s.WalkToSpot(eSpot::Fridge);
    s.EffectOn(3);
    s.Work(3);
    AnyFood(s);
    s.WalkToSpot(eSpot::KitchenSink);
    s.EffectOff(kTapEffect);
    s.DropProp();
    s.Work(3);
    AnyFood(s);
    s.WalkToSpot(eSpot::KitchenCupboard2);
    s.DropProp();
    s.Work(3);
    AnyFood(s);
    s.WalkToSpot(eSpot::Stove);
    s.EffectOn(38);
    s.DropProp();
    s.Work(10 + R(15));
    s.WalkToSpot(eSpot::Stove);
    s.Work(20 + R(15));
    SideChores(s, spot);
    if (R(100) >= 50) {
        s.TwirlCCW(1);
        s.WalkToSpot(eSpot::KitchenCupboard1);
        s.Work(3);
        AnyFood(s);
        s.WalkToSpot(eSpot::KitchenCupboard3);
        s.DropProp();
        s.Work(20 + R(15));
        s.WalkToSpot(eSpot::Stove);
        EffectOnUnlessActive(s, 40);
        s.Work(20 + R(15));
        s.EffectOff(40);
        s.WalkToSpot(eSpot::KitchenSink);
        s.Work(2 + R(2));
        AnyFood(s);
        s.WalkToSpot(eSpot::KitchenCupboard1);
    } else {
        AnyFood(s);
        AnyFood(s);
        s.WalkToSpot(eSpot::KitchenCupboard1);
        s.DropProp();
        s.Work(3);
        s.HoldProp(22);
        s.WalkToSpot(eSpot::KitchenCupboard1);
        s.DropProp();
        s.Work(20 + R(15));
        s.WalkToSpot(eSpot::KitchenCupboard3);
        s.Work(20 + R(15));
        s.WalkToSpot(eSpot::KitchenCupboard2);
        s.WalkToSpot(eSpot::Fridge);
        s.EffectOn(3);
        s.Work(2);
        AnyFood(s);
        s.WalkToSpot(eSpot::Worktop);
    }
    // Both middle parts arrive with food in hand, so it is set down here, once for both.
    s.DropProp();
    s.Work(20 + R(15));
    s.WalkToSpot(eSpot::Stove);
    s.Work(20 + R(15));
    s.WalkToSpot(eSpot::KitchenSink);
    s.Work(10 + R(10));
    EndAtSpot(s, {43});
}

void ActivityPlayCookB(CVillager* v) {
    CScript s(v);
    const CookSpot& spot = kCookSpots[1];
    const int32_t a = R(100);
    // Decided once, so that all later steps agree. From 50 up, prop 22 is carried both times and
    // effect 43 goes on and off around the work; below 50 effect 43 is not touched and the prop is
    // 29 or 30, drawn anew at each pickup.
    const bool bigPot = a >= 50;
    const auto pot = [&] { return bigPot ? 22 : 29 + R(2); };
    HoldSpot(s, kCookCaption, 10);
    TasteAtSink(s, false);
    Near(s, 1052, 404);
    s.EffectOn(3);
    s.Work(3);
    s.HoldProp(8);
    Near(s, 1170, 302);
    s.EffectOn(14);
    s.DropProp();
    s.Work(15 + R(15));
    s.HoldProp(31);
    ToTheBoard(s);
    s.DropProp();
    s.Sound(eSound_Carving1);
    s.Work(3);
    Near(s, 1310, 386);
    s.Sound(eSound_Carving1);
    s.Work(5);
    s.StopSounds();
    s.HoldProp(pot());
    Near(s, 1118, 356);
    s.DropProp();
    if (bigPot) EffectOnUnlessActive(s, 43);
    s.Work(5 + R(5));
    ToTheBoard(s);
    s.Sound(eSound_ChoppingFood);
    s.DropProp();
    s.Work(3);
    Near(s, 1310, 386);
    s.Sound(eSound_Clamsnap);
    s.Work(5);
    s.HoldProp(31);
    s.StopSounds();
    Near(s, 1128, 381);
    Near(s, 1111, 356);
    s.Sound(eSound_Carving2);
    s.DropProp();
    s.Sound(eSound_GroceriesDown);
    s.Work(5 + R(4));
    s.StopSounds();
    s.HoldProp(pot());
    if (bigPot) s.EffectOff(43);
    Near(s, 1163, 342);
    Near(s, 1170, 302);
    s.DropProp();
    s.Work(15 + R(15));
    SideChores(s, spot);
    // An extra trip for draws below 60. It comes back to the counter at (1170, 302) with empty
    // hands, so the next part can follow whether or not it was made.
    if (R(100) < 60) {
        s.HoldProp(25);
        NearEach(s, {{1162, 338}, {1144, 350}, {1136, 340}});
        s.DropProp();
        s.Sound(eSound_Spray);
        EffectOnUnlessActive(s, 40);
        s.Work(10 + R(8));
        s.EffectOff(40);
        s.HoldProp(25);
        Near(s, 1170, 302);
        s.DropProp();
        s.Work(3 + R(5));
        s.StopSounds();
    }
    if (R(100) >= 50) {
        Near(s, 1248, 348);
        s.Work(3);
        Near(s, 1127, 345);
        s.Work(5);
        Near(s, 1170, 302);
        s.Work(20 + R(15));
    } else {
        Near(s, 1052, 404);
        s.EffectOn(3);
        s.Work(3);
        Near(s, 1170, 302);
        s.Work(15 + R(15));
    }
    // TasteAtSink switches the tap on and leaves it on. RinseAtSink would switch it off, but that
    // chore is not always drawn, so the tap is listed here next to effect 14.
    EndAtSpot(s, {14, kTapEffect});
}

void ActivityPlayCookC(CVillager* v) {
    CScript s(v);
    const CookSpot& spot = kCookSpots[2];
    HoldSpot(s, kCookCaption, 11);
    TasteAtSink(s, false);
    Near(s, 1256, 351);
    s.Work(3);
    Near(s, 1169, 302);
    s.Work(3);
    NearEach(s, {{1057, 421}, {1048, 402}});
    s.EffectOn(3);
    s.Work(2 + R(2));
    AnyFood(s);
    Near(s, 1319, 387);
    s.DropProp();
    s.EffectOn(15);
    s.Work(20 + R(15));
    SideChores(s, spot);
    if (R(100) >= 50) {
        s.HoldProp(30);
        Near(s, 1106, 414);
        // The chair belongs to the play spot of entry 12; it is only looked at, never held.
        if (CScript::IsEntryFree(kKitchenChairEntry)) {
            Near(s, 1142, 477, 4, 4);
            s.DropProp();
            s.Anim(kSitNW, 5 + R(10), kSitSpeed);
        }
        Near(s, 1038, 405);
        // If the chair was taken, the prop is still in hand and goes down here. Otherwise it was
        // already set down at the chair.
        s.DropProp();
        s.Work(4 + R(2));
        Near(s, 1316, 394);
        s.Work(20 + R(15));
        NearEach(s, {{1136, 333}, {1237, 341}});
        s.Work(4 + R(2));
        Near(s, 1314, 392, 8, 8);
    } else {
        AnyFood(s);
        NearEach(s, {{1137, 570}, {1062, 565}, {1064, 533}});
        s.DropProp();
        s.Work(4 + R(2));
        AnyFood(s);
        NearEach(s, {{1091, 589}, {1125, 343}, {1297, 383}});
        s.DropProp();
    }
    // Both branches end near the counter at about (1310, 390), so this last stretch of work serves
    // both.
    s.Work(20 + R(15));
    EndAtSpot(s, {15});
}

void ActivityPlayCookD(CVillager* v) {
    CScript s(v);
    const CookSpot& spot = kCookSpots[3];
    // Goes to the home place in the spot's row, a box of only 4 x 4. Using the row keeps this
    // chair and the one the side chores return to the same place.
    const auto chair = [&] { Go(s, spot.home); };
    const auto sit = [&](uint32_t seconds) { s.Anim(kSitNW, seconds, kSitSpeed); };
    s.Caption(kCookCaption);
    s.KeepForClosing(kClosingRoom);
    TasteAtSink(s, true);
    NearEach(s, {{1049, 422}, {1053, 403}});
    s.EffectOn(3);
    s.Work(3 + R(3));
    AnyFood(s);
    Near(s, 1162, 410);
    chair();
    s.DropProp();
    sit(20 + R(30));
    SideChores(s, spot);
    if (R(100) >= 50) {
        s.HoldProp(22);
        NearEach(s, {{1212, 457}, {1287, 373}});
        s.DropProp();
        s.Work(3);
        s.HoldProp(23);
        Near(s, 1179, 309);
        s.DropProp();
        s.Work(3);
        AnyFood(s);
        Near(s, 1102, 365);
        s.DropProp();
        s.Work(3);
        AnyFood(s);
        Near(s, 1244, 461);
        chair();
        s.DropProp();
        sit(2 + R(3));
        Near(s, 1262, 353);
        s.Work(3);
        Near(s, 1212, 516);
        chair();
    } else {
        // Prop 22 goes through this branch from stop to stop: set down for each piece of work and
        // taken up again before the next walk. Only after the sink is it replaced by food.
        s.HoldProp(22);
        NearEach(s, {{1212, 457}, {1137, 337}});
        EffectOnUnlessActive(s, 43);
        s.DropProp();
        s.Work(3);
        s.EffectOff(43);
        s.HoldProp(22);
        Near(s, 1169, 307);
        s.DropProp();
        s.Work(3);
        s.HoldProp(22);
        Near(s, 1211, 421);
        chair();
        s.DropProp();
        sit(2 + R(3));
        s.HoldProp(22);
        Near(s, 1245, 344);
        s.DropProp();
        s.Sound(eSound_Testtube);
        s.EffectOn(kTapEffect);
        s.Work(3);
        s.StopSounds();
        chair();
        sit(2 + R(3));
        AnyFood(s);
        Near(s, 1306, 384);
        s.DropProp();
        s.Work(3);
        AnyFood(s);
        chair();
        s.DropProp();
    }
    // Both branches finish at the chair, so the closing sit is shared. It must not run anywhere
    // else, as the animation does no walking.
    sit(2 + R(3));
    EndAtSpot(s, {});
}

// Play spot index of the kitchen block -> its routine; the last two spots share D.
constexpr PlayRoutine kKitchenRoutines[] = {ActivityPlayCookA, ActivityPlayCookB, ActivityPlayCookC, ActivityPlayCookD,
                                            ActivityPlayCookD};

void ActivityPlayCook(CVillager* v) {
    PlayAtFreeSpot(v, {SpotBlocks::kPlayKitchen, eEntryStart::Random}, kKitchenRoutines);
}

// ---- Office --------------------------------------------------------------------------------------

// Back to the chair of the desk, sitting for a while.
void SitAtDesk(CScript& s, const DeskRow& desk) {
    s.WalkToSpot(desk.spot);
    // Sits for 5 to 14 with the animation of this desk's row, so one helper serves desks that use
    // different animations.
    s.Anim(desk.sitAnim, 5 + R(10), kSitSpeed);
}
void Getting(CScript& s, const char* anim) { s.Anim(anim, 2 + R(5), kGettingSpeed); }
// Something from the cabinet, taken back to the desk.
void FromTheCabinet(CScript& s, const DeskRow& desk) {
    s.WalkToSpot(eSpot::OfficeShelf76);
    Getting(s, "GettingNE");
    SitAtDesk(s, desk);
}
// The files, then the supplies, then back at the desk.
void FilesAndSupplies(CScript& s, const DeskRow& desk) {
    s.WalkToSpot(eSpot::OfficeShelf75);
    s.Work(3);
    s.WalkToSpot(eSpot::OfficeCabinet);
    s.Work(3);
    SitAtDesk(s, desk);
}

void PlayOfficeAtDesk1(CScript& s, const DeskRow& desk) {
    s.WalkToSpot(eSpot::ComputerDesk1);
    s.Work(3);
    s.WalkToSpot(eSpot::OfficeCabinet);
    s.Work(3);
    SitAtDesk(s, desk);
    s.EffectOn(desk.screenEffect);
    // The optional trips each end with SitAtDesk. Any of them can be left out and the next part
    // still begins at the desk.
    if (R(100) < 40) FromTheCabinet(s, desk);
    if (R(100) < 40) {
        s.WalkToSpot(eSpot::OfficeCabinet);
        s.Work(3);
        // Both sides of this draw visit a shelf before the return to the desk, and only the shelf
        // and the animation change. The first side also adds a spell of work.
        if (R(100) < 50) {
            s.WalkToSpot(eSpot::OfficeShelf75);
            Getting(s, "GettingNW");
            s.WalkToSpot(eSpot::OfficeShelf75);
            s.Work(3);
        } else {
            s.WalkToSpot(eSpot::OfficeShelf76);
            Getting(s, "GettingNE");
        }
        SitAtDesk(s, desk);
    }
    FilesAndSupplies(s, desk);
    // FilesAndSupplies ends in the chair, so the screen goes off with the child back at the desk.
    // It was switched on above and stays on through the trips.
    s.EffectOff(desk.screenEffect);
    s.Energy(-2);
}

// Differs from desk 1 by sitting down first. Three trips are drawn separately, so the shortest
// visit is one sit, the screen and FilesAndSupplies.
void PlayOfficeAtDesk2(CScript& s, const DeskRow& desk) {
    SitAtDesk(s, desk);
    s.EffectOn(desk.screenEffect);
    if (R(100) < 50) {
        s.WalkToSpot(eSpot::OfficeCabinet);
        s.Work(3);
        s.WalkToSpot(eSpot::OfficeShelf75);
        s.Work(3 + R(3));
        SitAtDesk(s, desk);
    }
    if (R(100) < 40) FromTheCabinet(s, desk);
    if (R(100) < 40) {
        s.WalkToSpot(eSpot::Router);
        s.Work(3 + R(3));
        if (R(100) < 50) {
            s.WalkToSpot(eSpot::OfficeCabinet);
            Getting(s, "GettingNW");
        } else {
            s.WalkToSpot(eSpot::OfficeShelf76);
            Getting(s, "GettingNE");
        }
        SitAtDesk(s, desk);
    }
    FilesAndSupplies(s, desk);
    s.Energy(-2);
    s.EffectOff(desk.screenEffect);
}

void ActivityPlayOffice(CVillager* v) {
    CScript s(v);
    s.Caption(kOfficeCaption);
    // TakeEntry is used here as finding and holding in one, and no separate claim follows. A
    // negative result means that no desk was to be had.
    const int entry = s.TakeEntry({SpotBlocks::kComputerDesks, eEntryStart::DeskParity});
    if (entry < 0) {
        s.Jump(-1);
        s.Pose(16, 3);
    } else {
        const DeskRow& desk = kDeskRows[entry - SpotBlocks::kComputerDesks.first];
        // Only the desk branch keeps room, and the Closing that goes with it stands at the end of
        // the same branch. The other branch has no effects to switch off.
        s.KeepForClosing(kClosingRoom);
        // Desk 1 has a routine of its own, and any other desk runs the second one. That routine
        // takes its spot, screen and animation from the row it is given.
        if (entry == kDeskRows[0].entry)
            PlayOfficeAtDesk1(s, desk);
        else
            PlayOfficeAtDesk2(s, desk);
        s.Closing();
    }
    s.ReleaseReservations();
    s.Start();
}

// ---- Workshop ------------------------------------------------------------------------------------

void ActivityPlayWorkshopA(CVillager* v) {
    CScript s(v);
    const int32_t a = R(100);
    // a and b are drawn once and then reused. a settles the props, and b settles the side of the
    // room, so sideZone and the later tests of b stay in step: below 50 means WorkshopSide each
    // time.
    const int32_t b = R(100);
    const eSpot sideZone = b < 50 ? eSpot::WorkshopSide : eSpot::WorkshopToolSide;
    const auto getting = [&] { s.Anim("GettingNW", 2 + R(5), kGettingSpeed); };
    s.Caption(kWorkshopCaption);
    s.KeepForClosing(kClosingRoom);
    s.WalkToSpot(sideZone);
    if (R(100) < 50)
        s.Work(3);
    else
        getting();
    s.WalkToSpot(eSpot::AntSprayBench);
    s.Work(3);
    s.EffectOn(52);
    s.Work(2);
    getting();
    s.EffectOff(52);
    if (b < 50) {
        s.WalkToSpot(eSpot::WorkshopSide);
        s.EffectOn(51);
        s.Work(3);
    } else {
        s.WalkToSpot(eSpot::WorkshopToolSide);
        s.Work(3 + R(4));
    }
    // Without the tool wall the bench takes its place, here and again near the end. The bench
    // visits switch effect 52 on, which the tool wall does not need.
    if (CScript::Owns(eItem_ToolWall)) {
        s.WalkToSpot(eSpot::ToolWall);
        // These bands are not those of PropP1: a = 20 gives 57 to 59 here and 58 there, and a = 80
        // gives 47 here and 57 to 59 there.
        s.HoldProp(a < 66 ? 57 + R(3) : 47);
        s.WalkToSpot(sideZone);
        s.Work(3 + R(3));
    } else {
        s.WalkToSpot(eSpot::AntSprayBench);
        s.EffectOn(52);
        s.HoldProp(57);
        s.Work(3 + R(3));
        getting();
        s.EffectOff(52);
    }
    s.WalkToSpot(eSpot::WorkshopSide);
    s.Work(2);
    s.WalkToSpot(eSpot::WorkshopToolSide);
    getting();
    s.DropProp();
    s.Bend(1);
    if (CScript::Owns(eItem_BigRedToolBox)) {
        s.WalkToSpot(eSpot::ToolBox);
    } else {
        s.WalkToSpot(eSpot::AntSprayBench);
        s.EffectOn(52);
    }
    getting();
    s.HoldProp(PropP1(a));
    // Both branches come through here, though only the one without the tool box has just switched
    // 52 on.
    s.EffectOff(52);
    s.WalkToSpot(b < 50 ? eSpot::WorkshopSide : eSpot::HobbyStool);
    s.DropProp();
    s.Anim(kSitNE, 20 + R(30), kSitSpeed);
    s.HoldProp(PropP1(a));
    s.WalkToSpot(eSpot::AntSprayBench);
    s.Work(2);
    s.WalkToSpot(sideZone);
    s.DropProp();
    s.Bend(1);
    if (R(100) >= 50)
        getting();
    else
        s.Work(3);
    if (CScript::Owns(eItem_ToolWall)) {
        s.WalkToSpot(eSpot::ToolWall);
    } else {
        s.WalkToSpot(eSpot::AntSprayBench);
        s.EffectOn(52);
    }
    s.Work(3 + R(5));
    s.WalkToSpot(eSpot::WorkshopStool);
    s.Anim(kSitNE, 20 + R(30), kSitSpeed);
    s.Closing();
    // Effect 51 was switched on only for b below 50, and 52 may still be on from the last visit to
    // the bench. Switching both off covers each way the draws can fall.
    s.EffectOff(51);
    s.EffectOff(52);
    s.Start();
}

void ActivityPlayWorkshopB(CVillager* v) {
    CScript s(v);
    const int32_t a = R(100);
    HoldSpot(s, kWorkshopCaption, 42);
    Near(s, 389, 742, 26, 24);
    NearEach(s, {{190, 638}, {220, 572}});
    s.Bend(3);
    if (R(100) >= 50)
        s.Anim("GettingNW", 2 + R(5), kGettingSpeed);
    else
        s.Work(3);
    s.HoldProp(PropP1(a));
    NearEach(s, {{282, 561}, {334, 553}, {440, 609}});
    s.DropProp();
    s.EffectOn(52);
    s.Work(40 + R(30));
    if (R(100) >= 50) {
        Near(s, 286, 718);
        Near(s, 223, 620, 22, 22);
        Near(s, 253, 546);
        s.Work(3);
        s.HoldProp(PropP1(a));
        NearEach(s, {{246, 686}, {282, 670}});
        s.DropProp();
        s.Work(3);
        s.HoldProp(57 + R(3));
        NearEach(s, {{405, 690}, {441, 609}});
    } else {
        NearEach(s, {{360, 707}, {280, 673}});
        s.SpawnEffect(kSawdust, 303, 580);
        s.Work(3);
        Near(s, 192, 592);
        s.Work(3);
        // Only the middle band, 33 to 65, gives 47. Unlike in PropP1, a value below 33 draws from
        // 57 to 59 instead of giving 58 outright.
        s.HoldProp(a >= 33 && a < 66 ? 47 : 57 + R(3));
        NearEach(s, {{324, 544}, {440, 612}});
    }
    // Both branches come back to about (440, 610) with a prop in hand. It is put down here, before
    // the second long stretch of 40 to 69.
    s.DropProp();
    s.Work(40 + R(30));
    EndAtSpot(s, {52});
}

void ActivityPlayWorkshopC(CVillager* v) {
    CScript s(v);
    const int32_t a = R(100);
    HoldSpot(s, kWorkshopCaption, 43);
    NearEach(s, {{370, 745}, {203, 645}, {213, 575}});
    s.Bend(1);
    s.Work(3);
    s.HoldProp(PropP1(a));
    NearEach(s, {{228, 640}, {311, 695}, {374, 687}, {366, 632}});
    s.DropProp();
    s.EffectOn(53);
    s.Work(3);
    NearEach(s, {{400, 591}, {245, 553}});
    s.Bend(1);
    s.Work(3);
    NearEach(s, {{335, 553}, {407, 614}, {351, 642}});
    s.Work(5 + R(10));
    s.HoldProp(PropP1(a));
    Near(s, 410, 633);
    // The prop taken up just before goes into either branch and is set down inside it. Both end at
    // about (350, 641), where the sitting below takes place.
    if (R(100) >= 50) {
        NearEach(s, {{294, 724}, {190, 606}, {227, 559}});
        s.DropProp();
        s.Work(3);
        NearEach(s, {{231, 671}, {279, 673}});
        s.Work(3);
        NearEach(s, {{348, 701}, {398, 673}, {350, 641}});
    } else {
        Near(s, 381, 571);
        s.DropProp();
        s.Work(5 + R(10));
        Near(s, 351, 641);
    }
    // Three sits, each with its own sawdust at the same point. The first two last 5 to 14 and the
    // last 10 to 29, so 20 to 57 altogether.
    for (int i = 0; i < 2; ++i) {
        s.SpawnEffect(kSawdust, 303, 580);
        s.Anim(kSitNW, 5 + R(10), kSitSpeed);
    }
    s.SpawnEffect(kSawdust, 303, 580);
    s.Anim(kSitNW, 10 + R(20), kSitSpeed);
    EndAtSpot(s, {53});
}

void ActivityPlayWorkshopD(CVillager* v) {
    CScript s(v);
    const int32_t a = R(100);
    HoldSpot(s, kWorkshopCaption, 44);
    Near(s, 386, 754, 28, 28);
    Near(s, 392, 578);
    s.Work(3);
    s.HoldProp(PropP1(a));
    NearEach(s, {{325, 550}, {251, 580}, {233, 556}});
    s.DropProp();
    s.Work(3);
    // Changes over to the second prop that a stands for, and after the long work changes back.
    // With a = 20 the props run 58, 47, 47, 58. In the band that draws from 57 to 59 the two
    // middle ones may differ.
    s.HoldProp(PropP2(a));
    NearEach(s, {{287, 558}, {349, 552}, {396, 577}});
    s.DropProp();
    s.EffectOn(54);
    s.Work(30 + R(20));
    s.HoldProp(PropP2(a));
    NearEach(s, {{407, 650}, {327, 696}, {233, 668}, {202, 589}});
    s.DropProp();
    s.Bend(3);
    s.Work(3);
    s.HoldProp(PropP1(a));
    NearEach(s, {{227, 578}, {253, 539}});
    s.DropProp();
    s.Bend(3);
    s.Work(3);
    NearEach(s, {{268, 550}, {359, 565}, {399, 578}});
    s.Work(20 + R(20));
    EndAtSpot(s, {54});
}

// Play spot index of the workshop block -> its routine. A never holds its spot, so the
// first spot stays open to every later chooser that reaches it.
constexpr PlayRoutine kWorkshopRoutines[] = {ActivityPlayWorkshopA, ActivityPlayWorkshopB, ActivityPlayWorkshopC,
                                             ActivityPlayWorkshopD};

void ActivityPlayWorkshop(CVillager* v) {
    // Uses another starting rule for its search than the kitchen, which asks for a random start.
    // The table must keep the order of the block's entries.
    PlayAtFreeSpot(v, {SpotBlocks::kPlayWorkshop, eEntryStart::NameIndex}, kWorkshopRoutines);
}

const char* const kAnims[] = {kSitNW, kSitNE, "GettingNE", "GettingNW"};
const int kStrings[] = {kCookCaption, kOfficeCaption, kWorkshopCaption};
const int kSounds[] = {eSound_Spray, eSound_Testtube, eSound_Scraping, eSound_Carving1, eSound_Carving2,
                       eSound_Clamsnap, eSound_GroceriesDown, eSound_ChoppingFood};
// 36 and 37 are not written out in any routine here. The office takes its screen effects from
// kDeskRows, while the other numbers appear in the kitchen and workshop routines.
const int kEffects[] = {3, 14, 15, 16, 36, 37, 38, 40, 43, 51, 52, 53, 54};
// Listed apart from the effects, because SpawnEffect places a kind at a point, while EffectOn and
// EffectOff switch numbered effects. The two sets of numbers must not be mixed.
const int kFloating[] = {kSawdust};
const int kItems[] = {eItem_BigRedToolBox, eItem_ToolWall};

}  // namespace

// The A routines of kitchen and workshop have ids of their own beside the choosers, so they can be
// started without a search for a free spot. The B, C and D routines are reached only through the
// routine tables.
void RegisterPretendPlayScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_PlayCook, ActivityPlayCook);
    r.Plain(eActivity_PlayCookA, ActivityPlayCookA);
    r.Plain(eActivity_PlayOffice, ActivityPlayOffice);
    r.Plain(eActivity_PlayWorkshop, ActivityPlayWorkshop);
    r.Plain(eActivity_PlayWorkshopA, ActivityPlayWorkshopA);
}

// Needs extern because a const at namespace scope is otherwise private to its file. The lists here
// are kept by hand, so an id newly used in a routine has to be added to its list as well.
extern const CScriptUses kPretendPlayScriptUses{.file = "pretend play",
                                                .anims = kAnims,
                                                .strings = kStrings,
                                                .sounds = kSounds,
                                                .effects = kEffects,
                                                .floatingKinds = kFloating,
                                                .items = kItems};
