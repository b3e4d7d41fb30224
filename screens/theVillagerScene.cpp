/*
 * Shows one household member's details and lets the player browse the others, rename the one shown
 * and choose the browsing order. The selection lives in the game state, not here; m_list holds the
 * slots that can be browsed, and the arrows turn the selected slot into a place in that list and
 * back. The constructor lays out labels and values from kRows, Update rewrites the values from the
 * selected villager, and Draw adds the portrait and meters. A typed name waits in the field until
 * browsing or Done stores it, which has to happen before the selection or the mode changes.
 */
#include "screens/theVillagerScene.h"

#include <cstdint>
#include <string>

#include "core/theGameState.h"
#include "core/theTipManager.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "engine/kivRectMaths.h"
#include "engine/kivTextControl.h"
#include "screens/CScrollingStoreScene.h"
#include "screens/thePageParts.h"
#include "services/theImageTable.h"
#include "services/theSoundBank.h"
#include "services/theStatusBars.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "villagers/CFamilyHistory.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"

namespace {

constexpr int kMode = 5;
constexpr int kStoreMode = 15;
constexpr int kTip = eTTipInfo18;
constexpr int kSortSound = eSound_BongoHollow;
constexpr int kNextSound = eSound_BongoFlick;
constexpr int kDoneSound = eSound_Bongo5;
// In stored age units, 20 to a year as FillValues shows it: 360 / 20 = 18 years.
constexpr int kWantsKidsAge = 360;
// Levels count from 0 and are shown one higher, so this one reads as 8.
constexpr int kTopCareerLevel = 7;
constexpr int kFullProgress = 3000;
constexpr int kBadgeSize = 90;

constexpr uint32_t kFamilyColour = kivPackColour(216, 206, 197, 255);
constexpr uint32_t kCareerColour = kivPackColour(232, 183, 187, 255);
constexpr uint32_t kNeedsColour = kivPackColour(152, 188, 200, 255);
constexpr uint32_t kTasteColour = kivPackColour(240, 210, 174, 255);

constexpr int kYes = eSayYes;
constexpr int kNo = eSayNo;
constexpr int kMale = eSayMale;
constexpr int kFemale = eSayFemale;

// Sort hot spots, inclusive, x relative to the page: key, left, top, right, bottom.
struct SortSpot {
    int key, left, top, right, bottom;
};
// The spots do not overlap, so a press matches one at most and OnMouse can run through them all
// without stopping.
constexpr SortSpot kSortSpots[] = {
    {theVillagerScene::eSort_Age, 290, 527, 322, 559},
    {theVillagerScene::eSort_Slot, 516, 527, 548, 559},
    {theVillagerScene::eSort_Health, 740, 527, 772, 559},
};

// label x, value x, y, label string, label colour, value text (eValueCount: a meter row)
struct Row {
    int labelX, valueX, y, label;
    uint32_t colour;
    theVillagerScene::eValue value;
};
// Rows marked eValueCount get a label only; Draw puts a meter beside them. FillValues writes
// through m_values without a null test, so each value it sets needs a row here, and m_labels needs
// room for every row.
constexpr Row kRows[] = {
    {152, 189, 425, eSayAge, kFamilyColour, theVillagerScene::eValue_Age},
    {152, 189, 493, eSayGender, kFamilyColour, theVillagerScene::eValue_Gender},
    {152, 189, 566, eString_MarriedLabel, kFamilyColour, theVillagerScene::eValue_Married},
    {152, 189, 638, eString_Children, kFamilyColour, theVillagerScene::eValue_Children},
    {598, 626, 33, eString_Occupation, kCareerColour, theVillagerScene::eValue_Profession},
    {598, 626, 83, eString_Level, kCareerColour, theVillagerScene::eValue_Level},
    {598, 626, 136, eString_Salary, kCareerColour, theVillagerScene::eValue_Salary},
    {598, 626, 187, eString_Progress, kCareerColour, theVillagerScene::eValueCount},
    {598, 626, 281, eString_Happiness, kNeedsColour, theVillagerScene::eValueCount},
    {598, 626, 326, eSayHealth, kNeedsColour, theVillagerScene::eValueCount},
    {598, 626, 375, eString_Fed, kNeedsColour, theVillagerScene::eValueCount},
    {598, 626, 430, eString_Energy, kNeedsColour, theVillagerScene::eValueCount},
    {598, 626, 577, eSayLikes, kTasteColour, theVillagerScene::eValue_Likes},
    {598, 626, 633, eSayDislikes, kTasteColour, theVillagerScene::eValue_Dislikes},
    {598, 626, 677, eString_WantsChildren, kTasteColour, theVillagerScene::eValue_WantsKids},
};

bool HasJob(const CVillager& v) { return v.career.GetCareerGroup() != 0; }

const char* Text(int id) { return theStringTable::GetString(id); }

// The selected household member while present, else null.
CVillager* Shown() {
    // A result other than null also proves that the game state exists. The selected slot may stop
    // being present while the page is open, so callers ask again instead of keeping the pointer.
    const theGameState* state = theGameState::Peek();
    if (!state || !g_VillagerManager.IsVillagerPresent(state->selectedVillager, false)) return nullptr;
    return g_VillagerManager.GetVillager(state->selectedVillager);
}

}  // namespace

