#include "platform/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

std::function<int(DurableStep, const std::string&)> g_fault;

// True (with errno set) when the test seam makes this step fail for this file.
bool Injected(DurableStep step, const std::string& path) {
    if (!g_fault) return false;
    int code = g_fault(step, path);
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

bool WriteAll(int fd, const void* data, size_t size, const std::string& path) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        if (Injected(DurableStep::Write, path)) return false;
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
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

// path is the file the temporary one will become (what the test seam is asked about).
bool WriteTemp(const std::string& tmp, const std::string& path, const DurableWrite& w, DurableError* error) {
    int fd = Injected(DurableStep::Open, path) ? -1
                                               : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return Fail(error, DurableStep::Open);
    bool ok = (w.headerSize == 0 || WriteAll(fd, w.header, w.headerSize, path)) &&
              (w.payloadSize == 0 || WriteAll(fd, w.payload, w.payloadSize, path));
    if (!ok) {
        Fail(error, DurableStep::Write);
        ::close(fd);
    } else {
        ok = SyncAndClose(fd, path, error);
    }
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

bool CopyFileDurably(const std::string& from, const std::string& to, const std::string& target,
                     DurableError* error) {
    if (Injected(DurableStep::Backup, target)) return Fail(error, DurableStep::Backup);
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return Fail(error, DurableStep::Backup);
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        Fail(error, DurableStep::Backup);
        ::close(in);
        return false;
    }
    bool ok = true;
    char buf[65536];
    while (ok) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = WriteAll(out, buf, static_cast<size_t>(n), target);
    }
    ::close(in);
    if (!ok) {
        Fail(error, DurableStep::Backup);
        ::close(out);
        return false;
    }
    return SyncAndClose(out, target, error);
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
    std::string tmp = target + ".tmp";
    ::unlink(tmp.c_str());
    bool linked = !Injected(DurableStep::Backup, target) && ::link(path.c_str(), tmp.c_str()) == 0;
    if (!linked && !CopyFileDurably(path, tmp, target, error)) {
        ::unlink(tmp.c_str());
        return false;
    }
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
    std::string tmp = path + ".tmp";
    if (stop(1)) return false;
    if (!WriteTemp(tmp, path, w, error)) return false;
    if (stop(2)) return false;
    if (!w.backupPath.empty() && !KeepCopyOf(path, w.backupPath, error)) {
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

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

bool ProbeFolder(const std::string& folder, DurableError* error) {
    static const char kProbe[] = "kiv write probe\n";
    // One name per process, so that two starts at once never share a probe.
    const std::string probe = folder + "/.kiv-write-probe-" + std::to_string(::getpid());
    DurableWrite w;
    w.payload = kProbe;
    w.payloadSize = sizeof kProbe - 1;
    DurableError local;
    DurableError* e = error ? error : &local;
    const bool ok = WriteFileDurably(probe, w, e);
    ::unlink(probe.c_str());
    return ok;
}

ReadOutcome ReadFileStart(const std::string& path, size_t limit, std::vector<uint8_t>* out, int* error) {
    out->clear();
    int fd = Injected(DurableStep::Read, path) ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = errno;
        return errno == ENOENT || errno == ENOTDIR ? ReadOutcome::Missing : ReadOutcome::Failed;
    }
    out->resize(limit);
    size_t got = 0;
    while (got < limit) {
        ssize_t n = ::read(fd, out->data() + got, limit - got);
        if (n < 0 && errno == EINTR) continue;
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

void SetFileFaultForTest(std::function<int(DurableStep, const std::string&)> fault) { g_fault = std::move(fault); }

void SetDurableFaultForTest(std::function<int(DurableStep)> fault) {
    if (!fault) {
        g_fault = {};
        return;
    }
    g_fault = [fault = std::move(fault)](DurableStep step, const std::string&) { return fault(step); };
}

}  // namespace platform
