/*
 * Checks three things: how SDL events become engine events, how the event manager hands events to
 * its registered handlers, and how the calendar functions read the clock and the time zone.
 * Translation is tested as a plain function on hand-built SDL events, without the manager.
 * Dispatch is tested with recorders that write their calls into one log, so comparing that log
 * checks who was called, with what arguments and in what order. The manager is one shared instance
 * and holds pointers to its handlers, so the dispatch tests begin with a new instance, and a
 * handler deleted in a walk is unregistered first. The time tests change the fake clock and the TZ
 * variable, which belong to the whole process, and put both back.
 */
#include "engine/kivEventManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/kivClock.h"

namespace {

// Records every call it receives into a shared log as "name:kind(type,a,b)".
struct Recorder : kivEventHandler {
    Recorder(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    // Note returns false, so the || always goes on to the scripted reply. The call is in the log
    // before the reply runs, which lets a reply delete its own recorder without losing the entry.
    bool OnMouse(int type, int x, int y) override { return Note("M", type, x, y) || onMouse(); }
    bool OnKey(int type, int code, int character) override { return Note("K", type, code, character) || onKey(); }
    bool OnSystem(int message, int parameter) override { return Note("S", message, parameter, 0) || onSystem(); }
    // Numbers are logged in decimal, so message 0x8001 appears as 32769. A system call has just
    // two arguments, and its third number is a filler 0.
    bool Note(const char* kind, int t, int a, int b) {
        log->push_back(name + ":" + kind + "(" + std::to_string(t) + "," + std::to_string(a) + "," +
                       std::to_string(b) + ")");
        return false;
    }
    // Not owned. It points to the fixture's log, which outlives the recorders declared in a test
    // body.
    std::vector<std::string>* log;
    std::string name;
    // The default replies decline the event, so the walk goes on to the next handler. A test
    // replaces a reply to consume an event or to change the registrations in the middle of a walk.
    std::function<bool()> onMouse = [] { return false; };
    std::function<bool()> onKey = [] { return false; };
    std::function<bool()> onSystem = [] { return false; };
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { kivEventManager::DestroyInstance(); }
    // The recorders local to the test body are already destroyed here while the manager may still
    // list them, so the instance must go before anything dispatches again.
    void TearDown() override { kivEventManager::DestroyInstance(); }
    kivEventManager* mgr() { return kivEventManager::GetInstance(); }
    std::vector<std::string> log;
};

// Builds a key press from plain ints, which lets the table combine modifier bits with | and use
// any 16-bit character value. The event is zeroed first, so fields not set here have a known
// value.
SDL_Event KeyDown(int sym, int unicode, int mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = static_cast<SDLKey>(sym);
    e.key.keysym.unicode = static_cast<Uint16>(unicode);
    e.key.keysym.mod = static_cast<SDLMod>(mod);
    return e;
}

// One key press and its expected translation. The last three numbers are compared only when kind
// is Key; in the other rows they are filler zeros.
struct KeyCase {
    const char* what;
    int sym, unicode, mod;
    kivEngineEvent::Kind kind;
    // Type 5 rows are characters and type 6 rows are keys with an engine code from 1000 up. For
    // type 6 the character is the unicode value where it is usable, such as 13 for Return, and
    // otherwise the SDL key symbol, as for the arrows.
    int type, code, character;
};

using K = kivEngineEvent;
// For a type 5 key the code is the unsigned value and the character is the same byte read as
// signed: 0xE9 gives code 233 and character 233 - 256 = -23. The two also differ when Shift or
// Caps Lock is held but SDL still reports a lower-case letter: the code stays 97 while the
// character becomes 65. With both held they cancel, and the character stays 97.
const KeyCase kKeyCases[] = {
    // what                     sym          unicode  mod                         result
    {"plain a", 'a', 'a', 0, K::Key, 5, 97, 97},
    {"Shift+a as SDL gives it", 'a', 'A', KMOD_LSHIFT, K::Key, 5, 65, 65},
    {"Shift with a lower value", 'a', 'a', KMOD_RSHIFT, K::Key, 5, 97, 65},
    {"Caps Lock with a lower value", 'a', 'a', KMOD_CAPS, K::Key, 5, 97, 65},
    {"Shift and Caps Lock cancel", 'a', 'a', KMOD_LSHIFT | KMOD_CAPS, K::Key, 5, 97, 97},
    {"Shift on a digit", '1', '!', KMOD_LSHIFT, K::Key, 5, 33, 33},
    {"space", ' ', ' ', 0, K::Key, 5, 32, 32},
    {"tilde, last printable", '`', '~', KMOD_LSHIFT, K::Key, 5, 126, 126},
    {"Backspace is a character", SDLK_BACKSPACE, 8, 0, K::Key, 5, 8, 8},
    {"Return", SDLK_RETURN, 13, 0, K::Key, 6, 1003, 13},
    {"Esc", SDLK_ESCAPE, 27, 0, K::Key, 6, 1000, 27},
    {"Delete", SDLK_DELETE, 127, 0, K::Key, 6, 1013, 127},
    {"Tab", SDLK_TAB, 9, 0, K::Key, 6, 1002, 9},
    {"Up with no unicode", SDLK_UP, 0, 0, K::Key, 6, 1006, SDLK_UP},
    {"F1 with no unicode", SDLK_F1, 0, 0, K::Key, 6, 1018, SDLK_F1},
    {"F10 with no unicode", SDLK_F10, 0, 0, K::Key, 6, 1027, SDLK_F10},
    {"PageUp with no unicode", SDLK_PAGEUP, 0, 0, K::None, 0, 0, 0},
    {"F11 with no unicode", SDLK_F11, 0, 0, K::None, 0, 0, 0},
    {"Up with a high unicode", SDLK_UP, 0xF700, 0, K::Key, 6, 1006, SDLK_UP},
    {"Left with a high unicode", SDLK_LEFT, 0xF702, 0, K::Key, 6, 1004, SDLK_LEFT},
    {"PageDown with a high unicode", SDLK_PAGEDOWN, 0xF72D, 0, K::Key, 6, 1009, SDLK_PAGEDOWN},
    {"F1 with a high unicode", SDLK_F1, 0xF704, 0, K::Key, 6, 1018, SDLK_F1},
    {"F10 with a high unicode", SDLK_F10, 0xF70D, 0, K::Key, 6, 1027, SDLK_F10},
    {"F11 has no code", SDLK_F11, 0xF70E, 0, K::None, 0, 0, 0},
    {"accented letter", SDLK_WORLD_73, 0xE9, 0, K::Key, 5, 233, -23},
    {"cent sign, the first the fonts hold", SDLK_WORLD_2, 0xA2, 0, K::Key, 5, 162, -94},
    {"capital A with grave, Shift held", SDLK_WORLD_32, 0xC0, KMOD_LSHIFT, K::Key, 5, 192, -64},
    {"inverted exclamation mark, no glyph", SDLK_WORLD_1, 0xA1, 0, K::None, 0, 0, 0},
    {"no-break space, no glyph", SDLK_WORLD_0, 0xA0, 0, K::None, 0, 0, 0},
    {"euro sign, beyond Latin-1", 'e', 0x20AC, 0, K::None, 0, 0, 0},
    {"Ctrl with an accented letter", SDLK_WORLD_73, 0xE9, KMOD_LCTRL, K::None, 0, 0, 0},
    {"Ctrl+C as control code", 'c', 3, KMOD_LCTRL, K::None, 0, 0, 0},
    {"Ctrl+C as letter", 'c', 'c', KMOD_RCTRL, K::None, 0, 0, 0},
    {"Alt+X", 'x', 'x', KMOD_LALT, K::None, 0, 0, 0},
    {"Meta+Q quits", 'q', 'q', KMOD_LMETA, K::Quit, 0, 0, 0},
    {"Meta+Alt+Q does not quit", 'q', 'q', KMOD_RMETA | KMOD_LALT, K::None, 0, 0, 0},
    {"Meta+H", 'h', 'h', KMOD_LMETA, K::None, 0, 0, 0},
    {"Meta+M", 'm', 'm', KMOD_LMETA, K::None, 0, 0, 0},
    {"Meta+Alt+H", 'h', 'h', KMOD_LMETA | KMOD_RALT, K::None, 0, 0, 0},
    {"unknown key", SDLK_PAUSE, 0, 0, K::None, 0, 0, 0},
};

TEST(EventTranslation, KeyDownTable) {
    for (const KeyCase& c : kKeyCases) {
        // All rows run through the same checks, so a failure has to name its row.
        SCOPED_TRACE(c.what);
        const kivEngineEvent e = kivTranslateSdlEvent(KeyDown(c.sym, c.unicode, c.mod));
        EXPECT_EQ(e.kind, c.kind);
        if (c.kind != K::Key) continue;
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(e.a, c.code);
        EXPECT_EQ(e.b, c.character);
    }
}

// The screens read F1 and the arrows in every run; the developer switch changes nothing
// here (the house itself keeps its developer keys to a developer run).
TEST(EventTranslation, ArrowsAndFunctionKeysComeThroughInEveryRun) {
    for (const bool developer : {false, true}) {
        // The switch is global to the process, so it is set before translating and must be put
        // back after the loop.
        kivSetDeveloperKeys(developer);
        for (const int sym : {SDLK_F1, SDLK_F2, SDLK_RIGHT, SDLK_UP}) {
            // With no unicode value, the key symbol alone has to identify the key.
            const kivEngineEvent e = kivTranslateSdlEvent(KeyDown(sym, 0, 0));
            EXPECT_EQ(e.kind, K::Key) << sym << (developer ? " in a developer run" : " in an ordinary run");
        }
    }
    // The checks above are EXPECTs, which do not leave the test, so the switch is put back even
    // after a failure.
    kivSetDeveloperKeys(false);
}

TEST(EventTranslation, OtherEvents) {
    struct Case {
        const char* what;
        SDL_Event event;
        kivEngineEvent::Kind kind;
        int type, a, b;
    };
    // The state is a set of bits saying which kinds of focus changed, and gain is 1 for gained and
    // 0 for lost. One event can carry several bits, as the mouse and input focus case does.
    auto active = [](int state, int gain) {
        SDL_Event e{};
        e.type = SDL_ACTIVEEVENT;
        e.active.state = static_cast<Uint8>(state);
        e.active.gain = static_cast<Uint8>(gain);
        return e;
    };
    auto button = [](int type, int which, int x, int y) {
        SDL_Event e{};
        e.type = static_cast<Uint8>(type);
        e.button.button = static_cast<Uint8>(which);
        e.button.x = static_cast<Uint16>(x);
        e.button.y = static_cast<Uint16>(y);
        return e;
    };
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = 200;
    // The same Return press that the key table expects as type 6, code 1003. Only the event type
    // is changed, so the release is turned away for being a release and not for its key.
    SDL_Event keyUp = KeyDown(SDLK_RETURN, 13, 0);
    keyUp.type = SDL_KEYUP;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event resize{};
    resize.type = SDL_VIDEORESIZE;

    // Losing or gaining input focus and restoring the application give the same message, 0x8001,
    // with the gain as its parameter. Mouse focus alone gives nothing, but it does not hide an
    // input focus change that arrives in the same event.
    const Case cases[] = {
        {"input focus lost", active(SDL_APPINPUTFOCUS, 0), K::System, 0x8001, 0, 0},
        {"application restored", active(SDL_APPACTIVE, 1), K::System, 0x8001, 1, 0},
        {"mouse and input focus", active(SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS, 1), K::System, 0x8001, 1, 0},
        {"mouse focus alone", active(SDL_APPMOUSEFOCUS, 0), K::None, 0, 0, 0},
        {"motion", motion, K::Mouse, 1, 300, 200},
        {"left down", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), K::Mouse, 2, 10, 20},
        {"left up", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 11, 21), K::Mouse, 3, 11, 21},
        {"right click", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20), K::None, 0, 0, 0},
        {"right release", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 20), K::None, 0, 0, 0},
        {"wheel", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, 10, 20), K::None, 0, 0, 0},
        {"key up never delivered", keyUp, K::None, 0, 0, 0},
        {"quit", quit, K::Quit, 0, 0, 0},
        {"anything else", resize, K::None, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const kivEngineEvent e = kivTranslateSdlEvent(c.event);
        EXPECT_EQ(e.kind, c.kind);
        if (c.kind == K::None || c.kind == K::Quit) continue;
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(e.a, c.a);
        // A system event has a single parameter, so b is compared for mouse events alone.
        if (c.kind == K::Mouse) {
            EXPECT_EQ(e.b, c.b);
        }
    }
}

