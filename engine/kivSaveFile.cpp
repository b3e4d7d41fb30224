/*
 * Stores one record of known size behind a small header, and refuses files whose header, length or
 * checksum does not fit. A save goes from Prepare, which builds a self-contained image, to Commit,
 * which looks at the files already there before it has the new one written durably. A load goes
 * through Inspect and Decode, and Read then adopts the file's header as the template for later
 * saves. The template and the last failure text are file-wide state: Commit touches neither, while
 * Write updates them from its outcome.
 */
#include "engine/kivSaveFile.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/kivLog.h"
#include "platform/DurableFile.h"
#include "platform/FileOpen.h"
#include "platform/PlatformPaths.h"

namespace {

// Header for saves that bring none of their own: the magic, then zeros until a start time is set
// or a loaded header is adopted.
uint8_t g_template[kivSaveFile::kHeaderSize] = {'k', 'i', 'v', 'g'};
std::string g_lastWriteFailure;

// The magic fills bytes 0 to 3 and the 64-bit start time bytes 8 to 15, between the flags and the
// size.
constexpr size_t kFlagsField = 4;
constexpr size_t kSizeField = 16;
constexpr size_t kChecksumField = 20;

// Built byte by byte, so the file is little-endian on any host and p needs no alignment: 01 02 00
// 00 reads as 513.
uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Handing the reason back lets Decode write "return !SetReason(...)": a reason is never null
// there, so the result is false.
const char* SetReason(const char** out, const char* reason) {
    if (out) *out = reason;
    return reason;
}

}  // namespace

const uint8_t* kivSaveFile::GetTemplate() { return g_template; }

int64_t kivSaveFile::GetStartTime() {
    uint64_t v = static_cast<uint64_t>(GetU32(g_template + 8)) |
                 static_cast<uint64_t>(GetU32(g_template + 12)) << 32;
    return static_cast<int64_t>(v);
}

void kivSaveFile::SetStartTime(int64_t start) {
    // The unsigned copy makes the shifts well defined, and a negative time comes back unchanged
    // from GetStartTime.
    uint64_t v = static_cast<uint64_t>(start);
    PutU32(g_template + 8, static_cast<uint32_t>(v));
    PutU32(g_template + 12, static_cast<uint32_t>(v >> 32));
}

void kivSaveFile::ResetTemplate() {
    std::memset(g_template, 0, sizeof g_template);
    std::memcpy(g_template, "kivg", 4);
    g_lastWriteFailure.clear();
}

// Takes the size and checksum along too; Prepare works both out afresh for each save.
void kivSaveFile::AdoptHeader(const uint8_t header[kHeaderSize]) { std::memcpy(g_template, header, kHeaderSize); }

namespace {
// Continues from the crc passed in, so a header and a payload given in two calls count as one run
// of bytes.
uLong AddToCrc(uLong crc, const void* data, uint32_t size) {
    const Bytef* p = static_cast<const Bytef*>(data);
    // zlib takes the length as uInt; records are far below its limit, but stay exact.
    while (size > 0) {
        uInt chunk = size > 0x40000000u ? 0x40000000u : size;
        crc = crc32(crc, p, chunk);
        p += chunk;
        size -= chunk;
    }
    return crc;
}
}  // namespace

// Covers the payload alone, as used for files without the checksum flag.
uint32_t kivSaveFile::Checksum(const void* payload, uint32_t size) {
    return static_cast<uint32_t>(AddToCrc(crc32(0L, Z_NULL, 0), payload, size));
}

uint32_t kivSaveFile::HeaderChecksum(const uint8_t header[kHeaderSize], const void* payload, uint32_t size) {
    // Stops just before the checksum field, which cannot cover itself. The flags, start time and
    // size are covered, so they must be final before this is called.
    uLong crc = AddToCrc(crc32(0L, Z_NULL, 0), header, kChecksumField);
    return static_cast<uint32_t>(AddToCrc(crc, payload, size));
}

const std::string& kivSaveFile::GetLastWriteFailure() { return g_lastWriteFailure; }

