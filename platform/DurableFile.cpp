#include "platform/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {
namespace {

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteTemp(const std::string& tmp, const DurableWrite& w) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = (w.headerSize == 0 || WriteAll(fd, w.header, w.headerSize)) &&
              (w.payloadSize == 0 || WriteAll(fd, w.payload, w.payloadSize)) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

bool CopyFileDurably(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = out >= 0;
    char buf[65536];
    while (ok) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = WriteAll(out, buf, static_cast<size_t>(n));
    }
    ::close(in);
    if (out >= 0) ok = (::fsync(out) == 0) && (::close(out) == 0) && ok;
    return ok;
}

// Keeps the current file as the backup without ever leaving the main name empty:
// a hard link (or a copy where links are not supported) replaces the backup atomically.
bool KeepBackup(const std::string& path, const std::string& backup) {
    if (::access(path.c_str(), F_OK) != 0) return true;  // nothing to keep yet
    std::string tmp = backup + ".tmp";
    ::unlink(tmp.c_str());
    if (::link(path.c_str(), tmp.c_str()) != 0 && !CopyFileDurably(path, tmp)) return false;
    return std::rename(tmp.c_str(), backup.c_str()) == 0;
}

bool SyncFolder(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool WriteFileDurably(const std::string& path, const DurableWrite& w) {
    auto stop = [&](int step) { return w.stopBefore && w.stopBefore(step); };
    std::string tmp = path + ".tmp";
    if (stop(1)) return false;
    if (!WriteTemp(tmp, w)) return false;
    if (stop(2)) return false;
    if (!w.backupPath.empty() && !KeepBackup(path, w.backupPath)) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (stop(3)) return false;
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (stop(4)) return false;
    return SyncFolder(path);
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

}  // namespace platform
