#include "tests/screens/ScreenTour.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <typeinfo>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/theGame.h"
#include "core/theGameClock.h"
#include "core/theAchievements.h"
#include "core/theGameState.h"
#include "core/theFoodPantry.h"
#include "app/theGameWiring.h"
#include "core/theStatistics.h"
#include "core/theTipManager.h"
#include "engine/kivClock.h"
#include "engine/kivDialog.h"
#include "engine/kivEventManager.h"
#include "engine/kivGameState.h"
#include "engine/kivGameThreadQueue.h"
#include "engine/kivRandom.h"
#include "engine/kivSaveFile.h"
#include "engine/kivScreen.h"
#include "engine/kivSoundFx.h"
#include "engine/kivSoundTrack.h"
#include "events/dialogs/CBankingDlg.h"
#include "events/CCollectableItem.h"
#include "events/CIslandEvent.h"
#include "events/dialogs/CCommunityEventDialog.h"
#include "events/dialogs/CFamilyTreeInfoDlg.h"
#include "events/dialogs/CIslandEventDialog.h"
#include "events/CIslandEventManager.h"
#include "events/dialogs/RedeemCreditDlg.h"
#include "events/dialogs/theChangePlayerDlg.h"
#include "events/dialogs/theCreateNickNameDlg.h"
#include "events/dialogs/theDiagnosisDialog.h"
#include "events/dialogs/theGameMenuDialog.h"
#include "events/dialogs/theLifeEventMessage.h"
#include "events/dialogs/theMessageBoxDlg.h"
#include "events/dialogs/theOptionsDialog.h"
#include "events/dialogs/thePurchaseDialog.h"
#include "events/dialogs/theTipDialog.h"
#include "engine/kivFont.h"
#include "engine/kivTextControl.h"
#include "screens/CAchievementsScene.h"
#include "screens/CAdoptionScene.h"
#include "screens/CCollectionScene.h"
#include "screens/CFamilyTreeScene.h"
#include "screens/CScrollingStoreScene.h"
#include "screens/CStoryPlayer.h"
#include "screens/CDatingScene.h"
#include "screens/theVillagerScene.h"
#include "screens/theMainScene.h"
#include "services/theImageTable.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "tests/TestSupport.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CFamilyHistory.h"
#include "villagers/CPetAnimTable.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CCamera.h"
#include "world/CDayNightLight.h"
#include "world/CDecorator.h"
#include "world/CFloatingAnim.h"
#include "world/CFurnitureManager.h"
#include "world/CItemCatalog.h"
#include "world/CWalkMap.h"
#include "world/CWeather.h"
#include "world/CWaypointSet.h"

namespace kivtest {
namespace {

// Noon and one in the morning of a summer day on the Pacific coast.
constexpr const char* kZone = "PST8PDT,M3.2.0,M11.1.0";
constexpr int64_t kNoon = 1624302000;
constexpr int64_t kNight = 1624262400;

constexpr uint32_t kCandidateSeed = 7;
constexpr int kHouse = 0, kMenu = 1, kVillager = 5, kAdoption = 6, kDating = 7, kTree = 8, kStory = 9, kGoals = 10,
              kCollection = 11, kHelp = 13, kStore = 15;

// What loading reads from the generated data into process-wide tables, which the other
// tests of this program expect as they were: kept before the game starts, put back after.
struct LoadedTables {
    LoadedTables()
        : walkMap(std::make_unique<CWalkMap>(g_WalkMap)),
          waypoints(std::make_unique<CWaypointSet>(g_Waypoints)),
          petPoints(std::make_unique<CPetAnimTable>(g_PetAnimTable)),
          animations(std::make_unique<CAnimationLibrary>(g_animationLibrary)) {}
    void PutBack() const {
        g_WalkMap = *walkMap;
        g_Waypoints = *waypoints;
        g_PetAnimTable = *petPoints;
        g_animationLibrary = *animations;
    }
    std::unique_ptr<CWalkMap> walkMap;
    std::unique_ptr<CWaypointSet> waypoints;
    std::unique_ptr<CPetAnimTable> petPoints;
    std::unique_ptr<CAnimationLibrary> animations;
};

std::string ClassName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

TourReach& Reached() {
    static TourReach reached;
    return reached;
}

class TourGame {
public:
    explicit TourGame(TourWatch& watch) : m_watch(watch) {}

    bool Start() {
        const char* zone = std::getenv("TZ");
        m_hadZone = zone != nullptr;
        if (zone) m_zone = zone;
        setenv("TZ", kZone, 1);
        tzset();
        kivClock::SetFake(kNoon);
        kivSaveFile::ResetTemplate();
        SetExeFolderOverride(KIV_HOUSE_DATA_DIR);
        // A table another test made holds its pictures from that test's folder (a dialog
        // built without data leaves blank buttons behind); these screens are judged by
        // the pictures of the game's own data.
        ResetImageTable();
        theGameState::RestoreDefaultPartHooks();
        kivScreen::DestroyInstance();
        kivEventManager::DestroyInstance();
        const std::string folder = GetUserFilePath("", false);
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".kiv" || entry.path().extension() == ".tmp")
                std::filesystem::remove_all(entry.path());
        kivRandom::Seed(50);
        // The family's history is the game's one object, and a test before may have left
        // generations in it: the tour's family starts it afresh, so the tree shows the
        // same rows in any order.
        g_FamilyHistory.Clear();
        state = theGameState::GetInstance();
        game = new theGame();
        kivScreen* screen = kivScreen::GetInstance();
        if (!screen) return false;
        // Frame() runs Tick and Render without the screen's end of frame, so a frame cache
        // would hold the calls, undrawn, into a later Tick's sweep of the pictures they need.
        screen->SetFrameCache(false);
        if (!game->Init()) return false;
        kivSoundFx::MuteAll(true);
        kivSoundTrack::MuteAll(true);
        // Tips wait for a click on their OK, which nothing here gives; the tip dialog is
        // looked at on its own.
        theTipManagerLinks::Get().showDialog = [](const TipDialogRequest&, kivScene*) { return 0; };
        // The splash's first frame, then the loading screen's first frame.
        m_watch.Reach("splash");
        Frame();
        m_watch.Look("splash", false, {}, [this] { game->Render(); });
        m_watch.Reach("loading");
        kivClock::Advance(4);
        for (int n = 0; n < 5 && state->GetGameMode() != theGame::kLoadingMode; ++n) Frame();
        if (state->GetGameMode() != theGame::kLoadingMode) return false;
        m_watch.Look("loading", true, {}, [this] { game->Render(); });
        for (int n = 0; n < 200 && state->GetGameMode() != theGame::kMenuMode; ++n) Frame();
        if (state->GetGameMode() != theGame::kMenuMode) return false;
        MakeFamily();
        // The house is drawn call by call, so that whoever watches sees every call in
        // the order it reaches the screen.
        if (theMainScene* house = theMainScene::GetInstance()) house->GetWorldLayer().SetEnabled(false);
        return true;
    }

