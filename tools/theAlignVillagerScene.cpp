/*
 * Runs the screen that edits the villager animation catalogue, with one panel of controls for
 * aligning and one for editing. Button presses arrive through OnSystem and Esc through OnKey, and
 * both end in RunCommand, which changes a field or a record. Most of the state follows from
 * m_current, an index into the library: Refresh derives the labels, the preview player, the
 * layout, the frame tables and the strip buttons from it. After records are added or removed,
 * RebuildAnimationList has to run before Refresh, so that the table of list positions matches the
 * library.
 */
#include "tools/theAlignVillagerScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/theGameState.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivButton.h"
#include "engine/kivDropDown.h"
#include "engine/kivEventHandler.h"
#include "engine/kivImage.h"
#include "engine/kivRadioButton.h"
#include "engine/kivRandom.h"
#include "engine/kivTextControl.h"
#include "events/dialogs/theMessageBoxDlg.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"
#include "tools/IEditor.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CVillagerManager.h"

namespace {
constexpr int kButtonMessage = 8;
constexpr int kTextChangedMessage = 12;
constexpr int kHouseMode = 0;
constexpr float kFpsStep = 0.5f;
// A record's speed is a step per update, so speed times 30 gives the frames per second shown on
// screen.
constexpr float kUpdatesPerSecond = 30.0f;
constexpr int kDetailPose = 56;
constexpr int kNameLimit = kAnimNameSize - 1;
constexpr uint32_t kTextColour = 0xFF002245u;  // (69, 34, 0, 255)
const char* const kPlayModeNames[3] = {"One Shot", "Looped", "Bounce"};

// Images of the controls.
constexpr int kGreenButton = eImage_btn_green;
constexpr int kLeftButton = eImage_VD_btn_left;
constexpr int kRightButton = eImage_VD_btn_right;
constexpr int kDoneString = eSayDone;  // eSayDone

theAlignVillagerScene::Confirmation g_confirm = nullptr;

kivImageGrid* Grid(int id) {
    theImageTable* images = theImageTable::GetInstance();
    return images ? images->GetImageGrid(id) : nullptr;
}

// The fallback size keeps the layout usable when the image table or the grid is absent.
int GridWidth(kivImageGrid* g, int fallback) { return g ? g->GetCellWidth() : fallback; }
int GridHeight(kivImageGrid* g, int fallback) { return g ? g->GetCellHeight() : fallback; }

// Handles a value one step outside the range: with 50 sets, 50 becomes 0 and -1 becomes 49.
int Wrap(int value, int count) { return value < 0 ? count - 1 : (value >= count ? 0 : value); }

// Pages of eight: forward past the end starts again, back from the start goes to the last.
int PageForward(int page, int items) { return page + theAlignVillagerScene::kPaletteCells < items ? page + 8 : 0; }
// A page is held as the index of its first item (0, 8, 16), not as a page number.
int PageBack(int page, int items) {
    if (page > 0) return page - theAlignVillagerScene::kPaletteCells;
    // Rounds up to whole pages: 20 items give 24, so the last page starts at 16, while 16 items
    // give 8. For an empty palette the max below turns -8 into 0.
    const int rounded = (items + 7) / 8 * 8;
    return std::max(0, rounded - 8);
}
}  // namespace

void theAlignVillagerScene::SetConfirmation(Confirmation confirm) { g_confirm = confirm; }

theAlignVillagerScene::theAlignVillagerScene(CAnimationLibrary* library)
    : m_library(library ? library : &g_animationLibrary) {
    m_font = theStringTable::Font(eFont::Regular24);
    SetRect(0, 0, 1024, 768);
    // The order matters. RebuildAnimationList makes the drop-down and the position table that
    // Refresh uses, and Refresh calls LayOut before BuildLayoutControls reads the palette and head
    // boxes.
    BuildControls();
    RebuildAnimationList();
    Refresh();
    BuildLayoutControls();
}

theAlignVillagerScene::~theAlignVillagerScene() {
    // The drop-down is not added as a child, so DeleteChildren would not free it.
    delete m_dropDown;
    DeleteChildren();
}

