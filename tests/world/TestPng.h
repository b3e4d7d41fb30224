#pragma once
// Minimal PNG files made by the tests and benchmarks themselves: 8-bit RGBA, stored
// (uncompressed) deflate blocks, so no compression library is needed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace kivtest {

inline uint32_t PngCrc(const uint8_t* p, size_t n, uint32_t crc = 0xFFFFFFFFu) {
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

inline void PngPutBE(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void PngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PngPutBE(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PngPutBE(out, PngCrc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

// pixels: width x height values 0xAABBGGRR (red in the lowest byte), rows top down.
inline std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint32_t>& pixels) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            for (int c = 0; c < 4; ++c) raw.push_back(static_cast<uint8_t>(p >> (8 * c)));
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n >= raw.size() ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        if (n == 0) break;
    }
    PngPutBE(z, (b << 16) | a);
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PngPutBE(header, static_cast<uint32_t>(width));
    PngPutBE(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
    PngChunk(out, "IHDR", header);
    PngChunk(out, "IDAT", z);
    PngChunk(out, "IEND", {});
    return out;
}

// A lamp mask: cells side by side, each white, opaque in a disc that fades to its rim
// and clear in the corners.
inline std::vector<uint8_t> LightMaskPng(int cellWidth, int cellHeight, int cells) {
    const int width = cellWidth * cells;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * cellHeight);
    const double rx = cellWidth / 2.0, ry = cellHeight / 2.0;
    for (int y = 0; y < cellHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = (x % cellWidth + 0.5 - rx) / rx, dy = (y + 0.5 - ry) / ry;
            const double d = std::sqrt(dx * dx + dy * dy);
            const uint32_t alpha = d >= 1.0 ? 0u : d <= 0.5 ? 255u : static_cast<uint32_t>((1.0 - d) * 2.0 * 255.0);
            pixels[static_cast<size_t>(y) * width + x] = alpha << 24 | 0x00FFFFFFu;
        }
    }
    return EncodePng(width, cellHeight, pixels);
}

}  // namespace kivtest
