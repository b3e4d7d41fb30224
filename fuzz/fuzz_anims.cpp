// Feeds arbitrary bytes to the anims.dat loader. A refused file must leave the library
// exactly as it was; an accepted one must play safely and survive a save-and-load.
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
    static CAnimationLibrary* const pristine = new CAnimationLibrary();
    static CAnimationLibrary* const lib = new CAnimationLibrary();
    *lib = *pristine;
    const std::vector<uint8_t> before = lib->EncodeAnims();
    if (!lib->LoadAnimsFromMemory(data, size)) {
        if (lib->EncodeAnims() != before) __builtin_trap();
        return 0;
    }
    for (int32_t id = 0; id < lib->GetRecordCount(); ++id) {
        int32_t pose = 0, head = 0, facing = 0;
        for (int32_t f = -3; f < 40; ++f) {
            lib->ApplyFrame(id, f, f == -3, (f & 1) != 0, &pose, &head, &facing);
            if (facing < 0 || facing > 7 || pose < -2 || pose > 56) __builtin_trap();
        }
    }
    const std::vector<uint8_t> saved = lib->EncodeAnims();
    *lib = *pristine;
    if (!lib->LoadAnimsFromMemory(saved.data(), saved.size())) __builtin_trap();
    if (lib->EncodeAnims() != saved) __builtin_trap();
    return 0;
}
