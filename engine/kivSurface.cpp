/*
 * Turns picture files, encoded bytes or blank sizes into SDL surfaces in the display's format, and
 * lets the file-backed ones lose and regain their pixels. Decoded pixels, from this thread or the
 * loader, pass through AdoptDecoded, which either takes the surface as it is or sends it to Adopt
 * for conversion or a placeholder. m_surface, m_job and m_cached together say whether pixels are
 * held, on their way or to be fetched, and BringPixelsBack acts only when a cached picture has
 * neither surface nor job. Spans, cell copies and shrunk copies are derived from m_surface, so
 * whatever replaces or frees it must deal with them too.
 */
#include "engine/kivSurface.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/kivGameState.h"
#include "engine/kivImageLoader.h"
#include "engine/kivLog.h"
#include "engine/kivPictureDecoder.h"
#include "engine/kivRectMaths.h"
#include "engine/kivShrinkCache.h"
#include "platform/PlatformPaths.h"

namespace {

constexpr int kPlaceholderSize = 100;

// Compares the last three characters without asking for a dot, so "treePNG" passes as well as
// "tree.png". The length test keeps the tail pointer from starting before the string.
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

// A missing picture must be seen, not silently vanish: an opaque checkerboard of
// magenta and dark grey in 10-pixel squares inside a white edge.
constexpr Uint32 kPlaceholderA = 0xFFFF00FFu;  // magenta, a = 255 (r in the lowest byte)
constexpr Uint32 kPlaceholderB = 0xFF404040u;
constexpr Uint32 kPlaceholderEdge = 0xFFFFFFFFu;

// Null when no surface could be made; when the lock fails the surface comes back unpainted. The
// caller owns the result.
SDL_Surface* CreatePlaceholder(int width, int height) {
    SDL_Surface* s = CreateBlank(width, height);
    if (!s || SDL_LockSurface(s) != 0) return s;
    for (int y = 0; y < height; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width; ++x) {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            // The parity of the two square numbers picks the colour: (15, 5) gives 1 + 0, odd, so
            // grey, and (15, 15) gives 1 + 1, even, so magenta.
            row[x] = edge ? kPlaceholderEdge : ((x / 10 + y / 10) % 2 ? kPlaceholderB : kPlaceholderA);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

// The result is a new surface and src still belongs to the caller, who frees it. SDL's display
// conversions need a video mode to be set, hence the separate route without one.
SDL_Surface* ToDisplayFormat(SDL_Surface* src, bool hasAlpha) {
    if (!SDL_GetVideoSurface()) return kivPixelLayout::ConvertWithoutDisplay(src, hasAlpha);
    return hasAlpha ? SDL_DisplayFormatAlpha(src) : SDL_DisplayFormat(src);
}

}  // namespace

std::string kivImagePath(const std::string& name) {
    if (kivGameState* state = kivGameState::GetInstance()) return state->GetImagePath(name);
    return platform::ResolveCaseInsensitive(GetExeFolder() + "images/" + name);
}

// ---- 1. Made ----------------------------------------------------------------------------------

kivSurface::kivSurface(const std::string& fileName) : kivSurface(fileName, kivDecode::Now, {}) {}

kivSurface::kivSurface(const std::string& fileName, kivDecode mode, std::function<void()> ready) {
    if (fileName.empty()) return;
    m_hasAlpha = EndsInPng(fileName);
    m_name = fileName;
    m_path = kivImagePath(fileName);
    // When the header gives no size, control falls through to decoding here, which ends in real
    // pixels or the placeholder. In that case `ready` is not stored and so does not run.
    if (mode != kivDecode::Now && kivPictureDecoder::ReadAnnouncedSize(m_path, &m_announcedWidth, &m_announcedHeight)) {
        m_ready = std::move(ready);
        MakeCached();
        if (mode == kivDecode::Later) AskLoader();
        return;
    }
    AdoptDecoded(DecodeHere());
}

// The height is raised to at least 1 because a row count of 0 means the whole file: a strip of
// height 0 would otherwise decode everything.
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
    // Larger sizes take the ordinary route below. At the limit a row is 8192 * 4 = 32,768 bytes,
    // which still fits the 16 bits SDL keeps a pitch in.
    if (hasAlpha && width > 0 && height > 0 && width <= 8192 && height <= 8192 && layout.CanCreateSurfaces()) {
        const int pitch = width * 4;
        m_ownPixels = std::calloc(static_cast<size_t>(height), static_cast<size_t>(pitch));
        if (m_ownPixels)
            m_surface = SDL_CreateRGBSurfaceFrom(m_ownPixels, width, height, 32, pitch, layout.rMask, layout.gMask,
                                                 layout.bMask, layout.aMask);
        if (m_surface) {
            SDL_SetAlpha(m_surface, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
            return;
        }
        // Nulled as well as freed, since the destructor frees m_ownPixels again; the ordinary
        // route below is then tried.
        std::free(m_ownPixels);
        m_ownPixels = nullptr;
    }
    SDL_Surface* blank = CreateBlank(width, height);
    if (!blank) return;
    m_surface = ToDisplayFormat(blank, hasAlpha);
    SDL_FreeSurface(blank);
}

// The caller owns the returned object. It is not made cached: there is no file path to decode from
// again, so its pixels must stay.
kivSurface* kivSurface::FromMemory(const void* data, size_t size, bool hasAlpha, const char* name) {
    kivSurface* surface = new kivSurface();
    surface->m_hasAlpha = hasAlpha;
    surface->m_name = name ? name : "";
    std::vector<kivDecodedPicture> decoded = kivPictureDecoder::Decode(
        static_cast<const uint8_t*>(data), size, hasAlpha, kivPixelLayout::ForDisplay(hasAlpha), {kivRowRun{}});
    surface->AdoptDecoded(std::move(decoded[0]));
    return surface;
}

// The job goes first because its callback holds `this`. The shrink cache looks its blocks up by
// the surface pointer, so it is told before that pointer is freed, and the pixels SDL was only
// lent go after the surface that uses them.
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
    Use();
    kivPictureCache::Get().Add(this);
}

// A non-zero m_job marks the picture as pending until AdoptDecoded clears it, which also keeps
// BringPixelsBack from asking twice.
void kivSurface::AskLoader() {
    m_job = kivImageLoader::Get().Request(m_path, m_hasAlpha, kivPixelLayout::ForDisplay(m_hasAlpha),
                                          kivRowRun{m_rowTop, m_rowCount},
                                          [this](kivDecodedPicture&& picture) { AdoptDecoded(std::move(picture)); });
}

// One run is asked for, so the answer is element 0. Nothing in this object changes until the
// result is given to AdoptDecoded.
kivDecodedPicture kivSurface::DecodeHere() const {
    const kivRowRun run{m_rowTop, m_rowCount};
    return std::move(kivPictureDecoder::DecodeFile(m_path, m_hasAlpha, kivPixelLayout::ForDisplay(m_hasAlpha), {run})[0]);
}

// ---- 2. Pixels arrive -------------------------------------------------------------------------

void kivSurface::AdoptDecoded(kivDecodedPicture&& picture) {
    // Cleared before `ready` runs, so the callback sees a picture that is no longer pending.
    m_job = 0;
    m_cellColumns.reset();
    // The display may have changed its layout since the request: then it converts here.
    if (picture.surface && picture.converted && picture.layout == kivPixelLayout::ForDisplay(m_hasAlpha)) {
        // The pointer moves here and is nulled in the decoded picture, leaving the surface with
        // one owner.
        m_surface = picture.surface;
        picture.surface = nullptr;
        m_spans = std::move(picture.spans);
        kivShrinkCache::Get().Register(m_surface);
    } else {
        SDL_Surface* loaded = picture.surface;
        picture.surface = nullptr;
        Adopt(loaded, picture.present);
    }
    // The pixels are in: the picture is as new.
    m_stamp = NextStamp();
    // Arrival counts as a use: a picture that waited long for the loader would otherwise look
    // unused since its request.
    Use();
    // Called through a copy and as the last step, so the callback may even destroy this surface.
    // m_ready is kept, so it runs again each time the pixels come back.
    std::function<void()> ready = m_ready;
    if (ready) ready();
}

void kivSurface::Adopt(SDL_Surface* loaded, bool present) {
    if (!loaded) {
        // A strip of a larger picture gets a placeholder of its own announced size, so the strips
        // still fit together; a whole file gets 100 x 100.
        loaded = CreatePlaceholder(m_rowCount ? m_announcedWidth : kPlaceholderSize,
                                   m_rowCount ? m_announcedHeight : kPlaceholderSize);
        // This flag also stops LetPixelsGo from freeing the checkerboard, which would lead to
        // decoding the bad file again and again.
        m_placeholder = true;
        // A picture that is there but cannot be decoded is a different fault from one
        // that is missing, and the log says which.
        if (present)
            kivLog::Write("Unreadable Graphic -> %s", m_name.c_str());
        else
            kivLog::Write(" Missing Graphic -> %s", m_name.c_str());
        if (!loaded) return;
    }
    m_cellColumns.reset();
    m_surface = ToDisplayFormat(loaded, m_hasAlpha);
    SDL_FreeSurface(loaded);
    if (m_hasAlpha) m_spans = kivSpanTable::Build(m_surface);
    // A loaded picture is only drawn from, so its shrunk copies stay valid.
    kivShrinkCache::Get().Register(m_surface);
}

// ---- 3. Used ------------------------------------------------------------------------------------

SDL_Surface* kivSurface::PixelsToDraw() {
    // Stamped even when no pixels are held. If the cache answers Now, the decode happens inside
    // this call and the pixels are returned at once; otherwise a cached picture gives null until
    // the loader delivers.
    Use();
    if (!m_surface) BringPixelsBack(kivPictureCache::Get().GetComeBack());
    return m_surface;
}

void kivSurface::Keep(kivDecode mode) {
    Use();
    BringPixelsBack(mode);
}

void kivSurface::FinishDecoding() {
    if (!m_job) return BringPixelsBack(kivDecode::Now);
    // The loader finishes the job through the same callback, so AdoptDecoded has already run when
    // this answers true.
    if (kivImageLoader::Get().FinishNow(m_job)) return;
    // The loader has let the job go (it was shut down): the picture is decoded here.
    AdoptDecoded(DecodeHere());
}

bool kivSurface::IsPixelOpaque(int x, int y) {
    // Tested against the announced size first, so a miss neither counts as a use nor brings pixels
    // back.
    if (!kivrect::Holds({0, 0, GetWidth(), GetHeight()}, x, y)) return false;
    SDL_Surface* s = PixelsToDraw();
    // The size can change as pixels arrive: a header may announce 300 x 200 and the decode then
    // fail, leaving a 100 x 100 placeholder. Point (150, 50) passes the first test and must stop
    // here.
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

// Call it after the pixels are written, since the spans are read from them as they stand. A
// surface without spans stays without.
void kivSurface::RefreshSpans() {
    m_stamp = NextStamp();
    m_changed = true;
    m_cellColumns.reset();
    if (m_spans) m_spans = kivSpanTable::Build(m_surface);
    kivShrinkCache::Get().Invalidate(m_surface);
}

size_t kivSurface::GetPixelBytes() const {
    const size_t bytes = m_surface ? static_cast<size_t>(m_surface->pitch) * m_surface->h : 0;
    return bytes + GetCellCopyBytes();
}

uint32_t kivSurface::GetCellCopyLastUse() const { return m_cellColumns ? m_cellColumns->lastUse : 0; }

// The size is read before the reset, as it comes from the copy itself.
size_t kivSurface::LetCellCopyGo() {
    const size_t bytes = GetCellCopyBytes();
    m_cellColumns.reset();
    return bytes;
}

size_t kivSurface::GetCellCopyBytes() const {
    return m_cellColumns ? static_cast<size_t>(m_cellColumns->pixels->pitch) * m_cellColumns->pixels->h : 0;
}

kivSurface::CellColumns::~CellColumns() {
    if (pixels) SDL_FreeSurface(pixels);
}

void kivSurface::SetCellWidth(int width) {
    if (width == m_cellWidth) return;
    m_cellWidth = width;
    m_cellColumns.reset();
}

const kivSurface::CellColumns* kivSurface::GetCellColumns() {
    if (m_cellColumns) return m_cellColumns.get();
    SDL_Surface* s = m_surface;
    // Only a loaded picture, which nothing draws into, keeps a copy that stays true.
    if (!s || !m_spans || m_changed || m_placeholder || m_cellWidth <= 0) return nullptr;
    // Cells must fill the width exactly: 640 pixels in cells of 64 give 10 and pass, while 256
    // give 4, not more than kWideSheet, and are refused.
    if (s->w % m_cellWidth != 0 || s->w / m_cellWidth <= kWideSheet || s->format->BytesPerPixel != 4) return nullptr;
    if ((s->flags & SDL_SRCCOLORKEY) != 0) return nullptr;
    const int cells = s->w / m_cellWidth;
    // SDL's own blit, which a copy may fall back to, places rows in 16 bits.
    if (static_cast<int64_t>(cells) * s->h > 32767) return nullptr;
    // Made one a frame (of the picture clock): the first frame of a house draws many
    // sheets, each from its own rows until its copy is made.
    static uint32_t s_madeInFrame = 0;
    if (s_madeInFrame == kivPictureCache::Now()) return nullptr;
    // The frame's turn is taken before anything is allocated, so a failed attempt also uses it up.
    // The static is shared by all pictures.
    s_madeInFrame = kivPictureCache::Now();
    const SDL_PixelFormat* f = s->format;
    auto columns = std::make_unique<CellColumns>();
    columns->pixels =
        SDL_CreateRGBSurface(SDL_SWSURFACE, m_cellWidth, cells * s->h, 32, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!columns->pixels) return nullptr;
    SDL_SetAlpha(columns->pixels, s->flags & SDL_SRCALPHA, f->alpha);
    if (SDL_LockSurface(s) != 0) return nullptr;
    const size_t rowBytes = static_cast<size_t>(m_cellWidth) * 4;
    // Cell 3, row 5 of a sheet 100 high with cells 64 wide is read from byte 3 * 256 = 768 of row
    // 5 and written to row 3 * 100 + 5 = 305.
    for (int cell = 0; cell < cells; ++cell)
        for (int y = 0; y < s->h; ++y)
            std::memcpy(static_cast<uint8_t*>(columns->pixels->pixels) +
                            static_cast<ptrdiff_t>(cell * s->h + y) * columns->pixels->pitch,
                        static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + cell * rowBytes,
                        rowBytes);
    SDL_UnlockSurface(s);
    columns->spans = kivSpanTable::Build(columns->pixels);
    if (!columns->spans) return nullptr;
    columns->cellWidth = m_cellWidth;
    // Stored only when pixels and spans are both complete; each earlier return lets the unique_ptr
    // free the half-made copy.
    m_cellColumns = std::move(columns);
    return m_cellColumns.get();
}

const kivSurface::CellColumns* kivSurface::InCellColumns(kivRect* rect) {
    const kivRect r = *rect;
    if (!m_surface || r.left < 0 || r.top < 0 || r.right > m_surface->w || r.bottom > m_surface->h) return nullptr;
    const CellColumns* cells = GetCellColumns();
    // The right edge is exclusive, hence the - 1: with cells of 64, columns [64, 128) end at 127
    // and lie wholly in cell 1.
    if (!cells || r.left / cells->cellWidth != (r.right - 1) / cells->cellWidth) return nullptr;
    m_cellColumns->lastUse = kivPictureCache::Now();
    const int cell = r.left / cells->cellWidth;
    // With cells of 64 and a height of 100, the part (200, 10)-(240, 50) is in cell 3, so left is
    // 192 and down 300, and it moves to (8, 310)-(48, 350).
    const int left = cell * cells->cellWidth, down = cell * m_surface->h;
    *rect = {r.left - left, r.top + down, r.right - left, r.bottom + down};
    return cells;
}

// ---- 4. Let go ----------------------------------------------------------------------------------

size_t kivSurface::LetPixelsGo() {
    if (!m_cached || !m_surface || m_changed || m_placeholder || m_job) return 0;
    const size_t bytes = GetPixelBytes();
    // GetWidth and GetHeight fall back to these once the surface is gone, so layout and hit tests
    // keep the size the picture really had.
    m_announcedWidth = m_surface->w;
    m_announcedHeight = m_surface->h;
    kivShrinkCache::Get().Forget(m_surface);
    SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    m_spans.reset();
    m_cellColumns.reset();
    return bytes;
}

// ---- 5. Brought back ----------------------------------------------------------------------------

void kivSurface::BringPixelsBack(kivDecode mode) {
    // Without m_cached there is no promise of a file to read, so such a picture stays as it is.
    // Later and OnUse both go to the loader here, as the use has already come.
    if (m_surface || m_job || !m_cached) return;
    if (mode == kivDecode::Now)
        AdoptDecoded(DecodeHere());
    else
        AskLoader();
}

// Relaxed order is enough because only the uniqueness of the number matters, not the order of
// other memory. Counting starts at 1.
uint64_t kivSurface::NextStamp() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
