/*
 * Runs the house screen: its HUD, the world behind it, and the news, mail, visitors and incidents
 * that reach the family. Update does the frame's work and, once the slow-pass timer runs out or a
 * mail check is asked for, calls RunSlowPass, which serves those events in a fixed order. Steps
 * that may hold the loop in a dialog are followed by AfterModal, which moves the restart deadline
 * on. Draw queues the world into g_DrawList, flushes it and then paints the HUD. The selected
 * villager in theGameState decides what the HUD names and whom the camera follows.
 */
#include "screens/theMainScene.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "activities/theActivityIds.h"
#include "core/theAchievements.h"
#include "core/theBankAccount.h"
#include "core/theFoodPantry.h"
#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theLifeSimulation.h"
#include "core/theTipManager.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivEventManager.h"
#include "engine/kivFont.h"
#include "engine/kivHintControl.h"
#include "engine/kivImage.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "engine/kivTiledBackground.h"
#include "events/dialogs/CBankingDlg.h"
#include "events/CCollectableItem.h"
#include "events/dialogs/theMessageBoxDlg.h"
#include "screens/CScrollingStoreScene.h"
#include "screens/thePageParts.h"
#include "services/CDrawList.h"
#include "services/theImageTable.h"
#include "services/theMusicPlayer.h"
#include "services/theSoundBank.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "villagers/CFamilyHistory.h"
#include "villagers/CPet.h"
#include "villagers/CPetManager.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "villagers/HouseSelection.h"
#include "world/CCamera.h"
#include "world/CDayNightLight.h"
#include "world/CDecorator.h"
#include "world/CEnvironment.h"
#include "world/CEnvironmentalSound.h"
#include "world/CFloatingAnim.h"
#include "world/CFurnitureManager.h"
#include "world/CInventoryBar.h"
#include "world/CItemCatalog.h"
#include "world/CSmoke.h"
#include "world/CTiledBackground.h"
#include "world/CWeather.h"
#include "world/theItemIds.h"
#include "world/SpotCodes.h"
#include "world/theBirds.h"
#include "world/theBubbles.h"
#include "world/theButterflies.h"
#include "world/theHouseOverlay.h"
#include "world/theToyBall.h"

