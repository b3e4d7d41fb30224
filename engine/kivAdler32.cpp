#include "engine/kivAdler32.h"

#include <zlib.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KIV_ADLER_SSSE3 1
#endif

namespace {

constexpr uint32_t kBase = 65521;

#ifdef KIV_ADLER_SSSE3

constexpr size_t kBlock = 32;
// Blocks summed between two reductions: no 32-bit lane overflows, whatever the bytes.
constexpr size_t kBlocksPerRun = 5552 / kBlock;

uint32_t Sum32(__m128i v) {
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(v));
}

// Per block of 32 bytes b0..b31: s2 grows by 32 * s1 + 32 * b0 + 31 * b1 + ... + 1 * b31,
// then s1 by the bytes' sum. The byte sums come from sums of absolute differences, the
// weighted sums from multiply-adds of bytes by their weights.
__attribute__((target("ssse3"))) uint32_t UpdateSsse3(uint32_t adler, const uint8_t* p, size_t n) {
    uint64_t s1 = adler & 0xFFFF, s2 = adler >> 16;
    const __m128i weightsHigh = _mm_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17);
    const __m128i weightsLow = _mm_setr_epi8(16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    const __m128i ones = _mm_set1_epi16(1);
    const __m128i zero = _mm_setzero_si128();
    while (n >= kBlock) {
        const size_t blocks = n / kBlock < kBlocksPerRun ? n / kBlock : kBlocksPerRun;
        __m128i byteSum = zero;     // s1's growth within the run
        __m128i sumsBefore = zero;  // byteSum as each block began, added up
        __m128i weighted = zero;
        for (size_t b = 0; b < blocks; ++b, p += kBlock) {
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
            sumsBefore = _mm_add_epi32(sumsBefore, byteSum);
            byteSum = _mm_add_epi32(byteSum, _mm_add_epi32(_mm_sad_epu8(high, zero), _mm_sad_epu8(low, zero)));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_maddubs_epi16(high, weightsHigh), ones));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_maddubs_epi16(low, weightsLow), ones));
        }
        n -= blocks * kBlock;
        s2 += s1 * blocks * kBlock + uint64_t{Sum32(sumsBefore)} * kBlock + Sum32(weighted);
        s1 += Sum32(byteSum);
        s1 %= kBase;
        s2 %= kBase;
    }
    const uint32_t done = static_cast<uint32_t>(s2 << 16 | s1);
    return n ? static_cast<uint32_t>(adler32(done, p, static_cast<uInt>(n))) : done;
}

#endif

using UpdateFn = uint32_t (*)(uint32_t, const uint8_t*, size_t);

uint32_t UpdateZlib(uint32_t adler, const uint8_t* p, size_t n) {
    uLong a = adler;
    while (n > 0) {
        const uInt part = n > (1u << 30) ? (1u << 30) : static_cast<uInt>(n);
        a = adler32(a, p, part);
        p += part;
        n -= part;
    }
    return static_cast<uint32_t>(a);
}

UpdateFn Choose() {
#ifdef KIV_ADLER_SSSE3
    __builtin_cpu_init();
    if (__builtin_cpu_supports("ssse3")) return UpdateSsse3;
#endif
    return UpdateZlib;
}

}  // namespace

uint32_t kivAdler32::Update(uint32_t adler, const uint8_t* data, size_t size) {
    static const UpdateFn update = Choose();
    return update(adler, data, size);
}
