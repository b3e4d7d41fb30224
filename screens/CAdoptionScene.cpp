/*
 * Offers one adult at a time on a certificate and turns the one adopted into the head of a
 * generation. OnActivate settles where candidates come from, either freshly spawned adults or
 * hidden copies of the children, and ShowNextCandidate then picks one, works out the money and
 * fills the rows. Try Again runs ShowNextCandidate once more, while Adopt writes the choice into
 * the household, the family history and the game state and goes back to the house. m_candidate, a
 * villager slot or -1, ties these steps together. The mode has to be set before activation,
 * because that is where it decides how the candidates are prepared.
 */
#include "screens/CAdoptionScene.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "activities/theActivityIds.h"
#include "core/theAchievements.h"
#include "core/theBankAccount.h"
#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theTipManager.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "engine/kivRandom.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "events/dialogs/theDialogParts.h"
#include "screens/thePageParts.h"
#include "services/theImageTable.h"
#include "services/theMusicPlayer.h"
#include "services/theSoundBank.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "villagers/CFamilyHistory.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"

namespace {

constexpr int kAdoptionMode = 6;
constexpr int kHouseMode = 0;
constexpr int kBackground = eImage_adoptbg;
constexpr int kButtonImage = eImage_btn_orange;
constexpr eFont kButtonFont = eFont::Bold36;
constexpr eFont kValueFont = eFont::Bold32;
constexpr int kClickSound = eSound_ButtonSwitch;
constexpr int kCheckingOutHouse = eActivity_CheckOutHouse;
constexpr int kAdoptionTip = eTTipInstruct1;
constexpr int kCareerRoomTip = eTTipInstruct19;
constexpr int kNoVacancy = 13;
constexpr int kFourIsEnough = 12;
constexpr uint32_t kPartnerSearchDelay = 180;
constexpr int kNameFieldX = 531;
constexpr int kNameY = 230;
constexpr int kSalaryString = eString_ReportSalary;  // "%d/day. %d in bank"
constexpr uint32_t kInk = kivPackColour(133, 66, 64, 255);
constexpr const char* kNameSizer = "wwwwwwwwwwwwwww";

// Titles: string, y (centred at x0 + 512).
struct Title {
    int text;
    int y;
};
constexpr Title kTitles[] = {{eString_Kinhaven, 70}, {eString_CertificateOfAdoption, 99}, {eString_GratzLabel, 161}};

// Certificate rows: label string, label right edge and y, value left edge. The first
// row is the name, whose value is the name field.
struct Row {
    int label;
    int labelX;
    int y;
    int valueX;
};
constexpr Row kRows[] = {
    {eSayName, 512, 230, 531},                // Name
    {eSayAge, 512, 274, 531},                 // Age
    {eSayGender, 512, 318, 531},              // Gender
    {eString_Occupation, 510, 372, 535},      // Profession
    {eString_StartingSalary, 510, 416, 535},  // Salary
    {eString_WantsChildren, 510, 460, 535},   // Wants kids?
    {eSayLikes, 510, 504, 530},               // Likes
    {eSayDislikes, 510, 548, 530},            // Dislikes
};

// The career-room tip by career group 1..3: layout flags and values, marker, focus point.
struct CareerTip {
    uint32_t flags;
    int a, b, c;
    int marker;
    int focusX, focusY;
};
constexpr CareerTip kCareerTips[] = {
    {1, 1, 1305, 1138, 1, 812, 986},
    {1, 3, 1539, 1032, 1, 1175, 781},
    {1, 3, 1143, 1695, 1, 650, 1379},
};

std::unique_ptr<kivButton> MakeButton(kivScene* parent, int id, int label, int x, int y) {
    auto button = theDialogParts::MakeButton(parent, id, kButtonImage, label, kButtonFont, kivColour_White);
    button->SetSounds(nullptr, nullptr);  // the scene plays the click itself
    button->MoveTo(x, y);
    return button;
}

void PlayClick() {
    if (theSoundBank* sounds = theSoundBank::GetInstance()) sounds->Play(kClickSound);
}

std::string SalaryText(int salary, int bank) {
    // The text carries two numbers; each pass fills the first conversion left.
    char once[128];
    char twice[128];
    // The first result is the format of the second pass. With 120 and 300, the text "%d/day. %d in
    // bank" becomes "120/day. %d in bank" and then "120/day. 300 in bank".
    FormatNumberText(once, sizeof once, theStringTable::GetString(kSalaryString), salary);
    FormatNumberText(twice, sizeof twice, once, bank);
    return twice;
}

}  // namespace