namespace {

// HUD layout offsets: positions below are given relative to them.
constexpr int A = 0;
constexpr int B = -1;
constexpr int C = 0;

constexpr int kLeft = 0;
constexpr int kCentred = 1;
constexpr uint32_t kTransparent = 0;
constexpr uint32_t kPortraitBlue = kivPackColour(19, 91, 142, 255);
constexpr uint32_t kHudFrame = kivPackColour(38, 44, 58, 255);

constexpr int kHudBarImage = eImage_main_BG_ws;
constexpr int kToolTrayImage = eImage_mainToolTray_ws;
constexpr int kGrabCursorImage = eImage_hand;
constexpr int kOpenCursorImage = eImage_hand_open;
constexpr int kTouchToSelectImage = eImage_touchToSelectButton;

// The name and age stand on the name's field, which ends where Action's begins (x 240):
// a longer name is cut to end 5 pixels short of it, clear of the field's rim.
constexpr int kNameX = B + 56;
// With A at 0 and kNameX at -1 + 56 = 55 the room is 235 - 55 = 180 pixels, and FormatNameLine
// fits the age into it as well.
constexpr int kNameRoom = A + 235 - kNameX;
// The pictures drawn round a selected villager's portrait and name, and where.
constexpr const char* kPortraitFrameFile = "HudPortraitFrame.png";
constexpr const char* kNameFieldFile = "HudNameField.png";
constexpr int kPortraitFrameX = B + 1, kPortraitFrameY = 657;
constexpr int kNameFieldX = B + 45, kNameFieldY = 661;

// These pictures are optional. A missing file gives null and a log line, and DrawHud tests each
// pointer before it draws.
std::unique_ptr<kivImage> NamedPicture(const char* file) {
    if (ImageFileExists(file)) return std::make_unique<kivImage>(file);
    kivLog::Write("HUD: no %s; the bar goes without it", file);
    return nullptr;
}

constexpr int kAdoptionMode = 6;
constexpr int kDatingMode = 7;
constexpr int kFamilyTreeMode = 8;

constexpr int kWelcomeString = eSayWelcome;
constexpr int kPausedString = eSayGamePaused;
constexpr int kFamilyLostString = eSayFamilyLost;
constexpr int kTouchToSelectString = eString_TouchToSelect;
constexpr int kKidString = eString_Kid;
constexpr int kDecorateString = eString_Decorate;

constexpr int kMailSting = eSound_LifeEventSting;
constexpr int kMailAlert = eSound_EmailAlert1;
constexpr int kMailScreenKind = 30;
constexpr int kMailWorldKind = 29;
constexpr int kMailNotice = 1;
constexpr int kSingleParentNotice = 2;
constexpr int kRelativeLetterNotice = 3;
constexpr int kDeathLifeEvent = 4;
constexpr int kFuneralActivity = eActivity_LieInRepose;
constexpr uint32_t kIslandEventGap = 3600;
// The HUD divides the stored age by 20, so 280 is shown as 14. From there on the career's job
// title replaces the kid label.
constexpr int kAdultAge = 280;

// control id, image (-1 none), x, y, label string (0 the text below), label, font,
// opaque pixels only
struct ButtonRow {
    int id;
    int image;
    int x, y;
    int labelId;
    const char* label;
    eFont font;
    bool opaqueOnly;
};
constexpr ButtonRow kButtons[] = {
    {theMainScene::kMenuButton, eImage_btn_orange, B + 16, 733, eSayMenu, nullptr, eFont::Bold36, true},
    {theMainScene::kPortraitButton, eImage_inisiblePortraitButton, B, 657, 0, "", eFont::Regular24, false},
    {theMainScene::kDecorButton, eImage_btn_purple, A + 535, 733, 0, "Decor", eFont::Bold36, false},
    {theMainScene::kStoreButton, eImage_btn_green, A + 347, 733, eString_Shop, nullptr, eFont::Bold36, true},
};
constexpr int kBankImage = eImage_invisibleBankButton;
constexpr int kBankString = eString_Bank;
constexpr int kTutorialString = eReplayTutorialInstruction;
constexpr int kTutorialFace = eImage_btn_blue;
constexpr int kTutorialFaceEnd = 18;     // a button face's rounded end, kept whole
constexpr int kTutorialFaceMargin = 14;  // the face beyond the words on either side

// Random house incidents: kind, fixed-for-good flag (1..12), condition, effects started.
enum IncidentCondition { kAlways, kSmokeSpot, kSecondBathroom };
// An effect of -1 is an empty place, which the loops that start and stop effects skip.
struct IncidentRow {
    int flag;
    IncidentCondition condition;
    int effects[3];
};
constexpr IncidentRow kIncidents[17] = {
    {6, kAlways, {26, -1, -1}},          {1, kAlways, {28, -1, -1}},          {2, kAlways, {29, -1, -1}},
    {8, kAlways, {23, -1, -1}},          {3, kAlways, {31, -1, -1}},          {4, kAlways, {32, -1, -1}},
    {7, kAlways, {27, -1, -1}},          {5, kSmokeSpot, {33, -1, -1}},       {10, kSecondBathroom, {73, -1, -1}},
    {9, kSecondBathroom, {72, -1, -1}},  {11, kSecondBathroom, {74, -1, -1}}, {12, kAlways, {77, 81, 80}},
    {12, kAlways, {78, 81, 80}},         {12, kAlways, {79, 81, 80}},         {12, kAlways, {77, 81, 80}},
    {12, kAlways, {78, 81, 80}},         {12, kAlways, {79, 81, 80}},
};
constexpr int kIncidentKinds = 14;  // the kinds 14..16 repeat the ants
// While one of these effects is active, RunRandomIncident starts nothing new.
constexpr int kIncidentBlockers[] = {23, 26, 27, 28, 29, 31, 32, 72, 73, 74, 77, 78, 79};
constexpr uint32_t kIncidentGraceSeconds = 360;
constexpr int kFirstFixedFlagEntry = 7;  // fixed-for-good flag k is household entry 7 + k

// status condition, string: the first row that holds
struct StatusRow {
    bool (*holds)(const CVillagerNeeds& n);
    int string;
};
// The order decides, so a worse state must stand above a milder one of the same need. Health 10
// meets the limits 16, 26 and 46, and a villager who is not ill gets the first of them,
// eString_CloseToDeath. Moving the 46 row up would hide the two graver ones.
constexpr StatusRow kStatusRows[] = {
    {[](const CVillagerNeeds& n) { return n.IsIll(); }, eString_ABitSick},
    {[](const CVillagerNeeds& n) { return n.health < 16; }, eString_CloseToDeath},
    {[](const CVillagerNeeds& n) { return n.health < 26; }, eString_VeryWeak},
    {[](const CVillagerNeeds& n) { return n.hunger >= 80; }, eString_Starving},
    {[](const CVillagerNeeds& n) { return n.energy < 16; }, eString_Exhausted},
    {[](const CVillagerNeeds& n) { return n.happiness < 26; }, eString_Depressed},
    {[](const CVillagerNeeds& n) { return n.dirtiness >= 65; }, eString_NotFeelingFresh},
    {[](const CVillagerNeeds& n) { return n.health < 46; }, eString_ABitWeak},
    {[](const CVillagerNeeds& n) { return n.hunger >= 55; }, eString_Hungry},
    {[](const CVillagerNeeds& n) { return n.energy >= 85; }, eString_Hyper},
    {[](const CVillagerNeeds& n) { return n.energy < 26; }, eString_Tired},
    {[](const CVillagerNeeds& n) { return n.happiness < 51; }, eString_ABitBlue},
    {[](const CVillagerNeeds& n) { return n.happiness >= 85; }, eString_Elated},
};
constexpr int kHappyString = eString_Happy;
// visitor slot 35 and 36, any other: job label
constexpr int kMaidString = eString_Maid;
constexpr int kGardenerString = eString_Gardener;
constexpr int kWorkerString = eString_Worker;

kivImage* Image(int id) {
    theImageTable* images = theImageTable::GetInstance();
    return images ? images->GetImage(id) : nullptr;
}

// Null when there is no image table, so callers must be ready for a button or face without a
// picture.
kivImageGrid* Grid(int id) {
    theImageTable* images = theImageTable::GetInstance();
    return images ? images->GetImageGrid(id) : nullptr;
}

theGameState* State() { return theGameState::Peek(); }

uint32_t CalendarNow() { return GetTimeNow(); }

theSoundBank* Sounds() { return theSoundBank::GetInstance(); }

// The label is made with new and handed to the scene's child list. The scene's destructor clears
// it through DeleteChildren, so the label members are plain pointers that must not be deleted on
// their own.
kivTextControl* MakeLabel(kivScene* scene, int x, int y, const char* text, int alignment, uint32_t colour) {
    auto* label = new kivTextControl(scene, x, y, text, alignment, theStringTable::Font(eFont::Bold24), 1.0f);
    label->SetColours(colour, kTransparent);
    // An empty label has no extent yet; its texts are set later at this place.
    if (!text || !*text) label->SetRect({x, y, x, y});
    scene->AddChild(label);
    return label;
}

// A missing label or a label without text reads as an empty string, so the text getters do not
// return null.
const char* LabelText(const kivTextControl* label) {
    const char* text = label ? label->GetTextPointer() : nullptr;
    return text ? text : "";
}

// Whether a due island event goes to the mail (two draws in three) or comes to the house.
// The end-to-end checks name the route in KIV_EVENT_ROUTE ("mail" or "house") to see each
// one on purpose; the split is drawn all the same, so every later draw is unchanged.
bool TakesMailRoute(int split) {
    const char* route = std::getenv("KIV_EVENT_ROUTE");
    if (route && std::strcmp(route, "mail") == 0) return true;
    if (route && std::strcmp(route, "house") == 0) return false;
    // Of the draws 0 to 99 the 66 values from 0 to 65 take the mail, and 66 to 99 come to the
    // house.
    return split < 66;
}

}  // namespace

// A function-local static is made on first use, so links can be filled in before a scene exists.
// This screen tests each link before calling it, and an unset one simply does nothing.
theMainSceneLinks& theMainSceneLinks::Get() {
    static theMainSceneLinks links;
    return links;
}

// =====================================================================================
// Construction

theMainScene::theMainScene() {
    kivScreen* screen = GetScreen();
    const int width = screen ? screen->GetWidth() : theGameState::kWidth;
    const int height = screen ? screen->GetHeight() : theGameState::kHeight;
    m_screenRect = {0, 0, width, height};
    // The camera must be laid out before the next line copies g_ViewRect. m_viewRect is a copy and
    // does not follow a later change of the global by itself.
    if (!g_Camera.IsLaidOut()) g_Camera.Reset(true);
    m_viewRect = {g_ViewRect.left, g_ViewRect.top, g_ViewRect.right, g_ViewRect.bottom};
    m_hintSpot = {A + 171, 488, A + 221, 584};
    m_tutorialX = C + 395;
    m_hudBar = Image(kHudBarImage);
    m_toolTray = Image(kToolTrayImage);
    m_portraitFrame = NamedPicture(kPortraitFrameFile);
    m_nameField = NamedPicture(kNameFieldFile);
    m_grabCursor = Image(kGrabCursorImage);
    m_openCursor = Image(kOpenCursorImage);
    // Without its picture the hand would be a large stand-in square; the system pointer
    // serves better then.
    if (screen) screen->SetCursorImage(m_openCursor && !m_openCursor->IsPlaceholder() ? m_openCursor : nullptr, 21, 24);
    if (theGameState* state = State()) {
        state->selectedVillager = -1;
        state->previousSelection = -1;
    }
    BuildControls();
    g_inventoryBar.Reset();
    for (int slot = 0; slot < CInventoryBar::kSlots; ++slot)
        if (kivHintControl* label = g_inventoryBar.GetSlotLabel(slot, false, this)) AddChild(label);
    m_letterHomeRequest = false;
    m_inUpdate = false;
}

