// Every text the screens and dialogs draw must read against what lies under it: the
// contrast of its colour with the pixels beneath its box, in the frame the game renders,
// is at least 4.5 : 1 (relative luminance as the web's accessibility rules define it).
//
// The game runs in this process on the dummy video driver with the default game data
// the build generates, and is driven to each screen the way play reaches it. The screen
// reports every text draw before the glyphs go down, so the pixels under the text's box
// are still the background it is written on.
//
// The statistic: the contrast between the text's colour and each pixel under its box,
// taken at the quarter mark from the worst (the 25th percentile). A text passes when at
// least three quarters of what lies under it stand apart from it; a thin outline or a
// small icon under a label does not sink it, a label half on sky and half on a panel does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/theGame.h"
#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theGameWiring.h"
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
#include "engine/kivTextWatcher.h"
#include "events/CBankingDlg.h"
#include "events/CCommunityEventDialog.h"
#include "events/CFamilyTreeInfoDlg.h"
#include "events/CIslandEventDialog.h"
#include "events/CIslandEventManager.h"
#include "events/RedeemCreditDlg.h"
#include "events/theChangePlayerDlg.h"
#include "events/theCreateNickNameDlg.h"
#include "events/theDiagnosisDialog.h"
#include "events/theGameMenuDialog.h"
#include "events/theLifeEventMessage.h"
#include "events/theMessageBoxDlg.h"
#include "events/theOptionsDialog.h"
#include "events/thePurchaseDialog.h"
#include "events/theTipDialog.h"
#include "screens/CAdoptionScene.h"
#include "screens/CScrollingStoreScene.h"
#include "screens/CStoryPlayer.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"
#include "tests/TestSupport.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CFamilyHistory.h"
#include "villagers/CPetAnimTable.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CDecorator.h"
#include "world/CFloatingAnim.h"
#include "world/CFurnitureManager.h"
#include "world/CItemCatalog.h"
#include "world/CWalkMap.h"
#include "world/CWaypointSet.h"

