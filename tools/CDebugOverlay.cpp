/*
 * Formats a line of text, draws it at a pen position shared by the whole program and steps the pen
 * down, so a caller sets the position once and then prints line after line.
 */
#include "tools/CDebugOverlay.h"

#include <cstdarg>
#include <cstdio>

#include "engine/kivFont.h"
#include "engine/kivScreen.h"
#include "services/theStringTable.h"

namespace {
constexpr eFont kOverlayFont = eFont::Regular24;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
int g_x = 0;
int g_y = 0;
}  // namespace

void CDebugOverlay::SetPosition(int x, int y) {
    g_x = x;
    g_y = y;
}

int CDebugOverlay::GetX() { return g_x; }
int CDebugOverlay::GetY() { return g_y; }

void CDebugOverlay::Printf(const char* format, ...) {
    char line[kMaxLine + 1];
    va_list args;
    va_start(args, format);
    // Text beyond kMaxLine characters is cut off, and the buffer still ends in a zero.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    kivFont* font = theStringTable::Font(kOverlayFont);
    if (kivScreen* screen = kivScreen::GetInstance()) screen->DrawText(line, g_x, g_y, kWhite, font);
    g_y += CDebugOverlay::kLineStep;  // a line holding '\n' still moves the pen one step
}