void theMainScene::BuildControls() {
    kivSoundFx* click = nullptr;
    for (const ButtonRow& row : kButtons) {
        auto* button = new kivButton(row.id, Grid(row.image), row.x, row.y, this, row.opaqueOnly);
        const char* label = row.labelId ? theStringTable::GetString(row.labelId) : row.label;
        kivFont* font = theStringTable::Font(row.font);
        button->SetLabel(label, kivColour_White, kivColour_White, kivColour_White, font);
        button->SetSounds(click, nullptr);
        AddChild(button);
        if (row.id == kPortraitButton) m_portraitButton = button;
    }
    // Placed from the right edge, unlike the rows of kButtons: on a screen 1024 wide it stands at
    // x 831.
    m_bankButton = new kivButton(kBankButton, Grid(kBankImage), m_screenRect.right - 193, 656, this, true);
    m_bankButton->SetLabel(theStringTable::GetString(kBankString), kivColour_White, kivColour_White, kivColour_White,
                           theStringTable::Font(eFont::Bold36));
    m_bankButton->SetLabelOffset(20, -21);
    AddChild(m_bankButton);
    // Made here but not added as a child: ShowTutorialButton puts it in and takes it out, and the
    // destructor deletes it separately. It gets no image grid because DrawTutorialFace paints its
    // face.
    m_tutorialButton = new kivButton(kTutorialButton, nullptr, m_tutorialX, 0, this, false);
    m_tutorialButton->SetLabel(theStringTable::GetString(kTutorialString), kivColour_White, kivColour_White,
                               kivColour_White, theStringTable::Font(eFont::Bold24));

    m_nameLabel = MakeLabel(this, kNameX, 666, "", kLeft, kHudBlue);
    m_actionCaption = MakeLabel(this, A + 247, 664, theStringTable::GetString(eSayAction), kLeft, kivColour_Black);
    m_actionValue = MakeLabel(this, A + 258, 690, "", kLeft, kHudBlue);
    m_statusCaption = MakeLabel(this, A + 594, 664, theStringTable::GetString(eSayMood), kLeft, kivColour_Black);
    m_statusValue = MakeLabel(this, A + 600, 690, "", kLeft, kHudBlue);
    m_jobLabel = MakeLabel(this, B + 56, 686, "", kLeft, kHudBlue);
    m_statusLineLabel = MakeLabel(this, A + 523, 633, "", kCentred, kivColour_White);
}

theMainScene::~theMainScene() {
    SetEditor(nullptr);  // the light editor gives the clock back
    // The tray's slot labels belong to the tray; they go with the screen they were made for.
    g_inventoryBar.ReleaseLabels();
    // The button may or may not be shown at this moment. It must be out of the child list before
    // DeleteChildren runs, so that the delete below is the only one it gets.
    RemoveChild(m_tutorialButton);
    DeleteChildren();
    delete m_tutorialButton;
}

// The tutorial button is answered from its member, because the child list holds it only while it
// is shown. For other ids the cast gives null when the child is missing or is not a button.
kivButton* theMainScene::GetButton(int id) const {
    if (id == kTutorialButton) return m_tutorialButton;
    return dynamic_cast<kivButton*>(FindChild(id));
}

const char* theMainScene::GetNameText() const { return LabelText(m_nameLabel); }
const char* theMainScene::GetJobText() const { return LabelText(m_jobLabel); }
const char* theMainScene::GetStatusText() const { return LabelText(m_statusValue); }
const char* theMainScene::GetActionText() const { return LabelText(m_actionValue); }
const char* theMainScene::GetStatusLineText() const { return LabelText(m_statusLineLabel); }

// =====================================================================================
// Helpers

bool theMainScene::IsPaused() const {
    const theGameState* state = State();
    // The pause is one end of the speed setting, so each value from kPauseValue upward counts as
    // paused. Without a game state the house counts as running.
    return state && state->speedSetting >= theGameClock::kPauseValue;
}

uint32_t theMainScene::Elapsed() const {
    kivGameState* state = kivGameState::GetInstance();
    return state ? state->GetElapsedSeconds() : 0;
}

// Called after steps that may have kept a dialog open. Without the new deadline, the time spent
// there could look to Update like a long gap, and it would restart the villagers.
void theMainScene::AfterModal() { m_restartDeadline = Elapsed() + kRestartSeconds; }

// Takes the camera's present place as the origin. UpdateViewDragTips measures from it and ends the
// watch itself once it has asked for a tip.
void theMainScene::SetCameraWatch(bool on) {
    m_watchCamera = on ? 1 : 0;
    m_watchOrigin = {g_Camera.GetX(), g_Camera.GetY()};
}

void theMainScene::ShowTutorialButton(bool show) {
    // Keeps the button from being added twice or removed when it is not there. m_tutorialShown has
    // to change together with the child list, since drawing relies on it too.
    if (show == m_tutorialShown) return;
    if (show)
        AddChild(m_tutorialButton);
    else
        RemoveChild(m_tutorialButton);
    m_tutorialShown = show;
}

VillagerDropResult theMainScene::DropHeldVillager(CVillager& villager) { return CVillagerDrop::Drop(villager); }

bool theMainScene::RunZoneAction(CVillager& villager) { return CVillagerDrop::RunZoneAction(villager); }

// A sound of -1 means silence. The mode is handed to HouseSelection::Leave and SetGameMode is not
// called here, unlike in OnFamilyLost.
void theMainScene::SwitchGameMode(int mode, int sound) {
    if (sound != -1)
        if (theSoundBank* sounds = Sounds()) sounds->Play(sound);
    if (!State()) return;
    HouseSelection::Leave(mode);
    g_Camera.Stop();
}

void theMainScene::OnFamilyLost() {
    theGameState* state = State();
    // The link receives 2 when no child is left at home, which also drops the pending messages,
    // and 1 otherwise. It is called before SetGameMode, so that the value is in place when the
    // mode changes.
    const int adoption = g_FamilyHistory.CountChildrenAtHome() == 0 ? 2 : 1;
    if (adoption == 2 && state) state->ClearPendingMessages();
    if (const auto& link = theMainSceneLinks::Get().setAdoptionMode) link(adoption);
    if (state) state->SetGameMode(kAdoptionMode);
}

