#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/kivGameState.h"

// Refused inputs are logged; the fuzz run's log goes to /dev/null so that a long run
// cannot fill a disk. Each target gets its own user folder under the temp directory.
inline void QuietFuzzLog(const char* target) {
    std::string root = std::filesystem::temp_directory_path() / target;
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    std::string log = GetUserFilePath("kivLog.txt", false);
    std::error_code ec;
    if (!std::filesystem::is_symlink(log, ec)) {
        std::filesystem::remove(log, ec);
        std::filesystem::create_symlink("/dev/null", log, ec);
    }
}

// Saves and the log of the run go to a private folder that is removed at exit.
inline void UsePrivateFuzzFolder() {
    static char folder[] = "/tmp/kivfuzz-XXXXXX";
    if (!mkdtemp(folder)) return;
    setenv("XDG_DATA_HOME", folder, 1);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
}
