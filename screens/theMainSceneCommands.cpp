// The house's HUD commands and hotkeys: the buttons and keys that open other screens and
// dialogs, select villagers, pause the game and move the camera to fixed views.
#include <cctype>

#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theTipManager.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "engine/kivEventManager.h"
#include "events/dialogs/CBankingDlg.h"
#include "events/dialogs/theGameMenuDialog.h"
#include "events/dialogs/theMessageBoxDlg.h"
#include "screens/CScrollingStoreScene.h"
#include "screens/theMainScene.h"
#include "services/theSoundBank.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CCamera.h"
#include "world/CDecorator.h"
#include "world/CEnvironment.h"
#include "world/CFurnitureManager.h"
#include "world/CItemCatalog.h"
#include "world/theItemIds.h"

namespace {

// These numbers are shared by the switch in OnSystem and by kLetterKeys, so a key and a click that
// carry the same number run the same case.
constexpr int kCollectionCommand = 4;
constexpr int kFamilyTreeCommand = 7;
constexpr int kAchievementsCommand = 8;

constexpr int kVillagerPageMode = 5;
constexpr int kFamilyTreeMode = 8;
constexpr int kAchievementsMode = 10;
constexpr int kCollectionMode = 11;
constexpr int kStoreMode = 15;
constexpr int kKeypressSound = eSound_ButtonKeypress;
constexpr int kSwitchSound = eSound_ButtonSwitch;

constexpr int kHousehold = 30;
constexpr int kMaidSlot = CVillagerManager::kSpecialVisitorA;
constexpr int kGardenerSlot = CVillagerManager::kSpecialVisitorB;
constexpr int kAskFireString = eString_AskFire;
constexpr int kMaidString = eString_Maid;
constexpr int kGardenerString = eString_Gardener;
constexpr int kYesString = eSayYes;
constexpr int kNoString = eSayNo;

constexpr int kSinglePartnerName = 3;
constexpr int kSingleParentAge = 180;
constexpr int kSingleParentNotice = 2;
constexpr int kDeveloperEffect = 32;
// Counted on from F1, which needs the function-key codes to be consecutive: F5 is four past F1.
constexpr int kF5 = kivKey_F1 + 4;
constexpr int kF6 = kivKey_F1 + 5;
constexpr int kF7 = kivKey_F1 + 6;

// lower-case letter, HUD command (-1 none); every one of them is handled
struct LetterKey {
    char letter;
    int command;
};
// OnCharKey turns away characters above 'w' before it searches this table, so a row for x, y or z
// would not be reached from the lower-case key.
constexpr LetterKey kLetterKeys[] = {
    {'c', kCollectionCommand}, {'d', theMainScene::kPortraitButton}, {'f', kFamilyTreeCommand},
    {'s', theMainScene::kStoreButton}, {'t', kAchievementsCommand}, {'m', -1}, {'p', -1}, {'w', -1},
};

// key '1'..'9': world origin of the view
struct CameraPreset {
    int x, y;
};
// Laid out like a numeric keypad, with 7 to 9 on the smallest y and 1 to 3 on the largest. Key '5'
// gives index 4 and so the view at (520, 827).
constexpr CameraPreset kCameraPresets[9] = {
    {0, 1410}, {520, 1410}, {1250, 1410}, {-40, 827}, {520, 827}, {1250, 827}, {-40, 50}, {540, 50}, {1240, 50},
};

// The range test comes before the manager is asked, so -1 for nobody and slots from 30 up are
// answered with false. A member whose health is below 1 does not count as living.
bool IsLivingMember(int slot) {
    if (slot < 0 || slot >= kHousehold || !g_VillagerManager.IsVillagerPresent(slot, false)) return false;
    const CVillager* v = g_VillagerManager.GetHouseholdMember(slot);
    return v && v->needs.health >= 1;
}

}  // namespace

