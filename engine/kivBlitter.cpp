/*
 * Draws pictures, fills, lines and text into a 32-bit SDL surface. A draw cuts its source
 * rectangle to the picture and its destination to the clip or the target's edges, locks the
 * surfaces where it touches pixels itself, and passes rows to the active blend kernels; plain
 * opaque work goes to SDL instead. RowWriter turns a source's byte layout and an overall alpha
 * into the weights of those rows. Scaled draws first work out a row of samples in file-wide tables
 * and then write it, so two of them must not run at the same time. Shrunk pictures can be averaged
 * once and blended again from kivShrinkCache.
 */
#include "engine/kivBlitter.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/kivBlendKernels.h"
#include "engine/kivFont.h"
#include "engine/kivRectMaths.h"
#include "engine/kivShrinkCache.h"
#include "engine/kivSpanTable.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "pixel byte positions assume a little-endian machine");

namespace {

// Where a surface keeps its three colour bytes and its alpha byte, as bit shifts.
struct Layout {
    // 0 when the colour fills the low three bytes of the pixel, 8 when it fills the high three.
    int colourShift;
    // Only to be read when hasAlpha is true: a source without alpha gets 24 here even if its
    // colour starts at bit 8.
    int alphaShift;
    bool hasAlpha;
};

// Finds the layout from the format's masks. An alpha mask of 0xFF000000 leaves the low byte clear
// and gives colour at 0 and alpha at 24; a mask of 0x000000FF gives colour at 8 and alpha at 0.
Layout SourceLayout(const SDL_PixelFormat* f) {
    if (f->Amask) {
        const bool alphaHigh = (f->Amask & 0xFF) == 0;
        return Layout{alphaHigh ? 0 : 8, alphaHigh ? 24 : 0, true};
    }
    // Without an alpha mask the spare byte has to be found from the colours: blue's mask is tested
    // if blue starts at bit 0, otherwise red's. If the one tested is not in the low byte, the
    // colour starts at bit 8.
    const Uint32 mask = f->Bshift == 0 ? f->Bmask : f->Rmask;
    return Layout{(mask & 0xFF) ? 0 : 8, 24, false};
}

using namespace kivColourMix;

// Weighs s against d by w and keeps d's fourth byte. For d = 100, s = 200, w = 128 a colour byte
// becomes (100 * 127 + 127 + 200 * 128) >> 8 = 150.
inline uint32_t BlendRounded(uint32_t d, uint32_t s, uint32_t w, int shift) {
    return WithColour(d, MixRounded(ColourOf(d, shift), ColourOf(s, shift), w), shift);
}

// The pitch counts bytes and may include padding, so the step is taken on a byte pointer before
// the cast. Widening y first keeps the product out of int range trouble on large surfaces.
inline uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

// Holds a surface locked for a scope and unlocks it only if the lock was obtained. Null is
// accepted and does nothing; callers pass it when source and target are the same surface, which is
// then locked once.
class SurfaceLock {
public:
    explicit SurfaceLock(SDL_Surface* s) : m_s(s), m_locked(s && SDL_LockSurface(s) == 0) {}
    ~SurfaceLock() {
        if (m_locked) SDL_UnlockSurface(m_s);
    }
private:
    SDL_Surface* m_s;
    bool m_locked;
};

// Widest span the scaled paths handle; their per-column tables live here so drawing
// allocates nothing.
constexpr int kMaxSpan = kivBlitter::kMaxSpan;
// Source column each destination column starts at, counted from the left edge of the draw. Enlarge
// keeps its single sampled column here, a shrink the first column of the block.
std::array<int, kMaxSpan> g_spanStart;
// Last source column of the block, inclusive; an end before the start marks an empty block.
std::array<int, kMaxSpan> g_spanEnd;
// The samples of one destination row, overwritten by the next, so a row must be written or copied
// out before the following one is worked out.
alignas(16) std::array<uint32_t, kMaxSpan> g_samples;
// Column sums of the source rows of one destination row: four 16-bit byte sums per
// source column, enough for blocks of up to 257 pixels.
alignas(16) std::array<uint64_t, kMaxSpan> g_columnSums;
// 257 * 255 = 65535, the largest sum a 16-bit lane can hold; one more white pixel would carry into
// the neighbouring byte's sum.
constexpr int kMaxSummedBlock = 257;

// floor(2^40 / n) + 1: (sum * this) >> 40 is sum / n exactly for any sum of n bytes
// while 255 * n * n stays below 2^40, which holds up to n = 4096.
constexpr int kMaxReciprocal = 4096;
// Filled on the first call; entry 0 stays 0 and stands for no count. The added 1 is what makes
// exact multiples come out right: for n = 3 the entry is 366503875926, and 765 times it, shifted
// down by 40, is 255, while the bare floor would give 254.
const std::array<uint64_t, kMaxReciprocal + 1>& Reciprocals() {
    static const auto table = [] {
        std::array<uint64_t, kMaxReciprocal + 1> t{};
        for (int n = 1; n <= kMaxReciprocal; ++n) t[n] = (uint64_t{1} << 40) / n + 1;
        return t;
    }();
    return table;
}

// Truncating division of a byte sum by its pixel count, which must be at least 1. Counts past the
// table take the real division. The sum is at most 255 * count, so the result fits a byte and
// callers can shift it straight into place.
inline uint32_t Divide(uint32_t sum, int count, const std::array<uint64_t, kMaxReciprocal + 1>& recip) {
    if (count <= kMaxReciprocal) return static_cast<uint32_t>((sum * recip[count]) >> 40);
    return sum / static_cast<uint32_t>(count);
}

// How samples (source pixels or block averages) land on destination pixels. A sample's
// weight is the overall alpha (sources without alpha), its own alpha, or both combined.
struct RowWriter {
    // Taken from the source, but Write uses its colourShift for the destination as well, so both
    // must keep their colour bytes at the same place.
    Layout layout;
    uint32_t a;        // overall alpha as a weight
    bool perPixel;     // the source has an alpha channel
    bool scaleWeight;  // combine the sample's alpha with a
    bool skipClear;    // a clear sample leaves the destination alone
    bool copy;         // the colour is copied, not blended
    // The defaults let ForAlphaPath and ForScaledPath build an untinted writer; BlitScaled sets
    // these three afterwards when it is given a tint.
    bool tinted = false;
    uint32_t tint = 0;  // colour bytes of the tint
    uint32_t tintWeight = 0;

    // The unscaled path at overall alpha below 1: clear pixels blend too (weight 0).
    static RowWriter ForAlphaPath(const Layout& layout, uint32_t a) {
        // Blending at weight 0 is not the same as leaving a pixel alone: (200 * 255 + 127) >> 8 is
        // 199. Turning skipClear on here would therefore change the bytes under clear pixels.
        return RowWriter{layout, a, layout.hasAlpha, true, false, false};
    }
    static RowWriter ForScaledPath(const Layout& layout, float alpha) {
        // At exactly 1 the weight a is not read at all: a source without alpha is copied, and one
        // with alpha is weighed by its own byte alone.
        const bool full = alpha == 1.0f;
        return RowWriter{layout, static_cast<uint32_t>(kivBlitter::ToWeight(alpha)), layout.hasAlpha, !full, true,
                         full && !layout.hasAlpha};
    }

    // Applies the tint first and then copies or blends, so the destination only meets the tinted
    // colour.
    inline void Write(uint32_t* d, uint32_t sample) const {
        const int shift = layout.colourShift;
        // Only the colour bytes are mixed; the sample's alpha byte passes through, because the
        // weight is still read from it below.
        if (tinted) sample = WithColour(sample, MixTruncated(ColourOf(sample, shift), tint, tintWeight), shift);
        if (copy) {
            *d = WithColour(*d, ColourOf(sample, shift), shift);
            return;
        }
        // The starting value serves sources without alpha; a source with alpha replaces it.
        uint32_t w = a;
        if (perPixel) {
            const uint32_t sa = (sample >> layout.alphaShift) & 0xFF;
            if (skipClear && sa == 0) return;
            // Combining is not neutral even at the top: 255 with 255 gives (65025 + 127) >> 8 =
            // 254. A half weight of 128 over a pixel alpha of 200 gives 100.
            w = scaleWeight ? (sa * a + 127) >> 8 : sa;
        }
        *d = BlendRounded(*d, sample, w, shift);
    }

