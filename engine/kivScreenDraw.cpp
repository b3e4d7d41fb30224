// The screen's drawing calls: each looks up the picture's rectangle, clips it and hands
// the pixel work to kivBlitter over the screen surface and its clip rectangle.
#include <algorithm>
#include <cstring>

#include "engine/kivBlitter.h"
#include "engine/kivFont.h"
#include "engine/kivImage.h"
#include "engine/kivLayerCache.h"
#include "engine/kivScreen.h"
#include "engine/kivTextWatcher.h"

namespace {

kivBlitter BlitterOf(kivScreen* screen) { return kivBlitter(screen->GetSurface(), screen->GetClipRect()); }

kivRect WholeImage(const kivImage* image) { return kivRect{0, 0, image->GetWidth(), image->GetHeight()}; }

float PercentScale(int percent) { return static_cast<float>(percent) / 100.0f; }

kivDrawOp PictureOp(kivDrawOp::Kind kind, kivSurface* surface, const kivRect& rect, int x, int y, float alpha) {
    kivDrawOp op;
    op.kind = kind;
    op.surface = surface;
    op.rect = rect;
    op.x = x;
    op.y = y;
    op.alpha = alpha;
    return op;
}

void DrawUnscaled(kivScreen* screen, kivSurface* surface, kivRect rect, int x, int y, float alpha) {
    SDL_Surface* source = surface ? surface->PixelsToDraw() : nullptr;
    if (kivLayerCache* recorder = screen->GetRecorder()) {
        if (surface) recorder->Record(PictureOp(kivDrawOp::Kind::Picture, surface, rect, x, y, alpha), nullptr, 0);
        return;
    }
    if (!source) return;
    kivBlitter blitter = BlitterOf(screen);
    if (!blitter.ClipUnscaled(&rect, &x, &y)) return;
    // At full opacity: sprites through their runs, opaque tiles as plain row copies; SDL
    // draws only what neither can.
    const kivSpanTable* spans = surface->GetSpans();
    if (alpha >= 1.0f && spans)
        blitter.BlitSpans(source, *spans, rect, x, y);
    else if (alpha >= 1.0f)
        blitter.BlitOpaque(source, rect, x, y);
    else
        blitter.Blit(source, rect, x, y, alpha, 1.0f, false);
}

// At its own size a picture takes the unscaled paths; centring then moves it by nothing.
void DrawScaled(kivScreen* screen, kivSurface* surface, kivRect rect, int x, int y, float alpha, int percent,
                float scale, bool centred) {
    if (percent == 100 && scale == 1.0f) {
        DrawUnscaled(screen, surface, rect, x, y, alpha);
        return;
    }
    SDL_Surface* source = surface ? surface->PixelsToDraw() : nullptr;
    if (kivLayerCache* recorder = screen->GetRecorder()) {
        if (!surface) return;
        kivDrawOp op = PictureOp(kivDrawOp::Kind::Scaled, surface, rect, x, y, alpha);
        op.percent = percent;
        op.scale = scale;
        op.centred = centred;
        recorder->Record(op, nullptr, 0);
        return;
    }
    if (!source) return;
    kivBlitter blitter = BlitterOf(screen);
    if (blitter.ClipScaled(&rect, &x, &y, percent, &centred))
        blitter.Blit(source, rect, x, y, alpha, scale, centred);
}

void PaintCursor(kivScreen* screen, kivImage* image, int x, int y) { screen->DrawImage(image, x, y); }

// The screen draws its cursor through the image code; registering here keeps the
// screen free of image drawing.
[[maybe_unused]] const bool g_cursorPainterRegistered = (kivScreen::SetCursorPainter(&PaintCursor), true);

kivTextWatcher g_textWatcher = nullptr;
void* g_textWatcherContext = nullptr;

// Tells the watcher, if any, what a text draw is about to cover.
void WatchText(kivScreen* screen, kivFont* font, const char* text, int length, int x, int y, int width, int height,
               uint32_t colour) {
    if (!g_textWatcher || !font || !text || length <= 0 || width <= 0 || height <= 0) return;
    const kivRect& clip = screen->GetClipRect();
    const kivRect box{std::max(x, clip.left), std::max(y, clip.top), std::min(x + width, clip.right),
                      std::min(y + height, clip.bottom)};
    if (box.left >= box.right || box.top >= box.bottom) return;
    if ((colour >> 24) == 0) colour = 0xFFFFFFFFu;
    g_textWatcher(g_textWatcherContext, screen, kivTextDraw{text, length, box, colour, font});
}

}  // namespace

void kivSetTextWatcher(kivTextWatcher watcher, void* context) {
    g_textWatcher = watcher;
    g_textWatcherContext = watcher ? context : nullptr;
}

