/*
 * Turns raw screen commands into calls that say what appears and where. Hear works out the
 * rectangle a command covers, drops empty ones and calls the matching On method; only the two text
 * kinds leave the switch, to be measured below it. Fills, lines and texts are tested against the
 * clip, while pictures are told with their full extent. The structures for pictures, lines and
 * texts refer to the command's tag, so a watcher must copy what it wants to keep after the call.
 */
#include "engine/kivDrawWatcher.h"

#include <algorithm>
#include <cstring>

#include "engine/kivBatchItem.h"
#include "engine/kivBlitter.h"
#include "engine/kivFont.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "engine/kivSurface.h"

// A new kind of command is a compile error in the switch here until it has its case.
#pragma GCC diagnostic error "-Wswitch"
#pragma GCC diagnostic error "-Wswitch-enum"

namespace {

using Kind = kivDrawCall::Kind;

using kivrect::Empty;
using kivrect::Meet;

kivRect ExtentAt(const kivRect& rect, int x, int y) {
    return kivRect{x, y, x + rect.right - rect.left, y + rect.bottom - rect.top};
}

// Where a scaled picture lands, as the blitter places it.
kivRect ScaledExtent(const kivRect& rect, int x, int y, int percent, bool centred) {
    const float s = static_cast<float>(percent) / 100.0f;
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // Adding a half rounds to the nearest pixel: a width of 101 at 50 percent is 50.5 and becomes
    // 51.
    const int ws = static_cast<int>(static_cast<float>(w) * s + 0.5f);
    const int hs = static_cast<int>(static_cast<float>(h) * s + 0.5f);
    if (centred) {
        // Half the growth goes to each side. A width of 100 at 150 percent moves 25 to the left;
        // at 50 percent the difference is negative and it moves 25 to the right.
        x -= (ws - w) / 2;
        y -= (hs - h) / 2;
    }
    return kivRect{x, y, x + ws, y + hs};
}

// A tinted picture is told at its own size for a scale of 1 or more and is never told as enlarged.
// Below that the scale is turned into a whole percentage, so 0.5 is placed as 50 percent from the
// same top left corner.
kivRect TintedExtent(const kivDrawCall& c) {
    return c.scale >= 1.0f ? ExtentAt(c.source, c.x, c.y)
                           : ScaledExtent(c.source, c.x, c.y, static_cast<int>(c.scale * 100.0f), false);
}

}  // namespace

void kivDrawWatcher::Hear(kivScreen& screen, const kivDrawCommand& c) {
    kivTextKind kind = kivTextKind::Plain;
    switch (c.kind) {
        case Kind::Picture:
            if (c.surface && !Empty(c.source))
                OnPicture(&screen, kivPictureDraw{c.surface, c.source, ExtentAt(c.source, c.x, c.y), c.alpha, false, c.tag});
            return;
        case Kind::Scaled:
            if (c.surface && !Empty(c.source))
                OnPicture(&screen, kivPictureDraw{c.surface, c.source, ScaledExtent(c.source, c.x, c.y, c.percent, c.centred),
                                                  c.alpha, false, c.tag});
            return;
        case Kind::Tinted:
            if (c.surface && !Empty(c.source))
                OnPicture(&screen, kivPictureDraw{c.surface, c.source, TintedExtent(c), c.alpha, true, c.tag});
            return;
        case Kind::Batch: {
            if (!c.surface) return;
            const kivRect whole{0, 0, c.surface->GetWidth(), c.surface->GetHeight()};
            if (Empty(whole)) return;
            const auto* items = static_cast<const kivBatchItem*>(c.data);
            // The number of items comes from the byte count, so a batch of 0 bytes tells nothing.
            for (uint32_t i = 0; i < c.bytes / sizeof(kivBatchItem); ++i)
                OnPicture(&screen, kivPictureDraw{c.surface, whole,
                                                  ScaledExtent(whole, items[i].x, items[i].y, items[i].percent,
                                                               items[i].centred),
                                                  items[i].alpha, false, c.tag});
            return;
        }
        case Kind::Fill: {
            const kivRect box = Meet(c.area, c.clip);
            // The top byte of the colour is its alpha: 0x80 is 128 and is told as about 0.5.
            if (!Empty(box)) OnFill(&screen, box, static_cast<float>(c.colour >> 24) / 255.0f);
            return;
        }
        case Kind::Line:
        case Kind::Outline: {
            const bool outline = c.kind == Kind::Outline;
            const int x0 = outline ? c.area.left : c.x, y0 = outline ? c.area.top : c.y;
            const int x1 = outline ? c.area.right : c.x1, y1 = outline ? c.area.bottom : c.y1;
            // The ends may come in either order, hence min and max. Both end pixels belong to the
            // line, so the far edges get one more: from 10,5 to 20,5 the extent is 10,5 to 21,6,
            // and even a level line is not empty.
            const kivRect extent{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
            if (!Empty(Meet(extent, c.clip))) OnLine(&screen, kivLineDraw{x0, y0, x1, y1, outline, extent, c.colour, c.tag});
            return;
        }
        case Kind::Text:
            break;
        case Kind::Justified:
            kind = kivTextKind::Justified;
            break;
        case Kind::Pixels:
        case Kind::Layer:
        case Kind::Custom:
            return;
    }
    const char* text = static_cast<const char*>(c.data);
    const int length = static_cast<int>(c.bytes);
    // Told before the checks below, so that a field without text is heard too; a null text is
    // passed on as an empty string of length 0.
    if (c.tag.role == kivDrawRole::FieldText) OnField(&screen, c.tag, text ? text : "", text ? length : 0);
    if (!c.font || !text || length <= 0) return;
    int width = 0, height = 0;
    if (kind == kivTextKind::Plain) {
        width = c.font->GetTextWidth(text, 1.0f);
        height = c.font->GetTextHeight(text);
    } else {
        width = c.width;
        // The height depends on where the lines break within c.width, so it is taken from the
        // blitter and not from the font.
        height = kivBlitter(screen.GetSurface(), c.clip).JustifiedText(c.font, text, c.x, c.y, c.width, c.colour, true);
    }
    if (width <= 0 || height <= 0) return;
    const kivRect extent{c.x, c.y, c.x + width, c.y + height};
    const kivRect box = Meet(extent, c.clip);
    if (Empty(box)) return;
    const uint32_t colour = (c.colour >> 24) == 0 ? 0xFFFFFFFFu : c.colour;
    OnText(&screen, kivTextDraw{text, length, box, extent, colour, c.font, kind, c.x, c.y,
                                kind == kivTextKind::Justified ? c.width : 0, c.tag});
}
