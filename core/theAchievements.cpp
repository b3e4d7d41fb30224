/*
 * Tracks progress towards a fixed table of goals, pays a cash reward for each unlock and shows the
 * unlocks one at a time in an animated popup. Progress arrives through the subsystem links set up
 * by ConnectToGame; AddProgress passes a finished goal to Unlock, which queues it and feeds the
 * goals that count other goals. UpdatePopup then works through the queue from its head, paying as
 * each popup starts, while DrawPopup only reads the state it leaves. The queue is not part of the
 * saved block, so rewards still unpaid must be settled before Reset or Load empties it. DrawPanel
 * serves both the popup and a plain view without the tiled background.
 */
#include "core/theAchievements.h"

#include <cstring>

#include "core/theBankAccount.h"
#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivControl.h"
#include "engine/kivFont.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivRecordStream.h"
#include "engine/kivScreen.h"
#include "engine/kivTiledBackground.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"

// id, goal, icon, reserved, title string, description string, reward (0 pays 25)
namespace {
// Rows are looked up directly as kDefs[id], so a row's position must equal its id. Row 3, for
// example, needs a progress of 100000 and pays 1000. Ids are also the positions of entries in the
// saved block, so inserting or reordering rows would attach old progress to different goals.
constexpr AchievementDef kDefs[theAchievements::kCount] = {
    { 0,    100, eImage_collectables_small, 0, eString_AchievementGettinPaidTitle, eString_AchievementGettinPaidDesc,    0},                      // Gettin' paid
    { 1,   1000, eImage_collectables_small, 0, eString_AchievementBringHomeBaconTitle, eString_AchievementBringHomeBaconDesc,   50},              // Bring home the bacon
    { 2,  10000, eImage_collectables_small, 0, eString_AchievementMindMoneyTitle, eString_AchievementMindMoneyDesc,  100},                        // Mind on my money
    { 3, 100000, eImage_collectables_small, 0, eString_AchievementTrumpThisTitle, eString_AchievementTrumpThisDesc, 1000},                        // Trump this!
    { 4,     10, eImage_collectables_small, 0, eString_AchievementEventfulWeekTitle, eString_AchievementEventfulWeekDesc,    0},                  // An eventful week
    { 5,     50, eImage_collectables_small, 0, eString_AchievementNeverDullMomentTitle, eString_AchievementNeverDullMomentDesc,  100},            // Never a dull moment
    { 6,      1, eImage_collectables_small, 0, eString_AchievementMarryRichTitle, eString_AchievementMarryRichDesc,   50},                        // Marry rich
    { 7,      1, eImage_collectables_small, 0, eString_AchievementMarryLoveTitle, eString_AchievementMarryLoveDesc,   50},                        // Marry for love
    { 8,      1, eImage_collectables_small, 0, eeString_AchievementPerfectMatchTitle, eString_AchievementPerfectMatchDesc,   50},                 // A perfect match
    { 9,      1, eImage_collectables_small, 0, eString_AchievementBabyTitle, eString_AchievementBabyDesc,   25},                                  // Oh, baby!
    {10,      1, eImage_collectables_small, 0, eString_AchievementBabyBabyTitle, eString_AchievementBabyBabyDesc,   50},                          // Oh, baby baby!
    {11,      1, eImage_collectables_small, 0, eString_AchievementDearTitle, eString_AchievementDearDesc,  100},                                  // Ohhhhh dear...
    {12,      4, eImage_collectables_small, 0, eString_AchievementFourEnoughTitle, eString_AchievementFourEnoughDesc,   50},                      // Four is enough
    {13,      6, eImage_collectables_small, 0, eString_AchievementNoVacancyTitle, eString_AchievementNoVacancyDesc,  100},                        // No vacancy
    {14,      1, eImage_collectables_small, 0, eString_AchievementNeedWeedTitle, eString_AchievementNeedWeedDesc,    0},                          // Need to Weed
    {15,      1, eImage_collectables_small, 0, eString_AchievementCareFeedingTitle, eString_AchievementCareFeedingDesc,    0},                    // Care and feeding
    {16,      1, eImage_collectables_small, 0, eString_AchievementSleepDragonTitle, eString_AchievementSleepDragonDesc,    0},                    // Sleeping dragon
    {17,      1, eImage_collectables_small, 0, eString_AchievementStarGazerTitle, eString_AchievementStarGazerDesc,    0},                        // Star Gazer
    {18,      1, eImage_collectables_small, 0, eString_AchievementGopherTitle, eString_AchievementGopherDesc,   50},                              // Go-pher it!
    {19,      1, eImage_collectables_small, 0, eString_AchievementAntsPantsTitle, eString_AchievementAntsPantsDesc,    0},                        // Ants in my pants!
    {20,      1, eImage_collectables_small, 0, eString_AchievementNewspaperTitle, eString_AchievementNewspaperDesc,    0},                        // All that's fit to print
    {21,      1, eImage_collectables_small, 0, eString_AchievementStrokesTitle, eString_AchievementStrokesDesc,    0},                            // 1000 strokes
    {22,      1, eImage_collectables_small, 0, eString_AchievementFireStopperTitle, eString_AchievementFireStopperDesc,    0},                    // Fire stopper
    {23,      9, eImage_collectables_small, 0, eString_AchievementPraisingBevTitle, eString_AchievementPraisingBevDesc,    0},                    // Praising good behavior
    {24,    100, eImage_collectables_small, 0, eString_AchievementPraisePraisingTitle, eString_AchievementPraisePraisingDesc,   50},              // Praising the praiser
    {25,    500, eImage_collectables_small, 0, eString_AchievementSustainanceTitle, eString_AchievementSustainanceDesc,    0},                    // Sustenance
    {26,   1000, eImage_collectables_small, 0, eString_AchievementAbundanceTitle, eString_AchievementAbundanceDesc,  100},                        // Abundance
    {27,   5000, eImage_collectables_small, 0, eString_AchievementGlutinyTitle, eString_AchievementGlutinyDesc,  250},                            // Gluttony
    {28,      1, eImage_collectables_small, 0, eString_AchievementPreparadnessTitle, eString_AchievementPreparadnessDesc,    0},                  // Preparedness
    {29,      1, eImage_collectables_small, 0, eString_AchievementNotPyramidTitle, eString_AchievementNotPyramidDesc,    0},                      // It's not a pyramid but...
    {30,      1, eImage_collectables_small, 0, eString_AchievementNutritionSnobTitle, eString_AchievementNutritionSnobDesc,   25},                // Nutrition snob
    {31,      1, eImage_collectables_small, 0, eString_AchievementAntTerminatorTitle, eString_AchievementAntTerminatorDesc,   50},                // Ant Terminator
    {32,      1, eImage_collectables_small, 0, eString_AchievementSpoonSugarTitle, eString_AchievementSpoonSugarDesc,    0},                      // A spoon full of sugar
    {33,      1, eImage_collectables_small, 0, eString_AchievementNotVirusTitle, eString_AchievementNotVirusDesc,    0},                          // Not just a virus
    {34,      1, eImage_collectables_small, 0, eString_AchievementGravelyIllTitle, eString_AchievementGravelyIllDesc,    0},                      // Gravely ill
    {35,      1, eImage_collectables_small, 0, eString_AchievementHicTitle, eString_AchievementHicDesc,    0},                                    // Hic
    {36,      1, eImage_collectables_small, 0, eString_AchievementFishTycoonTitle, eString_AchievementFishTycoonDesc,    0},                      // Fish Tycoon
    {37,      1, eImage_collectables_small, 0, eString_AchievementPlantTycoonTitle, eString_AchievementPlantTycoonDesc,    0},                    // Plant Tycoon
    {38,      1, eImage_collectables_small, 0, eString_AchievementDreamingIsolaTitle, eString_AchievementDreamingIsolaDesc,    0},                // Art
    {39,      1, eImage_collectables_small, 0, eString_AchievementCoolPoolTitle, eString_AchievementCoolPoolDesc,    0},                          // Staying cool in the pool
    {40,      1, eImage_collectables_small, 0, eString_AchievementFunHouseTitle, eString_AchievementFunHouseDesc,    0},                          // A fun house!
    {41,      1, eImage_collectables_small, 0, eString_AchievementLetsDanceTitle, eString_AchievementLetsDanceDesc,    0},                        // Let's dance
    {42,      1, eImage_collectables_small, 0, eString_AchievementTimeToQTitle, eString_AchievementTimeToQDesc,    0},                            // Time to Q
    {43,     10, eImage_collectables_small, 0, eString_AchievementTrickTitle, eString_AchievementTrickDesc,    0},                                // Trick
    {44,     10, eImage_collectables_small, 0, eString_AchievementTreatTitle, eString_AchievementTreatDesc,    0},                                // Treat
    {45,      1, eImage_collectables_small, 0, eString_AchievementNoThrowingTitle, eString_AchievementNoThrowingDesc,    0},                      // No throwing!
    {46,      1, eImage_collectables_small, 0, eString_AchievementTearingBooksTitle, eString_AchievementTearingBooksDesc,    0},                  // No destroying!
    {47,      1, eImage_collectables_small, 0, eString_AchievementJumpingBedTitle, eString_AchievementJumpingBedDesc,    0},                      // No jumping on the bed!
    {48,      3, eImage_collectables_small, 0, eString_AchievementTightShipTitle, eString_AchievementTightShipDesc,  100},                        // Tight Ship
    {49,      1, eImage_collectables_small, 0, eString_AchievementMovinUpTitle, eString_AchievementMovinUpDesc,    0},                            // Movin' on up
    {50,      1, eImage_collectables_small, 0, eString_AchievementOfficeOverlordTitle, eString_AchievementOfficeOverlordDesc,    0},              // Office overlord
    {51,      1, eImage_collectables_small, 0, eString_AchievementCookinCaptainTitle, eString_AchievementCookinCaptainDesc,    0},                // Cooking captain
    {52,      1, eImage_collectables_small, 0, eString_AchievementWorkshopWarrierTitle, eString_AchievementWorkshopWarrierDesc,    0},            // Workshop warrior
    {53,      1, eImage_collectables_small, 0, eString_AchievementBuildingFutureTitle, eString_AchievementBuildingFutureDesc,    0},              // Building for the future
    {54,     10, eImage_collectables_small, 0, eString_AchievementDreamKitchenTitle, eString_AchievementDreamKitchenDesc,    0},                  // The dream kitchen
    {55,     10, eImage_collectables_small, 0, eString_AchievementOfficeFutureTitle, eString_AchievementOfficeFutureDesc,    0},                  // Office of the future
    {56,     10, eImage_collectables_small, 0, eString_AchievementWorkshopWondersTitle, eString_AchievementWorkshopWondersDesc,    0},            // Workshop of wonders
    {57,      1, eImage_collectables_small, 0, eString_AchievementOldHouseTitle, eString_AchievementOldHouseDesc,    0},                          // This old house
    {58,     10, eImage_collectables_small, 0, eString_AchievementHandymanTitle, eString_AchievementHandymanDesc,    0},                          // Handyman
    {59,     10, eImage_collectables_small, 0, eString_AchievementSockCollectorTitle, eString_AchievementSockCollectorDesc,    0},                // Sock collector
    {60,     50, eImage_collectables_small, 0, eString_AchievementSockMarketTitle, eString_AchievementSockMarketDesc,    0},                      // The sock market
    {61,    100, eImage_collectables_small, 0, eString_AchievementSockStormTitle, eString_AchievementSockStormDesc,    0},                        // A perfect sock storm
    {62,     10, eImage_collectables_small, 0, eString_AchievementWrappersTitle, eString_AchievementWrappersDesc,    0},                          // Wrappers!
    {63,     50, eImage_collectables_small, 0, eString_AchievementWrapAttackTitle, eString_AchievementWrapAttackDesc,    0},                      // Wrap attack
    {64,    100, eImage_collectables_small, 0, eString_AchievementWrappersWrapUpTitle, eString_AchievementWrappersWrapUpDesc,    0},              // The wrappers wrap-up
    {65,     10, eImage_collectables_small, 0, eString_AchievementSeeSpotTitle, eString_AchievementSeeSpotDesc,    0},                            // See spot? Run!
    {66,     50, eImage_collectables_small, 0, eString_AchievementSpottyBehaviorTitle, eString_AchievementSpottyBehaviorDesc,    0},              // Spotty behavior
    {67,    100, eImage_collectables_small, 0, eString_AchievementSirSpotTitle, eString_AchievementSirSpotDesc,    0},                            // Sir spot-a-lot!
    {68,     10, eImage_collectables_small, 0, eString_AchievementWeedPickerTitle, eString_AchievementWeedPickerDesc,    0},                      // Weed picker
    {69,     50, eImage_collectables_small, 0, eString_AchievementWeedWackerTitle, eString_AchievementWeedWackerDesc,    0},                      // Weed whacker
    {70,    100, eImage_collectables_small, 0, eString_AchievementWeedDecimatorTitle, eString_AchievementWeedDecimatorDesc,    0},                // Weed obliterator
    {71,      1, eImage_collectables_small, 0, eString_AchievementSpringCleaningTitle, eString_AchievementSpringCleaningDesc,    0},              // Spring cleaning
    {72,      1, eImage_collectables_small, 0, eString_AchievementOrderGardenTitle, eString_AchievementOrderGardenDesc,    0},                    // Order in the yard
    {73,      1, eImage_collectables_small, 0, eString_AchievementHomeGardenTitle, eString_AchievementHomeGardenDesc,    0},                      // A gleaming estate
    {74,     12, eImage_collectables_small, 0, eString_AchievementInsectsTitle, eString_AchievementInsectsDesc,    0},                            // Entomologist
    {75,     12, eImage_collectables_small, 0, eString_AchievementNutsTitle, eString_AchievementNutsDesc,    0},                                  // Botanist
    {76,     12, eImage_collectables_small, 0, eString_AchievementFossilTitle, eString_AchievementFossilDesc,    0},                              // Raptor hunter
    {77,      3, eImage_collectables_small, 0, eString_AchievementMasterCollectorTitle, eString_AchievementMasterCollectorDesc,    0},            // Master collector
    {78,      5, eImage_collectables_small, 0, eString_AchievementRecyclerTitle, eString_AchievementRecyclerDesc,    0},                          // Recycler
    {79,     15, eImage_collectables_small, 0, eString_AchievementSuperRecyclerTitle, eString_AchievementSuperRecyclerDesc,    0},                // Super recycler
    {80,      5, eImage_collectables_small, 0, eString_AchievementMonetizerTitle, eString_AchievementMonetizerDesc,    0},                        // Monetizer
    {81,     15, eImage_collectables_small, 0, eString_AchievementSuperMonetizerTitle, eString_AchievementSuperMonetizerDesc,    0},              // Super monetizer
    {82,      5, eImage_collectables_small, 0, eString_AchievementSuperSellerTitle, eString_AchievementSuperSellerDesc,    0},                    // Super seller
    {83,     15, eImage_collectables_small, 0, eString_AchievementSuperDuperSellerTitle, eString_AchievementSuperDuperSellerDesc,    0},          // Super duper seller
    {84,     10, eImage_collectables_small, 0, eString_AchievementAchievementCollectorTitle, eString_AchievementAchievementCollectorDesc,    0},  // Goal collector
    {85,      1, eImage_collectables_small, 0, eString_AchievementStartingOutTitle, eString_AchievementStartingOutDesc,    0},                    // Starting out
    {86,      1, eImage_collectables_small, 0, eString_AchievementAllWheelsTitle, eString_AchievementAllWheelsDesc,    0},                        // All the wheels turning
    {87,      1, eImage_collectables_small, 0, eString_AchievementLessonsLifeTitle, eString_AchievementLessonsLifeDesc,    0},                    // Lessons of life
    {88,      1, eImage_collectables_small, 0, eString_AchievementMidlifeTitle, eString_AchievementMidlifeDesc,    0},                            // Midlife
    {89,      1, eImage_collectables_small, 0, eString_AchievementWiseTitle, eString_AchievementWiseDesc,    0},                                  // Wise
    {90,     10, eImage_collectables_small, 0, eString_AchievementOverAchieverTitle, eString_AchievementOverAchieverDesc,    0},                  // Overachiever
    {91,     25, eImage_collectables_small, 0, eString_AchievementUnachievableTitle, eString_AchievementUnachievableDesc,    0},                  // Unachievable
    {92,     50, eImage_collectables_small, 0, eString_AchievementImpossibleDreamTitle, eString_AchievementImpossibleDreamDesc,    0},            // The impossible dream
};

// These goals count unlocks of other goals and need 10, 25 and 50 of them. Unlock adds 1 to each
// of them per unlocked goal.
constexpr int kOverachieverGoals[] = {90, 91, 92};
// Inclusive range of ten ids, 74 to 83, which matches the target of 10 in row 84: the whole range
// has to be unlocked. Changing either end means changing that target too.
constexpr int kCollectingFirst = 74;
constexpr int kCollectingLast = 83;
// Lies just outside the range above, so unlocking it does not add to its own count.
constexpr int kGoalCollector = 84;

// Sparkles of the popup: three rounds of three, each x drawn over 298 pixels.
constexpr int kSparkleKind = 2;
constexpr int kSparkleRounds = 3;
// The columns stand 298 apart, the same as the spread, so the three bands join without a gap: 75,
// 373 and 671, ending near 969. That covers nearly all of the panel, which runs from 75 to 974.
constexpr int kSparkleColumns[] = {75, 373, 671};
constexpr int kSparkleSpread = 298;
// The sparkle band starts at 492 and is 60 high, so it roughly covers the panel background, which
// DrawPanel puts 24 above kPanelTop, at 498.
constexpr int kSparkleTop = 492;
constexpr int kSparkleHeight = 60;

// The panel.
constexpr int kPanelLeft = 75;
// Reference line for the texts and boxes, not the top edge of the background; see the shift of 24
// in DrawPanel.
constexpr int kPanelTop = 522;
constexpr int kPanelImage = eImage_OrangeDlgTileGrid_292;
constexpr int kPanelWidth = 899;
constexpr int kPanelHeight = 60;
constexpr int kBoxImage = eImage_achievement_box;
constexpr int kCompleteBoxImage = eImage_achievement_complete_box;
constexpr int kProgressBoxImage = eImage_achievement_progress_box;
constexpr int kRewardString = eString_GoalAward;
constexpr int kCompletedString = eString_COMPLETED;
constexpr int kProgressString = eString_XofY;
// Width in pixels of a bar at 100 percent; DrawPanel scales it by the percentage.
constexpr int kBarWidth = 222;
constexpr uint32_t kBarColour = kivPackColour(216, 120, 10, 255);


// Runs at compile time. Besides the ids it checks that title and description strings alternate in
// the string list, so that row i uses the first title plus 2 * i: row 10 must sit 20 after row 0.
// The goal must be at least 1 because GetPercentComplete divides by it. If kCount grew without a
// new row, the extra row would be all zeros and fail here.
constexpr bool DefsAreInIdOrder() {
    for (int i = 0; i < theAchievements::kCount; ++i) {
        const AchievementDef& d = kDefs[i];
        if (d.id != i || d.goal < 1 || d.title != eString_AchievementGettinPaidTitle + 2 * i || d.description != eString_AchievementGettinPaidDesc + 2 * i) return false;
    }
    return true;
}
// A misplaced row stops the build instead of quietly crediting the wrong goal at run time.
static_assert(DefsAreInIdOrder(), "goal table rows must follow the ids");

// Progress that cannot overflow: the earnings goals get whole balances added.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    // The sum is made in 64 bits because signed 32-bit overflow is undefined in C++. With a at
    // 2147483647 and b at 1 the result stays 2147483647 rather than turning negative, which would
    // put a goal out of reach.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > INT32_MAX) return INT32_MAX;
    // Reached only with negative amounts, which AddProgress accepts as well.
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(sum);
}

