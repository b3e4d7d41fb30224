/*
 * Shows one newly spawned suitor to the household's working adult and carries out the player's
 * answer. Activation sets when the next partner search is due, then spawns the suitor into a real
 * villager slot that is marked unsaved while the question is open. That slot number, m_suitor,
 * ties the scene together: the labels are filled from it once, the portrait is drawn from it on
 * each frame, and the answer either keeps the slot or frees it. Both answers clear m_suitor and
 * the mark before they switch the game mode, so a later deactivation finds nobody to send away.
 */
#include "screens/CDatingScene.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "activities/CActivityTable.h"
#include "core/theAchievements.h"
#include "core/theBankAccount.h"
#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theTipManager.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "engine/kivRandom.h"
#include "engine/kivTextControl.h"
#include "screens/thePageParts.h"
#include "services/theImageTable.h"
#include "services/theSoundBank.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "villagers/CFamilyHistory.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"

namespace {

constexpr int kMode = 7;
constexpr int kTip = eTTipInfo24;
constexpr int kClickSound = eSound_ButtonSwitch;
constexpr int kCheckingOutHouse = eActivity_CheckOutHouse;
constexpr int kCelebratingMarriage = eActivity_CelebrateMarriage;
constexpr int kShakingHead = eActivity_ShakeHead;
constexpr int kWeddingEvent = 1;
constexpr int kMarryRich = 6;
constexpr int kMarryForLove = 7;
constexpr int kPerfectMatch = 8;
// Both limits are strict: a dowry from 150 to 370 inclusive earns neither the rich nor the love
// achievement.
constexpr int kRichAbove = 370;
constexpr int kLoveBelow = 150;
constexpr int kSecondsPerVisit = 300;
constexpr int kSecondsPerYear = 600;
// Up to this age the adult's years add nothing to the wait; each year beyond it adds
// kSecondsPerYear.
constexpr int kYearsWithoutDelay = 26;
constexpr uint32_t kTextColour = kivPackColour(133, 66, 64, 255);
constexpr int kSalaryText = eString_ReportSalary;
// One more than kNameChars; these blanks stand in the name field until a suitor's name replaces
// them.
constexpr int kNameBlanks = 19;

// label string, label y, value x (relative to the page), value text
struct Row {
    int label, y, valueX;
    CDatingScene::eValue value;
};
// Row i puts its label in m_labels[i + 1] but its value in m_values[value], so the rows may be
// reordered freely. There must be one row for each eValue: the constructor reads eValueCount rows,
// and a value without a row would leave a null label for ShowSuitor to write to.
constexpr Row kRows[] = {
    {eSayAge, 281, 517, CDatingScene::eValue_Age},
    {eSayGender, 328, 517, CDatingScene::eValue_Gender},
    {eString_Occupation, 388, 517, CDatingScene::eValue_Profession},
    {eString_Salary, 435, 517, CDatingScene::eValue_Salary},
    {eString_WantsChildren, 482, 517, CDatingScene::eValue_WantsKids},
    {eSayLikes, 529, 512, CDatingScene::eValue_Likes},
    {eSayDislikes, 576, 512, CDatingScene::eValue_Dislikes},
};
constexpr int kNameLabel = eSayName;
constexpr int kStatusY = 606;

const char* Text(int id) { return theStringTable::GetString(id); }

// Gives null for a slot the manager does not report as present, so callers need only test the
// pointer.
CVillager* Member(int slot) {
    return g_VillagerManager.IsVillagerPresent(slot, false) ? g_VillagerManager.GetVillager(slot) : nullptr;
}

}  // namespace

