/*
 * Converts the system's per-thread CPU clock to fractional milliseconds.
 */
#include "platform/ThreadClock.h"

#include <time.h>

namespace platform {

double ThreadCpuMs() {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0.0;
    // 2 s and 500000 ns give 2000.5.
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace platform
