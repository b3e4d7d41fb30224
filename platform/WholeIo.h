#pragma once
#include <sys/types.h>

#include <cerrno>
#include <cstddef>

// Reads and writes that a signal does not cut short.
namespace platform {

// A read, write or the like, made again for as long as a signal interrupts it.
template <class Call>
ssize_t Retrying(Call call) {
    ssize_t n;
    do n = call();
    while (n < 0 && errno == EINTR);
    return n;
}

// Every byte of data, however many writes it takes; false when a write fails (errno
// tells why; a write that takes nothing gives ENOSPC). A regular file takes it in one
// write unless that is cut short (a full disk, a size limit).
bool WriteAll(int fd, const void* data, size_t size);
// Exactly `size` bytes; false at an error or an end before them.
bool ReadAll(int fd, void* buffer, size_t size);

// The write(2) behind WriteAll. The game uses the system's; tests put another in its
// place to see each call the way the file gets it.
class Writes {
public:
    virtual ~Writes() = default;
    // As write(2).
    virtual ssize_t Write(int fd, const void* data, size_t size) = 0;
};
// Puts `writes` in the place of the system's own; null puts the system's back.
void UseWrites(Writes* writes);

}  // namespace platform
