/*
 * Turns SDL events into engine events and offers each one to the registered handlers until one
 * takes it. kivTranslateSdlEvent does the translation without side effects; Dispatch counts the
 * result and passes it to a walk over a linked list whose head is the newest registration. While a
 * handler holds the capture, mouse events go to it instead of the list. Handlers may register or
 * leave during a walk, so entries removed then are only emptied, and are freed when the outermost
 * walk ends. The functions at the end read SDL's mouse state and ticks, and derive hours and dates
 * from kivClock.
 */
#include "engine/kivEventManager.h"

#include <SDL.h>

#include <ctime>
#include <new>

#include "engine/kivClock.h"
#include "engine/kivLog.h"
#include "engine/kivScreen.h"

namespace {
kivEventManager* g_manager = nullptr;
bool g_developerKeys = false;

kivEngineEvent MakeEvent(kivEngineEvent::Kind kind, int type, int a, int b) {
    kivEngineEvent e;
    e.kind = kind;
    e.type = type;
    e.a = a;
    e.b = b;
    return e;
}

// Special keys by the translated value; values above 255 are SDL key symbols.
int SpecialKeyCode(int v) {
    switch (v) {
        case 8: return kivKey_Backspace;
        case 9: return kivKey_Tab;
        case 13: return kivKey_Return;
        case 27: return kivKey_Esc;
        case 127: return kivKey_Delete;
        case SDLK_UP: return kivKey_Up;
        case SDLK_DOWN: return kivKey_Down;
        case SDLK_RIGHT: return kivKey_Right;
        case SDLK_LEFT: return kivKey_Left;
        case SDLK_INSERT: return kivKey_Insert;
        case SDLK_HOME: return kivKey_Home;
        case SDLK_END: return kivKey_End;
        case SDLK_PAGEUP: return kivKey_PgUp;
        case SDLK_PAGEDOWN: return kivKey_PgDn;
        default: break;
    }
    // SDL numbers the function keys in one run, as the engine does: F3 gives 1018 + 2 = 1020.
    if (v >= SDLK_F1 && v <= SDLK_F10) return kivKey_F1 + (v - SDLK_F1);
    return 0;
}

// Printable characters: Meta combinations are the program's own shortcuts (only Meta+Q
// does anything), Ctrl and Alt combinations are swallowed.
kivEngineEvent TranslatePrintable(int v, unsigned mod) {
    if (mod & KMOD_META) {
        if (!(mod & KMOD_ALT) && v == 'q') return MakeEvent(kivEngineEvent::Quit, 0, 0, 0);
        return {};
    }
    if (mod & (KMOD_CTRL | KMOD_ALT)) return {};
    bool shift = (mod & KMOD_SHIFT) != 0;
    // Caps Lock inverts Shift, so both together give a small letter again. Only a..z change ('a',
    // 97, becomes 65); other values go out as they came.
    if (mod & KMOD_CAPS) shift = !shift;
    const int character = (shift && v >= 'a' && v <= 'z') ? v - 32 : v;
    return MakeEvent(kivEngineEvent::Key, kivKey_Char, v, static_cast<int8_t>(character));
}

// The arrows and F1..F10 come from SDL without a character: they are read by their symbol.
bool IsKeyWithoutCharacter(int sym) {
    // SDL numbers the arrows consecutively as up, down, right, left, so this range holds just
    // those four.
    return (sym >= SDLK_UP && sym <= SDLK_LEFT) || (sym >= SDLK_F1 && sym <= SDLK_F10);
}

// Letters of the Latin-1 upper half that the game's fonts draw; the text keeps them as
// the same bytes. (160 and 161 have no glyph.)
constexpr int kFirstFontLetter = 162;
constexpr int kLastFontLetter = 255;

// Tries the fonts' Latin-1 letters first, because the ASCII test after them would replace such a
// letter with the symbol of its key. What remains is split into printable characters and special
// keys; an event of kind None means the key is ignored.
kivEngineEvent TranslateKeyDown(const SDL_keysym& key) {
    const int unicode = key.unicode;
    if (unicode >= kFirstFontLetter && unicode <= kLastFontLetter) {
        if (key.mod & (KMOD_META | KMOD_CTRL | KMOD_ALT)) return {};
        // The character leaves as a signed byte, while the code keeps the plain value: 233 is sent
        // as code 233 with character -23.
        return MakeEvent(kivEngineEvent::Key, kivKey_Char, unicode, static_cast<int8_t>(unicode));
    }
    // Values 0 to 127 are used as they are, higher ones fall back to the key's symbol. The euro
    // sign, 0x20AC, has bits in 0xFF80, so v becomes the symbol of the E key and the check below
    // drops it.
    int v = (unicode & 0xFF80) == 0 ? (unicode & 0x7F) : static_cast<int>(key.sym);
    // Other keys that come with the value 0 stay 0 and end up ignored.
    if (v == 0 && IsKeyWithoutCharacter(key.sym)) v = key.sym;
    if (v >= 32 && v < 127) {
        // A character the fonts cannot draw, typed on a key that would otherwise give a
        // letter of its own (AltGr+E for the euro sign): nothing, rather than that letter.
        if (unicode >= 0x80) return {};
        return TranslatePrintable(v, key.mod);
    }
    const int code = SpecialKeyCode(v);
    if (code == 0) return {};
    // Backspace travels as a typed character, 8, so text input receives it in the same stream as
    // letters.
    if (code == kivKey_Backspace) return MakeEvent(kivEngineEvent::Key, kivKey_Char, 8, 8);
    return MakeEvent(kivEngineEvent::Key, kivKey_Pressed, code, v);
}

std::tm LocalNow() {
    std::time_t now = static_cast<std::time_t>(kivClock::Now());
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

std::tm UtcNow() {
    std::time_t now = static_cast<std::time_t>(kivClock::Now());
    std::tm t{};
    gmtime_r(&now, &t);
    return t;
}

// Counts whole minutes and drops the seconds: 18:45:50 gives 18.75.
float HourOf(const std::tm& t) { return static_cast<float>(t.tm_hour) + static_cast<float>(t.tm_min) / 60.0f; }
}  // namespace

void kivSetDeveloperKeys(bool on) { g_developerKeys = on; }
bool kivGetDeveloperKeys() { return g_developerKeys; }

kivEngineEvent kivTranslateSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_ACTIVEEVENT:
            // SDL also reports the pointer entering or leaving the window this way. The whole
            // value is compared, so an event that combines mouse focus with another state still
            // becomes a focus message.
            if (event.active.state == SDL_APPMOUSEFOCUS) return {};
            return MakeEvent(kivEngineEvent::System, kivSys_Focus, event.active.gain ? 1 : 0, 0);
        case SDL_MOUSEMOTION:
            return MakeEvent(kivEngineEvent::Mouse, kivMouse_Move, event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL 1.2 reports the wheel as further buttons, so wheel steps are dropped here too.
            if (event.button.button != SDL_BUTTON_LEFT) return {};
            return MakeEvent(kivEngineEvent::Mouse,
                             event.type == SDL_MOUSEBUTTONDOWN ? kivMouse_LeftDown : kivMouse_LeftUp,
                             event.button.x, event.button.y);
        case SDL_KEYDOWN:
            return TranslateKeyDown(event.key.keysym);
        case SDL_QUIT:
            return MakeEvent(kivEngineEvent::Quit, 0, 0, 0);
        default:
            return {};
    }
}