    // The untinted writes as the blend loops take them.
    kivRowBlend Blend() const {
        // kivRowBlend has no place for a tint, so a tinted writer must not be handed on this way.
        // The values follow the declaration order of that struct.
        return kivRowBlend{layout.colourShift, layout.alphaShift, a, perPixel, scaleWeight, skipClear, copy};
    }

    void WriteRow(uint32_t* d, const uint32_t* s, int n) const {
        // Tinted samples go one by one through Write. The kernels' tintRow is no replacement: it
        // truncates both of its mixes and knows no skipClear, while Write rounds the second mix
        // and can leave clear samples out.
        if (tinted) {
            for (int i = 0; i < n; ++i) Write(d + i, s[i]);
            return;
        }
        kivActiveBlendKernels().blendRow(d, s, n, Blend());
    }
};

// 1 / n for the block sizes that the column sums serve.
const std::array<float, kMaxSummedBlock + 1>& InverseCounts() {
    // Entry 0 stays 0, so a caller with an empty block has to pass some other count, as AverageRow
    // does with 1.
    static const auto table = [] {
        std::array<float, kMaxSummedBlock + 1> t{};
        for (int n = 1; n <= kMaxSummedBlock; ++n) t[n] = 1.0f / static_cast<float>(n);
        return t;
    }();
    return table;
}

// The per-byte average of a block (of at most kMaxSummedBlock pixels) from its four
// 16-bit byte sums, truncated.
inline uint32_t AverageOfSums(uint64_t sums, int count, const std::array<uint64_t, kMaxReciprocal + 1>& recip,
                              const std::array<float, kMaxSummedBlock + 1>& inverse) {
#if defined(__SSE2__)
    // (sum + 0.5) / count is at least 0.5 / count (>= 0.0019) away from a whole number,
    // and the float product errs by at most 256 x 2^-23 (0.00003), so truncating it
    // gives the exact quotient.
    (void)recip;
    const __m128i zero = _mm_setzero_si128();
    // Widens the four 16-bit sums to 32 bits, since the conversion to float works on 32-bit
    // integers.
    const __m128i lanes = _mm_unpacklo_epi16(_mm_cvtsi64_si128(static_cast<long long>(sums)), zero);
    const __m128 quotient = _mm_mul_ps(_mm_add_ps(_mm_cvtepi32_ps(lanes), _mm_set1_ps(0.5f)), _mm_set1_ps(inverse[count]));
    const __m128i q = _mm_cvttps_epi32(quotient);
    // Both packs saturate, but the quotients are at most 255, so they only narrow the lanes: lane
    // k ends up as byte k of the pixel.
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(q, zero), zero)));
#else
    (void)inverse;
    uint32_t sample = 0;
    // Sum k sits at bit 16 * k and its average goes to bit 8 * k, the same order the vector branch
    // produces.
    for (int byte = 0; byte < 4; ++byte)
        sample |= Divide(static_cast<uint32_t>(sums >> (16 * byte)) & 0xFFFF, count, recip) << (8 * byte);
    return sample;
#endif
}

// Sums rows r0..r1 of the source columns left..left + width - 1 into g_columnSums, as
// four 16-bit byte sums per column.
void SumColumns(SDL_Surface* source, int left, int width, int r0, int r1) {
    // The caller must keep the number of rows within kMaxSummedBlock, or the 16-bit sums overflow,
    // and width within kMaxSpan, the size of the table. ShrinkRows checks both before calling.
    uint64_t* out = g_columnSums.data();
    int c = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Takes four columns down all the rows at once, which keeps their sums in two registers. The
    // bound leaves the last columns to the plain loop, so no load reaches past the source span.
    for (; c + 4 <= width; c += 4) {
        __m128i lo = zero, hi = zero;
        for (int r = r0; r <= r1; ++r) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Row(source, r) + left + c));
            // Interleaving with zero widens bytes to 16-bit lanes: lo gathers columns c and c + 1,
            // hi gathers c + 2 and c + 3.
            lo = _mm_add_epi16(lo, _mm_unpacklo_epi8(p, zero));
            hi = _mm_add_epi16(hi, _mm_unpackhi_epi8(p, zero));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c + 2), hi);
    }
#endif
    // Finishes the up to three columns left over, or does the whole width when SSE2 is absent.
    for (; c < width; ++c) {
        uint64_t sum = 0;
        for (int r = r0; r <= r1; ++r) {
            const uint64_t p = Row(source, r)[left + c];
            // Like Spread but with the fourth byte too, so alpha is averaged along with the
            // colours: 0xAABBCCDD becomes 0x00AA00BB00CC00DD.
            sum += (p & 0xFF) | ((p & 0xFF00) << 8) | ((p & 0xFF0000) << 16) | ((p & 0xFF000000) << 24);
        }
        out[c] = sum;
    }
}

// Cuts one axis of a scaled drawing to 0..limit: the drawn span loses what lies
// outside, the source span the same amount in source pixels.
void CutToEdge(int* pos, int* size, int* sourceStart, int* sourceSize, int limit, float scale) {
    // The end is taken before the left cut moves anything, so both cuts measure from the original
    // span. At scale 0.5 with limit 50, position -30, size 100 and 200 source pixels: the left cut
    // takes 30 drawn and 60 source pixels, the right cut 20 and 40, leaving 50 drawn from 100. A
    // size can end at zero or below, which the caller has to test.
    const int start = *pos;
    const int end = *pos + *size;
    if (start < 0) {
        // Truncated to whole source pixels, so the cut spans may no longer match the scale
        // exactly; BlitScaled works out its step from the cut sizes for that reason.
        const int cut = static_cast<int>(static_cast<float>(-start) / scale);
        *pos = 0;
        *size += start;
        *sourceStart += cut;
        *sourceSize -= cut;
    }
    if (end > limit) {
        *size = limit - *pos;
        *sourceSize -= static_cast<int>(static_cast<float>(end - limit) / scale);
    }
}

// The part of a scaled draw's ws x hs destination pixels that is written: columns
// [left, right) and rows [top, bottom), counted from its top left corner.
struct WrittenPart {
    int left, top, right, bottom;
    bool HasRow(int j) const { return j >= top && j < bottom; }
};

// Nearest pixel: positions grow by repeated addition, the same for every row.
void Enlarge(SDL_Surface* target, SDL_Surface* source, const kivRect& rect, int lastCol, int lastRow, double sx,
             double sy, int x, int y, int ws, const WrittenPart& part, const RowWriter& writer) {
    // Fills the column table for the full width, not just the written part, so a pixel samples the
    // same column however the draw is clipped. From column 10 with sx = 0.5 the columns run 10,
    // 10, 11, 11, 12 and so on; the limit stops the added steps from passing the last column.
    double col = rect.left;
    for (int i = 0; i < ws; ++i, col += sx) g_spanStart[i] = std::min(static_cast<int>(col), lastCol);
    double rowPos = rect.top;
    // Starts at row 0 even when the first rows are not written, because rowPos has to grow by the
    // same additions to reach the same source row.
    for (int j = 0; j < part.bottom; ++j, rowPos += sy) {
        if (!part.HasRow(j)) continue;
        const uint32_t* s = Row(source, std::min(static_cast<int>(rowPos), lastRow));
        // Gathers the row first so that the blend kernel sees consecutive pixels.
        for (int i = part.left; i < part.right; ++i) g_samples[i] = s[g_spanStart[i]];
        writer.WriteRow(Row(target, y + j) + x + part.left, g_samples.data() + part.left, part.right - part.left);
    }
}