// Horizontal shift for screens wider than the base width. Without a game state, or at the base
// width or below, the popup keeps its unshifted coordinates.
int ScreenOffsetX() {
    theGameState* state = theGameState::Peek();
    if (!state || state->GetWidth() <= theGameState::kWidth) return 0;
    return state->GetScreenOffsetX();
}

// Used for the description, reward and progress lines; titles and the completed mark are drawn
// without naming a font.
kivFont* SmallFont() { return theStringTable::Font(eFont::Bold24); }

}  // namespace

// =================================================================================

const AchievementDef& theAchievements::GetDef(int id) { return kDefs[IsId(id) ? id : 0]; }

// The single instance is built on the first call. The hooks call this each time they run, so they
// need to capture nothing.
theAchievements& theAchievements::Get() {
    static theAchievements achievements;
    return achievements;
}

// Hands the game state and the subsystem links the callbacks that lead here. Until it has run,
// progress reported through the links does not reach this object. The load and save hooks drop the
// bool result, so only the check hook passes a verdict on a block back to the caller.
void theAchievements::ConnectToGame() {
    theGameState::FamilyPartHooks hooks;
    hooks.reset = [] { Get().Reset(); };
    hooks.check = [](std::span<const uint8_t> b) { return Check(b); };
    hooks.load = [](std::span<const uint8_t> b) { Get().Load(b); };
    hooks.save = [](std::span<uint8_t> b) { Get().Save(b); };
    // Leaving a family settles what its queue still owes, while the account to be credited is
    // still the current one.
    hooks.leave = [] { Get().PayQueuedRewardsSilently(); };
    theGameState::SetPartHooks(eFamilyPart_Achievements, std::move(hooks));
    theSubsystemLinks& links = theSubsystemLinks::Get();
    links.addAchievementProgress = [](int id, int amount) { Get().AddProgress(id, amount); };
    links.resetAchievementProgress = [](int id) { Get().ResetProgress(id); };
}

