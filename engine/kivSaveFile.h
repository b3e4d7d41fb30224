#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The save-file container: a 24-byte header ("kivg", a word kept from the last file
// read, the play clock's start time, the payload size, the CRC-32 of the payload)
// followed by the record. Files with the older 12-byte header ("kivg", start time,
// size) are read; a checksum word of 0 marks a file written without one.
//
// Writing keeps the previous file of a slot as its backup only when that file is
// sound; a damaged one is kept aside as "<file>.damaged" and the backup stays.
class kivSaveFile {
public:
    static constexpr size_t kHeaderSize = 24;
    static constexpr size_t kOldHeaderSize = 12;
    static constexpr const char* kDamagedSuffix = ".damaged";

    // The owner's check of a record read from a file; it must not change anything.
    using RecordCheck = std::function<bool(const uint8_t* payload, uint32_t size)>;

    // The process-wide header template written in front of every save.
    static const uint8_t* GetTemplate();
    static int64_t GetStartTime();
    static void SetStartTime(int64_t start);
    static void ResetTemplate();
    // Takes over the header of a file whose record was accepted (its start time).
    static void AdoptHeader(const uint8_t header[kHeaderSize]);

    // Writes header + payload durably. When backupPath is given, the previous file
    // becomes the backup if it passes the container check and recordOk (when given);
    // otherwise it is kept aside as "<path>.damaged" and the backup is left alone.
    static bool Write(const std::string& path, const std::string& backupPath, const void* payload,
                      uint32_t size, std::function<bool(int)> stopBefore = {}, RecordCheck recordOk = {});

    // Reads a payload of exactly `size` bytes; the buffer and the template change only on success.
    static bool Read(const std::string& path, void* buffer, uint32_t size);

    // What a file holds, before anything is taken over.
    enum class eFileState { Missing, Unreadable, Refused, Sound };
    struct FileImage {
        eFileState state = eFileState::Missing;
        std::string reason;  // why it is not sound
        std::vector<uint8_t> payload;
        uint8_t header[kHeaderSize] = {};
    };
    // Reads and checks a whole file (magic, size, checksum); logs nothing.
    static FileImage Inspect(const std::string& path, uint32_t size);

    // Keeps a refused file aside as "<path>.damaged" (replacing an older one).
    static bool KeepAside(const std::string& path);

    // Checks a whole file image; on success gives the header to adopt and the payload
    // offset, otherwise (when reason is given) why it was refused.
    static bool Decode(const uint8_t* data, size_t length, uint32_t size, uint8_t header[kHeaderSize],
                       size_t* payloadOffset, const char** reason = nullptr);

    static uint32_t Checksum(const void* payload, uint32_t size);

    // The reason (strerror text) of the last failed write, or empty after a success.
    static const std::string& GetLastWriteFailure();
};