TEST_F(EventManagerTest, NewestRegistrationFirstAndConsumeEndsWalk) {
    Recorder a(&log, "A"), b(&log, "B"), c(&log, "C");
    mgr()->Register(&a, kivMask_Scene, false);
    mgr()->Register(&b, kivMask_Scene, false);
    mgr()->Register(&c, kivMask_Scene, false);
    // Nobody consumed the key, so the dispatch reports false after all three handlers have seen
    // it.
    EXPECT_FALSE(mgr()->DispatchKey(5, 65, 65));
    EXPECT_EQ(log, (std::vector<std::string>{"C:K(5,65,65)", "B:K(5,65,65)", "A:K(5,65,65)"}));

    log.clear();
    // The handler in the middle consumes, which shows both that C in front of it is still asked
    // and that A behind it is not.
    b.onMouse = [] { return true; };
    EXPECT_TRUE(mgr()->DispatchMouse(1, 4, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"C:M(1,4,5)", "B:M(1,4,5)"}));
}

TEST_F(EventManagerTest, MaskSelectsEventClasses) {
    Recorder mouseOnly(&log, "M"), systemOnly(&log, "S");
    mgr()->Register(&mouseOnly, kivMask_Mouse, false);
    mgr()->Register(&systemOnly, kivMask_System, false);
    mgr()->DispatchMouse(2, 1, 1);
    // Neither mask includes keys, so this dispatch must leave no trace in the log.
    mgr()->DispatchKey(6, 1000, 27);
    mgr()->DispatchSystem(0x8001, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"M:M(2,1,1)", "S:S(32769,1,0)"}));
}