namespace {

constexpr double kLeastContrast = 4.5;

// Noon and one in the morning of a summer day on the Pacific coast.
constexpr const char* kZone = "PST8PDT,M3.2.0,M11.1.0";
constexpr int64_t kNoon = 1624302000;
constexpr int64_t kNight = 1624262400;

// ---- contrast -----------------------------------------------------------------------

double Channel(uint8_t c) {
    const double s = c / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double Luminance(double r, double g, double b) {
    return 0.2126 * Channel(static_cast<uint8_t>(r)) + 0.7152 * Channel(static_cast<uint8_t>(g)) +
           0.0722 * Channel(static_cast<uint8_t>(b));
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct TextSample {
    std::string text;
    kivRect box;
    uint32_t colour;  // 0xAABBGGRR
    double contrast;
};

using Samples = std::vector<TextSample>;

// The text's colour over each pixel of its box (a faded text is mixed with what it is
// drawn on, as the blitter mixes it); the contrast three quarters of them reach.
double MeasureUnderBox(SDL_Surface* s, const kivRect& box, uint32_t colour) {
    const double tr = colour & 0xFF, tg = (colour >> 8) & 0xFF, tb = (colour >> 16) & 0xFF;
    const double alpha = ((colour >> 24) & 0xFF) / 255.0;
    std::vector<double> contrasts;
    contrasts.reserve(static_cast<size_t>(box.right - box.left) * (box.bottom - box.top));
    SDL_LockSurface(s);
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
            Uint8 r, g, b;
            SDL_GetRGB(pixel, s->format, &r, &g, &b);
            const double text = Luminance(tr * alpha + r * (1 - alpha), tg * alpha + g * (1 - alpha),
                                          tb * alpha + b * (1 - alpha));
            contrasts.push_back(Contrast(text, Luminance(r, g, b)));
        }
    SDL_UnlockSurface(s);
    if (contrasts.empty()) return 0.0;
    const auto quarter = contrasts.begin() + static_cast<std::ptrdiff_t>(contrasts.size() / 4);
    std::nth_element(contrasts.begin(), quarter, contrasts.end());
    return *quarter;
}

bool HasInk(const char* text, int length) {
    for (int i = 0; i < length; ++i)
        if (text[i] != ' ' && text[i] != '\n') return true;
    return false;
}

void RecordText(void* context, kivScreen* screen, const kivTextDraw& draw) {
    if (!HasInk(draw.text, draw.length)) return;
    std::string text(draw.text, static_cast<size_t>(draw.length));
    std::replace(text.begin(), text.end(), '\n', ' ');
    static_cast<Samples*>(context)->push_back(
        TextSample{text, draw.box, draw.colour, MeasureUnderBox(screen->GetSurface(), draw.box, draw.colour)});
}

// Records the text draws of one piece of drawing.
Samples Watch(const std::function<void()>& draw) {
    Samples samples;
    kivSetTextWatcher(&RecordText, &samples);
    draw();
    kivSetTextWatcher(nullptr, nullptr);
    return samples;
}

std::string Describe(const TextSample& t) {
    char line[512];
    std::snprintf(line, sizeof line, "\"%.60s\" in (%u, %u, %u) at (%d, %d)-(%d, %d): %.2f : 1", t.text.c_str(),
                  t.colour & 0xFF, (t.colour >> 8) & 0xFF, (t.colour >> 16) & 0xFF, t.box.left, t.box.top,
                  t.box.right, t.box.bottom, t.contrast);
    return line;
}

// ---- the game, started once for every screen ------------------------------------------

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

class LegibilityGame {
public:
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
        kivtest::ResetImageTable();
        theGameState::RestoreDefaultPartHooks();
        kivScreen::DestroyInstance();
        kivEventManager::DestroyInstance();
        const std::string folder = GetUserFilePath("", false);
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".kiv" || entry.path().extension() == ".tmp")
                std::filesystem::remove_all(entry.path());
        kivRandom::Seed(50);
        state = theGameState::GetInstance();
        game = new theGame();
        if (!kivScreen::GetInstance() || !game->Init()) return false;
        kivSoundFx::MuteAll(true);
        kivSoundTrack::MuteAll(true);
        // Tips wait for a click on their OK, which nothing here gives; the tip dialog is
        // measured on its own below.
        theTipManagerLinks::Get().showDialog = [](const TipDialogRequest&, kivScene*) { return 0; };
        // The splash's first frame, then the loading screen's first frame.
        Frame();
        m_early["splash"] = Watch([this] { game->Render(); });
        kivClock::Advance(4);
        for (int n = 0; n < 5 && state->GetGameMode() != theGame::kLoadingMode; ++n) Frame();
        if (state->GetGameMode() != theGame::kLoadingMode) return false;
        m_early["loading"] = Watch([this] { game->Render(); });
        for (int n = 0; n < 200 && state->GetGameMode() != theGame::kMenuMode; ++n) Frame();
        if (state->GetGameMode() != theGame::kMenuMode) return false;
        MakeFamily();
        return true;
    }

    void Stop() {
        kivSetTextWatcher(nullptr, nullptr);
        if (game) game->Shutdown();
        delete game;
        game = nullptr;
        theGameState::DestroyInstance();
        kivEventManager::DestroyInstance();
        DisconnectSubsystems();
        g_floatingAnims.SetCanvas(nullptr);
        g_floatingAnims.LoadImages();
        theTipManagerLinks::Get().Clear();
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
        if (state->GetGameMode() != mode) state->SetGameMode(mode);
        Frame();
        if (theImageTable* images = theImageTable::GetInstance()) images->FinishPending();
        for (int n = 0; n < frames; ++n) Frame();
    }

    // The texts of one frame of the current scene.
    Samples Measure() { return Watch([this] { game->Render(); }); }

