// Feeds arbitrary bytes to the animpts.dat loader. A refused file must leave the link
// points exactly as they were; an accepted one must survive a save-and-load.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/kivGameState.h"
#include "fuzz/FuzzSupport.h"
#include "villagers/CAnimationLibrary.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietFuzzLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CAnimationLibrary* const pristine = [] {
        auto* lib = new CAnimationLibrary();
        lib->ApplyBuiltInLinkPoints();
        return lib;
    }();
    static CAnimationLibrary* const lib = new CAnimationLibrary(*pristine);
    *lib = *pristine;
    const std::vector<uint8_t> before = lib->EncodeAnimPoints();
    if (!lib->LoadAnimPointsFromMemory(data, size)) {
        if (lib->EncodeAnimPoints() != before) __builtin_trap();
        return 0;
    }
    // Whatever the file held, lookups stay inside the tables and conversions defined.
    for (int32_t pose = -1; pose <= 57; pose += 7)
        for (int32_t sheet = 0; sheet < 2; ++sheet)
            lib->GetBodyFeetPoint(nullptr, pose, sheet, 1, 49, 3.5f, nullptr, nullptr);
    for (int32_t head = 0; head < 15; ++head) lib->GetHeadNeckPoint(nullptr, head, 0, 0, 1e30f, nullptr, nullptr);
    const std::vector<uint8_t> saved = lib->EncodeAnimPoints();
    *lib = *pristine;
    if (!lib->LoadAnimPointsFromMemory(saved.data(), saved.size())) __builtin_trap();
    if (lib->EncodeAnimPoints() != saved) __builtin_trap();
    return 0;
}