// Empty slots hold -1 because 0 is a valid id; a queue left at zero would look like goal 0 waiting
// in each slot.
theAchievements::theAchievements() {
    for (int32_t& q : m_queue) q = -1;
}

// Defined here, where the header of kivTiledBackground is included, because deleting the owned
// background needs the complete type.
theAchievements::~theAchievements() = default;

// ---- Progress ---------------------------------------------------------------------

void theAchievements::AddProgress(int id, int amount) {
    // Unknown ids are dropped, and an unlocked goal no longer changes, so its progress stays at
    // the value that unlocked it. Goal 0 standing at 90 and given 25 ends at 115, above its target
    // of 100, and is not trimmed.
    if (!IsId(id) || m_entries[id].unlocked) return;
    State& e = m_entries[id];
    e.progress = SaturatingAdd(e.progress, amount);
    if (e.progress >= kDefs[id].goal) Unlock(id);
}

// The unlocked flag makes this a one-time step: a second call for the same id returns before
// anything is queued or paid. The flag must be set before the counting goals are advanced below,
// because that can lead back into this method.
void theAchievements::Unlock(int id) {
    if (!IsId(id) || m_entries[id].unlocked) return;
    PushPending(id);
    m_entries[id].unlocked = 1;
    m_entries[id].unlockTime = theGameClock::Get().Now();
    // May recurse. On the tenth unlock goal 90 reaches its target and unlocks inside this loop;
    // the inner call finds 90 already unlocked, adds 1 to 91 and 92, and the outer loop then adds
    // its own 1. Both end at 11, so the counting goals count as unlocks themselves.
    for (int goal : kOverachieverGoals) AddProgress(goal, 1);
    if (id >= kCollectingFirst && id <= kCollectingLast) AddProgress(kGoalCollector, 1);
}

