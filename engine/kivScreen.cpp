#include "engine/kivScreen.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/kivEventManager.h"
#include "engine/kivGameState.h"
#include "engine/kivGameThreadQueue.h"
#include "engine/kivLayerCache.h"
#include "engine/kivLog.h"
#include "platform/DisplayOpen.h"
#include "platform/DurableFile.h"
#include "platform/ProcessEnd.h"
#include "platform/ThreadClock.h"

namespace {
// A frame whose changes cover more of the screen than this, or lie in more rectangles,
// is sent whole: one transfer costs less than many.
constexpr int kSentInPartsBelowOneIn = 2;  // of the screen's pixels
constexpr size_t kMostRectanglesSent = 64;

kivScreen* g_screen = nullptr;
kivScreen::CursorPainter g_cursorPainter = nullptr;
kivScreen::FrameObserver g_frameObserver = nullptr;
kivScreen::FrameShownObserver g_frameShownObserver = nullptr;
std::chrono::steady_clock::time_point g_workStart = std::chrono::steady_clock::now();
double g_workCpuStart = 0.0;  // the game thread's processor time at g_workStart, when watched
std::string g_openError;

// Without an explicit choice SDL would fall back to console drivers (text-mode art,
// frame buffer) when there is no X display; the game wants a window or nothing.
void ChooseVideoDriver() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return;
    static char x11[] = "SDL_VIDEODRIVER=x11";
    SDL_putenv(x11);
}

void LoadWindowIcon() {
    kivGameState* state = kivGameState::GetInstance();
    const std::string path = state ? state->GetImagePath("icon.bmp") : std::string("icon.bmp");
    // A window icon is a few kilobytes; anything near this is no icon.
    constexpr size_t kMaxIconBytes = size_t{1} << 20;
    std::vector<uint8_t> bytes;
    if (platform::ReadFileStart(path, kMaxIconBytes, &bytes) != platform::ReadOutcome::Read || bytes.empty()) return;
    SDL_Surface* icon = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!icon) return;  // the default window icon stays
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
}
}  // namespace

uint32_t kivFrameDelay(uint32_t now, uint32_t nextFrameTick, uint32_t msPerFrame) {
    // Unsigned difference: a deadline just past a wrap of the tick counter still waits.
    // A frame done within the millisecond its deadline was set in is a whole frame
    // ahead, and waits all of it: quick frames must not run faster than the rate.
    const uint32_t remainder = nextFrameTick - now;
    if (remainder > 0 && remainder <= msPerFrame) return remainder;
    return 0;
}

kivScreen* kivScreen::Create(int width, int height, const char* /*title*/, bool windowed, int bitsPerPixel) {
    if (g_screen) return g_screen;
    kivScreen* screen = new kivScreen();
    if (!screen->Open(width, height, windowed, bitsPerPixel)) {
        delete screen;
        return nullptr;
    }
    g_screen = screen;
    return g_screen;
}

kivScreen* kivScreen::GetInstance() { return g_screen; }

void kivScreen::DestroyInstance() {
    delete g_screen;
    g_screen = nullptr;
}

const std::string& kivScreen::GetOpenError() { return g_openError; }

void kivScreen::SetCursorPainter(CursorPainter painter) { g_cursorPainter = painter; }

void kivScreen::SetFrameShownObserver(FrameShownObserver observer) { g_frameShownObserver = observer; }

void kivScreen::SetFrameObserver(FrameObserver observer) {
    g_frameObserver = observer;
    g_workStart = std::chrono::steady_clock::now();
    g_workCpuStart = platform::ThreadCpuMs();
}

bool kivScreen::OpenDisplay() {
    ChooseVideoDriver();
    // Tried twice when the display answers: see platform::OpenDisplay.
    return platform::OpenDisplay(&g_openError);
}

void kivScreen::CloseDisplay() {
    if (!GetInstance()) SDL_Quit();
}

bool kivScreen::Open(int width, int height, bool windowed, int bitsPerPixel) {
    m_state.width = width;
    m_state.height = height;
    m_state.bitsPerPixel = bitsPerPixel;
    m_state.windowed = windowed;
    g_openError.clear();
    ChooseVideoDriver();
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        g_openError = SDL_GetError();
        kivLog::Write("Screen: SDL_Init failed: %s", g_openError.c_str());
        return false;
    }
    LoadWindowIcon();
    m_state.surface = SetMode(!windowed);
    if (!m_state.surface) {
        g_openError = SDL_GetError();
        kivLog::Write("Screen: no video mode %dx%dx%d: %s", width, height, bitsPerPixel, g_openError.c_str());
        SDL_Quit();
        return false;
    }
    ResetClipRect();
    char driver[32] = "";
    m_sdlDrawsPointer = !SDL_VideoDriverName(driver, sizeof driver) || std::string(driver) != "x11";
    m_state.nextFrameTick = SDL_GetTicks();
    SetFrameRate(30);
    SDL_EnableUNICODE(1);
    return true;
}