    // A dialog over the scene of a mode, faded in; only the dialog's own texts count (the
    // scene's are measured on their own screen).
    Samples MeasureDialog(int mode, kivDialog* dialog, bool passThrough = false) {
        kivScene* parent = game->GetSceneForMode(mode);
        if (!parent) return {};
        dialog->SetParent(parent, passThrough);
        dialog->SetActive(true);
        for (int n = 0; n < 15; ++n) {
            dialog->Tick();
            dialog->Render();
            kivGameThreadQueue::Get().Drain();
            if (theImageTable* images = theImageTable::GetInstance()) images->FinishPending();
        }
        kivScreen* screen = kivScreen::GetInstance();
        parent->Render();
        if (!passThrough)
            screen->FillRect(kivRect{0, 0, screen->GetWidth(), screen->GetHeight()}, 0.0f, 0.0f, 0.0f, 0.25f);
        Samples samples = Watch([dialog] { dialog->kivScene::Render(); });
        dialog->SetActive(false);
        return samples;
    }

    const Samples& Early(const std::string& name) { return m_early[name]; }

    CVillager* Member(int slot) { return g_VillagerManager.GetHouseholdMember(slot); }

    theGame* game = nullptr;
    theGameState* state = nullptr;

private:
    // Two grown-ups with jobs and a child, the family's first generation, in slot 1. The
    // game is paused, so that the calendar may jump to night and back without the
    // household living through the hours between.
    void MakeFamily() {
        std::strcpy(state->familyName, "Legible");
        state->currentSlot = 1;
        state->slotUsed[0] = 1;
        theStatistics::Get().SetWord(theStatistics::eStat_IdentityStamp, 17);
        const int ages[] = {500, 480, 160};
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
        // No island event or partner search interrupts the tour with a modal dialog.
        state->nextIslandEventTime = UINT32_MAX;
        state->partnerSearchTime = 0;
        for (int tip = theTipManager::kFirstTip; tip <= theTipManager::kLastTip; ++tip) theTipManager::Get().MarkShown(tip);
        state->speedSetting = 10 + theGameClock::kPauseValue;
        theGameClock::Get().SetSpeed(theGameClock::kPauseValue);
    }

    LoadedTables m_tables;
    std::map<std::string, Samples> m_early;
    bool m_hadZone = false;
    std::string m_zone;
};

LegibilityGame* g_game = nullptr;

// ---- the screens ------------------------------------------------------------------------

constexpr int kHouse = 0, kMenu = 1, kVillager = 5, kAdoption = 6, kDating = 7, kTree = 8, kStory = 9, kGoals = 10,
              kCollection = 11, kHelp = 13, kStore = 15;

Samples Page(int mode, int frames = 15) {
    g_game->Show(mode, frames);
    return g_game->Measure();
}

// A click as the pointer gives it.
void Click(int x, int y) {
    kivEventManager* events = kivEventManager::GetInstance();
    events->DispatchMouse(kivMouse_Move, x, y);
    events->DispatchMouse(kivMouse_LeftDown, x, y);
    events->DispatchMouse(kivMouse_LeftUp, x, y);
}

template <class Dialog, class... Args>
Samples DialogOver(int mode, Args&&... args) {
    g_game->Show(mode);
    Dialog dialog(std::forward<Args>(args)...);
    return g_game->MeasureDialog(mode, &dialog);
}

Samples MessageBoxOver(int mode, std::unique_ptr<theMessageBoxDlg> box) {
    g_game->Show(mode);
    return box ? g_game->MeasureDialog(mode, box.get()) : Samples{};
}

// Moves the calendar on (never back) to the next hour of the day that `sample` has.
void ClockTo(int64_t sample) {
    int64_t t = sample;
    while (t < kivClock::Now()) t += 86400;
    kivClock::SetFake(t);
}

Samples House(int64_t hourOfDay) {
    g_Decorator.SetDecorMode(false);
    g_game->state->selectedVillager = 0;
    ClockTo(hourOfDay);
    g_game->Show(kHouse);
    return g_game->Measure();
}

Samples Store(int category) {
    g_game->Show(kHouse);
    CScrollingStoreScene::GetInstance()->SetCategory(category);
    return Page(kStore);
}

