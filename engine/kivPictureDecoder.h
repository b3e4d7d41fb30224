#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/kivDecodedPicture.h"

// Turns a picture file into pixels, or refuses it, in time bounded by the file. The file
// is read whole through the platform's reader (regular files only, an open that cannot
// block, at most kMaxFileBytes); its kind is told by its first bytes (PNG, JPEG or BMP),
// the size its header announces is checked before any decoder allocates for it, and the
// kind's decoder (kivPngDecoder, kivJpegDecoder, kivBmpDecoder) writes the runs asked
// for straight into the layout they are drawn in where it can.
//
// Thread-safe: it touches nothing but its input, the file and the surfaces it makes.
class kivPictureDecoder {
public:
    // No picture the game draws comes near this.
    static constexpr size_t kMaxFileBytes = 64u * 1024 * 1024;
    // The largest side and the most pixels a picture may announce.
    static constexpr uint32_t kMaxSide = 8192;
    static constexpr uint64_t kMaxPixels = 32u * 1024 * 1024;
    static constexpr bool SizeIsWithinLimits(uint64_t width, uint64_t height) {
        return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
    }

    // Reads, decodes and converts the runs of a picture file: one picture per run, each
    // null where it could not be decoded, `present` telling whether the file was there.
    // Pictures with alpha come with their clear and opaque runs.
    static std::vector<kivDecodedPicture> DecodeFile(const std::string& path, bool hasAlpha, const kivPixelLayout& layout,
                                                     const std::vector<kivRowRun>& runs);
    // The same for a picture held in memory. hasAlpha: drawn with its alpha channel (the
    // game's PNG pictures) or without (JPEG and BMP).
    static std::vector<kivDecodedPicture> Decode(const uint8_t* data, size_t size, bool hasAlpha,
                                                 const kivPixelLayout& layout, const std::vector<kivRowRun>& runs);
    // The size a picture file announces in its header, when the header is sane.
    static bool ReadAnnouncedSize(const std::string& path, int* width, int* height);
    // Whether the file is there and can be read.
    static bool CanRead(const std::string& path);
};
