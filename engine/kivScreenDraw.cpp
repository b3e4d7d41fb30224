// The screen's drawing calls: each looks up the picture's rectangle, clips it and hands
// the pixel work to kivBlitter over the screen surface and its clip rectangle.
#include <algorithm>
#include <cstring>

#include "engine/kivBlitter.h"
#include "engine/kivDrawWatcher.h"
#include "engine/kivFont.h"
#include "engine/kivImage.h"
#include "engine/kivLayerCache.h"
#include "engine/kivScreen.h"

namespace {

kivBlitter BlitterOf(kivScreen* screen) {
    kivBlitter blitter(screen->GetSurface(), screen->GetClipRect());
    if (const kivRect* window = screen->GetWriteWindow()) blitter.SetWriteWindow(*window);
    return blitter;
}

kivRect WholeImage(const kivImage* image) { return kivRect{0, 0, image->GetWidth(), image->GetHeight()}; }

float PercentScale(int percent) { return static_cast<float>(percent) / 100.0f; }

// Hands a call, made under the screen's clip, to the cache that records.
void Record(kivScreen* screen, kivDrawOp op, const void* data, uint32_t bytes) {
    op.clip = screen->GetClipRect();
    screen->GetRecorder()->Record(op, data, bytes);
}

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

// A recorded call drawn again later was told of when it was made.
bool g_replaying = false;

kivDrawWatcher* Watcher() { return g_replaying ? nullptr : kivDrawWatcher::Get(); }

void WatchPicture(kivScreen* screen, kivSurface* surface, const kivRect& rect, const kivRect& extent, float alpha,
                  bool tinted) {
    if (kivDrawWatcher* watcher = Watcher())
        if (surface && rect.right > rect.left && rect.bottom > rect.top)
            watcher->OnPicture(screen, kivPictureDraw{surface, rect, extent, alpha, tinted});
}

kivRect ExtentAt(const kivRect& rect, int x, int y) {
    return kivRect{x, y, x + rect.right - rect.left, y + rect.bottom - rect.top};
}

// Where a scaled picture lands, as the blitter places it.
kivRect ScaledExtent(const kivRect& rect, int x, int y, int percent, bool centred) {
    const float s = static_cast<float>(percent) / 100.0f;
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    const int ws = static_cast<int>(static_cast<float>(w) * s + 0.5f);
    const int hs = static_cast<int>(static_cast<float>(h) * s + 0.5f);
    if (centred) {
        x -= (ws - w) / 2;
        y -= (hs - h) / 2;
    }
    return kivRect{x, y, x + ws, y + hs};
}

void DrawUnscaledNow(kivScreen* screen, kivSurface* surface, kivRect rect, int x, int y, float alpha) {
    SDL_Surface* source = surface ? surface->PixelsToDraw() : nullptr;
    if (!source) return;
    kivBlitter blitter = BlitterOf(screen);
    if (!blitter.ClipUnscaled(&rect, &x, &y)) return;
    // At full opacity: sprites through their runs, opaque tiles as plain row copies; SDL
    // draws only what neither can.
    const kivSpanTable* spans = surface->GetSpans();
    // A cell of a wide sheet is read where its rows lie together.
    kivRect inColumn = rect;
    const kivSurface::CellColumns* cells = alpha >= 1.0f && spans ? surface->InCellColumns(&inColumn) : nullptr;
    if (cells)
        blitter.BlitSpans(cells->pixels, *cells->spans, inColumn, x, y);
    else if (alpha >= 1.0f && spans)
        blitter.BlitSpans(source, *spans, rect, x, y);
    else if (alpha >= 1.0f)
        blitter.BlitOpaque(source, rect, x, y);
    else
        blitter.Blit(source, rect, x, y, alpha, 1.0f, false);
}

void DrawUnscaled(kivScreen* screen, kivSurface* surface, const kivRect& rect, int x, int y, float alpha) {
    WatchPicture(screen, surface, rect, ExtentAt(rect, x, y), alpha, false);
    screen->Tee([&] { DrawUnscaledNow(screen, surface, rect, x, y, alpha); });
    if (screen->GetRecorder()) {
        if (!surface) return;
        surface->PixelsToDraw();  // used now: kept, or brought back
        Record(screen, PictureOp(kivDrawOp::Kind::Picture, surface, rect, x, y, alpha), nullptr, 0);
        return;
    }
    DrawUnscaledNow(screen, surface, rect, x, y, alpha);
}

void DrawScaledNow(kivScreen* screen, kivSurface* surface, kivRect rect, int x, int y, float alpha, int percent,
                   float scale, bool centred) {
    SDL_Surface* source = surface ? surface->PixelsToDraw() : nullptr;
    if (!source) return;
    kivBlitter blitter = BlitterOf(screen);
    if (blitter.ClipScaled(&rect, &x, &y, percent, &centred)) blitter.Blit(source, rect, x, y, alpha, scale, centred);
}

// At its own size a picture takes the unscaled paths; centring then moves it by nothing.
void DrawScaled(kivScreen* screen, kivSurface* surface, const kivRect& rect, int x, int y, float alpha, int percent,
                float scale, bool centred) {
    if (percent == 100 && scale == 1.0f) {
        DrawUnscaled(screen, surface, rect, x, y, alpha);
        return;
    }
    WatchPicture(screen, surface, rect, ScaledExtent(rect, x, y, percent, centred), alpha, false);
    screen->Tee([&] { DrawScaledNow(screen, surface, rect, x, y, alpha, percent, scale, centred); });
    if (screen->GetRecorder()) {
        if (!surface) return;
        surface->PixelsToDraw();  // used now: kept, or brought back
        kivDrawOp op = PictureOp(kivDrawOp::Kind::Scaled, surface, rect, x, y, alpha);
        op.percent = percent;
        op.scale = scale;
        op.centred = centred;
        Record(screen, op, nullptr, 0);
        return;
    }
    DrawScaledNow(screen, surface, rect, x, y, alpha, percent, scale, centred);
}

void PaintCursor(kivScreen* screen, kivImage* image, int x, int y) { screen->DrawImage(image, x, y); }

// The screen draws its cursor through the image code; registering here keeps the
// screen free of image drawing.
[[maybe_unused]] const bool g_cursorPainterRegistered = (kivScreen::SetCursorPainter(&PaintCursor), true);

kivRect CutToClip(kivScreen* screen, const kivRect& r) {
    const kivRect& clip = screen->GetClipRect();
    return kivRect{std::max(r.left, clip.left), std::max(r.top, clip.top), std::min(r.right, clip.right),
                   std::min(r.bottom, clip.bottom)};
}

// The call as a watcher hears it; the extent, width and height come from the caller.
struct TextCall {
    kivTextKind kind;
    const char* text;
    int length;
    int x, y, width, height;
    int setWidth;  // a justified text's width
};

// Tells the watcher, if any, what a text draw is about to cover.
void WatchText(kivScreen* screen, kivFont* font, const TextCall& call, uint32_t colour) {
    kivDrawWatcher* watcher = Watcher();
    if (!watcher || !font || !call.text || call.length <= 0 || call.width <= 0 || call.height <= 0) return;
    const kivRect extent{call.x, call.y, call.x + call.width, call.y + call.height};
    const kivRect box = CutToClip(screen, extent);
    if (box.left >= box.right || box.top >= box.bottom) return;
    if ((colour >> 24) == 0) colour = 0xFFFFFFFFu;
    watcher->OnText(screen, kivTextDraw{call.text, call.length, box, extent, colour, font, call.kind, call.x, call.y,
                                        call.setWidth});
}

void WatchFill(kivScreen* screen, const kivRect& rect, float alpha) {
    kivDrawWatcher* watcher = Watcher();
    if (!watcher) return;
    const kivRect box = CutToClip(screen, rect);
    if (box.left < box.right && box.top < box.bottom) watcher->OnFill(screen, box, alpha);
}

}  // namespace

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

