#include "engine/kivSaveFile.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/DurableFile.h"

namespace {

uint8_t g_template[kivSaveFile::kHeaderSize] = {'k', 'i', 'v', 'g'};

uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

const uint8_t* kivSaveFile::GetTemplate() { return g_template; }

int64_t kivSaveFile::GetStartTime() {
    uint64_t v = static_cast<uint64_t>(GetU32(g_template + 8)) |
                 static_cast<uint64_t>(GetU32(g_template + 12)) << 32;
    return static_cast<int64_t>(v);
}

void kivSaveFile::SetStartTime(int64_t start) {
    uint64_t v = static_cast<uint64_t>(start);
    PutU32(g_template + 8, static_cast<uint32_t>(v));
    PutU32(g_template + 12, static_cast<uint32_t>(v >> 32));
}

void kivSaveFile::ResetTemplate() {
    std::memset(g_template, 0, sizeof g_template);
    std::memcpy(g_template, "kivg", 4);
}

bool kivSaveFile::Write(const std::string& path, const std::string& backupPath, const void* payload,
                        uint32_t size, std::function<bool(int)> stopBefore) {
    uint8_t header[kHeaderSize];
    std::memcpy(header, g_template, kHeaderSize);
    PutU32(header + 16, size);
    platform::DurableWrite w;
    w.header = header;
    w.headerSize = kHeaderSize;
    w.payload = payload;
    w.payloadSize = size;
    w.backupPath = backupPath;
    w.stopBefore = std::move(stopBefore);
    if (!platform::WriteFileDurably(path, w)) return false;
    PutU32(g_template + 16, size);
    return true;
}

bool kivSaveFile::Decode(const uint8_t* data, size_t length, uint32_t size, uint8_t header[kHeaderSize],
                         size_t* payloadOffset) {
    if (length < kHeaderSize) return false;
    if (std::memcmp(data, "kivg", 4) == 0 && GetU32(data + 16) == size) {
        if (length - kHeaderSize < size) return false;
        std::memcpy(header, data, kHeaderSize);
        *payloadOffset = kHeaderSize;
        return true;
    }
    // Older header: magic, 32-bit start time, size. The 24 bytes first read are kept as
    // the new template with the old header's size and start time put in their places.
    if (std::memcmp(data, "kivg", 4) == 0 && GetU32(data + 8) == size) {
        if (length - kOldHeaderSize < size) return false;
        std::memcpy(header, data, kHeaderSize);
        PutU32(header + 16, size);
        PutU32(header + 8, GetU32(data + 4));
        PutU32(header + 12, 0);
        *payloadOffset = kOldHeaderSize;
        return true;
    }
    return false;
}

bool kivSaveFile::Read(const std::string& path, void* buffer, uint32_t size) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Never more than the largest well-formed file is read.
    std::vector<uint8_t> data(static_cast<size_t>(size) + kHeaderSize);
    size_t got = std::fread(data.data(), 1, data.size(), f);
    std::fclose(f);
    uint8_t header[kHeaderSize];
    size_t offset = 0;
    if (!Decode(data.data(), got, size, header, &offset)) return false;
    std::memcpy(buffer, data.data() + offset, size);
    std::memcpy(g_template, header, kHeaderSize);
    return true;
}