kivEventManager* kivEventManager::GetInstance() {
    if (!g_manager) g_manager = new kivEventManager();
    return g_manager;
}

void kivEventManager::DestroyInstance() {
    delete g_manager;
    g_manager = nullptr;
}

// Frees the entries only; the handlers they point to are not deleted.
kivEventManager::~kivEventManager() {
    while (m_head) {
        Entry* next = m_head->next;
        delete m_head;
        m_head = next;
    }
}

// Removing first keeps a handler to one live entry and lets a new mask and stop mark replace the
// old ones. If the allocation fails, the handler is left unregistered. A handler that registers
// again during a walk is not offered that walk's event through its new entry.
void kivEventManager::Register(kivEventHandler* handler, uint32_t mask, bool stop) {
    if (!handler) return;
    Remove(handler);
    Entry* entry = new (std::nothrow) Entry{handler, mask, stop, m_head};
    if (!entry) {
        kivLog::Write("Event manager: no memory for a handler entry");
        return;
    }
    // At the front: a walk in progress has passed the head and never visits it.
    m_head = entry;
}

void kivEventManager::Unregister(kivEventHandler* handler, uint32_t /*mask*/) {
    if (!handler) return;
    Remove(handler);
    // A captured handler that leaves must not keep receiving the mouse after it is gone.
    if (m_capture == handler) m_capture = nullptr;
}

