#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The save-file container: a 24-byte header ("kivg", a word kept from the last file
// read, the play clock's start time, the payload size, another kept word) followed by
// the record. Files with the older 12-byte header ("kivg", start time, size) are read.
class kivSaveFile {
public:
    static constexpr size_t kHeaderSize = 24;
    static constexpr size_t kOldHeaderSize = 12;

    // The process-wide header template written in front of every save.
    static const uint8_t* GetTemplate();
    static int64_t GetStartTime();
    static void SetStartTime(int64_t start);
    static void ResetTemplate();

    // Writes header + payload durably; slot files keep their previous copy as backupPath.
    static bool Write(const std::string& path, const std::string& backupPath, const void* payload,
                      uint32_t size, std::function<bool(int)> stopBefore = {});

    // Reads a payload of exactly `size` bytes; the buffer and the template change only on success.
    static bool Read(const std::string& path, void* buffer, uint32_t size);

    // Checks a whole file image; on success gives the header to adopt and the payload offset.
    static bool Decode(const uint8_t* data, size_t length, uint32_t size, uint8_t header[kHeaderSize],
                       size_t* payloadOffset);
};