// --- controls -------------------------------------------------------------------------

namespace {
struct ButtonRow {
    int id;
    int image;
    const char* label;
    int x, y;
};

// The owner holds the button while notify hears its presses. Buttons on either panel can thus
// report to the scene, and one RunCommand serves them all.
kivButton* MakeButton(kivScene* notify, kivScene* owner, int id, int image, const char* label, int x, int y,
                      kivFont* font) {
    auto* button = new kivButton(id, Grid(image), x, y, notify, false);
    if (label)
        button->SetLabel(label, 0xFF000000u, 0xFF555555u, 0xFFEFEFEFu, font);
    owner->AddChild(button);
    return button;
}

kivTextControl* MakeLabel(kivScene* owner, int x, int y, const char* text, int alignment, kivFont* font) {
    auto* label = new kivTextControl(owner, x, y, text, alignment, font, 1.0f);
    label->SetColours(kTextColour, 0);
    owner->AddChild(label);
    return label;
}

int LabelWidth(kivTextControl* label) { return label->GetWidth(); }
}  // namespace

void theAlignVillagerScene::BuildControls() {
    kivImageGrid* arrows = Grid(eImage_arrowup);
    const int h = GridHeight(arrows, 16);
    const int w = GridWidth(arrows, 16);
    MakeButton(this, this, kDone, kGreenButton, theStringTable::GetString(kDoneString), 5, 563, m_font);
    MakeButton(this, this, kSave, kGreenButton, "Save", 145, 563, m_font);
    MakeButton(this, &m_editPanel, kNew, kGreenButton, "New", 500, 563, m_font);
    MakeButton(this, &m_editPanel, kDelete, kGreenButton, "Delete", 640, 563, m_font);
    kivTextControl* caption = MakeLabel(this, 11, 30, "Current Animation:", kivAlign_Left, m_font);
    // The caption's width W is the measure for the whole top row, so the row stretches with the
    // font. With W 150 and arrows 16 wide, the drop-down lands at x 167, the name ends at 311, the
    // effect label starts at 344 and the speed label at 500.
    const int W = LabelWidth(caption);
    m_dropDownAt = {11 + W + 6, 28};
    int x = 11 + 2 * W;
    // The sample texts of this and the other changing labels last only until the constructor's
    // Refresh writes the real values.
    m_nameText = new kivTextControl(&m_editPanel, 0, x, 30, "WalkNE", m_font, kivAlign_Right, false, 1.0f);
    m_nameText->SetColours(kTextColour, 0);
    m_editPanel.AddChild(m_nameText);
    x += 6;
    MakeButton(this, &m_editPanel, kPrevAnim, eImage_arrowup, nullptr, x, 25, m_font);
    MakeButton(this, &m_editPanel, kNextAnim, eImage_arrowdown, nullptr, x, 25 + h, m_font);
    x += 11 + w;
    MakeLabel(&m_editPanel, x, 30, "Effect:", kivAlign_Left, m_font);
    x += W - 20;
    m_playModeLabel = MakeLabel(&m_editPanel, x, 30, "Looped", kivAlign_Right, m_font);
    x += 4;
    MakeButton(this, &m_editPanel, kPlayModeBack, eImage_arrowup, nullptr, x, 25, m_font);
    MakeButton(this, &m_editPanel, kPlayModeForward, eImage_arrowdown, nullptr, x, 25 + h, m_font);
    x += 6 + w;
    m_speedLabel = MakeLabel(&m_editPanel, x, 30, "Speed: 0.0", kivAlign_Left, m_font);
    x += W - 20;
    MakeButton(this, &m_editPanel, kSlower, eImage_arrowup, nullptr, x, 25, m_font);
    MakeButton(this, &m_editPanel, kFaster, eImage_arrowdown, nullptr, x, 25 + h, m_font);

    MakeLabel(&m_alignPanel, 320, 110, "Current Head Set:", kivAlign_Left, m_font);
    x = 320 + W * 3 / 2;
    m_headSetLabel = MakeLabel(&m_alignPanel, x, 110, "1 of 30", kivAlign_Right, m_font);
    MakeButton(this, &m_alignPanel, kHeadSetBack, eImage_arrowup, nullptr, x + 6, 90, m_font);
    MakeButton(this, &m_alignPanel, kHeadSetForward, eImage_arrowdown, nullptr, x + 6, 90 + h, m_font);
    MakeLabel(&m_alignPanel, 320, 150, "Current Body Set:", kivAlign_Left, m_font);
    m_bodySetLabel = MakeLabel(&m_alignPanel, x, 150, "1 of 30", kivAlign_Right, m_font);
    MakeButton(this, &m_alignPanel, kBodySetBack, eImage_arrowup, nullptr, x + 6, 145, m_font);
    MakeButton(this, &m_alignPanel, kBodySetForward, eImage_arrowdown, nullptr, x + 6, 145 + h, m_font);
    m_maleButton = new kivRadioButton(kMale, Grid(eImage_CheckboxStrip), 320, 190, this, "Male", kTextColour, m_font);
    m_femaleButton =
        new kivRadioButton(kFemale, Grid(eImage_CheckboxStrip), 440, 190, this, "Female", kTextColour, m_font);
    // Each button names the other as next, which closes the group into a ring of two. The one
    // checked at the start has to agree with m_sex, which begins at 0.
    m_maleButton->SetGroupNext(m_femaleButton);
    m_femaleButton->SetGroupNext(m_maleButton);
    m_maleButton->SetChecked(true);
    m_alignPanel.AddChild(m_maleButton);
    m_alignPanel.AddChild(m_femaleButton);
}