// Applies to locked goals only, for goals whose count has to start over; one already earned keeps
// its progress and its flag.
void theAchievements::ResetProgress(int id) {
    if (IsId(id) && !m_entries[id].unlocked) m_entries[id].progress = 0;
}

bool theAchievements::IsUnlocked(int id) const { return IsId(id) && m_entries[id].unlocked != 0; }

// Whole percent, rounded down: 99999 of 100000 gives 99, so a goal just short of its target does
// not read as complete. Negative progress gives 0. The product is taken in 64 bits because
// progress above 21474836 times 100 would overflow 32 bits.
int theAchievements::GetPercentComplete(int id) const {
    if (!IsId(id)) return 0;
    const State& e = m_entries[id];
    if (e.unlocked) return 100;
    if (e.progress < 1) return 0;
    return static_cast<int>(static_cast<int64_t>(e.progress) * 100 / kDefs[id].goal);
}

int theAchievements::GetProgress(int id) const { return IsId(id) ? m_entries[id].progress : 0; }

// Game clock time stamped by Unlock, and 0 for an unknown id. Ask IsUnlocked first, since the
// value means something only for an unlocked goal.
uint32_t theAchievements::GetUnlockTime(int id) const { return IsId(id) ? m_entries[id].unlockTime : 0; }

