/*
 * Keeps a villager's job, level, experience and pay, and turns shifts of work into money and
 * promotions. The salary table is built at compile time from fifteen profiles and one profile
 * letter per job. The salary is stored in the career rather than looked up when paid, so
 * RefreshSalary has to follow any change of job or level. DoWorkShift is where it all meets: it
 * adds experience, pays, and at the threshold raises the level and tells the achievements, the
 * life events and the household.
 */
#include "villagers/CCareer.h"

#include <array>

#include "activities/theActivityIds.h"
#include "core/theBankAccount.h"
#include "core/theCollectionSets.h"
#include "core/theGameState.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivRandom.h"
#include "engine/kivRecordStream.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerManager.h"

namespace {

using SalaryRow = std::array<int32_t, CCareer::kLevels>;

// Salary profiles A..O, levels 0..7. K and O really do drop at levels 1, 4, 5 and 7.
constexpr SalaryRow kProfiles[] = {
    {30, 35, 43, 48, 56, 65, 78, 100},   // A
    {20, 25, 30, 38, 48, 60, 75, 95},    // B
    {5, 10, 18, 36, 58, 90, 150, 230},   // C
    {22, 25, 32, 38, 48, 60, 75, 95},    // D
    {14, 18, 22, 30, 35, 42, 80, 110},   // E
    {15, 18, 22, 27, 33, 40, 50, 70},    // F
    {35, 45, 58, 68, 80, 94, 115, 140},  // G
    {15, 20, 25, 32, 40, 55, 70, 90},    // H
    {20, 25, 30, 38, 48, 60, 75, 130},   // I
    {12, 18, 22, 27, 53, 80, 150, 170},  // J
    {35, 20, 28, 55, 40, 32, 170, 80},   // K
    {15, 18, 22, 27, 33, 40, 120, 170},  // L
    {12, 15, 19, 24, 29, 55, 75, 130},   // M
    {18, 22, 25, 32, 40, 55, 70, 80},    // N
    {25, 20, 28, 55, 40, 32, 170, 80},   // O
};

// The profile letter of each job 0..131, ten jobs per group.
constexpr char kJobProfiles[] =
    "ABCDEFAABB" "GBBAABFABF" "BBBCCCFBCB" "GFBBCABAAA" "HCHHIHAJFA" "KLHGBHMBAA" "NCABFABBBF"
    "ABFBBAGFFF" "BCBAABGBAC" "OBBFBIBFGA" "CFHABHFFBB" "BFCGAFBCAB" "BAABBFBBGC" "AC";
// The subtracted 1 is the string's closing zero. Adding a job without a letter, or the reverse,
// stops the build here.
static_assert(sizeof kJobProfiles - 1 == CCareer::kJobCount, "one profile per job");

// The letter gives the row: job 2 has 'C', so it gets row 2 and earns 230 at level 7. The check
// below holds the table to that value.
constexpr std::array<SalaryRow, CCareer::kJobCount> BuildSalaryTable() {
    std::array<SalaryRow, CCareer::kJobCount> table{};
    for (int job = 0; job < CCareer::kJobCount; ++job) table[job] = kProfiles[kJobProfiles[job] - 'A'];
    return table;
}

constexpr std::array<SalaryRow, CCareer::kJobCount> kJobSalaryTable = BuildSalaryTable();
static_assert(kJobSalaryTable[2][7] == 230 && kJobSalaryTable[0][0] == 30);

constexpr int kWorkTip = eTTipInfo20;
constexpr int kEarnedMoneyString = eSayGotPaid;
constexpr int kPromotionAchievement = 49;
// Entry 0 is a filler, since a promotion without a job is turned away before this is read.
constexpr int kTopLevelAchievements[4] = {0, 51, 50, 52};  // by career group
constexpr int kPromotionLifeEvent = 3;

}  // namespace

int32_t GetJobSalary(int32_t job, int32_t level) {
    if (job < 0 || job >= CCareer::kJobCount || level < 0 || level >= CCareer::kLevels) return 0;
    return kJobSalaryTable[job][level];
}

const char* GetJobTitleById(int32_t job) {
    if (job < 0) return "";
    // The remainder keeps the string id inside the block of titles: id 132 gives the title of job
    // 0.
    return theStringTable::GetString(CCareer::kJobTitleFirstString + job % CCareer::kJobCount);
}

void CCareer::Clear() {
    job = -1;
    level = -1;
    experience = 0;
    salary = 0;
}

