/*
 * Loops reads and writes on a descriptor until the whole buffer is through, each pass going on
 * from where a short transfer stopped; writes go through a swappable Writes object, reads straight
 * to read(2).
 */
#include "platform/WholeIo.h"

#include <unistd.h>

#include <atomic>

namespace platform {
namespace {

class SystemWrites final : public Writes {
public:
    ssize_t Write(int fd, const void* data, size_t size) override { return ::write(fd, data, size); }
};
SystemWrites g_systemWrites;
// Saves are written on their own thread.
std::atomic<Writes*> g_writes{&g_systemWrites};

}  // namespace

void UseWrites(Writes* writes) { g_writes = writes ? writes : &g_systemWrites; }

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    // Loaded once, so one buffer goes through one writer even if UseWrites is called meanwhile; a
    // replaced writer must outlive calls already under way.
    Writes* writes = g_writes.load();
    while (size > 0) {
        const ssize_t n = Retrying([&] { return writes->Write(fd, p, size); });
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, void* buffer, size_t size) {
    char* p = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t n = Retrying([&] { return ::read(fd, p, size); });
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace platform