theVillagerScene::theVillagerScene() {
    const theGameState* state = theGameState::Peek();
    // Taken once and used for the controls, the drawing and the mouse tests alike, so that they
    // agree on where the page begins.
    m_offsetX = state ? state->GetScreenOffsetX() : 0;
    const int x0 = m_offsetX;
    m_buttons[0] = thePageParts::MakeButton(this, kDoneId, eImage_btn_orange, x0 + 4, 733, Text(eSayDone),
                                            eFont::Bold36, kivColour_White);
    m_buttons[1] = thePageParts::MakeButton(this, kPreviousId, eImage_VD_btn_left, x0 + 50, 138, nullptr, eFont::Bold36,
                                            kivColour_White);
    m_buttons[2] = thePageParts::MakeButton(this, kNextId, eImage_VD_btn_right, x0 + 239, 138, nullptr, eFont::Bold36,
                                            kivColour_White);
    for (auto& b : m_buttons) AddChild(b.get());
    for (const Row& r : kRows) AddRow(x0 + r.labelX, x0 + r.valueX, r.y, r.label, r.colour, r.value);
    m_values[eValue_Children]->SetText(Text(eString_Children));
    // Stays blank: at its place the Likes row would be written over whatever it showed
    // (the status line's "GAME PAUSED" from the house, say).
    m_status = thePageParts::MakeLabel(this, x0 + 588, 572, "   ", kivAlign_Centre, eFont::Regular24, kivColour_White);
    AddChild(m_status.get());
    m_name = std::make_unique<kivTextControl>(this, kNameFieldId, x0 + 165, 310, std::string(21, ' ').c_str(),
                                              theStringTable::Font(eFont::Regular24), kivAlign_Centre, true, 1.0f);
    m_name->SetColours(kivColour_White, 0);
    m_name->SetEditable(true, kNameChars);
    thePageParts::RoomForLongestName(m_name.get(), kNameChars);
    AddChild(m_name.get());
}

theVillagerScene::~theVillagerScene() {
    // The members free their controls before the base class is destroyed. Taking them off the
    // child list first keeps the scene from being left with pointers to freed controls.
    for (auto& b : m_buttons) RemoveChild(b.get());
    for (int i = 0; i < m_labelCount; ++i) RemoveChild(m_labels[i].get());
    for (auto& v : m_values) RemoveChild(v.get());
    RemoveChild(m_status.get());
    RemoveChild(m_name.get());
}