// The buttons placed by the layout: the palette pages and the head preview direction.
void theAlignVillagerScene::BuildLayoutControls() {
    kivImageGrid* arrows = Grid(eImage_arrowup);
    const int h = GridHeight(arrows, 16);
    const PaletteLayout* palettes[2] = {&m_palette1, &m_palette2};
    const int ids[2][2] = {{kPalette1Back, kPalette1Forward}, {kPalette2Back, kPalette2Forward}};
    for (int i = 0; i < 2; ++i) {
        const kivRect& box = palettes[i]->box;
        const int y = box.top + (box.bottom - box.top - h) / 2;
        MakeButton(this, &m_editPanel, ids[i][0], eImage_arrowup, nullptr, box.right + 6, y, m_font);
        MakeButton(this, &m_editPanel, ids[i][1], eImage_arrowdown, nullptr, box.right + 6, y + h, m_font);
    }
    kivImageGrid* side = Grid(kLeftButton);
    const int w = GridWidth(side, 16);
    // The back button ends at the middle of the head box and the forward button starts there. A
    // box from 100 to 200 with buttons 16 wide puts them at 134 and 150.
    const int x = (m_headBox.left + m_headBox.right) / 2 - w;
    MakeButton(this, &m_alignPanel, kHeadPreviewBack, kLeftButton, nullptr, x, m_headBox.bottom + 10, m_font);
    MakeButton(this, &m_alignPanel, kHeadPreviewForward, kRightButton, nullptr, x + w, m_headBox.bottom + 10, m_font);
}

// Throws away both scroll buttons and makes them anew, because their place and whether they are
// needed depend on the slots of the current record. RemoveChild comes before delete so that the
// child list keeps no dangling pointer.
void theAlignVillagerScene::PlaceStripButtons() {
    for (int id : {kStripBack, kStripForward}) {
        if (kivControl* button = FindChild(id)) {
            RemoveChild(button);
            delete button;
        }
    }
    // No buttons are made when the whole strip fits. The second test also keeps the index
    // m_shownSlots - 1 below from becoming -1.
    if (m_visibleSlots >= StripLimit() || m_shownSlots <= 0) return;
    kivImageGrid* side = Grid(kLeftButton);
    const int w = GridWidth(side, 16);
    const kivRect& last = m_slotBox[m_shownSlots - 1];
    MakeButton(this, this, kStripBack, kLeftButton, nullptr, last.right - 2 * w, last.bottom + 52, m_font);
    MakeButton(this, this, kStripForward, kRightButton, nullptr, last.right - w, last.bottom + 52, m_font);
}

