#pragma once
#include <cstdint>

// Rarity bands of the look rows (head and body sprite rows 0..49): rows 0..31 common,
// 32..43 uncommon, 44..49 rare. The store offers looks of each band.
int32_t RandomLookCommon();
int32_t RandomLookUncommon();
int32_t RandomLookRare();

// The spawns themselves are operations of the villager record (CVillager::Spawn,
// CVillager::SpawnTwinOf, CVillager::SpawnAdultCopyOf), defined beside these.
