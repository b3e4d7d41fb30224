#include "engine/kivAdler32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

// The checksum is zlib's, for every length around the block and run sizes, from the
// smallest and the largest running values, on bytes that push the sums hardest (all
// 255) and on mixed ones, from an address that is not aligned.
TEST(Adler32Test, IsZlibsChecksum) {
    std::vector<uint8_t> mixed(1 << 21), full(1 << 21, 0xFF);
    uint32_t seed = 12345;
    for (uint8_t& b : mixed) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 23);
    }
    const size_t lengths[] = {0, 1, 15, 31, 32, 33, 64, 5535, 5536, 5552, 5553, 11072, 100003, (1 << 21) - 1};
    for (const std::vector<uint8_t>* bytes : {&mixed, &full})
        for (uint32_t start : {1u, 0xFFF0FFF0u, 0x12345678u % 65521u})
            for (size_t length : lengths) {
                const size_t offset = length < bytes->size() ? 1 : 0;
                const size_t n = length - (length && offset && length == bytes->size() ? 1 : 0);
                const uint8_t* p = bytes->data() + offset;
                EXPECT_EQ(kivAdler32::Update(start, p, n), adler32(start, p, static_cast<uInt>(n)))
                    << (bytes == &full ? "all 255" : "mixed") << ", start " << start << ", " << n << " bytes";
            }
}
