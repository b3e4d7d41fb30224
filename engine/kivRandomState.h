#pragma once
#include <cstdint>

// Where the game's generator stands, for checks that a piece of work left it as it found it.
namespace kivRandomState {
uint32_t Seed();
bool IsScripted();
}  // namespace kivRandomState
