/*
 * Mixes rows of 32-bit pixels: one picture blended over another, tinted pictures, a flat veil, and
 * a veiled scene brightened by lamps. Each job has a plain pixel-by-pixel loop, and most also have
 * SSE2, AVX2 and AVX-512 forms doing the same integer arithmetic, so a change of rounding in one
 * must be carried into the others. The forms are gathered in constant tables of functions, and
 * wide forms hand rows shorter than their vector to a narrower one. kivActiveBlendKernels()
 * returns the table held in g_chosen or, while that is null, the widest one the processor runs.
 */
#include "engine/kivBlendKernels.h"

#include <algorithm>
#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
// GCC 12's AVX-512 headers build some intrinsics from a deliberately undefined vector
// (_mm512_undefined_epi32 and its kin, a self-initialised __Y); once those are inlined
// here the compiler reports __Y as used uninitialised. The warning points into the system
// header, not at anything this file does, so it is silenced for that header's lines, here
// alone: a diagnostic takes the state in force where it points.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#pragma GCC diagnostic pop
// Defined only where immintrin.h came in, so on other processors the vector code and the processor
// tests drop out together and Widest() is left with the plain table.
#define KIV_X86_SIMD 1
#endif

namespace {

// --- the plain loops ---------------------------------------------------------------

using namespace kivColourMix;

// The flags are tried in a fixed order: copy wins over the rest, then a row without perPixel uses
// p.a as its weight, and otherwise the weight comes from the sample's own alpha byte. BlendRowSse2
// and the wider forms sort the same flags in the same order, but once per row instead of once per
// pixel.
void BlendRowPlain(uint32_t* d, const uint32_t* s, int n, const kivRowBlend& p) {
    const int shift = p.colourShift;
    for (int i = 0; i < n; ++i) {
        const uint32_t sample = s[i];
        // Copying is a path of its own because a mix at weight 255 does not give the sample back:
        // (200 * 255 + 127) >> 8 is 199. The target's fourth byte stays as it was even here.
        if (p.copy) {
            d[i] = WithColour(d[i], ColourOf(sample, shift), shift);
            continue;
        }
        uint32_t w = p.a;
        if (p.perPixel) {
            const uint32_t sa = (sample >> p.alphaShift) & 0xFF;
            // Weight 0 is not neutral in the rounded mix: a target byte of 200 becomes (200 * 255
            // + 127) >> 8 = 199. With skipClear a clear sample therefore has to bypass the mix
            // altogether.
            if (p.skipClear && sa == 0) continue;
            // Scales the pixel's alpha by the overall one, dividing by 256 after adding 127: 128
            // and 128 give 16511 >> 8 = 64, and 255 with 255 gives 254. The vector forms use the
            // same 127, so the two must change together.
            w = p.scaleWeight ? (sa * p.a + 127) >> 8 : sa;
        }
        d[i] = WithColour(d[i], MixRounded(ColourOf(d[i], shift), ColourOf(sample, shift), w), shift);
    }
}

// Works in two mixes: the sample's colour is first drawn towards p.tint by p.tintWeight, then the
// result is laid on the target by the pixel's alpha. The tint leaves the alpha alone, since pa is
// read from the untinted sample.
void TintRowPlain(uint32_t* d, const uint32_t* s, int n, const kivTintBlend& p) {
    const int shift = p.colourShift;
    for (int i = 0; i < n; ++i) {
        const uint32_t sp = s[i];
        uint32_t pa = (sp >> p.alphaShift) & 0xFF;
        const uint32_t c = MixTruncated(ColourOf(sp, shift), p.tint, p.tintWeight);
        // An exact division by 255, so two opaque alphas stay opaque, unlike the scaled weight in
        // BlendRowPlain. At p.a = 255 the result would equal pa anyway, and the test merely spares
        // the division.
        if (p.a != 255) pa = pa * p.a / 255;
        // A clear pixel leaves its target alone: the truncating mix would darken it a step.
        if (pa == 0) continue;
        d[i] = WithColour(d[i], MixTruncated(ColourOf(d[i], shift), c, pa), shift);
    }
}

// Expects a colour already multiplied by its opacity a, with a in 0..255. If no channel of
// premultiplied exceeds a, the sum stays within a byte, because the part kept of the target is at
// most 255 - a. For example, a = 128 turns a byte of 200 into (200 * 127) >> 8 = 99 before the
// colour is added.
void FillRowPlain(uint32_t* d, int n, int shift, uint32_t premultiplied, uint32_t a) {
    const uint64_t q = Spread(premultiplied);
    for (int i = 0; i < n; ++i) {
        // The colours are worked on together in separate lanes of one 64-bit number. The shift
        // binds tighter than the &, so the mask comes last and clears the bits that slid down from
        // the lane above.
        const uint64_t kept = (Spread(ColourOf(d[i], shift)) * (255 - a)) >> 8 & kLaneLowBytes;
        d[i] = WithColour(d[i], Pack(kept + q), shift);
    }
}

void OverRowPlain(uint32_t* d, const uint32_t* s, int n) {
    for (int i = 0; i < n; ++i) d[i] = kivOverPixel(d[i], s[i]);
}

// Here d is the target, g the picture being revealed and m the shape whose alpha says how much of
// g shows. Both g and d are read at the same colour shift, while the shape has its own alphaShift.
void LightRowPlain(uint32_t* d, const uint32_t* g, const uint32_t* m, int n, int shift, int alphaShift) {
    for (int i = 0; i < n; ++i) {
        const uint32_t a = (m[i] >> alphaShift) & 0xFF;
        // Just a shortcut: at a = 0 the formula below gives d * 256 >> 8, which is d itself.
        // LightRowSse2 can therefore do without this test and still agree.
        if (a == 0) continue;
        const uint32_t lit = ColourOf(g[i], shift);
        // An opaque shape pixel needs its own case, because weight 255 out of 256 falls short of
        // the full value: 200 over 0 would come out as (200 * 255) >> 8 = 199.
        if (a == 255) {
            d[i] = WithColour(d[i], lit, shift);
            continue;
        }
        // The weights add up to 256, so the shift is an exact division of their range and equal
        // bytes stay equal. With g = 200, d = 100 and a = 128 this is (25600 + 12800) >> 8 = 150.
        const uint64_t mixed = (Spread(lit) * a + Spread(ColourOf(d[i], shift)) * (256 - a)) >> 8;
        d[i] = WithColour(d[i], Pack(mixed & kLaneLowBytes), shift);
    }
}

// The target is written but not read: the result depends on g, the veil and the lamp weights in
// the light planes. Each pixel's index goes along so that kivNightPixel can find its weights in
// the planes.
void NightRowPlain(uint32_t* d, const uint32_t* g, const uint32_t* const* light, int planes, int n, int shift,
                   uint32_t premultiplied, uint32_t a) {
    for (int i = 0; i < n; ++i) d[i] = kivNightPixel(g[i], light, planes, static_cast<size_t>(i), shift, premultiplied, a);
}

// Adds one lamp's row to the weights the night rows read later. Each entry of light holds up to
// four 8-bit weights, the earliest in the lowest byte, and depth counts the bytes in use, or holds
// 0xFF once a lamp covers the pixel fully. On entry a depth must be 0..3 or 0xFF, since a fifth
// weight has no byte to go to.
int LampWeightsRowPlain(uint32_t* light, uint8_t* depth, const uint32_t* s, int n, int alphaShift) {
    int most = 0;
    for (int i = 0; i < n; ++i) {
        const uint32_t a = (s[i] >> alphaShift) & 0xFF;
        if (a == 0 || depth[i] == 0xFF) continue;
        // A full lamp shows the picture itself, so the weights gathered before it are dropped and
        // later ones are ignored. Partial weights are below 0xFF, which leaves a lowest byte of
        // 0xFF free to mean "fully lit" to the night rows.
        if (a == 0xFF) {
            light[i] = 0xFF;
            depth[i] = 0xFF;
            continue;
        }
        // Lamps of 0x40 and then 0x80 on one pixel leave the entry at 0x8040 and the depth at 2.
        // The order is kept because the night mix truncates after each lamp.
        light[i] |= a << (8 * depth[i]);
        most = std::max<int>(most, ++depth[i]);
    }
    // The highest count reached by a pixel that took a partial weight in this row. Skipped and
    // fully lit pixels do not count, so a row the lamp does not touch returns 0 whatever depths it
    // already holds.
    return most;
}

// Pitches are in bytes, not pixels, hence the detour through a byte pointer. Being signed, a pitch
// may also step backwards through memory.
inline uint32_t* RowAfter(uint32_t* row, ptrdiff_t pitch) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(row) + pitch);
}

inline const uint32_t* RowAfter(const uint32_t* row, ptrdiff_t pitch) {
    return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(row) + pitch);
}

// Turns a row function into a block function. The row is a template argument, so it is known at
// compile time and the tables still receive an ordinary function pointer for each instruction set.
template <void (*kRow)(uint32_t*, const uint32_t*, int, const kivRowBlend&)>
void BlendBlockByRows(uint32_t* d, ptrdiff_t dPitch, const uint32_t* s, ptrdiff_t sPitch, int w, int h,
                      const kivRowBlend& p) {
    for (int y = 0; y < h; ++y, d = RowAfter(d, dPitch), s = RowAfter(s, sPitch)) kRow(d, s, w, p);
}

