#include "app/theGameAccount.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "core/theAchievements.h"
#include "core/theBankAccount.h"
#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theTipManager.h"
#include "engine/kivDrawWatcher.h"
#include "engine/kivEventManager.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "engine/kivTiledDialog.h"
#include "events/dialogs/theMessageBoxDlg.h"
#include "events/dialogs/theTipDialog.h"
#include "platform/AccountHold.h"
#include "platform/FileOpen.h"
#include "platform/VolatileFile.h"
#include "screens/CStoryPlayer.h"
#include "screens/theMainScene.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CCamera.h"
#include "world/CFurnitureManager.h"
#include "world/CInventoryBar.h"
#include "world/CWeather.h"

namespace {

constexpr int kStoryMode = 9;

std::string g_path;
std::string g_lastWritten;
unsigned long g_frames = 0;

// The texts drawn on the window, each as the player reads it: the ones of the frame being
// drawn, and those of the last frame shown.
class DrawnTexts : public kivDrawWatcher {
public:
    void OnText(kivScreen* /*screen*/, const kivTextDraw& draw) override {
        if (!m_drawing.empty()) m_drawing += " | ";
        for (int i = 0; i < draw.length; ++i) {
            const char c = draw.text[i];
            m_drawing += c == '\n' || c == '\r' ? ' ' : c;
        }
    }
    void FrameShown() {
        m_shown.swap(m_drawing);
        m_drawing.clear();
    }
    const std::string& Shown() const { return m_shown; }
    void Clear() {
        m_drawing.clear();
        m_shown.clear();
    }

private:
    std::string m_drawing;
    std::string m_shown;
};
DrawnTexts g_drawn;

std::string ClassName(const kivEventHandler& handler) {
    const char* mangled = typeid(handler).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? name.get() : mangled;
}

// "in" and "out" while a dialog fades, "done" once it has ended but is still registered.
const char* FadeOf(kivScene& scene) {
    auto* dialog = dynamic_cast<kivTiledDialog*>(&scene);
    if (!dialog) return "";
    if (dialog->IsDone()) return ":done";
    if (dialog->IsFadingIn()) return ":in";
    if (dialog->IsFadingOut()) return ":out";
    return ":shown";
}

// Text fields as one line each, whatever they hold.
std::string OneLine(const char* text) {
    std::string line = text ? text : "";
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

void Line(std::string& out, const char* key, const std::string& value) {
    out += key;
    out += ' ';
    out += value;
    out += '\n';
}

std::string NameOf(kivScene& scene) { return theGameAccount::SceneName(scene) + FadeOf(scene); }

// The labels and fields of one scene, as its active text controls hold them, front first:
// what a page says (a sum, a name being typed) where a check cannot read it from pixels.
std::string TextsOf(const kivScene* scene) {
    std::string texts;
    if (!scene) return texts;
    for (const kivEventManager::HandlerEntry& entry : kivEventManager::GetInstance()->GetHandlers()) {
        auto* control = dynamic_cast<kivTextControlImpl*>(entry.handler);
        if (!control || control->m_parent != scene) continue;
        if (!texts.empty()) texts += " | ";
        texts += OneLine(control->m_hasText ? control->m_text.c_str() : "");
    }
    return texts;
}

void DescribeHandlers(std::string& out) {
    std::string handlers;
    std::string message;
    std::string screen;
    const kivScene* screenScene = nullptr;
    bool ready = true;
    // Only what input reaches counts: a box left half faded under a modal one that stops
    // the input stays as it is until that one ends.
    bool reached = true;
    const kivTextControlImpl* field = nullptr;
    for (const kivEventManager::HandlerEntry& entry : kivEventManager::GetInstance()->GetHandlers()) {
        auto* control = dynamic_cast<kivTextControlImpl*>(entry.handler);
        if (control && control->m_editing && !field) field = control;
        auto* scene = dynamic_cast<kivScene*>(entry.handler);
        if (!scene) continue;
        const char* fade = FadeOf(*scene);
        if (reached && fade[0] && fade[1] != 's') ready = false;
        if (entry.stop) reached = false;
        if (!handlers.empty()) handlers += ' ';
        handlers += NameOf(*scene);
        if (!screenScene && !dynamic_cast<kivDialog*>(scene)) {
            screenScene = scene;
            screen = ClassName(*scene);
        }
        auto* box = dynamic_cast<theMessageBoxDlg*>(scene);
        if (message.empty() && box && box->GetLabel()) message = OneLine(box->GetLabel()->GetTextPointer());
    }
    Line(out, "scenes", handlers);
    Line(out, "screen", screen);
    Line(out, "ready", ready ? "1" : "0");
    Line(out, "message", message);
    Line(out, "texts", TextsOf(screenScene));
    // Every text the last frame shown drew, dialogs and HUD included, in the order drawn:
    // what the window says, where a label or a field holds only part of it.
    Line(out, "drawn", g_drawn.Shown());
    // Only while a field has the caret: the keys typed go there.
    if (field) Line(out, "field", OneLine(field->m_hasText ? field->m_text.c_str() : ""));
}

// Where each household member's feet stand in window pixels ("slot:x,y", "slot*:x,y" for
// the selected one), hidden ones left out: a check looks there for the figure the game
// drew.
std::string VillagersInView() {
    std::string feet;
    const int32_t left = static_cast<int32_t>(g_Camera.GetX());
    const int32_t top = static_cast<int32_t>(g_Camera.GetY());
    for (int slot = 0; slot < CVillagerManager::kHouseholdSlots; ++slot) {
        const CVillager* v = g_VillagerManager.GetVillager(slot);
        if (!v || !v->IsPresent() || v->posture == 4) continue;
        const WorldPoint at = v->GetFeetPos();
        char one[48];
        std::snprintf(one, sizeof one, "%s%d%s:%d,%d", feet.empty() ? "" : " ", slot, v->selected ? "*" : "",
                      static_cast<int>(at.x - left), static_cast<int>(at.y - top));
        feet += one;
    }
    return feet;
}

// Each present member's running activity, 0 once its commands have run out, and how many
// it has started ("SLOT:ID/STARTS"): a check sees an activity end (a repair, say) whether
// or not the member is selected or in view, even when the same one starts again at once.
std::string VillagerActivities() {
    std::string out;
    for (int slot = 0; slot < CVillagerManager::kHouseholdSlots; ++slot) {
        const CVillager* v = g_VillagerManager.GetVillager(slot);
        if (!v || !v->IsPresent()) continue;
        if (!out.empty()) out += ' ';
        out += std::to_string(slot) + ":" + std::to_string(v->IsQueueEmpty() ? 0 : v->currentActivity) + "/" +
               std::to_string(v->activitiesStarted);
    }
    return out;
}

// The tool tray's slots as the save keeps them ("ITEM:COUNT", 0:0 for an empty one), and
// the item the hand has taken from it (0 for none): a use shows as one fewer at once.
void DescribeTray(std::string& out) {
    std::string slots;
    for (int i = 0; i < CInventoryBar::kSlots; ++i) {
        const InventorySlot& slot = g_inventoryBar.GetSlot(i);
        if (i) slots += ' ';
        slots += std::to_string(slot.item) + ":" + std::to_string(slot.count);
    }
    Line(out, "tray", slots);
    Line(out, "carried", std::to_string(g_inventoryBar.GetDraggedItem()));
}

void DescribeHouse(std::string& out) {
    theMainScene* house = theMainScene::Peek();
    if (!house) return;
    Line(out, "name", OneLine(house->GetNameText()));
    Line(out, "action", OneLine(house->GetActionText()));
    Line(out, "statusline", OneLine(house->GetStatusLineText()));
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "%d %d", static_cast<int>(g_Camera.GetX()), static_cast<int>(g_Camera.GetY()));
    Line(out, "view", numbers);
    const WorldPoint fling = g_Camera.GetFlingVelocity();
    std::snprintf(numbers, sizeof numbers, "%d %d", static_cast<int>(fling.x), static_cast<int>(fling.y));
    Line(out, "fling", numbers);
    // A view that glides to a point (a key, an editor) is still on its way there.
    Line(out, "glide", g_Camera.IsGliding() ? "1" : "0");
    // Decorating: the strip sliding in, out, or at rest; its rotate buttons and tab stay
    // on the screen until it has slid out whole.
    const FurnitureDecorState& decor = g_furnitureManager.decor;
    Line(out, "decor", !decor.decorMode          ? "off"
                       : decor.slideSpeed > 0    ? "in"
                       : decor.slideSpeed < 0    ? "out"
                                                 : "on");
    Line(out, "villagers", VillagersInView());
    Line(out, "activities", VillagerActivities());
    // The sky's kind and how far it greys the daytime view (per cent): what a frame costs
    // depends on it, so the game's measurements name it beside their figures.
    const float darkening = g_Weather.GetDarkening();
    const int percent =
        std::isfinite(darkening) ? static_cast<int>(std::clamp(darkening, 0.0f, 1.0f) * 100.0f + 0.5f) : 0;
    std::snprintf(numbers, sizeof numbers, "%d %d", g_Weather.GetKind(), percent);
    Line(out, "weather", numbers);
}

// The story's page and where it stands: a click turns the page only once the page
// waits, and one that comes while a page leaves is lost.
void DescribeStory(std::string& out) {
    static constexpr const char* kPhases[] = {"entering", "revealing", "waiting", "leaving"};
    const int phase = g_StoryPlayer.GetPhase();
    Line(out, "story",
         std::to_string(g_StoryPlayer.GetPage()) + " " + (phase >= 0 && phase < 4 ? kPhases[phase] : "?"));
}

// Held, nothing reads the drawn texts: they are not listened to, so that the game draws
// as a player's does. Let go, they are listened to again, and the account is written from
// the first frame heard whole.
bool g_listening = false;

void Listen(bool on) {
    g_listening = on;
    g_drawn.Clear();
    if (on)
        g_drawn.Listen();
    else
        g_drawn.StopListening();
}

void WriteAccount() {
    ++g_frames;
    const bool held = platform::AccountHeld();
    if (held || !g_listening) {
        Listen(!held);
        // Let go, the account is written at the next frame whatever it says.
        g_lastWritten.clear();
        return;
    }
    g_drawn.FrameShown();
    const std::string text = theGameAccount::Describe();
    // Unchanged frames are not written again; the frame count alone is no news.
    if (text == g_lastWritten) return;
    std::string whole = "frame " + std::to_string(g_frames) + "\n" + text;
    if (platform::ReplaceFileWithoutSync(g_path, whole)) g_lastWritten = text;
}

}  // namespace

