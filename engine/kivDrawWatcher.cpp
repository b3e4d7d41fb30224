#include "engine/kivDrawWatcher.h"

#include <algorithm>
#include <cstring>

#include "engine/kivBlitter.h"
#include "engine/kivFont.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"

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
    const int ws = static_cast<int>(static_cast<float>(w) * s + 0.5f);
    const int hs = static_cast<int>(static_cast<float>(h) * s + 0.5f);
    if (centred) {
        x -= (ws - w) / 2;
        y -= (hs - h) / 2;
    }
    return kivRect{x, y, x + ws, y + hs};
}

kivRect PictureExtent(const kivDrawCall& c) {
    if (c.kind == Kind::Picture) return ExtentAt(c.rect, c.x, c.y);
    if (c.kind == Kind::Scaled) return ScaledExtent(c.rect, c.x, c.y, c.percent, c.centred);
    return c.scale >= 1.0f ? ExtentAt(c.rect, c.x, c.y)
                           : ScaledExtent(c.rect, c.x, c.y, static_cast<int>(c.scale * 100.0f), false);
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

uint32_t LineColour(const kivDrawCall& c) {
    if (c.kind != Kind::Line) return c.colour;
    return static_cast<uint32_t>(Byte(c.r)) | static_cast<uint32_t>(Byte(c.g)) << 8 |
           static_cast<uint32_t>(Byte(c.b)) << 16 | static_cast<uint32_t>(Byte(c.a)) << 24;
}

}  // namespace

void kivDrawWatcher::Hear(kivScreen& screen, const kivDrawCommand& c) {
    switch (c.kind) {
        case Kind::Picture:
        case Kind::Scaled:
        case Kind::Tinted:
            if (c.surface && !Empty(c.rect))
                OnPicture(&screen, kivPictureDraw{c.surface, c.rect, PictureExtent(c), c.alpha, c.kind == Kind::Tinted,
                                                  c.tag});
            return;
        case Kind::Fill: {
            const kivRect box = Meet(c.rect, c.clip);
            if (!Empty(box)) OnFill(&screen, box, c.a);
            return;
        }
        case Kind::Line:
        case Kind::FadingLine:
        case Kind::Outline: {
            const bool outline = c.kind == Kind::Outline;
            const int x0 = outline ? c.rect.left : c.x, y0 = outline ? c.rect.top : c.y;
            const int x1 = outline ? c.rect.right : c.x1, y1 = outline ? c.rect.bottom : c.y1;
            const kivRect extent{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
            if (!Empty(Meet(extent, c.clip))) OnLine(&screen, kivLineDraw{x0, y0, x1, y1, outline, extent, LineColour(c), c.tag});
            return;
        }
        case Kind::Text:
        case Kind::TextRun:
        case Kind::Justified:
            break;
        case Kind::Pixels:
        case Kind::Layer:
        case Kind::Custom:
            return;
    }
    const char* text = static_cast<const char*>(c.data);
    const int length = static_cast<int>(c.bytes);
    if (c.tag.role == kivDrawRole::FieldText) OnField(&screen, c.tag, text ? text : "", text ? length : 0);
    if (!c.font || !text || length <= 0) return;
    int width = 0, height = 0;
    kivTextKind kind = kivTextKind::Plain;
    const kivBlitter measure(screen.GetSurface(), c.clip);
    if (c.kind == Kind::Text) {
        width = c.font->GetTextWidth(text, 1.0f);
        height = c.font->GetTextHeight(text);
    } else if (c.kind == Kind::TextRun) {
        kind = kivTextKind::Run;
        width = measure.TextRun(c.font, text, length, c.x, c.y, true, c.colour);
        height = c.font->GetTextHeight(nullptr) * (1 + static_cast<int>(std::count(text, text + length, '\n')));
    } else {
        kind = kivTextKind::Justified;
        width = c.width;
        height = measure.JustifiedText(c.font, text, c.x, c.y, c.width, c.colour, true);
    }
    if (width <= 0 || height <= 0) return;
    const kivRect extent{c.x, c.y, c.x + width, c.y + height};
    const kivRect box = Meet(extent, c.clip);
    if (Empty(box)) return;
    const uint32_t colour = (c.colour >> 24) == 0 ? 0xFFFFFFFFu : c.colour;
    OnText(&screen, kivTextDraw{text, length, box, extent, colour, c.font, kind, c.x, c.y,
                                kind == kivTextKind::Justified ? c.width : 0, c.tag});
}