const kivBlendKernels kPlain{"plain",       BlendRowPlain,       TintRowPlain, FillRowPlain, OverRowPlain, LightRowPlain,
                             NightRowPlain, LampWeightsRowPlain, BlendBlockByRows<BlendRowPlain>};

#if defined(KIV_X86_SIMD)

// The wide loops run whole vectors, then work the last vector's pixels out from the
// untouched row before the loop writes and store it afterwards: it overlaps pixels the
// loop wrote with the very same values. Rows shorter than one vector fall back.
template <int kWidth, typename Compute, typename Store, typename Narrower>
inline void RunRow(int n, Compute compute, Store store, Narrower narrower) {
    // Loading a whole vector from such a row would reach outside it, so the narrower form does the
    // entire row. An empty row ends up here too and comes to nothing.
    if (n < kWidth) {
        narrower();
        return;
    }
    // Must come before the loop, as compute reads the target: for n = 6 and four pixels at once,
    // the loop writes pixels 0..3 and this vector covers 2..5. Worked out afterwards, pixels 2 and
    // 3 would be blended a second time.
    const auto last = compute(n - kWidth);
    for (int i = 0; i + kWidth <= n; i += kWidth) store(i, compute(i));
    store(n - kWidth, last);
}

// --- SSE2: four pixels at once ------------------------------------------------------

// Each pixel's 32-bit weight (0..255) repeated over the four 16-bit lanes of its bytes.
inline void Weights4(__m128i w32, __m128i* lo, __m128i* hi) {
    // For weights w0..w3 the steps give w0 w1 w2 w3 twice, then w0 w0 w1 w1 w2 w2 w3 w3, and
    // finally four copies of w0 and w1 in lo, w2 and w3 in hi. That is the order in which
    // unpacking the pixels' low and high bytes lays out their lanes.
    __m128i w16 = _mm_packs_epi32(w32, w32);
    w16 = _mm_unpacklo_epi16(w16, w16);
    *lo = _mm_unpacklo_epi32(w16, w16);
    *hi = _mm_unpackhi_epi32(w16, w16);
}

// The vector form of the rounded mix, (d * (255 - w) + s * w + 127) >> 8 on each byte. All four
// bytes of a pixel are mixed, so callers put the target's non-colour byte back with Select4.
inline __m128i Rounded4(__m128i d, __m128i s, __m128i w32) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i c127 = _mm_set1_epi16(127);
    __m128i wLo, wHi;
    Weights4(w32, &wLo, &wHi);
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(c255, wLo)),
                               _mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), wLo));
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(c255, wHi)),
                               _mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), wHi));
    // The sum peaks at 255 * 255 + 127 = 65152, which still fits an unsigned 16-bit lane. The
    // shift has to be the logical one, since values above 32767 would count as negative in an
    // arithmetic shift.
    lo = _mm_srli_epi16(_mm_add_epi16(lo, c127), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, c127), 8);
    return _mm_packus_epi16(lo, hi);
}

// Unlike Rounded4 this shifts each product on its own before adding, as the tint's mix does, and
// the results differ: d = s = 255 at w = 128 gives 126 + 127 = 253 here but 254 there. Joining the
// two shifts would break the match with TintRowPlain.
inline __m128i Truncated4(__m128i d, __m128i s, __m128i w32) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    __m128i wLo, wHi;
    Weights4(w32, &wLo, &wHi);
    const __m128i lo =
        _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(c255, wLo)), 8),
                      _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), wLo), 8));
    const __m128i hi =
        _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(c255, wHi)), 8),
                      _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), wHi), 8));
    return _mm_packus_epi16(lo, hi);
}

inline __m128i Load4(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
// Takes kept where the mask has ones and changed elsewhere, bit by bit. SSE2 has no blend
// instruction, hence the and, and-not and or.
inline __m128i Select4(__m128i keep, __m128i kept, __m128i changed) {
    return _mm_or_si128(_mm_and_si128(kept, keep), _mm_andnot_si128(keep, changed));
}

template <bool kPerPixel, bool kScaleWeight, bool kSkipClear, bool kCopy>
void BlendRowSse2As(uint32_t* d, const uint32_t* s, int n, const kivRowBlend& p) {
    // Ones over the byte that is not colour: 0xFF000000 for a colour shift of 0, 0x000000FF for a
    // shift of 8. The mixes run over whole pixels, and this mask is what protects that byte of the
    // target.
    const __m128i keepOther = _mm_set1_epi32(static_cast<int>(~(0xFFFFFFu << p.colourShift)));
    const __m128i aVec = _mm_set1_epi32(static_cast<int>(p.a));
    const __m128i byteMask = _mm_set1_epi32(0xFF);
    const __m128i c127 = _mm_set1_epi32(127);
    const __m128i alphaCount = _mm_cvtsi32_si128(p.alphaShift);
    auto compute = [&](int i) {
        const __m128i sv = Load4(s + i);
        const __m128i dv = Load4(d + i);
        __m128i keep = keepOther;
        __m128i w = aVec;
        if constexpr (kPerPixel) {
            // The shift count is known only at run time, so it comes from a register. Both this
            // alpha and p.a are at most 255, so the 16-bit multiply that follows gives the whole
            // product, 65025 at most, in the lower half of each 32-bit lane with zeros above.
            const __m128i sa = _mm_and_si128(_mm_srl_epi32(sv, alphaCount), byteMask);
            // Clear pixels are widened to a full mask of ones, so the target is kept entire, which
            // is what the plain loop's continue does.
            if constexpr (kSkipClear) keep = _mm_or_si128(keep, _mm_cmpeq_epi32(sa, _mm_setzero_si128()));
            if constexpr (kScaleWeight)
                w = _mm_srli_epi32(_mm_add_epi32(_mm_mullo_epi16(sa, aVec), c127), 8);
            else
                w = sa;
        }
        if constexpr (kCopy) return Select4(keep, dv, sv);
        return Select4(keep, dv, Rounded4(dv, sv, w));
    };
    RunRow<4>(n, compute, [&](int i, __m128i v) { Store4(d + i, v); }, [&] { BlendRowPlain(d, s, n, p); });
}

void BlendRowSse2(uint32_t* d, const uint32_t* s, int n, const kivRowBlend& p) {
    // One loop per kind of write, so that the pixel loop carries no decisions.
    if (p.copy)
        BlendRowSse2As<false, false, false, true>(d, s, n, p);
    else if (!p.perPixel)
        BlendRowSse2As<false, false, false, false>(d, s, n, p);
    else if (!p.skipClear && p.scaleWeight)
        BlendRowSse2As<true, true, false, false>(d, s, n, p);
    else if (!p.skipClear)
        BlendRowSse2As<true, false, false, false>(d, s, n, p);
    else if (p.scaleWeight)
        BlendRowSse2As<true, true, true, false>(d, s, n, p);
    else
        BlendRowSse2As<true, false, true, false>(d, s, n, p);
}

void TintRowSse2(uint32_t* d, const uint32_t* s, int n, const kivTintBlend& p) {
    // The tint is shifted to the samples' own colour position below, so that sample and tint line
    // up byte for byte without moving the pixels.
    const __m128i keep = _mm_set1_epi32(static_cast<int>(~(0xFFFFFFu << p.colourShift)));
    const __m128i tint = _mm_set1_epi32(static_cast<int>(p.tint << p.colourShift));
    const __m128i tintWeight = _mm_set1_epi32(static_cast<int>(p.tintWeight));
    const __m128i aVec = _mm_set1_epi32(static_cast<int>(p.a));
    const __m128i byteMask = _mm_set1_epi32(0xFF);
    const __m128i one = _mm_set1_epi32(1);
    const __m128i alphaCount = _mm_cvtsi32_si128(p.alphaShift);
    const bool scaled = p.a != 255;
    auto compute = [&](int i) {
        const __m128i sv = Load4(s + i);
        const __m128i dv = Load4(d + i);
        // The alpha has to come from sv and not from c: the tinting mix runs over all four bytes
        // and so alters the alpha byte of c as well.
        __m128i pa = _mm_and_si128(_mm_srl_epi32(sv, alphaCount), byteMask);
        const __m128i c = Truncated4(sv, tint, tintWeight);
        if (scaled) {
            // x / 255 for x up to 255 * 255, exactly: (x + 1 + (x >> 8)) >> 8.
            const __m128i x = _mm_mullo_epi16(pa, aVec);
            // Done in 32-bit lanes, where nothing can overflow. For 128 and 128, x is 16384 and
            // the line gives (16384 + 1 + 64) >> 8 = 64, the same as 16384 / 255 cut to a whole
            // number.
            pa = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(x, one), _mm_srli_epi32(x, 8)), 8);
        }
        // Tested after the scaling, as in TintRowPlain: a faint pixel whose alpha scales down to 0
        // leaves the target untouched, just as a clear one does.
        const __m128i kept = _mm_or_si128(keep, _mm_cmpeq_epi32(pa, _mm_setzero_si128()));
        return Select4(kept, dv, Truncated4(dv, c, pa));
    };
    RunRow<4>(n, compute, [&](int i, __m128i v) { Store4(d + i, v); }, [&] { TintRowPlain(d, s, n, p); });
}

