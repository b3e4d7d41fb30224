/*
 * Decides what a villager does when it is dropped on a zone. The constructor copies kZoneRows into
 * the slots, and Dispatch calls the zone's handler, which may weigh age, needs, career group,
 * owned items and environment effects before it starts an activity, shows a status text or does
 * nothing. Where a handler tests several conditions in turn, the first match wins, so reordering
 * them changes the reaction. Handlers return true even when they start nothing; Emergency is the
 * one that can return false and so let other drop reactions follow.
 */
#include "villagers/CZoneActionTable.h"

#include "activities/CActivityTable.h"
#include "core/theCollectionSets.h"
#include "core/theFoodPantry.h"
#include "core/theGameState.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "services/theSoundBank.h"
#include "services/theStatusLine.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerManager.h"
#include "villagers/HouseSelection.h"
#include "world/CEnvironment.h"
#include "world/CFurnitureManager.h"
#include "world/CItemCatalog.h"
#include "world/SpotCodes.h"

// kZoneRows is a compile-time constant, so it is ready when this global's constructor reads it,
// although it stands further down.
CZoneActionTable g_ZoneActionTable;

namespace {

// Inclusive in IsAdult: 280 is an adult, 279 is not. Bed's meal test and Zone74 need at least 281,
// so a villager of exactly 280 does not pass there.
constexpr int32_t kAdultAge = 280;
// Ages below 360 count as young and ages above it as grown, so exactly 360 is neither:
// ClearYoungRow starts nothing and Zone34 does not pick bed making.
constexpr int32_t kGrownAge = 360;

// Strings the drop reactions show.
constexpr int kConfusedTrashIsEmpty = 1682;

// The activity that shows a villager refusing (a shrug with the status text).
constexpr int kRefuse = eActivity_ShakeHead;
constexpr int kSinkTip = eTTipInfo10;
// Household entry 20: value = loose socks gathered so far.
constexpr int kSockEntry = 20;

// ---- small questions -----------------------------------------------------------------

bool IsAdult(const CVillager& v) { return v.identity.age >= kAdultAge; }
bool IsIll(const CVillager& v) { return v.needs.IsIll(); }
int CareerGroup(const CVillager& v) { return v.career.GetCareerGroup(); }
bool Effect(int id) { return g_Environment.IsEffectActive(id); }
bool AnyOf(int a, int b, int c) { return Effect(a) || Effect(b) || Effect(c); }

// The result is a constant true, not the activity's success, so that a handler can end with
// "return Start(...)" and take the drop.
bool Start(CVillager& v, int activity) {
    v.StartActivity(activity, CActivityParam::None());
    return true;
}

// The clear has to come first; after Start it could wipe commands that belong to the new activity.
bool ClearAndStart(CVillager& v, int activity) {
    v.ClearCommandQueue(false);
    return Start(v, activity);
}

void SayWithPronoun(const CVillager& v, int id) { theStatusLine::SetWithPronoun(id, v.identity.IsFemale()); }

// The refusal shrug with "<He/She> is not feeling up to this."
bool RefuseNotUpForIt(CVillager& v) {
    // The shrug starts before the text is set, so this text is the last one written here.
    Start(v, kRefuse);
    SayWithPronoun(v, eSayNotUpForIt);
    return true;
}

bool RefuseSaying(CVillager& v, int id) {
    Start(v, kRefuse);
    theStatusLine::SetFromStringId(id, -1);
    return true;
}

// A reservation of -1 means free. Without a game state, or with an entry outside the array, the
// spot also counts as free, so callers carry on as if nobody were there.
bool IsSpotReserved(int entry) {
    const theGameState* state = theGameState::Peek();
    if (!state || entry < 0 || entry >= theGameState::kSpotReservations) return false;
    return state->spotReservations[entry] != -1;
}

// Reads 0 without a game state, which callers take as "none". The entry is used as an index
// unchecked, so it must be a valid household entry.
uint32_t HouseholdValue(int entry) {
    const theGameState* state = theGameState::Peek();
    return state ? state->household[entry].value : 0;
}

bool IsItemOwned(int id) { return g_itemCatalog.IsOwned(id); }

bool AnyObjectHasSpot(int spot) {
    for (int i = 0; i < g_furnitureManager.GetObjectCount(); ++i)
        if (g_furnitureManager.ObjectHasSpot(i, spot)) return true;
    return false;
}

// Searches from the villager's feet; out is to be used only after a true result.
bool FindUsePointNearFeet(const CVillager& v, int spot, FurnitureUsePoint& out) {
    const WorldPoint feet = v.GetFeetPos();
    return g_furnitureManager.FindUsePoint(spot, feet.x, feet.y, out, true, 0);
}

// Sink with the object test either by a placed object (the main bathroom) or by ownership.
bool SinkWith(CVillager& v, bool byOwnership) {
    // The tip is requested on every use of a sink, before the reaction is chosen.
    CVillagerLinks::RequestTip(kSinkTip);
    // This comes before the random pick, so a villager with disease[0] set always drinks.
    if (v.needs.disease[0]) return Start(v, eActivity_DrinkAtSink);
    // Picks run from 0 to 5. Without item 494 both 0 and 1 lead to hair brushing, so it takes two
    // of the six picks; with the item, 0 becomes tooth brushing.
    const int pick = RandomInt(6);
    if (pick == 0) {
        const bool soap = byOwnership ? IsItemOwned(494) : g_furnitureManager.HasObjectOfKind(494);
        return Start(v, soap ? eActivity_BrushTeeth : eActivity_BrushHair);
    }
    // slot 0 is never read: a pick of 0 is answered above
    static constexpr int kOthers[6] = {0, eActivity_BrushHair, eActivity_Floss, eActivity_WashHair,
                                       eActivity_AdmireSelf, eActivity_ApplyDeodorant};
    return Start(v, kOthers[pick]);
}

// Group 1 works at home: a villager of that group who is not pregnant works rather than
// sleeps or eats.
bool WorksAtHome(const CVillager& v) { return CareerGroup(v) == 1 && !v.IsPregnant(); }
// Illness is tested here, while pregnancy has already been ruled out by WorksAtHome, which callers
// must ask first.
bool WorkAtHome(CVillager& v) { return IsIll(v) ? RefuseNotUpForIt(v) : Start(v, eActivity_KitchenCareerStart); }

// ---- handler forms shared by many rows -------------------------------------------------

bool Nothing(CVillager&) { return true; }

// The activity is a template argument, so each id gives a plain function that fits the Handler
// pointer, which could not carry a captured value.
template <int A>
bool StartRow(CVillager& v) {
    return Start(v, A);
}

template <int A>
bool ClearStartRow(CVillager& v) {
    return ClearAndStart(v, A);
}

// clear; younger than 360: start A
template <int A>
bool ClearYoungRow(CVillager& v) {
    // The queue is cleared at any age, so a villager of 360 or more loses its queued commands and
    // gets no new activity.
    v.ClearCommandQueue(false);
    if (v.identity.age < kGrownAge) Start(v, A);
    return true;
}

// ---- rows with their own conditions ----------------------------------------------------

bool Zone3(CVillager& v) {
    // The drop is taken even when item 230 is not owned; the villager then simply does nothing.
    if (IsItemOwned(230)) SinkWith(v, true);  // the second bathroom's sink
    return true;
}

bool SceneSwitchRow(CVillager&) {
    ZoneActions::SwitchSceneFromDrop(11);
    return true;
}

bool Zone5(CVillager& v) {
    // The queue is cleared only when an object of kind 481 exists; otherwise the villager keeps
    // its commands.
    if (g_furnitureManager.HasObjectOfKind(481)) ClearAndStart(v, eActivity_Hammock);
    return true;
}

bool Zone7(CVillager& v) {
    if (IsAdult(v)) Start(v, eActivity_DoLaundry);
    return true;
}

bool Zone8(CVillager& v) {
    v.ClearCommandQueue(false);
    return Start(v, RandomInt(100) >= 50 ? eActivity_RunTreadmill : eActivity_WalkTreadmill);
}

bool Zone11(CVillager& v) { return ZoneActions::Shower(v, eActivity_TakeShower); }

bool Zone13(CVillager& v) {
    if (HouseholdValue(eHousehold_Trash) != 0) return Start(v, eActivity_TakeOutTrash);
    // The activity receives the string id as its integer parameter, so no status text is set here.
    v.StartActivity(eActivity_Confused, CActivityParam::FromInt(kConfusedTrashIsEmpty));
    return true;
}

bool Zone22(CVillager& v) {
    // Hunger 31 starts the snack; at 30 the drop is taken without a reaction.
    if (v.needs.hunger >= 31) Start(v, eActivity_ChooseSnackSeat);
    return true;
}

// The && binds tighter than the ?:, so listening needs both low energy and adulthood. Age 300 with
// energy 50 listens, the same villager with energy 51 dances, and age 200 dances at any energy.
bool Zone24(CVillager& v) { return Start(v, v.needs.energy < 51 && IsAdult(v) ? eActivity_ListenToRadio : eActivity_DanceToRadio); }

bool Zone27(CVillager&) {
    if (theCollectionSets::Get().UpdateSetProgress(0) >= 2) theStatusLine::SetFromStringId(eSayBlender, -1);
    return true;
}

bool Zone28(CVillager&) {
    if (theCollectionSets::Get().UpdateSetProgress(0) >= 2) theStatusLine::SetFromStringId(eSayMixer, -1);
    return true;
}

bool Zone29(CVillager& v) {
    // Progress must be exactly 3 here, whereas Zone27 and Zone28 accept 2 and above.
    if (theCollectionSets::Get().UpdateSetProgress(0) == 3 && !IsIll(v) && !IsAdult(v)) Start(v, eActivity_PlayOffice);
    return true;
}

bool Zone30(CVillager& v) {
    // Desk tests the same effect but leaves the queue alone; testing it here first clears the
    // queue before the repair.
    if (Effect(23)) return ClearAndStart(v, eActivity_FixRouter);
    ZoneActions::Desk(v);
    return true;
}

bool Zone32(CVillager& v) {
    if (!IsIll(v) && IsAdult(v)) return Start(v, eActivity_Barbecue);
    Start(v, eActivity_ShakeHeadTwice);
    SayWithPronoun(v, eSayNotUpForIt);
    return true;
}

bool FitForPlay(const CVillager& v) { return !IsIll(v) && v.needs.energy >= 40; }
bool OlderThanGrown(const CVillager& v) { return v.identity.age > kGrownAge; }

// Fitness is decided first, then age. Fit villagers over 360 make the bed and the others jump on
// it; unfit ones sleep in bed over 360 and anywhere otherwise.
bool Zone34(CVillager& v) {
    if (FitForPlay(v)) return Start(v, OlderThanGrown(v) ? eActivity_MakeBed : eActivity_JumpOnBed);
    return Start(v, OlderThanGrown(v) ? eActivity_SleepInBed : eActivity_SleepAnywhere);
}

bool Zone35(CVillager& v) {
    if (FitForPlay(v)) return Start(v, OlderThanGrown(v) ? eActivity_MakeBed : eActivity_JumpOnBed);
    // Unlike Zone34, age makes no difference once the villager is ill or has energy below 40.
    return Start(v, eActivity_SleepAnywhere);
}

bool Zone37(CVillager& v) {
    if (v.identity.age < kGrownAge) Start(v, eActivity_StudyAtDesk);
    return true;
}

bool Zone39(CVillager& v) { return Start(v, RandomInt(100) >= 50 ? eActivity_WaterEastFlowers : eActivity_WaterFlowers); }

bool Zone41(CVillager& v) {
    if (v.needs.energy >= 51 && !IsIll(v)) ClearAndStart(v, eActivity_WaterFlowerBed);
    return true;
}

bool Zone44(CVillager& v) {
    FurnitureUsePoint point;
    if (!FindUsePointNearFeet(v, 38, point)) return true;
    Start(v, eActivity_DanceFreely);
    // The release carries the serial of the object found above and is pushed after the dance has
    // started. The object is then marked in use, and this release is the only step here that can
    // end the mark.
    v.PushReleaseObject(static_cast<int32_t>(point.serial));
    g_furnitureManager.SetInUse(point.serial, true, 1);
    return true;
}

bool Zone46(CVillager& v) {
    FurnitureUsePoint point;
    // The point itself is not used; the search only tells whether such a spot can be found.
    if (FindUsePointNearFeet(v, 30, point)) Start(v, eActivity_CheckWeight);
    return true;
}

bool Zone47(CVillager& v) {
    FurnitureUsePoint point;
    if (!FindUsePointNearFeet(v, 55, point)) return true;
    static constexpr int kPick[3] = {eActivity_BotherFish, eActivity_FeedFish, eActivity_AdmireMagicFish};
    return Start(v, kPick[RandomInt(3)]);
}

bool Zone48(CVillager& v) {
    if (!IsAdult(v)) return true;
    // One drop starts one repair: with effects 26 and 27 both active the toilet comes first, and
    // the shower needs another drop.
    if (Effect(26)) return Start(v, eActivity_FixToilet);
    if (Effect(27)) return Start(v, eActivity_FixShower);
    return true;
}

bool Zone49(CVillager& v) {
    if (!IsAdult(v)) return true;
    if (Effect(33)) return Start(v, eActivity_PutOutLaundryFire);
    if (Effect(32)) return Start(v, eActivity_PutOutStoveFire);
    return true;
}

bool Zone66(CVillager& v) {
    const bool tv = g_furnitureManager.HasObjectOfKind(498) || g_furnitureManager.HasObjectOfKind(499);
    // Liking 75 skips the random draw. Otherwise 0 to 20 out of 0 to 99 pass, a 21 in 100 chance;
    // without either object the villager rests.
    if (tv && (v.likes.Contains(75) || RandomInt(100) < 21)) return ClearAndStart(v, eActivity_WatchTv);
    return ClearAndStart(v, eActivity_NeedRest);
}

bool Zone68(CVillager& v) {
    if (v.identity.age >= 361) Start(v, eActivity_HaveCocktail);
    return true;
}

bool Zone73(CVillager& v) {
    // Both are needed: a placed object that offers spot 71 and a sock count of at least 1.
    if (AnyObjectHasSpot(71) && HouseholdValue(kSockEntry) >= 1) ClearAndStart(v, eActivity_PutSocksInBasket);
    return true;
}

// effect, activity: the first active one wins
struct EffectActivity {
    int effect;
    int activity;
};

bool Zone74(CVillager& v) {
    if (v.identity.age < 281) return true;
    static constexpr EffectActivity kRows[] = {{26, eActivity_FixToilet},          {31, eActivity_FixKitchenSink},
                                               {28, eActivity_FixBathroomSink1},   {74, eActivity_FixBathroomSink3},
                                               {72, eActivity_FixBathroomToilet2}, {27, eActivity_FixShower},
                                               {73, eActivity_FixBathroomShower2}};
    // Row order is the repair priority: with 31 and 27 active, the kitchen sink is started and the
    // shower waits.
    for (const EffectActivity& row : kRows)
        if (Effect(row.effect)) return ClearAndStart(v, row.activity);
    // Reached when no listed effect is active. Effect 29 is not in the list but is handled by
    // Emergency. Its result is dropped, so zone 74 takes the drop even where zone 6 would let it
    // pass.
    ZoneActions::Emergency(v);
    return true;
}

bool Zone75(CVillager& v) {
    if (IsItemOwned(230)) ZoneActions::Shower(v, eActivity_TakeUpgradedShower);
    return true;
}

// Passes Emergency's false on, so a drop on zone 6 can start play or career work and still let
// other reactions follow.
bool EmergencyRow(CVillager& v) { return ZoneActions::Emergency(v); }
bool ToiletRow(CVillager& v) { return ZoneActions::Toilet(v); }
bool SinkRow(CVillager& v) { return ZoneActions::Sink(v); }
bool KitchenRow(CVillager& v) { return ZoneActions::Kitchen(v); }
bool BedRow(CVillager& v) { return ZoneActions::Bed(v); }
bool TableRow(CVillager& v) { return ZoneActions::Table(v); }
bool DeskRow(CVillager& v) { return ZoneActions::Desk(v); }
bool FireRow(CVillager& v) { return ZoneActions::Fire(v); }

// A row with Nothing takes the drop without a reaction, while a zone without a row answers false.
// A zone listed twice would keep its later row, because SetHandler overwrites the slot.
struct ZoneRow {
    int zone;
    CZoneActionTable::Handler handler;
    int32_t direction;
};

// zone, handler, settle direction (4 up, 5 right, 6 down); zones not listed are empty (-1)
constexpr ZoneRow kZoneRows[] = {
    {1, StartRow<149>, -1},
    {2, Nothing, 6},
    {3, Zone3, -1},
    {4, SceneSwitchRow, -1},
    {5, Zone5, 6},
    {6, EmergencyRow, 6},
    {7, Zone7, 5},
    {8, Zone8, 5},
    {9, ToiletRow, 5},
    {10, SinkRow, 6},
    {11, Zone11, 4},
    {12, KitchenRow, 6},
    {13, Zone13, 6},
    {14, BedRow, 6},
    {15, StartRow<62>, 6},
    {16, ClearYoungRow<33>, 6},
    {18, DeskRow, 6},
    {19, StartRow<51>, 5},
    {20, ClearStartRow<145>, 6},
    {22, Zone22, 6},
    {23, ClearStartRow<221>, 5},
    {24, Zone24, 6},
    {26, TableRow, 6},
    {27, Zone27, 5},
    {28, Zone28, 5},
    {29, Zone29, 6},
    {30, Zone30, 5},
    {32, Zone32, 6},
    {33, StartRow<244>, 5},
    {34, Zone34, 6},
    {35, Zone35, 6},
    {36, ClearYoungRow<33>, 4},
    {37, Zone37, 5},
    {39, Zone39, 6},
    {40, StartRow<304>, 6},
    {41, Zone41, 5},
    {42, Nothing, 5},
    {43, StartRow<243>, 6},
    {44, Zone44, 6},
    {45, StartRow<286>, 6},
    {46, Zone46, 6},
    {47, Zone47, 6},
    {48, Zone48, 6},
    {49, Zone49, 6},
    {50, Nothing, 6},
    {51, StartRow<141>, 4},
    {52, ClearStartRow<362>, 6},
    {53, ClearStartRow<364>, 6},
    {54, ClearStartRow<362>, 6},
    {55, ClearStartRow<362>, 6},
    {56, ClearStartRow<362>, 6},
    {57, ClearStartRow<362>, 6},
    {58, ClearStartRow<363>, 6},
    {59, ClearStartRow<363>, 6},
    {60, ClearStartRow<51>, 6},
    {61, ClearStartRow<363>, 6},
    {62, ClearStartRow<362>, 6},
    {64, ClearStartRow<223>, 6},
    {65, ClearStartRow<152>, 5},
    {66, Zone66, 6},
    {67, Nothing, 6},
    {68, Zone68, 6},
    {69, StartRow<150>, 6},
    {70, StartRow<153>, 6},
    {71, StartRow<222>, 6},
    {72, StartRow<285>, 6},
    {73, Zone73, 6},
    {74, Zone74, 6},
    {75, Zone75, 4},
    {76, SceneSwitchRow, 6},
    {77, FireRow, 6},
    {78, Nothing, 6},
    {79, Nothing, 6},
    {80, StartRow<119>, 6},
    {83, StartRow<280>, 6},
    {84, StartRow<151>, 6},
    {85, ClearYoungRow<407>, 6},
    {86, ClearYoungRow<408>, 6},
    {87, ClearYoungRow<404>, 6},
    {88, ClearYoungRow<409>, 6},
    {89, ClearYoungRow<406>, 6},
    {90, ClearYoungRow<403>, 6},
    {91, ClearYoungRow<405>, 6},
};

}  // namespace