kivScreen::~kivScreen() {
    m_frame.reset();
    m_state.quit = true;
    if (m_state.surface && !m_state.windowed && SetFullScreen(false)) m_state.windowed = true;
    SDL_Quit();
}

SDL_Surface* kivScreen::SetMode(bool full) {
    const uint32_t flags = full ? (m_state.videoFlags | SDL_FULLSCREEN) : m_state.videoFlags;
    SDL_Surface* surface = SDL_SetVideoMode(m_state.width, m_state.height, m_state.bitsPerPixel, flags);
    if (!surface && full)
        surface = SDL_SetVideoMode(m_state.width, m_state.height, m_state.bitsPerPixel, SDL_FULLSCREEN | SDL_HWSURFACE);
    if (!surface) return nullptr;
    // A new mode comes with a new window to draw into, and SDL hands back the same surface
    // cleared to black: the frame cache's pixels are gone, so the next frame is drawn whole.
    platform::WatchGameWindow();
    if (m_frame) m_frame->Invalidate();
    return surface;
}

bool kivScreen::SetFullScreen(bool full) {
    m_state.surface = SetMode(full);
    if (m_state.surface) return true;
    kivLog::Write("Screen: switching to %s failed: %s", full ? "full screen" : "a window", SDL_GetError());
    // Go back to the mode we came from rather than be left without a surface.
    m_state.surface = SetMode(!full);
    if (!m_state.surface) {
        kivLog::Write("Screen: no video mode can be opened; quitting");
        m_state.quit = true;
    }
    return false;
}

void kivScreen::SwitchToWindowed() {
    if (m_state.windowed) return;
    if (SetFullScreen(false)) m_state.windowed = true;
}

void kivScreen::SwitchToFullScreen() {
    if (!m_state.windowed) return;
    if (SetFullScreen(true)) m_state.windowed = false;
}

void kivScreen::SetFrameRate(int framesPerSecond) {
    if (framesPerSecond <= 0) return;
    m_state.framesPerSecond = framesPerSecond;
    m_state.msPerFrame = static_cast<uint32_t>(1000 / framesPerSecond);
}

void kivScreen::SetCursorImage(kivImage* image, int hotX, int hotY) {
    m_state.cursorImage = image;
    m_state.cursorHotX = hotX;
    m_state.cursorHotY = hotY;
    if (!m_state.customCursor) return;
    m_state.systemCursorShown = image == nullptr;
    SDL_ShowCursor(image ? SDL_DISABLE : SDL_ENABLE);
}

void kivScreen::EnableCustomCursor(bool enable) {
    m_state.customCursor = enable;
    if (enable && !m_state.cursorImage) m_state.systemCursorShown = true;
}

void kivScreen::GetMousePosition(kivPoint* out) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    out->x = x;
    out->y = y;
}

void kivScreen::CopyToSurface(SDL_Surface* dest, const kivRect& source, int x, int y) {
    if (!dest || !m_state.surface) return;
    const int w = std::min(source.right - source.left, dest->w - x);
    const int h = std::min(source.bottom - source.top, dest->h - y);
    if (w < 1 || h < 1) return;
    SDL_Rect from = {static_cast<Sint16>(source.left), static_cast<Sint16>(source.top), static_cast<Uint16>(w),
                     static_cast<Uint16>(h)};
    SDL_Rect to = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(m_state.surface, &from, dest, &to);
}

void kivScreen::UpdateCursor() {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    kivScreenState& s = m_state;
    const bool atBorder = x <= 0 || x >= s.width - 1 || y <= 0 || y >= s.height - 1;
    // The system cursor takes over at the window's edge, where the pointer may leave.
    if (atBorder && !s.systemCursorShown) {
        s.systemCursorShown = true;
        SDL_ShowCursor(SDL_ENABLE);
    } else if (!atBorder && s.systemCursorShown && (s.cursorImage || !s.customCursor)) {
        s.systemCursorShown = false;
        SDL_ShowCursor(SDL_DISABLE);
    }
    if (s.cursorImage && s.customCursor && !s.systemCursorShown && g_cursorPainter)
        g_cursorPainter(this, s.cursorImage, x - s.cursorHotX, y - s.cursorHotY);
}