void theVillagerScene::AddRow(int labelX, int valueX, int y, int labelString, uint32_t labelColour, eValue value) {
    auto& label = m_labels[m_labelCount++];
    label = thePageParts::MakeLabel(this, labelX, y, Text(labelString), kivAlign_Right, eFont::Bold32, labelColour);
    AddChild(label.get());
    // eValueCount is one past the last value and must not be used as an index into m_values.
    if (value == eValueCount) return;
    m_values[value] = thePageParts::MakeLabel(this, valueX, y, ".", kivAlign_Left, eFont::Bold32, kivColour_White);
    AddChild(m_values[value].get());
}

// The level is tested first, so the top level shows a full meter whatever the job or experience.
// Below it, job -1 gives 0 and anything else the raw experience: level 3 with 1200 gives 1200.
int theVillagerScene::CareerProgress(const CVillager& v) {
    if (v.career.level >= kTopCareerLevel) return kFullProgress;
    return v.career.job == -1 ? 0 : v.career.experience;
}

int theVillagerScene::GetListSlot(int position) const {
    return position >= 0 && position < m_count ? m_list[position] : -1;
}

const char* theVillagerScene::GetValueText(eValue value) const {
    if (value < 0 || value >= eValueCount) return "";
    const char* text = m_values[value]->GetTextPointer();
    return text ? text : "";
}

// ---- The browse list ----------------------------------------------------------------------

void theVillagerScene::BuildVillagerList() {
    m_count = 0;
    for (int slot = 0; slot < CVillager::kHouseholdSlots && m_count < kMaxList; ++slot) {
        // Slots are visited in rising order, and the sort by slot relies on that. GetVillager must
        // give a villager for every household slot, used or not, since the result is read at once.
        const CVillager* v = g_VillagerManager.GetVillager(slot);
        if (v->inUse && !v->leftHome && v->needs.health > 0) m_list[m_count++] = slot;
    }
}

bool theVillagerScene::ComesAfter(int slotA, int slotB) const {
    const CVillager* a = g_VillagerManager.GetVillager(slotA);
    const CVillager* b = g_VillagerManager.GetVillager(slotB);
    switch (m_sortKey) {
        case eSort_Age: return a->identity.age > b->identity.age;
        case eSort_Health: return a->needs.health > b->needs.health;
        // eSort_Slot ends up here: nothing comes after anything else, so the list keeps the slot
        // order it was built in.
        default: return false;
    }
}

// An insertion sort, lowest first, that swaps only on a strict difference, so equals stay in slot
// order. Ages 400, 360 and 400 in slots 0, 1 and 2 give the list 1, 0, 2. Call it on a freshly
// built list: sorting by slot cannot undo an earlier order.
void theVillagerScene::SortVillagerList() {
    for (int i = 1; i < m_count; ++i)
        for (int j = i; j > 0 && ComesAfter(m_list[j - 1], m_list[j]); --j) std::swap(m_list[j - 1], m_list[j]);
}

int theVillagerScene::FindInList(int slot) const {
    for (int i = 0; i < m_count; ++i)
        if (m_list[i] == slot) return i;
    return -1;
}

// Writes to whoever is selected now, so it must run before the selection moves. An untouched or
// empty field changes nothing, and the old name stays. The typed mark is left set here; it is
// cleared when a name is next loaded into the field.
void theVillagerScene::ApplyTypedName() {
    CVillager* v = Shown();
    if (!v || !m_nameTyped) return;
    char name[kNameChars + 1] = {};
    m_name->GetText(name, sizeof name);
    if (name[0] == '\0') return;
    // The family history is told while the villager still carries the old first name; the copy
    // below replaces it.
    g_FamilyHistory.RenameMember(*v, name);
    CopyStringBounded(v->identity.firstName, name, CVillagerIdentity::kFirstNameField - 1);
}