void kivScreen::DrawImage(kivImage* image, int x, int y) {
    if (image) DrawUnscaled(this, image->GetSurface(), WholeImage(image), x, y, 1.0f);
}

void kivScreen::DrawImageAlpha(kivImage* image, int x, int y, float alpha) {
    if (image) DrawUnscaled(this, image->GetSurface(), WholeImage(image), x, y, alpha);
}

void kivScreen::DrawImageRect(kivImage* image, int x, int y, const kivRect& source, float alpha) {
    if (image) DrawUnscaled(this, image->GetSurface(), source, x, y, alpha);
}

void kivScreen::DrawGridCell(kivImageGrid* grid, int x, int y, int row, int column) {
    if (!grid) return;
    kivRect rect;
    grid->GetCellRectAt(column, row, &rect);  // selects the source file of a stitched grid
    DrawUnscaled(this, grid->GetSurface(), rect, x, y, 1.0f);
}

void kivScreen::DrawCell(kivImageGrid* grid, int x, int y, int cell) {
    if (!grid) return;
    DrawGridCell(grid, x, y, cell / grid->GetColumns(), cell % grid->GetColumns());
}

void kivScreen::DrawCellAlpha(kivImageGrid* grid, int x, int y, int cell, float alpha) {
    if (!grid) return;
    kivRect rect;
    grid->GetCellRect(cell, &rect);
    DrawUnscaled(this, grid->GetSurface(), rect, x, y, alpha);
}

void kivScreen::DrawFrameAlpha(kivImageGrid* strip, int x, int y, int frame, float alpha) {
    DrawCellAlpha(strip, x, y, frame, alpha);
}

void kivScreen::DrawImageScaled(kivImage* image, int x, int y, int percent, bool centred, bool /*unused*/) {
    if (image) DrawScaled(this, image->GetSurface(), WholeImage(image), x, y, 1.0f, percent, PercentScale(percent), centred);
}

void kivScreen::DrawImageAlphaScaled(kivImage* image, int x, int y, float alpha, int percent, bool centred) {
    if (image) DrawScaled(this, image->GetSurface(), WholeImage(image), x, y, alpha, percent, PercentScale(percent), centred);
}

void kivScreen::DrawGridCellScaled(kivImageGrid* grid, int x, int y, int row, int column, int percent,
                                   bool centred) {
    if (!grid) return;
    kivRect rect;
    grid->GetCellRectAt(column, row, &rect);
    DrawScaled(this, grid->GetSurface(), rect, x, y, 1.0f, percent, PercentScale(percent), centred);
}

void kivScreen::DrawGridCellAlphaScaled(kivImageGrid* grid, int x, int y, int row, int column, float alpha,
                                        int percent, bool centred) {
    if (grid) DrawCellAlphaScaled(grid, x, y, row * grid->GetColumns() + column, alpha, percent, centred);
}

void kivScreen::DrawCellScaled(kivImageGrid* grid, int x, int y, int cell, int percent, bool centred) {
    DrawCellAlphaScaled(grid, x, y, cell, 1.0f, percent, centred);
}

void kivScreen::DrawCellAlphaScaled(kivImageGrid* grid, int x, int y, int cell, float alpha, int percent,
                                    bool centred) {
    if (!grid) return;
    kivRect rect;
    grid->GetCellRect(cell, &rect);
    DrawScaled(this, grid->GetSurface(), rect, x, y, alpha, percent, PercentScale(percent), centred);
}

void kivScreen::DrawCellZoomed(kivImageGrid* grid, int x, int y, int cell, float alpha, float factor,
                               bool centred) {
    if (!grid) return;
    kivRect rect;
    grid->GetCellRect(cell, &rect);
    DrawScaled(this, grid->GetSurface(), rect, x, y, alpha, static_cast<int>(factor * 100.0f), factor, centred);
}

namespace {

void DrawTinted(kivScreen* screen, kivSurface* surface, const kivRect& rect, int x, int y, uint32_t tint, float alpha,
                float scale) {
    SDL_Surface* source = surface ? surface->PixelsToDraw() : nullptr;
    if (kivLayerCache* recorder = screen->GetRecorder()) {
        if (!surface) return;
        kivDrawOp op = PictureOp(kivDrawOp::Kind::Tinted, surface, rect, x, y, alpha);
        op.colour = tint;
        op.scale = scale;
        recorder->Record(op, nullptr, 0);
        return;
    }
    if (source) BlitterOf(screen).BlitTinted(source, rect, x, y, tint, alpha, scale);
}

}  // namespace

void kivScreen::DrawImageTinted(kivImage* image, int x, int y, uint32_t tint, float alpha, float scale) {
    if (image) DrawTinted(this, image->GetSurface(), WholeImage(image), x, y, tint, alpha, scale);
}

