// Feeds arbitrary bytes to the family-record loader with every subsystem of the game
// connected (villagers, pets, house objects, family history, item catalogue,
// collectables and the others check their own blocks). Whatever loads must save and
// load back to the same bytes; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/theGameState.h"
#include "app/theGameWiring.h"
#include "engine/kivClock.h"
#include "engine/kivRandom.h"
#include "fuzz/FuzzSupport.h"

namespace {
theGameState* g_state = nullptr;

// A load starts from a fresh family and a fixed generator, so that two loads of the
// same bytes do the same work.
bool LoadFresh(const uint8_t* data, size_t size) {
    kivRandom::Seed(1);
    g_state->ResetForNewGame();
    return g_state->LoadFamilyRecord(data, size);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_state = UsePrivateGameState();
    ConnectSubsystems();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!LoadFresh(data, size)) return 0;
    const std::vector<uint8_t> saved = g_state->EncodeFamilyRecord();
    if (saved.empty()) std::abort();  // a family that loaded must save
    if (!LoadFresh(saved.data(), saved.size())) std::abort();
    if (g_state->EncodeFamilyRecord() != saved) std::abort();
    return 0;
}