// A table reward of 0 stands for the default, not for no reward: goal 0 pays kDefaultReward while
// goal 27 pays its own 250. Only an unknown id yields 0.
int theAchievements::GetReward(int id) {
    if (!IsId(id)) return 0;
    return kDefs[id].reward == 0 ? kDefaultReward : kDefs[id].reward;
}

// ---- Lifecycle and block ------------------------------------------------------------

void theAchievements::Reset() {
    m_showing = 0;
    for (State& e : m_entries) {
        e.unlocked = 0;
        e.progress = 0;
    }
    std::memset(m_tail, 0, sizeof m_tail);
    // Empties the queue without paying it. Callers that want the rewards credited must run
    // PayQueuedRews first, as the leave hook does through its silent variant.
    ClearPending();
}

// One routine serves both directions: with a reader stream it fills saved from the block, with a
// writer stream it puts saved into the block. Reading and writing therefore cannot drift apart in
// layout. An entry takes 12 bytes: 1 for the flag, 3 of padding, 4 for the progress and 4 for the
// time.
void theAchievements::Transfer(kivRecordStream& s, Saved& saved) {
    for (State& e : saved.entries) {
        s.U8(e.unlocked);
        // Other code treats any nonzero flag as unlocked, so a value such as 7 is taken as a sign
        // of a damaged block and not as a yes.
        s.Check(e.unlocked <= 1, "goal unlocked flag is not 0 or 1");
        s.Padding(3);
        s.I32(e.progress);
        s.U32(e.unlockTime);
    }
    // Ties the stream position to the layout constants, so a changed entry size or count shows up
    // as an error instead of shifting the bytes after it.
    s.Expect(kUsedBytes, "goal entries do not end where the layout says");
    // The bytes behind the entries are not interpreted. They are kept from Load to Save so that
    // rewriting a block preserves them; Reset sets them to zero.
    s.Bytes(saved.tail, sizeof saved.tail);
    s.Expect(kBlockSize, "goal block does not end where the layout says");
}