// Block averages of one destination row into g_samples, from the column sums of its
// source rows (column `left` first); an empty block gets a sample that is never written.
void AverageRow(const uint64_t* sums, int left, int rows, int ws,
                const std::array<uint64_t, kMaxReciprocal + 1>& recip,
                const std::array<float, kMaxSummedBlock + 1>& inverse) {
    // The sums start at column `left`, so the block's ends are shifted by it. Adding whole 64-bit
    // words adds four byte sums at once, which holds while the block has at most kMaxSummedBlock
    // pixels. An empty block reports a count of 1 to keep the lookup of the inverse on a real
    // entry.
    auto blockSum = [&](int i, int* count) {
        const int c0 = g_spanStart[i] - left;
        const int c1 = g_spanEnd[i] - left;
        uint64_t sum = 0;
        for (int c = c0; c <= c1; ++c) sum += sums[c];
        *count = c1 >= c0 ? rows * (c1 - c0 + 1) : 1;
        return sum;
    };
    int i = 0;
#if defined(__SSE2__)
    // Two destination pixels at a time: eight byte sums, two quotients of four lanes.
    const __m128i zero = _mm_setzero_si128();
    // The same half that AverageOfSums adds, so pairs and the odd last pixel truncate alike.
    const __m128 half = _mm_set1_ps(0.5f);
    for (; i + 2 <= ws; i += 2) {
        int n0, n1;
        const uint64_t s0 = blockSum(i, &n0);
        const uint64_t s1 = blockSum(i + 1, &n1);
        // The first pixel goes into the low half, so that after packing it is stored at
        // g_samples[i] and the second at i + 1.
        const __m128i both = _mm_set_epi64x(static_cast<long long>(s1), static_cast<long long>(s0));
        const __m128 lo = _mm_add_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(both, zero)), half);
        const __m128 hi = _mm_add_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(both, zero)), half);
        const __m128i q0 = _mm_cvttps_epi32(_mm_mul_ps(lo, _mm_set1_ps(inverse[n0])));
        const __m128i q1 = _mm_cvttps_epi32(_mm_mul_ps(hi, _mm_set1_ps(inverse[n1])));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(&g_samples[i]), _mm_packus_epi16(_mm_packs_epi32(q0, q1), zero));
    }
#endif
    // Covers the last pixel of an odd width, or the whole row without SSE2.
    for (; i < ws; ++i) {
        int n;
        const uint64_t sum = blockSum(i, &n);
        g_samples[i] = AverageOfSums(sum, n, recip, inverse);
    }
}

// Box average: each destination pixel takes the block from one past the previous block
// to one past its own sampling position; an empty block leaves its pixel alone.
// The column blocks of a shrink, left in g_spanStart/g_spanEnd: destination pixel i
// averages source columns g_spanStart[i]..g_spanEnd[i] (none when the end is before the start).
struct ShrinkColumns {
    // Once there are gaps this counts only the pixels before the first hole.
    int filled = 0;  // leading destination pixels with a block
    // Set when a pixel with a block follows one without; empty pixels at the end alone do not
    // count as gaps.
    bool gaps = false;
    // In source columns; together with the rows of a block it decides whether 16-bit sums are wide
    // enough.
    int widestBlock = 1;
};

// Cuts the source columns into consecutive blocks that never overlap. From column 0 to 9 with sx =
// 2.5 and ws = 4 the positions are 1.25, 3.75, 6.25 and 8.75, which gives the blocks 0..2, 3..4,
// 5..7 and 8..9.
ShrinkColumns PlanColumns(const kivRect& rect, int lastCol, double sx, int ws) {
    ShrinkColumns plan;
    double pos = rect.left - sx / 2;
    int start = rect.left;
    for (int i = 0; i < ws; ++i) {
        pos += sx;
        // Holding the end at the last column leaves later pixels empty once that column has been
        // used up.
        const int end = std::min(static_cast<int>(pos) + 1, lastCol);
        g_spanStart[i] = start;
        g_spanEnd[i] = end;
        if (end >= start) {
            // A step below 1 can reach the same column twice. With sx = 0.9 from column 0, pixels
            // 4 and 5 both end at column 5, so pixel 5 stays empty and pixel 6 reveals the gap.
            if (plan.filled != i) plan.gaps = true;
            plan.filled = plan.gaps ? plan.filled : i + 1;
            plan.widestBlock = std::max(plan.widestBlock, end - start + 1);
            // Moves on only after a block that has columns, so an empty pixel uses nothing up.
            start = end + 1;
        }
    }
    return plan;
}

// Averages each destination row of [firstRow, endRow) that a block of source rows reaches
// into g_samples and hands it to row(j).
template <class RowSink>
void ShrinkRows(SDL_Surface* source, const kivRect& rect, int lastCol, int lastRow, double sy, int ws, int firstRow,
                int endRow, const ShrinkColumns& plan, RowSink row) {
    const int width = lastCol - rect.left + 1;
    const auto& recip = Reciprocals();
    const auto& inverse = InverseCounts();
    // Rows are divided by the same rule as PlanColumns uses for columns.
    double posY = rect.top - sy / 2;
    int rowStart = rect.top;
    // Runs from row 0 whatever firstRow is, because the start of each block depends on the blocks
    // before it. A clipped draw thus averages the same source rows as a whole one.
    for (int j = 0; j < endRow; ++j) {
        posY += sy;
        const int rowEnd = std::min(static_cast<int>(posY) + 1, lastRow);
        // A row without source rows never reaches the sink, so its destination pixels stay as they
        // are.
        if (rowEnd < rowStart) continue;
        // Above the wanted part only the start of the next block is carried forward; no pixels are
        // read.
        if (j < firstRow) {
            rowStart = rowEnd + 1;
            continue;
        }
        const int rows = rowEnd - rowStart + 1;
        // Blocks of 8 x 8 (64 pixels) can use the 16-bit column sums; blocks of 20 x 20 (400)
        // would overflow them and take the loop below. The width test keeps the column table
        // within bounds.
        if (rows * plan.widestBlock <= kMaxSummedBlock && width <= kMaxSpan) {
            SumColumns(source, rect.left, width, rowStart, rowEnd);
            AverageRow(g_columnSums.data(), rect.left, rows, ws, recip, inverse);
        } else {
            for (int i = 0; i < ws; ++i) {
                const int c0 = g_spanStart[i];
                const int c1 = g_spanEnd[i];
                // The old value stays in g_samples[i]; WriteShrunkRow passes over such columns.
                if (c1 < c0) continue;
                // Bytes 0 and 2, and bytes 1 and 3, summed in 32-bit lanes.
                uint64_t even = 0, odd = 0;
                for (int r = rowStart; r <= rowEnd; ++r) {
                    const uint32_t* s = Row(source, r);
                    for (int c = c0; c <= c1; ++c) {
                        const uint32_t p = s[c];
                        // The 32-bit lanes have room for blocks of 16843009 pixels (4294967295 /
                        // 255).
                        even += (p & 0xFFu) | (static_cast<uint64_t>(p & 0xFF0000u) << 16);
                        odd += ((p >> 8) & 0xFFu) | (static_cast<uint64_t>(p >> 24) << 32);
                    }
                }
                const int count = rows * (c1 - c0 + 1);
                // Puts the averages back in byte order: the low and high lanes of `even` are bytes
                // 0 and 2, those of `odd` bytes 1 and 3.
                g_samples[i] = Divide(static_cast<uint32_t>(even), count, recip) |
                               Divide(static_cast<uint32_t>(odd), count, recip) << 8 |
                               Divide(static_cast<uint32_t>(even >> 32), count, recip) << 16 |
                               Divide(static_cast<uint32_t>(odd >> 32), count, recip) << 24;
            }
        }
        // Must come before the next turn of the loop, which reuses g_samples.
        row(j);
        rowStart = rowEnd + 1;
    }
}