void kivEventManager::Remove(kivEventHandler* handler) {
    // link points at the pointer that leads to the entry, so the head and a later entry are
    // unlinked by the same assignment.
    Entry** link = &m_head;
    while (*link && (*link)->handler != handler) link = &(*link)->next;
    Entry* entry = *link;
    if (!entry) return;
    if (m_walkDepth > 0) {
        // A walk may be standing on this entry or about to reach it: keep the node,
        // forget the handler.
        entry->handler = nullptr;
        m_hasDead = true;
        return;
    }
    *link = entry->next;
    delete entry;
}

// Runs only when no walk is in progress, since a walk may hold a pointer to a dead node. After a
// deletion link stays where it is, because it already leads to the following entry; two dead
// neighbours are both freed.
void kivEventManager::SweepDead() {
    Entry** link = &m_head;
    while (*link) {
        Entry* entry = *link;
        if (entry->handler) {
            link = &entry->next;
            continue;
        }
        *link = entry->next;
        delete entry;
    }
    m_hasDead = false;
}

// The mark lasts until the handler registers again, which sets it from the stop argument.
void kivEventManager::SetStop(kivEventHandler* handler) {
    if (!handler) return;
    for (Entry* e = m_head; e; e = e->next) {
        if (e->handler == handler) {
            e->stop = true;
            return;
        }
    }
}

bool kivEventManager::IsRegistered(const kivEventHandler* handler) const {
    // An emptied entry waiting for the sweep has a null handler, so without this test null would
    // count as registered.
    if (!handler) return false;
    for (Entry* e = m_head; e; e = e->next)
        if (e->handler == handler) return true;
    return false;
}

// The stop mark is tested outside the mask test: a stopping entry registered for keys alone still
// ends a mouse walk that reaches it. For system messages b is unused.
bool kivEventManager::WalkList(Walk walk, int type, int a, int b) {
    const uint32_t bit = walk == Walk::Mouse ? kivMask_Mouse : walk == Walk::Key ? kivMask_Keys : kivMask_System;
    // Engine broadcasts pass the stop marks so every system handler hears them.
    const bool stopsApply = walk != Walk::System || (type & kivSys_Broadcast) == 0;
    bool result = false;
    // While the depth is above zero Remove frees nothing, so e and e->next stay valid even if the
    // handler unregisters itself during its call.
    ++m_walkDepth;
    for (Entry* e = m_head; e; e = e->next) {
        if (!e->handler) continue;
        const bool stop = e->stop;  // a handler marking itself during the call stops later walks
        if (e->mask & bit) {
            kivEventHandler* h = e->handler;
            result = walk == Walk::Mouse ? h->OnMouse(type, a, b)
                     : walk == Walk::Key ? h->OnKey(type, a, b)
                                         : h->OnSystem(type, a);
            if (result) break;
        }
        if (stop && stopsApply) break;
    }
    // A nested walk only brings the depth back to 1 and leaves the dead entries alone, as the
    // outer walk may still stand on one.
    if (--m_walkDepth == 0 && m_hasDead) SweepDead();
    return result;
}

