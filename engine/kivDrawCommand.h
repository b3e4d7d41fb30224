#pragma once
#include <SDL.h>

#include <cstdint>

#include "engine/kivEventHandler.h"

class kivFont;
class kivSurface;
struct kivCustomDraw;

// One drawing call of the screen: what it draws, where, and the clip it is made under. A
// layer cache keeps these (kivDrawOp) and draws them again. Each field means one thing;
// a kind leaves the fields it does not use as they start. Every switch over the kinds
// names each of them, with no default, and the files that draw, hear and keep commands
// make a kind left out an error: a new kind stops the build wherever it needs a case.
struct kivDrawCall {
    enum class Kind : uint8_t {
        Picture,  // a part of a picture at its size
        Scaled,   // a part of a picture at another size
        Tinted,   // a part of a picture mixed towards a colour, maybe smaller
        Batch,    // many scaled draws of one whole picture (the bytes are kivBatchItems)
        Fill,
        Line,
        Outline,  // a rectangle's four sides, as four lines
        Text,
        Justified,  // a paragraph set into a width
        Pixels,     // a block of 32-bit pixels (the bytes)
        Layer,      // the pixels a layer cache keeps, put on the screen
        Custom,     // a kivCustomDraw
    };
    Kind kind = Kind::Picture;
    bool centred = false;                   // Scaled: grows about its unscaled place
    kivSurface* surface = nullptr;          // Picture, Scaled, Tinted, Batch: the picture
    kivFont* font = nullptr;                // Text, Justified
    SDL_Surface* layer = nullptr;           // Layer: the kept pixels
    const kivCustomDraw* custom = nullptr;  // Custom: how it draws
    kivRect source{0, 0, 0, 0};  // Picture, Scaled, Tinted: the part of the picture drawn
    // Fill, Pixels, Layer: the screen rectangle it covers; Outline: the rectangle whose
    // sides it draws (right and bottom included); Custom: what it may touch.
    kivRect area{0, 0, 0, 0};
    int x = 0, y = 0;      // Picture, Scaled, Tinted, Text, Justified: where it goes; Line: its first end
    int x1 = 0, y1 = 0;    // Line: its other end
    int percent = 100;     // Scaled: its size, as the blitter places it
    int width = 0;         // Justified: the width it is set into
    float alpha = 1.0f;    // Picture, Scaled, Tinted: opacity
    float scale = 1.0f;    // Scaled, Tinted: the size its pixels are sampled at
    // Packed 0xAABBGGRR: the colour of a fill, a line, an outline or a text (a text's with
    // alpha 0 is white), the tint of a tinted picture.
    uint32_t colour = 0;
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
    int pitch = 0;  // Pixels: bytes from one row to the next (0: the rows follow each other)
    kivDrawTag tag;
};