std::string theMainScene::FormatJobLabel(const char* title) {
    // At most the first 12 bytes are copied. A title of 10 stays as it is, while one of 11 or more
    // goes through WithEllipsis. A null title gives an empty label.
    std::string copy(title ? title : "", 0, 12);
    return copy.size() >= 11 ? thePageParts::WithEllipsis(copy) : copy;
}

std::string theMainScene::FormatNameLine(const char* firstName, int years) {
    const kivFont* font = theStringTable::Font(eFont::Bold24);
    const std::string age = years < 0 ? "" : ", " + std::to_string(years);
    // The age is measured first and its width taken off the room, so a long name is shortened and
    // the age stays whole. If ", 30" takes 40 of the 180 pixels, the name has 140. Negative years
    // leave the age out.
    const int ageWidth = font ? font->GetTextWidth(age.c_str(), 1.0f) : 0;
    return thePageParts::FitToRoom(firstName, font, kNameRoom - ageWidth) + age;
}

// =====================================================================================
// Activation

void theMainScene::OnActivate(bool active) {
    // On leaving, whatever the player holds is let go first, then the sounds are silenced. The
    // timers need no care here, because coming back sets them anew.
    if (!active) {
        PutDownHeldFigures();
        g_inventoryBar.CancelDrag();
        g_Decorator.ResetDecorMode();
        if (CEnvironmentalSound* ambient = CEnvironmentalSound::GetInstance()) ambient->StopOwner(-1);
        if (theSoundBank* sounds = Sounds()) sounds->MuteAllButBongos();
        return;
    }
    // The slow pass and the restart deadline below both start afresh on each visit, so the time
    // spent on another screen does not set them off at once.
    m_nextSlowPass = CalendarNow() + kSlowPassSeconds;
    theBirds::Get().Reset(false);
    m_villagerPressed = m_petPressed = false;
    m_watchOrigin = {0, 0};
    m_watchCamera = 0;
    theStatusLine::Clear();
    if (!theTipManager::Get().IsShown(eTTipInfo2))
        theStatusLine::SetFromStringId(kWelcomeString, -1);
    else
        m_statusLineLabel->SetText("");
    m_restartDeadline = Elapsed() + kRestartSeconds;
    m_draggingView = m_carryingObject = false;
    m_draggedVillager = m_draggedPet = -1;
    theGameState* state = State();
    // Someone is picked only when nobody is selected and the state asks for it. The previous
    // selection comes first if still present, then a random villager, then a random kid. If these
    // all fail the pick is -1 and nobody is selected.
    if (state && state->selectedVillager == -1 && state->selectOnActivation) {
        int pick = state->previousSelection;
        if (!g_VillagerManager.IsVillagerPresent(pick, false)) {
            pick = g_VillagerManager.PickRandomVillagerIndex(true);
            if (pick == -1) pick = g_VillagerManager.PickRandomKid();
        }
        if (pick != -1) g_VillagerManager.SelectVillager(pick);
    }
    g_floatingAnims.Clear();
    g_Environment.StartAmbientSounds();
    g_Environment.SpawnRandomProp();
    g_Environment.RespawnEffectObjects();
    g_furnitureManager.RestartUseAnimations();
    if (theSoundBank* sounds = Sounds()) sounds->RestoreVolumes();
    ShowTutorialButton(false);
    // A mail check asked for before the house was left is dropped and does not force a slow pass
    // now.
    m_mailCheckRequest = false;
    theFoodPantry::Get().CatchUpDeliveries();
    if (theLifeSimulation* life = theLifeSimulation::GetInstance()) life->Tick();
}

// A villager or pet in the hand when the house is left is put down as a release would.
void theMainScene::PutDownHeldFigures() {
    // The index alone does not prove that the figure is still there, so presence is checked before
    // it is fetched and dropped.
    if (m_draggedVillager >= 0 && g_VillagerManager.IsVillagerPresent(m_draggedVillager, false))
        if (CVillager* villager = g_VillagerManager.GetHouseholdMember(m_draggedVillager))
            DropHeldVillager(*villager);
    if (m_draggedPet >= 0 && g_PetManager.IsPetActive(m_draggedPet))
        if (CPet* pet = g_PetManager.GetPet(m_draggedPet)) pet->OnDropped();
    // The capture is given back whenever something was held, even if the figure itself has gone in
    // the meantime.
    if (m_draggedVillager >= 0 || m_draggedPet >= 0) kivEventManager::GetInstance()->ReleaseCapture();
    m_draggedVillager = m_draggedPet = -1;
    ClearHoverText();
}

// =====================================================================================
// Update

void theMainScene::Update() {
    theGameState* state = State();
    if (!state) return;
    // Wherever the house lives on, under a tip's own loop too, its family is saved on time.
    if (const auto& autoSave = theMainSceneLinks::Get().autoSave) autoSave();
    // UpdateHudTexts leaves the job label untouched when nobody is present, so it is emptied here.
    if (state->selectedVillager == -1) m_jobLabel->SetText("");
    m_inUpdate = true;
    const uint32_t elapsed = Elapsed();
    // While paused the deadline is renewed each frame, so a long pause does not end in a restart
    // of the villagers.
    if (IsPaused()) m_restartDeadline = elapsed + kRestartSeconds;
    // Each slow pass moves the deadline on through AfterModal. This branch therefore runs only
    // when the elapsed time has got past it with no such renewal.
    if (m_restartDeadline < elapsed) {
        m_restartDeadline = elapsed + kRestartSeconds;
        g_VillagerManager.RestartAllAfterLoad();
    }
    if (!IsPaused()) {
        theButterflies::GetInstance().Update();
        theAchievements::Get().UpdatePopup();
    }
    // A calendar clock set back must not hold the slow pass off for hours.
    const uint32_t now = CalendarNow();
    // The pass then comes with the next second and not in this frame, because the test below asks
    // for a time strictly later than m_nextSlowPass.
    if (m_nextSlowPass > now + kSlowPassSeconds) m_nextSlowPass = now;
    // A mail check does not wait for the timer. It forces a slow pass, in which ServeNotification
    // answers it unless an object is being carried.
    if (now > m_nextSlowPass || m_mailCheckRequest) {
        if (!RunSlowPass()) {
            // This early return has to clear the flag itself, as the line near the end of the
            // method is not reached.
            m_inUpdate = false;
            return;
        }
    } else if (m_villagerPressed || m_draggedVillager >= 0) {
        // The tip a pick-up asks for speaks of the villager in hand: it comes now, not at
        // the next slow pass or the drop, when the carry is over.
        if (theTipManager::Get().ShowPickUpTip(this) != -1) ShowTutorialButton(false);
    }
    if (!IsPaused())
        theStatusLine::Update();
    else
        theStatusLine::SetFromStringId(kPausedString, -1);
    UpdateDraggedFigures();
    RefreshHoverText();
    if (!IsPaused()) {
        g_PetManager.UpdateAll();
        g_VillagerManager.UpdateAll();
        CVillager* selected = g_VillagerManager.GetSelectedVillager();
        // The camera keeps the selected villager in view, aiming half its height below its y.
        // During a villager carry this is off, because the pointer then sets the position.
        if (selected && m_draggedVillager == -1) {
            int w = 0, h = 0;
            selected->GetScaledSize(&w, &h);
            g_Camera.EdgeScroll(selected->x, selected->y + h / 2);
        }
        theBirds::Get().Update();
        CCollectableItem::Update();
        g_floatingAnims.Update();
        g_smoke.Update();
        g_Environment.SpawnRandomWorldObjects();
        theToyBall::Get().Update();
    }
    // Outside the pause test on purpose of control: the view can still move while the house stands
    // still.
    g_Camera.Update();
    if (!IsPaused()) g_Weather.Update();
    UpdateHudTexts();
    // Only the house's own news: a page's text (the album's count of a tier, say) stays on
    // its page when the player comes back.
    m_statusLineLabel->SetText(theStatusLine::GetTextFor(theStatusLine::kHouseMode));
    m_inUpdate = false;
    theBubbles::Get().Update();
    g_Decorator.UpdateDecorStrip();
}