// On failure out may already be partly filled, which is why callers pass a scratch object and not
// the live state. A block of the wrong size is refused before a stream is made for it, and without
// a log line.
bool theAchievements::Decode(std::span<const uint8_t> block, Saved& out) {
    if (block.size() != kBlockSize) return false;
    kivRecordStream s = kivRecordStream::Reader(block.data(), block.size());
    Transfer(s, out);
    if (!s.Ok()) kivLog::Write("Goals block rejected: %s", s.Error());
    return s.Ok();
}

// A trial decode into a temporary, so a block can be judged without touching the current goals or
// the queue.
bool theAchievements::Check(std::span<const uint8_t> block) {
    auto saved = std::make_unique<Saved>();
    return Decode(block, *saved);
}

// All or nothing: the live entries are replaced only after the whole block has decoded, and a
// refused block leaves goals, tail and queue as they were.
bool theAchievements::Load(std::span<const uint8_t> block) {
    auto saved = std::make_unique<Saved>();
    if (!Decode(block, *saved)) return false;
    // Waiting popups belong to the state being replaced. Kept, they would show and pay goals that
    // the loaded entries may not have unlocked.
    ClearPending();
    std::memcpy(m_entries, saved->entries, sizeof m_entries);
    std::memcpy(m_tail, saved->tail, sizeof m_tail);
    return true;
}

// Works on a copy because Transfer takes a Saved it may modify. Neither the popup queue nor its
// paid marks are written.
bool theAchievements::Save(std::span<uint8_t> block) {
    if (block.size() != kBlockSize) {
        kivLog::Write("Goals block has %zu bytes, not %zu", block.size(), kBlockSize);
        return false;
    }
    auto saved = std::make_unique<Saved>();
    std::memcpy(saved->entries, m_entries, sizeof m_entries);
    std::memcpy(saved->tail, m_tail, sizeof m_tail);
    kivRecordStream s = kivRecordStream::Writer(block.data(), block.size());
    Transfer(s, *saved);
    return s.Ok();
}