void FillRowSse2(uint32_t* d, int n, int shift, uint32_t premultiplied, uint32_t a) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi32(static_cast<int>(~(0xFFFFFFu << shift)));
    // The colour widened to 16-bit lanes once for the row. Its low half holds two copies of the
    // pixel, so the same q serves both the low and the high pixels of a vector.
    const __m128i q = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(premultiplied << shift)), zero);
    const __m128i rest = _mm_set1_epi16(static_cast<short>(255 - a));
    auto compute = [&](int i) {
        const __m128i dv = Load4(d + i);
        // The target's share is shifted down before q is added, because q is already a finished
        // byte value that must not be divided again.
        const __m128i lo = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), rest), 8), q);
        const __m128i hi = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), rest), 8), q);
        return Select4(keep, dv, _mm_packus_epi16(lo, hi));
    };
    RunRow<4>(n, compute, [&](int i, __m128i v) { Store4(d + i, v); },
              [&] { FillRowPlain(d, n, shift, premultiplied, a); });
}

void OverRowSse2(uint32_t* d, const uint32_t* s, int n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c256 = _mm_set1_epi16(256);
    // The source's alpha is fixed in the top byte here, with no shift passed in, so the colours
    // are the lower three bytes and the target keeps its own top byte.
    const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    auto compute = [&](int i) {
        const __m128i sv = Load4(s + i);
        const __m128i dv = Load4(d + i);
        __m128i wLo, wHi;
        Weights4(_mm_srli_epi32(sv, 24), &wLo, &wHi);
        // The source is not premultiplied, since it is weighted by its alpha here. With weights
        // adding up to 256, the sum is at most 255 * 256 = 65280 and fits the lane, and alpha 0
        // gives the target back exactly.
        const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), wLo),
                                                        _mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), _mm_sub_epi16(c256, wLo))),
                                          8);
        const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), wHi),
                                                        _mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), _mm_sub_epi16(c256, wHi))),
                                          8);
        return Select4(keep, dv, _mm_packus_epi16(lo, hi));
    };
    RunRow<4>(n, compute, [&](int i, __m128i v) { Store4(d + i, v); }, [&] { OverRowPlain(d, s, n); });
}

// (g * a + d * (256 - a)) >> 8 on every byte of four pixels, a per pixel; an opaque
// shape pixel takes g as it is.
inline __m128i Lit4(__m128i d, __m128i g, __m128i a32) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c256 = _mm_set1_epi16(256);
    __m128i wLo, wHi;
    Weights4(a32, &wLo, &wHi);
    const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(g, zero), wLo),
                                                    _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(c256, wLo))),
                                      8);
    const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(g, zero), wHi),
                                                    _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(c256, wHi))),
                                      8);
    // The exact case of LightRowPlain, chosen by mask: both results exist for all four pixels, and
    // those with weight 255 take g instead of a value that may be one step short.
    return Select4(_mm_cmpeq_epi32(a32, _mm_set1_epi32(255)), g, _mm_packus_epi16(lo, hi));
}

void LightRowSse2(uint32_t* d, const uint32_t* g, const uint32_t* m, int n, int shift, int alphaShift) {
    const __m128i keep = _mm_set1_epi32(static_cast<int>(~(0xFFFFFFu << shift)));
    const __m128i byteMask = _mm_set1_epi32(0xFF);
    const __m128i alphaCount = _mm_cvtsi32_si128(alphaShift);
    auto compute = [&](int i) {
        const __m128i dv = Load4(d + i);
        const __m128i a = _mm_and_si128(_mm_srl_epi32(Load4(m + i), alphaCount), byteMask);
        return Select4(keep, dv, Lit4(dv, Load4(g + i), a));
    };
    RunRow<4>(n, compute, [&](int i, __m128i v) { Store4(d + i, v); },
              [&] { LightRowPlain(d, g, m, n, shift, alphaShift); });
}

// SSE2 has no direct test for an all-zero register: comparing bytes with zero and gathering the
// sixteen answers gives 0xFFFF only if each byte was zero.
inline bool Zero4(__m128i v) { return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) == 0xFFFF; }

// One lamp over four pixels held as 16-bit lanes: (g * w + v * (256 - w)) >> 8.
inline __m128i Stage4(__m128i g, __m128i v, __m128i w) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(g, w), _mm_mullo_epi16(v, _mm_sub_epi16(_mm_set1_epi16(256), w))),
                          8);
}

void NightRowSse2(uint32_t* d, const uint32_t* g, const uint32_t* const* light, int planes, int n, int shift,
                  uint32_t premultiplied, uint32_t a) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi32(static_cast<int>(~(0xFFFFFFu << shift)));
    const __m128i q = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(premultiplied << shift)), zero);
    const __m128i rest = _mm_set1_epi16(static_cast<short>(255 - a));
    const __m128i byteMask = _mm_set1_epi32(0xFF);
    auto compute = [&](int i) {
        // The non-colour byte is taken from g as well, through the mask at the end, so a night row
        // needs nothing of what the target held before.
        const __m128i gv = Load4(g + i);
        const __m128i gLo = _mm_unpacklo_epi8(gv, zero), gHi = _mm_unpackhi_epi8(gv, zero);
        // Lays the veil first, as FillRowSse2 does, but on g. The lamps below then pull each
        // veiled pixel back towards the clear gLo and gHi, so these two have to stay unveiled.
        __m128i lo = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(gLo, rest), 8), q);
        __m128i hi = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(gHi, rest), 8), q);
        // Loaded whatever planes says, and read again for the fully lit test after the loop, so a
        // night row needs at least one plane of weights.
        const __m128i first = Load4(light[0] + i);
        for (int p = 0; p < planes; ++p) {
            // Each lamp in turn, while any of the four pixels has one left.
            for (__m128i left = p == 0 ? first : Load4(light[p] + i); !Zero4(left); left = _mm_srli_epi32(left, 8)) {
                __m128i wLo, wHi;
                // The lowest byte is the earliest lamp still to apply. Pixels that have run out
                // get weight 0, for which Stage4 returns v * 256 >> 8 = v, so pixels with
                // different numbers of lamps can share the loop.
                Weights4(_mm_and_si128(left, byteMask), &wLo, &wHi);
                lo = Stage4(gLo, lo, wLo);
                hi = Stage4(gHi, hi, wHi);
            }
        }
        // A lowest byte of 0xFF in the first plane marks a fully lit pixel, and it takes g
        // exactly. The mix alone would not do: weight 255 of 256 can leave a byte one step from g.
        const __m128i whole = _mm_cmpeq_epi32(_mm_and_si128(first, byteMask), byteMask);
        return Select4(_mm_or_si128(keep, whole), gv, _mm_packus_epi16(lo, hi));
    };
    RunRow<4>(n, compute, [&](int i, __m128i v) { Store4(d + i, v); },
              [&] { NightRowPlain(d, g, light, planes, n, shift, premultiplied, a); });
}

// Without shifts by a count per lane the plain loop is as good.
const kivBlendKernels kSse2{"sse2",       BlendRowSse2,        TintRowSse2, FillRowSse2, OverRowSse2, LightRowSse2,
                            NightRowSse2, LampWeightsRowPlain, BlendBlockByRows<BlendRowSse2>};

// --- AVX2: eight pixels at once (its byte shuffles work within 128-bit halves, so the
// lanes line up exactly as in the four-pixel form) -----------------------------------

#define KIV_AVX2 __attribute__((target("avx2")))

// Within each 128-bit half this is Weights4, so lo covers pixels 0, 1, 4 and 5 and hi covers 2, 3,
// 6 and 7. The 256-bit byte unpacks deal out pixels the same way and the final pack undoes it, so
// no reordering is needed.
KIV_AVX2 inline void Weights8(__m256i w32, __m256i* lo, __m256i* hi) {
    __m256i w16 = _mm256_packs_epi32(w32, w32);
    w16 = _mm256_unpacklo_epi16(w16, w16);
    *lo = _mm256_unpacklo_epi32(w16, w16);
    *hi = _mm256_unpackhi_epi32(w16, w16);
}

// The same arithmetic as Rounded4, including the added 127 and the single shift after the sum; the
// two must stay in step because short rows are finished by the SSE2 form.
KIV_AVX2 inline __m256i Rounded8(__m256i d, __m256i s, __m256i w32) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c255 = _mm256_set1_epi16(255);
    const __m256i c127 = _mm256_set1_epi16(127);
    __m256i wLo, wHi;
    Weights8(w32, &wLo, &wHi);
    __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(c255, wLo)),
                                  _mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), wLo));
    __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(c255, wHi)),
                                  _mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), wHi));
    lo = _mm256_srli_epi16(_mm256_add_epi16(lo, c127), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(hi, c127), 8);
    return _mm256_packus_epi16(lo, hi);
}

KIV_AVX2 inline __m256i Truncated8(__m256i d, __m256i s, __m256i w32) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c255 = _mm256_set1_epi16(255);
    __m256i wLo, wHi;
    Weights8(w32, &wLo, &wHi);
    const __m256i lo = _mm256_add_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(c255, wLo)), 8),
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), wLo), 8));
    const __m256i hi = _mm256_add_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(c255, wHi)), 8),
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), wHi), 8));
    return _mm256_packus_epi16(lo, hi);
}