namespace {
// A file that is there but cannot be opened or read (no permission, an I/O error).
bool IsUnreadable(const std::string& path, std::string* reason) {
    std::vector<uint8_t> first;
    int error = 0;
    // One byte is enough to show that the file opens and reads. A missing file is not unreadable,
    // and the reason is set only when the answer is true.
    if (platform::ReadFileStart(path, 1, &first, &error) != platform::ReadOutcome::Failed) return false;
    *reason = platform::FileErrorText(error);
    return true;
}
}  // namespace

// The result owns its header and payload, so later changes to the template or the caller's record
// do not reach it. The previous path starts as the target itself; Commit also reads an empty one
// that way.
kivSaveFile::Prepared kivSaveFile::Prepare(const std::string& path, const std::string& backupPath,
                                           std::vector<uint8_t> payload, const uint8_t* header) {
    Prepared file;
    file.path = path;
    file.backupPath = backupPath;
    file.previousPath = path;
    file.payload = std::move(payload);
    const uint32_t size = static_cast<uint32_t>(file.payload.size());
    std::memcpy(file.header, header ? header : g_template, kHeaderSize);
    // Flag and size go in before the checksum, which covers them; in another order the file would
    // be refused on loading.
    PutU32(file.header + kFlagsField, GetU32(file.header + kFlagsField) | kChecksumFlag);
    PutU32(file.header + kSizeField, size);
    PutU32(file.header + kChecksumField, HeaderChecksum(file.header, file.payload.data(), size));
    return file;
}

namespace {

// A file that the write would replace but that cannot be read: what it holds is
// unknown, and it may be the only good copy. Empty when there is none.
std::string UnreadableAmong(std::initializer_list<const std::string*> paths) {
    for (const std::string* path : paths) {
        std::string reason;
        // An empty path stands for a file that is not in use, such as a save without a backup. The
        // first unreadable file ends the search.
        if (!path->empty() && IsUnreadable(*path, &reason))
            return *path + " could not be read (" + reason + ") and is not written over";
    }
    return {};
}

// Whether a file read for the record size is sound, the owner's check included.
kivSaveFile::FileImage InspectWhole(const std::string& path, uint32_t size, const kivSaveFile::RecordCheck& recordOk) {
    kivSaveFile::FileImage image = kivSaveFile::Inspect(path, size);
    // The owner's check runs only on a payload already found to be whole, and an empty function
    // accepts every record.
    if (image.state == kivSaveFile::eFileState::Sound && recordOk && !recordOk(image.payload.data(), size)) {
        image.state = kivSaveFile::eFileState::Refused;
        image.reason = "its record was refused";
    }
    return image;
}

// Unreadable counts as damaged as well as refused; a missing file does not, since there is nothing
// to keep.
bool IsDamaged(const kivSaveFile::FileImage& image) {
    return image.state != kivSaveFile::eFileState::Missing && image.state != kivSaveFile::eFileState::Sound;
}

// A save into a folder that is not there fails for the reason the folder could not be
// made (no permission, a read-only disk), which the player was told at the start; the
// missing folder is only what follows from it. Empty when the folder can be made.
std::string WhyFolderIsMissing(const std::string& path) {
    const size_t slash = path.rfind('/');
    // A bare file name or one directly under the root has no folder to make.
    if (slash == std::string::npos || slash == 0) return {};
    // Cleared so that an older error is not reported as the cause; if none is set, ENOENT stands
    // in.
    errno = 0;
    if (platform::MakeFolders(path.substr(0, slash), 0700)) return {};
    return std::string("the save folder cannot be created: ") + std::strerror(errno != 0 ? errno : ENOENT);
}

}  // namespace

