/*
 * Uses up a consumable on a villager by finding its row in a table and running that row's steps
 * one after another. A step is a function pointer with a few numbers; the functions in namespace
 * run do the work, and like-named constexpr factories let the table read as plain words. Some
 * steps change a meter at once, others push commands for the villager to carry out, so the order
 * within a row matters. One Use object travels through the row: its stopped flag ends the row
 * early, and its usedUp flag becomes Apply's answer.
 */
#include "villagers/CItemEffects.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "activities/theActivityIds.h"
#include "core/theAchievements.h"
#include "engine/kivRandom.h"
#include "engine/kivStepList.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CFurnitureManager.h"
#include "world/SpotCodes.h"
#include "world/theItemIds.h"

namespace {

// Ages are counted in units, 20 to a year as the oldest-age record in the life simulation reckons
// them, so 280 is 14 years.
constexpr int kAdultAge = 280;
constexpr int kAdultsMask = 6;  // PickRandomVillager: adults of either gender
constexpr int kWeatherPlaceX = 1539, kWeatherPlaceY = 208;
constexpr int kWeatherWalkSpeed = 240;

// One item being used: the villager it was pressed on and how the use ends.
struct Use {
    // Both references are borrowed from Apply's caller, so a Use must not outlive that call.
    CVillager& v;
    const CItemEffects::Gloves& gloves;
    // Starts true, so a row that says nothing about it consumes the item; NeedsSpotNear is the
    // step that can change it.
    bool usedUp = true;
    // Ending the row does not touch usedUp: a magazine read in the wrong career stops here and is
    // consumed all the same.
    bool stopped = false;  // a step ended the row
};

// Declared ahead because the types refer to each other in a circle: a Program holds steps by
// value, and a Step points to Outcomes made of programs. The pointer breaks the circle; a Step
// holding its Outcomes by value could not be laid out.
struct Step;

using Program = kivStepList<Step, 8>;      // a row's steps
using Outcomes = kivStepList<Program, 5>;  // programs of which one draw r(count) runs one

// One step of an item's row: what it does and its numbers (see the steps below).
struct Step {
    // Run calls this without a test, so a default-made Step must not end up inside a program's
    // counted items.
    void (*run)(Use& use, const Step& step) = nullptr;
    // What the three numbers mean depends on the function: Draw(s.a, s.b) reads a base and a
    // spread, while Mostly reads a chance and two activities.
    int a = 0, b = 0, c = 0;
    const char* name = nullptr;      // an animation
    const Outcomes* luck = nullptr;  // the programs one draw chooses between
};
// Builds a row's program from its steps, in the order written. The list has 8 places; the longest
// rows, such as the energy drink's, fill 7.
template <class... S>
constexpr Program Steps(S... steps) {
    return MakeStepList<Program>(steps...);
}
// The list has 5 places, which the imported candy's five programs fill.
template <class... P>
constexpr Outcomes OneOf(P... programs) {
    return MakeStepList<Outcomes>(programs...);
}

// The flag is tested before each step, so a step that sets stopped still finishes its own work.
// Luck calls this again with the same Use, so a stop inside a chosen program would end the outer
// row too.
void Run(Use& use, const Program& program) {
    for (int i = 0; i < program.count && !use.stopped; ++i) program.items[i].run(use, program.items[i]);
}

// base + r(spread); no draw when spread is 0.
int Draw(int base, int spread) { return spread ? base + RandomInt(spread) : base; }
// The cast suits the unsigned durations of the work and dance commands, so base must not be
// negative. Work(2, 3) asks for 2, 3 or 4 seconds.
uint32_t Seconds(int base, int spread) { return static_cast<uint32_t>(Draw(base, spread)); }

// A parameter of 0 is passed on as no parameter at all, so an activity that needs a real 0 has to
// be started directly on the villager.
void StartActivity(CVillager& v, int activity, int parameter = 0) {
    v.StartActivity(activity, parameter ? CActivityParam::FromInt(parameter) : CActivityParam::None());
}

// ---- What the steps do ------------------------------------------------------------------

namespace run {

// Without a sound bank the step is silent and the row goes on.
void Sound(Use&, const Step& s) {
    if (theSoundBank* sounds = theSoundBank::GetInstance()) sounds->Play(s.a);
}
// Queued, not played at once: the animation takes its turn among the villager's commands.
void Anim(Use& u, const Step& s) { u.v.PushPlayAnimByName(static_cast<uint32_t>(s.a), s.name, false, 1.0f); }
void Caption(Use& u, const Step& s) { u.v.SetCaptionFromString(s.a); }
// Comes before the pushing steps in a row, since a clear placed after them would throw away what
// the row itself had queued.
void Cleared(Use& u, const Step&) { u.v.ClearCommandQueue(false); }
// Closes rows whose last commands were pushed one by one, once the whole sequence is in the queue.
void StartQueue(Use& u, const Step&) { u.v.StartCommand(); }
void Start(Use& u, const Step& s) { StartActivity(u.v, s.a, s.b); }
// One draw from 0 to 99 decides. With a chance of 85, the draws 0..84 give the first activity and
// 85..99 the second. Below 50 the first is the rarer one: the chamomile extract's 25 makes the nap
// the exception and the bed the rule.
void Mostly(Use& u, const Step& s) { StartActivity(u.v, RandomInt(100) < s.a ? s.b : s.c); }

// Meters changed at once.
void Hunger(Use& u, const Step& s) { u.v.needs.AdjustHunger(s.a); }
// The no-cause value keeps a change made by an item apart from the starvation, disease and old-age
// causes that the upkeep reports.
void Health(Use& u, const Step& s) { u.v.needs.AdjustHealth(Draw(s.a, s.b), CVillagerNeeds::kNoCause); }
void Happiness(Use& u, const Step& s) { u.v.needs.AdjustHappiness(Draw(s.a, s.b)); }
void Energy(Use& u, const Step& s) { u.v.needs.AdjustEnergy(Draw(s.a, s.b)); }
// The minus is applied after the draw: EnergyDown(10, 20) takes 10 to 29 points. Writing
// Energy(-10, 20) instead would give anything from -10 to 9.
void EnergyDown(Use& u, const Step& s) { u.v.needs.AdjustEnergy(-Draw(s.a, s.b)); }
// Sets the level outright instead of adding to it. The 90 used by the imported candy is also the
// level at which an upkeep step resets the bladder.
void SetBladder(Use& u, const Step& s) { u.v.needs.SetBladder(s.a); }
void Disease(Use& u, const Step& s) { u.v.needs.StartDisease(s.a); }
// Both flags are cleared before the diseases are cured one by one. The list has to name every
// disease number, so a new disease must be added here to be covered.
void CureAll(Use& u, const Step&) {
    CVillagerNeeds& n = u.v.needs;
    n.proneA = n.proneB = 0;
    for (int d : {2, 5, 3, 1, 4, 0}) n.CureDisease(d);
}

// Queued behind the villager's commands.
void RaiseMood(Use& u, const Step& s) { u.v.PushRaiseMood(s.a); }
// The amount is drawn as the step runs, not when the command's turn comes, so the queue holds a
// fixed number.
void RaiseHealth(Use& u, const Step& s) { u.v.PushRaiseHealth(Draw(s.a, s.b)); }
void LowerEnergy(Use& u, const Step& s) { u.v.PushLowerEnergy(Draw(s.a, s.b)); }
void LowerDirtiness(Use& u, const Step& s) { u.v.PushLowerDirtiness(s.a); }
void Work(Use& u, const Step& s) { u.v.PushWork(Seconds(s.a, s.b)); }
void Dance(Use& u, const Step& s) { u.v.PushDance(Seconds(s.a, s.b)); }
// The height is drawn anew for every jump: Jumps(5, 0, 25) queues five jumps of 0 to 24. With a
// spread of 0, as in Jumps(2, -1), there is no draw and the -1 reaches the command unchanged.
void Jumps(Use& u, const Step& s) {
    for (int i = 0; i < s.a; ++i) u.v.PushJump(Draw(s.b, s.c));
}

// The household, the career, likes and luck.
void Achievement(Use&, const Step& s) { theAchievements::Get().AddProgress(s.a, 1); }
// Each praise after the nagging memory is cleared, so that none counts as nagging.
void PraiseThrice(Use& u, const Step&) {
    // The memory is wiped inside the loop, not once ahead of it, because the praise callback may
    // write to it again.
    for (int i = 0; i < 3; ++i) {
        u.v.needs.lastJudgedActivity = 0;
        u.v.needs.judgedRepeatCount = 0;
        // The callback must be set: calling an empty std::function throws.
        u.gloves.praise(u.v);
    }
}
// Unlike the praises, the scolds leave the nagging memory as it stands between calls.
void ScoldThrice(Use& u, const Step&) {
    for (int i = 0; i < 3; ++i) u.gloves.scold(u.v);
}
// With a job the villager celebrates with the household's first working partner.
void Courtship(Use& u, const Step&) {
    CVillager& v = u.v;
    // A jobless villager runs away, but stopped stays false, so the mood and happiness steps that
    // follow in the row still apply.
    if (!v.career.HasJob()) {
        StartActivity(v, eActivity_RunAway, eSayRunningAway);
        return;
    }
    CVillager* partner =
        v.identity.IsFemale() ? g_VillagerManager.FindWorkingMan() : g_VillagerManager.FindWorkingWoman();
    StartActivity(v, eActivity_CelebrateMarriage);
    // The villager celebrates even when no working partner is found.
    if (partner && partner != &v) {
        // The row's own clear emptied the user's queue alone, so the partner's has to be emptied
        // here before the celebration starts.
        partner->ClearCommandQueue(false);
        StartActivity(*partner, eActivity_CelebrateMarriage);
    }
}
// Any other career leaves the villager confused, and the rest of the row is skipped.
void InCareer(Use& u, const Step& s) {
    // Stands first in the magazine rows, so in the wrong career neither the clear nor the work
    // shifts are reached.
    if (u.v.career.GetCareerGroup() == s.a) return;
    StartActivity(u.v, eActivity_Confused, eConfused);
    u.stopped = true;
}
void WorkShifts(Use& u, const Step& s) {
    for (int i = 0; i < s.a; ++i) u.v.career.DoWorkShift(u.v, false, false);
}
// The work experience times four, never past the range a promotion is measured in.
void ExperienceTimesFour(Use& u, const Step&) {
    // The product is formed in 64 bits because four times a large 32-bit value can overflow:
    // 600,000,000 times 4 is already past the 32-bit limit. The clamp then brings it back into
    // range. A villager without a job ends with 0, whatever was stored.
    CCareer& c = u.v.career;
    c.experience = c.HasJob() ? static_cast<int32_t>(std::clamp<int64_t>(int64_t{c.experience} * 4, 0,
                                                                         CCareer::kPromotionExperience))
                              : 0;
}
void HouseholdStarts(Use&, const Step& s) {
    g_VillagerManager.StartActivityForHousehold(s.a, CVillagerManager::kNoLimit, CVillagerManager::kNoLimit, -1,
                                                nullptr, 0);
}
// Without a placed object offering the use spot near the villager's feet the item goes
// back to its slot.
void NeedsSpotNear(Use& u, const Step& s) {
    // The search sets usedUp and nothing else: the point it finds is dropped, and steps that ran
    // before it are not undone.
    const WorldPoint feet = u.v.GetFeetPos();
    FurnitureUsePoint point;
    u.usedUp = g_furnitureManager.FindUsePoint(s.a, feet.x, feet.y, point, true, 0, 0);
}
// An adult reads the story; a child hands the book to a random adult of the household.
void ReadAloud(Use& u, const Step&) {
    // An age of exactly 280 counts as adult here. A younger villager leads to a random pick, which
    // can come back null in a household without adults; the step then does nothing, though the row
    // still goes on to KidsListen.
    CVillager* reader =
        u.v.identity.age >= kAdultAge ? &u.v : g_VillagerManager.PickRandomVillager(kAdultsMask, -1, nullptr);
    if (!reader) return;
    reader->ClearCommandQueue(false);
    // Gives 4 or 5 points to whoever reads, so a child who hands the book over gets none from this
    // step.
    reader->needs.AdjustHappiness(4 + RandomInt(2));
    StartActivity(*reader, eActivity_TellStory);
}
void KidsListen(Use&, const Step& s) {
    g_VillagerManager.AddHappinessToEmptyHandedKids(s.a);
    g_VillagerManager.StartActivityForEmptyHandedKids(eActivity_ListenToStory);
}
// An empty first place removes nothing.
void ForgetFirstDislike(Use& u, const Step&) {
    const int32_t topic = u.v.dislikes.Get(0);
    if (topic != -1) u.v.dislikes.Remove(topic);
}
void LearnRandomTopic(Use& u, const Step&) {
    // Topics run from 0 to 99, and the pick does not look at what the villager already likes.
    const int32_t topic = RandomInt(100);
    u.v.likes.Add(topic);
    // Taken out of the dislikes as well, so that the new topic is not liked and disliked at once.
    u.v.dislikes.Remove(topic);
}
// Draws once, from 0 to count - 1, so the programs are equally likely. The pointer is used
// untested: only the Luck factory may make this step, since it fills it in.
void Luck(Use& u, const Step& s) { Run(u, s.luck->items[RandomInt(s.luck->count)]); }

// Bottled weather: opened at the weather place, a free spot near it or the point itself.
void Deploy(Use& u, const Step& s) {
    // The walk is pushed first, so the bend and the pose are queued to follow it at the weather
    // place.
    if (s.a)
        u.v.PushWalkToFreeSpotNear(kWeatherPlaceX, kWeatherPlaceY, 100, 100, kWeatherWalkSpeed, 0, false);
    else
        u.v.PushWalkTo(kWeatherPlaceX, kWeatherPlaceY, kWeatherWalkSpeed, 0);
    u.v.PushBend(1, 0);
    u.v.PushPose(3, 1);
}
void Puffs(Use& u, const Step& s) {
    for (int i = 0; i < s.b; ++i) {
        // Drawn in two statements because C++ leaves the order in which arguments are evaluated
        // open; this way the random sequence gives x before y with any compiler. Both offsets lie
        // between 0 and 29.
        const int dx = RandomInt(30);
        const int dy = RandomInt(30);
        u.v.PushSpawnEffectAtSelf(s.a, dx, dy);
    }
}
// Queued like the walk and the puffs, so the weather changes when the villager reaches this
// command, not when the item is pressed.
void Weather(Use& u, const Step& s) { u.v.PushSetWeather(s.a); }

}  // namespace run

// ---- The steps, as the rows write them --------------------------------------------------
// Meters without "Raise"/"Lower" change at once; Raise*, Lower*, Work, Dance and Jumps are
// queued. (base, spread) is base + r(spread).

constexpr Step Sound(int id) { return {run::Sound, id}; }
// Steps that take no numbers, or the same ones in several rows, are constants; the others are
// functions.
constexpr Step kDrink = Sound(eSound_Drinking);
constexpr Step kEat = Sound(eSound_Eating);
// The two zeros fill b and c so that the name lands in its own field. The Step keeps just the
// pointer, so the text must live as long as the table, as a string literal does.
constexpr Step Anim(const char* name, int seconds) { return {run::Anim, seconds, 0, 0, name}; }
constexpr Step kSavour = Anim("HeadUpEyeCloseE", 2);
constexpr Step kWave = Anim("WaveAtPlayer", 3);
constexpr Step Caption(int id) { return {run::Caption, id}; }
constexpr Step kCleared{run::Cleared};
constexpr Step kStartQueue{run::StartQueue};
constexpr Step Start(int activity, int parameter = 0) { return {run::Start, activity, parameter}; }
constexpr Step kRunAway = Start(eActivity_RunAway, eSayRunningAway);
// likely with chance % (one r(100)), else otherwise
constexpr Step Mostly(int chance, int likely, int otherwise) { return {run::Mostly, chance, likely, otherwise}; }

constexpr Step Hunger(int delta) { return {run::Hunger, delta}; }
// Leaving out the spread gives a fixed amount and uses up no random number.
constexpr Step Health(int base, int spread = 0) { return {run::Health, base, spread}; }
constexpr Step Happiness(int base, int spread = 0) { return {run::Happiness, base, spread}; }
constexpr Step Energy(int base, int spread) { return {run::Energy, base, spread}; }
constexpr Step EnergyDown(int base, int spread) { return {run::EnergyDown, base, spread}; }  // - (base + r)
constexpr Step SetBladder(int value) { return {run::SetBladder, value}; }
constexpr Step Disease(int n) { return {run::Disease, n}; }
constexpr Step kCureAll{run::CureAll};  // both infection flags and diseases 0..5

constexpr Step RaiseMood(int n) { return {run::RaiseMood, n}; }
constexpr Step RaiseHealth(int base, int spread = 0) { return {run::RaiseHealth, base, spread}; }
constexpr Step LowerEnergy(int base, int spread) { return {run::LowerEnergy, base, spread}; }
constexpr Step LowerDirtiness(int n) { return {run::LowerDirtiness, n}; }
constexpr Step Work(int base, int spread) { return {run::Work, base, spread}; }
constexpr Step Dance(int base, int spread) { return {run::Dance, base, spread}; }
// count jumps of base + r(spread) each; -1 is the villager's own height
constexpr Step Jumps(int count, int base, int spread = 0) { return {run::Jumps, count, base, spread}; }

constexpr Step Achievement(int id) { return {run::Achievement, id}; }
constexpr Step kPraiseThrice{run::PraiseThrice};
constexpr Step kScoldThrice{run::ScoldThrice};
constexpr Step kCourtship{run::Courtship};
constexpr Step InCareer(int group) { return {run::InCareer, group}; }
constexpr Step WorkShifts(int n) { return {run::WorkShifts, n}; }
constexpr Step kExperienceTimesFour{run::ExperienceTimesFour};
constexpr Step HouseholdStarts(int activity) { return {run::HouseholdStarts, activity}; }
constexpr Step NeedsSpotNear(int spot) { return {run::NeedsSpotNear, spot}; }
constexpr Step kReadAloud{run::ReadAloud};
constexpr Step KidsListen(int happiness) { return {run::KidsListen, happiness}; }
constexpr Step kForgetFirstDislike{run::ForgetFirstDislike};
constexpr Step kLearnRandomTopic{run::LearnRandomTopic};
// Keeps the address, so the argument has to be a constant at namespace scope; a temporary would be
// gone before the row is used, and its address could not go into a constexpr table.
constexpr Step Luck(const Outcomes& luck) { return {run::Luck, 0, 0, 0, nullptr, &luck}; }

// The flag becomes 1 or 0 in the step's first number: true walks to a free spot near the place,
// false to the exact point.
constexpr Step Deploy(bool nearThePlace) { return {run::Deploy, nearThePlace ? 1 : 0}; }
constexpr Step Puffs(int effect, int count) { return {run::Puffs, effect, count}; }  // effect objects at r(30), r(30)
constexpr Step Weather(int kind) { return {run::Weather, kind}; }

// ---- The items --------------------------------------------------------------------------

// The luck of the two odd sweets: one program per draw.
constexpr Outcomes kImportedCandyLuck = OneOf(Steps(Happiness(5, 8), Jumps(2, -1), kWave, kStartQueue),
                                              Steps(Happiness(-5), SetBladder(90), Start(eActivity_AnswerNatureCall)),
                                              Steps(Happiness(-5), kRunAway),
                                              Steps(Disease(5)),
                                              Steps(Health(20), kCureAll));
// Four programs give each a chance of 1 in 4, against 1 in 5 for the imported candy. A program
// added to either list shifts the odds of all the others.
constexpr Outcomes kDirtyCandyLuck = OneOf(Steps(Energy(2, 5), Jumps(2, -1), kWave, kStartQueue),
                                           Steps(LowerEnergy(30, 30)),
                                           Steps(kExperienceTimesFour),
                                           Steps(Disease(2)));

// The program is held by value, so the whole table is constant data that needs no set-up at run
// time.
struct ItemRow {
    int item;
    Program steps;
};
// Columns: item, then its steps in the order they happen.
constexpr ItemRow kItems[] = {
    {eItem_ChamomileDrink,
     Steps(kDrink, kCleared, kSavour, EnergyDown(10, 20), Mostly(85, eActivity_TakeNap, eActivity_SleepInBed))},
    {eItem_SleepingPills,
     Steps(kDrink, kCleared, kSavour, EnergyDown(10, 20), Mostly(85, eActivity_TakeNap, eActivity_SleepInBed))},
    {eItem_EnergyDrink, Steps(kDrink, kCleared, Hunger(-4), kSavour, Energy(40, 50), Jumps(5, 0, 25),
                              Mostly(85, eActivity_ExerciseOutdoors, eActivity_DoKungFu))},
    {eItem_PepPills, Steps(kDrink, kCleared, Hunger(-4), kSavour, Energy(40, 50), Jumps(5, 0, 25),
                           Mostly(85, eActivity_ExerciseOutdoors, eActivity_DoKungFu))},
    {eItem_MegaChamomileExtract, Steps(kDrink, Hunger(-7), kCleared, kSavour, LowerEnergy(30, 30),
                                       Mostly(25, eActivity_TakeNap, eActivity_SleepInBed))},
    {eItem_DeliciousCandy, Steps(kEat, Hunger(-2), Achievement(44), kSavour, Happiness(2, 2), kPraiseThrice)},
    {eItem_NaturalFruitCandy, Steps(kEat, Hunger(-2), Achievement(44), kSavour, Happiness(2, 3), kPraiseThrice)},
    {eItem_LicoriceCandy, Steps(kEat, Hunger(-2), Achievement(44), kSavour, Happiness(2, 3), kPraiseThrice)},
    {eItem_MintCandy, Steps(kEat, Hunger(-2), Achievement(44), kSavour, Happiness(2, 3), kPraiseThrice)},
    {eItem_CinnamonCandy, Steps(kEat, Hunger(-2), Achievement(44), kSavour, Happiness(2, 3), kPraiseThrice)},
    {eItem_SaltyCandy, Steps(kEat, Achievement(43), kScoldThrice)},
    {eItem_BloodOrange, Steps(kEat, kSavour, Hunger(-3), Health(2, 5), Happiness(2, 3), Energy(2, 5), kPraiseThrice)},
    {eItem_SweetMango, Steps(kEat, kSavour, Health(2, 5), Happiness(2, 5), Energy(2, 5), Hunger(-3), kPraiseThrice)},
    {eItem_PerfectBananas,
     Steps(kEat, kSavour, Health(2, 5), Happiness(2, 5), Energy(2, 5), Hunger(-3), kPraiseThrice)},
    {eItem_FragranceForMen, Steps(kCleared, kCourtship, RaiseMood(35), Happiness(1, 3))},
    {eItem_PerfumeForWomen, Steps(kCleared, kCourtship, RaiseMood(35), Happiness(1, 3))},
    {eItem_Multivitamins, Steps(kCleared, kEat, kSavour, RaiseMood(35), RaiseHealth(3, 5), Happiness(1, 3))},
    {eItem_HandGel, Steps(kCleared, Work(2, 3), RaiseMood(35), RaiseHealth(10), Happiness(1, 3))},
    {eItem_Sunscreen, Steps(kCleared, Work(2, 3), RaiseMood(25), Happiness(1, 3), Start(eActivity_ExerciseOutdoors))},
    {eItem_Towelette,
     Steps(kCleared, Work(2, 3), LowerDirtiness(15), Happiness(1, 3), Dance(5, 15), Jumps(3, 5, 10), kStartQueue)},
    {eItem_KitchenMagazine,
     Steps(InCareer(1), kCleared, WorkShifts(10), Happiness(8, 8), Jumps(2, -1), kWave, kStartQueue)},
    {eItem_OfficeMagazine,
     Steps(InCareer(2), kCleared, WorkShifts(10), Happiness(8, 8), Jumps(2, -1), kWave, kStartQueue)},
    {eItem_WorkshopMagazine,
     Steps(InCareer(3), kCleared, WorkShifts(10), Happiness(8, 8), Jumps(2, -1), kWave, kStartQueue)},
    {eItem_MovieTurtleAdventures, Steps(HouseholdStarts(eActivity_WatchTv), NeedsSpotNear(Code(eSpot::Television)))},
    {eItem_MovieLittleManUnderTheSea,
     Steps(HouseholdStarts(eActivity_WatchTv), NeedsSpotNear(Code(eSpot::Television)))},
    {eItem_MoviePluto, Steps(HouseholdStarts(eActivity_WatchTv), NeedsSpotNear(Code(eSpot::Television)))},
    {eItem_ImportedCandy, Steps(kCleared, Achievement(44), kEat, kSavour, Luck(kImportedCandyLuck))},
    {eItem_DirtyCandy, Steps(kCleared, Achievement(44), kEat, kSavour, Luck(kDirtyCandyLuck))},
    {eItem_BottledTropicalRain, Steps(kCleared, Caption(eString_DeployingBottledWeather), Happiness(1, 3), Deploy(true),
                                      Puffs(11, 4), Weather(3), kStartQueue)},
    {eItem_BottledTropicalSunshine, Steps(kCleared, Caption(eString_DeployingBottledWeather), Happiness(1, 3),
                                          Deploy(false), Puffs(7, 3), Weather(0), kStartQueue)},
    {eItem_FogInABottle, Steps(kCleared, Caption(eString_DeployingBottledWeather), Happiness(1, 3), Deploy(false),
                               Puffs(11, 3), Weather(4), kStartQueue)},
    {eItem_SnowInABottle, Steps(kCleared, Caption(eString_DeployingBottledWeather), Happiness(1, 3), Deploy(false),
                                Puffs(11, 3), Weather(5), kStartQueue)},
    {eItem_DesensitizationKit, Steps(kCleared, Happiness(1, 3), kForgetFirstDislike, Start(eActivity_StudyAtDesk))},
    {eItem_Encyclopedia, Steps(kCleared, Happiness(1, 3), kLearnRandomTopic, Start(eActivity_StudyAtDesk))},
    {eItem_StoryBook, Steps(kReadAloud, KidsListen(5))},
};

// Compares every pair once by starting j just after i. Find stops at the first match, so a second
// row for the same item would silently never run.
constexpr bool EachItemOnce() {
    for (size_t i = 0; i < std::size(kItems); ++i)
        for (size_t j = i + 1; j < std::size(kItems); ++j)
            if (kItems[i].item == kItems[j].item) return false;
    return true;
}
// Evaluated by the compiler, so a repeated item id stops the build.
static_assert(EachItemOnce(), "an item has one row");

// Searches from the top, which is enough for a short table used once per item press. The pointer
// leads into the constant table and stays valid; null means that the item has no row.
const ItemRow* Find(int item) {
    const auto row =
        std::find_if(std::begin(kItems), std::end(kItems), [item](const ItemRow& r) { return r.item == item; });
    return row == std::end(kItems) ? nullptr : row;
}

}  // namespace

// Runs on the caller's thread and returns when the row's steps are done, though the commands they
// pushed may still be waiting in the villager's queue.
bool CItemEffects::Apply(int item, CVillager& villager, const Gloves& gloves) {
    // The two flags keep their defaults, which is why an item without a row reports true.
    Use use{villager, gloves};
    if (const ItemRow* row = Find(item)) Run(use, row->steps);
    return use.usedUp;
}

// Tells an item without a row apart from one that was used, as Apply answers true for both.
bool CItemEffects::HasRow(int item) { return Find(item) != nullptr; }
