#pragma once
#include <cstdint>
#include <vector>

// The game's own 15-bit generator. Game logic never uses the C library's rand(),
// so a seed replays the same household on every platform.
class kivRandom {
public:
    static constexpr int kMax = 32767;

    static void Seed(uint32_t seed);
    // Next value in 0..32767.
    static int Next();
    // Tests replace the generator with a scripted sequence (repeated cyclically);
    // an empty script restores the generator.
    static void SetScript(std::vector<int> values);
};

// rand() % n for 1 <= n <= 32767; larger n scale one draw; 0 for n <= 1.
// Exactly one value is drawn in every case.
int RandomInt(int n);
