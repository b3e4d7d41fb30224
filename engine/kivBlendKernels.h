#pragma once
#include <cstddef>
#include <cstdint>

// The inner loops of the software blitter, one row of 32-bit pixels at a time. Every
// implementation gives the very same bytes as the plain loop; the wider ones only go
// faster. Only the three colour bytes of a destination pixel change.

// The colour arithmetic of single pixels, shared by the blitter and the plain loops here.
namespace kivColourMix {

// Three colour bytes spread into 16-bit lanes of one 64-bit word, so that one multiply
// weighs all three and no lane can carry into the next (255 * 255 + 127 < 65536).
inline uint64_t Spread(uint32_t c) {
    return (c & 0xFFu) | (static_cast<uint64_t>(c & 0xFF00u) << 8) | (static_cast<uint64_t>(c & 0xFF0000u) << 16);
}
inline uint32_t Pack(uint64_t v) {
    return static_cast<uint32_t>((v & 0xFFu) | ((v >> 8) & 0xFF00u) | ((v >> 16) & 0xFF0000u));
}
constexpr uint64_t kLaneLowBytes = 0x000000FF00FF00FFull;
constexpr uint64_t kLaneRounding = 0x0000007F007F007Full;

// (d * (255 - w) + 127 + s * w) >> 8 on each of three bytes.
inline uint32_t MixRounded(uint32_t d, uint32_t s, uint32_t w) {
    return Pack((Spread(d) * (255 - w) + Spread(s) * w + kLaneRounding) >> 8);
}
// ((d * (255 - w)) >> 8) + ((s * w) >> 8) on each of three bytes.
inline uint32_t MixTruncated(uint32_t d, uint32_t s, uint32_t w) {
    return Pack(((Spread(d) * (255 - w)) >> 8 & kLaneLowBytes) + ((Spread(s) * w) >> 8 & kLaneLowBytes));
}

inline uint32_t ColourOf(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFFFFFu; }
inline uint32_t WithColour(uint32_t pixel, uint32_t colour, int shift) {
    return (pixel & ~(0xFFFFFFu << shift)) | (colour << shift);
}

}  // namespace kivColourMix

// One row of the blitter's blend (d * (255 - w) + 127 + s * w) >> 8.
struct kivRowBlend {
    int colourShift;   // bit position of the three colour bytes (0 or 8)
    int alphaShift;    // bit position of the source's alpha byte
    uint32_t a;        // overall alpha as a weight
    bool perPixel;     // the source has an alpha channel
    bool scaleWeight;  // combine the pixel's alpha with a: (alpha * a + 127) >> 8
    bool skipClear;    // a clear source pixel leaves the destination alone
    bool copy;         // the colour is copied, not blended
};

// One row of the tinted blend: the source colour mixed towards the tint, then laid over
// the destination by the source alpha (scaled by a / 255 when a is not 255), both with
// ((d * (255 - w)) >> 8) + ((s * w) >> 8).
struct kivTintBlend {
    int colourShift;
    int alphaShift;
    uint32_t tint;        // colour bytes of the tint, at bit 0
    uint32_t tintWeight;  // 0..255
    uint32_t a;           // 0..255
};