// The edit strip can have a different length from the record's frame count, so scrolling is
// bounded by the slots of the current mode.
int theAlignVillagerScene::StripLimit() const { return m_mode == kEdit ? m_editSlots : m_frameCount; }

// --- the catalogue list ---------------------------------------------------------------

void theAlignVillagerScene::SetCurrentAnimation(int id) {
    m_current = id >= 0 && id < Library().GetRecordCount() ? id : 0;
    Refresh();
}

// Sorts record ids by name and leaves the library's own order alone, since ids are used as indices
// elsewhere. The comparison is by character code, so capitals come before small letters.
void theAlignVillagerScene::RebuildAnimationList() {
    const int count = Library().GetRecordCount();
    m_sorted.clear();
    for (int i = 0; i < count; ++i) {
        const char* name = Library().GetAnimation(i)->name;
        auto at = m_sorted.begin();
        while (at != m_sorted.end() && std::strcmp(Library().GetAnimation(*at)->name, name) <= 0) ++at;
        // The search above steps past equal names, so records sharing a name stay in id order.
        m_sorted.insert(at, i);
    }
    m_listPosition.assign(count, 0);
    // Builds the inverse of m_sorted: if that is {2, 0, 1}, m_listPosition becomes {1, 2, 0}.
    // Refresh uses it to find the list row of a record.
    for (int pos = 0; pos < count; ++pos) m_listPosition[m_sorted[pos]] = pos;
    m_dropDownTexts.clear();
    for (int id : m_sorted) m_dropDownTexts.emplace_back(Library().GetAnimation(id)->name);
    std::vector<const char*> texts;
    // The pointers are taken once m_dropDownTexts is full, because growth could move the strings.
    // The texts live in a member, so their characters outlast this method.
    for (const std::string& t : m_dropDownTexts) texts.push_back(t.c_str());
    delete m_dropDown;
    m_dropDown = new kivDropDown(texts.data(), static_cast<int>(texts.size()));
}

void theAlignVillagerScene::CloseDropDown() {
    const int position = m_dropDown->GetSelection();
    // The list gives a row, which m_sorted turns back into a record id. Without a valid row the
    // current record stays.
    if (position >= 0 && position < static_cast<int>(m_sorted.size())) m_current = m_sorted[position];
    Refresh();
}

void theAlignVillagerScene::Refresh() {
    if (m_current < 0 || m_current >= Library().GetRecordCount()) m_current = 0;
    // An open list is left alone, so a refresh does not move the choice being made in it. The size
    // test covers a position table that does not yet reach the current record.
    if (m_dropDown && !m_dropDown->IsOpen() && m_current < static_cast<int>(m_listPosition.size()))
        m_dropDown->SetSelection(m_listPosition[m_current]);
    WriteSetTexts();
    const CAnimation* a = Library().GetAnimation(m_current);
    m_player.Play(m_current, false, a ? a->speed : 0.0f);
    if (m_nameText) m_nameText->SetText(a ? a->name : "");
    m_playMode = a ? a->playMode : 0;
    const float fps = a ? a->speed * kUpdatesPerSecond : 0.0f;
    // Rounds to the nearest half: a speed of 0.10714286 gives about 3.21 fps, plus 0.25 is 3.46,
    // which holds six whole halves, so 3.0 is shown. The record itself is not changed here.
    m_fps = std::trunc((fps + 0.25f) / kFpsStep) * kFpsStep;
    WritePlaybackTexts();
    LayOut();
    BuildFrameTables();
    m_firstShownFrame = 0;
    // Comes after LayOut and BuildFrameTables, since it relies on the slot counts and boxes of the
    // new record.
    PlaceStripButtons();
}

void theAlignVillagerScene::RefreshKeepingScroll() {
    // Refresh scrolls the strip back to its start, so the position is saved around the call.
    const int scroll = m_firstShownFrame;
    Refresh();
    m_firstShownFrame = scroll;
}