    void Stop() {
        if (theMainScene* house = theMainScene::GetInstance()) house->GetWorldLayer().SetEnabled(true);
        if (game) game->Shutdown();
        delete game;
        game = nullptr;
        theGameState::DestroyInstance();
        kivEventManager::DestroyInstance();
        DisconnectSubsystems();
        g_floatingAnims.SetCanvas(nullptr);
        g_floatingAnims.LoadImages();
        theTipManagerLinks::Get().Clear();
        CCollectableItem::ClearCollection();
        // The light's masks came from the image table that the game's end freed.
        g_DayNightLight.ClearLightSources();
        g_DayNightLight.SetMaskSource(nullptr);
        ClearHousehold();  // the family the game loaded would stand in every later test's house
        kivSoundFx::MuteAll(false);
        kivSoundTrack::MuteAll(false);
        SetExeFolderOverride("");
        kivClock::ClearFake();
        if (m_hadZone)
            setenv("TZ", m_zone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        m_tables.PutBack();
    }

    // One pass of the frame loop; pictures met for the first time arrive at its end.
    void Frame() {
        game->Tick();
        game->Render();
        kivGameThreadQueue::Get().Drain();
    }

    // Switches to a game mode and lets its scene settle: its pictures decoded, its fades
    // and reveals over.
    void Show(int mode, int frames = 15) {
        if (state->GetGameMode() != mode) {
            // The adoption and dating pages draw their candidate as they open: from a known
            // start, so that it is the same whatever the screens before them drew.
            if (mode == kAdoption || mode == kDating) kivRandom::Seed(kCandidateSeed);
            state->SetGameMode(mode);
        }
        Frame();
        if (theImageTable* images = theImageTable::GetInstance()) images->FinishPending();
        for (int n = 0; n < frames; ++n) Frame();
    }

    void LookAtPage(const char* name, bool drawsText = true) {
        const int mode = state->GetGameMode();
        Reached().modes.insert(mode);
        if (const CScrollingStoreScene* store = CScrollingStoreScene::Peek(); store && mode == kStore)
            Reached().categories.insert(store->GetCategory());
        m_watch.Look(name, drawsText, {}, [this] { game->Render(); });
    }

    // Lets a dialog over a scene fade in, then looks at it: the scene and the veil
    // under it, and the dialog's own drawing.
    void LookAtDialog(const char* name, kivScene* parent, kivDialog* dialog, bool passThrough = false) {
        if (!parent) return;
        Reached().dialogs.insert(ClassName(typeid(*dialog)));
        dialog->SetParent(parent, passThrough);
        dialog->SetActive(true);
        for (int n = 0; n < 15; ++n) {
            dialog->Tick();
            dialog->Render();
            kivGameThreadQueue::Get().Drain();
            if (theImageTable* images = theImageTable::GetInstance()) images->FinishPending();
        }
        kivScreen* screen = kivScreen::GetInstance();
        const auto under = [&] {
            parent->Render();
            if (!passThrough)
                screen->FillRect(kivRect{0, 0, screen->GetWidth(), screen->GetHeight()}, 0.0f, 0.0f, 0.0f, 0.25f);
        };
        m_watch.Look(name, true, under, [dialog] { dialog->kivScene::Render(); });
        dialog->SetActive(false);
    }

    void LookAtDialog(const char* name, int mode, kivDialog* dialog, bool passThrough = false) {
        LookAtDialog(name, game->GetSceneForMode(mode), dialog, passThrough);
    }

    CVillager* Member(int slot) { return g_VillagerManager.GetHouseholdMember(slot); }

    TourWatch& watch() { return m_watch; }

    theGame* game = nullptr;
    theGameState* state = nullptr;

private:
    // Two grown-ups with jobs and a child, the family's first generation, in slot 1, who
    // have found all the bugs. The game is paused, so that the calendar may jump to
    // night and back without the household living through the hours between.
    void MakeFamily() {
        std::strcpy(state->familyName, "Legible");
        state->currentSlot = 1;
        state->slotUsed[0] = 1;
        theStatistics::Get().SetWord(theStatistics::eStat_IdentityStamp, 17);
        const int ages[] = {500, 480, 160};
        // Loading draws from the generator as often as its frames come: the family is drawn
        // from a known start, so its names, sexes and pay are the same in every run.
        kivRandom::Seed(50);
        for (int i = 0; i < 3; ++i) {
            const int slot = g_VillagerManager.SpawnVillager(-1, i == 1 ? 1 : 0, ages[i]);
            CVillager* v = g_VillagerManager.GetHouseholdMember(slot);
            if (!v) continue;
            v->needs.upkeepStep = v->identity.age;
            if (i < 2) {
                v->career.job = 1;
                v->career.level = 0;
                v->career.RefreshSalary();
            }
            if (i == 0) g_FamilyHistory.StartGeneration(*v);
            else if (i == 1) g_FamilyHistory.AddSpouse(*g_VillagerManager.GetHouseholdMember(0), *v);
            else g_FamilyHistory.AddChild(*v);
        }
        // Every piece of the bug case is shown; the goals the finds reach are not.
        for (int kind = CCollectableItem::kFirstCollectible; kind < CCollectableItem::kFirstCollectible + 12; ++kind)
            CCollectableItem::Get().OnCollected(Member(0), kind);
        theAchievements::Get().Reset();
        // No island event or partner search interrupts the tour with a modal dialog.
        state->nextIslandEventTime = UINT32_MAX;
        // Nor does an autosave, whose word on the status line would come when the save
        // thread is done: the tour sets the status line itself where it looks at one.
        state->nextAutosaveTime = INT64_MAX;
        state->partnerSearchTime = 0;
        for (int tip = theTipManager::kFirstTip; tip <= theTipManager::kLastTip; ++tip) theTipManager::Get().MarkShown(tip);
        state->speedSetting = 10 + theGameClock::kPauseValue;
        theGameClock::Get().SetSpeed(theGameClock::kPauseValue);
    }

    TourWatch& m_watch;
    LoadedTables m_tables;
    bool m_hadZone = false;
    std::string m_zone;
};

// ---- the screens ------------------------------------------------------------------------

TourGame* g_game = nullptr;

void Page(const char* name, int mode, int frames = 15) {
    g_game->Show(mode, frames);
    g_game->LookAtPage(name);
}

// A pointer's press, moves and release as the pointer gives them.
void Press(int x, int y) {
    kivEventManager* events = kivEventManager::GetInstance();
    events->DispatchMouse(kivMouse_Move, x, y);
    events->DispatchMouse(kivMouse_LeftDown, x, y);
}
void MoveTo(int x, int y) { kivEventManager::GetInstance()->DispatchMouse(kivMouse_Move, x, y); }
void Release(int x, int y) { kivEventManager::GetInstance()->DispatchMouse(kivMouse_LeftUp, x, y); }

void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
}

template <class Dialog, class... Args>
void DialogOver(const char* name, int mode, Args&&... args) {
    g_game->Show(mode);
    Dialog dialog(std::forward<Args>(args)...);
    g_game->LookAtDialog(name, mode, &dialog);
}

void MessageBoxOver(const char* name, int mode, std::unique_ptr<theMessageBoxDlg> box) {
    g_game->Show(mode);
    if (box) g_game->LookAtDialog(name, mode, box.get());
}

// Moves the calendar on (never back) to the next hour of the day that `sample` has.
void ClockTo(int64_t sample) {
    int64_t t = sample;
    while (t < kivClock::Now()) t += 86400;
    kivClock::SetFake(t);
}

void House(const char* name, int64_t hourOfDay) {
    g_Decorator.SetDecorMode(false);
    g_game->state->selectedVillager = 0;
    ClockTo(hourOfDay);
    Page(name, kHouse);
}

void ToStore(int category) {
    g_game->Show(kHouse);
    CScrollingStoreScene::GetInstance()->SetCategory(category);
    g_game->Show(kStore);
}

void Store(const char* name, int category) {
    ToStore(category);
    g_game->LookAtPage(name);
}

// The list dragged up by `pixels`, slowly enough to leave no fling.
void ScrolledStore(const char* name, int category, int pixels) {
    ToStore(category);
    kivEventManager* events = kivEventManager::GetInstance();
    events->SetButtonReader([] { return true; });  // the button stays down between the moves
    Press(512, 600);
    for (int moved = 2; moved <= pixels; moved += 2) {
        MoveTo(512, 600 - moved);
        g_game->Frame();
    }
    Release(512, 600 - pixels);
    events->SetButtonReader(nullptr);
    Page(name, kStore, 2);
}

// Drags a list up by `pixels`, as many strokes of the pointer as that takes, each ended
// by a move too small to leave a fling.
void DragListUp(int pixels) {
    kivEventManager* events = kivEventManager::GetInstance();
    events->SetButtonReader([] { return true; });
    constexpr int kFrom = 650, kStroke = 500;
    for (int left = pixels; left > 0; left -= kStroke) {
        const int step = std::min(left, kStroke);
        Press(512, kFrom);
        MoveTo(512, kFrom - step + 1);
        MoveTo(512, kFrom - step);
        Release(512, kFrom - step);
    }
    events->SetButtonReader(nullptr);
}

// A list at its end, and scrolled by one row from its top.
constexpr int kToTheEnd = 20000;

void StoreListAt(const char* name, int category, int pixels) {
    ToStore(category);
    DragListUp(pixels);
    Page(name, kStore, 2);
}

void GoalsAt(const char* name, int pixels) {
    g_game->Show(kGoals);
    DragListUp(pixels);
    Page(name, kGoals, 2);
}

// The name dialog holding as many of the font's widest letter as it takes.
void LongestName(const char* name) {
    g_game->Show(kMenu);
    theCreateNickNameDlg dialog(0);
    kivTextControl* field = dialog.GetNameField();
    kivFont* font = kivScreen::GetInstance()->GetDefaultFont();
    if (!field || !font) return;
    char widest = 'W';
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
        const char one[2] = {c, 0}, best[2] = {widest, 0};
        if (font->GetTextWidth(one, 1.0f) > font->GetTextWidth(best, 1.0f)) widest = c;
    }
    field->SetText(std::string(theCreateNickNameDlg::kMaxName, widest).c_str());
    g_game->LookAtDialog(name, kMenu, &dialog);
}