// Builds the page once, with each x taken from the screen offset; later calls change only texts.
// The unique_ptr members own the controls, and the scene's child list gets plain pointers to them.
CDatingScene::CDatingScene() {
    const theGameState* state = theGameState::Peek();
    m_offsetX = state ? state->GetScreenOffsetX() : 0;
    const int x0 = m_offsetX;
    m_titles[0] = thePageParts::MakeLabel(this, x0 + 470, 114, Text(eString_MarryDotCom), kivAlign_Centre,
                                          eFont::Regular24, kTextColour);
    m_titles[1] = thePageParts::MakeLabel(this, x0 + 470, 140, Text(eString_MarryDotComLine2), kivAlign_Centre,
                                          eFont::Regular24, kTextColour);
    m_buttons[0] = thePageParts::MakeButton(this, kMarryId, eImage_btn_red, x0 + 368, 637, Text(eString_Marry),
                                            eFont::Bold36, kivColour_White);
    m_buttons[1] = thePageParts::MakeButton(this, kRejectId, eImage_btn_red, x0 + 553, 637, Text(eString_Reject),
                                            eFont::Bold36, kivColour_White);
    // Between the last row and the buttons: at the Dislikes row's height the words the
    // house left on the status line were written over that row.
    m_status = thePageParts::MakeLabel(this, x0 + 400, kStatusY, "   ", kivAlign_Centre, eFont::Bold32, kTextColour);
    // Label 0 belongs to the name row, whose value is the editable field m_name; the loop below
    // fills labels 1 to 7.
    m_labels[0] =
        thePageParts::MakeLabel(this, x0 + 506, 234, Text(kNameLabel), kivAlign_Right, eFont::Regular24, kTextColour);
    for (int i = 0; i < eValueCount; ++i) {
        const Row& r = kRows[i];
        m_labels[i + 1] =
            thePageParts::MakeLabel(this, x0 + 506, r.y, Text(r.label), kivAlign_Right, eFont::Regular24, kTextColour);
        m_values[r.value] =
            thePageParts::MakeLabel(this, x0 + r.valueX, r.y, ".", kivAlign_Left, eFont::Bold32, kTextColour);
    }
    m_name = std::make_unique<kivTextControl>(this, kNameFieldId, x0 + 515, 234, std::string(kNameBlanks, ' ').c_str(),
                                              theStringTable::Font(eFont::Bold32), kivAlign_Left, true, 1.0f);
    m_name->SetColours(kTextColour, 0);
    m_name->SetEditable(true, kNameChars);
    thePageParts::RoomForLongestName(m_name.get(), kNameChars);
    for (auto& c : m_titles) AddChild(c.get());
    for (auto& c : m_buttons) AddChild(c.get());
    AddChild(m_status.get());
    for (auto& c : m_labels) AddChild(c.get());
    for (auto& c : m_values) AddChild(c.get());
    AddChild(m_name.get());
}

// This body runs before the members are destroyed, so each control leaves the child list while it
// still exists.
CDatingScene::~CDatingScene() {
    SetPending(-1);
    for (auto& c : m_titles) RemoveChild(c.get());
    for (auto& c : m_buttons) RemoveChild(c.get());
    RemoveChild(m_status.get());
    for (auto& c : m_labels) RemoveChild(c.get());
    for (auto& c : m_values) RemoveChild(c.get());
    RemoveChild(m_name.get());
}

// The woman wins when both are found, so the result means a single adult only while the household
// has one working adult. It is null when there is neither.
CVillager* CDatingScene::FindSingle() {
    CVillager* woman = g_VillagerManager.FindWorkingWoman();
    return woman ? woman : g_VillagerManager.FindWorkingMan();
}

// A value out of range and a label without text both give an empty string, so the caller never
// gets null.
const char* CDatingScene::GetValueText(eValue value) const {
    if (value < 0 || value >= eValueCount) return "";
    const char* text = m_values[value]->GetTextPointer();
    return text ? text : "";
}

// The suitor is a household member only once the player has said yes: until then no save
// may keep it.
void CDatingScene::SetPending(int slot) { g_VillagerManager.SetUnsavedSlot(slot); }

// Frees the slot by clearing inUse, then forgets it and lifts the unsaved mark. With m_suitor at
// -1 no villager is touched, which is what protects a new spouse once Marry has reset it.
void CDatingScene::SendSuitorAway() {
    if (m_suitor >= 0 && m_suitor < CVillager::kHouseholdSlots) g_VillagerManager.GetVillager(m_suitor)->inUse = 0;
    m_suitor = -1;
    SetPending(-1);
}

// ---- Activation and the suitor ---------------------------------------------------------------

