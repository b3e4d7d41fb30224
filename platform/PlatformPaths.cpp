/*
 * Answers path questions with direct POSIX calls and keeps no state, so results follow the
 * environment and the disk at the time of each call. The per-user roots are built on HomeFolder,
 * and MakeFolders on MakeFolder; failures come back as an empty string, false, -1 or the unchanged
 * input.
 */
#include "platform/PlatformPaths.h"

#include <dirent.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

std::string ExecutablePath() {
    char buf[4096];
    // readlink adds no terminator, so one byte is held back for it.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return "";
    buf[n] = '\0';
    return buf;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset.
    if (home && home[0]) return home;
    if (const passwd* pw = getpwuid(getuid())) return pw->pw_dir ? pw->pw_dir : "";
    return "";
}

namespace {
// An XDG variable counts only when it holds an absolute path.
std::string XdgRoot(const char* variable, const char* homeRelative) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return value;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + homeRelative;
}
}  // namespace

std::string UserDataRoot() { return XdgRoot("XDG_DATA_HOME", "/.local/share"); }

std::string UserStateRoot() { return XdgRoot("XDG_STATE_HOME", "/.local/state"); }

bool MakeFolder(const std::string& path, unsigned mode) {
    if (mkdir(path.c_str(), mode) == 0) return true;
    struct stat st;
    // EEXIST alone is not enough, since a plain file may have the name.
    return errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeFolders(const std::string& path, unsigned mode) {
    if (path.empty()) return false;
    // Starting at 1 skips the root slash: "/a/b" tries "/a", then "/a/b".
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos == path.size() || path[pos] == '/') {
            std::string part = path.substr(0, pos);
            struct stat st;
            if (stat(part.c_str(), &st) == 0) continue;
            // If another process creates the folder after the stat, MakeFolder still reports
            // success.
            if (!MakeFolder(part, mode)) return false;
        }
    }
    return true;
}

bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int64_t ModifiedTime(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return -1;
    // Widened before multiplying, so the nanosecond count is computed in 64 bits.
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// If "data/Foo.txt" is missing but "data/foo.TXT" exists, the latter is returned. The folder part
// must match exactly, and among several candidates the first one readdir yields wins.
std::string ResolveCaseInsensitive(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return path;
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // For "/name" the folder part is empty and means the root.
    DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir) return path;
    std::string found = path;
    while (dirent* e = readdir(dir)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            found = (slash == std::string::npos ? std::string() : folder + "/") + e->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

}  // namespace platform