// The widest letter of a font, the one that makes a name of a given length longest.
char WidestLetter(const kivFont* font) {
    char widest = 'W';
    if (!font) return widest;
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
        const char one[2] = {c, 0}, best[2] = {widest, 0};
        if (font->GetTextWidth(one, 1.0f) > font->GetTextWidth(best, 1.0f)) widest = c;
    }
    return widest;
}

// The family named as long as a player's name may be, and every member as long as a first
// name may be typed, each in the widest letter of the font it is shown in; the names are
// put back afterwards.
class LongestNames {
public:
    LongestNames() {
        theGameState* state = g_game->state;
        std::memcpy(m_family, state->familyName, sizeof m_family);
        std::memcpy(m_slot, state->slotNames[0], sizeof m_slot);
        const std::string family(theGameData::kFamilyNameMax, WidestLetter(kivScreen::GetInstance()->GetDefaultFont()));
        std::snprintf(state->familyName, sizeof state->familyName, "%s", family.c_str());
        std::snprintf(state->slotNames[0], sizeof state->slotNames[0], "%s", family.c_str());
        const std::string first(theVillagerScene::kNameChars, WidestLetter(theStringTable::Font(eFont::Bold24)));
        m_history.resize(CFamilyHistory::kBlockSize);
        g_FamilyHistory.Save(m_history);
        for (int slot = 0; slot < 3; ++slot)
            if (CVillager* v = g_game->Member(slot)) {
                m_names.emplace_back(slot, v->identity.firstName);
                std::snprintf(v->identity.firstName, sizeof v->identity.firstName, "%s", first.c_str());
            }
        for (int g = 0; g < g_FamilyHistory.GetStoredGenerationCount(); ++g)
            if (CFamilyGeneration* generation = g_FamilyHistory.EditGeneration(g)) {
                for (CFamilyMemberEntry& e : generation->parents)
                    if (e.valid) std::snprintf(e.firstName, sizeof e.firstName, "%s", first.c_str());
                for (CFamilyMemberEntry& e : generation->children)
                    if (e.valid) std::snprintf(e.firstName, sizeof e.firstName, "%s", first.c_str());
            }
    }
    ~LongestNames() {
        theGameState* state = g_game->state;
        std::memcpy(state->familyName, m_family, sizeof m_family);
        std::memcpy(state->slotNames[0], m_slot, sizeof m_slot);
        for (const auto& [slot, name] : m_names)
            if (CVillager* v = g_game->Member(slot))
                std::snprintf(v->identity.firstName, sizeof v->identity.firstName, "%s", name.c_str());
        g_FamilyHistory.Load(m_history);
    }
    LongestNames(const LongestNames&) = delete;
    LongestNames& operator=(const LongestNames&) = delete;

private:
    char m_family[sizeof theGameState::familyName] = {};
    char m_slot[sizeof theGameState::slotNames[0]] = {};
    std::vector<std::pair<int, std::string>> m_names;
    std::vector<uint8_t> m_history;
};

