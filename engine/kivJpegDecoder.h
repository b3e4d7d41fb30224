#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/kivDecodedPicture.h"

// JPEG pictures. Colour files, and CMYK and YCCK files turned into the colours their
// inks make, are decoded here, their scanlines written straight into the layout they are
// drawn in; grey files go through SDL_image once a strict read here found them whole. A file on which libjpeg warns of damaged data is refused
// (it would show with wrong pixels), and so is one whose frame, as libjpeg reads it,
// is larger than kivPictureDecoder's limits, before anything is allocated for it.
// Decoding is bounded by the file: the caller has refused files without their end marker.
//
// Thread-safe: it touches nothing but its input and the surfaces it makes.
class kivJpegDecoder {
public:
    static bool IsJpeg(const uint8_t* data, size_t size) { return data && size >= 2 && data[0] == 0xFF && data[1] == 0xD8; }
    // The frame size in the header, as libjpeg reads it; false when the header is damaged
    // or does not lie whole in the bytes given.
    static bool ReadFrameSize(const uint8_t* data, size_t size, uint32_t* width, uint32_t* height);
    // Fills each run's picture (one per run, null where the run could not be decoded).
    static void Decode(const uint8_t* data, size_t size, bool hasAlpha, const kivPixelLayout& layout,
                       const std::vector<kivRowRun>& runs, std::vector<kivDecodedPicture>* out);
};
