#include "engine/kivPictureDecoder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/kivBmpDecoder.h"
#include "engine/kivJpegDecoder.h"
#include "engine/kivPngDecoder.h"
#include "platform/DurableFile.h"

namespace {

// ---- Reading the file ---------------------------------------------------------------------

enum class FileRead { Missing, Refused, Read };

// Reads the file, or its first `limit` bytes, into `bytes`. A file that is there but is
// no regular file, is larger than any picture or cannot be read is refused, its bytes
// left empty.
FileRead ReadPictureFile(const std::string& path, size_t limit, std::vector<uint8_t>* bytes) {
    bytes->clear();
    // The size first, so that the reader is given what the file holds (a FIFO or a folder
    // answers an error here, without blocking).
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return FileRead::Missing;
    if (ec || size > kivPictureDecoder::kMaxFileBytes) return FileRead::Refused;
    const size_t want = static_cast<size_t>(std::min<uintmax_t>(size, limit));
    switch (platform::ReadFileStart(path, want, bytes)) {
    case platform::ReadOutcome::Missing: return FileRead::Missing;
    case platform::ReadOutcome::Read:
        if (bytes->size() == want) return FileRead::Read;
        break;  // changed while it was read
    case platform::ReadOutcome::Failed: break;
    }
    bytes->clear();
    return FileRead::Refused;
}

// ---- Telling the kind and the size ------------------------------------------------------------

enum class ImageKind { Unknown, Png, Jpeg, Bmp };

uint32_t BigEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    return v;
}

bool SizeIsSane(uint64_t w, uint64_t h, uint32_t* width, uint32_t* height) {
    if (!kivPictureDecoder::SizeIsWithinLimits(w, h)) return false;
    if (width) *width = static_cast<uint32_t>(w);
    if (height) *height = static_cast<uint32_t>(h);
    return true;
}

// The frame size as libjpeg reads it: the decoder will allocate for that one, whatever
// another reading of the markers would find.
bool JpegSizeIsSane(const uint8_t* d, size_t n, uint32_t* width, uint32_t* height) {
    uint32_t w = 0, h = 0;
    return kivJpegDecoder::ReadFrameSize(d, n, &w, &h) && SizeIsSane(w, h, width, height);
}

// The kind of picture, when its header announces a sane size (given back when asked):
// a decoder allocates whatever a (damaged or hostile) header claims.
ImageKind SaneImageKind(const uint8_t* d, size_t n, uint32_t* width = nullptr, uint32_t* height = nullptr) {
    if (kivPngDecoder::IsPng(d, n))
        return n >= 24 && SizeIsSane(BigEndian(d + 16, 4), BigEndian(d + 20, 4), width, height) ? ImageKind::Png
                                                                                              : ImageKind::Unknown;
    if (n >= 4 && kivJpegDecoder::IsJpeg(d, n))
        return JpegSizeIsSane(d, n, width, height) ? ImageKind::Jpeg : ImageKind::Unknown;
    if (n >= 26 && kivBmpDecoder::IsBmp(d, n)) {
        int32_t w = static_cast<int32_t>(d[18] | d[19] << 8 | d[20] << 16 | static_cast<uint32_t>(d[21]) << 24);
        int32_t h = static_cast<int32_t>(d[22] | d[23] << 8 | d[24] << 16 | static_cast<uint32_t>(d[25]) << 24);
        int64_t ah = h < 0 ? -static_cast<int64_t>(h) : h;
        return w > 0 && SizeIsSane(static_cast<uint64_t>(w), static_cast<uint64_t>(ah), width, height)
                   ? ImageKind::Bmp
                   : ImageKind::Unknown;
    }
    return ImageKind::Unknown;
}

// A JPEG cut short still decodes, grey where the rest was missing; without its end
// marker (a little padding after it is allowed) it is refused instead, so that it shows
// as a stand-in and is logged like any damaged picture.
bool JpegIsWhole(const uint8_t* d, size_t n) {
    constexpr size_t kPadding = 64;
    for (size_t i = n; i >= 2 && n - i <= kPadding; --i)
        if (d[i - 2] == 0xFF && d[i - 1] == 0xD9) return true;
    return false;
}

// ---- Decoding -------------------------------------------------------------------------------

std::vector<kivDecodedPicture> DecodeBytes(const uint8_t* data, size_t size, bool present, bool hasAlpha,
                                           const kivPixelLayout& layout, const std::vector<kivRowRun>& runs) {
    std::vector<kivDecodedPicture> out(runs.size());
    for (kivDecodedPicture& p : out) {
        p.present = present;
        p.layout = layout;
    }
    if (!data || size == 0 || runs.empty()) return out;
    switch (SaneImageKind(data, size)) {
    case ImageKind::Png: kivPngDecoder::Decode(data, size, hasAlpha, layout, runs, &out); break;
    case ImageKind::Jpeg:
        if (JpegIsWhole(data, size)) kivJpegDecoder::Decode(data, size, hasAlpha, layout, runs, &out);
        break;
    case ImageKind::Bmp: kivBmpDecoder::Decode(data, size, hasAlpha, layout, runs, &out); break;
    case ImageKind::Unknown: break;
    }
    // Finding the clear runs of a large sheet costs as much as a frame, so it is done
    // where the decode was.
    for (kivDecodedPicture& p : out)
        if (p.surface && p.converted && hasAlpha) p.spans = kivSpanTable::Build(p.surface);
    return out;
}

}  // namespace

std::vector<kivDecodedPicture> kivPictureDecoder::DecodeFile(const std::string& path, bool hasAlpha,
                                                             const kivPixelLayout& layout,
                                                             const std::vector<kivRowRun>& runs) {
    std::vector<uint8_t> bytes;
    const bool present = ReadPictureFile(path, kMaxFileBytes, &bytes) != FileRead::Missing;
    return DecodeBytes(bytes.data(), bytes.size(), present, hasAlpha, layout, runs);
}

std::vector<kivDecodedPicture> kivPictureDecoder::Decode(const uint8_t* data, size_t size, bool hasAlpha,
                                                         const kivPixelLayout& layout,
                                                         const std::vector<kivRowRun>& runs) {
    return DecodeBytes(data, size, true, hasAlpha, layout, runs);
}

bool kivPictureDecoder::ReadAnnouncedSize(const std::string& path, int* width, int* height) {
    // Most headers sit in the first bytes; a JPEG's frame header may come after large
    // markers, so more is read only when it is not found there. A frame that cannot wait
    // for a decoder can wait for this.
    constexpr size_t kFirstLook = 512, kHeaderBytes = 64 * 1024;
    std::vector<uint8_t> head;
    uint32_t w = 0, h = 0;
    ReadPictureFile(path, kFirstLook, &head);
    bool sane = SaneImageKind(head.data(), head.size(), &w, &h) != ImageKind::Unknown;
    if (!sane && head.size() == kFirstLook) {
        ReadPictureFile(path, kHeaderBytes, &head);
        sane = SaneImageKind(head.data(), head.size(), &w, &h) != ImageKind::Unknown;
    }
    if (!sane) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool kivPictureDecoder::CanRead(const std::string& path) {
    std::vector<uint8_t> first;
    return ReadPictureFile(path, 1, &first) == FileRead::Read;
}