void kivScreen::PaceFrame() {
    const uint32_t wait = kivFrameDelay(SDL_GetTicks(), m_state.nextFrameTick, m_state.msPerFrame);
    if (wait > 0) SDL_Delay(wait);
    // A late frame is not caught up: the next deadline counts from after the wait.
    m_state.nextFrameTick = SDL_GetTicks() + m_state.msPerFrame;
}

void kivScreen::SetFrameCache(bool on) {
    if (on == (m_frame != nullptr)) return;
    if (!on) {
        m_frame->End();  // what this frame recorded so far is drawn
        m_frame.reset();
        m_frameComposed = false;
        return;
    }
    m_frame = std::make_unique<kivLayerCache>(kivLayerCache::Keeps::Screen);
    m_frame->Begin(this, {0, 0, m_state.width, m_state.height});
}

void kivScreen::ForgetPicture(const kivSurface* picture) {
    if (g_screen && g_screen->m_recorder) g_screen->m_recorder->Forget(picture);
}

bool kivScreen::HoldsRecordedCalls() { return g_screen && g_screen->m_recorder && g_screen->m_recorder->HoldsCalls(); }

void kivScreen::ForgetFont(const kivFont* font) {
    if (g_screen && g_screen->m_recorder) g_screen->m_recorder->ForgetFont(font);
}

void kivScreen::ForgetLayerPixels(const SDL_Surface* layer) {
    if (g_screen && g_screen->m_recorder) g_screen->m_recorder->ForgetLayer(layer);
}

void kivScreen::EndFrame() {
    UpdateCursor();
    m_frameComposed = m_frame != nullptr;
    if (m_frame) ComposeFrame();
    if (g_frameObserver)
        g_frameObserver(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_workStart).count(),
                        std::max(platform::ThreadCpuMs() - g_workCpuStart, 0.0));
    PaceFrame();
    g_workStart = std::chrono::steady_clock::now();
    if (g_frameObserver) g_workCpuStart = platform::ThreadCpuMs();  // a system call: only when watched
    Present();
    if (g_frameShownObserver) g_frameShownObserver();
    if (m_frame) m_frame->Begin(this, {0, 0, m_state.width, m_state.height});
    PumpEvents();
    kivGameThreadQueue::Get().Drain();
}

// Without a window system's pointer SDL draws its own into the screen surface, over
// pixels it keeps to put back when the pointer moves on: it is taken off while the frame
// is composed, and drawn again over the new frame.
void kivScreen::ComposeFrame() {
    const bool sdlPointer = m_sdlDrawsPointer && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
    if (sdlPointer) SDL_ShowCursor(SDL_DISABLE);
    m_frame->End();
    if (sdlPointer) SDL_ShowCursor(SDL_ENABLE);
}

// Only what the frame cache drew again goes to the display; nothing at all when nothing
// changed.
void kivScreen::Present() {
    if (!m_state.surface) return;
    if (!m_frameComposed) {
        SDL_Flip(m_state.surface);
        return;
    }
    const std::vector<kivRect>& changed = m_frame->GetComposedRects();
    if (changed.empty()) return;
    const int64_t screenPixels = static_cast<int64_t>(m_state.width) * m_state.height;
    const int64_t changedPixels = m_frame->GetComposedPixels() + m_frame->GetMovedPixels();
    if (changedPixels > screenPixels / kSentInPartsBelowOneIn || changed.size() > kMostRectanglesSent) {
        SDL_Flip(m_state.surface);
        return;
    }
    SDL_Rect rects[kMostRectanglesSent];
    int count = 0;
    for (const kivRect& r : changed)
        rects[count++] = {static_cast<Sint16>(r.left), static_cast<Sint16>(r.top), static_cast<Uint16>(r.right - r.left),
                          static_cast<Uint16>(r.bottom - r.top)};
    SDL_UpdateRects(m_state.surface, count, rects);
}

void kivScreen::PumpEvents() {
    // A quit signal ends the game as a closed window does.
    if (const int signal = platform::TakeQuitSignal()) {
        m_state.quit = true;
        m_state.quitSignal = signal;
    }
    // A window destroyed under the game ends it here, saved, as a lost display does.
    platform::CheckGameWindow();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        const kivEngineEvent e = kivTranslateSdlEvent(event);
        if (e.kind == kivEngineEvent::Quit)
            m_state.quit = true;
        else if (e.kind != kivEngineEvent::None)
            kivEventManager::GetInstance()->Dispatch(e);
    }
}
