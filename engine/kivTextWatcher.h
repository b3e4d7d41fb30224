#pragma once
#include <cstdint>

#include "engine/kivEventHandler.h"

class kivFont;
class kivScreen;

// A text about to be drawn on the screen: the box its lines cover (cut to the clip
// rectangle, never empty) and its colour, packed 0xAABBGGRR (alpha 0 already made
// white). The watcher runs before the glyphs go down, so the screen under the box still
// shows what the text is written on; tools that judge how text reads listen here.
struct kivTextDraw {
    const char* text;
    int length;  // bytes of text drawn
    kivRect box;
    uint32_t colour;
    kivFont* font;
};

using kivTextWatcher = void (*)(void* context, kivScreen* screen, const kivTextDraw& draw);

// One watcher at a time; null stops watching. Every text the screen draws (plain,
// aligned, runs and justified paragraphs) is reported.
void kivSetTextWatcher(kivTextWatcher watcher, void* context);
