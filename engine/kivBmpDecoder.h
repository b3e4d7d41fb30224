#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/kivDecodedPicture.h"

// BMP pictures, through SDL_image, whose reader checks every read against the file's end.
//
// Thread-safe: it touches nothing but its input and the surfaces it makes.
class kivBmpDecoder {
public:
    static bool IsBmp(const uint8_t* data, size_t size) { return data && size >= 2 && data[0] == 'B' && data[1] == 'M'; }
    // Fills each run's picture (one per run, null where the run could not be decoded).
    static void Decode(const uint8_t* data, size_t size, bool hasAlpha, const kivPixelLayout& layout,
                       const std::vector<kivRowRun>& runs, std::vector<kivDecodedPicture>* out);
};