// A page's or certificate's name field holding as long a first name as may be typed.
void LongestTypedName(kivTextControl* field) {
    if (field)
        field->SetText(
            std::string(theVillagerScene::kNameChars, WidestLetter(theStringTable::Font(eFont::Bold32))).c_str());
}

// The card of a member whose stored note is as long as a note may be, in wide letters.
void CardWithLongNote(const char* name) {
    const CFamilyGeneration* generation = g_FamilyHistory.GetCurrentGeneration();
    if (!generation) return;
    CFamilyMemberEntry entry = generation->parents[0];
    std::memset(entry.notes, 'W', sizeof entry.notes - 1);
    entry.notes[sizeof entry.notes - 1] = 0;
    DialogOver<CFamilyTreeInfoDlg>(name, kTree, &entry);
}

// The house as a player leaves it after carrying a villager about: the villager let go,
// what they saw on the status line, and the game saved as the house is left.
void LetGoInTheHouse() {
    g_Decorator.SetDecorMode(false);
    g_game->state->selectedVillager = 0;
    ClockTo(kNoon);
    g_game->Show(kHouse, 2);
    if (CVillager* v = g_game->Member(0)) theStatusLine::SetFormatted(1771, v->identity.firstName, false, nullptr);
}

void HouseAfterCarrying(const char* name) {
    LetGoInTheHouse();
    g_game->Show(kHouse, 2);
    g_game->LookAtPage(name);
}

// A page reached from the house just left so, the game's autosave saying its word.
void PageAfterTheHouse(const char* name, int mode) {
    LetGoInTheHouse();
    theStatusLine::SetFromStringId(theGame::kAutoSavedString, -1);
    Page(name, mode);
}

// The family tree of a family in its sixth generation, each headed by the child of the
// one before, its list dragged up by `pixels` (kOneRow: by one generation's row). The
// family's history as it was is put back afterwards.
constexpr int kOneRow = -1;

void TreeOfGenerations(const char* name, int pixels) {
    std::vector<uint8_t> kept(CFamilyHistory::kBlockSize);
    g_FamilyHistory.Save(kept);
    CVillager* child = g_game->Member(2);
    CVillager* spouse = g_game->Member(1);
    if (child && spouse)
        for (int g = 0; g < 5; ++g) {
            g_FamilyHistory.StartGenerationFrom(*child, child->slotIndex);
            g_FamilyHistory.AddSpouse(*child, *spouse);
            g_FamilyHistory.AddChild(*child);
        }
    g_game->Show(kHouse, 1);
    g_game->Show(kTree);
    const CFamilyTreeScene* tree = CFamilyTreeScene::Peek();
    if (pixels == kOneRow) pixels = tree ? tree->GetRowHeight() : 0;
    DragListUp(pixels);
    Page(name, kTree, 2);
    g_FamilyHistory.Load(kept);
}

// The album turned to its set `set` by presses on its right-hand arrow, then back to the
// bugs, where the album opens.
void CollectionSet(const char* name, int set) {
    g_game->Show(kCollection);
    for (int n = 0; n < set; ++n) Click(990, 380);
    Page(name, kCollection, 2);
    for (int n = set; n < 3; ++n) Click(990, 380);
}

// The bugs with the pointer on the place of a rare one: the status line tells on the floor
// how many of its tier are found.
void CollectionPointedAt(const char* name) {
    g_game->Show(kCollection);
    const CollectionPiece& piece = CCollectionScene::GetPiece(10);
    MoveTo(piece.x + 20, piece.y + 20);
    Page(name, kCollection, 2);
    MoveTo(512, 300);
    theStatusLine::Clear();
}

// A shelf scrolled so that the row of `item` is its second.
void StoreAtItem(const char* name, int category, int item) {
    int row = 0;
    while (row < g_itemCatalog.GetCategoryCount(category) && g_itemCatalog.GetCategoryItem(category, row) != item) ++row;
    StoreListAt(name, category, std::max(row - 1, 0) * CScrollingStoreScene::kRowHeight);
}

