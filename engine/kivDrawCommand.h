#pragma once
#include <SDL.h>

#include <cstdint>

#include "engine/kivEventHandler.h"

class kivFont;
class kivSurface;
struct kivCustomDraw;

// One drawing call of the screen: what it draws, where, and the clip it is made under. A
// layer cache keeps these (kivDrawOp) and draws them again.
struct kivDrawCall {
    enum class Kind : uint8_t {
        Picture, Scaled, Tinted, Fill, Line, FadingLine, Text, TextRun, Justified, Pixels,
        Layer,    // the pixels a layer cache keeps, put on the screen
        Custom,   // a kivCustomDraw
        Outline,  // a rectangle's four sides, as four lines
    };
    Kind kind = Kind::Picture;
    bool centred = false;
    kivSurface* surface = nullptr;
    kivFont* font = nullptr;
    SDL_Surface* layer = nullptr;           // Layer: the kept pixels
    const kivCustomDraw* custom = nullptr;  // Custom: how it draws
    kivRect rect{0, 0, 0, 0};  // the source part of a picture, the rectangle of a fill or an outline
    int x = 0, y = 0;          // where it goes; a line's first end
    int x1 = 0, y1 = 0;        // a line's other end
    int percent = 100;         // scaled pictures; the byte count of a text run
    int width = 0;             // justified text; the pixel block's width
    float alpha = 1.0f;        // opacity; a fading line's start
    float scale = 1.0f;        // scale of scaled and tinted pictures; a fading line's end
    float r = 0, g = 0, b = 0, a = 0;
    uint32_t colour = 0;       // tint of tinted pictures, packed colour of lines, outlines and texts
    kivRect clip{0, 0, 0, 0};
};

// What a control drew a command as. The tools that judge the layout read it; drawing
// never does.
enum class kivDrawRole : uint8_t {
    Plain,
    ButtonFace,   // the picture of a button's face
    ButtonLabel,  // the words on a button
    FieldText,    // the text of a field the player types into, and its caret
    Centred,      // a text meant to be centred on `box`
    Held,         // a picture meant to lie whole inside `box` (a case's glass, a person's place)
};

struct kivDrawTag {
    kivDrawRole role = kivDrawRole::Plain;
    // The button's or the field's rectangle; for a centred text what it is centred on (as
    // wide as a point when it is centred on a line only); the box a held picture lies in.
    kivRect box{0, 0, 0, 0};
    // A field shows `whole` from byte `first` (null: the text is all it holds). `dropped`:
    // the field is too narrow for its text and shows only its end; `typed`: the player
    // has typed into it since it was given its text.
    const char* whole = nullptr;
    int first = 0;
    bool dropped = false;
    bool typed = false;
};

// A call as the screen hands it to whoever takes it: the bytes it draws from (text,
// pixels, a custom call's), which are the caller's until the call returns, and what it
// was drawn as.
struct kivDrawCommand : kivDrawCall {
    const void* data = nullptr;
    uint32_t bytes = 0;
    int pitch = 0;  // Pixels: bytes from one row to the next
    kivDrawTag tag;
};
