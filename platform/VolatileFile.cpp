#include "platform/VolatileFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/FileOpen.h"
#include "platform/WholeIo.h"

namespace platform {
bool ReplaceFileWithoutSync(const std::string& path, const std::string& text) {
    // A fresh name created exclusively, so no link or FIFO that waits there is used; a
    // run killed between the create and the rename leaves it under a name that
    // RemoveFreshLeftovers knows.
    std::string temp;
    const int fd = CreateFreshFile(path, 0600, &temp);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, text.data(), text.size());
    const bool closed = ::close(fd) == 0;
    if (written && closed && ::rename(temp.c_str(), path.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

}  // namespace platform