void CDatingScene::OnActivate(bool active) {
    if (!active) {
        // Left without an answer (the game is closing): the proposal lapses.
        SendSuitorAway();
        return;
    }
    // Drops an old slot number without freeing that slot, so the SendSuitorAway inside ShowSuitor
    // leaves it alone.
    m_suitor = -1;
    const CVillager* single = FindSingle();
    if (!single) return;
    if (theGameState* state = theGameState::Peek()) {
        // Age counts 20 to a year. An adult of age 600 is 30 years old; with 2 visits counted the
        // search is due at now + 2 * 300 + (30 - 26) * 600, which is now + 3000.
        const int64_t years = single->identity.age / 20;
        const int64_t due = static_cast<int64_t>(theGameClock::Get().Now()) +
                            static_cast<int64_t>(state->datingVisitCount) * kSecondsPerVisit +
                            std::max<int64_t>(0, (years - kYearsWithoutDelay) * kSecondsPerYear);
        // Summed in 64 bits and clamped, so a very late time stops at the largest uint32_t and
        // does not wrap round to an early one.
        state->partnerSearchTime = static_cast<uint32_t>(std::clamp<int64_t>(due, 0, UINT32_MAX));
    }
    ShowSuitor();
}

// The page is blanked before anything can fail: without a working adult or a free slot the method
// returns early, leaving m_suitor at -1, the dowry at 0 and placeholder texts in the fields.
void CDatingScene::ShowSuitor() {
    SendSuitorAway();
    for (auto& v : m_values) v->SetText(".");
    m_name->SetText(std::string(kNameBlanks, ' ').c_str());
    m_dowry = 0;
    const CVillager* single = FindSingle();
    if (!single) return;
    // The opposite gender: 1 gives 0, and any other value gives 1. The page shows 0 as male.
    const int32_t gender = single->identity.gender == 1 ? 0 : 1;
    const int32_t years = RandomInt(6);
    // Three years are taken off and the draw puts some back. For an adult of age 600, a draw of 1
    // asks for 560 (28 years), 3 for the same age and 4 for 620 (31 years).
    const int slot = g_VillagerManager.SpawnVillager(-1, gender, single->identity.age + years * 20 - 60);
    if (slot < 0) return;  // no room in the household: nobody to show
    m_suitor = slot;
    SetPending(slot);
    const CVillager& s = *g_VillagerManager.GetVillager(slot);
    m_values[eValue_Age]->SetText(std::to_string(s.identity.age / 20).c_str());
    m_values[eValue_Gender]->SetText(Text(s.identity.gender == 0 ? eSayMale : eSayFemale));
    // Levels are stored from 0, so level 0 reads "Lvl 1"; level 1 and anything higher read "Lvl
    // 2".
    const std::string job = std::string(s.career.GetJobTitle()) + (s.career.level >= 1 ? ", Lvl 2" : ", Lvl 1");
    m_values[eValue_Profession]->SetText(job.c_str());
    m_values[eValue_WantsKids]->SetText(s.needs.GetWantsChildrenText());
    m_values[eValue_Likes]->SetText(thePageParts::PreferencesOrNothing(s.likes.GetLikesText()).c_str());
    m_values[eValue_Dislikes]->SetText(thePageParts::PreferencesOrNothing(s.dislikes.GetDislikesText()).c_str());
    m_name->SetText(s.identity.firstName);
    m_name->SetEditable(true, kNameChars);
    // A draw of 100 gives a dowry of 235. When the second draw is below 15 it doubles to 470,
    // which is above kRichAbove.
    const int dowry = RandomInt(250) + 135;
    const bool doubled = RandomInt(100) < 15;
    m_dowry = doubled ? dowry * 2 : dowry;
    FillSalaryRow();
}

void CDatingScene::SetDowry(int dowry) {
    m_dowry = dowry;
    FillSalaryRow();
}

// Hands the text two numbers in order: six times the career salary, then the dowry. It has to run
// again whenever either changes. The salary is widened before the multiplication so that the
// product cannot overflow an int, and it counts as 0 without a suitor.
void CDatingScene::FillSalaryRow() {
    const CVillager* s = m_suitor >= 0 ? g_VillagerManager.GetVillager(m_suitor) : nullptr;
    const long long salary = s ? static_cast<long long>(s->career.salary) * 6 : 0;
    m_values[eValue_Salary]->SetText(thePageParts::ComposeNumbers(Text(kSalaryText), {salary, m_dowry}).c_str());
}