void theVillagerScene::ShowVillagerAt(int position) {
    if (Shown()) {
        // The name goes to the villager being left. Rebuilding then drops anyone who has died or
        // left home since and applies a newly chosen sort key.
        ApplyTypedName();
        BuildVillagerList();
        SortVillagerList();
    }
    // The place was counted on the list before it was rebuilt: it may lie past its end.
    if (m_count == 0) return;
    // Wraps at both ends, also for negative places, where % alone would give a negative result:
    // with 4 in the list, -1 becomes 3 and 4 becomes 0.
    position = ((position % m_count) + m_count) % m_count;
    g_VillagerManager.DeselectAll();
    const int slot = m_list[position];
    g_VillagerManager.SelectVillager(slot);
    m_name->SetText(g_VillagerManager.GetVillager(slot)->identity.firstName);
    m_name->SetEditable(true, kNameChars);
    // Cleared after SetText, so that a change notice raised while the name is being loaded does
    // not count as typing.
    m_nameTyped = false;
}

// Only the sign of step matters. With 3 in the list, next from place 2 goes to 0 and previous from
// 0 goes to 2. If the selected slot is not listed, at is -1: next then starts at the first and
// previous at the last.
void theVillagerScene::Browse(int step) {
    if (m_count == 0) return;
    theStatusLine::SetText("");
    thePageParts::PlaySound(kNextSound);
    const theGameState* state = theGameState::Peek();
    const int at = FindInList(state ? state->selectedVillager : -1);
    int position = 0;
    if (step > 0) position = at + 1 >= m_count ? 0 : at + 1;
    else position = at < 0 ? m_count - 1 : (at == 0 ? m_count - 1 : at - 1);
    ShowVillagerAt(position);
}

// ---- Life cycle and input -----------------------------------------------------------------

void theVillagerScene::OnActivate(bool active) {
    // Only activation does work here; leaving the page does not store a typed name. The sort key
    // is not reset, so the last chosen order still holds on return.
    if (!active) return;
    BuildVillagerList();
    SortVillagerList();
    const CVillager* v = Shown();
    m_name->SetText(v ? v->identity.firstName : "");
    m_name->SetEditable(true, kNameChars);
    m_nameTyped = false;
}

bool theVillagerScene::OnMouse(int type, int x, int y) {
    const int px = x - m_offsetX;
    if (type == kivMouse_LeftDown) {
        for (const SortSpot& s : kSortSpots) {
            if (!kivrect::Holds(kivrect::WithFarEdges({s.left, s.top, s.right, s.bottom}), px, y)) continue;
            thePageParts::PlaySound(kSortSound);
            // Only the key changes here. The list takes the new order when it is next rebuilt, on
            // browsing or activation, and the villager shown stays.
            m_sortKey = s.key;
        }
    } else if (type == kivMouse_LeftUp &&
               kivrect::Holds(kivrect::WithFarEdges({0, 0, kBadgeSize, kBadgeSize}), px, y)) {
        thePageParts::PlaySound(kSortSound);
        const CVillager* v = Shown();
        // The category is set before the mode changes, so that the store opens with it already
        // chosen. With nobody shown it is the same as for a villager without a job.
        CScrollingStoreScene::Get()->SetCategory(v && HasJob(*v) ? 18 : 19);
        thePageParts::SwitchMode(kStoreMode);
    }
    return false;
}

bool theVillagerScene::OnKey(int type, int code, int /*character*/) {
    if (type != kivKey_Pressed || code != kivKey_Esc) return false;
    // Goes through the Done button's path, so Esc also plays its sound and stores a typed name.
    OnSystem(kivNotify_Clicked, kDoneId);
    return true;
}

bool theVillagerScene::OnSystem(int message, int parameter) {
    if (message == kivNotify_TextChanged && parameter == kNameFieldId) m_nameTyped = true;
    if (message != kivNotify_Clicked) return false;
    switch (parameter) {
        case kDoneId:
            thePageParts::PlaySound(kDoneSound);
            // Stored before the switch, because activating the page again reloads the field and
            // clears the typed mark.
            ApplyTypedName();
            thePageParts::SwitchMode(0);
            break;
        case kNextId: Browse(1); break;
        case kPreviousId: Browse(-1); break;
        default: break;
    }
    return false;
}