void theAlignVillagerScene::WriteSetTexts() {
    char text[32];
    // Sets count from 0 inside and from 1 on screen: set 0 reads "1 of 50".
    std::snprintf(text, sizeof text, "%d of %d", m_bodySet + 1, kSetCount);
    m_bodySetText = text;
    if (m_bodySetLabel) m_bodySetLabel->SetText(text);
    std::snprintf(text, sizeof text, "%d of %d", m_headSet + 1, kSetCount);
    m_headSetText = text;
    if (m_headSetLabel) m_headSetLabel->SetText(text);
}

void theAlignVillagerScene::WritePlaybackTexts() {
    // A play mode outside 0 to 2 shows the first name instead of reading past the table; the
    // record keeps its value.
    m_playModeText = kPlayModeNames[m_playMode >= 0 && m_playMode < 3 ? m_playMode : 0];
    char text[32];
    std::snprintf(text, sizeof text, "Speed: %2.1f fps", static_cast<double>(m_fps));
    m_speedText = text;
    if (m_playModeLabel) m_playModeLabel->SetText(m_playModeText.c_str());
    if (m_speedLabel) m_speedLabel->SetText(text);
}

void theAlignVillagerScene::WritePlayback() {
    if (CAnimation* a = Library().GetAnimation(m_current)) {
        a->playMode = m_playMode;
        // m_fps is already rounded to half steps, so a record at 0.10714286 is stored as 0.1 after
        // a change of play mode alone.
        a->speed = m_fps / kUpdatesPerSecond;
        // Restarts the preview so that it runs at the new speed.
        m_player.Play(m_current, false, a->speed);
    }
    WritePlaybackTexts();
}

void theAlignVillagerScene::NewAnimation() {
    if (Library().GetRecordCount() >= CAnimationLibrary::kMaxRecords) {
        IEditor::ReportFailure(this, "The Animation Table is Full!?");
        return;
    }
    char name[kAnimNameSize];
    // Takes the lowest free number: if Untitled1 and Untitled3 exist, the new record is Untitled2.
    // The full-table test above bounds the search, as there are fewer records than kMaxRecords
    // names to try.
    for (int n = 1;; ++n) {
        std::snprintf(name, sizeof name, "Untitled%d", n);
        if (Library().FindAnimation(name) < 0) break;
    }
    const int id = Library().AddAnimation(name, eAnimPlayMode_PingPong, 0.0f);
    if (id < 0) return;
    m_current = id;
    // Gives the new id a list position before Refresh looks it up.
    RebuildAnimationList();
    Refresh();
}

void theAlignVillagerScene::DeleteAnimation() {
    // The first kBuiltInCount records are refused, since code refers to them by their fixed ids.
    if (m_current < CAnimationLibrary::kBuiltInCount) {
        IEditor::ReportFailure(this, "Animation slot is hardwired in code - can't delete.");
        return;
    }
    if (!Library().DeleteAnimation(m_current)) return;
    // Deleting the last record leaves m_current one past the end: if 59 of 60 goes, 59 records
    // remain and 58 becomes current.
    if (m_current >= Library().GetRecordCount()) --m_current;
    RebuildAnimationList();
    Refresh();
}

void theAlignVillagerScene::SetMode(int mode) {
    if (mode == m_mode) return;
    m_mode = mode;
    const bool edit = m_mode == kEdit;
    // While the scene is closed the panels stay as they are; OnActivate shows the right one when
    // it opens.
    if (IsActive()) {
        m_alignPanel.SetActive(!edit);
        m_editPanel.SetActive(edit);
    }
    m_nameText->SetEditable(edit, kNameLimit);
    // Moves off the walking records, which edit mode leaves out, before Refresh builds the view
    // for m_current.
    if (edit && m_current < kFirstEditable) m_current = kFirstEditable;
    Refresh();
}

// --- commands and keys ------------------------------------------------------------------