// The salary is set here too, because DoWorkShift pays the stored value.
void CCareer::RollRandomJob() {
    job = RandomInt(kJobCount);
    level = 0;
    experience = 10;
    salary = GetJobSalary(job, 0);
}

void CCareer::RefreshSalary() { salary = GetJobSalary(job, level); }

int CCareer::GetCareerGroup() const {
    if (job < 0 || job >= kJobCount) return 0;
    if (job <= 37) return 1;
    if (job <= 94) return 2;
    return 3;
}

int CCareer::GetWorkActivity() const {
    // Indexed by career group, so the order must follow GetCareerGroup; entry 0 answers for no
    // job.
    constexpr int kWork[4] = {0, eActivity_KitchenCareerStart, eActivity_WorkOnCareer, eActivity_WorkshopCareerWork};
    return kWork[GetCareerGroup()];
}

const char* CCareer::GetJobTitle() const { return HasJob() ? GetJobTitleById(job) : ""; }

const char* CCareer::GetLevelName() const {
    if (level < 0) return "";
    return theStringTable::GetString(kLevelNameFirstString + level % kLevels);
}

bool CCareer::RollWorkSuccess() const {
    // The chance grows with the level: 90 in 160 at level 0, and certain at level 7, where the
    // limit reaches 160.
    if (RandomInt(160) < (level + 1) * 10 + 80) return true;
    return !CVillagerLinks::IsTipShown(kWorkTip);
}

void CCareer::DoWorkShift(CVillager& villager, bool pay, bool forcePromotion) {
    const int group = GetCareerGroup();
    // Groups 1 to 3 map to collection sets 0 to 2. Without a job there is no set, and the skill
    // counts as 1.
    const int skill = group == 0 ? 1 : theCollectionSets::Get().UpdateSetProgress(group - 1);
    // With skill 1 the base is 24. Level 0 earns 24 * 7 = 168, level 1 earns 12 * 3 = 36, level 2
    // earns 8 * 2 = 16 and level 3 earns 6. Level -1 divides by 1, since level + 1 would be 0.
    int gain = (4 * skill + 20) / (level == -1 ? 1 : level + 1);
    if (level == 0)
        gain *= 7;
    else if (level == 1)
        gain *= 3;
    else if (level == 2)
        gain *= 2;
    if (level < kTopLevel) experience += gain;

    theStatusLine::SetFormatted(kEarnedMoneyString, villager.identity.firstName, villager.identity.IsFemale(),
                                nullptr);
    // Pays six hundredths of the salary, so 100 brings 6 coins. This comes before the promotion,
    // so the shift is paid at the old level.
    if (pay) theBankAccount::Get().AddMoney(static_cast<float>(salary * 6 * 0.01), true);
    if (forcePromotion && level < kTopLevel) experience = kPromotionExperience + 1;
    if (experience < kPromotionExperience) return;
    // Reaching the top level leaves the experience as it is; the next shift comes here, holds it
    // at 3000 and promotes no further.
    if (level >= kTopLevel) {
        experience = kPromotionExperience;
        return;
    }
    // Without a job there is no salary row to climb: the experience waits.
    if (!HasJob()) {
        experience = kPromotionExperience;
        return;
    }
    theSubsystemLinks::AddAchievement(kPromotionAchievement, 1);
    ++level;
    // Must come after the level has changed, or the old pay would remain.
    RefreshSalary();
    if (level == kTopLevel)
        theSubsystemLinks::AddAchievement(kTopLevelAchievements[group], 1);
    else
        experience = 0;
    if (theGameState* state = theGameState::Peek()) state->QueueLifeEvent(kPromotionLifeEvent, villager.slotIndex, -1);
    int count = 0;
    g_VillagerManager.StartActivityForHousehold(eActivity_CelebratePromotion, 7, 7, -1, &count, 0);
}

// The order and width of these four fields are the saved 16-byte form; changing either breaks
// existing saves.
void CCareer::Transfer(kivRecordStream& s, CCareer& c) {
    s.I32(c.job);
    s.I32(c.level);
    s.I32(c.experience);
    s.I32(c.salary);
}

// Job 5 with level -1, or no job with level 3, is cleared completely. A valid pair keeps the
// salary it was loaded with; just the experience is brought into 0 to 3000.
void CCareer::Sanitize() {
    const bool none = job == -1 && level == -1;
    if (!none && (!HasJob() || level < 0 || level >= kLevels)) {
        Clear();
        return;
    }
    if (none) salary = 0;
    if (experience < 0) experience = 0;
    if (experience > kPromotionExperience) experience = kPromotionExperience;
}