Samples IslandEvent(int id) {
    g_game->Show(kHouse);
    CIslandEvent* event = CIslandEventManager::GetInstance()->GetEvent(id);
    if (!event) return {};
    CIslandEventDialog dialog(event);
    return g_game->MeasureDialog(kHouse, &dialog);
}

struct ScreenCase {
    const char* name;
    std::function<Samples()> show;
    bool drawsText = true;
};

std::vector<ScreenCase> Screens() {
    return {
        {"splash", [] { return g_game->Early("splash"); }, false},
        {"loading", [] { return g_game->Early("loading"); }},
        {"main menu", [] { return Page(kMenu); }},
        {"name dialog", [] { return DialogOver<theCreateNickNameDlg>(kMenu, 0); }},
        // The introduction reveals its lines one by one; its pages are read once all
        // are in. Two clicks leave a page.
        {"story first page",
         [] {
             g_StoryPlayer.SetStory(0);
             if (g_game->state->GetGameMode() == kStory) g_game->Show(kMenu);
             return Page(kStory, 240);
         }},
        {"story second page",
         [] {
             g_StoryPlayer.SetStory(0);
             if (g_game->state->GetGameMode() == kStory) g_game->Show(kMenu);
             g_game->Show(kStory, 240);
             Click(512, 300);
             Click(512, 300);
             return Page(kStory, 240);
         }},
        {"adoption",
         [] {
             if (CAdoptionScene* adoption = CAdoptionScene::GetInstance()) adoption->SetAdoptionMode(0);
             return Page(kAdoption);
         }},
        {"dating", [] { return Page(kDating); }},
        {"house by day", [] { return House(kNoon); }},
        {"house by night", [] { return House(kNight); }},
        {"decorating",
         [] {
             g_game->Show(kHouse);
             g_Decorator.SetDecorMode(true);
             Samples s = Page(kHouse);
             g_Decorator.SetDecorMode(false);
             return s;
         }},
        {"store categories", [] { return Store(CScrollingStoreScene::kMainChooser); }},
        {"store shelf", [] { return Store(CScrollingStoreScene::kFoodCategory); }},
        {"purchase dialog",
         [] {
             constexpr int kGroceries = 6;
             Store(CScrollingStoreScene::kFoodCategory);
             return DialogOver<thePurchaseDialog>(kStore, CItemCatalog::GetShortDescId(kGroceries),
                                                  CItemCatalog::GetLongDescId(kGroceries), "$ 70", nullptr,
                                                  kGroceries, 70);
         }},
        {"code dialog", [] { return DialogOver<RedeemCreditDlg>(kStore); }},
        {"villager page",
         [] {
             g_game->state->selectedVillager = 0;
             return Page(kVillager);
         }},
        {"family tree", [] { return Page(kTree); }},
        {"family tree card",
         [] {
             const CFamilyGeneration* generation = g_FamilyHistory.GetCurrentGeneration();
             if (!generation) return Samples{};
             CFamilyMemberEntry entry = generation->parents[0];
             return DialogOver<CFamilyTreeInfoDlg>(kTree, &entry);
         }},
        {"collection", [] { return Page(kCollection); }},
        {"goals", [] { return Page(kGoals); }},
        {"help", [] { return Page(kHelp); }},
        {"game menu", [] { return DialogOver<theGameMenuDialog>(kHouse, 0, 0); }},
        {"options", [] { return DialogOver<theOptionsDialog>(kHouse, theStringTable::GetString(1768), 0); }},
        {"change player", [] { return DialogOver<theChangePlayerDlg>(kMenu, 0); }},
        {"message box", [] { return MessageBoxOver(kMenu, theMessageBoxDlg::CreateWithId(1731, 0, true)); }},
        {"tip",
         [] {
             g_game->Show(kHouse);
             theTipDialog tip(1987, -1, 0, 0, false);
             return g_game->MeasureDialog(kHouse, &tip, true);
         }},
        {"island event", [] { return IslandEvent(64); }},
        {"mail event", [] { return IslandEvent(1); }},
        {"community vote", [] { return DialogOver<CCommunityEventDialog>(kHouse, 1, 11, 0, 0, 0, 0); }},
        {"letter",
         [] {
             const LifeEventLetter letter = ComposeLifeEventLetter(4, "Legible", nullptr);
             return MessageBoxOver(kHouse, theMessageBoxDlg::CreateLetter(letter.title.c_str(), letter.picture,
                                                                          letter.quote, 0));
         }},
        {"banking", [] { return DialogOver<CBankingDlg>(kHouse); }},
        {"diagnosis",
         [] {
             CVillager* v = g_game->Member(0);
             return v ? DialogOver<theDiagnosisDialog>(kHouse, *v) : Samples{};
         }},
    };
}

