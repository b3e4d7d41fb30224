#include "engine/kivSurface.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/kivGameState.h"
#include "engine/kivImageLoader.h"
#include "engine/kivLog.h"
#include "engine/kivPictureDecoder.h"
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

// The bytes of a file; false when it is not there. A file that is there but cannot be
// read whole leaves the bytes empty.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    ok = ok && size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        bytes->resize(static_cast<size_t>(size));
        ok = std::fread(bytes->data(), 1, bytes->size(), f) == bytes->size();
    }
    std::fclose(f);
    if (!ok) bytes->clear();
    return true;
}

// Decodes runs of a picture held in memory once its header is found sane; one decoded
// picture per run.
std::vector<kivDecodedPicture> DecodeRuns(const uint8_t* data, size_t size, bool present, bool hasAlpha,
                                          const kivPixelLayout& layout, const std::vector<kivRowRun>& runs) {
    std::vector<kivDecodedPicture> out(runs.size());
    for (kivDecodedPicture& p : out) {
        p.present = present;
        p.layout = layout;
    }
    if (!data || size == 0) return out;
    const ImageKind kind = SaneImageKind(data, size);
    if (kind == ImageKind::Unknown || (kind == ImageKind::Jpeg && !JpegIsWhole(data, size))) return out;
    kivDecodedRows rows = kivPictureDecoder::Decode(data, size, hasAlpha, layout, runs);
    for (size_t i = 0; i < out.size() && i < rows.surfaces.size(); ++i) {
        out[i].surface = rows.surfaces[i];
        rows.surfaces[i] = nullptr;
        out[i].converted = rows.converted;
        // Finding the clear runs of a large sheet costs as much as a frame, so it is done
        // where the decode was.
        if (out[i].surface && rows.converted && hasAlpha) out[i].spans = kivSpanTable::Build(out[i].surface);
    }
    return out;
}

// How much of a file is read at most for its header: a frame that cannot wait for a
// decoder can wait for this.
constexpr size_t kHeaderBytes = 64 * 1024;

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