// The new family's couch carried at the hour of `hourOfDay` out of the storage strip and
// held with its picture's corner at world (x, y); afterwards it is gone again and
// decorating is over.
void CouchHeld(const char* name, int64_t hourOfDay, int x, int y) {
    constexpr int kCouch = 450;
    ClockTo(hourOfDay);
    g_game->state->selectedVillager = 0;
    g_game->Show(kHouse, 1);
    g_Decorator.SetDecorMode(true);
    CFurnitureManager& objects = g_furnitureManager;
    if (!objects.AddObject(kCouch)) return;
    const int couch = objects.GetObjectCount() - 1;
    g_game->Show(kHouse, 25);  // the strip slides in
    objects.decor.hovered = couch;
    g_Decorator.PickUpHoveredObject();
    g_Camera.CenterOn(x + 60, y + 40, false);
    const FurniturePlacedObject& o = objects.Object(couch);
    g_Decorator.MoveHeldObject(x - o.x, y - o.y);
    Page(name, kHouse, 2);
    FurnitureDecorState& d = objects.decor;
    d.held = d.hovered = -1;
    d.holding = d.selected = 0;
    objects.RemoveLastObject();
    g_Decorator.SetDecorMode(false);
    g_game->Show(kHouse, 25);
}

// The house as it is when the player has let go of every villager: the HUD's portrait
// and panel show no one.
void HouseWithNobodySelected(const char* name) {
    g_Decorator.SetDecorMode(false);
    ClockTo(kNoon);
    g_game->Show(kHouse);
    g_game->state->selectedVillager = -1;
    Page(name, kHouse, 2);
}

// The house at noon once its slow pass has run again: what the HUD shows of the tips and
// the mail is settled there.
void HouseAfterItsSlowPass(const char* name) {
    g_Decorator.SetDecorMode(false);
    g_game->state->selectedVillager = 0;
    ClockTo(kNoon);
    g_game->Show(kHouse, 1);
    kivClock::Advance(theMainScene::kSlowPassSeconds + 1);
    Page(name, kHouse);
}

// The tutorial's current step waiting over the house, its words on their plate; the
// tips' record put back afterwards, and the house left and met again to take them down.
void HouseWithATipUp(const char* name) {
    theTipManager& tips = theTipManager::Get();
    std::vector<uint8_t> kept(theTipManager::kBlockSize);
    tips.Save(kept);
    std::vector<uint8_t> step = kept;
    const int32_t tip = theTipManager::kFirstInstruction;
    std::memcpy(step.data() + theTipManager::kCurrentTipOffset, &tip, sizeof tip);  // little-endian, as saved
    tips.Load(step);
    HouseAfterItsSlowPass(name);
    tips.Load(kept);
    g_game->Show(kMenu, 1);
}

// A letter in the mail: the mailbox's sign up on the HUD.
void HouseWithMailWaiting(const char* name) {
    constexpr uint32_t kMail = 1;
    g_game->state->PushNotification(kMail);
    HouseAfterItsSlowPass(name);
    g_game->state->ClearNotifications();
    kivClock::Advance(theMainScene::kSlowPassSeconds + 1);
    g_game->Show(kHouse, 2);
}

void HouseInRainAtNight(const char* name) {
    constexpr uint32_t kWellUnderWay = 2 * CWeather::kFadeSeconds;
    const int kind = g_Weather.GetKind();
    g_Weather.SetWeather(eWeather_Rain, kWellUnderWay);
    House(name, kNight);
    g_Weather.SetWeather(kind, kWellUnderWay);
}

// The coins, as the offer of more coins opens them.
void StoreCoins(const char* name) {
    g_game->Show(kHouse);
    g_game->Show(kStore, 1);
    if (CScrollingStoreScene* store = CScrollingStoreScene::Peek()) store->ShowCoinsCategory();
    Page(name, kStore);
}

// Every row of the store's two choosers pressed as a player presses it, each from the
// chooser scrolled to show it; what each opens is noted.
void OpenEveryChooserRow() {
    constexpr int kListTop = 85;  // the store's first row
    CScrollingStoreScene* store = CScrollingStoreScene::Peek();
    if (!store) return;
    Reached().categoriesOpened.insert(CScrollingStoreScene::kMainChooser);
    Reached().categoriesOpened.insert(CScrollingStoreScene::kCoinsCategory);
    g_game->Show(kStore, 1);
    for (int chooser : {CScrollingStoreScene::kMainChooser, CScrollingStoreScene::kFurnitureChooser}) {
        store->SetCategory(chooser);
        const int rows = store->GetRowCount();
        for (int row = 0; row < rows; ++row) {
            store->SetCategory(chooser);
            g_game->Frame();
            DragListUp(row * CScrollingStoreScene::kRowHeight);
            g_game->Frame();
            const int y = kListTop + row * CScrollingStoreScene::kRowHeight - store->GetScroll() +
                          CScrollingStoreScene::kRowHeight / 2;
            Click(512, y);
            g_game->Frame();
            Reached().categoriesOpened.insert(store->GetCategory());
        }
    }
    g_game->Show(kHouse, 1);
}

// Every mode that shows a scene, with the scene's class.
void NoteEveryScene() {
    for (int mode = 0; mode < theGame::kModeCount; ++mode)
        if (kivScene* scene = g_game->game->GetSceneForMode(mode)) Reached().scenes[mode] = ClassName(typeid(*scene));
}

void IslandEvent(const char* name, int id) {
    g_game->Show(kHouse);
    CIslandEvent* event = CIslandEventManager::GetInstance()->GetEvent(id);
    if (!event) return;
    // The game asks whether an event can occur before it shows it, and that picks the
    // villager its text names; the event is shown here whatever the answer.
    event->CanOccur();
    CIslandEventDialog dialog(event);
    EXPECT_EQ(std::string(dialog.GetText()).find("{name"), std::string::npos) << name << ": " << dialog.GetText();
    g_game->LookAtDialog(name, kHouse, &dialog);
}

// Where the game lays a tip's frame, as the dialog itself answers: a tutorial tip across
// the top of the house or of another screen, any other tip centred; over a screen that
// runs on under it, or modal.
std::string TipKind(const theTipDialog& tip, int mode, bool passThrough) {
    std::string kind = !tip.IsTutorial() ? "centred" : mode == kHouse ? "at the house's top" : "at a screen's top";
    return kind + (passThrough ? ", the screen running under it" : ", modal");
}