// A tip says which it is: one tip may follow another in the same place.
std::string theGameAccount::SceneName(const kivScene& scene) {
    std::string name = ClassName(scene);
    if (const auto* tip = dynamic_cast<const theTipDialog*>(&scene)) {
        name += '#';
        name += std::to_string(tip->GetTip());
    }
    return name;
}

std::string theGameAccount::Describe() {
    std::string out;
    theGameState* state = theGameState::Peek();
    const int mode = state ? state->GetGameMode() : -1;
    Line(out, "mode", std::to_string(mode));
    DescribeHandlers(out);
    // A tip waiting to come up over this screen: it will take the screen's input soon.
    Line(out, "tipwaiting", theTipManager::Get().HasPendingTip(mode) ? "1" : "0");
    Line(out, "paused", theGameClock::Get().IsPaused() ? "1" : "0");
    char coins[48];
    std::snprintf(coins, sizeof coins, "%.2f", static_cast<double>(theBankAccount::Get().GetBalance()));
    Line(out, "coins", coins);
    // Goals earned whose popup has not yet come and gone: each pays its coins as it comes.
    std::string goals;
    for (int i = 0; i < theAchievements::kCount && theAchievements::Get().GetPending(i) != -1; ++i)
        goals += (goals.empty() ? "" : " ") + std::to_string(theAchievements::Get().GetPending(i));
    Line(out, "goals", goals);
    DescribeHouse(out);
    if (mode == kStoryMode) DescribeStory(out);
    DescribeTray(out);
    const kivEventManager::InputCounts& input = kivEventManager::GetInstance()->GetInputCounts();
    char counts[96];
    std::snprintf(counts, sizeof counts, "%u %u %u %u", input.moves, input.presses, input.releases, input.keys);
    Line(out, "input", counts);
    return out;
}

bool theGameAccount::StartFromEnvironment() {
    const char* path = std::getenv("KIV_ACCOUNT");
    if (!path || !*path) return false;
    g_path = path;
    // What a killed run left half-written beside the account goes; only this run writes it.
    platform::RemoveFreshLeftovers(g_path);
    g_lastWritten.clear();
    g_frames = 0;
    platform::InstallAccountHoldSignals();
    Listen(true);
    kivScreen::SetFrameShownObserver(&WriteAccount);
    return true;
}

void theGameAccount::Stop() {
    kivScreen::SetFrameShownObserver(nullptr);
    Listen(false);
    g_path.clear();
}