// ---- Every frame ---------------------------------------------------------------------------

void theVillagerScene::FillValues(int slot) {
    const CVillager& v = *g_VillagerManager.GetVillager(slot);
    const bool job = HasJob(v);
    // Both must be found for "Yes" in the Married row, and the member shown must have a job as
    // well; one without a job reads "No" and 0 children.
    const bool couple = g_VillagerManager.FindWorkingWoman() && g_VillagerManager.FindWorkingMan();
    // A stored level of 2 shows as the level's name followed by "(3)".
    const std::string level = job ? std::string(v.career.GetLevelName()) + " (" + std::to_string(v.career.level + 1) + ")"
                                  : std::string(Text(eString_NA));
    // Whole years only: a stored age of 379 still shows 18. The temporary string lasts until the
    // end of the statement, so its pointer serves this call alone.
    m_values[eValue_Age]->SetText(std::to_string(v.identity.age / 20).c_str());
    m_values[eValue_Salary]->SetText(job ? std::to_string(v.career.salary * 6).c_str() : Text(eString_NA));
    m_values[eValue_Level]->SetText(level.c_str());
    m_values[eValue_WantsKids]->SetText(v.identity.age >= kWantsKidsAge ? v.needs.GetWantsChildrenText() : "");
    m_values[eValue_Children]->SetText(
        job ? std::to_string(CFamilyGeneration::kChildren - g_FamilyHistory.GetFreeChildPlaces()).c_str() : "0");
    m_values[eValue_Married]->SetText(Text(job && couple ? kYes : kNo));
    m_values[eValue_Profession]->SetText(job ? v.career.GetJobTitle() : Text(eString_NA));
    m_values[eValue_Gender]->SetText(Text(v.identity.gender != 0 ? kFemale : kMale));
    m_values[eValue_Likes]->SetText(thePageParts::PreferencesOrNothing(v.likes.GetLikesText()).c_str());
    m_values[eValue_Dislikes]->SetText(thePageParts::PreferencesOrNothing(v.dislikes.GetDislikesText()).c_str());
}

void theVillagerScene::Update() {
    const theGameState* state = theGameState::Peek();
    // The state needs no null test of its own, since Shown() has just found a villager through it.
    // With nobody shown the rows keep their last texts.
    if (Shown()) FillValues(state->selectedVillager);
    theStatusLine::Update();
    theTipManager::Get().RequestTip(kTip, kMode, false);
    theTipManager::Get().ShowNextTip(kMode, this);
}

void theVillagerScene::Draw() {
    thePageParts::ClearScreen();
    theImageTable* images = theImageTable::GetInstance();
    if (images) {
        images->DrawImage(eImage_VD_BG_2, m_offsetX, 0, 1.0f, 100);
        // Drawn at the page's top left corner, where OnMouse takes a release within kBadgeSize as
        // a click that opens the store.
        images->DrawImage(eImage_upgradeMeButton, m_offsetX, 0, 1.0f, 100);
    }
    if (const CVillager* v = Shown()) {
        v->DrawPortrait(m_offsetX + 168, 253, false);
        if (theStatusBars* bars = theStatusBars::GetInstance()) {
            bars->DrawMeter(9, CareerProgress(*v));
            bars->DrawMeter(10, v->needs.happiness);
            // Turned round to suit the "Fed" label: a hunger of 30 shows as 70, so the meter falls
            // as hunger grows.
            bars->DrawMeter(11, 100 - v->needs.hunger);
            bars->DrawMeter(12, v->needs.energy);
            bars->DrawMeter(8, v->needs.health);
        }
    }
    // Comes after the portrait and meters, so it covers whatever they drew in its area.
    if (images) images->DrawImage(eImage_main_no_comm, m_offsetX, 722, 1.0f, 100);
}