// A tip as the tip manager shows it over a screen: passing the screen's input through.
void TipOver(const char* name, int mode, int tip) {
    g_game->Show(mode);
    theTipDialog dialog(tip, -1, 0, 0, false);
    Reached().tipKinds.insert(TipKind(dialog, mode, true));
    g_game->LookAtDialog(name, mode, &dialog, true);
}

// The family tree's new-generation tip as the tree shows it: modal, its arrow on the New
// Generation button.
void NewGenerationTip(const char* name) {
    g_game->Show(kTree);
    const int x0 = g_game->state->GetScreenOffsetX();
    theTipDialog dialog(theTipDialog::kNewGenerationTip, theTipDialog::kNewGenerationArrow,
                        x0 + theTipDialog::kNewGenerationArrowX, theTipDialog::kNewGenerationArrowY, false);
    Reached().tipKinds.insert(TipKind(dialog, kTree, false));
    g_game->LookAtDialog(name, kTree, &dialog);
}

void Story(const char* name, int clicks) {
    g_StoryPlayer.SetStory(0);
    if (g_game->state->GetGameMode() == kStory) g_game->Show(kMenu);
    // The introduction reveals its lines one by one; its pages are looked at once all
    // are in. Two clicks leave a page.
    if (clicks > 0) g_game->Show(kStory, 240);
    for (int n = 0; n < clicks; ++n) Click(512, 300);
    Page(name, kStory, 240);
}

// The settings over the game menu, as the menu's Settings button opens them: the menu
// has begun to end and stays drawn under them.
void OptionsOverMenu(const char* name) {
    g_game->Show(kHouse);
    kivScene* house = g_game->game->GetSceneForMode(kHouse);
    theGameMenuDialog menu(0, 0);
    menu.SetParent(house, false);
    menu.SetActive(true);
    for (int n = 0; n < 15; ++n) {
        menu.Tick();
        menu.Render();
    }
    menu.EndDialog();
    theOptionsDialog options(theStringTable::GetString(1768), 0);
    g_game->LookAtDialog(name, &menu, &options);
    menu.SetActive(false);
}

constexpr const char* kHouseAfterCarrying = "house after carrying a villager";

struct ScreenCase {
    const char* name;
    std::function<void(const char*)> show;
};

