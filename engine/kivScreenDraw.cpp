// The screen's drawing calls. Each makes one command and hands it to Submit, the one way
// into drawing: those listening hear it, then the recording layer cache keeps it or
// DrawCommand hands the pixel work to kivBlitter over the target and its clip.
#include <cstring>

#include "engine/kivBlitter.h"
#include "engine/kivDrawListener.h"
#include "engine/kivFont.h"
#include "engine/kivImage.h"
#include "engine/kivLayerCache.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"

// A new kind of command is a compile error in every switch here until it has its case.
#pragma GCC diagnostic error "-Wswitch"
#pragma GCC diagnostic error "-Wswitch-enum"

namespace {

using Kind = kivDrawCall::Kind;

// Dereferences the image without a check, so callers test it for null first. The right and bottom
// edges are the size itself: a picture 32 wide runs from 0 to 32, its last column being 31.
kivRect WholeImage(const kivImage* image) { return kivRect{0, 0, image->GetWidth(), image->GetHeight()}; }

float PercentScale(int percent) { return static_cast<float>(percent) / 100.0f; }

// A command of its kind placed at (x, y): where a picture or a text goes, a line's first end.
kivDrawCommand At(Kind kind, int x, int y) {
    kivDrawCommand c;
    c.kind = kind;
    c.x = x, c.y = y;
    return c;
}

// The surface may be null here; that is tested later, when the command is drawn or recorded. The
// clip is left alone because Submit puts it in.
kivDrawCommand PictureCommand(Kind kind, kivSurface* surface, const kivRect& source, int x, int y, float alpha) {
    kivDrawCommand c = At(kind, x, y);
    c.surface = surface, c.source = source, c.alpha = alpha;
    return c;
}

// At its own size a picture takes the unscaled paths; centring then moves it by nothing.
kivDrawCommand ScaledCommand(kivSurface* surface, const kivRect& rect, int x, int y, float alpha, int percent,
                             float scale, bool centred) {
    // Both tests are needed because DrawCellZoomed cuts its factor down to a whole percent: a
    // factor of 1.004 gives percent 100 but scale 1.004, and must still be drawn scaled.
    if (percent == 100 && scale == 1.0f) return PictureCommand(Kind::Picture, surface, rect, x, y, alpha);
    kivDrawCommand c = PictureCommand(Kind::Scaled, surface, rect, x, y, alpha);
    c.percent = percent, c.scale = scale, c.centred = centred;
    return c;
}

// One item of a batch: the call DrawImageAlphaScaled makes of it.
kivDrawCommand ItemCommand(kivSurface* picture, const kivBatchItem& item) {
    // The percent decides the kind, so an item is a Picture at 100 and a Scaled otherwise, but
    // never a Batch again. DrawCommand relies on this when it calls itself for each item.
    return ScaledCommand(picture, {0, 0, picture->GetWidth(), picture->GetHeight()}, item.x, item.y, item.alpha,
                         item.percent, PercentScale(item.percent), item.centred);
}

const kivBatchItem* BatchItems(const void* data) { return static_cast<const kivBatchItem*>(data); }
// The count is not stored in the command but worked back from its bytes. DrawImageBatch sets them
// to count times the item size, so the division leaves no remainder.
int BatchCount(uint32_t bytes) { return static_cast<int>(bytes / sizeof(kivBatchItem)); }

// Chooses the kinds that Submit may mark as held in a box. The kinds are spelled out with no
// default, so that the warnings raised to errors above catch one that is left out.
bool IsPicture(Kind kind) {
    switch (kind) {
        case Kind::Picture:
        case Kind::Scaled:
        case Kind::Tinted:
        case Kind::Batch:
            return true;
        case Kind::Fill:
        case Kind::Line:
        case Kind::Outline:
        case Kind::Text:
        case Kind::Justified:
        case Kind::Pixels:
        case Kind::Layer:
        case Kind::Custom:
            return false;
    }
    return false;
}

// The command only points at the caller's characters, so they must stay alive until it has been
// submitted. The length leaves out the closing zero.
kivDrawCommand MakeText(Kind kind, const char* text, int length, int x, int y, uint32_t colour, kivFont* font) {
    kivDrawCommand c = At(kind, x, y);
    c.font = font, c.colour = colour;
    c.data = text, c.bytes = static_cast<uint32_t>(length);
    return c;
}

// Goes through DrawImage and so through Submit: the cursor obeys the current clip, and while a
// recorder is set it is recorded like other pictures.
void PaintCursor(kivScreen* screen, kivImage* image, int x, int y) { screen->DrawImage(image, x, y); }

// The screen draws its cursor through the image code; registering here keeps the
// screen free of image drawing.
[[maybe_unused]] const bool g_cursorPainterRegistered = (kivScreen::SetCursorPainter(&PaintCursor), true);

// The rectangle is taken by value because clipping changes it together with x and y; what follows
// must use the changed values. A missing surface, or one without pixels, draws nothing.
void DrawUnscaled(const kivBlitter& blitter, kivSurface* surface, kivRect rect, int x, int y, float alpha) {
    SDL_Surface* source = surface ? surface->PixelsToDraw() : nullptr;
    if (!source || !blitter.ClipUnscaled(&rect, &x, &y)) return;
    // At full opacity: sprites through their runs, opaque tiles as plain row copies; SDL
    // draws only what neither can.
    const kivSpanTable* spans = surface->GetSpans();
    // A cell of a wide sheet is read where its rows lie together.
    kivRect inColumn = rect;
    // The lookup gets a copy because it may rewrite the rectangle to suit the column pixels. When
    // it finds nothing, the paths below still need the untouched rectangle, which refers to the
    // whole sheet.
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

// Clipping works from the whole percent and the blit from the exact scale, which differ for a
// zoomed cell: a factor of 1.256 is clipped as 125 and drawn at 1.256. Clipping may also change
// the centred flag, so the blit gets the local copy and not the command's.
void DrawScaled(const kivBlitter& blitter, const kivDrawCall& c) {
    SDL_Surface* source = c.surface ? c.surface->PixelsToDraw() : nullptr;
    kivRect rect = c.source;
    int x = c.x, y = c.y;
    bool centred = c.centred;
    if (source && blitter.ClipScaled(&rect, &x, &y, c.percent, &centred))
        blitter.Blit(source, rect, x, y, c.alpha, c.scale, centred);
}

// Right and bottom are used as coordinates of the lines themselves: {0, 0, 10, 5} has its right
// side at x = 10. Outlining a picture 10 wide by its whole rectangle therefore puts that side one
// column past its last pixel.
void DrawOutline(const kivBlitter& blitter, const kivRect& r, uint32_t colour) {
    blitter.Line(r.left, r.top, r.right, r.top, colour);
    blitter.Line(r.right, r.top, r.right, r.bottom, colour);
    blitter.Line(r.right, r.bottom, r.left, r.bottom, colour);
    blitter.Line(r.left, r.bottom, r.left, r.top, colour);
}

}  // namespace

// Static and free of the screen's state: target, clip and window all come from the caller. The
// data is passed apart from the command because a kept command's bytes lie in the cache, as Replay
// shows. The command's own clip is used only by the Custom case.
int kivScreen::DrawCommand(SDL_Surface* target, const kivRect& clip, const kivRect* window, const kivDrawCall& c,
                           const void* data, uint32_t bytes, int pitch) {
    kivBlitter blitter(target, clip);
    if (window) blitter.SetWriteWindow(*window);
    const char* text = static_cast<const char*>(data);
    switch (c.kind) {
        case Kind::Picture:
            DrawUnscaled(blitter, c.surface, c.source, c.x, c.y, c.alpha);
            break;
        case Kind::Scaled:
            DrawScaled(blitter, c);
            break;
        case Kind::Tinted:
            if (SDL_Surface* source = c.surface ? c.surface->PixelsToDraw() : nullptr)
                blitter.BlitTinted(source, c.source, c.x, c.y, c.colour, c.alpha, c.scale);
            break;
        case Kind::Batch:
            if (!c.surface) break;
            // DrawBatch takes no window and builds a blitter of its own, so it would write outside
            // one. With a window set, the items go one by one through this function, whose blitter
            // knows the window.
            if (!window) {
                DrawBatch(target, clip, c.surface, BatchItems(data), BatchCount(bytes));
                break;
            }
            for (int i = 0; i < BatchCount(bytes); ++i)
                DrawCommand(target, clip, window, ItemCommand(c.surface, BatchItems(data)[i]), nullptr, 0);
            break;
        case Kind::Fill:
            blitter.Fill(c.area, c.colour);
            break;
        case Kind::Line:
            blitter.Line(c.x, c.y, c.x1, c.y1, c.colour);
            break;
        case Kind::Outline:
            DrawOutline(blitter, c.area, c.colour);
            break;
        case Kind::Text:
            return blitter.TextRun(c.font, text, static_cast<int>(bytes), c.x, c.y, false, c.colour);
        // No length is passed on, so the text is read up to its zero; whoever keeps a copy of the
        // bytes has to supply that zero too.
        case Kind::Justified:  // the bytes end in a zero
            return blitter.JustifiedText(c.font, text, c.x, c.y, c.width, c.colour, false);
        case Kind::Pixels: {
            const int width = c.area.right - c.area.left;
            // Without a pitch the rows are taken as packed: a block 20 wide steps 80 bytes. Replay
            // passes no pitch, so kept pixels must be packed this way.
            blitter.Pixels(c.area.left, c.area.top, width, c.area.bottom - c.area.top,
                           static_cast<const uint32_t*>(data), pitch ? pitch : width * 4);
            break;
        }
        case Kind::Layer: {
            // One rectangle serves as both source and destination: the layer shares the target's
            // coordinates, so its pixel (100, 50) lands on the target's (100, 50).
            kivRect rect = c.area;
            int x = rect.left, y = rect.top;
            if (blitter.ClipUnscaled(&rect, &x, &y)) blitter.BlitOpaque(c.layer, rect, x, y);
            break;
        }
        case Kind::Custom:
            // The painter gets two clips, first the one the command was made under, then the one
            // it is drawn under now. It works on the surface directly, without the blitter, hence
            // the test of the target.
            if (target) c.custom->draw(target, c.clip, clip, static_cast<const uint8_t*>(data), bytes);
            break;
    }
    return -1;
}

// Works on its own copy of the command and overwrites any clip the caller set with the screen's
// current one. Clip and tag are settled before the listeners are told, so they hear the command as
// it will be drawn or kept.
int kivScreen::Submit(kivDrawCommand c) {
    c.clip = m_state.clip;
    // Only a tag still Plain is replaced, so a picture whose maker gave it a role keeps that role
    // and its box even inside a kivPicturesHeldIn scope.
    if (m_heldIn && IsPicture(c.kind) && c.tag.role == kivDrawRole::Plain) {
        c.tag.role = kivDrawRole::Held;
        c.tag.box = *m_heldIn;
    }
    // Comes before the recorder is looked at, so a call is heard once, when it is made, whichever
    // way it goes; Replay bypasses Submit and is not heard again. Commands dropped further down
    // are heard too.
    if (kivDrawListener::AnyoneListens()) kivDrawListener::TellAll(*this, c);
    if (!m_recorder) return DrawCommand(m_state.surface, c.clip, GetWriteWindow(), c, c.data, c.bytes, c.pitch);
    // What cannot draw is not kept; a picture kept is used now, so its pixels stay.
    switch (c.kind) {
        case Kind::Picture:
        case Kind::Scaled:
        case Kind::Tinted:
            if (!c.surface) return -1;
            c.surface->PixelsToDraw();
            break;
        case Kind::Batch:  // kept as its draws, so that each is compared with the last frame's on its own
            if (!c.surface) return -1;
            c.surface->PixelsToDraw();
            for (int i = 0; i < BatchCount(c.bytes); ++i) {
                kivDrawCommand item = ItemCommand(c.surface, BatchItems(c.data)[i]);
                // ItemCommand starts a fresh command, so the batch's clip and tag must be carried
                // over to each item. Listeners heard one batch, while the recorder gets one entry
                // per item.
                item.clip = c.clip, item.tag = c.tag;
                m_recorder->Record(item);
            }
            return -1;
        case Kind::Text:
        case Kind::Justified:
            if (!c.font || !c.data) return -1;
            break;
        case Kind::Pixels:  // a pitch of 0 is rows packed, as the blitter reads them
            // A given pitch must cover a full row: for 20 pixels that is 80 bytes, so 64 is
            // refused, and so is a negative one.
            if (!c.data || kivrect::Empty(c.area) || (c.pitch != 0 && c.pitch < (c.area.right - c.area.left) * 4))
                return -1;
            break;
        case Kind::Fill:
        case Kind::Line:
        case Kind::Outline:
        case Kind::Layer:
        case Kind::Custom:
            break;
    }
    m_recorder->Record(c);
    return -1;
}

// Draws under the screen's present clip and write window, not under the clip stored in the
// command, so the caller sets both beforehand.
void kivScreen::Replay(const kivDrawOp& op, const uint8_t* data) {
    DrawCommand(m_state.surface, m_state.clip, GetWriteWindow(), op, data, op.dataLength);
}

void kivScreen::DrawImage(kivImage* image, int x, int y) { DrawImageAlpha(image, x, y, 1.0f); }

void kivScreen::DrawImageAlpha(kivImage* image, int x, int y, float alpha) {
    if (image) DrawImageRect(image, x, y, WholeImage(image), alpha);
}

void kivScreen::DrawImageRect(kivImage* image, int x, int y, const kivRect& source, float alpha) {
    if (image) Submit(PictureCommand(Kind::Picture, image->GetSurface(), source, x, y, alpha));
}

namespace {

kivDrawCommand GridCellCommand(kivImageGrid* grid, int x, int y, int row, int column) {
    kivRect rect;
    // Has to be a statement of its own ahead of GetSurface. As arguments of one call their order
    // would be unspecified, and the surface could be that of the previously selected file. Note
    // that column comes before row here.
    grid->GetCellRectAt(column, row, &rect);  // selects the source file of a stitched grid
    return PictureCommand(Kind::Picture, grid->GetSurface(), rect, x, y, 1.0f);
}

}  // namespace

kivDrawCommand kivScreen::CellCommand(kivImageGrid* grid, int x, int y, int cell) {
    // Without a grid the result is a picture with no surface, which a control can still tag and
    // submit: nothing is drawn, and a recorder is not given it.
    if (!grid) return PictureCommand(Kind::Picture, nullptr, {0, 0, 0, 0}, x, y, 1.0f);
    // Cells are numbered row by row: in a grid of 4 columns, cell 7 is row 1, column 3. The grid
    // must have at least one column, or this divides by zero.
    return GridCellCommand(grid, x, y, cell / grid->GetColumns(), cell % grid->GetColumns());
}

void kivScreen::DrawGridCell(kivImageGrid* grid, int x, int y, int row, int column) {
    if (grid) Submit(GridCellCommand(grid, x, y, row, column));
}

void kivScreen::DrawCell(kivImageGrid* grid, int x, int y, int cell) {
    if (grid) Submit(CellCommand(grid, x, y, cell));
}

namespace {

kivRect CellRect(kivImageGrid* grid, int cell) {
    kivRect rect;
    grid->GetCellRect(cell, &rect);
    return rect;
}

}  // namespace

void kivScreen::DrawCellAlpha(kivImageGrid* grid, int x, int y, int cell, float alpha) {
    if (!grid) return;
    const kivRect rect = CellRect(grid, cell);
    Submit(PictureCommand(Kind::Picture, grid->GetSurface(), rect, x, y, alpha));
}

void kivScreen::DrawImageScaled(kivImage* image, int x, int y, int percent, bool centred) {
    DrawImageAlphaScaled(image, x, y, 1.0f, percent, centred);
}

void kivScreen::DrawImageAlphaScaled(kivImage* image, int x, int y, float alpha, int percent, bool centred) {
    if (image)
        Submit(ScaledCommand(image->GetSurface(), WholeImage(image), x, y, alpha, percent, PercentScale(percent),
                             centred));
}

void kivScreen::DrawGridCellScaled(kivImageGrid* grid, int x, int y, int row, int column, int percent,
                                   bool centred) {
    if (!grid) return;
    kivRect rect;
    // Keeps the order of GridCellCommand: first the rectangle, then the surface it belongs to.
    grid->GetCellRectAt(column, row, &rect);
    Submit(ScaledCommand(grid->GetSurface(), rect, x, y, 1.0f, percent, PercentScale(percent), centred));
}

void kivScreen::DrawGridCellAlphaScaled(kivImageGrid* grid, int x, int y, int row, int column, float alpha,
                                        int percent, bool centred) {
    // The reverse of the split in CellCommand: row 1, column 3 of 4 columns is cell 7. A column
    // beyond the last is not refused but runs on into the next row, so row 1, column 5 becomes
    // cell 9.
    if (grid) DrawCellAlphaScaled(grid, x, y, row * grid->GetColumns() + column, alpha, percent, centred);
}

void kivScreen::DrawCellScaled(kivImageGrid* grid, int x, int y, int cell, int percent, bool centred) {
    DrawCellAlphaScaled(grid, x, y, cell, 1.0f, percent, centred);
}

void kivScreen::DrawCellAlphaScaled(kivImageGrid* grid, int x, int y, int cell, float alpha, int percent,
                                    bool centred) {
    if (!grid) return;
    const kivRect rect = CellRect(grid, cell);
    Submit(ScaledCommand(grid->GetSurface(), rect, x, y, alpha, percent, PercentScale(percent), centred));
}

void kivScreen::DrawCellZoomed(kivImageGrid* grid, int x, int y, int cell, float alpha, float factor,
                               bool centred) {
    if (!grid) return;
    const kivRect rect = CellRect(grid, cell);
    // The percent is cut, not rounded, so 0.756 gives 75; the exact factor travels beside it as
    // the scale.
    Submit(ScaledCommand(grid->GetSurface(), rect, x, y, alpha, static_cast<int>(factor * 100.0f), factor, centred));
}

namespace {

kivDrawCommand TintedCommand(kivSurface* surface, const kivRect& source, int x, int y, uint32_t tint, float alpha,
                             float scale) {
    // Tinting has no separate unscaled kind and no percent: the command stays Tinted even at scale
    // 1, and the scale alone gives its size.
    kivDrawCommand c = PictureCommand(Kind::Tinted, surface, source, x, y, alpha);
    c.colour = tint, c.scale = scale;
    return c;
}

}  // namespace

void kivScreen::DrawImageTinted(kivImage* image, int x, int y, uint32_t tint, float alpha, float scale) {
    if (image) Submit(TintedCommand(image->GetSurface(), WholeImage(image), x, y, tint, alpha, scale));
}

void kivScreen::DrawCellTinted(kivImageGrid* grid, int x, int y, int cell, uint32_t tint, float alpha,
                               float scale) {
    if (!grid) return;
    const kivRect rect = CellRect(grid, cell);
    Submit(TintedCommand(grid->GetSurface(), rect, x, y, tint, alpha, scale));
}

void kivScreen::FillRect(const kivRect& rect, float r, float g, float b, float a) {
    FillRectColour(rect, kivBlitter::PackColour(r, g, b, a));
}

void kivScreen::FillRectColour(const kivRect& rect, uint32_t colour) {
    kivDrawCommand c;
    c.kind = Kind::Fill;
    c.area = rect;
    c.colour = colour;
    Submit(c);
}

kivDrawCommand kivScreen::LineCommand(int x0, int y0, int x1, int y1, uint32_t colour) {
    kivDrawCommand c = At(Kind::Line, x0, y0);
    c.x1 = x1, c.y1 = y1;
    c.colour = colour;
    return c;
}

void kivScreen::DrawLineColour(int x0, int y0, int x1, int y1, uint32_t colour) {
    Submit(LineCommand(x0, y0, x1, y1, colour));
}

void kivScreen::DrawRectOutline(const kivRect& rect, uint32_t colour) {
    kivDrawCommand c;
    c.kind = Kind::Outline;
    c.area = rect;
    c.colour = colour;
    Submit(c);
}

void kivScreen::DrawPixels(int x, int y, int width, int height, const uint32_t* pixels, int pitch) {
    kivDrawCommand c;
    c.kind = Kind::Pixels;
    c.area = {x, y, x + width, y + height};
    c.data = pixels, c.pitch = pitch;
    // Counts the pixels as if packed, whatever the pitch: 20 by 10 is 800 bytes. The test keeps
    // negative sizes out of the unsigned product, where -4 by -5 would come out as a plausible 80.
    c.bytes = width > 0 && height > 0 ? static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4 : 0;
    Submit(c);
}

void kivScreen::DrawCustom(const kivCustomDraw* custom, const kivRect& reach, const void* data, uint32_t bytes) {
    // Refused here because DrawCommand calls through this pointer without testing it.
    if (!custom) return;
    kivDrawCommand c;
    c.kind = Kind::Custom;
    c.custom = custom, c.area = reach;
    c.data = data, c.bytes = bytes;
    Submit(c);
}

// The default font is looked up when the command is made, so a later SetDefaultFont does not
// change it. A null text gets length 0 because strlen may not be given null.
kivDrawCommand kivScreen::TextCommand(const char* text, int x, int y, uint32_t colour, kivFont* font) const {
    return MakeText(Kind::Text, text, text ? static_cast<int>(std::strlen(text)) : 0, x, y, colour,
                         font ? font : GetDefaultFont());
}

void kivScreen::DrawText(const char* text, int x, int y, uint32_t colour, kivFont* font) {
    Submit(TextCommand(text, x, y, colour, font));
}

void kivScreen::DrawTextRight(const char* text, int x, int y, uint32_t colour, kivFont* font) {
    if (!font) font = GetDefaultFont();
    // Here x is the right end: a text 40 wide placed at 100 starts at 60. The font that measured
    // the text is passed on so that the same one draws it; with no font at all nothing is drawn.
    if (font) DrawText(text, x - font->GetTextWidth(text, 1.0f), y, colour, font);
}

// The text tells what it is centred on: a line, as wide as a point.
void kivScreen::DrawTextCentred(const char* text, int x, int y, uint32_t colour, kivFont* font) {
    if (!font) font = GetDefaultFont();
    if (!font) return;
    // Halving drops the remainder: a text 41 wide centred on 100 starts at 80.
    kivDrawCommand c = TextCommand(text, x - font->GetTextWidth(text, 1.0f) / 2, y, colour, font);
    c.tag.role = kivDrawRole::Centred;
    c.tag.box = {x, y, x, y};
    Submit(c);
}

int kivScreen::DrawJustifiedText(const char* text, int x, int y, int width, uint32_t colour, kivFont* font,
                                 bool measureOnly) {
    if (!font) font = GetDefaultFont();
    // Measuring alone skips Submit, so listeners and the recorder learn nothing of it.
    if (!measureOnly && font && text) {
        kivDrawCommand c = MakeText(Kind::Justified, text, static_cast<int>(std::strlen(text)), x, y, colour, font);
        c.width = width;
        const int height = Submit(c);
        // Submit gives -1 when the paragraph was recorded instead of drawn. The caller still needs
        // a height, so control falls through to the measuring call below; a height of 0 counts as
        // an answer.
        if (height >= 0) return height;
    }
    // The last argument makes this measure without drawing. It also serves calls that lack a text
    // or a font.
    return kivBlitter(GetSurface(), GetClipRect()).JustifiedText(font, text, x, y, width, colour, true);
}