void DrawTintedNow(kivScreen* screen, kivSurface* surface, const kivRect& rect, int x, int y, uint32_t tint,
                   float alpha, float scale) {
    SDL_Surface* source = surface ? surface->PixelsToDraw() : nullptr;
    if (source) BlitterOf(screen).BlitTinted(source, rect, x, y, tint, alpha, scale);
}

void DrawTinted(kivScreen* screen, kivSurface* surface, const kivRect& rect, int x, int y, uint32_t tint, float alpha,
                float scale) {
    WatchPicture(screen, surface, rect,
                 scale >= 1.0f ? ExtentAt(rect, x, y) : ScaledExtent(rect, x, y, static_cast<int>(scale * 100.0f), false),
                 alpha, true);
    screen->Tee([&] { DrawTintedNow(screen, surface, rect, x, y, tint, alpha, scale); });
    if (screen->GetRecorder()) {
        if (!surface) return;
        surface->PixelsToDraw();  // used now: kept, or brought back
        kivDrawOp op = PictureOp(kivDrawOp::Kind::Tinted, surface, rect, x, y, alpha);
        op.colour = tint;
        op.scale = scale;
        Record(screen, op, nullptr, 0);
        return;
    }
    DrawTintedNow(screen, surface, rect, x, y, tint, alpha, scale);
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
    WatchFill(this, rect, a);
    Tee([&] { BlitterOf(this).Fill(rect, r, g, b, a); });
    if (m_recorder) {
        kivDrawOp op;
        op.kind = kivDrawOp::Kind::Fill;
        op.rect = rect;
        op.r = r, op.g = g, op.b = b, op.a = a;
        Record(this, op, nullptr, 0);
        return;
    }
    BlitterOf(this).Fill(rect, r, g, b, a);
}