// Writes one averaged row, where d and samples both point at column 0 of the draw and not at
// part.left. Kept samples bring their own `drawn` flags; with null the flags come from the span
// tables, which must then still hold the plan of this same draw.
void WriteShrunkRow(uint32_t* d, const uint32_t* samples, const WrittenPart& part, const ShrinkColumns& plan,
                    const uint8_t* drawn, const RowWriter& writer) {
    // Holes split the row, so each pixel is tested and written by itself.
    if (plan.gaps) {
        for (int i = part.left; i < part.right; ++i)
            if (drawn ? drawn[i] != 0 : g_spanEnd[i] >= g_spanStart[i]) writer.Write(d + i, samples[i]);
        return;
    }
    // Without holes the pixels that have a block form one run from column 0, so cutting off the
    // empty tail is enough to use the row kernel.
    const int end = std::min(part.right, plan.filled);
    if (end > part.left) writer.WriteRow(d + part.left, samples + part.left, end - part.left);
}

// Averages and writes row by row without keeping anything. Only the rows of the written part are
// averaged, though over their full width.
void Shrink(SDL_Surface* target, SDL_Surface* source, const kivRect& rect, int lastCol, int lastRow, double sx,
            double sy, int x, int y, int ws, const WrittenPart& part, const RowWriter& writer) {
    const ShrinkColumns plan = PlanColumns(rect, lastCol, sx, ws);
    ShrinkRows(source, rect, lastCol, lastRow, sy, ws, part.top, part.bottom, plan, [&](int j) {
        WriteShrunkRow(Row(target, y + j) + x, g_samples.data(), part, plan, nullptr, writer);
    });
}

// The same averaging done once for a loaded picture and kept: later draws of the same
// rectangle at the same size only blend the kept samples. Null when the picture is not
// one that may be kept.
const kivShrinkCache::Block* ShrunkCopy(SDL_Surface* source, const kivRect& rect, int lastCol, int lastRow,
                                        double sx, double sy, int ws, int hs) {
    kivShrinkCache& cache = kivShrinkCache::Get();
    // Holds neither clip, alpha nor tint, so one kept block serves draws that differ in those;
    // they are applied when the samples are blended.
    const kivShrinkCache::Key key{source, rect.left, rect.top, lastCol - rect.left + 1, lastRow - rect.top + 1, ws, hs};
    bool registered = false;
    if (const kivShrinkCache::Block* found = cache.Find(key, &registered)) return found;
    // Find reports through `registered` whether the picture may be kept, so a miss alone does not
    // lead to averaging for the cache.
    if (!registered) return nullptr;  // a surface something draws into is never kept
    kivShrinkCache::Block block;
    const ShrinkColumns plan = PlanColumns(rect, lastCol, sx, ws);
    block.filled = plan.filled;
    // The flags are copied because the span tables belong to whichever scaled draw comes next. An
    // empty columnDrawn means no gaps, which DrawShrunkCopy relies on.
    if (plan.gaps) {
        block.columnDrawn.resize(static_cast<size_t>(ws));
        for (int i = 0; i < ws; ++i) block.columnDrawn[static_cast<size_t>(i)] = g_spanEnd[i] >= g_spanStart[i];
    }
    block.samples.resize(static_cast<size_t>(ws) * static_cast<size_t>(hs));
    // Rows start as not drawn and are marked by the sink below, so rows that ShrinkRows skips stay
    // unmarked.
    block.rowDrawn.assign(static_cast<size_t>(hs), 0);
    // Averages all hs rows rather than the visible ones, since a later draw from the same block
    // may show others.
    ShrinkRows(source, rect, lastCol, lastRow, sy, ws, 0, hs, plan, [&](int j) {
        std::copy_n(g_samples.data(), ws, block.samples.data() + static_cast<size_t>(j) * static_cast<size_t>(ws));
        block.rowDrawn[static_cast<size_t>(j)] = 1;
    });
    return cache.Insert(key, std::move(block));
}

void DrawShrunkCopy(SDL_Surface* target, const kivShrinkCache::Block& block, int x, int y, int ws,
                    const WrittenPart& part, const RowWriter& writer) {
    // Rebuilds what WriteShrunkRow reads of a plan; widestBlock keeps its default because nothing
    // is averaged here.
    ShrinkColumns plan;
    plan.filled = block.filled;
    plan.gaps = !block.columnDrawn.empty();
    for (int j = part.top; j < part.bottom; ++j)
        if (block.rowDrawn[static_cast<size_t>(j)])
            WriteShrunkRow(Row(target, y + j) + x, block.samples.data() + static_cast<size_t>(j) * static_cast<size_t>(ws),
                           part, plan, plan.gaps ? block.columnDrawn.data() : nullptr, writer);
}

}  // namespace

kivBlitter::kivBlitter(SDL_Surface* target, const kivRect& clip) : m_target(target), m_clip(clip) {
    // Drawing never leaves the target, whatever clip rectangle the caller set.
    const int w = target ? target->w : 0;
    const int h = target ? target->h : 0;
    // The window is the whole target and bounds the scaled draws; the clip lies inside it and
    // bounds the others. Without a target both are empty.
    m_window = {0, 0, w, h};
    m_clip = kivrect::Clamped(clip, m_window);
    // The row code writes 32-bit words, so a target of another depth gets an empty clip that
    // nothing can meet.
    if (target && target->format->BytesPerPixel != 4) m_clip = kivRect{0, 0, 0, 0};
    m_colourShift = 0;
    // Maps white with alpha 0: a low byte of zero then means no colour lives there, so the colour
    // starts at bit 8.
    if (target && target->format->BytesPerPixel == 4)
        m_colourShift = (SDL_MapRGBA(target->format, 255, 255, 255, 0) & 0xFF) == 0 ? 8 : 0;
}

// The settings BlitAlpha draws with, so rows blended with them match its result.
kivRowBlend kivBlitter::AlphaPathBlend(const SDL_PixelFormat* source, float alpha) {
    return RowWriter::ForAlphaPath(SourceLayout(source), static_cast<uint32_t>(ToWeight(alpha))).Blend();
}

// The settings BlitScaled draws with when it has no tint.
kivRowBlend kivBlitter::ScaledPathBlend(const SDL_PixelFormat* source, float alpha) {
    return RowWriter::ForScaledPath(SourceLayout(source), alpha).Blend();
}

// Needs a target. The casts keep only the low eight bits, so values should already lie in 0..255.
uint32_t kivBlitter::MapColour(int r, int g, int b) const {
    return SDL_MapRGB(m_target->format, static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b));
}

// --- clipping ------------------------------------------------------------------

bool kivBlitter::ClipUnscaled(kivRect* rect, int* x, int* y) const {
    // Cuts a draw of original size to the clip by moving the source edges as far as the
    // destination edges. With the clip starting at 0, a 50 pixel wide picture at x = -10 is drawn
    // at 0 from its column 10 on. When nothing meets the clip, the arguments are left unchanged.
    const kivRect to{*x, *y, *x + (rect->right - rect->left), *y + (rect->bottom - rect->top)};
    const kivRect drawn = kivrect::Meet(to, m_clip);
    if (kivrect::Empty(drawn)) return false;
    rect->left += drawn.left - to.left;
    rect->top += drawn.top - to.top;
    rect->right -= to.right - drawn.right;
    rect->bottom -= to.bottom - drawn.bottom;
    *x = drawn.left;
    *y = drawn.top;
    return !kivrect::Empty(*rect);
}

