/*
 * Asks getrandom until the buffer is full, advancing past each partial result, and turns to the
 * device file only for what is left.
 */
#include "platform/SecureRandom.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include "platform/WholeIo.h"

namespace platform {
bool SecureRandomBytes(void* buffer, size_t size) {
    unsigned char* p = static_cast<unsigned char*>(buffer);
    size_t left = size;
    while (left > 0) {
        const ssize_t n = Retrying([&] { return ::getrandom(p, left, 0); });
        if (n <= 0) break;
        p += n;
        left -= static_cast<size_t>(n);
    }
    // A size of 0 succeeds without touching any source.
    if (left == 0) return true;
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ReadAll(fd, p, left);
    ::close(fd);
    return ok;
}

}  // namespace platform