// The slow pass; false when the family was lost and the rest of the update is skipped.
bool theMainScene::RunSlowPass() {
    theGameState* state = State();
    // The steps that may put something before the player wait while an object is carried. The
    // others, such as deliveries, visitors and incidents, go on.
    if (!m_carryingObject && !theAchievements::Get().IsShowing()) ServeNewsAndLifeEvents();
    // Set after the news has been served, so the time a dialog took does not count towards the
    // next pass.
    m_nextSlowPass = CalendarNow() + kSlowPassSeconds;
    AfterModal();
    if (theMusicPlayer* music = theMusicPlayer::GetInstance()) music->PlayNext(false);
    theFoodPantry::Get().CatchUpDeliveries();
    if (theLifeSimulation* life = theLifeSimulation::GetInstance()) life->Tick();
    state->UpdateDailyStreak();
    if (!m_carryingObject) state->CheckRandomEventTimer();
    g_Environment.SpawnRandomProp();
    g_Environment.ExpireEffects();
    ServeVisitors();
    RunRandomIncident();
    const theMainSceneLinks& links = theMainSceneLinks::Get();
    if (links.pollCommunityEvents) links.pollCommunityEvents();
    if (!m_carryingObject && links.showCommunityEvent) {
        links.showCommunityEvent(this);
        AfterModal();
    }
    if (!m_carryingObject) ServeNotification();
    UpdateMailIndicator();
    if (g_VillagerManager.StartleCritters())
        if (theSoundBank* sounds = Sounds()) sounds->PlayWithVolume(eSound_Parrots, 0.3f);
    // The screen is already changing to adoption at this point, so neither the rest of the pass
    // nor the rest of Update may run.
    if (CheckFamilyLost()) return false;
    UpdateTutorial();
    // A partnerSearchTime of 0 means that no search is on. It is put back to 0 when
    // ServeNotification takes the notice out, not when the notice is pushed here.
    if (!m_carryingObject && state->partnerSearchTime != 0 && state->partnerSearchTime <= theGameClock::Get().Now() &&
        g_VillagerManager.CountAdults() == 1 && g_FamilyHistory.HasSingleParent())
        state->PushNotification(kSingleParentNotice);
    RunIslandEventScheduler();
    theTipManager::Get().RequestTip(eTTipInfo2, 0, false);
    UpdateViewDragTips();
    UpdateTutorialButton();
    return true;
}

void theMainScene::ServeNewsAndLifeEvents() {
    theGameState* state = State();
    if (const auto& news = theMainSceneLinks::Get().serveNews) {
        news(this);
        AfterModal();
    }
    // A save that had to be restored, could not be read or could not be written is told
    // once the house shows.
    if (ShowWaitingNotice(this)) AfterModal();
    const int kind = state->PopLifeEvent(this, false);
    AfterModal();
    // A death leads on to the family tree, but only while the family history has a notice pending.
    // The -1 makes the change silent.
    if (kind == kDeathLifeEvent && g_FamilyHistory.IsNoticePending()) SwitchGameMode(kFamilyTreeMode, -1);
}

void theMainScene::ServeVisitors() {
    theGameState* state = State();
    const uint32_t now = theGameClock::Get().Now();
    struct Visitor {
        // A pointer, so that the loop can write the next visiting time back into the state.
        uint32_t* time;
        int activity;
    };
    const Visitor visitors[] = {{&state->maidTime, eActivity_SpecialVisitorA},
                                {&state->gardenerTime, eActivity_SpecialVisitorB}};
    for (const Visitor& v : visitors) {
        // A time of 0 means that this visitor is not booked. A due time moves on even at night,
        // when nobody is sent, so the visit is tried again later: due at 1000 and seen at 1010, it
        // becomes 4610.
        if (*v.time == 0 || *v.time >= now) continue;
        *v.time = now + 3600;
        if (g_DayNightLight.IsDaytime()) g_VillagerManager.SpawnVisitors(v.activity);
    }
}

void theMainScene::RunRandomIncident() {
    theGameState* state = State();
    // On average one slow pass in 800 gets beyond this draw.
    if (!state || RandomInt(800) != 1) return;
    for (int effect : kIncidentBlockers)
        if (g_Environment.IsEffectActive(effect)) return;
    if (Elapsed() <= kIncidentGraceSeconds) return;
    const bool manyTrash = state->household[eHousehold_Trash].value >= 6;
    // Flag 12 holds rows 11 to 16. With little trash 3 of 14 draws hit it, and with a trash value
    // of 6 or more 6 of 17 do, so a dirty house meets that incident more often.
    const int k = RandomInt(manyTrash ? 17 : 14);
    const IncidentRow& row = kIncidents[k];
    // A kind that is fixed for good, or whose room or washer is missing, ends the attempt. No
    // other row is drawn in its place, so these cases make incidents rarer.
    if (state->household[kFirstFixedFlagEntry + row.flag].flag) return;
    if (row.condition == kSecondBathroom && !g_itemCatalog.IsOwned(eItem_SecondBathroom)) return;
    if (row.condition == kSmokeSpot) {
        FurnitureUsePoint point;
        if (!g_furnitureManager.FindUsePoint(Code(eSpot::Washer), 100, 100, point, false, 0, 0)) return;
    }
    for (int effect : row.effects)
        if (effect >= 0) g_Environment.StartEffect(effect);
}

