#include "platform/ProcessEnd.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <thread>

// A quit signal that comes while the frame takes the one before is never lost. A sender
// raises SIGHUP on its own thread, one at a time, each once the taker has taken the one
// before, and counts it as sent once its handler has run; the taker spins on
// TakeQuitSignal on another thread. Should the taker find nothing while a signal counted
// as sent before it looked is still untaken, a clear that followed a separate read has
// wiped that signal.
TEST(ProcessEndTest, NoQuitSignalIsLostWhileAnotherIsTaken) {
    platform::InstallQuitSignals();
    while (platform::TakeQuitSignal() != 0) {
    }
    constexpr int kRounds = 20000;
    std::atomic<int> sent{0};
    std::atomic<int> taken{0};
    std::atomic<bool> lost{false};
    std::thread sender([&] {
        for (int k = 1; k <= kRounds; ++k) {
            while (taken.load() != k - 1 && !lost) {
            }
            if (lost) break;
            std::raise(SIGHUP);  // returns once the handler has run
            sent.store(k);
        }
    });
    while (taken.load() < kRounds && !lost) {
        const int before = sent.load();
        if (platform::TakeQuitSignal() == SIGHUP)
            taken.fetch_add(1);
        else if (before > taken.load())
            lost = true;
    }
    sender.join();
    EXPECT_FALSE(lost) << "signal " << taken.load() + 1 << " of " << kRounds << " was lost";
    EXPECT_EQ(platform::TakeQuitSignal(), 0);
}

// A write into a pipe whose reader has gone fails with EPIPE and the process goes on.
// The disposition the test process had is put back.
TEST(ProcessEndTest, AWriteIntoADeadPipeFailsInsteadOfEndingTheProcess) {
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGPIPE, nullptr, &previous), 0);
    platform::IgnoreBrokenPipeSignal();
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    errno = 0;
    const ssize_t written = write(ends[1], "x", 1);
    const int error = errno;
    close(ends[1]);
    sigaction(SIGPIPE, &previous, nullptr);
    EXPECT_EQ(written, -1);
    EXPECT_EQ(error, EPIPE);
}