// The cheats ride on the developer run's key delivery: one switch for both.
void theMainScene::SetDeveloperKeys(bool on) { kivSetDeveloperKeys(on); }
bool theMainScene::HasDeveloperKeys() { return kivGetDeveloperKeys(); }

// HUD commands: a click on one of the scene's own controls (keys reach them too).
bool theMainScene::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked) return false;
    switch (parameter) {
    case kMenuButton: {
        theGameMenuDialog menu(0, 0);
        menu.DoModal(this, false);
        AfterModal();
        return false;
    }
    case kPortraitButton:
        SelectNextVillager();
        return false;
    case kBankButton: {
        CBankingDlg bank;
        bank.DoModal(this, false);
        AfterModal();
        return false;
    }
    case kStoreButton:
        // Set before the mode changes, so the store comes up on its main chooser.
        CScrollingStoreScene::GetInstance()->SetCategory(CScrollingStoreScene::kMainChooser);
        SwitchGameMode(kStoreMode, kKeypressSound);
        return true;
    case kCollectionCommand:
        SwitchGameMode(kCollectionMode, kKeypressSound);
        return false;
    case kTutorialButton:
        ReplayTip();
        return false;
    case kFamilyTreeCommand:
        SwitchGameMode(kFamilyTreeMode, kKeypressSound);
        return false;
    case kAchievementsCommand:
        SwitchGameMode(kAchievementsMode, -1);
        return true;
    case kDecorButton:
        // The flag is read from the furniture manager but changed through the decorator. Negating
        // it makes this button a toggle, whereas OpenDecorModeIfClosed leaves an open mode alone.
        g_Decorator.SetDecorMode(!g_furnitureManager.decor.decorMode);
        return true;
    default:
        return false;
    }
}

bool theMainScene::OnKey(int type, int code, int character) {
    // Every run hears the function keys; only a developer run opens the tools on them.
    if (kivGetDeveloperKeys() && OnDeveloperKey(type, code, character)) return true;
    if (type == kivKey_Char) return OnCharKey(character);
    if (type == kivKey_Pressed) return OnSpecialKey(code);
    return false;
}

bool theMainScene::OnCharKey(int character) {
    // Keeps the value between 32 and 119, within what std::tolower accepts. Capital letters lie in
    // that range too and are lowered before the search.
    if (character < ' ' || character > 'w') return false;
    if (character == ' ') {
        TogglePause();
        return false;
    }
    if (character >= '1' && character <= '9') {
        const CameraPreset& p = kCameraPresets[character - '1'];
        g_Camera.MoveTo(p.x, p.y);
        return false;
    }
    const char letter = static_cast<char>(std::tolower(character));
    for (const LetterKey& key : kLetterKeys) {
        if (key.letter != letter) continue;
        // Acts as a click on the button, but OnSystem's own result is dropped: 'd' counts as
        // handled although the portrait command returns false.
        if (key.command >= 0) OnSystem(kivNotify_Clicked, key.command);
        return true;
    }
    return false;
}

bool theMainScene::OnSpecialKey(int code) {
    if (code == kivKey_Esc) {
        OnSystem(kivNotify_Clicked, kMenuButton);
        return true;
    }
    if (!kivGetDeveloperKeys()) return false;
    theGameState* state = theGameState::Peek();
    // F5 and F6 do the same thing, and do nothing while somebody is selected.
    if ((code == kF5 || code == kF6) && state && state->selectedVillager == -1) {
        // The notice asks for a partner for somebody: only when somebody came.
        if (g_VillagerManager.SpawnVillager(kSinglePartnerName, -1, kSingleParentAge) >= 0)
            state->PushNotification(kSingleParentNotice);
    } else if (code == kF7) {
        g_Environment.StartEffect(kDeveloperEffect);
    }
    return false;
}