TEST_F(EventManagerTest, RegisteringAgainLeavesOneEntryAtTheFrontWithTheNewFlags) {
    Recorder scene(&log, "scene"), dialog(&log, "dialog");
    mgr()->Register(&dialog, kivMask_Scene, true);
    mgr()->Register(&scene, kivMask_Scene, false);
    mgr()->Register(&dialog, kivMask_Mouse, false);  // now in front, mouse only, no stop
    mgr()->DispatchMouse(1, 0, 0);
    mgr()->DispatchKey(5, 97, 97);
    // A leftover first entry would show here. Its key mask would add a dialog:K line, and its stop
    // flag in front would keep the mouse event from the scene.
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:M(1,0,0)", "scene:M(1,0,0)", "scene:K(5,97,97)"}));
}

TEST_F(EventManagerTest, StopFlagHoldsBackAllButBroadcasts) {
    Recorder scene(&log, "scene"), dialog(&log, "dialog");
    mgr()->Register(&scene, kivMask_Scene, false);
    mgr()->Register(&dialog, kivMask_Scene, true);
    mgr()->DispatchMouse(2, 5, 5);
    mgr()->DispatchKey(6, 1003, 13);
    mgr()->DispatchSystem(12, 7);  // a control notification, not a broadcast
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:M(2,5,5)", "dialog:K(6,1003,13)", "dialog:S(12,7,0)"}));

    log.clear();
    // Both messages are in the log once these calls return, so they are delivered at once and not
    // queued. Unlike message 12 above, they pass the dialog's stop flag and reach the scene.
    mgr()->SendSystemMessage(0x8001, 0);
    mgr()->SendSystemMessage(0x8002, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:S(32769,0,0)", "scene:S(32769,0,0)", "dialog:S(32770,1,0)",
                                             "scene:S(32770,1,0)"}));

    // A stop mark also ends the walk for a handler that takes no events of the class.
    log.clear();
    Recorder modal(&log, "modal");
    mgr()->Register(&modal, kivMask_System, false);
    // Sets the mark on an entry that was registered without one. The modal handler takes system
    // events only, so the key is not offered to it, yet the walk must end at its entry before
    // reaching the dialog and the scene.
    mgr()->SetStop(&modal);
    mgr()->DispatchKey(5, 97, 97);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, BroadcastStillEndsAtAConsumer) {
    Recorder scene(&log, "scene"), dialog(&log, "dialog");
    mgr()->Register(&scene, kivMask_Scene, false);
    mgr()->Register(&dialog, kivMask_Scene, true);
    // A broadcast ignores stop flags but not a consumer: the dialog's true keeps the scene from
    // hearing it.
    dialog.onSystem = [] { return true; };
    EXPECT_TRUE(mgr()->DispatchSystem(0x8001, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:S(32769,1,0)"}));
}

TEST_F(EventManagerTest, CaptureTakesEveryMouseEventButNoKeys) {
    Recorder scene(&log, "scene"), dragger(&log, "drag");
    mgr()->Register(&scene, kivMask_Scene, false);
    // The dragger is never registered. Capture alone brings it the mouse events, ahead of the
    // scene, while keys keep following the registrations.
    mgr()->SetCapture(&dragger);
    dragger.onMouse = [] { return true; };
    EXPECT_TRUE(mgr()->DispatchMouse(1, 3, 4));
    mgr()->DispatchMouse(3, 3, 4);
    mgr()->DispatchKey(5, 120, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"drag:M(1,3,4)", "drag:M(3,3,4)", "scene:K(5,120,120)"}));

    log.clear();
    mgr()->ReleaseCapture();
    mgr()->DispatchMouse(1, 9, 9);
    EXPECT_EQ(log, (std::vector<std::string>{"scene:M(1,9,9)"}));
}

