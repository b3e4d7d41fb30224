#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/kivBatchItem.h"
#include "engine/kivDrawCommand.h"
#include "engine/kivEventHandler.h"

class kivImage;
class kivFont;
class kivLayerCache;
class kivSurface;

// Everything the screen keeps; the drawing code reads the surface, size and clip.
struct kivScreenState {
    uint32_t videoFlags = 0;  // a software surface
    int bitsPerPixel = 32;
    int width = 0;
    int height = 0;
    bool quit = false;
    int quitSignal = 0;  // the signal that asked to quit, 0 for none
    bool windowed = true;
    bool customCursor = true;
    bool systemCursorShown = true;
    kivImage* cursorImage = nullptr;  // not owned
    int cursorHotX = 0;
    int cursorHotY = 0;
    SDL_Surface* surface = nullptr;  // owned by SDL
    kivFont* defaultFont = nullptr;  // not owned
    kivRect clip = {0, 0, 0, 0};
    bool hasWriteWindow = false;  // scaled draws write only inside writeWindow
    kivRect writeWindow = {0, 0, 0, 0};
    int framesPerSecond = 30;
    uint32_t msPerFrame = 33;
    uint32_t nextFrameTick = 0;
};

// Milliseconds to wait before the flip: the rest of the frame when the deadline lies
// ahead by at most a frame; nothing for a late frame or a deadline more than a frame
// away (the tick counter wrapped, or the clock jumped).
uint32_t kivFrameDelay(uint32_t now, uint32_t nextFrameTick, uint32_t msPerFrame);

// The display: window and video mode, cursor, clip rectangle, frame pacing, event pump.
class kivScreen {
public:
    // Opens the display on the first call; null when SDL or the video mode fails
    // (GetOpenError tells why). Later calls return the open screen.
    static kivScreen* Create(int width, int height, const char* title, bool windowed, int bitsPerPixel);
    static kivScreen* GetInstance();
    static void DestroyInstance();
    static const std::string& GetOpenError();
    // Connects to the display without opening a window (nothing is logged); Create
    // then reuses the connection. False, with GetOpenError, when there is none.
    static bool OpenDisplay();
    // Gives up a connection that OpenDisplay made when no screen is created after all.
    static void CloseDisplay();

    void SetFrameRate(int framesPerSecond);
    // Cursor, the frame brought onto the screen surface, pacing, the changed part sent to
    // the display, then the pending input and the game-thread queue.
    void EndFrame();
    // On: the screen keeps the frame between frames and records each frame's drawing
    // calls; at the end of a frame only what differs from the last one is drawn again and
    // sent to the display. Off (the start): every call draws at once and the whole
    // surface is sent. A watcher that reads the screen while a frame is drawn needs it off.
    void SetFrameCache(bool on);
    kivLayerCache* GetFrameCache() const { return m_frame.get(); }
    void PumpEvents();

    int GetWidth() const { return m_state.width; }
    int GetHeight() const { return m_state.height; }
    bool IsWindowed() const { return m_state.windowed; }
    // Re-opens the video mode; false when neither the asked nor the previous mode opens.
    bool SetFullScreen(bool full);
    void SwitchToWindowed();
    void SwitchToFullScreen();
    void RequestQuit() { m_state.quit = true; }
    bool IsQuitRequested() const { return m_state.quit; }
    // A quit that came as a signal (the session ends, the system shuts down): nobody
    // is there to answer a question any more.
    int GetQuitSignal() const { return m_state.quitSignal; }
    // The game still has something to ask before it ends (a save that failed): the
    // window's quit request is taken back so that a dialog can run.
    void CancelQuit() { m_state.quit = false; }

    void SetCursorImage(kivImage* image, int hotX, int hotY);
    void EnableCustomCursor(bool enable);
    bool IsSystemCursorShown() const { return m_state.systemCursorShown; }
    void GetMousePosition(kivPoint* out);
    // Copies a screen region to (x, y) of dest, cut to dest's size.
    void CopyToSurface(SDL_Surface* dest, const kivRect& source, int x, int y);

    void SetDefaultFont(kivFont* font) { m_state.defaultFont = font; }
    kivFont* GetDefaultFont() const { return m_state.defaultFont; }
    void SetClipRect(int left, int top, int right, int bottom) { m_state.clip = {left, top, right, bottom}; }
    void ResetClipRect() { m_state.clip = {0, 0, m_state.width, m_state.height}; }
    const kivRect& GetClipRect() const { return m_state.clip; }
    // While set, a scaled picture writes only its pixels inside the window, as drawing
    // it whole under the clip leaves them (null: everywhere again).
    void SetWriteWindow(const kivRect* window) {
        m_state.hasWriteWindow = window != nullptr;
        if (window) m_state.writeWindow = *window;
    }
    const kivRect* GetWriteWindow() const { return m_state.hasWriteWindow ? &m_state.writeWindow : nullptr; }