// While paused, speedSetting holds the former speed plus kPauseValue, so one field tells both that
// the game is paused and which speed to go back to. A speed of 5 becomes kPauseValue + 5, and the
// next call restores 5. Running speeds must therefore stay below kPauseValue.
void theMainScene::TogglePause() {
    theGameState* state = theGameState::Peek();
    if (!state) return;
    const int32_t s = state->speedSetting;
    if (s < theGameClock::kPauseValue) {
        theGameClock::Get().SetSpeed(theGameClock::kPauseValue);
        state->speedSetting = s + theGameClock::kPauseValue;
        return;
    }
    int32_t restored = s - theGameClock::kPauseValue;
    // A setting of exactly kPauseValue carries no former speed, so the game resumes at 10 instead
    // of 0.
    if (restored == 0) restored = 10;
    theGameClock::Get().SetSpeed(restored);
    state->speedSetting = restored;
    theStatusLine::Clear();
}

// With a living household member selected this opens the villager page; with none it selects one,
// so a second press then opens the page. With the maid or gardener selected it asks a question
// that may end in DismissVisitor.
void theMainScene::SelectNextVillager() {
    if (theSoundBank* sounds = theSoundBank::GetInstance()) sounds->Play(kSwitchSound);
    theGameState* state = theGameState::Peek();
    if (!state) return;
    const int selected = state->selectedVillager;
    // No selection, -1, also lands here: IsLivingMember turns it down and the code goes on to pick
    // somebody.
    if (selected < kHousehold) {
        if (IsLivingMember(selected)) {
            state->SetGameMode(kVillagerPageMode);
            return;
        }
        g_VillagerManager.DeselectAll();
        int next = state->previousSelection;
        // The remembered villager may have died or left since, so the slot is tested again. A
        // random replacement is remembered in turn, and a negative pick means nobody could be
        // chosen.
        if (!IsLivingMember(next)) {
            next = g_VillagerManager.PickRandomVillagerIndex(false);
            state->previousSelection = next;
        }
        if (next >= 0) g_VillagerManager.SelectVillager(next);
        else state->selectedVillager = -1;
        return;
    }
    if (selected != kMaidSlot && selected != kGardenerSlot) return;
    char text[256];
    FormatWordText(text, sizeof text, theStringTable::GetString(kAskFireString),
                   theStringTable::GetString(selected == kMaidSlot ? kMaidString : kGardenerString));
    auto box = theMessageBoxDlg::CreateWithText(text, 0, true, theStringTable::GetString(kNoString),
                                                theStringTable::GetString(kYesString));
    box->DoModal(this, false);
    // The answer is read while the dialog still exists, before reset() lets go of it. An answer of
    // 0 sends the visitor away.
    const int answer = box->GetResultValue();
    box.reset();
    AfterModal();
    if (answer == 0) DismissVisitor();
}

// A selection other than the maid's slot is taken for the gardener, so call this while one of the
// two is selected, as SelectNextVillager makes sure.
void theMainScene::DismissVisitor() {
    theGameState* state = theGameState::Peek();
    if (!state) return;
    const bool maid = state->selectedVillager == kMaidSlot;
    const int slot = maid ? kMaidSlot : kGardenerSlot;
    if (g_VillagerManager.IsVillagerPresent(slot, true))
        if (CVillager* v = g_VillagerManager.GetVillager(slot)) {
            v->inUse = 0;
            v->selected = 0;
        }
    (maid ? state->maidTime : state->gardenerTime) = 0;
    // This and the cleared service time stand outside the presence test, so the service is closed
    // even when the visitor's slot is already empty.
    g_itemCatalog.OnItemReturned(maid ? eItem_OnCallMaidService : eItem_OnCallGardeningService);
    state->selectedVillager = -1;
}

void theMainScene::ReplayTip() {
    theTipManager::Get().ReplayCurrentTip();
    // A due time just before now has already passed, so the slow pass need not wait out its
    // interval.
    m_nextSlowPass = GetTimeNow() - 1;
    ShowTutorialButton(false);
}

void theMainScene::OpenDecorModeIfClosed() {
    if (!g_furnitureManager.decor.decorMode) g_Decorator.SetDecorMode(true);
}