std::vector<ScreenCase> Screens() {
    return {
        {"main menu", [](const char* n) { Page(n, kMenu); }},
        {"name dialog", [](const char* n) { DialogOver<theCreateNickNameDlg>(n, kMenu, 0); }},
        {"name dialog with the longest name", LongestName},
        {"story first page", [](const char* n) { Story(n, 0); }},
        {"story second page", [](const char* n) { Story(n, 2); }},
        {"adoption",
         [](const char* n) {
             if (CAdoptionScene* adoption = CAdoptionScene::GetInstance()) adoption->SetAdoptionMode(0);
             Page(n, kAdoption);
         }},
        {"dating", [](const char* n) { Page(n, kDating); }},
        {"house by day", [](const char* n) { House(n, kNoon); }},
        {"house by night", [](const char* n) { House(n, kNight); }},
        // The family's couch held at night with its seat across the door between the
        // hallway and the kitchen.
        {"decorating", [](const char* n) { CouchHeld(n, kNight, 968, 1288); }},
        {"store categories", [](const char* n) { Store(n, CScrollingStoreScene::kMainChooser); }},
        {"store categories scrolled", [](const char* n) { ScrolledStore(n, CScrollingStoreScene::kMainChooser, 60); }},
        {"store categories by a row",
         [](const char* n) {
             StoreListAt(n, CScrollingStoreScene::kMainChooser, CScrollingStoreScene::kRowHeight);
         }},
        {"store categories at the end",
         [](const char* n) { StoreListAt(n, CScrollingStoreScene::kMainChooser, kToTheEnd); }},
        {"store shelf", [](const char* n) { Store(n, CScrollingStoreScene::kFoodCategory); }},
        {"store shelf by a row",
         [](const char* n) {
             StoreListAt(n, CScrollingStoreScene::kFoodCategory, CScrollingStoreScene::kRowHeight);
         }},
        {"store shelf at the end",
         [](const char* n) { StoreListAt(n, CScrollingStoreScene::kFoodCategory, kToTheEnd); }},
        {"store bedroom", [](const char* n) { Store(n, 6); }},
        {"store bedroom by a row", [](const char* n) { StoreListAt(n, 6, CScrollingStoreScene::kRowHeight); }},
        {"store bedroom at the end", [](const char* n) { StoreListAt(n, 6, kToTheEnd); }},
        {"store living room", [](const char* n) { Store(n, 4); }},
        {"store living room by a row", [](const char* n) { StoreListAt(n, 4, CScrollingStoreScene::kRowHeight); }},
        {"store living room at the end", [](const char* n) { StoreListAt(n, 4, kToTheEnd); }},
        {"purchase dialog",
         [](const char* n) {
             constexpr int kGroceries = 6;
             ToStore(CScrollingStoreScene::kFoodCategory);
             DialogOver<thePurchaseDialog>(n, kStore, CItemCatalog::GetShortDescId(kGroceries),
                                           CItemCatalog::GetLongDescId(kGroceries), "$ 70", nullptr, kGroceries, 70);
         }},
        {"code dialog", [](const char* n) { DialogOver<RedeemCreditDlg>(n, kStore); }},
        {"villager page",
         [](const char* n) {
             g_game->state->selectedVillager = 0;
             Page(n, kVillager);
         }},
        {"family tree", [](const char* n) { Page(n, kTree); }},
        {"family tree card",
         [](const char* n) {
             const CFamilyGeneration* generation = g_FamilyHistory.GetCurrentGeneration();
             if (!generation) return;
             CFamilyMemberEntry entry = generation->parents[0];
             DialogOver<CFamilyTreeInfoDlg>(n, kTree, &entry);
         }},
        {"family tree card with a long note", CardWithLongNote},
        {"collection", [](const char* n) { Page(n, kCollection); }},
        {"goals", [](const char* n) { Page(n, kGoals); }},
        {"goals by a row", [](const char* n) { GoalsAt(n, CAchievementsScene::kPanelHeight); }},
        {"goals at the end", [](const char* n) { GoalsAt(n, kToTheEnd); }},
        {"help", [](const char* n) { Page(n, kHelp); }},
        {"game menu", [](const char* n) { DialogOver<theGameMenuDialog>(n, kHouse, 0, 0); }},
        {"options", [](const char* n) { OptionsOverMenu(n); }},
        {"change player", [](const char* n) { DialogOver<theChangePlayerDlg>(n, kMenu, 0); }},
        {"message box", [](const char* n) { MessageBoxOver(n, kMenu, theMessageBoxDlg::CreateWithId(1731, 0, true)); }},
        {"tip", [](const char* n) { TipOver(n, kHouse, 1987); }},
        {"tip over the family tree", [](const char* n) { TipOver(n, kTree, 2014); }},
        {"tip over the store", [](const char* n) { TipOver(n, kStore, 2006); }},
        {"tip over the goals", [](const char* n) { TipOver(n, kGoals, 2015); }},
        {"tip over the adoption", [](const char* n) { TipOver(n, kAdoption, 1985); }},
        {"tip over the dating", [](const char* n) { TipOver(n, kDating, 2008); }},
        {"tip over the villager page", [](const char* n) { TipOver(n, kVillager, 2002); }},
        {"tip over the collection", [](const char* n) { TipOver(n, kCollection, 2013); }},
        // Tips that are not the tutorial's stand centred: the flea market's as the store
        // opens that shelf, the renovation tip over the house.
        {"tip centred over the store",
         [](const char* n) {
             ToStore(CScrollingStoreScene::kFleaMarketCategory);
             TipOver(n, kStore, eTipFleaMarket);
         }},
        {"tip centred over the house", [](const char* n) { TipOver(n, kHouse, eTipRenovation); }},
        {"new generation tip", NewGenerationTip},
        {"tip over decorating",
         [](const char* n) {
             g_game->Show(kHouse);
             g_Decorator.SetDecorMode(true);
             TipOver(n, kHouse, 2010);
             g_Decorator.SetDecorMode(false);
         }},
        {"island event", [](const char* n) { IslandEvent(n, 64); }},
        {"mail event", [](const char* n) { IslandEvent(n, 1); }},
        {"mail event ending in a bracket", [](const char* n) { IslandEvent(n, 22); }},
        {"community vote", [](const char* n) { DialogOver<CCommunityEventDialog>(n, kHouse, 1, 11, 0, 0, 0, 0); }},
        {"letter",
         [](const char* n) {
             const LifeEventLetter letter = ComposeLifeEventLetter(4, "Legible", nullptr);
             MessageBoxOver(n, kHouse,
                            theMessageBoxDlg::CreateLetter(letter.title.c_str(), letter.picture, letter.quote, 0));
         }},
        {"banking",
         [](const char* n) {
             // The statement's sums follow the parents' pay, which the house's hours before
             // may have raised: the bank is looked at with both at the first rung.
             for (int slot : {0, 1})
                 if (CVillager* v = g_VillagerManager.GetHouseholdMember(slot)) {
                     v->career.job = 1;
                     v->career.level = 0;
                     v->career.RefreshSalary();
                 }
             DialogOver<CBankingDlg>(n, kHouse);
         }},
        {"diagnosis",
         [](const char* n) {
             // The letter is addressed by name: one name, whichever villager the process made.
             CVillager* v = g_game->Member(0);
             if (!v) return;
             const std::string name = v->identity.firstName;
             std::snprintf(v->identity.firstName, sizeof v->identity.firstName, "%s", "Jessina");
             DialogOver<theDiagnosisDialog>(n, kHouse, *v);
             std::snprintf(v->identity.firstName, sizeof v->identity.firstName, "%s", name.c_str());
         }},
        // What the house leaves set, met on the pages a player goes to next.
        {kHouseAfterCarrying, HouseAfterCarrying},
        {"dating after the house", [](const char* n) { PageAfterTheHouse(n, kDating); }},
        {"adoption after the house",
         [](const char* n) {
             if (CAdoptionScene* adoption = CAdoptionScene::GetInstance()) adoption->SetAdoptionMode(0);
             PageAfterTheHouse(n, kAdoption);
         }},
        {"villager page after the house", [](const char* n) { PageAfterTheHouse(n, kVillager); }},
        {"family tree after the house", [](const char* n) { PageAfterTheHouse(n, kTree); }},
        {"goals after the house", [](const char* n) { PageAfterTheHouse(n, kGoals); }},
        {"collection after the house", [](const char* n) { PageAfterTheHouse(n, kCollection); }},
        // The longest names each field takes, on every screen that shows one.
        {"main menu with the longest name",
         [](const char* n) {
             const LongestNames names;
             g_game->Show(kHouse, 1);
             Page(n, kMenu);
         }},
        {"change player with the longest name",
         [](const char* n) {
             const LongestNames names;
             DialogOver<theChangePlayerDlg>(n, kMenu, 0);
         }},
        {"house with the longest names",
         [](const char* n) {
             const LongestNames names;
             House(n, kNoon);
         }},
        {"villager page with the longest names",
         [](const char* n) {
             const LongestNames names;
             g_game->state->selectedVillager = 0;
             g_game->Show(kHouse, 1);
             Page(n, kVillager);
             g_game->Show(kHouse, 1);
         }},
        {"family tree with the longest names",
         [](const char* n) {
             const LongestNames names;
             g_game->Show(kHouse, 1);
             Page(n, kTree);
         }},
        {"family tree card with the longest names",
         [](const char* n) {
             const LongestNames names;
             const CFamilyGeneration* generation = g_FamilyHistory.GetCurrentGeneration();
             if (!generation) return;
             CFamilyMemberEntry entry = generation->parents[0];
             DialogOver<CFamilyTreeInfoDlg>(n, kTree, &entry);
         }},
        {"adoption with the longest name",
         [](const char* n) {
             CAdoptionScene* adoption = CAdoptionScene::GetInstance();
             if (!adoption) return;
             adoption->SetAdoptionMode(0);
             g_game->Show(kAdoption);
             LongestTypedName(adoption->GetNameField());
             Page(n, kAdoption, 2);
         }},
        {"dating with the longest name",
         [](const char* n) {
             g_game->Show(kDating);
             if (CDatingScene* dating = CDatingScene::Peek()) LongestTypedName(dating->GetNameField());
             Page(n, kDating, 2);
         }},
        // The shelves whose pictures are the largest, the sale's labels and the clothes.
        {"store furniture categories",
         [](const char* n) { Store(n, CScrollingStoreScene::kFurnitureChooser); }},
        {"store outdoors", [](const char* n) { Store(n, 7); }},
        {"store outdoors at the end", [](const char* n) { StoreListAt(n, 7, kToTheEnd); }},
        {"store accessories at the pinball", [](const char* n) { StoreAtItem(n, 10, 523); }},
        {"store food with the food club",
         [](const char* n) {
             std::vector<uint8_t> pantry(theFoodPantry::kBlockSize);
             theFoodPantry::Get().Save(pantry);
             theFoodPantry::Get().StartSubscription();  // the groceries at half price
             Store(n, CScrollingStoreScene::kFoodCategory);
             theFoodPantry::Get().Load(pantry);
         }},
        {"store clothing", [](const char* n) { Store(n, 13); }},
        {"collection of leaves and nuts", [](const char* n) { CollectionSet(n, 1); }},
        {"collection of bones", [](const char* n) { CollectionSet(n, 2); }},
        {"collection with a piece pointed at", CollectionPointedAt},
        // The HUD with nobody selected, a tip up and the mail waiting; the house in rain at
        // night and decorated by day.
        {"house with nobody selected", HouseWithNobodySelected},
        {"house with a tip up", HouseWithATipUp},
        {"house with mail waiting", HouseWithMailWaiting},
        {"house in rain at night", HouseInRainAtNight},
        {"decorating by day", [](const char* n) { CouchHeld(n, kNoon, 968, 1288); }},
        // Every category a player opens, and the coins.
        {"store coins and more", StoreCoins},
        {"store goodies", [](const char* n) { Store(n, CScrollingStoreScene::kFleaMarketCategory); }},
        {"store career", [](const char* n) { Store(n, 1); }},
        {"store home", [](const char* n) { Store(n, 17); }},
        {"store upgrades", [](const char* n) { Store(n, 20); }},
        {"store pets", [](const char* n) { Store(n, 21); }},
        {"store sale", [](const char* n) { Store(n, CScrollingStoreScene::kSaleCategory); }},
        {"store dining room", [](const char* n) { Store(n, 5); }},
        {"store appliances", [](const char* n) { Store(n, 0); }},
        {"store toys", [](const char* n) { Store(n, 8); }},
        // Last, as they give the family generations it did not have.
        {"family tree of six generations", [](const char* n) { TreeOfGenerations(n, 0); }},
        {"family tree by a row", [](const char* n) { TreeOfGenerations(n, kOneRow); }},
        {"family tree at the end", [](const char* n) { TreeOfGenerations(n, kToTheEnd); }},
    };
}