CAdoptionScene::CAdoptionScene() {
    const theGameState* state = theGameState::Peek();
    m_x0 = state ? state->GetScreenOffsetX() : 0;
    for (int i = 0; i < 3; ++i) {
        m_titles[i] = std::make_unique<kivTextControl>(this, m_x0 + 512, kTitles[i].y,
                                                       theStringTable::GetString(kTitles[i].text), kivAlign_Centre,
                                                       nullptr, 1.0f);
        m_titles[i]->SetColours(kInk, 0);
        AddChild(m_titles[i].get());
    }
    m_adopt = MakeButton(this, kAdoptId, eString_Adopt, m_x0 + 351, 609);
    AddChild(m_adopt.get());
    // Made here but not added as a child: ShowTryAgain attaches it when there is another candidate
    // to see, and m_tryAgainAttached starts out false to match.
    m_tryAgain = MakeButton(this, kTryAgainId, eString_TryAgain, m_x0 + 582, 609);

    m_status = std::make_unique<kivTextControl>(this, m_x0 + 400, 572, "", kivAlign_Centre,
                                                theStringTable::Font(eFont::Regular24), 1.0f);
    // White on the certificate's ribbon.
    m_status->SetColours(kivColour_White, 0);
    AddChild(m_status.get());

    m_nameField = std::make_unique<kivTextControl>(this, kNameFieldId, m_x0 + kNameFieldX, kNameY, kNameSizer,
                                                   theStringTable::Font(kValueFont), kivAlign_Left, true, 1.0f);
    m_nameField->SetColours(kInk, 0);
    m_nameField->SetEditable(true, kNameChars);
    thePageParts::RoomForLongestName(m_nameField.get(), kNameChars);
    AddChild(m_nameField.get());

    // Runs one past the value rows, since kRows has the name in front. Row 0 gets a label only,
    // its value being the name field; after that kRows[i] belongs to m_values[i - 1], so kRows[1]
    // is eRow_Age and kRows[7] is eRow_Dislikes. A new row has to go into kRows and eRow at
    // matching places.
    for (int i = 0; i <= eRowCount; ++i) {
        const Row& r = kRows[i];
        m_labels[i] = std::make_unique<kivTextControl>(this, m_x0 + r.labelX, r.y, theStringTable::GetString(r.label),
                                                       kivAlign_Right, nullptr, 1.0f);
        m_labels[i]->SetColours(kInk, 0);
        AddChild(m_labels[i].get());
        if (i == 0) continue;
        auto& value = m_values[i - 1];
        value = std::make_unique<kivTextControl>(this, m_x0 + r.valueX, r.y, ".", kivAlign_Left, theStringTable::Font(kValueFont),
                                                 1.0f);
        value->SetColours(kInk, 0);
        AddChild(value.get());
    }
}

CAdoptionScene::~CAdoptionScene() {
    // Goes through ShowTryAgain because this button may or may not be attached at this point; the
    // other controls have been children since the constructor.
    ShowTryAgain(false);
    RemoveChild(m_adopt.get());
    RemoveChild(m_status.get());
    RemoveChild(m_nameField.get());
    for (auto& t : m_titles) RemoveChild(t.get());
    for (auto& l : m_labels) RemoveChild(l.get());
    for (auto& v : m_values) RemoveChild(v.get());
}

const char* CAdoptionScene::GetRowText(int row) const {
    if (row < 0 || row >= eRowCount) return "";
    const char* text = m_values[row]->GetTextPointer();
    return text ? text : "";
}

void CAdoptionScene::ShowTryAgain(bool shown) {
    // Keeps the button from being added or removed twice, so callers can ask for a state without
    // knowing the present one.
    if (shown == m_tryAgainAttached) return;
    m_tryAgainAttached = shown;
    if (shown) AddChild(m_tryAgain.get());
    else RemoveChild(m_tryAgain.get());
}