void kivScreen::DrawCellTinted(kivImageGrid* grid, int x, int y, int cell, uint32_t tint, float alpha,
                               float scale) {
    if (!grid) return;
    kivRect rect;
    grid->GetCellRect(cell, &rect);
    DrawTinted(this, grid->GetSurface(), rect, x, y, tint, alpha, scale);
}

void kivScreen::FillRect(const kivRect& rect, float r, float g, float b, float a) {
    if (m_recorder) {
        kivDrawOp op;
        op.kind = kivDrawOp::Kind::Fill;
        op.rect = rect;
        op.r = r, op.g = g, op.b = b, op.a = a;
        m_recorder->Record(op, nullptr, 0);
        return;
    }
    BlitterOf(this).Fill(rect, r, g, b, a);
}

void kivScreen::FillRectColour(const kivRect& rect, uint32_t colour) {
    FillRect(rect, (colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f,
                         ((colour >> 16) & 0xFF) / 255.0f, (colour >> 24) / 255.0f);
}

void kivScreen::DrawLine(int x0, int y0, int x1, int y1, float r, float g, float b, float a) {
    if (m_recorder) {
        kivDrawOp op;
        op.kind = kivDrawOp::Kind::Line;
        op.x = x0, op.y = y0, op.x1 = x1, op.y1 = y1;
        op.r = r, op.g = g, op.b = b, op.a = a;
        m_recorder->Record(op, nullptr, 0);
        return;
    }
    BlitterOf(this).Line(x0, y0, x1, y1, r, g, b, a);
}

void kivScreen::DrawLineColour(int x0, int y0, int x1, int y1, uint32_t colour) {
    DrawLine(x0, y0, x1, y1, (colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f,
                         ((colour >> 16) & 0xFF) / 255.0f, (colour >> 24) / 255.0f);
}

void kivScreen::DrawRectOutline(const kivRect& rect, uint32_t colour) {
    DrawLineColour(rect.left, rect.top, rect.right, rect.top, colour);
    DrawLineColour(rect.right, rect.top, rect.right, rect.bottom, colour);
    DrawLineColour(rect.right, rect.bottom, rect.left, rect.bottom, colour);
    DrawLineColour(rect.left, rect.bottom, rect.left, rect.top, colour);
}

void kivScreen::DrawFadingLine(int x0, int y0, int x1, int y1, uint32_t colour, float startAlpha, float endAlpha) {
    if (m_recorder) {
        kivDrawOp op;
        op.kind = kivDrawOp::Kind::FadingLine;
        op.x = x0, op.y = y0, op.x1 = x1, op.y1 = y1;
        op.colour = colour;
        op.alpha = startAlpha;
        op.scale = endAlpha;
        m_recorder->Record(op, nullptr, 0);
        return;
    }
    BlitterOf(this).FadingLine(x0, y0, x1, y1, colour, startAlpha, endAlpha);
}

void kivScreen::DrawPixels(int x, int y, int width, int height, int reserved, const uint32_t* pixels, int pitch) {
    if (m_recorder) {
        if (!pixels || width <= 0 || height <= 0 || pitch < width * 4) return;
        std::vector<uint32_t> packed(static_cast<size_t>(width) * height);
        for (int row = 0; row < height; ++row)
            std::memcpy(&packed[static_cast<size_t>(row) * width],
                        reinterpret_cast<const uint8_t*>(pixels) + static_cast<ptrdiff_t>(row) * pitch,
                        static_cast<size_t>(width) * 4);
        kivDrawOp op;
        op.kind = kivDrawOp::Kind::Pixels;
        op.rect = {x, y, x + width, y + height};
        op.x = x, op.y = y, op.width = width, op.percent = reserved;
        m_recorder->Record(op, packed.data(), static_cast<uint32_t>(packed.size() * 4));
        return;
    }
    BlitterOf(this).Pixels(x, y, width, height, reserved, pixels, pitch);
}

void kivScreen::DrawText(const char* text, int x, int y, uint32_t colour, kivFont* font) {
    if (!font) font = GetDefaultFont();
    if (g_textWatcher && font && text)
        WatchText(this, font, text, static_cast<int>(std::strlen(text)), x, y, font->GetTextWidth(text, 1.0f),
                  font->GetTextHeight(text), colour);
    if (m_recorder) {
        if (!font || !text) return;
        kivDrawOp op;
        op.kind = kivDrawOp::Kind::Text;
        op.font = font;
        op.x = x, op.y = y, op.colour = colour;
        m_recorder->Record(op, text, static_cast<uint32_t>(std::strlen(text)));
        return;
    }
    BlitterOf(this).Text(font, text, x, y, colour);
}

void kivScreen::DrawTextRight(const char* text, int x, int y, uint32_t colour, kivFont* font) {
    if (!font) font = GetDefaultFont();
    if (font) DrawText(text, x - font->GetTextWidth(text, 1.0f), y, colour, font);
}

void kivScreen::DrawTextCentred(const char* text, int x, int y, uint32_t colour, kivFont* font) {
    if (!font) font = GetDefaultFont();
    if (font) DrawText(text, x - font->GetTextWidth(text, 1.0f) / 2, y, colour, font);
}

int kivScreen::DrawTextRun(const char* text, int count, int x, int y, bool measureOnly, uint32_t colour,
                           kivFont* font) {
    if (!font) font = GetDefaultFont();
    if (g_textWatcher && !measureOnly && font && text) {
        const int width = BlitterOf(this).TextRun(font, text, count, x, y, true, colour);
        int length = 0, lines = 1;
        for (; length < count && text[length]; ++length) lines += text[length] == '\n';
        WatchText(this, font, text, length, x, y, width, font->GetTextHeight(nullptr) * lines, colour);
    }
    if (m_recorder && !measureOnly && font && text) {
        int length = 0;
        while (length < count && text[length]) ++length;
        kivDrawOp op;
        op.kind = kivDrawOp::Kind::TextRun;
        op.font = font;
        op.x = x, op.y = y, op.colour = colour, op.percent = length;
        m_recorder->Record(op, text, static_cast<uint32_t>(length));
        measureOnly = true;  // the width is still told
    }
    return BlitterOf(this).TextRun(font, text, count, x, y, measureOnly, colour);
}

int kivScreen::DrawJustifiedText(const char* text, int x, int y, int width, uint32_t colour, kivFont* font,
                                 bool measureOnly) {
    if (!font) font = GetDefaultFont();
    if (g_textWatcher && !measureOnly && font && text) {
        const int height = BlitterOf(this).JustifiedText(font, text, x, y, width, colour, true);
        WatchText(this, font, text, static_cast<int>(std::strlen(text)), x, y, width, height, colour);
    }
    if (m_recorder && !measureOnly && font && text) {
        kivDrawOp op;
        op.kind = kivDrawOp::Kind::Justified;
        op.font = font;
        op.x = x, op.y = y, op.width = width, op.colour = colour;
        m_recorder->Record(op, text, static_cast<uint32_t>(std::strlen(text)));
        measureOnly = true;  // the height is still told
    }
    return BlitterOf(this).JustifiedText(font, text, x, y, width, colour, measureOnly);
}

void kivScreen::Replay(const kivDrawOp& op, const uint8_t* data) {
    const std::string text(reinterpret_cast<const char*>(data),
                           op.kind == kivDrawOp::Kind::Pixels ? 0 : op.dataLength);
    switch (op.kind) {
        case kivDrawOp::Kind::Picture:
            DrawUnscaled(this, op.surface, op.rect, op.x, op.y, op.alpha);
            break;
        case kivDrawOp::Kind::Scaled:
            DrawScaled(this, op.surface, op.rect, op.x, op.y, op.alpha, op.percent, op.scale, op.centred);
            break;
        case kivDrawOp::Kind::Tinted:
            DrawTinted(this, op.surface, op.rect, op.x, op.y, op.colour, op.alpha, op.scale);
            break;
        case kivDrawOp::Kind::Fill:
            BlitterOf(this).Fill(op.rect, op.r, op.g, op.b, op.a);
            break;
        case kivDrawOp::Kind::Line:
            BlitterOf(this).Line(op.x, op.y, op.x1, op.y1, op.r, op.g, op.b, op.a);
            break;
        case kivDrawOp::Kind::FadingLine:
            BlitterOf(this).FadingLine(op.x, op.y, op.x1, op.y1, op.colour, op.alpha, op.scale);
            break;
        case kivDrawOp::Kind::Text:
            BlitterOf(this).Text(op.font, text.c_str(), op.x, op.y, op.colour);
            break;
        case kivDrawOp::Kind::TextRun:
            BlitterOf(this).TextRun(op.font, text.c_str(), op.percent, op.x, op.y, false, op.colour);
            break;
        case kivDrawOp::Kind::Justified:
            BlitterOf(this).JustifiedText(op.font, text.c_str(), op.x, op.y, op.width, op.colour, false);
            break;
        case kivDrawOp::Kind::Pixels:
            BlitterOf(this).Pixels(op.x, op.y, op.width, op.rect.bottom - op.rect.top, op.percent,
                                   reinterpret_cast<const uint32_t*>(data), op.width * 4);
            break;
    }
}