void theAlignVillagerScene::RunCommand(int id) {
    const int count = Library().GetRecordCount();
    switch (id) {
        case kDone:
            theSubsystemLinks::PlaySound(kLeaveSound);
            SetActive(false);
            if (theGameState* state = theGameState::Peek()) state->SetGameMode(kHouseMode);
            break;
        case kSave:
            if (!Library().Save())
                IEditor::ReportFailure(this, "The animations (anims.dat, animpts.dat) could not be saved.");
            break;
        case kNextAnim:
            m_current = m_current + 1 >= count ? 0 : m_current + 1;
            // Past the end the line above gives 0, which edit mode lifts to 4.
            if (m_mode == kEdit && m_current < kFirstEditable) m_current = kFirstEditable;
            Refresh();
            break;
        case kPrevAnim:
            --m_current;
            // In edit mode, stepping back from 4 gives 3; turning that into -1 lets the next line
            // wrap it to the last record, just as stepping back from 0 does in align mode.
            if (m_mode == kEdit && m_current < kFirstEditable) m_current = -1;
            if (m_current < 0) m_current = count - 1;
            Refresh();
            break;
        case kBodySetForward: m_bodySet = Wrap(m_bodySet + 1, kSetCount); WriteSetTexts(); break;
        case kBodySetBack: m_bodySet = Wrap(m_bodySet - 1, kSetCount); WriteSetTexts(); break;
        case kHeadSetForward: m_headSet = Wrap(m_headSet + 1, kSetCount); WriteSetTexts(); break;
        case kHeadSetBack: m_headSet = Wrap(m_headSet - 1, kSetCount); WriteSetTexts(); break;
        case kMale:
        case kFemale:
            m_sex = id == kFemale ? 1 : 0;
            Refresh();
            break;
        // Neither strip command calls Refresh, which would delete the very button that sent it.
        case kStripBack:
            if (m_firstShownFrame > 0) --m_firstShownFrame;
            break;
        case kStripForward:
            // Stops when the last slot is in view: with 12 slots and 8 visible, the first one
            // shown goes no higher than 4.
            if (m_firstShownFrame + m_visibleSlots < StripLimit()) ++m_firstShownFrame;
            break;
        case kPalette1Forward: m_palette1Page = PageForward(m_palette1Page, m_palette1.items); break;
        case kPalette1Back: m_palette1Page = PageBack(m_palette1Page, m_palette1.items); break;
        case kPalette2Forward: m_palette2Page = PageForward(m_palette2Page, m_palette2.items); break;
        case kPalette2Back: m_palette2Page = PageBack(m_palette2Page, m_palette2.items); break;
        case kHeadPreviewForward: m_headPreview = Wrap(m_headPreview + 1, kHeadDirections); break;
        case kHeadPreviewBack: m_headPreview = Wrap(m_headPreview - 1, kHeadDirections); break;
        case kPlayModeForward: m_playMode = Wrap(m_playMode + 1, 3); WritePlayback(); break;
        case kPlayModeBack: m_playMode = Wrap(m_playMode - 1, 3); WritePlayback(); break;
        case kSlower:
            // The speed runs in a circle of half steps: slower from 0.0 gives 15.0, and faster
            // from 15.0 gives 0.0.
            m_fps = m_fps < kFpsStep ? kMaxFps : m_fps - kFpsStep;
            WritePlayback();
            break;
        case kFaster:
            m_fps = m_fps > kMaxFps - kFpsStep ? 0.0f : m_fps + kFpsStep;
            WritePlayback();
            break;
        case kNew: NewAnimation(); break;
        case kDelete: DeleteAnimation(); break;
        default: break;
    }
}

void theAlignVillagerScene::OnActivate(bool active) {
    if (!active) {
        (m_mode == kEdit ? static_cast<kivScene&>(m_editPanel) : m_alignPanel).SetActive(false);
        return;
    }
    ClearSelection();
    // With no villager selected, the mode, looks and record of the last visit are kept.
    if (const CVillager* v = g_VillagerManager.GetSelectedVillager()) {
        if (m_mode != kAlign) SetMode(kAlign);
        // A look outside 0 to 49 falls back to set 0, so the set numbers stay within kSetCount.
        const auto look = [](int32_t value) { return value >= 0 && value < kSetCount ? value : 0; };
        m_bodySet = look(v->identity.bodyLook);
        m_headSet = look(v->identity.headLook);
        m_sex = v->identity.gender != 0 ? 1 : 0;
        m_maleButton->SetChecked(m_sex == 0);
        m_femaleButton->SetChecked(m_sex == 1);
        // A playing id that names no record (a stale or damaged one) opens the first.
        int id = v->animPlayer.GetAnimationId();
        if (id < 0 || id >= Library().GetRecordCount()) id = 0;
        // Record 0 stands for walking in general here, and the facing picks among the first four:
        // a villager on record 0 with facing 2 opens record 2.
        if (id == 0 && v->facing >= 0 && v->facing <= 3) id += v->facing;
        m_current = id;
    }
    // Both panels are set outright, because SetMode may have returned early or skipped them.
    m_alignPanel.SetActive(m_mode == kAlign);
    m_editPanel.SetActive(m_mode == kEdit);
    m_frameCounter = 0;
    Refresh();
}

