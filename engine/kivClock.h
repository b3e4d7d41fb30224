#pragma once
#include <cstdint>

// Calendar time in whole seconds. Tests pin it with SetFake so that play-clock,
// autosave and day/night logic can be driven deterministically.
class kivClock {
public:
    static int64_t Now();
    static void SetFake(int64_t seconds);
    static void Advance(int64_t seconds);  // only meaningful while fake
    static void ClearFake();
    static bool IsFake();
};
