// Feeds arbitrary bytes to the collectables block loader (short inputs are zero-filled to
// the block's size). Whatever loads must save back into a block that loads again to the
// same block, and every kept item and rectangle must lie inside the rules of a load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/theGameState.h"
#include "engine/kivClock.h"
#include "engine/kivRandom.h"
#include "events/CCollectableItem.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::vector<uint8_t> Saved() {
    std::vector<uint8_t> block(CCollectableItem::kBlockSize);
    Check(CCollectableItem::Save(block));
    return block;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UsePrivateGameState();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kivRandom::Seed(1);
    std::vector<uint8_t> block(CCollectableItem::kBlockSize, 0);
    std::memcpy(block.data(), data, std::min(size, block.size()));
    Check(CCollectableItem::Load(block));
    for (int i = CCollectableItem::kSpecial; i < CCollectableItem::kRecords; ++i) {
        const CollectableRecord& r = CCollectableItem::GetRecord(i);
        if (!r.active) continue;
        Check(r.owner == -1 && r.kind >= 115 && r.kind <= 133 && r.kind != 130);
        Check(r.x >= 0 && r.y >= 0 && r.x < 2048 && r.y < 2048);
    }
    for (int i = 0; i < CCollectableItem::GetRectCount(); ++i) {
        const CollectableSpawnRect& r = CCollectableItem::GetRect(i);
        Check(r.x1 < r.x2 && r.y1 < r.y2 && r.x1 >= 0 && r.y2 <= 2048);
    }
    for (int k = 79; k < 79 + CCollectableItem::kCounters; ++k) Check(CCollectableItem::GetCollectedCount(k) >= 0);
    const std::vector<uint8_t> after = Saved();
    Check(CCollectableItem::Load(after));
    Check(Saved() == after);
    CCollectableItem::SpawnCollectible(-1, 0, 0, (size & 1) != 0);
    CCollectableItem::Update();
    return 0;
}
