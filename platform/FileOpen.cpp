#include "platform/FileOpen.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/SecureRandom.h"

namespace platform {
namespace {

constexpr char kFreshMark[] = ".tmp.";
constexpr size_t kFreshLength = 6;
constexpr char kFreshAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Names taken by someone else are passed over; this many in a row means something
// keeps taking them.
constexpr int kFreshAttempts = 64;

int Refuse(int* error, int code) {
    if (error) *error = code;
    errno = code == kNotRegularFile ? EINVAL : code;
    return -1;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

class SystemFileModes final : public FileModes {
public:
    int Change(int fd, unsigned mode) override { return ::fchmod(fd, mode); }
};
SystemFileModes g_systemModes;
// Saves are written on their own thread.
std::atomic<FileModes*> g_modes{&g_systemModes};

// Gives a file just made its mode. A file system that keeps no modes refuses with EPERM;
// the file already has the mode it was created with, so it is kept, and *refused tells.
bool SetFreshMode(int fd, unsigned mode, int* refused) {
    if (g_modes.load()->Change(fd, mode) == 0) return true;
    if (errno != EPERM) return false;
    if (refused) *refused = EPERM;
    return true;
}

// A file just made goes again when it cannot be used: closed and removed, errno kept.
void Discard(int fd, const std::string& name) {
    const int code = errno;
    ::close(fd);
    ::unlink(name.c_str());
    errno = code;
}

bool IsFreshSuffix(const char* suffix) {
    if (std::strlen(suffix) != kFreshLength) return false;
    for (size_t i = 0; i < kFreshLength; ++i)
        if (!std::strchr(kFreshAlphabet, suffix[i])) return false;
    return true;
}

}  // namespace

std::string FileErrorText(int code) {
    if (code == kNotRegularFile) return "Not a regular file";
    return code ? std::strerror(code) : "unknown error";
}

int OpenFileToRead(const std::string& path, int* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Refuse(error, errno);
    struct stat st;
    const int code = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : kNotRegularFile;
    if (code != 0) {
        ::close(fd);
        return Refuse(error, code);
    }
    // Reads of a regular file never wait anyway; the flag goes so that nothing later
    // mistakes a slow disk for "try again".
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::FILE* OpenStreamToRead(const std::string& path, int* error) {
    const int fd = OpenFileToRead(path, error);
    if (fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd, "rb");
    if (!stream) {
        const int code = errno;
        ::close(fd);
        Refuse(error, code);
    }
    return stream;
}

bool CanReadFile(const std::string& path) {
    const int fd = OpenFileToRead(path);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::string FreshName(const std::string& path) {
    unsigned char random[kFreshLength];
    if (!SecureRandomBytes(random, sizeof random)) {
        // Still unique enough to try: the exclusive create refuses a name in use.
        static std::atomic<unsigned> counter{0};
        const unsigned seed = static_cast<unsigned>(::getpid()) * 2654435761u + counter++ * 40503u;
        for (size_t i = 0; i < kFreshLength; ++i) random[i] = static_cast<unsigned char>(seed >> (i * 5));
    }
    std::string name = path + kFreshMark;
    for (unsigned char r : random) name += kFreshAlphabet[r % (sizeof kFreshAlphabet - 1)];
    return name;
}

int CreateFreshFile(const std::string& path, unsigned mode, std::string* name, int* modeRefused) {
    for (int attempt = 0; attempt < kFreshAttempts; ++attempt) {
        const std::string candidate = FreshName(path);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return -1;
        // The umask may have taken bits that this file must have (data for every user);
        // a file that cannot be given them is not made.
        if (!SetFreshMode(fd, mode, modeRefused)) {
            Discard(fd, candidate);
            return -1;
        }
        *name = candidate;
        return fd;
    }
    errno = EEXIST;
    return -1;
}

namespace {

// A stream over a file just made, or null with errno kept and the file gone again.
std::FILE* StreamOrRemove(int fd, bool placed, const std::string& name) {
    std::FILE* stream = placed ? ::fdopen(fd, "w") : nullptr;
    if (!stream) Discard(fd, name);
    return stream;
}

}  // namespace

int CreateFileAnew(const std::string& path, unsigned mode, int* modeRefused) {
    RemoveFreshLeftovers(path);
    std::string name;
    const int fd = CreateFreshFile(path, mode, &name, modeRefused);
    if (fd < 0 || std::rename(name.c_str(), path.c_str()) == 0) return fd;
    Discard(fd, name);
    return -1;
}

std::FILE* CreateNewStream(const std::string& path, unsigned mode) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return nullptr;
    return StreamOrRemove(fd, SetFreshMode(fd, mode, nullptr), path);
}

void UseFileModes(FileModes* modes) { g_modes = modes ? modes : &g_systemModes; }

void RemoveFreshLeftovers(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string prefix = BaseOf(path) + kFreshMark;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0) continue;
        if (!IsFreshSuffix(entry->d_name + prefix.size())) continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace platform
