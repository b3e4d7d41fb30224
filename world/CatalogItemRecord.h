#pragma once
#include <cstdint>

// One row of the store's static item table. Rows 0..428 exist and row i has id i;
// ids 429..621 are house-object kinds and live in the object-kind table instead.
struct CatalogItemRecord {
    int32_t id;
    // Initial stock of a consumable (-1 unlimited). For ids 225..428: 1 means buying
    // marks the item owned (a one-time upgrade), -1 means it can be bought again.
    int32_t stockRule;
    int32_t kind;              // 1 normal item, -1 the gloves and the ball, 0 blank row
    int32_t price;             // coins
    int32_t unlockGeneration;  // generations the family needs before the item unlocks
    int32_t shortDesc;         // string id of the name
    int32_t longDesc;          // string id of the description
    uint32_t flags;            // eCatalogFlag_*
    uint8_t fixItem;           // 1 for items that repair or fix something
};

enum eCatalogFlag : uint32_t {
    // The icon shows its alternate frame while dragged inside the inventory bar.
    eCatalogFlag_AltIconInBar = 1u << 0,
};

inline constexpr int kCatalogRecordCount = 429;

// The row of an item id, or null outside 0..428.
const CatalogItemRecord* GetCatalogItemRecord(int id);
