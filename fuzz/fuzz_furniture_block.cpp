// Feeds arbitrary bytes to the house-object block loader (short inputs are zero-filled to
// the block's size). A refused block must leave the list as it was; an accepted one must
// save back into a block that loads again to the same list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/theGameState.h"
#include "engine/kivClock.h"
#include "engine/kivRandom.h"
#include "fuzz/FuzzSupport.h"
#include "world/CFurnitureManager.h"

namespace {

std::vector<uint8_t> Saved(const CFurnitureManager& m) {
    std::vector<uint8_t> block(CFurnitureManager::kBlockSize);
    Check(m.SaveToGameState(block));
    return block;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UsePrivateGameState();  // paths for the (absent) data files
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CFurnitureManager* manager = new CFurnitureManager();
    kivRandom::Seed(1);
    std::vector<uint8_t> block(CFurnitureManager::kBlockSize, 0);
    std::memcpy(block.data(), data, std::min(size, block.size()));

    const std::vector<uint8_t> before = Saved(*manager);
    const bool valid = CFurnitureManager::CheckBlock(block);
    Check(manager->LoadFromGameState(block) == valid);
    if (!valid) {
        Check(Saved(*manager) == before);
        return 0;
    }
    const std::vector<uint8_t> after = Saved(*manager);
    Check(CFurnitureManager::CheckBlock(after));
    Check(manager->LoadFromGameState(after));
    Check(Saved(*manager) == after);
    FurnitureUsePoint p;
    manager->FindUsePoint(data[0] % 200 + 1, 1024, 1024, p, size & 1, size % 500);
    return 0;
}
