#pragma once
#include <cstdint>

#include "engine/kivDrawListener.h"
#include "engine/kivEventHandler.h"

class kivFont;
class kivScreen;
class kivSurface;

// How a text was drawn, so that a tool can set it again on a surface of its own.
enum class kivTextKind : uint8_t { Plain, Justified };

// A text about to be drawn on the screen: its bytes, the extent its lines cover and that
// extent cut to the clip rectangle (never empty), its colour packed 0xAABBGGRR (alpha 0
// already made white), the call that draws it and what it was drawn as.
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
    const kivDrawTag& tag;
};

// A picture about to be drawn: the part of its source, and the screen rectangle that part
// covers at the size it is drawn, uncut by the clip.
struct kivPictureDraw {
    kivSurface* surface;
    kivRect source;
    kivRect extent;
    float alpha;
    bool tinted;
    const kivDrawTag& tag;
};

// A line about to be drawn, or the four sides of an outline (from its rectangle's corner
// to the opposite one): its ends, the rectangle its pixels lie in, and its colour.
struct kivLineDraw {
    int x0, y0, x1, y1;
    bool outline;
    kivRect extent;
    uint32_t colour;
    const kivDrawTag& tag;
};

// Hears the screen's commands as what a player sees of them: each text with its string
// and extent, each picture and fill with its rectangle, each line and outline, each with
// what it was drawn as. Nothing that draws nothing is told, but a field is told whenever
// it draws its text, empty or not.
class kivDrawWatcher : public kivDrawListener {
public:
    void Hear(kivScreen& screen, const kivDrawCommand& command) final;

    virtual void OnText(kivScreen* /*screen*/, const kivTextDraw& /*draw*/) {}
    virtual void OnPicture(kivScreen* /*screen*/, const kivPictureDraw& /*draw*/) {}
    // `box` is the filled rectangle cut to the clip (never empty).
    virtual void OnFill(kivScreen* /*screen*/, const kivRect& /*box*/, float /*alpha*/) {}
    virtual void OnLine(kivScreen* /*screen*/, const kivLineDraw& /*draw*/) {}
    // A field draws its text, `length` bytes of `shown` (told before the text): `tag.box`
    // is the field.
    virtual void OnField(kivScreen* /*screen*/, const kivDrawTag& /*tag*/, const char* /*shown*/, int /*length*/) {}
};