// ---- the table -------------------------------------------------------------------------

CZoneActionTable::CZoneActionTable() {
    for (const ZoneRow& row : kZoneRows) SetHandler(row.zone, row.handler, row.direction);
}

void CZoneActionTable::SetHandler(int zone, Handler handler, int32_t direction) {
    if (!IsZone(zone)) return;
    // Handler and direction are replaced together, so a slot never mixes two rows.
    m_slots[zone] = Slot{handler, direction};
}

bool CZoneActionTable::Dispatch(CVillager& villager, int zone) const {
    if (!IsZone(zone)) {
        // Only a number outside the table is logged; an empty slot inside it returns false
        // silently.
        kivLog::Write("No drop-zone row for zone %d", zone);
        return false;
    }
    const Handler handler = m_slots[zone].handler;
    return handler ? handler(villager) : false;
}

// Independent of the handler: zones 1, 3 and 4 react to a drop yet give -1, as empty slots do.
int32_t CZoneActionTable::GetSettleArg(int zone) const { return IsZone(zone) ? m_slots[zone].direction : kNoDirection; }

// ---- the shared handlers ---------------------------------------------------------------

namespace ZoneActions {

bool Emergency(CVillager& v) {
    // Comes before the age test, so villagers of any age resume the mixing.
    if (Effect(82)) return Start(v, eActivity_ResumeAntSprayMixing);
    if (IsAdult(v)) {
        static constexpr EffectActivity kRows[] = {
            {28, eActivity_FixBathroomSink1}, {29, eActivity_FixBathroomSink2},   {31, eActivity_FixKitchenSink},
            {74, eActivity_FixBathroomSink3}, {72, eActivity_FixBathroomToilet2}, {73, eActivity_FixBathroomShower2}};
        for (const EffectActivity& row : kRows)
            if (Effect(row.effect)) return Start(v, row.activity);
    }
    // Reached only when no repair was started. Adults outside career group 3 get no activity at
    // all.
    if (!IsAdult(v)) {
        Start(v, eActivity_PlayWorkshopA);
    } else if (CareerGroup(v) == 3) {
        if (!IsIll(v) && !v.IsPregnant())
            Start(v, eActivity_WorkshopCareerWork);
        else
            RefuseNotUpForIt(v);
    }
    // False even though play, work or a refusal may have started above; only the mixing and the
    // repairs end the drop.
    return false;
}

bool Toilet(CVillager& v) {
    // A younger villager skips the repair and goes on to the waiting and bladder tests.
    if (Effect(26) && IsAdult(v)) return Start(v, eActivity_FixToilet);
    if (IsSpotReserved(39)) {
        // Someone is in there: the villager waits its turn, hopping from foot to foot.
        v.ClearCommandQueue(false);
        v.PushWalkToZone(eSpot::Toilet, 200, 0);
        const char* dance = RandomInt(2) == 0 ? "HaveToPeeNW" : "HaveToPeeW";
        // RandomInt(3) gives 0 to 2, so the dance lasts 2 to 4 seconds.
        const uint32_t seconds = 2 + static_cast<uint32_t>(RandomInt(3));
        v.PushPlayAnimByName(seconds, dance, false, 0.0f);
        for (int i = 0; i < 3; ++i) v.PushJump(5);
        if (RandomInt(2) == 0) v.PushPlaySound(eSound_Mumble, 1.0f, 2);
        v.PushStopSounds();
        // Called once the whole waiting sequence is queued, so that it starts from the walk.
        v.StartCommand();
        return true;
    }
    // Bladder 24 is refused and 25 goes. A villager that has to wait is never asked, because the
    // reservation is tested first.
    if (v.needs.bladder < 25) return RefuseNotUpForIt(v);
    return Start(v, eActivity_AnswerNatureCall);
}

bool Sink(CVillager& v) { return SinkWith(v, false); }

bool Shower(CVillager& v, int activity) {
    // Both spots must be reserved to refuse; one free spot is enough. This precedes the dirtiness
    // test, so a clean villager is refused as well.
    if (IsSpotReserved(34) && IsSpotReserved(50)) return RefuseSaying(v, eSayShowerOccupied);
    if (v.needs.dirtiness >= 20) Start(v, activity);
    return true;
}

bool Kitchen(CVillager& v) {
    // The first two effects are answered before the age and food tests, so they also work for a
    // young villager or an empty pantry.
    if (Effect(4)) return Start(v, eActivity_PutAwayGroceries);
    if (Effect(34)) return Start(v, eActivity_ChooseDiningSeat);
    if (!IsAdult(v)) return RefuseSaying(v, eSayTooYoung);
    // Food 30 is refused, 31 is enough to cook.
    if (theFoodPantry::Get().GetFood() < 31) return RefuseSaying(v, eWorriedFood);
    return Start(v, eActivity_PrepareMeal);
}

// Starts no sleep, whatever its name suggests: it leads to the ingredient, home career work, a
// meal or a snack. A meal needs hunger of at least 35 and age above 280; everyone else who gets
// that far takes the snack.
bool Bed(CVillager& v) {
    if (AnyOf(77, 78, 79) && Effect(81)) return Start(v, eActivity_PrepareAntSprayIngredient);
    if (WorksAtHome(v)) return WorkAtHome(v);
    if (v.needs.hunger >= 35 && v.identity.age > kAdultAge) return Start(v, eActivity_PrepareMeal);
    return Start(v, eActivity_ChooseSnackSeat);
}

bool Table(CVillager& v) {
    // Runs on every drop, before the reaction is chosen; the returns below would otherwise skip
    // it.
    g_Environment.StartEffect(16);
    if (Effect(48)) return Start(v, eActivity_DoDishes);
    if (WorksAtHome(v)) return WorkAtHome(v);
    // Hunger 31 gives a snack and 30 a drink; with disease[0] set it is a drink at any hunger.
    if (v.needs.hunger > 30 && !v.needs.disease[0]) return Start(v, eActivity_ChooseSnackSeat);
    return Start(v, eActivity_GetDrink);
}

bool Desk(CVillager& v) {
    if (Effect(23)) return Start(v, eActivity_FixRouter);
    const theGameState* state = theGameState::Peek();
    if (state && state->HasNotifications()) return Start(v, eActivity_ReadEmail);
    // Illness and pregnancy matter only for group 2; the others browse even when ill.
    if (CareerGroup(v) != 2) return Start(v, eActivity_BrowseWeb);
    if (!IsIll(v) && !v.IsPregnant()) return Start(v, eActivity_WorkOnCareer);
    return RefuseNotUpForIt(v);
}

bool Fire(CVillager& v) {
    // Needs 80, 83 and at least one of 77 to 79. With 80 but not the rest, the villager shakes its
    // head and the text asks for the other ingredient; without 80 nothing happens.
    if (Effect(80) && Effect(83) && AnyOf(77, 78, 79)) return Start(v, eActivity_FinishAntSpray);
    if (!Effect(80)) return true;
    SayWithPronoun(v, eSayNeedOtherIngredient);
    v.ClearCommandQueue(false);
    v.PushPoseShakeHead(3, 0);
    v.StartCommand();
    return true;
}

void SwitchSceneFromDrop(int mode) {
    HouseSelection::Leave(mode);
}

}  // namespace ZoneActions