// Steps through the kinds in order instead of drawing one. It first stops the effects of the kind
// it started last, then starts the next one that can show and returns its number, or -1 if none
// can. The fixed flags, the blocking effects and the grace time of RunRandomIncident play no part
// here.
int theMainScene::StartNextIncident() {
    if (m_developerIncident >= 0)
        for (int effect : kIncidents[m_developerIncident].effects)
            if (effect >= 0) g_Environment.StopEffect(effect);
    for (int tries = 0; tries < kIncidentKinds; ++tries) {
        // After kind 13 comes (13 + 1) % 14 = 0, and a reset index of -1 also leads to 0. The loop
        // makes one full round at most, so it ends even when no kind can show.
        m_developerIncident = (m_developerIncident + 1) % kIncidentKinds;
        const IncidentRow& row = kIncidents[m_developerIncident];
        // An incident of a room the family has not built, or of a washer it has not placed,
        // would show nowhere.
        if (row.condition == kSecondBathroom && !g_itemCatalog.IsOwned(eItem_SecondBathroom)) continue;
        FurnitureUsePoint point;
        if (row.condition == kSmokeSpot &&
            !g_furnitureManager.FindUsePoint(Code(eSpot::Washer), 100, 100, point, false, 0, 0))
            continue;
        for (int effect : row.effects)
            if (effect >= 0) g_Environment.StartEffect(effect);
        kivLog::Write("Developer: house incident %d started", m_developerIncident);
        return m_developerIncident;
    }
    m_developerIncident = -1;
    return -1;
}

void theMainScene::ServeNotification() {
    theGameState* state = State();
    const theMainSceneLinks& links = theMainSceneLinks::Get();
    if (m_mailCheckRequest) {
        // Taken back before the notice is served, since the calls below may take long and a
        // standing request would force another slow pass.
        m_mailCheckRequest = false;
        switch (state->PopNotification()) {
        case kSingleParentNotice:
            state->partnerSearchTime = 0;
            ++state->datingVisitCount;
            SwitchGameMode(kDatingMode, -1);
            break;
        case kRelativeLetterNotice:
            if (links.showRelativeLetter) links.showRelativeLetter(this);
            break;
        case kMailNotice:
            // The gap to the next island event is counted from the opening of the letter,
            // replacing the time set when the letter was queued.
            state->nextIslandEventTime = theGameClock::Get().Now() + kIslandEventGap;
            if (theSoundBank* sounds = Sounds()) sounds->Play(kMailSting);
            if (links.triggerMailEvent) links.triggerMailEvent(this);
            break;
        default:
            break;
        }
        AfterModal();
    } else if (m_letterHomeRequest) {
        if (links.showLetterHome) links.showLetterHome(this, m_letterHomeVillager);
        m_letterHomeRequest = false;
        AfterModal();
    }
}

void theMainScene::UpdateMailIndicator() {
    const theGameState* state = State();
    const bool queued = state->HasNotifications();
    // The corner icon stands for all three animations, since they are added and removed together.
    // OnActivate clears the animations, so a notice still waiting puts them up again on return,
    // with the alert sound.
    const bool shown = g_floatingAnims.CountKind(kMailScreenKind) > 0;
    if (!queued && shown) {
        g_floatingAnims.RemoveKind(kMailWorldKind);
        g_floatingAnims.RemoveKind(kMailScreenKind);
    } else if (queued && !shown) {
        if (theSoundBank* sounds = Sounds()) sounds->Play(kMailAlert);
        g_floatingAnims.Add(kMailScreenKind, m_screenRect.right - 50, 30, 4, true, -1, 10, true);
        g_floatingAnims.Add(kMailWorldKind, 1778, 882, 4, true, -1, 7, true);
        g_floatingAnims.Add(kMailWorldKind, 1445, 975, 4, true, -1, 7, true);
    }
}

bool theMainScene::CheckFamilyLost() {
    theGameState* state = State();
    // Each test below that finds a reason to wait answers false: somebody is still there, a
    // funeral is under way, or a death has just been served. PopLifeEvent comes last because it
    // serves an event, which must not happen when an earlier test already says no.
    if (g_FamilyHistory.IsParentGone()) return false;
    if (g_VillagerManager.PickRandomVillagerIndex(false) != -1) return false;
    if (g_VillagerManager.FindVillagerDoing(kFuneralActivity)) return false;
    if (state->PopLifeEvent(this, true) == kDeathLifeEvent) return false;
    ShowMessageBoxById(this, kFamilyLostString, 0, false);
    AfterModal();
    OnFamilyLost();
    return true;
}

void theMainScene::UpdateTutorial() {
    theTipManager& tips = theTipManager::Get();
    if (tips.IsShown(eTTipStandAloneFinal) || tips.IsShowingTip() || m_tutorialShown) return;
    // One tip of these four not yet shown is enough to hold back the final one.
    for (int tip : {2012, 2010, 2008, 2006})
        if (!tips.IsShown(tip)) return;
    tips.RequestTip(eTTipStandAloneFinal, 0, false);
}

void theMainScene::RunIslandEventScheduler() {
    theGameState* state = State();
    const uint32_t now = theGameClock::Get().Now();
    // All three must hold: free hands, a time that has come, and at least one household member,
    // the unborn included.
    const bool due = !m_carryingObject && state->nextIslandEventTime <= now &&
                     g_VillagerManager.CountHouseholdWithUnborn() != 0;
    if (!due) {
        // Outside 0..3 seconds ahead the slow-pass timer is off: a modal dialog kept the
        // pass waiting, or the clock jumped. The difference may be negative.
        const int64_t ahead = static_cast<int64_t>(m_nextSlowPass) - static_cast<int64_t>(CalendarNow());
        if (ahead < 0 || ahead > 3)
            kivLog::Write("Seconds Timer out of bounds (%lld)!", static_cast<long long>(ahead));
        return;
    }
    // A pick of nobody stops here, before any record is touched.
    const int slot = g_VillagerManager.PickRandomVillagerIndex(true);
    if (slot < 0 || !g_VillagerManager.IsVillagerPresent(slot, false)) return;
    const CVillager* adult = g_VillagerManager.GetHouseholdMember(slot);
    // A return here leaves nextIslandEventTime in the past, so the event stays due and the next
    // slow pass tries again with a new pick.
    if (!adult || adult->needs.upkeepStep != adult->identity.age) return;
    // Only one letter of this kind waits at a time, and while it does the house route is closed as
    // well.
    if (state->HasNotification(kMailNotice)) return;
    if (TakesMailRoute(RandomInt(100))) {
        state->nextIslandEventTime = now + kIslandEventGap;
        state->PushNotification(kMailNotice);
        return;
    }
    if (theSoundBank* sounds = Sounds()) sounds->Play(kMailSting);
    // Moved on before the event runs, so that it is no longer due should the house be updated
    // while its dialog is open.
    state->nextIslandEventTime = now + kIslandEventGap;
    if (const auto& link = theMainSceneLinks::Get().triggerHouseEvent) {
        link(this, false);
        AfterModal();
    }
}