// Cuts a scaled draw to the clip and answers with the source rectangle and position to draw at the
// same scale. All arguments but percent may be changed, including the centre flag.
bool kivBlitter::ClipScaled(kivRect* rect, int* x, int* y, int percent, bool* centre) const {
    if (percent == 100) return ClipUnscaled(rect, x, y);
    if (percent <= 0) return false;
    const float s = static_cast<float>(percent) / 100.0f;
    const int w = rect->right - rect->left;
    const int h = rect->bottom - rect->top;
    const int ws = static_cast<int>(static_cast<float>(w) * s + 0.5f);
    const int hs = static_cast<int>(static_cast<float>(h) * s + 0.5f);
    // Moves the corner by half the change in size: 40 pixels grown to 60 start 10 further left,
    // shrunk to 20 they start 10 further right.
    if (centre && *centre) {
        *x -= (ws - w) / 2;
        *y -= (hs - h) / 2;
        *centre = false;  // the blitter must not centre again
    }
    if (!(*x < m_clip.right && *y < m_clip.bottom && *x + ws >= m_clip.left && *y + hs >= m_clip.top))
        return false;
    // The right and bottom tests need the position from before the left and top cuts move it.
    const int x0 = *x;
    const int y0 = *y;
    // Turns clipped destination pixels into source pixels, rounded to the nearest: at 50 percent a
    // cut of 15 takes 30 off the source.
    auto sourceCut = [s](int cut) { return static_cast<int>(static_cast<float>(cut) / s + 0.5f); };
    if (x0 < m_clip.left) {
        rect->left += sourceCut(m_clip.left - x0);
        *x = m_clip.left;
    }
    if (x0 + ws > m_clip.right) rect->right -= sourceCut(x0 + ws - m_clip.right);
    if (y0 < m_clip.top) {
        rect->top += sourceCut(m_clip.top - y0);
        *y = m_clip.top;
    }
    if (y0 + hs > m_clip.bottom) rect->bottom -= sourceCut(y0 + hs - m_clip.bottom);
    return !kivrect::Empty(*rect);
}

// A source rectangle reaching past its surface is cut to it (the position follows).
static bool ClampToSource(const SDL_Surface* src, kivRect* rect, int* x, int* y) {
    // A negative edge moves the position right or down by the part that does not exist. The far
    // edges need no such step, because cutting them leaves the corner in place.
    if (rect->left < 0) {
        *x -= rect->left;
        rect->left = 0;
    }
    if (rect->top < 0) {
        *y -= rect->top;
        rect->top = 0;
    }
    rect->right = std::min(rect->right, src->w);
    rect->bottom = std::min(rect->bottom, src->h);
    return !kivrect::Empty(*rect);
}

// --- blits -----------------------------------------------------------------------

// A rectangle already inside both surfaces.
static void BlitInside(SDL_Surface* source, const kivRect& r, SDL_Surface* target, int x, int y) {
    // SDL_Rect has 16-bit fields, so coordinates have to be cut to the surfaces before they are
    // narrowed here. SDL reads only the position of the target rectangle.
    SDL_Rect from{static_cast<Sint16>(r.left), static_cast<Sint16>(r.top), static_cast<Uint16>(r.right - r.left),
                  static_cast<Uint16>(r.bottom - r.top)};
    SDL_Rect to{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(source, &from, target, &to);
}

// Leaves the blending to SDL, so the source's own alpha and colour key flags apply.
void kivBlitter::SdlBlit(SDL_Surface* source, const kivRect& rect, int x, int y) const {
    if (!source || !m_target) return;
    kivRect r = rect;
    if (ClampToSource(source, &r, &x, &y) && ClipUnscaled(&r, &x, &y)) BlitInside(source, r, m_target, x, y);
}

void kivBlitter::Blit(SDL_Surface* source, const kivRect& rect, int x, int y, float alpha, float scale,
                      bool centre) const {
    // Written as negated comparisons so that NaN is turned away as well as zero and negative
    // values.
    if (!source || !m_target || !(alpha > 0.0f) || !(scale > 0.0f)) return;
    if (source->format->BytesPerPixel != 4) return;
    alpha = std::min(alpha, 1.0f);
    kivRect r = rect;
    if (!ClampToSource(source, &r, &x, &y)) return;
    // A scale other than 1 wins over alpha, since BlitScaled blends with alpha itself. Only that
    // path looks at `centre`.
    if (scale != 1.0f) {
        BlitScaled(source, r, x, y, alpha, scale, centre, nullptr);
    } else if (alpha == 1.0f) {
        SdlBlit(source, r, x, y);
    } else {
        BlitAlpha(source, r, x, y, alpha);
    }
}

void kivBlitter::BlitSpans(SDL_Surface* source, const kivSpanTable& spans, const kivRect& rect, int x,
                           int y) const {
    if (!source || !m_target) return;
    kivRect r = rect;
    if (!ClampToSource(source, &r, &x, &y) || !ClipUnscaled(&r, &x, &y)) return;
    // The table describes the runs of one picture, so it is used only if its size matches the
    // source and it accepts this pair of surfaces; otherwise SDL draws the same rectangle.
    if (spans.GetWidth() == source->w && spans.GetHeight() == source->h && kivSpanTable::CanDraw(source, m_target))
        spans.Blit(source, r, m_target, x, y);
    else
        BlitInside(source, r, m_target, x, y);
}

bool kivBlitter::CanCopyRows(const SDL_Surface* source, const SDL_Surface* target) {
    // Copying within one surface is refused because the rows could overlap, which memcpy does not
    // allow.
    if (!source || !target || source == target) return false;
    const SDL_PixelFormat* s = source->format;
    const SDL_PixelFormat* t = target->format;
    if (s->BytesPerPixel != 4 || t->BytesPerPixel != 4 || s->Amask != 0 || t->Amask != 0) return false;
    // With any of these flags a blit does more than copy, or the pixels are not stored as plain
    // rows.
    if ((source->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY | SDL_RLEACCEL)) != 0) return false;
    if ((target->flags & SDL_RLEACCEL) != 0) return false;
    // Equal masks mean equal byte order, so whole pixels can be moved without conversion.
    return s->Rmask == t->Rmask && s->Gmask == t->Gmask && s->Bmask == t->Bmask;
}

void kivBlitter::BlitOpaque(SDL_Surface* source, const kivRect& rect, int x, int y) const {
    if (!source || !m_target) return;
    kivRect r = rect;
    if (!ClampToSource(source, &r, &x, &y) || !ClipUnscaled(&r, &x, &y)) return;
    // Surfaces that cannot be copied byte for byte still get drawn, through SDL, with its
    // conversion and blending.
    if (!CanCopyRows(source, m_target)) {
        BlitInside(source, r, m_target, x, y);
        return;
    }
    const size_t bytes = static_cast<size_t>(r.right - r.left) * sizeof(uint32_t);
    SurfaceLock lockTarget(m_target);
    SurfaceLock lockSource(source);
    for (int row = r.top; row < r.bottom; ++row)
        std::memcpy(Row(m_target, y + row - r.top) + x, Row(source, row) + r.left, bytes);
}

// Cuts only to the clip; the rectangle must already lie inside the source, since its rows are read
// without a further check.
void kivBlitter::BlitAlpha(SDL_Surface* source, const kivRect& rect, int x, int y, float alpha) const {
    kivRect r = rect;
    if (!ClipUnscaled(&r, &x, &y)) return;  // callers clip already; this keeps memory safe
    const RowWriter writer = RowWriter::ForAlphaPath(SourceLayout(source->format), static_cast<uint32_t>(ToWeight(alpha)));
    const int width = r.right - r.left;
    SurfaceLock lockTarget(m_target);
    SurfaceLock lockSource(source != m_target ? source : nullptr);
    for (int row = r.top; row < r.bottom; ++row)
        writer.WriteRow(Row(m_target, y + row - r.top) + x, Row(source, row) + r.left, width);
}

