#include "engine/kivSurface.h"

#include <SDL_image.h>

#include <cctype>

#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "platform/PlatformPaths.h"

namespace {

constexpr int kPlaceholderSize = 100;

bool EndsInPng(const std::string& name) {
    if (name.size() < 3) return false;
    const char* tail = name.c_str() + name.size() - 3;
    return std::tolower(static_cast<unsigned char>(tail[0])) == 'p' &&
           std::tolower(static_cast<unsigned char>(tail[1])) == 'n' &&
           std::tolower(static_cast<unsigned char>(tail[2])) == 'g';
}

SDL_Surface* CreateBlank(int width, int height) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, kivSurface::kMaskR,
                                kivSurface::kMaskG, kivSurface::kMaskB, kivSurface::kMaskA);
}

// Without an open display (tools, tests, fuzzing) surfaces go to the 32-bit layout a
// 32-bit display would give them, so the drawing code sees the same bytes either way.
SDL_Surface* ConvertWithoutDisplay(SDL_Surface* src, bool hasAlpha) {
    SDL_Surface* model = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0x00FF0000, 0x0000FF00,
                                              0x000000FF, hasAlpha ? 0xFF000000 : 0);
    if (!model) return nullptr;
    SDL_Surface* out = SDL_ConvertSurface(src, model->format, SDL_SWSURFACE);
    SDL_FreeSurface(model);
    if (out && hasAlpha) SDL_SetAlpha(out, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    return out;
}

// Decoders can hand back surfaces whose pixel format no converter can read (a bitmap
// header with an impossible depth, say); those are treated as missing pictures.
bool IsUsable(const SDL_Surface* s) {
    if (!s || !s->format || !s->pixels || s->w <= 0 || s->h <= 0) return false;
    const SDL_PixelFormat* f = s->format;
    switch (f->BitsPerPixel) {
        case 8: return f->BytesPerPixel == 1 && f->palette && f->palette->colors;
        case 15:
        case 16: return f->BytesPerPixel == 2;
        case 24: return f->BytesPerPixel == 3;
        case 32: return f->BytesPerPixel == 4;
        default: return false;
    }
}

SDL_Surface* ToDisplayFormat(SDL_Surface* src, bool hasAlpha) {
    if (!SDL_GetVideoSurface()) return ConvertWithoutDisplay(src, hasAlpha);
    return hasAlpha ? SDL_DisplayFormatAlpha(src) : SDL_DisplayFormat(src);
}

}  // namespace

std::string kivImagePath(const std::string& name) {
    if (kivGameState* state = kivGameState::GetInstance()) return state->GetImagePath(name);
    return platform::ResolveCaseInsensitive(GetExeFolder() + "images/" + name);
}

kivSurface::kivSurface(const std::string& fileName) {
    if (fileName.empty()) return;
    m_hasAlpha = EndsInPng(fileName);
    Adopt(IMG_Load(kivImagePath(fileName).c_str()), fileName.c_str());
}

kivSurface::kivSurface(int width, int height, bool hasAlpha) : m_hasAlpha(hasAlpha) {
    SDL_Surface* blank = CreateBlank(width, height);
    if (!blank) return;
    m_surface = ToDisplayFormat(blank, hasAlpha);
    SDL_FreeSurface(blank);
}

kivSurface* kivSurface::FromMemory(const void* data, size_t size, bool hasAlpha, const char* name) {
    kivSurface* surface = new kivSurface();
    surface->m_hasAlpha = hasAlpha;
    SDL_Surface* loaded = nullptr;
    if (data && size > 0 && size <= static_cast<size_t>(INT32_MAX)) {
        SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
        if (rw) loaded = IMG_Load_RW(rw, 1);
    }
    surface->Adopt(loaded, name ? name : "");
    return surface;
}

kivSurface::~kivSurface() {
    if (m_surface) SDL_FreeSurface(m_surface);
}

void kivSurface::Adopt(SDL_Surface* loaded, const char* nameForLog) {
    if (loaded && !IsUsable(loaded)) {
        SDL_FreeSurface(loaded);
        loaded = nullptr;
    }
    if (!loaded) {
        loaded = CreateBlank(kPlaceholderSize, kPlaceholderSize);
        kivLog::Write(" Missing Graphic -> %s", nameForLog);
        if (!loaded) return;
    }
    m_surface = ToDisplayFormat(loaded, m_hasAlpha);
    SDL_FreeSurface(loaded);
}

bool kivSurface::IsPixelOpaque(int x, int y) const {
    if (!m_surface || x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return false;
    if (!m_hasAlpha || m_surface->format->BytesPerPixel != 4) return true;
    if (SDL_LockSurface(m_surface) != 0) return true;
    const Uint8* row = static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch;
    Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    SDL_UnlockSurface(m_surface);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, m_surface->format, &r, &g, &b, &a);
    return a > 0;
}