// Every watcher added sees each screen in turn.
class Watchers : public TourWatch {
public:
    void Reach(const char* screen) override {
        for (TourWatch* w : all) w->Reach(screen);
    }
    void Look(const char* screen, bool drawsText, const std::function<void()>& under,
              const std::function<void()>& own) override {
        for (TourWatch* w : all) w->Look(screen, drawsText, under, own);
        // KIV_TOUR_SHOTS=FOLDER keeps each screen as the player sees it, to look at.
        const char* folder = std::getenv("KIV_TOUR_SHOTS");
        kivScreen* display = kivScreen::GetInstance();
        if (!folder || !*folder || !display) return;
        if (under) under();
        own();
        std::string file = std::string(folder) + "/" + std::to_string(++m_shots) + "-" + screen + ".bmp";
        std::replace(file.begin() + static_cast<std::ptrdiff_t>(std::strlen(folder)) + 1, file.end(), ' ', '-');
        if (SDL_SaveBMP(display->GetSurface(), file.c_str()) != 0) std::fprintf(stderr, "no picture %s\n", file.c_str());
    }
    std::vector<TourWatch*> all;

private:
    int m_shots = 0;
};

Watchers& TheWatchers() {
    static Watchers watchers;
    return watchers;
}

bool RunTour(std::string* whyNot) {
    TourGame game(TheWatchers());
    g_game = &game;
    const bool started = game.Start();
    if (started) {
        for (const ScreenCase& screen : Screens()) {
            game.watch().Reach(screen.name);
            screen.show(screen.name);
        }
        OpenEveryChooserRow();
        NoteEveryScene();
    } else {
        *whyNot = "the game did not start: " + kivScreen::GetOpenError();
    }
    game.Stop();
    g_game = nullptr;
    return started;
}

}  // namespace

const std::vector<PageOver>& PagesOverOthers() {
    static const std::vector<PageOver> pages = {
        {"dating after the house", "dating", kHouseAfterCarrying},
        {"adoption after the house", "adoption", kHouseAfterCarrying},
        {"villager page after the house", "villager page", kHouseAfterCarrying},
        {"family tree after the house", "family tree", kHouseAfterCarrying},
        {"goals after the house", "goals", kHouseAfterCarrying},
        {"collection after the house", "collection", kHouseAfterCarrying},
    };
    return pages;
}

const std::vector<const char*>& ListsAtTheirEnd() {
    static const std::vector<const char*> screens = {
        "store categories at the end", "store shelf at the end", "store bedroom at the end",
        "store living room at the end", "goals at the end", "family tree at the end",
    };
    return screens;
}

const TourReach& WhatTheTourReached() { return Reached(); }

bool AddTourWatch(TourWatch* watch) {
    TheWatchers().all.push_back(watch);
    return true;
}

bool TakeTheTour(std::string* whyNot) {
    static std::string why;
    static const bool started = RunTour(&why);
    if (whyNot) *whyNot = why;
    return started;
}

}  // namespace kivtest