// ---- The answer ------------------------------------------------------------------------------

void CDatingScene::Marry() {
    thePageParts::PlaySound(kClickSound);
    // The suitor already fills a household slot, so the two searches below can return the suitor
    // as one half of the couple.
    if (CVillager* suitor = m_suitor >= 0 ? Member(m_suitor) : nullptr) {
        suitor->StartActivity(kCheckingOutHouse, CActivityParam::None());
        CVillager* woman = g_VillagerManager.FindWorkingWoman();
        CVillager* man = g_VillagerManager.FindWorkingMan();
        char name[kNameChars + 1] = {};
        m_name->GetText(name, sizeof name);
        // An emptied field leaves the suitor the name given at spawning.
        if (name[0] != '\0') CopyStringBounded(suitor->identity.firstName, name, CVillagerIdentity::kFirstNameField - 1);
        // The achievements, the dowry, the family record and the wedding event need both partners;
        // the celebration and the return to the house below do not.
        if (woman && man) {
            theGameState* state = theGameState::Peek();
            if (state) state->nextConceptionTime = 1;
            if (m_dowry > kRichAbove) theAchievements::Get().AddProgress(kMarryRich, 1);
            else if (m_dowry < kLoveBelow) theAchievements::Get().AddProgress(kMarryForLove, 1);
            if (woman->career.job == man->career.job) theAchievements::Get().AddProgress(kPerfectMatch, 1);
            theBankAccount::Get().AddMoney(static_cast<float>(m_dowry), false);
            g_FamilyHistory.AddSpouse(*woman, *man);
            woman->needs.AdjustMood(300);
            man->needs.AdjustMood(300);
            woman->needs.AdjustHappiness(10);
            man->needs.AdjustHappiness(10);
            if (state) state->QueueLifeEvent(kWeddingEvent, woman->slotIndex, man->slotIndex);
        }
    }
    // The suitor stays, married or not: from here on a member like any other.
    m_suitor = -1;
    SetPending(-1);
    g_VillagerManager.StartActivityForHousehold(kCelebratingMarriage, 7, 7, -1, nullptr, 0);
    // Comes last: if the scene were deactivated with m_suitor still set, SendSuitorAway would free
    // the new spouse's slot.
    thePageParts::SwitchMode(0);
}

void CDatingScene::Reject() {
    // The suitor goes first, so that the search below finds the household's own adult and not the
    // suitor.
    SendSuitorAway();
    CVillager* adult = g_VillagerManager.FindWorkingMan();
    if (!adult) adult = g_VillagerManager.FindWorkingWoman();
    if (adult) {
        adult->ClearCommandQueue(false);
        adult->StartActivity(kShakingHead, CActivityParam::None());
    }
    thePageParts::PlaySound(kClickSound);
    thePageParts::SwitchMode(0);
}

// Reports only the two answers as handled; a click with another id returns false.
bool CDatingScene::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked) return false;
    if (parameter == kMarryId) Marry();
    else if (parameter == kRejectId) Reject();
    else return false;
    return true;
}

// Esc takes the same path as a click on Marry, so it accepts the suitor.
bool CDatingScene::OnKey(int type, int code, int /*character*/) {
    if (type != kivKey_Pressed || code != kivKey_Esc) return false;
    return OnSystem(kivNotify_Clicked, kMarryId);
}

bool CDatingScene::OnMouse(int /*type*/, int /*x*/, int /*y*/) { return false; }

// ---- Every frame -----------------------------------------------------------------------------

void CDatingScene::Update() {
    theTipManager::Get().RequestTip(kTip, kMode, false);
    theTipManager::Get().ShowNextTip(kMode, this);
    theStatusLine::Update();
}

void CDatingScene::Draw() {
    thePageParts::ClearScreen();
    if (theImageTable* images = theImageTable::GetInstance()) images->DrawImage(eImage_dating_bg, m_offsetX, 0, 1.0f, 100);
    // Member checks the slot again on each frame, so a suitor who is no longer present is simply
    // not drawn.
    if (const CVillager* suitor = m_suitor >= 0 ? Member(m_suitor) : nullptr)
        suitor->DrawPortrait(m_offsetX + 205, 425, false);
    m_status->SetText(theStatusLine::GetTextFor(kMode));
}
