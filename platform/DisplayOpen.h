#pragma once
#include <memory>
#include <string>

namespace platform {

// What opening the X display is made of. The game uses the system's: SDL's video open and
// a connection of the game's own (DisplayHold). Tests put another in its place to act out
// a display that refuses an open, as a server in the middle of a reset does.
class DisplaySystem {
public:
    virtual ~DisplaySystem() = default;
    // Opens SDL's video part on the display; false with SDL's reason in *error.
    virtual bool OpenVideo(std::string* error) = 0;
    // A connection of the game's own to the display, held until the handle goes; null
    // when the display does not answer.
    virtual std::shared_ptr<void> HoldDisplay() = 0;
};

// Puts `system` in the place of the system's own; null puts the system's back.
void UseDisplaySystem(DisplaySystem* system);

// Opens SDL's video on the X display. A server that resets when its last client leaves
// resets after SDL's own probe, and refuses the real open that follows for a moment: when
// the display answers a connection of the game's own, the open is tried once more with
// that connection held across, so that the probe cannot start another reset. False with
// the last open's reason in *error (empty after a success).
bool OpenDisplay(std::string* error);

}  // namespace platform