KIV_AVX2 inline __m256i Load8(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
KIV_AVX2 inline void Store8(uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
// blendv looks at the top bit of each mask byte, not at each bit as Select4 does. The masks used
// here are whole bytes of ones or zeros, so both select alike. The arguments are swapped because
// blendv takes its second operand where the mask is set.
KIV_AVX2 inline __m256i Select8(__m256i keep, __m256i kept, __m256i changed) {
    return _mm256_blendv_epi8(changed, kept, keep);
}

template <bool kPerPixel, bool kScaleWeight, bool kSkipClear, bool kCopy>
KIV_AVX2 void BlendRowAvx2As(uint32_t* d, const uint32_t* s, int n, const kivRowBlend& p) {
    // compute(n - 8) would start before the row if it were shorter than eight, so such rows go to
    // the four-pixel form, which in turn hands rows below four to the plain loop.
    if (n < 8) {
        BlendRowSse2(d, s, n, p);
        return;
    }
    const __m256i keepOther = _mm256_set1_epi32(static_cast<int>(~(0xFFFFFFu << p.colourShift)));
    const __m256i aVec = _mm256_set1_epi32(static_cast<int>(p.a));
    const __m256i byteMask = _mm256_set1_epi32(0xFF);
    const __m256i c127 = _mm256_set1_epi32(127);
    const __m128i alphaCount = _mm_cvtsi32_si128(p.alphaShift);
    // The lambda's body is a function of its own, so it names the AVX2 target itself for the
    // intrinsics used in it.
    auto compute = [&](int i) KIV_AVX2 {
        const __m256i sv = Load8(s + i);
        const __m256i dv = Load8(d + i);
        __m256i keep = keepOther;
        __m256i w = aVec;
        if constexpr (kPerPixel) {
            const __m256i sa = _mm256_and_si256(_mm256_srl_epi32(sv, alphaCount), byteMask);
            if constexpr (kSkipClear)
                keep = _mm256_or_si256(keep, _mm256_cmpeq_epi32(sa, _mm256_setzero_si256()));
            if constexpr (kScaleWeight)
                w = _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi16(sa, aVec), c127), 8);
            else
                w = sa;
        }
        if constexpr (kCopy) return Select8(keep, dv, sv);
        return Select8(keep, dv, Rounded8(dv, sv, w));
    };
    // The same order as in RunRow: the last eight pixels are worked out from the untouched target
    // before the loop writes. The steps are written out here because RunRow is not compiled for
    // AVX2.
    const __m256i last = compute(n - 8);
    for (int i = 0; i + 8 <= n; i += 8) Store8(d + i, compute(i));
    Store8(d + n - 8, last);
}

KIV_AVX2 void BlendRowAvx2(uint32_t* d, const uint32_t* s, int n, const kivRowBlend& p) {
    if (p.copy)
        BlendRowAvx2As<false, false, false, true>(d, s, n, p);
    else if (!p.perPixel)
        BlendRowAvx2As<false, false, false, false>(d, s, n, p);
    else if (!p.skipClear && p.scaleWeight)
        BlendRowAvx2As<true, true, false, false>(d, s, n, p);
    else if (!p.skipClear)
        BlendRowAvx2As<true, false, false, false>(d, s, n, p);
    else if (p.scaleWeight)
        BlendRowAvx2As<true, true, true, false>(d, s, n, p);
    else
        BlendRowAvx2As<true, false, true, false>(d, s, n, p);
}

KIV_AVX2 void TintRowAvx2(uint32_t* d, const uint32_t* s, int n, const kivTintBlend& p) {
    if (n < 8) {
        TintRowSse2(d, s, n, p);
        return;
    }
    const __m256i keep = _mm256_set1_epi32(static_cast<int>(~(0xFFFFFFu << p.colourShift)));
    const __m256i tint = _mm256_set1_epi32(static_cast<int>(p.tint << p.colourShift));
    const __m256i tintWeight = _mm256_set1_epi32(static_cast<int>(p.tintWeight));
    const __m256i aVec = _mm256_set1_epi32(static_cast<int>(p.a));
    const __m256i byteMask = _mm256_set1_epi32(0xFF);
    const __m256i one = _mm256_set1_epi32(1);
    const __m128i alphaCount = _mm_cvtsi32_si128(p.alphaShift);
    const bool scaled = p.a != 255;
    auto compute = [&](int i) KIV_AVX2 {
        const __m256i sv = Load8(s + i);
        const __m256i dv = Load8(d + i);
        // Read before the tinting, as in TintRowSse2, since Truncated8 changes the alpha byte of c
        // too.
        __m256i pa = _mm256_and_si256(_mm256_srl_epi32(sv, alphaCount), byteMask);
        const __m256i c = Truncated8(sv, tint, tintWeight);
        if (scaled) {
            // x is at most 255 * 255 and fits 16 bits, and the next line then divides it by 255
            // exactly with the steps explained in TintRowSse2.
            const __m256i x = _mm256_mullo_epi16(pa, aVec);
            pa = _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(x, one), _mm256_srli_epi32(x, 8)), 8);
        }
        const __m256i kept = _mm256_or_si256(keep, _mm256_cmpeq_epi32(pa, _mm256_setzero_si256()));
        return Select8(kept, dv, Truncated8(dv, c, pa));
    };
    const __m256i last = compute(n - 8);
    for (int i = 0; i + 8 <= n; i += 8) Store8(d + i, compute(i));
    Store8(d + n - 8, last);
}

KIV_AVX2 void FillRowAvx2(uint32_t* d, int n, int shift, uint32_t premultiplied, uint32_t a) {
    if (n < 8) {
        FillRowSse2(d, n, shift, premultiplied, a);
        return;
    }
    // (d * (255 - a)) >> 8 is the high half of (d << 8) * (255 - a). The byte that is no
    // colour is multiplied by 256 with nothing added, which gives it back as it was.
    const __m256i zero = _mm256_setzero_si256();
    const __m256i q = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(premultiplied << shift)), zero);
    const uint64_t weights = static_cast<uint64_t>(255 - a) * 0x0001000100010001ull;
    // Marks the 16-bit lane of the non-colour byte in each pixel: the top lane when the colours
    // start at bit 0, the bottom lane when they start at bit 8. Only these two shifts are provided
    // for.
    const uint64_t kept = shift == 0 ? 0xFFFF000000000000ull : 0x000000000000FFFFull;
    const __m256i rest = _mm256_set1_epi64x(static_cast<long long>((weights & ~kept) | (0x0100010001000100ull & kept)));
    auto compute = [&](int i) KIV_AVX2 {
        const __m256i dv = Load8(d + i);
        // Unpacking with zero as the first operand puts each byte into the high half of its lane,
        // which is d << 8 without a shift. With a = 128, a byte of 200 gives (51200 * 127) >> 16 =
        // 99, the plain loop's value.
        const __m256i lo = _mm256_add_epi16(_mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, dv), rest), q);
        const __m256i hi = _mm256_add_epi16(_mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, dv), rest), q);
        return _mm256_packus_epi16(lo, hi);
    };
    const __m256i last = compute(n - 8);
    for (int i = 0; i + 8 <= n; i += 8) Store8(d + i, compute(i));
    Store8(d + n - 8, last);
}

KIV_AVX2 void OverRowAvx2(uint32_t* d, const uint32_t* s, int n) {
    if (n < 8) {
        OverRowSse2(d, s, n);
        return;
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c256 = _mm256_set1_epi16(256);
    // The target's top byte is kept, as in OverRowSse2; the source's alpha in that place serves as
    // the weight and is not written.
    const __m256i keep = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    auto compute = [&](int i) KIV_AVX2 {
        const __m256i sv = Load8(s + i);
        const __m256i dv = Load8(d + i);
        __m256i wLo, wHi;
        Weights8(_mm256_srli_epi32(sv, 24), &wLo, &wHi);
        const __m256i lo = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(sv, zero), wLo),
                             _mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), _mm256_sub_epi16(c256, wLo))),
            8);
        const __m256i hi = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(sv, zero), wHi),
                             _mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), _mm256_sub_epi16(c256, wHi))),
            8);
        return Select8(keep, dv, _mm256_packus_epi16(lo, hi));
    };
    const __m256i last = compute(n - 8);
    for (int i = 0; i + 8 <= n; i += 8) Store8(d + i, compute(i));
    Store8(d + n - 8, last);
}

