/*
 * Answers calendar seconds from the system clock, or from a stored number while the fake flag is
 * set.
 */
#include "engine/kivClock.h"

#include <ctime>

namespace {
bool g_fake = false;
int64_t g_fakeNow = 0;
}  // namespace

int64_t kivClock::Now() { return g_fake ? g_fakeNow : static_cast<int64_t>(std::time(nullptr)); }
void kivClock::SetFake(int64_t seconds) {
    g_fake = true;
    g_fakeNow = seconds;
}
void kivClock::Advance(int64_t seconds) { g_fakeNow += seconds; }
// The stored number stays but is no longer read.
void kivClock::ClearFake() { g_fake = false; }
bool kivClock::IsFake() { return g_fake; }
