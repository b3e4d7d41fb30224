#pragma once
#include <cstdint>
#include <vector>

#include "engine/kivEventHandler.h"

union SDL_Event;

// One engine event as the screen's pump derives it from an SDL event.
struct kivEngineEvent {
    enum Kind : uint8_t { None, Mouse, Key, System, Quit };
    Kind kind = None;
    int type = 0;  // mouse or key type, or the system message
    int a = 0;     // x, key code, or system parameter
    int b = 0;     // y or character
};

// Turns one SDL event into the engine event it stands for (None when it is ignored).
// Pure: no SDL call and no dispatch, so every translation rule can be tested directly.
kivEngineEvent kivTranslateSdlEvent(const SDL_Event& event);

// A developer run ("--developer"): the house then opens its developer tools on their
// keys. Every run delivers the arrows and F1..F10 with their codes.
void kivSetDeveloperKeys(bool on);
bool kivGetDeveloperKeys();

// The single dispatcher of input: registered handlers are offered each event from the
// newest registration to the oldest until one consumes it.
class kivEventManager {
public:
    static kivEventManager* GetInstance();
    static void DestroyInstance();

    // A handler has at most one entry; registering again moves it to the front.
    void Register(kivEventHandler* handler, uint32_t mask, bool stop);
    // The mask is not consulted: the handler's whole entry goes.
    void Unregister(kivEventHandler* handler, uint32_t mask);
    void SetStop(kivEventHandler* handler);
    bool IsRegistered(const kivEventHandler* handler) const;

    bool DispatchMouse(int type, int x, int y);
    bool DispatchKey(int type, int code, int character);
    bool DispatchSystem(int message, int parameter);
    bool SendSystemMessage(int message, int parameter) { return DispatchSystem(message, parameter); }
    // Mouse, key and system events; None and Quit are not the manager's to handle.
    bool Dispatch(const kivEngineEvent& event);

    // How much input has arrived through Dispatch, counted as it arrives: whoever sent
    // it can tell that the game has taken it.
    struct InputCounts {
        uint32_t moves = 0;
        uint32_t presses = 0;
        uint32_t releases = 0;
        uint32_t keys = 0;
    };
    const InputCounts& GetInputCounts() const { return m_inputCounts; }
    // The registered handlers, newest first, each with whether it stops the events it
    // does not take from reaching the handlers after it.
    struct HandlerEntry {
        kivEventHandler* handler;
        bool stop;
    };
    std::vector<HandlerEntry> GetHandlers() const;

    void SetCapture(kivEventHandler* handler) { m_capture = handler; }
    void ReleaseCapture() { m_capture = nullptr; }
    kivEventHandler* GetCapture() const { return m_capture; }

    // Where a move learns whether the left button is still held (tests script it);
    // null restores the real mouse state.
    using ButtonReader = bool (*)();
    void SetButtonReader(ButtonReader reader) { m_buttonReader = reader; }

private:
    struct Entry {
        kivEventHandler* handler;  // null once unregistered during a dispatch
        uint32_t mask;
        bool stop;
        Entry* next;
    };
    enum class Walk { Mouse, Key, System };

    kivEventManager() = default;
    ~kivEventManager();
    bool WalkList(Walk walk, int type, int a, int b);
    void Remove(kivEventHandler* handler);
    void SweepDead();
    void CountInput(const kivEngineEvent& event);

    Entry* m_head = nullptr;
    kivEventHandler* m_capture = nullptr;
    bool m_leftDown = false;
    // Dispatches can nest (a handler running a modal loop); entries removed meanwhile
    // are only marked, and freed once the outermost walk is over.
    int m_walkDepth = 0;
    bool m_hasDead = false;
    ButtonReader m_buttonReader = nullptr;
    InputCounts m_inputCounts;
};

// Platform functions used across the engine.
void GetMousePosition(kivPoint* out);
bool IsLeftButtonDown();
uint32_t GetTicks();
uint32_t GetDeadline(uint32_t ms);
uint32_t GetTimeNow();
float GetUtcHourOfDay();
float GetLocalStandardHourOfDay();
float GetLocalHourOfDay();
int GetUtcDayOfYear();
int GetLocalDayOfYear();
int GetLocalYear();
void Delay(uint32_t ms);