TEST_F(EventManagerTest, UnregisteringTheCapturedHandlerEndsTheCapture) {
    Recorder scene(&log, "scene"), dragger(&log, "drag");
    mgr()->Register(&scene, kivMask_Scene, false);
    mgr()->Register(&dragger, kivMask_Scene, false);
    mgr()->SetCapture(&dragger);
    // Unregistering must also drop the capture, or the manager would keep sending mouse events to
    // a handler whose owner may be about to delete it.
    mgr()->Unregister(&dragger, kivMask_Scene);
    EXPECT_EQ(mgr()->GetCapture(), nullptr);
    mgr()->DispatchMouse(1, 1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"scene:M(1,1,1)"}));
}

// Stands in for the real mouse button. It keeps its value from one test to the next, so a test
// that uses it sets it before dispatching.
bool g_buttonHeld = false;
bool ScriptedButton() { return g_buttonHeld; }

TEST_F(EventManagerTest, ReleaseOutsideTheWindowArrivesWithTheNextMove) {
    Recorder scene(&log, "scene");
    mgr()->Register(&scene, kivMask_Mouse, false);
    mgr()->SetButtonReader(ScriptedButton);
    g_buttonHeld = true;
    mgr()->DispatchMouse(2, 10, 10);
    mgr()->DispatchMouse(1, 20, 20);  // still held: a drag
    g_buttonHeld = false;             // released while the pointer was outside
    // A press is outstanding but the button reads as up, so this move is delivered as a release
    // (type 3) at the move's own position, in place of the move. That settles the press, and the
    // next move arrives as an ordinary type 1.
    mgr()->DispatchMouse(1, 30, 30);
    mgr()->DispatchMouse(1, 31, 31);
    EXPECT_EQ(log, (std::vector<std::string>{"scene:M(2,10,10)", "scene:M(1,20,20)", "scene:M(3,30,30)",
                                             "scene:M(1,31,31)"}));
}