KIV_AVX2 void LightRowAvx2(uint32_t* d, const uint32_t* g, const uint32_t* m, int n, int shift, int alphaShift) {
    if (n < 8) {
        LightRowSse2(d, g, m, n, shift, alphaShift);
        return;
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c256 = _mm256_set1_epi16(256);
    const __m256i opaque = _mm256_set1_epi32(255);
    const __m256i keep = _mm256_set1_epi32(static_cast<int>(~(0xFFFFFFu << shift)));
    const __m256i byteMask = _mm256_set1_epi32(0xFF);
    const __m128i alphaCount = _mm_cvtsi32_si128(alphaShift);
    auto compute = [&](int i) KIV_AVX2 {
        const __m256i dv = Load8(d + i);
        const __m256i a = _mm256_and_si256(_mm256_srl_epi32(Load8(m + i), alphaCount), byteMask);
        // Returning dv unchanged is exact and not an approximation, because weight 0 out of 256
        // leaves a byte as it was. It also saves loading g.
        if (_mm256_testz_si256(a, a)) return dv;  // the shape is clear here: nothing to mix
        const __m256i gv = Load8(g + i);
        __m256i wLo, wHi;
        Weights8(a, &wLo, &wHi);
        const __m256i lo = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(gv, zero), wLo),
                             _mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), _mm256_sub_epi16(c256, wLo))),
            8);
        const __m256i hi = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(gv, zero), wHi),
                             _mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), _mm256_sub_epi16(c256, wHi))),
            8);
        // Opaque pixels take g first, and the next line then restores the target's non-colour byte
        // for the opaque ones too, so the order of the two selects matters.
        const __m256i lit = Select8(_mm256_cmpeq_epi32(a, opaque), gv, _mm256_packus_epi16(lo, hi));
        return Select8(keep, dv, lit);
    };
    const __m256i last = compute(n - 8);
    for (int i = 0; i + 8 <= n; i += 8) Store8(d + i, compute(i));
    Store8(d + n - 8, last);
}

// One lamp over eight pixels held as 16-bit lanes: v + (((g - v) * w) >> 8), which is
// (g * w + v * (256 - w)) >> 8, as the high half of ((g - v) << 7) * (w << 1).
KIV_AVX2 inline __m256i Stage8(__m256i g, __m256i v, __m256i w2) {
    // The difference lies in -255..255, so seven bits up it still fits a signed lane (32640 at
    // most). With g = 200, v = 100 and w = 128 this is (12800 * 256) >> 16 = 50, giving 150. A
    // negative product rounds down, which is what makes it equal the unsigned formula.
    return _mm256_add_epi16(v, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(g, v), 7), w2));
}

// Byte k of each pixel that unpacking a 128-bit half's low (or high) bytes spreads into
// 16-bit lanes, moved to the high byte of each of its lanes: the weight w of the pixel's
// lamp k as w << 8.
struct LampWeightBytes {
    char lo[16], hi[16];
};
// The first row picks byte 0 of each pixel and the second byte 1. An index of -1 has its top bit
// set, for which the byte shuffle writes zero, so each weight ends up alone in the high byte of
// its lane.
constexpr LampWeightBytes kLampWeight[2] = {
    {{-1, 0, -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4}, {-1, 8, -1, 8, -1, 8, -1, 8, -1, 12, -1, 12, -1, 12, -1, 12}},
    {{-1, 1, -1, 1, -1, 1, -1, 1, -1, 5, -1, 5, -1, 5, -1, 5}, {-1, 9, -1, 9, -1, 9, -1, 9, -1, 13, -1, 13, -1, 13, -1, 13}},
};

// One lamp over 16-bit lanes, its weights w << 8 from kLampWeight: the high half of
// ((g - v) << 2) * (w << 6) is ((g - v) * w) >> 8.
KIV_AVX2 inline __m256i LampAt8(__m256i g, __m256i v, __m256i shiftedWeights) {
    // The weights come as w << 8, which from w = 128 on would read as negative in the signed
    // multiply. Two bits down they are at most 16320, and the two bits are made up on the
    // difference, which stays within 1020 either way.
    return _mm256_add_epi16(v, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(g, v), 2),
                                                  _mm256_srli_epi16(shiftedWeights, 2)));
}

// Every lamp of the eight pixels after the second (the first plane's bytes 2 and 3 in
// `left`, then the planes after it).
KIV_AVX2 void LaterLamps8(__m256i gLo, __m256i gHi, __m256i* lo, __m256i* hi, __m256i left,
                          const uint32_t* const* light, int planes, int i) {
    // Stage8 wants w << 1, so the bytes are doubled before they are spread: shifting the pixel
    // left by one puts the lowest weight in bits 1..8, and 0x1FE cuts out just those.
    const __m256i doubledMask = _mm256_set1_epi32(0x1FE);
    for (int p = 0; p < planes; ++p) {
        // For the first plane the caller has already applied two lamps and passes the rest, so
        // only the later planes are loaded afresh. The planes have to be taken in order, because
        // each lamp works on the truncated result of the one before.
        if (p > 0) left = Load8(light[p] + i);
        // Each lamp in turn, while any of the eight pixels has one left.
        for (; !_mm256_testz_si256(left, left); left = _mm256_srli_epi32(left, 8)) {
            __m256i wLo, wHi;
            Weights8(_mm256_and_si256(_mm256_slli_epi32(left, 1), doubledMask), &wLo, &wHi);
            *lo = Stage8(gLo, *lo, wLo);
            *hi = Stage8(gHi, *hi, wHi);
        }
    }
}

// The byte shuffle picks within each 128-bit half, so the same sixteen indices are needed in both.
KIV_AVX2 inline __m256i Bytes16x2(const char* bytes) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
}

// kDeeper: the row has more planes than the first.
template <bool kDeeper>
KIV_AVX2 void NightRowAvx2As(uint32_t* d, const uint32_t* g, const uint32_t* const* light, int planes, int n,
                             int shift, uint32_t premultiplied, uint32_t a) {
    // The veil as FillRowAvx2 lays it; the byte that is no colour comes out as it was, and
    // every lamp leaves it so (g and the veiled pixel agree there).
    const __m256i zero = _mm256_setzero_si256();
    // As in FillRowAvx2, the colour as 16-bit lanes, zero in the non-colour lane so that adding it
    // there changes nothing.
    const __m256i q = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(premultiplied << shift)), zero);
    const uint64_t weights = static_cast<uint64_t>(255 - a) * 0x0001000100010001ull;
    const uint64_t kept = shift == 0 ? 0xFFFF000000000000ull : 0x000000000000FFFFull;
    const __m256i rest = _mm256_set1_epi64x(static_cast<long long>((weights & ~kept) | (0x0100010001000100ull & kept)));
    const __m256i byteMask = _mm256_set1_epi32(0xFF);
    // Masks over the weights after the first lamp and after the second. A test against them tells
    // whether any of the eight pixels has that many lamps, so a group with a single lamp skips the
    // later steps.
    const __m256i afterFirst = _mm256_set1_epi32(static_cast<int>(0xFFFFFF00u));
    const __m256i afterSecond = _mm256_set1_epi32(static_cast<int>(0xFFFF0000u));
    const __m256i firstLo = Bytes16x2(kLampWeight[0].lo), firstHi = Bytes16x2(kLampWeight[0].hi);
    const __m256i secondLo = Bytes16x2(kLampWeight[1].lo), secondHi = Bytes16x2(kLampWeight[1].hi);
    const uint32_t* const firstPlane = light[0];
    auto compute = [&](int i) KIV_AVX2 {
        const __m256i gv = Load8(g + i);
        __m256i lo = _mm256_add_epi16(_mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, gv), rest), q);
        __m256i hi = _mm256_add_epi16(_mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, gv), rest), q);
        const __m256i first = Load8(firstPlane + i);
        // With one plane, an empty entry in all eight pixels means no lamp at all, and none can be
        // fully lit either. With more planes this shortcut is left out and the lamps simply run,
        // zero weights changing nothing.
        if (!kDeeper && _mm256_testz_si256(first, first)) return _mm256_packus_epi16(lo, hi);  // the veil alone
        const __m256i gLo = _mm256_unpacklo_epi8(gv, zero), gHi = _mm256_unpackhi_epi8(gv, zero);
        // The first two lamps take their weights straight from the entry by a byte shuffle,
        // without the shifting and spreading that LaterLamps8 does for the rest.
        lo = LampAt8(gLo, lo, _mm256_shuffle_epi8(first, firstLo));
        hi = LampAt8(gHi, hi, _mm256_shuffle_epi8(first, firstHi));
        if (kDeeper || !_mm256_testz_si256(first, afterFirst)) {
            lo = LampAt8(gLo, lo, _mm256_shuffle_epi8(first, secondLo));
            hi = LampAt8(gHi, hi, _mm256_shuffle_epi8(first, secondHi));
            if (kDeeper || !_mm256_testz_si256(first, afterSecond))
                LaterLamps8(gLo, gHi, &lo, &hi, _mm256_srli_epi32(first, 16), light, planes, i);
        }
        // No mask for the non-colour byte is needed: the veil multiplied it by 256 of 256, and
        // every lamp moved it towards the same value. Fully lit pixels take g whole.
        return Select8(_mm256_cmpeq_epi32(_mm256_and_si256(first, byteMask), byteMask), gv, _mm256_packus_epi16(lo, hi));
    };
    const __m256i last = compute(n - 8);
    for (int i = 0; i + 8 <= n; i += 8) Store8(d + i, compute(i));
    Store8(d + n - 8, last);
}

