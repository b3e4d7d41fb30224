/*
 * Opens an X connection with bounded retries and closes it on destruction.
 */
#include "platform/DisplayHold.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace platform {
namespace {
constexpr int kAttempts = 20;
constexpr auto kPause = std::chrono::milliseconds(50);
}  // namespace

DisplayHold::DisplayHold() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return;
    // Twenty tries have nineteen pauses between them: 950 ms, plus the opens themselves.
    for (int attempt = 0; attempt < kAttempts && !m_display; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(kPause);
        m_display = XOpenDisplay(nullptr);
    }
}

DisplayHold::~DisplayHold() {
    // Null after failed tries, which XCloseDisplay cannot take.
    if (m_display) XCloseDisplay(static_cast<Display*>(m_display));
}

}  // namespace platform
