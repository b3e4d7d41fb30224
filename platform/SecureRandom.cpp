#include "platform/SecureRandom.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

bool ReadAll(int fd, unsigned char* p, size_t size) {
    while (size > 0) {
        ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool SecureRandomBytes(void* buffer, size_t size) {
    unsigned char* p = static_cast<unsigned char*>(buffer);
    size_t left = size;
    while (left > 0) {
        ssize_t n = ::getrandom(p, left, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (left == 0) return true;
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ReadAll(fd, p, left);
    ::close(fd);
    return ok;
}

}  // namespace platform