KIV_AVX2 void NightRowAvx2(uint32_t* d, const uint32_t* g, const uint32_t* const* light, int planes, int n, int shift,
                           uint32_t premultiplied, uint32_t a) {
    if (n < 8)
        NightRowSse2(d, g, light, planes, n, shift, premultiplied, a);
    else if (planes > 1)
        NightRowAvx2As<true>(d, g, light, planes, n, shift, premultiplied, a);
    else
        NightRowAvx2As<false>(d, g, light, planes, n, shift, premultiplied, a);
}

// The overall-alpha blend of small pictures, four pixels per step with every constant set
// up once per block. The colour bytes and the alpha byte sit at opposite ends of a pixel.
template <int kShift, bool kPerPixel>
KIV_AVX2 void BlendBlockAvx2As(uint32_t* d, ptrdiff_t dPitch, const uint32_t* s, ptrdiff_t sPitch, int w, int h,
                               const kivRowBlend& p) {
    // p.a is at most 255, so its product with an alpha plus 127 stays below 65536 and the weights
    // can be scaled in 16-bit lanes, not 32-bit ones as in the row form.
    const __m256i a = _mm256_set1_epi16(static_cast<short>(p.a));
    const __m256i c127 = _mm256_set1_epi16(127);
    const __m256i c255 = _mm256_set1_epi16(255);
    // Copies each pixel's alpha lane over its four lanes. After widening, a pixel takes eight
    // bytes: with colours at bit 0 the alpha is its last lane, bytes 6 and 7, and with colours at
    // bit 8 its first, bytes 0 and 1.
    const __m256i spreadAlpha = kShift == 0 ? _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15,
                                                               6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15)
                                            : _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9,
                                                               0, 1, 0, 1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9);
    for (int y = 0; y < h; ++y, d = RowAfter(d, dPitch), s = RowAfter(s, sPitch)) {
        // Rows under four pixels cannot fill one step, and BlendRowSse2 passes them on to the
        // plain loop. The check sits inside the loop, but w is the same for each row, so a block
        // goes one way throughout.
        if (w < 4) {
            BlendRowSse2(d, s, w, p);
            continue;
        }
        auto compute = [&](int i) KIV_AVX2 {
            // Widening gives the pixels in their natural order, two in each 128-bit half, unlike
            // the unpacks of the row forms. Weights and pixels therefore line up with no low and
            // high parts to track.
            const __m256i dv = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i)));
            const __m256i sv = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
            __m256i weight = a;
            if constexpr (kPerPixel) {
                const __m256i sa = _mm256_shuffle_epi8(sv, spreadAlpha);
                weight = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(sa, a), c127), 8);
            }
            const __m256i mixed = _mm256_srli_epi16(
                _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(dv, _mm256_sub_epi16(c255, weight)),
                                                  _mm256_mullo_epi16(sv, weight)),
                                 c127),
                8);
            // Puts the target's non-colour lane back: 0x88 picks lanes 3 and 7 of each half, 0x11
            // picks lanes 0 and 4.
            const __m256i out = _mm256_blend_epi16(mixed, dv, kShift == 0 ? 0x88 : 0x11);
            // Packing leaves pixels 0 and 1 twice in the low half and 2 and 3 twice in the high
            // half. The permute brings the first and third quarters together, so the lower 128
            // bits hold the four pixels in order.
            return _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(out, out), 0x08));
        };
        // Again the last step is taken before the row is written, so that for w = 6 pixels 2 and 3
        // are not blended twice.
        const __m128i last = compute(w - 4);
        for (int i = 0; i + 4 <= w; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), compute(i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + w - 4), last);
    }
}

KIV_AVX2 void BlendBlockAvx2(uint32_t* d, ptrdiff_t dPitch, const uint32_t* s, ptrdiff_t sPitch, int w, int h,
                             const kivRowBlend& p) {
    // The two layouts BlendBlockAvx2As is built for. Its alpha shuffle and its lane mask both
    // assume that the one byte outside the colours is the alpha.
    const bool alphaOpposite = (p.colourShift == 0 && p.alphaShift == 24) || (p.colourShift == 8 && p.alphaShift == 0);
    // The block form knows neither copying nor skipping clear pixels, nor unscaled alpha as a
    // weight. Blends that ask for these go row by row through BlendRowAvx2, which sorts the flags
    // out itself.
    const bool overall = !p.copy && !p.skipClear && (!p.perPixel || p.scaleWeight);
    // Wide rows go faster eight pixels at a time.
    if (!alphaOpposite || !overall || w > 64)
        BlendBlockByRows<BlendRowAvx2>(d, dPitch, s, sPitch, w, h, p);
    else if (p.colourShift == 0)
        p.perPixel ? BlendBlockAvx2As<0, true>(d, dPitch, s, sPitch, w, h, p)
                   : BlendBlockAvx2As<0, false>(d, dPitch, s, sPitch, w, h, p);
    else
        p.perPixel ? BlendBlockAvx2As<8, true>(d, dPitch, s, sPitch, w, h, p)
                   : BlendBlockAvx2As<8, false>(d, dPitch, s, sPitch, w, h, p);
}

// Eight pixels at a time; the pixels past the last whole eight go to the plain loop (an
// overlapping last vector would count its lamp twice).
KIV_AVX2 int LampWeightsRowAvx2(uint32_t* light, uint8_t* depth, const uint32_t* s, int n, int alphaShift) {
    const __m256i byteMask = _mm256_set1_epi32(0xFF);
    const __m256i one = _mm256_set1_epi32(1);
    const __m128i alphaCount = _mm_cvtsi32_si128(alphaShift);
    __m256i most = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i a = _mm256_and_si256(_mm256_srl_epi32(Load8(s + i), alphaCount), byteMask);
        // Matches the plain loop's skip: nothing is stored, and the depths already there do not
        // enter the result.
        if (_mm256_testz_si256(a, a)) continue;  // the lamp is clear here
        __m256i count = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(depth + i)));
        // Pixels this lamp may change: neither fully lit already nor clear under the lamp. They
        // are then split into whole, where the lamp is opaque, and part, which receive a further
        // weight.
        const __m256i lit = _mm256_andnot_si256(_mm256_or_si256(_mm256_cmpeq_epi32(count, byteMask),
                                                                _mm256_cmpeq_epi32(a, _mm256_setzero_si256())),
                                                _mm256_set1_epi32(-1));
        const __m256i whole = _mm256_and_si256(lit, _mm256_cmpeq_epi32(a, byteMask));
        const __m256i part = _mm256_andnot_si256(whole, lit);
        // Shifts each weight by 8 * count bits to its free byte, a different count per pixel.
        // Depth 0xFF gives a count past 31, for which this shift yields 0, and the part mask
        // excludes such pixels besides.
        const __m256i weights = _mm256_sllv_epi32(a, _mm256_slli_epi32(count, 3));
        __m256i entries = _mm256_or_si256(Load8(light + i), _mm256_and_si256(weights, part));
        // Fully covered pixels are replaced and not merged, so weights from earlier lamps vanish,
        // as in the plain loop. Their depth is set to 0xFF a few lines down in the same way.
        entries = Select8(whole, byteMask, entries);
        count = _mm256_add_epi32(count, _mm256_and_si256(part, one));
        // Taken before the counts of fully covered pixels become 0xFF; afterwards the marker would
        // pass for the deepest count.
        most = _mm256_max_epu32(most, _mm256_and_si256(count, part));
        count = Select8(whole, byteMask, count);
        Store8(light + i, entries);
        // Narrows the eight counts back to bytes. Packing works within each half, so after both
        // packs the bytes of pixels 0..3 and 4..7 lie in the first and third groups of four, and
        // the shuffle moves them side by side. Only those eight bytes are stored.
        const __m128i packed = _mm_packus_epi16(_mm256_castsi256_si128(_mm256_packus_epi32(count, count)),
                                                _mm256_extracti128_si256(_mm256_packus_epi32(count, count), 1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(depth + i),
                         _mm_shuffle_epi32(packed, 0x08));
    }
    alignas(32) uint32_t lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), most);
    // Handles the up to seven pixels left over, which the vector loop has not touched. Its own
    // maximum is then joined with those of the eight lanes.
    int deepest = LampWeightsRowPlain(light + i, depth + i, s + i, n - i, alphaShift);
    for (uint32_t lane : lanes) deepest = std::max(deepest, static_cast<int>(lane));
    return deepest;
}

const kivBlendKernels kAvx2{"avx2",       BlendRowAvx2,       TintRowAvx2, FillRowAvx2, OverRowAvx2, LightRowAvx2,
                            NightRowAvx2, LampWeightsRowAvx2, BlendBlockAvx2};

// --- AVX-512: sixteen pixels at once. Its byte shuffles too work within 128-bit parts,
// so each part holds four pixels laid out as in the four-pixel form; the bytes of a pixel
// that stay are picked by masks instead of blends. Rows shorter than sixteen go to the
// eight-pixel form. ---------------------------------------------------------------------

#define KIV_AVX512 __attribute__((target("avx512f,avx512bw")))

// Loads and stores need no alignment, since a row may start at any pixel and the last vector
// begins wherever n - 16 falls.
KIV_AVX512 inline __m512i Load16(const uint32_t* p) { return _mm512_loadu_si512(p); }
KIV_AVX512 inline void Store16(uint32_t* p, __m512i v) { _mm512_storeu_si512(p, v); }