// ---- Queue ---------------------------------------------------------------------------

void theAchievements::Pay(int id) { theBankAccount::Get().AddMoney(static_cast<float>(GetReward(id)), false); }

// Takes the first free slot, so goals show in the order they were unlocked and the used slots stay
// packed at the front. PayQueuedRewards and UpdatePopup rely on that, as both take the first -1
// for the end. The slot starts unpaid.
void theAchievements::PushPending(int id) {
    for (int i = 0; i < kCount; ++i) {
        if (m_queue[i] != -1) continue;
        m_queue[i] = id;
        m_paid[i] = 0;
        return;
    }
    // No popup for it, but the goal has been earned all the same.
    kivLog::Write("Goals: popup queue full, goal %d paid without a popup", id);
    Pay(id);
}

// Removes the head by moving the rest one slot forward: 5, 8, -1 becomes 8, -1, -1. The paid marks
// must move along with the ids, or a goal would inherit its neighbour's mark and be paid twice or
// not at all. Returns -1 if the queue was empty.
int theAchievements::PopPending() {
    const int head = m_queue[0];
    for (int i = 0; i + 1 < kCount; ++i) {
        m_queue[i] = m_queue[i + 1];
        m_paid[i] = m_paid[i + 1];
    }
    m_queue[kCount - 1] = -1;
    m_paid[kCount - 1] = 0;
    return head;
}

// Credits the waiting goals at once but leaves them queued, so their popups can still appear. The
// mark set here makes StartPopup skip the payment later, and makes a repeated call harmless.
void theAchievements::PayQueuedRewards() {
    for (int i = 0; i < kCount && m_queue[i] != -1; ++i) {
        if (m_paid[i]) continue;
        Pay(m_queue[i]);
        m_paid[i] = 1;
    }
}

// Pays with the catching-up state switched on, then puts back the earlier value, so a caller that
// was already catching up stays in that state. Without a game state the rewards are still paid.
void theAchievements::PayQueuedRewardsSilently() {
    theGameState* state = theGameState::Peek();
    const bool wasCatchingUp = state && state->IsCatchingUp();
    if (state) state->SetCatchingUp(true);
    PayQueuedRewards();
    if (state) state->SetCatchingUp(wasCatchingUp);
}

// Resetting the duration as well matters: a leftover value would make UpdatePopup treat the next
// queued goal as already started, skipping its sound and its payment.
void theAchievements::ClearPending() {
    m_duration = 0;
    for (int i = 0; i < kCount; ++i) {
        m_queue[i] = -1;
        m_paid[i] = 0;
    }
}

// A result of -1 means either an empty slot or an index out of range.
int theAchievements::GetPending(int index) const { return index >= 0 && index < kCount ? m_queue[index] : -1; }

// ---- Popup --------------------------------------------------------------------------

void theAchievements::UpdatePopup() {
    // Meant to run once per frame, as each call advances the time by kFrameMs. A duration of 0
    // means that the head of the queue has not started yet; otherwise its popup is running.
    if (m_queue[0] == -1) {
        m_duration = 0;
        m_showing = 0;
        return;
    }
    m_showing = 1;
    // Refreshed before StartPopup, whose sparkles are placed with it, and on later frames so that
    // the panel follows a change of screen width.
    m_offsetX = ScreenOffsetX();
    m_elapsed += kFrameMs;
    // StartPopup sets the elapsed time back to 0, so the frame just added does not shorten the new
    // popup.
    if (m_duration == 0) return StartPopup(m_queue[0]);
    if (m_elapsed <= m_duration) return;
    // The finished goal leaves the queue only now, because DrawPopup reads the head for as long as
    // the popup is visible. The next goal starts on the following call, leaving one update with
    // nothing showing.
    PopPending();
    m_duration = 0;
    m_showing = 0;
}

// Expects id to be the head of the queue, since the payment is recorded in slot 0. A goal already
// paid by PayQueuedRewards still gets its sound and sparkles, but no second payment.
void theAchievements::StartPopup(int id) {
    m_duration = kPopupMs;
    m_elapsed = 0;
    theSubsystemLinks::PlaySound(kPopupSound);
    if (!m_paid[0]) {
        Pay(id);
        m_paid[0] = 1;
    }
    Sparkles();
}

