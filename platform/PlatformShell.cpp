#include "platform/PlatformShell.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace platform {

bool IsOpenableUrl(const std::string& url) {
    if (strncasecmp(url.c_str(), "http://", 7) != 0 && strncasecmp(url.c_str(), "https://", 8) != 0)
        return false;
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7F) return false;  // no blanks or control characters
    return true;
}

bool OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) return false;
    char prog[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {prog, arg.data(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // Without a desktop session xdg-open may run the browser in the foreground, so the
    // game never waits for it; a detached thread reaps it so no zombie stays behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace platform
