#pragma once
#include <cstdint>

#include "engine/kivEventHandler.h"

class kivFont;
class kivScreen;
class kivSurface;

// How a text was drawn, so that a tool can set it again on a surface of its own.
enum class kivTextKind : uint8_t { Plain, Run, Justified };

// A text about to be drawn on the screen: its bytes, the extent its lines cover and that
// extent cut to the clip rectangle (never empty), its colour packed 0xAABBGGRR (alpha 0
// already made white), and the call that draws it.
struct kivTextDraw {
    const char* text;
    int length;  // bytes of text drawn
    kivRect box;
    kivRect extent;
    uint32_t colour;
    kivFont* font;
    kivTextKind kind;
    int x, y;
    int width;  // the width a justified text is set into
};

// A picture about to be drawn: the part of its source, and the screen rectangle that part
// covers at the size it is drawn, uncut by the clip.
struct kivPictureDraw {
    kivSurface* surface;
    kivRect source;
    kivRect extent;
    float alpha;
    bool tinted;
};

// What the drawing code holds a stretch of its drawing in. Whole: every picture and text
// lies inside it (a picture in its box). Rows: the rows of a scrolling list, cut off by
// the clip where they run past its edges. Button: a button's face and its label. Field:
// a text field the player types into, its text inside it. Centred: a text meant to be
// centred on the frame; a frame no wider than a point gives only the line it is centred
// on, and the box it is centred on is the plate drawn under it.
enum class kivHold : uint8_t { Whole, Rows, Button, Field, Centred };

// Tools that judge how the screens read and are laid out listen to what is drawn: every
// text with its string and extent, every picture and fill with its rectangle, the texts a
// field cut short, and the frames the drawing code holds things in. The watcher hears a
// call before it draws, so the screen under it still shows what it is drawn on. Nothing
// is told while no watcher is set.
class kivDrawWatcher {
public:
    virtual ~kivDrawWatcher() = default;
    virtual void OnText(kivScreen* /*screen*/, const kivTextDraw& /*draw*/) {}
    virtual void OnPicture(kivScreen* /*screen*/, const kivPictureDraw& /*draw*/) {}
    // `box` is the filled rectangle cut to the clip (never empty).
    virtual void OnFill(kivScreen* /*screen*/, const kivRect& /*box*/, float /*alpha*/) {}
    // A field keeps only `kept` of its text `whole`: the rest did not fit its rectangle.
    virtual void OnTextCut(const char* /*whole*/, const char* /*kept*/) {}
    // A field too narrow for its text `whole` shows `count` bytes of it from byte `first`.
    // `typed` says that the player has typed into it since it was given its text: the
    // view then follows the caret at the text's end.
    virtual void OnFieldShows(const char* /*whole*/, int /*first*/, int /*count*/, bool /*typed*/) {}
    virtual void OnHold(const kivRect& /*frame*/, kivHold /*kind*/) {}
    virtual void OnRelease() {}

    // One watcher at a time; null stops watching.
    static void Set(kivDrawWatcher* watcher);
    static kivDrawWatcher* Get();
};

// Tells the watcher, from its construction to its end, which frame holds what is drawn.
class kivHeldIn {
public:
    kivHeldIn(const kivRect& frame, kivHold kind);
    ~kivHeldIn();
    kivHeldIn(const kivHeldIn&) = delete;
    kivHeldIn& operator=(const kivHeldIn&) = delete;

private:
    kivDrawWatcher* m_watcher;  // the one told of the frame; a watcher set meanwhile hears no release
};
