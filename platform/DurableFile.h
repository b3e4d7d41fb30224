#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The steps of a durable write, and the read of a whole file, as named in failure reports.
enum class DurableStep { Open, Write, Fsync, Backup, Rename, FolderSync, Read, Remove, Mode };
const char* DurableStepName(DurableStep step);

// What went wrong (or, after a success, what was only worth a warning).
struct DurableError {
    bool failed = false;
    DurableStep step = DurableStep::Open;
    int code = 0;  // errno
    // "<step>: <strerror>", or empty when nothing happened.
    std::string Describe() const;
    // The strerror text alone.
    std::string Reason() const;
};

// Modes of new files: what is the player's own (saves, settings, the log, wc.dat) is
// private; game data that the developer tools and the generators write is for every
// user of the machine.
constexpr unsigned kPrivateFileMode = 0600;
constexpr unsigned kDataFileMode = 0644;

// Replaces a file so that a crash or kill at any moment leaves either the old or
// the new content whole: write a new file under a fresh name beside it (created
// exclusively, never through a link: see CreateFreshFile), flush and fsync it, keep the
// previous file as backupPath (when given), rename the new file into place, fsync the
// folder. What an interrupted write of the same path left behind is removed first.
struct DurableWrite {
    const void* header = nullptr;
    size_t headerSize = 0;
    const void* payload = nullptr;
    size_t payloadSize = 0;
    std::string backupPath;  // empty: no copy of the previous file is kept
    std::string previousPath;  // the file that backupPath keeps, when not path itself
    unsigned mode = kPrivateFileMode;  // of the new file, whatever the umask
    // Test hook: called before each step (1 temp written, 2 backup kept, 3 renamed,
    // 4 folder synced); returning true stops there as if the process had been killed.
    std::function<bool(int step)> stopBefore;
};

// False when the new content is not in place; error tells the step and errno. Once the
// rename is done the new file is in place: a failed folder fsync then still returns
// true, with the failure in error (failed stays false) for the caller to report, and so
// does a file system that refused to set the new file's mode (Mode, EPERM).
bool WriteFileDurably(const std::string& path, const DurableWrite& w, DurableError* error = nullptr);

// Makes target a copy of path without ever leaving target missing or half-written
// (a hard link, or a synced copy where links are not supported, made under a fresh
// name beside target and renamed over it).
// True when path does not exist (nothing to keep).
bool KeepCopyOf(const std::string& path, const std::string& target, DurableError* error = nullptr);

// True when the file is gone, whether this removed it or it was not there.
bool RemoveFile(const std::string& path);

// Whether new files can be made to last in the folder: a probe file is created,
// written, synced and renamed, the way every save is, then removed. error tells the
// step and errno of the first failure.
bool ProbeFolder(const std::string& folder, DurableError* error = nullptr);
// Whether the probe could make its file there, judged without writing anything: the
// folder, or the nearest folder above it when it is not there yet (it would be made),
// grants this process writing and search, on a file system that is not read-only.
// error gets errno when not.
bool LooksWritable(const std::string& folder, int* error);

// Reading a file whole. "Missing" (no such file) is told apart from "Failed" (it is
// there but could not be opened or read: no permission, an I/O error), because a file
// that cannot be read must never be taken for one that is not there, or written over.
enum class ReadOutcome { Read, Missing, Failed };
// Reads at most limit bytes from the start of the file into out; error gets errno when
// the outcome is not Read. The file is opened as OpenFileToRead does: the open cannot
// block, and anything but a regular file is Failed with kNotRegularFile (its text comes
// from FileErrorText).
ReadOutcome ReadFileStart(const std::string& path, size_t limit, std::vector<uint8_t>* out, int* error = nullptr);

// The system calls of a durable write (and of ReadFileStart) whose failure the game must
// survive: a full disk, a read-only folder, a file the user may not read. The game uses
// the system's, which lets every call run; tests put another in its place to make one
// fail without a disk that does.
class FileSteps {
public:
    virtual ~FileSteps() = default;
    // Asked before the call of step for the file at path (on whichever thread writes):
    // 0 lets it run; anything else is the errno the call fails with.
    virtual int Before(DurableStep step, const std::string& path) = 0;
};
// Puts `steps` in the place of the system's own; null puts the system's back.
void UseFileSteps(FileSteps* steps);

}  // namespace platform
