#include "engine/kivSurface.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/kivGameState.h"
#include "engine/kivImageLoader.h"
#include "engine/kivLog.h"
#include "engine/kivShrinkCache.h"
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

// Pictures are PNG, JPEG or BMP. The header's size is checked before decoding, because
// a decoder allocates whatever a (damaged or hostile) header claims.
constexpr uint32_t kMaxSide = 8192;
constexpr uint64_t kMaxPixels = 32u * 1024 * 1024;

enum class ImageKind { Unknown, Png, Jpeg, Bmp };

uint32_t BigEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    return v;
}

bool SizeIsSane(uint64_t w, uint64_t h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels; }

bool SizeIsSane(uint64_t w, uint64_t h, uint32_t* width, uint32_t* height) {
    if (!SizeIsSane(w, h)) return false;
    if (width) *width = static_cast<uint32_t>(w);
    if (height) *height = static_cast<uint32_t>(h);
    return true;
}

bool JpegSizeIsSane(const uint8_t* d, size_t n, uint32_t* width, uint32_t* height) {
    size_t i = 2;
    while (i + 4 <= n) {
        if (d[i] != 0xFF) return false;
        uint8_t marker = d[i + 1];
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            i += 2;
            continue;
        }
        uint32_t length = BigEndian(d + i + 2, 2);
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return i + 9 <= n && SizeIsSane(BigEndian(d + i + 7, 2), BigEndian(d + i + 5, 2), width, height);
        if (marker == 0xDA || length < 2) return false;  // scan data before any frame header
        i += 2 + length;
    }
    return false;
}

// The kind of picture, when its header announces a sane size (given back when asked).
ImageKind SaneImageKind(const uint8_t* d, size_t n, uint32_t* width = nullptr, uint32_t* height = nullptr) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n >= 24 && std::equal(kPng, kPng + 8, d))
        return SizeIsSane(BigEndian(d + 16, 4), BigEndian(d + 20, 4), width, height) ? ImageKind::Png
                                                                                     : ImageKind::Unknown;
    if (n >= 4 && d[0] == 0xFF && d[1] == 0xD8)
        return JpegSizeIsSane(d, n, width, height) ? ImageKind::Jpeg : ImageKind::Unknown;
    if (n >= 26 && d[0] == 'B' && d[1] == 'M') {
        int32_t w = static_cast<int32_t>(d[18] | d[19] << 8 | d[20] << 16 | static_cast<uint32_t>(d[21]) << 24);
        int32_t h = static_cast<int32_t>(d[22] | d[23] << 8 | d[24] << 16 | static_cast<uint32_t>(d[25]) << 24);
        int64_t ah = h < 0 ? -static_cast<int64_t>(h) : h;
        return w > 0 && SizeIsSane(static_cast<uint64_t>(w), static_cast<uint64_t>(ah), width, height)
                   ? ImageKind::Bmp
                   : ImageKind::Unknown;
    }
    return ImageKind::Unknown;
}

// A JPEG cut short still decodes, grey where the rest was missing; without its end
// marker (a little padding after it is allowed) it is refused instead, so that it shows
// as a stand-in and is logged like any damaged picture.
bool JpegIsWhole(const uint8_t* d, size_t n) {
    constexpr size_t kPadding = 64;
    for (size_t i = n; i >= 2 && n - i <= kPadding; --i)
        if (d[i - 2] == 0xFF && d[i - 1] == 0xD9) return true;
    return false;
}

SDL_Surface* Decode(const uint8_t* data, size_t size) {
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) return nullptr;
    ImageKind kind = SaneImageKind(data, size);
    if (kind == ImageKind::Unknown) return nullptr;
    if (kind == ImageKind::Jpeg && !JpegIsWhole(data, size)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return nullptr;
    SDL_Surface* s = kind == ImageKind::Png ? IMG_LoadPNG_RW(rw) : kind == ImageKind::Jpeg ? IMG_LoadJPG_RW(rw) : IMG_LoadBMP_RW(rw);
    SDL_RWclose(rw);
    return s;
}

SDL_Surface* ReadAndDecode(const std::string& path, bool* present) {
    std::ifstream in(path, std::ios::binary);
    *present = static_cast<bool>(in);
    if (!in) return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes.data(), bytes.size());
}