TEST_F(EventManagerTest, ReleaseIsSynthesisedForACaptureToo) {
    Recorder dragger(&log, "drag");
    mgr()->SetButtonReader(ScriptedButton);
    mgr()->SetCapture(&dragger);
    // The button already reads as up when the press is dispatched. The press still arrives as a
    // press, because the reader matters only for the move after it.
    g_buttonHeld = false;
    mgr()->DispatchMouse(2, 1, 1);
    mgr()->DispatchMouse(1, 2, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"drag:M(2,1,1)", "drag:M(3,2,2)"}));
}

TEST_F(EventManagerTest, UnregisterAndSetStopOfUnknownHandlerDoNothing) {
    Recorder a(&log, "A"), stranger(&log, "X");
    mgr()->Register(&a, kivMask_Scene, false);
    mgr()->Unregister(&stranger, kivMask_Scene);
    // Marking an unknown handler must neither add an entry for it nor stop the walk, so A still
    // gets the key below.
    mgr()->SetStop(&stranger);
    mgr()->DispatchKey(5, 49, 49);
    EXPECT_EQ(log, (std::vector<std::string>{"A:K(5,49,49)"}));
    mgr()->Unregister(&a, kivMask_Mouse);  // the mask is not consulted
    EXPECT_FALSE(mgr()->IsRegistered(&a));
}

