/*
 * Draws 15-bit numbers from a linear congruential generator, or from a script while one is set;
 * both live in file-wide state shared by all callers.
 */
#include "engine/kivRandom.h"
#include "engine/kivRandomState.h"

#include <cstddef>
#include <utility>

namespace {
uint32_t g_seed = 1;
std::vector<int> g_script;
std::size_t g_scriptPos = 0;
}  // namespace

void kivRandom::Seed(uint32_t seed) { g_seed = seed; }

int kivRandom::Next() {
    if (!g_script.empty()) {
        int v = g_script[g_scriptPos % g_script.size()];
        ++g_scriptPos;
        // The mask keeps negative or large script values in range; g_seed does not move.
        return v & kMax;
    }
    // Unsigned wrap-around is part of the sequence: seed 1 becomes 2745024 and yields 41.
    g_seed = g_seed * 214013u + 2531011u;
    return static_cast<int>((g_seed >> 16) & 0x7FFF);
}

void kivRandom::SetScript(std::vector<int> values) {
    g_script = std::move(values);
    g_scriptPos = 0;
}

uint32_t kivRandomState::Seed() { return g_seed; }

bool kivRandomState::IsScripted() { return !g_script.empty(); }

int RandomInt(int n) {
    int r = kivRandom::Next();
    if (n >= 1 && n <= kivRandom::kMax) return r % n;
    if (n <= 1 || r == 0) return 0;
    // The largest draw gives exactly n - 1.
    return static_cast<int>((n - 1) * (r / 32767.0));
}