// Scatters nine sparkles, three in each column, so that chance cannot crowd them all at one end of
// the panel.
void theAchievements::Sparkles() {
    for (int round = 0; round < kSparkleRounds; ++round) {
        for (int column : kSparkleColumns) {
            const int x = m_offsetX + column + RandomInt(kSparkleSpread);
            const int y = kSparkleTop + RandomInt(kSparkleHeight);
            // The effect is optional: when nothing is linked the sparkles are skipped and the
            // popup goes on without them.
            if (const auto& sparkle = theSubsystemLinks::Get().floatOnScreen) sparkle(kSparkleKind, x, y);
        }
    }
}

// Fully opaque from the start, then a linear fade over the last kFadeMs: with half of that time
// left the result is 0.5. The first test also keeps the unsigned subtraction from wrapping round
// to a huge remaining time.
float theAchievements::GetPopupAlpha() const {
    if (m_elapsed > m_duration) return 0.0f;
    const uint32_t left = m_duration - m_elapsed;
    return left < kFadeMs ? static_cast<float>(left) / static_cast<float>(kFadeMs) : 1.0f;
}

void theAchievements::DrawPopup() {
    // The queue is tested as well as the flag because Load can empty it while m_showing is still
    // set, up to the next UpdatePopup; DrawPanel would then get -1.
    if (m_showing && m_queue[0] != -1) DrawPanel(m_offsetX + kPanelLeft, kPanelTop, m_queue[0], true, GetPopupAlpha());
}

// Only drops the cached tiles; the next popup drawn builds them again.
void theAchievements::ReleasePanelBackground() { m_panelBackground.reset(); }

// With a background this is the popup: tinted text that fades with alpha, plus a reward line.
// Without one it draws a box chosen by the unlocked state, uses the default text colour and
// ignores alpha.
void theAchievements::DrawPanel(int x, int y, int id, bool withBackground, float alpha) {
    kivScreen* screen = kivScreen::GetInstance();
    theImageTable* images = theImageTable::GetInstance();
    if (!screen || !images) return;
    uint32_t textColour = kivColour_Default;
    if (withBackground) {
        // Built on first use and kept, so the tiles are not assembled anew each frame.
        if (!m_panelBackground)
            m_panelBackground = std::make_unique<kivTiledBackground>(images->GetImageGrid(kPanelImage), kPanelWidth,
                                                                     kPanelHeight);
        // Drawn at 70 percent of the popup's opacity, so the scene shows through while the text
        // stays stronger.
        m_panelBackground->Draw(x, y - 24, alpha * 0.7f);
        // Turns 0.0 to 1.0 into a colour byte, 0.5 becoming 127; the next line keeps it at 1 or
        // more.
        uint32_t a = static_cast<uint32_t>(alpha * 255.0f);
        textColour = kivPackColour(5, 76, 128, a < 1 ? 1 : a);
    } else {
        images->DrawImage(IsUnlocked(id) ? kCompleteBoxImage : kBoxImage, x + 8, y, 1.0f, 100);
    }
    // An unknown id leaves an empty box or background, and the table and entries below are not
    // indexed with it.
    if (!IsId(id)) return;
    kivFont* small = SmallFont();
    const AchievementDef& def = kDefs[id];
    screen->DrawTextCentred(theStringTable::GetString(def.title), x + 367, y + 4, textColour);
    screen->DrawTextCentred(theStringTable::GetString(def.description), x + 367, y + 33, textColour, small);
    char text[256];
    if (withBackground) {
        FormatNumberText(text, sizeof text, theStringTable::GetString(kRewardString), GetReward(id));
        screen->DrawTextCentred(text, x + 367, y + 55, textColour, small);
    }
    // Popups end here, since a queued goal is already unlocked; the progress box and bar are for
    // locked goals in the plain view.
    if (IsUnlocked(id)) {
        screen->DrawTextCentred(theStringTable::GetString(kCompletedString), x + 791, y + 18, textColour);
        return;
    }
    // A goal reached in a single step has no partial progress to show.
    if (def.goal < 2) return;
    images->DrawImage(kProgressBoxImage, x + 680, y + 14, 1.0f, 100);
    const int percent = GetPercentComplete(id);
    if (percent > 0) {
        // Whole-number scaling of the 222 pixel bar: 45 percent gives 9990 / 100, so 99 pixels.
        // The multiplication comes first, because dividing first would turn anything below 100
        // percent into 0.
        const kivRect bar = {x + 682, y + 16, x + 682 + percent * kBarWidth / 100, y + 16 + 25};
        screen->FillRectColour(bar, kBarColour);
    }
    // The text takes two numbers; each pass fills the first conversion left.
    char once[256];
    FormatNumberText(once, sizeof once, theStringTable::GetString(kProgressString), m_entries[id].progress);
    // The order of the passes fixes the meaning: progress goes in first and the target second, as
    // in 3 of 10. The second pass uses the first result as its format, which is why it needs a
    // buffer of its own.
    FormatNumberText(text, sizeof text, once, def.goal);
    screen->DrawTextCentred(text, x + 793, y + 18, kivColour_White, small);
}