// Handlers removed during a walk must never be called or read again. ASan turns any
// read of a deleted handler into a failure.
TEST_F(EventManagerTest, HandlerDeletingAnotherHandlerDuringDispatch) {
    // On the heap, because these two are deleted while the test is still running. The back handler
    // stays on the stack and shows that the walk carries on past the gap.
    auto* front = new Recorder(&log, "front");
    auto* victim = new Recorder(&log, "victim");
    Recorder back(&log, "back");
    mgr()->Register(&back, kivMask_Scene, false);
    mgr()->Register(victim, kivMask_Scene, false);
    mgr()->Register(front, kivMask_Scene, false);
    front->onMouse = [&] {
        // Unregister comes before delete, since the walk in progress has the victim as its next
        // entry. It must skip that entry and go on to the back handler.
        mgr()->Unregister(victim, kivMask_Scene);
        delete victim;
        victim = nullptr;
        return false;
    };
    mgr()->DispatchMouse(2, 1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"front:M(2,1,1)", "back:M(2,1,1)"}));
    mgr()->Unregister(front, kivMask_Scene);
    delete front;
    log.clear();
    mgr()->DispatchMouse(3, 1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"back:M(3,1,1)"}));
}

TEST_F(EventManagerTest, ClickThatDeletesItsOwnAndTheNeighbouringButtons) {
    std::vector<Recorder*> buttons;
    for (int i = 0; i < 4; ++i) {
        buttons.push_back(new Recorder(&log, std::string("b").append(std::to_string(i))));
        mgr()->Register(buttons.back(), kivMask_Mouse, false);
    }
    // b3 is in front; its click tears down every button, itself included.
    buttons[3]->onMouse = [&] {
        std::vector<Recorder*> all;
        all.swap(buttons);  // this closure dies with b3: keep to locals from here on
        for (Recorder* b : all) {
            // Asks for the instance directly because mgr() would need the this pointer captured in
            // the closure. The closure is stored inside b3 and is gone once b3 is deleted.
            kivEventManager::GetInstance()->Unregister(b, kivMask_Mouse);
            delete b;
        }
        // Says the event was not consumed, so the walk looks for a next handler although every
        // entry, including the one it stands on, has just been removed.
        return false;
    };
    mgr()->DispatchMouse(2, 1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"b3:M(2,1,1)"}));
}

TEST_F(EventManagerTest, RemovalInsideANestedDispatchIsHonouredByTheOuterWalk) {
    auto* victim = new Recorder(&log, "victim");
    Recorder back(&log, "back"), modal(&log, "modal");
    mgr()->Register(&back, kivMask_Scene, false);
    mgr()->Register(victim, kivMask_Scene, false);
    mgr()->Register(&modal, kivMask_Scene, false);
    // The front handler runs a modal loop: a nested dispatch in which a key removes the victim.
    modal.onMouse = [&] {
        // The outer mouse walk is paused at its first entry while this key makes a full walk of
        // its own: modal, victim, then back.
        mgr()->DispatchKey(6, 1000, 27);
        return false;
    };
    back.onKey = [&] {
        mgr()->Unregister(victim, kivMask_Scene);
        delete victim;
        victim = nullptr;
        // Consuming the key ends the nested walk only. The outer one resumes after modal, skips
        // the deleted victim and still gives the mouse event to back.
        return true;
    };
    mgr()->DispatchMouse(2, 1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"modal:M(2,1,1)", "modal:K(6,1000,27)", "victim:K(6,1000,27)",
                                             "back:K(6,1000,27)", "back:M(2,1,1)"}));
    // Swept after the outermost walk: registering anew still leaves one entry each.
    log.clear();
    // Without this the next mouse event would start the nested key dispatch again and add its
    // calls to the log.
    modal.onMouse = [] { return false; };
    mgr()->Register(&back, kivMask_Mouse, false);
    mgr()->DispatchMouse(2, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"back:M(2,0,0)", "modal:M(2,0,0)"}));
}