// The size a picture file announces in its header, when the header is sane. Only the
// start of the file is read: a frame that cannot wait for a decoder can wait for this.
constexpr size_t kHeaderBytes = 64 * 1024;

bool ReadAnnouncedSize(const std::string& path, int* width, int* height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> head(kHeaderBytes);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    uint32_t w = 0, h = 0;
    if (SaneImageKind(head.data(), head.size(), &w, &h) == ImageKind::Unknown) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

SDL_Surface* CreateBlank(int width, int height) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, kivSurface::kMaskR,
                                kivSurface::kMaskG, kivSurface::kMaskB, kivSurface::kMaskA);
}

// A missing picture must be seen, not silently vanish: an opaque checkerboard of
// magenta and dark grey in 10-pixel squares inside a white edge.
constexpr Uint32 kPlaceholderA = 0xFFFF00FFu;  // magenta, a = 255 (r in the lowest byte)
constexpr Uint32 kPlaceholderB = 0xFF404040u;
constexpr Uint32 kPlaceholderEdge = 0xFFFFFFFFu;

SDL_Surface* CreatePlaceholder(int width, int height) {
    SDL_Surface* s = CreateBlank(width, height);
    if (!s || SDL_LockSurface(s) != 0) return s;
    for (int y = 0; y < height; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width; ++x) {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            row[x] = edge ? kPlaceholderEdge : ((x / 10 + y / 10) % 2 ? kPlaceholderB : kPlaceholderA);
        }
    }
    SDL_UnlockSurface(s);
    return s;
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

// What ToDisplayFormat gives, for a layout taken earlier on the game thread: the same
// conversion (masks and flags) without asking the display, so it may run elsewhere.
SDL_Surface* ConvertToLayout(SDL_Surface* src, const kivPixelLayout& layout) {
    if (!layout.usable) return nullptr;
    if (!layout.display) return ConvertWithoutDisplay(src, layout.hasAlpha);
    SDL_Surface* model = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, layout.bitsPerPixel, layout.rMask, layout.gMask,
                                              layout.bMask, layout.aMask);
    if (!model) return nullptr;
    const Uint32 kept =
        layout.hasAlpha ? (SDL_SRCALPHA | SDL_RLEACCELOK) : (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCELOK);
    SDL_Surface* out = SDL_ConvertSurface(src, model->format, SDL_SWSURFACE | (src->flags & kept));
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
            l.aMask = 0x000000FF;
            l.rMask = 0x0000FF00;
            l.gMask = 0x00FF0000;
            l.bMask = 0xFF000000;
        }
    }
    return l;
}

kivDecodedPicture::kivDecodedPicture(kivDecodedPicture&& o) noexcept
    : surface(o.surface), present(o.present), converted(o.converted), layout(o.layout), spans(std::move(o.spans)) {
    o.surface = nullptr;
}

kivDecodedPicture& kivDecodedPicture::operator=(kivDecodedPicture&& o) noexcept {
    if (this == &o) return *this;
    if (surface) SDL_FreeSurface(surface);
    surface = o.surface;
    o.surface = nullptr;
    present = o.present;
    converted = o.converted;
    layout = o.layout;
    spans = std::move(o.spans);
    return *this;
}

kivDecodedPicture::~kivDecodedPicture() {
    if (surface) SDL_FreeSurface(surface);
}

std::string kivImagePath(const std::string& name) {
    if (kivGameState* state = kivGameState::GetInstance()) return state->GetImagePath(name);
    return platform::ResolveCaseInsensitive(GetExeFolder() + "images/" + name);
}

kivSurface::kivSurface(const std::string& fileName) : kivSurface(fileName, kivDecode::Now, {}) {}