// Unreadable files stop the save first, then the place for the previous file is chosen, and only
// then is the target written. Nothing here changes the template, so the caller decides what a
// result means for later saves.
kivSaveFile::Outcome kivSaveFile::Commit(const Prepared& file, std::function<bool(int)> stopBefore,
                                         RecordCheck recordOk) {
    const std::string& path = file.path;
    const std::string& backupPath = file.backupPath;
    const std::string& previousPath = file.previousPath.empty() ? path : file.previousPath;
    const uint32_t size = static_cast<uint32_t>(file.payload.size());
    Outcome outcome;
    platform::DurableWrite w;
    w.header = file.header;
    w.headerSize = kHeaderSize;
    // The write request only points into the prepared file, which must stay alive and unchanged
    // until the write returns.
    w.payload = file.payload.data();
    w.payloadSize = size;
    w.backupPath = backupPath;
    w.previousPath = previousPath;
    w.stopBefore = std::move(stopBefore);
    // Checked before any file is changed, so a refusal here leaves all of them as they were.
    outcome.failure = UnreadableAmong({&path, &previousPath, &backupPath});
    if (!outcome.failure.empty()) {
        kivLog::Failure("Could not save %s: %s", path.c_str(), outcome.failure.c_str());
        return outcome;
    }
    // Both old files are judged by the size of the new record, so one whose record has another
    // size counts as damaged.
    if (!backupPath.empty()) {
        // Only a sound file may replace the backup; a damaged one would leave no good copy.
        const FileImage previous = InspectWhole(previousPath, size, recordOk);
        if (IsDamaged(previous)) {
            // The damaged file takes the aside name instead of the backup's, so the backup is not
            // replaced by it.
            w.backupPath = path + kDamagedSuffix;
            kivLog::Failure("%s is damaged (%s); it is kept aside as %s and %s stays the backup",
                            previousPath.c_str(), previous.reason.c_str(), w.backupPath.c_str(), backupPath.c_str());
        } else if (previous.state == eFileState::Sound) {
            // The backup is about to be replaced: a damaged one is kept, not dropped.
            const FileImage backup = InspectWhole(backupPath, size, recordOk);
            // A failed copy is logged by KeepAside itself and does not stop the save; the message
            // here is only for a copy that was made.
            if (IsDamaged(backup) && KeepAside(backupPath))
                kivLog::Failure("The previous save %s is damaged (%s); it is kept aside as %s%s", backupPath.c_str(),
                                backup.reason.c_str(), backupPath.c_str(), kDamagedSuffix);
        }
    }
    platform::DurableError error;
    if (!platform::WriteFileDurably(path, w, &error)) {
        // Only "no such file or folder" leads to a look at the folder. If the folder can be made
        // after all, the first error is reported, and this save still counts as failed.
        const std::string folder = error.code == ENOENT ? WhyFolderIsMissing(path) : std::string();
        outcome.failure = folder.empty() ? error.Reason() : folder;
        kivLog::Failure("Could not save %s: %s", path.c_str(),
                        folder.empty() ? error.Describe().c_str() : folder.c_str());
        return outcome;
    }
    // The write can succeed and still report an error from one of its steps; that is logged, and
    // the save counts as done.
    if (error.code != 0) kivLog::Failure("Saved %s, but %s", path.c_str(), error.Describe().c_str());
    outcome.ok = true;
    return outcome;
}

bool kivSaveFile::Write(const std::string& path, const std::string& backupPath, const void* payload,
                        uint32_t size, std::function<bool(int)> stopBefore, RecordCheck recordOk) {
    const uint8_t* bytes = static_cast<const uint8_t*>(payload);
    // Copies the record and uses the template as its header.
    return Write(Prepare(path, backupPath, std::vector<uint8_t>(bytes, bytes + size)), std::move(stopBefore),
                 std::move(recordOk));
}

bool kivSaveFile::Write(const Prepared& file, std::function<bool(int)> stopBefore, RecordCheck recordOk) {
    const Outcome outcome = Commit(file, std::move(stopBefore), std::move(recordOk));
    // Empty after a success, so an older failure does not linger.
    g_lastWriteFailure = outcome.failure;
    // The template follows only a save that succeeded; after a failure it keeps the size it had.
    if (outcome.ok) PutU32(g_template + kSizeField, static_cast<uint32_t>(file.payload.size()));
    return outcome.ok;
}