// Draws at any scale but is bounded by the target's edges and not by m_clip, so a caller that
// wants the clip kept has to cut the draw first. A null tint means none.
void kivBlitter::BlitScaled(SDL_Surface* source, kivRect rect, int x, int y, float alpha, float scale,
                            bool centre, const Tint* tint) const {
    int w = rect.right - rect.left;
    int h = rect.bottom - rect.top;
    // Sizes are truncated, so 33 pixels at 0.5 give 16; a picture that shrinks to nothing is not
    // drawn.
    int ws = static_cast<int>(static_cast<float>(w) * scale);
    int hs = static_cast<int>(static_cast<float>(h) * scale);
    if (ws <= 0 || hs <= 0) return;
    if (centre) {
        x -= (ws - w) / 2;
        y -= (hs - h) / 2;
    }
    // The cut below limits ws to the target's width, so this test is what keeps all the per-column
    // tables within bounds.
    if (m_target->w > kMaxSpan) return;
    // Asked before cutting, as CutToEdge expects a span that reaches the target.
    if (!kivrect::Overlap({x, y, x + ws, y + hs}, m_window)) return;
    CutToEdge(&x, &ws, &rect.left, &w, m_target->w, scale);
    CutToEdge(&y, &hs, &rect.top, &h, m_target->h, scale);
    if (ws <= 0 || hs <= 0 || w <= 0 || h <= 0) return;
    // Taken from the sizes after cutting instead of from 1 / scale, so the steps spread the drawn
    // pixels over exactly the source pixels that remain.
    const double sx = static_cast<double>(w) / ws;
    const double sy = static_cast<double>(h) / hs;

    RowWriter writer = RowWriter::ForScaledPath(SourceLayout(source->format), alpha);
    if (tint) {
        writer.tinted = true;
        writer.tint = tint->rgb;
        writer.tintWeight = static_cast<uint32_t>(tint->weight);
    }
    SurfaceLock lockTarget(m_target);
    SurfaceLock lockSource(source != m_target ? source : nullptr);
    // The last column and row are inclusive, and every sampling position is held to them.
    const int lastCol = rect.left + w - 1;
    const int lastRow = rect.top + h - 1;
    // The window as seen from the draw's top left corner, which is how WrittenPart counts.
    const kivRect written = kivrect::Clamped(kivrect::Moved(m_window, -x, -y), {0, 0, ws, hs});
    if (kivrect::Empty(written)) return;
    const WrittenPart part{written.left, written.top, written.right, written.bottom};
    // Enlarging takes the nearest pixel, shrinking averages blocks.
    if (scale >= 1.0f) {
        Enlarge(m_target, source, rect, lastCol, lastRow, sx, sy, x, y, ws, part, writer);
        return;
    }
    // A surface drawn onto itself changes with the draw, so no kept copy is looked up for it.
    if (source != m_target) {
        if (const kivShrinkCache::Block* copy = ShrunkCopy(source, rect, lastCol, lastRow, sx, sy, ws, hs)) {
            DrawShrunkCopy(m_target, *copy, x, y, ws, part, writer);
            return;
        }
    }
    Shrink(m_target, source, rect, lastCol, lastRow, sx, sy, x, y, ws, part, writer);
}

// The tint has red in its low byte, then green, blue, and its strength on top. A source with alpha
// has its colours mixed towards the tint, so its outline stays; a source without alpha is drawn
// plainly and covered with a translucent fill.
void kivBlitter::BlitTinted(SDL_Surface* source, const kivRect& rect, int x, int y, uint32_t tint, float alpha,
                            float scale) const {
    if (!source || !m_target || !(alpha > 0.0f) || !(scale > 0.0f)) return;
    if (source->format->BytesPerPixel != 4) return;
    alpha = std::min(alpha, 1.0f);
    kivRect src = rect;
    // Here sx and sy are the position after cutting the source, not the step ratios that carry
    // these names in BlitScaled.
    int sx = x, sy = y;
    if (!ClampToSource(source, &src, &sx, &sy)) return;
    // The cut is made on a copy, because the plain draw further down starts again from the uncut
    // `src` to clip at its own scale.
    kivRect clipped = src;
    int cx = sx, cy = sy;
    if (!ClipUnscaled(&clipped, &cx, &cy)) return;
    const int ta = static_cast<int>(tint >> 24);
    const int tr = tint & 0xFF, tg = (tint >> 8) & 0xFF, tb = (tint >> 16) & 0xFF;
    const bool hasAlpha = source->format->Amask != 0;
    if (hasAlpha && ta != 0) {
        if (scale >= 1.0f) {
            BlitTintedUnscaled(source, clipped, cx, cy, tint, alpha);
        } else {
            // Shrunk images carry the tint too: each block average is mixed towards it.
            const Layout L = SourceLayout(source->format);
            // Mapped with the source's format, because BlitScaled tints the samples while they are
            // still in the source's byte order.
            const uint32_t mapped = SDL_MapRGB(source->format, tr, tg, tb);
            const Tint t{ColourOf(mapped, L.colourShift), ta};
            BlitScaled(source, clipped, cx, cy, alpha, scale, false, &t);
        }
        return;
    }
    // A tint of full strength hides the picture, so drawing it first would be wasted.
    if (ta < 255) {
        kivRect scaled = src;
        int px = sx, py = sy;
        bool centre = false;
        if (ClipScaled(&scaled, &px, &py, static_cast<int>(scale * 100.0f), &centre))
            Blit(source, scaled, px, py, alpha, scale, false);
    }
    if (ta != 0) {
        const kivRect area{cx, cy, cx + clipped.right - clipped.left, cy + clipped.bottom - clipped.top};
        Fill(area, tr / 255.0f, tg / 255.0f, tb / 255.0f, ta / 255.0f);
    }
}

// Expects a rectangle already cut to both surfaces and does no cutting of its own.
void kivBlitter::BlitTintedUnscaled(SDL_Surface* source, const kivRect& r, int x, int y, uint32_t tint,
                                    float alpha) const {
    const int shift = m_colourShift;
    // Reads the source's alpha from the byte the target leaves free of colour, so source and
    // target must share the same byte order.
    const int alphaShift = shift == 8 ? 0 : 24;
    // On the 0..255 scale that kivTintBlend asks for, truncated: 0.5 becomes 127, and 1 becomes
    // 255, at which the source alpha is used unscaled.
    const uint32_t A = static_cast<uint32_t>(std::clamp(static_cast<int>(alpha * 255.0f), 0, 255));
    const uint32_t ta = tint >> 24;
    const uint32_t t = ColourOf(MapColour(tint & 0xFF, (tint >> 8) & 0xFF, (tint >> 16) & 0xFF), shift);
    const int width = r.right - r.left;
    SurfaceLock lockTarget(m_target);
    SurfaceLock lockSource(source != m_target ? source : nullptr);
    const kivTintBlend p{shift, alphaShift, t, ta, A};
    const auto& kernels = kivActiveBlendKernels();
    for (int row = r.top; row < r.bottom; ++row)
        kernels.tintRow(Row(m_target, y + row - r.top) + x, Row(source, row) + r.left, width, p);
}

// --- fills and lines -------------------------------------------------------------

// The fill's rectangle inside the clip; false when none is left.
bool kivBlitter::FillArea(kivRect* rect) const {
    *rect = kivrect::Meet(*rect, m_clip);
    return !kivrect::Empty(*rect);
}

void kivBlitter::Fill(kivRect rect, float r, float g, float b, float a) const {
    // FillArea comes last because it changes the rectangle; NaN alpha fails the comparison and
    // draws nothing.
    if (!m_target || !(a > 0.0f) || !FillArea(&rect)) return;
    const uint32_t colour = MapColour(ToByte(r), ToByte(g), ToByte(b));
    // SDL's fill stores the whole mapped pixel, while the blend below leaves the fourth byte
    // alone.
    if (a >= 1.0f) {
        SDL_Rect area{static_cast<Sint16>(rect.left), static_cast<Sint16>(rect.top),
                      static_cast<Uint16>(rect.right - rect.left), static_cast<Uint16>(rect.bottom - rect.top)};
        SDL_FillRect(m_target, &area, colour);
        return;
    }
    const uint32_t a8 = static_cast<uint32_t>(ToWeight(a));
    // The colour's share is the same for every pixel, so it is worked out once. A byte of 200 at
    // weight 128 gives 100; over a destination byte of 80 the result is ((80 * 127) >> 8) + 100 =
    // 139.
    const uint32_t premultiplied = Pack((Spread(ColourOf(colour, m_colourShift)) * a8) >> 8 & kLaneLowBytes);
    const auto& kernels = kivActiveBlendKernels();
    SurfaceLock lock(m_target);
    for (int yy = rect.top; yy < rect.bottom; ++yy)
        kernels.fillRow(Row(m_target, yy) + rect.left, rect.right - rect.left, m_colourShift, premultiplied, a8);
}