TEST_F(EventManagerTest, RegistrationDuringAWalkWaitsForTheNextEvent) {
    Recorder a(&log, "A"), late(&log, "late");
    mgr()->Register(&a, kivMask_Scene, false);
    a.onKey = [&] {
        // A new entry goes to the front, but the walk under way must not call it for this key, nor
        // call A a second time through its renewed entry.
        mgr()->Register(&late, kivMask_Scene, false);
        mgr()->Register(&a, kivMask_Scene, false);  // re-registering itself mid-walk
        return false;
    };
    mgr()->DispatchKey(5, 97, 97);
    EXPECT_EQ(log, (std::vector<std::string>{"A:K(5,97,97)"}));
    log.clear();
    a.onKey = [] { return false; };
    mgr()->DispatchKey(5, 98, 98);
    // Late was registered first and A after it, so A is in front. Each appears once, although A
    // has been registered twice.
    EXPECT_EQ(log, (std::vector<std::string>{"A:K(5,98,98)", "late:K(5,98,98)"}));
}

class PlatformTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Remembers whether TZ was set at all, since an unset variable and an empty one are
        // different states to put back.
        m_hadTz = tz != nullptr;
        // Copied into a string because the pointer from getenv may no longer be valid after
        // setenv.
        if (tz) m_oldTz = tz;
    }
    void TearDown() override {
        if (m_hadTz)
            setenv("TZ", m_oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps the zone it last read, so it has to be told to read TZ again, here
        // and in UseZone.
        tzset();
        kivClock::ClearFake();
    }
    void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    bool m_hadTz = false;
    std::string m_oldTz;
};

TEST_F(PlatformTimeTest, CalendarQueriesFollowTheClock) {
    // The string carries its own rules: five hours behind UTC, with daylight time from the second
    // Sunday in March to the first Sunday in November. The test therefore does not depend on an
    // installed zone database.
    UseZone("EST5EDT,M3.2.0,M11.1.0");
    kivClock::SetFake(1614864600);  // 2021-03-04 13:30 UTC, 08:30 standard time in New York
    EXPECT_EQ(GetTimeNow(), 1614864600u);
    EXPECT_FLOAT_EQ(GetUtcHourOfDay(), 13.5f);
    EXPECT_FLOAT_EQ(GetLocalHourOfDay(), 8.5f);
    EXPECT_FLOAT_EQ(GetLocalStandardHourOfDay(), 8.5f);
    // Days count from 0: 31 for January, 28 for February and 3 more make 62 for 4 March.
    EXPECT_EQ(GetUtcDayOfYear(), 62);
    EXPECT_EQ(GetLocalYear(), 2021);

    kivClock::SetFake(1625157000);  // 2021-07-01 16:30 UTC, 12:30 daylight time
    EXPECT_FLOAT_EQ(GetLocalHourOfDay(), 12.5f);
    // Standard time leaves out the daylight hour: 16.5 - 5 = 11.5, while the local clock shows
    // 16.5 - 4 = 12.5.
    EXPECT_FLOAT_EQ(GetLocalStandardHourOfDay(), 11.5f);

    kivClock::SetFake(1640994300);  // 2021-12-31 23:45 UTC, day 364
    // In a TZ string the sign is reversed, so -9 means nine hours ahead of UTC. 23:45 plus nine
    // hours crosses midnight, which makes the UTC and local day and year differ.
    UseZone("JST-9");                // already 2022-01-01 08:45 in Tokyo
    EXPECT_EQ(GetUtcDayOfYear(), 364);
    EXPECT_EQ(GetLocalDayOfYear(), 0);
    EXPECT_EQ(GetLocalYear(), 2022);
    // 23.75 + 9 - 24 = 8.75, so the hour wraps at midnight and does not run past 24.
    EXPECT_FLOAT_EQ(GetLocalHourOfDay(), 8.75f);
}

}  // namespace
