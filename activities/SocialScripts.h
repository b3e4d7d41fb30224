#pragma once
#include <cstdint>

// The seated duration every run of "sit a while" shares for the life of the process: the
// first run draws it, and every later run, by any villager, sits just as long.
int32_t SitAWhileDuration();
// Back to "not drawn yet", as at program start. Tests only: the game never resets it.
void ResetSitAWhileDuration();