// Tries the current layout first and then the older one. The header and offset are written only
// when the answer is true, so a caller must not use them after a refusal.
bool kivSaveFile::Decode(const uint8_t* data, size_t length, uint32_t size, uint8_t header[kHeaderSize],
                         size_t* payloadOffset, const char** reason) {
    if (length < kHeaderSize) return !SetReason(reason, "shorter than its header");
    if (std::memcmp(data, "kivg", 4) != 0) return !SetReason(reason, "not a save file (wrong magic)");
    // Stays the reason when neither layout has the expected size in its place.
    const char* refused = "the size field does not match";
    if (GetU32(data + kSizeField) == size) {
        const uint32_t checksum = GetU32(data + kChecksumField);
        const bool flagged = (GetU32(data + kFlagsField) & kChecksumFlag) != 0;
        // The length was checked above, so the subtraction cannot wrap. With a 24-byte header, a
        // record of 100 bytes needs at least 124; bytes beyond that are ignored.
        if (length - kHeaderSize < size) {
            refused = "shorter than its record";
        } else if (flagged && checksum != HeaderChecksum(data, data + kHeaderSize, size)) {
            // Reached only when the sums differ, so a record whose true checksum is zero still
            // passes.
            refused = checksum == 0 ? "its checksum is missing" : "the checksum does not match";
        } else if (!flagged && checksum != 0 && checksum != Checksum(data + kHeaderSize, size)) {
            // Without the flag the sum covers the payload alone, and zero means that the file
            // carries none.
            refused = "the checksum does not match";
        } else {
            std::memcpy(header, data, kHeaderSize);
            *payloadOffset = kHeaderSize;
            return true;
        }
    }
    // Older header: magic, 32-bit start time, size. The 24 bytes first read are kept as
    // the new template with the old header's size and start time put in their places.
    if (GetU32(data + 8) == size && length - kOldHeaderSize >= size) {
        std::memcpy(header, data, kHeaderSize);
        PutU32(header + kSizeField, size);
        // The old time sits in bytes 4 to 7 and is read from the file's data, not from the copy. A
        // start of 1000 becomes 1000 in the low half and 0 in the high half.
        PutU32(header + 8, GetU32(data + 4));
        PutU32(header + 12, 0);
        *payloadOffset = kOldHeaderSize;
        return true;
    }
    // Gives the reason found for the current layout, even though the older one was tried as well.
    return !SetReason(reason, refused);
}

kivSaveFile::FileImage kivSaveFile::Inspect(const std::string& path, uint32_t size) {
    FileImage image;
    // Never more than the largest well-formed file is read.
    std::vector<uint8_t> data;
    int error = 0;
    // The limit is the current header plus the record. An older file has a shorter header, so it
    // fits too.
    switch (platform::ReadFileStart(path, static_cast<size_t>(size) + kHeaderSize, &data, &error)) {
    case platform::ReadOutcome::Missing:
        image.reason = "there is no such file";
        return image;
    case platform::ReadOutcome::Failed:
        image.state = eFileState::Unreadable;
        image.reason = platform::FileErrorText(error);
        return image;
    case platform::ReadOutcome::Read:
        break;
    }
    size_t offset = 0;
    const char* reason = "";
    if (!Decode(data.data(), data.size(), size, image.header, &offset, &reason)) {
        image.state = eFileState::Refused;
        image.reason = reason;
        return image;
    }
    image.state = eFileState::Sound;
    // Decode has made sure that size bytes follow the offset, so the payload is exactly one
    // record, without its header or trailing bytes.
    image.payload.assign(data.begin() + static_cast<std::ptrdiff_t>(offset),
                         data.begin() + static_cast<std::ptrdiff_t>(offset + size));
    return image;
}

// Returns whether the copy was made; a failure is logged here, so callers need not report it
// again.
bool kivSaveFile::KeepAside(const std::string& path) {
    const std::string aside = path + kDamagedSuffix;
    platform::DurableError error;
    if (platform::KeepCopyOf(path, aside, &error)) return true;
    kivLog::Failure("Could not keep %s aside as %s: %s", path.c_str(), aside.c_str(), error.Describe().c_str());
    return false;
}

// The buffer must hold size bytes. It and the template stay untouched unless the file is sound.
bool kivSaveFile::Read(const std::string& path, void* buffer, uint32_t size) {
    FileImage image = Inspect(path, size);
    if (image.state != eFileState::Sound) {
        // A missing file also returns false, but without a log entry.
        if (image.state != eFileState::Missing)
            kivLog::Failure("Save file %s not loaded: %s", path.c_str(), image.reason.c_str());
        return false;
    }
    std::memcpy(buffer, image.payload.data(), size);
    // Later saves made from the template thereby keep the loaded game's start time.
    AdoptHeader(image.header);
    return true;
}