// The byte of each pixel that is not one of its three colour bytes at `shift` (0 or 8).
constexpr __mmask64 OtherByte(int shift) { return shift == 0 ? 0x8888888888888888ull : 0x1111111111111111ull; }

// Weights4 in each of the four 128-bit parts, so lo holds the weights of the first two pixels of
// each part and hi those of the other two, as the unpacks of the pixels do.
KIV_AVX512 inline void Weights16(__m512i w32, __m512i* lo, __m512i* hi) {
    __m512i w16 = _mm512_packs_epi32(w32, w32);
    w16 = _mm512_unpacklo_epi16(w16, w16);
    *lo = _mm512_unpacklo_epi32(w16, w16);
    *hi = _mm512_unpackhi_epi32(w16, w16);
}

// (d * (255 - w) + 127 + s * w) >> 8 on each byte.
KIV_AVX512 inline __m512i Rounded16(__m512i d, __m512i s, __m512i w32) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i c255 = _mm512_set1_epi16(255);
    const __m512i c127 = _mm512_set1_epi16(127);
    __m512i wLo, wHi;
    Weights16(w32, &wLo, &wHi);
    __m512i lo = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(d, zero), _mm512_sub_epi16(c255, wLo)),
                                  _mm512_mullo_epi16(_mm512_unpacklo_epi8(s, zero), wLo));
    __m512i hi = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(d, zero), _mm512_sub_epi16(c255, wHi)),
                                  _mm512_mullo_epi16(_mm512_unpackhi_epi8(s, zero), wHi));
    lo = _mm512_srli_epi16(_mm512_add_epi16(lo, c127), 8);
    hi = _mm512_srli_epi16(_mm512_add_epi16(hi, c127), 8);
    return _mm512_packus_epi16(lo, hi);
}

// (s * w + d * (256 - w)) >> 8 on each byte.
KIV_AVX512 inline __m512i Over16(__m512i d, __m512i s, __m512i w32) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i c256 = _mm512_set1_epi16(256);
    __m512i wLo, wHi;
    Weights16(w32, &wLo, &wHi);
    const __m512i lo = _mm512_srli_epi16(
        _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(s, zero), wLo),
                         _mm512_mullo_epi16(_mm512_unpacklo_epi8(d, zero), _mm512_sub_epi16(c256, wLo))),
        8);
    const __m512i hi = _mm512_srli_epi16(
        _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(s, zero), wHi),
                         _mm512_mullo_epi16(_mm512_unpackhi_epi8(d, zero), _mm512_sub_epi16(c256, wHi))),
        8);
    return _mm512_packus_epi16(lo, hi);
}

// Runs compute over a row of n >= 16 pixels, the last sixteen worked out before any is
// stored so that they may overlap the ones before.
template <class Compute>
KIV_AVX512 inline void Row16(uint32_t* d, int n, Compute compute) {
    // For n = 20 the loop writes pixels 0..15 and this vector covers 4..19. It is computed from
    // the target as it was, so storing it last repeats the same values for 4..15.
    const __m512i last = compute(n - 16);
    for (int i = 0; i + 16 <= n; i += 16) Store16(d + i, compute(i));
    Store16(d + n - 16, last);
}

template <bool kPerPixel, bool kScaleWeight, bool kSkipClear, bool kCopy>
KIV_AVX512 void BlendRowAvx512As(uint32_t* d, const uint32_t* s, int n, const kivRowBlend& p) {
    // One bit per byte, where the narrower forms keep a mask as wide as the pixels. For a colour
    // shift of 0 the bits 3, 7, 11 and so on are set, for a shift of 8 the bits 0, 4, 8.
    const __mmask64 other = OtherByte(p.colourShift);
    const __m512i aVec = _mm512_set1_epi32(static_cast<int>(p.a));
    const __m512i byteMask = _mm512_set1_epi32(0xFF);
    const __m512i c127 = _mm512_set1_epi32(127);
    const __m128i alphaCount = _mm_cvtsi32_si128(p.alphaShift);
    Row16(d, n, [&](int i) KIV_AVX512 {
        const __m512i sv = Load16(s + i);
        const __m512i dv = Load16(d + i);
        __mmask16 clear = 0;
        __m512i w = aVec;
        if constexpr (kPerPixel) {
            const __m512i sa = _mm512_and_si512(_mm512_srl_epi32(sv, alphaCount), byteMask);
            // One bit per pixel, filled only when clear samples are to be skipped; otherwise it
            // stays 0 and the blend by pixel at the end changes nothing.
            if constexpr (kSkipClear) clear = _mm512_cmpeq_epi32_mask(sa, _mm512_setzero_si512());
            if constexpr (kScaleWeight)
                w = _mm512_srli_epi32(_mm512_add_epi32(_mm512_mullo_epi16(sa, aVec), c127), 8);
            else
                w = sa;
        }
        __m512i v;
        if constexpr (kCopy)
            v = sv;
        else
            v = Rounded16(dv, sv, w);
        // Two selections, from the inside out: clear pixels fall back to dv entire, then the
        // non-colour byte is taken from dv in each pixel. A set bit picks the second operand.
        return _mm512_mask_blend_epi8(other, _mm512_mask_blend_epi32(clear, v, dv), dv);
    });
}

// Sorts the flags as BlendRowSse2 does, after turning short rows over to BlendRowAvx2. The
// branches must stay in this order, as copy has to win over perPixel, and the later tests rely on
// perPixel being set.
KIV_AVX512 void BlendRowAvx512(uint32_t* d, const uint32_t* s, int n, const kivRowBlend& p) {
    if (n < 16)
        BlendRowAvx2(d, s, n, p);
    else if (p.copy)
        BlendRowAvx512As<false, false, false, true>(d, s, n, p);
    else if (!p.perPixel)
        BlendRowAvx512As<false, false, false, false>(d, s, n, p);
    else if (!p.skipClear && p.scaleWeight)
        BlendRowAvx512As<true, true, false, false>(d, s, n, p);
    else if (!p.skipClear)
        BlendRowAvx512As<true, false, false, false>(d, s, n, p);
    else if (p.scaleWeight)
        BlendRowAvx512As<true, true, true, false>(d, s, n, p);
    else
        BlendRowAvx512As<true, false, true, false>(d, s, n, p);
}

KIV_AVX512 void FillRowAvx512(uint32_t* d, int n, int shift, uint32_t premultiplied, uint32_t a) {
    if (n < 16) {
        FillRowAvx2(d, n, shift, premultiplied, a);
        return;
    }
    const __m512i zero = _mm512_setzero_si512();
    const __mmask64 other = OtherByte(shift);
    const __m512i q = _mm512_unpacklo_epi8(_mm512_set1_epi32(static_cast<int>(premultiplied << shift)), zero);
    const __m512i rest = _mm512_set1_epi16(static_cast<short>(255 - a));
    Row16(d, n, [&](int i) KIV_AVX512 {
        const __m512i dv = Load16(d + i);
        // Uses the low product and a shift, not FillRowAvx2's high product: the byte mask restores
        // the non-colour byte anyway, so it may be multiplied like the others.
        const __m512i lo =
            _mm512_add_epi16(_mm512_srli_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(dv, zero), rest), 8), q);
        const __m512i hi =
            _mm512_add_epi16(_mm512_srli_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(dv, zero), rest), 8), q);
        return _mm512_mask_blend_epi8(other, _mm512_packus_epi16(lo, hi), dv);
    });
}

KIV_AVX512 void OverRowAvx512(uint32_t* d, const uint32_t* s, int n) {
    if (n < 16) {
        OverRowAvx2(d, s, n);
        return;
    }
    Row16(d, n, [&](int i) KIV_AVX512 {
        const __m512i sv = Load16(s + i);
        const __m512i dv = Load16(d + i);
        // The top byte comes from the target, as the source's alpha sits in that place and serves
        // only as the weight.
        return _mm512_mask_blend_epi8(OtherByte(0), Over16(dv, sv, _mm512_srli_epi32(sv, 24)), dv);
    });
}

KIV_AVX512 void LightRowAvx512(uint32_t* d, const uint32_t* g, const uint32_t* m, int n, int shift, int alphaShift) {
    if (n < 16) {
        LightRowAvx2(d, g, m, n, shift, alphaShift);
        return;
    }
    const __mmask64 other = OtherByte(shift);
    const __m512i opaque = _mm512_set1_epi32(255);
    const __m512i byteMask = _mm512_set1_epi32(0xFF);
    const __m128i alphaCount = _mm_cvtsi32_si128(alphaShift);
    Row16(d, n, [&](int i) KIV_AVX512 {
        const __m512i dv = Load16(d + i);
        const __m512i a = _mm512_and_si512(_mm512_srl_epi32(Load16(m + i), alphaCount), byteMask);
        // The shortcut of LightRowAvx2 for sixteen pixels, exact because weight 0 leaves a byte as
        // it was.
        if (!_mm512_test_epi32_mask(a, a)) return dv;  // the shape is clear here: nothing to mix
        const __m512i gv = Load16(g + i);
        // Over16 is the same formula that lighting needs, with g as the source. Pixels of weight
        // 255 take g directly, for the reason given in LightRowPlain.
        const __m512i lit = _mm512_mask_blend_epi32(_mm512_cmpeq_epi32_mask(a, opaque), Over16(dv, gv, a), gv);
        return _mm512_mask_blend_epi8(other, lit, dv);
    });
}

