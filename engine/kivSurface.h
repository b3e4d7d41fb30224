#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/kivDecodedPicture.h"
#include "engine/kivPictureCache.h"
#include "engine/kivSpanTable.h"

// How a picture is loaded: at once; announced now (its size read from the file's
// header) and decoded on the loader thread, its pixels arriving at a later hand-back; or
// announced now and decoded when it is first used (see kivPictureCache). Pictures loaded
// later or on use are cached: their pixels go when unused and come back when used.
enum class kivDecode { Now, Later, OnUse };

// Holder of one SDL surface in the display's pixel format, and the life of a picture
// read from a file, which this file pair tells in order:
//
//   1. Made: decoded at once, or announced at its header's size, its pixels asked of the
//      loader thread (kivImageLoader) or left for its first use.
//   2. Pixels arrive (AdoptDecoded): from the decoder (kivPictureDecoder) here or from the
//      loader's hand-back on the game thread. A file that is missing or cannot be decoded
//      becomes the stand-in, a 100x100 visible opaque checkerboard, and one log line; it
//      is never a failure.
//   3. Used: every draw (PixelsToDraw), hit test or Keep stamps the picture with the
//      current frame; a cached picture without pixels brings them back then.
//   4. Let go: the cache (kivPictureCache) frees the pixels of a cached picture nobody
//      used for a while; its size and everything that points at it stay.
//   5. Brought back (BringPixelsBack): decoded again from its file, now or on the loader
//      thread, by its next use.
//
// The copies of one picture's pixels, and who drops each:
//   - the surface (m_surface): LetPixelsGo (the cache's sweep) and the destructor; a
//     picture drawn into keeps it for good.
//   - its span table (m_spans): dropped with the surface; made again by RefreshSpans
//     whenever someone changes the alpha bytes.
//   - the cell copy (m_cellColumns): dropped with the surface, made again after they are
//     back; a picture drawn into keeps none.
//   - the shrink cache's blocks (kivShrinkCache): Forget before the surface is freed
//     (LetPixelsGo, the destructor), Invalidate when the pixels change, and its own budget.
//   - a layer cache's recorded calls (kivDrawOp::surface), which draw from the surface at
//     the recording's End: kivScreen::ForgetPicture, which makes that frame draw
//     directly, before a picture is destroyed or drawn into (kivImage). LetPixelsGo does
//     NOT tell the layer caches. It is safe because the sweep runs in the game's Tick,
//     when the frame's recording has no call yet (Render records them, the frame's End
//     draws them and the next recording starts empty); the sweep asserts it
//     (kivPictureCache::Sweep). The previous frame's calls are only compared by key,
//     never drawn from.
class kivSurface {
public:
    // Loads from the images folder; has alpha when the name ends in "png" (any case).
    // An empty name gives no surface at all.
    explicit kivSurface(const std::string& fileName);
    // With kivDecode::Later the surface starts pending: its size is the header's, it has
    // no pixels (drawing it draws nothing) until the loader hands them over on the game
    // thread, after which `ready` runs. With kivDecode::OnUse it has no pixels until it
    // is used. A file that is missing or whose header is not sane is handled at once,
    // as with kivDecode::Now.
    kivSurface(const std::string& fileName, kivDecode mode, std::function<void()> ready);
    // Rows `top`..`top + height - 1` of a picture file (at `path`, as kivImagePath found
    // it) whose header announced `width`: a surface of width x height, decoded when first
    // used.
    kivSurface(const std::string& fileName, const std::string& path, int top, int width, int height,
               std::function<void()> ready);
    // A blank 32-bit surface of zero pixels.
    kivSurface(int width, int height, bool hasAlpha);
    // Decodes an image held in memory; `name` only labels the log line of a failure.
    static kivSurface* FromMemory(const void* data, size_t size, bool hasAlpha, const char* name);
    ~kivSurface();

    kivSurface(const kivSurface&) = delete;
    kivSurface& operator=(const kivSurface&) = delete;

    // The pixels held now; null while there are none (pending, let go, or no file name).
    SDL_Surface* GetSdlSurface() const { return m_surface; }
    // The pixels, for drawing: a use of the picture. A cached picture without pixels
    // brings them back the way the cache says, and may answer null meanwhile.
    SDL_Surface* PixelsToDraw();
    int GetWidth() const { return m_surface ? m_surface->w : m_announcedWidth; }
    int GetHeight() const { return m_surface ? m_surface->h : m_announcedHeight; }
    // Waiting for the loader thread's pixels.
    bool IsPending() const { return m_job != 0; }
    // Has its pixels (or is blank or empty): nothing to wait for and nothing to bring back.
    bool HasPixels() const { return m_surface || (!m_job && !m_cached); }
    // Takes the pixels now: a pending picture's are decoded here or waited for, a cached
    // picture's are brought back here.
    void FinishDecoding();
    // A use without drawing: stamps the picture and brings its pixels back the given way
    // when it has none, so that they are at hand when it is drawn.
    void Keep(kivDecode mode);
    // Cached pictures only: frees the pixels (not of a picture changed since it was read,
    // nor of a pending one or of the placeholder); the bytes freed.
    size_t LetPixelsGo();
    uint32_t GetLastUse() const { return m_lastUse; }
    size_t GetPixelBytes() const;
    // The part of those that the cells laid out again hold, the frame they were last
    // drawn from, and letting them go (the bytes let go; drawing goes on from the sheet
    // and makes them again).
    size_t GetCellCopyBytes() const;
    uint32_t GetCellCopyLastUse() const;
    size_t LetCellCopyGo();
    bool IsCached() const { return m_cached; }

