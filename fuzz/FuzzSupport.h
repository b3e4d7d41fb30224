#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/theGameState.h"
#include "engine/kivClock.h"
#include "engine/kivGameState.h"

// A property of what was loaded that must hold; a broken one ends the run as a finding.
inline void Check(bool ok) {
    if (!ok) std::abort();
}

// A big-endian number of sizeof(T) bytes taken from the input at `at`, wrapping round its
// end (0 for an empty input), so that every input also picks the places and sizes that
// the searches are asked about.
template <typename T>
T InputWord(const uint8_t* data, size_t size, size_t at) {
    static_assert(sizeof(T) <= 4);
    uint32_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i) v = v << 8 | (size ? data[(at + i) % size] : 0);
    return static_cast<T>(v);
}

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

// The game state for a run over save records: saves and the log go to a private folder,
// and the clock stands still so that two encodings of the same family are byte-equal.
inline theGameState* UsePrivateGameState() {
    UsePrivateFuzzFolder();
    kivClock::SetFake(1'700'000'000);
    return theGameState::GetInstance();
}