// One lamp over sixteen pixels, as Stage8.
KIV_AVX512 inline __m512i Stage16(__m512i g, __m512i v, __m512i w2) {
    // Valid only for weights passed doubled, at most 510; LaterLamps16 doubles them before
    // spreading.
    return _mm512_add_epi16(v, _mm512_mulhi_epi16(_mm512_slli_epi16(_mm512_sub_epi16(g, v), 7), w2));
}

// LaterLamps8 over sixteen pixels.
KIV_AVX512 void LaterLamps16(__m512i gLo, __m512i gHi, __m512i* lo, __m512i* hi, __m512i left,
                             const uint32_t* const* light, int planes, int i) {
    const __m512i doubledMask = _mm512_set1_epi32(0x1FE);
    for (int p = 0; p < planes; ++p) {
        // The first plane arrives already shifted by the two lamps that were applied, so reloading
        // it here would apply them again.
        if (p > 0) left = Load16(light[p] + i);
        for (; _mm512_test_epi32_mask(left, left); left = _mm512_srli_epi32(left, 8)) {
            __m512i wLo, wHi;
            Weights16(_mm512_and_si512(_mm512_slli_epi32(left, 1), doubledMask), &wLo, &wHi);
            *lo = Stage16(gLo, *lo, wLo);
            *hi = Stage16(gHi, *hi, wHi);
        }
    }
}

// LampAt8 over sixteen pixels.
KIV_AVX512 inline __m512i LampAt16(__m512i g, __m512i v, __m512i shiftedWeights) {
    return _mm512_add_epi16(v, _mm512_mulhi_epi16(_mm512_slli_epi16(_mm512_sub_epi16(g, v), 2),
                                                  _mm512_srli_epi16(shiftedWeights, 2)));
}

KIV_AVX512 inline __m512i Bytes16x4(const char* bytes) {
    return _mm512_broadcast_i32x4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
}

template <bool kDeeper>
KIV_AVX512 void NightRowAvx512As(uint32_t* d, const uint32_t* g, const uint32_t* const* light, int planes, int n,
                                 int shift, uint32_t premultiplied, uint32_t a) {
    const __m512i zero = _mm512_setzero_si512();
    // Needed here, unlike in NightRowAvx2As, because the veil multiplies the non-colour byte along
    // with the colours; it is put back from g at each return.
    const __mmask64 other = OtherByte(shift);
    const __m512i q = _mm512_unpacklo_epi8(_mm512_set1_epi32(static_cast<int>(premultiplied << shift)), zero);
    const __m512i rest = _mm512_set1_epi16(static_cast<short>(255 - a));
    const __m512i byteMask = _mm512_set1_epi32(0xFF);
    const __m512i afterFirst = _mm512_set1_epi32(static_cast<int>(0xFFFFFF00u));
    const __m512i afterSecond = _mm512_set1_epi32(static_cast<int>(0xFFFF0000u));
    const __m512i firstLo = Bytes16x4(kLampWeight[0].lo), firstHi = Bytes16x4(kLampWeight[0].hi);
    const __m512i secondLo = Bytes16x4(kLampWeight[1].lo), secondHi = Bytes16x4(kLampWeight[1].hi);
    const uint32_t* const firstPlane = light[0];
    Row16(d, n, [&](int i) KIV_AVX512 {
        const __m512i gv = Load16(g + i);
        const __m512i gLo = _mm512_unpacklo_epi8(gv, zero), gHi = _mm512_unpackhi_epi8(gv, zero);
        __m512i lo = _mm512_add_epi16(_mm512_srli_epi16(_mm512_mullo_epi16(gLo, rest), 8), q);
        __m512i hi = _mm512_add_epi16(_mm512_srli_epi16(_mm512_mullo_epi16(gHi, rest), 8), q);
        const __m512i first = Load16(firstPlane + i);
        if (!kDeeper && !_mm512_test_epi32_mask(first, first))  // the veil alone
            return _mm512_mask_blend_epi8(other, _mm512_packus_epi16(lo, hi), gv);
        lo = LampAt16(gLo, lo, _mm512_shuffle_epi8(first, firstLo));
        hi = LampAt16(gHi, hi, _mm512_shuffle_epi8(first, firstHi));
        // Skips the second lamp, and with it the later ones, when no pixel of the sixteen has one.
        // That holds because weights fill an entry from the lowest byte up. With more planes than
        // one the steps run regardless.
        if (kDeeper || _mm512_test_epi32_mask(first, afterFirst)) {
            lo = LampAt16(gLo, lo, _mm512_shuffle_epi8(first, secondLo));
            hi = LampAt16(gHi, hi, _mm512_shuffle_epi8(first, secondHi));
            if (kDeeper || _mm512_test_epi32_mask(first, afterSecond))
                LaterLamps16(gLo, gHi, &lo, &hi, _mm512_srli_epi32(first, 16), light, planes, i);
        }
        const __mmask16 whole = _mm512_cmpeq_epi32_mask(_mm512_and_si512(first, byteMask), byteMask);
        // The non-colour byte is restored first, then fully lit pixels are replaced by g
        // altogether. As g supplies both, the target is never read.
        return _mm512_mask_blend_epi32(whole, _mm512_mask_blend_epi8(other, _mm512_packus_epi16(lo, hi), gv), gv);
    });
}

KIV_AVX512 void NightRowAvx512(uint32_t* d, const uint32_t* g, const uint32_t* const* light, int planes, int n,
                               int shift, uint32_t premultiplied, uint32_t a) {
    if (n < 16)
        NightRowAvx2(d, g, light, planes, n, shift, premultiplied, a);
    else if (planes > 1)
        NightRowAvx512As<true>(d, g, light, planes, n, shift, premultiplied, a);
    else
        NightRowAvx512As<false>(d, g, light, planes, n, shift, premultiplied, a);
}

// Tinting, lamp weights and small blocks have no sixteen-pixel form and use the eight-pixel ones.
// Those, and the fallbacks for short rows, rely on a processor with AVX-512 also running AVX2.
const kivBlendKernels kAvx512{"avx512",       BlendRowAvx512,     TintRowAvx2,   FillRowAvx512, OverRowAvx512,
                              LightRowAvx512, NightRowAvx512,     LampWeightsRowAvx2, BlendBlockAvx2};

bool HasAvx2() {
    // Makes the processor query valid even during the construction of static objects; calling it
    // again does no harm.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool HasAvx512() {
    __builtin_cpu_init();
    // Both parts are needed: the foundation for 512-bit registers, and the byte and word extension
    // for the 16-bit multiplies, byte shuffles and byte masks. KIV_AVX512 names the same two, so
    // test and target must change together.
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}

#endif  // KIV_X86_SIMD

const kivBlendKernels& Widest() {
#if defined(KIV_X86_SIMD)
    // The processor is asked once, on the first call, and the language makes that initialisation
    // safe across threads. SSE2 is the fallback without a test, so an x86 build has to take SSE2
    // for granted, as 64-bit ones do.
    static const kivBlendKernels& chosen = HasAvx512() ? kAvx512 : HasAvx2() ? kAvx2 : kSse2;
    return chosen;
#else
    return kPlain;
#endif
}

// Null means that nobody has chosen, and the widest table applies. An atomic pointer lets one
// thread switch tables while others draw: a reader gets the old table or the new one, never a
// mixture.
std::atomic<const kivBlendKernels*> g_chosen{nullptr};

}  // namespace

// The plain loops are the yardstick for the vector forms and are available on every processor,
// whichever table is active.
const kivBlendKernels& kivReferenceBlendKernels() { return kPlain; }

// Fills out with the tables this processor can run, from the plain one to the widest, and returns
// how many were stored. A caller can run each of them, for instance to compare results against the
// reference.
int kivAvailableBlendKernels(const kivBlendKernels** out, int capacity) {
    int count = 0;
    auto add = [&](const kivBlendKernels* k) {
        // The count goes on past capacity while nothing more is written. With room for 2 on a
        // processor with AVX2, out receives the plain and SSE2 tables, count reaches 3 or more,
        // and 2 is returned.
        if (count < capacity) out[count] = k;
        ++count;
    };
    add(&kPlain);
#if defined(KIV_X86_SIMD)
    add(&kSse2);
    if (HasAvx2()) add(&kAvx2);
    if (HasAvx512()) add(&kAvx512);
#endif
    return count < capacity ? count : capacity;
}

const kivBlendKernels& kivActiveBlendKernels() {
    // Relaxed order is enough, because the pointer is the only thing handed over and the tables in
    // this file are constant. A caller that works through several rows can keep the reference and
    // so stay with one table.
    const kivBlendKernels* k = g_chosen.load(std::memory_order_relaxed);
    return k ? *k : Widest();
}

// Stores the pointer and not a copy, so the table must outlive its use. Null goes back to the
// widest table. The choice is not checked against the processor; tables from
// kivAvailableBlendKernels() have passed that test.
void kivSetActiveBlendKernels(const kivBlendKernels* kernels) { g_chosen.store(kernels, std::memory_order_relaxed); }
