#pragma once
#include <chrono>
#include <cstdio>
#include <string>

// Every frame's work, for the whole-game measurements (scripts/bench-game.sh): with
// KIV_FRAME_TIMES naming a file that is not there yet, each frame the screen makes adds
// a line with its work in whole microseconds, whether the house's view moved in it (1,
// else 0: a moved view composes all of it again, so the two cost apart) and the
// microseconds of processor time the game's thread ran in it (a frame that took long
// while its thread ran little waited on the display or on the machine, not on its own
// work). The file is made new (an existing file,
// link or FIFO at the path is refused with a line in the game's log), written through a
// buffer that goes to disk at least once a second, so a reader counting lines while the
// game runs is never more than a second behind, and whole when the game ends.
class theFrameTimeLog {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr const char* kEnvironmentName = "KIV_FRAME_TIMES";
    static constexpr auto kFlushEvery = std::chrono::seconds(1);

    theFrameTimeLog() = default;
    ~theFrameTimeLog() { Close(); }
    theFrameTimeLog(const theFrameTimeLog&) = delete;
    theFrameTimeLog& operator=(const theFrameTimeLog&) = delete;

    // Makes the file at path; false, with the reason in the game's log, when it cannot.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }
    // One frame's work; what is buffered goes to disk once a second has passed since the
    // last time it did. Without a file it costs the test of a pointer.
    void Add(double workMs, double cpuMs, bool viewMoved, Clock::time_point now) {
        if (m_file) Write(workMs, cpuMs, viewMoved, now);
    }
    // Writes out what is buffered and closes the file.
    void Close();

private:
    void Write(double workMs, double cpuMs, bool viewMoved, Clock::time_point now);
    void StopOnError();

    std::FILE* m_file = nullptr;
    std::string m_path;
    Clock::time_point m_lastFlush{};
};
