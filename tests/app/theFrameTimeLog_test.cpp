// The record of every frame's work that the whole-game measurements read while the game
// runs: it is only ever a new file (nothing already at the path is written through or
// waited on), one line of whole microseconds a frame, on disk within a second.
#include "app/theFrameTimeLog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/TestSupport.h"

namespace {

using Clock = theFrameTimeLog::Clock;

std::string Text(const std::string& path) {
    const std::vector<uint8_t> bytes = kivtest::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// Whatever is already at the path stays as it was: a file, a link to a file, a link to
// nowhere (which would otherwise create its target) and a FIFO (which would hold the
// game) are all refused, and nothing is made.
TEST(FrameTimeLogTest, RefusesAnythingAlreadyAtThePath) {
    const std::string dir = kivtest::MakeTempFolder("kivframes");
    ASSERT_TRUE(kivtest::WriteText(dir + "/file", "kept\n"));
    ASSERT_EQ(::symlink((dir + "/file").c_str(), (dir + "/link").c_str()), 0);
    ASSERT_EQ(::symlink((dir + "/target").c_str(), (dir + "/dangling").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    for (const char* name : {"/file", "/link", "/dangling", "/fifo"}) {
        SCOPED_TRACE(name);
        theFrameTimeLog log;
        bool opened = true;
        EXPECT_TRUE(kivtest::EndsWithoutWaitingOn(dir + "/fifo", [&] { opened = log.Open(dir + name); }));
        EXPECT_FALSE(opened);
        EXPECT_FALSE(log.IsOpen());
        log.Add(12.5, 12.0, false, Clock::now());
    }
    EXPECT_EQ(Text(dir + "/file"), "kept\n");
    EXPECT_EQ(kivtest::FileSize(dir + "/target"), -1);
}

// One line a frame, rounded to the microsecond, with whether the view moved and the
// thread's processor time in it; what is buffered reaches the file once a second has passed since it last did, and the rest when
// the record is closed.
TEST(FrameTimeLogTest, WritesALineAFrameAndFlushesWithinASecond) {
    const std::string path = kivtest::MakeTempFolder("kivframes") + "/times";
    theFrameTimeLog log;
    ASSERT_TRUE(log.Open(path));
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const Clock::time_point start = Clock::now();
    log.Add(3.2, 3.1, false, start);
    log.Add(0.0004, 0.0, true, start + std::chrono::milliseconds(500));
    EXPECT_EQ(Text(path), "");
    log.Add(41.0006, 2.5004, false, start + std::chrono::milliseconds(1000));
    EXPECT_EQ(Text(path), "3200 0 3100\n0 1 0\n41001 0 2500\n");
    log.Add(7.25, 7.0, true, start + std::chrono::milliseconds(1500));
    EXPECT_EQ(Text(path), "3200 0 3100\n0 1 0\n41001 0 2500\n");
    log.Close();
    EXPECT_EQ(Text(path), "3200 0 3100\n0 1 0\n41001 0 2500\n7250 1 7000\n");
    EXPECT_FALSE(log.IsOpen());
}