void kivScreen::FillRectColour(const kivRect& rect, uint32_t colour) {
    FillRect(rect, (colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f,
                         ((colour >> 16) & 0xFF) / 255.0f, (colour >> 24) / 255.0f);
}

void kivScreen::DrawLine(int x0, int y0, int x1, int y1, float r, float g, float b, float a) {
    Tee([&] { BlitterOf(this).Line(x0, y0, x1, y1, r, g, b, a); });
    if (m_recorder) {
        kivDrawOp op;
        op.kind = kivDrawOp::Kind::Line;
        op.x = x0, op.y = y0, op.x1 = x1, op.y1 = y1;
        op.r = r, op.g = g, op.b = b, op.a = a;
        Record(this, op, nullptr, 0);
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
    Tee([&] { BlitterOf(this).FadingLine(x0, y0, x1, y1, colour, startAlpha, endAlpha); });
    if (m_recorder) {
        kivDrawOp op;
        op.kind = kivDrawOp::Kind::FadingLine;
        op.x = x0, op.y = y0, op.x1 = x1, op.y1 = y1;
        op.colour = colour;
        op.alpha = startAlpha;
        op.scale = endAlpha;
        Record(this, op, nullptr, 0);
        return;
    }
    BlitterOf(this).FadingLine(x0, y0, x1, y1, colour, startAlpha, endAlpha);
}

void kivScreen::DrawPixels(int x, int y, int width, int height, int reserved, const uint32_t* pixels, int pitch) {
    Tee([&] { BlitterOf(this).Pixels(x, y, width, height, reserved, pixels, pitch); });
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
        Record(this, op, packed.data(), static_cast<uint32_t>(packed.size() * 4));
        return;
    }
    BlitterOf(this).Pixels(x, y, width, height, reserved, pixels, pitch);
}

void kivScreen::DrawCustom(const kivCustomDraw* custom, const kivRect& reach, const void* data, uint32_t bytes) {
    if (!custom) return;
    auto draw = [&] {
        SDL_Surface* target = GetSurface();
        const kivRect& clip = GetClipRect();
        if (target) custom->draw(target, clip, clip, static_cast<const uint8_t*>(data), bytes);
    };
    Tee(draw);
    if (m_recorder) {
        kivDrawOp op;
        op.kind = kivDrawOp::Kind::Custom;
        op.custom = custom;
        op.rect = reach;
        Record(this, op, data, bytes);
        return;
    }
    draw();
}

void kivScreen::DrawText(const char* text, int x, int y, uint32_t colour, kivFont* font) {
    if (!font) font = GetDefaultFont();
    if (Watcher() && font && text) {
        const int length = static_cast<int>(std::strlen(text));
        WatchText(this, font,
                  TextCall{kivTextKind::Plain, text, length, x, y, font->GetTextWidth(text, 1.0f),
                           font->GetTextHeight(text), 0},
                  colour);
    }
    Tee([&] { BlitterOf(this).Text(font, text, x, y, colour); });
    if (m_recorder) {
        if (!font || !text) return;
        kivDrawOp op;
        op.kind = kivDrawOp::Kind::Text;
        op.font = font;
        op.x = x, op.y = y, op.colour = colour;
        Record(this, op, text, static_cast<uint32_t>(std::strlen(text)));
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
    if (!font) return;
    const kivHeldIn centred({x, y, x, y}, kivHold::Centred);
    DrawText(text, x - font->GetTextWidth(text, 1.0f) / 2, y, colour, font);
}

int kivScreen::DrawTextRun(const char* text, int count, int x, int y, bool measureOnly, uint32_t colour,
                           kivFont* font) {
    if (!font) font = GetDefaultFont();
    if (Watcher() && !measureOnly && font && text) {
        const int width = BlitterOf(this).TextRun(font, text, count, x, y, true, colour);
        int length = 0, lines = 1;
        for (; length < count && text[length]; ++length) lines += text[length] == '\n';
        WatchText(this, font,
                  TextCall{kivTextKind::Run, text, length, x, y, width, font->GetTextHeight(nullptr) * lines, 0},
                  colour);
    }
    if (!measureOnly) Tee([&] { BlitterOf(this).TextRun(font, text, count, x, y, false, colour); });
    if (m_recorder && !measureOnly && font && text) {
        int length = 0;
        while (length < count && text[length]) ++length;
        kivDrawOp op;
        op.kind = kivDrawOp::Kind::TextRun;
        op.font = font;
        op.x = x, op.y = y, op.colour = colour, op.percent = length;
        Record(this, op, text, static_cast<uint32_t>(length));
        measureOnly = true;  // the width is still told
    }
    return BlitterOf(this).TextRun(font, text, count, x, y, measureOnly, colour);
}

int kivScreen::DrawJustifiedText(const char* text, int x, int y, int width, uint32_t colour, kivFont* font,
                                 bool measureOnly) {
    if (!font) font = GetDefaultFont();
    if (Watcher() && !measureOnly && font && text) {
        const int height = BlitterOf(this).JustifiedText(font, text, x, y, width, colour, true);
        WatchText(this, font,
                  TextCall{kivTextKind::Justified, text, static_cast<int>(std::strlen(text)), x, y, width, height,
                           width},
                  colour);
    }
    if (!measureOnly) Tee([&] { BlitterOf(this).JustifiedText(font, text, x, y, width, colour, false); });
    if (m_recorder && !measureOnly && font && text) {
        kivDrawOp op;
        op.kind = kivDrawOp::Kind::Justified;
        op.font = font;
        op.x = x, op.y = y, op.width = width, op.colour = colour;
        Record(this, op, text, static_cast<uint32_t>(std::strlen(text)));
        measureOnly = true;  // the height is still told
    }
    return BlitterOf(this).JustifiedText(font, text, x, y, width, colour, measureOnly);
}

void kivScreen::Replay(const kivDrawOp& op, const uint8_t* data) {
    // Only the text calls' bytes are text; a copy of another call's bytes would be wasted.
    auto text = [&] { return std::string(reinterpret_cast<const char*>(data), op.dataLength); };
    g_replaying = true;
    switch (op.kind) {
        case kivDrawOp::Kind::Picture:
            DrawUnscaledNow(this, op.surface, op.rect, op.x, op.y, op.alpha);
            break;
        case kivDrawOp::Kind::Scaled:
            DrawScaledNow(this, op.surface, op.rect, op.x, op.y, op.alpha, op.percent, op.scale, op.centred);
            break;
        case kivDrawOp::Kind::Tinted:
            DrawTintedNow(this, op.surface, op.rect, op.x, op.y, op.colour, op.alpha, op.scale);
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
            BlitterOf(this).Text(op.font, text().c_str(), op.x, op.y, op.colour);
            break;
        case kivDrawOp::Kind::TextRun:
            BlitterOf(this).TextRun(op.font, text().c_str(), op.percent, op.x, op.y, false, op.colour);
            break;
        case kivDrawOp::Kind::Justified:
            BlitterOf(this).JustifiedText(op.font, text().c_str(), op.x, op.y, op.width, op.colour, false);
            break;
        case kivDrawOp::Kind::Pixels:
            BlitterOf(this).Pixels(op.x, op.y, op.width, op.rect.bottom - op.rect.top, op.percent,
                                   reinterpret_cast<const uint32_t*>(data), op.width * 4);
            break;
        case kivDrawOp::Kind::Layer: {
            kivBlitter blitter = BlitterOf(this);
            kivRect rect = op.rect;
            int x = rect.left, y = rect.top;
            if (blitter.ClipUnscaled(&rect, &x, &y)) blitter.BlitOpaque(op.layer, rect, x, y);
            break;
        }
        case kivDrawOp::Kind::Custom:
            if (GetSurface()) op.custom->draw(GetSurface(), op.clip, GetClipRect(), data, op.dataLength);
            break;
    }
    g_replaying = false;
}