struct kivBlendKernels {
    const char* name;
    void (*blendRow)(uint32_t* d, const uint32_t* s, int n, const kivRowBlend& p);
    void (*tintRow)(uint32_t* d, const uint32_t* s, int n, const kivTintBlend& p);
    // ((d * (255 - a)) >> 8) + premultiplied on each colour byte; premultiplied holds
    // the three bytes (c * a) >> 8 at bit 0.
    void (*fillRow)(uint32_t* d, int n, int colourShift, uint32_t premultiplied, uint32_t a);
    // SDL's per-pixel alpha over a destination with its colour in the low three bytes:
    // d + (((s - d) * a) >> 8) with a the source's top byte, which equals
    // (s * a + d * (256 - a)) >> 8. The destination's top byte stays.
    void (*overRow)(uint32_t* d, const uint32_t* s, int n);
    // A lamp lighting a veiled row again: d is the veiled row, g the same pixels before
    // the veil, m the lamp's shape (its alpha byte at alphaShift). Where the shape is
    // clear d stays, where it is opaque d takes g's colour, elsewhere each colour byte
    // becomes (g * a + d * (256 - a)) >> 8 (SDL's per-pixel alpha). Only the three
    // colour bytes at colourShift change.
    void (*lightRow)(uint32_t* d, const uint32_t* g, const uint32_t* m, int n, int colourShift, int alphaShift);
    // The night over a row in one step: g veiled as fillRow veils it, then lit again by
    // each lamp over it in turn as lightRow lights it, into d (which may be g itself).
    // Pixel i's lamps are the bytes of light[0][i], lowest first, then of light[1][i] and
    // so on up to light[planes - 1][i]: each byte a lamp's weight, 0 for none. A first
    // byte of 255 is a lamp that gives g as it is (whatever else is over it).
    void (*nightRow)(uint32_t* d, const uint32_t* g, const uint32_t* const* light, int planes, int n, int colourShift,
                     uint32_t premultiplied, uint32_t a);
    // One more lamp over a run of nightRow's first plane: each pixel's weight, the alpha
    // byte of the lamp's shape s (at alphaShift), goes into the byte after those of the
    // lamps before it, which `depth` counts. A weight of 255 makes the pixel's entry 255
    // and its depth 255 (lit whole), and a pixel lit whole stays so. Every depth is below 4
    // or 255. Returns the most lamps a pixel that this one lights in part now has (0: none).
    int (*lampWeightsRow)(uint32_t* light, uint8_t* depth, const uint32_t* s, int n, int alphaShift);
    // blendRow over a block of w x h pixels (pitches in bytes): for the small pictures,
    // such as glyphs, whose rows are too short to pay for a call each.
    void (*blendBlock)(uint32_t* d, ptrdiff_t dPitch, const uint32_t* s, ptrdiff_t sPitch, int w, int h,
                       const kivRowBlend& p);
};

// One pixel of overRow, for callers whose runs are too short to pay for a call.
inline uint32_t kivOverPixel(uint32_t d, uint32_t s) {
    // The three colour bytes spread into 16-bit lanes, so one multiply weighs all three.
    const auto spread = [](uint32_t c) {
        return (c & 0xFFu) | (static_cast<uint64_t>(c & 0xFF00u) << 8) | (static_cast<uint64_t>(c & 0xFF0000u) << 16);
    };
    const uint32_t a = s >> 24;
    const uint64_t mixed = ((spread(s & 0xFFFFFFu) * a + spread(d & 0xFFFFFFu) * (256 - a)) >> 8) & 0x000000FF00FF00FFull;
    return (d & 0xFF000000u) | static_cast<uint32_t>((mixed & 0xFFu) | ((mixed >> 8) & 0xFF00u) | ((mixed >> 16) & 0xFF0000u));
}

// One pixel of nightRow.
inline uint32_t kivNightPixel(uint32_t g, const uint32_t* const* light, int planes, size_t i, int colourShift,
                              uint32_t premultiplied, uint32_t a) {
    using namespace kivColourMix;
    if ((light[0][i] & 0xFF) == 0xFF) return g;
    const uint64_t ground = Spread(ColourOf(g, colourShift));
    uint64_t lit = ((ground * (255 - a)) >> 8 & kLaneLowBytes) + Spread(premultiplied);
    for (int p = 0; p < planes; ++p)
        for (uint32_t weights = light[p][i]; weights != 0; weights >>= 8) {
            const uint32_t w = weights & 0xFF;
            lit = (ground * w + lit * (256 - w)) >> 8 & kLaneLowBytes;
        }
    return WithColour(g, Pack(lit), colourShift);
}

// The plain loops that define the results.
const kivBlendKernels& kivReferenceBlendKernels();
// Every implementation this machine can run, the plain loops first.
int kivAvailableBlendKernels(const kivBlendKernels** out, int capacity);
// What the blitter uses: the widest the processor supports, unless a test chose one.
const kivBlendKernels& kivActiveBlendKernels();
// Null goes back to the automatic choice.
void kivSetActiveBlendKernels(const kivBlendKernels* kernels);