kivSurface::kivSurface(const std::string& fileName, kivDecode mode, std::function<void()> ready) {
    if (fileName.empty()) return;
    m_hasAlpha = EndsInPng(fileName);
    const std::string path = kivImagePath(fileName);
    if (mode == kivDecode::Later && ReadAnnouncedSize(path, &m_announcedWidth, &m_announcedHeight)) {
        m_pendingName = fileName;
        m_pendingPath = path;
        m_ready = std::move(ready);
        m_job = kivImageLoader::Get().Request(
            path, m_hasAlpha, kivPixelLayout::ForDisplay(m_hasAlpha),
            [this](kivDecodedPicture&& picture) { AdoptDecoded(std::move(picture)); });
        return;
    }
    bool present = false;
    SDL_Surface* loaded = ReadAndDecode(path, &present);
    Adopt(loaded, fileName.c_str(), present);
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
    surface->Adopt(Decode(static_cast<const uint8_t*>(data), size), name ? name : "", true);
    return surface;
}

kivSurface::~kivSurface() {
    if (m_job) kivImageLoader::Get().Cancel(m_job);
    if (!m_surface) return;
    kivShrinkCache::Get().Forget(m_surface);
    SDL_FreeSurface(m_surface);
}

void kivSurface::Adopt(SDL_Surface* loaded, const char* nameForLog, bool present) {
    if (loaded && !IsUsable(loaded)) {
        SDL_FreeSurface(loaded);
        loaded = nullptr;
    }
    if (!loaded) {
        loaded = CreatePlaceholder(kPlaceholderSize, kPlaceholderSize);
        m_placeholder = true;
        // A picture that is there but cannot be decoded is a different fault from one
        // that is missing, and the log says which.
        if (present)
            kivLog::Write("Unreadable Graphic -> %s", nameForLog);
        else
            kivLog::Write(" Missing Graphic -> %s", nameForLog);
        if (!loaded) return;
    }
    m_surface = ToDisplayFormat(loaded, m_hasAlpha);
    SDL_FreeSurface(loaded);
    if (m_hasAlpha) m_spans = kivSpanTable::Build(m_surface);
    // A loaded picture is only drawn from, so its shrunk copies stay valid.
    kivShrinkCache::Get().Register(m_surface);
}

kivDecodedPicture kivSurface::DecodeFile(const std::string& path, bool hasAlpha, const kivPixelLayout& layout) {
    kivDecodedPicture out;
    out.layout = layout;
    SDL_Surface* loaded = ReadAndDecode(path, &out.present);
    if (loaded && !IsUsable(loaded)) {
        SDL_FreeSurface(loaded);
        loaded = nullptr;
    }
    if (!loaded) return out;
    // Converting (and finding the clear runs of) a large sheet costs as much as a frame, so
    // it is done here too; a failed conversion is left to the game thread.
    if (SDL_Surface* converted = ConvertToLayout(loaded, layout)) {
        SDL_FreeSurface(loaded);
        loaded = converted;
        out.converted = true;
        if (hasAlpha) out.spans = kivSpanTable::Build(loaded);
    }
    out.surface = loaded;
    return out;
}

void kivSurface::FinishDecoding() {
    if (!m_job) return;
    if (kivImageLoader::Get().FinishNow(m_job)) return;
    // The loader has let the job go (it was shut down): the picture is decoded here.
    AdoptDecoded(DecodeFile(m_pendingPath, m_hasAlpha, kivPixelLayout::ForDisplay(m_hasAlpha)));
}

void kivSurface::AdoptDecoded(kivDecodedPicture&& picture) {
    m_job = 0;
    m_announcedWidth = 0;
    m_announcedHeight = 0;
    const std::string name = std::move(m_pendingName);
    m_pendingName.clear();
    m_pendingPath.clear();
    // The display may have changed its layout since the request: then it converts here.
    if (picture.surface && picture.converted && picture.layout == kivPixelLayout::ForDisplay(m_hasAlpha)) {
        m_surface = picture.surface;
        picture.surface = nullptr;
        m_spans = std::move(picture.spans);
        kivShrinkCache::Get().Register(m_surface);
    } else {
        SDL_Surface* loaded = picture.surface;
        picture.surface = nullptr;
        Adopt(loaded, name.c_str(), picture.present);
    }
    std::function<void()> ready = std::move(m_ready);
    m_ready = nullptr;
    if (ready) ready();
}

void kivSurface::RefreshSpans() {
    if (m_spans) m_spans = kivSpanTable::Build(m_surface);
    kivShrinkCache::Get().Invalidate(m_surface);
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