// One game goes through every screen: its start-up is the slow part, so the screens
// share it, each failing on its own line of the report.
TEST(ScreenLegibilityTest, EveryTextOfEveryScreenStandsOutFromWhatIsUnderIt) {
    LegibilityGame game;
    g_game = &game;
    const bool started = game.Start();
    if (!started) {
        game.Stop();
        g_game = nullptr;
        GTEST_SKIP() << "the game did not start: " << kivScreen::GetOpenError();
    }
    for (const ScreenCase& screen : Screens()) {
        const Samples samples = screen.show();
        if (screen.drawsText) {
            EXPECT_FALSE(samples.empty()) << screen.name << " drew no text at all";
        }
        std::string failures;
        int failed = 0;
        double lowest = 21.0;
        for (const TextSample& t : samples) {
            lowest = std::min(lowest, t.contrast);
            if (t.contrast < kLeastContrast) {
                failures += "\n  " + Describe(t);
                ++failed;
            }
        }
        // The figures of every screen go to the log, so a screen close to the line shows
        // before it crosses it.
        if (!samples.empty())
            std::printf("[ legible  ] %s: %zu texts, the least contrast %.2f : 1\n", screen.name, samples.size(),
                        lowest);
        EXPECT_EQ(failed, 0) << screen.name << ": " << failed << " of " << samples.size()
                             << " texts stand out less than 4.5 : 1 from what is under them:" << failures;
    }
    game.Stop();
    g_game = nullptr;
}

// The measure itself: white on a black box is 21 : 1, a colour on itself 1 : 1, and a
// label of which half lies on a clashing colour does not pass.
TEST(ScreenLegibilityMeasureTest, ContrastIsTakenAtTheQuarterMarkOfThePixelsUnderTheBox) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 10, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u);
    ASSERT_NE(s, nullptr);
    struct Case {
        Uint32 left, right;  // the two halves of the background
        uint32_t text;       // 0xAABBGGRR
        double low, high;
    };
    const Case cases[] = {
        {0x000000, 0x000000, 0xFFFFFFFFu, 20.9, 21.1},                    // white on black
        {0x808080, 0x808080, 0xFF808080u, 0.99, 1.01},                    // grey on grey
        {0x000000, 0xFFFFFF, 0xFFFFFFFFu, 0.99, 1.01},                    // half on its own colour
        {0x000000, 0x000000, 0x80FFFFFFu, 4.0, 6.0},                      // half-faded white on black
        {0xC8BC98, 0xC8BC98, 0xFFFFFFFFu, 1.9, 2.1},                      // white on pale blue
    };
    for (const Case& c : cases) {
        const SDL_Rect left{0, 0, 20, 10}, right{20, 0, 20, 10};
        SDL_FillRect(s, const_cast<SDL_Rect*>(&left), c.left | 0xFF000000u);
        SDL_FillRect(s, const_cast<SDL_Rect*>(&right), c.right | 0xFF000000u);
        const double measured = MeasureUnderBox(s, kivRect{0, 0, 40, 10}, c.text);
        EXPECT_GE(measured, c.low) << std::hex << c.text << " on " << c.left << "/" << c.right;
        EXPECT_LE(measured, c.high) << std::hex << c.text << " on " << c.left << "/" << c.right;
    }
    SDL_FreeSurface(s);
}

}  // namespace
