#pragma once
// A list the player pulls with the pointer: pressed, moved and let go, then left to glide
// frame by frame until it stops. The tables of the lists pull each one both ways from both
// of its ends.
#include <functional>

#include "engine/kivEventHandler.h"

namespace kivtest {

struct PulledList {
    std::function<void(int type, int x, int y)> mouse;  // the list's mouse input
    std::function<void()> frame;                          // one frame of the list
    std::function<float()> velocity;                      // its glide; 0 at rest
    bool across = false;                                  // pulled sideways, not up and down
};

// Moves the pointer `by` pixels (down, or right for a list pulled sideways; negative the
// other way) from (x, y): slowly, two pixels a move, too slow to leave a glide, or in one
// flick. Then lets go, and lets the list glide until it stops.
inline void Pull(const PulledList& list, int x, int y, int by, bool flick) {
    list.mouse(kivMouse_LeftDown, x, y);
    const int step = flick ? by : (by > 0 ? 2 : -2);
    int& moving = list.across ? x : y;
    for (int moved = 0; moved != by; moved += step) {
        moving += step;
        list.mouse(kivMouse_Move, x, y);
    }
    list.mouse(kivMouse_LeftUp, x, y);
    for (int frame = 0; frame < 1000 && list.velocity() != 0.0f; ++frame) list.frame();
}

}  // namespace kivtest
