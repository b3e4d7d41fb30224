#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_set>

class kivSurface;
enum class kivDecode;

// The pixels of pictures read from files are a cache of those files. A picture whose
// holder allows it (the image table's pictures, the world tiles) is decoded when it is
// first used, and lets its pixels go once nothing has used it for a while; its size and
// everything that points at it stay, and its next use brings the pixels back.
//
// Uses are counted in frames: every draw stamps the picture with the current frame, and
// the game loop moves the count on. Whoever must have pictures at hand before they are
// drawn (the house's) keeps them, which stamps them without drawing.
//
// Game thread only.
class kivPictureCache {
public:
    static kivPictureCache& Get();

    // The current frame, as stamped on each use.
    static uint32_t Now() { return s_frame; }
    void NextFrame() { ++s_frame; }

    // How a picture without pixels comes back when it is drawn: decoded in that frame, or
    // on the loader thread and drawn from a later frame. A page drawn once (a portrait, a
    // thumbnail) must find its pixels in that frame, so only play waits for the loader.
    void SetComeBack(kivDecode mode);
    kivDecode GetComeBack() const { return m_comeBack; }

    // Lets the pixels of every picture unused for more than `idleFrames` frames go;
    // the bytes let go. Only between frames, before anything is drawn (the game's Tick):
    // letting go tells no layer cache, so a call recorded this frame would find its
    // picture without pixels when the frame is composed (kivSurface.h, the copies).
    size_t Sweep(uint32_t idleFrames);
    // Bounds: while the pictures hold more than `budget` bytes, the pixels of the least
    // recently used picture unused for more than `idleFrames` frames go (pictures in use
    // stay, whatever they hold); while the cell copies hold more than `cellBudget`, the
    // copy least recently drawn from goes. The bytes let go.
    size_t LetGoOverBudget(size_t budget, uint32_t idleFrames);
    size_t LetCellCopiesGoOverBudget(size_t cellBudget);
    // Bytes of pixels that the cache's pictures hold now (their cell copies included),
    // how many hold any, and the cell copies' part of those bytes.
    size_t GetHeldBytes() const;
    size_t GetHoldingCount() const;
    size_t GetCellCopyBytes() const;
    size_t GetPictureCount() const { return m_surfaces.size(); }

    // Surfaces enter when they are made cached and leave when they are destroyed.
    void Add(kivSurface* surface) { m_surfaces.insert(surface); }
    void Remove(kivSurface* surface) { m_surfaces.erase(surface); }

private:
    kivPictureCache();
    // Sweep and LetGoOverBudget: idle pictures, least recently used first, until the
    // pictures hold no more than `budget` bytes (0: every idle picture).
    size_t LetIdlePixelsGo(size_t budget, uint32_t idleFrames);
    inline static uint32_t s_frame = 1;
    kivDecode m_comeBack;
    std::unordered_set<kivSurface*> m_surfaces;
};