    SDL_Surface* GetSurface() const { return m_state.surface; }
    kivScreenState& GetState() { return m_state; }

    // The cursor image is drawn by the image code, which registers its painter here.
    using CursorPainter = void (*)(kivScreen* screen, kivImage* image, int x, int y);
    static void SetCursorPainter(CursorPainter painter);

    // Told at the end of every frame (of the game's loop and of modal dialogs' loops alike),
    // before the pause that paces frames, how long the frame's work took since the
    // previous frame's pause, and how much of that the game's thread ran on a processor:
    // whoever watches frame times registers here (null: nobody).
    using FrameObserver = void (*)(double workMs, double cpuMs);
    static void SetFrameObserver(FrameObserver observer);
    // Told each time a frame has reached the display, before the input that arrived
    // meanwhile is handled (null: nobody).
    using FrameShownObserver = void (*)();
    static void SetFrameShownObserver(FrameShownObserver observer);

    // ---- Drawing (engine/kivScreenDraw.cpp) ---------------------------------------
    // Images, cells, fills, lines and text onto the screen surface, inside the clip
    // rectangle. Percent 100 is unscaled; centred scaling keeps the picture centred on
    // its unscaled place. Packed colours are 0xAABBGGRR (FillRect's channels are packed
    // as kivBlitter::PackColour packs them); a text colour with alpha 0 is white. Text calls without a font use the default font. ("class kivImageGrid"
    // below also declares the grid class for this header.)
    void DrawImage(kivImage* image, int x, int y);
    void DrawImageAlpha(kivImage* image, int x, int y, float alpha);
    void DrawImageRect(kivImage* image, int x, int y, const kivRect& source, float alpha);
    void DrawGridCell(class kivImageGrid* grid, int x, int y, int row, int column);
    void DrawCell(kivImageGrid* grid, int x, int y, int cell);
    void DrawCellAlpha(kivImageGrid* grid, int x, int y, int cell, float alpha);
    void DrawImageScaled(kivImage* image, int x, int y, int percent, bool centred);
    void DrawImageAlphaScaled(kivImage* image, int x, int y, float alpha, int percent, bool centred);
    // Many draws of one picture, in order, with the very pixels of one DrawImageAlphaScaled
    // per item; drawn, the clip, the surface locks and each shrunk size are set up once
    // (engine/kivScreenBatch.cpp). One command: a layer cache keeps it as its items.
    void DrawImageBatch(kivImage* image, const kivBatchItem* items, int count);
    void DrawGridCellScaled(kivImageGrid* grid, int x, int y, int row, int column, int percent, bool centred);
    void DrawGridCellAlphaScaled(kivImageGrid* grid, int x, int y, int row, int column, float alpha,
                                 int percent, bool centred);
    void DrawCellScaled(kivImageGrid* grid, int x, int y, int cell, int percent, bool centred);
    void DrawCellAlphaScaled(kivImageGrid* grid, int x, int y, int cell, float alpha, int percent,
                             bool centred);
    void DrawCellZoomed(kivImageGrid* grid, int x, int y, int cell, float alpha, float factor, bool centred);
    void DrawImageTinted(kivImage* image, int x, int y, uint32_t tint, float alpha, float scale);
    void DrawCellTinted(kivImageGrid* grid, int x, int y, int cell, uint32_t tint, float alpha, float scale);
    void FillRect(const kivRect& rect, float r, float g, float b, float a);
    void FillRectColour(const kivRect& rect, uint32_t colour);
    void DrawLineColour(int x0, int y0, int x1, int y1, uint32_t colour);
    void DrawRectOutline(const kivRect& rect, uint32_t colour);
    // A block of 32-bit pixels, drawn only when it lies wholly inside the clip; `pitch`
    // bytes from one row to the next (0: the rows follow each other).
    void DrawPixels(int x, int y, int width, int height, const uint32_t* pixels, int pitch);
    void DrawText(const char* text, int x, int y, uint32_t colour, kivFont* font = nullptr);
    void DrawTextRight(const char* text, int x, int y, uint32_t colour, kivFont* font = nullptr);
    void DrawTextCentred(const char* text, int x, int y, uint32_t colour, kivFont* font = nullptr);
    int DrawJustifiedText(const char* text, int x, int y, int width, uint32_t colour, kivFont* font,
                          bool measureOnly);
    // A drawing of its own kind (see kivCustomDraw), which may touch `reach`.
    void DrawCustom(const kivCustomDraw* custom, const kivRect& reach, const void* data, uint32_t bytes);
    // The one way into drawing: every call above makes one command and hands it here.
    // Those listening hear it (kivDrawListener), then the layer cache that records keeps
    // it, or it is drawn. Tells what drawing it told (a run's width, a paragraph's
    // height), -1 when it was kept or not drawn.
    int Submit(kivDrawCommand command);
    // The commands DrawCell, DrawLineColour and DrawText make, for a control that tells
    // what it draws them as (their tag) before it submits them.
    static kivDrawCommand CellCommand(kivImageGrid* grid, int x, int y, int cell);
    static kivDrawCommand LineCommand(int x0, int y0, int x1, int y1, uint32_t colour);
    kivDrawCommand TextCommand(const char* text, int x, int y, uint32_t colour, kivFont* font = nullptr) const;
    // Draws a command onto `target` at once, inside `clip` (a kept command inside the clip
    // it is composed under; its own clip is the one it was made under) and, when given,
    // only inside `window` for a scaled picture. Nothing hears it.
    static int DrawCommand(SDL_Surface* target, const kivRect& clip, const kivRect* window, const kivDrawCall& call,
                           const void* data, uint32_t bytes, int pitch = 0);
    // While a layer cache records, the commands go to it and draw nothing.
    void SetRecorder(kivLayerCache* recorder) { m_recorder = recorder; }
    kivLayerCache* GetRecorder() const { return m_recorder; }
    // Draws one kept command (with the bytes the cache kept for it) inside the clip.
    void Replay(const struct kivDrawOp& op, const uint8_t* data);
    // A picture about to go away or be drawn into, and a world layer's pixels about to go
    // away: the recording caches let go of them first.
    static void ForgetPicture(const kivSurface* picture);
    static void ForgetLayerPixels(const SDL_Surface* layer);
    static void ForgetFont(const kivFont* font);
    // Calls recorded this frame wait in a layer cache to be drawn at the frame's end.
    static bool HoldsRecordedCalls();
    // While a box is given (null: none), the pictures drawn without a tag of their own are
    // drawn as held in it (kivDrawRole::Held); kivPicturesHeldIn gives it for a scope.
    void HoldPicturesIn(const kivRect* box) { m_heldIn = box; }
    const kivRect* GetPicturesHeldIn() const { return m_heldIn; }
    // ---- end of drawing -------------------------------------------------------------

private:
    kivScreen() = default;
    ~kivScreen();
    bool Open(int width, int height, bool windowed, int bitsPerPixel);
    void UpdateCursor();
    void PaceFrame();
    void ComposeFrame();
    void Present();
    SDL_Surface* SetMode(bool full);
    // A batch's items drawn onto target inside clip (engine/kivScreenBatch.cpp).
    static void DrawBatch(SDL_Surface* target, const kivRect& clip, kivSurface* picture, const kivBatchItem* items,
                          int count);

    kivScreenState m_state;
    kivLayerCache* m_recorder = nullptr;
    const kivRect* m_heldIn = nullptr;
    std::unique_ptr<kivLayerCache> m_frame;
    bool m_frameComposed = false;  // the last frame went through the frame cache
    bool m_sdlDrawsPointer = true;  // the video driver has no pointer of the window system
};

// The pictures a scope draws are meant to lie whole inside a box (the layout's tools hold
// them to it); an enclosing scope's box comes back at its end.
class kivPicturesHeldIn {
public:
    kivPicturesHeldIn(kivScreen* screen, const kivRect& box)
        : m_screen(screen), m_box(box), m_outer(screen ? screen->GetPicturesHeldIn() : nullptr) {
        if (m_screen) m_screen->HoldPicturesIn(&m_box);
    }
    ~kivPicturesHeldIn() {
        if (m_screen) m_screen->HoldPicturesIn(m_outer);
    }
    kivPicturesHeldIn(const kivPicturesHeldIn&) = delete;
    kivPicturesHeldIn& operator=(const kivPicturesHeldIn&) = delete;

private:
    kivScreen* m_screen;
    kivRect m_box;
    const kivRect* m_outer;
};