// =====================================================================================
// Activation and candidates

void CAdoptionScene::OnActivate(bool active) {
    if (!active) {
        ShowTryAgain(false);
        return;
    }
    // The slot from the last visit has to be forgotten before ShowNextCandidate runs. That method
    // clears inUse on the candidate it replaces, and after an adoption m_candidate still names the
    // villager now living in the house.
    m_candidate = -1;
    m_heirFallback = false;
    m_heirCount = 0;
    m_heirCursor = -1;
    if (m_mode == eAdopt_Heir) {
        PrepareHeirCandidates();
        // Without an heir to show, the family goes on with a newcomer who keeps the money.
        m_heirFallback = m_heirCount == 0;
        // A single heir leaves nothing else to try, so the button appears only from two upwards.
        if (!m_heirFallback) ShowTryAgain(m_heirCount > 1);
    }
    // RandomAdults reads m_heirFallback, so this test has to come after the heirs are counted. An
    // heir visit without heirs takes the same path as a new family from here on.
    if (RandomAdults()) StartNewFamilyCandidates();
    ShowNextCandidate();
}

void CAdoptionScene::StartNewFamilyCandidates() {
    // Done once per visit, before the first candidate is spawned; Try Again goes straight to
    // ShowNextCandidate and does not reset the household again.
    g_VillagerManager.ResetHousehold();
    ShowTryAgain(true);
}

void CAdoptionScene::PrepareHeirCandidates() {
    m_heirCount = 0;
    m_heirCursor = -1;
    const CFamilyGeneration* g = g_FamilyHistory.GetCurrentGeneration();
    if (!g) return;
    // Stops at the recorded child count, the size of the children array or a full m_heirs,
    // whichever comes first. Children whose entry is not valid, whose slot is out of range or who
    // are no longer in use are passed over without taking up an heir entry.
    for (int i = 0; i < g->childCount && i < CFamilyGeneration::kChildren && m_heirCount < kMaxHeirs; ++i) {
        const CFamilyMemberEntry& child = g->children[i];
        if (!child.valid || child.slot < 0 || child.slot >= CVillager::kHouseholdSlots) continue;
        const CVillager* villager = g_VillagerManager.GetVillager(child.slot);
        if (!villager || !villager->inUse) continue;
        // The copies are taken out of use only after this loop has finished. Clearing inUse on
        // each one straight away could let the next spawn take the same slot, and two heirs would
        // then share one villager.
        const int copy = g_VillagerManager.SpawnAdultCopy(*villager);
        if (copy < 0) continue;  // no free slot: this child cannot be offered
        m_heirs[m_heirCount++] = {copy, child.slot};
    }
    // The copies stay out of the house until one of them is adopted.
    for (int i = 0; i < m_heirCount; ++i) g_VillagerManager.GetVillager(m_heirs[i].copy)->inUse = 0;
}

int CAdoptionScene::NextHeirCandidate() {
    if (m_heirCount <= 0) return -1;
    ++m_heirCursor;
    // The cursor starts at -1, so the first call gives heir 0; with three heirs the calls give 0,
    // 1, 2 and then 0 again.
    if (m_heirCursor < 0 || m_heirCursor >= m_heirCount) m_heirCursor = 0;
    return m_heirs[m_heirCursor].copy;
}

// Leads from the shown copy back to the household slot of the child it was made from, or -1 when
// the candidate is not one of the heirs.
int CAdoptionScene::ChildOfCandidate() const {
    for (int i = 0; i < m_heirCount; ++i)
        if (m_heirs[i].copy == m_candidate) return m_heirs[i].child;
    return -1;
}