void theMainScene::UpdateViewDragTips() {
    theTipManager& tips = theTipManager::Get();
    if (!m_watchCamera) return;
    // The distance is straight from the origin and is read only in slow passes: a view dragged 60
    // pixels out and back between two of them counts as 0.
    const int dx = std::abs(g_Camera.GetX() - m_watchOrigin.x);
    const int dy = std::abs(g_Camera.GetY() - m_watchOrigin.y);
    // With no villager in hand, more than 50 pixels on either axis ask for eTTipInfo4. With one in
    // hand more than 30 are enough for eTTipInfo8, but only after eTTipInfo6 has been shown.
    if (m_draggedVillager == -1) {
        if (tips.IsShown(eTTipInfo4)) return;
        if (dx >= 51 || dy >= 51) {
            tips.RequestTip(eTTipInfo4, 0, false);
            m_watchCamera = 0;
        }
        return;
    }
    if (tips.IsShown(eTTipInfo8) || !tips.IsShown(eTTipInfo6)) return;
    if (dx >= 31 || dy >= 31) {
        tips.RequestTip(eTTipInfo8, 0, false);
        tips.MarkShown(eTTipInfo2);
        m_watchCamera = 0;
    }
}

void theMainScene::UpdateTutorialButton() {
    theTipManager& tips = theTipManager::Get();
    if (tips.IsShowingTip()) {
        ShowTutorialButton(false);
        return;
    }
    // Any result but -1 means that a tip has come up, and the button would only stand beside it.
    // It appears when no tip is showing but a current one is still set.
    if (tips.ShowNextTip(0, this) != -1) {
        ShowTutorialButton(false);
        return;
    }
    if (!m_tutorialShown && tips.GetCurrentTip() != -1) ShowTutorialButton(true);
}

void theMainScene::UpdateDraggedFigures() {
    if (m_draggedVillager >= 0 && g_VillagerManager.IsVillagerPresent(m_draggedVillager, false)) {
        CVillager* v = g_VillagerManager.GetHouseholdMember(m_draggedVillager);
        const float scale = v->GetScale();
        // The villager hangs from the pointer by a fixed spot of the figure, so the offset shrinks
        // with the scale. With the camera at x 500, the pointer at 300 and scale 0.8, x becomes
        // 500 + 300 - 20 = 780.
        v->x = static_cast<int32_t>(g_Camera.GetX() + m_dragMouse.x + -25 * scale);
        v->y = static_cast<int32_t>(g_Camera.GetY() + m_dragMouse.y + -19 * scale);
    }
    // A pet is placed by its feet, 20 pixels below the pointer whatever its size.
    if (m_draggedPet >= 0 && g_PetManager.IsPetActive(m_draggedPet))
        g_PetManager.GetPet(m_draggedPet)->SetFeetPosition(g_Camera.GetX() + m_dragMouse.x,
                                                           g_Camera.GetY() + m_dragMouse.y + 20);
}

void theMainScene::UpdateHudTexts() {
    theGameState* state = State();
    const int slot = state->selectedVillager;
    if (!g_VillagerManager.IsVillagerPresent(slot, true)) {
        m_nameLabel->SetText("");
        m_statusValue->SetText("");
        m_actionValue->SetText("");
        // Clears any mark still set on a villager once the selected slot holds nobody.
        g_VillagerManager.DeselectAll();
        return;
    }
    const CVillager* v = g_VillagerManager.GetVillager(slot);
    // Slots from kHouseholdSlots up are visitors. They show a name without an age, no mood, and a
    // job label that depends only on the slot.
    if (slot >= CVillagerManager::kHouseholdSlots) {
        m_nameLabel->SetText(FormatNameLine(v->identity.firstName, -1).c_str());
        m_statusValue->SetText("");
        m_actionValue->SetText(v->caption);
        const int job = slot == 35 ? kMaidString : slot == 36 ? kGardenerString : kWorkerString;
        m_jobLabel->SetText(theStringTable::GetString(job));
        return;
    }
    // The division drops the remainder, so the ages 280 to 299 all read 14.
    m_nameLabel->SetText(FormatNameLine(v->identity.firstName, v->identity.age / 20).c_str());
    int status = kHappyString;
    for (const StatusRow& row : kStatusRows)
        if (row.holds(v->needs)) {
            status = row.string;
            break;
        }
    m_statusValue->SetText(theStringTable::GetString(status));
    const char* title = v->identity.age < kAdultAge ? theStringTable::GetString(kKidString) : v->career.GetJobTitle();
    m_jobLabel->SetText(FormatJobLabel(title).c_str());
    m_actionValue->SetText(v->caption);
}

// =====================================================================================
// Drawing

void theMainScene::Draw() {
    kivScreen* screen = GetScreen();
    if (!screen) return;
    const int cx = g_Camera.GetX(), cy = g_Camera.GetY();
    // Must come before the clip is narrowed to the view, because it paints what lies outside.
    ClearAroundView();
    screen->SetClipRect(m_viewRect.left, m_viewRect.top, m_viewRect.right, m_viewRect.bottom);
    m_worldLayer.Begin(screen, m_viewRect, cx, cy);
    g_TiledBackground.Draw(cx, cy, m_viewRect.left, m_viewRect.top, m_viewRect.right, m_viewRect.bottom);
    theHouseOverlay::Get().Draw();
    // The negated camera position turns world places into screen places: with the camera at x 500
    // a figure at 700 is drawn at 200. It has to be set before anything is queued.
    g_DrawList.SetView(-cx, -cy, 1.0f);
    theToyBall::Get().QueueDraw();
    theBirds::Get().QueueDraw();
    CCollectableItem::AddToDrawList();
    g_floatingAnims.QueueDraw();
    g_PetManager.QueueVisibleForDrawing();
    g_VillagerManager.SubmitToDrawList();
    g_Decorator.SetOverNight(!g_DayNightLight.IsDaytime());
    g_Decorator.QueueDraw();
    g_Weather.QueueDraw();
    // The queued figures reach the screen only here, so this must stay after the last QueueDraw
    // and before the world layer ends.
    g_DrawList.DrawAll();
    m_worldLayer.End();
    theHouseOverlay::Get().DrawPointerImage();
    g_Weather.Draw();
    g_Decorator.DrawOverNight();
    theButterflies::GetInstance().Draw();
    theBubbles::Get().Draw();
    theAchievements::Get().DrawPopup();
    m_inUpdate = true;
    // The HUD and the decor strip reach beyond the view and would be cut off by its clip.
    screen->ResetClipRect();
    DrawHud();
    g_Decorator.DrawDecorStrip();
    DrawDecorTabLabel();
    g_floatingAnims.DrawScreenLayer();
    if (g_inventoryBar.IsDragging()) g_inventoryBar.DrawDraggedItem();
    // The button hangs from the decor strip and follows it as it slides: at stripY -112 it stands
    // at y 52. It is moved before DrawTutorialFace, which reads its rectangle.
    if (m_tutorialShown) m_tutorialButton->MoveTo(m_tutorialX, g_furnitureManager.decor.stripY + 164);
    DrawTutorialFace();
}

