/*
 * Receives the time of each frame the screen reports, passes it to the frame log, and writes three
 * figures once each to the game's log: the longest loading frame, the picture memory once the menu
 * has settled, and the longest frame early in the house. The screen calls a plain function, which
 * finds the current object through g_watch and adds the game mode.
 */
#include "app/theFrameTimes.h"

#include <algorithm>
#include <cstdlib>

#include "app/theGame.h"
#include "core/theGameState.h"
#include "engine/kivImageLoader.h"
#include "engine/kivLog.h"
#include "engine/kivPictureCache.h"
#include "engine/kivScreen.h"
#include "world/CCamera.h"

namespace {

// Frames the menu is drawn before it counts as shown.
constexpr int kMenuFramesShown = 2;

theFrameTimes* g_watch = nullptr;

void ObserveFrame(double workMs, double cpuMs) {
    if (!g_watch) return;
    theGameState* state = theGameState::Peek();
    if (state) g_watch->OnFrame(workMs, cpuMs, state->GetGameMode());
}

}  // namespace

theFrameTimes::theFrameTimes() {
    g_watch = this;
    kivScreen::SetFrameObserver(&ObserveFrame);
    const char* path = std::getenv(theFrameTimeLog::kEnvironmentName);
    if (path && *path) m_log.Open(path);
}

theFrameTimes::~theFrameTimes() {
    // A newer object may have taken over the observer; destroying the older one must not unhook
    // it.
    if (g_watch != this) return;
    g_watch = nullptr;
    kivScreen::SetFrameObserver(nullptr);
}

void theFrameTimes::OnFrame(double ms, double cpuMs, int mode) {
    const Clock::time_point now = Clock::now();
    const bool house = mode == theGame::kHouseMode;
    // The first house frame after another mode never counts as moved, since m_viewKnown is still
    // false and the stored position is not from the house.
    const bool moved = house && m_viewKnown && (g_Camera.GetX() != m_viewX || g_Camera.GetY() != m_viewY);
    m_viewKnown = house;
    m_viewX = g_Camera.GetX();
    m_viewY = g_Camera.GetY();
    m_log.Add(ms, cpuMs, moved, now);
    if (mode == theGame::kLoadingMode) {
        m_loadingSeen = true;
        m_longestLoading = std::max(m_longestLoading, ms);
    } else if (m_loadingSeen && !m_loadingLogged) {
        m_loadingLogged = true;
        kivLog::Write("Loading screen: longest frame %.1f ms", m_longestLoading);
    }
    // The counter rises only on menu frames; from the second one on, the line waits until no
    // picture is pending.
    if (mode == theGame::kMenuMode && !m_menuLogged && ++m_menuFrames >= kMenuFramesShown &&
        kivImageLoader::Get().GetPendingCount() == 0) {
        m_menuLogged = true;
        kivLog::Write("Main menu settled: pictures hold %zu KB", kivPictureCache::Get().GetHeldBytes() / 1024);
    }
    if (mode == theGame::kHouseMode && !m_houseSeen) {
        m_houseSeen = true;
        m_houseStart = now;
    }
    if (!m_houseSeen || m_houseLogged) return;
    // Time runs from the first house frame, even if the player leaves the house meanwhile. The
    // frame that reaches the limit is not measured; it only triggers the line.
    if (std::chrono::duration<double>(now - m_houseStart).count() < kFirstMinuteSeconds) {
        m_longestHouse = std::max(m_longestHouse, ms);
        return;
    }
    m_houseLogged = true;
    kivLog::Write("First minute of play: longest frame %.1f ms", m_longestHouse);
}
