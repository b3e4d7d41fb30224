#include "platform/DurableFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/FileOpen.h"
#include "platform/WholeIo.h"

namespace platform {
namespace {

class SystemFileSteps : public FileSteps {
public:
    int Before(DurableStep, const std::string&) override { return 0; }
};

SystemFileSteps g_systemSteps;
// Read by the save thread as well as the game thread.
std::atomic<FileSteps*> g_steps{&g_systemSteps};

// True (with errno set) when the steps in use make this step fail for this file.
bool Injected(DurableStep step, const std::string& path) {
    int code = g_steps.load()->Before(step, path);
    if (code == 0) return false;
    errno = code;
    return true;
}

// Records the failure of a step from errno; always false, for `return Fail(...)`.
bool Fail(DurableError* error, DurableStep step) {
    if (error) {
        error->failed = true;
        error->step = step;
        error->code = errno;
    }
    return false;
}

// A write of the whole of data that the steps in use may make fail.
bool WriteChecked(int fd, const void* data, size_t size, const std::string& path) {
    return !Injected(DurableStep::Write, path) && WriteAll(fd, data, size);
}

bool SyncAndClose(int fd, const std::string& path, DurableError* error) {
    if (Injected(DurableStep::Fsync, path) || ::fsync(fd) != 0) {
        Fail(error, DurableStep::Fsync);
        ::close(fd);
        return false;
    }
    // A close that fails after a good fsync still means the data may not be there.
    if (::close(fd) != 0) return Fail(error, DurableStep::Write);
    return true;
}

// Writes the new content under a fresh name beside path (what the file steps are asked
// about); tmp gets that name.
bool WriteTemp(const std::string& path, const DurableWrite& w, std::string* tmp, DurableError* error) {
    RemoveFreshLeftovers(path);
    int modeRefused = 0;
    int fd = Injected(DurableStep::Open, path) ? -1 : CreateFreshFile(path, w.mode, tmp, &modeRefused);
    if (fd < 0) return Fail(error, DurableStep::Open);
    // The file was created with the mode asked for, less the umask; only worth telling.
    if (modeRefused && error) {
        error->step = DurableStep::Mode;
        error->code = modeRefused;
    }
    bool ok = (w.headerSize == 0 || WriteChecked(fd, w.header, w.headerSize, path)) &&
              (w.payloadSize == 0 || WriteChecked(fd, w.payload, w.payloadSize, path));
    if (!ok) {
        Fail(error, DurableStep::Write);
        ::close(fd);
    } else {
        ok = SyncAndClose(fd, path, error);
    }
    if (!ok) ::unlink(tmp->c_str());
    return ok;
}

// A second name for path under a fresh name beside target.
bool LinkFresh(const std::string& path, const std::string& target, std::string* tmp) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        *tmp = FreshName(target);
        if (::link(path.c_str(), tmp->c_str()) == 0) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

// A synced copy of from under a fresh name beside target (in tmp), with from's mode.
bool CopyFileDurably(const std::string& from, const std::string& target, std::string* tmp, DurableError* error) {
    if (Injected(DurableStep::Backup, target)) return Fail(error, DurableStep::Backup);
    int in = OpenFileToRead(from);
    struct stat st;
    if (in < 0 || ::fstat(in, &st) != 0) {
        Fail(error, DurableStep::Backup);
        if (in >= 0) ::close(in);
        return false;
    }
    int out = CreateFreshFile(target, st.st_mode & 0777, tmp);
    if (out < 0) {
        Fail(error, DurableStep::Backup);
        ::close(in);
        return false;
    }
    bool ok = true;
    char buf[65536];
    while (ok) {
        const ssize_t n = Retrying([&] { return ::read(in, buf, sizeof buf); });
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = WriteChecked(out, buf, static_cast<size_t>(n), target);
    }
    ::close(in);
    if (ok) ok = SyncAndClose(out, target, error);
    else {
        Fail(error, DurableStep::Backup);
        ::close(out);
    }
    if (!ok) ::unlink(tmp->c_str());
    return ok;
}

bool SyncFolder(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    if (Injected(DurableStep::FolderSync, path)) return false;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

}  // namespace

const char* DurableStepName(DurableStep step) {
    switch (step) {
    case DurableStep::Open: return "open";
    case DurableStep::Write: return "write";
    case DurableStep::Fsync: return "fsync";
    case DurableStep::Backup: return "backup";
    case DurableStep::Rename: return "rename";
    case DurableStep::FolderSync: return "fsync of the folder";
    case DurableStep::Read: return "read";
    case DurableStep::Remove: return "remove";
    case DurableStep::Mode: return "setting the mode";
    }
    return "?";
}

std::string DurableError::Reason() const { return code ? std::strerror(code) : "unknown error"; }

std::string DurableError::Describe() const {
    if (!failed && code == 0) return {};
    return std::string(DurableStepName(step)) + ": " + Reason();
}

bool KeepCopyOf(const std::string& path, const std::string& target, DurableError* error) {
    if (::access(path.c_str(), F_OK) != 0) return true;  // nothing to keep yet
    RemoveFreshLeftovers(target);
    std::string tmp;
    // A second name is only taken for a plain file: link() names a symbolic link itself,
    // so the copy would be one more link to wherever it points (and be changed with
    // that file), and anything else is no save to keep. Those are copied, or refused
    // when what they lead to is no regular file.
    struct stat st;
    const bool plain = ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    const bool linked = plain && !Injected(DurableStep::Backup, target) && LinkFresh(path, target, &tmp);
    if (!linked && !CopyFileDurably(path, target, &tmp, error)) return false;
    const bool renamed = std::rename(tmp.c_str(), target.c_str()) == 0;
    if (!renamed) Fail(error, DurableStep::Backup);
    // When target is already a link to the same file (kept once before), rename does
    // nothing and leaves the temporary link behind.
    ::unlink(tmp.c_str());
    return renamed;
}

bool WriteFileDurably(const std::string& path, const DurableWrite& w, DurableError* error) {
    auto stop = [&](int step) { return w.stopBefore && w.stopBefore(step); };
    if (error) *error = DurableError{};
    std::string tmp;
    if (stop(1)) return false;
    if (!WriteTemp(path, w, &tmp, error)) return false;
    if (stop(2)) return false;
    const std::string& previous = w.previousPath.empty() ? path : w.previousPath;
    if (!w.backupPath.empty() && !KeepCopyOf(previous, w.backupPath, error)) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (stop(3)) return false;
    if (Injected(DurableStep::Rename, path) || std::rename(tmp.c_str(), path.c_str()) != 0) {
        Fail(error, DurableStep::Rename);
        ::unlink(tmp.c_str());
        return false;
    }
    if (stop(4)) return true;
    // The new file is in place; a folder that cannot be synced only weakens the
    // guarantee against a power cut, so it is reported without failing the write.
    if (!SyncFolder(path) && error) {
        error->step = DurableStep::FolderSync;
        error->code = errno;
    }
    return true;
}

bool RemoveFile(const std::string& path) {
    if (Injected(DurableStep::Remove, path)) return false;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

namespace {

constexpr char kProbePrefix[] = ".kiv-write-probe-";

// A start killed during its probe leaves the probe (or the probe's temporary file) for
// good, since each run removes only its own. Those of runs that are gone go here; a
// process that is still there (another start probing now) keeps its own.
void RemoveProbesOfEndedRuns(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const size_t prefixSize = sizeof kProbePrefix - 1;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strncmp(name, kProbePrefix, prefixSize) != 0) continue;
        const char* digits = name + prefixSize;
        char* end = nullptr;
        errno = 0;
        const long pid = std::strtol(digits, &end, 10);
        if (end == digits || errno != 0 || pid <= 0 || pid > INT32_MAX) continue;
        if (*end != '\0' && std::strncmp(end, ".tmp.", 5) != 0) continue;
        if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(::dirfd(dir), name, 0);
    }
    ::closedir(dir);
}

}  // namespace

bool ProbeFolder(const std::string& folder, DurableError* error) {
    static const char kProbe[] = "kiv write probe\n";
    RemoveProbesOfEndedRuns(folder);
    // One name per process, so that two starts at once never share a probe.
    const std::string probe = folder + "/" + kProbePrefix + std::to_string(::getpid());
    DurableWrite w;
    w.payload = kProbe;
    w.payloadSize = sizeof kProbe - 1;
    DurableError local;
    DurableError* e = error ? error : &local;
    const bool ok = WriteFileDurably(probe, w, e);
    ::unlink(probe.c_str());
    return ok;
}

bool LooksWritable(const std::string& folder, int* error) {
    // The name the probe's open would take, so that an injected fault judges both alike.
    if (Injected(DurableStep::Open, folder + "/" + kProbePrefix + std::to_string(::getpid()))) {
        *error = errno;
        return false;
    }
    std::string place = folder.empty() ? std::string(".") : folder;
    struct stat st;
    while (::stat(place.c_str(), &st) != 0) {
        const size_t slash = place.find_last_of('/');
        if (errno != ENOENT || slash == std::string::npos || place == "/") {
            *error = errno;
            return false;
        }
        place.resize(slash == 0 ? 1 : slash);
    }
    if (!S_ISDIR(st.st_mode)) {
        *error = ENOTDIR;
        return false;
    }
    if (::faccessat(AT_FDCWD, place.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        *error = errno;
        return false;
    }
    return true;
}

ReadOutcome ReadFileStart(const std::string& path, size_t limit, std::vector<uint8_t>* out, int* error) {
    out->clear();
    int code = 0;
    int fd = -1;
    if (Injected(DurableStep::Read, path))
        code = errno;
    else
        fd = OpenFileToRead(path, &code);
    if (fd < 0) {
        if (error) *error = code;
        return code == ENOENT || code == ENOTDIR ? ReadOutcome::Missing : ReadOutcome::Failed;
    }
    // Room for the whole file and one byte more, so that its end is seen in one read;
    // a file that grows meanwhile is followed up to the limit.
    struct stat st;
    const size_t size = ::fstat(fd, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    out->resize(std::min(limit, size + 1));
    size_t got = 0;
    while (got < limit) {
        if (got == out->size()) out->resize(std::min(limit, std::max<size_t>(got * 2, 4096)));
        const ssize_t n = Retrying([&] { return ::read(fd, out->data() + got, out->size() - got); });
        if (n < 0) {
            if (error) *error = errno;
            ::close(fd);
            out->clear();
            return ReadOutcome::Failed;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    out->resize(got);
    return ReadOutcome::Read;
}

void UseFileSteps(FileSteps* steps) { g_steps = steps ? steps : &g_systemSteps; }

}  // namespace platform
