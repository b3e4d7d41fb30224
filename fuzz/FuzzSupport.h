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

// A folder of this run's own under $TMPDIR (or /tmp), made under a name no other run can
// hold and removed at exit; empty when it could not be made.
inline const std::string& PrivateFuzzFolder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/kivfuzz-XXXXXX";
        if (!mkdtemp(name.data())) return std::string();
        return name;
    }();
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ignored;
            if (!PrivateFuzzFolder().empty()) std::filesystem::remove_all(PrivateFuzzFolder(), ignored);
        });
        return true;
    }();
    (void)removedAtExit;
    return folder;
}

// Saves and the log of the run go to the run's private folder.
inline void UsePrivateFuzzFolder() {
    if (!PrivateFuzzFolder().empty()) setenv("XDG_DATA_HOME", PrivateFuzzFolder().c_str(), 1);
}

// Refused inputs are logged; the fuzz run's log goes to /dev/null so that a long run
// cannot fill a disk.
inline void QuietFuzzLog() {
    UsePrivateFuzzFolder();
    std::string log = GetUserFilePath("kivLog.txt", false);
    std::error_code ec;
    if (!std::filesystem::is_symlink(log, ec)) {
        std::filesystem::remove(log, ec);
        std::filesystem::create_symlink("/dev/null", log, ec);
    }
}

// The game state for a run over save records: saves and the log go to a private folder,
// and the clock stands still so that two encodings of the same family are byte-equal.
inline theGameState* UsePrivateGameState() {
    UsePrivateFuzzFolder();
    kivClock::SetFake(1'700'000'000);
    return theGameState::GetInstance();
}
