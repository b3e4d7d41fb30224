// Feeds arbitrary bytes to the family-record loader. A record that is refused must
// leave the running family exactly as it was; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/theGameState.h"
#include "engine/kivClock.h"
#include "engine/kivRandom.h"
#include "fuzz/FuzzSupport.h"

namespace {
theGameState* g_state = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_state = UsePrivateGameState();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kivRandom::Seed(1);
    g_state->ResetForNewGame();
    const std::vector<uint8_t> before = g_state->EncodeFamilyRecord();
    if (!g_state->LoadFamilyRecord(data, size) && g_state->EncodeFamilyRecord() != before) std::abort();
    return 0;
}