// Blends a colour over a list of single pixels with the arithmetic of Fill. A pixel listed twice
// is blended twice when a is below 1.
void kivBlitter::FillPixels(kivRect rect, const kivPixelSet& set, float r, float g, float b, float a) const {
    if (!m_target || !(a > 0.0f) || !FillArea(&rect)) return;
    const uint32_t colour = MapColour(ToByte(r), ToByte(g), ToByte(b));
    const uint32_t a8 = static_cast<uint32_t>(ToWeight(a));
    const uint32_t premultiplied = Pack((Spread(ColourOf(colour, m_colourShift)) * a8) >> 8 & kLaneLowBytes);
    const auto& kernels = kivActiveBlendKernels();
    SurfaceLock lock(m_target);
    for (size_t i = 0; i < set.count; ++i) {
        // An entry packs x into its low 16 bits and y into its high 16: 0x00050003 is x = 3, y =
        // 5.
        const int x = static_cast<int>(set.pixels[i] & 0xFFFF), y = static_cast<int>(set.pixels[i] >> 16);
        // The list is in target coordinates and may reach outside the rectangle, so each entry is
        // tested before its address is formed.
        if (!kivrect::Holds(rect, x, y)) continue;
        uint32_t* d = Row(m_target, y) + x;
        if (a >= 1.0f)
            *d = colour;  // as SDL fills
        else
            kernels.fillRow(d, 1, m_colourShift, premultiplied, a8);
    }
}

// Checks and locks nothing: the caller has made sure that the pixel lies in the target and holds
// the lock. The colour is expected at bit 0.
void kivBlitter::BlendPixel(int x, int y, uint32_t colour, int weight) const {
    uint32_t* d = Row(m_target, y) + x;
    *d = WithColour(*d, MixTruncated(ColourOf(*d, m_colourShift), colour, static_cast<uint32_t>(weight)),
                    m_colourShift);
}

void kivBlitter::Line(int x0, int y0, int x1, int y1, float r, float g, float b, float a) const {
    if (!m_target || !(a > 0.0f)) return;
    // Level and upright lines are rectangles one pixel thick, so Fill draws them and cuts them to
    // the clip.
    if (x0 == x1 || y0 == y1) {
        Fill(kivrect::Around(x0, y0, x1, y1), r, g, b, a);
        return;
    }
    // A slanted line is drawn whole or not at all. With both ends inside the rectangle everything
    // between them is inside too, so BlendPixel needs no test per pixel.
    if (!kivrect::Holds(m_clip, x0, y0) || !kivrect::Holds(m_clip, x1, y1)) return;
    const uint32_t colour = ColourOf(MapColour(ToByte(r), ToByte(g), ToByte(b)), m_colourShift);
    const int a8 = ToWeight(a);
    SurfaceLock lock(m_target);
    WalkLine(x0, y0, x1, y1, [&](int x, int y) { BlendPixel(x, y, colour, a8); });
}

namespace {

// A packed byte as the channel the float calls take: ToByte and ToWeight give it back.
float Channel(uint32_t colour, int shift) { return static_cast<float>((colour >> shift) & 0xFF) / 255.0f; }

}  // namespace

// The packed colour has red in the low byte, then green, blue and alpha; the other overloads that
// take a packed colour read it the same way.
void kivBlitter::Fill(const kivRect& rect, uint32_t colour) const {
    Fill(rect, Channel(colour, 0), Channel(colour, 8), Channel(colour, 16), Channel(colour, 24));
}

void kivBlitter::FillPixels(const kivRect& rect, const kivPixelSet& set, uint32_t colour) const {
    FillPixels(rect, set, Channel(colour, 0), Channel(colour, 8), Channel(colour, 16), Channel(colour, 24));
}

void kivBlitter::Line(int x0, int y0, int x1, int y1, uint32_t colour) const {
    Line(x0, y0, x1, y1, Channel(colour, 0), Channel(colour, 8), Channel(colour, 16), Channel(colour, 24));
}

// The colour's top byte is ignored, as the two alphas decide the weight along the line. As with
// slanted lines in Line, an end outside the clip drops the whole line.
void kivBlitter::FadingLine(int x0, int y0, int x1, int y1, uint32_t colour, float startAlpha,
                            float endAlpha) const {
    if (!m_target) return;
    if (!kivrect::Holds(m_clip, x0, y0) || !kivrect::Holds(m_clip, x1, y1)) return;
    const uint32_t c = ColourOf(MapColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF), m_colourShift);
    SurfaceLock lock(m_target);
    WalkFadingLine(x0, y0, x1, y1, startAlpha, endAlpha,
                   [&](int x, int y, uint32_t weight) { BlendPixel(x, y, c, static_cast<int>(weight)); });
}

void kivBlitter::Pixels(int x, int y, int width, int height, const uint32_t* pixels, int pitch) const {
    if (!m_target || !pixels || width < 1 || height < 1) return;
    // The block must lie wholly inside the clip, as it is never cut. The far corner is summed in
    // 64 bits so that a large position cannot overflow and seem to fit.
    if (!kivrect::Holds(m_clip, x, y) || !kivrect::Holds(m_clip, int64_t{x} + width - 1, int64_t{y} + height - 1))
        return;
    if (m_target->pitch % 4 != 0) return;
    // A pitch of 0 means rows packed without padding; any other is in bytes, so 256 makes a step
    // of 64 pixels.
    const ptrdiff_t step = pitch == 0 ? width : pitch / 4;
    SurfaceLock lock(m_target);
    for (int row = 0; row < height; ++row)
        std::copy_n(pixels + row * step, width, Row(m_target, y + row) + x);
}

// --- text ------------------------------------------------------------------------

// Where a run's glyphs go: f(glyph rect in the font's picture, x, y) for each glyph, in
// order; answers how far the pen moved.
template <typename F>
int kivBlitter::ForGlyphs(kivFont* font, const char* text, int count, int x, int y, F f) {
    // Stops at count or at the terminating zero, whichever comes first. The answer is the pen's
    // place on the last line only, and it includes the spacing after the last glyph.
    kivFontImpl* impl = font->GetImpl();
    const int lineHeight = font->GetTextHeight(nullptr);
    const int spacing = impl->GetSpacing();
    int penX = x;
    int penY = y;
    for (int i = 0; i < count && text[i]; ++i) {
        if (text[i] == '\n') {
            penX = x;
            penY += lineHeight;
            continue;
        }
        kivRect glyph;
        // The cast keeps characters above 127 from turning into negative glyph numbers.
        impl->GetGlyph(static_cast<unsigned char>(text[i]), &glyph);
        const int glyphWidth = glyph.right - glyph.left;
        // A character without a picture takes no room, not even the spacing.
        if (glyphWidth <= 0) continue;
        f(glyph, penX, penY);
        penX += glyphWidth + spacing;
    }
    return penX - x;
}

