#pragma once
#include <chrono>
#include <cstdint>

#include "app/theFrameTimeLog.h"

// What the player waits on, written to the log once each, for whoever watches the log:
// the longest frame of the loading screen (when loading ends), the memory that pictures
// hold once the main menu has settled (shown, and nothing left for the loader thread), and
// the longest frame of the first minute of play (from the first frame in the house).
// Frames are the screen's (kivScreen::SetFrameObserver): the game's own and those of modal
// dialogs alike. With KIV_FRAME_TIMES set, every frame's work also goes to that file
// (theFrameTimeLog).
class theFrameTimes {
public:
    static constexpr double kFirstMinuteSeconds = 60.0;

    // Watches the screen's frames while it lives (the latest one made does).
    theFrameTimes();
    ~theFrameTimes();
    theFrameTimes(const theFrameTimes&) = delete;
    theFrameTimes& operator=(const theFrameTimes&) = delete;

    // One frame's work, and the processor time its thread ran in it, in the game mode it
    // showed.
    void OnFrame(double workMs, double cpuMs, int mode);

    double GetLongestLoadingFrameMs() const { return m_longestLoading; }
    double GetLongestFirstMinuteFrameMs() const { return m_longestHouse; }

private:
    using Clock = std::chrono::steady_clock;
    double m_longestLoading = 0.0;
    bool m_loadingSeen = false;
    bool m_loadingLogged = false;
    int m_menuFrames = 0;
    bool m_menuLogged = false;
    Clock::time_point m_houseStart{};
    bool m_houseSeen = false;
    bool m_houseLogged = false;
    double m_longestHouse = 0.0;
    // Where the house's view was at the last frame of the house, if there was one.
    bool m_viewKnown = false;
    int32_t m_viewX = 0, m_viewY = 0;
    theFrameTimeLog m_log;
};