SDL_Surface* ToDisplayFormat(SDL_Surface* src, bool hasAlpha) {
    if (!SDL_GetVideoSurface()) return kivPictureDecoder::ConvertWithoutDisplay(src, hasAlpha);
    return hasAlpha ? SDL_DisplayFormatAlpha(src) : SDL_DisplayFormat(src);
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

bool kivSurface::ReadAnnouncedSize(const std::string& path, int* width, int* height) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Most headers sit in the first bytes; a JPEG's frame header may come after large
    // markers, so more is read only when it is not found there.
    std::vector<uint8_t> head(512);
    size_t got = std::fread(head.data(), 1, head.size(), f);
    uint32_t w = 0, h = 0;
    bool sane = SaneImageKind(head.data(), got, &w, &h) != ImageKind::Unknown;
    if (!sane && got == head.size()) {
        head.resize(kHeaderBytes);
        got += std::fread(head.data() + got, 1, head.size() - got, f);
        sane = SaneImageKind(head.data(), got, &w, &h) != ImageKind::Unknown;
    }
    std::fclose(f);
    if (!sane) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

kivSurface::kivSurface(const std::string& fileName) : kivSurface(fileName, kivDecode::Now, {}) {}

kivSurface::kivSurface(const std::string& fileName, kivDecode mode, std::function<void()> ready) {
    if (fileName.empty()) return;
    m_hasAlpha = EndsInPng(fileName);
    m_name = fileName;
    m_path = kivImagePath(fileName);
    if (mode != kivDecode::Now && ReadAnnouncedSize(m_path, &m_announcedWidth, &m_announcedHeight)) {
        m_ready = std::move(ready);
        MakeCached();
        if (mode == kivDecode::Later) Request();
        return;
    }
    AdoptDecoded(DecodeHere());
}

kivSurface::kivSurface(const std::string& fileName, const std::string& path, int top, int width, int height,
                       std::function<void()> ready)
    : m_hasAlpha(EndsInPng(fileName)), m_name(fileName), m_path(path), m_rowTop(top),
      m_rowCount(std::max(height, 1)), m_announcedWidth(width), m_announcedHeight(std::max(height, 1)),
      m_ready(std::move(ready)) {
    MakeCached();
}

kivSurface::kivSurface(int width, int height, bool hasAlpha) : m_hasAlpha(hasAlpha) {
    // A blank picture with alpha is zeros in any layout: made in the display's layout at
    // once instead of converting a blank one, on zeroed memory that the system hands out
    // only as it is written (a lamp's picture waits for the first night).
    const kivPixelLayout layout = kivPixelLayout::ForDisplay(true);
    if (hasAlpha && width > 0 && height > 0 && width <= 8192 && height <= 8192 &&
        kivPictureDecoder::CanCreateInLayout(layout)) {
        const int pitch = width * 4;
        m_ownPixels = std::calloc(static_cast<size_t>(height), static_cast<size_t>(pitch));
        if (m_ownPixels)
            m_surface = SDL_CreateRGBSurfaceFrom(m_ownPixels, width, height, 32, pitch, layout.rMask, layout.gMask,
                                                 layout.bMask, layout.aMask);
        if (m_surface) {
            SDL_SetAlpha(m_surface, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
            return;
        }
        std::free(m_ownPixels);
        m_ownPixels = nullptr;
    }
    SDL_Surface* blank = CreateBlank(width, height);
    if (!blank) return;
    m_surface = ToDisplayFormat(blank, hasAlpha);
    SDL_FreeSurface(blank);
}

kivSurface* kivSurface::FromMemory(const void* data, size_t size, bool hasAlpha, const char* name) {
    kivSurface* surface = new kivSurface();
    surface->m_hasAlpha = hasAlpha;
    surface->m_name = name ? name : "";
    std::vector<kivDecodedPicture> decoded = DecodeRuns(static_cast<const uint8_t*>(data), size, true, hasAlpha,
                                                        kivPixelLayout::ForDisplay(hasAlpha), {kivRowRun{}});
    surface->AdoptDecoded(std::move(decoded[0]));
    return surface;
}

kivSurface::~kivSurface() {
    if (m_job) kivImageLoader::Get().Cancel(m_job);
    if (m_cached) kivPictureCache::Get().Remove(this);
    if (m_surface) {
        kivShrinkCache::Get().Forget(m_surface);
        SDL_FreeSurface(m_surface);
    }
    std::free(m_ownPixels);  // SDL leaves the pixels it was handed to their owner
}

void kivSurface::MakeCached() {
    m_cached = true;
    m_lastUse = kivPictureCache::Now();
    kivPictureCache::Get().Add(this);
}

void kivSurface::Adopt(SDL_Surface* loaded, const char* nameForLog, bool present) {
    if (!loaded) {
        loaded = CreatePlaceholder(m_rowCount ? m_announcedWidth : kPlaceholderSize,
                                   m_rowCount ? m_announcedHeight : kPlaceholderSize);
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
    return std::move(DecodeFileRows(path, hasAlpha, layout, {kivRowRun{}})[0]);
}

std::vector<kivDecodedPicture> kivSurface::DecodeFileRows(const std::string& path, bool hasAlpha,
                                                          const kivPixelLayout& layout,
                                                          const std::vector<kivRowRun>& runs) {
    std::vector<uint8_t> bytes;
    const bool present = ReadWholeFile(path, &bytes);
    return DecodeRuns(bytes.data(), bytes.size(), present, hasAlpha, layout, runs);
}

kivDecodedPicture kivSurface::DecodeHere() const {
    const kivRowRun run{m_rowTop, m_rowCount};
    return std::move(DecodeFileRows(m_path, m_hasAlpha, kivPixelLayout::ForDisplay(m_hasAlpha), {run})[0]);
}

void kivSurface::Request() {
    m_job = kivImageLoader::Get().Request(m_path, m_hasAlpha, kivPixelLayout::ForDisplay(m_hasAlpha),
                                          kivRowRun{m_rowTop, m_rowCount},
                                          [this](kivDecodedPicture&& picture) { AdoptDecoded(std::move(picture)); });
}

void kivSurface::Bring(kivDecode mode) {
    if (m_surface || m_job || !m_cached) return;
    if (mode == kivDecode::Now)
        AdoptDecoded(DecodeHere());
    else
        Request();
}

SDL_Surface* kivSurface::ComeBack() {
    Bring(kivPictureCache::Get().GetComeBack());
    return m_surface;
}

void kivSurface::Keep(kivDecode mode) {
    m_lastUse = kivPictureCache::Now();
    Bring(mode);
}

void kivSurface::FinishDecoding() {
    if (!m_job) return Bring(kivDecode::Now);
    if (kivImageLoader::Get().FinishNow(m_job)) return;
    // The loader has let the job go (it was shut down): the picture is decoded here.
    AdoptDecoded(DecodeHere());
}

size_t kivSurface::LetPixelsGo() {
    if (!m_cached || !m_surface || m_changed || m_placeholder || m_job) return 0;
    const size_t bytes = GetPixelBytes();
    m_announcedWidth = m_surface->w;
    m_announcedHeight = m_surface->h;
    kivShrinkCache::Get().Forget(m_surface);
    SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    m_spans.reset();
    return bytes;
}

void kivSurface::AdoptDecoded(kivDecodedPicture&& picture) {
    m_job = 0;
    // The display may have changed its layout since the request: then it converts here.
    if (picture.surface && picture.converted && picture.layout == kivPixelLayout::ForDisplay(m_hasAlpha)) {
        m_surface = picture.surface;
        picture.surface = nullptr;
        m_spans = std::move(picture.spans);
        kivShrinkCache::Get().Register(m_surface);
    } else {
        SDL_Surface* loaded = picture.surface;
        picture.surface = nullptr;
        Adopt(loaded, m_name.c_str(), picture.present);
    }
    // The pixels are in: the picture is as new.
    m_stamp = NextStamp();
    m_lastUse = kivPictureCache::Now();
    std::function<void()> ready = m_ready;
    if (ready) ready();
}

uint64_t kivSurface::NextStamp() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void kivSurface::RefreshSpans() {
    m_stamp = NextStamp();
    m_changed = true;
    if (m_spans) m_spans = kivSpanTable::Build(m_surface);
    kivShrinkCache::Get().Invalidate(m_surface);
}

bool kivSurface::IsPixelOpaque(int x, int y) const {
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return false;
    SDL_Surface* s = GetSdlSurface();
    if (!s || x >= s->w || y >= s->h) return false;
    if (!m_hasAlpha || s->format->BytesPerPixel != 4) return true;
    if (SDL_LockSurface(s) != 0) return true;
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    SDL_UnlockSurface(s);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
    return a > 0;
}