// Draws or measures up to count characters. Both go through the same pen movement, so a measured
// width is the one that drawing uses.
int kivBlitter::TextRun(kivFont* font, const char* text, int count, int x, int y, bool measureOnly,
                        uint32_t colour) const {
    if (!font || !font->IsLoaded() || !text) return 0;
    // A colour with zero alpha stands for opaque white, not for invisible text.
    if ((colour >> 24) == 0) colour = 0xFFFFFFFFu;
    // Without a glyph picture the loop still moves the pen but draws nothing; this is how
    // measuring works.
    SDL_Surface* glyphs = measureOnly || !m_target ? nullptr : font->GetImpl()->GetTintedSurface(colour);
    const int alpha = static_cast<int>(colour >> 24);
    // Faded glyphs of one run share the blend and the locks, and each is blended as one
    // block: set up per glyph or per row, they cost more than the few pixels blended.
    const bool faded = glyphs && alpha < 255 && glyphs->format->BytesPerPixel == 4;
    const kivRowBlend blend =
        faded ? RowWriter::ForAlphaPath(SourceLayout(glyphs->format),
                                        static_cast<uint32_t>(ToWeight(static_cast<float>(alpha) / 255.0f)))
                    .Blend()
              : kivRowBlend{};
    const kivBlendKernels& kernels = kivActiveBlendKernels();
    // Nothing is locked for opaque text, because SDL refuses to blit surfaces that are locked.
    SurfaceLock lockTarget(faded ? m_target : nullptr);
    SurfaceLock lockGlyphs(faded && glyphs != m_target ? glyphs : nullptr);
    // The glyph rectangle arrives as a copy, so cutting it to the clip does not disturb the pen,
    // which moves by the uncut width.
    return ForGlyphs(font, text, count, x, y, [&](kivRect glyph, int px, int py) {
        if (!glyphs || !ClampToSource(glyphs, &glyph, &px, &py) || !ClipUnscaled(&glyph, &px, &py)) return;
        if (faded) {
            kernels.blendBlock(Row(m_target, py) + px, m_target->pitch, Row(glyphs, glyph.top) + glyph.left,
                               glyphs->pitch, glyph.right - glyph.left, glyph.bottom - glyph.top, blend);
        } else if (alpha < 255) {
            BlitAlpha(glyphs, glyph, px, py, static_cast<float>(alpha) / 255.0f);
        } else {
            BlitInside(glyphs, glyph, m_target, px, py);
        }
    });
}

// The rectangle that covers the run's glyphs, before any clipping. With no glyph or no font it is
// empty at (x, y).
kivRect kivBlitter::TextReach(kivFont* font, const char* text, int count, int x, int y) {
    kivRect reach{x, y, x, y};
    if (!font || !font->IsLoaded() || !text) return reach;
    ForGlyphs(font, text, count, x, y, [&](const kivRect& glyph, int px, int py) {
        // An empty width means no glyph has been seen yet. The box then starts at this glyph, so
        // newlines before it do not stretch the box up to y.
        if (reach.right <= reach.left) reach = {px, py, px, py};
        reach.left = std::min(reach.left, px);
        reach.top = std::min(reach.top, py);
        reach.right = std::max(reach.right, px + glyph.right - glyph.left);
        reach.bottom = std::max(reach.bottom, py + glyph.bottom - glyph.top);
    });
    return reach;
}

void kivBlitter::Text(kivFont* font, const char* text, int x, int y, uint32_t colour) const {
    TextRun(font, text, INT_MAX, x, y, false, colour);
}

// Breaks text into lines of the given width, draws them flush on both sides and answers the total
// height. Each turn of the outer loop skips blanks, collects words until the line is full, then
// spreads them.
int kivBlitter::JustifiedText(kivFont* font, const char* text, int x, int y, int width, uint32_t colour,
                              bool measureOnly) const {
    if (!font || !font->IsLoaded() || !text) return 0;
    constexpr int kMaxWords = 100;
    struct Word {
        const char* start;
        int length;
        int width;
    };
    Word words[kMaxWords];
    const int sp = TextRun(font, " ", 1, 0, 0, true, colour);
    // With a space of 6 pixels, gaps above 10 count as too wide.
    const int widestGap = sp * 5 / 3;
    const int lineHeight = font->GetTextHeight(nullptr);
    int height = 0;
    // At the start of a paragraph blanks are kept as part of the first word, which makes them its
    // indent.
    bool paragraphStart = true;
    const char* p = text;
    for (;;) {
        // Every newline met between lines adds a line of height, so empty lines keep their space.
        for (;;) {
            if (*p == '\n') {
                height += lineHeight;
                paragraphStart = true;
                ++p;
            } else if (*p == ' ' && !paragraphStart) {
                ++p;
            } else {
                break;
            }
        }
        if (!*p) break;

        int count = 0;
        int lineWidth = 0;
        bool narrowed = false;
        bool nextParagraph = false;
        for (;;) {
            // Remembered so that a word that does not fit can be handed to the next line, together
            // with the blank before it.
            const char* before = p;
            if (!(count == 0 && paragraphStart) && *p == ' ') ++p;
            const char* start = p;
            while (*p == ' ') ++p;  // further blanks belong to the word
            bool hasGlyphs = false;
            while (*p && *p != ' ' && *p != '\n') {
                const char c = *p++;
                hasGlyphs = true;
                // A comma, a question mark or the last of a row of full stops ends a word even
                // without a blank: "a,b" becomes two words, "..." stays whole.
                if (c == ',' || c == '?' || (c == '.' && *p != '.')) break;
            }
            if (!hasGlyphs) break;  // only blanks before a newline or the end
            const int length = static_cast<int>(p - start);
            const int wordWidth = TextRun(font, start, length, 0, 0, true, colour);
            // The width counts an ordinary space between words; the real gaps are settled when the
            // line is drawn.
            lineWidth += (count > 0 ? sp : 0) + wordWidth;
            words[count++] = Word{start, length, wordWidth};
            if (lineWidth > width) {
                // A line keeps its first word even when that alone is too wide.
                if (count > 1 && lineWidth - width >= count - 1) {
                    lineWidth -= wordWidth + sp;
                    --count;
                    p = before;
                } else if (count > 1) {
                    narrowed = true;
                }
                if (*p == '\n') ++p;
                break;
            }
            if (lineWidth == width || count == kMaxWords || !*p) break;
            if (*p == '\n') {
                ++p;
                nextParagraph = true;
                break;
            }
        }
        if (count == 0) continue;  // blanks only; the newline or the end comes next

        // Only the drawing is left out when measuring; the lines break the same way, so the height
        // agrees.
        if (!measureOnly) {
            const char* rest = p;
            while (*rest == ' ' || *rest == '\n') ++rest;
            const Word& last = words[count - 1];
            const char lastChar = last.start[last.length - 1];
            const int gaps = count - 1;
            // The pixels left for all gaps together. For width 200, a line of 185, five words and
            // a space of 6 that is 15 + 24 = 39: nine per gap with three left over, so the gaps
            // are 9, 10, 10 and 10.
            const int spare = width - lineWidth + gaps * sp;
            const int perGap = gaps ? spare / gaps : 0;
            const int remainder = spare - perGap * gaps;
            // Both signs are needed to leave a line ragged: gaps beyond the widest and words
            // filling less than three quarters of the width.
            const bool sparse = perGap > widestGap && lineWidth < 0.75 * width;
            // The text's last line is not stretched when it ends in a full stop or question mark.
            const bool endsText = !*rest && (lastChar == '.' || lastChar == '?');
            const bool justify = gaps > 0 && !sparse && !endsText;
            int penX = x;
            for (int i = 0; i < count; ++i) {
                // The last word of a justified line is placed from the right edge, so it ends
                // exactly there.
                const int wx = justify && i == gaps ? x + width - words[i].width : penX;
                TextRun(font, words[i].start, words[i].length, wx, y + height, false, colour);
                // The leftover pixels go to the last gaps, one each. A squeezed line that is not
                // justified uses gaps one pixel narrower, which is enough to bring it within the
                // width.
                const int gap = justify ? perGap + (i >= gaps - remainder ? 1 : 0) : (narrowed ? sp - 1 : sp);
                penX += words[i].width + gap;
            }
        }
        height += lineHeight;
        paragraphStart = nextParagraph;
    }
    return height;
}