bool kivEventManager::DispatchMouse(int type, int x, int y) {
    if (type == kivMouse_LeftDown) m_leftDown = true;
    if (type == kivMouse_LeftUp) m_leftDown = false;
    if (type == kivMouse_Move && m_leftDown) {
        // The button is asked only for moves made while a press is outstanding. The release
        // replaces the move, at the move's position; no separate move is delivered.
        const bool held = m_buttonReader ? m_buttonReader() : IsLeftButtonDown();
        if (!held) {
            // The button went up outside the window: deliver the release now.
            type = kivMouse_LeftUp;
            m_leftDown = false;
        }
    }
    // Capture bypasses masks and stop marks, and a false result does not fall through to the list.
    if (m_capture) return m_capture->OnMouse(type, x, y);
    return WalkList(Walk::Mouse, type, x, y);
}

bool kivEventManager::DispatchKey(int type, int code, int character) {
    return WalkList(Walk::Key, type, code, character);
}

bool kivEventManager::DispatchSystem(int message, int parameter) {
    return WalkList(Walk::System, message, parameter, 0);
}

std::vector<kivEventManager::HandlerEntry> kivEventManager::GetHandlers() const {
    std::vector<HandlerEntry> handlers;
    for (const Entry* e = m_head; e; e = e->next)
        if (e->handler) handlers.push_back({e->handler, e->stop});
    return handlers;
}

// Counts the event as it arrived: a move that DispatchMouse turns into a release still counts as a
// move.
void kivEventManager::CountInput(const kivEngineEvent& event) {
    if (event.kind == kivEngineEvent::Key) {
        ++m_inputCounts.keys;
        return;
    }
    if (event.kind != kivEngineEvent::Mouse) return;
    if (event.type == kivMouse_Move) ++m_inputCounts.moves;
    if (event.type == kivMouse_LeftDown) ++m_inputCounts.presses;
    if (event.type == kivMouse_LeftUp) ++m_inputCounts.releases;
}

bool kivEventManager::Dispatch(const kivEngineEvent& event) {
    // Counting comes before the handlers run, so a handler that reads the counts finds its own
    // event included.
    CountInput(event);
    switch (event.kind) {
        case kivEngineEvent::Mouse: return DispatchMouse(event.type, event.a, event.b);
        case kivEngineEvent::Key: return DispatchKey(event.type, event.a, event.b);
        case kivEngineEvent::System: return DispatchSystem(event.type, event.a);
        default: return false;
    }
}

void GetMousePosition(kivPoint* out) {
    if (!out) return;
    if (kivScreen* screen = kivScreen::GetInstance()) {
        screen->GetMousePosition(out);
        return;
    }
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    out->x = x;
    out->y = y;
}

bool IsLeftButtonDown() { return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0; }
uint32_t GetTicks() { return SDL_GetTicks(); }
// The sum wraps at 2^32 milliseconds, about 49.7 days of ticks.
uint32_t GetDeadline(uint32_t ms) { return SDL_GetTicks() + ms; }
uint32_t GetTimeNow() { return static_cast<uint32_t>(kivClock::Now()); }
float GetUtcHourOfDay() { return HourOf(UtcNow()); }

// Takes off the hour of daylight saving while it is in force: 15:30 in summer gives 14.5. An
// unknown state (negative tm_isdst) counts as standard time.
float GetLocalStandardHourOfDay() {
    const std::tm t = LocalNow();
    return HourOf(t) - (t.tm_isdst > 0 ? 1.0f : 0.0f);
}

float GetLocalHourOfDay() { return HourOf(LocalNow()); }
// Counted from 0: the first of January is day 0.
int GetUtcDayOfYear() { return UtcNow().tm_yday; }
int GetLocalDayOfYear() { return LocalNow().tm_yday; }
int GetLocalYear() { return LocalNow().tm_year + 1900; }
void Delay(uint32_t ms) { SDL_Delay(ms); }
