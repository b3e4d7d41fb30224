#pragma once
#include <cstdint>

// Engine event codes, shared by every handler of the program.

// Mouse event types (x, y are window pixels).
constexpr int kivMouse_Move = 1;
constexpr int kivMouse_LeftDown = 2;
constexpr int kivMouse_LeftUp = 3;

// Key event types: a typed character, a special key pressed. Key-up is never produced.
constexpr int kivKey_Char = 5;
constexpr int kivKey_Pressed = 6;
constexpr int kivKey_Released = 7;

// Engine key codes of special keys (1014..1017 are not assigned).
constexpr int kivKey_Esc = 1000;
constexpr int kivKey_Backspace = 1001;
constexpr int kivKey_Tab = 1002;
constexpr int kivKey_Return = 1003;
constexpr int kivKey_Left = 1004;
constexpr int kivKey_Right = 1005;
constexpr int kivKey_Up = 1006;
constexpr int kivKey_Down = 1007;
constexpr int kivKey_PgUp = 1008;
constexpr int kivKey_PgDn = 1009;
constexpr int kivKey_Home = 1010;
constexpr int kivKey_End = 1011;
constexpr int kivKey_Insert = 1012;
constexpr int kivKey_Delete = 1013;
constexpr int kivKey_F1 = 1018;  // F1..F10 are 1018..1027
constexpr int kivKey_F10 = 1027;

// System messages. Those with the broadcast bit pass the stop marks of the manager.
constexpr int kivSys_Broadcast = 0x8000;
constexpr int kivSys_Focus = 0x8001;      // parameter 1 gained, 0 lost
constexpr int kivSys_MusicMute = 0x8002;  // parameter 1 muted, 0 unmuted

// Registration masks.
constexpr uint32_t kivMask_Mouse = 1;
constexpr uint32_t kivMask_Keys = 2;
constexpr uint32_t kivMask_System = 4;
constexpr uint32_t kivMask_Scene = 15;

// Geometry shared by input, scenes, controls and drawing. Right and bottom are exclusive.
struct kivPoint {
    int32_t x;
    int32_t y;
};
struct kivRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// Base of everything that receives input. A true result consumes the event.
class kivEventHandler {
public:
    virtual ~kivEventHandler() = default;
    virtual bool OnMouse(int /*type*/, int /*x*/, int /*y*/) { return false; }
    virtual bool OnKey(int /*type*/, int /*code*/, int /*character*/) { return false; }
    virtual bool OnSystem(int /*message*/, int /*parameter*/) { return false; }
};