void CAdoptionScene::ShowNextCandidate() {
    m_newExpression = true;
    if (!RandomAdults()) {
        m_candidate = NextHeirCandidate();
    } else {
        // The adult turned down gives up its slot before the next one is spawned, so trying again
        // and again does not fill the household. Heir copies need no such step, as they are
        // already out of use.
        if (CVillager* shown = m_candidate >= 0 ? g_VillagerManager.GetVillager(m_candidate) : nullptr)
            shown->inUse = 0;
        const int gender = RandomInt(2) == 0 ? 1 : 0;
        const int ageStep = RandomInt(6);
        // Ages count 20 to the year, as RefreshRows divides them. A step of 0 gives 6 * 20 + 360 =
        // 480, which is 24 years, and a step of 5 gives 580, which is 29.
        m_candidate = g_VillagerManager.SpawnVillager(-1, gender, (ageStep + 6) * 20 + 360);
    }
    if (m_mode == eAdopt_FirstFamily) {
        // Rolled anew for each candidate, from 150 upwards. It is only a figure on the certificate
        // until Adopt puts it in the bank.
        m_bankAmount = RandomInt(240) + 150;
    } else {
        theBankAccount::Get().ApplyInterest();
        // Interest goes in first, so the balance read here includes it. The cast drops the
        // fraction for display only, as Adopt does not write this amount back outside the
        // first-family mode.
        m_bankAmount = static_cast<int>(theBankAccount::Get().GetBalance());
    }
    RefreshRows();
}

void CAdoptionScene::RefreshRows() {
    const CVillager* v = m_candidate >= 0 ? g_VillagerManager.GetVillager(m_candidate) : nullptr;
    if (!v) {
        // Without a candidate the rows go back to the dot they were created with, and the name
        // field keeps its text.
        for (auto& value : m_values) value->SetText(".");
        return;
    }
    char number[16];
    std::snprintf(number, sizeof number, "%i", static_cast<int>(v->identity.age / 20));
    m_values[eRow_Age]->SetText(number);
    m_values[eRow_Gender]->SetText(theStringTable::GetString(v->identity.gender == 0 ? eSayMale : eSayFemale));
    const std::string title = v->career.GetJobTitle();
    // Levels count from 0, so 0 reads "Lvl 1" and anything from 1 up reads "Lvl 2".
    m_values[eRow_Profession]->SetText((title + (v->career.level >= 1 ? ", Lvl 2" : ", Lvl 1")).c_str());
    // The certificate shows six times the stored salary: a stored 20 reads as 120 a day.
    m_values[eRow_Salary]->SetText(SalaryText(v->career.salary * 6, m_bankAmount).c_str());
    m_values[eRow_WantsKids]->SetText(v->needs.GetWantsChildrenText());
    m_values[eRow_Likes]->SetText(thePageParts::PreferencesOrNothing(v->likes.GetLikesText()).c_str());
    m_values[eRow_Dislikes]->SetText(thePageParts::PreferencesOrNothing(v->dislikes.GetDislikesText()).c_str());
    // Replaces whatever was typed for the previous candidate, so a name has to be entered while
    // its villager is shown.
    m_nameField->SetText(v->identity.firstName);
}

// =====================================================================================
// Adopt

void CAdoptionScene::LayOutCareerTip(int careerGroup) {
    if (careerGroup < 1 || careerGroup > 3) return;  // no job: the tip keeps its layout
    const CareerTip& t = kCareerTips[careerGroup - 1];
    theTipManager::Get().SetTipLayout(kCareerRoomTip, t.flags, t.a, t.b, t.c, t.marker, t.focusX, t.focusY);
}

