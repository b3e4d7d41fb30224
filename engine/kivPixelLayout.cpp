/*
 * Describes the pixel format pictures are drawn in and gets pixels into it, either through SDL's
 * converter or by packing bytes directly. ForDisplay copies the open screen's masks into a plain
 * value, or picks fixed 32-bit masks when there is no screen, and Convert then works from that
 * value alone. Where kivBytePlaces::Of finds that each mask fills one byte, CreateSurface can make
 * an empty surface and StoreRow can write decoded samples into it, skipping the conversion.
 */
#include "engine/kivPixelLayout.h"

namespace {

// Accepts only a mask that fills one aligned byte: 0x0000FF00 gives 8, while 0 or a 565 mask such
// as 0x07E0 gives false and leaves shift as it was.
bool ShiftOf(uint32_t mask, int* shift) {
    for (int s = 0; s < 32; s += 8)
        if (mask == 0xFFu << s) {
            *shift = s;
            return true;
        }
    return false;
}

// SDL takes the target format from a surface, so a 1x1 one is made just to carry the masks. The
// source stays the caller's, and the result is a new surface the caller must free, or null.
SDL_Surface* ConvertToModel(SDL_Surface* source, int bits, const kivPixelLayout& masks, Uint32 flags) {
    SDL_Surface* model =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, bits, masks.rMask, masks.gMask, masks.bMask, masks.aMask);
    if (!model) return nullptr;
    SDL_Surface* out = SDL_ConvertSurface(source, model->format, flags);
    SDL_FreeSurface(model);
    return out;
}

}  // namespace

kivPixelLayout kivPixelLayout::ForDisplay(bool hasAlpha) {
    kivPixelLayout l;
    l.hasAlpha = hasAlpha;
    const SDL_Surface* screen = SDL_GetVideoSurface();
    if (!screen) {
        l.usable = true;
        l.bitsPerPixel = 32;
        l.rMask = 0x00FF0000;
        l.gMask = 0x0000FF00;
        l.bMask = 0x000000FF;
        l.aMask = hasAlpha ? 0xFF000000 : 0;
        return l;
    }
    l.display = true;
    const SDL_PixelFormat* vf = screen->format;
    // Palettes and surfaces in video memory are converted by the display itself.
    if ((screen->flags & SDL_HWSURFACE) || vf->BitsPerPixel <= 8) return l;
    l.usable = true;
    if (!hasAlpha) {
        l.bitsPerPixel = vf->BitsPerPixel;
        l.rMask = vf->Rmask;
        l.gMask = vf->Gmask;
        l.bMask = vf->Bmask;
        l.aMask = vf->Amask;
        return l;
    }
    // The display's alpha format: 32-bit, keeping the display's colour order where it can.
    l.bitsPerPixel = 32;
    l.aMask = 0xFF000000;
    l.rMask = 0x00FF0000;
    l.gMask = 0x0000FF00;
    l.bMask = 0x000000FF;
    // A 16-bit screen has no room for 8-bit alpha, so only its colour order is kept: red in 0x1F
    // and blue in 0xF800 puts red at 0xFF and blue at 0xFF0000.
    if (vf->BytesPerPixel == 2) {
        if (vf->Rmask == 0x1F && (vf->Bmask == 0xF800 || vf->Bmask == 0x7C00)) {
            l.rMask = 0x000000FF;
            l.bMask = 0x00FF0000;
        }
    } else if (vf->BytesPerPixel == 3 || vf->BytesPerPixel == 4) {
        if (vf->Rmask == 0xFF && vf->Bmask == 0xFF0000) {
            l.rMask = 0x000000FF;
            l.bMask = 0x00FF0000;
        } else if (vf->Rmask == 0xFF00 && vf->Bmask == 0xFF000000) {
            // Blue holds the top byte here, so alpha moves to the lowest one.
            l.aMask = 0x000000FF;
            l.rMask = 0x0000FF00;
            l.gMask = 0x00FF0000;
            l.bMask = 0xFF000000;
        }
    }
    return l;
}

bool kivPixelLayout::CanCreateSurfaces() const {
    kivBytePlaces places;
    return kivBytePlaces::Of(*this, &places);
}

SDL_Surface* kivPixelLayout::CreateSurface(int width, int height) const {
    if (!CanCreateSurfaces()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, rMask, gMask, bMask, aMask);
    if (s && aMask) SDL_SetAlpha(s, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    return s;
}

SDL_Surface* kivPixelLayout::ConvertWithoutDisplay(SDL_Surface* source, bool hasAlpha) {
    kivPixelLayout masks;
    masks.rMask = 0x00FF0000;
    masks.gMask = 0x0000FF00;
    masks.bMask = 0x000000FF;
    masks.aMask = hasAlpha ? 0xFF000000 : 0;
    SDL_Surface* out = ConvertToModel(source, 32, masks, SDL_SWSURFACE);
    if (out && hasAlpha) SDL_SetAlpha(out, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    return out;
}

SDL_Surface* kivPixelLayout::Convert(SDL_Surface* source) const {
    if (!usable) return nullptr;
    if (!display) return ConvertWithoutDisplay(source, hasAlpha);
    // A picture with alpha does not carry its colour key over; its alpha channel decides what
    // shows.
    const Uint32 kept = hasAlpha ? (SDL_SRCALPHA | SDL_RLEACCELOK) : (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCELOK);
    return ConvertToModel(source, bitsPerPixel, *this, SDL_SWSURFACE | (source->flags & kept));
}

bool kivBytePlaces::Of(const kivPixelLayout& layout, kivBytePlaces* out) {
    if (!layout.usable || layout.bitsPerPixel != 32) return false;
    kivBytePlaces p;
    if (!ShiftOf(layout.rMask, &p.r) || !ShiftOf(layout.gMask, &p.g) || !ShiftOf(layout.bMask, &p.b)) return false;
    if (layout.aMask != 0 && !ShiftOf(layout.aMask, &p.a)) return false;
    // Without alpha p.a is still -1, which equals no shift, so only the colours are compared.
    if (p.r == p.g || p.r == p.b || p.g == p.b || p.a == p.r || p.a == p.g || p.a == p.b) return false;
    // Colours at 0xFF0000, 0xFF00 and 0xFF leave a pad of 0xFF000000.
    if (p.a < 0) p.pad = ~(layout.rMask | layout.gMask | layout.bMask);
    *out = p;
    return true;
}

// Needs an alpha byte in the layout, since shifting by an a of -1 is undefined;
// kivPngDecoder::Decode tests for it first. With r 16, g 8, b 0 and a 24, the samples 10 20 30 40
// (hex) become 0x40102030.
void kivBytePlaces::StoreRow(const uint8_t* src, int channels, uint32_t width, uint8_t* pixels) const {
    Uint32* out = reinterpret_cast<Uint32*>(pixels);
    if (channels == 4) {
        for (uint32_t x = 0; x < width; ++x, src += 4)
            out[x] = static_cast<Uint32>(src[0]) << r | static_cast<Uint32>(src[1]) << g |
                     static_cast<Uint32>(src[2]) << b | static_cast<Uint32>(src[3]) << a;
    } else {
        for (uint32_t x = 0; x < width; ++x, src += 3)
            out[x] = static_cast<Uint32>(src[0]) << r | static_cast<Uint32>(src[1]) << g |
                     static_cast<Uint32>(src[2]) << b | 0xFFu << a;
    }
}
