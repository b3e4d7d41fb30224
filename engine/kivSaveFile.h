#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The save-file container: a 24-byte header ("kivg", a flags word, the play clock's
// start time, the payload size, a CRC-32) followed by the record.
//
// Every file this game writes sets kChecksumFlag in the flags word, and its CRC-32 covers
// the header's first 20 bytes as well as the payload, so that a damaged start time or
// flags word is caught like a damaged record, and a checksum word of 0 is damage, not
// "no checksum". Older files are still read: the 12-byte header ("kivg", start time,
// size), and the 24-byte header without the flag, whose CRC-32 covers only the payload
// and whose checksum word 0 means it was written without one.
//
// Writing keeps the previous file of a slot as its backup only when that file is
// sound; a damaged one is kept aside as "<file>.damaged" and the backup stays. A file
// (or backup) that exists but cannot be read is never written over.
class kivSaveFile {
public:
    static constexpr size_t kHeaderSize = 24;
    static constexpr size_t kOldHeaderSize = 12;
    static constexpr const char* kDamagedSuffix = ".damaged";
    // In the flags word (bytes 4..7). The high bit: the older writers put only zeros or a
    // 32-bit start time of the older header there, and calendar seconds stay below 2^31
    // until 2038.
    static constexpr uint32_t kChecksumFlag = 0x80000000u;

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

    // Write in two halves, so that the files of a save can go to disk on another thread.
    // Prepare runs on the game thread: it takes the header template as it is now (the
    // play clock's start time) and the record. Commit touches nothing but the files and
    // the log, so it may run anywhere; its outcome is handed back, not kept.
    struct Prepared {
        std::string path;
        std::string backupPath;
        // Where the file that the new one follows lies, when not at path (a save made in
        // another folder than the one it was read from): it is what becomes the backup.
        std::string previousPath;
        uint8_t header[kHeaderSize] = {};
        std::vector<uint8_t> payload;
    };
    struct Outcome {
        bool ok = false;
        std::string failure;  // the reason (strerror text) when not ok
    };
    // header: the header to write in place of the template's (a file brought over from
    // another place keeps its own play clock); its size and checksum are set here.
    static Prepared Prepare(const std::string& path, const std::string& backupPath, std::vector<uint8_t> payload,
                            const uint8_t* header = nullptr);
    static Outcome Commit(const Prepared& file, std::function<bool(int)> stopBefore = {}, RecordCheck recordOk = {});
    // Commit, and the bookkeeping of Write (the last failure, the template's size).
    static bool Write(const Prepared& file, std::function<bool(int)> stopBefore = {}, RecordCheck recordOk = {});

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
    // Reads and checks a whole file (magic, size, checksum); logs nothing. A file that is
    // there but cannot be opened or read is Unreadable (never Refused), with the reason.
    static FileImage Inspect(const std::string& path, uint32_t size);

    // Keeps a refused file aside as "<path>.damaged" (replacing an older one).
    static bool KeepAside(const std::string& path);

    // Checks a whole file image; on success gives the header to adopt and the payload
    // offset, otherwise (when reason is given) why it was refused.
    static bool Decode(const uint8_t* data, size_t length, uint32_t size, uint8_t header[kHeaderSize],
                       size_t* payloadOffset, const char** reason = nullptr);

    // The CRC-32 of a payload alone (the older 24-byte files).
    static uint32_t Checksum(const void* payload, uint32_t size);
    // The CRC-32 that a flagged file carries: its header's first 20 bytes, then the payload.
    static uint32_t HeaderChecksum(const uint8_t header[kHeaderSize], const void* payload, uint32_t size);

    // The reason (strerror text) of the last failed write, or empty after a success.
    static const std::string& GetLastWriteFailure();
};