void CAdoptionScene::Adopt() {
    PlayClick();
    theGameState* state = theGameState::Peek();
    CVillager* v = m_candidate >= 0 ? g_VillagerManager.GetVillager(m_candidate) : nullptr;
    if (v) {
        // An heir copy has been out of use since PrepareHeirCandidates; this is what brings it
        // into the house.
        v->inUse = 1;
        v->ClearCommandQueue(false);
        v->StartActivity(kCheckingOutHouse, CActivityParam::None());
        v->selected = 1;
        if (state) state->previousSelection = state->selectedVillager = m_candidate;
        // One byte more than the field's limit of 18 characters, for the terminator.
        char name[kNameChars + 1] = {};
        m_nameField->GetText(name, sizeof name);
        // An emptied field leaves the villager its own name. This comes before the generation is
        // started, so that the family history is handed the villager with the final name.
        if (name[0] != '\0') CopyStringBounded(v->identity.firstName, name, CVillagerIdentity::kFirstNameField - 1);
        LayOutCareerTip(v->career.GetCareerGroup());
        if (RandomAdults()) {
            g_FamilyHistory.StartGeneration(*v);
            // A kept balance stays as it is, coin fractions and all.
            if (m_mode == eAdopt_FirstFamily) theBankAccount::Get().SetBalance(static_cast<float>(m_bankAmount));
        } else {
            // Starts the new generation while the old household is still in use, with the slot of
            // the child the copy came from. The loop below then empties every slot but the
            // candidate's, that child's included.
            g_FamilyHistory.StartGenerationFrom(*v, ChildOfCandidate());
            // The previous generation, the other copies and the child copied leave.
            for (int slot = 0; slot < CVillager::kHouseholdSlots; ++slot)
                if (slot != m_candidate) g_VillagerManager.GetVillager(slot)->inUse = 0;
            if (state) state->ClearPendingMessages();
        }
    }
    // From here on the steps no longer depend on a candidate: both achievements start over, and
    // with a game state present the scene hands back to the house even if nobody was shown.
    theAchievements::Get().ResetProgress(kNoVacancy);
    theAchievements::Get().ResetProgress(kFourIsEnough);
    if (state) {
        state->partnerSearchTime = theGameClock::Get().Now() + kPartnerSearchDelay;
        state->SetGameMode(kHouseMode);
    }
}

// =====================================================================================
// Input, update and drawing

bool CAdoptionScene::OnKey(int type, int code, int /*character*/) {
    // Escape counts as a click on Adopt: it takes the candidate on show and does not cancel.
    if (type != kivKey_Pressed || code != kivKey_Esc) return false;
    OnSystem(kivNotify_Clicked, kAdoptId);
    return true;
}

bool CAdoptionScene::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked) return false;
    // The attached flag is checked as well as the id, so a Try Again message has no effect while
    // the button is not on offer.
    if (parameter == kAdoptId) Adopt();
    else if (parameter == kTryAgainId && m_tryAgainAttached) ShowNextCandidate();
    return false;
}

void CAdoptionScene::Update() {
    theStatusLine::Update();
    if (theMusicPlayer* music = theMusicPlayer::GetInstance()) music->PlayNext(false);
    theTipManager::Get().RequestTip(kAdoptionTip, kAdoptionMode, false);
    theTipManager::Get().ShowNextTip(kAdoptionMode, this);
}

void CAdoptionScene::Draw() {
    kivScreen* screen = GetScreen();
    if (!screen) return;
    screen->FillRectColour(kivRect{0, 0, screen->GetWidth(), screen->GetHeight()}, kivColour_Black);
    if (theImageTable* images = theImageTable::GetInstance()) images->DrawImage(kBackground, m_x0, 0, 1.0f, 100);
    if (const CVillager* v = m_candidate >= 0 ? g_VillagerManager.GetVillager(m_candidate) : nullptr)
        v->DrawPortrait(m_x0 + 235, 410, m_newExpression);
    // Only the first portrait drawn after ShowNextCandidate gets the flag; later frames pass false
    // until another candidate comes up.
    m_newExpression = false;
    const char* status = theStatusLine::GetTextFor(kAdoptionMode);
    m_status->SetText(status);
    if (status && *status) DrawStatusRibbon(*screen);
}

// The ribbon the status line is written on, pointed at both ends; there only while it
// says something, so the certificate shows no empty banner.
void CAdoptionScene::DrawStatusRibbon(kivScreen& screen) const {
    for (int y = kRibbon.top; y < kRibbon.bottom; ++y) {
        const int fromMiddle = std::abs(y - kRibbonMiddle);
        // The ends reach out furthest on the middle row and shrink to nothing at the edges. With
        // rows 575 to 597 the middle is 586: there the point is 12, at 580 it is 12 - 72 / 11 = 6,
        // and at 575 and 597 it is 0. The two edges come out alike because the number of rows is
        // odd.
        const int point = kRibbonPoint - kRibbonPoint * fromMiddle / (kRibbonMiddle - kRibbon.top);
        screen.FillRectColour(kivRect{m_x0 + kRibbon.left - point, y, m_x0 + kRibbon.right + point, y + 1},
                              kRibbonColour);
    }
}
