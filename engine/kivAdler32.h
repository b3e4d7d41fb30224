#pragma once
#include <cstddef>
#include <cstdint>

// The Adler-32 checksum of zlib streams, the same values as zlib's adler32() (start from
// 1), several times faster on processors with SSSE3: the PNG reader checks every row it
// inflates, and zlib's own loop would cost a quarter of the decode.
class kivAdler32 {
public:
    static uint32_t Update(uint32_t adler, const uint8_t* data, size_t size);
};