    bool HasAlpha() const { return m_hasAlpha; }
    // True when the picture could not be read and this is the placeholder.
    bool IsPlaceholder() const { return m_placeholder; }
    // Whether the pixel is inside and not fully transparent (always true without alpha).
    // A use of the picture, like drawing it.
    bool IsPixelOpaque(int x, int y);
    // The clear and opaque runs of a loaded picture with alpha; null for blank surfaces,
    // which are drawn into. Whoever changes a picture's alpha bytes refreshes it, and a
    // changed picture keeps its pixels for good.
    const kivSpanTable* GetSpans() const { return m_spans.get(); }
    void RefreshSpans();

    // A sheet of sprites side by side keeps its rows a whole sheet apart, so a cell's rows
    // each start cold in memory. Its cells laid out again one under the other: cell i of
    // the sheet is rows [i * height, (i + 1) * height) of `pixels`, drawn through `spans`
    // with the very pixels the sheet gives.
    struct CellColumns {
        SDL_Surface* pixels = nullptr;
        std::unique_ptr<kivSpanTable> spans;
        int cellWidth = 0;
        uint32_t lastUse = 0;  // the frame (kivPictureCache::Now) it was last drawn from
        CellColumns() = default;
        CellColumns(const CellColumns&) = delete;
        CellColumns& operator=(const CellColumns&) = delete;
        ~CellColumns();
    };
    // Told by the grid this picture is cut into: cells of this width side by side.
    void SetCellWidth(int width);
    // The cells laid out one under the other, made when asked for while the picture holds
    // its pixels, at most one picture's a frame of the picture clock (kivPictureCache::Now);
    // null until then, and unless it is a loaded sprite sheet more than kWideSheet cells
    // across. Gone with the pixels (made again once they are back); a picture drawn into
    // keeps none.
    static constexpr int kWideSheet = 4;
    const CellColumns* GetCellColumns();
    // Where a part of the picture lies in that copy: the copy, with `rect` moved into it;
    // null, and `rect` as it was, when there is no copy or the part is not inside one cell.
    const CellColumns* InCellColumns(kivRect* rect);
    // Differs between any two surfaces, and changes whenever this one's pixels may show
    // something new (they arrived, or were changed and refreshed); a surface made blank is
    // drawn into by hand as well, and says so.
    uint64_t GetContentStamp() const { return m_stamp; }
    bool IsBlankMadeHere() const { return m_name.empty(); }
    // The picture file it was read from; empty for a blank surface.
    const std::string& GetName() const { return m_name; }

    // The masks of our own 32-bit surfaces: red lowest byte, alpha highest.
    static constexpr Uint32 kMaskR = 0x000000FF;
    static constexpr Uint32 kMaskG = 0x0000FF00;
    static constexpr Uint32 kMaskB = 0x00FF0000;
    static constexpr Uint32 kMaskA = 0xFF000000;

private:
    kivSurface() = default;
    void MakeCached();
    void AskLoader();
    kivDecodedPicture DecodeHere() const;
    void AdoptDecoded(kivDecodedPicture&& picture);
    // Takes ownership of `loaded` (null gives the placeholder) and converts it.
    // present: the picture's bytes were there (a null loaded means they did not decode).
    void Adopt(SDL_Surface* loaded, bool present);
    void Use() { m_lastUse = kivPictureCache::Now(); }
    void BringPixelsBack(kivDecode mode);

    static uint64_t NextStamp();

    SDL_Surface* m_surface = nullptr;
    uint64_t m_stamp = NextStamp();
    void* m_ownPixels = nullptr;  // a blank picture's pixels, which SDL does not free
    bool m_hasAlpha = false;
    bool m_placeholder = false;
    bool m_cached = false;   // the pixels may go and come back from the file
    bool m_changed = false;  // drawn into since it was read: the file no longer has it
    uint32_t m_lastUse = 0;
    std::unique_ptr<kivSpanTable> m_spans;
    int m_cellWidth = 0;
    std::unique_ptr<CellColumns> m_cellColumns;
    // The file and the rows of it this surface holds (all when m_rowCount is 0).
    std::string m_name;
    std::string m_path;
    int m_rowTop = 0;
    int m_rowCount = 0;
    // Pending: the loader's job; without pixels: the size announced by the header.
    uint64_t m_job = 0;
    int m_announcedWidth = 0;
    int m_announcedHeight = 0;
    std::function<void()> m_ready;
};

// The full path of an image file: the game state's image folder, or the images folder
// beside the executable while no game state exists (tools, tests).
std::string kivImagePath(const std::string& name);