void theAlignVillagerScene::Update() {
    ++m_frameCounter;
    // Saved before Advance overwrites it, so that the detail pose can put it back.
    const int32_t previousHead = m_playerHead;
    m_player.Advance(&m_playerPose, &m_playerHead, &m_playerFacing);
    // In this pose the head from the sequence is dropped and the previous one stays. Each update
    // has a 6 in 100 chance of picking head 12, 13 or 14, which at 30 updates a second is about
    // 1.8 picks a second.
    if (m_playerPose == kDetailPose) {
        m_playerHead = previousHead;
        if (RandomInt(100) < 6) m_playerHead = 12 + RandomInt(3);
    }
}

bool theAlignVillagerScene::OnSystem(int message, int parameter) {
    if (message == kTextChangedMessage) {
        Rename(m_nameText->GetTextPointer());
        return true;
    }
    // The parameter is the control's id, which is one of the Command values.
    if (message == kButtonMessage) {
        RunCommand(parameter);
        return true;
    }
    return false;
}

void theAlignVillagerScene::Rename(const char* text) {
    // A 31-byte copy: the name may fill the field, the record keeps 30 characters and its end.
    if (CAnimation* a = Library().GetAnimation(m_current)) CopyStringBounded(a->name, text ? text : "", kNameLimit - 1);
}

void theAlignVillagerScene::AskAndRun(const char* text, void (theAlignVillagerScene::*action)()) {
    // Only a press on OK goes ahead; Cancel, Esc or a box that ended otherwise change nothing.
    const bool ok = g_confirm ? g_confirm(this, text) : ShowMessageBoxText(this, text, 0, true) == 0;
    if (ok) (this->*action)();
}

// Takes no argument so that it fits the action type of AskAndRun; the frame is read after the
// question has been answered.
void theAlignVillagerScene::DeleteSelectedFrame() { DeleteFrame(m_selectedFrame); }

bool theAlignVillagerScene::OnKey(int type, int code, int character) {
    if (type == kivKey_Pressed && code == kivKey_Esc) {
        RunCommand(kDone);
        return true;
    }
    // The four arrow codes must be consecutive and run left, right, up, down, because the code
    // minus kivKey_Left is the row in kSteps. Up is -1, as y grows downwards.
    if (m_mode == kAlign && type == kivKey_Pressed && code >= kivKey_Left && code <= kivKey_Down) {
        static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        Nudge(kSteps[code - kivKey_Left][0], kSteps[code - kivKey_Left][1]);
        return true;
    }
    if (type != kivKey_Char) return false;
    // Folds small letters to capitals, so c (99) becomes C (67) and either case works.
    const int c = character >= 'a' && character <= 'z' ? character - 32 : character;
    if (m_mode == kAlign && c == 'H') {
        m_hideHeads = !m_hideHeads;
        return true;
    }
    if (m_mode == kAlign && c == 'C') {
        AskAndRun("Copy To All Sets?", &theAlignVillagerScene::CopyLinkPointsToAllLooks);
        return true;
    }
    if (m_mode == kEdit && c == 'D') {
        // A part grabbed in the main preview has frame -1, which stands for every frame, so there
        // is no single frame to delete and the key is passed on.
        const bool frameSelected = (m_headSelected || m_bodySelected) && m_selectedFrame >= 0;
        if (!frameSelected) return false;
        AskAndRun("Delete highlighted frame?", &theAlignVillagerScene::DeleteSelectedFrame);
        return true;
    }
    return false;
}
