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
// tells why; a write that takes nothing gives ENOSPC).
bool WriteAll(int fd, const void* data, size_t size);
// Exactly `size` bytes; false at an error or an end before them.
bool ReadAll(int fd, void* buffer, size_t size);

}  // namespace platform