// The tutorial button has no picture: its words alone over the house read as a note left
// standing, not as something to press. They get the face of the game's blue buttons,
// stretched to their width (the rounded ends kept, the middle repeated), lit while the
// pointer is on it and pressed in while held.
void theMainScene::DrawTutorialFace() {
    kivImageGrid* face = Grid(kTutorialFace);
    kivScreen* screen = GetScreen();
    if (!m_tutorialShown || !face || !screen) return;
    const int cw = face->GetCellWidth();
    const int ch = face->GetCellHeight();
    // What lies between the two 18-pixel ends. A face of 36 pixels or less has no middle, and the
    // loop below, which steps by this width, would never move on.
    const int middle = cw - 2 * kTutorialFaceEnd;
    if (middle < 1 || ch < 1) return;
    kivRect r;
    m_tutorialButton->GetRect(&r);  // the words and 2 pixels round them
    // The button's state picks the cell. It is capped at kivButton_Pressed so that a higher state
    // does not ask for a cell beyond it.
    const int cell = static_cast<int>(std::min<uint32_t>(m_tutorialButton->GetState(), kivButton_Pressed));
    const int left = r.left - kTutorialFaceMargin;
    const int right = r.right + kTutorialFaceMargin;
    const int top = (r.top + r.bottom - ch) / 2;
    // Draws a whole cell at cellX but lets only the strip from "from" to "to" through. Where the
    // cell starts therefore decides which part of the picture the strip shows.
    const auto piece = [&](int from, int to, int cellX) {
        screen->SetClipRect(from, top, to, top + ch);
        screen->DrawCellAlpha(face, cellX, top, cell, 1.0f);
    };
    piece(left, left + kTutorialFaceEnd, left);
    // Starting each cell one end's width before its strip hides the rounded end. With a face 80
    // wide the middle is 44, and a gap of 100 is filled by 44, 44 and a last strip cut to 12.
    for (int x = left + kTutorialFaceEnd; x < right - kTutorialFaceEnd; x += middle)
        piece(x, std::min(x + middle, right - kTutorialFaceEnd), x - kTutorialFaceEnd);
    piece(right - kTutorialFaceEnd, right, right - cw);
    screen->ResetClipRect();
}

// The HUD pictures cover what lies outside the view; where one is missing the screen
// shows a plain frame rather than what the previous screen left there.
void theMainScene::ClearAroundView() {
    kivScreen* screen = GetScreen();
    const kivRect& v = m_viewRect;
    const kivRect& s = m_screenRect;
    // The side bands take the full height and the other two only the width of the view, so no
    // corner is painted twice. Where the view reaches the screen's edge the band is empty and is
    // skipped.
    const kivRect bands[] = {{s.left, s.top, v.left, s.bottom},
                             {v.right, s.top, s.right, s.bottom},
                             {v.left, s.top, v.right, v.top},
                             {v.left, v.bottom, v.right, s.bottom}};
    for (const kivRect& r : bands)
        if (!kivrect::Empty(r)) screen->FillRectColour(r, kHudFrame);
}

// In the Decor button's font: its letters start 8 rows into their line, so that with the
// strip hidden (its y at -112, or -114 once it has slid out) they stand clear of the
// window's top edge.
void theMainScene::DrawDecorTabLabel() {
    // Draw calls this only after it has made sure that there is a screen.
    kivScreen* screen = GetScreen();
    const FurnitureDecorState& d = g_furnitureManager.decor;
    screen->DrawTextCentred(theStringTable::GetString(kDecorateString), d.screenOffsetX + d.stripLeft + 428,
                            d.stripY + 111, kivColour_White, theStringTable::Font(eFont::Bold36));
}

void theMainScene::DrawHud() {
    kivScreen* screen = GetScreen();
    if (!screen) return;
    if (m_toolTray) screen->DrawImage(m_toolTray, 0, -6);
    // Placed by its own height so that it ends at the bottom edge: a bar 120 high on a 768 screen
    // would start at 648.
    if (m_hudBar) screen->DrawImage(m_hudBar, A, m_screenRect.bottom - m_hudBar->GetHeight());
    theBankAccount::Get().DrawAmount(1015, 726, 0, kivColour_Black, theStringTable::Font(eFont::Bold24), nullptr, 0.0f);
    const theGameState* state = State();
    const int slot = state ? state->selectedVillager : -1;
    // The villager the HUD names: a press on the tray, the decor strip or the mail takes
    // the mark off every villager but leaves the name.
    if (const CVillager* v = g_VillagerManager.IsVillagerPresent(slot, true) ? g_VillagerManager.GetVillager(slot)
                                                                              : nullptr) {
        // The name's field and the portrait's frame come with a selection: while nobody is
        // selected the bar's corner is plain under "Touch to select...".
        if (m_nameField) screen->DrawImage(m_nameField.get(), kNameFieldX, kNameFieldY);
        if (m_portraitFrame) screen->DrawImage(m_portraitFrame.get(), kPortraitFrameX, kPortraitFrameY);
        screen->FillRectColour({B + 4, 661, B + 48, 712}, kPortraitBlue);
        // The clip keeps the enlarged figure inside the blue field. A villager with a scale below
        // 0.8 is drawn at y 696 instead of 700.
        screen->SetClipRect(B + 4, 661, B + 48, 712);
        v->DrawThumbnail(B + 26, v->GetScale() < 0.8f ? 712 - 16 : 712 - 12, 0, 1.2f, true);
        screen->ResetClipRect();
    }
    g_inventoryBar.DrawItems();
}

void theMainScene::DrawOverlay() {
    // Drawn before the test for a selection, so that the tools do not depend on whether a villager
    // is selected.
    DrawDeveloperTools();
    const theGameState* state = State();
    kivScreen* screen = GetScreen();
    if (!screen || !state || state->selectedVillager != -1) return;
    // The top edge of the HUD bar. The prompt's picture and words are both placed from it, so they
    // move with the bar's height.
    const int h = m_screenRect.bottom - (m_hudBar ? m_hudBar->GetHeight() : 0);
    if (kivImage* touch = Image(kTouchToSelectImage)) screen->DrawImage(touch, B + 5, h + 58);
    screen->DrawText(theStringTable::GetString(kTouchToSelectString), B + 19, h + 71, kivColour_White,
                     theStringTable::Font(eFont::Bold24));
}
