#include "platform/ThreadClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// The frame record tells a frame that worked long from one whose thread waited: a thread
// asleep gains no processor time, one at work gains it, and another thread's work is not
// counted as this one's.
TEST(ThreadClockTest, CountsOnlyTheCallingThreadsWork) {
    using namespace std::chrono;
    std::atomic<bool> stop{false};
    std::thread other([&] {
        while (!stop.load(std::memory_order_relaxed)) {
        }
    });
    const double asleep = platform::ThreadCpuMs();
    std::this_thread::sleep_for(milliseconds(100));
    const double woke = platform::ThreadCpuMs();
    stop = true;
    other.join();
    EXPECT_GE(woke, asleep);
    EXPECT_LT(woke - asleep, 50.0) << "sleeping, or another thread's spinning, counted as work";

    // Spins until the clock has counted 5 ms (a clock that never moves gives up after 5 s).
    const double start = platform::ThreadCpuMs();
    const auto giveUp = steady_clock::now() + seconds(5);
    double now = start;
    while (now - start < 5.0 && steady_clock::now() < giveUp) now = platform::ThreadCpuMs();
    EXPECT_GE(now - start, 5.0) << "work did not count";
}
